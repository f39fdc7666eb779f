// Text helpers of the control base: the case conversion of Latin and Cyrillic
// letters, the type-ahead search over item texts and its buffer.
#pragma once
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Convert a zero-terminated text in place; characters outside the two
// alphabets (digits, punctuation, і, ў...) stay as they are.
void MakeUpperCyr(char* text);
void MakeLowerCyr(char* text);

namespace orn::plovent {

// The longest item text the search reads; longer texts are cut.
constexpr int kMaxItemText = 299;

// The index of the item whose blank-free, upper-cased text holds the pattern
// nearest to its start; the first such item on a tie; -1 when none holds it.
// The pattern is upper-cased in place.
int FindSubStringIn(const std::vector<CString>& items, char* pattern);

// The characters a user types into a list to find an item. A pause of more
// than a second, or a full buffer, starts a new search.
class TypeAhead {
public:
    enum { kSize = 236, kMaxKept = 230 };
    void Clear() { m_len = 0, m_buf[0] = '\0'; }
    // Appends a search character typed at the given calendar second.
    void Add(char ch, long long second);
    char* Buffer() { return m_buf; }
    const char* Text() const { return m_buf; }

private:
    long m_last = 0; // 32-bit seconds of the last search character
    char m_buf[kSize] = {};
    int m_len = 0;
};

// The calendar second on the layer's clock (the test clock in tests).
long long NowSeconds();

// A typed character that is a decimal digit.
inline bool IsDigit(UINT ch) {
    return ch >= '0' && ch <= '9';
}

// The text of a field as the exchanges read it: at most max characters.
CString ControlText(HWND hwnd, int max);

} // namespace orn::plovent
