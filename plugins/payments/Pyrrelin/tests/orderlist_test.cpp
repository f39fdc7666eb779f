// The pickers' order items and the list they are read into: the orders
// sorted by the titles pressed, the orders of the account and the period
// only, and a list that cannot be read said to be so.
#include <string>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "journal/tests/journal_fixture.h"
#include "pluginlib/acclist.h"
#include "plugins/payments/common/recallorders.h"
#include "platform/win/codepage.h"

namespace jt {
namespace recall_orders {

// Builds one row as the list reading would leave it, with only the fields that sorting looks at.
// The date goes in as text, so a test can hand over a string that is no date at all. The form
// decides which field each column number stands for.
CAccList Item(const char* number, const char* account, double amount, const char* date,
              CAccList::Form form = CAccList::kBeneficiaryForm, const char* currency = "") {
    CAccList item(form);
    item.Number = number;
    item.Account = account;
    item.Amount = Money(amount);
    item.DateText = date;
    item.Currency = currency;
    return item;
}

// Takes the rows by value, so the sort works on a copy and the caller's const list serves the next
// case in its first order. The result is each number followed by a space, so three rows give a
// string such as "3 1 2 ".
std::string Numbers(std::vector<CAccList> rows, const std::vector<int>& columns) {
    // The sort must be stable: rows that compare equal keep their input order, and the expected
    // strings count on it. With std::sort the order of ties would be unspecified.
    std::stable_sort(rows.begin(), rows.end(), [&](const CAccList& a, const CAccList& b) {
        return a.CompareByColumns(b, columns) < 0;
    });
    std::string out;
    for (const CAccList& r : rows)
        out += r.Number + " ";
    return out;
}

TEST(OrderItem, SortsByTheColumnsInTurn) {
    // Columns here are 1 number, 2 account, 3 amount and 4 date. Rows 1 and 3 share a date, as do
    // 2 and 4, and rows 1, 4 and 5 share an amount, so a second column or the input order has to
    // settle the ties.
    const std::vector<CAccList> rows = {Item("1", "B", 10, "05.01.2017"), Item("2", "A", -12, "12.12.2016"),
                                        Item("3", "A", -5, "05.01.2017"), Item("4", "B", 10, "12.12.2016"),
                                        Item("5", "A", 10, "не дата")};
    // Columns are listed by weight, the first one deciding. For {3, 4} the amounts put -12 and -5
    // first (2, 3); the three rows of 10 then go by date: 5 with none, 4 of December, 1 of
    // January. With no columns every pair is equal and the input order stays.
    const struct {
        std::vector<int> columns;
        const char* order;
    } cases[] = {
        // A date is no text: December 2016 before January 2017; no date first.
        {{4}, "5 2 4 1 3 "},
        {{2, 4}, "5 2 3 4 1 "},
        // -12 is the smaller amount.
        {{3, 4}, "2 3 5 4 1 "},
        {{3, 1}, "2 3 1 4 5 "},
        {{}, "1 2 3 4 5 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.order, Numbers(rows, c.columns)) << c.columns.size();
}

TEST(OrderItem, TheCurrencyFormSortsItsOwnColumns) {
    const std::vector<CAccList> rows = {Item("1", "A", 5, "01.01.2024", CAccList::kCurrencyForm, "840"),
                                        Item("2", "A", 5, "01.01.2024", CAccList::kCurrencyForm, "978"),
                                        Item("3", "A", 5, "01.01.2024", CAccList::kCurrencyForm, "USD")};
    // Column 4 is the currency in this form, where the beneficiary form has the date. Compared as
    // plain text, "USD" would come after the digits; here it must come before 840 and 978.
    EXPECT_EQ("3 1 2 ", Numbers(rows, {4}));
    EXPECT_EQ("840", rows[0].ColumnText(4));
    EXPECT_EQ("01.01.2024", rows[0].ColumnText(5));
}

// GetData and Compare take keys, which are not the column numbers: key 2 gives an empty text
// although column 2, the account, is "A".
TEST(OrderItem, ReadsAndComparesByItsKeys) {
    CAccList a = Item("1", "A", 5, "01.01.2024"), b = Item("2", "A", 5, "01.01.2024");
    a.Status = "Подготовлен";
    // Filled beforehand so that the empty string below proves the call wrote to the buffer.
    char text[16] = "x";
    EXPECT_EQ(1, a.GetData(2, text, sizeof text));
    EXPECT_STREQ("", text);
    a.GetData(8, text, sizeof text);
    EXPECT_EQ(std::string("Подготовлен"), text);
    // Starts at 7 for the same reason: the 0 read back must come from GetData, even though the
    // item's amount is 5.
    Money m(7);
    a.GetData(0, &m);
    EXPECT_EQ(0, m.ToDouble());
    EXPECT_EQ(-1, a.Compare(0, &b));
    EXPECT_EQ(0, a.Compare(2, &b));
    // The currency form names the state by key 4.
    CAccList c = Item("1", "A", 5, "", CAccList::kCurrencyForm);
    c.Status = "Готов";
    c.GetData(4, text, sizeof text);
    EXPECT_EQ(std::string("Готов"), text);
}

class OrderList : public JournalTest {
protected:
    // Fills in just the form, the dialog class and the accepted query types. The texts stay empty
    // and the resource function is null, as these tests call the list reading alone and open no
    // dialog.
    recall::sRecallKind Kind(recall::Form form, std::vector<long> types) {
        return {"Test", "Test", 0, form, "CTestDlg", std::move(types), "", "", "", "", "", "", "", nullptr};
    }
};

TEST_F(OrderList, ListsTheAccountsOrdersOfThePeriodWithTheirWholeValues) {
    // 300 characters, far beyond what a picker column would need, to show that the list keeps the
    // value uncut.
    const std::string longName(300, 'N');
    // Stores an order of type 9. With complete set to false the Bank2 parameter is left out, while
    // the rest stays the same.
    const auto order = [&](const char* number, const char* account, const char* entered,
                           bool complete = true) {
        std::vector<std::pair<const char*, const char*>> p = {
            {"N_plt", number}, {"DatePlt", "01.03.2024"},     {"Acc", account},
            {"004", "10"},     {"KorName", longName.c_str()}, {"KorAcc", "X"},
            {"MFO2", "795"}};
        if (complete) p.push_back({"Bank2", "Б"});
        return Store(9, p, 16, 1, entered);
    };
    // Of the six orders two qualify. Order 3 is entered at the next midnight, 4 is of account B, 5
    // lacks Bank2 and 6 is of type 18. Each has at most the same DatePlt, so the period must be
    // applied to the time of entry.
    order("1", "A", "2024-03-01 00:00:00.000");
    order("2", "A", "2024-03-01 23:59:59.500");
    order("3", "A", "2024-03-02 00:00:00.000");
    order("4", "B", "2024-03-01 12:00:00.000");
    order("5", "A", "2024-03-01 12:00:00.000", false);
    Store(18, {{"N_plt", "6"}}, 16, 1, "2024-03-01 12:00:00.000");
    recall::sOrderFilter who;
    who.account = "A";
    who.from = Date("01.03.2024", DATE_DDMMYYYY);
    // Order 2 was entered at 23:59:59.500, half a second after this bound, and must still be
    // listed: the last second counts as a whole.
    who.to = Date("01.03.2024 23:59:59", DATE_DDMMYYYY_HHMMSS);
    std::vector<CAccList> rows;
    ASSERT_TRUE(recall::LoadOrders(Kind(recall::Form::Order, {9}), who, rows));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("1", rows[0].Number);
    EXPECT_EQ("2", rows[1].Number);
    EXPECT_EQ(longName, rows[0].ReceiverName);
    EXPECT_EQ(10, rows[0].Amount.ToDouble());

    // The tables are not there: the list is said to be unread.
    Exec("ALTER TABLE OrnQueryInputParam RENAME TO OrnQueryInputParamAway");
    // Emptied first, so that the check for no rows speaks of the failed call and not of the
    // earlier result.
    rows.clear();
    EXPECT_FALSE(recall::LoadOrders(Kind(recall::Form::Order, {9}), who, rows));
    EXPECT_TRUE(rows.empty());
    // The checks since the renaming are EXPECTs, which do not leave the test, so the table gets
    // its name back even when one fails.
    Exec("ALTER TABLE OrnQueryInputParamAway RENAME TO OrnQueryInputParam");
}

// Another officer's order of a type the user sees but may not view is not
// offered: the picker shows its payee, account, bank and amount.
TEST_F(OrderList, OffersAnotherOfficersOrderOnlyWhereTheRightsLetTheUserViewIt) {
    const long me = GetGlobalData()->CurrOfficer, other = me + 1;
    const auto order = [&](const char* number, long officer) {
        return Store(9,
                     {{"N_plt", number},
                      {"DatePlt", "01.03.2024"},
                      {"Acc", "A"},
                      {"004", "10"},
                      {"KorName", "K"},
                      {"KorAcc", "X"},
                      {"MFO2", "795"},
                      {"Bank2", "B"}},
                     16, officer, "2024-03-01 10:00:00.000");
    };
    order("1", me);
    order("2", other);
    recall::sOrderFilter who;
    who.account = "A";
    who.from = Date("01.03.2024", DATE_DDMMYYYY);
    who.to = Date("01.03.2024 23:59:59", DATE_DDMMYYYY_HHMMSS);
    // Reads the list anew at each call, so the same filter can be tried before and after the
    // rights change. EXPECT_TRUE is needed here because ASSERT macros cannot be used in a function
    // that returns a value.
    const auto numbers = [&] {
        std::vector<CAccList> rows;
        EXPECT_TRUE(recall::LoadOrders(Kind(recall::Form::Order, {9}), who, rows));
        std::string out;
        for (const CAccList& r : rows)
            out += r.Number + " ";
        return out;
    };
    EXPECT_EQ("1 2 ", numbers());
    // Gives the current user a rights row for type 9 that allows seeing but not viewing. The
    // user's own order 1 must stay in the list, and only order 2 goes.
    ASSERT_EQ(1, Exec("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES (" +
                      std::to_string(me) + ", 9, 1, 0, 0)"));
    EXPECT_EQ("1 ", numbers());
}

TEST_F(OrderList, ListsCurrencyOrdersByTheirNumberUnderEitherName) {
    // Type 48 keeps its number under N_plt, the other three under Number. Type 9 is stored as well
    // but not asked for below, so three rows are expected of four records.
    for (auto [type, name] : {std::pair{18L, "Number"}, {48L, "N_plt"}, {49L, "Number"}, {9L, "Number"}}) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.Err.Status = 16;
        q.Account = Account(3012, 12345678, 9);
        for (auto [n, v] : {std::pair{name, "N"}, {"Date", "01.03.2024"}, {"026", "840"}, {"005", "12.5"}})
            q.AddParam(sInputParam(0, 0, n, v));
        ASSERT_EQ(1, q.Insert(&sql, 1));
    }
    recall::sOrderFilter who;
    who.national = Account(3012, 12345678, 9);
    // The period starts at the zero date, and its end is moved to hour 23 so that records inserted
    // a moment ago fall inside it.
    who.from = Date(0L);
    who.to = Date();
    who.to.SetHour(23);
    std::vector<CAccList> rows;
    // With IBAN mode off the account is matched by who.national. Its text is balance, client and
    // key run together: 3012, 12345678 and 9 give 3012123456789.
    GetGlobalData()->IbanMode = 0;
    ASSERT_TRUE(recall::LoadOrders(Kind(recall::Form::CurrencyOrder, {18, 48, 49}), who, rows));
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("3012123456789", rows[0].Account);
    EXPECT_EQ("840", rows[0].Currency);
    EXPECT_EQ(18, rows[0].QueryType);
    EXPECT_EQ(48, rows[1].QueryType);
}

} // namespace recall_orders
} // namespace jt
