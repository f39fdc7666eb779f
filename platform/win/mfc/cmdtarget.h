// Command targets and message maps of our own. A class lists its handlers
// between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; each entry carries a small
// function that unpacks the message and calls the handler by name, so handlers
// are written as plain member names: ON_COMMAND(ID_SAVE, OnSave).
#pragma once
#include "platform/win/controls/controls.h"
#include "platform/win/object.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

// The call being dispatched: the message, its parameters and the result.
struct AFX_MSGCALL {
    UINT nMsg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    UINT nID = 0;           // command or control id
    int nCode = 0;          // notification code
    void* pExtra = nullptr; // CCmdUI* for update handlers, AFX_NOTIFY* for notifications
};

struct AFX_NOTIFY {
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};

typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;           // window message, WM_COMMAND, WM_NOTIFY, a reflected one, or a registered marker
    UINT nCode;              // control notification code
    UINT nID;                // first id
    UINT nLastID;            // last id of a range
    const UINT* pRegistered; // the variable holding a registered message's number
    AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

// Command codes of OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define ORN_REGISTERED_MARKER 0xC000u
#define WM_CTLCOLOR 0x0019

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Routes a command (nCode CN_COMMAND, CN_UPDATE_COMMAND_UI, a control code, or
    // MAKELONG(notify code, WM_NOTIFY)) through this object's map.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Finds the first entry of the map chain for the message (registered ones included).
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Update of a command's user-interface element (menu item, button...).
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CWnd* m_pOther = nullptr;
    void* m_pMenu = nullptr;
    void* m_pSubMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR text);
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Routes this update through the target; answers whether a handler took it.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// ---- the map ----

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                        \
        using ThisClass [[maybe_unused]] = theClass; /* an empty map names no member */                      \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                                           \
    template <typename type_name> const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const {             \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    template <typename type_name> const AFX_MSGMAP* theClass<type_name>::GetThisMessageMap() {               \
        using ThisClass [[maybe_unused]] = theClass<type_name>;                                              \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr, nullptr }                                                                         \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};            \
    return &messageMap;                                                                                      \
    }

// One entry: the body sees p (this class) and c (the call) and answers whether it handled it.
#define ORN_MSG_ENTRY(msg, code, id, lastId, ...)                                                            \
    {(UINT)(msg),                                                                                            \
     (UINT)(code),                                                                                           \
     (UINT)(id),                                                                                             \
     (UINT)(lastId),                                                                                         \
     nullptr,                                                                                                \
     [](CCmdTarget* t_, AFX_MSGCALL& c) -> BOOL {                                                            \
         ThisClass* p = static_cast<ThisClass*>(t_);                                                         \
         (void)p;                                                                                            \
         (void)c;                                                                                            \
         __VA_ARGS__                                                                                         \
     }},

// ---- commands and control notifications ----
#define ON_COMMAND(id, memberFxn) ORN_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, p->memberFxn(); return TRUE;)
#define ON_COMMAND_EX(id, memberFxn)                                                                         \
    ORN_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return p->memberFxn(c.nID);)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    ORN_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, p->memberFxn(c.nID); return TRUE;)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                           \
    ORN_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, return p->memberFxn(c.nID);)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    ORN_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, p->memberFxn(static_cast<CCmdUI*>(c.pExtra));    \
                  return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    ORN_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast,                                              \
                  p->memberFxn(static_cast<CCmdUI*>(c.pExtra));                                              \
                  return TRUE;)
#define ON_CONTROL(code, id, memberFxn) ORN_MSG_ENTRY(WM_COMMAND, code, id, id, p->memberFxn(); return TRUE;)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                        \
    ORN_MSG_ENTRY(WM_COMMAND, code, id, idLast, p->memberFxn(c.nID); return TRUE;)

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                \
    ORN_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, id, auto* n_ = static_cast<AFX_NOTIFY*>(c.pExtra);             \
                  p->memberFxn(n_->pNMHDR, n_->pResult); return TRUE;)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                  \
    ORN_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, auto* n_ = static_cast<AFX_NOTIFY*>(c.pExtra);         \
                  p->memberFxn(c.nID, n_->pNMHDR, n_->pResult); return TRUE;)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                             \
    ORN_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, id, auto* n_ = static_cast<AFX_NOTIFY*>(c.pExtra);             \
                  return p->memberFxn(c.nID, n_->pNMHDR, n_->pResult);)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                               \
    ORN_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, auto* n_ = static_cast<AFX_NOTIFY*>(c.pExtra);         \
                  return p->memberFxn(c.nID, n_->pNMHDR, n_->pResult);)

