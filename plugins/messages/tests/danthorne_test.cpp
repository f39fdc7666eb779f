// The statement mail module: the bank's answer to a statement request goes
// into the statement tables whole or not at all, and the engine hands it
// over instead of keeping answer lines when "VIPProc" is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/messages/Danthorne/danthorne.h"
#include "plugins/messages/Danthorne/statementloader.h"
#include "plugins/statements/Garvolt/tests/statement_road.h"

namespace {

using CLIENT_SQUERY::sQuery;

// Blanks between the digits of the whole part, a sign standing apart, a decimal comma and a word
// in front are all accepted. Text left over after the number spoils the whole value: "1 2x" must
// not read as 12, nor "1.5 2" as 1.5. An unreadable value comes back as nullopt, which keeps it
// apart from a real 0.
TEST(AnswerNumbers, TheWholeValueIsReadOrNothing) {
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"1500.25", 1500.25},   {"1 234.56", 1234.56},    {"- 5", -5.0},
        {"-5", -5.0},           {"12,5", 12.5},           {"  7 ", 7.0},
        {"USD 12.50", 12.5},    {"x", std::nullopt},      {"", std::nullopt},
        {"1 2x", std::nullopt}, {"12.5.1", std::nullopt}, {"1.5 2", std::nullopt},
        {"-", std::nullopt},
    };
    // The numbers are compared exactly, so the parser has to arrive at the same double as the
    // literal and not merely at a close one.
    for (const auto& c : cases)
        EXPECT_EQ(c.number, danthorne::ParseAnswerNumber(c.text)) << c.text;
    // An account of three zeros is refused just like an empty text, although its shape is right.
    EXPECT_FALSE(danthorne::ParseAnswerAccount("0 0 0"));
    EXPECT_FALSE(danthorne::ParseAnswerAccount(""));
    ASSERT_TRUE(danthorne::ParseAnswerAccount("3012 12345678 9"));
}

// Loads the module as a library and calls its exported AnswerQueryProcess through a pointer, so
// these tests go through the same kind of entry a host program would use. Each test gets its own
// fixture object, and the module is freed when that object goes.
struct Statements : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    HMODULE module = nullptr;
    PFN_ANSWERQUERYPROCESS process = nullptr;

    Statements() {
        MainConnection = &test::database();
        // Writing a file into "tmp" makes sure the folder exists before the settings name it.
        // Log() later reads "zulog.txt" from there.
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        module = LoadLibrary("Danthorne.dll");
        // GoogleTest does not allow its fatal assertions in a constructor, hence EXPECT here and
        // the separate test of module below.
        EXPECT_NE(nullptr, module);
        if (module)
            process = reinterpret_cast<PFN_ANSWERQUERYPROCESS>(GetProcAddress(module, "AnswerQueryProcess"));
    }
    ~Statements() override {
        if (module) FreeLibrary(module);
    }
    // The text is taken by value because the process function wants a writable char buffer;
    // whatever it does to that buffer, the caller's string stays as it was and can be sent again.
    // The result is the module's own: 1 when the answer is dealt with, 0 when it is refused.
    int Answer(long type, std::string text, long id = 7) {
        sQuery q;
        q.ID = id;
        q.QueryType = type;
        q.Account = Account(3012, 12345678, 9);
        return process(q, &test::database(), text.data());
    }
    long Count(const char* sql) { return test::CountRows(sql); }
    std::string Log() { return inst.dir().read("tmp/zulog.txt"); }
    // Only the first column of a row is bound, so the queries below join their columns into one
    // text with "||".
    static std::vector<std::string> Rows(const char* text) {
        MarvoSql& db = test::database();
        db.SetLangCmd(text);
        std::vector<std::string> out;
        if (db.Send())
            while (db.Exec()) {
                if (db.ResType != CS_ROW_RESULT) continue;
                char row[512] = {};
                db.Flush();
                db.Bind(row, 500);
                while (db.Fetch())
                    out.emplace_back(row);
            }
        return out;
    }
    // The shared opening of a statement answer. The day goes into Header1 only, while DateIn,
    // DateOut and Time stay fixed. It ends with "^", so further fields can be appended directly,
    // and Header4 and Header5 show that empty values are accepted.
    static std::string Head(const char* day = "05.03.2026") {
        return std::string("Header1=") + day +
               "^Header2=3^Header3=ООО Демо^Header4=^Header5=^DateIn=05.03.2026^DateOut=05.03.2026"
               "^Time=05.03.2026 10:11:12^DocCount=2^";
    }
};

