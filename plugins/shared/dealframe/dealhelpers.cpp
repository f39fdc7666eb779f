/*
 * Supplies the deal forms with calendar and number lookups, comparisons of amounts, and wording
 * for banks, sums and rates. Amounts are compared through their text at two decimals, while rates
 * share one formatter and one currency scale. Dictionary lookups that find nothing are replaced by
 * a blank text or a scale of 1, so the text builders can be called with unknown codes.
 */
#include "dealhelpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/docnumber.h"

namespace currency {

CString GetNextNumber(long queryType) { return NextDocNumber(MainConnection, queryType).c_str(); }

long GetWorkDay(const Date& date, long days, Date& next) {
    MarvoSql& sql = *MainConnection;
    // The parameters are bound by address, so the const arguments are copied into locals. The
    // caller's date is assigned only after success; a failure is shown here and its code returned.
    Date in = date;
    Date out(0L);
    long count = days;
    sql.SetProcCmd("CalendarGetWorkDay");
    sql.SetParam("@Date", &in);
    sql.SetParam("@ColDays", &count);
    sql.SetParam("@DateNext", &out, CS_RETURN);
    const long rc = sql.ExecProc();
    if (rc != 1) {
        ShowError(rc);
        return rc;
    }
    next = out;
    return 1;
}

CString FormatMinDecimals(double value, int decimals) {
    char buffer[512];
    // Six decimals are printed, trailing zeros are cut, then zeros are added up to the minimum.
    // With a minimum of 4, 2.5 goes "2.500000", "2.5", "2.5000", while 0.123456 keeps all six;
    // digits beyond the sixth are rounded away.
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    std::string s = buffer;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    size_t dot = s.find('.');
    int have = dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
    if (have < decimals) {
        if (dot == std::string::npos) s += '.';
        s.append(static_cast<size_t>(decimals - have), '0');
    }
    return CString(s.c_str());
}

CString BankText(long bankCode) {
    const auto* bank = CBankDict::GetAnalytic(bankCode);
    if (!bank) return CString();
    const std::string bic = CBankDict::GetBICByDate(bankCode);
    CString text;
    text.Format(GetGlobalData()->IbanMode == 1 ? "%s, БИК %s" : "%s, код %s", bank->AnalyticName, bic.c_str());
    return text;
}

CString AmountKey(double amount) {
    CString s;
    // Rounding to two decimals makes equal keys of amounts that differ by less than the print
    // shows: 10.001 and 10.004 both end in "10.00".
    s.Format("%030.2f", amount);
    return s;
}

bool SameAmount(double a, double b) {
    return AmountKey(a) == AmountKey(b);
}

bool IsZeroAmount(double a) {
    // Negative zero prints with a minus sign, so its key differs from that of 0.0 and is compared
    // separately. An amount such as -0.001 also counts as zero this way.
    return SameAmount(a, 0.0) || AmountKey(a) == AmountKey(-0.0);
}

bool IsKopeckMultiple(double amount, long long step) {
    const long long kopecks = static_cast<long long>(amount * 100);
    return kopecks % step == 0;
}

bool IsAccountOfBank(const char* account, long bankCode) {
    IBAN iban(account);
    iban.SetNativeBank(bankCode);
    const char* bic = CBankDict::GetBICbyCode(bankCode);
    return iban.IsValid(1, bic ? bic : "") != 0;
}

CString AmountInWords(double amount) {
    char words[Money::SpellSize] = {};
    Money(amount).Spell(words, sizeof words, "");
    CString text;
    text.Format("%.2f (%s)", amount, words);
    return text;
}

CString RateInWords(double rate, long currency, bool denominated) {
    const char* iso = CCurrencyDictionary::GetISO(currency);
    CString text;
    text.Format(denominated ? "%s BYN за %d %s" : "%s BYR за %d %s", FormatMinDecimals(rate, 4).GetString(),
                static_cast<int>(CurrencyScale(currency)), iso ? iso : "");
    return text;
}

CString RateInRoubles(double rate, long currency) {
    const auto* a = CCurrencyDictionary::GetCurrencyAnalytic(currency);
    CString text;
    text.Format("%s белорусских рублей за %d %s", FormatMinDecimals(rate, 4).GetString(),
                static_cast<int>(CurrencyScale(currency)), a ? a->Measure : "");
    return text;
}

CString AdditionalInfoText(const CString& info, const CString& sequence) {
    CString text = info;
    // A sequence of "00" or one without a leading number adds nothing. The separating point is put
    // in only after existing text: "A" with "22" becomes "A. Очередность платежа 22".
    if (!sequence.IsEmpty() && std::atoi(sequence) > 0) {
        if (!text.IsEmpty()) text += ". ";
        text += "Очередность платежа " + sequence;
    }
    return text;
}

double CurrencyScale(long currency) {
    const auto* a = CCurrencyDictionary::GetCurrencyAnalytic(currency);
    // An unknown currency, or a quantity below 1, counts as 1, so the rate texts do not say "за
    // 0".
    const double q = a ? a->Quantity : 1;
    return q < 1 ? 1 : q;
}

} // namespace currency
