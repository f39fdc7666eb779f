// The dialog manager: dialog windows from templates, the default dialog
// procedure, keyboard navigation, item helpers and the modal loop.
#include <algorithm>
#include <cstdlib>

#include "platform/win/controls/controls_internal.h"
#include "platform/win/gdi/gdi.h"

namespace orn::controls {
namespace {

// Builds dialog windows from templates, runs them modally and gives them keyboard navigation and a
// default button. CreateFromTemplate makes the window, attaches a DialogState, creates the items
// and sends WM_INITDIALOG; DialogBoxParam then hands the window to RunModal, where the driver
// works through a DialogLoop until EndDialog marks the state as ended. DialogProc asks the
// caller's procedure first and falls back to DefDlgProc. IsDialogMessage turns keys into focus
// moves and WM_COMMAND, using tab and group searches that share the flat list made by Navigable.
// The state belongs to the window, so code that looks it up has to allow for null.
struct DialogState : orn::wnd::ControlState {
    ~DialogState() override {
        if (font) DeleteObject(font); // the dialog made its font; it goes with the dialog
    }
    HFONT font = nullptr;
    // Set by EndDialog and read through IsEnded. The window still exists at that point;
    // DialogBoxParam destroys it after the loop.
    bool ended = false;
    INT_PTR result = 0;
    UINT templateId = 0;
    // IDOK doubles as "not chosen yet" while CreateFromTemplate goes through the items. Zero means
    // no default button, and DM_GETDEFID then answers 0.
    int defId = IDOK;
    // The child that had the focus at the last deactivation. It may be destroyed in the meantime,
    // so it is tested with IsWindow before use.
    HWND savedFocus = nullptr;
    // Pixel size of the base units: 4 horizontal dialog units make baseX pixels and 8 vertical
    // ones make baseY.
    int baseX = 6;
    int baseY = 13;
    // Set by RunModal, which hides the window itself after the loop, so EndDialog leaves that to
    // it.
    bool modal = false;
};

DialogState* D(HWND h) {
    return orn::wnd::State<DialogState>(h);
}

bool Focusable(HWND h) {
    return IsWindowVisible(h) && IsWindowEnabled(h);
}

// The children that take part in navigation: a child that is itself a container
// of controls (WS_EX_CONTROLPARENT) gives its own children in its place.
void Navigable(HWND parent, std::vector<HWND>& out) {
    auto p = orn::wnd::Get(parent);
    if (!p) return;
    for (HWND c : p->children) {
        auto r = orn::wnd::Get(c);
        if (!r) continue;
        // A hidden or disabled container stays in the list as one item, so its children drop out
        // of navigation and the searches pass over it with Focusable.
        if ((r->exStyle & WS_EX_CONTROLPARENT) && IsWindowVisible(c) && IsWindowEnabled(c))
            Navigable(c, out);
        else
            out.push_back(c);
    }
}

// The navigable item that holds the control (a combo box for its edit).
HWND ItemOf(const std::vector<HWND>& items, HWND control) {
    for (HWND h = control; h; h = GetParent(h)) {
        if (std::find(items.begin(), items.end(), h) != items.end()) return h;
        // GetParent of a window without WS_CHILD gives its owner, so the climb stops here instead
        // of walking on into another window.
        if (!(orn::wnd::Style(h) & WS_CHILD)) break;
    }
    return nullptr;
}

bool IsRadioButton(HWND h) {
    return IsButtonOfType(h, BS_RADIOBUTTON) || IsButtonOfType(h, BS_AUTORADIOBUTTON);
}

} // namespace

namespace {
bool IsPlainPush(HWND h) {
    return IsButtonOfType(h, BS_PUSHBUTTON) || IsButtonOfType(h, BS_DEFPUSHBUTTON);
}
void SetButtonType(HWND button, DWORD type) {
    // Check boxes and radio buttons keep their type, and a button that already has the wanted type
    // gets no message and no repaint.
    if (IsPlainPush(button) && !IsButtonOfType(button, type)) SendMessage(button, BM_SETSTYLE, type, TRUE);
}
} // namespace

void DlgShowDefault(HWND dialog, HWND focus) {
    DialogState* s = D(dialog);
    if (!s || !IsWindow(dialog) || orn::wnd::Get(dialog)->destroying) return;
    if (focus && focus != dialog && !IsChild(dialog, focus)) return;
    // Only a direct child can take the frame over. With the focus in an edit the target stays null
    // here, and the button named by defId gets the frame below.
    HWND target = focus && GetParent(focus) == dialog && IsPlainPush(focus) ? focus : nullptr;
    if (!target && s->defId) {
        HWND def = GetDlgItem(dialog, s->defId);
        if (def && IsPlainPush(def)) target = def;
    }
    // A copy, because BM_SETSTYLE runs window procedures that may change the child list during the
    // walk.
    std::vector<HWND> children;
    if (auto r = orn::wnd::Get(dialog)) children = r->children;
    for (HWND c : children)
        if (c != target && IsButtonOfType(c, BS_DEFPUSHBUTTON)) SetButtonType(c, BS_PUSHBUTTON);
    if (target) SetButtonType(target, BS_DEFPUSHBUTTON);
}

void DlgSetFocus(HWND dialog, HWND control) {
    if (!control || !IsWindow(control)) return;
    // The control is asked first, since EM_SETSEL has a meaning only for controls that report
    // DLGC_HASSETSEL. The range 0 to -1 covers the whole text.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

LRESULT CALLBACK DialogProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A dialog procedure of the caller answers first.
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(h, DWLP_DLGPROC))) {
        INT_PTR r = proc(h, msg, wParam, lParam);
        switch (msg) {
        // For these messages the return value is itself the answer, such as a brush or an item
        // index, so a zero is passed on too and DefDlgProc is not asked.
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            return r;
        default:
            // For the rest a nonzero return only means "handled"; the result proper is what the
            // procedure stored in DWLP_MSGRESULT.
            if (r) return GetWindowLongPtr(h, DWLP_MSGRESULT);
        }
    }
    return DefDlgProc(h, msg, wParam, lParam);
}

} // namespace orn::controls

