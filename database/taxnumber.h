// The taxpayer number's (UNP's) rule, one for every field, form and procedure
// that takes one: nine characters whose first eight, weighted, give the ninth
// as their remainder modulo 11 (a remainder of 10 fits no number), and never
// nine zeros, which every store refuses as no number at all. The first
// two may be letters (compared in upper case) of two fixed sets, a person's
// number; the rest are digits. Latin letters and digits only, so the text
// reads the same in the database's UTF-8 and the screen's code page 1251.
#pragma once
#include <string_view>

namespace orn::db {

inline bool IsTaxNumber(std::string_view text) {
    if (text.size() != 9 || text == "000000000") return false;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto valueIn = [](std::string_view letters, char c) {
        const size_t at = letters.find(c);
        return at == std::string_view::npos ? -1 : static_cast<int>(at);
    };
    int values[8];
    int start = 0;
    const char first = upper(text[0]);
    if (first >= 'A' && first <= 'Z') {
        static constexpr int kFirstValues[] = {10, 11, 12, 14, 17, 20, 22};
        const int at = valueIn("ABCEHKM", first);
        values[0] = at < 0 ? -1 : kFirstValues[at];
        values[1] = valueIn("ABCEHKMOPT", upper(text[1]));
        if (values[0] < 0 || values[1] < 0) return false;
        start = 2;
    }
    for (int i = start; i < 8; ++i) {
        if (!digit(text[i])) return false;
        values[i] = text[i] - '0';
    }
    if (!digit(text[8])) return false;
    static constexpr int kWeights[8] = {29, 23, 19, 17, 13, 7, 5, 3};
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += values[i] * kWeights[i];
    const int rest = sum % 11;
    return rest != 10 && rest == text[8] - '0';
}

} // namespace orn::db
