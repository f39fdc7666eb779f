// Generated inputs for the value types: amounts, dates and account numbers
// written and read back, check digits that catch every single slip the
// algorithms guarantee to catch, and hostile texts that must end in a clear
// error, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "date.h"
#include "iban.h"
#include "money.h"
#include "testing/propcheck.h"

namespace {

using orn::prop::Check;

// ---------------------------------------------------------------- Money

struct Delimiters {
    char thousand, decimal;
};
// A blank is no decimal delimiter: reading skips blanks as group delimiters.
const Delimiters kDelimiters[] = {{',', '.'}, {' ', '.'}, {' ', ','}, {'.', ','}, {'\'', '.'}, {',', '/'}};

TEST(MoneyProperties, TextRoundTripInEveryDelimiterSetting) {
    Check([] {
        const auto cents = *rc::gen::inRange<long long>(-92233720368547700LL, 92233720368547700LL);
        const auto& d =
            *rc::gen::elementOf(std::vector<Delimiters>(std::begin(kDelimiters), std::end(kDelimiters)));
        MoneyDelimScope scope(d.thousand, d.decimal);
        const Money amount(static_cast<double>(cents) / 100.0);
        char text[Money::StrSize];
        amount.ToStr(text);
        RC_ASSERT(std::strlen(text) < static_cast<size_t>(Money::StrSize));
        Money back;
        try {
            back = Money(static_cast<const char*>(text));
        } catch (const MoneyError&) {
            RC_FAIL(std::string("not read back: ") + text);
        }
        RC_ASSERT(back == amount);
    });
}

// Rounding keeps whole kopecks as they are and rounds any other amount to
// the kopeck half away from zero, once for all: a rounded amount rounds to itself.
TEST(MoneyProperties, RoundingIsToTheNearestKopeckAndOnceForAll) {
    Check([] {
        const auto cents = *rc::gen::inRange<long long>(-99999999999999LL, 99999999999999LL);
        const auto scale = *rc::gen::elementOf(std::vector<double>{1.0, 1e-3, 1e-6});
        const double kopecks = static_cast<double>(cents) / 100.0;
        RC_ASSERT(Money::Round(kopecks) == kopecks);
        const double any = static_cast<double>(cents) * scale + 0.0037;
        const double rounded = Money::Round(any);
        RC_ASSERT(Money::Round(rounded) == rounded);
        RC_ASSERT(std::fabs(rounded - any) <= 0.005 + std::fabs(any) * 1e-15);
    });
}

// Two amounts compare as their "%.2f" texts do (the sign first, then the
// digits, reversed when both are negative; "-0.00" is "0.00"), whole kopecks,
// negative zeros and amounts between kopecks alike.
TEST(MoneyProperties, AmountsCompareAsTheirTextsAtTwoDecimals) {
    auto text = [](double v) {
        char t[400];
        std::snprintf(t, sizeof t, "%.2f", v);
        std::string s = t;
        if (s == "-0.00") s = "0.00";
        return s;
    };
    auto byText = [&](double a, double b) {
        const std::string x = text(a), y = text(b);
        const bool nx = x[0] == '-', ny = y[0] == '-';
        if (nx != ny) return nx ? -1 : 1;
        int c = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : std::strcmp(x.c_str(), y.c_str());
        c = c < 0 ? -1 : c > 0 ? 1 : 0;
        return nx ? -c : c;
    };
    // An amount near the given kopecks: one of them, a neighbour of it or of the
    // half kopeck above, a negative zero, or an amount between kopecks.
    auto near = [](long long cents, int kind) {
        const double kopecks = static_cast<double>(cents) / 100.0;
        switch (kind) {
        case 0:
            return kopecks;
        case 1:
            return std::nextafter(kopecks + (cents % 2 ? 0.005 : 0.0), cents % 3 ? 1e300 : -1e300);
        case 2:
            return cents % 2 ? -0.0 : static_cast<double>(cents % 1000) / 100.0;
        default:
            return static_cast<double>(cents) * 1e-5;
        }
    };
    Check([&] {
        const auto cents = *rc::gen::inRange<long long>(-99999999999999LL, 99999999999999LL);
        // The second amount mostly a kopeck or two from the first.
        const auto apart = *rc::gen::inRange<long long>(-2, 3);
        const auto other = *rc::gen::inRange(0, 4) == 0
                               ? *rc::gen::inRange<long long>(-99999999999999LL, 99999999999999LL)
                               : cents + apart;
        const double a = near(cents, *rc::gen::inRange(0, 4)), b = near(other, *rc::gen::inRange(0, 4));
        RC_ASSERT(Money::Compare(a, b) == byText(a, b));
        RC_ASSERT(Money::Compare(b, a) == byText(b, a));
    });
}

// What the program writes, the strict reader of outside amounts reads back to the kopeck.
TEST(MoneyProperties, WrittenAmountsReadBackExactlyFromOutside) {
    Check([] {
        // Amounts whose kopecks a double holds exactly.
        const auto cents = *rc::gen::inRange<long long>(-999999999999999LL, 999999999999999LL);
        const auto& d =
            *rc::gen::elementOf(std::vector<Delimiters>(std::begin(kDelimiters), std::end(kDelimiters)));
        MoneyDelimScope scope(d.thousand, d.decimal);
        char text[Money::StrSize];
        Money(static_cast<double>(cents) / 100.0).ToStr(text);
        long long back = 0;
        RC_ASSERT(ReadOutsideKopecks(text, back));
        RC_ASSERT(back == cents);
    });
}

// An outside amount the strict reader takes is the amount Money reads from the same text.
TEST(MoneyProperties, OutsideAmountsAgreeWithMoney) {
    Check([] {
        const std::string text =
            *rc::gen::container<std::string>(rc::gen::elementOf(std::string("0123456789.,- ")));
        long long kopecks = 0;
        // Money reads the first 99 characters only.
        if (text.size() >= 99 || !ReadOutsideKopecks(text.c_str(), kopecks)) return;
        RC_ASSERT(Money(text.c_str()) == Money(static_cast<double>(kopecks) / 100.0));
    });
}

TEST(MoneyProperties, AnyTextIsAnAmountOrAClearError) {
    Check([] {
        const std::string text = *rc::gen::container<std::string>(
            rc::gen::oneOf(rc::gen::elementOf(std::string("0123456789.,- ")), rc::gen::arbitrary<char>()));
        try {
            const Money m(text.c_str());
            RC_ASSERT(std::fabs(m.ToDouble()) <= Money::Limit);
            char out[Money::StrSize];
            m.ToStr(out);
            RC_ASSERT(std::strlen(out) < static_cast<size_t>(Money::StrSize));
        } catch (const MoneyError&) {
        }
    });
}

// ---------------------------------------------------------------- Date

// Every layout that is read back: what it writes is what it reads.
TEST(DateProperties, WrittenTextReadsBackInEveryLayout) {
    Check([] {
        // Day 0 at midnight is the empty date (the empty text): the calendar starts a day later.
        const long day = *rc::gen::inRange<long>(1, 73049); // 1900 .. 2099
        const long hour = *rc::gen::inRange<long>(0, 24), minute = *rc::gen::inRange<long>(0, 60),
                   second = *rc::gen::inRange<long>(0, 60);
        const int layout = *rc::gen::inRange(0, DATE_LAST_FORMAT + 1);
        Date date(day);
        date.SetHour(hour);
        date.SetMinute(minute);
        date.SetSecond(second);
        char text[Date::StrSize];
        date.ToStr(text, static_cast<sDateFormat>(layout));
        RC_ASSERT(std::strlen(text) < static_cast<size_t>(Date::StrSize));
        const Date back(text, static_cast<sDateFormat>(layout));
        char again[Date::StrSize];
        back.ToStr(again, static_cast<sDateFormat>(layout));
        // The layouts with the month in words are not read: they give the empty date.
        const bool words =
            layout == 24 || layout == 25 || layout == 42 || layout == 43 || layout == 48 || layout == 49;
        RC_ASSERT(std::string(words ? "" : text) == std::string(again));
    });
}

TEST(DateProperties, AnyTextIsADateOrAClearError) {
    Check([] {
        const std::string text = *rc::gen::container<std::string>(
            rc::gen::oneOf(rc::gen::elementOf(std::string("0123456789.:/- ")), rc::gen::arbitrary<char>()));
        const int layout = *rc::gen::inRange(0, DATE_LAST_FORMAT + 1);
        try {
            const Date d(text.c_str(), static_cast<sDateFormat>(layout));
            char out[Date::StrSize];
            for (int f = 0; f <= DATE_LAST_FORMAT; ++f) {
                d.ToStr(out, static_cast<sDateFormat>(f));
                RC_ASSERT(std::strlen(out) < static_cast<size_t>(Date::StrSize));
            }
        } catch (const DateError&) {
        }
    });
}

// ---------------------------------------------------------------- IBAN and national accounts

class IbanProperties : public ::testing::Test {
protected:
    void SetUp() override {
        SETUP_IBANS setup(
            {sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                         "XXXX XXXX XXXX XXXX XXXX XXXX XXXX"),
             sIBANFormat("DE", "ZZ00 0000 0000 0000 0000 00", "DEkk bbbb bbbb aaaa aaaa aa",
                         "XXXX XXXX XXXX XXXX XXXX XX")},
            sIBANOptions(2, "BY", "NBRB"),
            sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"), nullptr, nullptr);
    }
};

const std::string kDigits = "0123456789";
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// A number of the country's form with its check digits computed.
std::string GenerateIban() {
    const bool by = *rc::gen::arbitrary<bool>();
    const std::string mask = by ? "ZZ00AAAA0000AAAAAAAAAAAAAAAA" : "ZZ00000000000000000000";
    std::string text = by ? "BY00" : "DE00";
    for (size_t i = 4; i < mask.size(); ++i) {
        const std::string& from =
            mask[i] == '0' ? kDigits : (*rc::gen::arbitrary<bool>() ? kDigits : kLetters);
        text += *rc::gen::elementOf(from);
    }
    IBAN iban(text.c_str());
    RC_ASSERT(iban.Recalc() == 1);
    char out[IBAN::PrintSize];
    RC_ASSERT(iban.Get(out, sizeof out, IBAN_STORED) == 1);
    return out;
}

TEST_F(IbanProperties, ComputedCheckDigitsHoldAndPrintedFormReadsBack) {
    Check([] {
        const std::string text = GenerateIban();
        const IBAN iban(text.c_str());
        RC_ASSERT(iban.IsValid(1) == 1);
        char printed[IBAN::PrintSize];
        RC_ASSERT(iban.Get(printed, sizeof printed, IBAN_PRINTABLE) == 1);
        const IBAN back(printed);
        RC_ASSERT(back == iban);
        RC_ASSERT(back.IsValid(1) == 1);
    });
}

// ISO 7064 mod 97-10 catches every change of one character for another of its
// kind and every swap of two neighbours of the same kind.
TEST_F(IbanProperties, CheckDigitsCatchEverySingleSlip) {
    Check([] {
        std::string text = GenerateIban();
        const size_t at = *rc::gen::inRange<size_t>(2, text.size());
        const bool swap = *rc::gen::arbitrary<bool>() && at + 1 < text.size();
        if (swap) {
            RC_PRE(text[at] != text[at + 1] && IsDigitChar(text[at]) == IsDigitChar(text[at + 1]));
            std::swap(text[at], text[at + 1]);
        } else {
            const std::string& kind = IsDigitChar(text[at]) ? kDigits : kLetters;
            const char other = *rc::gen::elementOf(kind);
            RC_PRE(other != text[at]);
            text[at] = other;
        }
        RC_ASSERT(IBAN(text.c_str()).IsValid(1) == 0);
    });
}

TEST_F(IbanProperties, NationalAccountHasOneKeyAndItCatchesEveryChangedDigit) {
    Check([] {
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += *rc::gen::elementOf(kDigits);
        int keys = 0;
        char key = 0;
        for (char k : kDigits)
            if (IBAN((text + k).c_str()).IsValid(1)) ++keys, key = k;
        RC_ASSERT(keys == 1);
        text += key;
        const size_t at = *rc::gen::inRange<size_t>(0, 12);
        const char other = *rc::gen::elementOf(kDigits);
        RC_PRE(other != text[at]);
        text[at] = other;
        RC_ASSERT(IBAN(text.c_str()).IsValid(1) == 0);
    });
}

TEST_F(IbanProperties, AnyTextIsANumberOrAClearError) {
    Check([] {
        const std::string input = *rc::gen::container<std::string>(rc::gen::oneOf(
            rc::gen::elementOf(std::string("0123456789ABYDEZ -")), rc::gen::arbitrary<char>()));
        IBAN iban(input.c_str());
        iban.IsValid(1);
        iban.IsValid(1, "NBRB");
        char small[8], printed[IBAN::PrintSize];
        iban.Get(small, sizeof small, IBAN_PRINTABLE);
        iban.Get(printed, sizeof printed, IBAN_PRINTABLE);
        RC_ASSERT(std::strlen(small) < sizeof small);
        char part[40];
        iban.GetBank(part, sizeof part);
        iban.GetAccount(part, sizeof part);
        Account account(input.c_str());
        char out[Account::StrSize];
        account.ToStr(out, 0);
        RC_ASSERT(std::strlen(out) < sizeof out);
    });
}

} // namespace
