#include "recallcheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "pluginlib/textfuncs.h"
#include "pluginlib/waitcursor.h"
#include "recallaccounts.h"

using CLIENT_SQUERY::sQuery;

namespace recall {

sQueryType& RecallQueryType(const sRecallKind& kind, bool reload) {
    // One record per type; each module compiles this code in, so it is the module's own.
    static std::map<long, sQueryType> records;
    sQueryType& type = records[kind.queryType];
    if (reload || type.Params.empty()) {
        type.QueryType = kind.queryType;
        type.Load(MainConnection);
        type.QueryType = kind.queryType;
        type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

namespace {

Date ParseDate(const CString& text) {
    if (text.IsEmpty()) return Date(0L);
    return Date(text.GetString(), DATE_DDMMYYYY); // throws on a text that is no date
}

bool SameDate(const Date& a, const Date& b) {
    return a.ToLong() == b.ToLong() && a.TimeToLong() == b.TimeToLong();
}

CString DateText(const Date& date) {
    char text[Date::StrSize] = {};
    date.ToStr(text, sizeof text, DATE_DDMMYYYY);
    return text;
}

CString Printable(const IBAN& account) {
    char text[IBAN::PrintSize] = {};
    account.Get(text, sizeof text, IBAN_PRINTABLE);
    return text;
}

CString Stored(const IBAN& account) {
    char text[IBAN::PrintSize] = {};
    account.Get(text, sizeof text, IBAN_STORED);
    return text;
}

CString MoneyText(const Money& amount) {
    char text[64] = {};
    amount.ToStr(text);
    return text;
}

long long Cents(const Money& amount) {
    return std::llround(amount.ToDouble() * 100);
}

CString OrderParam(const sQuery& q, const char* name) {
    CString value;
    q.GetParam(name, value);
    return value;
}

// The record's parameters the check reads (the last of a name wins) and
// those it may rewrite.
class Params {
public:
    explicit Params(sQuery& q) : m_q(q) {
        for (size_t i = 0; i < q.InputParams.size(); ++i)
            m_index[q.InputParams[i].Name] = i;
    }
    bool Has(const char* name) const { return m_index.count(name) != 0; }
    CString Get(const char* name) const {
        auto it = m_index.find(name);
        return it == m_index.end() ? CString() : m_q.InputParams[it->second].Value;
    }
    // Rewrites a parameter the record holds; nothing for one it lacks.
    void Set(const char* name, const CString& value) {
        auto it = m_index.find(name);
        if (it != m_index.end()) m_q.InputParams[it->second].Value = value;
    }

private:
    sQuery& m_q;
    std::map<std::string, size_t> m_index;
};

// What a refusal shows and where the focus goes.
struct Refusal {
    CString text;
    int control = -1;
};

class Checker {
public:
    Checker(const sRecallKind& kind, sQuery& q, CWnd* owner) : m_kind(kind), m_q(q), m_p(q), m_owner(owner) {}

    // 1, or kRefused with m_refusal set.
    int Run() {
        const sQueryType& type = RecallQueryType(m_kind);
        m_type = &type;
        return m_kind.Currency() ? RunCurrency() : RunRouble();
    }

    Refusal m_refusal;

private:
    CString Caption(const char* name) const {
        const sQueryTypeParam* p = m_type ? m_type->FindParamByName(name) : nullptr;
        return p ? CString(p->NameParam) : CString();
    }
    // A value not set: the rouble forms' text 7, the currency forms' library text.
    int NotSet(const char* name, int control) {
        if (m_kind.Currency())
            m_refusal.text = orn::checkmsg::ParamNotSet(Caption(name), name, ": отсутствует");
        else
            m_refusal.text.Format(m_kind.text7, Caption(name).GetString(), name);
        m_refusal.control = control;
        return kRefused;
    }
    int Text(const CString& text, int control = -1) {
        m_refusal.text = text;
        m_refusal.control = control;
        return kRefused;
    }
    int WrongOrderId() {
        CString text;
        text.Format(m_kind.text1, Caption("PP_ID").GetString(), "PP_ID");
        return Text(text, IDC_RC_CHOOSE);
    }
    int NotClientsAccount(const IBAN& account, bool inCurrency) {
        CString text;
        text.Format(inCurrency ? m_kind.text7 : m_kind.text6, Caption("Acc").GetString(), "Acc",
                    Printable(account).GetString());
        return Text(text);
    }
    bool Ask(const CString& question) {
        return ::MessageBox(m_owner ? m_owner->GetSafeHwnd() : nullptr, question, "Проверка параметров",
                            MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    }
    // The order the recall names, or null when it is no order of the recalled types.
    bool LoadOrder(long id, sQuery& order) {
        order.ID = id;
        if (order.Load(MainConnection, 1, 1, 1, nullptr) != 1) return false;
        return std::find(m_kind.recalledTypes.begin(), m_kind.recalledTypes.end(), order.QueryType) !=
               m_kind.recalledTypes.end();
    }
    CString Spell(const Money& amount, long currency) {
        char words[kSumInWordsSize] = {};
        SumInWords(amount, words, currency, nullptr, 0, MainConnection, 1, 1, "");
        return words;
    }

    int RunRouble();
    int RunCurrency();

    const sRecallKind& m_kind;
    sQuery& m_q;
    Params m_p;
    CWnd* m_owner;
    const sQueryType* m_type = nullptr;
};

int Checker::RunRouble() {
    const bool order = m_kind.form == Form::Order;
    const char* amountName = order ? "M04" : "Amount";
    if (m_p.Has("Version")) m_p.Set("Version", "2");
    const Date appDate = ParseDate(m_p.Get("003"));
    IBAN account(m_p.Get("Acc").GetString());
    CString number = m_p.Get("N_plt");
    Date date = ParseDate(m_p.Get("DatePlt"));
    CString amountText = m_p.Get(amountName);
    // Pyrrelin reads its amount up front; an amount that does not read is an error of the record.
    Money amount = order ? Money(amountText.GetString()) : Money();
    const long orderId = std::atoi(m_p.Get("PP_ID").GetString());
    CString recName = m_p.Get("ReceiverName"), recAcc = m_p.Get("ReceiverAcc"),
            recBank = m_p.Get("ReceiverBank"), recBankName = m_p.Get("ReceiverBankName");

    if (appDate.ToLong() == 0) return NotSet("003", IDC_RC_APPDATE);
    if (account.IsEmpty()) return NotSet("Acc", IDC_RC_ACCOUNT);
    {
        AccountList accounts;
        if (LoadAccountsList(accounts, true) != 1) return Text(m_kind.text5);
        if (!FindAccountEntry(account, 1, accounts.items)) return NotClientsAccount(account, false);
    }
    if (number.IsEmpty()) return NotSet("N_plt", IDC_RC_NUMBER);
    if (date.ToLong() == 0) return NotSet("DatePlt", IDC_RC_DATE);
    if (order) {
        // A recalled order's amount is above zero.
        if (Cents(amount) <= 0) return NotSet("M04", IDC_RC_AMOUNT_OR_CURRENCY);
        if (!IsDenomination(MainConnection) && std::ceil(amount.ToDouble()) > amount.ToDouble()) {
            CString text;
            text.Format("Значение параметра \"%s\" (%s) не должно содержать отличную от нуля дробную часть",
                        Caption("M04").GetString(), "M04");
            return Text(text, IDC_RC_AMOUNT_OR_CURRENCY);
        }
    }
    if (recName.IsEmpty()) return NotSet("ReceiverName", IDC_RC_RECNAME);
    if (recAcc.IsEmpty()) return NotSet("ReceiverAcc", IDC_RC_RECACC);
    if (recBank.IsEmpty()) return NotSet("ReceiverBank", IDC_RC_BANK_OR_AMOUNT);

    if (orderId > 0) {
        sQuery named;
        if (!LoadOrder(orderId, named)) return WrongOrderId();
        const CString oNumber = OrderParam(named, "N_plt"), oName = OrderParam(named, "KorName"),
                      oBank = OrderParam(named, "MFO2"), oBankName = OrderParam(named, "Bank2");
        const Date oDate = ParseDate(OrderParam(named, "DatePlt"));
        const IBAN oAcc(OrderParam(named, "Acc").GetString()),
            oRecAcc(OrderParam(named, "KorAcc").GetString());
        const Money oAmount(OrderParam(named, "004").GetString());
        const Money ownAmount = order ? amount : Money(amountText.GetString());
        const bool same = number == oNumber && SameDate(date, oDate) && account == oAcc &&
                          Cents(ownAmount) == Cents(oAmount) && recName == oName &&
                          IBAN(recAcc.GetString()) == oRecAcc && recBank == oBank;
        if (!same) {
            CString question;
            question.Format(m_kind.text2, Printable(account).GetString(), number.GetString(),
                            DateText(date).GetString(), MoneyText(ownAmount).GetString(), recName.GetString(),
                            Printable(IBAN(recAcc.GetString())).GetString(), recBank.GetString(),
                            recBankName.GetString(), static_cast<int>(orderId), Printable(oAcc).GetString(),
                            oNumber.GetString(), DateText(oDate).GetString(), MoneyText(oAmount).GetString(),
                            oName.GetString(), Printable(oRecAcc).GetString(), oBank.GetString(),
                            oBankName.GetString(), static_cast<int>(orderId));
            if (!Ask(question)) return Text("");
            CString amountValue;
            amountValue.Format("%.2f", oAmount.ToDouble());
            number = oNumber, date = oDate, account = oAcc, amount = oAmount, amountText = amountValue;
            recName = oName, recBank = oBank;
            // Pyrrelin keeps the beneficiary's account as the order prints it.
            recAcc = order ? Printable(oRecAcc) : Stored(oRecAcc);
            m_p.Set("N_plt", number);
            m_p.Set("DatePlt", DateText(date));
            m_p.Set("Acc", Stored(account));
            m_p.Set(amountName, amountValue);
            m_p.Set("ReceiverName", recName);
            m_p.Set("ReceiverAcc", recAcc);
            m_p.Set("ReceiverBank", recBank);
        }
    }

    if (m_kind.form == Form::Standing) {
        // A recalled standing order's amount is above zero, as the other recalls' are.
        try {
            if (Cents(Money(amountText.GetString())) <= 0) return NotSet("Amount", IDC_RC_AMOUNT_OR_CURRENCY);
        } catch (const MoneyStrError&) {
            return NotSet("Amount", IDC_RC_AMOUNT_OR_CURRENCY);
        }
    }

    if (m_p.Has("AmountSpell")) {
        Money spelled;
        if (order) {
            spelled = amount;
        } else {
            try {
                spelled = Money(amountText.GetString());
            } catch (const MoneyStrError&) {
                return NotSet("Amount", IDC_RC_AMOUNT_OR_CURRENCY);
            }
        }
        CString value;
        if (Cents(spelled) != 0)
            value.Format("%.2lf (%s)", spelled.ToDouble(), Spell(spelled, 0).GetString());
        m_p.Set("AmountSpell", value);
    }

    // The bank as the dictionary names it.
    const sBankAnalytic* bank = CBankDict::GetAnalytic(recBank.GetString());
    if (!bank) bank = CBankDict::GetAnalytic(std::atol(recBank.GetString()));
    if (bank && bank->IsOpen == 1) {
        const long code = bank->AnalyticCode;
        const std::string bic = CBankDict::GetBICByDate(code);
        m_p.Set("ReceiverBank", bic.c_str());
        if (!bic.empty()) m_p.Set("ReceiverBankName", bank->AnalyticName);
    }
    return 1;
}

int Checker::RunCurrency() {
    const bool order = m_kind.form == Form::CurrencyOrder;
    // The words are written again on acceptance; a refused recall keeps none.
    if (m_p.Has("026Spell")) m_p.Set("026Spell", "");
    const Date appDate = ParseDate(m_p.Get("003"));
    IBAN account(m_p.Get("Acc").GetString());
    CString number = m_p.Get("N_plt");
    Date date = ParseDate(m_p.Get("DatePlt"));
    const CString currencyText = m_p.Get("026");
    long currency = currencyText.IsEmpty() ? -1 : std::atoi(currencyText.GetString());
    Money amount = order ? Money(m_p.Get("M05").GetString()) : Money();
    const long orderId = std::atoi(m_p.Get("PP_ID").GetString());
    const bool ibanMode = GetGlobalData()->IbanMode == 1;

    auto accounts = [&]() -> int {
        AccountList list;
        if (LoadAccountsList(list, false) != 1) return Text(m_kind.text5);
        if (!FindAccountEntryByCurrency(account, 0, currency, list.items))
            return NotClientsAccount(account, ibanMode);
        return 1;
    };

    if (appDate.ToLong() == 0) return NotSet("003", IDC_RC_APPDATE);
    if (account.IsEmpty()) return NotSet("Acc", IDC_RC_ACCOUNT);
    if (!order)
        if (accounts() != 1) return kRefused;
    if (number.IsEmpty()) return NotSet("N_plt", IDC_RC_NUMBER);
    if (date.ToLong() == 0) return NotSet("DatePlt", IDC_RC_DATE);
    if (currency <= 0) return NotSet("026", IDC_RC_AMOUNT_OR_CURRENCY);
    if (order) {
        if (accounts() != 1) return kRefused;
        // A recalled order's amount is above zero.
        if (Cents(amount) <= 0) return NotSet("M05", IDC_RC_BANK_OR_AMOUNT);
    }

    if (orderId > 0) {
        sQuery named;
        if (!LoadOrder(orderId, named)) return WrongOrderId();
        // A currency order is numbered by "Number" or, as the picker lists it too, by "N_plt".
        CString oNumber = OrderParam(named, order ? "Number" : "N_plt");
        if (order && oNumber.IsEmpty()) oNumber = OrderParam(named, "N_plt");
        const Date oDate = ParseDate(OrderParam(named, order ? "Date" : "DatePlt"));
        const IBAN oAcc(OrderParam(named, "Acc").GetString());
        const long oCurrency = std::atoi(OrderParam(named, "026").GetString());
        const Money oAmount = order ? Money(OrderParam(named, "005").GetString()) : Money();
        const bool same = number == oNumber && SameDate(date, oDate) && account == oAcc &&
                          currency == oCurrency && Cents(amount) == Cents(oAmount);
        if (!same) {
            CString question;
            if (order)
                question.Format(m_kind.text2, Printable(account).GetString(), static_cast<int>(currency),
                                MoneyText(amount).GetString(), number.GetString(), DateText(date).GetString(),
                                static_cast<int>(orderId), Printable(oAcc).GetString(),
                                static_cast<int>(oCurrency), MoneyText(oAmount).GetString(),
                                oNumber.GetString(), DateText(oDate).GetString(), static_cast<int>(orderId));
            else
                question.Format(m_kind.text2, Printable(account).GetString(), static_cast<int>(currency),
                                number.GetString(), DateText(date).GetString(), static_cast<int>(orderId),
                                Printable(oAcc).GetString(), static_cast<int>(oCurrency), oNumber.GetString(),
                                DateText(oDate).GetString(), static_cast<int>(orderId));
            if (!Ask(question)) return Text("");
            number = oNumber, date = oDate, account = oAcc, currency = oCurrency, amount = oAmount;
            CString value;
            m_p.Set("N_plt", number);
            m_p.Set("DatePlt", DateText(date));
            m_p.Set("Acc", Stored(account));
            value.Format("%d", static_cast<int>(currency));
            m_p.Set("026", value);
            if (order) {
                value.Format("%.2f", amount.ToDouble());
                m_p.Set("M05", value);
            }
        }
    }

    if (m_p.Has("026Spell")) {
        CString value;
        if (order) {
            const char* iso = CCurrencyDictionary::GetISO(currency);
            value.Format("%.2f %s (%s)", amount.ToDouble(), iso ? iso : "",
                         Spell(amount, currency).GetString());
        } else {
            sChoiceAnalytic code;
            code.AnalyticType = 4;
            code.AnalyticCode = currency;
            if (code.Select(0, MainConnection) == 1 && code.IsOpen == 1)
                value.Format("в валюте %s", code.AnalyticName);
        }
        m_p.Set("026Spell", value);
    }
    return 1;
}

} // namespace

int CheckQueryInternal(const sRecallKind& kind, sQuery* query, CWnd* owner, int* control) {
    if (control) *control = -1;
    if (!query) return kRefused;
    CModuleResourceManage resources(kind.resources());
    orn::plug::WaitCursor wait;
    CString place;
    place.Format("%s::CheckQueryInternal", kind.dialogClass);
    return orn::checkmsg::Guard(place, kRefused, [&] {
        Checker checker(kind, *query, owner);
        const int rc = checker.Run();
        if (rc != 1) {
            if (!checker.m_refusal.text.IsEmpty()) orn::checkmsg::Show(owner, checker.m_refusal.text);
            if (control) *control = checker.m_refusal.control;
        }
        return rc;
    });
}

} // namespace recall
