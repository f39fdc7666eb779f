// Views: the plain view, the scrolling view and the form view.
#include "platform/win/mfc/view.h"
#include "platform/win/mfc/dialog.h"

#include <algorithm>
#include <climits>

#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

const SIZE sizeDefault = {0, 0};

// ---- CView ----

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMsg)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
    // Leaving the document may close it (its last view).
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id, CCreateContext* context) {
    return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy() {
    delete this;
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMsg(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* sender, LPARAM, CObject*) {
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView* activateView, CView*) {
    // The view takes the focus when its frame is the one the user works in.
    if (!activate || activateView != this) return;
    CWnd* top = GetTopLevelParent();
    if (top && top->m_hWnd == ::GetActiveWindow()) SetFocus();
}

int CView::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) {
    const int result = CWnd::OnMouseActivate(desktop, hitTest, message);
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
    if (CFrameWnd* frame = GetParentFrame()) {
        HWND focus = ::GetFocus();
        if (frame->GetActiveView() == this && focus != m_hWnd && !::IsChild(m_hWnd, focus))
            OnActivateView(TRUE, this, this);
        else
            frame->SetActiveView(this);
    }
    return result;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CScrollView ----

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line) {
    m_nMapMode = mapMode;
    m_totalLog = total;
    m_totalDev = total; // one logical unit is one pixel
    m_pageDev = page;
    if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
    m_lineDev = line;
    if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const {
    return GetDeviceScrollPosition();
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const {
    mapMode = m_nMapMode;
    total = m_totalDev;
    page = m_pageDev;
    line = m_lineDev;
}

namespace {
// The form whose size message is being handled: it tells itself the size the
// bars left when its handler is done.
thread_local const CWnd* g_sizingForm = nullptr;
} // namespace

void CScrollView::UpdateBars() {
    if (!m_hWnd) return;
    // The bars' own changes of the client area come back here through no
    // second door.
    static thread_local const CScrollView* updating = nullptr;
    if (updating == this) return;
    const CScrollView* outer = updating;
    updating = this;
    const CPoint old = GetDeviceScrollPosition();
    CPoint pos = old;
    auto axis = [&](int bar, LONG total, LONG view, LONG& p) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (total > view) {
            p = std::clamp<LONG>(p, 0, total - view);
            si.nMin = 0;
            si.nMax = total - 1;
            si.nPage = static_cast<UINT>(view);
            si.nPos = p;
            // A view made without the bar gets it, as on Windows: the bar
            // takes its room beside the client area, where the screen shows it.
            ModifyStyle(0, bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL);
            SetScrollInfo(bar, &si, TRUE);
            ShowScrollBar(bar, TRUE);
        } else {
            p = 0;
            si.nMin = si.nMax = 0;
            si.nPage = 0;
            si.nPos = 0;
            SetScrollInfo(bar, &si, TRUE);
            ShowScrollBar(bar, FALSE);
        }
    };
    // A bar shown narrows the room of the other direction: measured again
    // until the client area stays.
    CRect client;
    GetClientRect(&client);
    const CRect entered = client;
    for (int pass = 0; pass < 3; ++pass) {
        axis(SB_HORZ, m_totalDev.cx, client.Width(), pos.x);
        axis(SB_VERT, m_totalDev.cy, client.Height(), pos.y);
        CRect now;
        GetClientRect(&now);
        if (now == client) break;
        client = now;
    }
    // The client area the bars left: the view lays its children out again,
    // as Windows tells a window whose bars come or go.
    if (client != entered && g_sizingForm != this)
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    updating = outer;
    if (pos != old) ScrollWindow(old.x - pos.x, old.y - pos.y);
}

void CScrollView::ScrollToPosition(POINT pt) {
    const CPoint old = GetDeviceScrollPosition();
    OnScrollBy(CSize(pt.x - old.x, pt.y - old.y), TRUE);
}

BOOL CScrollView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll) {
    const CPoint old = GetDeviceScrollPosition();
    CPoint to = old;
    auto step = [&](BYTE code, LONG& v, LONG page, LONG line) {
        switch (code) {
        case SB_TOP:
            v = 0;
            break;
        case SB_BOTTOM:
            v = INT_MAX / 2;
            break;
        case SB_LINEUP:
            v -= line;
            break;
        case SB_LINEDOWN:
            v += line;
            break;
        case SB_PAGEUP:
            v -= page;
            break;
        case SB_PAGEDOWN:
            v += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            v = static_cast<LONG>(pos);
            break;
        default:
            break;
        }
    };
    step(LOBYTE(scrollCode), to.x, m_pageDev.cx, m_lineDev.cx);
    step(HIBYTE(scrollCode), to.y, m_pageDev.cy, m_lineDev.cy);
    return OnScrollBy(CSize(to.x - old.x, to.y - old.y), doScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL doScroll) {
    CRect client;
    GetClientRect(&client);
    const CPoint old = GetDeviceScrollPosition();
    const LONG maxX = std::max<LONG>(0, m_totalDev.cx - client.Width());
    const LONG maxY = std::max<LONG>(0, m_totalDev.cy - client.Height());
    const CPoint to(std::clamp<LONG>(old.x + sizeScroll.cx, 0, maxX),
                    std::clamp<LONG>(old.y + sizeScroll.cy, 0, maxY));
    if (to == old) return FALSE;
    if (doScroll) {
        ScrollWindow(old.x - to.x, old.y - to.y);
        if (to.x != old.x) SetScrollPos(SB_HORZ, to.x);
        if (to.y != old.y) SetScrollPos(SB_VERT, to.y);
        Invalidate(TRUE);
    }
    return TRUE;
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CView::OnPrepareDC(dc, info);
    if (dc) dc->SetViewportOrg(-GetDeviceScrollPosition());
}

void CScrollView::ResizeParentToFit(BOOL shrinkOnly) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame) return;
    CRect client;
    GetClientRect(&client);
    LONG dx = m_totalDev.cx - client.Width(), dy = m_totalDev.cy - client.Height();
    if (shrinkOnly) {
        dx = std::min<LONG>(dx, 0);
        dy = std::min<LONG>(dy, 0);
    }
    CRect fr;
    frame->GetWindowRect(&fr);
    frame->SetWindowPos(nullptr, 0, 0, fr.Width() + dx, fr.Height() + dy,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
// How much more than its place the largest of the scrolled views under the window needs.
void GrowthOfViews(HWND parent, CSize& grow) {
    for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (auto* view = dynamic_cast<CScrollView*>(CWnd::FromHandlePermanent(h))) {
            CRect client;
            view->GetClientRect(&client);
            // Its scrolled size, or further where its controls reach further.
            CSize total = view->GetTotalSize();
            const CPoint scrolled = view->GetDeviceScrollPosition();
            for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
                if (!(::GetWindowLong(c, GWL_STYLE) & WS_VISIBLE)) continue;
                RECT r{};
                ::GetWindowRect(c, &r);
                ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
                total.cx = std::max<LONG>(total.cx, r.right + scrolled.x);
                total.cy = std::max<LONG>(total.cy, r.bottom + scrolled.y);
            }
            grow.cx = std::max<LONG>(grow.cx, total.cx - client.Width());
            grow.cy = std::max<LONG>(grow.cy, total.cy - client.Height());
        }
        GrowthOfViews(h, grow);
    }
}
} // namespace

