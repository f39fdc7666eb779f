// Internals of the window core shared by its source files.
#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/window/window.h"

namespace orn::wnd {

// Non-client sizes of the model (the metrics the GDI room reports agree with them).
constexpr int kCaptionHeight = 19;
constexpr int kSmallCaptionHeight = 15;
constexpr int kMenuHeight = 19;
constexpr int kScrollBarWidth = 16;

// Records are touched by their owning thread; the table itself is locked.
struct Record {
    HWND h = nullptr;
    std::string className;
    WNDPROC classProc = nullptr;
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;
    HWND owner = nullptr;
    HMENU menu = nullptr;
    HMENU systemMenu = nullptr; // made by the first GetSystemMenu
    std::vector<HWND> children; // Z order: first is the top, which is also the tab order
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString text;
    RECT rect;     // relative to the parent's client area, or the screen for a top-level window
    RECT normal{}; // the rectangle a maximized window is restored to
    DWORD thread = 0;
    LONG_PTR userData = 0;
    std::map<int, LONG_PTR> extra;
    std::map<std::string, HANDLE> props;
    void* object = nullptr;
    std::unique_ptr<ControlState> state;
    HFONT font = nullptr;
    HICON icons[2] = {}; // the small and the big icon (WM_SETICON)
    bool destroying = false;
    bool dead = false;
    bool invalid = false;
    bool erase = false;
    bool noRedraw = false;
    RECT update;
    SCROLLINFO scroll[2];
    bool scrollShown[2] = {false, false};
};

std::shared_ptr<Record> Get(HWND hwnd);
bool IsInSubtree(HWND root, HWND hwnd);
std::vector<HWND> AllWindowsOfThread(DWORD thread);
RECT ClientInsets(const Record& r);
RECT NonClientInsets(DWORD style, DWORD exStyle, bool menu);
POINT ClientOrigin(HWND hwnd);
void SetCursorPoint(POINT p);

struct SentItem {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::function<void()> fn;
    LRESULT result = 0;
    bool done = false;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    ULONGLONG due = 0;
    TIMERPROC proc = nullptr;
};

struct ThreadQueue {
    DWORD thread = 0;
    std::mutex mx;
    std::condition_variable cv;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentItem>> sent;
    std::vector<Timer> timers;
    bool quit = false;
    int quitCode = 0;
    bool alive = true;
    // Called, under mx, when another thread sends or posts to this queue: a
    // thread that waits in a loop of its own (the screen's) wakes itself with it.
    std::function<void()> wake;
    // Per-thread input state, touched by the owning thread only.
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND killing = nullptr;
    unsigned focusSeq = 0;
    bool activatingForFocus = false;
    int inSend = 0;
    MSG last;
};

ThreadQueue& CurrentQueue();
std::shared_ptr<ThreadQueue> QueueOf(DWORD thread);
void WakeThread(DWORD thread);
void KillTimersOf(HWND hwnd);

} // namespace orn::wnd
