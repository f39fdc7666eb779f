// The state history of queries: every state a query takes, with the time it
// took it, recorded by the database itself so that no writer can forget it.
#include "database.h"
#include "schema.h"

namespace orn::db {

namespace {

const char* const kStateHistory = R"SQL(
CREATE TABLE OrnQueryStateHistory (
  Num INTEGER PRIMARY KEY,
  QueryID INTEGER NOT NULL,
  ChangeTime TEXT NOT NULL,
  Status INTEGER NOT NULL,
  ErrorType INTEGER NOT NULL DEFAULT 0,
  ErrorCode INTEGER NOT NULL DEFAULT 0);
CREATE INDEX OrnQueryStateHistoryQuery ON OrnQueryStateHistory (QueryID, Num);

CREATE TRIGGER OrnQueryStateNew AFTER INSERT ON OrnQuery BEGIN
  INSERT INTO OrnQueryStateHistory (QueryID, ChangeTime, Status, ErrorType, ErrorCode)
  VALUES (NEW.ID, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), NEW.Status, NEW.ErrorType, NEW.ErrorCode);
END;
CREATE TRIGGER OrnQueryStateChange AFTER UPDATE OF Status ON OrnQuery
WHEN NEW.Status <> OLD.Status BEGIN
  INSERT INTO OrnQueryStateHistory (QueryID, ChangeTime, Status, ErrorType, ErrorCode)
  VALUES (NEW.ID, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), NEW.Status, NEW.ErrorType, NEW.ErrorCode);
END;
-- An archived query keeps its history; a deleted one takes it along.
CREATE TRIGGER OrnQueryStateGone AFTER DELETE ON OrnQuery
WHEN NOT EXISTS (SELECT 1 FROM OrnQueryArc WHERE ID = OLD.ID) BEGIN
  DELETE FROM OrnQueryStateHistory WHERE QueryID = OLD.ID;
END;
)SQL";

} // namespace

void CreateStateHistoryTables(Database& db) {
    db.Exec(kStateHistory);
}

} // namespace orn::db
