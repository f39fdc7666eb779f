// The journal module's resources: its dialogs, the menu and keys of a
// journal, and its strings.
#include "resource.h"
#include "journalresources.h"
#include "querymngimpl.h"
#include "platform/win/afx.h"

namespace {

// Builds the journal's resources in code: shared window styles feed the dialog templates, and two
// functions build the menu and the key table. kTable gathers these with the message strings, and
// g_registrar registers it while the program's static objects are constructed. JournalMenu and
// JournalKeys take the edition as an argument, so the same layout can be built under other command
// numbers; kTable uses a default-constructed edition. JournalModule finds the owning module by the
// address of kTable, so registration and lookup must keep using that same object.
const DWORD kLabel = WS_VISIBLE | SS_LEFT;
// ES_AUTOHSCROLL lets the text scroll inside the box; without it an edit control stops taking
// characters once its visible width is full.
const DWORD kField = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
const DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DWORD kDefButton = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// DS_CENTER places the dialog, which is why the templates can leave their x and y at 0.
const DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
// WS_CHILD lets the two filter dialogs sit inside a parent window. Neither has an OK or Cancel
// button of its own, so accepting and closing are up to that parent.
const DWORD kPage = WS_CHILD | WS_CAPTION;
// LVS_SHOWSELALWAYS keeps the chosen row marked after the focus moves to a button, and
// LVS_SINGLESEL limits the choice to one row.
const DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
// With CBS_DROPDOWNLIST the user can pick but not type. The heights given to these combo boxes,
// 100 and 120, include the dropped list, so cutting them down to the height of a field would leave
// no room for the choices.
const DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

using orn::res::MenuItem;

MenuItem Item(UINT id, const char* text) {
    return {id, text, 0, {}};
}
// A separator carries id 0 and no text, so no command can come from it.
MenuItem Separator() {
    return {0, "", MF_SEPARATOR, {}};
}

} // namespace

// The journal's menu "Запрос" and its keys under the edition's command numbers.
orn::res::MenuTemplate JournalMenu(UINT id, const JournalEdition& e) {
    // The popup holds the items as its children and has id 0 itself. Copy, edit and the in/out
    // parameters take their numbers from the edition, the rest are fixed. The text after \t is
    // only shown: the working key is the entry in JournalKeys, so the two must be changed
    // together.
    return {id,
            {{0,
              "Запрос",
              MF_POPUP,
              {Item(ID_Q_PRINT, "Просмотр/печать\tF4"),
               Item(ID_Q_PRINT_LIST, "Печать списком\tF9"),
               Separator(),
               Item(ID_Q_ADD, "Новый запрос\tIns"),
               Item(e.copyCommand, "Копия\tCtrl + Enter"),
               Item(ID_Q_COPY_ACC, "Копия в иной счёт\tCtrl+Shift+Enter"),
               Item(ID_Q_DEL, "Удалить\tDel"),
               Item(e.editCommand, "Редактировать\tEnter"),
               Separator(),
               Item(ID_Q_FILTER, "Фильтр\tF7"),
               Item(ID_Q_QUICK_FILTER, "Быстрый поиск по полю\tAlt+F7"),
               Item(ID_Q_REFRESH, "Обновить\tF5"),
               Separator(),
               Item(ID_Q_EXPORT, "Экспорт запросов\tF2"),
               Item(ID_Q_IMPORT, "Импорт запросов\tF3"),
               Item(ID_Q_EXPIMP_SETTINGS, "Настройка экспорта/импорта\tCtrl + F2"),
               Separator(),
               Item(e.inOutCommand, "Входные/выходные параметры"),
               Separator(),
               Item(ID_Q_ENABLE_SEND, "Разрешить отправку в банк\t+"),
               Item(ID_Q_DISABLE_SEND, "Запретить отправку в банк\t-"),
               Item(ID_Q_FREE_AWAITING, "Отправить снова (ждет ответа банка)..."),
               Item(ID_Q_SIGNS, "Подписи ЭЦП"),
               Separator(),
               Item(ID_Q_ADD_TEMPLATE, "Добавить в шаблон\tCtrl + F6"),
               Item(ID_Q_FROM_TEMPLATE, "Копия из шаблона\tF6"),
               Separator(),
               Item(ID_Q_TEXT_COLOURS, "Настройка цвета текста")}}}};
}

