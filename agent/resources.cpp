// The agent's resources: the main window, the about box, the tray menu and
// the texts.
#include "resource.h"
#include "win/afx.h"

namespace {

const DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DWORD kReadOnly = WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;

const orn::res::Table kTable{
    {
        {IDD_ABOUTBOX,
         "About Kaldrin",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         "MS Sans Serif",
         8,
         0,
         0,
         200,
         60,
         {
             {static_cast<UINT>(IDC_STATIC), "Static", "Kaldrin Version 1.0", WS_VISIBLE | SS_LEFT, 40, 10,
              119, 8},
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 140, 40, 50, 14},
         }},
        {IDD_AGENT,
         "Kaldrin",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         260,
         120,
         {
             {static_cast<UINT>(IDC_STATIC), "Button", "Обработка", WS_VISIBLE | BS_GROUPBOX, 7, 7, 180, 100},
             {static_cast<UINT>(IDC_STATIC), "Static", "Статус обработчика:", WS_VISIBLE | SS_LEFT, 14, 20,
              80, 8},
             {IDC_STATUS, "Edit", "", kReadOnly, 100, 18, 80, 12},
             {IDC_COUNTDOWN_LABEL, "Static", "Время до запуска (сек.):", WS_VISIBLE | SS_LEFT, 14, 38, 84, 8},
             {IDC_COUNTDOWN, "Edit", "", kReadOnly, 100, 36, 80, 12},
             {IDC_REMAINING_LABEL, "Static", "Время до завершения работы:", WS_VISIBLE | SS_LEFT, 14, 56, 84,
              8},
             {IDC_REMAINING, "Edit", "", kReadOnly, 100, 54, 80, 12},
             {IDC_REMAINING_NONE, "Static", "Не задано", WS_VISIBLE | SS_LEFT, 100, 56, 80, 8},
             {IDC_CLOSE_AFTER, "Button", "Закрыть по окончании обработки",
              WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 14, 80, 160, 10},
             {IDC_START, "Button", "Старт", kButton | BS_DEFPUSHBUTTON, 196, 7, 57, 14},
             {IDC_SETTINGS, "Button", "Параметры", kButton, 196, 25, 57, 14},
             {IDC_EXIT, "Button", "Выход", kButton, 196, 43, 57, 14},
         }},
    },
    {{IDS_ABOUTBOX, "&About Kaldrin..."},
     {IDS_SETTINGS_CAPTION, "Настройка параметров"},
     {IDS_SAVE_CAPTION, "Сохранение параметров"},
     {104, "Не заполнено поле \"Интервал запуска агента\".\r\nУкажите значение от 1 до 999 в секундах."},
     {105, "Путь '%s' не создан.\r\nСоздать дерево каталогов?"},
     {106, "Ошибка создания дерева каталогов '%s'.\r\nПроверьте правильность задания каталогов либо "
           "возможность создания папок в устройстве."},
     {107, "Не задано имя файла ошибок.\r\nУстановить имя по умолчанию \"kaldrin_err.log\"?"},
     {108, "Не задано имя файла отчетов.\r\nУстановить имя по умолчанию \"kaldrin_rep.log\"?"},
     {109, "Выбрано оповещение компьютеров в сети, но не задан ни один получатель сообщений."},
     {110, "Не выбран сервер соединения с БД."},
     {111, "Не заполнено поле \"База данных\"."},
     {112, "Не заполнено поле \"Имя пользователя\"."},
     {113, "Не заполнено поле \"Пароль\"."},
     {114, "Не заполнено поле \"Подтверждение пароля\"."},
     {115, "Подтверждающий пароль задан не верно."},
     {116,
      "Не заполнено время принудительной конвертации выписок.\r\nУстановить по умолчанию время \"09.30\"?"},
     {117, "Не заполнено значение таймера"}},
    {{IDR_TRAYMENU,
      {{0,
        "Tray",
        MF_POPUP,
        {{ID_TRAY_RESTORE, "&Восстановить"},
         {ID_TRAY_SETTINGS, "&Параметры"},
         {ID_TRAY_EXIT, "В&ыход"},
         {0, "", MF_SEPARATOR},
         {ID_TRAY_ABOUT, "&О программе"}}}}}},
};

} // namespace

// Registered on first use, so that linking the agent's code from a library keeps its resources.
void RegisterAgentResources() {
    static const orn::res::Registrar registrar(kTable, orn::res::Kind::Program);
}
