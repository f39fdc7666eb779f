/*
 * Decides whether texts, account numbers and plain numbers pass the filters that users type. A
 * test on a filter object enters at Test, which folds case if asked and calls the virtual IsEqual;
 * the derived filters split the pattern there and pass each alternative to MatchOne, which uses
 * the wildcard matcher or, for a hyphen, an account range. The range classes keep their text and a
 * parsed list: a change of text sets m_bRebuild, and a later query parses again.
 */
#include "filter.h"
#include "asciichars.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "nbaccount.h"
#include "platform/win/ui/driver.h"

// ---- CStringEx ----

int CStringEx::Delete(int position, int count) {
    // The count is compared by subtraction, so a huge one cannot overflow position + count. On
    // "abcdef", Delete(4, 10) leaves "abcd" and answers 6.
    const int length = GetLength();
    if (position < 0) position = 0;
    if (count > 0 && position < length) {
        std::string s = str();
        s.erase(static_cast<size_t>(position),
                static_cast<size_t>(count < length - position ? count : length - position));
        CString::operator=(CString(s));
    }
    return length;
}

int CStringEx::Find(char ch, int start) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    size_t i = str().find(ch, static_cast<size_t>(start));
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CStringEx::Find(const char* text, int start) const {
    if (!text) return -1;
    if (start < 0) start = 0;
    // Unlike in the search for a character, start may equal the length: an empty text is found
    // there.
    if (start > GetLength()) return -1;
    size_t i = str().find(text, static_cast<size_t>(start));
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CStringEx::Insert(int position, char ch) {
    const char text[2] = {ch, '\0'};
    if (ch == '\0') return GetLength();
    return Insert(position, text);
}

int CStringEx::Insert(int position, const char* text) {
    if (!text || !*text) return GetLength();
    if (position < 0) position = 0;
    if (position > GetLength()) position = GetLength();
    std::string s = str();
    s.insert(static_cast<size_t>(position), text);
    CString::operator=(CString(s));
    return GetLength();
}

// ---- wildcard filter ----

namespace {

// Upper case of the Russian and Latin letters the filters fold.
struct Folding {
    unsigned char map[256];
    Folding() {
        for (int i = 0; i < 256; ++i)
            map[i] = static_cast<unsigned char>(i);
        // The strings are paired byte by byte, so they must list the letters in the same order and
        // take one byte per letter in the execution character set.
        const char* lower = "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
        const char* upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
        for (size_t i = 0; lower[i] && upper[i]; ++i)
            map[static_cast<unsigned char>(lower[i])] = static_cast<unsigned char>(upper[i]);
    }
};

std::string Fold(const std::string& s) {
    static const Folding folding;
    std::string r = s;
    for (char& c : r)
        c = static_cast<char>(folding.map[static_cast<unsigned char>(c)]);
    return r;
}

const char* const kWildcards = "_?%*";

bool Match(const std::string& pattern, const std::string& text) {
    // Works from left to right and calls itself for what lies behind a wildcard. Without a
    // wildcard the whole text must equal the pattern.
    size_t w = pattern.find_first_of(kWildcards);
    if (w == std::string::npos) return pattern == text;
    // The literal characters in front of the first wildcard begin the text.
    if (text.size() < w || text.compare(0, w, pattern, 0, w) != 0) return false;
    std::string p = pattern.substr(w), t = text.substr(w);
    // One wildcard takes one character, or nothing once the text has run out: "ab_" accepts "ab"
    // and "abc" but not "abcd".
    if (p[0] == '_' || p[0] == '?') return Match(p.substr(1), t.empty() ? t : t.substr(1));
    // A run: wildcards right behind it add nothing.
    size_t k = 1;
    while (k < p.size() && std::strchr(kWildcards, p[k]))
        ++k;
    p.erase(0, k);
    if (p.empty()) return true;
    size_t next = p.find_first_of(kWildcards);
    // The last literal has to occur somewhere in the rest, not at its end: "30%12" accepts
    // "3099125".
    if (next == std::string::npos) return t.find(p) != std::string::npos;
    const std::string literal = p.substr(0, next), rest = p.substr(next);
    // The first occurrence may be the wrong one, so later ones are tried too: for "%a_c" on
    // "abxaxc" the first 'a' fails and the second succeeds.
    for (size_t pos = t.find(literal); pos != std::string::npos; pos = t.find(literal, pos + 1))
        if (Match(rest, t.substr(pos + literal.size()))) return true;
    return false;
}

} // namespace

CFilterString::CFilterString(int caseSensitive, int limit) : m_nLimit(limit), m_bCase(caseSensitive) {}
CFilterString::CFilterString(const CString& text, int caseSensitive, int limit)
    : m_strFilter(text), m_nLimit(limit), m_bCase(caseSensitive) {}
CFilterString::CFilterString(const char* text, int caseSensitive, int limit)
    : m_strFilter(text), m_nLimit(limit), m_bCase(caseSensitive) {}
CFilterString::CFilterString(char ch, int repeat, int caseSensitive, int limit)
    : m_strFilter(ch, repeat), m_nLimit(limit), m_bCase(caseSensitive) {}

// m_nLimit is left alone: the target goes on cutting at its own limit.
CFilterString& CFilterString::operator=(const CFilterString& other) {
    m_strFilter = other.m_strFilter;
    m_bCase = other.m_bCase;
    return *this;
}
CFilterString& CFilterString::operator=(const CString& text) {
    m_strFilter = text;
    return *this;
}
CFilterString& CFilterString::operator=(const char* text) {
    m_strFilter = text;
    return *this;
}
CFilterString& CFilterString::operator=(char ch) {
    m_strFilter = ch;
    return *this;
}

bool CFilterString::Test(const CString& text) const {
    if (m_bCase) return IsEqual(CStringEx(m_strFilter), CStringEx(text)) != 0;
    // Folding both sides here lets the IsEqual overrides compare bytes exactly; the wildcard signs
    // are not letters and stay in place.
    return IsEqual(CStringEx(CString(Fold(m_strFilter.str()))), CStringEx(CString(Fold(text.str())))) != 0;
}

int CFilterString::IsEqual(CStringEx pattern, CStringEx text) const {
    // The limit applies to every comparison the filter makes, not only to its first.
    if (m_nLimit >= 0) {
        pattern = pattern.Left(m_nLimit);
        text = text.Left(m_nLimit);
    }
    return Match(pattern.str(), text.str());
}

// ---- alternatives ----

int CFilterEnumString::MatchAlternatives(const CString& separators, const CStringEx& pattern,
                                         const CStringEx& text) const {
    const std::string& p = pattern.str();
    const std::string seps = separators.str();
    size_t begin = 0;
    for (bool first = true;; first = false) {
        // "3012, 3014" with ",;" gives "3012" and "3014"; without separators the pattern is one
        // alternative. Two separators in a row, or one at the end, give an empty alternative,
        // which accepts an empty text.
        size_t end = seps.empty() ? std::string::npos : p.find_first_of(seps, begin);
        std::string alternative = p.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (!first)
            alternative.erase(0, alternative.find_first_not_of(' ') == std::string::npos
                                     ? alternative.size()
                                     : alternative.find_first_not_of(' '));
        if (MatchOne(CStringEx(alternative.c_str()), text)) return 1;
        if (end == std::string::npos) return 0;
        begin = end + 1;
    }
}

int CFilterEnumString::MatchOne(const CStringEx& alternative, const CStringEx& text) const {
    // The qualified call bypasses virtual dispatch: a plain IsEqual would land in the override
    // that started the split and recurse without end. The limit is thus applied to each
    // alternative separately.
    return CFilterString::IsEqual(alternative, text);
}

int CFilterEnumString::IsEqual(CStringEx pattern, CStringEx text) const {
    return MatchAlternatives(m_strSeparators, pattern, text);
}

int CFilterEnumRangeAccount::IsEqual(CStringEx pattern, CStringEx text) const {
    return MatchAlternatives(m_strRangeSeparators, pattern, text);
}

int CFilterEnumRangeAccount::MatchOne(const CStringEx& alternative, const CStringEx& text) const {
    // An alternative that fails as a range still gets the wildcard test, so a text containing the
    // hyphen itself can match. The range test sees both texts uncut by the limit.
    if (alternative.Find('-') >= 0 && IsRange(alternative, text)) return 1;
    return CFilterString::IsEqual(alternative, text);
}

int CFilterEnumRangeAccount::IsRange(const CStringEx& alternative, const CStringEx& text) const {
    CRangeAccountString range(alternative);
    range.SetNoneBal(m_bNoneBal);
    return range.IsAccountInside(text);
}

// ---- account ranges ----

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string FillTo(std::string s, size_t width, char fill) {
    if (s.size() < width) s.append(width - s.size(), fill);
    return s;
}

void ReportNoMemory() {
    AfxMessageBox("Недостаточно памяти.", MB_OK | MB_ICONERROR);
}

} // namespace

