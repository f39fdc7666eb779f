/*
 * Lays out panes side by side with draggable bars, and builds on that a statement window with a
 * form on the left and a grid on the right. A column has an ideal, a minimum and a current width:
 * RecalcLayout derives the current one, and painting and hit testing read it back. A drag changes
 * the ideal and lays out again. The frame creates the splitter first, then both panes, then
 * settles the form's width, which it stores once when it closes.
 */
#include "splitterframe.h"

#include <algorithm>

#include "core/ostrevan/globaldata.h"
#include "platform/win/mfc/createas.h"
#include "platform/win/profile.h"

// ---- CSimpleSplitter ----

IMPLEMENT_DYNCREATE(CSimpleSplitter, CWnd)

BEGIN_MESSAGE_MAP(CSimpleSplitter, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CSimpleSplitter::CSimpleSplitter() = default;
CSimpleSplitter::~CSimpleSplitter() = default;

BOOL CSimpleSplitter::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
    if (!parent || rows != 1 || cols < 1) return FALSE;
    m_rows = rows;
    // The columns exist before the window does, so a size message arriving during creation already
    // finds them.
    m_cols.assign(static_cast<size_t>(cols), Column{});
    CRect r;
    parent->GetClientRect(&r);
    return CreateEx(0, AfxRegisterWndClass(0), "", style | WS_CHILD | WS_CLIPCHILDREN, r, parent, id);
}

BOOL CSimpleSplitter::CreateView(int row, int col, CRuntimeClass* viewClass, SIZE size,
                                 CCreateContext* context) {
    // A column that already has a pane is refused, as a second child with the same id could not be
    // told apart by GetPane.
    if (!m_hWnd || row != 0 || col < 0 || col >= GetColumnCount() || !viewClass || GetPane(row, col))
        return FALSE;
    auto* pane = orn::mfc::detail::CreateAs<CWnd>(viewClass);
    if (!pane) return FALSE;
    CRect client;
    GetClientRect(&client);
    // The place is provisional: RecalcLayout below moves the pane to its column.
    const CRect place(0, 0, std::max<int>(0, size.cx), client.Height());
    if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, place, this,
                      static_cast<UINT>(IdFromRowCol(row, col)), context)) {
        // A pane whose window never came to be is not deleted by its window.
        if (!pane->m_hWnd) delete pane;
        return FALSE;
    }
    Column& c = m_cols[static_cast<size_t>(col)];
    // A width set earlier through SetColumnInfo wins over the size passed in.
    if (c.ideal == 0) c.ideal = std::max<int>(0, size.cx);
    RecalcLayout();
    return TRUE;
}

// Panes are not stored but found by child id, so a pane whose window is gone simply yields null.
CWnd* CSimpleSplitter::GetPane(int row, int col) const {
    if (!m_hWnd) return nullptr;
    HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return pane ? CWnd::FromHandlePermanent(pane) : nullptr;
}

void CSimpleSplitter::GetColumnInfo(int col, int& current, int& minimum) const {
    current = minimum = 0;
    if (col < 0 || col >= GetColumnCount()) return;
    current = m_cols[static_cast<size_t>(col)].current;
    minimum = m_cols[static_cast<size_t>(col)].minimum;
}

// This just records the widths; they take effect at the next RecalcLayout.
void CSimpleSplitter::SetColumnInfo(int col, int ideal, int minimum) {
    if (col < 0 || col >= GetColumnCount()) return;
    m_cols[static_cast<size_t>(col)].ideal = std::max(0, ideal);
    m_cols[static_cast<size_t>(col)].minimum = std::max(0, minimum);
}

