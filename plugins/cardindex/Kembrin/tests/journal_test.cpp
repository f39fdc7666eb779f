// The card-index requests from the journal's window, as the user adds them:
// the journal of the type opened as the host opens it, its command "Добавить",
// the form of the type's plug-in (loaded by the journal by the module name)
// filled, and the new query found in the journal's grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "../resources.h"
#include "plugins/cardindex/Pellamar/resources.h"
#include "plugins/cardindex/Ulvestra/resources.h"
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

class CardIndexJournal : public ::testing::Test {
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
    // Opens the type's journal, adds a query through its form and answers the
    // new query, found in the grid.
    test::StoredQuery Add(long typeNo, UINT form, test::ScriptedUi::Handler fill) {
        sQueryType type;
        type.QueryType = typeNo;
        EXPECT_EQ(1, type.Load(&test::database()));
        GetGlobalData()->IntervalDay = 20000;
        auto run = reinterpret_cast<PFN_RUNQUERY>(GetProcAddress(journal, "RunQuery"));
        EXPECT_NE(nullptr, run);
        CFrameWnd* frame = run ? run(type, main, FALSE, FALSE) : nullptr;
        EXPECT_NE(nullptr, frame);
        if (!frame) return test::StoredQuery();
        WaitLoaded();
        CGXGridCore* grid = FindGrid(frame->GetSafeHwnd());
        EXPECT_NE(nullptr, grid);
        if (!grid) return test::StoredQuery();
        const ROWCOL before = grid->GetRowCount();
        int forms = 0;
        ui.onDialog(form, [&](test::Dialog& d) {
            ++forms;
            fill(d);
        });
        frame->SendMessage(WM_COMMAND, kJournalAdd, 0);
        WaitLoaded();
        EXPECT_EQ(1, forms);
        test::StoredQuery q = test::lastQuery();
        EXPECT_EQ(typeNo, q.type());
        EXPECT_EQ(before + 1, grid->GetRowCount());
        bool found = false;
        const std::string id = std::to_string(q.id());
        for (ROWCOL r = 1; r <= grid->GetRowCount() && !found; ++r)
            for (ROWCOL c = 1; c <= grid->GetColCount() && !found; ++c)
                found = std::string(grid->GetValueRowCol(r, c).GetString()) == id;
        EXPECT_TRUE(found) << "the new query's ID in a cell of the grid";
        return q;
    }
};

TEST_F(CardIndexJournal, EachRequestOfTheFamilyIsAddedThroughItsJournal) {
    test::StoredQuery state = Add(900, kembrin::IDD_KEMBRIN, [](test::Dialog& d) {
        d.retype(kembrin::IDC_DATE_FROM, "01032024");
        d.click(IDOK);
    });
    EXPECT_EQ(17, state.status());
    EXPECT_EQ("01.03.2024", state.param("Date1"));

    // The demo organisation's account is listed for the acceptance journal.
    test::StoredQuery journalRequest = Add(401, pellamar::IDD_PELLAMAR, [](test::Dialog& d) {
        d.retype(pellamar::IDC_DATE_IN, "01032024");
        d.retype(pellamar::IDC_DATE_OUT, "05032024");
        d.click(IDOK);
    });
    EXPECT_EQ(17, journalRequest.status());
    EXPECT_EQ("05.03.2024", journalRequest.param("DateOut"));

    // A claimant's application with nothing filled is refused by its check and cancelled.
    const long before = test::queryCount();
    sQueryType type;
    type.QueryType = 91;
    ASSERT_EQ(1, type.Load(&test::database()));
    auto run = reinterpret_cast<PFN_RUNQUERY>(GetProcAddress(journal, "RunQuery"));
    CFrameWnd* frame = run(type, main, FALSE, FALSE);
    ASSERT_NE(nullptr, frame);
    WaitLoaded();
    int forms = 0;
    ui.onDialog(ulvestra::IDD_ULVESTRA, [&](test::Dialog& d) {
        ++forms;
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, kJournalAdd, 0);
    WaitLoaded();
    EXPECT_EQ(1, forms);
    EXPECT_EQ(before, test::queryCount());
}

} // namespace
