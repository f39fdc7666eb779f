// What the checks of the deal applications share: the query's values by
// name, and the refusals with their messages and the control to focus.
#pragma once
#include <map>
#include <string>

#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace currency {

// The module's record of its query type, set to the type and loaded with its
// parameter definitions when it holds none yet.
void EnsureQueryType(sQueryType& type, long queryType);

// The query's input parameters by exact name (the first of a name).
class DealValues {
public:
    explicit DealValues(CLIENT_SQUERY::sQuery& q);
    bool Has(const char* name) const { return m_at.count(name) != 0; }
    CString Text(const char* name) const;
    long Long(const char* name) const;
    // An amount or rate; a text that is no number throws (the check's
    // unknown exception).
    double Number(const char* name) const;
    // Sets the value of a parameter the query holds; nothing is added.
    void Set(const char* name, const CString& value);

private:
    std::map<std::string, sInputParam*> m_at;
};

// The sums of a purchase the user left for the bank to work out, when the
// query holds all four: a missing equivalent from the amount and the rate, or a
// missing amount from the equivalent; then the commission and the total from
// the equivalent. Only values that are empty or zero are written; the amount
// comes back as derived.
void FillPurchaseAmounts(DealValues& v, long currency, double& amount, double amount2, double rate, double percent,
                         bool denominated);

// One check's refusal: its message shown in a box captioned "Сообщение", the
// control to focus, and the refusal value.
class DealRefusal {
public:
    DealRefusal(const sQueryType& type, CString number, CWnd* parent, int& control, int refusal)
        : m_type(type), m_number(std::move(number)), m_parent(parent), m_control(control), m_refusal(refusal) {}
    CString Caption(const char* name) const;
    int Refuse(const CString& text, int control);
    int NotSet(const char* name, int control);
    int NotInDictionary(const char* name, long analyticType, int control);
    int WrongAccount(const char* account, const char* bank, int control);

private:
    const sQueryType& m_type;
    CString m_number;
    CWnd* m_parent;
    int& m_control;
    int m_refusal;
};

// The buyer's name and telephone, the currency and the sums of a purchase
// (amount or equivalent, rate unless the exchange's rate is asked for, which
// this form refuses, and percent), none of them negative; the amount a multiple
// of 1000 (of 10000 in roubles). A rate counts as absent when it is zero, or,
// with nearZeroRate, when it is below a kopeck's trace.
struct PurchaseSums {
    long val = 0;
    double amount = 0, amount2 = 0, rate = 0, perc = 0;
};
// True with the sums when every check passes; false with the refusal in refused.
bool CheckPurchaseSums(const DealValues& v, DealRefusal& r, bool nearZeroRate, PurchaseSums& s, int& refused);

} // namespace currency
