/*
 * Starts programs and opens documents through Windows-style process calls on a POSIX system, and
 * answers the matching calls on environment variables, computer name and user name. A launch finds
 * the program with FindProgram, spawns it with posix_spawn and hands back a kernel handle to a
 * ProcessObject. A request that names a Windows viewer, or a document, goes to Open instead, which
 * starts the desktop's opener through the same launch path. For each child a detached thread
 * records the exit code under the kernel state lock and then wakes the waiters, while
 * TerminateProcess takes the same lock before it signals. Failures are mostly told through
 * SetLastError, though ShellExecute answers with a code of its own.
 */
#include "platform/win/process.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/exitcode.h"
#include "platform/win/path.h"
#include "platform/win/thread.h"

extern char** environ;

namespace {

// setenv and getenv are not safe against each other; the layer's own calls
// take turns.
std::mutex g_envMutex;

// The state behind a process handle, shared by the handles to it and by the reaper thread, so
// closing a handle neither ends the child nor frees what the reaper still uses. The pid is set
// before the reaper starts and does not change afterwards; the fields after it are written under
// LockState.
class ProcessObject : public orn::kernel::Object {
public:
    // A wait takes nothing away: once the child has ended the object stays signalled, so later
    // waits succeed too. A process is not owned like a mutex, hence abandoned is always false.
    bool TryTake(DWORD, unsigned long long, bool& abandoned) override {
        abandoned = false;
        return exited;
    }
    pid_t pid = 0;
    bool exited = false;
    // Stays STILL_ACTIVE until the reaper stores the real code, in the same locked section that
    // sets exited.
    DWORD exitCode = STILL_ACTIVE;
    // Set by TerminateProcess before it signals, so that the reaper reports the code the caller
    // asked for and not one made from the signal.
    bool terminated = false;
    DWORD terminateCode = 0;
};

// Waits for the child's end on a thread of its own, so that the handle is
// signalled at once and no child is left a zombie.
void Reap(std::shared_ptr<ProcessObject> process) {
    // The lambda holds its own shared_ptr, which keeps the object alive even if the handles are
    // closed while the child still runs.
    std::thread([process]() {
        // Wait for the end without collecting the child, so that its pid stays
        // ours (TerminateProcess may still signal it) until it is marked ended.
        siginfo_t info{};
        int r;
        do {
            r = waitid(P_PID, static_cast<id_t>(process->pid), &info, WEXITED | WNOWAIT);
        } while (r < 0 && errno == EINTR);
        {
            auto lock = orn::kernel::LockState();
            // The code asked of TerminateProcess comes first. A normal exit gives the child's own
            // status. An end by signal gives 128 plus the signal number, as shells do: signal 9
            // reads as 137. If waitid itself failed, the code is 1.
            if (process->terminated)
                process->exitCode = process->terminateCode;
            else if (r == 0 && info.si_code == CLD_EXITED)
                process->exitCode = static_cast<DWORD>(info.si_status);
            else if (r == 0)
                process->exitCode = 128u + static_cast<DWORD>(info.si_status);
            else
                process->exitCode = 1;
            process->exited = true;
            // Collects the zombie while the lock is still held. Once it is collected the system
            // may give the pid to another process, so exited must already be set for anyone who
            // takes the lock next.
            waitpid(process->pid, nullptr, 0);
        }
        // Comes after exited is set and the lock is released, so that a woken waiter finds the
        // object signalled.
        orn::kernel::WakeWaiters();
    }).detach();
}

// Follows links. The regular file test matters because a folder usually has the execute bit too
// and would pass access alone.
bool IsExecutableFile(const std::string& native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(native.c_str(), X_OK) == 0;
}

CString FileNamePart(const CString& path) {
    CString p = orn::path::Normalize(path);
    // Without a slash ReverseFind gives -1, so Mid(0) returns the whole name.
    return p.Mid(p.ReverseFind('/') + 1);
}

bool EndsWithExe(const CString& name) {
    // The length must exceed 4 so that a bare ".exe" is not cut down to an empty name.
    return name.GetLength() > 4 && name.Right(4).CompareNoCase(".exe") == 0;
}

// Windows programs whose whole work is to show a document or a folder.
bool IsWindowsViewer(const CString& program) {
    // Only the last path component counts, in any letter case, so a viewer is recognised whatever
    // folder the caller wrote before it.
    CString name = FileNamePart(program);
    for (const char* viewer : {"explorer.exe", "notepad.exe", "wordpad.exe", "AcroRd32.exe", "explorer",
                               "notepad", "wordpad", "AcroRd32"})
        if (name.CompareNoCase(viewer) == 0) return true;
    return false;
}

// The desktop's opener as a command: $ORN_OPENER split as a command line, else xdg-open.
std::vector<CString> Opener() {
    CString configured;
    {
        std::lock_guard<std::mutex> lock(g_envMutex);
        if (const char* v = std::getenv("ORN_OPENER"); v && *v) configured = orn::path::FromNative(v);
    }
    if (configured.IsEmpty()) return {CString("xdg-open")};
    return orn::process::SplitCommandLine(configured);
}

// A document or folder given to the opener: the path as the file system has it.
HANDLE Open(const CString& target, const CString& directory) {
    std::vector<CString> command = Opener();
    CString what = target;
    // A viewer started with no document shows the home folder, or the root when HOME is not set.
    if (what.IsEmpty()) {
        const char* home = std::getenv("HOME");
        what = orn::path::FromNative(home ? home : "/");
    }
    CString program = command.front();
    std::vector<CString> args(command.begin() + 1, command.end());
    // The document goes last, after the arguments the opener's own command line brought.
    args.push_back(orn::path::FromNative(orn::path::Native(what).str()));
    return orn::process::Launch(program, args, directory);
}

// The command line after its first item (the program's name).
CString AfterFirstItem(const CString& line) {
    // Works on the raw text because ViewerTarget needs blanks and quotes as they were written. The
    // leading blank stays in the result, and an unclosed quote leaves nothing after the name.
    const std::string& s = line.str();
    size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return CString();
    if (s[i] == '"') {
        size_t close = s.find('"', i + 1);
        i = close == std::string::npos ? s.size() : close + 1;
    } else {
        i = s.find_first_of(" \t", i);
        if (i == std::string::npos) i = s.size();
    }
    return CString(s.substr(i));
}

// The viewers take the rest of their command line as one path, quoted or not
// (a folder with blanks in it is often written without quotes).
CString ViewerTarget(CString raw) {
    raw.Trim();
    if (raw.Left(1) != "\"") return raw;
    // The "x " stands in for a program name, since SplitCommandLine reads its first item by
    // simpler rules than the arguments. Unquoted My Docs has already been returned whole; "My
    // Docs" extra gives My Docs and drops the rest.
    auto items = orn::process::SplitCommandLine("x " + raw);
    return items.size() > 1 ? items[1] : CString();
}

// output: when not -1, the child's standard output and error go there.
HANDLE Spawn(const std::string& file, const std::vector<std::string>& argv, const std::string& directory,
             int output = -1) {
    // The pointers borrow from argv, which must stay unchanged until posix_spawn returns. The list
    // ends with a null, as exec requires.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    // The actions run in the child in the order they are added. The copies onto standard output
    // and error must therefore come before the closing of descriptors from 3 up, which also closes
    // the child's original of the pipe.
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    }
    // No handle of ours goes to the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A child inherits the signal mask of the thread that starts it. An empty mask keeps signals
    // blocked in that thread from staying blocked in the new program.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    int rc;
    {
        // posix_spawn reads environ, so SetEnvironmentVariable must not change it meanwhile.
        std::lock_guard<std::mutex> lock(g_envMutex);
        rc = posix_spawn(&pid, file.c_str(), &actions, &attr, args.data(), environ);
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so rc is used and not errno.
    if (rc != 0) {
        SetLastError(rc == ENOEXEC ? ERROR_BAD_EXE_FORMAT : orn::path::ErrorFromErrno(rc));
        return nullptr;
    }
    auto process = std::make_shared<ProcessObject>();
    // The pid must be stored before Reap, whose thread reads it without the lock.
    process->pid = pid;
    Reap(process);
    return orn::kernel::Insert(process);
}

} // namespace

