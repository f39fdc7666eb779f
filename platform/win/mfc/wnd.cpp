// The class library's callers ask a null CWnd* for its handle (GetDlgItem of a
// missing control): keep those checks of this.
#pragma GCC optimize("no-delete-null-pointer-checks")
#pragma GCC diagnostic ignored "-Wnonnull-compare"
#pragma GCC diagnostic ignored "-Waddress"

#include "platform/win/mfc/wnd.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win/controls/controls.h"
#include "platform/win/exceptions.h"
#include "platform/win/mfc/ctrls.h"
#include "platform/win/mfc/ddx.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/window_internal.h"

// Binds window handles to C++ objects and turns the messages of those windows into calls on the
// objects. A creation call leaves its object in a thread-local slot; the create hook takes it from
// there, attaches it to the new handle and puts AfxWndProc in as the window procedure. From then
// on a message goes through AfxCallWndProc, WindowProc and OnWndMsg to the message map, and what
// no handler takes ends in DefWindowProc. The message in progress is kept per thread, because
// Default and the reflection of notifications back to child controls read it from there instead of
// taking arguments. Handles without an object of their own get temporary ones, also kept per
// thread. At WM_NCDESTROY the object lets go of its handle and may delete itself.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The message a thread is handling now, saved and restored around nested calls by AfxCallWndProc.
struct CurrentMsg {
    MSG msg;
    bool set = false;
};
thread_local CurrentMsg t_current;
// The object waiting for its window on this thread. It is set just before a creation call and
// taken by the first window that the create hook sees.
thread_local CWnd* t_wndInit = nullptr;
// Owns the temporary objects. A pointer into this map stays good until its window is gone and a
// later purge runs, until another object is attached to the handle, or until DeleteTempMap.
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_temps;

// Called by the window layer for a new window. With no object waiting, the window was created by
// other code and is left as it is.
void AttachOnCreate(HWND hwnd, const CREATESTRUCT&) {
    CWnd* wnd = t_wndInit;
    if (!wnd) return;
    // Emptied before anything else runs: a child window created while this one is being set up
    // would otherwise be attached to the same object.
    t_wndInit = nullptr;
    wnd->Attach(hwnd);
    WNDPROC old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // The object's later subclassing keeps the class procedure to fall back on.
    // The protected members are reached through member pointers, so the object
    // is never taken for a class it is not.
    struct Access : CWnd {
        static void SetSuper(CWnd* w, WNDPROC p) {
            WNDPROC* (CWnd::*super)() = &Access::GetSuperWndProcAddr;
            // AfxWndProc is not saved as the procedure to fall back on: DefWindowProc would call
            // it, and it would come back to the same object without end.
            if (p != &AfxWndProc) *(w->*super)() = p;
        }
        static void Pre(CWnd* w) {
            void (CWnd::*pre)() = &Access::PreSubclassWindow;
            (w->*pre)();
        }
    };
    Access::SetSuper(wnd, old);
    // Runs once the handle is attached and the procedure replaced, so an override of
    // PreSubclassWindow can already use the window.
    Access::Pre(wnd);
}

// Initialised for its side effect: the hooks are in place once this file's static initialisation
// has run.
const bool g_hooks = [] {
    orn::wnd::SetCreateHook(&AttachOnCreate);
    orn::wnd::SetPreTranslateHook(&AfxPreTranslateMessage);
    return true;
}();

// Drops the temporary objects whose windows are gone. Their destructors find no live window, so
// nothing is destroyed twice.
void PurgeTemps() {
    for (auto it = t_temps.begin(); it != t_temps.end();) {
        if (!IsWindow(it->first))
            it = t_temps.erase(it);
        else
            ++it;
    }
}

} // namespace

namespace orn::mfc {
// For creation that does not go through CreateEx, such as a form made from a dialog template. The
// caller passes null afterwards, so that a creation that made no window leaves no object waiting.
void SetWindowBeingCreated(CWnd* wnd) {
    t_wndInit = wnd;
}
} // namespace orn::mfc

// ---- the procedure ----

LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handlers send messages of their own, so calls nest. If a WM_SIZE handler sets a text and
    // then calls Default, Default must find WM_SIZE again and not the text message; the copy put
    // back below sees to that.
    CurrentMsg saved = t_current;
    t_current.msg.hwnd = hwnd;
    t_current.msg.message = message;
    t_current.msg.wParam = wParam;
    t_current.msg.lParam = lParam;
    t_current.set = true;
    // Stays 0 when a handler throws, and that is then the answer to the message.
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        // An exception never crosses the window procedure: report it and go on.
        e->ReportError();
        // The exception was thrown as a pointer, so whoever catches it has to release it.
        e->Delete();
    }
    t_current = saved;
    return result;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    // A window can keep this procedure after its object has let go (Detach does not put the old
    // one back). Its remaining messages get the default handling.
    if (!wnd) return ::DefWindowProc(hwnd, message, wParam, lParam);
    return AfxCallWndProc(wnd, hwnd, message, wParam, lParam);
}

