// Print fields the forms of payment documents and SWIFT transfers need but
// queries do not store in that shape: the organisation's requisites, the
// amount and conversion text, the bank of a non-resident payee, the rows of a
// register's request list and of table parameters, and the composite fields
// of customer transfers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "pluginlib/openaccounts.h"
#include "querydoc.h"
#include "queryview.h"
#include "squery.h"
#include "textfuncs.h"
#include "viewtools.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Reshapes one CDocShowArray, the list of print values that the CQueryView methods below get from
// their caller and use as both input and output. Small helpers find an item by its code text, read
// it as text or as Money, and change it in place or append another. PrintParam runs the methods
// after the query's parameters are in the list, and a value missing by then reads as empty or
// zero. Within a method order matters, because later steps read items that earlier ones have
// rewritten. Words for amounts and names of countries, banks and cities come through the shared
// MainConnection.
sItemDocShow* PayPrintItem(CDocShowArray* list, const char* code) {
    return list->GetItemByCodeStr(code, 0);
}

// Tells presence only: an item stored with an empty value counts as present.
bool PayPrintHas(CDocShowArray* list, const char* code) {
    return PayPrintItem(list, code) != nullptr;
}

// A missing item and an empty one both come back as an empty text; a caller that must tell them
// apart asks PayPrintHas as well.
CString PayPrintValue(CDocShowArray* list, const char* code) {
    const sItemDocShow* item = PayPrintItem(list, code);
    return item ? item->strValue : CString();
}

// Blanks count as content here, so " " is filled; PayPrintFilledTrimmed is the stricter test.
bool PayPrintFilled(CDocShowArray* list, const char* code) {
    return !PayPrintValue(list, code).IsEmpty();
}

// Works on a copy, so the stored value keeps its blanks.
bool PayPrintFilledTrimmed(CDocShowArray* list, const char* code) {
    CString v = PayPrintValue(list, code);
    v.Trim(" ");
    return !v.IsEmpty();
}

// Does not look for an item of the same code. Lookups return the first one, so a second item stays
// hidden from PayPrintValue; the rows of a register rely on such repeats.
void PayPrintAppend(CDocShowArray* list, const char* code, const CString& value) {
    list->Add(sItemDocShow(0, code, value));
}

// Changes the first item of the code in place, or appends one.
void PayPrintSet(CDocShowArray* list, const char* code, const CString& value) {
    if (sItemDocShow* item = PayPrintItem(list, code))
        item->strValue = value;
    else
        PayPrintAppend(list, code, value);
}

// Missing, empty and unreadable amounts all end as zero, which the callers take as "no amount
// given".
Money PayPrintAmount(CDocShowArray* list, const char* code) {
    try {
        return PayPrintHas(list, code) ? Money(PayPrintValue(list, code).GetString()) : Money(0.0);
    } catch (...) {
        return Money(0.0);
    }
}

bool PayPrintIsZero(const Money& m) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2lf", m.ToDouble());
    return std::atof(text) == 0.0;
}

// A number that reads as zero or not at all.
bool PayPrintNonZeroNumber(const CString& text) {
    // atof reads the leading number and gives 0 for a text without one, so "", "000" and "abc"
    // return false and "123" returns true.
    return !text.IsEmpty() && std::atof(text) != 0.0;
}

CString PayPrintWords(const Money& amount, long currency, long option) {
    // Zeroed, so the result is an empty text if SumInWords writes nothing.
    char words[kSumInWordsSize] = {};
    SumInWords(amount, words, currency, nullptr, 0, MainConnection, 1, static_cast<int>(option), ",");
    return words;
}

// The format must hold exactly one conversion, and that for a double, such as "%.2lf".
CString PayPrintFixed(double value, const char* format) {
    CString text;
    text.Format(format, value);
    return text;
}

// Looks the numeric code up among the analytics of type 18; any result of Select other than 1
// gives an empty name.
CString PayPrintCountry(const CString& code) {
    sChoiceAnalytic a;
    a.AnalyticType = 18;
    a.AnalyticCode = std::atol(code);
    return a.Select(0, MainConnection) == 1 ? CString(a.AnalyticName) : CString();
}

// Appends to the text of a kept item.
void PayPrintAddTo(CDocShowArray* list, const char* code, const CString& text) {
    // A missing item is left missing: the text is dropped, not appended as a new item.
    if (sItemDocShow* item = PayPrintItem(list, code)) item->strValue += text;
}

