// Makes an office's database on a PostgreSQL server, or brings it up to date
// after an upgrade of the program: its roles (an owner that nobody logs on
// as, the users' group and the administrators' group), the database owned by
// the owner, the schema and seed made or upgraded as the owner, the groups'
// rights, the row policies and the owner's functions (database/serverrights.h).
//
//   orn_makedb [--host H] [--port P] [--user U] [--name DB] [--sslmode M]
//              [--maintenance DB] [--admin LOGIN] [--backup LOGIN]
//       U must be allowed to create roles and databases (a superuser of the
//       server, or one with CREATEROLE and CREATEDB). Its password comes
//       from libpq's own places (PGPASSWORD, ~/.pgpass), never from the
//       command line. --admin makes the first administrator's login (once;
//       a later run names it as kept): his password is read from standard
//       input. A run that fails drops what it made. --backup makes the
//       login of the database's backups and restores, a member of the owner
//       (which the row policies do not hold to the users' rows), with the
//       password on the next line of standard input; a login of that name
//       that exists keeps its password. --workstations W and --agents A
//       name the office: a warning says when the server lets its users
//       open fewer connections at once than such an office needs. A
//       warning also names the server's other databases the users' logins
//       may still connect to (a superuser's run takes that from PUBLIC).
//       --upgrade FOLDER runs the database part of the bank's upgrade
//       package in that folder (the program's upgrade folder keeps it there
//       once the mail checked the bank's signature) as the owner, recorded
//       applied with it; the upgrade list ("Провести обновление") then
//       finishes it on the administrator's workstation.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/logins.h"
#include "database/pgsql.h"
#include "database/serverguards.h"
#include "database/serverrights.h"
#include "platform/secret/secret.h"
#include "platform/win/codepage.h"

