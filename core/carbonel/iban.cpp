/*
 * Stores an account number as bare letters and digits in m_text and reads, changes, checks and
 * compares it. A number is native when it fits the installed native mask; otherwise the format for
 * its country supplies mask, template and print form. Methods report through SetError, and callers
 * here take a zero result as failure. Formats, options and look-up functions are shared by the
 * whole process: they are installed first, through setters that hold SetupLock exclusively, while
 * readers hold it shared.
 */
#include "iban.h"
#include "asciichars.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>

std::vector<sIBANFormat> IBAN::m_mFormats;
sIBANOptions IBAN::m_sOptions;
sIBANFormat IBAN::m_sNative;
fpIBANNative IBAN::m_fpNative = nullptr;
fpIBANByID IBAN::m_fpIBANByID = nullptr;

namespace {

// The installed formats are replaced on the main thread while the mail worker may be checking
// numbers: readers take copies under a shared lock.
std::shared_mutex& SetupLock() {
    static std::shared_mutex lock;
    return lock;
}

// The classes of a byte for the masks: 1 a Latin letter, 2 a digit.
struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses() {
        for (int c = 'A'; c <= 'Z'; ++c)
            of[c] = of[c - 'A' + 'a'] = 1;
        for (int c = '0'; c <= '9'; ++c)
            of[c] = 2;
    }
};
// Made at compile time and independent of the locale. Bytes above 127 have class 0, so a Cyrillic
// letter that looks Latin does not count as a letter.
constexpr ByteClasses kClasses;

bool IsLetter(char c) {
    return kClasses.of[static_cast<unsigned char>(c)] == 1;
}
using orn::ascii::IsDigit;
bool IsAlnum(char c) {
    return kClasses.of[static_cast<unsigned char>(c)] != 0;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The zero fill and the size - 1 limit keep the field terminated; a longer text is cut without
// notice.
void CopyField(char* dst, size_t size, const char* src) {
    std::memset(dst, 0, size);
    if (src) std::strncpy(dst, src, size - 1);
}

// Strips the blanks from a template so that its positions line up with those of m_text: "XXkk
// aaaa" becomes "XXkkaaaa".
std::string Alnum(const char* s) {
    std::string r;
    if (s)
        for (; *s; ++s)
            if (IsAlnum(*s)) r += *s;
    return r;
}

int CompareNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        int x = static_cast<unsigned char>(Upper(*a)), y = static_cast<unsigned char>(Upper(*b));
        if (x != y || !x) return x - y;
    }
}

// The first run of a field letter in a reduced template: [begin, end); false when there is none.
bool FieldRun(const std::string& templ, char letter, size_t& begin, size_t& end) {
    begin = templ.find(letter);
    if (begin == std::string::npos) return false;
    end = begin;
    while (end < templ.size() && templ[end] == letter)
        ++end;
    return true;
}

// n may exceed the length of the text: the terminator is no digit and ends the loop before
// anything behind it is read.
bool Digits(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!IsDigit(s[i])) return false;
    return true;
}

// The last resort of InstalledFormat. Its mask takes exactly 32 characters: two letters, two
// digits and 28 of either kind.
const sIBANFormat& BuiltInFormat() {
    static const sIBANFormat format("", "ZZ00 AAAA AAAA AAAA AAAA AAAA AAAA AAAA",
                                    "XXkk aaaa aaaa aaaa aaaa aaaa aaaa aaaa",
                                    "XXXX XXXX XXXX XXXX XXXX XXXX XXXX XXXX");
    return format;
}

} // namespace

// ---- records ----

sIBANFormat::sIBANFormat() {
    std::memset(this, 0, sizeof *this);
}

sIBANFormat::sIBANFormat(const char* country, const char* mask, const char* templ, const char* print) {
    CopyField(szCountry, sizeof szCountry, country);
    CopyField(szMask, sizeof szMask, mask);
    CopyField(szTemplate, sizeof szTemplate, templ);
    CopyField(szPrint, sizeof szPrint, print);
}

sIBANOptions::sIBANOptions() {
    // Clears padding as well as fields, which IsZero needs because it looks at raw bytes. The
    // record must stay plain data for this.
    std::memset(this, 0, sizeof *this);
}