// The payer of a register's request as the request holds it; empty when
// the request cannot be read (deleted, or out of the user's sight).
CString PayPrintRequestPayer(long id) {
    // The caller makes the ID with atol, so a text without a number arrives as 0 and costs no
    // database call.
    if (id <= 0) return CString();
    sQuery request;
    request.ID = id;
    if (request.Load(nullptr, 1, 0, 1, "KorName") != 1) return CString();
    CString payer;
    request.GetParam("KorName", payer);
    return payer.Trim();
}

// An amount of a register's list ("1500.50 USD", "100 BYR") in kopecks and
// its currency letters; false when it does not read as one.
bool PayPrintRegisterAmount(const std::string& text, long long& kopecks, std::string& letters,
                            bool& decimals) {
    // The rows hold amounts padded on the left by "%20s", hence the skipping of leading blanks.
    size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos) return false;
    const bool negative = text[at] == '-';
    if (negative) ++at;
    long long whole = 0;
    size_t digits = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++digits) {
        // Tested before the multiplication: whole reaches at most sixteen digits, and whole * 100
        // + 99 still fits a long long.
        if (whole > 999999999999999LL) return false;
        whole = whole * 10 + (text[at] - '0');
    }
    // At least one digit must stand before the point, so ".50" and "USD" are refused.
    if (digits == 0) return false;
    long long cents = 0;
    // Records that a point was written, even with zero kopecks; the total uses it to choose its
    // format.
    decimals = at < text.size() && text[at] == '.';
    if (decimals) {
        size_t places = 0;
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
            if (++places <= 2) cents = cents * 10 + (text[at] - '0');
        // A third decimal is refused, not rounded: "1.505" fails.
        if (places > 2) return false;
        // One decimal means tens of kopecks: "1500.5" gives cents 5, then 50.
        if (places == 1) cents *= 10;
    }
    // A blank must part the number from the letters; "1500,50" and "100USD" both stop here.
    if (at < text.size() && text[at] != ' ') return false;
    const size_t from = text.find_first_not_of(' ', at);
    letters = from == std::string::npos ? std::string() : text.substr(from);
    // Without this "USD " and "USD" would be summed as two currencies.
    while (!letters.empty() && letters.back() == ' ')
        letters.pop_back();
    // The sign is applied to the finished sum, because a whole part of 0 could not carry it:
    // "-0.50" gives -50.
    kopecks = (whole * 100 + cents) * (negative ? -1 : 1);
    return true;
}

// The total of a register's amounts, each currency's apart ("1500.50 USD,
// 20.00 EUR"), to the kopeck; empty when an amount does not read, so that no
// wrong total is printed.
std::string PayPrintRegisterTotal(const std::vector<std::string>& amounts) {
    struct Sum {
        long long kopecks = 0;
        // Set once any amount of this currency was written with a point.
        bool decimals = false;
    };
    std::vector<std::pair<std::string, Sum>> sums; // in the order the currencies come
    for (const std::string& a : amounts) {
        long long kopecks = 0;
        std::string letters;
        bool decimals = false;
        if (!PayPrintRegisterAmount(a, kopecks, letters, decimals)) return {};
        // Currencies match by exact letters; amounts without letters form a sum of their own.
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == letters; });
        // insert returns the place of the new element, so the iterator stays usable even when the
        // vector moved its storage.
        if (it == sums.end()) it = sums.insert(sums.end(), {letters, Sum{}});
        it->second.kopecks += kopecks;
        it->second.decimals = it->second.decimals || decimals;
    }
    std::string total;
    for (const auto& [letters, sum] : sums) {
        // Division truncates toward zero, so both parts of a negative sum may be negative. -150
        // gives 1 and 50, -50 gives 0 and 50; the sign is printed apart, as "-1.50" and "-0.50".
        const long long whole = std::llabs(sum.kopecks / 100), cents = std::llabs(sum.kopecks % 100);
        char text[64];
        // "100 BYR" and "200 BYR" give "300 BYR", but "100 USD" and "20.5 USD" give "120.50 USD":
        // one point is enough for decimals in the whole sum.
        if (sum.decimals || cents != 0)
            std::snprintf(text, sizeof text, "%s%lld.%02lld", sum.kopecks < 0 ? "-" : "", whole, cents);
        else
            std::snprintf(text, sizeof text, "%s%lld", sum.kopecks < 0 ? "-" : "", whole);
        if (!total.empty()) total += ", ";
        total += text;
        if (!letters.empty()) total += " " + letters;
    }
    return total;
}

} // namespace

