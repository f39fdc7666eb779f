#include "textcoding.h"

#include <algorithm>

#include "platform/win/codepage.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF);
// wide tells whether any character is beyond ASCII.
bool ValidUtf8(std::string_view s, bool& wide) {
    wide = false;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned low = 0x80, high = 0xBF; // the second byte's range
        if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else
            return false;
        if (end - p <= more) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        wide = true;
        p += more + 1;
    }
    return true;
}

bool Utf16(std::string_view s) {
    if (s.size() >= 2 && ((s[0] == '\xFF' && s[1] == '\xFE') || (s[0] == '\xFE' && s[1] == '\xFF'))) return true;
    return s.find('\0') != std::string_view::npos;
}

// The UTF-8 text in 1251; false when a character has no place there (the
// converter makes it '?', which the text did not hold as many times).
bool ToCp1251(std::string_view utf8, std::string& out) {
    out = Utf8ToCp1251(utf8);
    return std::count(out.begin(), out.end(), '?') == std::count(utf8.begin(), utf8.end(), '?');
}

} // namespace

ImportCoding DetectImportCoding(std::string_view bytes) {
    if (Utf16(bytes)) return ImportCoding::Refused;
    const bool bom = bytes.substr(0, kBom.size()) == kBom;
    if (bom) bytes.remove_prefix(kBom.size());
    bool wide = false;
    const bool utf8 = ValidUtf8(bytes, wide);
    // A byte order mark before a 1251 text is read as the import always read
    // it: the mark is skipped with the blanks before the first header.
    if (!utf8 || (!bom && !wide)) return ImportCoding::Cp1251;
    std::string converted;
    return ToCp1251(bytes, converted) ? ImportCoding::Utf8 : ImportCoding::Refused;
}

bool ImportTextToCp1251(std::string_view bytes, std::string& out, std::string& reason) {
    reason.clear();
    switch (DetectImportCoding(bytes)) {
    case ImportCoding::Cp1251:
        out.assign(bytes);
        return true;
    case ImportCoding::Utf8:
        if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
        ToCp1251(bytes, out);
        return true;
    case ImportCoding::Refused:
        break;
    }
    out.clear();
    reason = std::string("Файл не прочитан: импорт принимает тексты в кодировке ") + kImportCodings +
             (Utf16(bytes) ? " (этот записан в UTF-16)"
                           : " (в этом тексте UTF-8 есть символы, которых нет в Windows-1251)");
    return false;
}