// Makes one window class per style value and answers its name; CS_DBLCLKS (8) gives "Afx:8".
// Cursor, brush and icon are ignored, so calls that differ only in those share a class.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR, HBRUSH, HICON) {
    // Windows are created on workers too: the names are shared by every thread.
    static std::mutex lock;
    // The returned pointer refers to a string held in this map. Map nodes do not move when others
    // are added, so names handed out earlier stay valid.
    static std::map<UINT, CString> names;
    std::lock_guard<std::mutex> guard(lock);
    auto it = names.find(classStyle);
    if (it != names.end()) return it->second;
    CString name;
    name.Format("Afx:%x", classStyle);
    WNDCLASS wc{};
    wc.style = classStyle;
    // The class itself knows nothing of CWnd: the create hook replaces this procedure window by
    // window.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    // Answers the stored copy, not the local string, which ends with this call.
    return names[classStyle] = name;
}

// Lets the windows from the message's target up to its root look at it before it is dispatched.
// TRUE means that it is used up. A message without a window goes on untouched.
BOOL AfxPreTranslateMessage(MSG* msg) {
    if (!msg || !msg->hwnd) return FALSE;
    // Idle messages are swallowed here and never reach a window procedure through the pump.
    if (msg->message == WM_KICKIDLE) return TRUE;
    HWND root = GetAncestor(msg->hwnd, GA_ROOT);
    return CWnd::WalkPreTranslateTree(root, msg);
}

BOOL AfxPumpMessage() {
    MSG msg;
    // GetMessage answers 0 for WM_QUIT, which tells the caller to leave its loop.
    if (!GetMessage(&msg, nullptr, 0, 0)) return FALSE;
    if (!AfxPreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return TRUE;
}

// ---- objects and handles ----

CWnd::CWnd() = default;

// Destroys the window only when its record still names this object. A temporary object is never
// named there, so deleting one leaves its window alone. The derived parts are already gone at this
// point, so the WM_NCDESTROY sent from here reaches CWnd's own PostNcDestroy and not an override
// that deletes the object.
CWnd::~CWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd) && orn::wnd::GetObject(m_hWnd) == this) {
        // A window can be destroyed only by the thread that created it; one of another thread is
        // merely detached below.
        if (orn::wnd::Get(m_hWnd)->thread == orn::wnd::CurrentThreadId()) ::DestroyWindow(m_hWnd);
        // A window that an ancestor's destruction in progress takes later (a
        // frame's field on the main window's bar, the frame going first)
        // outlives its object: it no longer answers to it.
        if (m_hWnd && ::IsWindow(m_hWnd) && orn::wnd::GetObject(m_hWnd) == this) Detach();
    }
}

HWND CWnd::GetSafeHwnd() const {
    return this ? m_hWnd : nullptr;
}

// Finds only objects that were attached, never temporary ones, and creates none: null means that
// nobody's message map stands behind the window.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    return static_cast<CWnd*>(orn::wnd::GetObject(hwnd));
}

namespace {

// A temporary object of the control class that the window's class stands for:
// code casts what GetDlgItem gives to the control's class, as the class library
// allows, and then holds an object of that class. The control classes add no
// data, so nothing else changes.
std::unique_ptr<CWnd> MakeTemporaryFor(HWND hwnd) {
    char name[64] = "";
    ::GetClassName(hwnd, name, sizeof name);
    const CString cls(name);
    // Window class names do not depend on case, so "EDIT" and "Edit" must give the same control
    // class.
    auto is = [&cls](const char* known) { return cls.CompareNoCase(known) == 0; };
    if (is(WC_EDIT)) return std::make_unique<CEdit>();
    if (is(WC_BUTTON)) return std::make_unique<CButton>();
    if (is(WC_STATIC)) return std::make_unique<CStatic>();
    if (is(WC_COMBOBOX)) return std::make_unique<CComboBox>();
    // "ComboLBox" is the system's class for the drop-down list of a combo box, which behaves as a
    // list box.
    if (is(WC_LISTBOX) || is("ComboLBox")) return std::make_unique<CListBox>();
    if (is(WC_SCROLLBAR)) return std::make_unique<CScrollBar>();
    if (is(WC_TABCONTROL)) return std::make_unique<CTabCtrl>();
    if (is(WC_TREEVIEW)) return std::make_unique<CTreeCtrl>();
    if (is(WC_LISTVIEW)) return std::make_unique<CListCtrl>();
    if (is(UPDOWN_CLASS)) return std::make_unique<CSpinButtonCtrl>();
    if (is(PROGRESS_CLASS)) return std::make_unique<CProgressCtrl>();
    if (is(DATETIMEPICK_CLASS)) return std::make_unique<CDateTimeCtrl>();
    // Anything else, including a control registered under a name of its own, gets a plain CWnd.
    return std::make_unique<CWnd>();
}

// The handle of a window object that may be absent (a null parent, owner or
// target means none), without a member call on a null pointer.
HWND HandleOf(const CWnd* wnd) {
    return wnd ? wnd->m_hWnd : nullptr;
}

} // namespace