// A null list counts as holding nothing; an item with an empty value gives 1.
int CQueryView::IsExistInArray(const char* code, CDocShowArray* list) {
    return list && PayPrintHas(list, code) ? 1 : 0;
}

// PrintParam calls this after the parameters and answers are loaded, so the client's facts fill
// only what both left blank.
void CQueryView::AddParamFromPassport(const sQuery& query, CDocShowArray* list) {
    const Passport* p = GetPassport();
    char iban[80] = {};
    query.IBAN.Get(iban, sizeof iban, 0);
    CString mfo;
    mfo.Format("%d", static_cast<int>(p->MFO));
    // The client's own facts: a value the document holds stays, one it
    // stored empty (a letter keeps no account, and a form may store the
    // client's name before it is known) prints the client's.
    const CString values[][2] = {
        {"Name", p->NameFirma}, {"UNN", p->UNN}, {"MFO", mfo}, {"Acc", iban}, {"_Bank", p->BankName}};
    // A statement's accounts are its documents' correspondents', each under its document.
    const long t = query.QueryType;
    const bool statement = (t >= 3 && t <= 6) || (t >= 80 && t <= 83) || t == 800;
    for (const auto& v : values) {
        // Stands before the lookup, so a statement's "Acc" is neither added nor filled in.
        if (statement && v[0] == "Acc") continue;
        sItemDocShow* item = PayPrintItem(list, v[0]);
        // Trim changes the text it is called on, hence the copy: the stored value keeps its
        // blanks.
        if (item && !CString(item->strValue).Trim().IsEmpty()) continue;
        CString value = v[1];
        // A document of no account names the organisation's.
        if (value.IsEmpty() && v[0] == "Acc") value = orn::plug::OrganisationAccount("PrintParam");
        // The blank item itself is filled: an item appended behind it would not be found, as
        // lookups take the first of a code.
        if (item)
            item->strValue = value;
        else
            PayPrintAppend(list, v[0], value);
    }
}

// Appends "Info32" in one of two shapes: for a conversion, a sentence with both amounts and the
// rate; otherwise only the amount in words. It needs the "026" and "005" values already in the
// list.
void CQueryView::CreateInfo32(CDocShowArray* list) {
    CQueryDocument* doc = GetDoc();
    const long bank = doc ? doc->m_BankNo : 0;
    // Choice of wording passed on to SumInWords; with no document bank is 0 and the option 1.
    const long option = bank == 15 || bank == 16 ? 0 : 1;
    CString text;
    const CString conv = PayPrintValue(list, "Conv");
    if (PayPrintHas(list, "Conv") && (conv == "Да" || conv == "1")) {
        // A nonzero amount prints as "100.00 USD (words) " from "005", "026ms" and "026cd"; a zero
        // one leaves just the currency text of "026".
        const Money amount = PayPrintAmount(list, "005");
        if (!PayPrintIsZero(amount)) {
            text = PayPrintFixed(amount.ToDouble(), "%.2lf") + " " + PayPrintValue(list, "026ms") + " (";
            if (PayPrintHas(list, "026cd"))
                text += PayPrintWords(amount, std::atol(PayPrintValue(list, "026cd")), option);
            text += ") ";
        } else {
            text = PayPrintValue(list, "026");
        }
        text += " с конверсией в ";
        // The target amount follows the same pattern: number and words when it is known, the bare
        // currency when it is zero.
        const Money converted = PayPrintAmount(list, "AmConv");
        if (!PayPrintIsZero(converted)) {
            text +=
                PayPrintFixed(converted.ToDouble(), "%.2lf") + " " + PayPrintValue(list, "CurrConvms") + " (";
            if (PayPrintHas(list, "CurrConvcd"))
                text += PayPrintWords(converted, std::atol(PayPrintValue(list, "CurrConvcd")), option);
            text += ") ";
        } else {
            text += PayPrintValue(list, "CurrConv");
        }
        text += ". ";
        const double rate = std::atof(PayPrintValue(list, "Course"));
        if (rate != 0) {
            CString r = PayPrintFixed(rate, "%f");
            // "%f" writes six decimals, so a rate of 2.5 comes as "2.500000" and is cut to "2.5".
            r.TrimRight("0");
            text += "Курс конверсии " + r;
        } else {
            text += "Согласны на проведение конверсии по курсу, складывающемуся на валютном рынке";
        }
        // The sentence already states currency and amount, so their separate fields are blanked;
        // the items stay in the list.
        if (sItemDocShow* i32 = PayPrintItem(list, "I32")) i32->strValue.Empty();
        if (sItemDocShow* m05 = PayPrintItem(list, "M05")) m05->strValue.Empty();
    } else {
        const Money amount = PayPrintAmount(list, "005");
        if (PayPrintHas(list, "026cd"))
            text = PayPrintWords(amount, std::atol(PayPrintValue(list, "026cd")), option);
        // "I32" and "M05" are derived only when absent, so values the document brought itself are
        // kept.
        if (PayPrintHas(list, "026ms") && !PayPrintHas(list, "I32"))
            PayPrintAppend(list, "I32", PayPrintValue(list, "026ms"));
        if (!PayPrintHas(list, "M05")) PayPrintAppend(list, "M05", PayPrintFixed(amount.ToDouble(), "%.2lf"));
    }
    PayPrintAppend(list, "Info32", text);
}

