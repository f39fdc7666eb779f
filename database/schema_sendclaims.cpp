// The claims of the orders being sent: a mail session claims an order before
// it prepares it for sending, so that two sessions at once (the agent's and a
// workstation's, or two workstations' on one database) never both send it.
// A row lives from the claim until the order's sent mark is stored or the
// session ends without sending it; a row a crashed session left is taken over
// once it is old enough (or at once, when its process is known to be gone).
#include "database.h"
#include "schema.h"

namespace orn::db {

void CreateSendClaimTables(Database& db) {
    db.Exec(R"SQL(
CREATE TABLE OrnSendClaims (
  QueryID INTEGER NOT NULL PRIMARY KEY,
  Owner TEXT NOT NULL,
  Taken TEXT NOT NULL);
)SQL");
}

} // namespace orn::db
