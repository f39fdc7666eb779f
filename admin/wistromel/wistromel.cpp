// The users module: its resources and its entry points.
#include "wistromel.h"

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "accsrightsdlg.h"
#include "groupdlg.h"
#include "logindlg.h"
#include "userdlg.h"
#include "usersframe.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/resources/resources.h"

namespace {

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate login{IDD_LOGIN_PASSWORD,
                                   "Добавление пользователя Sybase",
                                   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   "MS Sans Serif",
                                   8,
                                   0,
                                   0,
                                   200,
                                   90};
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    login.items = {
        {0xFFFF, "Static", "Sybase Login", 0, 7, 9, 60, 8},
        {IDC_LOGIN, "Edit", "", edit | ES_READONLY, 70, 7, 120, 12},
        {0xFFFF, "Static", "Пароль", 0, 7, 26, 60, 8},
        {IDC_PASSWORD, "Edit", "", edit | ES_PASSWORD, 70, 24, 120, 12},
        {0xFFFF, "Static", "Подтверждение", 0, 7, 43, 60, 8},
        {IDC_CONFIRM, "Edit", "", edit | ES_PASSWORD, 70, 41, 120, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 66, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 135, 66, 55, 14},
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
    accounts.items = {
        {IDC_ACCS_LIST, "ListBox", "",
         WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 7, 7, 286,
         145},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 158, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 238, 158, 55, 14},
    };
    t.dialogs.push_back(accounts);
    orn::res::DialogTemplate user{IDD_USER,
                                  "Редактирование пользователя",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  240,
                                  120};
    user.items = {
        {0xFFFF, "Static", "Имя", 0, 7, 9, 90, 8},
        {IDC_USER_NAME, "Edit", "", edit, 100, 7, 130, 12},
        {0xFFFF, "Static", "Код", 0, 7, 25, 90, 8},
        {IDC_USER_CODE, "Edit", "", edit | ES_NUMBER, 100, 23, 40, 12},
        {0xFFFF, "Static", "Срок действия пароля (дни)", 0, 7, 41, 90, 8},
        {IDC_USER_DAYS, "Edit", "", edit | ES_NUMBER, 100, 39, 40, 12},
        {0xFFFF, "Static", "Sybase Login", 0, 7, 57, 90, 8},
        {IDC_USER_LOGIN, "Edit", "", edit, 100, 55, 130, 12},
        {0xFFFF, "Static", "Имя ключа криптозащиты", 0, 7, 73, 90, 8},
        {IDC_USER_KEY, "Edit", "", edit, 100, 71, 130, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 98, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 175, 98, 55, 14},
    };
    t.dialogs.push_back(user);
    return t;
}();

const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE WistromelInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

CString GetProgramFolder() {
    return orn::path::ProgramFolder();
}

FARPROC LoadModuleFunction(HMODULE& module, const char* fileName, const char* functionName, BOOL fromRes,
                           CString& error) {
    error.Empty();
    const CString path = GetProgramFolder() + (fromRes ? "\\Res\\" : "\\") + fileName;
    module = LoadLibrary(path);
    if (!module) {
        error.Format("Ошибка загрузки библиотеки \"%s\" по пути \"%s\".", fileName, path.GetString());
        return nullptr;
    }
    FARPROC fn = GetProcAddress(module, functionName);
    if (!fn) {
        error.Format("Ошибка получения функции \"%s\"из библиотеки \"%s\".", functionName, fileName);
        FreeLibrary(module);
        module = nullptr;
    }
    return fn;
}

// The logged-on user's own password change, optionally also on the key medium.
extern "C" __attribute__((visibility("default"))) int ChangePassword(CString login, CString keyMedium,
                                                                     int saveOnKey) {
    try {
        CModuleResourceManage resources(WistromelInstance());
        CLoginPasswordDlg dlg(CLoginPasswordDlg::kPassword, login, keyMedium, saveOnKey,
                              GetGlobalData()->CurrOfficer, nullptr);
        return dlg.DoModal() == IDOK ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

namespace {

CBaseChildFrame* OpenUsersWindow(long mode) {
    CModuleResourceManage resources(WistromelInstance());
    const bool users = mode == 1;
    auto* frame = new CUsersChildFrame(mode, 0, users ? "Пользователи" : "Роли", users ? 148 : 140,
                                       users ? "CUsersChildFrame" : "CRolesChildFrame");
    if (!frame->Create(nullptr, users ? "Пользователи" : "Роли",
                       WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

} // namespace

// The users window: users with their roles and tasks, groups, and the roles.
extern "C" __attribute__((visibility("default"))) CBaseChildFrame* MainUsersEdit() {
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
