/*
 * Checks that the application's profile functions and the registry calls work on one store, a text
 * file laid out as a registry export whose path comes from ORN_PROFILE. The fixture points that
 * variable at a file in a temporary folder, so tests neither share values nor touch the user's own
 * profile. Values written through orn::profile land under the application's key in
 * HKEY_CURRENT_USER, where the registry calls find them. Later tests cover the file itself: when
 * it is rewritten, how concurrent writers get on, and its permissions.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/tempdir.h"
#include "platform/win/profile.h"

namespace {

// Swaps ORN_PROFILE for the length of one test. The variable belongs to the whole process, so the
// former value is put back for whatever runs next.
class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("ORN_PROFILE")) m_saved = old;
        setenv("ORN_PROFILE", file.c_str(), 1);
    }
    void TearDown() override {
        // An empty m_saved stands for a variable that was not set, and is restored by unsetting
        // it.
        if (m_saved.empty())
            unsetenv("ORN_PROFILE");
        else
            setenv("ORN_PROFILE", m_saved.c_str(), 1);
    }
    test::TempDir dir;
    // Initialised from dir, so it has to be declared after it: members are built in the order of
    // their declaration.
    std::string file = dir.native("profile.ini");

private:
    std::string m_saved;
};

TEST_F(Profile, ValuesRoundTripThroughTheFile) {
    using namespace orn::profile;
    EXPECT_EQ(CString(file.c_str()), FilePath());
    // The value holds a backslash, quotes and a line break, which the file has to escape to keep
    // the entry on one line and give it back unchanged.
    EXPECT_TRUE(WriteString("SMTP_POP3\\1234567\\044525", "MailLocalPath", "D:\\Почта\\\"входящие\"\r\n"));
    EXPECT_TRUE(WriteInt("Param", "DefaultWindow", 1));
    // Numbers are stored as 32 unsigned bits: -7 becomes fffffff9 in the file, and GetInt returns
    // it as a UINT that the check below casts back to int.
    EXPECT_TRUE(WriteInt("Param", "IntervalDay", -7));
    EXPECT_TRUE(WriteString("Param", "Имя", "Значение"));
    EXPECT_TRUE(WriteString("Param", "Empty", ""));

    // Any case for sections and entries; numbers and texts keep their kinds.
    EXPECT_EQ(CString("D:\\Почта\\\"входящие\"\r\n"),
              GetString("smtp_pop3\\1234567\\044525", "MAILLOCALPATH"));
    EXPECT_EQ(1u, GetInt("PARAM", "defaultwindow", 0));
    EXPECT_EQ(-7, static_cast<int>(GetInt("Param", "IntervalDay", 0)));
    EXPECT_EQ(CString("Значение"), GetString("Param", "ИМЯ"));
    // An empty text is a value that exists, so the default is not used for it.
    EXPECT_EQ(CString(""), GetString("Param", "Empty", "default"));
    struct Missing {
        const char* section;
        const char* entry;
    } missing[] = {
        {"Param", "Nothing"}, {"NoSection", "DefaultWindow"}, {"Param", "Имя"} /* a text read as a number */};
    // A wrong section, a wrong entry and a value of the wrong kind all come back as the caller's
    // default.
    for (const auto& m : missing)
        EXPECT_EQ(42u, GetInt(m.section, m.entry, 42)) << m.section << "/" << m.entry;
    EXPECT_EQ(CString("def"), GetString("Param", "DefaultWindow", "def")); // a number read as a text
    EXPECT_EQ(CString(""), GetString("Param", "Nothing"));

    // The file reads as a registry export and holds the bytes as they are.
    std::string text = dir.read("profile.ini");
    // Searching for the heading and three entries as one piece also checks that they stand in the
    // order they were written. Empty was written last and so comes after the piece.
    EXPECT_NE(std::string::npos, text.find("[HKEY_CURRENT_USER\\Software\\Veltrani\\OrnClient\\Param]\n"
                                           "\"DefaultWindow\"=dword:00000001\n"
                                           "\"IntervalDay\"=dword:fffffff9\n"
                                           "\"Имя\"=\"Значение\"\n"))
        << text;

    // A null value removes the entry, found here under another case of its name.
    EXPECT_TRUE(WriteString("Param", "имя", nullptr));
    EXPECT_EQ(CString("gone"), GetString("Param", "Имя", "gone"));
    EXPECT_FALSE(WriteString("Param", "Имя", nullptr)); // nothing left to remove
    // A null entry removes the whole section, so DefaultWindow, which was 1, now gives the default
    // 0.
    EXPECT_TRUE(WriteString("Param", nullptr, nullptr));
    EXPECT_EQ(0u, GetInt("Param", "DefaultWindow", 0));
}

