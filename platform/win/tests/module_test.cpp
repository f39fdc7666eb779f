#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "testing/installation.h"
#include "testing/shareduser.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/module.h"
#include "platform/win/runpath.h"

namespace {

// An installation holding the test module twice: in the program folder and,
// under another name, in Res.
class Modules : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path module = std::string(ORN_TEST_FIXTURES_DIR) + "/OrnTestModule.so";
        std::filesystem::copy_file(module, inst.dir().native("OrnTestModule.so"));
        std::filesystem::copy_file(module, inst.dir().native("Res/Plug.so"));
        inst.writeFile("Res/Broken.so", "not a module");
    }
    test::Installation inst;
};

int Call(HMODULE h, const char* name) {
    auto fn = reinterpret_cast<int (*)()>(GetProcAddress(h, name));
    return fn ? fn() : -1;
}

TEST_F(Modules, WindowsNamesFindTheSharedObjectInAnyCase) {
    HMODULE h = LoadLibrary("OrnTestModule.dll");
    ASSERT_NE(nullptr, h) << orn::module::LastLoadError();
    EXPECT_EQ(42, Call(h, "TestModuleAnswer"));
    // The same file under other spellings is the same module, loaded once.
    for (const char* name : {"ORNTESTMODULE.DLL", "orntestmodule", "OrnTestModule.so"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(h, LoadLibrary(name));
    }
    EXPECT_EQ(1, Call(h, "TestModuleSetUps"));
    // What its start-up code found of itself is the handle the load answered.
    auto own = reinterpret_cast<HMODULE (*)()>(GetProcAddress(h, "TestModuleOwnHandle"));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(h, own());

    HMODULE plug = LoadLibrary("res\\plug.DLL");
    ASSERT_NE(nullptr, plug);
    EXPECT_NE(h, plug);
    EXPECT_EQ(plug, LoadLibrary(inst.path("Res\\Plug.dll")));
    EXPECT_EQ(plug, GetModuleHandle("PLUG.dll"));

    char buf[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileName(plug, buf, sizeof buf));
    EXPECT_EQ(inst.path("Res/Plug.so"), CString(buf));

    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(nullptr, GetModuleHandle("OrnTestModule.dll"));
    EXPECT_EQ(0u, GetModuleFileName(h, buf, sizeof buf));
    EXPECT_EQ(nullptr, GetProcAddress(h, "TestModuleAnswer"));
    EXPECT_FALSE(FreeLibrary(h));
    for (int i = 0; i < 3; ++i)
        FreeLibrary(plug);
}

TEST_F(Modules, MissingModulesAndSymbolsAnswerNullWithTheirErrors) {
    struct Case {
        const char* name;
    } missing[] = {{"Missing.dll"}, {"Res\\Missing.dll"}, {"Res\\Broken.dll"}, {""}, {"Res"}};
    for (const Case& c : missing) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_EQ(nullptr, LoadLibrary(c.name));
        EXPECT_NE(0u, GetLastError());
    }
    EXPECT_EQ(nullptr, LoadLibrary("Missing.dll"));
    EXPECT_EQ(ERROR_MOD_NOT_FOUND, GetLastError());
    EXPECT_EQ(nullptr, LoadLibrary("Res\\Broken.dll"));
    EXPECT_EQ(ERROR_MOD_NOT_FOUND, GetLastError());
    EXPECT_FALSE(orn::module::LastLoadError().IsEmpty());

    HMODULE h = LoadLibrary("OrnTestModule.dll");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(nullptr, GetProcAddress(h, "ClassInfo"));
    EXPECT_EQ(ERROR_PROC_NOT_FOUND, GetLastError());
    // The module uses the C library, but malloc is not one of its exports.
    EXPECT_EQ(nullptr, GetProcAddress(h, "malloc"));
    EXPECT_NE(nullptr, GetProcAddress(h, "TestModuleAllocate"));
    EXPECT_EQ(nullptr, GetProcAddress(h, reinterpret_cast<LPCSTR>(1))); // an ordinal
    EXPECT_EQ(nullptr, GetProcAddress(nullptr, "TestModuleAnswer"));
    FreeLibrary(h);
}

