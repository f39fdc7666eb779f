// The upgrade packages whose database part has run (written in the same
// transaction as their scenario, so that a scenario is never run twice), and
// the maintenance tools' tasks in a group of their own: the upgrades, the
// recovery (its task code, not 0, opens it without its questions) and the
// IBAN migration (called with the main window, which it takes for a start
// mode other than 1: it opens at its first step).
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateUpgradeTables(Database& db) {
    db.Exec("CREATE TABLE IF NOT EXISTS OrnUpgradeApplied (Name TEXT PRIMARY KEY, Applied TEXT NOT NULL)");
    SeedTasks(db, {{"ALDERVANE.DLL", "Обновления системы", "Aldervane", 0, 49.01, 49, 1},
                   {"ALDERVANE.DLL", "Восстановление документов", "OrnInstRecovery", 2, 49.02, 49, 2},
                   {"BRISENDEL.DLL", "Переход на счета в формате IBAN", "OrnIBANUpgrade", 1, 49.03, 49, 3}});
}

} // namespace orn::db
