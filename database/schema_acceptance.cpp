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

// The subscription: the subscribed type, the sending period and times, the
// account and the subscribed query's own parameters ("*name=value" each).
const ParamRow kSubscription[] = {
    {"QueryName", "Наименование запроса", "C(251)"},
    {"QueryType", "Тип запроса", "N(5)"},
    {"PeriodSend", "Период рассылки", "A(552)"},
    {"IsAdd", "Подписаться", "B"},
    {"Acc", "Счет", "C(34)"},
    {"CurrCode", "Код валюты", "N(3)"},
    {"TimeToSend", "Время начала рассылки", "C(20)"},
    {"DopParam", "Входные параметры запроса", "C(1023)"},
    {"TimeToSendEnd", "Время окончания рассылки", "C(20)"},
    {"TimePeriod", "Периодичность (мин.)", "C(3)"},
};

struct Period {
    long code;
    const char* name;
};

// Sending periods: 2 at a time of day, 5 on each movement of an account,
// 10 within the day from a start to an end time at an interval.
const Period kPeriods[] = {
    {1, "По запросу"},
    {2, "Ежедневно"},
    {3, "Еженедельно"},
    {4, "Ежемесячно"},
    {5, "При движении по счету"},
    {10, "В течение дня"},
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
    acceptance::SeedParams(db, 10, acceptance::kSubscription);
    SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (552, ?, 1)",
            {SeedText("Периоды рассылки")});
    for (const acceptance::Period& p : acceptance::kPeriods)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                "VALUES (0, 552, ?, 1, ?)",
                {SeedNumber(p.code), SeedText(p.name)});
    // The types whose results the bank sends by subscription: the card-index
    // state and the card and RBS numbers, whose exchange classes take an
    // answer the client did not ask for.
    db.Exec("UPDATE OrnQueryTypes SET Option0 = 1 WHERE QueryType IN (900, 200)");
    // The pre-acceptance application's form is captioned by its type's name.
    Statement st(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = 42 AND Name = ?");
    st.Bind(1, "Заявление на предварительный акцепт").Bind(2, "Реестр заявок");
    st.Step();
}

} // namespace orn::db
