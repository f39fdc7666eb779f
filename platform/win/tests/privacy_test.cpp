#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/privacy.h"
#include "testing/shareduser.h"
#include "testing/tempdir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder the program takes as its own (the temporary folder) is refused
// when an ACL entry lets another user write into it, whatever the mode shows
// (with an ACL the group bits are its mask); the refusal names the entry.
TEST(Privacy, AnAclEntryOfAnotherUserMakesAFolderShared) {
    const auto other = test::OtherUser();
    if (!other) {
        GTEST_SKIP() << test::NoOtherUserReason();
    }
    test::TempDir dir;
    const struct {
        const char* what;
        uid_t uid;
        unsigned perm;
        bool shared;
    } cases[] = {
        {"another user may write", other->pw_uid, 7, true},
        {"another user may only read and enter", other->pw_uid, 5, false},
        {"the user's own entry", ::geteuid(), 7, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.native(("tmp" + std::to_string(++n)).c_str());
        ASSERT_TRUE(orn::privacy::MakePrivateFolder(folder));
        ASSERT_TRUE(test::AddAclUser(folder, c.uid, c.perm));
        const std::string fault = Cp1251ToUtf8(orn::privacy::SharedFolder(folder));
        if (c.shared) {
            EXPECT_NE(std::string::npos, fault.find(folder)) << fault;
            EXPECT_NE(std::string::npos, fault.find(std::string("ACL user:") + other->pw_name + ":rwx"))
                << fault;
        } else {
            EXPECT_EQ("", fault);
        }
    }
}

// A file made anew never writes through an entry planted under its name or
// its part's, is under its name whole or not at all, and gets the mode asked.
TEST(Privacy, ANewFileIsPutUnderItsNameWholeNeverThroughALink) {
    test::TempDir dir;
    const fs::path victim = dir.native("victim");
    std::ofstream(victim) << "the user's own";
    const fs::path name = dir.native("export.txt");
    fs::create_symlink(victim, name);
    {
        orn::privacy::NewFile file(name.string(), orn::privacy::NewFile::kAsUmask);
        ASSERT_TRUE(file.IsOpen());
        std::fputs("first ", file.Stream());
        std::fputs("export", file.Stream());
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ("the user's own", Read(victim));
    EXPECT_FALSE(fs::is_symlink(name));
    EXPECT_EQ("first export", Read(name));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(0, ::stat(name.c_str(), &st));
    EXPECT_EQ(0666u & ~mask, st.st_mode & 0777u);

    // A full disk: the old file stays as it was, and no part is left.
    const std::string big(64 * 1024, 'x');
    bool written = true;
    {
        test::FullDisk full(1000);
        written = orn::privacy::WriteFileAnew(name.string(), big.data(), big.size());
    }
    EXPECT_FALSE(written);
    EXPECT_EQ("first export", Read(name));
    EXPECT_EQ(2, std::distance(fs::directory_iterator(dir.native()), fs::directory_iterator()));

    // A part abandoned leaves nothing; a private one is the user's alone.
    { orn::privacy::NewFile dropped(dir.native("dropped"), 0600); }
    ASSERT_TRUE(orn::privacy::WriteFileAnew(dir.native("secret"), "k", 1));
    ASSERT_EQ(0, ::stat(dir.native("secret").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    EXPECT_FALSE(fs::exists(dir.native("dropped")));
    EXPECT_EQ(3, std::distance(fs::directory_iterator(dir.native()), fs::directory_iterator()));
}

} // namespace

namespace {

// What is not there when the path is checked may be there, anybody's, when
// it is opened: a name missing on the way (a link into a folder that is gone,
// or a folder taken as private) is a refusal naming it, never a pass.
TEST(Privacy, ANameNotThereAtTheCheckIsRefused) {
    test::TempDir dir;
    const fs::path base = dir.native("walk");
    fs::create_directories(base);
    fs::permissions(base, fs::perms::owner_all);
    fs::create_symlink(base / "gone" / "Plug.so", base / "Plug.so");
    for (const fs::path& path : {base / "Plug.so", base / "missing" / "folder"}) {
        SCOPED_TRACE(path.string());
        const std::string fault = Cp1251ToUtf8(orn::privacy::OthersMayChange(path.string()));
        const std::string first = path.filename() == "Plug.so" ? (base / "gone").string() : (base / "missing").string();
        EXPECT_NE(std::string::npos, fault.find(first + " ")) << fault;
        EXPECT_NE("", Cp1251ToUtf8(orn::privacy::SharedFolder(path.string())));
    }
    EXPECT_EQ("", orn::privacy::SharedFolder(base.string()));
}

// A log is appended to under its own name only, never through a link left
// under it (it would append to whatever file the link names); a folder of
// the user's own is made anew or taken only where it is his and no link.
TEST(Privacy, LogsAndOwnFoldersNeverGoThroughALink) {
    test::TempDir dir;
    const fs::path base = dir.native("logs");
    fs::create_directories(base);
    fs::permissions(base, fs::perms::owner_all);
    {
        std::ofstream(base / "target") << "kept\n";
    }
    fs::create_symlink(base / "target", base / "mail.log");
    EXPECT_EQ(nullptr, orn::privacy::OpenLogForAppend((base / "mail.log").string()));
    EXPECT_EQ(-1, orn::privacy::OpenForAppend((base / "mail.log").string()));
    fs::create_symlink(base / "new-target", base / "dangling.log");
    EXPECT_EQ(-1, orn::privacy::OpenForAppend((base / "dangling.log").string()));
    EXPECT_FALSE(fs::exists(base / "new-target"));
    EXPECT_EQ("kept\n", Read(base / "target"));
    std::FILE* log = orn::privacy::OpenLogForAppend((base / "own.log").string());
    ASSERT_NE(nullptr, log);
    std::fclose(log);

    EXPECT_EQ("", orn::privacy::MakeOwnFolder((base / "day").string() + "/"));
    struct stat st {};
    ASSERT_EQ(0, ::lstat((base / "day").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 07777);
    EXPECT_EQ("", orn::privacy::MakeOwnFolder((base / "day").string()));
    fs::create_directories(base / "elsewhere");
    fs::permissions(base / "elsewhere", fs::perms::owner_all);
    fs::create_symlink(base / "elsewhere", base / "linked");
    EXPECT_NE("", orn::privacy::MakeOwnFolder((base / "linked").string() + "/"));
    fs::create_directories(base / "open");
    fs::permissions(base / "open", fs::perms::all);
    EXPECT_NE("", orn::privacy::MakeOwnFolder((base / "open").string()));
    if (const auto other = test::OtherUser()) {
        fs::create_directories(base / "his");
        ASSERT_EQ(0, ::chown((base / "his").c_str(), other->pw_uid, other->pw_gid));
        fs::permissions(base / "his", fs::perms::owner_all);
        const std::string fault = Cp1251ToUtf8(orn::privacy::MakeOwnFolder((base / "his").string()));
        EXPECT_NE(std::string::npos, fault.find((base / "his").string())) << fault;
    }
}

// A log goes only into a regular file of the user's own: another user's file
// under the log's name (in a log folder others may write into) would receive
// every line, and a FIFO would hold the program at its first line or take
// its lines. Each is refused at once and said on standard error.
TEST(Privacy, LogsGoOnlyIntoTheUsersOwnRegularFile) {
    test::TempDir dir;
    const fs::path base = dir.native("logs");
    fs::create_directories(base);
    fs::permissions(base, fs::perms::owner_all);
    ASSERT_EQ(0, ::mkfifo((base / "lonely.log").c_str(), 0600));
    ASSERT_EQ(0, ::mkfifo((base / "read.log").c_str(), 0600));
    const int reader = ::open((base / "read.log").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_LE(0, reader);
    std::vector<std::string> names = {"lonely.log", "read.log", "linked.log"};
    // A hard link of one of the user's own files under a log's name (another
    // user may make one where fs.protected_hardlinks is 0): the lines would go
    // into that file, which its other name lets him read.
    std::ofstream(base / "mine.txt") << "mine\n";
    ASSERT_EQ(0, ::link((base / "mine.txt").c_str(), (base / "linked.log").c_str()));
    const auto other = test::OtherUser();
    if (other) {
        std::ofstream(base / "his.log") << "his\n";
        fs::permissions(base / "his.log", fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                              fs::perms::others_exec));
        ASSERT_EQ(0, ::chown((base / "his.log").c_str(), other->pw_uid, other->pw_gid));
        names.push_back("his.log");
    }
    for (const std::string& name : names) {
        const std::string path = (base / name).string();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(-1, orn::privacy::OpenForAppend(path)) << name;
        EXPECT_EQ(nullptr, orn::privacy::OpenLogForAppend(path)) << name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, said.find(path + Cp1251ToUtf8(" не ведется: под его именем"))) << name << ": " << said;
    }
    char got[8];
    EXPECT_GE(0, ::read(reader, got, sizeof got)); // nothing written into the FIFO
    ::close(reader);
    EXPECT_EQ("mine\n", Read(base / "mine.txt"));
    if (other) {
        EXPECT_EQ("his\n", Read(base / "his.log"));
    }
    std::FILE* own = orn::privacy::OpenLogForAppend((base / "own.log").string());
    ASSERT_NE(nullptr, own);
    EXPECT_LE(0, std::fputs("line\n", own));
    std::fclose(own);
    EXPECT_EQ("line\n", Read(base / "own.log"));
}

} // namespace
