// The documents that ground an authorisation cancellation, kept in "_Table"
// as "tNDoc=n~tTextDoc=...~" a document.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

namespace gastrel {

constexpr long kQueryType = 246;

using Documents = std::vector<CString>;

// The documents as table text; false (text unchanged) when one holds the cell end "~".
bool DocumentsToText(const Documents& rows, CString& text);
// Appends the documents of a table text (each cut to 254 characters); 0 with
// the error text (the caption of "_Table" given) for a text that does not
// read, the documents before the fault appended.
int TextToDocuments(const char* text, Documents& rows, CString& error, const char* tableCaption);

} // namespace gastrel
