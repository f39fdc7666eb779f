/*
 * Builds the module's dialogs, menus, accelerators, icon and strings in code and registers them as
 * one table under the module's instance. The table is filled once, while the module is being
 * initialised, and is constant afterwards; strings are then fetched from it by id through that
 * same instance. Positions and sizes are in dialog units, and the order of a dialog's items is
 * also its Tab order.
 */
#include "resources.h"

#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace irvantle {

namespace {

using orn::res::DialogItem;

constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kPopup = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Makes both request forms from one layout; the form without radio buttons only gets a shorter
// group box and keeps its size and button positions.
orn::res::DialogTemplate Request(UINT id, bool radios) {
    orn::res::DialogTemplate d{id, "Запрос счетов клиента из банка", kPopup, "MS Sans Serif", 8, 0, 0, 220,
                               100};
    // The group box starts at 4, so its height of 66 ends it at 70, below the second radio button
    // (50 + 10 = 60); with 36 it ends at 40, below the date field (17 + 12 = 29). The id 0xFFFF
    // marks items that no code looks up.
    d.items = {
        {0xFFFF, "Button", "Параметры запроса", BS_GROUPBOX, 7, 4, 206, static_cast<short>(radios ? 66 : 36)},
        {0xFFFF, "Static", "Дата запроса:", 0, 15, 19, 60, 8},
        {IDC_REQ_DATE, "Edit", "", kEdit, 80, 17, 70, 12},
    };
    // These go in before OK, because the next control in item order is where the tests expect
    // Enter in the date field to lead: the first radio button here, OK on the other form. WS_GROUP
    // on the first button alone puts both in one group, so checking one clears the other.
    if (radios) {
        d.items.push_back({IDC_REQ_ALL, "Button", "Получить все счета",
                           WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 15, 36, 190, 10});
        d.items.push_back(
            {IDC_REQ_CHANGES, "Button", "Получить изменения в счетах", BS_AUTORADIOBUTTON, 15, 50, 190, 10});
    }
    d.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 78, 55, 14});
    d.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 158, 78, 55, 14});
    return d;
}

