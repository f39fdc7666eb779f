#include "resources.h"

#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace yaldrune {

namespace {

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate choice{IDD_VIEW_CHOICE,
                                    "Выберите документ для просмотра",
                                    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    260,
                                    90};
    const DWORD radio = WS_TABSTOP | BS_AUTORADIOBUTTON;
    choice.items = {
        {IDC_VIEW_APPLICATION, "Button", "Заявление на регистрацию (перерегистрацию) сделки (исходное)",
         radio | WS_GROUP, 10, 10, 240, 10},
        {IDC_VIEW_ATTACHED, "Button", "Вложенный файл", radio, 10, 25, 240, 10},
        {IDC_VIEW_REPLY, "Button", "Регистрационный номер сделки (получен из банка)", radio, 10, 40, 240, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 68, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 140, 68, 50, 14},
    };
    t.dialogs.push_back(choice);
    t.strings = {
        {IDS_PARAM_NOT_SET, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."},
        {IDS_BELOW_3000, "\"Эквивалент общей стоимости в евро\" менее 3000,00 евро - регистрация сделки не "
                         "требуется"},
    };
    return t;
}();

const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace yaldrune
