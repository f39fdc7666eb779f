// Parameter definitions of the payment order recalls: of a rouble order (134),
// a standing rouble order (132), a standing currency order (133) and a
// currency order (135), in the order their forms write them, then those their
// checks fill in. The recalled order's values take the formats they have in
// the order itself.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {
namespace recalls {

struct ParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

// clang-format off
#define ORN_RECALL_HEAD                                                        \
    {"003", "Дата заявления", "D"},                                            \
    {"Acc", "Счет отзываемого платежного поручения", "C(34)"},                 \
    {"N_plt", "Номер отзываемого платежного поручения", "C(10)"},              \
    {"DatePlt", "Дата отзываемого платежного поручения", "D"}

#define ORN_RECALL_RECEIVER                                                    \
    {"ReceiverName", "Наименование бенефициара", "C(140)"},                    \
    {"ReceiverAcc", "Счет бенефициара", "C(34)"},                              \
    {"ReceiverBank", "Банк бенефициара", "C(11)"},                             \
    {"ReceiverBankName", "Наименование банка бенефициара", "C(140)"}
// clang-format on

const ParamRow kOrderRecall[] = {
    ORN_RECALL_HEAD,
    {"M04", "Сумма отзываемого платежного поручения", "N(15,2)"},
    {"PP_ID", "ID отзываемого платежного поручения", "N(10)"},
    ORN_RECALL_RECEIVER,
    {"AmountSpell", "Сумма прописью", "C(255)"},
    {"Version", "Версия формы", "N(5)"},
};

const ParamRow kStandingRecall[] = {
    ORN_RECALL_HEAD,
    {"PP_ID", "ID отзываемого постоянно действующего платежного поручения", "N(10)"},
    {"Amount", "Сумма отзываемого платежного поручения", "N(15,2)"},
    ORN_RECALL_RECEIVER,
    {"AmountSpell", "Сумма прописью", "C(255)"},
    {"Version", "Версия формы", "N(5)"},
};

const ParamRow kStandingCurrencyRecall[] = {
    ORN_RECALL_HEAD,
    {"026", "Код валюты", "N(3)"},
    {"PP_ID", "ID отзываемого постоянно действующего платежного поручения", "N(10)"},
    {"026Spell", "Валюта прописью", "C(255)"},
};

const ParamRow kCurrencyRecall[] = {
    ORN_RECALL_HEAD,
    {"026", "Код валюты", "N(3)"},
    {"M05", "Сумма отзываемого платежного поручения", "N(15,2)"},
    {"PP_ID", "ID отзываемого платежного поручения", "N(10)"},
    {"026Spell", "Сумма прописью", "C(255)"},
};

#undef ORN_RECALL_HEAD
#undef ORN_RECALL_RECEIVER

template <size_t N> void SeedParams(Database& db, long type, const ParamRow (&rows)[N]) {
    long order = 1;
    for (const ParamRow& p : rows)
        SeedTypeParam(db, type, order++, p.id, p.caption, p.type);
}

} // namespace recalls
} // namespace

void CreateRecallSeed(Database& db) {
    recalls::SeedParams(db, 134, recalls::kOrderRecall);
    recalls::SeedParams(db, 132, recalls::kStandingRecall);
    recalls::SeedParams(db, 133, recalls::kStandingCurrencyRecall);
    recalls::SeedParams(db, 135, recalls::kCurrencyRecall);
}

} // namespace orn::db
