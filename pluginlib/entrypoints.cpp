#include "entrypoints.h"

#include <cstring>

#include "database/visibility.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

bool CPluginModule::Load(const char* path) {
    Free();
    m_module = LoadLibrary(path);
    return m_module != nullptr;
}

void CPluginModule::Free() {
    if (m_module) FreeLibrary(m_module);
    m_module = nullptr;
}

FARPROC CPluginModule::Find(const char* name) const {
    return m_module ? GetProcAddress(m_module, name) : nullptr;
}

bool IsPlainModuleName(const char* moduleName) {
    return moduleName && orn::db::IsPlainModuleName(moduleName);
}

bool CheckModuleSetting(const char* moduleName, const char* setting, CString& error) {
    if (!moduleName || !*moduleName || IsPlainModuleName(moduleName)) return true;
    error.Format("Модуль %s не загружен: в настройке %s допускается только имя файла из папки программы.",
                 moduleName, setting ? setting : "");
    return false;
}

bool LoadQueryPlugin(CPluginModule& module, const char* moduleName, long queryType, CString& error) {
    module.Free();
    if (!IsPlainModuleName(moduleName)) {
        error.Format(
            "Невозможно загрузить модуль %s.\r\nПроверьте его наличие в каталоге Res рабочей папки Ортана.",
            moduleName ? moduleName : "");
        return false;
    }
    CString folder = orn::path::ProgramFolder();
    CString inRes, inProgram;
    inRes.Format("%s\\Res\\%s", folder.GetString(), moduleName);
    inProgram.Format("%s\\%s", folder.GetString(), moduleName);
    if (!module.Load(inRes) && !module.Load(inProgram)) {
        error.Format(
            "Невозможно загрузить модуль %s.\r\nПроверьте его наличие в каталоге Res рабочей папки Ортана.",
            moduleName);
        return false;
    }
    for (const char* entry : {ENTRY_NEWEDITQUERY, ENTRY_PREFDELQUERY, ENTRY_POSTDELQUERY,
                              ENTRY_PREFSTATEQUERY, ENTRY_POSTSTATEQUERY})
        if (!module.Entry<FARPROC>(entry)) {
            error.Format("Не найдена экспортируемая функция %s для запроса № %d.", entry,
                         static_cast<int>(queryType));
            module.Free();
            return false;
        }
    return true;
}
