/*
 * Builds the form's dialog template and its one string in memory and hands them to the module's
 * resources, from which the dialog opens by IDD_OLDRICHT and LoadModuleString gets its text.
 */
#include "resources.h"

#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace oldricht {

namespace {

constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d =
        orn::plugin::ModalTemplate(IDD_OLDRICHT, "Заявка на изменение доступа к счетам в ОРТ", 360, 250);
    // The form subclasses or exchanges its controls by these ids, while 0xFFFF stands on labels
    // and frames it does not address. Client and UNP are disabled because the form fills them from
    // the passport and does not store them.
    d.items = {
        {0xFFFF, "Button", "Общие", BS_GROUPBOX, 7, 4, 346, 62},
        {0xFFFF, "Static", "Дата:", 0, 15, 18, 40, 8},
        {IDC_DATE, "Edit", "", kEdit, 60, 16, 60, 12},
        {0xFFFF, "Static", "Клиент:", 0, 15, 34, 40, 8},
        {IDC_CLIENT, "Edit", "", kEdit | WS_DISABLED, 60, 32, 180, 12},
        {0xFFFF, "Static", "УНП:", 0, 250, 34, 25, 8},
        {IDC_UNP, "Edit", "", kEdit | WS_DISABLED, 278, 32, 68, 12},
        {0xFFFF, "Static", "Договор обслуживания N: ", 0, 15, 50, 95, 8},
        {IDC_CONTRACT, "Edit", "", kEdit, 112, 48, 100, 12},
        {0xFFFF, "Static", "дата:", 0, 220, 50, 25, 8},
        {IDC_CONTRACT_DATE, "Edit", "", kEdit, 248, 48, 60, 12},
        {0xFFFF, "Button", "Счета для управления", BS_GROUPBOX, 7, 70, 346, 150},
        {IDC_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 12, 82, 336, 132},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 240, 228, 55, 14},
        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP | BS_PUSHBUTTON, 298, 228, 55, 14},
    };
    t.dialogs.push_back(d);
    // ReadAccessTable fills the two %s, first the caption, then the parameter name; their number
    // and order must match its Format call.
    t.strings = {
        {IDS_BAD_TABLE,
         "Параметр \"%s\" (%s) - содержит неверную форматную строку.\r\n\r\nФормат значения должен "
         "быть:\r\nNPP1=значение1~Acc1=значение1~IsBYR1=значение1~IsCUR1=значение1~IsActive=значение1~"
         "IsPassive=значение1~IsBlck=значение1~..."}};
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

CString LoadModuleString(UINT id) {
    return orn::plugin::ModuleString(Instance(), id);
}

} // namespace oldricht
