// A module that offers one class through "ClassInfo".
#include <stdexcept>

#include "platform/win/cstring.h"
#include "platform/win/object.h"

// Exports ClassInfo under its plain C name, so a loader can find it by text, and answers a class
// name with the runtime class that can create it. One name fails by throwing; an unknown name
// leaves runtimeClass untouched.
class CBrokerWidget : public CObject {
    DECLARE_DYNCREATE(CBrokerWidget)
public:
    int Answer() const { return 42; }
};
IMPLEMENT_DYNCREATE(CBrokerWidget, CObject)

extern "C" __attribute__((visibility("default"))) void
ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className.Compare("CBrokerWidget") == 0) {
        runtimeClass = RUNTIME_CLASS(CBrokerWidget);
        if (description) *description = "Класс для проверки";
    } else if (className.Compare("CThrowing") == 0) {
        runtimeClass = nullptr; // half done, then it fails
        throw std::runtime_error("ClassInfo");
    }
}
