// The account tables of the account use certificate: the row record, and
// the table text in which a table is kept in one parameter ("_Table" for the
// accounts in other banks, "_Table2" for the accounts in our bank that
// received transfers from them).
#pragma once
#include <vector>

#include "core/carbonel/iban.h"
#include "platform/win/cstring.h"
#include "querytype.h"

namespace quorvan {

constexpr long kQueryType = 174;
constexpr int kRefused = -11;

struct sUseAccountRow {
    virtual ~sUseAccountRow() = default;
    IBAN Account;
    CString BankName; // at most 255 characters
    CString BIC;
    long CurrCode = 0;
    CString CurrISO; // at most 10 characters
};

using UseAccountRows = std::vector<sUseAccountRow>;

// The process-wide record of type 174 with its parameter definitions,
// loaded when still empty; the captions of messages come from it.
const sQueryType& QuorvanType();
// The caption of the definition named so, or an empty text.
CString ParamCaption(const char* name);

// Replaces text by the table text of the rows of table 1 or 2: per row the
// cells "tAccount", "tCurrCode", "tCurrName", "tBankName" and "tBIK", each
// key followed by the table number. The account is written in its printable
// form, or as stored in IBAN mode. 1; 0 (text empty) when a value holds
// the cell end "~".
int UseAccountsToText(const UseAccountRows& rows, int table, CString& text);

// Appends the rows of a table text; 1 when the whole text was read, 0 on a
// malformed text, error then holding the message (the rows before the
// fault stay). With convert the old currency "974"/"BYR" is read as
// "933"/"BYN".
int TextToUseAccounts(const char* text, int table, UseAccountRows& rows, CString& error, bool convert);

} // namespace quorvan
