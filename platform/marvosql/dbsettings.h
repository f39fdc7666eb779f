// The installation's database as "Setup.ini" in the program folder names it:
//
//   [Database]
//   Kind=SQLite        ; SQLite (the embedded database) or ADO (the other kind's layouts)
//   Provider=0         ; provider kind of the ADO kind
//   File=data\client.db ; relative to the program folder
//
// A missing file or key gives these defaults. The database file and its
// folder are created with schema and seed data on first open.
//
// An office whose workstations share one database names a PostgreSQL server:
//
//   [Database]
//   Kind=PostgreSQL
//   Host=db.office.lan ; the server (empty: the local socket)
//   Port=5432
//   Name=orn           ; the database on the server
//   SSLMode=prefer     ; TLS when the server offers it (require, verify-full...)
//   SSLRootCert=office-ca.pem ; the authority verify-ca/verify-full check the
//                      ; server's certificate against (relative: the program folder)
//   Service=office     ; or: a server of the installation's list, below
//
// "Setup.ini" holds no login and no password: each user logs on to the
// server as himself, and a User or Password key is refused (DbError).
//
// The installation's list of servers is "pg_service.conf" in the program
// folder, in libpq's service file format: a section per server name with
// host, port, dbname, user, sslmode and sslrootcert. Service= chooses one; the keys of
// Setup.ini, where given, stand over the list's.
//
// The schema and seed are brought up to date on first connection as with the
// file; scripts/make-database makes the database on the server.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "database/database.h"

namespace orn::db {

struct InstallationSettings {
    std::string kind = "SQLite";
    bool ado = false;
    long provider = 0;
    std::string file;       // as written in Setup.ini (CP1251, "\" or "/")
    std::string nativePath; // the file as the operating system takes it
    bool server = false;    // a database server (Kind=PostgreSQL)
    std::string service;    // the server's name in the installation's list
    ServerSettings serverSettings;
};

// The installation's list of database servers: its file, the names in it,
// and one server's settings (false, settings untouched, when the list has no
// such name).
std::string ServerListPath();
std::vector<std::string> ServerList();
bool ReadServerFromList(const std::string& name, ServerSettings& server);

// Reads "Setup.ini" of the program folder (orn::path::ProgramFolder()).
InstallationSettings ReadInstallationSettings();

// The database kind the upgrade report names to the bank in the two words
// the bank knows: "firebird" for the ADO kind, else "sybase" (the embedded
// database and the office's server alike: the bank's scenarios for them are
// the same).
std::string ReportedDatabaseKind(const InstallationSettings& settings);

// Points the settings at another database file (CP1251; relative to the
// program folder unless absolute).
void UseDatabaseFile(InstallationSettings& settings, const std::string& file);

// Opens the installation's database (creating it and its folder when missing).
// A non-empty file overrides the one of "Setup.ini" (relative to the program
// folder). Throws DbError.
std::unique_ptr<Database> OpenInstallationDatabase(const InstallationSettings& settings);

} // namespace orn::db
