// The record-list budget directories in the host's menu: the codificator of
// budget payment signs, the treasury client types and the treasury clients'
// UNP, with the task codes that give their commands' rights.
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
    // The commands' codes, so that the administrator can grant or deny them.
    struct Task {
        double code;
        const char* name;
    };
    const Task tasks[] = {
        {1152, "Кодификатор признаков уплаты платежей в бюджет"},
        {1152.1, "Кодификатор признаков уплаты платежей в бюджет: добавление"},
        {1152.2, "Кодификатор признаков уплаты платежей в бюджет: редактирование"},
        {1152.3, "Кодификатор признаков уплаты платежей в бюджет: удаление"},
        {1153, "Справочник типов клиентов казначейства"},
        {1153.1, "Справочник типов клиентов казначейства: добавление"},
        {1153.2, "Справочник типов клиентов казначейства: редактирование"},
        {1153.3, "Справочник типов клиентов казначейства: удаление"},
        {1366, "Справочник УНП клиентов казначейства"},
        {1366.01, "Справочник УНП клиентов казначейства: добавление"},
        {1366.02, "Справочник УНП клиентов казначейства: редактирование"},
        {1366.03, "Справочник УНП клиентов казначейства: удаление"},
    };
    for (const Task& t : tasks)
        SeedRow(db, "INSERT OR IGNORE INTO Tasks(Task, Name) VALUES (?, ?)",
                {Value(t.code), SeedText(t.name)});
}

} // namespace orn::db
