/*
 * Checks Win32-style events, mutexes, critical sections, threads and waits, inside one process and
 * between processes. Blocking waits run on a second thread: a test starts one, uses AwaitWaiters
 * until it is registered on the handle, and then signals or moves the test clock. Named mutexes
 * are tested against a helper program driven through pipes and against forked children. Those
 * tests share a lock folder given by an environment variable, which must be set before a helper
 * starts.
 */
#include <gtest/gtest.h>

#include <optional>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "testing/tempdir.h"
#include "platform/win/clock.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

// Handed to posix_spawn so that the helper sees the current environment, including the
// ORN_LOCK_DIR that the fixture sets.
extern char** environ;

namespace {

// Yields until `count` waits are inside their wait on the handle, so that a
// test moves the clock or signals only once the waiter is really waiting.
void AwaitWaiters(HANDLE h, int count) {
    // There is no time limit, so use this for waits that cannot finish by themselves; one that
    // returned early would no longer be counted and the loop would go on.
    while (orn::kernel::Waiters(h) < count)
        std::this_thread::yield();
}

// launch::async forces a separate thread. A deferred task would begin waiting only in get(), and
// AwaitWaiters before it would not end. The separate thread also matters for mutexes, which are
// owned by thread.
std::future<DWORD> WaitAsync(HANDLE h, DWORD ms) {
    return std::async(std::launch::async, [h, ms] { return WaitForSingleObject(h, ms); });
}

// Time stands still until a test calls Advance. The clock is shared by the whole program, so
// TearDown has to restore the real one for the tests that follow.
class TestClock : public ::testing::Test {
protected:
    void SetUp() override { orn::clock::UseTestClock(1700000000); }
    void TearDown() override { orn::clock::UseRealClock(); }
};

// Both kinds of event take the same steps; they differ in the second wait. The first wait uses up
// an auto-reset signal, so the second times out, while a manual-reset event stays signalled until
// ResetEvent.
TEST(Events, AutoResetReleasesOneWaitManualResetStaysSignalled) {
    struct Case {
        BOOL manual;
        DWORD secondWait;
    } cases[] = {{FALSE, WAIT_TIMEOUT}, {TRUE, WAIT_OBJECT_0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manual ? "manual" : "auto");
        HANDLE e = CreateEvent(nullptr, c.manual, FALSE, nullptr);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(e, 0));
        ASSERT_TRUE(SetEvent(e));
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(e, 0));
        EXPECT_EQ(c.secondWait, WaitForSingleObject(e, 0));
        ResetEvent(e);
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(e, 0));
        EXPECT_TRUE(CloseHandle(e));
    }
}

TEST(Events, ANameOpensTheSameEventAndIsNotAMutex) {
    HANDLE first = CreateEvent(nullptr, TRUE, FALSE, "CThreadProgress_stopEvent");
    ASSERT_NE(nullptr, first);
    // A newly made named object clears the last error, which is how a creator can tell it was
    // first.
    EXPECT_EQ(ERROR_SUCCESS, GetLastError());
    // The second creator's arguments do not matter: it gets the existing event.
    HANDLE second = CreateEvent(nullptr, FALSE, TRUE, "CThreadProgress_stopEvent");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
    // Two handle values, one object: setting the event through one is seen through the other.
    EXPECT_NE(first, second);
    // The second call asked for an event that starts signalled, so a timeout here shows that its
    // initial state was ignored.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(second, 0));
    SetEvent(second);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(first, 0));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(first, 0)); // still manual reset

    HANDLE opened = OpenEvent(EVENT_ALL_ACCESS, FALSE, "CThreadProgress_stopEvent");
    EXPECT_NE(nullptr, opened);
    // Events and mutexes share one set of names, so a name in use by the other kind fails instead
    // of making a second object.
    EXPECT_EQ(nullptr, CreateMutex(nullptr, FALSE, "CThreadProgress_stopEvent"));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());

    // Three handles keep the event alive, as the failed CreateMutex gave none. The name goes with
    // the last of them.
    CloseHandle(first);
    CloseHandle(second);
    CloseHandle(opened);
    // With every handle closed the name is gone.
    EXPECT_EQ(nullptr, OpenEvent(EVENT_ALL_ACCESS, FALSE, "CThreadProgress_stopEvent"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
}

TEST(Handles, AClosedHandleFailsEverywhere) {
    HANDLE e = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(e));
    EXPECT_FALSE(CloseHandle(e));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
    EXPECT_EQ(WAIT_FAILED, WaitForSingleObject(e, 0));
    EXPECT_FALSE(SetEvent(e));
    // A new object never takes the closed one's handle value.
    HANDLE next = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_NE(e, next);
    EXPECT_EQ(WAIT_FAILED, WaitForSingleObject(nullptr, 0));
    CloseHandle(next);
}

