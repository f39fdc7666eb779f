// The administration library's further entry points as tasks of the host:
// key generation and the database backup, beside the administrator's window.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateVantreelTasks(Database& db) {
    SeedTasks(db, {{"VANTREEL.DLL", "Генерация ключей криптозащиты", "ExecGenKeys", 0, 24.01, 24, 2},
                   {"VANTREEL.DLL", "Резервное копирование базы данных", "ExecDBBackup", 0, 24.02, 24, 3}});
}

} // namespace orn::db
