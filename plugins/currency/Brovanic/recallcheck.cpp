/*
 * Validates a recall held in a query record and completes the texts derived from it, with the
 * currency name fetched from the database. CheckRecall goes through the parameters in a fixed
 * order and returns at the first bad one with the control to focus; the derived texts are filled
 * in once the last test has passed. The static record behind RecallQueryType supplies the captions
 * for the refusals. GetCurrencyName also serves the form, which writes the same parameter when it
 * saves.
 */
#include "recallcheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/currency/common/dealcheck.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "core/ostrevan/showerror.h"
#include "textfuncs.h"

namespace brovanic {

using namespace currency;

sQueryType& RecallQueryType() {
    static sQueryType type;
    EnsureQueryType(type, kQueryType);
    return type;
}

CString GetCurrencyName(long currency, double amount) {
    char forms[8][251] = {};
    MarvoSql own;
    if (own.CreateConnect()) {
        long code = currency, docType = 0;
        own.SetProcCmd("GetNameQuantity");
        own.SetParam("@Code", &code);
        own.SetParam("@ISO", "", CS_INPUTVALUE, 256);
        own.SetParam("@DocType", &docType);
        if (own.Send())
            while (own.Exec()) {
                if (own.ResType != CS_ROW_RESULT) continue;
                own.Flush();
                for (auto& f : forms)
                    own.Bind(f, 250);
                // The last row counts.
                while (own.Fetch()) {
                }
            }
    }
    const long rc = own.GetReturnValue();
    if (rc != 1) {
        ShowError(rc);
        return CString();
    }
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.2f", amount);
    const char* point = std::strchr(text, '.');
    // An amount too long for the buffer is cut before its point; the digit then counts as 0 and
    // the third form is taken.
    const char digit = point && point > text ? point[-1] : '0';
    // The three forms lie in columns 0, 2 and 4 of the row: 21.00 takes forms[0], 23.00 forms[2]
    // and 25.00 forms[4].
    const char* form = digit == '1' ? forms[0] : (digit >= '2' && digit <= '4') ? forms[2] : forms[4];
    std::string name = form;
    ConvertCaseCyr(name.data(), 1, 1);
    return CString(name.c_str());
}

namespace {

// The recall's own refusal text: the caption and the name of the parameter.
int NotSet(DealRefusal& r, const char* name, int control,
           const char* format = "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\n") {
    CString text;
    text.Format(format, r.Caption(name).GetString(), name);
    return r.Refuse(text, control);
}

} // namespace

int CheckRecall(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control) {
    control = -1;
    RecallQueryType();
    DealValues v(query);
    // Done ahead of the tests, so even a refused record has lost its old print texts.
    v.Set("Version", "2");
    for (const char* name : {"RateSpell", "TypePr", "AccRetPr"})
        v.Set(name, "");
    DealRefusal r(RecallQueryType(), v.Text("Num"), parent, control, kRefused);

    const CString typeText = v.Text("Type");
    // An empty type must not reach atol, which would give 0 and let it pass as a purchase.
    const long kind = typeText.IsEmpty() ? -1 : std::atol(typeText);
    if (kind != 0 && kind != 1)
        return NotSet(r, "Type", 1006,
                      "Параметр \"%s\" (%s) не задан либо значение не 0-покупка или 1-продажа.");
    const CString number = v.Text("Num");
    if (number.IsEmpty() || number == "0") return NotSet(r, "Num", 1000);
    Date date(0L);
    if (!v.Text("Date").IsEmpty()) date = Date(v.Text("Date").GetString(), DATE_DDMMYYYY);
    if (date.ToLong() == 0) return NotSet(r, "Date", 1001);
    // A negative amount or rate recalls no application.
    const double amount = v.Number("Amount");
    // A negative amount that IsZeroAmount takes for zero passes, as zero itself does.
    if (amount < 0 && !IsZeroAmount(amount)) return NotSet(r, "Amount", 1002);
    const double rate = v.Number("Rate");
    const long stock = v.Long("IsStockRate");
    // A zero rate needs the exchange flag; a negative one is refused even with it.
    if ((rate == 0 && stock == 0) || rate < 0) return NotSet(r, "Rate", 1018);
    const CString valText = v.Text("ValCode");
    const long currency = std::atol(valText);
    if (valText.IsEmpty() || currency <= 0) return NotSet(r, "ValCode", 1003);
    if (v.Text("AccRet").IsEmpty()) return NotSet(r, "AccRet", 1004);
    CString bank = v.Text("BankRet");
    if (bank.IsEmpty() || bank == "-1") return NotSet(r, "BankRet", 1005);

    // A short text is a bank code of the old forms: its BIC goes in its place.
    if (bank.GetLength() < 4) {
        const char* bic = CBankDict::GetBICbyCode(std::atol(bank));
        bank = bic ? bic : "";
        v.Set("BankRet", bank);
    }
    // The test for the parameter comes first because the name costs a connection and a procedure
    // call.
    if (v.Has("CurrName")) v.Set("CurrName", GetCurrencyName(currency, amount));
    if (v.Has("BankNameRet")) {
        // Looked up by BIC, so this has to follow the replacement of a short code above.
        const long code = CBankDict::GetCodebyBIC(bank);
        if (code > 0) v.Set("BankNameRet", CBankDict::GetNameByCode(code, 0).c_str());
    }
    if (v.Has("RateSpell")) {
        // A rate given wins over the exchange flag: 2.5 prints as "по курсу 2.50" whether or not
        // the flag is set.
        if (rate != 0)
            v.Set("RateSpell", "по курсу " + FormatMinDecimals(rate, 2));
        else if (stock)
            v.Set("RateSpell", "по курсу биржи");
    }
    v.Set("TypePr", kind == 0 ? "покупку" : "продажу");
    v.Set("AccRetPr", kind == 0 ? "Белорусские рубли" : "Иностранную валюту");
    return 1;
}

} // namespace brovanic
