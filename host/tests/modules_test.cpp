// The modules of the program folder as the host loads them by name: each on
// its own (RTLD_LOCAL), in a process that links none of them, so that a
// module leaning on a symbol of another module it does not link (a function
// of the journal compiled into a plug-in, the type information the
// sanitizers' type checks need) fails here as it fails in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/module.h"

namespace fs = std::filesystem;

TEST(ProgramFolder, EveryModuleLoadsOnItsOwn) {
    const char* bin = std::getenv("ORN_TEST_BIN");
    ASSERT_TRUE(bin && *bin) << "ORN_TEST_BIN names the program folder";
    std::vector<fs::path> modules;
    for (const fs::path& folder : {fs::path(bin), fs::path(bin) / "Res"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".so") modules.push_back(entry.path());
    std::sort(modules.begin(), modules.end());
    // The journal and a plug-in of the program folder at least.
    ASSERT_NE(std::find(modules.begin(), modules.end(), fs::path(bin) / "Raventhal.so"), modules.end());
    ASSERT_NE(std::find(modules.begin(), modules.end(), fs::path(bin) / "Res" / "Gorvantle.so"),
              modules.end());
    for (const fs::path& m : modules) {
        // Kept loaded to the end: a module's unloading is not what this checks.
        EXPECT_NE(LoadLibrary(m.c_str()), nullptr) << orn::module::LastLoadError().str();
    }
}