TEST_F(Modules, ProgramAndLinkedLibrariesHaveHandlesAndFileNames) {
    char buf[MAX_PATH];
    DWORD n = GetModuleFileName(nullptr, buf, sizeof buf);
    ASSERT_GT(n, 0u);
    // Code that takes the program folder from the program's file name finds the installation.
    CString exe(buf);
    EXPECT_EQ(inst.folder(), exe.Left(exe.ReverseFind('/')));
    EXPECT_EQ(CString("win_tests"), exe.Mid(exe.ReverseFind('/') + 1));

    char small[6];
    EXPECT_EQ(sizeof small, GetModuleFileName(nullptr, small, sizeof small));
    EXPECT_EQ(ERROR_INSUFFICIENT_BUFFER, GetLastError());
    EXPECT_EQ(exe.Left(5), CString(small));

    EXPECT_NE(nullptr, GetModuleHandle(nullptr));
    HMODULE win = GetModuleHandle("WIN.DLL");
    ASSERT_NE(nullptr, win);
    EXPECT_EQ(win, orn::module::FromAddress(reinterpret_cast<const void*>(&GetLastError)));
    EXPECT_EQ(GetModuleHandle(nullptr), orn::module::FromAddress(reinterpret_cast<const void*>(&Call)));

    HMODULE h = LoadLibrary("OrnTestModule.dll");
    EXPECT_EQ(h,
              orn::module::FromAddress(reinterpret_cast<const void*>(GetProcAddress(h, "TestModuleAnswer"))));
    FreeLibrary(h);
}

// A library linked to the program, loaded by name and freed, stays the
// module it was: its handle (its resources are registered under it) and its
// file name outlive the free.
TEST_F(Modules, ALinkedLibraryLoadedAndFreedKeepsItsHandle) {
    HMODULE h = LoadLibrary("marvosql.dll");
    ASSERT_NE(nullptr, h) << GetLastError();
    EXPECT_TRUE(FreeLibrary(h));
    char buf[MAX_PATH] = {};
    EXPECT_GT(GetModuleFileName(h, buf, sizeof buf), 0u);
    EXPECT_EQ(h, orn::module::FromAddress(reinterpret_cast<const void*>(&MarvoSql::GetMainUserName)));
    EXPECT_EQ(h, LoadLibrary("marvosql.dll"));
    FreeLibrary(h);
}

