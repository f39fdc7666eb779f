// The statement form with additional fields, SWIFT data and currency sections
// (the editions served by the profile's template suffixes).
#include "core/ostrevan/globaldata.h"
#include <memory>

#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "statementforms.h"

namespace stmtform::sectioned {

// The additional fields of a document: the third person's UNP and the budget payment code.
void AddField(const sItemDocShow& item, CString& fields) {
    // An empty field leaves no label behind. The second label starts with a blank, which parts it
    // from the first: with both present the text reads "УНП третьего лица: 1 Код платежа в бюджет:
    // 2".
    if (item.strValue.IsEmpty()) return;
    fields += item.strCode == "ThirdUNP" ? "УНП третьего лица: " : " Код платежа в бюджет: ";
    fields += item.strValue;
}

// Walks the list once: the heading up to DateIn, the opening items, the documents, and the rest
// from DB on; again hands an item to the next state. Without last, no BeginDocs or EndDesc block
// is begun, and the flag goes along with each Flush, so the three uses have to stay in step.
void RoubleLayout(Writer& w, CDocShowArray* list, bool last) {
    static const std::initializer_list<const char*> kHeads = {"ofc", "DateStmp", "ofci", "ofcis"};
    std::vector<CString> seen;
    CString purpose, fields;
    int state = 0;
    bool justBegun = false;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        for (bool again = true; again;) {
            again = false;
            if (state == 0) {
                if (code == "DateIn") {
                    for (const char* c : kHeads) {
                        bool met = false;
                        for (const CString& s : seen)
                            met = met || s == c;
                        if (!met) w.AddFirst(list, c);
                    }
                    // Unlike the headings above, these two are asked for whether or not they were
                    // met before.
                    w.AddFirst(list, "BankStmp");
                    w.AddFirst(list, "BICStmp");
                    w.Begin("Docs");
                    state = 1;
                    again = true;
                } else {
                    w.Add(item);
                    if (IsOneOf(code, kHeads)) seen.push_back(code);
                }
            } else if (state == 1) {
                if (code == "DocDate") {
                    if (last) w.Begin("BeginDocs");
                    justBegun = true;
                    purpose.Empty();
                    fields.Empty();
                    state = 2;
                    again = true;
                } else if (code == "DB") {
                    state = 2;
                    again = true;
                } else {
                    w.Add(item);
                }
            } else if (state == 2) {
                if (code == "DocDate") {
                    if (justBegun) {
                        justBegun = false;
                    } else {
                        // Both texts belong to the document that has just ended, so they are
                        // written before the next block is begun and emptied after that; otherwise
                        // they would run on into the next document.
                        w.Flush("AddFields", fields, last);
                        w.Flush("PayNameCell", purpose, last);
                        if (last) w.Begin("BeginDocs");
                        fields.Empty();
                        purpose.Empty();
                    }
                    w.Add(item);
                } else if (code == "DB") {
                    w.Flush("AddFields", fields, last);
                    w.Flush("PayNameCell", purpose, last);
                    if (last) w.Begin("EndDesc");
                    state = 3;
                    again = true;
                } else if (code == "ThirdUNP" || code == "BudgetPay") {
                    AddField(item, fields);
                } else if (IsOneOf(code, {"UNNRec", "KorName", "Nazn", "Nazn2"})) {
                    TrimFlatten(item.strValue);
                    if (!item.strValue.IsEmpty())
                        Append(purpose, item.strValue, code == "Nazn" ? "\r\n" : code == "Nazn2" ? "" : ", ");
                } else {
                    w.Add(item);
                }
            } else {
                w.Add(item);
            }
        }
    }
}

