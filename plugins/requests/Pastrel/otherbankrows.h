// The accounts of the list of current accounts in other banks: the row
// record and the table text in which they are kept in the parameter
// "_Table", and the look-up of a currency's ISO letters.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "platform/win/cstring.h"
#include "querytype.h"

namespace pastrel {

constexpr long kQueryType = 207;
constexpr int kRefused = -11;

struct sOtherBankRow {
    virtual ~sOtherBankRow() = default;
    long PP = 0;          // "tPP": the row number
    long BankCode = 0;    // "tCODE"
    CString BankName;     // "tBANK", at most 255 characters
    CString BIC;          // "tBIK", at most 11
    Account Acc;          // "tACC13": the 13-digit national account
    CString IBAN;         // "tIBAN", at most 28
    CString ISO;          // "tISO", at most 10
    long CurrCode = 0;    // "tCURR"
    CString AccType;      // "tGNK": the account's type for the tax inspection, at most 7
    long AccTypeCode = 0; // "tCGNK": its code of analytic type 60
};

using OtherBankRows = std::vector<sOtherBankRow>;

// The process-wide record of type 207 with its parameter definitions.
const sQueryType& PastrelType();
CString ParamCaption(const char* name);

// The table text of the rows, numbered from 1: ten cells a row. 1; 0 (text
// empty) when a value holds the cell end "~".
int OtherBankRowsToText(const OtherBankRows& rows, CString& text);
// Appends the rows of a table text whose keys come in the row's order; 1
// when the whole text was read, 0 on a malformed one (error then holds the
// message; the rows before the fault stay).
int TextToOtherBankRows(const char* text, OtherBankRows& rows, CString& error);

// The ISO letters of a currency code through the database ("CurrISOCode");
// the procedure's return value (1 found).
long SelectCurrISOCode(long code, CString& iso);

} // namespace pastrel
