// The directory windows whose list a worker reads: the worker reads on a
// connection of its own into rows set aside, and the window takes them over
// on its own thread when the worker's message arrives, so that painting never
// meets a list being filled. The status texts go through the frame, which
// carries them to its own thread.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"
#include "platform/win/thread.h"

// What a directory says while its list is read.
struct sDirStatusTexts {
    const char* loading; // before the read, "... ждите..."
    const char* done;    // after it
};

// Opens a directory's child frame for the host, the module's resources
// current meanwhile: the frame with the module's menu (0: none) and its
// text, the document made for it, the view of viewClass, the initial update
// and the module's accelerators. Null when the frame cannot be made.
CBaseChildFrame* OpenDirFrame(HINSTANCE module, UINT menu, const char* menuText, const char* title,
                              CDocument* (*makeDocument)(CBaseChildFrame*), CRuntimeClass* viewClass,
                              UINT accelerators);

// "Найдено %d записей..." with the count so far.
void DirStatusFound(CBaseChildFrame* frame, size_t count);

// The close check of a directory: refused, with the warning, while its list
// is read.
BOOL DirCloseAllowed(bool loading, const char* warning);

template <class Row> class CDirLoader {
public:
    // Reads the rows on the worker; the result is the procedure's return value.
    using Reader = std::function<long(std::vector<Row>& rows, CBaseChildFrame* frame)>;

    CDirLoader() = default;
    ~CDirLoader() { Wait(); }
    CDirLoader(const CDirLoader&) = delete;
    CDirLoader& operator=(const CDirLoader&) = delete;

    // Starts a read; false (nothing started) while one runs. When it ends the
    // window gets message with the return value as its WPARAM.
    bool Start(HWND window, UINT message, CBaseChildFrame* frame, const sDirStatusTexts& texts, Reader read) {
        long idle = 0;
        if (!m_loading.compare_exchange_strong(idle, 1)) return false;
        Wait(); // the last worker has posted its rows: it is only ending
        m_thread = std::thread([this, window, message, frame, texts, read = std::move(read)] {
            orn::thread::ReserveHeap(orn::thread::kLoaderHeap);
            if (frame) frame->SetStatusText(texts.loading);
            std::vector<Row> rows;
            long rc = -1;
            try {
                rc = read(rows, frame);
            } catch (...) {
                // The rows read so far are shown.
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_read = std::move(rows);
            }
            if (frame) frame->SetStatusText(texts.done);
            if (!::PostMessage(window, message, static_cast<WPARAM>(rc), 0)) m_loading = 0;
        });
        return true;
    }
    // On the window's thread, at the worker's message: the rows read; the
    // load counts as ended.
    std::vector<Row> Take() {
        std::vector<Row> rows;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            rows = std::move(m_read);
            m_read.clear();
        }
        m_loading = 0;
        return rows;
    }
    bool IsLoading() const { return m_loading.load() != 0; }
    void Wait() {
        if (m_thread.joinable()) m_thread.join();
    }

private:
    std::atomic<long> m_loading{0};
    std::mutex m_mutex;
    std::vector<Row> m_read;
    std::thread m_thread;
};
