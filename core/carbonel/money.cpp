#include "money.h"
#include "kopecks.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>

#include "platform/win/codepage.h"

char NationISO[256] = "BYB";
long NationCurrCode = 906;

carbonel::Setting<char, carbonel::SlotDecimal> Money::decsym{'.'};
int Money::decdigits = 2;
carbonel::Setting<char, carbonel::SlotThousand> Money::groupsym{','};
int Money::groupdigits = 3;

namespace {

double Clamp(double v) {
    if (std::isnan(v)) return 0.0;
    if (v > Money::Limit) return Money::Limit;
    if (v < -Money::Limit) return -Money::Limit;
    return v;
}

// The amount with a fixed number of decimals, as "%.Nf" writes it in the C locale (the user's
// locale must not turn the point into a comma here).
std::string Fixed(double v, int decimals) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return "0.00";
    return std::string(buf, r.ptr);
}

} // namespace

size_t FixedTwo(double v, char* text) {
    // Whole kopecks below 10^12 are their text (see WholeKopecks): written
    // as integers, without the floating conversion.
    if (double k = 0; WholeKopecks(v, k) && !(k == 0 && std::signbit(v))) {
        const long long all = static_cast<long long>(k);
        const unsigned long long a =
            all < 0 ? 0ULL - static_cast<unsigned long long>(all) : static_cast<unsigned long long>(all);
        char* p = text;
        if (all < 0) *p++ = '-';
        p = std::to_chars(p, text + kFixedTwoSize, a / 100).ptr;
        *p++ = '.';
        *p++ = static_cast<char>('0' + a % 100 / 10);
        *p++ = static_cast<char>('0' + a % 10);
        return static_cast<size_t>(p - text);
    }
    const auto r = std::to_chars(text, text + kFixedTwoSize, v, std::chars_format::fixed, 2);
    if (r.ec != std::errc()) {
        std::memcpy(text, "0.00", 4);
        return 4;
    }
    return static_cast<size_t>(r.ptr - text);
}

namespace {

// The text of an amount at two decimals, without the sign of a negative zero.
std::string Cents(double v) {
    char text[kFixedTwoSize];
    std::string s(text, FixedTwo(v, text));
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

void CopyOut(char* buffer, size_t size, const std::string& s) {
    if (!buffer || size == 0) return;
    size_t n = s.size() < size ? s.size() : size - 1;
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
}

} // namespace

namespace {

// The number at the start of a text of digits, points and minus signs, as
// from_chars reads it; 0 when there is none. An amount's usual text (an
// optional minus, digits and at most one point, few digits in all) is read as
// its digits' integer over the power of ten of its decimals: both are the
// double nearest to the same exact decimal.
double ReadNumber(const char* number, size_t n) {
    const char* p = number;
    const char* const end = number + n;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // The fast way takes at most this many digits; a longer text's digits are
    // only counted, as they would overflow the integer.
    constexpr int kFastDigits = 15;
    long long digits = 0;
    int count = 0, decimals = -1;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++count <= kFastDigits) digits = digits * 10 + (*p - '0');
            if (decimals >= 0) ++decimals;
        } else if (*p == '.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (p == end && count > 0 && count <= kFastDigits) {
        static const double kScale[] = {1.0, 10.0, 100.0, 1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9,  1e10,  1e11, 1e12, 1e13, 1e14, 1e15};
        const double whole = static_cast<double>(digits);
        const double v = decimals > 0 ? whole / kScale[decimals] : whole;
        return negative ? -v : v;
    }
    double v = 0.0;
    if (n) std::from_chars(number, end, v);
    return v;
}

} // namespace

double Money::Round(double value) {
    if (value == 0.0 || std::isnan(value)) return 0.0;
    if (std::isinf(value)) return value;
    // Whole kopecks already (an amount read or rounded before, copied): the
    // text way below gives the same double back, as the double nearest to
    // k/100 is what k / 100.0 gives. Below 10^12 the error of the sum below
    // stays far inside the half kopeck, so the text rounds to k/100 again.
    if (double kopecks = 0; WholeKopecks(value, kopecks)) return value;
    std::string s = Fixed(value > 0 ? value + 0.005 : value - 0.005, 7);
    size_t dot = s.find('.');
    if (dot != std::string::npos && s.size() > dot + 3) s.resize(dot + 3);
    double r = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), r);
    return r == 0.0 ? 0.0 : r;
}

bool WholeKopecks(double value, double& kopecks) {
    if (!(std::fabs(value) < 1e12)) return false;
    kopecks = std::nearbyint(value * 100.0);
    return kopecks / 100.0 == value;
}

