// The import library's entry points: the journal's import of one file, the
// mail dialog's import of a folder, and the IBAN account look-ups.
#include <algorithm>
#include <filesystem>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/converter.h"
#include "pluginlib/entrypoints.h"
#include "rubplatdlg.h"
#include "tandrival.h"
#include "tandrivalres.h"

namespace {

// Runs the import dialog over one file with the context given.
void RunImportDialog(CWnd* parent, CBaseChildFrame* frame, sImportContext& context) {
    CRubPlatDialog dialog(parent, frame, context);
    dialog.DoModal();
}

// The files of the folder matching "*.txt", the folder text joined directly
// with each name as the setting gives it.
std::vector<CString> TextFiles(const CString& folder) {
    std::vector<CString> files;
    const CString native = orn::path::NativeString(folder).c_str();
    const int slash = std::max(native.ReverseFind('/'), native.ReverseFind('\\'));
    const CString dir = slash >= 0 ? native.Left(slash + 1) : CString("./");
    const CString prefix = slash >= 0 ? native.Mid(slash + 1) : native;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::string(dir.GetString()), ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || name.size() < static_cast<size_t>(prefix.GetLength()) + 4) continue;
        if (name.compare(0, prefix.GetLength(), prefix.GetString()) != 0) continue;
        std::string ext = name.substr(name.size() - 4);
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext != ".txt") continue;
        files.push_back(folder + name.substr(prefix.GetLength()).c_str());
    }
    std::sort(files.begin(), files.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return files;
}

} // namespace

ORN_PLUGIN_EXPORT int ExecImportExt(CBaseChildFrame* frame, sQueryType type, Account account,
                                    const char* path, CWnd* parent, void* caller, sParamExpImp* settings,
                                    int allTypes, std::vector<sQueryType>* types, std::vector<CParam>* params,
                                    std::vector<sParamCond>* rows, std::vector<sAnalytic>* names550,
                                    std::vector<sAnalytic>* names551,
                                    std::vector<sParamAnalytics>* analytics) {
    try {
        CModuleResourceManage resources(TandrivalModule());
        if (!path || !settings || !types || !params || !rows || !names550 || !names551 || !analytics)
            return 1;
        if (!settings->m_ImpConv.IsEmpty() && RunConverter(settings->m_ImpConv, path) != 0) return -1;
        // The caller's lists serve the run and come back to it changed.
        sTypeLists lists;
        lists.Params = std::move(*params);
        lists.Conds = std::move(*rows);
        lists.StateNames = std::move(*names550);
        lists.SecondNames = std::move(*names551);
        lists.Analytics = std::move(*analytics);
        sImportContext context;
        context.Settings = *settings;
        context.AllTypes = allTypes;
        context.Mode = 0;
        context.Path = path;
        context.CurrentType = type;
        context.CurrentAccount = account;
        context.Types = types;
        context.Lists = &lists;
        RunImportDialog(parent, frame, context);
        *params = std::move(lists.Params);
        *rows = std::move(lists.Conds);
        *names550 = std::move(lists.StateNames);
        *names551 = std::move(lists.SecondNames);
        *analytics = std::move(lists.Analytics);
        return 1;
    } catch (...) {
        return 1;
    }
}

ORN_PLUGIN_EXPORT int ExecAutoImport(CWnd* parent) {
    try {
        CModuleResourceManage resources(TandrivalModule());
        char folder[260] = {};
        GetPrivateProfileString("Options", "ImportDir", "", folder, 259,
                                orn::path::ProgramFolder() + "\\INI\\AutoImport.ini");
        if (!*folder) return 0;
        const std::vector<CString> files = TextFiles(folder);
        if (files.empty()) return 0;
        sImportContext context;
        context.Settings.Load(0);
        std::vector<sQueryType> types;
        sTypeLists lists;
        LoadAnalyticNames(lists.StateNames, 550, MainConnection, 1);
        LoadAnalyticNames(lists.SecondNames, 551, MainConnection, 1);
        LoadQueryTypesList(types, MainConnection);
        context.AllTypes = 1;
        context.Mode = 1;
        context.Types = &types;
        context.Lists = &lists;
        for (const CString& file : files) {
            if (!context.Settings.m_ImpConv.IsEmpty() && RunConverter(context.Settings.m_ImpConv, file) != 0)
                return -1;
            context.Path = file;
            RunImportDialog(parent, nullptr, context);
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

ORN_PLUGIN_EXPORT long GetIbanAccBy13Acc(Account account, long& currency, IBAN& iban, long& client, long& key,
                                         MarvoSql* sql, CWnd* parent) {
    try {
        CModuleResourceManage resources(TandrivalModule());
        if (!sql) return 0;
        std::vector<sIbanAccChoice> rows = ReadIbanRowsBy13(account, *sql);
        sIbanAccChoice chosen;
        const int rc = ChooseIbanRow(
            rows, currency,
            [parent](const char* label, std::vector<sIbanAccChoice>& r) {
                return ShowAccountChoice(label, r, parent);
            },
            chosen);
        if (rc == IBAN_NONE) return -1;
        if (rc == IBAN_CANCELLED) {
            iban.Clear();
            return 0;
        }
        currency = chosen.Currency;
        client = chosen.Client;
        key = chosen.Key;
        // The IBAN goes back on a choice in the dialog too: its callers copy it.
        iban.Set(chosen.IBAN);
        return 1;
    } catch (...) {
        return 0;
    }
}

ORN_PLUGIN_EXPORT long GetIbanIDByAccounInit(const char* text, long& currency, long& client, long& key,
                                             MarvoSql* sql, CWnd* parent) {
    client = key = 0;
    try {
        CModuleResourceManage resources(TandrivalModule());
        if (!sql || !text) return 0;
        std::vector<sIbanAccChoice> rows = ReadIbanRowsByIban(text, currency, *sql);
        sIbanAccChoice chosen;
        const int rc = ChooseIbanRow(
            rows, currency,
            [parent](const char* label, std::vector<sIbanAccChoice>& r) {
                return ShowAccountChoice(label, r, parent);
            },
            chosen);
        if (rc == IBAN_NONE) return -1;
        if (rc == IBAN_CANCELLED) return 0;
        currency = chosen.Currency;
        client = chosen.Client;
        key = chosen.Key;
        return 1;
    } catch (...) {
        return 0;
    }
}
