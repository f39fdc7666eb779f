/*
 * Builds the application form and the picture of its add button in code and puts both into one
 * resource table for the module. BuyOutNRTemplate combines the shared rows for date, heads,
 * accounts and employee with the form's own items, and the table is filled once, when the module's
 * static objects are initialised. The tests find controls by these numbers and the check names
 * them when it refuses, so a number must change in all of these places together.
 */
#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace eskrevan {

namespace {

using orn::res::DialogTemplate;
using namespace currency::tpl;

DialogTemplate BuyOutNRTemplate() {
    DialogTemplate t{IDD_BUYOUTNR, "Заявка на покупку иностранной валюты на БВФБ (для нерезидентов )", kModal,
                     "MS Sans Serif", 8, 0, 0, 420, 330};
    AddDateAndNumber(t, 410, 1007, 1010);
    AddHeads(t, 300, 130, 215, 275, 135);
    AddItems(t, {
        Group("Покупатель", 5, 66, 410, 80),
    });
    AddAccountRow(t, "№ счета:", 40, 76, 1011, 1005, 1020, 1004);
    AddAccountRow(t, "№ счета:", 40, 94, 1008, 1013, 1021, 1012);
    AddEmployeeRow(t, 112, 1014, 1024, 1023, "Тел.:", 1056);
    // 1035 and 1036 choose whether the amount or the equivalent is typed. WS_GROUP on 1035 opens
    // their group, so 1036 must follow it without that style for the two to exclude each other.
    // CBS_DROPDOWN lets 1031 take typed text as well as a listed one.
    AddItems(t, {
        Group("Условия покупки валюты", 5, 148, 410, 150),
        Label(kNoId, "Валюта:", 10, 160, 40),
        Combo(1016, 55, 158, 120),
        Check(1039, "Курс биржи", 185, 160, 60),
        Label(kNoId, "Макс. курс покупки:", 250, 160, 75),
        Edit(1018, 330, 158, 80),
        {1035, "Button", "", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 176, 10, 10},
        Label(kNoId, "Сумма покупки ин. валюты:", 22, 176, 115),
        Edit(1017, 140, 174, 90),
        {1036, "Button", "", BS_AUTORADIOBUTTON, 10, 192, 10, 10},
        Label(1028, "Эквивалент для покупки, BYN", 22, 192, 115),
        Edit(1019, 140, 190, 90),
        Label(kNoId, "Размер комиссионного вознаграждения банка, %:", 10, 208, 170),
        Edit(1009, 185, 206, 45),
        Label(kNoId, "Сумма комиссионного вознаграждения:", 10, 224, 170),
        Edit(1026, 185, 222, 90),
        Label(kNoId, "Общая сумма бел. рублей:", 10, 240, 170),
        Edit(1027, 185, 238, 90),
        Label(kNoId, "Дополнительная информация:", 10, 256, 110),
        Combo(1031, 125, 254, 285, CBS_DROPDOWN | CBS_AUTOHSCROLL),
        Check(1032, "Очередность платежа", 10, 272, 85),
        Edit(1033, 100, 270, 25, ES_NUMBER),
        Button(1034, "", 128, 270, 14, BS_BITMAP),
        Label(kNoId, "Тип сессии:", 250, 272, 45),
        Combo(1037, 300, 270, 110),
    });
    AddOkCancel(t, 150, 306);
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {BuyOutNRTemplate()};
    t.bitmaps = {currency::AddFirmPicture(IDB_ADD_FIRM)};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace eskrevan