sIBANOptions::sIBANOptions(char flags, const char* country, const char* bank) {
    std::memset(this, 0, sizeof *this);
    cFlags = flags;
    // Exactly 2 and 4 characters, without terminators; a shorter text leaves zeros.
    if (country) std::memcpy(szCountry, country, strnlen(country, sizeof szCountry));
    if (bank) std::memcpy(szBank, bank, strnlen(bank, sizeof szBank));
}

bool sIBANOptions::IsZero() const {
    const char* p = reinterpret_cast<const char*>(this);
    for (size_t i = 0; i < sizeof *this; ++i)
        if (p[i]) return false;
    return true;
}

// ---- construction and text ----

IBAN::IBAN() = default;
IBAN::IBAN(const char* text) {
    Set(text);
}
// Copies the text only, whereas operator= also carries over the error, the native bank and the
// options.
IBAN::IBAN(const IBAN& other) {
    std::memcpy(m_text, other.m_text, sizeof m_text);
}

IBAN& IBAN::operator=(const IBAN& other) {
    m_error = other.m_error;
    m_nativeBank = other.m_nativeBank;
    m_options = other.m_options;
    std::memcpy(m_text, other.m_text, sizeof m_text);
    return *this;
}

// The number itself is ignored: assigning any long empties the object.
IBAN& IBAN::operator=(long) {
    Clear();
    return *this;
}

int IBAN::Set(const char* text) {
    Clear();
    if (!text) return SetError(IBAN_NULL);
    // Fewer than 35 characters: the letters and digits fit with the terminator.
    size_t n = 0, length = 0;
    // length counts every character read, blanks included, and n only those kept: 30 letters and
    // digits with 7 blanks make 37 and are refused.
    for (const char* s = text; *s && length < 35; ++s, ++length)
        if (IsAlnum(*s)) m_text[n++] = *s;
    if (length >= 35) {
        std::memset(m_text, 0, sizeof m_text);
        return SetError(IBAN_TOO_LONG);
    }
    m_text[n] = '\0';
    return SetError(IBAN_OK);
}

// m_options survives, but the native bank goes back to 0, so the bank that IsValid uses for the
// key must be given after Set.
void IBAN::Clear() {
    std::memset(m_text, 0, sizeof m_text);
    m_error = 0;
    m_nativeBank = 0;
}

// Must not be called with SetupLock held, since one thread may not lock a std::shared_mutex twice.
// While no native format is installed the mask is empty and no number counts as native.
int IBAN::IsNative() const {
    if (IsEmpty()) return 0;
    std::shared_lock lock(SetupLock());
    return DoMasked(m_text, m_sNative.szMask);
}

int IBAN::IsCountry(const char* country) const {
    if (!country) return 0;
    return std::strlen(m_text) >= 2 && std::strlen(country) >= 2 && Upper(m_text[0]) == Upper(country[0]) &&
           Upper(m_text[1]) == Upper(country[1]);
}

int IBAN::MaxLength() const {
    return static_cast<int>(Alnum(UseFormat().szTemplate).size());
}

sIBANOptions IBAN::UseOptions() const {
    if (!m_options.IsZero()) return m_options;
    std::shared_lock lock(SetupLock());
    return m_sOptions;
}

sIBANFormat IBAN::UseFormat() const {
    if (std::strlen(m_text) < 2) return sIBANFormat();
    std::shared_lock lock(SetupLock());
    // Copied while the lock is held, because the pointer may lead into m_mFormats, which
    // SetupFormats replaces.
    return *InstalledFormat();
}

// The caller holds SetupLock for as long as it uses the pointer, and has made sure of two
// characters. An exact country comes first, then a format with an empty country, then the built-in
// one. Case matters: "by" does not find a format for "BY".
const sIBANFormat* IBAN::InstalledFormat() const {
    const char country[3] = {m_text[0], m_text[1], '\0'};
    for (const sIBANFormat& f : m_mFormats)
        if (std::strcmp(f.szCountry, country) == 0) return &f;
    for (const sIBANFormat& f : m_mFormats)
        if (f.szCountry[0] == '\0') return &f;
    return &BuiltInFormat();
}

