// A stored amount as a print form writes it in an amount's place: the text
// print and the RTF forms write it alike, the stored value left as it is.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "money.h"

// Blanks around the text and its line ends go; what is left empty prints
// nothing, any other text its amount's text form ("1,500.50", Money::ToStr; a
// text that does not read as an amount is 0), with blanks on the left up to
// the width of its place.
inline std::string PrintedAmount(std::string_view stored, size_t width = 0) {
    std::string text;
    for (char c : stored)
        if (c != '\r' && c != '\n') text += c;
    const size_t first = text.find_first_not_of(" \t\v\f");
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t\v\f") + 1 - first);
    double amount = 0;
    try {
        amount = Money(text.c_str()).ToDouble();
    } catch (const MoneyError&) {
        amount = 0;
    }
    char buffer[Money::StrSize];
    std::string printed = Money(amount).ToStr(buffer);
    if (printed.size() < width) printed.insert(0, width - printed.size(), ' ');
    return printed;
}
