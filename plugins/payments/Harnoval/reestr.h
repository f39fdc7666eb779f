// A register of payment requests without a window: the register of rouble
// requests (type 30, members of type 29) and the register of currency
// requests (type 230, members of type 229) share it. The check, the next
// number, the fill from the database, the store of a register with its
// membership and the journal's delete and state hooks.
#pragma once
#include <functional>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "platform/win/cstring.h"
#include "pluginlib/reqlist.h"
#include "pluginlib/squery.h"

class CWnd;
class MarvoSql;

namespace reestr {

struct Kind {
    long type;       // the register's query type
    long memberType; // the only type a register lists
    bool currency;   // currency requests: amount by conversion, the short check, no sending deadline
};

extern const Kind kRouble;   // 30 of 29
extern const Kind kCurrency; // 230 of 229

constexpr int kRefused = -11;

// Statuses no register offers: an error type set, or 3, 5, 7, 11, 18, 20, 21, 22.
bool IsReqStatusExcluded(long errorType, long status);
// GetNPlt of the register type plus 1; 1 after the error is shown.
long GetNextReestrNumber(const Kind& kind);
// The first three letters of a numeric currency code, empty when unknown.
CString CurrencyLetters(long code);

// A member request's list item from its parameters (ID, number, date, amount
// and currency). False with the name of the type that refused the value
// ("Money", "Date") in badType.
bool ItemFromRequest(const Kind& kind, const CLIENT_SQUERY::sQuery& request, sReqListItem& item,
                     long& reestrId, CString* badType = nullptr);

// The register check: 1 valid, -1 the list cannot be read, -11 otherwise;
// every failure has shown its box. MFO1 is replaced by the passport bank's
// BIC; on success (full check) the list carries the national currency.
// A request that names this very register (the record's ID) counts as free.
int CheckReestrQuery(const Kind& kind, CLIENT_SQUERY::sQuery* query, CWnd* parent);

// The requests of the period that may join the register (own members of
// ownReestrId included), in the order the database lists them. status is
// told "Найдено %d записей..." as it reads. Answers the procedure's result.
long FillReqListFromBase(const Kind& kind, const Account& account, const Date& from, const Date& to,
                         long ownReestrId, std::vector<sReqListItem>& list,
                         const std::function<void(const CString&)>& status = {});

// Stores the register and its whole membership in one transaction: the
// record (inserted with status 16 for mode 0 and 2, updated for mode 1 with
// 20 turned into 16), requests it no longer lists released, its link rows
// rewritten, every member's IDReestr, NReestr and DateReestr set. 1 when all
// of it was stored, and only then the caller's ID and status change; 0 after
// the failure was shown, with nothing stored.
int StoreReestr(const Kind& kind, CLIENT_SQUERY::sQuery& query, int mode, long* id, long* status,
                const std::vector<sReqListItem>& list, long number, const Date& date, CWnd* parent);

// The journal's hooks.
int PrefDelQuery(const Kind& kind, CLIENT_SQUERY::sQuery* query, CWnd* parent);
// Releases the members of a deleted register (those that still name it) and
// removes its link rows, in one transaction. 1 done (or nothing to do), else
// 0 with the failure in the record's error text and nothing changed.
int PostDelQuery(const Kind& kind, CLIENT_SQUERY::sQuery* query);
int PrefStateQuery(const Kind& kind, CLIENT_SQUERY::sQuery* query, int newStatus);

// The value of the last parameter of that name; false when there is none.
bool LastParam(const CLIENT_SQUERY::sQuery& query, const char* name, CString& value);

} // namespace reestr