int IBAN::MaskedByFormat() const {
    if (std::strlen(m_text) < 2) return DoMasked(m_text, sIBANFormat().szMask);
    std::shared_lock lock(SetupLock());
    return DoMasked(m_text, InstalledFormat()->szMask);
}

sIBANFormat IBAN::UseNativeFormat() const {
    std::shared_lock lock(SetupLock());
    return m_sNative;
}

std::string IBAN::Template() const {
    return Alnum(IsNative() ? UseNativeFormat().szTemplate : UseFormat().szTemplate);
}

// Letters and digits of the mask take one character each; blanks and signs take none. "ZZ00 AAAA"
// accepts "BY13NBRB", while "BY13NBR" fails at the last 'A' and "BY13NBRBX" at the final test for
// leftover text. A letter or digit other than 'Z', '0' and 'A' takes any character, without
// comparing the two.
int IBAN::DoMasked(const char* text, const char* mask) {
    if (!text || !mask) return 0;
    const char* t = text;
    for (const char* m = mask; *m; ++m) {
        // The terminator is neither a letter nor a digit: a text that ends
        // early fails every class.
        switch (*m) {
        case 'Z':
            if (!IsLetter(*t++)) return 0;
            break;
        case '0':
            if (!IsDigit(*t++)) return 0;
            break;
        case 'A':
            if (!IsAlnum(*t++)) return 0;
            break;
        default:
            if (IsAlnum(*m) && !*t++) return 0;
        }
    }
    return *t == '\0';
}

// ---- reading ----

int IBAN::Get(char* buffer, eIBANPrintable printable) const {
    // No size is passed, so the buffer must hold PrintSize bytes for the printable form and
    // TextSize otherwise.
    return Get(buffer, printable == IBAN_PRINTABLE ? PrintSize : TextSize, printable);
}

int IBAN::Get(char* buffer, unsigned size, eIBANPrintable printable) const {
    if (!buffer || size == 0) return SetError(IBAN_NULL);
    if (printable == IBAN_STORED) {
        if (std::strlen(m_text) + 1 > size) return SetError(IBAN_TOO_LONG);
        std::strcpy(buffer, m_text);
        return SetError(IBAN_OK);
    }
    if (printable != IBAN_PRINTABLE) return SetError(IBAN_WRONG_FORM);
    const sIBANFormat f = IsNative() ? UseNativeFormat() : UseFormat();
    return FromPrint(buffer, size, f.szPrint);
}

int IBAN::Get(char* buffer, const char* printMask) const {
    return Get(buffer, PrintSize, printMask);
}

int IBAN::Get(char* buffer, unsigned size, const char* printMask) const {
    if (!buffer || size == 0 || !printMask) return SetError(IBAN_NULL);
    return FromPrint(buffer, size, printMask);
}

int IBAN::FromPrint(char* buffer, unsigned size, const char* printMask) const {
    if (!buffer || size == 0 || !printMask) return SetError(IBAN_NULL);
    // Each 'X' takes the next character of the number and anything else is copied: "BY13NBRB3"
    // through "XXXX XXXX XXXX" gives "BY13 NBRB 3". Characters beyond the last 'X' are not shown.
    // The text is put together apart, so a buffer that is too small stays untouched.
    std::string out;
    const char* t = m_text;
    for (const char* m = printMask; *m; ++m) {
        if (*m == 'X') {
            if (!*t) break;
            out += *t++;
        } else {
            out += *m;
        }
    }
    if (out.size() + 1 > size) return SetError(IBAN_TOO_LONG);
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return SetError(IBAN_OK);
}

int IBAN::GetCountry(char* buffer, unsigned size) const {
    if (!buffer || size == 0) return SetError(IBAN_NULL);
    if (IsEmpty()) return SetError(IBAN_EMPTY);
    if (size < 3) return SetError(IBAN_TOO_LONG);
    std::strncpy(buffer, m_text, 2);
    buffer[2] = '\0';
    return SetError(IBAN_OK);
}

