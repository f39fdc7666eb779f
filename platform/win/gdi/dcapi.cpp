// Device contexts: the table behind HDC, the window DCs and their pictures,
// attributes, clipping and every drawing call, each recorded as an operation.
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/win/gdi/internal.h"
#include "platform/win/resources/resources.h"

using namespace orn::gdi;
using namespace orn::gdi::detail;

namespace orn::gdi::detail {

namespace {
// Owns each open DC under the id that is handed out as its HDC. The states sit behind unique_ptr,
// so a pointer from FindDc stays good while other DCs come and go, until RemoveDc takes out that
// very entry. This table, the pictures and the window bridge are shared by all threads under the
// one recursive Lock(). Helpers that return pointers or references into them expect the caller to
// hold it, while the bridge's callbacks are copied under the lock and run after it is released.
struct DcTable {
    std::unordered_map<uintptr_t, std::unique_ptr<DcState>> dcs;
    // Only counts up, so an id is not given out twice: a handle kept after its DC was closed finds
    // nothing instead of somebody else's DC.
    uintptr_t next = 0x1000;
};
DcTable& Dcs() {
    // Allocated once and not destroyed, so DC objects that go away during program exit still find
    // the table.
    static auto* t = new DcTable;
    return *t;
}

// What has been drawn on one window, and how many BeginPaint calls on it are still waiting for
// their EndPaint.
struct PictureEntry {
    Recording picture;
    int openPaints = 0;
};
std::unordered_map<HWND, PictureEntry>& Pictures() {
    static auto* p = new std::unordered_map<HWND, PictureEntry>;
    return *p;
}

WindowBridge& BridgeRef() {
    static auto* b = new WindowBridge(DefaultBridge());
    return *b;
}
} // namespace

const WindowBridge& Bridge() {
    return BridgeRef();
}

// Null for an unknown or closed handle. It takes no lock itself, and the pointer may be used only
// while the caller holds Lock().
DcState* FindDc(HDC dc) {
    auto& t = Dcs();
    auto it = t.dcs.find(reinterpret_cast<uintptr_t>(dc));
    return it == t.dcs.end() ? nullptr : it->second.get();
}

HDC AddDc(std::unique_ptr<DcState> state) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    auto& t = Dcs();
    const uintptr_t id = t.next++;
    t.dcs.emplace(id, std::move(state));
    return reinterpret_cast<HDC>(id);
}

// Takes the state out of the table and gives it to the caller, who can still read it after the
// handle is dead. ReleaseDC and EndPaint depend on that to learn the window afterwards.
std::unique_ptr<DcState> RemoveDc(HDC dc) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    auto& t = Dcs();
    auto it = t.dcs.find(reinterpret_cast<uintptr_t>(dc));
    if (it == t.dcs.end()) return nullptr;
    auto s = std::move(it->second);
    t.dcs.erase(it);
    return s;
}

// Makes the entry when the window has none yet, so a client DC can start a picture without any
// paint before it.
void AppendToPicture(HWND hwnd, const Operation& op) {
    Pictures()[hwnd].picture.Add(op);
}

void BeginPicture(HWND hwnd) {
    auto& e = Pictures()[hwnd];
    // A paint nested in another paint of the same window (a handler that lets the default
    // procedure paint first) adds to the picture instead of starting it again.
    if (e.openPaints++ == 0) e.picture.Clear();
}

// The entry may have been erased by ForgetWindow while the paint was open. Both checks keep the
// count from being missed or falling below zero.
void EndPicture(HWND hwnd) {
    auto it = Pictures().find(hwnd);
    if (it != Pictures().end() && it->second.openPaints > 0) --it->second.openPaints;
}

// Copies the DC's present attributes into the operation, so later changes to the DC do not alter
// what is already recorded. Pens and brushes are resolved together with the DC's attributes, fonts
// from the handle alone.
void StampAttributes(const DcState& dc, Operation& op) {
    const DcAttrs& a = dc.attrs;
    op.pen = PenOf(a.pen, &a);
    op.brush = BrushOf(a.brush, &a);
    op.font = FontOf(a.font);
    op.textColor = a.textColor;
    op.bkColor = a.bkColor;
    op.bkMode = a.bkMode;
    op.textAlign = a.textAlign;
    op.rop2 = a.rop2;
    // The area and the user clip are both in device units. They are intersected first and then
    // moved by recordOffset, because an operation's clip must be in the same coordinates as its
    // points.
    CRect clip = dc.area;
    if (a.userClip) clip &= *a.userClip;
    clip.OffsetRect(dc.recordOffset);
    op.clip = clip;
}

// The one way out for all drawing: paints a memory DC's bitmap, adds to the window's picture and
// then to the DC's own recording. The caller must hold Lock() and pass coordinates that went
// through ToRecorded.
void Record(DcState& dc, Operation op) {
    // ReleaseDC reports the window as painted only when this is set.
    dc.drew = true;
    if (dc.kind == DcKind::Memory && dc.attrs.bitmap) {
        Object* bmp = FindObject(dc.attrs.bitmap);
        if (bmp && bmp->type == OBJ_BITMAP && bmp->bitmap.width > 0 && bmp->bitmap.height > 0) {
            auto& px = bmp->bitmap.pixels;
            const size_t n = static_cast<size_t>(bmp->bitmap.width) * bmp->bitmap.height;
            // A bitmap without pixels of its own gets a black surface the first time it is drawn
            // on. GetPixel answers black for such a bitmap too, so both agree.
            if (px.size() != n) px.assign(n, RGB(0, 0, 0));
            // The pixels are moved into the canvas and back to save copying them. In between the
            // bitmap's vector is empty, so nothing may read it until Release has returned it.
            Canvas c(CRect(0, 0, bmp->bitmap.width, bmp->bitmap.height), std::move(px));
            Rasterize(c, op);
            px = c.Release();
        }
    }
    // Memory, screen and free DCs have no window picture; their drawing is found only in their own
    // recording.
    if ((dc.kind == DcKind::Paint || dc.kind == DcKind::Client || dc.kind == DcKind::Window) && dc.hwnd)
        AppendToPicture(dc.hwnd, op);
    // Last, because the operation is moved away here, after the bitmap and the picture have used
    // it.
    dc.recording.Add(std::move(op));
}

} // namespace orn::gdi::detail

namespace {
// Every DC starts with the stock black pen, white brush and system font.
std::unique_ptr<DcState> NewState(DcKind kind, HWND hwnd) {
    auto s = std::make_unique<DcState>();
    s->kind = kind;
    s->hwnd = hwnd;
    s->attrs.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    s->attrs.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    s->attrs.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return s;
}
} // namespace

namespace orn::gdi {

// Returns the bridge that was in place, so a caller can put it back later.
WindowBridge SetWindowBridge(WindowBridge bridge) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    return std::exchange(BridgeRef(), std::move(bridge));
}

