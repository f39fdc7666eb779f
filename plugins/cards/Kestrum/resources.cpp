/*
 * Describes the module's two dialogs and its icon in code. The form is put together from the
 * shared client and limit rows with this form's own currency buttons, headings and date between
 * and after them, and the finished table is published under the name ResourceModule.
 */
#include "platform/win/resources/resources.h"

#include "cardtemplates.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace kestrum {

namespace {

using orn::res::DialogTemplate;
using namespace orn::cards::tmpl;

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_KESTRUM_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 394, 216};
    t.items = ClientRows(230, 290, 72);
    t.items.insert(t.items.end(), {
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
    });
    // The rows start at 100, clear of the two tall headings, which end at 80 + 16 = 96.
    LimitRows(t.items, 100);
    t.items.push_back(Label("Дата заявления:", 7, 176, 60));
    t.items.push_back(Edit(1049, 70, 174, 60));
    return t;
}

// Filled during static initialisation by a lambda called on the spot.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {HostDialog(IDD_KESTRUM_HOST, 468, 254), FormTemplate()};
    t.icons = {{IDI_KESTRUM, 32, 32, {}}};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace kestrum
