// The search of "regex_.dll": a pattern (ECMAScript grammar) found in a text
// whatever the case of its letters, Latin and Cyrillic (code page 1251).
//
//   int regex_search_no_case(const char* text, const char* pattern, int* matches, int slots);
//
// 1 on a match, else 0 (a pattern that does not compile finds nothing).
// matches holds 2 * slots ints: for slot i the start and the end of
// sub-match i in the text, slot 0 the whole match; a sub-match that took no
// part, and every slot after the last sub-match, is -1, -1.
#pragma once

typedef int (*PFN_REGEX_SEARCH_NO_CASE)(const char* text, const char* pattern, int* matches, int slots);
