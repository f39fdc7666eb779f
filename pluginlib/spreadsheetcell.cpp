/*
 * Turns a value into a CSV cell in two steps: first the apostrophe that keeps it from being a
 * formula, then quoting where the content needs it.
 */
#include "spreadsheetcell.h"

namespace orn::plug {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A sign, digits with blanks between their groups, one decimal separator.
bool IsPlainNumber(const std::string& s) {
    // Only a minus is skipped, so "+5" is no plain number and gets the apostrophe.
    size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    bool digits = false, separator = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            digits = true;
        } else if ((c == '.' || c == ',') && !separator && digits) {
            separator = true;
        } else if ((c == ' ' || c == '\xA0') && digits && !separator && i + 1 < s.size() &&
                   IsDigit(s[i + 1])) {
            continue;
        } else {
            return false;
        }
    }
    // The digits test comes first, so back() is never called on an empty string; "5," fails for
    // its last character.
    return digits && IsDigit(s.back());
}

} // namespace

std::string SpreadsheetCell(const std::string& value, bool programAmount) {
    if (value.empty()) return value;
    switch (value[0]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        if (programAmount && IsPlainNumber(value)) return value;
        return "'" + value;
    default:
        return value;
    }
}

std::string CsvCell(const std::string& value, bool programAmount, char separator) {
    const std::string cell = SpreadsheetCell(value, programAmount);
    // The closing zero ends the set for find_first_of, which takes it as a C string.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (cell.find_first_of(special) == std::string::npos) return cell;
    std::string out = "\"";
    for (char c : cell)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace orn::plug
