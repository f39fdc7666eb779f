// The mail module's resources: the send and receive dialog.
#include "resource.h"
#include "win/afx.h"

namespace {

const DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

const orn::res::Table kTable{
    {
        {IDD_MAILDIALOG,
         "Отправить/получить почту",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         360,
         200,
         {
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 300, 7, 53, 14},
             {IDC_MAIL_DETAILS, "Button", "Сведения >>", kButton, 300, 25, 53, 14},
             {IDC_MAIL_STATUS, "Static", "", WS_VISIBLE | SS_LEFT, 7, 7, 285, 10},
             {IDC_MAIL_PROGRESS, "msctls_progress32", "", WS_VISIBLE | WS_BORDER, 7, 20, 285, 8},
             {IDC_MAIL_DIAL, "Button", "Позвонить...", kButton, 7, 32, 60, 14},
             {IDC_MAIL_CRYPTO, "Button", "Криптозащита", kButton, 70, 32, 60, 14},
             {IDC_MAIL_PARAMS, "Button", "Параметры почты", kButton, 133, 32, 70, 14},
             {IDC_MAIL_AUTODZINK, "Button", "Обмен сообщениями с банком", kCheck, 7, 50, 140, 10},
             {IDC_MAIL_REPORT, "Button", "Отчет", kCheck, 150, 50, 40, 10},
             {IDC_MAIL_EXTREPORT_LABEL, "Static", "  (", WS_VISIBLE | SS_LEFT, 190, 50, 8, 10},
             {IDC_MAIL_EXTREPORT, "Button", "в расширенном виде )", kCheck, 198, 50, 90, 10},
             {IDC_MAIL_USERAS, "Button", "Удаленное соединение", kCheck, 7, 64, 100, 10},
             {IDC_MAIL_RASLIST, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 110, 62, 120, 60},
             {IDC_MAIL_GRID, "GXWND", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 7, 80, 346, 113},
         }},
    },
    {{IDS_MAIL_PARAMS_TITLE, "Настройка параметров почты"}},
};

const orn::res::Registrar g_registrar(kTable, orn::res::Kind::Extension);

} // namespace
