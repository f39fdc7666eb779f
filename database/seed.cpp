// Seed data of a new installation: the texts of every result code, the query
// types of the document plug-ins with their module files, the currencies and
// the national currency, the analytic types the forms read, and a demo
// organisation with an account, so that the program can be tried at once.
//
// Literals of this library are UTF-8, as the database holds them (its
// sources are compiled so); every text still goes through SeedText().
#include <string>

#include "database.h"
#include "demonames.h"
#include "errors.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// The code goes into Errors.ErrNo and the text into Errors.Text, one row each. Both pointers and
// codes are compile-time data: the texts are string literals that live as long as the program, so
// the table owns nothing and needs no cleanup.
struct ErrorRow {
    long code;
    const char* text;
};

// Codes are given by constant, so a text stays with its meaning if the constant's number changes.
// Adjacent literals, as under kCommitUnknown, join into one text; the space before the closing
// quote keeps the words apart. kNoSuchAnalytic and kUnknownBankCode get their texts in
// SeedFirmDictionaries by INSERT OR IGNORE, after this table is written, so a row added here for
// either would take precedence.
const ErrorRow kErrors[] = {
    {kConnectionLost, "Соединение было прервано, повторите запрос"},
    {kUnknownProcedure, "Процедура не найдена в базе данных"},
    {kMissingParam, "Не задан обязательный параметр процедуры"},
    {kDatabaseError, "Ошибка базы данных при выполнении процедуры"},
    {kNotFound, "Запись не найдена"},
    {kAlreadyExists, "Такая запись уже существует"},
    {kBadValue, "Недопустимое значение параметра"},
    {kBusy, "База данных занята другой программой, повторите запрос позже"},
    {kTransactionNotOpen, "Транзакция не была начата"},
    {kCommitFailed, "Не удалось завершить транзакцию, изменения отменены"},
    {kNotConnected, "Нет соединения с базой данных"},
    {kNoCommand, "Не задана команда для базы данных"},
    {kCommitUnknown,
     "Соединение с базой данных прервано при подтверждении записи, и неизвестно, сохранены ли "
     "данные. Посмотрите в журнале, прежде чем повторять"},
    {kQueryNotFound, "Запрос не найден"},
    {kRightsNotChecked, "Права на документы для задачи не включены"},
    {kTaskNotGranted, "Нет прав на выполнение задачи"},
    {kTaxNumberRejected, "Неверный УНП"},
    {kQueryNotAllowed, "Нет прав на изменение или удаление этого запроса"},
    {kAccountNotAllowed, "Нет прав на работу с этим счетом"},
    {kNoSuchLogin, "В базе данных отсутствует такой пользователь"},
    {kPasswordTooShort, "Пароль должен содержать не менее 8 знаков"},
    {kNotAdministrator, "Действие доступно только администратору"},
    {kPasswordTooLong, "Пароль должен содержать не более 25 знаков"},
    {kBadModuleName, "Имя модуля должно быть именем файла в папке программы, без пути и без \"..\""},
    {kPluginFailed, "Сбой в модуле документа, действие не выполнено"},
    {kCheckTemplateMissing,
     "Не найден шаблон проверки платежного документа, документ не может быть проверен и сохранен"},
};

// The type fills two columns: QueryType as a number and PrintForm as its decimal text. The module
// is a bare file name, in keeping with the rule that the text of kBadModuleName states: no path
// and no "..".
struct QueryTypeRow {
    long type;
    const char* name;
    const char* module;
};

