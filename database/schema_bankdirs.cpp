// The outside bank directories: the SWIFT codes of foreign banks (branch
// "XXX" is the head office) and the Russian banks by their BIC, with a few
// demo banks so that a fresh installation can choose one.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {
namespace bankdirs {

const char* const kTables = R"SQL(
CREATE TABLE OrnSwiftBanks (
  BIC TEXT NOT NULL,
  Branch TEXT NOT NULL DEFAULT 'XXX',
  Name TEXT NOT NULL DEFAULT '',
  City TEXT NOT NULL DEFAULT '',
  Address TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (BIC, Branch));

CREATE TABLE OrnRusBanks (
  BIC TEXT PRIMARY KEY,
  KorAcc TEXT NOT NULL DEFAULT '',
  Name TEXT NOT NULL DEFAULT '',
  SettlementType TEXT NOT NULL DEFAULT '',
  Settlement TEXT NOT NULL DEFAULT '');
)SQL";

struct SwiftBank {
    const char *bic, *branch, *name, *city, *address;
};
const SwiftBank kSwiftBanks[] = {
    {"DEUTDEFF", "XXX", "DEUTSCHE BANK AG", "FRANKFURT AM MAIN", "TAUNUSANLAGE 12"},
    {"DEUTDEFF", "500", "DEUTSCHE BANK AG (FILIALE FRANKFURT)", "FRANKFURT AM MAIN", ""},
    {"COBADEFF", "XXX", "COMMERZBANK AG", "FRANKFURT AM MAIN", "KAISERPLATZ"},
    {"CHASUS33", "XXX", "JPMORGAN CHASE BANK, N.A.", "NEW YORK", "383 MADISON AVENUE"},
    {"RZBAATWW", "XXX", "RAIFFEISEN BANK INTERNATIONAL AG", "VIENNA", ""},
};

struct RusBank {
    const char *bic, *korAcc, *name, *settlementType, *settlement;
};
const RusBank kRusBanks[] = {
    {"044525225", "30101810400000000225", "ПАО СБЕРБАНК", "Г", "МОСКВА"},
    {"044525187", "30101810700000000187", "БАНК ВТБ (ПАО)", "Г", "МОСКВА"},
    {"044030653", "30101810500000000653", "СЕВЕРО-ЗАПАДНЫЙ БАНК ПАО СБЕРБАНК", "Г", "САНКТ-ПЕТЕРБУРГ"},
    {"046015602", "30101810600000000602", "ЮГО-ЗАПАДНЫЙ БАНК ПАО СБЕРБАНК", "СТ-ЦА", "ЕГОРЛЫКСКАЯ"},
};

} // namespace bankdirs
} // namespace

void CreateBankDirectoryTables(Database& db) {
    using namespace bankdirs;
    db.Exec(kTables);
    for (const SwiftBank& b : kSwiftBanks)
        SeedRow(
            db, "INSERT INTO OrnSwiftBanks(BIC, Branch, Name, City, Address) VALUES (?, ?, ?, ?, ?)",
            {SeedText(b.bic), SeedText(b.branch), SeedText(b.name), SeedText(b.city), SeedText(b.address)});
    for (const RusBank& b : kRusBanks)
        SeedRow(
            db,
            "INSERT INTO OrnRusBanks(BIC, KorAcc, Name, SettlementType, Settlement) VALUES (?, ?, ?, ?, ?)",
            {SeedText(b.bic), SeedText(b.korAcc), SeedText(b.name), SeedText(b.settlementType),
             SeedText(b.settlement)});
}

} // namespace orn::db
