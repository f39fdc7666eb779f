// The budget directories' procedures as the directory libraries call them:
// keys refused twice, ranges and empty fields refused, the new ID of a
// treasury client given back, the rights of a directory's context menu.
#include <gtest/gtest.h>

#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

using dbtest::Call;
using dbtest::Param;

// GoogleTest builds a new fixture object for each test, so each test works on an Installation of
// its own. The row counts and the reads of row 0 rely on this: rows left over from another test
// would shift them.
class BudgetProcedures : public ::testing::Test {
protected:
    // Must stay declared before sql: members are initialised in the order of declaration, so the
    // installation stands before test::database() is asked for its connection.
    test::Installation inst;
    MarvoSql& sql = test::database();
};

TEST_F(BudgetProcedures, CodesAndInspectionsKeepTheirKeysAndRanges) {
    // Gives back the return code alone, where 1 means done. The three flags are the same in every
    // call, so the cases differ only in key and name.
    auto code = [&](const char* proc, long chapter, long article, const char* name) {
        return Call(sql, proc,
                    {{"@Chapter", chapter},
                     {"@Article", article},
                     {"@Name", std::string(name)},
                     {"@IsFSZN", 1L},
                     {"@IsDepartmentPay", 1L},
                     {"@IsCheck", 1L}})
            .rc;
    };
    // This row must go in first: the duplicate, the update, the list and the delete below all use
    // its key 12/7.
    EXPECT_EQ(1, code("InsertBudgetPayCodes", 12, 7, "Взносы"));
    EXPECT_NE(1, code("InsertBudgetPayCodes", 12, 7, "Снова"));
    EXPECT_NE(1, code("InsertBudgetPayCodes", 100, 7, "Раздел вне границ"));
    EXPECT_NE(1, code("InsertBudgetPayCodes", 12, -1, "Параграф вне границ"));
    // Article 8 is not taken and lies within the range, so the empty name alone can be the cause
    // of the refusal.
    EXPECT_NE(1, code("InsertBudgetPayCodes", 12, 8, ""));
    // An update that finds no row has to be reported as refused, not pass as done with nothing
    // changed.
    EXPECT_NE(1, code("UpdateBudgetPayCodes", 13, 7, "Нет такого"));
    EXPECT_EQ(1, code("UpdateBudgetPayCodes", 12, 7, "Взносы в фонд"));
    // Three rows that this test did not insert come first and 12/7 is the fourth. The size is
    // asserted because rows[3] is read next.
    auto rows = Call(sql, "SelectBudgetPayCodes", {{"@IsCheck", 1L}}).rows;
    ASSERT_EQ(4u, rows.size());
    // Chapter, article, three kinds, the name, then the other six kinds.
    EXPECT_EQ(
        (std::vector<std::string>{"12", "7", "0", "0", "0", "Взносы в фонд", "1", "0", "0", "1", "0", "0"}),
        std::vector<std::string>(rows[3].begin(), rows[3].begin() + 12));
    EXPECT_EQ(1, Call(sql, "DeleteBudgetPayCodes", {{"@Chapter", 12L}, {"@Article", 7L}}).rc);
    // The same delete again is refused, which shows that the first one really removed the row.
    EXPECT_NE(1, Call(sql, "DeleteBudgetPayCodes", {{"@Chapter", 12L}, {"@Article", 7L}}).rc);

    auto inspect = [&](const char* proc, long bank, const char* name) {
        return Call(sql, proc,
                    {{"@BankCode", bank},
                     {"@AccBalance", 3602L},
                     {"@AccClient", 1234L},
                     {"@AccKey", 5L},
                     {"@Currency", 933L},
                     {"@Name", std::string(name)}})
            .rc;
    };
    EXPECT_NE(1, inspect("InsertTaxInspectsCodes", 0, "Банк 0"));
    // Nine nines is accepted as a bank code, while 0 above is not.
    EXPECT_EQ(1, inspect("InsertTaxInspectsCodes", 999999999, "Инспекция"));
    EXPECT_NE(1, inspect("InsertTaxInspectsCodes", 999999999, "Снова"));
    EXPECT_EQ(1, inspect("UpdateTaxInspectsCodes", 999999999, "Инспекция района"));
    rows = Call(sql, "SelectTaxInspectsCodes", {}).rows;
    // One row in all: the two refused inserts left nothing behind, and the update changed the row
    // in place.
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("Инспекция района", rows[0][5]);
}

