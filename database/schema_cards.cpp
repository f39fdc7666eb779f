// Seed of the corporate card requests: the parameter definitions of the card
// issue (254), reissue (255), limits (243, 244), transfer (245),
// authorisation cancellation (246), lock (248) and card contract (253, 241)
// applications, their names, and the standard limits (249), which has no
// plug-in: the journal's parameter form opens its template "CardLimits.rc".
#include <initializer_list>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

struct CardParam {
    const char* id;
    const char* caption;
    const char* type;
};

void Params(Database& db, long type, std::initializer_list<CardParam> rows) {
    long order = 0;
    for (const CardParam& p : rows)
        SeedRow(
            db,
            "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
            "OrderID) VALUES (?, 0, ?, ?, ?, ?)",
            {SeedNumber(type), SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(++order)});
}

// Only a name nobody has changed since the seed is renamed.
void Name(Database& db, long type, const char* name) {
    Statement st(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name = ?");
    const std::string before = "Запрос типа " + std::to_string(type);
    st.Bind(1, name).Bind(2, static_cast<int64_t>(type)).Bind(3, before.c_str());
    st.Step();
}

#define ORN_CARD_CONTRACT                                                                                    \
    {"CardAcc", "Карт-счет", "C(34)"}, {"ContractNum1", "Номер контракта (начало)", "C(3)"},                 \
        {"ContractNum2", "Номер контракта (середина)", "C(3)"},                                              \
        {"ContractNum3", "Номер контракта (окончание)", "C(9)"},                                             \
        {"ContractNumFull", "Номер контракта", "C(15)"}, {                                                   \
        "003", "Дата заявления", "D"                                                                         \
    }

#define ORN_CARD_LIMITS                                                                                      \
    {"BNalOper1", "Безналичная оплата: количество операций в течение 1 дня", "N(3)"},                        \
        {"BNalOper7", "Безналичная оплата: количество операций в течение 7 дней", "N(3)"},                   \
        {"BNalSum1", "Безналичная оплата: сумма операций в течение 1 дня", "N(15,2)"},                       \
        {"BNalSum7", "Безналичная оплата: сумма операций в течение 7 дней", "N(15,2)"},                      \
        {"NalOper1", "Получение наличных: количество операций в течение 1 дня", "N(3)"},                     \
        {"NalOper7", "Получение наличных: количество операций в течение 7 дней", "N(3)"},                    \
        {"NalSum1", "Получение наличных: сумма операций в течение 1 дня", "N(15,2)"}, {                      \
        "NalSum7", "Получение наличных: сумма операций в течение 7 дней", "N(15,2)"                          \
    }

// The holder's passport, identification number and telephones, as the issue
// and reissue applications both ask them.
#define ORN_CARD_HOLDER_DOCUMENT                                                                             \
    {"NameSurnameLat", "Имя и Фамилия латинскими буквами", "C(24)"},                                         \
        {"PassportSerNum", "Серия, номер паспорта", "C(15)"}, {"PassportDate", "Дата выдачи паспорта", "D"}, \
        {"PassportWhome", "Кем выдан паспорт", "C(100)"}, {"OwnNum", "Идентификационный номер", "C(14)"},    \
        {"PhoneWorkCode", "Код телефона", "C(10)"}, {"PhoneWorkNum", "Телефон рабочий", "C(20)"},            \
        {"PhoneMobile", "Телефон мобильный", "C(20)"}, {                                                     \
        "Phone", "Телефон (рабочий или мобильный)", "C(20)"                                                  \
    }

// The dates printed in parts: day, month in words, year.
#define ORN_CARD_BIRTH_DATE_PARTS                                                                            \
    {"BirthDateDay", "Дата рождения: день", "C(2)"}, {"BirthDateMonth", "Дата рождения: месяц", "C(10)"}, {  \
        "BirthDateYear", "Дата рождения: год", "C(4)"                                                        \
    }

#define ORN_CARD_PASSPORT_DATE_PARTS                                                                         \
    {"PassportDateDay", "Дата выдачи паспорта: день", "C(2)"},                                               \
        {"PassportDateMonth", "Дата выдачи паспорта: месяц", "C(10)"}, {                                     \
        "PassportDateYear", "Дата выдачи паспорта: год", "C(4)"                                              \
    }

} // namespace

