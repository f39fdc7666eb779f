// The rows of the account access change request: the client's open accounts
// with the marks asked for each, and the table text ("_Table") the marks are
// stored in.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/iban.h"
#include "platform/win/cstring.h"

namespace oldricht {

struct sAccessRow {
    IBAN account;
    long rouble = 1;
    long currency = 0;
    long active = 0, passive = 0, block = 0;
    virtual ~sAccessRow() = default;
    bool Marked() const { return active || passive || block; }
};

using AccessRows = std::vector<std::unique_ptr<sAccessRow>>;

long LoadAccessRows(AccessRows& rows);
int WriteAccessTable(const AccessRows& rows, CString& text);
// 1 read, 0 malformed (error holds the message; the caption names "_Table").
int ReadAccessTable(const CString& text, AccessRows& rows, CString& error, const CString& caption);
void StripLineBreaks(CString& text);

} // namespace oldricht
