// The financing questionnaire (query type 505): its name and the parameters
// of its pages, tables and print, the legal forms (analytic type 487), the
// registering authorities (451), the types of localities
// and streets (analytic type 89) and the territory dictionary its addresses
// take their localities from.
#include <string>
#include <utility>
#include <vector>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// Codes of one analytic type: code, name and short form.
struct Code {
    // Codes are told apart by their analytic type, not by their number alone: code 1 stands in
    // types 487, 451 and 453 below with three different meanings. A number already given out
    // should keep its meaning, since data stored earlier may refer to it.
    long code;
    // The full wording, which SeedCodes stores as AnalyticName. It comes second in this struct but
    // last in the list of bound values, so the two orders must not be confused when either is
    // edited.
    const char* name;
    // The short form, stored in the column Measure: code 700 keeps its one-letter abbreviation
    // there beside the full word. A type without short forms gives an empty string, as types 451
    // and 453 do, and not a null pointer.
    const char* measure;
};

// Writes one dictionary: first the type's own row, then a row for each code in the list. Both
// statements use INSERT OR IGNORE, so a row whose unique key is already taken is passed over
// without an error. That lets CreateQuestionnaireSeed run again on a database that has its
// dictionaries, and a name changed there since is not overwritten.
void SeedCodes(Database& db, long type, const char* typeName, std::initializer_list<Code> codes) {
    // The type goes in before its codes, so that the codes do not stand for a moment under a type
    // nobody has named. IsSystem is written as 1 for each type seeded this way.
    SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (?, ?, 1)",
            {SeedNumber(type), SeedText(typeName)});
    // The values are bound as type, code, short form, name, following the column list and not the
    // order of the struct. For type 89 the entry 900 is bound as 89, 900, its short form into
    // Measure and its full name into AnalyticName; Task is 0 and IsOpen is 1 for each row. An
    // empty list would leave the type with no codes and is no error.
    for (const Code& c : codes)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, IsOpen, "
                "AnalyticName) VALUES (0, ?, ?, ?, 1, ?)",
                {SeedNumber(type), SeedNumber(c.code), SeedText(c.measure), SeedText(c.name)});
}

// The older financing questionnaire (query type 502): the values of its four
// pages, its print texts and its eighteen tables. Choices, flags and codes
// are numbers; dates dd.mm.yyyy.
// One parameter's definition: its name, caption and format.
struct ParamDef {
    // The key of the definition. Values of stored documents are kept under such ids, so one that
    // is respelled would no longer match what was stored under it. The spelling is therefore kept
    // exactly as it stands, RegoinD and MarketPerfomance included.
    const char* id;
    // The wording shown for the parameter. It need not be unique: several explanations in the
    // older questionnaire share one caption, and the ids tell them apart.
    const char* caption;
    // The kind and size written as text: C(255) is used for texts, N(10) for whole numbers such as
    // choices and codes, N(15,2) for amounts with two decimals and D for dates. Nothing here
    // checks the spelling, so a mistyped format would go to the database as it is.
    const char* format;
};

