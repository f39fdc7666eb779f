// The taxpayer number's (UNP's) rule, one for every field, form and procedure
// that takes one: nine characters, the first two digits or letters (a
// person's number may begin with letters), the other seven digits, and not
// nine zeros. Read in either of the program's two encodings: the database's
// UTF-8 or the screen's code page 1251.
#pragma once
#include <string_view>

namespace orn::db {

enum class TaxNumberText { Utf8, Cp1251 };

inline bool IsTaxNumber(std::string_view text, TaxNumberText encoding) {
    auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    auto latin = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    size_t at = 0;
    int chars = 0;
    bool zeros = true;
    while (at < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        size_t width = 1;
        bool letter = latin(c);
        if (encoding == TaxNumberText::Utf8 && c >= 0x80) {
            // A letter of another alphabet: its lead byte and the bytes it spans.
            letter = c >= 0xC0;
            while (at + width < text.size() && (static_cast<unsigned char>(text[at + width]) & 0xC0) == 0x80)
                ++width;
        } else if (encoding == TaxNumberText::Cp1251 && c >= 0x80) {
            letter = c >= 0xC0 || c == 0xA8 || c == 0xB8;
        }
        if (!digit(c) && !(chars < 2 && letter)) return false;
        zeros = zeros && c == '0';
        at += width;
        if (++chars > 9) return false;
    }
    return chars == 9 && !zeros;
}

} // namespace orn::db
