// The administrator's tables: the comments of the error texts, the task list,
// and the task menu's multi-window flag and places.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

const char* const kAdmin = R"SQL(
-- An error text's comment, kept as the editor cuts it: two parts of 249.
ALTER TABLE Errors ADD COLUMN "Contents#1" TEXT NOT NULL DEFAULT '';
ALTER TABLE Errors ADD COLUMN "Contents#2" TEXT NOT NULL DEFAULT '';
-- The numbered tasks that the task menu and the users' rights refer to.
CREATE TABLE Tasks (
  Task REAL PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '');
-- Whether several windows of a task may be open, its menu group and place.
ALTER TABLE DLLFunc ADD COLUMN IsMulti INTEGER NOT NULL DEFAULT 0;
ALTER TABLE DLLFunc ADD COLUMN GroupNo INTEGER NOT NULL DEFAULT 0;
ALTER TABLE DLLFunc ADD COLUMN OrderNo INTEGER NOT NULL DEFAULT 0;
-- When a query was placed in the archive (archive clearing goes by it; a
-- query archived without a row counts by the day it was stored). Kept beside
-- the archive so that the archive keeps the columns of OrnQuery.
CREATE TABLE OrnQueryArcDates (
  QueryID INTEGER PRIMARY KEY,
  ArchivedAt TEXT NOT NULL);
)SQL";

} // namespace

void CreateAdminTables(Database& db) {
    db.Exec(kAdmin);
    // The administrator's window as a task of the host.
    SeedTasks(db, {{"VANTREEL.DLL", "Администратор", "Vantreel", 0, 24, 24, 1}});
    SeedRow(db, "INSERT INTO Tasks(Task, Name) VALUES (24, ?)", {SeedText("Администратор")});
}

} // namespace orn::db