// A module runs as the user: one that another user may replace (the file, a
// folder above it, or what a link leads to) is refused, naming what is at
// fault. Tests run as one user: another user's power is a mode that lets
// others write, and, run as root, an owner or a group of another user.
TEST_F(Modules, AModuleAnotherUserMayReplaceIsRefusedNamingIt) {
    namespace fs = std::filesystem;
    const fs::path module = std::string(ORN_TEST_FIXTURES_DIR) + "/OrnTestModule.so";
    const fs::perms open = fs::perms::all, own = fs::perms::owner_all;
    // Another user of the machine, for the cases that need one (root only).
    const auto other = test::OtherUser();
    const bool root = other.has_value();
    enum How {
        Loads,
        FileOpen,
        FolderOpen,
        LinkInOpenFolder,
        LinkToOpenFolder,
        OtherOwner,
        OtherGroup,
        StickyFolder,
        OwnGroup,
        AclFile,
        AclFolder,
        AclOwnEntry,
        AclGroupFolder,
        MiddleLinkOfOther
    };
    const struct {
        const char* what;
        How how;
        bool needsRoot;
        const char* fault; // under the case's folder; null: loads
    } cases[] = {
        {"a private folder", Loads, false, nullptr},
        {"a file others may write", FileOpen, false, "Plug.so"},
        {"a folder others may write into", FolderOpen, false, ""},
        {"a link in a folder others may write into", LinkInOpenFolder, false, "links"},
        {"a link to a file in such a folder", LinkToOpenFolder, false, "open"},
        {"a file of another user", OtherOwner, true, "Plug.so"},
        {"a folder another user's group may write into", OtherGroup, true, ""},
        // None may rename the user's file there, but the module's run path
        // ($ORIGIN) finds the libraries another user puts beside it.
        {"a sticky folder others may write into", StickyFolder, false, ""},
        {"a folder the user's own group may write into", OwnGroup, true, nullptr},
        // The mode shows the ACL's mask only: the entry itself says who may write.
        {"a file an ACL entry lets another user write", AclFile, true, "Plug.so"},
        {"a folder an ACL entry lets another user write into", AclFolder, true, ""},
        {"an ACL entry of the user himself", AclOwnEntry, false, nullptr},
        {"a folder an ACL entry lets a group of another user write into", AclGroupFolder, true, ""},
        // Plug.so -> his/Plug.so -> the real module: the link between is his.
        {"a middle link of another user's", MiddleLinkOfOther, true, "his/Plug.so"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root) continue;
        const std::string name = "Res/case" + std::to_string(++n);
        const fs::path folder = inst.dir().native(name.c_str());
        fs::create_directories(folder);
        fs::permissions(folder, own);
        std::string load = name + "/Plug.dll";
        fs::copy_file(module, folder / "Plug.so");
        switch (c.how) {
        case FileOpen:
            fs::permissions(folder / "Plug.so", open);
            break;
        case FolderOpen:
            fs::permissions(folder, open);
            break;
        case LinkInOpenFolder:
            fs::create_directories(folder / "links");
            fs::permissions(folder / "links", open);
            fs::create_symlink(folder / "Plug.so", folder / "links" / "Plug.so");
            load = name + "/links/Plug.dll";
            break;
        case LinkToOpenFolder:
            fs::create_directories(folder / "open");
            fs::permissions(folder / "open", open);
            fs::rename(folder / "Plug.so", folder / "open" / "Real.so");
            fs::create_symlink(folder / "open" / "Real.so", folder / "Plug.so");
            break;
        case OtherOwner:
            ASSERT_EQ(0, ::chown((folder / "Plug.so").c_str(), other->pw_uid, other->pw_gid));
            break;
        case OtherGroup:
            ASSERT_EQ(0, ::chown(folder.c_str(), 0, other->pw_gid));
            fs::permissions(folder, own | fs::perms::group_all);
            break;
        case StickyFolder:
            fs::permissions(folder, open | fs::perms::sticky_bit);
            break;
        case OwnGroup:
            ASSERT_EQ(0, ::chown(folder.c_str(), 0, 0)); // root's group holds root alone
            fs::permissions(folder, own | fs::perms::group_all);
            break;
        case AclFile:
            ASSERT_TRUE(test::AddAclUser((folder / "Plug.so").string(), other->pw_uid, 6));
            break;
        case AclFolder:
            ASSERT_TRUE(test::AddAclUser(folder.string(), other->pw_uid, 7));
            break;
        case AclGroupFolder:
            ASSERT_TRUE(test::AddAclEntry(folder.string(), true, other->pw_gid, 7));
            break;
        case AclOwnEntry:
            ASSERT_TRUE(test::AddAclUser((folder / "Plug.so").string(), geteuid(), 6));
            break;
        case MiddleLinkOfOther:
            fs::create_directories(folder / "his");
            fs::permissions(folder / "his", own);
            fs::rename(folder / "Plug.so", folder / "Real.so");
            fs::create_symlink(folder / "Real.so", folder / "his" / "Plug.so");
            fs::create_symlink(folder / "his" / "Plug.so", folder / "Plug.so");
            ASSERT_EQ(0, ::lchown((folder / "his" / "Plug.so").c_str(), other->pw_uid, other->pw_gid));
            break;
        case Loads:
            break;
        }
        SetLastError(0);
        HMODULE h = LoadLibrary(load.c_str());
        if (!c.fault) {
            EXPECT_NE(nullptr, h) << orn::module::LastLoadError();
            if (h) {
                EXPECT_EQ(42, Call(h, "TestModuleAnswer"));
                FreeLibrary(h);
            }
        } else {
            EXPECT_EQ(nullptr, h);
            EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
            const std::string faulty = (*c.fault ? folder / c.fault : folder).string();
            EXPECT_NE(-1, orn::module::LastLoadError().Find((faulty + " ").c_str()))
                << orn::module::LastLoadError();
            if (c.how == AclFile || c.how == AclFolder) {
                const std::string entry = std::string("ACL user:") + other->pw_name + ":";
                EXPECT_NE(-1, orn::module::LastLoadError().Find(entry.c_str()))
                    << orn::module::LastLoadError();
            }
        }
    }
}

