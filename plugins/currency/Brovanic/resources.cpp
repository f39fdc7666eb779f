/*
 * Builds the recall form's dialog template in code and registers it as the module's resource
 * table. The control numbers must match those in CBrovanicDlg's data exchange and command
 * handling, and those CheckRecall returns for focus.
 */
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace brovanic {

namespace {

using orn::res::DialogTemplate;
using namespace currency::tpl;

DialogTemplate RecallTemplate() {
    DialogTemplate t{IDD_RECALL, "Отзыв заявки", kModal, "MS Sans Serif", 8, 0, 0, 300, 190};
    t.items = {
        Label(kNoId, "Отзыв заявки на", 10, 10, 60),
        {1006, "Button", "покупку / ", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 75, 9, 50, 10},
        {1007, "Button", "продажу", BS_AUTORADIOBUTTON, 130, 9, 50, 10},
        Label(kNoId, "№ заявки:", 10, 28, 60),
        Edit(1000, 75, 26, 80),
        Label(kNoId, "Дата заявки:", 165, 28, 50),
        Edit(1001, 220, 26, 70),
        Label(kNoId, "Сумма:", 10, 46, 60),
        Edit(1002, 75, 44, 80),
        Label(kNoId, "Валюта:", 165, 46, 50),
        Combo(1003, 220, 44, 70),
        Label(1008, "Макс. курс покупки", 10, 64, 65),
        Edit(1018, 75, 62, 80),
        Check(1039, "Курс биржи", 165, 63, 60),
        Group("Вернуть сумму в белорусских рублях", 5, 82, 290, 60),
        Label(kNoId, "На счет:", 10, 98, 40),
        Edit(1004, 55, 96, 235),
        Label(kNoId, "В банк:", 10, 118, 40),
        Combo(1005, 55, 116, 235),
    };
    // The group box is given a number here so that the form can retitle it for a sale. Index 14 is
    // its place in the list above, counted from 0; an item added or removed before it moves the
    // box, and the index must follow.
    t.items[14].id = 1009;
    AddOkCancel(t, 85, 160);
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {RecallTemplate()};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace brovanic
