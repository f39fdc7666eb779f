// The journal's columns as the user moves them and finds them again, and the
// quick filter on the value of one column.
#include "../resource.h"
#include "../toolresource.h"
#include "pluginlib/typelists.h"
#include "journal_window_fixture.h"
#include "platform/win/profile.h"

namespace jt {
namespace {

class ColumnsAndQuickFilter : public JournalWindow {
protected:
    std::vector<long> Kinds() {
        std::vector<long> out;
        // The first fourteen columns: the fixed ones and the letter's four.
        for (ROWCOL c = 1; c <= 14; ++c)
            out.push_back(view()->GetColumnID(c));
        return out;
    }
    // Runs the quick filter on the current cell; the handler types into the one field.
    void QuickFilter(std::function<void(test::Dialog&)> user) {
        ui.onDialog(IDD_QUICK_FILTER, user);
        frame->SendMessage(WM_COMMAND, ID_Q_QUICK_FILTER, 0);
    }
};

TEST_F(ColumnsAndQuickFilter, ADraggedBlockKeepsItsOrderAndComesBackNextTime) {
    Store(201, {{"Subject", "x"}});
    Open(201);
    ASSERT_EQ((std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), Kinds());
    // Onto itself or just after itself: nothing to move.
    EXPECT_EQ(0, view()->OnSelDragColsDrop(2, 3, 3));
    EXPECT_EQ(0, view()->OnSelDragColsDrop(2, 3, 4));
    EXPECT_EQ(1, view()->OnSelDragColsDrop(2, 3, 6)); // right
    EXPECT_EQ((std::vector<long>{1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14}), Kinds());
    EXPECT_EQ(1, view()->OnSelDragColsDrop(11, 12, 1)); // left
    EXPECT_EQ((std::vector<long>{11, 12, 1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 13, 14}), Kinds());
    const std::vector<long> shown = Kinds();
    frame->SendMessage(WM_CLOSE);
    WaitLoaded();
    GetGlobalData()->DefaultWindow = 0;
    Open(201);
    EXPECT_EQ(shown, Kinds());
}

TEST_F(ColumnsAndQuickFilter, AnOrderSavedBeforeTheSignaturesColumnShowsItThird) {
    Store(201, {{"Subject", "x"}});
    Open(201);
    const CString key = view()->GetClassNameA();
    frame->SendMessage(WM_CLOSE);
    WaitLoaded();
    orn::profile::WriteString(quintarel::LayoutSection(key), "ColumnsPosition",
                              "@STATE, Subject, @ID, nothing");
    GetGlobalData()->DefaultWindow = 0;
    Open(201);
    EXPECT_EQ((std::vector<long>{9, 11, 2, 1, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14}), Kinds());
}

TEST_F(ColumnsAndQuickFilter, OneValueFiltersByThatColumnAloneAndAnEmptyOneClearsAll) {
    Store(201, {{"Subject", "Акт сверки"}, {"Date", "05.03.2026"}});
    Store(201, {{"Subject", "Счёт"}, {"Date", "06.03.2026"}});
    Open(201);
    // Another column's condition goes when this one is searched.
    doc()->m_Lists.Conds[2].Compare = "=";
    doc()->m_Lists.Conds[2].Value = "06032026";
    view()->SetCurrentCell(1, 11);
    QuickFilter([](test::Dialog& d) {
        EXPECT_EQ(CString("Фильтр по полю"), d.caption());
        d.type(IDC_QF_EDIT, "акт");
        d.click(IDOK);
    });
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(CString(kNoCondition), doc()->m_Lists.Conds[2].Compare);
    // The date column: day and month with their leading zeros.
    view()->SetCurrentCell(1, 13);
    QuickFilter([](test::Dialog& d) {
        d.retype(IDC_QF_EDIT, "06032026");
        d.click(IDOK);
    });
    EXPECT_EQ(CString("06032026"), doc()->m_Lists.Conds[2].Value);
    ASSERT_EQ(1u, view()->GetRowCount());
    // An empty field clears every condition.
    view()->SetCurrentCell(1, 11);
    QuickFilter([](test::Dialog& d) {
        d.retype(IDC_QF_EDIT, "");
        d.click(IDOK);
    });
    EXPECT_EQ(2u, view()->GetRowCount());
    for (const auto& c : doc()->m_Lists.Conds)
        EXPECT_EQ(CString(kNoCondition), c.Compare);
    // The window opens where it was closed.
    EXPECT_NE(-1, static_cast<int>(orn::profile::GetInt("Windows\\QuickFiltr", "CY", -1)));
}

} // namespace
} // namespace jt
