/*
 * Compiles a template into a list of elements, each with a least and a greatest count, and checks
 * texts against that list by following every possible position at once. ParseFromString and
 * LoadFromFile both end in Parse, which replaces the elements only when the whole template is
 * good; CheckTemplate then reads them together with the template text kept for its messages. Text
 * is taken byte by byte, letters by CP1251, so one byte is one character. An object nothing was
 * parsed into has no elements and fits only the empty text.
 */
#include "templatecheck.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <utility>

#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

// The byte comes unsigned so that Cyrillic codes above 127 pass the '?' test; as negative chars
// they would fall below 32 with the control characters.
bool CTemplate::Element::Accepts(unsigned char c) const {
    const char ch = static_cast<char>(c);
    switch (kind) {
    case '9':
        return c >= '0' && c <= '9';
    case 'A':
        return Cp1251IsAlpha(ch);
    case 'X':
        return Cp1251IsAlpha(ch) || (c >= '0' && c <= '9');
    case '?':
        return c >= 32;
    case 'L':
        return !set.empty() && set[0] == ch;
    case '[':
        return set.find(ch) != std::string::npos;
    default:
        return false;
    }
}

namespace {
// Stops once the value reaches 100000, so out stays within an int: of "1234567" it takes 123456
// and leaves i on the '7', which the caller then refuses because it is not '}'. False means no
// digit stood at i.
bool ReadNumber(const std::string& s, size_t& i, int& out) {
    size_t start = i;
    long long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 100000)
        v = v * 10 + (s[i++] - '0');
    out = static_cast<int>(v);
    return i > start;
}
} // namespace

bool CTemplate::Parse(const std::string& text, std::string& error) {
    std::vector<Element> elements;
    size_t i = 0;
    while (i < text.size()) {
        Element e;
        const char c = text[i++];
        if (c == '\\') {
            if (i >= text.size()) {
                error = "Шаблон оканчивается знаком \\";
                return false;
            }
            e.kind = 'L';
            e.set = std::string(1, text[i++]);
        } else if (c == '[') {
            e.kind = '[';
            bool closed = false;
            while (i < text.size()) {
                char a = text[i++];
                if (a == ']') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character as itself, so "[\]]" is a set holding only
                // ']'.
                if (a == '\\' && i < text.size()) a = text[i++];
                // A '-' right before ']' is an ordinary member: "[a-]" holds 'a' and '-'.
                if (i + 1 < text.size() && text[i] == '-' && text[i + 1] != ']') {
                    const unsigned char from = static_cast<unsigned char>(a);
                    unsigned char to = static_cast<unsigned char>(text[i + 1]);
                    i += 2;
                    if (to < from) {
                        error = "Неверный диапазон в наборе шаблона";
                        return false;
                    }
                    // The counter is wider than a byte, otherwise a range ending at 255 would wrap
                    // to 0 and never end.
                    for (unsigned v = from; v <= to; ++v)
                        e.set += static_cast<char>(v);
                } else {
                    e.set += a;
                }
            }
            if (!closed || e.set.empty()) {
                error = "Незакрытый или пустой набор [] в шаблоне";
                return false;
            }
        } else if (c == '9' || c == 'A' || c == 'X' || c == '?') {
            e.kind = c;
        } else if (c == '{' || c == '+' || c == '*') {
            // An element takes at most one count, so the second '+' of "9++" arrives here as well.
            error = "Повторение без элемента в шаблоне";
            return false;
        } else {
            e.kind = 'L';
            e.set = std::string(1, c);
        }
        // A count after the element.
        if (i < text.size() && text[i] == '+') {
            e.min = 1, e.max = INT_MAX, ++i;
        } else if (i < text.size() && text[i] == '*') {
            e.min = 0, e.max = INT_MAX, ++i;
        } else if (i < text.size() && text[i] == '{') {
            ++i;
            int m = 0, n = 0;
            if (!ReadNumber(text, i, m)) {
                error = "Неверное число повторений в шаблоне";
                return false;
            }
            // "{3}" means exactly three, "{2,5}" two to five, and "{2,}" finds no second number
            // and has no upper limit.
            n = m;
            if (i < text.size() && text[i] == ',') {
                ++i;
                if (!ReadNumber(text, i, n)) n = INT_MAX;
            }
            // "{3,2}" and "{0}" are refused, while "{0,}" passes and equals '*'.
            if (i >= text.size() || text[i] != '}' || n < m || n == 0) {
                error = "Неверное число повторений в шаблоне";
                return false;
            }
            ++i;
            e.min = m, e.max = n;
        }
        elements.push_back(std::move(e));
    }
    // Everything above worked on a local list, so a failed parse leaves the earlier template in
    // force.
    m_elements = std::move(elements);
    return true;
}

