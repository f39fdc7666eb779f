// Seed of the foreign-trade documents: the parameter definitions of the deal
// registration application (154), the receipt document (155), the payment by
// a resident (56) and the currency operation information (252) as their forms
// and checks write them, and the class that stores the bank's answer to 154.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// One parameter definition, shared by the four tables below. SeedParams binds the three texts to
// IdParam, NameParam and Type, while the query type comes from its argument and the order from the
// row's position. The members are bare pointers that own nothing, so each must point to text that
// outlives its table, as the string literals do.
struct DealParamRow {
    // A text even where it looks like a number: "003" goes through SeedText with its zeros, not
    // through SeedNumber. Ids repeat between the tables, as Acc does in three of them, and only
    // the query type tells such rows apart. Within one table each id stands once.
    const char* id;
    // Belongs to the pair of query type and id, not to the id alone: FactPlatName is the name of
    // the actual payer in 155 but the country of that payer's bank in 252.
    const char* caption;
    // The format is stored as written here; nothing in this code parses it. It too can differ for
    // one id: PlatNazn is C(500) in 155 and C(250) in 252, so a change in one table does not carry
    // over to the others.
    const char* type;
};

// The place of a row is data as well, since SeedParams numbers the rows from the top: DateStatment
// gets OrderID 1 and DateDoc, the fifth, gets 5. A row put in the middle raises the number of
// every row after it, but rows the database already holds and the insert ignores keep their old
// numbers. Adding at the end avoids mixing the two.
const DealParamRow kDealParams[] = {
    {"DateStatment", "Дата заявления", "D"},
    {"RegOrRereg", "Зарегистрировать / перерегистрировать", "C(30)"},
    {"ContractOrApp", "Договор или приложение", "C(40)"},
    {"SubDeal", "Предмет сделки", "C(250)"},
    {"DateDoc", "Дата внешнеторгового договора", "D"},
    {"NumDoc", "Номер внешнеторгового договора", "C(50)"},
    {"SubDeal2", "Предмет сделки (продолжение)", "C(250)"},
    {"Amount", "Сумма договора", "N(20)"},
    {"AmountPhrase", "Более 3000 евро", "N(1)"},
    {"Currency", "Валюта договора", "N(5)"},
    {"ExOrIm", "Экспорт или импорт", "C(20)"},
    {"TypeClient", "Экспортер или импортер", "C(25)"},
    {"Nerezident", "Нерезидент", "C(250)"},
    {"NrCnt", "Страна нерезидента", "C(5)"},
    {"CountryCode", "Код страны нерезидента", "C(5)"},
    {"DateExtDeed", "Дата договора в приложениях", "D"},
    {"NumExtDeed", "Номер договора в приложениях", "C(50)"},
    {"SrokVnesh", "Срок внешнеторговой операции", "C(5)"},
    {"TermsCode", "Код срока внешнеторговой операции", "C(5)"},
    {"DateApp", "Дата приложения к договору", "D"},
    {"NumApp", "Номер приложения к договору", "C(50)"},
    {"ChangePerson", "Документы об изменении лиц в обязательстве", "C(250)"},
    {"FileSize", "Размер вложенного файла", "N(12)"},
    {"Stoimost", "Вид стоимости", "C(1)"},
    {"NameFile", "Имя вложенного файла", "C(250)"},
    {"FullPath", "Путь к вложенному файлу", "C(250)"},
    {"AssureTitle", "Заверительная надпись", "C(250)"},
    {"EquEuro", "Эквивалент в евро", "N(20)"},
    {"NerezidentNum", "Идентификационный номер нерезидента", "C(250)"},
    {"NerezidentPr", "Нерезидент (печать)", "C(250)"},
    {"AmountStr", "Сумма (печать)", "C(50)"},
    {"V", "Валюта (печать)", "C(100)"},
    {"EquEuroStr", "Эквивалент в евро (печать)", "C(100)"},
    {"MFO1", "Код банка", "C(9)"},
    {"Version", "Версия формы", "C(2)"},
    {"_Table", "Коды сроков", "C(2000)"},
    {"AppString", "Приложения", "C(20)"},
    {"AppToDoc1", "Приложение 1", "C(250)"},
    {"AppToDoc2", "Приложение 2", "C(250)"},
    {"AppToDoc3", "Приложение 3", "C(250)"},
    {"StoimostPr", "Вид стоимости (печать)", "C(30)"},
    {"PPRegRereg", "Регистрация / перерегистрация (печать)", "C(20)"},
};

