// A workstation's folder as scripts/make-workstation makes it and as the demo
// set-up makes its client's (and its client's mail session and its bank then
// write into them), under the umasks users have (022, and 002 with a group
// shared with others): the same programs and modules, none of the build's
// others, every folder and file closed to writing by others, and the
// database, settings, keys, logs and the folders the bank's messages go to
// closed to them entirely.
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/secret/secret.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/profile.h"
#include "platform/win/privacy.h"
#include "pluginlib/passport.h"
#include "testing/process.h"
#include "testing/tempdir.h"

namespace {

namespace fs = std::filesystem;

// The names no workstation holds, as the sources' list gives them.
std::vector<std::string> Skipped() {
    std::ifstream in(std::string(ORN_SOURCE_DIR) + "/scripts/workstation.list");
    std::vector<std::string> skip;
    std::string rule, name;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        if (words >> rule >> name && rule == "skip") skip.push_back(name);
    }
    return skip;
}

// The folder's links (the programs and modules), by path inside it; every
// entry checked on the way.
std::set<std::string> CheckFolder(const fs::path& folder) {
    const std::vector<std::string> skip = Skipped();
    EXPECT_FALSE(skip.empty());
    std::set<std::string> links;
    struct stat st {};
    EXPECT_EQ(0, ::lstat(folder.c_str(), &st));
    EXPECT_EQ(0u, st.st_mode & 022) << folder;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string path = e.path().string(), name = e.path().filename().string();
        if (::lstat(path.c_str(), &st) != 0) {
            ADD_FAILURE() << path;
            continue;
        }
        for (const std::string& p : skip)
            EXPECT_NE(0, fnmatch(p.c_str(), name.c_str(), 0)) << path << " is no workstation's";
        if (S_ISLNK(st.st_mode)) {
            // What the program loads or reads through it no other user may replace.
            EXPECT_EQ("", Cp1251ToUtf8(orn::privacy::OthersMayChange(path))) << path;
            links.insert(e.path().lexically_relative(folder).string());
        } else {
            EXPECT_EQ(0u, st.st_mode & 022) << path << " " << std::oct << (st.st_mode & 07777);
        }
    }
    // What holds data or secrets, where the bank's messages go and what tells
    // of the exchange: the user's alone.
    const char* const owns[] = {"data",
                                "data/client.db",
                                "data/client.db-wal",
                                "data/client.db-shm",
                                "tmp",
                                "MailBox",
                                "MailBox/History",
                                "Setup.ini",
                                "pg_service.conf",
                                "profile.ini",
                                "secret.key",
                                "Kaldrin.ini",
                                "QNAvest.ini",
                                "kvmain.ini",
                                "AvCryptMail",
                                "AvCryptMail/Keys",
                                "Req",
                                "Cert",
                                "mail.log",
                                "crypto.log",
                                "demobank.log",
                                "registers.txt",
                                "mailbox"};
    for (const char* own : owns) {
        const fs::path p = folder / own;
        if (::lstat(p.c_str(), &st) != 0) continue;
        EXPECT_EQ(0u, st.st_mode & 077) << p << " " << std::oct << (st.st_mode & 07777);
    }
    if (fs::exists(folder / "AvCryptMail/Keys"))
        for (const auto& e : fs::recursive_directory_iterator(folder / "AvCryptMail/Keys")) {
            EXPECT_TRUE(::lstat(e.path().c_str(), &st) == 0 && (st.st_mode & 077) == 0) << e.path();
        }
    return links;
}

// A variable of the environment set for a while, as scripts/run sets it.
struct Variable {
    const char* name;
    std::optional<std::string> old;
    Variable(const char* n, const std::string& value) : name(n) {
        if (const char* v = std::getenv(n)) old = v;
        ::setenv(n, value.c_str(), 1);
    }
    ~Variable() { old ? ::setenv(name, old->c_str(), 1) : ::unsetenv(name); }
};