// The word between the value's last two blanks becomes the key.
CString PutKey(const CString& value, const CString& key) {
    // Searches from the end for the last blank and the one before it; a blank at index 0 is not
    // looked at. With the value "in USD 15" and the key "EUR" the blanks are at 6 and 2, Left(3)
    // gives "in ", Mid(6) gives " 15", and the result is "in EUR 15".
    int lastBlank = -1, earlier = -1;
    for (int i = value.GetLength() - 1; i > 0; --i)
        if (value[i] == ' ') {
            if (lastBlank < 0) {
                lastBlank = i;
            } else {
                earlier = i;
                break;
            }
        }
    if (lastBlank < 0) return value.Left(1) + key + value;
    if (earlier < 0) return value.Left(1) + key + value.Mid(lastBlank);
    return value.Left(earlier + 1) + key + value.Mid(lastBlank);
}

// section: the list is one currency section (key), not the whole statement.
void CurrencyLayout(Writer& w, CDocShowArray* list, bool section, const CString& key, bool allAmounts) {
    // Walks the list through six states: 0 heading, 1 opening balance, 2 documents, 3 turnovers, 4
    // closing balance, 5 the last part. DateIn, I3, I4 and MyBankMFO move it on, and they count
    // only in the state that waits for them, so a MyBankMFO in the heading is just an item. With
    // section set, Header3 and Header4 are adapted to the currency.
    std::initializer_list<const char*> heads = {"ofc", "DateStmp", "ofci", "ofcis"};
    const int bankByName = GetBankNoByName(GetPassport()->BankName);
    std::vector<CString> seen;
    CString purpose, fields, swift;
    int state = 0;
    bool justDocs = false, justSaldo = false, justOrb = false, answered = false;
    auto wasSeen = [&](const char* c) {
        for (const CString& s : seen)
            if (s == c) return true;
        return false;
    };
    // The three texts are gathered side by side and belong to one document, so they are written
    // together, when the next DocDate or I3 comes.
    auto flushAll = [&] {
        w.Flush("AddFields", fields);
        w.Flush("PayNameCell", purpose);
        w.Flush("SwiftData", swift);
    };
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        for (bool again = true; again;) {
            again = false;
            switch (state) {
            case 0:
                if (code == "DateIn") {
                    for (const char* c : heads)
                        if (!wasSeen(c)) w.AddFirst(list, c);
                    w.AddFirst(list, "BankStmp");
                    w.AddFirst(list, "BICStmp");
                    if (!wasSeen("Header3")) w.AddFirst(list, "Header3");
                    AddOpeningAmounts(w, list, allAmounts);
                    w.Begin("Docs");
                    w.Begin("SaldoIn");
                    justSaldo = true;
                    state = 1;
                    again = true;
                } else if (section && code == "Header3") {
                    if (bankByName == 17 || bankByName == 20) {
                        const int colon = item.strValue.Find(':');
                        sItemDocShow* last = First(list, "OpLastDate");
                        // Keeps the text up to the colon and puts the OpLastDate after it: "Date:
                        // x" with "01.02.2024" becomes "Date: 01.02.2024". Without that item only
                        // the blank follows the colon. The list is the section's own copy here, so
                        // the whole statement keeps its value.
                        item.strValue =
                            item.strValue.Left(colon + 1) + " " + (last ? last->strValue : CString());
                    }
                    w.Add(item);
                    // Header3 is not in heads, so it is noted here; DateIn would otherwise write
                    // it a second time.
                    seen.push_back(code);
                } else if (section && code == "Header4") {
                    item.strValue = PutKey(item.strValue, key);
                    w.Add(item);
                } else {
                    w.Add(item);
                    if (IsOneOf(code, heads)) seen.push_back(code);
                }
                break;
            case 1:
                // Anything but Stay hands the same item to state 2. For Documents the gathered
                // texts start empty and the first DocDate begins no further BeginDocs.
                if (const SaldoStep step = SaldoInItem(w, item, justSaldo); step != SaldoStep::Stay) {
                    if (step == SaldoStep::Documents) {
                        justDocs = true;
                        purpose.Empty();
                        fields.Empty();
                        swift.Empty();
                    }
                    state = 2;
                    again = true;
                }
                break;
            case 2:
                if (code == "DocDate") {
                    if (justDocs) {
                        justDocs = false;
                    } else {
                        flushAll();
                        w.Begin("BeginDocs");
                        purpose.Empty();
                        fields.Empty();
                        swift.Empty();
                    }
                    w.Add(item);
                } else if (code == "I3") {
                    flushAll();
                    w.Begin("Orb");
                    justOrb = true;
                    state = 3;
                    again = true;
                } else if (code == "UNNRec" || code == "KorName" || code == "Nazn") {
                    TrimFlatten(item.strValue);
                    if (!item.strValue.IsEmpty())
                        Append(purpose, item.strValue, code == "Nazn" ? "\r\n" : ", ");
                } else if (code == "ThirdUNP" || code == "BudgetPay") {
                    AddField(item, fields);
                } else if (code == "SWIFTClName") {
                    if (!item.strValue.IsEmpty()) swift += "Данные SWIFT: " + item.strValue;
                } else if (code == "SWIFTNazn") {
                    // The label is written once when the name came first: "ALFA" and then "RENT"
                    // give "Данные SWIFT: ALFA, RENT", while "RENT" alone gives "Данные SWIFT:
                    // RENT".
                    if (!item.strValue.IsEmpty())
                        swift += (swift.IsEmpty() ? "Данные SWIFT: " : ", ") + item.strValue;
                } else {
                    w.Add(item);
                }
                break;
            case 3:
                if (code == "I3") {
                    // justOrb stands for the Orb begun on leaving state 2, which the first I3
                    // uses; each later I3 begins its own.
                    if (!justOrb) w.Begin("Orb");
                    justOrb = false;
                    w.Add(item);
                } else if (code == "I4") {
                    w.Begin("SaldoOut");
                    w.Add(item);
                    // The item has been written already, so again stays false; handing it on would
                    // begin SaldoOut twice for it.
                    state = 4;
                } else {
                    justOrb = false;
                    w.Add(item);
                }
                break;
            case 4:
                if (code == "I4") {
                    w.Begin("SaldoOut");
                    w.Add(item);
                } else if (code == "MyBankMFO") {
                    state = 5;
                    again = true;
                } else {
                    w.Add(item);
                }
                break;
            default:
                if (code == "MyBankMFO") {
                    w.Begin("EndDesc");
                    w.Add(item);
                    // A further MyBankMFO begins another EndDesc, but Answer is asked for only
                    // after the first.
                    if (!answered) w.AddFirst(list, "Answer");
                    answered = true;
                } else {
                    w.Add(item);
                }
                break;
            }
        }
    }
}

