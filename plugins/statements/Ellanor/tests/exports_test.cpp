// The turnover selection as a document form calls it: Ellanor loaded by name,
// the filter typed, a turnover chosen in the table, its details handed back.
#include <gtest/gtest.h>

#include "../dialogs.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/passport.h"
#include "core/tevrand/textexchange.h"
#include "platform/grid/gridinput.h"
#include "platform/win/module.h"
#include "pluginlib/squery.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

using CLIENT_SQUERY::sQuery;
using namespace ellanor;

namespace {

// A test registers its dialog handlers before it calls the export, because the handlers run while
// that call is still in progress.
class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibrary("Ellanor.dll");
        ASSERT_NE(nullptr, module);
        // The cast must repeat the export's real signature: GetProcAddress returns an untyped
        // address, so nothing checks the match at build time. The tests read a result of 1 as a
        // choice made and 0 as a cancel.
        select = reinterpret_cast<int (*)(CTextExchange*)>(GetProcAddress(module, "SelectVpskOborot"));
        ASSERT_NE(nullptr, select);
    }
    void TearDown() override {
        if (module) FreeLibrary(module);
    }
    // Stores one statement for the current officer, then its answer lines in the given order. The
    // order matters: the loader pairs the nth DocDate with the nth Credit, the nth Nazn and so on.
    // Status 1 is among the statuses the loader keeps; with 8 the statement would be dropped. An
    // ASSERT that fails in here leaves only this helper, not the calling test.
    void Statement(std::initializer_list<const char*> lines, long type = 3) {
        MarvoSql& sql = test::database();
        sQuery q;
        q.QueryType = type;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 1;
        q.Account = Account(3012, 12345678, 9);
        ASSERT_EQ(1, q.Insert(&sql, 1));
        for (const char* l : lines) {
            long id = q.ID;
            sql.SetProcCmd("OrnQueryAnswerInsert");
            sql.SetParam("ID", &id);
            sql.SetParam("@OutputParam", l);
            ASSERT_EQ(1, sql.ExecProc());
        }
    }
    test::JournalSession session;
    test::ScriptedUi ui;
    HMODULE module = nullptr;
    int (*select)(CTextExchange*) = nullptr;
};

TEST_F(Selection, AChosenTurnoverComesBackWithStraightQuotes) {
    // Two payments, each with its own DocDate. The second has a credit of 0, so it becomes a row
    // that is not shown, and the table ends up with one line.
    Statement({"Credit=150.25", "Nazn=оплата по «договору»", "KorName=ООО «Бета»", "DocDate=14.03.2024",
               "Credit=0", "DocDate=14.03.2024"});
    Date today;
    char begin[16], end[16];
    // The period fields take bare digits, so 14 March 2024 would be typed as 14032024. From two
    // days ago to today makes three days, within the limit of ten.
    std::snprintf(begin, sizeof begin, "%02d%02d%04ld", (today - 2).GetDay(), (today - 2).GetMonth(),
                  (today - 2).GetYear());
    std::snprintf(end, sizeof end, "%02d%02d%04ld", today.GetDay(), today.GetMonth(), today.GetYear());
    int filters = 0;
    ui.onDialog(IDD_PERIOD_FILTER, [&](test::Dialog& d) {
        ++filters;
        EXPECT_TRUE(d.isEnabled(IDC_ACC));
        // Eleven days are refused, three are searched.
        d.retype(IDC_BEGIN, "01032024");
        d.retype(IDC_END, "11032024");
        ui.answer(IDOK);
        d.click(IDOK);
        // A refused period must leave the same dialog open: the new dates are typed into it, and
        // the filter count checked at the end stays 1.
        ASSERT_FALSE(d.ended());
        EXPECT_EQ(CString("Превышен максимальный период выборки (10 дней)."), ui.messages().back().text);
        d.retype(IDC_BEGIN, begin);
        d.retype(IDC_END, end);
        d.click(IDOK);
    });
    ui.onDialog(IDD_AUTOFILL, [&](test::Dialog& d) {
        // The loader's progress texts begin with these words and go on, as in "Выбор документа.
        // Загрузка рублевых выписок 1". Only the bare caption marks the end of loading, so the
        // grid is not read before it.
        ASSERT_TRUE(d.pumpUntil([&] { return d.caption() == "Выбор документа"; }));
        auto* grid = dynamic_cast<CGXGridWnd*>(CWnd::FromHandlePermanent(d.item(IDC_TABLE)));
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ(1u, grid->GetRowCount()) << "only the credit is an incoming payment";
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_EQ(CString("Не выбрано ни одно поступление из списка."), ui.messages().back().text);
        gx::input::Click(*grid, 1, 5);
        d.click(IDOK);
    });
    CTextExchange text;
    ASSERT_EQ(1, select(&text));
    EXPECT_EQ(1, filters);
    CString value;
    ASSERT_EQ(0, text.GetNeedField("PlatNazn", value));
    EXPECT_STREQ("оплата по \"договору\"", value.GetString());
    ASSERT_EQ(0, text.GetNeedField("NerezName", value));
    EXPECT_STREQ("ООО \"Бета\"", value.GetString());
    double sum = 0;
    ASSERT_EQ(0, text.GetNeedField("Sum1", sum));
    EXPECT_DOUBLE_EQ(150.25, sum);
    // Rouble lines name no currency. The loader gives such a row the national code, so the
    // expected value comes from the global data.
    long currency = 0;
    ASSERT_EQ(0, text.GetNeedField("Val1", currency));
    EXPECT_EQ(GetGlobalData()->NatCurrency, currency);
}

