// Tables and seed of the currency deals: the bank's working-day calendar, the
// parameter definitions of the deal applications and the payment sequences
// that applications dated before 2010 choose from (analytic type 567).
#include <string>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// Creates the calendar table, then fills the parameter lists of five deal applications and a
// numbered list of payment sequences. Each application has its own static array; CurrencyParams
// pairs it with a query type and its length, so that a single loop in CreateCurrencyTables can
// insert them all, numbering the rows by their position. The calendar gets no rows here, and a
// date without a row follows the week's rule. The text is sent to SQLite whole, where the lines
// starting with two dashes are SQL comments. Day is the primary key, so a date can have only one
// exception.
const char* const kCurrencyTables = R"SQL(
-- Days that differ from the week's rule (Saturday and Sunday off): a holiday
-- on a weekday (IsWork 0) or a working Saturday (IsWork 1). Day: YYYY-MM-DD.
CREATE TABLE Calendar (
  Day TEXT PRIMARY KEY,
  IsWork INTEGER NOT NULL DEFAULT 0);
)SQL";

// One parameter of an application. The fields point to string literals, which live as long as the
// program, so the rows own nothing and need no cleanup.
struct CurrencyParamRow {
    // Stored as IdParam. The same id can mean different things in different applications: AccSpec
    // is the account credited with currency in the two purchase forms, but the account debited in
    // the two sale forms. Look it up together with the query type.
    const char* id;
    // Stored as NameParam. It belongs to the row and not to the id: DopInfoPr is the printed
    // additional information in the exchange forms, but the printed payment sequence in the
    // over-the-counter purchase.
    const char* caption;
    // Stored as text without a check. The length may differ between applications for the same id:
    // BasisBuyer is C(150) in the exchange purchase and C(1000) in the over-the-counter one, so a
    // change in one array does not carry over to the others.
    const char* type;
};

// The application to buy currency on the exchange, with the values its check
// completes for print and the bank's copy.
const CurrencyParamRow kBuyOnExchangeParams[] = {
    {"Version", "Версия формы", "N(5)"},
    {"003", "Дата заявки", "D"},
    {"Num", "Номер заявки", "C(10)"},
    {"AppFace1", "Должность руководителя", "C(50)"},
    {"Face1", "ФИО руководителя", "C(50)"},
    {"Face2", "Гл. бухгалтер", "C(50)"},
    {"AccBuyer", "Счет покупателя", "C(34)"},
    {"MFOB", "Банк покупателя", "N(9)"},
    {"BankBuyer", "Банк покупателя (печать)", "C(150)"},
    {"AccSpec", "Валютный счет для зачисления", "C(34)"},
    {"MFOSP", "Банк валютного счета", "N(9)"},
    {"BankSpec", "Банк валютного счета (печать)", "C(150)"},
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
    {"AccBackSale", "Счет для обратной продажи", "C(34)"},
    {"MFOBK", "Банк для обратной продажи", "N(9)"},
    {"BankBackSale", "Банк для обратной продажи (печать)", "C(150)"},
    {"PBk", "Процент банка", "N(6,2)"},
    {"Target", "Целевое направление", "C(20)"},
    {"MFOS", "Банк продавца", "N(9)"},
    {"BankSeller", "Банк продавца (печать)", "C(150)"},
    {"BasisNum", "Номер основания", "C(70)"},
    {"BasisDate", "Дата основания", "D"},
    {"BasisBuyer", "Основание покупателя", "C(150)"},
    {"_Table", "Документы, подтверждающие основание для покупки", "C(100000)"},
    {"KodTNVED", "Код ТНВЭД", "C(10)"},
    {"KodTNVEDName", "Название товара", "C(250)"},
    {"DopInfo", "Дополнительная информация", "C(250)"},
    {"DopInfoPr", "Дополнительная информация (печать)", "C(300)"},
    {"OchPlat", "Очередность платежа", "C(2)"},
    {"Session", "Тип сессии", "N(1)"},
    {"SessionPr", "Тип сессии (печать)", "C(20)"},
};

// The application to sell currency on the exchange.
const CurrencyParamRow kSellOnExchangeParams[] = {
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
    {"Session", "Тип сессии", "N(1)"},
    {"SessionPr", "Тип сессии (печать)", "C(20)"},
};

