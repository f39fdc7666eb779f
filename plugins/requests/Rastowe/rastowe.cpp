// Rastowe: the register of claims for factoring the bank sends (query type
// 110) and the client's consent or refusal (210). The journal opens the form
// for both; the consent's deletion gives its register back to the client.
#include "approvedlg.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/squery.h"

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// WS_THICKFRAME lets the user resize both dialogs; the consent form has its own size handlers for
// this.
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
// For labels and frames that the code does not look up by identifier.
constexpr UINT kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx) {
    return {kNoId, "Static", text, 0, x, y, cx, 8};
}
// The field is disabled because it only displays a value of the register; the user cannot type
// into it.
DialogItem Edit(UINT id, short x, short y, short cx) {
    return {id, "Edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED, x, y, cx, 12};
}
// The extra style takes the place of BS_PUSHBUTTON instead of being added to it, so the OK button
// passes BS_DEFPUSHBUTTON alone. The tab stop is set in either case.
DialogItem Button(UINT id, const char* text, short x, short y, short cx, DWORD extra = BS_PUSHBUTTON) {
    return {id, "Button", text, WS_TABSTOP | extra, x, y, cx, 14};
}

orn::res::Table Resources() {
    using namespace rastowe;
    DialogTemplate form{
        IDD_APPROVE, "Факторинг. Согласие на осуществление факторинга", kModal, "MS Sans Serif", 8, 0, 0, 420,
        260};
    // This text and the tail form one line, the first ending at 12 + 60 = 72 and the second
    // starting at 74. Both start hidden, and the first has no text yet. They are built as named
    // items because the hidden flag is set separately.
    DialogItem agreeP{IDC_AP_AGREEP, "Static", "", 0, 12, 220, 60, 8};
    agreeP.hidden = true;
    DialogItem tail{IDC_AP_AGREEP_TAIL, "Static", "с осуществлением факторинга", 0, 74, 220, 120, 8};
    tail.hidden = true;
    form.items = {
        Label("Номер реестра", 12, 10, 50),
        Edit(IDC_AP_NUM, 64, 8, 80),
        Label("Дата:", 150, 10, 20),
        Edit(IDC_AP_DATE, 172, 8, 60),
        Button(IDC_AP_SELECT, "Выбрать реестр", 300, 7, 80),
        {kNoId, "Button", "Договор факторинга", BS_GROUPBOX, 7, 24, 406, 28},
        Label("дата:", 12, 36, 20),
        Edit(IDC_AP_FACTDATE, 34, 34, 60),
        Label("номер:", 100, 36, 24),
        Edit(IDC_AP_FACTNUM, 126, 34, 80),
        Label("наименование Кредитора:", 12, 58, 90),
        Edit(IDC_AP_KREDNAME, 104, 56, 200),
        Label("УНП Кредитора:", 12, 74, 90),
        Edit(IDC_AP_KREDUNN, 104, 72, 80),
        Label("Реестр требований:", 12, 90, 90),
        {IDC_AP_GRID, "GXWND", "Grid", WS_TABSTOP | WS_BORDER, 7, 100, 406, 100},
        {IDC_AP_TOTAL_LABEL, "Static", "ИТОГО:", 0, 280, 206, 30, 8},
        Edit(IDC_AP_TOTAL, 312, 204, 100),
        agreeP,
        tail,
        Button(IDC_AP_AGREE, "Подтвердить", 120, 238, 60),
        Button(IDC_AP_REFUSE, "Отклонить", 190, 238, 60),
        Button(IDCANCEL, "Отмена", 260, 238, 60),
    };
    // IDC_RS_GRID has the same number, 1011, as IDC_AP_TOTAL of the form. This works because a
    // control is looked up within its own dialog; two controls of one dialog must not share a
    // number.
    DialogTemplate select{IDD_REESTR_SELECT, "Выбор реестра", kModal, "MS Sans Serif", 8, 0, 0, 400, 200};
    select.items = {
        {IDC_RS_GRID, "GXWND", "Grid", WS_TABSTOP | WS_BORDER, 7, 7, 386, 160},
        Button(IDOK, "OK", 140, 178, 50, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Отмена", 200, 178, 50),
    };
    orn::res::Table t;
    t.dialogs = {form, select};
    return t;
}

// The table must stay defined before the registrar, which receives it in its constructor: objects
// of one source file are initialized in the order of their definitions.
const orn::res::Table g_resources = Resources();
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

// The module is found by the address of the table, so this must be the same object that was given
// to the registrar.
HINSTANCE Module() {
    return orn::res::ModuleOfTable(&g_resources);
}

// A null query gives an empty link, which both deletion entry points pass on as it is.
CString RegisterLink(CLIENT_SQUERY::sQuery* query) {
    CString link;
    if (query) query->GetParam("ReestrIDClient", link);
    return link;
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // A named local, so that it lives until the form has closed; an unnamed temporary would be
    // destroyed before the form opens.
    CModuleResourceManage resources(Module());
    return rastowe::RunApproveForm(mode, params, account, id, status, parent);
}

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    CModuleResourceManage resources(Module());
    // A null pointer counts as 0. The form receives values, not the pointers, so the caller's id
    // and status are not changed by this call.
    return rastowe::RunApproveForm(mode, params, account, id ? *id : 0, status ? *status : 0, parent);
}

// The answer is constant and does not depend on the query.
ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery*, CWnd*) {
    return 11;
}

// Runs before the deletion and returns the outcome of the question to the caller.
ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    return rastowe::AskBeforeDelete(RegisterLink(query), parent);
}

// The link is read again here, after the deletion, so the query object must still carry its
// parameters at this point.
ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery* query, CWnd*) {
    rastowe::ReturnRegister(RegisterLink(query));
}

// No change of state is held back here, and none needs any work afterwards.
ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