// A value written as the profile holds it already leaves the file as it is
// (a program writes its settings back at every session); another value, or
// another kind of the same, is written.
TEST_F(Profile, AValueWrittenAsItIsLeavesTheFileAlone) {
    using namespace orn::profile;
    ASSERT_TRUE(WriteInt("Mail", "AutoDzink", 1));
    ASSERT_TRUE(WriteString("Mail", "DefaultRAS", "Банк"));
    // Whether the file is the one held open before: it was not written anew.
    // (Held open, its number is given to no new file meanwhile.)
    struct Held {
        int fd;
        explicit Held(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
        ~Held() { ::close(fd); }
        // Tells by the inode whether the path still leads to the held file. It relies on a save
        // putting a new file in place of the old one: a save that wrote into the same file would
        // keep the number and pass for no change. If either stat call fails the answer is false.
        bool Same(const std::string& path) const {
            struct stat held {
            }, now{};
            return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_ino == now.st_ino;
        }
    };
    {
        // Taken before the two writes and kept open until after the comparison; the block then
        // closes it.
        const Held before(file);
        ASSERT_GE(before.fd, 0);
        EXPECT_TRUE(WriteInt("MAIL", "autodzink", 1));
        EXPECT_TRUE(WriteString("Mail", "DefaultRAS", "Банк"));
        EXPECT_TRUE(before.Same(file)) << "the file was written again with nothing changed";
    }
    // The rows run in order on the same file, so each starts from what the one before left. The
    // last writes the text "0" over the number 0: only the kind differs, yet it has to be saved,
    // and GetInt then gives its default 7 because a text is not read as a number.
    struct Change {
        const char* what;
        bool (*write)();
        bool (*holds)();
    } changes[] = {
        {"another number", [] { return WriteInt("Mail", "AutoDzink", 0) != 0; },
         [] { return GetInt("Mail", "AutoDzink", 7) == 0; }},
        {"another text", [] { return WriteString("Mail", "DefaultRAS", "Банк 2") != 0; },
         [] { return GetString("Mail", "DefaultRAS") == CString("Банк 2"); }},
        {"a text where a number was", [] { return WriteString("Mail", "AutoDzink", "0") != 0; },
         [] {
             return GetString("Mail", "AutoDzink") == CString("0") && GetInt("Mail", "AutoDzink", 7) == 7;
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Opened anew for each row, since the row before has replaced the file.
        const Held was(file);
        EXPECT_TRUE(c.write());
        EXPECT_FALSE(was.Same(file));
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(Profile, RegistryCallsSeeTheApplicationProfile) {
    orn::profile::WriteInt("Windows\\CCaldomir\\TreeState\\1_user\\Expanding", "G_9_B_643", 1);
    orn::profile::WriteInt("Windows\\CCaldomir\\TreeState\\1_user\\Expanding", "a_1_C_0", 0);

    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyEx(HKEY_CURRENT_USER,
                           "SOFTWARE\\Veltrani\\OrnClient\\Windows\\CCaldomir\\TreeState\\1_user\\Expanding",
                           0, KEY_READ, &key));
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // The sizes go in as room and come out as length, so they are set again on every pass;
        // otherwise a short name would shrink the room for the next.
        DWORD nameSize = sizeof name, type = 0, data = 0, dataSize = sizeof data;
        LONG rc =
            RegEnumValue(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<LPBYTE>(&data), &dataSize);
        // Running out of items is the normal way out of the loop, so it is tested before the check
        // for success.
        if (rc == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(ERROR_SUCCESS, rc);
        EXPECT_EQ(REG_DWORD, type);
        EXPECT_EQ(4u, dataSize);
        // The size of a name comes back without its terminating zero.
        EXPECT_EQ(std::strlen(name), nameSize);
        names.push_back(name + std::string("=") + std::to_string(data));
    }
    EXPECT_EQ((std::vector<std::string>{"G_9_B_643=1", "a_1_C_0=0"}), names); // in the order they were set

    // A key opened for reading refuses writes.
    DWORD one = 1;
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueEx(key, "x", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4));
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
    // A closed handle is recognised as such, so closing it twice gives an error.
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Veltrani\\Nothing", 0, KEY_READ, &key));
}

TEST_F(Profile, ValuesAreQueriedAsWindowsAnswers) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyEx(HKEY_LOCAL_MACHINE,
                             "System\\CurrentControlSet\\Services\\EventLog\\Application\\Kaldrin", 0,
                             nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition));
    EXPECT_EQ(REG_CREATED_NEW_KEY, disposition);
    const char path[] = "/opt/orn/Kaldrin";
    // The size includes the terminating zero: 16 characters make 17 bytes, and 17 is what the
    // queries below have to report.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, "EventMessageFile", 0, REG_SZ,
                                           reinterpret_cast<const BYTE*>(path), sizeof path));
    // The length is given because the first byte is a zero, which would otherwise end the string
    // at once. The other bytes are ones that a text file with quoted values could easily spoil.
    std::string binary("\0\n\r\"\\\xFF", 6);
    // An empty name means the key's default value, which is read back below with a null name.
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueEx(key, "", 0, REG_BINARY, reinterpret_cast<const BYTE*>(binary.data()),
                            static_cast<DWORD>(binary.size())));
    RegCloseKey(key);

    // RegCreateKeyEx opens a key that is already there, whatever the case of its path, and only
    // the disposition tells the two outcomes apart.
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyEx(HKEY_LOCAL_MACHINE,
                             "SYSTEM\\currentcontrolset\\Services\\EventLog\\Application\\KALDRIN", 0,
                             nullptr, 0, KEY_READ, nullptr, &key, &disposition));
    EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition);
    DWORD type = 0, size = 0;
    // With no buffer the call succeeds and gives just the type and the size, so a caller can
    // allocate before reading.
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "eventmessagefile", nullptr, &type, nullptr, &size));
    EXPECT_EQ(REG_SZ, type);
    EXPECT_EQ(sizeof path, size);
    char small[4] = "xyz";
    // The size is both input and output: after the query above it holds 17 and would claim more
    // room than the buffer has.
    size = sizeof small;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueEx(key, "EventMessageFile", nullptr, &type,
                                               reinterpret_cast<LPBYTE>(small), &size));
    EXPECT_EQ(sizeof path, size);
    EXPECT_STREQ("xyz", small); // nothing written into a buffer that is too small
    char full[64];
    size = sizeof full;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "EventMessageFile", nullptr, &type,
                                             reinterpret_cast<LPBYTE>(full), &size));
    EXPECT_STREQ(path, full);
    size = sizeof full;
    EXPECT_EQ(ERROR_SUCCESS,
              RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(full), &size));
    EXPECT_EQ(REG_BINARY, type);
    EXPECT_EQ(binary, std::string(full, size)); // every byte survives the file
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(key, "Missing", nullptr, &type, nullptr, &size));
    RegCloseKey(key);
}

