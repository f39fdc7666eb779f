// The general statement form (editions 4, 7, 13 and 14): the rouble layout,
// its edition-14 variant and the currency layout.
#include <cstdio>
#include <vector>

#include "core/carbonel/date.h"
#include "pluginlib/passport.h"
#include "statementforms.h"

namespace stmtform::general {

// The state 0 items written once, before the documents, when they were not met.
using Codes = std::vector<const char*>;

bool Among(const CString& code, const Codes& codes) {
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}

// Goes through the codes in their own order and leaves out those in seen, which state 0 has
// already written at their place in the list; otherwise such a heading would be written twice.
void AddUnseen(Writer& w, CDocShowArray* list, const Codes& codes, const std::vector<CString>& seen) {
    for (const char* c : codes) {
        bool met = false;
        for (const CString& s : seen)
            if (s == c) met = true;
        if (!met) w.AddFirst(list, c);
    }
}

// An "OpDate" as day.month.year; a text that is no date stays as it is.
CString OpDate(const CString& value) {
    // The text is read in the program's date format, and 5 March 2024 comes out as "05.03.2024".
    // Whatever the reading throws is caught here, so a bad date does not break off the form.
    try {
        Date d(value.GetString(), Date::GetFormat());
        CString out;
        out.Format("%02d.%02d.%04ld", d.GetDay(), d.GetMonth(), d.GetYear());
        return out;
    } catch (...) {
        return value;
    }
}

// Walks the list once: state 0 is the heading up to DateIn, 1 the opening items, 2 the documents,
// 3 the rest from DB on. Setting again hands the same item to the next state. In a list without
// DateIn state 0 does not end, and the items go out as they stand with no blocks begun here.
void RoubleLayout(Writer& w, CDocShowArray* list, long type, bool edition14) {
    const Codes heads = edition14 ? Codes{"ofc", "DateStmp", "ofci", "ofcis"}
                                  : Codes{"ofc", "DateStmp", "ofci", "ofcis", "MyBankMFO"};
    if (edition14) {
        sItemDocShow* header5 = First(list, "Header5");
        if (!First(list, "Header11") && header5) {
            const int colon = header5->strValue.Find(':');
            CString name;
            // Takes what follows the colon and one blank: in "Name: Alfa" the colon is at 4 and
            // Mid(6) gives "Alfa".
            name.Format("Наименование %s", header5->strValue.Mid(colon + 2).GetString());
            w.Gap("Header11", name);
        }
        sItemDocShow* time = First(list, "Time");
        if (!First(list, "Header31") && time) {
            CString line;
            line.Format("Дата и время выписки %s", time->strValue.GetString());
            w.Gap("Header31", line);
        }
    }
    std::vector<CString> seen;
    CString purpose;
    int state = 0;
    bool justBegun = false, debitSeen = false;
    int korNames = 0;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        for (bool again = true; again;) {
            again = false;
            if (state == 0) {
                if (code == "DateIn") {
                    AddUnseen(w, list, heads, seen);
                    w.Begin("Docs");
                    state = 1;
                    again = true;
                } else {
                    w.Add(item);
                    if (Among(code, heads)) seen.push_back(code);
                }
            } else if (state == 1) {
                if (code == "DocDate") {
                    w.Begin("BeginDocs");
                    justBegun = true;
                    debitSeen = false;
                    purpose.Empty();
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
                    // In edition 14 one document can bring a second DocDate. With DocDate,
                    // KorName, DocDate, Db, DocDate the second one finds a purpose but no Db yet
                    // and stays in the document; the third comes after Db, so the purpose is
                    // written and a new block begun.
                    if (edition14 && !purpose.IsEmpty() && !debitSeen) {
                        w.Add(item); // still the same document
                    } else {
                        if (justBegun) {
                            justBegun = false;
                        } else {
                            w.Flush("PayNameCell", purpose);
                            w.Begin("BeginDocs");
                            purpose.Empty();
                        }
                        debitSeen = false;
                        w.Add(item);
                    }
                } else if (code == "DB") {
                    w.Flush("PayNameCell", purpose);
                    w.Begin("EndDesc");
                    state = 3;
                    again = true;
                } else if (edition14 && code == "OpDate") {
                    w.Gap("OpDate", OpDate(item.strValue));
                } else if (edition14 && code == "Db") {
                    // Codes are compared with their case: Db is an item inside a document, while
                    // DB ends the documents. Once Db is met, the next DocDate counts as a new
                    // document.
                    w.Add(item);
                    debitSeen = true;
                } else if (edition14 && IsOneOf(code, {"KorName", "Nazn", "Nazn2"})) {
                    TrimFlatten(item.strValue);
                    // Here again is already false, so continue leaves the inner loop and the walk
                    // goes on with the next item.
                    if (item.strValue.IsEmpty()) continue;
                    if (purpose.IsEmpty()) {
                        // The text has to open with KorName: a Nazn or Nazn2 met before it is
                        // dropped, and a further KorName in the same document adds nothing.
                        if (code != "KorName") continue;
                        purpose = "Наименование корреспондента: " + item.strValue + "\r\n";
                        // korNames counts the names that have opened a text so far, so the first
                        // document with a name asks with 0 and the second with 1.
                        if (sItemDocShow* bank = First(list, "CodBankName", korNames)) {
                            TrimFlatten(bank->strValue);
                            purpose += "Наименование банка: " + bank->strValue + "\r\n";
                        }
                        ++korNames;
                    } else if (code == "Nazn") {
                        purpose += "Назначение: \r\n" + item.strValue;
                    } else if (code == "Nazn2") {
                        purpose += item.strValue;
                    }
                } else if (!edition14 && (IsOneOf(code, {"UNNRec", "KorName", "Nazn"}) ||
                                          (type == 400 && code == "Nazn2"))) {
                    // Nazn2 comes here only for type 400 and is joined without a separator; for
                    // other types it is added as an item of its own.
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

// Works like the rouble layout, but with an opening balance block before the documents and
// turnover and closing balance blocks after them. DateIn ends the heading, I3 ends the documents,
// and a Header3 after the turnovers starts the last part. The purpose is again gathered over a
// document and written when the next DocDate or I3 shows that it is complete.
void CurrencyLayout(Writer& w, CDocShowArray* list, bool allAmounts) {
    const Codes heads = {"ofc", "DateStmp", "ofci", "ofcis", "MyBankMFO", "Header3"};
    std::vector<CString> seen;
    CString purpose;
    int state = 0;
    bool justDocs = false, justSaldo = false, justOrb = false;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        for (bool again = true; again;) {
            again = false;
            switch (state) {
            case 0:
                if (code == "DateIn") {
                    AddUnseen(w, list, heads, seen);
                    AddOpeningAmounts(w, list, allAmounts);
                    w.Begin("Docs");
                    w.Begin("SaldoIn");
                    justSaldo = true;
                    state = 1;
                    again = true;
                } else {
                    w.Add(item);
                    if (Among(code, heads)) seen.push_back(code);
                }
                break;
            case 1:
                // With Stay the item needs nothing more here; with another step state 2 gets the
                // same item. Documents also sets justDocs, so the first DocDate there does not
                // begin a BeginDocs block of its own.
                if (const SaldoStep step = SaldoInItem(w, item, justSaldo); step != SaldoStep::Stay) {
                    if (step == SaldoStep::Documents) {
                        justDocs = true;
                        purpose.Empty();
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
                        w.Flush("PayNameCell", purpose);
                        w.Begin("BeginDocs");
                        purpose.Empty();
                    }
                    w.Add(item);
                } else if (code == "I3") {
                    w.Flush("PayNameCell", purpose);
                    w.Begin("Orb");
                    justOrb = true;
                    state = 3;
                    again = true;
                } else if (IsOneOf(code, {"UNNRec", "KorName", "Nazn"})) {
                    TrimFlatten(item.strValue);
                    if (!item.strValue.IsEmpty())
                        Append(purpose, item.strValue, code == "Nazn" ? "\r\n" : ", ");
                } else {
                    w.Add(item);
                }
                break;
            case 3:
                if (code == "I3") {
                    // The first Orb was begun on leaving state 2, so only a further I3 begins
                    // another: I3, x, I3 gives Orb, I3, x, Orb, I3.
                    if (!justOrb) w.Begin("Orb");
                    justOrb = false;
                    w.Add(item);
                } else if (code == "DateOut") {
                    w.Begin("SaldoOut");
                    w.Add(item);
                } else if (code == "Header3") {
                    // Header3 is also one of the headings; before DateIn state 0 writes it as
                    // such, and only in this state does it mark the last part.
                    state = 4;
                    again = true;
                } else {
                    justOrb = false;
                    w.Add(item);
                }
                break;
            default:
                if (code == "Header3") w.Begin("EndDesc");
                w.Add(item);
                break;
            }
        }
    }
}

} // namespace stmtform::general

// Chooses the layout by edition and query type. When none fits, or the list is null, the form is
// still rendered, from a new report to which nothing was added.
void CVpskPrint::BuildGeneralForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int,
                                  CString* text, int, int, const char*, int splitFlag) {
    CReport report = stmtform::NewReport();
    stmtform::Writer w{report};
    const int e = GetPassportBankNo();
    const long t = query ? query->QueryType : 0;
    const bool oldEdition = e == 4 || e == 13;
    if (list) {
        // This test has to come first: type 400 fits the next branch in every edition, and a
        // rouble type of edition 14 would lose its own variant there.
        if (e == 14 && stmtform::IsRouble(t)) {
            report.CleanReportData();
            w.Begin("BeginDesc");
            stmtform::general::RoubleLayout(w, list, t, true);
        } else if (t == 400 || (oldEdition && (t == 3 || t == 4))) {
            report.CleanReportData();
            w.Begin("BeginDesc");
            stmtform::general::RoubleLayout(w, list, t, false);
        } else if (t == 600 || (oldEdition && (t == 5 || t == 6))) {
            report.CleanReportData();
            w.Begin("BeginDesc");
            // A splitFlag of 0 asks for all opening amounts.
            stmtform::general::CurrencyLayout(w, list, splitFlag == 0);
        }
    }
    RenderForm(report, list, parent, text, true);
}