// Answers the attached object if there is one, otherwise this thread's temporary one, made on
// first use. Do not keep the pointer beyond the current work unless the object is known to be an
// attached one.
CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd)) return nullptr;
    if (CWnd* w = FromHandlePermanent(hwnd)) return w;
    // Done on the way to a temporary object, so the map does not fill up with dead windows; the
    // cost is a walk through the whole map.
    PurgeTemps();
    auto& slot = t_temps[hwnd];
    if (!slot) {
        slot = MakeTemporaryFor(hwnd);
        // The handle is set directly and not through Attach: the window's record must not name a
        // temporary object, or messages would be sent to it and its destructor would destroy the
        // window.
        slot->m_hWnd = hwnd;
        slot->m_bTempObject = TRUE;
    }
    return slot.get();
}

void CWnd::DeleteTempMap() {
    // Ends the temporary objects of the calling thread only. Their windows live on, but pointers
    // got from FromHandle before this are no longer valid.
    t_temps.clear();
}

// Ties object and window together in both directions. It refuses a null or dead handle and an
// object that already has a window. The window procedure is not touched: messages arrive only
// after the create hook or SubclassWindow has installed AfxWndProc.
BOOL CWnd::Attach(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd) || m_hWnd) return FALSE;
    m_hWnd = hwnd;
    orn::wnd::SetObject(hwnd, this);
    // The attached object takes over from a temporary one, so pointers to the temporary one end
    // here.
    t_temps.erase(hwnd);
    return TRUE;
}

// Unties the two without destroying the window and answers the handle it had, or null. The record
// is cleared only if it names this object, so another object's hold on the window stays.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h && orn::wnd::GetObject(h) == this) orn::wnd::SetObject(h, nullptr);
    m_hWnd = nullptr;
    return h;
}

// Takes over an existing window. PreSubclassWindow runs here while the old procedure is still
// installed, unlike at creation, where the new one is already in place.
BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // Only a foreign procedure is kept; saving AfxWndProc would make the default handling call
    // itself.
    if (old != &AfxWndProc) *GetSuperWndProcAddr() = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND item = ::GetDlgItem(HandleOf(parent), static_cast<int>(id));
    // An id for which no control is found leaves this object unattached.
    return item ? SubclassWindow(item) : FALSE;
}

// Gives the window its saved procedure back before letting go of it. Where none was saved,
// AfxWndProc stays installed and passes messages on to the system default.
HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    WNDPROC* super = GetSuperWndProcAddr();
    if (*super) ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super));
    *super = nullptr;
    return Detach();
}

// ---- creation ----

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context) {
    // Always a child window, for which the menu argument carries the control id. The rectangle
    // becomes position and size: {10, 20, 110, 70} gives 100 by 50 at (10, 20). The context
    // travels as the creation parameter, where CView::OnCreate picks it up.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, HandleOf(parent),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, HandleOf(parent),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

// The other creation calls of the class end here. PreCreateWindow may change anything in the
// structure, so the window is made from its fields and not from the arguments.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) {
        // A refusal is the end of the object's life as much as a destroyed window is. A CView
        // deletes itself here, so nothing after this line may touch the object.
        PostNcDestroy();
        return FALSE;
    }
    // For an override of PreCreateWindow that agrees but leaves the class name empty.
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    t_wndInit = this;
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                              cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // When creation fails before the hook runs, the object would still be waiting and the next
    // window created on this thread would be tied to it.
    t_wndInit = nullptr;
    if (!h) {
        if (m_hWnd) Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // An override that answers FALSE here stops the creation.
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    return TRUE;
}

void CWnd::PreSubclassWindow() {}
// The base never deletes the object, which belongs to whoever made it. Classes that live as long
// as their window, such as CView, override this to delete themselves.
void CWnd::PostNcDestroy() {
    if (m_bTempObject) return;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    HWND h = m_hWnd;
    // The window answers to another object or to none, as with a temporary one. WM_NCDESTROY will
    // then not reach this object, so it drops the handle itself.
    if (orn::wnd::GetObject(h) != this) {
        m_hWnd = nullptr;
        return ::DestroyWindow(h);
    }
    // The object may delete itself during this call, so only the local copy of the handle is used.
    return ::DestroyWindow(h);
}

// ---- messages ----

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // FALSE from OnWndMsg means that nobody took the message, and only then does the default
    // procedure see it.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The procedure that the window had before it was subclassed, for example that of a system
    // control, does the control's real work.
    if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the message as it arrived. A handler that changes its arguments and then calls its base
