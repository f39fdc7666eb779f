// The set-up of a session after logon, one and the same for the host shell
// and the agent: the process's main connection, the passport and GlobalData,
// the logged-on officer, the currency and bank dictionaries, and the IBAN
// formats with their two look-ups in the database.
#pragma once
#include "platform/win/cstring.h"

class MarvoSql;
struct sIBANNative;

// Fills Passport and GlobalData from the database (passport, ProcProgSelect,
// the denomination) and the profile section "Param", then loads the currency
// and bank dictionaries, on sql. 1, -1 without GlobalData, else the failing
// procedure's code (shown with ShowError). A dictionary that does not load
// is shown too but does not fail the call; its code goes to dictionaries
// when given (1 when both loaded).
long FillSessionRecords(MarvoSql* sql, long* dictionaries = nullptr);

// Installs the process's IBAN configuration (SETUP_IBANS): the country
// format "BY" with the print mask of the bank-wide settings, the native
// format, the options by the IBAN mode of GlobalData, the two look-ups
// below, and the defaults of the IBAN edits.
void InstallIbanSetup();

// The national account behind an IBAN (of the currency when it is above 0);
// nonzero when found. A null connection means MainConnection.
int SelectNativeByIban(const char* iban, const char* mode, long currency, sIBANNative& out,
                       MarvoSql* connection);
// The IBAN of the account (client number, key) into buffer (length bytes
// with the end) and its currency; nonzero when found.
int SelectIbanById(long first, long second, MarvoSql* connection, char* buffer, unsigned length, long& out);

// The whole start-up after logon on an open connection, which becomes
// MainConnection: the records, the dictionaries, the officer of the logon
// (when above 0; else the one the program settings name) through
// SetGlobalData, and the IBAN configuration. false with the reason in error
// when a part failed; the caller then ends the session rather than going on
// half set up.
bool StartSession(MarvoSql& connection, long officer, CString& error);
