// The versioned schema: step i brings a database from version i to i + 1.
// Seed data belongs to the step that introduces its tables.
#pragma once
#include <functional>
#include <vector>

namespace orn::db {

// The parameter rows that index OrnQueryInputParamLead holds for the
// duplicate check of an imported query: of the leading rows, the first and
// the document's number (where the forms keep it). A statement that is to
// read the index repeats the condition as it stands.
#define ORN_LEAD_PARAM_ROWS                                                                                  \
    "NumParam < 4 AND (NumParam = 0 OR NameParam = 'N_plt' OR NameParam = 'Num' OR NameParam = 'Number' "    \
    "OR NameParam = '002')"

class Database;
using SchemaStep = std::function<void(Database&)>;
const std::vector<SchemaStep>& SchemaSteps();

// Seed data of the first version (seed.cpp).
void SeedVersion1(Database& db);
void SeedCurrencyWords(Database& db);
void NameGuaranteeCommissions(Database& db);
// Takes the seed's demo organisation out of a new office's database: the
// passport's names, its client and its account (seed.cpp).
void ForgetDemoOrganisation(Database& db);
// Tables of the mail module (schema_mail.cpp).
void CreateMailTables(Database& db);
// Seed data of the firm dictionaries (seed_dicts.cpp), part of the first version.
void SeedFirmDictionaries(Database& db);
// The document journal's tables and seed (schema_journal.cpp).
void CreateJournalTables(Database& db);
// Tables and seed of the payment documents (schema_payments.cpp).
void CreatePaymentTables(Database& db);
void CreateCurrencyTables(Database& db);
// Parameter definitions of the credit sale and the recall (schema_currency3.cpp).
void CreateCurrencyCreditAndRecallSeed(Database& db);
// The non-residents' currency purchase applications' parameters (schema_currency2.cpp).
void CreateCurrencyNonResidentSeed(Database& db);
// The account certificates' parameter definitions (schema_accountcert.cpp).
void CreateAccountCertSeed(Database& db);
// The cash balance limit application and the request lists of accounts (schema_cashlimit.cpp).
void CreateCashLimitSeed(Database& db);
// The payment requests' parameters and the link rows of their registers (schema_reestrs.cpp).
void CreatePaymentRequestTables(Database& db);
// The certificate of tax-payment obligations' parameters (schema_taxcert.cpp).
void CreateTaxCertificateSeed(Database& db);
// The acquiring applications' parameters (schema_acquiring.cpp).
void CreateAcquiringSeed(Database& db);
// The reservation, credit-message, USSD-bank and short-notice applications.
void CreateReservationSeed(Database& db);
// The pledged-goods credit message and the bank's list of its contracts (schema_pledges.cpp).
void CreatePledgeSeed(Database& db);
// The salary reservation order (65) and the card-index payment application (79).
void CreateSalaryAndCardIndexReservationSeed(Database& db);
// The cash withdrawal application and the cash order (schema_cash.cpp).
void CreateCashSeed(Database& db);
// The currency, conversion and standing payment orders and the payment details (schema_currencyorders.cpp).
void CreateCurrencyOrderSeed(Database& db);
// The rate of the currency and conversion orders as a number (schema_currencyorders.cpp).
void SetConversionRateFormats(Database& db);
// The SWIFT customer transfers (48, 49) and their linked text message (191) (schema_swift.cpp).
void CreateSwiftTransferSeed(Database& db);
// The other types the transfers' modules serve (63, 148, 149) defined as their module's transfer
// (schema_swift.cpp).
void DefineSwiftTransferKin(Database& db);
// Field 72 of the transfers (48, 49, 63, 148, 149) with its length, for databases whose definitions
// were made before it had one (schema_swift.cpp).
void LengthenSwiftField72(Database& db);
void KeepAnswerTexts(Database& db);
// The answer shown of a refused order cleared when it goes again (schema_mail.cpp).
void ClearAnswersOfResentOrders(Database& db);
// The Message-ID marks an older program left, named as this one names them (schema_mail.cpp).
void NameOlderMessageIdMarks(Database& db);
// The mail's marks kept to the exchange, the office's secret (schema_mail.cpp).
void KeepMailMarksToTheExchange(Database& db);
// The outside bank directories' tables and demo banks (schema_bankdirs.cpp).
void CreateBankDirectoryTables(Database& db);
// Signatures, certificates, instruction blocks (schema_signatures.cpp).
void SchemaSignatures(Database& db);
// An older program's signatures given the rights their keys carried, its ready
// orders nothing gives a right to signed again (schema_oldersigns.cpp).
void GiveOlderSignaturesTheirRights(Database& db);
// The embedded engine's functions the server lacks, on the server (schema_server.cpp).
void CreateServerFunctions(Database& db);
// The state history of queries (schema_history.cpp).
void CreateStateHistoryTables(Database& db);
// The embedded engine's history kept by query (schema_history.cpp).
void KeyStateHistoryByQuery(Database& db);
// Signing groups of the signatures list (schema_signgroups.cpp).
void CreateSignGroupTables(Database& db);
// The bank's branches and their mail addresses (schema_mail.cpp).
void CreateBranchMailTables(Database& db);
// The analytic codes dictionary's tables (schema_analytictypes.cpp).
void CreateAnalyticDictionaryTables(Database& db);
// Users, roles, groups, signature order and rights (schema_users.cpp).
void CreateUserTables(Database& db);
// The administrator's tables and tasks (schema_admin.cpp).
void CreateAdminTables(Database& db);
// Key generation's query types and task (schema_keys.cpp).
void CreateKeyQueryTypes(Database& db);
// The administration library's further tasks (schema_vantreel.cpp).
void CreateVantreelTasks(Database& db);
// The upgrade packages applied (schema_upgrades.cpp).
void CreateUpgradeTables(Database& db);
// The version request and the upgrade report query types (schema_upgradequeries.cpp).
void CreateUpgradeQueryTypes(Database& db);
// The statement query types, their parameters and tasks (schema_statements.cpp).
void CreateStatementTypes(Database& db);
// The foreign-trade documents: parameter definitions and exchange classes.
void CreateForeignTradeSeed(Database& db);
// The budget directories: kinds of budget payment codes, tax inspections and
// local budget accounts, and their tasks in the host's menu.
void CreateBudgetDirectories(Database& db);
// The statements without a plug-in, entered through the journal's parameter
// form (schema_statements.cpp).
void CreateStatementRequestTypes(Database& db);
// The register of currency receipts' parameter definitions (schema_currency4.cpp).
void CreateCurrencyReceiptRegister(Database& db);
// The record-list budget directories' tasks (schema_budgetsigns.cpp).
void CreateBudgetSignsTasks(Database& db);
// The payment purpose templates (schema_nazntemplates.cpp).
void CreateNaznTemplateTables(Database& db);
// The forms of payment of the payment requests, type 568 (schema_requestforms.cpp).
void CreatePaymentRequestForms(Database& db);
// The payment order recalls' parameters (schema_recalls.cpp).
void CreateRecallSeed(Database& db);
// The card-index recall applications' parameters (schema_cardrecalls.cpp).
void CreateCardRecallSeed(Database& db);
// The card-index plug-ins' parameters and exchange class (schema_cardindex.cpp).
void CreateCardIndexSeed(Database& db);
// The accounts module's tables, request types and tasks (schema_accounts2.cpp).
void CreateAccountsSeed(Database& db);
// The acceptance documents' parameters (schema_acceptance.cpp).
void CreateAcceptanceSeed(Database& db);
// The factoring requests, the card and RBS numbers request and the payment
// order's text message (schema_factoring.cpp).
void CreateFactoringSeed(Database& db);
// The payment families' query types named as the journal shows them (schema_typenames.cpp).
void NamePaymentQueryTypes(Database& db);
// The card-index and factoring types named (schema_typenames.cpp).
void NameCardIndexQueryTypes(Database& db);
// The names of the foreign-trade, transfer, recall and overdraft types seeded
// as "Запрос типа N" (56, 63, 148, 149, 155, 360, 508), for databases made
// before the seed had them (schema_typenames.cpp).
void NameTransferAndCurrencyQueryTypes(Database& db);
// Type 241 by what its form makes, the older card contract application (schema_typenames.cpp).
void NameCardContractQueryType(Database& db);
// The countries' analytic type 18 (seed_dicts.cpp).
void SeedCountriesType(Database& db);
// The registers' tasks and the query states' names (schema_registers.cpp).
void CreateRegisterTasks(Database& db);
// The names of the prepared and ready-to-send query states, 16 and 17 (schema_registers.cpp).
void NameSendStates(Database& db);
// The corporate card requests: parameter definitions, names, the standard limits (249).
void CreateCardRequestSeed(Database& db);
// A task table's module names that put the plug-in folder in front of the
// file name lose it: the shell looks in that folder by itself.
void PlainTaskModuleNames(Database& db);
void NameMailStates(Database& db);
void NameDraftState(Database& db);
void BankCodesAsText(Database& db);
// The server's functions that draw shared numbers with the owner's rights.
void CreateSharedNumberFunctions(Database& db);
// The counter of the last document number of each type (schema_payments.cpp).
void CreateDocumentNumberCounter(Database& db);
// The parameter rows kept by their key alone (schema.cpp).
void KeyInputParamsByQuery(Database& db);
// The input check's copies keyed by their check (schema.cpp).
void KeyInputChecksApart(Database& db);
// The document number counter's triggers made again as that step makes them now.
void RedefineDocumentNumberTriggers(Database& db);
// No number longer than a document's noted, nor drawn from (schema_payments.cpp).
void BoundDocumentNumbers(Database& db);
// The sequence of the query IDs on a database server (schema_payments.cpp).
void CreateServerQueryIds(Database& db);
// The accounts taken from officers, read by the account rule of the queries
// whatever the caller sees of the accounts (schema_serverrights.cpp).
void CreateTakenAccountsView(Database& db);
// The rows the numbering waits on, in place of advisory locks (schema_serverrights.cpp).
void CreateServerNumberLocks(Database& db);
// Whether another stored document names a working copy, on a server (schema_serverrights.cpp).
void CreateCopyNamedFunction(Database& db);
// The bank's answer text of the live and archived queries, read through views
// the server answers by the reader's rights, and on a server the rule of who
// writes the bank's errors (schema_serverrights.cpp).
void KeepBankColumnsToTheExchange(Database& db);
// The server's numbering: a number drawn is the drawer's at once, and the
// type's numbering waits for nobody's commit (schema_payments.cpp).
void DrawDocumentNumbersApart(Database& db);
void LetCorrectedOrdersResetErrors(Database& db);
// The claims of the orders a mail session sends (schema_sendclaims.cpp).
void CreateSendClaimTables(Database& db);
// The registers of documents for financing, type 500 (schema_financing.cpp).
void CreateFinancingTables(Database& db);
void CreateQuestionnaireSeed(Database& db);
// The older financing questionnaire's trade units and total sales shares.
void DefineTressalUnitsAndWeights(Database& db);
void DefineQuestionnaireAdditions(Database& db);
// The bank's messages on guarantees and letters of credit (schema_messages.cpp).
void CreateBankMessageSeed(Database& db);
// The guarantee applications' names and parameters (schema_guarantees.cpp).
void DefineGuaranteeApplications(Database& db);
// The guarantee amendment applications' parameter definitions and names.
void CreateGuaranteeAmendmentSeed(Database& db);
// The guarantor questionnaire's name and parameter definitions, type 506 (schema_guarantor.cpp).
void DefineGuarantorQuestionnaire(Database& db);

// The sending generation that tells an older copy of the database
// (schema_sendgeneration.cpp): its table, the states a copy's orders are held
// from, and on a server the owner's step of it, the users' group (quoted)
// kept from writing the table.
void CreateSendGenerationTable(Database& db);
std::string SendGenerationHoldStates();
void CreateSendGenerationFunctions(Database& db, const std::string& users);

} // namespace orn::db