int Money::Compare(double a, double b) {
    // Amounts are whole kopecks once rounded: compared without their texts.
    double ka = 0, kb = 0;
    if (WholeKopecks(a, ka) && WholeKopecks(b, kb)) return ka < kb ? -1 : ka > kb ? 1 : 0;
    std::string x = Cents(a), y = Cents(b);
    bool nx = x[0] == '-', ny = y[0] == '-';
    if (nx != ny) return nx ? -1 : 1;
    int c = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : std::strcmp(x.c_str(), y.c_str());
    c = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return nx ? -c : c;
}

Money Money::Unclamped(double value) {
    Money m;
    m.m_value = Round(value);
    return m;
}

Money::Money(double value) : m_value(Round(Clamp(value))) {}
Money::Money(const char* text) {
    Reset(text);
}
Money::Money(const Money& other) : m_value(Round(other.m_value)) {}

Money& Money::operator=(double value) {
    m_value = Round(Clamp(value));
    return *this;
}

Money& Money::operator=(const char* text) {
    Reset(text);
    return *this;
}

void Money::Reset(const char* text) {
    const char dec = decsym, group = groupsym;
    // At most 99 characters of the text are read; the number made of them is no longer.
    size_t length = text ? strnlen(text, 99) : 0;
    if (length && std::memchr(text, dec, length))
        while (length && text[length - 1] == '0')
            --length;

    char number[100];
    size_t n = 0;
    bool fraction = false;
    int decimals = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (fraction && ++decimals > decdigits) throw MoneyStrError();
            number[n++] = c;
        } else if (c == group || c == ' ') {
            continue;
        } else if (c == dec) {
            number[n++] = '.';
            fraction = true;
        } else if (c == '-') {
            number[n++] = '-';
        } else {
            m_value = 0.0;
            throw MoneyStrError();
        }
    }
    m_value = Round(Clamp(ReadNumber(number, n)));
}

Money Money::operator+=(Money other) {
    m_value += other.m_value;
    return *this;
}
Money Money::operator-=(Money other) {
    m_value -= other.m_value;
    return *this;
}
Money Money::operator*=(Money other) {
    m_value *= other.m_value;
    return *this;
}
Money Money::operator/=(Money other) {
    m_value = other.m_value == 0.0 ? 0.0 : m_value / other.m_value;
    return *this;
}

#define MONEY_OPERATOR(op)                                                                                   \
    Money operator op(const Money& a, const Money& b) {                                                      \
        return Money::Unclamped(a.ToDouble() op b.ToDouble());                                               \
    }                                                                                                        \
    Money operator op(const Money& a, double b) {                                                            \
        return Money::Unclamped(a.ToDouble() op b);                                                          \
    }                                                                                                        \
    Money operator op(double a, const Money& b) {                                                            \
        return Money::Unclamped(a op b.ToDouble());                                                          \
    }
MONEY_OPERATOR(+)
MONEY_OPERATOR(-)
MONEY_OPERATOR(*)
#undef MONEY_OPERATOR

// Division by a zero amount gives 0 rather than an infinity that no text form can show.
Money operator/(const Money& a, const Money& b) {
    return a / b.ToDouble();
}
Money operator/(const Money& a, double b) {
    return Money::Unclamped(b == 0.0 ? 0.0 : a.ToDouble() / b);
}
Money operator/(double a, const Money& b) {
    return Money::Unclamped(b.ToDouble() == 0.0 ? 0.0 : a / b.ToDouble());
}

void Money::SetDelimThousand(char c) {
    groupsym = c;
}
void Money::SetDelimDecimal(char c) {
    decsym = c;
}

// ---- text forms ----

namespace {

// The amount as "%.2f" with the delimiters, within the limits so that the text has a known size.
std::string Grouped(double v) {
    std::string s = Cents(Clamp(v));
    const char group = Money::groupsym, dec = Money::decsym;
    size_t dot = s.find('.');
    if (dot == std::string::npos) dot = s.size();
    s[dot] = dec;
    size_t first = s[0] == '-' ? 1 : 0;
    if (group != '\0' && Money::groupdigits > 0) {
        for (long pos = static_cast<long>(dot) - Money::groupdigits; pos > static_cast<long>(first);
             pos -= Money::groupdigits)
            s.insert(static_cast<size_t>(pos), 1, group);
    }
    return s;
}

} // namespace

char* Money::ToStr(char* buffer) const {
    CopyOut(buffer, StrSize, Grouped(m_value));
    return buffer;
}

char* Money::ToStrN(char* buffer) const {
    std::string s = Grouped(m_value);
    s.resize(s.size() - 3);
    CopyOut(buffer, StrSize, s);
    return buffer;
}

char* Money::ToStrFinSum(char* buffer) const {
    std::string s = Cents(Clamp(m_value));
    s.resize(s.size() - 3);
    CopyOut(buffer, StrSize, s + "=");
    return buffer;
}

