// The PostgreSQL server a benchmark measures on, when one is named
// (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT, ORN_TEST_PG_USER, as scripts/pg-cluster
// start prints them), and a benchmark's installation on one of its databases.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/database.h"

namespace orn::bench {

// False when no server is named.
inline bool ServerFromEnvironment(orn::db::ServerSettings& s) {
    const char* host = std::getenv("ORN_TEST_PG_HOST");
    const char* port = std::getenv("ORN_TEST_PG_PORT");
    if (!host || !port || !*port) return false;
    s.host = host;
    s.port = std::atoi(port);
    const char* user = std::getenv("ORN_TEST_PG_USER");
    s.user = user ? user : "";
    s.database = "postgres";
    s.sslmode = "disable";
    return true;
}

// "Setup.ini" and the server list of an installation in dir on the database
// name of the server: every connection of the benchmark logs on with the
// server's trusted login, named in the list. False when they cannot be written.
inline bool WriteServerInstallation(const std::string& dir, const orn::db::ServerSettings& server,
                                    const std::string& name) {
    FILE* ini = std::fopen((dir + "/Setup.ini").c_str(), "w");
    if (!ini) return false;
    std::fprintf(ini, "[Database]\nKind=PostgreSQL\nService=bench\nSSLMode=disable\n");
    std::fclose(ini);
    FILE* list = std::fopen((dir + "/pg_service.conf").c_str(), "w");
    if (!list) return false;
    std::fprintf(list, "[bench]\nhost=%s\nport=%d\ndbname=%s\nuser=%s\nsslmode=disable\n",
                 server.host.c_str(), server.port, name.c_str(), server.user.c_str());
    std::fclose(list);
    return true;
}

} // namespace orn::bench
