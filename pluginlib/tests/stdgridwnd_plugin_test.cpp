// The plug-in library's build of the form grid: a table on a questionnaire
// page, used through its row buttons, keys and context menu as a user does.
#include "stdgridwnd_plugin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "formview.h"
#include "platform/grid/gridinput.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

namespace in = gx::input;

namespace {

constexpr UINT kHostForm = 9470;
constexpr UINT kPageForm = 9471;
constexpr UINT kRowForm = 9472;
constexpr int kPageId = 1145;
constexpr int kTopEdit = 201;
constexpr int kGridId = 1264;
constexpr int kRowText = 1001;

const orn::res::Table& GridPluginForms() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate host;
        host.id = kHostForm;
        host.caption = "Анкета";
        host.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        host.cx = 320;
        host.cy = 150;
        t.dialogs.push_back(host);
        // A page taller than its window: the table lies below the first screen.
        orn::res::DialogTemplate page;
        page.id = kPageForm;
        page.style = WS_CHILD;
        page.cx = 300;
        page.cy = 500;
        page.items = {
            {kTopEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 80, 12},
            {kGridId, GX_GRID_CLASSNAME, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 5, 300, 260, 120}};
        t.dialogs.push_back(page);
        orn::res::DialogTemplate row;
        row.id = kRowForm;
        row.caption = "Строка";
        row.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        row.cx = 200;
        row.cy = 60;
        row.items = {
            {kRowText, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 120, 12},
            {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 5, 50, 14},
            {IDCANCEL, "Button", "Отмена", WS_VISIBLE | WS_TABSTOP, 140, 25, 50, 14}};
        t.dialogs.push_back(row);
        return t;
    }();
    return table;
}
const orn::res::Registrar g_gridPluginForms(GridPluginForms());

class RowDialog : public CDialog {
public:
    RowDialog(CString& text, CWnd* parent) : CDialog(kRowForm, parent), m_text(text) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kRowText, m_text); }
    CString& m_text;
};

// A page with a table: Enter on the table is the table's (it edits or adds);
// every other key walks the page as the base does.
class GridPage : public CStdFormView {
public:
    GridPage() : CStdFormView(kPageForm) {}
    void SaveToParams() override {}
    void LoadFromParams() override {}
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
            !(GetKeyState(VK_CONTROL) & 0x8000) && table && ::GetFocus() == table)
            return FALSE;
        return CStdFormView::PreTranslateMessage(msg);
    }
    HWND table = nullptr;
};

// A questionnaire table: one text column, rows kept in a vector and edited in
// a row dialog; the layout is the constructor's.
class RowsGrid : public orn::plug::CStdGridWnd {
public:
    std::vector<CString> rows;
    RowsGrid(bool addRow, bool buttonColumn) {
        m_nColCount = 1;
        if (addRow) SetRowInTheEndForButton(eRowActAdd);
        if (buttonColumn) SetColButtonFromRight(eRowActDel, eRowActEdit);
    }
    ~RowsGrid() override { StoreParam(); }
    CString GetClassNameA() override { return "CTestPlugRowsGrid"; }
    char* GetTitleWnd(char* buffer) override {
        std::strcpy(buffer, "Строки");
        return buffer;
    }
    ROWCOL GetRowCount() override { return CStdGridWnd::GetRowCount() + static_cast<ROWCOL>(rows.size()); }
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        CStdGridWnd::GetTitle(row, col, buffer, style);
        if (row == 0 && col == 1) std::strcpy(buffer, "Наименование");
        return buffer;
    }
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        int i = GetValidDataIndexForRow(row);
        buffer[0] = 0;
        if (col == 1 && i >= 0 && i < static_cast<int>(rows.size()))
            std::snprintf(buffer, 1024, "%s", static_cast<LPCTSTR>(rows[i]));
        return buffer;
    }
    void OnAdd() override {
        CString text;
        RowDialog dlg(text, this);
        if (dlg.DoModal() == IDOK) rows.push_back(text);
        Invalidate(FALSE);
    }
    void OnEdit() override {
        int i = CurrentIndex();
        if (i < 0) return;
        RowDialog dlg(rows[i], this);
        dlg.DoModal();
        Invalidate(FALSE);
    }
    void OnDel() override {
        int i = CurrentIndex();
        if (i < 0) return;
        rows.erase(rows.begin() + i);
        Invalidate(FALSE);
    }
    int CurrentIndex() {
        ROWCOL r, c;
        if (!GetCurrentCell(r, c) || !IsDataRecordExist(r)) return -1;
        int i = GetValidDataIndexForRow(r);
        return i < static_cast<int>(rows.size()) ? i : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RowsGrid, orn::plug::CStdGridWnd)
