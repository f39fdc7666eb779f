// Key generation's query types: the new public key sent to the bank (type 28,
// its form from a template file) and the certificate request made by its
// outside plug-in (type 128), with their parameter definitions.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct Def {
    const char* caption;
    const char* format;
    const char* id;
};

void SeedParams(Database& db, long type, std::initializer_list<Def> defs) {
    int order = 1;
    for (const auto& d : defs)
        SeedRow(db,
                "INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
                "VALUES (?, 0, ?, ?, ?, ?)",
                {Value(static_cast<int64_t>(type)), SeedText(d.caption), SeedText(d.format), SeedText(d.id),
                 Value(static_cast<int64_t>(order++))});
}

} // namespace

void CreateKeyQueryTypes(Database& db) {
    // Made by key generation only, never by hand; the transfer file goes with it as it stands.
    SeedRow(db,
            "INSERT INTO OrnQueryTypes(QueryType, Name, Mode, Module, PrintForm, Option1, AccountKind) "
            "VALUES (28, ?, 'ReadOnly', 'NewKey.rc', '28', 1, 0)",
            {SeedText("Новый открытый ключ")});
    SeedParams(db, 28,
               {{"Файл открытого ключа", "C(14)", "KeyName"},
                {"Файл запроса", "C(260)", "FileName"},
                {"Организация", "C(250)", "NameFirm"},
                {"Владелец ключа", "C(250)", "Face1"}});
    SeedRow(db,
            "INSERT INTO OrnQueryTypes(QueryType, Name, Mode, Module, PrintForm, Option1, AccountKind) "
            "VALUES (128, ?, 'ReadOnly', 'CertReq.dll', '128', 1, 0)",
            {SeedText("Запрос на сертификат")});
    SeedParams(db, 128,
               {{"Имя ключа", "C(20)", "Cert"},
                {"Повторный запрос", "N1", "IsOld"},
                {"Файл запроса", "C(260)", "CertFileName"}});
}

} // namespace orn::db
