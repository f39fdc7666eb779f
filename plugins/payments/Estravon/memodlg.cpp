/*
 * Loads m_text into the edit when the dialog opens and puts it back only when OnOK accepts the
 * text. The caller fills m_text before DoModal and reads it after IDOK; any other way out leaves
 * it as it was.
 */
#include "memodlg.h"

#include <cstdio>

#include "plugins/payments/common/payrequest.h"

namespace estravon {

CAccompDocDlg::CAccompDocDlg(CWnd* parent) : CDialog(IDD_ACCOMP_DOC, parent) {}

BOOL CAccompDocDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CWnd* edit = GetDlgItem(IDC_ACCOMP_TEXT);
    if (!edit) return TRUE;
    edit->SetWindowText(m_text);
    // The dialog's font in a fixed-pitch face, for the text's columns.
    LOGFONT lf{};
    if (CFont* font = edit->GetFont(); font && font->GetLogFont(&lf)) {
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Courier New");
        // The control keeps just the font's handle, so the font is a member and outlives this
        // function; a local one would be destroyed while still in use.
        if (m_font.CreateFontIndirect(&lf)) edit->SetFont(&m_font, TRUE);
    }
    return TRUE;
}

void CAccompDocDlg::OnOK() {
    CString text;
    if (CWnd* edit = GetDlgItem(IDC_ACCOMP_TEXT)) edit->GetWindowText(text);
    // Empty text skips both checks and is stored, which is how a document is removed. Blanks alone
    // are refused and the dialog stays open.
    if (!text.IsEmpty()) {
        CString rest = text;
        rest.TrimRight(" \t\r\n");
        if (rest.IsEmpty()) {
            ::MessageBox(GetSafeHwnd(), "Значение не должно состоять из одних пробелов!", "Предупреждение",
                         MB_OK | MB_ICONERROR);
            return;
        }
        CString normal;
        payreq::NormalizeInstructionText(text.GetString(), normal);
        if (normal != text) {
            ::MessageBox(GetSafeHwnd(), "Внимание! Сопроводительный документ был отформатирован", "Предупреждение",
                         MB_OK | MB_ICONINFORMATION);
            text = normal;
            if (CWnd* edit = GetDlgItem(IDC_ACCOMP_TEXT)) edit->SetWindowText(text);
        }
    }
    m_text = text;
    EndDialog(IDOK);
}

} // namespace estravon