// A name of the form "Запрос типа N" is a marker as well as a caption: NameSeededType builds the
// same string from the number and replaces the name only on an exact match. For type 25 it must
// read "Запрос типа 25"; another spelling or spacing would leave the row unnamed by later steps.
// The module is no key, since several types can share one: 48, 63 and 148 all name Cindravel.dll,
// and 400 and 600 both name Garvolt.dll. The type is what identifies a row.
const QueryTypeRow kQueryTypes[] = {
    {9, "Платежное поручение", "Abernyx.dll"},
    {10, "Периодическая подписка", "Ovalent.dll"},
    {18, "Платежное поручение в валюте", "Mordavine.dll"},
    {25, "Запрос типа 25", "Tavisco.dll"},
    {29, "Платежное требование", "Estravon.dll"},
    {30, "Реестр платежных требований", "Harnoval.dll"},
    {42, "Реестр заявок", "Verizaz.dll"},
    {48, "Клиентский перевод Cindravel", "Cindravel.dll"},
    {49, "Клиентский перевод Cindravel в Россию", "Dunstaval.dll"},
    {51, "Уведомление о проведении валютной операции", "Yarrowel.dll"},
    {56, "Информация о платеже в иностранной валюте по внешнеторговому договору с резидентом",
     "Mervantis.dll"},
    {62, "Платежное поручение с конверсией", "Lindoval.dll"},
    {63, "Платежное поручение с покупкой", "Cindravel.dll"},
    {64, "Запрос типа 64", "Bostrane.dll"},
    {65, "Запрос типа 65", "Ranvold.dll"},
    {74, "Заявление на возобновление накопления денежных средств", "Kalvenit.dll"},
    {75, "Запрос типа 75", "Zentrope.dll"},
    {76, "Заявление на приостановление накопления денежных средств", "Jasperol.dll"},
    {77, "Заявление об использовании накопленной суммы денежных средств", "Albrice.dll"},
    {78, "Заявление на прекращение бронирования денежных средств", "Wendrill.dll"},
    {79, "Заявление на использование денежных средств в счет неотложных нужд для оплаты картотек",
     "Sobrine.dll"},
    {86, "Заявка на установление лимита кассы (валюта)", "Zendaril.dll"},
    {88, "Заявление на бронирование целевых кредитных средств на текущем (расчетном) счете", "Umbrest.dll"},
    {91, "Запрос типа 91", "Ulvestra.dll"},
    {94, "Отзыв платежного требования", "Tamborel2.dll"},
    {102, "Запрос типа 102", "Mistrane.dll"},
    {110, "Запрос типа 110", "Rastowe.dll"},
    {111, "Запрос типа 111", "Gorvantle.dll"},
    {118, "Отзыв заявления на акцепт (рубли)", "Quennel.dll"},
    {119, "Отзыв заявления на акцепт (валюта)", "Quenmoril.dll"},
    {124, "Запрос типа 124", "Delmora.dll"},
    {125, "Заявка о выкупе долевого сертификата (его доли) фонда банковского управления", "Corvanel.dll"},
    {126, "Запрос типа 126", "Varnock.dll"},
    {130, "Постоянно действующее платежное поручение", "Orvantis.dll"},
    {131, "Постоянно действующее платежное поручение в валюте", "Nerrowind.dll"},
    {132, "Отзыв постоянно действующего платежного поручения", "Quistral.dll"},
    {133, "Отзыв постоянно действующего платежного поручения в валюте", "Sablewin.dll"},
    {134, "Отзываемое платежное поручение", "Pyrrelin.dll"},
    {135, "Отзыв платежного поручения в валюте", "Rondelvar.dll"},
    {136, "Запрос типа 136", "Quarmody.dll"},
    {142, "Запрос типа 142", "Lumbrate.dll"},
    {147, "Запрос типа 147", "Mondrak.dll"},
    {148, "Клиентский перевод Cindravel в валюте счета", "Cindravel.dll"},
    {149, "Клиентский перевод Cindravel в российских рублях", "Dunstaval.dll"},
    {154, "Заявление на регистрацию (перерегистрацию) сделки", "Yaldrune.dll"},
    {155, "Информация о поступлении денежных средств по внешнеторговому договору", "Kilmorant.dll"},
    {164, "Заявление на выдачу банковской гарантии", "Helvaron.dll"},
    {165, "Запрос типа 165", "Isterwick.dll"},
    {166, "Запрос типа 166", "Lendravo.dll"},
    {167, "Заявление на изменение условий банковской гарантии", "Jandrevel.dll"},
    {168, "Запрос типа 168", "Marrowind.dll"},
    {169, "Запрос типа 169", "Korvelline.dll"},
    {170, "Запрос типа 170", "Norvestal.dll"},
    {173, "Справка об отсутствии налоговых обязательств", "Urvellin173.dll"},
    {174, "Запрос типа 174", "Quorvan.dll"},
    {176, "Запрос типа 176", "Jasperol176.dll"},
    {177, "Запрос типа 177", "Ombrevel.dll"},
    {178, "Запрос типа 178", "Pelliquin.dll"},
    {189, "Запрос типа 189", "Selvaric.dll"},
    {190, "Дополнительная информация", "Jolvane.dll"},
    {192, "Реквизиты", "Tovrian.dll"},
    {193, "Получить номера счетов IBAN", "Nestoral.dll"},
    {196, "Запрос счетов клиента из банка", "Irvantle.dll"},
    {197, "Заявка на изменение доступа к счетам в ОРТ", "Oldricht.dll"},
    {200, "Запрос на получение номеров карточек и номеров RBS", "Morvique.dll"},
    {207, "Запрос типа 207", "Pastrel.dll"},
    {208, "Зарплатная ведомость", "Amberlin.dll"},
    {210, "Факторинг. Согласие на осуществление факторинга", "Rastowe.dll"},
    {217, "Реестр распределения иностранной валюты", "Glendavor.dll"},
    {229, "ПЛАТЕЖНОЕ ТРЕБОВАНИЕ", "Fenwarrow.dll"},
    {230, "Реестр платежных требований (валюта)", "Ilvastre.dll"},
    {241, "Заявление на заключение договора о корпоративных карточках (прежняя форма)", "Istrane.dll"},
    {243, "Запрос типа 243", "Kestrum.dll"},
    {244, "Запрос типа 244", "Halvode.dll"},
    {245, "Запрос типа 245", "Firmoth.dll"},
    {246, "Запрос типа 246", "Gastrel.dll"},
    {248, "Запрос типа 248", "Jorvale.dll"},
    {252, "Сведения о проводимой валютной операции", "Lanvessor.dll"},
    {253, "Запрос типа 253", "Istrane.dll"},
    {254, "Запрос типа 254", "Perlain.dll"},
    {255, "Заявление на перевыпуск корпоративной карточки", "Calvenor.dll"},
    {260, "Запрос типа 260", "Brellis.dll"},
    {262, "Запрос типа 262", "Brellis.dll"},
    {312, "Заявка на покупку валюты на внебиржевом рынке", "Dravilon.dll"},
    {313, "Заявка на продажу валюты на внебиржевом рынке", "Iscavorn.dll"},
    {314, "Заявка на покупку иностранной валюты на БВФБ", "Cassivel.dll"},
    {315, "Заявка на продажу валюты на БВФБ", "Hastelmir.dll"},
    {331, "Заявка на конверсию", "Fallowin.dll"},
    {333, "Заявка на покупку иностранной валюты на внебиржевом рынке (для нерезидентов )", "Jestravel.dll"},
    {335, "Заявка на продажу валюты на БВФБ", "Gavrindel.dll"},
    {354, "Заявка на покупку иностранной валюты на БВФБ (для нерезидентов )", "Eskrevan.dll"},
    {360, "Отзыв заявки на покупку или продажу валюты", "Brovanic.dll"},
    {400, "Запрос выписки", "Garvolt.dll"},
    {401, "Журнал заявлений на акцепт", "Pellamar.dll"},
    {500, "Реестр документов для финансирования", "Lastova.dll"},
    {502, "Сведения о предприятии", "Tressal.dll"},
    {505, "Запрос типа 505", "Cordavi.dll"},
    {506, "Анкета поручителя", "Ebrinthal.dll"},
    {508, "Заявка на овердрафт", "Faldoric.dll"},
    {600, "Запрос выписки", "Garvolt.dll"},
    {601, "Запрос выписки", "Hollicent.dll"},
    {701, "Запрос типа 701", "Lorvadel.dll"},
    {702, "Запрос типа 702", "Telvane.dll"},
    {703, "Запрос типа 703", "Glimmora.dll"},
    {704, "Запрос типа 704", "Elvantis.dll"},
    {705, "Запрос типа 705", "Ivorel.dll"},
    {706, "Запрос типа 706", "Nebrill.dll"},
    {708, "Запрос типа 708", "Hestrin.dll"},
    {900, "Запрос типа 900", "Kembrin.dll"},
};

