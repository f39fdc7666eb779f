// A document's load on a thread of its own. The document stops and waits for
// it before it goes, so that a window closed while its rows are read never
// leaves the worker writing into a document that is gone, whatever closed it
// (the frame's close, DestroyWindow, the document's OnCloseDocument).
#pragma once
#include <functional>
#include <memory>

class CDocLoadWorker {
public:
    CDocLoadWorker();
    // Stops and waits for the job.
    ~CDocLoadWorker();
    CDocLoadWorker(const CDocLoadWorker&) = delete;
    CDocLoadWorker& operator=(const CDocLoadWorker&) = delete;

    // Runs job on the worker, then report; false (nothing started) while an
    // earlier job still runs. The worker counts as idle before report runs, so
    // whoever hears the report may start the next job at once.
    bool Start(std::function<void()> job, std::function<void()> report = {});
    // Returns once no job and no report runs. Meanwhile this thread answers
    // what the worker sends to its windows, so a job that waits for a window
    // of the waiting thread never holds it for good.
    void Wait();
    // Asks the job to end early (it reads StopRequested) and waits for it.
    void Stop();
    // True from Stop until the next Start: a long job leaves off what is left.
    bool StopRequested() const;
    bool Running() const;

    // For tests: runs on every worker before its job, so that a test can hold
    // a load at its start while it closes the window (null: none).
    using StartHook = void (*)(const CDocLoadWorker& worker);
    static void SetStartHook(StartHook hook);

private:
    struct State;
    std::unique_ptr<State> m;
};