int IBAN::FromTemplate(char letter, char* buffer, unsigned size) const {
    if (!buffer || size == 0) return SetError(IBAN_NULL);
    if (IsEmpty()) return SetError(IBAN_EMPTY);
    size_t begin, end;
    // Positions in the reduced template are positions in the number: with "XXkkbbbb" the letter
    // 'b' covers [4, 8), and "BY13NBRB" gives "NBRB". A number that ends inside the field gives a
    // shorter text.
    if (!FieldRun(Template(), letter, begin, end)) return SetError(IBAN_WRONG_FORM);
    if (end - begin + 1 > size) return SetError(IBAN_TOO_LONG);
    const size_t length = std::strlen(m_text);
    size_t n = 0;
    for (size_t i = begin; i < end && i < length; ++i)
        buffer[n++] = m_text[i];
    buffer[n] = '\0';
    return SetError(IBAN_OK);
}

// ---- setting ----

int IBAN::SetCountry(const char* country) {
    if (!country) return SetError(IBAN_NULL);
    if (IsEmpty()) return SetError(IBAN_EMPTY);
    if (IsNative()) return SetError(IBAN_WRONG_FORM);
    if (std::strlen(country) != 2) return SetError(IBAN_TOO_LONG);
    // The check digits still belong to the old country until Recalc is called.
    m_text[0] = country[0];
    m_text[1] = country[1];
    return SetError(IBAN_OK);
}

// Overwrites a field in place: a longer text is cut at the end of the field, and a shorter one
// leaves the remaining characters as they were. The check digits are not worked out again.
int IBAN::SetByTemplate(char letter, const char* text) {
    if (!text) return SetError(IBAN_NULL);
    if (IsEmpty()) return SetError(IBAN_EMPTY);
    const size_t length = std::strlen(text);
    if (length >= 35) return SetError(IBAN_TOO_LONG);
    size_t begin, end;
    if (!FieldRun(Template(), letter, begin, end)) return SetError(IBAN_WRONG_FORM);
    if (length == 0) return SetError(IBAN_EMPTY);
    // A template may reach beyond the 34 characters that the number holds: those positions are
    // not written.
    for (size_t i = 0; i < length && begin + i < end && begin + i < TextSize - 2; ++i)
        m_text[begin + i] = text[i];
    return SetError(IBAN_OK);
}

int IBAN::CharToMod9710(char c) {
    c = Upper(c);
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (IsDigit(c)) return c - '0';
    return -1;
}

int IBAN::ConvToMod9710(char* buffer, unsigned size, int zeroCheck) const {
    if (!buffer) return SetError(IBAN_NULL);
    if (size < 72) return SetError(IBAN_TOO_LONG);
    const size_t length = std::strlen(m_text);
    if (length < 4) return SetError(IBAN_WRONG_FORM);
    // The text from its fifth character on, then its first four (the check
    // digits zeroed when asked); a letter becomes its two digits. Made apart,
    // so that a text that cannot be converted leaves the buffer as it was.
    char digits[2 * sizeof m_text + 1];
    size_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        // The index turns the text by four places, so the last two rounds read positions 2 and 3,
        // the check digits. "BY13NBRB" becomes "23112711113413", or "23112711113400" with
        // zeroCheck.
        char c = m_text[(i + 4) % length];
        if (zeroCheck && i + 2 >= length) c = '0';
        const int v = CharToMod9710(c);
        if (v < 0) return SetError(IBAN_NOT_POSSIBLE);
        if (IsDigit(c)) {
            digits[n++] = c;
        } else {
            digits[n++] = static_cast<char>('0' + v / 10);
            digits[n++] = static_cast<char>('0' + v % 10);
        }
    }
    if (n + 1 > size) return SetError(IBAN_TOO_LONG);
    std::memcpy(buffer, digits, n);
    buffer[n] = '\0';
    return SetError(IBAN_OK);
}

int IBAN::Mod97(const char* digits) {
    const size_t n = std::strlen(digits);
    unsigned long long remainder = 0;
    // The first piece takes the odd digits, so that every later one is exactly nine long and the
    // factor 1000000000 fits: 14 digits split into 5 and 9. A remainder below 97 times that factor
    // stays well inside 64 bits.
    size_t first = n % 9 == 0 ? 9 : n % 9;
    for (size_t pos = 0; pos < n; first = 9) {
        unsigned long long piece = 0;
        for (size_t i = 0; i < first && pos < n; ++i, ++pos)
            piece = piece * 10 + (digits[pos] - '0');
        remainder = (remainder * 1000000000ULL + piece) % 97;
    }
    return static_cast<int>(remainder);
}