// Decides whether the payee's bank is abroad, first by its code and then by the payee's account,
// and adds the fields of the matching layout. The result is 1 for residents and non-residents
// alike, so it does not tell which was found.
int CQueryView::CheckForNR(CDocShowArray* list) {
    long bankCode = 0;
    bool nonResident = false;
    if (PayPrintHas(list, "MFO2")) {
        bankCode = CBankDict::GetCodebyBIC(PayPrintValue(list, "MFO2"));
        // The last three digits decide: 123111 % 1000 is 111, so that bank counts as non-resident.
        nonResident = bankCode % 1000 == 111;
    }
    if (!nonResident && PayPrintHas(list, "KorAcc")) {
        IBAN acc;
        try {
            // Set may throw on a text that is no account; the catch leaves nonResident false, and
            // the order prints as a resident's.
            if (acc.Set(PayPrintValue(list, "KorAcc")) && acc.IsValid(0)) {
                const long balance = acc.GetBalance();
                nonResident = balance == 1702 || balance == 1722;
            }
        } catch (...) {
        }
    }
    if (!nonResident) {
        if (PayPrintHas(list, "Bank2")) PayPrintAppend(list, "018", PayPrintValue(list, "Bank2"));
        if (PayPrintHas(list, "Bank1")) PayPrintAppend(list, "013", PayPrintValue(list, "Bank1"));
        return 1;
    }
    // The code is saved under "MFO2NR" first, because "MFO2" may be overwritten with "BankNR"
    // further down.
    PayPrintAppend(list, "MFO2NR", PayPrintValue(list, "MFO2"));
    // Zeroed, so a name or city the dictionary does not supply prints as empty.
    char name[1024] = {}, city[1024] = {};
    GetBankName(bankCode, name, MainConnection);
    GetCityName(bankCode, city, MainConnection);
    CString bankName = name;
    // The order's own name of the bank abroad says more than the dictionary's.
    // (an empty one leaves the dictionary's).
    if (!PayPrintValue(list, "Bank2").IsEmpty()) bankName = PayPrintValue(list, "Bank2");
    PayPrintAppend(list, "018NR", bankName);
    PayPrintAppend(list, "032NR", city);
    // Formatted while "KorAcc" still holds the order's value, which "AccNR" may replace below; an
    // unreadable account leaves "KorAccNR" empty.
    char account[80] = {};
    try {
        IBAN kor;
        if (kor.Set(PayPrintValue(list, "KorAcc"))) kor.Get(account, sizeof account, 0);
    } catch (...) {
    }
    PayPrintAppend(list, "KorAccNR", account);
    PayPrintAppend(list, "032", "");
    // Replaced only when both items exist, so an order without "BankNR" keeps the code it came
    // with.
    if (PayPrintHas(list, "MFO2") && PayPrintHas(list, "BankNR"))
        PayPrintSet(list, "MFO2", PayPrintValue(list, "BankNR"));
    if (PayPrintHas(list, "AccNR") && PayPrintHas(list, "KorAcc"))
        PayPrintSet(list, "KorAcc", PayPrintValue(list, "AccNR"));
    if (PayPrintHas(list, "NameBankNR")) PayPrintAppend(list, "018", PayPrintValue(list, "NameBankNR"));
    return 1;
}

