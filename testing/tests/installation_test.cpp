#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/process.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "<unset>";
}
} // namespace

TEST(Installation, BuildsAProgramFolderAndPutsEverythingBack) {
    const CString folderBefore = orn::path::ProgramFolder();
    const std::string profileBefore = Env("ORN_PROFILE");
    std::string native;
    std::vector<int> order;
    {
        test::Installation inst;
        native = inst.dir().native();
        EXPECT_EQ(inst.folder(), orn::path::ProgramFolder());
        EXPECT_EQ(&inst, test::Installation::current());
        for (const char* item : {"Res", "TXT", "Docs", "MailBox", "forms", "Setup.ini", "profile.ini"})
            EXPECT_TRUE(inst.dir().exists(item)) << item;
        EXPECT_EQ(inst.dir().native("profile.ini"), Env("ORN_PROFILE"));
        // The built libraries are reachable from the program folder.
        EXPECT_TRUE(std::filesystem::exists(inst.dir().native("win.so")));

        inst.writeIni("Setup.ini", "Database", "File", "data\\client.db");
        char value[64];
        GetPrivateProfileString("database", "file", "", value, sizeof value, "Setup.ini");
        EXPECT_EQ(CString("data\\client.db"), CString(value));

        {
            test::Installation inner;
            EXPECT_EQ(inner.folder(), orn::path::ProgramFolder());
        }
        // The outer installation is current again.
        EXPECT_EQ(inst.folder(), orn::path::ProgramFolder());
        EXPECT_EQ(inst.dir().native("profile.ini"), Env("ORN_PROFILE"));

        inst.onTeardown([&] {
            order.push_back(1);
            EXPECT_TRUE(std::filesystem::exists(native)); // the folder is still there
        });
        inst.onTeardown([&] {
            order.push_back(2);
            throw std::runtime_error("a failing clean-up");
        });
    }
    EXPECT_EQ((std::vector<int>{2, 1}), order);
    EXPECT_FALSE(std::filesystem::exists(native));
    EXPECT_EQ(folderBefore, orn::path::ProgramFolder());
    EXPECT_EQ(profileBefore, Env("ORN_PROFILE"));
    EXPECT_EQ(nullptr, test::Installation::current());
}

// The build's program folder as a user leaves it after running the program
// from it: its own database and letters beside the modules. An installation
// takes the modules (as links) and the build's data files (as copies), starts
// from a database of its own made by the schema, and a file a test writes over
// a module replaces the link.
TEST(Installation, TakesTheBuildsModulesButNothingOfTheUsers) {
    namespace fs = std::filesystem;
    test::TempDir build("orn-fakebin");
    build.write("Mod.so", "the built module");
    build.write("Res/Plug.so", "the built plug-in");
    build.write("Kestlewin.ini", "[built]\n");
    build.write("data/client.db", "the user's database");
    build.write("MailBox/letter.txt", "the user's letter");
    const std::string saved = Env("ORN_TEST_BIN");
    setenv("ORN_TEST_BIN", build.native().c_str(), 1);
    struct PutBack {
        std::string value;
        ~PutBack() {
            if (value == "<unset>")
                unsetenv("ORN_TEST_BIN");
            else
                setenv("ORN_TEST_BIN", value.c_str(), 1);
        }
    } putBack{saved};

    test::Installation first;
    EXPECT_TRUE(fs::is_symlink(first.dir().native("Mod.so")));
    EXPECT_TRUE(fs::is_symlink(first.dir().native("Res/Plug.so")));
    EXPECT_FALSE(fs::is_symlink(first.dir().native("Kestlewin.ini")));
    EXPECT_EQ("[built]\n", first.dir().read("Kestlewin.ini"));
    EXPECT_FALSE(first.dir().exists("MailBox/letter.txt"));
    if (test::OnDatabaseServer()) {
        EXPECT_FALSE(first.dir().exists("data/client.db"));
        EXPECT_NE(std::string::npos, first.dir().read("Setup.ini").find("Kind=PostgreSQL"));
    } else {
        EXPECT_NE("the user's database", first.dir().read("data/client.db"));
        EXPECT_EQ(0, first.dir().read("data/client.db").rfind("SQLite format 3", 0));
    }

    // A test's own module replaces the link; the build's stays.
    first.writeFile("Mod.so", "a test's own module");
    EXPECT_FALSE(fs::is_symlink(first.dir().native("Mod.so")));
    EXPECT_EQ("a test's own module", first.dir().read("Mod.so"));
    EXPECT_EQ("the built module", build.read("Mod.so"));

    // Each installation's database is its own: a letter stored in one is not in the next.
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQuery"));
    test::database().SetLangCmd("INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (1, 201, 16)");
    EXPECT_EQ(1, test::database().ExecProc());
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQuery"));
    {
        test::Installation second;
        EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQuery"));
    }
    EXPECT_EQ("the user's database", build.read("data/client.db"));
}