// version does not change what the default procedure gets. Only meaningful while a message is
// being handled on this thread.
LRESULT CWnd::Default() {
    const MSG& m = t_current.msg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* CWnd::GetCurrentMessage() {
    // Points at the thread's one slot, which the next nested message overwrites until it returns;
    // copy it to keep it.
    return &t_current.msg;
}

// Commands go to OnCommand, notifications to OnNotify, and the rest is looked up in the message
// map. TRUE means handled; only then is the result written.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        if (!nm || !OnNotify(wParam, lParam, &lResult)) return FALSE;
    } else {
        UINT lookFor = message;
        UINT ctlColor = 0;
        // The colour messages follow one another in number and share a single map entry, which is
        // told the kind by its distance from the first: WM_CTLCOLORSTATIC, 0x0138, less 0x0132
        // gives 6.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            lookFor = WM_CTLCOLOR;
            ctlColor = message - WM_CTLCOLORMSGBOX;
        }
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), lookFor, 0, 0);
        if (!e) return FALSE;
        AFX_MSGCALL c;
        c.nMsg = message;
        c.wParam = wParam;
        c.lParam = lParam;
        c.nID = ctlColor;
        // A mapped handler can still decline, and the message then counts as unhandled.
        if (!e->pfn(this, c)) return FALSE;
        lResult = c.result;
    }
    if (result) *result = lResult;
    return TRUE;
}

// Without a control handle this is a menu or accelerator command, otherwise a control's
// notification. Both end in OnCmdMsg, which CView extends to its document.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (!control) {
        // A menu or accelerator command runs only while its update handler leaves it enabled.
        struct TestCmdUI : CCmdUI {
            // Starts enabled, so a command without an update handler still runs.
            BOOL enabled = TRUE;
            void Enable(BOOL on) override {
                enabled = on;
                m_bEnableChanged = TRUE;
            }
            // There is no menu item or button behind this test, so marks and text set by the
            // update handler go nowhere.
            void SetCheck(int) override {}
            void SetRadio(BOOL) override {}
            void SetText(LPCTSTR) override {}
        } state;
        state.m_nID = id;
        OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // A disabled command counts as handled, which keeps it from running here or in the default
        // procedure.
        if (!state.enabled) return TRUE;
        // Menus and accelerators send different codes in the high word; handlers are looked up
        // under one.
        code = CN_COMMAND;
    } else {
        // A control below this window gets its own notification first and, if it takes it, the
        // parent's handlers do not see it.
        if (::GetParent(control) == m_hWnd || ::IsChild(m_hWnd, control))
            if (ReflectLastMsg(control)) return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

// Relies on OnWndMsg having ruled out a null header. The control is asked first, then the map of
// this window.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    HWND control = nm->hwndFrom;
    UINT id = static_cast<UINT>(nm->idFrom);
    if (control && ReflectLastMsg(control, result)) return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = result;
    notify.pNMHDR = nm;
    // The notification code and WM_NOTIFY are packed into one number, so that it cannot be taken
    // for a command code: NM_CLICK (-2) has the low word 0xFFFE and gives 0x004EFFFE.
    return OnCmdMsg(id, static_cast<int>(MAKELONG(LOWORD(nm->code), WM_NOTIFY)), &notify, nullptr);
}

// Runs on the control's object, not the parent's. An override sees the reflected message before
// the control's message map does.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Looks up a parent's message in the control's own map, at its number plus WM_REFLECT_BASE. The
// shift keeps it apart from the same message sent to the control by its own children. FALSE leaves
// the message to the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_COMMAND: {
        // Matched by notification code with an id of 0: a control handles its own notifications
        // whatever id it was given.
        const AFX_MSGMAP_ENTRY* e =
            FindMessageEntry(GetMessageMap(), WM_COMMAND + WM_REFLECT_BASE, HIWORD(wParam), 0);
        if (!e) return FALSE;
        AFX_MSGCALL c;
        c.nMsg = WM_COMMAND + WM_REFLECT_BASE;
        c.wParam = wParam;
        c.lParam = lParam;
        c.nID = LOWORD(wParam);
        c.nCode = HIWORD(wParam);
        return e->pfn(this, c);
    }
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        if (!nm) return FALSE;
        const AFX_MSGMAP_ENTRY* e =
            FindMessageEntry(GetMessageMap(), WM_NOTIFY + WM_REFLECT_BASE, nm->code, 0);
        if (!e) return FALSE;
        LRESULT local = 0;
        AFX_NOTIFY notify;
        // The handler always gets a place to write its answer, even when the caller does not want
        // one.
        notify.pResult = result ? result : &local;
        notify.pNMHDR = nm;
        AFX_MSGCALL c;
        c.nMsg = WM_NOTIFY + WM_REFLECT_BASE;
        c.wParam = wParam;
        c.lParam = lParam;
        c.nID = static_cast<UINT>(nm->idFrom);
        c.nCode = static_cast<int>(nm->code);
        c.pExtra = &notify;
        return e->pfn(this, c);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0);
        if (!e) return FALSE;
        AFX_MSGCALL c;
        c.nMsg = WM_CTLCOLOR + WM_REFLECT_BASE;
        c.wParam = wParam;
        // The kind of colour message replaces the child's handle here, whereas OnWndMsg passes it
        // as the id.
        c.lParam = static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX);
        if (!e->pfn(this, c)) return FALSE;
        if (result) *result = c.result;
        return TRUE;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
        // Named with its class, so that an override of OnWndMsg, such as the one in CFormView, is
        // not run for a reflected message. The shifted number fits none of the special cases there
        // and goes straight to the map lookup.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result);
    default:
        return FALSE;
    }
}

