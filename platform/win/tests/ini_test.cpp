#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/tempdir.h"
#include "platform/win/cstring.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"

namespace {

class IniFile : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string file = dir.native("Setup.ini");

    CString Get(const char* section, const char* key, const char* def = "") {
        char buf[256];
        GetPrivateProfileString(section, key, def, buf, sizeof buf, file.c_str());
        return buf;
    }
    // A zero-separated list as its items joined with "|".
    static std::string List(const char* buf, DWORD n) {
        std::string out;
        for (DWORD i = 0; i < n; ++i)
            out += buf[i] ? buf[i] : '|';
        return out;
    }
};

TEST_F(IniFile, ReadsAsWindowsDoes) {
    dir.write("Setup.ini", "; comment=not a key\r\n"
                           "[Database]\r\n"
                           "  Kind = 2  \r\n"
                           "Name=\"  quoted  \"\r\n"
                           "Single='x'\r\n"
                           "Half=\"open\r\n"
                           "Путь=C:\\Банк\\Данные\r\n"
                           "Kind=3\r\n"
                           "Empty=\r\n"
                           "[ Второй ]\r\n"
                           "Kind=9\r\n"
                           "[database]\r\n"
                           "Late=1\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        {"Database", "Kind", "", "2"},          // trimmed; the first of two keys counts
        {"DATABASE", "kind", "", "2"},          // any case
        {"Database", "Name", "", "  quoted  "}, // a quoted value keeps its inner blanks
        {"Database", "Single", "", "x"},
        {"Database", "Half", "", "\"open"},           // one quote is part of the value
        {"database", "ПУТЬ", "", "C:\\Банк\\Данные"}, // Cyrillic key in any case, bytes kept
        {"Database", "Empty", "def", ""},             // present but empty: no default
        {"Database", "Missing", "def  ", "def"},      // the default loses trailing blanks
        {"второй", "Kind", "", "9"},                  // section name trimmed, Cyrillic folded
        {"Database", "Late", "none", "none"},         // a repeated section is not read
        {"Nowhere", "Kind", nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.expected), Get(c.section, c.key, c.def)) << c.section << "/" << c.key;

    char buf[256];
    DWORD n = GetPrivateProfileSectionNames(buf, sizeof buf, file.c_str());
    EXPECT_EQ("Database|Второй|database||", List(buf, n + 1));
    n = GetPrivateProfileString("database", nullptr, "", buf, sizeof buf, file.c_str());
    EXPECT_EQ("Kind|Name|Single|Half|Путь|Kind|Empty||", List(buf, n + 1));
    n = GetPrivateProfileSection("Второй", buf, sizeof buf, file.c_str());
    EXPECT_EQ("Kind=9||", List(buf, n + 1));
}

TEST_F(IniFile, MissingFileGivesDefaultsAndEmptyLists) {
    char buf[16] = "garbage";
    EXPECT_EQ(3u, GetPrivateProfileString("S", "K", "abc", buf, sizeof buf, dir.native("none.ini").c_str()));
    EXPECT_STREQ("abc", buf);
    EXPECT_EQ(0u, GetPrivateProfileSectionNames(buf, sizeof buf, dir.native("none.ini").c_str()));
    EXPECT_EQ(0, buf[0]);
    EXPECT_EQ(0, buf[1]);
    EXPECT_EQ(7u, GetPrivateProfileInt("S", "K", 7, dir.native("none.ini").c_str()));
}

TEST_F(IniFile, CutsValuesAndListsToTheBuffer) {
    dir.write("Setup.ini", "[Alpha]\nKey=0123456789\n[Beta]\n[Gamma]\n");
    char buf[9];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(5u, GetPrivateProfileString("Alpha", "Key", "", buf, 6, file.c_str()));
    EXPECT_STREQ("01234", buf);
    EXPECT_EQ('x', buf[6]); // nothing written past the given size
    EXPECT_EQ(0u, GetPrivateProfileString("Alpha", "Key", "", buf, 0, file.c_str()));

    // A list that does not fit ends with two zeros within the buffer.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(7u, GetPrivateProfileSectionNames(buf, 9, file.c_str()));
    EXPECT_EQ("Alpha|B||", List(buf, 9)); // "Beta" cut to "B"
}

