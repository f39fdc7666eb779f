#include "resources.h"

#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace pellamar {

namespace {

constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d =
        orn::plugin::ModalTemplate(IDD_PELLAMAR, "Журнал заявлений на акцепт", 230, 100);
    d.items = {
        {0xFFFF, "Static", "Номер счета", 0, 7, 8, 60, 8},
        {IDC_ACCOUNT, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 70, 6, 153, 100},
        {0xFFFF, "Button", "Период запрашиваемой информации", BS_GROUPBOX, 7, 26, 216, 32},
        {0xFFFF, "Static", "с", 0, 15, 41, 10, 8},
        {IDC_DATE_IN, "Edit", "", kEdit, 27, 39, 70, 12},
        {0xFFFF, "Static", "по", 0, 110, 41, 12, 8},
        {IDC_DATE_OUT, "Edit", "", kEdit, 125, 39, 70, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 78, 55, 14},
        {IDCANCEL, "Button", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, 168, 78, 55, 14},
    };
    t.dialogs.push_back(d);
    t.strings = {{IDS_PARAM_NOT_SET, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."}};
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

CString LoadModuleString(UINT id) {
    return orn::plugin::ModuleString(Instance(), id);
}

} // namespace pellamar
