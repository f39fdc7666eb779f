// The register of currency receipts subject to mandatory sale (query type
// 217): its parameter definitions, with the values its check completes for
// print and the bank's copy.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct ReceiptParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

const ReceiptParamRow kReceiptRegisterParams[] = {
    {"003", "Дата реестра", "D"},
    {"Num", "Номер реестра", "C(10)"},
    {"AppFace1", "Должность руководителя", "C(50)"},
    {"Face1", "ФИО руководителя", "C(50)"},
    {"Face2", "Гл. бухгалтер", "C(50)"},
    {"AccDoc", "Счет", "C(34)"},
    {"MFOD", "Банк", "N(9)"},
    {"BankDoc", "Банк (печать)", "C(150)"},
    {"AccIno", "Счет в инобанке", "C(34)"},
    {"Val", "Валюта договора", "N(3)"},
    {"ShortVal", "Валюта договора (ISO)", "C(3)"},
    {"PercentSell", "Процент обязательной продажи", "N(2)"},
    {"_Table", "I. Расчет суммы, подлежащей продаже, по фактическим поступлениям", "C(100000)"},
    {"_Table2",
     "II. Расчет суммы, подлежащей продаже, по поступлениям, ранее освобожденным от осуществления "
     "обязательной продажи",
     "C(100000)"},
    {"TotalSum", "Итого", "N(15,2)"},
    {"ToTotal", "Итого (печать)", "C(50)"},
    {"AmountToAcc", "Сумма к зачислению", "N(15,2)"},
    {"TotalToAcc", "Сумма к зачислению (печать)", "C(50)"},
    {"AmountTrans", "Сумма к переводу", "N(15,2)"},
    {"TotalTrans", "Сумма к переводу (печать)", "C(50)"},
};

} // namespace

void CreateCurrencyReceiptRegister(Database& db) {
    long order = 1;
    for (const ReceiptParamRow& p : kReceiptRegisterParams)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (217, 0, ?, ?, ?, ?)",
                {SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order++)});
}

} // namespace orn::db
