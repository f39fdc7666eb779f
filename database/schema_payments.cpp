// Tables and seed of the payment documents: the budget payment codes, the
// directory of treasury and local budget payees with the codes each kind of
// budget account takes, the payment order's parameter definitions and the
// small dictionaries its check reads (payment sequences, salary months,
// identity document types, the base value).
#include <string>

#include "database.h"
#include "pgsql.h"
#include "schema.h"
#include "seeding.h"
#include "shared.h"

namespace orn::db {

namespace {

const char* const kPaymentTables = R"SQL(
-- Budget payment codes: chapter and article (digits 2-3 and 4-5 of the code).
CREATE TABLE BudgetPayCodes (
  Chapter INTEGER NOT NULL,
  Article INTEGER NOT NULL,
  Name TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (Chapter, Article));

-- Which budget codes a kind of budget account takes: balance account and the
-- two characters of the client part that name the treasury client kind.
CREATE TABLE BudgetPayCodeAccounts (
  Code TEXT NOT NULL,
  AccBalance INTEGER NOT NULL,
  AccClient TEXT NOT NULL,
  PRIMARY KEY (Code, AccBalance, AccClient));

-- Treasury and local budget payees by account.
CREATE TABLE BudgetPayees (
  Account TEXT NOT NULL,
  CurrCode INTEGER NOT NULL DEFAULT 933,
  BankBIC TEXT NOT NULL DEFAULT '',
  UNP TEXT NOT NULL DEFAULT '',
  Name TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (Account, CurrCode));
)SQL";

struct ParamRow {
    const char* id;
    const char* caption;
    const char* type;
};

// The payment order's parameters as the journal hands them to the form.
const ParamRow kOrderParams[] = {
    {"Version", "Версия формы", "N(5)"},
    {"Name", "Плательщик", "C(140)"},
    {"N_plt", "Номер платежного поручения", "C(10)"},
    {"DatePlt", "Дата платежного поручения", "D"},
    {"SrokPlt", "Дата исполнения", "C(10)"},
    {"Acc", "Счет плательщика", "C(34)"},
    {"MFO1", "Код банка плательщика", "C(11)"},
    {"UNN", "УНП плательщика", "C(9)"},
    {"IsFiz", "Признак ИП", "N(1)"},
    {"PassT", "Тип документа, удостоверяющего личность", "C(2)"},
    {"PassN", "Серия и номер документа", "C(30)"},
    {"PassDate", "Дата выдачи документа", "C(10)"},
    {"PassDep", "Орган, выдавший документ", "C(28)"},
    {"PassIdent", "Идентификационный номер", "C(14)"},
    {"NameAdr", "Адрес плательщика", "C(70)"},
    {"CPI", "Код формы", "C(10)"},
    {"NPI", "Наименование документа", "C(40)"},
    {"ISO", "Код валюты", "N(3)"},
    {"ISON", "Наименование валюты", "C(40)"},
    {"CBU", "ЦБУ", "C(10)"},
    {"CBU2", "ЦБУ получателя", "C(10)"},
    {"Bank1", "Банк плательщика", "C(140)"},
    {"Bank2", "Банк получателя", "C(140)"},
    {"MFO2", "Код банка получателя", "C(11)"},
    {"KorName", "Получатель", "C(140)"},
    {"KorAcc", "Счет получателя", "C(34)"},
    {"UNNRec", "УНП получателя", "C(9)"},
    {"UNN2", "УНП третьего лица", "C(9)"},
    {"004", "Сумма", "N(15,2)"},
    {"ABW", "Сумма прописью", "C(255)"},
    {"NaznText", "Назначение платежа", "C(140)"},
    {"NaznText1", "Назначение платежа (продолжение)", "C(96)"},
    {"NaznText2", "Дополнительная информация для получателя", "C(140)"},
    {"NaznCode", "Код назначения платежа", "N(3)"},
    {"Plat1", "Код платежа в бюджет", "C(5)"},
    {"DateBIS", "Дата BIS", "C(10)"},
    {"OchPlat", "Очередность платежа", "C(2)"},
    {"MonthZP", "Месяц выплаты з/п для оч.платежа 04", "N(2)"},
    {"IsQuick", "Срочно", "N(1)"},
    {"BankNR", "Код банка нерезидента", "C(11)"},
    {"NameBankNR", "Наименование банка нерезидента", "C(140)"},
    {"AccNR", "Счет получателя-нерезидента", "C(34)"},
    {"CodeR", "Код платежа в бюджет (второй)", "C(5)"},
    {"FSZN", "Код ФСЗН", "C(5)"},
    // The additional parameters and the deal registration data.
    {"E", "Расходы по переводу", "C(3)"},
    {"AccComm", "Счет списания комиссии", "C(34)"},
    {"AddAcc", "Дополнительный счет плательщика", "C(34)"},
    {"CO", "Код операции", "C(4)"},
    {"PN1", "Номер паспорта сделки (1)", "C(4)"},
    {"PN2", "Номер паспорта сделки (2)", "C(6)"},
    {"PSPNum3", "Номер паспорта сделки (новый формат)", "C(19)"},
    {"PSPNoReg", "Регистрация сделки не требуется", "N(1)"},
    {"PSPDate", "Дата паспорта сделки", "C(6)"},
    {"PS_Sum", "Сумма паспорта сделки", "N(15,2)"},
    {"PSPCurr", "Валюта паспорта сделки", "N(3)"},
    {"PCurr", "Валюта оценки контракта", "N(3)"},
    {"PDC", "Страна регистрации плательщика", "N(3)"},
    {"PTC", "Страна регистрации поставщика", "N(3)"},
    {"PCC", "Страна регистрации бенефициара", "N(3)"},
    {"PSPField", "Паспорт сделки", "C(70)"},
    {"PltDetail", "Детали платежа", "C(70)"},
    {"KodTNVED", "Коды ТН ВЭД", "C(100)"},
    {"Corr2Acc", "Счет корреспондента банка-корреспондента", "C(34)"},
    {"Corr2BankCode", "Код корреспондента банка-корреспондента", "C(11)"},
    {"Corr2BankName", "Наименование корреспондента банка-корреспондента", "C(140)"},
    {"RefPayTaxID", "Справка об уплате налогов (ID)", "C(20)"},
    {"RefSalaryID", "Список зачисления (ID)", "N(20)"},
    {"RefJolvaneID", "Текстовое сообщение (ID)", "N(20)"},
    {"TypeAcc", "Ставка НДС", "C(255)"},
    {"PayerIDNumber", "Идентификационный номер плательщика", "C(30)"},
    {"BenIDNumber", "Идентификационный номер получателя", "C(30)"},
    {"_Table1", "Список/реестр платежей", "C(100000)"},
    {"ReestrSign", "Признак списка/реестра", "N(2)"},
    {"ReestrAccSign", "Признак счета реестра", "N(1)"},
    {"ReestrNumber", "Номер списка/реестра", "C(10)"},
    {"ReestrDate", "Дата списка/реестра", "C(10)"},
    {"ReestrMonth", "Месяц списка", "C(20)"},
    {"ReestrSumm", "Сумма списка/реестра", "N(15,2)"},
    {"ReestrYear", "Год списка", "C(4)"},
    {"ReestrForWhat", "На зачисление", "C(100)"},
    // The individual recipient (payment type 1) and the salary list's lock.
    {"PaymentType", "Тип платежа", "N(2)"},
    {"FioFL", "ФИО физического лица", "C(70)"},
    {"AccFL", "Счет физического лица", "C(34)"},
    {"DopParam", "Параметр списка зачисления", "C(40)"},
    // Edition 15's overdraft payment and edition 1's processing in the 24/7 mode.
    {"OverDraft", "В счет овердрафта", "N(1)"},
    {"Processing247", "Обработка в режиме 24/7", "N(1)"},
};

const char* const kMonths[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                               "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

void Analytic(Database& db, long type, long code, const char* name, double price = 0) {
    SeedRow(
        db,
        "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, Price) "
        "VALUES (0, ?, ?, 1, ?, ?)",
        {SeedNumber(type), SeedNumber(code), SeedText(name), Value(price)});
}

} // namespace

void CreatePaymentTables(Database& db) {
    db.Exec(kPaymentTables);
    long order = 1;
    for (const ParamRow& p : kOrderParams)
        SeedRow(db,
                "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                "OrderID) "
                "VALUES (9, 0, ?, ?, ?, ?)",
                {SeedText(p.caption), SeedText(p.type), SeedText(p.id), SeedNumber(order++)});
    // Payment sequences 01 to 25 and 50.
    for (long code = 1; code <= 25; ++code) {
        std::string name = "Очередность " + std::to_string(code);
        Analytic(db, 900, code, name.c_str());
    }
    Analytic(db, 900, 50, "Очередность 50");
    for (long m = 1; m <= 12; ++m)
        Analytic(db, 920, m, kMonths[m - 1]);
    Analytic(db, 480, 1, "Паспорт гражданина");
    Analytic(db, 480, 2, "Вид на жительство");
    Analytic(db, 480, 3, "Паспорт гражданина (идентификационный номер)");
    Analytic(db, 480, 6, "Идентификационная карта");
    // The base value (its price), for the thresholds of entrepreneurs' payments.
    Analytic(db, 1518, 1, "Базовая величина", 42.0);
    SeedRow(db, "INSERT INTO BudgetPayCodes(Chapter, Article, Name) VALUES (1, 1, ?)",
            {SeedText("Подоходный налог")});
    SeedRow(db, "INSERT INTO BudgetPayCodes(Chapter, Article, Name) VALUES (1, 2, ?)",
            {SeedText("Налог на прибыль")});
    SeedRow(db, "INSERT INTO BudgetPayCodes(Chapter, Article, Name) VALUES (3, 1, ?)",
            {SeedText("Налог на добавленную стоимость")});
}

