// The next payment orders' send files, made while the current order is on
// the wire: four threads of their own run the payment-instruction module for
// the orders queued ahead of the send loop, each taking the first one not yet
// taken (the module reads and builds one order while the others' crypto calls
// run, each on a crypto session of its thread). It does nothing the user sees and changes no
// state: what it made is used only when the loop reaches that order and finds
// it still to be sent, and is dropped otherwise, its file removed (a stopped
// or aborted loop, an order that fails its own checks), so that such an
// order stays as it was, for the next session.
#pragma once
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "pluginlib/squery.h"

namespace brennox {

// What the module left for one order: its result and message, the error
// fields it set, and where it wrote the file.
struct PreparedPayment {
    long queryId = 0;
    long rc = 0;
    char message[1024] = {};
    COrnError before; // the order's error fields when the job started
    COrnError status; // the same as the module left them
    CString file;     // empty: nothing written, or the module's folder could not be had
    // The file's bytes when the module handed them over in memory (nothing written).
    std::vector<BYTE> data;
    bool inMemory = false;
};

class SendAhead {
public:
    static constexpr size_t kThreads = 4;
    using Job = std::function<void(PreparedPayment&)>;
    using Hook = std::function<void()>;
    SendAhead() = default;
    // drop: what is done with what a job made when it is not taken (its file
    // removed); enter and leave: run by each thread before its first job and
    // after its last (the crypto module's session of the thread).
    // threads: how many threads at most (1 to kThreads).
    explicit SendAhead(Job drop, Hook enter = {}, Hook leave = {}, size_t threads = kThreads)
        : m_drop(std::move(drop)), m_enter(std::move(enter)), m_leave(std::move(leave)),
          m_limit(std::max<size_t>(1, std::min(threads, kThreads))) {}
    SendAhead(const SendAhead&) = delete;
    SendAhead& operator=(const SendAhead&) = delete;
    ~SendAhead(); // waits for the jobs in hand, drops every other and ends the threads

    // Queues the order's job (status: its error fields now), made after those
    // queued before it; an order already queued is left as it is.
    void Start(long queryId, const COrnError& status, Job job);
    // The order's prepared file once its job is done: true when the order was
    // queued (it is then handed over, and what was queued before it dropped);
    // otherwise everything queued is dropped. The orders queued after it stay.
    bool Take(long queryId, PreparedPayment& out);
    // Nothing to be used for another order than queryId and those queued after
    // it: the jobs of the orders before it, or all when it is not queued, are
    // waited for and dropped.
    void KeepOnly(long queryId);
    // True when the order's job is queued, running or done and not taken.
    bool Queued(long queryId);
    // Waits until no job runs or waits to run (their results kept).
    void Wait();
    // Starts its threads now, so that they make ready before the first
    // orders are queued.
    void Ready();

private:
    struct Entry {
        long queryId = 0;
        Job job;
        PreparedPayment result;
        bool running = false, done = false;
    };
    void Run();
    void Work(); // the thread's jobs until the queue stops
    // Drops the entries before `end` (index), waiting for a running one; the lock held.
    void DropFront(std::unique_lock<std::mutex>& hold, size_t end);
    size_t Find(long queryId) const; // its index, or the number of entries
    std::mutex m_lock;
    // A job queued or the stop, for the threads (one woken a job); a job
    // done, for the loop waiting for it.
    std::condition_variable m_work, m_done;
    bool m_stop = false;
    Job m_drop;
    Hook m_enter, m_leave;
    size_t m_limit = kThreads;
    std::deque<Entry> m_queue; // in the loop's order
    std::vector<std::thread> m_threads;
};

} // namespace brennox
