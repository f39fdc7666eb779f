// Generated inputs for the text conversions, the ini files and the registry
// profile: every byte survives the code page round trip, every value written
// reads back, and any file content is read without a fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "testing/propcheck.h"
#include "testing/tempdir.h"
#include "platform/win/codepage.h"
#include "platform/win/cstring.h"
#include "platform/win/ini.h"
#include "platform/win/profile.h"

namespace {

using orn::prop::AnyBytes;
using orn::prop::Check;

TEST(CodePageProperties, EveryCp1251TextSurvivesUtf8) {
    for (int b = 1; b < 256; ++b) { // every byte alone
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(one, Utf8ToCp1251(Cp1251ToUtf8(one))) << b;
    }
    Check([] {
        const std::string text = *AnyBytes();
        RC_ASSERT(Utf8ToCp1251(Cp1251ToUtf8(text)) == text);
    });
}

TEST(CodePageProperties, AnyBytesAsUtf8GiveAtMostOneCharacterEach) {
    Check([] {
        const std::string bytes = *AnyBytes();
        const std::string text = Utf8ToCp1251(bytes);
        RC_ASSERT(text.size() <= bytes.size());
        RC_ASSERT(Cp1251ToUtf8(text).size() <= 3 * text.size());
    });
}

// Broken or foreign sequences each give one "?", and what follows them is read on.
TEST(CodePageProperties, BrokenUtf8GivesAQuestionMarkAndReadsOn) {
    const struct {
        const char* utf8;
        const char* cp1251;
    } cases[] = {
        {"\xD0", "?"},                              // cut short at the end
        {"\xE2\x82", "?"},                          // three bytes cut at two
        {"\xD0\x90\xD0", "\xC0?"},                 // a letter, then a cut
        {"\xD0" "A\xD0\x91", "?A\xC1"},           // a lead byte without its tail
        {"\x80\xBFz", "??z"},                      // tails without a lead
        {"\xE2\x84\x96 \xE2\x82\xAC", "\xB9 \x88"}, // the numero and euro signs of the page
        {"\xE4\xB8\xAD\xF0\x9F\x98\x80.", "??."},      // code points the page lacks
        {"\xFF\xFE", "??"},                         // bytes that begin nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cp1251, Utf8ToCp1251(c.utf8)) << Cp1251ToUtf8(c.cp1251);
}

// Into a buffer: what fits before the zero, cut between characters, never inside one.
TEST(CodePageProperties, IntoABufferKeepsWhatFits) {
    Check([] {
        const std::string bytes = *AnyBytes();
        const size_t capacity = *rc::gen::inRange<size_t>(1, bytes.size() + 3);
        std::vector<char> buffer(capacity + 1, 'x');
        const size_t n = Utf8ToCp1251Into(bytes, buffer.data(), capacity);
        const std::string whole = Utf8ToCp1251(bytes);
        RC_ASSERT(n == std::min(whole.size(), capacity - 1));
        RC_ASSERT(std::string(buffer.data(), n) == whole.substr(0, n) && buffer[n] == 0);
        RC_ASSERT(buffer[capacity] == 'x');
    });
}

// Each case writes and reads a file: fewer cases than the in-memory properties.

// A value an ini file keeps as it is: no line breaks or zero bytes, nothing
// that reading trims (blanks at its ends) or unquotes (one quote at both ends).
std::string IniValue() {
    std::string v = *rc::gen::container<std::string>(rc::gen::suchThat(
        rc::gen::arbitrary<char>(), [](char c) { return c != '\0' && c != '\r' && c != '\n'; }));
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!v.empty() && blank(v.back()))
        v.pop_back();
    while (!v.empty() && blank(v.front()))
        v.erase(v.begin());
    RC_PRE(!(v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.front() == v.back()));
    return v;
}

// Names of sections and keys: no brackets, '=', line breaks or blanks at the ends.
std::string IniName() {
    std::string n = *rc::gen::nonEmpty(
        rc::gen::container<std::string>(rc::gen::elementOf(std::string("abcXYZ019_.-\\\xC0\xE0\xFF"))));
    return n;
}

TEST(IniProperties, ValuesReadBackAsWritten) {
    test::TempDir dir;
    const std::string file = dir.native("Setup.ini");
    Check(
        [&] {
            std::remove(file.c_str());
            const std::string section = IniName(), key = IniName(), value = IniValue();
            RC_ASSERT(WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str()));
            std::vector<char> buf(value.size() + 2);
            const DWORD n = GetPrivateProfileString(section.c_str(), key.c_str(), "<none>", buf.data(),
                                                    static_cast<DWORD>(buf.size()), file.c_str());
            RC_ASSERT(std::string(buf.data(), n) == value);
        },
        {.cases = 150});
}

