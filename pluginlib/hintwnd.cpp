#include "hintwnd.h"

BEGIN_MESSAGE_MAP(CHintWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CHintWnd::~CHintWnd() {
    if (GetSafeHwnd()) DestroyWindow();
}

void CHintWnd::ShowHint(CWnd* edit, const char* text) {
    m_text = CString(" ") + text + " ";
    if (!edit || !edit->GetSafeHwnd() || IsShown() || !CWnd::GetFocus()) return;
    m_edit = edit;
    // The text's size in the edit's font, with its overhang and a pixel round it.
    CClientDC dc(edit);
    CFont* old = dc.SelectObject(edit->GetFont());
    const CSize size = dc.GetTextExtent(m_text);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    const int cx = size.cx + tm.tmOverhang + 2, cy = size.cy + tm.tmDescent + 2;
    CRect box;
    edit->GetWindowRect(&box);
    if (m_nFlags & kBelow)
        m_rect.SetRect(box.left + m_nDistanceX, box.bottom + m_nDistanceY, 0, 0);
    else if (m_nFlags & kRight)
        m_rect.SetRect(box.right + m_nDistanceX, box.top + m_nDistanceY, 0, 0);
    else if (m_nFlags & kLeft)
        m_rect.SetRect(box.left - m_nDistanceX - cx, box.top + m_nDistanceY, 0, 0);
    else
        m_rect.SetRect(box.left + m_nDistanceX, box.top - m_nDistanceY - cy, 0, 0);
    m_rect.right = m_rect.left + cx;
    m_rect.bottom = m_rect.top + cy;
    if (!GetSafeHwnd()) {
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.style = CS_SAVEBITS;
            wc.lpfnWndProc = ::DefWindowProc;
            wc.lpszClassName = ClassName();
            RegisterClass(&wc);
            registered = true;
        }
        CreateEx(WS_EX_TOOLWINDOW, ClassName(), "", WS_POPUP, 0, 0, 0, 0, edit->GetSafeHwnd(), nullptr);
    }
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, m_rect.left - 3, m_rect.top - 1, m_rect.Width() + 3,
                   m_rect.Height() + 1, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
}

void CHintWnd::HideHint() {
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

void CHintWnd::OnPaint() {
    CPaintDC dc(this);
    if (!m_edit || !m_edit->GetSafeHwnd()) return;
    CFont* old = dc.SelectObject(m_edit->GetFont());
    CRect rect = m_rect;
    ScreenToClient(&rect);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_text, &rect, DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    dc.SelectObject(old);
}

// A click or a move over the hint is the window's default: it takes nothing
// from the edit.
void CHintWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}

void CHintWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}

void CHintWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
