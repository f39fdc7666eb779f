// The import library's resources: the account choice, the progress dialog of
// an import run and the duplicate question.
#include "platform/win/afx.h"
#include "tandrivalres.h"

namespace {

const DWORD kLabel = WS_VISIBLE | SS_LEFT;
const DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DWORD kDefButton = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
const DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
const DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

const orn::res::Table kTable{
    {
        {IDD_ACCOUNT_CHOICE,
         "Выбор счёта",
         kModal,
         "MS Sans Serif",
         8,
         0,
         0,
         226,
         58,
         {
             {IDC_AC_LABEL, "Static", "", kLabel, 7, 7, 212, 8},
             {IDC_AC_LIST, "ComboBox", "", kCombo, 7, 18, 212, 80},
             {IDOK, "Button", "OK", kDefButton, 112, 37, 50, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 169, 37, 50, 14},
         }},
        {IDD_IMPORT_PROGRESS,
         "Процесс импорта",
         kModal,
         "MS Sans Serif",
         8,
         0,
         0,
         260,
         80,
         {
             {0, "Button", " Импорт ", WS_VISIBLE | BS_GROUPBOX, 7, 4, 246, 50},
             {IDC_IMP_TEXT, "Static", "", kLabel, 14, 16, 232, 18},
             {IDC_IMP_PROGRESS, "msctls_progress32", "", WS_VISIBLE | WS_BORDER, 14, 36, 232, 10},
             {IDCANCEL, "Button", "Отмена", kDefButton, 105, 60, 50, 14},
         }},
        {IDD_DUPLICATE_QUERY,
         "Сообщение о дублировании запроса",
         kModal,
         "MS Sans Serif",
         8,
         0,
         0,
         250,
         110,
         {
             {IDI_DUPLICATE, "Static", "", WS_VISIBLE | SS_ICON, 7, 7, 20, 20},
             {0, "Static",
              "Внимание !!!\nЗапрос с такими параметрами уже был сегодня добавлен.\nВозможно ДУБЛИРОВАНИЕ! "
              "\n\nПРОДОЛЖИТЬ ВЫПОЛНЕНИЕ ИМПОРТА ЗАПРОСА?",
              kLabel, 34, 7, 209, 50},
             {IDC_DUP_ALL, "Button", "Применить для всех запросов в файле",
              WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 34, 62, 209, 10},
             {IDC_DUP_GO_ON, "Button", "Продолжить", kDefButton, 36, 88, 60, 14},
             {IDC_DUP_SKIP, "Button", "Пропустить", kButton, 103, 88, 60, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 170, 88, 60, 14},
         }},
    },
    {},
    {},
    {},
    {},
    {},
};

const orn::res::Registrar g_registrar(kTable, orn::res::Kind::Extension);

} // namespace

HINSTANCE TandrivalModule() {
    return orn::res::ModuleOfTable(&kTable);
}
