/*
 * Builds the cash order's dialog template in code and offers it as the module's resources. Small
 * helpers make the labels, edits and combos, and g_resources takes the finished template once,
 * during static initialisation. The control numbers must match those used in orderdlg.cpp.
 */
#include "platform/win/resources/resources.h"

#include "platform/win/controls/controls.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace tavisco {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Shared by all the labels, so no label can be looked up by its number.
constexpr WORD kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx) {
    return {kNoId, "Static", text, 0, x, y, cx, 8};
}
// The extra style bits are added to the common ones, as ES_READONLY is for fields the form only
// shows.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0, short cy = 12) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, cy};
}
DialogItem Combo(UINT id, short x, short y, short cx) {
    // For a drop-down list the height of 120 takes in the opened list, not just the closed box.
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, 120};
}

DialogTemplate OrderTemplate() {
    DialogTemplate t{IDD_TAVISCO_DIALOG,
                     "Заказ наличных денег - ",
                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     361,
                     223};
    // The order of the items is also the tab order, so a new field belongs at its place in the
    // sequence.
    t.items = {
        Label("Наименование клиента", 7, 9, 90),
        Edit(1000, 100, 7, 254, ES_READONLY),
        Label("Счет клиента", 7, 25, 90),
        Edit(1001, 100, 23, 150, ES_READONLY),
        Label("Наименование банка", 7, 41, 90),
        Edit(1002, 100, 39, 254, ES_READONLY),
        Label("Код банка", 7, 57, 90),
        Edit(1003, 100, 55, 70, ES_READONLY),
        Label("ЦБУ", 190, 57, 20),
        Edit(1009, 215, 55, 40, ES_READONLY),
        Label("Номер", 7, 75, 90),
        Edit(1004, 100, 73, 70, ES_NUMBER),
        Label("Дата", 190, 75, 20),
        Edit(1005, 215, 73, 60),
        Label("Сумма", 7, 93, 90),
        Edit(1006, 100, 91, 90),
        Label("Валюта", 200, 93, 30),
        Combo(1023, 235, 91, 60),
        Label("Сумма прописью", 7, 111, 90),
        Edit(1014, 100, 109, 254, ES_READONLY | ES_MULTILINE, 24),
        Label("Цель расхода", 7, 141, 90),
        Combo(1028, 100, 139, 254),
        {1016, "Button", "Касса своего ЦБУ ", WS_TABSTOP | BS_AUTOCHECKBOX, 7, 158, 150, 10},
        Label("Получение наличных денег в ", 7, 175, 92),
        Combo(1027, 100, 173, 254),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 200, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 190, 200, 50, 14},
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {OrderTemplate()};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace tavisco
