// Messages: direct and cross-thread sending, per-thread queues, the pump,
// timers, focus, activation, capture and the keyboard state.
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win/clock.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/thread.h"
#include "platform/win/window/window_internal.h"

namespace orn::wnd {

namespace {
// Allocated and not freed, so the lock and the table still exist when a thread's holder is
// destroyed late, while the process is ending.
std::mutex& g_queuesMx = *new std::mutex;
std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>>& g_queues =
    *new std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>>;
// 0 until SetUiThread is called.
std::atomic<DWORD> g_uiThread{0};

// Ends a thread's queue with the thread: senders still waiting get 0.
struct QueueHolder {
    // Shared with the table and with whoever got the queue from QueueOf, so a sender that already
    // holds it can still lock it after its thread has ended.
    std::shared_ptr<ThreadQueue> q;
    ~QueueHolder() {
        if (!q) return;
        {
            // The order closes the queue without losing a sender. First it leaves the table, so
            // new look-ups fail; then it is marked dead under its own lock, so those already
            // holding it are refused; what had arrived before that is swapped out and answered
            // after the lock is released.
            std::lock_guard lock(g_queuesMx);
            g_queues.erase(q->thread);
        }
        std::deque<std::shared_ptr<SentItem>> pending;
        {
            std::lock_guard lock(q->mx);
            q->alive = false;
            pending.swap(q->sent);
        }
        for (auto& item : pending)
            Complete(*item, 0);
    }
    static void Complete(SentItem& item, LRESULT result);
};
thread_local QueueHolder t_holder;

// One lock and one condition serve every waiting sender. An answer wakes them all, and each looks
// at its own item's done flag.
std::mutex g_doneMx;
std::condition_variable g_doneCv;

void QueueHolder::Complete(SentItem& item, LRESULT result) {
    // The function goes while its caller still waits: its code may lie in a
    // module the caller unloads as soon as it hears.
    item.fn = nullptr;
    {
        // SendAcross reads result and done under this same lock, so a sender that sees done also
        // sees the finished result.
        std::lock_guard lock(g_doneMx);
        item.result = result;
        item.done = true;
    }
    g_doneCv.notify_all();
}

// Two views of the keyboard. This one is shared by all threads and changes the moment KeyDown or
// KeyUp is called; t_keys belongs to a thread and changes when the key message is taken from its
// queue, so a handler sees the keys as they were for that message. In both, 0x80 means held;
// t_keys also keeps 0x01 as the toggle.
std::atomic<unsigned char> g_asyncKeys[256];
thread_local std::array<unsigned char, 256> t_keys{};

ULONGLONG Now() {
    return orn::clock::NowMs();
}
} // namespace

// The same thread ids as GetCurrentThreadId, so PostThreadMessage meets its queue.
DWORD CurrentThreadId() {
    return ::GetCurrentThreadId();
}

DWORD UiThreadId() {
    return g_uiThread.load();
}
void SetUiThread(DWORD threadId) {
    g_uiThread.store(threadId);
}

// Makes the queue on the thread's first use and enters it in the table. The reference stays good
// until the thread ends.
ThreadQueue& CurrentQueue() {
    if (!t_holder.q) {
        auto q = std::make_shared<ThreadQueue>();
        q->thread = CurrentThreadId();
        std::lock_guard lock(g_queuesMx);
        g_queues[q->thread] = q;
        t_holder.q = q;
    }
    return *t_holder.q;
}

// The calling thread gets its queue made if need be. For another thread the answer is null until
// that thread has used its own queue, so callers have to handle null.
std::shared_ptr<ThreadQueue> QueueOf(DWORD thread) {
    if (thread == CurrentThreadId()) {
        CurrentQueue();
        return t_holder.q;
    }
    std::lock_guard lock(g_queuesMx);
    auto it = g_queues.find(thread);
    return it == g_queues.end() ? nullptr : it->second;
}

void WakeThread(DWORD thread) {
    // The empty locked block is needed. WaitForInput holds the lock from its test until it sleeps,
    // so passing through the lock here keeps the notification from falling between the two and
    // being missed.
    if (auto q = QueueOf(thread)) {
        { std::lock_guard lock(q->mx); }
        q->cv.notify_all();
    }
}

namespace {

LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto r = Get(hwnd);
    if (!r || !r->proc) return 0;
    // The procedure is read once, before the call, so a handler that replaces it affects the next
    // message and not this one.
    WNDPROC proc = r->proc;
    ThreadQueue& q = CurrentQueue();
    ++q.inSend;
    // Takes the nesting count down on every way out, an exception included.
    struct Dec {
        ThreadQueue& q;
        ~Dec() { --q.inSend; }
    } dec{q};
    return proc(hwnd, message, wParam, lParam);
}

// Answers the messages other threads sent to this one.
void ProcessSent(ThreadQueue& q) {
    while (true) {
        // One item is taken under the lock and run after it is released: a handler may post or
        // send to this very thread, which locks the queue again. The loop then also picks up what
        // arrived meanwhile.
        std::shared_ptr<SentItem> item;
        {
            std::lock_guard lock(q.mx);
            if (q.sent.empty()) return;
            item = q.sent.front();
            q.sent.pop_front();
        }
        LRESULT result = 0;
        // An item carries either a function to run or a message. A function gives no value, so its
        // sender gets 0.
        if (item->fn)
            item->fn();
        else
            result = CallProc(item->hwnd, item->message, item->wParam, item->lParam);
        QueueHolder::Complete(*item, result);
    }
}

// Waits for another thread to answer, answering what is sent to this thread meanwhile.
LRESULT SendAcross(const std::shared_ptr<ThreadQueue>& target, std::shared_ptr<SentItem> item) {
    {
        std::lock_guard lock(target->mx);
        // Tested under the lock the ending thread takes to mark its queue dead. An item is
        // therefore either refused here or found among the pending ones and answered with 0; none
        // is left waiting.
        if (!target->alive) return 0;
        target->sent.push_back(item);
        // Called with the target's queue locked, so the hook must not itself post to, send to or
        // wake that queue.
        if (target->wake) target->wake();
    }
    target->cv.notify_all();
    ThreadQueue& me = CurrentQueue();
    while (true) {
        // Without this two threads sending to each other would both wait for ever. It comes before
        // the done lock is taken, since the handlers it runs complete items under that lock.
        ProcessSent(me);
        std::unique_lock lock(g_doneMx);
        if (item->done) return item->result;
        // The wait is short because a message sent to this thread signals its queue and not this
        // condition; waking every 2 ms lets the loop go back and answer it.
        g_doneCv.wait_for(lock, std::chrono::milliseconds(2));
        if (item->done) return item->result;
    }
}

bool InFilter(const MSG& m, HWND hwnd, UINT fmin, UINT fmax) {
    // Three kinds of window filter: -1 takes messages that have no window, null takes any, and a
    // real window takes its own and those of the windows inside it.
    if (hwnd == reinterpret_cast<HWND>(-1)) {
        if (m.hwnd) return false;
    } else if (hwnd && m.hwnd != hwnd && !IsInSubtree(hwnd, m.hwnd)) {
        return false;
    }
    // A range of 0 to 0 means no limit on the message number.
    if (fmin == 0 && fmax == 0) return true;
    return m.message >= fmin && m.message <= fmax;
}

void UpdateKeyState(const MSG& m) {
    if (m.message != WM_KEYDOWN && m.message != WM_KEYUP && m.message != WM_SYSKEYDOWN &&
        m.message != WM_SYSKEYUP)
        return;
    bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
    auto set = [&](UINT vk) {
        unsigned char& s = t_keys[vk & 0xFF];
        if (down) {
            // A held key repeats its down message, so the toggle flips just when the key was up.
            // From 0x00 a press gives 0x81, repeats keep 0x81, release gives 0x01, the next press
            // 0x80 and its release 0x00.
            if (!(s & 0x80)) s ^= 0x01; // toggles on each press
            s |= 0x80;
        } else {
            s &= ~0x80;
        }
    };
    UINT vk = static_cast<UINT>(m.wParam);
    set(vk);
    // The sided key moves the plain one along with it, because TranslateMessage and the default
    // procedure ask about the plain codes.
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) set(VK_SHIFT);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) set(VK_CONTROL);
    if (vk == VK_LMENU || vk == VK_RMENU) set(VK_MENU);
}