// Maps onto AnalyticCodes less directly than the field names suggest: code is AnalyticCode, iso
// goes into Measure, shortName into "Contents#1", and name into AnalyticName. The quantity is a
// double and is bound as one, not through SeedNumber.
struct CurrencyRow {
    long code;
    const char* iso;
    const char* name;
    const char* shortName;
    double quantity;
};

// Both Belarusian roubles are here, 974 for the time before the denomination and 933 after it.
// They share the short name "бел. руб.", so only the code, the ISO letters or the full name tells
// them apart. A currency added here also needs its words in kCurrencyNames or kMoreCurrencyNames;
// at present the two tables together cover each code of this list once.
const CurrencyRow kCurrencies[] = {
    {933, "BYN", "Белорусский рубль", "бел. руб.", 1},
    {974, "BYR", "Белорусский рубль (до деноминации)", "бел. руб.", 1},
    {643, "RUB", "Российский рубль", "рос. руб.", 100},
    {840, "USD", "Доллар США", "долл. США", 1},
    {978, "EUR", "Евро", "евро", 1},
    {985, "PLN", "Польский злотый", "злотый", 10},
    {980, "UAH", "Украинская гривна", "гривна", 100},
    {826, "GBP", "Фунт стерлингов", "фунт ст.", 1},
    {756, "CHF", "Швейцарский франк", "шв. франк", 1},
    {156, "CNY", "Китайский юань", "юань", 10},
    {398, "KZT", "Казахстанский тенге", "тенге", 1000},
    {392, "JPY", "Японская иена", "иена", 100},
};