// Splits the text at "|" and hands each part to ForReestr_GetOneReqFromStr: "a|b|" makes two
// parts, as nothing follows the last bar. A null text gives no rows but still an empty "TotalReq".
int CQueryView::ForReestr_MakeVectorFromStr(CDocShowArray* list, const char* text) {
    CString rest = text ? text : "";
    rest.TrimLeft(" ");
    // Marks where this call's rows begin, so the total takes no "vAmount" that was in the list
    // before.
    const INT_PTR first = list->GetSize();
    long row = 0;
    while (!rest.IsEmpty()) {
        const int bar = rest.Find('|');
        const CString part = bar >= 0 ? rest.Left(bar) : rest;
        rest = bar >= 0 ? rest.Mid(bar + 1) : CString();
        rest.TrimLeft(" ");
        // The number is taken before the part is read, so a part that is refused uses one up too.
        ForReestr_GetOneReqFromStr(++row, list, part);
    }
    // The register's total, counted in kopecks from the rows' amounts.
    std::vector<std::string> amounts;
    for (INT_PTR i = first; i < list->GetSize(); ++i)
        if ((*list)[i].strCode == "vAmount") amounts.emplace_back((*list)[i].strValue.GetString());
    PayPrintAppend(list, "TotalReq", PayPrintRegisterTotal(amounts).c_str());
    return 1;
}

// Expects six fields, each closed by "~", after a first "~"; what stands before that one is
// ignored. "~15~7~D1~1500.50 USD~3~D2~" gives request 15, number 7, date D1, the amount, and 3 and
// D2 for the last two.
int CQueryView::ForReestr_GetOneReqFromStr(long row, CDocShowArray* list, const char* text) {
    CString s = text ? text : "";
    s.Trim(" ");
    int at = s.Find('~');
    if (at < 0) return -1;
    CString fields[6];
    for (auto& f : fields) {
        const int next = s.Find('~', at + 1);
        // Leaves before anything is appended: a row enters the list with all its items or not at
        // all, so the n-th item of each code belongs to the same row.
        if (next < 0) return -1;
        f = s.Mid(at + 1, next - at - 1);
        f.Trim(" ");
        at = next;
    }
    CString n, num, amount;
    // The widths align the columns on the right; a longer value is printed whole, not cut.
    n.Format("%4ld", row);
    num.Format("%7s", fields[1].GetString());
    amount.Format("%20s", fields[3].GetString());
    PayPrintAppend(list, "N", n);
    PayPrintAppend(list, "vNum", num);
    PayPrintAppend(list, "vDate", fields[2]);
    PayPrintAppend(list, "vAmount", amount);
    PayPrintAppend(list, "vN_ex", fields[4]);
    PayPrintAppend(list, "vDate_ex", fields[5]);
    // The payer is the request's own: the list names the request by its ID.
    PayPrintAppend(list, "vPayer", PayPrintRequestPayer(std::atol(fields[0])));
    return 1;
}

// Turns "A=1~B=2~" into the items A with 1 and B with 2.
int CQueryView::ForTable_MakeVectorFromStr(CDocShowArray* list, const char* text) {
    CString rest = text ? text : "";
    for (;;) {
        const int tilde = rest.Find('~');
        const CString cell = tilde >= 0 ? rest.Left(tilde) : rest;
        rest = tilde >= 0 ? rest.Mid(tilde + 1) : CString();
        // The first "=" parts code from value, so "K=a=b~" gives K the value "a=b". A cell without
        // "=" ends the reading, and the cells after it are not taken.
        const int eq = cell.Find('=');
        // Only a cell ended by "~" counts: the text after the last one is not a cell.
        if (eq < 0 || tilde < 0) break;
        PayPrintAppend(list, cell.Left(eq), cell.Mid(eq + 1));
    }
    return 1;
}

