// The text an RTF print shows, for tests of what a print says: groups,
// control words and escapes read, "\par" and "\line" a line end.
#pragma once

#include <cctype>
#include <string>

namespace test {

inline std::string RtfText(const std::string& rtf) {
    std::string out;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n') continue;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 >= rtf.size()) break;
        const char next = rtf[i + 1];
        if (next == '\'' && i + 3 < rtf.size()) {
            out += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (next == '\\' || next == '{' || next == '}') {
            out += next;
            ++i;
        } else {
            // A control word, its number and the one space that ends it.
            size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const std::string word = rtf.substr(i + 1, j - i - 1);
            if (j < rtf.size() && rtf[j] == '-') ++j;
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
                ++j;
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            if (word == "par" || word == "line") out += '\n';
            i = j - 1;
        }
    }
    return out;
}

} // namespace test
