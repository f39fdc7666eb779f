// The upgrade installer: package names and the rule of what may be
// installed over what; and the installation as the administrator makes it
// through the entry point, the database part in one transaction, the report
// for the bank and the hand-over of the program files to Vostrelin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "database/pgsql.h"
#include "database/tests/db_helpers.h"
#include "database/serverrights.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/propsheet.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/process.h"
#include "testing/scripted_ui.h"
#include "tools/aldervane/aldervaneres.h"
#include "tools/aldervane/packages.h"
#include "tools/aldervane/recovery.h"
#include "tools/common/tests/adminhost.h"

namespace fs = std::filesystem;

namespace {

const char* Verdict(Installability v) {
    switch (v) {
    case Installability::Installable:
        return "installable";
    case Installability::Undefined:
        return "undefined";
    case Installability::Older:
        return "older";
    case Installability::Newer:
        return "newer";
    default:
        return "refused";
    }
}

TEST(UpgradePackages, TheNameGivesKindAndVersionAndTheRuleWhatMayBeInstalled) {
    struct Case {
        const char* name;
        long installed;
        const char* text;    // the list text
        const char* verdict; // over the installed version, no package incomplete
    } cases[] = {
        {"OrnUP10", 100203, " OrnUP10  -  обновление до версии 10.00.00", "older"},
        {"OrnUP1002", 90501, " OrnUP1002  -  обновление до версии 10.02.00", "installable"},
        {"OrnUP100203x", 100203, " OrnUP100203x  -  обновление до версии 10.02.03", "installable"},
        {"OrnUP100204", 100203, " OrnUP100204  -  обновление до версии 10.02.04", "installable"},
        {"OrnUP120000", 100203, " OrnUP120000  -  обновление до версии 12.00.00", "newer"},
        {"OrnUP100", 100203, " OrnUP100  -  формат не определен", "undefined"},
        {"OrnUP10020", 100203, " OrnUP10020  -  формат не определен", "undefined"},
        {"OrnUPV10", 90501, " OrnUPV10  -  обновление до версии 10.00.00", "installable"},
        {"OrnUPV10", 100000, " OrnUPV10  -  обновление до версии 10.00.00", "newer"},
        {"OrnUPV1003", 100203, " OrnUPV1003  -  обновление до версии 10.03.00", "installable"},
        {"OrnUPQ04", 100203, " OrnUPQ04  -  обновление до версии 10.02.04", "installable"},
        {"OrnUPQ03", 100203, " OrnUPQ03  -  обновление до версии 10.02.03", "older"},
        {"OrnUPQ07", 100203, " OrnUPQ07  -  обновление до версии 10.02.07", "refused"},
        {"ornups01", 100203, " ornups01  -  специальное обновление", "installable"},
        {"OrnUP96", 95, " OrnUP96  -  обновление до версии 96.00.00", "installable"},
    };
    for (const Case& c : cases) {
        const InstalledVersion installed(c.installed);
        const sUpgradePackage p = ParsePackageName(c.name);
        EXPECT_EQ(CString(c.text), PackageListText(p, installed)) << c.name;
        EXPECT_STREQ(c.verdict, Verdict(CheckInstallable(p, false, installed)))
            << c.name << " over " << c.installed;
    }
    EXPECT_EQ(100204, PackageNumber(ParsePackageName("OrnUPQ04"), InstalledVersion(100203)));
    EXPECT_EQ(CString("95"), InstalledVersion(95).Text(95));
    EXPECT_EQ(CString("10.02.03"), InstalledVersion(100203).Text(100203));
    // A package whose database part has run may be finished whatever its kind.
    sUpgradePackage half = ParsePackageName("OrnUPQ03");
    half.incomplete = 1;
    EXPECT_EQ(Installability::Installable, CheckInstallable(half, true, InstalledVersion(100203)));
    EXPECT_EQ(CString(" OrnUPQ03  -  обновление до версии 10.02.03  (незавершенное)"),
              PackageListText(half, InstalledVersion(100203)));
}

struct Upgrade : test::AdminHost {
    int (*aldervane)(int, int) = nullptr;
    int (*check)(int, int) = nullptr;

