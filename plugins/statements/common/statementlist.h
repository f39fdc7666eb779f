// The call of the query list that the statement windows read their day
// statements through: the queries of one type on one account in a period, the
// current officer's (every officer's in the report mode), none for the mail.
#pragma once
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"

class MarvoSql;

// The values stay in the object: the connection reads them when the command
// is sent, so it lives until then.
class CStatementListCall {
public:
    CStatementListCall(long queryType, const Account& account, const Date& from, const Date& to);
    // Sets OrnQueryList with the values as the command of the connection.
    void SetOn(MarvoSql& sql);

private:
    long m_officer, m_type, m_zero = 0;
    long m_account[3];
    Date m_from, m_to;
};
