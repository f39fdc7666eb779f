#include <gtest/gtest.h>

#include <cstring>

#include "platform/grid/gridinput.h"
#include "stdgrid.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "platform/win/profile.h"

namespace in = gx::input;

namespace {

constexpr UINT kHostForm = 9390;
constexpr UINT kRowForm = 9391;
constexpr int kGridId = 1151;
constexpr int kRowText = 1001;

const orn::res::Table& Forms() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate host;
        host.id = kHostForm;
        host.caption = "Документ";
        host.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        host.cx = 300;
        host.cy = 160;
        host.items = {{kGridId, GX_GRID_CLASSNAME, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 5, 5, 240, 120},
                      {1002, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 5, 130, 100, 12}};
        t.dialogs.push_back(host);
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
const orn::res::Registrar g_forms(Forms());

class RowDialog : public CDialog {
public:
    RowDialog(CString& text, CWnd* parent) : CDialog(kRowForm, parent), m_text(text) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kRowText, m_text); }
    CString& m_text;
};

// A form's table: one text column and an amount column, rows kept in a vector,
// edited in a row dialog.
class RowsGrid : public CStdGridWnd {
public:
    std::vector<CString> rows;
    RowsGrid() {
        m_nColCount = 2;
        SetRowInTheEndForButton(eRowActAdd);
        SetColButtonFromRight(eRowActDel, eRowActEdit);
    }
    ~RowsGrid() override { StoreParam(); }
    CString GetClassNameA() override { return "CTestRowsGrid"; }
    char* GetTitleWnd(char* buffer) override {
        std::strcpy(buffer, "Строки");
        return buffer;
    }
    ROWCOL GetRowCount() override { return CStdGridWnd::GetRowCount() + static_cast<ROWCOL>(rows.size()); }
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        CStdGridWnd::GetTitle(row, col, buffer, style);
        if (row == 0 && col == 1) std::strcpy(buffer, "Наименование");
        if (row == 0 && col == 2) std::strcpy(buffer, "Длина");
        return buffer;
    }
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override {
        int i = GetValidDataIndexForRow(row);
        buffer[0] = 0;
        if (i >= 0 && i < static_cast<int>(rows.size())) {
            if (col == 1) std::snprintf(buffer, 1024, "%s", static_cast<LPCTSTR>(rows[i]));
            if (col == 2) std::snprintf(buffer, 1024, "%d", rows[i].GetLength());
        }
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

BEGIN_MESSAGE_MAP(RowsGrid, CStdGridWnd)
ON_COMMAND(ID_STDGRID_ADD, OnAdd)
ON_COMMAND(ID_STDGRID_EDIT, OnEdit)
ON_COMMAND(ID_STDGRID_DEL, OnDel)
END_MESSAGE_MAP()

class StdGridTest : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    std::unique_ptr<CDialog> form;
    std::unique_ptr<RowsGrid> grid;

    void SetUp() override { Open(); }
    void TearDown() override { Close(); }
    void Open() {
        form = std::make_unique<CDialog>();
        ASSERT_TRUE(form->Create(kHostForm));
        grid = std::make_unique<RowsGrid>();
        ASSERT_TRUE(grid->Create(form.get(), kGridId));
        grid->SetWidthColumn(1, 20);
        grid->SetWidthColumn(2, 6);
        grid->SetFocus();
        Paint();
    }
    void Close() {
        if (form && form->m_hWnd) form->DestroyWindow();
        grid.reset();
        form.reset();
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
};

TEST_F(StdGridTest, RowsAreAddedEditedAndDeletedThroughTheRowButtonsAndKeys) {
    // The empty grid: the header row and the add row with its button.
    ASSERT_EQ(1u, grid->GetRowCount());
    EXPECT_EQ(3u, grid->GetColCount());
    EXPECT_EQ(CString("+ Добавить"), Button(1));

    ExpectRowDialog("Первая");
    in::Click(*grid, 1, 3);
    ASSERT_EQ(1u, grid->rows.size());
    EXPECT_EQ(CString("Первая"), grid->rows[0]);

    ExpectRowDialog("Вторая");
    ASSERT_EQ(grid->m_hWnd, ::GetFocus());
    in::Press(VK_INSERT);
    ASSERT_EQ(2u, grid->rows.size());
    Paint();
    EXPECT_EQ(3u, grid->GetAddRow());
    EXPECT_EQ(CString("+ Добавить"), Button(3));

    // The current row's button edits, the others delete; Down moves the caption.
    in::Click(*grid, 1, 1);
    EXPECT_EQ(CString(".. Изменить"), Button(1));
    EXPECT_EQ(CString("- Удалить"), Button(2));
    in::Press(VK_DOWN);
    EXPECT_EQ(CString("- Удалить"), Button(1));
    EXPECT_EQ(CString(".. Изменить"), Button(2));
    EXPECT_NE(nullptr, orn::gdi::Picture(grid->m_hWnd).FindText(".. Изменить"));
    EXPECT_EQ(CString("6"), grid->GetValueRowCol(2, 2));

    // Enter on a data row edits it; its button does the same.
    ExpectRowDialog("Вторая строка");
    in::Press(VK_RETURN, '\r');
    EXPECT_EQ(CString("Вторая строка"), grid->rows[1]);
    ExpectRowDialog("Вторая, снова");
    in::Click(*grid, 2, 3);
    EXPECT_EQ(CString("Вторая, снова"), grid->rows[1]);

    // Another row's "- Удалить" button deletes that row: the press makes the row
    // current, and the button acts as it showed when pressed.
    in::Click(*grid, 2, 1);
    in::Click(*grid, 1, 3);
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
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StdGridTest, ContextMenuOnTheAddRowOffersOnlyAdd) {
    grid->rows = {"a", "b"};
    Paint();
    std::vector<UINT> states;
    auto previous = orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
        for (UINT id : {ID_STDGRID_ADD, ID_STDGRID_EDIT, ID_STDGRID_DEL})
            states.push_back(::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED);
        return ID_STDGRID_ADD;
    });
    grid->SetCurrentCell(3, 1);
    ExpectRowDialog("c");
    in::RightClick(*grid, 3, 1);
    ASSERT_EQ(3u, states.size());
    EXPECT_EQ(0u, states[0]);
    EXPECT_NE(0u, states[1]);
    EXPECT_NE(0u, states[2]);
    EXPECT_EQ(3u, grid->rows.size());

    // On a data row every item is offered; the chosen command reaches the grid.
    states.clear();
    grid->SetCurrentCell(1, 1);
    orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
        states.push_back(::GetMenuState(menu, ID_STDGRID_DEL, MF_BYCOMMAND) & MF_GRAYED);
        return ID_STDGRID_DEL;
    });
    in::RightClick(*grid, 1, 1);
    EXPECT_EQ(0u, states.at(0));
    EXPECT_EQ(2u, grid->rows.size());
    EXPECT_EQ(CString("b"), grid->rows[0]);
    orn::menu::SetPopupChooser(previous);
}

