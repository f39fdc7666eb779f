// sJournalRow: one query of a journal's list as the document keeps it. A
// journal of years lists a million queries, so a row is kept small: the
// header in numbers and dates, and its texts (answer, error text, IBAN, the
// parameters) in one packed block. A query record is made of it where one is
// needed (a cell, a command), and a changed record is packed back.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "squery.h"

class sJournalRow {
public:
    sJournalRow() = default;
    // The record's fields; its type name is the caller's text, which must
    // outlive the row (the document keeps one copy of each name).
    sJournalRow(const CLIENT_SQUERY::sQuery& query, const char* typeName) { Pack(query, typeName); }

    long ID = 0;
    long QueryType = 0;
    ::Account Account;
    long ErrorType = 0, Error = 0, Status = 0;
    Date DateCreate{0L}, DateSend{0L}, DateAnswer{0L};
    long Officer = 0;
    long SignState = 0;
    long Curr = 0;
    const char* TypeName = "";

    void Pack(const CLIENT_SQUERY::sQuery& query, const char* typeName);
    // The bytes of the packed block of a record (one allocation per row).
    static size_t PackedSize(const CLIENT_SQUERY::sQuery& query);
    // The record as it was packed (an attachment's bytes do not travel).
    void ToQuery(CLIENT_SQUERY::sQuery& out) const;

    const char* AnswerText() const { return Text(0); }
    const char* IBANText() const { return Text(2); }
    size_t ParamCount() const;
    const char* ParamName(size_t index) const;
    std::string_view ParamValue(size_t index) const;

private:
    const char* Text(int which) const;
    const char* Param(size_t index) const;
    // The count of parameters, the offset of each one's record, the answer,
    // the error text and the IBAN, then the records (query ID, number, value
    // length, name, value).
    std::unique_ptr<char[]> m_Packed;
};
