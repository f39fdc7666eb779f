#include "ibandlg.h"

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "platform/marvosql/marvosql.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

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
    if (m_mode >= 0 && m_mode <= 2) title += kModes[m_mode];
    SetWindowText(title);
    SetDlgItemText(IDC_IBAN_TEXT, GetBankNoByCode(GetPassport()->MFO % 1000) == 1
                                      ? "Запросить счета, открытые в ЗАО \"Тармс банк\""
                                      : "Получить номера счетов IBAN");
    return TRUE;
}

void CIbanRequestDlg::OnOK() {
    CWnd* focus = CWnd::GetFocus();
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    if (!modifier && (!focus || focus->GetDlgCtrlID() != IDOK)) {
        NextDlgCtrl();
        return;
    }
    sQuery q;
    q.QueryType = 193;
    if (m_account) q.Account = *m_account;
    q.Officer = GetGlobalData()->CurrOfficer;
    if (m_params) q.SetParams(*m_params);
    long rc;
    if (m_mode == 0 || m_mode == 2) {
        q.Err.Status = 17;
        rc = q.Insert(MainConnection, 1);
    } else if (m_mode == 1) {
        q.ID = m_id;
        q.Err.Status = m_status;
        rc = q.Update(1, MainConnection, 1);
    } else {
        EndDialog(IDOK);
        return;
    }
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}

} // namespace nestoral