int IBAN::Recalc() {
    if (IsEmpty()) return SetError(IBAN_EMPTY);
    if (IsNative()) return SetError(IBAN_WRONG_FORM);
    if (!MaskedByFormat()) return SetError(IBAN_WRONG_FORM);
    char digits[PrintSize];
    if (!ConvToMod9710(digits, sizeof digits, 1)) return 0;
    char check[12];
    // The check digits were zeroed above, so adding 98 minus the remainder makes the whole number
    // leave 1, as IsValid demands: a remainder of 9 gives 89, and 9 + 89 = 98. Results run from 2
    // to 98, hence the leading zero.
    std::snprintf(check, sizeof check, "%02d", 98 - Mod97(digits));
    return SetCheck(check);
}

int IBAN::Create(const char* country, const char* bank, const char*, const char* account, const char*,
                 const char* last) {
    if (!country || !bank || !account || !last) return SetError(IBAN_NULL);
    if (std::strlen(country) < 2) return SetError(IBAN_WRONG_FORM);
    // Bank and account may be given with blanks or signs; only their letters and digits are kept,
    // in upper case. The first two characters of the country are used as given.
    std::string bban = Alnum(bank) + Alnum(account);
    for (char& c : bban)
        c = Upper(c);
    if (bban.size() + 4 > TextSize - 2) return SetError(IBAN_TOO_LONG);
    std::string digits;
    for (char c : bban + std::string(country, 2) + "00") {
        int v = CharToMod9710(c);
        if (v < 0) return SetError(IBAN_NOT_POSSIBLE);
        digits += IsDigit(c) ? std::string(1, c) : std::to_string(v);
    }
    char check[8];
    int n = std::snprintf(check, sizeof check, "%02d", 98 - Mod97(digits.c_str()));
    if (n != 2) return SetError(IBAN_NOT_POSSIBLE);
    std::string text = std::string(country, 2) + check + bban;
    // Reached after the last check, so a refused Create leaves the former number standing.
    std::memset(m_text, 0, sizeof m_text);
    std::memcpy(m_text, text.c_str(), text.size());
    return SetError(IBAN_OK);
}

// ---- validation ----

namespace {

// The remainder by 97 of the number ConvToMod9710 makes of a text of letters
// and digits (its fifth character on, then its first four, each letter as its
// two digits), without writing those digits out.
int RearrangedMod97(const char* text, size_t length) {
    // The number grows by a digit or two a character and is cut down by 97
    // only before it could overflow: the remainder stays the same.
    unsigned long long n = 0;
    auto add = [&n](char c) {
        // Below 10^16 the largest step, n * 100 + 35, stays near 10^18 and fits 64 bits.
        if (n >= 10000000000000000ULL) n %= 97;
        if (IsDigit(c))
            n = n * 10 + static_cast<unsigned>(c - '0');
        else
            n = n * 100 + static_cast<unsigned>(Upper(c) - 'A' + 10);
    };
    for (size_t i = 4; i < length; ++i)
        add(text[i]);
    for (size_t i = 0; i < 4 && i < length; ++i)
        add(text[i]);
    return static_cast<int>(n % 97);
}

// The key digit of a national account with the bank code.
int NationalKey(long bank, const char* text) {
    static const int weights[15] = {7, 1, 3, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1};
    // The last three digits of the bank code enter, whatever its sign: 40712 gives 7, 1, 2. The
    // first twelve characters of the account follow, and the caller must have made sure that they
    // are digits.
    long b = (bank < 0 ? -bank : bank) % 1000;
    int digits[15] = {static_cast<int>(b / 100), static_cast<int>(b / 10 % 10), static_cast<int>(b % 10)};
    for (int i = 0; i < 12; ++i)
        digits[3 + i] = text[i] - '0';
    // Only the last digit of each product counts: 8 * 7 = 56 adds 6. A sum of 47 then gives 7 * 3
    // = 21 and the key 1.
    int sum = 0;
    for (int i = 0; i < 15; ++i)
        sum += digits[i] * weights[i] % 10;
    return sum % 10 * 3 % 10;
}

} // namespace

