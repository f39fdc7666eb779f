#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "plugins/currency/common/goodsname.h"
#include "resource.h"

namespace dravilon {

namespace {

using orn::res::DialogTemplate;
using namespace currency::tpl;

DialogTemplate BuyInTemplate() {
    DialogTemplate t{IDD_BUYIN, "Заявка на покупку валюты на внебиржевом рынке", kModal, "MS Sans Serif", 8, 0, 0,
                     420, 420};
    t.items = {
        Group("Общие", 5, 3, 410, 60),
        Label(kNoId, "Дата заявки:", 10, 14, 60),
        Edit(1024, 75, 12, 55),
        Label(kNoId, "Номер заявки:", 140, 14, 60),
        Edit(1010, 205, 12, 60, ES_NUMBER),
        Label(kNoId, "Должность руководителя:", 10, 30, 95),
        Edit(1076, 110, 28, 300),
        Label(kNoId, "ФИО руководителя:", 10, 46, 70),
        Edit(1077, 80, 44, 130),
        Label(kNoId, "Гл. бухгалтер:", 215, 46, 55),
        Edit(1078, 275, 44, 135),

        Group("Покупатель", 5, 66, 410, 94),
        Label(kNoId, "№ счета:", 10, 78, 40),
        Edit(1011, 55, 76, 150),
        Button(1004, "Выбрать...", 210, 76, 45),
        Button(1013, "", 258, 76, 14, BS_BITMAP),
        Label(kNoId, "Банк:", 278, 78, 22),
        Combo(1003, 300, 76, 110),
        Label(kNoId, "Счет банка для зачисления:", 10, 94, 45),
        Edit(1000, 55, 92, 150),
        Button(1005, "Выбрать...", 210, 92, 45),
        Button(1061, "", 258, 92, 14, BS_BITMAP),
        Label(kNoId, "Банк:", 278, 94, 22),
        Combo(1064, 300, 92, 110),
        Label(kNoId, "№ счета:", 10, 110, 40),
        Edit(1006, 55, 108, 150),
        Button(1009, "Выбрать...", 210, 108, 45),
        Button(1060, "", 258, 108, 14, BS_BITMAP),
        Label(kNoId, "Банк:", 278, 110, 22),
        Combo(1007, 300, 108, 110),
        Label(kNoId, "Ф.И.О. сотрудника:", 10, 128, 70),
        Edit(1015, 85, 126, 150),
        Button(1063, "Выбрать...", 240, 126, 45),
        Button(1062, "", 288, 126, 14, BS_BITMAP),
        Label(kNoId, "Тел.:", 310, 128, 20),
        Edit(1056, 330, 126, 80),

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
        Label(kNoId, "№ счета:", 10, 254, 40),
        Edit(1067, 55, 252, 150),
        Button(1070, "Выбрать...", 210, 252, 45),
        Button(1069, "", 258, 252, 14, BS_BITMAP),
        Label(kNoId, "Банк:", 278, 254, 22),
        Combo(1068, 300, 252, 110),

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
    };
    for (auto& item : t.items)
        if (item.id == 1021) item.cy = 40;
    AddOkCancel(t, 150, 400);
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {BuyInTemplate(), currency::GoodsNameTemplate()};
    t.bitmaps = {currency::AddFirmPicture(IDB_ADD_FIRM)};
    return t;
}();

const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace dravilon
