/*
 * Gives request forms their Enter handling and their save: the save copies the form's values into
 * a query, and the return code of StoreFormQuery decides whether the form closes or an error is
 * shown.
 */
#include "requestform.h"

#include "core/carbonel/account.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "pluginlib/formstore.h"
#include "pluginlib/squery.h"

namespace accounts {

bool EnterMovesFocus(CDialog& dialog) {
    CWnd* focus = CWnd::GetFocus();
    // The high bit of GetKeyState means the key is held down.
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
    // A mode that stores nothing still counts as success.
    if (!FormModeStores(mode)) return true;
    const long rc = StoreFormQuery(q, mode, id, status, 17);
    if (rc == 1) return true;
    ShowError(rc);
    return false;
}

} // namespace accounts
