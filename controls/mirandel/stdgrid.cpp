/*
 * Draws the row buttons and the add row as computed cells and turns clicks and keys on them into
 * OnAdd, OnEdit and OnDel. Painting drives it: GetStyleRowCol first works out the last visible row
 * and column, then has UpdateButtonActions store the row's action in m_mapRowActions, from which
 * GetTitle takes the caption. A click reads the same map, so it performs the action last stored
 * for that row. m_bLockUpdate freezes the map while a mouse button is down. The layout is to be
 * set through SetRowInTheEndForButton and SetColButtonFromRight before FitButtonColumn, which
 * returns at once without one or without a window.
 */
#include "stdgrid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/win/gdi/recording.h"
#include "platform/win/gdi/screentext.h"
#include "stdres.h"

namespace {

// The grid's context menu (20012) is one of the library's shared resources.
static_assert(IDR_STDGRID_MENU == IDR_STD_ROWMENU && ID_STDGRID_ADD == ID_STD_ROW_ADD &&
              ID_STDGRID_EDIT == ID_STD_ROW_EDIT && ID_STDGRID_DEL == ID_STD_ROW_DELETE);

// GetTitle draws these texts and FitButtonColumn measures them, so the column's width follows a
// change made here.
const char* Caption(eRowAct action) {
    switch (action) {
    case eRowActAdd:
        return "+ Добавить";
    case eRowActEdit:
        return ".. Изменить";
    case eRowActDel:
        return "- Удалить";
    default:
        return "";
    }
}

// The lines a text takes broken at blanks within a width.
int LinesAt(const LOGFONT& lf, const std::vector<CString>& words, LONG blank, LONG width) {
    int lines = 1;
    // Starting one blank below zero cancels the blank counted before the first word. Words of 30,
    // 40 and 20 with a blank of 4 take two lines at width 64 (30, then 40 + 4 + 20) and three at
    // 63.
    LONG line = -blank;
    for (const CString& word : words) {
        const LONG w = orn::gdi::ScreenTextWidth(lf, word.GetString(), word.GetLength());
        // Until a word is placed, line is not above zero, so a first word wider than the cell
        // opens no empty line before itself.
        if (line + blank + w > width && line > 0)
            ++lines, line = w;
        else
            line += blank + w;
    }
    return lines;
}

// A cell's text keeps 2 px from either edge of the cell.
constexpr LONG kCellMargins = 4;

// The least width at which a title stands whole in its cell of that height,
// in the font the grid draws it (its titles are never bold): on one line, or,
// one that wraps, broken into the lines the cell holds.
int TitleNeed(CGXGridCore& grid, ROWCOL row, ROWCOL col, int height) {
    const CGXStyle style = grid.LookupStyleRowCol(row, col);
    const CString title = style.GetValue();
    if (title.IsEmpty()) return 0;
    const LOGFONT lf = style.GetFont().GetLogFont();
    const TEXTMETRIC tm = orn::gdi::FontMetrics(lf);
    const LONG single = orn::gdi::ScreenTextWidth(lf, title.GetString(), title.GetLength());
    // With a 16 px font a row of 34 holds (34 - 2) / 16 = 2 lines, a row of 33 only one. The
    // maximum keeps a zero font height out of the division.
    const int holds = (height - 2) / std::max<LONG>(1, tm.tmHeight);
    if (!style.GetWrapText() || holds < 2) return static_cast<int>(single + kCellMargins);
    std::vector<CString> words;
    // Neighbouring blanks yield no empty words, because a word is stored only when end lies past
    // at.
    for (int at = 0; at < title.GetLength();) {
        int end = title.Find(' ', at);
        if (end < 0) end = title.GetLength();
        if (end > at) words.push_back(title.Mid(at, end - at));
        at = end + 1;
    }
    const LONG blank = orn::gdi::ScreenTextWidth(lf, " ", 1);
    // The narrowest width at which the words take no more lines than the row holds.
    LONG low = 0, high = single;
    // No width below the longest word can do, so the search starts there.
    for (const CString& word : words)
        low = std::max(low, orn::gdi::ScreenTextWidth(lf, word.GetString(), word.GetLength()));
    // Throughout the search high is a width that suffices and everything below low is too narrow;
    // they meet at the least width that fits.
    while (low < high) {
        const LONG mid = (low + high) / 2;
        if (LinesAt(lf, words, blank, mid) <= holds)
            high = mid;
        else
            low = mid + 1;
    }
    return static_cast<int>(high + kCellMargins);
}

// The width a column's own titles need in the title rows, one spanning
// several rows in their height; a heading joined over several columns is
// theirs together and holds none of them.
int TitlesNeed(CGXGridCore& grid, ROWCOL col, ROWCOL lastTitleRow) {
    int need = 0;
    for (ROWCOL row = 0; row <= lastTitleRow; ++row) {
        CGXRange covered(row, col);
        // A joined cell is measured once, at its top row; its lower rows are passed over here, and
        // so is a heading that spans columns.
        if (grid.GetCoveredCellsRowCol(row, col, covered) &&
            (covered.left != covered.right || covered.top != row))
            continue;
        int height = 0;
        for (ROWCOL r = covered.top; r <= covered.bottom; ++r)
            height += grid.GetRowHeight(r);
        need = std::max(need, TitleNeed(grid, row, col, height));
    }
    return need;
}

// The row map's key: the row number as decimal text.
CString RowKey(ROWCOL row) {
    CString key;
    key.Format("%d", static_cast<int>(row));
    return key;
}

} // namespace