// Only an attached object can have handlers of its own, so other controls answer FALSE. The
// message is taken from the thread's current one, so this must be called while the parent is still
// handling it.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
    CWnd* wnd = FromHandlePermanent(child);
    if (!wnd) return FALSE;
    return wnd->SendChildNotifyLastMsg(result);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* result) {
    const MSG& m = t_current.msg;
    return OnChildNotify(m.message, m.wParam, m.lParam, result);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Asks the target first and then its parents, so a control can take a key before the form or frame
// around it does.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* w = FromHandlePermanent(h))
            if (w->PreTranslateMessage(msg)) return TRUE;
        // Tested after the window was asked, so the stop window has its say too.
        if (h == stop) break;
        // For a popup GetParent gives the owner, whose shortcuts must not act on keys typed in the
        // popup.
        if (!(orn::wnd::Style(h) & WS_CHILD)) break;
    }
    return FALSE;
}

namespace {
// Lets the user interface driver run a window's modal loop without knowing CWnd. The handle is
// kept apart from the object because the object's own is cleared when the window goes.
class WndModalLoop : public orn::ui::ModalLoop {
public:
    explicit WndModalLoop(CWnd* wnd) : m_wnd(wnd), m_hwnd(wnd->m_hWnd) {}
    HWND Window() const override { return m_hwnd; }
    UINT TemplateId() const override { return 0; }
    // The order matters: the object is asked only while its window exists, since it may have
    // deleted itself along with it.
    bool Ended() const override { return m_quit || !::IsWindow(m_hwnd) || !m_wnd->ContinueModal(); }
    bool Pump(bool wait) override {
        // Waiting after the end would block until some unrelated message came.
        if (wait && !Ended()) WaitMessage();
        if (!orn::wnd::PumpPending(nullptr)) m_quit = true;
        return !m_quit;
    }
    void End(int result) override {
        if (::IsWindow(m_hwnd)) m_wnd->EndModalLoop(result);
    }

private:
    CWnd* m_wnd;
    HWND m_hwnd;
    bool m_quit = false;
};
constexpr DWORD kContinueModal = 0x0010;
} // namespace

// The driver pumps messages until EndModalLoop clears the flag, the window is gone or the pump
// reports its end. The flag has to be set first, or the loop would count as ended at once.
int CWnd::RunModalLoop(DWORD) {
    m_nFlags |= kContinueModal;
    HWND h = m_hWnd;
    if (!IsWindowVisible()) ShowWindow(SW_SHOWNORMAL);
    WndModalLoop loop(this);
    orn::ui::BeforeUserWait();
    orn::ui::CurrentDriver().RunModal(loop);
    if (::IsWindow(h)) m_nFlags &= ~kContinueModal;
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() {
    return (m_nFlags & kContinueModal) != 0;
}

void CWnd::EndModalLoop(int result) {
    // Stored before the flag is cleared, so the result is there when the loop ends.
    m_nModalResult = result;
    if (m_nFlags & kContinueModal) {
        // The empty message posted next wakes a loop sleeping in WaitMessage, which then sees the
        // cleared flag.
        m_nFlags &= ~kContinueModal;
        ::PostMessage(m_hWnd, WM_NULL, 0, 0);
    }
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
    auto r = orn::wnd::Get(m_hWnd);
    if (!r) return;
    // A copy, because a message may create or destroy children. For the same reason each handle is
    // checked again before use.
    std::vector<HWND> kids = r->children;
    for (HWND c : kids) {
        if (!::IsWindow(c)) continue;
        ::SendMessage(c, message, wParam, lParam);
        if (deep)
            if (CWnd* w = FromHandle(c)) w->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// TRUE moves the controls' contents into the members, FALSE the other way. A failed check leaves
// DoDataExchange by a CUserException, which becomes FALSE here; other exceptions go on to the
// caller.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// ---- state and text ----

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

// Answers whether the style changed, so asking for a bit that is already set does nothing and
// gives FALSE. Bits are removed before others are added: one named in both ends up set.
BOOL CWnd::ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT flags) {
    DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
    DWORD next = (style & ~remove) | add;
    if (style == next) return FALSE;
    ::SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(next));
    // Only with flags is the window positioned again, without moving or resizing it;
    // SWP_FRAMECHANGED, for example, makes a changed border take effect.
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}
BOOL CWnd::ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT flags) {
    DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_EXSTYLE));
    DWORD next = (style & ~remove) | add;
    if (style == next) return FALSE;
    ::SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(next));
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    return ModifyStyle(m_hWnd, remove, add, flags);
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    return ModifyStyleEx(m_hWnd, remove, add, flags);
}

