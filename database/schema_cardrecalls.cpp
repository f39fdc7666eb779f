// Parameter definitions of the card-index recall applications: the recall of
// settlement documents (189) and of a payment demand (94), in the order their
// forms write them, then those their checks fill in. "_Table" holds the list
// of documents and takes any length.
#include <span>
#include <utility>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {
namespace cardrecalls {

struct ParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

const ParamRow kSettlementRecall[] = {
    {"003", "Дата заявления", "D"},
    {"Acc", "Текущий счет", "C(34)"},
    {"ClientName", "Клиент", "C(140)"},
    {"BenName", "Бенефициар", "C(140)"},
    {"BenAcc", "Счет бенефициара", "C(34)"},
    {"_Table", "Список расчетных документов", "C"},
    {"_CBU", "ЦБУ", "C(255)"},
    {"Version", "Версия формы", "N(5)"},
};

const ParamRow kDemandRecall[] = {
    {"003", "Дата заявления", "D"},
    {"Acc", "Текущий (расчетный) счет", "C(34)"},
    {"ClientName", "Клиент", "C(140)"},
    {"MFO", "Банк-отправитель", "N(9)"},
    {"AccPlat", "Счет плательщика", "C(34)"},
    {"NamePlat", "Наименование плательщика", "C(104)"},
    {"_Table", "Список расчетных документов", "C"},
    {"BIC", "BIC банка-отправителя", "C(11)"},
    {"BankName", "Наименование банка-отправителя", "C(140)"},
    {"Res", "Резерв", "C(255)"},
    {"Version", "Версия формы", "N(5)"},
};

} // namespace cardrecalls
} // namespace

void CreateCardRecallSeed(Database& db) {
    // Each type's definitions numbered from 1 in the order of its table.
    const std::pair<long, std::span<const cardrecalls::ParamRow>> types[] = {
        {189, cardrecalls::kSettlementRecall}, {94, cardrecalls::kDemandRecall}};
    for (const auto& [type, rows] : types)
        for (size_t i = 0; i < rows.size(); ++i)
            SeedRow(
                db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
                {SeedNumber(type), SeedText(rows[i].caption), SeedText(rows[i].type), SeedText(rows[i].id),
                 SeedNumber(static_cast<long>(i + 1))});
    // The recall of settlement documents is named as its form's title reads,
    // and is made over a currency account: its form lists only those.
    Statement name(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = 189 AND Name = ?");
    name.Bind(1, "Заявление на отзыв расчетных документов из картотеки").Bind(2, "Запрос типа 189");
    name.Step();
    db.Exec("UPDATE OrnQueryTypes SET AccountKind = 2 WHERE QueryType = 189");
}

} // namespace orn::db
