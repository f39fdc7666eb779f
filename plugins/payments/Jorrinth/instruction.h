// The payment instruction text of a query: what is signed and sent to the
// bank, built from the query's type and parameters in the flat layout of
// version 1 or the grouped layout of the check templates (version 2 on).
#pragma once
#include <string>
#include <vector>

#include "platform/win/cstring.h"

struct sInputParam;

namespace jorrinth {

// "Run" of [Options] in the program folder's "Kestlewin.ini" (default 1): a
// nonzero value leaves parameters with empty values out of the text.
long ReadSkipEmpty();

// Builds the text into out. The parameters are changed as the layout needs
// (non-resident bank fields of a payment order moved or exchanged, written
// ones marked, amounts of versions 2 and 3 written with a comma). A value or
// name holding "^" would add fields to the text: false, with the reason in
// error, and out empty.
bool BuildInstruction(long queryType, std::vector<sInputParam>& params, long skipEmpty, std::string& out,
                      CString& error);

// The parts of the builder, for its tests.
CString FormatPIDate(const CString& value);
CString FormatPIAmount(sInputParam& param, long version);
// True when it moved, renamed or exchanged the non-resident bank's parameters.
bool AdjustNonResidentBank(long queryType, std::vector<sInputParam>& params);

} // namespace jorrinth
