// The number a payment order's form proposes (GetNPlt plus one), as the
// journal stores orders: each order stored after another is proposed the
// next number, on either engine; on a server also each form opened after
// another, on another workstation, before the first is stored.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "db_helpers.h"
#include "testing/installation.h"

namespace document_numbers {

// The number the form shows as it opens.
std::string Proposed(MarvoSql& sql) {
    const dbtest::Answer a = dbtest::Call(sql, "GetNPlt", {{"@QueryType", 9L}});
    EXPECT_EQ(1, a.rc) << sql.GetReturnMess();
    return a.rows.empty() ? std::string() : std::to_string(std::atol(a.rows[0][0].c_str()) + 1);
}

// The order stored under its number in one transaction, as the journal does.
void Store(MarvoSql& sql, const std::string& number) {
    ASSERT_EQ(1, dbtest::Lang(sql, "begin transaction QUERY_TRNS"));
    const dbtest::Answer h = dbtest::Call(sql, "OrnQueryHeaderInsert",
                                          {{"QueryType", 9L},
                                           {"Officer", 1L},
                                           {"Status", 16L},
                                           {"AccBalance", 3012L},
                                           {"AccClient", 12345678L},
                                           {"AccKey", 9L}},
                                          {"ID"});
    ASSERT_EQ(1, h.rc) << sql.GetReturnMess();
    ASSERT_EQ(1, dbtest::Call(sql, "OrnQueryInputParamInsert",
                              {{"@QueryID", std::atol(h.outputs.at(0).at(0).c_str())},
                               {"@NumParam", 0L},
                               {"@NameParam", std::string("N_plt")},
                               {"@Value", number}})
                     .rc);
    ASSERT_EQ(1, dbtest::Lang(sql, "commit transaction QUERY_TRNS"));
}

TEST(DocumentNumbers, OrdersStoredOneAfterAnotherAreProposedNumbersOfTheirOwn) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    std::set<std::string> shown;
    for (int i = 1; i <= 5; ++i) {
        const std::string n = Proposed(sql);
        EXPECT_EQ(std::to_string(i), n);
        shown.insert(n);
        Store(sql, n);
    }
    EXPECT_EQ(5u, shown.size());
    // Another workstation after them: the next one.
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    EXPECT_EQ("6", Proposed(other));
    other.ShutConnection();
}

// A number no document number can be, stored (and its order kept or
// removed), breaks nobody's numbering: the order is stored, and the next
// form proposes the number after the last real one.
TEST(DocumentNumbers, ANumberNoDocumentHoldsLeavesTheNumberingAsItWas) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    Store(sql, "41");
    for (const char* number : {"9223372036854775807", "99999999999999999999", "1234567890123456"}) {
        SCOPED_TRACE(number);
        Store(sql, number);
        EXPECT_EQ("42", Proposed(sql));
    }
    EXPECT_EQ(1, dbtest::Lang(sql, "DELETE FROM OrnQuery WHERE ID <> (SELECT min(ID) FROM OrnQuery)"));
    EXPECT_EQ("42", Proposed(sql));
    Store(sql, "999999999999999");
    EXPECT_EQ("1000000000000000", Proposed(sql));
}

// On a server two workstations' forms opened one after another propose two
// numbers, whichever is stored first; a form opened again proposes its own
// again.
TEST(DocumentNumbers, AServersFormsOpenedOneAfterAnotherProposeNumbersOfTheirOwn) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the embedded database reads the last number stored alone";
    test::Installation inst;
    MarvoSql a, b;
    ASSERT_TRUE(a.CreateConnect());
    ASSERT_TRUE(b.CreateConnect());
    const std::string first = Proposed(a), second = Proposed(b);
    EXPECT_EQ("1", first);
    EXPECT_EQ("2", second);
    EXPECT_EQ("1", Proposed(a));
    Store(b, second);
    Store(a, first);
    EXPECT_EQ("3", Proposed(b));
    EXPECT_EQ("4", Proposed(a));
    a.ShutConnection();
    b.ShutConnection();
}

} // namespace document_numbers
