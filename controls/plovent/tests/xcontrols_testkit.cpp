/*
 * Builds a modeless dialog with a fixed set of controls and turns short calls into the key, mouse
 * and window messages a user would cause. Input goes to whichever window has the focus, so a test
 * sets the focus before sending keys. After an action the pending messages are pumped, so that the
 * result can be read as soon as the call returns.
 */
#include "xcontrols_testkit.h"

#include <algorithm>

namespace kit {

// The style passed in applies to the four edits under test. The fifth edit, where the focus waits,
// always gets the plain style.
FieldDialog::FieldDialog(DWORD fieldStyle) {
    m_template.id = 0;
    m_template.caption = "Поля";
    m_template.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    m_template.cx = 300;
    m_template.cy = 200;
    const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | fieldStyle;
    m_template.items = {
        {kField, "Edit", "", edit, 10, 10, 120, 14},
        {kField2, "Edit", "", edit, 10, 30, 120, 14},
        {kField3, "Edit", "", edit, 10, 50, 120, 14},
        {kField4, "Edit", "", edit, 10, 70, 120, 14},
        {kNext, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 90, 120, 14},
        {kCombo, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 150, 10, 120, 80},
        {kList, "ListBox", "", WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 150, 30, 120,
         60},
        {kCheck, "Button", "Флаг", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 150, 100, 80, 12},
        {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 110, 50, 14},
    };
    EXPECT_TRUE(CreateIndirect(&m_template, nullptr));
    ShowWindow(SW_SHOW);
    // The fields under test start without the focus, as a user finds them.
    focus(kNext);
}

FieldDialog::~FieldDialog() {
    if (GetSafeHwnd()) DestroyWindow();
    // The window goes first and the field objects after it, so the objects are still there for the
    // last messages of their controls.
    m_fields.clear();
    pump();
}

void FieldDialog::pump() {
    orn::wnd::PumpPending(m_hWnd);
}

void FieldDialog::focus(int id) {
    ::SetFocus(item(id));
    pump();
}

void FieldDialog::clickAtEnd(int id) {
    RECT r;
    ::GetClientRect(item(id), &r);
    // Aims at the last pixel inside the control: a client width of 120 gives 119. The lower bound
    // keeps the point from turning negative at zero width.
    orn::wnd::Click(item(id), POINT{std::max<LONG>(r.right - 1, 0), r.bottom / 2});
    pump();
}

void FieldDialog::keys(const char* text) {
    for (const char* p = text; *p; ++p) {
        bool shifted = false;
        const unsigned char ch = static_cast<unsigned char>(*p);
        UINT vk = orn::wnd::KeyForChar(ch, &shifted);
        // Shift is held for just those characters that need it, and released before the pump.
        if (shifted) orn::wnd::SetKeyDown(VK_SHIFT, true);
        orn::wnd::KeyDown(vk, ch);
        orn::wnd::KeyUp(vk);
        if (shifted) orn::wnd::SetKeyDown(VK_SHIFT, false);
        pump();
    }
}

void FieldDialog::press(UINT vk, UINT ch) {
    orn::wnd::KeyDown(vk, ch);
    orn::wnd::KeyUp(vk);
    pump();
}

void FieldDialog::ctrl(char letter) {
    orn::wnd::SetKeyDown(VK_CONTROL, true);
    // Ctrl with a letter yields a control character: 'V' gives 22. The letter must be a capital
    // for this to hold.
    orn::wnd::KeyDown(static_cast<UINT>(letter), static_cast<UINT>(letter - 'A' + 1));
    orn::wnd::KeyUp(static_cast<UINT>(letter));
    orn::wnd::SetKeyDown(VK_CONTROL, false);
    pump();
}

void FieldDialog::shift(UINT vk) {
    orn::wnd::SetKeyDown(VK_SHIFT, true);
    press(vk);
    orn::wnd::SetKeyDown(VK_SHIFT, false);
    pump();
}

void FieldDialog::type(int id, const char* text) {
    focus(id);
    keys(text);
    leave();
}

void FieldDialog::paste(int id, const char* text) {
    // The focus is moved only when it is elsewhere, so a selection made beforehand is left for the
    // paste to replace.
    if (::GetFocus() != item(id)) focus(id);
    orn::controls::SetClipboardText(text);
    ctrl('V');
}

CString FieldDialog::text(int id) const {
    CString t;
    GetDlgItem(id)->GetWindowText(t);
    return t;
}

void FieldDialog::setText(int id, const char* text) {
    ::SetWindowText(item(id), text);
    pump();
}

void FieldDialog::select(int id, int start, int end) {
    ::SendMessage(item(id), EM_SETSEL, start, end);
}

std::pair<int, int> FieldDialog::selection(int id) const {
    DWORD s = 0, e = 0;
    ::SendMessage(item(id), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {static_cast<int>(s), static_cast<int>(e)};
}

int FieldDialog::caret(int id) const {
    // Takes the end of the selection as the caret; with nothing selected both ends are equal.
    return selection(id).second;
}

bool FieldDialog::modified(int id) const {
    return ::SendMessage(item(id), EM_GETMODIFY, 0, 0) != 0;
}

orn::gdi::Recording FieldDialog::picture(int id) {
    ::InvalidateRect(item(id), nullptr, TRUE);
    ::UpdateWindow(item(id));
    // The forced repaint comes first, so that the picture shows the present state.
    pump();
    return orn::gdi::Picture(item(id));
}

} // namespace kit
