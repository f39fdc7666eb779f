/*
 * Runs two modal dialogs: the choice of the rows to print, and the choice between the graphic and
 * the text form of documents. The row dialog keeps its answer in m_nMode, m_nFrom and m_nTo;
 * DoDataExchange moves them to and from the controls, and OnOK checks the range before it closes.
 * The form dialog is private to this source and is reached through ChooseDocumentForm.
 */
#include "rangedlg.h"

#include "resource.h"

BEGIN_MESSAGE_MAP(CAttachPrintRangeDlg, CDialog)
ON_BN_CLICKED(IDC_RANGE_ALL, OnModeClicked)
ON_BN_CLICKED(IDC_RANGE_SELECTED, OnModeClicked)
ON_BN_CLICKED(IDC_RANGE_FROM_TO, OnModeClicked)
END_MESSAGE_MAP()

CAttachPrintRangeDlg::CAttachPrintRangeDlg(int rows, int selected, CWnd* parent)
    : CDialog(IDD_PRINT_RANGE, parent), m_nTo(rows), m_nRows(rows), m_nSelected(selected) {}

BOOL CAttachPrintRangeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // With nothing selected, mode 1 would have no rows to print, so its button is greyed out.
    if (m_nSelected == 0)
        if (CWnd* w = GetDlgItem(IDC_RANGE_SELECTED)) w->EnableWindow(FALSE);
    EnableRange();
    return TRUE;
}

void CAttachPrintRangeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The radio buttons in the order of the modes.
    int checked = m_nMode;
    if (!pDX->m_bSaveAndValidate) {
        CheckDlgButton(IDC_RANGE_ALL, m_nMode == 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_RANGE_SELECTED, m_nMode == 1 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_RANGE_FROM_TO, m_nMode == 2 ? BST_CHECKED : BST_UNCHECKED);
    } else {
        checked = IsDlgButtonChecked(IDC_RANGE_SELECTED) ? 1 : IsDlgButtonChecked(IDC_RANGE_FROM_TO) ? 2 : 0;
        m_nMode = checked;
    }
    // The mode is settled before this test because the test depends on it. In modes 0 and 1 the
    // numbers are not read, so a blank box cannot keep the dialog open.
    if (!pDX->m_bSaveAndValidate || m_nMode == 2) {
        DDX_Text(pDX, IDC_RANGE_FROM, m_nFrom);
        DDX_Text(pDX, IDC_RANGE_TO, m_nTo);
    }
}

void CAttachPrintRangeDlg::EnableRange() {
    for (UINT id : {IDC_RANGE_FROM, IDC_RANGE_TO})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(m_nMode == 2);
}

void CAttachPrintRangeDlg::OnModeClicked() {
    // The mode is read straight from the buttons: UpdateData here would also validate half-typed
    // numbers on a click.
    m_nMode = IsDlgButtonChecked(IDC_RANGE_SELECTED) ? 1 : IsDlgButtonChecked(IDC_RANGE_FROM_TO) ? 2 : 0;
    EnableRange();
}

void CAttachPrintRangeDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_nMode == 2) {
        UINT bad = 0;
        // Rows count from 1 and both ends belong to the range. With 10 rows, 3 to 3 is one row,
        // while a start of 0 or 11, or 5 to 4, is refused. The start is tested first, so m_nTo is
        // compared with a valid m_nFrom.
        if (m_nFrom <= 0 || m_nFrom > m_nRows)
            bad = IDC_RANGE_FROM;
        else if (m_nTo < m_nFrom || m_nTo > m_nRows)
            bad = IDC_RANGE_TO;
        if (bad) {
            CString text;
            if (!text.LoadString(3)) text = "Выбран неверный диапазон строк для печати";
            MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
            if (CWnd* w = GetDlgItem(bad)) w->SetFocus();
            return;
        }
    }
    EndDialog(IDOK);
}

namespace {
class CFormChoiceDlg : public CDialog {
public:
    CFormChoiceDlg(CWnd* parent, int graphic) : CDialog(IDD_FORM_CHOICE, parent), m_graphic(graphic) {}
    int m_graphic;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        CheckDlgButton(IDC_FORM_GRAPHIC, m_graphic ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_FORM_TEXT, m_graphic ? BST_UNCHECKED : BST_CHECKED);
        return TRUE;
    }
    void OnOK() override {
        if (!IsDlgButtonChecked(IDC_FORM_GRAPHIC) && !IsDlgButtonChecked(IDC_FORM_TEXT)) {
            MessageBox("Не выбран тип документа для просмотра", "Предупреждение", MB_OK | MB_ICONWARNING);
            return;
        }
        m_graphic = IsDlgButtonChecked(IDC_FORM_GRAPHIC) ? 1 : 0;
        EndDialog(IDOK);
    }
};
} // namespace

int ChooseDocumentForm(CWnd* parent, int initialGraphic) {
    CFormChoiceDlg dlg(parent, initialGraphic);
    if (dlg.DoModal() != IDOK) return -1;
    return dlg.m_graphic;
}
