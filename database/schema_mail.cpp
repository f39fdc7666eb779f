// Tables of the mail module: the files received from the bank that the
// installation registers, the key name an officer signs and sends with, and
// the bank messages already stored.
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
-- Bank messages whose content is stored, by their Message-ID: a message that
-- an interrupted session stored but could not delete is not stored twice.
CREATE TABLE OrnMailProcessed (
  MessageID TEXT PRIMARY KEY,
  DateIn TEXT NOT NULL);
)SQL");
}

// The bank's branches with the addresses their mail goes to; an account
// belongs to the branch of its division code.
void CreateBranchMailTables(Database& db) {
    db.Exec(R"SQL(
CREATE TABLE Zu_Branches (
  DivisionCode TEXT PRIMARY KEY,
  MFO INTEGER NOT NULL DEFAULT 0,
  EMail TEXT NOT NULL DEFAULT '');
)SQL");
}

} // namespace orn::db
