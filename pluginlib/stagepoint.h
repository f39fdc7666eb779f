// Stage points of the mail exchange and of the store, for the fault tests that kill
// them at random moments. Without the environment variables below a
// stage point does nothing.
//
//   ORN_STAGE_FILE=<file>       each point appends its name and a line feed to the file
//   ORN_STAGE_KILL=<name>:<n>   the n-th time the point <name> is passed the
//                               process kills itself (SIGKILL), as a power cut
//                               or a kill from outside at that moment would
//
// Each module counts its own points; a name belongs to one module.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace orn {

inline void StagePoint(const char* name) {
    static const char* file = std::getenv("ORN_STAGE_FILE");
    static const char* kill = std::getenv("ORN_STAGE_KILL");
    static long passed = 0;
    if (!file && !kill) return;
    if (file) {
        // One write with O_APPEND: the line is whole in the file when the process dies right after.
        const std::string line = std::string(name) + "\n";
        const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
            ::close(fd);
        }
    }
    if (kill) {
        const char* colon = std::strrchr(kill, ':');
        const size_t len = colon ? static_cast<size_t>(colon - kill) : 0;
        if (colon && std::strlen(name) == len && std::strncmp(kill, name, len) == 0 &&
            ++passed == std::atol(colon + 1))
            ::raise(SIGKILL);
    }
}

} // namespace orn
