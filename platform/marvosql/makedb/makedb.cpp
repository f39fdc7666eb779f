// Makes an office's database on a PostgreSQL server, or brings it up to date
// after an upgrade of the program: its roles (an owner that nobody logs on
// as, the users' group and the administrators' group), the database owned by
// the owner, the schema and seed made or upgraded as the owner, the groups'
// rights, the row policies and the owner's functions (database/serverrights.h).
//
//   orn_makedb [--host H] [--port P] [--user U] [--name DB] [--sslmode M]
//              [--maintenance DB] [--admin LOGIN]
//       U must be allowed to create roles and databases (a superuser of the
//       server, or one with CREATEROLE and CREATEDB). Its password comes
//       from libpq's own places (PGPASSWORD, ~/.pgpass), never from the
//       command line. --admin makes the first administrator's login (once;
//       a later run names it as kept): his password is read from standard
//       input. A run that fails drops what it made.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "database/database.h"
#include "database/logins.h"
#include "database/pgsql.h"
#include "database/serverrights.h"
#include "platform/secret/secret.h"

namespace {
const char kUsage[] = "usage: orn_makedb [--host H] [--port P] [--user U] [--name DB] [--sslmode M] "
                      "[--maintenance DB] [--admin LOGIN] [< administrator's password]\n";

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
} // namespace

int main(int argc, char** argv) {
    orn::db::ServerSettings server;
    std::string name = "orn", maintenance = "postgres", admin;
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
        else
            return Usage();
    }
    std::string password;
    server.database = maintenance;
    if (!admin.empty()) {
        std::getline(std::cin, password);
        bool kept = false;
        if (orn::db::logins::PasswordRule(password.size()) != orn::db::logins::Store::Ok) {
            try {
                kept = LoginExists(server, admin);
            } catch (const std::exception& e) {
                orn::secret::CleanseSecret(password);
                std::fprintf(stderr, "orn_makedb: %s\n", e.what());
                return 1;
            }
            if (!kept) {
                orn::secret::CleanseSecret(password);
                std::fprintf(stderr,
                             "orn_makedb: the administrator's password must have %zu to %zu characters\n",
                             orn::db::logins::kMinPassword, orn::db::logins::kMaxPassword);
                return 2;
            }
        }
    }
    try {
        const orn::db::AdminLogin made = orn::db::MakeOfficeDatabase(server, name, admin, password);
        orn::secret::CleanseSecret(password);
        const orn::db::ServerRoles roles = orn::db::RolesOfDatabase(name);
        std::printf(
            "database %s is ready: owned by %s; users' logins are members of %s, administrators' of %s\n",
            name.c_str(), roles.owner.c_str(), roles.users.c_str(), roles.admins.c_str());
        if (made == orn::db::AdminLogin::Made)
            std::printf("the administrator's login %s is made: he logs on with the password given\n",
                        admin.c_str());
        else if (made == orn::db::AdminLogin::Kept)
            std::printf("the administrator's login %s exists already: its password is left as it was\n",
                        admin.c_str());
        return 0;
    } catch (const std::exception& e) {
        orn::secret::CleanseSecret(password);
        std::fprintf(stderr, "orn_makedb: %s\n", e.what());
        return 1;
    }
}