TEST(IniProperties, AnyFileIsReadWithinTheBuffer) {
    test::TempDir dir;
    const std::string file = dir.native("Any.ini");
    Check(
        [&] {
            const std::string content = *rc::gen::container<std::string>(rc::gen::oneOf(
                rc::gen::elementOf(std::string("[]=;\r\n \"'abc")), rc::gen::arbitrary<char>()));
            std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
            char small[16], names[64];
            std::memset(small, 'x', sizeof small);
            const DWORD n = GetPrivateProfileString("abc", "a", "", small, sizeof small, file.c_str());
            RC_ASSERT(n < sizeof small);
            RC_ASSERT(std::strlen(small) == n);
            RC_ASSERT(GetPrivateProfileSectionNames(names, sizeof names, file.c_str()) <= sizeof names);
            RC_ASSERT(GetPrivateProfileSection("abc", names, sizeof names, file.c_str()) <= sizeof names);
            GetPrivateProfileInt("abc", "b", 7, file.c_str());
        },
        {.cases = 400});
}

class ProfileProperties : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("ORN_PROFILE")) m_saved = old;
        setenv("ORN_PROFILE", file.c_str(), 1);
    }
    void TearDown() override {
        if (m_saved.empty())
            unsetenv("ORN_PROFILE");
        else
            setenv("ORN_PROFILE", m_saved.c_str(), 1);
    }
    test::TempDir dir;
    std::string file = dir.native("profile.ini");

private:
    std::string m_saved;
};

TEST_F(ProfileProperties, TextAndBinaryValuesOfAnyBytesReadBack) {
    Check(
        [] {
            using namespace orn::profile;
            const std::string text = *rc::gen::container<std::string>(
                rc::gen::suchThat(rc::gen::arbitrary<char>(), [](char c) { return c != '\0'; }));
            const std::string entry =
                *rc::gen::elementOf(std::vector<std::string>{"Path", "Имя", "a\\b", "X"});
            RC_ASSERT(WriteString("Param", entry.c_str(), text.c_str()));
            RC_ASSERT(GetString("Param", entry.c_str(), "<none>") == CString(text.c_str()));

            const std::string data = *AnyBytes();
            HKEY key = nullptr;
            RC_ASSERT(RegCreateKey(HKEY_CURRENT_USER, "Software\\Veltrani\\OrnClient\\Props", &key) == 0);
            RC_ASSERT(RegSetValueEx(key, entry.c_str(), 0, REG_BINARY,
                                    reinterpret_cast<const BYTE*>(data.data()),
                                    static_cast<DWORD>(data.size())) == 0);
            std::vector<BYTE> back(data.size() + 1);
            DWORD type = 0, size = static_cast<DWORD>(back.size());
            RC_ASSERT(RegQueryValueEx(key, entry.c_str(), nullptr, &type, back.data(), &size) == 0);
            RegCloseKey(key);
            RC_ASSERT(type == REG_BINARY);
            RC_ASSERT(std::string(reinterpret_cast<const char*>(back.data()), size) == data);
        },
        {.cases = 100});
}

} // namespace
