// Parameter definitions of the card-index plug-ins of this family: the
// claimant's change of account and bank details (91), the card-index state
// request (900) with the exchange class that stores the bank's card-index
// documents, and the acceptance journal request (401). The forms take their
// captions and length limits from these rows.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {
namespace cardindex {

struct ParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

const ParamRow kChangeOfDetails[] = {
    {"DateRequest", "Дата заявления", "D"},
    {"ClientName", "Наименование клиента", "C(255)"},
    {"BIC", "Банк-отправитель", "C(11)"},
    {"BankName", "Наименование банка-отправителя", "C(255)"},
    {"AccOld", "Прежний счет взыскателя", "C(34)"},
    {"BICCurr", "Прежний банк взыскателя", "C(11)"},
    {"BankNameCurr", "Наименование прежнего банка", "C(255)"},
    {"AccNew", "Новый счет взыскателя", "C(34)"},
    {"BICNew", "Новый банк взыскателя", "C(11)"},
    {"BankNameNew", "Наименование нового банка", "C(255)"},
    {"_Table", "Документы, требующие изменений", "C(100000)"},
};

// "NBAcc" and "IsRTF" come with the statement types, which read the answers.
const ParamRow kCardIndexState[] = {
    {"Date1", "Начало периода", "D"},           {"Date", "Конец периода", "D"},
    {"NBAcc", "Счет картотеки", "C(34)"},       {"Sort", "Сортировка", "N(1)"},
    {"SortDate", "Сортировка по дате", "N(1)"}, {"OnlyNew", "Только новые документы", "N(1)"},
    {"IsRTF", "Графические формы", "N(1)"},
};

const ParamRow kAcceptanceJournal[] = {
    {"CurAcc", "Номер счета", "C(34)"},
    {"DateIn", "Дата начала периода", "D"},
    {"DateOut", "Дата конца периода", "D"},
};

template <size_t N> void SeedParams(Database& db, long type, const ParamRow (&rows)[N]) {
    long order = 1;
    for (const ParamRow& p : rows) {
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (?, 0, ?, ?, ?, ?)",
                {SeedNumber(type), SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order)});
        // A row another type's seed made first takes its place in this order.
        SeedRow(
            db,
            "UPDATE OrnQueryTypesParam SET OrderID = ? WHERE QueryType = ? AND Direction = 0 AND IdParam = ?",
            {SeedNumber(order++), SeedNumber(type), SeedText(p.id)});
    }
}

} // namespace cardindex
} // namespace

void CreateCardIndexSeed(Database& db) {
    cardindex::SeedParams(db, 91, cardindex::kChangeOfDetails);
    cardindex::SeedParams(db, 900, cardindex::kCardIndexState);
    cardindex::SeedParams(db, 401, cardindex::kAcceptanceJournal);
    db.Exec("UPDATE OrnQueryTypes SET ExchangeClass = 'CNBDocEx' WHERE QueryType = 900");
}

} // namespace orn::db
