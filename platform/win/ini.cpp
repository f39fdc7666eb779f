#include "platform/win/ini.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/cstring.h"
#include "platform/win/file.h"
#include "platform/win/filewatch.h"
#include "platform/win/path.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

// The file as lines, with the line ending it uses.
struct IniText {
    std::vector<std::string> lines;
    std::string eol = "\r\n";

    // Section name of a "[name]" line.
    static std::optional<std::string> SectionOf(const std::string& line) {
        std::string t = Trim(line);
        if (t.empty() || t[0] != '[') return std::nullopt;
        size_t close = t.find(']');
        return Trim(
            std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
    }
    // Key of a "key=value" line; lines without "=" and comments have none.
    static std::optional<std::string> KeyOf(const std::string& line) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '[') return std::nullopt;
        size_t eq = t.find('=');
        if (eq == std::string::npos) return std::nullopt;
        return Trim(std::string_view(t).substr(0, eq));
    }
    static std::string ValueOf(const std::string& line) {
        std::string v = Trim(std::string_view(line).substr(line.find('=') + 1));
        if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
        return v;
    }

    // Index of the section's header line, or -1.
    int FindSection(const char* name) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (auto s = SectionOf(lines[i]); s && lstrcmpi(s->c_str(), Trim(name).c_str()) == 0)
                return static_cast<int>(i);
        return -1;
    }
    // One past the section's last line.
    size_t SectionEnd(int header) const {
        size_t i = static_cast<size_t>(header) + 1;
        while (i < lines.size() && !SectionOf(lines[i]))
            ++i;
        return i;
    }
    int FindKey(int header, const char* key) const {
        if (header < 0) return -1;
        std::string k = Trim(key);
        for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
            if (auto kk = KeyOf(lines[i]); kk && lstrcmpi(kk->c_str(), k.c_str()) == 0)
                return static_cast<int>(i);
        return -1;
    }

    static IniText Parse(const std::string& data) {
        IniText t;
        size_t crlf = data.find('\n');
        if (crlf != std::string::npos && (crlf == 0 || data[crlf - 1] != '\r')) t.eol = "\n";
        size_t pos = 0;
        while (pos < data.size()) {
            size_t nl = data.find('\n', pos);
            size_t end = nl == std::string::npos ? data.size() : nl;
            std::string line = data.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            t.lines.push_back(std::move(line));
            pos = end + 1;
        }
        return t;
    }
    std::string Join() const {
        std::string out;
        for (const auto& l : lines)
            out += l + eol;
        return out;
    }
};

std::string NativeIniPath(LPCTSTR fileName) {
    return orn::path::NativeString(orn::path::InProgramFolder(fileName));
}

// Files read are kept parsed, each with what stat told of it when it was read:
// a module that reads its settings for every document it checks reads the
// file once. A file changed since (by this process or another) reads again; so
// does one changed within the last two seconds, since two writes that close
// together may leave the same size and time stamp.
struct CachedIni {
    struct stat seen {};
    std::shared_ptr<const IniText> text;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool Settled(const struct stat& st) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - st.st_mtim.tv_sec > 2 && now.tv_sec - st.st_ctim.tv_sec > 2;
}

std::mutex g_cacheLock;
std::unordered_map<std::string, CachedIni>& Cache() {
    static auto* cache = new std::unordered_map<std::string, CachedIni>;
    return *cache;
}

