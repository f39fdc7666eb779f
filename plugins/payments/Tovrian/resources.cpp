// The module's resources: the payment details dialog and its strings.
#include "platform/win/resources/resources.h"
#include "tovrian.h"
#include "pluginlib/moduleresources.h"

namespace tovrian {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Describes the dialog and the message texts in code and ties them to this module's instance. The
// small helpers build one control each, DetailsTemplate puts them together, and the table is made
// once when the module's statics are initialised. LoadString looks a text up by number for the
// rest of the module.
constexpr WORD kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx) {
    // Labels are 8 units high and edits 12, so a label stands 2 units lower than the field beside
    // it: y 9 against y 7.
    return {kNoId, "Static", text, 0, x, y, cx, 8};
}
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}
DialogItem List(UINT id, short x, short y, short cx) {
    // For a combo box the height of 100 covers the dropped list, not the closed box.
    return {id, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, x, y, cx, 100};
}

DialogTemplate DetailsTemplate() {
    DialogTemplate t{
        IDD_DETAILS, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0,
        380,         250};
    // The order of the items is also the Tab order, so a new field belongs where the user should
    // reach it. In the message edit ES_WANTRETURN makes Enter start a new line instead of pressing
    // OK.
    t.items = {
        Label("Номер счета:", 7, 9, 50),
        List(IDC_ACCOUNT, 60, 7, 313),
        Label("Клиент:", 7, 25, 50),
        Edit(IDC_CLIENT, 60, 23, 313, WS_DISABLED),
        {kNoId, "Button", "Реквизиты", BS_GROUPBOX, 5, 40, 370, 50},
        {IDC_PP_CHECK, "Button", "к п/п №", WS_TABSTOP | BS_AUTOCHECKBOX, 10, 52, 45, 12},
        Edit(IDC_PP_NUM, 57, 52, 50),
        Label("от", 110, 54, 10),
        Edit(IDC_PP_DATE, 122, 52, 50),
        Label("на сумму", 176, 54, 32),
        Edit(IDC_PP_AMOUNT, 210, 52, 70),
        List(IDC_PP_CURRENCY, 284, 52, 86),
        {IDC_PL_CHECK, "Button", "к списку №", WS_TABSTOP | BS_AUTOCHECKBOX, 10, 70, 45, 12},
        Edit(IDC_PL_NUM, 57, 70, 50),
        Label("от", 110, 72, 10),
        Edit(IDC_PL_DATE, 122, 70, 50),
        Label("на сумму", 176, 72, 32),
        Edit(IDC_PL_AMOUNT, 210, 70, 70),
        List(IDC_PL_CURRENCY, 284, 70, 86),
        Label("Уточнение:", 7, 96, 50),
        {IDC_MSG, "Edit", "",
         WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, 7, 106, 366,
         116},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 260, 230, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 320, 230, 50, 14},
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {DetailsTemplate()};
    // The callers format these texts: 1 takes two strings, a caption and a parameter name, and 2
    // takes two such pairs. A changed text must keep their number and order.
    t.strings = {
        {1, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."},
        {2, "Параметр \"%s\" (%s) или \"%s\" (%s) не задан либо выбрано некорректное значение."},
    };
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, Instance)

CString LoadString(unsigned id) {
    const char* text = orn::res::FindStringIn(Instance(), id);
    // An unknown number gives an empty string, so callers need no test for null.
    return text ? CString(text) : CString();
}

} // namespace tovrian
