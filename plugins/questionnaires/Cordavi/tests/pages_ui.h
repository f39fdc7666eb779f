// What the questionnaire's form tests share: a tab page chosen as a user does.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/carbonel/date.h"

#include "../resource.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/tests/quest_ui.h"
#include "testing/scripted_ui.h"
#include "platform/grid/core.h"
#include "pluginlib/stdgridwnd_plugin.h"

namespace cordavi_test {

// The page of that template inside the dialog, its tab clicked as a user does.
inline test::Dialog Page(test::Dialog& d, int tab, UINT templateId) {
    return quest_test::Page(d, IDC_PAGES, tab, templateId);
}

using quest_test::AddMainActivity;
using quest_test::AddRow;
using quest_test::AnswerAddress;
using quest_test::ChooseWith;
using quest_test::TypeLine;

// A bank account added to the page's table through its row dialog.
inline void AddBankAccount(test::Dialog& page, test::ScriptedUi& ui) {
    AddRow(page, ui, 1060, 136, [](test::Dialog& row) {
        EXPECT_EQ(CString("Добавление"), row.caption());
        ChooseWith(row, 1061, "Демобанк");
        row.type(1062, "by71demo30120012345678900933");
        ChooseWith(row, 1208, "BYN");
        row.retype(1063, "100");
    });
}

// A key person's work in another enterprise added to the page's table (grid)
// through its row dialog; an OK with the position left empty is refused first.
inline void AddParticipation(test::Dialog& page, test::ScriptedUi& ui, int grid, const char* name,
                             const char* position) {
    AddRow(page, ui, grid, 138, [&ui, name, position](test::Dialog& row) {
        EXPECT_EQ(CString("Добавление записи"), row.caption());
        row.type(1002, name);
        row.type(1092, "Торговля");
        ui.answer(IDOK);
        row.click(IDOK);
        EXPECT_FALSE(row.ended()) << "the position is asked for";
        EXPECT_EQ(row.item(1093), ::GetFocus());
        EXPECT_TRUE(!ui.messages().empty() && ui.messages().back().text == "Введите занимаемую должность.");
        ui.clearMessages();
        row.type(1093, position);
    });
}

// The organisation's share in another enterprise added to the page's table
// through its row dialog, the enterprise's address through the address dialog.
inline void AddShare(test::Dialog& page, test::ScriptedUi& ui) {
    AddRow(page, ui, 1055, 135, [&ui](test::Dialog& row) {
        EXPECT_EQ(CString("Добавление"), row.caption());
        row.type(1056, "ООО \"Гамма\"");
        AnswerAddress(ui);
        row.click(1557);
        EXPECT_EQ(CString("Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1"), row.text(1478));
        row.type(1058, "Производство");
        row.retype(1024, "25");
    });
}

// A leased piece of property added to the page's table through its row
// dialog; an OK with no kind chosen is refused first, and leased property
// has no values of its own.
inline void AddLeasedAsset(test::Dialog& page, test::ScriptedUi& ui) {
    AddRow(page, ui, 1177, 145, [&ui](test::Dialog& row) {
        row.retype(1180, "500");
        ui.answer(IDOK);
        row.click(IDOK);
        EXPECT_FALSE(row.ended()) << "the kind is asked for";
        EXPECT_TRUE(!ui.messages().empty() && ui.messages().back().text == "Выберите имущество");
        ui.clearMessages();
        row.choose(1178, "торговое оборудование");
        row.type(1566, "Кассы");
        row.click(1065);
        EXPECT_FALSE(::IsWindowEnabled(row.item(1180)));
    });
}

// A supplier or customer (grid 1182 or 1189) with 60% and a deferral; a
// legal entity's names its country.
inline void AddPartner(test::Dialog& page, test::ScriptedUi& ui, int grid, const char* company, bool legal) {
    quest_test::AddPartner(page, ui, grid, company, legal, "60");
}

// The founders added through their row dialog: a company with 60% (an OK
// without its name is refused first), then the director with 40%, whose data
// come from the key persons page and are locked.
inline void AddFounders(test::Dialog& page, test::ScriptedUi& ui) {
    AddRow(page, ui, 1054, 133, [&ui](test::Dialog& row) {
        EXPECT_EQ(CString("Добавление"), row.caption());
        row.click(1283);
        EXPECT_FALSE(::IsWindowVisible(row.item(1486))) << "a company has no person type";
        row.type(1473, "ООО");
        row.type(1034, "190000005");
        row.retype(1024, "60");
        ui.answer(IDOK);
        row.click(IDOK);
        EXPECT_FALSE(row.ended()) << "the name is asked for";
        EXPECT_EQ(row.item(1022), ::GetFocus());
        EXPECT_TRUE(!ui.messages().empty() && ui.messages().back().text == "Введите наименование учредителя");
        ui.clearMessages();
        row.type(1022, "Вега");
        AnswerAddress(ui);
        row.click(1557);
    });
    AddRow(page, ui, 1054, 133, [](test::Dialog& row) {
        row.click(1065);
        ChooseWith(row, 1486, "Руководитель");
        EXPECT_EQ(CString("Иванов"), row.text(1284));
        EXPECT_FALSE(::IsWindowEnabled(row.item(1284))) << "the head's data are his page's";
        EXPECT_EQ(BST_CHECKED, row.checked(1571));
        row.retype(1024, "40");
    });
}

// How the questionnaire was opened: new from the journal (mode 0), or by
// Enter on the register's line (mode 3), which today's date does not preset.
enum class Opened { New, ForLine };

// The months passed this year as the program counts them: 01 in January.
inline CString MonthsPassedText() {
    const int month = Date().GetMonth();
    CString months;
    months.Format("%02d", month > 1 ? month - 1 : 1);
    return months;
}

// The trade's month count the user ends with: 10 typed, except that in the
// first half-year a new questionnaire has no data for this year, so the
// months cannot be typed and stay the months passed.
inline CString TradeMonths(Opened opened = Opened::New) {
    return opened == Opened::New && Date().GetMonth() <= 6 ? MonthsPassedText() : CString("10");
}

inline CString TradeMonthsLabel(Opened opened) {
    CString label;
    label.Format("За %d мес. текущего года (тыс. руб.):", static_cast<int>(std::atol(TradeMonths(opened))));
    return label;
}

// Two kinds of product added to the trade structure: the reporting period
// asked before the first (13 months refused), then each row's dialog.
inline void AddTrade(test::Dialog& page, test::ScriptedUi& ui, Opened opened) {
    ui.onDialog(166, [&ui, opened](test::Dialog& period) {
        EXPECT_EQ(CString("Отчетный период"), period.caption());
        // A new one offers the months passed; one for a line has no count, so 6.
        EXPECT_EQ(opened == Opened::New ? MonthsPassedText() : CString("6"), period.text(1442));
        const bool locked = opened == Opened::New && Date().GetMonth() <= 6;
        EXPECT_EQ(locked ? BST_CHECKED : BST_UNCHECKED, period.checked(1483));
        EXPECT_EQ(!locked, ::IsWindowEnabled(period.item(1442)) != FALSE);
        if (period.checked(1483) == BST_CHECKED) period.click(1483); // this year has data
        if (!::IsWindowEnabled(period.item(1442))) {
            period.click(IDOK);
            return;
        }
        period.retype(1442, "13");
        ui.answer(IDOK);
        period.click(IDOK);
        EXPECT_FALSE(period.ended());
        EXPECT_TRUE(!ui.messages().empty() &&
                    ui.messages().back().text == "Введите корректное количество месяцев");
        ui.clearMessages();
        period.retype(1442, "10");
        period.click(IDOK);
        EXPECT_TRUE(period.ended());
        if (!period.ended()) period.click(IDCANCEL);
    });
    const std::pair<const char*, const char*> products[] = {{"Хлеб", "300"}, {"Молоко", "100"}};
    for (const auto& [name, sum] : products) {
        ui.onDialog(143, [name = name, sum = sum, opened](test::Dialog& row) {
            EXPECT_EQ(TradeMonthsLabel(opened), row.text(1150));
            row.type(1144, name);
            row.retype(1145, sum);
            row.retype(1148, "50");
            row.click(IDOK);
            EXPECT_TRUE(row.ended());
            if (!row.ended()) row.click(IDCANCEL);
        });
        page.focus(1143);
        page.press(VK_INSERT);
    }
}

// The sales of two markets through their row dialog, the month count the
// trade structure's.
inline void TypeSales(test::Dialog& page, test::ScriptedUi& ui, Opened opened) {
    auto* sales = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(page.item(1152)));
    ASSERT_NE(nullptr, sales);
    const struct {
        ROWCOL row;
        const char *sum1, *sum2;
    } markets[] = {{4, "300", "30"}, {6, "100", "0"}};
    for (const auto& m : markets) {
        ui.onDialog(144, [&m, opened](test::Dialog& row) {
            EXPECT_EQ(CString("Редактирование"), row.caption());
            EXPECT_EQ(TradeMonthsLabel(opened), row.text(1150));
            row.retype(1145, m.sum1);
            row.retype(1148, m.sum2);
            row.click(IDOK);
            EXPECT_TRUE(row.ended());
            if (!row.ended()) row.click(IDCANCEL);
        });
        sales->SetCurrentCell(m.row, 1);
        ::SendMessage(page.item(1152), WM_COMMAND, ID_PLUGGRID_EDIT, 0);
    }
}

