/*
 * Runs the Windows file calls and the CFile classes on a real folder of a Unix-like system and
 * compares the outcome with what lies on disk. Paths start as native strings, pass through Win
 * into backslash form, and are resolved by the code under test without regard to case. The Files
 * fixture gives each test a folder of its own, so names can repeat between tests. Content is
 * mostly read back through TempDir, which keeps the check apart from the classes being checked.
 */
#include "testing/u8.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/tempdir.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/path.h"

namespace fs = std::filesystem;

namespace {

// A CP1251 text of a test folder path, "\"-separated as the system writes them.
CString Win(const std::string& nativePath) {
    CString s = orn::path::FromNative(nativePath);
    // Turned round after the conversion, so that a path built here also tests the way back from
    // backslashes.
    s.Replace('/', '\\');
    return s;
}

TEST(Path, FindsNamesInAnyCaseAndKeepsNewOnes) {
    test::TempDir dir;
    fs::create_directories(dir.native("Res/Выписки"));
    dir.write("Res/Payments.so", "");
    struct Case {
        std::string given;    // CP1251, as a caller writes it
        std::string expected; // native
    } cases[] = {
        {"\\res\\PAYMENTS.SO", dir.native("Res/Payments.so")},
        {"/Res/payments.so", dir.native("Res/Payments.so")},
        {"\\RES\\выписки\\Новый.txt", dir.native("Res/Выписки/Новый.txt")}, // the new name as typed
        {"\\Res\\Missing\\File.txt", dir.native("Res/Missing/File.txt")},
    };
    // A part that exists takes its spelling from disk, and a missing one keeps the spelling given:
    // \RES\выписки\Новый.txt finds Res and Выписки, then adds Новый.txt unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, orn::path::NativeString(Win(dir.native()) + c.given.c_str())) << c.given;
    EXPECT_EQ("/data/x.db", orn::path::NativeString("C:\\data\\x.db")); // one file system: no drives
}

// A name looked up and missing is found once it appears, in whichever case
// it is written, and stops being found once it is gone again.
TEST(Path, AMissingNameLookedUpAgainFindsTheFileMadeSince) {
    test::TempDir dir;
    fs::create_directories(dir.native("INI"));
    // Folders last changed long ago, as an installation's are.
    const timespec old[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
    // UTIME_OMIT leaves the access time alone, and the modification time goes back 60 seconds.
    // Both folders need this, because creating INI has just changed the time of the folder above
    // it.
    ASSERT_EQ(0, utimensat(AT_FDCWD, dir.native("INI").c_str(), old, 0));
    ASSERT_EQ(0, utimensat(AT_FDCWD, dir.native().c_str(), old, 0));
    const CString asked = Win(dir.native()) + "\\INI\\Abernyx.ini";
    // Asked twice, so that the miss is also repeated after a first lookup has had the chance to
    // remember something. A miss answers with the name as typed.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dir.native("INI/Abernyx.ini"), orn::path::NativeString(asked));
    dir.write("INI/ABERNYX.INI", "[OPTIONS]\r\n");
    EXPECT_EQ(dir.native("INI/ABERNYX.INI"), orn::path::NativeString(asked));
    fs::remove(dir.native("INI/ABERNYX.INI"));
    // Removing the file gave INI a new modification time. Putting back the very same old value
    // means that the time alone cannot tell this state from the one before the file was made, yet
    // the lookup must not return the removed spelling.
    ASSERT_EQ(0, utimensat(AT_FDCWD, dir.native("INI").c_str(), old, 0));
    const CString top = Win(dir.native()) + "\\Setup.ini";
    EXPECT_EQ(dir.native("Setup.ini"), orn::path::NativeString(top));
    EXPECT_EQ(dir.native("INI/Abernyx.ini"), orn::path::NativeString(asked));
    dir.write("SETUP.INI", "");
    EXPECT_EQ(dir.native("SETUP.INI"), orn::path::NativeString(top));
}

TEST(Path, ProgramFolderComesFromTheBinaryTheSettingOrTheEnvironment) {
    const char* env = std::getenv("ORN_PROGRAM_DIR");
    // Copied before the environment changes, since the pointer from getenv may not stay valid
    // after that. Further down, env only tells whether the variable was set at all.
    const std::string saved = env ? env : "";
    unsetenv("ORN_PROGRAM_DIR");
    char exe[4096] = {};
    // readlink writes no terminator; the zeroed array and the one byte held back supply it.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    EXPECT_EQ(CString(fs::path(exe).parent_path().string()), orn::path::ProgramFolder());

    setenv("ORN_PROGRAM_DIR", "/opt/orn/", 1);
    EXPECT_EQ(CString("/opt/orn"), orn::path::ProgramFolder());
    orn::path::SetProgramFolder("C:\\Test\\Inst\\");
    EXPECT_EQ(CString("/Test/Inst"), orn::path::ProgramFolder());
    EXPECT_EQ(CString("/Test/Inst/Setup.ini"), orn::path::InProgramFolder("Setup.ini"));
    // A name that already has a folder part comes back unchanged, backslash included; only a bare
    // name is placed in the program folder.
    EXPECT_EQ(CString("data\\Setup.ini"), orn::path::InProgramFolder("data\\Setup.ini"));
    // Both the setting and the variable have to go before the binary's own folder counts again.
    orn::path::SetProgramFolder("");
    unsetenv("ORN_PROGRAM_DIR");
    EXPECT_EQ(CString(fs::path(exe).parent_path().string()), orn::path::ProgramFolder());
    if (env) setenv("ORN_PROGRAM_DIR", saved.c_str(), 1);
}

TEST(Path, FullPathsAreCleanedAndBounded) {
    char buf[64];
    char* part = nullptr;
    // The .. cancels b and the single dot vanishes, which leaves /a/c.txt. On success the result
    // is the length without the terminator, 8, and part points at the file name inside buf.
    EXPECT_EQ(8u, GetFullPathName("\\a\\b\\..\\.\\c.txt", sizeof buf, buf, &part));
    EXPECT_STREQ("/a/c.txt", buf);
    EXPECT_STREQ("c.txt", part);
    char tiny[4] = "xyz";
    EXPECT_EQ(9u, GetFullPathName("/a/c.txt", sizeof tiny, tiny, nullptr)); // the size needed
    EXPECT_STREQ("xyz", tiny);
    // The same 9 bytes do not fit into 4 here either, but _fullpath reports that with a null
    // pointer instead of a size.
    EXPECT_EQ(nullptr, _fullpath(tiny, "/a/c.txt", sizeof tiny));
    char cwd[4096];
    ASSERT_GT(GetCurrentDirectory(sizeof cwd, cwd), 0u);
    EXPECT_STREQ((std::string(cwd) + "/x").c_str(), _fullpath(buf, "x", sizeof buf) ? buf : "");
}

class Files : public ::testing::Test {
protected:
    test::TempDir dir;
    // Gives the Windows form of a name in the test's folder, for the calls under test; checks on
    // disk use dir and the native form.
    CString Path(const char* name) { return Win(dir.native(name)); }
};

TEST_F(Files, ReadWriteSeekAndLength) {
    CFile f;
    ASSERT_TRUE(f.Open(Path("data.bin"), CFile::modeCreate | CFile::modeReadWrite));
    f.Write("0123456789", 10);
    EXPECT_EQ(10u, f.GetLength());
    // From position 4, three bytes give 456 and leave the position at 7. Five back from the end of
    // ten is 5, so the next read asks for 16 bytes and gets the 5 that remain, then 0.
    EXPECT_EQ(4u, f.Seek(4, CFile::begin));
    char buf[16] = {};
    EXPECT_EQ(3u, f.Read(buf, 3));
    EXPECT_STREQ("456", buf);
    EXPECT_EQ(5u, f.Seek(-5, CFile::end));
    EXPECT_EQ(5u, f.Read(buf, sizeof buf)); // a short read at the end
    EXPECT_EQ(0u, f.Read(buf, sizeof buf));
    // Cuts the content to 012, so the end is now 3 and a move of -10 from there would land before
    // the start of the file.
    f.SetLength(3);
    EXPECT_EQ(3u, f.SeekToEnd());
    try {
        f.Seek(-10, CFile::current);
        ADD_FAILURE() << "negative seek accepted";
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::badSeek, e->m_cause);
        e->Delete();
    }
    EXPECT_EQ(CString("data.bin"), f.GetFileName());
    EXPECT_EQ(CString("data"), f.GetFileTitle());
    EXPECT_EQ(CString(dir.native("data.bin").c_str()), f.GetFilePath());
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ("012", dir.read("data.bin"));
}

TEST_F(Files, OpenFailuresAreReportedAsTheClassLibraryDoes) {
    CFile f;
    CFileException error;
    // With an exception object passed in, Open returns FALSE and fills the object instead of
    // throwing.
    EXPECT_FALSE(f.Open(Path("missing.txt"), CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, error.m_lOsError);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
    EXPECT_FALSE(f.Open(Path("no\\such\\file.txt"), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);

    try {
        // A constructor has no result to return, so the same failure arrives as a thrown pointer
        // that the handler must delete.
        CFile thrown(Path("missing.txt"), CFile::modeRead);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        e->Delete();
    }

    // Read-only files stay unwritten, whoever runs the test.
    dir.write("ro.txt", "keep");
    ASSERT_TRUE(SetFileAttributes(Path("ro.txt"), FILE_ATTRIBUTE_READONLY));
    // modeCreate would empty the file, so the refusal has to come before the truncation; the text
    // read back below proves that order.
    EXPECT_FALSE(f.Open(Path("ro.txt"), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(CFileException::accessDenied, error.m_cause);
    EXPECT_EQ("keep", dir.read("ro.txt"));
    EXPECT_TRUE(f.Open(Path("ro.txt"), CFile::modeRead));
    f.Close();

    fs::create_directory(dir.native("folder"));
    // A plain POSIX open for reading accepts a folder, so the refusal expected here needs a check
    // of its own.
    EXPECT_FALSE(f.Open(Path("folder"), CFile::modeRead, &error));
    EXPECT_EQ(CFileException::accessDenied, error.m_cause);
}

TEST_F(Files, CreateTruncatesUnlessAskedToKeep) {
    dir.write("log.txt", "old\n");
    {
        // LOG.TXT must reach the existing log.txt. The file opens at position 0 even when its
        // content is kept: without SeekToEnd the four bytes of the new line would replace the four
        // of the old one.
        CFile f(Path("LOG.TXT"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        f.SeekToEnd();
        f.Write("new\n", 4);
    }
    EXPECT_EQ("old\nnew\n", dir.read("log.txt"));
    { CFile f(Path("log.txt"), CFile::modeCreate | CFile::modeWrite); }
    EXPECT_EQ("", dir.read("log.txt"));
}

TEST_F(Files, SharingIsRefusedAsWindowsRefusesIt) {
    dir.write("shared.txt", "content");
    const UINT R = CFile::modeRead, W = CFile::modeWrite;
    // Sharing is checked both ways: the holder's flags must allow the new access, and the new
    // flags must allow the access already held. A writer with shareDenyNone admits a reader, but a
    // reader that asks for shareDenyWrite is refused because a writer is already there.
    struct Case {
        UINT first, second;
        bool secondOpens;
    } cases[] = {
        {R, R, false}, // no share flag: exclusive
        {R | CFile::shareDenyWrite, R | CFile::shareDenyWrite, true},
        {R | CFile::shareDenyWrite, W | CFile::shareDenyNone, false},
        {W | CFile::shareDenyWrite, R | CFile::shareDenyNone, true},  // the log: writer lets readers in
        {W | CFile::shareDenyWrite, W | CFile::shareDenyNone, false}, // ... but no second writer
        {W | CFile::shareDenyNone, R | CFile::shareDenyWrite, false}, // cannot deny what is held
        {R | CFile::shareDenyNone, W | CFile::shareDenyNone, true},
        {R | CFile::shareDenyRead, R | CFile::shareDenyNone, false},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so both files close after each case and no hold carries over
        // to the next one.
        CFile first, second;
        ASSERT_TRUE(first.Open(Path("shared.txt"), c.first));
        CFileException error;
        EXPECT_EQ(c.secondOpens, second.Open(Path("shared.txt"), c.second, &error) != FALSE)
            << std::hex << c.first << " then " << c.second;
        if (!c.secondOpens) {
            EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
        }
    }
    // A refused truncating open leaves the content alone; a closed file is free again.
    {
        CFile holder(Path("shared.txt"), R | CFile::shareDenyWrite);
        CFile truncating;
        EXPECT_FALSE(truncating.Open(Path("shared.txt"), CFile::modeCreate | W | CFile::shareDenyNone));
    }
    EXPECT_EQ("content", dir.read("shared.txt"));
    CFile again;
    // Opened without a share flag, which asks for sole use, so a hold left over from above would
    // make it fail.
    EXPECT_TRUE(again.Open(Path("shared.txt"), R));
}

TEST_F(Files, SharingHoldsAcrossProcesses) {
    dir.write("shared.txt", "content");
    CFile holder(Path("shared.txt"), CFile::modeWrite | CFile::shareDenyWrite);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child tries the file from its own process: a reader gets in beside the holder, a second
    // writer does not. A failed check recorded here would stay in the child's copy of the test, so
    // the outcome travels as the exit code.
    if (child == 0) {
        CFile reader, writer;
        bool ok = reader.Open(Path("shared.txt"), CFile::modeRead | CFile::shareDenyNone) &&
                  !writer.Open(Path("shared.txt"), CFile::modeWrite | CFile::shareDenyNone);
        // _exit skips the destructors and exit handlers, so the child does not clean up or report
        // on the parent's behalf.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code to trust, so WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(Files, TextModeKeepsWindowsLineEnds) {
    dir.write("in.txt", "первая\r\nвторая\nлишний \r в середине\r\nпоследняя");
    CStdioFile in(Path("in.txt"), CFile::modeRead | CFile::shareDenyWrite);
    CString line;
    std::vector<CString> lines;
    // Both \r\n and a lone \n end a line, while a \r inside a line is kept. The last line has no
    // line end and is still returned with TRUE; only the call after it gives FALSE.
    while (in.ReadString(line))
        lines.push_back(line);
    EXPECT_EQ((std::vector<CString>{"первая", "вторая", "лишний \r в середине", "последняя"}), lines);
    EXPECT_FALSE(in.ReadString(line));
    in.Close();

    {
        // In text mode \n goes out as \r\n, and a string without \n gets no line end added. The
        // block closes the file before its bytes are read back.
        CStdioFile out(Path("out.txt"), CFile::modeCreate | CFile::modeWrite);
        out.WriteString("Сумма\n");
        out.WriteString("Итого");
    }
    EXPECT_EQ(std::string("Сумма\r\nИтого"), dir.read("out.txt"));
    {
        CStdioFile out(Path("bin.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        out.WriteString("a\n");
    }
    EXPECT_EQ("a\n", dir.read("bin.txt"));
    CStdioFile bin(Path("in.txt"), CFile::modeRead | CFile::typeBinary);
    ASSERT_TRUE(bin.ReadString(line));
    EXPECT_EQ(CString("первая\r"), line); // binary mode leaves the "\r"
}

TEST_F(Files, BufferedLinesAndPositionsAgree) {
    dir.write("lines.txt", "abc\r\ndefghij\r\nxyz\r\n");
    CStdioFile f(Path("lines.txt"), CFile::modeReadWrite);
    char buf[6];
    std::memset(buf, 'x', sizeof buf);
    ASSERT_NE(nullptr, f.ReadString(buf, sizeof buf));
    EXPECT_STREQ("abc\n", buf); // the line end kept in its text-mode form
    ASSERT_NE(nullptr, f.ReadString(buf, sizeof buf));
    EXPECT_STREQ("defgh", buf); // cut at max - 1
    // The first line took 5 bytes on disk, \r\n included, though only 4 characters were returned.
    // The 5 characters of the cut line bring the position to 10, where ij begins.
    EXPECT_EQ(10u, f.GetPosition());
    f.Write("IJ", 2); // lands where reading stopped, not at the end of the read-ahead
    CString rest;
    // The write ended at 12, right before the \r\n, so what is left of this line is empty. TRUE
    // with an empty string means an empty line, not the end of the file.
    ASSERT_TRUE(f.ReadString(rest));
    EXPECT_EQ(CString(""), rest);
    ASSERT_TRUE(f.ReadString(rest));
    EXPECT_EQ(CString("xyz"), rest);
    EXPECT_EQ(nullptr, f.ReadString(buf, sizeof buf));
    f.SeekToBegin();
    ASSERT_TRUE(f.ReadString(rest));
    EXPECT_EQ(CString("abc"), rest);
    f.Close();
    EXPECT_EQ("abc\r\ndefghIJ\r\nxyz\r\n", dir.read("lines.txt"));
}

TEST_F(Files, FindFileListsMatchesInNameOrder) {
    dir.write("b.TXT", "12345");
    dir.write("a.txt", "");
    dir.write("c.doc", "");
    dir.write("Выписка.txt", "");
    fs::create_directory(dir.native("sub.txt"));
    struct Seen {
        std::string name;
        bool directory;
    };
    auto find = [&](const char* pattern) {
        std::vector<std::string> names;
        CFileFind ff;
        BOOL more = ff.FindFile(Path(pattern));
        while (more) {
            // FindFile only starts the search. FindNextFile loads an entry and tells whether
            // another one follows, so the last entry arrives together with FALSE and its name must
            // be stored before the loop tests more.
            more = ff.FindNextFile();
            names.push_back(Cp1251ToUtf8(ff.GetFileName()) + (ff.IsDirectory() ? "/" : ""));
        }
        return names;
    };
    EXPECT_EQ((std::vector<std::string>{"a.txt", "b.TXT", "sub.txt/", U8(u8"Выписка.txt")}), find("*.TXT"));
    // The pattern *.* also brings the . and .. entries, so a caller that walks folders has to pass
    // over them, for which IsDots serves.
    EXPECT_EQ(
        (std::vector<std::string>{"./", "../", "a.txt", "b.TXT", "c.doc", "sub.txt/", U8(u8"Выписка.txt")}),
        find("*.*"));
    EXPECT_EQ((std::vector<std::string>{"b.TXT"}), find("B.txt"));
    EXPECT_EQ((std::vector<std::string>{U8(u8"Выписка.txt")}), find("вЫПИСКА.*"));
    EXPECT_TRUE(find("*.xls").empty());

    CFileFind ff;
    ASSERT_TRUE(ff.FindFile(Path("b.txt")));
    // Needed even for a single match, as the getters below describe the entry this call has
    // loaded. They give the spelling on disk, b.TXT, not the b.txt asked for.
    ff.FindNextFile();
    EXPECT_EQ(5u, ff.GetLength());
    EXPECT_EQ(CString("b"), ff.GetFileTitle());
    EXPECT_EQ(CString(dir.native("b.TXT").c_str()), ff.GetFilePath());
    EXPECT_FALSE(ff.IsDots());
}

TEST(Wildcards, MatchAsWindowsMatches) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {{"a.txt", "*.txt", true},
                 {"a.txt.bak", "*.txt", false},
                 {"README", "*.*", true},
                 {"README", "*.", true},
                 {"a.b", "*.", false},
                 {"ab12.dat", "ab??.dat", true},
                 {"ab1.dat", "ab??.dat", false},
                 {"Платёж.TXT", "платёж*", true},
                 {"x", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.match, MatchesWildcard(c.name, c.pattern)) << c.name << " " << c.pattern;
}

TEST_F(Files, CopyMoveAndDeleteFollowWindows) {
    dir.write("src.txt", "source");
    dir.write("dst.txt", "old");
    // TRUE as the last argument forbids replacing an existing target; the later calls pass FALSE
    // to allow it.
    EXPECT_FALSE(CopyFile(Path("src.txt"), Path("dst.txt"), TRUE));
    EXPECT_EQ(ERROR_FILE_EXISTS, GetLastError());
    EXPECT_EQ("old", dir.read("dst.txt"));

    // A read-only target is refused until its attributes are reset.
    ASSERT_TRUE(SetFileAttributes(Path("dst.txt"), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(FILE_ATTRIBUTE_READONLY, GetFileAttributes(Path("dst.txt")));
    EXPECT_FALSE(CopyFile(Path("src.txt"), Path("dst.txt"), FALSE));
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_FALSE(DeleteFile(Path("dst.txt")));
    // NORMAL clears the read-only mark, and it is also what is reported for a file with no other
    // attribute.
    ASSERT_TRUE(SetFileAttributes(Path("dst.txt"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(FILE_ATTRIBUTE_NORMAL, GetFileAttributes(Path("dst.txt")));
    // DST.TXT must land in the existing dst.txt rather than create a second file beside it, which
    // a case-sensitive file system would permit.
    EXPECT_TRUE(CopyFile(Path("src.txt"), Path("DST.TXT"), FALSE));
    EXPECT_EQ("source", dir.read("dst.txt"));

    // Copying a file onto itself must not empty it.
    EXPECT_FALSE(CopyFile(Path("src.txt"), Path("SRC.txt"), FALSE));
    EXPECT_EQ("source", dir.read("src.txt"));

    // MoveFile refuses a target that exists; replacing it takes MoveFileEx with the flag, as
    // below.
    EXPECT_FALSE(MoveFile(Path("src.txt"), Path("dst.txt")));
    EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
    EXPECT_TRUE(MoveFileEx(Path("src.txt"), Path("dst.txt"), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(dir.exists("src.txt"));
    EXPECT_TRUE(MoveFile(Path("dst.txt"), Path("moved.txt")));
    EXPECT_EQ("source", dir.read("moved.txt"));

    EXPECT_TRUE(DeleteFile(Path("moved.txt")));
    EXPECT_FALSE(DeleteFile(Path("moved.txt")));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributes(Path("moved.txt")));
    try {
        // Remove throws where DeleteFile returns FALSE, so its callers need a handler.
        CFile::Remove(Path("moved.txt"));
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        e->Delete();
    }
}

TEST_F(Files, FoldersAndTemporaryNames) {
    // Only the last folder of a path is created: with a missing, a\b fails, and it succeeds once a
    // exists, under either spelling.
    EXPECT_FALSE(CreateDirectory(Path("a\\b"), nullptr));
    EXPECT_EQ(ERROR_PATH_NOT_FOUND, GetLastError());
    EXPECT_TRUE(CreateDirectory(Path("a"), nullptr));
    EXPECT_FALSE(CreateDirectory(Path("A"), nullptr));
    EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
    EXPECT_TRUE(CreateDirectory(Path("A\\b"), nullptr));
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributes(Path("a\\B")));
    // A folder that still holds something is refused, so b has to be removed before a.
    EXPECT_FALSE(RemoveDirectory(Path("a")));
    EXPECT_EQ(ERROR_DIR_NOT_EMPTY, GetLastError());
    EXPECT_TRUE(RemoveDirectory(Path("a\\b")));
    EXPECT_TRUE(RemoveDirectory(Path("a")));

    const char* oldTmp = std::getenv("TMPDIR");
    std::string saved = oldTmp ? oldTmp : "";
    setenv("TMPDIR", dir.native().c_str(), 1);
    char tmp[MAX_PATH];
    DWORD n = GetTempPath(sizeof tmp, tmp);
    EXPECT_EQ(dir.native() + "/", std::string(tmp, n));
    // With too little room the result is the size needed, terminator included, hence one more than
    // the length returned above.
    EXPECT_EQ(n + 1, GetTempPath(3, tmp));
    // Put back before the next ASSERT, which could leave the test early and let later tests see
    // the changed variable.
    if (oldTmp)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");

    char first[MAX_PATH], second[MAX_PATH];
    // The number 0 asks the call to pick one that is free. The longer prefix is checked only by
    // its first three letters, orn, which is as much of a prefix as this call uses.
    UINT a = GetTempFileName(Path(""), "orn_prefix", 0, first);
    UINT b = GetTempFileName(Path(""), "orn", 0, second);
    ASSERT_NE(0u, a);
    ASSERT_NE(0u, b);
    EXPECT_STRNE(first, second);
    EXPECT_TRUE(fs::exists(first)); // created, so no one else takes the name
    // rfind with position 0 can match only at the very start, so a result of 0 means that the path
    // begins with this folder and prefix.
    EXPECT_EQ(0, std::string(first).rfind(dir.native() + "/orn", 0));
    EXPECT_EQ(".tmp", std::string(first).substr(std::strlen(first) - 4));
    // The given number comes back as the result and appears in the name in hexadecimal: x and
    // 0x1234 form x1234.tmp.
    EXPECT_EQ(0x1234u, GetTempFileName(Path(""), "x", 0x1234, first));
    EXPECT_EQ(dir.native("x1234.tmp"), first);
    EXPECT_FALSE(fs::exists(first)); // a given number only forms the name
}

} // namespace
