/*
 * Builds the module's dialogs and picture in code. BuyInTemplate lays out the application form
 * with the helpers of currency::tpl, and g_resources collects it with the shared goods-name dialog
 * and the add buttons' bitmap for the macro at the end. The control ids are a contract with
 * CBuyInDlg, which attaches to them by number.
 */
#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "plugins/currency/common/goodsname.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace dravilon {

namespace {

using orn::res::DialogTemplate;
using namespace currency::tpl;

// Positions are in dialog units on a form of 420 by 420. Control 1028 is hidden but must still be
// created, because DoDataExchange attaches an edit to it. Control 1019 is read-only, since its sum
// is computed from the amount and the rate.
DialogTemplate BuyInTemplate() {
    DialogTemplate t{IDD_BUYIN, "Заявка на покупку валюты на внебиржевом рынке", kModal, "MS Sans Serif", 8, 0, 0,
                     420, 420};
    AddDateAndNumber(t, 410, 1024, 1010);
    AddHeads(t, 300, 130, 215, 275, 135);
    AddItems(t, {
        Group("Покупатель", 5, 66, 410, 94),
    });
    // The ids run account, choose, store, bank. The first three must match a row of kFirmButtons:
    // 1011, 1004 and 1013 here are {1004, 1013, 1011} there.
    AddAccountRow(t, "№ счета:", 40, 76, 1011, 1004, 1013, 1003);
    AddAccountRow(t, "Счет банка для зачисления:", 45, 92, 1000, 1005, 1061, 1064);
    AddAccountRow(t, "№ счета:", 40, 108, 1006, 1009, 1060, 1007);
    AddEmployeeRow(t, 126, 1015, 1063, 1062, "Тел.:", 1056);
    AddItems(t, {
        Group("Условия покупки валюты", 5, 162, 410, 80),
        Label(kNoId, "Валюта:", 10, 174, 40),
        Combo(1016, 55, 172, 120),
        Label(kNoId, "Сумма покупки ин. валюты:", 185, 174, 100),
        Edit(1017, 290, 172, 90),
        Label(kNoId, "Курс покупки:", 10, 190, 60),
        Edit(1018, 75, 188, 80),
        Label(kNoId, "Сумма бел. рублей для покупки:", 165, 190, 120),
        Edit(1019, 290, 188, 90, ES_READONLY),
        Label(kNoId, "Тип заявки:", 10, 206, 60),
        Combo(1088, 75, 204, 200),
        Label(kNoId, "Дата расчетов:", 285, 206, 55),
        Edit(1092, 340, 204, 60),
        Hidden(Label(kNoId, "Комиссионное вознаграждение банка за обратную продажу, %:", 10, 222, 200)),
        Hidden(Edit(1028, 215, 220, 40)),

        Group("Обратная продажа", 5, 244, 410, 24),
    });
    AddAccountRow(t, "№ счета:", 40, 252, 1067, 1070, 1069, 1068);
    AddItems(t, {
        Group("Целевое направление", 5, 270, 410, 126),
        Label(kNoId, "пп. пункта 20 Инструкции:", 10, 282, 100),
        Combo(1079, 115, 280, 295),
        Label(kNoId,
              "Документы (номер, дата, название), подтверждающие основание для покупки иностранной валюты:",
              10, 296, 400),
        Edit(1021, 10, 306, 400, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN),
        Label(kNoId, "Код ТНВЭД:", 10, 352, 45),
        Edit(1080, 60, 350, 50, ES_NUMBER),
        Button(1065, "...", 112, 350, 14),
        Label(kNoId, "Название товара:", 135, 352, 60),
        Edit(1084, 200, 350, 210),
        Label(kNoId, "Очередность платежа", 10, 370, 85),
        Edit(1094, 100, 368, 25, ES_NUMBER),
        Button(1093, "", 128, 368, 14, BS_BITMAP),
    });
    // The multi-line edit gets its height afterwards, as its Edit call passes none. From 306 a
    // height of 40 ends at 346, just above the row that starts at 350.
    for (auto& item : t.items)
        if (item.id == 1021) item.cy = 40;
    AddOkCancel(t, 150, 400);
    return t;
}

// The lambda is called on the spot, so the table is filled once during static initialisation and
// stays constant afterwards.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {BuyInTemplate(), currency::GoodsNameTemplate()};
    t.bitmaps = {currency::AddFirmPicture(IDB_ADD_FIRM)};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace dravilon
