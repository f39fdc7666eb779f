/*
 * Binds one query list call to a connection: the constructor fixes the values, then SetOn hands
 * over their addresses.
 */
#include "statementlist.h"

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"

// Officer -1 stands for every officer and is chosen whenever ModeReport is not zero.
CStatementListCall::CStatementListCall(long queryType, const Account& account, const Date& from,
                                       const Date& to)
    : m_officer(GetGlobalData()->ModeReport != 0 ? -1 : GetGlobalData()->CurrOfficer),
      m_type(queryType), m_account{account.GetBalance(), account.GetClient(), account.GetKey()}, m_from(from),
      m_to(to) {}

void CStatementListCall::SetOn(MarvoSql& sql) {
    sql.SetProcCmd("OrnQueryList");
    sql.SetParam("@Officer", &m_officer);
    sql.SetParam("@QueryType", &m_type);
    sql.SetParam("@AccBalance", &m_account[0]);
    sql.SetParam("@AccClient", &m_account[1]);
    sql.SetParam("@AccKey", &m_account[2]);
    sql.SetParam("@DateIn1", &m_from);
    sql.SetParam("@DateIn2", &m_to);
    // These four parameters share one zero field, so changing it for one would change all four.
    sql.SetParam("@ForMail", &m_zero);
    sql.SetParam("@ReestrType", &m_zero);
    sql.SetParam("@Offc", &m_zero);
    sql.SetParam("@QueryID", &m_zero);
}