// Builds "Field56", "Field57" and "Field59" from their option letters and extends the sender,
// address and payment details in place. It runs once per list: a second run would add the branch
// name and the tails again.
int CQueryView::MakeAddFieldForCindravel(CDocShowArray* list) {
    CQueryDocument* doc = GetDoc();
    // With no document the additions for bank 2 are left out.
    const bool bank2 = doc && doc->m_BankNo == 2;
    if (PayPrintHas(list, "Sender") && PayPrintFilledTrimmed(list, "FilialName")) {
        // The branch goes in front: "Branch Payer". Its account is considered only inside this
        // condition, so "AccKorr" without a branch name changes nothing.
        PayPrintSet(list, "Sender", PayPrintValue(list, "FilialName") + " " + PayPrintValue(list, "Sender"));
        // The branch's correspondent account stands for the payer's, where it has one.
        if (PayPrintHas(list, "Acc") && PayPrintFilledTrimmed(list, "AccKorr"))
            PayPrintSet(list, "Acc", PayPrintValue(list, "AccKorr"));
    }
    if (bank2 && PayPrintFilledTrimmed(list, "PayerCountry") && PayPrintHas(list, "_Address"))
        PayPrintSet(list, "_Address",
                    PayPrintValue(list, "_Address") + ", " + PayPrintValue(list, "PayerCountry"));
    if (PayPrintHas(list, "Option56")) {
        const CString o = PayPrintValue(list, "Option56");
        CString text;
        // Option A joins the BIC and the name, D takes the name alone. A without "CorrBIC56" still
        // adds "Field56", as an empty text; other letters add no field.
        if (o == "A" && PayPrintHas(list, "CorrBIC56")) {
            text = PayPrintValue(list, "CorrBIC56");
            if (PayPrintHas(list, "Name56")) text += " " + PayPrintValue(list, "Name56");
        } else if (o == "D") {
            text = PayPrintValue(list, "Name56");
        }
        if (o == "A" || o == "D") PayPrintAppend(list, "Field56", text);
    }
    if (PayPrintHas(list, "Option57")) {
        const CString o = PayPrintValue(list, "Option57");
        CString text;
        // Brings its own leading blank, so a missing name leaves no stray one behind the BIC or
        // the country.
        const CString name = PayPrintHas(list, "Name57") ? " " + PayPrintValue(list, "Name57") : CString();
        if (o == "A") text = PayPrintValue(list, "BIC57") + name;
        if (o == "B") text = PayPrintValue(list, "Country57") + name;
        if (o == "C") text = name;
        if (o == "D") text = PayPrintValue(list, "Name57");
        if (o == "A" || o == "B" || o == "C" || o == "D") PayPrintAppend(list, "Field57", text);
    }
    const CString o59 = PayPrintValue(list, "Option59");
    // Only A and Z make a "Field59"; with another letter the text gathered below is dropped.
    const bool field59 = PayPrintHas(list, "Option59") && (o59 == "A" || o59 == "Z");
    CString text59;
    if (field59 && o59 == "A") text59 = PayPrintValue(list, "BICRec");
    if (field59 && o59 == "Z") {
        if (sItemDocShow* receiver = PayPrintItem(list, "Receiver")) {
            std::string value(receiver->strValue.GetString());
            RemoveCharsOf(value.data(), "\r\n");
            // c_str() is read up to the first zero byte, so the change made inside the buffer
            // counts although value keeps its old size. The cleaned name also replaces "Receiver"
            // for the rest of the form.
            receiver->strValue = value.c_str();
            text59 = receiver->strValue;
        }
        if (PayPrintFilled(list, "ReceiverAddress")) text59 += ", " + PayPrintValue(list, "ReceiverAddress");
    }
    if (PayPrintHas(list, "KredCountryRegT")) text59 += PayPrintValue(list, "KredCountryRegT");
    if (bank2 && PayPrintFilled(list, "OKPO")) {
        CString okpo;
        okpo.Format(", код ОКПО: %s", PayPrintValue(list, "OKPO").GetString());
        text59 += okpo;
    }
    if (field59) PayPrintAppend(list, "Field59", text59);
    // The tails are added in a fixed order. For bank 2, details "P" with "N", "S" and "A" in the
    // three items become "P, NS A": "SenderInfo72" is joined without a blank.
    if (PayPrintHas(list, "OrderOfPayment")) {
        if (bank2 && PayPrintFilled(list, "NBU"))
            PayPrintAddTo(list, "OrderOfPayment", ", " + PayPrintValue(list, "NBU"));
        if (PayPrintHas(list, "SenderInfo72"))
            PayPrintAddTo(list, "OrderOfPayment", PayPrintValue(list, "SenderInfo72"));
        if (PayPrintHas(list, "AddInfo201"))
            PayPrintAddTo(list, "OrderOfPayment", " " + PayPrintValue(list, "AddInfo201"));
    }
    return 1;
}

