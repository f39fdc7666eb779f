// The balance and income lines of a questionnaire ("_TableInfoAssets",
// "_TableInfoIncome"): a fixed list of lines, each with an amount for two
// dates or periods, the totals computed from the input lines. Variant 0 is
// the organisation's list (the balance sheet's line codes), 1 the
// entrepreneur's.
#pragma once
#include <cstddef>

#include "pluginlib/tablerows.h"
#include "tabletexts.h"

namespace quest {

struct sInfoRow {
    ORN_ROW_RECORD(sInfoRow);
    char NumRow[16] = {};
    char Bal[256] = {};
    char Caption[256] = {}; // never in the table text
    char Sum1[20] = {};     // "%.3f"; empty: no value
    char Sum2[20] = {};
};

enum class InfoTable { Assets, Income };

// The lines of the table's variant with empty amounts, in place of those held.
void MakeInfoLines(InfoTable table, int variant, Rows<sInfoRow>& lines);
// How many lines the variant's list has.
size_t InfoLineCount(InfoTable table, int variant);
// Whether the line's amounts are typed (else a section or a total).
bool IsInfoLineEditable(InfoTable table, int variant, size_t index);
// Sections and totals are drawn on grey.
bool IsInfoLineShaded(InfoTable table, int variant, size_t index);
bool IsInfoLineBold(InfoTable table, int variant, size_t index);

// The text of the lines; with noData the second amounts are left out.
void MakeStrFromInfoVector(const Rows<sInfoRow>& lines, int noData, CString& text);
// Reads the table's text: into the lines in place when they are the full
// list (by line number), else appended. False with the format message (or
// a value too long for its field) in error; a line left open at the end is
// a format error.
bool MakeVectorFromInfoStr(InfoTable table, int variant, Rows<sInfoRow>& lines, const char* text,
                           const TableParam& param, CString& error);
// The total lines from the input lines (the full list only).
void CalcInfoTotals(Rows<sInfoRow>& lines, int variant);
void CalcIncomeTotals(Rows<sInfoRow>& lines, int variant);
void ClearInfoSums(Rows<sInfoRow>& lines);
void ClearSecondSums(Rows<sInfoRow>& lines);
// An amount text for a line: "%.3f" (the entrepreneur's share of currency
// revenue "%.2f"), empty for 0.
void SetInfoAmount(char (&to)[20], double value, int decimals = 3);
// 1234567.5 with 3 decimals: "1,234,567.500".
void FormatAmount(double value, int decimals, char* buffer, size_t size);

constexpr unsigned kInfoFormatMessageId = 24;

} // namespace quest
