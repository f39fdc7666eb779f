// The card-index requests from the journal's window, as the user adds them:
// the journal of the type opened as the host opens it, its command "Добавить",
// the form of the type's plug-in (loaded by the journal by the module name)
// filled, and the new query found in the journal's grid.
#include <gtest/gtest.h>

#include <string>

#include "../resources.h"
#include "journal/tests/journal_window_fixture.h"
#include "plugins/cardindex/Pellamar/resources.h"
#include "plugins/cardindex/Ulvestra/resources.h"
#include "platform/grid/core.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

// The journal's command "Добавить" of its window.
constexpr UINT kJournalAdd = 2420;

class CardIndexJournal : public jt::JournalWindow {
protected:
    // Opens the type's journal, adds a query through its form and answers the
    // new query, found in the grid.
    test::StoredQuery Add(long typeNo, UINT form, test::ScriptedUi::Handler fill) {
        Open(typeNo);
        if (!frame) return test::StoredQuery();
        CGXGridCore* grid = view();
        EXPECT_NE(nullptr, grid);
        if (!grid) return test::StoredQuery();
        const ROWCOL before = grid->GetRowCount();
        int forms = 0;
        ui.onDialog(form, [&](test::Dialog& d) {
            ++forms;
            fill(d);
        });
        frame->SendMessage(WM_COMMAND, kJournalAdd, 0);
        WaitLoaded();
        EXPECT_EQ(1, forms);
        test::StoredQuery q = test::lastQuery();
        EXPECT_EQ(typeNo, q.type());
        EXPECT_EQ(before + 1, grid->GetRowCount());
        bool found = false;
        const std::string id = std::to_string(q.id());
        for (ROWCOL r = 1; r <= grid->GetRowCount() && !found; ++r)
            for (ROWCOL c = 1; c <= grid->GetColCount() && !found; ++c)
                found = std::string(grid->GetValueRowCol(r, c).GetString()) == id;
        EXPECT_TRUE(found) << "the new query's ID in a cell of the grid";
        return q;
    }
};

TEST_F(CardIndexJournal, EachRequestOfTheFamilyIsAddedThroughItsJournal) {
    test::StoredQuery state = Add(900, kembrin::IDD_KEMBRIN, [](test::Dialog& d) {
        d.retype(kembrin::IDC_DATE_FROM, "01032024");
        d.click(IDOK);
    });
    EXPECT_EQ(17, state.status());
    EXPECT_EQ("01.03.2024", state.param("Date1"));

    // The demo organisation's account is listed for the acceptance journal.
    test::StoredQuery journalRequest = Add(401, pellamar::IDD_PELLAMAR, [](test::Dialog& d) {
        d.retype(pellamar::IDC_DATE_IN, "01032024");
        d.retype(pellamar::IDC_DATE_OUT, "05032024");
        d.click(IDOK);
    });
    EXPECT_EQ(17, journalRequest.status());
    EXPECT_EQ("05.03.2024", journalRequest.param("DateOut"));

    // A claimant's application with nothing filled is refused by its check and cancelled.
    const long before = test::queryCount();
    Open(91);
    ASSERT_NE(nullptr, frame);
    int forms = 0;
    ui.onDialog(ulvestra::IDD_ULVESTRA, [&](test::Dialog& d) {
        ++forms;
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, kJournalAdd, 0);
    WaitLoaded();
    EXPECT_EQ(1, forms);
    EXPECT_EQ(before, test::queryCount());
}

} // namespace
