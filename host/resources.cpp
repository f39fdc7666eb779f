// The host shell's resources: the main window's menu of tasks and the gallery
// of the typed fields of the forms.
#include "resource.h"
#include "database/logins.h"
#include "platform/win/afx.h"

namespace {

// No WS_TABSTOP, so the keyboard passes over labels; the rows that use this style have id 0, since
// no code needs to look a label up.
const DWORD kLabel = WS_VISIBLE | SS_LEFT;
// ES_AUTOHSCROLL lets the text run past the visible width; without it an edit control stops taking
// characters at its right edge. In the multi-line purpose field it also means that long lines
// scroll sideways and do not wrap.
const DWORD kField = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// BS_PUSHBUTTON is 0, so a row can add BS_DEFPUSHBUTTON with a plain OR to make its button the one
// Enter presses.
const DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Each control row gives id, window class, text, style, then x, y, width and height in dialog
// units. In the logon, the fields end at 70 + 123 = 193 and Cancel at 143 + 50 = 193, leaving a
// margin of 7 in the width of 200; labels beside a field sit 2 lower than it. Row order matters,
// as Windows tabs through controls in creation order. The purpose field takes ES_WANTRETURN so
// that Enter starts a new line instead of pressing OK. Popups and separators carry id 0, as they
// send no command.
const orn::res::Table kTable{
    {
        {IDD_LOGON,
         "Вход в систему",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         200,
         70,
         {
             {0, "Static", "Пользователь", kLabel, 7, 9, 60, 8},
             {IDC_LOGON_USER, "Edit", "", kField, 70, 7, 123, 12},
             {0, "Static", "Пароль", kLabel, 7, 27, 60, 8},
             {IDC_LOGON_PASSWORD, "Edit", "", kField | ES_PASSWORD, 70, 25, 123, 12},
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 86, 49, 50, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 143, 49, 50, 14},
         }},
        {IDD_NEW_PASSWORD,
         "Новый пароль",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         220,
         86,
         {
             {0, "Static", "Первый вход: задайте пароль " ORN_PASSWORD_LENGTH_TEXT, kLabel, 7, 5, 206, 8},
             {0, "Static", "Пароль", kLabel, 7, 23, 70, 8},
             {IDC_NEW_PASSWORD, "Edit", "", kField | ES_PASSWORD, 80, 21, 133, 12},
             {0, "Static", "Ещё раз", kLabel, 7, 41, 70, 8},
             {IDC_NEW_PASSWORD2, "Edit", "", kField | ES_PASSWORD, 80, 39, 133, 12},
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 106, 65, 50, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 163, 65, 50, 14},
         }},
        {IDD_GALLERY,
         "Поля ввода документов",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         300,
         212,
         {
             {0, "Static", "Сумма", kLabel, 7, 9, 80, 8},
             {IDC_G_MONEY, "Edit", "", kField | ES_RIGHT, 90, 7, 100, 12},
             {0, "Static", "Целое число", kLabel, 7, 25, 80, 8},
             {IDC_G_NUMBER, "Edit", "", kField | ES_RIGHT, 90, 23, 60, 12},
             {0, "Static", "Число с дробью", kLabel, 7, 41, 80, 8},
             {IDC_G_FLOAT, "Edit", "", kField | ES_RIGHT, 90, 39, 60, 12},
             {0, "Static", "Счёт", kLabel, 7, 57, 80, 8},
             {IDC_G_ACCOUNT, "Edit", "", kField, 90, 55, 100, 12},
             {0, "Static", "Счёт по маске", kLabel, 7, 73, 80, 8},
             {IDC_G_ACCMASK, "Edit", "", kField, 90, 71, 100, 12},
             {0, "Static", "Дата", kLabel, 7, 89, 80, 8},
             {IDC_G_DATE, "Edit", "", kField, 90, 87, 60, 12},
             {0, "Static", "Время", kLabel, 160, 89, 30, 8},
             {IDC_G_TIME, "Edit", "", kField, 195, 87, 45, 12},
             {0, "Static", "Строка", kLabel, 7, 105, 80, 8},
             {IDC_G_STRING, "Edit", "", kField, 90, 103, 200, 12},
             {0, "Static", "Телефон", kLabel, 7, 121, 80, 8},
             {IDC_G_PHONE, "Edit", "", kField, 90, 119, 100, 12},
             {0, "Static", "Паспорт", kLabel, 7, 137, 80, 8},
             {IDC_G_PASSPORT, "Edit", "", kField, 90, 135, 100, 12},
             {0, "Static", "SWIFT", kLabel, 7, 153, 80, 8},
             {IDC_G_SWIFT, "Edit", "", kField, 90, 151, 200, 12},
             {0, "Static", "Номер договора", kLabel, 7, 169, 80, 8},
             {IDC_G_CONTRACT, "Edit", "", kField, 90, 167, 100, 12},
             {0, "Static", "Назначение", kLabel, 200, 9, 90, 8},
             {IDC_G_PURPOSE, "Edit", "", kField | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 200, 20, 90,
              60},
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 186, 191, 50, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 243, 191, 50, 14},
         }},
    },
    {},
    {{IDR_MAIN,
      {{0,
        "&Задачи",
        MF_POPUP,
        {{ID_TASK_GALLERY, "&Поля ввода документов", 0, {}},
         {0, "", MF_SEPARATOR, {}},
         {ID_APP_EXIT, "В&ыход", 0, {}}}},
       {0,
        "&Окно",
        MF_POPUP,
        {{ID_WINDOW_CASCADE, "&Каскадом", 0, {}}, {ID_WINDOW_TILE_HORZ, "&Мозаикой", 0, {}}}}}}},
};

// Its constructor hands over the table during static initialisation, before the program's entry
// point runs. It must stay below kTable: objects of one source file are initialised in the order
// they are defined, so the table is complete by then.
const orn::res::Registrar g_registrar(kTable, orn::res::Kind::Program);

} // namespace
