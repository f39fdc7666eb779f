/*
 * Supplies the forms' dialog template and items with their shared styles, font and heights filled
 * in, and handles the Enter key. The builders only return values and keep no state, while
 * EnterMovesOn acts on the live keyboard and focus.
 */
#include "dialogparts.h"

#include "platform/win/afx.h"

namespace paydlg {

orn::res::DialogTemplate ModalTemplate(UINT id, const char* caption, short cx, short cy) {
    return {id, caption, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0,
            cx, cy};
}

orn::res::DialogItem Label(UINT id, const char* text, short x, short y, short cx, bool hidden) {
    orn::res::DialogItem item{id, "Static", text, 0, x, y, cx, 8};
    item.hidden = hidden;
    return item;
}

orn::res::DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra, bool hidden) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    orn::res::DialogItem item{id, "Edit", "", style, x, y, cx, 12};
    item.hidden = hidden;
    return item;
}

orn::res::DialogItem DropList(UINT id, short x, short y, short cx, bool hidden) {
    // For a drop-down list the height of 100 includes the opened list, not just the closed box.
    orn::res::DialogItem item{id, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, x, y, cx, 100};
    item.hidden = hidden;
    return item;
}

bool EnterMovesOn(CDialog& dlg) {
    const bool held = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    CWnd* focus = CWnd::GetFocus();
    // Comparing the parent keeps an IDOK button in another window from counting as this dialog's
    // OK.
    const bool onOk = focus && focus->GetDlgCtrlID() == IDOK && focus->GetParent() == &dlg;
    if (held || onOk) return false;
    dlg.NextDlgCtrl();
    return true;
}

} // namespace paydlg
