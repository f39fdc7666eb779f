// The check of an application to buy currency on the over-the-counter market
// on its query record alone, the choices it offers for a missing application
// type and goods code, and the values it completes for print and the bank.
#pragma once
#include <functional>

#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace dravilon {

constexpr long kQueryType = 312;
constexpr int kRefused = -11;

sQueryType& BuyInQueryType();

// The dictionary choice (1 chosen, 0 not, -1 the chooser is missing) and the
// goods-name entry (true when entered) the check opens.
struct CheckDialogs {
    std::function<int(CWnd* parent, long type, long& code)> chooseCode;
    std::function<bool(CWnd* parent, const CString& code, int maxLength, CString& name)> enterName;
};

// form: non-zero when the form's OK asks (no question for a missing
// application type, no settlement date computed).
int CheckBuyIn(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control, int form, const CheckDialogs& dialogs);

} // namespace dravilon
