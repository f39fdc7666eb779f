// The window records, the handle table, classes, geometry and state.
#include "platform/win/window/window_internal.h"

#include "platform/win/gdi/recording.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/window/sysmenu.h"

#include <algorithm>
#include <cstring>

namespace orn::wnd {

// ---- the handle table ----

namespace {
// Kept for the whole life of the process: windows of objects destroyed at exit
// may still be looked up after this file's statics would have gone.
std::mutex& g_tableMx = *new std::mutex;
// Records are shared so that a caller holding one from Get can go on reading it after
// RemoveFromTable has erased the entry, as SendNcDestroy itself does.
std::unordered_map<uintptr_t, std::shared_ptr<Record>>& g_table =
    *new std::unordered_map<uintptr_t, std::shared_ptr<Record>>;
// Guarded by g_tableMx and raised by 4 before each use, so the first handle is 0x10004 and the
// next 0x10008. Handles are not reused, and sorting by handle gives creation order.
uintptr_t g_nextHandle = 0x10000;
// AddToTable puts a window here when it lacks WS_CHILD. SetWindowPos reorders children only, so
// raising a top-level window does not change this list.
std::vector<HWND>& g_topLevel = *new std::vector<HWND>; // creation order

CreateHook g_createHook = nullptr;
PreTranslateHook g_preTranslateHook = nullptr;
std::mutex g_observerMx;
Observer g_observer;

// A registered class with its own copies of the strings. The pointers in wc aim into name and
// menuName, so the caller's buffers may go once RegisterClass returns.
struct ClassEntry {
    WNDCLASS wc;
    std::string name;
    std::string menuName;
    ATOM atom = 0;
};
std::mutex g_classMx;
// Built on the first call, so a class registered while statics are still being set up finds the
// map ready. Callers hold g_classMx.
std::map<std::string, ClassEntry>& Classes() {
    static std::map<std::string, ClassEntry> classes;
    return classes;
}
// Atoms lie below 0x10000, which lets FindClass tell an atom passed as a class name from a pointer
// to a string.
ATOM g_nextAtom = 0xC000;

// Makes the lookup key for classes and window properties. Folding by code page 1251 makes Cyrillic
// names case-insensitive too; null gives the empty string.
std::string Lower(const char* s) {
    std::string r = s ? s : "";
    for (auto& c : r)
        c = Cp1251ToLower(c);
    return r;
}
} // namespace

// The one way from a handle to its record. A record marked dead counts as absent even while it is
// still in the table. The lock ends on return, so it protects the lookup and not the fields. After
// anything that can run a window procedure, call Get again: the handler may have destroyed the
// window.
std::shared_ptr<Record> Get(HWND hwnd) {
    if (!hwnd) return nullptr;
    std::lock_guard lock(g_tableMx);
    auto it = g_table.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == g_table.end() || it->second->dead) return nullptr;
    return it->second;
}

// Counts table entries of every thread, children included.
int LiveWindowCount() {
    std::lock_guard lock(g_tableMx);
    return static_cast<int>(g_table.size());
}

std::vector<HWND> TopLevelWindows() {
    std::lock_guard lock(g_tableMx);
    std::vector<HWND> r;
    DWORD me = CurrentThreadId();
    for (HWND h : g_topLevel) {
        auto it = g_table.find(reinterpret_cast<uintptr_t>(h));
        // Only the calling thread's windows are listed; FindWindow reads g_topLevel itself because
        // it searches across threads.
        if (it != g_table.end() && it->second->thread == me) r.push_back(h);
    }
    return r;
}

// Hands back the former observer, so that the caller can chain to it or put it back later.
Observer SetObserver(Observer observer) {
    std::lock_guard lock(g_observerMx);
    Observer old = std::move(g_observer);
    g_observer = std::move(observer);
    return old;
}

void Notify(HWND hwnd, Event event) {
    Observer obs;
    {
        // The observer is copied under the lock and called outside it. The mutex is not recursive,
        // so an observer that calls SetObserver or causes another Notify would otherwise block on
        // itself.
        std::lock_guard lock(g_observerMx);
        obs = g_observer;
    }
    if (obs) obs(hwnd, event);
}

void SetCreateHook(CreateHook hook) {
    g_createHook = hook;
}
void SetPreTranslateHook(PreTranslateHook hook) {
    g_preTranslateHook = hook;
}
BOOL PreTranslate(MSG* msg) {
    return g_preTranslateHook ? g_preTranslateHook(msg) : FALSE;
}

void SetObject(HWND hwnd, void* object) {
    if (auto r = Get(hwnd)) r->object = object;
}
void* GetObject(HWND hwnd) {
    auto r = Get(hwnd);
    return r ? r->object : nullptr;
}
void SetControlState(HWND hwnd, ControlState* state) {
    // Ownership is taken before the window is looked up, so the state is freed even when the
    // window is already gone. A state set earlier is freed by the move.
    std::unique_ptr<ControlState> owned(state);
    if (auto r = Get(hwnd)) r->state = std::move(owned);
}
// The pointer is borrowed: it holds until SetControlState replaces the state or SendNcDestroy
// resets it.
ControlState* GetControlState(HWND hwnd) {
    auto r = Get(hwnd);
    return r ? r->state.get() : nullptr;
}
CString RawText(HWND hwnd) {
    auto r = Get(hwnd);
    return r ? r->text : CString();
}
void SetRawText(HWND hwnd, const CString& text) {
    auto r = Get(hwnd);
    if (!r) return;
    // Equal text ends here without a repaint or Event::Text, so an observer that writes the same
    // text back does not start a loop.
    if (r->text == text) return;
    r->text = text;
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, Event::Text);
}
DWORD Style(HWND hwnd) {
    auto r = Get(hwnd);
    return r ? r->style : 0;
}
HFONT Font(HWND hwnd) {
    auto r = Get(hwnd);
    return r ? r->font : nullptr;
}
void SetFont(HWND hwnd, HFONT font) {
    if (auto r = Get(hwnd)) r->font = font;
}