// Another user switches the link between by rename, over and over, from a
// link to the real module to one to his own file: while he does, every load
// is refused naming his folder, and none runs what he put there.
TEST_F(Modules, ALinkSwitchedWhileLoadingIsRefused) {
    namespace fs = std::filesystem;
    const auto other = test::OtherUser();
    if (!other) {
        GTEST_SKIP() << test::NoOtherUserReason();
    }
    const fs::path folder = inst.dir().native("Res/switched");
    const fs::path his = folder / "his";
    fs::create_directories(his);
    fs::permissions(folder, fs::perms::owner_all);
    fs::copy_file(std::string(ORN_TEST_FIXTURES_DIR) + "/OrnTestModule.so", folder / "Real.so");
    fs::create_symlink(folder / "Real.so", his / "good");
    fs::create_symlink(inst.dir().native("Res/Broken.so"), his / "bad");
    fs::create_symlink(his / "Plug.so", folder / "Plug.so");
    fs::copy_symlink(his / "good", his / "Plug.so");
    for (const char* entry : {"", "good", "bad", "Plug.so"})
        ASSERT_EQ(0, ::lchown((*entry ? his / entry : his).c_str(), other->pw_uid, other->pw_gid));
    std::atomic<bool> done{false};
    std::atomic<int> switches{0};
    std::thread attacker([&] {
        for (int n = 0; !done; ++n) {
            fs::copy_symlink(his / (n % 2 ? "good" : "bad"), his / "next");
            fs::rename(his / "next", his / "Plug.so");
            ++switches;
        }
    });
    int loads = 0, loaded = 0, refused = 0;
    // Loads go on until the link has been switched many times during them.
    for (; loads < 300 || switches < 100; ++loads) {
        HMODULE h = LoadLibrary("Res/switched/Plug.dll");
        if (h) {
            ++loaded;
            FreeLibrary(h);
        } else if (GetLastError() == ERROR_ACCESS_DENIED &&
                   orn::module::LastLoadError().Find((his.string() + " ").c_str()) >= 0) {
            ++refused;
        }
    }
    done = true;
    attacker.join();
    EXPECT_EQ(0, loaded);
    EXPECT_EQ(loads, refused) << orn::module::LastLoadError();
}

// The loader looks for a module's libraries first in the folders of its run
// path. A workstation's program folder may lie right in a folder others
// write into (the system's temporary folder): the program folder's modules
// and programs look only in their own folder and the build's, the document
// plug-ins of Res one level up too, in the program folder.
TEST(RunPaths, TheProgramFoldersModulesLookForLibrariesOnlyInTheProgramFolder) {
    namespace fs = std::filesystem;
    const char* programFolder = std::getenv("ORN_TEST_BIN");
    ASSERT_NE(nullptr, programFolder) << "ORN_TEST_BIN names the build's program folder";
    const fs::path bin = programFolder;
    const std::string at = "/srv/shared/ws/bin"; // where a copy of the folder might lie
    int modules = 0;
    for (const fs::path& folder : {bin, bin / "Res"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file() || (entry.path().extension() != ".so" && ::access(entry.path().c_str(), X_OK) != 0))
                continue;
            std::string runPath;
            if (!orn::runpath::Read(entry.path().string(), runPath)) continue; // not a module
            ++modules;
            const std::string origin = folder == bin ? at : at + "/Res";
            for (const std::string& f : orn::runpath::Folders(runPath, origin)) {
                SCOPED_TRACE(entry.path().string() + ": " + runPath);
                EXPECT_TRUE(f == at || f == origin || f == bin.string()) << f;
            }
        }
    }
    EXPECT_GT(modules, 20);
}