int IBAN::IsValid(int check) const {
    SetError(IBAN_OK);
    if (IsEmpty()) return SetError(IBAN_EMPTY);
    const size_t length = std::strlen(m_text);
    // The national mask and the country's mask are read under one hold of the set-up lock.
    std::shared_lock lock(SetupLock());
    // Tested directly instead of through IsNative, which would lock a second time.
    if (DoMasked(m_text, m_sNative.szMask)) {
        lock.unlock();
        long b, c, k;
        // A native number must be digits throughout, and its first 13 must parse as an account. k
        // is the key it carries, compared with the computed one only when check is set.
        if (length <= 4 || length < 13 || !Digits(m_text, length) ||
            !carbonel::ParseAccountText(std::string(m_text, 13).c_str(), b, c, k))
            return SetError(IBAN_WRONG_FORM);
        if (check && NationalKey(m_nativeBank, m_text) != k) return SetError(IBAN_CHECK);
        return SetError(IBAN_OK);
    }
    for (size_t i = 0; i < length; ++i)
        if (!IsAlnum(m_text[i])) return SetError(IBAN_WRONG_FORM);
    if (length <= 4 || !IsLetter(m_text[0]) || !IsLetter(m_text[1]) || !IsDigit(m_text[2]) ||
        !IsDigit(m_text[3]))
        return SetError(IBAN_WRONG_FORM);
    if (!DoMasked(m_text, InstalledFormat()->szMask)) return SetError(IBAN_WRONG_FORM);
    lock.unlock();
    // Every character is a letter or a digit here, so the rearranged number
    // can always be made: its remainder is worked out from the text itself.
    if (check && RearrangedMod97(m_text, length) != 1) return SetError(IBAN_CHECK);
    return SetError(IBAN_OK);
}

int IBAN::IsValid(int check, const char* bank) const {
    return IsValid(check) ? IsOfBank(bank) : 0;
}

int IBAN::IsOfBank(const char* bank) const {
    // A native number passes for any bank, even a null one. Otherwise the four characters behind
    // the check digits must equal the first four of bank, case included.
    if (IsNative()) return SetError(IBAN_OK);
    if (!bank) return SetError(IBAN_NULL);
    if (std::strlen(bank) < 4 || std::strncmp(m_text + 4, bank, 4) != 0) return SetError(IBAN_OTHER_BANK);
    return SetError(IBAN_OK);
}

// ---- comparison ----

int IBAN::CompareText(const IBAN& o) const {
    return CompareNoCase(m_text, o.m_text);
}

int IBAN::CompareAlpha(const IBAN& other) const {
    // Two international numbers are compared without country and check digits, so "BY13NBRB3012"
    // and "BY89NBRB3012" are equal. If either is native or too short, the whole texts are
    // compared.
    if (IsNative() || other.IsNative() || std::strlen(m_text) < 5 || std::strlen(other.m_text) < 5)
        return CompareNoCase(m_text, other.m_text);
    return CompareNoCase(m_text + 4, other.m_text + 4);
}

int IBAN::CompareLike(const char* pattern) const {
    // Answers 0 for a match, like a comparison, and 1 otherwise; case matters.
    if (!pattern) return 1;
    // Wildcard match with one point of return for the last '%'.
    const char* t = m_text;
    const char* p = pattern;
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*t) {
        if (*p == '%') {
            star = p++;
            resume = t;
        } else if (*p && (*p == '_' || *p == *t)) {
            ++p, ++t;
        } else if (star) {
            // On a mismatch the last '%' takes one character more and matching resumes behind it.
            // "%B3" on "BRB3" starts at the first 'B', fails on 'R' and succeeds from the second
            // 'B'.
            p = star + 1;
            t = ++resume;
        } else {
            return 1;
        }
    }
    // Only '%' can stand for nothing at the end; a left-over '_' or letter means no match.
    while (*p == '%')
        ++p;
    return *p ? 1 : 0;
}

// ---- look-ups ----

