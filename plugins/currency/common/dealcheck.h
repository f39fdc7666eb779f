// What the checks of the deal applications share: the query's values by
// name, and the refusals with their messages and the control to focus.
#pragma once
#include <initializer_list>
#include <map>
#include <span>
#include <string>

#include "core/carbonel/date.h"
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

// A parameter the application must give, with the form's control that shows it.
struct DealText {
    const char* name;
    int id;
};

// The date ("003") and the number ("Num", neither empty nor "0") of an
// application, then the head's position and the two faces ("AppFace1",
// "Face1", "Face2" on 1076-1078) and the texts that follow them, each given.
// True when they are; false with the refusal in refused.
bool CheckDealHead(const DealValues& v, DealRefusal& r, const Date& date, int dateId, const CString& number,
                   int numberId, std::initializer_list<DealText> more, int& refused);

// An account of the application with its bank, their controls, and the
// parameter the bank's name goes into.
struct DealAccount {
    const char* account;
    int accountId;
    const char* bank;
    int bankId;
    const char* bankText;
};

// Each account given and its bank chosen (a code neither 0 nor -1), in turn.
// True when they are; false with the refusal in refused.
bool CheckAccountsGiven(const DealValues& v, DealRefusal& r, std::span<const DealAccount> accounts, int& refused);

// Each account's bank in the banks' dictionary (its name then into the bank's
// text), the currency ("Val" on 1016) in the currencies' (its ISO code into
// "ValISO"), then each account one of its bank's. True when all are; false
// with the refusal in refused.
bool CheckBanksAndCurrency(DealValues& v, DealRefusal& r, std::span<const DealAccount> accounts, long val,
                           int& refused);

// The buyer's name ("FaceBuyer" on faceId) and telephone ("Tel" on 1056), the
// currency ("Val" on 1016), the amount ("Amount" on 1017) and the rate ("Rate"
// on 1018) of a purchase, neither of them zero nor negative.
struct PurchaseAtRate {
    long val = 0;
    double amount = 0, rate = 0;
};
// True with the values when every check passes; false with the refusal in refused.
bool CheckPurchaseAtRate(const DealValues& v, DealRefusal& r, int faceId, PurchaseAtRate& s, int& refused);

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
