#include "platform/win/codepage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Unicode code points of CP1251 bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<uint16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

uint32_t ToUnicode(unsigned char c) {
    if (c < 0x80) return c;
    if (c >= 0xC0) return 0x0410 + (c - 0xC0);
    return kHigh[c - 0x80];
}

int FromUnicode(uint32_t u) {
    if (u < 0x80) return static_cast<int>(u);
    if (u >= 0x0410 && u <= 0x044F) return static_cast<int>(0xC0 + (u - 0x0410));
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) return static_cast<int>(0x80 + i);
    return -1;
}

// Upper/lower pairs among the bytes 0x80..0xBF.
struct Pair {
    unsigned char upper, lower;
};
constexpr Pair kPairs[] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
                           {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
                           {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};

struct CaseTables {
    std::array<unsigned char, 256> upper{}, lower{};
    std::array<bool, 256> isUpper{}, isLower{};
    CaseTables() {
        for (int i = 0; i < 256; ++i)
            upper[i] = lower[i] = static_cast<unsigned char>(i);
        auto pair = [&](int u, int l) {
            upper[l] = static_cast<unsigned char>(u);
            lower[u] = static_cast<unsigned char>(l);
            isUpper[u] = true;
            isLower[l] = true;
        };
        for (int c = 'A'; c <= 'Z'; ++c)
            pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDF; ++c)
            pair(c, c + 32);
        for (const auto& p : kPairs)
            pair(p.upper, p.lower);
    }
};
const CaseTables& Tables() {
    static const CaseTables t;
    return t;
}

// A one-byte code page's UTF-8: each byte's sequence, made once from the
// page's code points.
struct Utf8OfByte {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<unsigned char, 256> length{};
    explicit Utf8OfByte(uint32_t (*toUnicode)(unsigned char)) {
        for (int b = 0; b < 256; ++b) {
            const uint32_t u = toUnicode(static_cast<unsigned char>(b));
            auto& out = bytes[static_cast<size_t>(b)];
            if (u < 0x80) {
                out[0] = static_cast<char>(u);
                length[static_cast<size_t>(b)] = 1;
            } else if (u < 0x800) {
                out[0] = static_cast<char>(0xC0 | (u >> 6));
                out[1] = static_cast<char>(0x80 | (u & 0x3F));
                length[static_cast<size_t>(b)] = 2;
            } else {
                out[0] = static_cast<char>(0xE0 | (u >> 12));
                out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                out[2] = static_cast<char>(0x80 | (u & 0x3F));
                length[static_cast<size_t>(b)] = 3;
            }
        }
    }
};

// Every text the database is given passes here: its length first, then the
// bytes into a string of that length.
std::string EncodeUtf8(std::string_view s, const Utf8OfByte& page) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* e = p + s.size();
    size_t n = 0;
    for (const unsigned char* q = p; q < e; ++q)
        n += page.length[*q];
    std::string out(n, '\0');
    char* o = out.data();
    for (; p < e; ++p) {
        const unsigned char c = *p;
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            continue;
        }
        const auto& seq = page.bytes[c];
        const unsigned char length = page.length[c];
        o[0] = seq[0], o[1] = seq[1];
        if (length == 3) o[2] = seq[2];
        o += length;
    }
    return out;
}

// The code page's byte of every code point below kMapped (-1 where the page
// has none), made once from the page's table of code points: where two bytes
// had one code point the lower byte would win, as a search from the start does.
constexpr uint32_t kMapped = 0x2600;
struct ByteOfCodePoint {
    std::array<int16_t, kMapped> byte{};
    explicit ByteOfCodePoint(uint32_t (*toUnicode)(unsigned char)) {
        byte.fill(-1);
        for (int b = 255; b >= 0; --b)
            if (const uint32_t u = toUnicode(static_cast<unsigned char>(b)); u < kMapped)
                byte[u] = static_cast<int16_t>(b);
    }
};

