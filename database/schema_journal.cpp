// Tables of the document journal: the bank's answers to a query, the officers'
// rights on other officers' queries, query templates, the print forms of
// query versions, the signatures a query needs, and the logins of the
// installation's users. Seed: the journal's tasks in the host's task table
// and a query type entered through a form template.
#include <string>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

const char* const kJournalTables = R"SQL(
CREATE TABLE IF NOT EXISTS OrnQueryAnswer (
  QueryID INTEGER NOT NULL,
  NumLine INTEGER NOT NULL,
  OutputParam TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (QueryID, NumLine));

-- What an officer may do with the queries of other officers, per query type;
-- a type without a row allows everything.
CREATE TABLE OrnQueryRights (
  Officer INTEGER NOT NULL,
  QueryType INTEGER NOT NULL,
  CanSee INTEGER NOT NULL DEFAULT 1,
  CanView INTEGER NOT NULL DEFAULT 1,
  CanChange INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (Officer, QueryType));

CREATE TABLE OrnTemplates (
  ID INTEGER PRIMARY KEY,
  QueryID INTEGER NOT NULL,
  Description TEXT NOT NULL DEFAULT '');

CREATE TABLE OrnPrintForms (
  Task INTEGER NOT NULL DEFAULT 0,
  QueryType INTEGER NOT NULL,
  QueryVersion INTEGER NOT NULL,
  FormName TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (Task, QueryType, QueryVersion));

-- Logins of the installation's users: a salted hash of the password from a
-- memory-hard function, never the password. An empty hash: the user chooses
-- the password at the first logon.
CREATE TABLE OrnLogins (
  LoginName TEXT PRIMARY KEY,
  Officer INTEGER NOT NULL,
  Salt TEXT NOT NULL DEFAULT '',
  Hash TEXT NOT NULL DEFAULT '',
  Params TEXT NOT NULL DEFAULT '');
)SQL";

} // namespace

void CreateJournalTables(Database& db) {
    db.Exec(kJournalTables);
    // The journal's tasks in the host's menu: the module, the caption, the
    // export to call and how (Value1: 0 without arguments, 1 with the main window).
    SeedTasks(db, {{"RAVENTHAL.DLL", "Журнал запросов...", "Raventhal", 0, 4.01},
                   {"RAVENTHAL.DLL", "Все запросы", "RunAllQuery", 0, 4.02},
                   {"RAVENTHAL.DLL", "Запросы ожидающие обработки", "MainRunBuildQuery", 1, 4.03}});
    // A query type without a plug-in: its form comes from a template file.
    SeedRow(db,
            "INSERT INTO OrnQueryTypes(QueryType, Name, Module, PrintForm, Option1, AccountKind) "
            "VALUES (201, ?, 'Letter.rc', '201', 1, 0)",
            {SeedText("Письмо в банк")});
    struct Def {
        const char* caption;
        const char* format;
        const char* id;
    };
    const Def defs[] = {{"Тема", "C(100)", "Letter.Subject"},
                        {"Текст письма", "C(250)", "Letter.Text"},
                        {"Дата", "D", "Letter.Date"},
                        {"Сумма", "N(25,2)", "Letter.Summa"},
                        // The files that travel with the letter (named by an imported
                        // letter, copied into "TXT"); the form keeps them as they are.
                        {"Список вложенных файлов", "C(2000)", "_FTable"}};
    int order = 1;
    for (const auto& d : defs)
        SeedRow(
            db,
            "INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
            "VALUES (201, 0, ?, ?, ?, ?)",
            {SeedText(d.caption), SeedText(d.format), SeedText(d.id), Value(static_cast<int64_t>(order++))});
    // The demo installation's one user; the password is chosen at the first logon.
    SeedRow(db, "INSERT INTO OrnLogins(LoginName, Officer) VALUES (?, 1)", {SeedText("admin")});
    SeedRow(db, "UPDATE Officers SET LoginName = ? WHERE OfficerID = 1", {SeedText("admin")});
}

} // namespace orn::db