TEST_F(Profile, KeysEnumerateAndDeleteAsWindowsDoes) {
    HKEY root = nullptr, sub = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, "Software\\Test", &root));
    // Creating gamma\inner makes gamma as well. The enumeration shows one level only, so inner is
    // not listed, and the names come sorted without regard to case rather than as created.
    for (const char* name : {"beta", "Alpha", "gamma\\inner", "Дельта"}) {
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(root, name, &sub));
        RegCloseKey(sub);
    }
    std::vector<std::string> names;
    char name[8];
    DWORD size = sizeof name;
    for (DWORD i = 0; RegEnumKeyEx(root, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i) {
        names.push_back(name);
        // The call has replaced the room with the length of the name, so it is reset before the
        // next index.
        size = sizeof name;
    }
    EXPECT_EQ((std::vector<std::string>{"Alpha", "beta", "gamma", "Дельта"}), names);
    // Alpha needs 6 bytes with its zero, so 3 are too few.
    size = 3;
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyEx(root, 0, name, &size, nullptr, nullptr, nullptr, nullptr));

    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(root, "GAMMA")); // it has a subkey
    // The subkey has to go first; only then can gamma itself be deleted.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(root, "gamma\\INNER"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(root, "gamma"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKey(root, "gamma"));
    // Key names become bracketed headings in the file, so a bracket and a line break in a name
    // could close its heading and start another one. Such a name is refused.
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKey(root, "x]\n[HKEY_LOCAL_MACHINE\\Forged", &sub));
    // This handle stays open while its key is deleted through root. Writing through it has to fail
    // and not bring the key back, but it still needs closing.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(root, "alpha", 0, KEY_ALL_ACCESS, &sub));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(root, "Alpha"));
    DWORD v = 1;
    EXPECT_EQ(ERROR_KEY_DELETED, RegSetValueEx(sub, "x", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4));
    RegCloseKey(sub);
    RegCloseKey(root);
}

