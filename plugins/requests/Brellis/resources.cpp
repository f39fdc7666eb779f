#include "platform/win/resources/resources.h"

#include "plugins/requests/common/acquiring.h"
#include "platform/win/controls/controls.h"
#include "resource.h"
#include "pluginlib/hosttemplate.h"
#include "pluginlib/moduleresources.h"

namespace brellis {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

constexpr WORD kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx, short cy = 8) {
    return {kNoId, "Static", text, 0, x, y, cx, cy};
}
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = WS_TABSTOP) {
    const DWORD style = WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}
DialogItem Check(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10};
}
DialogItem Radio(UINT id, const char* text, short x, short y, short cx, bool first) {
    const DWORD style = BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0);
    return {id, "Button", text, style, x, y, cx, 10};
}
DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

DialogTemplate HostTemplate() {
    return orn::formhost::HostTemplate(IDD_BRELLIS_HOST, 478, 342, {176, 322, 60, 14}, {242, 322, 60, 14});
}

DialogTemplate FormTemplate() {
    constexpr DWORD kReadOnly = ES_READONLY;
    DialogTemplate t{IDD_BRELLIS_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 427, 825};
    t.items = {
        Label("Дата", 7, 9, 20),
        Edit(1003, 30, 7, 50),
        Label("УНП", 95, 9, 20),
        Edit(1004, 118, 7, 60, kReadOnly),
        // The legal entity, on the left.
        Label("Полное наименование юр. лица", 7, 24, 200),
        Edit(1002, 7, 33, 205, kReadOnly),
        Label("Юридический адрес", 7, 48, 200),
        Edit(1005, 7, 57, 205),
        Label("Телефон", 7, 72, 60),
        Edit(1008, 7, 81, 100),
        Label("Факс", 112, 72, 60),
        Edit(1010, 112, 81, 100),
        Label("Адрес электронной почты", 7, 96, 200),
        Edit(1011, 7, 105, 205),
        Label("Свидетельство о регистрации №", 7, 120, 200),
        Edit(1031, 7, 129, 205),
        Label("Расчетный счет", 7, 144, 100),
        {1012, "Edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED, 7, 153, 205, 12},
        Label("Валютный счет", 7, 168, 100),
        {1013, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 7, 177, 205, 100},
        // The trade point, the bank and the contact person, on the right.
        Group("Фирма (ОТС)", 218, 22, 202, 74),
        Label("Фирменное (торговое) наименование", 223, 32, 123),
        Edit(1006, 223, 41, 120),
        Label("Телефон", 348, 32, 60),
        Edit(1009, 348, 41, 67),
        Label("Местонахождение", 223, 58, 100),
        Edit(1007, 223, 67, 192),
        Group("Банк", 218, 98, 202, 62),
        Label("Наименование", 223, 108, 100),
        Edit(1014, 223, 117, 130, kReadOnly),
        Label("Код", 358, 108, 30),
        {1015, "Edit", "", WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_DISABLED, 358, 117, 57, 12},
        Label("Адрес", 223, 134, 100),
        Edit(1016, 223, 143, 192, kReadOnly),
        Label("Лицо в ОТС для связи", 218, 164, 120),
        Edit(1017, 218, 177, 120),
        Label("Телефон", 343, 164, 60),
        Edit(1018, 343, 177, 77),
        // The business.
        Label("Сколько лет существует организация", 7, 196, 200),
        Edit(1019, 212, 194, 40, WS_TABSTOP | ES_NUMBER),
        Label("Сколько лет существует деятельность по указанному адресу", 7, 211, 200),
        Edit(1020, 212, 209, 40),
        Label("Кол-во торговых точек", 7, 226, 200),
        Edit(1021, 212, 224, 40),
        Group("Вид деятельности", 7, 240, 413, 46),
        Check(1103, "Розничная торговля", 12, 251, 100),
        Check(1104, "Предприятие общественного питания", 115, 251, 150),
        Check(1105, "Универсальный магазин", 270, 251, 140),
        Check(1108, "Универсальный магазин при АЗС", 12, 263, 130),
        Check(1109, "Оптовая торговля", 145, 263, 80),
        Check(1110, "Гостиничные услуги", 230, 263, 90),
        Check(1111, "АЗС", 325, 263, 40),
        Check(1112, "Прочее", 12, 274, 60),
        Label("Предлагаемые товары и услуги", 7, 292, 200),
        Edit(1023, 7, 301, 413),
        Label("Предыдущий банк-эквайер", 7, 316, 200),
        Edit(1024, 7, 325, 413),
        {kNoId, "Static", "Используемое оборудование:", 0, 7, 340, 100, 8, 0, true},
        {1113, "Button", "Собственное", WS_TABSTOP | BS_AUTOCHECKBOX, 110, 340, 60, 10, 0, true},
        {1114, "Button", "Передаваемое банком во временное пользование", WS_TABSTOP | BS_AUTOCHECKBOX, 175,
         340, 200, 10, 0, true},
        Label("Предполагаемый оборот по одному терминалу в месяц (рублей)", 7, 344, 300),
        Edit(1027, 320, 342, 100),
        Label("Предполагаемая доля в оборотах карточек марвобанка, %", 7, 359, 300),
        Edit(1028, 320, 357, 100),
        Label("Предполагаемая доля в оборотах карточек других банков РБ, %", 7, 374, 300),
        Edit(1029, 320, 372, 100),
        Label("Предполагаемая доля в оборотах карточек иностранных банков, %", 7, 389, 300),
        Edit(1030, 320, 387, 100),
        Label("Количество учредителей", 7, 404, 100),
        Edit(1032, 110, 402, 40),
        {acquiring::IDC_FACES_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 7, 418, 413, 60},
        {acquiring::IDC_COPY_FOUNDER, "Button", "Основной учредитель и директор одно лицо",
         WS_TABSTOP | BS_PUSHBUTTON, 7, 481, 180, 14},
        {acquiring::IDC_FOUNDERS_INFO, "Button", "Информация об учредителях ОТС", WS_TABSTOP | BS_PUSHBUTTON,
         280, 481, 140, 14},
        Group("Информация для печати на чеке", 7, 500, 413, 48),
        Label("Организация", 12, 512, 60),
        Edit(1062, 75, 510, 340),
        Label("Адрес", 12, 528, 40),
        Edit(1063, 75, 526, 200),
        Label("Телефон", 280, 528, 35),
        Edit(1064, 318, 526, 97),
        Group("Информация о помещениях ОТС", 7, 552, 413, 168),
        Label("Помещение", 12, 564, 50),
        Radio(1079, "Арендуемое", 65, 563, 60, true),
        Radio(1080, "Собственное", 130, 563, 60, false),
        Label("Кол-во сотрудников", 12, 580, 90),
        Edit(1067, 105, 578, 40),
        Label("С кем проводилось собеседование", 12, 596, 120),
        Edit(1068, 12, 605, 190),
        Label("Общая площадь (м. кв.)", 12, 622, 90),
        Edit(1069, 105, 620, 40),
        Label("Помещения:", 12, 638, 50),
        Check(1070, "Галерея", 12, 648, 60),
        Check(1071, "Магазин", 75, 648, 60),
        Check(1072, "Административное здание", 12, 660, 120),
        Label("Прочее", 12, 676, 40),
        Edit(1073, 12, 685, 190),
        Label("Часы работы", 210, 564, 60),
        {1101, "GXWND", "", WS_TABSTOP | WS_BORDER, 210, 574, 205, 120},
        Label("Прочие виды деятельности по данному адресу", 12, 700, 195),
        Edit(1081, 210, 698, 205),
        Label("Есть ли другие торговые точки", 7, 726, 120),
        Radio(1106, "Да", 130, 725, 30, true),
        Radio(1107, "Нет", 165, 725, 30, false),
        Label("Если \"да\", перечислите", 200, 726, 90),
        Edit(1082, 290, 724, 130),
        Group("Информация о финансовом состоянии", 7, 740, 413, 80),
        Check(1083, "Наличие картотеки", 12, 751, 100),
        Check(1084, "Наличие задолженности по кредитам", 115, 751, 150),
        Check(1085, "Наличие охраны, тревожной кнопки и .т п.", 270, 751, 145),
        Label("Остаток на расчетном счете (рублей)", 12, 768, 200),
        Edit(1086, 215, 766, 100),
        Label("Среднедневное количество покупателей", 12, 784, 200),
        Edit(1087, 215, 782, 100),
        Label("Годовой оборот (рублей)", 12, 800, 200),
        Edit(1088, 215, 798, 100),
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {HostTemplate(), FormTemplate(), acquiring::FoundersInfoTemplate()};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace brellis
