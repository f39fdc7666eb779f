/*
 * Keeps one process-wide list of registered resource tables and answers every look-up from it. A
 * look-up takes the module order from Chain, then tries the tables of each module in turn, so the
 * order of modules decides which of two equal ids wins. One mutex guards the list, while the
 * current module is kept per thread. Results are pointers into the registered tables, not copies,
 * so they last only as long as the table does.
 */
#include "platform/win/resources/resources.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/win/module.h"

namespace orn::res {
namespace {

struct Entry {
    const void* anchor = nullptr;
    const Table* table = nullptr;
    Kind kind = Kind::Extension;
    HINSTANCE handle = nullptr; // resolved on first use: not while the loader runs
};

// Recursive because the calls nest on one thread: Search holds it while calling Chain, which takes
// it again and calls AfxGetResourceHandle, which takes it a third time.
std::recursive_mutex g_mx;
// Built on the first call, so a Registrar run during static start-up finds a usable list whatever
// the order of initialisation.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
// The current resource module belongs to the calling thread, as a module
// state does: a switch on one thread never changes what another one finds.
thread_local HINSTANCE g_current = nullptr;
thread_local bool g_currentSet = false;

// Call with g_mx held, as it writes the entry. A null answer is not kept: the next call asks
// again.
HINSTANCE Resolve(Entry& e) {
    if (!e.handle) e.handle = orn::module::FromAddress(e.anchor);
    return e.handle;
}

HINSTANCE ProgramHandle() {
    return GetModuleHandle(nullptr);
}

// Zero means "no number": a null name, plain text and "#abc" all give it, while "#123" gives 123.
UINT IdOf(LPCTSTR name) {
    if (IS_INTRESOURCE(name)) return static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    // "#123" names a numbered resource.
    if (name && name[0] == '#') return static_cast<UINT>(std::atoi(name + 1));
    return 0;
}

// A null `only` means the whole chain. Tables of the same module are tried in registration order,
// and `found` is left untouched on a miss.
template <class T, class Pick> const T* Search(LPCTSTR name, HINSTANCE only, HINSTANCE* found, Pick pick) {
    std::lock_guard lock(g_mx);
    std::vector<HINSTANCE> order = only ? std::vector<HINSTANCE>{only} : Chain();
    for (HINSTANCE h : order)
        for (auto& e : Entries())
            if (Resolve(e) == h)
                if (const T* r = pick(*e.table, name)) {
                    if (found) *found = h;
                    return r;
                }
    return nullptr;
}

// The test on id keeps a name without a number from matching an entry whose id was left at 0.
template <class T> const T* ById(const std::vector<T>& list, LPCTSTR name) {
    UINT id = IdOf(name);
    for (auto& t : list)
        if (id && t.id == id) return &t;
    return nullptr;
}

} // namespace

void Register(const void* anchor, const Table* table, Kind kind) {
    std::lock_guard lock(g_mx);
    Entry e;
    e.anchor = anchor;
    e.table = table;
    e.kind = kind;
    Entries().push_back(e);
}

void Unregister(const Table* table) {
    std::lock_guard lock(g_mx);
    auto& list = Entries();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->table == table) {
            if (g_currentSet && it->handle == g_current) {
                g_current = nullptr;
                g_currentSet = false;
            }
            // Erasing invalidates the iterator, so the loop has to end here; a table registered
            // twice loses one entry per call.
            list.erase(it);
            return;
        }
}

HINSTANCE ModuleOfTable(const Table* table) {
    std::lock_guard lock(g_mx);
    for (auto& e : Entries())
        if (e.table == table) return Resolve(e);
    return nullptr;
}

