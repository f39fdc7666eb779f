// The rows of a statement from its answer lines, their filter and their order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "vpskrows.h"

namespace {

std::vector<sAnswerItem> Lines(std::initializer_list<std::pair<const char*, const char*>> lines) {
    std::vector<sAnswerItem> items;
    for (auto& [k, v] : lines) {
        sAnswerItem item;
        item.Key = k;
        item.Value = v;
        items.push_back(item);
    }
    return items;
}

Date D(const char* text) {
    return Date(text, DATE_DDMMYYYY);
}

// Lines handed over one by one as they are read give the rows a parse of the
// whole list gives, and a row stays where it was made as more follow; lines
// made into rows on a thread of their own (over several batches) give the
// same rows and statement.
TEST(VpskRows, LinesTakenAsTheyComeMakeTheSameRows) {
    constexpr int kDocs = 500; // 2,500 lines and more: more than one batch of the pipe
    std::vector<std::pair<std::string, std::string>> lines{{"Acc", "BY20AKBB30120000000000000000"},
                                                           {"KeySign", "K1"}};
    for (int i = 0; i < kDocs; ++i) {
        const std::string n = std::to_string(i);
        lines.insert(lines.end(), {{"DocDate", "01.03.2017"},
                                   {"Num", n},
                                   {"Db", n + ".25"},
                                   {"KorName", std::string(300, 'K') + n},
                                   {"Nazn", "Оплата " + n}});
    }
    lines.push_back({"BANK_SIG", "S1"});
    std::vector<sAnswerItem> items;
    for (auto& [k, v] : lines) {
        sAnswerItem& item = items.emplace_back();
        item.Key = k.c_str();
        item.Value = v.c_str();
    }
    std::vector<sVpskRow> whole;
    VpskRows streamed, piped;
    sVpskStatement a, b, c;
    ParseVpskAnswers(items, false, 9, whole, a);
    CVpskRowsBuilder builder(false, 9, streamed, b);
    const sVpskRow* first = nullptr;
    for (auto& [k, v] : lines) {
        builder.Add(k, v);
        if (!first && !streamed.empty()) first = &streamed.front();
    }
    builder.Finish();
    {
        CVpskRowsBuilder made(false, 9, piped, c);
        CVpskRowsPipe pipe(made);
        for (auto& [k, v] : lines)
            pipe.Add(k, v);
        pipe.Finish();
    }
    EXPECT_EQ(first, &streamed.front());
    ASSERT_EQ(static_cast<size_t>(kDocs), whole.size());
    ASSERT_EQ(whole.size(), streamed.size());
    ASSERT_EQ(whole.size(), piped.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<long>(i + 1), streamed[i].Num);
        EXPECT_EQ(whole[i].DocNum, streamed[i].DocNum);
        EXPECT_EQ(255, streamed[i].KorName.GetLength());
        EXPECT_EQ(whole[i].KorName, streamed[i].KorName);
        EXPECT_EQ(whole[i].Purpose, streamed[i].Purpose);
        EXPECT_DOUBLE_EQ(whole[i].Amount.ToDouble(), streamed[i].Amount.ToDouble());
        EXPECT_EQ(i == 0, !streamed[i].Account.IsEmpty());
        EXPECT_EQ(streamed[i].Num, piped[i].Num);
        EXPECT_EQ(streamed[i].DocNum, piped[i].DocNum);
        EXPECT_EQ(streamed[i].KorName, piped[i].KorName);
        EXPECT_EQ(streamed[i].Purpose, piped[i].Purpose);
        EXPECT_EQ(streamed[i].Account, piped[i].Account);
        EXPECT_DOUBLE_EQ(streamed[i].Amount.ToDouble(), piped[i].Amount.ToDouble());
    }
    EXPECT_DOUBLE_EQ(kDocs - 1 + 0.25, streamed.back().Amount.ToDouble());
    EXPECT_EQ("K1", c.KeySign);
    EXPECT_EQ("S1", c.BankSig);
}

