#include "platform/win/resources/resources.h"

#include "platform/win/controls/controls.h"
#include "resource.h"

namespace kestrum {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

constexpr WORD kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx, short cy = 8) {
    return {kNoId, "Static", text, 0, x, y, cx, cy};
}
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    return {id, "Edit", "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra), x, y, cx, 12};
}
DialogItem Radio(UINT id, const char* text, short x, short y, bool first = false) {
    return {id, "Button", text, static_cast<DWORD>(WS_TABSTOP | BS_AUTORADIOBUTTON | (first ? WS_GROUP : 0)), x, y,
            40, 10};
}

DialogTemplate HostTemplate() {
    DialogTemplate t{IDD_KESTRUM_HOST, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                     "MS Sans Serif", 8, 0, 0, 468, 254};
    t.items = {
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 179, 236, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 239, 236, 50, 14},
    };
    return t;
}

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_KESTRUM_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 394, 216};
    t.items = {
        Label("Клиент:", 7, 9, 40),
        Edit(1000, 50, 7, 230, ES_READONLY),
        Label("УНП:", 290, 9, 20),
        Edit(1001, 315, 7, 72, ES_READONLY),
        Label("Счет:", 7, 27, 40),
        {1002, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 50, 25, 230, 120},
        {kNoId, "Button", "Валюта счета", BS_GROUPBOX, 7, 42, 380, 24},
        Radio(1058, "EUR", 15, 53, true),
        Radio(1059, "USD", 65, 53),
        Radio(1060, "BYR", 115, 53),
        Radio(1036, "RUB", 165, 53),
        Label("Установить следующие лимиты:", 7, 72, 200),
        Label("Тип операции", 7, 84, 110),
        Label("Период совершения операции", 120, 84, 100),
        Label("Максимальное количество операций в период", 222, 80, 80, 16),
        Label("Максимальная сумма операций в период", 305, 80, 82, 16),
        Label("Безналичная оплата товаров и услуг", 7, 102, 110, 16),
        Label("В течение 1 дня", 120, 102, 100),
        Edit(1050, 222, 100, 75, ES_RIGHT),
        Edit(1052, 305, 100, 82, ES_RIGHT),
        Label("В течение 7 дней", 120, 118, 100),
        Edit(1051, 222, 116, 75, ES_RIGHT),
        Edit(1053, 305, 116, 82, ES_RIGHT),
        Label("Получение наличных денежных средств", 7, 136, 110, 16),
        Label("В течение 1 дня", 120, 136, 100),
        Edit(1054, 222, 134, 75, ES_RIGHT),
        Edit(1056, 305, 134, 82, ES_RIGHT),
        Label("В течение 7 дней", 120, 152, 100),
        Edit(1055, 222, 150, 75, ES_RIGHT),
        Edit(1057, 305, 150, 82, ES_RIGHT),
        Label("Дата заявления:", 7, 176, 60),
        Edit(1049, 70, 174, 60),
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {HostTemplate(), FormTemplate()};
    t.icons = {{IDI_KESTRUM, 32, 32, {}}};
    return t;
}();

const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace kestrum
