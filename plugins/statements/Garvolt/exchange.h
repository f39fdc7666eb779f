// The bank's answers to the statement attachment requests (query types 400
// and 600): the attached archives and texts go into the documents folder, a
// request of the bank's own becomes a query, the answer lines are stored.
// Nothing is sent from here.
#pragma once
#include "pluginlib/exchange.h"

namespace garvolt {

class CApplExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CApplExchange)
public:
    EXCH_RETURN InitLibrary(MarvoSql* connection) override;
    EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings) override;
    CString GetErrorText(long code) override;
};

} // namespace garvolt