ON_COMMAND(ID_PLUGGRID_ADD, OnAdd)
ON_COMMAND(ID_PLUGGRID_EDIT, OnEdit)
ON_COMMAND(ID_PLUGGRID_DEL, OnDel)
END_MESSAGE_MAP()

class PlugGridTest : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    std::unique_ptr<CDialog> host;
    GridPage* page = nullptr; // deletes itself with its window
    std::unique_ptr<RowsGrid> grid;

    void TearDown() override { Close(); }
    void Close() {
        if (host && host->m_hWnd) host->DestroyWindow();
        grid.reset();
        host.reset();
    }
    void Open(bool addRow = true, bool buttonColumn = true) {
        host = std::make_unique<CDialog>();
        ASSERT_TRUE(host->Create(kHostForm));
        CRect area;
        host->GetClientRect(&area);
        page = new GridPage;
        ASSERT_TRUE(
            page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, area, host.get(), kPageId, nullptr));
        grid = std::make_unique<RowsGrid>(addRow, buttonColumn);
        ASSERT_TRUE(grid->Create(page, kGridId));
        page->table = grid->m_hWnd;
        grid->SetWidthColumn(1, 20);
        Paint();
    }
    void Paint() {
        grid->Invalidate(FALSE);
        grid->UpdateWindow();
        orn::wnd::PumpPending();
    }
    // The caption the row's button shows.
    CString Button(ROWCOL row) {
        Paint();
        return grid->LookupStyleRowCol(row, grid->GetColCount()).GetChoiceListRef();
    }
    void ExpectRowDialog(const char* text) {
        ui.onDialog(kRowForm, [text](test::Dialog& d) {
            d.retype(kRowText, text);
            d.click(IDOK);
        });
    }
    // Opens the context menu on a cell and chooses the item of that text; the
    // grey state of the three items is kept in greyed.
    void ChooseFromMenu(ROWCOL row, const char* text) {
        greyed.clear();
        auto previous = orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
            for (UINT id : {ID_PLUGGRID_ADD, ID_PLUGGRID_EDIT, ID_PLUGGRID_DEL})
                greyed.push_back((::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0);
            return orn::menu::CommandByText(menu, text);
        });
        in::RightClick(*grid, row, 1);
        orn::menu::SetPopupChooser(previous);
    }
    std::vector<bool> greyed;
};

