// The financing questionnaire (query type 505): its name and the parameters
// of its tables, the legal forms (analytic type 487), the types of localities
// and streets (analytic type 89) and the territory dictionary its addresses
// take their localities from.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// Codes of one analytic type: code, name and short form.
struct Code {
    long code;
    const char* name;
    const char* measure;
};

void SeedCodes(Database& db, long type, const char* typeName, std::initializer_list<Code> codes) {
    SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (?, ?, 1)",
            {SeedNumber(type), SeedText(typeName)});
    for (const Code& c : codes)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, IsOpen, "
                "AnalyticName) VALUES (0, ?, ?, ?, 1, ?)",
                {SeedNumber(type), SeedNumber(c.code), SeedText(c.measure), SeedText(c.name)});
}

} // namespace

void CreateQuestionnaireSeed(Database& db) {
    db.Exec(R"SQL(
-- The territory dictionary: localities with their type (analytic type 89),
-- region and district.
CREATE TABLE IF NOT EXISTS Territory (
  ID INTEGER PRIMARY KEY,
  ParentID INTEGER NOT NULL DEFAULT 0,
  Code TEXT NOT NULL DEFAULT '',
  AreaType INTEGER NOT NULL DEFAULT 0,
  Name TEXT NOT NULL DEFAULT '',
  Note TEXT NOT NULL DEFAULT '',
  Status INTEGER NOT NULL DEFAULT 0,
  Country INTEGER NOT NULL DEFAULT 112,
  Level INTEGER NOT NULL DEFAULT 0,
  Area TEXT NOT NULL DEFAULT '',
  Region TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS TerritoryTypeName ON Territory (AreaType, Name);
CREATE INDEX IF NOT EXISTS TerritoryName ON Territory (Name);
)SQL");
    NameSeededType(db, 505, "Анкета-заявка для получения финансирования");
    const struct {
        const char* id;
        const char* caption;
    } params[] = {
        {"ReestrID", "Номер реестра"},
        {"NumDoc", "Номер документа в реестре"},
        {"Version", "Версия формы"},
        {"_TableAssets", "Имущество предприятия"},
        {"_TableBankDetails", "Банковские реквизиты"},
        {"_TableFund", "Учредители"},
        {"_TableOrganizD", "Участие руководителя в других предприятиях"},
        {"_TableOrganizB", "Участие главного бухгалтера в других предприятиях"},
        {"_TableOtherOrganiz", "Доли в других предприятиях"},
        {"_TableMKA", "Основные виды деятельности"},
        {"_TableInfoAssets", "Статьи баланса"},
        {"_TableInfoIncome", "Статьи доходов"},
        {"_TableTrade", "Структура товарооборота"},
        {"_TableBond", "Предоставление залога за другое лицо"},
        {"_TableBorrowedFunds", "Заемные средства"},
        {"_TableGuarantFunds", "Гарантии"},
        {"_TableDebt", "Информация о просроченной задолженности"},
        {"_TableSponsorship", "Поручительства"},
        {"_TableRealty", "Недвижимость"},
        {"_TableRealtyJuridic", "Недвижимость предприятия"},
        {"_TableSupplier", "Поставщики"},
        {"_TableCustomer", "Покупатели"},
        {"_TableTaking", "Поступления на счета"},
        {"_TableChildCare", "Дети до 18 лет"},
        {"_TableDependentCare", "Иждивенцы"},
        {"_TableAuto", "Автомобили"},
        {"_TableFinAct", "Финансовые показатели"},
        {"_TableFinAct2", "Финансовые показатели"},
    };
    long order = 0;
    for (const auto& p : params)
        SeedTypeParam(db, 505, ++order, p.id, p.caption, p.id[0] == '_' ? "C(30000)" : "N(10)");
    SeedCodes(db, 487, "Организационно-правовые формы",
              {{1, "Общество с ограниченной ответственностью", "ООО"},
               {2, "Общество с дополнительной ответственностью", "ОДО"},
               {3, "Открытое акционерное общество", "ОАО"},
               {4, "Закрытое акционерное общество", "ЗАО"},
               {5, "Частное унитарное предприятие", "ЧУП"},
               {6, "Унитарное предприятие", "УП"}});
    SeedCodes(db, 89, "Типы населенных пунктов и улиц",
              {{700, "город", "г"},
               {701, "городской поселок", "гп"},
               {702, "агрогородок", "аг"},
               {703, "деревня", "д"},
               {900, "улица", "ул"},
               {901, "проспект", "пр-т"},
               {902, "переулок", "пер"},
               {903, "бульвар", "б-р"}});
}

} // namespace orn::db
