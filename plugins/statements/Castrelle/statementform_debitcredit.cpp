// The statement forms of editions 2 and 8: the attachment with its block of
// totals (edition 2), the plain statement and the statement in debit and
// credit sections (edition 8).
#include <cstdlib>
#include <map>

#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "statementforms.h"

namespace stmtform::debitcredit {

// Reads the amount from the item's text with atof. A missing item counts as zero, so callers can
// pass the result of First or FirstFrom untested; an empty text or one that does not start with a
// number is zero too.
bool NonZero(const sItemDocShow* item) {
    return item && std::atof(item->strValue.GetString()) != 0;
}

// The first item of the code from the index on.
const sItemDocShow* FirstFrom(CDocShowArray* list, INT_PTR from, const char* code) {
    // The item at the index itself is looked at too. The search ends only with the list; a later
    // DocDate does not stop it.
    for (INT_PTR i = from; i < list->GetSize(); ++i)
        if (list->ElementAt(i).strCode == code) return &list->ElementAt(i);
    return nullptr;
}

// CR or LF out together with the character after it (the LF of a CR LF pair).
void DropLineBreaks(CString& value) {
    CString out;
    for (int i = 0; i < value.GetLength(); ++i) {
        const char c = value[i];
        // The extra step of i passes over the second character of the pair: in "AB\r\nCD" the CR
        // at index 2 moves i to 3, the loop moves it to 4, and "ABCD" comes out. Nothing is put in
        // place of the break.
        if (c == '\r' || c == '\n')
            ++i;
        else
            out += c;
    }
    value = out;
}

// Goes over the list twice: the first pass counts the Nazn items, the second writes the documents
// and holds the totals back until EndPril, wherever they stood in the list. The list is changed:
// four text codes lose their line breaks in place.
void AttachmentLayout(Writer& w, CDocShowArray* list) {
    static const char* const kTotals[] = {"CR",     "DB",      "CrOut",   "DebOut", "CreV",
                                          "CreVQ",  "DebV",    "DebVQ",   "OutCre", "OutCreQ",
                                          "OutDeb", "OutDebQ", "DateOut", "Answer"};
    int purposes = 0, names = 0;
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
        if (list->ElementAt(i).strCode == "Nazn") ++purposes;
    std::map<CString, CString> totals;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        if (code == "UNNKorr" || code == "KorName" || code == "Nazn" || code == "Nazn2")
            DropLineBreaks(item.strValue);
        bool total = false;
        for (const char* t : kTotals)
            if (code == t) total = true;
        if (total) {
            // When a total code occurs more than once, the last value stays.
            totals[code] = item.strValue;
            continue;
        }
        // A DocDate opens a block while fewer KorName items have been counted than there are Nazn
        // items. With two Nazn items, names reaches 2 at the second KorName, and later DocDate
        // items are added without opening a block.
        if (names < purposes && code == "DocDate") w.Begin("BeginPril");
        if (names < purposes && code == "KorName") ++names;
        w.Add(item);
    }
    w.Begin("EndPril");
    // The order is that of kTotals, not of the list; a total that was not met is left out.
    for (const char* t : kTotals)
        if (auto found = totals.find(t); found != totals.end()) w.Gap(t, found->second);
}

CString BankCode(CDocShowArray* list) {
    // An MFOStmp item wins even with an empty value; MyBankMFO is asked only when the list has no
    // MFOStmp.
    if (sItemDocShow* item = First(list, "MFOStmp")) return item->strValue;
    if (sItemDocShow* item = First(list, "MyBankMFO")) return item->strValue;
    return CString();
}

