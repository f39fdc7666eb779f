// A name for a new file that leaves every file already there as it is.
#pragma once
#include "platform/win/cstring.h"

// The path itself when nothing is there; otherwise the first of "name(2).ext",
// "name(3).ext"... in the same folder that names nothing ("\" or "/" paths; the
// extension is what follows the last dot of the name). Empty when none is free.
CString FreeFileName(const CString& path);
