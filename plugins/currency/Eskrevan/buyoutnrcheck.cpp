#include "buyoutnrcheck.h"

#include <cstdlib>

#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/ibanfunc.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"

namespace eskrevan {

using namespace currency;

sQueryType& BuyOutNRQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

int CheckBuyOutNR(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control) {
    control = -1;
    BuyOutNRQueryType();
    DealValues v(query);
    v.Set("Version", "3");
    for (const char* name : {"BankBuyer", "BankSpec", "ValISO", "AccSeller", "MFOS", "BankSeller", "RateSpell",
                             "AmountSpell", "DopInfoPr", "SessionPr"})
        v.Set(name, "");
    const CString number = v.Text("Num");
    DealRefusal r(BuyOutNRQueryType(), number, parent, control, kRefused);

    const CString dateText = v.Text("003");
    const Date appDate = dateText.IsEmpty() ? Date(0L) : Date(dateText.GetString(), DATE_DDMMYYYY);
    if (appDate.ToLong() == 0) return r.NotSet("003", 1007);
    if (number.IsEmpty() || number == "0") return r.NotSet("Num", 1010);
    const struct {
        const char* name;
        int id;
    } heads[] = {{"AppFace1", 1076}, {"Face1", 1077}, {"Face2", 1078}};
    for (const auto& t : heads)
        if (v.Text(t.name).IsEmpty()) return r.NotSet(t.name, t.id);
    const struct {
        const char* account;
        int accountId;
        const char* bank;
        int bankId;
        const char* bankText;
    } accounts[] = {{"AccBuyer", 1011, "MFOB", 1004, "BankBuyer"}, {"AccSpec", 1008, "MFOSP", 1012, "BankSpec"}};
    for (const auto& a : accounts) {
        if (v.Text(a.account).IsEmpty()) return r.NotSet(a.account, a.accountId);
        const long bank = v.Long(a.bank);
        if (bank == 0 || bank == -1) return r.NotSet(a.bank, a.bankId);
    }
    PurchaseSums s;
    int refused = 0;
    if (!CheckPurchaseSums(v, r, false, s, refused)) return refused;
    const long val = s.val;
    double amount = s.amount;
    double amount2 = s.amount2;
    const double rate = s.rate;
    const double perc = s.perc;

    for (const auto& a : accounts) {
        if (!CBankDict::GetAnalytic(v.Long(a.bank))) return r.NotInDictionary(a.bank, 3, a.bankId);
        v.Set(a.bankText, BankText(v.Long(a.bank)));
    }
    if (!CCurrencyDictionary::GetCurrencyAnalytic(val)) return r.NotInDictionary("Val", 4, 1016);
    const char* iso = CCurrencyDictionary::GetISO(val);
    v.Set("ValISO", iso ? iso : "");
    for (const auto& a : accounts)
        if (!IsAccountOfBank(v.Text(a.account), v.Long(a.bank))) return r.WrongAccount(a.account, a.bank, a.accountId);

    const bool denominated = IsDenomination(MainConnection) != 0;
    if (v.Has("RateSpell")) {
        v.Set("Rate", FormatMinDecimals(rate, 4));
        v.Set("RateSpell", RateInWords(rate, val, denominated));
    }
    FillPurchaseAmounts(v, val, amount, amount2, rate, perc, denominated);
    v.Set("AmountSpell", AmountInWords(amount));
    v.Set("DopInfoPr", AdditionalInfoText(v.Text("DopInfo"), v.Text("OchPlat")));
    v.Set("Session", "0");
    v.Set("SessionPr", "основная");
    return 1;
}

} // namespace eskrevan
