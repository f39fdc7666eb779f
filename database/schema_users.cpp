// Tables of the users administration: the officers' personal fields, roles
// and their tasks, the officers' roles and own tasks, groups of officers, the
// dates of password changes, the signature order per query type, the amount
// ranges that need a signature, and the officers' rights on accounts.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

const char* const kUserTables = R"SQL(
ALTER TABLE Officers ADD COLUMN FirstName TEXT NOT NULL DEFAULT '';
ALTER TABLE Officers ADD COLUMN SecondName TEXT NOT NULL DEFAULT '';
ALTER TABLE Officers ADD COLUMN Patronymic TEXT NOT NULL DEFAULT '';
ALTER TABLE Officers ADD COLUMN Post TEXT NOT NULL DEFAULT '';
ALTER TABLE Officers ADD COLUMN IsExtCertificate INTEGER NOT NULL DEFAULT 0;
ALTER TABLE Officers ADD COLUMN IsGosSUOK INTEGER NOT NULL DEFAULT -1;
ALTER TABLE Officers ADD COLUMN SerialNumber TEXT NOT NULL DEFAULT '';

CREATE TABLE Roles (
  RoleID INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '');

CREATE TABLE RoleTasks (
  RoleID INTEGER NOT NULL,
  Task REAL NOT NULL,
  PRIMARY KEY (RoleID, Task));

CREATE TABLE OfficerRoles (
  OfficerID INTEGER NOT NULL,
  RoleID INTEGER NOT NULL,
  PRIMARY KEY (OfficerID, RoleID));

CREATE TABLE OfficerTasks (
  OfficerID INTEGER NOT NULL,
  Task REAL NOT NULL,
  IsBlocked INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (OfficerID, Task));

CREATE TABLE UserGroups (
  GroupID INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '');

CREATE TABLE UserGroupMembers (
  GroupID INTEGER NOT NULL,
  OfficerID INTEGER NOT NULL,
  PRIMARY KEY (GroupID, OfficerID));

CREATE TABLE PasswordDays (
  LoginName TEXT PRIMARY KEY,
  DateChange TEXT NOT NULL DEFAULT '',
  Days INTEGER NOT NULL DEFAULT 0);

-- Position of an officer's (or a group's, Officer = 0) signature on the
-- queries of a type; 0 or no row: not required.
CREATE TABLE OrnQueryTypeSign (
  Officer INTEGER NOT NULL,
  GroupID INTEGER NOT NULL,
  QueryType INTEGER NOT NULL,
  Obligatory INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (Officer, GroupID, QueryType));

-- Amount ranges per currency in which a signature is required; MaxSum 0 has
-- no upper bound.
CREATE TABLE OrnSumSignRules (
  Num INTEGER PRIMARY KEY AUTOINCREMENT,
  QueryType INTEGER NOT NULL,
  OfficerID INTEGER NOT NULL,
  IsGroup INTEGER NOT NULL DEFAULT 0,
  CurrCode INTEGER NOT NULL,
  MinSum REAL NOT NULL DEFAULT 0,
  MaxSum REAL NOT NULL DEFAULT 0,
  UNIQUE (QueryType, OfficerID, IsGroup, CurrCode));

-- Whether an officer may work with an account; no row: he may.
CREATE TABLE OrnAccsRights (
  AccBalance INTEGER NOT NULL,
  AccClient INTEGER NOT NULL,
  AccKey INTEGER NOT NULL,
  IsBYB INTEGER NOT NULL,
  Officer INTEGER NOT NULL,
  IsAccess INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (AccBalance, AccClient, AccKey, IsBYB, Officer));
)SQL";

} // namespace

void CreateUserTables(Database& db) {
    db.Exec(kUserTables);
    // The demo installation's administrator holds the administrators' role.
    SeedRow(db, "INSERT INTO Roles(RoleID, Name) VALUES (0, ?)", {SeedText("Администраторы")});
    db.Exec("INSERT INTO OfficerRoles(OfficerID, RoleID) VALUES (1, 0)");
}

} // namespace orn::db