IMPLEMENT_DYNAMIC(CStdGridWndBase, CBaseGridWnd)
IMPLEMENT_DYNAMIC(CStdGridWnd, CStdGridWndBase)

BEGIN_MESSAGE_MAP(CStdGridWndBase, CBaseGridWnd)
ON_WM_CONTEXTMENU()
ON_WM_SETFOCUS()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CStdGridWndBase::CStdGridWndBase(const StdGridIds& ids) : m_ids(ids) {
    // MFC sets the size of the hash table only while the map is empty, so this has to come before
    // the first SetAt.
    m_mapRowActions.InitHashTable(10);
    SetIdMenu(m_ids.menu);
}

CStdGridWndBase::~CStdGridWndBase() = default;

CStdGridWnd::CStdGridWnd()
    : CStdGridWndBase({IDR_STDGRID_MENU, ID_STDGRID_ADD, ID_STDGRID_EDIT, ID_STDGRID_DEL, 0x02}) {}

CStdGridWnd::~CStdGridWnd() = default;

BOOL CStdGridWndBase::Create(CWnd* parent, UINT id) {
    // Stays null when the parent is a dialog, since only a CFormView passes the cast.
    m_pParentView = DYNAMIC_DOWNCAST(CFormView, parent);
    // A grid that already has its window is not subclassed again, but the set-up below is still
    // run.
    if (!m_hWnd && !SubclassDlgItem(id, parent)) return FALSE;
    Initialize();
    CBaseGridWnd::OnInitialUpdate();
    // GetStyleRowCol assigns this control to button cells by its id, and OnClickedButtonRowCol
    // recognises it by its class name.
    RegisterControl(GX_IDS_CTRL_PUSHBTN, new CGXPushbutton(this));
    return TRUE;
}

void CStdGridWndBase::FitButtonColumn() {
    const ROWCOL buttons = GetColCount();
    if (m_wButtonLayout == 0 || buttons == 0 || !m_hWnd) return;
    std::vector<CString> captions;
    for (eRowAct action : {m_eAddRowAction, m_eNotCurrentAction, m_eCurrentAction})
        if (action != eRowActNone) captions.emplace_back(Caption(action));
    quintarel::FitColumnToTexts(*this, buttons, captions);
    // Its own title stands in the last title row; above it the grid repeats its neighbour's.
    const int title = TitleNeed(*this, LastHeaderRow(), buttons, GetRowHeight(LastHeaderRow()));
    // The base's SetColWidth is named outright because the override in this class replaces the
    // flags with GX_UPDATENOW, which would repaint at every column; one Redraw at the end serves
    // them all.
    if (GetColWidth(buttons) < title)
        CBaseGridWnd::SetColWidth(buttons, buttons, title, nullptr, GX_NOREDRAW);
    struct Column {
        ROWCOL col;
        int width, spare;
    };
    std::vector<Column> data;
    int across = GetColWidth(buttons), spare = 0;
    for (ROWCOL c = 1; c < buttons; ++c) {
        if (IsColHidden(c)) continue;
        const int width = GetColWidth(c);
        across += width;
        // A column already narrower than its titles counts as having nothing to spare, never a
        // negative amount, which would distort the shares of the others.
        data.push_back({c, width, std::max(0, width - TitlesNeed(*this, c, LastHeaderRow()))});
        spare += data.back().spare;
    }
    // Capped at the total spare, so no column is pushed below its titles. With no spare at all
    // over is not positive, and the return below also avoids a division by zero.
    const int over = std::min(across - quintarel::ColumnsRoom(*this), spare);
    if (over <= 0) return;
    // Each gives its share of what is over, rounded down; the pixels rounding
    // leaves come one a column from those that still have some to give.
    int left = over;
    // With 10 px over and spares of 30, 20 and 10, the columns give 5, 3 and 1; the one pixel left
    // comes from the first column, which still has 25 to spare. The product is taken in 64 bits.
    for (Column& c : data) {
        const int give = static_cast<int>(static_cast<long long>(over) * c.spare / spare);
        c.width -= give, c.spare -= give, left -= give;
    }
    // One pass is enough: rounding loses less than a pixel per column, and a column whose share
    // was rounded down still has spare.
    for (Column& c : data)
        if (left > 0 && c.spare > 0) --c.width, --left;
    for (const Column& c : data)
        if (c.width != GetColWidth(c.col))
            CBaseGridWnd::SetColWidth(c.col, c.col, c.width, nullptr, GX_NOREDRAW);
    Redraw(GX_INVALIDATE);
}

