// The bank's own messages on guarantees and letters of credit (types 136,
// 170, 177, 178): each is received through its plug-in's exchange class, and
// the journal shows them under their names.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateBankMessageSeed(Database& db) {
    db.Exec(
        "UPDATE OrnQueryTypes SET ExchangeClass = 'CApplExchange' WHERE QueryType IN (136, 170, 177, 178)");
    const struct {
        long type;
        const char* name;
    } names[] = {{136, "Сообщение банка по аккредитиву"},
                 {170, "Сообщение банка по банковской гарантии"},
                 {177, "Условия аккредитива"},
                 {178, "Условия банковской гарантии"}};
    for (const auto& n : names)
        SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name LIKE 'Запрос типа %'",
                {SeedText(n.name), SeedNumber(n.type)});
}

} // namespace orn::db