// The receipt document (155) as its form writes it.
const DealParamRow kReceiptParams[] = {
    {"Acc", "Счет", "C(34)"},
    {"SumOutPut", "Сумма поступления (печать)", "C(250)"},
    {"Summ1", "Сумма 1", "N(20)"},
    {"vt1", "Валюта 1", "C(3)"},
    {"Summ2", "Сумма 2", "N(20)"},
    {"vt2", "Валюта 2", "C(3)"},
    {"Summ3", "Сумма 3", "N(20)"},
    {"vt3", "Валюта 3", "C(3)"},
    {"Summ4", "Сумма 4", "N(20)"},
    {"vt4", "Валюта 4", "C(3)"},
    {"Summ5", "Сумма 5", "N(20)"},
    {"vt5", "Валюта 5", "C(3)"},
    {"DogDate", "Дата внешнеторгового договора", "D"},
    {"DogNum", "Номер внешнеторгового договора", "C(50)"},
    {"DogPrilDate", "Дата приложения к договору", "D"},
    {"DogPrilNum", "Номер приложения к договору", "C(50)"},
    {"RegNum", "Регистрационный номер сделки", "C(30)"},
    {"RegNumPred", "Предыдущий регистрационный номер сделки", "C(30)"},
    {"RegNumOff", "Регистрация сделки не требуется", "C(1)"},
    {"PSPNum", "Номер паспорта сделки", "C(30)"},
    {"PSPDate", "Дата паспорта сделки", "D"},
    {"AmountPost", "Сумма поступления по договору и сделке", "N(20)"},
    {"AmountTotal", "Итоговая сумма", "C(30)"},
    {"ValPost", "Валюта поступления", "C(3)"},
    {"CodeCountry", "Код страны фактического плательщика", "C(3)"},
    {"NonResidentName", "Наименование контрагента", "C(250)"},
    {"FactPlatName", "Наименование фактического плательщика", "C(250)"},
    {"PlatNazn", "Назначение платежа", "C(500)"},
    {"OperType", "Назначение платежа (группа)", "N(1)"},
    {"OperCode", "Код операции", "N(5)"},
    {"PlatDate", "Дата поступления", "D"},
    {"003", "Дата представления в банк", "D"},
    {"Symm", "Предоплата за товары", "N(20)"},
    {"Symm2", "Оплата по факту поступления товаров", "N(20)"},
    {"IsVozvrat", "Возврат полной суммы предоплаты", "C(3)"},
    {"IsDolg", "Поступление по договору факторинга", "C(3)"},
    {"IsStrahVoz", "Поступление страхового возмещения", "C(3)"},
    {"Post2", "Поступление 2", "C(50)"},
    {"Post3", "Поступление 3", "C(50)"},
    {"PostAm2", "Сумма поступления 2", "N(20)"},
    {"PostAm3", "Сумма поступления 3", "N(20)"},
    {"PermissDate", "Дата разрешения", "D"},
    {"PermissNum", "Номер разрешения", "C(50)"},
    {"PriznOpl", "Признак оплаты (прежний)", "C(3)"},
    {"PriznOpl_String", "Признак оплаты", "C(3)"},
    {"Papers", "Количество листов приложения", "N(3)"},
    {"Version", "Версия формы", "C(2)"},
};

// The payment by a resident (56).
const DealParamRow kResidentParams[] = {
    {"Acc", "Счет", "C(34)"},
    {"SumOutPut", "Суммы поступлений (печать)", "C(500)"},
    {"Summ1", "Сумма 1", "N(20)"},
    {"vt1", "Валюта 1", "C(3)"},
    {"Summ2", "Сумма 2", "N(20)"},
    {"vt2", "Валюта 2", "C(3)"},
    {"Summ3", "Сумма 3", "N(20)"},
    {"vt3", "Валюта 3", "C(3)"},
    {"Summ4", "Сумма 4", "N(20)"},
    {"vt4", "Валюта 4", "C(3)"},
    {"Summ5", "Сумма 5", "N(20)"},
    {"vt5", "Валюта 5", "C(3)"},
    {"DogDate", "Дата внешнеторгового договора", "D"},
    {"DogNum", "Номер внешнеторгового договора", "C(50)"},
    {"NonResidentName", "Наименование резидента - контрагента", "C(250)"},
    {"PlatNazn", "Назначение платежа", "C(500)"},
    {"PlatDate", "Дата поступления", "D"},
    {"003", "Дата представления в банк", "D"},
    {"PermissDate", "Дата разрешения Национального банка", "D"},
    {"PermissNum", "Номер разрешения Национального банка", "C(50)"},
    {"DopInfo", "Иные документы", "C(500)"},
    {"AktInfo", "Акт валютного законодательства", "C(500)"},
    {"Papers", "Количество листов приложения", "N(3)"},
};

