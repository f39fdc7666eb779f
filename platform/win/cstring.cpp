/*
 * Backs CString with one std::string of CP1251 bytes and supplies the plain-text functions beside
 * it. The cutting and inserting methods pass positions and counts through Clamp, while the
 * searches turn npos into -1. Both case-blind comparisons share FoldCompare, and the formatting
 * methods meet in FormatV. A text written through GetBuffer has its final length only after
 * ReleaseBuffer.
 */
#include "platform/win/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>

namespace {
// Brings v into 0..hi: with hi 5, -3 gives 0 and 9 gives 5. The sign is tested first because a
// negative int cast to size_t would become huge.
size_t Clamp(int v, size_t hi) {
    return v < 0 ? 0 : std::min(static_cast<size_t>(v), hi);
}

// Compares lowered bytes as unsigned, so that CP1251 letters above 127 sort after ASCII. A shorter
// text meets its zero byte first: "ab" against "abc" gives -1.
int FoldCompare(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(Cp1251ToLower(*a));
        unsigned char y = static_cast<unsigned char>(Cp1251ToLower(*b));
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}
} // namespace

CString& CString::operator=(const char* s) {
    m_s = s ? s : "";
    return *this;
}

// An index equal to the length throws too, so the terminator can't be read this way.
char CString::GetAt(int i) const {
    if (i < 0 || i >= GetLength()) throw std::out_of_range("CString index");
    return m_s[static_cast<size_t>(i)];
}

void CString::SetAt(int i, char ch) {
    if (i < 0 || i >= GetLength()) throw std::out_of_range("CString index");
    m_s[static_cast<size_t>(i)] = ch;
}

// Reduces strcmp's result to -1, 0 or 1. The comparison ends at the first zero byte, even when m_s
// goes on after it.
int CString::Compare(const char* s) const {
    int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const char* s) const {
    return FoldCompare(m_s.c_str(), s ? s : "");
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    size_t f = Clamp(first, m_s.size());
    // The count is limited to what is left after f: Mid(4, 10) of "abcdef" gives "ef". Mid(first)
    // relies on this when it passes the whole length.
    size_t n = Clamp(count, m_s.size() - f);
    return CString(m_s.substr(f, n));
}

CString CString::Left(int count) const {
    return CString(m_s.substr(0, Clamp(count, m_s.size())));
}

CString CString::Right(int count) const {
    // Clamping first keeps the subtraction below from wrapping when count exceeds the length.
    size_t n = Clamp(count, m_s.size());
    return CString(m_s.substr(m_s.size() - n));
}

