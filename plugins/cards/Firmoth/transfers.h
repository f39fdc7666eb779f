// The register of a card transfer request: one transfer a row, from a paying
// card to a receiving card, kept in "_Table" as a table text
// "tPP=n~tFIO1=...~tRBS1=...~tFIO2=...~tRBS2=...~tSUM=...~tSUMSP=...~tISO=...~".
#pragma once
#include <vector>

#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

namespace firmoth {

constexpr long kQueryType = 245;

struct sTransferRow {
    CString FIO1;       // holder of the paying card, 63 characters
    CString RBS1;       // 33
    CString FIO2;       // holder of the receiving card, 63
    CString RBS2;       // 33
    Money Sum;
    CString SumInWords; // 255
    CString ISO;        // 3: characters 24-26 of the paying card's RBS number
};
using TransferRows = std::vector<sTransferRow>;

// The register as table text; false (text unchanged) when a value holds the
// cell end "~", which would cut its cell when read back.
bool TransfersToText(const TransferRows& rows, CString& text);
// Appends the rows of a table text; 0 with the error text (the caption of
// "_Table" given) for a text that does not read, the rows before the fault
// appended. A row still open at the end is dropped.
int TextToTransfers(const char* text, TransferRows& rows, CString& error, const char* tableCaption);

} // namespace firmoth