// Rows put in order as they are made (a run at a time, the one still open
// left for later) come out in the order one stable sort of them all gives,
// equal dates in the order of the answer: through the pipe's batches and with
// runs of a few lines, in a rouble and a currency statement.
TEST(VpskRows, RowsOrderedAsTheyAreMadeAreInTheOrderOfOneSort) {
    constexpr int kDocs = 1500; // 6,000 lines: several batches of the pipe
    std::vector<std::pair<std::string, std::string>> lines;
    for (int i = 0; i < kDocs; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d.03.2017", 1 + (i * 7) % 13);
        lines.insert(lines.end(),
                     {{"DocDate", date}, {"Num", std::to_string(i)}, {"Db", "1.00"}, {"DebQ", "2.00"}});
    }
    for (const bool currency : {false, true})
        for (const int runLines : {0, 37}) {
            SCOPED_TRACE(testing::Message() << "currency " << currency << ", runs of " << runLines);
            const int edition = currency ? 9 : 0;
            VpskRows rows;
            sVpskStatement statement;
            CVpskRowsOrder order(currency, edition, {1});
            CVpskRowsBuilder builder(currency, edition, rows, statement, &order);
            if (runLines == 0) {
                CVpskRowsPipe pipe(builder);
                for (auto& [k, v] : lines)
                    pipe.Add(k, v);
                pipe.Finish();
            } else {
                for (size_t i = 0; i < lines.size(); ++i) {
                    builder.Add(lines[i].first, lines[i].second);
                    if (i % runLines == 0) builder.Settle();
                }
                builder.Finish();
            }
            std::vector<sVpskRow*> sorted;
            for (sVpskRow& row : rows)
                sorted.push_back(&row);
            SortVpskRows(sorted.begin(), sorted.end(), currency, edition, {1});
            ASSERT_EQ(static_cast<size_t>(kDocs), rows.size());
            EXPECT_EQ(sorted, order.Rows());
            EXPECT_EQ("0", order.Rows().front()->DocNum);
            EXPECT_EQ(D("13.03.2017"), order.Rows().back()->OperDate);
        }
}

// An account named again is the account its text names; an impossible one is
// passed over each time it comes, and the row keeps what it had.
TEST(VpskRows, AnAccountNamedAgainReadsAsItsText) {
    const char* const good = "BY20AKBB30120000000000000097";
    const char* const other = "BY20 AKBB 3012 0000 0000 0000 0001";
    const std::string tooLong(40, '7');
    VpskRows rows;
    sVpskStatement st;
    CVpskRowsBuilder builder(false, 5, rows, st);
    for (const char* acc : {good, other, tooLong.c_str(), good, tooLong.c_str(), other}) {
        builder.Add("DocDate", "01.03.2017");
        builder.Add("Acc", good);
        builder.Add("Acc", acc);
    }
    builder.Finish();
    ASSERT_EQ(6u, rows.size());
    const IBAN first(good), second(other);
    for (size_t i : {0u, 2u, 3u, 4u})
        EXPECT_EQ(first, rows[i].Account) << i;
    for (size_t i : {1u, 5u})
        EXPECT_EQ(second, rows[i].Account) << i;
    EXPECT_EQ(0, rows[1].Account.ErrorCode());
}

// A document's ID is read as the C library reads a number, whatever its text.
TEST(VpskRows, ADocumentIdIsReadAsTheCLibraryReadsIt) {
    for (const char* text : {"100001", "0", "1e3", "0x10", " 12", "12abc", "-5", ".5", "",
                             "99999999999999999999", "1.7976931348623159e308"}) {
        SCOPED_TRACE(text);
        VpskRows rows;
        sVpskStatement st;
        CVpskRowsBuilder builder(false, 5, rows, st);
        builder.Add("DocDate", "01.03.2017");
        builder.Add("DocID", text);
        builder.Finish();
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(std::atof(text), rows[0].DocID);
    }
}

TEST(VpskRows, RoubleAnswerLinesBecomeRows) {
    // Lines before the first document belong to it; an impossible date still opens a document.
    const auto items = Lines({{"Acc", "BY20AKBB30120000000000000000"},
                              {"DocDate", "01.03.2017"},
                              {"Db", "10.00"},
                              {"Credit", "0.00"},
                              {"Nazn", "Оплата"},
                              {"Nazn2", "по счету"},
                              {"IsRTF", "1"},
                              {"DocSubType", "16"},
                              {"KeySign", "K-1"},
                              {"Unknown", "x"},
                              {"DocDate", "32.03.2017"},
                              {"IsRTF", "7"},
                              {"OpDate", "not a date"},
                              {"Db", "abc"},
                              {"Credit", "5.00-"}}); // read only in part: no amount
    std::vector<sVpskRow> rows;
    sVpskStatement statement;
    ParseVpskAnswers(items, false, 3, rows, statement);
    ASSERT_EQ(2u, rows.size());
    char account[64] = {};
    rows[0].Account.Get(account, sizeof account, IBAN_STORED);
    EXPECT_STREQ("BY20AKBB30120000000000000000", account);
    EXPECT_EQ(D("01.03.2017"), rows[0].OperDate);
    EXPECT_DOUBLE_EQ(10.0, rows[0].Amount.ToDouble());
    EXPECT_EQ(CString("BYR"), rows[0].Currency);
    EXPECT_EQ(CString("Оплатапо счету"), rows[0].Purpose);
    EXPECT_EQ(2, rows[0].IsRTF);
    EXPECT_EQ(16, rows[0].SubType);
    EXPECT_EQ(CString("Внутреннее платежное поручение"), rows[0].KindName);
    EXPECT_EQ(CString("K-1"), statement.KeySign);
    EXPECT_EQ(0, rows[1].OperDate.ToLong());
    EXPECT_EQ(0, rows[1].IsRTF);
    EXPECT_EQ(0, rows[1].DocDate.ToLong());
    EXPECT_DOUBLE_EQ(0.0, rows[1].Amount.ToDouble());
    EXPECT_EQ(0, rows[0].Num); // ordinals only in editions 9 and 15

    // Without "DocDate" there are no rows.
    rows.clear();
    ParseVpskAnswers(Lines({{"Db", "1.00"}}), false, 3, rows, statement);
    EXPECT_TRUE(rows.empty());
}

