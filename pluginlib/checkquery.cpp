// The check of a query before it is stored: the program-wide parameter-check
// module, then the plug-in of the query's type.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <exception>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "database/errors.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "squery.h"
#include "waitcursor.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"

LONG CallParamCheck(PFN_KESTLEWIN check, const char* path, DWORD queryType, std::vector<sInputParam>* params,
                    LONG mode, char* message) {
    constexpr size_t kSize = 1024;
    LONG rc;
    try {
        rc = check(queryType, params, mode, message);
        message[kSize - 1] = '\0';
    } catch (const std::exception& e) {
        std::snprintf(message, kSize, "Исключительная ситуация в модуле проверки параметров %s: %s", path,
                      e.what());
        rc = -11;
    } catch (...) {
        std::snprintf(message, kSize, "Исключительная ситуация в модуле проверки параметров %s.", path);
        rc = -11;
    }
    return rc;
}

CCheckModules::CCheckModules() = default;
CCheckModules::~CCheckModules() = default;

CPluginModule* CCheckModules::Get(const CString& path) {
    for (auto& [held, module] : m_modules)
        if (held == path) return module.get();
    auto module = std::make_unique<CPluginModule>();
    if (!module->Load(path)) return nullptr;
    m_modules.emplace_back(path, std::move(module));
    return m_modules.back().second.get();
}

bool CCheckModules::TypeModule(long queryType, CString& module) const {
    for (const auto& [type, name] : m_typeModules)
        if (type == queryType) {
            module = name;
            return true;
        }
    return false;
}

void CCheckModules::KeepTypeModule(long queryType, const CString& module) {
    m_typeModules.emplace_back(queryType, module);
}

namespace {

// The module at path: the run's kept one, or one loaded into local for this call.
CPluginModule* CheckModule(const CString& path, CCheckModules* modules, CPluginModule& local) {
    if (modules) return modules->Get(path);
    return local.Load(path) ? &local : nullptr;
}

} // namespace

namespace CLIENT_SQUERY {

long sQuery::RunParamCheckModule(long mode, CWnd* parent, CCheckModules* modules) {
    CString folder = orn::path::ProgramFolder();
    CString versioned = folder + "\\Kestlewin103.dll";
    {
        CPluginModule probe;
        if (!CheckModule(versioned, modules, probe)) {
            CString text;
            text.Format(
                "Не могу загрузить модуль проверки параметров %s!\r\nЗапрос не может быть сформирован!",
                versioned.GetString());
            MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
    }
    // Without the check module, or without its check, nothing is stored:
    // an unchecked payment would go on to be signed and sent.
    CString path = folder + "\\Kestlewin.dll";
    CPluginModule local;
    CPluginModule* module = CheckModule(path, modules, local);
    if (!module) {
        CString text;
        text.Format("Не могу загрузить модуль проверки параметров %s!\r\nЗапрос не может быть сформирован!",
                    path.GetString());
        MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    auto check = module->Entry<PFN_KESTLEWIN>("Kestlewin");
    if (!check) {
        local.Free();
        CString text;
        text.Format("В модуле %s не найдена функция Kestlewin.\r\nЗапрос не может быть сформирован!",
                    path.GetString());
        MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    char message[1024] = {};
    const long rc = CallParamCheck(check, path, static_cast<DWORD>(QueryType), &InputParams,
                                   static_cast<LONG>(mode), message);
    local.Free();
    if (rc == 1) return 1;
    MessageBox(parent ? parent->GetSafeHwnd() : nullptr, message, "Проверка параметров",
               MB_OK | MB_ICONERROR);
    CStdLog::WriteToLog(2, MarvoSql::GetMainUserName(), "sQuery::RunParamCheckModule", message);
    return rc;
}

long sQuery::Check(CWnd* parent, long mode, CCheckModules* modules) {
    orn::plug::WaitCursor wait;
    // The type's module as its record names it; a run of checks reads each
    // type's record once.
    CString typeModule;
    if (!modules || !modules->TypeModule(QueryType, typeModule)) {
        sQueryType type;
        type.QueryType = QueryType;
        const long rc = type.Load(MainConnection);
        if (rc != 1) {
            ShowError(rc);
            return rc;
        }
        typeModule = type.Module;
        if (modules) modules->KeepTypeModule(QueryType, typeModule);
    }
    std::string lower = typeModule.str();
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char* moduleName = lower.c_str();
    if (!std::strstr(moduleName, ".dll")) return 1;

    CString folder = orn::path::ProgramFolder();
    if (GetPrivateProfileInt("Options", "IsKestlewin", 1, folder + "\\Kestlewin.ini") != 0) {
        const long rc = RunParamCheckModule(mode, parent, modules);
        if (rc != 1) return rc;
    }
    // The name comes from the database: only a bare file name in "res" is loaded.
    if (!IsPlainModuleName(moduleName)) {
        CString text;
        text.Format(
            "Невозможно загрузить модуль %s.\r\nПроверьте его наличие в каталоге Res рабочей папки Ортана.",
            moduleName);
        MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return -11;
    }
    CString path = folder + "\\res\\" + moduleName;
    CPluginModule local;
    CPluginModule* module = CheckModule(path, modules, local);
    if (!module) {
        CString text;
        text.Format("Не могу загрузить модуль %s", path.GetString());
        MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return -11;
    }
    auto check = module->Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    if (!check) return 1;
    // Caught here, while the module that threw is still loaded: its exception
    // object and its text live in that module.
    CString reason;
    try {
        return check(this, parent);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    Err.ErrorText.Format("Модуль %s прервал проверку запроса%s%s", moduleName, reason.IsEmpty() ? "" : ": ",
                         reason.GetString());
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "sQuery::Check", Err.ErrorText);
    return orn::db::kPluginFailed;
}

} // namespace CLIENT_SQUERY