TEST_F(Selection, EditionNineChoosesSeveralTurnoversOfOneAccountDateAndCurrency) {
    // The bank name in the passport selects the edition, so it is set before the export is called.
    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", "ОАО \"ИНВЕСТОР\"");
    Date today;
    char day[32], before[32];
    std::snprintf(day, sizeof day, "DocDate=%02d.%02d.%04ld", today.GetDay(), today.GetMonth(),
                  today.GetYear());
    const Date yesterday = today - 1;
    std::snprintf(before, sizeof before, "DocDate=%02d.%02d.%04ld", yesterday.GetDay(), yesterday.GetMonth(),
                  yesterday.GetYear());
    // Payments 1 and 2 carry today's date and payment 3 yesterday's. Account and currency are the
    // same for all three, so the date alone causes the refusal below.
    Statement({"Credit=1", "Num=1", day, "Credit=2", "Num=2", day, "Credit=3", "Num=3", before});
    auto select2 = reinterpret_cast<int (*)(CTextExchange*)>(GetProcAddress(module, "SelectVpskOborot2"));
    ASSERT_NE(nullptr, select2);
    // OK without typing accepts the dialog's own period. Edition 9 hides payments outside the
    // period, so the three rows expected below need a period that includes yesterday.
    ui.onDialog(IDD_ACC_PERIOD_FILTER, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(IDD_AUTOFILL, [&](test::Dialog& d) {
        ASSERT_TRUE(d.pumpUntil([&] { return d.caption() == "Выбор документа"; }));
        EXPECT_TRUE(d.isVisible(IDC_SHOW_ALL));
        EXPECT_FALSE(d.isVisible(IDC_SUM));
        auto* grid = dynamic_cast<CGXGridWnd*>(CWnd::FromHandlePermanent(d.item(IDC_TABLE)));
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ(3u, grid->GetRowCount());
        EXPECT_STREQ("2", grid->GetValueRowCol(2, 2).GetString()) << "the number is the second column";
        // Rows 1 and 3 chosen together (Ctrl and a click), then 3 given back for 2.
        gx::input::Click(*grid, 1, 3);
        grid->SelectRange(CGXRange().SetRows(3, 3));
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_EQ(CString("Выбраны поступления с различными счетами,валютами или датами!"),
                  ui.messages().back().text);
        // FALSE takes row 3 out of the selection and leaves row 1 in it. Rows 1 and 2 agree in
        // account, date and currency, so the next OK is accepted.
        grid->SelectRange(CGXRange().SetRows(3, 3), FALSE);
        grid->SelectRange(CGXRange().SetRows(2, 2));
        d.click(IDOK);
    });
    CTextExchange text;
    ASSERT_EQ(1, select2(&text));
    CTextExchange block;
    int blocks = 0;
    std::vector<double> sums;
    // Each chosen turnover comes back as a [Block] of its own. A block without Sum1 would leave
    // sum at 0 and fail the comparison with {1, 2}.
    for (int more = text.FindFirstBlock("[Block]", block); more; more = text.FindNextBlock(block)) {
        ++blocks;
        double sum = 0;
        block.GetNeedField("Sum1", sum);
        sums.push_back(sum);
    }
    EXPECT_EQ(2, blocks);
    EXPECT_EQ((std::vector<double>{1, 2}), sums);
}

TEST_F(Selection, CancelLeavesTheCallersText) {
    // No handler for the table dialog is registered, since a cancelled filter must end the call
    // with 0 before a table is needed.
    ui.onDialog(IDD_PERIOD_FILTER, [](test::Dialog& d) { d.click(IDCANCEL); });
    CTextExchange text;
    text.AddField("Acc", "BY71DEMO30120012345678900933");
    const CString before = text.GetDataBuffer();
    EXPECT_EQ(0, select(&text));
    EXPECT_EQ(before, text.GetDataBuffer());
}