// Defines the parameters of type 502 in the order of the array, numbered from 1.
// CreateQuestionnaireSeed calls it, both for a new database and when DefineQuestionnaireAdditions
// repeats the seed. DefineTressalUnitsAndWeights continues the numbering afterwards, so this
// function has to run before that one.
void SeedTressalParams(Database& db) {
    // The place of a row is its order number, so a row put in the middle moves the number of those
    // after it in a new database, while a database seeded before keeps the numbers it has. Ids
    // ending in D describe the head of the organisation and those ending in B the chief
    // accountant; the two sets are close but not equal, for instance TypeLocalityD beside
    // TypeLocalB.
    const ParamDef params[] = {
        {"ClientName", "Наименование", "C(255)"},
        {"LegalClientNameAn", "Организационно-правовая форма", "N(10)"},
        {"LegalClientNameOth", "иная", "N(10)"},
        {"LegalClientName", "Иная форма", "C(255)"},
        {"UNN", "УНП", "C(255)"},
        {"DateForm", "Дата", "D"},
        {"URL", "Адрес сайта", "C(255)"},
        {"CountryLegal", "Юридический адрес: страна", "N(10)"},
        {"IndexLegal", "Юридический адрес: индекс", "C(6)"},
        {"AreaLegal", "Юридический адрес: область", "C(60)"},
        {"RegionLegal", "Юридический адрес: район", "C(60)"},
        {"TypeLocalLegal", "Юридический адрес: тип населенного пункта", "N(10)"},
        {"LocalityLegal", "Юридический адрес: населенный пункт", "C(60)"},
        {"TypeStreetLegal", "Юридический адрес: тип улицы", "N(10)"},
        {"StreetLegal", "Юридический адрес: улица", "C(60)"},
        {"HouseLegal", "Юридический адрес: дом", "C(4)"},
        {"HousingLegal", "Юридический адрес: корпус", "C(10)"},
        {"TypeFlatLegal", "Юридический адрес: тип помещения", "N(10)"},
        {"FlatLegal", "Юридический адрес: помещение", "C(10)"},
        {"AddressLegal", "Юридический адрес", "C(200)"},
        {"Tel1", "Тел. №1", "C(50)"},
        {"Tel2", "Тел. №2", "C(50)"},
        {"Tel3", "Тел. №3", "C(50)"},
        {"Oper1", "Оператор тел. №1", "N(10)"},
        {"Oper2", "Оператор тел. №2", "N(10)"},
        {"Oper3", "Оператор тел. №3", "N(10)"},
        {"Fax", "Факс", "C(255)"},
        {"FirstRegDate", "Дата первоначальной регистрации", "D"},
        {"StartWorkDate", "Дата начала хозяйственной деятельности", "D"},
        {"Fund1", "Объявленный уставный фонд", "N(15,2)"},
        {"Fund1Val", "Валюта объявленного уставного фонда", "N(10)"},
        {"Fund2", "Сформированный уставный фонд", "N(15,2)"},
        {"Fund2Val", "Валюта сформированного уставного фонда", "N(10)"},
        {"CountPrevYear", "Численность за предыдущий год", "N(10)"},
        {"CountCurYear", "Численность в текущем году", "N(10)"},
        {"RepMsFO", "Имеет ли предприятие отчетность в соответствии с МСФО", "N(10)"},
        {"Filial", "Филиалы, представительства", "C(2000)"},
        {"Vzaimosviaz", "Входит ли предприятие в группу взаимосвязанных компаний (должников)", "N(10)"},
        {"VzaimosviazStr", "Структура группы", "C(2000)"},
        {"Insider", "Являетесь ли инсайдером по отношению к банку", "N(10)"},
        {"InsiderStr", "Пояснение", "C(2000)"},
        {"MngName", "Управляющая организация: полное наименование", "C(255)"},
        {"MngUNP", "УНП управляющей организации", "C(255)"},
        {"MngCountry", "Юридический адрес управляющей организации: страна", "N(10)"},
        {"MngIndex", "Юридический адрес управляющей организации: индекс", "C(6)"},
        {"MngArea", "Юридический адрес управляющей организации: область", "C(60)"},
        {"MngRegion", "Юридический адрес управляющей организации: район", "C(60)"},
        {"MngTypeLocal", "Юридический адрес управляющей организации: тип населенного пункта", "N(10)"},
        {"MngLocality", "Юридический адрес управляющей организации: населенный пункт", "C(60)"},
        {"MngTypeStreet", "Юридический адрес управляющей организации: тип улицы", "N(10)"},
        {"MngStreet", "Юридический адрес управляющей организации: улица", "C(60)"},
        {"MngHouse", "Юридический адрес управляющей организации: дом", "C(4)"},
        {"MngHousing", "Юридический адрес управляющей организации: корпус", "C(10)"},
        {"MngTypeFlat", "Юридический адрес управляющей организации: тип помещения", "N(10)"},
        {"MngFlat", "Юридический адрес управляющей организации: помещение", "C(10)"},
        {"MngAddress", "Юридический адрес управляющей организации", "C(200)"},
        {"MngTel1", "Тел. №1 управляющей организации", "C(255)"},
        {"MngTel2", "Тел. №2 управляющей организации", "C(255)"},
        {"MngOper1", "Оператор тел. №1", "N(10)"},
        {"MngOper2", "Оператор тел. №2", "N(10)"},
        {"WhoD", "Сведения о", "N(10)"},
        {"LastNameD", "Фамилия", "C(255)"},
        {"NameD", "Имя", "C(255)"},
        {"SecondNameD", "Отчество", "C(255)"},
        {"CountryD", "Гражданство", "N(10)"},
        {"CountryAdrD", "Адрес: страна", "N(10)"},
        {"IndexD", "Адрес: индекс", "C(6)"},
        {"AreaD", "Адрес: область", "C(60)"},
        {"RegoinD", "Адрес: район", "C(60)"},
        {"TypeLocalityD", "Адрес: тип населенного пункта", "N(10)"},
        {"LocalityD", "Адрес: населенный пункт", "C(60)"},
        {"TypeStreetD", "Адрес: тип улицы", "N(10)"},
        {"StreetD", "Адрес: улица", "C(60)"},
        {"HouseD", "Адрес: дом", "C(4)"},
        {"HousingD", "Адрес: корпус", "C(10)"},
        {"TypeFlatD", "Адрес: тип помещения", "N(10)"},
        {"FlatD", "Адрес: помещение", "C(10)"},
        {"AddressD", "Адрес", "C(200)"},
        {"Tel1D", "Тел. №1", "C(50)"},
        {"Tel2D", "Тел. №2", "C(50)"},
        {"Tel3D", "Тел. №3", "C(50)"},
        {"Oper1D", "Оператор тел. №1", "N(10)"},
        {"Oper2D", "Оператор тел. №2", "N(10)"},
        {"Oper3D", "Оператор тел. №3", "N(10)"},
        {"SeriesD", "Серия", "C(255)"},
        {"NumberD", "Номер", "C(255)"},
        {"PersonalNumberD", "Личный номер", "C(255)"},
        {"DateRetD", "Дата выдачи", "D"},
        {"KemVidanD", "Кем выдан", "C(255)"},
        {"BirthdayD", "Дата рождения", "D"},
        {"IPReqs", "Реквизиты свидетельства о регистрации в качестве ИП (для Управляющего)", "C(2000)"},
        {"EducationD", "Образование", "N(10)"},
        {"InstitutD", "Учебное заведение", "C(255)"},
        {"VipuskD", "Год окончания", "N(10)"},
        {"PositionD", "Текущая должность", "C(255)"},
        {"DateNaznachD", "Дата назначения на должность", "D"},
        {"Expirience1D", "Общий стаж", "N(10)"},
        {"Expirience2D", "Опыт в данной отрасли", "N(10)"},
        {"HaveB", "Сведения о главном бухгалтере", "N(10)"},
        {"LastNameB", "Фамилия", "C(255)"},
        {"NameB", "Имя", "C(255)"},
        {"SecondNameB", "Отчество", "C(255)"},
        {"CountryB", "Гражданство", "N(10)"},
        {"CountryAdrB", "Адрес: страна", "N(10)"},
        {"IndexB", "Адрес: индекс", "C(6)"},
        {"AreaB", "Адрес: область", "C(60)"},
        {"RegoinB", "Адрес: район", "C(60)"},
        {"TypeLocalB", "Адрес: тип населенного пункта", "N(10)"},
        {"LocalityB", "Адрес: населенный пункт", "C(60)"},
        {"TypeStreetB", "Адрес: тип улицы", "N(10)"},
        {"StreetB", "Адрес: улица", "C(60)"},
        {"HouseB", "Адрес: дом", "C(4)"},
        {"HousingB", "Адрес: корпус", "C(10)"},
        {"TypeFlatB", "Адрес: тип помещения", "N(10)"},
        {"FlatB", "Адрес: помещение", "C(10)"},
        {"AddressB", "Адрес", "C(200)"},
        {"Tel1B", "Тел. №1", "C(50)"},
        {"Tel2B", "Тел. №2", "C(50)"},
        {"Tel3B", "Тел. №3", "C(50)"},
        {"Oper1B", "Оператор тел. №1", "N(10)"},
        {"Oper2B", "Оператор тел. №2", "N(10)"},
        {"Oper3B", "Оператор тел. №3", "N(10)"},
        {"SeriesB", "Серия", "C(255)"},
        {"NumberB", "Номер", "C(255)"},
        {"PersonalNumberB", "Личный номер", "C(255)"},
        {"DateRetB", "Дата выдачи", "D"},
        {"KemVidanB", "Кем выдан", "C(255)"},
        {"BirthdayB", "Дата рождения", "D"},
        {"EducationB", "Образование", "N(10)"},
        {"InstitutB", "Учебное заведение", "C(255)"},
        {"VipuskB", "Год окончания", "N(10)"},
        {"Expirience1B", "Общий стаж", "N(10)"},
        {"Expirience2B", "Опыт в данной отрасли", "N(10)"},
        {"ReshenieObObraz", "Решение об образовании исполнительных органов", "C(255)"},
        {"PrikazNaDolznost", "Копия приказа о вступлении в должность руководителя", "C(255)"},
        {"TrudovojDogovor", "Трудовой договор (контракт) с руководителем", "C(255)"},
        {"MainKindActivity", "Основные виды деятельности, в % по видам", "C(2000)"},
        {"License", "Подлежит ли деятельность предприятия лицензированию", "N(10)"},
        {"EcoSert", "Сертификаты", "C(2000)"},
        {"HaveCapacity", "2. Производственные мощности в абсолютном выражении", "N(10)"},
        {"HaveTrade", "3. Торговая деятельность", "N(10)"},
        {"HaveTransfer", "4. Грузовые/пассажирские перевозки", "N(10)"},
        {"HaveBuilding", "5. Строительство", "N(10)"},
        {"MarketShare", "Доля компании на рынке по оценке менеджмента предприятия", "N(10)"},
        {"BigPlayer", "Крупный игрок", "N(10)"},
        {"BigPlayerPerCent", "Доля, %", "N(10)"},
        {"MiddlePlayer", "Средний игрок", "C(255)"},
        {"MiddlePlayerPerCent", "Доля, %", "N(10)"},
        {"LittlePlayer", "Мелкий игрок", "C(255)"},
        {"LittlePlayerPerCent", "Доля, %", "N(10)"},
        {"MarketShareComment", "Комментарий", "C(2000)"},
        {"InfoRival", "Сведения о конкурентах, конкурентные преимущества компании", "C(2000)"},
        {"WearPercent", "Износ основных средств, %", "N(10)"},
        {"Perspective", "Перспективы (стратегия) развития предприятия", "C(2000)"},
        {"CountSupplier", "Общее количество поставщиков", "N(10)"},
        {"TermPay", "Типовые условия расчетов", "C(255)"},
        {"WeightProduct", "Удельный вес импортного сырья", "N(10)"},
        {"CountBuyer", "Общее количество покупателей", "N(10)"},
        {"TermPayBuyer", "Типовые условия расчетов", "C(255)"},
        {"ProblemBuyer", "Испытывает ли предприятие трудности с реализацией продукции", "N(10)"},
        {"DangerRadio", "Имеются ли опасные производственные объекты", "C(2)"},
        {"DangerFineRadio", "Штрафы или санкции за последний год", "C(2)"},
        {"DangerFine", "Сумма штрафов или вид санкций", "C(2000)"},
        {"InLaw", "Пояснение", "C(2000)"},
        {"AmountDeposit", "Предоставление залога за кого-либо, сумма", "C(255)"},
        {"ReshenieSuda", "Имеются  ли решения суда, которые Ваше предприятие не исполнили?", "N(10)"},
        {"ReshenieSudaDet", "Пояснение", "C(2000)"},
        {"HaveIsk", "Предъявлены ли к  Вашему предприятию иски в порядке гражданского производства?",
         "N(10)"},
        {"HaveIskDet", "Пояснение", "C(2000)"},
        {"CountPageAttach", "Количество листов приложения", "N(10)"},
        {"FIOForCall", "С кем связаться в случае необходимости: Ф.И.О.", "C(255)"},
        {"TelephoneForCall", "№ телефона", "C(50)"},
        {"OwnOffice", "Офисные помещения: собственные", "N(10)"},
        {"LeaseOffice", "Офисные помещения: арендуемые", "N(10)"},
        {"DateOffice", "Офисные помещения: срок аренды", "D"},
        {"ArendOffice", "Офисные помещения: арендодатель", "C(255)"},
        {"S1Office", "Офисные помещения: площадь собственных", "N(10)"},
        {"S2Office", "Офисные помещения: площадь арендуемых", "N(10)"},
        {"AddressOffice", "Офисные помещения: адрес", "C(255)"},
        {"OwnIndust", "Производственные помещения: собственные", "N(10)"},
        {"LeaseIndust", "Производственные помещения: арендуемые", "N(10)"},
        {"DateIndust", "Производственные помещения: срок аренды", "D"},
        {"ArendIndust", "Производственные помещения: арендодатель", "C(255)"},
        {"S1Indust", "Производственные помещения: площадь собственных", "N(10)"},
        {"S2Indust", "Производственные помещения: площадь арендуемых", "N(10)"},
        {"AddressIndust", "Производственные помещения: адрес", "C(255)"},
        {"OwnCellarage", "Складские помещения: собственные", "N(10)"},
        {"LeaseCellarage", "Складские помещения: арендуемые", "N(10)"},
        {"DateCellarage", "Складские помещения: срок аренды", "D"},
        {"ArendCellarage", "Складские помещения: арендодатель", "C(255)"},
        {"S1Cellarage", "Складские помещения: площадь собственных", "N(10)"},
        {"S2Cellarage", "Складские помещения: площадь арендуемых", "N(10)"},
        {"AddressCellarage", "Складские помещения: адрес", "C(255)"},
        {"A0", "Отметка A0", "C(5)"},
        {"A1", "Отметка A1", "C(5)"},
        {"E0", "Отметка E0", "C(5)"},
        {"E1", "Отметка E1", "C(5)"},
        {"F0", "Отметка F0", "C(5)"},
        {"F1", "Отметка F1", "C(5)"},
        {"G0", "Отметка G0", "C(5)"},
        {"G1", "Отметка G1", "C(5)"},
        {"G2", "Отметка G2", "C(5)"},
        {"H0", "Отметка H0", "C(5)"},
        {"H1", "Отметка H1", "C(5)"},
        {"H2", "Отметка H2", "C(5)"},
        {"I0", "Отметка I0", "C(5)"},
        {"I1", "Отметка I1", "C(5)"},
        {"J0", "Отметка J0", "C(5)"},
        {"J1", "Отметка J1", "C(5)"},
        {"J2", "Отметка J2", "C(5)"},
        {"J3", "Отметка J3", "C(5)"},
        {"L0", "Отметка L0", "C(5)"},
        {"L1", "Отметка L1", "C(5)"},
        {"M0", "Отметка M0", "C(5)"},
        {"M1", "Отметка M1", "C(5)"},
        {"Q0", "Отметка Q0", "C(5)"},
        {"Q1", "Отметка Q1", "C(5)"},
        {"Q2", "Отметка Q2", "C(5)"},
        {"R0", "Отметка R0", "C(5)"},
        {"R1", "Отметка R1", "C(5)"},
        {"S0", "Отметка S0", "C(5)"},
        {"S1", "Отметка S1", "C(5)"},
        {"O0", "Отметка O0", "C(100)"},
        {"O1", "Отметка O1", "C(100)"},
        {"P0", "Отметка P0", "C(100)"},
        {"P1", "Отметка P1", "C(100)"},
        {"003", "Дата анкеты", "D"},
        {"ClientAddress", "Адрес клиента", "C(255)"},
        {"Fund1Print", "Объявленный уставный фонд (печать)", "C(30)"},
        {"Fund1Spell", "Объявленный уставный фонд прописью", "C(255)"},
        {"Fund1ValPrint", "Валюта объявленного уставного фонда (печать)", "C(10)"},
        {"Fund2Print", "Сформированный уставный фонд (печать)", "C(30)"},
        {"Fund2Spell", "Сформированный уставный фонд прописью", "C(255)"},
        {"Fund2ValPrint", "Валюта сформированного уставного фонда (печать)", "C(10)"},
        {"CountryPrintD", "Гражданство руководителя (печать)", "C(100)"},
        {"CountryPrintB", "Гражданство главного бухгалтера (печать)", "C(100)"},
        {"HaveTaking", "Сведения о поступлениях на счета в других банках за последние 6 месяцев", "N(10)"},
        {"HistoryOrganization", "История организации, сведения о реорганизациях", "C(2000)"},
        {"EcoSertRadio", "Наличие международных экологических сертификатов", "C(2)"},
        {"MarketPerfomance", "Краткая характеристика рынка продаж", "C(2000)"},
        {"ProblemSupplier", "Трудности с приобретением основного сырья", "N(10)"},
        {"MainSpeicesProduct", "Основные виды сырья и их доли", "C(2000)"},
        {"InLawRadio", "Соответствие законодательству об охране окружающей среды и труда", "C(2)"},
        {"KolPogashKred", "Количество погашенных кредитов и договоров лизинга", "N(10)"},
        {"FactSpis", "Факты списания, реструктуризации или пролонгации задолженности", "N(10)"},
        {"HaveZadolg", "Задолженность по обязательным платежам в бюджет", "N(10)"},
        {"ClientNamePr", "Наименование предприятия (печать)", "C(500)"},
        {"PhonesPrint", "Телефоны предприятия (печать)", "C(255)"},
        {"MngPhonesPrint", "Телефоны управляющей организации (печать)", "C(255)"},
        {"PhonesPrintD", "Телефоны руководителя (печать)", "C(255)"},
        {"PhonesPrintB", "Телефоны главного бухгалтера (печать)", "C(255)"},
        {"WhoPrintD", "Сведения о (печать)", "C(100)"},
        {"HaveTakingPr", "Поступления на счета в других банках (печать)", "C(10)"},
        {"HaveBPr", "Главный бухгалтер (печать)", "C(10)"},
        {"HaveCapacityPr", "Производственные мощности (печать)", "C(10)"},
        {"HaveTradePr", "Торговая деятельность (печать)", "C(10)"},
        {"HaveTransferPr", "Перевозки (печать)", "C(10)"},
        {"HaveBuildingPr", "Строительство (печать)", "C(10)"},
        {"PayAs", "Расчеты с поставщиками по факту", "C(10)"},
        {"PayPrepaid", "Расчеты с поставщиками по предоплате", "C(10)"},
        {"PayLC", "Расчеты с поставщиками аккредитивом", "C(10)"},
        {"PayAsBuyer", "Расчеты с покупателями по факту", "C(10)"},
        {"PayPrepaidBuyer", "Расчеты с покупателями по предоплате", "C(10)"},
        {"PayLCBuyer", "Расчеты с покупателями аккредитивом", "C(10)"},
        {"B0", "Офисные помещения: отметка 1", "C(5)"},
        {"B1", "Офисные помещения: отметка 2", "C(5)"},
        {"C0", "Производственные помещения: отметка 1", "C(5)"},
        {"C1", "Производственные помещения: отметка 2", "C(5)"},
        {"D0", "Складские помещения: отметка 1", "C(5)"},
        {"D1", "Складские помещения: отметка 2", "C(5)"},
        {"K0", "Условия расчетов с поставщиками: отметка 1", "C(5)"},
        {"K1", "Условия расчетов с поставщиками: отметка 2", "C(5)"},
        {"K2", "Условия расчетов с поставщиками: отметка 3", "C(5)"},
        {"N0", "Условия расчетов с покупателями: отметка 1", "C(5)"},
        {"N1", "Условия расчетов с покупателями: отметка 2", "C(5)"},
        {"N2", "Условия расчетов с покупателями: отметка 3", "C(5)"},
        {"T0", "Экологические сертификаты: отметка 1", "C(5)"},
        {"T1", "Экологические сертификаты: отметка 2", "C(5)"},
        {"U0", "Опасные производственные объекты: отметка 1", "C(5)"},
        {"U1", "Опасные производственные объекты: отметка 2", "C(5)"},
        {"V0", "Штрафы и санкции: отметка 1", "C(5)"},
        {"V1", "Штрафы и санкции: отметка 2", "C(5)"},
        {"W0", "Соответствие законодательству: отметка 1", "C(5)"},
        {"W1", "Соответствие законодательству: отметка 2", "C(5)"},
        {"ReestrID", "Номер реестра", "N(10)"},
        {"NumDoc", "Номер документа в реестре", "N(10)"},
        {"Version", "Версия формы", "N(10)"},
        {"AllProductionUnit", "Единица объема производства", "C(20)"},
        {"YearTaking1", "Месяц поступлений 1", "C(20)"},
        {"YearTaking2", "Месяц поступлений 2", "C(20)"},
        {"YearTaking3", "Месяц поступлений 3", "C(20)"},
        {"YearTaking4", "Месяц поступлений 4", "C(20)"},
        {"YearTaking5", "Месяц поступлений 5", "C(20)"},
        {"YearTaking6", "Месяц поступлений 6", "C(20)"},
        {"AllProductionSum1", "Объем производства, всего (1)", "N(15)"},
        {"AllProductionSum2", "Объем производства, всего (2)", "N(15)"},
        {"AllProductionSum3", "Объем производства, всего (3)", "N(15)"},
        {"AllTradeSum1", "Товарооборот, всего (1)", "N(15)"},
        {"AllTradeSum2", "Товарооборот, всего (2)", "N(15)"},
        {"AllTradeSum3", "Товарооборот, всего (3)", "N(15)"},
        {"AllOptSum1", "Оптовая торговля (1)", "N(15)"},
        {"AllOptSum2", "Оптовая торговля (2)", "N(15)"},
        {"AllOptSum3", "Оптовая торговля (3)", "N(15)"},
        {"AllRozSum1", "Розничная торговля (1)", "N(15)"},
        {"AllRozSum2", "Розничная торговля (2)", "N(15)"},
        {"AllRozSum3", "Розничная торговля (3)", "N(15)"},
        {"AllKomSum1", "Комиссионная торговля (1)", "N(15)"},
        {"AllKomSum2", "Комиссионная торговля (2)", "N(15)"},
        {"AllKomSum3", "Комиссионная торговля (3)", "N(15)"},
        {"GainSum1", "Выручка от перевозок (1)", "N(15)"},
        {"GainSum2", "Выручка от перевозок (2)", "N(15)"},
        {"GainSum3", "Выручка от перевозок (3)", "N(15)"},
        {"GainMSum1", "Выручка от международных перевозок (1)", "N(15)"},
        {"GainMSum2", "Выручка от международных перевозок (2)", "N(15)"},
        {"GainMSum3", "Выручка от международных перевозок (3)", "N(15)"},
        {"CargoSum1", "Перевозки грузов (1)", "N(15)"},
        {"CargoSum2", "Перевозки грузов (2)", "N(15)"},
        {"CargoSum3", "Перевозки грузов (3)", "N(15)"},
        {"CargoMSum1", "Международные перевозки грузов (1)", "N(15)"},
        {"CargoMSum2", "Международные перевозки грузов (2)", "N(15)"},
        {"CargoMSum3", "Международные перевозки грузов (3)", "N(15)"},
        {"CargoPSum1", "Пробег по грузоперевозкам (1)", "N(15)"},
        {"CargoPSum2", "Пробег по грузоперевозкам (2)", "N(15)"},
        {"CargoPSum3", "Пробег по грузоперевозкам (3)", "N(15)"},
        {"RiderSum1", "Перевозки пассажиров (1)", "N(15)"},
        {"RiderSum2", "Перевозки пассажиров (2)", "N(15)"},
        {"RiderSum3", "Перевозки пассажиров (3)", "N(15)"},
        {"RiderMSum1", "Международные перевозки пассажиров (1)", "N(15)"},
        {"RiderMSum2", "Международные перевозки пассажиров (2)", "N(15)"},
        {"RiderMSum3", "Международные перевозки пассажиров (3)", "N(15)"},
        {"RiderPSum1", "Пробег по пассажирским перевозкам (1)", "N(15)"},
        {"RiderPSum2", "Пробег по пассажирским перевозкам (2)", "N(15)"},
        {"RiderPSum3", "Пробег по пассажирским перевозкам (3)", "N(15)"},
        {"AllBuildSum1", "Строительство, всего (1)", "N(15)"},
        {"AllBuildSum2", "Строительство, всего (2)", "N(15)"},
        {"AllBuildSum3", "Строительство, всего (3)", "N(15)"},
        {"OwnBuildSum1", "Строительство собственными силами (1)", "N(15)"},
        {"OwnBuildSum2", "Строительство собственными силами (2)", "N(15)"},
        {"OwnBuildSum3", "Строительство собственными силами (3)", "N(15)"},
        {"SubBuildSum1", "Субподряд (1)", "N(15)"},
        {"SubBuildSum2", "Субподряд (2)", "N(15)"},
        {"SubBuildSum3", "Субподряд (3)", "N(15)"},
        {"MainBuildSum1", "По основным объектам (1)", "N(15)"},
        {"MainBuildSum2", "По основным объектам (2)", "N(15)"},
        {"MainBuildSum3", "По основным объектам (3)", "N(15)"},
        {"YearProduction1", "Период производства (1)", "C(20)"},
        {"YearProduction2", "Период производства (2)", "C(20)"},
        {"YearProduction3", "Период производства (3)", "C(20)"},
        {"YearTrade1", "Период торговли (1)", "C(20)"},
        {"YearTrade2", "Период торговли (2)", "C(20)"},
        {"YearTrade3", "Период торговли (3)", "C(20)"},
        {"YearTransfer1", "Период перевозок (1)", "C(20)"},
        {"YearTransfer2", "Период перевозок (2)", "C(20)"},
        {"YearTransfer3", "Период перевозок (3)", "C(20)"},
        {"YearBuilding1", "Период строительства (1)", "C(20)"},
        {"YearBuilding2", "Период строительства (2)", "C(20)"},
        {"YearBuilding3", "Период строительства (3)", "C(20)"},
        {"YearInvestment1", "Период инвестиций (1)", "C(20)"},
        {"YearInvestment2", "Период инвестиций (2)", "C(20)"},
        {"YearInvestment3", "Период инвестиций (3)", "C(20)"},
        {"CapaDate", "Дата производственных мощностей", "C(20)"},
        {"AllSaleSum1", "Продажи, всего: сумма (1)", "N(15)"},
        {"AllSaleSum2", "Продажи, всего: сумма (2)", "N(15)"},
        {"InSaleSum1", "Внутренний рынок: сумма (1)", "N(15)"},
        {"InSaleWeight1", "Внутренний рынок: доля (1)", "N(10)"},
        {"InSaleSum2", "Внутренний рынок: сумма (2)", "N(15)"},
        {"InSaleWeight2", "Внутренний рынок: доля (2)", "N(10)"},
        {"NearSaleSum1", "Ближнее зарубежье: сумма (1)", "N(15)"},
        {"NearSaleWeight1", "Ближнее зарубежье: доля (1)", "N(10)"},
        {"NearSaleSum2", "Ближнее зарубежье: сумма (2)", "N(15)"},
        {"NearSaleWeight2", "Ближнее зарубежье: доля (2)", "N(10)"},
        {"NearRFSaleSum1", "Россия: сумма (1)", "N(15)"},
        {"NearRFSaleWeight1", "Россия: доля (1)", "N(10)"},
        {"NearRFSaleSum2", "Россия: сумма (2)", "N(15)"},
        {"NearRFSaleWeight2", "Россия: доля (2)", "N(10)"},
        {"FarSaleSum1", "Дальнее зарубежье: сумма (1)", "N(15)"},
        {"FarSaleWeight1", "Дальнее зарубежье: доля (1)", "N(10)"},
        {"FarSaleSum2", "Дальнее зарубежье: сумма (2)", "N(15)"},
        {"FarSaleWeight2", "Дальнее зарубежье: доля (2)", "N(10)"},
        {"FarEuropeSaleSum1", "Европа: сумма (1)", "N(15)"},
        {"FarEuropeSaleWeight1", "Европа: доля (1)", "N(10)"},
        {"FarEuropeSaleSum2", "Европа: сумма (2)", "N(15)"},
        {"FarEuropeSaleWeight2", "Европа: доля (2)", "N(10)"},
        {"_TableFund", "Распределение уставного фонда", "C(30000)"},
        {"_TableTaking", "Поступления на счета в других банках", "C(30000)"},
        {"_TableOrganizD", "Участие руководителя в других предприятиях", "C(30000)"},
        {"_TableOrganizB", "Участие главного бухгалтера в других предприятиях", "C(30000)"},
        {"_TableContactFace", "Контактные лица", "C(30000)"},
        {"_TableLicense", "Лицензии", "C(30000)"},
        {"_TableProduction", "Производство продукции", "C(30000)"},
        {"_TableCapacity", "Производственные мощности", "C(30000)"},
        {"_TableTradeOpt", "Оптовая торговля", "C(30000)"},
        {"_TableTradeRoz", "Розничная торговля", "C(30000)"},
        {"_TableTradeKom", "Комиссионная торговля", "C(30000)"},
        {"_TableBuilding", "Строительство по объектам", "C(30000)"},
        {"_TableInvestment", "Инвестиции", "C(30000)"},
        {"_TableSupplier", "Поставщики", "C(30000)"},
        {"_TableBuyer", "Покупатели", "C(30000)"},
        {"_TableSponsorship", "Поручительства", "C(30000)"},
        {"_TableCardIndex", "Картотека", "C(30000)"},
        {"_TableOverdraft", "Просроченная задолженность", "C(30000)"},
    };
    // Starts at 0 and is raised before use, so the first row, ClientName, gets 1 and the second
    // gets 2.
    long order = 0;
    // The counter is raised for each row of the array, whether or not the database has that
    // definition already. A parameter that is missing from an older database therefore gets the
    // number of its place in the array, the same as it would have in a new one.
    for (const auto& p : params)
        SeedTypeParam(db, 502, ++order, p.id, p.caption, p.format);
}