namespace orn::process {

// Splits by Windows quoting rules. The first item is the program name, in which a backslash is an
// ordinary character; the later items know escapes. A blank line gives an empty list, so callers
// that need a first item put one in front, such as "x ".
std::vector<CString> SplitCommandLine(const CString& commandLine) {
    std::vector<CString> out;
    const std::string& s = commandLine.str();
    size_t i = 0, n = s.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < n && blank(s[i]))
        ++i;
    if (i >= n) return out;
    // The program's name: up to the closing quote, or the first blank; no escapes.
    std::string first;
    if (s[i] == '"') {
        ++i;
        while (i < n && s[i] != '"')
            first += s[i++];
        if (i < n) ++i;
    } else {
        while (i < n && !blank(s[i]))
            first += s[i++];
    }
    out.emplace_back(first);
    for (;;) {
        while (i < n && blank(s[i]))
            ++i;
        if (i >= n) break;
        std::string arg;
        // Quotes may open and close in the middle of an argument: a" b"c is one argument, a bc.
        // The argument is added even when it stays empty, so "" passes an empty one.
        bool quoted = false;
        while (i < n && (quoted || !blank(s[i]))) {
            if (s[i] == '\\') {
                size_t slashes = 0;
                while (i < n && s[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                // Backslashes are special only before a quote. Two of them and a quote give one
                // backslash, and the quote is left for the next round to open or close quoting.
                // Three and a quote give one backslash and a literal quote. Before anything else
                // they stay as they are, so a path like C:\dir keeps its backslash.
                if (i < n && s[i] == '"') {
                    arg.append(slashes / 2, '\\');
                    if (slashes % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(slashes, '\\');
                }
            } else if (s[i] == '"') {
                // A doubled quote inside quotes stands for one literal quote, and quoting goes on.
                if (quoted && i + 1 < n && s[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += s[i++];
            }
        }
        out.emplace_back(arg);
    }
    return out;
}

// Returns the path of an executable regular file, or an empty string when there is none. A name
// with a slash is tried only as that path. A bare name is looked for in the program folder first
// and then along PATH.
CString FindProgram(const CString& name) {
    CString normalized = orn::path::Normalize(name);
    if (normalized.IsEmpty()) return CString();
    std::vector<CString> candidates{normalized};
    // The name without .exe is a second choice, so tool.exe also finds a native program called
    // tool.
    if (EndsWithExe(normalized)) candidates.push_back(normalized.Left(normalized.GetLength() - 4));
    if (normalized.Find('/') >= 0) {
        for (const CString& c : candidates) {
            std::string native = orn::path::Native(c).str();
            if (IsExecutableFile(native)) return orn::path::FromNative(native);
        }
        return CString();
    }
    for (const CString& c : candidates) {
        std::string native = orn::path::Native(orn::path::ProgramFolder() + "/" + c).str();
        if (IsExecutableFile(native)) return orn::path::FromNative(native);
    }
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_envMutex);
        const char* p = std::getenv("PATH");
        path = p ? p : "/usr/local/bin:/usr/bin:/bin";
    }
    // Each candidate goes through the whole of PATH before the next one. With /a:/b, tool.exe is
    // tried as /a/tool.exe and /b/tool.exe, then as /a/tool and /b/tool.
    for (const CString& c : candidates) {
        std::string file = Cp1251ToUtf8(c.str());
        size_t start = 0;
        // The bound includes path.size() so that an empty entry after a trailing colon is seen. An
        // empty entry means the current folder, as in a shell.
        while (start <= path.size()) {
            size_t end = path.find(':', start);
            if (end == std::string::npos) end = path.size();
            std::string dir = path.substr(start, end - start);
            std::string native = (dir.empty() ? std::string(".") : dir) + "/" + file;
            if (IsExecutableFile(native)) return orn::path::FromNative(native);
            start = end + 1;
        }
    }
    return CString();
}

namespace {

// The common path to Spawn for real programs; it does not look for viewer names. With output -1
// the child keeps this process's standard streams.
HANDLE LaunchTo(const CString& program, const std::vector<CString>& args, const CString& currentDirectory,
                int output) {
    CString file = FindProgram(program);
    if (file.IsEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    std::vector<std::string> argv;
    // The child gets the path that was found as its argv[0], not the name the caller gave.
    argv.push_back(orn::path::Native(file).str());
    for (const CString& a : args)
        argv.push_back(Cp1251ToUtf8(a.str()));
    std::string directory;
    if (!currentDirectory.IsEmpty()) {
        directory = orn::path::Native(currentDirectory).str();
        struct stat st;
        // Checked beforehand because a failed change of folder inside posix_spawn would come back
        // as an error number that does not tell the folder from the program.
        if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return nullptr;
        }
    }
    return Spawn(argv.front(), argv, directory, output);
}

} // namespace

HANDLE Launch(const CString& program, const std::vector<CString>& args, const CString& currentDirectory) {
    // Only the first argument is used as the document; an empty list opens the home folder.
    if (IsWindowsViewer(program)) return Open(args.empty() ? CString() : args.front(), currentDirectory);
    return LaunchTo(program, args, currentDirectory, -1);
}

// The result tells whether the program started, not whether it succeeded; that is in exitCode.
// Without waiting, exitCode is set to STILL_ACTIVE.
bool Start(const CString& program, const std::vector<CString>& args, bool wait, DWORD* exitCode) {
    HANDLE process = Launch(program, args);
    if (!process) return false;
    if (wait) {
        WaitForSingleObject(process, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        if (exitCode) *exitCode = code;
    } else if (exitCode) {
        *exitCode = STILL_ACTIVE;
    }
    // Without waiting the child runs on, and the reaper thread still collects it.
    CloseHandle(process);
    return true;
}

// Runs the program and gathers its standard output and error, mixed in the order written, then
// waits for its end. It goes straight to LaunchTo, so a viewer name is looked up like any other
// program.
bool Start(const CString& program, const std::vector<CString>& args, std::string& output, DWORD* exitCode) {
    output.clear();
    int fds[2];
    // O_CLOEXEC keeps the pipe out of programs started elsewhere in the process at the same time.
    // The copies dup2 makes in the child do not carry the flag, so they survive the exec.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        SetLastError(orn::path::ErrorFromErrno(errno));
        return false;
    }
    HANDLE process = LaunchTo(program, args, CString(), fds[1]);
    // The parent must give up its write end, or the read below would never see the end of the
    // data.
    close(fds[1]);
    if (!process) {
        close(fds[0]);
        return false;
    }
    // Read to the end before waiting: a child blocks once the pipe is full.
    char buf[4096];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0)
            output.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    if (exitCode) *exitCode = code;
    CloseHandle(process);
    return true;
}

// Returns the handle of the opener's process, which the caller closes. The path is not checked for
// existence here.
HANDLE OpenDocument(const CString& path) {
    return Open(path, CString());
}

} // namespace orn::process

// ---------------------------------------------------------------- environment

DWORD GetEnvironmentVariable(LPCTSTR name, LPTSTR buffer, DWORD size) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string value;
    {
        // The value is copied out under the lock, since a later setenv or unsetenv may invalidate
        // the pointer getenv returned.
        std::lock_guard<std::mutex> lock(g_envMutex);
        const char* v = std::getenv(Cp1251ToUtf8(std::string_view(name)).c_str());
        if (!v) {
            SetLastError(ERROR_ENVVAR_NOT_FOUND);
            return 0;
        }
        value = Utf8ToCp1251(v);
    }
    DWORD length = static_cast<DWORD>(value.size());
    // On success the length is without the zero; when the buffer is too small it is the size
    // needed, with the zero. For abc, size 3 returns 4 and copies nothing, while size 4 copies and
    // returns 3.
    if (!buffer || size <= length) return length + 1;
    std::memcpy(buffer, value.c_str(), length + 1);
    // An empty value also returns 0, so the last error is cleared to tell it from a variable that
    // is not there.
    SetLastError(ERROR_SUCCESS);
    return length;
}