    void SetUp() override {
        MainConnection = &test::database(inst);
        ASSERT_EQ(1, test::AdminSql("UPDATE Passport SET UpgradeVersion = 100203"));
        ASSERT_NO_FATAL_FAILURE(Open("Aldervane.dll"));
        aldervane = Entry<int (*)(int, int)>("Aldervane");
        check = Entry<int (*)(int, int)>("OrnCheckAndInstUpgrade");
        ASSERT_TRUE(aldervane && check);
    }
    void Put(const std::string& relative, const std::string& text) {
        inst.writeFile(("Upgrades/" + relative).c_str(), text);
    }
    long Version() {
        LoadPassport(GetPassport(), MainConnection);
        return GetPassport()->UpgradeVersion;
    }
    bool TableExists(const char* name) {
        MainConnection->SetLangCmd((std::string("SELECT count(*) FROM ") + name).c_str());
        return MainConnection->ExecProc() >= 0;
    }
    // The package of the bank's mail: two SQL files in the order of its list, and a program file.
    void PutPackage() {
        Put("OrnUP100204/readme.txt", "Версия 10.02.04");
        Put("OrnUP100204/scenario", "2.sql\r\n1.sql");
        Put("OrnUP100204/2.sql", "CREATE TABLE Upgraded(Step INTEGER);\nINSERT INTO Upgraded VALUES (1);");
        Put("OrnUP100204/1.sql", "INSERT INTO Upgraded SELECT 2 FROM Upgraded;");
        Put("OrnUP100204/BIN/newprogram.txt", "новая программа");
    }
    static CString Text(test::Dialog& d, int id) { return d.text(id); }
};

TEST_F(Upgrade, ThePackageIsInstalledInOneTransactionReportedAndHandedOverToVostrelin) {
    PutPackage();
    CString listed, readme, version;
    ui.onDialog(IDD_UPGRADE_LIST, [&](test::Dialog& d) {
        auto* list = static_cast<CListBox*>(CWnd::FromHandle(d.item(IDC_UPG_LIST)));
        list->GetText(0, listed);
        readme = d.text(IDC_UPG_README);
        version = d.text(IDC_UPG_VERSION);
        EXPECT_TRUE(d.isEnabled(IDOK));
        d.click(IDOK);
    });
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(0, aldervane(0, 0));
    EXPECT_EQ(CString(" OrnUP100204  -  обновление до версии 10.02.04"), listed);
    EXPECT_EQ(CString("Версия 10.02.04"), readme);
    EXPECT_EQ(CString("10.02.03"), version);
    ASSERT_EQ(2u, ui.messages().size()); // the confirmation and the database part's success
    EXPECT_EQ(0, ui.messages()[0].text.Find("Вы действительно хотите выполнить  OrnUP100204"));
    EXPECT_EQ(0, ui.messages()[1].text.Find("Обновление базы данных проведено успешно."));
    // Both files in the list's order, the version, the applied package and the report.
    EXPECT_EQ(2, Count("SELECT count(*) FROM Upgraded"));
    EXPECT_EQ(100204, Version());
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnUpgradeApplied WHERE Name = 'ORNUP100204'"));
    EXPECT_EQ(
        1, Count("SELECT count(*) FROM OrnQuery q WHERE q.QueryType = 24 AND q.Status = 17 AND EXISTS "
                 "(SELECT 1 FROM OrnQueryInputParam p WHERE p.QueryID = q.ID AND p.NameParam = 'Ver' "
                 "AND p.Value = '100204') AND EXISTS (SELECT 1 FROM OrnQueryInputParam p WHERE p.QueryID = "
                 "q.ID AND p.NameParam = 'NameVer' AND p.Value = 'OrnUP100204')"));
    // The report is of the type the program seeds: each of its values has its definition, which the
    // print form and the bank read.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery q JOIN OrnQueryInputParam p ON p.QueryID = q.ID "
                       "WHERE q.QueryType = 24 AND NOT EXISTS (SELECT 1 FROM OrnQueryTypesParam d WHERE "
                       "d.QueryType = 24 AND d.Direction = 0 AND d.IdParam = p.NameParam)"));
    // The host closed for the copy; Vostrelin put the program file in place and marked the package done.
    EXPECT_EQ(42, GetGlobalData()->CloseCode);
    EXPECT_FALSE(::IsWindow(mainWindow));
    EXPECT_TRUE(test::WaitForText(inst.dir().native("Upgrades/OrnUP100204/loaded.orn"),
                                  "Обновление установлено", 60000));
    EXPECT_TRUE(fs::exists(inst.dir().native("newprogram.txt")));
}

TEST_F(Upgrade, AFailingSecondFileLeavesDatabaseAndVersionAsTheyWere) {
    PutPackage();
    Put("OrnUP100204/1.sql", "INSERT INTO NoSuchTable VALUES (1);");
    int opened = 0;
    ui.onDialog(IDD_UPGRADE_LIST, [&](test::Dialog& d) {
        if (++opened == 1) d.click(IDOK);
        EXPECT_EQ(1, opened) << "the dialog stays open after the failure";
        d.click(IDCANCEL);
    });
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(0, aldervane(0, 0));
    bool told = false;
    for (const auto& m : ui.messages())
        told |= m.text.Find("Не могу выполнить SQL-запрос :\n\nINSERT INTO NoSuchTable") == 0;
    EXPECT_TRUE(told);
    EXPECT_FALSE(TableExists("Upgraded"));
    EXPECT_EQ(100203, Version());
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnUpgradeApplied"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 24"));
    // Leaving without the mandatory upgrade closes the program.
    EXPECT_EQ(0, ui.messages().back().text.Find("Установка обновления ОБЯЗАТЕЛЬНА!!!"));
    EXPECT_EQ(42, GetGlobalData()->CloseCode);
    EXPECT_FALSE(fs::exists(inst.dir().native("Upgrades/OrnUP100204/loaded.orn")));
}