// Answers a copy, which does not change when the window is drawn on again. An unknown window gives
// an empty recording.
Recording Picture(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    auto it = Pictures().find(hwnd);
    return it == Pictures().end() ? Recording() : it->second.picture;
}

void ForgetWindow(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Pictures().erase(hwnd);
}

// Empties the picture but keeps the entry. Erasing it would lose the count of open paints, and the
// next nested BeginPaint would then start the picture again.
void ClearPicture(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    auto it = Pictures().find(hwnd);
    if (it != Pictures().end()) it->second.picture.Clear();
}

Recording RecordingOf(HDC dc) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    return s ? s->recording : Recording();
}

// Makes a DC with no window and the given area as its limit. ReleaseDC refuses this kind; DeleteDC
// closes it.
HDC CreateRecordingDC(const RECT& area) {
    auto s = NewState(DcKind::Free, nullptr);
    s->area = area;
    return AddDc(std::move(s));
}

} // namespace orn::gdi

// ---- Window DCs ----

namespace {

// Asks the window core for the window's rectangles; false means it does not know the window. The
// callback is copied under the lock and called outside it, so the core may take its own locks or
// call back into this code without a deadlock between threads.
bool Geometry(HWND hwnd, WindowGeometry& g) {
    std::function<bool(HWND, WindowGeometry&)> fn;
    {
        std::lock_guard<std::recursive_mutex> l(Lock());
        fn = Bridge().geometry;
    }
    if (!fn) return true; // no window core: an empty area
    return fn(hwnd, g);
}

// Tells the window core that drawing on the window has ended. It must be called without Lock()
// held, for the same reason as in Geometry.
void Painted(HWND hwnd) {
    std::function<void(HWND)> fn;
    {
        std::lock_guard<std::recursive_mutex> l(Lock());
        fn = Bridge().painted;
    }
    if (fn) fn(hwnd);
}

HDC OpenWindowDc(HWND hwnd, DcKind kind) {
    // No window means the whole screen, whatever kind was asked for. Such a DC has no hwnd, so it
    // adds to no picture.
    if (!hwnd) {
        auto s = NewState(DcKind::Screen, nullptr);
        s->area = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return AddDc(std::move(s));
    }
    WindowGeometry g;
    // The last error is set so that callers can tell an unknown window from other failures.
    if (!Geometry(hwnd, g)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto s = NewState(kind, hwnd);
    if (kind == DcKind::Window) {
        // The window DC's origin is the window's corner.
        s->recordOffset = CPoint(g.window.left, g.window.top);
        // Drawing starts at (0, 0) in the window's corner, and recordOffset brings it back to the
        // coordinates of g.window. With g.window at (-4, -30, 104, 74) the area is (0, 0, 108,
        // 104), and a point at (10, 10) is recorded at (6, -20).
        s->area = CRect(0, 0, g.window.right - g.window.left, g.window.bottom - g.window.top);
    } else {
        s->area = g.client;
    }
    return AddDc(std::move(s));
}

} // namespace

HDC GetDC(HWND hwnd) {
    return OpenWindowDc(hwnd, DcKind::Client);
}
HDC GetWindowDC(HWND hwnd) {
    return OpenWindowDc(hwnd, DcKind::Window);
}

// The window argument is not looked at: the DC knows its own window. Returns 0 for an unknown
// handle or for a DC of another origin, 1 when it was closed.
int ReleaseDC(HWND hwnd, HDC dc) {
    auto s = RemoveDc(dc);
    if (!s) return 0;
    DropTemporaryDc(dc);
    if (s->kind == DcKind::Paint || s->kind == DcKind::Memory || s->kind == DcKind::Free) {
        // Not a DC of GetDC: put it back.
        std::lock_guard<std::recursive_mutex> g(Lock());
        Dcs().dcs.emplace(reinterpret_cast<uintptr_t>(dc), std::move(s));
        return 0;
    }
    // The state is out of the table and the lock is free by now, so the callback can open a new DC
    // on the same window.
    if (s->drew && s->hwnd) Painted(s->hwnd);
    return 1;
}

namespace {
// Pictures of windows that are gone are dropped now and then (the window core need not say).
size_t g_checkAbove = 256; // grows with the live windows, so the check stays rare
// Works in three steps: collect the windows under the lock, ask the core about each one without
// it, then erase the dead ones under it again. Without a geometry callback nothing can be told
// dead, so nothing is erased.
void PurgeDeadPictures() {
    std::vector<HWND> keys;
    {
        std::lock_guard<std::recursive_mutex> g(Lock());
        // Below the limit this costs one comparison, which matters because every BeginPaint comes
        // through here.
        if (Pictures().size() <= g_checkAbove) return;
        for (const auto& [h, e] : Pictures())
            if (e.openPaints == 0) keys.push_back(h);
    }
    std::vector<HWND> dead;
    std::function<bool(HWND, WindowGeometry&)> geometry;
    {
        std::lock_guard<std::recursive_mutex> g(Lock());
        geometry = Bridge().geometry;
    }
    if (!geometry) return;
    for (HWND h : keys) {
        WindowGeometry unused;
        if (!geometry(h, unused)) dead.push_back(h);
    }
    std::lock_guard<std::recursive_mutex> g(Lock());
    for (HWND h : dead)
        Pictures().erase(h);
    // With 200 pictures left the next check waits for more than 400; with 100 left the floor of
    // 256 holds.
    g_checkAbove = std::max<size_t>(256, 2 * Pictures().size());
}
} // namespace

// Opens the DC, starts the picture, lets the window core adjust the paint data and then narrows
// the DC to the part to be painted. Null when ps is null or the window is unknown; the picture is
// then left as it was.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    if (!ps) return nullptr;
    PurgeDeadPictures();
    HDC dc = OpenWindowDc(hwnd, DcKind::Paint);
    if (!dc) return nullptr;
    std::function<void(HWND, HDC, PAINTSTRUCT&)> begin;
    {
        std::lock_guard<std::recursive_mutex> g(Lock());
        DcState* s = FindDc(dc);
        BeginPicture(hwnd);
        *ps = PAINTSTRUCT();
        ps->hdc = dc;
        // Defaults for a window core without a beginPaint callback: the whole area is to be
        // painted and the background to be erased.
        ps->rcPaint = s->area;
        ps->fErase = TRUE;
        begin = Bridge().beginPaint;
    }
    // Runs without the lock, like the other callbacks. It may change ps, above all rcPaint.
    if (begin) begin(hwnd, dc, *ps);
    std::lock_guard<std::recursive_mutex> g(Lock());
    // Looked up again because the lock was free during the callback: the DC may have been closed
    // by then, and the earlier pointer would dangle.
    if (DcState* s = FindDc(dc)) {
        // Painting reaches only the part to be updated.
        CRect area(s->area);
        area &= ps->rcPaint;
        // The narrowing goes into the area and not into the user clip, so neither SelectClipRgn
        // with null nor RestoreDC can widen it. An area of (0, 0, 100, 50) and an rcPaint of (80,
        // 0, 200, 50) leave (80, 0, 100, 50) in both.
        s->area = area;
        ps->rcPaint = area;
    }
    return dc;
}

