// Tables of the signatures of queries, the state PKI
// certificates and the signed payment instruction blocks.
#include "database.h"
#include "errors.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// SchemaSignatures runs this script as one piece. The CREATE TABLE statements carry no IF NOT
// EXISTS, so a database that has these tables already makes it fail. FileName and SignRight
// default to an empty string and refuse NULL because SQLite treats NULLs in a key as different
// from each other, which would let the same piece in twice. Num closes the key, so one signature
// can span several rows.
const char* const kSignatures = R"SQL(
-- The pieces of every signature: of a query's text (Kind 0), of its attached
-- file (1) or of a file of its attached-file table (2, FileName), one
-- signature per signature right.
CREATE TABLE OrnQuerySign (
  QueryID INTEGER NOT NULL,
  Kind INTEGER NOT NULL,
  FileName TEXT NOT NULL DEFAULT '',
  SignRight TEXT NOT NULL DEFAULT '',
  Num INTEGER NOT NULL,
  Sign BLOB NOT NULL,
  AppSign TEXT NOT NULL DEFAULT '',
  FIOSign TEXT NOT NULL DEFAULT '',
  KeyID TEXT NOT NULL DEFAULT '',
  DateSign TEXT,
  PRIMARY KEY (QueryID, Kind, FileName, SignRight, Num));

-- The signature rights a query of a type needs (type 0: every type).
CREATE TABLE OrnSignRules (
  QueryType INTEGER NOT NULL,
  SignRight INTEGER NOT NULL,
  Caption TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (QueryType, SignRight));

-- Certificates of the state PKI: the clients' keys with their signature
-- right, and the bank's keys (IsBank 1) that instructions are encrypted for.
CREATE TABLE SUOK_CERTS (
  ID INTEGER PRIMARY KEY,
  OpenKeyID TEXT NOT NULL,
  Owner1 TEXT NOT NULL DEFAULT '',
  Owner2 TEXT NOT NULL DEFAULT '',
  SerialNumber TEXT NOT NULL DEFAULT '',
  SignRight INTEGER NOT NULL DEFAULT 0,
  IsBank INTEGER NOT NULL DEFAULT 0,
  State INTEGER NOT NULL DEFAULT 0);

-- Stored source texts of payment instructions and their signed blocks.
CREATE TABLE OrnEPI (
  QueryID INTEGER PRIMARY KEY,
  Num INTEGER NOT NULL DEFAULT 0,
  DateEPI TEXT,
  CryptoModule TEXT NOT NULL DEFAULT '',
  Source TEXT NOT NULL DEFAULT '');
CREATE TABLE OrnEPIOut (
  QueryID INTEGER PRIMARY KEY,
  Num INTEGER NOT NULL DEFAULT 0,
  Lenght INTEGER NOT NULL,
  Block BLOB);
)SQL";

} // namespace

// The tables come first because the rule row below goes into OrnSignRules. The Errors table is not
// created here and must exist before the call.
void SchemaSignatures(Database& db) {
    db.Exec(kSignatures);
    // Type 0 with right 1 makes one signature of right 1 a requirement for every query type. The
    // plain INSERT relies on the table having just been created empty.
    SeedRow(db, "INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (0, 1, ?)",
            {SeedText("Первая подпись")});
    const struct {
        long code;
        const char* text;
    } errors[] = {
        {kSignExists, "Документ уже подписан ключом с этим правом подписи"},
        {kNoSigns, "Подписи под документом отсутствуют"},
        {kNotSignable, "Состояние документа не позволяет его подписать"},
        {kKeyNotTrusted, "Ключ подписи не зарегистрирован за пользователем или его сертификат не подтвержден "
                         "администратором. Попросите администратора зарегистрировать ваш ключ"},
        {kSignaturesMissing, "Документ не подписан всеми подписями, которых требуют правила подписей его "
                             "типа: отправить его в банк нельзя"},
    };
    // REPLACE lets a message take the place of a row with the same key. The cast gives Value a
    // 64-bit integer even where long has 32 bits.
    for (const auto& e : errors)
        SeedRow(db, "INSERT OR REPLACE INTO Errors(ErrNo, Text) VALUES (?, ?)",
                {Value(static_cast<int64_t>(e.code)), SeedText(e.text)});
}

} // namespace orn::db
