// IBAN look-ups in the database, the kind of a bank identifier, the account
// check of the current BIC mode, and the amount conversion of the currency
// deal forms.
#pragma once
#include <vector>

#include "account.h"
#include "iban.h"
#include "platform/win/cstring.h"

class MarvoSql;

enum eKindBankBic {
    KIND_BANK_UNKNOWN = 0, // not recognised
    KIND_BANK_CODE = 1,    // three digits: the national bank code
    KIND_BANK_CODE9 = 2,   // nine digits
    KIND_BANK_BIC = 3      // eight or eleven characters
};

class CIBANFunc {
public:
    // One IBAN of an account.
    struct sIBANAcc {
        char IBAN[36] = {};
        int32_t Value = 0;  // the eighth column of the look-up
        int32_t Client = 0; // client number of the row's account
        int32_t Key = 0;    // key digit of the row's account
    };

    CIBANFunc() {}
    CIBANFunc(const CIBANFunc&) {}
    CIBANFunc& operator=(const CIBANFunc&) { return *this; }
    virtual ~CIBANFunc() {}

    // The IBAN of the account with the ID into buffer (size bytes, cut to
    // fit), the account's number into number. 1 when found, else 0; an ID of
    // 0 or less or a null connection asks nothing.
    static int SelectIBANByID(long id, char* buffer, unsigned size, long& number, MarvoSql* connection,
                              long second);
    // Every IBAN of a 13-digit account, appended. Answers the procedure's
    // return value (shown when not 1), -1 for a null connection.
    static long GetIbanAccBy13Acc(const Account& account, std::vector<sIBANAcc>& list, MarvoSql* connection);
    // The IBAN of the account whose eighth column equals the selector (the
    // last such row); the IBAN is cleared first.
    static long GetIbanAccBy13Acc(const Account& account, long selector, IBAN& iban, MarvoSql* connection);
    static eKindBankBic GetKindBankBIC(const CString& text);
    // 1 when the number is valid in the current BIC mode, else 0.
    static int CheckIbanAccByDate(IBAN& iban, long bankCode);
};

// y * x / quantity of the currency, whole for currency 974, else to two
// decimals. 1 on success, else the failing return value of the currency look-up.
int Fin_CalculateQuantity(int currency, double x, double y, int resultCurrency, double& result,
                          MarvoSql* connection);