CString CString::SpanIncluding(const char* set) const {
    // npos means that all characters are in the set, so the whole text is kept. A null or empty
    // set gives an empty result here, but the whole text in SpanExcluding.
    size_t n = m_s.find_first_not_of(set ? set : "");
    return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

CString CString::SpanExcluding(const char* set) const {
    size_t n = m_s.find_first_of(set ? set : "");
    return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

CString& CString::MakeUpper() {
    for (char& c : m_s)
        c = Cp1251ToUpper(c);
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : m_s)
        c = Cp1251ToLower(c);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

int CString::Replace(char from, char to) {
    int n = 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to) {
    // An empty search text would match at last without moving it, and the loop would not end.
    if (!from || !*from) return 0;
    std::string f(from), t(to ? to : "");
    int n = 0;
    size_t pos = 0;
    std::string out;
    size_t last = 0;
    // Matches are sought in the untouched m_s and the result grows in out, so inserted text is not
    // searched again: replacing "aa" by "a" in "aaa" gives "aa" and returns 1.
    while ((pos = m_s.find(f, last)) != std::string::npos) {
        out.append(m_s, last, pos - last);
        out += t;
        last = pos + f.size();
        ++n;
    }
    if (n) {
        out.append(m_s, last, std::string::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Remove(char ch) {
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch) {
    // An index past the end appends, and a negative one inserts at the front.
    m_s.insert(Clamp(index, m_s.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s) {
    if (s) m_s.insert(Clamp(index, m_s.size()), s);
    return GetLength();
}

int CString::Delete(int index, int count) {
    // An index outside the text changes nothing; a count that runs past the end is cut by erase
    // itself.
    if (index >= 0 && count > 0 && static_cast<size_t>(index) < m_s.size())
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

// A fixed list, independent of the locale; the CP1251 no-break space is not in it and is not
// trimmed.
static bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char ch) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == ch)
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* set) {
    size_t i = m_s.find_first_not_of(set ? set : "");
    // npos means that only characters of the set were found, so the whole text goes.
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
    return *this;
}

CString& CString::TrimRight() {
    while (!m_s.empty() && IsSpace(m_s.back()))
        m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(char ch) {
    while (!m_s.empty() && m_s.back() == ch)
        m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* set) {
    size_t i = m_s.find_last_not_of(set ? set : "");
    m_s.erase(i == std::string::npos ? 0 : i + 1);
    return *this;
}

int CString::Find(char ch, int start) const {
    // A start equal to the length is allowed: an empty search text is found there, anything else
    // gives -1.
    if (start < 0 || static_cast<size_t>(start) > m_s.size()) return -1;
    size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* s, int start) const {
    if (!s || start < 0 || static_cast<size_t>(start) > m_s.size()) return -1;
    size_t p = m_s.find(s, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const {
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const {
    size_t p = m_s.find_first_of(set ? set : "");
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

// Runs of delimiters count as one, so no empty token comes from between them. For "a,,b" and start
// 0 the calls give "a" with start 2, "b" with start 4, then an empty text with start -1. The last
// token thus still comes with a start of 0 or more.
CString CString::Tokenize(const char* delims, int& start) const {
    if (start < 0) return CString();
    std::string d(delims ? delims : "");
    size_t b = m_s.find_first_not_of(d, static_cast<size_t>(start));
    if (b == std::string::npos) {
        start = -1;
        return CString();
    }
    size_t e = m_s.find_first_of(d, b);
    if (e == std::string::npos) e = m_s.size();
    start = static_cast<int>(e < m_s.size() ? e + 1 : e);
    return CString(m_s.substr(b, e - b));
}

void CString::FormatV(const char* fmt, va_list args) {
    va_list copy;
    // vsnprintf uses up the list it is given, so the measuring pass takes a copy and args stays
    // fresh for the second pass.
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt ? fmt : "", copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    // n leaves out the terminator: 255 characters still fit, 256 take the larger buffer.
    if (static_cast<size_t>(n) < sizeof small) {
        m_s.assign(small, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // fmt can't be null here, since a null format gave n = 0 and returned above. m_s changes only
    // after formatting, so an argument may point into this text.
    std::vsnprintf(big.data(), big.size(), fmt, args);
    big.resize(static_cast<size_t>(n));
    m_s.swap(big);
}

void CString::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...) {
    CString tail;
    va_list args;
    va_start(args, fmt);
    tail.FormatV(fmt, args);
    va_end(args);
    m_s += tail.m_s;
}

char* CString::GetBuffer(int minLength) {
    // Growing adds zero bytes to the text itself, so GetLength counts them until ReleaseBuffer. A
    // smaller minLength does not shorten the text.
    if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength), '\0');
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        // The search stops at the size, so a buffer filled without a zero byte keeps its full
        // length.
        newLength = static_cast<int>(strnlen(m_s.data(), m_s.size()));
    }
    // Can only shorten: a newLength above the current size is cut to it.
    m_s.resize(std::min(static_cast<size_t>(newLength), m_s.size()));
}

void PrintTo(const CString& s, std::ostream* os) {
    *os << '"' << Cp1251ToUtf8(s) << '"';
}

int lstrcmpi(const char* a, const char* b) {
    return FoldCompare(a ? a : "", b ? b : "");
}
int lstrcmp(const char* a, const char* b) {
    int r = std::strcmp(a ? a : "", b ? b : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}
int lstrlen(const char* s) {
    return s ? static_cast<int>(std::strlen(s)) : 0;
}
// max counts the terminator: with max 4, "abcdef" is copied as "abc". A null src leaves an empty
// text in dst.
char* lstrcpyn(char* dst, const char* src, int max) {
    if (!dst || max <= 0) return dst;
    int i = 0;
    for (; src && i < max - 1 && src[i]; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}
char* CharUpper(char* s) {
    // Changes the text in place up to its zero byte; a null pointer skips the loop and is returned
    // as it came.
    for (char* p = s; p && *p; ++p)
        *p = Cp1251ToUpper(*p);
    return s;
}
char* CharLower(char* s) {
    for (char* p = s; p && *p; ++p)
        *p = Cp1251ToLower(*p);
    return s;
}
BOOL IsCharAlpha(char c) {
    return Cp1251IsAlpha(c);
}
BOOL IsCharAlphaNumeric(char c) {
    return Cp1251IsAlpha(c) || (c >= '0' && c <= '9');
}
BOOL IsCharUpper(char c) {
    return Cp1251IsUpper(c);
}
BOOL IsCharLower(char c) {
    return Cp1251IsLower(c);
}