// Gives the thickness of the frame on each side, not a rectangle in the plane. The frame styles
// exclude one another in the order tested, while the edge styles add to them: WS_THICKFRAME with
// WS_EX_CLIENTEDGE gives 4 + 2 = 6 on every side.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool menu) {
    RECT in;
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = 4;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = 3;
    else if (style & WS_BORDER)
        frame = 1;
    if (exStyle & WS_EX_CLIENTEDGE) frame += 2;
    if (exStyle & WS_EX_STATICEDGE) frame += 1;
    in.left = in.top = in.right = in.bottom = frame;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask is compared; testing for
    // any bit would give a title bar to a window that has only a border.
    if ((style & WS_CAPTION) == WS_CAPTION)
        in.top += (exStyle & WS_EX_TOOLWINDOW) ? kSmallCaptionHeight : kCaptionHeight;
    // A child has no menu bar, so it gets no menu height whatever the caller passes.
    if (menu && !(style & WS_CHILD)) in.top += kMenuHeight;
    return in;
}

// A scroll bar takes room only when the style asks for it and scrollShown is set. SetScrollInfo
// changes that flag, so the client area can shrink or grow with no change to the window's rect.
RECT ClientInsets(const Record& r) {
    RECT in = NonClientInsets(r.style, r.exStyle, r.menu != nullptr);
    if ((r.style & WS_VSCROLL) && r.scrollShown[SB_VERT]) in.right += kScrollBarWidth;
    if ((r.style & WS_HSCROLL) && r.scrollShown[SB_HORZ]) in.bottom += kScrollBarWidth;
    return in;
}

// Screen position of the window's client origin.
POINT ClientOrigin(HWND hwnd) {
    POINT p;
    auto r = Get(hwnd);
    if (!r) return p;
    RECT in = ClientInsets(*r);
    p.x = r->rect.left + in.left;
    p.y = r->rect.top + in.top;
    // A child's rect is kept in its parent's client coordinates, a top-level window's in screen
    // coordinates. The recursion adds the origins up to the first window that is not a child: a
    // frameless child at (10, 20) in a parent whose client starts at (104, 130) gets (114, 150).
    if (r->style & WS_CHILD) {
        POINT o = ClientOrigin(r->parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

// The root counts as part of its own subtree. The walk follows parents only, so an owned window is
// outside its owner's subtree. The guard ends the walk should the parent links form a ring.
bool IsInSubtree(HWND root, HWND hwnd) {
    for (int guard = 0; hwnd && guard < 1000; ++guard) {
        if (hwnd == root) return true;
        auto r = Get(hwnd);
        if (!r || !(r->style & WS_CHILD)) return false;
        hwnd = r->parent;
    }
    return false;
}

// The record and its place in g_topLevel go under one lock, so that no other thread sees one
// without the other.
void RemoveFromTable(HWND hwnd) {
    std::lock_guard lock(g_tableMx);
    g_table.erase(reinterpret_cast<uintptr_t>(hwnd));
    g_topLevel.erase(std::remove(g_topLevel.begin(), g_topLevel.end(), hwnd), g_topLevel.end());
}

// The style must be set before this call, since it decides whether the window joins g_topLevel.
HWND AddToTable(std::shared_ptr<Record> rec) {
    std::lock_guard lock(g_tableMx);
    g_nextHandle += 4;
    HWND h = reinterpret_cast<HWND>(g_nextHandle);
    rec->h = h;
    g_table[g_nextHandle] = rec;
    if (!(rec->style & WS_CHILD)) g_topLevel.push_back(h);
    return h;
}

std::vector<HWND> AllWindowsOfThread(DWORD thread) {
    std::lock_guard lock(g_tableMx);
    std::vector<HWND> r;
    for (auto& [k, rec] : g_table)
        if (rec->thread == thread && !rec->dead) r.push_back(rec->h);
    // The hash map has no useful order; sorted by handle, the windows come out in order of
    // creation.
    std::sort(r.begin(), r.end());
    return r;
}

// Lists direct owned windows only. DestroyWindow reaches the deeper ones, since it calls this
// again for each window it takes down.
std::vector<HWND> OwnedWindows(HWND owner) {
    std::lock_guard lock(g_tableMx);
    std::vector<HWND> r;
    for (HWND h : g_topLevel) {
        auto it = g_table.find(reinterpret_cast<uintptr_t>(h));
        if (it != g_table.end() && it->second->owner == owner && !it->second->dead) r.push_back(h);
    }
    return r;
}

// Copies the class out under the lock. The string pointers inside wc still aim into the class
// entry and hold only while the class stays registered; name is a copy, in the case it was
// registered with.
bool FindClass(const char* className, WNDCLASS& wc, std::string& name) {
    std::lock_guard lock(g_classMx);
    auto& classes = Classes();
    // This test must come before Lower, which would read an atom as an address. A null name also
    // lands here and matches nothing, as no class has atom 0.
    if (IS_INTRESOURCE(className)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(className));
        for (auto& [k, e] : classes)
            if (e.atom == atom) {
                wc = e.wc;
                name = e.name;
                return true;
            }
        return false;
    }
    auto it = classes.find(Lower(className));
    if (it == classes.end()) return false;
    wc = it->second.wc;
    name = it->second.name;
    return true;
}

} // namespace orn::wnd

using namespace orn::wnd;

// ---- classes ----

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(g_classMx);
    auto& classes = Classes();
    std::string key = Lower(wc->lpszClassName);
    // The key is folded to lower case, so "Edit" and "EDIT" are the same class and the second
    // registration fails.
    if (classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    ClassEntry e;
    e.wc = *wc;
    e.name = wc->lpszClassName;
    // An integer menu id stays in wc as it is, for there is no string behind it to copy.
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) e.menuName = wc->lpszMenuName;
    e.atom = g_nextAtom++;
    auto& stored = classes[key] = std::move(e);
    // The pointers are set only once the entry sits in the map. Moving a short std::string changes
    // the address of its characters, so pointers taken from e would dangle; map nodes stay in
    // place afterwards.
    stored.wc.lpszClassName = stored.name.c_str();
    if (!stored.menuName.empty()) stored.wc.lpszMenuName = stored.menuName.c_str();
    return stored.atom;
}

// Classes are kept for the whole process, so the instance plays no part. Existing windows are
// unaffected: their records hold copies of the class name and procedure.
BOOL UnregisterClass(LPCTSTR className, HINSTANCE) {
    std::lock_guard lock(g_classMx);
    return Classes().erase(Lower(className)) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR className, LPWNDCLASS wc) {
    WNDCLASS found;
    std::string name;
    if (!FindClass(className, found, name)) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    // With a null wc the call is a plain test of whether the class exists.
    if (wc) *wc = found;
    return TRUE;
}