// New text also switches the off-balance flag off, so SetNoneBal has to be called after the
// assignment, not before it.
void CRangeAccountString::SetText(const CString& text) {
    m_strRange = text;
    m_bNoneBal = 0;
    m_bRebuild = 1;
}

CRangeAccountString& CRangeAccountString::operator=(const CRangeAccountString& other) {
    m_strRange = other.m_strRange;
    m_bNoneBal = other.m_bNoneBal;
    m_bRebuild = 1;
    return *this;
}
CRangeAccountString& CRangeAccountString::operator=(const CString& text) {
    SetText(text);
    return *this;
}
CRangeAccountString& CRangeAccountString::operator=(const char* text) {
    SetText(CString(text));
    return *this;
}
CRangeAccountString& CRangeAccountString::operator=(char ch) {
    SetText(CString(ch));
    return *this;
}

void CRangeAccountString::SetNoneBal(int noneBal) {
    m_bNoneBal = noneBal;
    // Each parsed range carries the flag it was built with, so a change calls for a rebuild.
    m_bRebuild = 1;
}

void CRangeAccountString::BuildRange() {
    m_ranges.clear();
    // Cleared before parsing: if memory runs out, the ranges found so far stay in use and no new
    // attempt is made until the text or the flag is set again.
    m_bRebuild = 0;
    const std::string& s = m_strRange.str();
    try {
        // Each hyphen makes one range from the pieces on either side, up to the next ',', ';' or
        // '-'. "3012-3014, 3819-3819%" gives 3012..3014 and 3819..3819; "1-2-3" gives 1..2 and
        // 2..3. Entries without a hyphen make no range.
        for (size_t dash = s.find('-'); dash != std::string::npos; dash = s.find('-', dash + 1)) {
            size_t from = s.find_last_of(",;-", dash == 0 ? std::string::npos : dash - 1);
            from = (dash == 0 || from == std::string::npos) ? 0 : from + 1;
            size_t to = s.find_first_of(",;-", dash + 1);
            std::string lower = Trim(s.substr(from, dash - from));
            std::string upper =
                Trim(s.substr(dash + 1, to == std::string::npos ? std::string::npos : to - dash - 1));
            if (!lower.empty() && lower.back() == '%') lower.pop_back();
            if (!upper.empty() && upper.back() == '%') upper.pop_back();
            m_ranges.push_back({CString(lower), CString(upper), m_bNoneBal});
        }
    } catch (const std::bad_alloc&) {
        ReportNoMemory();
    }
}

