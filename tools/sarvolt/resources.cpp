/*
 * Builds the backup dialog's template in memory and registers it during static initialisation,
 * before main runs. main passes the handle from SarvoltInstance to AfxSetResourceHandle before it
 * creates CBackupDlg, which names its template only by IDD_BACKUP.
 */
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "sarvoltres.h"

namespace {

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d{IDD_BACKUP,
                               "Резервное копирование базы данных",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               280,
                               70};
    d.items = {
        {IDC_ARCHIVE_NAME, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 7, 240, 12},
        {IDC_BROWSE, "Button", "...", WS_TABSTOP | BS_PUSHBUTTON, 252, 6, 20, 14},
        {IDC_STATUS, "Static", "Укажите имя файла архива", 0, 7, 28, 265, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 48, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 213, 48, 60, 14},
    };
    t.dialogs.push_back(d);
    return t;
}();

// Must stay below g_resources: objects in one source file are initialised in the order of their
// definitions, and the registrar needs the finished table.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE SarvoltInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}
