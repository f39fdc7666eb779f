#include <gtest/gtest.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dbtest.h"
#include "importchanger.h"
#include "platform/win/module.h"
#include "testing/tempdir.h"

extern "C" int IatCallTarget();
extern "C" int IatCallTarget2();
extern "C" int IatCallC();
extern char** environ;

namespace {
int Replacement() {
    return 2;
}

CImportFuncEntriesChanger::FuncAddr Target() {
    // Looked up by name: the program itself does not import the library.
    return reinterpret_cast<CImportFuncEntriesChanger::FuncAddr>(dlsym(RTLD_DEFAULT, "IatTarget"));
}

// Runs this test program again with only the named test, in a process where
// nothing has called the libraries yet; answers its exit code.
int RunInAFreshProcess(const char* test) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LD_BIND_NOW=", 0) != 0) env.emplace_back(*e);
    env.emplace_back("ORN_IAT_FRESH=1");
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe", filter = std::string("--gtest_filter=") + test;
    char* argv[] = {exe.data(), filter.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ReplaceAndRestore() {
    ASSERT_NE(nullptr, Target());
    CImportFuncEntriesChanger changer;
    EXPECT_EQ(1, changer.ReplaceEntry(nullptr, "LIBTEVRAND_IAT_A.SO", Target(), Replacement));
    EXPECT_EQ(2, IatCallTarget());
    EXPECT_EQ(2, IatCallTarget2());
    EXPECT_EQ(10, IatCallC()); // other imports stay
    EXPECT_EQ(1, changer.RestoreEntry());
    EXPECT_EQ(1, IatCallTarget());
    EXPECT_EQ(1, IatCallTarget2());
}
} // namespace

// The program does not name the library; b and c (reached through d, which
// with c forms a cycle) do. Slots already bound by a call are replaced, and so
// are slots not bound yet: that case runs in a fresh process, whatever the
// order the tests run in.
TEST(ImportChanger, ReplacesInApplicationLibrariesAndRestores) {
    if (std::getenv("ORN_IAT_FRESH")) {
        ReplaceAndRestore(); // nothing called before: lazily bound slots
        return;
    }
    EXPECT_EQ(1, IatCallTarget());
    EXPECT_EQ(1, IatCallTarget2());
    ReplaceAndRestore();
    EXPECT_EQ(0, RunInAFreshProcess("ImportChanger.ReplacesInApplicationLibrariesAndRestores"));
}

TEST(ImportChanger, WrapperRestoresWhenDestroyed) {
    {
        CImportFuncEntriesChangerWrap wrap(nullptr, "libtevrand_iat_a.so", Target(), Replacement);
        EXPECT_EQ(2, IatCallTarget());
        EXPECT_EQ(2, IatCallTarget2());
    }
    EXPECT_EQ(1, IatCallTarget());
    EXPECT_EQ(1, IatCallTarget2());
}

TEST(ImportChanger, OnlyTheNamedLibrarysEntriesChange) {
    CImportFuncEntriesChanger changer;
    changer.ReplaceEntry(nullptr, "libother.so", Target(), Replacement);
    EXPECT_EQ(1, IatCallTarget());
    changer.RestoreEntry();
}

namespace {
class DescriptorChanger : public CImportFuncEntriesChanger {
public:
    using CImportFuncEntriesChanger::GetImportDescriptor;
};
} // namespace

// A module the loader still holds (a library that cannot be unloaded, or one
// a dependency keeps) is handed out again for the same file under the name it
// was first loaded by, which may be gone (an installation since removed): the
// module is still found by its handle, and no error box appears.
TEST(ImportChanger, FindsAModuleTheLoaderKnowsByAnotherName) {
    namespace fs = std::filesystem;
    test::TempDir first, second;
    // A copy of its own, so no other test has this file loaded.
    fs::copy_file(BROKER_PLAIN_PATH, first.native("Moved.so"));
    HMODULE loaded = LoadLibrary(first.path("Moved.so"));
    ASSERT_NE(nullptr, loaded);
    void* held = dlopen(first.native("Moved.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, held);
    FreeLibrary(loaded);
    fs::rename(first.native("Moved.so"), second.native("Moved.so"));

    HMODULE again = LoadLibrary(second.path("Moved.so"));
    ASSERT_NE(nullptr, again);
    dbtest::RecordingUi ui;
    DescriptorChanger changer;
    EXPECT_NE(nullptr, changer.GetImportDescriptor(again));
    EXPECT_EQ(1, changer.ReplaceEntry(again, "libother.so", Target(), Replacement));
    EXPECT_EQ(1, changer.RestoreEntry());
    EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes[0].text.str());
    FreeLibrary(again);
    dlclose(held);
}