TEST(VpskRows, KindWordsOfEditionsNineAndFifteen) {
    struct Case {
        int edition;
        const char* operDate;
        const char* word;
        bool currency;
        const char* kind;
        long code;
    };
    const Case cases[] = {
        {9, "01.01.2014", "MemorialOrder", false, "Платежный ордер", 4},
        {9, "31.12.2013", "MemorialOrder", false, "Мемориальный ордер", 4},
        {15, "01.01.2014", "PaymentRequest", false, "Платежное требование", 8},
        {9, "01.01.2014", "PaymentRequest", true, "", 0},
        {9, "01.01.2014", "PaymentOrderCUR", true, "Платежное поручение", 1},
        {3, "01.01.2014", "MemorialOrder", false, "", 0},
    };
    for (const Case& c : cases) {
        std::vector<sVpskRow> rows;
        sVpskStatement st;
        ParseVpskAnswers(Lines({{"DocDate", c.operDate}, {"DocType", c.word}}), c.currency, c.edition, rows,
                         st);
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(CString(c.kind), rows[0].KindName) << c.word << " " << c.edition;
        EXPECT_EQ(c.code, rows[0].SubType) << c.word << " " << c.edition;
        EXPECT_EQ(c.edition == 3 ? 0 : 1, rows[0].Num);
    }
}

TEST(VpskRows, CurrencySumsAreMadeWhenTheDocumentCloses) {
    std::vector<sVpskRow> rows;
    sVpskStatement st;
    ParseVpskAnswers(Lines({{"DocDate", "01.03.2017"},
                            {"DebQ", "100.00"},
                            {"CreQ", "0.00"},
                            {"Deb", "5.00"},
                            {"Cre", "2.50"},
                            {"I2", "USDX"},
                            {"Db", "9.00"},
                            {"Nazn", " x"}}),
                     true, 3, rows, st);
    ASSERT_EQ(1u, rows.size());
    EXPECT_DOUBLE_EQ(100.0, rows[0].Amount.ToDouble());
    EXPECT_DOUBLE_EQ(7.5, rows[0].Amount2.ToDouble());
    EXPECT_EQ(CString("USD"), rows[0].Currency);
    EXPECT_DOUBLE_EQ(100.0, rows[0].Debit.ToDouble());
    EXPECT_TRUE(rows[0].Purpose.IsEmpty());
}

sVpskRow Row(const char* account, double debit, double credit, const char* num = "") {
    sVpskRow r;
    r.Account = IBAN(account);
    r.Debit = Money(debit);
    r.Credit = Money(credit);
    r.Amount = Money(debit + credit);
    r.DocNum = num;
    return r;
}

std::vector<CString> Order(std::vector<sVpskRow>& rows, std::vector<int> keys, int edition = 3) {
    std::vector<sVpskRow*> p;
    for (auto& r : rows)
        p.push_back(&r);
    SortVpskRows(p.begin(), p.end(), false, edition, keys);
    std::vector<CString> out;
    for (auto* r : p)
        out.push_back(r->DocNum);
    return out;
}

TEST(VpskRows, OrderByColumnKeys) {
    std::vector<sVpskRow> rows = {Row("BY1", 5, 0, "d5"), Row("BY1", 0, 3, "c3"), Row("BY1", 2, 0, "d2")};
    EXPECT_EQ((std::vector<CString>{"d2", "d5", "c3"}), Order(rows, {4}));
    // Equal accounts answer "after": the earlier order stays, later keys are not asked.
    EXPECT_EQ((std::vector<CString>{"d5", "c3", "d2"}), Order(rows, {2, 6}));
    // A key the layout does not know changes nothing.
    EXPECT_EQ((std::vector<CString>{"d5", "c3", "d2"}), Order(rows, {9}));
    std::vector<sVpskRow> amounts = {Row("BY1", 5, 0, "5"), Row("BY1", -10, 0, "-10"),
                                     Row("BY1", -2, 0, "-2")};
    EXPECT_EQ((std::vector<CString>{"-10", "-2", "5"}), Order(amounts, {5}));
    // Edition 9: key 8 is the document date.
    rows[0].DocDate = D("03.01.2020");
    rows[1].DocDate = D("01.01.2020");
    rows[2].DocDate = D("02.01.2020");
    EXPECT_EQ((std::vector<CString>{"c3", "d2", "d5"}), Order(rows, {8}, 9));
    EXPECT_EQ((std::vector<CString>{"d2", "d5", "c3"}), Order(rows, {6, 8}, 9));
}