CSize SizeShowingWholeViews(CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    CSize grow(0, 0);
    GrowthOfViews(window.GetSafeHwnd(), grow);
    LONG cx = rect.Width() + grow.cx, cy = rect.Height() + grow.cy;
    RECT area{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    if (area.right > area.left) cx = std::min<LONG>(cx, area.right - area.left);
    if (area.bottom > area.top) cy = std::min<LONG>(cy, area.bottom - area.top);
    return CSize(std::max<LONG>(cx, rect.Width()), std::max<LONG>(cy, rect.Height()));
}

void CScrollView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (bar) {
        CView::OnHScroll(code, pos, bar);
        return;
    }
    OnScroll(MAKEWORD(code, 0xff), pos);
}

void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (bar) {
        CView::OnVScroll(code, pos, bar);
        return;
    }
    OnScroll(MAKEWORD(0xff, code), pos);
}

BOOL CScrollView::OnMouseWheel(UINT, short delta, CPoint) {
    // Three lines a notch, as the system's default.
    const LONG lines = -delta / 120 * 3;
    return OnScrollBy(CSize(0, lines * m_lineDev.cy), TRUE);
}

// ---- CFormView ----

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
ON_WM_SETFOCUS()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CFormView::CFormView(UINT templateId)
    : m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_nIDHelp(templateId) {}