char* Money::ToStrHF(char* buffer) const {
    std::string s = Grouped(m_value);
    if (*this > 0.0)
        s = "CR " + s;
    else if (*this < 0.0)
        s = "DB " + s.substr(1);
    CopyOut(buffer, StrSize, s);
    return buffer;
}

// ---- amounts in words ----

namespace {

const char* const kHundreds[10] = {"",         "сто ",      "двести ",  "триста ",    "четыреста ",
                                   "пятьсот ", "шестьсот ", "семьсот ", "восемьсот ", "девятьсот "};
const char* const kTeens[10] = {"",
                                "одиннадцать ",
                                "двенадцать ",
                                "тринадцать ",
                                "четырнадцать ",
                                "пятнадцать ",
                                "шестнадцать ",
                                "семнадцать ",
                                "восемнадцать ",
                                "девятнадцать "};
const char* const kTens[10] = {"",           "десять ",     "двадцать ",  "тридцать ",    "сорок ",
                               "пятьдесят ", "шестьдесят ", "семьдесят ", "восемьдесят ", "девяносто "};
const char* const kUnits[10] = {"",      "один ",  "два ",  "три ",    "четыре ",
                                "пять ", "шесть ", "семь ", "восемь ", "девять "};
const char* const kUnitsFeminine[3] = {"", "одна ", "две "};
// Per group: the form for one, for two to four, for many.
const char* const kGroupNames[6][3] = {
    {" копейка", " копейки", " копеек"},
    {"белорусский рубль ", "белорусских рубля ", "белорусских рублей "},
    {"тысяча ", "тысячи ", "тысяч "},
    {"миллион ", "миллиона ", "миллионов "},
    {"миллиард ", "миллиарда ", "миллиардов "},
    {"триллион ", "триллиона ", "триллионов "},
};

// Words written into the caller's buffer as they are made, cut where the
// buffer ends (always terminated): no text of the whole is built first.
class Words {
public:
    Words(char* buffer, size_t size) : m_at(buffer), m_left(buffer && size ? size - 1 : 0) {
        if (buffer && size) *buffer = '\0';
    }
    void Add(const char* text, size_t length) {
        const size_t n = length < m_left ? length : m_left;
        std::memcpy(m_at, text, n);
        m_at += n;
        m_left -= n;
        *m_at = '\0';
    }
    void Add(const char* text) { Add(text, std::strlen(text)); }
    void Add(char c) { Add(&c, 1); }
    // Two digits, as "%02ld" writes them.
    void AddTwoDigits(long n) {
        const char digits[2] = {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
        Add(digits, 2);
    }

private:
    char* m_at = nullptr;
    size_t m_left = 0;
};

void GroupWords(Words& out, long value, long group, const char* currency) {
    value = (value < 0 ? -value : value) % 1000;
    if (group != 0) {
        out.Add(kHundreds[value / 100]);
        long rest = value % 100;
        if (rest >= 11 && rest <= 19) {
            out.Add(kTeens[rest - 10]);
        } else {
            out.Add(kTens[rest / 10]);
            long unit = rest % 10;
            out.Add((group == 2 && unit >= 1 && unit <= 2) ? kUnitsFeminine[unit] : kUnits[unit]);
        }
    }
    if (group >= 0 && group <= 5 && (!currency || group >= 2)) {
        long last = value % 10, lastTwo = value % 100;
        int form = (lastTwo >= 11 && lastTwo <= 19) ? 2 : last == 1 ? 0 : (last >= 2 && last <= 4) ? 1 : 2;
        out.Add(kGroupNames[group][form]);
    }
}

// The whole roubles and the kopecks of a positive amount as its text at two
// decimals shows them.
void SplitAmount(double v, long long& whole, long& kopecks) {
    if (double k = 0; WholeKopecks(v, k)) {
        const long long all = static_cast<long long>(k);
        whole = all / 100;
        kopecks = static_cast<long>(all % 100);
        return;
    }
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2);
    const char* dot =
        r.ec == std::errc() ? static_cast<const char*>(std::memchr(text, '.', r.ptr - text)) : nullptr;
    if (!dot) {
        whole = 0, kopecks = 0;
        return;
    }
    whole = 0;
    for (const char* p = text; p < dot; ++p)
        whole = whole * 10 + (*p - '0');
    kopecks = (dot[1] - '0') * 10 + (dot[2] - '0');
}

void SpellText(Words& out, double amount, const char* currency) {
    const bool bang = currency && std::strcmp(currency, "!") == 0;
    const bool national = !currency || (!bang && std::strcmp(currency, NationISO) == 0);
    const char* cur = currency ? currency : "";
    // The words are those of the amount as it shows, at two decimals and within the limits.
    const double v = Money::Round(Clamp(amount));

    if (v <= 0.009) {
        if (national) {
            out.Add("Ноль белорусских рублей");
        } else if (bang) {
            out.Add("Ноль ");
        } else {
            out.Add("Ноль /00/ ");
            out.Add(cur);
        }
        return;
    }
    long long whole = 0;
    long kopecks = 0;
    SplitAmount(v, whole, kopecks);
    if (v < 1.0) {
        out.Add(national ? "Ноль белорусских рублей /" : "Ноль /");
        out.AddTwoDigits(kopecks);
        if (national) {
            out.Add("/ копеек");
        } else {
            out.Add("/ ");
            out.Add(cur);
        }
        return;
    }

    // The groups of three digits, the lowest first; their words from the highest.
    long groupValues[8] = {};
    long groups = 0;
    for (long long rest = whole; rest > 0; rest /= 1000)
        groupValues[groups++] = static_cast<long>(rest % 1000);
    for (long g = groups; g >= 1; --g) {
        const long value = groupValues[g - 1];
        if (value != 0 || g == 1) GroupWords(out, value, g, currency);
    }
    out.Add(' ');
    if (national) {
        if (kopecks != 0) {
            out.AddTwoDigits(kopecks);
            out.Add(" копеек");
        }
    } else if (!bang) {
        out.Add('/');
        out.AddTwoDigits(kopecks);
        out.Add('/');
        out.Add(' ');
        out.Add(cur);
    }
}

} // namespace

