// Parameter definitions of the factoring and other requests of the financing
// family: the text message attached to a payment order (190). Each type's
// definitions are numbered from 1 in the order of its table.
#include <span>
#include <utility>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {
namespace factoring {

struct ParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

// The message's text is kept in three pieces, written in order.
const ParamRow kTextMessage[] = {
    {"PPDate", "Дата платежного поручения", "D"},
    {"PPNum", "Номер платежного поручения", "C(10)"},
    {"PPID", "ID платежного поручения", "C(20)"},
    {"PP_Info", "Платежное поручение", "C(255)"},
    {"M1", "Текст сообщения", "C(255)"},
    {"M2", "Текст сообщения (продолжение)", "C(255)"},
    {"M3", "Текст сообщения (окончание)", "C(255)"},
};

void AddParams(Database& db, long type, std::span<const ParamRow> rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
                {SeedNumber(type), SeedText(rows[i].caption), SeedText(rows[i].type), SeedText(rows[i].id),
                 SeedNumber(static_cast<long>(i + 1))});
}

} // namespace factoring
} // namespace

void CreateFactoringSeed(Database& db) {
    factoring::AddParams(db, 190, factoring::kTextMessage);
}

} // namespace orn::db
