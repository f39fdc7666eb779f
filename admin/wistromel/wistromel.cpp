// The users module: its resources and its entry points.
#include "wistromel.h"

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "core/tevrand/moduleresource.h"
#include "accsrightsdlg.h"
#include "groupdlg.h"
#include "logindlg.h"
#include "userdlg.h"
#include "signwindows.h"
#include "usersframe.h"
#include "wistromelres.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/resources/resources.h"

namespace {

using orn::res::MenuItem;

// An ordinary command with no submenu. What follows the tab in the text is only drawn as the
// shortcut: "Обновить\tF5" answers to the key because the accelerator table below binds VK_F5 to
// the same ID_REFRESH_ALL.
MenuItem Item(UINT id, const char* text) {
    return {id, text, MF_STRING, {}};
}
// A separator cannot be chosen, so its number 0 does not reach a command handler.
MenuItem Separator() {
    return {0, "", MF_SEPARATOR, {}};
}
// Puts the items into one popup and makes that popup the menu's single top entry. In a window's
// menu bar the title is what the user sees; for a context menu the lines to show are those of
// submenu 0, not of the loaded menu itself.
orn::res::MenuTemplate Menu(UINT id, const char* title, std::vector<MenuItem> items) {
    orn::res::MenuTemplate m;
    m.id = id;
    m.items = {{0, title, MF_POPUP, std::move(items)}};
    return m;
}

// Runs once, from the initialiser of g_resources, while the table is still a local that can be
// changed. A number has to be unique only among resources of its own kind: IDR_ROLES_MENU and
// IDR_USERS_ACCEL are both 3531, and menus and accelerators are kept in separate lists.
void AddWindowResources(orn::res::Table& t) {
    // Lines used by several menus are made once and copied into each, so a caption is changed in
    // one place. del and delTask read the same but send different commands, ID_ITEM_DELETE and
    // ID_TASK_DELETE; mixing them up would show nothing on the screen.
    const MenuItem add = Item(ID_ITEM_ADD, "Добавить\tIns"),
                   change = Item(ID_ITEM_EDIT, "Редактировать\tEnter"),
                   del = Item(ID_ITEM_DELETE, "Удалить\tDel"), refresh = Item(ID_REFRESH_ALL, "Обновить\tF5"),
                   password = Item(ID_PASSWORD, "Сменить пароль\tF4"),
                   delTask = Item(ID_TASK_DELETE, "Удалить\tDel"),
                   signing = Item(ID_SIGNING, "Подписываемые запросы");
    // The user's rights commands of his context menu stand in the window's menu too.
    t.menus.push_back(
        Menu(IDR_USERS_MENU, "Пользователи",
             {add, change, password, del, Separator(), Item(ID_ACCOUNTS, "Права на счета"),
              Item(ID_VISIBILITY, "Видимость документов пользователей"), signing, Separator(), refresh}));
    t.menus.push_back(Menu(IDR_ROLES_MENU, "Роли", {add, change, del, Separator(), refresh}));
    t.menus.push_back(Menu(IDM_ROOT, "Корень", {add}));
    t.menus.push_back(Menu(IDM_GROUP, "Группа", {add, change, del, signing}));
    t.menus.push_back(Menu(IDM_ROLE, "Один пользователь (Popup)", {add, change, del}));
    t.menus.push_back(
        Menu(IDM_USER_ROLE, "Роль пользователя", {Item(ID_ROLE_EXCLUDE, "Исключить роль\tDel")}));
    // This menu and the next differ in number and caption but send the same ID_TASK_BLOCK, as F8
    // does. The command does not say whether to block or to unblock, so its handler has to go by
    // the task's present state. The same holds for the two menus of a user's task below.
    t.menus.push_back(Menu(IDM_ROLE_TASK, "Задача роли", {Item(ID_TASK_BLOCK, "Заблокировать задачу\tF8")}));
    t.menus.push_back(
        Menu(IDM_ROLE_TASK_BLOCKED, "Задача роли", {Item(ID_TASK_BLOCK, "Разблокировать задачу\tF8")}));
    t.menus.push_back(Menu(IDM_USER_TASK, "Задача пользователя",
                           {delTask, Item(ID_TASK_BLOCK, "Заблокировать задачу\tF8")}));
    t.menus.push_back(Menu(IDM_USER_TASK_BLOCKED, "Задача пользователя",
                           {delTask, Item(ID_TASK_BLOCK, "Разблокировать задачу\tF8")}));
    t.menus.push_back(Menu(IDM_ROLES_TASK, "Задача", {delTask}));
    t.menus.push_back(Menu(IDM_USER, "Пользователь",
                           {add, change, password, del, Item(ID_ACCOUNTS, "Права на счета"), signing}));
    t.menus.push_back(Menu(IDM_MEMBER, "Член группы", {del}));
    // The menu ends in a separator, with ID_ORDER_NONE (32793) as its only command here. The
    // numbers up to ID_ORDER_LAST (32803) leave room for ten more commands below it, so they must
    // not be given to anything else.
    t.menus.push_back(Menu(IDM_SIGN_ORDER, "Подписываемые запросы",
                           {Item(ID_ORDER_NONE, "Подпись не требуется"), Separator()}));
    t.menus.push_back(
        Menu(IDM_RIGHTS, "Установка разрешения запросов",
             {Item(ID_COLUMN_SET, "Выбрать столбец"), Item(ID_COLUMN_CLEAR, "Забрать столбец"), Separator(),
              Item(ID_ALL_SET, "Выбрать все"), Item(ID_ALL_CLEAR, "Забрать все")}));
    // OpenUsersWindow loads this one table for both windows. No entry has FCONTROL, FSHIFT or
    // FALT, so each matches the bare key only. Delete sends ID_ITEM_DELETE even where a context
    // menu shows Del beside ID_TASK_DELETE or ID_ROLE_EXCLUDE. In the roles window F4 still sends
    // ID_PASSWORD, though that window's menu has no such line.
    t.accelerators.push_back({IDR_USERS_ACCEL,
                              {{FVIRTKEY, VK_DELETE, static_cast<WORD>(ID_ITEM_DELETE)},
                               {FVIRTKEY, VK_ESCAPE, static_cast<WORD>(IDCANCEL)},
                               {FVIRTKEY, VK_F4, static_cast<WORD>(ID_PASSWORD)},
                               {FVIRTKEY, VK_F5, static_cast<WORD>(ID_REFRESH_ALL)},
                               {FVIRTKEY, VK_F8, static_cast<WORD>(ID_TASK_BLOCK)},
                               {FVIRTKEY, VK_INSERT, static_cast<WORD>(ID_ITEM_ADD)},
                               {FVIRTKEY, VK_RETURN, static_cast<WORD>(ID_ITEM_EDIT)}}});
    const DWORD button = WS_TABSTOP | BS_PUSHBUTTON;
    // WS_CHILD and no caption, because the bar is a strip inside the frame and not a window of its
    // own. Positions and sizes are in dialog units, which follow the font, so another font or size
    // rescales the whole bar.
    orn::res::DialogTemplate bar{
        IDD_USERS_BAR, "", WS_CHILD | WS_VISIBLE | DS_CONTROL, "MS Sans Serif", 8, 0, 0, 300, 22};
    // The buttons carry the same command numbers as the menu lines. Close is IDCANCEL, which
    // Escape sends as well; CUsersButtonBar overrides OnCancel with an empty body, so this number
    // cannot end the bar on its own and leave the frame without it.
    bar.items = {
        {ID_ITEM_ADD, "Button", "Добавить пользователя", button, 5, 4, 90, 14},
        {ID_ITEM_EDIT, "Button", "Редакт.", button, 100, 4, 50, 14},
        {ID_ITEM_DELETE, "Button", "Удалить", button, 155, 4, 50, 14},
        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP | BS_DEFPUSHBUTTON, 245, 4, 50, 14},
    };
    t.dialogs.push_back(bar);
    const DWORD modal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // ES_AUTOHSCROLL lets the text run on past the field's right edge; without it typing stops
    // where the field is full.
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    orn::res::DialogTemplate rule{IDD_SUM_RULE, "Добавление правила", modal, "MS Sans Serif", 8, 0, 0, 230,
                                  100};
    // 0xFFFF is the customary number for labels that no code looks up; a label whose text is set
    // later needs a number of its own, as IDC_RULE_TYPE has. IDC_RULE_MAX and IDC_RULE_MAXTEXT
    // take the same rectangle (142, 43, 60 by 12), one editable and one read only, so only one of
    // them should be visible at a time, and moving one means moving the other.
    rule.items = {
        {0xFFFF, "Static", "Запрос :", 0, 7, 9, 40, 8},
        {IDC_RULE_TYPE, "Static", "", 0, 50, 9, 175, 8},
        {0xFFFF, "Static", "Валюта :", 0, 7, 26, 40, 8},
        {IDC_RULE_CURRENCY, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 50, 24, 175, 100},
        {0xFFFF, "Static", "Сумма :", 0, 7, 45, 40, 8},
        {0xFFFF, "Static", "От", 0, 50, 45, 12, 8},
        {IDC_RULE_MIN, "Edit", "", edit | ES_RIGHT, 64, 43, 60, 12},
        {0xFFFF, "Static", "До", 0, 128, 45, 12, 8},
        {IDC_RULE_MAX, "Edit", "", edit | ES_RIGHT, 142, 43, 60, 12},
        {IDC_RULE_MAXTEXT, "Edit", "", edit | ES_READONLY, 142, 43, 60, 12},
        {IDC_RULE_MAXBUTTON, "Button", "MAX", WS_TABSTOP | BS_PUSHBUTTON, 205, 43, 20, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 78, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 170, 78, 55, 14},
    };
    t.dialogs.push_back(rule);
    orn::res::DialogTemplate rights{IDD_QUERY_RIGHTS, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 400, 260};
    // GXWND is not one of the system's control classes, so a window class of that name has to be
    // registered before the form is created. The grid ends at 12 + 210 = 222 units, which leaves
    // 13 above the buttons at 235; a taller grid needs the buttons moved too.
    rights.items = {
        {0xFFFF, "Static",
         "Настройка предназначена для разграничения видимости документов, созданных другими пользователями.",
         0, 7, 2, 386, 8},
        // The rows below the window's room scroll, by the bar and by the wheel.
        {IDC_RIGHTS_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 7, 12, 386, 210},
        {IDC_RIGHTS_ALL, "Button", "Выбрать все", button, 7, 235, 55, 14},
        {IDC_RIGHTS_NONE, "Button", "Удалить все", button, 67, 235, 55, 14},
        {IDC_RIGHTS_APPLY, "Button", "Применить", button, 127, 235, 55, 14},
        {IDC_RIGHTS_CLOSE, "Button", "Закрыть", button, 230, 235, 55, 14},
    };
    t.dialogs.push_back(rights);
}

