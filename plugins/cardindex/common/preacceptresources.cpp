/*
 * Builds the dialogs, menus and strings of the pre-acceptance plug-ins in code. The small Pa
 * helpers each make one control with fixed styles, the template functions arrange them, and
 * PreAcceptResources gathers the results into one table for a given kind. The kind decides whether
 * the form has a currency field and what strings 1 and 2 say; the other templates are the same for
 * all kinds.
 */
#include "platform/win/controls/controls.h"
#include "preaccept.h"
#include "preacceptclients.h"
#include "preacceptstrings.h"

namespace cardindex {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

constexpr DWORD kPaModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Shared by labels and group boxes, which the code never addresses by id. Controls that are
// exchanged or enabled need an id of their own.
constexpr UINT kPaNoId = 0xFFFF;

DialogItem PaLabel(const char* text, short x, short y, short cx) {
    return {kPaNoId, "Static", text, 0, x, y, cx, 8};
}
DialogItem PaEdit(UINT id, short x, short y, short cx) {
    return {id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, x, y, cx, 12};
}
// The 90 units of height include the opened list, not just the closed field. There is no CBS_SORT,
// so entries keep the order in which they are added.
DialogItem PaCombo(UINT id, short x, short y, short cx) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, 90};
}
DialogItem PaButton(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 14};
}
// The first button of a set must pass group = true: WS_GROUP marks where arrow keys and DDX_Radio
// start counting. Without it the buttons would join the preceding group.
DialogItem PaRadio(UINT id, const char* text, short x, short y, short cx, bool group = false) {
    const DWORD style = WS_TABSTOP | BS_AUTORADIOBUTTON | (group ? WS_GROUP : 0);
    return {id, "Button", text, style, x, y, cx, 10};
}
DialogItem PaGroup(const char* text, short x, short y, short cx, short cy) {
    return {kPaNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}
DialogItem PaOk(short x, short y) {
    return {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, x, y, 50, 14};
}
DialogItem PaCancel(short x, short y) {
    return {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, x, y, 50, 14};
}

// The order of the items is also the Tab order, so a new control belongs where the user should
// reach it and not simply at the end.
DialogTemplate PaForm(const sPreAcceptKind& kind) {
    DialogTemplate t{
        IDD_PREACCEPT, "Заявление на предварительный акцепт", kPaModal, "MS Sans Serif", 8, 0, 0, 420, 250};
    t.items = {
        PaLabel("№", 7, 9, 10),
        PaEdit(IDC_PA_NUMBER, 20, 7, 80),
        PaLabel("от", 106, 9, 10),
        PaEdit(IDC_PA_DATE, 120, 7, 50),
        PaRadio(IDC_PA_TERM_DAY0, "В день поступления", 7, 26, 90, true),
        PaRadio(IDC_PA_TERM_BY_DAY, "По сроку платежа", 100, 26, 80),
        PaLabel("На", 185, 27, 12),
        PaCombo(IDC_PA_DAY, 200, 25, 40),
        PaLabel("день", 244, 27, 20),
    };
    // CVerizazDialog::DoDataExchange binds this combo under the same flag; both places have to
    // change together.
    if (kind.currency) {
        t.items.push_back(PaLabel("Валюта:", 270, 9, 30));
        t.items.push_back(PaCombo(IDC_PA_CURRENCY, 302, 7, 110));
    }
    t.items.push_back(PaGroup("Список получателей", 7, 42, 406, 180));
    // CVerizazWnd::Attach subclasses this control, so its id has to stay the one that Attach
    // names. It is an empty window of the grid's class until then.
    t.items.push_back({IDC_PA_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 12, 54, 396, 145});
    t.items.push_back(PaButton(IDC_PA_ADD, "Добавить...", 12, 203, 60));
    t.items.push_back(PaButton(IDC_PA_DELETE, "Удалить", 76, 203, 60));
    t.items.push_back(PaButton(IDC_PA_EDIT, "Изменить", 140, 203, 60));
    t.items.push_back(PaOk(300, 229));
    t.items.push_back(PaCancel(360, 229));
    return t;
}

// The four charge buttons stand in the order of the stored values 0 to 3, as the recipient dialog
// takes the index of the checked one for its value. Only the first opens a group.
DialogTemplate PaDocument() {
    DialogTemplate t{IDD_PREACCEPT_DOC, "Документ", kPaModal, "MS Sans Serif", 8, 0, 0, 330, 190};
    t.items = {
        PaLabel("Получатель:", 7, 9, 60),
        PaEdit(IDC_PD_NAME, 70, 7, 235),
        {IDC_PD_CLIENT, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 308, 7, 14, 12},
        PaLabel("Номер договора:", 7, 25, 60),
        PaEdit(IDC_PD_NUMBER, 70, 23, 120),
        PaLabel("Дата договора:", 7, 41, 60),
        PaEdit(IDC_PD_DATE, 70, 39, 50),
        PaGroup("Расходы по переводу", 7, 56, 316, 68),
        PaRadio(IDC_PD_NONE, "нет", 12, 67, 300, true),
        PaRadio(IDC_PD_PAYER, "за счет плательщика", 12, 80, 300),
        PaRadio(IDC_PD_BENEFICIARY, "за счет бенефициара", 12, 93, 300),
        PaRadio(IDC_PD_SHARED,
                "расходы банка отправителя за счет плательщика, расходы других банков за счет бенефициара",
                12, 106, 300),
        PaLabel("Другая необходимая информация:", 7, 130, 120),
        PaEdit(IDC_PD_EXPENSE, 7, 141, 316),
        PaOk(210, 168),
        PaCancel(270, 168),
    };
    return t;
}

DialogTemplate PaClientList() {
    DialogTemplate t{IDD_PA_CLIENTS,
                     "Список постоянных клиентов",
                     kPaModal | WS_THICKFRAME,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     380,
                     220};
    t.items = {
        {IDC_PC_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 7, 7, 366, 170},
        PaButton(IDC_PC_ADD, "Добавить", 7, 182, 55),
        PaButton(IDC_PC_CHANGE, "Изменить", 66, 182, 55),
        PaButton(IDC_PC_DELETE, "Удалить", 125, 182, 55),
        PaButton(IDC_PC_FILTER, "Фильтр", 184, 182, 55),
        PaOk(263, 200),
        PaCancel(323, 200),
    };
    return t;
}

// One layout serves both the client card and the filter, which differ in id and caption alone. The
// control ids are therefore identical in both, and a field added here appears in both.
DialogTemplate PaClient(UINT id, const char* caption) {
    DialogTemplate t{id, caption, kPaModal, "MS Sans Serif", 8, 0, 0, 260, 100};
    t.items = {
        PaLabel("Наименование", 7, 9, 55),
        PaEdit(IDC_PC_NAME, 65, 7, 188),
        PaLabel("Банк", 7, 25, 55),
        PaCombo(IDC_PC_BANK, 65, 23, 188),
        PaLabel("Счет", 7, 41, 55),
        PaEdit(IDC_PC_ACCOUNT, 65, 39, 90),
        PaLabel("УНП", 7, 57, 55),
        PaEdit(IDC_PC_UNP, 65, 55, 60),
        PaOk(140, 80),
        PaCancel(200, 80),
    };
    return t;
}

// The first three ids come from the caller, because each grid has its own commands; the four below
// the separator are fixed and the same in both menus.
std::vector<orn::res::MenuItem> GridCommands(UINT add, UINT edit, UINT del, const char* editText) {
    // The text after the tab merely displays a key and does not bind it. For the recipients, Ins
    // and Del are handled in CVerizazWnd::OnKeyDown and Enter in CVerizazDialog::OnOK, so a
    // changed key has to be changed there too.
    return {{add, "Добавить\tIns", 0, {}},    {edit, editText, 0, {}},
            {del, "Удалить\tDel", 0, {}},     {0, "", MF_SEPARATOR, {}},
            {17077, "Экспорт в файл", 0, {}}, {17079, "Быстрая печать", 0, {}},
            {17075, "Формат ячеек", 0, {}},   {17074, "Оптимизация колонок", 0, {}}};
}

} // namespace

// The table depends on the kind, so one built for the currency variant does not fit a form of the
// other.
orn::res::Table PreAcceptResources(const sPreAcceptKind& kind) {
    orn::res::Table t;
    t.dialogs = {PaForm(kind), PaDocument(), PaClientList(), PaClient(IDD_PA_CLIENT, "Постоянный клиент"),
                 PaClient(IDD_PA_CLIENTS_FILTER, "Фильтр")};
    t.menus = {
        {IDR_PREACCEPT_MENU,
         {{0, "Платежные требования", MF_POPUP,
           GridCommands(ID_PA_ADD, ID_PA_EDIT, ID_PA_DELETE, "Редактировать\tEnter")}}},
        {IDR_PA_CLIENTS_MENU,
         {{0, "Постоянные клиенты", MF_POPUP, GridCommands(32772, 32775, 32774, "Редактировать\tF4")}}}};
    // The numbers are what the form passes to LoadString: 1 for payment on the day of receipt, 2
    // for the text with the day number.
    t.strings = {{1, kind.text1},      {2, kind.text2},      {3, kPreAcceptText3},
                 {4, kPreAcceptText4}, {5, kPreAcceptText5}, {6, kPreAcceptText6}};
    return t;
}

} // namespace cardindex
