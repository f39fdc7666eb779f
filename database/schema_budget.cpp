// The budget directories: the kinds of payment each budget payment code is
// offered for, the accounts of tax inspections and the local budget accounts,
// with the directories' tasks in the host's menu.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

const char* const kBudgetTables = R"SQL(
ALTER TABLE BudgetPayCodes ADD COLUMN IsInspectPay INTEGER NOT NULL DEFAULT 0;
ALTER TABLE BudgetPayCodes ADD COLUMN IsCustomPay INTEGER NOT NULL DEFAULT 0;
ALTER TABLE BudgetPayCodes ADD COLUMN IsEKSPay INTEGER NOT NULL DEFAULT 0;
ALTER TABLE BudgetPayCodes ADD COLUMN IsDepartmentPay INTEGER NOT NULL DEFAULT 0;
ALTER TABLE BudgetPayCodes ADD COLUMN IsFinancialPay INTEGER NOT NULL DEFAULT 0;
ALTER TABLE BudgetPayCodes ADD COLUMN IsExceptIncomePay INTEGER NOT NULL DEFAULT 0;
ALTER TABLE BudgetPayCodes ADD COLUMN IsFSZN INTEGER NOT NULL DEFAULT 0;
ALTER TABLE BudgetPayCodes ADD COLUMN IsPRVF INTEGER NOT NULL DEFAULT 0;
ALTER TABLE BudgetPayCodes ADD COLUMN IsPRVS INTEGER NOT NULL DEFAULT 0;
-- The seeded taxes are paid into the republican and the local budgets.
UPDATE BudgetPayCodes SET IsInspectPay = 1, IsFinancialPay = 1;

-- Accounts of the tax inspections.
CREATE TABLE TaxInspectsCodes (
  BankCode INTEGER NOT NULL,
  AccBalance INTEGER NOT NULL,
  AccClient INTEGER NOT NULL,
  AccKey INTEGER NOT NULL,
  Currency INTEGER NOT NULL,
  Name TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (BankCode, AccBalance, AccClient, AccKey, Currency));

-- Accounts for the funds of local budgets; an account is held once per currency.
CREATE TABLE LocalBudgetAccounts (
  ID INTEGER PRIMARY KEY,
  Code TEXT NOT NULL DEFAULT '',
  Account TEXT NOT NULL,
  Currency INTEGER NOT NULL DEFAULT 0,
  UNP TEXT NOT NULL DEFAULT '',
  NameBud TEXT NOT NULL DEFAULT '',
  NameBenef TEXT NOT NULL DEFAULT '',
  UNIQUE (Account, Currency));

-- The codificator of budget payment signs and the treasury client types.
CREATE TABLE BudgetPaymentSigns (
  Indication TEXT PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '');
CREATE TABLE TreasuryClientTypes (
  CodeLetter TEXT PRIMARY KEY,
  CodeNumeral INTEGER NOT NULL DEFAULT 0,
  IsBudget TEXT NOT NULL DEFAULT '',
  Name TEXT NOT NULL DEFAULT '');

-- The UNP of treasury clients by account.
CREATE TABLE TreasuryClientsUNP (
  ID INTEGER PRIMARY KEY,
  Code TEXT NOT NULL DEFAULT '',
  Account TEXT NOT NULL,
  Currency INTEGER NOT NULL DEFAULT 0,
  UNP TEXT NOT NULL DEFAULT '',
  Name TEXT NOT NULL DEFAULT '',
  NameBenef TEXT NOT NULL DEFAULT '');
)SQL";

} // namespace

void CreateBudgetDirectories(Database& db) {
    db.Exec(kBudgetTables);
    SeedTasks(
        db, {{"VARDIMON.DLL", "Коды платежей в бюджет", "CodesPaiment", 0, 32.01},
             {"VARDIMON.DLL", "Коды налоговой инспекции", "CodesInspection", 0, 32.02},
             {"WENDALOR.DLL", "Справочник счетов по учету средств местных бюджетов", "Wendalor", 0, 32.05}});
}

} // namespace orn::db