// Finds the DC through ps->hdc and the window through the DC, not through the hwnd argument. A DC
// that did not come from a paint is refused and stays open.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    std::unique_ptr<DcState> s;
    {
        std::lock_guard<std::recursive_mutex> g(Lock());
        DcState* found = FindDc(ps->hdc);
        if (!found || found->kind != DcKind::Paint) return FALSE;
        // Check, removal and the end of the picture happen under one lock, so two calls with the
        // same ps cannot both count. RemoveDc takes the lock a second time, which the recursive
        // mutex allows.
        s = RemoveDc(ps->hdc);
        EndPicture(s->hwnd);
    }
    DropTemporaryDc(ps->hdc);
    // Reported even if nothing was drawn, unlike in ReleaseDC: an empty paint is a finished paint
    // too.
    Painted(s->hwnd);
    return TRUE;
}

// The DC passed in is not used; every memory DC starts out alike.
HDC CreateCompatibleDC(HDC) {
    auto s = NewState(DcKind::Memory, nullptr);
    // A new memory DC holds a one-pixel monochrome bitmap.
    HBITMAP mono = CreateBitmap(1, 1, 1, 1, nullptr);
    s->attrs.bitmap = mono;
    // The area must match the selected bitmap. SelectObject and RestoreDC keep it so when the
    // bitmap changes.
    s->area = CRect(0, 0, 1, 1);
    return AddDc(std::move(s));
}

BOOL DeleteDC(HDC dc) {
    auto s = RemoveDc(dc);
    if (!s) return FALSE;
    DropTemporaryDc(dc);
    return TRUE;
}

HWND WindowFromDC(HDC dc) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    return s ? s->hwnd : nullptr;
}

// Pushes a copy of all attributes: objects, colours, modes, origins, clip and current position.
// The result is the level for RestoreDC, counted from 1, so 0 can mean failure.
int SaveDC(HDC dc) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    if (!s) return 0;
    s->saved.push_back(s->attrs);
    return static_cast<int>(s->saved.size());
}

// Goes back to a level and drops it together with the later ones. With three saves, -1 gives level
// 3 and leaves two; 1 gives the first and leaves none; 0 and -4 fail.
BOOL RestoreDC(HDC dc, int saved) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    if (!s || s->saved.empty()) return FALSE;
    const int n = static_cast<int>(s->saved.size());
    // Negative: relative to the latest save (-1 is the latest).
    const int index = saved < 0 ? n + saved + 1 : saved;
    if (index < 1 || index > n) return FALSE;
    const HBITMAP before = s->attrs.bitmap;
    // Copied before the resize below, which destroys the saved entry.
    s->attrs = s->saved[index - 1];
    s->saved.resize(index - 1);
    // The area is not among the saved attributes, so when another bitmap comes back it has to be
    // taken from that bitmap again.
    if (s->kind == DcKind::Memory && s->attrs.bitmap != before) {
        Object* b = FindObject(s->attrs.bitmap);
        if (b) s->area = CRect(0, 0, b->bitmap.width, b->bitmap.height);
    }
    return TRUE;
}

// Answers from the system metrics and constants without looking up the DC, so every handle gets
// the same answers.
int GetDeviceCaps(HDC dc, int index) {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return ORN_LOGPIXELS;
    case HORZRES:
        return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES:
        return GetSystemMetrics(SM_CYSCREEN);
    case HORZSIZE:
        // Pixels to millimetres in whole numbers, at 25.4 mm an inch written as 254 / 10. For 1920
        // pixels at 96 per inch: 1920 * 254 / 960 = 508.
        return GetSystemMetrics(SM_CXSCREEN) * 254 / (ORN_LOGPIXELS * 10);
    case VERTSIZE:
        return GetSystemMetrics(SM_CYSCREEN) * 254 / (ORN_LOGPIXELS * 10);
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // The usual answer for a device with more than 256 colours.
        return -1;
    case RASTERCAPS:
        return 0x7E99; // bit blts, stretching, device bitmaps...
    default:
        return 0;
    }
}

// ---- Objects in a DC ----

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
    // Puts the object in the place for its type and returns the one it replaces, which the caller
    // normally selects again when done. Null when the DC or the object is unknown; the DC is
    // unchanged then. The DC keeps only the handle, not the object's data.
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    Object* o = FindObject(obj);
    if (!s || !o) return nullptr;
    DcAttrs& a = s->attrs;
    HGDIOBJ old = nullptr;
    switch (o->type) {
    case OBJ_PEN:
        old = a.pen;
        a.pen = static_cast<HPEN>(obj);
        break;
    case OBJ_BRUSH:
        old = a.brush;
        a.brush = static_cast<HBRUSH>(obj);
        break;
    case OBJ_FONT:
        old = a.font;
        a.font = static_cast<HFONT>(obj);
        break;
    case OBJ_BITMAP:
        if (s->kind != DcKind::Memory) return nullptr; // only memory DCs take bitmaps
        old = a.bitmap;
        a.bitmap = static_cast<HBITMAP>(obj);
        // Drawing and GetPixel are limited by the area, so it follows the size of the new bitmap.
        s->area = CRect(0, 0, o->bitmap.width, o->bitmap.height);
        break;
    case OBJ_REGION: {
        // As SelectClipRgn; answers the region kind.
        CRect box;
        for (const RECT& r : o->region)
            box.UnionRect(&box, &r);
        a.userClip = box;
        // For a region the result is a small number and not a handle, so it must not be selected
        // again later.
        return reinterpret_cast<HGDIOBJ>(
            static_cast<uintptr_t>(o->region.empty() ? NULLREGION : SIMPLEREGION));
    }
    default:
        return nullptr;
    }
    return old;
}

// Regions are not answered here, although SelectObject accepts them, because the DC keeps just
// their bounding box.
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    if (!s) return nullptr;
    switch (type) {
    case OBJ_PEN:
        return s->attrs.pen;
    case OBJ_BRUSH:
        return s->attrs.brush;
    case OBJ_FONT:
        return s->attrs.font;
    case OBJ_BITMAP:
        return s->attrs.bitmap;
    default:
        return nullptr;
    }
}

// ---- Attributes ----

namespace {
// Runs f on the DC's state with the lock held, or returns `bad` when the handle is unknown. The
// type of `bad` comes from the result of f, so a plain constant converts to it. The reference must
// not be kept after f returns.
template <class F> auto WithDc(HDC dc, F f, decltype(f(std::declval<DcState&>())) bad) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    return s ? f(*s) : bad;
}
} // namespace

