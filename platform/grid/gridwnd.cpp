/*
 * Connects window messages to the grid core, once for a plain window or dialog control and once
 * for a document view. Each message map routes to a thin handler that calls the matching OnGrid...
 * method or ProcessKeys of CGXGridCore, but only when GetParam() is non-null; until then a message
 * gets at most default or base class handling. The core must know the window handle before it is
 * initialized, so each Initialize sets it first, and the destructors clear it. The view has no
 * paint handler of its own here: its drawing comes through OnDraw.
 */
#include "platform/grid/gridwnd.h"

namespace {

// The window class of grids placed on dialog templates.
struct GridClassRegistration {
    // Runs during static initialization, so the class is registered before a dialog that names it
    // is created.
    GridClassRegistration() {
        WNDCLASS wc;
        // Without this style Windows sends a second WM_LBUTTONDOWN instead of WM_LBUTTONDBLCLK,
        // and OnLButtonDblClk would not run.
        wc.style = CS_DBLCLKS;
        // The class itself has only default behaviour; a control made from it acts as a grid once
        // a CGXGridWnd subclasses it.
        wc.lpfnWndProc = ::DefWindowProc;
        wc.lpszClassName = GX_GRID_CLASSNAME;
        ::RegisterClass(&wc);
    }
} g_gridClass;

} // namespace

// ---------------------------------------------------------------- CGXGridWnd

IMPLEMENT_DYNCREATE(CGXGridWnd, CWnd)

BEGIN_MESSAGE_MAP(CGXGridWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_GETDLGCODE()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CGXGridWnd::CGXGridWnd() = default;
// Both bases are still alive in this body. CGXGridCore is destroyed after it and CWnd last, so
// this is the place to detach the core from the window.
CGXGridWnd::~CGXGridWnd() {
    // The cell windows go before the grid's own.
    SetGridHwnd(nullptr);
}

// On failure the core gets no handle. On success the grid has a window but is not initialized: the
// caller still has to call Initialize.
BOOL CGXGridWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(GX_GRID_CLASSNAME, "", style | WS_CHILD, rect, parent, id)) return FALSE;
    SetGridHwnd(m_hWnd);
    return TRUE;
}

// Serves controls that a dialog has already created: Create does not run for them, so the core
// learns the handle here.
void CGXGridWnd::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    SetGridHwnd(m_hWnd);
}

// Sets the handle again even if Create or PreSubclassWindow did so, so that the core's Initialize
// can rely on it whichever way the window came about.
void CGXGridWnd::Initialize() {
    SetGridHwnd(m_hWnd);
    CGXGridCore::Initialize();
}

void CGXGridWnd::OnPaint() {
    // Constructed before the GetParam() test on purpose: BeginPaint validates the update region,
    // and without it Windows would keep sending WM_PAINT to a grid that has no param yet.
    CPaintDC dc(this);
    if (!GetParam()) return;
    OnGridDraw(&dc);
}

void CGXGridWnd::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    // The order of the test matters: ProcessKeys is called only with a param. Default() passes the
    // message on when there is none or when ProcessKeys returns false, so a key is not handled
    // twice.
    if (!GetParam() || !ProcessKeys(WM_KEYDOWN, ch, repeat, flags)) Default();
}
void CGXGridWnd::OnKeyUp(UINT ch, UINT repeat, UINT flags) {
    if (!GetParam() || !ProcessKeys(WM_KEYUP, ch, repeat, flags)) Default();
}
void CGXGridWnd::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (!GetParam() || !ProcessKeys(WM_CHAR, ch, repeat, flags)) Default();
}
void CGXGridWnd::OnLButtonDown(UINT flags, CPoint point) {
    // Focus is taken before the click is processed, so OnSetFocus has run by the time the core
    // sees the button. An active current cell leaves the focus where it is.
    if (::GetFocus() != m_hWnd && !IsActiveCurrentCell()) SetFocus();
    if (GetParam()) OnGridLButtonDown(flags, point);
}
void CGXGridWnd::OnLButtonUp(UINT flags, CPoint point) {
    if (GetParam()) OnGridLButtonUp(flags, point);
}
void CGXGridWnd::OnLButtonDblClk(UINT flags, CPoint point) {
    if (GetParam()) OnGridLButtonDblClk(flags, point);
}
void CGXGridWnd::OnRButtonUp(UINT flags, CPoint point) {
    if (GetParam()) OnGridRButtonUp(flags, point);
}
void CGXGridWnd::OnMouseMove(UINT flags, CPoint point) {
    if (GetParam()) OnGridMouseMove(flags, point);
}
void CGXGridWnd::OnSetFocus(CWnd* oldWnd) {
    CWnd::OnSetFocus(oldWnd);
    if (GetParam()) OnGridSetFocus();
}
void CGXGridWnd::OnKillFocus(CWnd* newWnd) {
    CWnd::OnKillFocus(newWnd);
    // Windows gives no new window when the focus leaves for another application, so the core has
    // to accept a null handle.
    if (GetParam()) OnGridKillFocus(newWnd ? newWnd->GetSafeHwnd() : nullptr);
}
void CGXGridWnd::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    if (GetParam()) OnGridHScroll(code, pos);
}
void CGXGridWnd::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    if (GetParam()) OnGridVScroll(code, pos);
}
UINT CGXGridWnd::OnGetDlgCode() {
    // Every key but Escape is the grid's; Escape still closes the dialog.
    const MSG* msg = GetCurrentMessage();
    UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // For WM_GETDLGCODE wParam is the key being asked about, or 0 for a general query. Tab or
    // Enter therefore gets all three flags and stays with the grid, while Escape gets only the
    // first two.
    if (!msg || msg->wParam != VK_ESCAPE) code |= DLGC_WANTALLKEYS;
    return code;
}
void CGXGridWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // WM_SIZE can come while the window is still being set up, hence the test.
    if (GetParam()) Redraw(GX_INVALIDATE);
}
BOOL CGXGridWnd::OnMouseWheel(UINT flags, short delta, CPoint point) {
    // The grid keeps the wheel: its parent does not scroll under it.
    if (!GetParam()) return CWnd::OnMouseWheel(flags, delta, point);
    return OnGridMouseWheel(flags, delta, point);
}

