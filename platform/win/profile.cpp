/*
 * Serves the Reg* calls and the application profile from a tree parsed out of one text file. A
 * call locks the store's mutex, resolves its handle to a key path, then either reads the cached
 * tree (Store::Read) or changes a freshly parsed one (Store::Modify), which is serialized back
 * only when the change reports one. Handles hold paths and not pointers, so they outlive a
 * re-parse and find out at their next use that a key is gone. The orn::profile functions sit on
 * top and go through the Reg* calls; the mutex is not recursive, so they must not hold it while
 * calling them.
 */
#include "platform/win/profile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"

namespace {

// Lower-cases byte by byte in CP1251, so the result has the same length as the input;
// Registry::Children relies on that.
std::string Fold(std::string s) {
    for (char& c : s)
        c = Cp1251ToLower(c);
    return s;
}

bool SameName(const std::string& a, const std::string& b) {
    return lstrcmpi(a.c_str(), b.c_str()) == 0;
}

// The data holds the raw bytes as a Reg* caller sees them: a text normally includes its
// terminator, a number is four bytes in the machine's order.
struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::string data;
};

struct Key {
    std::string path; // full path as first created, e.g. "HKEY_CURRENT_USER\Software\..."
    // Kept in the order of insertion, which is also the order in the file and the index order of
    // RegEnumValue.
    std::vector<Value> values;

    // Finds by name without regard to case; the empty name is the key's default value. The pointer
    // is good only until the vector changes.
    Value* Find(const std::string& name) {
        for (auto& v : values)
            if (SameName(v.name, name)) return &v;
        return nullptr;
    }
    const Value* Find(const std::string& name) const {
        for (const auto& v : values)
            if (SameName(v.name, name)) return &v;
        return nullptr;
    }
};

// Indexed by the handle value minus 0x80000000, so the order must follow the HKEY_* constants:
// HKEY_CURRENT_USER is 0x80000001 and gives kRoots[1].
const char* const kRoots[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

// The registry tree: every key by its folded full path.
class Registry {
public:
    // The map key is the folded path, while Key::path keeps the spelling of the first creation. A
    // stored key below a root has its parents stored too: Create adds them and RegDeleteKey
    // refuses a key with children.
    std::map<std::string, Key> keys;

    // A path without a backslash counts as a root, and roots exist whether or not they are stored.
    static bool IsRoot(const std::string& path) { return path.find('\\') == std::string::npos; }
    bool Exists(const std::string& path) const { return IsRoot(path) || keys.count(Fold(path)) > 0; }
    // The key to read from; a root with nothing stored reads as empty.
    const Key* Lookup(const std::string& path) const {
        // Static, so the pointer handed out for an empty root stays valid after the return.
        static const Key kEmpty;
        auto it = keys.find(Fold(path));
        if (it != keys.end()) return &it->second;
        return IsRoot(path) ? &kEmpty : nullptr;
    }
    // The key to change. A root is stored on first use so that it can take values; any other
    // missing key gives null and must be made with Create first.
    Key* Get(const std::string& path) {
        auto it = keys.find(Fold(path));
        if (it != keys.end()) return &it->second;
        if (IsRoot(path)) {
            Key& root = keys[Fold(path)];
            root.path = path;
            return &root;
        }
        return nullptr;
    }
    // Creates the key and any missing key above it; answers whether it was new.
    bool Create(const std::string& path) {
        bool created = false;
        // Walks the path from the top: for "HKEY_CURRENT_USER\Software\Veltrani" the parts are the
        // root (skipped), "HKEY_CURRENT_USER\Software" and, when no further backslash is found,
        // the whole path.
        for (size_t cut = path.find('\\');; cut = path.find('\\', cut + 1)) {
            std::string part = cut == std::string::npos ? path : path.substr(0, cut);
            // An existing key is left alone, so its values and its first spelling survive a
            // creation in another case.
            if (!IsRoot(part) && !keys.count(Fold(part))) {
                keys[Fold(part)].path = part;
                created = true;
            }
            if (cut == std::string::npos) break;
        }
        return created;
    }
    std::vector<std::string> Children(const std::string& path) const {
        // The closing backslash keeps a sibling out: "...\Param" must not take "...\Params" for a
        // child.
        std::string prefix = Fold(path) + "\\";
        std::vector<std::string> names;
        // Paths with the same prefix lie next to each other in the sorted map, so the scan starts
        // at the first and stops at the first that differs.
        for (auto it = keys.lower_bound(prefix);
             it != keys.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
            // The prefix length was measured on the folded path but cuts the original one, which
            // works because folding keeps the length. The child's name thus comes out in its own
            // spelling.
            std::string rest = it->second.path.substr(prefix.size());
            // A backslash in the rest means a deeper descendant, which is not listed here.
            if (rest.find('\\') == std::string::npos) names.push_back(rest);
        }
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return Fold(a) < Fold(b); });
        return names;
    }

    static Registry Parse(const std::string& text);
    std::string Serialize() const;
};