void CWnd::SetWindowText(LPCTSTR text) {
    ::SetWindowText(m_hWnd, text);
}
int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
    return ::GetWindowText(m_hWnd, buffer, maxCount);
}
void CWnd::GetWindowText(CString& text) const {
    int len = ::GetWindowTextLength(m_hWnd);
    // One more than the length for the closing zero. The text is then cut to the count really
    // copied, since the length asked beforehand may be too large.
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    int n = ::GetWindowText(m_hWnd, buf.data(), len + 1);
    text = CString(buf.data(), n);
}
int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLength(m_hWnd);
}
int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
int CWnd::SetDlgCtrlID(int id) {
    return ::SetDlgCtrlID(m_hWnd, id);
}
CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}
void CWnd::GetDlgItem(int id, HWND* hwnd) const {
    if (hwnd) *hwnd = ::GetDlgItem(m_hWnd, id);
}
void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    ::SetDlgItemText(m_hWnd, id, text);
}
int CWnd::GetDlgItemText(int id, LPTSTR buffer, int maxCount) const {
    return static_cast<int>(::GetDlgItemText(m_hWnd, id, buffer, maxCount));
}
int CWnd::GetDlgItemText(int id, CString& text) const {
    // Emptied first, so a missing control gives an empty text and a length of 0.
    text.Empty();
    if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
    return text.GetLength();
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}
void CWnd::CheckDlgButton(int id, UINT check) {
    ::CheckDlgButton(m_hWnd, id, check);
}
UINT CWnd::IsDlgButtonChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id);
}
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}
int CWnd::GetCheckedRadioButton(int firstId, int lastId) {
    // The first checked button of the range wins; 0 stands for none.
    for (int id = firstId; id <= lastId; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
    return 0;
}
CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}
BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::ShowWindow(int cmdShow) {
    return ::ShowWindow(m_hWnd, cmdShow);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}
BOOL CWnd::IsZoomed() const {
    return ::IsZoomed(m_hWnd);
}
BOOL CWnd::IsChild(const CWnd* wnd) const {
    return ::IsChild(m_hWnd, HandleOf(wnd));
}
CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}
CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}
CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}
CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}
CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}
BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}
CWnd* CWnd::GetForegroundWindow() {
    return FromHandle(::GetForegroundWindow());
}
void CWnd::BringWindowToTop() {
    ::BringWindowToTop(m_hWnd);
}
void CWnd::SetFont(CFont* font, BOOL redraw) {
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}
CFont* CWnd::GetFont() const {
    HFONT f = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    return f ? CFont::FromHandle(f) : nullptr;
}
HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        ::SendMessage(m_hWnd, WM_SETICON, bigIcon, reinterpret_cast<LPARAM>(icon)));
}
HICON CWnd::GetIcon(BOOL bigIcon) const {
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bigIcon, 0));
}
void CWnd::SetRedraw(BOOL redraw) {
    ::SendMessage(m_hWnd, WM_SETREDRAW, redraw, 0);
}

// ---- relations ----

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}
CWnd* CWnd::SetParent(CWnd* newParent) {
    return FromHandle(::SetParent(m_hWnd, HandleOf(newParent)));
}
CWnd* CWnd::GetOwner() const {
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // A window without an owner, such as a child, answers its parent instead.
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}
void CWnd::SetOwner(CWnd* owner) {
    ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(HandleOf(owner)));
}
CWnd* CWnd::GetTopLevelParent() const {
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}
CWnd* CWnd::GetTopLevelOwner() const {
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOTOWNER));
}
CWnd* CWnd::GetWindow(UINT cmd) const {
    return FromHandle(::GetWindow(m_hWnd, cmd));
}
CWnd* CWnd::GetTopWindow() const {
    return FromHandle(::GetTopWindow(m_hWnd));
}
CWnd* CWnd::GetNextWindow(UINT cmd) const {
    return FromHandle(::GetWindow(m_hWnd, cmd));
}
CWnd* CWnd::GetLastActivePopup() const {
    return FromHandle(::GetLastActivePopup(m_hWnd));
}
// Looks through the direct children first, so a near match wins over a deeper one, then searches
// the children one after another.
CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const {
    auto r = orn::wnd::Get(m_hWnd);
    if (!r) return nullptr;
    for (HWND c : r->children) {
        if (::GetDlgCtrlID(c) == id) {
            // With onlyPermanent, a child that has the id but no attached object is passed over
            // and the search goes on.
            CWnd* w = onlyPermanent ? FromHandlePermanent(c) : FromHandle(c);
            if (w) return w;
        }
    }
    for (HWND c : r->children)
        if (CWnd* w = FromHandle(c))
            if (CWnd* found = w->GetDescendantWindow(id, onlyPermanent)) return found;
    return nullptr;
}
CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}
CWnd* CWnd::WindowFromPoint(POINT point) {
    return FromHandle(::WindowFromPoint(point));
}
CWnd* CWnd::FindWindow(LPCTSTR className, LPCTSTR windowName) {
    return FromHandle(::FindWindow(className, windowName));
}

