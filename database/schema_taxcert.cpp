// Seed of the certificate of the fulfilment of tax-payment obligations
// (query type 173): its parameter definitions, as the journal hands them to
// the form and the form's text limits come from them.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct TaxCertParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

const TaxCertParamRow kTaxCertParams[] = {
    {"003", "Дата справки", "D"},
    {"Acc", "Счет", "C(34)"},
    {"CBU", "Номер ЦБУ", "C(3)"},
    {"CBUAddress", "Адрес ЦБУ", "C(255)"},
    {"PeriodType", "Тип периода обязательств", "N(1)"},
    {"Month", "Месяц", "N(2)"},
    {"Year", "Год", "N(4)"},
    {"Period", "Период обязательств", "C(100)"},
    {"StatusDebt", "Статус обязательств", "N(1)"},
    {"DopInfo", "Дополнительная информация", "C(1000)"},
    {"_Table", "Платежные поручения", "C(100000)"},
    {"_Table2", "Наименования видов платежей", "C(10000)"},
    // Limits of the payment order dialog; never stored with a value.
    {"NamePlt1", "Наименование платежного поручения", "C(255)"},
    {"NumPlt1", "Номер платежного поручения", "C(16)"},
    {"RefSalaryID", "Связанный список зачисления", "N(10)"},
    {"Version", "Версия формы", "N(5)"},
    {"StatusDebtPrint", "Статус обязательств (печать)", "C(50)"},
    {"HeaderPr", "Виды платежей (заголовок)", "C(1000)"},
    {"FieldPr", "Виды платежей (текст)", "C(2000)"},
    {"PlatPr", "Платежные поручения (печать)", "C(4000)"},
    {"BankAppFace1", "Должность ответственного лица", "C(100)"},
    {"BankFace1", "ФИО ответственного лица", "C(100)"},
};

} // namespace

void CreateTaxCertificateSeed(Database& db) {
    long order = 1;
    for (const TaxCertParamRow& p : kTaxCertParams)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (173, 0, ?, ?, ?, ?)",
                {SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order++)});
}

} // namespace orn::db