using namespace orn::controls;

LRESULT DefDlgProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogState* s = D(h);
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;
    case DM_GETDEFID:
        // The high word tells a real default id from the plain 0 of a dialog without one;
        // IsDialogMessage checks it before it uses the low word.
        return s && s->defId ? MAKELRESULT(s->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (s) {
            s->defId = static_cast<int>(wParam);
            // The frame moves to the new default, unless a push button holding the focus keeps it.
            HWND f = GetFocus();
            DlgShowDefault(h, f && IsChild(h, f) ? f : nullptr);
        }
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // A nonzero low word makes wParam the control itself; otherwise wParam is the direction,
        // nonzero for the previous tab stop.
        if (LOWORD(lParam))
            target = reinterpret_cast<HWND>(wParam);
        else
            target = GetNextDlgTabItem(h, GetFocus(), wParam != 0);
        DlgSetFocus(h, target);
        return 0;
    }
    case WM_SETFOCUS: {
        // The dialog window passes the focus on: to the saved child if it still exists inside this
        // dialog, else to the first tab stop.
        HWND target = s && s->savedFocus && IsWindow(s->savedFocus) && IsChild(h, s->savedFocus)
                          ? s->savedFocus
                          : GetNextDlgTabItem(h, nullptr, FALSE);
        if (target) DlgSetFocus(h, target);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (s && f && IsChild(h, f)) s->savedFocus = f;
        } else if (!orn::wnd::ActivatingForFocus()) {
            HWND f = GetFocus();
            if (!f || !IsChild(h, f)) {
                HWND target = s && s->savedFocus && IsWindow(s->savedFocus)
                                  ? s->savedFocus
                                  : GetNextDlgTabItem(h, nullptr, FALSE);
                if (target && IsChild(h, target)) DlgSetFocus(h, target);
            }
        }
        return 0;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(h, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        // Posted, so WM_CLOSE returns before the procedure acts on the cancel and perhaps ends the
        // dialog. Without a Cancel button the command still goes out, with a null control handle.
        PostMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return 0;
    case WM_LBUTTONDOWN:
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// FALSE means the message was left alone and the caller has to dispatch it. TRUE means it was used
// for navigation or already dispatched here, so a second dispatch would deliver it twice.
BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    HWND focus = msg->hwnd;
    switch (msg->message) {
    case WM_KEYDOWN: {
        LRESULT code = SendMessage(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        // The control has the first say. Each break in this case leads to TranslateMessage and
        // DispatchMessage at the end, so the key reaches the control as ordinary input.
        if (code & DLGC_WANTALLKEYS) break;
        switch (msg->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) break;
            DlgSetFocus(dialog,
                        GetNextDlgTabItem(dialog, focus, (GetKeyState(VK_SHIFT) & 0x8000) ? TRUE : FALSE));
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS) break;
            HWND next = GetNextDlgGroupItem(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            if (next && next != focus) {
                DlgSetFocus(dialog, next);
                // Arrow keys select as well as move: an automatic radio button that is not yet
                // checked is clicked, so the parent hears of the change.
                if (IsButtonOfType(next, BS_AUTORADIOBUTTON) &&
                    SendMessage(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
                    ClickButton(next);
            }
            return TRUE;
        }
        case VK_RETURN: {
            int id = 0;
            HWND button = nullptr;
            // A focused push button answers Return itself, whatever the default is. From any other
            // control the default id is used, or IDOK when the dialog reports none.
            if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                button = focus;
                id = GetDlgCtrlID(focus);
            } else {
                LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
                button = GetDlgItem(dialog, id);
            }
            if (button && !IsWindowEnabled(button)) {
                MessageBeep(0);
                return TRUE;
            }
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
            return TRUE;
        }
        case VK_ESCAPE: {
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel)) {
                MessageBeep(0);
                return TRUE;
            }
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(cancel));
            return TRUE;
        }
        default:
            break;
        }
        break;
    }
    case WM_CHAR: {
        LRESULT code = SendMessage(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        // A control that wants characters, such as an edit, gets the letter as text. For the
        // others a plain letter works as a mnemonic, even without Alt.
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) break;
        if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 0x1B) return TRUE;
        [[fallthrough]];
    }
    case WM_SYSCHAR: {
        HWND target = orn::dlg::FindMnemonic(dialog, static_cast<char>(msg->wParam));
        if (!target) {
            // An unmatched plain character goes on to the control; an unmatched Alt character ends
            // here with a beep.
            if (msg->message == WM_CHAR) break;
            MessageBeep(0);
            return TRUE;
        }
        char cls[32] = "";
        GetClassName(target, cls, sizeof cls);
        LRESULT tcode = SendMessage(target, WM_GETDLGCODE, 0, 0);
        if ((tcode & DLGC_STATIC) || lstrcmpi(cls, WC_STATIC) == 0) {
            // A label gives the focus to the control that follows it.
            std::vector<HWND> items;
            Navigable(dialog, items);
            // The search runs forward from the label and does not wrap, so a label with no
            // focusable control after it moves nothing.
            auto it = std::find(items.begin(), items.end(), target);
            for (; it != items.end(); ++it)
                if (*it != target && Focusable(*it) &&
                    !(SendMessage(*it, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) {
                    DlgSetFocus(dialog, *it);
                    break;
                }
        } else if (tcode & DLGC_BUTTON) {
            // Push buttons are clicked without taking the focus, while check boxes and radio
            // buttons take it first. A radio button that is already checked is not clicked again.
            if (!(tcode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) DlgSetFocus(dialog, target);
            if (!(IsRadioButton(target) && SendMessage(target, BM_GETCHECK, 0, 0) == BST_CHECKED))
                ClickButton(target);
        } else {
            DlgSetFocus(dialog, target);
        }
        return TRUE;
    }
    default:
        break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

// Looks at direct children only, in list order: the first of two controls with the same id wins,
// and controls inside a nested container are not found.
HWND GetDlgItem(HWND dialog, int id) {
    auto r = orn::wnd::Get(dialog);
    if (!r) return nullptr;
    for (HWND c : r->children)
        if (GetDlgCtrlID(c) == id) return c;
    return nullptr;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int maxCount) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // A missing control still leaves an empty string in the buffer, so the caller never reads
        // old contents.
        if (buffer && maxCount > 0) buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, maxCount));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    CString text;
    if (isSigned)
        text.Format("%d", static_cast<int>(value));
    else
        text.Format("%u", value);
    return SetDlgItemText(dialog, id, text);
}