namespace {
// The greatest number of each type as the stored numbers stand, once.
constexpr const char* kNumbersStored =
    "INSERT INTO OrnDocumentNumbers(QueryType, Number) SELECT q.QueryType, max(CAST(p.Value AS INTEGER)) "
    "FROM OrnQueryInputParam p JOIN OrnQuery q ON q.ID = p.QueryID WHERE " ORN_DOCUMENT_NUMBER_ROW(
        "p") " AND NOT EXISTS (SELECT 1 FROM OrnDocumentNumbers) GROUP BY q.QueryType";
// The rows that may hold a document number: the others pass the trigger by.
// Comparisons one by one: the embedded engine reads a list of more than two
// values with IN into a table it makes afresh at every row written, the
// greater part of what storing a parameter row costs.
constexpr const char* kNumberNames =
    "(NEW.NameParam = 'N_plt' OR NEW.NameParam = 'Num' OR NEW.NameParam = '002' OR NEW.NameParam = 'Number')";

// The embedded engine's triggers test a row's value without calling a
// function: a statement whose triggers call one may fail halfway, and the
// engine then copies each page that every parameter row's insert changes
// into a statement journal first, a good part of what storing a row costs.
// A value holds a number when, after its spaces, it begins with a digit:
// it begins with one, or it begins with a space and lies in one of the
// ranges of the values of so many spaces and a digit (OrnNumberStarts, a
// row for each count of spaces a stored piece of a value can begin with),
// the first range that ends past it found by its key. Nothing in the insert
// can fail once the row is written, so it need not be undone by itself.
constexpr const char* kValueText = "CAST(NEW.Value AS TEXT)";

std::string NumberNoted() {
    const std::string v = kValueText;
    return std::string("INSERT OR FAIL INTO OrnDocumentNumbers(QueryType, Number) SELECT q.QueryType, "
                       "CAST(NEW.Value AS INTEGER) FROM OrnQuery q WHERE q.ID = NEW.QueryID AND ") +
           ORN_DOCUMENT_NUMBER_NAME("NEW") + " AND (" + v + " >= '0' AND " + v + " < ':' OR " + v +
           " >= ' ' AND " + v + " < '!' AND (SELECT s.Low FROM OrnNumberStarts s WHERE s.High > " + v +
           " ORDER BY s.High LIMIT 1) <= " + v + ") AND CAST(NEW.Value AS INTEGER) <= " +
           ORN_GREATEST_DOCUMENT_NUMBER;
}

// The server's note of a stored number: its leading digits, when it has no
// more than a document number can (a longer run is no number of the type's,
// and would not fit the counter).
void NoteServerDocumentNumbers(PgConnection& pg) {
    pg.ExecNative(
        "CREATE OR REPLACE FUNCTION orn_note_document_number() RETURNS trigger LANGUAGE plpgsql SECURITY "
        "DEFINER SET search_path = public, pg_temp AS $$ DECLARE d text := coalesce(nullif(ltrim(substring("
        "NEW.Value from '^ *([0-9]+)'), '0'), ''), '0'); BEGIN "
        "IF NEW.Value ~ '^ *[0-9]' AND length(d) <= length('" ORN_GREATEST_DOCUMENT_NUMBER "') THEN "
        "INSERT INTO OrnDocumentNumbers(QueryType, Number) SELECT q.QueryType, CAST(d AS bigint) FROM OrnQuery q "
        "WHERE q.ID = NEW.QueryID AND " ORN_DOCUMENT_NUMBER_NAME("NEW") "; END IF; RETURN NULL; END $$");
}

// The embedded engine's triggers that note a stored number.
void NoteDocumentNumbers(Database& db) {
    db.Exec("CREATE TABLE IF NOT EXISTS OrnNumberStarts (High TEXT PRIMARY KEY, Low TEXT NOT NULL) "
            "WITHOUT ROWID");
    db.Exec("INSERT OR IGNORE INTO OrnNumberStarts(High, Low) WITH RECURSIVE s(Run) AS (SELECT ' ' UNION "
            "ALL SELECT Run || ' ' FROM s WHERE length(Run) < 255) SELECT Run || ':', Run || '0' FROM s");
    db.Exec("DROP TRIGGER IF EXISTS OrnDocumentNumberStored");
    db.Exec("DROP TRIGGER IF EXISTS OrnDocumentNumberChanged");
    // The engine runs a row's trigger in a frame of its own, made and freed
    // for every parameter row written, the rows of no number too (their
    // WHEN is asked inside it), and the frame grows with what the trigger's
    // statements need. The rows' triggers hand a number's row to a view's
    // trigger, whose frame only those rows make.
    db.Exec("DROP VIEW IF EXISTS OrnDocumentNumberRows");
    db.Exec("CREATE VIEW OrnDocumentNumberRows AS SELECT 0 AS QueryID, '' AS NameParam, '' AS Value WHERE 0");
    db.Exec(("CREATE TRIGGER OrnDocumentNumberNoted INSTEAD OF INSERT ON OrnDocumentNumberRows BEGIN " +
             NumberNoted() + "; END")
                .c_str());
    for (const char* when : {"AFTER INSERT", "AFTER UPDATE OF NameParam, Value"})
        db.Exec((std::string("CREATE TRIGGER OrnDocumentNumber") + (when[6] == 'I' ? "Stored" : "Changed") +
                 " " + when + " ON OrnQueryInputParam WHEN " + kNumberNames +
                 " BEGIN INSERT INTO OrnDocumentNumberRows(QueryID, NameParam, Value) VALUES (NEW.QueryID, "
                 "NEW.NameParam, NEW.Value); END")
                    .c_str());
}
} // namespace