// The lambda runs on the spot, and its inner blocks only limit the scope of d and m. A template
// has to be complete before push_back, which stores a copy.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs.push_back(Request(IDD_ACC_REQ, true));
    t.dialogs.push_back(Request(IDD_ACC_REQ_SYNC, false));
    {
        orn::res::DialogTemplate d{IDD_ACC_PROP, "Счет", kPopup, "MS Sans Serif", 8, 0, 0, 300, 210};
        // The height of 100 on the combo boxes includes the dropped list, so their overlap with
        // the controls below shows only while a list is open. Labels sit 2 units lower than their
        // fields (9 against 7) to line up the text. The two ЦБУ labels have ids of their own, so
        // code can reach them together with their fields.
        d.items = {
            {0xFFFF, "Static", "Счет", 0, 7, 9, 60, 8},
            {IDC_ACC_ACCOUNT, "Edit", "", kEdit, 70, 7, 160, 12},
            {0xFFFF, "Button", "Тип", BS_GROUPBOX, 7, 24, 140, 30},
            {IDC_ACC_RUB, "Button", "Рубли", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 15, 37, 55, 10},
            {IDC_ACC_CURRENCY_KIND, "Button", "Валюта", BS_AUTORADIOBUTTON, 75, 37, 55, 10},
            {IDC_ACC_CURRENCY, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 155, 35, 135, 100},
            {IDC_ACC_OPEN, "Button", "Открыт", kCheck, 7, 60, 80, 10},
            {IDC_ACC_CO, "Button", "Счет в ЦО", kCheck, 95, 60, 80, 10},
            {0xFFFF, "Static", "Исполнитель", 0, 7, 77, 60, 8},
            {IDC_ACC_OFFICER, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 70, 75, 220, 100},
            {0xFFFF, "Static", "Описание", 0, 7, 95, 60, 8},
            {IDC_ACC_DESCRIPTION, "Edit", "", kEdit, 70, 93, 220, 12},
            {0xFFFF, "Static", "Тип счета (например, \"Со счета типа T\")", 0, 7, 111, 200, 8},
            {IDC_ACC_TYPE, "Edit", "", kEdit, 70, 123, 220, 12},
            {IDC_ACC_CBU_CODE_LABEL, "Static", "Код подразделения (ЦБУ):", 0, 7, 143, 100, 8},
            {IDC_ACC_CBU_CODE, "Edit", "", kEdit, 110, 141, 40, 12},
            {IDC_ACC_CBU_NAME_LABEL, "Static", "Местонахождение ЦБУ:", 0, 7, 161, 100, 8},
            {IDC_ACC_CBU_NAME, "Edit", "", kEdit, 110, 159, 180, 12},
            {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 188, 55, 14},
            {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 236, 188, 55, 14},
        };
        t.dialogs.push_back(d);
    }
    {
        // WS_THICKFRAME lets the user resize the window. The tests expect the size given here to
        // remain the smallest one allowed, even after a larger size was kept from the last
        // closing.
        orn::res::DialogTemplate d{IDD_ACC_IMPORT,
                                   "Импорт счетов из банка",
                                   kPopup | WS_THICKFRAME,
                                   "MS Sans Serif",
                                   8,
                                   0,
                                   0,
                                   400,
                                   300};
        d.items = {
            {IDC_IMPORT_TABS, "SysTabControl32", "", WS_TABSTOP, 7, 7, 386, 260},
            {IDOK, "Button", "Импортировать", WS_TABSTOP | BS_DEFPUSHBUTTON, 270, 277, 60, 14},
            {IDCANCEL, "Button", "Закрыть", WS_TABSTOP | BS_PUSHBUTTON, 333, 277, 60, 14},
        };
        t.dialogs.push_back(d);
    }
    {
        // A child page shown inside the tab control, hence no caption and no OK or Cancel;
        // DS_CONTROL lets Tab move between the page and the dialog around it. At 380 by 240 it
        // leaves room for the tab strip in the 386 by 260 control.
        orn::res::DialogTemplate d{IDD_ACC_PAGE, "", WS_CHILD | DS_CONTROL, "MS Sans Serif", 8, 0, 0,
                                   380,          240};
        // Three bands fill the height: 0 to 90, 92 to 182 and 184 to 238. The group boxes carry
        // ids because they must be moved with their contents when the page is resized.
        d.items = {
            {IDC_PAGE_REGISTRY_GROUP, "Button", "Все счета Ортана", BS_GROUPBOX, 0, 0, 380, 90},
            {IDC_PAGE_REGISTRY, "SysListView32", "", WS_TABSTOP | WS_BORDER | LVS_REPORT, 5, 10, 370, 75},
            {IDC_PAGE_RECEIVED_GROUP, "Button", "Полученные из банка", BS_GROUPBOX, 0, 92, 380, 90},
            {IDC_PAGE_RECEIVED, "SysListView32", "", WS_TABSTOP | WS_BORDER | LVS_REPORT, 5, 102, 370, 75},
            {IDC_OPT_GROUP, "Button", "", BS_GROUPBOX, 0, 184, 380, 54},
            {IDC_OPT_CLOSE_ALL, "Button", "Закрыть все счета клиента перед импортом полученных из банка",
             kCheck, 5, 194, 370, 10},
            {IDC_OPT_ONLY_OPEN, "Button",
             "Установить только открытые счета из банка (переоткрыть), которых нет в списке счетов", kCheck,
             5, 208, 370, 10},
            {IDC_OPT_ONLY_CLOSE, "Button",
             "Выполнить только закрытие счетов клиента, которые закрыты в банке", kCheck, 5, 222, 370, 10},
        };
        t.dialogs.push_back(d);
    }
    {
        orn::res::MenuTemplate m;
        m.id = IDR_ACCS_MENU;
        // The text after \t is only displayed; the key itself works through the accelerator table
        // below, so the two have to be changed together.
        m.items = {{0,
                    "Счета",
                    MF_POPUP,
                    {{ID_ACC_ADD, "Добавить счет\tIns", MF_STRING, {}},
                     {ID_ACC_PROPERTIES, "Свойства", MF_STRING, {}},
                     {0, "", MF_SEPARATOR, {}},
                     {ID_ACC_QUERIES, "Запросы...", MF_STRING, {}}}}};
        t.menus.push_back(m);
        // FVIRTKEY makes the value a key code; without it VK_INSERT (0x2D) would be read as the
        // character "-". No modifier is given, so Ctrl+Enter does not match the second entry.
        t.accelerators.push_back({IDR_ACCS_ACCEL,
                                  {{FVIRTKEY, VK_INSERT, static_cast<WORD>(ID_ACC_ADD)},
                                   {FVIRTKEY, VK_RETURN, static_cast<WORD>(ID_ACC_PROPERTIES)}}});
    }
    {
        orn::res::MenuTemplate m;
        m.id = IDR_PAGE_MENU;
        m.items = {{0, "Счета", MF_POPUP, {{ID_PAGE_PROPERTIES, "Свойства", MF_STRING, {}}}}};
        t.menus.push_back(m);
    }
    t.icons = {{IDI_ACC_IMPORT, 16, 16, {}}};
    // Texts with %s or %d are formats, and callers must pass a matching argument: IDS_ACCS_FILE
    // with 5 gives .\TXT\Accs5.dat. Entries under a command's id follow the MFC custom of keeping
    // a command's prompt under its own number.
    t.strings = {
        {ID_ACC_ADD, "Добавть счет"},
        {ID_ACC_PROPERTIES, "Изменить\\Удалить счет"},
        {ID_ACC_QUERIES, "Запросы по счету"},
        {IDS_PARAM_NOT_SET, "Параметр \"%s\" не задан либо выбрано некорректное значение."},
        {IDS_ACCS_FILE, ".\\TXT\\Accs%d.dat"},
        {4, "Счет"},
        {5, "Признак"},
        {6, "Исп."},
        {7, "Описание"},
        {8, "Тип счета"},
        {IDS_IMPORTED, "Счета импортированы в список счетов клиента.\r\nДля обновления списка в \"Навигаторе "
                       "запросов\" нажмите F5."},
        {IDS_ACC_CLOSED_EXISTS, "Данный счет %s уже заведен и он закрыт.\r\nОткрыть его снова?"},
        {IDS_ACC_OPEN_EXISTS, "Данный счет %s уже открыт."},
    };
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

CString LoadModuleString(UINT id) {
    // The instance matters because ids as low as 1 or 2 may mean a different text in another
    // module.
    return orn::plugin::ModuleString(Instance(), id);
}

} // namespace irvantle
