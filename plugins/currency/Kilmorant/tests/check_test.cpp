// The receipt document's check: the account rule of the foreign-trade frame,
// the rules of type 155 in their order with their controls, the account the
// client must have, and the values a passing query is brought to.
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

// Every message box raised under this fixture is answered with IDOK and kept in told, so a test
// can assert both that the check spoke and that it stayed silent.
struct ReceiptCheck : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    std::vector<test::MessageRecord> told;

    ReceiptCheck() {
        MainConnection = &test::database();
        ui.onMessage([this](const test::MessageRecord& m) {
            told.push_back(m);
            return IDOK;
        });
        // Two accounts with different balance accounts, 3012 and 3819, let the tests show which
        // accounts are accepted. The second is also looked up in lower case.
        Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3012, 12345678, 9, 840, 'BY20DEMO30120012345678900840', 2, 1, 'x'), "
            "(3819, 1, 1, 392, 'BY20DEMO38190000000100000392', 4, 1, 'x')");
        // 10100 is open and 10200 closed by IsOpen. 10300 is left out on purpose for the case of a
        // code that is not in the table.
        Sql("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
            "(0, 212, 10100, 1, 'Экспорт товаров'), (0, 212, 10200, 0, 'Закрытый код')");
        Sql("INSERT OR REPLACE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
            "VALUES (155, 0, 'Счет', 'C(34)', 'Acc', 1), (155, 0, 'Рег. номер сделки', 'C(30)', 'RegNum', 2)");
        // A parameter without a definition is named with an empty caption.
        Sql("DELETE FROM OrnQueryTypesParam WHERE QueryType = 155 AND IdParam = 'OperType'");
        // The type record outlives a fixture. Dropping its definitions keeps captions left by an
        // earlier test from hiding the rows written above.
        kilmorant::QueryTypeRecord().Params.clear();
    }

    // The function must return void because ASSERT_EQ leaves by a plain return. A failed statement
    // therefore ends Sql but not the constructor that called it, which goes on to its next line.
    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    static sQuery Receipt(const Params& changes = {}) {
        Params p = {{"Acc", "BY20DEMO30120012345678900840"},
                    {"SumOutPut", "100.00 BYR"},
                    {"Summ1", "100.00"},
                    {"vt1", "USD"},
                    {"Summ2", "5.00"},
                    {"vt2", "EUR"},
                    {"DogPrilNum", "1"},
                    {"PSPNum", "2"},
                    {"RegNum", "BY/2026/1"},
                    {"RegNumPred", "BY/2025/9"},
                    {"RegNumOff", ""},
                    {"OperType", "1"},
                    {"OperCode", "10100"},
                    {"ValPost", "USD"},
                    {"Symm", "40.00"},
                    {"Symm2", ""},
                    {"AmountTotal", "999"},
                    {"PriznOpl", ""},
                    {"PriznOpl_String", "0"},
                    {"Version", ""}};
        for (auto& [k, v] : changes)
            p[k] = v;
        sQuery q;
        q.QueryType = 155;
        for (auto& [k, v] : p)
            if (v != "<none>") q.AddParam(sInputParam(0, 0, k.c_str(), v.c_str()));
        return q;
    }

    // told is emptied first, so its size after the call counts the messages of this one check. The
    // page output is required by the signature and dropped here.
    long Check(sQuery& q, int& control) {
        told.clear();
        int page = 0;
        return kilmorant::CheckQueryInternal(&q, nullptr, &control, &page);
    }

    static std::string Value(sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
};

TEST_F(ReceiptCheck, EachRuleFailsWithItsControl) {
    // A row gives the values to break, the control number the check must report and a fragment of
    // its message. A control of -1 means the failure points at no field, as for an account the
    // client does not have.
    struct Case {
        Params changes;
        int control;
        const char* text;
    };
    const Case cases[] = {
        {{{"Acc", "<none>"}}, 1034, "Параметр \"Счет\" (Acc) не задан"},
        {{{"Acc", ""}}, 1034, "(Acc) не задан"},
        {{{"RegNum", ""}}, 1037, "\"Рег. номер сделки\" (RegNum)"},
        {{{"OperType", "0"}}, 1058, "\"\" (OperType) не задан"}, // no definition: no caption
        {{{"OperCode", "-1"}}, 1061, "(OperCode)"},
        {{{"OperCode", "10200"}}, 1061, "(OperCode)"}, // closed
        {{{"OperCode", "10300"}}, 1061, "(OperCode)"}, // not there
        {{{"vt1", "BYR"}}, 1013, "(vt1)"},
        {{{"ValPost", "BYR"}}, 1052, "(ValPost)"},
        {{{"Acc", "BY20DEMO30120000000100000643"}}, -1, "у клиента не заведен данный счет"},
    };
    for (const Case& c : cases) {
        // A row breaks a single value of a passing query, so the reported control can come from
        // that value alone. Two broken values at once, and so the precedence between rules, are
        // not covered by this table.
        sQuery q = Receipt(c.changes);
        int control = 0;
        EXPECT_EQ(-11, Check(q, control)) << c.text;
        EXPECT_EQ(c.control, control) << c.text;
        ASSERT_EQ(1u, told.size()) << c.text;
        // The recorded text is converted to UTF-8 just for the failure printout; the search runs
        // on the text as it was shown.
        EXPECT_NE(-1, told[0].text.Find(c.text)) << Cp1251ToUtf8(told[0].text.GetString());
        EXPECT_EQ(CString("Сообщение"), told[0].caption);
        // The walk's changes stay after a failure.
        EXPECT_EQ("3", Value(q, "Version"));
    }
}

