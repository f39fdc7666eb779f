// A document's load on a thread of its own. The document waits for it before
// it goes, so that a window closed while its rows are read never leaves the
// worker writing into a document that is gone.
#pragma once
#include <functional>
#include <memory>

class CDocLoadWorker {
public:
    CDocLoadWorker();
    ~CDocLoadWorker();
    CDocLoadWorker(const CDocLoadWorker&) = delete;
    CDocLoadWorker& operator=(const CDocLoadWorker&) = delete;

    // Runs job on the worker, then report; false (nothing started) while an
    // earlier job still runs. The worker counts as idle before report runs, so
    // whoever hears the report may start the next job at once.
    bool Start(std::function<void()> job, std::function<void()> report = {});
    // Returns once no job runs.
    void Wait();

private:
    struct State;
    std::unique_ptr<State> m;
};
