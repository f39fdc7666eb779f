/*
 * Checks how amounts of money are spelled in Russian words, both whole amounts through
 * Money::Spell and single three-digit groups through DigToStr. Two helpers lend a buffer and turn
 * the answer into a CString, so the case tables compare texts by content. Another test changes the
 * global NationISO, which decides the currency treated as national, and puts it back for the tests
 * that follow. The last test surrounds the text with filler bytes to see where writing stops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "money.h"
#include "platform/win/cstring.h"

namespace {

// The CString is built while buf still exists, so callers can hold the text after the local buffer
// is gone.
CString Spell(double amount, const char* currency) {
    char buf[Money::SpellSize];
    return CString(Money(amount).Spell(buf, currency));
}

CString Dig(long value, long group, const char* currency) {
    char buf[DigToStrSize];
    return CString(DigToStr(buf, value, group, currency));
}

} // namespace

TEST(MoneySpell, SpellsAmountsInWords) {
    struct Case {
        double amount;
        const char* currency;
        // The blanks at the end are part of the expected text. The noun follows the last digits of
        // the number: 21 takes the singular, 2002 the form for two to four, and 11, 14 and 112 the
        // plural. A negative amount reads as zero.
        const char* words;
    } cases[] = {
        {0.5, nullptr, "Ноль белорусских рублей /50/ копеек"},
        {21.01, nullptr, "Двадцать один белорусский рубль  01 копеек"},
        {1000.0, nullptr, "Одна тысяча белорусских рублей  "},
        {123.05, "USD", "Сто двадцать три  /05/ USD"},
        {2.0, "BYB", "Два  "}, // the national currency named: no slashes and no rouble name
        {0.0, nullptr, "Ноль белорусских рублей"},
        {-5.0, nullptr, "Ноль белорусских рублей"},
        {0.0, "USD", "Ноль /00/ USD"},
        {0.0, "!", "Ноль "},
        {0.5, "USD", "Ноль /50/ USD"},
        {0.5, "!", "Ноль /50/ !"},
        {5.25, "!", "Пять  "},
        {2002.0, nullptr, "Две тысячи два белорусских рубля  "},
        {11.0, nullptr, "Одиннадцать белорусских рублей  "},
        {14.0, nullptr, "Четырнадцать белорусских рублей  "},
        {112.0, nullptr, "Сто двенадцать белорусских рублей  "},
        {10.1, nullptr, "Десять белорусских рублей  10 копеек"},
        {1000000.0, nullptr, "Один миллион белорусских рублей  "},
        {21000.0, nullptr, "Двадцать одна тысяча белорусских рублей  "},
        {15000.0, "EUR", "Пятнадцать тысяч  /00/ EUR"},
        {5012345678.9, nullptr,
         "Пять миллиардов двенадцать миллионов триста сорок пять тысяч шестьсот семьдесят восемь "
         "белорусских рублей  90 копеек"},
        {3000000000000.0, nullptr, "Три триллиона белорусских рублей  "},
        {922337203685477.0, nullptr,
         "Девятьсот двадцать два триллиона триста тридцать семь миллиардов двести три миллиона шестьсот "
         "восемьдесят пять тысяч четыреста семьдесят семь белорусских рублей  "},
    };
    // The message names the amount only; 0.5 stands in three rows, which differ by currency.
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.words), Spell(c.amount, c.currency)) << c.amount;
}

TEST(MoneySpell, NationalCurrencyFollowsNationISO) {
    // The whole array is saved, since the BYB row of the first table relies on the value found
    // here.
    char saved[sizeof NationISO];
    std::memcpy(saved, NationISO, sizeof NationISO);
    std::strcpy(NationISO, "BYN");
    EXPECT_EQ(CString("Два  "), Spell(2.0, "BYN"));
    // With BYN as the national currency, BYB becomes a foreign one and gets its kopecks between
    // slashes and its code.
    EXPECT_EQ(CString("Два  /00/ BYB"), Spell(2.0, "BYB"));
    EXPECT_EQ(CString("Два  /00/ byn"), Spell(2.0, "byn")); // case counts
    std::memcpy(NationISO, saved, sizeof NationISO);
}

TEST(MoneySpell, SpellsOneGroup) {
    struct Case {
        // Groups count from the right: 1 is the units, 2 the thousands, up to 5 for the trillions.
        // Group 0 is the kopecks, where only the noun is answered and a currency leaves the text
        // empty. A value is taken by its last three digits, so 1234 reads as 234.
        long value, group;
        const char* currency;
        const char* words;
    } cases[] = {
        {12, 3, nullptr, "двенадцать миллионов "},
        {1, 2, nullptr, "одна тысяча "},
        {2, 2, "USD", "две тысячи "}, // groups from the thousands keep their names with a currency
        {1, 1, "USD", "один "},
        {1, 1, nullptr, "один белорусский рубль "},
        {3, 1, nullptr, "три белорусских рубля "},
        {0, 1, nullptr, "белорусских рублей "},
        {999, 5, nullptr, "девятьсот девяносто девять триллионов "},
        {111, 4, nullptr, "сто одиннадцать миллиардов "},
        {1, 0, nullptr, " копейка"},
        {22, 0, nullptr, " копейки"},
        {15, 0, nullptr, " копеек"},
        {15, 0, "USD", ""},
        {5, 9, nullptr, "пять "}, // no group of that number: no name
        {1234, 1, nullptr, "двести тридцать четыре белорусских рубля "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.words), Dig(c.value, c.group, c.currency)) << c.value;
}

TEST(MoneySpell, NeverWritesBeyondTheBuffer) {
    // The longest words of amounts within the limits fit the contract with room to spare.
    size_t longest = 0;
    // Repeated eights, sevens and threes have long names in each of the five groups.
    for (double amount : {888888888888888.88, 878878878878878.88, 777777777777777.77, 373373373373373.73}) {
        char buf[Money::SpellSize];
        longest = std::max(longest, std::strlen(Money(amount).Spell(buf, nullptr)));
    }
    EXPECT_LT(longest, 240u);

    // Arithmetic may leave an amount beyond the limits: it is spelled as the limit.
    Money huge(Money::Limit);
    huge *= Money(1000.0);
    // The eight bytes past SpellSize are a margin in which a write beyond the contract shows up.
    char buf[Money::SpellSize + 8];
    std::memset(buf, '#', sizeof buf);
    huge.Spell(buf, nullptr);
    EXPECT_EQ(Spell(Money::Limit, nullptr), CString(buf));

    // A currency text of any length is cut to the buffer.
    std::string currency(5000, 'Q');
    std::memset(buf, '#', sizeof buf);
    Money(1.0).Spell(buf, currency.c_str());
    EXPECT_EQ('#', buf[Money::SpellSize]);
    // The text fills the buffer to the last byte but one, which proves it was cut there and still
    // terminated.
    EXPECT_EQ(Money::SpellSize - 1, static_cast<int>(std::strlen(buf)));

    char small[12];
    std::memset(small, '#', sizeof small);
    // Size 10 leaves room for nine characters and the zero, so the second word stops after four
    // letters.
    Money(1000.0).Spell(small, 10, nullptr);
    EXPECT_EQ(CString("Одна тыся"), CString(small));
    EXPECT_EQ('#', small[10]);
}
