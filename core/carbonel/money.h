// Amount of money: a double kept at two decimals, read and written with the process-wide
// thousands and decimal delimiters, spelled out in Russian words for print forms.
#pragma once
#include <concepts>
#include <cstddef>

#include "settings.h"

class MoneyError {};
class MoneyStrError : public MoneyError {};
class MoneyVariantConvertError {};

// Letter code of the national currency ("BYB" until the process sets it) and its number.
extern char NationISO[256];
extern long NationCurrCode;

class Money {
public:
    // Delimiters in text; set them with SetDelimThousand / SetDelimDecimal. A thread that
    // prints in another convention opens a MoneyDelimScope instead of switching them.
    static carbonel::Setting<char, carbonel::SlotDecimal> decsym;
    static int decdigits;
    static carbonel::Setting<char, carbonel::SlotThousand> groupsym;
    static int groupdigits;

    // The largest amount that a number or a text can give.
    static constexpr double Limit = 922337203685477.0;

    Money() = default;
    Money(double value);
    Money(const char* text); // throws MoneyStrError
    Money(const Money& other);
    // Whole numbers, so that Money(0) is not taken for a null text.
    template <std::integral I> Money(I value) : Money(static_cast<double>(value)) {}

    Money& operator=(double value);
    template <std::integral I> Money& operator=(I value) { return operator=(static_cast<double>(value)); }
    Money& operator=(const char* text); // throws MoneyStrError
    Money& operator=(const Money& other) = default;
    void Reset(const char* text); // throws MoneyStrError

    double ToDouble() const { return m_value; }

    // Keep the plain result in the object, answer it rounded.
    Money operator+=(Money other);
    Money operator-=(Money other);
    Money operator*=(Money other);
    Money operator/=(Money other); // a zero divisor gives 0
    void Add(Money& other) { m_value += other.m_value; }

    // Amounts compare at two decimals.
    bool operator==(const Money& o) const { return Compare(m_value, o.m_value) == 0; }
    bool operator!=(const Money& o) const { return Compare(m_value, o.m_value) != 0; }
    bool operator<(const Money& o) const { return Compare(m_value, o.m_value) < 0; }
    bool operator>(const Money& o) const { return Compare(m_value, o.m_value) > 0; }
    bool operator<=(const Money& o) const { return Compare(m_value, o.m_value) <= 0; }
    bool operator>=(const Money& o) const { return Compare(m_value, o.m_value) >= 0; }
    bool operator==(double d) const { return Compare(m_value, d) == 0; }
    bool operator!=(double d) const { return Compare(m_value, d) != 0; }
    bool operator<(double d) const { return Compare(m_value, d) < 0; }
    bool operator>(double d) const { return Compare(m_value, d) > 0; }
    bool operator<=(double d) const { return Compare(m_value, d) <= 0; }
    bool operator>=(double d) const { return Compare(m_value, d) >= 0; }
    // -1, 0 or 1.
    int CompareFromStr(double d) const { return Compare(m_value, d); }

    // Text forms. Each writes at most StrSize characters with the terminator; an amount beyond
    // the limits (left so by arithmetic) is written as the limit.
    enum { StrSize = 40 };
    char* ToStr(char* buffer) const;       // 1,234,567.50
    char* ToStrN(char* buffer) const;      // 1,234,567
    char* ToStrFinSum(char* buffer) const; // 1234567=
    char* ToStrHF(char* buffer) const;     // CR 1,234.50 / DB 1,234.50

    // The amount in Russian words. The buffer holds at least SpellSize characters: the words of
    // any amount take far less, and a long currency text is cut so that the result fits.
    enum { SpellSize = 256 };
    char* Spell(char* buffer, const char* currency) const;
    // The same into a buffer of the given size (cut to fit, always terminated).
    char* Spell(char* buffer, size_t size, const char* currency) const;

    static void SetDelimThousand(char c);
    static void SetDelimDecimal(char c);

    // Compares two amounts at two decimals: -1, 0 or 1.
    static int Compare(double a, double b);
    // Rounds half away from zero at two decimals.
    static double Round(double value);

    // An amount rounded to two decimals but not clamped, as the arithmetic gives it.
    static Money Unclamped(double value);

private:
    double m_value = 0.0;
};

Money operator+(const Money& a, const Money& b);
Money operator+(const Money& a, double b);
Money operator+(double a, const Money& b);
Money operator-(const Money& a, const Money& b);
Money operator-(const Money& a, double b);
Money operator-(double a, const Money& b);
Money operator*(const Money& a, const Money& b);
Money operator*(const Money& a, double b);
Money operator*(double a, const Money& b);
Money operator/(const Money& a, const Money& b);
Money operator/(const Money& a, double b);
Money operator/(double a, const Money& b);

// One group of three digits in words with the group's name (0 kopecks, 1 roubles, 2 thousands,
// 3 millions, 4 milliards, 5 trillions). The buffer holds at least DigToStrSize characters.
enum { DigToStrSize = 64 };
char* DigToStr(char* buffer, long value, long group, const char* currency);

void MoneyTest();

// An amount that comes from outside the program (import files, bank texts, directory files) is
// read whole, with the delimiters Money reads: blanks around it, a leading "-", digits with the
// thousands delimiter or a blank between whole groups, the decimal delimiter and at most two
// decimals (zeros beyond them are allowed). A text of which only a part is an amount, or an amount
// beyond Money::Limit, answers false and leaves the result as it was. An empty text is no amount.
bool ReadOutsideKopecks(const char* text, long long& kopecks); // exact in whole kopecks
bool ReadOutsideMoney(const char* text, Money& amount);
// The same where an empty or blank text is the amount 0; a text that does not read throws
// MoneyStrError.
Money MoneyFromOutside(const char* text);

// For the length of a scope this thread reads and writes amounts with these delimiters;
// other threads keep the process-wide ones. Scopes nest.
class MoneyDelimScope {
public:
    MoneyDelimScope(char thousand, char decimal);
    ~MoneyDelimScope();
    MoneyDelimScope(const MoneyDelimScope&) = delete;
    MoneyDelimScope& operator=(const MoneyDelimScope&) = delete;

private:
    int m_thousand;
    int m_decimal;
};