// The action and the bit belong together: GetRowCount adds the row by the action, while HasAddRow
// and the button tests go by the bit.
void CStdGridWndBase::SetRowInTheEndForButton(eRowAct action) {
    m_eAddRowAction = action;
    m_wButtonLayout |= kStdGridAddRowBit;
}

// GetColCount adds the button column only when neither action is eRowActNone; the bit alone does
// not bring it in.
void CStdGridWndBase::SetColButtonFromRight(eRowAct notCurrent, eRowAct current) {
    m_eNotCurrentAction = notCurrent;
    m_eCurrentAction = current;
    m_wButtonLayout |= m_ids.colButtonBit;
}

void CStdGridWndBase::TakeLatestVisibleROWCOL() {
    if (m_wButtonLayout == 0) return;
    CRect rect = GetGridRect();
    m_rectVisible[0] = rect.left;
    m_rectVisible[1] = rect.top;
    m_rectVisible[2] = rect.right;
    m_rectVisible[3] = rect.bottom;
    // The last visible column: probed from the right edge leftwards.
    CPoint point(rect.right - 1, 3);
    ROWCOL clientCol = CalcClientColFromPt(point);
    // Steps of 3 px cross the empty area right of the last column. If no probe hits a column,
    // m_nButtonCol keeps its previous number.
    while (clientCol == GX_INVALID && point.x - 3 >= rect.left) {
        point.x -= 3;
        clientCol = CalcClientColFromPt(point);
    }
    // With m_bFixedAddRow set, the number given to SetAddRow stays; otherwise the add row follows
    // the last row in view as the grid scrolls.
    if (!m_bFixedAddRow) {
        CPoint p(point.x, rect.bottom - 1);
        ROWCOL clientRow = CalcClientRowFromPt(p);
        while (clientRow == GX_INVALID && p.y - 3 >= rect.top) {
            p.y -= 3;
            clientRow = CalcClientRowFromPt(p);
        }
        // Turns a row counted from the window's top into a grid row. With one title row
        // (LastHeaderRow() 0) and row 4 scrolled to the top, client row 5 is 5 + 4 - 0 - 1 = 8.
        if (clientRow != GX_INVALID) m_nAddRow = clientRow + GetTopRow() - LastHeaderRow() - 1;
    }
    if (clientCol != GX_INVALID) m_nButtonCol = clientCol + GetLeftCol() - 1;
}

// With the add row alone, only that row or the last one carries a button; with the button column,
// every row from below the titles to GetRowCount() does.
BOOL CStdGridWndBase::IsValidRowForButton(ROWCOL row) {
    if (row > GetRowCount() || row <= LastHeaderRow()) return FALSE;
    if (m_wButtonLayout == kStdGridAddRowBit) return row == m_nAddRow || row == GetRowCount();
    if (m_wButtonLayout & m_ids.colButtonBit) return TRUE;
    return FALSE;
}

BOOL CStdGridWndBase::IsValidColForButton(ROWCOL col) {
    if (m_wButtonLayout == 0) return FALSE;
    return col == m_nButtonCol || col == GetColCount();
}

// The add row is accepted even where IsValidRowForButton refuses it, for instance when its number
// lies beyond GetRowCount().
BOOL CStdGridWndBase::IsValidPosForButton(ROWCOL row, ROWCOL col) {
    return (IsValidRowForButton(row) || row == m_nAddRow) && IsValidColForButton(col);
}

