// "regex_.dll" loaded by name as the import does: a pattern found whatever
// the case of Latin and Cyrillic letters, with the places of its sub-matches.
#include <gtest/gtest.h>

#include <string>

#include "outside/regex_/regex_.h"
#include "platform/win/module.h"
#include "testing/installation.h"

namespace {

TEST(RegexNoCase, FindsSubMatchesWhateverTheCase) {
    test::Installation inst;
    HMODULE module = LoadLibrary("regex_.dll");
    ASSERT_NE(nullptr, module);
    auto search = reinterpret_cast<PFN_REGEX_SEARCH_NO_CASE>(GetProcAddress(module, "regex_search_no_case"));
    ASSERT_NE(nullptr, search);
    struct Case {
        const char* text;
        const char* pattern;
        int found;
        int whole[2], first[2];
    } cases[] = {
        {"ПЕТРОВ Иван 150.00", "петров\\s+(иван)", 1, {0, 11}, {7, 11}},
        {"Сумма: 12,50 руб", "СУММА: (\\d+),(\\d+)", 1, {0, 12}, {7, 9}},
        {"ABC", "a(x)?b", 1, {0, 2}, {-1, -1}},
        {"абв", "где", 0, {-1, -1}, {-1, -1}},
        {"текст", "([", 0, {-1, -1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        int m[8] = {};
        EXPECT_EQ(c.found, search(c.text, c.pattern, m, 4));
        EXPECT_EQ(c.whole[0], m[0]);
        EXPECT_EQ(c.whole[1], m[1]);
        EXPECT_EQ(c.first[0], m[2]);
        EXPECT_EQ(c.first[1], m[3]);
        EXPECT_EQ(-1, m[6]) << "no fourth sub-match";
    }
    FreeLibrary(module);
}

} // namespace
