// The check of a payer's registration number (UNP): nine characters whose
// first eight, weighted, give the ninth as the remainder modulo 11; the first
// two may be letters of two fixed sets.
#include <cctype>
#include <cstring>

#include "stredit.h"

namespace {
int FirstLetterValue(char c) {
    static const char letters[] = "ABCEHKM";
    static const int values[] = {10, 11, 12, 14, 17, 20, 22};
    const char* hit = c ? std::strchr(letters, c) : nullptr;
    return hit ? values[hit - letters] : -1;
}
int SecondLetterValue(char c) {
    static const char letters[] = "ABCEHKMOPT";
    const char* hit = c ? std::strchr(letters, c) : nullptr;
    return hit ? static_cast<int>(hit - letters) : -1;
}
using orn::plovent::IsDigit;
bool IsLatinLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

bool UNNEdit::IsUNN(const CString& value) {
    if (value == "0") return true;
    if (value.GetLength() != 9) return false;
    int digits[8];
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(value[1])));
    int start = 0;
    if (IsLatinLetter(value[0])) {
        digits[0] = FirstLetterValue(first);
        digits[1] = SecondLetterValue(second);
        if (digits[0] < 0 || digits[1] < 0) return false;
        start = 2;
    }
    for (int i = start; i < 8; ++i) {
        if (!IsDigit(value[i])) return false;
        digits[i] = value[i] - '0';
    }
    if (!IsDigit(value[8])) return false;
    static const int weights[8] = {29, 23, 19, 17, 13, 7, 5, 3};
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += digits[i] * weights[i];
    const int rest = sum % 11;
    return rest != 10 && rest == value[8] - '0';
}
