#include "platform/win/resources/resources.h"

#include "cardtemplates.h"
#include "resource.h"

namespace kestrum {

namespace {

using orn::res::DialogTemplate;
using namespace orn::cards::tmpl;

DialogTemplate HostTemplate() {
    return HostDialog(IDD_KESTRUM_HOST, 468, 254);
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
        Radio(1058, "EUR", 15, 53, 40, true),
        Radio(1059, "USD", 65, 53, 40),
        Radio(1060, "BYR", 115, 53, 40),
        Radio(1036, "RUB", 165, 53, 40),
        Label("Установить следующие лимиты:", 7, 72, 200),
        Label("Тип операции", 7, 84, 110),
        Label("Период совершения операции", 120, 84, 100),
        Label("Максимальное количество операций в период", 222, 80, 80, 16),
        Label("Максимальная сумма операций в период", 305, 80, 82, 16),
    };
    LimitRows(t.items, 100);
    t.items.push_back(Label("Дата заявления:", 7, 176, 60));
    t.items.push_back(Edit(1049, 70, 174, 60));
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
