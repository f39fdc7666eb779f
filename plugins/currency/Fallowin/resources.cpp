/*
 * Builds the conversion form's dialog template and the add buttons' picture in code and gathers
 * them in one table when the module is loaded. The macro at the end publishes that table under the
 * name ResourceModule, which kConversionForm hands on together with the template id. The control
 * ids are a contract with conversiondlg.cpp, which finds its controls by these numbers.
 */
#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace fallowin {

namespace {

using orn::res::DialogTemplate;
using namespace currency::tpl;

// Positions and sizes are in dialog units, which follow the font, so another font or size would
// scale the whole form.
DialogTemplate ConversionTemplate() {
    DialogTemplate t{IDD_CONVERSION, "Заявка на конверсию", kModal, "MS Sans Serif", 8, 0, 0, 452, 317};
    AddDateAndNumber(t, 442, 1009, 1010);
    // The order of the items is the tab order, so a moved line also changes the way through the
    // form by keyboard. The ids of an account row belong together as in kAccountButtons: edit 1021
    // with add 1026 and choose 1022, 1014 with 1028 and 1025, 1011 with 1027 and 1023. The texts
    // carry kNoId, as no code addresses them.
    AddItems(t,
             {
                 Label(kNoId, "Тип заявки:", 272, 14, 47),
                 Combo(1019, 320, 12, 122),
                 Label(kNoId, "Должность руководителя:", 10, 30, 104),
                 Edit(1076, 116, 28, 194),
                 Label(kNoId, "Дата расчетов:", 316, 30, 61),
                 Edit(1034, 380, 28, 62),
                 Label(kNoId, "ФИО руководителя:", 10, 46, 78),
                 Edit(1077, 90, 44, 140),
                 Label(kNoId, "Гл. бухгалтер:", 235, 46, 57),
                 Edit(1078, 294, 44, 148),

                 Group("Реквизиты продавца:", 5, 66, 442, 88),
                 Label(kNoId,
                       "Счет продавца для списания иностранной валюты и банк, в котором данный счет открыт:",
                       10, 74, 420),
                 Label(kNoId, "№ счета:", 10, 86, 40),
                 Edit(1021, 55, 84, 150),
                 Label(kNoId, "Банк:", 210, 86, 22),
                 Combo(1020, 235, 84, 140),
                 Button(1026, "", 378, 84, 14, BS_BITMAP),
                 Button(1022, "Выбрать...", 395, 84, 45),
                 Label(kNoId, "Счет зачисления полученной валюты после конверсии:", 10, 100, 420),
                 Label(kNoId, "№ счета:", 10, 112, 40),
                 Edit(1014, 55, 110, 150),
                 Label(kNoId, "Банк:", 210, 112, 22),
                 Combo(1024, 235, 110, 140),
                 Button(1028, "", 378, 110, 14, BS_BITMAP),
                 Button(1025, "Выбрать...", 395, 110, 45),
                 Label(kNoId, "Ф.И.О. сотрудника:", 10, 132, 76),
                 Edit(1007, 88, 130, 147),
                 Label(kNoId, "Тел.", 240, 132, 20),
                 Edit(1008, 265, 130, 100),
                 Button(1062, "", 378, 130, 14, BS_BITMAP),
                 Button(1063, "Выбрать...", 395, 130, 45),

                 Group("Реквизиты банка (счета)", 5, 156, 442, 72),
                 Label(kNoId, "Корр. счет в инобанке:", 10, 166, 100),
                 Label(kNoId, "№ счета:", 10, 178, 40),
                 Edit(1029, 55, 176, 150),
                 Label(kNoId, "в инобанке:", 210, 178, 48),
                 Edit(1030, 260, 176, 182),
                 Label(kNoId, "Счет конверсии:", 10, 194, 100),
                 Label(kNoId, "№ счета:", 10, 208, 40),
                 Edit(1011, 55, 206, 150),
                 Label(kNoId, "Банк:", 210, 208, 22),
                 Combo(1031, 235, 206, 140),
                 Button(1027, "", 378, 206, 14, BS_BITMAP),
                 Button(1023, "Выбрать...", 395, 206, 45),

                 Group("Условия конверсии", 5, 230, 442, 64),
                 Label(kNoId, "Конвертируемая валюта:", 10, 240, 120),
                 Label(kNoId, "Валюта:", 10, 254, 40),
                 Combo(1016, 55, 252, 120),
                 Label(kNoId, "Сумма конверсии:", 185, 254, 77),
                 Edit(1017, 264, 252, 64),
                 Label(kNoId, "Курс конверсии:", 330, 254, 64),
                 Edit(1018, 395, 252, 47),
                 Label(kNoId, "Валюта в результате конверсии:", 10, 268, 140),
                 Label(kNoId, "Валюта:", 10, 280, 40),
                 Combo(1001, 55, 278, 120),
                 Label(kNoId, "Сумма получаемая:", 185, 280, 77),
                 Edit(1002, 264, 278, 86),
             });
    AddOkCancel(t, 160, 299);
    // Changes the caption of the item before the last, counting on AddOkCancel having just
    // appended its two buttons. An item added between these lines would shift the index, and
    // another control would get the text.
    t.items[t.items.size() - 2].text = "Ok";
    return t;
}

// The lambda runs once, during static initialisation, and the table is constant afterwards.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {ConversionTemplate()};
    t.bitmaps = {currency::AddFirmPicture(IDB_ADD_FIRM)};
    return t;
}();

} // namespace

// Stands outside the unnamed namespace but inside fallowin, because resource.h declares
// fallowin::ResourceModule for use by other sources.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace fallowin
