// Morvique: the request for card numbers and RBS numbers (query type 200).
// The journal calls the form's export; the mail engine and the journal take
// the exchange class and the print class through ClassInfo.
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "exchange.h"
#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"
#include "queryprint.h"
#include "requestform.h"

namespace {

using orn::res::DialogTemplate;

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

orn::res::Table Resources() {
    using namespace morvique;
    DialogTemplate t{IDD_CARD_REQUEST,
                     "Запрос на получение номеров карточек и номеров RBS - добавление",
                     kModal,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     240,
                     110};
    t.items = {
        {0xFFFF, "Button", "Сортировка результата запроса", BS_GROUPBOX, 7, 7, 226, 62},
        {IDC_SORT_OWNER, "Button", "по ФИО", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 16, 20, 120, 10},
        {IDC_SORT_RBS, "Button", "по номеру RBS", BS_AUTORADIOBUTTON, 16, 34, 120, 10},
        {IDC_SORT_CURRENCY, "Button", "по коду валюты", BS_AUTORADIOBUTTON, 16, 48, 120, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 84, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 120, 84, 50, 14},
    };
    orn::res::Table table;
    table.dialogs = {t};
    return table;
}

const orn::res::Table g_resources = Resources();
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    CModuleResourceManage resources(orn::res::ModuleOfTable(&g_resources));
    return morvique::RunCardRequestForm(mode, params, account, id, status, parent);
}

using morvique::CApplExchange;
using morvique::CQueryPrint;

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CApplExchange") {
        runtimeClass = RUNTIME_CLASS(CApplExchange);
        if (description) *description = "Класс обработки сообщения из банка запросов 200";
    } else if (className == "CQueryPrint") {
        runtimeClass = RUNTIME_CLASS(CQueryPrint);
        if (description) *description = "Класс просмотра сообщения из банка запросов 200";
    }
}