// ---------------------------------------------------------------- CGXGridView

IMPLEMENT_DYNCREATE(CGXGridView, CView)

BEGIN_MESSAGE_MAP(CGXGridView, CView)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CGXGridView::CGXGridView() = default;
// Detaches the core while the view's window object still exists, as in ~CGXGridWnd.
CGXGridView::~CGXGridView() {
    SetGridHwnd(nullptr);
}

void CGXGridView::Initialize() {
    // The one place where a view's core gets its handle: unlike CGXGridWnd, the view sets it
    // neither on creation nor on subclassing.
    SetGridHwnd(m_hWnd);
    CGXGridCore::Initialize();
}

void CGXGridView::OnInitialUpdate() {
    // Skipped if a derived class has already initialized the grid or the view is updated initially
    // once more. It precedes the base call so that any update made there finds a ready grid.
    if (!IsInitialized()) Initialize();
    CView::OnInitialUpdate();
}

void CGXGridView::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    if (!GetParam() || !ProcessKeys(WM_KEYDOWN, ch, repeat, flags)) Default();
}
void CGXGridView::OnKeyUp(UINT ch, UINT repeat, UINT flags) {
    if (!GetParam() || !ProcessKeys(WM_KEYUP, ch, repeat, flags)) Default();
}
void CGXGridView::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (!GetParam() || !ProcessKeys(WM_CHAR, ch, repeat, flags)) Default();
}
void CGXGridView::OnLButtonDown(UINT flags, CPoint point) {
    // Same rule as in CGXGridWnd: focus first, then the click, and no change of focus while the
    // current cell is active.
    if (::GetFocus() != m_hWnd && !IsActiveCurrentCell()) SetFocus();
    if (GetParam()) OnGridLButtonDown(flags, point);
}
void CGXGridView::OnLButtonUp(UINT flags, CPoint point) {
    if (GetParam()) OnGridLButtonUp(flags, point);
}
void CGXGridView::OnLButtonDblClk(UINT flags, CPoint point) {
    if (GetParam()) OnGridLButtonDblClk(flags, point);
}
void CGXGridView::OnRButtonUp(UINT flags, CPoint point) {
    if (GetParam()) OnGridRButtonUp(flags, point);
}
void CGXGridView::OnMouseMove(UINT flags, CPoint point) {
    if (GetParam()) OnGridMouseMove(flags, point);
}
void CGXGridView::OnSetFocus(CWnd* oldWnd) {
    CView::OnSetFocus(oldWnd);
    if (GetParam()) OnGridSetFocus();
}
void CGXGridView::OnKillFocus(CWnd* newWnd) {
    CView::OnKillFocus(newWnd);
    if (GetParam()) OnGridKillFocus(newWnd ? newWnd->GetSafeHwnd() : nullptr);
}
void CGXGridView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    if (GetParam()) OnGridHScroll(code, pos);
}
void CGXGridView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    if (GetParam()) OnGridVScroll(code, pos);
}
void CGXGridView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (GetParam()) Redraw(GX_INVALIDATE);
}
BOOL CGXGridView::OnMouseWheel(UINT flags, short delta, CPoint point) {
    // Without a param the wheel is left to CView; otherwise the core's answer is the result of the
    // message.
    if (!GetParam()) return CView::OnMouseWheel(flags, delta, point);
    return OnGridMouseWheel(flags, delta, point);
}