CFormView::CFormView(LPCTSTR templateName) : m_lpszTemplateName(templateName) {}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       CCreateContext* context) {
    HINSTANCE found = nullptr;
    const orn::res::DialogTemplate* tpl = orn::res::FindDialog(m_lpszTemplateName, &found);
    if (!tpl || !parent) return FALSE;
    // The form's template is made a child dialog of the parent, at the parent's origin.
    orn::res::DialogTemplate form = *tpl;
    form.style =
        (form.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE)) |
        WS_CHILD | (style & (WS_BORDER | WS_CLIPSIBLINGS));
    form.x = form.y = 0;
    orn::mfc::SetWindowBeingCreated(this);
    HWND h = orn::dlg::CreateFromTemplate(form, found, parent ? parent->GetSafeHwnd() : nullptr, nullptr,
                                          reinterpret_cast<LPARAM>(context));
    orn::mfc::SetWindowBeingCreated(nullptr);
    if (!h || !m_hWnd) {
        if (m_hWnd) Detach();
        return FALSE;
    }
    SetDlgCtrlID(static_cast<int>(id));
    // The template's size is what there is to scroll.
    CRect templ;
    GetWindowRect(&templ);
    SetScrollSizes(MM_TEXT, templ.Size());
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (style & WS_VISIBLE) ShowWindow(SW_SHOWNORMAL);
    if (m_focusScrollMargin >= 0) LetButtonsTellTheirFocus();
    return TRUE;
}

void CFormView::SetFocusScrollMargin(int marginLines) {
    m_focusScrollMargin = marginLines;
    if (m_hWnd && marginLines >= 0) LetButtonsTellTheirFocus();
}

void CFormView::LetButtonsTellTheirFocus() {
    // A button (check box, radio button) tells its parent that it took the
    // focus only with BS_NOTIFY; a group box never takes it.
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        char kind[16] = {};
        ::GetClassName(c, kind, sizeof kind);
        const DWORD style = static_cast<DWORD>(::GetWindowLong(c, GWL_STYLE));
        if (lstrcmpi(kind, "Button") != 0 || (style & BS_TYPEMASK) == BS_GROUPBOX || (style & BS_NOTIFY))
            continue;
        ::SetWindowLong(c, GWL_STYLE, static_cast<LONG>(style | BS_NOTIFY));
        m_focusNotifyButtons.push_back(c);
    }
}

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* msg) {
    if (!msg || !m_hWnd) return FALSE;
    if (CScrollView::PreTranslateMessage(msg)) return TRUE;
    // The frames' accelerators come before the dialog keys, which would eat them.
    for (CFrameWnd* frame = GetParentFrame(); frame; frame = frame->GetParentFrame())
        if (frame->PreTranslateMessage(msg)) return TRUE;
    // A form laid into a dialog (a document's form in its frame dialog) is
    // cancelled with that dialog: Escape is the dialog's, not the form's own.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && ::GetKeyState(VK_CONTROL) >= 0 &&
        ::GetKeyState(VK_MENU) >= 0) {
        HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
        if (root && root != m_hWnd && dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(root))) {
            ::SendMessage(root, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return TRUE;
        }
    }
    if (!::GetWindow(m_hWnd, GW_CHILD)) return FALSE; // an empty form has no dialog keys
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessage(m_hWnd, msg);
}

