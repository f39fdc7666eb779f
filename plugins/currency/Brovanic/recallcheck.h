// The check of a recall of a purchase or sale application on its query record
// alone, the texts it completes for print and the bank's copy, and the
// currency name for an amount the form also writes.
#pragma once
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace brovanic {

constexpr long kQueryType = 360;
constexpr int kRefused = -1;

// The module's record of type 360, loaded again when it has no definitions.
sQueryType& RecallQueryType();

// The currency's name in the form the amount asks for ("GetNameQuantity" on
// a connection of its own): the digit before the decimal point chooses it, 1
// the first, 2 to 4 the second, any other the third; its first letter a
// capital. Empty when the names cannot be read (the failure shown).
CString GetCurrencyName(long currency, double amount);

// 1 when valid, -1 after showing the refusal; control is the form's control
// to focus (-1 when none).
int CheckRecall(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control);

} // namespace brovanic
