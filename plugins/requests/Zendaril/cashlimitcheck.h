// The check of a cash balance limit application on its query record alone,
// with the values it derives for the printed application, and the small text
// helpers the form shares with it.
#pragma once
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace zendaril {

constexpr long kQueryType = 86;
constexpr int kRefused = -11;
// The name a fourth currency row gets when it names no currency.
extern const char* const kOtherCurrency;

// 1 when the query passes; -11 after showing the one refusal in a box owned
// by owner, with control set to the form's control that holds the fault.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control);

// The caption of the definition named exactly so, or an empty text.
CString GetParamCaption(const char* name, const sQueryType& type);
// The lower-case name of the currency whose short name is the code, or "".
CString GetCurrencyName(const char* iso);
bool IsOtherCurrency(const char* iso);
// flag 0: upper case to lower case, Latin and Cyrillic; flag 1 the other way.
void ChangeCaseRus(CString& text, int flag);
// The codes of a list of names of an analytic type joined by ", "; true when
// every item is such a name (one "без дня недели" may stay over).
bool NamesToCodes(long analyticType, const CString& text, CString& codes);
// Reads a currency cell's text "code (ISO) name" back into letter code and
// name; an empty text gives the other-currency name when wanted.
void SplitCurrencyText(const CString& text, CString& iso, CString& name, bool wantDefault);

// One row of a sum grid: its sum and currency; the display text is what the
// currency cell shows, "code (ISO) name".
struct sSummRow {
    virtual ~sSummRow() = default;
    Money Sum;
    long Code = -1;
    CString ISO, Name, Text;
    void Clear();
    // "EMPTY" names the other-currency row without a currency; a letter code
    // no currency has clears the row.
    void SetCurrency(const char* iso, const Money& sum);
};

// A grid of takings or payments: its USD, EUR and RUB rows and the row of
// one other currency, with their parameters.
struct SumBlock {
    int control;
    const char* suffix;
    const char *usd, *eur, *rub, *other, *iso, *name;
};
extern const SumBlock kSumBlocks[5];
// A grid of three free rows: the requested limit and change money.
struct LimitBlock {
    int control;
    const char* suffix;
    const char *sum, *iso, *name; // followed by the row number 1 to 3
};
extern const LimitBlock kLimitBlocks[2];

// The delivery term as one printable text.
struct TermOptions {
    bool daily = false, everyDays = false, weekDays = false, others = false;
};
CString TermText(const TermOptions& options, const CString& days, const CString& dayNames, const CString& others);

} // namespace zendaril