// A line that cannot be understood costs only itself: the comment, the stray line and the bad
// number do not stop the entries around them from being read. Line ends of CR LF and capital hex
// digits are accepted, 0000000A being 10.
TEST_F(Profile, HandWrittenFilesAreRead) {
    dir.write("profile.ini", "; written by hand\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Veltrani\\OrnClient\\AvestSettings\\Crypto]\r\n"
                             "\"Path\"=\"C:\\\\Avest\\\\\"\r\n"
                             "\"Flags\"=dword:0000000A\r\n"
                             "\"Broken\"=dword:zz\r\n"
                             "stray line\r\n");
    // The doubled backslashes of the file come back as single ones.
    EXPECT_EQ(CString("C:\\Avest\\"), orn::profile::GetString("AvestSettings\\Crypto", "Path"));
    EXPECT_EQ(10u, orn::profile::GetInt("AvestSettings\\Crypto", "Flags", 0));
    EXPECT_EQ(5u, orn::profile::GetInt("AvestSettings\\Crypto", "Broken", 5));
    // A change keeps what was there.
    EXPECT_TRUE(orn::profile::WriteInt("AvestSettings\\Crypto", "New", 3));
    EXPECT_EQ(CString("C:\\Avest\\"), orn::profile::GetString("AvestSettings\\Crypto", "Path"));
    EXPECT_EQ(10u, orn::profile::GetInt("AvestSettings\\Crypto", "Flags", 0));
}

// Each write has to take in what the other processes saved. If two of them read the same old file
// and both replaced it, the later save would drop the earlier one's entry. Three children with 15
// entries each must leave all 45.
TEST_F(Profile, ProcessesWritingAtOnceLoseNothing) {
    constexpr int kChildren = 3, kValues = 15;
    std::vector<pid_t> children;
    for (int c = 0; c < kChildren; ++c) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int v = 0; v < kValues; ++v) {
                CString entry;
                entry.Format("P%d_%d", c, v);
                // WriteInt stands before ok so that it still runs after a failure, while one
                // failure is enough to keep ok false.
                ok = orn::profile::WriteInt("Shared", entry, c * 100 + v) && ok;
            }
            // _exit skips the destructors and exit handlers inherited from the parent; without it
            // a child could remove the temporary folder that the others still use.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Every child has to end before the values are read, or some might not be written yet.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int c = 0; c < kChildren; ++c)
        for (int v = 0; v < kValues; ++v) {
            CString entry;
            entry.Format("P%d_%d", c, v);
            // Child 2 writes 214 for its value 14. The default -1 becomes 4294967295 as a UINT,
            // which no child writes, so a missing entry cannot pass.
            EXPECT_EQ(static_cast<UINT>(c * 100 + v), orn::profile::GetInt("Shared", entry, -1)) << entry;
        }
}

// A profile the program makes is the user's alone whatever the umask, and so
// are the folders it makes for it; the copies that saves killed before their
// rename left beside it go at the next save, and nothing else does.
TEST_F(Profile, AProfileMadeIsPrivateAndASaveRemovesStaleCopies) {
    namespace fs = std::filesystem;
    const std::string deep = dir.native("home/.config/OrnClient/profile.ini");
    setenv("ORN_PROFILE", deep.c_str(), 1);
    // This umask takes away only the write right of others, so default modes would leave the file
    // readable by everyone. The exact modes checked below, 0600 and 0700, have to be set by the
    // save itself.
    const mode_t old = ::umask(002);
    ASSERT_TRUE(orn::profile::WriteString("Section", "Key", "value"));
    ::umask(old);
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(deep).permissions());
    for (const char* folder : {"home", "home/.config", "home/.config/OrnClient"})
        EXPECT_EQ(fs::perms::owner_all, fs::status(dir.native(folder)).permissions()) << folder;

    const std::string folder = dir.native("home/.config/OrnClient");
    // A stale copy is a dot, the profile's name, a dot and exactly six characters. Five or seven
    // characters, another file's name or a missing first dot make it something else, which stays.
    const struct {
        const char* name;
        bool stays;
    } entries[] = {
        {".profile.ini.a1B2c3", false},                               // a killed save's copy
        {".profile.ini.ZZZZZZ", false}, {".profile.ini.a1B2c", true}, // not the pattern
        {".profile.ini.a1B2c3d", true}, {".other.ini.a1B2c3", true},  // another file's
        {"profile.ini.a1B2c3", true},
    };
    for (const auto& e : entries)
        dir.write(("home/.config/OrnClient/" + std::string(e.name)).c_str(), "left");
    // The name does fit the pattern, dir123 being six characters, so only its being a folder keeps
    // it.
    fs::create_directory(folder + "/.profile.ini.dir123"); // not a file
    // The value has to differ from the one stored, because an unchanged one is not saved and the
    // stale copies would stay.
    ASSERT_TRUE(orn::profile::WriteString("Section", "Key", "again"));
    for (const auto& e : entries)
        EXPECT_EQ(e.stays, fs::exists(folder + "/" + e.name)) << e.name;
    EXPECT_TRUE(fs::is_directory(folder + "/.profile.ini.dir123"));
    EXPECT_EQ(CString("again"), orn::profile::GetString("Section", "Key", ""));
    setenv("ORN_PROFILE", file.c_str(), 1);
}

} // namespace