COLORREF SetTextColor(HDC dc, COLORREF c) {
    // exchange stores the new value and yields the old one, as the API promises. The other
    // attribute setters below work the same way.
    return WithDc(
        dc, [&](DcState& s) { return std::exchange(s.attrs.textColor, c); }, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) {
    return WithDc(
        dc, [&](DcState& s) { return s.attrs.textColor; }, CLR_INVALID);
}
COLORREF SetBkColor(HDC dc, COLORREF c) {
    return WithDc(
        dc, [&](DcState& s) { return std::exchange(s.attrs.bkColor, c); }, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) {
    return WithDc(
        dc, [&](DcState& s) { return s.attrs.bkColor; }, CLR_INVALID);
}
int SetBkMode(HDC dc, int mode) {
    // Returns before the lookup, so an unknown mode leaves the DC as it was. Zero is no valid mode
    // and can therefore report the failure.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return WithDc(
        dc, [&](DcState& s) { return std::exchange(s.attrs.bkMode, mode); }, 0);
}
int GetBkMode(HDC dc) {
    return WithDc(
        dc, [&](DcState& s) { return s.attrs.bkMode; }, 0);
}
UINT SetTextAlign(HDC dc, UINT align) {
    // All bits set is the failure value here, because 0 is a valid alignment: left, top, without
    // use of the current position.
    return WithDc(
        dc, [&](DcState& s) { return std::exchange(s.attrs.textAlign, align); }, 0xFFFFFFFFu);
}
UINT GetTextAlign(HDC dc) {
    return WithDc(
        dc, [&](DcState& s) { return s.attrs.textAlign; }, 0xFFFFFFFFu);
}
int SetROP2(HDC dc, int mode) {
    return WithDc(
        dc, [&](DcState& s) { return std::exchange(s.attrs.rop2, mode); }, 0);
}
int SetMapMode(HDC dc, int mode) {
    // Only the text mode exists here: one logical unit is one pixel.
    if (mode != MM_TEXT) return 0;
    return WithDc(
        dc, [&](DcState& s) { return std::exchange(s.attrs.mapMode, mode); }, 0);
}
int GetMapMode(HDC dc) {
    return WithDc(
        dc, [&](DcState& s) { return s.attrs.mapMode; }, 0);
}
COLORREF SetDCBrushColor(HDC dc, COLORREF c) {
    // Stored whichever brush is selected. It reaches a drawing call when StampAttributes or
    // ResolveBrush passes the attributes to BrushOf.
    return WithDc(
        dc, [&](DcState& s) { return std::exchange(s.attrs.dcBrushColor, c); }, CLR_INVALID);
}
COLORREF SetDCPenColor(HDC dc, COLORREF c) {
    return WithDc(
        dc, [&](DcState& s) { return std::exchange(s.attrs.dcPenColor, c); }, CLR_INVALID);
}

namespace {
// Moves one of the DC's origins to (x, y), or by (x, y) when relative; `old` gets where it was.
BOOL MoveOrigin(HDC dc, POINT DcAttrs::*origin, int x, int y, bool relative, LPPOINT old) {
    // The pointer to member picks the viewport or the window origin, so one function serves both.
    // The old value is written before the change, which also makes the relative form report where
    // the origin was.
    return WithDc(
        dc,
        [&](DcState& s) {
            POINT& o = s.attrs.*origin;
            if (old) *old = o;
            if (relative) {
                o.x += x;
                o.y += y;
            } else {
                o = CPoint(x, y);
            }
            return TRUE;
        },
        FALSE);
}
BOOL GetOrigin(HDC dc, POINT DcAttrs::*origin, LPPOINT org) {
    return WithDc(
        dc,
        [&](DcState& s) {
            if (org) *org = s.attrs.*origin;
            // A null target counts as a failure here, whereas MoveOrigin accepts a null `old`.
            return org ? TRUE : FALSE;
        },
        FALSE);
}
} // namespace

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
    return MoveOrigin(dc, &DcAttrs::viewportOrg, x, y, false, old);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old) {
    return MoveOrigin(dc, &DcAttrs::viewportOrg, dx, dy, true, old);
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) {
    return MoveOrigin(dc, &DcAttrs::windowOrg, x, y, false, old);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT org) {
    return GetOrigin(dc, &DcAttrs::viewportOrg, org);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT org) {
    return GetOrigin(dc, &DcAttrs::windowOrg, org);
}

namespace {
// Logical to device units: take off the window origin, add the viewport origin. With a window
// origin of (10, 0) and a viewport origin of (0, 5), logical (30, 20) becomes (20, 25). There is
// no scaling, as MM_TEXT is the only mode.
POINT ToDevice(const DcAttrs& a, POINT p) {
    return CPoint(p.x - a.windowOrg.x + a.viewportOrg.x, p.y - a.windowOrg.y + a.viewportOrg.y);
}
// The exact reverse of ToDevice. A change to one needs the same change in the other, or LPtoDP
// followed by DPtoLP no longer returns the same point.
POINT ToLogical(const DcAttrs& a, POINT p) {
    return CPoint(p.x + a.windowOrg.x - a.viewportOrg.x, p.y + a.windowOrg.y - a.viewportOrg.y);
}
// Logical to picture coordinates: device units plus recordOffset. Points that go into an operation
// use this one; clips and bitmap reads use ToDevice, since the area is in device units.
POINT ToRecorded(const DcState& s, POINT logical) {
    POINT d = ToDevice(s.attrs, logical);
    return CPoint(d.x + s.recordOffset.x, d.y + s.recordOffset.y);
}
RECT ToRecorded(const DcState& s, const RECT& r) {
    POINT a = ToRecorded(s, CPoint(r.left, r.top));
    POINT b = ToRecorded(s, CPoint(r.right, r.bottom));
    return CRect(a, b);
}
RECT ToDevice(const DcAttrs& a, const RECT& r) {
    return CRect(ToDevice(a, CPoint(r.left, r.top)), ToDevice(a, CPoint(r.right, r.bottom)));
}
RECT ToLogical(const DcAttrs& a, const RECT& r) {
    return CRect(ToLogical(a, CPoint(r.left, r.top)), ToLogical(a, CPoint(r.right, r.bottom)));
}
} // namespace

namespace {
// Points from logical to device units, or back.
BOOL MapPoints(HDC dc, LPPOINT points, int count, bool toDevice) {
    return WithDc(
        dc,
        [&](DcState& s) {
            // Null points or a count of zero change nothing, and the call still succeeds when the
            // DC exists.
            for (int i = 0; points && i < count; ++i)
                points[i] = toDevice ? ToDevice(s.attrs, points[i]) : ToLogical(s.attrs, points[i]);
            return TRUE;
        },
        FALSE);
}
} // namespace

BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
    return MapPoints(dc, points, count, true);
}
BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
    return MapPoints(dc, points, count, false);
}

