/*
 * Rewrites a text in place, byte by byte, from two lookup tables: a byte is kept, swapped for its
 * capital, or blanked. The length never changes, so the caller's buffer needs no spare room. With
 * an owner given, ReplaceInvalidChars waits at each blanked character until the user closes the
 * box.
 */
#include "invalidchars.h"

#include <array>
#include <cstring>

#include "platform/win/afx.h"

namespace {

struct CharTables {
    std::array<bool, 256> allowed{};
    std::array<unsigned char, 256> capital{};
};

// Built once, on first use.
const CharTables& Tables() {
    static const CharTables tables = [] {
        CharTables t;
        const char* allowed =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЎІ 0123456789-+*().,:;=?%/'\"";
        for (const char* p = allowed; *p; ++p)
            t.allowed[static_cast<unsigned char>(*p)] = true;
        // Both strings must list the letters in the same order, one byte each: a letter's capital
        // is the one at its own index.
        const char* small = "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюяіў";
        const char* capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯІЎ";
        for (size_t i = 0; small[i] && capitals[i]; ++i)
            t.capital[static_cast<unsigned char>(small[i])] = static_cast<unsigned char>(capitals[i]);
        return t;
    }();
    return tables;
}

void Warn(CWnd* owner, unsigned char ch) {
    CString text;
    switch (ch) {
    case '\t':
        text = "Введен недопустимый символ '0x09'(табуляция)! Он будет заменен на пробел!";
        break;
    case '\r':
        text = "Введен недопустимый символ '0x0D'(перевод строки)! Он будет заменен на пробел!";
        break;
    case '\n':
        text = "Введен недопустимый символ '0x0A'(перевод строки)! Он будет заменен на пробел!";
        break;
    default:
        text.Format("Введен недопустимый символ %c! Он будет заменен на пробел!", ch);
        break;
    }
    ::MessageBox(owner->GetSafeHwnd(), text, "Контроль", MB_OK | MB_ICONWARNING);
}

} // namespace

int ReplaceInvalidChars(char* text, CWnd* owner) {
    // A null text counts as unchanged.
    if (!text) return 1;
    const CharTables& t = Tables();
    int unchanged = 1;
    for (char* p = text; *p; ++p) {
        // The tables are indexed by byte value, and a Cyrillic letter can be negative as a plain
        // char.
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (t.allowed[ch]) continue;
        unchanged = 0;
        if (t.capital[ch] != 0) {
            *p = static_cast<char>(t.capital[ch]);
            continue;
        }
        if (owner) Warn(owner, ch);
        *p = ' ';
    }
    return unchanged;
}
