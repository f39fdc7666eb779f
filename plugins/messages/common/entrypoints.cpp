// The exports of a message plug-in. Only the bank makes these queries: the
// entry points that would make, copy, edit or check one refuse; deleting one
// or changing its state is the user's to do. ClassInfo gives the mail engine
// the exchange class and the journal the print class.
#include "core/tevrand/moduleresource.h"
#include "msgexchange.h"
#include "msgprint.h"
#include "msgtype.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/resources/resources.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/entrypoints.h"

using namespace orn::msgs;

namespace {

void Refuse(CWnd* parent) {
    const char* text = orn::res::FindStringIn(Instance(), IDS_NOT_BY_CLIENT);
    ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text ? text : "", "Сообщение",
                 MB_OK | MB_ICONINFORMATION);
}

} // namespace

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    CModuleResourceManage resources(Instance());
    const MessageType& type = ThisMessageType();
    if (className == "CApplExchange") {
        runtimeClass = RUNTIME_CLASS(CApplExchange);
        if (description) *description = type.exchangeDescription;
    } else if (className == "CQueryPrint" && type.messageChoice) {
        runtimeClass = RUNTIME_CLASS(CQueryPrint);
        if (description) *description = type.printDescription;
    }
}

ORN_PLUGIN_EXPORT int AddEditQuery(int, std::vector<CParam>*, Account*, long, long, CWnd* parent) {
    CModuleResourceManage resources(Instance());
    Refuse(parent);
    return 1;
}

ORN_PLUGIN_EXPORT int NewEditQuery(int, std::vector<CParam>*, Account*, long*, long*, CWnd* parent) {
    CModuleResourceManage resources(Instance());
    Refuse(parent);
    return 1;
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery*, CWnd* parent) {
    CModuleResourceManage resources(Instance());
    Refuse(parent);
    return -11;
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {}

ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
