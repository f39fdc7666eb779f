// The upgrade packages whose database part has run: written in the same
// transaction as their scenario, so that a scenario is never run twice.
#include "database.h"
#include "schema.h"

namespace orn::db {

void CreateUpgradeTables(Database& db) {
    db.Exec("CREATE TABLE IF NOT EXISTS OrnUpgradeApplied (Name TEXT PRIMARY KEY, Applied TEXT NOT NULL)");
}

} // namespace orn::db
