// Lessarine: the DBF export of the register of currency payment orders. The
// register hands over its shown orders; the user chooses the file; each
// order becomes one record of the layout in README.md.
#pragma once
#include <vector>

#include "platform/win/afx.h"

namespace CLIENT_SQUERY {
class sQuery;
}

// The records are read, never changed; the list is the callee's own copy.
// Answers 1 when the file was written, 0 when it could not be (the reason in
// error, never empty), -1 when the user chose no file (nothing written).
using OrnExecDbfExport18PelvorFn = int (*)(std::vector<const CLIENT_SQUERY::sQuery*> records, CWnd* owner,
                                           CString& error);

extern "C" int OrnExecDbfExport18Pelvor(std::vector<const CLIENT_SQUERY::sQuery*> records, CWnd* owner,
                                        CString& error);

// The export into a named file, without asking: 1 written, else 0 with the
// reason in error.
int LessarineWriteDbf(const std::vector<const CLIENT_SQUERY::sQuery*>& records, const char* path,
                      CString& error);
