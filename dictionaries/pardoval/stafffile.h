// The staff dictionary's files and bulk adding: employees are open analytic
// codes of type 584 (or 582) with the name as analytic name and the account
// as contents part 1.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/win/cstring.h"

class MarvoSql;
class CCompareArray;

struct sStaffLine {
    CString name;
    CString account;
};

// Export: one line per employee, "account; name" and CR LF.
std::string StaffExportText(CCompareArray& list);

enum class StaffFileKind { Text, Csv };
extern const char* const kStaffCsvHeader;

// Reads every line (the last one also without a line end). Text lines:
// account before the first ";", the name after it (one blank after the ";"
// is skipped). CSV: the header first, then name in field 2 and account in
// field 3. False at a format error, with its message and the lines before it.
bool ParseStaffFile(const std::string& text, StaffFileKind kind, std::vector<sStaffLine>& out,
                    CString& error);

// Import modes (the buttons of the mode dialog).
constexpr int kStaffAddMissing = 1028;
constexpr int kStaffAddAll = 1043;
constexpr int kStaffReplace = 1042;

// Whether an open employee of the type has this account (bound value).
bool StaffAccountExists(MarvoSql& sql, long type, const char* account);

// Stores the employees by mode and appends each stored one to the list.
// Replacing closes the whole dictionary first, all in one transaction: a
// failure leaves the dictionary and the list as they were. A refused
// employee is reported through onError and skipped. Answers the number stored.
long StoreStaff(MarvoSql& sql, long type, int mode, const std::vector<sStaffLine>& lines, CCompareArray& list,
                const std::function<void(long)>& onError, const std::function<void(size_t)>& progress = {});
