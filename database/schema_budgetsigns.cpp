// The record-list budget directories in the host's menu: the codificator of
// budget payment signs, the treasury client types and the treasury clients'
// UNP. Their commands' codes (1152.1 ... 1366.03) restrict nothing until the
// workplace's task rights name them.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateBudgetSignsTasks(Database& db) {
    SeedTasks(
        db, {{"VARDIMON.DLL", "Кодификатор признаков уплаты платежей в бюджет",
              "BudgetPaymentsSignsCodificator", 0, 32.03},
             {"VARDIMON.DLL", "Справочник типов клиентов казначейства", "TreasuryClientTypesList", 0, 32.04},
             {"XERIVANE.DLL", "Справочник УНП клиентов казначейства", "Xerivane", 0, 32.06}});
}

} // namespace orn::db