// ---- Clipping ----

namespace {
// What can be drawn on: the area cut by the user clip, in device units. No user clip means the
// whole area, while an empty one means nothing at all.
CRect EffectiveClip(const DcState& s) {
    CRect clip = s.area;
    if (s.attrs.userClip) clip &= *s.attrs.userClip;
    return clip;
}
int ClipKind(const DcState& s) {
    return EffectiveClip(s).IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}
} // namespace

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return WithDc(
        dc,
        [&](DcState& s) {
            // The rectangle comes in logical units and is stored in device units, so moving an
            // origin later does not move the clip.
            CRect r = ToDevice(s.attrs, CRect(left, top, right, bottom));
            // Without a user clip the cut starts from the area. From then on a user clip exists,
            // until SelectClipRgn with null or RestoreDC removes it.
            CRect cur = s.attrs.userClip ? CRect(*s.attrs.userClip) : CRect(s.area);
            cur &= r;
            s.attrs.userClip = cur;
            return ClipKind(s);
        },
        ERROR);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    // Clips are rectangles here: cutting a whole side off keeps one; a hole in the middle is
    // not kept (the clip stays as it was).
    return WithDc(
        dc,
        [&](DcState& s) {
            CRect r = ToDevice(s.attrs, CRect(left, top, right, bottom));
            CRect cur = s.attrs.userClip ? CRect(*s.attrs.userClip) : CRect(s.area);
            CRect rest;
            // SubtractRect cuts only where a rectangle remains. From (0, 0, 100, 50), taking (0,
            // 0, 30, 50) leaves (30, 0, 100, 50), while taking (20, 10, 40, 20) leaves all of it.
            // Covering everything leaves an empty clip and NULLREGION.
            rest.SubtractRect(&cur, &r);
            s.attrs.userClip = rest;
            return ClipKind(s);
        },
        ERROR);
}

int SelectClipRgn(HDC dc, HRGN rgn) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    if (!s) return ERROR;
    if (!rgn) {
        // Removing the clip differs from setting an empty one: afterwards the whole area can be
        // drawn on again.
        s->attrs.userClip.reset();
        return ClipKind(*s);
    }
    Object* o = FindObject(rgn);
    if (!o || o->type != OBJ_REGION) return ERROR;
    CRect box;
    // The clip is one rectangle, so a region of several parts becomes the box around them. Parts
    // (0, 0, 10, 10) and (20, 0, 30, 10) let drawing through between them as well.
    for (const RECT& r : o->region)
        box.UnionRect(&box, &r);
    s->attrs.userClip = box; // regions are given in device coordinates
    return o->region.size() > 1 ? COMPLEXREGION : ClipKind(*s);
}

int GetClipBox(HDC dc, LPRECT rect) {
    return WithDc(
        dc,
        [&](DcState& s) {
            if (!rect) return ERROR;
            *rect = ToLogical(s.attrs, EffectiveClip(s));
            return ClipKind(s);
        },
        ERROR);
}

// ---- Drawing ----

namespace {
// Starts an operation with the DC's attributes stamped on it. Callers then overwrite what their
// call decides for itself, such as the brush of FillRect or the clip of DrawText.
Operation NewOp(const DcState& s, OpKind kind) {
    Operation op;
    op.kind = kind;
    StampAttributes(s, op);
    return op;
}
} // namespace

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old) {
    return WithDc(
        dc,
        [&](DcState& s) {
            if (old) *old = s.attrs.position;
            // Kept in logical units and converted when a line is drawn, so an origin changed
            // between MoveToEx and LineTo moves the start of the line as well.
            s.attrs.position = CPoint(x, y);
            return TRUE;
        },
        FALSE);
}

BOOL LineTo(HDC dc, int x, int y) {
    return WithDc(
        dc,
        [&](DcState& s) {
            Operation op = NewOp(s, OpKind::Line);
            op.points = {ToRecorded(s, s.attrs.position), ToRecorded(s, CPoint(x, y))};
            // Set after the start point was taken from the old position, so that the next LineTo
            // goes on from here.
            s.attrs.position = CPoint(x, y);
            Record(s, std::move(op));
            return TRUE;
        },
        FALSE);
}

namespace {
// A line through the points or the figure they close.
BOOL PointsOp(HDC dc, OpKind kind, const POINT* points, int count) {
    // One point makes no line. The current position is neither read nor changed, unlike with
    // LineTo.
    if (!points || count < 2) return FALSE;
    return WithDc(
        dc,
        [&](DcState& s) {
            Operation op = NewOp(s, kind);
            for (int i = 0; i < count; ++i)
                op.points.push_back(ToRecorded(s, points[i]));
            Record(s, std::move(op));
            return TRUE;
        },
        FALSE);
}
} // namespace

BOOL Polyline(HDC dc, const POINT* points, int count) {
    return PointsOp(dc, OpKind::Line, points, count);
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    return PointsOp(dc, OpKind::Polygon, points, count);
}

namespace {
BOOL Shape(HDC dc, OpKind kind, int l, int t, int r, int b, POINT corner = {}) {
    return WithDc(
        dc,
        [&](DcState& s) {
            Operation op = NewOp(s, kind);
            CRect rc = ToRecorded(s, CRect(l, t, r, b));
            // Corners may come in any order: (50, 40, 10, 20) is recorded as (10, 20, 50, 40).
            rc.NormalizeRect();
            op.rect = rc;
            // The corner is a size and not a place, so it does not go through ToRecorded.
            if (kind == OpKind::RoundRect) op.points = {corner};
            Record(s, std::move(op));
            return TRUE;
        },
        FALSE);
}

// A fill with a brush handle, resolving system colour brushes given as COLOR_x + 1.
bool ResolveBrush(HBRUSH brush, const DcAttrs& a, LOGBRUSH& out) {
    const auto v = reinterpret_cast<uintptr_t>(brush);
    // Handle values from 1 to ORN_COLOR_COUNT are colour numbers plus one: a brush value of 6
    // means system colour 5. They must be caught before FindObject, which knows only real objects.
    // Null falls through to that lookup.
    if (v > 0 && v <= ORN_COLOR_COUNT) {
        out.lbStyle = BS_SOLID;
        out.lbColor = GetSysColor(static_cast<int>(v - 1));
        return true;
    }
    Object* o = FindObject(brush);
    if (!o || o->type != OBJ_BRUSH) return false;
    out = BrushOf(brush, &a);
    return true;
}
} // namespace

BOOL Rectangle(HDC dc, int l, int t, int r, int b) {
    return Shape(dc, OpKind::Rectangle, l, t, r, b);
}
BOOL Ellipse(HDC dc, int l, int t, int r, int b) {
    return Shape(dc, OpKind::Ellipse, l, t, r, b);
}
BOOL RoundRect(HDC dc, int l, int t, int r, int b, int w, int h) {
    return Shape(dc, OpKind::RoundRect, l, t, r, b, CPoint(w, h));
}

