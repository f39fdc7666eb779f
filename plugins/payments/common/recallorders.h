// The stored orders a recall may name, read for the picker with one statement
// over the query tables on a connection of its own.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "pluginlib/acclist.h"
#include "recallkind.h"

namespace recall {

// Whom and when to list. The rouble and the standing orders are chosen by
// their parameter "Acc" (the account's stored text); the currency orders by
// the three numbers of the order's own account.
struct sOrderFilter {
    std::string account;
    Account national;
    Date from{0L};
    Date to{0L};
};

// The statement of a kind (the embedded database's SQL, values bound).
std::string OrdersStatement(const sRecallKind& kind, bool ibanMode);

// Appends the orders entered from filter.from to filter.to (both included),
// oldest first; progress gets the count after each row. Answers true when
// the list was read, false when the statement failed (the rows then stay as
// they were).
bool LoadOrders(const sRecallKind& kind, const sOrderFilter& filter, std::vector<CAccList>& rows,
                const std::function<void(size_t)>& progress = {});

// The text bound for a period bound: "YYYY-MM-DD HH:MM:SS", the end of a
// second for the end of the period.
std::string PeriodBound(const Date& date, bool end);

} // namespace recall
