// Seed of the foreign-trade documents: the parameter definitions of the deal
// registration application (type 154) as its form and check write them, and
// the class that stores the bank's answer to it.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct DealParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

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

} // namespace

void CreateForeignTradeSeed(Database& db) {
    long order = 1;
    for (const DealParamRow& p : kDealParams)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) VALUES (154, 0, ?, ?, ?, ?)",
                {SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order++)});
    // The mail engine hands the bank's answers to this class of the type's module.
    db.Exec("UPDATE OrnQueryTypes SET ExchangeClass = 'CDealExchange' WHERE QueryType = 154");
}

} // namespace orn::db