// With B current, extensions A and B and program P, the order is B, A, P. With no current module
// set, P comes first: P, A, B. A Regular module gets in only by being current.
std::vector<HINSTANCE> Chain() {
    std::lock_guard lock(g_mx);
    std::vector<HINSTANCE> order;
    // A repeated module keeps its earliest place; null handles are dropped.
    auto add = [&](HINSTANCE h) {
        if (h && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    };
    add(AfxGetResourceHandle());
    for (auto& e : Entries())
        if (e.kind == Kind::Extension) add(Resolve(e));
    add(ProgramHandle());
    for (auto& e : Entries())
        if (e.kind == Kind::Program) add(Resolve(e));
    return order;
}

namespace {
// A dialog of one module's table, by number or by name (names compare regardless of case).
const DialogTemplate* DialogOfTable(const Table& t, LPCTSTR n) {
    UINT id = IdOf(n);
    // A template with a name is never found by its number. IS_INTRESOURCE is tested before
    // lstrcmpi so that a number is not read as a string pointer.
    for (auto& d : t.dialogs)
        if ((id && !d.name && d.id == id) || (!IS_INTRESOURCE(n) && d.name && lstrcmpi(d.name, n) == 0))
            return &d;
    return nullptr;
}
} // namespace

const DialogTemplate* FindDialog(LPCTSTR name, HINSTANCE* found) {
    return Search<DialogTemplate>(name, nullptr, found, DialogOfTable);
}

const DialogTemplate* FindDialogIn(HINSTANCE module, LPCTSTR name) {
    // Without this, a null module would make Search walk the whole chain.
    if (!module) return nullptr;
    return Search<DialogTemplate>(name, module, nullptr, DialogOfTable);
}

const char* FindString(UINT id, HINSTANCE* found) {
    std::lock_guard lock(g_mx);
    for (HINSTANCE h : Chain())
        if (const char* s = FindStringIn(h, id)) {
            if (found) *found = h;
            return s;
        }
    return nullptr;
}

const char* FindStringIn(HINSTANCE module, UINT id) {
    std::lock_guard lock(g_mx);
    for (auto& e : Entries())
        if (Resolve(e) == module) {
            auto it = e.table->strings.find(id);
            if (it != e.table->strings.end()) return it->second;
        }
    return nullptr;
}

const MenuTemplate* FindMenu(LPCTSTR name, HINSTANCE module) {
    return Search<MenuTemplate>(name, module, nullptr,
                                [](const Table& t, LPCTSTR n) { return ById(t.menus, n); });
}
const AcceleratorTable* FindAccelerators(LPCTSTR name, HINSTANCE module) {
    return Search<AcceleratorTable>(name, module, nullptr,
                                    [](const Table& t, LPCTSTR n) { return ById(t.accelerators, n); });
}
const Image* FindIcon(LPCTSTR name, HINSTANCE module) {
    return Search<Image>(name, module, nullptr, [](const Table& t, LPCTSTR n) { return ById(t.icons, n); });
}
const Image* FindBitmap(LPCTSTR name, HINSTANCE module) {
    return Search<Image>(name, module, nullptr, [](const Table& t, LPCTSTR n) { return ById(t.bitmaps, n); });
}

void DialogBaseUnits(const char*, WORD pointSize, int* baseX, int* baseY) {
    // The model's font: an 8-point dialog font gives the familiar 6 by 13 base units.
    int pt = pointSize ? pointSize : 8;
    // 8 points give 6 and 13; 10 points give 7.5 and 16.25, rounded to 8 and 16.
    if (baseX) *baseX = static_cast<int>(std::lround(pt * 0.75));
    if (baseY) *baseY = static_cast<int>(std::lround(pt * 1.625));
}

} // namespace orn::res

HINSTANCE AfxGetResourceHandle() {
    std::lock_guard lock(orn::res::g_mx);
    return orn::res::g_currentSet ? orn::res::g_current : GetModuleHandle(nullptr);
}

void AfxSetResourceHandle(HINSTANCE module) {
    std::lock_guard lock(orn::res::g_mx);
    orn::res::g_current = module;
    orn::res::g_currentSet = module != nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    return GetModuleHandle(nullptr);
}

HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type) {
    HINSTANCE found = nullptr;
    if (type == RT_DIALOG) {
        if (orn::res::FindDialog(name, &found)) return found;
    } else if (type == RT_STRING) {
        if (orn::res::FindString(static_cast<UINT>(reinterpret_cast<uintptr_t>(name)), &found)) return found;
    } else {
        // Chain yields no null handles, so each finder below looks in just the one module.
        for (HINSTANCE h : orn::res::Chain())
            if ((type == RT_MENU && orn::res::FindMenu(name, h)) ||
                (type == RT_ACCELERATOR && orn::res::FindAccelerators(name, h)) ||
                ((type == RT_ICON || type == RT_GROUP_ICON) && orn::res::FindIcon(name, h)) ||
                (type == RT_BITMAP && orn::res::FindBitmap(name, h)))
                return h;
    }
    // Reached on a miss and for types not handled above, such as RT_CURSOR, so a handle returned
    // does not prove that the resource exists.
    return AfxGetResourceHandle();
}

int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int bufferMax) {
    if (!buffer || bufferMax <= 0) return 0;
    buffer[0] = 0;
    const char* s = module ? orn::res::FindStringIn(module, id) : orn::res::FindString(id);
    if (!s) return 0;
    // bufferMax counts the terminator: "Hello" into 4 characters stores "Hel", and 3 is returned.
    lstrcpyn(buffer, s, bufferMax);
    return lstrlen(buffer);
}

BOOL CString::LoadString(UINT id) {
    const char* s = orn::res::FindString(id);
    // On a miss the string keeps its old text.
    if (!s) return FALSE;
    *this = s;
    return TRUE;
}
