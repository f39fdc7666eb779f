#include "agentlog.h"

#include <syslog.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "application.h"
#include "core/carbonel/date.h"
#include "settings.h"
#include "core/ostrevan/globaldata.h"
#include "platform/win/profile.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"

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
std::atomic<void (*)(const char*)> g_errorEcho{nullptr};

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

// The folder of the logs: an empty one means the program folder (a relative
// one lies under it), never the root of the file system.
CString LogRoot(const LogSettings& s) {
    CString folder = s.folder.IsEmpty() ? AgentProgramFolder() : s.folder;
    if (folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "\\";
    return folder;
}

// The name of a day's folder: the date in the process-wide layout, "/" as ".".
CString DayFolderName(const Date& day) {
    char buf[Date::StrSize] = {};
    CString name = day.ToStr(buf, sizeof buf, Date::GetFormat());
    name.Replace("/", ".");
    return name;
}

// The client program's profile key, under which the mail engine keeps its
// settings; the agent's sessions run with them.
constexpr const char* kClientProfileKey = "Software\\Veltrani\\OrnClient";

bool ReadClientNumber(const CString& section, const char* name, DWORD& value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, CString(kClientProfileKey) + "\\" + section, 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof value;
    LONG rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value;
}

// Days the daily logs are kept: "LogTime" of the mail section (the bank's own
// branch when the organisation has one, as the mail engine chooses it), 30 without it.
long DailyLogDays() {
    Passport* p = GetPassport();
    if (!p) return 30;
    CString section = CString("SMTP_POP3\\") + p->ID, code;
    code.Format("%d", static_cast<int>(p->MFO));
    DWORD value = 0;
    if (ReadClientNumber(section, "IsAdvMailSet_" + code, value)) section += "\\" + code;
    return ReadClientNumber(section, "LogTime", value) ? static_cast<long>(static_cast<INT>(value)) : 30;
}

// The day folders dated "LogTime" days ago or earlier lose the agent's two
// logs, and go when nothing else is left in them.
void RemoveOldDayLogs(const LogSettings& s, long days) {
    if (days <= 0) return;
    Date today;
    today.SetCurrent();
    const long last = today.ToLong() - days;
    std::error_code ec;
    const std::filesystem::path root = NativePath(LogRoot(s));
    for (auto it = std::filesystem::directory_iterator(root, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code dirError;
        if (!it->is_directory(dirError) || it->is_symlink(dirError)) continue;
        const CString name = orn::path::FromNative(it->path().filename().string());
        CString text = name;
        if (Date::GetSeparator() == '/') text.Replace(".", "/");
        try {
            Date day(text, Date::GetFormat());
            if (DayFolderName(day) != name || day.ToLong() > last) continue;
        } catch (...) {
            continue; // not a day's folder
        }
        std::error_code gone;
        for (const CString& file : {s.errorFile, s.reportFile})
            if (!file.IsEmpty()) std::filesystem::remove(it->path() / orn::path::NativeString(file), gone);
        std::filesystem::remove(it->path(), gone); // only when empty
    }
}

} // namespace

void SetAgentLogSettings(const AgentSettings& s) {
    LogSettings settings{s.LogPath, s.ErrorFile, s.ReportFile, s.ErrorsOnly, s.LogPathDiv};
    {
        std::lock_guard lock(SettingsLock());
        Settings() = settings;
    }
    if (settings.byDate) {
        std::lock_guard lock(FileLock());
        RemoveOldDayLogs(settings, DailyLogDays());
    }
}

int WriteAgentLog(int kind, const char* text) {
    LogSettings s;
    {
        std::lock_guard lock(SettingsLock());
        s = Settings();
    }
    CString folder = LogRoot(s);
    if (s.byDate) {
        Date today;
        today.SetCurrent();
        const CString day = folder + DayFolderName(today) + "\\";
        // The day's folder is the user's alone: made anew, or taken only where
        // it is his own folder, never a link or a folder planted under its name.
        std::lock_guard lock(FileLock());
        if (const std::string fault = orn::privacy::MakeOwnFolder(NativePath(day).string()); fault.empty())
            folder = day;
        else
            orn::privacy::Warn("Папка журналов за день не используется: " + fault);
    }
    if (kind == 1)
        AppendLogLine(text, folder + s.errorFile);
    else if (s.errorsOnly == 0)
        AppendLogLine(text, folder + s.reportFile);
    if (kind == 1) ReportAgentEvent(0xC0000003, text);
    if (auto echo = kind == 1 ? g_errorEcho.load() : nullptr) echo(text);
    return 1;
}

void SetAgentErrorEcho(void (*echo)(const char* text)) {
    g_errorEcho = echo;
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
    FILE* f = orn::privacy::OpenLogForAppend(file.string());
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
    // The error icon with OK alone, whatever its modality (the database's
    // error boxes are system- or task-modal): an error line.
    const UINT buttons = type & 0x0F, icon = type & 0xF0;
    const bool error = icon == MB_ICONERROR && buttons == MB_OK;
    WriteAgentLog(error ? 1 : 0, line);
    // A warning asks the office to act (answers kept at the bank after a
    // restore, orders to check): whoever watches a headless agent reads it
    // too, not only the report log.
    if (!error && icon == MB_ICONWARNING) TellAgentConsole(line);
    return 0;
}