// One sequence of more than one byte at p (p < e): its code point in u, or
// false for a sequence that is broken (one byte is used up) or cut short at
// the end (the rest is used up). Answers how many bytes it used.
[[gnu::noinline]] size_t DecodeSequence(const unsigned char* p, const unsigned char* e, uint32_t& u, bool& ok) {
    const unsigned char c = *p;
    size_t extra = 0;
    if ((c & 0xE0) == 0xC0) {
        u = c & 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        u = c & 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        u = c & 0x07;
        extra = 3;
    } else {
        ok = false;
        return 1;
    }
    if (static_cast<size_t>(e - p) <= extra) { // sequence cut short
        ok = false;
        return static_cast<size_t>(e - p);
    }
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char cc = p[k];
        if ((cc & 0xC0) != 0x80) {
            ok = false;
            return 1;
        }
        u = (u << 6) | (cc & 0x3F);
    }
    ok = true;
    return extra + 1;
}

// UTF-8 into a one-byte code page: "?" for a broken sequence or a code point
// the page lacks (fromUnicode answers -1). Writes at most limit bytes at o
// and answers how many it wrote; the text is read no further than they need.
size_t DecodeUtf8Into(std::string_view s, char* o, size_t limit, int (*fromUnicode)(uint32_t),
                      const ByteOfCodePoint& map) {
    char* const first = o;
    char* const last = o + limit;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* e = p + s.size();
    const int16_t* byte = map.byte.data();
    while (p < e && o < last) {
        const unsigned char c = *p;
        if (c < 0x80) { // the same in every page
            *o++ = static_cast<char>(c);
            ++p;
            continue;
        }
        // Two bytes: the Cyrillic letters, the most of any text here.
        if ((c & 0xE0) == 0xC0 && e - p >= 2 && (p[1] & 0xC0) == 0x80) {
            const int b = byte[((c & 0x1Fu) << 6) | (p[1] & 0x3Fu)];
            *o++ = b < 0 ? '?' : static_cast<char>(b);
            p += 2;
            continue;
        }
        uint32_t u = 0;
        bool ok = false;
        p += DecodeSequence(p, e, u, ok);
        const int b = !ok ? -1 : u < kMapped ? byte[u] : fromUnicode(u);
        *o++ = b < 0 ? '?' : static_cast<char>(b);
    }
    return static_cast<size_t>(o - first);
}

std::string DecodeUtf8(std::string_view s, int (*fromUnicode)(uint32_t), const ByteOfCodePoint& map) {
    std::string out(s.size(), '\0'); // never more characters than bytes
    out.resize(DecodeUtf8Into(s, out.data(), out.size(), fromUnicode, map));
    return out;
}

const ByteOfCodePoint& Cp1251Bytes() {
    static const ByteOfCodePoint map(ToUnicode);
    return map;
}

} // namespace

std::string Cp1251ToUtf8(std::string_view s) {
    static const Utf8OfByte page(ToUnicode);
    return EncodeUtf8(s, page);
}

std::string Utf8ToCp1251(std::string_view s) {
    return DecodeUtf8(s, FromUnicode, Cp1251Bytes());
}

size_t Utf8ToCp1251Into(std::string_view s, char* out, size_t capacity) {
    if (!out || capacity == 0) return 0;
    const size_t n = DecodeUtf8Into(s, out, capacity - 1, FromUnicode, Cp1251Bytes());
    out[n] = 0;
    return n;
}

char Cp1251ToUpper(char c) {
    return static_cast<char>(Tables().upper[static_cast<unsigned char>(c)]);
}
char Cp1251ToLower(char c) {
    return static_cast<char>(Tables().lower[static_cast<unsigned char>(c)]);
}
bool Cp1251IsUpper(char c) {
    return Tables().isUpper[static_cast<unsigned char>(c)];
}
bool Cp1251IsLower(char c) {
    return Tables().isLower[static_cast<unsigned char>(c)];
}
bool Cp1251IsAlpha(char c) {
    return Cp1251IsUpper(c) || Cp1251IsLower(c);
}

// ---- Code page 866 ----

