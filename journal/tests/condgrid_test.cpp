// The filter's conditions on a type's parameters, as the user sets them in
// the grid of the filter's second page.
#include "../paramcondgrid.h"
#include "../resource.h"
#include "pluginlib/typelists.h"
#include "journal_window_fixture.h"

namespace jt {
namespace {

class ConditionGrid : public JournalWindow {
protected:
    // Types into a value cell as the user does: the cell current, the keys, then leaving it.
    static void TypeInto(test::Dialog& d, CParamCondGrid* grid, ROWCOL row, ROWCOL col, const char* text) {
        grid->SetCurrentCell(row, col);
        grid->SetFocus();
        d.keys(text);
        grid->TransferCurrentCell();
    }
    // Runs the filter; the handler gets the grid of the parameters page.
    void Filter(std::function<void(test::Dialog&, CParamCondGrid*)> user) {
        ui.onDialog("Фильтр", [&](test::Dialog& d) {
            // The second tab: "Информационные поля".
            auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(d.hwnd()));
            ASSERT_NE(nullptr, sheet);
            sheet->SetActivePage(1);
            auto* grid = dynamic_cast<CParamCondGrid*>(CWnd::FromHandle(d.item(IDC_F_COND_GRID)));
            ASSERT_NE(nullptr, grid);
            user(d, grid);
        });
        frame->SendMessage(WM_COMMAND, ID_Q_FILTER, 0);
        WaitLoaded();
    }
};

TEST_F(ConditionGrid, ValuesTurnTheirComparisonOnAndAZeroAmountTurnsItOff) {
    Store(201, {{"Subject", "Акт"}, {"Summa", "10.00"}, {"Date", "05.03.2026"}});
    Store(201, {{"Subject", "Счёт"}, {"Summa", "3.00"}, {"Date", "06.03.2026"}});
    Open(201);
    auto& conds = doc()->m_Lists.Conds;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Filter([&](test::Dialog& d, CParamCondGrid* grid) {
        EXPECT_EQ(CString("Тема"), grid->GetValueRowCol(1, 1));
        EXPECT_EQ(CString("-нет-"), grid->GetValueRowCol(1, 2));
        // A value while the comparison is "-нет-": it becomes "=".
        TypeInto(d, grid, 1, 3, "акт");
        EXPECT_EQ(CString("="), conds[0].Compare);
        EXPECT_EQ(CString("="), grid->GetValueRowCol(1, 2));
        // The thirtieth of February is refused; value and comparison stay.
        TypeInto(d, grid, 3, 3, "30022026");
        EXPECT_EQ(CString(""), conds[2].Value);
        EXPECT_EQ(CString(kNoCondition), conds[2].Compare);
        // An amount of 0 takes the parameter out again.
        TypeInto(d, grid, 4, 3, "5");
        EXPECT_EQ(CString("="), conds[3].Compare);
        TypeInto(d, grid, 4, 3, "0");
        EXPECT_EQ(CString(kNoCondition), conds[3].Compare);
        d.click(IDOK);
    });
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Ошибка при вводе даты!"), ui.messages()[0].text);
    ASSERT_EQ(1u, view()->GetRowCount());
    // "Очистить" leaves no condition.
    Filter([&](test::Dialog& d, CParamCondGrid* grid) {
        d.click(IDC_F_CLEAR);
        EXPECT_EQ(CString("-нет-"), grid->GetValueRowCol(1, 2));
        EXPECT_EQ(CString(""), grid->GetValueRowCol(1, 3));
        d.click(IDOK);
    });
    EXPECT_EQ(2u, view()->GetRowCount());
}

// The account's cell keeps its layout; Ctrl+A selects it whole and the
// account typed next takes its place.
TEST_F(ConditionGrid, CtrlAInTheAccountsCellSelectsItAndTheTypedAccountReplacesIt) {
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
                   "VALUES (201, 0, 'Счет', 'N13', 'Letter.Account', 5)"));
    Store(201, {{"Subject", "Акт"}});
    Open(201);
    auto& conds = doc()->m_Lists.Conds;
    Filter([&](test::Dialog& d, CParamCondGrid* grid) {
        ASSERT_EQ(CString("Счет"), grid->GetValueRowCol(5, 1));
        TypeInto(d, grid, 5, 3, "3012000012345");
        EXPECT_EQ(CString("3012000012345"), conds[4].Value);
        grid->SetCurrentCell(5, 3);
        grid->SetFocus();
        d.press(VK_F2); // the editing begins with the caret after the account
        d.press('A', test::Ctrl);
        d.keys("3819000000011");
        grid->TransferCurrentCell();
        EXPECT_EQ(CString("3819000000011"), conds[4].Value);
        d.click(IDCANCEL);
    });
}

TEST(ConditionFormats, NumbersAreReadFromTheParentheses) {
    const struct {
        const char* format;
        int first, second;
    } cases[] = {{"N(25,2)", 25, 2}, {"C(100)", 100, 0}, {"A(4)", 4, 0},
                 {"D", 0, 0},        {"N13", 0, 0},      {"C()", 0, 0}};
    for (const auto& c : cases) {
        int first = -1, second = -1;
        CParamCondGrid::FormatNumbers(c.format, first, second);
        EXPECT_EQ(c.first, first) << c.format;
        EXPECT_EQ(c.second, second) << c.format;
    }
}

} // namespace
} // namespace jt
