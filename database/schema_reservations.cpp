// Seed of the reservation, accumulation and credit-message applications and
// of the USSD-bank and short-notice applications: the parameter definitions
// of their query types and the names they show in the journal, for types
// seeded before as rows only.
#include <string>
#include <vector>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct ReservationParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

struct ReservationTypeSeed {
    long type;
    const char* name; // over "Запрос типа N" only
    std::vector<ReservationParamRow> params;
};

#define ORN_ADDRESSEE                                                                                        \
    {"BankAppFace1", "Должность руководителя банка", "C(50)"}, {                                             \
        "BankFace1", "Ф.И.О. руководителя банка", "C(50)"                                                    \
    }

// The employee block of the USSD-bank applications.
#define ORN_EMPLOYEE                                                                                         \
    {"003", "Дата", "D"}, {"FaceSerName", "Фамилия", "C(50)"}, {"FaceName", "Имя", "C(50)"},                 \
        {"FaceSecName", "Отчество", "C(50)"}, {"Post", "Должность", "C(100)"},                               \
        {"PhoneWorkNum", "Рабочий телефон", "C(30)"}, {"PhoneMobileNum", "Мобильный телефон", "C(30)"}, {    \
        "Email", "Адрес электронной почты", "C(60)"                                                          \
    }

