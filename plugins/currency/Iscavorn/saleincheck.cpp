/*
 * Checks an application to sell currency from its query record alone, so that the form and the
 * check of a stored application share one set of rules. CheckSaleIn first requires the fields one
 * after another, then looks the codes up in the bank and currency dictionaries, then tests the
 * accounts against their banks. The first failure ends the check with a refusal that names the
 * control to focus. Along the way the record receives its printable texts, and computed values
 * where they are missing.
 */
#include "saleincheck.h"

#include <cstdlib>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"

namespace iscavorn {

using namespace currency;

// One object for the whole module, passed through EnsureQueryType on each call, so callers need no
// set-up of their own.
sQueryType& SaleInQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

// Returns 1 when the application is accepted, otherwise what the refusal returns. The control
// stays -1 unless a refusal sets it.
int CheckSaleIn(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control, int form, const ChooseCode& choose) {
    control = -1;
    SaleInQueryType();
    DealValues v(query);
    // Emptied first, so that texts from an earlier check do not survive when their source has
    // changed or is gone.
    for (const char* name : {"BankSpec", "BankVal", "BankCorr", "BankSeller", "ValISO", "RateSpell", "AmountSpell"})
        v.Set(name, "");
    const CString number = v.Text("Num");
    DealRefusal r(SaleInQueryType(), number, parent, control, kRefused);

    // Without a date the application is dated now.
    Date appDate;
    // A date that is present but empty becomes the zero date and is refused below; only a record
    // with no such parameter takes the default date.
    if (v.Has("003")) appDate = v.Text("003").IsEmpty() ? Date(0L) : Date(v.Text("003").GetString(), DATE_DDMMYYYY);
    if (appDate.ToLong() == 0) return r.NotSet("003", 1010);
    if (number.IsEmpty()) return r.NotSet("Num", 1011);
    const struct {
        const char* name;
        int id;
    } heads[] = {{"AppFace1", 1076}, {"Face1", 1077}, {"Face2", 1078}};
    for (const auto& t : heads)
        if (v.Text(t.name).IsEmpty()) return r.NotSet(t.name, t.id);
    CString typeText = v.Text("NaZavtra");
    // A text longer than two characters carries the number after its first three; a shorter one is
    // the number itself, so "2" gives 2.
    long type = std::atol(typeText.GetLength() > 2 ? typeText.GetString() + 3 : typeText.GetString());
    if (type < 1) {
        // The form can simply send the user back to the field; the question is for a stored
        // application only.
        if (form) return r.NotSet("NaZavtra", 1019);
        CString question;
        question.Format("Значение параметра \"%s\" (%s) не выбрано. Заявка № %s.\r\n\r\nВыбрать данное значение из "
                        "справочника?",
                        r.Caption("NaZavtra").GetString(), "NaZavtra", number.GetString());
        if (::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, question, "Предупреждение",
                         MB_YESNO | MB_ICONWARNING) != IDYES)
            return r.NotSet("NaZavtra", 1019);
        long code = 1;
        // With no chooser given, this counts as nothing chosen.
        const int chosen = choose ? choose(parent, 955, code) : 0;
        // A missing chooser is refused with an empty text, unlike a choice the user declined.
        if (chosen < 0) return r.Refuse("", 1019);
        if (chosen == 0) return r.NotSet("NaZavtra", 1019);
        type = code;
        CString t;
        t.Format("%ld", type);
        // Written back, so the record keeps the chosen type and is not asked about again.
        v.Set("NaZavtra", t);
    }
    Date calcDate = v.Text("CalcDate").IsEmpty() ? Date(0L) : Date(v.Text("CalcDate").GetString(), DATE_DDMMYYYY);
    if (calcDate.ToLong() == 0 && !form && v.Has("CalcDate")) {
        Date next(0L);
        // Type 1 asks for offset 0 from the application date, type 3 for offset 2. On failure the
        // date stays zero and is refused just below.
        if (GetWorkDay(appDate, type - 1, next) == 1) {
            calcDate = next;
            char text[32] = {};
            calcDate.ToStr(text, sizeof text, DATE_DDMMYYYY);
            v.Set("CalcDate", text);
        }
    }
    if (calcDate.ToLong() == 0) return r.NotSet("CalcDate", 1079);
    // Requires an account together with its bank code; 1 means go on. Codes 0 and -1 both count as
    // no bank.
    auto pair = [&](const char* account, int accountId, const char* bank, int bankId) {
        if (v.Text(account).IsEmpty()) return r.NotSet(account, accountId);
        const long code = v.Long(bank);
        if (code == 0 || code == -1) return r.NotSet(bank, bankId);
        return 1;
    };
    int rc;
    if ((rc = pair("AccSpec", 1033, "MFOSP", 1034)) != 1) return rc;
    if ((rc = pair("AccVal", 1027, "MFOV", 1028)) != 1) return rc;
    // The correspondent account is optional, but account and bank come together: either one alone
    // is refused at the control of the other.
    const bool corr = !v.Text("AccCorr").IsEmpty();
    const long mfocorr = v.Long("MFOCORR");
    if (!corr && mfocorr > 0) return r.NotSet("AccCorr", 1032);
    if (corr && mfocorr <= 0) return r.NotSet("MFOCORR", 1040);
    if ((rc = pair("AccSeller", 1023, "MFOS", 1026)) != 1) return rc;
    if (v.Text("FaceSeller").IsEmpty()) return r.NotSet("FaceSeller", 1029);
    if (v.Text("Tel").IsEmpty()) return r.NotSet("Tel", 1030);
    const long val = v.Long("Val");
    if (val == 0 || val == -1) return r.NotSet("Val", 1016);
    const double amount = v.Number("Amount");
    // A negative amount or rate is no application.
    if (IsZeroAmount(amount) || amount < 0) return r.NotSet("Amount", 1017);
    const double rate = v.Number("Rate");
    if (rate == 0 || rate < 0) return r.NotSet("Rate", 1018);