bool PeekOne(ThreadQueue& q, MSG* out, HWND hwnd, UINT fmin, UINT fmax, bool remove) {
    // The order is the rule of the pump: answer what other threads sent, then look at posted
    // messages, then quit, then paint, then timers. Each later kind is seen when the earlier ones
    // have nothing that matches.
    ProcessSent(q);
    {
        std::lock_guard lock(q.mx);
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            // A message that does not match stays where it is, so filtering does not disturb the
            // order of the rest.
            if (!InFilter(*it, hwnd, fmin, fmax)) continue;
            *out = *it;
            if (remove) {
                q.posted.erase(it);
                // Done on removal alone; a key message that is peeked at several times would
                // otherwise be applied several times.
                UpdateKeyState(*out);
            }
            // Kept for GetMessageTime. Messages made below from flags and timers do not change it.
            q.last = *out;
            return true;
        }
        if (q.quit && (fmin == 0 || (WM_QUIT >= fmin && WM_QUIT <= fmax))) {
            *out = MSG{};
            out->message = WM_QUIT;
            out->wParam = static_cast<WPARAM>(q.quitCode);
            // Taking the message uses the flag up, which is why PumpPending has to post the quit
            // again for the loop outside it.
            if (remove) q.quit = false;
            return true;
        }
    }
    // Paint and timers are made when nothing else waits, as Windows does.
    if (fmin == 0 || (WM_PAINT >= fmin && WM_PAINT <= fmax)) {
        for (HWND h : AllWindowsOfThread(q.thread)) {
            auto r = Get(h);
            // Nothing is cleared here even when remove is set. The window offers WM_PAINT until
            // something validates it, which DispatchMessage does after the procedure returns.
            if (!r || !r->invalid || r->noRedraw || !(r->style & WS_VISIBLE)) continue;
            if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && h != hwnd && !IsInSubtree(hwnd, h)) continue;
            *out = MSG{};
            out->hwnd = h;
            out->message = WM_PAINT;
            out->time = static_cast<DWORD>(Now());
            return true;
        }
    }
    if (fmin == 0 || (WM_TIMER >= fmin && WM_TIMER <= fmax)) {
        ULONGLONG now = Now();
        for (auto& t : q.timers) {
            if (t.due > now) continue;
            if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && t.hwnd != hwnd) continue;
            *out = MSG{};
            out->hwnd = t.hwnd;
            out->message = WM_TIMER;
            out->wParam = t.id;
            out->lParam = reinterpret_cast<LPARAM>(t.proc);
            out->time = static_cast<DWORD>(now);
            // Counted from now and not from the missed time, so late ticks do not pile up. A 100
            // ms timer due at 1000 and first looked at at 1350 gives one message and is next due
            // at 1450.
            if (remove) t.due = now + t.interval;
            return true;
        }
    }
    return false;
}

