// The import-table entry changer over the ELF dynamic sections of the loaded
// modules.
#include "importchanger.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"

namespace {

#if defined(__x86_64__)
constexpr unsigned kJumpSlot = R_X86_64_JUMP_SLOT;
constexpr unsigned kGlobDat = R_X86_64_GLOB_DAT;
#elif defined(__aarch64__)
constexpr unsigned kJumpSlot = R_AARCH64_JUMP_SLOT;
constexpr unsigned kGlobDat = R_AARCH64_GLOB_DAT;
#else
#error "the import-table entry changer knows x86-64 and AArch64 relocations only"
#endif

// One loaded module as the loader sees it.
struct LoadedObject {
    std::string path; // empty for the program
    ElfW(Addr) base = 0;
    const ElfW(Dyn) * dynamic = nullptr;
    std::vector<std::pair<ElfW(Addr), ElfW(Addr)>> segments; // loaded ranges
    ElfW(Addr) relroStart = 0, relroEnd = 0;
};

int Collect(dl_phdr_info* info, size_t, void* data) {
    auto* out = static_cast<std::vector<LoadedObject>*>(data);
    LoadedObject o;
    o.path = info->dlpi_name ? info->dlpi_name : "";
    o.base = info->dlpi_addr;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_DYNAMIC) o.dynamic = reinterpret_cast<const ElfW(Dyn)*>(o.base + ph.p_vaddr);
        if (ph.p_type == PT_LOAD)
            o.segments.emplace_back(o.base + ph.p_vaddr, o.base + ph.p_vaddr + ph.p_memsz);
        if (ph.p_type == PT_GNU_RELRO) {
            o.relroStart = o.base + ph.p_vaddr;
            o.relroEnd = o.relroStart + ph.p_memsz;
        }
    }
    out->push_back(std::move(o));
    return 0;
}

std::vector<LoadedObject> LoadedObjects() {
    std::vector<LoadedObject> all;
    dl_iterate_phdr(Collect, &all);
    return all;
}

std::string RealPath(const std::string& p) {
    char buf[PATH_MAX];
    return realpath(p.c_str(), buf) ? std::string(buf) : p;
}

std::string BaseName(const std::string& p) {
    const size_t slash = p.find_last_of("/\\");
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = Cp1251ToUpper(c);
    return s;
}

// The library name as the loader names files: "X.dll" is "X.so".
std::string LibraryKey(const char* name) {
    std::string key = Upper(BaseName(name ? name : ""));
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".DLL") == 0) key.replace(key.size() - 4, 4, ".SO");
    return key;
}

bool IsSystemLibrary(const LoadedObject& o) {
    if (o.path.empty() || o.path[0] != '/') return true; // the vDSO and other unnamed mappings
    const std::string p = RealPath(o.path);
    for (const char* dir : {"/lib/", "/lib64/", "/usr/lib/", "/usr/lib64/", "/usr/local/lib/"})
        if (p.compare(0, std::strlen(dir), dir) == 0) return true;
    return false;
}

// The loader relocates the address entries of a dynamic section in place on
// most targets, not on all: take an entry below the base as relative.
ElfW(Addr) DynAddress(const LoadedObject& o, ElfW(Addr) v) {
    return v < o.base ? v + o.base : v;
}

struct DynamicInfo {
    const char* strtab = nullptr;
    const ElfW(Sym) * symtab = nullptr;
    std::vector<std::pair<const ElfW(Rela)*, size_t>> relocations; // tables and their entry counts
    std::vector<std::string> needed;
};

