// The further deal passports of a currency or conversion order: one row each
// (date, the two numbers and the number of the new format, the amount), kept
// in the query as one table text "DatePP=..~NumPP1=..~NumPP2=..~NumPP3=..~
// SumPP=..~" per row. Window-free: the dialogs, the checks and the transfers
// share it.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

struct sDopParamRow {
    enum : long { Shown = 0, Deleted = 1 };

    Date DatePP;
    CString NumPP1, NumPP2, NumPP3;
    Money SumPP;
    long State = Shown;

    // The empty date, empty numbers, the sum 0.00, shown.
    sDopParamRow();
    sDopParamRow(const sDopParamRow&) = default;
    sDopParamRow& operator=(const sDopParamRow&) = default;
    virtual ~sDopParamRow() = default;

    // Same date and time, the same three numbers byte for byte and the same
    // amount at two decimals; the state does not count.
    bool operator==(const sDopParamRow& other) const;
    bool operator!=(const sDopParamRow& other) const { return !operator==(other); }
};

namespace dopparam {

// The table text of the rows not deleted, in their order; the date in the
// process layout with a four-digit year, the amount as the amounts are
// written and read ("1,234.50" with the process separators). A
// number holding "~" cannot be kept: false, the text untouched, the reason in
// error.
bool WriteTable(const std::vector<sDopParamRow>& rows, CString& text, CString& error);

// Reads a table text (carriage returns and line feeds are dropped first); each
// row ends with its SumPP cell, fields of an unfinished row are not kept,
// other keys are passed over. An empty DatePP is the empty date. A date or an
// amount that does not read, or a cell without its "~", gives false with the
// rows emptied and the reason in error.
bool ReadTable(const char* text, std::vector<sDopParamRow>& rows, CString& error);

// What the form shows of the rows not deleted: "date N first/second" joined
// by "; ".
CString ReadableList(const std::vector<sDopParamRow>& rows);

} // namespace dopparam
