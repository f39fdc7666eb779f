// Makes an installation's database on a PostgreSQL server (the schema and the
// seed data, as a workstation's first connection would) and gives the
// protected form of a database password for "Setup.ini".
//
//   orn_makedb [--host H] [--port P] [--user U] [--name DB] [--sslmode M]
//              [--maintenance DB]
//       makes database DB (default "orn") when the server lacks it and brings
//       its schema up to date; the user must be allowed to create databases.
//       The password comes from libpq's own places (PGPASSWORD, ~/.pgpass),
//       never from the command line.
//   orn_makedb --protect
//       reads a password from standard input and prints its protected form
//       (the secret store of the user who runs it: run it as the user who
//       runs the workstation's programs).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "database/database.h"
#include "platform/secret/secret.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: orn_makedb [--host H] [--port P] [--user U] [--name DB] [--sslmode M] "
                         "[--maintenance DB]\n       orn_makedb --protect < password\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    orn::db::ServerSettings server;
    std::string name = "orn", maintenance = "postgres";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--protect") {
            std::string password, out;
            std::getline(std::cin, password);
            bool ok = orn::secret::ProtectSecret(password, out);
            orn::secret::CleanseSecret(password);
            if (!ok) {
                std::fprintf(stderr, "orn_makedb: %s\n", orn::secret::SecretError().c_str());
                return 1;
            }
            std::printf("%s\n", out.c_str());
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
        else
            return Usage();
    }
    try {
        server.database = maintenance;
        orn::db::EnsureServerDatabase(server, name);
        orn::db::ServerSettings target = server;
        target.database = name;
        orn::db::Database db(target); // an older schema is brought up to date
        std::printf("database %s on %s is ready (schema version %d)\n", name.c_str(), db.Path().c_str(),
                    db.SchemaVersion());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orn_makedb: %s\n", e.what());
        return 1;
    }
}
