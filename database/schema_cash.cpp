// Seed of the cash documents: the parameter definitions of the application to
// withdraw cash (query type 147) and of the cash order (query type 25), their
// names, and the dictionaries their forms offer: the spending goals of the
// withdrawal (analytic type 1149), the goals of a cash order (479) and the
// bank's cash desks (549).
#include <iterator>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct CashParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

const CashParamRow kCashWithdrawalParams[] = {
    {"Num", "Номер заявления", "C(10)"},
    {"003", "Дата заявления", "D"},
    {"OchPlat", "Очередность платежа", "C(3)"},
    {"_Table", "Цели расходования", "C(4000)"},
    {"Sum", "Итого", "C(30)"},
    {"SumByWords", "Сумма прописью", "C(255)"},
    {"Add", "Приложение", "C(200)"},
    {"Sheet", "Количество листов", "N(3)"},
    {"AddPr", "Приложение (печать)", "C(300)"},
    {"FIO", "Ф.И.О. представителя", "C(100)"},
    {"DocType", "Вид документа", "C(50)"},
    {"DocSeries", "Серия документа", "C(10)"},
    {"DocNum", "Номер документа", "C(20)"},
    {"DocIssue", "Орган, выдавший документ", "C(200)"},
    {"DocDate", "Дата выдачи документа", "D"},
    {"Version", "Версия формы", "N(5)"},
};

const CashParamRow kCashOrderParams[] = {
    {"016", "Наименование клиента", "C(250)"},
    {"014", "Счет клиента", "C(34)"},
    {"012", "Код банка", "C(11)"},
    {"002", "Номер", "N(10)"},
    {"003", "Дата", "D"},
    {"004", "Сумма", "N(15,2)"},
    {"Val", "Валюта", "N(3)"},
    {"SymByWords", "Сумма прописью", "C(255)"},
    {"ClientAimCode", "Цель расхода", "N(10)"},
    {"ClientAimUse", "Цель расхода (наименование)", "C(250)"},
    {"MyClientCashCBU", "Касса своего ЦБУ", "N(1)"},
    {"CashID", "Касса получения наличных", "N(10)"},
    {"MyClientRecMoney", "Касса (наименование)", "C(250)"},
    {"CashCBU", "ЦБУ кассы", "C(20)"},
    {"CashAdres", "Адрес кассы", "C(250)"},
    {"Curval", "Валюта (код ISO)", "C(3)"},
    {"M04", "Сумма (печать)", "C(30)"},
    {"Rem", "Примечание", "C(250)"},
    {"PrivateSum", "Сумма частного лица", "C(30)"},
    {"Version", "Версия формы", "N(5)"},
};

// The spending goals of a withdrawal, numbered as the row dialog expects them
// without the payroll-fund goal: 1 wages, 2, 3, 5 and 6 with a period, 9 the
// goal limited to 100 base values, 14 the other goal.
const char* const kCashWithdrawalGoals[] = {
    "Оплата труда",
    "Выплата пособий",
    "Выплата стипендий",
    "Командировочные расходы",
    "Выплата пенсий",
    "Выплата вознаграждений по договорам",
    "Выплата дивидендов",
    "Выплата материальной помощи",
    "Получение наличных для расчетов с юр.лицами, ИП; возмещение расходов физ.лиц",
    "Закупка сельскохозяйственной продукции",
    "Закупка вторичного сырья",
    "Выдача займов физическим лицам",
    "Возврат наличных денежных средств",
    "Иные цели",
};

const char* const kCashOrderGoals[] = {"Заработная плата", "Командировочные расходы", "Хозяйственные нужды"};

// The cash desks: the city, the service centre and the address as contents parts.
const struct {
    long code;
    const char* name;
    const char* contents;
} kCashDeskRows[] = {
    {1, "Касса ЦБУ № 1", "/Минск/1/пр. Независимости, 1/"},
    {2, "Касса ЦБУ № 2", "/Минск/2/ул. Сурганова, 5/"},
    {3, "Касса ЦБУ № 1 (обменный пункт)", "/Минск/1/ул. Немига, 3/"},
};

void CashParams(Database& db, long type, const CashParamRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (?, 0, ?, ?, ?, ?)",
                {SeedNumber(type), SeedText(rows[i].caption), SeedText(rows[i].type), SeedText(rows[i].id),
                 SeedNumber(static_cast<long>(i + 1))});
}

void CashCode(Database& db, long type, long code, const char* name, const char* contents = "") {
    SeedRow(db,
            "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
            "\"Contents#1\") VALUES (0, ?, ?, 1, ?, ?)",
            {SeedNumber(type), SeedNumber(code), SeedText(name), SeedText(contents)});
}

} // namespace

void CreateCashSeed(Database& db) {
    CashParams(db, 147, kCashWithdrawalParams, std::size(kCashWithdrawalParams));
    CashParams(db, 25, kCashOrderParams, std::size(kCashOrderParams));
    SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = 147",
            {SeedText("Заявление на получение наличных денег")});
    SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = 25", {SeedText("Заказ наличных денег")});
    const struct {
        long type;
        const char* name;
    } types[] = {{1149, "Цели расходования"}, {479, "Цели расхода наличных"}, {549, "Кассы банка"}};
    for (const auto& t : types)
        SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (?, ?, 1)",
                {SeedNumber(t.type), SeedText(t.name)});
    long code = 1;
    for (const char* goal : kCashWithdrawalGoals)
        CashCode(db, 1149, code++, goal);
    code = 1;
    for (const char* goal : kCashOrderGoals)
        CashCode(db, 479, code++, goal);
    for (const auto& desk : kCashDeskRows)
        CashCode(db, 549, desk.code, desk.name, desk.contents);
}

} // namespace orn::db