// Whether an item from the index on, before one of the stop codes, has the code (or any code
// when code is null) and the key as its value.
bool KeyFollows(CDocShowArray* list, INT_PTR from, const char* code, const CString& key,
                std::initializer_list<const char*> stops) {
    for (INT_PTR j = from; j < list->GetSize(); ++j) {
        const sItemDocShow& item = list->ElementAt(j);
        // The item at from is exempt from the stop test. CutSection starts the search on the I3 or
        // I4 itself, both of which are stop codes, and would otherwise get false at once. A stop
        // code is tested before the key, so a value beyond the group does not count.
        if (j > from && IsOneOf(item.strCode, stops)) return false;
        if ((!code || item.strCode == code) && item.strValue == key) return true;
    }
    return false;
}

// The items of the whole list that belong to the key's section.
std::unique_ptr<CDocShowArray> CutSection(CDocShowArray* list, const CString& key) {
    // A marker code decides for itself and for the items after it, up to the next marker. With the
    // key "EUR", a DocDate whose group has I2 "USD" is left out with its texts and amounts, and
    // the next one with I2 "EUR" is taken. Items before the first marker and from MyBankMFO on go
    // into every section, so each form has its heading and its end.
    auto section = std::make_unique<CDocShowArray>();
    section->RemoveAll();
    bool include = true;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        const sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        if (code == "OpLastDate")
            include = KeyFollows(list, i + 1, "I1", key, {"OpLastDate", "I3"});
        else if (code == "DateIn")
            include = KeyFollows(list, i + 1, "I1", key, {"DateIn", "DocDate", "I3"});
        else if (code == "DocDate")
            include = KeyFollows(list, i + 1, "I2", key, {"DocDate", "I3"});
        else if (code == "I3")
            include = KeyFollows(list, i, nullptr, key, {"I3", "I4"});
        else if (code == "I4")
            include = KeyFollows(list, i, nullptr, key, {"I4", "MyBankMFO"});
        else if (code == "MyBankMFO")
            include = true;
        if (!include) continue;
        // The section gets copies, so the layout can rewrite its values without touching the list
        // that the next key is cut from.
        sItemDocShow copy(item);
        // The layouts compare strCode only, so an item that has just a numeric code gets its text
        // here.
        if (copy.strCode.IsEmpty()) copy.strCode = DocShowCodeText(copy.nCode);
        // The qualified call takes the Add of the CArray base, whatever Add the array class itself
        // has.
        section->CArray<sItemDocShow, sItemDocShow>::Add(copy);
    }
    return section;
}

} // namespace stmtform::sectioned

