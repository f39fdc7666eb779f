// The salary reservation order (Ranvold): its check with the table of months
// it reads and writes back, and the order as a user fills it: months added
// and removed in the grid, refused and stored.
#include <string>
#include <vector>

#include "entrypoints.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// The years that the check accepts move with the clock, so the tests build their tables and
// expected texts from the current year instead of a fixed one.
int UtcYear() {
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    return now.wYear;
}

// Builds a row exactly as the check writes it back, closing tilde included, so rows can be joined
// by plain addition and compared as whole texts. Row(1, "Март", 3, 2024) gives
// "nPP=1~Month=Март~MonthN=3~Year=2024~Amount=~".
std::string Row(int n, const char* month, int monthN, int year, const char* amount = "") {
    return "nPP=" + std::to_string(n) + "~Month=" + month + "~MonthN=" + std::to_string(monthN) +
           "~Year=" + std::to_string(year) + "~Amount=" + amount + "~";
}

// Gives the tests a valid order to spoil in one place and a way to fetch the text of a refusal.
// Each test starts before the denomination, with message boxes answered by OK.
class SalaryReservation : public requests::PluginWindow {
protected:
    void SetUp() override {
        PluginWindow::SetUp();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        // Before the denomination: whole roubles.
        Denomination(nullptr);
    }
    // Everything but the table and the amount is fixed and acceptable, so a refusal comes from
    // what the test passed in. Month, Year and Version hold values that the check must replace;
    // were they left empty, the tests could not tell whether it had.
    static sQuery Make(const std::string& table, const char* amount = "1500") {
        return PluginWindow::Make(65, {{"003", "15.03.2024"},
                                       {"BankAppFace1", "Управляющий"},
                                       {"BankFace1", "Петров П.П."},
                                       {"_Table", table.c_str()},
                                       {"Amount", amount},
                                       {"AmountCash", "0.0"},
                                       {"DateFr", "05.04.2024"},
                                       {"Month", "3"},
                                       {"Year", "2024"},
                                       {"Version", "1"}});
    }
    // The one message of a refused check.
    std::string Refusal(sQuery& q) {
        // Earlier boxes are cleared first, since the count of exactly one below must cover this
        // check alone.
        ui.clearMessages();
        EXPECT_EQ(-11, Check("Ranvold", q));
        EXPECT_EQ(1u, ui.messages().size()) << Messages();
        // EXPECT does not stop the test, so the list may be empty here. An empty text then fails
        // the caller's comparison instead of reading past the end.
        return ui.messages().empty() ? std::string() : ui.messages()[0].text.GetString();
    }
};

TEST_F(SalaryReservation, ACheckedOrderCarriesItsTableAndPrintValues) {
    const int y = UtcYear();
    // A month in capitals takes the dictionary's spelling; an amount in a row is dropped.
    sQuery q = Make(Row(1, "МАРТ", 3, y, "12.34") + Row(2, "Апрель", 4, y));
    // The check answers 1 when it passes and -11 when it refuses. Nothing below is worth comparing
    // after a refusal, hence ASSERT.
    ASSERT_EQ(1, Check("Ranvold", q)) << Messages();
    EXPECT_EQ(Row(1, "Март", 3, y) + Row(2, "Апрель", 4, y), Param(q, "_Table"));
    EXPECT_EQ("Март, " + std::to_string(y) + "; Апрель, " + std::to_string(y), Param(q, "Period"));
    // A result of 0 from find means that the text begins with these words; what follows them is
    // left open.
    EXPECT_EQ(0u, Param(q, "AmountPr").find("1500 (Одна тысяча пятьсот"))
        << Cp1251ToUtf8(Param(q, "AmountPr"));
    // Make filled Month with 3, Year with 2024 and AmountCash with 0.0, so empty values here show
    // that the check cleared them.
    for (const char* empty : {"Month", "Year", "AmountCash", "AmountCashPr"})
        EXPECT_EQ("", Param(q, empty)) << empty;
    EXPECT_EQ("3", Param(q, "Version"));
}

