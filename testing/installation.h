// A temporary installation of the system for one test: a program folder with
// the folders and ini files an installation has, the user's profile file, and
// the built modules reachable by name from it. While it lives, the program
// folder (orn::path::ProgramFolder) and the environment point at it; its
// destructor puts everything back and removes the folder.
//
// What is in the folder:
//   Res, TXT, Docs, MailBox, forms     empty folders (installForms fills forms)
//   Setup.ini                          empty
//   profile.ini                        the profile file ($ORN_PROFILE), empty
//   data/client.db                     a database fresh from the schema and seed
//                                      (on a database server: Setup.ini names
//                                      a fresh database of its own there)
//   every program and module of the build (bin and bin/Res), as links; other
//   files of the build's program folder (bin and bin/Res) as copies; nothing
//   of the build's data/ or of any other folder a run from the build made
//
// A file written into the folder (writeFile, TempDir::write) replaces the link
// of that name; it never writes through it into the build.
//
// The database connection joins the installation in its own file
// (installation_db.*), which opens it on request and closes it through
// onTeardown.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tempdir.h"
#include "platform/win/cstring.h"

namespace test {

// True when the installations of this run keep their databases on a
// database server (ORN_TEST_ENGINE=postgresql, which scripts/test sets for
// the second pass of the suite): each installation then gets a database of
// its own on the server, made from the schema and seed and dropped with it,
// in place of data/client.db. A test of what only the embedded database file
// has (its file, its journal mode) skips itself there.
bool OnDatabaseServer();

// Counts the connections programs hold to the current database of the
// server: its client backends, not the server's own workers. A login without
// the statistics' right sees no type for another login's process, which is
// then taken as a client backend; the autovacuum's workers have no login.
inline const std::string kClientBackends =
    "datname = current_database() AND usename IS NOT NULL AND coalesce(backend_type, 'client backend') = "
    "'client backend'";
inline const std::string kCountConnections = "SELECT count(*) FROM pg_stat_activity WHERE " + kClientBackends;

// Cuts every connection to the named database of the tests' server, as the
// server's restart or a network's cut does to its clients, and returns once
// they are gone (a test on the server: OnDatabaseServer()).
void CutServerConnections(const std::string& database);

// Runs SQL on the named database of the tests' server as the tests' own
// login, which owns the cluster (a test on the server: OnDatabaseServer()).
void RunOnServerDatabase(const std::string& database, const std::string& sql);

// An open transaction on the named database of the tests' server, as the
// tests' own login: sql runs in it at once, and what it locks stays locked
// until the hold goes (rolled back).
class ServerHold {
public:
    ServerHold(const std::string& database, const std::string& sql);
    ~ServerHold();
    ServerHold(const ServerHold&) = delete;
    ServerHold& operator=(const ServerHold&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// A database of its own on the tests' database server (OnDatabaseServer()),
// fresh from the schema and seed and dropped when this goes, for a test that
// makes its installation by other means (the demo set-up). Without a server
// named the test program ends as skipped, as an Installation's does.
class ServerDatabase {
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    const std::string& name() const { return m_name; }
    // Its entry in an installation's server list ("pg_service.conf") under that name.
    std::string serviceEntry(const std::string& service) const;

private:
    std::string m_host, m_user, m_name;
    int m_port = 0;
};

// An office's database on the tests' server (OnDatabaseServer()), made as
// scripts/make-database makes it: its owner and groups, row-level security,
// and a first administrator's login (login(), password()) for officer 1.
// Dropped with its roles when this goes. Without a server named the test
// program ends as skipped.
class OfficeServerDatabase {
public:
    OfficeServerDatabase();
    ~OfficeServerDatabase();
    OfficeServerDatabase(const OfficeServerDatabase&) = delete;
    OfficeServerDatabase& operator=(const OfficeServerDatabase&) = delete;
    const std::string& name() const { return m_name; }
    const std::string& login() const { return m_login; }
    const std::string& password() const { return m_password; }
    // "Setup.ini" of an installation on it: the server and the database, no login.
    std::string setupIni() const;
    // Its entry in a server list ("pg_service.conf") under that name: with
    // the maker's login (the tests' trusted one, for a set-up that writes as
    // the maker) or with none (each user logs on as himself).
    std::string serviceEntry(const std::string& service, bool asMaker) const;

private:
    void Drop() noexcept;
    std::string m_host, m_user, m_name, m_login, m_password;
    int m_port = 0;
};

class Installation {
public:
    // Logins::Own: on a database server, the installation's database is an
    // office's, made as scripts/make-database makes it (its roles, row-level
    // security), and each user logs on to the server as himself; "Setup.ini"
    // names no login. The first administrator's login is login() with
    // password(). On the embedded database it is the usual one ("admin").
    // Logins::Plain: the same office's database, and the workstation is a
    // plain user's (no administrator): officer kPlainOfficer, made by the
    // administrator as the users window makes a user (his own server login,
    // his key registered trusted with the first signature's right ("Первая
    // подпись"), a role with every task but the administration's), logging on as
    // himself; login() and password() are his. On the embedded database it is
    // the usual one.
    enum class Logins { Program, Own, Plain };
    static constexpr long kPlainOfficer = 2;
    // ORN_TEST_LOGINS=plain makes every installation made without a choice a
    // plain user's (Logins::Plain): the suite runs the tests that store, sign
    // and send so once more on the server; otherwise Logins::Program.
    Installation() : Installation(RunLogins()) {}
    explicit Installation(Logins logins);
    static Logins RunLogins();
    // The workstation's user's login and its password where the server
    // checks it (the administrator's, but for Logins::Plain).
    const std::string& login() const { return m_login; }
    const std::string& password() const { return m_password; }
    bool ownLogins() const { return !m_password.empty(); }
    // The officer the workstation's user is (1, the seeded administrator,
    // but for a plain user's), and whether he is a plain user.
    long officer() const { return m_officer; }
    bool plainUser() const { return m_officer != 1; }
    // The office's administrator's login and password (own logins only).
    const std::string& adminLogin() const { return m_adminLogin; }
    const std::string& adminPassword() const { return m_adminPassword; }
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // The program folder (CP1251, "/").
    CString folder() const { return m_dir.path(); }
    // A path in the program folder; "\" in the relative part is taken as "/".
    CString path(const char* relative) const { return m_dir.path(relative); }
    CString profilePath() const { return m_dir.path("profile.ini"); }
    const TempDir& dir() const { return m_dir; }

    // Sets a value in an ini file of the program folder (made when missing).
    void writeIni(const char* file, const char* section, const char* key, const char* value) const;
    // Puts the print forms the program installs (the build's "forms" folder,
    // its "forms.ini" and RTF forms) into the installation's "forms", as the
    // demo set-up does. Throws when the build has none.
    void installForms() const;
    // Writes a file of the program folder (folders on the way are made).
    void writeFile(const char* relative, const std::string& bytes) const { m_dir.write(relative, bytes); }

    // Runs before the folder goes, latest first: whatever holds files of the
    // installation open (the database) lets go of them here.
    void onTeardown(std::function<void()> fn) { m_teardown.push_back(std::move(fn)); }

    // The installation that is current (the latest made and still alive), or null.
    static Installation* current();

private:
    struct SavedEnv {
        const char* name;
        std::optional<std::string> value;
    };
    void setEnv(const char* name, const std::string& value);
    void linkBuild();
    void freshDatabase(Logins logins);
    void makePlainUser();

    TempDir m_dir;
    Installation* m_outer = nullptr;
    std::vector<SavedEnv> m_env;
    std::vector<std::function<void()>> m_teardown;
    std::string m_login = "admin", m_password, m_adminLogin, m_adminPassword;
    long m_officer = 1;
};

} // namespace test