// ---- notifications reflected to the control that sent them ----
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                           \
    ORN_MSG_ENTRY(WM_COMMAND + WM_REFLECT_BASE, wNotifyCode, 0, 0, p->memberFxn(); return TRUE;)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                        \
    ORN_MSG_ENTRY(WM_COMMAND + WM_REFLECT_BASE, wNotifyCode, 0, 0, return p->memberFxn();)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                            \
    ORN_MSG_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, wNotifyCode, 0, 0,                                            \
                  auto* n_ = static_cast<AFX_NOTIFY*>(c.pExtra);                                             \
                  p->memberFxn(n_->pNMHDR, n_->pResult); return TRUE;)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                         \
    ORN_MSG_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, wNotifyCode, 0, 0,                                            \
                  auto* n_ = static_cast<AFX_NOTIFY*>(c.pExtra);                                             \
                  return p->memberFxn(n_->pNMHDR, n_->pResult);)
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    ORN_MSG_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0, 0,                                                    \
                  c.result = reinterpret_cast<LRESULT>(p->CtlColor(                                          \
                      CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)), static_cast<UINT>(c.lParam)));       \
                  return c.result != 0;)

// ---- messages by number ----
#define ON_MESSAGE(message, memberFxn)                                                                       \
    ORN_MSG_ENTRY(message, 0, 0, 0, c.result = p->memberFxn(c.wParam, c.lParam); return TRUE;)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                   \
    {ORN_REGISTERED_MARKER, 0, 0, 0, &(nMessageVariable), [](CCmdTarget* t_, AFX_MSGCALL& c) -> BOOL {       \
         c.result = static_cast<ThisClass*>(t_)->memberFxn(c.wParam, c.lParam);                              \
         return TRUE;                                                                                        \
     }},
#define ON_THREAD_MESSAGE(message, memberFxn)                                                                \
    ORN_MSG_ENTRY(message, 0, 0, 0, p->memberFxn(c.wParam, c.lParam); return TRUE;)
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                            \
    {ORN_REGISTERED_MARKER, 0, 0, 0, &(nMessageVariable), [](CCmdTarget* t_, AFX_MSGCALL& c) -> BOOL {       \
         static_cast<ThisClass*>(t_)->memberFxn(c.wParam, c.lParam);                                         \
         return TRUE;                                                                                        \
     }},

// ---- window messages with their unpacked arguments ----
#define ORN_WND(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))
#define ORN_PT(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))
#define ORN_KEYARGS                                                                                          \
    static_cast<UINT>(c.wParam), static_cast<UINT>(LOWORD(c.lParam)), static_cast<UINT>(HIWORD(c.lParam))

#define ON_WM_CREATE()                                                                                       \
    ORN_MSG_ENTRY(WM_CREATE, 0, 0, 0, c.result = p->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam));    \
                  return TRUE;)
#define ON_WM_NCCREATE()                                                                                     \
    ORN_MSG_ENTRY(WM_NCCREATE, 0, 0, 0,                                                                      \
                  c.result = p->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam));                      \
                  return TRUE;)
#define ON_WM_DESTROY() ORN_MSG_ENTRY(WM_DESTROY, 0, 0, 0, p->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() ORN_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, p->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() ORN_MSG_ENTRY(WM_CLOSE, 0, 0, 0, p->OnClose(); return TRUE;)
#define ON_WM_PAINT() ORN_MSG_ENTRY(WM_PAINT, 0, 0, 0, p->OnPaint(); return TRUE;)
#define ON_WM_NCPAINT() ORN_MSG_ENTRY(WM_NCPAINT, 0, 0, 0, p->OnNcPaint(); return TRUE;)
#define ON_WM_ERASEBKGND()                                                                                   \
    ORN_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0,                                                                    \
                  c.result = p->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)));              \
                  return TRUE;)
#define ON_WM_SIZE()                                                                                         \
    ORN_MSG_ENTRY(WM_SIZE, 0, 0, 0,                                                                          \
                  p->OnSize(static_cast<UINT>(c.wParam), static_cast<short>(LOWORD(c.lParam)),               \
                            static_cast<short>(HIWORD(c.lParam)));                                           \
                  return TRUE;)
#define ON_WM_MOVE()                                                                                         \
    ORN_MSG_ENTRY(WM_MOVE, 0, 0, 0,                                                                          \
                  p->OnMove(static_cast<short>(LOWORD(c.lParam)), static_cast<short>(HIWORD(c.lParam)));     \
                  return TRUE;)
#define ON_WM_GETMINMAXINFO()                                                                                \
    ORN_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, p->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c.lParam));    \
                  return TRUE;)
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
    ORN_MSG_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0,                                                             \
                  p->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(c.lParam));                            \
                  return TRUE;)
#define ON_WM_WINDOWPOSCHANGED()                                                                             \
    ORN_MSG_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0,                                                              \
                  p->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(c.lParam));                             \
                  return TRUE;)
