/*
 * Describes in code the host dialog, the form and the account dialog, and joins them with the
 * table menu and the icon into one resource table. The helpers fill in class, style and size for
 * common controls, and the template functions list the controls under the numeric ids by which
 * pastrelform.cpp finds them. An id changed here must therefore change there as well.
 */
#include "platform/win/resources/resources.h"

#include "pluginlib/certtable.h"
#include "platform/win/controls/controls.h"
#include "resource.h"
#include "pluginlib/hosttemplate.h"
#include "pluginlib/moduleresources.h"

namespace pastrel {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// For controls that no code looks up, such as plain labels and group boxes.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

DialogItem Label(const char* text, short x, short y, short cx, WORD id = kNoId) {
    return {id, "Static", text, 0, x, y, cx, 8};
}
DialogItem List(UINT id, short x, short y, short cx) {
    // The height of 120 covers the opened list; the closed field takes its height from the font.
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, 120};
}
DialogItem Button(UINT id, const char* text, short x, short y) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, 50, 13};
}

DialogTemplate HostTemplate() {
    return orn::formhost::HostTemplate(IDD_PASTREL_HOST, 420, 220, {155, 202, 50, 14}, {215, 202, 50, 14});
}

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_PASTREL_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 400, 190};
    // The order of the items is also the tab order. After a click on 1093 the form moves the focus
    // to the next control, so rearranging the items changes where the user lands.
    t.items = {
        {1081, "Button", "Список счетов в иных банках", BS_GROUPBOX, 7, 4, 386, 140},
        {1054, "GXWND", "Реестр", WS_TABSTOP | WS_BORDER, 14, 16, 372, 104},
        Button(1093, "Добавить Ins", 14, 125),
        Button(1094, "Изменить", 69, 125),
        Button(1095, "Удалить Del", 124, 125),
        {1109, "Button", "Текущие (расчетные) счета в иных банках отсутствуют", WS_TABSTOP | BS_AUTOCHECKBOX,
         7, 152, 300, 10},
    };
    return t;
}

DialogTemplate AccountTemplate() {
    DialogTemplate t{
        IDD_PASTREL_ACCOUNT, "Добавить/Редактировать счет", kModal, "MS Sans Serif", 8, 0, 0, 320, 130};
    // Enter in the account dialog steps through the items in this order: bank, account, IBAN,
    // currency, type, then OK.
    t.items = {
        {kNoId, "Button", "Параметры счета", BS_GROUPBOX, 7, 4, 306, 98},
        Label("Банк:", 14, 18, 120),
        List(1102, 140, 16, 165),
        Label("Текущий (расчетный) счет:", 14, 34, 120, 1108),
        {1104, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, 140, 32, 165, 12},
        Label("Текущий (расчетный) счет в формате IBAN:", 14, 50, 125),
        {1105, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, 140, 48, 165, 12},
        Label("Валюта счета:", 14, 66, 120),
        List(1106, 140, 64, 165),
        Label("Тип счета по ГНК:", 14, 82, 120),
        List(1107, 140, 80, 165),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 110, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 170, 110, 50, 14},
    };
    return t;
}

const orn::res::Table g_resources = orn::accountcert::TableModuleResources(
    {HostTemplate(), FormTemplate(), AccountTemplate()}, IDR_PASTREL_TABLE_MENU, IDI_PASTREL);

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace pastrel