// The table is finished when the lambda returns and is const from then on. Its address matters as
// much as its contents: the registrar and WistromelInstance both use this very object, so it has
// to keep static lifetime and must not be replaced by a copy.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    AddWindowResources(t);
    orn::res::DialogTemplate login{IDD_LOGIN_PASSWORD,
                                   "Добавление пользователя базы данных",
                                   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   "MS Sans Serif",
                                   8,
                                   0,
                                   0,
                                   220,
                                   90};
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    // The login is read only: it can be selected and copied but not changed. ES_PASSWORD only
    // masks what is typed; comparing the password with its confirmation is left to the dialog's
    // code.
    login.items = {
        {0xFFFF, "Static", "Имя входа на сервере", 0, 7, 9, 80, 8},
        {IDC_LOGIN, "Edit", "", edit | ES_READONLY, 90, 7, 120, 12},
        {0xFFFF, "Static", "Пароль", 0, 7, 26, 80, 8},
        {IDC_PASSWORD, "Edit", "", edit | ES_PASSWORD, 90, 24, 120, 12},
        {0xFFFF, "Static", "Подтверждение", 0, 7, 43, 80, 8},
        {IDC_CONFIRM, "Edit", "", edit | ES_PASSWORD, 90, 41, 120, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 66, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 155, 66, 55, 14},
    };
    t.dialogs.push_back(login);
    orn::res::DialogTemplate group{IDD_GROUP,
                                   "Редактирование группы",
                                   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   "MS Sans Serif",
                                   8,
                                   0,
                                   0,
                                   200,
                                   70};
    // ES_NUMBER stops letters from being typed but not from being pasted, and it accepts an empty
    // field or a number too long for its variable. Code that reads the group's code has to check
    // the text itself.
    group.items = {
        {0xFFFF, "Static", "Код:", 0, 7, 9, 40, 8},
        {IDC_GROUP_CODE, "Edit", "", edit | ES_NUMBER, 50, 7, 60, 12},
        {0xFFFF, "Static", "Имя:", 0, 7, 26, 40, 8},
        {IDC_GROUP_NAME, "Edit", "", edit, 50, 24, 140, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_PUSHBUTTON, 70, 48, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 135, 48, 55, 14},
    };
    t.dialogs.push_back(group);
    orn::res::DialogTemplate role{IDD_ROLE,
                                  "Редактирование роли",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  200,
                                  55};
    role.items = {
        {0xFFFF, "Static", "Имя", 0, 7, 9, 30, 8},
        {IDC_ROLE_NAME, "Edit", "", edit, 40, 7, 150, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 32, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 135, 32, 55, 14},
    };
    t.dialogs.push_back(role);
    orn::res::DialogTemplate accounts{IDD_ACCS_RIGHTS,
                                      "Права пользователя на счета",
                                      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      "MS Sans Serif",
                                      8,
                                      0,
                                      0,
                                      300,
                                      180};
    // With LBS_OWNERDRAWFIXED the list paints nothing by itself: its owner draws each row, all of
    // one height. LBS_HASSTRINGS makes the list keep the row texts all the same, so they can be
    // read back from it, and LBS_NOTIFY sends clicks and double clicks to the dialog.
    accounts.items = {
        {IDC_ACCS_LIST, "ListBox", "",
         WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 7, 7, 286,
         145},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 158, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 238, 158, 55, 14},
    };
    t.dialogs.push_back(accounts);
    // The short layout of the user dialog, with the GosSUOK subscriber.
    orn::res::DialogTemplate user{IDD_USER,
                                  "Редактирование пользователя",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  240,
                                  166};
    // BS_AUTOCHECKBOX changes its own mark on a click, so the dialog needs no handler just to
    // toggle it.
    const DWORD check = WS_TABSTOP | BS_AUTOCHECKBOX;
    const DWORD list = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
    // A combo box's height includes its dropped list: 60 units for the key registration and 80 for
    // the personal number, though the rows stand 16 apart. Cutting it to the field's height would
    // leave no room for the list. The first is CBS_DROPDOWNLIST and takes listed values only; the
    // second is CBS_DROPDOWN, so any text can be typed.
    user.items = {
        {0xFFFF, "Static", "Имя", 0, 7, 9, 90, 8},
        {IDC_USER_NAME, "Edit", "", edit, 100, 7, 130, 12},
        {0xFFFF, "Static", "Код", 0, 7, 25, 90, 8},
        {IDC_USER_CODE, "Edit", "", edit | ES_NUMBER, 100, 23, 40, 12},
        {0xFFFF, "Static", "Срок действия пароля (дни)", 0, 7, 41, 90, 8},
        {IDC_USER_DAYS, "Edit", "", edit | ES_NUMBER, 100, 39, 40, 12},
        {0xFFFF, "Static", "Имя входа на сервере", 0, 7, 57, 90, 8},
        {IDC_USER_LOGIN, "Edit", "", edit, 100, 55, 130, 12},
        {0xFFFF, "Static", "Имя ключа криптозащиты", 0, 7, 73, 90, 8},
        {IDC_USER_KEY, "Edit", "", edit, 100, 71, 130, 12},
        {IDC_USER_SIGNRIGHT_LABEL, "Static", "Регистрация ключа", 0, 7, 89, 90, 8},
        {IDC_USER_SIGNRIGHT, "ComboBox", "", list, 100, 87, 130, 60},
        {IDC_USER_GOSSUOK, "Button", "Абонент системы ГосСУОК", check, 7, 105, 150, 10},
        {IDC_USER_PERSONAL_LABEL, "Static", "Личный номер:", 0, 7, 123, 60, 8},
        {IDC_USER_PERSONAL, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 70, 121, 100, 80},
        {IDC_USER_REGISTER, "Button", "Зарегистрировать ", WS_TABSTOP | BS_PUSHBUTTON, 175, 120, 58, 14},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 144, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 175, 144, 55, 14},
    };
    t.dialogs.push_back(user);
    // The extended layout: post and the full name make the display name.
    orn::res::DialogTemplate extended{IDD_USER_EXT,
                                      "Редактирование пользователя",
                                      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      "MS Sans Serif",
                                      8,
                                      0,
                                      0,
                                      260,
                                      216};
    // Fields common to both layouts keep their numbers, so the same code can fill either. Some
    // exist in one layout only: the post, the three name parts and the external certificate here,
    // the personal number with its label and the register button in the short one. Looking up a
    // control that the open layout lacks finds nothing. The subscriber box starts greyed
    // (WS_DISABLED) until code enables it.
    extended.items = {
        {0xFFFF, "Static", "Название", 0, 7, 9, 100, 8},
        {IDC_USER_NAME, "Edit", "", edit | ES_READONLY, 110, 7, 140, 12},
        {0xFFFF, "Static", "Должность", 0, 7, 25, 100, 8},
        {IDC_USER_POST, "Edit", "", edit, 110, 23, 140, 12},
        {0xFFFF, "Static", "Фамилия", 0, 7, 41, 100, 8},
        {IDC_USER_SURNAME, "Edit", "", edit, 110, 39, 140, 12},
        {0xFFFF, "Static", "Имя", 0, 7, 57, 100, 8},
        {IDC_USER_FIRST, "Edit", "", edit, 110, 55, 140, 12},
        {0xFFFF, "Static", "Отчество", 0, 7, 73, 100, 8},
        {IDC_USER_PATRONYMIC, "Edit", "", edit, 110, 71, 140, 12},
        {0xFFFF, "Static", "Код", 0, 7, 89, 100, 8},
        {IDC_USER_CODE, "Edit", "", edit | ES_NUMBER, 110, 87, 40, 12},
        {0xFFFF, "Static", "Срок действия пароля (дни)", 0, 7, 105, 100, 8},
        {IDC_USER_DAYS, "Edit", "", edit | ES_NUMBER, 110, 103, 40, 12},
        {0xFFFF, "Static", "Имя входа на сервере", 0, 7, 121, 100, 8},
        {IDC_USER_LOGIN, "Edit", "", edit, 110, 119, 140, 12},
        {0xFFFF, "Static", "Имя ключа криптозащиты", 0, 7, 137, 100, 8},
        {IDC_USER_KEY, "Edit", "", edit, 110, 135, 140, 12},
        {IDC_USER_EXTCERT, "Button", "Внешний сертификат", check, 7, 153, 120, 10},
        {IDC_USER_GOSSUOK, "Button", "Абонент системы ГосСУОК", check | WS_DISABLED, 130, 153, 120, 10, 0,
         true},
        {IDC_USER_SIGNRIGHT_LABEL, "Static", "Регистрация ключа", 0, 7, 171, 100, 8},
        {IDC_USER_SIGNRIGHT, "ComboBox", "", list, 110, 169, 140, 60},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 194, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 195, 194, 55, 14},
    };
    t.dialogs.push_back(extended);
    // The adjacent literals join into one string, so each piece but the last ends with the space
    // that parts it from the next. The \r\n starts a new line in the message.
    t.strings[IDS_USER_NO_KEY] =
        "Поле \"Имя ключа криптозащиты\" должно содержать идентификатор ключа (сертификата) пользователя для "
        "подписи шифруемых сообщений. В случае отсутствия, его необходимо сгенерировать.\r\nПо умолчанию, в "
        "качестве идентификатора будет подставлено имя клиента в системе.";
    return t;
}();