TEST_F(PlugGridTest, RowsAreAddedEditedAndDeletedThroughTheRowButtonsAndKeys) {
    Open();
    ASSERT_EQ(1u, grid->GetRowCount());
    EXPECT_EQ(2u, grid->GetColCount());
    EXPECT_EQ(CString("+ Добавить"), Button(1));

    ExpectRowDialog("Первая");
    in::Click(*grid, 1, 2);
    ASSERT_EQ(1u, grid->rows.size());
    EXPECT_EQ(CString("Первая"), grid->rows[0]);

    ExpectRowDialog("Вторая");
    ASSERT_EQ(grid->m_hWnd, ::GetFocus());
    in::Press(VK_INSERT);
    ASSERT_EQ(2u, grid->rows.size());
    EXPECT_EQ(CString("+ Добавить"), Button(3));

    // The current row's button edits, the others delete; Down moves the caption.
    in::Click(*grid, 1, 1);
    EXPECT_EQ(CString(".. Изменить"), Button(1));
    EXPECT_EQ(CString("- Удалить"), Button(2));
    in::Press(VK_DOWN);
    EXPECT_EQ(CString("- Удалить"), Button(1));
    EXPECT_EQ(CString(".. Изменить"), Button(2));

    // Enter on a data row edits it, and so does its button.
    ExpectRowDialog("Вторая строка");
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("Вторая строка"), grid->rows[1]);
    ExpectRowDialog("Вторая, снова");
    in::Click(*grid, 2, 2);
    EXPECT_EQ(CString("Вторая, снова"), grid->rows[1]);

    // Another row's "- Удалить" deletes that row.
    in::Click(*grid, 2, 1);
    in::Click(*grid, 1, 2);
    ASSERT_EQ(1u, grid->rows.size());
    EXPECT_EQ(CString("Вторая, снова"), grid->rows[0]);

    // Delete on the add row does nothing; on a data row it deletes.
    grid->SetCurrentCell(2, 1);
    in::Press(VK_DELETE);
    EXPECT_EQ(1u, grid->rows.size());
    in::Click(*grid, 1, 1);
    in::Press(VK_DELETE);
    EXPECT_TRUE(grid->rows.empty());
    // Enter on the add row adds.
    ExpectRowDialog("Третья");
    grid->SetCurrentCell(1, 1);
    in::Press(VK_RETURN, '\r');
    ASSERT_EQ(1u, grid->rows.size());
    EXPECT_EQ(CString("Третья"), grid->rows[0]);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PlugGridTest, ContextMenuCommandsOfThePlugInsMenu) {
    Open();
    EXPECT_EQ(134u, grid->GetIdMenu());
    grid->rows = {"a", "b"};
    Paint();

    // On the add row only "Добавить" (32771) is offered.
    grid->SetCurrentCell(3, 1);
    ExpectRowDialog("c");
    ChooseFromMenu(3, "Добавить");
    EXPECT_EQ((std::vector<bool>{false, true, true}), greyed);
    ASSERT_EQ(3u, grid->rows.size());
    EXPECT_EQ(CString("c"), grid->rows[2]);

    // On a data row "Редактировать" (32772) and "Удалить" (32773) reach the grid.
    grid->SetCurrentCell(2, 1);
    ExpectRowDialog("b2");
    ChooseFromMenu(2, "Редактировать");
    EXPECT_EQ((std::vector<bool>{false, false, false}), greyed);
    EXPECT_EQ(CString("b2"), grid->rows[1]);
    grid->SetCurrentCell(1, 1);
    ChooseFromMenu(1, "Удалить");
    EXPECT_EQ((std::vector<CString>{"b2", "c"}), grid->rows);
    EXPECT_TRUE(ui.messages().empty());
}

