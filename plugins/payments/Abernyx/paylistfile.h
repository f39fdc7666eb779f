// The attached list's text files: one row a line, every field in double
// quotes, fields separated by commas; 16 fields for a register, 4 for a list.
// Window-free, so that the page's workers and the tests share it.
#pragma once
#include <string>

#include "paylist.h"

namespace abernyx {

// The file's text for the rows (lines ended by CR LF); oem: in the OEM code page.
std::string MakeListFileText(const PayItems& rows, int type, bool oem, int* lines = nullptr);

// The message of a file that breaks in a way no field check names (an amount
// or account its class refuses); shown under "Ошибка" rather than the import's caption.
extern const char kListFileUnknownError[];

// Reads a file's text into rows (appended only when the whole file was read):
// 1, or 0 with the message that ended it. accountSign is the page's
// "Признак счета" for the register rows' check.
int ReadListFileText(const std::string& text, int type, int accountSign, bool oem, PayItems& rows,
                     CString& message);

// Pairs of rows with the same client and personal account (any case), as
// positions from 0: the first repeated pair after (i, j), or false.
bool FindRepeatedRows(const PayItems& rows, size_t& i, size_t& j);

} // namespace abernyx
