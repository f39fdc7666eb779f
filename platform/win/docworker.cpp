/*
 * Runs one job at a time on its own thread, followed by an optional report. Start collects the
 * previous thread and launches the next, while Stop raises a flag for the job to poll and then
 * waits. Wait must not be called from the job or the report, as it would wait for its own thread's
 * end.
 */
#include "platform/win/docworker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/win/window/window.h"

struct CDocLoadWorker::State {
    std::thread thread;
    // Falls before the report, whereas ended rises after it; Start tests the first and Wait the
    // second.
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    // Set after report, the thread's last use of anything the job's owner has.
    std::mutex mx;
    std::condition_variable cv;
    bool ended = true;
};

namespace {
std::atomic<CDocLoadWorker::StartHook> g_docWorkerStartHook{nullptr};
} // namespace

void CDocLoadWorker::SetStartHook(StartHook hook) {
    g_docWorkerStartHook = hook;
}

CDocLoadWorker::CDocLoadWorker() : m(std::make_unique<State>()) {}

CDocLoadWorker::~CDocLoadWorker() {
    Stop();
}

bool CDocLoadWorker::Start(std::function<void()> job, std::function<void()> report) {
    if (m->running.load()) return false;
    // The earlier job has ended: its thread is only collected.
    Wait();
    m->stop = false;
    // Set before the thread exists, so that a quick job's false is not overwritten.
    m->running = true;
    {
        std::lock_guard lock(m->mx);
        m->ended = false;
    }
    try {
        m->thread = std::thread([this, state = m.get(), job = std::move(job), report = std::move(report)] {
            if (StartHook hook = g_docWorkerStartHook.load()) hook(*this);
            job();
            state->running = false;
            if (report) report();
            {
                std::lock_guard lock(state->mx);
                state->ended = true;
            }
            state->cv.notify_all();
        });
    } catch (const std::system_error&) {
        // The thread could not be created, so both flags return to idle.
        m->running = false;
        std::lock_guard lock(m->mx);
        m->ended = true;
        return false;
    }
    return true;
}

void CDocLoadWorker::Wait() {
    if (!m->thread.joinable()) return;
    // Sent messages are answered between short waits, outside the lock; a bare join would hang on
    // a job that sends to this thread's window.
    while (true) {
        orn::wnd::AnswerSentMessages();
        std::unique_lock lock(m->mx);
        if (m->cv.wait_for(lock, std::chrono::milliseconds(2), [this] { return m->ended; })) break;
    }
    // The join also covers the worker's notify_all, which still uses State after ended is set.
    m->thread.join();
}

void CDocLoadWorker::Stop() {
    m->stop = true;
    Wait();
}

bool CDocLoadWorker::StopRequested() const {
    return m->stop.load();
}

bool CDocLoadWorker::Running() const {
    return m->running.load();
}