// The number of parameters SeedTressalParams defines: the later ones follow them.
long TressalParamCount(Database& db) {
    // Counts the rows that are stored, not the entries of the array above, so the answer depends
    // on when it is asked. Before SeedTressalParams has run on a new database it is 0. Only
    // Direction 0 is counted, so parameters of another direction would not move the numbering.
    Statement count(db, "SELECT count(*) FROM OrnQueryTypesParam WHERE QueryType = 502 AND Direction = 0");
    // An aggregate without GROUP BY gives one row even for an empty table, so the count is
    // normally read from that row. The 0 covers a step that yields no row and makes the caller's
    // numbering start at 1.
    return count.Step() ? static_cast<long>(count.Long(0)) : 0;
}

} // namespace

// Adds six parameters to type 502 behind those already stored: the units of the four trade totals,
// and the share of the sales total for both periods. SeedTressalParams defines the sums these
// belong to, AllTradeSum1 to AllKomSum3 and AllSaleSum1 and AllSaleSum2, but not these six. It
// must run after the seed, since its first order number comes from the rows the seed has left.
void DefineTressalUnitsAndWeights(Database& db) {
    // These stand apart from the array in SeedTressalParams, so the order numbers given there do
    // not move. The units are texts of up to 20 characters, as AllProductionUnit is, and the
    // shares are N(10), as InSaleWeight1 and the other market shares are.
    const ParamDef params[] = {
        {"AllTradeUnit", "Товарооборот, всего: единица", "C(20)"},
        {"AllOptUnit", "Оптовая торговля: единица", "C(20)"},
        {"AllRozUnit", "Розничная торговля: единица", "C(20)"},
        {"AllKomUnit", "Комиссионная торговля: единица", "C(20)"},
        {"AllSaleWeight1", "Продажи, всего: доля (1)", "N(10)"},
        {"AllSaleWeight2", "Продажи, всего: доля (2)", "N(10)"},
    };
    // The count is taken once, before the loop stores anything, so the rows added below do not
    // disturb it. With 400 rows stored, for example, order starts at 400 and the six get 401 to
    // 406.
    long order = TressalParamCount(db);
    // The counter alone moves the numbers on; the table is not counted again between rows. The six
    // therefore follow one another without a gap.
    for (const auto& p : params)
        SeedTypeParam(db, 502, ++order, p.id, p.caption, p.format);
}

