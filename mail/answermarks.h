// The office's choice whether the bank's signed answers must carry the lines
// that bind each to its query, client and state: made once by an
// administrator for the whole office and read by every workstation's
// sessions and the agent's from the database. It is one of the office's
// client options (analytic type 571, which only administrators write):
// the code kUnboundAnswersCode, existing and open, lets answers without the
// lines be taken; without it, or closed, the lines are required.
#pragma once

#include <functional>
#include <string>

#include "platform/win/afx.h"

class MarvoSql;

namespace brennox {

inline constexpr long kOfficeOptionsType = 571;
inline constexpr long kUnboundAnswersCode = 40;
inline constexpr const char kUnboundAnswersName[] = "Ответы банка принимаются без подписанных строк привязки";

// 1 when the office requires the lines, 0 when its administrator turned them
// off, -1 when the choice could not be read (and then they are required).
int OfficeRequiresBoundLines(MarvoSql* sql);
// Stores the office's choice: the procedure's result, 1 for success (a
// user who is no administrator is refused by the database).
long SetOfficeRequiresBoundLines(bool required, MarvoSql* sql);

// Writes one of the mail's marks (OrnMailMark), in the caller's
// transaction: one there already is no error where `ignoreExisting` says so;
// `queryId` (-1: none) is the query whose answer the transaction stores,
// which the server asks of a mark of it at the commit; `tryOnly` takes a
// mark another session is writing meanwhile at once or not at all. The
// procedure's result: 1, kAlreadyExists, kBusy or another failure.
long WriteMailMark(MarvoSql& sql, const CString& mark, bool ignoreExisting = false, long queryId = -1,
                   bool tryOnly = false);
// Runs the command set on `sql`, which reads marks (their text first), and
// hands `each` every one spelled as the mail writes its kind
// (MailMarkFormed), in the command's order; false when they cannot be read.
bool ReadMailMarks(MarvoSql& sql, const std::function<void(const std::string&)>& each);

} // namespace brennox