// A run of the server's tests with no server named ends as skipped (77) and
// leaves nothing in its temporary folder: ending that way runs no clean-up,
// so it must come before any folder is made.
TEST(Installation, ASkippedServerRunLeavesNoFolderBehind) {
    test::TempDir tmp("orn-skip");
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    // The program started takes this environment; ours is put back at once.
    const std::vector<std::pair<const char*, const char*>> run = {{"ORN_ISOLATED", nullptr},
                                                                  {"ORN_TEST_PG_HOST", nullptr},
                                                                  {"ORN_TEST_PG_PORT", nullptr},
                                                                  {"ORN_TEST_ENGINE", "postgresql"},
                                                                  {"TMPDIR", tmp.native().c_str()}};
    std::vector<std::optional<std::string>> saved;
    for (const auto& [name, value] : run) {
        const char* was = std::getenv(name);
        saved.push_back(was ? std::optional<std::string>(was) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    const pid_t pid = test::StartProgram(
        {std::string(self, n), "--gtest_filter=Installation.BuildsAProgramFolderAndPutsEverythingBack"},
        "/dev/null");
    for (size_t i = 0; i < run.size(); ++i)
        saved[i] ? setenv(run[i].first, saved[i]->c_str(), 1) : unsetenv(run[i].first);
    ASSERT_NE(0, pid);
    EXPECT_EQ(77, test::WaitProgram(pid, 60000));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(tmp.native()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{}, left);
}

namespace {
// The first column of the first row a text answers on a connection ("" for none).
std::string InstallationTestScalar(MarvoSql& c, const char* sql) {
    char value[256] = {};
    c.SetLangCmd(sql);
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Flush();
                c.Bind(value, sizeof value - 1);
                while (c.Fetch()) {
                }
            }
    return value;
}

long InstallationTestTask(MarvoSql& c, double task) {
    c.SetProcCmd("IsCheckRightsTask");
    c.SetParam("@Task", &task);
    return c.ExecProc();
}
} // namespace

// A plain user's workstation on the office's server logs on with his own
// login, as the user his administrator made him: no administrator, holding
// the work's tasks (the mail's among them) but not the administration's, his
// key trusted with the first signature's right; what a test sets up as the
// administrator goes through the administrator's own connection. The run's
// switch makes every installation made without a choice such a one; on the
// embedded database it is the usual installation.
TEST(Installation, APlainUsersWorkstationLogsOnAsHimAndItsAdministratorSetsUp) {
    {
        const std::optional<std::string> was =
            std::getenv("ORN_TEST_LOGINS") ? std::optional<std::string>(std::getenv("ORN_TEST_LOGINS"))
                                           : std::nullopt;
        setenv("ORN_TEST_LOGINS", "plain", 1);
        EXPECT_EQ(test::Installation::Logins::Plain, test::Installation::RunLogins());
        unsetenv("ORN_TEST_LOGINS");
        EXPECT_EQ(test::Installation::Logins::Program, test::Installation::RunLogins());
        if (was) setenv("ORN_TEST_LOGINS", was->c_str(), 1);
    }
    test::Installation inst(test::Installation::Logins::Plain);
    MarvoSql& own = test::database(inst);
    if (!test::OnDatabaseServer()) {
        EXPECT_EQ(1, inst.officer());
        EXPECT_FALSE(inst.plainUser());
        EXPECT_EQ(&own, &test::adminDatabase(inst));
        return;
    }
    EXPECT_EQ(test::Installation::kPlainOfficer, inst.officer());
    EXPECT_TRUE(inst.plainUser());
    EXPECT_EQ(inst.login(), InstallationTestScalar(own, "SELECT session_user"));
    EXPECT_EQ(inst.login(), Env("ORN_TEST_LOGIN")) << "the helper programs log on as him";
    own.SetProcCmd("IsDBA");
    EXPECT_NE(1, own.ExecProc()) << "no administrator";
    EXPECT_EQ(1, InstallationTestTask(own, 6)) << "the mail's task";
    EXPECT_EQ(1, InstallationTestTask(own, 4.01)) << "the journal's";
    EXPECT_NE(1, InstallationTestTask(own, 25.01)) << "the users window is the administrators'";
    EXPECT_EQ("DEMO", InstallationTestScalar(own, "SELECT KeyName FROM Officers WHERE OfficerID = 2"));
    EXPECT_EQ("1",
              InstallationTestScalar(own, "SELECT SignRight FROM SUOK_CERTS WHERE OpenKeyID = 'DEMO' AND "
                                          "IsBank = 0 AND State = 0"));
    // The query types are the administrator's to set up, not his.
    const char* setUp = "UPDATE OrnQueryTypes SET MailCode = MailCode WHERE QueryType = 9";
    own.SetLangCmd(setUp);
    EXPECT_NE(1, own.ExecProc());
    EXPECT_EQ(1, test::AdminSql(setUp));
    MarvoSql& admin = test::adminDatabase(inst);
    EXPECT_EQ(inst.adminLogin(), InstallationTestScalar(admin, "SELECT session_user"));
    admin.SetProcCmd("IsDBA");
    EXPECT_EQ(1, admin.ExecProc());
}
