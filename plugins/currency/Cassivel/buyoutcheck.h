// The check of an application to buy currency on the exchange on its query
// record alone, so that the form's OK and CheckQuery agree, and the values it
// completes for print and the bank's copy.
#pragma once
#include <functional>

#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace cassivel {

constexpr long kQueryType = 314;
constexpr int kRefused = -11;

// The module's query-type record, loaded with its definitions when empty.
sQueryType& BuyOutQueryType();

// The goods dialogs the check opens when the application has no goods code:
// the code chosen (true, "%04i" in code) and the goods name entered (true).
struct GoodsDialogs {
    std::function<bool(CWnd* parent, CString& code)> chooseCode;
    std::function<bool(CWnd* parent, const CString& code, int maxLength, CString& name)> enterName;
};

// 1 when valid, -11 after showing the refusal; control is the form's control
// to focus (-1 when none).
int CheckBuyOut(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control, const GoodsDialogs& goods);

} // namespace cassivel
