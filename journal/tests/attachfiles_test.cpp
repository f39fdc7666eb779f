// Documents the bank sent packed with a query: unpacked into a folder of
// their own, joined, shown, and nothing left behind in the temporary folder.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "pluginlib/tempfiles.h"
#include "core/tevrand/litezip.h"
#include "journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace jt {
namespace {

constexpr UINT kViewerDialog = 5030; // the document viewer's text window
constexpr int kViewerText = 7700;

// Points TMP at a folder inside the session's installation, so whatever the journal leaves behind
// can be counted there without other programs' files getting in.
class AttachedFiles : public JournalWindow {
protected:
    std::string tmp, oldTmp;
    // Kept apart from oldTmp because an unset TMP and an empty one are different states, and
    // TearDown has to bring back the right one.
    bool hadTmp = false;
    // The environment belongs to the whole process, so TMP is put back before the base class is
    // torn down; otherwise later tests would inherit this test's folder.
    void TearDown() override {
        if (hadTmp)
            setenv("TMP", oldTmp.c_str(), 1);
        else
            unsetenv("TMP");
        JournalWindow::TearDown();
    }
    void SetUp() override {
        JournalWindow::SetUp();
        tmp = orn::path::NativeString(session.installation().path("tmp"));
        std::filesystem::create_directories(tmp);
        const char* old = std::getenv("TMP");
        // Copied at once: the pointer from getenv may go stale when setenv changes the same
        // variable below.
        if (old) oldTmp = old;
        hadTmp = old != nullptr;
        setenv("TMP", tmp.c_str(), 1);
        std::filesystem::create_directories(orn::path::NativeString(session.installation().path("Docs")));
    }
    // An archive in the program's "Docs" folder with items of name and content.
    void Zip(const char* name, std::vector<std::pair<const char*, std::string>> items) {
        HZIP zip = nullptr;
        ASSERT_EQ(ZR_OK,
                  ZipCreateFileA(&zip, session.installation().path((std::string("Docs/") + name).c_str()),
                                 nullptr));
        // ASSERT_EQ returns from this helper alone, so after a failure here the calling test still
        // runs on. An empty list skips the loop and gives an archive without items.
        for (auto& [item, content] : items)
            ASSERT_EQ(ZR_OK, ZipAddBufferA(zip, item, content.data(), static_cast<DWORD>(content.size())));
        ZipClose(zip);
    }
    // Counts the top level of the folder, so a leftover directory is one entry however many files
    // it holds.
    size_t TmpEntries() {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(tmp), {}));
    }
};

TEST_F(AttachedFiles, TextDocumentsAreJoinedShownAndRemoved) {
    Store(201, {{"Subject", "x"}});
    // Text documents come in the DOS code page, as their signature line.
    Zip("att.zip", {{"docs\\first.txt", Cp1251ToCp866("Строка\r\n*звезда\r\n")},
                    {"second.txt", Cp1251ToCp866("*начало\r\n")}});
    Open(201);
    view()->SetCurrentCell(1, 1);
    // Filled inside the dialog handler, because the joined file is already gone when
    // ShowAttachFiles returns.
    std::string joined;
    ui.onDialog(kViewerDialog, [&](test::Dialog& d) {
        // While shown, the joined file lies in a folder of its own.
        for (const auto& e : std::filesystem::recursive_directory_iterator(tmp)) {
            if (e.path().filename() != "tmpPrnFile.txt") continue;
            // Owner rights and nothing for group or others, that is 0700; the mask drops special
            // bits such as the sticky one before comparing.
            EXPECT_EQ(std::filesystem::perms::owner_all,
                      std::filesystem::status(e.path().parent_path()).permissions() &
                          std::filesystem::perms::all);
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            joined = s.str();
        }
        EXPECT_NE(-1, d.text(kViewerText).Find("звезда"));
        d.close();
    });
    view()->ShowAttachFiles("att.zip", "TXT", "K-17", "");
    const std::string line = Cp1251ToCp866("\r\nИдентификатор открытого ключа проверки подписи:\r\n K-17");
    const std::string breaks = "\r\n\r\n\r\n\r\n\r\n";
    // A "*" right after a line end becomes a blank, so "*звезда" turns into " звезда", while the
    // "*" that opens the second document stays. Each document is followed by its own key line and
    // five line ends.
    EXPECT_EQ(Cp1251ToCp866("Строка\r\n звезда\r\n") + line + breaks + Cp1251ToCp866("*начало\r\n") + line +
                  breaks,
              joined);
    EXPECT_EQ(CString("Готово!"), frame->GetStatusText());
    EXPECT_EQ(0u, TmpEntries());
}

