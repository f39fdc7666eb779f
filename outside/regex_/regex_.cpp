/*
 * Runs one case-blind search per call, compiling the pattern anew and giving sub-match places as
 * byte offsets into the text.
 */
#include "regex_.h"

#include <regex>
#include <string>

#include "platform/win/codepage.h"

namespace {

// Letters fold through code page 1251, not through the C locale.
struct Cp1251Traits : std::regex_traits<char> {
    // Hides the base function rather than overriding it, so it works only because the regex takes
    // these traits as its template argument.
    char translate_nocase(char c) const { return Cp1251ToLower(c); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) int
regex_search_no_case(const char* text, const char* pattern, int* matches, int slots) {
    // Filled before any return, so a missing argument, a bad pattern or no match leaves -1
    // everywhere.
    if (matches)
        for (int i = 0; i < 2 * slots; ++i)
            matches[i] = -1;
    if (!text || !pattern) return 0;
    try {
        const std::basic_regex<char, Cp1251Traits> re(pattern, std::regex_constants::ECMAScript |
                                                                   std::regex_constants::icase);
        std::match_results<const char*> m;
        if (!std::regex_search(text, m, re)) return 0;
        if (matches)
            for (int i = 0; i < slots && i < static_cast<int>(m.size()); ++i)
                if (m[i].matched) {
                    matches[2 * i] = static_cast<int>(m[i].first - text);
                    matches[2 * i + 1] = static_cast<int>(m[i].second - text);
                }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