void CreateCardRequestSeed(Database& db) {
    Params(db, 254,
           {ORN_CARD_CONTRACT,
            {"IsQuick", "Срочно", "N(1)"},
            {"Val", "Валюта счета", "N(1)"},
            {"CardType", "Вид карты", "N(1)"},
            {"SrokNew", "Срок действия карты", "N(1)"},
            {"FaceSerName", "Фамилия", "C(30)"},
            {"FaceName", "Имя", "C(30)"},
            {"FaceSecName", "Отчество", "C(30)"},
            {"BirthDate", "Дата рождения", "D"},
            ORN_CARD_HOLDER_DOCUMENT,
            {"MotherSurname", "Девичья фамилия матери", "C(30)"},
            {"DogNum", "Номер договора", "C(20)"},
            {"DogDate", "Дата договора", "D"},
            {"Rezident", "Резидентство", "N(1)"},
            {"SendSMS", "Рассылка SMS-сообщений", "N(1)"},
            {"SMSTel", "Телефон для SMS-сообщений", "C(20)"},
            {"IsInBLR", "SMS об операциях в пределах Республики Беларусь", "N(1)"},
            {"IsOutBLR", "SMS об операциях за пределами Республики Беларусь", "N(1)"},
            {"IsAll", "SMS обо всех операциях", "N(1)"},
            ORN_CARD_BIRTH_DATE_PARTS,
            ORN_CARD_PASSPORT_DATE_PARTS,
            {"NameLat", "Имя латинскими буквами", "C(24)"},
            {"SurnameLat", "Фамилия латинскими буквами", "C(24)"},
            {"_Table", "Ячейки печатной формы", "C(2000)"},
            {"Version", "Версия формы", "N(5)"}});
    Params(db, 243,
           {{"CardAcc", "Карт-счет", "C(34)"},
            {"Val", "Валюта счета", "N(3)"},
            {"ValISO", "Валюта счета (ISO)", "C(3)"},
            ORN_CARD_LIMITS,
            {"003", "Дата заявления", "D"}});
    Params(db, 244,
           {{"CardAcc", "Карт-счет", "C(34)"},
            {"ContractNum1", "Номер контракта (начало)", "C(3)"},
            {"ContractNum2", "Номер контракта (середина)", "C(3)"},
            {"ContractNum3", "Номер контракта (окончание)", "C(9)"},
            {"Val", "Валюта счета", "N(3)"},
            {"ValISO", "Валюта счета (ISO)", "C(3)"},
            {"TypeSetLimit", "Вариант установления лимитов", "N(1)"},
            {"RBSNum", "Номер RBS", "C(31)"},
            {"FIOOwner", "ФИО держателя", "C(63)"},
            {"ContractNum11", "Номер контракта для всех карточек (начало)", "C(3)"},
            {"ContractNum12", "Номер контракта для всех карточек (середина)", "C(3)"},
            {"ContractNum13", "Номер контракта для всех карточек (окончание)", "C(9)"},
            {"TypePeriod", "Период", "N(1)"},
            {"PeriodFrom", "Дата начала периода", "D"},
            {"PeriodTo", "Дата окончания периода", "D"},
            ORN_CARD_LIMITS,
            {"003", "Дата заявления", "D"},
            {"ContractNumFull", "Номер контракта", "C(15)"},
            {"ContractNumFull1", "Номер контракта для всех карточек", "C(15)"},
            {"PeriodFromDay", "Начало периода: день", "C(4)"},
            {"PeriodFromMonth", "Начало периода: месяц", "C(10)"},
            {"PeriodFromYear", "Начало периода: год", "C(8)"},
            {"PeriodToDay", "Окончание периода: день", "C(4)"},
            {"PeriodToMonth", "Окончание периода: месяц", "C(10)"},
            {"PeriodToYear", "Окончание периода: год", "C(8)"},
            {"_Table", "Ячейки печатной формы", "C(2000)"},
            {"Version", "Версия формы", "N(5)"}});
    Params(db, 245,
           {ORN_CARD_CONTRACT,
            {"_Table", "Реестр перечислений", "C(32000)"},
            {"Version", "Версия формы", "N(5)"}});
    for (long type : {253L, 241L})
        Params(db, type,
               {{"CardAcc", "Счет", "C(34)"},
                {"CardVal", "Рублевый счет", "N(1)"},
                {"ClientShortName", "Краткое наименование клиента", "C(32)"},
                {"ClientShortNameLat", "Наименование клиента латинскими буквами", "C(20)"},
                {"Rezident", "Резидентство", "N(1)"},
                {"ShemaZach", "Схема зачисления", "N(1)"},
                {"Val", "Валюта счета", "N(1)"},
                {"CardType", "Вид карты", "N(1)"},
                {"UrAddress", "Юридический адрес", "C(100)"},
                {"FaceSerName", "Фамилия контактного лица", "C(30)"},
                {"FaceName", "Имя контактного лица", "C(30)"},
                {"FaceSecName", "Отчество контактного лица", "C(30)"},
                {"FaxNum", "Факс", "C(20)"},
                {"PhoneWorkNum", "Телефон", "C(20)"},
                {"PhoneMobile", "Мобильный телефон", "C(20)"},
                {"Email", "E-mail", "C(60)"},
                {"DogNum", "Номер договора счета", "C(20)"},
                {"DogDate", "Дата договора счета", "D"},
                {"003", "Дата заявления", "D"},
                {"TelFaxPr", "Телефон/факс (печать)", "C(50)"},
                {"_Table", "Ячейки печатной формы", "C(2000)"},
                {"Version", "Версия формы", "N(5)"}});
    Params(db, 246,
           {ORN_CARD_CONTRACT,
            {"FIOOwner", "ФИО держателя карты", "C(63)"},
            {"RBSNum", "Номер RBS", "C(31)"},
            {"Amount", "Сумма авторизации", "N(15,2)"},
            {"ISO", "Валюта карты", "C(3)"},
            {"OperDate", "Дата операции", "D"},
            {"OperPlace", "Место операции", "C(250)"},
            {"DescSituation", "Описание ситуации", "C(1000)"},
            {"BackAmount", "Сумма возмещения", "N(15,2)"},
            {"BackISO", "Валюта возмещения", "C(3)"},
            {"AddInfo", "Документ, обосновывающий отмену авторизации", "C(254)"},
            {"ABW", "Сумма авторизации прописью", "C(255)"},
            {"BackABW", "Сумма возмещения прописью", "C(255)"},
            {"_Table", "Документы, обосновывающие отмену авторизации", "C(32000)"},
            {"_Table1", "Ячейки печатной формы", "C(2000)"},
            {"Version", "Версия формы", "N(5)"}});
    Params(db, 255,
           {{"ClientName", "Клиент", "C(100)"},
            {"UNN", "УНП", "C(9)"},
            {"CardAcc", "Карт-счет", "C(34)"},
            {"ContractNum1", "Номер контракта (начало)", "C(3)"},
            {"ContractNum2", "Номер контракта (середина)", "C(3)"},
            {"ContractNum3", "Номер контракта (окончание)", "C(9)"},
            {"ContractNumFull", "Номер контракта", "C(15)"},
            {"RBSNum", "Номер RBS", "C(31)"},
            {"IsQuick", "Срочно", "N(1)"},
            {"FaceSerName", "Фамилия", "C(30)"},
            {"FaceName", "Имя", "C(30)"},
            {"FaceSecName", "Отчество", "C(30)"},
            {"Reason", "Причина перевыпуска карточки", "N(2)"},
            {"CardSrok", "Срок выпуска", "N(2)"},
            {"PIN", "ПИН-код", "N(2)"},
            {"Nationality", "Гражданство", "C(30)"},
            ORN_CARD_HOLDER_DOCUMENT,
            {"DogNum", "Номер договора счета", "C(20)"},
            {"DogDate", "Дата договора счета", "D"},
            {"Rezident", "Резидентство", "N(1)"},
            {"BirthDate", "Дата рождения", "D"},
            {"SendSMS", "Рассылка SMS-сообщений", "N(1)"},
            {"SMSTel", "Телефон для SMS-сообщений", "C(20)"},
            {"SMSInBLR", "SMS об операциях в пределах Республики Беларусь", "N(1)"},
            {"SMSOutBLR", "SMS об операциях за пределами Республики Беларусь", "N(1)"},
            {"SMSInOut", "Рассылка SMS-сообщений об операциях", "N(2)"},
            {"FIOOwner", "ФИО держателя", "C(100)"},
            {"ReqDate", "Дата заявления (печать)", "C(10)"},
            ORN_CARD_PASSPORT_DATE_PARTS,
            ORN_CARD_BIRTH_DATE_PARTS,
            {"_Table", "Ячейки печатной формы", "C(2000)"},
            {"Version", "Версия формы", "N(5)"}});
    Params(db, 248,
           {ORN_CARD_CONTRACT,
            {"FIOOwner", "ФИО держателя карты", "C(63)"},
            {"RBSNum", "Номер RBS", "C(31)"},
            {"LockUnlock", "Операция", "N(1)"},
            {"Reason", "Причина блокировки/разблокировки", "N(1)"},
            {"ReasonOther", "Иная причина", "C(250)"},
            {"_Table", "Ячейки печатной формы", "C(2000)"},
            {"Version", "Версия формы", "N(5)"}});
    Params(db, 249,
           {{"ContractNumFull", "Номер контракта", "C(15)"},
            {"FIOOwner", "Держатель карты", "C(100)"},
            {"LimitKind", "Стандартные лимиты", "N(1)"},
            {"003", "Дата заявления", "D"}});
    SeedRow(db,
            "INSERT OR IGNORE INTO OrnQueryTypes(QueryType, Name, Module, PrintForm) VALUES (249, ?, "
            "'CardLimits.rc', '249')",
            {SeedText("Заявление на установление стандартных лимитов по корпоративной карточке")});
    // The card limits application is Kestrum's; the card issue stays Perlain's.
    SeedRow(
        db,
        "UPDATE OrnQueryTypes SET Module = 'Kestrum.dll' WHERE QueryType = 243 AND Module = 'Perlain.dll'",
        {});
    Name(db, 243, "Заявление на установление индивидуальных лимитов по корпоративной карточке");
    Name(db, 244, "Заявление на изменение лимитов по корпоративной карточке");
    Name(db, 245, "Заявление на перевод между корпоративными карточками");
    Name(db, 246, "Заявление на отмену авторизации по корпоративной карточке");
    Name(db, 248, "Заявление на блокировку (разблокировку) корпоративной карточки");
    Name(db, 253, "Заявление на заключение договора о корпоративных карточках");
    Name(db, 254, "Заявление на выпуск корпоративной карточки");
}

#undef ORN_CARD_CONTRACT
#undef ORN_CARD_LIMITS
#undef ORN_CARD_HOLDER_DOCUMENT
#undef ORN_CARD_BIRTH_DATE_PARTS
#undef ORN_CARD_PASSPORT_DATE_PARTS

} // namespace orn::db
