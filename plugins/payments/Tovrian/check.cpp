// The payment details' check and the summary of what they refer to.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/payments/common/paycommon.h"
#include "querytype.h"
#include "squery.h"
#include "tovrian.h"

using CLIENT_SQUERY::sQuery;

namespace tovrian {

namespace {

// Decides whether a payment details query may be accepted, and completes it when it may. Both
// references, PP and PL, are read by the same code into a Reference, which then serves the check
// and the summary. The check stops at the first bad field, shows one message and hands back the
// control to go to. The query is changed only after the last possible refusal: Info gets the
// summary and an unticked reference loses its values. The query type's record, kept in a static
// here, supplies the captions for the messages.
sQueryType& TypeRecord() {
    static sQueryType type;
    // Empty Params mean that nothing is loaded yet, so a load that brought no parameters is tried
    // again at the next call.
    if (type.Params.empty()) {
        type.QueryType = kQueryType;
        type.Load(MainConnection);
        // Set again so that LoadParams works with this type whatever Load left in the field.
        type.QueryType = kQueryType;
        type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

// One kind of reference (the payment order "PP" or the list "PL").
struct Reference {
    long check = 0;
    CString number;
    Date date{0L};
    Money amount;
    // False only when there was a text and it could not be converted; an empty amount leaves it
    // true.
    bool amountRead = true;
    // -1 means no currency, both here and in the stored parameter.
    long currency = -1;
};

// Parameter names are the prefix plus a common ending: "PP" and "Num" give "PPNum". A bad date or
// amount does not throw out of here; it is turned into a value that the check refuses.
Reference ReadReference(const sQuery& q, const char* prefix) {
    Reference r;
    auto value = [&](const char* name) {
        CString v;
        q.GetParam(CString(prefix) + name, v);
        return v;
    };
    // An empty or non-numeric text gives 0, so a missing tick counts as unticked.
    r.check = std::atol(value("Check"));
    r.number = value("Num");
    const CString date = value("Date").Trim();
    if (!date.IsEmpty()) {
        try {
            r.date = date.GetString();
        } catch (...) {
            // An unreadable date ends as the same zero as an empty one, so the check needs one
            // test for both.
            r.date = Date(0L);
        }
    }
    const CString amount = value("Amount").Trim();
    if (!amount.IsEmpty()) {
        try {
            r.amount = Money(amount.GetString());
        } catch (...) {
            r.amount = Money(0.0);
            r.amountRead = false;
        }
    }
    const CString currency = value("Currency").Trim();
    // Without the test for empty, atol would give 0, which differs from -1 and would pass as a
    // chosen currency.
    r.currency = currency.IsEmpty() ? -1 : std::atol(currency);
    return r;
}

// The currency's word for amounts: the fifth text of GetNameQuantity's last row.
CString CurrencyWord(long currency) {
    MarvoSql* sql = MainConnection;
    if (!sql) return CString();
    LONG code = currency, kind = 0;
    char iso[2] = {};
    sql->SetProcCmd("GetNameQuantity");
    sql->SetParam("@Code", &code);
    sql->SetParam("@ISO", iso);
    sql->SetParam("@DocType", &kind);
    CString word;
    if (sql->Send())
        while (sql->Exec())
            if (sql->ResType == CS_ROW_RESULT) {
                // Eight columns are bound in order, each with room for 250 characters and the
                // closing zero.
                char texts[8][251] = {};
                sql->Flush();
                for (auto& t : texts)
                    sql->Bind(t, 250);
                while (sql->Fetch())
                    word = texts[4];
            }
    // Taken after the result sets have been read through. Any value but 1 is shown as an error and
    // gives an empty word; the caller carries on with it and does not refuse the query.
    const long rc = sql->GetReturnValue();
    if (rc != 1) {
        ShowError(rc);
        return CString();
    }
    return word;
}

void ReferenceTexts(const Reference& r, CString& amount, CString& word, CString& date) {
    // For currency 974 an amount of 2500 gives "2500"; for 840 an amount of 100.5 gives "100.50".
    // The check has already refused fractions in 974, so nothing is rounded away here.
    amount.Format(r.currency == 974 ? "%.0f" : "%.2f", r.amount.ToDouble());
    word = CurrencyWord(r.currency);
    char text[Date::StrSize] = {};
    if (r.date.ToLong() != 0) r.date.ToStr(text, Date::GetFormat());
    date = text;
}

} // namespace

// Fields are tested in a fixed order: account, at least one tick, the PP fields, the PL fields,
// the message text. controlId is written only on a refusal, so the caller should give it a
// starting value.
long CheckQueryInternal(sQuery& query, CWnd* parent, int& controlId) {
    CModuleResourceManage resources(Instance());
    CWaitCursor wait;
    const sQueryType& type = TypeRecord();
    auto refuse = [&](int control, const CString& text) {
        controlId = control;
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Сообщение", MB_OK | MB_ICONWARNING);
        return kRefused;
    };
    auto missing = [&](int control, const char* name) {
        CString text;
        text.Format(LoadString(1), GetQueryParamCaption(name, type).GetString(), name);
        return refuse(control, text);
    };
    CString account, message;
    query.GetParam("CurrAcc", account);
    query.GetParam("Msg", message);
    const Reference pp = ReadReference(query, "PP"), pl = ReadReference(query, "PL");
    if (IBAN(account.Trim().GetString()).IsEmpty()) return missing(IDC_ACCOUNT, "CurrAcc");
    if (pp.check == 0 && pl.check == 0) {
        CString text;
        text.Format(LoadString(2), GetQueryParamCaption("PPCheck", type).GetString(), "PPCheck",
                    GetQueryParamCaption("PLCheck", type).GetString(), "PLCheck");
        return refuse(IDC_PP_CHECK, text);
    }
    // Holds references to pp and pl, which live until the function ends, so the table can be used
    // again for the clearing below.
    const struct {
        const Reference& r;
        const char* prefix;
        int num, date, amount, currency;
    } kinds[] = {{pp, "PP", IDC_PP_NUM, IDC_PP_DATE, IDC_PP_AMOUNT, IDC_PP_CURRENCY},
                 {pl, "PL", IDC_PL_NUM, IDC_PL_DATE, IDC_PL_AMOUNT, IDC_PL_CURRENCY}};
    for (const auto& k : kinds) {
        // Values left in an unticked reference do not count: PLNum "7" with PLCheck "0" is
        // accepted.
        if (k.r.check == 0) continue;
        const CString prefix = k.prefix;
        // Trim changes the string it is called on, hence the copy.
        if (CString(k.r.number).Trim().IsEmpty()) return missing(k.num, prefix + "Num");
        if (k.r.date.ToLong() == 0) return missing(k.date, prefix + "Date");
        // A payment's amount is above zero: a negative one is refused as none.
        if (!k.r.amountRead || !IsPayableAmount(k.r.amount.ToDouble()))
            return missing(k.amount, prefix + "Amount");
        // 100.50 in currency 974 is refused because floor gives 100; the same amount in 840
        // passes.
        if (k.r.currency == 974 && k.r.amount.ToDouble() != std::floor(k.r.amount.ToDouble())) {
            const CString name = prefix + "Amount";
            CString text;
            text.Format("Параметр \"%s\" (%s) должен быть без дробной части.",
                        GetQueryParamCaption(name, type).GetString(), name.GetString());
            return refuse(k.amount, text);
        }
        if (k.r.currency == -1) return missing(k.currency, prefix + "Currency");
    }
    if (CString(message).TrimLeft().IsEmpty()) return missing(IDC_MSG, "Msg");

    // A query without an Info parameter skips the summary, and with it the database calls for the
    // currency word.
    bool hasInfo = false;
    for (const sInputParam& p : query.InputParams)
        if (std::strcmp(p.Name, "Info") == 0) hasInfo = true;
    if (hasInfo) {
        CString info, amount, word, date;
        if (pl.check != 0) {
            ReferenceTexts(pl, amount, word, date);
            info.Format("список № %s от %s г. на сумму %s %s", pl.number.GetString(), date.GetString(),
                        amount.GetString(), word.GetString());
        }
        if (pp.check != 0) {
            ReferenceTexts(pp, amount, word, date);
            CString part;
            // With a list before it, the order's part continues the sentence and starts with a
            // space; alone it has its own opening. Both formats take the same four strings in the
            // same order.
            part.Format(pl.check != 0
                            ? " к платежному поручению № %s от %s г. на сумму %s %s"
                            : "назначение платежа платежного поручения № %s от %s г. на сумму %s %s",
                        pp.number.GetString(), date.GetString(), amount.GetString(), word.GetString());
            info += part;
        }
        for (sInputParam& p : query.InputParams)
            if (std::strcmp(p.Name, "Info") == 0) p.Value = info;
    }
    // An emptied Check reads back as 0, so a later check of the same query still sees the
    // reference as unticked.
    for (const auto& k : kinds) {
        if (k.r.check != 0) continue;
        for (sInputParam& p : query.InputParams)
            for (const char* name : {"Check", "Num", "Date", "Amount", "Currency"})
                if (CString(p.Name) == CString(k.prefix) + name) p.Value.Empty();
    }
    return kAccepted;
}

} // namespace tovrian
