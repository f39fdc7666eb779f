// The statements of a day as two dBASE III tables: the statement headers (one
// per account and currency) and the documents, linked by their export number;
// the parsing of the statements' answer lines into those records, and the
// export numbers kept per account and currency in "DbfExport.ini".
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "platform/win/cstring.h"

namespace fennick {

struct sVpskDbfHeader {
    long Number = 0; // the export number; the statement ID before parsing
    IBAN Account;
    long Currency = 0;
    double Rate = 0;
    Date StatementDate{0L};
    double DebitCur = 0, DebitRub = 0, CreditCur = 0, CreditRub = 0;
    double CloseCur = 0, CloseRub = 0;
    long CloseSide = 0;
    double OpenCur = 0, OpenRub = 0;
    long OpenSide = 0;
    double Sum1 = 0, Sum2 = 0;
    CString Bic;
};

struct sVpskDbfEntry {
    long Number = 0;
    CString Account;
    long Bank = 0;
    long Operation = 0;
    CString DocNumber;
    CString Currency;
    double AmountRub = 0, AmountCur = 0;
    long DebitCredit = 0; // 0 debit, 1 credit
    Date Posted{0L};
    CString Purpose;
    CString Unp;
};

// ---- the files

// The file name of a date and account kind (0 all, 1 rouble, 2 currency).
CString MakeVpskDbfName(const Date& date, int accountKind, bool entryFile);
// One line, "\" turned into "/".
CString CleanPurposeText(const CString& text);
// Each writes the whole file into the folder; progress gets the percentage
// after each record. False with the reason in error (nothing more is written).
bool WriteHeaderFile(const std::vector<sVpskDbfHeader>& headers, const Date& date, int accountKind,
                     const CString& folder, CString& error, const std::function<void(int)>& progress = {});
bool WriteEntryFile(const std::vector<sVpskDbfEntry>& entries, const Date& date, int accountKind,
                    const CString& folder, CString& error, const std::function<void(int)>& progress = {});

// ---- the export numbers

class CDbfExportIds {
public:
    explicit CDbfExportIds(CString iniPath) : m_path(std::move(iniPath)) {}
    // The number of the account in the currency's section; a new one (the
    // next after "MaxID") when it has none.
    long Get(const char* currency, const char* iban);
    // Starts the numbers again when the next rowCount would pass the 32-bit range.
    void Check(long rowCount);

private:
    CString m_path;
};

// ---- parsing

using AnswerLines = std::vector<std::pair<CString, CString>>;
// Splits a stored answer line at its first "=".
std::pair<CString, CString> SplitAnswerLine(const CString& line);

struct ParseContext {
    int bankNo = 0;
    CDbfExportIds* ids = nullptr;
    // The numeric code of a currency's letters or code text (0 when unknown).
    std::function<long(const CString&)> currencyCode;
    CString bic; // the client's bank's BIC
};

// Appends the headers and entries of one statement's answer lines.
void ParseVpskAnswer(const AnswerLines& lines, const sVpskDbfHeader& tmpl, const ParseContext& ctx,
                     std::vector<sVpskDbfHeader>& headers, std::vector<sVpskDbfEntry>& entries);

} // namespace fennick

namespace fennick {

// One row of the export's account list.
struct sExportAccount {
    Account Acc;        // the account
    CString Acc2;       // its second account number, as text ("" when none)
    long Rouble = 1;    // 1 rouble, 0 currency
    CString IbanText;   // the account's IBAN text
    long Currency = 0;  // its currency
    CString Name;       // the account's name (kept, not shown)
    bool Marked = true; // chosen for the export
};

// The statement ID of an account's day statement for the date (0 when none);
// false after the database's refusal was shown.
bool GetVpskStatementId(const Account& account, long rouble, const Date& date, int bankNo, long& id);
// The answer lines of a statement, on a connection of its own.
long LoadVpskAnswer(long id, AnswerLines& lines);
// The numeric code of a currency's letters; 0 when the database has none.
long GetCurrencyNumCode(const CString& iso);

// Fills the lists with the statements of the marked rows for the date. A
// marked account of which no statement of that day is stored (or whose
// statement has no lines) gives no record: its IBAN text goes to `missing`.
void SelectVpskStatements(const Date& date, const std::vector<sExportAccount>& rows, int bankNo,
                          std::vector<sVpskDbfHeader>& headers, std::vector<sVpskDbfEntry>& entries,
                          const std::function<void(int)>& progress = {},
                          std::vector<CString>* missing = nullptr);

} // namespace fennick
