// The budget details of a transfer to Russia (Dunstaval): the payer status of
// field 26T and the parts of field 77B, their code lists, the three-line text
// they are stored as ("/N10/../N4/..", "/N5/../N6/../N7/..", "/N8/../N9/.."),
// reading that text back, and the check's rules on it. Window-free.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "platform/win/cstring.h"

namespace swift {

struct sCodeItem {
    long Number = 0;
    const char* Code = "";
    const char* Caption = "";
};

const std::vector<sCodeItem>& PayerStatusCodes(); // 26T
const std::vector<sCodeItem>& TaxPayTypeCodes();  // N10
const std::vector<sCodeItem>& TaxBasisCodes();    // N6
const std::vector<sCodeItem>& PeriodKindCodes();  // the kind of N7's period
// The numbers a period kind offers (months, quarters, halves, the year).
std::vector<sCodeItem> PeriodNumbers(const char* kind);

// What N7 holds for a basis: nothing, a tax period, a date or a customs code.
enum class N7Group { None, Period, Date, Customs };
N7Group N7GroupOf(const char* basis);

// 1 when the status is an S code (the budget fields are open).
bool IsBudgetStatus(const CString& status);
bool IsAllDigits(const CString& text);
// The text after the first occurrence of the tag, up to the next "/", trimmed
// of blanks, tabs, CR and LF; empty when the tag is absent.
CString GetTagValue(const CString& text, const char* tag);

struct sField77B {
    CString TaxPayType;   // N10
    CString KBK;          // N4
    CString OKATO;        // N5
    CString TaxBasis;     // N6
    CString PeriodKind;   // N7 period kind
    long PeriodNumber = 0;
    long PeriodYear = 0;
    Date PeriodDate{0L};  // N7 of the date group
    CString CustomsCode;  // N7 of the customs group
    CString TaxDocNumber; // N8
    Date TaxDocDate{0L};  // N9
};

// The joined text; empty for a status that is not an S code.
CString BuildField77B(const CString& payerStatus, const sField77B& parts);
// The parts of a stored text. A date that is no calendar date is left empty
// rather than thrown.
sField77B ParseField77B(const CString& text);

// The check's rules on 26T and 77B: 1 passes; otherwise the message, its
// focus control and the result (-1 for the 77B rules, -11 for 26T).
struct Field77BRefusal {
    CString message;
    int focus = 0;
    long result = 1;
};
Field77BRefusal CheckField77B(const CString& payerStatus, const CString& text);

} // namespace swift
