// The progress thread as a journal uses it: a worker reports its range and
// position, the user presses "Отмена" in the progress window, the worker
// finishes, and the caller's window comes back enabled with its message.
#include <gtest/gtest.h>

#include <atomic>

#include "progress.h"
#include "testing/scripted_ui.h"
#include "platform/win/afx.h"
#include "platform/win/sync.h"

namespace {

constexpr UINT kDone = WM_APP + 1;     // the caller's chosen end message
constexpr UINT kReported = WM_APP + 2; // the worker has reported and waits
constexpr UINT kStopSeen = WM_APP + 3; // the worker has seen the stop request

// The window that starts an operation: it counts the messages it receives.
class CallerWnd : public CWnd {
public:
    int done = 0;
    int reported = 0;
    int stopSeen = 0;

    explicit CallerWnd(bool visible = true) {
        CreateEx(0, AfxRegisterWndClass(0), "Журнал", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 100,
                 80, 600, 400, nullptr, nullptr);
    }
    ~CallerWnd() override {
        if (GetSafeHwnd()) DestroyWindow();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kDone) return ++done, 0;
        if (message == kReported) return ++reported, 0;
        if (message == kStopSeen) return ++stopSeen, 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// One operation: what the worker is told and what it saw.
struct Operation {
    HWND caller = nullptr;
    long lower = 0, upper = 200, pos = 50;
    CString info = "Загрузка документов";
    bool waitForStop = true;                                    // run until the user stops it
    HANDLE finish = CreateEvent(nullptr, TRUE, FALSE, nullptr); // let a stopped worker end
    std::atomic<HWND> dialog{nullptr};
    std::atomic<HANDLE> stopEvent{nullptr};
    std::atomic<DWORD> dialogThread{0};
    std::atomic<bool> finished{false};
    CString stopEventName;
    ~Operation() { CloseHandle(finish); }
};

UINT Worker(LPVOID param) {
    auto* pair = static_cast<sThreadProgressPair*>(param);
    CThreadProgress* progress = pair->pProgress;
    auto* op = static_cast<Operation*>(pair->pParam);
    op->dialog = progress->GetDialog()->GetSafeHwnd();
    op->dialogThread = GetWindowThreadProcessId(op->dialog, nullptr);
    op->stopEvent = progress->GetStopEvent();
    op->stopEventName = progress->GetStopEventName();
    progress->SetRange(op->lower, op->upper);
    progress->SetPos(op->pos);
    progress->SetInfoText(op->info);
    ::PostMessage(op->caller, kReported, 0, 0);
    if (op->waitForStop) {
        WaitForSingleObject(progress->GetStopEvent(), INFINITE);
        ::PostMessage(op->caller, kStopSeen, 0, 0);
        WaitForSingleObject(op->finish, INFINITE);
    }
    // The worker's duty at its end.
    op->finished = true;
    SetEvent(progress->GetStopEvent());
    ::SendMessage(progress->GetDialog()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    return 0;
}

// Runs this thread's message loop until the condition holds.
template <class Condition> void PumpUntil(Condition condition) {
    MSG msg;
    while (!condition() && ::GetMessage(&msg, nullptr, 0, 0)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// A user's click on the progress window's "Отмена", on the window's own thread.
void PressCancel(const Operation& op) {
    HWND dialog = op.dialog;
    orn::wnd::RunOnThread(op.dialogThread, [dialog] { test::Dialog(dialog).click(IDCANCEL); });
}

CString ItemText(HWND dialog, int id) {
    char buffer[256] = "";
    ::GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return CString(buffer);
}

bool Signalled(HANDLE event) {
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

class ThreadProgress : public ::testing::Test {
protected:
    test::ScriptedUi ui;
};

TEST_F(ThreadProgress, CancelStopsTheWorkerAndGivesTheCallerBackOnce) {
    CallerWnd caller;
    Operation op;
    op.caller = caller.GetSafeHwnd();
    ASSERT_NE(0, StdThreadProgress(&caller, Worker, &op, kDone));
    PumpUntil([&] { return caller.reported == 1; });

    HWND dialog = op.dialog;
    EXPECT_FALSE(caller.IsWindowEnabled());
    EXPECT_TRUE(::IsWindowVisible(dialog));
    EXPECT_EQ("25%", ItemText(dialog, IDC_THREADPROGRESS_PERCENT));
    EXPECT_EQ("Загрузка документов", ItemText(dialog, IDC_THREADPROGRESS_INFO));
    EXPECT_EQ(0, op.stopEventName.Find(THREADPROGRESS_STOPEVENT_PREFIX));

    // Centred over the caller, never above or left of its corner.
    CRect callerRect, dialogRect;
    caller.GetWindowRect(&callerRect);
    ::GetWindowRect(dialog, &dialogRect);
    EXPECT_EQ(callerRect.left + (callerRect.Width() - dialogRect.Width()) / 2, dialogRect.left);
    EXPECT_EQ(callerRect.top + (callerRect.Height() - dialogRect.Height()) / 2, dialogRect.top);

    // "Отмена" asks the worker to stop; the window stays until it has finished.
    PressCancel(op);
    PumpUntil([&] { return caller.stopSeen == 1; });
    EXPECT_TRUE(::IsWindow(dialog));
    EXPECT_FALSE(caller.IsWindowEnabled());
    EXPECT_EQ(0, caller.done);

    SetEvent(op.finish);
    PumpUntil([&] { return caller.done == 1; });
    EXPECT_TRUE(op.finished);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_TRUE(caller.IsWindowEnabled());
    EXPECT_EQ(caller.GetSafeHwnd(), ::GetActiveWindow());
    orn::wnd::PumpPending();
    EXPECT_EQ(1, caller.done);
}

TEST_F(ThreadProgress, CancelInOneWindowLeavesAnotherOperationRunning) {
    CallerWnd journal, dictionary;
    Operation first, second;
    first.caller = journal.GetSafeHwnd();
    second.caller = dictionary.GetSafeHwnd();
    ASSERT_NE(0, StdThreadProgress(&journal, Worker, &first, kDone));
    ASSERT_NE(0, StdThreadProgress(&dictionary, Worker, &second, kDone));
    PumpUntil([&] { return journal.reported == 1 && dictionary.reported == 1; });
    EXPECT_NE(first.stopEventName, second.stopEventName);

    PressCancel(first);
    SetEvent(first.finish);
    PumpUntil([&] { return journal.done == 1; });

    // The second operation neither saw a stop request nor lost its window.
    EXPECT_FALSE(Signalled(second.stopEvent));
    EXPECT_FALSE(second.finished);
    EXPECT_EQ(0, dictionary.stopSeen);
    EXPECT_TRUE(::IsWindow(second.dialog));
    EXPECT_FALSE(dictionary.IsWindowEnabled());
    EXPECT_TRUE(journal.IsWindowEnabled());

    PressCancel(second);
    SetEvent(second.finish);
    PumpUntil([&] { return dictionary.done == 1; });
    EXPECT_TRUE(dictionary.IsWindowEnabled());
    EXPECT_EQ(1, journal.done);
}

TEST_F(ThreadProgress, CloseRequestWhileRunningIsOnlyAStopRequest) {
    CallerWnd caller;
    Operation op;
    op.caller = caller.GetSafeHwnd();
    ASSERT_NE(0, StdThreadProgress(&caller, Worker, &op, kDone));
    PumpUntil([&] { return caller.reported == 1; });

    ::SendMessage(op.dialog, WM_CLOSE, 0, 0);
    PumpUntil([&] { return caller.stopSeen == 1; });
    EXPECT_TRUE(::IsWindow(op.dialog));
    SetEvent(op.finish);
    PumpUntil([&] { return caller.done == 1; });
    EXPECT_TRUE(caller.IsWindowEnabled());
}

// The percentage shown for a position within a range.
TEST_F(ThreadProgress, PercentageFollowsTheRange) {
    struct Case {
        long lower, upper, pos;
        const char* shown;
    } cases[] = {
        {0, 200, 50, "25%"},       {100, 300, 200, "50%"}, {0, 3, 2, "66%"},
        {0, 100000, 99999, "99%"}, {0, 200, 200, "100%"},  {10, 10, 10, "0%"}, // an empty range shows 0%
    };
    for (const Case& c : cases) {
        CallerWnd caller;
        Operation op;
        op.caller = caller.GetSafeHwnd();
        op.lower = c.lower;
        op.upper = c.upper;
        op.pos = c.pos;
        ASSERT_NE(0, StdThreadProgress(&caller, Worker, &op, kDone));
        PumpUntil([&] { return caller.reported == 1; });
        EXPECT_EQ(c.shown, ItemText(op.dialog, IDC_THREADPROGRESS_PERCENT))
            << c.lower << ".." << c.upper << " at " << c.pos;
        // The bar takes the whole range, also beyond 65535 steps.
        HWND bar = ::GetDlgItem(op.dialog, IDC_THREADPROGRESS_BAR);
        PBRANGE range{};
        ::SendMessage(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(c.lower, range.iLow);
        EXPECT_EQ(c.upper, range.iHigh);
        EXPECT_EQ(c.pos, ::SendMessage(bar, PBM_GETPOS, 0, 0));
        PressCancel(op);
        SetEvent(op.finish);
        PumpUntil([&] { return caller.done == 1; });
    }
}

// A hidden caller is neither disabled nor covered by a shown progress window.
TEST_F(ThreadProgress, HiddenCallerStaysEnabled) {
    CallerWnd caller(false);
    Operation op;
    op.caller = caller.GetSafeHwnd();
    ASSERT_NE(0, StdThreadProgress(&caller, Worker, &op, kDone));
    PumpUntil([&] { return caller.reported == 1; });
    EXPECT_TRUE(caller.IsWindowEnabled());
    EXPECT_FALSE(::IsWindowVisible(op.dialog));
    ::SendMessage(op.dialog, WM_CLOSE, 0, 0);
    SetEvent(op.finish);
    PumpUntil([&] { return caller.done == 1; });
}

// A worker that finishes on its own closes the window and reports the end.
TEST_F(ThreadProgress, WorkerThatEndsItselfClosesTheWindow) {
    CallerWnd caller;
    Operation op;
    op.caller = caller.GetSafeHwnd();
    op.waitForStop = false;
    ASSERT_NE(0, StdThreadProgress(&caller, Worker, &op, kDone));
    PumpUntil([&] { return caller.done == 1; });
    EXPECT_TRUE(caller.IsWindowEnabled());
    EXPECT_TRUE(op.finished);
    EXPECT_FALSE(::IsWindow(op.dialog));
}

} // namespace
