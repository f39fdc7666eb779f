// The bank's own messages on guarantees and letters of credit (types 136,
// 170, 177, 178): each is received through its plug-in's exchange class, and
// the journal shows them under their names. The bank's free-text messages,
// kept by the message viewer, and the viewer's task.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

// Prepares the database for what the bank sends on its own: tables for messages and statements, a
// task for the message viewer, and the exchange class and names of four query types. The tables
// and the task are added only where absent, and the updates give the same result when repeated, so
// a second run changes nothing. DLLFunc and the rows of OrnQueryTypes must exist beforehand, since
// the later steps rely on them.
void CreateBankMessageSeed(Database& db) {
    // An existing table is left as it stands, so a column added here does not reach a database
    // that already has the table. StatID ties turns and records to their statement without a
    // foreign key: whoever deletes a statement must delete those rows too.
    db.Exec(R"(
CREATE TABLE IF NOT EXISTS OrnBankMsg (
  MsgID INTEGER PRIMARY KEY,
  DateMsg TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS OrnBankMsgText (
  MsgID INTEGER NOT NULL,
  ID INTEGER NOT NULL,
  Str TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (MsgID, ID));
-- The statements the statement mail module loads from the bank's answers.
CREATE TABLE IF NOT EXISTS Zu_Statement (
  ID INTEGER PRIMARY KEY,
  AccBalance INTEGER NOT NULL DEFAULT 0,
  AccClient INTEGER NOT NULL DEFAULT 0,
  AccKey INTEGER NOT NULL DEFAULT 0,
  FullQueryID INTEGER NOT NULL DEFAULT 0,
  DateIn TEXT, DateOut TEXT, DateRequest TEXT,
  IsTotal INTEGER NOT NULL DEFAULT 0,
  Officer INTEGER NOT NULL DEFAULT 0,
  H3 TEXT NOT NULL DEFAULT '', H4 TEXT NOT NULL DEFAULT '', H5 TEXT NOT NULL DEFAULT '',
  BankTime TEXT,
  DocCount INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS Zu_StatementDay ON Zu_Statement (AccBalance, AccClient, AccKey, DateRequest);
CREATE TABLE IF NOT EXISTS Zu_Turn (
  ID INTEGER PRIMARY KEY,
  StatID INTEGER NOT NULL,
  CurrCode TEXT NOT NULL DEFAULT '', InRate TEXT NOT NULL DEFAULT '', OutRate TEXT NOT NULL DEFAULT '',
  TurnDeb REAL NOT NULL DEFAULT 0, TurnDebEq REAL NOT NULL DEFAULT 0,
  TurnCr REAL NOT NULL DEFAULT 0, TurnCrEq REAL NOT NULL DEFAULT 0,
  CrIn REAL NOT NULL DEFAULT 0, CrOut REAL NOT NULL DEFAULT 0,
  CrInEq REAL NOT NULL DEFAULT 0, CrOutEq REAL NOT NULL DEFAULT 0,
  DebIn REAL NOT NULL DEFAULT 0, DebOut REAL NOT NULL DEFAULT 0,
  DebInEq REAL NOT NULL DEFAULT 0, DebOutEq REAL NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS Zu_TurnStatement ON Zu_Turn (StatID);
CREATE TABLE IF NOT EXISTS Zu_StateRec (
  ID INTEGER PRIMARY KEY,
  StatID INTEGER NOT NULL,
  QueryID INTEGER NOT NULL DEFAULT 0,
  DocID REAL NOT NULL DEFAULT 0,
  DocNum TEXT NOT NULL DEFAULT '',
  DocDate TEXT,
  Opr INTEGER NOT NULL DEFAULT 0,
  ISO TEXT NOT NULL DEFAULT '',
  Deb REAL NOT NULL DEFAULT 0, DebEq REAL NOT NULL DEFAULT 0,
  Cr REAL NOT NULL DEFAULT 0, CrEq REAL NOT NULL DEFAULT 0,
  Reason TEXT NOT NULL DEFAULT '', CorrName TEXT NOT NULL DEFAULT '', CorUnn TEXT NOT NULL DEFAULT '',
  CorrMFOCode INTEGER NOT NULL DEFAULT 0,
  AccBalance INTEGER NOT NULL DEFAULT 0, AccClient INTEGER NOT NULL DEFAULT 0, AccKey INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS Zu_StateRecStatement ON Zu_StateRec (StatID);
)");
    // The guard looks at ModulePath alone: a row with 'OrnMsg' under another caption or module
    // also stops the insert.
    SeedRow(
        db,
        "INSERT INTO DLLFunc(ModuleName, Caption, ModulePath, Value1, FuncCode) SELECT 'XANDELOR.DLL', ?, "
        "'OrnMsg', 0, 37.01 WHERE NOT EXISTS (SELECT 1 FROM DLLFunc WHERE ModulePath = 'OrnMsg')",
        {SeedText("Сообщения из банка")});
    // This overwrites whatever class the four types had; a type without a row is skipped silently.
    db.Exec(
        "UPDATE OrnQueryTypes SET ExchangeClass = 'CApplExchange' WHERE QueryType IN (136, 170, 177, 178)");
    const struct {
        long type;
        const char* name;
    } names[] = {{136, "Сообщение банка по аккредитиву"},
                 {170, "Сообщение банка по банковской гарантии"},
                 {177, "Условия аккредитива"},
                 {178, "Условия банковской гарантии"}};
    // Only a name still beginning with 'Запрос типа ' is replaced, so a name given otherwise
    // survives. For example, 'Запрос типа 136' becomes 'Сообщение банка по аккредитиву', which the
    // pattern no longer matches.
    for (const auto& n : names)
        SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name LIKE 'Запрос типа %'",
                {SeedText(n.name), SeedNumber(n.type)});
}

} // namespace orn::db
