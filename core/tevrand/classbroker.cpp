#include "classbroker.h"

#include "win/module.h"

void CClassBroker::GetClass(const char* className, HMODULE module, CRuntimeClass*& runtimeClass) {
    CString description;
    if (!module) return;
    auto classInfo = reinterpret_cast<PFN_CLASSINFO>(GetProcAddress(module, "ClassInfo"));
    if (!classInfo) return;
    classInfo(CString(className), runtimeClass, &description);
}
