// With the grid's second title row shown, every command acts on the query of
// the row the user stands on, never on the one below it.
#include <string>
#include <vector>

#include "../paramdlg.h"
#include "../resource.h"
#include "journal_window_fixture.h"

namespace jt {
namespace {

class SecondTitleRow : public JournalWindow {
protected:
    std::vector<long> ids; // the queries in the document's list order

    // Three letters, the journal open with its second title row on.
    void OpenWithTwoTitleRows(long state) {
        for (const char* subject : {"первое", "второе", "третье"})
            Store(201, {{"Subject", subject}}, state);
        Open(201);
        ASSERT_EQ(3u, doc()->m_Rows.size());
        for (const auto* q : doc()->m_Rows)
            ids.push_back(q->ID);
        ASSERT_TRUE(view()->SetDoubleTitleCol(1, view()->GetColCount(), FALSE));
        ASSERT_EQ(4u, view()->GetRowCount());
    }
    void Run(UINT command) {
        frame->SendMessage(WM_COMMAND, command, 0);
        WaitLoaded();
    }
};

TEST_F(SecondTitleRow, TheFirstDataRowIsTheFirstQueryOfTheList) {
    OpenWithTwoTitleRows(16);
    EXPECT_EQ(0, view()->RowToIndex(2));
    EXPECT_EQ(-1, view()->RowToIndex(1));
    EXPECT_EQ(std::to_string(ids[0]), Cell(2, ColumnOf(1)));

    // Edit opens the form of the query the user stands on.
    CString edited;
    ui.onDialog(IDD_PARAM_FORM, [&](test::Dialog& d) {
        edited = d.text(d.focusId());
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(2, 1);
    Run(ID_Q_EDIT);
    EXPECT_EQ(CString(test::StoredQuery(ids[0]).param("Subject").c_str()), edited);

    // A copy carries that query's ID.
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) { d.click(IDOK); });
    view()->SetCurrentCell(2, 1);
    Run(ID_Q_COPY);
    EXPECT_EQ(std::to_string(ids[0]), test::lastQuery().param("_CopyID"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SecondTitleRow, DeletingTheLastDataRowDeletesTheLastQuery) {
    OpenWithTwoTitleRows(16);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    view()->SetCurrentCell(4, 1);
    Run(ID_Q_DEL);
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Удалено запросов: 1 из 1"), ui.messages()[1].text);
    EXPECT_TRUE(test::StoredQuery(ids[0]).exists());
    EXPECT_TRUE(test::StoredQuery(ids[1]).exists());
    EXPECT_FALSE(test::StoredQuery(ids[2]).exists());
}

TEST_F(SecondTitleRow, ForbiddingSendingChangesOnlyTheQueryOfTheRow) {
    OpenWithTwoTitleRows(17);
    view()->SetCurrentCell(2, 1);
    Run(ID_Q_DISABLE_SEND);
    EXPECT_EQ(16, test::StoredQuery(ids[0]).status());
    EXPECT_EQ(17, test::StoredQuery(ids[1]).status());
    EXPECT_EQ(17, test::StoredQuery(ids[2]).status());
}

} // namespace
} // namespace jt