// A title here is any cell that shows no record data, which takes in the buttons, the whole add
// row and whatever lies right of the button column. GetStyleRowCol calls GetString only for the
// rest.
BOOL CStdGridWndBase::IsTitle(ROWCOL row, ROWCOL col) {
    if (m_wButtonLayout != 0) {
        if (HasAddRow() && row > m_nAddRow && m_nAddRow + 1 == GetRowCount()) return TRUE;
        if (col > m_nButtonCol) return TRUE;
    }
    if (IsValidColForButton(col) && IsValidRowForButton(row)) return TRUE;
    if (row == m_nAddRow && (m_wButtonLayout & kStdGridAddRowBit)) return TRUE;
    return CBaseGridWnd::IsTitle(row, col);
}

// The buffer must hold 1024 bytes and be filled beforehand: for cells that no branch here handles
// it comes back as it was passed in.
char* CStdGridWndBase::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    if (col == 0 && row > LastHeaderRow()) {
        CBaseGridWnd::GetTitle(row, col, buffer, style);
        if (row == m_nAddRow && (m_wButtonLayout & kStdGridAddRowBit)) buffer[0] = 0;
    }
    if (m_wButtonLayout != 0 && col == m_nButtonCol) {
        if (row > LastHeaderRow())
            std::snprintf(buffer, 1024, "%s", Caption(GetButtonAction(row, col)));
        else
            buffer[0] = 0;
        return buffer;
    }
    if (row == m_nAddRow && col != 0 && IsValidRowForButton(m_nAddRow)) buffer[0] = 0;
    return buffer;
}

eRowAct CStdGridWndBase::GetActionForNotActiveRowButton(ROWCOL) {
    return m_eNotCurrentAction;
}

eRowAct CStdGridWndBase::UpdateButtonActions(ROWCOL row, ROWCOL col) {
    if (col != m_nButtonCol || row <= LastHeaderRow()) return eRowActNone;
    // While locked, the stored action is returned even if the current row has moved meanwhile.
    if (m_bLockUpdate) return GetButtonAction(row, col);
    ROWCOL curRow = GX_INVALID, curCol = GX_INVALID;
    GetCurrentCell(curRow, curCol);
    eRowAct action = eRowActNone;
    // The layouts are told apart by value: the add row alone, the button
    // column alone, or both.
    const WORD addRow = kStdGridAddRowBit, buttonCol = m_ids.colButtonBit;
    if (m_wButtonLayout == addRow) {
        action = row == m_nAddRow ? m_eAddRowAction : eRowActNone;
    } else if (m_wButtonLayout == buttonCol) {
        if (col == m_nButtonCol || col == GetColCount())
            action = row == curRow ? m_eCurrentAction : GetActionForNotActiveRowButton(row);
    } else if (m_wButtonLayout == (addRow | buttonCol)) {
        action = row == m_nAddRow ? m_eAddRowAction
                 : row == curRow  ? m_eCurrentAction
                                  : GetActionForNotActiveRowButton(row);
    }
    m_mapRowActions.SetAt(RowKey(row), reinterpret_cast<void*>(static_cast<intptr_t>(action)));
    return action;
}

// The column plays no part, as a row has one action. A row that UpdateButtonActions has not stored
// yet reads as eRowActNone.
eRowAct CStdGridWndBase::GetButtonAction(ROWCOL row, ROWCOL) {
    void* value = nullptr;
    if (!m_mapRowActions.Lookup(RowKey(row), value)) return eRowActNone;
    return static_cast<eRowAct>(reinterpret_cast<intptr_t>(value));
}

