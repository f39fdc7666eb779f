#include "schema.h"

#include <string>

#include "database.h"
#include "pgsql.h"
#include "serverrights_answers.h"
#include "signrules.h"

namespace orn::db {

namespace {

// Dates are texts "YYYY-MM-DD HH:MM:SS.fff" (they sort as they read); an empty
// date is NULL. Money is REAL as the callers pass it.
const char* const kVersion1 = R"SQL(
CREATE TABLE SchemaVersion (Version INTEGER NOT NULL);

CREATE TABLE Errors (
  ErrNo INTEGER PRIMARY KEY,
  Text TEXT NOT NULL);

CREATE TABLE Passport (
  PassportNo INTEGER PRIMARY KEY CHECK (PassportNo = 1),
  ID TEXT NOT NULL DEFAULT '',
  MFO INTEGER NOT NULL DEFAULT 0,
  BankName TEXT NOT NULL DEFAULT '',
  Adress TEXT NOT NULL DEFAULT '',
  FirstFace TEXT NOT NULL DEFAULT '',
  SecondFace TEXT NOT NULL DEFAULT '',
  CurrDate TEXT,
  UpgradeVersion INTEGER NOT NULL DEFAULT 0,
  TaxNumber INTEGER NOT NULL DEFAULT 0,
  ExtrBISLimit REAL NOT NULL DEFAULT 0,
  IsUseRightsQuery INTEGER NOT NULL DEFAULT 0,
  NameFirma TEXT NOT NULL DEFAULT '',
  CryptDLL TEXT NOT NULL DEFAULT '',
  MailPath TEXT NOT NULL DEFAULT '',
  MailPassword TEXT NOT NULL DEFAULT '',
  UNN TEXT NOT NULL DEFAULT '',
  LastQueryID INTEGER NOT NULL DEFAULT 0);

CREATE TABLE OrnQuery (
  ID INTEGER PRIMARY KEY,
  QueryType INTEGER NOT NULL,
  AccBalance INTEGER NOT NULL DEFAULT 0,
  AccClient INTEGER NOT NULL DEFAULT 0,
  AccKey INTEGER NOT NULL DEFAULT 0,
  "InputParam#1" TEXT, "InputParam#2" TEXT, "InputParam#3" TEXT,
  "InputParam#4" TEXT, "InputParam#5" TEXT, "InputParam#6" TEXT,
  ErrorType INTEGER NOT NULL DEFAULT 0,
  ErrorCode INTEGER NOT NULL DEFAULT 0,
  Status INTEGER NOT NULL DEFAULT 0,
  DateTimeSent TEXT,
  DateTimeIn TEXT,
  DateTimeAnswer TEXT,
  Officer INTEGER NOT NULL DEFAULT 0,
  Answer TEXT,
  SignState INTEGER NOT NULL DEFAULT 0);
CREATE INDEX OrnQueryTypeIn ON OrnQuery (QueryType, DateTimeIn);

CREATE TABLE OrnQueryInputParam (
  QueryID INTEGER NOT NULL,
  NumParam INTEGER NOT NULL,
  NameParam TEXT NOT NULL,
  Value TEXT,
  PRIMARY KEY (QueryID, NumParam));

CREATE TABLE OrnQueryArc (
  ID INTEGER PRIMARY KEY,
  QueryType INTEGER NOT NULL,
  AccBalance INTEGER NOT NULL DEFAULT 0,
  AccClient INTEGER NOT NULL DEFAULT 0,
  AccKey INTEGER NOT NULL DEFAULT 0,
  "InputParam#1" TEXT, "InputParam#2" TEXT, "InputParam#3" TEXT,
  "InputParam#4" TEXT, "InputParam#5" TEXT, "InputParam#6" TEXT,
  ErrorType INTEGER NOT NULL DEFAULT 0,
  ErrorCode INTEGER NOT NULL DEFAULT 0,
  Status INTEGER NOT NULL DEFAULT 0,
  DateTimeSent TEXT,
  DateTimeIn TEXT,
  DateTimeAnswer TEXT,
  Officer INTEGER NOT NULL DEFAULT 0,
  Answer TEXT,
  SignState INTEGER NOT NULL DEFAULT 0);

CREATE TABLE OrnQueryArcInputParam (
  QueryID INTEGER NOT NULL,
  NumParam INTEGER NOT NULL,
  NameParam TEXT NOT NULL,
  Value TEXT,
  PRIMARY KEY (QueryID, NumParam));

CREATE TABLE OrnQueryInputParamForCheck (
  QueryID INTEGER NOT NULL,
  NumParam INTEGER NOT NULL,
  NameParam TEXT NOT NULL,
  Value TEXT,
  PRIMARY KEY (QueryID, NumParam));

CREATE TABLE OrnQueryTypes (
  QueryType INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  Mode TEXT NOT NULL DEFAULT '',
  Text3 TEXT NOT NULL DEFAULT '', Text4 TEXT NOT NULL DEFAULT '', Text5 TEXT NOT NULL DEFAULT '',
  Text6 TEXT NOT NULL DEFAULT '', Text7 TEXT NOT NULL DEFAULT '', Text8 TEXT NOT NULL DEFAULT '',
  PrintForm TEXT NOT NULL DEFAULT '',
  MailCode TEXT NOT NULL DEFAULT '',
  ShortText3 TEXT NOT NULL DEFAULT '',
  Option1 INTEGER NOT NULL DEFAULT 1,
  Option2 INTEGER NOT NULL DEFAULT 0,
  Option3 INTEGER NOT NULL DEFAULT 0,
  ExchangeClass TEXT NOT NULL DEFAULT '',
  Module TEXT NOT NULL DEFAULT '',
  AccountKind INTEGER NOT NULL DEFAULT 1,
  Option0 INTEGER NOT NULL DEFAULT 0);

CREATE TABLE OrnQueryTypesParam (
  QueryType INTEGER NOT NULL,
  Direction INTEGER NOT NULL,
  NameParam TEXT NOT NULL DEFAULT '',
  Type TEXT NOT NULL DEFAULT '',
  IdParam TEXT NOT NULL,
  OrderID INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (QueryType, Direction, IdParam));

CREATE TABLE AnalyticTypes (
  AnalyticType INTEGER PRIMARY KEY,
  IsQuantityCompute INTEGER NOT NULL DEFAULT 0,
  "RelationAnType#1" INTEGER NOT NULL DEFAULT 0, "RelationAnType#2" INTEGER NOT NULL DEFAULT 0,
  "RelationAnType#3" INTEGER NOT NULL DEFAULT 0, "RelationAnType#4" INTEGER NOT NULL DEFAULT 0,
  "RelationAnType#5" INTEGER NOT NULL DEFAULT 0,
  Name TEXT NOT NULL DEFAULT '',
  IsSystem INTEGER NOT NULL DEFAULT 0,
  "Applications#1" TEXT NOT NULL DEFAULT '', "Applications#2" TEXT NOT NULL DEFAULT '',
  "Applications#3" TEXT NOT NULL DEFAULT '',
  "ApplicStructure#1" TEXT NOT NULL DEFAULT '', "ApplicStructure#2" TEXT NOT NULL DEFAULT '',
  "ApplicStructure#3" TEXT NOT NULL DEFAULT '');

-- One table for the client's own dictionary (Task 0) and the dictionaries of tasks.
CREATE TABLE AnalyticCodes (
  Task REAL NOT NULL DEFAULT 0,
  AnalyticType INTEGER NOT NULL,
  AnalyticCode INTEGER NOT NULL,
  Measure TEXT NOT NULL DEFAULT '',
  Price REAL NOT NULL DEFAULT 0,
  Quantity REAL NOT NULL DEFAULT 0,
  IsOpen INTEGER NOT NULL DEFAULT 1,
  "RelationAnType#1" INTEGER NOT NULL DEFAULT 0, "RelationAnCode#1" INTEGER NOT NULL DEFAULT 0,
  "RelationAnType#2" INTEGER NOT NULL DEFAULT 0, "RelationAnCode#2" INTEGER NOT NULL DEFAULT 0,
  "RelationAnType#3" INTEGER NOT NULL DEFAULT 0, "RelationAnCode#3" INTEGER NOT NULL DEFAULT 0,
  "RelationAnType#4" INTEGER NOT NULL DEFAULT 0, "RelationAnCode#4" INTEGER NOT NULL DEFAULT 0,
  "RelationAnType#5" INTEGER NOT NULL DEFAULT 0, "RelationAnCode#5" INTEGER NOT NULL DEFAULT 0,
  "Contents#1" TEXT NOT NULL DEFAULT '',
  "Contents#2" TEXT NOT NULL DEFAULT '',
  "Contents#3" TEXT NOT NULL DEFAULT '',
  AnalyticName TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (Task, AnalyticType, AnalyticCode));

-- Name forms of a currency for amounts in words; DocType 0 serves every document kind.
CREATE TABLE CurrencyNames (
  Code INTEGER NOT NULL,
  DocType INTEGER NOT NULL DEFAULT 0,
  Main1 TEXT NOT NULL DEFAULT '', Minor1 TEXT NOT NULL DEFAULT '',
  Main2 TEXT NOT NULL DEFAULT '', Minor2 TEXT NOT NULL DEFAULT '',
  Main5 TEXT NOT NULL DEFAULT '', Minor5 TEXT NOT NULL DEFAULT '',
  MainGender TEXT NOT NULL DEFAULT '', MinorGender TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (Code, DocType));

CREATE TABLE BankDivisions (
  Code TEXT PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '');

CREATE TABLE Clients (
  ClientCode INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  UNN TEXT NOT NULL DEFAULT '',
  Address TEXT NOT NULL DEFAULT '');

-- The client's accounts: one row per account and currency, with its IBAN.
CREATE TABLE OrnAccounts (
  AccBalance INTEGER NOT NULL,
  AccClient INTEGER NOT NULL,
  AccKey INTEGER NOT NULL,
  Curr INTEGER NOT NULL DEFAULT 933,
  IBAN TEXT NOT NULL DEFAULT '',
  ClientID INTEGER NOT NULL DEFAULT 0,
  ClientCode INTEGER NOT NULL DEFAULT 0,
  AccType INTEGER NOT NULL DEFAULT 0,
  IsOpen INTEGER NOT NULL DEFAULT 1,
  IsCash INTEGER NOT NULL DEFAULT 1,
  FullAccess INTEGER NOT NULL DEFAULT 1,
  Officer INTEGER NOT NULL DEFAULT -1,
  Name TEXT NOT NULL DEFAULT '',
  DivisionCode TEXT NOT NULL DEFAULT '',
  DivisionAddress TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (AccBalance, AccClient, AccKey, Curr));

CREATE TABLE Officers (
  OfficerID INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  Prizn INTEGER NOT NULL DEFAULT 3,
  LoginName TEXT NOT NULL DEFAULT '');

CREATE TABLE ProgramSettings (
  SettingsNo INTEGER PRIMARY KEY CHECK (SettingsNo = 1),
  ProgramName TEXT NOT NULL DEFAULT '',
  BICMode INTEGER NOT NULL DEFAULT 0);

CREATE TABLE DocTypes (
  ID INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  DocType INTEGER NOT NULL DEFAULT 0,
  ShortCode TEXT NOT NULL DEFAULT '');

-- The host's module functions (task table).
CREATE TABLE DLLFunc (
  FuncNo INTEGER PRIMARY KEY,
  ModuleName TEXT NOT NULL DEFAULT '',
  Caption TEXT NOT NULL DEFAULT '',
  ModulePath TEXT NOT NULL DEFAULT '',
  Value1 INTEGER NOT NULL DEFAULT 0,
  Value2 INTEGER NOT NULL DEFAULT 0,
  Value3 INTEGER NOT NULL DEFAULT 0,
  FuncCode REAL NOT NULL DEFAULT 0);

CREATE TABLE TaskRights (
  Task REAL PRIMARY KEY,
  IsCheck INTEGER NOT NULL DEFAULT 0);

CREATE TABLE ABSSetup (
  Identifier INTEGER PRIMARY KEY,
  Code TEXT NOT NULL DEFAULT '');

-- Extra parameters of dictionary objects (the passport is kind 3, object 1).
CREATE TABLE AddParams (
  TypeObject INTEGER NOT NULL,
  ObjID INTEGER NOT NULL,
  ParamID TEXT NOT NULL,
  Field2 INTEGER NOT NULL DEFAULT -1,
  Field3 INTEGER NOT NULL DEFAULT 0,
  Caption TEXT NOT NULL DEFAULT '',
  Format TEXT NOT NULL DEFAULT '',
  Kind INTEGER NOT NULL DEFAULT 1,
  Field7 INTEGER NOT NULL DEFAULT 0,
  Value TEXT NOT NULL DEFAULT '',
  DisplayText TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (TypeObject, ObjID, ParamID));

-- Definitions of the extended parameters of each object type (the user
-- dictionaries are object types); the objects' values are kept in AddParams.
CREATE TABLE AddParamsSetup (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  TypeObject INTEGER NOT NULL,
  ParamID TEXT NOT NULL,
  ParamName TEXT NOT NULL DEFAULT '',
  ParamType INTEGER NOT NULL DEFAULT 1,
  ParamTypeExt INTEGER NOT NULL DEFAULT 0,
  UNIQUE (TypeObject, ParamID));

-- Tasks whose rights are switched on and that the user of this workplace does
-- not hold (IsCheckRightsTask answers -1600 for them).
CREATE TABLE TaskRightsDenied (Task REAL PRIMARY KEY);
)SQL";

void CreateLeadParamIndex(Database& db) {
    db.Exec("CREATE INDEX OrnQueryInputParamLead ON OrnQueryInputParam (NameParam, Value, NumParam, QueryID) "
            "WHERE " ORN_LEAD_PARAM_ROWS);
}

} // namespace