TEST_F(AttachedFiles, ASpreadsheetWithoutItsLibrarySaysSoAndLeavesNothing) {
    Zip("book.zip", {{"book.xls", "cells"}});
    Zip("empty.zip", {});
    // The installation without the spreadsheet library (the journal keeps it once loaded).
    const std::filesystem::path library(std::string(session.installation().path("Sernivale.so")));
    std::error_code ec;
    // The link's target is remembered so the link can be made again further down. On failure
    // read_symlink returns an empty path, which the ASSERT_FALSE before create_symlink catches.
    const std::filesystem::path built = std::filesystem::read_symlink(library, ec);
    std::filesystem::remove(library, ec);
    Open(201);
    ui.answer(IDOK);
    view()->ShowAttachFiles("book.zip", "XLS", "K", "");
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Sernivale.dll"));
    // An empty archive: nothing is loaded, nothing shown.
    view()->ShowAttachFiles("empty.zip", "XLS", "K", "");
    view()->ShowAttachFiles("missing.zip", "XLS", "K", "");
    // The list of messages accumulates, so a count still at 1 means that neither the empty nor the
    // missing archive added a message.
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0u, TmpEntries());

    // With the library, the opener gets a copy of the spreadsheet as its one
    // argument: the journal removes its own file as soon as the call returns.
    ASSERT_FALSE(built.empty());
    std::filesystem::create_symlink(built, library);
    // TMPDIR gets a folder other than TMP: the opener's copy has to outlive the call, while
    // TmpEntries must still find nothing in the journal's own folder.
    const std::string own = orn::path::NativeString(session.installation().path("own tmp"));
    std::filesystem::create_directories(own);
    const std::string args = orn::path::NativeString(session.installation().path("opener args"));
    // The record's path is quoted because it contains a blank.
    const std::string opener = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_testhelper args \"" + args + "\"";
    setenv("ORN_OPENER", opener.c_str(), 1);
    setenv("TMPDIR", own.c_str(), 1);
    // Blanks, ";" and "$(x)" would be split or expanded by a shell, so these names show that the
    // path reaches the opener literally.
    Zip("my book; rm -rf.zip", {{"report $(x) 1.xls", "cells"}});
    view()->ShowAttachFiles("my book; rm -rf.zip", "XLS", "K", "");
    unsetenv("ORN_OPENER");
    unsetenv("TMPDIR");
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0u, TmpEntries());
    // The opener runs on its own; its record is whole once it ends with the argument's zero.
    std::string given;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Emptiness is tested first because back() on an empty string is undefined. If the deadline
    // passes, the assertions below report what was read.
    while ((given.empty() || given.back() != '\0') && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        std::ifstream in(args, std::ios::binary);
        given.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(given.empty());
    // One zero means one argument; a name split at its blanks would have left several.
    ASSERT_EQ(1, std::count(given.begin(), given.end(), '\0')) << given;
    const std::filesystem::path copy(given.substr(0, given.size() - 1));
    EXPECT_EQ("report $(x) 1.xls", copy.filename().string());
    // The copy sits one private folder below TMPDIR, hence two steps up to reach it.
    EXPECT_EQ(std::filesystem::path(own), copy.parent_path().parent_path());
    EXPECT_EQ(std::filesystem::perms::owner_all,
              std::filesystem::status(copy.parent_path()).permissions() & std::filesystem::perms::all);
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ("cells", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

TEST_F(AttachedFiles, EachItemLandsUnderItsLastNameInsideTheFolder) {
    Zip("parts.zip", {{"a\\b\\letter.rtf", "r"}, {"..\\..\\outside.txt", "o"}, {"x/y.txt", "y"}});
    CString folder;
    {
        CTempFileList list;
        folder = MakePrivateTempFolder("_tmpDir");
        ASSERT_FALSE(folder.IsEmpty());
        // Unpack returns 1 on success and 0 when the archive can't be opened, as with none.zip
        // below. The folder string already ends in a separator, so names are appended to it
        // directly.
        ASSERT_EQ(1, list.Unpack(session.installation().path("Docs/parts.zip"), folder, nullptr));
        ASSERT_EQ(3u, list.m_Files.size());
        EXPECT_EQ(folder + "letter.rtf", list.m_Files[0]);
        EXPECT_EQ(folder + "outside.txt", list.m_Files[1]);
        EXPECT_EQ(folder + "y.txt", list.m_Files[2]);
        // Two steps up from a folder directly under tmp is the installation itself, where
        // "..\..\outside.txt" would land if its path were followed.
        EXPECT_FALSE(
            std::filesystem::exists(orn::path::NativeString(session.installation().path("outside.txt"))));
        // A second unpacking first removes what the first one wrote.
        const CString other = MakePrivateTempFolder("_tmpDir");
        ASSERT_EQ(0, list.Unpack(session.installation().path("Docs/none.zip"), other, nullptr));
        // The earlier folder goes even though this unpacking failed, so a failed call also leaves
        // the list without its former files.
        EXPECT_FALSE(std::filesystem::exists(orn::path::NativeString(folder)));
        ASSERT_EQ(1, list.Unpack(session.installation().path("Docs/parts.zip"), other, nullptr));
        // The check after the block needs the folder in use last; the list's destructor removes it
        // at the closing brace.
        folder = other;
    }
    EXPECT_FALSE(std::filesystem::exists(orn::path::NativeString(folder)));
}

// The first item of a name keeps it, and later ones get another name that the test leaves open.
// Reading the contents back in m_Files order shows that nothing was overwritten and that archive
// order is kept.
TEST_F(AttachedFiles, ItemsOfOneLastNameAreAllKept) {
    Zip("same.zip", {{"a\\letter.rtf", "first"},
                     {"b\\letter.rtf", "second"},
                     {"letter", "third"},
                     {"c/letter", "fourth"}});
    CTempFileList list;
    const CString folder = MakePrivateTempFolder("_tmpDir");
    ASSERT_FALSE(folder.IsEmpty());
    ASSERT_EQ(1, list.Unpack(session.installation().path("Docs/same.zip"), folder, nullptr));
    ASSERT_EQ(4u, list.m_Files.size());
    std::vector<std::string> contents;
    for (const CString& file : list.m_Files) {
        // Find returning 0 means the path begins with the folder, so a renamed item stays inside
        // it too.
        EXPECT_EQ(0, file.Find(folder)) << file.GetString();
        std::ifstream in(orn::path::NativeString(file), std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ((std::vector<std::string>{"first", "second", "third", "fourth"}), contents);
    EXPECT_EQ(folder + "letter.rtf", list.m_Files[0]);
    EXPECT_EQ(folder + "letter", list.m_Files[2]);
}

TEST(AttachedRtf, LaterDocumentsStartOnANewPageInANewSection) {
    const std::string doc = "{\\rtf1\\sectd\\sbknone\\pard one\\par}";
    EXPECT_EQ(doc + "END", JoinAttachedRtf(doc, 0, "END"));
    // For an index above 0, "\sect" goes in before "\sectd", "\sbknone" is dropped and "\page"
    // follows "\pard". The closing text lands after the final brace.
    EXPECT_EQ("{\\rtf1\\sect\\sectd\\pard\\page one\\par}END", JoinAttachedRtf(doc, 1, "END"));
    // Text without these RTF marks passes unchanged, even at index 2.
    EXPECT_EQ("plain", JoinAttachedRtf("plain", 2, ""));
    // Without a key the text still gets its five line ends; a leading "*" stays.
    EXPECT_EQ("*a\r\n b\r\n\r\n\r\n\r\n\r\n", JoinAttachedText("*a\r\n*b", ""));
}

} // namespace
} // namespace jt
