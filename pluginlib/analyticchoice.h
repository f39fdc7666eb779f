// Analytic-code choices: the record of one code (sChoiceAnalytic, kept by the
// core library with its reading, changing and matching), the short name
// record of a code (sAnalytic), and the list functions every module carries.
// A null connection means MainConnection; the database operations answer the
// procedure's return value (1 success) and show nothing.
#pragma once
#include <optional>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/types.h"

class MarvoSql;

// The longest type name GetAnalyticTypeName writes, with its terminator.
constexpr size_t kAnalyticTypeNameSize = 251;

// Copies the first element that matches the filter into the filter; 1 when
// one was found, else 0.
int FindChoiceAnalytic(const std::vector<sChoiceAnalytic>& list, sChoiceAnalytic& filter);
// A record of that type and code, read with Select (whatever the read gave).
sChoiceAnalytic GetChoiceAnalytic(long type, long code, double task, MarvoSql* connection);

// Appends the name records of a type ("GetAnalyticName"), emptied first
// when clear is set.
long LoadAnalyticNames(std::vector<sAnalytic>& list, long type, MarvoSql* connection, int clear);
// The name of the first record with the code, or an empty text, into buffer
// (512 bytes); returns buffer.
char* GetAnalyticNameByCode(const std::vector<sAnalytic>& list, long code, char* buffer);
// The first record with the code, or none.
std::optional<sAnalytic> FindAnalytic(const std::vector<sAnalytic>& list, long code);
// The name of an analytic type ("ListAnalyticType") into buffer
// (kAnalyticTypeNameSize bytes), empty when nothing was found; returns buffer.
char* GetAnalyticTypeName(long type, char* buffer, MarvoSql* connection);