#define ON_WM_SETFOCUS() ORN_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, p->OnSetFocus(ORN_WND(c.wParam)); return TRUE;)
#define ON_WM_KILLFOCUS()                                                                                    \
    ORN_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, p->OnKillFocus(ORN_WND(c.wParam)); return TRUE;)
#define ON_WM_CHAR() ORN_MSG_ENTRY(WM_CHAR, 0, 0, 0, p->OnChar(ORN_KEYARGS); return TRUE;)
#define ON_WM_KEYDOWN() ORN_MSG_ENTRY(WM_KEYDOWN, 0, 0, 0, p->OnKeyDown(ORN_KEYARGS); return TRUE;)
#define ON_WM_KEYUP() ORN_MSG_ENTRY(WM_KEYUP, 0, 0, 0, p->OnKeyUp(ORN_KEYARGS); return TRUE;)
#define ON_WM_SYSKEYDOWN() ORN_MSG_ENTRY(WM_SYSKEYDOWN, 0, 0, 0, p->OnSysKeyDown(ORN_KEYARGS); return TRUE;)
#define ON_WM_SYSKEYUP() ORN_MSG_ENTRY(WM_SYSKEYUP, 0, 0, 0, p->OnSysKeyUp(ORN_KEYARGS); return TRUE;)
#define ON_WM_SYSCHAR() ORN_MSG_ENTRY(WM_SYSCHAR, 0, 0, 0, p->OnSysChar(ORN_KEYARGS); return TRUE;)
#define ON_WM_GETDLGCODE() ORN_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, c.result = p->OnGetDlgCode(); return TRUE;)
#define ORN_MOUSE_ENTRY(msg, fn)                                                                             \
    ORN_MSG_ENTRY(msg, 0, 0, 0, p->fn(static_cast<UINT>(c.wParam), ORN_PT(c.lParam)); return TRUE;)
#define ON_WM_MOUSEMOVE() ORN_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() ORN_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ORN_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ORN_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ORN_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ORN_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ORN_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() ORN_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() ORN_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEWHEEL()                                                                                   \
    ORN_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                                    \
                  c.result = p->OnMouseWheel(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)),         \
                                             ORN_PT(c.lParam));                                              \
                  return TRUE;)
#define ON_WM_MOUSEACTIVATE()                                                                                \
    ORN_MSG_ENTRY(WM_MOUSEACTIVATE, 0, 0, 0,                                                                 \
                  c.result = p->OnMouseActivate(ORN_WND(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));      \
                  return TRUE;)
#define ON_WM_SETCURSOR()                                                                                    \
    ORN_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                     \
                  c.result = p->OnSetCursor(ORN_WND(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));          \
                  return TRUE;)
#define ON_WM_NCHITTEST()                                                                                    \
    ORN_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, c.result = p->OnNcHitTest(ORN_PT(c.lParam)); return TRUE;)
#define ON_WM_HSCROLL()                                                                                      \
    ORN_MSG_ENTRY(WM_HSCROLL, 0, 0, 0,                                                                       \
                  p->OnHScroll(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)),                       \
                               reinterpret_cast<CScrollBar*>(ORN_WND(c.lParam)));                            \
                  return TRUE;)
#define ON_WM_VSCROLL()                                                                                      \
    ORN_MSG_ENTRY(WM_VSCROLL, 0, 0, 0,                                                                       \
                  p->OnVScroll(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)),                       \
                               reinterpret_cast<CScrollBar*>(ORN_WND(c.lParam)));                            \
                  return TRUE;)
#define ON_WM_CONTEXTMENU()                                                                                  \
    ORN_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0, p->OnContextMenu(ORN_WND(c.wParam), ORN_PT(c.lParam));            \
                  return TRUE;)
#define ON_WM_TIMER()                                                                                        \
    ORN_MSG_ENTRY(WM_TIMER, 0, 0, 0, p->OnTimer(static_cast<UINT_PTR>(c.wParam)); return TRUE;)
#define ON_WM_HELPINFO()                                                                                     \
    ORN_MSG_ENTRY(WM_HELP, 0, 0, 0, c.result = p->OnHelpInfo(reinterpret_cast<HELPINFO*>(c.lParam));         \
                  return TRUE;)
#define ON_WM_CTLCOLOR()                                                                                     \
    ORN_MSG_ENTRY(                                                                                           \
        WM_CTLCOLOR, 0, 0, 0,                                                                                \
        c.result = reinterpret_cast<LRESULT>(p->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)), \
                                                           ORN_WND(c.lParam), static_cast<UINT>(c.nID)));    \
        return TRUE;)
