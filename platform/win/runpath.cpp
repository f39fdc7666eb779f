#include "platform/win/runpath.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/privacy.h"

namespace orn::runpath {

namespace {

bool ReadAt(int fd, off_t at, void* into, size_t size) {
    char* p = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::pread(fd, p, size, at);
        if (n <= 0) return false;
        p += n, at += n, size -= static_cast<size_t>(n);
    }
    return true;
}

// The file offset of an address of the loaded image, through the segment
// that holds it; -1 where none does.
off_t FileOffset(const std::vector<ElfW(Phdr)>& segments, ElfW(Addr) address) {
    for (const auto& s : segments)
        if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz)
            return static_cast<off_t>(s.p_offset + (address - s.p_vaddr));
    return -1;
}

} // namespace

bool Read(const std::string& nativeFile, std::string& runPath) {
    runPath.clear();
    const int fd = ::open(nativeFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    ElfW(Ehdr) header{};
    if (!ReadAt(fd, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 || header.e_phnum > 4096)
        return false;
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadAt(fd, static_cast<off_t>(header.e_phoff), segments.data(), segments.size() * sizeof(ElfW(Phdr))))
        return false;
    for (const auto& s : segments) {
        if (s.p_type != PT_DYNAMIC) continue;
        if (s.p_filesz > (1u << 20)) return false;
        std::vector<ElfW(Dyn)> entries(s.p_filesz / sizeof(ElfW(Dyn)));
        if (!ReadAt(fd, static_cast<off_t>(s.p_offset), entries.data(), entries.size() * sizeof(ElfW(Dyn))))
            return false;
        ElfW(Addr) strings = 0;
        ElfW(Xword) stringsSize = 0;
        long long runpath = -1, rpath = -1;
        for (const auto& e : entries) {
            if (e.d_tag == DT_NULL) break;
            if (e.d_tag == DT_STRTAB) strings = e.d_un.d_ptr;
            if (e.d_tag == DT_STRSZ) stringsSize = e.d_un.d_val;
            if (e.d_tag == DT_RUNPATH) runpath = static_cast<long long>(e.d_un.d_val);
            if (e.d_tag == DT_RPATH) rpath = static_cast<long long>(e.d_un.d_val);
        }
        // The loader reads DT_RPATH only where there is no DT_RUNPATH.
        const long long at = runpath >= 0 ? runpath : rpath;
        if (at < 0) return true;
        const off_t table = FileOffset(segments, strings);
        if (table < 0 || static_cast<ElfW(Xword)>(at) >= stringsSize) return false;
        std::vector<char> text(stringsSize - static_cast<ElfW(Xword)>(at));
        if (!ReadAt(fd, table + at, text.data(), text.size())) return false;
        const auto end = std::find(text.begin(), text.end(), '\0');
        if (end == text.end()) return false;
        runPath.assign(text.begin(), end);
        return true;
    }
    return true;
}

std::vector<std::string> Folders(const std::string& runPath, const std::string& origin) {
    std::vector<std::string> folders;
    // No run path sends the loader nowhere of the module's own: the module is
    // judged by the folder it is loaded from.
    if (runPath.empty()) return folders;
    size_t pos = 0;
    while (pos <= runPath.size()) {
        size_t colon = runPath.find(':', pos);
        if (colon == std::string::npos) colon = runPath.size();
        std::string folder = runPath.substr(pos, colon - pos);
        pos = colon + 1;
        // An empty entry among others is the current folder, as the loader reads it.
        if (folder.empty()) folder = ".";
        for (const char* name : {"${ORIGIN}", "$ORIGIN"})
            for (size_t at; (at = folder.find(name)) != std::string::npos;)
                folder.replace(at, std::strlen(name), origin);
        // The origin has no links in it: its ".." is the kernel's.
        folders.push_back(std::filesystem::path(folder).lexically_normal().string());
        if (folders.back().size() > 1 && folders.back().back() == '/') folders.back().pop_back();
    }
    return folders;
}

std::string FolderFault(const std::string& folder) {
    std::string at = folder;
    if (at.empty() || at[0] != '/') return Utf8ToCp1251(folder) + ": путь поиска библиотек не от корня";
    // A folder not there is looked into by the loader once someone makes it:
    // the nearest folder above it that is there decides who may.
    for (;;) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) == 0) break;
        const size_t slash = at.rfind('/');
        if (slash == 0 || slash == std::string::npos) {
            at = "/";
            break;
        }
        at.erase(slash);
    }
    return orn::privacy::SharedFolder(at);
}

std::string Fault(const std::string& nativeModule) {
    std::string runPath;
    if (!Read(nativeModule, runPath)) return std::string(); // not ours to judge: the loader refuses it
    // The loader takes the folder by the name the module was loaded by; its
    // real path is the same folder, and what ".." means from it.
    const size_t slash = nativeModule.rfind('/');
    std::string origin = slash == std::string::npos ? "." : slash == 0 ? "/" : nativeModule.substr(0, slash);
    char real[PATH_MAX];
    if (::realpath(origin.c_str(), real)) origin = real;
    for (const std::string& folder : Folders(runPath, origin))
        if (std::string fault = FolderFault(folder); !fault.empty())
            return "библиотеки ищутся в " + Utf8ToCp1251(folder) + ": " + fault;
    return std::string();
}

} // namespace orn::runpath
