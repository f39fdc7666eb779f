/*
 * Edits one document row in a dialog. OnInitDialog loads the remembered names and, in mode 1,
 * shows the row's present values; OnOK tests the fields one by one and writes m_row after the last
 * test, so a refusal or Cancel leaves the row as it was. An accepted name joins the list in
 * memory, and OnDestroy stores that list.
 */
#include "docdlg.h"

#include "pluginlib/cachedata.h"
#include "resources.h"

namespace ulvestra {

BEGIN_MESSAGE_MAP(CDocDlg, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDocDlg::CDocDlg(sDocRow& row, int mode, CWnd* parent) : CDialog(IDD_DOC, parent), m_row(row), m_mode(mode) {}

BOOL CDocDlg::OnInitDialog() {
    m_name.SubclassDlgItem(IDC_DOC_NAME, this);
    m_number.SubclassDlgItem(IDC_DOC_NUMBER, this);
    m_date.SubclassDlgItem(IDC_DOC_DATE, this);
    m_sum.SubclassDlgItem(IDC_DOC_SUM, this);
    CDialog::OnInitDialog();
    // The whole list, however long it has grown.
    m_names = orn::cachedata::Load(kNamesSection, kNamesKey, "");
    m_namesRead = true;
    for (const CString& name : m_names)
        m_name.AddString(name);
    if (m_mode == 1) {
        m_name.SetWindowText(m_row.Name);
        m_number.SetWindowText(m_row.Number);
        if (m_row.DocDate - Date(0L) != 0) m_date.SetValue(m_row.DocDate);
        m_sum.SetValue(m_row.Sum);
    }
    m_name.LimitText(30);
    m_number.SetLimitText(16);
    m_sum.SetLimitText(15);
    return TRUE;
}

bool CDocDlg::Refuse(const char* text, CWnd& field) {
    MessageBox(text, "Ошибка", MB_OK | MB_ICONSTOP);
    field.SetFocus();
    return false;
}

void CDocDlg::OnOK() {
    CString name, number;
    m_name.GetWindowText(name);
    m_number.GetWindowText(number);
    const Date date = m_date.GetValue();
    Money sum(0.0);
    // An amount that cannot be read counts as zero and so is refused below with the request for a
    // sum.
    try {
        sum = m_sum.GetValue();
    } catch (const MoneyError&) {
        sum = Money(0.0);
    }
    // The trimmed copies serve only the test for blank text; the row takes name and number as
    // typed, leading spaces included.
    CString trimmedName = name, trimmedNumber = number;
    trimmedName.TrimLeft();
    trimmedNumber.TrimLeft();
    if (trimmedName.IsEmpty()) return (void)Refuse("Введите наименование документа", m_name);
    if (trimmedNumber.IsEmpty()) return (void)Refuse("Введите номер документа", m_number);
    if (date - Date(0L) == 0) return (void)Refuse("Введите дату документа", m_date);
    if (IsZeroAmount(sum)) return (void)Refuse("Введите сумму документа", m_sum);
    // "~" closes a cell of the document list: a name or number holding it
    // would break the list when stored.
    if (!CanKeep(name)) return (void)Refuse("Наименование документа не может содержать символ \"~\"", m_name);
    if (!CanKeep(number)) return (void)Refuse("Номер документа не может содержать символ \"~\"", m_number);
    m_row.Name = name;
    m_row.Number = number;
    m_row.DocDate = date;
    m_row.Sum = sum;
    orn::cachedata::Add(m_names, name);
    EndDialog(IDOK);
}

void CDocDlg::OnDestroy() {
    // Without the flag, a window destroyed before the names were loaded could store an empty list
    // over the remembered one.
    if (m_namesRead) orn::cachedata::Save(kNamesSection, kNamesKey, m_names);
    CDialog::OnDestroy();
}

} // namespace ulvestra
