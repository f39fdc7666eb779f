// The next payment order's send file, made while the current order is on
// the wire: a thread of its own runs the payment-instruction module for one
// order ahead of the send loop. It does nothing the user sees and changes no
// state: what it made is used only when the loop reaches that order and finds
// it still to be sent, and is dropped otherwise, its file removed (a stopped
// or aborted loop, an order that fails its own checks), so that such an
// order stays as it was, for the next session.
#pragma once
#include <condition_variable>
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
    using Job = std::function<void(PreparedPayment&)>;
    SendAhead() = default;
    // drop: what is done with what a job made when it is not taken (its file removed).
    explicit SendAhead(Job drop) : m_drop(std::move(drop)) {}
    SendAhead(const SendAhead&) = delete;
    SendAhead& operator=(const SendAhead&) = delete;
    ~SendAhead(); // waits for the job in hand, drops it and ends the thread

    // Starts the order's job (status: its error fields now); whatever was
    // made before and not taken is dropped first.
    void Start(long queryId, const COrnError& status, Job job);
    // The order's prepared file once its job is done: true when the job in
    // hand was that order's (it is then handed over); anything else is dropped.
    bool Take(long queryId, PreparedPayment& out);
    // Nothing to be used for another order than queryId: a job of another
    // order is waited for and dropped.
    void KeepOnly(long queryId);
    // Waits until no job runs (its result kept).
    void Wait();

private:
    void Run();
    void WaitIdle(std::unique_lock<std::mutex>& hold);
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false, m_running = false, m_held = false;
    void Drop(); // the lock held, no job running
    Job m_job, m_drop;
    long m_jobId = 0; // the order of the job running or held
    PreparedPayment m_result;
    std::thread m_thread;
};

} // namespace brennox