// What was read of each file is kept also under the path as the caller named
// it, while the folder holding the file (or, for a missing one, the deepest
// folder of its path that exists) is watched: any change of that entry
// (written, replaced, created, removed, renamed, by this process or another)
// reaches the watch before the change's own call returns, and drops what is
// kept of it. A read of a kept file then costs one look at the watch's
// events in place of the path's and the file's look-ups. Paths whose folders
// are not found as written, relative paths, and any file when no watch can
// be set, go by stat alone, as above.
constexpr uint32_t kWatchEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool NonAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Whether a folder's entry named by an event may be the one on a kept path.
// Names are found in any case; a name not in plain ASCII is taken to match.
bool MayBeEntry(std::string_view event, std::string_view entry) {
    if (NonAscii(event) || NonAscii(entry)) return true;
    if (event.size() != entry.size()) return false;
    for (size_t i = 0; i < event.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(event[i])) !=
            std::tolower(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

class IniWatches {
public:
    struct Point {
        int watch = -1;
        std::string entry;      // the entry of the watched folder on the path
        unsigned long seen = 0; // the folder's events counted when the watch was set
    };

    IniWatches() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

    // The text kept for the path, when nothing touched the file since.
    std::shared_ptr<const IniText> Kept(const std::string& written) {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_fd < 0 || m_kept.empty()) return nullptr;
        Drain();
        auto it = m_kept.find(written);
        return it == m_kept.end() ? nullptr : it->second.text;
    }

    // Watches the file's entry before the file is read; false when the path
    // cannot be watched.
    bool Watch(const std::string& written, const std::string& native, Point& point) {
        if (m_fd < 0 || native.empty() || native[0] != '/') return false;
        // The deepest folder of the path that exists, and its entry on the path.
        std::string folder = native, entry;
        struct stat st {};
        do {
            const size_t slash = folder.rfind('/');
            entry = folder.substr(slash + 1);
            folder.erase(slash == 0 ? 1 : slash);
            if (entry.empty() || entry == "." || entry == "..") return false;
        } while (!(stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) && folder != "/");
        // Every folder down to it as written: a folder above found in another
        // case could be replaced by one created in the written case unseen.
        const std::string asWritten = Cp1251ToUtf8(orn::path::Normalize(written.c_str()).str());
        if (asWritten.compare(0, folder.size(), folder) != 0) return false;
        // A link's target changes where no watch of this folder sees it.
        const std::string at = folder == "/" ? "/" + entry : folder + "/" + entry;
        if (lstat(at.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return false;
        std::lock_guard<std::mutex> lock(m_lock);
        Drain();
        point.watch = inotify_add_watch(m_fd, folder.c_str(), kWatchEvents);
        if (point.watch < 0) return false;
        point.entry = std::move(entry);
        point.seen = m_events[point.watch];
        return true;
    }

    // Keeps what was read at a watched point, unless its folder had an event
    // since the watch was set (another thread may have taken it already).
    void Keep(const std::string& written, const std::string& native, const Point& point,
              std::shared_ptr<const IniText> text) {
        std::lock_guard<std::mutex> lock(m_lock);
        Drain();
        if (m_events[point.watch] != point.seen) return;
        if (m_kept.size() >= 512) m_kept.clear();
        m_kept[written] = Kept_{native, point.watch, point.entry, std::move(text)};
    }

    void ForgetNative(const std::string& native) {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_kept.begin(); it != m_kept.end();)
            it = it->second.native == native ? m_kept.erase(it) : std::next(it);
    }

private:
    struct Kept_ {
        std::string native;
        int watch;
        std::string entry;
        std::shared_ptr<const IniText> text;
    };

    // Reads the events that have come and drops what they touch.
    void Drain() {
        orn::watch::ReadQueued(m_fd, [this](const inotify_event& e) { Touched(e); });
    }

    void Touched(const inotify_event& e) {
        if (e.mask & IN_Q_OVERFLOW) {
            m_kept.clear();
            for (auto& [watch, count] : m_events)
                ++count;
            return;
        }
        ++m_events[e.wd];
        const bool whole = e.len == 0 || (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT));
        const std::string_view name = e.len ? std::string_view(e.name) : std::string_view();
        for (auto it = m_kept.begin(); it != m_kept.end();)
            it = it->second.watch == e.wd && (whole || MayBeEntry(name, it->second.entry)) ? m_kept.erase(it)
                                                                                           : std::next(it);
    }

    std::mutex m_lock;
    const int m_fd;
    std::unordered_map<std::string, Kept_> m_kept;   // by the path as written
    std::unordered_map<int, unsigned long> m_events; // events seen, by watch
};

IniWatches& Watches() {
    static auto* watches = new IniWatches;
    return *watches;
}

void Forget(const std::string& nativePath) {
    Watches().ForgetNative(nativePath);
    std::lock_guard<std::mutex> lock(g_cacheLock);
    Cache().erase(nativePath);
}

// The text of a file that is not there (or of no file named).
const std::shared_ptr<const IniText>& NoText() {
    static const auto empty = std::make_shared<const IniText>();
    return empty;
}

std::shared_ptr<const IniText> ReadStat(const std::string& path) {
    const auto& empty = NoText();
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        Forget(path);
        return empty;
    }
    {
        std::lock_guard<std::mutex> lock(g_cacheLock);
        auto it = Cache().find(path);
        if (it != Cache().end() && SameFile(it->second.seen, st)) return it->second.text;
    }
    auto data = orn::file::ReadAll(path);
    if (!data) return nullptr;
    auto text = std::make_shared<const IniText>(IniText::Parse(*data));
    std::lock_guard<std::mutex> lock(g_cacheLock);
    if (Settled(st))
        Cache()[path] = CachedIni{st, text};
    else
        Cache().erase(path);
    return text;
}