namespace {

// The overdraft application (query type 508): its parameters. Where the
// financing questionnaire has a parameter of the same name, the application
// takes its caption and format; the others get the format of their kind.
const char* const kOverdraftPremises[] = {
    "OwnOffice",      "RentOffice",  "AddressOffice", "NumContrOffice", "DateContrOffice", "CostOffice",
    "AreaOffice",     "OwnCommerc",  "RentCommerc",   "AddressCommerc", "NumContrCommerc", "DateContrCommerc",
    "CostCommerc",    "AreaCommerc", "OwnStore",      "RentStore",      "AddressStore",    "NumContrStore",
    "DateContrStore", "CostStore",   "AreaStore"};

// Gathers the ids of type 508 into one list, each with the format to use where type 505 has no
// parameter of that id, and then defines them in a single loop. Because captions and formats are
// drawn from 505, that type has to be complete by the time this runs; CreateQuestionnaireSeed
// therefore calls it last. An id spelled differently from its counterpart in 505 would silently
// get the fallback format.
void SeedOverdraftApplication(Database& db) {
    // Six fallback formats, one for each kind of value. They are pointers to string literals,
    // which live as long as the program, so the list below can hold the bare pointers without
    // copying the text.
    const char* const text = "C(255)";
    // Used for choices, flags and codes. Where type 505 keeps the value differently, its format
    // prevails: AbsorptionMonth is listed under this kind but is C(2) in 505.
    const char* const number = "N(10)";
    // For values kept as dates. Dates already worded for the print form, such as DateRegPrint, are
    // listed among the texts instead.
    const char* const date = "D";
    // For sums with two decimals, such as BalSumActvS, which type 505 does not define.
    const char* const amount = "N(15,2)";
    // A whole table is kept as one text value, which is why the size is so much larger than that
    // of the other texts.
    const char* const table = "C(30000)";
    // Five characters are just enough for the longer of the two marks of an option box, the pair
    // of brackets with three spaces between them; the ticked one takes three.
    const char* const mark = "C(5)";
    // The id is a std::string because many ids are put together in the loops below from temporary
    // strings, and a bare pointer to one of those would dangle. The order of the list becomes the
    // order of the parameters, so moving a block moves the numbers of what follows it.
    std::vector<std::pair<std::string, const char*>> names;
    // Appends a group of ids that share one fallback format, keeping their order. The parameter is
    // spelled out as an initializer_list because a braced list gives a deduced parameter type
    // nothing to work from. It writes to names by reference, so it is of use only within this
    // function.
    auto add = [&](std::initializer_list<const char*> ids, const char* format) {
        // Each pointer is turned into a string of its own here. No check for repeats is made: an
        // id added twice would be handed on twice, with two order numbers, so a new id should be
        // looked for in the other groups and loops first.
        for (const char* id : ids)
            names.emplace_back(id, format);
    };
    // The first group, so ReestrID is number 1 and NumDoc number 2. Some ids have no counterpart
    // in type 505, for instance BalSumActvV, InPrY1 and StatusPredpr; for those the N(10) given
    // here is what counts. HaveTaking and HaveB do have one and take their definition from there.
    add({"ReestrID",
         "NumDoc",
         "CurrencyRequested",
         "TermFin",
         "LegalClientNameAn",
         "LegalClientNameOth",
         "ResidentCode",
         "CountryLegal",
         "TypeLocalLegal",
         "TypeStreetLegal",
         "TypeFlatLegal",
         "FactualIsLegal",
         "CountryFactual",
         "TypeLocalFactual",
         "TypeStreetFact",
         "TypeFlatFactual",
         "RegOrgan",
         "IsOtherOrganiz",
         "StatusPredpr",
         "InsiderCode",
         "ClMarvobank",
         "ClMarvoLeasing",
         "ClHestavonLeasing",
         "ClOtherDKVCheck",
         "RelatedCompany",
         "Type1",
         "Type2",
         "Quest1Face1",
         "Quest2Face1",
         "Quest3Face1",
         "Quest1Face2",
         "Quest2Face2",
         "Quest3Face2",
         "BalSumActvV",
         "InPrY1",
         "InPrY2",
         "HaveTaking",
         "Court",
         "Lawsuit",
         "Loans",
         "InfoAssetsNoData",
         "AbsorptionMonth",
         "HaveAssets",
         "Difficulty",
         "FinActMonType",
         "HaveOrganizD",
         "HaveB",
         "SameAddrRegD",
         "SameAddrRegB"},
        number);
    // 003, DateReg and DateBeginActivity are dates in type 505 as well, so the fallback matters
    // for BalSumActvD alone, which 505 lacks.
    add({"003", "DateReg", "DateBeginActivity", "BalSumActvD"}, date);
    // AmountRequested has its definition in type 505; the other three are known only here and rely
    // on this format. Their companions, whose ids differ in the last letters, stand in the lists
    // of their own kinds: BalSumActvV among the numbers and BalSumActvP among the texts.
    add({"AmountRequested", "BalSumActvS", "InPrS1", "InPrS2"}, amount);
    // Type 505 defines both of these, TermFinancing as C(10) and Absorption2 as N(15,2), and those
    // formats are the ones taken. The format with one decimal would come into play only if 505 had
    // no such parameter.
    add({"TermFinancing", "Absorption2"}, "N(10,1)");
    // Each of these eight ids is among the first parameters CreateQuestionnaireSeed gives type
    // 505, where the leading underscore selects the same C(30000).
    add({"_TableBankDetails", "_TableFund", "_TableOtherOrganiz", "_TableOrganizD", "_TableMKA",
         "_TableTaking", "_TableFinAct", "_TableFinAct2"},
        table);
    // C(255) is the widest of the plain fallbacks and often not the one that results. UNP becomes
    // C(9), Version becomes N(10) and _Table5 becomes C(30000), because type 505 has them so.
    // DateFill, InPrP1 and others that 505 lacks stay C(255).
    add({"NoTell",
         "Version",
         "DateFill",
         "HttpAddress",
         "TermFinPr",
         "ISORequested",
         "CurrRequestedPr",
         "ClientName",
         "LegalClientName",
         "UNP",
         "LegalTel1",
         "LegalTel2",
         "LegalTel3",
         "LegalFax",
         "LegalEmail",
         "FactualTel1",
         "FactualTel2",
         "FactualTel3",
         "FactualFax",
         "FactualEmail",
         "RegNum",
         "InsiderDesc",
         "OtherClientDKV",
         "RelatedDesc",
         "ClientNamePr",
         "Resident",
         "LegalTelPrint",
         "FactualTelPrint",
         "FactualFaxPrint",
         "FactualEmailPrint",
         "RegOrganPr",
         "DateRegPrint",
         "DateBeginPrint",
         "SS0",
         "DesisionToForm",
         "OrderToJoinPost",
         "LaborContract",
         "FIO1Sur",
         "FIO1Name",
         "FIO1Sec",
         "FIO2Sur",
         "FIO2Name",
         "FIO2Sec",
         "Position1",
         "Tel1Face1",
         "Tel2Face1",
         "MobTel1Face1",
         "MobTel2Face1",
         "Fax1",
         "Email1",
         "Position2",
         "Tel1Face2",
         "Tel2Face2",
         "MobTel1Face2",
         "MobTel2Face2",
         "Fax2",
         "Email2",
         "FIO1",
         "FIO2",
         "ContactsPrintFace1",
         "ContactsPrintFace2",
         "EmpQuantityCurYear",
         "InPrV1",
         "InPrV2",
         "CourtDet",
         "LawsuitDet",
         "LoansDet",
         "Comments",
         "BalSumActvP",
         "InPrP1",
         "InPrP2",
         "InfoAssetsNoDataPr",
         "FinActMonTypePr",
         "_Table5",
         "BirthdayPrintD",
         "CountryDPr",
         "PlaceBirthDPr",
         "CitizenD",
         "DateAppPrintD",
         "HaveOrganizDPr",
         "BirthdayPrintB",
         "CountryBPr",
         "PlaceBirthBPr",
         "HaveBPr"},
        text);
    // Six periods, numbered from 1 and not from 0 as the option boxes of type 505 are. The bounds
    // must agree with the loop over MonthTaking and YearFinAct in CreateQuestionnaireSeed, or the
    // extra periods would find no counterpart there.
    for (int i = 1; i <= 6; ++i) {
        // Gives MonthTaking1 to MonthTaking6. Type 505 has them as C(10), so the text format
        // stands in reserve.
        names.emplace_back("MonthTaking" + std::to_string(i), text);
        // The two series are woven together, so the order runs MonthTaking1, YearFinAct1,
        // MonthTaking2 and so on. Type 505 numbers one series after the other; the difference is
        // harmless because the definitions are matched by id and not by position.
        names.emplace_back("YearFinAct" + std::to_string(i), text);
    }
    // The legal and actual addresses' texts.
    for (const char* place : {"Legal", "Factual"})
        for (const char* part :
             {"Index", "Area", "Region", "Locality", "Street", "House", "Housing", "Flat", "Address"})
            names.emplace_back(std::string(part) + place, text);
    // The head's (D) and the chief accountant's (B) data, their registration
    // and residence (2) addresses.
    for (const char* who : {"D", "B"}) {
        // Needed as a std::string: the parts below are plain pointers, and two pointers cannot be
        // joined with a plus sign. With it, the part Series and the person D give SeriesD.
        const std::string w = who;
        // The personal data and the textual parts of the registration address, 22 ids for each
        // person. The district is left out here, as its id is built separately below. PositionB
        // has no counterpart in type 505 and stays C(255), while PositionD is C(100) there.
        for (const char* t :
             {"SecondName", "FirstName", "Patronymic",  "Place",    "Series",   "PersonalNumber",
              "Issued",     "Position",  "YearRelease", "TelHouse", "TelMob",   "TelWork",
              "TelOther",   "Email",     "Index",       "Area",     "Locality", "Street",
              "House",      "Housing",   "Flat",        "Address"})
            names.emplace_back(t + w, text);
        // The district of the registration address has this spelling in type 505 too, as RegoinD
        // and RegoinB, and the ids have to agree for the definition to be found. The residence
        // address below uses Region instead, giving RegionD2 and RegionB2, again as 505 has them.
        names.emplace_back("Regoin" + w, text);
        for (const char* d : {"Birthday", "DateGive", "DateAppointment"})
            names.emplace_back(d + w, date);
        // The parts answered by a code from a list. CountryD is the citizenship and CountryAdrD
        // the country of the address, so both are needed.
        for (const char* c :
             {"Country", "PlaceBirthday", "TypeDoc", "CountryAdr", "TypeStreet", "TypeFlat", "Education"})
            names.emplace_back(c + w, number);
        // The locality type of the registration address is named differently for the two persons:
        // TypeLocalityD for the head and TypeLocalB for the chief accountant. The address table of
        // type 505 has the same pair, so one common stem would leave one of them without its
        // definition.
        names.emplace_back((w == "D" ? "TypeLocality" : "TypeLocal") + w, number);
        // The nine textual parts of the residence address, marked by a 2 at the end: Index for D
        // gives IndexD2, House for B gives HouseB2. The four coded parts follow in the next loop,
        // which makes the thirteen parts that the address table of type 505 lists.
        for (const char* t :
             {"Index", "Area", "Region", "Locality", "Street", "House", "Housing", "Flat", "Address"})
            names.emplace_back(t + w + "2", text);
        // Here the locality type has the same stem for both persons, TypeLocalD2 and TypeLocalB2,
        // unlike the registration address above, so no case has to be told apart.
        for (const char* c : {"CountryAdr", "TypeLocal", "TypeStreet", "TypeFlat"})
            names.emplace_back(c + w + "2", number);
    }
    // The option boxes of the print form: "[X]" or "[   ]".
    for (const char* m : {"QQ0", "SP1", "SP2", "SP3", "RR0", "RR1", "D0", "D1", "D2", "D3", "E0", "E1",
                          "F0",  "G0",  "G1",  "G2",  "I0",  "J0",  "J1", "J2", "L0", "L1", "L2", "M0",
                          "M1",  "M2",  "S0",  "S1",  "T0",  "T1",  "U0", "U1", "Q0", "Q1", "R0", "R1"})
        names.emplace_back(m, mark);
    // The premises: the application asks for none and stores them empty.
    for (const char* p : kOverdraftPremises)
        names.emplace_back(p, text);
    // Numbering starts afresh for type 508 and does not continue the counter of 505. The position
    // in the list, counted from 1, is the order number.
    long order = 0;
    // The pair is bound by reference to the element in the list, so the pointers taken from id
    // stay valid through the call. The format passed is only the fallback, and the definition
    // taken from type 505 goes before it.
    for (const auto& [id, format] : names)
        SeedTypeParamLike(db, 508, ++order, id.c_str(), 505, id.c_str(), format);
}

} // namespace