// A scenario naming a file outside its package's folder runs nothing of it:
// the file is refused as one that cannot be opened, and the package with it.
TEST_F(Upgrade, AScenarioNamingAFileOutsideItsFolderRunsNothing) {
    PutPackage();
    Put("outside.sql", "CREATE TABLE Outside(Step INTEGER);");
    for (const char* name : {"../outside.sql", "..\\outside.sql"}) {
        SCOPED_TRACE(name);
        Put("OrnUP100204/scenario", std::string("2.sql\r\n") + name);
        ui.onDialog(IDD_UPGRADE_LIST, [&](test::Dialog& d) {
            d.click(IDOK);
            d.click(IDCANCEL);
        });
        ui.onMessage(
            [](const test::MessageRecord& m) { return m.text.Find("Продолжить ?") >= 0 ? IDCANCEL : IDOK; });
        EXPECT_EQ(0, aldervane(0, 0));
        EXPECT_FALSE(TableExists("Outside"));
        EXPECT_FALSE(TableExists("Upgraded"));
        EXPECT_EQ(100203, Version());
    }
}

// Committed but stopped before its end (the program ended): the package is
// offered as incomplete and its scenario is not run again.
TEST_F(Upgrade, AScenarioCommittedIsNeverRunTwice) {
    PutPackage();
    Exec("CREATE TABLE Upgraded(Step INTEGER)");
    ASSERT_EQ(1, Exec("INSERT INTO OrnUpgradeApplied(Name, Applied) VALUES ('ORNUP100204', '01.12.2026')"));
    fs::remove_all(inst.dir().native("Upgrades/OrnUP100204/BIN"));
    CString listed;
    ui.onDialog(IDD_UPGRADE_LIST, [&](test::Dialog& d) {
        auto* list = static_cast<CListBox*>(CWnd::FromHandle(d.item(IDC_UPG_LIST)));
        list->GetText(0, listed);
        EXPECT_EQ(0, d.text(IDC_UPG_INFO).Find("Внимание! Есть незавершенные обновления!"));
        d.click(IDOK);
    });
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(0, aldervane(0, 0));
    EXPECT_EQ(CString(" OrnUP100204  -  обновление до версии 10.02.04  (незавершенное)"), listed);
    EXPECT_EQ(0, Count("SELECT count(*) FROM Upgraded"));
    EXPECT_EQ(100204, Version());
    // Without program files it ends in the dialog, the package done.
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[1].text.Find("В данном обновлении нет файлов для копирования."));
    EXPECT_TRUE(fs::exists(inst.dir().native("Upgrades/OrnUP100204/loaded.orn")));
    EXPECT_TRUE(::IsWindow(mainWindow));
}

// A package on a medium is fetched by the upgrade finder from the list's
// "Поиск..." and offered at once; leaving without it closes the program.
TEST_F(Upgrade, APackageFoundByTheFinderIsOfferedAtOnce) {
    inst.writeFile("Диск/OrnUP100204/BIN/newprogram.txt", "x");
    int listed = -1;
    ui.onDialog("Поиск обновления", [&](test::Dialog& d) {
        d.check(1001);
        d.type(1003, inst.path("Диск"));
        d.click(ID_WIZNEXT);
        d.pumpUntil([&] { return d.item(1007) && d.isVisible(1007); });
        d.click(ID_WIZFINISH);
    });
    ui.onDialog(IDD_UPGRADE_LIST, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(IDOK)); // nothing to install yet
        d.click(IDC_UPG_SEARCH);
        listed = static_cast<int>(::SendMessage(d.item(IDC_UPG_LIST), LB_GETCOUNT, 0, 0));
        EXPECT_TRUE(d.isEnabled(IDOK));
        d.click(IDCANCEL);
    });
    ui.answer(IDOK); // leave without installing
    EXPECT_EQ(0, aldervane(0, 0));
    EXPECT_EQ(1, listed);
    EXPECT_TRUE(fs::exists(inst.dir().native("Upgrades/OrnUP100204/BIN/newprogram.txt")));
    EXPECT_EQ(0, ui.messages().back().text.Find("Установка обновления ОБЯЗАТЕЛЬНА!!!"));
    EXPECT_EQ(42, GetGlobalData()->CloseCode);
}

