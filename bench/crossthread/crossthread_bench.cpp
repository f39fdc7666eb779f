// A worker thread (the mail session's) sends N messages, one after another, to
// a window of the screen's thread, and then posts N more, each waiting until
// the window has it, as the session reports its progress. The screen's thread
// runs Qt's loop under the presenter (Qt's offscreen platform); the bare way
// sends and posts the same to a window of a thread waiting in GetMessage.
//
//   crossthread_bench [messages]
//
// RESULT crossthread_send <n> <time s> <bare s> <ratio>
// RESULT crossthread_post <n> <time s> <bare s> <ratio>
#include <QApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "bench/stopwatch.h"
#include "platform/qt/presenter.h"
#include "platform/win/window/window.h"

namespace {

using orn::bench::Clock;
using orn::bench::Seconds;

constexpr UINT kSent = WM_USER + 1;
constexpr UINT kPosted = WM_USER + 2;

std::mutex g_mx;
std::condition_variable g_cv;
long g_posted = 0;

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSent) return static_cast<LRESULT>(wParam) + 1;
    if (message == kPosted) {
        {
            std::lock_guard lock(g_mx);
            ++g_posted;
        }
        g_cv.notify_all();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeWindow() {
    return ::CreateWindowEx(0, "OrnCrossThreadBench", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr);
}

struct Times {
    double send = 0, post = 0;
    bool ok = true;
};

// The worker's part: n sends, then n posts each waited for.
Times Work(HWND target, long n) {
    Times t;
    auto start = Clock::now();
    for (long i = 0; i < n; ++i)
        if (::SendMessage(target, kSent, static_cast<WPARAM>(i), 0) != i + 1) t.ok = false;
    t.send = Seconds(start);
    start = Clock::now();
    for (long i = 0; i < n; ++i) {
        long before;
        {
            std::lock_guard lock(g_mx);
            before = g_posted;
        }
        ::PostMessage(target, kPosted, 0, 0);
        std::unique_lock lock(g_mx);
        g_cv.wait(lock, [&] { return g_posted > before; });
    }
    t.post = Seconds(start);
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    char name[] = "crossthread_bench";
    char* qargv[] = {name, nullptr};
    QApplication qapp(qargc, qargv);
    WNDCLASS wc{};
    wc.lpszClassName = "OrnCrossThreadBench";
    wc.lpfnWndProc = &Proc;
    if (!RegisterClass(&wc)) return 1;

    // The bare way: the window's thread waits in GetMessage.
    Times bare;
    {
        std::promise<HWND> made;
        std::thread owner([&] {
            HWND h = MakeWindow();
            made.set_value(h);
            MSG msg;
            while (::GetMessage(&msg, nullptr, 0, 0) > 0)
                ::DispatchMessage(&msg);
            ::DestroyWindow(h);
        });
        const HWND h = made.get_future().get();
        const DWORD ownerId = ::GetWindowThreadProcessId(h, nullptr);
        bare = Work(h, n);
        ::PostThreadMessage(ownerId, WM_QUIT, 0, 0);
        owner.join();
    }

    // The system's way: the screen's thread runs Qt's loop under the presenter.
    Times screen;
    {
        orn::qt::Presenter presenter;
        const HWND h = MakeWindow();
        std::thread worker([&] {
            screen = Work(h, n);
            QMetaObject::invokeMethod(&qapp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
        });
        QApplication::exec();
        worker.join();
        ::DestroyWindow(h);
    }
    if (!bare.ok || !screen.ok) {
        std::fprintf(stderr, "crossthread_bench: a send was answered wrong\n");
        return 1;
    }
    std::printf("RESULT crossthread_send %ld %.6f %.6f %.2f\n", n, screen.send, bare.send,
                screen.send / std::max(bare.send, 1e-9));
    std::printf("RESULT crossthread_post %ld %.6f %.6f %.2f\n", n, screen.post, bare.post,
                screen.post / std::max(bare.post, 1e-9));
    return 0;
}
