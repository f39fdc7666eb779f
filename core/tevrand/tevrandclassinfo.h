// Tevrand's "ClassInfo" export: the classes this library offers to other
// modules by name through the class broker (the six grid column types).
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/object.h"

// Sets the run-time class and its description when the name (exactly, case
// included) is one of the offered classes; changes neither otherwise.
extern "C" void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description);
