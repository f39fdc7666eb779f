// Jolvane: the text message the client sends with a payment order (query
// type 190). The journal calls the form's exports, and the deletion's and
// state change's hooks; there is no check.
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "messageform.h"
#include "paymentpicker.h"
#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Carried by the labels and group boxes, which no code looks up; each control the dialogs read or
// change needs an ID of its own instead.
constexpr UINT kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx) {
    return {kNoId, "Static", text, 0, x, y, cx, 8};
}
// The extra bits are added to the fixed style: ES_READONLY for fields filled only from the picked
// order, WS_DISABLED for the dates of the period.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}
// The extra bits replace the default push style, so passing BS_DEFPUSHBUTTON makes OK the button
// that Enter presses.
DialogItem Button(UINT id, const char* text, short x, short y, short cx, DWORD extra = BS_PUSHBUTTON) {
    return {id, "Button", text, WS_TABSTOP | extra, x, y, cx, 14};
}

DialogTemplate Form() {
    using namespace jolvane;
    // The caption ends in a dash because CAddInfoDlg::OnInitDialog appends the word for the mode
    // to it.
    DialogTemplate t{
        IDD_ADDINFO, "Дополнительная информация к платежу - ", kModal, "MS Sans Serif", 8, 0, 0, 320, 200};
    // The order of the items is also the tab order. ES_WANTRETURN lets Enter start a new line in
    // the text; without it Enter would press the default button and store the message.
    t.items = {
        {kNoId, "Button", "Реквизиты платежа", BS_GROUPBOX, 7, 7, 306, 32},
        Label("Дата:", 12, 20, 20),
        Edit(IDC_AI_DATE, 34, 18, 50, ES_READONLY),
        Label("номер №:", 90, 20, 32),
        Edit(IDC_AI_NUMBER, 124, 18, 50, ES_READONLY),
        Label("ID:", 180, 20, 12),
        Edit(IDC_AI_ID, 194, 18, 50, ES_READONLY),
        Button(IDC_AI_PICK, "Выбрать...", 250, 17, 58),
        {IDC_AI_TEXT, "Edit", "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 7, 46,
         306, 124},
        Button(IDOK, "OK", 200, 178, 50, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Отмена", 260, 178, 50),
    };
    return t;
}

DialogTemplate Picker() {
    using namespace jolvane;
    DialogTemplate t{IDD_PAYMENT_PICKER,
                     "Выберите платежное поручение к которому следует прикрепить информацию",
                     kModal,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     420,
                     230};
    // WS_GROUP on the first radio button opens the group that the arrow keys move through. Both
    // date fields start disabled to agree with the choice of today, which the picker makes on
    // opening.
    t.items = {
        {kNoId, "Button", "Период", BS_GROUPBOX, 7, 4, 300, 40},
        {IDC_PP_TODAY, "Button", "За сегодня", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 12, 14, 60, 10},
        {IDC_PP_PERIOD, "Button", "За период", BS_AUTORADIOBUTTON, 12, 28, 60, 10},
        Label("с", 80, 16, 8),
        Edit(IDC_PP_FROM, 90, 14, 60, WS_DISABLED),
        Label("по", 160, 16, 12),
        Edit(IDC_PP_TO, 175, 14, 60, WS_DISABLED),
        {IDC_PP_GRID, "GXWND", "Grid", WS_TABSTOP | WS_BORDER, 7, 50, 406, 150},
        Button(IDOK, "OK", 150, 208, 50, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Отмена", 210, 208, 50),
    };
    return t;
}

orn::res::Table Resources() {
    orn::res::Table t;
    t.dialogs = {Form(), Picker()};
    return t;
}

// The table must stay defined above the registrar: objects of one source file are constructed in
// the order of their definitions, and the registrar is given this table. Its address is also the
// key by which Module() finds the module, so a copy would not do.
const orn::res::Table g_resources = Resources();
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

HINSTANCE Module() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace

// Both form exports switch to this module's resources: the shared plug-in
// library and the payment order's module have templates of the same number.
ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    // The named local lives until the return and so covers the whole modal run; an unnamed
    // temporary would be gone before the form opened.
    CModuleResourceManage resources(Module());
    return jolvane::RunAddInfoForm(mode, params, account, id, status, parent);
}

// Here id and status come by value, so the form works on local copies. What it writes through the
// pointers ends with this call, whereas NewEditQuery passes on the pointers it was given.
ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    CModuleResourceManage resources(Module());
    return jolvane::RunAddInfoForm(mode, params, account, &id, &status, parent);
}

namespace {
int AlwaysAllowed() {
    return 1;
}
} // namespace

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {
    return AlwaysAllowed();
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {
    return AlwaysAllowed();
}

// The reference is cleared in a second step after the deletion, so a failure here is swallowed and
// does not leave the export.
ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery* query, CWnd*) {
    if (!query) return;
    CModuleResourceManage resources(Module());
    try {
        jolvane::ForgetMessageInOrder(query->ID, query->InputParams);
    } catch (...) {
        // The message is gone already; the order keeps its reference.
    }
}

ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
