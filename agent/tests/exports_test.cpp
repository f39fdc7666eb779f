// The account look-ups by IBAN that the start-up after logon installs, and the
// agent's daily export of the final statements.
#include <gtest/gtest.h>

#include <shapefil.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pluginlib/sessionstart.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "platform/marvosql/marvosql.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "platform/win/clock.h"
#include "platform/win/module.h"
#include "testing/shareduser.h"

namespace {

// The time a query is stored, as the database keeps it.
#define kNowSql "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')"

// The demo organisation's account of the seed data.
const char* const kLookupIban = "BY71DEMO30120012345678900933";

TEST(AgentAccountLookups, IbanAndAccountFindEachOther) {
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& db = test::database(inst);

    sIBANNative found;
    ASSERT_NE(0, SelectNativeByIban(kLookupIban, "", 933, found, &db));
    EXPECT_EQ(3012, found.lAccBalance);
    EXPECT_EQ(12345678, found.lAccClient);
    EXPECT_EQ(9, found.lAccKey);
    EXPECT_EQ(933, found.lCurrency);
    for (const char* unknown : {"BY20DEMO30120012345678900934", "' OR 1=1 --", ""}) {
        SCOPED_TRACE(unknown);
        sIBANNative none;
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        EXPECT_EQ(0, SelectNativeByIban(unknown, "", 0, none, &db));
        EXPECT_EQ(0, none.lAccClient);
    }

    char iban[40] = {};
    long currency = 0;
    // By the client (its ID) and the currency.
    ASSERT_NE(0, SelectIbanById(1, 933, &db, iban, sizeof iban, currency));
    EXPECT_STREQ(kLookupIban, iban);
    EXPECT_EQ(933, currency);
    // A short buffer gets what fits and its end.
    char shortBuffer[9];
    std::memset(shortBuffer, 'x', sizeof shortBuffer);
    ASSERT_NE(0, SelectIbanById(1, 0, &db, shortBuffer, sizeof shortBuffer, currency));
    EXPECT_STREQ("BY71DEMO", shortBuffer);
    EXPECT_EQ(0, SelectIbanById(1, 840, &db, iban, sizeof iban, currency));
    EXPECT_EQ(0, SelectIbanById(0, 933, &db, iban, sizeof iban, currency));
    EXPECT_EQ(0, SelectIbanById(1, 933, nullptr, iban, sizeof iban, currency));
}

TEST(AgentFinalStatements, WrittenOnceADayAfterTheSetTime) {
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& db = test::database(inst);
    MarvoSql* saved = MainConnection;
    MainConnection = &db;
    db.SetLangCmd("UPDATE OrnQueryTypes SET Name = 'Запрос выписки' WHERE QueryType = 25");
    db.ExecProc();
    db.SetLangCmd("INSERT INTO OrnQuery (ID, QueryType, Status, DateTimeIn) VALUES (4711, 25, 18, " kNowSql
                  ")");
    db.ExecProc();
    db.SetLangCmd("INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (4711, 1, "
                  "'Stmt=BY20DEMO30120012345678900933;12;150,25;оплата по счету 5')");
    db.ExecProc();
    std::filesystem::create_directories(inst.dir().native("itog"));
    const std::string file = inst.dir().native("itog/S0004711.dbf");

    HMODULE dbf = LoadLibrary("Delvoran.dll");
    ASSERT_NE(nullptr, dbf);
    auto setParams =
        reinterpret_cast<long (*)(const char*, long, long)>(GetProcAddress(dbf, "SetAutoUnloadParams"));
    auto autoUnload = reinterpret_cast<long (*)(CString*)>(GetProcAddress(dbf, "OnAutoUnload"));
    ASSERT_NE(nullptr, setParams);
    ASSERT_NE(nullptr, autoUnload);
    EXPECT_EQ(0, setParams("itog\\", 24, 0)); // no such time of day
    EXPECT_EQ(0, setParams("itog\\", 10, 60));
    ASSERT_NE(0, setParams("itog\\", 10, 0));

    CString error;
    const long long dayStart = 1773136740; // 2026-03-10 09:59:00
    const std::string next = inst.dir().native("itog/S0004712.dbf");
    struct Step {
        long long at;
        bool answerArrives; // the next day's statement arrives before this step
        bool written, nextWritten;
    } steps[] = {
        {dayStart, false, false, false},                   // before the set time
        {dayStart + 60, false, true, false},               // 10:00: the day's final statements
        {dayStart + 3 * 3600, false, false, false},        // later that day: not again
        {dayStart + 24 * 3600 + 120, true, false, true},   // the next day after ten: that day's only
        {dayStart + 48 * 3600 + 120, false, false, false}, // a day that brought none writes none
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        orn::clock::UseTestClock(s.at);
        if (s.answerArrives) {
            db.SetLangCmd(
                "INSERT INTO OrnQuery (ID, QueryType, Status, DateTimeIn) VALUES (4712, 25, 18, " kNowSql
                ")");
            ASSERT_TRUE(db.ExecProc());
            db.SetLangCmd("INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (4712, 1, "
                          "'Stmt=BY20DEMO30120012345678900933;13;10,00;оплата по счету 6')");
            ASSERT_TRUE(db.ExecProc());
        }
        std::filesystem::remove(file);
        std::filesystem::remove(next);
        ASSERT_NE(0, autoUnload(&error)) << error.GetString();
        EXPECT_EQ(s.written, std::filesystem::exists(file));
        EXPECT_EQ(s.nextWritten, std::filesystem::exists(next));
        if (!s.written) continue;
        DBFHandle h = DBFOpen(file.c_str(), "rb");
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(1, DBFGetRecordCount(h));
        EXPECT_STREQ("12", DBFReadStringAttribute(h, 0, DBFGetFieldIndex(h, "DOCNUM")));
        EXPECT_DOUBLE_EQ(150.25, DBFReadDoubleAttribute(h, 0, DBFGetFieldIndex(h, "SUMMA")));
        DBFClose(h);
    }
    orn::clock::UseRealClock();
    MainConnection = saved;
}

// The operational export after each session writes the statements the session
// brought: those written before stay as they were (the accounting program may
// have taken them away), however many the database holds.
TEST(AgentOperationalStatements, ASessionWritesOnlyTheStatementsItBrought) {
    namespace fs = std::filesystem;
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& db = test::database(inst);
    MarvoSql* saved = MainConnection;
    MainConnection = &db;
    auto sql = [&](const std::string& text) {
        db.SetLangCmd(text.c_str());
        ASSERT_TRUE(db.ExecProc()) << text;
    };
    auto answer = [&](long id) {
        sql("INSERT INTO OrnQuery (ID, QueryType, Status, DateTimeIn) VALUES (" + std::to_string(id) +
            ", 25, 18, " kNowSql ")");
        sql("INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (" + std::to_string(id) +
            ", 1, 'Stmt=BY20DEMO30120012345678900933;" + std::to_string(id) + ";1,00;оплата')");
    };
    sql("UPDATE OrnQueryTypes SET Name = 'Запрос выписки' WHERE QueryType = 25");
    for (long id = 5001; id <= 5060; ++id)
        answer(id);
    // A request of long ago still waiting for its statement.
    sql("INSERT INTO OrnQuery (ID, QueryType, Status, DateTimeIn) VALUES (4000, 25, 18, '2026-01-05 "
        "10:00:00.000')");
    const fs::path folder = inst.dir().native("oper");
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all); // the user's alone, whatever the umask
    HMODULE dbf = LoadLibrary("Delvoran.dll");
    ASSERT_NE(nullptr, dbf);
    auto unload =
        reinterpret_cast<long (*)(CString*, Date, const char*, long, long)>(GetProcAddress(dbf, "OnUnload"));
    ASSERT_NE(nullptr, unload);
    auto files = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.insert(e.path().filename().string());
        return names;
    };
    auto clear = [&] {
        for (const std::string& name : files())
            fs::remove(folder / name);
    };
    CString error;
    ASSERT_NE(0, unload(&error, Date(), "oper\\", 1, 0)) << error.GetString();
    EXPECT_EQ(60u, files().size()); // the day's statements, at the run's first export
    clear();

    struct Session {
        std::vector<long> answered;
        std::set<std::string> written;
    } sessions[] = {
        {{}, {}},
        {{5101, 5102}, {"S0005101.dbf", "S0005102.dbf"}},
        {{}, {}},
        {{5103}, {"S0005103.dbf"}},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.written.size());
        for (long id : s.answered)
            answer(id);
        ASSERT_NE(0, unload(&error, Date(), "oper\\", 1, 0)) << error.GetString();
        EXPECT_EQ(s.written, files());
        clear();
    }
    // The old request's statement comes.
    sql("INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (4000, 1, "
        "'Stmt=BY20DEMO30120012345678900933;1;3,00;старая')");
    sql("UPDATE OrnQuery SET Status = 1 WHERE ID = 4000");
    ASSERT_NE(0, unload(&error, Date(), "oper\\", 1, 0)) << error.GetString();
    EXPECT_EQ(std::set<std::string>{"S0004000.dbf"}, files());
    clear();
    // A statement whose lines the bank completes later is written again, whole.
    sql("INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (5030, 2, "
        "'Stmt=BY20DEMO30120012345678900933;77;2,00;вторая')");
    sql("UPDATE OrnQuery SET Status = 1 WHERE ID = 5030");
    ASSERT_NE(0, unload(&error, Date(), "oper\\", 1, 0)) << error.GetString();
    EXPECT_EQ(std::set<std::string>{"S0005030.dbf"}, files());
    DBFHandle h = DBFOpen((folder / "S0005030.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(2, DBFGetRecordCount(h));
    DBFClose(h);
    MainConnection = saved;
}

// Amounts go from the statement to the file to the kopeck; a statement with an amount that does
// not read is not written, and the export names its line.
TEST(AgentFinalStatements, AmountsComeOutExactAndAStatementWithAnUnreadableAmountIsNamed) {
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& db = test::database(inst);
    MarvoSql* saved = MainConnection;
    MainConnection = &db;
    for (const char* sql :
         {"UPDATE OrnQueryTypes SET Name = 'Запрос выписки' WHERE QueryType = 25",
          "INSERT INTO OrnQuery (ID, QueryType, Status, DateTimeIn) VALUES (4711, 25, 18, " kNowSql ")",
          "INSERT INTO OrnQuery (ID, QueryType, Status, DateTimeIn) VALUES (4712, 25, 18, " kNowSql ")",
          "INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (4711, 1, "
          "'Stmt=BY20DEMO30120012345678900933;12;99999999999999,99;крупная')",
          "INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (4711, 2, "
          "'Stmt=BY20DEMO30120012345678900933;13;-0,10;возврат')",
          "INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (4712, 1, "
          "'Stmt=BY20DEMO30120012345678900933;14;10,00;первая')",
          "INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (4712, 2, "
          "'Stmt=BY20DEMO30120012345678900933;15;1234-56;вторая')"}) {
        db.SetLangCmd(sql);
        ASSERT_TRUE(db.ExecProc()) << sql;
    }
    std::filesystem::create_directories(inst.dir().native("itog"));
    HMODULE dbf = LoadLibrary("Delvoran.dll");
    ASSERT_NE(nullptr, dbf);
    auto unload =
        reinterpret_cast<long (*)(CString*, Date, const char*, long, long)>(GetProcAddress(dbf, "OnUnload"));
    ASSERT_NE(nullptr, unload);
    CString error;
    EXPECT_EQ(0, unload(&error, Date(), "itog\\", 1, 0));
    EXPECT_STREQ("Неверная сумма в строке 2 выписки 4712", error.GetString());
    EXPECT_FALSE(std::filesystem::exists(inst.dir().native("itog/S0004712.dbf")));

    DBFHandle h = DBFOpen(inst.dir().native("itog/S0004711.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, h);
    ASSERT_EQ(2, DBFGetRecordCount(h));
    const int summa = DBFGetFieldIndex(h, "SUMMA");
    auto text = [&](int row) {
        std::string t = DBFReadStringAttribute(h, row, summa);
        t.erase(0, t.find_first_not_of(' '));
        return t;
    };
    EXPECT_EQ("99999999999999.99", text(0));
    EXPECT_EQ("-0.10", text(1));
    DBFClose(h);
    MainConnection = saved;
}

// The statements' folder shared with the accounting program, where anybody
// may plant entries: links he planted under the file's name and the part's
// name of old are replaced or left, never written through; a disk that fills
// up leaves the file as it was, no part, and the export names it.
TEST(AgentFinalStatements, AStatementIntoASharedFolderNeverGoesThroughALinkNorLeavesAPart) {
    namespace fs = std::filesystem;
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& db = test::database(inst);
    MarvoSql* saved = MainConnection;
    MainConnection = &db;
    for (const char* sql :
         {"UPDATE OrnQueryTypes SET Name = 'Запрос выписки' WHERE QueryType = 25",
          "INSERT INTO OrnQuery (ID, QueryType, Status, DateTimeIn) VALUES (4711, 25, 18, " kNowSql ")",
          "INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (4711, 1, "
          "'Stmt=BY20DEMO30120012345678900933;12;150,25;оплата по счету 5')"}) {
        db.SetLangCmd(sql);
        ASSERT_TRUE(db.ExecProc()) << sql;
    }
    const fs::path folder = inst.dir().native("itog");
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::all);
    inst.writeFile("victim", "the user's own");
    fs::create_symlink(inst.dir().native("victim"), folder / "S0004711.dbf");
    fs::create_symlink(inst.dir().native("victim"), folder / "S0004711.part.dbf");
    HMODULE dbf = LoadLibrary("Delvoran.dll");
    ASSERT_NE(nullptr, dbf);
    auto unload =
        reinterpret_cast<long (*)(CString*, Date, const char*, long, long)>(GetProcAddress(dbf, "OnUnload"));
    ASSERT_NE(nullptr, unload);
    CString error;
    ASSERT_NE(0, unload(&error, Date(), "itog\\", 1, 0)) << error.GetString();
    EXPECT_EQ("the user's own", inst.dir().read("victim"));
    const fs::path file = folder / "S0004711.dbf";
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    DBFHandle h = DBFOpen(file.c_str(), "rb");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(1, DBFGetRecordCount(h));
    EXPECT_STREQ("12", DBFReadStringAttribute(h, 0, DBFGetFieldIndex(h, "DOCNUM")));
    DBFClose(h);
    const std::string written = inst.dir().read("itog/S0004711.dbf");
    const auto entries = [&] {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };
    EXPECT_EQ(2, entries());

    // The bank completes the statement; the disk is full as it is written again.
    db.SetLangCmd("INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (4711, 2, "
                  "'Stmt=BY20DEMO30120012345678900933;13;1,00;вторая')");
    ASSERT_TRUE(db.ExecProc());
    long result = 1;
    {
        test::FullDisk full(300);
        result = unload(&error, Date(), "itog\\", 1, 0);
    }
    EXPECT_EQ(0, result);
    EXPECT_NE(-1, error.Find("S0004711.dbf")) << error.GetString();
    EXPECT_EQ(written, inst.dir().read("itog/S0004711.dbf"));
    EXPECT_EQ(2, entries());
    MainConnection = saved;
}

} // namespace