// Walks the list once: states 0 and 1 lead up to the documents, 2 holds them, and 3 takes the rest
// from endItem on. Purpose texts are gathered over a document and written when the next document
// or endItem comes, since only then is the text complete. TrimFlatten is applied to the list's own
// values, not to copies.
void PlainLayout(Writer& w, CDocShowArray* list, const char* endItem, int purposeSwitch) {
    CString purpose;
    int state = 0;
    bool justBegun = false;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        // A state that sets again hands the same item to the next state. The first DocDate thus
        // passes states 0, 1 and 2 in one turn: MFOStmp, Docs, BeginDocs, then the item itself.
        for (bool again = true; again;) {
            again = false;
            if (state == 0) {
                if (code == "DocDate" || code == endItem) {
                    w.Gap("MFOStmp", BankCode(list));
                    if (code == "DocDate") w.Begin("Docs");
                    state = 1;
                    again = true;
                } else {
                    w.Add(item);
                }
            } else if (state == 1) {
                if (code == "DocDate") {
                    w.Begin("BeginDocs");
                    justBegun = true;
                    purpose.Empty();
                    state = 2;
                    again = true;
                } else if (code == endItem) {
                    state = 2;
                    again = true;
                } else {
                    w.Add(item);
                }
            } else if (state == 2) {
                if (code == "DocDate") {
                    // The first document's BeginDocs was begun on leaving state 1; without the
                    // flag it would be begun twice.
                    if (justBegun) {
                        justBegun = false;
                    } else {
                        w.Flush("PayNameCell", purpose);
                        w.Begin("BeginDocs");
                        purpose.Empty();
                    }
                    w.Add(item);
                } else if (code == endItem) {
                    // The last document has no DocDate after it, so its purpose is written here.
                    // State 3 then adds endItem itself, after EndDesc and AcPa1.
                    w.Flush("PayNameCell", purpose);
                    w.Begin("EndDesc");
                    w.AddFirst(list, "AcPa1");
                    state = 3;
                    again = true;
                } else if (code == "KorName" || code == "Nazn" || code == "Nazn2") {
                    if (purposeSwitch) {
                        w.Add(item);
                    } else {
                        TrimFlatten(item.strValue);
                        if (!item.strValue.IsEmpty())
                            Append(purpose, item.strValue, code == "Nazn" ? "\r\n" : ", ");
                    }
                } else {
                    w.Add(item);
                }
            } else {
                w.Add(item);
            }
        }
    }
}

// Writes the debit documents in state 2 and the credit ones in state 3. The change between them
// happens once and state 3 does not test the amounts again, so the list has to bring the debit
// documents first. State 4 takes the rest from the end item on.
void SectionsLayout(Writer& w, CDocShowArray* list, long type, bool currency) {
    sItemDocShow* spec = First(list, "spec");
    if ((type == 4 || type == 6) && spec && spec->strValue == "1") {
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            w.Add(list->ElementAt(i));
        return;
    }
    const char* endItem = currency ? "I3" : "DB";
    const CString bankCode = BankCode(list);
    // Whether the document from the index on is a credit one, as state 1 and state 2 see it.
    auto creditFromOpening = [&](INT_PTR at) {
        return NonZero(FirstFrom(list, at, currency ? "CreQ" : "Credit"));
    };
    auto creditInDocuments = [&](INT_PTR at) {
        if (!currency) return creditFromOpening(at);
        return NonZero(FirstFrom(list, at, "Cre")) || NonZero(FirstFrom(list, at, "CreQ"));
    };
    // In roubles the end item is itself the DB total, so state 2 passes it in on reaching it; at
    // the change to the credit section it has not been reached yet and is looked up. In currency
    // both items must be present and at least one non-zero, and then both are written.
    auto debitTurnover = [&](const sItemDocShow* end) {
        if (!currency) {
            const sItemDocShow* total = end ? end : First(list, "DB");
            if (NonZero(total)) {
                w.Begin("BeginDocsDbOb");
                w.Add(*total);
            }
            return;
        }
        sItemDocShow* v = First(list, "DebV");
        sItemDocShow* q = First(list, "DebVQ");
        if (v && q && (NonZero(v) || NonZero(q))) {
            w.Begin("BeginDocsDbOb");
            w.Add(*v);
            w.Add(*q);
        }
    };
    auto creditTurnover = [&] {
        if (!currency) {
            sItemDocShow* total = First(list, "CR");
            if (NonZero(total)) {
                w.Begin("BeginDocCrOb");
                w.Add(*total);
            }
            return;
        }
        sItemDocShow* v = First(list, "CreV");
        sItemDocShow* q = First(list, "CreVQ");
        if (v && q && (NonZero(v) || NonZero(q))) {
            w.Begin("BeginDocsCrOb");
            w.Add(*v);
            w.Add(*q);
        }
    };
    CString purpose;
    int state = 0;
    bool justBegun = false;
    auto collect = [&](sItemDocShow& item) {
        TrimFlatten(item.strValue);
        if (item.strValue.IsEmpty()) return;
        const CString& code = item.strCode;
        // Nazn is joined with a line break, KorName with a comma and Nazn2 with nothing, as a
        // continuation of the text before it.
        Append(purpose, item.strValue, code == "Nazn" ? "\r\n" : code == "KorName" ? ", " : "");
    };
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        const bool purposeItem = code == "KorName" || code == "Nazn" || code == "Nazn2";
        for (bool again = true; again;) {
            again = false;
            switch (state) {
            case 0:
                if (code == "DocDate" || code == endItem) {
                    w.Gap("MFOStmp", bankCode);
                    state = 1;
                    again = true;
                } else {
                    w.Add(item);
                }
                break;
            case 1:
                if (code == "DocDate") {
                    justBegun = true;
                    purpose.Empty();
                    // When the list opens with a credit document no debit title is begun; the same
                    // DocDate goes on to state 2, which begins the credit title.
                    if (!creditFromOpening(i)) {
                        w.Begin("BeginDocsDbTitle");
                        w.Begin("BeginDocsDb");
                    }
                    state = 2;
                    again = true;
                } else if (code == endItem) {
                    state = 2;
                    again = true;
                } else {
                    w.Add(item);
                }
                break;
            case 2:
                // This test has to stand before the plain DocDate one, which would take a credit
                // document for a debit one. justBegun is set again because BeginDocsCr is begun
                // here for this very document, so state 3 only adds its DocDate.
                if (code == "DocDate" && creditInDocuments(i)) {
                    w.Flush("PayNameCellDb", purpose);
                    debitTurnover(nullptr);
                    w.Begin("BeginDocsCrTitle");
                    w.Begin("BeginDocsCr");
                    justBegun = true;
                    purpose.Empty();
                    state = 3;
                    again = true;
                } else if (code == "DocDate") {
                    if (justBegun) {
                        justBegun = false;
                    } else {
                        w.Flush("PayNameCellDb", purpose);
                        w.Begin("BeginDocsDb");
                        purpose.Empty();
                    }
                    w.Add(item);
                } else if (code == endItem) {
                    w.Flush("PayNameCellDb", purpose);
                    debitTurnover(currency ? nullptr : &item);
                    state = 3;
                    again = true;
                } else if (purposeItem) {
                    collect(item);
                } else {
                    w.Add(item);
                }
                break;
            case 3:
                if (code == "DocDate") {
                    if (justBegun) {
                        justBegun = false;
                    } else {
                        w.Flush("PayNameCellCr", purpose);
                        w.Begin("BeginDocsCr");
                        purpose.Empty();
                    }
                    w.Add(item);
                } else if (code == endItem) {
                    w.Flush("PayNameCellCr", purpose);
                    creditTurnover();
                    w.Begin("EndDesc");
                    // The gap is named AcPa1 in both cases, but a currency list is asked for AcPa.
                    // Without the account item no gap is written.
                    if (sItemDocShow* account = First(list, currency ? "AcPa" : "AcPa1"))
                        w.Gap("AcPa1", account->strValue);
                    state = 4;
                    again = true;
                } else if (purposeItem) {
                    collect(item);
                } else {
                    w.Add(item);
                }
                break;
            default:
                w.Add(item);
                break;
            }
        }
    }
}

} // namespace stmtform::debitcredit

