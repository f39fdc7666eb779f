// Tests on a database server name its dump program in "Setup.ini", as an
// installation does: the newest of the machine's servers, as the suite's
// cluster script picks its server.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win/path.h"
#include "testing/installation.h"

namespace test {

// False when the machine has no dump program (the caller skips).
inline bool NameServerDumpProgram(const Installation& inst) {
    namespace fs = std::filesystem;
    std::string best;
    int bestVersion = -1;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const auto program = e.path() / "bin" / "pg_dump";
        const int version = std::atoi(e.path().filename().c_str());
        if (fs::exists(program) && version > bestVersion) best = program.string(), bestVersion = version;
    }
    if (best.empty()) return false;
    inst.writeIni("Setup.ini", "Database", "DumpProgram", orn::path::FromNative(best));
    return true;
}

} // namespace test
