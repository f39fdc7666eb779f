// The statement frame with its two panes and the loader of its document: the
// form's width kept in the profile, the wheel swallowed, closing refused while
// a load runs, a second load refused, the view told when a load ends.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>

#include "core/ostrevan/globaldata.h"
#include "loader.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/profile.h"
#include "splitterframe.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

namespace {

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    CStatementLoader loader;
    BOOL CanCloseFrame(CFrameWnd*) override { return loader.IsBusy() ? FALSE : TRUE; }
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)

class TestForm : public CView {
    DECLARE_DYNCREATE(TestForm)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(TestForm, CView)

class TestGrid : public CBaseGridView {
    DECLARE_DYNCREATE(TestGrid)
public:
    TestGrid() { m_nColCount = 2; }
    int loaded = 0;
    CString GetClassNameA() override { return "CTestStatementGrid"; }
    char* GetTitleWnd(char* buffer) override {
        std::strcpy(buffer, "Выписка");
        return buffer;
    }
    TestDoc* Doc() { return static_cast<TestDoc*>(GetDocument()); }

protected:
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM) {
        ++loaded;
        return 0;
    }
    afx_msg void OnDestroy() {
        if (Doc()) Doc()->loader.Wait();
        CBaseGridView::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestGrid, CBaseGridView)
BEGIN_MESSAGE_MAP(TestGrid, CBaseGridView)
ON_MESSAGE(WM_STATEMENT_LOADED, OnLoaded)
ON_WM_DESTROY()
END_MESSAGE_MAP()

class TestFrame : public CStatementSplitFrame {
public:
    TestFrame() : CStatementSplitFrame(1, 0, "Полученные документы", nullptr, 0, "CTestSplitFrame") {}
    TestDoc* doc = nullptr;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override {
        doc = new TestDoc;
        return CreatePanes(RUNTIME_CLASS(TestForm), RUNTIME_CLASS(TestGrid), doc);
    }
};

class StatementFrame : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Тест"};
    CMDIFrameWnd* main = nullptr;

    void SetUp() override {
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Главное", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 800)));
        AfxGetApp()->m_pMainWnd = main;
    }
    void TearDown() override {
        AfxGetApp()->m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
    }
    TestFrame* Open() {
        auto* frame = new TestFrame;
        if (!frame->Create(nullptr, "Выписка", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                           CRect(0, 0, 600, 400), main))
            return nullptr;
        frame->InitialUpdateFrame(nullptr, TRUE);
        return frame;
    }
    static int FormWidth(TestFrame* frame) {
        int current = 0, minimum = 0;
        frame->Splitter().GetColumnInfo(0, current, minimum);
        return current;
    }
    static void Pump() {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
};

TEST_F(StatementFrame, TheFormsWidthIsAThirdUntilTheUserKeepsAnother) {
    GetGlobalData()->DefaultWindow = 0;
    TestFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    CRect client;
    frame->GetClientRect(&client);
    const int third = client.Width() / 3;
    EXPECT_EQ(third, FormWidth(frame));
    EXPECT_NE(nullptr, dynamic_cast<TestForm*>(frame->FormPane()));
    EXPECT_EQ(frame->FormPane(), frame->GetActiveView());
    // The user drags the bar to 250; closing keeps it, the next window opens with it.
    frame->Splitter().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(third + 2, 10));
    frame->Splitter().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(250, 10));
    EXPECT_EQ(250, FormWidth(frame));
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(250u, orn::profile::GetInt("Windows\\CTestSplitFrame", "SplitterPos", 0));
    frame = Open();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(250, FormWidth(frame));
    // The mouse wheel is taken and changes nothing.
    EXPECT_EQ(1, frame->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0));
    EXPECT_EQ(1, frame->Splitter().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0));
    EXPECT_EQ(250, FormWidth(frame));
    frame->DestroyWindow();
    // With the default-window option the saved width is not used, but still written.
    GetGlobalData()->DefaultWindow = 1;
    frame = Open();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(third, FormWidth(frame));
    frame->DestroyWindow();
    EXPECT_EQ(static_cast<UINT>(third), orn::profile::GetInt("Windows\\CTestSplitFrame", "SplitterPos", 0));
}

TEST_F(StatementFrame, OneLoadAtATimeAndNoClosingMeanwhile) {
    TestFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    auto* grid = dynamic_cast<TestGrid*>(frame->GridPane());
    ASSERT_NE(nullptr, grid);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> runs{0};
    grid->BeginWait1();
    ASSERT_TRUE(frame->doc->loader.Start(grid, [&] {
        ++runs;
        gate.wait();
    }));
    // A second refresh while the first runs starts nothing and ends its own wait.
    grid->BeginWait1();
    EXPECT_FALSE(frame->doc->loader.Start(grid, [&] { ++runs; }));
    EXPECT_FALSE(grid->IsWaiting());
    // The user closes the window: the document refuses while the load runs.
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(::IsWindow(frame->m_hWnd));
    grid->BeginWait1();
    release.set_value();
    test::Dialog(frame->m_hWnd).pumpUntil([&] { return grid->loaded == 1; });
    EXPECT_FALSE(grid->IsWaiting());
    EXPECT_EQ(1, runs.load());
    EXPECT_FALSE(frame->doc->loader.IsBusy());
    // A new load may start once the last has ended.
    grid->BeginWait1();
    EXPECT_TRUE(frame->doc->loader.Start(grid, [&] { ++runs; }));
    test::Dialog(frame->m_hWnd).pumpUntil([&] { return grid->loaded == 2; });
    EXPECT_EQ(2, runs.load());
    const HWND hwnd = frame->m_hWnd;
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindow(hwnd));
}

} // namespace