const std::vector<ReservationTypeSeed>& ReservationSeeds() {
    static const std::vector<ReservationTypeSeed> seeds = {
        {64,
         "Распоряжение на дополнительное бронирование денежных средств",
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"UseFor", "Назначение бронирования", "C(100)"},
          {"Perc", "Размер бронирования, %", "N(7,3)"},
          {"DateFr", "Дата начала бронирования", "D"},
          {"CredSum", "Сумма банковских кредитов за предыдущий месяц", "N(15,2)"},
          {"NoCredSum", "Сумма кредитов отсутствует", "N(1)"},
          {"CredSumPr", "Сумма кредитов (печать)", "C(100)"},
          {"Version", "Версия формы", "N(5)"}}},
        {76,
         nullptr,
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"TypeAccum", "Тип средств", "N(1)"},
          {"DateFr", "Дата приостановления", "D"},
          {"TypeAccumPr", "Тип средств (печать)", "C(100)"},
          {"TypeAccumPr2", "Тип средств (печать 2)", "C(100)"}}},
        {176,
         "Заявление на приостановление накопления денежных средств (версия 2)",
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"TypeAccum", "Тип средств", "N(1)"},
          {"DateFr", "Дата приостановления", "D"},
          {"Amount", "Сумма", "N(15,2)"},
          {"strAmount", "Сумма (текст)", "C(100)"},
          {"TypeAccumPr", "Тип средств (печать)", "C(100)"},
          {"TypeAccumPr2", "Тип средств (печать 2)", "C(100)"},
          {"Version", "Версия формы", "N(5)"}}},
        {74,
         nullptr,
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"TypeAccum", "Тип средств", "N(1)"},
          {"DateFr", "Дата возобновления", "D"},
          {"TypeAccumPr", "Тип средств (печать)", "C(100)"},
          {"Version", "Версия формы", "N(5)"}}},
        {77,
         nullptr,
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"TypeAccum", "Тип средств", "N(1)"},
          {"Amount", "Накопленная сумма", "N(15,2)"},
          {"TypeAccumPr", "Тип средств (печать)", "C(100)"},
          {"TypeAccumPr2", "Тип средств (печать 2)", "C(100)"},
          {"AmountPr", "Сумма (печать)", "C(255)"},
          {"Version", "Версия формы", "N(5)"}}},
        {78,
         nullptr,
         {{"003", "Дата", "D"},
          ORN_ADDRESSEE,
          {"TypeAccum", "Тип бронирования", "N(1)"},
          {"DateFr", "Дата прекращения бронирования", "D"},
          {"Amount", "Заявленная сумма бронирования", "N(15,2)"},
          {"Target", "Цель использования", "C(100)"},
          {"PeriodMonth", "Месяц", "N(2)"},
          {"TypeAccumHeadPr", "Тип бронирования (заголовок)", "C(150)"},
          {"TypeAccumPr", "Тип бронирования (печать)", "C(150)"},
          {"AmountPr", "Сумма (печать)", "C(255)"},
          {"PeriodMonthPr", "Месяц (печать)", "C(50)"},
          {"Version", "Версия формы", "N(5)"}}},
        {75,
         "Распоряжение на дополнительное бронирование денежных средств за месяц",
         {{"003", "Дата", "D"},
          {"Month", "Месяц", "N(2)"},
          {"Year", "Год", "N(4)"},
          ORN_ADDRESSEE,
          {"Amount", "Сумма", "N(15,2)"},
          {"DateFr", "Дата начала", "D"},
          {"AmountPr", "Сумма (печать)", "C(255)"},
          {"Version", "Версия формы", "N(5)"}}},
        {102,
         "Сообщение по кредитам. Подтверждение: Кредиты - картотека",
         {{"Date", "Дата", "D"},
          {"Acc", "Номер счета", "C(34)"},
          {"Val", "Валюта счета", "N(3)"},
          {"MFO", "Код банка", "C(11)"},
          {"MFO1", "Код банка клиента", "C(11)"}}},
        {701,
         "Заявление на обслуживание в системе \"ZORI-Dedo\"",
         {{"003", "Дата", "D"},
          {"Client", "Полное наименование клиента", "C(250)"},
          {"Face1", "Руководитель", "C(150)"},
          {"Action", "Действует на основании", "C(100)"},
          {"AgreeLic", "Согласие с условиями", "N(1)"},
          {"FormDep", "Подразделение", "C(50)"},
          {"FormDate", "Дата договора", "C(10)"},
          {"FormProt", "Протокол", "C(50)"},
          {"AgreeLicWord", "Согласие (печать)", "C(50)"},
          {"MFO1", "Код банка", "C(11)"},
          {"Version", "Версия формы", "N(5)"}}},
        {124,
         "Заявление на приостановление исполнения платежного поручения",
         {{"003", "Дата", "D"},
          {"CurrentAcc", "Текущий (расчетный) счет", "C(34)"},
          {"BApp", "Должность руководителя банка", "C(50)"},
          {"BFace", "Ф.И.О. руководителя банка", "C(50)"},
          {"PNum", "Номер платежного поручения", "C(10)"},
          {"PDate", "Дата платежного поручения", "D"},
          {"PAmnt", "Сумма платежного поручения", "N(15,2)"},
          {"Type", "Назначение", "N(1)"},
          {"TypeP", "Назначение (печать)", "C(100)"},
          {"DFrom", "Дата начала выплаты", "D"},
          {"Amount", "Сумма выплаты", "N(15,2)"}}},
        {88,
         nullptr,
         {{"003", "Дата", "D"},
          {"CurrentAcc", "Текущий (расчетный) счет", "C(34)"},
          ORN_ADDRESSEE,
          {"Summa", "Сумма", "N(15,2)"},
          {"CreditBank", "Банк, из которого поступят кредитные средства", "N(9)"},
          {"CreditBankNumber", "Код банка", "C(11)"},
          {"AccBank", "Счет в банке", "C(34)"},
          {"ContractNumber", "Номер кредитного договора", "C(30)"},
          {"ContractDate", "Дата кредитного договора", "D"},
          {"MFO1", "Код банка клиента", "C(11)"},
          {"Version", "Версия формы", "N(5)"}}},
        {51,
         nullptr,
         {{"003", "Дата уведомления", "D"},
          {"Num", "Номер уведомления", "C(10)"},
          {"Acc", "Счет документа", "C(34)"},
          {"Ispol", "Исполнитель", "C(100)"},
          {"Tel", "Телефон", "C(30)"},
          {"DateReg", "Дата гос. регистрации", "D"},
          {"TypePlt", "Вид операции", "C(100)"},
          {"DateZach", "Дата операции", "D"},
          {"SumZach", "Сумма", "N(15,2)"},
          {"ValZach", "Валюта", "N(3)"},
          {"NumPassport", "Основание", "C(250)"},
          {"FactName", "Наименование контрагента", "C(250)"},
          {"CodeCountry", "Страна контрагента", "N(3)"},
          {"CityContr", "Город", "C(50)"},
          {"FactBank", "Реквизиты осуществления платежа", "C(250)"},
          {"DopInfo", "Иные данные", "C(250)"},
          {"ValISO", "Валюта (буквенный код)", "C(3)"},
          {"Version", "Версия формы", "N(5)"}}},
        {704,
         "Заявление на блокировку доступа к системе \"ZORI-Dedo\"",
         {ORN_EMPLOYEE,
          {"TypeBlock", "Срок блокировки", "N(1)"},
          {"BlockDate", "Дата окончания блокировки", "D"},
          {"TypeBlockPr", "Срок блокировки (печать)", "C(50)"},
          {"MFO1", "Код банка", "C(11)"}}},
        {702,
         "Заявление на предоставление доступа к системе \"ZORI-Dedo\"",
         {ORN_EMPLOYEE,
          {"_Table", "Счета", "C(2000)"},
          {"_Table2", "Задачи", "C(2000)"},
          {"MFO1", "Код банка", "C(11)"}}},
        {703,
         "Заявление на закрытие доступа к системе \"ZORI-Dedo\"",
         {ORN_EMPLOYEE, {"MFO1", "Код банка", "C(11)"}}},
        {705,
         "Заявление на разблокировку доступа к системе \"ZORI-Dedo\"",
         {ORN_EMPLOYEE, {"MFO1", "Код банка", "C(11)"}}},
        {708,
         "Заявление на доступ к системе \"ZORI-Dedo\" с новым паролем",
         {ORN_EMPLOYEE, {"MFO1", "Код банка", "C(11)"}}},
        {706,
         "Заявление на расторжение договора на обслуживание в системе \"ZORI-Dedo\"",
         {{"003", "Дата", "D"}, {"MFO1", "Код банка", "C(11)"}}},
        {126,
         "Заявление о перечислении денежных средств в фонд банковского управления",
         {{"003", "Дата", "D"},
          {"Num", "Номер", "C(10)"},
          {"Amount", "Сумма", "N(15,2)"},
          {"Rezident", "Резидентство", "C(50)"},
          {"WorkTel", "Телефон рабочий", "C(30)"},
          {"MobTel", "Телефон мобильный", "C(30)"},
          {"EMail", "Адрес электронной почты", "C(60)"},
          {"Face1", "Уполномоченное лицо", "C(250)"},
          {"Action", "Действует на основании", "C(100)"},
          {"ActNum", "Номер документа-основания", "C(30)"},
          {"ActDate", "Дата документа-основания", "D"},
          {"BankName", "Наименование банка", "C(100)"},
          {"BankCode", "Код банка", "C(11)"},
          {"AccTo", "Номер текущего счета", "C(34)"},
          {"AmountSpell", "Сумма прописью", "C(255)"},
          {"VAL", "Валюта", "C(3)"},
          {"MFO1", "Код банка клиента", "C(11)"},
          {"Version", "Версия формы", "N(5)"}}},
        {125,
         nullptr,
         {{"003", "Дата", "D"},
          {"Num", "Номер", "C(10)"},
          {"Rezident", "Резидентство", "C(50)"},
          {"Face1", "Уполномоченное лицо", "C(250)"},
          {"Action", "Действует на основании", "C(100)"},
          {"ActNum", "Номер документа-основания", "C(30)"},
          {"ActDate", "Дата документа-основания", "D"},
          {"PaiCount", "Количество номинальных паев", "N(10,2)"},
          {"BankName", "Наименование банка", "C(100)"},
          {"BankCode", "Код банка", "C(11)"},
          {"AccTo", "Номер текущего счета", "C(34)"},
          {"AccTr", "Номер доверительного (трастового) счета", "C(34)"},
          {"PaiCountPr", "Количество паев прописью", "C(255)"},
          {"MFO1", "Код банка клиента", "C(11)"},
          {"Version", "Версия формы", "N(5)"}}},
    };
    return seeds;
}

