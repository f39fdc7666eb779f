// Danthorne: the statement mail module, loaded by name when "VIPProc" of
// "ornclient.ini" enables it. The mail engine looks up its three functions
// together: the answer hand-over to the statement tables, the address of the
// branch that keeps a query's account, and the test whether an address is a
// branch's. Failures go to "zulog.txt" in the temporary folder.
#pragma once
#include <cstddef>

#include "platform/marvosql/marvosql.h"
#include "pluginlib/mailmodules.h"
#include "pluginlib/squery.h"


#define DANTHORNE_EXPORT extern "C" __attribute__((visibility("default")))

// The fewest pieces a statement answer has: a shorter answer to a statement
// request is the bank's word without a statement, and nothing of it is stored here.
inline constexpr size_t kDanthorneLeastStatementPieces = 10;

// The answer to a statement request (types 80 to 83) into the statement
// tables, in one transaction on the engine's connection. data is the answer
// text from its first piece on, writable: the pieces are split off it at "^"
// here. Null data reads the stored answer rows. 1 stored (or nothing to
// store: another type, fewer than ten pieces, the day's final statement in
// already); 0 failed, the reason in the log and nothing stored.
DANTHORNE_EXPORT int AnswerQueryProcess(CLIENT_SQUERY::sQuery query, MarvoSql* sql, char* data);
// "Zu_GetEmailByAccount" for the query's account: 1 with the last address read
// (empty without a row); else 0 with an empty address, and the failure logged.
DANTHORNE_EXPORT int GetEmailByAccount(CLIENT_SQUERY::sQuery query, MarvoSql* sql, CString* address);
// 1 when the address is a branch's: first exactly against the list kept from
// the last reading, else the list is read again ("Zu_MFOLst") and compared
// without angle brackets, case and surrounding blanks. One thread at a time.
DANTHORNE_EXPORT int IsRightEmail(MarvoSql* sql, CString* address);
