// The administration library's further entry points as tasks of the host:
// key generation and the database backup, beside the administrator's window.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateVantreelTasks(Database& db) {
    struct Row {
        const char* caption;
        const char* entry;
        double code;
        int order;
    };
    const Row rows[] = {
        {"Генерация ключей криптозащиты", "ExecGenKeys", 24.01, 2},
        {"Резервное копирование базы данных", "ExecDBBackup", 24.02, 3},
    };
    for (const Row& r : rows) {
        SeedRow(
            db,
            "INSERT INTO DLLFunc(ModuleName, Caption, ModulePath, Value1, FuncCode, GroupNo, OrderNo) "
            "VALUES ('VANTREEL.DLL', ?, ?, 0, ?, 24, ?)",
            {SeedText(r.caption), SeedText(r.entry), Value(r.code), Value(static_cast<int64_t>(r.order))});
    }
}

} // namespace orn::db