TEST_F(Upgrade, AfterTheExchangeAWaitingPackageIsOfferedAndAnAnnouncedVersionOrdered) {
    // No package: the bank's announcement of the next version is ordered.
    SetBankSetting(13, "100204x", &test::adminDatabase());
    SetBankSetting(14, "", &test::adminDatabase());
    ui.answer(IDOK);
    EXPECT_EQ(0, check(0, 0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("v.10.02.04"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuery q WHERE q.QueryType = 21 AND q.Status = 17 AND EXISTS "
                       "(SELECT 1 FROM OrnQueryInputParam p WHERE p.QueryID = q.ID AND p.NameParam = "
                       "'NextVersion' AND p.Value = '100204x')"));
    // Its own values have their definitions in the type the program seeds; the client's requisites follow.
    EXPECT_EQ(3, Count("SELECT count(*) FROM OrnQuery q JOIN OrnQueryInputParam p ON p.QueryID = q.ID JOIN "
                       "OrnQueryTypesParam d ON d.QueryType = 21 AND d.Direction = 0 AND d.IdParam = "
                       "p.NameParam WHERE q.QueryType = 21"));
    // The announcement is served: cleared (but by a user who is no
    // administrator, who writes none of the bank's settings), and the next
    // start neither asks nor orders it again.
    char setting[256] = {};
    EXPECT_EQ(1, GetBankSetting(13, setting, MainConnection));
    if (!inst.plainUser()) {
        EXPECT_STREQ("", setting);
    }
    ui.clearMessages();
    EXPECT_EQ(0, check(0, 0));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 21"));
    // An announcement that is not the next version is cleared without a word.
    SetBankSetting(13, "100205x", &test::adminDatabase());
    ui.clearMessages();
    EXPECT_EQ(0, check(0, 0));
    EXPECT_TRUE(ui.messages().empty());
    // A waiting package: a user who is no administrator is told and the program closes.
    PutPackage();
    test::AdminSql("DELETE FROM OfficerRoles WHERE RoleID = 0 AND OfficerID = " +
                   std::to_string(GetGlobalData()->CurrOfficer));
    ui.answer(IDOK);
    EXPECT_EQ(0, check(0, 0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("ВЫ НЕ ОБЛАДАЕТЕ ДОСТАТОЧНЫМИ ПРАВАМИ"));
    EXPECT_EQ(42, GetGlobalData()->CloseCode);
}

// An office's database on the server, made by a maker who is no superuser
// (CREATEROLE and CREATEDB), and the administrator's program on his own
// login: a package whose first file makes a table and fills it, and whose
// second changes a table of the schema, is the owner's to install.
struct OfficeUpgrade : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    HMODULE module = nullptr;
    int (*aldervane)(int, int) = nullptr;
    int (*check)(int, int) = nullptr;
    std::string base, maker, name, admin, plain;
    orn::db::ServerSettings server;
    std::unique_ptr<orn::db::PgConnection> super;
    MarvoSql a, b;

    orn::db::ServerSettings As(const std::string& login, const std::string& password) const {
        orn::db::ServerSettings s = server;
        s.user = login;
        s.password = password;
        return s;
    }
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "the office's server";
        server.host = std::getenv("ORN_TEST_PG_HOST");
        server.port = std::atoi(std::getenv("ORN_TEST_PG_PORT"));
        if (const char* user = std::getenv("ORN_TEST_PG_USER")) server.user = user;
        server.database = "postgres";
        server.sslmode = "disable";
        base = "orn_upg_" + std::to_string(getpid());
        maker = base + "_maker", name = base + "_office", admin = name + "_adm", plain = name + "_b";
        super = std::make_unique<orn::db::PgConnection>(server);
        super->ExecNative("CREATE ROLE " + maker + " LOGIN CREATEROLE CREATEDB PASSWORD 'maker-pass1'");
        super->ExecNative("GRANT CONNECT ON DATABASE postgres TO " + maker);
        ASSERT_NO_THROW(orn::db::MakeOfficeDatabase(As(maker, "maker-pass1"), name, admin, "admin-pass1"));
        inst.writeFile("Setup.ini", "[Database]\nKind=PostgreSQL\nHost=" + server.host +
                                        "\nPort=" + std::to_string(server.port) + "\nName=" + name +
                                        "\nSSLMode=disable\n");
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
        // A plain user of the office, as the users window makes one.
        ASSERT_EQ(
            1, dbtest::Call(a, "AddUser", {{"login_name", plain}, {"passwd", std::string("b-chosen-1")}}).rc);
        ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                  {{"Officer", 2L}, {"LoginName", plain}, {"Name", std::string("B")}})
                         .rc);
        MainConnection = &a;
        ASSERT_EQ(1, Exec("UPDATE Passport SET UpgradeVersion = 100203"));
        LoadPassport(GetPassport(), MainConnection);
        GetGlobalData()->CurrOfficer = 1;
        GetGlobalData()->CloseCode = 0;
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        module = LoadLibrary("Aldervane.dll");
        ASSERT_NE(nullptr, module);
        aldervane = reinterpret_cast<int (*)(int, int)>(GetProcAddress(module, "Aldervane"));
        check = reinterpret_cast<int (*)(int, int)>(GetProcAddress(module, "OrnCheckAndInstUpgrade"));
        ASSERT_TRUE(aldervane && check);
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (main && ::IsWindow(main->GetSafeHwnd())) main->DestroyWindow();
        if (module) FreeLibrary(module);
        MainConnection = nullptr;
        GetGlobalData()->CloseCode = 0;
        a.ShutConnection();
        b.ShutConnection();
        if (!super) return;
        try {
            orn::db::DropServerDatabase(server, name);
            orn::db::DropOfficeRoles(server, name);
            super->ExecNative("REVOKE CONNECT ON DATABASE postgres FROM " + maker);
            super->ExecNative("DROP ROLE IF EXISTS " + maker);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    long Exec(const std::string& sql) {
        MainConnection->SetLangCmd(sql.c_str());
        return MainConnection->ExecProc();
    }
    long Count(MarvoSql& c, const char* sql) { return test::CountRows(c, sql); }
    bool Told(const char* text) {
        for (const auto& m : ui.messages())
            if (m.text.Find(text) >= 0) return true;
        return false;
    }
};

