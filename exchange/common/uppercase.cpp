/*
 * Maps letters through two parallel tables in a copy, then stores it back.
 */
#include "uppercase.h"

#include <cstring>

void MakeUpperCyrBel(CString* text) {
    if (!text) return;
    static const char kLower[] = "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюяіў";
    static const char kUpper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯІЎ";
    // Equal sizes keep the index inside kUpper: 'c', at 2, gives 'C'.
    static_assert(sizeof kLower == sizeof kUpper);
    CString out = *text;
    for (int i = 0; i < out.GetLength(); ++i) {
        const char c = out[i];
        // strchr would match the table's terminator too.
        if (c == '\0') continue;
        if (const char* p = std::strchr(kLower, c)) out.SetAt(i, kUpper[p - kLower]);
    }
    *text = out;
}
