// Whether a query can travel to the bank by mail: its type has a mail code
// and the modules that make its message are there. (A file the query names
// and that is missing is told by the sending itself, which keeps the query in
// state 9 with the file's error.) The mail exchange asks when its session
// starts, so that a query that cannot travel is refused with the reason
// before anything goes, instead of failing in the exchange.
//
// Texts are CP1251.
#pragma once
#include "platform/win/cstring.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

// The reason the query cannot travel, empty when it can.
CString QueryTravelProblem(const CLIENT_SQUERY::sQuery& query, const sQueryType& type);
// "Запрос № <ID> (<type> - <name>) не может быть отправлен в банк: <reason>."
CString QueryTravelRefusal(const CLIENT_SQUERY::sQuery& query, const sQueryType& type, const CString& reason);