// The demo bank started on its folder and one mail session of the client in
// a process of its own, as scripts/run and the journal run them: what the
// program, the crypto service and the bank write at run time.
void ExchangeOnce(const test::TempDir& root, const std::string& demo) {
    const std::string out = root.native((demo + "-bank.out").c_str());
    const pid_t bank = test::StartProgram({ORN_DEMOBANK_PROGRAM, root.native((demo + "/bank").c_str())}, out);
    ASSERT_NE(0, bank);
    EXPECT_TRUE(test::WaitForText(out, "\nlog: ", 60000)) << root.read((demo + "-bank.out").c_str());
    const std::string client = root.native((demo + "/client").c_str());
    {
        Variable program("ORN_PROGRAM_DIR", client), profile("ORN_PROFILE", client + "/profile.ini");
        const std::string session = root.native((demo + "-session.out").c_str());
        EXPECT_EQ(
            0, test::WaitProgram(test::StartProgram({std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession"},
                                                    session, false, client.c_str())))
            << root.read((demo + "-session.out").c_str());
    }
    ::kill(bank, SIGTERM);
    EXPECT_EQ(0, test::WaitProgram(bank));
    // The session took what the bank had for the client.
    EXPECT_FALSE(fs::is_empty(client + "/MailBox/History"));
}

struct SetUpUmask {
    const mode_t old;
    explicit SetUpUmask(mode_t mask) : old(::umask(mask)) {}
    ~SetUpUmask() { ::umask(old); }
};

TEST(WorkstationFolder, BothSetUpsMakeTheSameFolderClosedToOthersWhateverTheUmask) {
    test::TempDir root("orn-ws");
    const char* saved = std::getenv("ORN_BUILD_DIR");
    const std::string savedBuild = saved ? saved : "";
    ::setenv("ORN_BUILD_DIR", ORN_BUILD_DIR, 1);
    for (const mode_t mask : {022, 002}) {
        SCOPED_TRACE(mask);
        const std::string n = std::to_string(mask);
        std::set<std::string> demoLinks, workstationLinks;
        {
            SetUpUmask umask(mask);
            const std::string out = root.native(("setup" + n + ".out").c_str());
            ASSERT_EQ(0, test::WaitProgram(test::StartProgram(
                             {ORN_DEMOBANK_PROGRAM, "--setup", root.native(("demo" + n).c_str())}, out)))
                << root.read(("setup" + n + ".out").c_str());
            const std::string ws = root.native(("ws" + n + ".out").c_str());
            ASSERT_EQ(0, test::WaitProgram(test::StartProgram(
                             {"/bin/bash", std::string(ORN_SOURCE_DIR) + "/scripts/make-workstation",
                              root.native(("ws" + n).c_str()), "--host", "db.example"},
                             ws)))
                << root.read(("ws" + n + ".out").c_str());
            ASSERT_NO_FATAL_FAILURE(ExchangeOnce(root, "demo" + n));
        }
        {
            SCOPED_TRACE("demo");
            demoLinks = CheckFolder(root.native(("demo" + n + "/client").c_str()));
            CheckFolder(root.native(("demo" + n + "/bank").c_str()));
        }
        {
            SCOPED_TRACE("make-workstation");
            workstationLinks = CheckFolder(root.native(("ws" + n).c_str()));
        }
        // One list: the demo's client holds the programs and modules a workstation holds.
        EXPECT_FALSE(workstationLinks.empty());
        EXPECT_EQ(workstationLinks, demoLinks);
    }
    if (saved)
        ::setenv("ORN_BUILD_DIR", savedBuild.c_str(), 1);
    else
        ::unsetenv("ORN_BUILD_DIR");
}

// The demo user's signing brought to a workstation's folder brings his mail
// password too: kept protected for the workstation's profile (another key
// than the demo's), the same log-on read back there, never in the clear.
TEST(WorkstationFolder, TheDemoUsersMailPasswordIsKeptForTheWorkstationsProfile) {
    test::TempDir root("orn-ws-mail");
    Variable build("ORN_BUILD_DIR", ORN_BUILD_DIR);
    ASSERT_EQ(0, test::WaitProgram(test::StartProgram({ORN_DEMOBANK_PROGRAM, "--setup", root.native("demo")},
                                                      root.native("setup.out"))))
        << root.read("setup.out");
    ASSERT_EQ(0, test::WaitProgram(test::StartProgram(
                     {"/bin/bash", std::string(ORN_SOURCE_DIR) + "/scripts/make-workstation",
                      root.native("ws"), "--host", "db.example"},
                     root.native("ws.out"))))
        << root.read("ws.out");
    const std::string profile = root.native("home/profile.ini");
    {
        Variable own("ORN_PROFILE", profile);
        ASSERT_EQ(0, test::WaitProgram(test::StartProgram(
                         {ORN_DEMOBANK_PROGRAM, "--workstation", root.native("demo"), root.native("ws")},
                         root.native("bring.out"))))
            << root.read("bring.out");
    }
    EXPECT_NE(std::string::npos, root.read("bring.out").find("the mail password")) << root.read("bring.out");
    std::string demo, workstation;
    {
        Variable own("ORN_PROFILE", root.native("demo/client/profile.ini"));
        ASSERT_EQ(ProfileMailPassword::Read, ReadProfileMailPassword("DEMO", demo));
    }
    {
        Variable own("ORN_PROFILE", profile);
        ASSERT_EQ(ProfileMailPassword::Read, ReadProfileMailPassword("DEMO", workstation));
    }
    EXPECT_EQ(demo, workstation);
    EXPECT_NE(root.read("demo/client/secret.key"), root.read("home/secret.key"));
    EXPECT_EQ(std::string::npos, root.read("home/profile.ini").find(demo));
}


// Each officer signs on a workstation of his own: the named officer's key
// medium, his key and its password (kept protected for the workstation's
// profile) and the installation's mail settings go there; an officer the
// demo has not is refused, and nothing is brought for him.
TEST(WorkstationFolder, TheNamedOfficersKeyAndTheMailSettingsGoToHisWorkstation) {
    test::TempDir root("orn-ws-officer");
    Variable build("ORN_BUILD_DIR", ORN_BUILD_DIR);
    ASSERT_EQ(0, test::WaitProgram(test::StartProgram({ORN_DEMOBANK_PROGRAM, "--setup", root.native("demo")},
                                                      root.native("setup.out"))))
        << root.read("setup.out");
    auto iniValue = [](const std::string& file, const char* section, const char* key) {
        char value[1024] = {};
        GetPrivateProfileString(section, key, "", value, sizeof value, file.c_str());
        return std::string(value);
    };
    std::string demoMail, demoClient, secondKey;
    {
        Variable own("ORN_PROFILE", root.native("demo/client/second/profile.ini"));
        secondKey = orn::profile::GetString("AvestSettings\\LOGIN", "PUB_KEY_ID", "").GetString();
    }
    {
        Variable own("ORN_PROFILE", root.native("demo/client/profile.ini"));
        ASSERT_EQ(ProfileMailPassword::Read, ReadProfileMailPassword("DEMO", demoMail));
        demoClient = orn::profile::GetString("SMTP_POP3\\DEMO", "EMailClient", "").GetString();
    }
    ASSERT_FALSE(demoClient.empty());
    struct Case {
        const char* officer; // "" none given
        const char* medium;  // the demo's medium of his key
        std::string keyId;
    } cases[] = {
        {"", "Keys", iniValue(root.native("demo/client/QNAvest.ini"), "LOGIN", "PUB_KEY_ID")},
        {"2", "Keys2", secondKey},
    };
    ASSERT_FALSE(secondKey.empty());
    ASSERT_NE(cases[0].keyId, cases[1].keyId);
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.officer ? c.officer : "1");
        const std::string n = *c.officer ? c.officer : "1", ws = "ws" + n, home = "home" + n;
        ASSERT_EQ(0, test::WaitProgram(test::StartProgram(
                         {"/bin/bash", std::string(ORN_SOURCE_DIR) + "/scripts/make-workstation",
                          root.native(ws.c_str()), "--host", "db.example"},
                         root.native((ws + ".out").c_str()))))
            << root.read((ws + ".out").c_str());
        const std::string profile = root.native((home + "/profile.ini").c_str());
        Variable own("ORN_PROFILE", profile);
        std::vector<std::string> args = {ORN_DEMOBANK_PROGRAM, "--workstation", root.native("demo"),
                                         root.native(ws.c_str())};
        if (*c.officer) args.insert(args.end(), {"--officer", c.officer});
        ASSERT_EQ(0, test::WaitProgram(test::StartProgram(args, root.native("bring.out"))))
            << root.read("bring.out");
        EXPECT_EQ(c.keyId, iniValue(root.native((ws + "/QNAvest.ini").c_str()), "LOGIN", "PUB_KEY_ID"));
        // The key's password, readable for this profile alone.
        std::string password;
        EXPECT_TRUE(orn::secret::UnprotectSecret(
            iniValue(root.native((ws + "/QNAvest.ini").c_str()), "LOGIN", "PASSWORD"), password));
        EXPECT_EQ("demo1234", password);
        for (const auto& e : fs::directory_iterator(root.native(("demo/client/AvCryptMail/" + std::string(c.medium)).c_str())))
            EXPECT_EQ(root.read(("demo/client/AvCryptMail/" + std::string(c.medium) + "/" +
                                 e.path().filename().string()).c_str()),
                      root.read((ws + "/AvCryptMail/Keys/" + e.path().filename().string()).c_str()))
                << e.path();
        std::string mail;
        EXPECT_EQ(ProfileMailPassword::Read, ReadProfileMailPassword("DEMO", mail));
        EXPECT_EQ(demoMail, mail);
        EXPECT_EQ(demoClient, orn::profile::GetString("SMTP_POP3\\DEMO", "EMailClient", "").GetString());
    }
    Variable own("ORN_PROFILE", root.native("home3/profile.ini"));
    EXPECT_EQ(1, test::WaitProgram(test::StartProgram({ORN_DEMOBANK_PROGRAM, "--workstation", root.native("demo"),
                                                       root.native("ws1"), "--officer", "3"},
                                                      root.native("none.out"))));
    EXPECT_NE(std::string::npos, root.read("none.out").find("the demo has no officer 3")) << root.read("none.out");
    EXPECT_FALSE(fs::exists(root.native("home3/profile.ini")));
}

} // namespace
