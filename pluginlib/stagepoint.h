// Stage points of the mail exchange and of the store, for the fault tests that kill
// them at random moments. Without the environment variables below a
// stage point does nothing.
//
//   ORN_STAGE_FILE=<file>       each point appends its name and a line feed to the file
//   ORN_STAGE_KILL=<name>:<n>   the n-th time the point <name> is passed the
//                               process kills itself (SIGKILL), as a power cut
//                               or a kill from outside at that moment would
//   ORN_STAGE_FULL=<name>:<n>   the n-th time the point <name> is passed the
//                               process may write no file any more, as on a
//                               disk that is full (its file-size limit is set
//                               to 0, and writes fail with EFBIG)
//
// Each module counts its own points; a name belongs to one module.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace orn {

inline void StagePoint(const char* name) {
    static const char* file = std::getenv("ORN_STAGE_FILE");
    static const char* kill = std::getenv("ORN_STAGE_KILL");
    static const char* full = std::getenv("ORN_STAGE_FULL");
    static long passedKill = 0, passedFull = 0;
    if (!file && !kill && !full) return;
    if (file) {
        // One write with O_APPEND: the line is whole in the file when the process dies right after.
        const std::string line = std::string(name) + "\n";
        const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
            ::close(fd);
        }
    }
    // Whether "<name>:<n>" names this point, passed now for the n-th time.
    auto reached = [name](const char* at, long& passed) {
        const char* colon = at ? std::strrchr(at, ':') : nullptr;
        const size_t len = colon ? static_cast<size_t>(colon - at) : 0;
        return colon && std::strlen(name) == len && std::strncmp(at, name, len) == 0 &&
               ++passed == std::atol(colon + 1);
    };
    if (reached(kill, passedKill)) ::raise(SIGKILL);
    if (reached(full, passedFull)) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
}

} // namespace orn
