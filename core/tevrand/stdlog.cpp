#include "stdlog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/sync.h"

IMPLEMENT_DYNAMIC(CStdLog, CObject)

HANDLE CStdLog::m_hLogMutex = CreateMutex(nullptr, FALSE, "MutexToProtectLog");

namespace {

constexpr DWORD kLogWaitMs = 1618;

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, again);
    va_end(again);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

const char* LevelWord(long level) {
    switch (level) {
    case 0:
        return "error";
    case 1:
        return "warning";
    case 2:
        return "event";
    default:
        return "";
    }
}

std::string LogLine(long level, const char* user, const char* place, const char* message) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    const std::string date = Format("%02u.%02u.%04u", st.wDay, st.wMonth, st.wYear);
    const std::string time = Format("%02u:%02u:%02u", st.wHour, st.wMinute, st.wSecond);
    std::string text = message ? message : "";
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return Format("%s %s\t%-9s\t%-9s %s %s%s", date.c_str(), time.c_str(), LevelWord(level), user ? user : "",
                  place ? place : "", text.c_str(), "\r\n");
}

std::string LogFolder() {
    return orn::path::NativeString(orn::path::ProgramFolder());
}

// Appends with one write to a file opened for appending, so that writers that
// share no lock still never mix their lines. A new log is the user's alone.
bool Append(const std::string& path, const std::string& line) {
    const int fd = orn::privacy::OpenForAppend(path);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < line.size()) {
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return close(fd) == 0 && ok;
}

// A line that missed the log: beside it, and on standard error for whoever
// watches the program.
void Divert(const std::string& line, const char* why) {
    const bool kept = Append(LogFolder() + "/error-nolock.log", line);
    const std::string shown = Cp1251ToUtf8(line);
    std::fprintf(stderr, "error.log: %s; the line %s: %s", why,
                 kept ? "went to error-nolock.log" : "is only here", shown.c_str());
}

} // namespace

CStdLog::CStdLog() = default;
CStdLog::~CStdLog() = default;

void CStdLog::WriteToLog(long level, const char* user, const char* place, const char* message) {
    try {
        const std::string line = LogLine(level, user, place, message);
        const DWORD wait = WaitForSingleObject(m_hLogMutex, kLogWaitMs);
        if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
            Divert(line, wait == WAIT_TIMEOUT ? "the log stayed busy" : "the log's mutex cannot be taken");
            return;
        }
        // An abandoned mutex is ours now: its writer ended, the file is free.
        bool written = false;
        try {
            written = Append(LogFolder() + "/error.log", line);
        } catch (...) {
        }
        ReleaseMutex(m_hLogMutex);
        if (!written) Divert(line, "the log cannot be written");
    } catch (...) {
        // Logging never fails its caller.
    }
}