TEST_F(Statements, ARunningStatementInRoublesIsStoredWhole) {
    // Neither answer is an error, yet neither stores a statement: the first has a type other than
    // the statement types used here, the second has too little in it. A result of 1 therefore does
    // not prove that something was stored.
    EXPECT_EQ(1, Answer(9, "A=1^B=2"));
    EXPECT_EQ(1, Answer(80, "Header1=05.03.2026^A=1"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM Zu_Statement"));
    // Records: a name met again starts the next one, which starts empty: the
    // credit record carries no debit and its texts are its own.
    const std::string text =
        Head() + "DB=5^CR=7^DebIn=1 000.00^DBEq=99^DocDate=05.03.2026^Db=5^DbEq=88^Num=1^DocDate=05.03.2026"
                 "^Credit=7^Num=2^Acc=3012 7654321 1^KorName=Поставщик^DocDate=05.03.2026^Num=3^Db=2";
    ASSERT_EQ(1, Answer(80, text)) << Log();
    EXPECT_EQ(1,
              Count("SELECT count(*) FROM Zu_Statement WHERE IsTotal = 0 AND Officer = 3 AND DocCount = 2"));
    // Amounts are multiplied by 100 and rounded, so the comparison does not depend on how the
    // database prints a fraction: DB=5 gives 500 and DebIn=1 000.00 gives 100000. DBEq=99 is not
    // taken over, so the equivalent turnover stays 0. Field names differ by case here: "DB" is the
    // turnover, "Db" a record's debit.
    EXPECT_EQ((std::vector<std::string>{"974 500 700 100000 0"}),
              Rows("SELECT CurrCode || ' ' || CAST(round(TurnDeb * 100) AS INTEGER) || ' ' || "
                   "CAST(round(TurnCr * 100) AS INTEGER) || ' ' || CAST(round(DebIn * 100) AS INTEGER) || ' "
                   "' || CAST(round(TurnDebEq * 100) AS INTEGER) FROM "
                   "Zu_Turn"));
    // Each repeated DocDate opens the next record. The first has DbEq=88, but its equivalent is
    // stored as 500, the debit itself. The second has only Credit=7, so its debit is 0 and not the
    // 5 before it. The third names neither Acc nor KorName and gets 0 and an empty name, not those
    // of the second.
    EXPECT_EQ(
        (std::vector<std::string>{"1 500 500 0 974 0 .", "2 0 0 700 974 7654321 .Поставщик",
                                  "3 200 200 0 974 0 ."}),
        Rows("SELECT DocNum || ' ' || CAST(round(Deb * 100) AS INTEGER) || ' ' || CAST(round(DebEq * 100) AS "
             "INTEGER) || ' ' || CAST(round(Cr * 100) AS INTEGER) || ' ' || ISO || ' ' || AccClient || ' .' || "
             "CorrName FROM Zu_StateRec ORDER BY ID"));
    // The day's next running statement takes the place of this one.
    ASSERT_EQ(1, Answer(80, text));
    // The same answer has now been stored twice. One statement and three records remain, so the
    // old records went together with their statement instead of adding up to six.
    EXPECT_EQ(1, Count("SELECT count(*) FROM Zu_Statement"));
    EXPECT_EQ(3, Count("SELECT count(*) FROM Zu_StateRec"));
}

// Type 80 is the running statement and 81 the final one. Both answers carry the same fields, so
// the outcome depends on the type and the order of arrival alone.
TEST_F(Statements, TheDaysFinalStatementReplacesTheRunningOnes) {
    const std::string records = "DocDate=05.03.2026^Db=5^Num=1^A=1^B=2";
    ASSERT_EQ(1, Answer(80, Head() + records));
    ASSERT_EQ(1, Answer(81, Head() + records)) << Log();
    // The only row left is the one with IsTotal 1, so the final statement did not just join the
    // running one.
    EXPECT_EQ((std::vector<std::string>{"1"}), Rows("SELECT IsTotal FROM Zu_Statement"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM Zu_StateRec"));
    // A running statement after the final one stores nothing.
    ASSERT_EQ(1, Answer(80, Head() + records));
    // The late running statement was answered with 1, so it counts as dealt with although the
    // final one stays in place.
    EXPECT_EQ(1, Count("SELECT count(*) FROM Zu_Statement"));
}

// I1 and I3 name the currency that the turnover fields after them belong to. The text goes from
// 840 to 978 and back to 840, which tests that a currency met again continues its own turnover.
TEST_F(Statements, ACurrencyStatementHasATurnoverACurrencyAndTheBranchCode) {
    const std::string text =
        Head() + "MyBankMFO=795^I1=840^DB=10^InRate=2.9^I3=978^CR=4^I1=840^CR=3^DocDate=05.03.2026"
                 "^DocNum=9^Db=10^DbEq=29^Code=111^I2=840";
    ASSERT_EQ(1, Answer(82, text)) << Log();
    // The later CR=3 lands in the 840 row beside DB=10 and InRate=2.9, giving 1000 and 300, and
    // opens no third row. The rate of 978 stays empty, as 840's rate is not carried over.
    EXPECT_EQ((std::vector<std::string>{"840 1000 300 2.9", "978 0 400 "}),
              Rows("SELECT CurrCode || ' ' || CAST(round(TurnDeb * 100) AS INTEGER) || ' ' || "
                   "CAST(round(TurnCr * 100) AS INTEGER) || ' ' || InRate FROM Zu_Turn ORDER BY ID"));
    // Unlike in the rouble statement, the equivalent is the bank's own: DbEq=29 is stored as 2900
    // beside a debit of 1000. CorrMFOCode holds 795 from MyBankMFO, not the record's Code=111.
    EXPECT_EQ((std::vector<std::string>{"9 1000 2900 840 795"}),
              Rows("SELECT DocNum || ' ' || CAST(round(Deb * 100) AS INTEGER) || ' ' || CAST(round(DebEq * "
                   "100) AS INTEGER) || ' ' || ISO || ' ' || CorrMFOCode FROM "
                   "Zu_StateRec"));
}

TEST_F(Statements, AnAnswerThatCannotBeReadLeavesNothingAndIsLogged) {
    // Every text is sent as type 82 and has one thing wrong. In the first, DB comes before the I1
    // that should name its currency. A MyBankMFO of -1 is reported as not found, the same as a
    // missing one. Several numbers sit just outside 32 bits: 4294967297 would wrap to 1 and
    // 4294967296 to 0, values that would look valid if the range were not tested.
    const struct {
        std::string text;
        const char* logged;
    } cases[] = {
        {Head() + "MyBankMFO=795^DB=10^I1=840^A=1", "Неправильный порядок следования выходных параметров"},
        {Head() + "MyBankMFO=-1^I1=840^DB=10^A=1", "Не найдено поле MyBankMFO"},
        {Head() + "MyBankMFO=x^I1=840^DB=10^A=1", "Неверный формат поля MyBankMFO: x"},
        {Head() + "I1=840^DB=10^A=1^B=1", "Не найдено поле MyBankMFO"},
        {Head() + "MyBankMFO=795^I1=840^DB=1 2x^A=1", "Неправильный формат поля DB : '1 2x'"},
        {Head() + "MyBankMFO=795^Header3=" + std::string(80, 'h') + "^A=1",
         "Неправильный формат поля Header3"},
        {Head() + "MyBankMFO=795^Time=31.02.2026 10:00:00^A=1", "Неправильный формат поля Time"},
        {Head() + "MyBankMFO=795^DocNum=" + std::string(52, 'n') + "^A=1", "Неправильный формат поля DocNum"},
        {Head() + "MyBankMFO=795^Acc=0 0 0^A=1", "Неправильный формат поля Acc : '0 0 0'"},
        // Beyond what an amount, a whole number and a date hold: refused, never cut or wrapped.
        {Head() + "MyBankMFO=795^I1=840^DB=1000000000000000^A=1",
         "Неправильный формат поля DB : '1000000000000000'"},
        {Head() + "MyBankMFO=795^I1=840^DB=10^DocDate=05.03.2026^Db=-922337203685478^A=1",
         "Неправильный формат поля Db : '-922337203685478'"},
        {Head() + "MyBankMFO=795^I1=840^DB=10^DocDate=05.03.2026^Credit=" + std::string(400, '9') + "^A=1",
         "Неправильный формат поля Credit"},
        {Head() + "MyBankMFO=795^I1=840^DB=10^DocDate=05.03.2026^DocID=1" + std::string(20, '0') + "^A=1",
         "Неправильный формат поля DocID"},
        {Head() + "MyBankMFO=795^I1=840^DB=10^DocDate=05.03.2026^Opr=4294967297^A=1",
         "Неправильный формат поля Opr : '4294967297'"},
        {Head() + "MyBankMFO=795^DocCount=-2147483649^A=1", "Неправильный формат поля DocCount"},
        {Head() + "MyBankMFO=4294967296^I1=840^DB=10^A=1", "Неверный формат поля MyBankMFO: 4294967296"},
        {Head() + "MyBankMFO=795^DateIn=05.03.10000^A=1", "Неправильный формат поля DateIn : '05.03.10000'"},
        {Head() + "MyBankMFO=795^I1=840^DB=10^DocDate=01.01.99999^A=1", "Неправильный формат поля DocDate"},
        {Head() + "MyBankMFO=795^Time=05.03.123456 10:00:00^A=1", "Неправильный формат поля Time"},
        {Head() + "MyBankMFO=795^broken^A=1",
         "Неправильный формат вых. параметров в табл. OrnQueryAnswer: broken"},
    };
    // One database serves all the cases and the tables are counted only after the loop, so a row
    // left behind by any of them shows up there.
    for (const auto& c : cases) {
        EXPECT_EQ(0, Answer(82, c.text, 11)) << c.logged;
        EXPECT_NE(std::string::npos, Log().find(c.logged)) << c.logged;
    }
    // The log must also name the query, since the field message alone would not tell which answer
    // was refused.
    EXPECT_NE(std::string::npos, Log().find("ID запроса: 11, тип запроса: 82"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM Zu_Statement"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM Zu_Turn"));
    // Header3 of 79 characters is stored.
    EXPECT_EQ(1, Answer(80, Head() + "Header3=" + std::string(79, 'h') + "^A=1"));
}

// With "VIPProc" on, the answer to a currency statement request travels back
// into the statement tables and keeps no answer lines.
struct StatementHandOver : statement_road::StatementRoad {
    // The branch row carries 795 as division code and MFO, the same number the answers below give
    // in MyBankMFO.
    StatementHandOver() {
        inst.writeIni("ornclient.ini", "VIPProc", "Enable", "1");
        Route(82);
        Sql("INSERT INTO Zu_Branches(DivisionCode, MFO, EMail) VALUES ('795', 795, "
            "'branch795@bank.example')");
    }
    // Stores a currency statement request for the current officer and returns its ID. The request
    // is inserted before it is signed, and the ID is what the tests later use to find its
    // statement, records and status.
    long Request() {
        sQuery q;
        q.QueryType = 82;
        q.Account = Account(3012, 12345678, 9);
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 16;
        q.AddParam(sInputParam(0, 0, "DateFrom", "05.03.2026"));
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        // Its officer signs it as the journal does: the request goes with his signature.
        test::SignAsTheJournal(q, test::database());
        return q.ID;
    }
};

TEST_F(StatementHandOver, TheBanksAnswerLandsInTheStatementTables) {
    sQuery q;
    q.ID = Request();
    // The reply is set before the sessions run, as the simulated bank needs it then. Its text
    // begins and ends with "^", so the empty pieces at both ends must not be taken for broken
    // fields.
    answer = [](long) {
        return statement_road::Attachments{
            {"answer.txt",
             "^Header1=05.03.2026^Header2=1^Header3=ООО Демо^DateIn=05.03.2026^DateOut=05.03.2026"
             "^Time=05.03.2026 10:11:12^DocCount=1^MyBankMFO=795^I1=840^DB=10^CR=0^DocDate=05.03.2026"
             "^DocNum=1^Db=10^DbEq=29^I2=840^"}};
    };
    RunSession();
    RunSession();
    long id = q.ID;
    // Two sessions have run but only one request went out, so the second did not send it again.
    EXPECT_EQ(1u, requests.size());
    // The statement points to its request through FullQueryID, the records through QueryID.
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM Zu_Statement WHERE FullQueryID = @QueryID", &id));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM Zu_StateRec WHERE QueryID = @QueryID", &id));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &id));
    // CountRows returns the number in the first column, so it serves here to read the status
    // itself: a loaded answer leaves the query at 1.
    EXPECT_EQ(1, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id));
}