// The application to buy currency on the over-the-counter market.
const CurrencyParamRow kBuyOverTheCounterParams[] = {
    {"Version", "Версия формы", "N(5)"},
    {"003", "Дата заявки", "D"},
    {"Num", "Номер заявки", "C(10)"},
    {"AppFace1", "Должность руководителя", "C(50)"},
    {"Face1", "ФИО руководителя", "C(50)"},
    {"Face2", "Гл. бухгалтер", "C(50)"},
    {"AccBuyer", "Счет покупателя", "C(34)"},
    {"MFOB", "Банк покупателя", "N(9)"},
    {"BankBuyer", "Банк покупателя (печать)", "C(150)"},
    {"AccSeller", "Счет банка для зачисления", "C(34)"},
    {"MFOS", "Банк счета для зачисления", "N(9)"},
    {"BankSeller", "Банк счета для зачисления (печать)", "C(150)"},
    {"AccSpec", "Валютный счет для зачисления", "C(34)"},
    {"MFOSP", "Банк валютного счета", "N(9)"},
    {"BankSpec", "Банк валютного счета (печать)", "C(150)"},
    {"FaceBuyer", "Ф.И.О. сотрудника", "C(50)"},
    {"Tel", "Телефон", "C(20)"},
    {"Val", "Валюта", "N(3)"},
    {"ValISO", "Валюта (ISO)", "C(3)"},
    {"Amount", "Сумма покупки ин. валюты", "N(15,2)"},
    {"AmountSpell", "Сумма покупки прописью", "C(255)"},
    {"Rate", "Курс покупки", "N(15,6)"},
    {"RateSpell", "Курс (печать)", "C(100)"},
    {"Amount2", "Сумма бел. рублей для покупки", "N(15,2)"},
    {"AccBackSale", "Счет для обратной продажи", "C(34)"},
    {"MFOBK", "Банк для обратной продажи", "N(9)"},
    {"BankBackSale", "Банк для обратной продажи (печать)", "C(150)"},
    {"PBk", "Комиссионное вознаграждение банка за обратную продажу, %", "N(6,2)"},
    {"Target", "Целевое направление", "C(20)"},
    {"NaZavtra", "Тип заявки", "C(10)"},
    {"CalcDate", "Дата расчетов", "D"},
    {"BasisBuyer", "Документы, подтверждающие основание для покупки", "C(1000)"},
    {"BasisNum", "Номер основания", "C(70)"},
    {"BasisDate", "Дата основания", "D"},
    {"DopSogl", "Дополнительное соглашение", "C(70)"},
    {"DopSoglDate", "Дата дополнительного соглашения", "D"},
    {"DopSoglText", "Дополнительное соглашение (печать)", "C(150)"},
    {"TypeZaiavka", "Тип заявки (печать)", "C(50)"},
    {"PunktN8", "Пункт 8", "C(50)"},
    {"PunktN10", "Пункт 10", "C(50)"},
    {"KodTNVED", "Код ТНВЭД", "C(10)"},
    {"KodTNVEDName", "Название товара", "C(250)"},
    {"OchPlat", "Очередность платежа", "C(2)"},
    {"DopInfoPr", "Очередность платежа (печать)", "C(100)"},
};

// The application to sell currency on the over-the-counter market.
const CurrencyParamRow kSellOverTheCounterParams[] = {
    {"Version", "Версия формы", "N(5)"},
    {"003", "Дата заявки", "D"},
    {"Num", "Номер заявки", "C(10)"},
    {"AppFace1", "Должность руководителя", "C(50)"},
    {"Face1", "ФИО руководителя", "C(50)"},
    {"Face2", "Гл. бухгалтер", "C(50)"},
    {"NaZavtra", "Тип заявки", "C(10)"},
    {"CalcDate", "Дата расчетов", "D"},
    {"AccSpec", "Счет продавца для списания валюты", "C(34)"},
    {"MFOSP", "Банк счета продавца", "N(9)"},
    {"BankSpec", "Банк счета продавца (печать)", "C(150)"},
    {"AccVal", "Счет банка для зачисления", "C(34)"},
    {"MFOV", "Банк счета для зачисления", "N(9)"},
    {"BankVal", "Банк счета для зачисления (печать)", "C(150)"},
    {"AccCorr", "Счет банка-корреспондента", "C(34)"},
    {"MFOCORR", "Банк-корреспондент", "N(9)"},
    {"BankCorr", "Банк-корреспондент (печать)", "C(250)"},
    {"AccSeller", "Счет зачисления эквивалента", "C(34)"},
    {"MFOS", "Банк счета зачисления эквивалента", "N(9)"},
    {"BankSeller", "Банк счета зачисления (печать)", "C(150)"},
    {"FaceSeller", "Ф.И.О. сотрудника", "C(50)"},
    {"Tel", "Телефон", "C(20)"},
    {"Val", "Валюта", "N(3)"},
    {"ValISO", "Валюта (ISO)", "C(3)"},
    {"Amount", "Сумма продажи ин. валюты", "N(15,2)"},
    {"AmountSpell", "Сумма продажи прописью", "C(255)"},
    {"Amount2", "Сумма в бел. рублях получаемых от продажи", "N(15,2)"},
    {"Rate", "Курс продажи", "N(15,6)"},
    {"RateSpell", "Курс (печать)", "C(100)"},
    {"TypeZaiavka", "Тип заявки (печать)", "C(50)"},
    {"PunktN6", "Пункт 6", "C(50)"},
};

