// The check of a cash balance limit application on its query record alone,
// with the values it derives for the printed application, and the small text
// helpers the form shares with it.
#pragma once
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

// The delivery term as one printable text.
struct TermOptions {
    bool daily = false, everyDays = false, weekDays = false, others = false;
};
CString TermText(const TermOptions& options, const CString& days, const CString& dayNames, const CString& others);

} // namespace zendaril
