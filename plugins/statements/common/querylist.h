// The call of "OrnQueryList" for the stored queries of one type and account
// between two days, the last one whole, as the statement windows list them: the parameters are
// bound by address, so the values live here until the list is read.
#pragma once
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"

class MarvoSql;

namespace statements {

struct QueryListCall {
    QueryListCall(long queryType, const Account& account, const Date& begin, const Date& end);
    // Sets the procedure and binds the values on the connection.
    void Bind(MarvoSql& own);

    long officer, type, acc[3], zero = 0;
    Date from, to;
};

} // namespace statements
