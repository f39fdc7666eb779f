// The office's choice whether the bank's signed answers must carry the lines
// that bind each to its query, client and state: made once by an
// administrator for the whole office and read by every workstation's
// sessions and the agent's from the database. It is one of the office's
// client options (analytic type 571, which only administrators write):
// the code kUnboundAnswersCode, existing and open, lets answers without the
// lines be taken; without it, or closed, the lines are required.
#pragma once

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

} // namespace brennox
