// The financing questionnaire (query type 505): its name and the parameters
// of its pages, tables and print, the legal forms (analytic type 487), the
// registering authorities (451), the types of localities
// and streets (analytic type 89) and the territory dictionary its addresses
// take their localities from.
#include <string>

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
    // The values of the pages, then the texts the check writes for the print
    // form. Choices, flags and codes are numbers; dates dd.mm.yyyy.
    const struct {
        const char* id;
        const char* caption;
        const char* format;
    } pages[] = {
        {"TypeFormQnLP", "Тип анкеты-заявки", "N(10)"},
        {"003", "Дата заполнения заявки", "D"},
        {"AmountRequested", "Запрашиваемая сумма финансирования", "N(15,2)"},
        {"CurrencyRequested", "Валюта финансирования", "N(10)"},
        {"TermFin", "Единица срока финансирования", "N(10)"},
        {"TermFinancing", "Срок финансирования", "C(10)"},
        {"FinancingTurnover", "Финансирование оборотных активов", "N(10)"},
        {"OtherFinancing", "Иная цель финансирования", "N(10)"},
        {"OtherFinancingStr", "Иная цель финансирования (текст)", "C(255)"},
        {"BuyOutFit", "Приобретение оборудования", "N(10)"},
        {"BuyAuto", "Приобретение автотранспорта", "N(10)"},
        {"BuyRealty", "Приобретение недвижимости", "N(10)"},
        {"OtherFinFixed", "Иное финансирование внеоборотных активов", "N(10)"},
        {"OtherFinFixedStr", "Иное финансирование внеоборотных активов (текст)", "C(255)"},
        {"GarantThird", "Поручительство третьих лиц", "N(10)"},
        {"BondGoods", "Залог товаров в обороте", "N(10)"},
        {"BondAsset", "Залог имущества (основных средств)", "N(10)"},
        {"BondRealty", "Залог недвижимости (ипотека)", "N(10)"},
        {"BondAuto", "Залог автотранспорта", "N(10)"},
        {"GarantDeposit", "Гарантийный депозит денег", "N(10)"},
        {"InsurRiskCredit", "Страхование риска невозврата кредита", "N(10)"},
        {"InsurFinancingRisk", "Страхование финансовых рисков", "N(10)"},
        {"BondRightsAsset", "Залог прав получения имущества", "N(10)"},
        {"OtherPropProv", "Иное обеспечение", "N(10)"},
        {"OtherPropProvStr", "Иное обеспечение (текст)", "C(255)"},
        {"HttpAddress", "Адрес сайта", "C(100)"},
        // The organisation.
        {"ClientName", "Наименование", "C(200)"},
        {"LegalClientNameAn", "Код организационно-правовой формы", "N(10)"},
        {"LegalClientNameOth", "Иная организационно-правовая форма", "N(10)"},
        {"LegalClientName", "Организационно-правовая форма", "C(200)"},
        {"UNP", "УНП", "C(9)"},
        {"ResidentCode", "Резидентство", "N(10)"},
        {"CountryLegal", "Страна юридического адреса", "N(10)"},
        {"AddressLegal", "Юридический адрес", "C(255)"},
        {"IndexLegal", "Индекс юридического адреса", "C(6)"},
        {"AreaLegal", "Область юридического адреса", "C(60)"},
        {"RegionLegal", "Район юридического адреса", "C(60)"},
        {"TypeLocalLegal", "Тип населенного пункта юридического адреса", "N(10)"},
        {"LocalityLegal", "Населенный пункт юридического адреса", "C(60)"},
        {"TypeStreetLegal", "Тип улицы юридического адреса", "N(10)"},
        {"StreetLegal", "Улица юридического адреса", "C(60)"},
        {"HouseLegal", "Дом юридического адреса", "C(4)"},
        {"HousingLegal", "Корпус юридического адреса", "C(10)"},
        {"TypeFlatLegal", "Тип помещения юридического адреса", "N(10)"},
        {"FlatLegal", "Помещение юридического адреса", "C(10)"},
        {"CountryFactual", "Страна фактического адреса", "N(10)"},
        {"AddressFactual", "Фактический адрес", "C(255)"},
        {"IndexFactual", "Индекс фактического адреса", "C(6)"},
        {"AreaFactual", "Область фактического адреса", "C(60)"},
        {"RegionFactual", "Район фактического адреса", "C(60)"},
        {"TypeLocalFactual", "Тип населенного пункта фактического адреса", "N(10)"},
        {"LocalityFactual", "Населенный пункт фактического адреса", "C(60)"},
        {"TypeStreetFact", "Тип улицы фактического адреса", "N(10)"},
        {"StreetFactual", "Улица фактического адреса", "C(60)"},
        {"HouseFactual", "Дом фактического адреса", "C(4)"},
        {"HousingFactual", "Корпус фактического адреса", "C(10)"},
        {"TypeFlatFactual", "Тип помещения фактического адреса", "N(10)"},
        {"FlatFactual", "Помещение фактического адреса", "C(10)"},
        {"LegalTel1", "Юридический телефон №1", "C(20)"},
        {"LegalTel2", "Юридический телефон №2", "C(20)"},
        {"LegalTel3", "Юридический телефон №3", "C(20)"},
        {"LegalFax", "Юридический факс", "C(20)"},
        {"LegalEmail", "Юридический E-mail", "C(60)"},
        {"FactualIsLegal", "Фактические данные совпадают с юридическими", "N(10)"},
        {"FactualTel1", "Фактический телефон №1", "C(20)"},
        {"FactualTel2", "Фактический телефон №2", "C(20)"},
        {"FactualTel3", "Фактический телефон №3", "C(20)"},
        {"FactualFax", "Фактический факс", "C(20)"},
        {"FactualEmail", "Фактический E-mail", "C(60)"},
        {"RegOrgan", "Регистрирующий орган", "N(10)"},
        {"RegNum", "Регистрационный номер", "C(20)"},
        {"DateReg", "Дата регистрации", "D"},
        {"DateBeginActivity", "Дата начала хозяйственной деятельности", "D"},
        {"Fund1", "Уставный фонд", "N(15,2)"},
        {"Fund2", "Сформированный уставный фонд", "N(15,2)"},
        {"FundCur1", "Валюта уставного фонда", "N(10)"},
        {"FundCur2", "Валюта сформированного уставного фонда", "N(10)"},
        {"IsOtherOrganiz", "Участие в других предприятиях", "N(10)"},
        {"HasBranch", "Наличие филиалов", "N(10)"},
        {"BranchAddress", "Адрес филиалов", "C(255)"},
        {"InsiderCode", "Инсайдер по отношению к банку", "N(10)"},
        {"InsiderDesc", "Описание инсайдерства", "C(255)"},
        {"ClMarvobank", "Клиент банка", "N(10)"},
        {"ClMarvoLeasing", "Клиент лизинговой компании банка", "N(10)"},
        {"ClTolvenhausLeasing", "Клиент лизинговой компании группы", "N(10)"},
        {"ClOtherTLMCheck", "Клиент других членов группы", "N(10)"},
        {"OtherClientTLM", "Другие члены группы", "C(255)"},
        {"RelatedCompany", "Группа взаимосвязанных компаний", "N(10)"},
        {"RelatedDesc", "Члены группы взаимосвязанных компаний", "C(255)"},
        // The director and the chief accountant.
        {"SecondNameD", "Фамилия руководителя", "C(20)"},
        {"FirstNameD", "Имя руководителя", "C(20)"},
        {"PatronymicD", "Отчество руководителя", "C(20)"},
        {"CountryD", "Гражданство руководителя", "N(10)"},
        {"BirthdayD", "Дата рождения руководителя", "D"},
        {"PlaceBirthdayD", "Место рождения руководителя", "N(10)"},
        {"PlaceD", "Место рождения руководителя (регион, населенный пункт)", "C(60)"},
        {"TypeDocD", "Тип документа руководителя", "N(10)"},
        {"SeriesD", "Номер документа руководителя", "C(14)"},
        {"PersonalNumberD", "Личный номер руководителя", "C(14)"},
        {"IssuedD", "Кем выдан документ руководителя", "C(60)"},
        {"DateGiveD", "Дата выдачи документа руководителя", "D"},
        {"TelHouseD", "Домашний телефон руководителя", "C(20)"},
        {"TelMobD", "Мобильный телефон руководителя", "C(20)"},
        {"TelWorkD", "Рабочий телефон руководителя", "C(20)"},
        {"TelOtherD", "Иные телефоны руководителя", "C(20)"},
        {"EmailD", "E-mail руководителя", "C(60)"},
        {"EducationD", "Образование руководителя", "N(10)"},
        {"YearReleaseD", "Год окончания (руководитель)", "C(4)"},
        {"HaveOrganizD", "Участие руководителя в других предприятиях", "N(10)"},
        {"PositionD", "Текущая должность руководителя", "C(100)"},
        {"DateAppointmentD", "Дата назначения на должность", "D"},
        {"TotalExpYD", "Общий стаж руководителя, лет", "C(2)"},
        {"TotalExpMD", "Общий стаж руководителя, мес.", "C(2)"},
        {"CurrentExpYD", "Опыт руководителя в отрасли, лет", "C(2)"},
        {"CurrentExpMD", "Опыт руководителя в отрасли, мес.", "C(2)"},
        {"ExpOrganizD", "Стаж руководителя в организации", "N(10)"},
        {"HaveB", "Наличие главного бухгалтера", "N(10)"},
        {"SecondNameB", "Фамилия главного бухгалтера", "C(20)"},
        {"FirstNameB", "Имя главного бухгалтера", "C(20)"},
        {"PatronymicB", "Отчество главного бухгалтера", "C(20)"},
        {"CountryB", "Гражданство главного бухгалтера", "N(10)"},
        {"BirthdayB", "Дата рождения главного бухгалтера", "D"},
        {"PlaceBirthdayB", "Место рождения главного бухгалтера", "N(10)"},
        {"PlaceB", "Место рождения главного бухгалтера (регион, населенный пункт)", "C(60)"},
        {"TypeDocB", "Тип документа главного бухгалтера", "N(10)"},
        {"SeriesB", "Номер документа главного бухгалтера", "C(14)"},
        {"PersonalNumberB", "Личный номер главного бухгалтера", "C(14)"},
        {"IssuedB", "Кем выдан документ главного бухгалтера", "C(60)"},
        {"DateGiveB", "Дата выдачи документа главного бухгалтера", "D"},
        {"TelHouseB", "Домашний телефон главного бухгалтера", "C(20)"},
        {"TelMobB", "Мобильный телефон главного бухгалтера", "C(20)"},
        {"TelWorkB", "Рабочий телефон главного бухгалтера", "C(20)"},
        {"TelOtherB", "Иные телефоны главного бухгалтера", "C(20)"},
        {"EmailB", "E-mail главного бухгалтера", "C(60)"},
        {"EducationB", "Образование главного бухгалтера", "N(10)"},
        {"YearReleaseB", "Год окончания (главный бухгалтер)", "C(4)"},
        {"HaveOrganizB", "Участие главного бухгалтера в других предприятиях", "N(10)"},
        {"TotalExpYB", "Общий стаж главного бухгалтера, лет", "C(2)"},
        {"TotalExpMB", "Общий стаж главного бухгалтера, мес.", "C(2)"},
        {"CurrentExpYB", "Опыт главного бухгалтера в отрасли, лет", "C(2)"},
        {"CurrentExpMB", "Опыт главного бухгалтера в отрасли, мес.", "C(2)"},
        {"ExpOrganizB", "Стаж главного бухгалтера в организации", "N(10)"},
        {"DesisionToForm", "Решение о создании", "C(255)"},
        {"OrderToJoinPost", "Приказ о назначении", "C(255)"},
        {"LaborContract", "Трудовой договор (контракт)", "C(255)"},
        // The contact persons.
        {"Type1", "1-ое контактное лицо", "N(10)"},
        {"FIO1Sur", "Фамилия 1-го контактного лица", "C(40)"},
        {"FIO1Name", "Имя 1-го контактного лица", "C(40)"},
        {"FIO1Sec", "Отчество 1-го контактного лица", "C(40)"},
        {"Position1", "Должность 1-го контактного лица", "C(100)"},
        {"Tel1Face1", "Телефон 1 1-го контактного лица", "C(20)"},
        {"Tel2Face1", "Телефон 2 1-го контактного лица", "C(20)"},
        {"MobTel1Face1", "Мобильный телефон 1 1-го контактного лица", "C(20)"},
        {"MobTel2Face1", "Мобильный телефон 2 1-го контактного лица", "C(20)"},
        {"Fax1", "Факс 1-го контактного лица", "C(20)"},
        {"Email1", "E-mail 1-го контактного лица", "C(60)"},
        {"Quest1Face1", "Согласование условий (1-ое лицо)", "N(10)"},
        {"Quest2Face1", "Подготовка документов (1-ое лицо)", "N(10)"},
        {"Quest3Face1", "Сопровождение сделки (1-ое лицо)", "N(10)"},
        {"Type2", "2-ое контактное лицо", "N(10)"},
        {"FIO2Sur", "Фамилия 2-го контактного лица", "C(40)"},
        {"FIO2Name", "Имя 2-го контактного лица", "C(40)"},
        {"FIO2Sec", "Отчество 2-го контактного лица", "C(40)"},
        {"Position2", "Должность 2-го контактного лица", "C(100)"},
        {"Tel1Face2", "Телефон 1 2-го контактного лица", "C(20)"},
        {"Tel2Face2", "Телефон 2 2-го контактного лица", "C(20)"},
        {"MobTel1Face2", "Мобильный телефон 1 2-го контактного лица", "C(20)"},
        {"MobTel2Face2", "Мобильный телефон 2 2-го контактного лица", "C(20)"},
        {"Fax2", "Факс 2-го контактного лица", "C(20)"},
        {"Email2", "E-mail 2-го контактного лица", "C(60)"},
        {"Quest1Face2", "Согласование условий (2-ое лицо)", "N(10)"},
        {"Quest2Face2", "Подготовка документов (2-ое лицо)", "N(10)"},
        {"Quest3Face2", "Сопровождение сделки (2-ое лицо)", "N(10)"},
        // The activity, the attachments and the forecast.
        {"EmpQuantityLastYear", "Среднесписочное количество сотрудников за предыдущий год", "C(10)"},
        {"EmpQuantityCurYear", "Среднесписочное количество сотрудников за текущий год", "C(10)"},
        {"HaveAssets", "Наличие имущества предприятия", "N(10)"},
        {"DevProspect", "Перспективы развития", "C(1000)"},
        {"Court", "Неисполненные решения суда", "N(10)"},
        {"CourtDet", "Неисполненные решения суда (пояснение)", "C(255)"},
        {"Lawsuit", "Предъявленные иски", "N(10)"},
        {"LawsuitDet", "Предъявленные иски (пояснение)", "C(255)"},
        {"Loans", "Кредиты в других банках", "N(10)"},
        {"LoansDet", "Кредиты в других банках (пояснение)", "C(255)"},
        {"Comments", "Комментарии", "C(1000)"},
        {"NoTell", "Лица, которых не следует информировать", "C(255)"},
        {"FinActMonType", "Единицы прогнозных показателей", "N(10)"},
        {"Date1Assets", "Первая дата сведений об имуществе", "D"},
        {"Date2Assets", "Вторая дата сведений об имуществе", "D"},
        {"InfAssMonType", "Единицы сведений об имуществе и доходах", "N(10)"},
        {"InfoAssetsNoData", "Нет данных за текущий год", "N(10)"},
        {"QuantityMonth", "Количество месяцев текущего года", "C(10)"},
        {"CountMonthIncome", "Количество месяцев сведений о доходах", "N(10)"},
        {"Date1Income", "Первая дата сведений о доходах", "D"},
        {"Date2Income", "Вторая дата сведений о доходах", "D"},
        // The entrepreneur.
        {"Sex", "Пол", "N(10)"},
        {"FIOMarker", "Фамилия", "C(20)"},
        {"SecondNameIP", "Имя", "C(20)"},
        {"PatronymicIP", "Отчество", "C(20)"},
        {"ResidentIP", "Резидентство предпринимателя", "N(10)"},
        {"Birthday", "Дата рождения", "D"},
        {"CountryIP", "Место рождения", "N(10)"},
        {"PlaceBirthIP", "Место рождения (регион, населенный пункт)", "C(60)"},
        {"TypeDocIP", "Тип документа", "N(10)"},
        {"SeriesIP", "Номер документа", "C(14)"},
        {"PersonalNumberIP", "Личный номер", "C(14)"},
        {"IssuedIP", "Кем выдан документ", "C(60)"},
        {"DateGiveIP", "Дата выдачи документа", "D"},
        {"TelHouseIP", "Домашний телефон", "C(20)"},
        {"TelMobIP", "Мобильный телефон", "C(20)"},
        {"TelWorkIP", "Рабочий телефон", "C(20)"},
        {"TelOtherIP", "Иные телефоны", "C(20)"},
        {"EmailIP", "E-mail", "C(60)"},
        {"EducationIP", "Образование", "N(10)"},
        {"YearReleaseIP", "Год окончания", "C(4)"},
        {"Quest1", "Неисполненные решения суда", "N(10)"},
        {"Quest1Det", "Неисполненные решения суда (пояснение)", "C(255)"},
        {"Quest2", "Под судом или следствием", "N(10)"},
        {"Quest2Det", "Под судом или следствием (пояснение)", "C(255)"},
        {"Quest3", "Предъявленные иски", "N(10)"},
        {"Quest3Det", "Предъявленные иски (пояснение)", "C(255)"},
        {"Quest4", "Кредиты в других банках", "N(10)"},
        {"Quest4Det", "Кредиты в других банках (пояснение)", "C(255)"},
        {"Quest5", "Предпринимательская деятельность родственников", "N(10)"},
        // What the print form shows.
        {"CurrRequestedPr", "Наименование валюты финансирования", "C(100)"},
        {"ISORequested", "Код валюты финансирования", "C(3)"},
        {"TermFinPr", "Единица срока (текст)", "C(20)"},
        {"ClientNamePr", "Полное наименование заявителя", "C(300)"},
        {"Resident", "Резидентство (текст)", "C(20)"},
        {"LegalTelPrint", "Юридические телефоны", "C(100)"},
        {"FactualTelPrint", "Фактические телефоны", "C(100)"},
        {"FactualFaxPrint", "Фактический факс (текст)", "C(40)"},
        {"FactualEmailPrint", "Фактический E-mail (текст)", "C(80)"},
        {"RegOrganPr", "Регистрирующий орган (текст)", "C(255)"},
        {"DateRegPrint", "Дата регистрации (текст)", "C(30)"},
        {"DateBeginPrint", "Дата начала деятельности (текст)", "C(30)"},
        {"FundCurPr1", "Валюта уставного фонда (текст)", "C(30)"},
        {"FundCurPr2", "Валюта сформированного уставного фонда (текст)", "C(30)"},
        {"SS0", "Участие в других предприятиях (текст)", "C(20)"},
        {"CitizenD", "Гражданин (гражданка)", "C(20)"},
        {"CountryDPr", "Гражданство руководителя (текст)", "C(100)"},
        {"PlaceBirthDPr", "Место рождения руководителя (текст)", "C(100)"},
        {"BirthdayPrintD", "Дата рождения руководителя (текст)", "C(30)"},
        {"TotalExpD", "Общий стаж руководителя", "C(30)"},
        {"CurrentExpD", "Опыт руководителя в отрасли", "C(30)"},
        {"HaveOrganizDPr", "Участие руководителя (текст)", "C(10)"},
        {"HaveBPr", "Главный бухгалтер (текст)", "C(10)"},
        {"DateAppPrintD", "Дата назначения (текст)", "C(30)"},
        {"CountryBPr", "Гражданство главного бухгалтера (текст)", "C(100)"},
        {"PlaceBirthBPr", "Место рождения главного бухгалтера (текст)", "C(100)"},
        {"BirthdayPrintB", "Дата рождения главного бухгалтера (текст)", "C(30)"},
        {"TotalExpB", "Общий стаж главного бухгалтера", "C(30)"},
        {"CurrentExpB", "Опыт главного бухгалтера в отрасли", "C(30)"},
        {"HaveOrganizBPr", "Участие главного бухгалтера (текст)", "C(10)"},
        {"FIO1", "Ф.И.О. 1-го контактного лица", "C(130)"},
        {"FIO2", "Ф.И.О. 2-го контактного лица", "C(130)"},
        {"ContactsPrintFace1", "Телефоны 1-го контактного лица", "C(255)"},
        {"ContactsPrintFace2", "Телефоны 2-го контактного лица", "C(255)"},
        {"FinActMonTypePr", "Единицы прогнозных показателей (текст)", "C(30)"},
        {"InfAssMonTypePr", "Единицы сведений об имуществе и доходах (текст)", "C(30)"},
        {"InfoAssetsNoDataPr", "Нет данных за текущий год (текст)", "C(30)"},
        {"CountryIPPr", "Место рождения (текст)", "C(100)"},
        {"BirthdayPr", "Дата рождения (текст)", "C(30)"},
        {"ResidentIPPr", "Резидентство предпринимателя (текст)", "C(20)"},
    };
    for (const auto& p : pages)
        SeedTypeParam(db, 505, ++order, p.id, p.caption, p.format);
    // The sales structure: its month count, then each market's sum, currency
    // and share of both periods, with the currency's printed name.
    SeedTypeParam(db, 505, ++order, "QuantMonthSale", "Количество месяцев структуры продаж", "C(10)");
    const std::pair<const char*, const char*> sales[] = {{"AllSale", "всего"},
                                                         {"InSale", "внутренний рынок"},
                                                         {"NearSale", "ближнее зарубежье"},
                                                         {"FarSale", "дальнее зарубежье"}};
    for (const auto& [prefix, market] : sales)
        for (const char* period : {"1", "2"}) {
            const std::string base = prefix, tail = std::string(" (") + market + ", " + period + ")";
            SeedTypeParam(db, 505, ++order, (base + "Sum" + period).c_str(), ("Продажи" + tail).c_str(),
                          "N(15,2)");
            SeedTypeParam(db, 505, ++order, (base + "Cur" + period).c_str(), ("Валюта продаж" + tail).c_str(),
                          "N(10)");
            SeedTypeParam(db, 505, ++order, (base + "Weight" + period).c_str(),
                          ("Доля продаж" + tail).c_str(), "C(20)");
            SeedTypeParam(db, 505, ++order, (base + "CurPr" + period).c_str(),
                          ("Валюта продаж (текст)" + tail).c_str(), "C(30)");
        }
    // The key persons' and the entrepreneur's addresses, each in its parts.
    const struct {
        const char* whose;
        const char* names[13]; // country, line, index, region, district, locality type, locality, street
                               // type, street, house, building, premises type, premises
    } addresses[] = {
        {"руководителя (регистрация)",
         {"CountryAdrD", "AddressD", "IndexD", "AreaD", "RegoinD", "TypeLocalityD", "LocalityD",
          "TypeStreetD", "StreetD", "HouseD", "HousingD", "TypeFlatD", "FlatD"}},
        {"руководителя (проживание)",
         {"CountryAdrD2", "AddressD2", "IndexD2", "AreaD2", "RegionD2", "TypeLocalD2", "LocalityD2",
          "TypeStreetD2", "StreetD2", "HouseD2", "HousingD2", "TypeFlatD2", "FlatD2"}},
        {"главного бухгалтера (регистрация)",
         {"CountryAdrB", "AddressB", "IndexB", "AreaB", "RegoinB", "TypeLocalB", "LocalityB", "TypeStreetB",
          "StreetB", "HouseB", "HousingB", "TypeFlatB", "FlatB"}},
        {"главного бухгалтера (проживание)",
         {"CountryAdrB2", "AddressB2", "IndexB2", "AreaB2", "RegionB2", "TypeLocalB2", "LocalityB2",
          "TypeStreetB2", "StreetB2", "HouseB2", "HousingB2", "TypeFlatB2", "FlatB2"}},
        {"предпринимателя (регистрация)",
         {"CountryAdrIP", "AddressIP", "IndexIP", "AreaIP", "RegoinIP", "TypeLocalityIP", "LocalityIP",
          "TypeStreetIP", "StreetIP", "HouseIP", "HousingIP", "TypeFlatIP", "FlatIP"}},
        {"предпринимателя (проживание)",
         {"CountryAdrIP2", "AddressIP2", "IndexIP2", "AreaIP2", "RegionIP2", "TypeLocalityIP2", "LocalityIP2",
          "TypeStreetIP2", "StreetIP2", "HouseIP2", "HousingIP2", "TypeFlatIP2", "FlatIP2"}},
    };
    const struct {
        const char* part;
        const char* format;
    } parts[13] = {{"Страна", "N(10)"},
                   {"Адрес", "C(255)"},
                   {"Индекс", "C(6)"},
                   {"Область", "C(60)"},
                   {"Район", "C(60)"},
                   {"Тип населенного пункта", "N(10)"},
                   {"Населенный пункт", "C(60)"},
                   {"Тип улицы", "N(10)"},
                   {"Улица", "C(60)"},
                   {"Дом", "C(4)"},
                   {"Корпус", "C(10)"},
                   {"Тип помещения", "N(10)"},
                   {"Помещение", "C(10)"}};
    for (const auto& a : addresses)
        for (int i = 0; i < 13; ++i) {
            const std::string caption = std::string(parts[i].part) + " " + a.whose;
            SeedTypeParam(db, 505, ++order, a.names[i], caption.c_str(), parts[i].format);
        }
    SeedTypeParam(db, 505, ++order, "SameAddrRegD", "Адрес руководителя совпадает с регистрацией", "N(10)");
    SeedTypeParam(db, 505, ++order, "SameAddrRegB", "Адрес главного бухгалтера совпадает с регистрацией",
                  "N(10)");
    SeedTypeParam(db, 505, ++order, "SameAddrRegIP", "Адрес предпринимателя совпадает с регистрацией",
                  "N(10)");
    // The option boxes of the print form: "[X]" or "[   ]".
    const struct {
        const char* prefix;
        int count;
        const char* caption;
    } markers[] = {{"A", 6, "Цель финансирования"},
                   {"B", 10, "Предлагаемое обеспечение"},
                   {"QQ", 1, "Совпадают с юридическими"},
                   {"C", 2, "Имеются ли филиалы"},
                   {"RR", 2, "Инсайдер"},
                   {"D", 4, "Клиент группы"},
                   {"E", 2, "Группа взаимосвязанных компаний"},
                   {"G", 3, "Образование руководителя"},
                   {"H", 3, "Стаж руководителя в организации"},
                   {"J", 3, "Образование главного бухгалтера"},
                   {"K", 3, "Стаж главного бухгалтера в организации"},
                   {"L", 3, "Вопросы 1-го контактного лица"},
                   {"M", 3, "Вопросы 2-го контактного лица"},
                   {"S", 2, "Неисполненные решения суда"},
                   {"T", 2, "Предъявленные иски"},
                   {"U", 2, "Кредиты в других банках"},
                   {"Q", 2, "Наличие имущества предприятия"},
                   {"W", 2, "Пол"},
                   {"BB", 3, "Образование"},
                   {"KK", 2, "Вопрос 1"},
                   {"LL", 2, "Вопрос 2"},
                   {"MM", 2, "Вопрос 3"},
                   {"NN", 2, "Вопрос 4"},
                   {"OO", 2, "Вопрос 5"}};
    for (const auto& m : markers)
        for (int i = 0; i < m.count; ++i) {
            const std::string id = m.prefix + std::to_string(i);
            const std::string caption = std::string(m.caption) + " (" + id + ")";
            SeedTypeParam(db, 505, ++order, id.c_str(), caption.c_str(), "C(5)");
        }
    SeedCodes(db, 487, "Организационно-правовые формы",
              {{1, "Общество с ограниченной ответственностью", "ООО"},
               {2, "Общество с дополнительной ответственностью", "ОДО"},
               {3, "Открытое акционерное общество", "ОАО"},
               {4, "Закрытое акционерное общество", "ЗАО"},
               {5, "Частное унитарное предприятие", "ЧУП"},
               {6, "Унитарное предприятие", "УП"}});
    SeedCodes(db, 451, "Регистрирующие органы",
              {{1, "Минский городской исполнительный комитет", ""},
               {2, "Минский областной исполнительный комитет", ""},
               {3, "Министерство юстиции Республики Беларусь", ""}});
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