std::shared_ptr<const IniText> Load(LPCTSTR fileName) {
    const auto& empty = NoText();
    if (!fileName || !*fileName) return empty;
    const std::string written = orn::path::InProgramFolder(fileName).str();
    IniWatches& watches = Watches();
    if (auto kept = watches.Kept(written)) return kept;
    const std::string path = orn::path::NativeString(written.c_str());
    IniWatches::Point point;
    const bool watched = watches.Watch(written, path, point);
    auto text = ReadStat(path);
    if (!text) return empty; // unreadable: read again next time
    if (watched) watches.Keep(written, path, point, text);
    return text;
}

// Copies a zero-separated list ending with a second zero; cut lists keep both zeros.
DWORD CopyList(const std::vector<std::string>& items, LPTSTR buf, DWORD size) {
    if (!buf || size == 0) return 0;
    std::string all;
    for (const auto& i : items) {
        all += i;
        all += '\0';
    }
    if (all.empty()) all += '\0';
    all += '\0';
    if (all.size() <= size) {
        std::memcpy(buf, all.data(), all.size());
        return static_cast<DWORD>(all.size() - 1 - (items.empty() ? 1 : 0));
    }
    if (size < 2) {
        buf[0] = '\0';
        return 0;
    }
    std::memcpy(buf, all.data(), size - 2);
    buf[size - 2] = buf[size - 1] = '\0';
    SetLastError(ERROR_MORE_DATA);
    return size - 2;
}

DWORD CopyValue(const std::string& value, LPTSTR buf, DWORD size) {
    if (!buf || size == 0) return 0;
    size_t n = std::min<size_t>(value.size(), size - 1);
    std::memcpy(buf, value.data(), n);
    buf[n] = '\0';
    if (n < value.size()) SetLastError(ERROR_MORE_DATA);
    return static_cast<DWORD>(n);
}

// Runs a change of the file's lines under the lock; answers FALSE when the
// file cannot be read or written. change answers whether anything changed.
template <class Change> BOOL Modify(LPCTSTR fileName, bool create, Change change) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string path = NativeIniPath(fileName);
    Forget(path);
    DWORD rc =
        orn::file::UpdateLocked(path, create, [&](const std::string& data) -> std::optional<std::string> {
            IniText text = IniText::Parse(data);
            if (!change(text)) return std::nullopt;
            return text.Join();
        });
    if (rc == ERROR_FILE_NOT_FOUND && !create) return TRUE; // nothing to remove
    if (rc != ERROR_SUCCESS) {
        SetLastError(rc);
        return FALSE;
    }
    return TRUE;
}

// A text as one line of the file: cut at its first line break. A reader would
// see no more of it anyway, and the rest must not become keys or sections.
std::string OneLine(const char* s) {
    std::string t = s ? s : "";
    return t.substr(0, t.find_first_of("\r\n"));
}

// Appends a new section at the end, after a blank line when the file has text.
int AppendSection(IniText& text, const char* section) {
    while (!text.lines.empty() && Trim(text.lines.back()).empty())
        text.lines.pop_back();
    if (!text.lines.empty()) text.lines.emplace_back();
    std::string header = OneLine(section);
    header.insert(header.begin(), '[');
    header.push_back(']');
    text.lines.push_back(std::move(header));
    return static_cast<int>(text.lines.size() - 1);
}

// Where a new key goes: after the section's last non-blank line.
size_t InsertPoint(const IniText& text, int header) {
    size_t end = text.SectionEnd(header);
    while (end > static_cast<size_t>(header) + 1 && Trim(text.lines[end - 1]).empty())
        --end;
    return end;
}

} // namespace

DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buf, DWORD size,
                              LPCTSTR fileName) {
    SetLastError(ERROR_SUCCESS);
    const auto held = Load(fileName);
    const IniText& text = *held;
    if (!section) {
        std::vector<std::string> names;
        for (const auto& l : text.lines)
            if (auto s = IniText::SectionOf(l)) names.push_back(*s);
        return CopyList(names, buf, size);
    }
    int header = text.FindSection(section);
    if (!key) {
        std::vector<std::string> keys;
        if (header >= 0)
            for (size_t i = header + 1, end = text.SectionEnd(header); i < end; ++i)
                if (auto k = IniText::KeyOf(text.lines[i])) keys.push_back(*k);
        return CopyList(keys, buf, size);
    }
    int line = text.FindKey(header, key);
    if (line >= 0) return CopyValue(IniText::ValueOf(text.lines[line]), buf, size);
    std::string def = defaultValue ? defaultValue : "";
    while (!def.empty() && IsBlank(def.back()))
        def.pop_back();
    SetLastError(ERROR_FILE_NOT_FOUND);
    DWORD n = CopyValue(def, buf, size);
    return n;
}

UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR fileName) {
    if (!section || !key) return static_cast<UINT>(defaultValue);
    const auto held = Load(fileName);
    const IniText& text = *held;
    int line = text.FindKey(text.FindSection(section), key);
    if (line < 0) return static_cast<UINT>(defaultValue);
    std::string v = IniText::ValueOf(text.lines[line]);
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    uint32_t result = 0;
    if (i + 1 < v.size() && v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'X')) {
        for (i += 2; i < v.size() && std::isxdigit(static_cast<unsigned char>(v[i])); ++i)
            result = result * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(v[i]))
                                                             ? v[i] - '0'
                                                             : (v[i] | 0x20) - 'a' + 10);
    } else {
        for (; i < v.size() && std::isdigit(static_cast<unsigned char>(v[i])); ++i)
            result = result * 10 + static_cast<uint32_t>(v[i] - '0');
    }
    return negative ? 0u - result : result;
}

DWORD GetPrivateProfileSection(LPCTSTR section, LPTSTR buf, DWORD size, LPCTSTR fileName) {
    if (!section) return CopyList({}, buf, size);
    const auto held = Load(fileName);
    const IniText& text = *held;
    std::vector<std::string> lines;
    if (int header = text.FindSection(section); header >= 0)
        for (size_t i = header + 1, end = text.SectionEnd(header); i < end; ++i) {
            std::string l = Trim(text.lines[i]);
            if (!l.empty() && l[0] != ';') lines.push_back(l);
        }
    return CopyList(lines, buf, size);
}

DWORD GetPrivateProfileSectionNames(LPTSTR buf, DWORD size, LPCTSTR fileName) {
    return GetPrivateProfileString(nullptr, nullptr, nullptr, buf, size, fileName);
}

BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName) {
    if (!section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool removing = !key || !value;
    const std::string sec = OneLine(section), k = OneLine(key), v = OneLine(value);
    return Modify(fileName, !removing, [&](IniText& text) {
        int header = text.FindSection(sec.c_str());
        if (!key) {
            if (header < 0) return false;
            size_t end = text.SectionEnd(header);
            text.lines.erase(text.lines.begin() + header, text.lines.begin() + end);
            return true;
        }
        int line = text.FindKey(header, k.c_str());
        if (!value) {
            if (line < 0) return false;
            text.lines.erase(text.lines.begin() + line);
            return true;
        }
        if (line >= 0) {
            // Keep the key as the file spells it.
            text.lines[line] = *IniText::KeyOf(text.lines[line]) + "=" + v;
            return true;
        }
        if (header < 0) header = AppendSection(text, sec.c_str());
        text.lines.insert(text.lines.begin() + InsertPoint(text, header), k + "=" + v);
        return true;
    });
}

BOOL WritePrivateProfileSection(LPCTSTR section, LPCTSTR lines, LPCTSTR fileName) {
    if (!section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::string> newLines;
    for (const char* p = lines; p && *p; p += std::strlen(p) + 1)
        newLines.push_back(OneLine(p));
    const std::string sec = OneLine(section);
    return Modify(fileName, lines != nullptr, [&](IniText& text) {
        int header = text.FindSection(sec.c_str());
        if (!lines) {
            if (header < 0) return false;
            text.lines.erase(text.lines.begin() + header, text.lines.begin() + text.SectionEnd(header));
            return true;
        }
        if (header < 0) header = AppendSection(text, sec.c_str());
        size_t end = text.SectionEnd(header);
        // Comments and blank lines of the section stay; its entries are replaced.
        std::vector<std::string> kept;
        for (size_t i = header + 1; i < end; ++i)
            if (!IniText::KeyOf(text.lines[i])) kept.push_back(text.lines[i]);
        while (!kept.empty() && Trim(kept.back()).empty())
            kept.pop_back();
        kept.insert(kept.end(), newLines.begin(), newLines.end());
        if (end < text.lines.size()) kept.emplace_back();
        text.lines.erase(text.lines.begin() + header + 1, text.lines.begin() + end);
        text.lines.insert(text.lines.begin() + header + 1, kept.begin(), kept.end());
        return true;
    });
}

std::shared_ptr<const void> GetPrivateProfileSnapshot(LPCTSTR fileName) {
    auto text = Load(fileName);
    if (!text || text == NoText()) return nullptr;
    return text;
}
