// The register guards of a currency payment request: it is not deleted or
// returned to "Подготовлен" while its register is on its way to the bank, not
// deleted while its register cannot be read (one that is gone lets it go),
// and goes to the bank only
// inside a register; once deleted it leaves its register's list, count and
// links together.
#include <cstdlib>

#include "check.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "namedtrans.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"
#include "plugins/payments/common/payrequest.h"
#include "squery.h"

using CLIENT_SQUERY::sQuery;

namespace fenwarrow {

namespace {

enum {
    IDS_LOAD_FAILED = 2,
    IDS_NO_REESTR = 6,
    IDS_STATE_REESTR_SENT = 7,
    IDS_DELETE_REESTR_SENT = 8,
};

// The guards act from upgrade version 59 on.
bool GuardsOff() {
    return GetPassport()->UpgradeVersion <= 58;
}

long ReestrId(const sQuery& q) {
    return std::strtol(payreq::ParamValue(q, "IDReestr").GetString(), nullptr, 10);
}

bool Sending(long status) {
    return status == 13 || status == 17 || status == 18;
}

void LoadFailed(sQuery& q, long id) {
    q.Err.ErrorText.Format(LoadString(IDS_LOAD_FAILED).GetString(), static_cast<int>(id));
}

// No register of that ID is stored any more (or the ID names another kind of
// query): the request's link leads nowhere. False when it is there but could
// not be read, or the question itself failed.
bool ReestrGone(long id) {
    if (!MainConnection) return false;
    long reestr = id, type = kReestrType, count = -1;
    MainConnection->SetLangCmd("SELECT count(*) FROM OrnQuery WHERE ID = @ID AND QueryType = @Type");
    MainConnection->SetParam("@ID", &reestr);
    MainConnection->SetParam("@Type", &type);
    if (MainConnection->Send())
        while (MainConnection->Exec())
            if (MainConnection->ResType == CS_ROW_RESULT) {
                MainConnection->Flush();
                MainConnection->Bind(&count);
                while (MainConnection->Fetch()) {
                }
            }
    return count == 0;
}

} // namespace

int PrefDelRequest(sQuery& q) {
    CModuleResourceManage resources(Instance());
    if (GuardsOff()) return 1;
    const long id = ReestrId(q);
    if (id == 0) return 1;
    sQuery reg;
    if (!payreq::LoadReestr(id, kReestrType, reg)) {
        // A request whose register is gone has nothing to wait for: it may go.
        if (ReestrGone(id)) return 1;
        LoadFailed(q, id);
        return 0;
    }
    if (Sending(reg.Err.Status)) {
        q.Err.ErrorText = LoadString(IDS_DELETE_REESTR_SENT);
        return 0;
    }
    return 1;
}

int PrefStateRequest(sQuery& q, int newState) {
    CModuleResourceManage resources(Instance());
    if (GuardsOff()) return 1;
    const long id = ReestrId(q);
    if (newState == 16) {
        if (id == 0) return 1;
        sQuery reg;
        if (!payreq::LoadReestr(id, kReestrType, reg)) {
            LoadFailed(q, id);
            return 1;
        }
        if (Sending(reg.Err.Status)) {
            q.Err.ErrorText = LoadString(IDS_STATE_REESTR_SENT);
            return 0;
        }
        return 1;
    }
    if (newState == 17 && id == 0) {
        q.Err.ErrorText = LoadString(IDS_NO_REESTR);
        return 0;
    }
    return 1;
}

long PostDelRequest(sQuery& q, CWnd* parent) {
    CModuleResourceManage resources(Instance());
    if (GuardsOff()) return 1;
    const long id = ReestrId(q);
    if (id == 0 || !MainConnection) return 1;
    // The register's list, count and links change together or not at all.
    CNamedTransaction transaction(*MainConnection, "REQUEST_DELETE");
    long rc = transaction.IsOpen() ? 1 : transaction.BeginResult();
    bool shown = false;
    if (rc == 1) {
        const payreq::sReestrResult result = payreq::RemoveFromReestr(q.ID, kReestrType, id);
        rc = result.rc;
        shown = result.shown;
        if (result.missing) {
            // The register is gone (one that could not be read refused the
            // deletion): no list to leave.
            transaction.Rollback();
            return 1;
        }
        if (rc == 1) rc = transaction.Commit();
        else
            transaction.Rollback();
    }
    if (rc != 1 && !shown) ShowError(rc, MainConnection, parent ? parent->GetSafeHwnd() : nullptr);
    return rc;
}

} // namespace fenwarrow
