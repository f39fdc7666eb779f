#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "stdlog.h"
#include "tempdir.h"
#include "platform/win/clock.h"
#include "platform/win/path.h"
#include "platform/win/sync.h"

extern char** environ;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start)); // an unterminated tail shows up as a line
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// A second process: this test program again, running only the child test
// below in the role given.
struct Child {
    pid_t pid = -1;
    int in = -1;  // its standard input
    int out = -1; // its standard output

    Child(const std::string& role, const std::string& programFolder) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&fa, toChild[1]);
        posix_spawn_file_actions_addclose(&fa, fromChild[0]);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back("ORN_STDLOG_CHILD=" + role);
        env.push_back("ORN_PROGRAM_DIR=" + programFolder);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = "/proc/self/exe", filter = "--gtest_filter=StdLogChild.Run";
        char* argv[] = {exe.data(), filter.data(), nullptr};
        if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv, envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(toChild[0]);
        close(fromChild[1]);
        in = toChild[1];
        out = fromChild[0];
    }
    // Reads its output up to the word.
    bool Await(const std::string& word) {
        std::string got;
        char c;
        while (got.find(word) == std::string::npos && read(out, &c, 1) == 1)
            got += c;
        return got.find(word) != std::string::npos;
    }
    int Finish() {
        if (in >= 0) close(in);
        in = -1;
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
        if (out >= 0) close(out);
        pid = -1;
        out = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~Child() { Finish(); }
};

class StdLog : public ::testing::Test {
protected:
    void SetUp() override { orn::path::SetProgramFolder(dir.path()); }
    void TearDown() override {
        orn::clock::UseRealClock();
        orn::path::SetProgramFolder(CString());
    }
    test::TempDir dir{"tevrand-log"};
};

// The roles of the second process; does nothing in an ordinary run.
TEST(StdLogChild, Run) {
    const char* role = std::getenv("ORN_STDLOG_CHILD");
    if (!role) GTEST_SKIP();
    const std::string r = role;
    if (r == "hold") {
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(CStdLog::m_hLogMutex, 0));
        std::cout << "held" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        ReleaseMutex(CStdLog::m_hLogMutex);
    }
}

std::string Stamp() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02u.%02u.%04u %02u:%02u:%02u", st.wDay, st.wMonth, st.wYear, st.wHour,
                  st.wMinute, st.wSecond);
    return buf;
}

// On the real clock: another process of the machine may hold the log's mutex
// for a moment, and only real time ends such a wait.
TEST_F(StdLog, LineLayout) {
    struct Case {
        long level;
        const char* user;
        const char* message;
        const char* rest; // after the date and time
    } cases[] = {
        {0, "ivanov", "нет связи", "\terror    \tivanov    P::M нет связи"},
        {1, "u", "a\r\nb\nc", "\twarning  \tu         P::M a  b c"},
        {2, "", "", "\tevent    \t          P::M "},
        {5, "averylongusername", "x", "\t         \taverylongusername P::M x"},
    };
    std::vector<std::pair<std::string, std::string>> stamps;
    for (const Case& c : cases) {
        const std::string before = Stamp();
        CStdLog::WriteToLog(c.level, c.user, "P::M", c.message);
        stamps.emplace_back(before, Stamp());
    }
    const std::vector<std::string> lines = Lines(dir.read("error.log"));
    ASSERT_EQ(4u, lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string stamp = lines[i].substr(0, 19);
        EXPECT_TRUE(stamp == stamps[i].first || stamp == stamps[i].second) << lines[i];
        EXPECT_EQ(cases[i].rest, lines[i].substr(19)) << i;
    }

    // An existing log is appended to, never truncated; an object that comes
    // and goes leaves the process's mutex open.
    delete new CStdLog;
    CStdLog::WriteToLog(0, "u", "P::M", "more");
    EXPECT_EQ(5u, Lines(dir.read("error.log")).size());
    EXPECT_FALSE(dir.exists("error-nolock.log"));
}

// Another process holds the log: a line waits for it instead of going in
// between, and reaches the log once the other process lets go.
TEST_F(StdLog, ALineWaitsWhileAnotherProcessHoldsTheLog) {
    Child holder("hold", dir.native());
    ASSERT_TRUE(holder.Await("held"));
    orn::clock::UseTestClock(1700000000); // the wait cannot time out on its own
    std::atomic<bool> written{false};
    std::thread writer([&] {
        CStdLog::WriteToLog(2, "parent", "Parent::Run", "waited");
        written = true;
    });
    while (!written && orn::kernel::Waiters(CStdLog::m_hLogMutex) == 0)
        std::this_thread::yield();
    EXPECT_FALSE(written) << "written while another process held the log";
    EXPECT_EQ(std::string::npos, dir.read("error.log").find("waited"));
    EXPECT_EQ(0, holder.Finish()); // lets go
    writer.join();
    orn::clock::UseRealClock();
    EXPECT_NE(std::string::npos, dir.read("error.log").find("\tparent    Parent::Run waited"));
    EXPECT_FALSE(dir.exists("error-nolock.log"));
}

// Another process keeps the mutex past the wait: the line is not lost, it is
// set aside next to the log.
TEST_F(StdLog, LineIsKeptWhenTheLogStaysBusy) {
    Child holder("hold", dir.native());
    ASSERT_TRUE(holder.Await("held"));
    orn::clock::UseTestClock(1700000000);
    std::atomic<bool> done{false};
    std::thread clock([&] {
        while (!done && orn::kernel::Waiters(CStdLog::m_hLogMutex) == 0)
            std::this_thread::yield();
        orn::clock::Advance(1618);
    });
    CStdLog::WriteToLog(0, "u", "P::M", "busy line");
    done = true;
    clock.join();
    orn::clock::UseRealClock();
    EXPECT_EQ(0, holder.Finish());
    EXPECT_EQ(std::string::npos, dir.read("error.log").find("busy line"));
    const std::vector<std::string> kept = Lines(dir.read("error-nolock.log"));
    ASSERT_EQ(1u, kept.size());
    EXPECT_NE(std::string::npos, kept[0].find("\terror    \tu         P::M busy line"));

    // Free again: lines go to the log.
    CStdLog::WriteToLog(0, "u", "P::M", "after");
    EXPECT_NE(std::string::npos, dir.read("error.log").find("after"));
}

} // namespace