TEST_F(StdGridTest, DoubleClickOnADataRowEditsAndARowNeverPaintedHasNoAction) {
    grid->rows = {"a"};
    EXPECT_EQ(eRowActNone, grid->GetButtonAction(7, grid->GetColCount()));
    Paint();
    ExpectRowDialog("b");
    in::DoubleClick(*grid, 1, 1);
    EXPECT_EQ(CString("b"), grid->rows[0]);
    EXPECT_EQ(0, grid->GetValidDataIndexForRow(1));
    EXPECT_TRUE(grid->IsDataRecordExist(1));
    EXPECT_FALSE(grid->IsDataRecordExist(2)); // the add row
}

TEST_F(StdGridTest, TheAddButtonStaysInTheLastVisibleRowOfALongTable) {
    for (int i = 0; i < 30; ++i)
        grid->rows.push_back("r");
    Paint();
    ROWCOL last = grid->GetLastVisibleRow();
    ASSERT_LT(last, grid->GetRowCount());
    EXPECT_EQ(last, grid->GetAddRow());
    EXPECT_EQ(CString("+ Добавить"), Button(last));
    // Rows below the add row still map to their records.
    EXPECT_EQ(static_cast<int>(last) - 1, grid->GetValidDataIndexForRow(last + 1));
    // Scrolled down, the add button moves with the window.
    grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    Paint();
    EXPECT_EQ(grid->GetLastVisibleRow(), grid->GetAddRow());
    EXPECT_GT(grid->GetAddRow(), last);
    EXPECT_EQ(CString("+ Добавить"), Button(grid->GetAddRow()));
}

TEST_F(StdGridTest, TabAtTheLastColumnLeavesTheGridForTheFormsNextField) {
    grid->rows = {"a"};
    Paint();
    grid->SetCurrentCell(1, 2);
    in::Press(VK_TAB, '\t');
    EXPECT_TRUE(grid->IsCurrentCell(1, 3));
    in::Press(VK_TAB, '\t');
    EXPECT_EQ(form->GetDlgItem(1002)->m_hWnd, ::GetFocus());
}

TEST_F(StdGridTest, SavedColumnLayoutComesBackInANewWindow) {
    int width1 = grid->GetColWidth(1);
    grid->SetColWidth(1, 1, width1 + 37);
    grid->SetColWidth(2, 2, 51);
    Close(); // the grid writes its layout when its window goes

    CString saved = orn::profile::GetString("Windows\\CTestRowsGrid", "Size Column", "");
    EXPECT_FALSE(saved.IsEmpty());

    Open();
    EXPECT_EQ(width1 + 37, grid->GetColWidth(1));
    EXPECT_EQ(51, grid->GetColWidth(2));
}

} // namespace
