#include "agentlog.h"

#include <syslog.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "application.h"
#include "core/carbonel/date.h"
#include "settings.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace {

struct LogSettings {
    CString folder;
    CString errorFile;
    CString reportFile;
    long errorsOnly = 0;
    long byDate = 0;
};

std::mutex& SettingsLock() {
    static std::mutex m;
    return m;
}
LogSettings& Settings() {
    static LogSettings s;
    return s;
}
std::mutex& FileLock() {
    static std::mutex m;
    return m;
}

// A log path in the program folder's terms: "\" and "/" alike, a relative
// folder under the program folder.
std::filesystem::path NativePath(const CString& path) {
    CString normal = orn::path::Normalize(path);
    std::filesystem::path p(orn::path::NativeString(normal));
    if (p.is_relative()) p = std::filesystem::path(orn::path::NativeString(AgentProgramFolder())) / p;
    return p;
}

} // namespace

void SetAgentLogSettings(const AgentSettings& s) {
    std::lock_guard lock(SettingsLock());
    Settings() = LogSettings{s.LogPath, s.ErrorFile, s.ReportFile, s.ErrorsOnly, s.LogPathDiv};
}

int WriteAgentLog(int kind, const char* text) {
    LogSettings s;
    {
        std::lock_guard lock(SettingsLock());
        s = Settings();
    }
    // An empty folder means the program folder (a relative one lies under it),
    // never the root of the file system.
    CString folder = s.folder.IsEmpty() ? AgentProgramFolder() : s.folder;
    if (folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "\\";
    if (s.byDate) {
        Date today;
        today.SetCurrent();
        char buf[Date::StrSize] = {};
        CString day = today.ToStr(buf, sizeof buf, Date::GetFormat());
        day.Replace("/", ".");
        folder += day + "\\";
        std::error_code ec;
        std::filesystem::create_directory(NativePath(folder), ec);
    }
    if (kind == 1)
        AppendLogLine(text, folder + s.errorFile);
    else if (s.errorsOnly == 0)
        AppendLogLine(text, folder + s.reportFile);
    if (kind == 1) ReportAgentEvent(0xC0000003, text);
    return 1;
}

int AppendLogLine(const char* text, const char* path) {
    Date now;
    now.SetCurrent();
    char stamp[Date::StrSize] = {};
    now.ToStr(stamp, sizeof stamp, static_cast<sDateFormat>(46));
    std::string body = text ? text : "";
    for (char& c : body)
        if (c == '\r' || c == '\n') c = ' ';
    std::string line = std::string("[") + stamp + "]: " + body + "\r\n";
    std::filesystem::path file = NativePath(path ? path : "");
    std::lock_guard lock(FileLock());
    FILE* f = std::fopen(file.c_str(), "ab");
    if (!f) return -1;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
    return 0;
}

void ReportAgentEvent(DWORD eventId, const char* text) {
    static std::once_flag opened;
    std::call_once(opened, [] { openlog("Kaldrin", LOG_PID, LOG_USER); });
    std::string message;
    int priority = LOG_INFO;
    switch (eventId) {
    case 0x00000000:
        message = "Kaldrin started";
        break;
    case 0x00000001:
        message = "Kaldrin stopped";
        break;
    case 0xC0000002:
        message = "Unhandled exception: Kaldrin stopped";
        priority = LOG_ERR;
        break;
    default:
        message = "Common error: " + ::Cp1251ToUtf8(std::string_view(text ? text : ""));
        priority = LOG_ERR;
        break;
    }
    syslog(priority, "%s", message.c_str());
}

int ReplacementMessageBox(HWND, const char* text, const char* caption, UINT type) {
    CString line = CString(caption ? caption : "") + " - " + (text ? text : "");
    WriteAgentLog(type == 16 ? 1 : 0, line);
    return 0;
}
