// Seed of the corporate finance applications: the parameter definitions of
// the cash balance limit application in foreign currency and of the request
// for the IBAN form of employees' accounts, the days of the week (analytic
// type 414) the limit form offers for days off and delivery days, and the
// balance accounts of cash (analytic type 467).
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// Each form parameter is one row of static text, and CreateCashLimitSeed turns the rows into
// OrnQueryTypesParam inserts through SeedRow. The macros expand into such rows for groups that
// repeat with another prefix or number, and a row's place in the expanded array becomes its
// OrderID. The dictionaries work alike: a string's place in its array becomes its AnalyticCode.
// Inserting or reordering in the middle therefore shifts the numbers that follow, while appending
// at the end keeps the earlier ones.
struct CashLimitParamRow {
    // Stored as IdParam. Version occurs in both arrays below, so an id names a parameter only
    // together with its query type.
    const char* id;
    const char* caption;
    // Stored as text and not parsed here, so a mistyped definition still compiles and is inserted
    // as it stands.
    const char* type;
};

// The currency sum blocks: sums of the fixed rows and the fourth row's sum,
// letter code and name.
#define ORN_SUM_BLOCK(prefix, caption, iso, name)                                                            \
    {prefix "USD", caption ", USD", "N(15,2)"}, {prefix "EUR", caption ", EUR", "N(15,2)"},                  \
        {prefix "RUB", caption ", RUB", "N(15,2)"}, {prefix "Other", caption ", другая валюта", "N(15,2)"},  \
        {iso, caption ", код другой валюты", "C(3)"}, {                                                      \
        name, caption ", другая валюта (наименование)", "C(100)"                                             \
    }

