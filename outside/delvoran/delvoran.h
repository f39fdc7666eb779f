// Delvoran: the DBF export of statements, as the agent calls it after a
// session. Each statement query with answers becomes one DBF file (code page
// 1251) named after the query, with one record per statement line. A statement
// line is an answer line "Stmt=account;document number;amount;purpose" (the
// purpose may hold further semicolons); the other answer lines (time, result)
// are not statement lines.
//
//   QUERYID N(10)   the statement query
//   NUMLINE N(6)    the answer line
//   ACCOUNT C(28)   the account
//   DOCNUM  C(20)   the document number
//   SUMMA   N(19,2) the amount (a comma counts as the decimal point), written
//                   from its whole kopecks so that every amount comes out exact
//   PURPOSE C(160)  the purpose
//   LINE    C(254)  the line as received
//
// A file is made anew under a part name beside it (never through an entry
// another user planted in a shared folder) and renamed over its name when
// complete, so an interrupted export leaves neither a part nor a duplicate.
// Statement queries are those whose query type is named as a statement
// ("выписк" in its name).
//
// Each export writes into its folder the statements whose state changed since
// that folder's last export (the first export of a run: those of the
// database's day), each as often as its lines change: a session that brought
// no statement rewrites no file, however many statements the database holds,
// and a statement of an earlier day is not written again. The final export
// writes, once a day after its time, the statements of that day.
#pragma once
#include <string>
#include <vector>

#include "platform/win/cstring.h"

class Date;
class MarvoSql;

extern "C" {
// The final statements' folder and the time of day after which they are written. Nonzero: accepted.
long SetAutoUnloadParams(const char* folder, long hour, long minute);
// Checks the database and, once a day after the set time, writes the final statements. Nonzero: success.
long OnAutoUnload(CString* error);
// Writes the operational statements into the folder. Nonzero: success.
long OnUnload(CString* error, Date now, const char* folder, long operational, long reserved);
}

namespace delvoran {

struct StatementLine {
    long queryId = 0;
    long numLine = 0;
    std::string account;
    std::string docNum;
    long long kopecks = 0; // the amount
    std::string purpose;
    std::string line;
};

enum class Parsed { NotStatement, Line, BadAmount };
// Reads an answer line; a statement line whose amount does not read whole is BadAmount.
Parsed ParseLine(long queryId, long numLine, const std::string& text, StatementLine& out);
// The amount as the SUMMA field holds it: two decimals, "." the point.
std::string SummaText(long long kopecks);
// Writes the lines into one DBF file (through a part file). Empty error on success.
bool WriteDbf(const std::string& nativePath, const std::vector<StatementLine>& lines, std::string& error);
// The file name of a statement query's DBF file.
std::string FileName(long queryId);

} // namespace delvoran
