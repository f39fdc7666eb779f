// What the RTF statement forms share: the walk of a field list into a report
// of named modules and gaps.
#pragma once
#include <initializer_list>

#include "docview/docshowarray.h"
#include "outside/tarvimole/report.h"
#include "vpskprint.h"

namespace stmtform {

inline bool IsRouble(long t) {
    return t == 3 || t == 4 || t == 400;
}
inline bool IsCurrency(long t) {
    return t == 5 || t == 6 || t == 600;
}

// The report every statement form starts with: empty, named "UNKNOWN FORM".
inline CReport NewReport() {
    return CReport(CQNString(), CQNString(), 0, CQNString("UNKNOWN FORM"), 0, 0, 1, 1, 0);
}

inline bool IsOneOf(const CString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}

inline sItemDocShow* First(CDocShowArray* list, const char* code, int n = 0) {
    return list->GetItemByCodeStr(code, n);
}

// Trailing blanks off, line ends out, "\" made "/"; in place.
inline void TrimFlatten(CString& value) {
    value.TrimRight();
    CVpskPrint::FlattenText(value);
}

// The accumulated text gets the value, after the separator when it already holds something.
inline void Append(CString& text, const CString& value, const char* separator) {
    if (!text.IsEmpty()) text += separator;
    text += value;
}

// Writing into the report.
struct Writer {
    CReport& report;
    void Begin(const char* module) { report.BeginReportModule(module); }
    void Add(const sItemDocShow& item) { report.AddGapValue(item.strCode, item.strValue); }
    void Gap(const char* gap, const CString& value) { report.AddGapValue(gap, value); }
    // A text that is not empty goes into a module of its own name (module: false, into the open one).
    void Flush(const char* name, CString& text, bool module = true) {
        if (text.IsEmpty()) return;
        if (module) Begin(name);
        Gap(name, text);
        text.Empty();
    }
    // The first item of the code, when there is one.
    void AddFirst(CDocShowArray* list, const char* code) {
        if (sItemDocShow* item = First(list, code)) Add(*item);
    }
};

// The opening amounts of a currency statement, after its heads: the first of
// each code, or every one when allAmounts is set.
inline void AddOpeningAmounts(Writer& w, CDocShowArray* list, bool allAmounts) {
    for (const char* c : {"812ISO", "812Q", "812A", "814ISO", "814Q", "814A"})
        for (int n = 0; sItemDocShow* amount = First(list, c, n); ++n) {
            w.Add(*amount);
            if (!allAmounts) break;
        }
}

// Where an item of a currency statement's incoming balances leads its walk.
enum class SaldoStep {
    Stay,       // the item belongs to the balances
    Documents,  // the first document's date: the documents begun ("BeginDocs")
    NoDocuments // "I3" with no document: the walk passes on to the turnovers
};

// An item of the incoming balances: each "DateIn" but the first (whose
// "SaldoIn" the heads opened) opens a "SaldoIn" module of its own; the other
// items of the balances go into the open one. The walk takes the same item
// again in its next state unless it stays.
inline SaldoStep SaldoInItem(Writer& w, const sItemDocShow& item, bool& justSaldo) {
    const CString& code = item.strCode;
    if (code == "DateIn") {
        if (!justSaldo) w.Begin("SaldoIn");
        justSaldo = false;
        w.Add(item);
        return SaldoStep::Stay;
    }
    if (code == "DocDate") {
        w.Begin("BeginDocs");
        return SaldoStep::Documents;
    }
    if (code == "I3") return SaldoStep::NoDocuments;
    justSaldo = false;
    w.Add(item);
    return SaldoStep::Stay;
}

} // namespace stmtform
