// The card-index documents of the application to use money for urgent
// needs: the row record and the text of "_Table" (seven items a row: Npp1,
// Name1, NDoc1, DateDoc1, Sum1, SumPr1, Sum2) with its reader and writer.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

namespace sobrine {

struct sPayDocRow {
    sPayDocRow() = default;
    sPayDocRow(const sPayDocRow&) = default;
    sPayDocRow& operator=(const sPayDocRow&) = default;
    virtual ~sPayDocRow() = default;

    char Name[129] = {};
    char Number[17] = {};
    char Date[16] = {};
    char Sum[19] = {};
    char PaySum[19] = {};
};

using PayDocRows = std::vector<sPayDocRow>;

// The column titles the list shows and its messages name.
extern const char* const kColumnTitles[5];

// The plug-in's texts of the reader's refusals (string table numbers).
constexpr UINT kFormatText = 7, kEmptyText = 8, kOrderText = 9, kFractionText = 10, kBelowZeroText = 14;
const char* TextOf(UINT id);

// An amount as a row keeps it: two decimals with the denominated currency,
// otherwise whole roubles ("%.0f"), cut to the field.
void WriteAmount(char (&field)[19], double amount, bool denominated, bool wholeRoubles);

// Appends the rows the text holds (line breaks already taken out). 1 read; 0
// refused, with the message in error (rows read before it stay). number is
// the document's number the messages name. A text that ends inside a row is
// refused: its unfinished row would be lost without a word.
int MakeVectorFromStr(const CString& text, const char* number, PayDocRows& rows, CString& error);
// The text of the rows, numbered from 1, each sum also in words.
void MakeStrFromVector(const PayDocRows& rows, CString& text);

} // namespace sobrine