int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount) {
    auto r = Get(hwnd);
    if (!r || !buffer || maxCount <= 0) return 0;
    // The copy is cut to maxCount - 1 characters and terminated, and the cut length is returned:
    // "Button" with maxCount 5 gives "Butt" and 4.
    lstrcpyn(buffer, r->className.c_str(), maxCount);
    return lstrlen(buffer);
}

// ---- creation and destruction ----

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    WNDCLASS wc;
    std::string name;
    if (!className || !FindClass(className, wc, name)) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // Checked before a record exists, so a refused child leaves nothing to undo.
    if ((style & WS_CHILD) && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto rec = std::make_shared<Record>();
    rec->className = name;
    // classProc keeps the procedure of the class, while proc is the one SetWindowLongPtr replaces
    // when a window is subclassed.
    rec->classProc = wc.lpfnWndProc;
    rec->proc = wc.lpfnWndProc;
    rec->classStyle = wc.style;
    rec->instance = instance;
    rec->style = style;
    rec->exStyle = exStyle;
    rec->thread = CurrentThreadId();
    // The menuOrId argument has two meanings: for a child it is the control id, for other windows
    // the menu handle.
    if (style & WS_CHILD) {
        rec->parent = parent;
        rec->id = static_cast<int>(reinterpret_cast<intptr_t>(menuOrId));
    } else {
        // The owner is raised to the root window, so a dialog given a button as its parent is
        // owned by the top-level window around that button.
        rec->owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
        rec->menu = menuOrId;
    }
    // Only x is tested for the default and y is then replaced with it; width rules height the same
    // way. A top-level window with both defaults gets the rect {40, 40, 840, 640}.
    if (x == CW_USEDEFAULT) x = y = (style & WS_CHILD) ? 0 : 40;
    if (width == CW_USEDEFAULT) {
        width = (style & WS_CHILD) ? 0 : 800;
        height = (style & WS_CHILD) ? 0 : 600;
    }
    rec->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    // The window enters the table and its parent's list before the first message, because handlers
    // of WM_NCCREATE and WM_CREATE already use the handle.
    HWND h = AddToTable(rec);
    // The front of the children list is the top of the order, so a new child goes in below its
    // older siblings.
    if (rec->parent)
        if (auto p = Get(rec->parent)) p->children.push_back(h);
    // When no UI thread is set yet, the thread creating this window becomes it.
    if (orn::wnd::UiThreadId() == 0) orn::wnd::SetUiThread(rec->thread);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = rec->className.c_str();
    cs.dwExStyle = exStyle;
    // The hook runs before any message, so an object or procedure that it attaches to the handle
    // is in place for WM_NCCREATE.
    if (g_createHook) g_createHook(h, cs);

    // WM_NCCREATE refuses the window by answering 0, WM_CREATE by answering -1. Either handler may
    // also destroy the window itself, hence the IsWindow tests beside the answers.
    bool ok = SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) != 0;
    if (ok && IsWindow(h)) ok = SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) != -1;
    if (!ok || !IsWindow(h)) {
        // A refused window goes through the full destruction. An observer therefore gets
        // Event::Destroyed for it without having had Event::Created.
        if (IsWindow(h)) DestroyWindow(h);
        return nullptr;
    }
    if (style & WS_VISIBLE) InvalidateRect(h, nullptr, TRUE);
    Notify(h, Event::Created);
    // The first WM_SIZE carries the client size, not the window size, so layout code can use it
    // directly.
    RECT client;
    GetClientRect(h, &client);
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(rec->rect.left, rec->rect.top));
    if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY) && IsWindow(h))
        SendMessage(rec->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, rec->id),
                    reinterpret_cast<LPARAM>(h));
    // Any of the messages above may have ended the window, so the handle is tested once more
    // before it is returned.
    return IsWindow(h) ? h : nullptr;
}

BOOL IsWindow(HWND hwnd) {
    return Get(hwnd) != nullptr;
}

namespace {
// Sends WM_DESTROY from the top down, so a parent hears of it while its children still exist. The
// record is fetched again after the message, and the children are copied because handlers may
// change the list.
void SendDestroy(HWND h) {
    auto r = Get(h);
    if (!r) return;
    SendMessage(h, WM_DESTROY, 0, 0);
    r = Get(h);
    if (!r) return;
    std::vector<HWND> kids = r->children;
    for (HWND c : kids)
        SendDestroy(c);
}
// Finishes the subtree from the bottom up, so that a parent's WM_NCDESTROY comes after its
// children are gone. The children list is copied since each child removes itself from it.
void SendNcDestroy(HWND h) {
    auto r = Get(h);
    if (!r) return;
    std::vector<HWND> kids = r->children;
    for (HWND c : kids)
        SendNcDestroy(c);
    KillTimersOf(h);
    SendMessage(h, WM_NCDESTROY, 0, 0);
    // Set after WM_NCDESTROY, so that handler can still reach its record. From here Get answers
    // null for the handle, and the steps below work through r, which keeps the record alive.
    r->dead = true;
    if (r->parent)
        if (auto p = Get(r->parent))
            p->children.erase(std::remove(p->children.begin(), p->children.end(), h), p->children.end());
    // The control's state is freed now, even if some caller up the stack still holds the record.
    r->state.reset();
    if (r->systemMenu) DestroyMenu(r->systemMenu), r->systemMenu = nullptr;
    RemoveFromTable(h);
    orn::gdi::ForgetWindow(h); // its picture goes with it
    // Comes last: an observer that looks the handle up finds no window any more and can use it
    // only as a key.
    Notify(h, Event::Destroyed);
}
// Flags the whole subtree before any message goes out. A handler that calls DestroyWindow on a
// window of this tree then gets TRUE at once instead of starting a second pass.
void MarkDestroying(HWND h) {
    auto r = Get(h);
    if (!r) return;
    r->destroying = true;
    for (HWND c : r->children)
        MarkDestroying(c);
}
} // namespace