TEST_F(IniFile, ReadsWholeNumbers) {
    dir.write("Setup.ini", "[N]\na=42\nb= -5 \nc=0x1F\nd=12abc\ne=abc\nf=\n");
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"a", 42}, {"b", -5}, {"c", 31}, {"d", 12}, {"e", 0}, {"f", 0}, {"missing", -3}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, static_cast<int>(GetPrivateProfileInt("N", c.key, -3, file.c_str()))) << c.key;
}

TEST_F(IniFile, WritesKeepOtherLinesCommentsAndLineEnds) {
    dir.write("Setup.ini", "; settings of the workstation\r\n"
                           "[Database]\r\n"
                           "KIND=1\r\n"
                           "; the file\r\n"
                           "File=data/client.db\r\n"
                           "\r\n"
                           "[Other]\r\n"
                           "X=1\r\n");
    EXPECT_TRUE(WritePrivateProfileString("database", "kind", "2", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("Database", "Новый", "Значение", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("Third", "A", "b", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("Other", "X", nullptr, file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("Other", "Missing", nullptr, file.c_str()));
    EXPECT_EQ(std::string("; settings of the workstation\r\n"
                          "[Database]\r\n"
                          "KIND=2\r\n"
                          "; the file\r\n"
                          "File=data/client.db\r\n"
                          "Новый=Значение\r\n"
                          "\r\n"
                          "[Other]\r\n"
                          "\r\n"
                          "[Third]\r\n"
                          "A=b\r\n"),
              dir.read("Setup.ini"));

    EXPECT_TRUE(WritePrivateProfileString("OTHER", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(CString("Значение"), Get("DATABASE", "НОВЫЙ"));
    char buf[64];
    DWORD n = GetPrivateProfileSectionNames(buf, sizeof buf, file.c_str());
    EXPECT_EQ("Database|Third||", List(buf, n + 1));
    // Only the ini file is left: no temporary files beside it.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.native()), {}));
}

TEST_F(IniFile, WritesANewFileAndSections) {
    std::string fresh = dir.native("new.ini");
    EXPECT_TRUE(WritePrivateProfileString("S", "K", nullptr, fresh.c_str()));
    EXPECT_FALSE(dir.exists("new.ini")); // removing from nothing creates nothing
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "v", fresh.c_str()));
    EXPECT_EQ("[S]\r\nK=v\r\n", dir.read("new.ini"));

    const char section[] = "a=1\0b=2\0";
    EXPECT_TRUE(WritePrivateProfileSection("S", section, fresh.c_str()));
    EXPECT_TRUE(WritePrivateProfileSection("T", section, fresh.c_str()));
    EXPECT_EQ("[S]\r\na=1\r\nb=2\r\n\r\n[T]\r\na=1\r\nb=2\r\n", dir.read("new.ini"));

    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", dir.native("no/such/folder.ini").c_str()));

    // A settings file not made yet is never made through a link left under
    // its name: that would make (and fill) the file the link names.
    std::filesystem::create_symlink(dir.native("elsewhere.ini"), dir.native("linked.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", dir.native("linked.ini").c_str()));
    EXPECT_FALSE(dir.exists("elsewhere.ini"));
}

TEST_F(IniFile, AValueCannotAddLinesToTheFile) {
    dir.write("Setup.ini", "[Database]\nKind=1\n");
    // A typed folder with a line break must not turn into a key of its own.
    EXPECT_TRUE(
        WritePrivateProfileString("UpgradeDir", "UpgradeDir", "D:\\Upd\r\n[Database]\nKind=9", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("Database\nX", "Name\r\nKind=7", "v", file.c_str()));
    EXPECT_EQ(CString("D:\\Upd"), Get("UpgradeDir", "UpgradeDir"));
    EXPECT_EQ(CString("1"), Get("Database", "Kind"));
    EXPECT_EQ(CString("v"), Get("Database", "Name"));
    EXPECT_EQ("[Database]\nKind=1\nName=v\n\n[UpgradeDir]\nUpgradeDir=D:\\Upd\n", dir.read("Setup.ini"));
}

TEST_F(IniFile, BareNameMeansTheProgramFolderFoundInAnyCase) {
    dir.write("Setup.ini", "[Database]\nKind=2\n");
    orn::path::SetProgramFolder(dir.path());
    EXPECT_EQ(2u, GetPrivateProfileInt("Database", "Kind", 0, "SETUP.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Database", "Kind", "3", "setup.ini"));
    orn::path::SetProgramFolder("");
    EXPECT_EQ("[Database]\nKind=3\n", dir.read("Setup.ini"));
}

TEST_F(IniFile, ConcurrentWritersLoseNothing) {
    constexpr int kWriters = 4, kKeys = 15;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int k = 0; k < kKeys; ++k) {
                CString key;
                key.Format("K%d_%d", w, k);
                WritePrivateProfileString("S", key, "1", file.c_str());
            }
        });
    for (auto& t : writers)
        t.join();
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k) {
            CString key;
            key.Format("K%d_%d", w, k);
            EXPECT_EQ(1u, GetPrivateProfileInt("S", key, 0, file.c_str())) << key;
        }
}

} // namespace