// Each entry matches its exact set of modifiers, so Enter, Ctrl+Enter and Ctrl+Shift+Enter are
// three separate commands. The edition's numbers are cast to WORD because an accelerator holds a
// 16-bit command; a number above 65535 would lose its high bits. '+' and '-' stand without
// FVIRTKEY and so match the typed character, whichever key produces it. Ctrl+S has no item in
// JournalMenu.
orn::res::AcceleratorTable JournalKeys(UINT id, const JournalEdition& e) {
    return {id,
            {
                {FVIRTKEY, VK_INSERT, ID_Q_ADD},
                {FVIRTKEY, VK_DELETE, ID_Q_DEL},
                {FVIRTKEY, VK_F4, ID_Q_PRINT},
                {FVIRTKEY, VK_RETURN, static_cast<WORD>(e.editCommand)},
                {FVIRTKEY | FCONTROL, VK_RETURN, static_cast<WORD>(e.copyCommand)},
                {FVIRTKEY | FCONTROL | FSHIFT, VK_RETURN, ID_Q_COPY_ACC},
                {0, '+', ID_Q_ENABLE_SEND},
                {0, '-', ID_Q_DISABLE_SEND},
                {FVIRTKEY, VK_F7, ID_Q_FILTER},
                // What other programs stored since the load (the agent's answers) is read again.
                {FVIRTKEY, VK_F5, ID_Q_REFRESH},
                {FVIRTKEY | FALT, VK_F7, ID_Q_QUICK_FILTER},
                {FVIRTKEY, VK_F2, ID_Q_EXPORT},
                {FVIRTKEY, VK_F3, ID_Q_IMPORT},
                {FVIRTKEY | FCONTROL, VK_F2, ID_Q_EXPIMP_SETTINGS},
                {FVIRTKEY, VK_F9, ID_Q_PRINT_LIST},
                {FVIRTKEY | FCONTROL, VK_F6, ID_Q_ADD_TEMPLATE},
                {FVIRTKEY, VK_F6, ID_Q_FROM_TEMPLATE},
                {FVIRTKEY | FCONTROL, 'S', ID_Q_SUM_SELECTED},
            }};
}