TEST_F(SalaryReservation, WhatTheCheckRefusesAndWhy) {
    const int y = UtcYear();
    const std::string good = Row(1, "Март", 3, y);
    // The window reaches ten years to each side of the current one: in 2024 the message would read
    // "от 2014 до 2034". The two year cases below step just outside it, by eleven.
    const std::string bounds = "от " + std::to_string(y - 10) + " до " + std::to_string(y + 10);
    // says holds only a part of the expected message, enough to tell one reason from another, so
    // the rest of the wording may change freely.
    const struct {
        const char* what;
        std::string table;
        const char* amount;
        std::string says;
    } cases[] = {
        {"no table", "", "1500", "(_Table) не задан"},
        {"a zero amount", good, "0", "(Amount) не задан"},
        {"a negative amount", good, "-1500", "(Amount) не задан"},
        {"kopecks before the denomination, first of all", "", "10.50",
         "(Amount) должна быть без дробной части"},
        {"the last pair unclosed", good + "nPP=2~Month=Май~MonthN=5~Year=2024~Amount=", "1500",
         "(_Table) - содержит неверную форматную строку"},
        // A month cut short loses no month without a word: at the end, before a closing item or
        // before the next row.
        {"the last row cut short before its year", good + "nPP=2~Month=Май~MonthN=5~", "1500",
         "(_Table) - содержит неверную форматную строку"},
        {"the last row cut short after its number", good + "nPP=2~", "1500",
         "(_Table) - содержит неверную форматную строку"},
        {"the last row cut short before an item without a value", good + "nPP=2~Month=Май~tail~", "1500",
         "(_Table) - содержит неверную форматную строку"},
        {"a row cut short before the next", "nPP=1~Month=Январь~MonthN=1~" + good, "1500",
         "(_Table) - содержит неверную форматную строку"},
        {"a key in small letters", "npp=1~Month=Март~MonthN=3~Year=2024~Amount=~", "1500",
         "неверную форматную строку"},
        {"a row without a month", Row(1, "", 3, y), "1500",
         "В записи nPP=1 не задан параметр \"Месяц\" (Month)."},
        {"no such month", Row(1, "Мартобрь", 3, y), "1500", "(Month=Мартобрь) задано некорректное значение"},
        {"numbers that differ", good + Row(2, "Май", 6, y), "1500",
         "В записи nPP=2 параметры \"Месяц\" (Month=Май) и \"Месяц (цифровое знач.)\" (MonthN=6)"},
        {"a year before the window", Row(1, "Март", 3, y - 11), "1500", bounds},
        {"a year after the window", Row(1, "Март", 3, y + 11), "1500", bounds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sQuery q = Make(c.table, c.amount);
        // The label doubles as a switch: the case with "first of all" in it also loses its date.
        // Three things are then wrong, and the amount must still be the one reported. Rewording
        // that label would quietly weaken the case.
        if (std::string(c.what).find("first of all") != std::string::npos) SetValue(q, "003", "");
        const std::string said = Refusal(q);
        EXPECT_NE(std::string::npos, said.find(c.says)) << Cp1251ToUtf8(said);
    }
    // The window's own bounds pass; a year with a letter after it passes and is kept.
    for (const std::string& table : {Row(1, "Март", 3, y - 10) + Row(2, "Март", 3, y + 10),
                                     "nPP=1~Month=Март~MonthN=3~Year=" + std::to_string(y) + "г~Amount=~"}) {
        SCOPED_TRACE(table);
        sQuery q = Make(table);
        EXPECT_EQ(1, Check("Ranvold", q)) << Messages();
        // The whole table is compared, so the check must give back an accepted text unchanged,
        // down to the letter after the year.
        EXPECT_EQ(table, Param(q, "_Table"));
    }
}

// Drives the real dialog from an empty new order to the stored query. The steps build on one
// another: each click relies on the rows left by the one before.
TEST_F(SalaryReservation, TwoMonthsAddedOneDeletedAndTheOrderStored) {
    auto newEdit = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(Module("Ranvold"), "NewEditQuery"));
    ASSERT_NE(nullptr, newEdit);
    const std::string y = std::to_string(UtcYear());
    std::vector<CParam> params = requests::TypeParams(65);
    long id = 0, status = 0;
    std::vector<std::string> questions;
    // Takes the place of the handler from SetUp. Confirmations are collected for the count at the
    // end and answered Yes, since a filled row goes only after that answer; other boxes get OK.
    ui.onMessage([&](const test::MessageRecord& m) {
        if (m.caption == "Подтверждение") {
            questions.push_back(Cp1251ToUtf8(m.text.GetString()));
            return IDYES;
        }
        return IDOK;
    });
    // Registered now but run later, while newEdit below holds the dialog open. An ASSERT that
    // fails inside leaves this handler only, not the test.
    ui.onDialog(132, [&](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1030)));
        d.type(1017, "Управляющий");
        d.type(1018, "Петров П.П.");
        d.retype(1025, "1500");
        // The date is typed as bare digits; the stored order at the end shows it as 05.04.2024.
        d.retype(1027, "05042024");
        // An empty table is refused, the grid focused.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("(_Table)")) << Messages();
        EXPECT_EQ(1030, d.focusId());
        ui.clearMessages();
        // Over the add button and the delete column's title the default cursor shows.
        EXPECT_EQ(1u, grid.GetRowCount());
        const struct {
            ROWCOL row, col;
            bool reset;
        } places[] = {{0, 1, false}, {1, 0, true}, {0, 3, true}};
        for (const auto& p : places) {
            // A cursor other than the default is set first, so that a reset to 0 can be seen. Over
            // the title of column 1 the value must stay 5.
            grid.SetGridCursor(5);
            orn::wnd::MouseMove(grid.GridHwnd(), gx::input::CellCenter(grid, p.row, p.col));
            orn::wnd::PumpPending();
            EXPECT_EQ(p.reset ? 0u : 5u, grid.GetGridCursor()) << p.row << ", " << p.col;
        }
        // The add row's button: a row, its month list open; a second add waits for it.
        gx::input::Click(grid, 1, 0);
        ASSERT_EQ(2u, grid.GetRowCount());
        // With one blank month in the grid the add button now sits in row 2. The click must change
        // nothing while that month is unfilled.
        gx::input::Click(grid, 2, 0);
        EXPECT_EQ(2u, grid.GetRowCount());
        // The blank row just added goes without a question; then one is added again.
        gx::input::Click(grid, 1, 3);
        EXPECT_EQ(1u, grid.GetRowCount());
        EXPECT_TRUE(questions.empty());
        gx::input::Click(grid, 1, 0);
        ASSERT_EQ(2u, grid.GetRowCount());
        // Typed into the lists, Enter walking from the month to the year and out of the grid.
        d.keys("Янв");
        d.press(VK_RETURN);
        d.keys(y.c_str());
        d.press(VK_RETURN);
        // Enter in the last cell leaves the grid for the amount field.
        EXPECT_EQ(1025, d.focusId());
        EXPECT_EQ("Январь", std::string(grid.GetValueRowCol(1, 1)));
        EXPECT_EQ(y, std::string(grid.GetValueRowCol(1, 2)));
        gx::input::Click(grid, 2, 0);
        ASSERT_EQ(3u, grid.GetRowCount());
        // Backspace starts the list's search afresh.
        d.press(VK_BACK);
        d.keys("Мар");
        d.press(VK_RETURN);
        d.press(VK_BACK);
        d.keys(y.c_str());
        d.press(VK_RETURN);
        // The first row's delete button, after the question.
        gx::input::Click(grid, 1, 3);
        // The months from two rows are now one, plus the add row. Март moved up into row 1.
        ASSERT_EQ(2u, grid.GetRowCount());
        EXPECT_EQ("Март", std::string(grid.GetValueRowCol(1, 1)));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // Mode 0 makes a new order. The call returns once the handler above has ended the dialog, so
    // what follows looks at the finished result.
    ASSERT_EQ(IDOK, newEdit(0, &params, nullptr, &id, &status, main));
    // Exactly one question may have been asked: the filled row's. The blank row removed earlier
    // must not appear here.
    EXPECT_EQ(std::vector<std::string>{Cp1251ToUtf8("Вы действительно хотите удалить запись 1?")}, questions);
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ(id, stored.id());
    EXPECT_EQ(16, stored.status());
    // Март was entered as the second month but is stored as nPP=1, so rows are numbered anew when
    // the table is written.
    EXPECT_EQ(Row(1, "Март", 3, UtcYear()), stored.param("_Table"));
    EXPECT_EQ("Март, " + y, stored.param("Period"));
    EXPECT_EQ("1500.00", stored.param("Amount"));
    EXPECT_EQ("05.04.2024", stored.param("DateFr"));
    // The dialog writes AmountCash as zero and the check then empties it, so the stored value
    // shows that the check ran before storing.
    EXPECT_EQ("", stored.param("AmountCash"));
    EXPECT_EQ("3", stored.param("Version"));
}

