// Parameter definitions of the credit variant of the sale on the exchange
// (type 335) and of the recall of a purchase or sale application (type 360).
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct RecallParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

// The credit variant: the sale on the exchange without a session; the check
// writes the exchange rate into every application.
const RecallParamRow kSellOnCreditParams[] = {
    {"Version", "Версия формы", "N(5)"},
    {"003", "Дата заявки", "D"},
    {"Num", "Номер заявки", "C(10)"},
    {"AppFace1", "Должность руководителя", "C(50)"},
    {"Face1", "ФИО руководителя", "C(50)"},
    {"Face2", "Гл. бухгалтер", "C(50)"},
    {"AccSpec", "Счет продавца для списания валюты", "C(34)"},
    {"MFOSP", "Банк счета продавца", "N(9)"},
    {"BankSpec", "Банк счета продавца (печать)", "C(150)"},
    {"AccSeller", "Счет зачисления эквивалента", "C(34)"},
    {"MFOS", "Банк счета зачисления эквивалента", "N(9)"},
    {"BankSeller", "Банк счета зачисления (печать)", "C(150)"},
    {"AccVal", "Валютный счет", "C(34)"},
    {"MFOV", "Банк валютного счета", "N(9)"},
    {"BankVal", "Банк валютного счета (печать)", "C(150)"},
    {"FaceSeller", "Ф.И.О. сотрудника", "C(50)"},
    {"Tel", "Телефон", "C(20)"},
    {"Val", "Валюта", "N(3)"},
    {"ValISO", "Валюта (ISO)", "C(3)"},
    {"Amount", "Сумма продажи ин. валюты", "N(15,2)"},
    {"AmountSpell", "Сумма продажи прописью", "C(255)"},
    {"IsStockRate", "Курс биржи", "N(1)"},
    {"Rate", "Миним. курс продажи", "N(15,6)"},
    {"RateSpell", "Курс (печать)", "C(100)"},
    {"Perc", "Размер комиссионного вознаграждения банка, %", "N(6,2)"},
    {"DopInfo", "Дополнительная информация", "C(250)"},
    {"DopInfoPr", "Дополнительная информация (печать)", "C(300)"},
    {"OchPlat", "Очередность платежа", "C(2)"},
};

// The recall: what the user states of the recalled application and where the
// money goes back, with the texts the check completes for print.
const RecallParamRow kRecallParams[] = {
    {"Version", "Версия формы", "N(5)"},
    {"Num", "Номер заявки", "C(10)"},
    {"Date", "Дата заявки", "D"},
    {"Amount", "Сумма", "N(15,2)"},
    {"ValCode", "Валюта", "N(3)"},
    {"AccRet", "Счет для возврата", "C(34)"},
    {"BankRet", "Банк для возврата", "C(11)"},
    {"Rate", "Курс", "N(15,6)"},
    {"IsStockRate", "Курс биржи", "N(1)"},
    {"BankNameRet", "Банк для возврата (печать)", "C(150)"},
    {"CurrName", "Название валюты", "C(100)"},
    {"Type", "Отзыв заявки на покупку (0) или продажу (1)", "N(1)"},
    {"RateSpell", "Курс (печать)", "C(100)"},
    {"TypePr", "Вид заявки (печать)", "C(20)"},
    {"AccRetPr", "Вид возврата (печать)", "C(50)"},
};

template <size_t N> void SeedParams(Database& db, long type, const RecallParamRow (&rows)[N]) {
    long order = 1;
    for (const RecallParamRow& r : rows)
        SeedRow(
            db,
            "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
            "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
            {SeedNumber(type), SeedText(r.caption), SeedText(r.type), SeedText(r.id), SeedNumber(order++)});
}

} // namespace

void CreateCurrencyCreditAndRecallSeed(Database& db) {
    SeedParams(db, 335, kSellOnCreditParams);
    SeedParams(db, 360, kRecallParams);
}

} // namespace orn::db