namespace {
// Positions and sizes are in dialog units. On the service page the rows are 18 units apart and
// each field starts 2 units above its label (label 27, field 25), which lines up the text inside
// the border with the label. Control ids need to be unique only within one dialog: 1004, 1011 and
// 1012 each serve two. The window class GXWND must be registered before the dialog that uses it is
// created. The %s and %d in the strings fix the order and types of the arguments.
const orn::res::Table kTable{
    {
        {IDD_TYPE_SELECT,
         "Выбор запроса",
         kModal,
         "MS Sans Serif",
         8,
         0,
         0,
         260,
         190,
         {
             {IDC_TYPE_LIST, WC_LISTVIEW, "", kList | LVS_LIST | LVS_SHAREIMAGELISTS, 7, 7, 246, 155},
             {IDOK, "Button", "OK", kDefButton, 146, 169, 50, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 203, 169, 50, 14},
         }},
        {IDD_PARAM_FORM, "", kModal, "MS Sans Serif", 8, 0, 0, 200, 100, {}},
        {IDD_PERIOD,
         "Параметры просмотра запросов",
         kModal,
         "MS Sans Serif",
         8,
         0,
         0,
         200,
         70,
         {
             {0, "Static", "Дата помещения запроса", kLabel, 7, 7, 186, 8},
             {0, "Static", "С", kLabel, 7, 23, 10, 8},
             {IDC_PERIOD_FROM, "Edit", "", kField, 20, 21, 65, 12},
             {0, "Static", "ПО", kLabel, 100, 23, 14, 8},
             {IDC_PERIOD_TO, "Edit", "", kField, 118, 21, 65, 12},
             {IDOK, "Button", "OK", kDefButton, 86, 49, 50, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 143, 49, 50, 14},
         }},
        {IDD_ACCOUNT,
         "Счет запроса",
         kModal,
         "MS Sans Serif",
         8,
         0,
         0,
         260,
         60,
         {
             {0, "Static", "Счет:", kLabel, 7, 9, 30, 8},
             {IDC_ACCOUNT_COMBO, "ComboBox", "", kCombo, 40, 7, 213, 100},
             {IDOK, "Button", "OK", kDefButton, 146, 39, 50, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 203, 39, 50, 14},
         }},
        {1554,
         "Выбор счёта создания запроса",
         kModal,
         "MS Sans Serif",
         8,
         0,
         0,
         300,
         170,
         {
             {0, "Button", "Доступные счета", WS_VISIBLE | BS_GROUPBOX, 7, 3, 286, 140},
             {1041, WC_LISTVIEW, "", kList | LVS_REPORT, 13, 14, 274, 124},
             {IDOK, "Button", "OK", kDefButton, 129, 149, 50, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 186, 149, 50, 14},
             {3187, "Button", "Помощь", kButton, 243, 149, 50, 14},
         }},
        {IDD_FILTER_SERVICE,
         "Служебные поля",
         kPage,
         "MS Sans Serif",
         8,
         0,
         0,
         250,
         166,
         {
             {0, "Static", "ID запроса", kLabel, 7, 9, 80, 8},
             {IDC_F_ID, "Edit", "", kField, 90, 7, 65, 12},
             {0, "Static", "Запрос", kLabel, 7, 27, 80, 8},
             {IDC_F_TYPE, "ComboBox", "", kCombo, 90, 25, 151, 120},
             {0, "Static", "Дата помещения запроса", kLabel, 7, 45, 80, 8},
             {0, "Static", "с", kLabel, 90, 45, 8, 8},
             {IDC_F_DATEIN1, "Edit", "", kField, 100, 43, 60, 12},
             {0, "Static", "по", kLabel, 166, 45, 10, 8},
             {IDC_F_DATEIN2, "Edit", "", kField, 181, 43, 60, 12},
             {0, "Static", "Дата отправки запроса", kLabel, 7, 63, 80, 8},
             {0, "Static", "с", kLabel, 90, 63, 8, 8},
             {IDC_F_DATESEND1, "Edit", "", kField, 100, 61, 60, 12},
             {0, "Static", "по", kLabel, 166, 63, 10, 8},
             {IDC_F_DATESEND2, "Edit", "", kField, 181, 61, 60, 12},
             {0, "Static", "Дата ответа на запрос", kLabel, 7, 81, 80, 8},
             {0, "Static", "с", kLabel, 90, 81, 8, 8},
             {IDC_F_DATEANS1, "Edit", "", kField, 100, 79, 60, 12},
             {0, "Static", "по", kLabel, 166, 81, 10, 8},
             {IDC_F_DATEANS2, "Edit", "", kField, 181, 79, 60, 12},
             {0, "Static", "Счет", kLabel, 7, 99, 80, 8},
             {IDC_F_ACCOUNT, "ComboBox", "", kCombo, 90, 97, 151, 120},
             {0, "Static", "Исполнитель", kLabel, 7, 117, 80, 8},
             {IDC_F_OFFICER, "ComboBox", "", kCombo, 90, 115, 151, 120},
             {0, "Static", "Состояние", kLabel, 7, 135, 80, 8},
             {IDC_F_STATE, "ComboBox", "", kCombo, 90, 133, 151, 120},
         }},
        {IDD_FILTER_PARAMS,
         "Информационные поля",
         kPage,
         "MS Sans Serif",
         8,
         0,
         0,
         250,
         130,
         {
             {IDC_F_COND_GRID, "GXWND", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 7, 7, 236, 96},
             {IDC_F_CLEAR, "Button", "Очистить", kButton, 193, 108, 50, 14},
         }},
    },
    {
        {IDS_NO_TYPE, "Описание запроса № %d отсутствует."},
        {IDS_NO_ENTRY, "Не найдена экспортируемая функция %s для запроса № %d."},
        {IDS_NO_MODULE,
         "Невозможно загрузить модуль %s.\r\nПроверьте его наличие в каталоге Res рабочей папки Ортана."},
    },
    {JournalMenu(IDR_QUERY_MENU, JournalEdition())},
    {JournalKeys(IDR_QUERY_ACCEL, JournalEdition())},
    {{IDI_QUERY_TYPE, 16, 16, {}}},
    {},
};

// Must stay below kTable: static objects of one source file are constructed in the order they are
// written, so the table is filled before it is registered.
const orn::res::Registrar g_registrar(kTable, orn::res::Kind::Extension);

} // namespace

// Code that loads these dialogs, menus or strings passes this handle to CModuleResourceManage
// first, as the selection dialog does before it loads its context menu.
HINSTANCE JournalModule() {
    return orn::res::ModuleOfTable(&kTable);
}
