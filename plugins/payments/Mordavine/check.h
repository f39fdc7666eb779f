// The currency payment order (query type 18) without its form: the bank
// numbers that select an edition's rules, the amount and conversion texts,
// the classification of a bank code by the directories, and the check that
// serves both the form's OK and CheckQuery. Window-free apart from the
// message boxes, so that the tests link it directly.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class Account;
class CWnd;
class IBAN;
class sQueryType;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace mordavine {

constexpr long kQueryType = 18;
constexpr long kAccepted = 1;
constexpr long kRefused = -11;

// The plug-in's record of query type 18, its definitions loaded when it has
// none yet.
sQueryType& OrderType();
// The caption of a parameter's definition ("" when there is none).
CString ParamCaption(const char* name);
// The length in the format of a parameter's definition (0 when none).
long DeclaredLength(const char* name);

// The edition of the organisation's bank: by the passport's bank name, 2 when
// "OrnClient.ini" [Owner] Bank says 2.
int FormBankNo();
// By the passport's bank name, else by its bank code.
int PassportBankNo();
// By the bank name of the process records.
int FirmBankNo();

// The amount and conversion text of the form and of the payment instruction,
// with its parts.
struct sAmountTexts {
    CString full;
    CString amountWords;  // 005S
    CString convWords;    // AmConvS
    CString currencyName; // 026N
    CString currencyIso;  // 026I
    CString convName;     // CurrConvN
    CString convIso;      // CurrConvI
    CString conversion;   // N_O
    CString rate;         // EX_RULE
};
sAmountTexts MakeAmountTexts(long currency, double amount, int conv, long convCurrency, double convAmount,
                             double rate, int bankNo);
// The IBAN of a query's account (in either of its forms) and its currency.
IBAN PayerIban(const Account& account, long* currency);
// A rate as text: trailing zeros removed, at least two decimals (1.5 "1.50").
CString RateText(double rate);
// The letter code of a currency (CurrISOCode), "" when unknown.
CString CurrencyIso(long currency);

// 1 the national bank dictionary knows the code as a BIC, 2 the Russian
// directory, 3 the SWIFT directory, -1 none (and for an empty code).
int ClassifyBankCode(const char* code);
// "Банки", "БИК-коды России", "SWIFT коды банков" by type; "" for others.
const char* DirectoryName(int type);

// The check: flag 0 from the form, 1 from CheckQuery. 1 accepted, -11 refused
// after its message; controlId names the form's control at fault where a
// rule says so; page is set to -1.
long CheckCurrencyOrder(CLIENT_SQUERY::sQuery* query, CWnd* window, int* controlId, int* page, int flag);

// The module's resources, and a string of its table.
HINSTANCE Instance();
CString LoadModuleString(unsigned id);

} // namespace mordavine