TEST_F(BudgetProcedures, SignsClientTypesAndTreasuryClients) {
    // The command texts end with a blank, as the directories send them.
    EXPECT_EQ(1, Call(sql, "CodifierBudgetPaymentsIns ",
                      {{"@Indication", std::string("01")}, {"@Name", std::string("Налоги 5%")}})
                     .rc);
    EXPECT_NE(1, Call(sql, "CodifierBudgetPaymentsIns ",
                      {{"@Indication", std::string("01")}, {"@Name", std::string("Снова")}})
                     .rc);
    // Four characters are refused where two were taken. The sign differs from the stored one, so
    // this is no duplicate.
    EXPECT_NE(1, Call(sql, "CodifierBudgetPaymentsIns ",
                      {{"@Indication", std::string("0123")}, {"@Name", std::string("Длинный")}})
                     .rc);
    // The name is still the first one, so the refused duplicate did not overwrite it, and the
    // percent sign comes back as it was sent. With at(), an empty answer fails the test instead of
    // reading past the end.
    EXPECT_EQ("Налоги 5%", Call(sql, "CodifierBudgetSelect", {}).rows.at(0).at(1));
    EXPECT_EQ(1, Call(sql, "CodifierBudgetPaymentsDel ", {{"@Indication", std::string("01")}}).rc);

    auto type = [&](const char* proc, long numeral) {
        return Call(sql, proc,
                    {{"@CodeLetter", std::string("ГБ")},
                     {"@CodeNumeral", numeral},
                     {"@IsBudget", std::string("1")},
                     {"@Name", std::string("Госбюджет")}})
            .rc;
    };
    EXPECT_NE(1, type("TreasuryClientTypeIns ", 0));
    EXPECT_EQ(1, type("TreasuryClientTypeIns ", 12));
    // The numeral goes from 12 to 13 with the letters unchanged, so the row is not looked up by
    // its numeral: the update replaces it, as the select below shows.
    EXPECT_EQ(1, type("TreasuryClientTypeUpd ", 13));
    EXPECT_EQ("13", Call(sql, "TreasuryClientTypeSelect", {}).rows.at(0).at(1));

    // Kept in a variable because the refused insert below sends the same list with one value
    // changed.
    std::vector<Param> client = {{"@Code", std::string("153001795")},
                                 {"@Account", std::string("3602000012345")},
                                 {"@Currency", 933L},
                                 {"@UNP", std::string("190000005")},
                                 {"@Name", std::string("Клиент")},
                                 {"@NameBenef", std::string("Бенефициар")}};
    // The new ID arrives as an output parameter, so Call puts it in outputs and not in rows.
    auto first = Call(sql, "XerivaneInsert", client, {"@Id"});
    ASSERT_EQ(1, first.rc);
    ASSERT_EQ(1u, first.outputs.size());
    const std::string id = first.outputs[0][0];
    EXPECT_NE("0", id);
    // An @Id of 0 names no client, yet the stored one is listed; this is also why a new ID must
    // not be 0.
    auto rows = Call(sql, "XerivaneSelect", {{"@Id", 0L}}).rows;
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(id, rows[0][0]);
    // Index 3 is the place of @UNP in the list above; a parameter inserted before it would make
    // this line replace another one.
    client[3] = Param("@UNP", std::string("19000000"));
    EXPECT_NE(1, Call(sql, "XerivaneInsert", client, {"@Id"}).rc) << "a UNP of 8 characters";
    EXPECT_EQ(1, Call(sql, "XerivaneDel", {{"@Id", std::stol(id)}}).rc);
}

TEST_F(BudgetProcedures, TheContextMenuRightsOfATask) {
    dbtest::Lang(sql, "INSERT INTO TaskRights(Task, IsCheck) VALUES (1152.1, 1), (1152.2, 1), (1153.1, 1)");
    dbtest::Lang(sql, "INSERT INTO TaskRightsDenied(Task) VALUES (1152.3)");
    // Asking for 1152.0 gives the three tasks 1152.1 to 1152.3 and leaves out 1153.1. The denied
    // task is listed too, last and with 0 in its second column, instead of being dropped.
    const auto rows = Call(sql, "GetTaksListForContextMenu", {{"@Task", 1152.0}}).rows;
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("1", rows[0][1]);
    EXPECT_EQ("1", rows[1][1]);
    EXPECT_EQ("0", rows[2][1]);
}

} // namespace
