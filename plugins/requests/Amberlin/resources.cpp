/*
 * Builds in code the five dialog templates and three menus that the salary windows load by id, and
 * gathers them in one constant table tied to ResourceModule. Each builder returns a finished
 * template by value; no message is handled here. The control numbers are plain literals which the
 * window code repeats in its data exchange, its layout lists and its command handlers, so a number
 * changed here has to be changed there as well.
 */
#include "platform/win/resources/resources.h"

#include "platform/win/controls/controls.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace amberlin {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;
using orn::res::MenuItem;
using orn::res::MenuTemplate;

// For labels and frames that no code looks up; several items of one dialog can share it because
// nothing asks for them by id.
constexpr WORD kNoId = 0xFFFF;
// Common to the dialogs that stand on their own. SalaryView takes WS_CHILD instead, since it is
// placed inside the salary dialog.
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Fixes the height at 14 dialog units and adds the tab stop. Extra carries the button kind: pass
// BS_DEFPUSHBUTTON for the one button of a dialog that Enter should press.
DialogItem Button(UINT id, const char* text, short x, short y, short cx, DWORD extra = BS_PUSHBUTTON) {
    return {id, "Button", text, WS_TABSTOP | extra, x, y, cx, 14};
}

// Holds only the bottom row of buttons; the space above y 322 stays empty for the view that
// CSalaryDlg::CreateForm puts there. WS_THICKFRAME lets the user resize the window, which is what
// the OnSize handlers serve.
DialogTemplate SalaryDialog() {
    DialogTemplate t{IDD_SALARY_DLG,
                     "Запрос IBAN счетов сотрудников",
                     kModal | WS_THICKFRAME,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     497,
                     341};
    t.items = {
        Button(1020, "Печать", 7, 322, 50),
        Button(IDOK, "OK", 190, 322, 50, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Отмена", 250, 322, 50),
        Button(1011, "Импорт...", 440, 322, 50),
    };
    // Index 0 is the "Печать" button only because it comes first in the list above; an item
    // inserted before it would be hidden in its place.
    t.items[0].hidden = true;
    return t;
}

// The group box around the grid has a number of its own, 1035, because CSalaryView::OnSize
// stretches it together with grid 1004; the upper frame keeps its size and needs none.
DialogTemplate SalaryView() {
    DialogTemplate t{IDD_SALARY_VIEW, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 490, 310};
    t.items = {
        {kNoId, "Button", "Входные параметры", BS_GROUPBOX, 5, 3, 480, 28},
        {kNoId, "Static", "Дата списка:", 0, 12, 15, 50, 8},
        {1000, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 65, 13, 60, 12},
        {1035, "Button", "Список на зачисление средств", BS_GROUPBOX, 5, 34, 480, 250},
        {1004, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, 46, 470, 232},
        Button(1033, "Сотрудники", 10, 288, 60),
        Button(1034, "Списки", 75, 288, 60),
    };
    return t;
}

// Here 1035 is a push button, while in the view it is a group box: control numbers are unique
// within one dialog only. The GXWND item is taken over by the lists grid when it attaches.
DialogTemplate StaffLists() {
    DialogTemplate t{
        IDD_STAFF_LISTS, "Справочник списков сотрудников", kModal, "MS Sans Serif", 8, 0, 0, 330, 200};
    t.items = {
        {1004, "GXWND", "", WS_TABSTOP | WS_BORDER, 7, 7, 316, 165},
        Button(IDOK, "Загрузить", 7, 179, 60, BS_DEFPUSHBUTTON),
        Button(1035, "Добавить текущий список", 75, 179, 110),
        Button(IDCANCEL, "Закрыть", 263, 179, 60),
    };
    return t;
}

// One template for adding and for editing; the caption given here is replaced when the dialog
// opens.
DialogTemplate StaffListParam() {
    DialogTemplate t{IDD_STAFF_LIST_PARAM, "Добавление записи", kModal, "MS Sans Serif", 8, 0, 0, 260, 80};
    t.items = {
        {kNoId, "Static", "Наименование списка", 0, 7, 9, 80, 8},
        {1046, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 90, 7, 163, 12},
        {kNoId, "Static", "Описание", 0, 7, 27, 80, 8},
        {1047, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 90, 25, 163, 12},
        Button(IDOK, "OK", 70, 58, 50, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Отмена", 130, 58, 50),
    };
    return t;
}

DialogTemplate PrintChoice() {
    DialogTemplate t{
        IDD_PRINT_CHOICE, "Выберите действие с документом", kModal, "MS Sans Serif", 8, 0, 0, 330, 100};
    const char* texts[] = {"Список запрашиваемых счетов в формате IBAN физических лиц (исходный)",
                           "Список запрашиваемых счетов в формате IBAN физических лиц (получен из банка)",
                           "Экспорт ответа в файл (в формате CSV)", "Экспорт ответа в файл (в формате ФСЗН)"};
    // Gives ids 1041 to 1044 at steps of 14 units: for i = 3 the id is 1044 and y is 7 + 42 = 49.
    // WS_GROUP stands on the first button only, so the four form one group and choosing one clears
    // the others.
    for (int i = 0; i < 4; ++i)
        t.items.push_back({static_cast<UINT>(1041 + i), "Button", texts[i],
                           static_cast<DWORD>(WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0)), 7,
                           static_cast<short>(7 + 14 * i), 316, 10});
    t.items.push_back(Button(IDOK, "OK", 110, 78, 50, BS_DEFPUSHBUTTON));
    t.items.push_back(Button(IDCANCEL, "Отмена", 170, 78, 50));
    return t;
}

// Each menu is wrapped in a single top-level popup item, because a popup is what TrackPopupMenu
// shows; callers reach it with GetSubMenu(menu, 0), so the wrapper has to stay first.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {SalaryDialog(), SalaryView(), StaffLists(), StaffListParam(), PrintChoice()};
    t.menus = {
        MenuTemplate{IDR_STAFF_GRID_MENU,
                     {MenuItem{0,
                               "Список сотрудников",
                               MF_POPUP,
                               {MenuItem{ID_STAFF_ADD, "Добавить"}, MenuItem{ID_STAFF_DELETE, "Удалить"},
                                MenuItem{0,
                                         "Сортировать",
                                         MF_POPUP,
                                         {MenuItem{ID_STAFF_SORT_UP, "По возрастанию"},
                                          MenuItem{ID_STAFF_SORT_DOWN, "По убыванию"}}}}}}},
        MenuTemplate{IDR_IMPORT_MENU,
                     {MenuItem{0,
                               "Импорт",
                               MF_POPUP,
                               {MenuItem{ID_IMPORT_OWN, "Импорт файла в формате импорта"},
                                MenuItem{ID_IMPORT_FSZN, "Импорт файла в формате ФСЗН"},
                                MenuItem{ID_IMPORT_MODIS, "Импорт файла в формате Модис-М"}}}}},
        MenuTemplate{IDR_LISTS_GRID_MENU,
                     {MenuItem{0,
                               "Список сотрудников",
                               MF_POPUP,
                               {MenuItem{ID_LISTS_ADD, "Добавить текущий список"},
                                MenuItem{ID_LISTS_EDIT, "Редактировать параметры списка"},
                                MenuItem{ID_LISTS_DELETE, "Удалить список"}}}}},
    };
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace amberlin
