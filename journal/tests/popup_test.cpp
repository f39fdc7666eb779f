// The state-history pop-up over the journal's signature column, driven by the
// mouse and the layer's test clock as a user rests the mouse on a cell.
#include "platform/grid/gridinput.h"
#include "journal_window_fixture.h"
#include "platform/win/clock.h"

namespace jt {
namespace {

class StateHistoryPopup : public JournalWindow {
protected:
    void TearDown() override {
        JournalWindow::TearDown();
        orn::clock::UseRealClock();
    }
    // Opens the journal, then the clock stands still unless the test moves it.
    void OpenStill(long type) {
        Open(type);
        orn::clock::UseTestClock(1767225600);
    }
    void MoveTo(ROWCOL row, ROWCOL col, int dx = 0) {
        CPoint p = gx::input::CellCenter(*view(), row, col);
        p.x += dx;
        orn::wnd::MouseMove(view()->GetSafeHwnd(), p);
        orn::wnd::PumpPending();
    }
    void Wait(ULONGLONG ms) {
        orn::clock::Advance(ms);
        orn::wnd::PumpPending();
    }
    bool Shown() { return view()->m_Popup.IsShown(); }
    std::string Text() { return std::string(view()->m_Popup.GetText()); }
    // The history's states, without their times.
    std::string States() {
        std::string text = Text(), out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            out += (out.empty() ? "" : "/") + text.substr(start + 21, end - start - 21);
            start = end + 2;
        }
        return out;
    }
    ROWCOL Signatures() { return ColumnOf(2); }
    // The grid row showing the query.
    ROWCOL RowOf(long id) {
        for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r)
            if (Cell(r, ColumnOf(1)) == std::to_string(id)) return r;
        return 0;
    }
};

TEST_F(StateHistoryPopup, RestingTwoSecondsShowsTheRowsHistoryWhichFollowsTheMouseToTheNextRow) {
    const long first = Store(201, {{"Subject", "a"}}, 16);
    const long second = Store(201, {{"Subject", "b"}}, 16);
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(first)));
    OpenStill(201);
    const ROWCOL r1 = RowOf(first), r2 = RowOf(second);
    ASSERT_TRUE(r1 && r2);

    MoveTo(r1, Signatures());
    Wait(1999);
    EXPECT_FALSE(Shown());
    Wait(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ("Подготовлен/Готов к отправке", States());
    // Moving inside the same cell keeps it.
    MoveTo(r1, Signatures(), 3);
    EXPECT_TRUE(Shown());
    // The next row: hidden at once, its own history two seconds later.
    MoveTo(r2, Signatures());
    EXPECT_FALSE(Shown());
    Wait(2000);
    ASSERT_TRUE(Shown());
    EXPECT_EQ("Подготовлен", States());
}

TEST_F(StateHistoryPopup, OtherColumnsTitlesAndQuickMovesFollowTheRestingRules) {
    const long first = Store(201, {{"Subject", "a"}}, 16);
    const long second = Store(201, {{"Subject", "b"}}, 17);
    OpenStill(201);
    const ROWCOL r1 = RowOf(first), r2 = RowOf(second);

    // Another column hides a shown pop-up and cancels a pending one.
    MoveTo(r1, Signatures());
    Wait(2000);
    ASSERT_TRUE(Shown());
    MoveTo(r1, ColumnOf(9));
    EXPECT_FALSE(Shown());
    MoveTo(r1, Signatures());
    Wait(1000);
    MoveTo(r1, ColumnOf(9));
    Wait(3000);
    EXPECT_FALSE(Shown());

    // A title row never shows one.
    MoveTo(0, Signatures());
    Wait(3000);
    EXPECT_FALSE(Shown());

    // Passing to another row's signature before the pop-up shows keeps the first wait:
    // the pop-up comes two seconds after the first start, for the row under the mouse.
    MoveTo(r1, Signatures());
    Wait(1500);
    MoveTo(r2, Signatures());
    Wait(500);
    ASSERT_TRUE(Shown());
    EXPECT_EQ("Готов к отправке", States());
}

TEST_F(StateHistoryPopup, BankNineAsksTheExtendedHistoryOnlyForAwaitingStandingOrders) {
    ASSERT_EQ(1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, AccountKind) VALUES (801, "
                      "'Постоянные поручения', 'Letter.rc', 0)"));
    const long awaiting = Store(801, {{"Subject", "a"}}, 15);
    const long fresh = Store(801, {{"Subject", "b"}}, 16);
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Answer = 'Ответ банка'"));
    OpenStill(801);
    doc()->m_BankNo = 9;
    // Both without a first date (the journal lists by that date, so it is emptied once listed).
    ASSERT_EQ(2u, doc()->m_Rows.size());
    for (auto* row : doc()->m_Rows)
        row->DateCreate.ResetZero();
    const struct {
        long id;
        bool extended;
    } cases[] = {{awaiting, true}, {fresh, false}};
    for (const auto& c : cases) {
        MoveTo(RowOf(c.id), Signatures());
        Wait(2000);
        ASSERT_TRUE(Shown()) << c.id;
        EXPECT_EQ(c.extended, Text().find("Ответ банка") != std::string::npos) << Text();
        MoveTo(RowOf(c.id), ColumnOf(9));
    }
}

} // namespace
} // namespace jt
