// A list box filled with the names of a folder's files (LB_DIR, LB_ADDFILE).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "testing/scripted_ui.h"
#include "testing/tempdir.h"
#include "platform/win/afx.h"

namespace {

class ListBoxDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = CreateWindowEx(0, "Static", "host", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                              nullptr);
        ASSERT_TRUE(host);
        dir.write("Выписка.txt", "1");
        dir.write("platezh.TXT", "2");
        dir.write("notes.doc", "3");
        dir.write(".hidden.txt", "4");
        // Makes the folder "archive" for the cases that list folders. The file inside matches
        // *.txt but must not appear, as only the folder itself is listed and not what lies below
        // it.
        dir.write("archive/old.txt", "5");
    }
    void TearDown() override { DestroyWindow(host); }
    // The list is a child of the host, so one that a test leaves behind goes when TearDown
    // destroys the host.
    HWND List(DWORD style) {
        return CreateWindowEx(0, "ListBox", "", WS_CHILD | style, 0, 0, 200, 100, host, nullptr, nullptr,
                              nullptr);
    }
    static std::vector<CString> Items(HWND list) {
        std::vector<CString> out;
        int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT is given no buffer size, so the buffer itself has to be large enough for
            // the longest name.
            char buf[260] = "";
            SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
            out.emplace_back(buf);
        }
        return out;
    }
    test::ScriptedUi ui;
    test::TempDir dir;
    HWND host = nullptr;
};

TEST_F(ListBoxDirTest, ListsTheFilesMatchingTheWildcardAsTheFlagsAsk) {
    // The flags add to the plain files: DDL_HIDDEN brings the name with a leading dot,
    // DDL_DIRECTORY the folders in brackets. With DDL_EXCLUSIVE only the kinds asked for remain,
    // so asking for drives alone gives an empty list.
    struct Case {
        const char* name;
        UINT flags;
        const char* mask;
        std::vector<CString> expected; // in a sorted list
    };
    const Case cases[] = {
        {"files", DDL_READWRITE, "*.txt", {"platezh.TXT", "Выписка.txt"}},
        {"with hidden", DDL_HIDDEN, "*.txt", {".hidden.txt", "platezh.TXT", "Выписка.txt"}},
        {"with folders",
         DDL_DIRECTORY,
         "*.*",
         {"[..]", "[archive]", "notes.doc", "platezh.TXT", "Выписка.txt"}},
        {"folders only", DDL_DIRECTORY | DDL_EXCLUSIVE, "*", {"[..]", "[archive]"}},
        {"no drives here", DDL_DRIVES | DDL_EXCLUSIVE, "*.*", {}},
    };
    for (const Case& c : cases) {
        // A new list for each case, because LB_DIR adds to what is already there.
        HWND list = List(LBS_SORT | LBS_HASSTRINGS);
        CString spec = dir.path(c.mask);
        spec.Replace('/', '\\');
        LRESULT last = SendMessage(list, LB_DIR, c.flags, reinterpret_cast<LPARAM>(spec.GetString()));
        EXPECT_EQ(c.expected, Items(list)) << c.name;
        // The answer is the index of the last name added, or LB_ERR when nothing matched.
        if (c.expected.empty())
            EXPECT_EQ(LB_ERR, last) << c.name;
        else
            EXPECT_GE(last, 0) << c.name;
        DestroyWindow(list);
    }
}

TEST_F(ListBoxDirTest, AddsToWhatIsThereAndAnswersTheLastIndex) {
    // Not sorted, so names go to the end and the answers can be foretold: "Первый" is 0, the file
    // found is 1 and the one added by name is 2.
    HWND list = List(LBS_HASSTRINGS);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Первый"));
    CString spec = dir.path("*.doc");
    EXPECT_EQ(1, SendMessage(list, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(spec.GetString())));
    // No such file is made in the folder; the name is added all the same.
    EXPECT_EQ(2, SendMessage(list, LB_ADDFILE, 0, reinterpret_cast<LPARAM>("report.xml")));
    std::vector<CString> expected = {"Первый", "notes.doc", "report.xml"};
    EXPECT_EQ(expected, Items(list));
    // A folder that does not exist lists nothing.
    CString missing = dir.path("none/*.*");
    EXPECT_EQ(LB_ERR,
              SendMessage(list, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(missing.GetString())));
    // Still three: the failed listing neither added nor removed anything.
    EXPECT_EQ(3, SendMessage(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(LB_ERR, SendMessage(list, LB_ADDFILE, 0, 0));
}

} // namespace
