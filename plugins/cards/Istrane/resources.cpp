#include "platform/win/resources/resources.h"

#include "cardtemplates.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace istrane {

namespace {

using orn::res::DialogTemplate;
using namespace orn::cards::tmpl;

// The form of type 241 (old) holds the card kinds and the limits; that of 253 the RUB button.
DialogTemplate FormTemplate(bool old) {
    DialogTemplate t{static_cast<UINT>(old ? IDD_ISTRANE_FORM241 : IDD_ISTRANE_FORM253), "", WS_CHILD,
                     "MS Sans Serif", 8, 0, 0, 400, static_cast<short>(old ? 430 : 370)};
    t.items = ClientRows(240, 300, 68);
    t.items.insert(t.items.end(), {
        Label("Договор счета: №", 7, 45, 65),
        Edit(1025, 75, 43, 100),
        Label("от", 180, 45, 12),
        Edit(1026, 195, 43, 60),
        Label(old ? "1.Краткое наименование клиента" : "1.Краткое наименование клиента (юридического лица/ИП)", 7,
              63, 300),
        Edit(1027, 7, 73, 386, ES_UPPERCASE),
        Label(old ? "2.Наименование клиента латинскими буквами (как будет нанесено на карточку)"
                  : "2.Наименование клиента (юридического лица/ИП)  латинскими буквами (как будет нанесено на "
                    "карточку)",
              7, 91, 386, 16),
        Edit(1028, 7, 109, 386, ES_UPPERCASE),
        {kNoId, "Button", "3.Резидентство", BS_GROUPBOX, 7, 126, 190, 24},
        Radio(1029, "Резидент", 15, 137, 80, true),
        Radio(1030, "Нерезидент", 100, 137, 80),
        {kNoId, "Button", "4.Схема зачисления", BS_GROUPBOX, 203, 126, 190, 24},
        Radio(1031, "Индивидуальный баланс", 210, 137, 90, true),
        Radio(1032, "Общий доступ", 305, 137, 80),
        {kNoId, "Button", "5.Валюта счета", BS_GROUPBOX, 7, 154, 386, 24},
        Radio(1033, "EUR", 15, 165, 50, true),
        Radio(1034, "USD", 75, 165, 50),
        Radio(1035, "BYN", 135, 165, 50),
    });
    short y = 182;
    if (old) {
        t.items.push_back({kNoId, "Button", "6.Вид карты", BS_GROUPBOX, 7, y, 386, 36});
        const char* const kinds[6] = {"Visa Electron", "Visa Classic", "Visa Gold",
                                      "MasterCard",    "MasterCard АКБ", "Maestro"};
        for (int i = 0; i < 6; ++i)
            t.items.push_back(Radio(static_cast<UINT>(1036 + i), kinds[i], static_cast<short>(15 + (i % 3) * 120),
                                    static_cast<short>(y + 11 + (i / 3) * 12), 110, i == 0));
        y += 40;
        t.items.push_back({kNoId, "Button", "7.Лимиты", BS_GROUPBOX, 7, y, 386, 24});
        t.items.push_back(Radio(1042, "Стандартные", 15, static_cast<short>(y + 11), 80, true));
        t.items.push_back(Radio(1043, "Индивидуальные", 100, static_cast<short>(y + 11), 80));
        t.items.push_back({1050, "Button", "Оформить лимиты", WS_TABSTOP | BS_PUSHBUTTON, 300,
                           static_cast<short>(y + 9), 80, 13});
        y += 28;
    } else {
        t.items.push_back(Radio(1051, "RUB", 195, 165, 50));
    }
    t.items.push_back(Label(old ? "8.Юридический адрес (город, улица, дом)" : "6.Юридический адрес (город, улица, дом)",
                            7, y, 300));
    t.items.push_back(Edit(1044, 7, static_cast<short>(y + 10), 386));
    y += 28;
    t.items.push_back(Label(old ? "9.Уполномоченное контактное лицо:" : "7.Уполномоченное контактное лицо:", 7, y, 300));
    t.items.push_back(Label("Фамилия:", 14, static_cast<short>(y + 14), 40));
    t.items.push_back(Edit(1045, 60, static_cast<short>(y + 12), 150));
    t.items.push_back(Label("Имя:", 14, static_cast<short>(y + 30), 40));
    t.items.push_back(Edit(1046, 60, static_cast<short>(y + 28), 150));
    t.items.push_back(Label("Отчество:", 14, static_cast<short>(y + 46), 40));
    t.items.push_back(Edit(1047, 60, static_cast<short>(y + 44), 150));
    t.items.push_back(Label("телефон:", 220, static_cast<short>(y + 14), 70));
    t.items.push_back(Edit(1022, 295, static_cast<short>(y + 12), 90));
    t.items.push_back(Label("факс:", 220, static_cast<short>(y + 30), 70));
    t.items.push_back(Edit(1024, 295, static_cast<short>(y + 28), 90));
    t.items.push_back(Label("мобильный телефон:", 220, static_cast<short>(y + 46), 70));
    t.items.push_back(Edit(1023, 295, static_cast<short>(y + 44), 90));
    t.items.push_back(Label("e-mail:", 14, static_cast<short>(y + 62), 40));
    t.items.push_back(Edit(1048, 60, static_cast<short>(y + 60), 150));
    t.items.push_back(Label("Дата заявления:", 7, static_cast<short>(y + 82), 60));
    t.items.push_back(Edit(1049, 70, static_cast<short>(y + 80), 60));
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {HostDialog(IDD_ISTRANE_HOST, 420, 330), FormTemplate(true), FormTemplate(false)};
    t.icons = {{IDI_ISTRANE, 32, 32, {}}};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace istrane
