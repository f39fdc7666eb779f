#include "platform/win/resources/resources.h"

#include "cardtemplates.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace jorvale {

namespace {

using orn::res::DialogTemplate;
using namespace orn::cards::tmpl;

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_JORVALE_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 400, 250};
    t.items = ClientRows(240, 300, 68);
    ContractRow(t.items);
    CardRows(t.items, 44);
    t.items.insert(t.items.end(), {
        {kNoId, "Button", "Операция", BS_GROUPBOX, 7, 108, 386, 24},
        Radio(1006, "Заблокировать карточку", 15, 119, 120, true),
        Radio(1007, "Разблокировать карточку", 150, 119, 120),
        {kNoId, "Button", "Причина блокировки/разблокировки", BS_GROUPBOX, 7, 136, 386, 80},
        Radio(1008, "Утеря/кража карточки", 15, 147, 120, true),
        Radio(1009, "Обнаружение карточки", 15, 159, 120),
        Radio(1010, "Возврат карточки", 15, 171, 120),
        Radio(1011, "Иное (указать)", 15, 183, 120),
        Label("Иное:", 140, 183, 25),
        Edit(1012, 170, 181, 216, ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL, 30),
        {1026, "Static", "Дата заявления:", 0, 7, 224, 60, 8},
        Edit(1049, 70, 222, 60),
    });
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {HostDialog(IDD_JORVALE_HOST, 420, 290), FormTemplate()};
    t.icons = {{IDI_JORVALE, 32, 32, {}}};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace jorvale