char* Money::Spell(char* buffer, const char* currency) const {
    return Spell(buffer, SpellSize, currency);
}

char* Money::Spell(char* buffer, size_t size, const char* currency) const {
    if (!buffer || size == 0) return buffer;
    Words out(buffer, size);
    SpellText(out, m_value, currency);
    buffer[0] = Cp1251ToUpper(buffer[0]);
    return buffer;
}

char* DigToStr(char* buffer, long value, long group, const char* currency) {
    if (!buffer) return buffer;
    Words out(buffer, DigToStrSize);
    GroupWords(out, value, group, currency);
    return buffer;
}

bool ReadOutsideKopecks(const char* text, long long& kopecks) {
    if (!text) return false;
    const char dec = Money::decsym, group = Money::groupsym;
    const int groupSize = Money::groupdigits > 0 ? Money::groupdigits : 3;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (p < end && blank(*p))
        ++p;
    while (end > p && blank(end[-1]))
        --end;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;

    // Whole part: the first group, then whole groups each after one delimiter.
    const long long max = 92233720368547700LL; // Money::Limit in kopecks
    long long whole = 0;
    int digits = 0, groupDigits = 0, groups = 0;
    bool overflow = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (!overflow) {
                whole = whole * 10 + (c - '0');
                if (whole > max / 100) overflow = true;
            }
            ++digits, ++groupDigits;
        } else if (c != dec && ((group != '\0' && c == group) || c == ' ')) {
            if (groupDigits == 0 || (groups > 0 && groupDigits != groupSize) || groupDigits > groupSize)
                return false;
            ++groups, groupDigits = 0;
        } else {
            break;
        }
    }
    if (groups > 0 && groupDigits != groupSize) return false;

    long long fraction = 0;
    int decimals = 0;
    if (p < end && *p == dec) {
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (decimals < 2) {
                fraction = fraction * 10 + (*p - '0');
                ++decimals;
            } else if (*p != '0') {
                return false; // a third decimal that is not a zero
            }
            ++digits;
        }
    }
    if (p != end || digits == 0 || overflow) return false;
    while (decimals < 2) {
        fraction *= 10;
        ++decimals;
    }
    const long long total = whole * 100 + fraction;
    if (total > max) return false;
    kopecks = negative ? -total : total;
    return true;
}

bool ReadOutsideMoney(const char* text, Money& amount) {
    long long kopecks = 0;
    if (!ReadOutsideKopecks(text, kopecks)) return false;
    amount = Money(static_cast<double>(kopecks) / 100.0);
    return true;
}

Money MoneyFromOutside(const char* text) {
    Money amount(0.0);
    if (!text || std::strspn(text, " \t") == std::strlen(text)) return amount;
    if (!ReadOutsideMoney(text, amount)) throw MoneyStrError();
    return amount;
}

void MoneyTest() {
    Money a(1234567.5), b("1,234.50");
    char buf[Money::SpellSize];
    a.ToStr(buf);
    a.Spell(buf, nullptr);
    (void)(a > b);
}

MoneyDelimScope::MoneyDelimScope(char thousand, char decimal)
    : m_thousand(carbonel::SwapThreadOverride(carbonel::SlotThousand, static_cast<unsigned char>(thousand))),
      m_decimal(carbonel::SwapThreadOverride(carbonel::SlotDecimal, static_cast<unsigned char>(decimal))) {}

MoneyDelimScope::~MoneyDelimScope() {
    carbonel::SwapThreadOverride(carbonel::SlotDecimal, m_decimal);
    carbonel::SwapThreadOverride(carbonel::SlotThousand, m_thousand);
}