namespace {
// A fill or a frame with a brush; 0 when the DC or the brush is unknown.
int BrushRectOp(HDC dc, OpKind kind, const RECT* rect, HBRUSH brush) {
    if (!rect) return 0;
    return WithDc(
        dc,
        [&](DcState& s) {
            LOGBRUSH lb;
            // Resolved before anything is recorded, so an unknown brush leaves no trace in the
            // picture.
            if (!ResolveBrush(brush, s.attrs, lb)) return 0;
            Operation op = NewOp(s, kind);
            op.rect = ToRecorded(s, *rect);
            // Replaces the selected brush that NewOp stamped. The DC itself keeps its own brush.
            op.brush = lb;
            op.color = lb.lbColor;
            Record(s, std::move(op));
            return 1;
        },
        0);
}

// An operation on a rectangle with the DC's own attributes and the call's two flag words.
BOOL RectOp(HDC dc, OpKind kind, const RECT* rect, UINT flags = 0, UINT flags2 = 0) {
    if (!rect) return FALSE;
    return WithDc(
        dc,
        [&](DcState& s) {
            Operation op = NewOp(s, kind);
            op.rect = ToRecorded(s, *rect);
            op.flags = flags;
            op.flags2 = flags2;
            Record(s, std::move(op));
            return TRUE;
        },
        FALSE);
}
} // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return BrushRectOp(dc, OpKind::Fill, rect, brush);
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return BrushRectOp(dc, OpKind::Frame, rect, brush);
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    return RectOp(dc, OpKind::Invert, rect);
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    return RectOp(dc, OpKind::FocusRect, rect);
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    // The rectangle is recorded before it is adjusted, so the picture holds the outer edge.
    // Success also means that rect is not null, which the lines below rely on.
    if (!RectOp(dc, OpKind::Edge, rect, edge, flags)) return FALSE;
    if (flags & BF_ADJUST) {
        // One pixel for each of the outer and inner edges. EDGE_RAISED has both, so with BF_RECT
        // and BF_ADJUST (0, 0, 100, 50) becomes (2, 2, 98, 48), the space left inside the border.
        const int width = ((edge & BDR_OUTER) ? 1 : 0) + ((edge & BDR_INNER) ? 1 : 0);
        if (flags & BF_LEFT) rect->left += width;
        if (flags & BF_TOP) rect->top += width;
        if (flags & BF_RIGHT) rect->right -= width;
        if (flags & BF_BOTTOM) rect->bottom -= width;
    }
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    // The control's type and state travel in the two flag words, as edge and flags do for
    // DrawEdge.
    return RectOp(dc, OpKind::FrameControl, rect, type, state);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    return WithDc(
        dc,
        [&](DcState& s) {
            CRect r = ToRecorded(s, CRect(x, y, x + width, y + height));
            // Negative sizes extend to the left or up: x 50 with width -20 covers 30 to 50.
            r.NormalizeRect();
            Operation op = NewOp(s, OpKind::Fill);
            op.rect = r;
            op.flags = rop;
            switch (rop) {
            case PATCOPY:
                op.color = op.brush.lbColor;
                break;
            case BLACKNESS:
                // Black and white fills do not depend on the selected brush, so the stamped one is
                // replaced.
                op.brush = LOGBRUSH{BS_SOLID, RGB(0, 0, 0), 0};
                op.color = RGB(0, 0, 0);
                break;
            case WHITENESS:
                op.brush = LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0};
                op.color = RGB(255, 255, 255);
                break;
            case DSTINVERT:
                // Recorded just as InvertRect would be, so both look the same to a reader of the
                // picture.
                op.kind = OpKind::Invert;
                break;
            default:
                op.color = op.brush.lbColor;
                break; // other mixes are drawn as the pattern
            }
            Record(s, std::move(op));
            return TRUE;
        },
        FALSE);
}

namespace {
// Records a copy from src to dc. The operation's points hold the start in the source's device
// units and then the size there; the source's clip plays no part. CLR_INVALID as `transparent`
// stands for no transparent colour.
BOOL Blit(HDC dc, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop,
          COLORREF transparent) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* d = FindDc(dc);
    DcState* sr = FindDc(src);
    if (!d || !sr) return FALSE;
    Operation op = NewOp(*d, OpKind::Bitmap);
    CRect r = ToRecorded(*d, CRect(x, y, x + w, y + h));
    op.rect = r;
    const POINT srcOrg = ToDevice(sr->attrs, CPoint(xs, ys));
    op.points = {srcOrg, CPoint(ws, hs)};
    op.flags = rop;
    op.transparent = transparent;
    // Only a memory DC has a bitmap to take pixels from. For other sources the operation holds the
    // rectangles and the raster operation without an image.
    if (sr->kind == DcKind::Memory && sr->attrs.bitmap) {
        if (Object* b = FindObject(sr->attrs.bitmap)) {
            op.bitmap.handle = sr->attrs.bitmap;
            op.bitmap.module = b->bitmap.module;
            op.bitmap.resourceId = b->bitmap.resourceId;
            op.bitmap.width = b->bitmap.width;
            op.bitmap.height = b->bitmap.height;
            // The operation gets its own copy of the pixels, so later drawing on the source does
            // not change the picture. The copy must come before Record, which empties and repaints
            // the bitmap when source and target are the same.
            if (!b->bitmap.pixels.empty())
                op.bitmap.pixels = std::make_shared<const std::vector<COLORREF>>(b->bitmap.pixels);
        }
    }
    Record(*d, std::move(op));
    return TRUE;
}
} // namespace

BOOL BitBlt(HDC dc, int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop) {
    // These operations need no source, so they work with a null src, which Blit would refuse.
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY)
        return PatBlt(dc, x, y, w, h, rop);
    return Blit(dc, x, y, w, h, src, xs, ys, w, h, rop, CLR_INVALID);
}

BOOL StretchBlt(HDC dc, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop) {
    return Blit(dc, x, y, w, h, src, xs, ys, ws, hs, rop, CLR_INVALID);
}

BOOL TransparentBlt(HDC dc, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs,
                    UINT transparent) {
    return Blit(dc, x, y, w, h, src, xs, ys, ws, hs, SRCCOPY, transparent);
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
    if (!icon) return FALSE;
    return WithDc(
        dc,
        [&](DcState& s) {
            Operation op = NewOp(s, OpKind::Icon);
            // A size of zero or less means the system's icon size; DrawIcon relies on this by
            // passing 0.
            const int w = width > 0 ? width : GetSystemMetrics(SM_CXICON);
            const int h = height > 0 ? height : GetSystemMetrics(SM_CYICON);
            op.rect = ToRecorded(s, CRect(x, y, x + w, y + h));
            op.icon = icon;
            // When the icon's image can be had, it is recorded with its whole size as the source
            // and the mask colour as transparent. Otherwise just the handle and the rectangle are
            // recorded, and the call still succeeds.
            if (ResourceIconShot(icon, op.bitmap)) {
                op.points = {CPoint(0, 0), CPoint(op.bitmap.width, op.bitmap.height)};
                op.transparent = orn::res::kIconMask;
            }
            Record(s, std::move(op));
            return TRUE;
        },
        FALSE);
}

