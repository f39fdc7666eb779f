#include "hintwnd.h"

#include <algorithm>

#include "platform/win/ui/hint.h"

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
    m_shown.Empty(); // a text kept while the hint shows is drawn as it is
    if (!edit || !edit->GetSafeHwnd() || IsShown() || !CWnd::GetFocus()) return;
    m_edit = edit;
    CClientDC dc(edit);
    CFont* old = dc.SelectObject(edit->GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    // The flags name the side tried first; the hint goes where it covers no
    // other field, whole on the screen (the rule every hint keeps).
    const orn::ui::HintSide first = (m_nFlags & kBelow)   ? orn::ui::HintSide::Below
                                    : (m_nFlags & kRight) ? orn::ui::HintSide::Right
                                    : (m_nFlags & kLeft)  ? orn::ui::HintSide::Left
                                                          : orn::ui::HintSide::Above;
    CFont* font = edit->GetFont();
    // The window is 3 pixels wider than the text to its left and 1 higher.
    const orn::ui::HintLayout place = orn::ui::PlaceHint(
        edit->GetSafeHwnd(), m_text, font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr,
        SIZE{tm.tmOverhang + 2 + 3, tm.tmDescent + 2 + 1}, std::max(m_nDistanceX, m_nDistanceY), first);
    m_shown = place.text;
    m_rect.SetRect(place.window.left + 3, place.window.top + 1, place.window.right, place.window.bottom);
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
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, place.window.left, place.window.top, place.window.Width(),
                   place.window.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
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
    dc.DrawText(m_shown.IsEmpty() ? m_text : m_shown, &rect, DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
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