// The eight forms are positional, and InsertCurrencyNames relies on their order: main and minor
// unit for one, then for two, then for five, then the gender of the main and of the minor unit.
// Fewer than eight would compile and leave null pointers, which SeedText turns into empty texts.
struct CurrencyNamesRow {
    long code;
    const char* forms[8];
};

// Russian needs three noun forms after a number: 1 "белорусский рубль", 2 "белорусских рубля", 5
// "белорусских рублей". The genders are needed because the numerals one and two agree with the
// noun: "два рубля" with М, but "две копейки" with Ж. The euro repeats "евро" in all three places
// because the word does not decline.
const CurrencyNamesRow kCurrencyNames[] = {
    {933,
     {"белорусский рубль", "копейка", "белорусских рубля", "копейки", "белорусских рублей", "копеек", "М",
      "Ж"}},
    {974,
     {"белорусский рубль", "копейка", "белорусских рубля", "копейки", "белорусских рублей", "копеек", "М",
      "Ж"}},
    {643,
     {"российский рубль", "копейка", "российских рубля", "копейки", "российских рублей", "копеек", "М", "Ж"}},
    {840, {"доллар США", "цент", "доллара США", "цента", "долларов США", "центов", "М", "М"}},
    {978, {"евро", "цент", "евро", "цента", "евро", "центов", "М", "М"}},
};

// The words of the other currencies of the seed, given to every office by
// a later step (SeedCurrencyWords).
const CurrencyNamesRow kMoreCurrencyNames[] = {
    {985, {"польский злотый", "грош", "польских злотых", "гроша", "польских злотых", "грошей", "М", "М"}},
    {980,
     {"украинская гривна", "копейка", "украинские гривны", "копейки", "украинских гривен", "копеек", "Ж", "Ж"}},
    {826, {"фунт стерлингов", "пенс", "фунта стерлингов", "пенса", "фунтов стерлингов", "пенсов", "М", "М"}},
    {756,
     {"швейцарский франк", "сантим", "швейцарских франка", "сантима", "швейцарских франков", "сантимов", "М",
      "М"}},
    {156, {"китайский юань", "фэнь", "китайских юаня", "фэня", "китайских юаней", "фэней", "М", "М"}},
    {398,
     {"казахстанский тенге", "тиын", "казахстанских тенге", "тиына", "казахстанских тенге", "тиынов", "М", "М"}},
    {392, {"японская иена", "сен", "японские иены", "сены", "японских иен", "сен", "Ж", "Ж"}},
};

// Adds the words of one currency under DocType 0 unless that currency already has such a row.
// SeedVersion1 and SeedCurrencyWords share it, so the second may run on a database that holds some
// of these rows: words an office has edited are kept, and a repeated run adds nothing. Rows of
// another DocType do not count as present.
void InsertCurrencyNames(Database& db, const CurrencyNamesRow& n) {
    // The code is bound twice, first as the value to insert and last for the NOT EXISTS test,
    // which makes ten values for ten placeholders. The eight forms must stay between them in
    // column order, or words land in the wrong case or gender without any error.
    SeedRow(db,
            "INSERT INTO CurrencyNames(Code, DocType, Main1, Minor1, Main2, Minor2, Main5, Minor5, MainGender, "
            "MinorGender) SELECT ?, 0, ?, ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM CurrencyNames "
            "WHERE Code = ? AND DocType = 0)",
            {SeedNumber(n.code), SeedText(n.forms[0]), SeedText(n.forms[1]), SeedText(n.forms[2]),
             SeedText(n.forms[3]), SeedText(n.forms[4]), SeedText(n.forms[5]), SeedText(n.forms[6]),
             SeedText(n.forms[7]), SeedNumber(n.code)});
}

struct AnalyticTypeRow {
    long type;
    const char* name;
};

