/*
 * Builds the resources of the module in code: one dialog template and the picture for its add
 * buttons, gathered in a table that is published through ResourceModule. The account rows come
 * from a shared helper, the other items are listed with their coordinates. The control ids are the
 * contract with CSaleInDialog and CheckSaleIn, which bind, enable and focus controls by these
 * numbers, so an id has to change in all of them together.
 */
#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace iscavorn {

namespace {

using orn::res::DialogTemplate;
using namespace currency::tpl;

// A label of two lines beside a field at y, its lines around the field's.
orn::res::DialogItem TwoLineLabel(const char* text, short x, short y, short cx) {
    // Starts 2 units above the field and is 16 high: beside a field at y = 100 the label spans 98
    // to 114.
    orn::res::DialogItem label = Label(kNoId, text, x, static_cast<short>(y - 2), cx);
    label.cy = 16;
    return label;
}

// One account row: the account, its bank, and the choose and add buttons; a
// long label takes two lines.
void AccountRow(DialogTemplate& t, const char* label, UINT account, UINT bank, UINT choose, UINT add, short y,
                bool twoLines = false) {
    // A one-line label is set 2 units lower than the field, to line up with the text inside it.
    t.items.push_back(twoLines ? TwoLineLabel(label, 10, y, 75) : Label(kNoId, label, 10, static_cast<short>(y + 2), 75));
    t.items.push_back(Edit(account, 90, y, 150));
    t.items.push_back(Label(kNoId, "Банк:", 245, static_cast<short>(y + 2), 22));
    t.items.push_back(Combo(bank, 270, y, 100));
    // Has no caption because BS_BITMAP makes the button show a picture.
    t.items.push_back(Button(add, "", 373, y, 14, BS_BITMAP));
    t.items.push_back(Button(choose, "Выбрать...", 390, y, 45));
}

DialogTemplate SaleInTemplate() {
    DialogTemplate t{IDD_SALEIN, "Заявка на продажу валюты на внебиржевом рынке", kModal, "MS Sans Serif", 8, 0, 0,
                     451, 257};
    // Items are appended in the order they are listed, which in a dialog template is also the tab
    // order.
    AddDateAndNumber(t, 441, 1010, 1011);
    AddItems(t, {
        Label(kNoId, "Тип заявки:", 275, 14, 45),
        Combo(1019, 320, 12, 120),
        Label(kNoId, "Должность руководителя:", 10, 30, 95),
        Edit(1076, 110, 28, 200),
        Label(kNoId, "Дата расчетов:", 320, 30, 55),
        Edit(1079, 380, 28, 60),
        Label(kNoId, "ФИО руководителя:", 10, 46, 70),
        Edit(1077, 80, 44, 150),
        Label(kNoId, "Гл. бухгалтер:", 235, 46, 55),
        Edit(1078, 290, 44, 150),
        Group("Продавец", 5, 66, 441, 110),
        Label(kNoId, "Счет продавца для списания иностранной валюты и банк, в котором данный счет открыт:", 10,
              74, 420),
    });
    // The choose id comes before the add id here, as in kAccountButtons of the dialog.
    AccountRow(t, "№ счета:", 1033, 1034, 1035, 1037, 84);
    AccountRow(t, "Счет банка для зачисления:", 1027, 1028, 1006, 1038, 100, true);
    AccountRow(t, "Счет банка-корреспондента:", 1032, 1040, 1007, 1041, 116, true);
    t.items.push_back(Label(kNoId,
                            "Счет зачисления эквивалента за продаваемую валюту и банк, в котором данный счет открыт:",
                            10, 132, 420));
    AccountRow(t, "№ счета:", 1023, 1026, 1031, 1036, 142);
    // Field 1039 is read-only since the form computes it from amount and rate.
    for (const auto& item : std::initializer_list<orn::res::DialogItem>{
             Label(kNoId, "Ф.И.О. сотрудника:", 10, 160, 70), Edit(1029, 85, 158, 150), Label(kNoId, "Тел.:", 240, 160, 20),
             Edit(1030, 265, 158, 100), Button(1062, "", 373, 158, 14, BS_BITMAP),
             Button(1063, "Выбрать...", 390, 158, 45), Group("Условия продажи валюты", 5, 178, 441, 56),
             Label(kNoId, "Валюта:", 10, 190, 40), Combo(1016, 55, 188, 120),
             TwoLineLabel("Сумма продажи ин. валюты:", 185, 188, 100), Edit(1017, 290, 188, 90),
             Label(kNoId, "Курс продажи:", 10, 206, 60), Edit(1018, 75, 204, 80),
             TwoLineLabel("Сумма в бел. рублях получаемых от продажи:", 165, 204, 120),
             Edit(1039, 290, 204, 90, ES_READONLY)})
        t.items.push_back(item);
    AddOkCancel(t, 160, 238);
    // Relies on AddOkCancel having just appended its two buttons, OK first; anything pushed
    // between these lines would get the caption instead.
    t.items[t.items.size() - 2].text = "Ok";
    return t;
}

// Filled once, by a lambda run when the module's static objects are initialised.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {SaleInTemplate()};
    t.bitmaps = {currency::AddFirmPicture(IDB_ADD_FIRM)};
    return t;
}();

} // namespace

// Defines the ResourceModule that the entry points and the plug-in description refer to.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace iscavorn