// Gives six rows for limit n. LimitSumValName holds the currency's name, while LimitSumName holds
// the amount in words. The last id repeats the number: for n = 1 the adjacent literals join to
// LimitSumPrint11, beside LimitSumPrint1. The argument must be a plain number, because # turns it
// into text without expanding it.
#define ORN_LIMIT_ROW(n)                                                                                     \
    {"LimitSum" #n, "Сумма лимита " #n, "N(15,2)"}, {"LimitSumISO" #n, "Валюта лимита " #n, "C(3)"},         \
        {"LimitSumValName" #n, "Наименование валюты лимита " #n, "C(100)"},                                  \
        {"LimitSumName" #n, "Сумма лимита " #n " прописью", "C(255)"},                                       \
        {"LimitSumPrint" #n, "Валюта лимита " #n " (печать)", "C(120)"}, {                                   \
        "LimitSumPrint" #n #n, "Сумма лимита " #n " (печать)", "C(300)"                                      \
    }

// Gives five rows for exchange currency n, so ORN_EXCHANGE_ROW(2) starts with ValExchangeSum2 and
// ends with ValExchangePrint2. The last row has no comma after it; the place of use supplies it.
#define ORN_EXCHANGE_ROW(n)                                                                                  \
    {"ValExchangeSum" #n, "Сумма разменной валюты " #n, "N(15,2)"},                                          \
        {"ValExchangeISO" #n, "Разменная валюта " #n, "C(3)"},                                               \
        {"ValExchangeName" #n, "Наименование разменной валюты " #n, "C(100)"},                               \
        {"ValExchangeSumName" #n, "Сумма разменной валюты " #n " прописью", "C(255)"}, {                     \
        "ValExchangePrint" #n, "Разменная валюта " #n " (печать)", "C(120)"                                  \
    }

// Expands to 100 rows: 36 written out, 30 from the five sum blocks, 18 limit rows, LimitSumEmpty
// and 15 exchange rows. GainFactUSD thus gets OrderID 37 and LimitSum1 gets 67. The sum blocks
// take their last two ids as separate arguments because these don't always follow from the prefix:
// PayGainPerDay uses PayGainPerDayOtherIS and PayGainPerDayOtherNa, each 20 characters, which is
// also the longest id in this table.
const CashLimitParamRow kCashLimitParams[] = {
    {"Version", "Версия формы", "N(5)"},
    {"PeriodRequest", "Период заявки", "N(4)"},
    {"OrganizationName", "Наименование организации", "C(250)"},
    {"ClientBankName", "Наименование банка", "C(150)"},
    {"PointName", "Наименование подразделения/торговой точки", "C(150)"},
    {"PointAddress", "Адрес подразделения/торговой точки", "C(200)"},
    {"BalAcc", "Номера балансовых счетов", "C(250)"},
    {"InkasBankCode", "Код банка, осуществляющего инкассацию", "C(11)"},
    {"ColWorkDays", "Количество рабочих дней в месяце", "N(2)"},
    {"PhoneNumber", "Контактный телефон", "C(26)"},
    {"WorkTimeBeginH", "Начало рабочего дня (часы)", "C(2)"},
    {"WorkTimeBeginM", "Начало рабочего дня (минуты)", "C(2)"},
    {"WorkTimeEndH", "Окончание рабочего дня (часы)", "C(2)"},
    {"WorkTimeEndM", "Окончание рабочего дня (минуты)", "C(2)"},
    {"Holidays", "Выходные дни", "C(250)"},
    {"OrderGain", "Порядок сдачи выручки", "C(100)"},
    {"OrderGainAn", "Порядок сдачи выручки (код)", "C(10)"},
    {"TimeGainH", "Время сдачи выручки (часы)", "C(2)"},
    {"TimeGainM", "Время сдачи выручки (минуты)", "C(2)"},
    {"SrokGain", "Сроки сдачи выручки: ежедневно", "C(20)"},
    {"SrokGainDays", "Сроки сдачи выручки: один раз в (дней)", "N(3)"},
    {"SrokGainDayNames", "Сроки сдачи выручки: дни недели", "C(250)"},
    {"SrokGainOthers", "Сроки сдачи выручки: другие сроки", "C(250)"},
    {"SrokGain1Str", "Сроки сдачи выручки (печать)", "C(300)"},
    {"PassGain5", "Сдача выручки в кассу банка", "N(1)"},
    {"PassGain4", "Сдача выручки работникам службы инкассации", "N(1)"},
    {"TimeGainH5", "Время сдачи выручки в кассу банка (часы)", "C(2)"},
    {"TimeGainM5", "Время сдачи выручки в кассу банка (минуты)", "C(2)"},
    {"TimeGainH4", "Время сдачи выручки инкассаторам (часы)", "C(2)"},
    {"TimeGainM4", "Время сдачи выручки инкассаторам (минуты)", "C(2)"},
    {"SrokOrderSdacha", "Сроки и порядок сдачи выручки для уполномоченных лиц", "C(500)"},
    {"PermitNumber", "Номер разрешения Национального банка", "C(30)"},
    {"PermitDate", "Дата выдачи разрешения", "D"},
    {"PermitPrint", "Разрешение (печать)", "C(60)"},
    {"DocDate", "Дата документа", "D"},
    {"AddMemo", "Сопроводительный документ", "C(500)"},
    ORN_SUM_BLOCK("GainFact", "Наличная выручка фактическая", "GainFactOtherISO", "GainFactOtherName"),
    ORN_SUM_BLOCK("GainPerDay", "Наличная выручка среднедневная", "GainPerDayOtherISO",
                  "GainPerDayOtherName"),
    ORN_SUM_BLOCK("GainPerHour", "Наличная выручка среднечасовая", "GainPerHourOtherISO",
                  "GainPerHourOtherName"),
    ORN_SUM_BLOCK("PayGainFact", "Выдано наличной валюты фактически", "PayGainFactOtherISO",
                  "PayGainFactOtherName"),
    ORN_SUM_BLOCK("PayGainPerDay", "Выдано наличной валюты, среднедневной расход", "PayGainPerDayOtherIS",
                  "PayGainPerDayOtherNa"),
    ORN_LIMIT_ROW(1),
    ORN_LIMIT_ROW(2),
    ORN_LIMIT_ROW(3),
    {"LimitSumEmpty", "Сумма лимита не устанавливается", "C(40)"},
    ORN_EXCHANGE_ROW(1),
    ORN_EXCHANGE_ROW(2),
    ORN_EXCHANGE_ROW(3),
};

#undef ORN_SUM_BLOCK
#undef ORN_LIMIT_ROW
#undef ORN_EXCHANGE_ROW

const CashLimitParamRow kIbanRequestParams[] = {
    {"Date", "Дата списка", "D"},
    {"_Table", "Список сотрудников", "C(100000)"},
    {"TableFSZN", "Строки файла ФСЗН", "C(100000)"},
    {"Version", "Версия формы", "N(5)"},
};

// The order sets the codes: Monday is 1 and Sunday is 7.
const char* const kWeekDays[] = {"понедельник", "вторник", "среда",      "четверг",
                                 "пятница",     "суббота", "воскресенье"};

// The balance accounts where a company keeps its cash.
const char* const kCashAccounts[] = {"1010", "1020", "1030", "1050"};

} // namespace

// Both target tables and AnalyticTypes must exist before the call, since it only inserts. INSERT
// OR IGNORE passes over a row that breaks a uniqueness constraint and leaves the stored one as it
// was, so an edited caption does not reach a row that is skipped.
void CreateCashLimitSeed(Database& db) {
    // The counter advances for skipped rows too, so a parameter's number depends only on its place
    // in the array.
    long order = 1;
    for (const CashLimitParamRow& p : kCashLimitParams)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (86, 0, ?, ?, ?, ?)",
                {SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order++)});
    // Restarts the numbering for query type 208; without it Date would get 101 instead of 1.
    order = 1;
    for (const CashLimitParamRow& p : kIbanRequestParams)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (208, 0, ?, ?, ?, ?)",
                {SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order++)});
    // Type 585 gets only its name here, while 414 and 467 also get their codes below.
    const struct {
        long type;
        const char* name;
    } types[] = {{414, "Дни недели"}, {467, "Балансовые счета кассы"}, {585, "Списки сотрудников"}};
    for (const auto& t : types)
        SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (?, ?, 1)",
                {SeedNumber(t.type), SeedText(t.name)});
    long code = 1;
    for (const char* day : kWeekDays)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                "VALUES (0, 414, ?, 1, ?)",
                {SeedNumber(code++), SeedText(day)});
    // Restarts at 1, or account 1010 would get code 8. The code is the position, and the account
    // number itself is stored as AnalyticName.
    code = 1;
    for (const char* account : kCashAccounts)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                "VALUES (0, 467, ?, 1, ?)",
                {SeedNumber(code++), SeedText(account)});
}

} // namespace orn::db
