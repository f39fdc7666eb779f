// The registers of documents for financing that the bank sends (query type
// 500): the register, the documents it asks the client for, and each
// document's parameters, stored in pieces as the bank's exchange class writes
// them. The register's query type gets its exchange class and the answers the
// journal shows of it.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateFinancingTables(Database& db) {
    db.Exec(R"SQL(
CREATE TABLE OrnCR_Reestr (
  ID INTEGER PRIMARY KEY,
  Status INTEGER NOT NULL DEFAULT 0,
  QueryID INTEGER NOT NULL DEFAULT 0,
  ReestrCategory INTEGER NOT NULL DEFAULT 0,
  ValidTo TEXT,
  DateIn TEXT NOT NULL DEFAULT '');
CREATE INDEX OrnCR_ReestrQuery ON OrnCR_Reestr (QueryID);

CREATE TABLE OrnCR_ReestrDoc (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  ReestrID INTEGER NOT NULL,
  Num INTEGER NOT NULL,
  DocType INTEGER NOT NULL DEFAULT 0,
  DocSubType INTEGER NOT NULL DEFAULT 0,
  Memo TEXT NOT NULL DEFAULT '',
  QueryID INTEGER NOT NULL DEFAULT 0,
  UNIQUE (ReestrID, Num));
CREATE INDEX OrnCR_ReestrDocType ON OrnCR_ReestrDoc (DocType);

CREATE TABLE OrnCR_ReestrDocParams (
  RowID INTEGER PRIMARY KEY AUTOINCREMENT,
  ReestrID INTEGER NOT NULL,
  Num INTEGER NOT NULL,
  IDParam TEXT NOT NULL DEFAULT '',
  Value TEXT NOT NULL DEFAULT '',
  OrderID INTEGER NOT NULL DEFAULT 0);
CREATE INDEX OrnCR_ReestrDocParamsDoc ON OrnCR_ReestrDocParams (ReestrID, Num);
)SQL");
    db.Exec("UPDATE OrnQueryTypes SET ExchangeClass = 'CApplExchange' WHERE QueryType = 500");
    // The answers the exchange class writes for the journal and the print.
    const struct {
        const char* id;
        const char* caption;
        const char* type;
    } answers[] = {
        {"ValidToPr", "Срок отправки документов", "C(100)"},
        {"DocPrint", "Запрашиваемые документы", "C(255)"},
    };
    long order = 1;
    for (const auto& a : answers)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (500, 1, ?, ?, ?, ?)",
                {SeedText(a.caption), SeedText(a.type), SeedText(a.id), SeedNumber(order++)});
}

} // namespace orn::db