namespace {

// Unicode code points of CP866 bytes 0x80..0xFF.
constexpr std::array<uint16_t, 128> k866 = {
    // 0x80..0xAF: А..п
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0..0xDF: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D,
    0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554,
    0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553,
    0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0..0xEF: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C,
    0x044D, 0x044E, 0x044F,
    // 0xF0..0xFF
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116,
    0x00A4, 0x25A0, 0x00A0};

uint32_t Cp866ToUnicode(unsigned char c) {
    return c < 0x80 ? c : k866[c - 0x80];
}

// Nearest look-alikes for characters that one of the two code pages lacks.
int BestFit(uint32_t u) {
    switch (u) {
    case 0x0406:
        return 'I';
    case 0x0456:
        return 'i';
    case 0x0490:
        return 0x0413; // Ґ as Г
    case 0x0491:
        return 0x0433;
    case 0x0408:
        return 'J';
    case 0x0458:
        return 'j';
    case 0x0405:
        return 'S';
    case 0x0455:
        return 's';
    case 0x00AB:
    case 0x00BB:
    case 0x201C:
    case 0x201D:
    case 0x201E:
        return '"';
    case 0x2018:
    case 0x2019:
    case 0x201A:
        return '\'';
    case 0x2013:
    case 0x2014:
        return '-';
    case 0x2026:
        return '.';
    case 0x2022:
    case 0x2219:
        return 0x00B7;
    case 0x221A:
        return 'v';
    case 0x00A6:
    case 0x2502:
    case 0x2551:
        return '|';
    case 0x2500:
    case 0x2550:
        return '-';
    default:
        break;
    }
    if (u >= 0x2500 && u <= 0x257F) return '+'; // corners, tees and crosses
    return -1;
}

int UnicodeTo866(uint32_t u) {
    if (u < 0x80) return static_cast<int>(u);
    for (size_t i = 0; i < k866.size(); ++i)
        if (k866[i] == u) return static_cast<int>(0x80 + i);
    return -1;
}

// The code page's byte for the code point, else for its look-alike, else "?".
int FitTo(uint32_t u, int (*fromUnicode)(uint32_t)) {
    int b = fromUnicode(u);
    if (b >= 0) return b;
    int fit = BestFit(u);
    if (fit < 0) return '?';
    int near = fit < 0x80 ? fit : fromUnicode(static_cast<uint32_t>(fit));
    return near < 0 ? '?' : near;
}

struct OemTables {
    std::array<unsigned char, 256> toOem{}, toAnsi{};
    OemTables() {
        for (int i = 0; i < 256; ++i) {
            const auto c = static_cast<unsigned char>(i);
            toOem[i] = static_cast<unsigned char>(FitTo(ToUnicode(c), UnicodeTo866));
            toAnsi[i] = static_cast<unsigned char>(FitTo(Cp866ToUnicode(c), FromUnicode));
        }
    }
};
const OemTables& Oem() {
    static const OemTables t;
    return t;
}

} // namespace

char Cp1251CharToCp866(char c) {
    return static_cast<char>(Oem().toOem[static_cast<unsigned char>(c)]);
}
char Cp866CharToCp1251(char c) {
    return static_cast<char>(Oem().toAnsi[static_cast<unsigned char>(c)]);
}

std::string Cp1251ToCp866(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = Cp1251CharToCp866(c);
    return out;
}

std::string Cp866ToCp1251(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = Cp866CharToCp1251(c);
    return out;
}

std::string Cp866ToUtf8(std::string_view s) {
    static const Utf8OfByte page(Cp866ToUnicode);
    return EncodeUtf8(s, page);
}

// Through CP1251 would lose the box drawing: the code points go directly.
std::string Utf8ToCp866(std::string_view s) {
    static const ByteOfCodePoint map(Cp866ToUnicode);
    return DecodeUtf8(s, UnicodeTo866, map);
}

BOOL CharToOemBuff(LPCSTR src, LPSTR dst, DWORD length) {
    if (!src || !dst) return 0;
    const auto& toOem = Oem().toOem;
    for (DWORD i = 0; i < length; ++i)
        dst[i] = static_cast<char>(toOem[static_cast<unsigned char>(src[i])]);
    return 1;
}

BOOL OemToCharBuff(LPCSTR src, LPSTR dst, DWORD length) {
    if (!src || !dst) return 0;
    for (DWORD i = 0; i < length; ++i)
        dst[i] = Cp866CharToCp1251(src[i]);
    return 1;
}

BOOL CharToOem(LPCSTR src, LPSTR dst) {
    if (!src || !dst) return 0;
    size_t i = 0;
    for (; src[i]; ++i)
        dst[i] = Cp1251CharToCp866(src[i]);
    dst[i] = 0;
    return 1;
}

BOOL OemToChar(LPCSTR src, LPSTR dst) {
    if (!src || !dst) return 0;
    size_t i = 0;
    for (; src[i]; ++i)
        dst[i] = Cp866CharToCp1251(src[i]);
    dst[i] = 0;
    return 1;
}