TEST_F(TestClock, TimeOutComesOnlyWhenTheClockPassesTheDeadline) {
    HANDLE e = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    auto waited = WaitAsync(e, 1618);
    // Needed before the clock moves: a wait that began after Advance would count its 1618 ms from
    // the later time and would not end at the step below.
    AwaitWaiters(e, 1);
    orn::clock::Advance(1617);
    // These 30 ms are real time, not test clock time. The future not being ready shows the waiter
    // is still blocked at 1617 of 1618 ms.
    EXPECT_EQ(std::future_status::timeout, waited.wait_for(std::chrono::milliseconds(30)));
    orn::clock::Advance(1);
    EXPECT_EQ(WAIT_TIMEOUT, waited.get());

    // A wait that the object satisfies ends at once, whatever the clock does.
    auto satisfied = WaitAsync(e, INFINITE);
    AwaitWaiters(e, 1);
    SetEvent(e);
    EXPECT_EQ(WAIT_OBJECT_0, satisfied.get());
    CloseHandle(e);
}

// Under the test clock Sleep neither blocks nor advances time, so code that needs time to pass
// must have it moved with Advance.
TEST_F(TestClock, SleepReturnsAtOnceAndMovesNothing) {
    ULONGLONG before = GetTickCount64();
    Sleep(60000);
    EXPECT_EQ(before, GetTickCount64());
}

// The events are auto-reset, so each successful wait shows by what it uses up. Here a starts
// unsignalled, b and c signalled.
TEST(WaitMultiple, AnyAnswersTheFirstSignalledAllTakesNothingUntilAllAre) {
    HANDLE a = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HANDLE b = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    HANDLE c = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    HANDLE all[] = {a, b, c};
    // The answer is the lowest signalled index, 1 for b, and just that event is reset.
    EXPECT_EQ(WAIT_OBJECT_0 + 1, WaitForMultipleObjects(3, all, FALSE, 0));
    // b was taken; c is still signalled.
    EXPECT_EQ(WAIT_OBJECT_0 + 2, WaitForMultipleObjects(3, all, FALSE, 0));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForMultipleObjects(3, all, FALSE, 0));

    SetEvent(b);
    SetEvent(c);
    // a is not signalled: waiting for all must leave b and c as they were.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForMultipleObjects(3, all, TRUE, 0));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(b, 0));
    // The check above used up b's signal, so it is set again; c has kept its own. Now a alone is
    // missing.
    SetEvent(b);

    auto waited =
        std::async(std::launch::async, [&] { return WaitForMultipleObjects(3, all, TRUE, INFINITE); });
    // A wait on several handles is counted on each of them, so looking at a is enough.
    AwaitWaiters(a, 1);
    SetEvent(a);
    EXPECT_EQ(WAIT_OBJECT_0, waited.get());
    for (HANDLE h : all)
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(h, 0)); // each auto reset once

    // The same handle twice, and a count of zero, are errors and not timeouts.
    HANDLE twice[] = {a, a};
    EXPECT_EQ(WAIT_FAILED, WaitForMultipleObjects(2, twice, TRUE, 0));
    EXPECT_EQ(WAIT_FAILED, WaitForMultipleObjects(0, all, FALSE, 0));
    for (HANDLE h : all)
        CloseHandle(h);
}