#undef ORN_ADDRESSEE
#undef ORN_EMPLOYEE

// The dictionaries of the USSD-bank applications: the service's tasks (6003)
// and the mobile operators' codes (6053, the first further number naming the
// operator: 2 and 3 the two the service works with).
void SeedUssdDictionaries(Database& db) {
    const struct {
        long type;
        const char* name;
    } types[] = {{6003, "Задачи системы ZORI-Dedo"}, {6053, "Коды операторов мобильной связи"}};
    for (const auto& t : types)
        SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (?, ?, 1)",
                {SeedNumber(t.type), SeedText(t.name)});
    const struct {
        long type, code, further;
        const char* name;
    } codes[] = {{6003, 1, 0, "Информация о счетах"},
                 {6003, 2, 0, "Платежи со счетов"},
                 {6003, 3, 0, "Курсы валют"},
                 {6053, 29, 2, "29"},
                 {6053, 44, 2, "44"},
                 {6053, 33, 3, "33"},
                 {6053, 25, 1, "25"}};
    for (const auto& c : codes)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                "\"RelationAnCode#1\", "
                "AnalyticName) VALUES (0, ?, ?, 1, ?, ?)",
                {SeedNumber(c.type), SeedNumber(c.code), SeedNumber(c.further), SeedText(c.name)});
    // The settlement account the service names: the demo account.
    SeedRow(db,
            "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
            "SELECT 3810, 810, 2, 1, IBAN FROM OrnAccounts WHERE Curr = 933 ORDER BY AccClient LIMIT 1",
            {});
}

