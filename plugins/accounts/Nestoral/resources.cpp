#include "resources.h"

#include "platform/win/resources/resources.h"

namespace nestoral {

namespace {

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d{IDD_IBAN_REQUEST,
                               "Dialog",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               220,
                               60};
    d.items = {
        {IDC_IBAN_TEXT, "Static", "", 0, 7, 10, 206, 20},
        {IDOK, "Button", "Ok", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 40, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 158, 40, 55, 14},
    };
    t.dialogs.push_back(d);
    return t;
}();

const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace nestoral