namespace orn::gdi {
BOOL DrawImage(HDC dc, int x, int y, int width, int height, const BitmapShot& shot, int image, HICON icon,
               COLORREF transparent, UINT style) {
    return WithDc(
        dc,
        [&](DcState& s) {
            // An icon handle makes this an icon operation; the image in `shot` is recorded in both
            // cases.
            Operation op = NewOp(s, icon ? OpKind::Icon : OpKind::Bitmap);
            op.rect = ToRecorded(s, CRect(x, y, x + width, y + height));
            op.bitmap = shot;
            op.points = {CPoint(0, 0), CPoint(shot.width, shot.height)};
            op.image = image;
            op.icon = icon;
            op.transparent = transparent;
            op.flags = SRCCOPY;
            op.flags2 = style;
            Record(s, std::move(op));
            return TRUE;
        },
        FALSE);
}
} // namespace orn::gdi

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, 0);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    return WithDc(
        dc,
        [&](DcState& s) {
            Operation op = NewOp(s, OpKind::Pixel);
            op.points = {ToRecorded(s, CPoint(x, y))};
            op.color = color;
            Record(s, std::move(op));
            return color;
        },
        CLR_INVALID);
}

// Reads a memory DC's pixel from its bitmap, and any other DC's by rendering the recording. That
// replays the whole picture for each call, so reading many pixels from a window is slow. The user
// clip is not considered, only the area.
COLORREF GetPixel(HDC dc, int x, int y) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    if (!s) return CLR_INVALID;
    const POINT p = ToDevice(s->attrs, CPoint(x, y));
    // Also keeps the index below inside the vector, because a memory DC's area is its bitmap's
    // size.
    if (!CRect(s->area).PtInRect(p)) return CLR_INVALID;
    if (s->kind == DcKind::Memory) {
        Object* b = FindObject(s->attrs.bitmap);
        if (!b || b->bitmap.pixels.empty()) return RGB(0, 0, 0);
        // Rows lie one after the other from the top: in a bitmap 10 wide, (3, 2) is pixel 2 * 10 +
        // 3 = 23.
        return b->bitmap.pixels[static_cast<size_t>(p.y) * b->bitmap.width + p.x];
    }
    // A window DC reads the window's picture, so it also sees what earlier DCs drew there. Other
    // DCs see only their own drawing.
    const Recording& rec = s->hwnd ? Pictures()[s->hwnd].picture : s->recording;
    return rec.Render().At(p.x + s->recordOffset.x, p.y + s->recordOffset.y);
}

// ---- Text ----

namespace {

LOGFONT CurrentFont(const DcState& s) {
    return FontOf(s.attrs.font);
}

// The result of breaking a text into lines. lines and widths run in parallel, one width for each
// line.
struct Layout {
    std::vector<CString> lines;
    std::vector<LONG> widths;
    LONG lineHeight = 0;
};

// Removes the mnemonic marks: "&x" shows "x", "&&" shows "&".
std::string StripPrefix(const std::string& t) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        // Skips the mark and lets the next character through unchecked, which is how "&&" leaves
        // one "&". A single "&" at the very end is dropped.
        if (t[i] == '&' && i + 1 < t.size())
            ++i;
        else if (t[i] == '&')
            continue;
        out += t[i];
    }
    return out;
}

std::string ExpandTabs(const std::string& t) {
    std::string out;
    for (char c : t) {
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

LONG Width(const LOGFONT& f, const std::string& s) {
    return TextWidth(f, s.data(), static_cast<int>(s.size()));
}

// Cuts the line so that it and "..." fit the width.
std::string WithEllipsis(const LOGFONT& f, const std::string& line, LONG width) {
    if (Width(f, line) <= width) return line;
    std::string cut = line;
    // Measures the dots together with the text at each step. If not even the dots fit, the text is
    // cut to nothing and "..." is returned anyway.
    while (!cut.empty() && Width(f, cut + "...") > width)
        cut.pop_back();
    return cut + "...";
}

// Order matters here: marks are removed and tabs expanded first, then the text is split at line
// ends, then wrapped, and last shortened, so that the widths are those of the text as drawn. Even
// an empty text gives one line.
Layout LayOut(const LOGFONT& f, const std::string& text, UINT format, LONG width) {
    Layout l;
    const TEXTMETRIC tm = FontMetrics(f);
    l.lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    std::string t = (format & DT_NOPREFIX) ? text : StripPrefix(text);
    if (format & DT_EXPANDTABS) t = ExpandTabs(t);
    std::vector<std::string> paragraphs;
    if (format & DT_SINGLELINE) {
        paragraphs.push_back(t);
    } else {
        std::string cur;
        for (size_t i = 0; i < t.size(); ++i) {
            // Skips the first half of "\r\n", so the pair ends one line and not two. A lone "\r"
            // ends a line by itself.
            if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
            if (t[i] == '\n' || t[i] == '\r') {
                paragraphs.push_back(cur);
                cur.clear();
            } else {
                cur += t[i];
            }
        }
        // Text after the last line end, even if empty: "a\n" gives two lines and the height of
        // two.
        paragraphs.push_back(cur);
    }
    std::vector<std::string> lines;
    for (const std::string& p : paragraphs) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE) || Width(f, p) <= width) {
            lines.push_back(p);
            continue;
        }
        // Greedy word wrap; a word wider than the line keeps a line of its own.
        std::string line;
        size_t i = 0;
        // Each round takes a run of blanks and the word after it. With characters 10 wide and a
        // width of 50, "aa bb cc" first grows to "aa bb" (50); " cc" would make 80, so that line
        // is closed and "cc" starts the next.
        while (i < p.size()) {
            size_t j = i;
            while (j < p.size() && p[j] == ' ')
                ++j;
            size_t k = j;
            while (k < p.size() && p[k] != ' ')
                ++k;
            const std::string spaces = p.substr(i, j - i);
            const std::string word = p.substr(j, k - j);
            if (line.empty()) {
                line = i == 0 ? spaces + word : word; // a paragraph keeps its leading blanks
            } else if (Width(f, line + spaces + word) <= width) {
                line += spaces + word;
            } else {
                lines.push_back(line);
                line = word; // blanks at the break are dropped
            }
            i = k;
        }
        lines.push_back(line);
    }
    const bool ellipsis = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
    for (std::string& line : lines) {
        // Not done when only measuring, since the caller wants the size the full text needs.
        if (ellipsis && !(format & DT_CALCRECT)) line = WithEllipsis(f, line, width);
        l.widths.push_back(Width(f, line));
        l.lines.emplace_back(line);
    }
    return l;
}

