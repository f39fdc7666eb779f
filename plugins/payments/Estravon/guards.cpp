// The register guards of a payment request: it is not deleted or returned
// to "Подготовлен" while its register is on its way to the bank, it goes to
// the bank only inside a register and within ten days of its date; and once
// deleted it leaves its register's list, count and links together.
#include <cstdlib>
#include <cstring>

#include "check.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "namedtrans.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"
#include "plugins/payments/common/payrequest.h"
#include "squery.h"

using CLIENT_SQUERY::sQuery;

namespace estravon {

namespace {

enum {
    IDS_LOAD_FAILED = 2,
    IDS_NO_REESTR = 6,
    IDS_STATE_REESTR_SENT = 7,
    IDS_DELETE_REESTR_SENT = 8,
    IDS_TOO_LATE = 19,
};

// The guards act from upgrade version 59 on, and not for banks 15 and 17.
bool GuardsOff(int bank) {
    return bank == 15 || bank == 17 || GetPassport()->UpgradeVersion <= 58;
}

long ReestrId(const sQuery& q, bool last) {
    return std::strtol(payreq::ParamValue(q, "IDReestr", last).GetString(), nullptr, 10);
}

bool Sending(long status) {
    return status == 13 || status == 17 || status == 18;
}

// The ten-day rule: refused after 00:00 of the eleventh day after the date.
int DateRule(sQuery& q) {
    Date date(0L);
    const CString text = CString(payreq::ParamValue(q, "DatePlt", true)).Trim();
    try {
        if (!text.IsEmpty()) date = text.GetString();
    } catch (const DateError&) {
        date = 0L;
    }
    Date deadline = date + 11;
    deadline.ResetZeroTime();
    Date now;
    if (!(now > deadline)) return 1;
    char shown[Date::StrSize] = {};
    date.ToStr(shown, DATE_DDMMYYYY);
    q.Err.ErrorText.Format(LoadString(IDS_TOO_LATE).GetString(), shown);
    return 0;
}

} // namespace

int PrefDelRequest(sQuery& q) {
    if (GuardsOff(GetPassportBankNo())) return 1;
    const long id = ReestrId(q, false);
    if (id == 0) return 1;
    sQuery reg;
    if (payreq::LoadReestr(id, kReestrType, reg) && Sending(reg.Err.Status)) {
        q.Err.ErrorText = LoadString(IDS_DELETE_REESTR_SENT);
        return 0;
    }
    return 1;
}

int PrefStateRequest(sQuery& q, int newState) {
    const int bank = GetPassportBankNo();
    if (bank == 17) return newState == 17 ? DateRule(q) : 1;
    if (GuardsOff(bank)) return 1;
    if (newState == 16) {
        const long id = ReestrId(q, false);
        if (id == 0) return 1;
        sQuery reg;
        if (!payreq::LoadReestr(id, kReestrType, reg)) {
            q.Err.ErrorText.Format(LoadString(IDS_LOAD_FAILED).GetString(), static_cast<int>(id));
            return 1;
        }
        if (Sending(reg.Err.Status)) {
            q.Err.ErrorText = LoadString(IDS_STATE_REESTR_SENT);
            return 0;
        }
        return 1;
    }
    if (newState == 17) {
        if (q.InputParams.empty() || ReestrId(q, true) == 0) {
            q.Err.ErrorText = LoadString(IDS_NO_REESTR);
            return 0;
        }
        return DateRule(q);
    }
    return 1;
}

long PostDelRequest(const sQuery& q, CWnd* parent) {
    if (GuardsOff(GetPassportBankNo())) return 1;
    const long id = ReestrId(q, false);
    if (id == 0 || !MainConnection) return 1;
    // The register's list, count and links change together or not at all.
    CNamedTransaction transaction(*MainConnection, "REQUEST_DELETE");
    long rc = transaction.IsOpen() ? 1 : transaction.BeginResult();
    bool shown = false;
    if (rc == 1) {
        const payreq::sReestrResult result = payreq::RemoveFromReestr(q.ID, kReestrType, id);
        rc = result.rc;
        shown = result.shown;
        if (rc == 1) rc = transaction.Commit();
        else
            transaction.Rollback();
    }
    if (rc != 1 && !shown) ShowError(rc, MainConnection, parent ? parent->GetSafeHwnd() : nullptr);
    return rc;
}

} // namespace estravon
