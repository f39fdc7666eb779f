/*
 * Checks a cash order and fills in the values it is printed with. CheckQueryInternal is the way
 * in; it runs Check, which reads the parameters in one pass, refuses at the first wrong value with
 * a message and the control to go to, and then looks up the purpose, the cash desk and the
 * currency. The results are written into the query's own parameters as the check goes, so a
 * refused query may be partly filled. LoadCashDesks and NationalCurrency serve callers outside as
 * well.
 */
#include "ordercheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "analyticchoice.h"
#include "checkmsg.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "querytype.h"
#include "textfuncs.h"
#include "waitcursor.h"

namespace tavisco {

// Reads the records of analytic 549 and splits their contents: part 2 is the centre, part 3 the
// address. Check reads the same parts for the chosen desk.
std::vector<sCashDesk> LoadCashDesks() {
    std::vector<sChoiceAnalytic> codes;
    LoadChoiceAnalytics(codes, 549, MainConnection, 1);
    std::vector<sCashDesk> desks;
    for (sChoiceAnalytic& c : codes) {
        // One buffer serves both parts, so each has to be taken over before the next call fills it
        // again.
        char part[sChoiceAnalytic::kContentsPartSize] = {};
        sCashDesk d;
        d.Code = c.AnalyticCode;
        d.Name = c.AnalyticName;
        // A centre that is empty or not a number becomes 0.
        d.Centre = std::atol(c.GetContentsPart(2, part));
        d.Address = c.GetContentsPart(3, part);
        desks.push_back(d);
    }
    return desks;
}

// Gives 933 once the denomination is in force and 974 before it. It is asked anew on each call and
// not kept.
long NationalCurrency() {
    return IsDenomination(MainConnection) == 1 ? 933 : 974;
}

namespace {

const sQueryType& OrderType() {
    static sQueryType type;
    // The type is loaded once and kept for later checks. If loading brings no parameters, the list
    // stays empty and the next call tries again.
    if (type.Params.empty()) {
        type = sQueryType();
        type.QueryType = kQueryType;
        if (type.Load(MainConnection) == 1) type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

// The printable account of the query: its IBAN in IBAN mode, else its text.
CString AccountText(const Account& account) {
    const GlobalData* global = GetGlobalData();
    if (global && global->IbanMode == 1) {
        IBAN iban;
        long found = 0;
        IBAN::SelectIBAN(account.GetClient(), iban, found, MainConnection, account.GetKey());
        char text[64] = {};
        iban.Get(text, 0);
        return text;
    }
    char text[32] = {};
    account.ToStr(text, 0);
    return text;
}

// Returns 1 for a good order and kRefused otherwise. The refusals run from the plain values to the
// dictionaries, so the lookups are made only for an order whose own values are in range.
int Check(CLIENT_SQUERY::sQuery& q, CWnd* owner, int* control) {
    orn::plug::WaitCursor wait;
    const sQueryType& type = OrderType();
    Passport passport;
    LoadPassport(passport, MainConnection);

    // The map points into q.InputParams, so no parameter may be added or removed while it is in
    // use. Of two with the same name, the later one is kept.
    std::map<std::string, sInputParam*> at;
    // -1 means not given. An empty parameter leaves it so, while a text such as "abc" becomes 0
    // and is left to the dictionary to refuse.
    long goal = -1, currency = -1, desk = -1;
    Money amount;
    CString amountText, numberText;
    bool hasNumber = false;
    Date date(0L);
    for (sInputParam& p : q.InputParams) {
        const std::string name = p.Name;
        at[name] = &p;
        if (name == "Version") {
            p.Value = "2";
        } else if (name == "ClientAimCode") {
            if (!p.Value.IsEmpty()) goal = std::atol(p.Value);
        } else if (name == "ClientAimUse" || name == "MyClientCashCBU" || name == "MyClientRecMoney" ||
                   name == "CashCBU" || name == "CashAdres" || name == "Curval" || name == "M04" ||
                   name == "SymByWords") {
            // These are results of the check. They are emptied first, so that values from an
            // earlier run do not outlast a refusal.
            p.Value.Empty();
        } else if (name == "004") {
            amountText = p.Value;
            try {
                amount = Money(p.Value.GetString());
            } catch (const MoneyError&) {
                // A text that is no amount counts as 0, which the test for a positive amount
                // refuses below.
                amount = Money(0.0);
            }
        } else if (name == "Val") {
            if (!p.Value.IsEmpty()) currency = std::atol(p.Value);
        } else if (name == "002") {
            hasNumber = true;
            numberText = p.Value;
        } else if (name == "003") {
            try {
                date = p.Value.IsEmpty() ? Date(0L) : Date(p.Value.GetString(), Date::Format);
            } catch (const DateError&) {
                // A date that cannot be read is treated like an empty one and refused as not set.
                date = Date(0L);
            }
        } else if (name == "CashID") {
            if (!p.Value.IsEmpty()) desk = std::atol(p.Value);
        } else if (name == "012") {
            p.Value = CBankDict::GetBICByDate(passport.MFO).c_str();
        } else if (name == "014") {
            p.Value = AccountText(q.Account);
        } else if (name == "016") {
            p.Value = passport.NameFirma;
        }
    }
    // Writes to a parameter the query has and passes over one it lacks; it never adds any.
    const auto set = [&](const char* name, const CString& value) {
        auto it = at.find(name);
        if (it != at.end()) it->second->Value = value;
    };
    const CString number = hasNumber ? numberText : CString("отсутствует");
    const auto title = [&](const char* name) { return GetQueryParamCaption(name, type); };
    // The control is set before the message is shown, and the result can be returned straight from
    // the failing test.
    const auto refuse = [&](const CString& text, int id) {
        if (control) *control = id;
        orn::checkmsg::Show(owner, text);
        return kRefused;
    };
    const auto notSet = [&](const char* name, int id) {
        CString text;
        text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.",
                    title(name).GetString(), name);
        return refuse(text, id);
    };
    const long national = NationalCurrency();

    // atol reads leading digits, so "abc" and "0" both fail, while "12" passes.
    if (!hasNumber || numberText.IsEmpty() || std::atol(numberText) < 1)
        return refuse(orn::checkmsg::ParamNotSet(title("002"), "002", number), 1004);
    if (date.ToLong() == 0) return refuse(orn::checkmsg::ParamNotSet(title("003"), "003", number), 1005);
    // An order is for an amount to receive: a negative one is no order.
    if (amount <= 0.0) return notSet("004", 1006);
    if (currency != national && currency != 840 && currency != 978 && currency != 643) {
        CString text;
        text.Format("Параметр \"%s\" (%s) не задан либо выбран код отличный от %ld, 840, 978, 643",
                    title("Val").GetString(), "Val", national);
        return refuse(text, 1023);
    }
    // Amounts in currency 974 have to be whole: 1500.50 leaves 0.50 and is refused, 1500.00
    // passes. The margin of 0.005 keeps a rounding remainder of the double from counting as a
    // fraction.
    if (currency == 974 && std::fabs(amount.ToDouble() - std::trunc(amount.ToDouble())) >= 0.005) {
        CString text;
        text.Format("Введенная сумма в параметре \"%s\" (%s) должна быть без дробной части.",
                    title("004").GetString(), "004");
        return refuse(text, 1006);
    }
    if (goal < 0) return notSet("ClientAimCode", 1028);
    if (desk < 0) return notSet("CashID", 1027);

    bool found = false;
    sChoiceAnalytic aim;
    aim.AnalyticType = 479;
    aim.AnalyticCode = goal;
    if (aim.Select(0, MainConnection, &found) != 1 || !found || !aim.IsOpen)
        return refuse(orn::checkmsg::CodeNotInAnalytic(title("ClientAimCode"), "ClientAimCode", 479, number),
                      1028);
    set("ClientAimUse", aim.AnalyticName);

    sChoiceAnalytic cash;
    cash.AnalyticType = 549;
    cash.AnalyticCode = desk;
    // Reset because the lookup of the purpose has left it true.
    found = false;
    if (cash.Select(0, MainConnection, &found) != 1 || !found || !cash.IsOpen)
        return refuse(orn::checkmsg::CodeNotInAnalytic(title("CashID"), "CashID", 549, number), 1027);
    // The four desk values are filled together or not at all, when the query has every one of
    // them.
    if (at.count("MyClientCashCBU") && at.count("MyClientRecMoney") && at.count("CashAdres") &&
        at.count("CashCBU")) {
        char centre[sChoiceAnalytic::kContentsPartSize] = {},
             address[sChoiceAnalytic::kContentsPartSize] = {};
        cash.GetContentsPart(2, centre);
        cash.GetContentsPart(3, address);
        char own[256] = {};
        // The bank's own setting is compared with the desk's centre as text; an empty setting
        // gives "0" even if the centre is empty too.
        GetBankSetting(3, own, MainConnection);
        set("MyClientRecMoney", cash.AnalyticName);
        set("MyClientCashCBU", own[0] && CString(own) == centre ? "1" : "0");
        set("CashCBU", centre);
        set("CashAdres", address);
    }

    // The dictionary is shared and is loaded by the first check that finds it empty.
    if (CCurrencyDictionary::m_CurrencyDictionary.empty())
        CCurrencyDictionary::InitDictionary(MainConnection);
    const sChoiceAnalytic* record = CCurrencyDictionary::GetCurrencyAnalytic(currency);
    if (!record || !record->IsOpen)
        return refuse(orn::checkmsg::CodeNotInAnalytic(title("Val"), "Val", 4, number), 1023);
    const char* iso = CCurrencyDictionary::GetISO(currency);
    set("Curval", iso ? iso : "");
    // The printed amount keeps the text as it was entered, except in 974, where "1500.00" is
    // printed as "1500".
    CString print = amountText;
    if (currency == 974) print.Format("%.0f", amount.ToDouble());
    set("M04", print);
    char words[kSumInWordsSize] = {};
    SumInWords(amount, words, currency, iso, 1, MainConnection, 1, 1, "");
    set("SymByWords", words);
    return 1;
}

} // namespace

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control) {
    // Set before anything can fail, so -1 tells the caller that no field was named. Both pointers
    // may be null: without a query the order is refused with no message, and without a control the
    // place is not reported.
    if (control) *control = -1;
    if (!query) return kRefused;
    return orn::checkmsg::Guard("CStdFormDlg::CheckQueryInternal", kRefused,
                                [&] { return Check(*query, owner, control); });
}

} // namespace tavisco
