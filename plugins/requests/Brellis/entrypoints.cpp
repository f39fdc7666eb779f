// Brellis: the acquiring application for points of sale (query type 260).
// The journal calls AddEditQuery for the form and CheckQuery for a stored
// application; the module offers nothing else.
#include "brellischeck.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "form.h"
#include "resource.h"

namespace {

const char* const kAppendixWarning =
    "Внимание! В случае отсутствия заключенного договора эквайринга, просим распечатать и заполнить "
    "Приложение 2 и Приложение 3 "
    "на директора/управляющего и учредителей (доля в уставном фонде от 20% и более) и передать их в любое "
    "отделение \"Марвобанк\" ОАО. "
    "Приложения Вы можете найти в задаче \"Задачи\\Справочники\\Справочник бланков\" файлы \"Приложение №2\" "
    "и "
    "\"Приложение №3\".";

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    CModuleResourceManage resources(brellis::ResourceModule());
    acquiring::HostSetup setup;
    setup.queryType = brellis::kQueryType;
    setup.makeForm = [](acquiring::CAcqHostDlg* host) -> acquiring::CAcqForm* {
        return new CBrellisDlg(host);
    };
    setup.check = [](CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control) {
        return brellis::CheckQueryInternal(query, owner, control);
    };
    setup.storeWarning = kAppendixWarning;
    return acquiring::RunHost(IDD_BRELLIS_HOST, std::move(setup), mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(brellis::ResourceModule());
    int control = 0;
    return brellis::CheckQueryInternal(query, parent, &control);
}