TEST(Events, PulseReleasesTheWaitersOfTheMomentOnly) {
    HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    auto w1 = WaitAsync(manual, INFINITE);
    auto w2 = WaitAsync(manual, INFINITE);
    // Both waiters must be in place first. A pulse leaves nothing behind, so one that came later
    // would wait for ever with INFINITE.
    AwaitWaiters(manual, 2);
    PulseEvent(manual);
    EXPECT_EQ(WAIT_OBJECT_0, w1.get());
    EXPECT_EQ(WAIT_OBJECT_0, w2.get());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(manual, 0));

    HANDLE autoReset = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    PulseEvent(autoReset); // nobody waits: nothing is kept
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(autoReset, 0));
    auto w3 = WaitAsync(autoReset, INFINITE);
    AwaitWaiters(autoReset, 1);
    // This pulse finds a waiter and releases it; the poll afterwards shows that no signal was left
    // over.
    PulseEvent(autoReset);
    EXPECT_EQ(WAIT_OBJECT_0, w3.get());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(autoReset, 0));
    CloseHandle(manual);
    CloseHandle(autoReset);
}

// The count goes 1 on creation, 2 after the wait, then 1 and 0 with the two releases; a third
// release fails. The other thread is refused while the count is 1, so a single release does not
// give the mutex up.
TEST(Mutexes, RecursiveForTheOwnerAndRefusedToOthers) {
    HANDLE m = CreateMutex(nullptr, TRUE, nullptr);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m, 0)); // owner again: count 2
    // Must run on another thread: on this one the wait would succeed as a further recursive hold.
    auto other = [m] { return WaitForSingleObject(m, 0); };
    EXPECT_EQ(WAIT_TIMEOUT, std::async(std::launch::async, other).get());
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WAIT_TIMEOUT, std::async(std::launch::async, other).get());
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(ERROR_NOT_OWNER, GetLastError());

    // A thread that ends holding it leaves it abandoned; the next owner is told once.
    std::thread([m] { EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m, 0)); }).join();
    // WAIT_ABANDONED still grants ownership, so it needs its own ReleaseMutex. The next wait then
    // gets the ordinary answer.
    EXPECT_EQ(WAIT_ABANDONED, WaitForSingleObject(m, 0));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m, 0));
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);
}

TEST(CriticalSections, RecursiveForTheHolderOnly) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    EXPECT_FALSE(std::async(std::launch::async, [&] { return TryEnterCriticalSection(&cs); }).get());
    // One Leave for the Enter and one for the successful Try; with either missing, the thread
    // below could not get in.
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    BOOL got = TryEnterCriticalSection(&cs);
                    // Left on the thread that entered it, as a critical section belongs to its
                    // thread and must be free before it is deleted.
                    if (got) LeaveCriticalSection(&cs);
                    return got;
                }).get());
    DeleteCriticalSection(&cs);
}

TEST(Threads, StartWithAParameterAndEndWithAnExitCode) {
    struct Start {
        // A static member function converts to the plain function pointer that CreateThread takes.
        static DWORD Run(LPVOID p) {
            auto* seen = static_cast<DWORD*>(p);
            *seen = GetCurrentThreadId();
            return 7;
        }
    };
    DWORD seen = 0, id = 0;
    HANDLE t = CreateThread(nullptr, 0, &Start::Run, &seen, 0, &id);
    ASSERT_NE(nullptr, t);
    // The wait also orders the memory: `seen` is written by the new thread and read here after
    // that thread has ended.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(t, INFINITE));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(7u, code);
    EXPECT_EQ(id, seen);
    EXPECT_NE(GetCurrentThreadId(), id);
    EXPECT_NE(0u, id);
    CloseHandle(t);
}

// ---------------------------------------------------------------- across processes

