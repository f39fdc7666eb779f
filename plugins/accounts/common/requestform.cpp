#include "requestform.h"

#include "core/carbonel/account.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/squery.h"

namespace accounts {

bool EnterMovesFocus(CDialog& dialog) {
    CWnd* focus = CWnd::GetFocus();
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    if (modifier || (focus && focus->GetDlgCtrlID() == IDOK)) return false;
    dialog.NextDlgCtrl();
    return true;
}

bool StoreRequest(long queryType, int mode, const std::vector<CParam>* params, const Account* account,
                  long id, long status) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = queryType;
    q.Officer = GetGlobalData()->CurrOfficer;
    if (account) q.Account = *account;
    if (params) q.SetParams(*params);
    long rc;
    if (mode == 0 || mode == 2) {
        q.Err.Status = 17;
        rc = q.Insert(MainConnection, 1);
    } else if (mode == 1) {
        q.ID = id;
        q.Err.Status = status;
        rc = q.Update(1, MainConnection, 1);
    } else {
        return true;
    }
    if (rc == 1) return true;
    ShowError(rc);
    return false;
}

} // namespace accounts
