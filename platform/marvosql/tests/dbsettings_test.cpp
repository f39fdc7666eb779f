// The database server as "Setup.ini" and the installation's server list name it.
#include "dbsettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/marvosql/marvosql.h"
#include "platform/secret/secret.h"
#include "platform/win/codepage.h"
#include "testing/installation.h"

namespace {

TEST(DatabaseSettings, TheServerComesFromSetupIniOverTheInstallationsList) {
    test::Installation inst;
    inst.writeFile("pg_service.conf", "[office]\nhost=db1.office.lan\nport=6000\ndbname=orn\nuser=clerk\n"
                                      "sslmode=require\n\n[branch]\nhost=db2\n");
    const struct {
        const char* what;
        const char* setup;
        const char* host;
        int port;
        const char* database;
        const char* user;
        const char* sslmode;
    } cases[] = {
        {"the file, as today", "[Database]\nFile=data\\client.db\n", "", 0, "", "", "prefer"},
        {"the server of the list", "[Database]\nKind=PostgreSQL\nService=office\n", "db1.office.lan", 6000,
         "orn", "clerk", "require"},
        {"Setup.ini over the list", "[Database]\nKind=postgresql\nService=office\nName=second\n",
         "db1.office.lan", 6000, "second", "clerk", "require"},
        {"a name the list lacks", "[Database]\nKind=PostgreSQL\nService=none\nHost=h\n", "h", 0, "", "",
         "prefer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inst.writeFile("Setup.ini", c.setup);
        auto s = orn::db::ReadInstallationSettings();
        EXPECT_EQ(std::string(c.what) != "the file, as today", s.server);
        if (!s.server) continue;
        EXPECT_EQ(c.host, s.serverSettings.host);
        EXPECT_EQ(c.port, s.serverSettings.port);
        EXPECT_EQ(c.database, s.serverSettings.database);
        EXPECT_EQ(c.user, s.serverSettings.user);
        EXPECT_EQ(c.sslmode, s.serverSettings.sslmode);
    }
    EXPECT_EQ((std::vector<std::string>{"office", "branch"}), orn::db::ServerList());
}

// Each user logs on to the server as himself with his own password:
// "Setup.ini" holds no login and no password, and one written there
// (protected or not, over a list's login or not) is refused, not used, with
// a text that names the key. A connection on such settings is not opened.
TEST(DatabaseSettings, ALoginOrAPasswordInSetupIniIsRefused) {
    test::Installation inst;
    inst.writeFile("pg_service.conf", "[office]\nhost=h\ndbname=orn\nuser=clerk\n");
    std::string stored;
    ASSERT_TRUE(orn::secret::ProtectSecret("s3cret;host=evil", stored));
    const struct {
        std::string line;
        const char* key;
    } cases[] = {
        {"Password=" + stored, "ключ Password"},
        {"Password=s3cret", "ключ Password"},
        {"User=orn", "ключ User"},
        {"User=clerk\nService=office", "ключ User"},
        {"User=postgres\nPassword=s3cret", "ключ User"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        inst.writeFile("Setup.ini", "[Database]\nKind=PostgreSQL\nHost=h\n" + c.line + "\n");
        try {
            orn::db::ReadInstallationSettings();
            ADD_FAILURE() << "accepted";
        } catch (const orn::db::DbError& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.key)) << e.what();
        }
        EXPECT_NE(std::string::npos, MarvoSql::SettingsRefusal().find(c.key));
        MarvoSql sql;
        EXPECT_FALSE(sql.CreateConnect(nullptr, nullptr, "clerk", "s3cret"));
        EXPECT_FALSE(MarvoSql::UsersLogOnToServer());
    }
    inst.writeFile("Setup.ini", "[Database]\nKind=PostgreSQL\nHost=h\nName=orn\n");
    const auto settings = orn::db::ReadInstallationSettings();
    EXPECT_TRUE(settings.serverSettings.password.empty());
    EXPECT_TRUE(settings.serverSettings.user.empty());
    EXPECT_TRUE(MarvoSql::SettingsRefusal().empty());
    EXPECT_TRUE(MarvoSql::UsersLogOnToServer());
}

} // namespace

// The embedded database holds the logins' hashes and every document: its
// folder, its file and the engine's log files beside it are the user's alone
// whatever the umask, and a file found open to others is told with the fix.
TEST(EmbeddedDatabaseFile, TheDatabaseAndItsLogsAreTheUsersAloneWhateverTheUmask) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database file's own modes";
    namespace fs = std::filesystem;
    const auto mode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    for (const mode_t umask : {022, 002}) {
        SCOPED_TRACE(umask);
        test::Installation inst;
        fs::remove_all(inst.dir().native("data"));
        const mode_t old = ::umask(umask);
        {
            MarvoSql sql;
            ASSERT_TRUE(sql.CreateConnect());
            sql.SetLangCmd("UPDATE Passport SET NameFirma = 'changed'");
            ASSERT_EQ(1, sql.ExecProc());
            EXPECT_EQ(0700u, mode(inst.dir().native("data")));
            for (const char* file : {"data/client.db", "data/client.db-wal", "data/client.db-shm"})
                EXPECT_EQ(0600u, mode(inst.dir().native(file))) << file;
        }
        ::umask(old);
        // Made open to others by hand: the program says so.
        const std::string db = inst.dir().native("data/client.db");
        ::chmod(db.c_str(), 0644);
        MarvoSql again;
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(again.CreateConnect());
        const std::string err = Utf8ToCp1251(::testing::internal::GetCapturedStderr());
        EXPECT_NE(std::string::npos, err.find(db + " доступен другим пользователям (права 0644)"))
            << Cp1251ToUtf8(err);
        EXPECT_NE(std::string::npos, err.find("chmod 600")) << Cp1251ToUtf8(err);
    }
}

// The upgrade report names the database in the bank's two words: "firebird"
// for the ADO kind, "sybase" for any other.
TEST(DatabaseSettings, TheReportNamesTheKindInTheBanksTwoWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"ADO", "firebird"}, {"SQLite", "sybase"}, {"PostgreSQL", "sybase"}};
    for (const auto& [kind, word] : cases) {
        orn::db::InstallationSettings s;
        s.kind = kind;
        s.ado = std::string(kind) == "ADO";
        EXPECT_EQ(word, orn::db::ReportedDatabaseKind(s)) << kind;
    }
}