DynamicInfo ReadDynamic(const LoadedObject& o) {
    DynamicInfo d;
    const ElfW(Rela)* jmprel = nullptr;
    const ElfW(Rela)* rela = nullptr;
    size_t jmprelSize = 0, relaSize = 0;
    std::vector<ElfW(Xword)> neededOffsets;
    bool relaPlt = true;
    for (const ElfW(Dyn)* e = o.dynamic; e && e->d_tag != DT_NULL; ++e) {
        switch (e->d_tag) {
        case DT_STRTAB:
            d.strtab = reinterpret_cast<const char*>(DynAddress(o, e->d_un.d_ptr));
            break;
        case DT_SYMTAB:
            d.symtab = reinterpret_cast<const ElfW(Sym)*>(DynAddress(o, e->d_un.d_ptr));
            break;
        case DT_JMPREL:
            jmprel = reinterpret_cast<const ElfW(Rela)*>(DynAddress(o, e->d_un.d_ptr));
            break;
        case DT_PLTRELSZ:
            jmprelSize = e->d_un.d_val;
            break;
        case DT_PLTREL:
            relaPlt = e->d_un.d_val == DT_RELA;
            break;
        case DT_RELA:
            rela = reinterpret_cast<const ElfW(Rela)*>(DynAddress(o, e->d_un.d_ptr));
            break;
        case DT_RELASZ:
            relaSize = e->d_un.d_val;
            break;
        case DT_NEEDED:
            neededOffsets.push_back(e->d_un.d_val);
            break;
        default:
            break;
        }
    }
    if (jmprel && relaPlt) d.relocations.emplace_back(jmprel, jmprelSize / sizeof(ElfW(Rela)));
    if (rela) d.relocations.emplace_back(rela, relaSize / sizeof(ElfW(Rela)));
    if (d.strtab)
        for (ElfW(Xword) off : neededOffsets)
            d.needed.emplace_back(d.strtab + off);
    return d;
}

bool InOwnImage(const LoadedObject& o, ElfW(Addr) a) {
    for (const auto& [from, to] : o.segments)
        if (a >= from && a < to) return true;
    return false;
}

void WriteSlot(const LoadedObject& o, ElfW(Addr) * slot, ElfW(Addr) value) {
    const auto addr = reinterpret_cast<ElfW(Addr)>(slot);
    const bool relro = addr >= o.relroStart && addr < o.relroEnd;
    const long page = sysconf(_SC_PAGESIZE);
    void* pageStart = reinterpret_cast<void*>(addr & ~static_cast<ElfW(Addr)>(page - 1));
    if (relro && mprotect(pageStart, static_cast<size_t>(page), PROT_READ | PROT_WRITE) != 0) return;
    __atomic_store_n(slot, value, __ATOMIC_SEQ_CST);
    if (relro) mprotect(pageStart, static_cast<size_t>(page), PROT_READ);
}

// The modules being walked, against cycles; one walk at a time.
std::recursive_mutex g_walkMutex;
std::vector<std::string>& WalkList() {
    static std::vector<std::string> list;
    return list;
}

const LoadedObject* FindByHandle(const std::vector<LoadedObject>& all, HMODULE module) {
    if (!module) {
        for (const LoadedObject& o : all)
            if (o.path.empty()) return &o;
        return nullptr;
    }
    char path[4096] = {};
    if (!GetModuleFileName(module, path, sizeof path)) return nullptr;
    const std::string native = orn::path::NativeString(path);
    // The loader's own answer first: it knows a file it holds already by its
    // device and inode, under the name it was first loaded by, which may
    // differ from the handle's (another link, a folder since removed).
    if (void* dl = dlopen(native.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
        struct link_map* map = nullptr;
        const LoadedObject* found = nullptr;
        if (dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 && map)
            for (const LoadedObject& o : all)
                if (o.base == map->l_addr && o.dynamic == map->l_ld) found = &o;
        dlclose(dl);
        if (found) return found;
    }
    const std::string wanted = RealPath(native);
    for (const LoadedObject& o : all)
        if (!o.path.empty() && RealPath(o.path) == wanted) return &o;
    // The program's handle is named from the program folder, which may differ
    // from where the binary lies.
    char exe[PATH_MAX] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) > 0 && BaseName(exe) == BaseName(wanted))
        return FindByHandle(all, nullptr);
    return nullptr;
}

