/*
 * Gathers the arguments of the query list call in one object and binds them to a connection.
 */
#include "querylist.h"

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"

namespace statements {

// In report mode the officer is -1 instead of the current one. An end of 01.03.2024 becomes
// 23:59:59 of that day, while a zero end date stays zero.
QueryListCall::QueryListCall(long queryType, const Account& account, const Date& begin, const Date& end)
    : officer(GetGlobalData()->ModeReport != 0 ? -1 : GetGlobalData()->CurrOfficer),
      type(queryType), acc{account.GetBalance(), account.GetClient(), account.GetKey()}, from(begin),
      to(end) {
    // The last day is the period's whole: its queries are entered during it.
    if (to.ToLong() != 0) to.SetHour(23), to.SetMinute(59), to.SetSecond(59);
}

// The object must stay in place until the list is read; four parameters share the one zero.
void QueryListCall::Bind(MarvoSql& own) {
    own.SetProcCmd("OrnQueryList");
    own.SetParam("@Officer", &officer);
    own.SetParam("@QueryType", &type);
    own.SetParam("@AccBalance", &acc[0]);
    own.SetParam("@AccClient", &acc[1]);
    own.SetParam("@AccKey", &acc[2]);
    own.SetParam("@DateIn1", &from);
    own.SetParam("@DateIn2", &to);
    own.SetParam("@ForMail", &zero);
    own.SetParam("@ReestrType", &zero);
    own.SetParam("@Offc", &zero);
    own.SetParam("@QueryID", &zero);
}

} // namespace statements