TEST_F(ReceiptCheck, APassingQueryIsBroughtToTheCurrentLayout) {
    // Any account of the client counts, whatever its balance account; letter case does not matter.
    sQuery q = Receipt({{"Acc", "by20demo38190000000100000392"},
                        {"RegNumOff", "X"},
                        {"RegNum", ""},
                        {"PriznOpl", "2"}});
    // RegNum is empty here and still passes because RegNumOff is filled. With RegNumOff empty the
    // same value fails with control 1037 in the table above.
    int control = 0;
    ASSERT_EQ(1, Check(q, control));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(-1, control);
    // The previous number was BY/2025/9 on the way in, so the empty value shows that the check
    // removed it.
    EXPECT_EQ("", Value(q, "RegNumPred"));
    EXPECT_EQ("100.00 BYN", Value(q, "SumOutPut")); // the denominated code
    // The expected total is printed through Money itself, so the test follows that format instead
    // of fixing a literal. Symm is 40.00 and Symm2 is empty, which gives 40 in place of the
    // incoming 999.
    char expected[64];
    EXPECT_EQ(std::string(Money(40.0).ToStr(expected)), Value(q, "AmountTotal"));
    EXPECT_EQ("", Value(q, "Summ2"));
    EXPECT_EQ("", Value(q, "vt2"));
    EXPECT_EQ("", Value(q, "DogPrilNum"));
    EXPECT_EQ("", Value(q, "PSPNum"));
    // The kind moves from PriznOpl into PriznOpl_String, replacing the "0" there, and its source
    // is left empty.
    EXPECT_EQ("2", Value(q, "PriznOpl_String"));
    EXPECT_EQ("", Value(q, "PriznOpl"));
    EXPECT_EQ("100.00", Value(q, "Summ1"));

    // Both payments empty: no total. Before the denomination date BYR passes and stays.
    Sql("UPDATE AnalyticCodes SET AnalyticName = '01.01.2099' WHERE AnalyticType = 810 AND AnalyticCode = 27");
    // BYR in vt1 and ValPost fails with 1013 and 1052 in the table above. The same values pass
    // here because the date row just updated lies far in the future.
    sQuery old = Receipt({{"Symm", ""}, {"vt1", "BYR"}, {"ValPost", "BYR"}});
    ASSERT_EQ(1, Check(old, control));
    EXPECT_EQ("", Value(old, "AmountTotal"));
    EXPECT_EQ("100.00 BYR", Value(old, "SumOutPut"));
    EXPECT_EQ("BY/2026/1", Value(old, "RegNum"));
}

TEST_F(ReceiptCheck, AnAmountThatIsNoAmountCountsAsNothing) {
    // One unreadable amount empties the whole total: the result is neither 10.00 from Symm2 nor
    // the incoming 999. The query still passes.
    sQuery q = Receipt({{"Symm", "сорок"}, {"Symm2", "10.00"}});
    int control = 0;
    ASSERT_EQ(1, Check(q, control));
    EXPECT_EQ("", Value(q, "AmountTotal"));
}

TEST_F(ReceiptCheck, TheJournalsCheckQueryGoesThroughTheModule) {
    HMODULE module = LoadLibrary(inst.path("Res/Kilmorant.so"));
    ASSERT_NE(nullptr, module);
    // The cast must repeat the exported signature exactly, since GetProcAddress carries no type
    // that the compiler could compare.
    auto check = reinterpret_cast<long (*)(sQuery*, CWnd*)>(GetProcAddress(module, "CheckQuery"));
    ASSERT_NE(nullptr, check);
    sQuery q = Receipt({{"PriznOpl", "1"}});
    EXPECT_EQ(1, check(&q, nullptr));
    EXPECT_EQ("1", Value(q, "PriznOpl_String"));
    sQuery bad = Receipt({{"OperType", "4"}});
    EXPECT_EQ(-11, check(&bad, nullptr));
    // told is not cleared between the two calls, so a count of one also proves that the passing
    // query showed no message.
    EXPECT_EQ(1u, told.size());
    FreeLibrary(module);
}

} // namespace
