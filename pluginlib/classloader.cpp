#include "classloader.h"

#include "core/tevrand/classbroker.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

void CClassLoader::Release() {
    m_object.reset();
    if (m_module) FreeLibrary(m_module);
    m_module = nullptr;
}

int CClassLoader::LoadClass(const char* className, const char* moduleName) {
    Release();
    m_error.Empty();
    CString name(moduleName ? moduleName : "");
    // A relative name is the program folder's file, whatever the current folder is.
    CString full = name;
    bool absolute =
        !name.IsEmpty() && (name[0] == '/' || name[0] == '\\' || (name.GetLength() > 1 && name[1] == ':'));
    if (!absolute && !name.IsEmpty()) full = orn::path::ProgramFolder() + "/" + name;
    if (full.GetLength() > 1023) full = name;

    m_module = LoadLibrary(full);
    if (!m_module) {
        m_error.Format("Не возможно загрузить модуль: %s", full.GetString());
        return 0;
    }
    CRuntimeClass* runtimeClass = nullptr;
    CClassBroker().GetClass(className, m_module, runtimeClass);
    if (!runtimeClass) {
        m_error.Format(
            "Неизвестный класс - %s в модуле %s.\nДля работы необходима последняя версия модуля %s.",
            className, name.GetString(), name.GetString());
        return 0;
    }
    // The module's constructor may throw: caught here, while the module that
    // threw is still loaded.
    try {
        m_object.reset(runtimeClass->CreateObject());
    } catch (...) {
        m_object.reset();
    }
    if (!m_object) {
        m_error.Format("Не возможно создать класс %s.", className);
        return 0;
    }
    return 1;
}
