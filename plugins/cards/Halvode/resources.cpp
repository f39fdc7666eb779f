/*
 * Builds Halvode's form in code and puts it with the host dialog and the icon into the table
 * behind ResourceModule. CChangeForm finds the controls by the ids given here and changes their
 * state at run time, so the template shows more than the user sees at once.
 */
#include "platform/win/resources/resources.h"

#include "cardtemplates.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace halvode {

namespace {

using orn::res::DialogTemplate;
using namespace orn::cards::tmpl;

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_HALVODE_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 394, 300};
    t.items = ClientRows(230, 290, 72);
    // Read-only because the contract comes from the register through the pick buttons.
    ContractRow(t.items, ES_READONLY);
    // The period button 1013 and a plain label lie on the same spot, 40 by 162: InitForm hides the
    // buttons, and the label remains as the caption before the date. The note under the dates has
    // the id 1017 so that the contract variant can hide it.
    t.items.insert(t.items.end(), {
        {kNoId, "Button", "Вариант установления лимитов", BS_GROUPBOX, 7, 60, 380, 96},
        Radio(1006, "по корпоративной карточке", 15, 72, 120, true),
        Pick(1021, 140, 71),
        Label("Номер RBS:", 22, 88, 50),
        {1008, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_UPPERCASE, 80, 86, 180, 120},
        Label("ФИО держателя:", 22, 104, 56),
        Edit(1009, 80, 102, 180),
        Radio(1007, "по контракту", 15, 120, 120),
        Pick(1022, 140, 119),
        Label("Контракт №", 22, 136, 50),
        Edit(1010, 80, 134, 25, ES_READONLY),
        Edit(1011, 108, 134, 25, ES_READONLY | ES_UPPERCASE),
        Edit(1012, 136, 134, 60, ES_READONLY),
        Label("(для всех карточек, выпущенных на дату подписания настоящего заявления)", 200, 132, 180, 16),
        Label("Период", 7, 162, 30),
        Radio(1013, "С", 40, 162, 20, true),
        Radio(1014, "Постоянно", 40, 174, 50),
        Label("С", 40, 162, 10),
        Edit(1015, 52, 160, 60),
        Label("ПО", 118, 162, 12),
        Edit(1016, 132, 160, 60),
        Label("(Не более срока действия карточки)", 40, 176, 150, 8, 1017),
        {kNoId, "Button", "Валюта счета", BS_GROUPBOX, 200, 156, 187, 24},
        Radio(1023, "EUR", 208, 167, 40, true),
        Radio(1024, "USD", 250, 167, 40),
        Radio(1025, "BYR", 292, 167, 40),
        Radio(1026, "RUB", 334, 167, 40),
        Label("Установить следующие лимиты:", 7, 186, 200),
    });
    // The limit rows start at 198, under their caption at 186, and have to end above the date row
    // at 270.
    LimitRows(t.items, 198);
    t.items.push_back(Label("Дата заявления:", 7, 272, 60));
    t.items.push_back(Edit(1049, 70, 270, 60));
    return t;
}

// Filled by a lambda run once at start-up, since the table's fields are assigned one by one.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {HostDialog(IDD_HALVODE_HOST, 420, 270), FormTemplate()};
    t.icons = {{IDI_HALVODE, 32, 32, {}}};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace halvode