// The bank editions' tables title their own columns: edition 15 tells two
// equal payments apart by the order's number and date in columns 8 and 9,
// edition 9 shows the number second under its own title.
TEST_F(Selection, TheEditionsTablesTitleTheirOwnColumns) {
    Date today;
    char day[32];
    std::snprintf(day, sizeof day, "DocDate=%02d.%02d.%04ld", today.GetDay(), today.GetMonth(),
                  today.GetYear());
    // Edition 15 reads its rouble payments from type 400 and edition 9 from type 3, so the
    // statement stored for one case does not turn up in the other's table. Titles stand in column
    // order: titles[0] belongs to grid column 1.
    const struct {
        const char* bank;
        int edition;
        long type;
        std::vector<const char*> titles;
    } cases[] = {
        {"ЗАО \"ПРИОРТРАСТ\"", 15, 400,
         {"Дата документа", "Счет", "Валюта", "Дебет", "Кредит", "Назначение платежа", "Корреспондент",
          "Номер поручения", "Дата поручения"}},
        {"ОАО \"ИНВЕСТОР\"", 9, 3,
         {"Дата документа", "Номер документа", "Счет", "Валюта", "Дебет", "Кредит", "Назначение платежа",
          "Корреспондент"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", c.bank);
        // Two payments alike but for their orders.
        Statement({"Credit=500.00", "Nazn=оплата", "KorName=ООО Бета", "Num=17", "OpDate=11.03.2024", day,
                   "Credit=500.00", "Nazn=оплата", "KorName=ООО Бета", "Num=18", "OpDate=12.03.2024", day},
                  c.type);
        auto chooser = c.edition == 9 ? reinterpret_cast<int (*)(CTextExchange*)>(
                                            GetProcAddress(module, "SelectVpskOborot2"))
                                      : select;
        ASSERT_NE(nullptr, chooser);
        ui.onDialog(IDD_PERIOD_FILTER, [](test::Dialog& d) { d.click(IDOK); });
        ui.onDialog(IDD_ACC_PERIOD_FILTER, [](test::Dialog& d) { d.click(IDOK); });
        std::vector<std::string> titles;
        std::vector<std::vector<std::string>> rows;
        // The texts are copied while the dialog is open, since its grid does not outlive it, and
        // are checked after the call. Row 0 holds the titles; data rows and columns count from 1.
        ui.onDialog(IDD_AUTOFILL, [&](test::Dialog& d) {
            ASSERT_TRUE(d.pumpUntil([&] { return d.caption() == "Выбор документа"; }));
            auto* grid = dynamic_cast<CGXGridWnd*>(CWnd::FromHandlePermanent(d.item(IDC_TABLE)));
            ASSERT_NE(nullptr, grid);
            for (ROWCOL col = 1; col <= grid->GetColCount(); ++col)
                titles.emplace_back(grid->GetValueRowCol(0, col).GetString());
            for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row) {
                rows.emplace_back();
                for (ROWCOL col = 1; col <= grid->GetColCount(); ++col)
                    rows.back().emplace_back(grid->GetValueRowCol(row, col).GetString());
            }
            d.click(IDCANCEL);
        });
        CTextExchange text;
        chooser(&text);
        EXPECT_EQ(std::vector<std::string>(c.titles.begin(), c.titles.end()), titles);
        // The two payments differ only in Num and OpDate. The edition tables drop repeated
        // turnovers but compare the number too, so 17 and 18 remain two rows. The fatal check
        // guards the indexing below.
        ASSERT_EQ(2u, rows.size());
        if (c.edition == 15) {
            char date[32];
            EXPECT_EQ((std::vector<std::string>{"17", Date(11, 3, 2024).ToStr(date, sizeof date, Date::GetFormat())}),
                      (std::vector<std::string>{rows[0][7], rows[0][8]}));
            EXPECT_EQ("18", rows[1][7]);
            EXPECT_EQ("500.00", rows[0][4]) << "the credit under \"Кредит\"";
        } else {
            EXPECT_EQ("17", rows[0][1]);
            EXPECT_EQ("0.00", rows[0][4]) << "the debit under \"Дебет\"";
            EXPECT_EQ("500.00", rows[0][5]) << "the credit under \"Кредит\"";
            EXPECT_EQ("ООО Бета", rows[0][7]) << "the correspondent under \"Корреспондент\"";
        }
    }
}

} // namespace