// ---- geometry ----

void CWnd::GetWindowRect(LPRECT rect) const {
    ::GetWindowRect(m_hWnd, rect);
}
void CWnd::GetClientRect(LPRECT rect) const {
    ::GetClientRect(m_hWnd, rect);
}
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    // These special values are small numbers dressed up as pointers. They are passed on as they
    // are, since reading a handle through them would access a bad address.
    HWND after = insertAfter == reinterpret_cast<const CWnd*>(HWND_TOP) ||
                         insertAfter == reinterpret_cast<const CWnd*>(HWND_BOTTOM) ||
                         insertAfter == reinterpret_cast<const CWnd*>(HWND_TOPMOST) ||
                         insertAfter == reinterpret_cast<const CWnd*>(HWND_NOTOPMOST)
                     ? reinterpret_cast<HWND>(const_cast<CWnd*>(insertAfter))
                     : HandleOf(insertAfter);
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}
void CWnd::ScreenToClient(LPPOINT point) const {
    ::ScreenToClient(m_hWnd, point);
}
// A rectangle is converted as two points: left and top lie in memory like a POINT, and so do right
// and bottom.
void CWnd::ScreenToClient(LPRECT rect) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::ClientToScreen(LPPOINT point) const {
    ::ClientToScreen(m_hWnd, point);
}
void CWnd::ClientToScreen(LPRECT rect) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
    ::MapWindowPoints(m_hWnd, HandleOf(to), points, count);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
    ::MapWindowPoints(m_hWnd, HandleOf(to), reinterpret_cast<LPPOINT>(rect), 2);
}
// A child is centred in its parent's client area, in the parent's coordinates; any other window
// over its owner on the screen, and without an owner on the screen itself. A given alternate owner
// takes the place of both.
void CWnd::CenterWindow(CWnd* alternateOwner) {
    RECT mine;
    GetWindowRect(&mine);
    int w = mine.right - mine.left, h = mine.bottom - mine.top;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND center = alternateOwner ? alternateOwner->m_hWnd : nullptr;
    bool child = (GetStyle() & WS_CHILD) != 0;
    if (!center) center = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    if (center && ::IsWindow(center)) {
        if (child)
            ::GetClientRect(center, &area);
        else
            ::GetWindowRect(center, &area);
    }
    // An owner from 100 to 500 and a width of 200 give 100 + (400 - 200) / 2 = 200. A window wider
    // than the area sticks out on both sides.
    int x = area.left + (area.right - area.left - w) / 2;
    int y = area.top + (area.bottom - area.top - h) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
// Grows a client rectangle to the window around it. No menu is counted, so a window with a menu
// bar needs more height than this gives.
void CWnd::CalcWindowRect(LPRECT clientRect, UINT) {
    ::AdjustWindowRectEx(clientRect, GetStyle(), FALSE, GetExStyle());
}

// ---- painting ----

void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    ::InvalidateRect(m_hWnd, rect, erase);
}
void CWnd::ValidateRect(LPCRECT rect) {
    ::ValidateRect(m_hWnd, rect);
}
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}
BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags) {
    return ::RedrawWindow(m_hWnd, rect, nullptr, flags);
}
CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}
CDC* CWnd::GetWindowDC() {
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}
int CWnd::ReleaseDC(CDC* dc) {
    return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0;
}

