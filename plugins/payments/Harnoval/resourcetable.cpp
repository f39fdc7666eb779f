/*
 * Builds the dialog and menu templates of a register module in code, in place of a compiled
 * resource script. Small helpers turn a caption, an ID and a rectangle in dialog units into one
 * item, template builders assemble these into whole dialogs, and MakeResources gathers the dialogs
 * and the menu into the table that resources.cpp registers. Of the kind only the currency flag is
 * read: it picks captions, the form's window style and height, and whether a separate frame is
 * needed.
 */
#include "platform/win/controls/controls.h"
#include "reestr.h"
#include "resource.h"

namespace reestr {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Shared by captions and group boxes that are not addressed one by one; an item whose text or
// state changes at run time needs an ID of its own, as the status line has.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

DialogItem Label(const char* text, short x, short y, short cx, UINT id = kNoId) {
    return {id, "Static", text, 0, x, y, cx, 8};
}
// The extra styles are added to the common ones, so ES_READONLY keeps the border and the tab stop.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    return {id, "Edit", "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra), x, y, cx, 12};
}
DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}
// The style replaces the default push-button style and is joined with the tab stop, so a caller
// passes just the button kind.
DialogItem Button(UINT id, const char* text, short x, short y, short cx, DWORD style = BS_PUSHBUTTON) {
    return {id, "Button", text, WS_TABSTOP | style, x, y, cx, 14};
}

// The register form: a child of the editor frame, or (currency) a modal
// dialog of its own with OK and Cancel.
DialogTemplate FormTemplate(const Kind& kind) {
    const bool modal = kind.currency;
    // The child form carries WS_VISIBLE because a child dialog is not shown by itself as a modal
    // one is. The modal form is 20 units taller to hold its buttons: they start at 278 and end at
    // 292 of 300.
    DialogTemplate t{IDD_REESTR_FORM, modal ? "Реестр платежных требований (валюта)" : "",
                     modal ? kModal : static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_BORDER), "MS Sans Serif", 8,
                     0, 0, 400, static_cast<short>(modal ? 300 : 280)};
    // The order of the items is also the tab order. The bank list's height of 80 includes its
    // dropped-down part, and GXWND is no system class, so it must be registered before the form is
    // created.
    t.items = {
        Label(modal ? "Номер реестра:" : "Номер реестра", 7, 9, 55),
        Edit(IDC_R_NUMBER, 65, 7, 60),
        Label(modal ? "Дата:" : "Дата", 140, 9, 25),
        Edit(IDC_R_DATE, 170, 7, 60),
        Group("Получатель", 7, 25, 386, 72),
        Label("Счет", 14, 38, 40),
        Edit(IDC_R_ACC, 60, 36, 200, ES_READONLY),
        Label("Имя", 14, 54, 40),
        Edit(IDC_R_NAME, 60, 52, 326, ES_READONLY),
        Label("УНП", 14, 70, 40),
        Edit(IDC_R_UNN, 60, 68, 80, ES_READONLY),
        Label("Банк", 150, 70, 25),
        {IDC_R_BANK, "ComboBox", "", WS_DISABLED | CBS_DROPDOWNLIST | WS_VSCROLL, 180, 68, 206, 80},
        Group("Список платежных требований", 7, 102, 386, 140),
        {IDC_R_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 14, 114, 372, 104},
        Button(IDC_R_ADD, modal ? "Добавить..." : "Добавить", 14, 222, 70),
        Button(IDC_R_FILL, "Добавить списком", 90, 222, 90),
        Label("", 7, 248, 386, IDC_R_STATUSLINE),
    };
    if (modal) {
        t.items.push_back(Button(IDOK, "OK", 130, 278, 50, BS_DEFPUSHBUTTON));
        t.items.push_back(Button(IDCANCEL, "Отмена", 220, 278, 50));
    }
    return t;
}

// Holds the rouble form, which has no OK or Cancel itself: the form is 280 high and the buttons
// here start at 290, so they stay clear below it.
DialogTemplate FrameTemplate() {
    DialogTemplate t{IDD_REESTR_FRAME, "", kModal | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0, 410, 310};
    t.items = {Button(IDOK, "OK", 130, 290, 50, BS_DEFPUSHBUTTON), Button(IDCANCEL, "Отмена", 220, 290, 50)};
    return t;
}

// Some control IDs repeat those of the form (1000 and 1001, for instance), which works because an
// ID has to be unique only within its own dialog.
DialogTemplate RowTemplate() {
    DialogTemplate t{IDD_REESTR_ROW, "Платежное требование", kModal, "MS Sans Serif", 8, 0, 0, 260, 150};
    t.items = {
        Group("Платежное требование", 7, 5, 246, 76),
        Label("ID:", 14, 18, 40),
        Edit(IDC_ROW_ID, 60, 16, 60),
        Button(IDC_ROW_SELECT, "Выбрать...", 180, 15, 60),
        Label("Номер:", 14, 34, 40),
        Edit(IDC_ROW_NUMBER, 60, 32, 60),
        Label("Дата:", 130, 34, 30),
        Edit(IDC_ROW_DATE, 165, 32, 60),
        Label("Сумма:", 14, 50, 40),
        Edit(IDC_ROW_AMOUNT, 60, 48, 100),
        Group("Исполн. док.", 7, 84, 246, 36),
        Label("Номер:", 14, 98, 40),
        Edit(IDC_ROW_DOCNUM, 60, 96, 80),
        Label("Дата:", 150, 98, 25),
        Edit(IDC_ROW_DOCDATE, 180, 96, 60),
        Button(IDOK, "OK", 70, 128, 50, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Отмена", 140, 128, 50),
    };
    return t;
}

DialogTemplate PeriodTemplate(const Kind& kind) {
    DialogTemplate t{IDD_REESTR_PERIOD, "Параметры выбора", kModal, "MS Sans Serif", 8, 0, 0, 200, 70};
    t.items = {
        Group(kind.currency ? "Дата платежных требований" : "Период платежных требований", 7, 5, 186, 36),
        Label(kind.currency ? "С:" : "", 12, 20, 12),
        Edit(IDC_RP_FROM, 25, 18, 65),
        Label(kind.currency ? "по:" : "-", 95, 20, 15),
        Edit(IDC_RP_TO, 115, 18, 65),
        Button(IDOK, "OK", 40, 48, 50, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Отмена", 110, 48, 50),
    };
    return t;
}

} // namespace

// Runs while the module's static objects are being initialised, so the kind must already hold its
// values by then.
orn::res::Table MakeResources(const Kind& kind) {
    orn::res::Table t;
    t.dialogs = {FormTemplate(kind), RowTemplate(), PeriodTemplate(kind)};
    if (!kind.currency) t.dialogs.push_back(FrameTemplate());
    // The text after each tab merely displays the key; the keystroke itself has to be handled
    // apart from the menu.
    t.menus = {{IDR_REESTR_MENU,
                {{0,
                  "Платежные требования",
                  MF_POPUP,
                  {{ID_REESTR_FILL, "Добавить списком\tIns"},
                   {ID_REESTR_ADD, "Добавить\tCtrl + Ins"},
                   {ID_REESTR_EDIT, "Редактировать\tEnter"},
                   {ID_REESTR_DELETE, "Удалить\tDel"},
                   {0, "", MF_SEPARATOR},
                   {17077, "Экспорт в файл"},
                   {17079, "Быстрая печать"},
                   {17075, "Формат ячеек"},
                   {17074, "Оптимизация колонок"}}}}}};
    return t;
}

} // namespace reestr