// With a client width of 900, an ideal of 300 and a bar of 6, the first of two columns gets 300
// and the second starts at 306 with 594. The ideal is left alone when the window is too narrow, so
// the column regains its width once there is room.
void CSimpleSplitter::RecalcLayout() {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    int x = 0;
    const int n = GetColumnCount();
    for (int i = 0; i < n; ++i) {
        Column& c = m_cols[static_cast<size_t>(i)];
        const int left = std::max(0, client.Width() - x);
        // The last column takes what is left; the others their ideal width.
        int width = i + 1 == n ? left : std::min(std::max(c.ideal, c.minimum), left);
        c.current = width;
        if (CWnd* pane = GetPane(0, i)) pane->MoveWindow(x, 0, width, client.Height());
        x += width + (i + 1 == n ? 0 : kBarWidth);
    }
    // The bars are painted from the current widths, so they must be drawn again after each layout.
    Invalidate(TRUE);
}

void CSimpleSplitter::SetActivePane(int row, int col) {
    CWnd* pane = GetPane(row, col);
    if (!pane) return;
    if (CFrameWnd* frame = GetParentFrame())
        if (auto* view = dynamic_cast<CView*>(pane)) frame->SetActiveView(view);
    pane->SetFocus();
}

void CSimpleSplitter::OnDrawSplitter(CDC* dc, const CRect& bar) {
    if (!dc) return;
    CPen pen(PS_SOLID, 2, RGB(50, 50, 50));
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&face);
    dc->Rectangle(&bar);
    // The old objects go back before the pen and brush are destroyed, since GDI objects must not
    // be deleted while selected.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CSimpleSplitter::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CSimpleSplitter::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    int x = 0;
    // The walk adds widths and bars just as RecalcLayout does and stops before the last column,
    // which has no bar after it.
    for (int i = 0; i + 1 < GetColumnCount(); ++i) {
        x += m_cols[static_cast<size_t>(i)].current;
        OnDrawSplitter(&dc, CRect(x, 0, x + kBarWidth, client.Height()));
        x += kBarWidth;
    }
}

void CSimpleSplitter::OnLButtonDown(UINT, CPoint point) {
    int x = 0;
    for (int i = 0; i + 1 < GetColumnCount(); ++i) {
        x += m_cols[static_cast<size_t>(i)].current;
        // The right edge is excluded: after a column of 300, a bar of 6 is hit from 300 to 305.
        if (point.x >= x && point.x < x + kBarWidth) {
            // This is the index of the column left of the bar; a negative value means no drag. The
            // capture keeps mouse moves coming when the pointer leaves the window.
            m_dragging = i;
            ::SetCapture(m_hWnd);
            return;
        }
        x += kBarWidth;
    }
}

void CSimpleSplitter::OnMouseMove(UINT, CPoint point) {
    if (m_dragging < 0) return;
    int left = 0;
    for (int i = 0; i < m_dragging; ++i)
        left += m_cols[static_cast<size_t>(i)].current + kBarWidth;
    Column& c = m_cols[static_cast<size_t>(m_dragging)];
    // The new width is the pointer's distance from the column's left edge: at 500, with 306 taken
    // before it, 194. A pointer left of that edge gives a negative distance, which the minimum
    // absorbs.
    c.ideal = std::max(c.minimum, static_cast<int>(point.x) - left);
    RecalcLayout();
}