BOOL CStdGridWndBase::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    CBaseGridWnd::GetStyleRowCol(row, col, style, mt, type);
    TakeLatestVisibleROWCOL();
    if (type == -1) return FALSE;
    char buffer[1024] = {};
    if (IsTitle(row, col)) {
        // Has to precede GetTitle, which reads the caption's action back from the map.
        UpdateButtonActions(row, col);
        GetTitle(row, col, buffer, style);
        if (IsValidPosForButton(row, col)) {
            // The push button control takes its caption from the choice list, not from the cell's
            // value.
            style.SetControl(GX_IDS_CTRL_PUSHBTN).SetChoiceList(buffer);
            return FALSE;
        }
        if (row == m_nAddRow && !IsValidColForButton(col) && m_wButtonLayout != 0) {
            style.SetInterior(RGB(212, 208, 200));
            return FALSE;
        }
        // In the title rows above the last one, the button column takes the style of the cell to
        // its left. The call steps one column left each time and col > 0 ends it.
        if (IsValidColForButton(col) && row != LastHeaderRow() && col > 0) {
            GetStyleRowCol(row, col - 1, style, mt, type);
            return FALSE;
        }
        style.SetHorizontalAlignment(DT_CENTER).SetFont(CGXFont().SetWeight(FW_NORMAL));
    } else {
        GetString(row, col, buffer, style);
        style.SetInterior(RGB(233, 233, 233));
        // The current row turns white only while the grid has the focus; OnKillFocus repaints it
        // for that reason.
        if (IsCurrentCell(row) && m_bFocus) style.SetInterior(RGB(255, 255, 255));
    }
    buffer[sizeof buffer - 1] = 0;
    style.SetValue(buffer);
    return FALSE;
}

// Counts no records: with a double title and an add row the result is 1 + 1 = 2. A grid with
// records has to override this.
ROWCOL CStdGridWndBase::GetRowCount() {
    return LastHeaderRow() + (m_eAddRowAction != eRowActNone ? 1 : 0);
}

ROWCOL CStdGridWndBase::GetColCount() {
    return CBaseGridWnd::GetColCount() +
           (m_eNotCurrentAction != eRowActNone && m_eCurrentAction != eRowActNone ? 1 : 0);
}

// The add row is no record, but without the add row bit the row numbered m_nAddRow is one like any
// other.
BOOL CStdGridWndBase::IsDataRecordExist(ROWCOL row) {
    if (!IsValidRowForButton(row)) return FALSE;
    bool carries = (m_wButtonLayout & kStdGridAddRowBit) != 0;
    return (row > LastHeaderRow() && row != m_nAddRow) || (row == m_nAddRow && !carries);
}

// Gives a zero-based record index: below a single title row, row 3 is record 2, or record 1 when
// the add row stands at row 2 above it. Title rows give negative values, so check the row with
// IsDataRecordExist first.
int CStdGridWndBase::GetValidDataIndexForRow(ROWCOL row) {
    int index = static_cast<int>(row) - static_cast<int>(LastHeaderRow()) - 1;
    if (HasAddRow() && m_nAddRow != GetRowCount() && row > m_nAddRow) --index;
    return index;
}

void CStdGridWndBase::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    m_bLockUpdate = 0;
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    GetCurrentCell(row, col);
    switch (key) {
    case VK_RETURN:
        if (row == m_nAddRow && (m_wButtonLayout & kStdGridAddRowBit))
            OnAdd();
        else
            OnEdit();
        return;
    case VK_INSERT:
        OnAdd();
        return;
    case VK_DELETE:
        if (!HasAddRow() || row != m_nAddRow) OnDel();
        return;
    default:
        break;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
    if (key == VK_UP || key == VK_DOWN) {
        Invalidate(FALSE);
        // row and col were read before the base class moved the current cell, so this concerns the
        // row just left.
        UpdateButtonActions(row, col);
    }
}

// Pressing may make another row current, which would change its caption and action before the
// click is handled. The lock holds until a completed click, a key, scrolling or resizing clears
// it.
void CStdGridWndBase::OnLButtonDown(UINT flags, CPoint point) {
    // The captions stay as they are under the pressed button.
    m_bLockUpdate = 1;
    CGXGridWnd::OnLButtonDown(flags, point);
}

BOOL CStdGridWndBase::OnLButtonClickedRowCol(ROWCOL, ROWCOL col, UINT, CPoint) {
    m_nLastClickedCol = col;
    m_bLockUpdate = 0;
    return TRUE;
}

BOOL CStdGridWndBase::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    m_nLastClickedCol = col;
    CBaseGridWnd::OnClickedButtonRowCol(row, col);
    CGXControl* control = GetControl(row, col);
    if (control && std::strcmp(control->GetControlClass()->m_lpszClassName, "CGXPushbutton") == 0) {
        // The action comes from the map and is not worked out again, so the button does what its
        // caption said.
        switch (GetButtonAction(row, col)) {
        case eRowActAdd:
            OnAdd();
            break;
        case eRowActEdit:
            OnEdit();
            break;
        case eRowActDel:
            OnDel();
            break;
        default:
            break;
        }
    }
    return TRUE;
}