BOOL SetEnvironmentVariable(LPCTSTR name, LPCTSTR value) {
    // An equals sign would end the name inside the environment's name=value entries, so it is
    // refused here.
    if (!name || !*name || std::strchr(name, '=')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(g_envMutex);
    std::string n = Cp1251ToUtf8(std::string_view(name));
    // A null value removes the variable, while an empty one keeps it with no text.
    int rc =
        value ? setenv(n.c_str(), Cp1251ToUtf8(std::string_view(value)).c_str(), 1) : unsetenv(n.c_str());
    if (rc != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}

namespace {
// Copies text into the caller's buffer under the size contract of the two
// name functions below; `withTerminator` says whether *size counts the zero.
BOOL CopyName(const std::string& text, LPTSTR buffer, LPDWORD size, bool withTerminator, DWORD tooSmall) {
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // For the name host, 5 bytes are needed. A buffer of 4 fails and *size becomes 5. A buffer of
    // 5 succeeds and *size becomes 5 with the zero counted, 4 without.
    DWORD needed = static_cast<DWORD>(text.size()) + 1;
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(tooSmall);
        return FALSE;
    }
    std::memcpy(buffer, text.c_str(), needed);
    *size = withTerminator ? needed : needed - 1;
    return TRUE;
}
} // namespace

BOOL GetComputerName(LPTSTR buffer, LPDWORD size) {
    char host[256] = {};
    // gethostname may leave a truncated name without its zero. The array starts zeroed and its
    // last byte is never offered, so the text always ends.
    if (gethostname(host, sizeof host - 1) != 0) std::strcpy(host, "localhost");
    std::string name = Utf8ToCp1251(host);
    // Keeps the part before the first dot: pc.lan gives pc. A name without a dot stays whole.
    name = name.substr(0, name.find('.'));
    return CopyName(name, buffer, size, false, ERROR_BUFFER_OVERFLOW);
}

BOOL GetUserName(LPTSTR buffer, LPDWORD size) {
    std::string name;
    struct passwd pw;
    struct passwd* found = nullptr;
    // The strings in pw point into this buffer, so it must live until the name has been copied.
    std::vector<char> work(16384);
    if (getpwuid_r(getuid(), &pw, work.data(), work.size(), &found) == 0 && found && found->pw_name)
        name = found->pw_name;
    else if (const char* user = std::getenv("USER"))
        name = user;
    else
        name = std::to_string(getuid());
    return CopyName(Utf8ToCp1251(name), buffer, size, true, ERROR_INSUFFICIENT_BUFFER);
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

// ---------------------------------------------------------------- processes

BOOL CreateProcess(LPCTSTR applicationName, LPTSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                   BOOL, DWORD, LPVOID environment, LPCTSTR currentDirectory, LPSTARTUPINFO,
                   LPPROCESS_INFORMATION info) {
    // An environment block of the caller's is refused, because Spawn always passes this process's
    // own environment.
    if (environment || (!applicationName && (!commandLine || !*commandLine))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<CString> items = orn::process::SplitCommandLine(commandLine ? commandLine : "");
    CString program;
    std::vector<CString> args;
    if (applicationName) {
        // With a separate application name, the first item of the command line is only the name
        // the program would see for itself, so it is dropped from the arguments.
        program = applicationName;
        if (!items.empty()) args.assign(items.begin() + 1, items.end());
    } else {
        program = items.front();
        args.assign(items.begin() + 1, items.end());
        // An unquoted program path with blanks: like Windows, take more of the
        // line as the name until a program is found.
        CString trimmed(commandLine);
        trimmed.Trim();
        const std::string& line = trimmed.str();
        if (line[0] != '"' && !IsWindowsViewer(program) && orn::process::FindProgram(program).IsEmpty()) {
            // With /opt/My Tools/run -v the first item /opt/My is not found. The blank at 7 gives
            // the same name again, and the one at 17 gives /opt/My Tools/run, which leaves -v as
            // the argument. If no prefix fits, the first item stays and the launch fails.
            for (size_t blank = line.find(' ', program.GetLength()); blank != std::string::npos;
                 blank = line.find(' ', blank + 1)) {
                CString longer(line.substr(0, blank));
                if (orn::process::FindProgram(longer).IsEmpty()) continue;
                program = longer;
                auto rest = orn::process::SplitCommandLine(CString("x ") + CString(line.substr(blank + 1)));
                args.assign(rest.begin() + 1, rest.end());
                break;
            }
        }
    }
    CString directory = currentDirectory ? CString(currentDirectory) : CString();
    // A viewer gets its target from the raw line and not from args, so that an unquoted path with
    // blanks stays whole.
    HANDLE process = IsWindowsViewer(program)
                         ? Open(ViewerTarget(AfterFirstItem(commandLine ? commandLine : "")), directory)
                         : orn::process::Launch(program, args, directory);
    if (!process) return FALSE;
    if (info) {
        auto object = orn::kernel::FindAs<ProcessObject>(process);
        info->hProcess = process;
        // There is no thread object: hThread is a second handle to the same process, to be closed
        // on its own, and a wait on it ends when the process does. Both ids are the pid.
        info->hThread = orn::kernel::Insert(object);
        info->dwProcessId = static_cast<DWORD>(object->pid);
        info->dwThreadId = static_cast<DWORD>(object->pid);
    } else {
        CloseHandle(process);
    }
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    return orn::kernel::ReadExitCode<ProcessObject>(process, exitCode);
}

// Asks for the end and does not wait for it: the handle is signalled later, when the reaper has
// seen the child die.
BOOL TerminateProcess(HANDLE process, UINT exitCode) {
    auto object = orn::kernel::FindAs<ProcessObject>(process);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        auto lock = orn::kernel::LockState();
        // This check and the kill below share one locked section, so the reaper cannot collect the
        // child between them and free its pid.
        if (object->exited) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        object->terminated = true;
        object->terminateCode = exitCode;
        // The reaper has not collected the child yet, so the pid is still ours.
        kill(object->pid, SIGKILL);
    }
    return TRUE;
}

// Tries the file as a viewer, then as a program, then as a document for the opener. By the Windows
// convention a result above 32 means success, and smaller values are error codes.
HINSTANCE ShellExecute(HWND, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory, INT) {
    auto answer = [](uintptr_t v) { return reinterpret_cast<HINSTANCE>(v); };
    if (!file || !*file) return answer(ERROR_FILE_NOT_FOUND);
    CString verb = operation ? operation : "open";
    if (verb.CompareNoCase("open") != 0 && verb.CompareNoCase("explore") != 0) return answer(SE_ERR_NOASSOC);
    CString dir = directory ? CString(directory) : CString();
    std::vector<CString> args =
        orn::process::SplitCommandLine(CString("x ") + (parameters ? parameters : ""));
    args.erase(args.begin());
    HANDLE started = nullptr;
    if (IsWindowsViewer(file)) {
        started = Open(ViewerTarget(parameters ? parameters : ""), dir);
    } else if (!orn::process::FindProgram(file).IsEmpty()) {
        started = orn::process::Launch(file, args, dir);
    } else {
        // A document or folder: it must exist (relative to the given folder).
        CString target = orn::path::Normalize(file);
        if (target.Left(1) != "/" && !dir.IsEmpty()) target = orn::path::Normalize(dir) + "/" + target;
        struct stat st;
        if (stat(orn::path::Native(target).str().c_str(), &st) != 0) return answer(ERROR_FILE_NOT_FOUND);
        started = Open(target, dir);
    }
    // For a document, ERROR_FILE_NOT_FOUND means that the opener was not found, as the document
    // itself was checked above; it is told as having no program for the file. Other failures are
    // told as file not found.
    if (!started)
        return answer(GetLastError() == ERROR_FILE_NOT_FOUND ? SE_ERR_NOASSOC : ERROR_FILE_NOT_FOUND);
    CloseHandle(started);
    return answer(42);
}
