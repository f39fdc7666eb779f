/*
 * Shows lines of text in a list, narrows them as the user types and hands back the position of the
 * chosen one in the caller's vector. Refill rebuilds the list at opening and at each change of the
 * filter, and OnOK turns the selected row back into a position. The lines are held by reference,
 * so the caller's vector must outlive the dialog.
 */
#include "bankchoice.h"

#include "platform/win/controls/controls.h"

namespace bankdir {

orn::res::DialogTemplate ChoiceTemplate(UINT id, const char* caption) {
    orn::res::DialogTemplate d{id, caption, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0,
                               320, 200};
    d.items = {
        {0xFFFF, "Static", "Поиск:", 0, 5, 7, 30, 8},
        {IDC_FILTER, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 40, 5, 275, 12},
        {IDC_BANKS, "ListBox", "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 5, 22, 310, 150},
        {IDOK, "Button", "Выбрать", WS_TABSTOP | BS_DEFPUSHBUTTON, 190, 180, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 255, 180, 60, 14},
    };
    return d;
}

CBankChoiceDlg::CBankChoiceDlg(UINT templateId, const std::vector<CString>& lines, CWnd* parent)
    : CDialog(templateId, parent), m_lines(lines) {}

BOOL CBankChoiceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Refill();
    GetDlgItem(IDC_FILTER)->SetFocus();
    // FALSE tells the dialog manager that the focus is already set; with TRUE it would choose the
    // control itself.
    return FALSE;
}

void CBankChoiceDlg::Refill() {
    CString filter;
    GetDlgItemText(IDC_FILTER, filter);
    filter.Trim();
    filter.MakeUpper();
    HWND list = GetDlgItem(IDC_BANKS)->GetSafeHwnd();
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Only a copy is upper-cased, so the list shows the line as given. A filter " abc "
        // becomes "ABC" and matches "Xabcd"; an empty one matches everything.
        CString upper = m_lines[i];
        upper.MakeUpper();
        if (!filter.IsEmpty() && upper.Find(filter) < 0) continue;
        const LRESULT at = ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_lines[i].GetString()));
        if (at >= 0) ::SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    }
    if (::SendMessage(list, LB_GETCOUNT, 0, 0) > 0) ::SendMessage(list, LB_SETCURSEL, 0, 0);
    GetDlgItem(IDOK)->EnableWindow(::SendMessage(list, LB_GETCOUNT, 0, 0) > 0);
}

BOOL CBankChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_FILTER && code == EN_CHANGE) {
        Refill();
        return TRUE;
    }
    if (id == IDC_BANKS && code == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBankChoiceDlg::OnOK() {
    HWND list = GetDlgItem(IDC_BANKS)->GetSafeHwnd();
    const LRESULT sel = ::SendMessage(list, LB_GETCURSEL, 0, 0);
    if (sel < 0) return; // nothing to take: the dialog stays
    m_chosen = static_cast<int>(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
    EndDialog(IDOK);
}

} // namespace bankdir
