// The answer records of a query as the bank sent them: text lines of a key,
// "=" and a value, read in their order with OrnQueryAnswerList.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "core/carbonel/date.h"
#include "platform/win/cstring.h"

class MarvoSql;
namespace CLIENT_SQUERY {
struct sQuery;
}

// One answer line. The key is the text before the first "="; the value is
// everything after it (further "=" belong to the value).
struct sAnswerItem {
    sAnswerItem() = default;
    sAnswerItem(const sAnswerItem&) = default;
    sAnswerItem(sAnswerItem&&) noexcept = default;
    sAnswerItem& operator=(const sAnswerItem&) = default;
    sAnswerItem& operator=(sAnswerItem&&) noexcept = default;
    virtual ~sAnswerItem() = default;
    CString Key;
    CString Value;
};

// Splits a line; a line without "=" is all key with an empty value.
void SplitAnswerLine(const char* line, CString& key, CString& value);
// Removes the leading blanks, CRs and LFs of a value.
void TrimAnswerValue(CString& value);

// The value of the n-th item (from 1) of the key; "" when there are fewer.
CString NthAnswerValue(const std::vector<sAnswerItem>& items, const char* key, int n);
// Whether a statement query is one the bank sends by itself: never sent by the
// client, in a state of the periodic mailing.
bool IsPeriodicMailing(const CLIENT_SQUERY::sQuery& q);

// An amount of an answer value, read whole as an amount from outside is read ("1 500.00" is
// 1500); 0 for a value that is no amount.
double AnswerAmount(const CString& value);

// Reads the answer lines of the query through the connection (a worker's own),
// appending them to items; trimValues cleans every value with TrimAnswerValue.
// Lines are read whole, however long the bank sent them. Answers the
// procedure's return value (1 = success); the lines read before a failure stay.
long LoadAnswerLines(MarvoSql& sql, long queryId, std::vector<sAnswerItem>& items, bool trimValues);
// The same lines handed to onLine one by one as they are read, split as
// SplitAnswerLine splits them, nothing kept: the value's text is terminated
// where the view ends. Valid during the call only.
long ReadAnswerLines(MarvoSql& sql, long queryId, bool trimValues,
                     const std::function<void(std::string_view key, std::string_view value)>& onLine);
