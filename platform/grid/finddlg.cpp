/*
 * Builds the grid's find dialog in memory, registers it as a resource table and runs it modally.
 * GXRunFindDialog passes the grid as the dialog's init parameter; FindProc keeps it as a window
 * property and reads it back on later messages. Find Next hands the typed text to the grid's
 * FindText, and Cancel drops the property and ends the dialog.
 */
#include "platform/grid/finddlg.h"

#include <vector>

#include "platform/grid/core.h"
#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"

namespace {

// Built on the first call, so g_registrar can use it during static initialization. GXRunFindDialog
// finds the module by this table's address, so both must get this one object.
const orn::res::Table& FindTable() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate d;
        d.id = GX_IDD_FIND;
        d.caption = "Find";
        d.style = DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
        d.cx = 236;
        d.cy = 62;
        d.items = {
            {0xFFFF, "Static", "Fi&nd what:", WS_VISIBLE, 4, 8, 42, 8},
            {GX_IDC_FIND_TEXT, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 47, 7, 128,
             12},
            {GX_IDC_FIND_MATCHCASE, "Button", "Match &case", WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 4, 26,
             64, 12},
            {IDOK, "Button", "&Find Next", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 182, 5, 50, 14},
            {IDCANCEL, "Button", "Cancel", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 182, 23, 50, 14},
        };
        t.dialogs.push_back(d);
        return t;
    }();
    return table;
}

const orn::res::Registrar g_registrar(FindTable());

INT_PTR CALLBACK FindProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that come before WM_INITDIALOG has set the property, hence the test of
    // grid under IDOK.
    auto* grid = reinterpret_cast<CGXGridCore*>(::GetProp(dlg, "GXFindGrid"));
    switch (message) {
    case WM_INITDIALOG:
        grid = reinterpret_cast<CGXGridCore*>(lParam);
        ::SetProp(dlg, "GXFindGrid", reinterpret_cast<HANDLE>(grid));
        ::SetDlgItemText(dlg, GX_IDC_FIND_TEXT, grid->m_lastFind);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && grid) {
            int n = ::GetWindowTextLength(::GetDlgItem(dlg, GX_IDC_FIND_TEXT));
            // One char more for the terminator: "abc" gives n = 3 and a buffer of 4, an empty
            // field a buffer of 1.
            std::vector<char> buf(static_cast<size_t>(n) + 1);
            ::GetDlgItemText(dlg, GX_IDC_FIND_TEXT, buf.data(), n + 1);
            BOOL matchCase = ::IsDlgButtonChecked(dlg, GX_IDC_FIND_MATCHCASE) == BST_CHECKED;
            if (!grid->FindText(CString(buf.data()), matchCase)) ::MessageBeep(MB_ICONEXCLAMATION);
            return TRUE;
        }
        // Escape and the close box arrive as IDCANCEL too. The property has to go before the
        // window is destroyed.
        if (LOWORD(wParam) == IDCANCEL) {
            ::RemoveProp(dlg, "GXFindGrid");
            ::EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void GXRunFindDialog(CGXGridCore* grid) {
    HINSTANCE module = orn::res::ModuleOfTable(&FindTable());
    // Taken before the modal loop and tested again after it, since the window may be gone by then.
    HWND owner = grid->GridHwnd();
    ::DialogBoxParam(module, MAKEINTRESOURCE(GX_IDD_FIND), owner, FindProc, reinterpret_cast<LPARAM>(grid));
    // The search goes on in the grid: it gets the focus back.
    if (owner && ::IsWindow(owner)) ::SetFocus(owner);
}
