// The close request: only this installation's host, of the user, listening,
// is asked; it is waited for and never killed.
#include "tools/common/closehost.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win/path.h"
#include "platform/win/sync.h"
#include "testing/installation.h"
#include "testing/process.h"

namespace fs = std::filesystem;
using orn::tools::HostClose;

namespace {

struct CloseHostTest : ::testing::Test {
    test::Installation inst;
    pid_t pid = 0;

    void TearDown() override { Stop(); }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            test::WaitProgram(pid);
        }
        pid = 0;
    }
    static std::string Bin(const char* program) {
        return std::string(std::getenv("ORN_TEST_BIN")) + "/" + program;
    }
    std::string Log() const { return inst.dir().native("host.log"); }

    // Starts the program under the name given in the program folder and names it in the block.
    void StartAs(const char* name, std::vector<std::string> args) {
        const fs::path link = inst.dir().native(name);
        fs::remove(link);
        fs::create_symlink(args[0], link);
        args[0] = link.string();
        pid = test::StartProgram(args, inst.dir().native("host.out"));
        ASSERT_GT(pid, 0);
        const SharedMainWindow block{0x1234, static_cast<uint32_t>(pid)};
        ASSERT_TRUE(orn::sync::WriteNamedBlock("SharedMainHWND", &block, sizeof block));
    }
};

// Both client programs: the shell and its ribbon edition.
TEST_F(CloseHostTest, TheListeningHostIsAskedAndEndsOfItself) {
    for (const char* program : {"OrnClient", "OrnClientRB"}) {
        SCOPED_TRACE(program);
        fs::remove(Log());
        ASSERT_NO_FATAL_FAILURE(StartAs(program, {Bin("orn_closablehost"), "closes", Log()}));
        ASSERT_TRUE(test::WaitForText(Log(), "ready\n", 60000));
        EXPECT_TRUE(orn::tools::HostRunning());
        EXPECT_FALSE(orn::tools::WaitForHostEnd(100));
        EXPECT_EQ(HostClose::Ended, orn::tools::CloseHost(30000));
        EXPECT_EQ(0, test::WaitProgram(pid)); // its own end, not a signal's
        pid = 0;
        EXPECT_TRUE(test::WaitForText(Log(), "asked\nclosed\n", 0));
        EXPECT_FALSE(orn::tools::HostRunning());
        EXPECT_TRUE(orn::tools::WaitForHostEnd(0));
        fs::remove(inst.dir().native(program));
    }
}

TEST_F(CloseHostTest, AHostThatDoesNotEndRunsOnAndIsSaidToRunOn) {
    struct Case {
        const char* mode;
        const char* asked; // what the host wrote
    };
    for (const Case& c : {Case{"stays", "ready\nasked\n"}, Case{"deaf", "ready\n"}}) {
        SCOPED_TRACE(c.mode);
        fs::remove(Log());
        ASSERT_NO_FATAL_FAILURE(StartAs("OrnClient", {Bin("orn_closablehost"), c.mode, Log()}));
        ASSERT_TRUE(test::WaitForText(Log(), "ready\n", 60000));
        EXPECT_EQ(HostClose::StillRunning, orn::tools::CloseHost(200));
        EXPECT_TRUE(test::WaitForText(Log(), c.asked, 60000));
        EXPECT_EQ(0, kill(pid, 0)) << "the host was ended";
        EXPECT_TRUE(orn::tools::HostRunning());
        Stop();
    }
}

TEST_F(CloseHostTest, AProcessThatIsNotThisInstallationsHostIsLeftAlone) {
    // Another program of the user named in the block, one that would close if asked.
    ASSERT_NO_FATAL_FAILURE(StartAs("Kaldrin", {Bin("orn_closablehost"), "closes", Log()}));
    ASSERT_TRUE(test::WaitForText(Log(), "ready\n", 60000));
    EXPECT_EQ(HostClose::NoHost, orn::tools::CloseHost(200));
    EXPECT_FALSE(orn::tools::HostRunning());
    EXPECT_EQ(0, kill(pid, 0));
    EXPECT_FALSE(test::WaitForText(Log(), "asked", 0));
    // No block at all.
    Stop();
    const SharedMainWindow none{};
    ASSERT_TRUE(orn::sync::WriteNamedBlock("SharedMainHWND", &none, sizeof none));
    EXPECT_EQ(HostClose::NoHost, orn::tools::CloseHost(200));
}

} // namespace