// The document numbers of each query type, one row for each number stored
// (a trigger of the parameter rows, whichever way they are written, in the
// storing transaction), so that the last number is read at once by their
// index, not drawn from every stored parameter. Writers of one type do not
// wait for each other's numbers; on a server a caller that reads the number
// inside its storing transaction holds the type's numbering until it ends
// (orn_last_document_number).
void CreateDocumentNumberCounter(Database& db) {
    PgConnection* pg = db.Server();
    const char* table = "CREATE TABLE IF NOT EXISTS OrnDocumentNumbers (QueryType BIGINT NOT NULL, "
                        "Number BIGINT NOT NULL)";
    const char* index =
        "CREATE INDEX IF NOT EXISTS OrnDocumentNumbersLast ON OrnDocumentNumbers (QueryType, Number)";
    if (!pg) {
        db.Exec(table);
        db.Exec(index);
        db.Exec(kNumbersStored);
        NoteDocumentNumbers(db);
        return;
    }
    pg->ExecNative(table);
    pg->ExecNative(index);
    pg->Exec(kNumbersStored);
    const std::string definer = " SECURITY DEFINER SET search_path = public, pg_temp AS $$ ";
    // The trigger runs with the owner's rights: every user's numbers are
    // noted, and no user writes the table by himself.
    NoteServerDocumentNumbers(*pg);
    pg->ExecNative("DROP TRIGGER IF EXISTS OrnDocumentNumberStored ON OrnQueryInputParam");
    pg->ExecNative("CREATE TRIGGER OrnDocumentNumberStored AFTER INSERT OR UPDATE OF NameParam, Value ON "
                   "OrnQueryInputParam FOR EACH ROW WHEN (" +
                   std::string(kNumberNames) + ") EXECUTE FUNCTION orn_note_document_number()");
    // Read inside a storing transaction, the number is the type's until the
    // transaction ends: another that numbers a document of the type the same
    // way waits, then reads the number this one stored. Outside one the lock
    // goes with the statement.
    pg->ExecNative("CREATE OR REPLACE FUNCTION orn_last_document_number(p_type bigint) RETURNS bigint "
                   "LANGUAGE plpgsql VOLATILE" +
                   definer +
                   "DECLARE n bigint; BEGIN PERFORM pg_advisory_xact_lock(738504, p_type::integer); " +
                   "SELECT coalesce(max(Number), 0) INTO n FROM OrnDocumentNumbers WHERE QueryType = p_type; "
                   "RETURN n; END $$");
    pg->ExecNative("REVOKE ALL ON OrnDocumentNumbers FROM PUBLIC");
}

