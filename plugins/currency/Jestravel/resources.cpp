/*
 * Builds the form's dialog template and the store buttons' picture in code and publishes them as
 * the module's resources. BuyInNRTemplate lays the form out from top to bottom with shared helpers
 * for the usual rows, g_resources collects the result, and the macro at the end makes it available
 * through ResourceModule. The control ids have to agree with those the dialog class exchanges.
 */
#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace jestravel {

namespace {

using orn::res::DialogTemplate;
using namespace currency::tpl;

// Dialog items take the tab order in which they are added, so moving a call also changes how the
// keyboard walks the form.
DialogTemplate BuyInNRTemplate() {
    DialogTemplate t{IDD_BUYINNR,
                     "Заявка на покупку иностранной валюты на внебиржевом рынке (для нерезидентов )",
                     kModal,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     420,
                     300};
    AddDateAndNumber(t, 410, 1007, 1010);
    AddHeads(t, 300, 130, 215, 275, 135);
    AddItems(t, {
        Group("Покупатель", 5, 66, 410, 140),
        Label(kNoId, "Счет покупателя для списания белорусских рублей и банк, в котором данный счет открыт:", 10, 76,
              400),
    });
    // The ids are the account edit, its choose and store buttons, and the bank list.
    AddAccountRow(t, "№ счета:", 40, 86, 1011, 1005, 1020, 1004);
    // Buttons 1013 and 1021 are hidden, not left out: the dialog enables or disables every firm
    // button by id when it opens and needs the windows to exist.
    AddItems(t, {
        Label(kNoId, "Счет банка для зачисления:", 10, 104, 100),
        Edit(1000, 110, 102, 95),
        Button(1006, "Выбрать...", 210, 102, 45),
        Button(1022, "", 258, 102, 14, BS_BITMAP),
        Label(kNoId, "Банк:", 278, 104, 22),
        Combo(1025, 300, 102, 110),
        Label(kNoId,
              "Счет покупателя в ин. валюте для зачисления после покупки и банк, в котором счет открыт:", 10, 122,
              400),
        Label(kNoId, "№ счета:", 10, 134, 40),
        Edit(1008, 55, 132, 150, ES_READONLY),
        Hidden(Button(1013, "Выбрать...", 210, 132, 45)),
        Hidden(Button(1021, "", 258, 132, 14, BS_BITMAP)),
        Label(kNoId, "Банк:", 278, 134, 22),
        Combo(1012, 300, 132, 110),
    });
    AddEmployeeRow(t, 150, 1014, 1024, 1023, "Тел.:", 1056);
    AddItems(t, {
        Group("Условия покупки валюты", 5, 208, 410, 64),
        Label(kNoId, "Валюта:", 10, 220, 40),
        Combo(1016, 55, 218, 120),
        Label(kNoId, "Сумма покупки ин. валюты:", 185, 220, 100),
        Edit(1017, 290, 218, 90),
        Label(kNoId, "Курс покупки:", 10, 236, 60),
        Edit(1018, 75, 234, 80),
        Label(kNoId, "Сумма бел. рублей для покупки:", 165, 236, 120),
        Edit(1019, 290, 234, 90),
        Label(kNoId, "Тип заявки:", 10, 252, 60),
        Combo(1026, 75, 250, 200),
        Label(kNoId, "Дата расчетов:", 285, 252, 55),
        Edit(1028, 340, 250, 60),
    });
    // The currency account is read-only, and its bank list is disabled to match.
    for (auto& item : t.items)
        if (item.id == 1012) item.style |= WS_DISABLED;
    AddOkCancel(t, 150, 278);
    return t;
}

// Built once, when the module's static objects are initialised.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {BuyInNRTemplate()};
    t.bitmaps = {currency::AddFirmPicture(IDB_ADD_FIRM)};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace jestravel
