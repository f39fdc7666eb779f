/*
 * Builds the MT940 form's dialog template in code and publishes it through Instance(), which the
 * exports use as their resource module.
 */
#include "resources.h"

#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace hollicent {

namespace {

// Filled once, during static initialisation of the module.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d = orn::plugin::ModalTemplate(IDD_MT940, "", 250, 104);
    const DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // The order of the items is also the tab order. A combo's height includes its opened list,
    // hence 100 against 12 for the date field.
    d.items = {
        {0xFFFF, "Static", "Счет", 0, 7, 9, 40, 8},
        {IDC_ACC, "ComboBox", "", list, 50, 7, 193, 100},
        {0xFFFF, "Static", "Валюта", 0, 7, 27, 40, 8},
        {IDC_CURR, "ComboBox", "", list, 50, 25, 193, 100},
        {0xFFFF, "Static", "Дата", 0, 7, 45, 40, 8},
        {IDC_DATE, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 43, 70, 12},
        {IDC_ALLACCS, "Button", "Все счета", WS_TABSTOP | BS_AUTOCHECKBOX, 50, 61, 100, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 82, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 188, 82, 55, 14},
    };
    t.dialogs.push_back(d);
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

} // namespace hollicent