// Objects of one source file are initialised in the order they are defined, so the registrar has
// to stand below g_resources; placed above, it would be handed a table not yet built.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE WistromelInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

CString GetProgramFolder() {
    return orn::path::ProgramFolder();
}

// On success the error text is empty and the module stays loaded. The returned function is valid
// only that long, so the caller frees the module after the last call through it.
FARPROC LoadModuleFunction(HMODULE& module, const char* fileName, const char* functionName, BOOL fromRes,
                           CString& error) {
    error.Empty();
    // The backslash is added here, so the folder is expected without one at its end. For the
    // folder C:\App and the file lib.dll the path is C:\App\Res\lib.dll with fromRes and
    // C:\App\lib.dll without it. Given a full path, LoadLibrary does not look for this file in
    // other folders.
    const CString path = GetProgramFolder() + (fromRes ? "\\Res\\" : "\\") + fileName;
    module = LoadLibrary(path);
    if (!module) {
        error.Format("Ошибка загрузки библиотеки \"%s\" по пути \"%s\".", fileName, path.GetString());
        return nullptr;
    }
    FARPROC fn = GetProcAddress(module, functionName);
    if (!fn) {
        error.Format("Ошибка получения функции \"%s\"из библиотеки \"%s\".", functionName, fileName);
        // Undoes the load made above. The caller's handle is cleared too, so a caller that frees
        // whatever handle it holds does not release the module twice.
        FreeLibrary(module);
        module = nullptr;
    }
    return fn;
}

