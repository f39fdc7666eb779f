#include "platform/win/module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/runpath.h"

namespace {

struct Module {
    void* dl = nullptr;  // one loader reference, held while the entry lives
    CString path;        // as the module was found ("/" separators, CP1251)
    std::string key;     // the file's real path: one entry per file
    int loads = 0;       // LoadLibrary calls not yet freed
    bool pinned = false; // the program and libraries found by handle or address stay
    bool program = false;
};

// Recursive: a module's static initialisers, run inside dlopen while
// LoadLibrary holds the lock, may ask which module they belong to.
std::recursive_mutex g_mutex;
// Lives to the end of the process: libraries look up handles in their own
// start-up and clean-up.
std::map<uintptr_t, std::unique_ptr<Module>>& Modules() {
    static auto* modules = new std::map<uintptr_t, std::unique_ptr<Module>>;
    return *modules;
}
uintptr_t g_nextHandle = 0x20000;
thread_local CString t_lastLoadError;

std::string RealPath(const std::string& native) {
    char buf[PATH_MAX];
    return realpath(native.c_str(), buf) ? std::string(buf) : native;
}

bool IsRegularFile(const std::string& native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

HMODULE ToHandle(uintptr_t value) {
    return reinterpret_cast<HMODULE>(value);
}

Module* FindEntry(HMODULE handle) {
    auto it = Modules().find(reinterpret_cast<uintptr_t>(handle));
    return it == Modules().end() ? nullptr : it->second.get();
}

HMODULE FindByKey(const std::string& key) {
    for (auto& [h, m] : Modules())
        if (m->key == key) return ToHandle(h);
    return nullptr;
}

HMODULE AddEntry(std::unique_ptr<Module> module) {
    uintptr_t h = g_nextHandle;
    g_nextHandle += 4;
    Modules().emplace(h, std::move(module));
    return ToHandle(h);
}

// The module file's name as Windows code writes it mapped to ours: ".dll" in
// any case becomes ".so", no extension gets ".so", a trailing point means none.
CString MapExtension(CString name) {
    int slash = name.ReverseFind('/');
    int dot = name.ReverseFind('.');
    if (dot <= slash) return name + ".so";
    if (dot == name.GetLength() - 1) return name.Left(dot);
    if (name.Mid(dot).CompareNoCase(".dll") == 0) return name.Left(dot) + ".so";
    return name;
}

CString ExeName() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return CString();
    std::string exe(buf, static_cast<size_t>(n));
    return orn::path::FromNative(exe.substr(exe.rfind('/') + 1));
}

HMODULE ProgramHandle() {
    for (auto& [h, m] : Modules())
        if (m->program) return ToHandle(h);
    auto module = std::make_unique<Module>();
    module->dl = dlopen(nullptr, RTLD_LAZY);
    module->pinned = true;
    module->program = true;
    module->key = RealPath("/proc/self/exe");
    return AddEntry(std::move(module));
}

// A library the process has loaded already (linked to the program or loaded
// by dlopen), found by the loader's own name look-up.
HMODULE AlreadyLoaded(const std::string& native, const CString& path) {
    void* dl = dlopen(native.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!dl) return nullptr;
    struct link_map* map = nullptr;
    std::string key = native;
    if (dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name)
        key = RealPath(map->l_name);
    if (HMODULE h = FindByKey(key)) {
        dlclose(dl);
        return h;
    }
    auto module = std::make_unique<Module>();
    module->dl = dl;
    module->key = key;
    module->path = map && map->l_name && *map->l_name ? orn::path::FromNative(map->l_name) : path;
    module->pinned = true;
    return AddEntry(std::move(module));
}

bool IsBareName(const CString& name) {
    return name.Find('/') < 0;
}

} // namespace

namespace orn::module {

CString Resolve(const CString& fileName) {
    CString name = MapExtension(orn::path::Normalize(fileName));
    if (name.IsEmpty() || name == ".so") return CString();
    CString full = name.Left(1) == "/" ? name : orn::path::ProgramFolder() + "/" + name;
    std::string native = orn::path::Native(full).str();
    return IsRegularFile(native) ? orn::path::FromNative(native) : CString();
}

HMODULE FromAddress(const void* address) {
    Dl_info info{};
    struct link_map* owner = nullptr;
    if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) || !owner)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    struct link_map* program = nullptr;
    if (void* self = dlopen(nullptr, RTLD_LAZY)) {
        dlinfo(self, RTLD_DI_LINKMAP, &program);
        dlclose(self);
    }
    if (owner == program || !owner->l_name || !*owner->l_name) return ProgramHandle();
    return AlreadyLoaded(owner->l_name, orn::path::FromNative(owner->l_name));
}

CString LastLoadError() {
    return t_lastLoadError;
}

} // namespace orn::module

