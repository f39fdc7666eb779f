// The documents that justify a purchase ("_Table"): rows of name, number,
// date and sum, kept as the cells "DocName=...~DocNum=...~DocDate=...~DocSumm=...~".
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

struct sBasisDocRow {
    virtual ~sBasisDocRow() = default;
    CString Name;
    CString Number;
    Date DocDate{0L};
    Money Sum;

    bool IsEmpty() const;
    // Empty, or every value given within its length (name 30, number 70).
    bool IsValid() const;
    void Clear();
};

// The table text of the non-empty rows; 0 with the reason in error when a value
// holds the cell separator "~" and could not be read back whole.
int FormatBasisDocTable(const std::vector<sBasisDocRow>& rows, CString& text, CString* error = nullptr);
// Appends the rows of the text: 1 when the whole text was read, 0 with the
// error text on a format error or a row that is not valid.
int ParseBasisDocTable(const char* text, std::vector<sBasisDocRow>& rows, CString& error);
Money SumBasisDocs(const std::vector<sBasisDocRow>& rows);
