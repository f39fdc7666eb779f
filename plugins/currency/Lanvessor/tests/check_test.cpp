// The currency operation information's check: its rules in order with their
// controls, the loan's term code, and the derived parameters of a valid query.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../check.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;
using Params = std::map<std::string, std::string>;

// Tests the check at three depths: the term calculation alone, the internal check with its control
// output, and the CheckQuery function exported by the built module. The fixture prepares the
// database rows and records the message boxes, and Operation supplies a base query that a test
// alters by a few parameters. A refusal is observed as a result code, a control id and one
// message. A success is observed in the query itself, because the check rewrites its parameters in
// place.
TEST(LoanTerm, TheTermCodeFollowsTheCalendar) {
    struct Case {
        const char* begin;
        const char* end;
        int code;
    };
    // Code 1 is less than a calendar month, 2 from a month, 3 from a year, 4 from three years, and
    // -1 an end before the begin. The pairs sit on the boundaries: from 15.06.2016, 14.07 is a day
    // short of a month and gives 1, while 15.07 gives 2. Crossing New Year alone changes nothing:
    // 20.12.2016 to 10.01.2017 is still 1.
    const Case cases[] = {
        {"15.06.2016", "15.06.2017", 3}, {"15.06.2016", "14.06.2017", 2}, {"15.06.2016", "20.06.2016", 1},
        {"15.06.2016", "14.07.2016", 1}, {"15.06.2016", "15.07.2016", 2}, {"15.06.2016", "01.09.2016", 2},
        {"20.12.2016", "10.01.2017", 1}, {"10.12.2016", "20.01.2017", 2}, {"15.06.2016", "15.06.2018", 3},
        {"15.06.2016", "14.06.2019", 3}, {"15.06.2016", "15.06.2019", 4}, {"15.06.2016", "01.01.2021", 4},
        {"15.06.2016", "14.06.2016", -1},
    };
    DateLayoutScope layout(DATE_DDMMYYYY, '.');
    // GetLoanTermCode takes the end date first and the begin second, the reverse of the order in
    // the table.
    for (const Case& c : cases)
        EXPECT_EQ(c.code, lanvessor::GetLoanTermCode(Date(c.end, DATE_DDMMYYYY), Date(c.begin, DATE_DDMMYYYY)))
            << c.begin << " - " << c.end;
}

struct OperationCheck : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    std::vector<test::MessageRecord> told;

    // MainConnection is pointed at the same database that Sql writes to, so code going through the
    // global connection sees the rows inserted here.
    OperationCheck() {
        MainConnection = &test::database();
        ui.onMessage([this](const test::MessageRecord& m) {
            told.push_back(m);
            return IDOK;
        });
        // The IBAN equals the default Acc of Operation, so the base query names an existing
        // account; the last refusal case depends on an IBAN this row does not hold.
        Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3012, 12345678, 9, 840, 'BY20DEMO30120012345678900840', 2, 1, 'x')");
        // This name for term code 3 is what the loan below must receive in OperTimePrint.
        Sql("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
            "(0, 1004, 3, 1, 'от 1 года до 3 лет')");
        lanvessor::QueryTypeRecord().Params.clear();
    }

    // gtest's ASSERT macros need a void function, and a constructor cannot use them directly,
    // hence this helper. A failure leaves the helper but not its caller.
    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // The values "old", "x" and 9 are deliberately stale, so a test can tell a parameter the check
    // has rewritten from one it left alone. An entry in changes replaces the default of the same
    // name or adds a new one. The parameters enter the query in the map's alphabetical order, not
    // in the order written here.
    static sQuery Operation(const Params& changes = {}) {
        Params p = {{"Acc", "BY20DEMO30120012345678900840"},
                    {"SumOutPut", "100.00 BYR\r\n5.00 USD\r\n"},
                    {"Summ1", "100.00"},
                    {"vt1", "USD"},
                    {"Nzp", "1"},
                    {"Nzp1", "x"},
                    {"Nzp5Text", "свободный текст"},
                    {"OperCode", "1000"},
                    {"StatusOper", ""},
                    {"ZaimBeg", ""},
                    {"ZaimEnd", ""},
                    {"ZaimFinish", "old"},
                    {"PercCh", "0"},
                    {"Perc", "5.00"},
                    {"PlatNazn", "old"},
                    {"OperTimeCode", "9"},
                    {"OperTimePrint", "old"},
                    {"Version", ""}};
        for (auto& [k, v] : changes)
            p[k] = v;
        sQuery q;
        q.QueryType = 252;
        for (auto& [k, v] : p)
            q.AddParam(sInputParam(0, 0, k.c_str(), v.c_str()));
        return q;
    }

    // Forgetting the earlier messages first lets a test count those of this call alone. The fourth
    // argument's output is not examined.
    long Check(sQuery& q, int& control) {
        told.clear();
        int spare = 0;
        return lanvessor::CheckQueryInternal(&q, nullptr, &control, &spare);
    }

    // Returns a std::string copy, because the buffer behind GetString ends with the local CString.
    static std::string Value(sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
};