// The logged-on user's own password change, optionally also on the key medium.
extern "C" __attribute__((visibility("default"))) int ChangePassword(CString login, CString keyMedium,
                                                                     int saveOnKey) {
    // Exceptions stop here and do not cross into the caller. The result is 1 only after OK; a
    // cancelled dialog and a failure both give 0, so the caller cannot tell them apart.
    try {
        // Declared before the dialog so that it is in force when the dialog is made, and still is
        // when the dialog is destroyed: locals are destroyed in reverse order.
        CModuleResourceManage resources(WistromelInstance());
        CLoginPasswordDlg dlg(CLoginPasswordDlg::kPassword, login, keyMedium, saveOnKey,
                              GetGlobalData()->CurrOfficer, nullptr);
        return dlg.DoModal() == IDOK ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

namespace {

// The tasks of the users and the roles windows in the task table.
constexpr double kUsersTask = 25.01, kRolesTask = 25.02;

// Whether the logged-on user holds the task of a window; a refusal is told.
bool HoldsWindowTask(double task) {
    // Without a connection the answer is no, and no message appears: ShowError is given the
    // connection it reports on.
    MarvoSql* sql = MainConnection;
    if (!sql) return false;
    double t = task;
    sql->SetProcCmd("IsCheckRightsTask");
    sql->SetParam("@Task", &t);
    const long rc = sql->ExecProc();
    if (rc == 1) return true;
    // Only a result of 1 grants the task. kRightsNotChecked is reported as kTaskNotGranted; other
    // results go to ShowError as they came. The cast gives both branches of the choice the type of
    // rc.
    ShowError(*sql, rc == orn::db::kRightsNotChecked ? static_cast<long>(orn::db::kTaskNotGranted) : rc);
    return false;
}

// The users window and the roles window, each open once: chosen again, the
// open one comes forward.
HWND g_openWindow[3] = {};

// Mode 1 is the users window and any other value the roles window. Returns the frame already open
// or a new one; null means that the task was refused or the window could not be created.
CBaseChildFrame* OpenUsersWindow(long mode) {
    const bool users = mode == 1;
    HWND& open = g_openWindow[users ? 1 : 2];
    // The slot is not cleared when a window closes, so its handle is checked at each use. IsWindow
    // alone is not enough, since the system may give an old number to a new window: the handle
    // must also belong to a CUsersChildFrame of the same mode. If any check fails, the code goes
    // on to open a new window.
    if (open && ::IsWindow(open))
        if (auto* frame = dynamic_cast<CUsersChildFrame*>(CWnd::FromHandlePermanent(open));
            frame && frame->Mode() == mode) {
            ::SendMessage(open, WM_CHILDACTIVATE, 0, 0);
            frame->MDIActivate();
            return frame;
        }
    // open refers to the slot itself, so this forgets the stale handle even if the steps below are
    // refused or fail.
    open = nullptr;
    // The right is asked for only when a window is to be opened; one already open has come forward
    // above without a new check.
    if (!HoldsWindowTask(users ? kUsersTask : kRolesTask)) return nullptr;
    // Stays in force until the function returns, so it covers the frame's construction, its
    // creation and the loading of the accelerators.
    CModuleResourceManage resources(WistromelInstance());
    auto* frame =
        new CUsersChildFrame(mode, users ? IDR_USERS_MENU : IDR_ROLES_MENU, users ? "Пользователи" : "Роли",
                             users ? 148 : 140, users ? "CUsersChildFrame" : "CRolesChildFrame");
    if (!frame->Create(nullptr, users ? "Пользователи" : "Роли",
                       WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)) {
        delete frame;
        return nullptr;
    }
    frame->LoadAccelTable(MAKEINTRESOURCE(IDR_USERS_ACCEL));
    // Recorded only after the window exists, so a failed creation leaves the slot empty and the
    // next call tries again.
    open = frame->GetSafeHwnd();
    return frame;
}

} // namespace

// The users window: users with their roles and tasks, groups, and the roles.
extern "C" __attribute__((visibility("default"))) CBaseChildFrame* MainUsersEdit() {
    // An exception ends here as null, the same answer the caller gets for a refused task.
    try {
        return OpenUsersWindow(1);
    } catch (...) {
        return nullptr;
    }
}

// The roles window: roles with their tasks in both panes.
extern "C" __attribute__((visibility("default"))) CBaseChildFrame* MainRolesEdit() {
    try {
        return OpenUsersWindow(2);
    } catch (...) {
        return nullptr;
    }
}