int IBAN::GetNative(long number, const char* mode, sIBANNative& native, MarvoSql* connection) const {
    if (IsEmpty()) return SetError(IBAN_EMPTY);
    // This mode fills lBalance alone and needs no look-up: "BY13NBRB3012" gives 3012 from its
    // ninth to twelfth characters, and a native number gives its first four.
    if (mode && strcasecmp(mode, "BalanceOnly") == 0) {
        if (IsNative()) {
            native.lBalance = std::stol(std::string(m_text, 4));
            return SetError(IBAN_OK);
        }
        if (!IsCountry("BY") || std::strlen(m_text) < 12 || !Digits(m_text + 8, 4))
            return SetError(IBAN_WRONG_FORM);
        native.lBalance = std::stol(std::string(m_text + 8, 4));
        return SetError(IBAN_OK);
    }
    if (!IsNative()) {
        fpIBANNative lookup;
        {
            // Only the pointer is read under the lock: the look-up may take long or come back into
            // methods that lock.
            std::shared_lock lock(SetupLock());
            lookup = m_fpNative;
        }
        if (!lookup || !lookup(m_text, "", number, native, connection)) return SetError(IBAN_NOT_POSSIBLE);
        return SetError(IBAN_OK);
    }
    long b = 0, c = 0, k = 0;
    carbonel::ParseAccountText(
        std::string(m_text, std::strlen(m_text) < 13 ? std::strlen(m_text) : 13).c_str(), b, c, k);
    // For a native number the account text and its three parsed parts are filled; the other fields
    // of native stay as the caller left them.
    std::memset(native.szAccount, 0, sizeof native.szAccount);
    std::memcpy(native.szAccount, m_text, strnlen(m_text, sizeof native.szAccount - 1));
    native.lBalance = b, native.lClient = c, native.lKey = k;
    return SetError(IBAN_OK);
}

int IBAN::GetNative(long number, char* buffer, unsigned size, MarvoSql* connection) const {
    if (!buffer || size == 0) return SetError(IBAN_NULL);
    {
        std::shared_lock lock(SetupLock());
        if (!m_fpNative) return SetError(IBAN_NOT_POSSIBLE);
    }
    sIBANNative native;
    if (!GetNative(number, "", native, connection)) return 0;
    // Bounded by the field size, because a look-up may fill szAccount to its last byte.
    const size_t n = strnlen(native.szAccount, sizeof native.szAccount);
    if (n + 1 > size) return SetError(IBAN_TOO_LONG);
    std::memcpy(buffer, native.szAccount, n);
    buffer[n] = '\0';
    return SetError(IBAN_OK);
}

int IBAN::SelectIBAN(long id, char* buffer, unsigned size, long& out, MarvoSql* connection, long number) {
    if (id <= 0 || !connection || !buffer || size == 0) return 0;
    fpIBANByID lookup;
    {
        std::shared_lock lock(SetupLock());
        lookup = m_fpIBANByID;
    }
    return lookup ? lookup(id, number, connection, buffer, size, out) : 0;
}

int IBAN::SelectIBAN(long id, IBAN& iban, long& out, MarvoSql* connection, long number) {
    char buffer[71] = {};
    if (!SelectIBAN(id, buffer, sizeof buffer, out, connection, number)) return 0;
    // Set reads up to a terminator, so one is forced in case the look-up used the whole buffer.
    buffer[sizeof buffer - 1] = '\0';
    iban.Set(buffer);
    return 1;
}

int IBAN::SelectIBAN(const char* text, long& currency, long& client, long& key, MarvoSql* connection) {
    // Both stay 0 if the look-up fails or is not installed. currency works both ways: it goes in
    // as the number for the look-up and comes back as the currency found.
    client = 0;
    key = 0;
    fpIBANNative lookup;
    {
        std::shared_lock lock(SetupLock());
        lookup = m_fpNative;
    }
    if (!lookup || !text) return 0;
    sIBANNative native;
    if (!lookup(text, "", currency, native, connection)) return 0;
    currency = native.lCurrency;
    client = native.lAccClient;
    key = native.lAccKey;
    return 1;
}

// ---- parts of the national account ----

long IBAN::GetBalance() const {
    long b = 0, c = 0, k = 0;
    if (IsNative()) return carbonel::ParseAccountText(m_text, b, c, k) ? b : 0;
    // In an international number the balance account is characters 9 to 12. The country is not
    // looked at, unlike in GetNative, and 0 means that it could not be read.
    if (std::strlen(m_text) < 12 || !Digits(m_text + 8, 4)) return 0;
    long balance = 0;
    for (int i = 8; i < 12; ++i)
        balance = balance * 10 + (m_text[i] - '0');
    return balance;
}

