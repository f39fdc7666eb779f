// One payment order prepared ahead of the send loop (see sendahead.h).
#include "sendahead.h"

namespace brennox {

SendAhead::~SendAhead() {
    {
        std::unique_lock<std::mutex> hold(m_lock);
        WaitIdle(hold);
        Drop();
        m_stop = true;
        m_wake.notify_all();
    }
    if (m_thread.joinable()) m_thread.join();
}

void SendAhead::WaitIdle(std::unique_lock<std::mutex>& hold) {
    m_wake.wait(hold, [this] { return !m_running; });
}

void SendAhead::Start(long queryId, const COrnError& status, Job job) {
    std::unique_lock<std::mutex> hold(m_lock);
    WaitIdle(hold);
    Drop();
    m_result = PreparedPayment();
    m_result.queryId = m_jobId = queryId;
    m_result.before = m_result.status = status;
    m_job = std::move(job);
    m_held = false;
    m_running = true;
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    m_wake.notify_all();
}

bool SendAhead::Take(long queryId, PreparedPayment& out) {
    std::unique_lock<std::mutex> hold(m_lock);
    WaitIdle(hold);
    const bool mine = m_held && m_jobId == queryId;
    if (mine) {
        out = std::move(m_result);
        m_held = false;
    }
    Drop();
    return mine;
}

void SendAhead::KeepOnly(long queryId) {
    std::unique_lock<std::mutex> hold(m_lock);
    if ((m_running || m_held) && m_jobId == queryId) return;
    WaitIdle(hold);
    Drop();
}

void SendAhead::Drop() {
    if (m_held && m_drop) {
        try {
            m_drop(m_result);
        } catch (...) {
        }
    }
    m_held = false;
    m_result = PreparedPayment();
}

void SendAhead::Wait() {
    std::unique_lock<std::mutex> hold(m_lock);
    WaitIdle(hold);
}

void SendAhead::Run() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        m_wake.wait(hold, [this] { return m_stop || m_running; });
        if (m_stop) return;
        Job job = std::move(m_job);
        PreparedPayment result = std::move(m_result);
        hold.unlock();
        try {
            job(result);
        } catch (...) {
            result.rc = -1;
        }
        hold.lock();
        m_result = std::move(result);
        m_held = true;
        m_running = false;
        m_wake.notify_all();
    }
}

} // namespace brennox