// The organisation's general information, its director and its activity as
// a user types them; the bank account is added through the table's dialog.
inline void TypeOrganisation(test::Dialog& d, test::ScriptedUi& ui, Opened opened = Opened::New) {
    test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
    ChooseWith(general, 1486, "ограниченной");
    general.type(1032, "Демо");
    general.click(1272);
    AnswerAddress(ui);
    general.click(1551);
    general.type(1037, "171234567");
    general.click(1042);
    ChooseWith(general, 1475, "Минский городской");
    general.type(1034, "190000020");
    general.type(1050, "01022015");
    general.type(1051, "01032015");
    general.type(1049, "123");
    general.retype(1052, "1000");
    general.retype(1053, "1000");
    AddBankAccount(general, ui);
    general.click(1114); // the organisation has shares in others
    AddShare(general, ui);
    general.click(1065);
    general.click(1162);
    general.click(1074);

    test::Dialog faces = Page(d, 2, IDD_MAINFACES);
    faces.type(1122, "Иванов");
    faces.type(1121, "Иван");
    faces.type(1083, "15031975");
    ChooseWith(faces, 1093, "БЕЛАРУСЬ");
    faces.type(1274, "Минск");
    faces.type(1078, "mp1234567");
    faces.type(1080, "3150375A001PB1");
    faces.type(1082, "РУВД");
    faces.type(1081, "10052015");
    faces.click(1560); // the registration address, through its dialog
    faces.click(1110); // the residence is the same
    faces.type(1127, "291234567");
    faces.type(1092, "171234567");
    faces.click(1038);
    faces.type(1086, "1997");
    faces.click(1506); // the director works elsewhere too
    AddParticipation(faces, ui, 1090, "ООО \"Альфа\", Минск", "Консультант");
    faces.type(1089, "Директор");
    faces.type(1120, "01032015");
    faces.retype(1528, "20");
    faces.retype(1530, "10");
    faces.click(1114);
    faces.type(1157, "Решение № 1");
    faces.type(1158, "Приказ № 1");
    general = Page(d, 1, IDD_ORGANIZATION);
    AddFounders(general, ui);

    test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
    activity.type(1135, "12");
    AddMainActivity(activity, ui, "Торговля");
    AddTrade(activity, ui, opened);
    TypeSales(activity, ui, opened);
    EXPECT_FALSE(::IsWindowEnabled(activity.item(1177))) << "no property until Да";
    activity.click(1176);
    AddLeasedAsset(activity, ui);
    activity.click(1364); // no real estate
    AddPartner(activity, ui, 1182, "ООО \"Поставщик\"", true);
    activity.retype(1186, "30");
    // A difficulty is explained only when there is one.
    activity.click(1038);
    EXPECT_FALSE(::IsWindowEnabled(activity.item(1188)));
    activity.click(1187);
    activity.type(1188, "Дефицит сырья");
    AddPartner(activity, ui, 1189, "ООО \"Покупатель\"", true);
    activity.type(1190, "Рост");
    activity.retype(1153, "12,5");
    EXPECT_FALSE(::IsWindowEnabled(activity.item(1200))) << "the depreciation's months are not typed";
    activity.retype(1199, "100");
    activity.retype(1201, "40");
    for (int no : {1075, 1078, 1079}) // no receipts elsewhere, no borrowed funds, no debts
        activity.click(no);
    for (int no : {1113, 1039, 1252}) // no court decisions, lawsuits or other banks' credits
        activity.click(no);
}