TEST_F(OperationCheck, EachRuleFailsWithItsControl) {
    struct Case {
        Params changes;
        long result;
        int control;
        const char* text;
    };
    // Rules run in order, so a case must satisfy the earlier ones to reach its own: purpose 4
    // needs a status and a begin date before the end date is refused. Code 6700 asks for loan
    // dates even under purpose 2, and reversed dates are refused even without a loan. Reversed
    // dates return -1, the other refusals -11.
    const Case cases[] = {
        {{{"Acc", ""}}, -11, 1034, "(Acc) не задан"},
        {{{"vt1", "BYR"}}, -11, 1013, "(vt1)"},
        {{{"OperCode", "-1"}}, -11, 1052, "Документ № отсутствует."},
        {{{"OperCode", "5000"}}, -11, 1040, "(StatusOper)"},
        {{{"OperCode", "6700"}, {"Nzp", "2"}, {"StatusOper", "1"}}, -11, 1041, "(ZaimBeg)"},
        {{{"Nzp", "4"}, {"StatusOper", "1"}, {"ZaimBeg", "01.01.2026"}}, -11, 1042, "(ZaimEnd)"},
        {{{"Nzp", "4"}, {"StatusOper", "1"}, {"ZaimBeg", "01.01.2026"}, {"ZaimEnd", "01.01.2025"}}, -1, 1042,
         "не может быть меньше"},
        {{{"ZaimBeg", "01.01.2026"}, {"ZaimEnd", "01.01.2025"}}, -1, 1042, "не может быть меньше"},
        {{{"Nzp", "4"}, {"StatusOper", "1"}, {"ZaimBeg", "01.01.2026"}, {"ZaimEnd", "01.01.2027"}}, -11, 1010,
         "(Perc)"},
        {{{"Acc", "BY20DEMO30120000000100000643"}}, -11, -1, "у клиента не заведен данный счет"},
    };
    for (const Case& c : cases) {
        sQuery q = Operation(c.changes);
        // Starts at 0, which no case expects, so the -1 of the unknown account must have been
        // written by the check.
        int control = 0;
        EXPECT_EQ(c.result, Check(q, control)) << c.text;
        EXPECT_EQ(c.control, control) << c.text;
        // One message means the check stopped at the first broken rule; the assertion also guards
        // the reads of told[0] below.
        ASSERT_EQ(1u, told.size()) << c.text;
        // The search runs on the raw text; the conversion from code page 1251 serves only the
        // failure output.
        EXPECT_NE(-1, told[0].text.Find(c.text)) << Cp1251ToUtf8(told[0].text.GetString());
        EXPECT_EQ(CString(c.result == -1 ? "Внимание" : "Сообщение"), told[0].caption);
    }
}

TEST_F(OperationCheck, AValidQueryGetsItsDerivedParameters) {
    sQuery q = Operation({{"Nzp", "3"}});
    int control = 0;
    ASSERT_EQ(1, Check(q, control));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ("Операции с ценными бумагами; ", Value(q, "PlatNazn"));
    // BYR inside the sums text is renamed to BYN with its amount unchanged, whereas BYR in vt1 is
    // refused by the rules above.
    EXPECT_EQ("100.00 BYN\r\n5.00 USD\r\n", Value(q, "SumOutPut"));
    EXPECT_EQ("", Value(q, "Nzp1"));
    EXPECT_EQ("", Value(q, "ZaimFinish"));
    // Without loan dates there is no term, so the stale 9 is emptied rather than kept.
    EXPECT_EQ("", Value(q, "OperTimeCode"));
    EXPECT_EQ("", Value(q, "OperTimePrint"));
    EXPECT_EQ("", Value(q, "Perc")); // the rate's box is off
    EXPECT_EQ("2", Value(q, "Version"));

    // A loan with its dates and rate; the free text for purpose 7.
    sQuery loan = Operation({{"Nzp", "7"}, {"OperCode", "6700"}, {"StatusOper", "2"}, {"ZaimBeg", "15.06.2016"},
                             {"ZaimEnd", "15.06.2017"}, {"PercCh", "1"}});
    ASSERT_EQ(1, Check(loan, control));
    // Purpose 7 takes Nzp5Text as it stands, without the "; " that follows a fixed purpose name.
    EXPECT_EQ("свободный текст", Value(loan, "PlatNazn"));
    // 15.06.2016 to 15.06.2017 is exactly one year, the lowest term of code 3.
    EXPECT_EQ("3", Value(loan, "OperTimeCode"));
    EXPECT_EQ("от 1 года до 3 лет", Value(loan, "OperTimePrint"));
    EXPECT_EQ("5.00", Value(loan, "Perc"));
}

TEST_F(OperationCheck, TheJournalsCheckQueryGoesThroughTheModule) {
    HMODULE module = LoadLibrary(inst.path("Res/Lanvessor.so"));
    ASSERT_NE(nullptr, module);
    // The cast has to repeat the exported signature by hand, since GetProcAddress carries no
    // types. The pointer is valid only until FreeLibrary.
    auto check = reinterpret_cast<long (*)(sQuery*, CWnd*)>(GetProcAddress(module, "CheckQuery"));
    ASSERT_NE(nullptr, check);
    sQuery q = Operation({{"Nzp", "5"}});
    EXPECT_EQ(1, check(&q, nullptr));
    EXPECT_EQ("Аренда; ", Value(q, "PlatNazn"));
    FreeLibrary(module);
}

} // namespace