namespace {

// Files read are kept parsed; a change by any writer, even one of the same
// size in the same instant, and a removal are seen at the next read.
TEST_F(IniFile, ReadsTheFileAsItIsNowWhoeverChangedIt) {
    dir.write("Setup.ini", "[A]\r\nKey=1\r\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "Key", 0, file.c_str()), 1u);
    dir.write("Setup.ini", "[A]\r\nKey=2\r\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "Key", 0, file.c_str()), 2u);
    ASSERT_TRUE(WritePrivateProfileString("A", "Key", "3", file.c_str()));
    EXPECT_EQ(Get("A", "Key"), "3");
    std::filesystem::remove(file);
    EXPECT_EQ(GetPrivateProfileInt("A", "Key", 7, file.c_str()), 7u);
}


// What is kept of a file read goes as soon as anything touches its entry:
// a folder and the file made where its path was missing, another file
// renamed over it, an edit in place of the same size, a link's target
// edited in another folder, and the same file read under another spelling.
TEST_F(IniFile, KeptFilesFollowEveryChangeOfTheirPath) {
    const std::string nested = dir.native("INI/Own.ini");
    auto key = [](const std::string& f) { return GetPrivateProfileInt("A", "Key", 0, f.c_str()); };
    EXPECT_EQ(key(nested), 0u);
    EXPECT_EQ(key(nested), 0u);
    dir.write("INI/Own.ini", "[A]\nKey=1\n");
    EXPECT_EQ(key(nested), 1u);
    EXPECT_EQ(key(nested), 1u);
    dir.write("INI/Own.new", "[A]\nKey=2\n");
    std::filesystem::rename(dir.native("INI/Own.new"), nested);
    EXPECT_EQ(key(nested), 2u);
    dir.write("INI/Own.ini", "[A]\nKey=3\n");
    EXPECT_EQ(key(nested), 3u);
    EXPECT_EQ(key(dir.native("ini/OWN.INI")), 3u);
    dir.write("INI/Own.ini", "[A]\nKey=4\n");
    EXPECT_EQ(key(dir.native("ini/OWN.INI")), 4u);
    std::filesystem::remove_all(dir.native("INI"));
    EXPECT_EQ(key(nested), 0u);

    test::TempDir elsewhere;
    elsewhere.write("Target.ini", "[A]\nKey=5\n");
    std::filesystem::create_symlink(elsewhere.native("Target.ini"), dir.native("Link.ini"));
    EXPECT_EQ(key(dir.native("Link.ini")), 5u);
    elsewhere.write("Target.ini", "[A]\nKey=6\n");
    EXPECT_EQ(key(dir.native("Link.ini")), 6u);
}

} // namespace
