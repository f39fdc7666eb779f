// The statement attachment request from the journal's window, as the user
// adds it: the journal of type 400 opened as the host opens it, Insert, the
// form of Garvolt (loaded by the journal by the type's module name) typed key
// by key, and the new query found in the journal's grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "../resources.h"
#include "core/ostrevan/globaldata.h"
#include "platform/grid/core.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/querytype.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using PFN_RUNQUERY = CFrameWnd* (*)(sQueryType, CWnd*, BOOL, BOOL);
using PFN_RUNNINGLOADERS = long (*)();

// The journal's command "Добавить" of its window.
constexpr UINT kJournalAdd = 2420;

class JournalAdd : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    HMODULE journal = nullptr;
    std::optional<std::string> keptTmpDir;

    void SetUp() override {
        // What the journal writes into the temporary folder stays in the test's own.
        if (const char* kept = std::getenv("TMPDIR")) keptTmpDir = kept;
        const std::string tmp = orn::path::NativeString(session.installation().path("tmp"));
        std::filesystem::create_directories(tmp);
        setenv("TMPDIR", tmp.c_str(), 1);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        journal = LoadLibrary("Raventhal.dll");
        ASSERT_NE(nullptr, journal);
    }
    void TearDown() override {
        WaitLoaded();
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        if (journal) FreeLibrary(journal);
        if (keptTmpDir)
            setenv("TMPDIR", keptTmpDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    void WaitLoaded() {
        auto running = reinterpret_cast<PFN_RUNNINGLOADERS>(GetProcAddress(journal, "_Z14RunningLoadersv"));
        MSG msg;
        for (;;) {
            while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            if (!running || running() == 0) break;
            ::WaitMessage();
        }
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // The journal's grid among the frame's windows.
    static CGXGridCore* FindGrid(HWND parent) {
        for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(h))) return grid;
            if (CGXGridCore* inner = FindGrid(h)) return inner;
        }
        return nullptr;
    }
};

TEST_F(JournalAdd, TheNewRequestIsTypedInGarvoltsFormAndFoundInTheGrid) {
    sQueryType type;
    type.QueryType = 400;
    ASSERT_EQ(1, type.Load(&test::database()));
    GetGlobalData()->IntervalDay = 20000;
    auto run = reinterpret_cast<PFN_RUNQUERY>(GetProcAddress(journal, "RunQuery"));
    ASSERT_NE(nullptr, run);
    CFrameWnd* frame = run(type, main, FALSE, FALSE);
    ASSERT_NE(nullptr, frame);
    WaitLoaded();
    CGXGridCore* grid = FindGrid(frame->GetSafeHwnd());
    ASSERT_NE(nullptr, grid);
    const ROWCOL before = grid->GetRowCount();

    int forms = 0;
    ui.onDialog(garvolt::IDD_ATTACH_SET, [&](test::Dialog& d) {
        ++forms;
        d.retype(garvolt::IDC_DATE1, "01032024");
        d.retype(garvolt::IDC_DATE2, "05032024");
        d.click(IDOK);
    });
    frame->SendMessage(WM_COMMAND, kJournalAdd, 0);
    WaitLoaded();
    ASSERT_EQ(1, forms);
    test::StoredQuery q = test::lastQuery();
    ASSERT_TRUE(q.exists());
    EXPECT_EQ(400, q.type());
    EXPECT_EQ("05.03.2024", q.param("Date2"));

    ASSERT_EQ(before + 1, grid->GetRowCount());
    bool found = false;
    const std::string id = std::to_string(q.id());
    for (ROWCOL r = 1; r <= grid->GetRowCount() && !found; ++r)
        for (ROWCOL c = 1; c <= grid->GetColCount() && !found; ++c)
            found = std::string(grid->GetValueRowCol(r, c).GetString()) == id;
    EXPECT_TRUE(found) << "the new query's ID in a cell of the grid";
}

} // namespace