// ---- file layout -----------------------------------------------------------

std::string Quote(const std::string& s) {
    // Line breaks are escaped because Parse works line by line: a raw one inside a name or text
    // would end the entry early.
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// Reads a quoted text at pos (at the opening quote); pos ends after the closing one.
std::optional<std::string> Unquote(const std::string& line, size_t& pos) {
    // Gives nullopt without an opening quote, and below when the line ends before a closing one. A
    // caller can thus tell a broken text from an empty one.
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < line.size()) {
            char e = line[++pos];
            // An escaped character other than r, n or t stands for itself, which covers the
            // backslash and the quote: "D:\\Mail" in the file reads as D:\Mail.
            out += e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Setting bit 0x20 turns an upper-case letter into its lower-case form ('A' 0x41 becomes 'a'
    // 0x61), so both cases are accepted; digits have been answered before.
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The reverse of FormatData: takes the text after "=" and gives a value without a name, or nullopt
// when the form is not understood.
std::optional<Value> ParseData(const std::string& data) {
    Value v;
    if (!data.empty() && data[0] == '"') {
        size_t pos = 0;
        auto text = Unquote(data, pos);
        if (!text) return std::nullopt;
        v.type = REG_SZ;
        // The file's quoted form leaves out the terminator; it is put back because the stored data
        // of a text includes it.
        v.data = *text + '\0';
        return v;
    }
    if (data.compare(0, 6, "dword:") == 0) {
        // Exactly eight digits must follow the six characters of "dword:". "dword:0000001f" gives
        // 1 * 16 + 15 = 31.
        if (data.size() != 14) return std::nullopt;
        uint32_t n = 0;
        for (size_t i = 6; i < 14; ++i) {
            int d = HexDigit(data[i]);
            if (d < 0) return std::nullopt;
            n = n * 16 + static_cast<uint32_t>(d);
        }
        v.type = REG_DWORD;
        v.data.assign(reinterpret_cast<const char*>(&n), 4);
        return v;
    }
    size_t colon = data.find(':');
    if (data.compare(0, 3, "hex") != 0 || colon == std::string::npos) return std::nullopt;
    v.type = REG_BINARY;
    // Index 3 exists, since "hex" matched and a colon was found. The number in parentheses is the
    // type in hexadecimal: "hex(7):" is REG_MULTI_SZ, and strtoul stops at the closing one.
    if (data[3] == '(') v.type = static_cast<DWORD>(std::strtoul(data.c_str() + 4, nullptr, 16));
    // Takes two digits at a time and an optional comma after them, so "hex:01,02" gives the bytes
    // 1 and 2, and "hex:" alone an empty value.
    for (size_t i = colon + 1; i < data.size();) {
        int hi = HexDigit(data[i]), lo = i + 1 < data.size() ? HexDigit(data[i + 1]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        v.data += static_cast<char>(hi * 16 + lo);
        i += 2;
        if (i < data.size() && data[i] == ',') ++i;
    }
    return v;
}

std::string FormatData(const Value& v) {
    // The quoted form is used only when the sole NUL is the last byte, because Parse adds exactly
    // one back. Other REG_SZ data keeps its exact bytes in hex: "ab" without a terminator becomes
    // hex(1):61,62.
    if (v.type == REG_SZ && !v.data.empty() && v.data.find('\0') == v.data.size() - 1)
        return Quote(v.data.substr(0, v.data.size() - 1));
    // A REG_DWORD of another length falls through to the hex form, so its bytes are not lost
    // either.
    if (v.type == REG_DWORD && v.data.size() == 4) {
        uint32_t n;
        std::memcpy(&n, v.data.data(), 4);
        char buf[16];
        std::snprintf(buf, sizeof buf, "dword:%08x", n);
        return buf;
    }
    std::string out;
    char buf[16];
    if (v.type == REG_BINARY) {
        out = "hex:";
    } else {
        std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
        out = buf;
    }
    for (size_t i = 0; i < v.data.size(); ++i) {
        // Without the cast to unsigned char, a byte above 0x7f could be sign-extended and print as
        // ffffffe0 instead of e0.
        std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", static_cast<unsigned char>(v.data[i]));
        out += buf;
    }
    return out;
}

// Lenient on purpose of reading on: a line it cannot use is skipped and the rest still loads.
// Comments and skipped lines do not enter the tree, so the next change writes the file without
// them.
Registry Registry::Parse(const std::string& text) {
    Registry r;
    Key* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[' && line.back() == ']') {
            std::string path = line.substr(1, line.size() - 2);
            r.Create(path);
            // Not null after Create, and it stays valid while more keys are added, since std::map
            // does not move its elements. A header that occurs twice continues the same key.
            current = r.Get(path);
            continue;
        }
        // Entries before the first key header belong to no key and are ignored.
        if (!current) continue;
        std::string name;
        size_t p = 0;
        if (line[0] == '@') {
            p = 1;
        } else if (auto n = Unquote(line, p)) {
            name = *n;
        } else {
            continue; // a line of something else: skipped, as an editor's stray line would be
        }
        if (p >= line.size() || line[p] != '=') continue;
        auto v = ParseData(line.substr(p + 1));
        // When a name occurs twice in a key, in whatever case, the first entry wins.
        if (!v || current->Find(name)) continue;
        v->name = name;
        current->values.push_back(std::move(*v));
    }
    return r;
}

std::string Registry::Serialize() const {
    std::string out;
    for (const auto& [folded, key] : keys) {
        // A root exists without being stored, so an empty one needs no header. Other empty keys
        // are written, or they would vanish at the next read.
        if (IsRoot(key.path) && key.values.empty()) continue;
        out += "[" + key.path + "]\n";
        for (const auto& v : key.values)
            out += (v.name.empty() ? std::string("@") : Quote(v.name)) + "=" + FormatData(v) + "\n";
        out += "\n";
    }
    return out;
}

// ---- the store and the open keys ---------------------------------------------

std::string ProfilePath() {
    // Looked up at each call, so a changed variable takes effect at once; an empty variable counts
    // as not set.
    if (const char* env = std::getenv("ORN_PROFILE"); env && *env)
        return orn::path::NativeString(Utf8ToCp1251(env).c_str());
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* pw = getpwuid(getuid()))
        home = pw->pw_dir;
    return home + "/.config/OrnClient/profile.ini";
}

// Holds a path rather than a Key pointer, because the tree is rebuilt whenever the file changes.
// The access is what the opener asked for; ChangeValues checks it.
struct OpenKey {
    std::string path;
    REGSAM access = 0;
};

// One per process. Its members do not lock for themselves: the caller holds the mutex across
// Resolve, Read, Modify and Add, and for as long as it uses anything they point to.
class Store {
public:
    static Store& Instance() {
        static Store store;
        return store;
    }
    std::mutex mutex;
    std::map<uintptr_t, OpenKey> open;
    // Counts up and does not go back, so the number of a closed key is not given to another one.
    uintptr_t nextHandle = 0x1000;
    CString appKey = "Software\\Veltrani\\OrnClient";

    // The tree as the file holds it now; re-read only when the file changed.
    const Registry& Read() {
        std::string path = ProfilePath();
        struct stat st {};
        bool exists = stat(path.c_str(), &st) == 0;
        // The path is part of it because the environment can switch files. The file is examined
        // before it is read: if it is replaced in between, the old signature stays with the new
        // text and the next call reads again, instead of keeping stale text.
        Signature sig{path, exists, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
        if (!m_cached || !(sig == m_signature)) {
            // A missing or unreadable file gives an empty tree, not an error.
            auto text = exists ? orn::file::ReadAll(path) : std::optional<std::string>();
            m_cache = Registry::Parse(text ? *text : std::string());
            m_signature = sig;
            m_cached = true;
        }
        // References into this tree end at the next re-read, so callers copy what they need before
        // releasing the mutex.
        return m_cache;
    }
    // Applies a change to the current file under its lock; change answers an
    // ERROR_* code and whether the tree changed.
    template <class Change> LONG Modify(Change change) {
        std::string path = ProfilePath();
        // A profile holds the user's settings: folders made for it are his alone.
        orn::privacy::MakePrivateFolder(std::filesystem::path(path).parent_path().string());
        LONG result = ERROR_SUCCESS;
        DWORD rc =
            orn::file::UpdateLocked(path, true, [&](const std::string& text) -> std::optional<std::string> {
                // Parses the text handed over under the file lock and not the cached tree, which
                // may lack what another process has written since.
                Registry r = Registry::Parse(text);
                bool changed = false;
                result = change(r, changed);
                // An error or an unchanged tree gives no new text, so the file is not rewritten.
                if (result != ERROR_SUCCESS || !changed) return std::nullopt;
                return r.Serialize();
            });
        // Dropped whatever the outcome, so the next Read parses the file itself and does not
        // depend on the signature showing the difference.
        m_cached = false;
        // A failure to update the file takes precedence over the code of the change, which may
        // have succeeded in memory only.
        return rc != ERROR_SUCCESS ? static_cast<LONG>(rc) : result;
    }

    // The full path of an open key or a root; nullopt for an unknown handle.
    std::optional<OpenKey> Resolve(HKEY key) {
        auto value = reinterpret_cast<uintptr_t>(key);
        if (value >= 0x80000000u && value <= 0x80000003u)
            return OpenKey{kRoots[value - 0x80000000u], KEY_ALL_ACCESS};
        auto it = open.find(value);
        if (it == open.end()) return std::nullopt;
        return it->second;
    }
    HKEY Add(const std::string& path, REGSAM access) {
        uintptr_t handle = nextHandle++;
        open[handle] = OpenKey{path, access};
        return reinterpret_cast<HKEY>(handle);
    }

private:
    struct Signature {
        std::string path;
        bool exists;
        dev_t dev;
        ino_t ino;
        off_t size;
        time_t sec;
        long nsec;
        bool operator==(const Signature&) const = default;
    };
    Registry m_cache;
    Signature m_signature{};
    bool m_cached = false;
};

// "A\\B\\\\C\\" -> "A\B\C": empty components dropped, "/" not a separator.
std::string Join(const std::string& base, LPCTSTR subKey) {
    // A null or empty subKey gives the base itself, so opening with one yields a second handle to
    // the same key.
    std::string out = base;
    std::string sub = subKey ? subKey : "";
    size_t pos = 0;
    while (pos <= sub.size()) {
        size_t next = sub.find('\\', pos);
        if (next == std::string::npos) next = sub.size();
        if (next > pos) out += "\\" + sub.substr(pos, next - pos);
        pos = next + 1;
    }
    return out;
}

LONG CopyOut(const std::string& data, LPBYTE buf, LPDWORD size) {
    if (!buf) {
        if (size) *size = static_cast<DWORD>(data.size());
        return ERROR_SUCCESS;
    }
    if (!size) return ERROR_INVALID_PARAMETER;
    // The room is saved first because *size is overwritten with the size needed, even on failure:
    // 8 bytes of data and room for 4 give ERROR_MORE_DATA and *size 8.
    DWORD room = *size;
    *size = static_cast<DWORD>(data.size());
    if (room < data.size()) return ERROR_MORE_DATA;
    std::memcpy(buf, data.data(), data.size());
    return ERROR_SUCCESS;
}

// A name into a buffer of *size characters with its terminator; *size becomes
// the length without it.
LONG CopyName(const std::string& name, LPTSTR buf, LPDWORD size) {
    if (!buf || !size) return ERROR_INVALID_PARAMETER;
    // "Param" needs room for 6 characters and then sets *size to 5. When the room is too small,
    // *size is left as it was, unlike in CopyOut.
    if (name.size() + 1 > *size) return ERROR_MORE_DATA;
    std::memcpy(buf, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// The stored key behind an open handle, to read its values; the caller holds the store's lock.
LONG KeyToRead(Store& s, HKEY key, const Key*& found) {
    auto k = s.Resolve(key);
    if (!k) return ERROR_INVALID_HANDLE;
    found = s.Read().Lookup(k->path);
    return found ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Shared by the open and create calls. *result is null on every failure after the first check, and
// a handle is added only once the key is known to exist.
LONG OpenOrCreate(HKEY key, LPCTSTR subKey, REGSAM desired, PHKEY result, bool create, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Store& s = Store::Instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto base = s.Resolve(key);
    if (!base) return ERROR_INVALID_HANDLE;
    std::string path = Join(base->path, subKey);
    // A key name is one line of the file; a line break could forge other keys.
    if (path.find_first_of("\r\n") != std::string::npos) return ERROR_INVALID_PARAMETER;
    if (!create) {
        const Registry& r = s.Read();
        // Tells two cases apart: the key behind the caller's handle has been removed, or it is
        // there and the subkey is not.
        if (!r.Exists(base->path)) return ERROR_KEY_DELETED;
        if (!r.Exists(path)) return ERROR_FILE_NOT_FOUND;
    } else {
        bool created = false;
        LONG rc = s.Modify([&](Registry& r, bool& changed) -> LONG {
            if (!r.Exists(base->path)) return ERROR_KEY_DELETED;
            // When the whole path already exists, changed stays false: opening through a create
            // call does not rewrite the file.
            created = changed = r.Create(path);
            return ERROR_SUCCESS;
        });
        if (rc != ERROR_SUCCESS) return rc;
        if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    *result = s.Add(path, desired);
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM desired, PHKEY result) {
    return OpenOrCreate(key, subKey, desired, result, false, nullptr);
}

LONG RegOpenKey(HKEY key, LPCTSTR subKey, PHKEY result) {
    return OpenOrCreate(key, subKey, KEY_ALL_ACCESS, result, false, nullptr);
}

// The class, options and security arguments are ignored, so a key is stored in the file whatever
// the options say.
LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM desired, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition) {
    return OpenOrCreate(key, subKey, desired, result, true, disposition);
}

LONG RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result) {
    return OpenOrCreate(key, subKey, KEY_ALL_ACCESS, result, true, nullptr);
}

LONG RegCloseKey(HKEY key) {
    Store& s = Store::Instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto value = reinterpret_cast<uintptr_t>(key);
    // Roots are not in the table of open keys; closing one succeeds and does nothing. Closing
    // another handle twice gives ERROR_INVALID_HANDLE.
    if (value >= 0x80000000u && value <= 0x80000003u) return ERROR_SUCCESS;
    return s.open.erase(value) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    Store& s = Store::Instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    const Key* found = nullptr;
    if (LONG rc = KeyToRead(s, key, found); rc != ERROR_SUCCESS) return rc;
    const Value* v = found->Find(valueName ? valueName : "");
    if (!v) return ERROR_FILE_NOT_FOUND;
    // Set before the copy, so the type is known even when only the size is asked for or the buffer
    // is too small.
    if (type) *type = v->type;
    return CopyOut(v->data, data, dataSize);
}

namespace {
// Changes the values of the key behind an open handle that may set them: change(key, changed)
// answers the result code and says whether the key changed.
template <class Change> LONG ChangeValues(HKEY key, Change change) {
    Store& s = Store::Instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto k = s.Resolve(key);
    if (!k) return ERROR_INVALID_HANDLE;
    if (!(k->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    return s.Modify([&](Registry& r, bool& changed) -> LONG {
        // Looked up in the tree just parsed from the file, so a key that another process has
        // removed is noticed here and not recreated by a write.
        Key* target = r.Get(k->path);
        if (!target) return ERROR_KEY_DELETED;
        return change(*target, changed);
    });
}
} // namespace

LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
    if (!data && dataSize > 0) return ERROR_INVALID_PARAMETER;
    std::string name = valueName ? valueName : "";
    // Copied byte for byte at the length given; no terminator is added to a text that comes
    // without one.
    std::string bytes(reinterpret_cast<const char*>(data), data ? dataSize : 0);
    return ChangeValues(key, [&](Key& target, bool& changed) -> LONG {
        Value* v = target.Find(name);
        if (!v) {
            target.values.push_back(Value{name, type, bytes});
        } else if (v->type != type || v->data != bytes) {
            // Replaced in place, so the value keeps its position in the enumeration and the
            // spelling of its name.
            v->type = type;
            v->data = bytes;
        } else {
            return ERROR_SUCCESS; // the value it has: the file is not written again
        }
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValue(HKEY key, LPCTSTR valueName) {
    std::string name = valueName ? valueName : "";
    return ChangeValues(key, [&](Key& target, bool& changed) -> LONG {
        auto it = std::find_if(target.values.begin(), target.values.end(),
                               [&](const Value& v) { return SameName(v.name, name); });
        if (it == target.values.end()) return ERROR_FILE_NOT_FOUND;
        // Later values move down by one, so a caller that deletes while enumerating must not
        // advance the index after a deletion.
        target.values.erase(it);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteKey(HKEY key, LPCTSTR subKey) {
    if (!subKey || !*subKey) return ERROR_BADKEY; // a key never deletes itself through this call
    Store& s = Store::Instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto k = s.Resolve(key);
    if (!k) return ERROR_INVALID_HANDLE;
    std::string path = Join(k->path, subKey);
    return s.Modify([&](Registry& r, bool& changed) -> LONG {
        // Join drops empty components, so on a root handle a subkey of nothing but backslashes
        // gives the root itself, which cannot be removed.
        if (Registry::IsRoot(path)) return ERROR_ACCESS_DENIED;
        if (!r.Exists(path)) return ERROR_FILE_NOT_FOUND;
        // Refusing here keeps the rule that a stored key has its parents stored; the caller must
        // remove the subkeys first, deepest first.
        if (!r.Children(path).empty()) return ERROR_ACCESS_DENIED;
        r.keys.erase(Fold(path));
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD, LPTSTR keyClass,
                  LPDWORD classSize, PFILETIME) {
    Store& s = Store::Instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto k = s.Resolve(key);
    if (!k) return ERROR_INVALID_HANDLE;
    const Registry& r = s.Read();
    if (!r.Exists(k->path)) return ERROR_KEY_DELETED;
    // Built anew at each call, so an index holds only while the set of subkeys does not change:
    // after deleting subkey 0, the next one is subkey 0.
    auto children = r.Children(k->path);
    if (index >= children.size()) return ERROR_NO_MORE_ITEMS;
    if (keyClass && classSize && *classSize > 0) {
        keyClass[0] = '\0';
        *classSize = 0;
    }
    return CopyName(children[index], name, nameSize);
}

LONG RegEnumKey(HKEY key, DWORD index, LPTSTR name, DWORD nameSize) {
    // The length is written to the local copy of nameSize; the caller finds the end by the
    // terminator.
    return RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValue(HKEY key, DWORD index, LPTSTR valueName, LPDWORD valueNameSize, LPDWORD, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize) {
    Store& s = Store::Instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    const Key* found = nullptr;
    if (LONG rc = KeyToRead(s, key, found); rc != ERROR_SUCCESS) return rc;
    if (index >= found->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = found->values[index];
    // The name is copied first, and its size is already changed if the data then does not fit.
    // Before a retry the caller must set it again: for "Layout" it has become 6, while the copy
    // needs 7.
    LONG rc = CopyName(v.name, valueName, valueNameSize);
    if (rc != ERROR_SUCCESS) return rc;
    if (type) *type = v.type;
    return CopyOut(v.data, data, dataSize);
}

namespace orn::profile {

CString FilePath() {
    return orn::path::FromNative(ProfilePath());
}

CString ApplicationKey() {
    Store& s = Store::Instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.appKey;
}

void SetApplicationKey(const CString& key) {
    Store& s = Store::Instance();
    // Only later profile calls use the new key; handles already open keep their own paths.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.appKey = key;
}

namespace {

// The section's key below HKEY_CURRENT_USER.
CString SectionKey(LPCTSTR section) {
    // ApplicationKey releases the mutex before it returns, so the Reg* call that takes this path
    // can lock it again. A backslash in the section leads to a nested key.
    return ApplicationKey() + "\\" + section;
}

// The value's type and data; nullopt when the section or the value is missing.
std::optional<Value> Query(LPCTSTR section, LPCTSTR entry) {
    if (!section || !entry) return std::nullopt;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionKey(section), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    Value v;
    DWORD size = 0;
    // The first call asks for the size, the second fetches the data. The mutex is free in between:
    // a value that has grown fails with ERROR_MORE_DATA and reads as missing, one that has shrunk
    // is cut to its real size below.
    LONG rc = RegQueryValueEx(key, entry, nullptr, &v.type, nullptr, &size);
    if (rc == ERROR_SUCCESS) {
        v.data.resize(size);
        rc = RegQueryValueEx(key, entry, nullptr, &v.type, reinterpret_cast<LPBYTE>(v.data.data()), &size);
        v.data.resize(size);
    }
    // Closed before the result is examined, so a failed query does not leave the handle in the
    // table.
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return std::nullopt;
    return v;
}

BOOL Write(LPCTSTR section, LPCTSTR entry, DWORD type, const std::string& data) {
    HKEY key = nullptr;
    // Creates the section, and the application's key above it, when they do not exist yet.
    if (RegCreateKeyEx(HKEY_CURRENT_USER, SectionKey(section), 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    LONG rc = RegSetValueEx(key, entry, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                            static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? TRUE : FALSE;
}

} // namespace

CString GetString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    auto v = Query(section, entry);
    if (!v || (v->type != REG_SZ && v->type != REG_EXPAND_SZ))
        return CString(defaultValue ? defaultValue : "");
    // Ends at the first NUL; data without one is taken whole, since find then gives npos.
    // REG_EXPAND_SZ text is returned as stored, its variables not replaced.
    return CString(v->data.substr(0, v->data.find('\0')));
}

UINT GetInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    auto v = Query(section, entry);
    // The size is checked as well as the type, because the file can hold a REG_DWORD of another
    // length in the hex form.
    if (!v || v->type != REG_DWORD || v->data.size() != 4) return static_cast<UINT>(defaultValue);
    uint32_t n;
    std::memcpy(&n, v->data.data(), 4);
    return n;
}

BOOL WriteString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    if (!section) return FALSE;
    if (!entry) {
        HKEY app = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, ApplicationKey(), 0, KEY_ALL_ACCESS, &app) != ERROR_SUCCESS)
            return FALSE;
        // Fails when the section does not exist or has subkeys of its own.
        LONG rc = RegDeleteKey(app, section);
        RegCloseKey(app);
        return rc == ERROR_SUCCESS ? TRUE : FALSE;
    }
    if (!value) {
        HKEY key = nullptr;
        // Opens and does not create, so removing an entry from a missing section leaves no empty
        // section behind; it answers FALSE, as for a missing entry.
        if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionKey(section), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return FALSE;
        LONG rc = RegDeleteValue(key, entry);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? TRUE : FALSE;
    }
    // The terminator is part of the stored data, which lets FormatData write the readable quoted
    // form.
    return Write(section, entry, REG_SZ, std::string(value) + '\0');
}

BOOL WriteInt(LPCTSTR section, LPCTSTR entry, int value) {
    if (!section || !entry) return FALSE;
    // A negative number keeps its bits: -1 is stored as dword:ffffffff, and GetInt's result
    // converts back to -1 when assigned to an int.
    uint32_t n = static_cast<uint32_t>(value);
    return Write(section, entry, REG_DWORD, std::string(reinterpret_cast<const char*>(&n), 4));
}

} // namespace orn::profile