void Walk(const std::vector<LoadedObject>& all, const LoadedObject& o, const std::string& libraryKey,
          ElfW(Addr) find, ElfW(Addr) write, const char* findName) {
    if (!o.dynamic) {
        char text[128];
        std::snprintf(text, sizeof text, "Ошибка при записи по адресу %d. Код ошибки: %d", 0,
                      static_cast<int>(GetLastError()));
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return;
    }
    const DynamicInfo d = ReadDynamic(o);
    bool importsLibrary = false;
    for (const std::string& n : d.needed)
        if (Upper(n) == libraryKey) importsLibrary = true;

    if (importsLibrary && d.symtab && d.strtab) {
        for (const auto& [table, count] : d.relocations) {
            for (size_t i = 0; i < count; ++i) {
                const ElfW(Rela)& r = table[i];
                const unsigned type = ELF64_R_TYPE(r.r_info);
                if (type != kJumpSlot && type != kGlobDat) continue;
                auto* slot = reinterpret_cast<ElfW(Addr)*>(o.base + r.r_offset);
                const ElfW(Addr) value = *slot;
                bool hit = value == find;
                if (!hit && findName && type == kJumpSlot && InOwnImage(o, value)) {
                    // Lazy binding: the slot still leads to the module's own resolver stub.
                    const ElfW(Sym)& sym = d.symtab[ELF64_R_SYM(r.r_info)];
                    hit = std::strcmp(d.strtab + sym.st_name, findName) == 0;
                }
                if (hit) WriteSlot(o, slot, write);
            }
        }
    }

    // Then the application libraries this module needs.
    for (const std::string& n : d.needed) {
        if (Upper(n) == libraryKey) continue;
        for (const LoadedObject& lib : all) {
            if (lib.path.empty() || BaseName(lib.path) != n || IsSystemLibrary(lib)) continue;
            auto& list = WalkList();
            const std::string key = RealPath(lib.path);
            bool walking = false;
            for (const std::string& w : list)
                walking = walking || w == key;
            if (walking) continue;
            list.push_back(key);
            Walk(all, lib, libraryKey, find, write, findName);
            list.pop_back();
        }
    }
}

} // namespace

int CImportFuncEntriesChanger::ReplaceEntry(HMODULE module, LPCSTR libraryName, FuncAddr intercepted,
                                            FuncAddr replacement) {
    m_hModule = module;
    m_strLibraryName = libraryName;
    m_pIntercepted = intercepted;
    m_pReplacement = replacement;
    m_bReplaced = 1;
    return ChangeAllEntries(module, libraryName, intercepted, replacement);
}

int CImportFuncEntriesChanger::RestoreEntry() {
    m_bReplaced = 0;
    return ChangeAllEntries(m_hModule, m_strLibraryName, m_pReplacement, m_pIntercepted);
}

const void* CImportFuncEntriesChanger::GetImportDescriptor(HMODULE module) {
    const std::vector<LoadedObject> all = LoadedObjects();
    const LoadedObject* o = FindByHandle(all, module);
    return o ? o->dynamic : nullptr;
}

int CImportFuncEntriesChanger::ChangeAllEntries(HMODULE module, LPCSTR libraryName, FuncAddr find,
                                                FuncAddr write) {
    if (!find || !write) return 1;
    std::lock_guard<std::recursive_mutex> lock(g_walkMutex);
    const std::vector<LoadedObject> all = LoadedObjects();
    const LoadedObject* start = FindByHandle(all, module);
    // The function's own name finds slots that lazy binding has not filled yet.
    Dl_info info{};
    const char* findName = nullptr;
    if (dladdr(reinterpret_cast<void*>(find), &info) && info.dli_sname &&
        info.dli_saddr == reinterpret_cast<void*>(find))
        findName = info.dli_sname;
    const auto findAddr = reinterpret_cast<ElfW(Addr)>(find);
    const auto writeAddr = reinterpret_cast<ElfW(Addr)>(write);
    if (!start) {
        char text[128];
        std::snprintf(text, sizeof text, "Ошибка при записи по адресу %d. Код ошибки: %d", 0,
                      static_cast<int>(GetLastError()));
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return 1;
    }
    WalkList().push_back(start->path.empty() ? std::string() : RealPath(start->path));
    Walk(all, *start, LibraryKey(libraryName), findAddr, writeAddr, findName);
    WalkList().pop_back();
    return 1;
}

CImportFuncEntriesChangerWrap::CImportFuncEntriesChangerWrap(
    HMODULE module, LPCSTR libraryName, CImportFuncEntriesChanger::FuncAddr intercepted,
    CImportFuncEntriesChanger::FuncAddr replacement) {
    m_changer.ReplaceEntry(module, libraryName, intercepted, replacement);
}

CImportFuncEntriesChangerWrap::~CImportFuncEntriesChangerWrap() {
    m_changer.RestoreEntry();
}