// These numbers are written out again as literals in the INSERTs of SeedVersion1: banks go under
// type 3, currencies under 4 and the bank setting under 810, so a change here must be made there
// too. Type 550 gets its name only; no entries are added for it in that function.
const AnalyticTypeRow kAnalyticTypes[] = {
    {3, "Банки"},
    {4, "Валюты"},
    {550, "Состояния запросов"},
    {810, "Настройки банка"},
};

} // namespace

// Fills empty tables once. Most of its INSERTs are plain, so a second run would either fail on a
// unique key or double the rows. It opens no transaction, so rows written before a failing
// statement are undone only if the caller holds one. The denomination date is kept as
// day.month.year text in AnalyticName of setting 27. In the demo bank's contents the leading "/"
// matters: parts are counted after it, so "Минск" is part 1, the street part 2, four empty parts
// follow, and "DEMOBY2X" is part 7.
void SeedVersion1(Database& db) {
    // The loops take their length from the arrays, so a new row needs no count changed. It reaches
    // only databases seeded after that; one already in use needs a later step of its own, as
    // SeedCurrencyWords is for the currency words.
    for (const auto& e : kErrors)
        SeedRow(db, "INSERT INTO Errors(ErrNo, Text) VALUES (?, ?)", {SeedNumber(e.code), SeedText(e.text)});

    // PrintForm is bound as text, not as a number: type 9 gives QueryType 9 and PrintForm "9".
    for (const auto& q : kQueryTypes)
        SeedRow(db, "INSERT INTO OrnQueryTypes(QueryType, Name, Module, PrintForm) VALUES (?, ?, ?, ?)",
                {SeedNumber(q.type), SeedText(q.name), SeedText(q.module), Value(std::to_string(q.type))});

    for (const auto& t : kAnalyticTypes)
        SeedRow(db, "INSERT INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (?, ?, 1)",
                {SeedNumber(t.type), SeedText(t.name)});

    // For the Russian rouble this writes AnalyticCode 643, Measure "RUB", Quantity 100, short name
    // "рос. руб." and name "Российский рубль". The two names come last in the value list, short
    // before full, to follow the column order. Task 0 and type 4 are fixed in the SQL.
    for (const auto& c : kCurrencies)
        SeedRow(db,
                "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, Quantity, IsOpen, "
                "\"Contents#1\", "
                "AnalyticName) VALUES (0, 4, ?, ?, ?, 1, ?, ?)",
                {SeedNumber(c.code), SeedText(c.iso), Value(c.quantity), SeedText(c.shortName),
                 SeedText(c.name)});
    for (const auto& n : kCurrencyNames)
        InsertCurrencyNames(db, n);

    // Bank setting 27: the date of the denomination, after which the national
    // currency is 933 "BYN".
    SeedRow(db,
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, "
            "810, 27, 1, ?)",
            {SeedText("01.07.2016")});

    // The demo bank: contents parts are "/"-separated; the city is the first
    // part and the BIC the seventh.
    SeedRow(db,
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, IsOpen, \"Contents#1\", "
            "AnalyticName) "
            "VALUES (0, 3, 795, '', 1, ?, ?)",
            {SeedText("/Минск/пр. Независимости, 1/////DEMOBY2X/"), SeedText("ОАО \"Демобанк\"")});
    // The division's code is the text "795", while the demo bank above has the number 795 as its
    // AnalyticCode. Keep the digits alike in both when the demo bank is changed.
    SeedRow(db, "INSERT INTO BankDivisions(Code, Name) VALUES (?, ?)",
            {SeedText("795"), SeedText("ЦБУ № 1 ОАО \"Демобанк\"")});

    // The demo organisation.
    SeedRow(db,
            "INSERT INTO Passport(PassportNo, ID, MFO, BankName, Adress, FirstFace, SecondFace, CurrDate, "
            "NameFirma, UNN, "
            "TaxNumber, CryptDLL, MailPath) VALUES (1, ?, ?, ?, ?, ?, ?, NULL, ?, ?, 190000020, ?, ?)",
            {SeedText(demo::kSystemName), SeedNumber(demo::kBankCode), SeedText(demo::kBank),
             SeedText(demo::kAddress), SeedText(demo::kFirstFace), SeedText(demo::kSecondFace),
             SeedText(demo::kOrganisation), SeedText(demo::kTaxNumber), SeedText("Vespiran.dll"),
             SeedText("Mail")});
    // Takes its name, tax number and address from the same constants as the Passport row, so the
    // two agree. The account below refers to this client by code 1, and ForgetDemoOrganisation
    // finds it by that code.
    SeedRow(db, "INSERT INTO Clients(ClientCode, Name, UNN, Address) VALUES (1, ?, ?, ?)",
            {SeedText(demo::kOrganisation), SeedText(demo::kTaxNumber), SeedText(demo::kAddress)});
    // The balance account, client part and key of the number are three separate columns, here
    // 3012, 12345678 and 9, in currency 933. DivisionCode is text, so the numeric bank code is
    // converted first; the temporary string lives until the call ends, and SeedText copies it. The
    // IBAN comes from the constant by which ForgetDemoOrganisation later finds this row.
    SeedRow(db,
            "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
            "DivisionCode, DivisionAddress) VALUES (3012, 12345678, 9, 933, ?, 1, 1, ?, ?, ?)",
            {SeedText(demo::kRoubleIban), SeedText(demo::kOrganisation),
             SeedText(std::to_string(demo::kBankCode).c_str()), SeedText(demo::kDivisionAddress)});
    // This officer is not part of what ForgetDemoOrganisation removes, so a database emptied of
    // the demo data still has officer 1.
    SeedRow(db, "INSERT INTO Officers(OfficerID, Name, Prizn, LoginName) VALUES (1, ?, 3, '')",
            {SeedText("Администратор")});
    SeedRow(db, "INSERT INTO ProgramSettings(SettingsNo, ProgramName, BICMode) VALUES (1, ?, 1)",
            {SeedText("OrnClient")});
    // The host's task menu beyond the journal's tasks: the module, the menu
    // text, the export and how the host calls it (Value1: 0 without arguments,
    // 1 with the main window, 2 with the task code as a double), the task code.
    // The mail exchange keeps function code 6, by which the journal knows the
    // mail module in use.
    SeedTasks(db, {
                      {"BRENNOX.DLL", "Почта", "Brennox", 0, 6},
                      {"BRENNOX.DLL", "Параметры почты", "BrennoxParams", 0, 6.01},
                      {"VESPIRAN.DLL", "Параметры криптозащиты", "SetParam", 1, 8.01},
                      {"PARDOVAL.DLL", "Пользовательские справочники", "ConstFirmObject", 0, 10.01},
                      {"WOLVANE.DLL", "Дополнительные параметры", "ExtParamSetup", 0, 10.02},
                      {"_YRVOLIN.DLL", "Справочники аналитики", "_YRVOLIN", 2, 26},
                      {"WISTROMEL.DLL", "Пользователи", "MainUsersEdit", 0, 25.01},
                      {"WISTROMEL.DLL", "Роли", "MainRolesEdit", 0, 25.02},
                      {"CALDOMIR.DLL", "Навигатор запросов", "Caldomir", 0, 10},
                  });
    // Comes last, after the error texts and analytic types above are in place, because it adds to
    // the same tables with INSERT OR IGNORE and so gives way to what they hold already.
    SeedFirmDictionaries(db);
}

