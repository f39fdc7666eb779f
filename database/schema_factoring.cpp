// Parameter definitions of the factoring and other requests of the financing
// family: the factoring consent (210), the text message attached to a payment
// order (190), the request for card and RBS numbers (200) with its exchange
// class. Each type's definitions are numbered from 1 in the order of its table.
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

// The client's consent or refusal to factoring under a register of claims,
// in the order the consent form writes them.
const ParamRow kConsent[] = {
    {"ReestrID", "Идентификатор реестра", "N(20)"},
    {"ReestrIDClient", "ID реестра (запрос 110)", "N(20)"},
    {"BankKeySign", "Ключ подписи реестра", "C"},
    {"003", "Дата реестра", "D"},
    {"Num", "Номер реестра", "C(60)"},
    {"Count", "Количество требований", "N(10)"},
    {"FactNum", "Номер договора факторинга", "C(60)"},
    {"FactDate", "Дата договора факторинга", "D"},
    {"KredName", "Наименование кредитора", "C(255)"},
    {"KredUNN", "УНП кредитора", "C(9)"},
    {"ItogSumm", "Общая сумма требований", "N(20,2)"},
    {"ItogSummPr", "Общая сумма требований прописью", "C(255)"},
    {"Agree", "Решение", "N(1)"},
    {"AgreeP", "Решение (текст)", "C(20)"},
    {"_Table", "Реестр требований", "C"},
};

// The request for card and RBS numbers: how the bank sorts its answer.
const ParamRow kCardRequest[] = {
    {"SortType", "Сортировка результата запроса", "N(1)"},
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
    factoring::AddParams(db, 210, factoring::kConsent);
    factoring::AddParams(db, 200, factoring::kCardRequest);
    db.Exec("UPDATE OrnQueryTypes SET ExchangeClass = 'CApplExchange' WHERE QueryType = 200");
    // A factoring register and its consent are the organisation's, of no account.
    db.Exec("UPDATE OrnQueryTypes SET AccountKind = 0 WHERE QueryType IN (110, 210)");
}

} // namespace orn::db
