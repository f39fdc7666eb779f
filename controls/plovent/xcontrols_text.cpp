#include "xcontrols_text.h"

#include <cstring>
#include <string>

#include "platform/win/clock.h"
#include "platform/win/window/window.h"

namespace {
// Matched position by position; the Cyrillic letters are those of CP1251.
const char kUpper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
const char kLower[] = "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
static_assert(sizeof(kUpper) == 60 && sizeof(kLower) == 60, "two 59-letter alphabets");

void Translate(char* text, const char* from, const char* to) {
    if (!text) return;
    for (; *text; ++text) {
        const char* hit = std::strchr(from, *text);
        if (hit) *text = to[hit - from];
    }
}
} // namespace

void MakeUpperCyr(char* text) {
    Translate(text, kLower, kUpper);
}
void MakeLowerCyr(char* text) {
    Translate(text, kUpper, kLower);
}

namespace orn::plovent {

int FindSubStringIn(const std::vector<CString>& items, char* pattern) {
    if (!pattern) return -1;
    MakeUpperCyr(pattern);
    int best = -1;
    size_t bestPos = std::string::npos;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string text = items[i].str().substr(0, kMaxItemText);
        MakeUpperCyr(text.data());
        std::string stripped;
        for (char c : text)
            if (c != ' ') stripped += c;
        size_t pos = stripped.find(pattern);
        if (pos != std::string::npos && pos < bestPos) bestPos = pos, best = static_cast<int>(i);
    }
    return best;
}

void TypeAhead::Add(char ch, long long second) {
    long now = static_cast<long>(second);
    if (now - m_last > 1) Clear();
    if (m_len > kMaxKept) Clear();
    m_last = now;
    m_buf[m_len++] = ch;
    m_buf[m_len] = '\0';
}

long long NowSeconds() {
    return orn::clock::WallSeconds();
}

CString ControlText(HWND hwnd, int max) {
    std::string buf(static_cast<size_t>(max) + 1, '\0');
    const int n = ::GetWindowText(hwnd, buf.data(), max + 1);
    buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return CString(buf);
}

} // namespace orn::plovent
