#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "account.h"
#include "nbaccount.h"

namespace {

std::string Str(const Account& a, int compact) {
    char buf[Account::StrSize];
    return a.ToStr(buf, compact);
}

std::string Str(const NBAccount& a, int flag) {
    char buf[NBAccount::StrSize];
    return a.ToStr(buf, flag);
}

} // namespace

TEST(Account, ReadsTextInBothLayouts) {
    struct Case {
        const char* text;
        long balance, client, key;
    } cases[] = {
        {"3012000000017", 3012, 1, 7},
        {"3012 00000001 7", 3012, 1, 7},
        {"3012 1 7", 3012, 1, 7},
        {"3012 000000017", 3012, 1, 7},
        {"  3012\t1\n7  ", 3012, 1, 7},
        {"9999 99999999 9", 9999, 99999999, 9},
        {"0000 00000000 0", 0, 0, 0},
        {"3012-00000001-7", 0, 0, 0}, // a hyphen is neither digit nor blank
        {"", 0, 0, 0},
        {"+3012 1 7", 0, 0, 0},
        {"3012 1", 0, 0, 0},
        // Each reading takes what it can and leaves the rest unread, as sscanf does.
        {"12345 1 7", 1234, 5, 1}, // the first reading fails the range, the fixed widths pass
        {"99999999999999999999999 1 7", 9999, 99999999, 9}, // the fixed widths take the first 13 digits
        {"3012 100000000 7", 3012, 10000000, 0},            // second reading: 3012 / 10000000 / 0
        // Texts a bank-made query's block may not name its account by (the account whole, 13
        // digits, is its rule and refuses these there); read here as any account text is.
        {"30121234567890000", 3012, 12345678, 9},
        {"30121234567891", 3012, 12345678, 9},
        {"301212345678900000000000000", 3012, 12345678, 9},
        {"3012 12345678 9 5", 3012, 12345678, 9},
        {"3012123456789 ", 3012, 12345678, 9},
    };
    for (const Case& c : cases) {
        Account a(c.text);
        EXPECT_EQ(c.balance, a.GetBalance()) << c.text;
        EXPECT_EQ(c.client, a.GetClient()) << c.text;
        EXPECT_EQ(c.key, a.GetKey()) << c.text;
    }
    EXPECT_TRUE(Account(static_cast<const char*>(nullptr)) == 0L);
}

TEST(Account, PartsOutOfRangeGiveTheEmptyAccount) {
    EXPECT_TRUE(Account(10000, 1, 1) == 0L);
    EXPECT_TRUE(Account(1, 100000000, 1) == 0L);
    EXPECT_TRUE(Account(1, 1, 10) == 0L);
    EXPECT_TRUE(Account(-1, 1, 1) == 0L);
    Account max(9999, 99999999, 9);
    EXPECT_EQ(9999, max.GetBalance());
    EXPECT_EQ(99999999, max.GetClient());
    EXPECT_EQ(9, max.GetKey());
    max.Reset(1, 2, 30);
    EXPECT_TRUE(max == 0L);
}

TEST(Account, TheIbanFormKeepsAKeyPartOfMoreThanOneDigit) {
    // Balance 0, the IBAN account's ID and the account's currency as the key part.
    struct Case {
        long balance, client, key;
        bool kept;
    } cases[] = {
        {0, 5, 933, true},  {0, 99999999, 840, true},   {0, 5, 0, true},
        {0, 0, 933, false}, // no IBAN account without an ID
        {0, 5, -1, false},  {0, 100000000, 933, false}, {3012, 5, 933, false},
    };
    for (const Case& c : cases) {
        Account a(c.balance, c.client, c.key);
        if (c.kept) {
            EXPECT_EQ(c.client, a.GetClient()) << c.client << " " << c.key;
            EXPECT_EQ(c.key, a.GetKey()) << c.client << " " << c.key;
        } else {
            EXPECT_TRUE(a == 0L) << c.balance << " " << c.client << " " << c.key;
        }
    }
}

TEST(Account, WritesCompactAndSpacedForms) {
    EXPECT_EQ("3012000000017", Str(Account(3012, 1, 7), 1));
    EXPECT_EQ("3012 00000001 7", Str(Account(3012, 1, 7), 0));
    EXPECT_EQ("0000000000000", Str(Account(), 1));
    EXPECT_EQ("0000 00000000 0", Str(Account(), 0));
    EXPECT_EQ("9999 99999999 9", Str(Account(9999, 99999999, 9), 0));
    // Exactly the contract's 16 characters with the terminator, never more.
    char buf[Account::StrSize + 4];
    std::memset(buf, '#', sizeof buf);
    Account(9999, 99999999, 9).ToStr(buf, 0);
    EXPECT_EQ('#', buf[Account::StrSize]);
}