// The administrator's upgrade list is refused by the server, tells why and
// where the package is installed, and closes nobody's program while the
// package waits; make-database (the maker, no superuser) runs its database
// part with the owner's rights and records it, the new table and column with
// the users' rights and the row rules kept; the list then finishes it.
TEST_F(OfficeUpgrade, ASchemaPackageGoesTheOwnersRoadAndStopsNoWorkstationMeanwhile) {
    inst.writeFile("Upgrades/OrnUP100204/readme.txt", "Версия 10.02.04");
    inst.writeFile(
        "Upgrades/OrnUP100204/1.sql",
        "CREATE TABLE UpgradeNews(Code INTEGER, Name TEXT);\nINSERT INTO UpgradeNews VALUES (1, 'новое');");
    inst.writeFile("Upgrades/OrnUP100204/2.sql", "ALTER TABLE OrnQuery ADD COLUMN UpgradeMark TEXT;");
    // After the exchange the administrator is asked, installs, and is refused.
    ui.onDialog(IDD_UPGRADE_LIST, [&](test::Dialog& d) {
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(0, check(0, 0));
    EXPECT_TRUE(Told("Не могу выполнить SQL-запрос"));
    EXPECT_TRUE(Told("scripts/make-database --upgrade"));
    EXPECT_FALSE(Told("Установка обновления ОБЯЗАТЕЛЬНА!!!\nЕсли Вы выйдете"));
    EXPECT_EQ(0, GetGlobalData()->CloseCode);
    EXPECT_EQ(0, Count(a, "SELECT count(*) FROM OrnUpgradeApplied"));
    EXPECT_EQ(100203, GetPassport()->UpgradeVersion);
    // While it waits: the administrator is told where it goes, a plain user nothing; nobody closes.
    ui.clearMessages();
    EXPECT_EQ(0, check(0, 0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("ждет установки его SQL-части владельцем базы данных"));
    EXPECT_EQ(0, GetGlobalData()->CloseCode);
    ASSERT_TRUE(b.CreateConnect(nullptr, nullptr, plain.c_str(), "b-chosen-1"));
    MainConnection = &b;
    ui.clearMessages();
    EXPECT_EQ(0, check(0, 0));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(0, GetGlobalData()->CloseCode);
    b.ShutConnection();
    MainConnection = &a;

    // make-database, as the maker runs it.
    const std::string program = inst.dir().native("orn_makedb");
    const std::string out = inst.dir().native("makedb.out");
    setenv("PGPASSWORD", "maker-pass1", 1);
    const pid_t pid = test::StartProgram(
        {program, "--host", server.host, "--port", std::to_string(server.port), "--user", maker, "--name",
         name, "--sslmode", "disable", "--upgrade", inst.dir().native("Upgrades/OrnUP100204")},
        out);
    unsetenv("PGPASSWORD");
    ASSERT_NE(0, pid);
    EXPECT_EQ(0, test::WaitProgram(pid, 120000)) << inst.dir().read("makedb.out");
    EXPECT_NE(std::string::npos, inst.dir().read("makedb.out").find("ORNUP100204 is installed"))
        << inst.dir().read("makedb.out");
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnUpgradeApplied WHERE Name = 'ORNUP100204'"));
    // The users' rights on what it made, the row rules on what it changed.
    {
        orn::db::ServerSettings s = As(plain, "b-chosen-1");
        s.database = name;
        orn::db::PgConnection c(s);
        orn::db::PgStatement news(c, "SELECT count(*) FROM UpgradeNews WHERE Code = 1");
        ASSERT_TRUE(news.Step());
        EXPECT_EQ(1, orn::db::AsLong(news.Column(0)));
        EXPECT_NO_THROW(c.Exec("SELECT count(UpgradeMark) FROM OrnQuery"));
        orn::db::PgStatement rls(c, "SELECT count(*) FROM pg_catalog.pg_class WHERE relname = 'ornquery' AND "
                                    "relrowsecurity AND EXISTS (SELECT 1 FROM pg_catalog.pg_policies WHERE "
                                    "tablename = 'ornquery' AND policyname = 'orn_see')");
        ASSERT_TRUE(rls.Step());
        EXPECT_EQ(1, orn::db::AsLong(rls.Column(0)));
    }
    // Run again, it is refused whole: the package was installed.
    const pid_t again = test::StartProgram(
        {program, "--host", server.host, "--port", std::to_string(server.port), "--user", maker, "--name",
         name, "--sslmode", "disable", "--upgrade", inst.dir().native("Upgrades/OrnUP100204")},
        out);
    EXPECT_NE(0, test::WaitProgram(again, 120000));
    // The administrator finishes it in the list.
    ui.clearMessages();
    ui.onDialog(IDD_UPGRADE_LIST, [&](test::Dialog& d) { d.click(IDOK); });
    EXPECT_EQ(0, aldervane(0, 0));
    EXPECT_TRUE(Told("В данном обновлении нет файлов для копирования."));
    EXPECT_EQ(100204, GetPassport()->UpgradeVersion);
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM UpgradeNews"));
    EXPECT_TRUE(fs::exists(inst.dir().native("Upgrades/OrnUP100204/loaded.orn")));
    EXPECT_EQ(0, GetGlobalData()->CloseCode);
}

// The next version is told by the fields that make it the next one, however
// many of them the bank announces.
TEST_F(Upgrade, TheAnnouncedVersionIsToldByItsFields) {
    const std::pair<const char*, const char*> cases[] = {
        {"100204x", "v.10.02.04"}, {"1003x", "v.10.03.00"}, {"11x", "v.11.00.00"}};
    SetBankSetting(14, "", &test::adminDatabase());
    for (auto [announced, told] : cases) {
        SCOPED_TRACE(announced);
        ui.clearMessages();
        SetBankSetting(13, announced, &test::adminDatabase());
        ui.answer(IDOK);
        EXPECT_EQ(0, check(0, 0));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(told)) << ui.messages()[0].text.GetString();
    }
}

} // namespace

namespace {

constexpr char RS = 0x1E, US = 0x1F;

std::string Field(const char* name, const std::string& value) {
    return std::string(1, US) + name + " =" + value + std::string(1, US);
}

std::string QueryRecord(int n, long id, long type, long status, const char* answer = "") {
    return std::string(1, RS) + "QUERY " + std::to_string(n) + ":" + Field("ID", std::to_string(id)) +
           Field("QueryType", std::to_string(type)) + Field("AccBalance", "3012") +
           Field("AccClient", "12345678") + Field("AccKey", "9") +
           Field("LastStatus", std::to_string(status)) + Field("DateTimeIn", "2026-12-01 10:00:00.000") +
           Field("DateTimeSent", "2026-12-01 11:00:00.000") + Field("AnswerString", answer) +
           std::string(1, RS) + "\r\n";
}

std::string ParamRecord(int n, long num, const char* name, const char* value) {
    return std::string(1, RS) + "PARAM " + std::to_string(n) + ":" + Field("NumParam", std::to_string(num)) +
           Field("NameParam", name) + Field("Value", value) + std::string(1, RS) + "\r\n";
}

struct Recovery : Upgrade {
    int (*recover)(double) = nullptr;
    void SetUp() override {
        Upgrade::SetUp();
        recover = reinterpret_cast<int (*)(double)>(GetProcAddress(module, "OrnInstRecovery"));
        ASSERT_NE(nullptr, recover);
        // An active query, an archived one, and numbers given out up to 900.
        ASSERT_EQ(1, Exec("INSERT INTO OrnQuery(ID, QueryType, Status, Officer) VALUES (501, 9, 30, 1)"));
        ASSERT_EQ(1, Exec("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES "
                          "(501, 1, 'N_plt', 'местный')"));
        ASSERT_EQ(1, Exec("INSERT INTO OrnQueryArc(ID, QueryType, Status, Officer) VALUES (502, 9, 30, 1)"));
        ASSERT_EQ(1, Exec("INSERT INTO OrnQueryArcInputParam(QueryID, NumParam, NameParam, Value) VALUES "
                          "(502, 1, 'N_plt', 'архивный')"));
        ASSERT_EQ(1, Exec("UPDATE Passport SET LastQueryID = 900"));
    }
    void Package(int duplicate, const std::string& data, const char* scenario = "data1.txt\r\n") {
        Put("OrnREC01/Setup.ini",
            "[Params]\r\nDateFrom=01.12.2026\r\nDateTo=05.12.2026\r\nQueryTypes=9,18,\r\n"
            "Statuses=30,\r\nDuplicate=" +
                std::to_string(duplicate) + "\r\nCountQuery=4\r\n");
        Put("OrnREC01/DATA/scenario", scenario);
        Put("OrnREC01/DATA/data1.txt", data);
    }
    CString Value(long id, const char* table = "OrnQueryInputParam") {
        MainConnection->SetLangCmd(
            (std::string("SELECT Value FROM ") + table + " WHERE QueryID = ? AND NumParam = 1").c_str());
        MainConnection->SetParam("1", &id);
        char value[256] = {};
        if (MainConnection->Send())
            while (MainConnection->Exec())
                if (MainConnection->ResType == CS_ROW_RESULT) {
                    MainConnection->Flush();
                    MainConnection->Bind(value, 255);
                    while (MainConnection->Fetch()) {
                    }
                }
        return value;
    }
    // Opens the dialog, starts the run and waits for its end.
    void RunDialog(const std::function<void(test::Dialog&)>& atEnd = {}) {
        ui.onDialog(IDD_RECOVERY, [&](test::Dialog& d) {
            d.click(IDOK);
            d.pumpUntil([&] { return d.ended() || (d.text(IDCANCEL) == "Выход" && d.isEnabled(IDOK)); });
            if (atEnd) atEnd(d);
            if (!d.ended()) d.click(IDCANCEL);
        });
        EXPECT_EQ(0, recover(1));
    }
};

TEST_F(Recovery, NewActiveAndArchivedQueriesAreRestoredAndReplacedWithTheirCounters) {
    Package(0, QueryRecord(1, 501, 9, 30) + ParamRecord(1, 1, "N_plt", "из банка") +
                   QueryRecord(2, 502, 9, 30) + ParamRecord(2, 1, "N_plt", "из банка 2") +
                   QueryRecord(3, 503, 18, 30, "Ответ 'банка'") + ParamRecord(3, 1, "Number", "O'Brien") +
                   QueryRecord(4, 0, 18, 30) + ParamRecord(4, 1, "Number", "без номера"));
    ui.onMessage(
        [](const test::MessageRecord& m) { return m.text.Find("Отобразить отчет?") >= 0 ? IDNO : IDOK; });
    RunDialog();
    for (const auto& m : ui.messages())
        EXPECT_NE(-1, m.text.Find("Отобразить отчет?")) << Cp1251ToUtf8(m.text.GetString());
    EXPECT_EQ(CString("из банка"), Value(501));
    EXPECT_EQ(CString("из банка 2"), Value(502));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryArc WHERE ID = 502"));
    EXPECT_EQ(CString("O'Brien"), Value(503));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuery WHERE ID = 503 AND Answer = 'Ответ ''банка'''"));
    // The query without a number takes the next one above every number given out.
    EXPECT_EQ(CString("без номера"), Value(901));
    EXPECT_EQ(901, Count("SELECT LastQueryID FROM Passport"));
    EXPECT_TRUE(fs::exists(inst.dir().native("Upgrades/OrnREC01/loaded.orn")));
}

TEST_F(Recovery, AFailingQueryIsLeftWholeAndAResumedRunSkipsWhatWasStored) {
    // The third query's parameters collide: it fails as a whole.
    const std::string good = QueryRecord(1, 501, 9, 30) + ParamRecord(1, 1, "N_plt", "из банка") +
                             QueryRecord(2, 503, 18, 30) + ParamRecord(2, 1, "Number", "1");
    Package(1, good + QueryRecord(3, 504, 18, 30) + ParamRecord(3, 1, "Number", "a") +
                   ParamRecord(3, 1, "Number", "b"));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    RunDialog([](test::Dialog& d) { EXPECT_EQ(CString("Выход"), d.text(IDCANCEL)); });
    bool told = false;
    for (const auto& m : ui.messages())
        told |= m.text.Find("Не могу выполнить SQL-запрос :") == 0;
    EXPECT_TRUE(told);
    EXPECT_EQ(CString("местный"), Value(501)); // skipped
    EXPECT_EQ(CString("1"), Value(503));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery WHERE ID = 504"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = 504"));
    EXPECT_FALSE(fs::exists(inst.dir().native("Upgrades/OrnREC01/loaded.orn")));
    // The bank's corrected package, run again: what was stored stays, the rest comes.
    // The last scenario line has no CR LF and is read all the same.
    Package(1, good + QueryRecord(3, 504, 18, 30) + ParamRecord(3, 1, "Number", "a"), "data1.txt");
    ui.clearMessages();
    ui.onMessage(
        [](const test::MessageRecord& m) { return m.text.Find("Отобразить отчет?") >= 0 ? IDNO : IDOK; });
    RunDialog();
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("местный"), Value(501));
    EXPECT_EQ(CString("1"), Value(503));
    EXPECT_EQ(CString("a"), Value(504));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = 503"));
    EXPECT_TRUE(fs::exists(inst.dir().native("Upgrades/OrnREC01/loaded.orn")));
}

