/*
 * Checks a non-resident's application from its query record and fills in the texts derived from
 * it. The steps run from the head of the application through its accounts and sums to banks and
 * currency; each helper returns false with the result in refused, and the check ends there. Only a
 * record that passes them all reaches the completion at the end.
 */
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
    // One static object serves every call; EnsureQueryType is called each time before it is handed
    // out.
    EnsureQueryType(type, kQueryType);
    return type;
}

int CheckBuyOutNR(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control) {
    control = -1;
    BuyOutNRQueryType();
    DealValues v(query);
    // Derived values are emptied before the first check, so a text from an earlier pass cannot
    // stand beside changed data.
    v.Set("Version", "3");
    for (const char* name : {"BankBuyer", "BankSpec", "ValISO", "AccSeller", "MFOS", "BankSeller", "RateSpell",
                             "AmountSpell", "DopInfoPr", "SessionPr"})
        v.Set(name, "");
    const CString number = v.Text("Num");
    DealRefusal r(BuyOutNRQueryType(), number, parent, control, kRefused);

    const CString dateText = v.Text("003");
    const Date appDate = dateText.IsEmpty() ? Date(0L) : Date(dateText.GetString(), DATE_DDMMYYYY);
    int refused = 0;
    if (!CheckDealHead(v, r, appDate, 1007, number, 1010, {}, refused)) return refused;
    const DealAccount accounts[] = {{"AccBuyer", 1011, "MFOB", 1004, "BankBuyer"},
                                    {"AccSpec", 1008, "MFOSP", 1012, "BankSpec"}};
    if (!CheckAccountsGiven(v, r, accounts, refused)) return refused;
    PurchaseSums s;
    if (!CheckPurchaseSums(v, r, false, s, refused)) return refused;
    const long val = s.val;
    double amount = s.amount;
    double amount2 = s.amount2;
    const double rate = s.rate;
    const double perc = s.perc;

    if (!CheckBanksAndCurrency(v, r, accounts, val, refused)) return refused;

    const bool denominated = IsDenomination(MainConnection) != 0;
    if (v.Has("RateSpell")) {
        v.Set("Rate", FormatMinDecimals(rate, 4));
        v.Set("RateSpell", RateInWords(rate, val, denominated));
    }
    FillPurchaseAmounts(v, val, amount, amount2, rate, perc, denominated);
    // Follows FillPurchaseAmounts, which receives amount as a variable it may adjust; the words
    // must describe the final figure.
    v.Set("AmountSpell", AmountInWords(amount));
    v.Set("DopInfoPr", AdditionalInfoText(v.Text("DopInfo"), v.Text("OchPlat")));
    // The session is set whatever the record held, matching the form, which fixes it at 0.
    v.Set("Session", "0");
    v.Set("SessionPr", "основная");
    return 1;
}

} // namespace eskrevan
