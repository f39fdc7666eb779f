// CBaseChildFrame: the child frame of the system's journals inside the main
// window. It loads its menu from the module that made it, keeps a status line,
// a busy flag that a worker sets while it fills the frame's view, and the
// frame's place under "Windows\<kind>" in the user's profile.
#pragma once
#include "platform/win/afx.h"

namespace quintarel {
// Brings a window's place within the area: no wider or taller than it, and
// moved in where it would stand out.
void FitPlaceWithin(RECT& place, const RECT& area);
} // namespace quintarel

class CBaseChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CBaseChildFrame)
public:
    CBaseChildFrame();
    // kind names the frame's layout key; menuId 0 keeps the main window's menu.
    CBaseChildFrame(long style, unsigned long menuId, const CString& title, HINSTANCE module,
                    unsigned short flags, const char* kind);
    ~CBaseChildFrame() override;

    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CMDIFrameWnd* parent = nullptr,
                CCreateContext* context = nullptr) override;
    // The text of the status line. From another thread it is posted to the
    // frame's own thread, so a worker never waits for the window.
    void SetStatusText(const char* text);
    CString GetStatusText() const;
    using CWnd::Invalidate;

    const CString& GetKind() const { return m_kind; }
    // The first menu stands in the main window's menu bar under the text the
    // frame was made with ("Операции" for the directories), else the title.
    CString GetMenuCaption() const override { return m_title.IsEmpty() ? GetTitle() : m_title; }
    UINT GetMenuId() const { return m_menuId; }

    // 1 while a worker fills the frame's view; the frame's document refuses
    // to close meanwhile.
    volatile LONG m_bBusy = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnStatusText(WPARAM, LPARAM);

    CStatusBar m_status;
    CString m_kind;
    CString m_title;
    UINT m_menuId = 0;
    HINSTANCE m_module = nullptr;
    HMENU m_menu = nullptr;
    DECLARE_MESSAGE_MAP()
};
