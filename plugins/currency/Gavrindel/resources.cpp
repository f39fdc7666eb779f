/*
 * Builds the sale form's dialog template and the add buttons' picture, and publishes both as the
 * module's resource table through ResourceModule. Shared helpers lay out the rows common to the
 * currency forms, and the rest is listed here. Several controls are created hidden and disabled:
 * their ids exist in the window, but the user neither sees nor reaches them.
 */
#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace gavrindel {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;
using namespace currency::tpl;

// Works on its own copy of the item and adds the one style bit, leaving the others as they were,
// so it can wrap a freshly made item and be nested in Hidden.
DialogItem Off(DialogItem item) {
    item.style |= WS_DISABLED;
    return item;
}

DialogTemplate SaleOutTemplate() {
    DialogTemplate t{IDD_SALEOUT, "Заявка на продажу валюты на БВФБ", kModal, "MS Sans Serif", 8, 0, 0, 496, 230};
    AddDateAndNumber(t, 486, 1010, 1011);
    AddHeads(t, 376, 170, 260, 316, 170);
    AddItems(t, {
        Group("Продавец", 5, 66, 486, 80),
        Label(kNoId, "Счет продавца для списания иностранной валюты:", 10, 76, 420),
        Label(kNoId, "№ счета:", 10, 88, 40),
        Combo(1042, 55, 86, 200),
        Hidden(Off(Button(1035, "Выбрать...", 260, 86, 45))),
        Hidden(Off(Button(1037, "", 308, 86, 14, BS_BITMAP))),
        Hidden(Off(Label(kNoId, "Банк:", 326, 88, 22))),
        Hidden(Off(Combo(1034, 350, 86, 136))),
        Label(kNoId, "Счет зачисления эквивалента за продаваемую валюту и банк в котором данный счет открыт:", 10,
              102, 420),
    });
    // Called between the two lists because items are appended in call order, which is also the tab
    // order.
    AddAccountRow(t, "№ счета:", 40, 112, 1023, 1031, 1036, 1026, 186);
    AddEmployeeRow(t, 128, 1029, 1063, 1062, "Тел.:", 1030, 335, 105);
    AddItems(t, {
        Group("Условия продажи валюты", 5, 148, 486, 60),
        Label(kNoId, "Валюта:", 10, 160, 40),
        Combo(1016, 55, 158, 120),
        Label(kNoId, "Сумма продажи ин. валюты:", 185, 160, 100),
        Edit(1017, 290, 158, 90),
        Label(kNoId, "Миним. курс продажи:", 10, 176, 80),
        Edit(1018, 95, 174, 80),
        Off(Check(1039, "Курс биржи", 185, 175, 60)),
        Label(kNoId, "Дополнительная информация:", 10, 192, 110),
        Combo(1032, 125, 190, 361, CBS_DROPDOWN | CBS_AUTOHSCROLL),
        Hidden(Off(Check(1038, "Очередность платежа", 250, 175, 85))),
        Hidden(Off(Button(1040, "", 338, 174, 14, BS_BITMAP))),
        Hidden(Off(Edit(1041, 355, 174, 25, ES_NUMBER))),
    });
    AddOkCancel(t, 183, 212);
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {SaleOutTemplate()};
    t.bitmaps = {currency::AddFirmPicture(IDB_ADD_FIRM)};
    return t;
}();

} // namespace

// Must stay in gavrindel and outside the unnamed namespace to match the declaration in resource.h.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace gavrindel