// The layer's helper program as a second process, talked to through pipes.
class Helper {
public:
    // Two pipes are made: the helper reads commands from `in` as its standard input and writes
    // answers to `out` as its standard output. This side keeps the opposite ends.
    explicit Helper(std::vector<std::string> args) {
        int in[2], out[2];
        EXPECT_EQ(0, pipe(in));
        EXPECT_EQ(0, pipe(out));
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        // Drops the helper's copies of the pipe ends. If it kept the writing end of its own input,
        // it would not see end of input when this side closes.
        posix_spawn_file_actions_addclosefrom_np(&fa, 3);
        std::string program = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_testhelper";
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        // The pointers refer to the strings in args, so args must not change from here until the
        // spawn.
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(0, posix_spawn(&m_pid, program.c_str(), &fa, nullptr, argv.data(), environ));
        posix_spawn_file_actions_destroy(&fa);
        // This side gives up the helper's ends. With out[1] still open here, line() would not see
        // end of file after the helper exits.
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    // The input is closed before the wait because end of input is what lets the helper finish;
    // waiting first would block. After end() the pid is -1 and the wait is skipped.
    ~Helper() {
        closeInput();
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
        close(m_out);
    }
    // Reads byte by byte so that nothing beyond the newline is taken from the next answer. At end
    // of file it returns what it has, which may be an empty string.
    std::string line() {
        std::string s;
        char c;
        while (read(m_out, &c, 1) == 1 && c != '\n')
            s += c;
        return s;
    }
    // One command gets one line back. The helper also writes a line at its start, which has to be
    // read with line() before the first ask, or the answers are off by one.
    std::string ask(const std::string& command) {
        std::string text = command + "\n";
        EXPECT_EQ(static_cast<ssize_t>(text.size()), write(m_in, text.data(), text.size()));
        return line();
    }
    // Ends the helper as it stands: what it holds, it abandons.
    void end() {
        closeInput();
        // Once this returns the process is gone, so its mutexes are already abandoned when the
        // test looks at them.
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    void closeInput() {
        if (m_in >= 0) close(m_in);
        // Marks the end as closed, so that the destructor after end() does not close a descriptor
        // number that may be in use again.
        m_in = -1;
    }
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

// A lock folder of the test's own, so that no other run's mutexes meet ours;
// the helper processes inherit it.
class NamedMutex : public TestClock {
protected:
    // The outer value is saved before it is overwritten, and the variable is set before a test
    // body makes a mutex or starts a helper.
    void SetUp() override {
        TestClock::SetUp();
        if (const char* outer = std::getenv("ORN_LOCK_DIR")) m_outer = outer;
        setenv("ORN_LOCK_DIR", locks.native().c_str(), 1);
    }
    void TearDown() override {
        // The program's own lock folder (ctest gives each program one) comes back.
        if (m_outer)
            setenv("ORN_LOCK_DIR", m_outer->c_str(), 1);
        else
            unsetenv("ORN_LOCK_DIR");
        TestClock::TearDown();
    }
    // It lives until the fixture is destroyed, after TearDown has pointed the variable elsewhere.
    test::TempDir locks{"orn-locks"};
    // Empty means the variable was not set, which TearDown restores by unsetting it and not by
    // setting an empty value.
    std::optional<std::string> m_outer;
};

TEST_F(NamedMutex, HeldBySecondProcessTimesOutThenAbandonedWhenItDies) {
    Helper child({"mutex", "MutexToProtectLog"});
    // Reading this line also makes sure the helper owns the mutex before this process opens the
    // name.
    ASSERT_EQ("held", child.line());

    HANDLE m = CreateMutex(nullptr, FALSE, "MutexToProtectLog");
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(m, 0));
    auto waited = WaitAsync(m, 1618);
    AwaitWaiters(m, 1);
    orn::clock::Advance(1618);
    EXPECT_EQ(WAIT_TIMEOUT, waited.get());

    // Released by its owner, it is ours; while we hold it the other process waits.
    EXPECT_EQ("released", child.ask("release"));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m, 0));
    // The helper answers at once instead of blocking, so the test can ask while it holds the mutex
    // itself.
    EXPECT_EQ("busy", child.ask("take"));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ("held", child.ask("take"));

    child.end();
    // The abandonment is reported across processes as it is between threads, and again only to the
    // first new owner.
    EXPECT_EQ(WAIT_ABANDONED, WaitForSingleObject(m, 0));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m, 0));
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);
}