// A scenario that names a file outside the package's DATA folder restores
// nothing, not even the files it names inside.
// Chosen from the menu with no package from the bank, or with one that lacks
// its settings, the task says so instead of showing nothing; the start-up's
// own check stays silent.
TEST_F(Recovery, WithNothingToRestoreTheTaskSaysSo) {
    ui.answer(IDOK);
    EXPECT_EQ(0, recover(49.02));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("восстанавливать нечего"));
    Put("OrnREC01/DATA/scenario", "data1.txt\r\n");
    ui.answer(IDOK);
    EXPECT_EQ(0, recover(49.02));
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[1].text.Find("нет файла Setup.ini"));
    EXPECT_EQ(0, recover(0));
    EXPECT_EQ(2u, ui.messages().size());
}

TEST_F(Recovery, AScenarioNamingAFileOutsideThePackageRestoresNothing) {
    inst.writeFile("Upgrades/outside.txt", QueryRecord(1, 505, 9, 30) + ParamRecord(1, 1, "N_plt", "чужой"));
    for (const char* scenario :
         {"data1.txt\r\n..\\..\\outside.txt\r\n", "../../outside.txt", "data1.txt\r\n/etc/hostname",
          "C:\\outside.txt", "data1.txt\r\nsub/../../../outside.txt", "data1.txt\x1b[2J"}) {
        Package(0, QueryRecord(1, 501, 9, 30) + ParamRecord(1, 1, "N_plt", "из банка"), scenario);
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        RunDialog();
        bool told = false;
        for (const auto& m : ui.messages())
            told |= m.text.Find("scenario содержит неверно форматированные данные") >= 0;
        EXPECT_TRUE(told) << scenario;
        EXPECT_EQ(CString("местный"), Value(501)) << scenario;
        EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery WHERE ID = 505")) << scenario;
        EXPECT_FALSE(fs::exists(inst.dir().native("Upgrades/OrnREC01/loaded.orn"))) << scenario;
    }
}

