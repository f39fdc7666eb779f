// The window core and the message maps: destruction order, queues, timers on
// the test clock, focus, threads, subclassing, reflection and command routing.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/scripted_ui.h"
#include "platform/win/afx.h"
#include "platform/win/thread.h"

namespace {

// Creates windows inside the test process and checks what reaches them, mostly as one exact
// sequence. The fixture points this pointer at its own vector, the helper windows' handlers append
// short strings such as "top:destroy" to it, and a test compares the whole vector with the
// expected one. Tests clear the log after their set-up where creation or focus would have added
// lines. Where a worker calls into a window of the test's thread, the test has to keep pumping
// until the worker is done, because the call is carried out there.
std::vector<std::string>* g_log = nullptr;

// A window that writes what it receives into the test's log.
class CLogWnd : public CWnd {
public:
    explicit CLogWnd(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
    // Set for objects made with new: PostNcDestroy then deletes them. It must stay false for a
    // window on the stack or one that is a member of another object.
    bool m_deleteOnNcDestroy = false;

protected:
    afx_msg void OnDestroy() {
        g_log->push_back(m_name + ":destroy");
        CWnd::OnDestroy();
    }
    afx_msg void OnNcDestroy() {
        // Written before the base call, because CWnd::OnNcDestroy ends in PostNcDestroy, which may
        // delete this object. No member may be touched after that call.
        g_log->push_back(m_name + ":ncdestroy");
        CWnd::OnNcDestroy();
    }
    void PostNcDestroy() override {
        g_log->push_back(m_name + ":post");
        if (m_deleteOnNcDestroy) delete this;
    }
    // The name of the other window; a window of another kind has none (the CWnd
    // handed in for it is no CLogWnd).
    static std::string NameOf(CWnd* w) {
        if (!w) return "-";
        const auto* log = dynamic_cast<CLogWnd*>(w);
        return log ? log->m_name : std::string("?");
    }
    afx_msg void OnSetFocus(CWnd* old) { g_log->push_back(m_name + ":set<" + NameOf(old) + ">"); }
    afx_msg void OnKillFocus(CWnd* next) { g_log->push_back(m_name + ":kill>" + NameOf(next)); }
    afx_msg void OnTimer(UINT_PTR id) { g_log->push_back(m_name + ":timer" + std::to_string(id)); }
    // The answer is ten times wParam, so a sender can tell that it came from this handler: 3 gives
    // 30.
    afx_msg LRESULT OnUser(WPARAM w, LPARAM) {
        g_log->push_back(m_name + ":user" + std::to_string(w));
        return static_cast<LRESULT>(w) * 10;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_TIMER()
ON_MESSAGE(WM_USER + 1, OnUser)
END_MESSAGE_MAP()

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override {
        // Has to come before g_log is cleared, since a CLogWnd destroyed here still writes its
        // lines through that pointer.
        for (HWND h : orn::wnd::TopLevelWindows())
            DestroyWindow(h);
        g_log = nullptr;
    }
    std::vector<std::string> log;
    // Plays the user: a test queues the answer to a message box beforehand and reads the box's
    // text or the current cursor afterwards.
    test::ScriptedUi ui;
};

// WM_DESTROY reaches the parent while its children still exist, and the parent's WM_NCDESTROY
// comes after theirs. Each window's PostNcDestroy directly follows its own WM_NCDESTROY, so the
// child is finished before the parent's last message.
TEST_F(WindowTest, DestructionRunsDestroyDownAndNcDestroyUpThenPostNcDestroy) {
    auto* top = new CLogWnd("top");
    top->m_deleteOnNcDestroy = true;
    ASSERT_TRUE(top->CreateEx(0, nullptr, "top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    CLogWnd child("child");
    ASSERT_TRUE(child.Create(nullptr, "c", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), top, 5));
    // Both handles are copied now: top deletes itself during DestroyWindow, and the child's m_hWnd
    // is null afterwards.
    HWND h = top->m_hWnd, c = child.m_hWnd;
    log.clear();
    DestroyWindow(h);
    std::vector<std::string> expected = {"top:destroy", "child:destroy", "child:ncdestroy",
                                         "child:post",  "top:ncdestroy", "top:post"};
    EXPECT_EQ(expected, log);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(nullptr, child.m_hWnd);                // the object let go of its window
    EXPECT_EQ(0, SendMessage(h, WM_USER + 1, 1, 0)); // a dead handle answers nothing and does not crash
}

// A window whose object holds a control that lives in another window's tree
// (a frame's field on a bar of the main window).
class CHolderWnd : public CLogWnd {
public:
    // The object deletes itself when its window goes, so it has to be made with new.
    CHolderWnd() : CLogWnd("holder") { m_deleteOnNcDestroy = true; }
    // A member of the holder by C++ lifetime, though its window becomes a child of bar. The object
    // therefore dies with the holder while its window still waits for bar's children to be told.
    CLogWnd field{"field"};

protected:
    void PostNcDestroy() override {
        // Copied to a local because the base call deletes this object. The line after it may use
        // the copy and the global log, but no member.
        const HWND f = field.m_hWnd;
        CLogWnd::PostNcDestroy(); // deletes this object, its field's with it
        // FromHandlePermanent looks up an attached object without making a temporary one. Null
        // therefore means that the field's destructor took its entry out of the handle map.
        g_log->push_back(CWnd::FromHandlePermanent(f) ? "field:still answered" : "field:plain");
    }
};

// The field's object is still alive for WM_DESTROY and logs it. Then holder:post deletes it, so
// the field window's WM_NCDESTROY leaves no line: bar:ncdestroy follows field:plain directly. The
// holder is created before bar and is told first, which opens this gap between object and window.
TEST_F(WindowTest, AControlWhoseObjectWentBeforeItsWindowIsNoLongerAnsweredByIt) {
    auto* top = new CLogWnd("top");
    top->m_deleteOnNcDestroy = true;
    ASSERT_TRUE(top->CreateEx(0, nullptr, "top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    auto* holder = new CHolderWnd;
    ASSERT_TRUE(holder->Create(nullptr, "h", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), top, 5));
    CLogWnd bar("bar");
    ASSERT_TRUE(bar.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, CRect(0, 20, 10, 30), top, 6));
    ASSERT_TRUE(holder->field.Create(nullptr, "f", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &bar, 7));
    const HWND field = holder->field.m_hWnd;
    log.clear();
    // The holder goes, and its field's object with it, before the bar's
    // children are told: the field's window is told as a plain window's.
    DestroyWindow(top->m_hWnd);
    std::vector<std::string> expected = {"top:destroy",      "holder:destroy", "bar:destroy", "field:destroy",
                                         "holder:ncdestroy", "holder:post",    "field:plain", "bar:ncdestroy",
                                         "bar:post",         "top:ncdestroy",  "top:post"};
    EXPECT_EQ(expected, log);
    EXPECT_FALSE(IsWindow(field));
}

TEST_F(WindowTest, PostedMessagesArriveInOrderAfterWhatIsSent) {
    CLogWnd w("w");
    ASSERT_TRUE(w.CreateEx(0, nullptr, "w", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    w.PostMessage(WM_USER + 1, 1);
    w.PostMessage(WM_USER + 1, 2);
    // A send on the window's own thread calls the handler directly and passes by the queue. It
    // logs 3 while 1 and 2 still wait, and returns 3 * 10 = 30.
    EXPECT_EQ(30, w.SendMessage(WM_USER + 1, 3));
    w.PostMessage(WM_USER + 1, 4);
    orn::wnd::PumpPending();
    std::vector<std::string> expected = {"w:user3", "w:user1", "w:user2", "w:user4"};
    EXPECT_EQ(expected, log);
}

// The clock moves by hand, so the due time can be checked to the millisecond. With a period of
// 1000, nothing fires at 999 and one message comes at 1000. The next 5000 cover five periods but
// give one more message, and the 5000 after KillTimer give none, which leaves two entries.
TEST_F(WindowTest, TimersFireOnTheTestClockOnceForEachPump) {
    orn::clock::UseTestClock(1700000000);
    CLogWnd w("w");
    ASSERT_TRUE(w.CreateEx(0, nullptr, "w", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    w.SetTimer(7, 1000);
    orn::clock::Advance(999);
    orn::wnd::PumpPending();
    EXPECT_TRUE(log.empty());
    orn::clock::Advance(1);
    orn::wnd::PumpPending();
    orn::clock::Advance(5000); // several periods pass: one message, as Windows coalesces them
    orn::wnd::PumpPending();
    w.KillTimer(7);
    orn::clock::Advance(5000);
    orn::wnd::PumpPending();
    std::vector<std::string> expected = {"w:timer7", "w:timer7"};
    EXPECT_EQ(expected, log);
    // Puts the real clock back for the tests that follow.
    orn::clock::UseRealClock();
}

TEST_F(WindowTest, FocusLossComesBeforeTheNextWindowsFocus) {
    CLogWnd top("top"), a("a"), b("b");
    ASSERT_TRUE(
        top.CreateEx(0, nullptr, "top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1));
    ASSERT_TRUE(b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, CRect(0, 20, 10, 30), &top, 2));
    a.SetFocus();
    // Drops the line that a logged when it took the focus, so that just the change from a to b is
    // compared.
    log.clear();
    b.SetFocus();
    // Each side is told of the other: a hears that b comes next, and b hears that a had the focus
    // before.
    std::vector<std::string> expected = {"a:kill>b", "b:set<a>"};
    EXPECT_EQ(expected, log);
    EXPECT_EQ(b.m_hWnd, GetFocus());
    // A disabled window cannot take the focus.
    a.EnableWindow(FALSE);
    // SetFocus answers the window that had the focus before, so null here means that the change
    // was refused.
    EXPECT_EQ(nullptr, a.SetFocus());
    EXPECT_EQ(b.m_hWnd, GetFocus());
}

// A field that keeps the focus while its text is wrong, as the typed fields do.
class CStickyWnd : public CLogWnd {
public:
    using CLogWnd::CLogWnd;
    // While false, the window takes the focus back each time it loses it. The test sets it to true
    // to let the focus go.
    bool valid = false;

protected:
    afx_msg void OnKillFocus(CWnd* next) {
        CLogWnd::OnKillFocus(next);
        // Runs inside the loss notice, so this is a focus change nested in the one under way. The
        // outer change has to notice it and must not go on to tell the other window that it has
        // the focus.
        if (!valid) SetFocus();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStickyWnd, CLogWnd)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

TEST_F(WindowTest, AWindowThatTakesTheFocusBackWhileLosingItKeepsIt) {
    CLogWnd top("top"), other("other");
    CStickyWnd sticky("sticky");
    ASSERT_TRUE(
        top.CreateEx(0, nullptr, "top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(sticky.Create(nullptr, "s", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1));
    ASSERT_TRUE(other.Create(nullptr, "o", WS_CHILD | WS_VISIBLE, CRect(0, 20, 10, 30), &top, 2));
    sticky.SetFocus();
    log.clear();
    other.SetFocus();
    EXPECT_EQ(sticky.m_hWnd, GetFocus());
    // A single line: the other window gets no WM_SETFOCUS, and the sticky one, which kept the
    // focus, is not given it anew.
    std::vector<std::string> expected = {"sticky:kill>other"};
    EXPECT_EQ(expected, log);
    sticky.valid = true;
    other.SetFocus();
    EXPECT_EQ(other.m_hWnd, GetFocus());
}

// Notes which thread ran its handler and answers wParam plus one, so 41 comes back as 42. The test
// reads ranOn on the same thread that writes it.
class CThreadWnd : public CWnd {
public:
    DWORD ranOn = 0;

protected:
    afx_msg LRESULT OnWork(WPARAM w, LPARAM) {
        ranOn = GetCurrentThreadId();
        return static_cast<LRESULT>(w) + 1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CThreadWnd, CWnd)
ON_MESSAGE(WM_USER + 2, OnWork)
END_MESSAGE_MAP()

TEST_F(WindowTest, AnotherThreadsMessageRunsOnTheOwningThreadAndItsBoxOnTheUiThread) {
    CThreadWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "t", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    std::atomic<LRESULT> result{0};
    std::atomic<int> answer{0};
    std::atomic<bool> done{false};
    // Queued before the worker starts, so the box finds its answer whenever it opens.
    ui.answer(IDOK);
    HWND h = w.m_hWnd;
    std::thread worker([&] {
        result = SendMessage(h, WM_USER + 2, 41, 0);
        answer = AfxMessageBox("Связь восстановлена", MB_OK | MB_ICONINFORMATION);
        done = true;
    });
    // Joining at once would deadlock, because the worker's SendMessage waits for this thread to
    // run the handler. The worker sets done as its last act, so the loop pumps for the message box
    // as well.
    while (!done) {
        orn::wnd::PumpPending();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(42, result);
    EXPECT_EQ(GetCurrentThreadId(), w.ranOn);
    EXPECT_EQ(IDOK, answer);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Связь восстановлена"), ui.messages()[0].text);
}

// What a worker hands to another thread is gone before the worker goes on:
// its code may lie in a module the worker unloads next.
TEST_F(WindowTest, AFunctionRunOnAnotherThreadIsDestroyedBeforeItsCallerGoesOn) {
    orn::wnd::PumpPending(); // this thread's queue exists
    // Hides the fixture's member of the same name: in this test it is a thread id.
    const DWORD ui = GetCurrentThreadId();
    auto probe = std::make_shared<int>(0);
    std::atomic<int> outlived{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // Many rounds, because a function destroyed too late depends on timing and might not show
        // in one.
        for (int i = 0; i < 500; ++i) {
            // The inner lambda holds its own copy of probe, which makes two owners during the
            // call. The plain increment needs no atomic, since the worker waits for each run
            // before it starts the next.
            orn::wnd::RunOnThread(ui, [probe] { ++*probe; });
            // The worker captures probe by reference, so a count of 1 means that the test's own
            // pointer is the sole owner left. A count of 2 would mean that a copy of the function
            // still lives.
            if (probe.use_count() != 1) ++outlived;
        }
        done = true;
    });
    while (!done) {
        orn::wnd::PumpPending();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(500, *probe);
    EXPECT_EQ(0, outlived.load());
}

// Notes the thread each state change of the window is made on.
class CStateWnd : public CWnd {
public:
    std::vector<std::pair<std::string, DWORD>> seen;

protected:
    afx_msg void OnEnable(BOOL enable) {
        seen.emplace_back(enable ? "enable" : "disable", GetCurrentThreadId());
    }
    afx_msg void OnShowWindow(BOOL show, UINT) {
        seen.emplace_back(show ? "show" : "hide", GetCurrentThreadId());
    }
    afx_msg void OnWindowPosChanged(WINDOWPOS*) { seen.emplace_back("pos", GetCurrentThreadId()); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStateWnd, CWnd)
ON_WM_ENABLE()
ON_WM_SHOWWINDOW()
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

TEST_F(WindowTest, AWorkerChangingAWindowHasTheChangeMadeOnTheWindowsThread) {
    CStateWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "t", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    HWND h = w.m_hWnd;
    // The observer hears each change on the thread the record belongs to.
    std::mutex mx;
    // Filled under the mutex, as the observer runs on whichever thread makes the change. It is
    // read without the lock once the worker has been joined and the observer replaced.
    std::vector<DWORD> observedOn;
    auto previous = orn::wnd::SetObserver([&](HWND of, orn::wnd::Event) {
        std::lock_guard lock(mx);
        if (of == h) observedOn.push_back(GetCurrentThreadId());
    });
    std::atomic<bool> done{false};
    // Each starts at the opposite of its expected answer, so a call that answered wrongly or never
    // ran fails the check. Plain variables are enough because they are read after the join.
    BOOL wasDisabled = TRUE, wasVisible = TRUE, moved = FALSE, texted = FALSE;
    std::thread worker([&] {
        // EnableWindow answers whether the window was disabled before, and ShowWindow whether it
        // was visible. A new window that is enabled and hidden gives FALSE to both.
        wasDisabled = EnableWindow(h, FALSE);
        wasVisible = ShowWindow(h, SW_SHOWNA);
        moved = MoveWindow(h, 5, 6, 70, 80, TRUE);
        texted = SetWindowText(h, "Загрузка");
        done = true;
    });
    while (!done) {
        orn::wnd::PumpPending();
        std::this_thread::yield();
    }
    worker.join();
    // The observer refers to locals of this test, so it has to be replaced before they go out of
    // scope.
    orn::wnd::SetObserver(previous);
    EXPECT_FALSE(observedOn.empty());
    for (DWORD thread : observedOn)
        EXPECT_EQ(GetCurrentThreadId(), thread);
    // The worker had each call's own answer, and the window its new state.
    EXPECT_FALSE(wasDisabled);
    EXPECT_FALSE(wasVisible);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(texted);
    EXPECT_FALSE(IsWindowEnabled(h));
    EXPECT_TRUE(IsWindowVisible(h));
    CRect r;
    GetWindowRect(h, &r);
    // MoveWindow takes a position and a size: 5 + 70 gives the right edge 75, and 6 + 80 the
    // bottom edge 86.
    EXPECT_EQ(CRect(5, 6, 75, 86), r);
    EXPECT_EQ(CString("Загрузка"), orn::wnd::RawText(h));
    std::vector<std::string> order;
    for (auto& [what, thread] : w.seen) {
        order.push_back(what);
        EXPECT_EQ(GetCurrentThreadId(), thread) << what;
    }
    // The text change adds no entry, because the class maps no handler for it. The three others
    // arrive in the order in which the worker made its calls.
    std::vector<std::string> expected = {"disable", "show", "pos"};
    EXPECT_EQ(expected, order);
    // On the window's own thread the call changes it at once.
    EXPECT_TRUE(EnableWindow(h, TRUE));
    EXPECT_TRUE(IsWindowEnabled(h));
}

// A user-interface thread with its own queue: thread messages reach its map.
class CWorkerUi : public CWinThread {
    // Lets AfxBeginThread create the object from its runtime class, without a constructor call in
    // the test.
    DECLARE_DYNCREATE(CWorkerUi)
public:
    // Static and atomic, because the new thread writes these and the test's thread reads them. The
    // test resets both before it starts the thread.
    static inline std::atomic<int> got{0};
    static inline std::atomic<DWORD> ranOn{0};
    BOOL InitInstance() override {
        ranOn = GetCurrentThreadId();
        // TRUE sends the thread on into its message loop; FALSE would end it without running the
        // loop.
        return TRUE;
    }

protected:
    afx_msg void OnJob(WPARAM w, LPARAM) {
        got += static_cast<int>(w);
        // A job of 0 adds nothing to the sum and serves as the order to leave the loop.
        if (w == 0) PostQuitMessage(0);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CWorkerUi, CWinThread)
BEGIN_MESSAGE_MAP(CWorkerUi, CWinThread)
ON_THREAD_MESSAGE(WM_USER + 5, OnJob)
END_MESSAGE_MAP()

TEST_F(WindowTest, UiThreadsRunTheirLoopAndWorkersTheirFunction) {
    CWorkerUi::got = 0;
    CWorkerUi::ranOn = 0;
    // Suspended at first, so the caller can keep the object before it runs.
    CWinThread* t = AfxBeginThread(RUNTIME_CLASS(CWorkerUi), 0, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, t);
    // Set while the thread is still suspended. Otherwise the object would delete itself when the
    // thread ends, and the handle and the delete below would use freed memory.
    t->m_bAutoDelete = FALSE;
    EXPECT_EQ(0u, CWorkerUi::ranOn.load());
    // ResumeThread answers the suspend count from before the call, which is 1 for a thread created
    // suspended.
    EXPECT_EQ(1u, t->ResumeThread());
    HANDLE handle = t->m_hThread;
    // The thread's queue exists once its loop runs; posting waits for it.
    while (!t->PostThreadMessage(WM_USER + 5, 2, 0))
        std::this_thread::yield();
    // Needs no retry, since the first post that succeeded showed that the queue exists. The jobs
    // 2, 3 and 0 add up to 5, and the last one ends the thread.
    t->PostThreadMessage(WM_USER + 5, 3, 0);
    t->PostThreadMessage(WM_USER + 5, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(handle, 10000));
    EXPECT_EQ(5, CWorkerUi::got.load());
    EXPECT_NE(GetCurrentThreadId(), CWorkerUi::ranOn.load());
    delete t;

    // Static so that the thread function can use it without a capture: just a lambda that captures
    // nothing converts to the plain function pointer that AfxBeginThread takes.
    static std::atomic<int> ran{0};
    static int nine = 9;
    ran = 0;
    CWinThread* w = AfxBeginThread(
        [](LPVOID p) -> UINT {
            ran = *static_cast<int*>(p);
            AfxEndThread(3); // ends the thread here
            // Would run if AfxEndThread returned. The checks for 9 in ran and for exit code 3, not
            // 0, show that it does not.
            ran = -1;
            return 0;
        },
        &nine, 0, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, w);
    w->m_bAutoDelete = FALSE;
    w->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(w->m_hThread, 10000));
    DWORD code = 0;
    GetExitCodeThread(w->m_hThread, &code);
    EXPECT_EQ(3u, code);
    EXPECT_EQ(9, ran.load());
    delete w;
}

// ---- reflection and command routing ----

enum : UINT { IDC_FIELD = 300, ID_CMD_FIRST = 500, ID_CMD_SAVE = 501, ID_CMD_LAST = 509 };
// The number of a registered message is known at run time only, so the map takes this variable
// through ON_REGISTERED_MESSAGE, not a constant through ON_MESSAGE.
UINT g_refreshMessage = RegisterWindowMessage("OrnRefresh");

class CReflectEdit : public CEdit {
public:
    BOOL passOn = FALSE;

protected:
    afx_msg BOOL OnChangeReflect() {
        g_log->push_back("edit:change");
        // TRUE ends the routing at the control; FALSE lets the parent's own EN_CHANGE handler run
        // as well.
        return !passOn ? TRUE : FALSE;
    }
    // Returns nothing, so it has no way to pass the notice on: a handler mapped with plain
    // ON_CONTROL_REFLECT counts as having dealt with it.
    afx_msg void OnKillFocusReflect() { g_log->push_back("edit:kill"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectEdit, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeReflect)
ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

class CHostWnd : public CWnd {
public:
    BOOL saveEnabled = TRUE;

protected:
    afx_msg void OnFieldChange() { g_log->push_back("host:change"); }
    afx_msg void OnFieldKill() { g_log->push_back("host:kill"); }
    afx_msg void OnCommandRange(UINT id) { g_log->push_back("host:cmd" + std::to_string(id)); }
    // Asked when the command arrives, before its handler is run, so that a command disabled here
    // does not reach OnCommandRange.
    afx_msg void OnUpdateSave(CCmdUI* ui) { ui->Enable(saveEnabled); }
    afx_msg LRESULT OnRefresh(WPARAM w, LPARAM) {
        g_log->push_back("host:refresh" + std::to_string(w));
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
ON_EN_CHANGE(IDC_FIELD, OnFieldChange)
ON_EN_KILLFOCUS(IDC_FIELD, OnFieldKill)
ON_COMMAND_RANGE(ID_CMD_FIRST, ID_CMD_LAST, OnCommandRange)
ON_UPDATE_COMMAND_UI(ID_CMD_SAVE, OnUpdateSave)
ON_REGISTERED_MESSAGE(g_refreshMessage, OnRefresh)
END_MESSAGE_MAP()

TEST_F(WindowTest, ReflectedNotificationsReachTheControlFirst) {
    CHostWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CReflectEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), &host, IDC_FIELD));
    log.clear();
    edit.SetWindowText("a"); // handled by the control: the parent does not see it
    edit.passOn = TRUE;
    edit.SetWindowText("b"); // the _EX handler passes it on
    edit.SetFocus();
    host.SetFocus(); // a plain reflected handler ends it
    // Two changes at the control but one at the host, for "b". There is no host:kill, although the
    // host maps EN_KILLFOCUS for the same id.
    std::vector<std::string> expected = {"edit:change", "edit:change", "host:change", "edit:kill"};
    EXPECT_EQ(expected, log);
}

// The range runs from 500 to 509 with both ends included, so 501 and 509 are logged and 510 is
// not. The second 501 leaves no line either, because saveEnabled is FALSE by then.
TEST_F(WindowTest, CommandsRouteThroughRangesUpdateHandlersAndRegisteredMessages) {
    CHostWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr));
    host.SendMessage(WM_COMMAND, ID_CMD_SAVE);
    host.SendMessage(WM_COMMAND, ID_CMD_LAST);
    host.SendMessage(WM_COMMAND, ID_CMD_LAST + 1); // outside the range: nobody
    host.saveEnabled = FALSE;
    host.SendMessage(WM_COMMAND, ID_CMD_SAVE); // disabled by its update handler: not run
    EXPECT_EQ(1, host.SendMessage(g_refreshMessage, 3));
    std::vector<std::string> expected = {"host:cmd501", "host:cmd509", "host:refresh3"};
    EXPECT_EQ(expected, log);
}

// Registered formats: one id a name whatever its letter case, from 0xC000, in
// the table the registered messages use.
TEST_F(WindowTest, RegisteredFormatsGiveOneIdANameSharedWithMessages) {
    const UINT tree = RegisterClipboardFormat("OrnTestDragFormat");
    EXPECT_GE(tree, 0xC000u);
    EXPECT_EQ(tree, RegisterClipboardFormat("orntestdragformat"));
    EXPECT_EQ(tree, RegisterWindowMessage("OrnTestDragFormat"));
    EXPECT_NE(tree, RegisterClipboardFormat("OrnTestDragFormat2"));
    EXPECT_EQ(0u, RegisterClipboardFormat(""));
}

// Notifications through WM_NOTIFY: the parent's map, and the control's own reflected handler.
class CTabs : public CTabCtrl {
public:
    int changes = 0;

protected:
    afx_msg BOOL OnSelChangeReflect(NMHDR*, LRESULT*) {
        ++changes;
        return FALSE; // the parent hears of it too
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTabs, CTabCtrl)
ON_NOTIFY_REFLECT_EX(TCN_SELCHANGE, OnSelChangeReflect)
END_MESSAGE_MAP()

class CTabHost : public CWnd {
public:
    bool allow = false;
    int heard = 0;

protected:
    // A TRUE result of TCN_SELCHANGING forbids the change, so the result is the inverse of allow.
    afx_msg void OnSelChanging(NMHDR* nm, LRESULT* result) {
        g_log->push_back("changing" + std::to_string(nm->idFrom));
        *result = allow ? FALSE : TRUE;
    }
    // Adds the control's id, not 1, so the total checks both the sender and the count: one notice
    // from control 40 gives 40, two would give 80.
    afx_msg void OnSelChange(UINT id, NMHDR*, LRESULT*) { heard += static_cast<int>(id); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTabHost, CWnd)
ON_NOTIFY(TCN_SELCHANGING, 40, OnSelChanging)
ON_NOTIFY_RANGE(TCN_SELCHANGE, 40, 49, OnSelChange)
END_MESSAGE_MAP()

TEST_F(WindowTest, NotificationsReachTheParentsMapAndTheControlsReflection) {
    CTabHost host;
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CTabs tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &host, 40));
    tabs.InsertItem(0, "Первая");
    tabs.InsertItem(1, "Вторая");
    RECT r;
    tabs.GetItemRect(1, &r);
    // One pixel inside the second tab's rectangle, so that the click does not fall on the border
    // between the tabs.
    orn::wnd::Click(tabs.m_hWnd, POINT{r.left + 1, r.top + 1});
    orn::wnd::PumpPending();
    EXPECT_EQ(0, tabs.GetCurSel()); // refused by the parent
    host.allow = true;
    orn::wnd::Click(tabs.m_hWnd, POINT{r.left + 1, r.top + 1});
    orn::wnd::PumpPending();
    EXPECT_EQ(1, tabs.GetCurSel());
    EXPECT_EQ(1, tabs.changes);
    EXPECT_EQ(40, host.heard);
    // Both clicks ask the parent first. Just the second is allowed and goes on to TCN_SELCHANGE,
    // which the control counts once and then passes to the host.
    std::vector<std::string> expected = {"changing40", "changing40"};
    EXPECT_EQ(expected, log);
}

// A tree that greys its read-only nodes while it is drawn.
class CGreyTree : public CTreeCtrl {
protected:
    // Works in two stages. At the start of painting it asks for a notice for each item, without
    // which the tree would send none. When an item is about to be drawn, it changes the text
    // colour if the item's data is 1.
    afx_msg void OnCustomDraw(NMHDR* nm, LRESULT* result) {
        // The structure begins with the NMHDR, so for a tree's NM_CUSTOMDRAW the pointer can be
        // read as the larger type.
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(nm);
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW;
            return;
        }
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.lItemlParam == 1)
            cd->clrText = GetSysColor(COLOR_GRAYTEXT);
        *result = CDRF_DODEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CGreyTree, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

TEST_F(WindowTest, CustomDrawColoursTheItemsThatTheTreeDraws) {
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CGreyTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 50));
    HTREEITEM open = tree.InsertItem("Открытый");
    HTREEITEM locked = tree.InsertItem("Только чтение");
    // The value 1 is the mark that OnCustomDraw looks for in lItemlParam; 0 leaves the item its
    // usual colour.
    tree.SetItemData(locked, 1);
    tree.SetItemData(open, 0);
    tree.UpdateWindow();
    orn::gdi::Recording picture = orn::gdi::Picture(tree.m_hWnd);
    const orn::gdi::Operation* grey = picture.FindText("Только чтение");
    const orn::gdi::Operation* plain = picture.FindText("Открытый");
    // Stops here if either text was not drawn, as both pointers are read below, and prints the
    // recording to show what was.
    ASSERT_TRUE(grey && plain) << picture.Describe();
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), grey->textColor);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), plain->textColor);
}

TEST_F(WindowTest, ReplacedProcedureSeesTheMessageFirstAndCallsThePreviousOne) {
    // Static because the procedure is a lambda without captures and can reach only such variables.
    static WNDPROC previous = nullptr;
    static int seen = 0;
    seen = 0;
    HWND edit =
        CreateWindowEx(0, WC_EDIT, "", WS_OVERLAPPED, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    // SetWindowLongPtr answers the procedure it replaces, and the new one needs it to pass
    // messages on. The unary plus turns the lambda into a plain function pointer that can be cast.
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
        edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_CHAR) {
                ++seen;
                // Returning without calling the previous procedure keeps the character from the
                // edit. Both characters are counted as seen, but just "a" ends up in the text.
                if (w == 'x') return 0; // swallowed
            }
            return CallWindowProc(previous, h, m, w, l);
        })));
    SendMessage(edit, WM_CHAR, 'a', 0);
    SendMessage(edit, WM_CHAR, 'x', 0);
    char buf[16];
    GetWindowText(edit, buf, sizeof buf);
    EXPECT_STREQ("a", buf);
    EXPECT_EQ(2, seen);
    DestroyWindow(edit);
}

TEST_F(WindowTest, WaitCursorShowsWhileItLivesAndNests) {
    {
        // The inner cursor begins and ends while this one lives, and its end must not bring the
        // arrow back.
        CWaitCursor outer;
        { CWaitCursor inner; }
        EXPECT_EQ(IDC_WAIT, ui.Cursor()); // the outer one still waits
    }
    EXPECT_EQ(IDC_ARROW, ui.Cursor());
}

TEST_F(WindowTest, TheObserverHearsEveryVisibleChangeAfterItHappened) {
    std::vector<std::pair<HWND, orn::wnd::Event>> events;
    std::vector<bool> visibleAtShow;
    auto previous = orn::wnd::SetObserver([&](HWND h, orn::wnd::Event e) {
        events.emplace_back(h, e);
        // Asked inside the callback, because a look afterwards could not tell whether the window
        // was already visible when the event was reported.
        if (e == orn::wnd::Event::Shown) visibleAtShow.push_back(IsWindowVisible(h) != FALSE);
    });
    HWND w =
        CreateWindowEx(0, WC_STATIC, "a", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOW);
    SetWindowText(w, "b");
    MoveWindow(w, 5, 5, 20, 20, TRUE);
    EnableWindow(w, FALSE);
    DestroyWindow(w);
    // Has to happen before events and visibleAtShow go out of scope, since the observer writes to
    // both.
    orn::wnd::SetObserver(previous);
    auto has = [&](orn::wnd::Event e) {
        for (auto& [h, ev] : events)
            if (h == w && ev == e) return true;
        return false;
    };
    using E = orn::wnd::Event;
    for (E e : {E::Created, E::Shown, E::Text, E::Moved, E::Enabled, E::Destroyed})
        EXPECT_TRUE(has(e)) << static_cast<int>(e);
    ASSERT_FALSE(visibleAtShow.empty());
    EXPECT_TRUE(visibleAtShow[0]);
    // The destruction has to be the last thing reported, with no event for any window after it.
    EXPECT_EQ(E::Destroyed, events.back().second);
}

} // namespace
