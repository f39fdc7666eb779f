// Tables and seed of the accounts module: what the account registry keeps
// besides the IBAN (account type text, central-office flag), the
// correspondence of the old national accounts to their IBANs, the loopback
// bank's accounts of its clients, the parameter definitions and exchange
// classes of the account requests (193, 196, 197) and the accounts tasks.
#include <string>
#include <vector>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

const char* const kAccountTables = R"SQL(
ALTER TABLE OrnAccounts ADD COLUMN TypeAccText TEXT NOT NULL DEFAULT '';
ALTER TABLE OrnAccounts ADD COLUMN IsCO INTEGER NOT NULL DEFAULT 0;

-- Old national account -> its IBAN, as the bank's answer to the IBAN request
-- gives it.
CREATE TABLE OrnAccIBAN (
  ID INTEGER PRIMARY KEY,
  IBAN TEXT NOT NULL,
  AccBalance INTEGER NOT NULL DEFAULT 0,
  AccClient INTEGER NOT NULL DEFAULT 0,
  AccKey INTEGER NOT NULL DEFAULT -1,
  Curr INTEGER NOT NULL DEFAULT 0,
  IsBYB INTEGER NOT NULL DEFAULT 1);

-- The bank's side of the account request (the loopback bank): the account
-- requests it received and the accounts it keeps for each client.
CREATE TABLE BankAccountRequests (
  ID INTEGER PRIMARY KEY,
  ClientID INTEGER NOT NULL DEFAULT 0);
CREATE TABLE BankAccounts (
  ClientID INTEGER NOT NULL,
  AccBalance INTEGER NOT NULL,
  AccClient INTEGER NOT NULL,
  AccKey INTEGER NOT NULL,
  RubVal INTEGER NOT NULL DEFAULT 0,
  IsOpen INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (ClientID, AccBalance, AccClient, AccKey, RubVal));
)SQL";

struct ParamDef {
    const char* id;
    const char* caption;
    const char* format;
};

void Params(Database& db, long type, const std::vector<ParamDef>& defs) {
    long order = 1;
    for (const auto& d : defs)
        SeedRow(
            db,
            "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
            "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
            {SeedNumber(type), SeedText(d.caption), SeedText(d.format), SeedText(d.id), SeedNumber(order++)});
}

} // namespace

void CreateAccountsSeed(Database& db) {
    db.Exec(kAccountTables);
    Params(db, 196,
           {{"003", "Дата запроса", "D"},
            {"Num", "Номер запроса", "C(10)"},
            {"TypeReq", "Вид запроса", "N(1)"},
            {"FileFromBank", "Файл счетов из банка", "C(255)"},
            {"NewAccAutoAdd", "Добавлять новые счета", "N(1)"},
            {"PassportSync", "Синхронизация паспорта", "N(1)"}});
    Params(db, 197,
           {{"003", "Дата заявки", "D"},
            {"DogN", "Номер договора обслуживания", "C(20)"},
            {"DogDate", "Дата договора обслуживания", "D"},
            {"_Table", "Счета для управления", "C(4000)"}});
    db.Exec("UPDATE OrnQueryTypes SET ExchangeClass = 'CClAccExchange' WHERE QueryType = 196");
    db.Exec("UPDATE OrnQueryTypes SET ExchangeClass = 'CApplExchange' WHERE QueryType = 193");

    SeedTasks(db, {{"IRVANTLE.DLL", "Счета", "Irvantle", 0, 22.01},
                   {"IRVANTLE.DLL", "Закрытые счета", "OrnCloseAccs", 0, 22.02},
                   {"IRVANTLE.DLL", "Счета соответствия IBAN", "OrnAccIBAN", 0, 22.03}});
}

} // namespace orn::db
