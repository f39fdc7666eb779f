#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "testing/tempdir.h"
#include "platform/win/filewatch.h"
#include "platform/win/ini.h"

namespace {

namespace fs = std::filesystem;

// Every kind of change in a watched folder, by this process or as another
// would make it, ends the folder's mark at once; looking changes nothing. A
// mark of the entry "a.pem" ends with the changes of that entry or of the
// folder itself, and stays through those of the folder's other entries.
TEST(FolderWatch, EveryChangeInTheFolderEndsTheMark) {
    struct Case {
        const char* what;
        bool ofTheEntry; // a.pem itself, or the whole folder
        std::function<void(const test::TempDir&)> change;
    };
    const Case cases[] = {
        {"a file written in place", true,
         [](const test::TempDir& d) { std::ofstream(d.native("F/a.pem"), std::ios::app) << "x"; }},
        {"a file made", false, [](const test::TempDir& d) { d.write("F/b.pem", "b"); }},
        {"another file written", false,
         [](const test::TempDir& d) { std::ofstream(d.native("F/other.log"), std::ios::app) << "x"; }},
        {"a file removed", true, [](const test::TempDir& d) { fs::remove(d.native("F/a.pem")); }},
        {"a file renamed in", false,
         [](const test::TempDir& d) {
             d.write("elsewhere.pem", "c");
             fs::rename(d.native("elsewhere.pem"), d.native("F/c.pem"));
         }},
        {"a file renamed in over it", true,
         [](const test::TempDir& d) {
             d.write("elsewhere.pem", "c");
             fs::rename(d.native("elsewhere.pem"), d.native("F/a.pem"));
         }},
        {"a file renamed out", true,
         [](const test::TempDir& d) { fs::rename(d.native("F/a.pem"), d.native("a.pem")); }},
        {"a file's rights changed", true,
         [](const test::TempDir& d) { chmod(d.native("F/a.pem").c_str(), 0600); }},
        {"a file's time set back", true,
         [](const test::TempDir& d) {
             const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
             utimensat(AT_FDCWD, d.native("F/a.pem").c_str(), times, 0);
         }},
        {"the folder renamed", true, [](const test::TempDir& d) { fs::rename(d.native("F"), d.native("G")); }},
        {"the folder removed", true, [](const test::TempDir& d) { fs::remove_all(d.native("F")); }},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        dir.write("F/a.pem", "a");
        dir.write("F/other.log", "");
        const orn::watch::Mark mark = orn::watch::Folder(dir.native("F"));
        const orn::watch::Mark entry = orn::watch::Entry(dir.native("F"), "a.pem");
        ASSERT_TRUE(mark && entry) << c.what;
        EXPECT_TRUE(orn::watch::Unchanged(mark)) << c.what;
        EXPECT_EQ("a", dir.read("F/a.pem"));
        EXPECT_TRUE(orn::watch::Unchanged({&mark, &entry})) << c.what << ": reading is no change";
        c.change(dir);
        EXPECT_FALSE(orn::watch::Unchanged(mark)) << c.what;
        EXPECT_FALSE(orn::watch::Unchanged(mark)) << c.what << ": a change stays seen";
        EXPECT_EQ(!c.ofTheEntry, orn::watch::Unchanged(entry)) << c.what << ": the entry's mark";
        EXPECT_EQ(!c.ofTheEntry, orn::watch::Unchanged(entry)) << c.what << ": the entry's mark, again";
    }
}

// Marks looked at together are unchanged only while each of their folders
// is, and never with an empty one among them.
TEST(FolderWatch, MarksLookedAtTogetherAreUnchangedOnlyWhileEachIs) {
    test::TempDir dir;
    dir.write("F/a.pem", "a");
    dir.write("G/b.pem", "b");
    const orn::watch::Mark f = orn::watch::Folder(dir.native("F")), g = orn::watch::Folder(dir.native("G"));
    ASSERT_TRUE(f && g);
    EXPECT_TRUE(orn::watch::Unchanged({&f, &g}));
    const orn::watch::Mark none;
    EXPECT_FALSE(orn::watch::Unchanged({&f, &none}));
    dir.write("G/c.pem", "c");
    EXPECT_FALSE(orn::watch::Unchanged({&f, &g})) << "the second one changed";
    EXPECT_TRUE(orn::watch::Unchanged(f));
    EXPECT_FALSE(orn::watch::Unchanged({&g, &f})) << "in either order";
}

// What cannot be watched gives an empty mark, which is never unchanged:
// the caller then looks the folder up itself.
TEST(FolderWatch, WhatCannotBeWatchedIsNeverUnchanged) {
    test::TempDir dir;
    dir.write("F/a.pem", "a");
    fs::create_directory_symlink(dir.native("F"), dir.native("L"));
    for (const std::string& path :
         {std::string("F"), dir.native("missing"), dir.native("F/a.pem"), dir.native("L")}) {
        const orn::watch::Mark mark = orn::watch::Folder(path);
        EXPECT_FALSE(mark) << path;
        EXPECT_FALSE(orn::watch::Unchanged(mark)) << path;
    }
}

// A child forked from the process shares its queue of notifications: the
// child takes no mark as unchanged and reads none of the queue, so a change
// it makes is still seen by the parent.
TEST(FolderWatch, AForkedChildLeavesTheQueueToTheParent) {
    test::TempDir dir;
    dir.write("F/a.pem", "a");
    const orn::watch::Mark mark = orn::watch::Folder(dir.native("F"));
    ASSERT_TRUE(orn::watch::Unchanged(mark));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool trusted = orn::watch::Unchanged(mark) || orn::watch::Folder(dir.native("F"));
        std::ofstream(dir.native("F/b.pem")) << "b";
        orn::watch::Unchanged(mark);
        _exit(trusted ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child trusted a mark";
    EXPECT_FALSE(orn::watch::Unchanged(mark)) << "the child's change reached the parent";
}

// Within a moment a thread goes by the state its first look found: a change
// made before that look is seen, one made after it only once the moment (the
// outermost, when they nest) is over. Another thread is not held to it, and
// what the profile functions write is read back at once.
TEST(FolderWatch, AMomentGoesByTheStateItsFirstLookFound) {
    test::TempDir dir;
    dir.write("F/a.pem", "a");
    const std::string file = dir.native("F/Own.ini");
    dir.write("F/Own.ini", "[A]\r\nKey=1\r\n");
    auto key = [&] {
        char value[16] = {};
        GetPrivateProfileString("A", "Key", "", value, sizeof value, file.c_str());
        return std::string(value);
    };
    const orn::watch::Mark mark = orn::watch::Folder(dir.native("F"));
    ASSERT_TRUE(mark);
    EXPECT_EQ("1", key());
    {
        orn::watch::Moment moment;
        dir.write("F/b.pem", "b");
        EXPECT_FALSE(orn::watch::Unchanged(mark)) << "a change before the moment's first look";
        const orn::watch::Mark again = orn::watch::Folder(dir.native("F"));
        EXPECT_EQ("1", key());
        dir.write("F/Own.ini", "[A]\r\nKey=2\r\n");
        {
            orn::watch::Moment inner;
            dir.write("F/c.pem", "c");
        }
        EXPECT_TRUE(orn::watch::Unchanged(again)) << "a change after it waits for the moment's end";
        EXPECT_EQ("1", key());
        bool seenElsewhere = false;
        std::string keyElsewhere;
        std::thread other([&] {
            seenElsewhere = !orn::watch::Unchanged(again);
            keyElsewhere = key();
        });
        other.join();
        EXPECT_TRUE(seenElsewhere) << "another thread";
        EXPECT_EQ("2", keyElsewhere) << "another thread";
        WritePrivateProfileString("A", "Key", "3", file.c_str());
        EXPECT_EQ("3", key()) << "what the profile functions wrote";
        EXPECT_FALSE(orn::watch::Unchanged(again)) << "the other thread's look found the change";
        const orn::watch::Mark third = orn::watch::Folder(dir.native("F"));
        dir.write("F/e.pem", "e");
        EXPECT_TRUE(orn::watch::Unchanged(third));
        dir.write("F/Own.ini", "[A]\r\nKey=4\r\n");
        EXPECT_EQ("3", key());
    }
    EXPECT_EQ("4", key()) << "after the moment";
    const orn::watch::Mark fourth = orn::watch::Folder(dir.native("F"));
    dir.write("F/f.pem", "f");
    EXPECT_FALSE(orn::watch::Unchanged(fourth)) << "after the moment";
}

// A snapshot of an ini file stays the same object while nothing touches the
// file, and is another one after any change, even one that leaves the size
// and time stamp as they were; a missing file has none.
TEST(IniSnapshot, FollowsEveryChangeOfTheFile) {
    test::TempDir dir;
    const std::string file = dir.native("Own.ini");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"written through the profile functions",
         [&] { WritePrivateProfileString("A", "Key", "2", file.c_str()); }},
        {"rewritten at the same size and time",
         [&] {
             struct stat st {};
             stat(file.c_str(), &st);
             std::string text = dir.read("Own.ini");
             text.back() = text.back() == '1' ? '3' : '1';
             std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
             const timespec times[2] = {st.st_atim, st.st_mtim};
             utimensat(AT_FDCWD, file.c_str(), times, 0);
         }},
        {"replaced by another file",
         [&] {
             dir.write("Other.ini", "[A]\r\nKey=4\r\n");
             fs::rename(dir.native("Other.ini"), file);
         }},
    };
    dir.write("Own.ini", "[A]\r\nKey=1");
    for (const Case& c : cases) {
        const auto before = GetPrivateProfileSnapshot(file.c_str());
        ASSERT_TRUE(before) << c.what;
        EXPECT_EQ(before, GetPrivateProfileSnapshot(file.c_str())) << c.what;
        c.change();
        const auto after = GetPrivateProfileSnapshot(file.c_str());
        ASSERT_TRUE(after) << c.what;
        EXPECT_NE(before, after) << c.what;
    }
    fs::remove(file);
    EXPECT_FALSE(GetPrivateProfileSnapshot(file.c_str()));
    EXPECT_FALSE(GetPrivateProfileSnapshot(dir.native("Never.ini").c_str()));
}

} // namespace