BOOL CStdGridWndBase::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    // Buttons and the add row count as titles, so a double click on them does nothing further.
    if (IsTitle(row, col)) return TRUE;
    if ((m_wButtonLayout & m_ids.colButtonBit) ||
        (row == m_nAddRow && !(m_wButtonLayout & kStdGridAddRowBit)))
        OnEdit();
    else
        OnAdd();
    return TRUE;
}

BOOL CStdGridWndBase::OnRButtonClickedRowCol(ROWCOL, ROWCOL col, UINT, CPoint point) {
    m_nLastClickedCol = col;
    Invalidate(FALSE);
    CPoint screen = point;
    ClientToScreen(&screen);
    OnContextMenu(this, screen);
    return TRUE;
}

void CStdGridWndBase::OnContextMenu(CWnd* wnd, CPoint point) {
    // The menu may sit in another module of the resource chain, so the module holding it is looked
    // up first.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(GetIdMenu()), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(GetIdMenu()));
    if (!menu) return;
    // Both coordinates are -1 when the menu was called from the keyboard; it then opens at the
    // window's top left corner.
    if (point.x == -1 && point.y == -1) {
        CRect r;
        (wnd ? wnd : this)->GetWindowRect(&r);
        point = r.TopLeft();
    }
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    GetCurrentCell(row, col);
    bool header = row <= LastHeaderRow();
    HMENU popup = ::GetSubMenu(menu, 0);
    // Edit and delete need a record, so they are greyed on titles, on the add row and past the
    // last row; add stays available.
    if (popup && (header || (HasAddRow() && row == m_nAddRow) || row > GetRowCount())) {
        ::EnableMenuItem(popup, m_ids.cmdEdit, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
        ::EnableMenuItem(popup, m_ids.cmdDel, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    }
    if (popup) ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

void CStdGridWndBase::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    m_bLockUpdate = 0;
    CBaseGridWnd::OnHScroll(code, pos, bar);
    Invalidate(FALSE);
}

void CStdGridWndBase::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    m_bLockUpdate = 0;
    CBaseGridWnd::OnVScroll(code, pos, bar);
    RedrawRowCol(LastHeaderRow(), m_nButtonCol, m_nAddRow, m_nButtonCol, GX_UPDATENOW);
    // Row numbers are unsigned, so an add row of 0 must not be decremented. With the add row at
    // 12, rows 11 and 12 are repainted.
    RedrawRowCol(m_nAddRow ? m_nAddRow - 1 : 0, 0, m_nAddRow, m_nButtonCol, GX_UPDATENOW);
}

// The array of single heights, the flags and the command are not passed on: all rows of the range
// get the one height and are repainted at once.
BOOL CStdGridWndBase::SetRowHeight(ROWCOL from, ROWCOL to, int height, int*, UINT, GXCmdType) {
    m_bLockUpdate = 0;
    return CBaseGridWnd::SetRowHeight(from, to, height, nullptr, GX_UPDATENOW, gxDo);
}

BOOL CStdGridWndBase::SetColWidth(ROWCOL from, ROWCOL to, int width, int*, UINT, GXCmdType) {
    m_bLockUpdate = 0;
    return CBaseGridWnd::SetColWidth(from, to, width, nullptr, GX_UPDATENOW, gxDo);
}

BOOL CStdGridWndBase::ScrollCellInView(ROWCOL row, ROWCOL col, UINT flags, BOOL floatCell) {
    BOOL answer = CBaseGridWnd::ScrollCellInView(row, col, flags, floatCell);
    // Scrolling changes which row and column are last in view, so both are taken anew before the
    // repaint.
    TakeLatestVisibleROWCOL();
    Invalidate(FALSE);
    return answer;
}

void CStdGridWndBase::OnChangedSelection(const CGXRange* range, BOOL dragging, BOOL key) {
    if (range) Invalidate(FALSE);
    CBaseGridWnd::OnChangedSelection(range, dragging, key);
}

void CStdGridWndBase::OnSetFocus(CWnd* oldWnd) {
    CGXGridWnd::OnSetFocus(oldWnd);
    m_bFocus = 1;
}

void CStdGridWndBase::OnKillFocus(CWnd* newWnd) {
    CGXGridWnd::OnKillFocus(newWnd);
    // Cleared before the redraw, because GetStyleRowCol reads it to choose the row's background.
    m_bFocus = 0;
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    if (GetCurrentCell(row, col)) RedrawRowCol(row, 0, row, m_nButtonCol);
}
