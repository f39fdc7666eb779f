// The queries of the upgrades: the request for the version the bank
// announced (type 21, made by the start-up check only; its form only shows
// what it asks) and the report of an installed upgrade (type 24), which the
// installer stores and the user may also enter through the journal's
// parameter form; the form fills in the version, the date, the installation
// mark and the database kind itself.
#include <initializer_list>
#include <string>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct UpgradeParam {
    const char* id;
    const char* caption;
    const char* format;
};

struct UpgradeType {
    long type;
    const char* name;
    const char* mode; // "ReadOnly": not offered for a new query
    const char* module;
    std::initializer_list<UpgradeParam> params;
};

} // namespace

void CreateUpgradeQueryTypes(Database& db) {
    const UpgradeType types[] = {
        // The client's requisites follow these, as the client information adds them.
        {21,
         "Запрос на получение обновления",
         "ReadOnly",
         "VersionRequest.rc",
         {{"CurVersion", "Текущая версия", "N(10)"},
          {"Type", "Тип запроса", "N(1)"},
          {"NextVersion", "Номер обновления", "C(255)"}}},
        {24,
         "Отчет об установке обновления",
         "",
         "UpgradeReport.rc",
         {{"Ver", "Версия", "N(10)"},
          {"Date", "Дата установки", "D"},
          {"NameVer", "Пакет обновления", "C(30)"},
          {"SetVer", "Обновление установлено", "B"},
          {"SUBD", "СУБД", "C(20)"}}},
    };
    for (const UpgradeType& t : types) {
        const std::string form = std::to_string(t.type);
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypes(QueryType, Name, Mode, Module, PrintForm, Option1, "
                "AccountKind) VALUES (?, ?, ?, ?, ?, 1, 0)",
                {SeedNumber(t.type), SeedText(t.name), SeedText(t.mode), SeedText(t.module),
                 SeedText(form.c_str())});
        long order = 1;
        for (const UpgradeParam& p : t.params)
            SeedTypeParam(db, t.type, order++, p.id, p.caption, p.format);
    }
}

} // namespace orn::db