int CTemplate::ParseFromString(const char* text, CString& error) {
    std::string reason;
    if (!text || !*text) {
        error = "Пустой шаблон";
        return 0;
    }
    if (!Parse(text, reason)) {
        error = CString(reason);
        return 0;
    }
    m_text = text;
    error.Empty();
    return 1;
}

// A key with an empty value counts as missing. The default text is only parsed, not written to the
// file.
int CTemplate::LoadFromFile(const char* group, const char* name, CString& error, const char* defaultText) {
    char buf[1024] = "";
    const CString file = orn::path::InProgramFolder("Templates.ini");
    GetPrivateProfileString(group ? group : "", name ? name : "", "", buf, sizeof buf, file);
    if (!buf[0] && defaultText && *defaultText) std::snprintf(buf, sizeof buf, "%s", defaultText);
    if (!buf[0]) {
        char text[512];
        std::snprintf(text, sizeof text, "Шаблон %s\\%s не найден", group ? group : "", name ? name : "");
        error = text;
        return 0;
    }
    return ParseFromString(buf, error);
}

// Both readings of an ambiguous place stay alive. For "9{1,2}9" and "12", the '1' gives (0,1) and,
// by closure, (1,0); the '2' then gives (0,2) and (1,1), and closure reaches (2,0), the end, so
// the text fits. The error is left untouched on success.
int CTemplate::CheckTemplate(const char* text, CString& error, int mode) const {
    // The states: (element, characters taken by it); an element without a limit
    // keeps its count at its minimum once reached, so the states stay few.
    using State = std::pair<size_t, int>;
    const size_t n = m_elements.size();
    // Adds each state reachable without a character: an element at its minimum may be left, which
    // also steps over a run of optional elements. The insert result keeps a state from being
    // queued twice.
    auto closure = [&](std::set<State> states) {
        std::vector<State> work(states.begin(), states.end());
        while (!work.empty()) {
            State s = work.back();
            work.pop_back();
            if (s.first < n && s.second >= m_elements[s.first].min) {
                State next{s.first + 1, 0};
                if (states.insert(next).second) work.push_back(next);
            }
        }
        return states;
    };
    std::set<State> states = closure({{0, 0}});
    const std::string s = text ? text : "";
    for (size_t pos = 0; pos < s.size(); ++pos) {
        const unsigned char c = static_cast<unsigned char>(s[pos]);
        std::set<State> next;
        for (const State& st : states) {
            // Past the last element nothing more can be taken, so a surplus character ends this
            // path.
            if (st.first >= n) continue;
            const Element& e = m_elements[st.first];
            if (st.second < e.max && e.Accepts(c)) {
                int count = st.second + 1;
                // For "9+" the count stays at 1 however long the text is.
                if (e.max == INT_MAX && count > e.min) count = e.min;
                next.insert({st.first, count});
            }
        }
        if (next.empty()) {
            char buf[512];
            std::snprintf(buf, sizeof buf, "Символ '%c' в позиции %d не соответствует шаблону %s",
                          static_cast<char>(c), static_cast<int>(pos + 1), static_cast<const char*>(m_text));
            error = buf;
            return 0;
        }
        states = closure(std::move(next));
    }
    // A state still alive can be completed, since each element accepts some character. The empty
    // text is therefore a good beginning of any template.
    if (mode == 1) return 1;
    // The end state is reached only through closure, after the minimum of the last element is met.
    for (const State& st : states)
        if (st.first == n) return 1;
    char buf[512];
    std::snprintf(buf, sizeof buf, "Текст не соответствует шаблону %s", static_cast<const char*>(m_text));
    error = buf;
    return 0;
}
