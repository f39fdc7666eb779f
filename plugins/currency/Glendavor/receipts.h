// The register of currency receipts without a window: the receipt rows of its
// two tables, their table texts, the amounts to sell and the check of a
// register on its query record.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace glendavor {

constexpr long kQueryType = 217;
constexpr int kRefused = -11;
constexpr int kDefaultPercent = 30;

sQueryType& RegisterQueryType();

// One receipt of table I or table II (table II keeps the received amount 0).
struct sReceiptRow {
    Date date{0L};
    double moneyIn = 0;
    double sum1 = 0;  // subject to distribution
    CString grounds;  // of the exemption from the mandatory sale
    double sum2 = 0;  // not subject to distribution
    double total = 0; // to sell
};

using ReceiptRows = std::vector<sReceiptRow>;

// The row's amount to sell as the row dialog computes it: each step at two
// decimals, 0 when the percent reads 0.
double DialogAmountToSell(const char* percent, double sum1, double sum2);
// The same from the form's recalculation: the product brought to two decimals once.
double RowsAmountToSell(const char* percent, double sum1, double sum2);
// The sum of the amounts to sell of both tables.
double TotalToSell(const ReceiptRows& first, const ReceiptRows& second);

// Appends the totals row of the list: the empty date, the amounts summed.
void AppendTotalsRow(ReceiptRows& rows);
// The table text of the rows with the key suffix ("1" or "2"): an amount is
// "%10.2lf %s" with the currency, a zero "0.00" for bank number 4 and empty
// for the others; the last row's empty date reads "Итого". False (text
// incomplete) when a value holds the cell end "~".
bool TableToText(const ReceiptRows& rows, const char* suffix, const CString& currency, int bankNo,
                 CString& text);
// The rows of a table text, up to its totals row; false when the text does
// not read whole (the rows read until then are kept).
bool TextToTable(ReceiptRows& rows, const char* text);

// The check of a register: 1 accepted (its print values completed), kRefused
// with the message shown and the control to focus.
int CheckRegister(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control);

} // namespace glendavor
