/*
 * Builds the dialog templates of the module in code and publishes them together with the table
 * menu, the icon and the help bitmap. Small helpers turn an id, a text and a place into a
 * DialogItem, the template functions assemble these items, and one initializer gathers the results
 * in g_resources, which the closing macro ties to ResourceModule. The controls carry plain numbers
 * as ids, and the tests name them by the same numbers, so an id changed here has to be changed
 * there too.
 */
#include "platform/win/resources/resources.h"

#include "pluginlib/certtable.h"
#include "platform/win/controls/controls.h"
#include "resource.h"
#include "pluginlib/hosttemplate.h"
#include "pluginlib/moduleresources.h"

namespace quorvan {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Shared by the labels that code has no need to find; a control that is looked up by its id needs
// one of its own.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The default height of 8 holds one line; a text that wraps needs more, as item 2 does with 32.
DialogItem Label(const char* text, short x, short y, short cx, short cy = 8, WORD id = kNoId) {
    return {id, "Static", text, 0, x, y, cx, cy};
}
DialogItem ReadOnly(UINT id, short x, short y, short cx) {
    return {id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, x, y, cx, 12};
}
DialogItem Amount(UINT id, short x, short y) {
    return {id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, x, y, 90, 12};
}
// The height of 120 covers the dropped list, not the closed field. CBS_DROPDOWNLIST takes no typed
// text, so the value is an entry of the list or no selection at all.
DialogItem List(UINT id, short x, short y, short cx) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, 120};
}
DialogItem Button(UINT id, const char* text, short x, short y, short cx = 50) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 13};
}
// The control is created by its window class name, so "GXWND" must be registered before the form
// is created.
DialogItem Grid(UINT id, short x, short y, short cx, short cy) {
    return {id, "GXWND", "Счета", WS_TABSTOP | WS_BORDER, x, y, cx, cy};
}

DialogTemplate HostTemplate() {
    return orn::formhost::HostTemplate(IDD_QUORVAN_HOST, 420, 330, {155, 312, 50, 14}, {215, 312, 50, 14});
}

DialogTemplate FormTemplate() {
    // WS_CHILD and the empty caption make this a pane inside another window; the modal frame and
    // the title belong to the dialog around it.
    DialogTemplate t{IDD_QUORVAN_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 400, 470};
    // The Tab key follows the order of this list, so a new control belongs at its place in the
    // reading order and not at the end.
    t.items = {
        Label("Клиент:", 7, 9, 40),
        ReadOnly(1000, 50, 7, 240),
        Label("УНП:", 300, 9, 20),
        ReadOnly(1001, 325, 7, 68),
        Label("Период справки с: месяц", 7, 27, 90),
        List(1038, 100, 25, 80),
        Label("год", 188, 27, 15),
        List(1039, 205, 25, 45),
        Label("по: месяц", 7, 45, 90),
        List(1040, 100, 43, 80),
        Label("год", 188, 45, 15),
        List(1041, 205, 43, 45),
        Label("1) Суммарный объем поступлений на текущий(-ие) счет(-а) в иных банках:", 7, 64, 386),
        Grid(1054, 7, 75, 386, 70),
        Button(1093, "Добавить Ins", 7, 148),
        Button(1094, "Изменить", 62, 148),
        Button(1095, "Удалить Del", 117, 148),
        Label("итого составил сумму, эквивалентную*:", 180, 150, 120),
        Amount(1032, 303, 148),
        Label(
            "2) Размер денежных средств, направленных с вышеуказанных счетов на оплату комиссий/плат иным "
            "банкам, списанных с вышеуказанных счетов в бесспорном порядке, а также ошибочно зачисленных на "
            "вышеуказанные счета, составил сумму, эквивалентную*:",
            7, 168, 290, 32),
        Amount(1033, 303, 176),
        Label("3) Размер денежных средств, поступивших на вышеуказанные счета со своих счетов в "
              "\"Марвобанк\" ОАО "
              "и направленных на покупку иностранной валюты, составил сумму, эквивалентную*:",
              7, 204, 290, 24),
        Amount(1034, 303, 208),
        Label("4) Размер денежных средств, перечисленных с вышеуказанных счетов на свой(-и) текущий(-ие) "
              "счет(-а) в \"Марвобанк\" ОАО, составил сумму, эквивалентную*:",
              7, 232, 290, 24),
        Amount(1035, 303, 236),
        Label("5) Размер денежных средств, перечисленных с вышеуказанных счетов на иные счета в "
              "\"Марвобанк\" ОАО:",
              7, 262, 360, 16),
        {1037, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 375, 262, 14, 12},
        Grid(1055, 7, 280, 386, 70),
        Button(1096, "Добавить Ins", 7, 353),
        Button(1097, "Изменить", 62, 353),
        Button(1098, "Удалить Del", 117, 353),
        Label("итого составил сумму, эквивалентную*:", 180, 355, 120),
        Amount(1036, 303, 353),
        Label("Дата справки:", 7, 378, 60, 8, 1026),
        {1049, "Edit", "", WS_TABSTOP | WS_BORDER | ES_READONLY, 70, 376, 60, 12},
        Label("*по официальным курсам соответствующих иностранных валют, установленным НБРБ на последний "
              "рабочий день отчётного периода",
              7, 396, 386, 16),
    };
    return t;
}

// Ids 1034 and 1035 stand for the account and the bank here and for two amounts in the form. They
// do not clash, because an id is looked up within its own dialog.
DialogTemplate AccountTemplate() {
    DialogTemplate t{
        IDD_QUORVAN_ACCOUNT, "Добавить/Редактировать счет", kModal, "MS Sans Serif", 8, 0, 0, 300, 100};
    t.items = {
        {kNoId, "Button", "Счет и банк", BS_GROUPBOX, 7, 4, 286, 68},
        Label("Счет:", 14, 18, 40),
        {1034, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, 60, 16, 225, 12},
        Label("Валюта:", 14, 36, 40),
        List(21002, 60, 34, 225),
        Label("Банк:", 14, 54, 40),
        List(1035, 60, 52, 225),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 80, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 160, 80, 50, 14},
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t = orn::accountcert::TableModuleResources(
        {HostTemplate(), FormTemplate(), AccountTemplate()}, IDR_QUORVAN_TABLE_MENU, IDI_QUORVAN);
    // The assignment replaces the whole bitmap list of the table, so a further bitmap must be
    // added inside these braces.
    t.bitmaps = {{IDB_QUORVAN_HELP, 16, 16, {}}};
    return t;
}();

} // namespace

// Stands outside the unnamed namespace because ResourceModule is declared in resource.h for the
// other sources of the module.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace quorvan
