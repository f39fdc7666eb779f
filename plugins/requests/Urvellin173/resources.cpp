/*
 * Builds the plugin's two dialogs and its popup menu in code and puts them in one table when the
 * module's static objects are initialised. Small helpers each return one dialog item, the two
 * template functions list those items, and the table takes in the finished templates. The
 * registrar is constructed from the table, so the table has to stay defined above it.
 * ResourceModule passes the address of that same table, so the table must remain one object with
 * static lifetime.
 */
#include "platform/win/resources/resources.h"

#include "platform/win/controls/controls.h"
#include "resource.h"

namespace urvellin {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Labels and group boxes share this id; a label that has to be reached from code gets one of its
// own, as the year label does.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

DialogItem Label(const char* text, short x, short y, short cx, short cy = 8, UINT id = kNoId) {
    return {id, "Static", text, 0, x, y, cx, cy};
}
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0, short cy = 12) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, cy};
}
DialogItem Combo(UINT id, short x, short y, short cx) {
    // A drop-down list's height counts the opened list, so 120 is the room for the items and not
    // the height of the closed box.
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, 120};
}
DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_REFPAYTAX, "Справка", kModal, "MS Sans Serif", 8, 0, 0, 420, 330};
    // Item order is the tab order. WS_GROUP on the first radio button alone keeps the pair in one
    // group, where choosing one clears the other.
    t.items = {
        Label("Справка об отсутствии или исполнении обязательств по уплате подоходного налога, обязательных "
              "страховых взносов в бюджет фонда, взносов на профессиональное пенсионное страхование в бюджет "
              "фонда",
              7, 5, 406, 24),
        Label("Дата:", 7, 34, 40),
        Edit(IDC_DATE, 50, 32, 60),
        Label("Счет:", 120, 34, 25),
        Edit(IDC_ACC, 150, 32, 150),
        Label("ЦБУ:", 7, 50, 40),
        Edit(IDC_CBU, 50, 48, 30),
        Label("Адрес ЦБУ:", 90, 50, 45),
        Edit(IDC_CBU_ADDRESS, 140, 48, 273),
        Label("Клиент:", 7, 66, 40),
        Edit(IDC_CLIENT, 50, 64, 363, ES_READONLY),
        Group("Период обязательств", 7, 82, 406, 46),
        {IDC_PERIOD_MONTH, "Button", "Месяц", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 14, 94, 40, 10},
        {IDC_PERIOD_OTHER, "Button", "Иной", BS_AUTORADIOBUTTON, 14, 110, 40, 10},
        Combo(IDC_MONTH, 60, 92, 110),
        Label("Год:", 180, 94, 20, 8, IDC_YEAR_LABEL),
        Combo(IDC_YEAR, 205, 92, 50),
        Edit(IDC_PERIOD, 60, 108, 346),
        Group("Статус обязательств", 7, 132, 406, 28),
        Combo(IDC_STATUS, 14, 143, 180),
        {IDC_ORDERS, "Button", "задать платежные поручения", WS_TABSTOP | BS_AUTOCHECKBOX, 7, 166, 150, 10},
        {IDC_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 7, 178, 406, 70},
        Label("Дополнительная информация:", 7, 252, 150),
        Edit(IDC_DOPINFO, 7, 262, 406, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, 40),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 310, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 220, 310, 50, 14},
    };
    return t;
}

DialogTemplate RowTemplate() {
    DialogTemplate t{
        IDD_PAYTAX_EDIT, "Платежное поручение: Изменение", kModal, "MS Sans Serif", 8, 0, 0, 300, 122};
    // Ids need to be unique within one dialog, so IDC_PP_DATE may share the value 1000 with the
    // form's IDC_DATE.
    t.items = {
        Label("Наименование платежного поручения:", 7, 7, 286),
        Edit(IDC_PP_NAME, 7, 17, 286),
        Label("Номер ПП:", 7, 37, 60),
        Edit(IDC_PP_NUMBER, 70, 35, 100),
        Label("Дата ПП:", 7, 55, 60),
        Edit(IDC_PP_DATE, 70, 53, 60),
        Label("Сумма:", 7, 73, 60),
        Edit(IDC_PP_SUM, 70, 71, 100),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 100, 50, 14},
        {IDCANCEL, "Button", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, 160, 100, 50, 14},
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {FormTemplate(), RowTemplate()};
    // The popup entry has id 0 because it opens a submenu and is no command itself. The text after
    // the tab just shows the key and binds nothing.
    t.menus = {
        {IDR_PAYTAX_MENU, {{0, "Платежные поручения", MF_POPUP, {{ID_PAYTAX_EDIT, "Изменить\tENTER"}}}}}};
    return t;
}();

// The module joins the resource chain while it is loaded.
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Extension);

} // namespace

HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace urvellin
