// The window system without a screen: window records behind opaque handles,
// messages and per-thread queues, focus, capture, timers and keyboard state.
// A presenter for a real screen mirrors the model through the observer hook.
#pragma once
#include <functional>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/window/messages.h"

typedef int* LPINT;

#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L

// --- classes ---
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCTSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, LPWNDCLASS wc);
int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount);
inline int GetClassNameA(HWND hwnd, LPTSTR buffer, int maxCount) {
    return GetClassName(hwnd, buffer, maxCount);
}

// --- creation and destruction ---
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
inline HWND CreateWindow(LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance,
                          param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// --- messages ---
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL WaitMessage();
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
UINT RegisterWindowMessage(LPCTSTR name);
BOOL InSendMessage();
DWORD GetMessagePos();
LONG GetMessageTime();
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

// The dialog manager's keyboard handling (Tab, Enter, Escape, arrows, mnemonics).
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

// --- records ---
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
inline LONG GetWindowLong(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}
inline LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}
int GetDlgCtrlID(HWND hwnd);
int SetDlgCtrlID(HWND hwnd, int id);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
HWND GetNextWindow(HWND hwnd, UINT cmd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDesktopWindow();
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);
HWND FindWindow(LPCTSTR className, LPCTSTR windowName);
HWND FindWindowEx(HWND parent, HWND after, LPCTSTR className, LPCTSTR windowName);
BOOL SetProp(HWND hwnd, LPCTSTR name, HANDLE data);
HANDLE GetProp(HWND hwnd, LPCTSTR name);
HANDLE RemoveProp(HWND hwnd, LPCTSTR name);

// --- text ---
BOOL SetWindowText(HWND hwnd, LPCTSTR text);
int GetWindowText(HWND hwnd, LPTSTR buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);

// --- geometry ---
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

// --- state ---
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND GetLastActivePopup(HWND hwnd);

// --- painting (the drawing itself is the GDI room's) ---
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL LockWindowUpdate(HWND hwnd);

// --- timers ---
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// --- keyboard ---
SHORT GetKeyState(int virtKey);
SHORT GetAsyncKeyState(int virtKey);
BOOL GetKeyboardState(BYTE* state256);

// --- keyboard layouts: the active one is process-wide state ("00000419" Russian at start) ---
struct HKL__;
typedef HKL__* HKL;
#define KLF_ACTIVATE 0x00000001
#define KLF_SETFORPROCESS 0x00000100
#define KL_NAMELENGTH 9
#define HKL_PREV 0
#define HKL_NEXT 1
HKL LoadKeyboardLayout(LPCTSTR layoutId, UINT flags);
HKL ActivateKeyboardLayout(HKL layout, UINT flags);
HKL GetKeyboardLayout(DWORD threadId);
// Writes the active layout's name (KL_NAMELENGTH characters with the terminator).
BOOL GetKeyboardLayoutName(LPTSTR name);

// --- scroll bars of a window (WS_HSCROLL / WS_VSCROLL) ---
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// --- carets (state only) ---
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);

namespace orn::wnd {

// Every visible change of a window reaches one observer, after the model changed,
// on the thread that owns the window.
enum class Event { Created, Destroyed, Moved, Shown, Enabled, Text, State, Focus, Painted };
using Observer = std::function<void(HWND, Event)>;
// Installs the observer (empty removes it); answers the previous one.
Observer SetObserver(Observer observer);
void Notify(HWND hwnd, Event event);

// Called once for every window being created, before WM_NCCREATE, on the creating
// thread: the class library attaches its object here.
using CreateHook = void (*)(HWND hwnd, const CREATESTRUCT& cs);
void SetCreateHook(CreateHook hook);

// The class library's pre-translation (PreTranslateMessage through the window tree).
using PreTranslateHook = BOOL (*)(MSG* msg);
void SetPreTranslateHook(PreTranslateHook hook);
BOOL PreTranslate(MSG* msg);

// One object per record for the class library (the CWnd attached to it).
void SetObject(HWND hwnd, void* object);
void* GetObject(HWND hwnd);

// A per-record slot for the state of a control class's procedure; destroyed with the record.
struct ControlState {
    virtual ~ControlState() = default;
};
void SetControlState(HWND hwnd, ControlState* state); // takes ownership
ControlState* GetControlState(HWND hwnd);
template <class T> T* State(HWND hwnd) {
    return dynamic_cast<T*>(GetControlState(hwnd));
}

// Text of the record itself, without messages (for the procedures that own it).
CString RawText(HWND hwnd);
void SetRawText(HWND hwnd, const CString& text);
DWORD Style(HWND hwnd);
HFONT Font(HWND hwnd);
void SetFont(HWND hwnd, HFONT font);

// Input as a user gives it, through the queue of the focus window's thread.
// A key posts WM_KEYDOWN (WM_SYSKEYDOWN with Alt), the character for TranslateMessage
// and WM_KEYUP; modifier keys change the keyboard state.
void KeyDown(UINT vk, UINT ch = 0);
void KeyUp(UINT vk);
void SetKeyDown(UINT vk, bool down);
// The key and the character a user's keyboard gives for a character (Russian or Latin
// layout); shift tells whether Shift is held.
UINT KeyForChar(unsigned char ch, bool* shift);
// A left click at a client point of a window: WM_LBUTTONDOWN then WM_LBUTTONUP.
void Click(HWND hwnd, POINT client);
void RightClick(HWND hwnd, POINT client);
void DoubleClick(HWND hwnd, POINT client);
// The mouse moving to a client point of a window: WM_MOUSEMOVE.
void MouseMove(HWND hwnd, POINT client);

// True while SetFocus activates the new focus window's top-level window: the
// window being activated must not move the focus itself then.
bool ActivatingForFocus();

// Processes everything pending on this thread's queue (sent, posted, timers, paint)
// through PreTranslateMessage and, when given, the dialog's IsDialogMessage; answers
// false when WM_QUIT was met (it stays in the queue).
bool PumpPending(HWND dialog = nullptr);
// Answers what other threads sent to this one's windows, and nothing else: a
// wait that must not hold a sender for good calls it as it waits.
void AnswerSentMessages();
// Sets what wakes this thread when another thread sends or posts to it, for a
// thread that waits in a loop of its own rather than in GetMessage. It is
// called on the other thread with this thread's queue locked, so it only
// signals (it must not call into the window system); once cleared (null) it
// is called no more.
void SetCrossThreadWake(std::function<void()> wake);
// Runs fn on the thread that owns the window system's queues of threadId and waits.
void RunOnThread(DWORD threadId, const std::function<void()>& fn);
DWORD CurrentThreadId();
// The thread that runs the user interface (the first that created a window, or the one set).
DWORD UiThreadId();
void SetUiThread(DWORD threadId);

// The number of windows alive; tests check that nothing leaks.
int LiveWindowCount();
// All top-level windows of this thread in creation order.
std::vector<HWND> TopLevelWindows();

} // namespace orn::wnd
