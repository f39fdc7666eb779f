#include "dbarchive.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/tevrand/litezip.h"
#include "platform/marvosql/dbsettings.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/process.h"

namespace fs = std::filesystem;

namespace orn::tools {
namespace {

// A file that goes with the scope unless kept.
struct ScratchFile {
    fs::path path;
    bool keep = false;
    ~ScratchFile() {
        std::error_code ec;
        if (!keep && !path.empty()) fs::remove(path, ec);
    }
};

struct ScratchFolder {
    fs::path path;
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A libpq connection string value: quoted, with quotes and backslashes escaped.
std::string ConnValue(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

bool CopyEmbedded(const std::string& source, const fs::path& target, CString& error) {
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(source.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = CString("Не могу открыть базу данных: ") + sqlite3_errmsg(src);
    } else if (sqlite3_open_v2(target.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
               SQLITE_OK) {
        error = CString("Не могу создать копию базы данных: ") + sqlite3_errmsg(dst);
    } else {
        // The agent may hold the write lock for a moment; readers of a WAL
        // database are not blocked, but the first look at the schema may be.
        sqlite3_busy_timeout(src, 10000);
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) {
            error = CString("Ошибка копирования базы данных: ") + sqlite3_errmsg(dst);
        } else {
            // One step copies every page inside one read transaction: a snapshot.
            int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) {
                error = CString("Ошибка копирования базы данных: ") + sqlite3_errstr(rc);
            } else {
                // The copy is one file of its own, checked whole.
                sqlite3_stmt* st = nullptr;
                sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
                if (sqlite3_prepare_v2(dst, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok")
                    ok = true;
                else
                    error = "Копия базы данных повреждена";
                sqlite3_finalize(st);
            }
        }
    }
    sqlite3_close(dst);
    sqlite3_close(src);
    return ok;
}

CString DumpProgram() {
    char program[MAX_PATH] = {};
    GetPrivateProfileString("Database", "DumpProgram", "", program, sizeof program,
                            orn::path::InProgramFolder("Setup.ini"));
    return program;
}

constexpr const char* kNoDumpProgram =
    "В Setup.ini [Database] не указана программа выгрузки базы данных (DumpProgram), например "
    "DumpProgram=/usr/bin/pg_dump (пакет postgresql-client)";

bool DumpServer(const orn::db::InstallationSettings& settings, const fs::path& target, CString& error) {
    const CString program = DumpProgram();
    if (program.IsEmpty()) {
        error = kNoDumpProgram;
        return false;
    }
    const auto& s = settings.serverSettings;
    std::string conn = "dbname=" + ConnValue(s.database);
    if (!s.host.empty()) conn += " host=" + ConnValue(s.host);
    if (s.port) conn += " port=" + std::to_string(s.port);
    if (!s.user.empty()) conn += " user=" + ConnValue(s.user);
    if (!s.sslmode.empty()) conn += " sslmode=" + ConnValue(s.sslmode);
    if (!s.sslrootcert.empty()) conn += " sslrootcert=" + ConnValue(s.sslrootcert);
    // pg_dump reads the whole database in one repeatable-read transaction,
    // into its custom format: the restore loads it with pg_restore, and no
    // program that runs commands reads it.
    std::vector<CString> args = {"--format=custom", "--no-password", "--no-owner",
                                 CString("--file=") + orn::path::FromNative(target.string()),
                                 CString("--dbname=") + conn.c_str()};
    std::string output;
    DWORD code = 1;
    if (!orn::process::Start(program, args, output, &code)) {
        error = CString("Не могу запустить программу выгрузки базы данных: ") + program;
        return false;
    }
    if (code != 0) {
        error = CString("Ошибка выгрузки базы данных:\n") + output.c_str();
        return false;
    }
    return true;
}

} // namespace

CString ArchiveRefusal() {
    const orn::db::InstallationSettings settings = orn::db::ReadInstallationSettings();
    if (settings.server) {
        const CString program = DumpProgram();
        if (program.IsEmpty()) return kNoDumpProgram;
        if (orn::process::FindProgram(program).IsEmpty())
            return "Не найдена программа выгрузки базы данных " + program +
                   " (DumpProgram в Setup.ini [Database]): установите ее (пакет postgresql-client) или "
                   "укажите ее путь";
    }
    if (::GetFileAttributes(orn::path::InProgramFolder("rar")) == INVALID_FILE_ATTRIBUTES)
        return "Не найдена программа архивации rar в папке программы " + orn::path::ProgramFolder();
    return CString();
}

namespace {

// A name of one file of a folder: no separator, no drive, neither "." nor "..",
// no control character.
bool IsBareName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/:") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; });
}

// Unpacks the item and compares it byte for byte with the copy.
bool ReadBack(const fs::path& archive, const char* item, const fs::path& copy, CString& error) {
    // Unpacked beside the packed archive, in the working folder only the user may write into.
    HUNZIP zip = nullptr;
    if (UnzipOpenFileA(&zip, orn::path::FromNative(archive.string()), nullptr) != ZR_OK) {
        error = "Архив не читается";
        return false;
    }
    // The archive is our own, of a database that may be large and mostly empty.
    UnzipSetLimits(zip, 0, 0);
    ZIPENTRY entry;
    std::strncpy(entry.Name, item, sizeof entry.Name - 1);
    ScratchFile unpacked{fs::path(archive.string() + ".check")};
    bool ok = UnzipFindItemA(zip, &entry, FALSE) == ZR_OK &&
              UnzipItemToFileA(zip, orn::path::FromNative(unpacked.path.string()), &entry) == ZR_OK;
    UnzipClose(zip);
    if (ok) {
        std::ifstream a(unpacked.path, std::ios::binary), b(copy, std::ios::binary);
        std::vector<char> x(1 << 16), y(1 << 16);
        while (ok && a && b) {
            a.read(x.data(), x.size());
            b.read(y.data(), y.size());
            ok = a.gcount() == b.gcount() && std::equal(x.begin(), x.begin() + a.gcount(), y.begin());
        }
        ok = ok && a.eof() && b.eof();
    }
    if (!ok) error = "Архив не совпадает с копией базы данных";
    return ok;
}

} // namespace

CString ArchiveFileName(int day, int month, int year) {
    CString name;
    name.Format("%02d%02d%d.zip", day, month, year);
    return name;
}

CString ArchivedDatabaseName() {
    const auto settings = orn::db::ReadInstallationSettings();
    if (settings.server) return CString(settings.serverSettings.database.c_str()) + ".dump";
    return CString(fs::path(settings.nativePath).filename().string().c_str());
}

bool ArchiveDatabase(const CString& archive, CString& error) {
    try {
        const auto settings = orn::db::ReadInstallationSettings();
        const fs::path target = orn::path::NativeString(archive);
        // The copy lies in a folder of its own under the name it has in the
        // archive, and the archive is packed there too: the folder is the
        // user's alone, as the archive is (it holds the whole database). It is
        // made anew under a name nobody had (mkdtemp), never one found there:
        // a folder or link planted under a working name would take the copy.
        std::string name = target.string() + ".partXXXXXX";
        if (!::mkdtemp(name.data())) {
            error = CString("Не могу создать папку для архива ") +
                    orn::path::FromNative(target.string()) + ".part…";
            return false;
        }
        ScratchFolder work{fs::path(name)};
        if (const std::string fault = orn::privacy::MakeOwnFolder(work.path.string()); !fault.empty()) {
            error = CString("Не могу создать папку для архива ") + fault.c_str();
            return false;
        }
        ScratchFile packed{work.path / "archive.zip"};
        const CString item = ArchivedDatabaseName();
        // The copy is made under the item's name in its own folder: a database named
        // with a folder or ".." would be written, and packed, from elsewhere.
        if (!IsBareName(item.str())) {
            error = CString("Недопустимое имя базы данных для архива: ") + item;
            return false;
        }
        const fs::path copy = work.path / orn::path::NativeString(item);
        if (settings.server ? !DumpServer(settings, copy, error)
                            : !CopyEmbedded(settings.nativePath, copy, error))
            return false;
        // The archiver of the program folder, never one of the search path.
        const CString rar = orn::path::InProgramFolder("rar");
        std::string output;
        DWORD code = 1;
        if (!orn::process::Start(rar,
                                 {"a", "-y", orn::path::FromNative(packed.path.string()),
                                  orn::path::FromNative(copy.string())},
                                 output, &code)) {
            error = CString("Ошибка запуска архивации :\n") + rar;
            return false;
        }
        if (code != 0) {
            error = CString("Ошибка создания архива :\n") + output.c_str();
            return false;
        }
        if (!ReadBack(packed.path, item, copy, error)) return false;
        std::error_code ec;
        fs::permissions(packed.path, fs::perms::owner_read | fs::perms::owner_write, ec);
        if (!ec) fs::rename(packed.path, target, ec);
        if (ec) {
            error = CString("Не могу записать архив ") + archive;
            return false;
        }
        packed.keep = true;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace orn::tools