void CSimpleSplitter::OnLButtonUp(UINT flags, CPoint point) {
    if (m_dragging < 0) return;
    // The final position is applied while the drag mark is still set, as OnMouseMove ignores moves
    // without it.
    OnMouseMove(flags, point);
    m_dragging = -1;
    ::ReleaseCapture();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CSimpleSplitter::OnMouseWheel(UINT, short, CPoint) {
    return TRUE;
}

// ---- CStatementSplitFrame ----

IMPLEMENT_DYNAMIC(CStatementSplitFrame, CBaseChildFrame)

BEGIN_MESSAGE_MAP(CStatementSplitFrame, CBaseChildFrame)
ON_WM_MOUSEWHEEL()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CStatementSplitFrame::CStatementSplitFrame() = default;

CStatementSplitFrame::CStatementSplitFrame(long style, unsigned long menuId, const CString& title,
                                           HINSTANCE module, unsigned short flags, const char* kind)
    : CBaseChildFrame(style, menuId, title, module, flags, kind) {}

CStatementSplitFrame::~CStatementSplitFrame() = default;

// The section depends on the kind alone, so frames of one kind share a stored width.
CString CStatementSplitFrame::SplitterSection() const {
    return CString("Windows\\") + GetKind();
}

BOOL CStatementSplitFrame::CreatePanes(CRuntimeClass* formClass, CRuntimeClass* gridClass,
                                       CDocument* document) {
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width() / 3;
    const CSize size(width, client.Height());
    // The form's context names no document; the grid's does, which is why GetActiveDocument asks
    // the grid.
    CCreateContext formContext;
    formContext.m_pNewViewClass = formClass;
    formContext.m_pCurrentFrame = this;
    if (!m_wndSplitter.CreateView(0, 0, formClass, size, &formContext)) return FALSE;
    CCreateContext gridContext;
    gridContext.m_pNewViewClass = gridClass;
    gridContext.m_pCurrentDoc = document;
    gridContext.m_pCurrentFrame = this;
    if (!m_wndSplitter.CreateView(0, 1, gridClass, size, &gridContext)) return FALSE;
    // The form takes as much of the width as its controls (and a scroll bar,
    // when it is higher than the window), up to a third: the rest is the grid's.
    int fitted = width;
    if (auto* form = dynamic_cast<CScrollView*>(m_wndSplitter.GetPane(0, 0))) {
        const CSize total = form->GetTotalSize();
        if (total.cx > 0) {
            const int bar = total.cy > client.Height() ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
            // In a client 1200 wide the limit is 400: a form of 350 with a 17 bar and edges of 2
            // gets 371, one of 500 gets 400.
            fitted = std::min(width, static_cast<int>(total.cx) + bar + 2 * ::GetSystemMetrics(SM_CXEDGE));
        }
    }
    const GlobalData* g = GetGlobalData();
    // The user's own width, unless windows open in their default places.
    const int wanted = g && g->DefaultWindow == 0
                           ? static_cast<int>(orn::profile::GetInt(SplitterSection(), "SplitterPos", fitted))
                           : fitted;
    // CreateView has already made width the ideal, so an equal value needs no change. The minimum
    // is read first because SetColumnInfo writes both.
    if (wanted != width) {
        int current = 0, minimum = 0;
        m_wndSplitter.GetColumnInfo(0, current, minimum);
        m_wndSplitter.SetColumnInfo(0, wanted, minimum);
    }
    m_wndSplitter.RecalcLayout();
    m_wndSplitter.SetActivePane(0, 0);
    return TRUE;
}

CDocument* CStatementSplitFrame::GetActiveDocument() {
    if (auto* grid = dynamic_cast<CView*>(GridPane())) return grid->GetDocument();
    return CBaseChildFrame::GetActiveDocument();
}

// Both ways of closing come here and the first call wins. The splitter's window must still exist,
// and the width stored is the one shown, not the ideal.
void CStatementSplitFrame::SaveSplitterPos() {
    if (m_saved || !m_wndSplitter.m_hWnd) return;
    m_saved = true;
    int current = 0, minimum = 0;
    m_wndSplitter.GetColumnInfo(0, current, minimum);
    orn::profile::WriteInt(SplitterSection(), "SplitterPos", current);
}

BOOL CStatementSplitFrame::DestroyWindow() {
    // The position is saved before the base class destroys the windows.
    SaveSplitterPos();
    return CBaseChildFrame::DestroyWindow();
}

BOOL CStatementSplitFrame::OnMouseWheel(UINT, short, CPoint) {
    return TRUE;
}

void CStatementSplitFrame::OnDestroy() {
    // A frame closed with its main window never passes through DestroyWindow.
    SaveSplitterPos();
    CBaseChildFrame::OnDestroy();
}
