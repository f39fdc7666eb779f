// Signing groups: signature rights of which one signature stands for the
// whole group, listed together in the signing order of a query.
#include "database.h"
#include "schema.h"

namespace orn::db {

namespace {

const char* const kSignGroups = R"SQL(
-- A group of a query type (0: every type) and its name as the signatures list shows it.
CREATE TABLE OrnSignGroups (
  GroupNo INTEGER PRIMARY KEY,
  QueryType INTEGER NOT NULL DEFAULT 0,
  Name TEXT NOT NULL);
-- The signature rights of a group; a right outside every group signs alone.
CREATE TABLE OrnSignGroupRights (
  GroupNo INTEGER NOT NULL,
  SignRight INTEGER NOT NULL,
  PRIMARY KEY (GroupNo, SignRight));
)SQL";

} // namespace

void CreateSignGroupTables(Database& db) {
    db.Exec(kSignGroups);
}

} // namespace orn::db
