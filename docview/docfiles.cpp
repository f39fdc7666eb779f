#include "docview/docfiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <map>
#include <memory>
#include <unordered_map>

#include "core/ostrevan/showerror.h"
#include "platform/win/codepage.h"
#include "platform/win/filewatch.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"

namespace orn::docview {

// Plain descriptors rather than file streams: a stream's set-up (its locale)
// and a read through character iterators cost more than a print form's text.
namespace {

int OpenAt(const std::string& native, int flags) {
    int fd;
    do
        fd = ::open(native.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The path as written, in the file system's form; the last one is kept, as
// printing writes to one file again and again.
const std::string& WrittenPath(const char* path) {
    thread_local std::string lastPath, lastWritten;
    thread_local bool known = false;
    const char* p = path ? path : "";
    if (!known || lastPath != p) {
        lastWritten = Cp1251ToUtf8(orn::path::Normalize(p).str());
        lastPath = p;
        known = true;
    }
    return lastWritten;
}

int OpenNative(const char* path, int flags) {
    // A file that is there as written is opened without its name looked up
    // (the look-up would answer that same path); only one that is not, or is
    // to be made, is looked for in any case.
    const std::string& written = WrittenPath(path);
    if (!written.empty()) {
        const int fd = OpenAt(written, flags & ~O_CREAT);
        if (fd >= 0) return fd;
    }
    return OpenAt(orn::path::NativeString(path), flags);
}

// 1 when the whole file was read, 0 when a read failed; closes the descriptor.
int ReadAllAndClose(int fd, std::string& bytes) {
    bytes.clear();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[8192];
    int result = 1;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result = 0;
            break;
        }
    }
    ::close(fd);
    return result;
}

} // namespace

bool ReadWholeFile(const char* path, std::string& bytes) {
    return ReadWholeFileIfOpens(path, bytes) == 1;
}

int ReadWholeFileIfOpens(const char* path, std::string& bytes) {
    const int fd = OpenNative(path, O_RDONLY);
    if (fd < 0) return -1;
    return ReadAllAndClose(fd, bytes);
}

bool WriteWholeFile(const char* path, const std::string& bytes, bool append) {
    const int fd = OpenNative(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
    if (fd < 0) return false;
    bool ok = orn::privacy::WriteAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok;
}

bool WriteNewFile(const char* path, const std::string& bytes) {
    const std::string native = orn::path::NativeString(path ? path : "");
    const int fd = OpenAt(native, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0) return false;
    bool ok = orn::privacy::WriteAll(fd, bytes.data(), bytes.size());
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && errno != EINTR && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        // What could not be written whole is not left under the name.
        ::unlink(native.c_str());
        errno = error ? error : EIO;
    }
    return ok;
}

bool CanReadFile(const char* path) {
    const int fd = OpenNative(path, O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// ---- kept files ----
FileState FileState::Of(const std::string& native) {
    FileState f;
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0) return f;
    f.exists = true;
    f.device = st.st_dev;
    f.inode = st.st_ino;
    f.size = st.st_size;
    f.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return f;
}

bool FileState::Settled() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long current = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return exists && current - modified >= 2000000000LL;
}

namespace {

// The state of a settled file, or false.
bool SettledState(const std::string& native, FileState& out) {
    out = FileState::Of(native);
    return out.Settled();
}

// The file a path names when it names it as written (no lookup in any case);
// empty otherwise, and then nothing of it is kept.
std::string PlainNativePath(const char* path) {
    const std::string plain = Cp1251ToUtf8(orn::path::Normalize(path).str());
    return orn::path::NativeString(path) == plain ? plain : std::string();
}

std::string FolderOf(const std::string& native) {
    const size_t slash = native.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : native.substr(0, slash);
}

// Marks of the folder an entry lies in and of the folder above it, taken
// before the entry's state: while nothing happens in either (the entry
// written, made, removed or renamed, its folder renamed or replaced) the
// entry is as it was, with no look at it.
struct Marks {
    orn::watch::Mark folder, above;
    bool Unchanged() const { return orn::watch::Unchanged({&folder, &above}); }
};

Marks MarksOfFolder(const std::string& native) {
    return {orn::watch::Folder(native), orn::watch::Folder(FolderOf(native))};
}

// A file's: one that is a link goes by its state alone (its target may
// change where no watch of its folder sees it).
Marks MarksOf(const std::string& native) {
    Marks marks = MarksOfFolder(FolderOf(native));
    struct stat st {};
    if (::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return {};
    return marks;
}

// Whether a state kept is still the one at the path: nothing happened where
// its marks look since, else the settled state found again is the same (new
// marks taken before it, for the next look).
bool StillAsKept(const std::string& native, const FileState& kept, Marks& marks,
                 Marks (*marksOf)(const std::string&) = MarksOf) {
    if (marks.Unchanged()) return true;
    marks = marksOf(native);
    FileState now;
    return SettledState(native, now) && now == kept;
}

template <class Entry> struct KeptFiles {
    std::unordered_map<std::string, Entry> entries; // by the caller's path

    // The entry of a settled file still as it was kept, or null.
    Entry* Find(const std::string& path) {
        auto it = entries.find(path);
        if (it == entries.end()) return nullptr;
        if (StillAsKept(it->second.native, it->second.state, it->second.marks)) return &it->second;
        entries.erase(it);
        return nullptr;
    }
    // A new entry for a settled file named as written, or null.
    Entry* Start(const std::string& path) {
        Entry e;
        e.native = PlainNativePath(path.c_str());
        if (e.native.empty()) return nullptr;
        e.marks = MarksOf(e.native);
        if (!SettledState(e.native, e.state)) return nullptr;
        if (entries.size() >= 64) entries.clear();
        return &(entries[path] = std::move(e));
    }
};

struct KeptText {
    std::string native;
    FileState state;
    Marks marks;
    std::shared_ptr<const std::string> bytes;
};

struct KeptIni {
    std::string native;
    FileState state;
    Marks marks;
    std::map<std::pair<std::string, std::string>, std::string> values;
};

} // namespace

namespace {
// A file that is not there, kept while its folder stays as it was (a file
// made, renamed or removed there changes the folder), so that a print does
// not look the name up in every case again and again.
struct KeptAbsence {
    std::string folder; // native
    FileState state;
    Marks marks; // of the folder itself
};
} // namespace

int ReadKeptFile(const char* path, std::shared_ptr<const std::string>& text) {
    thread_local KeptFiles<KeptText> kept;
    thread_local std::unordered_map<std::string, KeptAbsence> absent;
    // The path's text in a buffer kept for the next read: no text made each time.
    thread_local std::string key;
    key.assign(path ? path : "");
    if (KeptText* k = kept.Find(key)) {
        text = k->bytes;
        return 1;
    }
    static const auto empty = std::make_shared<const std::string>();
    if (auto it = absent.find(key); it != absent.end()) {
        if (StillAsKept(it->second.folder, it->second.state, it->second.marks, MarksOfFolder)) {
            text = empty;
            return -1;
        }
        absent.erase(it);
    }
    // The state is taken before the read: a write during it changes the state
    // and the text kept is not used again. So is the folder's, for a file
    // that is not there.
    KeptText* k = kept.Start(key);
    KeptAbsence none;
    if (!k) none.folder = FolderOf(Cp1251ToUtf8(orn::path::Normalize(key.c_str()).str()));
    if (!none.folder.empty()) none.marks = MarksOfFolder(none.folder);
    const bool folderSettled = !none.folder.empty() && SettledState(none.folder, none.state);
    std::string bytes;
    const int read = ReadWholeFileIfOpens(path, bytes);
    text = read == 1 ? std::make_shared<const std::string>(std::move(bytes)) : empty;
    if (k) {
        if (read == 1)
            k->bytes = text;
        else
            kept.entries.erase(key);
    } else if (read == -1 && folderSettled) {
        if (absent.size() >= 64) absent.clear();
        absent[key] = std::move(none);
    }
    return read;
}

int ReadKeptFile(const char* path, std::string& bytes) {
    std::shared_ptr<const std::string> text;
    const int read = ReadKeptFile(path, text);
    bytes = *text;
    return read;
}

CString KeptProfileString(const char* section, const char* key, const char* ini) {
    thread_local KeptFiles<KeptIni> kept;
    thread_local std::string file; // kept for the next question, as ReadKeptFile keeps its path
    file.assign(ini ? ini : "");
    KeptIni* k = kept.Find(file);
    if (!k) k = kept.Start(file);
    const std::pair<std::string, std::string> name(section ? section : "", key ? key : "");
    if (k) {
        auto it = k->values.find(name);
        if (it != k->values.end()) return CString(it->second.c_str());
    }
    char value[256] = {};
    GetPrivateProfileString(section, key, "", value, sizeof value, ini);
    if (k) k->values[name] = value;
    return CString(value);
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        std::string line = bytes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

CString MakePrivateTempFile(const char* prefix, const char* extension) {
    std::string folder = orn::path::NativeString(GetTmpDir());
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::string pattern = folder + prefix + "XXXXXX" + extension;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemps(name.data(), static_cast<int>(std::string(extension).size()));
    if (fd < 0) return CString();
    close(fd);
    return orn::path::FromNative(name.data());
}

} // namespace orn::docview
