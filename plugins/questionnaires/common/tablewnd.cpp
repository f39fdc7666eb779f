/*
 * Shows rows held by a derived class as a grid. While drawing, the grid asks for the row count,
 * titles and cell texts, and RowIndex turns a grid row into an index for CellText. The add, edit
 * and delete operations go the same way back: the selected or current grid rows become indexes,
 * the derived class changes its rows, and the grid is redrawn. UsePlainRows switches to a second
 * layout without an add row or row buttons, and m_plain then chooses the path in the double click,
 * row index and row count code.
 */
#include "tablewnd.h"

#include <cstdio>
#include <cstring>

#include "pluginlib/checkmsg.h"

namespace quest {

// ShowRowMenu names this window as the menu's owner, so a chosen item comes back here as a
// command, whichever window the menu was opened over.
BEGIN_MESSAGE_MAP(CTableWndBase, orn::plug::CStdGridWnd)
ON_COMMAND(ID_PLUGGRID_ADD, OnAddCommand)
ON_COMMAND(ID_PLUGGRID_EDIT, OnEditCommand)
ON_COMMAND(ID_PLUGGRID_DEL, OnDelCommand)
END_MESSAGE_MAP()

TableLook& ModuleTableLook() {
    // Made on the first call. The constructor copies buttonTitle from it, so a later change of the
    // look does not reach tables already made.
    static TableLook look;
    return look;
}

CTableWndBase::CTableWndBase(const char* className, const char* title, std::vector<Column> columns,
                             bool addRows, int headerHeight)
    : m_className(className), m_title(title), m_columns(std::move(columns)), m_headerHeight(headerHeight),
      m_addRows(addRows) {
    if (addRows) {
        SetRowInTheEndForButton(eRowActAdd);
        SetColButtonFromRight(eRowActDel, eRowActEdit);
    } else {
        SetColButtonFromRight(eRowActEdit, eRowActEdit);
    }
    // Counts the data columns alone. Grid column 0 holds the row number, so m_columns[c] is grid
    // column c + 1, and the buttons stand at m_columns.size() + 1.
    m_nColCount = static_cast<ROWCOL>(m_columns.size());
}

CTableWndBase::~CTableWndBase() = default;

void CTableWndBase::UsePlainRows(UINT menu) {
    m_plain = true;
    m_wButtonLayout = 0;
    // Undoes the row actions the constructor set up.
    m_eAddRowAction = m_eNotCurrentAction = m_eCurrentAction = eRowActNone;
    SetIdMenu(menu);
}

BOOL CTableWndBase::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (!m_plain) return CStdGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
    if (!IsTitle(row, col)) OnEdit();
    return TRUE;
}

BOOL CTableWndBase::Create(CWnd* page, UINT id) {
    if (!CStdGridWnd::Create(page, id)) return FALSE;
    SetRowHeight(0, 0, m_headerHeight);
    for (size_t c = 0; c < m_columns.size(); ++c)
        SetWidthColumn(static_cast<ROWCOL>(c + 1), m_columns[c].width);
    FitButtonColumn();
    return TRUE;
}

char* CTableWndBase::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, m_title.GetString());
    return buffer;
}

char* CTableWndBase::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0 && col == 0) std::strcpy(buffer, "№");
    if (row == 0 && col >= 1 && col <= m_columns.size()) {
        std::snprintf(buffer, 1024, "%s", m_columns[col - 1].title);
        // A long title takes the lines of the title row, whole.
        style.SetWrapText(TRUE);
    }
    // The column of the row buttons has the title the questionnaire gives it.
    if ((row == 0 || row == LastHeaderRow()) && col == m_columns.size() + 1)
        std::snprintf(buffer, 1024, "%s", m_buttonTitle ? m_buttonTitle : "");
    return buffer;
}

void CTableWndBase::JoinTitles(ROWCOL first, ROWCOL last, BOOL coverAll) {
    SetDoubleTitleCol(first, last, coverAll);
    if (m_plain) return;
    // The grid draws the button column's upper title from its left neighbour:
    // its own title stands in the second row, uncovered.
    const ROWCOL buttons = static_cast<ROWCOL>(m_columns.size()) + 1;
    SetCoveredCellsRowCol(0, buttons, 0, buttons);
    // The titles now stand in two rows: what each column needs of its width changed.
    FitButtonColumn();
}