int CRangeAccountString::IsInRange(const CStringEx& account) const {
    for (const Range& r : m_ranges) {
        if (!r.noneBal) {
            // Bounds are filled to 13 characters, the lower with zeros and the upper with nines:
            // "3012-3014" runs from 3012000000000 to 3014999999999. An empty upper bound becomes
            // thirteen nines.
            Account lower(FillTo(r.lower.str(), 13, '0').c_str());
            Account upper(FillTo(r.upper.str(), 13, '9').c_str());
            Account tested(FillTo(account.str(), 13, '0').c_str());
            if (upper == 0L) continue;
            if (lower <= tested && tested <= upper) return 1;
        } else {
            NBAccount lower(FillTo(r.lower.str(), 18, '0').c_str());
            NBAccount upper(FillTo(r.upper.str(), 18, '9').c_str());
            if (upper < lower) continue;
            // The tested text is read as a plain long, without filling, and compared with
            // GetNoneBal of the two filled bounds.
            long number = std::atol(account.str().c_str());
            if (lower.GetNoneBal() <= number && number <= upper.GetNoneBal()) return 1;
        }
    }
    return 0;
}

int CRangeAccountString::IsAccountInside(CStringEx account) {
    if (m_bRebuild) BuildRange();
    return IsInRange(account);
}

