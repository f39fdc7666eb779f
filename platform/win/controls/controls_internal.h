// Helpers shared by the standard control procedures.
#pragma once
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/window_internal.h"

namespace orn::controls {

// The control's own state, made on first use and owned by the window from then on.
template <class T> T& StateOf(HWND h) {
    if (auto* s = orn::wnd::State<T>(h)) return *s;
    auto* s = new T;
    orn::wnd::SetControlState(h, s);
    return *s;
}

// Sends a control notification to the parent as WM_COMMAND.
inline void NotifyCommand(HWND hwnd, UINT code) {
    HWND parent = GetParent(hwnd);
    if (parent && IsWindow(hwnd))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// Sends a WM_NOTIFY with a header filled for the control; answers the parent's result.
template <class T> LRESULT NotifyParent(HWND hwnd, UINT code, T& nm) {
    HWND parent = GetParent(hwnd);
    NMHDR& hdr = reinterpret_cast<NMHDR&>(nm);
    hdr.hwndFrom = hwnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    hdr.code = code;
    if (!parent) return 0;
    return SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}
inline LRESULT NotifyParentSimple(HWND hwnd, UINT code) {
    NMHDR nm;
    return NotifyParent(hwnd, code, nm);
}

inline bool HasStyle(HWND hwnd, DWORD bits) {
    return (orn::wnd::Style(hwnd) & bits) == bits;
}
inline void Beep() {
    MessageBeep(0);
}
inline bool KeyHeld(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

// The model's character cell for control layout: the average width and the
// line height of the default dialog font.
constexpr int kCharWidth = 6;
constexpr int kLineHeight = 13;
constexpr int kItemHeight = 16;

// Text compare of list items: case-insensitive in CP1251, as the lists sort.
inline int CompareItems(const CString& a, const CString& b) {
    return lstrcmpi(a, b);
}
inline bool StartsWithNoCase(const CString& text, const CString& prefix) {
    return prefix.GetLength() <= text.GetLength() && text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

// Internal procedures of the classes.
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboListProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TreeProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK HeaderProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK DateTimeProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);

// Painting of the standard controls (paint.cpp): the parent's WM_CTLCOLOR* answer fills the background.
HDC BeginControlPaint(HWND h, UINT ctlColorMessage, PAINTSTRUCT& ps);
void EndControlPaint(HWND h, PAINTSTRUCT& ps);
struct EditPaint {
    int leftMargin = 1;
    char passwordChar = 0;
    int selStart = 0; // the selection, anchor to caret in either order
    int selEnd = 0;
    int caret = 0;
};
void PaintEdit(HWND h, const EditPaint& e);
void PaintStatic(HWND h);
void PaintButton(HWND h, UINT check, bool pushed);

// Moves the focus as the dialog manager does (an edit gets its text selected).
void DlgSetFocus(HWND dialog, HWND control);
// Gives the default-button frame (BS_DEFPUSHBUTTON) to the focus when it is a push button of the
// dialog, else to the dialog's default button (DM_GETDEFID), and takes it from the others; nothing
// when the parent is no dialog or the focus is outside it.
void DlgShowDefault(HWND dialog, HWND focus);
// A button click as the user makes it: check state for automatic buttons, then BN_CLICKED.
void ClickButton(HWND button);
bool IsButtonOfType(HWND hwnd, DWORD type);

} // namespace orn::controls
