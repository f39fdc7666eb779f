#include "accsrightsdlg.h"

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"

CAccsRightsDlg::CAccsRightsDlg(CWnd* parent, long officer)
    : CDialog(IDD_ACCS_RIGHTS, parent), m_rights(officer) {}

BOOL CAccsRightsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_ACCS_LIST, this);
    m_rights.Load(*MainConnection);
    m_list.ResetContent();
    const int ibanMode = GetGlobalData()->IbanMode;
    for (size_t i = 0; i < m_rights.rows.size(); ++i) {
        const int index = m_list.AddString(m_rights.Line(m_rights.rows[i], ibanMode).c_str());
        m_list.SetCheck(index, m_rights.rows[i].access ? 1 : 0);
    }
    return TRUE;
}

void CAccsRightsDlg::OnOK() {
    std::vector<bool> checked;
    for (int i = 0; i < m_list.GetCount(); ++i)
        checked.push_back(m_list.GetCheck(i) != 0);
    if (m_rights.Save(*MainConnection, checked) != 1) return;
    EndDialog(IDOK);
}
