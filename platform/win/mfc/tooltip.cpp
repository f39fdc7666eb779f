// Tool tips: the tools and the tip the mouse brings up, as state.
#include "platform/win/mfc/tooltip.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {
LPCTSTR TipClass() {
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.style = CS_SAVEBITS;
        wc.lpszClassName = TOOLTIPS_CLASS;
        return RegisterClass(&wc) != 0;
    }();
    return registered ? TOOLTIPS_CLASS : nullptr;
}
} // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    LPCTSTR cls = TipClass();
    if (!cls) return FALSE;
    return CreateEx(WS_EX_TOOLWINDOW, cls, nullptr, WS_POPUP | style, 0, 0, 0, 0,
                    parent ? parent->GetSafeHwnd() : nullptr, nullptr);
}

CToolTipCtrl::Tool* CToolTipCtrl::Find(CWnd* wnd, UINT_PTR id) {
    const HWND h = wnd ? wnd->GetSafeHwnd() : nullptr;
    auto it = std::find_if(m_tools.begin(), m_tools.end(),
                           [&](const Tool& t) { return t.hwnd == h && t.id == id; });
    return it == m_tools.end() ? nullptr : &*it;
}

const CToolTipCtrl::Tool* CToolTipCtrl::Find(CWnd* wnd, UINT_PTR id) const {
    return const_cast<CToolTipCtrl*>(this)->Find(wnd, id);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR toolId) {
    CString text;
    text.LoadString(textId); // a control without such a string gets a tool with no text
    return AddTool(wnd, text.GetString(), rect, toolId);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR toolId) {
    if (!wnd || !wnd->GetSafeHwnd()) return FALSE;
    Tool t;
    t.hwnd = wnd->GetSafeHwnd();
    t.id = toolId;
    t.wholeWindow = rect == nullptr;
    if (rect) t.rect = *rect;
    t.callback = text == LPSTR_TEXTCALLBACK;
    if (!t.callback && text) t.text = text;
    if (Tool* old = Find(wnd, toolId))
        *old = t; // the same tool again replaces it
    else
        m_tools.push_back(t);
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId) {
    const HWND h = wnd ? wnd->GetSafeHwnd() : nullptr;
    m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(),
                                 [&](const Tool& t) { return t.hwnd == h && t.id == toolId; }),
                  m_tools.end());
    m_current = -1;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR toolId) {
    if (Tool* t = Find(wnd, toolId)) {
        t->callback = text == LPSTR_TEXTCALLBACK;
        t->text = t->callback || !text ? "" : text;
    }
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR toolId) {
    CString text;
    text.LoadString(textId);
    UpdateTipText(text.GetString(), wnd, toolId);
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR toolId) const {
    const Tool* t = Find(wnd, toolId);
    text = t ? t->text : CString();
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR toolId, LPCRECT rect) {
    if (Tool* t = Find(wnd, toolId); t && rect) {
        t->rect = *rect;
        t->wholeWindow = false;
    }
}

void CToolTipCtrl::Activate(BOOL activate) {
    m_active = activate;
    if (!activate) m_current = -1;
}

void CToolTipCtrl::RelayEvent(LPMSG msg) {
    if (!msg) return;
    switch (msg->message) {
    case WM_MOUSEMOVE: {
        const POINT pt{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        m_current = -1;
        for (size_t i = 0; i < m_tools.size(); ++i) {
            const Tool& t = m_tools[i];
            if (t.hwnd != msg->hwnd) continue;
            if (t.wholeWindow || CRect(t.rect).PtInRect(pt)) {
                m_current = static_cast<int>(i);
                break;
            }
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        m_current = -1;
        break;
    default:
        break;
    }
}

CString CToolTipCtrl::ShownTip() const {
    if (!m_active || m_current < 0 || m_current >= static_cast<int>(m_tools.size())) return CString();
    const Tool& t = m_tools[m_current];
    if (!t.callback) return t.text;
    // A tool that asks its window for the text: the window answers TTN_NEEDTEXT.
    NMTTDISPINFO need;
    need.hdr.hwndFrom = m_hWnd;
    need.hdr.idFrom = t.wholeWindow ? reinterpret_cast<UINT_PTR>(t.hwnd) : t.id;
    need.hdr.code = TTN_NEEDTEXT;
    need.uFlags = t.wholeWindow ? TTF_IDISHWND : 0;
    HWND owner = ::GetParent(t.hwnd);
    if (!owner) owner = t.hwnd;
    ::SendMessage(owner, WM_NOTIFY, need.hdr.idFrom, reinterpret_cast<LPARAM>(&need));
    need.szText[sizeof need.szText - 1] = 0;
    if (need.lpszText && need.lpszText != LPSTR_TEXTCALLBACK) return need.lpszText;
    return need.szText;
}
