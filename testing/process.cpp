/*
 * Starts programs with posix_spawn and waits for their end, or for a text in a file, by sleeping
 * in poll on a kernel descriptor. The pid from StartProgram goes to WaitProgram, which also reaps
 * the child. Both timed waits count from one starting moment through Left, so an interrupted wait
 * does not get its full time again.
 */
#include "testing/process.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

extern "C" char** environ;

namespace test {
namespace {

int Exit(int status) {
    // A program ended by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Holds(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find(text) != std::string::npos;
}

// Milliseconds left of a time-out that started at the given moment.
int Left(std::chrono::steady_clock::time_point start, int timeoutMs) {
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    // Stops at zero because poll takes a negative time as endless: of 120000 with 1500 spent,
    // 118500 are left, and with 130000 spent, 0.
    return spent >= timeoutMs ? 0 : timeoutMs - static_cast<int>(spent);
}

} // namespace

pid_t StartProgram(const std::vector<std::string>& args, const std::string& output, bool append,
                   const char* folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Actions run in the order added: the output is opened before the change of folder, so a
    // relative path is the caller's. Standard error is then a copy of the same descriptor, and the
    // two streams share one file position.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(),
                                     O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (folder) posix_spawn_file_actions_addchdir_np(&actions, folder);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The vector borrows the strings of args and must end in a null pointer. posix_spawn searches
    // no PATH, so args[0] has to be a path.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitProgram(pid_t pid, int timeoutMs) {
    int status = 0;
    if (timeoutMs >= 0) {
        // The process's own descriptor becomes readable when it ends.
        const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (fd >= 0) {
            // A signal interrupts the wait; the time left is waited again.
            const auto start = std::chrono::steady_clock::now();
            int ready = -1;
            do {
                pollfd p{fd, POLLIN, 0};
                ready = poll(&p, 1, Left(start, timeoutMs));
            } while (ready < 0 && errno == EINTR);
            close(fd);
            if (ready == 0) {
                // The killed child is still waited for, or it would remain as a zombie.
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
        }
    }
    if (waitpid(pid, &status, 0) != pid) return -1;
    return Exit(status);
}

bool WaitForText(const std::string& path, const std::string& text, int timeoutMs) {
    const int fd = inotify_init1(IN_CLOEXEC);
    if (fd < 0) return Holds(path, text);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The folder is watched, so the file may be created or renamed into place later. The watch
    // comes before the first look: text written between the look and the poll leaves an event
    // waiting.
    inotify_add_watch(fd, folder.empty() ? "." : folder.c_str(),
                      IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO);
    const auto start = std::chrono::steady_clock::now();
    bool found = Holds(path, text);
    while (!found) {
        const int left = Left(start, timeoutMs);
        if (left == 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, left);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char events[4096];
        if (read(fd, events, sizeof events) < 0) break;
        found = Holds(path, text);
    }
    close(fd);
    // One last look, for text that came just as the time ran out.
    return found || Holds(path, text);
}

} // namespace test
