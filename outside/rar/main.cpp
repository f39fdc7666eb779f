// rar: the archiver that the mail module runs on received program updates.
// Takes the command lines the module writes:
//   rar t -r -y <archive> [<folder>]   test every item of the archive
//   rar x -r -y <archive> [<folder>]   unpack it into the folder (default: current)
//   rar a -y <archive> <file>...       pack the files, each under its own name, as ZIP
// Reads RAR, ZIP and the other formats libarchive knows. An archive holding a
// name that would leave the folder (absolute, "..", a drive) is refused whole,
// before anything is written. Exit code 0 on success.
#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tevrand/litezip.h"
#include "platform/win/path.h"

namespace {

enum Exit { kOk = 0, kDamaged = 3, kBadName = 4, kUsage = 7, kWrite = 5 };

// "\" and "/" both separate; a name that is absolute, names a drive or holds a
// ".." part climbs out of the folder.
bool Climbs(std::string name) {
    for (auto& c : name)
        if (c == '\\') c = '/';
    if (name.empty() || name[0] == '/' || name.find(':') != std::string::npos) return true;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t next = name.find('/', pos);
        std::string part = name.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (part == "..") return true;
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    return false;
}

archive* OpenArchive(const char* path) {
    archive* a = archive_read_new();
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    if (archive_read_open_filename(a, path, 1 << 16) != ARCHIVE_OK) {
        std::fprintf(stderr, "rar: %s: %s\n", path, archive_error_string(a));
        archive_read_free(a);
        return nullptr;
    }
    return a;
}

// Reads every item whole: the archive is sound and no name climbs.
int Test(const char* path) {
    archive* a = OpenArchive(path);
    if (!a) return kDamaged;
    archive_entry* e = nullptr;
    int rc = kOk, r;
    std::vector<char> buf(1 << 16);
    while ((r = archive_read_next_header(a, &e)) == ARCHIVE_OK) {
        const char* name = archive_entry_pathname(e);
        auto type = archive_entry_filetype(e);
        if (!name || Climbs(name) || (type != AE_IFREG && type != AE_IFDIR)) {
            std::fprintf(stderr, "rar: %s: refused item %s\n", path, name ? name : "(no name)");
            rc = kBadName;
            break;
        }
        la_ssize_t n;
        while ((n = archive_read_data(a, buf.data(), buf.size())) > 0) {
        }
        if (n < 0) {
            std::fprintf(stderr, "rar: %s: %s\n", path, archive_error_string(a));
            rc = kDamaged;
            break;
        }
    }
    if (rc == kOk && r != ARCHIVE_EOF) {
        std::fprintf(stderr, "rar: %s: %s\n", path, archive_error_string(a));
        rc = kDamaged;
    }
    archive_read_free(a);
    return rc;
}

int Extract(const char* path, const std::string& folder) {
    int rc = Test(path);
    if (rc != kOk) return rc;
    archive* a = OpenArchive(path);
    if (!a) return kDamaged;
    archive* out = archive_write_disk_new();
    archive_write_disk_set_options(out, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                            ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    archive_entry* e = nullptr;
    int r;
    while (rc == kOk && (r = archive_read_next_header(a, &e)) == ARCHIVE_OK) {
        std::string name = archive_entry_pathname(e);
        for (auto& c : name)
            if (c == '\\') c = '/';
        archive_entry_set_pathname(e, (std::filesystem::path(folder) / name).string().c_str());
        // Only the execute bit travels: a program file stays a program, and
        // nothing in an archive makes a file writable by others.
        const bool program = archive_entry_filetype(e) == AE_IFDIR || (archive_entry_perm(e) & 0111);
        archive_entry_set_perm(e, program ? 0755 : 0644);
        if (archive_write_header(out, e) != ARCHIVE_OK) {
            std::fprintf(stderr, "rar: %s\n", archive_error_string(out));
            rc = kWrite;
            break;
        }
        const void* block;
        size_t size;
        la_int64_t offset;
        while ((r = archive_read_data_block(a, &block, &size, &offset)) == ARCHIVE_OK) {
            if (archive_write_data_block(out, block, size, offset) != ARCHIVE_OK) {
                rc = kWrite;
                break;
            }
        }
        if (rc == kOk && r != ARCHIVE_EOF) rc = kDamaged;
        if (archive_write_finish_entry(out) != ARCHIVE_OK) rc = kWrite;
    }
    archive_write_free(out);
    archive_read_free(a);
    return rc;
}

// Names come as the system gives them (UTF-8); the ZIP kit takes the system's
// text (CP1251).
// The archive is written whole under a name of its own and takes the
// archive's name only when every file went in: a failure keeps an older
// archive of that name and leaves no half one.
int Add(const std::string& archive, const std::vector<std::string>& files) {
    const std::string part = archive + ".part";
    HZIP zip = nullptr;
    if (ZipCreateFileA(&zip, orn::path::FromNative(part), nullptr) != ZR_OK) {
        std::fprintf(stderr, "rar: cannot create %s\n", archive.c_str());
        return kWrite;
    }
    int rc = kOk;
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        if (ZipAddFileA(zip, orn::path::FromNative(name), orn::path::FromNative(file)) != ZR_OK) {
            std::fprintf(stderr, "rar: cannot add %s\n", file.c_str());
            rc = kWrite;
            break;
        }
    }
    if (ZipClose(zip) != ZR_OK && rc == kOk) rc = kWrite;
    std::error_code ec;
    if (rc == kOk) std::filesystem::rename(part, archive, ec);
    if (rc != kOk || ec) {
        std::filesystem::remove(part, ec);
        return kWrite;
    }
    return kOk;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rar t|x [-r] [-y] <archive> [<folder>] | a [-y] <archive> <file>...\n");
        return kUsage;
    }
    std::string command = argv[1];
    std::vector<std::string> args;
    for (int i = 2; i < argc; ++i)
        if (argv[i][0] != '-' || !argv[i][1]) args.push_back(argv[i]);
    if (command == "a") return args.size() < 2 ? kUsage : Add(args[0], {args.begin() + 1, args.end()});
    if (args.empty() || (command != "t" && command != "x")) return kUsage;
    std::string folder = args.size() > 1 ? args[1] : ".";
    for (auto& c : folder)
        if (c == '\\') c = '/';
    if (command == "t") return Test(args[0].c_str());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The names were checked to stay inside; the folder itself is written in full.
    return Extract(args[0].c_str(), std::filesystem::absolute(folder).lexically_normal().string());
}