CString JoinLines(const std::vector<CString>& lines) {
    CString all;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) all += '\n';
        all += lines[i];
    }
    return all;
}

} // namespace

int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    if (!text || !rect) return 0;
    // Copied before the lock is taken. A count of 0 or more is trusted as the length; a negative
    // one reads up to the terminating zero.
    const std::string t = count < 0 ? std::string(text) : std::string(text, static_cast<size_t>(count));
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    if (!s) return 0;
    const LOGFONT f = CurrentFont(*s);
    const CRect box(*rect);
    Layout l = LayOut(f, t, format, box.Width());
    const LONG height = l.lineHeight * static_cast<LONG>(l.lines.size());
    LONG widest = 0;
    for (LONG w : l.widths)
        widest = std::max(widest, w);
    // Measuring changes only right and bottom and records nothing. The width is that of the widest
    // line, so it can be smaller or larger than the one passed in.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    LONG y = box.top;
    // Vertical alignment applies to single-line text only; otherwise the text starts at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = box.top + (box.Height() - height) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom - height;
    }
    Operation op = NewOp(*s, OpKind::Text);
    op.flags = format;
    op.lines = l.lines;
    op.text = JoinLines(l.lines);
    LONG firstX = box.left;
    if (!l.widths.empty()) {
        if (format & DT_CENTER)
            firstX = box.left + (box.Width() - l.widths[0]) / 2;
        else if (format & DT_RIGHT)
            firstX = box.right - l.widths[0];
    }
    op.origin = ToRecorded(*s, CPoint(firstX, y));
    CRect drawn(CPoint(firstX, y), CSize(widest, height));
    if ((format & DT_CENTER) || (format & DT_RIGHT)) {
        drawn.left = (format & DT_CENTER) ? box.left + (box.Width() - widest) / 2 : box.right - widest;
        drawn.right = drawn.left + widest;
    }
    op.rect = ToRecorded(*s, drawn);
    // Narrows this operation's clip only; the DC's clip is untouched.
    if (!(format & DT_NOCLIP)) {
        CRect clip(op.clip);
        clip &= ToRecorded(*s, box);
        op.clip = clip;
    }
    Record(*s, std::move(op));
    // For centred or bottom text the result is the distance from the top of the box to the end of
    // the text. In a box 50 high with a line of 16, y is 17 and the answer 33.
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? (y - box.top) + height : height;
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const INT* dx) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(dc);
    if (!s) return FALSE;
    // The background is an operation of its own, recorded before the text so that the text lies on
    // top. It is drawn even for an empty text, which makes this call usable as a plain fill with
    // the background colour.
    if ((options & ETO_OPAQUE) && rect) {
        Operation fill = NewOp(*s, OpKind::Fill);
        fill.rect = ToRecorded(*s, *rect);
        fill.brush = LOGBRUSH{BS_SOLID, s->attrs.bkColor, 0};
        fill.color = s->attrs.bkColor;
        fill.flags = ETO_OPAQUE;
        Record(*s, std::move(fill));
    }
    if (!text || count == 0) return TRUE;
    const std::string t(text, count);
    const LOGFONT f = CurrentFont(*s);
    const TEXTMETRIC tm = FontMetrics(f);
    LONG width = 0;
    // Given distances replace the font's own widths; their sum is the width used for alignment and
    // for the rectangle.
    if (dx) {
        for (UINT i = 0; i < count; ++i)
            width += dx[i];
    } else {
        width = Width(f, t);
    }
    const UINT align = s->attrs.textAlign;
    // With TA_UPDATECP the text starts at the current position and the x and y passed in are
    // ignored.
    POINT at = (align & TA_UPDATECP) ? s->attrs.position : CPoint(x, y);
    LONG left = at.x;
    // TA_CENTER includes the bit of TA_RIGHT, so it is compared as a whole and tested first. At x
    // 100 and width 40, left is 80 when centred and 60 when right-aligned. TA_BASELINE and
    // TA_BOTTOM overlap in the same way below.
    if ((align & TA_CENTER) == TA_CENTER)
        left = at.x - width / 2;
    else if (align & TA_RIGHT)
        left = at.x - width;
    LONG top = at.y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = at.y - tm.tmAscent;
    else if (align & TA_BOTTOM)
        top = at.y - tm.tmHeight;
    // With the current position in use, it moves past the text (a centred text leaves it).
    if (align & TA_UPDATECP) {
        // Left-aligned text of width 40 at 100 moves the position to 140, right-aligned text to
        // 60, so the next text joins on.
        if ((align & TA_CENTER) != TA_CENTER) s->attrs.position.x = (align & TA_RIGHT) ? left : left + width;
    }
    Operation op = NewOp(*s, OpKind::Text);
    op.flags = options;
    op.text = CString(t);
    op.lines = {op.text};
    op.origin = ToRecorded(*s, CPoint(left, top));
    op.rect = ToRecorded(*s, CRect(CPoint(left, top), CSize(width, tm.tmHeight)));
    if ((options & ETO_CLIPPED) && rect) {
        CRect clip(op.clip);
        clip &= ToRecorded(*s, *rect);
        op.clip = clip;
    }
    Record(*s, std::move(op));
    return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
    // A negative count would become a huge number in the cast below, so it is refused here.
    if (!text || count < 0) return FALSE;
    return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, SIZE* size) {
    // Null text is accepted with a count of 0, which gives a width for no characters and the
    // font's height.
    if (!size || count < 0 || (!text && count > 0)) return FALSE;
    return WithDc(
        dc,
        [&](DcState& s) {
            const LOGFONT f = CurrentFont(s);
            size->cx = TextWidth(f, text, count);
            size->cy = FontMetrics(f).tmHeight;
            return TRUE;
        },
        FALSE);
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC tm) {
    if (!tm) return FALSE;
    return WithDc(
        dc,
        [&](DcState& s) {
            *tm = FontMetrics(CurrentFont(s));
            return TRUE;
        },
        FALSE);
}

int GetTextFace(HDC dc, int count, LPSTR face) {
    return WithDc(
        dc,
        [&](DcState& s) {
            const LOGFONT f = CurrentFont(s);
            const int len = static_cast<int>(std::strlen(f.lfFaceName));
            // Without a buffer the answer is the size needed, terminating zero included.
            if (!face) return len + 1;
            if (count <= 0) return 0;
            // Leaves room for the terminating zero. For "Arial" and a count of 4, "Ari" is written
            // and 3 returned; a null buffer would have given 6.
            const int n = std::min(len, count - 1);
            std::memcpy(face, f.lfFaceName, static_cast<size_t>(n));
            face[n] = 0;
            return n;
        },
        0);
}