// Rewrites the transfer for one of two layouts. When "IsBankBenNR" says yes, the receiver becomes
// the bank of "Name57" and the former bank moves to "Name56"; otherwise the bank stays and
// "Field59" names the receiver. Items are overwritten as they move, so the order of steps must
// hold.
int CQueryView::MakeAddFieldForDunstaval(CDocShowArray* list) {
    CQueryDocument* doc = GetDoc();
    const bool bank2 = doc && doc->m_BankNo == 2;
    // Takes its text by value, so the list's item keeps its line breaks; a CR LF pair becomes two
    // blanks.
    auto blanksForBreaks = [](CString v) {
        v.Replace('\r', ' ');
        v.Replace('\n', ' ');
        return v;
    };
    CString payer;
    if (PayPrintFilled(list, "INN")) {
        payer = "ИНН " + PayPrintValue(list, "INN");
        // A KPP appears only behind an INN, and one of zeros is skipped: "ИНН 123 КПП 456" or just
        // "ИНН 123".
        if (PayPrintNonZeroNumber(PayPrintValue(list, "KPP"))) payer += " КПП " + PayPrintValue(list, "KPP");
    }
    if (PayPrintHas(list, "Sender")) {
        if (!payer.IsEmpty()) PayPrintSet(list, "Sender", payer + " " + PayPrintValue(list, "Sender"));
        // Comes after the INN was put in, so the branch stands first: "Branch ИНН 123 КПП 456
        // Payer".
        if (PayPrintFilledTrimmed(list, "FilialName")) {
            PayPrintSet(list, "Sender",
                        PayPrintValue(list, "FilialName") + " " + PayPrintValue(list, "Sender"));
            // The branch's correspondent account stands for the payer's, where it has one.
            if (PayPrintHas(list, "Acc") && PayPrintFilledTrimmed(list, "AccKorr"))
                PayPrintSet(list, "Acc", PayPrintValue(list, "AccKorr"));
        }
    }
    CString receiver;
    // Bank 2 prints the receiver's KPP without the INN; for other banks the KPP depends on the INN
    // being there.
    if (bank2) {
        if (PayPrintNonZeroNumber(PayPrintValue(list, "KPPRec")))
            receiver = "КПП " + PayPrintValue(list, "KPPRec");
    } else if (PayPrintFilled(list, "INNRec")) {
        receiver = "ИНН " + PayPrintValue(list, "INNRec");
        if (PayPrintNonZeroNumber(PayPrintValue(list, "KPPRec")))
            receiver += " КПП " + PayPrintValue(list, "KPPRec");
    }
    if (PayPrintValue(list, "IsBankBenNR") == "Да" && PayPrintHas(list, "IsBankBenNR")) {
        CString text59 = PayPrintValue(list, "ReceiverNR");
        if (PayPrintHas(list, "CountryBenefCode")) {
            const CString country = PayPrintCountry(PayPrintValue(list, "CountryBenefCode"));
            text59 = text59.IsEmpty() ? country : text59 + ", " + country;
        }
        PayPrintAppend(list, "Field59", text59);
        CString oldAccRec;
        if (PayPrintHas(list, "AccRecNR")) {
            CString bankText;
            if (!bank2) {
                // Changed in place because the item is read back a few lines below for the end of
                // bankText; an empty account adds no " К/C " label.
                if (sItemDocShow* acc57 = PayPrintItem(list, "Acc57"))
                    acc57->strValue = acc57->strValue.IsEmpty() ? CString() : " К/C " + acc57->strValue;
                if (!receiver.IsEmpty()) bankText = receiver + " ";
            }
            bankText += PayPrintValue(list, "Name57");
            if (bank2 && PayPrintHas(list, "CountryReg")) bankText += " " + PayPrintValue(list, "CountryReg");
            if (!bank2) bankText += PayPrintValue(list, "Acc57");
            // Must come before "Acc57" and "Name57" get their new values, as bankText is made of
            // the old ones.
            PayPrintSet(list, "Name56", bankText);
            if (!bank2) PayPrintSet(list, "Acc57", PayPrintValue(list, "AccRec"));
            // Kept before "AccRec" turns into the non-resident's account; the text of field 57 for
            // bank 2 still needs the old one.
            oldAccRec = PayPrintValue(list, "AccRec");
            if (PayPrintHas(list, "AccRec")) PayPrintSet(list, "AccRec", PayPrintValue(list, "AccRecNR"));
        }
        // The code moves up with its bank: saved here, cleared or replaced by "BankCode59", then
        // stored as "CorrBIC56".
        const CString kept = PayPrintValue(list, "BankCode");
        if (sItemDocShow* code = PayPrintItem(list, "BankCode")) {
            code->strValue.Empty();
            if (PayPrintHas(list, "BankCode59")) code->strValue = PayPrintValue(list, "BankCode59");
        }
        PayPrintSet(list, "CorrBIC56", kept);
        CString text57;
        if (bank2) {
            for (const char* code : {"Receiver"})
                if (PayPrintHas(list, code)) text57 += PayPrintValue(list, code) + " ";
            if (!receiver.IsEmpty()) text57 += receiver + " ";
            for (const char* code : {"ReceiverAddr", "ReceiverCountry"})
                if (PayPrintHas(list, code)) text57 += PayPrintValue(list, code) + " ";
            text57 += "К\\С " + oldAccRec + " ";
        } else {
            text57 = PayPrintValue(list, "Receiver") + PayPrintValue(list, "ReceiverAddr");
        }
        // The receiver takes the place of the bank in field 57, whose old name is already in
        // "Name56" when "AccRecNR" exists.
        PayPrintSet(list, "Name57", text57);
        if (sItemDocShow* details = PayPrintItem(list, "OrderOfPayment")) {
            const char* cuts[][2] = {{" ДЛЯ %s ", "ReceiverNR"}, {" СЧЕТ %s ", "AccRecNR"}};
            for (const auto& cut : cuts) {
                if (!PayPrintFilled(list, cut[1])) continue;
                CString mark;
                mark.Format(cut[0], PayPrintValue(list, cut[1]).GetString());
                const int at = details->strValue.Find(mark);
                // Drops everything up to and including the mark: with "ReceiverNR" X, "A ДЛЯ X B"
                // becomes "B". Details without the mark stay whole.
                if (at >= 0) details->strValue = details->strValue.Mid(at + mark.GetLength());
            }
        }
    } else {
        CString bankText = PayPrintValue(list, "Name57");
        // The account is written into the bank's text, and only then is its own item emptied, so
        // it does not print twice.
        if (PayPrintFilled(list, "Acc57")) bankText += " К/C " + PayPrintValue(list, "Acc57");
        if (sItemDocShow* acc57 = PayPrintItem(list, "Acc57")) acc57->strValue.Empty();
        PayPrintSet(list, "Name57", bankText);
        CString text59;
        const bool hasReceiver = PayPrintHas(list, "Receiver");
        if (hasReceiver) {
            text59 = receiver.IsEmpty() ? PayPrintValue(list, "Receiver")
                                        : receiver + " " + PayPrintValue(list, "Receiver");
            if (PayPrintFilled(list, "ReceiverAddr")) text59 += " " + PayPrintValue(list, "ReceiverAddr");
        }
        if (bank2 && PayPrintHas(list, "ReceiverCountryCode"))
            text59 += ", " + PayPrintCountry(PayPrintValue(list, "ReceiverCountryCode"));
        // Bank 2 gets the field even without a receiver; for other banks a missing "Receiver"
        // means no "Field59".
        if (hasReceiver || bank2) PayPrintAppend(list, "Field59", text59);
    }
    CString prefix;
    // Padded to five digits: "1010" gives "(VO01010)". Without a "VO" item the prefix stays empty.
    if (PayPrintHas(list, "VO")) prefix.Format("(VO%05d)", std::atoi(PayPrintValue(list, "VO")));
    if (sItemDocShow* details = PayPrintItem(list, "OrderOfPayment")) {
        // Must follow the cutting of the details above, which drops all text before a mark and
        // would take the prefix with it.
        details->strValue = prefix + details->strValue;
        if (PayPrintHas(list, "SenderInfo72")) details->strValue += PayPrintValue(list, "SenderInfo72");
        if (PayPrintHas(list, "AddInfo201")) details->strValue += " " + PayPrintValue(list, "AddInfo201");
        const CString t26 = PayPrintValue(list, "CodeTypeOper26T");
        // "000" counts as no code given.
        if (!t26.IsEmpty() && t26 != "000") details->strValue += " 26T: " + blanksForBreaks(t26);
        if (PayPrintFilled(list, "Field77B"))
            details->strValue += " 77B: " + blanksForBreaks(PayPrintValue(list, "Field77B"));
    }
    PayPrintAppend(list, "BEN", "[ ]");
    return 1;
}
