// What the list module reads, without a window: the social fund (FSZN) file
// and the staff dictionary's saved lists, each into rows of a salary list.
#pragma once
#include <string>

#include "plugins/payments/Abernyx/salarylink.h"

namespace salary {

// The FSZN file: an optional first line
//   "СПИСОК;<number>;<date dd.mm.yyyy>;<month>;<year>;<purpose>"
// (any part may be empty), then one payment a line:
//   "<personal account>;<name>;<amount>"
// Blank lines are skipped. 1 with the rows appended and the header filled;
// 0 with the message (line number and reason) and nothing appended.
int ReadFsznText(const std::string& text, abernyx::PayItems& rows, abernyx::sListHeader& header,
                 CString& message);

// A list the staff dictionary saved ("<account>; <name>" a line): one row an
// employee, the account as the personal account, no amount yet. 1, or 0 with
// the message and nothing appended.
int ReadStaffListText(const std::string& text, abernyx::PayItems& rows, CString& message);

// The row as the stored list can keep it: 1, or 0 with the message naming the line.
int CheckSalaryRow(const abernyx::sPayItem& row, int line, bool needAmount, CString& message);

} // namespace salary
