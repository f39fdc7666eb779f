// What went to the bank and what the bank said of it stays as it was: the
// record of a query in a state from which the states' table gives its own
// user no step (states::Fixed) is written by nobody but an administrator
// (and by the exchange, of the bank's own documents). The office's server
// keeps the same rule in its row policies; the procedures ask it here.
#pragma once
#include <cstdint>

#include "../procedure.h"

namespace orn::db {

// Whether the call's user may not write or remove the text, the signed
// blocks or the signatures of the live query: kQueryNotAllowed for a fixed
// record, kOk else (also for a query not there, for the write to say so).
// A query that may be at the bank (states::MayHaveGoneStep) is fixed for
// every connection, the program's own too.
long FixedRecordRefused(Call& c, int64_t id);
// Whether the live query may be at the bank (states::MayHaveGoneStep): its
// record, text and signatures stay for every connection.
bool MayBeAtBank(Database& db, int64_t id);

} // namespace orn::db
