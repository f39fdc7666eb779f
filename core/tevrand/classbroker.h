// Classes created by name across modules: a module that offers classes
// exports "ClassInfo"; the broker asks a loaded module for a class by name.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/object.h"
#include "platform/win/types.h"

// The "ClassInfo" export of a module: sets the class and its description when
// the module offers the name, and leaves both alone otherwise.
typedef void (*PFN_CLASSINFO)(CString className, CRuntimeClass*& runtimeClass, CString* description);

class CClassBroker {
public:
    // Never writes the class pointer itself: with a null module, a module
    // without "ClassInfo" or a name the module does not offer, it keeps the
    // caller's value (callers set it to null first). A "ClassInfo" that
    // throws is caught here and also leaves the caller's value.
    void GetClass(const char* className, HMODULE module, CRuntimeClass*& runtimeClass);
};
