/*
 * Builds in code the form and message text that a resource script would otherwise hold, and ties
 * them to the plug-in module. The table is filled once, when the module's static objects are
 * initialised, and is constant afterwards. The form finds its controls by the header's IDs, and
 * text is read back through the module handle, so an ID must agree in both places.
 */
#include "resources.h"

#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace kembrin {

namespace {

using orn::res::DialogItem;

constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d = orn::plugin::ModalTemplate(IDD_KEMBRIN, "Dialog", 290, 170);
    // The item order is also the Tab order. The last four numbers are x, y, width and height: the
    // period box starts at 7 and is 276 wide, so it ends at 283 and leaves 7 of the 290.
    d.items = {
        {0xFFFF, "Button", "Дата периода", BS_GROUPBOX, 7, 4, 276, 30},
        {0xFFFF, "Static", "с", 0, 15, 17, 10, 8},
        {IDC_DATE_FROM, "Edit", "", kEdit, 27, 15, 70, 12},
        {0xFFFF, "Static", "по", 0, 110, 17, 12, 8},
        {IDC_DATE_TO, "Edit", "", kEdit, 125, 15, 70, 12},
        {0xFFFF, "Static", "Вн. счет", 0, 7, 42, 40, 8},
        {IDC_NBACC, "Edit", "", kEdit | ES_NUMBER, 50, 40, 100, 12},
        {0xFFFF, "Button", "Сортировать по дате", BS_GROUPBOX, 7, 58, 115, 40},
        {IDC_SORTDATE_DOC, "Button", "по дате документа", kCheck, 13, 70, 105, 10},
        {IDC_SORTDATE_PLACED, "Button", "по дате помещения", kCheck, 13, 83, 105, 10},
        {0xFFFF, "Button", "Сортировать по", BS_GROUPBOX, 128, 58, 155, 40},
        {IDC_SORT_PAYORDER, "Button", "по коду очередности платежа", kCheck, 134, 70, 145, 10},
        {IDC_SORT_CURRENCY, "Button", "по валюте", kCheck, 134, 83, 145, 10},
        {IDC_ONLY_NEW, "Button", "Получить только новые документы", kCheck, 7, 104, 276, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 148, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 228, 148, 55, 14},
    };
    t.dialogs.push_back(d);
    // The first %s takes the parameter's title and the second its ID, as in "Конец периода"
    // (Date).
    t.strings = {{IDS_PARAM_NOT_SET, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."}};
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

CString LoadModuleString(UINT id) {
    return orn::plugin::ModuleString(Instance(), id);
}

} // namespace kembrin
