#include "requestform.h"

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/formstore.h"
#include "pluginlib/paramio.h"
#include "pluginlib/squery.h"

namespace morvique {

CCardRequestDlg::CCardRequestDlg(int mode, std::vector<CParam>* params, Account* account, long id,
                                 long status, CWnd* parent)
    : CDialog(IDD_CARD_REQUEST, parent), m_mode(mode), m_params(params), m_account(account), m_id(id),
      m_status(status) {}

void CCardRequestDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SORT_OWNER, m_sort);
}

BOOL CCardRequestDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_mode == 1 || m_mode == 2) {
        CString error;
        int sort = 0;
        if (GetParamInt(*m_params, "SortType", sort, error) || sort < 0 || sort > 2) {
            ::MessageBox(GetSafeHwnd(), "Ошибка при инициализации параметра(ов):SortType ", "Предупреждение",
                         MB_OK | MB_ICONEXCLAMATION);
            sort = 0;
        }
        m_sort = sort;
    }
    UpdateData(FALSE);
    return TRUE;
}

void CCardRequestDlg::OnOK() {
    // Enter walks through the controls; OK saves only from its own button.
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    if (!held && focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE)) return;
    CString error;
    if (SetParamInt(*m_params, "SortType", m_sort, error)) {
        ::MessageBox(GetSafeHwnd(), error, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CLIENT_SQUERY::sQuery query;
    query.QueryType = kRequestType;
    query.Officer = GetGlobalData()->CurrOfficer;
    if (m_account) query.Account = *m_account;
    query.SetParams(*m_params);
    const long rc = FormModeStores(m_mode) ? StoreFormQuery(query, m_mode, m_id, m_status, 17) : 1;
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    EndDialog(IDOK);
}

int RunCardRequestForm(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                       CWnd* parent) {
    if (!params) return IDCANCEL;
    try {
        CCardRequestDlg dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

} // namespace morvique
