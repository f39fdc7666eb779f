#include <gtest/gtest.h>

#include <dlfcn.h>

#include "importchanger.h"

extern "C" int IatCallTarget();
extern "C" int IatCallTarget2();
extern "C" int IatCallC();

namespace {
int Replacement() {
    return 2;
}

CImportFuncEntriesChanger::FuncAddr Target() {
    // Looked up by name: the program itself does not import the library.
    return reinterpret_cast<CImportFuncEntriesChanger::FuncAddr>(dlsym(RTLD_DEFAULT, "IatTarget"));
}
} // namespace

// The program does not name the library; b and c (reached through d, which
// with c forms a cycle) do. The first replacement comes before any call, so
// lazily bound slots are found too.
TEST(ImportChanger, ReplacesInApplicationLibrariesAndRestores) {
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