BOOL DestroyWindow(HWND hwnd) {
    auto r = Get(hwnd);
    if (!r) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A window can be destroyed only by the thread that created it; unlike ShowWindow or
    // SetWindowPos, the call is not carried over to that thread.
    if (r->thread != CurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (r->destroying) return TRUE;
    // Owned windows go first, as the owner's destruction takes them along.
    for (HWND owned : OwnedWindows(hwnd))
        DestroyWindow(owned);
    MarkDestroying(hwnd);
    ThreadQueue& q = CurrentQueue();
    // Focus leaves the subtree while its windows still exist. It goes to the nearest parent or
    // owner that is not itself being destroyed, provided that window is enabled, and otherwise to
    // none.
    if (q.focus && IsInSubtree(hwnd, q.focus)) {
        HWND next = (r->style & WS_CHILD) ? r->parent : r->owner;
        while (next) {
            auto n = Get(next);
            if (!n || !n->destroying) break;
            next = (n->style & WS_CHILD) ? n->parent : n->owner;
        }
        SetFocus(next && IsWindow(next) && IsWindowEnabled(next) ? next : nullptr);
        // Handlers run by SetFocus may have put the focus back inside the subtree, so it is then
        // cleared by force.
        if (q.focus && IsInSubtree(hwnd, q.focus)) q.focus = nullptr;
    }
    if (q.capture && IsInSubtree(hwnd, q.capture)) ReleaseCapture();
    if (q.active == hwnd) {
        q.active = nullptr;
        if (r->owner && IsWindow(r->owner)) SetActiveWindow(r->owner);
    }
    if (r->style & WS_VISIBLE) {
        // The window is hidden before the destroy messages, by the style bit alone; no
        // WM_SHOWWINDOW is sent. The observer sees the bit already cleared.
        r->style &= ~WS_VISIBLE;
        Notify(hwnd, Event::Shown);
    }
    // Two passes, so that WM_DESTROY has gone through the tree before the first window is removed
    // from the table.
    SendDestroy(hwnd);
    SendNcDestroy(hwnd);
    return TRUE;
}

// ---- records ----

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    auto r = Get(hwnd);
    if (!r) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(r->proc);
    case GWL_STYLE:
        // The cast through LONG extends the sign: a style with WS_POPUP, the top bit, reads as a
        // negative number. Casting the result back to DWORD restores the bits.
        return static_cast<LONG_PTR>(static_cast<LONG>(r->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(r->exStyle));
    case GWLP_ID:
        return r->id;
    case GWLP_USERDATA:
        return r->userData;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(r->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>((r->style & WS_CHILD) ? r->parent : r->owner);
    default:
        if (index >= 0) {
            // Extra window data is a sparse map from index to value, so an index never written
            // reads as 0.
            auto it = r->extra.find(index);
            return it == r->extra.end() ? 0 : it->second;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    auto r = Get(hwnd);
    if (!r) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(r->proc);
        r->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // Both styles share one path. The handler of WM_STYLECHANGING may rewrite ss.styleNew, and
        // what it leaves there is what gets stored.
        DWORD& field = index == GWL_STYLE ? r->style : r->exStyle;
        old = static_cast<LONG_PTR>(static_cast<LONG>(field));
        STYLESTRUCT ss;
        ss.styleOld = field;
        ss.styleNew = static_cast<DWORD>(value);
        SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        if (!(r = Get(hwnd))) return old;
        // Read afresh after the message, since its handler may have changed the style on its own;
        // the events below compare against this value.
        DWORD before = field;
        field = ss.styleNew;
        SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        if (index == GWL_STYLE) {
            // The exclusive or leaves just the bits that differ, so Shown and Enabled are sent
            // only when their own bit has flipped.
            if ((before ^ ss.styleNew) & WS_VISIBLE) Notify(hwnd, Event::Shown);
            if ((before ^ ss.styleNew) & WS_DISABLED) Notify(hwnd, Event::Enabled);
        }
        if (before != ss.styleNew) Notify(hwnd, Event::State);
        return old;
    }
    case GWLP_ID:
        old = r->id;
        r->id = static_cast<int>(value);
        return old;
    case GWLP_USERDATA:
        old = r->userData;
        r->userData = value;
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(r->instance);
        r->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT:
        old = reinterpret_cast<LONG_PTR>(r->owner);
        // Sets the owner of a window that is not a child; a child's parent is changed through
        // SetParent.
        if (!(r->style & WS_CHILD)) r->owner = reinterpret_cast<HWND>(value);
        return old;
    default:
        if (index >= 0) {
            // Indexing the map creates a missing slot with 0, so the first write returns 0 as the
            // old value.
            old = r->extra[index];
            r->extra[index] = value;
            return old;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

int GetDlgCtrlID(HWND hwnd) {
    auto r = Get(hwnd);
    return r ? r->id : 0;
}
int SetDlgCtrlID(HWND hwnd, int id) {
    return static_cast<int>(SetWindowLongPtr(hwnd, GWLP_ID, id));
}

HWND GetParent(HWND hwnd) {
    auto r = Get(hwnd);
    if (!r) return nullptr;
    if (r->style & WS_CHILD) return r->parent;
    // An owner is reported only for WS_POPUP windows. For an owned window without that style the
    // answer is null, and GetWindow with GW_OWNER gives the owner.
    if (r->style & WS_POPUP) return r->owner;
    return nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    auto r = Get(child);
    if (!r) return nullptr;
    HWND old = r->parent;
    if (old)
        if (auto p = Get(old))
            p->children.erase(std::remove(p->children.begin(), p->children.end(), child), p->children.end());
    // The rect keeps its numbers, which are now read against the new parent, so the window usually
    // shifts on the screen. WS_CHILD is left as it was.
    r->parent = newParent;
    if (newParent) {
        if (auto p = Get(newParent)) p->children.push_back(child);
    }
    Notify(child, Event::Moved);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    auto r = Get(hwnd);
    if (!r) return nullptr;
    if (flags == GA_PARENT) return (r->style & WS_CHILD) ? r->parent : nullptr;
    HWND h = hwnd;
    // Climbs to the first window that is not a child; this is the answer for GA_ROOT.
    while (true) {
        auto c = Get(h);
        if (!c || !(c->style & WS_CHILD) || !c->parent) break;
        h = c->parent;
    }
    // From the root the walk goes on along owners: for a message box owned by a dialog owned by
    // the main window, the answer is the main window.
    if (flags == GA_ROOTOWNER) {
        while (auto c = Get(h)) {
            if (!c->owner) break;
            h = c->owner;
        }
    }
    return h;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    auto r = Get(hwnd);
    if (!r) return nullptr;
    if (cmd == GW_CHILD) return r->children.empty() ? nullptr : r->children.front();
    if (cmd == GW_OWNER) return r->owner;
    std::vector<HWND> siblings;
    if (r->style & WS_CHILD) {
        auto p = Get(r->parent);
        if (!p) return nullptr;
        siblings = p->children;
    } else {
        // For top-level windows the siblings are those of the calling thread in order of creation,
        // so the next one is the one created after this.
        siblings = TopLevelWindows();
    }
    if (siblings.empty()) return nullptr;
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return (it == siblings.end() || it == siblings.begin()) ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    return hwnd ? GetWindow(hwnd, GW_CHILD) : nullptr;
}
HWND GetNextWindow(HWND hwnd, UINT cmd) {
    return GetWindow(hwnd, cmd);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    return parent && hwnd && hwnd != parent && IsInSubtree(parent, hwnd);
}

HWND GetDesktopWindow() {
    // Null stands for the desktop: MapWindowPoints reads a null window as the screen, and
    // FindWindowEx a null parent as the top level.
    return nullptr;
}

namespace {
// Walks depth first, each child before its own children. False from proc stops the whole walk,
// while a vanished parent returns true so that its siblings are still visited. The callback may
// destroy windows, hence the copied list and the IsWindow test.
bool EnumChildren(HWND parent, WNDENUMPROC proc, LPARAM param) {
    auto r = Get(parent);
    if (!r) return true;
    std::vector<HWND> kids = r->children;
    for (HWND c : kids) {
        if (!IsWindow(c)) continue;
        if (!proc(c, param)) return false;
        if (!EnumChildren(c, proc, param)) return false;
    }
    return true;
}
// A null filter matches everything. Class names are compared without case, titles exactly, and the
// title is read from the record without sending WM_GETTEXT.
bool Matches(HWND h, LPCTSTR className, LPCTSTR windowName) {
    auto r = Get(h);
    if (!r) return false;
    if (className && !IS_INTRESOURCE(className) && lstrcmpi(r->className.c_str(), className) != 0)
        return false;
    if (windowName && r->text != windowName) return false;
    return true;
}
} // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    if (!proc) return FALSE;
    EnumChildren(parent, proc, param);
    return TRUE;
}

HWND FindWindow(LPCTSTR className, LPCTSTR windowName) {
    std::vector<HWND> all;
    {
        std::lock_guard lock(g_tableMx);
        // The list is copied and the lock dropped before matching, because Matches calls Get,
        // which takes the same non-recursive mutex. Windows of all threads are searched.
        all = g_topLevel;
    }
    for (HWND h : all)
        if (Matches(h, className, windowName)) return h;
    return nullptr;
}

HWND FindWindowEx(HWND parent, HWND after, LPCTSTR className, LPCTSTR windowName) {
    if (!parent) {
        // The top-level windows after the one given, as a search goes on from it.
        std::vector<HWND> all;
        {
            std::lock_guard lock(g_tableMx);
            all = g_topLevel;
        }
        bool started = after == nullptr;
        for (HWND h : all) {
            if (!started) {
                started = h == after;
                continue;
            }
            if (Matches(h, className, windowName)) return h;
        }
        return nullptr;
    }
    auto r = Get(parent);
    if (!r) return nullptr;
    // The search starts right after the given child; if that handle is not among the children,
    // nothing is found.
    bool started = after == nullptr;
    for (HWND c : r->children) {
        if (!started) {
            started = c == after;
            continue;
        }
        if (Matches(c, className, windowName)) return c;
    }
    return nullptr;
}

BOOL SetProp(HWND hwnd, LPCTSTR name, HANDLE data) {
    auto r = Get(hwnd);
    if (!r || !name) return FALSE;
    // Names are folded like class names, so "Data" and "DATA" are one property. The handle is only
    // stored, and removing the property does not free it.
    r->props[Lower(name)] = data;
    return TRUE;
}
HANDLE GetProp(HWND hwnd, LPCTSTR name) {
    auto r = Get(hwnd);
    if (!r || !name) return nullptr;
    auto it = r->props.find(Lower(name));
    return it == r->props.end() ? nullptr : it->second;
}
HANDLE RemoveProp(HWND hwnd, LPCTSTR name) {
    auto r = Get(hwnd);
    if (!r || !name) return nullptr;
    auto it = r->props.find(Lower(name));
    if (it == r->props.end()) return nullptr;
    HANDLE h = it->second;
    r->props.erase(it);
    return h;
}

// ---- calls from other threads ----

namespace {
// A window's record is changed only on its own thread: a call made on another thread runs
// there, the caller waiting for the result, as Windows does through its sent messages. On the
// owning thread nothing is added to the call.
template <class F> bool OnOwnerThread(std::shared_ptr<Record>& r, BOOL& result, F&& call) {
    if (r->thread == CurrentThreadId()) return false;
    DWORD thread = r->thread;
    // The record is released before the wait, so this thread does not keep it alive; the repeated
    // call looks the window up again on its own thread.
    r.reset();
    // Set beforehand, so the caller gets FALSE if the call is not run.
    result = FALSE;
    RunOnThread(thread, [&] { result = call(); });
    return true;
}
} // namespace

// ---- text ----

BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
    if (!IsWindow(hwnd)) return FALSE;
    // The text goes through the window procedure, so a control can handle it in its own way; null
    // text becomes the empty string.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    // Terminated first, so the caller has an empty string even when the window does not exist.
    buffer[0] = 0;
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- geometry ----

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    auto r = Get(hwnd);
    if (!r || !rect) return FALSE;
    *rect = r->rect;
    if (r->style & WS_CHILD) {
        POINT o = ClientOrigin(r->parent);
        OffsetRect(rect, o.x, o.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    auto r = Get(hwnd);
    if (!r || !rect) return FALSE;
    RECT in = ClientInsets(*r);
    rect->left = rect->top = 0;
    // Held at zero when the frame is wider than the window: 100 wide with insets of 4 and 4 gives
    // 92, while 6 wide gives 0 and not -2.
    rect->right = std::max<LONG>(0, r->rect.right - r->rect.left - in.left - in.right);
    rect->bottom = std::max<LONG>(0, r->rect.bottom - r->rect.top - in.top - in.bottom);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto r = Get(hwnd);
    if (!r) return FALSE;
    BOOL across;
    if (OnOwnerThread(r, across, [=] { return SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags); }))
        return across;
    WINDOWPOS wp;
    wp.hwnd = hwnd;
    wp.hwndInsertAfter = insertAfter;
    // Values the flags exclude are filled from the record, so handlers of WM_WINDOWPOSCHANGING see
    // the complete geometry.
    wp.x = (flags & SWP_NOMOVE) ? r->rect.left : x;
    wp.y = (flags & SWP_NOMOVE) ? r->rect.top : y;
    wp.cx = (flags & SWP_NOSIZE) ? r->rect.right - r->rect.left : cx;
    wp.cy = (flags & SWP_NOSIZE) ? r->rect.bottom - r->rect.top : cy;
    wp.flags = flags;
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    // The handler may have edited wp or destroyed the window. From here on wp counts, not the
    // arguments.
    if (!(r = Get(hwnd))) return FALSE;
    bool moved = wp.x != r->rect.left || wp.y != r->rect.top;
    bool sized = wp.cx != r->rect.right - r->rect.left || wp.cy != r->rect.bottom - r->rect.top;
    // The flags are narrowed to what really changes, so WM_WINDOWPOSCHANGED does not report a move
    // to the same place.
    if (!moved) wp.flags |= SWP_NOMOVE;
    if (!sized) wp.flags |= SWP_NOSIZE;
    r->rect = {wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
    if (!(wp.flags & SWP_NOZORDER) && (r->style & WS_CHILD)) {
        if (auto p = Get(r->parent)) {
            auto& sib = p->children;
            // The window is taken out before its new place is sought, so the position found is
            // right for the shortened list. With A, B, C, placing C after A leaves A, B and then
            // gives A, C, B.
            sib.erase(std::remove(sib.begin(), sib.end(), hwnd), sib.end());
            if (wp.hwndInsertAfter == HWND_BOTTOM)
                sib.push_back(hwnd);
            else if (wp.hwndInsertAfter == HWND_TOP || wp.hwndInsertAfter == HWND_TOPMOST ||
                     wp.hwndInsertAfter == HWND_NOTOPMOST)
                sib.insert(sib.begin(), hwnd);
            else {
                auto it = std::find(sib.begin(), sib.end(), wp.hwndInsertAfter);
                // An unknown sibling puts the window at the end, which is the bottom.
                sib.insert(it == sib.end() ? sib.end() : it + 1, hwnd);
            }
        }
    }
    bool shownChanged = false;
    // Showing or hiding here changes the style bit and tells the observer; WM_SHOWWINDOW is sent
    // by ShowWindow only.
    if ((wp.flags & SWP_SHOWWINDOW) && !(r->style & WS_VISIBLE)) {
        r->style |= WS_VISIBLE;
        shownChanged = true;
    } else if ((wp.flags & SWP_HIDEWINDOW) && (r->style & WS_VISIBLE)) {
        r->style &= ~WS_VISIBLE;
        shownChanged = true;
    }
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    if (!IsWindow(hwnd)) return TRUE;
    if (moved || sized || !(wp.flags & SWP_NOZORDER)) Notify(hwnd, Event::Moved);
    if (shownChanged) Notify(hwnd, Event::Shown);
    if ((sized || shownChanged) && !(wp.flags & SWP_NOREDRAW)) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    if (!IsWindow(hwnd) || !point) return FALSE;
    POINT o = ClientOrigin(hwnd);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    if (!IsWindow(hwnd) || !point) return FALSE;
    POINT o = ClientOrigin(hwnd);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a = from ? ClientOrigin(from) : POINT{};
    POINT b = to ? ClientOrigin(to) : POINT{};
    // One offset serves all the points. From a client origin of (100, 50) to one of (30, 20) each
    // point moves by (70, 30), and the result packs 70 in the low word and 30 in the high word.
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    // The reverse of GetClientRect: it grows a client rectangle to the window around it. Scroll
    // bars are not counted, so a caller that wants them adds their width itself.
    RECT in = NonClientInsets(style, exStyle, menu != FALSE);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    auto r = Get(parent);
    if (!r) return nullptr;
    RECT client;
    GetClientRect(parent, &client);
    if (!PtInRect(&client, point)) return nullptr;
    // The point is in the parent's client coordinates, as are the children's rects. Only direct
    // children are tried, hidden ones included, and the parent itself is the answer when none is
    // hit.
    for (HWND c : r->children) {
        auto cr = Get(c);
        if (cr && PtInRect(&cr->rect, point)) return c;
    }
    return parent;
}

HWND WindowFromPoint(POINT point) {
    std::vector<HWND> tops = TopLevelWindows();
    // Goes backwards, so of overlapping top-level windows the one created last wins. Children are
    // tried from the front of their list, which is their top.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        RECT wr;
        if (!IsWindowVisible(*it) || !GetWindowRect(*it, &wr) || !PtInRect(&wr, point)) continue;
        HWND h = *it;
        while (true) {
            // Converted anew from the screen point at each level, because children's rects are
            // relative to the client area of the window just entered.
            POINT p = point;
            ScreenToClient(h, &p);
            HWND child = nullptr;
            if (auto r = Get(h))
                for (HWND c : r->children) {
                    auto cr = Get(c);
                    if (cr && (cr->style & WS_VISIBLE) && PtInRect(&cr->rect, p)) {
                        child = c;
                        break;
                    }
                }
            if (!child) return h;
            h = child;
        }
    }
    return nullptr;
}

BOOL IsIconic(HWND hwnd) {
    return (Style(hwnd) & WS_MINIMIZE) ? TRUE : FALSE;
}
BOOL IsZoomed(HWND hwnd) {
    return (Style(hwnd) & WS_MAXIMIZE) ? TRUE : FALSE;
}
BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}
BOOL SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}
BOOL CopyRect(LPRECT dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}
BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}
BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}
// A null rectangle and one with its sides swapped both count as empty.
BOOL IsRectEmpty(const RECT* rect) {
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}
BOOL PtInRect(const RECT* rect, POINT p) {
    // The right and bottom edges lie outside: {0, 0, 10, 10} holds (9, 9) but not (10, 10), so
    // adjoining rectangles never share a point.
    return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // Worked out in a local first, so dst may be one of the sources. {0, 0, 10, 10} and {5, 5, 20,
    // 20} give {5, 5, 10, 10}; rectangles that only touch give an empty one and FALSE.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // An empty rectangle adds nothing; otherwise {0, 0, 0, 0} would stretch the union to the
    // origin. InvalidateRect passes the same rectangle as dst and a, which works because the new
    // value is complete before it is assigned.
    if (IsRectEmpty(a)) {
        *dst = *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(dst);
}
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

namespace {
// The last position stored by SetCursorPos or SetCursorPoint, one for the whole process.
POINT g_cursor;
}
BOOL GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    *point = g_cursor;
    return TRUE;
}
BOOL SetCursorPos(int x, int y) {
    g_cursor = {x, y};
    return TRUE;
}
namespace orn::wnd {
void SetCursorPoint(POINT p) {
    g_cursor = p;
}
} // namespace orn::wnd