// The types' parameter definitions and the names over "Запрос типа N".
void SeedTypes(Database& db, const std::vector<ReservationTypeSeed>& seeds) {
    for (const ReservationTypeSeed& t : seeds) {
        long order = 0;
        for (const ReservationParamRow& p : t.params)
            SeedTypeParam(db, t.type, ++order, p.id, p.caption, p.type);
        // Only a name nobody has changed since the seed is renamed.
        if (t.name) NameSeededType(db, t.type, t.name);
    }
}

} // namespace

void CreateReservationSeed(Database& db) {
    SeedUssdDictionaries(db);
    // The addressee buttons read and write the bank person's position.
    SeedRow(db,
            "INSERT OR IGNORE INTO AddParamsSetup(TypeObject, ParamID, ParamName, ParamType, ParamTypeExt) "
            "VALUES (2, 'Post', ?, 1, 50)",
            {SeedText("Должность")});
    SeedTypes(db, ReservationSeeds());
}

// The salary reservation order (65) with its table of months, and the
// card-index payment application (79) with its list of documents.
void CreateSalaryAndCardIndexReservationSeed(Database& db) {
    static const std::vector<ReservationTypeSeed> seeds = {
        {65,
         "Распоряжение на бронирование денежных средств на заработную плату в пределах установленного "
         "минимума",
         {{"003", "Дата", "D"},
          {"BankAppFace1", "Должность руководителя банка", "C(50)"},
          {"BankFace1", "Ф.И.О. руководителя банка", "C(50)"},
          {"Month", "Месяц", "C(20)"},
          {"Year", "Год", "C(4)"},
          {"_Table", "Период бронирования", "C(2000)"},
          {"Period", "Период (печать)", "C(1000)"},
          {"Amount", "Сумма бронирования", "N(15,2)"},
          {"AmountCash", "Сумма наличными", "N(15,2)"},
          {"AmountPr", "Сумма (печать)", "C(255)"},
          {"AmountCashPr", "Сумма наличными (печать)", "C(255)"},
          {"DateFr", "Срок выплаты заработной платы", "D"},
          {"Version", "Версия формы", "N(5)"}}},
        {79,
         nullptr,
         {{"003", "Дата", "D"},
          {"BankAppFace1", "Должность руководителя банка", "C(50)"},
          {"BankFace1", "Ф.И.О. руководителя банка", "C(50)"},
          {"TypeDocs", "Типы документов", "N(1)"},
          {"_Table", "Расчетные документы к оплате", "C(4000)"},
          {"TypeDocsPr", "Типы документов (печать)", "C(100)"},
          {"Version", "Версия формы", "N(5)"}}},
    };
    SeedTypes(db, seeds);
}

} // namespace orn::db
