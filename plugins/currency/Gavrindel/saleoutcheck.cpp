/*
 * Loads the client's accounts of one kind and checks an application to sell currency, working on
 * the query record through DealValues. CheckSaleOut first fixes the version and the exchange rate
 * and clears the derived values, then checks the head, the accounts, the telephone, the amounts
 * and the banks, stopping at the first refusal. The spelled values are filled in after the last
 * check has passed. The account lists hold raw pointers, so a caller of LoadClientAccounts must
 * pair it with FreeClientAccounts.
 */
#include "saleoutcheck.h"

#include <algorithm>

#include "checkmsg.h"
#include "controls/mirandel/teledit.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"

namespace gavrindel {

using namespace currency;

sQueryType& SaleOutQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

long LoadClientAccounts(std::vector<sAccountItem*>& list, long wanted) {
    const long rc = LoadAccountsList(list, 0, false);
    // The wanted accounts move to the front in their loaded order. The rest, null entries
    // included, must be deleted before the erase, which drops the pointers without freeing what
    // they point to.
    auto other = std::stable_partition(list.begin(), list.end(),
                                       [wanted](const sAccountItem* a) { return a && a->IsRub == wanted; });
    for (auto it = other; it != list.end(); ++it)
        delete *it;
    list.erase(other, list.end());
    return rc;
}

void FreeClientAccounts(std::vector<sAccountItem*>& list) {
    for (sAccountItem* item : list)
        delete item;
    list.clear();
}

namespace {

// The client's currency account named by the application: 1 when it is one
// of them, 0 when not, -1 when the list does not load.
int IsClientCurrencyAccount(const IBAN& account) {
    std::vector<sAccountItem*> list;
    const long rc = LoadClientAccounts(list, 0);
    int found = 0;
    for (const sAccountItem* item : list)
        if (item->Iban == account) found = 1;
    // The answer is already in found, a plain int, so the items can go before the return; none of
    // them may be used after this line.
    FreeClientAccounts(list);
    return rc == 1 ? found : -1;
}

} // namespace

int CheckSaleOut(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control) {
    control = -1;
    SaleOutQueryType();
    DealValues v(query);
    v.Set("Version", "1");
    // The credit variant always sells at the exchange rate.
    v.Set("Rate", "0.00");
    v.Set("IsStockRate", "1");
    for (const char* name :
         {"AccVal", "MFOV", "BankVal", "BankSpec", "BankSeller", "ValISO", "RateSpell", "AmountSpell", "DopInfoPr"})
        v.Set(name, "");
    const CString number = v.Text("Num");
    DealRefusal r(SaleOutQueryType(), number, parent, control, kRefused);

    Date appDate(0L);
    if (!v.Text("003").IsEmpty()) appDate = Date(v.Text("003").GetString(), DATE_DDMMYYYY);
    int refused = 0;
    if (!CheckDealHead(v, r, appDate, 1010, number, 1011, {{"AccSpec", 1042}}, refused)) return refused;

    IBAN accSpec;
    accSpec.Set(v.Text("AccSpec"));
    const int own = IsClientCurrencyAccount(accSpec);
    // A list that did not load (-1) must not pass for an account the client does not have (0), so
    // the two cases get different messages.
    if (own < 0)
        return r.Refuse("Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
                        "перезапустить программу заново и попробовать ещё раз.",
                        -1);
    if (own == 0) {
        char printed[64] = {};
        accSpec.Get(printed, sizeof printed, 1);
        CString text;
        text.Format("Несоответствие значения параметра \"%s\" (%s): у клиента не заведен данный счет (%s).",
                    "AccSpec", r.Caption("AccSpec").GetString(), printed);
        return r.Refuse(text, -1);
    }

    // The special account is given (above): its bank, then the seller's account and bank.
    const DealAccount accounts[] = {{"AccSpec", 1042, "MFOSP", 1034, "BankSpec"},
                                    {"AccSeller", 1023, "MFOS", 1026, "BankSeller"}};
    if (!CheckAccountsGiven(v, r, accounts, refused)) return refused;
    if (v.Text("FaceSeller").IsEmpty()) return r.NotSet("FaceSeller", 1029);
    if (v.Text("Tel").IsEmpty()) return r.NotSet("Tel", 1030);
    CString tel, reason, hint;
    if (!TelEdit::ValidateValue(v.Text("Tel"), tel, reason, hint))
        return r.Refuse(orn::checkmsg::ParamNotSet(r.Caption("Tel"), "Tel", number) + "\r\n\r\n" + reason, 1030);
    // The record keeps the normalised number: 375291234567 becomes +375 291234567.
    v.Set("Tel", tel);

    const long val = v.Long("Val");
    if (val == 0 || val == -1) return r.NotSet("Val", 1016);
    const double amount = v.Number("Amount");
    // A negative amount is no application.
    if (IsZeroAmount(amount) || amount < 0) return r.NotSet("Amount", 1017);
    const double rate = v.Number("Rate");
    const long stock = v.Long("IsStockRate");
    // Rate was set to 0.00 above, so this refuses when IsStockRate does not read back as non-zero,
    // as with a record that lacks the parameter.
    if (rate == 0 && stock == 0) return r.NotSet("Rate", 1018);

    if (!CheckBanksAndCurrency(v, r, accounts, val, refused)) return refused;

    v.Set("AmountSpell", AmountInWords(amount));
    if (v.Has("RateSpell")) v.Set("RateSpell", stock ? CString("Биржевой") : v.Text("Rate"));
    v.Set("DopInfoPr", AdditionalInfoText(v.Text("DopInfo"), v.Text("OchPlat")));
    v.Set("Perc", "");
    return 1;
}

} // namespace gavrindel
