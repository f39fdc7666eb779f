// The queries of the upgrades: the request for the version the bank
// announced (type 21, made by the start-up check only; its form only shows
// what it asks) and the report of an installed upgrade (type 24), which the
// installer stores and the user may also enter through the journal's
// parameter form; the form fills in the version, the date, the installation
// mark and the database kind itself.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateUpgradeQueryTypes(Database& db) {
    SeedRow(
        db,
        "INSERT OR IGNORE INTO OrnQueryTypes(QueryType, Name, Mode, Module, PrintForm, Option1, AccountKind) "
        "VALUES (21, ?, 'ReadOnly', 'VersionRequest.rc', '21', 1, 0)",
        {SeedText("Запрос на получение обновления")});
    // The client's requisites follow these, as the client information adds them.
    SeedTypeParam(db, 21, 1, "CurVersion", "Текущая версия", "N(10)");
    SeedTypeParam(db, 21, 2, "Type", "Тип запроса", "N(1)");
    SeedTypeParam(db, 21, 3, "NextVersion", "Номер обновления", "C(255)");
    SeedRow(db,
            "INSERT OR IGNORE INTO OrnQueryTypes(QueryType, Name, Module, PrintForm, Option1, AccountKind) "
            "VALUES (24, ?, 'UpgradeReport.rc', '24', 1, 0)",
            {SeedText("Отчет об установке обновления")});
    SeedTypeParam(db, 24, 1, "Ver", "Версия", "N(10)");
    SeedTypeParam(db, 24, 2, "Date", "Дата установки", "D");
    SeedTypeParam(db, 24, 3, "NameVer", "Пакет обновления", "C(30)");
    SeedTypeParam(db, 24, 4, "SetVer", "Обновление установлено", "B");
    SeedTypeParam(db, 24, 5, "SUBD", "СУБД", "C(20)");
}

} // namespace orn::db
