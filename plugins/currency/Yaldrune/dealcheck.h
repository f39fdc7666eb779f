// The check of a deal registration application and the print values it
// computes: a plain function over the query record, run by the form before
// storing and by the journal through CheckQuery.
#pragma once
#include "platform/win/cstring.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

class CWnd;

namespace yaldrune {

// The number of the client's bank in the shared list of short names.
int BankNumber();
// The process-wide record of query type 154 with its parameter definitions;
// loaded when still empty (load set) or on first use.
sQueryType& DealType(bool load = false);
// The largest attached file in bytes: the number at the start of the name
// of code 1 of analytic type 925 when it is open, else 0.
long GetMaxAttachSize();

// 1 when the application passes (its print values are then in the record),
// -11 when a rule failed or an error occurred (the message was shown).
// control: 0 on entry for a call through CheckQuery; on return the form
// control of the failed rule, or -1. page: set to -1.
int CheckDeal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page);

} // namespace yaldrune