// The application to convert one foreign currency into another.
const CurrencyParamRow kConversionParams[] = {
    {"Version", "Версия формы", "N(5)"},
    {"003", "Дата заявки", "D"},
    {"Num", "Номер заявки", "C(10)"},
    {"AppFace1", "Должность руководителя", "C(50)"},
    {"Face1", "ФИО руководителя", "C(50)"},
    {"Face2", "Гл. бухгалтер", "C(50)"},
    {"NaZavtra", "Тип заявки", "C(10)"},
    {"CalcDate", "Дата расчетов", "D"},
    {"AccSeller", "Счет продавца для списания валюты", "C(34)"},
    {"MFOS", "Банк счета продавца", "N(9)"},
    {"BankSeller", "Банк счета продавца (печать)", "C(150)"},
    {"Acc1", "Счет конверсии", "C(34)"},
    {"MFO1", "Банк счета конверсии", "N(9)"},
    {"Bank1", "Банк счета конверсии (печать)", "C(150)"},
    {"Acc2", "Счет зачисления полученной валюты", "C(34)"},
    {"MFO2", "Банк счета зачисления", "N(9)"},
    {"Bank2", "Банк счета зачисления (печать)", "C(150)"},
    {"FaceSeller", "Ф.И.О. сотрудника", "C(50)"},
    {"Tel", "Телефон", "C(20)"},
    {"KorrAcc", "Корр. счет в инобанке", "C(34)"},
    {"KorrBank", "Инобанк", "C(100)"},
    {"KorrBankSpell", "Корр. счет (печать)", "C(200)"},
    {"Val", "Конвертируемая валюта", "N(3)"},
    {"ValISO", "Конвертируемая валюта (ISO)", "C(3)"},
    {"Amount", "Сумма конверсии", "N(15,2)"},
    {"Rate", "Курс конверсии", "N(15,6)"},
    {"RateSpell", "Курс (печать)", "C(100)"},
    {"Val2", "Валюта в результате конверсии", "N(3)"},
    {"Val2ISO", "Валюта в результате конверсии (ISO)", "C(3)"},
    {"Amount2", "Сумма получаемая", "N(15,2)"},
    {"TypeZaiavka", "Тип заявки (печать)", "C(50)"},
    {"PunktN6", "Пункт 6", "C(100)"},
};

// A view of one parameter array with its query type. It lets arrays of different lengths stand
// side by side in one list. It doesn't own or copy the rows, so the array must outlive it, which
// the namespace-level arrays do.
struct CurrencyTypeParams {
    long type;
    // Points to the first row; the array's length is lost in this form, hence the count beside it.
    const CurrencyParamRow* rows;
    // Number of rows, and the bound of the insert loop: 43 for the exchange purchase, 30 for the
    // exchange sale.
    size_t count;
};

// Takes the array by reference so that the compiler deduces N from its type. Adding a row to an
// array therefore updates the count by itself. A plain pointer would not compile here, which rules
// out a wrong length.
template <size_t N> CurrencyTypeParams CurrencyParams(long type, const CurrencyParamRow (&rows)[N]) {
    return {type, rows, N};
}

} // namespace

// Creates only Calendar itself; OrnQueryTypesParam and AnalyticCodes must already exist, because
// the loops below insert into them.
void CreateCurrencyTables(Database& db) {
    // The statement has no IF NOT EXISTS, so SQLite reports an error if Calendar is already there.
    // Unlike the inserts below, which ignore conflicts, this step expects a database without that
    // table.
    db.Exec(kCurrencyTables);
    // The only place where an array is tied to its query type. All five arrays have the same row
    // type, so swapping two of them would still compile and would store the parameters under the
    // wrong application. A new application needs its array and one entry here.
    const CurrencyTypeParams types[] = {
        CurrencyParams(314, kBuyOnExchangeParams), CurrencyParams(315, kSellOnExchangeParams),
        CurrencyParams(312, kBuyOverTheCounterParams), CurrencyParams(313, kSellOverTheCounterParams),
        CurrencyParams(331, kConversionParams)};
    for (const CurrencyTypeParams& t : types) {
        // Declared inside the outer loop so that each application is numbered from 1. The same id
        // can thus have different positions: Val is 15th for query type 314 and 18th for 315.
        long order = 1;
        // The values are bound in the order of the question marks: type number, caption, type
        // text, id, position. This differs from the field order of the row, and since three of
        // them are text, a swap would not be caught by the compiler. For the first row of 314 the
        // values are 314, "Версия формы", "N(5)", "Version" and 1.
        for (size_t i = 0; i < t.count; ++i)
            SeedRow(
                db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
                {SeedNumber(t.type), SeedText(t.rows[i].caption), SeedText(t.rows[i].type),
                 SeedText(t.rows[i].id), SeedNumber(order++)});
    }
    // Payment sequences of the rules before 2010.
    for (long code = 1; code <= 42; ++code) {
        // Builds the name from the code, so 1 gives "Очередность 1" and 42, the last one, gives
        // "Очередность 42". The string is kept in a variable because c_str() points into it, and
        // that pointer must stay valid until SeedRow returns.
        const std::string name = "Очередность " + std::to_string(code);
        // The code is both the key and the number in the name, so changing the loop's start would
        // change both together. A code that conflicts with a stored row is skipped, and that row
        // keeps its name.
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                "VALUES (0, 567, ?, 1, ?)",
                {SeedNumber(code), SeedText(name.c_str())});
    }
}

} // namespace orn::db
