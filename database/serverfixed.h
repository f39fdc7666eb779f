// What went to the bank stays as it went on an office's server, whoever's
// login writes the tables: the header of a fixed record, the links of a
// register that went, the claim kept for an order that went; and the
// journal's change mark, read through the owner's function.
#pragma once

#include "database.h"

namespace orn::db {

// The owner's functions and triggers of these rules (on the owner's
// connection, once the users' groups have their grants).
void ApplyRecordGuards(Database& db);

} // namespace orn::db
