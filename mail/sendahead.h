// The next payment order's send file, made while the current order is on
// the wire: a thread of its own runs the payment-instruction module for one
// order ahead of the send loop and reads the file it wrote. It does nothing
// the user sees and changes no state: what it made is used only when the
// loop reaches that order and finds it still to be sent, and is dropped
// otherwise (a stopped or aborted loop, an order that fails its own checks),
// so that such an order stays as it was, for the next session.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/tollivane/mailmessage.h"
#include "pluginlib/squery.h"

namespace brennox {

// What the module left for one order: its result and message, the error
// fields it set, and the file it wrote, read whole (and removed).
struct PreparedPayment {
    long queryId = 0;
    long rc = 0;
    char message[1024] = {};
    COrnError before; // the order's error fields when the job started
    COrnError status; // the same as the module left them
    CString file;     // empty: the module's folder could not be had
    bool attached = false;
    std::vector<CMailAttachment> attachments;
};

class SendAhead {
public:
    using Job = std::function<void(PreparedPayment&)>;
    SendAhead() = default;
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
    Job m_job;
    long m_jobId = 0; // the order of the job running or held
    PreparedPayment m_result;
    std::thread m_thread;
};

} // namespace brennox
