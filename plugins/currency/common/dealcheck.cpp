/*
 * Checks the values of a currency application and completes its sums before it is accepted. The
 * checks read the query through DealValues, which points into the query's own parameters, so the
 * names, codes and sums written back land in the query itself. The first test that fails ends a
 * check: DealRefusal shows the message and records the control to focus, and the refusal value
 * goes out through refused, which is left untouched on success. CheckAccountsGiven tests for
 * presence, while CheckBanksAndCurrency looks the same accounts up in the dictionaries.
 */
#include "dealcheck.h"

#include <cstdlib>

#include "checkmsg.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/ibanfunc.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "platform/marvosql/marvosql.h"

namespace currency {

void EnsureQueryType(sQueryType& type, long queryType) {
    // A record with no parameters is loaded again even when its type matches, so a failed load is
    // retried on the next call.
    if (type.QueryType == queryType && !type.Params.empty()) return;
    type.QueryType = queryType;
    if (type.Load(MainConnection) == 1 && type.QueryType == queryType) type.LoadParams(0, MainConnection, 1);
    // Set again whatever Load left there, so the record carries the requested type even after a
    // failed load.
    type.QueryType = queryType;
}

// Holds pointers, not copies: the query must outlive this object, and its parameter list must not
// be rebuilt meanwhile.
DealValues::DealValues(CLIENT_SQUERY::sQuery& q) {
    for (sInputParam& p : q.InputParams)
        if (!m_at.count(p.Name)) m_at[p.Name] = &p;
}

// A missing parameter and an empty one both give an empty text; Has tells them apart.
CString DealValues::Text(const char* name) const {
    auto it = m_at.find(name);
    return it == m_at.end() ? CString() : it->second->Value;
}

// Text without leading digits gives 0, which the checks treat as nothing chosen; "12x" gives 12.
long DealValues::Long(const char* name) const {
    return std::atol(Text(name));
}

double DealValues::Number(const char* name) const {
    CString t = Text(name);
    t.Trim();
    if (t.IsEmpty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(t, &end);
    // The whole text must be consumed: " 12.5 " is trimmed and read as 12.5, while "12x" stops at
    // the x and throws. An empty text has already returned 0 above.
    if (!end || *end != 0) throw MoneyStrError();
    return v;
}

void DealValues::Set(const char* name, const CString& value) {
    auto it = m_at.find(name);
    if (it != m_at.end()) it->second->Value = value;
}

CString DealRefusal::Caption(const char* name) const {
    const sQueryTypeParam* p = m_type.FindParamByName(name);
    return p ? CString(p->NameParam) : CString();
}

// The other refusals end here. An empty text skips the box, but the control and the refusal value
// are still given.
int DealRefusal::Refuse(const CString& text, int control) {
    if (!text.IsEmpty()) orn::checkmsg::Show(m_parent, text);
    m_control = control;
    return m_refusal;
}

int DealRefusal::NotSet(const char* name, int control) {
    return Refuse(orn::checkmsg::ParamNotSet(Caption(name), name, m_number), control);
}

int DealRefusal::NotInDictionary(const char* name, long analyticType, int control) {
    return Refuse(orn::checkmsg::CodeNotInAnalytic(Caption(name), name, analyticType, m_number), control);
}

int DealRefusal::WrongAccount(const char* account, const char* bank, int control) {
    return Refuse(orn::checkmsg::AccountWrong(Caption(account), account, Caption(bank), bank, m_number), control);
}

// The equivalent comes in by value, so one worked out here reaches the caller through the query
// alone, unlike the amount.
void FillPurchaseAmounts(DealValues& v, long currency, double& amount, double amount2, double rate, double percent,
                         bool denominated) {
    if (!v.Has("Amount") || !v.Has("Amount2") || !v.Has("AmountCom") || !v.Has("AmountTotal")) return;
    if (IsZeroAmount(amount2)) {
        double result = amount2;
        // Unless the calculation reports 1, its result is dropped and the equivalent stays as it
        // came.
        if (Fin_CalculateQuantity(static_cast<int>(currency), amount, rate, GetGlobalData()->NatCurrency, result,
                                  MainConnection) == 1)
            amount2 = result;
    } else if (IsZeroAmount(amount) && !IsZeroAmount(rate)) {
        // The rate is for CurrencyScale units. An equivalent of 3200 at 3.2 gives 1000 with a
        // scale of 1, and 100000 with a scale of 100.
        amount = Money(amount2 * CurrencyScale(currency) / rate).ToDouble();
    }
    const char* f = denominated ? "%.2lf" : "%.0lf";
    // For an equivalent of 3200 and 0.5 percent the commission is 16 and the total 3216.
    const double commission = amount2 * percent * 0.01;
    const struct {
        const char* name;
        const char* format;
        double value;
    } fills[] = {{"Amount", "%.2lf", amount},
                 {"Amount2", f, amount2},
                 {"AmountCom", f, commission},
                 {"AmountTotal", f, amount2 + commission}};
    for (const auto& x : fills) {
        const CString t = v.Text(x.name);
        // "0.00" and text that is no number count as zero here and are overwritten. A total the
        // user typed stays, even where it differs from the derived one.
        if (t.IsEmpty() || std::atof(t) == 0) {
            CString s;
            s.Format(x.format, x.value);
            v.Set(x.name, s);
        }
    }
}

namespace {

// The refusal kept for the caller: false.
bool Refused(int& refused, int rc) {
    refused = rc;
    return false;
}

} // namespace

bool CheckDealHead(const DealValues& v, DealRefusal& r, const Date& date, int dateId, const CString& number,
                   int numberId, std::initializer_list<DealText> more, int& refused) {
    static const DealText kSignatories[] = {{"AppFace1", 1076}, {"Face1", 1077}, {"Face2", 1078}};
    if (date.ToLong() == 0) return Refused(refused, r.NotSet("003", dateId));
    if (number.IsEmpty() || number == "0") return Refused(refused, r.NotSet("Num", numberId));
    for (const DealText& t : kSignatories)
        if (v.Text(t.name).IsEmpty()) return Refused(refused, r.NotSet(t.name, t.id));
    // These come after the signatories, so with several texts missing the user is told of a
    // signatory first.
    for (const DealText& t : more)
        if (v.Text(t.name).IsEmpty()) return Refused(refused, r.NotSet(t.name, t.id));
    return true;
}

bool CheckAccountsGiven(const DealValues& v, DealRefusal& r, std::span<const DealAccount> accounts, int& refused) {
    for (const DealAccount& a : accounts) {
        if (v.Text(a.account).IsEmpty()) return Refused(refused, r.NotSet(a.account, a.accountId));
        const long bank = v.Long(a.bank);
        // An empty bank reads as 0 and is refused here too.
        if (bank == 0 || bank == -1) return Refused(refused, r.NotSet(a.bank, a.bankId));
    }
    return true;
}

// Works in passes: all banks, then the currency, then all accounts. An unknown second bank is
// therefore reported before a wrong first account, and bank names already written stay in the
// query after a later refusal.
bool CheckBanksAndCurrency(DealValues& v, DealRefusal& r, std::span<const DealAccount> accounts, long val,
                           int& refused) {
    for (const DealAccount& a : accounts) {
        if (!CBankDict::GetAnalytic(v.Long(a.bank))) return Refused(refused, r.NotInDictionary(a.bank, 3, a.bankId));
        v.Set(a.bankText, BankText(v.Long(a.bank)));
    }
    if (!CCurrencyDictionary::GetCurrencyAnalytic(val)) return Refused(refused, r.NotInDictionary("Val", 4, 1016));
    const char* iso = CCurrencyDictionary::GetISO(val);
    // A currency without an ISO code empties ValISO, so no earlier code remains there.
    v.Set("ValISO", iso ? iso : "");
    for (const DealAccount& a : accounts)
        if (!IsAccountOfBank(v.Text(a.account), v.Long(a.bank)))
            return Refused(refused, r.WrongAccount(a.account, a.bank, a.accountId));
    return true;
}

// The fields of s are filled as the checks advance, so after a refusal it may be partly set.
bool CheckPurchaseAtRate(const DealValues& v, DealRefusal& r, int faceId, PurchaseAtRate& s, int& refused) {
    if (v.Text("FaceBuyer").IsEmpty()) return Refused(refused, r.NotSet("FaceBuyer", faceId));
    if (v.Text("Tel").IsEmpty()) return Refused(refused, r.NotSet("Tel", 1056));
    s.val = v.Long("Val");
    if (s.val == 0 || s.val == -1) return Refused(refused, r.NotSet("Val", 1016));
    s.amount = v.Number("Amount");
    // A negative amount or rate is no purchase: refused as a zero one.
    if (IsZeroAmount(s.amount) || s.amount < 0) return Refused(refused, r.NotSet("Amount", 1017));
    s.rate = v.Number("Rate");
    // Compared with zero itself, not through IsZeroAmount as the amount is, so a very small
    // positive rate passes.
    if (s.rate == 0 || s.rate < 0) return Refused(refused, r.NotSet("Rate", 1018));
    return true;
}

bool CheckPurchaseSums(const DealValues& v, DealRefusal& r, bool nearZeroRate, PurchaseSums& s, int& refused) {
    auto no = [&](int rc) {
        refused = rc;
        return false;
    };
    if (v.Text("FaceBuyer").IsEmpty()) return no(r.NotSet("FaceBuyer", 1014));
    if (v.Text("Tel").IsEmpty()) return no(r.NotSet("Tel", 1056));
    s.val = v.Long("Val");
    if (s.val == 0 || s.val == -1) return no(r.NotSet("Val", 1016));
    // All four numbers are read before the first is tested, so malformed text in Perc throws even
    // when the amount would have been refused.
    s.amount = v.Number("Amount");
    s.amount2 = v.Number("Amount2");
    s.rate = v.Number("Rate");
    s.perc = v.Number("Perc");
    // Either sum is enough; the refusal comes when both are zero.
    if (IsZeroAmount(s.amount) && IsZeroAmount(s.amount2)) return no(r.NotSet("Amount", 1017));
    // A negative amount, equivalent, rate or percent is no purchase.
    if (s.amount < 0 && !IsZeroAmount(s.amount)) return no(r.NotSet("Amount", 1017));
    if (s.amount2 < 0 && !IsZeroAmount(s.amount2)) return no(r.NotSet("Amount2", 1019));
    // The divisor is in kopecks: 1000000 is 10000 roubles, so 25000 is refused and 30000 passes.
    if (s.val == 643 && !IsKopeckMultiple(s.amount, 1000000))
        return no(r.Refuse("Сумма валюты (RUB) должна быть кратна 10000.", 1017));
    if (!IsKopeckMultiple(s.amount, 100000)) return no(r.Refuse("Сумма валюты должна быть кратна 1000.", 1017));
    const long stock = v.Long("IsStockRate");
    const bool noRate = nearZeroRate ? IsZeroAmount(s.rate) : s.rate == 0;
    // A missing rate is refused here when IsStockRate is 0. With 1 it falls through to the next
    // test, which gives its own message and focuses 1039.
    if ((noRate && stock == 0) || s.rate < 0) return no(r.NotSet("Rate", 1018));
    // This application always names its maximum purchase rate.
    if (stock == 1) return no(r.Refuse("Необходимо указать максимальный курс покупки.", 1039));
    // Zero passes, and so does a percent left empty, since Number reads it as 0.
    if (s.perc < 0) return no(r.NotSet("Perc", 1009));
    return true;
}

} // namespace currency
