/*
 * Turns the [Database] section of "Setup.ini" into InstallationSettings and opens the database
 * they describe. For a server, ReadInstallationSettings lays the chosen entry of the list down
 * first and the keys of "Setup.ini" over it; for a file, UseDatabaseFile works out the native
 * path. OpenInstallationDatabase then needs only the finished settings: the server flag picks
 * between serverSettings and nativePath.
 */
#include "dbsettings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <strings.h>

#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"

namespace orn::db {

namespace {
constexpr const char* kSection = "Database";
constexpr const char* kDefaultFile = "data\\client.db";

// The default stands in for a missing key only: "File=" with nothing after it gives an empty
// string. A value is cut at 1023 bytes.
std::string ReadKey(const CString& ini, const char* key, const char* def) {
    char buf[1024] = {};
    GetPrivateProfileString(kSection, key, def, buf, sizeof buf, ini);
    return buf;
}

// Both separators and a drive letter count, so "C:\base.db" is absolute on its second character
// and "data\client.db" is relative.
bool IsAbsolute(const std::string& p) {
    return !p.empty() && (p[0] == '/' || p[0] == '\\' || (p.size() > 1 && p[1] == ':'));
}

// A file the settings name, relative to the program folder unless absolute,
// as the operating system takes it.
std::string NativeInProgramFolder(const std::string& file) {
    // Without this an empty name would become the program folder itself.
    if (file.empty()) return file;
    std::string full =
        IsAbsolute(file) ? file : std::string(orn::path::ProgramFolder().GetString()) + "/" + file;
    return orn::path::NativeString(full.c_str());
}
} // namespace

std::string ServerListPath() {
    return (orn::path::ProgramFolder() + "/pg_service.conf").GetString();
}

std::vector<std::string> ServerList() {
    std::vector<std::string> names;
    std::vector<char> buf(32768);
    DWORD n =
        GetPrivateProfileSectionNames(buf.data(), static_cast<DWORD>(buf.size()), ServerListPath().c_str());
    // The names lie one after another, each ended by a zero: for "a", "bc" the pointer stands at
    // offsets 0 and 2, then reaches the end at 5.
    for (const char* p = buf.data(); p < buf.data() + n && *p; p += std::strlen(p) + 1)
        names.emplace_back(p);
    return names;
}

bool ReadServerFromList(const std::string& name, ServerSettings& server) {
    if (name.empty()) return false;
    const std::string list = ServerListPath();
    auto key = [&](const char* k, const std::string& def) {
        char buf[1024] = {};
        GetPrivateProfileString(name.c_str(), k, def.c_str(), buf, sizeof buf, list.c_str());
        return std::string(buf);
    };
    // A value no real key holds, so that an absent key can be told from one that is present but
    // empty.
    const std::string none = "\x01";
    // A section counts as a server only when it has dbname or host; one with just a port is
    // reported as not found.
    if (key("dbname", none) == none && key("host", none) == none) return false;
    server.host = key("host", server.host);
    server.port = std::atoi(key("port", std::to_string(server.port)).c_str());
    server.database = key("dbname", server.database);
    server.user = key("user", server.user);
    server.sslmode = key("sslmode", server.sslmode);
    // Read apart from the others because only a path from the list is to be resolved; the value
    // already in the settings stays as it is.
    const std::string root = key("sslrootcert", none);
    if (root != none) server.sslrootcert = NativeInProgramFolder(root);
    return true;
}

std::string ReportedDatabaseKind(const InstallationSettings& settings) {
    return settings.ado ? "firebird" : "sybase";
}

InstallationSettings ReadInstallationSettings() {
    InstallationSettings s;
    CString folder = orn::path::ProgramFolder();
    CString ini = folder + "/Setup.ini";
    s.kind = ReadKey(ini, "Kind", "SQLite");
    s.ado = strcasecmp(s.kind.c_str(), "ADO") == 0;
    // A kind that is neither word leaves both flags false and is opened as a file.
    s.server = strcasecmp(s.kind.c_str(), "PostgreSQL") == 0;
    if (s.server) {
        ServerSettings& pg = s.serverSettings;
        // A server of the installation's list ("pg_service.conf" in the
        // program folder, chosen by name), with what Setup.ini says over it.
        s.service = ReadKey(ini, "Service", "");
        // Must come before the reads below, which take its results as their defaults: with port
        // 5433 in the list, "Port=5434" gives 5434 and no Port key gives 5433. An empty or unknown
        // name changes nothing, so the result is not checked.
        ReadServerFromList(s.service, pg);
        pg.host = ReadKey(ini, "Host", pg.host.c_str());
        pg.port = static_cast<int>(GetPrivateProfileInt(kSection, "Port", pg.port, ini));
        pg.database = ReadKey(ini, "Name", pg.database.c_str());
        // Nor a login of its own: with one login for every user of the
        // workstation the server could not tell them apart.
        if (!ReadKey(ini, "User", "").empty())
            throw DbError(SQLITE_AUTH, "В Setup.ini не указывается пользователь базы данных: каждый "
                                       "пользователь входит на сервер под своим именем (удалите ключ User)");
        pg.sslmode = ReadKey(ini, "SSLMode", pg.sslmode.empty() ? "prefer" : pg.sslmode.c_str());
        const std::string root = ReadKey(ini, "SSLRootCert", "\x01");
        if (root != "\x01") pg.sslrootcert = NativeInProgramFolder(root);
        // No database password is kept with the installation either.
        if (!ReadKey(ini, "Password", "").empty())
            throw DbError(SQLITE_AUTH, "В Setup.ini не хранится пароль базы данных: каждый пользователь "
                                       "входит на сервер со своим паролем (удалите ключ Password)");
    }
    s.provider = static_cast<long>(GetPrivateProfileInt(kSection, "Provider", 0, ini));
    s.file = ReadKey(ini, "File", kDefaultFile);
    // Catches the key that is present but empty, which ReadKey does not replace.
    if (s.file.empty()) s.file = kDefaultFile;
    UseDatabaseFile(s, s.file);
    return s;
}

// Sets both fields together: opening uses nativePath alone, so changing only the file would still
// open the old one.
void UseDatabaseFile(InstallationSettings& s, const std::string& file) {
    s.file = file;
    s.nativePath = NativeInProgramFolder(file);
}

std::unique_ptr<Database> OpenInstallationDatabase(const InstallationSettings& settings) {
    if (settings.server) return std::make_unique<Database>(settings.serverSettings);
    std::filesystem::path p(settings.nativePath);
    // The database holds the logins' hashes and every document: its folder
    // and file are the user's alone, whatever the umask (the engine gives its
    // log files the mode of the database).
    if (p.has_parent_path() && !orn::privacy::MakePrivateFolder(p.parent_path().string()))
        throw DbError(SQLITE_CANTOPEN, "cannot create the folder of the database " + settings.nativePath);
    // Makes the file before the engine can, so it never exists with a wider mode. O_EXCL fails on
    // a file already there, which is the normal case after the first start, so a negative
    // descriptor is no error here. An empty file is a valid new database to SQLite.
    const int fd =
        ::open(settings.nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    // Covers files left from earlier runs too, whose modes the step above does not touch. A
    // finding only warns; the database is opened all the same.
    for (const std::string& file : {p.parent_path().string(), settings.nativePath,
                                    settings.nativePath + "-wal", settings.nativePath + "-shm"})
        if (const std::string open = orn::privacy::OpenToOthers(file); !open.empty())
            orn::privacy::Warn("Внимание: база данных не защищена: " + open);
    return std::make_unique<Database>(settings.nativePath);
}

} // namespace orn::db