// ---- timers, scrolling, menus ----

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    return ::SetTimer(m_hWnd, id, elapseMs, proc);
}
BOOL CWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hWnd, id);
}
int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) {
    return ::SetScrollPos(m_hWnd, bar, pos, redraw);
}
int CWnd::GetScrollPos(int bar) const {
    return ::GetScrollPos(m_hWnd, bar);
}
void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) {
    ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw);
}
void CWnd::GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const {
    ::GetScrollRange(m_hWnd, bar, minPos, maxPos);
}
BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw) {
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return TRUE;
}
BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) {
    if (!info) return FALSE;
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}
int CWnd::GetScrollLimit(int bar) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(m_hWnd, bar, &si)) return 0;
    // The last position that can be reached: a range up to 999 with a page of 100 gives 999 - 99 =
    // 900. Without a page it is the range's end, and it is never below 0.
    return std::max(si.nMax - std::max<int>(static_cast<int>(si.nPage) - 1, 0), 0);
}
void CWnd::ShowScrollBar(UINT bar, BOOL show) {
    ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show);
}
// Moves the children and repaints everything; no pixels are shifted and the two rectangles are
// ignored. Offsets are those of the contents: scrolling down by 30 passes dy = -30, and a child at
// 50 goes to 20.
void CWnd::ScrollWindow(int dx, int dy, LPCRECT, LPCRECT) {
    auto r = orn::wnd::Get(m_hWnd);
    if (!r) return;
    // Copied because moving a child sends it messages, which may change the list.
    std::vector<HWND> kids = r->children;
    for (HWND c : kids)
        if (auto cr = orn::wnd::Get(c))
            ::SetWindowPos(c, nullptr, cr->rect.left + dx, cr->rect.top + dy, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
}
HMENU CWnd::GetMenuHandle() const {
    auto r = orn::wnd::Get(m_hWnd);
    // A child window's menu argument holds its id, so a child answers no menu.
    return r && !(r->style & WS_CHILD) ? r->menu : nullptr;
}
void CWnd::DrawMenuBar() {
    ::DrawMenuBar(m_hWnd);
}
void CWnd::DragAcceptFiles(BOOL accept) {
    ModifyStyleEx(accept ? 0 : WS_EX_ACCEPTFILES, accept ? WS_EX_ACCEPTFILES : 0);
}
BOOL CWnd::SetWindowContextHelpId(DWORD id) {
    return ::SetProp(m_hWnd, "OrnHelpId", reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(id)));
}
DWORD CWnd::GetWindowContextHelpId() const {
    // A window that was never given an id answers 0.
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(::GetProp(m_hWnd, "OrnHelpId")));
}
void CWnd::WinHelp(DWORD_PTR data, UINT command) {
    orn::ui::CurrentDriver().Help(CString(), command, data);
}
BOOL CWnd::OpenClipboard() {
    return TRUE;
}
int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    // Without a caption the application's title is shown.
    CString title = caption ? CString(caption) : orn::ui::AppTitle();
    return ::MessageBox(m_hWnd, text, title, type);
}

// ---- default handlers ----

int CWnd::OnCreate(LPCREATESTRUCT) {
    // The default handlers ignore their arguments because Default repeats the stored message. An
    // answer of -1 here makes the creation fail, which is why CView::OnCreate tests for it.
    return static_cast<int>(Default());
}
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    // Comes first, since the default procedure needs the handle that Detach clears.
    Default();
    // The object lets go of the record, then may delete itself.
    Detach();
    // The object may be gone after this call, so neither this handler nor the calls that led to it
    // may use it afterwards.
    PostNcDestroy();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnNcPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*) {
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) {
    return static_cast<int>(Default());
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
LRESULT CWnd::OnNcHitTest(CPoint) {
    return Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar* bar) {
    // A scroll bar control is offered its own message first. A null bar means the window's own
    // bars, which have no object to ask.
    if (bar && ReflectLastMsg(reinterpret_cast<CWnd*>(bar)->m_hWnd)) return;
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* bar) {
    if (bar && ReflectLastMsg(reinterpret_cast<CWnd*>(bar)->m_hWnd)) return;
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
BOOL CWnd::OnHelpInfo(HELPINFO*) {
    return static_cast<BOOL>(Default());
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT) {
    LRESULT result = 0;
    // The brush chosen by the control itself wins over the parent's default.
    if (wnd && ReflectLastMsg(wnd->m_hWnd, &result)) return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnCancelMode() {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnParentNotify(UINT, LPARAM) {
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
    if (dis && ReflectLastMsg(dis->hwndItem)) return;
    Default();
}
void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis) {
    // This message carries the control's id but no handle, so the control is looked up; a menu
    // item has none.
    if (mis && mis->CtlType != ODT_MENU)
        if (HWND item = ::GetDlgItem(m_hWnd, id); item && ReflectLastMsg(item)) return;
    Default();
}
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT cis) {
    LRESULT result = 0;
    if (cis && ReflectLastMsg(cis->hwndItem, &result)) return static_cast<int>(result);
    return static_cast<int>(Default());
}
void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT dis) {
    if (dis && ReflectLastMsg(dis->hwndItem)) return;
    Default();
}
int CWnd::OnVKeyToItem(UINT, CListBox* list, UINT) {
    LRESULT result = -1;
    if (list && ReflectLastMsg(reinterpret_cast<CWnd*>(list)->m_hWnd, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}
int CWnd::OnCharToItem(UINT, CListBox* list, UINT) {
    LRESULT result = -1;
    if (list && ReflectLastMsg(reinterpret_cast<CWnd*>(list)->m_hWnd, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) {
    Default();
}
void CWnd::OnSysColorChange() {
    Default();
}
void CWnd::OnDrawClipboard() {
    Default();
}
void CWnd::OnChangeCbChain(HWND, HWND) {
    Default();
}

// Holds what a window must handle without a derived class asking for it: letting go at
// WM_NCDESTROY and the messages reflected to controls. Commands and notifications need no entry,
// since OnWndMsg routes them itself. A derived handler for WM_NCDESTROY has to call the base, or
// the object is neither detached nor given its PostNcDestroy.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_COMPAREITEM()
ON_WM_DELETEITEM()
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_VKEYTOITEM()
ON_WM_CHARTOITEM()
END_MESSAGE_MAP()