// At the start of a recovery the backup is offered once for the package; the
// backup program that cannot start is told, and the host asked to close.
TEST_F(Recovery, TheBackupIsOfferedFirstAndOnlyOnceForAPackage) {
    Package(0, QueryRecord(1, 503, 18, 30));
    fs::remove(inst.dir().native("Sarvolt"));
    ui.answer(IDYES); // make a backup
    ui.answer(IDOK);  // the application closes
    ui.answer(IDOK);  // the backup program is not there
    EXPECT_EQ(0, recover(0));
    ASSERT_EQ(3u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find(
                     "Из банка поступила информация для восстановления документов.\r\nПеред"));
    EXPECT_EQ(0, ui.messages()[2].text.Find("Не могу выполнить:\n"));
    EXPECT_EQ(42, GetGlobalData()->CloseCode);
    MSG close;
    ASSERT_TRUE(::PeekMessage(&close, mainWindow, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(SC_CLOSE), close.wParam);
    // Its flag went back: the backup is offered again; this time the user goes on without it.
    ui.clearMessages();
    ui.answer(IDNO);
    ui.onDialog(IDD_RECOVERY, [](test::Dialog& d) {
        CString listed;
        static_cast<CListBox*>(CWnd::FromHandle(d.item(IDC_REC_PACKAGES)))->GetText(0, listed);
        EXPECT_EQ(CString("OrnREC01"), listed);
        EXPECT_EQ(CString("01.12.2026"), d.text(IDC_REC_FROM));
        EXPECT_EQ(CString("9,18,"), d.text(IDC_REC_TYPES));
        EXPECT_EQ(1, d.checked(IDC_REC_REPLACE));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(0, recover(0));
    ASSERT_EQ(1u, ui.messages().size());
    // With the backup made, only whether to restore now is asked.
    Put("OrnREC01/Setup.ini", "[Install]\r\nBackup=1\r\n[Params]\r\nQueryTypes=18,\r\nDuplicate=0\r\n");
    ui.clearMessages();
    ui.answer(IDNO);
    EXPECT_EQ(0, recover(0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Будете устанавливать сейчас?"));
}

TEST(RecoveryRecords, InvalidRecordsAreRefused) {
    const std::string good = QueryRecord(1, 5, 9, 30);
    struct Case {
        std::string record;
        int result;
    } cases[] = {
        {good, 1},
        {std::string(1, RS) + "QUERY 1:" + Field("ID", "5") + std::string(1, RS), -1},    // one field of nine
        {good.substr(0, good.size() - 3) + Field("Extra", "1") + std::string(1, RS), -1}, // ten fields
        {std::string(1, RS) + "PARAM 1:" + Field("ID", "1") + std::string(1, RS), -1},    // another kind
        {std::string(1, RS) + "QUERY 1" + std::string(1, RS), -1},                        // no colon
    };
    for (const Case& c : cases) {
        long number = 0;
        sRecoveryQuery q;
        EXPECT_EQ(c.result, ParseOneQuery(c.record, number, q)) << c.record;
    }
    std::vector<std::string> records;
    EXPECT_FALSE(SplitRecords(std::string(1, RS) + "QUERY 1:", records));
    EXPECT_TRUE(SplitRecords("\r\n", records));
    EXPECT_TRUE(records.empty());
}

} // namespace

namespace {

// A setting the tool cannot read is written to the shared log under the
// method that read it, and the user sees what follows from it.
TEST_F(Recovery, AnUnreadableDateIsLoggedWhereItWasRead) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> run;
        const char* level;
        const char* logged; // place and text of the log line
        const char* box;    // the start of the first box shown
        const char* caption;
    } cases[] = {
        {"deadline of the announcement",
         [&] {
             SetBankSetting(13, "100204x", MainConnection);
             SetBankSetting(14, "31.13.2026", MainConnection);
             ui.answer(IDOK);
         },
         [&] { EXPECT_EQ(0, check(0, 0)); }, "warning",
         "OrnCheckAndInstUpgrade Ошибка при преобразовании параметра в тип Date",
         // A deadline that cannot be read counts as passed: the order is made without a choice.
         "Для Вас на сервере банка подготовлено новое обновление", "Сообщение"},
        {"period of a recovery package",
         [&] {
             Package(0, QueryRecord(1, 503, 18, 30));
             Put("OrnREC01/Setup.ini", "[Params]\r\nDateFrom=32.12.2026\r\nDateTo=05.12.2026\r\n"
                                       "QueryTypes=18,\r\nDuplicate=0\r\nCountQuery=1\r\n");
             ui.answer(IDOK);
             ui.onDialog(IDD_RECOVERY, [](test::Dialog& d) {
                 EXPECT_FALSE(d.isEnabled(IDOK));
                 EXPECT_TRUE(d.isEnabled(IDC_REC_PACKAGES)); // another package may be chosen
                 EXPECT_EQ(CString(""), d.text(IDC_REC_FROM));
                 d.click(IDCANCEL);
             });
         },
         [&] { EXPECT_EQ(0, recover(1)); }, "error",
         "CInstRecoveryDialog::SetRecoveryParams Неизвестное исключение в "
         "CInstRecoveryDialog::SetRecoveryParams",
         "Неизвестное исключение в CInstRecoveryDialog::SetRecoveryParams", "Ошибка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearMessages();
        c.prepare();
        c.run();
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.box)) << ui.messages()[0].text.GetString();
        EXPECT_EQ(CString(c.caption), ui.messages()[0].caption);
        const std::string log = inst.dir().read("error.log");
        const size_t at = log.find(c.logged);
        ASSERT_NE(std::string::npos, at) << log;
        const size_t line = log.rfind('\n', at) + 1; // npos + 1 is the first line
        EXPECT_NE(std::string::npos, log.substr(line, at - line).find(c.level)) << log;
    }
}

} // namespace
