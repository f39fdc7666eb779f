/*
 * Checks a sale application on the parameters of its query and writes the derived texts back into
 * the same query. CheckSaleOut first sets the fixed values and empties the derived ones, then
 * tests in a fixed order and returns at the first refusal. The amount and rate in words and the
 * texts for print are written after the last check has passed.
 */
#include "saleoutcheck.h"

#include <cstdlib>

#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"

namespace hastelmir {

using namespace currency;

sQueryType& SaleOutQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

int CheckSaleOut(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control) {
    control = -1;
    SaleOutQueryType();
    DealValues v(query);
    // Overwrites whatever the query held, so the session tested further down is the one set here.
    v.Set("Version", "3");
    v.Set("Session", "0");
    // Emptied before the first check, so a refusal does not leave words from an earlier run beside
    // changed numbers.
    for (const char* name : {"AccVal", "MFOV", "BankVal", "BankSpec", "BankSeller", "ValISO", "RateSpell",
                             "AmountSpell", "DopInfoPr", "SessionPr"})
        v.Set(name, "");
    const CString number = v.Text("Num");
    DealRefusal r(SaleOutQueryType(), number, parent, control, kRefused);

    // An empty "003" leaves the zero date, and CheckDealHead judges it.
    Date appDate(0L);
    if (!v.Text("003").IsEmpty()) appDate = Date(v.Text("003").GetString(), DATE_DDMMYYYY);
    int refused = 0;
    if (!CheckDealHead(v, r, appDate, 1010, number, 1011, {}, refused)) return refused;
    const DealAccount accounts[] = {{"AccSpec", 1033, "MFOSP", 1034, "BankSpec"},
                                    {"AccSeller", 1023, "MFOS", 1026, "BankSeller"}};
    if (!CheckAccountsGiven(v, r, accounts, refused)) return refused;
    if (v.Text("FaceSeller").IsEmpty()) return r.NotSet("FaceSeller", 1029);
    if (v.Text("Tel").IsEmpty()) return r.NotSet("Tel", 1030);
    const long val = v.Long("Val");
    if (val == 0 || val == -1) return r.NotSet("Val", 1016);
    const double amount = v.Number("Amount");
    // A negative amount or rate is no application.
    if (IsZeroAmount(amount) || amount < 0) return r.NotSet("Amount", 1017);
    // Counted in kopecks: 1000000 is 10000.00. An amount of 15000.00 is refused for code 643, but
    // passes the rule of 1000 that applies to other currencies.
    if (val == 643 && !IsKopeckMultiple(amount, 1000000))
        return r.Refuse("Сумма валюты (RUB) должна быть кратна 10000.", 1017);
    if (!IsKopeckMultiple(amount, 100000)) return r.Refuse("Сумма валюты должна быть кратна 1000.", 1017);
    const double rate = v.Number("Rate");
    const long stock = v.Long("IsStockRate");
    if ((rate == 0 && stock == 0) || rate < 0) return r.NotSet("Rate", 1018);
    if (stock == 1) return r.Refuse("Необходимо указать минимальный курс продажи.", 1039);
    const CString session = v.Text("Session");
    if (session.IsEmpty() || session != "0") return r.NotSet("Session", 1042);
    // Runs after the accounts and the currency are known to be given, so its refusals concern
    // their content.
    if (!CheckBanksAndCurrency(v, r, accounts, val, refused)) return refused;

    const bool denominated = IsDenomination(MainConnection) != 0;
    v.Set("AmountSpell", AmountInWords(amount));
    if (v.Has("RateSpell")) {
        if (stock != 0) {
            v.Set("RateSpell", "Курс биржи");
        } else {
            v.Set("Rate", FormatMinDecimals(rate, 4));
            v.Set("RateSpell", RateInWords(rate, val, denominated));
        }
    }
    v.Set("DopInfoPr", AdditionalInfoText(v.Text("DopInfo"), v.Text("OchPlat")));
    v.Set("SessionPr", session == "0" ? "основная" : session == "1" ? "дополнительная" : "");
    return 1;
}

} // namespace hastelmir
