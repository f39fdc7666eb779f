// The parameter definitions of the non-residents' purchase applications: on
// the exchange (type 354) and on the over-the-counter market (type 333), with
// the values their checks complete for print and the bank's copy.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// Name, caption, format of one parameter.
using NonResidentParam = const char* const[3];

const NonResidentParam kBuyOnExchangeNonResident[] = {
    {"Version", "Версия формы", "N(5)"},
    {"003", "Дата заявки", "D"},
    {"Num", "Номер заявки", "C(10)"},
    {"AppFace1", "Должность руководителя", "C(50)"},
    {"Face1", "ФИО руководителя", "C(50)"},
    {"Face2", "Гл. бухгалтер", "C(50)"},
    {"AccBuyer", "Счет покупателя для списания белорусских рублей", "C(34)"},
    {"MFOB", "Банк счета покупателя", "N(9)"},
    {"BankBuyer", "Банк счета покупателя (печать)", "C(150)"},
    {"AccSpec", "Счет в ин. валюте для зачисления", "C(34)"},
    {"MFOSP", "Банк валютного счета", "N(9)"},
    {"BankSpec", "Банк валютного счета (печать)", "C(150)"},
    {"AccSeller", "Счет продавца", "C(34)"},
    {"MFOS", "Банк продавца", "N(9)"},
    {"BankSeller", "Банк продавца (печать)", "C(150)"},
    {"FaceBuyer", "Ф.И.О. сотрудника", "C(50)"},
    {"Tel", "Телефон", "C(20)"},
    {"Val", "Валюта", "N(3)"},
    {"ValISO", "Валюта (ISO)", "C(3)"},
    {"IsStockRate", "Курс биржи", "N(1)"},
    {"Rate", "Макс. курс покупки", "N(15,6)"},
    {"RateSpell", "Курс (печать)", "C(100)"},
    {"Amount", "Сумма покупки ин. валюты", "N(15,2)"},
    {"AmountSpell", "Сумма покупки прописью", "C(255)"},
    {"Amount2", "Эквивалент для покупки", "N(15,2)"},
    {"Perc", "Размер комиссионного вознаграждения банка, %", "N(6,2)"},
    {"AmountCom", "Сумма комиссионного вознаграждения", "N(15,2)"},
    {"AmountTotal", "Общая сумма бел. рублей", "N(15,2)"},
    {"DopInfo", "Дополнительная информация", "C(250)"},
    {"DopInfoPr", "Дополнительная информация (печать)", "C(300)"},
    {"OchPlat", "Очередность платежа", "C(2)"},
    {"Session", "Тип сессии", "N(1)"},
    {"SessionPr", "Тип сессии (печать)", "C(20)"},
};

const NonResidentParam kBuyOverTheCounterNonResident[] = {
    {"Version", "Версия формы", "N(5)"},
    {"003", "Дата заявки", "D"},
    {"Num", "Номер заявки", "C(10)"},
    {"AppFace1", "Должность руководителя", "C(50)"},
    {"Face1", "ФИО руководителя", "C(50)"},
    {"Face2", "Гл. бухгалтер", "C(50)"},
    {"AccBuyer", "Счет покупателя для списания белорусских рублей", "C(34)"},
    {"MFOB", "Банк счета покупателя", "N(9)"},
    {"BankBuyer", "Банк счета покупателя (печать)", "C(150)"},
    {"AccSeller", "Счет банка для зачисления", "C(34)"},
    {"MFOS", "Банк счета для зачисления", "N(9)"},
    {"BankSeller", "Банк счета для зачисления (печать)", "C(150)"},
    {"AccSpec", "Счет в ин. валюте для зачисления", "C(34)"},
    {"MFOSP", "Банк валютного счета", "N(9)"},
    {"BankSpec", "Банк валютного счета (печать)", "C(150)"},
    {"FaceBuyer", "Ф.И.О. сотрудника", "C(50)"},
    {"Tel", "Телефон", "C(20)"},
    {"Val", "Валюта", "N(3)"},
    {"ValISO", "Валюта (ISO)", "C(3)"},
    {"NaZavtra", "Тип заявки", "C(10)"},
    {"CalcDate", "Дата расчетов", "D"},
    {"Amount", "Сумма покупки ин. валюты", "N(15,2)"},
    {"AmountSpell", "Сумма покупки прописью", "C(255)"},
    {"Amount2", "Сумма бел. рублей для покупки", "N(15,2)"},
    {"Rate", "Курс покупки", "N(15,6)"},
    {"RateSpell", "Курс (печать)", "C(100)"},
    {"TypeZaiavka", "Тип заявки (печать)", "C(50)"},
    {"PunktN6", "Пункт 6", "C(100)"},
};

template <size_t N> void SeedNonResidentParams(Database& db, long type, const NonResidentParam (&rows)[N]) {
    for (size_t i = 0; i < N; ++i)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (?, 0, ?, ?, ?, ?)",
                {SeedNumber(type), SeedText(rows[i][1]), SeedText(rows[i][2]), SeedText(rows[i][0]),
                 SeedNumber(static_cast<long>(i + 1))});
}

} // namespace

void CreateCurrencyNonResidentSeed(Database& db) {
    SeedNonResidentParams(db, 354, kBuyOnExchangeNonResident);
    SeedNonResidentParams(db, 333, kBuyOverTheCounterNonResident);
}

} // namespace orn::db
