// The DOS (OEM) code page beside CP1251: letters map one to one, the length is
// kept, and characters one side lacks take the nearest look-alike.
#include "testing/u8.h"
#include <gtest/gtest.h>

#include "platform/win/codepage.h"

TEST(OemCodePage, CyrillicLettersMapBothWaysAndKeepLength) {
    struct Case {
        const char* ansi;
        const char* oem;
    } cases[] = {
        {"АБВабв", "\x80\x81\x82\xA0\xA1\xA2"},
        {"Ёё", "\xF0\xF1"},
        {"Яяро", "\x9F\xEF\xE0\xAE"},
        {"Ўў", "\xF6\xF7"},
        {"№ 5", "\xFC 5"},
        {"plain ASCII 0-9;", "plain ASCII 0-9;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(c.oem), Cp1251ToCp866(c.ansi)) << c.oem;
        EXPECT_EQ(std::string(c.ansi), Cp866ToCp1251(c.oem)) << c.oem;
    }
    // Every Cyrillic letter of the Windows page comes back unchanged.
    std::string letters;
    for (int b = 0xC0; b <= 0xFF; ++b)
        letters += static_cast<char>(b);
    letters += "ЁёЎўЄєЇї";
    EXPECT_EQ(letters, Cp866ToCp1251(Cp1251ToCp866(letters)));
    // One byte a character for every byte, a zero byte included.
    std::string all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    EXPECT_EQ(256u, Cp1251ToCp866(all).size());
    EXPECT_EQ(256u, Cp866ToCp1251(all).size());
}

TEST(OemCodePage, MissingCharactersTakeTheNearestLookAlike) {
    EXPECT_EQ("Iiiu \"x\" -", Cp1251ToCp866("Ііiu «x» –"));
    // Box drawing has no place in CP1251.
    EXPECT_EQ("+-|", Cp866ToCp1251("\xC9\xCD\xBA"));
    EXPECT_EQ("?", Cp1251ToCp866("\x98"));
}

TEST(OemCodePage, Utf8AndTheWindowsCalls) {
    EXPECT_EQ("\xC9\x8F\xE0", Utf8ToCp866(std::string("\xE2\x95\x94\xD0\x9F\xD1\x80")));
    EXPECT_EQ(std::string("\xE2\x95\x94\xD0\x9F\xD1\x80"), Cp866ToUtf8("\xC9\x8F\xE0"));
    EXPECT_EQ("?", Utf8ToCp866(U8(u8"€")));

    char text[] = "Счет 1";
    ASSERT_TRUE(CharToOemA(text, text)); // in place, as callers use it
    EXPECT_STREQ("\x91\xE7\xA5\xE2 1", text);
    ASSERT_TRUE(OemToChar(text, text));
    EXPECT_STREQ("Счет 1", text);

    // The Buff forms go past a zero byte.
    char buf[] = {'\x80', '\0', '\xA0'};
    char out[3] = {};
    ASSERT_TRUE(OemToCharBuffA(buf, out, 3));
    EXPECT_EQ(std::string("А\0а", 3), std::string(out, 3));
    EXPECT_FALSE(CharToOem(nullptr, out));
}