void WaitForInput(ThreadQueue& q) {
    std::unique_lock lock(q.mx);
    // Looked at again under the lock: something may have been posted since PeekOne found nothing,
    // and its notification would already be gone.
    if (!q.posted.empty() || !q.sent.empty() || q.quit) return;
    // The upper limit of one wait. On the real clock a nearer timer shortens it: with 20 ms to go
    // it waits 20, and with one overdue not at all. Under the test clock timers do not set the
    // length; the queue is simply looked at every 2 ms.
    auto wait = std::chrono::milliseconds(orn::clock::IsTestClock() ? 2 : 50);
    if (!orn::clock::IsTestClock()) {
        ULONGLONG now = Now();
        for (auto& t : q.timers)
            if (t.due > now)
                wait = std::min(wait, std::chrono::milliseconds(t.due - now));
            else
                wait = std::chrono::milliseconds(0);
    }
    // Waking early or for nothing does no harm in GetMessage, which peeks again and waits again.
    q.cv.wait_for(lock, wait);
}

} // namespace

bool PumpPending(HWND dialog) {
    ThreadQueue& q = CurrentQueue();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit is meant for the loop that called this one too, so it is put back before
            // returning false.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        // The order decides who gets a key: first the pre-translation, then the dialog's own
        // navigation, and just what both leave is translated and dispatched.
        if (PreTranslate(&msg)) continue;
        // Asked for every message, since the one dispatched before may have destroyed the dialog.
        if (dialog && IsWindow(dialog) && ::IsDialogMessage(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    ProcessSent(q);
    return true;
}

void SetCrossThreadWake(std::function<void()> wake) {
    // The hook goes on the calling thread's own queue, but other threads run it, when they send or
    // post here.
    ThreadQueue& q = CurrentQueue();
    std::lock_guard lock(q.mx);
    q.wake = std::move(wake);
}

void AnswerSentMessages() {
    // Runs what other threads sent and leaves posted messages in the queue.
    if (auto q = QueueOf(CurrentThreadId())) ProcessSent(*q);
}

void RunOnThread(DWORD threadId, const std::function<void()>& fn) {
    // The function runs at once on the caller's thread when the id is 0, is its own, or has no
    // queue. Otherwise the call blocks until the other thread has run it, so that thread has to be
    // pumping or itself waiting in a send.
    if (threadId == 0 || threadId == CurrentThreadId()) {
        fn();
        return;
    }
    auto target = QueueOf(threadId);
    if (!target) {
        fn();
        return;
    }
    auto item = std::make_shared<SentItem>();
    item->fn = fn;
    SendAcross(target, item);
}

void KillTimersOf(HWND hwnd) {
    auto r = Get(hwnd);
    if (!r) return;
    // The timers lie in the queue of the window's thread, which need not be the caller's. The
    // window must still be known when this is called, or they are not found.
    if (auto q = QueueOf(r->thread)) {
        std::lock_guard lock(q->mx);
        q->timers.erase(std::remove_if(q->timers.begin(), q->timers.end(),
                                       [&](const Timer& t) { return t.hwnd == hwnd; }),
                        q->timers.end());
    }
}

// ---- input as the user gives it ----

namespace {
HWND InputTarget() {
    ThreadQueue& q = CurrentQueue();
    // Keys go to the focus, else to the active window. With neither they are posted to no window;
    // the key state still follows them, and DispatchMessage drops them.
    if (q.focus && IsWindow(q.focus)) return q.focus;
    if (q.active && IsWindow(q.active)) return q.active;
    return nullptr;
}
void PostInput(HWND target, UINT message, WPARAM wParam, LPARAM lParam, UINT ch = 0) {
    // Input goes into the calling thread's queue whatever thread the window belongs to, so these
    // functions are to be called on the window's own thread. That thread is not asleep while it
    // runs this, so nobody is notified.
    ThreadQueue& q = CurrentQueue();
    MSG m;
    m.hwnd = target;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(Now());
    m.ornChar = ch;
    std::lock_guard lock(q.mx);
    q.posted.push_back(m);
}
bool AsyncDown(UINT vk) {
    return (g_asyncKeys[vk & 0xFF].load() & 0x80) != 0;
}
} // namespace

void SetKeyDown(UINT vk, bool down) {
    if (down)
        KeyDown(vk);
    else
        KeyUp(vk);
}

void KeyDown(UINT vk, UINT ch) {
    unsigned char s = g_asyncKeys[vk & 0xFF].load();
    // Set before Alt is tested and before the message is read, so GetAsyncKeyState already shows
    // the key down.
    g_asyncKeys[vk & 0xFF].store(static_cast<unsigned char>(s | 0x80));
    // Alt held makes another key a system key. For Alt+F4 the Alt key itself comes as
    // WM_SYSKEYDOWN with lParam 1, then F4 as WM_SYSKEYDOWN with 0x20000001: repeat count 1 and
    // bit 29 for Alt.
    bool alt = AsyncDown(VK_MENU) && vk != VK_MENU;
    PostInput(InputTarget(), alt || vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1 | (alt ? (1 << 29) : 0),
              ch);
}

void KeyUp(UINT vk) {
    unsigned char s = g_asyncKeys[vk & 0xFF].load();
    g_asyncKeys[vk & 0xFF].store(static_cast<unsigned char>(s & ~0x80));
    // Alt's own bit has just been cleared, so its release has to be recognised by the key code.
    // The lParam below has the top two bits set, which mark a release of a key that was down, and
    // a repeat count of 1.
    bool alt = AsyncDown(VK_MENU) || vk == VK_MENU;
    PostInput(InputTarget(), alt ? WM_SYSKEYUP : WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

UINT KeyForChar(unsigned char ch, bool* shift) {
    // The input is one byte of the 1251 code page. Latin letters, digits and blanks are tried
    // first, then punctuation, then Russian letters; the result stays VK_PACKET if no key matches.
    bool sh = false;
    UINT vk = VK_PACKET;
    // A character's place in the string is its digit: '!' stands at 1 and gives the key '1', ')'
    // stands at 0 and gives '0'.
    static const char* const kShiftedDigits = ")!@#$%^&*(";
    // Russian layout: the letters on the keys of the Latin ones.
    static const char kRu[] = "фисвуапршолдьтщзйкыегмцчня"; // a..z
    if (ch >= 'a' && ch <= 'z') {
        vk = ch - 'a' + 'A';
    } else if (ch >= 'A' && ch <= 'Z') {
        vk = ch;
        sh = true;
    } else if (ch >= '0' && ch <= '9') {
        vk = ch;
    } else if (ch == ' ') {
        vk = VK_SPACE;
    } else if (ch == '\r' || ch == '\n') {
        vk = VK_RETURN;
    } else if (ch == '\t') {
        vk = VK_TAB;
    } else if (ch == '\b') {
        vk = VK_BACK;
    } else if (ch == 0x1B) {
        vk = VK_ESCAPE;
    } else if (const char* p = std::strchr(kShiftedDigits, ch); p && ch) {
        // The test of ch beside the search is needed because strchr also finds the closing zero,
        // which would make a zero byte look like a shifted digit.
        vk = '0' + static_cast<UINT>(p - kShiftedDigits);
        sh = true;
    } else {
        struct Punct {
            char c;
            UINT vk;
            bool shift;
        };
        static const Punct punct[] = {
            {'-', VK_OEM_MINUS, false},  {'_', VK_OEM_MINUS, true},  {'=', VK_OEM_PLUS, false},
            {'+', VK_OEM_PLUS, true},    {',', VK_OEM_COMMA, false}, {'<', VK_OEM_COMMA, true},
            {'.', VK_OEM_PERIOD, false}, {'>', VK_OEM_PERIOD, true}, {'/', VK_OEM_2, false},
            {'?', VK_OEM_2, true},       {';', VK_OEM_1, false},     {':', VK_OEM_1, true},
            {'\'', VK_OEM_7, false},     {'"', VK_OEM_7, true},      {'[', VK_OEM_4, false},
            {'{', VK_OEM_4, true},       {']', VK_OEM_6, false},     {'}', VK_OEM_6, true},
            {'\\', VK_OEM_5, false},     {'|', VK_OEM_5, true},      {'`', VK_OEM_3, false},
            {'~', VK_OEM_3, true}};
        for (const auto& p : punct)
            if (p.c == static_cast<char>(ch)) {
                vk = p.vk;
                sh = p.shift;
            }
        if (vk == VK_PACKET) {
            char lower = Cp1251ToLower(static_cast<char>(ch));
            // A letter that changes when lowered was a capital, so it needs Shift.
            if (lower != static_cast<char>(ch)) sh = true;
            if (const char* q = std::strchr(kRu, lower); q && lower) {
                // The place in the row gives the Latin key: ы stands at 18, and 'A' + 18 is 'S'.
                // This needs one byte per letter in the string. Letters that lie on punctuation
                // keys are not in it and are handled one by one below.
                vk = 'A' + static_cast<UINT>(q - kRu);
            } else if (lower == '\xE6') { // ж
                vk = VK_OEM_1;
            } else if (lower == '\xFD') { // э
                vk = VK_OEM_7;
            } else if (lower == '\xE1') { // б
                vk = VK_OEM_COMMA;
            } else if (lower == '\xFE') { // ю
                vk = VK_OEM_PERIOD;
            } else if (lower == '\xF5') { // х
                vk = VK_OEM_4;
            } else if (lower == '\xFA') { // ъ
                vk = VK_OEM_6;
            } else if (lower == '\xB8') { // ё
                vk = VK_OEM_3;
            } else {
                // No key was found, so the Shift guessed from the letter's case is taken back.
                sh = false;
            }
        }
    }
    if (shift) *shift = sh;
    return vk;
}

bool ActivatingForFocus() {
    return CurrentQueue().activatingForFocus;
}

namespace {
// Mouse input does not reach a disabled window, nor one inside a disabled window.
bool TakesMouse(HWND hwnd) {
    // Climbs from the window through its parents. One disabled or missing window on the way
    // refuses the mouse; reaching a window that is not a child, with none disabled, accepts it.
    for (HWND h = hwnd; h;) {
        auto r = Get(h);
        if (!r || (r->style & WS_DISABLED)) return false;
        if (!(r->style & WS_CHILD)) return true;
        h = r->parent;
    }
    return false;
}
} // namespace

namespace {
// The window that takes the mouse at a client point of hwnd (the capture when
// one is set), the point in its co-ordinates and the keys held; the cursor moves there.
HWND MouseTarget(HWND hwnd, POINT client, POINT& p, WPARAM& keys) {
    ThreadQueue& q = CurrentQueue();
    // A capture whose window has been destroyed is passed over.
    HWND target = q.capture && IsWindow(q.capture) ? q.capture : hwnd;
    p = client;
    // The point was given for hwnd; a capturing window needs it in its own co-ordinates, which may
    // be negative or beyond its edge.
    if (target != hwnd) MapWindowPoints(hwnd, target, &p, 1);
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    SetCursorPoint(screen);
    // Holds Shift and Control but no mouse button; the caller adds the button to the messages
    // where it is down.
    keys = (AsyncDown(VK_SHIFT) ? MK_SHIFT : 0) | (AsyncDown(VK_CONTROL) ? MK_CONTROL : 0);
    return target;
}
} // namespace

void Click(HWND hwnd, POINT client) {
    if (!TakesMouse(hwnd)) return;
    POINT p;
    WPARAM keys = 0;
    HWND target = MouseTarget(hwnd, client, p, keys);
    // A click is three messages, as from a real mouse: move, press, release. The button bit is on
    // the press alone, since the release reports the state after it.
    PostInput(target, WM_MOUSEMOVE, keys, MAKELPARAM(p.x, p.y));
    PostInput(target, WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PostInput(target, WM_LBUTTONUP, keys, MAKELPARAM(p.x, p.y));
}

void DoubleClick(HWND hwnd, POINT client) {
    if (!TakesMouse(hwnd)) return;
    // A whole click comes first, so the window gets move, down, up, double-click, up. The last two
    // go to hwnd itself and do not look at the capture.
    Click(hwnd, client);
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    PostInput(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    PostInput(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

// The mouse moved to a client point of a window (no button pressed).
void MouseMove(HWND hwnd, POINT client) {
    if (!TakesMouse(hwnd)) return;
    POINT p;
    WPARAM keys = 0;
    HWND target = MouseTarget(hwnd, client, p, keys);
    PostInput(target, WM_MOUSEMOVE, keys, MAKELPARAM(p.x, p.y));
}

void RightClick(HWND hwnd, POINT client) {
    if (!TakesMouse(hwnd)) return;
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    SetCursorPoint(screen);
    PostInput(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
    // It is the release that leads to a context menu, when the default procedure handles it.
    PostInput(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

} // namespace orn::wnd

using namespace orn::wnd;

// ---- sending and posting ----

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Broadcasting is not carried out: the call returns 0 and reaches no window.
    if (hwnd == HWND_BROADCAST) return 0;
    auto r = Get(hwnd);
    if (!r) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Within one thread this is a direct call that goes past the queue, so it overtakes whatever
    // is posted. To another thread it blocks, without a time limit, until that thread answers or
    // ends.
    if (r->thread == CurrentThreadId()) return CallProc(hwnd, message, wParam, lParam);
    auto target = QueueOf(r->thread);
    if (!target) return 0;
    auto item = std::make_shared<SentItem>();
    item->hwnd = hwnd;
    item->message = message;
    item->wParam = wParam;
    item->lParam = lParam;
    return SendAcross(target, item);
}

namespace {
// Puts a message at the end of a thread's queue and wakes the thread; FALSE once the queue is
// closed.
BOOL Enqueue(ThreadQueue& q, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(Now());
    {
        std::lock_guard lock(q.mx);
        // Checked under the lock, so a message is not added to a queue whose thread has already
        // closed it.
        if (!q.alive) return FALSE;
        q.posted.push_back(m);
        // The hook is for threads that sleep elsewhere than in this queue; a thread posting to
        // itself is awake and does not need it. It runs with the queue locked.
        if (q.wake && q.thread != CurrentThreadId()) q.wake();
    }
    q.cv.notify_all();
    return TRUE;
}
} // namespace

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a window the message goes to the calling thread's own queue.
    DWORD thread = CurrentThreadId();
    if (hwnd) {
        auto r = Get(hwnd);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        thread = r->thread;
    }
    auto q = QueueOf(thread);
    if (!q) return FALSE;
    return Enqueue(*q, hwnd, message, wParam, lParam);
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    auto q = QueueOf(threadId);
    // Also the case for a running thread that has not used its queue yet: its first call to the
    // message functions makes the queue.
    if (!q) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Enqueue(*q, nullptr, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard lock(q.mx);
    // A flag and not a queued message, so calling twice before the loop reads it gives one WM_QUIT
    // with the later exit code.
    q.quit = true;
    q.quitCode = exitCode;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    // Lets the caller pass null and still have the message examined, or removed, as usual.
    MSG local;
    if (!msg) msg = &local;
    return PeekOne(CurrentQueue(), msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE
                                                                                                    : FALSE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    ThreadQueue& q = CurrentQueue();
    MSG local;
    if (!msg) msg = &local;
    while (!PeekOne(q, msg, hwnd, filterMin, filterMax, true))
        WaitForInput(q);
    // FALSE ends the usual loop, and msg is filled all the same, so the exit code can be read from
    // wParam.
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
    ThreadQueue& q = CurrentQueue();
    // Sent messages are answered before sleeping. The wait is a single one and may end with
    // nothing new, so callers look at the queue again and must not assume a message is there.
    ProcessSent(q);
    WaitForInput(q);
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    UINT vk = static_cast<UINT>(msg->wParam);
    // A character brought by the input wins over the one worked out from the key, which is how
    // letters of another layout get through.
    UINT ch = msg->ornChar;
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (!ch) {
        // Control gives the control code: Ctrl+C is 'C' - 'A' + 1, that is 3. Otherwise Shift and
        // Caps Lock cancel each other: one alone gives a capital, both or neither a small letter.
        if (vk >= 'A' && vk <= 'Z')
            ch =
                ctrl ? vk - 'A' + 1 : ((shift != ((GetKeyState(VK_CAPITAL) & 1) != 0)) ? vk : vk - 'A' + 'a');
        else if (vk >= '0' && vk <= '9' && !shift)
            ch = vk;
        else if (vk == VK_SPACE)
            ch = ' ';
        else if (vk == VK_RETURN)
            ch = ctrl ? '\n' : '\r';
        else if (vk == VK_BACK)
            ch = ctrl ? 0x7F : '\b';
        else if (vk == VK_TAB && !ctrl)
            ch = '\t';
        else if (vk == VK_ESCAPE)
            ch = 0x1B;
    } else if (ctrl && !(GetKeyState(VK_MENU) & 0x8000) && vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter key gives its control character in any layout (Ctrl+С is Ctrl+C).
        ch = vk - 'A' + 1;
    }
    // Arrows, function keys and the like produce no character, so nothing is posted for them.
    if (!ch) return FALSE;
    MSG m = *msg;
    m.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    m.wParam = ch & 0xFF;
    m.ornChar = 0;
    ThreadQueue& q = CurrentQueue();
    std::lock_guard lock(q.mx);
    // At the front, so the character is read before anything already waiting, such as the release
    // of the same key.
    q.posted.push_front(m);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    // Handled before the window is checked, because a timer with a procedure may belong to no
    // window.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(Now()));
        return 0;
    }
    if (!msg->hwnd || !IsWindow(msg->hwnd)) return 0;
    if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN) {
        // A pressed button first asks the window (and through it its parents)
        // whether the click activates it; an answer that eats the click drops it.
        const LRESULT answer = SendMessage(msg->hwnd, WM_MOUSEACTIVATE,
                                           reinterpret_cast<WPARAM>(GetAncestor(msg->hwnd, GA_ROOT)),
                                           MAKELPARAM(HTCLIENT, msg->message));
        // The window is looked at again since a handler of the question may have destroyed it.
        if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT || !IsWindow(msg->hwnd)) return 0;
    }
    LRESULT r = CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT)
        ValidateRect(msg->hwnd, nullptr); // a procedure that did not paint is not asked forever
    return r;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL InSendMessage() {
    return FALSE;
}

DWORD GetMessagePos() {
    POINT p;
    GetCursorPos(&p);
    return static_cast<DWORD>(MAKELONG(p.x, p.y));
}
LONG GetMessageTime() {
    return static_cast<LONG>(CurrentQueue().last.time);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    auto r = Get(hwnd);
    if (processId) *processId = static_cast<DWORD>(::getpid());
    return r ? r->thread : 0;
}

UINT RegisterWindowMessage(LPCTSTR name) {
    static std::mutex mx;
    static std::map<std::string, UINT> ids;
    if (!name || !*name) return 0;
    // Names are compared without regard to case. The first new name gets 0xC000, the next 0xC001,
    // and the same name gets the same number for as long as the process runs.
    std::string key = name;
    for (auto& c : key)
        c = Cp1251ToLower(c);
    std::lock_guard lock(mx);
    auto it = ids.find(key);
    if (it != ids.end()) return it->second;
    UINT id = 0xC000 + static_cast<UINT>(ids.size());
    ids[key] = id;
    return id;
}

// ---- timers ----

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    DWORD thread = CurrentThreadId();
    if (hwnd) {
        auto r = Get(hwnd);
        if (!r) return 0;
        // The timer is kept by the window's thread, whose pump is the one that will make its
        // messages.
        thread = r->thread;
    }
    auto q = QueueOf(thread);
    if (!q) return 0;
    std::lock_guard lock(q->mx);
    if (!hwnd) {
        // Timers without a window need ids of their own. The id passed in is kept only if such a
        // timer already has it, which restarts that timer; otherwise a new one is issued, the
        // first being 0x7001. The caller has to use the returned id.
        static std::atomic<UINT_PTR> next{0x7000};
        bool exists = false;
        for (auto& t : q->timers)
            if (!t.hwnd && t.id == id) exists = true;
        if (!exists || id == 0) id = ++next;
    }
    // Shorter times are raised to 10 ms, so a timer of 0 cannot be due on every look.
    UINT interval = std::max<UINT>(elapseMs, 10);
    for (auto& t : q->timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = interval;
            t.due = Now() + interval;
            t.proc = proc;
            return hwnd ? (id ? id : 1) : id;
        }
    Timer t;
    t.hwnd = hwnd;
    t.id = id;
    t.interval = interval;
    t.due = Now() + interval;
    t.proc = proc;
    q->timers.push_back(t);
    // 0 means failure, so a window's timer with id 0 is reported as 1. It is stored under 0, and
    // KillTimer compares with the stored id.
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    DWORD thread = CurrentThreadId();
    if (hwnd) {
        auto r = Get(hwnd);
        if (!r) return FALSE;
        thread = r->thread;
    }
    auto q = QueueOf(thread);
    if (!q) return FALSE;
    std::lock_guard lock(q->mx);
    // For a timer without a window just the calling thread's queue is searched, so it has to be
    // stopped on the thread that set it.
    auto it = std::find_if(q->timers.begin(), q->timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == q->timers.end()) return FALSE;
    q->timers.erase(it);
    return TRUE;
}

// ---- keyboard state ----

SHORT GetKeyState(int virtKey) {
    unsigned char s = t_keys[virtKey & 0xFF];
    // The high bit makes the result negative while the key is held, and the low bit is the toggle:
    // Caps Lock held down and on reads as 0x8001.
    return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

SHORT GetAsyncKeyState(int virtKey) {
    unsigned char s = g_asyncKeys[virtKey & 0xFF].load();
    // The state as of now, whatever messages are still queued, and without the toggle bit.
    return static_cast<SHORT>((s & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state256) {
    if (!state256) return FALSE;
    // Copies the thread's own view; the caller's buffer has to hold 256 bytes.
    std::memcpy(state256, t_keys.data(), 256);
    return TRUE;
}

// ---- focus, activation, capture ----

HWND GetFocus() {
    return CurrentQueue().focus;
}

HWND SetFocus(HWND hwnd) {
    ThreadQueue& q = CurrentQueue();
    // Each call takes a new number. The messages sent below can lead to another SetFocus inside
    // this one, and a changed number is how this call finds out.
    ++q.focusSeq;
    unsigned seq = q.focusSeq;
    HWND prev = q.focus;
    if (prev && !IsWindow(prev)) prev = q.focus = nullptr;
    if (hwnd) {
        auto r = Get(hwnd);
        // A thread can focus just its own windows.
        if (!r || r->thread != CurrentThreadId()) return nullptr;
        // A window inside a disabled one cannot take the keyboard.
        for (HWND h = hwnd; h;) {
            auto c = Get(h);
            if (!c) break;
            if (c->style & WS_DISABLED) return nullptr;
            if (!(c->style & WS_CHILD)) break;
            h = c->parent;
        }
        if (r->destroying) return nullptr;
    }
    if (prev == hwnd) return prev;
    if (hwnd) {
        HWND top = GetAncestor(hwnd, GA_ROOT);
        if (top && top != q.active) {
            // While this is set the default WM_ACTIVATE handling leaves the focus alone; otherwise
            // it would first give the focus to the top window and then lose it again to hwnd.
            q.activatingForFocus = true;
            SetActiveWindow(top);
            q.activatingForFocus = false;
            if (q.focusSeq != seq) {
                // Activation itself may have moved the focus; the caller's wish still holds.
                ++q.focusSeq;
                // Taking the new number accepts the moves made during activation, so the later
                // check reacts only to moves made while WM_KILLFOCUS is handled.
                seq = q.focusSeq;
                prev = q.focus;
                if (prev == hwnd) return prev;
            }
        }
    }
    // killing names the window now being told that it loses the focus. If its handler calls
    // SetFocus, the inner call finds it here and does not tell it a second time. The old value is
    // put back for nested calls.
    if (prev && prev != q.killing) {
        HWND saved = q.killing;
        q.killing = prev;
        SendMessage(prev, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        q.killing = saved;
        if (q.focusSeq != seq) return prev; // a handler moved the focus itself: its choice stands
    }
    // A handler of WM_KILLFOCUS may have destroyed the window that was to get the focus.
    if (hwnd && !IsWindow(hwnd)) {
        q.focus = nullptr;
        return prev;
    }
    // Changed between the two messages: in WM_KILLFOCUS GetFocus still gives the old window, in
    // WM_SETFOCUS the new one.
    q.focus = hwnd;
    if (prev && IsWindow(prev)) Notify(prev, Event::Focus);
    if (hwnd) {
        Notify(hwnd, Event::Focus);
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(prev), 0);
    }
    return prev;
}

HWND GetActiveWindow() {
    return CurrentQueue().active;
}

HWND SetActiveWindow(HWND hwnd) {
    ThreadQueue& q = CurrentQueue();
    HWND prev = q.active;
    // Only top windows are active, so a child stands for the window that holds it. Asking for a
    // child of the active window therefore changes nothing.
    if (hwnd) hwnd = GetAncestor(hwnd, GA_ROOT);
    if (prev == hwnd) return prev;
    if (prev && IsWindow(prev)) {
        // The old window is told while it still counts as active and the new one after the change,
        // each with the caption message before WM_ACTIVATE.
        SendMessage(prev, WM_NCACTIVATE, FALSE, 0);
        SendMessage(prev, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    }
    q.active = hwnd;
    if (hwnd && IsWindow(hwnd)) {
        SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
        SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(prev));
    }
    return prev;
}

BOOL SetForegroundWindow(HWND hwnd) {
    SetActiveWindow(hwnd);
    return IsWindow(hwnd);
}
HWND GetForegroundWindow() {
    return CurrentQueue().active;
}
HWND GetLastActivePopup(HWND hwnd) {
    return hwnd;
}

HWND GetCapture() {
    return CurrentQueue().capture;
}

HWND SetCapture(HWND hwnd) {
    ThreadQueue& q = CurrentQueue();
    HWND prev = q.capture;
    if (prev == hwnd) return prev;
    // Changed before the old window is told, so its handler already sees the new owner.
    q.capture = hwnd;
    if (prev && IsWindow(prev)) SendMessage(prev, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return prev;
}

BOOL ReleaseCapture() {
    ThreadQueue& q = CurrentQueue();
    HWND prev = q.capture;
    // Cleared first: a handler of WM_CAPTURECHANGED that releases again finds no capture and sends
    // no further message.
    q.capture = nullptr;
    if (prev && IsWindow(prev)) SendMessage(prev, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

// ---- the default procedure ----

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto r = Get(hwnd);
    if (!r) return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        // The name may be a resource number, which must not be read as text.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) r->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        SetRawText(hwnd, CString(text ? text : ""));
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lParam);
        int max = static_cast<int>(wParam);
        if (!buf || max <= 0) return 0;
        // max counts the closing zero, so a buffer of 4 given "hello" gets "hel", and the answer
        // is 3.
        lstrcpyn(buf, r->text, max);
        return lstrlen(buf);
    }
    case WM_GETTEXTLENGTH:
        return r->text.GetLength();
    case WM_SETICON: {
        // Any non-zero wParam means the big icon. The previous handle goes back to the sender,
        // which may need it to free the old icon.
        HICON& icon = r->icons[wParam ? 1 : 0];
        HICON previous = icon;
        icon = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(r->icons[wParam ? 1 : 0]);
    case WM_SETFONT:
        r->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam says whether to redraw at once.
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(r->font);
    case WM_SETREDRAW:
        r->noRedraw = wParam == 0;
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT:
        // Without this an ignored WM_PAINT would be made again at each look at the queue.
        ValidateRect(hwnd, nullptr);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!wp) return 0;
        // WM_SIZE and WM_MOVE are sent from here, so a procedure that handles this message and
        // does not pass it on does not get them from this change. The size sent is that of the
        // client area, not the cx and cy of the structure.
        if (!(wp->flags & SWP_NOSIZE)) {
            RECT c;
            GetClientRect(hwnd, &c);
            SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
        }
        if (!(wp->flags & SWP_NOMOVE)) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(wp->x, wp->y));
        return 0;
    }
    case WM_ACTIVATE:
        // An activated window takes the focus itself unless the focus is already inside it. This
        // is skipped when minimized and when SetFocus is doing the activating, as that call sets
        // the focus next.
        if (LOWORD(wParam) != WA_INACTIVE && !CurrentQueue().activatingForFocus && !IsIconic(hwnd)) {
            HWND f = GetFocus();
            if (!f || !IsInSubtree(hwnd, f)) SetFocus(hwnd);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        // A child asks its parent first; the parent's answer stands.
        if ((r->style & WS_CHILD) && r->parent)
            if (LRESULT parentAnswer = SendMessage(r->parent, message, wParam, lParam)) return parentAnswer;
        return MA_ACTIVATE;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_SETCURSOR:
        return FALSE;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            // A window without a system menu, or with a menu that lacks the item (state -1), can
            // be closed; a greyed or disabled item blocks it.
            const UINT close = r->systemMenu ? GetMenuState(r->systemMenu, SC_CLOSE, MF_BYCOMMAND) : 0;
            if (close == static_cast<UINT>(-1) || !(close & (MF_GRAYED | MF_DISABLED)))
                SendMessage(hwnd, WM_CLOSE, 0, 0);
        }
        if ((wParam & 0xFFF0) == SC_MAXIMIZE) ShowWindow(hwnd, SW_MAXIMIZE);
        if ((wParam & 0xFFF0) == SC_RESTORE && IsZoomed(hwnd) && !IsIconic(hwnd))
            ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case WM_KEYDOWN:
        // Shift+F10 and the Menu key ask for the window's context menu, at no point of the mouse's.
        if (wParam == VK_APPS ||
            (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000) && !(GetKeyState(VK_CONTROL) & 0x8000))) {
            // An lParam of -1 tells the handler that the request came from the keyboard and that
            // it has to choose the place itself.
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
            return 0;
        }
        if (wParam == VK_F1 && !(GetKeyState(VK_SHIFT) & 0x8000) && !(GetKeyState(VK_CONTROL) & 0x8000)) {
            HELPINFO hi;
            hi.iContextType = HELPINFO_WINDOW;
            hi.iCtrlId = r->id;
            hi.hItemHandle = hwnd;
            SendMessage(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
        }
        return 0;
    case WM_RBUTTONUP: {
        // The macros keep the sign, which a point outside the window needs while the mouse is
        // captured. WM_CONTEXTMENU carries screen co-ordinates, so the point is converted first.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &p);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
        return 0;
    }
    case WM_HELP:
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        // An unhandled message climbs one parent at a time, since each parent's default procedure
        // does the same, and ends with 0 at the first window that is not a child.
        if ((r->style & WS_CHILD) && r->parent) return SendMessage(r->parent, message, wParam, lParam);
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return 0;
    default:
        return 0;
    }
}

// ---- keyboard layouts ----

namespace {
std::atomic<uintptr_t> g_layout{0x04190419}; // Russian
uintptr_t LayoutFromName(const char* name) {
    // The name is read as hexadecimal and its low 16 bits are used for both halves: "00000409"
    // gives 0x04090409.
    unsigned long lang = name ? std::strtoul(name, nullptr, 16) & 0xFFFF : 0x0419;
    return (static_cast<uintptr_t>(lang) << 16) | lang;
}
} // namespace

HKL LoadKeyboardLayout(LPCTSTR layoutId, UINT flags) {
    // A layout name has exactly eight characters; any other length is refused.
    if (!layoutId || std::strlen(layoutId) != 8) return nullptr;
    auto hkl = reinterpret_cast<HKL>(LayoutFromName(layoutId));
    if (flags & KLF_ACTIVATE) ActivateKeyboardLayout(hkl, 0);
    return hkl;
}

HKL ActivateKeyboardLayout(HKL layout, UINT) {
    uintptr_t value = reinterpret_cast<uintptr_t>(layout);
    uintptr_t old = g_layout.load();
    // Next and previous do the same, as the switch is between two layouts: from Russian to 0x0409,
    // and from anything else to Russian.
    if (value == HKL_PREV || value == HKL_NEXT) value = old == 0x04190419 ? 0x04090409 : 0x04190419;
    g_layout.store(value);
    return reinterpret_cast<HKL>(old);
}

HKL GetKeyboardLayout(DWORD) {
    // One layout serves the whole process, so the thread asked about makes no difference.
    return reinterpret_cast<HKL>(g_layout.load());
}

BOOL GetKeyboardLayoutName(LPTSTR name) {
    if (!name) return FALSE;
    // Eight hexadecimal digits of the low half, for example "00000419". The caller's buffer has to
    // hold KL_NAMELENGTH characters.
    std::snprintf(name, KL_NAMELENGTH, "%08lX", static_cast<unsigned long>(g_layout.load() & 0xFFFF));
    return TRUE;
}
