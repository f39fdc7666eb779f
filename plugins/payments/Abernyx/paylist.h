// The list or register of payments to individuals attached to a payment
// order: one row (sPayItem), its checks and order, the text the rows are
// stored in ("_Table1"), and the check of a stored list against its order.
// Window-free: the list page, the import and export and the state change all
// use it.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

namespace CLIENT_SQUERY {
class sQuery;
}

namespace abernyx {

// Attachment types ("ReestrSign"); 0 is read as a register.
enum { LIST_NONE = -1, LIST_REGISTER = 1, LIST_SALARY = 2 };

class sPayItem {
public:
    sPayItem() = default;
    sPayItem(const sPayItem&) = default;
    sPayItem& operator=(const sPayItem&) = default;
    virtual ~sPayItem() = default;

    Money Amount;
    CString Client;
    ::Account Account;
    CString UNN;
    CString FaceAcc; // the person's account number in a salary list
    long DocType = 0;
    Date DocDate{0L};
    CString DocOrg;
    CString DocSeries;
    CString DocNumber;
    CString Address;
    CString Operator;
    CString AddInfo;
    Date PayDate{0L};
    Date PayTime{0L};
    CString PayNum;

    // 1 acceptable, else 0 with the message of the last failing test.
    int CheckReestr(CString& message, int accountSign) const;
    int CheckSpisok(CString& message) const;
    // -1 this row first, 1 otherwise, 0 when no key applies (layout 1 register, 2 list).
    virtual int Compare(const sPayItem& other, const std::vector<int>& keys, int layout) const;
    // The stored text has no escape: a value holding "~" would split its
    // item, so such a value is refused where rows are typed or imported.
    // Empty when every text is storable, else the caption of the first that is not.
    CString FindUnstorableField() const;
};

using PayItems = std::vector<std::unique_ptr<sPayItem>>;

// The separator of the stored text, which no value may hold.
constexpr char kTableSeparator = '~';
inline bool IsStorableText(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (*p == kTableSeparator) return false;
    return true;
}

// Builds the "_Table1" text. 1; 0 (text empty, message set) when a value
// cannot be stored.
int MakeReestrStrFromVector(const PayItems& rows, CString& text, int type, CString* message = nullptr);
// Appends the rows of a "_Table1" text: 1, or 0 with the message. An amount
// that cannot be read is a format error like any other, so a caller never
// takes a shortened list for the whole one.
int MakeReestrVectorFromStr(const char* text, PayItems& rows, CString& message, int type);

// The stored list of a payment order against the order (before it is sent):
// 1 accepted, 0 refused with the message. Normalises "_Table1", "ReestrSign"
// and "ReestrMonth" in place.
int CheckPayListParams(CLIENT_SQUERY::sQuery& query, CString& message, int* focusControl = nullptr,
                       int* focusPage = nullptr);

// "Январь" becomes "Январе" (any letter case); other texts stay.
CString MonthToPrepositional(const CString& month);

} // namespace abernyx