#define ON_WM_SHOWWINDOW()                                                                                   \
    ORN_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0,                                                                    \
                  p->OnShowWindow(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam));                 \
                  return TRUE;)
#define ON_WM_ENABLE()                                                                                       \
    ORN_MSG_ENTRY(WM_ENABLE, 0, 0, 0, p->OnEnable(static_cast<BOOL>(c.wParam)); return TRUE;)
#define ON_WM_ACTIVATE()                                                                                     \
    ORN_MSG_ENTRY(WM_ACTIVATE, 0, 0, 0,                                                                      \
                  p->OnActivate(LOWORD(c.wParam), ORN_WND(c.lParam), HIWORD(c.wParam));                      \
                  return TRUE;)
#define ON_WM_SYSCOMMAND()                                                                                   \
    ORN_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, p->OnSysCommand(static_cast<UINT>(c.wParam), c.lParam);            \
                  return TRUE;)
#define ON_WM_CANCELMODE() ORN_MSG_ENTRY(WM_CANCELMODE, 0, 0, 0, p->OnCancelMode(); return TRUE;)
#define ON_WM_CAPTURECHANGED()                                                                               \
    ORN_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, p->OnCaptureChanged(ORN_WND(c.lParam)); return TRUE;)
#define ON_WM_PARENTNOTIFY()                                                                                 \
    ORN_MSG_ENTRY(WM_PARENTNOTIFY, 0, 0, 0, p->OnParentNotify(LOWORD(c.wParam), c.lParam); return TRUE;)
#define ON_WM_DRAWITEM()                                                                                     \
    ORN_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                                      \
                  p->OnDrawItem(static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));   \
                  return TRUE;)
#define ON_WM_MEASUREITEM()                                                                                  \
    ORN_MSG_ENTRY(                                                                                           \
        WM_MEASUREITEM, 0, 0, 0,                                                                             \
        p->OnMeasureItem(static_cast<int>(c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));       \
        return TRUE;)
#define ON_WM_COMPAREITEM()                                                                                  \
    ORN_MSG_ENTRY(WM_COMPAREITEM, 0, 0, 0,                                                                   \
                  c.result = p->OnCompareItem(static_cast<int>(c.wParam),                                    \
                                              reinterpret_cast<LPCOMPAREITEMSTRUCT>(c.lParam));              \
                  return TRUE;)
#define ON_WM_DELETEITEM()                                                                                   \
    ORN_MSG_ENTRY(                                                                                           \
        WM_DELETEITEM, 0, 0, 0,                                                                              \
        p->OnDeleteItem(static_cast<int>(c.wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(c.lParam));         \
        return TRUE;)
#define ON_WM_VKEYTOITEM()                                                                                   \
    ORN_MSG_ENTRY(WM_VKEYTOITEM, 0, 0, 0,                                                                    \
                  c.result = p->OnVKeyToItem(                                                                \
                      LOWORD(c.wParam), reinterpret_cast<CListBox*>(ORN_WND(c.lParam)), HIWORD(c.wParam));   \
                  return TRUE;)
#define ON_WM_CHARTOITEM()                                                                                   \
    ORN_MSG_ENTRY(WM_CHARTOITEM, 0, 0, 0,                                                                    \
                  c.result = p->OnCharToItem(                                                                \
                      LOWORD(c.wParam), reinterpret_cast<CListBox*>(ORN_WND(c.lParam)), HIWORD(c.wParam));   \
                  return TRUE;)
#define ON_WM_STYLECHANGED()                                                                                 \
    ORN_MSG_ENTRY(WM_STYLECHANGED, 0, 0, 0,                                                                  \
                  p->OnStyleChanged(static_cast<int>(c.wParam), reinterpret_cast<LPSTYLESTRUCT>(c.lParam));  \
                  return TRUE;)
#define ON_WM_SYSCOLORCHANGE() ORN_MSG_ENTRY(WM_SYSCOLORCHANGE, 0, 0, 0, p->OnSysColorChange(); return TRUE;)
#define ON_WM_DRAWCLIPBOARD() ORN_MSG_ENTRY(WM_DRAWCLIPBOARD, 0, 0, 0, p->OnDrawClipboard(); return TRUE;)
#define ON_WM_CHANGECBCHAIN()                                                                                \
    ORN_MSG_ENTRY(WM_CHANGECBCHAIN, 0, 0, 0,                                                                 \
                  p->OnChangeCbChain(reinterpret_cast<HWND>(c.wParam), reinterpret_cast<HWND>(c.lParam));    \
                  return TRUE;)
#define ON_WM_INITDIALOG() ORN_MSG_ENTRY(WM_INITDIALOG, 0, 0, 0, c.result = p->OnInitDialog(); return TRUE;)

typedef STYLESTRUCT* LPSTYLESTRUCT;
