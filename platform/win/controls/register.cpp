// The standard control classes, registered when the layer is loaded.
#include "platform/win/controls/controls_internal.h"

namespace orn::controls {

// Registers one window class for each row of the table, so another control takes one more row.
void RegisterStandardClasses() {
    struct Entry {
        const char* name;
        WNDPROC proc;
        UINT style;
    };
    static const Entry entries[] = {
        {WC_DIALOG, DialogProc, CS_DBLCLKS | CS_SAVEBITS},
        {WC_EDIT, EditProc, CS_DBLCLKS},
        {WC_BUTTON, ButtonProc, CS_DBLCLKS},
        {WC_STATIC, StaticProc, CS_DBLCLKS},
        {WC_COMBOBOX, ComboProc, CS_DBLCLKS},
        {WC_LISTBOX, ListBoxProc, CS_DBLCLKS},
        {kComboListClass, ComboListProc, CS_DBLCLKS},
        {WC_SCROLLBAR, ScrollBarProc, CS_DBLCLKS},
        {WC_TABCONTROL, TabProc, CS_DBLCLKS},
        {WC_TREEVIEW, TreeProc, CS_DBLCLKS},
        {WC_LISTVIEW, ListViewProc, CS_DBLCLKS},
        {WC_HEADER, HeaderProc, CS_DBLCLKS},
        {UPDOWN_CLASS, UpDownProc, 0},
        {PROGRESS_CLASS, ProgressProc, 0},
        {DATETIMEPICK_CLASS, DateTimeProc, CS_DBLCLKS},
    };
    for (const auto& e : entries) {
        WNDCLASS wc;
        wc.lpszClassName = e.name;
        wc.lpfnWndProc = e.proc;
        // CS_GLOBALCLASS goes onto each row, those with style 0 included, so that a class is found
        // from any module of the process.
        wc.style = e.style | CS_GLOBALCLASS;
        // Win32 asks for DLGWINDOWEXTRA bytes in a class that holds dialog windows; the other rows
        // ask for none.
        wc.cbWndExtra = e.proc == DialogProc ? DLGWINDOWEXTRA : 0;
        RegisterClass(&wc);
    }
}

CString ClipboardText() {
    return orn::ui::CurrentDriver().GetClipboardText();
}
void SetClipboardText(const CString& text) {
    orn::ui::CurrentDriver().SetClipboardText(text);
}

namespace {
// The comma expression runs the void function and yields true, so initialising this constant does
// the registration. Static initialisers in other source files have no fixed order against it.
const bool g_registered = (RegisterStandardClasses(), true);
}

} // namespace orn::controls
