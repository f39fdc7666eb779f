// The forms of payment a payment request names (analytic type 568): the code
// and, as the first item of its contents, the text code the bank reads.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreatePaymentRequestForms(Database& db) {
    static const struct {
        long code;
        const char* name;
        const char* contents;
    } kForms[] = {
        {1, "БЕЗ АКЦЕПТА ПЛАТЕЛЬЩИКА", "/OTHR/"},
        {3, "С АКЦЕПТОМ ПЛАТЕЛЬЩИКА", "/AUTH/"},
    };
    for (const auto& f : kForms)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
                "\"Contents#1\") VALUES (0, 568, ?, 1, ?, ?)",
                {SeedNumber(f.code), SeedText(f.name), SeedText(f.contents)});
}

} // namespace orn::db