// Takes blanks, a sign if isSigned, digits and trailing blanks; anything else fails. Failure and a
// real 0 both return 0, and only *translated tells them apart.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    int len = GetWindowTextLength(item);
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    GetWindowText(item, buf.data(), len + 1);
    const char* p = buf.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (*p < '0' || *p > '9') return 0;
    unsigned long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + static_cast<unsigned>(*p++ - '0');
        // Tested after each digit, so v is at most 0xFFFFFFFF before the next multiplication and
        // the 64-bit value cannot wrap, however long the text is.
        if (v > 0xFFFFFFFFull) return 0;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p) return 0;
    // The negative side reaches one further: "-2147483648" passes, while "2147483648" fails as
    // signed and passes as unsigned.
    if (isSigned && v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
    if (translated) *translated = TRUE;
    long long signedValue = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    // Negative values come back in two's complement: "-5" gives 0xFFFFFFFB, which a caller casts
    // to int.
    return static_cast<UINT>(signedValue);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    // Ids without a control are skipped, so gaps in the range do no harm. A checkId outside the
    // range clears the whole group.
    for (int id = firstId; id <= lastId; ++id)
        if (HWND item = GetDlgItem(dialog, id))
            SendMessage(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> items;
    Navigable(dialog, items);
    if (items.empty()) return nullptr;
    HWND from = control ? ItemOf(items, control) : nullptr;
    int n = static_cast<int>(items.size());
    // Without a starting item the first step has to land on an end of the list: from n - 1 forward
    // to item 0, or from 0 back to item n - 1.
    int start = from ? static_cast<int>(std::find(items.begin(), items.end(), from) - items.begin())
                     : (previous ? 0 : n - 1);
    for (int step = 1; step <= n; ++step) {
        // In C++ the remainder keeps the sign, so n is added before the second one: with n = 5,
        // start 0 and one step back, (-1 % 5 + 5) % 5 is 4. At step n the starting item itself is
        // tried.
        int i = ((start + (previous ? -step : step)) % n + n) % n;
        HWND h = items[i];
        if (!(orn::wnd::Style(h) & WS_TABSTOP) || !Focusable(h)) continue;
        // Entering a radio group lands on its checked button.
        if (IsRadioButton(h) && SendMessage(h, BM_GETCHECK, 0, 0) != BST_CHECKED) {
            HWND g = h;
            for (int k = 0; k < n; ++k) {
                g = GetNextDlgGroupItem(dialog, g, FALSE);
                // Back at h the whole group has been seen and none of it is checked, so h itself
                // is the answer.
                if (!g || g == h) break;
                if (IsRadioButton(g) && SendMessage(g, BM_GETCHECK, 0, 0) == BST_CHECKED) return g;
            }
        }
        return h;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> items;
    Navigable(dialog, items);
    HWND from = control ? ItemOf(items, control) : nullptr;
    if (!from) return GetNextDlgTabItem(dialog, nullptr, FALSE);
    auto it = std::find(items.begin(), items.end(), from);
    int pos = static_cast<int>(it - items.begin());
    // A group runs from an item with WS_GROUP to the one before the next such item. With WS_GROUP
    // on items 2 and 5 and pos 4, first is 2, last is 4 and n is 3; one step forward then wraps to
    // item 2.
    int first = pos;
    while (first > 0 && !(orn::wnd::Style(items[first]) & WS_GROUP))
        --first;
    int last = pos;
    while (last + 1 < static_cast<int>(items.size()) && !(orn::wnd::Style(items[last + 1]) & WS_GROUP))
        ++last;
    int n = last - first + 1;
    for (int step = 1; step < n; ++step) {
        int i = first + ((pos - first + (previous ? -step : step)) % n + n) % n;
        if (Focusable(items[i])) return items[i];
    }
    return from;
}

// Records the result and wakes the loop, but does not destroy the window. A dialog that is not
// modal is only hidden.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* s = D(dialog);
    if (!s) return FALSE;
    s->ended = true;
    s->result = result;
    if (!s->modal) ShowWindow(dialog, SW_HIDE);
    PostMessage(dialog, WM_NULL, 0, 0); // wakes the modal loop
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    if (!rect) return FALSE;
    DialogState* s = D(dialog);
    int bx = s ? s->baseX : 6, by = s ? s->baseY : 13;
    // Integer division drops the remainder: with a base of 6 by 13, x = 50 gives 75 and y = 14
    // gives 182 / 8 = 22.
    rect->left = rect->left * bx / 4;
    rect->right = rect->right * bx / 4;
    rect->top = rect->top * by / 8;
    rect->bottom = rect->bottom * by / 8;
    return TRUE;
}

LONG GetDialogBaseUnits() {
    return MAKELONG(6, 13);
}

HWND CreateDialogParam(HINSTANCE instance, LPCTSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const orn::res::DialogTemplate* tpl =
        instance ? orn::res::FindDialogIn(instance, templateName) : orn::res::FindDialog(templateName);
    if (!tpl) tpl = orn::res::FindDialog(templateName);
    if (!tpl) {
        SetLastError(1814 /*ERROR_RESOURCE_NAME_NOT_FOUND*/);
        return nullptr;
    }
    return orn::dlg::CreateFromTemplate(*tpl, instance, owner, proc, param);
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCTSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const orn::res::DialogTemplate* tpl =
        instance ? orn::res::FindDialogIn(instance, templateName) : orn::res::FindDialog(templateName);
    if (!tpl) tpl = orn::res::FindDialog(templateName);
    if (!tpl) {
        SetLastError(1814);
        return -1;
    }
    // A copy without WS_VISIBLE, so the dialog stays hidden until RunModal shows it and the shared
    // template is not changed.
    orn::res::DialogTemplate modal = *tpl;
    modal.style &= ~WS_VISIBLE;
    // An owner that was already disabled, for instance by an outer modal dialog, must stay
    // disabled afterwards.
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    HWND dlg = orn::dlg::CreateFromTemplate(modal, instance, owner, proc, param);
    INT_PTR result = dlg ? orn::dlg::RunModal(dlg, tpl->id) : -1;
    // The owner is enabled and activated before the dialog is destroyed; in the reverse order
    // Windows finds the owner disabled and may activate another window.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    if (dlg && IsWindow(dlg)) DestroyWindow(dlg);
    return result;
}

namespace orn::dlg {

// The window is shown last, after WM_INITDIALOG, so the user does not see it being filled.
// Messages sent on the way can destroy the dialog, hence the repeated IsWindow tests; the result
// is null then.
HWND CreateFromTemplate(const orn::res::DialogTemplate& tpl, HINSTANCE instance, HWND owner, DLGPROC proc,
                        LPARAM initParam) {
    int bx = 6, by = 13;
    orn::res::DialogBaseUnits(tpl.fontName, tpl.fontSize, &bx, &by);
    // Both edges are converted rather than position and size, so neighbours stay in contact: with
    // bx = 6, x = 1 and cx = 1 give 1 to 3, and an item at x = 2 starts at 3.
    RECT rc{tpl.x * bx / 4, tpl.y * by / 8, (tpl.x + tpl.cx) * bx / 4, (tpl.y + tpl.cy) * by / 8};
    DWORD style = static_cast<DWORD>(tpl.style);
    DWORD exStyle = tpl.exStyle | ((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    if (style & DS_CONTROL) exStyle |= WS_EX_CONTROLPARENT;
    AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int x = rc.left, y = rc.top;
    if ((style & (DS_CENTER | DS_CENTERMOUSE)) && !(style & WS_CHILD)) {
        // Over its owner where the user sees the owner; an owner hidden or not
        // placed yet (a program's first box, before its main window) gives no
        // place to centre on: the screen's work area, which a presenter gives.
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        RECT placed{};
        if (owner && IsWindowVisible(owner) && GetWindowRect(owner, &placed) && placed.right > placed.left &&
            placed.bottom > placed.top)
            area = placed;
        x = area.left + (area.right - area.left - w) / 2;
        y = area.top + (area.bottom - area.top - h) / 2;
    }
    HWND dlg = CreateWindowEx(exStyle, WC_DIALOG, tpl.caption, style & ~WS_VISIBLE, x, y, w, h, owner,
                              nullptr, instance, reinterpret_cast<LPVOID>(initParam));
    if (!dlg) return nullptr;
    auto* state = new DialogState;
    state->templateId = tpl.name ? 0 : tpl.id;
    state->baseX = bx;
    state->baseY = by;
    // State and procedure are attached after CreateWindowEx, so messages sent during creation find
    // no DialogState. WM_SETFONT below already reaches the caller's procedure.
    orn::wnd::SetControlState(dlg, state);
    SetWindowLongPtr(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));

    HFONT font = CreateFont(-(tpl.fontSize ? tpl.fontSize : 8) * ORN_LOGPIXELS / 72, 0, 0, 0, FW_NORMAL,
                            FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, tpl.fontName);
    state->font = font;
    SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const auto& item : tpl.items) {
        if (!IsWindow(dlg)) return nullptr;
        DWORD cs = item.style | WS_CHILD | (item.hidden ? 0 : WS_VISIBLE);
        RECT ir{item.x * bx / 4, item.y * by / 8, (item.x + item.cx) * bx / 4, (item.y + item.cy) * by / 8};
        HWND ctl = CreateWindowEx(item.exStyle, item.className, item.text, cs, ir.left, ir.top,
                                  ir.right - ir.left, ir.bottom - ir.top, dlg,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), instance, nullptr);
        if (!ctl) {
            if (style & DS_NOFAILCREATE) continue;
            DestroyWindow(dlg);
            // Set after DestroyWindow, whose handlers could overwrite the last error.
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The class is compared because the same style bits mean other things in other classes.
        // The first default push button with an id other than IDOK becomes the default, and later
        // ones do not replace it.
        if (lstrcmpi(item.className, WC_BUTTON) == 0 && (cs & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            if (auto* st = orn::wnd::State<DialogState>(dlg); st && st->defId == IDOK)
                st->defId = static_cast<int>(item.id);
        }
    }
    if (!IsWindow(dlg)) return nullptr;
    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    LRESULT r = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(dlg)) return nullptr;
    // A procedure that sets the focus itself returns FALSE from WM_INITDIALOG, and its choice is
    // kept.
    if (r && first && IsWindow(first)) orn::controls::DlgSetFocus(dlg, first);
    if (auto* st = D(dlg)) {
        HWND f = GetFocus();
        if (f && IsChild(dlg, f)) st->savedFocus = f;
    }
    if (style & WS_VISIBLE) ShowWindow(dlg, SW_SHOW);
    return dlg;
}

bool IsEnded(HWND dialog) {
    DialogState* s = D(dialog);
    return !s || s->ended || !IsWindow(dialog);
}

INT_PTR Result(HWND dialog) {
    DialogState* s = D(dialog);
    return s ? s->result : -1;
}

UINT TemplateId(HWND dialog) {
    DialogState* s = D(dialog);
    return s ? s->templateId : 0;
}

namespace {
// The driver's view of a running dialog. It holds just the handle, so it can outlive the window;
// Ended() turns true when the window is gone.
class DialogLoop : public orn::ui::ModalLoop {
public:
    DialogLoop(HWND dialog, UINT templateId) : m_dialog(dialog), m_templateId(templateId) {}
    HWND Window() const override { return m_dialog; }
    UINT TemplateId() const override { return m_templateId; }
    bool Ended() const override { return m_quit || IsEnded(m_dialog); }
    bool Pump(bool wait) override {
        // Ended() is tested first, since waiting after the dialog has ended would block until some
        // unrelated message came.
        if (wait && !Ended()) WaitMessage();
        if (!orn::wnd::PumpPending(m_dialog)) m_quit = true;
        return !m_quit;
    }
    void End(int result) override {
        if (IsWindow(m_dialog)) EndDialog(m_dialog, result);
    }

private:
    HWND m_dialog;
    UINT m_templateId;
    bool m_quit = false;
};
} // namespace

INT_PTR RunModal(HWND dialog, UINT templateId) {
    if (!IsWindow(dialog)) return -1;
    if (auto* s = D(dialog)) {
        s->modal = true;
        if (!templateId) templateId = s->templateId;
    }
    HWND focus = GetFocus();
    ShowWindow(dialog, SW_SHOW);
    // Showing activates the dialog; the focus that WM_INITDIALOG chose stays.
    if (focus && IsWindow(focus) && IsChild(dialog, focus) && GetFocus() != focus) SetFocus(focus);
    UpdateWindow(dialog);
    DialogLoop loop(dialog, templateId);
    orn::ui::BeforeUserWait();
    orn::ui::CurrentDriver().RunModal(loop);
    // Covers a loop that stopped without EndDialog, as when PumpPending returned false: the dialog
    // then counts as cancelled.
    if (IsWindow(dialog) && !IsEnded(dialog)) EndDialog(dialog, IDCANCEL);
    if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
    // Gives -1 if the window was destroyed during the loop, because its state went with it.
    return Result(dialog);
}

HWND FindMnemonic(HWND dialog, char ch) {
    if (!dialog || !ch) return nullptr;
    char want = Cp1251ToLower(ch);
    std::vector<HWND> items;
    Navigable(dialog, items);
    for (HWND h : items) {
        // Passing over hidden and disabled items lets a later control with the same letter answer.
        if (!Focusable(h)) continue;
        char cls[32] = "";
        GetClassName(h, cls, sizeof cls);
        if ((orn::wnd::Style(h) & SS_NOPREFIX) && lstrcmpi(cls, WC_STATIC) == 0) continue;
        CString text = orn::wnd::RawText(h);
        for (int i = 0; i + 1 < text.GetLength(); ++i) {
            if (text[i] != '&') continue;
            // A doubled ampersand stands for a literal one: in "A && &B" the pair is skipped and B
            // is the mnemonic. The first single ampersand decides, and the rest of the text is not
            // searched.
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            if (Cp1251ToLower(text[i + 1]) == want) return h;
            break;
        }
    }
    return nullptr;
}

} // namespace orn::dlg
