// The payment request's check without its form (CheckQuery), the register
// guards of deletion and state changes, and what the plug-in keeps for the
// life of the process: its query-type record. Window-free apart from the
// message boxes, so that the tests link it directly.
#pragma once
#include "platform/win/cstring.h"

class CWnd;
class sQueryType;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace estravon {

constexpr long kRequestType = 29;
constexpr long kReestrType = 30;
constexpr long kRefused = -11;

// The plug-in's query-type record of type 29, its definitions loaded when it
// has none yet.
sQueryType& RequestType();
// [OPTIONS] Version of "INI/Estravon.ini" in the program folder (default 1).
int FormVersion();

// Checks and completes a request record: 1 accepted, -11 refused after one
// message in a box of the parent.
long CheckRequest(CLIENT_SQUERY::sQuery& q, CWnd* parent);

// The guards: 1 allows, 0 refuses with the reason in the query's error text.
int PrefDelRequest(CLIENT_SQUERY::sQuery& q);
int PrefStateRequest(CLIENT_SQUERY::sQuery& q, int newState);
// After the journal deleted the request: out of its register's list, count
// and links, all in one transaction; a failure is shown and leaves the
// register as it was. Answers 1 done or nothing to do, else the result.
long PostDelRequest(const CLIENT_SQUERY::sQuery& q, CWnd* parent);

// Strings of the plug-in's table.
CString LoadString(unsigned id);

} // namespace estravon
