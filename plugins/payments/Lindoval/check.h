// The check of a conversion payment order, with or without its form: it
// reads the order's parameters, refuses what the bank would not take, and
// completes what the bank reads beside them (the conversion texts, the
// charge and urgency marks, the deal passport and payment details).
#pragma once

class CWnd;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace lindoval {

enum : long { kAccepted = 1, kRefusedWarning = -1, kRefused = -11 };

// 1 accepted; -1 refused after a warning; -11 refused after an error, a "No"
// or the outside check. controlId names the form's control at fault (left
// alone when no control is meant). entryFlag: 1 from CheckQuery, 0 from the form.
long CheckConversionOrder(CLIENT_SQUERY::sQuery& query, CWnd* parent, int* controlId, int entryFlag);

// The parameter-check library of the program folder ("Kestlewin.dll") on the
// order: 1 accepted. Without the library or its check nothing is accepted:
// an unchecked order would go on to be signed and sent.
long CheckQueryExternal(CLIENT_SQUERY::sQuery& query, CWnd* parent);

// Before a state change: edition 1 sends an order to a non-resident bank only
// with its English purpose. 1 allowed, 0 refused with the query's error text.
int PrefStateConversion(CLIENT_SQUERY::sQuery& query, int newState);

} // namespace lindoval
