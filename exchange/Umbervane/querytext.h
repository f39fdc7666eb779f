// What the query text and XML files share: the query read for the export,
// its type found in the list, the account as the files write it.
#pragma once
#include <vector>

#include "platform/win/cstring.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

bool LoadExportQuery(long id, CLIENT_SQUERY::sQuery& query);
// The type of the query from the list; the query's name text becomes the type's name.
bool FindExportType(CLIENT_SQUERY::sQuery& query, const std::vector<sQueryType>& types, sQueryType& type);
// The IBAN text; zeros (28 in IBAN mode, else 13) for a type without an account.
CString QueryAccountText(const CLIENT_SQUERY::sQuery& query, const sQueryType& type);
