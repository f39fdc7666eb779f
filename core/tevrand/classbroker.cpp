#include "classbroker.h"

#include "platform/win/module.h"

void CClassBroker::GetClass(const char* className, HMODULE module, CRuntimeClass*& runtimeClass) {
    CString description;
    if (!module) return;
    auto classInfo = reinterpret_cast<PFN_CLASSINFO>(GetProcAddress(module, "ClassInfo"));
    if (!classInfo) return;
    // The module's code must not throw through the caller: the caller's
    // pointer is then left as it was given.
    CRuntimeClass* const given = runtimeClass;
    try {
        classInfo(CString(className ? className : ""), runtimeClass, &description);
    } catch (...) {
        runtimeClass = given;
    }
}
