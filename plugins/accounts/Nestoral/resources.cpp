/*
 * Builds the form's dialog template once, during static initialisation, and registers it for this
 * module.
 */
#include "resources.h"

#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace nestoral {

namespace {

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d = orn::plugin::ModalTemplate(IDD_IBAN_REQUEST, "Dialog", 220, 60);
    // IDC_IBAN_TEXT starts empty because OnInitDialog fills it. The text and the cancel button
    // share a right edge: 7 + 206 = 158 + 55 = 213.
    d.items = {
        {IDC_IBAN_TEXT, "Static", "", 0, 7, 10, 206, 20},
        {IDOK, "Button", "Ok", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 40, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 158, 40, 55, 14},
    };
    t.dialogs.push_back(d);
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

} // namespace nestoral