HMODULE LoadLibrary(LPCTSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CString path = orn::module::Resolve(fileName);
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    if (path.IsEmpty()) {
        CString name = MapExtension(orn::path::Normalize(fileName));
        if (IsBareName(name)) {
            if (HMODULE h = AlreadyLoaded(Cp1251ToUtf8(name.str()), name)) {
                ++FindEntry(h)->loads;
                return h;
            }
        }
        t_lastLoadError = CString("module not found: ") + fileName;
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::string native = orn::path::Native(path).str();
    // A module runs as the user: one that another user may replace, or
    // whose folder he may write into, is not loaded (nor
    // taken from the modules loaded already: the path asked for is at fault).
    // Each link on the way is checked as it is followed, with the folder that
    // holds it: where the check passes, every entry the name goes through is
    // one only the user (or root) may change, so no one else can switch what
    // the load reaches after the check. The module is loaded by the name
    // asked, which it takes for its own (its settings lie beside it).
    std::string key;
    // The libraries it needs are looked up first in the folders of its own
    // run path: none of them may be one where another user may put a library.
    std::string fault = orn::privacy::OthersMayChange(native, key);
    if (fault.empty()) fault = orn::runpath::Fault(native);
    if (!fault.empty()) {
        t_lastLoadError = "модуль " + path + " не загружен: " + fault.c_str();
        orn::privacy::Warn(t_lastLoadError.str());
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (HMODULE h = FindByKey(key)) {
        ++FindEntry(h)->loads;
        return h;
    }
    // A library mapped already (linked to the program) stays mapped whatever
    // is freed: its entry stays with it, so that its handle, which its
    // resources were registered under, never changes.
    if (HMODULE h = AlreadyLoaded(native, path)) {
        ++FindEntry(h)->loads;
        return h;
    }
    void* dl = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        const char* why = dlerror();
        t_lastLoadError = orn::path::FromNative(why ? why : "dlopen failed");
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (HMODULE h = FindByKey(key)) {
        // Its start-up code looked it up already: that entry is this load's.
        dlclose(dl);
        Module* m = FindEntry(h);
        m->path = path;
        m->pinned = false;
        ++m->loads;
        return h;
    }
    auto module = std::make_unique<Module>();
    module->dl = dl;
    module->path = path;
    module->key = key;
    module->loads = 1;
    return AddEntry(std::move(module));
}

BOOL FreeLibrary(HMODULE handle) {
    void* toClose = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(g_mutex);
        Module* m = FindEntry(handle);
        if (!m) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (m->loads > 0) --m->loads;
        if (m->loads == 0 && !m->pinned) {
            toClose = m->dl;
            Modules().erase(reinterpret_cast<uintptr_t>(handle));
        }
    }
    // Outside the lock: the module's own clean-up may load or free modules.
    if (toClose) dlclose(toClose);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR procName) {
    // Export ordinals (values below 0x10000) have no meaning here.
    if (!procName || reinterpret_cast<uintptr_t>(procName) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    Module* m = FindEntry(handle);
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(m->dl, procName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    if (!m->program) {
        // dlsym also searches the module's dependencies; a module's exports
        // are only its own, or a plug-in without an entry point would answer
        // a library's.
        struct link_map* mine = nullptr;
        struct link_map* found = nullptr;
        Dl_info info{};
        if (dlinfo(m->dl, RTLD_DI_LINKMAP, &mine) != 0 ||
            !dladdr1(symbol, &info, reinterpret_cast<void**>(&found), RTLD_DL_LINKMAP) || found != mine) {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
    }
    return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandle(LPCTSTR moduleName) {
    if (!moduleName) {
        std::lock_guard<std::recursive_mutex> lock(g_mutex);
        return ProgramHandle();
    }
    CString name = MapExtension(orn::path::Normalize(moduleName));
    CString resolved = orn::module::Resolve(moduleName);
    std::string key = resolved.IsEmpty() ? std::string() : RealPath(orn::path::Native(resolved).str());
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    for (auto& [h, m] : Modules()) {
        if (m->program) continue;
        // A bare name finds a module loaded from anywhere, by its file name in any case.
        CString file = m->path.Mid(m->path.ReverseFind('/') + 1);
        if ((!key.empty() && m->key == key) || (IsBareName(name) && file.CompareNoCase(name) == 0))
            return ToHandle(h);
    }
    // Not loaded through LoadLibrary: perhaps linked to the program.
    if (!key.empty())
        if (HMODULE h = AlreadyLoaded(key, resolved)) return h;
    if (IsBareName(name))
        if (HMODULE h = AlreadyLoaded(Cp1251ToUtf8(name.str()), name)) return h;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileName(HMODULE handle, LPTSTR fileName, DWORD size) {
    CString path;
    {
        std::lock_guard<std::recursive_mutex> lock(g_mutex);
        Module* m = handle ? FindEntry(handle) : nullptr;
        if (handle && !m) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        path = (!m || m->program) ? orn::path::ProgramFolder() + "/" + ExeName() : m->path;
    }
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    DWORD length = static_cast<DWORD>(path.GetLength());
    if (length >= size) {
        std::memcpy(fileName, path.GetString(), size - 1);
        fileName[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(fileName, path.GetString(), length + 1);
    SetLastError(ERROR_SUCCESS);
    return length;
}
