// Tables of the mail module: the files received from the bank that the
// installation registers, and the key name an officer signs and sends with.
#include "database.h"
#include "schema.h"

namespace orn::db {

void CreateMailTables(Database& db) {
    db.Exec(R"SQL(
CREATE TABLE OrnFiles (
  ID INTEGER PRIMARY KEY,
  DateIn TEXT NOT NULL,
  Path TEXT NOT NULL);
ALTER TABLE Officers ADD COLUMN KeyName TEXT NOT NULL DEFAULT '';
)SQL");
}

} // namespace orn::db
