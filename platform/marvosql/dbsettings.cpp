#include "dbsettings.h"

#include <sqlite3.h>

#include <filesystem>
#include <strings.h>

#include "platform/secret/secret.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace orn::db {

namespace {
constexpr const char* kSection = "Database";
constexpr const char* kDefaultFile = "data\\client.db";

std::string ReadKey(const CString& ini, const char* key, const char* def) {
    char buf[1024] = {};
    GetPrivateProfileString(kSection, key, def, buf, sizeof buf, ini);
    return buf;
}

bool IsAbsolute(const std::string& p) {
    return !p.empty() && (p[0] == '/' || p[0] == '\\' || (p.size() > 1 && p[1] == ':'));
}
} // namespace

InstallationSettings ReadInstallationSettings() {
    InstallationSettings s;
    CString folder = orn::path::ProgramFolder();
    CString ini = folder + "/Setup.ini";
    s.kind = ReadKey(ini, "Kind", "SQLite");
    s.ado = strcasecmp(s.kind.c_str(), "ADO") == 0;
    s.server = strcasecmp(s.kind.c_str(), "PostgreSQL") == 0;
    if (s.server) {
        ServerSettings& pg = s.serverSettings;
        pg.host = ReadKey(ini, "Host", "");
        pg.port = static_cast<int>(GetPrivateProfileInt(kSection, "Port", 0, ini));
        pg.database = ReadKey(ini, "Name", "");
        pg.user = ReadKey(ini, "User", "");
        pg.sslmode = ReadKey(ini, "SSLMode", "prefer");
        std::string stored = ReadKey(ini, "Password", "");
        if (!stored.empty()) {
            // A password written in the clear is refused, not used.
            if (!orn::secret::IsProtectedSecret(stored))
                throw DbError(SQLITE_AUTH, "the database password in Setup.ini is not protected");
            if (!orn::secret::UnprotectSecret(stored, pg.password))
                throw DbError(SQLITE_AUTH,
                              "the database password cannot be read: " + orn::secret::SecretError());
        }
        orn::secret::CleanseSecret(stored);
    }
    s.provider = static_cast<long>(GetPrivateProfileInt(kSection, "Provider", 0, ini));
    s.file = ReadKey(ini, "File", kDefaultFile);
    if (s.file.empty()) s.file = kDefaultFile;
    UseDatabaseFile(s, s.file);
    return s;
}

void UseDatabaseFile(InstallationSettings& s, const std::string& file) {
    s.file = file;
    std::string full =
        IsAbsolute(file) ? file : std::string(orn::path::ProgramFolder().GetString()) + "/" + file;
    s.nativePath = orn::path::NativeString(full.c_str());
}

std::unique_ptr<Database> OpenInstallationDatabase(const InstallationSettings& settings) {
    if (settings.server) return std::make_unique<Database>(settings.serverSettings);
    std::filesystem::path p(settings.nativePath);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (ec) throw DbError(SQLITE_CANTOPEN, "cannot create the folder of the database " + settings.nativePath);
    return std::make_unique<Database>(settings.nativePath);
}

} // namespace orn::db
