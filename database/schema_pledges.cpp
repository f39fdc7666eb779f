// Seed of the pledged-goods credit message (query type 111) and of the bank's
// list of pledge contracts and currency rates it stands on (query type 113),
// which the journal's parameter form makes from its template in the "res"
// folder.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreatePledgeSeed(Database& db) {
    SeedRow(db,
            "INSERT OR IGNORE INTO OrnQueryTypes(QueryType, Name, Module, PrintForm) "
            "VALUES (113, ?, 'Pledges113.rc', '113')",
            {SeedText("Сообщение по кредитам. Подтверждение: Кредиты - залог товаров (после 19/12/2010). "
                      "Список контрактов и курсов НБРБ")});
    // Only a name nobody has changed since the seed is renamed.
    SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = 111 AND Name = ?",
            {SeedText("Сообщение по кредитам. Подтверждение: Кредиты - залог товаров (для договоров, "
                      "заключенных после 19/12/2010)"),
             SeedText("Запрос типа 111")});
    const struct {
        long type;
        const char* id;
        const char* caption;
        const char* format;
    } params[] = {
        {111, "Date", "Отчетная дата", "D"},
        {111, "DateDoc", "Дата документа", "D"},
        {111, "Price", "Общая балансовая стоимость (цифрами)", "C(40)"},
        {111, "PriceSpell", "Общая балансовая стоимость (прописью)", "C(1000)"},
        {111, "_Table1", "ТМЦ, заложенные банку", "C(30000)"},
        {111, "AnotherCredit", "Имеются ТМЦ, заложенные иным кредиторам", "N(1)"},
        {111, "_Table2", "ТМЦ, заложенные иным кредиторам", "C(30000)"},
        {111, "Version", "Версия формы", "N(5)"},
        {113, "Date01", "Отчетная дата", "D"},
    };
    long order = 0, type = 0;
    for (const auto& p : params) {
        if (p.type != type) type = p.type, order = 0;
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
                {SeedNumber(p.type), SeedText(p.caption), SeedText(p.format), SeedText(p.id),
                 SeedNumber(++order)});
    }
}

} // namespace orn::db
