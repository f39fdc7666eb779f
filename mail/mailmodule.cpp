// Module-wide state and the entry points of the mail module.
#include "mailmodule.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "maildialog.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/classloader.h"
#include "pluginlib/cparam.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/querymng.h"
#include "pluginlib/querytype.h"
#include "platform/win/path.h"
#include "querywnd.h"
#include "resource.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/collections.h"
#include "platform/win/module.h"

namespace brennox {

ModuleState& State() {
    static ModuleState state;
    return state;
}

TollivaneV2& Transport() {
    static TollivaneV2 transport;
    return transport;
}

void EndAutoRun() {
    ModuleState& s = State();
    if (s.savedMode) GetGlobalData()->ModeReport = s.savedModeReport;
    s = ModuleState();
}

} // namespace brennox

long IsAutoMode() {
    return brennox::State().autoMode;
}

void ShowAutoModeMessage(const char* text, const char* caption) {
    if (IsAutoMode()) ::MessageBox(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

namespace {

void StartAuto(long send, long receive, CDWordArray* ids, long* arrived) {
    brennox::ModuleState& s = brennox::State();
    s.autoMode = 1;
    s.sendFlag = send;
    s.receiveFlag = receive;
    s.answered = ids;
    s.arrived = arrived;
}

CMailDialog* MakeModeless(CWnd* parent) {
    try {
        auto dialog = std::make_unique<CMailDialog>(parent);
        dialog->m_bReportToParent = true;
        dialog->m_bAutoRun = true;
        dialog->m_hReportTo = parent ? parent->m_hWnd : nullptr;
        if (!dialog->Create(IDD_MAILDIALOG, parent)) throw std::runtime_error("no window");
        return dialog.release();
    } catch (...) {
        ::MessageBox(nullptr, "Ошибка при создании окна CMailDialog", "Ошибка", MB_OK | MB_ICONERROR);
        brennox::EndAutoRun();
        return nullptr;
    }
}

// A query opened in its type's plug-in form directly, for editing, when the
// query manager cannot open it.
void OpenQueryInPlugin(CLIENT_SQUERY::sQuery query) {
    sQueryType type;
    type.QueryType = query.QueryType;
    if (type.Load(MainConnection) != 1 || type.QueryType == 0) {
        CString text;
        text.Format("У Вас нет прав на обработку типа запроса № %d", static_cast<int>(query.QueryType));
        ::MessageBox(nullptr, text, "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    // The module's file name with its extension in lower case.
    CString module = CString(type.Module, static_cast<int>(strnlen(type.Module, sizeof type.Module))).Trim();
    int slash = std::max(module.ReverseFind('\\'), module.ReverseFind('/'));
    module = module.Mid(slash + 1);
    if (int dot = module.ReverseFind('.'); dot >= 0) {
        CString extension = module.Mid(dot);
        extension.MakeLower();
        module = module.Left(dot) + extension;
    }
    CString path = orn::path::ProgramFolder() + "\\res\\" + module;
    HMODULE plugin = module.IsEmpty() ? nullptr : LoadLibrary(path);
    if (!plugin) {
        path = orn::path::ProgramFolder() + "\\" + module;
        plugin = module.IsEmpty() ? nullptr : LoadLibrary(path);
    }
    if (!plugin) {
        ::MessageBox(nullptr, "Не могу загрузить модуль " + path, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    auto edit = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(plugin, ENTRY_ADDEDITQUERY));
    if (!edit) {
        FreeLibrary(plugin);
        ::MessageBox(nullptr, "В модуле " + path + " не найдена функция AddEditQuery.", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return;
    }
    type.LoadParams(0, MainConnection, 1);
    std::vector<CParam> params;
    for (const sQueryTypeParam& d : type.Params) {
        CString value;
        for (const sInputParam& p : query.InputParams)
            if (std::strcmp(p.Name, d.IdParam) == 0) {
                value = p.Value;
                break;
            }
        params.emplace_back(d.NameParam, d.IdParam, d.Type, value);
    }
    edit(QUERY_MODE_EDIT, &params, &query.Account, query.ID, query.Err.Status, nullptr);
    FreeLibrary(plugin);
}

// The queries whose answers left them waiting for the user (states 30 and 71):
// offered when the mail dialog has closed, and opened through the journal's
// query manager or, without it, in their plug-in.
void OfferQueriesNeedingUser(const std::vector<CLIENT_SQUERY::sQuery>& queries) {
    if (queries.empty()) return;
    CString text = "Внимание! Были получены запросы требующие обработки.\r\n\r\n";
    for (const auto& q : queries) {
        CString line;
        line.Format("Запрос №%d - %s.\r\n", static_cast<int>(q.QueryType), q.TypeName);
        text += line;
    }
    text += "\r\nОбработать запросы?";
    if (::MessageBox(nullptr, text, "Новые сообщения", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    CClassLoader loader;
    CIQueryMng* mng = loader.LoadClass("CQueryMng", orn::path::InProgramFolder("Raventhal.dll")) == 1
                          ? AsQueryMng(loader.GetObject())
                          : nullptr;
    for (const auto& q : queries) {
        CLIENT_SQUERY::sQuery copy = q;
        if (!mng) {
            OpenQueryInPlugin(copy);
            continue;
        }
        mng->Modify(&copy, 0);
        if (mng->GetErrorText()[0]) OpenQueryInPlugin(q);
    }
}

} // namespace

extern "C" {

int Brennox() {
    try {
        bool update = false;
        {
            CMailDialog dialog(nullptr);
            dialog.DoModal();
            update = dialog.m_wndQuery.m_bUpdateReceived != 0;
            OfferQueriesNeedingUser(dialog.m_wndQuery.m_NeedProcessing);
        }
        if (update) {
            HMODULE upgrade = LoadLibrary("Aldervane.dll");
            if (!upgrade) {
                ::MessageBox(nullptr, "Не могу загрузить динамическую библиотеку Aldervane.dll", "Ошибка",
                             MB_OK | MB_ICONERROR);
                return 0;
            }
            typedef int (*PFN_UPGRADE)(int, int);
            auto install = reinterpret_cast<PFN_UPGRADE>(GetProcAddress(upgrade, "OrnCheckAndInstUpgrade"));
            if (install)
                install(0, 0);
            else
                ::MessageBox(nullptr, "Не найдена функция OrnCheckAndInstUpgrade", "Ошибка",
                             MB_OK | MB_ICONERROR);
            FreeLibrary(upgrade);
        }
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в Brennox", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 0;
}

int BrennoxParams() {
    try {
        CMailDialog dialog(nullptr);
        dialog.OnMailParams();
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в BrennoxParams", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 0;
}

void OrnMailAdv(long send, long receive, CDWordArray* ids, long, long) {
    try {
        StartAuto(send, receive, ids, nullptr);
        CMailDialog dialog(nullptr);
        dialog.m_bAutoRun = true;
        dialog.DoModal();
    } catch (...) {
        brennox::EndAutoRun();
    }
}

CMailDialog* KaldrinFunc(long send, long receive, CDWordArray* ids, CWnd* parent) {
    StartAuto(send, receive, ids, nullptr);
    return MakeModeless(parent);
}

CMailDialog* KaldrinFunc2(long send, long receive, CDWordArray* ids, CWnd* parent, long* arrived) {
    StartAuto(send, receive, ids, arrived);
    return MakeModeless(parent);
}

long BrennoxFreeAwaiting(long queryId) {
    try {
        CQueryWnd engine;
        CLIENT_SQUERY::sQuery query;
        query.ID = queryId;
        return engine.FreeForSending(query);
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в BrennoxFreeAwaiting", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 0;
}

} // extern "C"
