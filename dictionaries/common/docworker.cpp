/*
 * Runs one job at a time on a thread held in State, whose atomic flag tells Start whether a job is
 * still running.
 */
#include "docworker.h"

#include <atomic>
#include <thread>

struct CDocLoadWorker::State {
    std::thread thread;
    std::atomic<bool> running{false};
};

CDocLoadWorker::CDocLoadWorker() : m(std::make_unique<State>()) {}

CDocLoadWorker::~CDocLoadWorker() {
    Wait();
}

bool CDocLoadWorker::Start(std::function<void()> job, std::function<void()> report) {
    if (m->running.load()) return false;
    // The earlier job has ended: its thread is only collected.
    Wait();
    m->running = true;
    m->thread = std::thread([state = m.get(), job = std::move(job), report = std::move(report)] {
        job();
        state->running = false;
        if (report) report();
    });
    return true;
}

void CDocLoadWorker::Wait() {
    // A finished thread stays joinable until joined, and assigning over or destroying a joinable
    // std::thread ends the program.
    if (m->thread.joinable()) m->thread.join();
}
