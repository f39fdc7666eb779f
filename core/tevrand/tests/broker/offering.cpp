// A module that offers one class through "ClassInfo".
#include "win/cstring.h"
#include "win/object.h"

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
    }
}