// The embedded engine keeps a query's parameter rows in the order of their
// key, the query and the row's number, without a row number of their own:
// a row stored is one entry written, not a row and an entry of the key's
// index, and a query's rows are read where they lie. The table's index and
// triggers go with the old table and are made again (the triggers by the
// step after).
void KeyInputParamsByQuery(Database& db) {
    if (db.IsServer()) return;
    db.Exec(R"SQL(
CREATE TABLE OrnQueryInputParamByQuery (
  QueryID INTEGER NOT NULL,
  NumParam INTEGER NOT NULL,
  NameParam TEXT NOT NULL,
  Value TEXT,
  PRIMARY KEY (QueryID, NumParam)) WITHOUT ROWID;
INSERT INTO OrnQueryInputParamByQuery (QueryID, NumParam, NameParam, Value)
  SELECT QueryID, NumParam, NameParam, Value FROM OrnQueryInputParam;
DROP TABLE OrnQueryInputParam;
ALTER TABLE OrnQueryInputParamByQuery RENAME TO OrnQueryInputParam;
)SQL");
    CreateLeadParamIndex(db);
}

// The input check's copy of a text is keyed by its check, not by the query:
// two checks never write one key, so one session's copy, uncommitted, never
// stands in another's way (a new document's copies all had the query ID 0).
// On a server each session's checks take a key of their own, the session's
// process number (negative, as no query's ID is), which no other session
// running can hold. The copies are never kept: the table is made anew.
void KeyInputChecksApart(Database& db) {
    db.Exec(R"SQL(
DROP TABLE IF EXISTS OrnQueryInputParamForCheck;
CREATE TABLE OrnQueryInputParamForCheck (
  CheckID INTEGER NOT NULL DEFAULT 0,
  QueryID INTEGER NOT NULL,
  NumParam INTEGER NOT NULL,
  NameParam TEXT NOT NULL,
  Value TEXT,
  PRIMARY KEY (CheckID, NumParam));
)SQL");
    if (PgConnection* pg = db.Server())
        pg->ExecNative("ALTER TABLE ornqueryinputparamforcheck ALTER COLUMN CheckID SET DEFAULT "
                       "(- pg_catalog.pg_backend_pid())");
}

