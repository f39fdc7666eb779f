// The load of a statement document on a worker thread of its own. The busy
// mark is tested and set in one step, so a second refresh while a load runs
// starts nothing; the document refuses to close meanwhile. The worker reaches
// windows only through posted messages, so the view's thread may wait for it
// (Wait) when its window goes, and a worker never writes into a document that
// is gone.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/win/types.h"

class CBaseGridView;

// The message a view gets when its document's load has ended (WM_USER + 1).
constexpr UINT WM_STATEMENT_LOADED = 0x401;

class CStatementLoader {
public:
    CStatementLoader() = default;
    ~CStatementLoader();
    CStatementLoader(const CStatementLoader&) = delete;
    CStatementLoader& operator=(const CStatementLoader&) = delete;

    // The caller has begun the view's wait state (BeginWait1). Runs job on a
    // worker; afterwards the worker ends the wait state and posts
    // WM_STATEMENT_LOADED to the view. While a load runs nothing starts: the
    // wait state is ended at once and the answer is false.
    bool Start(CBaseGridView* view, std::function<void()> job);
    // 1 while a load runs.
    bool IsBusy() const { return m_busy.load() != 0; }
    // Returns when no load runs. Called on the view's thread before its window goes.
    void Wait();

private:
    std::atomic<int> m_busy{0};
    std::thread m_thread;
};