// ---- visible and enabled ----

BOOL ShowWindow(HWND hwnd, int cmdShow) {
    auto r = Get(hwnd);
    if (!r) return FALSE;
    BOOL across;
    if (OnOwnerThread(r, across, [=] { return ShowWindow(hwnd, cmdShow); })) return across;
    bool was = (r->style & WS_VISIBLE) != 0;
    bool show = cmdShow != SW_HIDE;
    DWORD before = r->style;
    if (cmdShow == SW_MAXIMIZE) r->style = (r->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    if (cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_SHOWMINNOACTIVE)
        r->style = (r->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    if (cmdShow == SW_RESTORE || cmdShow == SW_SHOWNORMAL) r->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    // A maximized window fills its parent's client area, or the screen's work
    // area; restored, it goes back to where it was.
    if (cmdShow == SW_MAXIMIZE && !(before & WS_MAXIMIZE)) {
        // Saved only on the step into the maximized state. A second SW_MAXIMIZE would otherwise
        // record the maximized rect as the one to go back to.
        r->normal = r->rect;
        RECT area{};
        if (r->style & WS_CHILD)
            GetClientRect(r->parent, &area);
        else
            SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        if (area.right > area.left && area.bottom > area.top)
            SetWindowPos(hwnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        if (!(r = Get(hwnd))) return FALSE;
    } else if ((before & WS_MAXIMIZE) && !(r->style & WS_MAXIMIZE) && r->normal.right > r->normal.left) {
        // Copied, since the messages sent by SetWindowPos may change the record. Minimizing a
        // maximized window also comes this way, as that clears WS_MAXIMIZE.
        const RECT n = r->normal;
        SetWindowPos(hwnd, nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (!(r = Get(hwnd))) return FALSE;
    }
    if (was != show) {
        // Sent only when the visibility really changes, and before the style bit does, so the
        // handler still sees the old state.
        SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(r = Get(hwnd))) return was;
        if (show)
            r->style |= WS_VISIBLE;
        else
            r->style &= ~WS_VISIBLE;
        Notify(hwnd, Event::Shown);
        if (show) InvalidateRect(hwnd, nullptr, TRUE);
    } else if (before != r->style) {
        Notify(hwnd, Event::State);
    }
    // Children are not activated, nor are windows shown by the commands that ask for no
    // activation.
    if (show && !(r->style & WS_CHILD) && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE &&
        cmdShow != SW_SHOWMINNOACTIVE)
        SetActiveWindow(hwnd);
    // Tells whether the window was visible before, not whether the call succeeded.
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    // A child is visible only if each window up to its top-level one has WS_VISIBLE too; a shown
    // button in a hidden dialog gives FALSE.
    for (int guard = 0; hwnd && guard < 1000; ++guard) {
        auto r = Get(hwnd);
        if (!r || !(r->style & WS_VISIBLE)) return FALSE;
        if (!(r->style & WS_CHILD)) return TRUE;
        hwnd = r->parent;
    }
    return FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    auto r = Get(hwnd);
    if (!r) return FALSE;
    BOOL across;
    if (OnOwnerThread(r, across, [=] { return EnableWindow(hwnd, enable); })) return across;
    BOOL wasDisabled = (r->style & WS_DISABLED) ? TRUE : FALSE;
    // True when the window is already in the state asked for: enable TRUE on an enabled window
    // compares false with false and returns with no message sent.
    if (!enable == !!wasDisabled) return wasDisabled;
    // The focus is given up while the window is still enabled. Its handlers may destroy the
    // window, so the record is fetched again.
    if (!enable && GetFocus() == hwnd) SetFocus(nullptr);
    if (!(r = Get(hwnd))) return wasDisabled;
    if (enable)
        r->style &= ~WS_DISABLED;
    else
        r->style |= WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    if (IsWindow(hwnd)) {
        Notify(hwnd, Event::Enabled);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    auto r = Get(hwnd);
    return r && !(r->style & WS_DISABLED) ? TRUE : FALSE;
}

// ---- painting marks ----

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    auto r = Get(hwnd);
    if (!r) return FALSE;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT add = rect ? *rect : client;
    // The update area is one bounding rectangle: {0, 0, 10, 10} and then {50, 50, 60, 60} give {0,
    // 0, 60, 60}. When nothing is marked, the old update is replaced, because UpdateWindow clears
    // only the flag and may leave a stale rectangle behind.
    if (r->invalid)
        UnionRect(&r->update, &r->update, &add);
    else
        r->update = add;
    r->invalid = true;
    // Once asked for, erasing stays due until ValidateRect, even if later calls pass FALSE.
    r->erase = r->erase || erase;
    // The owning thread may be waiting for messages and has to wake to see the mark.
    WakeThread(r->thread);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
    auto r = Get(hwnd);
    if (!r) return FALSE;
    r->invalid = false;
    r->erase = false;
    r->update = RECT{};
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    auto r = Get(hwnd);
    if (!r) return FALSE;
    if (rect) *rect = r->invalid ? r->update : RECT{};
    return r->invalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    auto r = Get(hwnd);
    if (!r) return FALSE;
    if (r->invalid && !r->noRedraw) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        // Cleared even if the WM_PAINT handler validated nothing, so the same mark does not call
        // for painting again.
        if (auto again = Get(hwnd)) again->invalid = false;
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
    auto r = Get(hwnd);
    if (!r) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
    if (flags & RDW_ALLCHILDREN) {
        std::vector<HWND> kids = r->children;
        // RDW_UPDATENOW is withheld from the children here, so the whole subtree is marked before
        // the first WM_PAINT; painting then starts with the parent.
        for (HWND c : kids)
            RedrawWindow(c, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    }
    if (flags & RDW_UPDATENOW) {
        UpdateWindow(hwnd);
        if (flags & RDW_ALLCHILDREN)
            if (auto again = Get(hwnd)) {
                std::vector<HWND> kids = again->children;
                for (HWND c : kids)
                    UpdateWindow(c);
            }
    }
    return TRUE;
}

BOOL LockWindowUpdate(HWND) {
    return TRUE;
}

// ---- scroll bars of a window ----

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL) {
    auto r = Get(hwnd);
    // The bar is an index into the record's two scroll states, so SB_CTL and SB_BOTH are refused.
    if (!r || !info || bar < SB_HORZ || bar > SB_VERT) return 0;
    SCROLLINFO& si = r->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        si.nMin = info->nMin;
        si.nMax = info->nMax;
    }
    if (info->fMask & SIF_PAGE) si.nPage = info->nPage;
    if (info->fMask & SIF_POS) si.nPos = info->nPos;
    // The last position at which the page still fits: for 0 to 99 with a page of 10 it is 90, with
    // no page 99.
    int maxPos = si.nMax - std::max<int>(static_cast<int>(si.nPage) - 1, 0);
    // The minimum is applied last, so a page larger than the range, which puts maxPos below nMin,
    // gives nMin.
    si.nPos = std::max(si.nMin, std::min(si.nPos, maxPos));
    // The thumb's place while the user drags it (a whole int, unlike the
    // 16 bits of the scroll message); otherwise it follows the position.
    if (info->fMask & SIF_TRACKPOS)
        si.nTrackPos = std::max(si.nMin, std::min(info->nTrackPos, maxPos));
    else if (info->fMask & (SIF_POS | SIF_RANGE | SIF_PAGE))
        si.nTrackPos = si.nPos;
    // The bar is needed while the page is smaller than the number of positions: for 0 to 99 a page
    // of 99 shows it, a page of 100 hides it.
    bool needed = si.nMax > si.nMin && (si.nPage == 0 || static_cast<int>(si.nPage) <= si.nMax - si.nMin);
    if (info->fMask & SIF_DISABLENOSCROLL) needed = true;
    if (needed != r->scrollShown[bar]) {
        // ClientInsets reads this flag, so the client rectangle changes with it.
        r->scrollShown[bar] = needed;
        Notify(hwnd, Event::State);
    }
    return si.nPos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    auto r = Get(hwnd);
    if (!r || !info || bar < SB_HORZ || bar > SB_VERT) return FALSE;
    const SCROLLINFO& si = r->scroll[bar];
    // Only the fields named in fMask are written; the rest of the caller's structure stays
    // untouched.
    if (info->fMask & SIF_RANGE) {
        info->nMin = si.nMin;
        info->nMax = si.nMax;
    }
    if (info->fMask & SIF_PAGE) info->nPage = si.nPage;
    if (info->fMask & SIF_POS) info->nPos = si.nPos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = si.nTrackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    // With SB_CTL the handle is the scroll bar control itself, so the request goes to it as a
    // message and not to the record.
    if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, 0x00E0 /*SBM_SETPOS*/, pos, redraw));
    int old = GetScrollPos(hwnd, bar);
    SCROLLINFO si;
    // Only the position is named, so the range and page stay as they are and still limit it.
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, 0x00E1 /*SBM_GETPOS*/, 0, 0));
    SCROLLINFO si;
    si.fMask = SIF_POS;
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, 0x00E2 /*SBM_SETRANGE*/, minPos, maxPos));
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = minPos;
    si.nMax = maxPos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    if (bar == SB_CTL) {
        SendMessage(hwnd, 0x00E3 /*SBM_GETRANGE*/, reinterpret_cast<WPARAM>(minPos),
                    reinterpret_cast<LPARAM>(maxPos));
        return TRUE;
    }
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    if (!GetScrollInfo(hwnd, bar, &si)) return FALSE;
    if (minPos) *minPos = si.nMin;
    if (maxPos) *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    auto r = Get(hwnd);
    if (!r) return FALSE;
    if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    // Sets the flag by hand; a later SetScrollInfo works it out again from the range and page.
    if (bar == SB_HORZ || bar == SB_BOTH) r->scrollShown[SB_HORZ] = show != FALSE;
    if (bar == SB_VERT || bar == SB_BOTH) r->scrollShown[SB_VERT] = show != FALSE;
    Notify(hwnd, Event::State);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT, UINT) {
    return IsWindow(hwnd);
}

