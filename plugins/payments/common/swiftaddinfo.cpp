/*
 * Lays out and runs the dialogue for a payment's additional information. The caller sets the
 * public members before showing it, OnInitDialog copies them to the controls, and OnOK brings back
 * the text alone.
 */
#include "swiftaddinfo.h"

#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"
#include "swiftcheck.h"

namespace swift {

// The control numbers 1000, 1001, 1002 and 1004 are used again as literals in OnInitDialog and
// OnOK, so they must change together.
orn::res::DialogTemplate AddInfoTemplate() {
    orn::res::DialogTemplate t{IDD_ADD_INFO, "Дополнительная информация к платежу (валютному)",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0, 418,
                               295};
    t.items = {
        {0xFFFF, "Button", "Реквизиты платежа", BS_GROUPBOX, 7, 4, 404, 30},
        {0xFFFF, "Static", "Дата:", 0, 14, 17, 20, 8},
        {1001, "Edit", "", WS_BORDER | ES_READONLY, 38, 15, 60, 12},
        {0xFFFF, "Static", "номер №:", 0, 108, 17, 35, 8},
        {1002, "Edit", "", WS_BORDER | ES_READONLY, 146, 15, 60, 12},
        {0xFFFF, "Static", "ID:", 0, 216, 17, 15, 8, 0, true},
        {1004, "Edit", "", WS_BORDER | ES_READONLY | WS_DISABLED, 234, 15, 60, 12, 0, true},
        {1003, "Button", "Выбрать...", WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED, 300, 15, 50, 12, 0, true},
        {1000, "Edit", "",
         WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, 7, 40, 404, 228},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 300, 274, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 361, 274, 50, 14},
    };
    return t;
}

CAddInfoDlg::CAddInfoDlg(CWnd* parent) : CDialog(IDD_ADD_INFO, parent) {}

BOOL CAddInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(1001, DateToParamText(PayDate));
    SetDlgItemText(1002, PayNumber);
    SetDlgItemText(1004, ID);
    SetDlgItemText(1000, Text);
    // Zero asks the edit for its own maximum, and a negative limit is treated the same. The limit
    // holds back typing; it does not shorten the text set just above.
    SendDlgItemMessage(1000, EM_LIMITTEXT, TextLimit > 0 ? TextLimit : 0);
    return TRUE;
}

// Text is replaced on OK alone, so after Cancel the caller still has what it passed in.
void CAddInfoDlg::OnOK() {
    CString text;
    GetDlgItemText(1000, text);
    Text = text;
    CDialog::OnOK();
}

} // namespace swift
