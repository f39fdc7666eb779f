/*
 * Builds the dialogs, menu and button pictures of the withdrawal form in code and gathers them in
 * one table for the plugin's resource module. Small helpers turn an id, a text and a position into
 * a control entry, three template functions list those entries, and the table's initializer calls
 * each template function once. Positions and sizes in the templates are dialog units, so they
 * scale with the font named there. Control ids are bare numbers that must match those used by the
 * dialog classes.
 */
#include "platform/win/resources/resources.h"

#include "platform/win/controls/controls.h"
#include "platform/win/resources/canvas.h"
#include "plugins/shared/dealframe/pictures.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace mondrak {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// The usual id of a static text that no code looks up. Labels sharing it can't be told apart by
// GetDlgItem, so a label that has to be found needs its own id.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

DialogItem Label(const char* text, short x, short y, short cx, WORD id = kNoId) {
    return {id, "Static", text, 0, x, y, cx, 8};
}
// extra can only add styles. ES_AUTOHSCROLL therefore also holds for a multi-line field, where
// long lines scroll sideways instead of wrapping.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0, short cy = 12) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, cy};
}
// For a drop-down list cy covers the opened list as well as the closed box, hence 120 or 160 where
// an edit has 12. Too small a value leaves no room for the choices.
DialogItem Combo(UINT id, short x, short y, short cx, short cy = 120) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, cy};
}
DialogItem Group(WORD id, const char* text, short x, short y, short cx, short cy) {
    return {id, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

// Holds just the two buttons and a sizing border. The form is a separate child template: 263 units
// high against buttons at 270, it leaves a gap of 7 when placed at the top.
DialogTemplate HostTemplate() {
    DialogTemplate t{IDD_MONDRAK_DIALOG, "", kModal | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0, 413, 290};
    t.items = {
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 270, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 210, 270, 50, 14},
    };
    return t;
}

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_MONDRAK_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 409, 263};
    // Item order is also the tab order. Control 1005 has the window class GXWND, which must be
    // registered before the form is created, or creating the dialog fails.
    t.items = {
        Group(1015, "Параметры запроса", 5, 4, 399, 172),
        Label("Заявление №:", 12, 18, 55),
        Edit(1000, 70, 16, 60, ES_NUMBER),
        Label("Дата:", 140, 18, 22),
        Edit(1001, 165, 16, 60),
        Label("Счет:", 12, 34, 55),
        Edit(1028, 70, 32, 160, ES_READONLY),
        Label("Очередность платежа:", 240, 34, 78),
        Edit(1003, 320, 32, 25, ES_NUMBER),
        {1004, "Button", "...", WS_TABSTOP | BS_PUSHBUTTON, 348, 32, 16, 12},
        {1005, "GXWND", "", WS_TABSTOP | WS_BORDER, 12, 48, 385, 88},
        Label("ИТОГО:", 268, 142, 28, 1016),
        Edit(1006, 300, 140, 97, ES_READONLY | ES_RIGHT),
        Label("Приложение:", 12, 158, 55, 1018),
        Edit(1010, 70, 156, 190),
        Label("Количество листов:", 268, 158, 68, 1022),
        Edit(1007, 340, 156, 57, ES_NUMBER),
        Group(1019, "Сведения о представителе", 5, 180, 399, 78),
        Label("Ф.И.О. (полностью):", 12, 194, 80, 1030),
        Edit(1009, 95, 192, 302),
        Label("Вид документа:", 12, 210, 80, 1021),
        Edit(1027, 95, 208, 150),
        Label("Серия:", 252, 210, 25, 1023),
        Edit(1033, 280, 208, 40, ES_UPPERCASE),
        Label("№:", 326, 210, 12, 1034),
        Edit(1012, 340, 208, 57, ES_NUMBER),
        Label("Орган, выдавший документ:", 12, 226, 95, 1024),
        Edit(1014, 110, 224, 150),
        Label("Дата выдачи:", 268, 226, 55, 1038),
        Edit(1039, 330, 224, 67),
    };
    return t;
}

DialogTemplate GoalTemplate() {
    DialogTemplate t{IDD_GOAL_DIALOG, "", kModal, "MS Sans Serif", 8, 0, 0, 304, 146};
    // Ids need to be unique only within one dialog: 1006 is the editable amount here and the
    // read-only total in the form. ES_WANTRETURN lets Enter start a new line in 1047 instead of
    // pressing the default OK button.
    t.items = {
        Label("Цель расходования:", 7, 9, 80),
        Combo(1040, 90, 7, 207, 160),
        Label("Код отчетного данного:", 7, 27, 80),
        Combo(1041, 90, 25, 60),
        Label("Сумма:", 160, 27, 28),
        Edit(1006, 190, 25, 70),
        Label("(должна быть меньше 100 БВ)", 160, 41, 137, 1052),
        Label("Вид оплаты труда:", 7, 57, 80, 1049),
        Combo(1043, 90, 55, 80),
        Label("Период оплаты труда:", 7, 75, 80, 1050),
        Combo(1044, 90, 73, 80, 160),
        Combo(1046, 175, 73, 50),
        Label("Иная цель расходования:", 7, 93, 80, 1051),
        Edit(1047, 90, 91, 207, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 26),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 125, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 160, 125, 50, 14},
    };
    return t;
}

// A green plus, on the goals grid's add button.
orn::res::Image AddGoalPicture(UINT id) {
    orn::res::Canvas c(id, 12, 12);
    // The two bars swap x and y and mirror around 6, the middle of the 12 by 12 picture, so the
    // plus stays centred.
    c.Fill(5, 1, 7, 11, RGB(0, 128, 0));
    c.Fill(1, 5, 11, 7, RGB(0, 128, 0));
    return c.Done();
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {HostTemplate(), FormTemplate(), GoalTemplate()};
    // The commands sit under one popup item because a context menu has to be a popup, not a menu
    // bar. Key names after the tab are display text and bind no keys.
    t.menus = {orn::res::MenuTemplate{IDR_GOALS_MENU,
                                      {orn::res::MenuItem{0,
                                                          "Цели расходования",
                                                          MF_POPUP,
                                                          {orn::res::MenuItem{ID_GOALS_ADD, "Добавить\tInsert"},
                                                           orn::res::MenuItem{ID_GOALS_EDIT, "Изменить\tEnter"},
                                                           orn::res::MenuItem{ID_GOALS_DELETE, "Удалить\tDelete"}}}}}};
    t.bitmaps = {AddGoalPicture(IDB_GOAL_ADD), currency::ClearRowPicture(IDB_GOAL_DELETE)};
    return t;
}();

} // namespace

// Must stay in this source file, below the table, since g_resources has internal linkage, and
// inside mondrak, where resource.h declares ResourceModule.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace mondrak