// ---- carets: state only ----
namespace {
// Each thread has its own caret, so ShowCaret and HideCaret answer for the calling thread
// whichever window they are given.
thread_local HWND t_caretOwner = nullptr;
thread_local POINT t_caretPos;
} // namespace
BOOL CreateCaret(HWND hwnd, HBITMAP, int, int) {
    t_caretOwner = hwnd;
    return TRUE;
}
BOOL DestroyCaret() {
    t_caretOwner = nullptr;
    return TRUE;
}
BOOL ShowCaret(HWND) {
    return t_caretOwner != nullptr;
}
BOOL HideCaret(HWND) {
    return t_caretOwner != nullptr;
}
BOOL SetCaretPos(int x, int y) {
    t_caretPos = {x, y};
    return TRUE;
}
BOOL GetCaretPos(LPPOINT point) {
    if (!point) return FALSE;
    *point = t_caretPos;
    return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    auto r = Get(hwnd);
    if (!r) return nullptr;
    if (revert) {
        // The field is cleared along with the menu, so the next call builds a new one and
        // SendNcDestroy does not destroy the old one twice.
        if (r->systemMenu) DestroyMenu(r->systemMenu), r->systemMenu = nullptr;
        return nullptr;
    }
    if (!r->systemMenu) {
        r->systemMenu = CreatePopupMenu();
        AppendMenu(r->systemMenu, MF_STRING, SC_CLOSE, "Закрыть\tAlt+F4");
    }
    return r->systemMenu;
}
