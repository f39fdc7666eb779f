#include "platform/win/resources/resources.h"

#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "plugins/questionnaires/common/participations.h"
#include "incometable.h"
#include "takingtable.h"
#include "resource.h"

namespace faldoric {

namespace {

using orn::res::DialogTemplate;
using quest::PageLayout;

DialogTemplate MainDialog() {
    DialogTemplate t{IDD_FALDORIC_DIALOG,
                     "Dialog",
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     500,
                     315};
    t.items = {
        {IDC_PAGES, "SysTabControl32", "Tab1", WS_TABSTOP, 5, 5, 490, 272},
        {IDC_HINT1, "Static", "Ctrl+R - Отмена выбора всех установленных переключателей", 0, 5, 281, 215, 8},
        {IDC_HINT_RADIO, "Button", "", BS_AUTORADIOBUTTON | WS_GROUP, 222, 280, 10, 10},
        {IDC_HINT2, "Static", "в текущем блоке (деактивация)", 0, 235, 281, 120, 8},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 160, 295, 55, 14},
        {IDC_DRAFT, "Button", "В черновик", WS_TABSTOP, 222, 295, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 284, 295, 55, 14},
    };
    return t;
}

struct Labelled {
    const char* label;
    WORD id;
};

// Label and edit, one a line.
void Edits(PageLayout& l, std::initializer_list<Labelled> edits, short labelWidth = 140) {
    for (const Labelled& e : edits) {
        l.Text(e.label, 10, labelWidth), l.Edit(e.id, static_cast<short>(15 + labelWidth), 300), l.Line();
    }
}

// A question answered "Да" or "Нет", the first button first.
void YesNo(PageLayout& l, const char* question, WORD yes, WORD no, const char* first = "Да",
           const char* second = "Нет", WORD help = 0) {
    l.Text(question, 10, 330), l.Radio(yes, first, 345, 40, true), l.Radio(no, second, 390, 40);
    if (help) l.Button(help, "?", 435, 12);
    l.Line();
}

// The small button of a field's help pop-up.
void Help(PageLayout& l, WORD id, short x) {
    l.Button(id, "?", x, 10);
}

DialogTemplate Statement() {
    PageLayout l;
    l.Group("Запрашиваемая сумма финансирования");
    l.Text("Сумма:", 15, 40), l.Edit(1006, 60, 90, ES_RIGHT);
    l.Text("Валюта:", 160, 30), l.List(1007, 195, 180), l.Line();
    l.Text("Мин.:", 15, 30), l.Text("", 50, 100, 8, 1632);
    l.Text("Макс.:", 160, 30), l.Text("", 195, 100, 8, 1633), l.Line();
    l.Text("Кратность:", 15, 40), l.Text("", 60, 100, 8, 1634), l.Line();
    l.EndGroup();
    l.Text("Срок финансирования:", 10, 90), l.Radio(1515, "лет /", 105, 35, true),
        l.Radio(1516, "мес.", 145, 35), l.Edit(1008, 185, 40), l.Line(18);
    l.Text("Адрес сайта:", 10, 60, 8, 1028), l.Edit(1029, 75, 300), l.Line();
    return l.Page(IDD_STATEMENT);
}

DialogTemplate Organization() {
    PageLayout l;
    Edits(l, {{"Наименование:", 1032}});
    l.Text("Организационно-правовая форма", 10, 120), l.List(1486, 135, 240), l.Check(1575, "иная", 385, 40),
        l.Line();
    l.Edit(1442, 135, 335), l.Line();
    Edits(l, {{"УНП:", 1034}});
    l.Text("Резидентство:", 10, 80), l.Radio(1272, "резидент", 95, 60, true),
        l.Radio(1113, "нерезидент", 160, 60), l.Line();
    l.Group("Юридический адрес");
    l.Text("Адрес:", 10, 50), l.Edit(1550, 60, 345, ES_READONLY), l.Button(1551, "Заполнить...", 410, 55),
        l.Line();
    Edits(l, {{"Телефон №1:", 1037},
              {"Телефон №2:", 1038},
              {"Телефон №3:", 1039},
              {"Факс:", 1040},
              {"E-mail:", 1041}});
    l.EndGroup();
    l.Check(1042, "Совпадают с юридическими", 10, 200), l.Line();
    l.Group("Фактический адрес");
    l.Text("Адрес:", 10, 50), l.Edit(1552, 60, 345, ES_READONLY), l.Button(1553, "Заполнить...", 410, 55),
        l.Line();
    Edits(l, {{"Телефон №1:", 1044},
              {"Телефон №2:", 1045},
              {"Телефон №3:", 1046},
              {"Факс:", 1047},
              {"E-mail:", 1043}});
    l.EndGroup();
    l.Text("Регистрирующий орган:", 10, 90), l.List(1475, 105, 350), Help(l, 1510, 458), l.Line();
    Edits(l, {{"Регистрационный номер:", 1049},
              {"Дата регистрации:", 1050},
              {"Дата начала хоз. деятельности:", 1051}});
    l.Text("Распределение уставного фонда", 10, 200), l.Line(12);
    l.Add({1054, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 60});
    l.Line(64);
    YesNo(l, "Участвует ли предприятие в деятельности других предприятий", 1430, 1114, "Нет", "Да");
    l.Add({1055, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 60});
    l.Line(64);
    l.Text("Банковские реквизиты", 10, 200), l.Line(12);
    l.Add({1060, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 80});
    l.Line(84);
    l.Text("Статус:", 10, 40), l.Radio(1586, "Самостоятельное предприятие", 55, 120, true),
        l.Radio(1163, "Филиал предприятия", 180, 90),
        l.Radio(1252, "Представительство иностранной организации", 275, 190), Help(l, 1511, 468), l.Line();
    YesNo(l, "Являетесь ли инсайдером по отношению к банку", 1273, 1162, "Да", "Нет", 1507);
    l.Memo(1067, 10, 460, 24);
    Help(l, 1508, 458);
    l.Check(1068, "в \"Марвобанк\" ОАО", 10, 110),
        l.Check(1069, "в ЗАО \"Hestavon-Leasing Lithuania, UAB\"", 125, 170), l.Line();
    l.Check(1070, "в СООО \"Хеставон-Лизинг\"", 10, 110), l.Check(1071, "другие члены группы DKV", 125, 170),
        l.Line();
    l.Memo(1072, 10, 460, 24);
    YesNo(l, "Входит ли предприятие в группу взаимосвязанных компаний", 1073, 1074, "Да", "Нет", 1509);
    l.Text("Если да, то укажите членов группы, виды их деятельности, обслуживающий банк", 10, 400),
        l.Line(12);
    l.Memo(1075, 10, 460, 24);
    return l.Page(IDD_ORGANIZATION);
}

DialogTemplate MainFaces() {
    PageLayout l;
    const struct {
        const char* title;
        WORD ids[20];
        WORD reg[2], home[2];
    } persons[2] = {{"Руководитель",
                     {1122, 1121, 1123, 1124, 1083, 1093, 1274, 1465, 1078, 1080,
                      1082, 1081, 1110, 1126, 1127, 1092, 1111, 1125, 1084, 1086},
                     {1559, 1560},
                     {1561, 1562}},
                    {"Главный бухгалтер",
                     {1128, 1129, 1130, 1131, 1085, 1115, 1275, 1466, 1091, 1117,
                      1119, 1118, 1140, 1149, 1150, 1151, 1152, 1153, 1154, 1155},
                     {1563, 1564},
                     {1565, 1566}}};
    for (int i = 0; i < 2; ++i) {
        const auto& p = persons[i];
        const WORD* id = p.ids;
        if (i == 1) YesNo(l, "Главный бухгалтер имеется", 1505, 1075);
        l.Group(p.title);
        l.Text("Фамилия:", 15, 40), l.Edit(id[0], 60, 100), l.Text("Имя:", 170, 25), l.Edit(id[1], 200, 100),
            l.Text("Отчество:", 310, 40), l.Edit(id[2], 355, 110), l.Line();
        l.Text("Гражданство:", 15, 55), l.List(id[3], 75, 150);
        if (i == 0) Help(l, 1516, 226);
        l.Text("Дата рождения:", 237, 60), l.Edit(id[4], 300, 60), l.Line();
        l.Text("Место рождения:", 15, 60), l.List(id[5], 80, 150), l.Edit(id[6], 240, 225), l.Line();
        l.Text("Тип документа:", 15, 60), l.List(id[7], 80, 100), l.Text("Номер:", 190, 30),
            l.Edit(id[8], 225, 80), Help(l, i == 0 ? 1508 : 1512, 307), l.Line();
        l.Text("Личный номер/ Идентификационный №:", 15, 140), l.Edit(id[9], 160, 100),
            Help(l, i == 0 ? 1509 : 1513, 262), l.Line();
        l.Text("Кем выдан:", 15, 45), l.Edit(id[10], 65, 248), Help(l, i == 0 ? 1510 : 1514, 314),
            l.Text("Дата выдачи:", 327, 50), l.Edit(id[11], 380, 60), l.Line();
        l.Text("Адрес регистрации:", 15, 70), l.Edit(p.reg[0], 90, 315, ES_READONLY),
            l.Button(p.reg[1], "Заполнить...", 410, 55), l.Line();
        l.Check(id[12], "Совпадает с адресом по месту регистрации (прописки)", 15, 250), l.Line();
        l.Text("Адрес проживания:", 15, 70), l.Edit(p.home[0], 90, 315, ES_READONLY),
            l.Button(p.home[1], "Заполнить...", 410, 55), l.Line();
        l.Text("Домашний:", 15, 40), l.Edit(id[13], 60, 90), l.Text("Мобильный:", 160, 45),
            l.Edit(id[14], 210, 90), l.Line();
        l.Text("Рабочий:", 15, 40), l.Edit(id[15], 60, 90), l.Text("Иные:", 160, 45), l.Edit(id[16], 210, 90),
            l.Text("E-mail:", 310, 30), l.Edit(id[17], 345, 120), l.Line();
        l.Radio(id[18], "Среднее", 15, 60, true),
            l.Radio(i == 0 ? 1065 : 1066, "Среднее специальное", 80, 90),
            l.Radio(i == 0 ? 1038 : 1039, "Высшее", 175, 50), l.Text("Год окончания:", 235, 60),
            l.Edit(id[19], 300, 50), l.Line();
        l.EndGroup();
        if (i == 0) {
            YesNo(l, "Участие в других предприятиях", 1506, 1077);
            l.Add({1090, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 60});
            l.Line(64);
            Edits(l, {{"Текущая должность:", 1089}, {"Дата назначения на должность:", 1120}});
        }
    }
    Edits(l, {{"Решение об образовании:", 1157},
              {"Приказ о вступлении в должность:", 1158},
              {"Трудовой договор:", 1164}});
    return l.Page(IDD_MAINFACES);
}

DialogTemplate ContactFaces() {
    PageLayout l;
    const WORD ids[2][14] = {
        {1121, 1065, 1074, 1480, 1481, 1482, 1123, 1124, 1125, 1126, 1127, 1129, 1128, 1130},
        {1133, 1067, 1075, 1483, 1484, 1485, 1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142}};
    for (int p = 0; p < 2; ++p) {
        const WORD* id = ids[p];
        l.Group(p == 0 ? "Контактное лицо 1" : "Контактное лицо 2");
        l.Radio(id[0], "Директор", 15, 60, true), l.Radio(id[1], "Главный бухгалтер", 80, 80),
            l.Radio(id[2], "Иное лицо", 165, 60), l.Line();
        Edits(l,
              {{"Фамилия:", id[3]},
               {"Имя:", id[4]},
               {"Отчество:", id[5]},
               {"Должность:", id[6]},
               {"Тел. 1:", id[7]},
               {"Тел.: 2:", id[8]},
               {"Моб. тел. 1:", id[9]},
               {"Моб. тел. 2:", id[10]},
               {"Факс:", id[11]},
               {"E-Mail:", id[12]}},
              80);
        l.Check(id[13], "согласование условий финансирования", 15, 150),
            l.Check(static_cast<WORD>(id[13] + 1), "подготовка документов для организации финансирования",
                    170, 150),
            l.Line();
        l.Check(static_cast<WORD>(id[13] + 2), "текущая работа по сопровождению кредитной сделки", 15, 200),
            l.Line();
        l.EndGroup();
    }
    return l.Page(IDD_CONTACTFACES);
}

DialogTemplate OrgActivity() {
    PageLayout l;
    l.Group("Среднесписочное количество сотрудников");
    l.Text("За текущий год:", 15, 80), l.Edit(1136, 100, 60), l.Line();
    l.EndGroup();
    l.Text("Основные виды деятельности", 10, 200), l.Line(12);
    l.Add({1137, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 80});
    l.Line(84);
    l.Text("Балансовая стоимость активов / стоимость активов", 10, 300), l.Button(1589, "?", 315, 14),
        l.Line(14);
    l.Add({1592, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 30});
    l.Line(34);
    l.Text("Выручка от реализации  продукции, товаров, работ, услуг (за последние 2 полных года) за минусом "
           "налогов с выручки, в бел. руб.",
           10, 460),
        l.Line(12);
    l.Add({1588, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 50});
    l.Line(54);
    YesNo(l,
          "Наличие текущего (расчетного) счета на протяжении 6 полных месяцев и более в \"Марвобанк\" ОАО:",
          1178, 1075, "Да", "Нет", 1510);
    l.Text("Cведения о поступлениях на текущие (расчетные) счета в белорусских рублях в других банках за "
           "последние полные 6 месяцев",
           10, 460),
        l.Line(12);
    l.Add({1051, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 90});
    l.Line(94);
    YesNo(l, "Имеются ли решения суда, которые Ваше предприятие не исполнило?", 1249, 1113);
    l.Memo(1512, 10, 460, 24);
    YesNo(l, "Предъявлены ли к Вашему предприятию иски в порядке гражданского производства?", 1250, 1039);
    l.Memo(1513, 10, 460, 24);
    YesNo(l, "Предпринимаете ли Вы действия по получению кредитов в других банках?", 1251, 1252);
    l.Memo(1514, 10, 460, 24);
    l.Memo(1253, 10, 460, 36);
    return l.Page(IDD_ORGACTIVITY);
}

DialogTemplate Attached() {
    PageLayout l;
    l.Text("К заявке прилагается:", 10, 300, 8, 1256), l.Line(12);
    l.Text("1. Копии документов об образовании и полномочиях исполнительных органов общества/предприятия.",
           10, 460),
        l.Line(12);
    l.Text("Клиенты, не имеющие счетов в \"Марвобанк\" ОАО, дополнительно предоставляют:", 10, 460, 8, 1258),
        l.Line(12);
    l.Text("Клиенты, учредители которых являются нерезидентами РБ, дополнительно предоставляют:", 10, 460, 8,
           1260),
        l.Line(12);
    l.Text("К СВЕДЕНИЮ ЗАЯВИТЕЛЯ", 10, 460, 8, 1261), l.Line(12);
    l.Text("Если Заявитель не желает, чтобы кто-либо был осведомлен о настоящей заявке, то Заявителю следует "
           "указать имя (наименование) указанного лица и причину нежелания:",
           10, 460, 16),
        l.Line(18);
    l.Memo(1254, 10, 460, 30);
    l.Text("Подтверждаем, что знаем предусмотренную законодательством Республики Беларусь ответственность за "
           "предоставление заведомо ложных документов и сведений об обстоятельствах, имеющих существенное "
           "значение при получении кредита. ",
           10, 460, 24, 1262),
        l.Line(28);
    l.Text("Дата заполнения заявки:", 10, 100), l.Edit(1115, 115, 60), l.Line();
    return l.Page(IDD_ATTACHED);
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {MainDialog(),
                 Statement(),
                 Organization(),
                 MainFaces(),
                 ContactFaces(),
                 OrgActivity(),
                 Attached(),
                 quest::BankDetailsDialogTemplate(),
                 quest::MainActivityDialogTemplate(),
                 quest::OrganizationDialogTemplate(),
                 quest::OtherOrganizDialogTemplate(),
                 ProductIncomeDialogTemplate(),
                 TakingDialogTemplate(),
                 quest::FundDialogTemplate()};
    for (const orn::res::DialogTemplate& d : quest::AddressDialogTemplates())
        t.dialogs.push_back(d);
    t.icons = {{IDI_FALDORIC, 32, 32, {}}};
    t.strings = {{IDS_PARAM_NOT_SET, "Параметр \"%s\" не задан либо выбрано некорректное значение."}};
    return t;
}();

const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace faldoric