// An answer the module cannot load leaves nothing and fails the query.
TEST_F(StatementHandOver, AnAnswerThatCannotBeLoadedFailsTheQuery) {
    long id = Request();
    // DB=10 stands before I1=840, the same wrong order as in the first refused text of the direct
    // tests, but here it arrives through the engine.
    answer = [](long) {
        return statement_road::Attachments{
            {"answer.txt",
             "^Header1=05.03.2026^Header2=1^DateIn=05.03.2026^DateOut=05.03.2026^Time=05.03.2026 "
             "10:11:12^DocCount=1^MyBankMFO=795^DB=10^I1=840^CR=0^DocDate=05.03.2026^DocNum=1^"}};
    };
    RunSession();
    RunSession();
    // The query is loaded afresh from the database, because the failure is recorded there. The
    // lambda lets the loaded copy be const.
    const sQuery q = [&] {
        sQuery loaded;
        loaded.ID = id;
        loaded.Load(&test::database());
        return loaded;
    }();
    EXPECT_EQ(21, q.Err.Status);
    EXPECT_EQ(5, q.Err.ErrorType);
    EXPECT_EQ(1, q.Err.Error);
    // A refused answer leaves no statement and is not kept as answer lines instead, so the query's
    // status and the log are where the failure shows.
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM Zu_Statement"));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &id));
    EXPECT_NE(std::string::npos, inst.dir().read("tmp/zulog.txt").find("Неправильный порядок следования"));
}

} // namespace