    // Dictionary lookups start only once the required fields are filled, so an empty field is
    // reported before an unknown code.
    const long mfosp = v.Long("MFOSP"), mfov = v.Long("MFOV"), mfos = v.Long("MFOS");
    if (!CBankDict::GetAnalytic(mfosp)) return r.NotInDictionary("MFOSP", 3, 1034);
    v.Set("BankSpec", BankText(mfosp));
    if (!CBankDict::GetAnalytic(mfov)) return r.NotInDictionary("MFOV", 3, 1028);
    v.Set("BankVal", BankText(mfov));
    // Without a correspondent account BankCorr keeps the empty text set at the top.
    if (corr && mfocorr > 0) {
        if (!CBankDict::GetAnalytic(mfocorr)) return r.NotInDictionary("MFOCORR", 3, 1040);
        char printable[64] = {};
        IBAN(v.Text("AccCorr")).Get(printable, sizeof printable, 1);
        CString text;
        text.Format("(корсчет \"МАРВОБАНК\" ОАО № %s в %s), ", printable, BankText(mfocorr).GetString());
        v.Set("BankCorr", text);
    }
    if (!CBankDict::GetAnalytic(mfos)) return r.NotInDictionary("MFOS", 3, 1026);
    v.Set("BankSeller", BankText(mfos));
    const auto* currency = CCurrencyDictionary::GetCurrencyAnalytic(val);
    if (!currency) return r.NotInDictionary("Val", 4, 1016);
    const char* iso = CCurrencyDictionary::GetISO(val);
    v.Set("ValISO", iso ? iso : "");
    // Compared after the lookups, when each bank code is known to exist.
    if (!IsAccountOfBank(v.Text("AccSpec"), mfosp)) return r.WrongAccount("AccSpec", "MFOSP", 1033);
    if (!IsAccountOfBank(v.Text("AccVal"), mfov)) return r.WrongAccount("AccVal", "MFOV", 1027);
    if (corr && mfocorr > 0 && !IsAccountOfBank(v.Text("AccCorr"), mfocorr))
        return r.WrongAccount("AccCorr", "MFOCORR", 1032);
    if (!IsAccountOfBank(v.Text("AccSeller"), mfos)) return r.WrongAccount("AccSeller", "MFOS", 1023);

    const bool denominated = IsDenomination(MainConnection) != 0;
    const CString amount2 = v.Text("Amount2");
    // An equivalent already in the record is kept; only an empty or zero one is computed.
    if (amount2.IsEmpty() || std::atof(amount2) == 0) {
        CString t;
        // An amount of 25000 at a rate of 3.1 gives 77500.00 with denomination on and 77500 with
        // it off.
        t.Format(denominated ? "%.2f" : "%.0lf", rate * amount);
        v.Set("Amount2", t);
    }
    v.Set("AmountSpell", AmountInWords(amount));
    // The rate is rewritten with at least four decimals, 2.5 as 2.5000, only when the record has a
    // place for the rate in words.
    if (v.Has("RateSpell")) {
        const CString rateText = FormatMinDecimals(rate, 4);
        v.Set("Rate", rateText);
        v.Set("RateSpell", RateInRoubles(rate, val));
    }
    // Reached only by an accepted application; a refused one keeps its former values here.
    v.Set("TypeZaiavka", "");
    v.Set("PunktN6", "");
    v.Set("Version", "2");
    return 1;
}

} // namespace iscavorn
