// The standing payment orders: one source, two editions. Nerrowind is the
// order in foreign currency (query type 131), Orvantis the order in roubles
// (query type 130); each module says which edition it is when it loads.
#pragma once
#include <string>
#include <vector>

#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "platform/win/afx.h"

namespace CLIENT_SQUERY {
class sQuery;
}
struct sAccountItem;
class CParam;
class Account;

namespace standing {

struct Edition {
    bool rouble;
    long queryType;
    const char* module; // the profile's and the messages' name
};
constexpr Edition kCurrencyEdition{false, 131, "Nerrowind"};
constexpr Edition kRoubleEdition{true, 130, "Orvantis"};

// The edition of this module (the currency one until a module says otherwise).
void SetEdition(const Edition& edition);
const Edition& CurrentEdition();

// The module's resources (templates 140, 3711 and 3714, its strings).
HINSTANCE Instance();
// A string of the module's resources (empty when there is none).
CString LoadModuleString(UINT id);
// The module's strings of the check: a number with a character it may not
// hold, a client account list that cannot be read, an account the client does
// not have (the currency edition's text, then the rouble edition's).
enum { IDS_BAD_SYMBOL = 4, IDS_ACCOUNTS_UNREAD = 5, IDS_NO_SUCH_ACCOUNT = 6, IDS_NO_SUCH_ACCOUNT_ROUBLE = 7 };

enum {
    IDD_HOST = 140,
    IDD_FORM = 3711,
    IDD_DOPPARAMS = 3714,
    IDI_ORDER = 141,
    IDC_FORM_WINDOW = 3832,
    // The charges and commission account dialog.
    IDC_CHARGES = 1064,
    IDC_COMM_ACCOUNT = 1082,
};

// Answers of the check.
constexpr long kAccepted = 1;
constexpr long kRefusedFields = -1;
constexpr long kRefused = -11;

// The check of a standing order of the current edition: completes the bank
// names and codes, currency codes, amount texts, charge and urgency marks in
// the record and answers 1, -1 (missing fields) or -11; controlId gets 1008
// when the number is at fault.
long CheckStandingOrder(CLIENT_SQUERY::sQuery& query, CWnd* window, int* controlId);

// Whether the client has the account among its open accounts: a currency
// account in the currency (compared in IBAN mode only) for the currency
// edition, a rouble account for the rouble edition.
bool FindClientAccount(const IBAN& account, long isRub, long currency, const std::vector<sAccountItem*>& list,
                       bool compareCurrency);
// The client's account rule: empty when the account passes, else the text
// that refuses the order.
CString CheckClientAccount(const IBAN& account, long currency, const CString& number, const CString& caption);

// 0 for a national bank code (empty, or 3 or 9 digits of an open bank of the
// dictionary whose full code matches), 1 otherwise; russian is set for a
// code that is not national, has 9 characters and begins "04".
int IsNationalBankCode(const char* code, bool* russian);

// The budget payment code checked against the directory: the procedure's
// result (1 valid, -10 unknown), other failures shown.
long CheckBudgetCode(const char* code);

// The amount in words in the currency; empty for a zero amount.
CString BuildAmountText(const Money& amount, long currency);

// The state rule of the currency edition: 0 with the reason in the query's
// error text when an order to a non-resident bank lacks its English purpose.
int PrefState(CLIENT_SQUERY::sQuery& query, long newState);

// The standing order's form in its host dialog run modally: 1 stored, 2 not.
int RunStandingForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                    CWnd* parent);

} // namespace standing
