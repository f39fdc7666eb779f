// The attachment archive of a statement window: items under the last part of
// their names in the window's private folder, never outside it; the names of
// saved documents.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

#include "core/tevrand/litezip.h"
#include "platform/win/path.h"
#include "savedlg.h"
#include "statement_fixture.h"
#include "testing/installation.h"
#include "vpskarchive.h"

namespace {

namespace fs = std::filesystem;

TEST(VpskArchive, ItemsLandInThePrivateFolderUnderTheirLastNamePart) {
    test::Installation inst;
    test::TempFolderEnv tmp(inst);
    const CString zipPath = inst.path("Docs/17.zip");
    fs::create_directories(orn::path::NativeString(inst.path("Docs")));
    HZIP zip = nullptr;
    ASSERT_EQ(ZR_OK, ZipCreateFileA(&zip, zipPath, nullptr));
    const std::pair<const char*, std::string> items[] = {{"sub\\1234567890.rtf", "{\\rtf1 a}"},
                                                         {"..\\..\\evil.txt", "x"},
                                                         {"dir/../up.txt", "y"},
                                                         {"plain.txt", "z"}};
    for (auto& [name, content] : items)
        ASSERT_EQ(ZR_OK, ZipAddBufferA(zip, name, content.data(), static_cast<DWORD>(content.size())));
    ZipClose(zip);

    CString folder = MakeVpskTempFolder("_tmpVpsk");
    ASSERT_FALSE(folder.IsEmpty());
    const std::string native = orn::path::NativeString(folder);
    EXPECT_EQ(fs::perms::owner_all, fs::status(native).permissions() & fs::perms::all);
    const CString other = MakeVpskTempFolder("_tmpVpsk");
    EXPECT_NE(folder, other) << "two windows never share a folder";
    RemoveVpskTempFolder(other);
    {
        CVpskArchive archive;
        EXPECT_EQ(1, archive.Extract(zipPath, folder, nullptr));
        ASSERT_EQ(4u, archive.m_Files.size());
        EXPECT_TRUE(fs::exists(native + "1234567890.rtf"));
        EXPECT_TRUE(fs::exists(native + "evil.txt"));
        EXPECT_TRUE(fs::exists(native + "up.txt"));
        EXPECT_FALSE(fs::exists(fs::path(native).parent_path().parent_path() / "evil.txt"));
        // A missing archive: nothing written.
        CVpskArchive none;
        EXPECT_EQ(0, none.Extract(inst.path("Docs/18.zip"), folder + "never/", nullptr));
        EXPECT_FALSE(fs::exists(native + "never"));
    }
    // The archive's files go with it; the folder goes when the window removes it.
    EXPECT_FALSE(fs::exists(native + "plain.txt"));
    RemoveVpskTempFolder(folder);
    EXPECT_FALSE(fs::exists(native));

    // A bank archive that lists its folder: the folder is no document, its files are.
    ASSERT_EQ(ZR_OK, ZipCreateFileA(&zip, zipPath, nullptr));
    ASSERT_EQ(ZR_OK, ZipAddBufferA(zip, "docs/", "", 0));
    ASSERT_EQ(ZR_OK, ZipAddBufferA(zip, "docs/1234567890.rtf", "{\\rtf1 a}", 9));
    ZipClose(zip);
    folder = MakeVpskTempFolder("_tmpVpsk");
    {
        CVpskArchive listed;
        EXPECT_EQ(1, listed.Extract(zipPath, folder, nullptr));
        EXPECT_EQ(std::vector<CString>{folder + "1234567890.rtf"}, listed.m_Files);
        EXPECT_TRUE(fs::is_regular_file(orn::path::NativeString(folder) + "1234567890.rtf"));
    }
    RemoveVpskTempFolder(folder);

    // An item that names no file stops the extraction.
    ASSERT_EQ(ZR_OK, ZipCreateFileA(&zip, zipPath, nullptr));
    ASSERT_EQ(ZR_OK, ZipAddBufferA(zip, "a\\..", "q", 1));
    ZipClose(zip);
    folder = MakeVpskTempFolder("_tmpVpsk");
    CVpskArchive bad;
    EXPECT_EQ(0, bad.Extract(zipPath, folder, nullptr));
    EXPECT_TRUE(fs::is_empty(orn::path::NativeString(folder)));
    RemoveVpskTempFolder(folder);
}

// A saved document is counted only when it is written whole: a write the file
// system refuses midway leaves no part of it.
TEST(VpskArchive, ADocumentNotWrittenWholeIsNotSaved) {
    test::Installation inst;
    const CString target = inst.path("out.rtf");
    const std::string document(64 * 1024, 'x');
    ASSERT_TRUE(SaveDocumentFile(target, document));
    EXPECT_EQ(document.size(), fs::file_size(orn::path::NativeString(target)));
    // Files of this process may not grow past 1000 bytes while the next one is written.
    rlimit before{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &before));
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    const bool saved = SaveDocumentFile(inst.path("full.rtf"), document);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(fs::exists(orn::path::NativeString(inst.path("full.rtf"))));
}

TEST(VpskArchive, PathHelpers) {
    struct Case {
        const char* in;
        const char* cut;
        const char* safe;
    };
    const Case cases[] = {
        {"C:\\Prog\\Main.exe", "C:\\Prog", "Main.exe"},
        {"C:\\Temp\\", "C:\\Temp", ""},
        {"Main.exe", "Main.exe", "Main.exe"},
        {"C:", "C", ""}, // a drive is no file name
        {"/tmp/a/..", "/tmp/a", ""},
        {"..\\x", "..", "x"},
        {".", ".", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.cut), CutLastPathPart(CString(c.in))) << c.in;
        EXPECT_EQ(CString(c.safe), SafeFileName(c.in)) << c.in;
    }
}

TEST(VpskArchive, SavedDocumentNamesStayInTheFolderAndNeverRepeat) {
    std::vector<CString> used;
    const Date date(5, 3, 2026);
    EXPECT_EQ(CString("/out/12_05032026.rtf"), SavedDocumentName("/out/", "12", date, used));
    EXPECT_EQ(CString("/out/12_05032026_2.rtf"), SavedDocumentName("/out/", "12", date, used));
    EXPECT_EQ(CString("/out/x_05032026.rtf"), SavedDocumentName("/out/", "..\\..\\x", date, used));
    EXPECT_EQ(CString(), SavedDocumentName("/out/", "..", date, used));
    // A document without a number is named by its date.
    EXPECT_EQ(CString("/out/_05032026.rtf"), SavedDocumentName("/out/", "", date, used));
    EXPECT_EQ(CString("/out/_05032026_5.rtf"), SavedDocumentName("/out/", "", date, used));
}

} // namespace