// The entrepreneur about himself, as a user types it.
inline void TypeEntrepreneur(test::Dialog& d, test::ScriptedUi& ui) {
    test::Dialog me = Page(d, 1, IDD_MARKER);
    me.click(1301);
    me.type(1300, "Сидоров");
    me.type(1462, "Иван");
    me.click(1304);
    me.type(1302, "15031975");
    ChooseWith(me, 1303, "БЕЛАРУСЬ");
    me.type(1527, "Минск");
    me.type(1305, "MP7654321");
    me.type(1307, "3150375A001PB1");
    me.type(1309, "РУВД");
    me.type(1308, "10052015");
    AnswerAddress(ui);
    me.click(1464);
    me.click(1318);
    me.type(1329, "171234567");
    me.type(1330, "291234567");
    me.type(1331, "171234568");
    me.click(1040);
    me.type(1339, "1997");
    ChooseWith(me, 1476, "Минский городской");
    me.type(1034, "190000020");
    me.type(1050, "01022015");
    me.type(1049, "456");
    AddBankAccount(me, ui);
    AddMainActivity(me, ui, "Ремонт");
    me.type(1135, "3");
    // No children, dependants, cars, real estate, guarantees, places of
    // business, borrowed funds, debts nor receipts elsewhere.
    for (int no : {1377, 1385, 1362, 1364, 1387, 1375, 1389, 1391, 1392})
        me.click(no);
    me.click(1327); // his own flat
    me.click(1334); // married
    me.click(1343); // served
    me.click(1347); // employed before
    me.type(1350, "ООО \"Работа\"");
    me.type(1351, "Торговля");
    me.type(1352, "Продавец");
    me.click(1355);
    me.click(1369); // a card of the bank
    me.type(1532, "20");
    me.type(1534, "5");
    me.type(1536, "5");
    AddPartner(me, ui, 1182, "ИП Петров", false);
    AddPartner(me, ui, 1189, "ООО \"Покупатель\"", false);
    // The property in business and the own savings that financed it; the revenue.
    TypeLine(me, ui, 1191, 147, 2, "100", "120");
    TypeLine(me, ui, 1191, 147, 16, "100", "120");
    TypeLine(me, ui, 1198, 148, 1, "10", "12");
}

} // namespace cordavi_test
