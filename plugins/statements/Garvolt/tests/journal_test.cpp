// The statement attachment request from the journal's window, as the user
// adds it: the journal of type 400 opened as the host opens it, Insert, the
// form of Garvolt (loaded by the journal by the type's module name) typed key
// by key, and the new query found in the journal's grid.
#include <gtest/gtest.h>

#include <string>

#include "../resources.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/core.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

// The journal's command "Добавить" of its window.
constexpr UINT kJournalAdd = 2420;

using JournalAdd = jt::JournalWindow;

TEST_F(JournalAdd, TheNewRequestIsTypedInGarvoltsFormAndFoundInTheGrid) {
    Open(400);
    ASSERT_NE(nullptr, frame);
    CGXGridCore* grid = view();
    ASSERT_NE(nullptr, grid);
    const ROWCOL before = grid->GetRowCount();

    int forms = 0;
    ui.onDialog(garvolt::IDD_ATTACH_SET, [&](test::Dialog& d) {
        ++forms;
        d.retype(garvolt::IDC_DATE1, "01032024");
        d.retype(garvolt::IDC_DATE2, "05032024");
        d.click(IDOK);
    });
    frame->SendMessage(WM_COMMAND, kJournalAdd, 0);
    WaitLoaded();
    ASSERT_EQ(1, forms);
    test::StoredQuery q = test::lastQuery();
    ASSERT_TRUE(q.exists());
    EXPECT_EQ(400, q.type());
    EXPECT_EQ("05.03.2024", q.param("Date2"));

    ASSERT_EQ(before + 1, grid->GetRowCount());
    bool found = false;
    const std::string id = std::to_string(q.id());
    for (ROWCOL r = 1; r <= grid->GetRowCount() && !found; ++r)
        for (ROWCOL c = 1; c <= grid->GetColCount() && !found; ++c)
            found = std::string(grid->GetValueRowCol(r, c).GetString()) == id;
    EXPECT_TRUE(found) << "the new query's ID in a cell of the grid";
}

} // namespace
