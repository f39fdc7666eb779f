// Seed of the account certificates: the parameter definitions of the
// certificate of the use of current accounts in other banks (type 174) and
// of the list of current accounts in other banks (type 207), and the names
// under which the journal offers the two types.
#include <iterator>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct AccountCertParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

const AccountCertParamRow kUseCertificateParams[] = {
    {"003", "Дата справки", "D"},
    {"Date1", "Начало отчетного периода", "D"},
    {"Date2", "Окончание отчетного периода", "D"},
    {"_Table", "Текущие счета в иных банках", "C(100000)"},
    {"Summ1", "Объем поступлений на текущие счета в иных банках", "N(15,2)"},
    {"Summ2", "Средства, направленные на оплату комиссий иным банкам, списанные и ошибочно зачисленные",
     "N(15,2)"},
    {"Summ3", "Средства, поступившие со своих счетов и направленные на покупку иностранной валюты",
     "N(15,2)"},
    {"Summ4", "Средства, перечисленные на свои текущие счета", "N(15,2)"},
    {"Summ5", "Средства, перечисленные на иные счета в банке", "N(15,2)"},
    {"_Table2", "Иные счета в банке, на которые перечислялись средства", "C(100000)"},
    {"Summ1Pr", "Объем поступлений (прописью)", "C(500)"},
    {"Summ2Pr", "Средства на оплату комиссий (прописью)", "C(500)"},
    {"Summ3Pr", "Средства на покупку валюты (прописью)", "C(500)"},
    {"Summ4Pr", "Средства на свои текущие счета (прописью)", "C(500)"},
    {"Summ5Pr", "Средства на иные счета в банке (прописью)", "C(500)"},
};

const AccountCertParamRow kOtherBankParams[] = {
    {"003", "Дата документа", "D"},
    {"NoAccs", "Текущие (расчетные) счета в иных банках отсутствуют", "N(1)"},
    {"_Table", "Список счетов в иных банках", "C(100000)"},
    {"Banner", "Отметка об отсутствии счетов", "C(100)"},
    {"Version", "Версия формы", "N(5)"},
};

void SeedParams(Database& db, long type, const AccountCertParamRow* rows, size_t count) {
    long order = 1;
    for (size_t i = 0; i < count; ++i)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (?, 0, ?, ?, ?, ?)",
                {SeedNumber(type), SeedText(rows[i].caption), SeedText(rows[i].type), SeedText(rows[i].id),
                 SeedNumber(order++)});
}

} // namespace

void CreateAccountCertSeed(Database& db) {
    SeedParams(db, 174, kUseCertificateParams, std::size(kUseCertificateParams));
    SeedParams(db, 207, kOtherBankParams, std::size(kOtherBankParams));
    const struct {
        long type;
        const char* name;
    } names[] = {{174, "Справка об использовании текущих счетов в иных банках"},
                 {207, "Список текущих (расчетных) счетов в иных банках"}};
    for (const auto& n : names)
        SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ?",
                {SeedText(n.name), SeedNumber(n.type)});
    // The kinds of accounts by the tax inspection's list (analytic type 60),
    // which the list of accounts in other banks asks for each account.
    SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (60, ?, 1)",
            {SeedText("Типы счетов по ГНК")});
    const struct {
        long code;
        const char* measure;
        const char* name;
    } kinds[] = {{1, "1", "текущий (расчетный) счет"}, {2, "2", "текущий счет в иностранной валюте"}};
    for (const auto& k : kinds)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, IsOpen, "
                "AnalyticName) "
                "VALUES (0, 60, ?, ?, 1, ?)",
                {SeedNumber(k.code), SeedText(k.measure), SeedText(k.name)});
}

} // namespace orn::db