// Chooses the layout by edition and query type, fills the report through w, which is bound to it,
// and renders it. A null query gives type 0, which fits no layout; then, as with a null list, the
// form is rendered from a new report to which nothing was added.
void CVpskPrint::BuildDebitCreditForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int,
                                      CString* text, int, int, const char*, int templateIndex) {
    CReport report = stmtform::NewReport();
    stmtform::Writer w{report};
    const int e = GetPassportBankNo();
    const long t = query ? query->QueryType : 0;
    const bool roubleTypes = t == 3 || t == 4 || t == 80 || t == 400;
    const bool currencyTypes = t == 5 || t == 6 || t == 82 || t == 600;
    if (list && e == 2 && (t == 3 || t == 4 || t == 5 || t == 6)) {
        report.CleanReportData();
        w.Begin("BeginDesc");
        stmtform::debitcredit::AttachmentLayout(w, list);
    } else if (list && e == 8 && (roubleTypes || currencyTypes)) {
        report.CleanReportData();
        w.Begin("BeginDesc");
        if (templateIndex) {
            CString target;
            // The query is not null here, because the type 0 of a null query does not enter this
            // branch. An empty or non-numeric parameter gives 0, and the purpose texts are then
            // gathered into one cell.
            query->GetParam("DontSendPaymTarget", target);
            const int purposeSwitch = target.IsEmpty() ? 0 : std::atoi(target.GetString());
            stmtform::debitcredit::PlainLayout(w, list, roubleTypes ? "DB" : "I3", purposeSwitch);
        } else {
            stmtform::debitcredit::SectionsLayout(w, list, t, currencyTypes);
        }
    }
    // This form's engine works without a window.
    RenderForm(report, list, parent, text, false);
}