namespace {

// The name the user ran it by (scripts/make-database runs it under its own),
// which its messages carry.
const char* g_me = "make-database";
const char* Me() {
    return g_me;
}

__attribute__((format(printf, 2, 3))) void Add(std::string& to, const char* format, ...) {
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    to += line;
}

const char kUsage[] = "usage: orn_makedb [--host H] [--port P] [--user U] [--name DB] [--sslmode M] "
                      "[--maintenance DB] [--admin LOGIN] [--backup LOGIN] [--workstations W] [--agents A] "
                      "[< administrator's password, then the backup login's]\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Whether the server has a login of that name: its password is left as it
// was, so the one given is not held to the rule.
bool LoginExists(const orn::db::ServerSettings& server, const std::string& login) {
    orn::db::PgConnection m(server);
    orn::db::PgStatement st(m, "SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = ? AND rolcanlogin");
    st.Bind(1, orn::db::Value(login));
    return st.Step();
}

// The backup's login: a member of the owner, so that the dump reads every
// row (the owner's tables do not force their policies on it) and a restore
// acts as the owner. A login of the system's users never becomes one.
bool MakeBackupLogin(const orn::db::ServerSettings& server, const std::string& database,
                     const std::string& login, const std::string& password) {
    const orn::db::ServerRoles roles = orn::db::RolesOfDatabase(database);
    orn::db::PgConnection m(server);
    {
        // A member of the groups other than through the owner (whose member
        // the backup login is, and the owner is theirs) is a user's login.
        orn::db::PgStatement st(
            m,
            "SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = ?::text AND "
            "(r.rolname IN (?::text, ?::text, ?::text) OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members a "
            "JOIN pg_catalog.pg_roles g ON g.oid = a.roleid WHERE a.member = r.oid AND g.rolname <> ?::text "
            "AND (pg_catalog.pg_has_role(g.oid, ?::text, 'MEMBER') OR "
            "pg_catalog.pg_has_role(g.oid, ?::text, 'MEMBER'))))");
        st.Bind(1, orn::db::Value(login));
        st.Bind(2, orn::db::Value(roles.owner));
        st.Bind(3, orn::db::Value(roles.users));
        st.Bind(4, orn::db::Value(roles.admins));
        st.Bind(5, orn::db::Value(roles.owner));
        st.Bind(6, orn::db::Value(roles.users));
        st.Bind(7, orn::db::Value(roles.admins));
        if (st.Step())
            throw std::runtime_error("the backup login " + login +
                                     " is a login of the system's users or one of its roles: name another");
    }
    const bool kept = LoginExists(server, login);
    if (!kept && orn::db::logins::PasswordRule(password.size()) != orn::db::logins::Store::Ok)
        throw std::runtime_error("the backup login's password must have " +
                                 std::to_string(orn::db::logins::kMinPassword) + " to " +
                                 std::to_string(orn::db::logins::kMaxPassword) + " characters");
    std::string sql;
    {
        orn::db::PgStatement st(
            m,
            kept ? "SELECT format('GRANT %I TO %I', ?::text, ?::text)"
                 : "SELECT format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE %I', ?::text, ?::text, ?::text)");
        if (kept) {
            st.Bind(1, orn::db::Value(roles.owner));
            st.Bind(2, orn::db::Value(login));
        } else {
            st.Bind(1, orn::db::Value(login));
            st.Bind(2, orn::db::Value(m.PasswordVerifier(login, password)));
            st.Bind(3, orn::db::Value(roles.owner));
        }
        st.Step();
        sql = orn::db::AsText(st.Column(0));
    }
    m.ExecNative(sql);
    return !kept;
}
// The connections an office holds at once: two each workstation (the
// program's, which its mail session works on too, and the session's sent
// marks'), one each agent (its sessions work on its own), and a few for the
// backup, the administrator's tools and a program started again while its
// old connection ends.
long OfficeConnections(long workstations, long agents) {
    return 2 * workstations + agents + 5;
}

// The connections the server lets logins without superuser rights open.
long UsersConnections(const orn::db::ServerSettings& server) {
    orn::db::PgConnection m(server);
    orn::db::PgStatement st(m, "SELECT current_setting('max_connections')::int - "
                               "current_setting('superuser_reserved_connections')::int - "
                               "coalesce(nullif(current_setting('reserved_connections', true), '')::int, 0)");
    return st.Step() ? orn::db::AsLong(st.Column(0)) : 0;
}

void WarnOfConnections(const orn::db::ServerSettings& server, long workstations, long agents) {
    if (workstations <= 0 && agents <= 0) return;
    const long needed = OfficeConnections(workstations, agents), allowed = UsersConnections(server);
    if (allowed >= needed) return;
    std::fprintf(stderr,
                 "%s: warning: the server lets its users open %ld connections at once; an office of "
                 "%ld workstations and %ld agents needs %ld (raise max_connections in postgresql.conf and "
                 "restart the server)\n",
                 Me(), allowed, workstations, agents, needed);
}
// What keeps the administrators able to log on whatever one machine opens:
// where the server has them (PostgreSQL 16 on), the connections it keeps
// for pg_use_reserved_connections are the administrators' group's; a
// connection that never answers the password's question holds a slot until
// authentication_timeout, which should be short. Each lack is told.
void GuardTheAdministratorsSlots(const orn::db::ServerSettings& server, const orn::db::ServerRoles& roles) {
    orn::db::PgConnection m(server);
    bool reserved = false;
    {
        orn::db::PgStatement st(m, "SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'pg_use_reserved_connections'");
        reserved = st.Step();
    }
    if (reserved) {
        try {
            m.ExecNative("GRANT pg_use_reserved_connections TO " + m.QuoteName(roles.admins));
        } catch (const orn::db::DbError& e) {
            std::printf("WARNING: the administrators' group %s is not given the server's reserved connections "
                        "(pg_use_reserved_connections): %s; run make-database again with a superuser's --user\n",
                        roles.admins.c_str(), e.what());
        }
        orn::db::PgStatement st(m, "SELECT current_setting('reserved_connections')::int");
        if (st.Step() && orn::db::AsLong(st.Column(0)) == 0)
            std::printf("WARNING: the server keeps no connections for the administrators (reserved_connections "
                        "= 0): set reserved_connections = 5 in postgresql.conf and restart the server\n");
    }
    orn::db::PgStatement st(m, "SELECT setting::int FROM pg_catalog.pg_settings WHERE name = 'authentication_timeout'");
    if (st.Step() && orn::db::AsLong(st.Column(0)) > 10)
        std::printf("WARNING: a connection that never logs on holds a slot of the server for %lld s "
                    "(authentication_timeout): set authentication_timeout = 10s in postgresql.conf and reload "
                    "the server (docs/office-database.md)\n",
                    static_cast<long long>(orn::db::AsLong(st.Column(0))));
}
// The database part of the package in the folder, as the upgrade list reads
// it: the files its "scenario" names, one a line, else its "*.sql" files in
// the order of their names; each a file of the folder itself, in the
// program's code page. The package's name is the folder's ("OrnUP...").
orn::db::UpgradePackage ReadPackage(const std::string& folder) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(folder).lexically_normal();
    if (dir.filename().empty()) dir = dir.parent_path();
    orn::db::UpgradePackage package;
    package.name = dir.filename().string();
    std::transform(package.name.begin(), package.name.end(), package.name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (package.name.rfind("ORNUP", 0) != 0 || package.name.find('.') != std::string::npos)
        throw std::runtime_error("--upgrade names the folder of a bank's upgrade package (OrnUP...), not " +
                                 dir.string());
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw std::runtime_error("no package folder " + dir.string());
    std::vector<std::string> names;
    auto trimmed = [](std::string t) {
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
            t.pop_back();
        size_t from = 0;
        while (from < t.size() && std::isspace(static_cast<unsigned char>(t[from])))
            ++from;
        return t.substr(from);
    };
    if (std::ifstream list(dir / "scenario"); list) {
        for (std::string line; std::getline(list, line);)
            if (const std::string name = trimmed(line); !name.empty()) names.push_back(name);
    } else {
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            std::string name = e.path().filename().string(),
                        tail = name.size() >= 4 ? name.substr(name.size() - 4) : "";
            std::transform(tail.begin(), tail.end(), tail.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (e.is_regular_file(ec) && tail == ".sql") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
    }
    if (names.empty())
        throw std::runtime_error("the package " + package.name + " has no changes of the database");
    for (const std::string& name : names) {
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "..")
            throw std::runtime_error("the package's scenario names a file outside its folder: " + name);
        std::ifstream in(dir / name, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + (dir / name).string());
        package.texts.push_back(Cp1251ToUtf8(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())));
    }
    return package;
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 0 && argv[0] && *argv[0]) {
        const char* slash = std::strrchr(argv[0], '/');
        g_me = slash ? slash + 1 : argv[0];
    }
    orn::db::ServerSettings server;
    std::string name = "orn", maintenance = "postgres", admin, backup, upgrade;
    long workstations = 0, agents = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--host")
            server.host = value;
        else if (arg == "--port")
            server.port = std::atoi(value.c_str());
        else if (arg == "--user")
            server.user = value;
        else if (arg == "--name")
            name = value;
        else if (arg == "--sslmode")
            server.sslmode = value;
        else if (arg == "--maintenance")
            maintenance = value;
        else if (arg == "--admin")
            admin = value;
        else if (arg == "--backup")
            backup = value;
        else if (arg == "--workstations")
            workstations = std::atol(value.c_str());
        else if (arg == "--agents")
            agents = std::atol(value.c_str());
        else if (arg == "--upgrade")
            upgrade = value;
        else
            return Usage();
    }
    std::string password, backupPassword;
    server.database = maintenance;
    if (!admin.empty()) std::getline(std::cin, password);
    if (!backup.empty()) std::getline(std::cin, backupPassword);
    if (!admin.empty()) {
        bool kept = false;
        if (orn::db::logins::PasswordRule(password.size()) != orn::db::logins::Store::Ok) {
            try {
                kept = LoginExists(server, admin);
            } catch (const std::exception& e) {
                orn::secret::CleanseSecret(password);
                orn::secret::CleanseSecret(backupPassword);
                std::fprintf(stderr, "%s: %s\n", Me(), e.what());
                return 1;
            }
            if (!kept) {
                orn::secret::CleanseSecret(password);
                orn::secret::CleanseSecret(backupPassword);
                std::fprintf(stderr, "%s: the administrator's password must have %zu to %zu characters\n",
                             Me(), orn::db::logins::kMinPassword, orn::db::logins::kMaxPassword);
                return 2;
            }
        }
    }
    // Said once the whole run went through: a run that fails says only why.
    std::string report;
    try {
        bool guarded = false;
        orn::db::UpgradePackage package;
        if (!upgrade.empty()) package = ReadPackage(upgrade);
        const orn::db::AdminLogin made =
            orn::db::MakeOfficeDatabase(server, name, admin, password, orn::db::OfficeNames::Own, &guarded,
                                        upgrade.empty() ? nullptr : &package);
        orn::secret::CleanseSecret(password);
        const orn::db::ServerRoles roles = orn::db::RolesOfDatabase(name);
        Add(report,
            "database %s is ready: owned by %s; users' logins are members of %s, administrators' of %s\n",
            name.c_str(), roles.owner.c_str(), roles.users.c_str(), roles.admins.c_str());
        if (guarded)
            Add(report, "the users hold no advisory lock: the server's advisory-lock functions are %s's\n",
                roles.owner.c_str());
        else
            Add(report, "WARNING: every user may still take the server's advisory locks, and enough of them "
                        "stop every session of the server: only a superuser takes those functions from them; "
                        "run make-database again with a superuser's --user\n");
        std::string others;
        for (const std::string& d : orn::db::OtherDatabasesOpenToUsers(server, name))
            others += (others.empty() ? "" : ", ") + d;
        if (!others.empty())
            Add(report,
                "WARNING: the users' logins may still connect to the server's other databases (%s), "
                "where the advisory locks are everyone's and no administrator of %s ends their "
                "sessions: run make-database again with a superuser's --user (it takes CONNECT on "
                "them from PUBLIC), and keep the office's logins to %s in pg_hba.conf "
                "(docs/office-database.md)\n",
                others.c_str(), name.c_str(), name.c_str());
        if (!upgrade.empty())
            Add(report,
                "the database part of the upgrade %s is installed (%zu files) and recorded: the "
                "administrator "
                "finishes the upgrade in the program's upgrade list\n",
                package.name.c_str(), package.texts.size());
        if (made == orn::db::AdminLogin::Made)
            Add(report, "the administrator's login %s is made: he logs on with the password given\n",
                admin.c_str());
        else if (made == orn::db::AdminLogin::Kept)
            Add(report, "the administrator's login %s exists already: its password is left as it was\n",
                admin.c_str());
        if (!backup.empty()) {
            const bool madeBackup = MakeBackupLogin(server, name, backup, backupPassword);
            orn::secret::CleanseSecret(backupPassword);
            Add(report,
                madeBackup ? "the backup login %s is made: it dumps and restores the database as %s\n"
                           : "the backup login %s exists already: it dumps and restores the database as "
                             "%s, its password is left as it was\n",
                backup.c_str(), roles.owner.c_str());
        }
        GuardTheAdministratorsSlots(server, roles);
        std::fputs(report.c_str(), stdout);
        WarnOfConnections(server, workstations, agents);
        return 0;
    } catch (const std::exception& e) {
        orn::secret::CleanseSecret(password);
        orn::secret::CleanseSecret(backupPassword);
        std::fprintf(stderr, "%s: %s\n", Me(), e.what());
        return 1;
    }
}