// Seeds query types 502, 505 and 508 together with the dictionaries they choose from. It runs for
// a new database and again through DefineQuestionnaireAdditions, so whatever is added here must
// bear repetition: create with IF NOT EXISTS, insert with OR IGNORE. The order matters at two
// points: the parameters of 505 share one running counter, and the overdraft application comes
// last because it copies from 505.
void CreateQuestionnaireSeed(Database& db) {
    // Creates the dictionary's table and indexes but puts no localities in. AreaType holds a code
    // of type 89, such as 703 for a village. Every column but ID has a default, so a row may be
    // given with little more than its name. The second index is there because one that begins with
    // AreaType does not serve a search by name alone. IF NOT EXISTS leaves an earlier table, with
    // its rows, as it is.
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
    // Names the type before its parameters are defined. Types 502 and 508 are given no name in
    // this function, only their parameters.
    NameSeededType(db, 505, "Анкета-заявка для получения финансирования");
    // Type 502 keeps a counter of its own, so this call does not affect the numbers of 505 below.
    SeedTressalParams(db);
    // The first 28 parameters of type 505: three numbers that identify the document and its form,
    // then its tables. There is no format column, as the id alone decides the format in the loop
    // below.
    const struct {
        // A leading underscore marks a table and is not decoration: the loop below reads it to
        // choose the format. A new entry without it would be defined as a number.
        const char* id;
        // The wording of the parameter. _TableFinAct and _TableFinAct2 share one caption, so the
        // id is what distinguishes them.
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
    // One counter serves every parameter of type 505 in this function, through to the premises
    // near its end. After the first loop it stands at 28, so TypeFormQnLP, the first of the pages,
    // gets 29. A parameter put in the middle shifts the numbers after it in a new database but not
    // those already stored, so additions disturb least at the end.
    long order = 0;
    // The first character of the id settles the format: _TableAssets begins with an underscore and
    // becomes C(30000), NumDoc does not and becomes N(10). An empty id would be harmless to this
    // test, since its first character is the terminating zero.
    for (const auto& p : params)
        SeedTypeParam(db, 505, ++order, p.id, p.caption, p.id[0] == '_' ? "C(30000)" : "N(10)");
    // The values of the pages, then the texts the check writes for the print
    // form. Choices, flags and codes are numbers; dates dd.mm.yyyy.
    const struct {
        // The overdraft application looks its own parameters up by these ids, so renaming one here
        // would also cut type 508 off from its caption and format.
        const char* id;
        // Also the caption of the parameter of the same id in type 508, so a change of wording
        // made here before seeding reaches both forms.
        const char* caption;
        // Unlike the first block, the format is written out for each row, because it cannot be
        // told from the id: TermFin is a number and TermFinancing a text. It is also the format
        // the overdraft application takes for a parameter of the same id.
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
        {"CurEarnings", "Доля валютной выручки, %", "N(10,1)"},
        {"WeightGoods", "Удельный вес импортного сырья / товаров, %", "N(10,1)"},
        {"Difficulty", "Трудности с приобретением сырья / товаров", "N(10)"},
        {"DifficultyDesc", "Трудности с приобретением сырья / товаров (пояснение)", "C(255)"},
        {"Absorption1", "Амортизация за предыдущий год, тыс. руб.", "N(15,2)"},
        {"AbsorptionMonth", "Количество месяцев амортизации текущего года", "C(2)"},
        {"Absorption2", "Амортизация текущего года, тыс. руб.", "N(15,2)"},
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
    // Continues the counter where the first block left it. The values asked on the pages come
    // before the texts made for printing, and the array keeps them in that order.
    for (const auto& p : pages)
        SeedTypeParam(db, 505, ++order, p.id, p.caption, p.format);
    // The sales structure: its month count, then each market's sum, currency
    // and share of both periods, with the currency's printed name.
    SeedTypeParam(db, 505, ++order, "QuantMonthSale", "Количество месяцев структуры продаж", "C(10)");
    // The stem of the ids and the word for the market that goes into the captions. Four markets,
    // two periods and four facts give 32 parameters.
    const std::pair<const char*, const char*> sales[] = {{"AllSale", "всего"},
                                                         {"InSale", "внутренний рынок"},
                                                         {"NearSale", "ближнее зарубежье"},
                                                         {"FarSale", "дальнее зарубежье"}};
    // Both periods of one market are finished before the next market begins, so the parameters of
    // a market stay together in the order. The period is kept as text because it is joined to the
    // ids and captions as it stands.
    for (const auto& [prefix, market] : sales)
        for (const char* period : {"1", "2"}) {
            // For AllSale and period 1 the id of the sum becomes AllSaleSum1, and the tail holds
            // the market and the period in brackets to end the caption. The tail is made once and
            // shared by the four captions, so they cannot differ in it.
            const std::string base = prefix, tail = std::string(" (") + market + ", " + period + ")";
            // The joined strings are temporaries that live until the end of the whole call, so the
            // pointers taken from them are good for as long as the call needs them. The calls
            // below rely on the same.
            SeedTypeParam(db, 505, ++order, (base + "Sum" + period).c_str(), ("Продажи" + tail).c_str(),
                          "N(15,2)");
            // The currency is kept twice: as a code here, and as the text the form prints in the
            // parameter whose id has CurPr in place of Cur.
            SeedTypeParam(db, 505, ++order, (base + "Cur" + period).c_str(), ("Валюта продаж" + tail).c_str(),
                          "N(10)");
            // The share is a text of up to 20 characters here, whereas the older questionnaire
            // keeps InSaleWeight1 as N(10). The two types have separate definitions, so one does
            // not influence the other.
            SeedTypeParam(db, 505, ++order, (base + "Weight" + period).c_str(),
                          ("Доля продаж" + tail).c_str(), "C(20)");
            // For AllSale and period 1 this is AllSaleCurPr1. It stands last in its group, after
            // the sum, the code and the share.
            SeedTypeParam(db, 505, ++order, (base + "CurPr" + period).c_str(),
                          ("Валюта продаж (текст)" + tail).c_str(), "C(30)");
        }
    // The key persons' and the entrepreneur's addresses, each in its parts.
    const struct {
        // Says whose address it is and which of the two, registration or residence. It is put
        // after the name of the part, which makes captions such as the index of the head's
        // registration address.
        const char* whose;
        // The thirteen ids must follow the order of the parts array, since the two are joined by
        // position alone. They are written out because no rule yields them: the district is
        // RegoinD but RegionD2, the locality type TypeLocalityD but TypeLocalD2, and
        // TypeLocalityIP2 differs again. A list with fewer ids would still compile and leave null
        // pointers at its end.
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
    // The captions and formats of the thirteen parts, common to the six addresses. The size is
    // fixed at 13 to go with the ids above and the bound of the loop below; a part added to one
    // needs the other two changed as well.
    const struct {
        // The part's name without its owner. The loop adds a space and the owner's words, so
        // neither should bring spaces of its own.
        const char* part;
        // The four coded parts, which are the country and the types of locality, street and
        // premises, are N(10); the rest are texts. House numbers have 4 characters and building
        // numbers 10, as in the organisation's own addresses.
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
    // Six addresses of thirteen parts give 78 parameters, one whole address after another. The
    // overdraft application later takes the head's and the chief accountant's from here, and none
    // of the entrepreneur's.
    for (const auto& a : addresses)
        for (int i = 0; i < 13; ++i) {
            // Position i names the same part in both arrays: for i equal to 2 the index of the
            // head's registration address goes with the id IndexD. The string is kept in a
            // variable so that the call below has a stable pointer to it.
            const std::string caption = std::string(parts[i].part) + " " + a.whose;
            // The id goes in as it is written in the table, while the caption is built; the format
            // comes from the part and so is the same for each of the six owners.
            SeedTypeParam(db, 505, ++order, a.names[i], caption.c_str(), parts[i].format);
        }
    // The flag that the residence address repeats the registration address. The overdraft
    // application uses this one and the accountant's, so they have to be defined before it is
    // seeded.
    SeedTypeParam(db, 505, ++order, "SameAddrRegD", "Адрес руководителя совпадает с регистрацией", "N(10)");
    // The same flag for the chief accountant. It is a number like the other yes-or-no answers of
    // this type.
    SeedTypeParam(db, 505, ++order, "SameAddrRegB", "Адрес главного бухгалтера совпадает с регистрацией",
                  "N(10)");
    // The entrepreneur's flag, which has no counterpart in the overdraft application.
    SeedTypeParam(db, 505, ++order, "SameAddrRegIP", "Адрес предпринимателя совпадает с регистрацией",
                  "N(10)");
    // The option boxes of the print form: "[X]" or "[   ]".
    const struct {
        // The beginning of the id, to which the number of the box is added. Prefixes of one and of
        // two equal letters live side by side, so B gives B0 to B9 and BB gives BB0 to BB2 without
        // a clash.
        const char* prefix;
        // How many boxes the group has. They are counted from 0, so a count of 6 makes A0 to A5
        // and a count of 1 makes QQ0 alone.
        int count;
        // The question the boxes belong to, shared by the whole group; the id added in brackets
        // makes each caption distinct.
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
    // Goes through 24 groups with 68 boxes in all. A larger count adds ids at the end of its own
    // group and moves the order numbers of the groups after it.
    for (const auto& m : markers)
        for (int i = 0; i < m.count; ++i) {
            // A plain pointer joined to the result of to_string gives a string, so no conversion
            // is needed here: D and 3 make D3.
            const std::string id = m.prefix + std::to_string(i);
            // The id is repeated in the caption, since boxes of one group would otherwise be
            // listed under the same words.
            const std::string caption = std::string(m.caption) + " (" + id + ")";
            // The size of 5 is that of an empty box, two brackets and three spaces. Anything
            // narrower would not hold it, although the ticked box would still fit.
            SeedTypeParam(db, 505, ++order, id.c_str(), caption.c_str(), "C(5)");
        }
    // The legal forms, with the usual abbreviation as the short form. A form that is not in the
    // list has parameters of its own, LegalClientNameOth and LegalClientName, so the list need not
    // be complete.
    SeedCodes(db, 487, "Организационно-правовые формы",
              {{1, "Общество с ограниченной ответственностью", "ООО"},
               {2, "Общество с дополнительной ответственностью", "ОДО"},
               {3, "Открытое акционерное общество", "ОАО"},
               {4, "Закрытое акционерное общество", "ЗАО"},
               {5, "Частное унитарное предприятие", "ЧУП"},
               {6, "Унитарное предприятие", "УП"}});
    // The registering authorities have no abbreviation, so the short form is an empty string.
    // RegOrgan is the number on the page and RegOrganPr the text for the print form.
    SeedCodes(db, 451, "Регистрирующие органы",
              {{1, "Минский городской исполнительный комитет", ""},
               {2, "Минский областной исполнительный комитет", ""},
               {3, "Министерство юстиции Республики Беларусь", ""}});
    // Localities and streets share one analytic type and are kept apart by the range of the code:
    // localities are 700 to 703 and streets 900 to 903. A new kind should take a number on the
    // proper side, as the type alone does not tell which of the two it is.
    SeedCodes(db, 89, "Типы населенных пунктов и улиц",
              {{700, "город", "г"},
               {701, "городской поселок", "гп"},
               {702, "агрогородок", "аг"},
               {703, "деревня", "д"},
               {900, "улица", "ул"},
               {901, "проспект", "пр-т"},
               {902, "переулок", "пер"},
               {903, "бульвар", "б-р"}});
    // The answers that switch the tables of obligations, partners and the
    // household on and off, and the periods that head their columns.
    const struct {
        // Most of these have a table that goes with them, as HaveBond goes with _TableBond and
        // HaveDebt with _TableDebt. HaveTaking is also used by the overdraft application.
        const char* id;
        // The question in words. There is no format field here, since the loop below gives each of
        // them the same one.
        const char* caption;
    } switches[] = {{"HaveRealtyJuridic", "Наличие недвижимого имущества предприятия"},
                    {"HaveRealtyIP", "Наличие недвижимости"},
                    {"HaveTaking", "Поступления на счета в других банках"},
                    {"HaveSponsorship", "Наличие поручительств за другое лицо"},
                    {"HaveBond", "Предоставление залога за другое лицо"},
                    {"HaveBorrowedFunds", "Привлеченные заемные средства"},
                    {"HaveGuarantee", "Наличие поручительств за кого-либо"},
                    {"HaveDebt", "Просроченная задолженность"},
                    {"HaveChild", "Дети, не достигшие 18 лет"},
                    {"HaveDependent", "Другие иждивенцы"},
                    {"HaveAutoIP", "Наличие автомобилей"}};
    // Each answer is a number, like the other flags. The texts that the print form shows for
    // several of them, such as HaveBondPr, are defined in the next block under ids of their own.
    for (const auto& sw : switches)
        SeedTypeParam(db, 505, ++order, sw.id, sw.caption, "N(10)");
    // The entrepreneur about himself: housing, family, service, work and cards.
    const struct {
        // Ids that end in IP repeat names used for other persons without clashing with them:
        // PositionIP stands beside PositionD, and TotalExpYIP beside TotalExpYD.
        const char* id;
        // The wording of the question, or of the text made from its answer. Where a value exists
        // in both forms, the caption of the text says so in brackets, as with TotalExpIP beside
        // TotalExpYIP and TotalExpMIP.
        const char* caption;
        // Formats are not uniform even within one answer: the years of an experience are N(10) and
        // its months C(2), as with CurrentExpYIP and CurrentExpMIP. For the head and the chief
        // accountant both parts are C(2).
        const char* format;
    } about[] = {{"HomeIP", "Проживание", "N(10)"},
                 {"OtherHomeIP", "Иное проживание", "C(100)"},
                 {"MarriedIP", "Семейное положение", "N(10)"},
                 {"MilitaryService", "Отношение к воинской службе", "N(10)"},
                 {"ExperienceIP", "Опыт работы до занятия предпринимательской деятельностью", "N(10)"},
                 {"OtherExpIP", "Иной опыт работы", "C(100)"},
                 {"NameOrganizIP", "Наименование организации", "C(100)"},
                 {"ScopeIP", "Сфера деятельности", "C(100)"},
                 {"PositionIP", "Должность", "C(100)"},
                 {"TelOrganizationIP", "Телефон организации", "C(20)"},
                 {"ExperienceOrgIP", "Стаж работы в данной организации", "N(10)"},
                 {"HaveNotCard", "Банковских карт нет", "N(10)"},
                 {"VisaElectronMarvo", "Visa Electron, Maestro Марвобанк ОАО", "N(10)"},
                 {"VisaElectronOther", "Visa Electron, Maestro иного банка", "N(10)"},
                 {"VisaClassicGold", "Visa Classic, Gold, Mastercard Марвобанк ОАО", "N(10)"},
                 {"VisaClassicOther", "Visa Classic, Gold, Mastercard иного банка", "N(10)"},
                 {"CardOtherBank", "Карта иной платежной системы", "N(10)"},
                 {"TotalExpYIP", "Общий стаж, лет", "N(10)"},
                 {"TotalExpMIP", "Общий стаж, мес.", "C(2)"},
                 {"CurrentExpYIP", "Опыт в качестве ИП, лет", "N(10)"},
                 {"CurrentExpMIP", "Опыт в качестве ИП, мес.", "C(2)"},
                 {"ExpActivitiesYIP", "Опыт данным видом деятельности, лет", "N(10)"},
                 {"ExpActivitiesMIP", "Опыт данным видом деятельности, мес.", "C(2)"},
                 {"NumberMonthCL", "Количество месяцев в качестве клиента", "C(10)"},
                 {"TotalExpIP", "Общий стаж (текст)", "C(30)"},
                 {"CurrentExpIP", "Опыт в качестве ИП (текст)", "C(30)"},
                 {"ExpActivities", "Опыт данным видом деятельности (текст)", "C(30)"},
                 {"HRJ0", "Пункты продаж (текст)", "C(10)"},
                 {"HaveTakingPr", "Поступления на счета (текст)", "C(10)"},
                 {"HaveSponsorshipPr", "Поручительства (текст)", "C(10)"},
                 {"HaveBondPr", "Залог (текст)", "C(10)"},
                 {"HaveBorrowedFundsPr", "Заемные средства (текст)", "C(10)"},
                 {"HaveDebtPr", "Просроченная задолженность (текст)", "C(10)"},
                 {"HaveChildPr", "Дети (текст)", "C(10)"},
                 {"HaveDependentPr", "Иждивенцы (текст)", "C(10)"},
                 {"HaveGuaranteePr", "Поручительства ИП (текст)", "C(10)"}};
    // Continues the common counter, so the entrepreneur's details follow the switches above in the
    // order of the parameters.
    for (const auto& a : about)
        SeedTypeParam(db, 505, ++order, a.id, a.caption, a.format);
    // The entrepreneur's option boxes of the print form.
    for (const auto& [prefix, count] :
         {std::pair{"Z", 7}, {"AA", 5}, {"CC", 7}, {"DD", 3}, {"EE", 3}, {"FF", 2}, {"GG", 2}, {"HH", 6}})
        for (int i = 0; i < count; ++i) {
            // The number is counted from 0 up to one less than the count: Z with 7 gives Z0 to Z6,
            // HH with 6 gives HH0 to HH5. The eight groups make 35 boxes.
            const std::string id = prefix + std::to_string(i);
            // The id serves as the caption too, as these boxes have no wording of their own in the
            // seed. The groups further up are captioned with their question instead.
            SeedTypeParam(db, 505, ++order, id.c_str(), id.c_str(), "C(5)");
        }
    // The borrowed funds, guarantees, balance and income lines and forecast
    // as the print form's numbered cells.
    for (const char* table : {"_Table", "_Table2", "_Table3", "_Table4", "_Table5"})
        SeedTypeParam(db, 505, ++order, table, table, "C(30000)");
    // Four series of six periods, 24 parameters, each series complete before the next begins.
    // MonthTaking and YearFinAct are shared with the overdraft application; YearBorr and
    // YearGuarant belong to this type alone.
    for (const char* stem : {"MonthTaking", "YearBorr", "YearGuarant", "YearFinAct"})
        for (int i = 1; i <= 6; ++i) {
            // Periods are numbered from 1, so the first series is MonthTaking1 to MonthTaking6.
            const std::string id = stem + std::to_string(i);
            // The value is a text of up to 10 characters and not a date. The overdraft application
            // takes this size for the series it shares, in place of its own C(255).
            SeedTypeParam(db, 505, ++order, id.c_str(), id.c_str(), "C(10)");
        }
    // The entrepreneur's accounts and premises: the page asks for none and
    // writes them empty on every save.
    const struct {
        // These ids differ by little, CurrCurrentAcc being the currency of the current account and
        // CurrCurrencyAcc that of the account in foreign currency, so they are easily taken for
        // one another.
        const char* id;
        // There is no format beside it, as the six share the one given in the loop.
        const char* caption;
    } accounts[] = {{"CurrentAcc", "Текущий счет"},
                    {"CurrCurrentAcc", "Валюта текущего счета"},
                    {"BankCodeCurrent", "Код банка текущего счета"},
                    {"CurrencyAcc", "Валютный счет"},
                    {"CurrCurrencyAcc", "Валюта валютного счета"},
                    {"BankCodeCurrency", "Код банка валютного счета"}};
    // The general text format is enough for the six, the bank codes and currencies included.
    for (const auto& a : accounts)
        SeedTypeParam(db, 505, ++order, a.id, a.caption, "C(255)");
    // Each pair holds the end of an id and the beginning of a caption. With the seven facts below
    // they give 21 ids, the same that kOverdraftPremises writes out one by one, so a place added
    // or renamed here has to be changed there as well.
    const std::pair<const char*, const char*> premises[] = {
        {"Office", "Офисные помещения"}, {"Commerc", "Торговые помещения"}, {"Store", "Складские помещения"}};
    // Each pair holds the beginning of an id and the end of a caption, the reverse of the places
    // above. Rent is the stem in this type; the older questionnaire has LeaseOffice for its rented
    // offices, and the two are not interchangeable.
    const std::pair<const char*, const char*> facts[] = {{"Own", "собственные"},
                                                         {"Rent", "арендуемые"},
                                                         {"Address", "адрес"},
                                                         {"NumContr", "номер договора"},
                                                         {"DateContr", "дата договора"},
                                                         {"Cost", "стоимость"},
                                                         {"Area", "площадь"}};
    // The seven facts of the offices come first, then those of the trading premises, then those of
    // the stores, which is also the order of the overdraft application's own list.
    for (const auto& [place, placeName] : premises)
        for (const auto& [fact, factName] : facts) {
            // The fact stands first in the id and the place first in the caption: Own and Office
            // give the id OwnOffice, captioned with the offices, a colon and the word for owned.
            // The first operand is made a std::string because two plain pointers cannot be joined.
            const std::string id = std::string(fact) + place,
                              caption = std::string(placeName) + ": " + factName;
            // The last parameters of type 505 to be defined, so new ones that should not move
            // existing numbers can follow this loop. They must still come before the call that
            // seeds the overdraft application if that form is to share them.
            SeedTypeParam(db, 505, ++order, id.c_str(), caption.c_str(), "C(255)");
        }
    // The kinds of real estate, without short forms. Like the other dictionaries it takes no part
    // in the numbering of the parameters, so its place among the blocks does not matter to them.
    SeedCodes(db, 453, "Типы недвижимости",
              {{1, "Административное здание", ""},
               {2, "Производственное здание", ""},
               {3, "Склад", ""},
               {4, "Торговое помещение", ""},
               {5, "Офисное помещение", ""},
               {6, "Жилой дом", ""},
               {7, "Квартира", ""},
               {8, "Земельный участок", ""}});
    // Has to stay behind the last parameter of type 505. Called earlier, it would not find what is
    // defined after it: without the switches above, for example, HaveTaking would be seeded from
    // the fallback format and not from its definition in 505.
    SeedOverdraftApplication(db);
}

// An installation made before the financing questionnaire and the overdraft
// application had all their parameters gets the ones it lacks: their seed
// runs again, and every definition already there is kept as it is.
void DefineQuestionnaireAdditions(Database& db) {
    // Repeats the whole seed and not just the recent additions, so there is no separate list of
    // them to keep up. A missing parameter gets the order number of its place in the seed, because
    // the counters also move on for those already there. The older questionnaire and the
    // dictionaries are gone through as well, so a code deleted by hand since would be inserted
    // again.
    CreateQuestionnaireSeed(db);
}

} // namespace orn::db
