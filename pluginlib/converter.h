// The user's converter program, run over an exported or imported file before
// the file is used: the configured words as they stand, the file as one
// argument of its own, no shell in between.
#pragma once
#include "platform/win/cstring.h"

// 0 when the converter ended well (or the user goes on after an error), -1 otherwise.
int RunConverter(const CString& converter, const CString& file);
