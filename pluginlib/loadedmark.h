// Whether a query record is still what the database held when it was loaded:
// for a caller that keeps the record it was handed in place of reading it again.
#pragma once
#include "platform/marvosql/marvosql.h"
#include "squery.h"

namespace CLIENT_SQUERY {

// The data mark (taken before the read) under which the record's last whole
// load read it through sql (sQuery::Load of the current query with its
// header and every parameter), while the record still holds what that load
// gave it: its ID, type, account, signature state and parameters. Empty for
// a load of another kind, through another connection, on a server database
// or inside a transaction, one that failed, and a record changed since.
MarvoSql::DataMark LoadedMark(const sQuery& query, const MarvoSql* sql);

} // namespace CLIENT_SQUERY
