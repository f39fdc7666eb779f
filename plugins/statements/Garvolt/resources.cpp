/*
 * Builds the four request dialogs in memory as the module starts and publishes them together with
 * its string. Small functions return groups of controls with positions of their own; Add moves a
 * group below the one before it and carries the running y, and Form closes the dialog with its
 * buttons at the final y. The order of the Add calls is therefore both the order on screen and the
 * tab order.
 */
#include "resources.h"

#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace garvolt {

namespace {

using orn::res::DialogItem;

constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// The period group: always first.
std::vector<DialogItem> Dates() {
    return {
        {0xFFFF, "Button", " Дата ", BS_GROUPBOX, 7, 4, 246, 30}, {0xFFFF, "Static", "с", 0, 15, 17, 10, 8},
        {IDC_DATE1, "Edit", "", kEdit, 27, 15, 70, 12},           {0xFFFF, "Static", "по", 0, 110, 17, 12, 8},
        {IDC_DATE2, "Edit", "", kEdit, 125, 15, 70, 12},
    };
}

// The first item gives the group's top, so the list must not be empty. Each bottom is measured
// before that item's y is rewritten. The ticks of Checks reach from 0 to 46: added at y = 40 they
// take 40 to 86, and y becomes 90, which leaves a gap of 4.
void Add(std::vector<DialogItem>& to, std::vector<DialogItem> items, short& y) {
    short top = items.front().y;
    short bottom = top;
    for (auto& i : items) {
        bottom = std::max<short>(bottom, i.y + i.cy);
        i.y = static_cast<short>(i.y - top + y);
        to.push_back(i);
    }
    y = static_cast<short>(y + bottom - top + 4);
}

std::vector<DialogItem> Checks() {
    return {
        {IDC_UNPKORR, "Button", "С УНП и наименованием корр.", kCheck, 7, 0, 246, 10},
        {IDC_NAZN, "Button", "С назначением платежа", kCheck, 7, 12, 246, 10},
        {IDC_RTF, "Button", "Графические формы приложений", kCheck, 7, 24, 246, 10},
        {IDC_FLAG, "Button", "Флаг включения переоценки", kCheck, 7, 36, 246, 10},
    };
}

std::vector<DialogItem> Sort() {
    return {
        {0xFFFF, "Static", "Сортировка:", 0, 7, 2, 50, 8},
        {IDC_SORT, "ComboBox", "", kList, 60, 0, 193, 100},
    };
}

std::vector<DialogItem> Currency() {
    return {
        {IDC_CURR_LABEL, "Static", "Валюта:", 0, 7, 2, 50, 8},
        {IDC_CURR, "ComboBox", "", kList, 60, 0, 193, 100},
    };
}

// The frame's ID is a parameter because one template gives it IDC_DOCS_GROUP, by which it can be
// addressed; the others pass 0xFFFF, which the static texts share.
std::vector<DialogItem> Documents(UINT groupId) {
    return {
        {groupId, "Button", " Прилагаемые документы ", BS_GROUPBOX, 7, 0, 246, 62},
        {IDC_ORT, "Button", "Документы ОРТ", kCheck, 15, 12, 230, 10},
        {IDC_ORDER, "Button", "С типом Мемориальный ордер", kCheck, 15, 24, 230, 10},
        {IDC_BISS, "Button", "Входящие платежи BISS", kCheck, 15, 36, 230, 10},
        {IDC_SWIFT, "Button", "Входящие платежи SWIFT", kCheck, 15, 48, 230, 10},
    };
}

// The buttons go at y, and the height adds 22 to it: 14 for a button and 8 of margin. With the
// dates alone y is 40 and the dialog 62 high.
orn::res::DialogTemplate Form(UINT id, std::vector<DialogItem> items, short y) {
    orn::res::DialogTemplate d{id,
                               "Параметры выписки",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               260,
                               static_cast<short>(y + 22)};
    items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 140, y, 55, 14});
    items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 198, y, 55, 14});
    d.items = std::move(items);
    return d;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    {
        std::vector<DialogItem> items = Dates();
        // Starts below the period frame, which ends at 4 + 30 = 34.
        short y = 40;
        Add(items, Checks(), y);
        Add(items, Sort(), y);
        Add(items, Documents(0xFFFF), y);
        t.dialogs.push_back(Form(IDD_ATTACH, items, y));
    }
    t.dialogs.push_back(Form(IDD_ATTACH_8, Dates(), 40));
    {
        std::vector<DialogItem> items = Dates();
        short y = 40;
        Add(items, Sort(), y);
        Add(items, Currency(), y);
        Add(items, Checks(), y);
        Add(items, Documents(0xFFFF), y);
        t.dialogs.push_back(Form(IDD_ATTACH_CUR, items, y));
    }
    {
        std::vector<DialogItem> items = Dates();
        short y = 40;
        Add(items, Checks(), y);
        Add(items, Sort(), y);
        Add(items, Currency(), y);
        Add(items, Documents(IDC_DOCS_GROUP), y);
        t.dialogs.push_back(Form(IDD_ATTACH_SET, items, y));
    }
    t.strings = {{IDS_PARAM_NOT_SET, "Параметр \"%s\" не задан либо выбрано некорректное значение."}};
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

CString LoadModuleString(UINT id) {
    return orn::plugin::ModuleString(Instance(), id);
}

} // namespace garvolt
