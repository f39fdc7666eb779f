/*
 * Shows the modal request form and stores the request when it is confirmed. The constructor only
 * keeps its arguments, OnInitDialog sets the title and the line of text, and OnOK hands the kept
 * arguments to StoreRequest. The params and account pointers are not owned and must outlive the
 * dialog.
 */
#include "ibandlg.h"

#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/accounts/common/requestform.h"
#include "resources.h"

namespace nestoral {

CIbanRequestDlg::CIbanRequestDlg(int mode, std::vector<CParam>* params, Account* account, long id,
                                 long status, CWnd* parent)
    : CDialog(IDD_IBAN_REQUEST, parent), m_mode(mode), m_params(params), m_account(account), m_id(id),
      m_status(status) {}

BOOL CIbanRequestDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    sQueryType type;
    type.QueryType = 193;
    type.Load(MainConnection);
    static const char* const kModes[] = {" : Добавление", " : Редактирование", " : Копия"};
    CString title = type.Name;
    // The mode indexes kModes, so 0 gives the first suffix; a mode outside 0 to 2 leaves the bare
    // type name.
    if (m_mode >= 0 && m_mode <= 2) title += kModes[m_mode];
    SetWindowText(title);
    SetDlgItemText(IDC_IBAN_TEXT, GetBankNoByCode(GetPassport()->MFO % 1000) == 1
                                      ? "Запросить счета, открытые в ЗАО \"Тармс банк\""
                                      : "Получить номера счетов IBAN");
    return TRUE;
}

void CIbanRequestDlg::OnOK() {
    // Enter may only have moved the focus; then nothing is stored. A failed StoreRequest keeps the
    // form open.
    if (accounts::EnterMovesFocus(*this)) return;
    if (accounts::StoreRequest(193, m_mode, m_params, m_account, m_id, m_status)) EndDialog(IDOK);
}

} // namespace nestoral
