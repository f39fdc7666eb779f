/*
 * Builds the dialogs, the menu and the message texts of a recall plug-in in memory, as one table
 * returned by value. Small helpers fix the class, the style and the height of each kind of
 * control, the dialog builders place the controls through them, and AppResources puts the results
 * together for the layout asked for. The two layouts share control ids, so the same dialog code
 * can drive both, and they differ in which controls exist and where they stand. The order in which
 * items are appended is the order in which Tab walks them, so a new control belongs at its place
 * in the sequence and not at the end.
 */
#include "resources.h"

#include "demandpicker.h"
#include "docentrydlg.h"
#include "platform/win/controls/controls.h"
#include "recallapp.h"

namespace cardindex {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Shared by the labels and group boxes, so none of them can be found singly by its id; a label
// that code has to change needs an id of its own.
constexpr UINT kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx) {
    return {kNoId, "Static", text, 0, x, y, cx, 8};
}
// The extra style is added to the common ones, so WS_DISABLED can be passed alone.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}
// The kind replaces the default instead of adding to it: a caller that passes other styles must
// name the combo type too, as the account list does with CBS_DROPDOWN | WS_DISABLED. The height of
// 90 is that of the box with its list dropped, not of the closed field.
DialogItem Combo(UINT id, short x, short y, short cx, DWORD kind = CBS_DROPDOWNLIST) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | kind, x, y, cx, 90};
}
DialogItem Button(UINT id, const char* text, short x, short y, short cx, DWORD extra = BS_PUSHBUTTON) {
    return {id, "Button", text, WS_TABSTOP | extra, x, y, cx, 14};
}
DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

// The main form: the common header, two header rows that depend on the layout, then the grid and
// the buttons at the same places for both.
DialogTemplate Form(Layout layout) {
    const bool selvaric = layout == Layout::Selvaric;
    DialogTemplate t{
        IDD_RECALL_APP,
        selvaric ? "Заявление на отзыв расчетных документов, ноходящихся в картотеке к внебалансовому "
                   "счету \"Расчетные документы, не оплаченные в срок\""
                 : "Заявление на отзыв расчетных документов, находящихся в картотеке к внебалансовому "
                   "счету \"Расчетные документы, не оплаченные в срок\"",
        kModal,
        "MS Sans Serif",
        8,
        0,
        0,
        400,
        250};
    // The account and the client start disabled, so the user cannot change them until code enables
    // them.
    t.items = {
        Group("Общие", 7, 7, 386, 90),
        Label("Дата:", 12, 20, 60),
        Edit(IDC_RA_DATE, 80, 18, 60),
        Label(selvaric ? "Счет:" : "Текущий (расчетный) счет:", 12, 36, 66),
        Combo(IDC_RA_ACCOUNT, 80, 34, 180, CBS_DROPDOWN | WS_DISABLED),
        Label("Клиент:", 12, 52, 60),
        Edit(IDC_RA_CLIENT, 80, 50, 300, WS_DISABLED),
    };
    // The extra field shares the date's row: it spans 295 to 385, inside the group's right edge at
    // 7 + 386 = 393.
    if (selvaric) {
        t.items.push_back(Label("ЦБУ", 270, 20, 20));
        t.items.push_back(Edit(IDC_RA_CBU, 295, 18, 90, WS_DISABLED));
        t.items.push_back(Label("Бенефициар:", 12, 68, 60));
        t.items.push_back(Edit(IDC_RA_BENNAME, 80, 66, 300));
        t.items.push_back(Label("Счет бенефициара:", 12, 84, 66));
        t.items.push_back(Edit(IDC_RA_BENACC, 80, 82, 180));
    } else {
        // The payer's row is tightly filled: the account ends at 80 + 120 = 200, the caption runs
        // from 205 to 255 and the name starts right there, so widening one means moving the next.
        t.items.push_back(Label("Банк-отправитель:", 12, 68, 66));
        t.items.push_back(Combo(IDC_RA_BANK, 80, 66, 180));
        t.items.push_back(Label("Счет плательщика:", 12, 84, 66));
        t.items.push_back(Edit(IDC_RA_PAYERACC, 80, 82, 120));
        t.items.push_back(Label("наименование:", 205, 84, 50));
        t.items.push_back(Edit(IDC_RA_PAYERNAME, 255, 82, 130));
    }
    t.items.push_back(Group("Расчетные документы, не оплаченные в срок", 7, 100, 386, 120));
    // GXWND is not a system class: it must be registered before the dialog is created, or Windows
    // refuses to create the whole dialog.
    t.items.push_back({IDC_RA_GRID, "GXWND", "Custom89", WS_TABSTOP | WS_BORDER, 12, 112, 376, 102});
    if (!selvaric) t.items.push_back(Button(IDC_RA_PICK, "Выбрать требование", 12, 228, 90));
    t.items.push_back(Button(IDOK, "OK", 280, 228, 50, BS_DEFPUSHBUTTON));
    t.items.push_back(Button(IDCANCEL, "Закрыть", 338, 228, 50));
    return t;
}

