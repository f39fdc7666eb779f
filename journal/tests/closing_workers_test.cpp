// A window whose rows a worker reads may go at any moment. Whatever closes it
// (its frame destroyed, its document closed), the worker ends before the
// document does, so it never writes into freed memory (the sanitizer's build
// reports such a write).
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "../inoutparams.h"
#include "../resource.h"
#include "../textcolors.h"
#include "journal_window_fixture.h"
#include "platform/win/docworker.h"

namespace jt {
namespace {

std::atomic<int> g_closingHeld{0}, g_closingSawStop{0};

// Holds each load at its start until its window is being closed, so that the
// close comes while the worker has still all its reading to do.
void ClosingHoldUntilStopped(const CDocLoadWorker& worker) {
    ++g_closingHeld;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!worker.StopRequested() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (worker.StopRequested()) ++g_closingSawStop;
}

struct OpenedWindow {
    HWND frame = nullptr;
    CDocument* document = nullptr;
};

class ClosingWorkers : public JournalWindow {
protected:
    void TearDown() override {
        CDocLoadWorker::SetStartHook(nullptr);
        JournalWindow::TearDown();
    }
    // The journal, its load held from the start.
    OpenedWindow Journal() {
        auto run = reinterpret_cast<PFN_RUNQUERY>(GetProcAddress(module, "RunQuery"));
        sQueryType t;
        t.QueryType = 201;
        EXPECT_EQ(1, t.Load(&sql));
        GetGlobalData()->IntervalDay = 20000;
        auto* journal = run ? dynamic_cast<CQueryChildFrame*>(run(t, main, FALSE, FALSE)) : nullptr;
        if (!journal) return {};
        return {journal->GetSafeHwnd(), journal->m_pDocument};
    }
    // A window the loaded journal opens, found as the last of its windows.
    template <class View> OpenedWindow FromJournal(UINT command) {
        Open(201);
        view()->SetCurrentCell(1, 1);
        CDocLoadWorker::SetStartHook(ClosingHoldUntilStopped);
        const size_t before = doc()->m_ModuleWindows.size();
        frame->SendMessage(WM_COMMAND, command, 0);
        if (doc()->m_ModuleWindows.size() != before + 1) return {};
        const HWND shown = doc()->m_ModuleWindows.back().first;
        auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(shown));
        auto* v = f ? dynamic_cast<View*>(f->GetActiveView()) : nullptr;
        if (!v) return {};
        return {shown, v->GetDocument()};
    }
};

TEST_F(ClosingWorkers, AWindowClosedWhileItsWorkerReadsGoesOnlyOnceTheWorkerHasEnded) {
    Store(201, {{"Subject", "тема"}, {"Text", "Прошу выслать выписку"}}, 12);
    struct Window {
        const char* name;
        std::function<OpenedWindow()> open;
    };
    const Window windows[] = {
        {"the journal",
         [this] {
             CDocLoadWorker::SetStartHook(ClosingHoldUntilStopped);
             return Journal();
         }},
        {"the parameters window", [this] { return FromJournal<CInOutParamsView>(ID_Q_INOUT_PARAMS); }},
        {"the text colours window",
         [this] { return FromJournal<CTextColorSettingsView>(ID_Q_TEXT_COLOURS); }},
    };
    struct Close {
        const char* name;
        void (*close)(const OpenedWindow&);
    };
    const Close closes[] = {
        {"its frame destroyed", [](const OpenedWindow& w) { CWnd::FromHandle(w.frame)->DestroyWindow(); }},
        {"its document closed", [](const OpenedWindow& w) { w.document->OnCloseDocument(); }},
    };
    for (const Window& window : windows)
        for (const Close& close : closes) {
            SCOPED_TRACE(std::string(window.name) + ", " + close.name);
            g_closingHeld = g_closingSawStop = 0;
            const OpenedWindow opened = window.open();
            ASSERT_NE(nullptr, opened.frame);
            ASSERT_NE(nullptr, opened.document);
            close.close(opened);
            // The close returned: the worker had been asked to stop, and had ended.
            EXPECT_EQ(1, g_closingHeld.load());
            EXPECT_EQ(1, g_closingSawStop.load());
            EXPECT_EQ(0, RunningLoaders());
            CDocLoadWorker::SetStartHook(nullptr);
            WaitLoaded();
            EXPECT_FALSE(::IsWindow(opened.frame));
            // The journal a window came from goes before the next case opens its own.
            if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
            frame = nullptr;
            WaitLoaded();
        }
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace jt
