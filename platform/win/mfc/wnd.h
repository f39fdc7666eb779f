// CWnd: the class library's window object over a window record. A message
// reaches WindowProc, then OnWndMsg and the message maps, and what no handler
// takes goes to DefWindowProc: the procedure the window had before the object
// subclassed it (so a subclassed edit falls back to the standard edit).
#pragma once
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/geometry.h"
#include "platform/win/mfc/cmdtarget.h"
#include "platform/win/ui/driver.h"

// Where these types appear below, it is behind a pointer, so an incomplete declaration is enough
// here.
class CDataExchange;
class CScrollBar;
class CListBox;
class CFrameWnd;
class CMenu;
struct CCreateContext;

// Declares a handler of the message-map entries (kept for the familiar spelling).
#define afx_msg

class CWnd : public CCmdTarget {
    // Relies on the constructor without arguments: IMPLEMENT_DYNCREATE defines CreateObject as a
    // plain new of the class. The macro also leaves the access level at public.
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;
    // A copy would hold the same handle and saved procedure as its source. Deleting both
    // operations here also deletes the implicit copies of derived classes.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    operator HWND() const { return GetSafeHwnd(); }
    // Null for a null object, as callers of GetDlgItem rely on.
    HWND GetSafeHwnd() const;

    // The object attached to a window; for a window without one, a temporary
    // object kept until the thread is idle (DeleteTempMap).
    static CWnd* FromHandle(HWND hwnd);
    // As in MFC, answers null for a window without an attached object, where FromHandle would make
    // a temporary one.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Pointers got from FromHandle may die here, so code that needs a window beyond the current
    // message keeps its HWND and looks the object up again.
    static void DeleteTempMap();
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Takes over an existing window: the object is attached, and the procedure found there is kept
    // in m_pfnSuper for DefWindowProc. The window has had its WM_CREATE already, so OnCreate does
    // not run for it.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // ---- creation ----
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, CCreateContext* context = nullptr);
    // For a child window idOrMenu carries the control id cast to HMENU, otherwise a menu handle.
    // param arrives as lpCreateParams of the CREATESTRUCT.
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    // Takes edges where the other overload takes sizes: {10, 20, 110, 70} means x 10, y 20, width
    // 100, height 50. A derived class that overrides the other CreateEx hides this one unless it
    // adds a using-declaration.
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    // The place to change the class, styles or position before the window is made; FALSE cancels
    // the creation. A subclassed window does not come this way, since it exists already.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Runs for created and subclassed windows alike, so set-up that both need belongs here and not
    // in OnCreate.
    virtual void PreSubclassWindow();
    // Comes after the window's last message. An object made with new may delete itself in an
    // override, after which no member may be touched.
    virtual void PostNcDestroy();

    // ---- messages ----
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The return value says whether a handler took the message, and result carries the handler's
    // answer, since 0 is a valid answer too. On FALSE the message goes on to DefWindowProc.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Inside the class this name hides the API function, which then has to be written
    // ::DefWindowProc.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Offers a control the notification it sent to its parent. TRUE means that the control dealt
    // with it and the parent's own handling is skipped.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Like SendChildNotifyLastMsg, this works on the thread's current message, so it makes sense
    // only while a message is being handled.
    static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* result = nullptr);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // PreTranslateMessage of the window of msg and of its parents up to stop.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    // A modal loop over this window through the UI driver, until EndModalLoop.
    int RunModalLoop(DWORD flags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int result);
    // Repeats the current message with its original parameters, so arguments that a handler
    // changed do not reach the default procedure.
    LRESULT Default();
    static const MSG* GetCurrentMessage();
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);
    virtual BOOL IsFrameWnd() const { return FALSE; }
    virtual void OnFinalRelease() {}

    // ---- data exchange ----
    virtual void DoDataExchange(CDataExchange* pDX) {}
    // TRUE copies the controls into the members and validates them, FALSE copies the members into
    // the controls. After a FALSE answer some members may already hold new values.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // ---- state and text ----
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Clears remove first and then sets add, so a bit in both ends up set: style 6 with remove 2
    // and add 8 gives 12. Non-zero flags ask for a SetWindowPos call with them.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    // flags has no default here, so a call with three arguments means the member overload, even
    // when the first one is a literal 0 that could pass for a null HWND.
    static BOOL ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT flags);
    static BOOL ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT flags);
    void SetWindowText(LPCTSTR text);
    int GetWindowText(LPTSTR buffer, int maxCount) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetDlgItem(int id) const;
    void GetDlgItem(int id, HWND* hwnd) const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, LPTSTR buffer, int maxCount) const;
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    // 0 is also the answer on failure, which only translated tells apart. A signed -5 comes back
    // as 4294967291 and has to be cast to int.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId);
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsChild(const CWnd* wnd) const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* GetForegroundWindow();
    void BringWindowToTop();
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;
    void SetRedraw(BOOL redraw = TRUE);
    BOOL SetWindowPlacement(const void*) { return TRUE; }

    // ---- relations ----
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CWnd* GetWindow(UINT cmd) const;
    CWnd* GetTopWindow() const;
    CWnd* GetNextWindow(UINT cmd = GW_HWNDNEXT) const;
    CWnd* GetLastActivePopup() const;
    CWnd* GetDescendantWindow(int id, BOOL onlyPermanent = FALSE) const;
    CWnd* ChildWindowFromPoint(POINT point) const;
    static CWnd* WindowFromPoint(POINT point);
    static CWnd* FindWindow(LPCTSTR className, LPCTSTR windowName);
    // Frames of the frame/view family (defined with the frame classes).
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;

    // ---- geometry ----
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void ScreenToClient(LPPOINT point) const;
    // Converts both corners: with the client origin at screen (100, 50), {110, 60, 210, 90}
    // becomes {10, 10, 110, 40}.
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(CWnd* to, LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    void CalcWindowRect(LPRECT clientRect, UINT adjustType = 0);

    // ---- painting ----
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    // The default flags repaint before the call returns, whereas InvalidateRect leaves the
    // painting to a later WM_PAINT.
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);

    // ---- timers, scrolling, menus ----
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
    void GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const;
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL);
    // The highest position the user can reach, which the page size lowers: a range of 0 to 99 with
    // a page of 10 gives 90.
    int GetScrollLimit(int bar);
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    void ScrollWindow(int dx, int dy, LPCRECT scrollRect = nullptr, LPCRECT clipRect = nullptr);
    HMENU GetMenuHandle() const;
    void DrawMenuBar();
    void DragAcceptFiles(BOOL accept = TRUE);
    BOOL SetWindowContextHelpId(DWORD id);
    DWORD GetWindowContextHelpId() const;
    void WinHelp(DWORD_PTR data, UINT command = 0x0001);
    BOOL OpenClipboard();
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
    void SetRedrawEnabled(BOOL enable) { SetRedraw(enable); }

    // ---- default handlers: each passes the message on to the default procedure ----
protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    // A handler that replaces this one has to validate the update region, as BeginPaint does, or
    // WM_PAINT keeps coming.
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSysChar(UINT ch, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    // Unlike the button and move handlers, this one gets point in screen coordinates. delta is
    // signed in steps of 120: -240 is two notches towards the user.
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint pos);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    // The brush is used after the handler returns and is not deleted by the caller, so it has to
    // be kept alive elsewhere, for example in a member.
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
    afx_msg int OnCompareItem(int id, LPCOMPAREITEMSTRUCT cis);
    afx_msg void OnDeleteItem(int id, LPDELETEITEMSTRUCT dis);
    // As for OnCharToItem, -2 means that the key is fully handled, -1 asks for the list box's
    // default action, and 0 or more names the item to apply that action to.
    afx_msg int OnVKeyToItem(UINT key, CListBox* list, UINT index);
    afx_msg int OnCharToItem(UINT ch, CListBox* list, UINT index);
    afx_msg void OnStyleChanged(int type, LPSTYLESTRUCT style);
    afx_msg void OnSysColorChange();
    afx_msg void OnDrawClipboard();
    afx_msg void OnChangeCbChain(HWND removed, HWND after);

    // The procedure that was installed before this object subclassed the window.
    WNDPROC m_pfnSuper = nullptr;
    // Hands out the address of the slot and not its value, so that the caller can store the old
    // procedure as well as read it; an override may supply another slot.
    virtual WNDPROC* GetSuperWndProcAddr() { return &m_pfnSuper; }
    // Modal loop state of RunModalLoop.
    int m_nModalResult = -1;
    DWORD m_nFlags = 0;
    BOOL m_bTempObject = FALSE;

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CDialog;

    DECLARE_MESSAGE_MAP()
};

// The window procedure of every window with an object attached.
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Sends the message through the object's WindowProc with the current message set.
LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A window class name registered for the class library's own windows.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
// The pre-translation of the message pump (PreTranslateMessage up the window tree).
BOOL AfxPreTranslateMessage(MSG* msg);
BOOL AfxPumpMessage();

namespace orn::mfc {
// The object the next window created on this thread attaches to (its creation
// messages already reach the object's handlers); null clears it.
void SetWindowBeingCreated(CWnd* wnd);
} // namespace orn::mfc