void PlainTaskModuleNames(Database& db) {
    db.Exec("UPDATE DLLFunc SET ModuleName = substr(ModuleName, 5) WHERE upper(substr(ModuleName, 1, 4)) IN "
            "('RES\\', 'RES/')");
}

const std::vector<SchemaStep>& SchemaSteps() {
    static const std::vector<SchemaStep> steps = {
        [](Database& db) {
            db.Exec(kVersion1);
            SeedVersion1(db);
        },
        CreateMailTables,
        CreateJournalTables,
        CreatePaymentTables,
        SchemaSignatures,
        CreateStateHistoryTables,
        CreateSignGroupTables,
        // The mail exchange selects the few queries of a state among years of them.
        [](Database& db) { db.Exec("CREATE INDEX OrnQueryStatus ON OrnQuery (Status)"); },
        CreateBranchMailTables,
        CreateAnalyticDictionaryTables,
        CreateUserTables,
        CreateAdminTables,
        CreateKeyQueryTypes,
        CreateVantreelTasks,
        CreateStatementTypes,
        CreateForeignTradeSeed,
        CreateBudgetDirectories,
        CreateCurrencyTables,
        CreateCashLimitSeed,
        CreateStatementRequestTypes,
        CreateCurrencyCreditAndRecallSeed,
        CreateCurrencyReceiptRegister,
        CreateCurrencyNonResidentSeed,
        CreatePaymentRequestTables,
        CreateTaxCertificateSeed,
        CreateBudgetSignsTasks,
        CreateAccountCertSeed,
        CreateAcquiringSeed,
        CreateCashSeed,
        CreateCurrencyOrderSeed,
        CreateSwiftTransferSeed,
        CreateBankDirectoryTables,
        CreateNaznTemplateTables,
        CreatePaymentRequestForms,
        CreateServerFunctions,
        CreateRecallSeed,
        NamePaymentQueryTypes,
        CreateRegisterTasks,
        CreateSendClaimTables,
        CreateCardRecallSeed,
        SetConversionRateFormats,
        CreateCardIndexSeed,
        CreateFinancingTables,
        NameCardIndexQueryTypes,
        CreateAccountsSeed,
        CreateAcceptanceSeed,
        CreateFactoringSeed,
        NameSendStates,
        // The duplicate check of an imported query looks up the other queries
        // holding one of its leading parameter rows instead of reading every
        // query of the day. Only the leading rows (where documents carry their
        // number and date): an index of every row cost each stored query a
        // page written for each of its parameters.
        [](Database& db) {
            db.Exec("CREATE INDEX IF NOT EXISTS OrnQueryInputParamLead ON OrnQueryInputParam "
                    "(NameParam, Value, NumParam, QueryID) WHERE NumParam < 4");
        },
        // The mail exchange lists the queries it may send or has to watch
        // (OrnQueryList's mail selection) from this index alone: over years of
        // sent queries it reads a few pages, not a page for each query.
        [](Database& db) {
            db.Exec("CREATE INDEX IF NOT EXISTS OrnQueryMailStates ON OrnQuery (Status, ID, QueryType, "
                    "AccBalance, AccClient, AccKey, ErrorType, ErrorCode, DateTimeSent, DateTimeIn, "
                    "DateTimeAnswer, Officer, Answer) WHERE Status IN (8, 9, 14, 16, 17, 28)");
        },
        // An installation that had the index of every parameter row gets that
        // of the leading rows in its place.
        [](Database& db) {
            db.Exec("DROP INDEX IF EXISTS OrnQueryInputParamValue");
            db.Exec("CREATE INDEX IF NOT EXISTS OrnQueryInputParamLead ON OrnQueryInputParam "
                    "(NameParam, Value, NumParam, QueryID) WHERE NumParam < 4");
        },
        PlainTaskModuleNames,
        // Every type the journal offers prints through a form of the program's
        // "forms.ini": a type seeded without a form's key is keyed by its number.
        [](Database& db) {
            db.Exec("UPDATE OrnQueryTypes SET PrintForm = CAST(QueryType AS TEXT) WHERE PrintForm = ''");
        },
        NameMailStates,
        CreateCardRequestSeed,
        CreateReservationSeed,
        CreateBankMessageSeed,
        CreateSharedNumberFunctions,
        DefineSwiftTransferKin,
        CreatePledgeSeed,
        CreateSalaryAndCardIndexReservationSeed,
        DefineGuaranteeApplications,
        CreateGuaranteeAmendmentSeed,
        CreateQuestionnaireSeed,
        CreateUpgradeTables,
        CreateUpgradeQueryTypes,
        // The duplicate check's index holds at most two of a query's leading
        // rows, its first and its document number, in place of four: each row
        // held costs every stored query a page of the index written.
        [](Database& db) {
            db.Exec("DROP INDEX IF EXISTS OrnQueryInputParamLead");
            CreateLeadParamIndex(db);
        },
        DefineGuarantorQuestionnaire,
        DefineTressalUnitsAndWeights,
        DefineQuestionnaireAdditions,
        KeyStateHistoryByQuery,
        // The mail exchange's few queries to send or watch are found by the
        // index of states; a second index of those states with the list's
        // columns cost every stored query, and every state it took, a page
        // more written at each commit.
        [](Database& db) { db.Exec("DROP INDEX IF EXISTS OrnQueryMailStates"); },
        // The embedded engine gives a new query the ID after the greatest of
        // the counter and the IDs of the queries there, stored or archived,
        // and moves the counter when a query goes that may hold the greatest
        // ID given out, so that its ID is never given again: storing a query
        // writes no counter. On a server every stored query moves it, which
        // also makes two users storing at once wait for each other.
        [](Database& db) {
            if (db.IsServer()) return;
            for (const char* table : {"OrnQuery", "OrnQueryArc"})
                db.Exec((std::string("CREATE TRIGGER IF NOT EXISTS ") + table + "IdKept AFTER DELETE ON " +
                         table +
                         " BEGIN INSERT INTO Passport (PassportNo, LastQueryID) VALUES (1, OLD.ID) "
                         "ON CONFLICT(PassportNo) DO UPDATE SET LastQueryID = max(LastQueryID, "
                         "excluded.LastQueryID); END")
                            .c_str());
        },
        LengthenSwiftField72,
        NameTransferAndCurrencyQueryTypes,
        KeepAnswerTexts,
        NameCardContractQueryType,
        CreateDocumentNumberCounter,
        CreateServerQueryIds,
        SeedCountriesType,
        KeyInputParamsByQuery,
        RedefineDocumentNumberTriggers,
        // The triggers that note a stored number call no function, so that
        // storing a parameter row keeps no statement journal.
        RedefineDocumentNumberTriggers,
        NameDraftState,
        BankCodesAsText,
        CreateTakenAccountsView,
        CreateServerNumberLocks,
        KeepBankColumnsToTheExchange,
        DrawDocumentNumbersApart,
        // Offices set up before name the error type of a bank's refusal after
        // it accepted the order too.
        NameMailStates,
        LetCorrectedOrdersResetErrors,
        // A proposed number is held for its session until its next draw.
        DrawDocumentNumbersApart,
        // An answer's content is looked for among the marks left for every
        // query by its digest, a mark's last 64 characters: through this
        // index, not by reading every mark the office ever left.
        [](Database& db) {
            db.Exec("CREATE INDEX IF NOT EXISTS OrnMailProcessedDigest ON OrnMailProcessed "
                    "((substr(MessageID, length(MessageID) - 63)))");
        },
        KeyInputChecksApart,
        BoundDocumentNumbers,
        ClearAnswersOfResentOrders,
        // A message the bank sent is known as stored by the query made of it,
        // looked up by the digest its identity holds.
        CreateBankMessageIndexes,
        SeedCurrencyWords,
        NameGuaranteeCommissions,
        NameOlderMessageIdMarks,
        MoveBankMessageDigestsApart,
        // A signature keeps the officer whose session made it: the signing
        // rules count it for him alone.
        [](Database& db) {
            if (PgConnection* pg = db.Server()) {
                pg->ExecNative("ALTER TABLE ornquerysign ADD COLUMN IF NOT EXISTS Officer BIGINT NOT NULL "
                               "DEFAULT 0");
                return;
            }
            Statement has(db, "SELECT 1 FROM pragma_table_info('OrnQuerySign') WHERE name = 'Officer'");
            if (!has.Step()) db.Exec("ALTER TABLE OrnQuerySign ADD COLUMN Officer INTEGER NOT NULL DEFAULT 0");
        },
        // The embedded engine's rows of a document number go to the triggers
        // that note it through a view: the other rows no longer make the
        // frame of the note's statement.
        RedefineDocumentNumberTriggers,
        // The users' signatures the rules ask of a screen of queries, one
        // call of the server's (UsersSignsAsked).
        [](Database& db) {
            if (PgConnection* pg = db.Server()) pg->ExecNative(UsersSignsAskedFunction());
        },
        // The server's checks of the signing rule plan it for the query's own
        // type at every call, never compiled (SignaturesMissingFunction); the
        // owner's functions keep their text and their grants; the steps'
        // check of the rule, one call of the server's (Lacking).
        [](Database& db) {
            PgConnection* pg = db.Server();
            if (!pg) return;
            pg->ExecNative(RuleLackingFunction());
            pg->ExecNative(SignListFunction());
            pg->ExecNative(R"SQL(
DO $$ DECLARE f text; BEGIN
  FOREACH f IN ARRAY ARRAY['orn_signatures_lacking(bigint,bigint)', 'orn_signatures_missing(bigint,bigint)',
                           'orn_send_signatures_lacking(bigint)'] LOOP
    IF pg_catalog.to_regprocedure('public.' || f) IS NOT NULL THEN
      EXECUTE 'ALTER FUNCTION public.' || f || ' SET jit = off SET plan_cache_mode = force_custom_plan';
    END IF;
  END LOOP;
END $$;
)SQL");
        },
        // The sending generation that tells an older copy of the database.
        CreateSendGenerationTable,
        KeepMailMarksToTheExchange,
        // A signature of an earlier text (Earlier 1: its query's text was
        // written since by another officer) counts for no signing rule; the
        // signature made anew of the text counts again.
        [](Database& db) {
            if (PgConnection* pg = db.Server()) {
                pg->ExecNative("ALTER TABLE ornquerysign ADD COLUMN IF NOT EXISTS Earlier BIGINT NOT NULL "
                               "DEFAULT 0");
                return;
            }
            Statement has(db, "SELECT 1 FROM pragma_table_info('OrnQuerySign') WHERE name = 'Earlier'");
            if (!has.Step()) db.Exec("ALTER TABLE OrnQuerySign ADD COLUMN Earlier INTEGER NOT NULL DEFAULT 0");
        },
        // A key taken out of trust takes the queries it signed back to 28.
        CreateUntrustedKeyTrigger,
        // After the signatures' columns and triggers: an older signature's
        // right is read as the signing rules now read it.
        GiveOlderSignaturesTheirRights,
        CreateCopyNamedFunction,
    };
    return steps;
}

} // namespace orn::db
