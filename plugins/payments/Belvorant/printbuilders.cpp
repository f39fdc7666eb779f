// The print builders: per query type, the fields its register forms expect
// beside the query's own parameters (an amount with its currency, the date
// under one code, the receiver, deal-passport dates and codes with names).
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/passport.h"
#include "platform/marvosql/marvosql.h"
#include "reestr.h"

using CLIENT_SQUERY::sQuery;

namespace {

// A local CString receives the value, so each builder can use a parameter inline. What GetParam
// reports is not looked at here.
CString BuildParam(const sQuery& q, const char* name) {
    CString value;
    q.GetParam(name, value);
    return value;
}

// The amount as written with the process-wide delimiters; an empty text is 0.
// A text that is no amount throws MoneyStrError to the print's caller.
CString AmountText(const sQuery& q, const char* name) {
    // The text is read first because an amount is parsed only when something was written;
    // otherwise the default Money is printed.
    const CString text = BuildParam(q, name);
    Money amount;
    if (!text.IsEmpty()) amount.Reset(text.GetString());
    char buffer[Money::StrSize] = {};
    return amount.ToStr(buffer);
}

// Exactly "974" becomes "BYR" and "933" becomes "BYN". Any other text that starts with a digit and
// has a non-zero number is returned as it came, so "840" stays "840".
CString MappedCurrency(const CString& text) {
    if (text == "974") return "BYR";
    if (text == "933") return "BYN";
    const char* s = text.GetString();
    while (*s == ' ')
        ++s;
    // An empty text, a text starting with a letter, or a zero such as "000" gives the national
    // currency of the global data. Blanks before the first character are skipped for this test
    // only.
    if (!(*s >= '0' && *s <= '9') || std::atol(s) == 0) return GetGlobalData()->NatCurrencyISO;
    return text;
}

// The blank goes in even when one side is empty.
CString Join(const CString& a, const CString& b) {
    return a + " " + b;
}

// Keeps a value that the block already has: an item with text stays as it is, an empty one is
// filled, and a missing one is added. AddField, in contrast, adds without looking for an existing
// item.
void FillWhenEmpty(CDocShowArray& block, const char* code, const CString& value) {
    if (sItemDocShow* item = block.GetItemByCodeStr(code, 0)) {
        if (item->strValue.IsEmpty()) item->strValue = value;
        return;
    }
    AddField(block, code, value);
}

// City "Minsk" and name "Bank" give "Minsk, Bank"; without a city the name stands alone, with no
// leading comma.
CString ReceiverText(const sQuery& q) {
    const CString city = BuildParam(q, "KredCity"), name = BuildParam(q, "KorName");
    return city.IsEmpty() ? name : city + ", " + name;
}

// The amount and its currency go into a field of their own. For bank number 7 the same text also
// replaces the value of the query's own "004" item, if the block has one; without a passport that
// step is skipped.
void Row9(const sQuery& q, CDocShowArray& b) {
    const CString amount = Join(AmountText(q, "004"), MappedCurrency(BuildParam(q, "ISO")));
    AddField(b, "Amount", amount);
    const Passport* p = GetPassport();
    if (p && GetBankNoByName(p->BankName) == 7)
        if (sItemDocShow* item = b.GetItemByCodeStr("004", 0)) item->strValue = amount;
}

void RowDate003(const sQuery& q, CDocShowArray& b) {
    AddField(b, "Date", BuildParam(q, "003"));
}

// Shared by types 18 and 63, which differ only in the parameter that holds the amount. That amount
// is taken as written, not through AmountText, so it is neither reformatted nor able to throw
// MoneyStrError here.
void Row18or63(const sQuery& q, CDocShowArray& b, const char* amount) {
    FillWhenEmpty(b, "Receiver", ReceiverText(q));
    FillWhenEmpty(b, "Amount", Join(BuildParam(q, amount), BuildParam(q, "I32")));
}

void Row18(const sQuery& q, CDocShowArray& b) {
    Row18or63(q, b, "M05");
}

void Row63(const sQuery& q, CDocShowArray& b) {
    Row18or63(q, b, "005");
}

void Row25(const sQuery& q, CDocShowArray& b) {
    AddField(b, "Date", BuildParam(q, "003"));
    const CString names = JoinAnalyticNames(BuildParam(q, "PrivateSum"));
    // JoinAnalyticNames ends each name with "; ", so the last two characters are cut: "A; B; "
    // becomes "A; B". The length test covers the empty result, when no code was found.
    AddField(b, "AnName", names.GetLength() >= 2 ? names.Left(names.GetLength() - 2) : CString());
    AddField(b, "Amount", Join(AmountText(q, "004"), BuildParam(q, "Curval")));
}

void Row29(const sQuery& q, CDocShowArray& b) {
    AddField(b, "Date", BuildParam(q, "DatePlt"));
    AddField(b, "Amount", Join(AmountText(q, "004"), MappedCurrency(BuildParam(q, "ISO"))));
}

void Row42(const sQuery& q, CDocShowArray& b) {
    AddField(b, "Date", BuildParam(q, "003"));
    // The zeroed buffer is handed over with its size, and the printable form of the IBAN is what
    // the form shows.
    char iban[64] = {};
    q.IBAN.Get(iban, sizeof iban, IBAN_PRINTABLE);
    AddField(b, "Acc", iban);
    CString count;
    // CountTableRows returns a long, which "%ld" has to match.
    count.Format("%ld", CountTableRows(BuildParam(q, "_Table")));
    AddField(b, "CountDoc", count);
}

void Row48(const sQuery& q, CDocShowArray& b) {
    AddField(b, "Amount", Join(AmountText(q, "M05"), BuildParam(q, "I32")));
}

void Row49(const sQuery& q, CDocShowArray& b) {
    AddField(b, "Amount", Join(AmountText(q, "M05"), BuildParam(q, "RUB")));
}

// Adds no fields, yet gives type 52 a builder, so ReestrPrintBuilderOf returns a non-null pointer
// for it.
void Row52(const sQuery&, CDocShowArray&) {}

// A code followed by its name, when the dictionary names it.
void AppendCodeName(CDocShowArray& b, const char* code, long analyticType) {
    // Works on an item already in the block and does nothing when there is none. The code is read
    // with atol, so a text without leading digits is looked up as 0.
    sItemDocShow* item = b.GetItemByCodeStr(code, 0);
    if (!item) return;
    sChoiceAnalytic a;
    a.AnalyticType = analyticType;
    a.AnalyticCode = std::atol(item->strValue.GetString());
    bool found = false;
    a.Select(0, MainConnection, &found);
    // The text changes only for a found, non-empty name: "12" becomes "12 - Name". Otherwise the
    // bare code stays, without a dangling dash.
    if (found && a.AnalyticName[0]) item->strValue = item->strValue + " - " + a.AnalyticName;
}

// Rewrites items that the block already holds and adds none; a missing item is skipped. The date
// codes are passed in because types 53 and 54 have different ones, and the flag turns on the steps
// for numbers and dictionary names that only type 53 needs.
void DealPassportSteps(CDocShowArray& b, std::initializer_list<const char*> dates, bool codes) {
    if (sItemDocShow* time = b.GetItemByCodeStr("Time", 0)) {
        const Date d(time->strValue.GetString(), Date::GetFormat()); // a bad date stops the print
        char buffer[Date::StrSize] = {};
        time->strValue = d.ToStr(buffer, DATE_DDMMYYYY);
    }
    for (const char* code : dates)
        if (sItemDocShow* item = b.GetItemByCodeStr(code, 0)) item->strValue = ShortDateToText(item->strValue);
    if (!codes) return;
    // A last number of "0" is printed as blank.
    if (sItemDocShow* last = b.GetItemByCodeStr("PSPNumLast", 0))
        if (last->strValue == "0") last->strValue.Empty();
    AppendCodeName(b, "PSPCode", 314);
    AppendCodeName(b, "ContrCtry", 18);
}

void Row53(const sQuery&, CDocShowArray& b) {
    DealPassportSteps(b, {"VneshDate", "PermissDate"}, true);
}

// Type 54 has more dates to convert but passes false, so its codes are printed without names.
void Row54(const sQuery&, CDocShowArray& b) {
    DealPassportSteps(b, {"VneshDate", "PltTrDate", "PermissDate", "PSPDateAdd"}, false);
}

void Row62(const sQuery& q, CDocShowArray& b) {
    FillWhenEmpty(b, "Receiver", ReceiverText(q));
    // The amount is checked here before FillWhenEmpty checks it again, because the argument would
    // be built first: AmountText could then throw on a bad "004" although the block already has an
    // amount.
    const sItemDocShow* amount = b.GetItemByCodeStr("Amount", 0);
    if (!amount || amount->strValue.IsEmpty())
        FillWhenEmpty(b, "Amount", Join(AmountText(q, "004"), BuildParam(q, "ISO")));
}

} // namespace

