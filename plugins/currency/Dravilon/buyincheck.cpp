/*
 * Decides whether an application to buy currency is accepted and fills in the texts that follow
 * from its parameters. CheckBuyIn works in passes: it blanks derived texts, requires the given
 * values, looks codes up in the dictionaries, matches accounts to banks and finally writes the
 * spelled amount and the version. A failed test returns at once through DealRefusal or a shared
 * helper, so the order of the tests decides which message the user sees. Some missing values can
 * be chosen or computed on the way and are set through the same DealValues that later steps read.
 */
#include "buyincheck.h"

#include <cstdlib>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"

namespace dravilon {

using namespace currency;

namespace {

// A failed select counts the same as an absent code, so callers refuse in both cases.
bool HasCode(long type, long code) {
    sChoiceAnalytic a;
    a.AnalyticType = type;
    a.AnalyticCode = code;
    bool found = false;
    return a.Select(0, MainConnection, &found) == 1 && found;
}

// An empty text gives the zero date, which CheckBuyIn recognises by ToLong() == 0.
Date ReadDate(const CString& text) {
    return text.IsEmpty() ? Date(0L) : Date(text.GetString(), DATE_DDMMYYYY);
}

// "Значение параметра ... не выбрано": Yes answered.
bool AskToChoose(CWnd* parent, const CString& caption, const char* name, const CString& number) {
    CString text;
    text.Format("Значение параметра \"%s\" (%s) не выбрано. Заявка № %s.\r\n\r\nВыбрать данное значение из "
                "справочника?",
                caption.GetString(), name, number.GetString());
    return ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Предупреждение",
                        MB_YESNO | MB_ICONWARNING) == IDYES;
}

} // namespace

// One type object is shared by all calls; EnsureQueryType runs before each use, so callers need
// not load it themselves.
sQueryType& BuyInQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