int CTableWndBase::RowIndex(ROWCOL row) {
    if (m_plain) {
        // Tested before the subtraction, because ROWCOL is unsigned and a title row would wrap to
        // a huge index. With one title row (row 0) and three records, rows 1 to 3 give 0 to 2, and
        // row 4 gives -1.
        if (row <= LastHeaderRow()) return -1;
        const size_t i = row - LastHeaderRow() - 1;
        return i < RowCount() ? static_cast<int>(i) : -1;
    }
    if (!IsDataRecordExist(row)) return -1;
    const int i = GetValidDataIndexForRow(row);
    return i >= 0 && static_cast<size_t>(i) < RowCount() ? i : -1;
}

char* CTableWndBase::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // The base text stays for titles, the number and button columns, and rows without a record.
    CStdGridWnd::GetString(row, col, buffer, style);
    if (IsTitle(row, col) || col < 1 || col > m_columns.size()) return buffer;
    const CString place = m_className + "::GetString";
    orn::checkmsg::Guard(place, 0, [&] {
        const int i = RowIndex(row);
        if (i >= 0) {
            std::snprintf(buffer, 1024, "%s", CellText(static_cast<size_t>(i), col).GetString());
            style.SetHorizontalAlignment(m_columns[col - 1].left ? DT_LEFT : DT_CENTER);
        }
        return 0;
    });
    return buffer;
}

// With one title row and three records the add row is placed at 4, with no records at 1. It is
// placed anew at every count, so adding or deleting a record needs no step of its own.
ROWCOL CTableWndBase::GetRowCount() {
    // The add row follows the last row, wherever the rows went.
    if (m_addRows && !m_plain) SetAddRow(static_cast<ROWCOL>(RowCount()) + 1 + LastHeaderRow());
    return CStdGridWnd::GetRowCount() + static_cast<ROWCOL>(RowCount());
}

BOOL CTableWndBase::OnStartEditing(ROWCOL row, ROWCOL col) {
    if (CanEditTitle(row, col)) return TRUE;
    return CStdGridWnd::OnStartEditing(row, col);
}

BOOL CTableWndBase::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt,
                                     int type) {
    // A style change without a value goes to the base class. A typed title goes to StoreTitle
    // alone, so the derived class must keep it.
    if (type == 0 && style && style->GetIncludeValue() && CanEditTitle(row, col)) {
        StoreTitle(row, col, style->GetValue());
        Redraw();
        return TRUE;
    }
    return CStdGridWnd::StoreStyleRowCol(row, col, style, mt, type);
}

void CTableWndBase::OnAdd() {
    AddRow();
    Redraw();
}

void CTableWndBase::OnEdit() {
    ROWCOL row = 0, col = 0;
    if (GetCurrentCell(row, col)) {
        const int i = RowIndex(row);
        if (i >= 0) EditRow(static_cast<size_t>(i));
    }
    Redraw();
}

void CTableWndBase::OnDel() {
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    // Indexes are gathered first and removed in one call: deleting record 1 before record 2 would
    // shift the latter to 1.
    std::vector<size_t> indexes;
    for (INT_PTR k = 0; k < selected.GetSize(); ++k) {
        const int i = RowIndex(static_cast<ROWCOL>(selected[k]));
        if (i >= 0) indexes.push_back(static_cast<size_t>(i));
    }
    if (indexes.empty()) return;
    CString question = DeleteQuestion(indexes.front());
    if (selected.GetSize() > 1)
        question.Format("Вы действительно хотите удалить %d записи(ей)?",
                        static_cast<int>(selected.GetSize()));
    if (MessageBox(question, "Подтверждение", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    RemoveRows(indexes);
    Redraw();
}

void CTableWndBase::ShowRowMenu(CWnd* wnd, CPoint point, bool add, bool edit, bool del) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(GetIdMenu()), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(GetIdMenu()));
    if (!menu) return;
    // Windows passes -1, -1 when the context menu is opened from the keyboard; it then opens at
    // the window's corner.
    if (point.x == -1 && point.y == -1) {
        CRect r;
        (wnd ? wnd : this)->GetWindowRect(&r);
        point = r.TopLeft();
    }
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        const std::pair<UINT, bool> items[] = {
            {ID_PLUGGRID_ADD, add}, {ID_PLUGGRID_EDIT, edit}, {ID_PLUGGRID_DEL, del}};
        // The menu is loaded afresh for each showing, so greyed items need no enabling later.
        for (const auto& [id, on] : items)
            if (!on) ::EnableMenuItem(popup, id, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    }
    ::DestroyMenu(menu);
}

} // namespace quest