// On a server the number a form proposes is drawn for its session: each
// draw holds its number (the type and the number, a lock of its own, taken
// only where nobody holds it) until the session draws the type's next or
// ends, so that forms opened one after another, on one workstation or on
// several, propose numbers one after another even before the first is
// stored, and nobody waits for another's draw. A number stored meanwhile is
// seen by the look after the lock; one drawn and never stored is not drawn
// again while a greater one is stored. A session holds one such lock a type
// at most, and draws only for a type the office keeps (OrnQueryTypes) that
// has document numbers, when it may store queries (orn_may_draw_numbers: an
// officer's login, made by the server's rights); for any other it reads the
// last number alone.
void DrawDocumentNumbersApart(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    pg->ExecNative("DO $$ BEGIN IF to_regprocedure('orn_may_draw_numbers()') IS NULL THEN EXECUTE "
                   "'CREATE FUNCTION orn_may_draw_numbers() RETURNS boolean LANGUAGE sql STABLE AS "
                   "$f$ SELECT true $f$'; END IF; END $$");
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_last_document_number(p_type bigint) RETURNS bigint LANGUAGE plpgsql "
        "VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$ "
        "DECLARE n bigint; k bigint; held oid; class bigint := (1::bigint << 30) | (p_type & 1073741823); "
        "BEGIN SELECT coalesce(max(Number), 0) INTO n FROM OrnDocumentNumbers WHERE QueryType = p_type AND "
        "Number <= " ORN_GREATEST_DOCUMENT_NUMBER "; "
        "IF NOT (orn_may_draw_numbers() AND EXISTS (SELECT 1 FROM OrnQueryTypes t WHERE t.QueryType = p_type) "
        "AND (EXISTS (SELECT 1 FROM OrnQueryTypesParam t WHERE t.QueryType = p_type AND t.IdParam IN "
        "('N_plt', 'Num', '002', 'Number')) OR n > 0)) THEN RETURN n; END IF; "
        "FOR held IN SELECT l.objid FROM pg_catalog.pg_locks l WHERE l.locktype = 'advisory' AND l.pid = "
        "pg_catalog.pg_backend_pid() AND l.classid = class::oid AND l.objsubid = 1 AND l.granted LOOP "
        "PERFORM pg_catalog.pg_advisory_unlock((class << 32) | held::bigint); END LOOP; "
        "LOOP k := n + 1; "
        "WHILE NOT pg_catalog.pg_try_advisory_lock((class << 32) | (k & 4294967295)) LOOP k := k + 1; END LOOP; "
        "IF NOT EXISTS (SELECT 1 FROM OrnDocumentNumbers WHERE QueryType = p_type AND Number >= k AND Number <= "
        ORN_GREATEST_DOCUMENT_NUMBER ") THEN RETURN k - 1; END IF; "
        "PERFORM pg_catalog.pg_advisory_unlock((class << 32) | (k & 4294967295)); "
        "SELECT coalesce(max(Number), 0) INTO n FROM OrnDocumentNumbers WHERE QueryType = p_type AND Number <= "
        ORN_GREATEST_DOCUMENT_NUMBER "; END LOOP; "
        "END $$");
}