// A plug-in (run path $ORIGIN/..) in a folder whose folder above another user
// may write into, sticky or not, is refused naming that folder; its own
// folder and the one above the user's alone, it is taken.
TEST_F(Modules, APlugInWhoseProgramFolderOthersWriteIntoIsRefused) {
    namespace fs = std::filesystem;
    const char* programFolder = std::getenv("ORN_TEST_BIN");
    ASSERT_NE(nullptr, programFolder) << "ORN_TEST_BIN names the build's program folder";
    const fs::path bin = programFolder;
    fs::path plugin;
    for (const auto& entry : fs::directory_iterator(bin / "Res")) {
        std::string runPath;
        if (entry.path().extension() == ".so" && orn::runpath::Read(entry.path().string(), runPath) &&
            runPath.find("$ORIGIN/..") != std::string::npos) {
            plugin = entry.path();
            break;
        }
    }
    ASSERT_FALSE(plugin.empty());
    const fs::path top = inst.dir().native("shared");
    fs::create_directories(top / "Res");
    fs::permissions(top / "Res", fs::perms::owner_all);
    fs::copy_file(plugin, top / "Res" / "Plugin.so");
    fs::permissions(top, fs::perms::owner_all);
    EXPECT_EQ("", orn::runpath::Fault((top / "Res" / "Plugin.so").string()));
    fs::permissions(top, fs::perms::all | fs::perms::sticky_bit);
    const std::string fault = orn::runpath::Fault((top / "Res" / "Plugin.so").string());
    EXPECT_NE(std::string::npos, fault.find(top.string() + " ")) << fault;
    fs::permissions(top, fs::perms::owner_all);
}

} // namespace

namespace {

// The folders a run path sends the loader to: an empty entry among others is
// the working folder, no run path at all is none of the module's own.
TEST(RunPaths, EmptyEntriesAreTheWorkingFolderAndNoRunPathIsNoFolder) {
    struct Case {
        const char* runPath;
        std::vector<std::string> folders;
    } cases[] = {
        {"", {}},
        {"$ORIGIN", {"/opt/orn/Res"}},
        {"$ORIGIN/..:", {"/opt/orn", "."}},
        {":/opt/orn/lib", {".", "/opt/orn/lib"}},
        {"${ORIGIN}::/usr/lib", {"/opt/orn/Res", ".", "/usr/lib"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runPath);
        EXPECT_EQ(c.folders, orn::runpath::Folders(c.runPath, "/opt/orn/Res"));
    }
    std::string fault = orn::runpath::FolderFault(".");
    EXPECT_NE(std::string::npos, fault.find("не от корня")) << fault;
}

// A plug-in built without a run path, the kind that looks for its libraries
// only where the system keeps them, loads from Res; put where another user
// may write, it is refused for that folder (a run path naming such a folder
// is refused still: APlugInWhoseProgramFolderOthersWriteIntoIsRefused).
TEST_F(Modules, APlugInWithoutARunPathLoadsFromResAndIsJudgedByItsFolder) {
    namespace fs = std::filesystem;
    const fs::path plain = std::string(ORN_TEST_FIXTURES_DIR) + "/OrnPlainModule.so";
    std::string runPath = "unread";
    ASSERT_TRUE(orn::runpath::Read(plain.string(), runPath));
    ASSERT_EQ("", runPath);
    fs::copy_file(plain, inst.dir().native("Res/Plain.so"));
    HMODULE h = LoadLibrary("Res\\Plain.dll");
    ASSERT_NE(nullptr, h) << orn::module::LastLoadError();
    EXPECT_EQ(43, Call(h, "TestModuleAnswer"));
    FreeLibrary(h);

    const fs::path open = inst.dir().native("open");
    fs::create_directories(open);
    fs::copy_file(plain, open / "Plain.so");
    fs::permissions(open, fs::perms::all);
    EXPECT_EQ(nullptr, LoadLibrary(inst.path("open/Plain.dll")));
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_GE(orn::module::LastLoadError().Find(open.string().c_str()), 0) << orn::module::LastLoadError();
    fs::permissions(open, fs::perms::owner_all);
}

} // namespace
