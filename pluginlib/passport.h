// The client organisation's passport, the bank-wide settings (analytic type
// 810), bank editions and divisions, taxpayer numbers, the upgrade folder and
// the client-information parameters of queries.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "squery.h"
#include "platform/win/cstring.h"

class MarvoSql;

// Reads the passport (PassportSelect) and copies its bank code and name into
// GlobalData; the mail password comes back in the clear from its protected
// form. A result other than 1 is shown with ShowError and answered.
long LoadPassport(Passport* passport, MarvoSql* sql);
// Writes the passport (PassportUpdate on MainConnection), the mail password in
// its protected form only; a result other than 1 is shown and answered. A
// password that cannot be protected is not stored: the call answers 0.
long UpdatePassport(Passport* passport);
inline long LoadPassport(Passport& passport, MarvoSql* sql) {
    return LoadPassport(&passport, sql);
}
inline long UpdatePassport(Passport& passport) {
    return UpdatePassport(&passport);
}

// Setting code of type 810 into buffer (at least 252 bytes): 1 when it exists
// and is open, else 0 and an empty buffer.
int GetBankSetting(long code, char* buffer, MarvoSql* sql);
// Writes a setting's text, creating the code when it does not exist.
void SetBankSetting(long code, const char* text, MarvoSql* sql);
// The name the mail settings give it.
inline void SaveSystemSetting(long code, const char* text, MarvoSql* sql) {
    SetBankSetting(code, text, sql);
}

// 1 when the denominated currency is in force (setting 27 has come and
// currency 933 is open).
int IsDenomination(MarvoSql* sql);
int IsDenomination(Date& date, MarvoSql* sql);
// The same test; on 1 the date of setting 27, else the empty date.
int GetDenominationDate(Date& date, MarvoSql* sql);

// 1 when CheckUNNClass accepts the taxpayer number ("000000000" never).
int CheckUNN(const char* unn, MarvoSql* sql);

// Bank editions: 1 to 22, 0 none.
int GetBankNoByName(const char* name);
int GetBankNoByCode(long code);
int GetBankNo();
inline int GetPassportBankNo() {
    return GetBankNo();
}
bool IsBankOfGroup(long number);
inline bool IsBankNoInSet(long number) {
    return IsBankOfGroup(number);
}

// A bank division by code ("%" patterns); answers BankDivisionSelectOne's result.
long SelectBankDivision(const char* code, CString& name, CString& divisionCode, int exact);

// 1 when the IBAN's balance account lies in a special range (3021, 3819).
int IsSpecialBalanceIBAN(const IBAN& iban);

// The upgrade folder, ending in a separator; one buffer, overwritten by the next call.
const char* GetUpgradeDir();

// The client and bank office of an account (OrnAccountSelect, then
// OrnClientSelect); the passport's name, UNP and address where the database
// tells nothing. isByb 1 for an account of the national currency. Without a
// connection only the passport's values.
struct sAccountClientInfo {
    CString Name, UNN, Address;
    CString DivisionCode, DivisionAddress;
    long NoDivision = 0;
    long ClientCode = 0;
};
void ReadAccountClientInfo(const Account& account, long isByb, MarvoSql* sql, sAccountClientInfo& info);

// Merges the client-information parameters into a query's parameters.
void GetClientInfoParams(std::vector<sInputParam>& params, long queryType, const Account* account,
                         MarvoSql* sql);