void AddField(CDocShowArray& list, const char* code, const CString& value) {
    list.Add(CString(code), value);
}

// Types 17 and 20 share one builder. A type not listed gives nullptr, so the result has to be
// tested before it is called.
ReestrPrintBuilder ReestrPrintBuilderOf(long queryType) {
    switch (queryType) {
    case 9: return Row9;
    case 17: return RowDate003;
    case 18: return Row18;
    case 20: return RowDate003;
    case 25: return Row25;
    case 29: return Row29;
    case 42: return Row42;
    case 48: return Row48;
    case 49: return Row49;
    case 52: return Row52;
    case 53: return Row53;
    case 54: return Row54;
    case 62: return Row62;
    case 63: return Row63;
    }
    return nullptr;
}

// Each code stands between a byte 0xB9 and the next '$'. Writing that byte as #, "#5$ #7$" gives
// the names of 5 and 7 as "A; B; ", in the order of the text. A code that is not in the list is
// skipped, a repeated code repeats its name, and a null text gives an empty result.
CString JoinAnalyticNames(const char* text) {
    std::vector<sAnalytic> names;
    LoadAnalyticNames(names, 2, MainConnection, 1);
    CString result;
    const char* s = text ? text : "";
    while ((s = std::strchr(s, '\xB9')) != nullptr) {
        ++s;
        const char* end = std::strchr(s, '$');
        const long code = std::atol(CString(s, end ? static_cast<int>(end - s) : static_cast<int>(std::strlen(s))));
        // A code without a closing '$' ends the scan and adds no name.
        if (!end) break;
        s = end + 1;
        for (const sAnalytic& a : names)
            if (a.AnalyticCode == code) {
                result += a.Name;
                result += "; ";
                break;
            }
    }
    return result;
}

// Counts the occurrences of "Npp" in the text, stepping over the three characters of each match:
// "Npp 1 Npp 2" gives 2. A null text gives 0.
long CountTableRows(const char* text) {
    long count = 0;
    for (const char* s = text ? text : ""; (s = std::strstr(s, "Npp")) != nullptr; s += 3)
        ++count;
    return count;
}
