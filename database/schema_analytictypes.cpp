// The analytic codes dictionary's own tables: the extra columns of a type's
// codes window, the types procedure of a task, and extended values of codes.
#include "database.h"
#include "schema.h"

namespace orn::db {

namespace {

const char* const kAnalyticDictionary = R"SQL(
-- The extra columns of a type's codes window: the field of the code each shows.
CREATE TABLE AnalyticSetup (
  AnalyticType INTEGER NOT NULL,
  Number INTEGER NOT NULL DEFAULT 0,
  Caption TEXT NOT NULL DEFAULT '',
  DataType TEXT NOT NULL DEFAULT '',
  FieldName TEXT NOT NULL DEFAULT '',
  Position INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (AnalyticType, Position));
-- The procedure that lists the analytic types of a task (none: the default one).
CREATE TABLE AnalyticTaskProcs (
  TaskCode REAL PRIMARY KEY,
  ProcName TEXT NOT NULL DEFAULT '');
-- Values of a code kept beside it: one per attribute name and line.
CREATE TABLE AnalyticCodesExt (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  AnalyticType INTEGER NOT NULL,
  AnalyticCode INTEGER NOT NULL,
  Name TEXT NOT NULL,
  Line INTEGER NOT NULL,
  Value TEXT NOT NULL DEFAULT '',
  UNIQUE (AnalyticType, AnalyticCode, Name, Line));
)SQL";

} // namespace

void CreateAnalyticDictionaryTables(Database& db) {
    db.Exec(kAnalyticDictionary);
}

} // namespace orn::db