TEST(VpskRows, DistinctAccountsOfTheFilterAreSortedOnce) {
    const char* c = "BY86AKBB30120000000000000003";
    const char* a = "BY20AKBB30120000000000000001";
    const char* b = "BY54AKBB30120000000000000002";
    std::vector<sVpskRow> rows = {Row(c, 1, 0), Row(c, 1, 0), Row(a, 1, 0), Row(b, 1, 0),
                                  Row(c, 1, 0), Row(a, 1, 0), Row(b, 1, 0)};
    std::vector<sVpskRow*> all;
    for (sVpskRow& r : rows)
        all.push_back(&r);
    std::vector<CString> texts;
    for (const IBAN& account : DistinctAccounts(all)) {
        char text[64] = {};
        account.Get(text, sizeof text, IBAN_STORED);
        texts.push_back(text);
    }
    EXPECT_EQ((std::vector<CString>{a, b, c}), texts);
    EXPECT_TRUE(DistinctAccounts({}).empty());
}

// Gathered as the rows are made, the accounts are those the shown rows give:
// an account written in two cases is its first shown row's, not its first made.
TEST(VpskRows, AccountsGatheredAsTheRowsAreMadeAreTheShownRowsOwn) {
    const char* a = "BY20AKBB30120000000000000001";
    const char* b = "BY54AKBB30120000000000000002";
    const char* lower = "by54akbb30120000000000000002";
    const struct {
        std::vector<const char*> made; // shown the other way round
        std::vector<CString> shown;
    } cases[] = {
        {{b, a, b, a}, {a, b}},
        {{lower, a, b}, {a, b}},
        {{b, a, lower}, {a, lower}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<sVpskRow> rows;
        for (const char* account : c.made)
            rows.push_back(Row(account, 1, 0));
        sVpskRowsSummary summary;
        std::vector<sVpskRow*> shown;
        for (sVpskRow& r : rows) {
            summary.Add(r);
            shown.insert(shown.begin(), &r);
        }
        std::vector<CString> texts;
        for (const IBAN& account : DistinctAccounts(summary, shown)) {
            char text[64] = {};
            account.Get(text, sizeof text, IBAN_STORED);
            texts.push_back(text);
        }
        EXPECT_EQ(c.shown, texts) << c.made.size() << " rows";
    }
}

TEST(VpskRows, FilterByAccountDatesAndTypes) {
    sVpskRow a = Row("BY20AKBB30120000000000000000", 1, 0);
    a.OperDate = D("02.03.2017");
    a.DocDate = D("01.02.2017");
    a.SubType = 0;
    sVpskRow b = a;
    b.SubType = 64;
    sVpskFilter f;
    f.OperFrom = D("01.03.2017");
    f.OperTo = D("31.03.2017");
    f.DocFrom = D("01.03.2017");
    f.DocTo = D("31.03.2017");
    std::strcpy(f.Flags, "11111111");
    struct Case {
        int edition;
        const char* flags;
        const char* account;
        bool a, b;
    };
    const Case cases[] = {
        {3, "11111111", "", false, false},  // the document date is outside
        {5, "11111111", "", true, false},   // edition 5: no document range, no code 64
        {15, "11110111", "", false, false}, // no subtype hidden
        {6, "11111111", "BY20AKBB30120000000000000000", true, false}, // the chosen account
        {6, "11111111", "BY86AKBB30120000000000000001", false, false},
    };
    for (const Case& c : cases) {
        std::strcpy(f.Flags, c.flags);
        f.Account = *c.account ? IBAN(c.account) : IBAN();
        EXPECT_EQ(c.a, VpskRowPasses(a, f, c.edition)) << c.edition << c.flags;
        EXPECT_EQ(c.b, VpskRowPasses(b, f, c.edition)) << c.edition << c.flags;
    }
    f.DocFrom = D("01.01.2017");
    std::strcpy(f.Flags, "11111111");
    f.Account = IBAN();
    EXPECT_TRUE(VpskRowPasses(b, f, 3));
}

} // namespace
