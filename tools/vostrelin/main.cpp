// Vostrelin: puts an upgrade's program files in place once the client program
// has ended. Started with the package folder as its one argument; waits for
// the end of the host named in "SharedMainHWND", copies "BIN" into the
// program folder, "RES" into "Res", "FORMS" into "forms" and "TXT" into
// "TXT" (each file beside its target first, then renamed over it), and
// writes the package marker "loaded.orn". Exit code 0 when all is in place;
// otherwise no marker, so the package is offered again.
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/win/path.h"
#include "tools/common/closehost.h"

namespace fs = std::filesystem;

namespace {

// A folder of the package by its name in any case.
fs::path Part(const fs::path& package, const std::string& name) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(package, ec)) {
        std::string n = e.path().filename().string();
        if (n.size() == name.size() && strncasecmp(n.c_str(), name.c_str(), n.size()) == 0 &&
            e.is_directory(ec))
            return e.path();
    }
    return {};
}

bool Place(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    for (const auto& e : fs::recursive_directory_iterator(from, ec)) {
        const fs::path target = to / fs::relative(e.path(), from, ec);
        if (e.is_directory(ec)) {
            fs::create_directories(target, ec);
            continue;
        }
        const fs::path next = target.string() + ".vostrelin";
        fs::copy_file(e.path(), next, fs::copy_options::overwrite_existing, ec);
        // The file replaced keeps its mode (a program stays runnable); a new
        // one takes the mode it came with.
        const fs::file_status kept = fs::status(target, ec);
        const fs::path modeOf = fs::exists(kept) ? target : e.path();
        ec.clear();
        fs::permissions(next, fs::status(modeOf, ec).permissions(), ec);
        if (!ec) fs::rename(next, target, ec);
        if (ec) {
            std::fprintf(stderr, "Vostrelin: %s: %s\n", target.c_str(), ec.message().c_str());
            fs::remove(next, ec);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: Vostrelin <package folder>\n", stderr);
        return 2;
    }
    const fs::path package = orn::path::NativeString(orn::path::FromNative(argv[1]));
    // The host closes first: its files are not replaced under it.
    orn::tools::WaitForHostEnd(-1);
    const fs::path program = orn::path::NativeString(orn::path::ProgramFolder());
    const std::pair<const char*, const char*> parts[] = {
        {"BIN", ""}, {"RES", "Res"}, {"FORMS", "forms"}, {"TXT", "TXT"}};
    for (const auto& [name, place] : parts) {
        const fs::path from = Part(package, name);
        if (!from.empty() && !Place(from, *place ? program / place : program)) return 1;
    }
    std::ofstream marker(package / "loaded.orn", std::ios::binary | std::ios::trunc);
    marker << "Обновление установлено";
    return marker ? 0 : 1;
}
