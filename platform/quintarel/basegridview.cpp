/*
 * Feeds a grid view with texts from virtual methods and keeps its layout in the profile.
 * GetStyleRowCol calls GetTitle or GetString for a cell and puts the text into the style, so what
 * is shown comes from the derived view. OnInitialUpdate restores style, row heights and zoom,
 * SetWidthColumn restores column widths, and OnDestroy stores the sizes and zoom under the section
 * named by GetClassNameA. The quintarel functions do the shared work for this class and
 * CBaseGridWnd.
 */
#include "basegridview.h"

#include <algorithm>
#include <cstdio>

#include "platform/win/profile.h"

namespace {
// The end of a wait asked for from another thread.
const UINT kEndWaitMessage = WM_USER + 0x3a2;
} // namespace

IMPLEMENT_DYNAMIC(CBaseGridView, CGXGridView)

BEGIN_MESSAGE_MAP(CBaseGridView, CGXGridView)
ON_WM_DESTROY()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_COMMAND(ID_BASEGRID_REFRESH, OnRefresh)
ON_MESSAGE(kEndWaitMessage, OnEndWait)
END_MESSAGE_MAP()

CBaseGridView::CBaseGridView() = default;
CBaseGridView::~CBaseGridView() = default;

BOOL CBaseGridView::IsLayoutRestoreAllowed() {
    // A view that still uses the base name has no layout of its own, so no saved heights, zoom or
    // widths are applied to it.
    return GetClassNameA() != "BaseGridView";
}

void CBaseGridView::OnInitialUpdate() {
    CGXGridView::OnInitialUpdate();
    const CString section = quintarel::LayoutSection(GetClassNameA());
    quintarel::ApplyStandardStyle(*this, section);
    if (IsLayoutRestoreAllowed()) {
        quintarel::RestoreRowHeights(*this, section, m_bDoubleTitle);
        SetZoom(static_cast<int>(orn::profile::GetInt(section, "Zoom value", 100)));
    }
}

char* CBaseGridView::GetString(ROWCOL, ROWCOL, char* buffer, CGXStyle&) {
    buffer[0] = 0;
    return buffer;
}

char* CBaseGridView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    return quintarel::RowNumberTitle(row, col, m_bDoubleTitle != 0, buffer);
}

BOOL CBaseGridView::IsTitle(ROWCOL row, ROWCOL col) {
    return quintarel::IsTitleCell(row, col, m_bDoubleTitle != 0);
}

BOOL CBaseGridView::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    BOOL stored = CGXGridView::GetStyleRowCol(row, col, style, mt, type);
    // For type -1 the caller gets only what the grid has stored, with no text asked from the view.
    if (type == -1) return stored;
    quintarel::StyleFromTexts(
        *this, row, col, style, m_bDoubleTitle != 0,
        [this](ROWCOL r, ROWCOL c) { return IsTitle(r, c) != 0; },
        [this](ROWCOL r, ROWCOL c, char* b, CGXStyle& st) { GetTitle(r, c, b, st); },
        [this](ROWCOL r, ROWCOL c, char* b, CGXStyle& st) { GetString(r, c, b, st); });
    return TRUE;
}

// Counts the rows past row 0, so a view with a single header row gives 0; a derived view that
// shows data has to add its rows.
ROWCOL CBaseGridView::GetRowCount() {
    return m_bDoubleTitle ? 1 : 0;
}

ROWCOL CBaseGridView::GetColCount() {
    return m_nColCount;
}

BOOL CBaseGridView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    if (m_nIdMenu == 0) return TRUE;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(m_nIdMenu), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(m_nIdMenu));
    if (!menu) return TRUE;
    CPoint screen = point;
    ClientToScreen(&screen);
    // The commands go to the frame, which routes them through the view.
    CWnd* target = GetParentFrame() ? static_cast<CWnd*>(GetParentFrame()) : this;
    if (HMENU popup = ::GetSubMenu(menu, 0))
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, target->m_hWnd, nullptr);
    ::DestroyMenu(menu);
    return TRUE;
}

ROWCOL CBaseGridView::GetSelectedRows(CRowColArray& rows, BOOL rangeRowsOnly, BOOL canUseCurrentCell) {
    CRowColArray all;
    CGXGridView::GetSelectedRows(all, rangeRowsOnly, canUseCurrentCell);
    // Title rows are recognised by column 1, since IsTitle calls column 0 a title in every row and
    // would drop them all.
    return quintarel::DataRows(all, rows, [this](ROWCOL r) { return IsTitle(r, 1) != 0; });
}

void CBaseGridView::SetWidthColumn(ROWCOL col, int chars) {
    quintarel::SetWidthColumn(*this, quintarel::LayoutSection(GetClassNameA()), IsLayoutRestoreAllowed(), col,
                              chars);
}

int CBaseGridView::GetWidthColumn(ROWCOL col) {
    // The reverse of SetWidthColumn: with a font width of 8 perChar is 125, so a column 80 wide
    // gives 80 * 125 / 1000 = 10 characters.
    const int perChar = std::max(1, 1000 / std::max(1, GetFontWidth()));
    return GetColWidth(col) * perChar / 1000;
}

BOOL CBaseGridView::SetDoubleTitleCol(ROWCOL first, ROWCOL last, BOOL coverAll) {
    m_bDoubleTitle = 1;
    return quintarel::SetDoubleTitleCol(*this, first, last, coverAll);
}

void CBaseGridView::StoreParam() {
    if (!GetParam()) return;
    // The first data row, whose height is restored as the default, is row 2 under a double title
    // and row 1 otherwise.
    quintarel::StoreLayout(*this, quintarel::LayoutSection(GetClassNameA()), m_bDoubleTitle ? 2 : 1);
}

void CBaseGridView::BeginWait1() {
    m_nWaitCursor = 17438;
    SetGridCursor(17438);
}

void CBaseGridView::EndWait1() {
    // A loader ends the wait from its worker: the view's own thread sets the cursor.
    if (m_hWnd && ::GetWindowThreadProcessId(m_hWnd, nullptr) != ::GetCurrentThreadId()) {
        ::PostMessage(m_hWnd, kEndWaitMessage, 0, 0);
        return;
    }
    // Reached on the view's own thread, directly or through OnEndWait, or when there is no window.
    m_nWaitCursor = 0;
    SetGridCursor(0);
}

LRESULT CBaseGridView::OnEndWait(WPARAM, LPARAM) {
    EndWait1();
    return 0;
}

void CBaseGridView::OnDestroy() {
    // The layout is read from the live grid, so it is stored before the base class handles the
    // destruction.
    StoreParam();
    CGXGridView::OnDestroy();
}

BOOL CBaseGridView::PreCreateWindow(CREATESTRUCT& cs) {
    // A journal is scrolled by its bars.
    cs.style |= WS_VSCROLL | WS_HSCROLL;
    return CGXGridView::PreCreateWindow(cs);
}

void CBaseGridView::PostNcDestroy() {
    CGXGridView::PostNcDestroy();
}

void CBaseGridView::OnRefresh() {
    Refresh();
}

void CBaseGridView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    quintarel::Scroll(*this, m_hWnd, SB_HORZ, code, pos);
}

void CBaseGridView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    quintarel::Scroll(*this, m_hWnd, SB_VERT, code, pos);
}
