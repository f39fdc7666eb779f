// What the register dialog shows of its rows: the notice of the date the
// documents are due and the colour of a row by its document's state.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace lastova {

// The notice above the grid for the date the documents are due.
CString NoticeText(const Date& sendTill, const Date& today);
// The text colour of a row by its query's state: an open code of type 470
// with a colour ("RRRGGGBBB"), else the built-in colour of the state.
COLORREF StateColor(long state, const std::vector<sChoiceAnalytic>& codes);

} // namespace lastova
