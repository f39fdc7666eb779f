// A statement's answer lines into headers and entries. Bank number 2 writes
// its own keys in its own order; the other banks follow one layout. A
// statement without "I1" lines is in roubles; one with them carries one
// section per currency, read in one pass per currency.
#include <cctype>
#include <cstdlib>
#include <string>

#include <cstdint>
#include <cstdio>

#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "plugins/statements/common/answerlines.h"
#include "vpskdbf.h"

namespace fennick {

namespace {

// day.month.year with any one separator; the empty date when it is not one.
Date DateOf(const CString& value) {
    // All five conversions must succeed: "15.03.2024" gives 15, 3, 2024, while "15.03" stops after
    // three and yields the empty date. The two separators are read but not compared, and text
    // after the year is ignored.
    int d = 0, m = 0, y = 0;
    char s1 = 0, s2 = 0;
    if (std::sscanf(value.GetString(), "%d%c%d%c%d", &d, &s1, &m, &s2, &y) != 5) return Date(0L);
    try {
        // Date can throw on numbers that form no date, so one bad line leaves an empty date and
        // the rest of the statement is still read.
        return Date(static_cast<unsigned char>(d), static_cast<unsigned char>(m), y);
    } catch (...) {
        return Date(0L);
    }
}

// Width is counted as GetLength counts; shorter text comes back unchanged, without padding.
CString Cut(const CString& s, int width) {
    return s.GetLength() > width ? s.Left(width) : s;
}

// From the first digit to the last.
CString Digits(const CString& s) {
    // -1 marks that no digit was seen. Whatever stands between the outer digits is kept: "12-34"
    // stays "12-34", and only the text before and after is dropped.
    int first = -1, last = -1;
    for (int i = 0; i < s.GetLength(); ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            if (first < 0) first = i;
            last = i;
        }
    return first < 0 ? CString() : s.Mid(first, last - first + 1);
}

// The text is one half of the key under which CDbfExportIds keeps a number, so its form has to
// stay the same from one export to the next. An empty IBAN gives an empty string, because the
// buffer starts zeroed.
std::string StoredIbanText(const IBAN& iban) {
    char text[64] = {};
    if (!iban.IsEmpty()) iban.Get(text, sizeof text, IBAN_STORED);
    return text;
}

// A rate: the number at the head of the value ("." the decimal point), 0 without one. A rate has
// more decimals than an amount and is no amount.
double Rate(const CString& value) {
    const char* s = value.GetString();
    char* end = nullptr;
    // strtod stops at the first character that is no part of a number, so "2.1234/1" gives 2.1234.
    // When nothing was read end still equals s, which tells a missing number from text after one.
    const double v = std::strtod(s, &end);
    return end == s ? 0 : v;
}

// The rate in front of the first "/", 0 when there is no "/".
double BeforeSlash(const CString& value) {
    int slash = value.Find('/');
    return slash < 0 ? 0 : Rate(value.Left(slash));
}

// The text after the first " = " up to the next blank, "," read as ".".
double AfterEquals(const CString& value) {
    // "x = 3,5000 y" is cut to "3,5000", becomes "3.5000" and gives 3.5. Without the replacement
    // the number would end at the comma and give 3.
    int eq = value.Find(" = ");
    if (eq < 0) return 0;
    CString rest = value.Mid(eq + 3);
    int blank = rest.Find(' ');
    if (blank >= 0) rest = rest.Left(blank);
    rest.Replace(',', '.');
    return Rate(rest);
}

// The document lines every layout reads the same way.
bool DocumentLine(const CString& name, const CString& value, sVpskDbfEntry& e) {
    // False means the name is none of these, which lets a caller try the line as an amount next.
    // "Nazn" replaces the purpose while "Nazn2" is appended by the callers, so "Nazn" has to come
    // first.
    if (name == "DocDate")
        e.Posted = DateOf(value);
    else if (name == "Num")
        e.DocNumber = Cut(value, 20);
    else if (name == "Opr")
        e.Operation = std::atol(value);
    else if (name == "Cod")
        e.Bank = std::atol(value);
    else if (name == "Nazn")
        e.Purpose = Cut(value, 254);
    else
        return false;
    return true;
}

// Amount lines of a document: "Db"/"Credit" in roubles, or the currency
// section's "DebQ", "CreQ", "Deb", "Cre".
void AmountLine(const CString& name, const CString& value, sVpskDbfEntry& e) {
    // A zero or unreadable amount leaves the entry untouched, its side included. A document with
    // "Credit=50" and "Db=0" therefore stays a credit of 50, whichever line comes first.
    const double a = AnswerAmount(value);
    if (a <= 0) return;
    if (name == "Db" || name == "Deb")
        e.AmountRub = a, e.DebitCredit = 0;
    else if (name == "Credit" || name == "Cre")
        e.AmountRub = a, e.DebitCredit = 1;
    else if (name == "DebQ")
        e.AmountCur = a, e.DebitCredit = 0;
    else if (name == "CreQ")
        e.AmountCur = a, e.DebitCredit = 1;
}

} // namespace

// Returning a pair lets a line be pushed straight onto an AnswerLines; the splitting itself is
// done by the global function of the same name.
std::pair<CString, CString> SplitAnswerLine(const CString& line) {
    std::pair<CString, CString> out;
    ::SplitAnswerLine(line, out.first, out.second);
    return out;
}

// Numbers are kept in the ini file, one section per currency with the IBAN as key, and 0 means not
// numbered yet. With an empty file the first pair gets 1 and the next new pair 2; asking again for
// a known pair returns its old number and writes nothing.
long CDbfExportIds::Get(const char* currency, const char* iban) {
    long id = static_cast<long>(GetPrivateProfileInt(currency, iban, 0, m_path));
    if (id != 0) return id;
    id = static_cast<long>(GetPrivateProfileInt("MaxID", "Value", 0, m_path)) + 1;
    CString text;
    text.Format("%ld", id);
    // The new maximum is stored before the pair's own number. If the work stops between the two
    // writes a number is skipped, but it is not handed out twice.
    WritePrivateProfileString("MaxID", "Value", text, m_path);
    WritePrivateProfileString(currency, iban, text, m_path);
    return id;
}

// Removes the ini file when rowCount more numbers would pass 2147483647, after which numbering
// starts again at 1 and the known pairs lose their numbers.
void CDbfExportIds::Check(long rowCount) {
    const int32_t max = static_cast<int32_t>(GetPrivateProfileInt("MaxID", "Value", 0, m_path));
    // The sum is formed unsigned because signed overflow is undefined. 2147483000 + 1000 is
    // 2147484000, which turns negative as an int32_t.
    if (static_cast<int32_t>(static_cast<uint32_t>(max) + static_cast<uint32_t>(rowCount)) < 0)
        std::remove(orn::path::NativeString(m_path).c_str());
}

// Appends to headers and entries without clearing them, so one export can gather many statements.
// An entry is tied to its header by Number. The lines are walked with a state: 0 is the opening
// part, 1 the documents, 2 the closing part. The state changes after a line has been handled, by
// looking at the name of the line that follows.
void ParseVpskAnswer(const AnswerLines& lines, const sVpskDbfHeader& tmpl, const ParseContext& ctx,
                     std::vector<sVpskDbfHeader>& headers, std::vector<sVpskDbfEntry>& entries) {
    // One item per "I1" line in the order they stand, repeats kept; the count of items is the
    // count of headers made.
    std::vector<CString> currencies;
    for (const auto& [name, value] : lines)
        if (name == "I1") currencies.push_back(value);
    const bool bank2 = ctx.bankNo == 2;
    const size_t n = lines.size();
    // The working header. The number in tmpl stands until numberOf replaces it.
    sVpskDbfHeader h = tmpl;
    // Reads the account from h at the time of the call, so h.Account has to be filled in first.
    // Without ids the number is 0.
    auto numberOf = [&](const CString& currency) {
        return ctx.ids ? ctx.ids->Get(currency, StoredIbanText(h.Account).c_str()) : 0L;
    };
    // The name of the line after i; past the last one a name no line has.
    static const CString kPastTheEnd("\x01");
    auto next = [&](size_t i) -> const CString& { return i + 1 < n ? lines[i + 1].first : kPastTheEnd; };
    auto code = [&](const CString& c) { return ctx.currencyCode ? ctx.currencyCode(c) : 0L; };
    // The pointer goes into the vector and a push_back may move the entries, so it is fetched anew
    // for each line and not kept across one that adds an entry.
    auto last = [&]() -> sVpskDbfEntry* { return entries.empty() ? nullptr : &entries.back(); };
    // Pushes a copy, so it must come after the last change to h that the header should show.
    auto finish = [&] {
        h.Sum1 = h.Sum2 = 0;
        h.Bic = ctx.bic;
        headers.push_back(h);
    };

    if (currencies.empty()) {
        h.Number = numberOf("BYN");
        // Entries before this index belong to statements parsed earlier. Until this one has opened
        // a document e is null, so a stray line can't change the last entry of another account.
        size_t first = entries.size();
        int state = 0;
        for (size_t i = 0; i < n; ++i) {
            const CString& name = lines[i].first;
            const CString& value = lines[i].second;
            // Only the statement's own lines carry amounts it reads; a document's are read by its fields.
            const double a = state == 1 ? 0.0 : AnswerAmount(value);
            sVpskDbfEntry* e = entries.size() > first ? last() : nullptr;
            if (state == 0) {
                // A balance of zero sets neither amount nor side: "DebIn=0" followed by
                // "CrIn=1500.50" ends as 1500.50 on side 1. The totals "DB" and "CR" are taken
                // even when zero.
                if (name == "DebIn" && a > 0)
                    h.OpenRub = a, h.OpenSide = 0;
                else if (name == "CrIn" && a > 0)
                    h.OpenRub = a, h.OpenSide = 1;
                else if (bank2 && name == "DB")
                    h.DebitRub = a;
                else if (bank2 && name == "CR")
                    h.CreditRub = a;
                else if (bank2 && name == "DebOut" && a > 0)
                    h.CloseRub = a, h.CloseSide = 0;
                else if (bank2 && name == "CrOut" && a > 0)
                    h.CloseRub = a, h.CloseSide = 1;
                // A statement without documents goes from 0 straight to 2. Bank 2 has its totals
                // and closing balance in the opening part, so nothing is read for it in state 2.
                if (bank2)
                    state = next(i) == "Date" ? 1 : next(i) == "DateIn1" ? 2 : 0;
                else
                    state = next(i) == "DocDate" ? 1 : next(i) == "DB" ? 2 : 0;
            } else if (state == 1) {
                // The line that opens a document differs: "Date" for bank 2, whose "DocDate" comes
                // later and sets the date through DocumentLine; "DocDate" for the others, which
                // opens the entry and dates it at once.
                if ((bank2 && name == "Date") || (!bank2 && name == "DocDate")) {
                    sVpskDbfEntry fresh;
                    fresh.Number = h.Number;
                    fresh.Currency = "933";
                    if (!bank2) fresh.Posted = DateOf(value);
                    entries.push_back(fresh);
                } else if (e) {
                    // Bank 2 writes words around the tax number, hence Digits before the cut.
                    // "Nazn2" is joined first and cut afterwards, so 254 holds for the whole
                    // purpose.
                    if (bank2 && name == "UNNKorr")
                        e->Unp = Cut(Digits(value), 16);
                    else if (!bank2 && name == "UNNRec")
                        e->Unp = Cut(value, 16);
                    else if (name == "Acc")
                        e->Account = Cut(value, 30);
                    else if (bank2 && name == "Nazn2")
                        e->Purpose = Cut(e->Purpose + value, 254);
                    else if (name == "Db" || name == "Credit")
                        AmountLine(name, value, *e);
                    else if (bank2 || name != "DocDate")
                        DocumentLine(name, value, *e);
                }
                // Case matters here: "Db" is the debit of a document, "DB" the debit total that
                // begins the closing part. For bank 2 state 1 lasts to the end of the lines.
                if (!bank2 && next(i) == "DB") state = 2;
            } else if (!bank2) {
                if (name == "DB")
                    h.DebitRub = a;
                else if (name == "CR")
                    h.CreditRub = a;
                else if (name == "DebOut" && a > 0)
                    h.CloseRub = a, h.CloseSide = 0;
                else if (name == "CrOut" && a > 0)
                    h.CloseRub = a, h.CloseSide = 1;
            }
        }
        h.Currency = code("BYN");
        // A rouble statement has the fixed rate 1.
        h.Rate = 1;
        finish();
        return;
    }

    for (size_t k = 0; k < currencies.size(); ++k) {
        const CString& x = currencies[k];
        if (k > 0) {
            // A fresh header keeps the balances, turnovers and rate of the preceding currency out
            // of this one; only number, date and account are carried over, and numberOf needs the
            // account.
            sVpskDbfHeader fresh;
            fresh.Number = headers.back().Number;
            fresh.StatementDate = headers.back().StatementDate;
            fresh.Account = headers.back().Account;
            h = fresh;
        }
        const size_t first = entries.size();
        int state = 0;
        if (bank2) {
            h.Number = numberOf(x);
            for (size_t i = 0; i < n; ++i) {
                const CString& name = lines[i].first;
                const CString& value = lines[i].second;
                const double a = AnswerAmount(value);
                sVpskDbfEntry* e = entries.size() > first ? last() : nullptr;
                if (state == 0) {
                    // The currency lines "InCreQ" and "InDebQ" give an amount but no side; the
                    // side comes from the rouble lines "InCre" and "InDeb". The closing balance
                    // works the same way.
                    if (name == "InCre" && a > 0)
                        h.OpenRub = a, h.OpenSide = 1;
                    else if ((name == "InCreQ" || name == "InDebQ") && a > 0)
                        h.OpenCur = a;
                    else if (name == "InDeb" && a > 0)
                        h.OpenRub = a, h.OpenSide = 0;
                    else if (name == "InRate" && Rate(value) > 0)
                        h.Rate = Rate(value);
                    else if (name == "CreV")
                        h.CreditRub = a;
                    else if (name == "CreVQ")
                        h.CreditCur = a;
                    else if (name == "DebV")
                        h.DebitRub = a;
                    else if (name == "DebVQ")
                        h.DebitCur = a;
                    else if (name == "OutCre" && a > 0)
                        h.CloseRub = a, h.CloseSide = 1;
                    else if ((name == "OutCreQ" || name == "OutDebQ") && a > 0)
                        h.CloseCur = a;
                    else if (name == "OutDeb" && a > 0)
                        h.CloseRub = a, h.CloseSide = 0;
                    state = next(i) == "Date" ? 1 : next(i) == "DateIn1" ? 2 : 0;
                } else if (state == 1) {
                    if (name == "Date") {
                        sVpskDbfEntry fresh;
                        fresh.Number = h.Number;
                        fresh.Currency = x.Left(3);
                        entries.push_back(fresh);
                    } else if (e) {
                        if (name == "UNNKorr")
                            e->Unp = Cut(Digits(value), 16);
                        else if (name == "Acc")
                            e->Account = Cut(value, 30);
                        else if (name == "Nazn2")
                            e->Purpose = Cut(e->Purpose + value, 254);
                        else if (!DocumentLine(name, value, *e))
                            AmountLine(name, value, *e);
                    }
                }
            }
            // For bank 2 the "I1" value is itself read as the numeric code, without
            // ctx.currencyCode; letters would give 0.
            h.Currency = std::atol(x);
            finish();
            continue;
        }
        // A block names its currency only at its "I1" or "I2", after lines that already belong to
        // it. The index of its first line is kept, and the block is read again from there once the
        // currency proves to be x.
        size_t blockStart = 0;
        // Each flag tells whether the lines now passing belong to x: in the opening part, in a
        // document after its "I2", and in the closing part after its "I3".
        bool ours = false, docOpen = false, closingOurs = false;
        for (size_t i = 0; i < n; ++i) {
            const CString& name = lines[i].first;
            const CString& value = lines[i].second;
            const double a = AnswerAmount(value);
            if (state == 0) {
                if (name == "DateIn") {
                    ours = false;
                    blockStart = i;
                } else if (name == "I1" && value == x) {
                    h.Currency = code(x);
                    // Only the lines from this block's "DateIn" to its "I1" are read, so the
                    // opening balance of another currency is left alone.
                    for (size_t j = blockStart; j <= i; ++j) {
                        const CString& bn = lines[j].first;
                        const double b = AnswerAmount(lines[j].second);
                        if ((bn == "InDebQ" || bn == "InCreQ") && b > 0)
                            h.OpenCur = b;
                        else if (bn == "InDeb" && b > 0)
                            h.OpenRub = b, h.OpenSide = 0;
                        else if (bn == "InCre" && b > 0)
                            h.OpenRub = b, h.OpenSide = 1;
                    }
                    h.Number = numberOf(x);
                    ours = true;
                }
                // The rate is taken from lines after the matching "I1" and before the next
                // "DateIn": "2.1234/1" in "InRate" or the " = " form in "Header8". If both give
                // one, the later line wins; one without a rate changes nothing.
                if (ours) {
                    if (name == "InRate" && BeforeSlash(value) > 0)
                        h.Rate = BeforeSlash(value);
                    else if (name == "Header8" && AfterEquals(value) > 0)
                        h.Rate = AfterEquals(value);
                }
                state = next(i) == "DocDate" ? 1 : next(i) == "I3" ? 2 : 0;
            } else if (state == 1) {
                if (name == "DocDate") {
                    // Closes the previous document, so the account and amounts of a document in
                    // another currency can't land in it.
                    docOpen = false;
                    blockStart = i;
                } else if (name == "I2" && value == x) {
                    sVpskDbfEntry fresh;
                    // The entry is made only now that the currency matches, from the lines between
                    // "DocDate" and "I2". Account and amounts are not among them: those are taken
                    // from the lines after "I2".
                    for (size_t j = blockStart; j <= i; ++j) {
                        const CString& bn = lines[j].first;
                        const CString& bv = lines[j].second;
                        if (bn == "DocDate") {
                            fresh.Number = h.Number;
                            fresh.Posted = DateOf(bv);
                        } else if (bn == "UNNRec") {
                            fresh.Unp = Cut(bv, 16);
                        } else {
                            DocumentLine(bn, bv, fresh);
                        }
                    }
                    CString c;
                    // The entry holds the code as text, so 840 becomes "840", also when "I2" names
                    // the currency in another form the lookup knows.
                    c.Format("%ld", code(x));
                    fresh.Currency = c.Left(3);
                    entries.push_back(fresh);
                    docOpen = true;
                } else if (docOpen && entries.size() > first) {
                    sVpskDbfEntry& e = entries.back();
                    if (name == "Acc")
                        e.Account = Cut(value, 30);
                    else if (name == "DebQ" || name == "CreQ" || name == "Deb" || name == "Cre")
                        AmountLine(name, value, e);
                }
                if (next(i) == "I3") state = 2;
            } else {
                // A closing block runs from its "I3" to the next one, so this flag is renewed at
                // each "I3".
                if (name == "I3") closingOurs = value == x;
                // Turnovers are taken as they stand, balances only above zero. For bank number 7 a
                // readable "OutRate" replaces the rate found in the opening part.
                if (closingOurs) {
                    if (name == "DebVQ")
                        h.DebitCur = a;
                    else if (name == "DebV")
                        h.DebitRub = a;
                    else if (name == "CreVQ")
                        h.CreditCur = a;
                    else if (name == "CreV")
                        h.CreditRub = a;
                    else if ((name == "OutDebQ" || name == "OutCreQ") && a > 0)
                        h.CloseCur = a;
                    else if (name == "OutDeb" && a > 0)
                        h.CloseRub = a, h.CloseSide = 0;
                    else if (name == "OutCre" && a > 0)
                        h.CloseRub = a, h.CloseSide = 1;
                    else if (name == "OutRate" && ctx.bankNo == 7 && BeforeSlash(value) > 0)
                        h.Rate = BeforeSlash(value);
                }
                h.Currency = code(x);
            }
        }
        // Runs for each currency, so one without documents or closing lines still gets its header.
        finish();
    }
}

} // namespace fennick