TEST_F(NamedMutex, OwnershipPassesBetweenProcessesAndIsRecursive) {
    HANDLE m = CreateMutex(nullptr, TRUE, "Обмен\\Почта"); // any bytes make a name
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(ERROR_SUCCESS, GetLastError());
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m, 0));
    // The mutex is held twice here when the helper starts, so its first line is "busy".
    Helper child({"mutex", "Обмен\\Почта"});
    EXPECT_EQ("busy", child.line());
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ("busy", child.ask("take")); // still held once
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ("held", child.ask("take"));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(m, 0));
    // The waiting thread becomes the owner, not this one, so no ReleaseMutex follows here.
    auto waited = WaitAsync(m, INFINITE);
    AwaitWaiters(m, 1);
    EXPECT_EQ("released", child.ask("release"));
    EXPECT_EQ(WAIT_OBJECT_0, waited.get());
    CloseHandle(m);
}

TEST_F(NamedMutex, AForkedChildIsAnotherProcess) {
    HANDLE m = CreateMutex(nullptr, TRUE, "Forked");
    ASSERT_NE(nullptr, m);
    // Runs a zero-length wait in a forked child and returns the result as an exit code: 0 for
    // taken, 1 for timed out, 2 for another answer. A child that did not exit normally gives -1.
    auto child = [m](bool release) {
        pid_t pid = fork();
        if (pid == 0) {
            DWORD r = WaitForSingleObject(m, 0);
            if (release && r == WAIT_OBJECT_0) ReleaseMutex(m);
            // _exit ends the child without running the parent's exit handlers or going on with the
            // test program.
            _exit(r == WAIT_OBJECT_0 ? 0 : r == WAIT_TIMEOUT ? 1 : 2);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(1, child(false)); // the parent's ownership did not go with the fork
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(0, child(true));
    // WAIT_OBJECT_0 and not WAIT_ABANDONED, because this child released the mutex before it ended.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m, 0));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(0, child(false)); // ends holding it
    EXPECT_EQ(WAIT_ABANDONED, WaitForSingleObject(m, 0));
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);
}

TEST_F(NamedMutex, ANamedBlockIsReplacedWholeAndStaysInTheLockFolder) {
    char buffer[16] = {};
    EXPECT_EQ(-1, orn::sync::ReadNamedBlock("SharedMainHWND", buffer, sizeof buffer));
    ASSERT_TRUE(orn::sync::WriteNamedBlock("SharedMainHWND", "12345678", 8));
    // The second block is shorter on purpose. Writing over the first in place would leave 8 bytes,
    // "abcd5678"; the read below must give 4.
    ASSERT_TRUE(orn::sync::WriteNamedBlock("SharedMainHWND", "abcd", 4));
    EXPECT_EQ(4, orn::sync::ReadNamedBlock("SharedMainHWND", buffer, sizeof buffer));
    // The length comes from the read's result, as the block is stored without a terminator.
    EXPECT_EQ("abcd", std::string(buffer, 4));

    // A name is a file name of the folder, whatever it holds; a link planted
    // under a block's name is replaced, never written through.
    ASSERT_TRUE(orn::sync::WriteNamedBlock("../outside", "x", 1));
    EXPECT_NE(0, access((locks.native() + "/../outside").c_str(), F_OK));
    test::TempDir elsewhere{"orn-elsewhere"};
    elsewhere.write("target", "kept");
    // A block's file is named "block-" plus its name, so the link sits exactly where "Planted"
    // would be stored.
    ASSERT_EQ(0, symlink(elsewhere.native("target").c_str(), (locks.native() + "/block-Planted").c_str()));
    // Reading does not follow the link either: its target holds "kept", yet the block counts as
    // absent.
    EXPECT_EQ(-1, orn::sync::ReadNamedBlock("Planted", buffer, sizeof buffer));
    ASSERT_TRUE(orn::sync::WriteNamedBlock("Planted", "new", 3));
    EXPECT_EQ(3, orn::sync::ReadNamedBlock("Planted", buffer, sizeof buffer));
    std::ifstream target(elsewhere.native("target"));
    std::string kept;
    std::getline(target, kept);
    EXPECT_EQ("kept", kept);
}

} // namespace
