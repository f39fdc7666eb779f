/*
 * Gives the tab pages their tab order and keyboard. Create makes the window and then runs
 * InitPage, which fills the controls, applies the page's own order and notes the first and last
 * stops. PreTranslateMessage takes Enter and Tab before the dialog handling does and passes them
 * to MoveFocus, which uses those two stops to tell when to leave the page. The page does not save
 * by itself: it posts IDOK to the main dialog when LeaveForSave answers true.
 */
#include "formview.h"

#include "controls/plovent/dateedit.h"
#include "pluginlib/smallcontrols.h"

namespace {

constexpr int kScrollMargin = 7; // line steps kept between a focused control and the edge

bool Held(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CStdFormView, CFormView)

BEGIN_MESSAGE_MAP(CStdFormView, CFormView)
END_MESSAGE_MAP()

CStdFormView::CStdFormView(UINT templateId, CStdFormOwner* owner) : CFormView(templateId), m_pOwner(owner) {
    SetFocusScrollMargin(kScrollMargin);
}

CStdFormView::~CStdFormView() = default;

BOOL CStdFormView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                          UINT id, CCreateContext* context) {
    const BOOL created = CFormView::Create(className, windowName, style, rect, parent, id, context);
    // InitPage works on the child controls, so it has to wait until the window exists.
    if (created) InitPage();
    return created;
}

void CStdFormView::FindTabStops() {
    // From null the search gives the first stop, and one step back from that wraps round to the
    // last. With a single stop both are the same control.
    m_pFirst = GetNextDlgTabItem(nullptr, FALSE);
    m_pLast = m_pFirst ? GetNextDlgTabItem(m_pFirst, TRUE) : nullptr;
}

void CStdFormView::InitPage() {
    if (IS_INTRESOURCE(GetTemplateName()))
        ShowHelpPictures(this, static_cast<int>(reinterpret_cast<ULONG_PTR>(GetTemplateName())));
    UpdateData(FALSE);
    FindTabStops();

    int count = 0;
    const UINT* order = GetTabOrder(count);
    if (!order) return;
    for (int i = 0; i < count; ++i) {
        CWnd* control = GetDlgItem(static_cast<int>(order[i]));
        if (!control) {
            CString text;
            text.Format(
                "%s : В последовательности TABORDER присутствует удаленный элмент управления, ID=%i, №=%i",
                GetClassName().GetString(), static_cast<int>(order[i]), i);
            AfxMessageBox(text, MB_OK);
            continue;
        }
        if (i == 0) {
            ::SetWindowPos(control->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            continue;
        }
        // After the child that stands at position i - 1.
        CWnd* after = GetWindow(GW_CHILD);
        // Tab order is the order of the child windows. For i = 2 the walk starts at position 0 and
        // makes one step, to the control placed in the pass before; for i = 1 it makes none.
        for (int k = 1; k < i && after; ++k)
            after = after->GetWindow(GW_HWNDNEXT);
        if (after && after != control)
            control->SetWindowPos(after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The loop has moved controls, so the stops found before it may no longer be the ends.
    FindTabStops();
}

void CStdFormView::ScrollToControl(HWND control) {
    ScrollChildIntoView(control, kScrollMargin);
}

CWnd* CStdFormView::MainDialog() const {
    CWnd* parent = GetParent();
    return parent ? parent->GetParent() : nullptr;
}

BOOL CStdFormView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A control taking the focus is scrolled into view by the form view itself.
    const UINT code = HIWORD(wParam);
    // A focus notice carries the control's window in lParam. It is kept out of the OK test below,
    // so that a control numbered IDOK starts no save by merely taking the focus.
    const bool focusNote = (code == CBN_SETFOCUS || code == BN_SETFOCUS || code == EN_SETFOCUS) && lParam;
    if (!focusNote && LOWORD(wParam) == IDOK) {
        if (CWnd* main = MainDialog()) {
            if (LeaveForSave(main->GetDlgItem(IDOK))) main->PostMessage(WM_COMMAND, IDOK, 0);
        }
    }
    return CFormView::OnCommand(wParam, lParam);
}

void CStdFormView::MoveFocus() {
    const bool back = Held(VK_SHIFT);
    HWND focus = ::GetFocus();
    if (!focus) return;
    // Controls may have been enabled, disabled or hidden since the last step, which changes the
    // ends.
    FindTabStops();
    const HWND first = m_pFirst ? m_pFirst->GetSafeHwnd() : nullptr;
    const HWND last = m_pLast ? m_pLast->GetSafeHwnd() : nullptr;
    if (!back) {
        if (focus == last) {
            if (CWnd* main = MainDialog()) main->PostMessage(WM_NEXTDLGCTL, 0, 0);
        } else {
            PostMessage(WM_NEXTDLGCTL, 0, 0);
        }
        return;
    }
    if (focus == last)
        PostMessage(WM_NEXTDLGCTL, 1, 0);
    else if (focus == first) {
        if (CWnd* tabs = GetParent()) tabs->SetFocus();
    } else
        PostMessage(WM_NEXTDLGCTL, 1, 0);
}

BOOL CStdFormView::PreTranslateMessage(MSG* msg) {
    if (!msg) return FALSE;
    if (msg->message == WM_KEYDOWN) {
        const UINT vk = static_cast<UINT>(msg->wParam);
        if (vk == VK_RETURN && Held(VK_CONTROL)) {
            CWnd* main = MainDialog();
            if (main) {
                if (LeaveForSave(main->GetDlgItem(IDOK))) main->PostMessage(WM_COMMAND, IDOK, 0);
            }
            // TRUE even when LeaveForSave refused, so that the key does not go on as a plain Enter
            // and move the focus.
            return TRUE;
        }
        if (vk == VK_RETURN || vk == VK_TAB) {
            MoveFocus();
            return TRUE;
        }
        if (vk == 'R' && Held(VK_CONTROL)) {
            HWND focus = ::GetFocus();
            if (focus && (::GetWindowLong(focus, GWL_STYLE) & 0x0F) == BS_AUTORADIOBUTTON) {
                ::SendMessage(focus, BM_SETCHECK, BST_UNCHECKED, 0);
                UpdateControls();
                // BM_SETCHECK raises no BN_CLICKED of its own, so the notice is posted for
                // handlers that follow the choice.
                PostMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                            reinterpret_cast<LPARAM>(focus));
                return TRUE;
            }
        }
        if (vk == VK_ESCAPE) return FALSE;
    } else if (msg->message == WM_CHAR && (msg->wParam == '+' || msg->wParam == '-')) {
        return FALSE;
    }
    return CFormView::PreTranslateMessage(msg);
}
