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
)SQL";

// An archived query keeps its history; a deleted one takes it along.
const char* const kStateGone = R"SQL(
CREATE TRIGGER OrnQueryStateGone AFTER DELETE ON OrnQuery
WHEN NOT EXISTS (SELECT 1 FROM OrnQueryArc WHERE ID = OLD.ID) BEGIN
  DELETE FROM OrnQueryStateHistory WHERE QueryID = OLD.ID;
END;
)SQL";

// The same on a database server, whose triggers call functions.
const char* const kStateHistoryServer = R"SQL(
CREATE TABLE OrnQueryStateHistory (
  Num INTEGER PRIMARY KEY,
  QueryID INTEGER NOT NULL,
  ChangeTime TEXT NOT NULL,
  Status INTEGER NOT NULL,
  ErrorType INTEGER NOT NULL DEFAULT 0,
  ErrorCode INTEGER NOT NULL DEFAULT 0);
CREATE INDEX OrnQueryStateHistoryQuery ON OrnQueryStateHistory (QueryID, Num);

CREATE FUNCTION OrnQueryStateRecord() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO OrnQueryStateHistory (QueryID, ChangeTime, Status, ErrorType, ErrorCode)
  VALUES (NEW.ID, to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS.MS'), NEW.Status, NEW.ErrorType, NEW.ErrorCode);
  RETURN NULL;
END $$;
CREATE TRIGGER OrnQueryStateNew AFTER INSERT ON OrnQuery
FOR EACH ROW EXECUTE FUNCTION OrnQueryStateRecord();
CREATE TRIGGER OrnQueryStateChange AFTER UPDATE OF Status ON OrnQuery
FOR EACH ROW WHEN (NEW.Status <> OLD.Status) EXECUTE FUNCTION OrnQueryStateRecord();
-- An archived query keeps its history; a deleted one takes it along.
CREATE FUNCTION OrnQueryStateForget() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM OrnQueryArc WHERE ID = OLD.ID) THEN
    DELETE FROM OrnQueryStateHistory WHERE QueryID = OLD.ID;
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER OrnQueryStateGone AFTER DELETE ON OrnQuery
FOR EACH ROW EXECUTE FUNCTION OrnQueryStateForget();
)SQL";

// The embedded engine keeps a query's history in the order of its key, the
// query and its number, without a row number of its own: a state taken is
// one row written, not a row and an entry of the index by query. A query's
// numbers count its own states; they only order them.
const char* const kStateHistoryByQuery = R"SQL(
DROP TRIGGER IF EXISTS OrnQueryStateNew;
DROP TRIGGER IF EXISTS OrnQueryStateChange;
DROP TRIGGER IF EXISTS OrnQueryStateGone;
CREATE TABLE OrnQueryStateHistoryByQuery (
  QueryID INTEGER NOT NULL,
  Num INTEGER NOT NULL,
  ChangeTime TEXT NOT NULL,
  Status INTEGER NOT NULL,
  ErrorType INTEGER NOT NULL DEFAULT 0,
  ErrorCode INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (QueryID, Num)) WITHOUT ROWID;
INSERT INTO OrnQueryStateHistoryByQuery (QueryID, Num, ChangeTime, Status, ErrorType, ErrorCode)
  SELECT QueryID, Num, ChangeTime, Status, ErrorType, ErrorCode FROM OrnQueryStateHistory;
DROP TABLE OrnQueryStateHistory;
ALTER TABLE OrnQueryStateHistoryByQuery RENAME TO OrnQueryStateHistory;
)SQL";

// The state a query takes, numbered after the states it took before.
#define ORN_RECORD_STATE                                                                                     \
    "INSERT INTO OrnQueryStateHistory (QueryID, Num, ChangeTime, Status, ErrorType, ErrorCode) VALUES "      \
    "(NEW.ID, (SELECT coalesce(max(h.Num), 0) + 1 FROM OrnQueryStateHistory h WHERE h.QueryID = NEW.ID), "   \
    "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), NEW.Status, NEW.ErrorType, NEW.ErrorCode);"
const char* const kRecordStates =
    "CREATE TRIGGER OrnQueryStateNew AFTER INSERT ON OrnQuery BEGIN " ORN_RECORD_STATE " END;"
    "CREATE TRIGGER OrnQueryStateChange AFTER UPDATE OF Status ON OrnQuery WHEN NEW.Status <> OLD.Status "
    "BEGIN " ORN_RECORD_STATE " END;";

} // namespace

void CreateStateHistoryTables(Database& db) {
    if (db.IsServer()) {
        db.Exec(kStateHistoryServer);
        return;
    }
    db.Exec(kStateHistory);
    db.Exec(kStateGone);
}

void KeyStateHistoryByQuery(Database& db) {
    // The server keeps its layout: its rows are written apart from its indexes anyway.
    if (db.IsServer()) return;
    db.Exec(kStateHistoryByQuery);
    db.Exec(kRecordStates);
    db.Exec(kStateGone);
}

} // namespace orn::db
