// The guarantee text a general guarantee application carries: the file the
// user chose is copied into the program folder's "TXT", and the application
// keeps the attached-file table row that describes the copy.
#pragma once
#include "platform/win/cstring.h"
#include "pluginlib/ftable.h"

namespace guarantees {

// Copies the row's file into "TXT" (a name taken there already gets "_(n)"
// before its extension) or, once copied, again onto its "RealTXTPath", which
// must lie inside "TXT"; then appends the row's table text (without the
// closing "~"). 1, or 0 with nothing appended.
int CopyAttachedFileToTXT(sFTableRow& row, const char* name, const char* caption, CString& text,
                          CString& error);

} // namespace guarantees
