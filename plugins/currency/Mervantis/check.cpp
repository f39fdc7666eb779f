/*
 * Runs the shared foreign-trade check for query type 56, using one type record kept for the
 * module's lifetime.
 */
#include "check.h"


namespace mervantis {

sQueryType& QueryTypeRecord() {
    static sQueryType type;
    return type;
}

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) {
    ftrade::CForeignTradeCheck check(QueryTypeRecord(), kQueryType, Instance());
    return check.Run(query, parent, control, page);
}

} // namespace mervantis