DialogTemplate Entry(Layout layout) {
    const bool selvaric = layout == Layout::Selvaric;
    DialogTemplate t{IDD_DOC_ENTRY,
                     "Добавление расчетного документа не оплаченного в срок",
                     kModal,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     260,
                     150};
    // The document's name has a different control id in each layout. Without CBS_SORT Selvaric's
    // names stay in the order they were added; in the sorted list an item's index need not be the
    // order of adding.
    t.items = {
        Group("Расчетный документ", 7, 7, 246, 112),
        Label("Наименование документа:", 12, 20, 100),
        Combo(selvaric ? IDC_DE_NAME_VAL : IDC_DE_NAME, 115, 18, 130,
              CBS_DROPDOWNLIST | (selvaric ? 0 : CBS_SORT)),
        Label("Номер документа:", 12, 36, 100),
        Edit(IDC_DE_NUMBER, 115, 34, 80),
        Label("Дата документа:", 12, 52, 100),
        Edit(IDC_DE_DATE, 115, 50, 60),
    };
    if (selvaric) {
        t.items.push_back(Label("Валюта документа:", 12, 68, 100));
        t.items.push_back(Combo(IDC_DE_CURRENCY, 115, 66, 130));
        t.items.push_back(Label("Полная сумма документа:", 12, 84, 100));
        t.items.push_back(Edit(IDC_DE_SUM, 115, 82, 100));
        t.items.push_back(Label("Сумма остатка к платежу:", 12, 100, 100));
        t.items.push_back(Edit(IDC_DE_REST, 115, 98, 100));
    } else {
        t.items.push_back(Label("Сумма:", 12, 68, 100));
        t.items.push_back(Edit(IDC_DE_SUM, 115, 66, 100));
        // The second amount exists here but is hidden together with its caption, so code that
        // looks up IDC_DE_REST finds a window in either layout.
        DialogItem label = Label("Сумма отзыва:", 12, 84, 100);
        label.hidden = true;
        DialogItem recall = Edit(IDC_DE_REST, 115, 82, 100);
        recall.hidden = true;
        t.items.push_back(label);
        t.items.push_back(recall);
        t.items.push_back(Button(IDC_DE_PICK, "Выбрать требование", 115, 100, 90));
    }
    t.items.push_back(Button(IDOK, "OK", 70, 126, 50, BS_DEFPUSHBUTTON));
    t.items.push_back(Button(IDCANCEL, "Отмена", 140, 126, 50));
    return t;
}

// The same picker goes into both layouts' tables. WS_GROUP on the first radio button opens the
// group in which the two exclude each other, and the date fields start disabled.
DialogTemplate Picker() {
    DialogTemplate t{
        CSelectEstravonDlg::IDD, "Выберите расчетный документ", kModal, "MS Sans Serif", 8, 0, 0, 420, 230};
    t.exStyle = WS_EX_TOOLWINDOW;
    t.items = {
        Group("Период", 7, 4, 300, 40),
        {CSelectEstravonDlg::IDC_PERIOD, "Button", "За период", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
         12, 14, 60, 10},
        {CSelectEstravonDlg::IDC_TODAY, "Button", "За сегодня", BS_AUTORADIOBUTTON, 12, 28, 60, 10},
        Label("с", 80, 16, 8),
        Edit(CSelectEstravonDlg::IDC_DATE_FROM, 90, 14, 60, WS_DISABLED),
        Label("по", 160, 16, 12),
        Edit(CSelectEstravonDlg::IDC_DATE_TO, 175, 14, 60, WS_DISABLED),
        {CSelectEstravonDlg::IDC_GRID, "GXWND", "Grid", WS_TABSTOP | WS_BORDER, 7, 50, 406, 150},
        Button(IDOK, "OK", 150, 208, 50, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Отмена", 210, 208, 50),
    };
    return t;
}

} // namespace

orn::res::Table AppResources(Layout layout) {
    orn::res::Table t;
    t.dialogs = {Form(layout), Entry(layout), Picker()};
    // The outer entry is just the holder of the popup, so a context menu has to take submenu 0.
    // The key names after the tab are display text and bind no keys by themselves.
    t.menus = {{IDR_DOC_MENU,
                {{0,
                  "Рсчетные документы",
                  MF_POPUP,
                  {{ID_DOC_ADD, "Добавить\tIns", 0, {}},
                   {ID_DOC_EDIT, "Изменить\tEnter", 0, {}},
                   {ID_DOC_DELETE, "Удалить\tDel", 0, {}}}}}}};
    // The other layout gets no strings at all. The placeholders fix the arguments of whoever
    // formats these texts: 8 takes two strings, 12 takes four strings and then a number, in that
    // order.
    if (layout == Layout::Selvaric)
        t.strings = {
            {5, kTextBadFormat},
            {6, kTextBadDate},
            {8, "\"Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\"\n"},
            {10, kTextBadSum},
            {11, kTextBadRest},
            {12, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение. \r\nНеверное значение "
                 "поля \"%s\" (%s) \r\n\r\nДокумент № п/п %d"}};
    return t;
}

} // namespace cardindex
