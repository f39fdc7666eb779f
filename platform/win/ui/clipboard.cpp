/*
 * Carries text between callers and the current driver's clipboard in memory blocks named by
 * handles. The blocks live in a map under one mutex, while the state of who has the clipboard open
 * is under another; the two are never held together, and the driver is called with neither held. A
 * thread opens the clipboard, reads, empties or sets it, and closes it; those calls fail on a
 * thread that is not the opener.
 */
#include "platform/win/ui/clipboard.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/ui/driver.h"
#include "platform/win/window/window.h"

namespace {

std::mutex g_memMx;
std::map<uintptr_t, std::vector<char>> g_blocks;
// Raised before each use and never reused, so the first handle is 0x5008 and a freed handle finds
// nothing in the map. Handles are keys, not addresses.
uintptr_t g_nextBlock = 0x5000;

// Call with g_memMx held. The vector's address survives changes to other map entries, until its
// own block is erased.
std::vector<char>* Block(HGLOBAL mem) {
    auto it = g_blocks.find(reinterpret_cast<uintptr_t>(mem));
    return it == g_blocks.end() ? nullptr : &it->second;
}

std::mutex g_clipMx;
bool g_open = false;
DWORD g_openThread = 0;
HGLOBAL g_lastData = nullptr; // the block handed out by GetClipboardData

} // namespace

UINT RegisterClipboardFormat(LPCTSTR name) {
    return RegisterWindowMessage(name);
}

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
    std::lock_guard lock(g_memMx);
    g_nextBlock += 8;
    g_blocks[g_nextBlock].assign(bytes, '\0');
    return reinterpret_cast<HGLOBAL>(g_nextBlock);
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    std::lock_guard lock(g_memMx);
    // As on Windows, the handle coming back means failure and null means success.
    if (!Block(mem)) return mem;
    g_blocks.erase(reinterpret_cast<uintptr_t>(mem));
    return nullptr;
}

LPVOID GlobalLock(HGLOBAL mem) {
    std::lock_guard lock(g_memMx);
    auto* b = Block(mem);
    // No lock count is kept: the pointer holds until GlobalFree, since a block is never resized.
    return b ? b->data() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL mem) {
    return FALSE;
}

size_t GlobalSize(HGLOBAL mem) {
    std::lock_guard lock(g_memMx);
    auto* b = Block(mem);
    return b ? b->size() : 0;
}

BOOL OpenClipboard(HWND) {
    std::lock_guard lock(g_clipMx);
    DWORD me = orn::wnd::CurrentThreadId();
    // The same thread may open again, but openings are not counted: one CloseClipboard ends them
    // all.
    if (g_open && g_openThread != me) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    g_open = true;
    g_openThread = me;
    return TRUE;
}

BOOL CloseClipboard() {
    HGLOBAL stale = nullptr;
    {
        std::lock_guard lock(g_clipMx);
        if (!g_open || g_openThread != orn::wnd::CurrentThreadId()) return FALSE;
        g_open = false;
        stale = g_lastData;
        g_lastData = nullptr;
    }
    // Freed after g_clipMx is released, because GlobalFree takes g_memMx.
    if (stale) GlobalFree(stale);
    return TRUE;
}

BOOL EmptyClipboard() {
    {
        std::lock_guard lock(g_clipMx);
        if (!g_open || g_openThread != orn::wnd::CurrentThreadId()) return FALSE;
    }
    orn::ui::CurrentDriver().SetClipboardText(CString());
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (format != CF_TEXT && format != CF_OEMTEXT) return FALSE;
    return orn::ui::CurrentDriver().GetClipboardText().IsEmpty() ? FALSE : TRUE;
}

HANDLE GetClipboardData(UINT format) {
    {
        std::lock_guard lock(g_clipMx);
        if (!g_open || g_openThread != orn::wnd::CurrentThreadId()) return nullptr;
    }
    if (format != CF_TEXT && format != CF_OEMTEXT) return nullptr;
    CString text = orn::ui::CurrentDriver().GetClipboardText();
    if (text.IsEmpty()) return nullptr;
    // One byte more for the terminator: "abc" takes a block of 4.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(text.GetLength()) + 1);
    std::memcpy(GlobalLock(mem), text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
    HGLOBAL stale = nullptr;
    {
        std::lock_guard lock(g_clipMx);
        // One block is kept at a time, so handing out a new one frees that of the previous call.
        stale = g_lastData;
        g_lastData = mem;
    }
    if (stale) GlobalFree(stale);
    return mem;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    {
        std::lock_guard lock(g_clipMx);
        if (!g_open || g_openThread != orn::wnd::CurrentThreadId()) return nullptr;
    }
    if ((format != CF_TEXT && format != CF_OEMTEXT) || !data) return nullptr;
    size_t size = GlobalSize(data);
    const char* p = static_cast<const char*>(GlobalLock(data));
    // An unknown handle ends here. On this and the earlier failures the block is not freed and
    // remains the caller's.
    if (!p) return nullptr;
    size_t len = strnlen(p, size); // a block without its terminator is read to its end
    orn::ui::CurrentDriver().SetClipboardText(CString(p, static_cast<int>(len)));
    // The driver has been given the text, so the block is no longer needed.
    GlobalFree(data);
    return data;
}
