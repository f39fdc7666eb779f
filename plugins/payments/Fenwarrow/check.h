// The currency payment request's check without its form (CheckQuery), the
// payment-instruction check of the check library, the register guards of
// deletion and state changes, and the plug-in's query-type record.
// Window-free apart from the message boxes, so that the tests link it.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CWnd;
class sQueryType;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace fenwarrow {

constexpr long kRequestType = 229;
constexpr long kReestrType = 230;
constexpr long kRefused = -11;

// The plug-in's query-type record of type 229, its definitions loaded when it
// has none yet.
sQueryType& RequestType();
// [OPTIONS] Version of "INI/Fenwarrow.ini" in the program folder (default 1).
int FormVersion();

// The amount text of a request ("ABW"): the amount, or with a conversion
// kind (1 conversion, 2 purchase) the currency, the kind's words and the
// converted amount in the conversion currency; upper-cased.
CString MakeAmountText(double amount, double converted, long kind, long currency, long convCurrency);
// The same with what the form writes beside it: the currencies' names (49
// characters at most), the kind's word and the converted amount spelled.
struct sAmountTexts {
    CString text, currencyName, convCurrencyName, convWord, convSpelled;
};
sAmountTexts MakeAmountTexts(double amount, double converted, long kind, long currency, long convCurrency);

// Checks and completes a request record: 1 accepted, -11 refused after one
// message; control (when given) receives the form control of the faulty value.
long CheckRequest(CLIENT_SQUERY::sQuery& q, CWnd* parent, int* control = nullptr);
// The check library's check of the record as type 229. Without the library
// or its export nothing is accepted: an unchecked payment would be signed
// and sent. Answers 1 accepted, else the refusal.
long CheckInstruction(CLIENT_SQUERY::sQuery& q, CWnd* parent);

// The guards: 1 allows, 0 refuses with the reason in the query's error text.
int PrefDelRequest(CLIENT_SQUERY::sQuery& q);
int PrefStateRequest(CLIENT_SQUERY::sQuery& q, int newState);
// After the journal deleted the request: out of its register's list, count
// and links, all in one transaction. Answers 1 done or nothing to do, else
// the failing result (shown).
long PostDelRequest(CLIENT_SQUERY::sQuery& q, CWnd* parent);

// Strings of the plug-in's table.
CString LoadString(unsigned id);
HINSTANCE Instance();

} // namespace fenwarrow
