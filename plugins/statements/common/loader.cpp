#include "loader.h"

#include "platform/quintarel/basegridview.h"
#include "platform/win/thread.h"

CStatementLoader::~CStatementLoader() {
    Wait();
}

bool CStatementLoader::Start(CBaseGridView* view, std::function<void()> job) {
    int idle = 0;
    if (!m_busy.compare_exchange_strong(idle, 1)) {
        if (view) view->EndWait1();
        return false;
    }
    // The previous worker has cleared the mark: it only has to be collected.
    Wait();
    HWND target = view ? view->GetSafeHwnd() : nullptr;
    m_thread = std::thread([this, view, target, job = std::move(job)] {
        orn::thread::ReserveHeap(orn::thread::kLoaderHeap);
        try {
            job();
        } catch (...) {
            // A load that failed leaves what it read; the view still hears the end.
        }
        // Idle before the view hears of the end: whoever hears it may close the
        // window or start the next load. The window waits for this thread before
        // it goes, so the two posts below always find it.
        m_busy = 0;
        if (view) view->EndWait1();
        if (target) ::PostMessage(target, WM_STATEMENT_LOADED, 0, 0);
    });
    return true;
}

void CStatementLoader::Wait() {
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}