// The currency operation information (252).
const DealParamRow kOperationParams[] = {
    {"Acc", "Счет", "C(34)"},
    {"SumOutPut", "Суммы поступлений (печать)", "C(500)"},
    {"Summ1", "Сумма 1", "N(20)"},
    {"vt1", "Валюта 1", "C(3)"},
    {"Summ2", "Сумма 2", "N(20)"},
    {"vt2", "Валюта 2", "C(3)"},
    {"Summ3", "Сумма 3", "N(20)"},
    {"vt3", "Валюта 3", "C(3)"},
    {"Summ4", "Сумма 4", "N(20)"},
    {"vt4", "Валюта 4", "C(3)"},
    {"Summ5", "Сумма 5", "N(20)"},
    {"vt5", "Валюта 5", "C(3)"},
    {"PlatDate", "Дата поступления", "D"},
    {"DogDate", "Дата договора", "D"},
    {"DogNum", "Номер договора", "C(50)"},
    {"CodeCountry", "Страна регистрации нерезидента", "C(3)"},
    {"NonResidentName", "Наименование нерезидента", "C(250)"},
    {"FactPlatName", "Страна регистрации банка фактического плательщика", "C(3)"},
    {"Nzp", "Назначение платежа", "N(1)"},
    {"Nzp1", "Назначение платежа 1", "C(50)"},
    {"Nzp2", "Назначение платежа 2", "C(50)"},
    {"Nzp3", "Назначение платежа 3", "C(50)"},
    {"Nzp4", "Назначение платежа 4", "C(50)"},
    {"Nzp5", "Назначение платежа 5", "C(50)"},
    {"Nzp5Text", "Назначение платежа (текст)", "C(250)"},
    {"PlatNazn", "Назначение платежа (печать)", "C(250)"},
    {"OperCode", "Код операции", "N(5)"},
    {"StatusOper", "Статус проведения валютной операции", "N(1)"},
    {"ZaimBeg", "Дата получения суммы займа, кредита", "D"},
    {"ZaimEnd", "Дата окончания договора займа, кредита", "D"},
    {"ZaimFinish", "Окончание займа", "C(50)"},
    {"PercCh", "Признак процентной ставки", "N(1)"},
    {"Perc", "Размер процентной ставки, %", "N(8,3)"},
    {"OperTimeCode", "Срок привлечения займа, кредита", "N(2)"},
    {"OperTimePrint", "Срок привлечения займа, кредита (печать)", "C(100)"},
    {"003", "Дата представления в банк", "D"},
    {"Papers", "Количество листов приложения", "N(3)"},
    {"PolutCountry", "Страна получателя", "C(3)"},
    {"IsInTime", "Своевременность", "C(3)"},
    {"Version", "Версия формы", "C(2)"},
};

// The array is taken by reference so that N is deduced from the table and no count has to be kept
// in step with it; a plain pointer would not compile. OR IGNORE skips a row that would break a
// uniqueness constraint, so a stored definition stays as it is, and editing a caption or format
// above does not by itself change it.
template <size_t N> void SeedParams(Database& db, long type, const DealParamRow (&rows)[N]) {
    // Local to the call, so the numbering begins at 1 again for each query type.
    long order = 1;
    // The values are bound in the order of the column list, not of the struct: type, caption,
    // format, id, order. Direction is the literal 0 in the statement and takes no value. The order
    // advances for an ignored row too, so a number reflects the position in the table and not how
    // many rows were inserted.
    for (const DealParamRow& p : rows)
        SeedRow(
            db,
            "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
            "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
            {SeedNumber(type), SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order++)});
}

} // namespace

// Can run again on a filled database: the inserts ignore rows that conflict and the UPDATE writes
// the same value. That UPDATE changes only an existing row, so type 154 must already be in
// OrnQueryTypes when this runs; without it the statement succeeds, touches nothing and no exchange
// class is set. It has no condition on the present value, so a different class stored there is
// replaced.
void CreateForeignTradeSeed(Database& db) {
    // Only these four calls tie a table to its query type. The tables share one row type, so
    // swapping two of them would compile and store the definitions under the wrong type.
    SeedParams(db, 154, kDealParams);
    SeedParams(db, 155, kReceiptParams);
    SeedParams(db, 56, kResidentParams);
    SeedParams(db, 252, kOperationParams);
    // The mail engine hands the bank's answers to this class of the type's module.
    db.Exec("UPDATE OrnQueryTypes SET ExchangeClass = 'CDealExchange' WHERE QueryType = 154");
    // The codes the forms choose from come with the bank's dictionaries; the
    // types are here so that the codes dictionary shows them from the start.
    const struct {
        // Bound to AnalyticType, the number under which the dictionary's type is registered. Only
        // the type is inserted here, not its codes.
        long type;
        const char* name;
    } types[] = {{296, "Сроки внешнеторговых операций"},
                 {925, "Предельный размер прилагаемого файла"},
                 {1004, "Сроки привлечения займов и кредитов"}};
    // Each type is stored with IsSystem 1. A type that is already present and conflicts is
    // ignored, so a name it has been given before is kept.
    for (const auto& t : types)
        SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (?, ?, 1)",
                {SeedNumber(t.type), SeedText(t.name)});
}

} // namespace orn::db
