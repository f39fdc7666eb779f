/*
 * Opens, labels and closes an MDI child window. Create loads the menu and, for a frame with a
 * kind, replaces the caller's rectangle with the one OnDestroy saved under the same profile
 * section. SetStatusText writes the status line on the frame's own thread; a call from another
 * thread posts a heap copy, which OnStatusText takes over and hands back to it.
 */
#include "basechildframe.h"

#include <algorithm>
#include <memory>

#include "platform/win/profile.h"
#include "platform/win/thread.h"

namespace {
// A status text from another thread: the text travels with the message.
const UINT kStatusMessage = WM_USER + 0x3a1;
} // namespace

IMPLEMENT_DYNCREATE(CBaseChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CBaseChildFrame, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(kStatusMessage, OnStatusText)
END_MESSAGE_MAP()

namespace quintarel {

// The size is cut first, so w never exceeds the room and the bounds given to std::clamp stay in
// order. In an area from 0 to 800, a place from 700 to 1100 keeps its width of 400 and moves to
// 400..800.
void FitPlaceWithin(RECT& place, const RECT& area) {
    const LONG roomW = area.right - area.left, roomH = area.bottom - area.top;
    // An area without room leaves the place as it was, instead of shrinking it to nothing.
    if (roomW <= 0 || roomH <= 0) return;
    const LONG w = std::min<LONG>(place.right - place.left, roomW),
               h = std::min<LONG>(place.bottom - place.top, roomH);
    place.left = std::clamp<LONG>(place.left, area.left, area.right - w);
    place.top = std::clamp<LONG>(place.top, area.top, area.bottom - h);
    place.right = place.left + w;
    place.bottom = place.top + h;
}

} // namespace quintarel

CBaseChildFrame::CBaseChildFrame() = default;

CBaseChildFrame::CBaseChildFrame(long, unsigned long menuId, const CString& title, HINSTANCE module,
                                 unsigned short, const char* kind)
    : m_kind(kind ? kind : ""), m_title(title), m_menuId(static_cast<UINT>(menuId)), m_module(module) {}

CBaseChildFrame::~CBaseChildFrame() {
    if (m_menu) ::DestroyMenu(m_menu);
}

BOOL CBaseChildFrame::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect,
                             CMDIFrameWnd* parent, CCreateContext* context) {
    // Menu id 0 loads nothing, and a menu loaded earlier is kept, so its handle is not lost.
    if (m_menuId && !m_menu) {
        HINSTANCE module = m_module ? m_module : AfxFindResourceHandle(MAKEINTRESOURCE(m_menuId), RT_MENU);
        m_menu = ::LoadMenu(module, MAKEINTRESOURCE(m_menuId));
        m_hMenuDefault = m_menu;
    }
    RECT place = rect;
    if (!m_kind.IsEmpty()) {
        // The frame comes back where the user left it, within the main
        // window's work area: a place left on a larger screen is made to fit.
        CString section = CString("Windows\\") + m_kind;
        const int w = static_cast<int>(orn::profile::GetInt(section, "Width", 0));
        const int h = static_cast<int>(orn::profile::GetInt(section, "Height", 0));
        // Nothing saved reads as 0, so the caller's rectangle stands, as it does for a saved width
        // or height of 50 or less.
        if (w > 50 && h > 50) {
            place.left = static_cast<int>(orn::profile::GetInt(section, "Left", 0));
            place.top = static_cast<int>(orn::profile::GetInt(section, "Top", 0));
            place.right = place.left + w;
            place.bottom = place.top + h;
            const CMDIFrameWnd* mdi = parent ? parent : dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
            RECT area{};
            if (mdi && mdi->m_hWndMDIClient && ::GetClientRect(mdi->m_hWndMDIClient, &area))
                quintarel::FitPlaceWithin(place, area);
        }
    }
    return CMDIChildWnd::Create(className, title ? title : m_title.GetString(), style, place, parent,
                                context);
}

int CBaseChildFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CMDIChildWnd::OnCreate(cs) == -1) return -1;
    static const UINT indicators[] = {ID_SEPARATOR};
    if (m_status.Create(this)) m_status.SetIndicators(indicators, 1);
    return 0;
}

void CBaseChildFrame::OnDestroy() {
    if (!m_kind.IsEmpty()) {
        CRect r;
        GetWindowRect(&r);
        // Create takes a child's place in its parent's client coordinates, so the screen rectangle
        // is converted before it is saved.
        if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
        CString section = CString("Windows\\") + m_kind;
        orn::profile::WriteInt(section, "Left", r.left);
        orn::profile::WriteInt(section, "Top", r.top);
        orn::profile::WriteInt(section, "Width", r.Width());
        orn::profile::WriteInt(section, "Height", r.Height());
    }
    CMDIChildWnd::OnDestroy();
}

void CBaseChildFrame::SetStatusText(const char* text) {
    if (!m_hWnd) return;
    if (::GetWindowThreadProcessId(m_hWnd, nullptr) != ::GetCurrentThreadId()) {
        // Once posted, the message owns the copy; if PostMessage fails, the unique_ptr still holds
        // it and frees it.
        auto copy = std::make_unique<CString>(text ? text : "");
        if (::PostMessage(m_hWnd, kStatusMessage, 0, reinterpret_cast<LPARAM>(copy.get()))) copy.release();
        return;
    }
    if (m_status.m_hWnd) m_status.SetPaneText(0, text ? text : "");
    SetMessageText(text ? text : "");
}

CString CBaseChildFrame::GetStatusText() const {
    return m_status.m_hWnd ? m_status.GetPaneText(0) : m_strMessage;
}

LRESULT CBaseChildFrame::OnStatusText(WPARAM, LPARAM lParam) {
    // Takes ownership of the posted copy, so it is freed on return. SetStatusText now runs on the
    // frame's thread and writes directly.
    std::unique_ptr<CString> text(reinterpret_cast<CString*>(lParam));
    if (text) SetStatusText(*text);
    return 0;
}
