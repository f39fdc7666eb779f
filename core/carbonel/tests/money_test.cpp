/*
 * Checks Money from construction through reading, writing, arithmetic and comparison. Three rules
 * run through the tests: construction from a number rounds to two decimals and clamps to
 * Money::Limit, arithmetic in place keeps the plain double, and comparison goes by two decimals.
 * Reading and writing depend on delimiters shared by the whole process, which the fixture resets
 * around each test, or on a MoneyDelimScope that covers one thread. Text from outside goes through
 * stricter readers that refuse what Money itself would read in part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "money.h"
#include "platform/win/types.h"

namespace {

// The result is copied into a string, so it outlives the local buffer.
std::string Str(const Money& m) {
    char buf[Money::StrSize];
    return m.ToStr(buf);
}

// Every test starts and ends with the default delimiters.
class MoneyTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Resets the two delimiters but not groupdigits. A test that changes groupdigits has to put
    // back 3 itself, or later tests group their digits differently.
    static void Reset() {
        Money::SetDelimThousand(',');
        Money::SetDelimDecimal('.');
    }
};

TEST_F(MoneyTest, RoundsHalfAwayFromZeroAndClamps) {
    struct Case {
        double in;
        double out;
    } cases[] = {
        {0.004, 0.0},
        {0.005, 0.01},
        {-0.005, -0.01},
        {-0.004, 0.0},
        {1.005, 1.01}, // the added half cent carries the binary 1.00499.. over
        {2.675, 2.68},
        {-2.675, -2.68},
        {1234.5649, 1234.56},
        {1e20, 922337203685477.0},
        {-1e20, -922337203685477.0},
        {922337203685477.0, 922337203685477.0},
        {922337203685476.99, 922337203685477.0},
    };
    // In the last row the input is already a whole amount: near 9.2e14 neighbouring doubles lie
    // 0.125 apart, so 922337203685476.99 is held as 922337203685477.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.out, Money(c.in).ToDouble()) << c.in;
    // Needs signbit, because 0.0 and -0.0 compare equal in the checks above.
    EXPECT_FALSE(std::signbit(Money(-0.004).ToDouble())); // no negative zero
    // Not-a-number becomes zero and does not spread into later sums.
    EXPECT_EQ(0.0, Money(std::nan("")).ToDouble());
}

TEST_F(MoneyTest, BuildsFromWholeNumbersOfAnyType) {
    // None of these may be taken for a text.
    EXPECT_EQ(0.0, Money(0).ToDouble());
    EXPECT_EQ(5.0, Money(5u).ToDouble());
    EXPECT_EQ(7.0, Money(7L).ToDouble());
    EXPECT_EQ(8.0, Money(static_cast<unsigned long long>(8)).ToDouble());
    Money m(3.0);
    // A literal 0 is also a null pointer constant, so this line would stop compiling or pick the
    // text overload if the one for int were missing. The 3.0 before it makes the change visible.
    m = 0;
    EXPECT_EQ(0.0, m.ToDouble());
    // DWORD is an unsigned long in the Windows types, distinct from unsigned int, and needs an
    // overload that fits it exactly.
    m = static_cast<DWORD>(9);
    EXPECT_EQ(9.0, m.ToDouble());
    EXPECT_TRUE(m == 9);
}

TEST_F(MoneyTest, ReadsTextWithTheDelimiters) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1 234,56", 123456.0}, // blank and ',' are both skipped
        {"1,234.50", 1234.5},
        {"1.500", 1.5}, // trailing zeros go before the decimals are counted
        {"10.0", 10.0},
        {"100", 100.0},
        {"", 0.0},
        {"-12.34", -12.34},
        {".5", 0.5},
        {"-", 0.0},
        {"1-2", 1.0}, // reading stops where the number ends
        {"99999999999999999999", 922337203685477.0},
        {"9999999999999.99", 9999999999999.99},   // the most digits the fast way takes
        {"99999999999999.99", 99999999999999.99}, // one more: read the long way
        {"0000000000000000000000012.5", 12.5},
        {"-922,337,203,685,477.00", -922337203685477.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.value, Money(c.text).ToDouble()) << c.text;
    // The cast selects the text constructor, for which null counts as zero.
    EXPECT_EQ(0.0, Money(static_cast<const char*>(nullptr)).ToDouble());
    // Only the first 99 characters count.
    std::string longText = "1" + std::string(97, ' ') + "2" + "3";
    // The 1, the 97 blanks and the 2 fill the 99 characters; the 3 is the hundredth. Reading it
    // too would give 123.
    EXPECT_DOUBLE_EQ(12.0, Money(longText.c_str()).ToDouble());
}

TEST_F(MoneyTest, BadTextThrowsAndKeepsOrClearsTheAmount) {
    Money m(7.0);
    EXPECT_THROW(m.Reset("1.505"), MoneyStrError); // too many decimals: the amount stays
    EXPECT_DOUBLE_EQ(7.0, m.ToDouble());
    EXPECT_THROW(m.Reset("12a"), MoneyStrError); // a bad character: the amount becomes 0
    EXPECT_DOUBLE_EQ(0.0, m.ToDouble());
    try {
        // Assignment from a text reports errors as Reset does; reaching FAIL means that nothing
        // was thrown.
        m = "1e5";
        FAIL();
    } catch (const MoneyError&) { // callers catch the base
    }
    EXPECT_THROW(Money("12,5€"), MoneyStrError);
}

// Amounts from outside are read whole or refused: a text Money would read only in part, or one
// beyond the limit, is no amount.
TEST_F(MoneyTest, OutsideAmountsAreReadWholeOrRefused) {
    struct Case {
        const char* text;
        bool read;
        // A whole number, since a double cannot hold every amount here: 9999999999999999 kopecks
        // lies above 2^53 and is odd, so it would be rounded.
        long long kopecks;
    } cases[] = {
        {"1234.56", true, 123456},
        {" -1,234.50 ", true, -123450},
        {"1 500.00", true, 150000},
        {"1,234,567", true, 123456700},
        {"10.500", true, 1050},
        {".5", true, 50},
        {"0", true, 0},
        {"99999999999999.99", true, 9999999999999999},
        {"922337203685477.00", true, 92233720368547700},
        {"1234.56-", false, 0},
        {"5-", false, 0},
        {"1234-56", false, 0},
        {"--5", false, 0},
        {"1.2.3", false, 0},
        {"7..5", false, 0},
        {"10.005", false, 0},
        {"1234,567", false, 0},
        {"1,23", false, 0},
        {",123", false, 0},
        {"123,", false, 0},
        {"99999999999999999", false, 0},
        {"922337203685477.01", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {"1e5", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -1, so finding it afterwards shows that a refused text left the result
        // untouched.
        long long kopecks = -1;
        EXPECT_EQ(c.read, ReadOutsideKopecks(c.text, kopecks)) << c.text;
        EXPECT_EQ(c.read ? c.kopecks : -1, kopecks) << c.text;
    }
    // The whole text counts, however long.
    long long kopecks = 0;
    // 93 blanks and 7 characters make 100, one more than Money reads. Cut at 99, the text would
    // lose its last digit.
    EXPECT_TRUE(ReadOutsideKopecks((std::string(93, ' ') + "1234.56").c_str(), kopecks));
    EXPECT_EQ(123456, kopecks);
    Money m(7.0);
    // A refusal is reported by the return value and keeps the old amount.
    EXPECT_FALSE(ReadOutsideMoney("5-", m));
    EXPECT_DOUBLE_EQ(7.0, m.ToDouble());
    EXPECT_TRUE(ReadOutsideMoney("1 234.5", m));
    EXPECT_DOUBLE_EQ(1234.5, m.ToDouble());
    // Blank text is zero for this function, although ReadOutsideKopecks refuses it in the table
    // above.
    EXPECT_DOUBLE_EQ(0.0, MoneyFromOutside(" ").ToDouble()); // an empty amount is none
    EXPECT_DOUBLE_EQ(-5.0, MoneyFromOutside("-5").ToDouble());
    // This one has no flag to return, so it throws for a text it cannot read whole.
    EXPECT_THROW(MoneyFromOutside("10.005"), MoneyStrError);
    // The delimiters are those Money reads with.
    MoneyDelimScope scope('.', ',');
    EXPECT_TRUE(ReadOutsideKopecks("1.234,5", kopecks));
    EXPECT_EQ(123450, kopecks);
    // The point now separates groups, and a single digit after it is no full group of three.
    EXPECT_FALSE(ReadOutsideKopecks("1234.5", kopecks));
}

TEST_F(MoneyTest, OtherDelimitersReadAndWrite) {
    // Until the next line has run, both delimiters are a point, so nothing may be read or written
    // in between.
    Money::SetDelimThousand('.');
    Money::SetDelimDecimal(',');
    EXPECT_DOUBLE_EQ(1234.5, Money("1.234,5").ToDouble());
    EXPECT_EQ("1.234.567,50", Str(Money(1234567.5)));
    Money::SetDelimThousand(' ');
    EXPECT_EQ("1 234 567,50", Str(Money(1234567.5)));
    // Groups are counted from the right: 1234567 splits into 123 and 4567.
    Money::groupdigits = 4;
    EXPECT_EQ("123 4567,50", Str(Money(1234567.5)));
    // Put back by hand, because the fixture does not do it. An ASSERT that failed before this line
    // would leave 4 in force for later tests.
    Money::groupdigits = 3;
}

TEST_F(MoneyTest, WritesTextForms) {
    struct Case {
        double value;
        const char* str;
        // The form without kopecks cuts them off and does not round: 1234.99 gives 1,234.
        const char* strN;
        // Ungrouped, also without kopecks, and closed by an equals sign.
        const char* finSum;
        // CR or DB takes the place of the sign, and zero has neither.
        const char* hf;
    } cases[] = {
        {1234567.5, "1,234,567.50", "1,234,567", "1234567=", "CR 1,234,567.50"},
        {1234.99, "1,234.99", "1,234", "1234=", "CR 1,234.99"},
        {-1234.5, "-1,234.50", "-1,234", "-1234=", "DB 1,234.50"},
        {-5.5, "-5.50", "-5", "-5=", "DB 5.50"},
        {123.0, "123.00", "123", "123=", "CR 123.00"},
        {-123456.0, "-123,456.00", "-123,456", "-123456=", "DB 123,456.00"},
        {0.0, "0.00", "0", "0=", "0.00"},
        {922337203685477.0, "922,337,203,685,477.00", "922,337,203,685,477",
         "922337203685477=", "CR 922,337,203,685,477.00"},
    };
    for (const Case& c : cases) {
        Money m(c.value);
        char buf[Money::StrSize];
        EXPECT_STREQ(c.str, m.ToStr(buf)) << c.value;
        EXPECT_STREQ(c.strN, m.ToStrN(buf)) << c.value;
        EXPECT_STREQ(c.finSum, m.ToStrFinSum(buf)) << c.value;
        EXPECT_STREQ(c.hf, m.ToStrHF(buf)) << c.value;
    }
}

TEST_F(MoneyTest, TextOfAnyAmountStaysWithinTheBuffer) {
    // Arithmetic leaves amounts unclamped; the text forms still keep to StrSize.
    Money big(Money::Limit);
    // Two multiplications bring the amount to the cube of the limit, about 7.8e44. The text shows
    // the limit instead.
    big *= Money(Money::Limit);
    big *= Money(Money::Limit);
    // One digit to a group puts a delimiter between all the digits and so gives the longest text.
    Money::groupdigits = 1;
    // The eight spare bytes are filled with '#', so a write past StrSize would show.
    char buf[Money::StrSize + 8];
    std::memset(buf, '#', sizeof buf);
    big.ToStrHF(buf);
    EXPECT_EQ('#', buf[Money::StrSize]);
    EXPECT_STREQ("CR 9,2,2,3,3,7,2,0,3,6,8,5,4,7,7.00", buf);
    Money::groupdigits = 3;
    Money tiny(1.0);
    tiny /= Money(-250.0);        // holds -0.004
    EXPECT_EQ("0.00", Str(tiny)); // no "-0.00"
    EXPECT_STREQ("0=", tiny.ToStrFinSum(buf));
}

TEST_F(MoneyTest, CompoundAssignmentKeepsThePlainResult) {
    Money a(0.1);
    // The operator returns a rounded copy, not a reference to the object. Code that goes on with
    // the result works with another amount than code that goes on with the object.
    Money r = (a += Money(0.2));
    EXPECT_DOUBLE_EQ(0.1 + 0.2, a.ToDouble());
    EXPECT_NE(0.3, a.ToDouble()); // the object keeps the plain sum...
    EXPECT_EQ(0.3, r.ToDouble()); // ...the returned copy is rounded

    Money b(1.0);
    Money half(0.5);
    b /= Money(3.0);
    EXPECT_DOUBLE_EQ(1.0 / 3.0, b.ToDouble());
    // The object holds 0.1666..., from the unrounded third times 0.5, and the copy shows 0.17.
    Money shown = (b *= half);
    EXPECT_DOUBLE_EQ(1.0 / 6.0, b.ToDouble());
    EXPECT_DOUBLE_EQ(0.17, shown.ToDouble()); // the returned copy is rounded

    Money c(Money::Limit);
    c += Money(100.0);
    // Clamping belongs to construction from a number; a sum may pass the limit.
    EXPECT_DOUBLE_EQ(Money::Limit + 100.0, c.ToDouble());        // no clamp after arithmetic
    EXPECT_DOUBLE_EQ(Money::Limit + 100.0, Money(c).ToDouble()); // a copy rounds and does not clamp

    Money d(1.0);
    Money e(2.0);
    d.Add(e);
    EXPECT_DOUBLE_EQ(3.0, d.ToDouble());
}

TEST_F(MoneyTest, FreeOperatorsRoundWithoutClamping) {
    Money a(10.0), b(3.0);
    EXPECT_DOUBLE_EQ(13.0, (a + b).ToDouble());
    EXPECT_DOUBLE_EQ(7.0, (a - b).ToDouble());
    EXPECT_DOUBLE_EQ(30.0, (a * b).ToDouble());
    EXPECT_DOUBLE_EQ(3.33, (a / b).ToDouble());
    EXPECT_DOUBLE_EQ(3.34, (a / 2.9940119).ToDouble());
    // The divisor is rounded to 3.33 when it is built; 1 / 3.33 is 0.3003, which rounds to 0.30.
    EXPECT_DOUBLE_EQ(0.3, (1.0 / Money(3.3333)).ToDouble());
    EXPECT_DOUBLE_EQ(10.01, (a + 0.005).ToDouble());
    EXPECT_DOUBLE_EQ(2.0 * Money::Limit, (Money(Money::Limit) * 2.0).ToDouble());
    // Division by a zero amount gives 0 and never an infinity.
    EXPECT_DOUBLE_EQ(0.0, (a / Money(0.0)).ToDouble());
    EXPECT_DOUBLE_EQ(0.0, (a / 0.0).ToDouble());
    EXPECT_DOUBLE_EQ(0.0, (5.0 / Money(0.0)).ToDouble());
    Money c(5.0);
    // The object itself becomes 0 and loses its 5.
    c /= Money(0.0);
    EXPECT_DOUBLE_EQ(0.0, c.ToDouble());
}

TEST_F(MoneyTest, ComparesAtTwoDecimals) {
    Money quarter(1.0);
    // Stays at 0.004 since in-place division does not round; it equals zero only because
    // comparison looks at two decimals.
    quarter /= Money(250.0); // holds 0.004
    EXPECT_TRUE(quarter == 0.0);
    EXPECT_TRUE(quarter == Money());
    struct Case {
        // Compare takes plain doubles and does not round them as the constructor does: 1.005
        // counts as 1.00 here but becomes 1.01 in a Money.
        double a, b;
        int cmp;
    } cases[] = {
        {1.005, 1.01, -1},                    // the double 1.005 writes as 1.00
        {0.004, 0.0, 0},    {-0.004, 0.0, 0}, // a negative zero at two decimals is zero
        {-1.0, 1.0, -1},    {-2.0, -1.0, -1}, {-1.0, -2.0, 1},
        {100.0, 99.999, 0}, {1e29, 9e29, -1}, // beyond the usual width the longer text is the greater
        {-1e29, -9e29, 1},  {-1e29, 1.0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cmp, Money::Compare(c.a, c.b)) << c.a << " " << c.b;

    Money m(5.0);
    EXPECT_TRUE(m == 5.0);
    EXPECT_TRUE(m != 5.01);
    EXPECT_TRUE(m < 5.01);
    EXPECT_TRUE(m <= 5.0);
    EXPECT_TRUE(m > 4.99);
    EXPECT_FALSE(m > 4.999); // 4.999 writes as 5.00
    EXPECT_TRUE(m >= Money(5.0));
    EXPECT_EQ(1, m.CompareFromStr(4.0));
    EXPECT_EQ(0, m.CompareFromStr(5.0));
    EXPECT_EQ(-1, m.CompareFromStr(6.0));
}

TEST_F(MoneyTest, ADelimiterScopeIsSeenByItsThreadOnly) {
    Money m(1234.5);
    std::string inScope, otherThread;
    {
        MoneyDelimScope scope('.', ',');
        inScope = Str(m);
        // Joined while the scope is still open, so the other thread writes its text at a time when
        // this one uses '.' and ','. The join also makes otherThread ready to be read.
        std::thread([&] { otherThread = Str(m); }).join();
        EXPECT_DOUBLE_EQ(1234.5, Money("1.234,5").ToDouble());
        {
            // Scopes nest: when this one ends, the outer pair is back in force, not the
            // process-wide default.
            MoneyDelimScope inner(' ', '.');
            EXPECT_EQ("1 234.50", Str(m));
        }
        EXPECT_EQ("1.234,50", Str(m));
    }
    EXPECT_EQ("1.234,50", inScope);
    EXPECT_EQ("1,234.50", otherThread);
    EXPECT_EQ("1,234.50", Str(m));
    // The scopes never touched the process-wide delimiter, which Global() reads directly.
    EXPECT_EQ(',', Money::groupsym.Global());
}

} // namespace