// ---- number lists ----

void CRangeString::SetText(const CString& text) {
    m_strRange = text;
    m_bRebuild = 1;
}

CRangeString& CRangeString::operator=(const CRangeString& other) {
    SetText(other.m_strRange);
    return *this;
}
CRangeString& CRangeString::operator=(const CString& text) {
    SetText(text);
    return *this;
}
CRangeString& CRangeString::operator=(const char* text) {
    SetText(CString(text));
    return *this;
}
CRangeString& CRangeString::operator=(char ch) {
    SetText(CString(ch));
    return *this;
}

namespace {
using orn::ascii::IsDigit;
} // namespace

void CRangeString::BuildRange() {
    m_ranges.clear();
    m_bRebuild = 0;
    const std::string& s = m_strRange.str();
    try {
        for (size_t dash = s.find('-'); dash != std::string::npos; dash = s.find('-', dash + 1)) {
            // The digits right before the hyphen, blanks between allowed.
            long long lower = 0, upper = 0;
            size_t i = dash;
            while (i > 0 && s[i - 1] == ' ')
                --i;
            size_t end = i;
            while (i > 0 && IsDigit(s[i - 1]))
                --i;
            // A value below LONG_MAX / 10 still fits a long after one more digit; once it reaches
            // that limit, further digits are dropped instead of overflowing.
            for (size_t j = i; j < end; ++j)
                if (lower < LONG_MAX / 10) lower = lower * 10 + (s[j] - '0');
            size_t j = dash + 1;
            while (j < s.size() && s[j] == ' ')
                ++j;
            for (; j < s.size() && IsDigit(s[j]); ++j)
                if (upper < LONG_MAX / 10) upper = upper * 10 + (s[j] - '0');
            m_ranges.emplace_back(static_cast<long>(lower), static_cast<long>(upper));
        }
    } catch (const std::bad_alloc&) {
        ReportNoMemory();
    }
}

int CRangeString::IsInRange(long number) const {
    // A side of the hyphen without digits was stored as 0. An upper bound of 0 makes the pair
    // count for nothing, while "-5" runs from 0 to 5.
    for (const auto& r : m_ranges)
        if (r.second != 0 && r.first <= number && number <= r.second) return 1;
    return 0;
}

int CRangeString::IsNumberInside(long number) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", number);
    const std::string& s = m_strRange.str();
    const size_t n = std::strlen(text);
    // The number is first sought as text, standing free of other digits: in "1,5,17-19", 5 is
    // found, while the 7 inside 17 is rejected. 18 does not occur in the text and goes on to the
    // parsed ranges.
    for (size_t pos = s.find(text); pos != std::string::npos; pos = s.find(text, pos + 1)) {
        bool digitBefore = pos > 0 && IsDigit(s[pos - 1]);
        bool digitAfter = pos + n < s.size() && IsDigit(s[pos + n]);
        if (!digitBefore && !digitAfter) return 1;
    }
    if (m_bRebuild) BuildRange();
    return IsInRange(number);
}
