// The record-list budget directories in the host's menu: the codificator of
// budget payment signs, the treasury client types and the treasury clients'
// UNP. Their commands' codes (1152.1 ... 1366.03) restrict nothing until the
// workplace's task rights name them.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateBudgetSignsTasks(Database& db) {
    struct Row {
        const char* module;
        const char* caption;
        const char* entry;
        double code;
    };
    const Row rows[] = {
        {"VARDIMON.DLL", "Кодификатор признаков уплаты платежей в бюджет", "BudgetPaymentsSignsCodificator",
         32.03},
        {"VARDIMON.DLL", "Справочник типов клиентов казначейства", "TreasuryClientTypesList", 32.04},
        {"XERIVANE.DLL", "Справочник УНП клиентов казначейства", "Xerivane", 32.06},
    };
    for (const Row& r : rows)
        SeedRow(
            db,
            "INSERT INTO DLLFunc(ModuleName, Caption, ModulePath, Value1, FuncCode) VALUES (?, ?, ?, 0, ?)",
            {SeedText(r.module), SeedText(r.caption), SeedText(r.entry), Value(r.code)});
}

} // namespace orn::db