int CheckBuyIn(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control, int form, const CheckDialogs& dialogs) {
    control = -1;
    BuyInQueryType();
    DealValues v(query);
    // Blanked before the first test, so a refused application keeps no bank name or spelled sum
    // from an earlier check.
    for (const char* name : {"BankBuyer", "BankSeller", "BankSpec", "BankBackSale", "ValISO", "AmountSpell",
                             "RateSpell", "DopInfoPr", "DopSoglText", "BasisNum", "BasisDate", "DopSogl",
                             "DopSoglDate"})
        v.Set(name, "");
    const CString number = v.Text("Num");
    DealRefusal r(BuyInQueryType(), number, parent, control, kRefused);

    const Date appDate = ReadDate(v.Text("003"));
    int refused = 0;
    if (!CheckDealHead(v, r, appDate, 1024, number, 1010, {}, refused)) return refused;
    long type = v.Long("NaZavtra");
    if (type < 1) {
        // With the form open there is no question, just the refusal. Without it, a chosen code is
        // written back and the check goes on; a missing chooseCode counts as nothing chosen.
        if (form || !AskToChoose(parent, r.Caption("NaZavtra"), "NaZavtra", number))
            return r.NotSet("NaZavtra", 1088);
        long code = 1;
        const int chosen = dialogs.chooseCode ? dialogs.chooseCode(parent, 955, code) : 0;
        if (chosen < 0) return r.Refuse("", 1088);
        if (chosen == 0) return r.NotSet("NaZavtra", 1088);
        type = code;
        CString t;
        t.Format("%ld", type);
        v.Set("NaZavtra", t);
    }
    Date calcDate = ReadDate(v.Text("CalcDate"));
    if (calcDate.ToLong() == 0 && !form && v.Has("CalcDate")) {
        Date next(0L);
        // The offset is one less than NaZavtra: 1 asks GetWorkDay for offset 0, 2 for offset 1. If
        // it fails, the date stays zero and is refused below.
        if (GetWorkDay(appDate, type - 1, next) == 1) {
            calcDate = next;
            char text[32] = {};
            calcDate.ToStr(text, sizeof text, DATE_DDMMYYYY);
            v.Set("CalcDate", text);
        }
    }
    if (calcDate.ToLong() == 0) return r.NotSet("CalcDate", 1092);
    const DealAccount accounts[] = {{"AccBuyer", 1011, "MFOB", 1003, "BankBuyer"},
                                    {"AccSeller", 1000, "MFOS", 1064, "BankSeller"},
                                    {"AccSpec", 1006, "MFOSP", 1007, "BankSpec"}};
    if (!CheckAccountsGiven(v, r, accounts, refused)) return refused;
    PurchaseAtRate s;
    if (!CheckPurchaseAtRate(v, r, 1015, s, refused)) return refused;
    const long val = s.val;
    const double amount = s.amount, rate = s.rate;
    if (v.Text("AccBackSale").IsEmpty()) return r.NotSet("AccBackSale", 1067);
    const long mfobk = v.Long("MFOBK");
    if (mfobk <= 0) return r.NotSet("MFOBK", 1068);
    if (v.Text("Target").IsEmpty()) return r.NotSet("Target", 1079);
    // Unlike NaZavtra, this is asked with the form open too, and No is accepted: the code stays
    // empty and the tests on it below are skipped. Yes without a choice is a refusal.
    if (v.Text("KodTNVED").IsEmpty() && AskToChoose(parent, r.Caption("KodTNVED"), "KodTNVED", number)) {
        long code = 1;
        const int chosen = dialogs.chooseCode ? dialogs.chooseCode(parent, 75, code) : 0;
        if (chosen < 0) return r.Refuse("", 1080);
        if (chosen == 0) return r.NotSet("KodTNVED", 1080);
        CString text;
        // Padded to four digits, so code 101 is stored as 0101.
        text.Format("%04i", static_cast<int>(code));
        v.Set("KodTNVED", text);
        if (v.Has("KodTNVEDName") && dialogs.enterName) {
            const sQueryTypeParam* p = BuyInQueryType().FindParamByName("KodTNVEDName");
            // The width is read from the type text: one character followed by (35) gives 35, any
            // other shape gives 0.
            const int width = p && p->Type[1] == '(' ? std::atoi(p->Type + 2) : 0;
            CString name;
            if (dialogs.enterName(parent, text, width, name)) v.Set("KodTNVEDName", name);
        }
    }
    // Read after the question, so that a code just chosen is seen here.
    const CString goods = v.Text("KodTNVED");
    if (!goods.IsEmpty() && v.Text("KodTNVEDName").IsEmpty()) return r.NotSet("KodTNVEDName", 1084);
    if (v.Text("BasisBuyer").IsEmpty()) return r.NotSet("BasisBuyer", 1021);
    const CString sequence = v.Text("OchPlat");
    if (sequence.IsEmpty()) return r.NotSet("OchPlat", 1094);

    const struct {
        const char* bank;
        int id;
        const char* text;
    } banks[] = {{"MFOB", 1003, "BankBuyer"}, {"MFOSP", 1007, "BankSpec"}, {"MFOS", 1064, "BankSeller"}};
    for (const auto& b : banks) {
        if (!CBankDict::GetAnalytic(v.Long(b.bank))) return r.NotInDictionary(b.bank, 3, b.id);
        v.Set(b.text, BankText(v.Long(b.bank)));
    }
    if (mfobk > 0) {
        if (!CBankDict::GetAnalytic(mfobk)) return r.NotInDictionary("MFOBK", 3, 1068);
        v.Set("BankBackSale", BankText(mfobk));
    }
    const auto* currency = CCurrencyDictionary::GetCurrencyAnalytic(val);
    if (!currency) return r.NotInDictionary("Val", 4, 1016);
    const char* iso = CCurrencyDictionary::GetISO(val);
    v.Set("ValISO", iso ? iso : "");
    // Codes of up to five characters are looked up, such as 8471; a ten-digit code or a plain 0
    // passes without a lookup.
    if (!goods.IsEmpty() && goods != "0" && goods.GetLength() <= 5 && !HasCode(75, std::atol(goods)))
        return r.NotInDictionary("KodTNVED", 75, 1080);
    if (!HasCode(900, std::atol(sequence))) return r.NotInDictionary("OchPlat", 900, 1094);
    // Runs after the bank lookups, so an unknown bank is reported as such and not as a wrong
    // account.
    for (const auto& a : accounts)
        if (!IsAccountOfBank(v.Text(a.account), v.Long(a.bank))) return r.WrongAccount(a.account, a.bank, a.accountId);
    if (!v.Text("AccBackSale").IsEmpty() && mfobk > 0 && !IsAccountOfBank(v.Text("AccBackSale"), mfobk))
        return r.WrongAccount("AccBackSale", "MFOBK", 1067);

    v.Set("AmountSpell", AmountInWords(amount));
    if (v.Has("RateSpell")) {
        // Rate itself is rewritten along with its spelling, so its text can change when the
        // application is accepted.
        const CString rateText = FormatMinDecimals(rate, 4);
        v.Set("Rate", rateText);
        v.Set("RateSpell", RateInRoubles(rate, val));
    }
    // Reached on acceptance alone: a refusal leaves TypeZaiavka, PunktN8 and PunktN10 as they
    // came.
    for (const char* name : {"DopSoglText", "TypeZaiavka", "PunktN8", "PunktN10"})
        v.Set(name, "");
    v.Set("DopInfoPr", AdditionalInfoText("", sequence));
    v.Set("Version", "3");
    return 1;
}

} // namespace dravilon