// The triggers that note a stored number, as CreateDocumentNumberCounter
// makes them now, in a database made before (the server's read their list
// of names as they are).
void RedefineDocumentNumberTriggers(Database& db) {
    if (!db.Server()) NoteDocumentNumbers(db);
}

// A number longer than a document's is noted no more, and the draw passes by
// one noted before (database/shared.h).
void BoundDocumentNumbers(Database& db) {
    if (PgConnection* pg = db.Server()) {
        NoteServerDocumentNumbers(*pg);
        DrawDocumentNumbersApart(db);
    } else {
        NoteDocumentNumbers(db);
    }
}

// On a database server a new query takes its ID from a sequence, which
// never gives one twice and makes no store wait for another's commit (a
// counter's row would). It starts past every ID given out; an ID stored or
// set past it by other means (the passport's counter moved by the
// administrator, a query restored with its ID) moves it on, under a lock of
// that move alone.
void CreateServerQueryIds(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg) return;
    pg->ExecNative("CREATE SEQUENCE IF NOT EXISTS orn_query_ids");
    pg->ExecNative("SELECT setval('orn_query_ids', greatest(orn_next_query_id(), (SELECT CASE WHEN is_called "
                   "THEN last_value + 1 ELSE last_value END FROM orn_query_ids)), false)");
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_take_query_id() RETURNS bigint LANGUAGE plpgsql VOLATILE "
        "SECURITY DEFINER SET search_path = public, pg_temp AS $$ DECLARE v bigint; m bigint; BEGIN "
        "v := nextval('orn_query_ids'); m := orn_next_query_id(); "
        "IF m > v THEN PERFORM pg_advisory_xact_lock(738503); v := nextval('orn_query_ids'); "
        "m := orn_next_query_id(); IF m > v THEN PERFORM setval('orn_query_ids', m); v := m; END IF; "
        "END IF; RETURN v; END $$");
    pg->ExecNative("REVOKE ALL ON SEQUENCE orn_query_ids FROM PUBLIC");
    // Whether the sequence gave the ID to this session last (the ID of the
    // query it is storing).
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_taken_query_id(p_id bigint) RETURNS boolean LANGUAGE plpgsql "
        "VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN "
        "RETURN p_id = currval('orn_query_ids'); EXCEPTION WHEN object_not_in_prerequisite_state "
        "THEN RETURN false; END $$");
    // As on the embedded engine, the counter keeps the ID of a query that
    // goes, so that the last ID given out stays what it was.
    pg->ExecNative(
        "CREATE OR REPLACE FUNCTION orn_keep_query_id() RETURNS trigger LANGUAGE plpgsql "
        "SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN "
        "INSERT INTO Passport(PassportNo, LastQueryID) VALUES (1, OLD.ID) ON CONFLICT (PassportNo) "
        "DO UPDATE SET LastQueryID = greatest(Passport.LastQueryID, excluded.LastQueryID); "
        "RETURN NULL; END $$");
    for (const char* table : {"OrnQuery", "OrnQueryArc"}) {
        pg->ExecNative(std::string("DROP TRIGGER IF EXISTS ") + table + "IdKept ON " + table);
        pg->ExecNative(std::string("CREATE TRIGGER ") + table + "IdKept AFTER DELETE ON " + table +
                       " FOR EACH ROW EXECUTE FUNCTION orn_keep_query_id()");
    }
}

} // namespace orn::db