// A rouble statement gives one form; a currency one gives one form, or one for each I1 item when
// the option bit is set. For a null list or another type nothing is rendered and the text comes
// back empty.
void CVpskPrint::BuildSectionedForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int,
                                    CString* text, int join, int, const char*, int, int lastFlag) {
    // The text carries a request in and the form out, so it has to be read before it is emptied.
    // In export mode the form is rendered without a window.
    const bool exportMode = text && *text == "QLXEXPORT";
    if (text) text->Empty();
    if (!list) return;
    const long t = query ? query->QueryType : 0;
    const bool option = (GetGlobalData()->Options & 2) != 0;
    if (stmtform::IsRouble(t)) {
        CReport report = stmtform::NewReport();
        stmtform::Writer w{report};
        report.CleanReportData();
        w.Begin("BeginDesc");
        stmtform::sectioned::RoubleLayout(w, list, lastFlag != 0);
        RenderForm(report, list, parent, text, !exportMode);
        return;
    }
    if (!stmtform::IsCurrency(t)) return;
    std::vector<CString> keys;
    // One key for each I1 item, in list order; equal values are not merged.
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
        if (list->ElementAt(i).strCode == "I1") keys.push_back(list->ElementAt(i).strValue);
    // A single currency needs no cutting, so it takes the whole list even with the option set.
    // With the option set and no I1 item the loop below does not run and the text is empty.
    if (!option || keys.size() == 1) {
        CReport report = stmtform::NewReport();
        stmtform::Writer w{report};
        report.CleanReportData();
        w.Begin("BeginDesc");
        stmtform::sectioned::CurrencyLayout(w, list, false, CString(), !option);
        RenderForm(report, list, parent, text, !exportMode);
        return;
    }
    // One form per currency section, joined into one text.
    CString joined;
    for (size_t k = 0; k < keys.size(); ++k) {
        // The section has to live until its form is rendered, since RenderForm reads the list as
        // well as the report. The report is new for each key, so nothing of one currency gets into
        // the next.
        std::unique_ptr<CDocShowArray> section = stmtform::sectioned::CutSection(list, keys[k]);
        CReport report = stmtform::NewReport();
        stmtform::Writer w{report};
        report.CleanReportData();
        w.Begin("BeginDesc");
        stmtform::sectioned::CurrencyLayout(w, section.get(), true, keys[k], false);
        CString part;
        // Rendered into a text of its own because RenderForm replaces what it is given; the parts
        // are collected in joined.
        RenderForm(report, section.get(), parent, &part, !exportMode);
        joined += part;
        // The page break goes between parts only: three keys with join set give two breaks, none
        // after the last.
        if (k + 1 < keys.size() && join) joined += "{\\par\\fs20 \\par}{\\page\\fs10\\par}";
    }
    if (text) *text = joined;
}
