/*
 * Checks an application to convert one currency into another and completes the values that follow
 * from the rest. CheckConversion stops at the first refusal; once the required values, banks,
 * currencies and accounts have passed, it has CalcConversion work out the one missing among
 * amount, rate and received sum. It then writes the texts that describe the rate and the terms.
 * The rate's wording and its arithmetic must follow the same order of currencies, so Rank and the
 * chain of cases near the end change together.
 */
#include "conversion.h"

#include <cstdlib>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"

namespace fallowin {

using namespace currency;

namespace {

constexpr long kEur = 978, kGbp = 826, kUsd = 840;

// A zero divisor, such as an empty rate, gives 0 instead of infinity.
double Div(double a, double b) {
    return b == 0 ? 0 : a / b;
}

// The rank of a currency in quoting a rate: EUR above GBP above USD above the others.
int Rank(long c) {
    return c == kEur ? 3 : c == kGbp ? 2 : c == kUsd ? 1 : 0;
}

// The number of units a currency's rate is quoted for, from analytic type 4, the one Val and Val2
// are checked against. A failed lookup gives 0, and the formulas that use it then yield 0.
double Quantity(long currency) {
    sChoiceAnalytic a;
    a.AnalyticType = 4;
    a.AnalyticCode = currency;
    bool found = false;
    return a.Select(0, MainConnection, &found) == 1 && found ? a.Quantity : 0;
}

CString Measure(long currency) {
    sChoiceAnalytic a;
    a.AnalyticType = 4;
    a.AnalyticCode = currency;
    bool found = false;
    return a.Select(0, MainConnection, &found) == 1 && found ? CString(a.Measure) : CString();
}

} // namespace

sQueryType& ConversionQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

// Works out all three values from the ones passed in, then stores only the one direction names: 0
// the received sum, 1 the amount, 2 the rate. Equal currencies or a code below 1 leave everything
// unchanged, as does any other direction.
void CalcConversion(long a, long b, Money& amount, double& rate, Money& received, int direction) {
    if (a < 1 || b < 1 || a == b) return;
    const double A = amount.ToDouble(), B = received.ToDouble(), R = rate;
    const long national = GetGlobalData()->NatCurrency;
    double nA = A, nB = B, nR = R;
    if (a != national && b != national) {
        // The rate counts units of the lower-ranked currency for one of the higher. Dollars to
        // euros at 1.1 divide, 110 / 1.1 = 100; euros to dollars multiply, 100 * 1.1 = 110. Two
        // currencies of equal rank take the second branch, b for one a.
        if (Rank(b) > Rank(a) && Rank(b) > 0) {
            nB = Div(A, R), nA = B * R, nR = Div(A, B);
        } else {
            nB = A * R, nA = Div(B, R), nR = Div(B, A);
        }
    } else if (IsDenomination(MainConnection)) {
        // The rate is for q units of the foreign currency. With q = 100 and a rate of 3.5, 350
        // national units buy 350 * 100 / 3.5 = 10000 foreign ones.
        const double q = Quantity(a == national ? b : a);
        if (a == national) { // A national, B foreign
            nB = Div(A * q, R), nA = Div(B * R, q), nR = Div(A * q, B);
        } else { // A foreign, B national
            nB = Div(A * R, q), nA = Div(B * q, R), nR = Div(B * q, A);
        }
    } else if (a == national) {
        nB = Div(A, R), nA = B * R, nR = Div(A, B);
    } else {
        nB = A * R, nA = Div(B, R), nR = Div(B, A);
    }
    if (direction == 0) received = Money(nB);
    if (direction == 1) amount = Money(nA);
    if (direction == 2) rate = nR;
}

CString FormatRate(double rate) {
    return FormatMinDecimals(rate, 2);
}

int CheckConversion(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control) {
    control = -1;
    ConversionQueryType();
    DealValues v(query);
    // Both are written before the first refusal. Clearing KorrBankSpell drops an old text, since
    // it is filled again only when a correspondent account and bank are given.
    v.Set("Version", "2");
    v.Set("KorrBankSpell", "");
    const CString number = v.Text("Num");
    DealRefusal r(ConversionQueryType(), number, parent, control, kRefused);

    Date appDate;
    if (v.Has("003")) appDate = v.Text("003").IsEmpty() ? Date(0L) : Date(v.Text("003").GetString(), DATE_DDMMYYYY);
    int refused = 0;
    if (!CheckDealHead(v, r, appDate, 1009, number, 1010, {}, refused)) return refused;
    const long type = v.Long("NaZavtra");
    if (type < 1) return r.NotSet("NaZavtra", 1019);
    Date calcDate;
    if (v.Has("CalcDate"))
        calcDate = v.Text("CalcDate").IsEmpty() ? Date(0L) : Date(v.Text("CalcDate").GetString(), DATE_DDMMYYYY);
    if (calcDate.ToLong() == 0) return r.NotSet("CalcDate", 1034);
    // Tests the account before its bank, and takes both 0 and -1 as no bank chosen. A result of 1
    // means go on.
    auto pair = [&](const char* account, int accountId, const char* bank, int bankId) {
        if (v.Text(account).IsEmpty()) return r.NotSet(account, accountId);
        const long code = v.Long(bank);
        if (code == 0 || code == -1) return r.NotSet(bank, bankId);
        return 1;
    };
    int rc;
    if ((rc = pair("AccSeller", 1021, "MFOS", 1020)) != 1) return rc;
    if ((rc = pair("Acc2", 1014, "MFO2", 1024)) != 1) return rc;
    if (v.Text("FaceSeller").IsEmpty()) return r.NotSet("FaceSeller", 1007);
    if (v.Text("Tel").IsEmpty()) return r.NotSet("Tel", 1008);
    const CString korrAcc = v.Text("KorrAcc"), korrBank = v.Text("KorrBank");
    // The correspondent account and its bank are optional, but only together.
    if (korrAcc.IsEmpty() && !korrBank.IsEmpty()) return r.NotSet("KorrAcc", 1029);
    if (!korrAcc.IsEmpty() && korrBank.IsEmpty()) return r.NotSet("KorrBank", 1030);
    if ((rc = pair("Acc1", 1011, "MFO1", 1031)) != 1) return rc;
    const long val = v.Long("Val"), val2 = v.Long("Val2");
    if (val == 0 || val == -1) return r.NotSet("Val", 1016);
    if (val2 == 0 || val2 == -1) return r.NotSet("Val2", 1001);
    if (val == val2) {
        CString text;
        text.Format("Коды параметров \"%s\" (%s) и \"%s\" (%s) не должны совпадать.\r\nЗаявка № %s.",
                    r.Caption("Val").GetString(), "Val", r.Caption("Val2").GetString(), "Val2", number.GetString());
        return r.Refuse(text, 1016);
    }
    Money amount(v.Number("Amount")), received(v.Number("Amount2"));
    double rate = v.Number("Rate");
    // A negative amount or rate is no application.
    if (amount.ToDouble() < 0 && !IsZeroAmount(amount.ToDouble())) return r.NotSet("Amount", 1017);
    if (received.ToDouble() < 0 && !IsZeroAmount(received.ToDouble())) return r.NotSet("Amount2", 1002);
    if (rate < 0) return r.NotSet("Rate", 1018);
    // Two of the three values are enough, provided one is a sum. A single sum asks for the rate,
    // and a rate alone asks for the amount.
    const bool hasA = !IsZeroAmount(amount.ToDouble()), hasB = !IsZeroAmount(received.ToDouble()),
               hasR = !IsZeroAmount(rate);
    if (hasA && !hasR && !hasB) return r.NotSet("Rate", 1018);
    if (!hasA && !hasR && hasB) return r.NotSet("Rate", 1018);
    if (!hasA && !hasB) return r.NotSet("Amount", 1017);
    const struct {
        const char* bank;
        int id;
        const char* text;
    } banks[] = {{"MFOS", 1020, "BankSeller"}, {"MFO1", 1031, "Bank1"}, {"MFO2", 1024, "Bank2"}};
    // Each bank's text is written as soon as its code is found, so a refusal on a later bank
    // leaves the earlier texts filled.
    for (const auto& b : banks) {
        if (!CBankDict::GetAnalytic(v.Long(b.bank))) return r.NotInDictionary(b.bank, 3, b.id);
        v.Set(b.text, BankText(v.Long(b.bank)));
    }
    if (!CCurrencyDictionary::GetCurrencyAnalytic(val)) return r.NotInDictionary("Val", 4, 1016);
    const char* iso = CCurrencyDictionary::GetISO(val);
    v.Set("ValISO", iso ? iso : "");
    if (!CCurrencyDictionary::GetCurrencyAnalytic(val2)) return r.NotInDictionary("Val2", 4, 1001);
    const char* iso2 = CCurrencyDictionary::GetISO(val2);
    v.Set("Val2ISO", iso2 ? iso2 : "");
    if (!IsAccountOfBank(v.Text("AccSeller"), v.Long("MFOS"))) return r.WrongAccount("AccSeller", "MFOS", 1021);
    if (!IsAccountOfBank(v.Text("Acc2"), v.Long("MFO2"))) return r.WrongAccount("Acc2", "MFO2", 1014);
    if (!IsAccountOfBank(v.Text("Acc1"), v.Long("MFO1"))) return r.WrongAccount("Acc1", "MFO1", 1011);

    // Runs only when one value is missing; three given values stay as entered. The last branch is
    // left with two sums and no rate: 1100 dollars for 1000 euros gives 1.10000.
    if (v.Has("Amount") && v.Has("Amount2") && v.Has("Rate") && !(hasA && hasR && hasB)) {
        CString t;
        if (hasA && hasR && !hasB) {
            CalcConversion(val, val2, amount, rate, received, 0);
            t.Format("%.2f", received.ToDouble());
            v.Set("Amount2", t);
        } else if (!hasA && hasR && hasB) {
            CalcConversion(val, val2, amount, rate, received, 1);
            t.Format("%.2f", amount.ToDouble());
            v.Set("Amount", t);
        } else {
            CalcConversion(val, val2, amount, rate, received, 2);
            t.Format("%.5f", rate);
            v.Set("Rate", t);
        }
    }
    // The rate names units of one currency for a count of the other.
    const long national = GetGlobalData()->NatCurrency;
    // The text reads as unit for count of per. Between foreign currencies count stays 1 and per is
    // the higher-ranked one: for 978 and 840 in either order, per is the euro and unit the dollar.
    // Where neither has a rank, per is val, as in CalcConversion.
    long unit = 0, per = 0;
    int count = 1;
    if (val == national || val2 == national) {
        unit = national;
        per = val == national ? val2 : val;
        count = static_cast<int>(Quantity(per));
    } else if ((val == kEur && val2 == kGbp) || (val == kGbp && val2 == kEur)) {
        unit = kGbp, per = kEur;
    } else if (val == kEur || val2 == kEur) {
        per = kEur, unit = val == kEur ? val2 : val;
    } else if (val == kGbp || val2 == kGbp) {
        per = kGbp, unit = val == kGbp ? val2 : val;
    } else if (val == kUsd || val2 == kUsd) {
        per = kUsd, unit = val == kUsd ? val2 : val;
    } else {
        unit = val2, per = val;
    }
    CString spell;
    spell.Format("%s %s за %d %s", FormatRate(rate).GetString(), Measure(unit).GetString(), count,
                 Measure(per).GetString());
    v.Set("RateSpell", spell);
    if (!korrAcc.IsEmpty() && !korrBank.IsEmpty()) {
        CString text;
        text.Format("(корсчет \"Марвобанк\" ОАО № %s  в %s)", korrAcc.GetString(), korrBank.GetString());
        v.Set("KorrBankSpell", text);
    }
    v.Set("TypeZaiavka", type == 2 ? "с расчетами \"на завтра\"" : type == 3 ? "с расчетами \"на послезавтра\"" : "");
    v.Set("PunktN6", type == 2 ? "Продавец обязуется в рабочий день, следующий за днем представления заявки"
                               : "Продавец обязуется в день представления заявки");
    return 1;
}

} // namespace fallowin
