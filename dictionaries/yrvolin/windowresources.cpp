/*
 * Builds the strings, menus, shortcuts and dialogs of the dictionary's windows in code and adds
 * them to a table the caller owns. Small helpers shape the menu entries, and AppendWindowResources
 * does the rest in one pass, only ever adding to what the table holds. Command numbers tie the
 * parts together: a menu item and an accelerator with the same number raise the same command. Most
 * dialog controls carry bare numbers instead of named constants, so code that reaches a control by
 * number has to change along with its row here.
 */
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "yrvolinres.h"
#include "yrvolinresources.h"

namespace {

using orn::res::MenuItem;

MenuItem Item(UINT id, const char* text) {
    return {id, text, MF_STRING, {}};
}
MenuItem Separator() {
    return {0, "", MF_SEPARATOR, {}};
}

// The commands sit one level down: the menu has a single top entry, a popup holding them all, so
// code that wants the commands themselves goes through submenu 0. The popup's number is 0 because
// opening it raises no command.
orn::res::MenuTemplate Menu(UINT id, const char* title, std::vector<MenuItem> items) {
    orn::res::MenuTemplate m;
    m.id = id;
    m.items = {{0, title, MF_POPUP, std::move(items)}};
    return m;
}

} // namespace

void AppendWindowResources(orn::res::Table& t) {
    // These strings are keyed by command numbers, the way MFC finds a command's prompt text, so
    // renumbering a command moves its string too.
    t.strings.insert({{ID_TYPE_ADD, "Добавить новый справочник"},
                      {ID_OPEN, "Выбрать справочник"},
                      {ID_TYPE_CHANGE, "Изменить структуру справочника"}});
    t.menus.push_back(
        Menu(IDR_TYPES_MENU, "Справочники",
             {Item(ID_TYPE_ADD, "Добавить справочник\tIns"), Item(ID_TYPE_CHANGE, "Изменить справочник"),
              Item(ID_TYPE_FORMAT, "Формат ячеек"), Item(ID_OPEN, "Выбрать\tEnter")}));
    // Shared entries, copied into each menu that lists them, so a new caption here changes all of
    // those menus. A menu of open codes pairs close with showClosed; its closed counterpart puts
    // reopen and showOpen in the same places.
    const MenuItem add = Item(ID_CODE_ADD, "Добавить"), close = Item(ID_CODE_CLOSE, "Закрыть"),
                   reopen = Item(ID_CODE_REOPEN, "Переоткрыть"),
                   showClosed = Item(ID_SHOW_CLOSED, "Показать закрытые"),
                   showOpen = Item(ID_SHOW_OPEN, "Показать открытые"), ratings = Item(ID_RATINGS, "Рейтинги"),
                   categories = Item(ID_CATEGORIES, "Категории клиентов");
    t.menus.push_back(Menu(IDR_CODES_COUNTRIES, "Справочник стран",
                           {ratings, Separator(), add, close, Separator(), showClosed}));
    t.menus.push_back(Menu(IDR_CODES_COUNTRIES_CLOSED, "закрытые страны",
                           {ratings, Separator(), add, reopen, Separator(), showOpen}));
    t.menus.push_back(Menu(IDR_CODES_SUBSEGMENTS, "справочник субсегментов",
                           {categories, Separator(), add, close, Separator(), showClosed}));
    t.menus.push_back(Menu(IDR_CODES_SUBSEGMENTS_CLOSED, "закрытые субсегменты",
                           {categories, Separator(), add, reopen, Separator(), showOpen}));
    t.menus.push_back(Menu(IDR_CODES, "Справочники", {add, close, Separator(), showClosed}));
    t.menus.push_back(Menu(IDR_CODES_CLOSED, "Справочники", {add, reopen, Separator(), showOpen}));
    // View menus offer just the switch between open and closed codes, with no adding or closing.
    // The closed menu's number can't be computed from the open one: the pairs are 12145/12146,
    // 12148/12147 and 12150/12152.
    for (UINT id : {IDR_CODES_VIEW_910, IDR_CODES_VIEW_69X, IDR_CODES_VIEW_29X})
        t.menus.push_back(Menu(id, "Справочники", {showClosed}));
    for (UINT id : {IDR_CODES_VIEW_910_CLOSED, IDR_CODES_VIEW_69X_CLOSED, IDR_CODES_VIEW_29X_CLOSED})
        t.menus.push_back(Menu(id, "Справочники", {showOpen}));
    // The text after \t in a menu caption is only a label; the key works through this table, so
    // the two are changed together. Delete has a key here but no entry in the types menu. With
    // FVIRTKEY alone, a key counts only without Ctrl, Shift or Alt.
    t.accelerators.push_back({IDR_TYPES_ACCEL,
                              {{FVIRTKEY, VK_DELETE, static_cast<WORD>(ID_TYPE_DELETE)},
                               {FVIRTKEY, VK_INSERT, static_cast<WORD>(ID_TYPE_ADD)},
                               {FVIRTKEY, VK_RETURN, static_cast<WORD>(ID_OPEN)}}});
    // Insert raises a different command here than in the types table, so each window needs its own
    // accelerators loaded.
    t.accelerators.push_back({IDR_CODES_ACCEL,
                              {{FVIRTKEY, VK_INSERT, static_cast<WORD>(ID_CODE_ADD)},
                               {FVIRTKEY, VK_RETURN, static_cast<WORD>(ID_OPEN)}}});

    // The code dialog builds its controls itself.
    t.dialogs.push_back({IDD_ANALYTIC_CODE, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         "MS Sans Serif", 8, 0, 0, 300, 100});
    orn::res::DialogTemplate type{IDD_ANALYTIC_TYPE,
                                  "Справочник",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  320,
                                  200};
    // The base style for text fields; numeric ones add ES_NUMBER, which stops typed letters but
    // not pasted ones, so the value still needs checking when read.
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    // Labels share 0xFFFF and can't be told apart by number. The five link fields step by 48 units
    // from x = 12, so the last ends at 204 + 40 = 244, inside the group box's right edge at 5 +
    // 250 = 255.
    type.items = {
        {0xFFFF, "Static", "Тип", 0, 5, 7, 50, 8},
        {12000, "Edit", "", edit | ES_NUMBER, 60, 5, 50, 12},
        {0xFFFF, "Static", "Наименование", 0, 5, 24, 50, 8},
        {12001, "Edit", "", edit, 60, 22, 250, 12},
        {0xFFFF, "Static", "Приложение", 0, 5, 41, 50, 8},
        {14323, "GXWND", "", WS_TABSTOP | WS_BORDER, 60, 40, 250, 80},
        {12007, "Button", "Признак количественного учета", WS_TABSTOP | BS_AUTOCHECKBOX, 5, 126, 150, 10},
        {0xFFFF, "Button", "Типы аналитики связи", BS_GROUPBOX, 5, 140, 250, 32},
        {12008, "Edit", "", edit | ES_NUMBER, 12, 153, 40, 12},
        {12009, "Edit", "", edit | ES_NUMBER, 60, 153, 40, 12},
        {12010, "Edit", "", edit | ES_NUMBER, 108, 153, 40, 12},
        {12011, "Edit", "", edit | ES_NUMBER, 156, 153, 40, 12},
        {12012, "Edit", "", edit | ES_NUMBER, 204, 153, 40, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 190, 180, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 255, 180, 60, 14},
    };
    t.dialogs.push_back(type);

    orn::res::DialogTemplate field{IDD_APPLIC,
                                   "Приложение",
                                   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   "MS Sans Serif",
                                   8,
                                   0,
                                   0,
                                   250,
                                   95};
    // Control numbers are unique only within one dialog: 12007 is a check box in the type dialog
    // and a numeric field here. The combo box's height of 80 includes its dropped list, so when
    // closed it doesn't cover the rows below.
    field.items = {
        {0xFFFF, "Static", "Наименование", 0, 5, 7, 55, 8},
        {12001, "Edit", "", edit, 65, 5, 180, 12},
        {12005, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 65, 22, 100, 80},
        {12008, "Static", "Длина", 0, 5, 41, 55, 8},
        {12006, "Edit", "", edit | ES_NUMBER, 65, 39, 40, 12},
        {12009, "Static", "Точность", 0, 5, 58, 55, 8},
        {12007, "Edit", "", edit | ES_NUMBER, 65, 56, 40, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 76, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 185, 76, 60, 14},
    };
    t.dialogs.push_back(field);

    orn::res::DialogTemplate clients{IDD_CATEGORIES,
                                     "Категории клиентов",
                                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     "MS Sans Serif",
                                     8,
                                     0,
                                     0,
                                     300,
                                     180};
    // The grid ends at 5 + 225 = 230 and the buttons start at 235, so widening it means moving
    // them too.
    clients.items = {
        {1010, "GXWND", "CategoryCliensGrid", WS_TABSTOP | WS_BORDER, 5, 5, 225, 170},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 235, 5, 60, 14},
        {IDCANCEL, "Button", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, 235, 22, 60, 14},
    };
    t.dialogs.push_back(clients);

    orn::res::DialogTemplate countries{
        IDD_RATINGS, "Рейтинги", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0,
        300,         180};
    countries.items = {
        {13160, "GXWND", "RatingGrid", WS_TABSTOP | WS_BORDER, 5, 5, 225, 170},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 235, 5, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 235, 22, 60, 14},
    };
    t.dialogs.push_back(countries);
}