void CFormView::SaveFocusControl() {
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(m_hWnd, focus)) m_hWndFocus = focus;
}

void CFormView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    if (!activate) SaveFocusControl();
    CScrollView::OnActivateView(activate, activateView, deactiveView);
}

void CFormView::OnSetFocus(CWnd* oldWnd) {
    // The focus goes back to the control that had it, else to the first tab stop.
    if (m_hWndFocus && ::IsWindow(m_hWndFocus) && ::IsChild(m_hWnd, m_hWndFocus)) {
        ::SetFocus(m_hWndFocus);
        return;
    }
    if (HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE)) {
        ::SetFocus(first);
        return;
    }
    CScrollView::OnSetFocus(oldWnd);
}

void CFormView::OnKillFocusSave() {
    SaveFocusControl();
}

BOOL CFormView::ScrollChildIntoView(HWND child, int marginLines) {
    if (!m_hWnd || !child || !::IsChild(m_hWnd, child)) return FALSE;
    CRect client, rect;
    GetClientRect(&client);
    ::GetWindowRect(child, &rect);
    ScreenToClient(&rect);
    const CPoint old = GetDeviceScrollPosition();
    CPoint to = old;
    if (rect.bottom > client.bottom || rect.top < client.top) to.y += rect.top - marginLines * m_lineDev.cy;
    if (rect.right > client.right || rect.left < client.left) to.x += rect.left - marginLines * m_lineDev.cx;
    if (to == old) return FALSE;
    ScrollToPosition(to);
    return GetDeviceScrollPosition() != old;
}

int CFormView::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) {
    const int answer = CScrollView::OnMouseActivate(desktop, hitTest, message);
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT) return answer;
    const HWND focus = ::GetFocus();
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) OnActivateView(TRUE, this, this);
    return answer;
}

BOOL CFormView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && m_focusScrollMargin >= 0 && lParam != 0) {
        // The set-focus codes of edits, combo boxes, list boxes and buttons share
        // their numbers with other notifications: the sender must hold the focus.
        const UINT code = HIWORD(wParam);
        const HWND child = reinterpret_cast<HWND>(lParam);
        const HWND focus = ::GetFocus();
        if ((code == EN_SETFOCUS || code == CBN_SETFOCUS || code == LBN_SETFOCUS || code == BN_SETFOCUS) &&
            focus && (focus == child || ::IsChild(child, focus)))
            ScrollChildIntoView(child, m_focusScrollMargin);
        // The form's own handlers never saw these from the buttons it gave BS_NOTIFY.
        if ((code == BN_SETFOCUS || code == BN_KILLFOCUS || code == BN_DOUBLECLICKED) &&
            std::find(m_focusNotifyButtons.begin(), m_focusNotifyButtons.end(), child) !=
                m_focusNotifyButtons.end()) {
            if (result) *result = 0;
            return TRUE;
        }
    }
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED) {
        // The bars the size brings or takes away change the client area
        // after the form's own handler laid its children out: it is told the
        // size they left, once it has done.
        const CWnd* outer = g_sizingForm;
        g_sizingForm = this;
        const BOOL handled = CScrollView::OnWndMsg(message, wParam, lParam, result);
        g_sizingForm = outer;
        CRect client;
        if (m_hWnd) GetClientRect(&client);
        if (m_hWnd && (client.Width() != LOWORD(lParam) || client.Height() != HIWORD(lParam)))
            SendMessage(WM_SIZE, wParam, MAKELPARAM(client.Width(), client.Height()));
        return handled;
    }
    return CScrollView::OnWndMsg(message, wParam, lParam, result);
}
