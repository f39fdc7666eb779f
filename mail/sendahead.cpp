// Payment orders prepared ahead of the send loop (see sendahead.h).
#include "sendahead.h"

namespace brennox {

SendAhead::~SendAhead() {
    {
        std::unique_lock<std::mutex> hold(m_lock);
        DropFront(hold, m_queue.size());
        m_stop = true;
        m_work.notify_all();
        m_done.notify_all();
    }
    // Joined outside the block above: a thread needs m_lock to see m_stop and return, so joining
    // with the lock held would never end.
    for (std::thread& t : m_threads)
        t.join();
}

size_t SendAhead::Find(long queryId) const {
    for (size_t i = 0; i < m_queue.size(); ++i)
        if (m_queue[i].queryId == queryId) return i;
    return m_queue.size();
}

void SendAhead::DropFront(std::unique_lock<std::mutex>& hold, size_t end) {
    for (; end > 0; --end) {
        // A running job is let finish: what it made is dropped with the rest.
        m_done.wait(hold, [this] { return m_queue.empty() || !m_queue.front().running; });
        if (m_queue.empty()) return;
        Entry entry = std::move(m_queue.front());
        m_queue.pop_front();
        // m_drop runs with m_lock held, so it must not call back into this object. What it throws
        // is swallowed, so that the remaining entries are still dropped and the destructor does
        // not throw.
        if (entry.done && m_drop) {
            try {
                m_drop(entry.result);
            } catch (...) {
            }
        }
    }
}

void SendAhead::Start(long queryId, const COrnError& status, Job job) {
    std::unique_lock<std::mutex> hold(m_lock);
    if (Find(queryId) != m_queue.size()) return;
    Entry entry;
    entry.queryId = queryId;
    entry.job = std::move(job);
    entry.result.queryId = queryId;
    entry.result.before = entry.result.status = status;
    m_queue.push_back(std::move(entry));
    // One thread more for each new order until the limit is reached; after that the existing ones
    // share the queue.
    if (m_threads.size() < m_limit) m_threads.emplace_back([this] { Run(); });
    m_work.notify_one();
}

bool SendAhead::Take(long queryId, PreparedPayment& out) {
    std::unique_lock<std::mutex> hold(m_lock);
    const size_t at = Find(queryId);
    // With 5, 6 and 7 queued, taking 6 drops 5, hands over 6 and leaves 7. For an unknown order
    // the index is the queue's size, so everything goes and the queue is empty below.
    DropFront(hold, at);
    if (m_queue.empty()) return false;
    m_done.wait(hold, [this] { return m_queue.front().done; });
    out = std::move(m_queue.front().result);
    m_queue.pop_front();
    return true;
}

void SendAhead::KeepOnly(long queryId) {
    std::unique_lock<std::mutex> hold(m_lock);
    DropFront(hold, Find(queryId));
}

bool SendAhead::Queued(long queryId) {
    std::lock_guard<std::mutex> hold(m_lock);
    return Find(queryId) != m_queue.size();
}

void SendAhead::Wait() {
    std::unique_lock<std::mutex> hold(m_lock);
    m_done.wait(hold, [this] {
        for (const Entry& e : m_queue)
            if (!e.done) return false;
        return true;
    });
}

void SendAhead::Ready() {
    std::lock_guard<std::mutex> hold(m_lock);
    while (m_threads.size() < m_limit)
        m_threads.emplace_back([this] { Run(); });
}

void SendAhead::Run() {
    if (m_enter) m_enter();
    Work();
    if (m_leave) m_leave();
}

void SendAhead::Work() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        Entry* next = nullptr;
        m_work.wait(hold, [&] {
            next = nullptr;
            for (Entry& e : m_queue)
                if (!e.done && !e.running) {
                    next = &e;
                    break;
                }
            return m_stop || next;
        });
        if (m_stop) return;
        // The entry stays in the queue while it runs: dropping it waits for it.
        next->running = true;
        // The job works on local copies, so other threads can use the queue while it runs without
        // the lock.
        Job job = std::move(next->job);
        PreparedPayment result = std::move(next->result);
        const long id = next->queryId;
        hold.unlock();
        try {
            job(result);
        } catch (...) {
            // An exception leaving a thread would end the program. The entry still becomes done,
            // so Take does not wait for it forever.
            result.rc = -1;
        }
        hold.lock();
        // Looked up again because entries before it may have gone meanwhile. This one is still
        // there: DropFront waits while it is running, and Take until it is done.
        Entry& entry = m_queue[Find(id)];
        entry.result = std::move(result);
        entry.running = false;
        entry.done = true;
        m_done.notify_all();
    }
}

} // namespace brennox