long IBAN::GetClient() const {
    long b = 0, c = 0, k = 0;
    if (IsNative()) return carbonel::ParseAccountText(m_text, b, c, k) ? c : 0;
    // The 13 characters behind the bank code are parsed like a native account; a letter among them
    // gives 0.
    if (std::strlen(m_text) < 21 || !Digits(m_text + 8, 13)) return 0;
    return carbonel::ParseAccountText(std::string(m_text + 8, 13).c_str(), b, c, k) ? c : 0;
}

int IBAN::GetClient(char* buffer, unsigned size) const {
    if (!buffer || size == 0) return 0;
    if (size < 9) {
        buffer[0] = '\0';
        return 0;
    }
    std::memset(buffer, 0, size);
    // The client follows the four balance digits: at 4 in a native number, at 12 behind country,
    // check digits and bank. Characters are copied as they are, so letters come through where the
    // numeric version answers 0.
    const size_t from = IsNative() ? 4 : 12;
    const size_t length = std::strlen(m_text);
    for (size_t i = 0; i < 8 && from + i < length; ++i)
        buffer[i] = m_text[from + i];
    return 1;
}

long IBAN::GetKey() const {
    long b = 0, c = 0, k = 0;
    if (IsNative()) return carbonel::ParseAccountText(m_text, b, c, k) ? k : 0;
    // An international number has its check digits as key: one that begins with "BY13" gives 13.
    if (std::strlen(m_text) < 4 || !Digits(m_text + 2, 2)) return 0;
    return (m_text[2] - '0') * 10 + (m_text[3] - '0');
}

// ---- process-wide set-up ----

void IBAN::SetupFormats(const std::vector<sIBANFormat>& formats) {
    std::unique_lock lock(SetupLock());
    m_mFormats = formats;
}

void IBAN::SetupOptions(const sIBANOptions& options) {
    std::unique_lock lock(SetupLock());
    m_sOptions = options;
}

void IBAN::SetupNativeFmt(const sIBANFormat& format) {
    std::unique_lock lock(SetupLock());
    m_sNative = format;
}

void IBAN::SetupNativeFunc(fpIBANNative function) {
    std::unique_lock lock(SetupLock());
    m_fpNative = function;
}

void IBAN::SetupIBANByID(fpIBANByID function) {
    std::unique_lock lock(SetupLock());
    m_fpIBANByID = function;
}

SETUP_IBANS::SETUP_IBANS(const std::vector<sIBANFormat>& formats, const sIBANOptions& options,
                         const sIBANFormat& native, fpIBANNative nativeLookup, fpIBANByID ibanByID) {
    // Each setter locks and unlocks by itself, so the lock must not be held here, and another
    // thread may see the new formats before the new options.
    SetupFormats(formats);
    SetupOptions(options);
    SetupNativeFmt(native);
    SetupNativeFunc(nativeLookup);
    SetupIBANByID(ibanByID);
}

char SETUP_IBANS::GetDefaultFlags() {
    std::shared_lock lock(SetupLock());
    return m_sOptions.cFlags;
}

const char* SETUP_IBANS::GetDefaultCountry() {
    // The stored field has no terminator, hence the copy. Each thread has its own buffer, which
    // that thread's next call overwrites.
    thread_local char buffer[3];
    std::shared_lock lock(SetupLock());
    std::memcpy(buffer, m_sOptions.szCountry, 2);
    buffer[2] = '\0';
    return buffer;
}

const char* SETUP_IBANS::GetDefaultBank() {
    thread_local char buffer[5];
    std::shared_lock lock(SetupLock());
    std::memcpy(buffer, m_sOptions.szBank, 4);
    buffer[4] = '\0';
    return buffer;
}

int SETUP_IBANS::IsDefaultNativeOnly() {
    return (GetDefaultFlags() & 0x02) != 0;
}

// Returned by value, so the caller can go on using the list after a later SetupFormats.
std::vector<sIBANFormat> SETUP_IBANS::GetFormats() {
    std::shared_lock lock(SetupLock());
    return m_mFormats;
}

sIBANFormat SETUP_IBANS::GetNativeFormat() {
    std::shared_lock lock(SetupLock());
    return m_sNative;
}