// The layout bits of this build: 1 for the add row, 16 for the button column.
TEST_F(PlugGridTest, ButtonLayoutsOneSixteenAndSeventeen) {
    struct Case {
        bool addRow, buttonColumn;
        WORD layout;
        ROWCOL ownRows, ownCols; // of the base, before the records
        const char* firstRow;    // the button of the current first data row
        const char* secondRow;   // of the other data row
        const char* addButton;   // of the row after the records
    };
    const Case cases[] = {
        {true, false, 1, 1, 1, "", "", "+ Добавить"},
        {false, true, 16, 0, 2, ".. Изменить", "- Удалить", nullptr},
        {true, true, 17, 1, 2, ".. Изменить", "- Удалить", "+ Добавить"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Open(c.addRow, c.buttonColumn);
        EXPECT_EQ(c.layout, grid->m_wButtonLayout);
        EXPECT_EQ(c.ownRows, grid->GetRowCount());
        EXPECT_EQ(c.ownCols, grid->GetColCount());
        grid->rows = {"a", "b"};
        Paint();
        grid->SetCurrentCell(1, 1);
        EXPECT_EQ(CString(c.firstRow), Button(1));
        EXPECT_EQ(CString(c.secondRow), Button(2));
        if (c.addButton) {
            EXPECT_EQ(CString(c.addButton), Button(3));
        }
        EXPECT_EQ(c.buttonColumn, static_cast<bool>(grid->IsValidRowForButton(2)));

        // A double click on a data row edits it with a button column and adds
        // a row without one.
        ExpectRowDialog("x");
        in::DoubleClick(*grid, 1, 1);
        if (c.buttonColumn)
            EXPECT_EQ((std::vector<CString>{"x", "b"}), grid->rows);
        else
            EXPECT_EQ((std::vector<CString>{"a", "b", "x"}), grid->rows);
        Close();
    }
}

// Without an add row, the base still marks the last visible row as its add
// row; that row is a record like the others: the menu and Delete act on it,
// and in a long table each row below it shows its own record.
TEST_F(PlugGridTest, WithoutAnAddRowTheLastVisibleRowIsARecordLikeTheOthers) {
    Open(false, true);
    grid->rows = {"a", "b", "c"};
    Paint();
    ASSERT_EQ(3u, grid->GetAddRow());
    grid->SetCurrentCell(3, 1);
    ExpectRowDialog("c2");
    ChooseFromMenu(3, "Редактировать");
    EXPECT_EQ((std::vector<bool>{false, false, false}), greyed);
    EXPECT_EQ((std::vector<CString>{"a", "b", "c2"}), grid->rows);
    grid->SetFocus();
    grid->SetCurrentCell(3, 1);
    in::Press(VK_DELETE);
    EXPECT_EQ((std::vector<CString>{"a", "b"}), grid->rows);

    grid->rows.clear();
    for (int i = 0; i < 30; ++i) {
        CString text;
        text.Format("r%d", i);
        grid->rows.push_back(text);
    }
    Paint();
    const ROWCOL last = grid->GetAddRow();
    ASSERT_LT(last, grid->GetRowCount());
    for (ROWCOL row : {ROWCOL(1), last, last + 1, grid->GetRowCount()}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(static_cast<int>(row) - 1, grid->GetValidDataIndexForRow(row));
        EXPECT_FALSE(grid->IsTitle(row, 1));
        EXPECT_EQ(grid->rows[row - 1], grid->GetValueRowCol(row, 1));
    }
    // The last row, just below the marked one.
    grid->rows.resize(last + 1);
    Paint();
    ASSERT_EQ(grid->GetRowCount() - 1, grid->GetAddRow());
    EXPECT_FALSE(grid->IsTitle(grid->GetRowCount(), 1));
    EXPECT_EQ(grid->rows.back(), grid->GetValueRowCol(grid->GetRowCount(), 1));
}

TEST_F(PlugGridTest, TheGridThatGetsTheFocusIsScrolledIntoItsPage) {
    Open();
    page->GetDlgItem(kTopEdit)->SetFocus();
    orn::wnd::PumpPending();
    ASSERT_EQ(0, page->GetScrollPosition().y);

    grid->SetFocus();
    orn::wnd::PumpPending();
    EXPECT_GT(page->GetScrollPosition().y, 0);
    CRect client, pageRect, gridRect;
    page->GetClientRect(&client);
    page->GetWindowRect(&pageRect);
    grid->GetWindowRect(&gridRect);
    EXPECT_GE(gridRect.top - pageRect.top, 0);
    EXPECT_LE(gridRect.top - pageRect.top, client.bottom) << "the grid's top is in view";
    EXPECT_TRUE(grid->m_bFocus);
}

// A plug-in links Mirandel too: its grid of the same name keeps its own menu
// and bit in the same process.
TEST(PlugGridBuilds, MirandelsGridKeepsItsOwnValues) {
    struct MirandelGrid : ::CStdGridWnd {
        CString GetClassNameA() override { return "M"; }
        char* GetTitleWnd(char* buffer) override { return buffer; }
    } mirandel;
    struct PlugGrid : orn::plug::CStdGridWnd {
        CString GetClassNameA() override { return "P"; }
        char* GetTitleWnd(char* buffer) override { return buffer; }
    } plug;
    EXPECT_EQ(20012u, mirandel.GetIdMenu());
    EXPECT_EQ(134u, plug.GetIdMenu());
    mirandel.SetColButtonFromRight(eRowActDel, eRowActEdit);
    plug.SetColButtonFromRight(eRowActDel, eRowActEdit);
    EXPECT_EQ(0x02, mirandel.m_wButtonLayout);
    EXPECT_EQ(0x10, plug.m_wButtonLayout);
    EXPECT_FALSE(mirandel.IsKindOf(&orn::plug::CStdGridWnd::classCStdGridWnd));
    EXPECT_TRUE(plug.IsKindOf(RUNTIME_CLASS(CStdGridWndBase)));
}

} // namespace
