/*
 * Builds the dialog template of the sale application in code and puts it, with one bitmap, into
 * the module's resource table. Shared helpers add the rows common to such forms, and the lists
 * between them add this form's own controls. The control numbers have to match those that
 * CSaleOutDialog binds and handles.
 */
#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace hastelmir {

namespace {

using orn::res::DialogTemplate;
using namespace currency::tpl;

DialogTemplate SaleOutTemplate() {
    DialogTemplate t{IDD_SALEOUT, "Заявка на продажу валюты на БВФБ", kModal, "MS Sans Serif", 8, 0, 0, 449, 241};
    AddDateAndNumber(t, 439, 1010, 1011);
    AddHeads(t, 330, 150, 235, 290, 150);
    // 1035 and 1037 are hidden but have to stay in the template: the dialog fetches both by number
    // and enables or disables them when it opens.
    AddItems(t, {
        Group("Продавец", 5, 66, 439, 80),
        Label(kNoId, "Счет продавца для списания иностранной валюты и банк, в котором данный счет открыт:", 10,
              76, 420),
        Label(kNoId, "№ счета:", 10, 88, 40),
        Edit(1033, 55, 86, 150),
        Hidden(Button(1035, "Выбрать...", 210, 86, 45)),
        Hidden(Button(1037, "", 258, 86, 14, BS_BITMAP)),
        Label(kNoId, "Банк:", 278, 88, 22),
        Combo(1034, 300, 86, 140),
        Label(kNoId, "Счет зачисления эквивалента за продаваемую валюту и банк в котором данный счет открыт:", 10,
              102, 420),
    });
    AddAccountRow(t, "№ счета:", 40, 112, 1023, 1031, 1036, 1026, 140);
    AddEmployeeRow(t, 128, 1029, 1063, 1062, "Тел.:", 1030, 335, 105);
    AddItems(t, {
        Group("Условия продажи валюты", 5, 148, 439, 70),
        Label(kNoId, "Валюта:", 10, 160, 40),
        Combo(1016, 55, 158, 120),
        Label(kNoId, "Сумма продажи ин. валюты:", 185, 160, 100),
        Edit(1017, 290, 158, 90),
        Label(kNoId, "Миним. курс продажи:", 10, 176, 80),
        Edit(1018, 95, 174, 80),
        Check(1039, "Курс биржи", 185, 175, 60),
        Label(kNoId, "Размер комиссионного вознаграждения банка, %:", 250, 176, 150),
        Edit(1020, 400, 174, 40),
        Label(kNoId, "Дополнительная информация:", 10, 192, 110),
        Combo(1032, 125, 190, 315, CBS_DROPDOWN | CBS_AUTOHSCROLL),
        Check(1038, "Очередность платежа", 10, 206, 85),
        Button(1040, "", 98, 204, 14, BS_BITMAP),
        Edit(1041, 115, 204, 25, ES_NUMBER),
        Label(kNoId, "Тип сессии:", 250, 206, 45),
        Combo(1042, 300, 204, 140),
    });
    // Disables the session list 1042, which is meant only because it is the last item added. An
    // item appended after it, or this line moved below AddOkCancel, would disable another control.
    t.items.back().style |= WS_DISABLED;
    AddOkCancel(t, 160, 222);
    return t;
}

// Built once, during static initialisation of the module.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {SaleOutTemplate()};
    t.bitmaps = {currency::AddFirmPicture(IDB_ADD_FIRM)};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace hastelmir