// Blanks the Passport and Clients rows instead of deleting them, so that row 1 of each is still
// there to be filled in. It does not compare the contents with the demo values: whatever stands in
// those rows is erased, so it must run before an office enters its own organisation. The demo
// bank, its division, the officer and the settings are left. The three statements run separately,
// and only a transaction of the caller makes them one change.
void ForgetDemoOrganisation(Database& db) {
    // What names the organisation, its bank, its key and its people; the
    // program's own settings (its crypto library, the mail's folder) stay.
    Statement(db, "UPDATE Passport SET ID = '', MFO = 0, BankName = '', Adress = '', FirstFace = '', "
                  "SecondFace = '', NameFirma = '', UNN = '', TaxNumber = 0 WHERE PassportNo = 1")
        .Run();
    // Client 1 keeps its row and code, so accounts that refer to ClientCode 1 still find a client.
    Statement(db, "UPDATE Clients SET Name = '', UNN = '', Address = '' WHERE ClientCode = 1").Run();
    // Matched by IBAN and not by client, so other accounts entered for client 1 stay. If the demo
    // account's IBAN was edited, nothing matches and the row remains.
    Statement(db, "DELETE FROM OrnAccounts WHERE IBAN = ?").Bind(1, SeedText(demo::kRoubleIban)).Run();
}

// The words of every currency the seed names, for the amounts in words of
// the documents in that currency; an office's own words stay as it has them.
void SeedCurrencyWords(Database& db) {
    // Goes through the same conditional insert as the first five currencies, so it can run on a
    // database where some of these words were already entered.
    for (const auto& n : kMoreCurrencyNames)
        InsertCurrencyNames(db, n);
}

} // namespace orn::db
