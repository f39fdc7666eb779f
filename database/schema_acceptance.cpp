// Parameter definitions of the acceptance documents: the pre-acceptance
// application in roubles (42) and in currency (142), and the acceptance
// recall in roubles (118) and in currency (119), in the order their forms
// write them, then those their checks fill in. "_Table" holds the list of
// recipients and takes any length.
#include <span>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {
namespace acceptance {

struct ParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

const ParamRow kPreAcceptance[] = {
    {"003", "Дата заявления", "D"},
    {"Num", "Номер заявления", "C(255)"},
    {"Srok", "Срок оплаты (дней)", "N(3)"},
    {"_Table", "Список получателей", "C"},
    {"Paragraf", "Текст заявления", "C(255)"},
    {"MFO1", "БИК банка", "C(11)"},
    {"BIC", "БИК банка (текст)", "C(20)"},
    {"Version", "Версия формы", "N(5)"},
};

const ParamRow kCurrencyPreAcceptance[] = {
    {"003", "Дата заявления", "D"},
    {"Num", "Номер заявления", "C(255)"},
    {"Srok", "Срок оплаты (дней)", "N(3)"},
    {"_Table", "Список получателей", "C"},
    {"Val", "Валюта", "N(3)"},
    {"Paragraf", "Текст заявления", "C(255)"},
};

const ParamRow kRecall[] = {
    {"003", "Дата заявления", "D"},
    {"AcceptNum", "Номер заявления на акцепт", "C(20)"},
    {"AcceptDate", "Дата заявления на акцепт", "D"},
    {"Acc", "Счет", "C(34)"},
};

const ParamRow kCurrencyRecall[] = {
    {"003", "Дата заявления", "D"},
    {"AcceptNum", "Номер заявления на акцепт", "C(20)"},
    {"AcceptDate", "Дата заявления на акцепт", "D"},
    {"Acc", "Счет", "C(34)"},
    {"026", "Код валюты", "N(3)"},
    {"AcceptCurr", "Валюта", "C(3)"},
};

void SeedParams(Database& db, long type, std::span<const ParamRow> rows) {
    long order = 1;
    for (const ParamRow& p : rows)
        SeedRow(
            db,
            "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
            "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
            {SeedNumber(type), SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order++)});
}

} // namespace acceptance
} // namespace

void CreateAcceptanceSeed(Database& db) {
    acceptance::SeedParams(db, 42, acceptance::kPreAcceptance);
    acceptance::SeedParams(db, 142, acceptance::kCurrencyPreAcceptance);
    acceptance::SeedParams(db, 118, acceptance::kRecall);
    acceptance::SeedParams(db, 119, acceptance::kCurrencyRecall);
    // The pre-acceptance application's form is captioned by its type's name.
    Statement st(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = 42 AND Name = ?");
    st.Bind(1, "Заявление на предварительный акцепт").Bind(2, "Реестр заявок");
    st.Step();
}

} // namespace orn::db
