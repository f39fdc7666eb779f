// The client organisation's passport, the bank-wide settings (analytic type
// 810), bank editions and divisions, taxpayer numbers, the upgrade folder and
// the client-information parameters of queries.
#pragma once
#include <string>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "squery.h"
#include "platform/win/cstring.h"

class MarvoSql;

// Reads the passport (PassportSelect) and copies its bank code and name into
// GlobalData. The mail password comes back in the clear: the one this
// profile keeps (ReadProfileMailPassword) first, else the passport's, each
// from its protected form; neither readable leaves it empty (and the log
// says so). A result other than 1 is shown with ShowError and answered.
long LoadPassport(Passport* passport, MarvoSql* sql);
// Writes the passport (PassportUpdate on MainConnection), the mail password in
// its protected form only; a result other than 1 is shown and answered. A
// password that cannot be protected is not stored: the call answers 0. The
// passport's copy of the password is replaced only where this profile can
// read the one stored there (another workstation's stays as it is); on
// success this profile keeps the password too (WriteProfileMailPassword).
long UpdatePassport(Passport* passport);
inline long LoadPassport(Passport& passport, MarvoSql* sql) {
    return LoadPassport(&passport, sql);
}
inline long UpdatePassport(Passport& passport) {
    return UpdatePassport(&passport);
}

// The mail log-on ("user^password") kept for the profile of this user: in
// the organisation's mail section ("SMTP_POP3\<ID>", value "MailPassword"),
// protected with this profile's key, so that each workstation of an office
// keeps its own beside the passport's, which one profile's key protects.
enum class ProfileMailPassword { None, Read, Unreadable };
// None where the profile keeps none (or an empty one); Unreadable where the
// kept one cannot be read back here (clear then empty).
ProfileMailPassword ReadProfileMailPassword(const char* id, std::string& clear);
// Keeps it protected (an empty log-on removes the kept one); false when it
// cannot be protected, and nothing is written then.
bool WriteProfileMailPassword(const char* id, const char* logon);
// The mail settings the bank last pushed that this profile took (the
// values as one text, kept protected beside its mail log-on, for they hold
// the log-on): each workstation's profile keeps its own copies of them, so
// each takes a push that differs from the one it took, whoever took it first.
bool ProfileTookBankMailParams(const char* id, const std::string& pushed);
bool NoteProfileTookBankMailParams(const char* id, const std::string& pushed);
// True when the passport's mail log-on has a password ("user^password" or the
// password alone): without one no session logs on to the bank's servers.
bool HasMailPassword(const Passport& passport);
// What a mail session says where this workstation has no mail password.
extern const char* const kNoMailPasswordText;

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
