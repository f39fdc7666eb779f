// The settlement documents of a card-index recall application (Selvaric, 189;
// Tamborel2, 94) and their one table parameter "_Table": fields "key=value~",
// a row from its "Npp" field to its closing field ("SumDocRes" in Selvaric,
// "SumDocStr" in Tamborel2). Values are written as they stand, so a value may
// hold "=" but never "~"; the entry dialog refuses it.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

namespace cardindex {

enum class Layout {
    Selvaric, // any currency: full amount and the amount still to pay
    Tamborel, // a payment demand: its amount (the recall amount is not stored)
};

struct sDocRow {
    CString Name;
    CString Number;
    Date DocDate{0L};
    char Currency[4] = {}; // ISO letters (Selvaric)
    Money Sum;             // the full amount (Selvaric), the demand's amount (Tamborel2)
    CString SumText;       // the amount in words
    Money Rest;            // the amount still to pay (Selvaric), the recall amount (Tamborel2)
    CString RestText;

    void SetCurrency(const char* iso);
};
using DocRows = std::vector<sDocRow>;

// The text of the list, rows numbered from 1: dates in the process-wide
// layout; Selvaric's amounts by Money::ToStr; Tamborel2's amount with two
// decimals and a point when the national currency is denominated, else its
// whole roubles.
CString WriteDocTable(Layout layout, const DocRows& rows, bool denominated);

// The form's reading. A field without "=" ends the list (a last field without
// its "~" included). Answers false when a date or an amount does not read:
// the rows before it stay in rows and the caller tells the user, so that no
// row is lost unnoticed.
bool ReadDocTable(Layout layout, const char* text, DocRows& rows);

// The checks' reading (MakeVectorFromStr). Selvaric: 1, or 0 with the
// message set (texts 5, 6, 10 and 11 with the "_Table" caption), a row
// lacking a field taking it from the row before. Tamborel2: 1 or 0 (its check
// gives its own message); unknown keys skipped, blanks at the end of keys and
// values cut, an empty name or number refused.
int MakeVectorFromStr(Layout layout, const char* text, DocRows& rows, CString& message, const char* caption);

// The plug-ins' texts of the list (string resources 5, 6, 10, 11 of Selvaric).
extern const char* const kTextBadFormat;
extern const char* const kTextBadDate;
extern const char* const kTextBadSum;
extern const char* const kTextBadRest;

} // namespace cardindex