// Opens an existing order whose row has a year far outside the window. The form must still open,
// with the other fields filled, and must not let the order through until months are entered.
TEST_F(SalaryReservation, AStoredRowOutsideTheYearsOpensWithItsMessageAndAnEmptyTable) {
    auto newEdit = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(Module("Ranvold"), "NewEditQuery"));
    ASSERT_NE(nullptr, newEdit);
    std::vector<CParam> params = requests::TypeParams(65);
    const struct {
        const char* name;
        std::string value;
    } stored[] = {{"003", "15.03.2024"},        {"BankAppFace1", "Управляющий"},
                  {"BankFace1", "Петров П.П."}, {"_Table", Row(1, "Март", 3, 1990)},
                  {"Amount", "1500.00"},        {"DateFr", "05.04.2024"}};
    // Values are laid over the parameters that the type declares; the remaining ones keep what
    // TypeParams gave them.
    for (CParam& p : params)
        for (const auto& s : stored)
            if (p.Name == s.name) p.Value = s.value.c_str();
    long id = 0, status = 20;
    ui.onDialog(132, [&](test::Dialog& d) {
        // The message is already there when the handler starts, so it was shown while the form was
        // opening.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(0, ui.messages()[0].text.Find("Ошибка при инициализации параметра: ")) << Messages();
        EXPECT_NE(-1, ui.messages()[0].text.Find("(Year=1990)")) << Messages();
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1030)));
        // Only the add row is left: the refused month does not reach the grid.
        EXPECT_EQ(1u, grid.GetRowCount());
        EXPECT_EQ(CString("Петров П.П."), d.text(1018));
        ui.clearMessages();
        // Saving without new months must be refused for the table, so the old text cannot slip
        // back in. Cancel then closes the form, and newEdit returns that answer.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_NE(std::string::npos, Messages().find("(_Table)")) << Messages();
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, newEdit(1, &params, nullptr, &id, &status, main));
}

} // namespace
} // namespace jt