TEST(Account, AssignsAndCompares) {
    Account a("3012 1 7");
    a = 5L;
    EXPECT_EQ(3012, a.GetBalance()); // only 0 clears
    a = 0;
    EXPECT_TRUE(a == 0L);
    EXPECT_TRUE(a == 0);
    EXPECT_TRUE(a == 0u);
    a = "3012 1 7";
    a = 0u;
    EXPECT_TRUE(a == 0);
    a = "3012 1 7";
    EXPECT_TRUE(a != 0L);

    Account x(1, 2, 3), y(1, 3, 0), z(2, 0, 0);
    EXPECT_TRUE(x < y);
    EXPECT_TRUE(y < z);
    EXPECT_TRUE(x <= x);
    EXPECT_TRUE(x >= x);
    EXPECT_FALSE(x > y);
    EXPECT_TRUE(z > x);
    EXPECT_TRUE(x == Account(1, 2, 3));
    EXPECT_TRUE(x != y);
    // Each part equal to the number.
    EXPECT_TRUE(Account(1, 1, 1) == 1L);
    EXPECT_FALSE(Account(1, 1, 2) == 1L);
}

TEST(Account, RemovesEverythingButLettersAndDigits) {
    char text[] = "BY 20-akbb 3602 9110 1000 4000 0000";
    EXPECT_STREQ("BY20akbb36029110100040000000", _rmnoalnum(text));
    char cyrillic[] = "Счёт 3012/1";
    EXPECT_STREQ("30121", _rmnoalnum(cyrillic));
    EXPECT_EQ(nullptr, _rmnoalnum(nullptr));
}

TEST(NBAccount, ReadsPrefixAndAccount) {
    struct Case {
        const char* text;
        long prefix, balance, client, key;
    } cases[] = {
        {"3012000000017", 0, 3012, 1, 7},    {"00091 3012 00000001 7", 91, 3012, 1, 7},
        {"913012000000017", 91, 3012, 1, 7}, {"301200000001", 0, 0, 0, 0}, // 12 digits
        {"ab3012000000017", 0, 3012, 1, 7},  // a front that is no number gives 0
        {"91 3012-0000001-7", 913, 0, 0, 0}, // the last 13 characters are no account; the front reads 913
    };
    for (const Case& c : cases) {
        NBAccount a(c.text);
        EXPECT_EQ(c.prefix, a.GetNoneBal()) << c.text;
        EXPECT_EQ(c.balance, a.GetAccount().GetBalance()) << c.text;
        EXPECT_EQ(c.client, a.GetAccount().GetClient()) << c.text;
        EXPECT_EQ(c.key, a.GetAccount().GetKey()) << c.text;
    }
}

TEST(NBAccount, WritesAndReadsBack) {
    NBAccount a(91, 3012, 1, 7);
    EXPECT_EQ("000913012000000017", Str(a, 1));
    EXPECT_EQ("00091 3012 00000001 7", Str(a, 0));
    EXPECT_EQ("00091 3012 00000001 7", Str(a, 2)); // any flag but 1 gives the spaced form
    EXPECT_TRUE(NBAccount(Str(a, 0).c_str()) == a);
    EXPECT_TRUE(NBAccount(Str(a, 1).c_str()) == a);
    NBAccount b;
    b = "000913012000000017";
    EXPECT_TRUE(a == b);

    // A prefix beyond five digits stays within the contract's 22 characters.
    char buf[NBAccount::StrSize + 4];
    std::memset(buf, '#', sizeof buf);
    NBAccount(2000000000L, 9999, 99999999, 9).ToStr(buf, 0);
    EXPECT_EQ('#', buf[NBAccount::StrSize]);
    EXPECT_EQ(NBAccount::StrSize - 1, static_cast<int>(std::strlen(buf)));
}

TEST(NBAccount, OrdersByPrefixThenAccount) {
    NBAccount a(1, 9999, 1, 1), b(2, 1, 1, 1), c(2, 1, 1, 2);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(c > a);
    const NBAccount& ca = a;
    EXPECT_TRUE(ca < b);
    EXPECT_TRUE(a != b);
    NBAccount(1, 10000, 1, 1).GetNoneBal();
    EXPECT_TRUE(NBAccount(5, 10000, 1, 1) == NBAccount(5, 0, 0, 0)); // the account part follows Account
}
