// Parameter definitions of the factoring and other requests of the financing
// family: the factoring consent (210), the text message attached to a payment
// order (190), the request for
// card and RBS numbers (200) with its exchange class and the card objects'
// extra parameters it fills. Each type's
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

// The extra parameters of a card object (kind 7) that the answer fills,
// beyond those the firm dictionaries define.
struct CardParam {
    const char* id;
    const char* name;
    long length;
};
const CardParam kCardParams[] = {
    {"CBU", "ЦБУ", 7},
    {"Status", "Код состояния", 1},
    {"StatusDesc", "Состояние", 63},
    {"PersonalNum", "Личный номер", 255},
    {"RBSContractNum", "Номер контракта RBS", 255},
    {"CheckAvail", "CheckAvail", 255},
    {"NR_1D", "Лимит NR_1D", 10},
    {"NR_7D", "Лимит NR_7D", 10},
    {"NC_1D", "Лимит NC_1D", 10},
    {"NC_7D", "Лимит NC_7D", 10},
    {"AR_1D", "Лимит AR_1D", 20},
    {"AR_7D", "Лимит AR_7D", 20},
    {"AC_1D", "Лимит AC_1D", 20},
    {"AC_7D", "Лимит AC_7D", 20},
    {"EMVType", "Чип", 20},
    {"CardType", "Тип карты", 10},
    {"CardValidity", "Срок действия (код)", 10},
    {"CardExpireDate", "Дата окончания действия", 9},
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
    for (const factoring::CardParam& p : factoring::kCardParams)
        SeedRow(db,
                "INSERT INTO AddParamsSetup(TypeObject, ParamID, ParamName, ParamType, ParamTypeExt) "
                "SELECT 7, ?1, ?2, 1, ?3 WHERE NOT EXISTS (SELECT 1 FROM AddParamsSetup WHERE TypeObject = 7 "
                "AND ParamID = ?1)",
                {SeedText(p.id), SeedText(p.name), SeedNumber(p.length)});
}

} // namespace orn::db
