// Menus and accelerator tables over handles of our own.
#include "platform/win/mfc/menu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/handlemap.h"
#include "platform/win/resources/resources.h"
#include "platform/win/window/window.h"

#ifndef WM_UNINITMENUPOPUP
#define WM_UNINITMENUPOPUP 0x0125
#endif

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// popup is set for MF_POPUP items and stays null for the rest; ModifyMenu relies on that when it
// compares the old and new pop-up handles.
struct Item {
    UINT id = 0;
    CString text;
    UINT flags = 0; // type and state bits (MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED...)
    HMENU popup = nullptr;
};

// Sub-menus are not nested here by value: an item holds the handle of its pop-up, and that pop-up
// has an entry of its own in Menus::menus. Walking the tree therefore means one Find per level.
struct Menu {
    bool popup = false;
    std::vector<Item> items;
    int defaultItem = -1; // position
};

// Handles count up and are never reused: a destroyed menu's handle stays unknown.
struct Menus {
    // Recursive because locked functions call one another: LoadMenu holds it while Build goes
    // through NewMenu and AppendMenu, which lock again. A plain mutex would deadlock there.
    std::recursive_mutex lock;
    std::unordered_map<uintptr_t, Menu> menus;
    uintptr_t next = 0x5000;
    // Accelerator tables have a map and a counter apart from the menus, so a menu handle and a
    // table handle of equal value would not be mixed up.
    std::unordered_map<uintptr_t, std::vector<ACCEL>> accels;
    uintptr_t nextAccel = 0x9000;
    orn::detail::HandleMap<HMENU, CMenu> wrappers;
    orn::menu::PopupChooser chooser;
};
// Allocated once and never freed, so a CMenu with static lifetime can still reach the lock and the
// maps when its destructor runs at exit.
Menus& M() {
    static auto* m = new Menus;
    return *m;
}
using Guard = std::lock_guard<std::recursive_mutex>;

// Call with the lock held. The pointer stays good while other menus are added, since unordered_map
// does not move its elements on a rehash; it dies when this menu is erased.
Menu* Find(HMENU h) {
    auto it = M().menus.find(reinterpret_cast<uintptr_t>(h));
    return it == M().menus.end() ? nullptr : &it->second;
}

HMENU NewMenu(bool popup) {
    Guard g(M().lock);
    const uintptr_t id = M().next++;
    // operator[] creates the empty entry for the new id and the flag is set in place. The first
    // menu gets 0x5000, the second 0x5001.
    M().menus[id].popup = popup;
    return reinterpret_cast<HMENU>(id);
}

// The item an id or position names. By command, pop-ups are searched too (as Windows does).
struct Where {
    Menu* menu = nullptr;
    size_t index = 0;
};
// Call with the lock held and use the answer before releasing it, as it points into the menu's own
// storage. A null menu in the answer means not found. A position applies to the given menu alone;
// a command id may answer a menu deeper in the tree, so callers must change w.menu and not the
// menu they passed in.
Where Locate(HMENU h, UINT idOrPos, UINT flags) {
    Menu* m = Find(h);
    if (!m) return {};
    if (flags & MF_BYPOSITION) {
        if (idOrPos >= m->items.size()) return {};
        return {m, idOrPos};
    }
    // The direct items are all tried before any pop-up is entered. If id 7 is both inside a pop-up
    // at position 0 and a direct item at position 3, the direct one is answered. With duplicates
    // on one level the lowest position wins.
    for (size_t i = 0; i < m->items.size(); ++i)
        if (!(m->items[i].flags & MF_POPUP) && !(m->items[i].flags & MF_SEPARATOR) &&
            m->items[i].id == idOrPos)
            return {m, i};
    for (size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].flags & MF_POPUP) {
            // MF_BYPOSITION cannot be set at this point, so the search below is by command as
            // well. A pop-up handle that is no longer known gives an empty answer and the loop
            // goes on.
            Where w = Locate(m->items[i].popup, idOrPos, flags);
            if (w.menu) return w;
        }
    return {};
}

// These two masks decide what an item remembers. MF_BYPOSITION is in neither, so the addressing
// flag of a call does not end up in the item and in what GetMenuState answers.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kTypeBits =
    MF_POPUP | MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;

// Fills item from the arguments of an insert or modify call; the lock must be held. It fails only
// for MF_POPUP with an unknown handle, and callers run it before they touch the menu, so a failure
// leaves the items as they were.
bool MakeItem(UINT flags, UINT_PTR idOrPopup, LPCTSTR text, Item& item) {
    item.flags = flags & (kStateBits | kTypeBits);
    if (flags & MF_POPUP) {
        item.popup = reinterpret_cast<HMENU>(idOrPopup);
        if (!Find(item.popup)) return false;
        // A menu made by CreateMenu becomes a pop-up once it is hung under an item.
        Find(item.popup)->popup = true;
        // A pop-up has no command, so its handle is kept in popup and the id is a filler. Code
        // that compares ids has to test MF_POPUP too, or a search for -1 would hit it.
        item.id = static_cast<UINT>(-1);
    } else {
        item.id = static_cast<UINT>(idOrPopup);
    }
    // A bitmap or owner-drawn item carries no text of its own.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) item.text = text;
    return true;
}

void DropTemporaryMenu(HMENU h);

// Destroys the menu and, through its items, the pop-ups below it. An unknown handle is ignored, so
// a pop-up that is already gone does no harm.
void Destroy(HMENU h) {
    Menu* m = Find(h);
    if (!m) return;
    std::vector<HMENU> subs;
    for (const Item& it : m->items)
        if (it.flags & MF_POPUP) subs.push_back(it.popup);
    // The sub-menu handles were copied out above because this frees the items. Erasing before the
    // recursion also means that a handle met a second time is no longer found, which ends the
    // descent.
    M().menus.erase(reinterpret_cast<uintptr_t>(h));
    DropTemporaryMenu(h);
    for (HMENU s : subs)
        Destroy(s);
}

void DropTemporaryMenu(HMENU h) {
    // With m_hMenu cleared, ~CMenu finds nothing to destroy; otherwise the temporary object would
    // try to destroy the same menu again.
    if (auto w = M().wrappers.TakeTemporary(h)) w->m_hMenu = nullptr; // the handle is gone already
}

// Turns a resource template into live menus, depth first: a sub-menu is complete before it is
// appended to its parent, and must exist by then because MakeItem refuses an unknown pop-up
// handle.
HMENU Build(const std::vector<orn::res::MenuItem>& items, bool popup) {
    HMENU h = NewMenu(popup);
    for (const auto& it : items) {
        // The flag is tested as well as the children, so a pop-up with no items yet still becomes
        // a pop-up and can be filled later.
        if (!it.items.empty() || (it.flags & MF_POPUP)) {
            HMENU sub = Build(it.items, true);
            AppendMenu(h, (it.flags & ~MF_POPUP) | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), it.text);
        } else {
            AppendMenu(h, it.flags, it.id, it.text);
        }
    }
    return h;
}

} // namespace

// ---- Menus ----

HMENU CreateMenu() {
    return NewMenu(false);
}
HMENU CreatePopupMenu() {
    return NewMenu(true);
}

BOOL DestroyMenu(HMENU menu) {
    Guard g(M().lock);
    if (!Find(menu)) return FALSE;
    // An item of a parent menu that refers to this one is left in place. Lookups through such an
    // item find no menu: GetMenuState counts 0 items and Locate passes it by.
    Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    Guard g(M().lock);
    return Find(menu) != nullptr;
}

HMENU LoadMenu(HINSTANCE module, LPCTSTR name) {
    // The template is looked up before the lock is taken; the lock then covers the whole build.
    const orn::res::MenuTemplate* t = orn::res::FindMenu(name, module);
    if (!t) {
        SetLastError(1814); // ERROR_RESOURCE_NAME_NOT_FOUND
        return nullptr;
    }
    Guard g(M().lock);
    return Build(t->items, false);
}

// Position -1 appends whatever the flags say. By position, a value past the end is clamped, so 9
// in a menu of 3 items inserts at 3. By command, the new item goes in front of the item with that
// id, and the call fails if there is none.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    Guard g(M().lock);
    Menu* m = Find(menu);
    if (!m) return FALSE;
    Item item;
    if (!MakeItem(flags, idOrPopup, text, item)) return FALSE;
    size_t at = m->items.size();
    if (position != static_cast<UINT>(-1)) {
        if (flags & MF_BYPOSITION) {
            at = std::min<size_t>(position, m->items.size());
        } else {
            Where w = Locate(menu, position, MF_BYCOMMAND);
            if (!w.menu) return FALSE;
            // The id may have been found inside a pop-up; the new item then goes into that pop-up
            // and not into the menu that was passed in.
            m = w.menu;
            at = w.index;
        }
    }
    m->items.insert(m->items.begin() + static_cast<ptrdiff_t>(at), std::move(item));
    return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    // The -1 selects the append branch of InsertMenu, so the item lands after the last one.
    return InsertMenu(menu, static_cast<UINT>(-1), (flags & ~MF_BYPOSITION) | MF_BYPOSITION, idOrPopup, text);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    Guard g(M().lock);
    Where w = Locate(menu, position, flags);
    if (!w.menu) return FALSE;
    Item item;
    // The new item is built first, so an unknown pop-up handle fails while the old item and its
    // pop-up are still whole. The replacement is complete: a checked item modified without
    // MF_CHECKED loses its check mark.
    if (!MakeItem(flags, idOrPopup, text, item)) return FALSE;
    Item& old = w.menu->items[w.index];
    // A pop-up replaced by something else is destroyed, as Windows does.
    if ((old.flags & MF_POPUP) && old.popup != item.popup) Destroy(old.popup);
    old = std::move(item);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    Guard g(M().lock);
    Where w = Locate(menu, position, flags);
    if (!w.menu) return FALSE;
    w.menu->items.erase(w.menu->items.begin() + static_cast<ptrdiff_t>(w.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Guard g(M().lock);
    Where w = Locate(menu, position, flags);
    if (!w.menu) return FALSE;
    // Copied because the erase below ends the stored item, while its flags and pop-up handle are
    // still needed to destroy the sub-menu.
    const Item item = w.menu->items[w.index];
    w.menu->items.erase(w.menu->items.begin() + static_cast<ptrdiff_t>(w.index));
    if (item.flags & MF_POPUP) Destroy(item.popup);
    return TRUE;
}

namespace {
// Sets the item's state bits under `mask` as `flags` gives them (which also says by command or
// by position); answers the bits before, or -1 for an item the menu lacks.
UINT SetStateBits(HMENU menu, UINT idOrPos, UINT flags, UINT mask) {
    Guard g(M().lock);
    Where w = Locate(menu, idOrPos, flags);
    if (!w.menu) return static_cast<UINT>(-1);
    Item& it = w.menu->items[w.index];
    const UINT old = it.flags & mask;
    // Bits outside the mask survive. EnableMenuItem with MF_GRAYED (1) on an item with MF_DISABLED
    // | MF_CHECKED (0xA) answers 2 and stores (0xA & ~3) | 1 = 9, so the check mark stays.
    it.flags = (it.flags & ~mask) | (flags & mask);
    return old;
}
} // namespace

UINT EnableMenuItem(HMENU menu, UINT idOrPos, UINT enable) {
    return SetStateBits(menu, idOrPos, enable, MF_GRAYED | MF_DISABLED);
}

DWORD CheckMenuItem(HMENU menu, UINT idOrPos, UINT check) {
    return SetStateBits(menu, idOrPos, check, MF_CHECKED);
}

// Works on the items of this menu and does not enter pop-ups. With first 10, last 12 and check 11,
// item 11 is checked, 10 and 12 are unchecked and the rest keep their state. The answer is FALSE
// if no item matched check, though the others in the range are unchecked by then.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    Guard g(M().lock);
    Menu* m = Find(menu);
    if (!m) return FALSE;
    bool found = false;
    for (size_t i = 0; i < m->items.size(); ++i) {
        Item& it = m->items[i];
        const UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : it.id;
        if (key < first || key > last || (it.flags & (MF_POPUP | MF_SEPARATOR))) continue;
        if (key == check) {
            it.flags |= MF_CHECKED;
            found = true;
        } else {
            it.flags &= ~MF_CHECKED;
        }
    }
    return found;
}

int GetMenuItemCount(HMENU menu) {
    Guard g(M().lock);
    Menu* m = Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    Guard g(M().lock);
    Menu* m = Find(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
    const Item& it = m->items[position];
    if (it.flags & MF_POPUP) return static_cast<UINT>(-1);
    // A separator answers 0, apart from the -1 that stands for a pop-up or a missing item.
    return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

UINT GetMenuState(HMENU menu, UINT idOrPos, UINT flags) {
    Guard g(M().lock);
    Where w = Locate(menu, idOrPos, flags);
    if (!w.menu) return static_cast<UINT>(-1);
    const Item& it = w.menu->items[w.index];
    if (it.flags & MF_POPUP) {
        const Menu* sub = Find(it.popup);
        const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        // The low byte keeps the flags up to 0x80 and the count sits above it: a grayed pop-up
        // (0x11) with 3 items answers 0x311.
        return (count << 8) | (it.flags & 0xFF);
    }
    return it.flags;
}

int GetMenuString(HMENU menu, UINT idOrPos, LPTSTR buffer, int maxCount, UINT flags) {
    Guard g(M().lock);
    Where w = Locate(menu, idOrPos, flags);
    if (!w.menu) return 0;
    const CString& t = w.menu->items[w.index].text;
    if (!buffer) return t.GetLength();
    if (maxCount <= 0) return 0;
    // One place is kept for the terminator: a text of 8 characters with maxCount 5 copies 4 and
    // answers 4. With maxCount 1 just the terminator is written.
    const int n = std::min(t.GetLength(), maxCount - 1);
    std::memcpy(buffer, t.GetString(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Guard g(M().lock);
    Menu* m = Find(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
    const Item& it = m->items[position];
    return (it.flags & MF_POPUP) ? it.popup : nullptr;
}

BOOL DrawMenuBar(HWND hwnd) {
    if (!::IsWindow(hwnd)) return FALSE;
    // Nothing is painted here; the window layer is told that the window's state changed.
    orn::wnd::Notify(hwnd, orn::wnd::Event::State);
    return TRUE;
}

// The default is kept as a position even when it is named by command, and -1 clears it. The search
// by command covers this menu alone, unlike Locate, and skips pop-ups and separators.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    Guard g(M().lock);
    Menu* m = Find(menu);
    if (!m) return FALSE;
    if (item == static_cast<UINT>(-1)) {
        m->defaultItem = -1;
        return TRUE;
    }
    if (byPosition) {
        if (item >= m->items.size()) return FALSE;
        m->defaultItem = static_cast<int>(item);
        return TRUE;
    }
    for (size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].id == item && !(m->items[i].flags & (MF_POPUP | MF_SEPARATOR))) {
            m->defaultItem = static_cast<int>(i);
            return TRUE;
        }
    return FALSE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT) {
    Guard g(M().lock);
    Menu* m = Find(menu);
    // An unknown menu and a menu without a default give the same answer.
    if (!m || m->defaultItem < 0) return static_cast<UINT>(-1);
    return byPosition ? static_cast<UINT>(m->defaultItem) : m->items[m->defaultItem].id;
}

namespace {
// The command of a choosable item: enabled, not a separator nor a pop-up. 0 otherwise.
UINT Choosable(HMENU menu, UINT cmd) {
    if (!cmd) return 0;
    Guard g(M().lock);
    // If several items share the id, the first one Locate finds decides whether the command may be
    // chosen.
    Where w = Locate(menu, cmd, MF_BYCOMMAND);
    if (!w.menu) return 0;
    const Item& it = w.menu->items[w.index];
    if (it.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP)) return 0;
    return cmd;
}
} // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!IsMenu(menu) || !IsWindow(owner)) return FALSE;
    // The owner brings the items up to date first (the class library's update handlers).
    if (!(flags & TPM_NONOTIFY)) {
        SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    }
    orn::menu::PopupChooser chooser;
    {
        // The chooser is copied under the lock and called without it, so it may take as long as
        // the user does while other threads use menus, and SetPopupChooser may replace it
        // meanwhile.
        Guard g(M().lock);
        chooser = M().chooser;
    }
    POINT pt{x, y};
    // The choice is checked after the chooser returns, against the menu as it is then. With no
    // chooser, or a refused choice, chosen is 0 and counts as dismissed.
    const UINT chosen = chooser ? Choosable(menu, chooser(menu, owner, pt, flags)) : 0;
    if (!(flags & TPM_NONOTIFY)) SendMessage(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    // With TPM_RETURNCMD the answer is the command itself, 0 for none, and nothing is posted.
    // Without it TRUE just means the menu was tracked, even if it was dismissed.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Posted and not sent, so the command runs from the owner's message loop after this call has
    // returned.
    if (chosen) PostMessage(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

namespace orn::menu {

PopupChooser SetPopupChooser(PopupChooser chooser) {
    Guard g(M().lock);
    return std::exchange(M().chooser, std::move(chooser));
}

// "Save && &Exit\tCtrl+Q" becomes "Save & Exit": a double ampersand gives one, a single one is
// dropped and the tab ends the text.
CString DisplayText(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\t') break;
        if (c == '&') {
            if (i + 1 < text.GetLength() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += c;
    }
    return out;
}

// The text must be given as DisplayText yields it, and case counts. Items are tried in order and a
// pop-up is searched when it is reached, so a match inside an earlier pop-up comes before a later
// direct item.
UINT CommandByText(HMENU menu, const CString& text) {
    Guard g(M().lock);
    Menu* m = Find(menu);
    if (!m) return 0;
    for (const Item& it : m->items) {
        if (it.flags & MF_POPUP) {
            if (UINT id = CommandByText(it.popup, text)) return id;
        } else if (!(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) && DisplayText(it.text) == text) {
            return it.id;
        }
    }
    return 0;
}

} // namespace orn::menu

// ---- Accelerators ----

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
    if (!entries || count <= 0) return nullptr;
    Guard g(M().lock);
    const uintptr_t id = M().nextAccel++;
    // The entries are copied, so the caller's array may go away after the call.
    M().accels[id].assign(entries, entries + count);
    return reinterpret_cast<HACCEL>(id);
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    Guard g(M().lock);
    return M().accels.erase(reinterpret_cast<uintptr_t>(table)) ? TRUE : FALSE;
}

int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count) {
    Guard g(M().lock);
    auto it = M().accels.find(reinterpret_cast<uintptr_t>(table));
    if (it == M().accels.end()) return 0;
    const int n = static_cast<int>(it->second.size());
    // A null buffer asks for the size, so a caller can allocate and call again.
    if (!entries) return n;
    const int k = std::min(n, count);
    for (int i = 0; i < k; ++i)
        entries[i] = it->second[i];
    return k;
}

HACCEL LoadAccelerators(HINSTANCE module, LPCTSTR name) {
    const orn::res::AcceleratorTable* t = orn::res::FindAccelerators(name, module);
    // A template without entries is treated like a missing one and gives a null handle.
    if (!t || t->entries.empty()) return nullptr;
    std::vector<ACCEL> entries;
    for (const auto& e : t->entries)
        entries.push_back(ACCEL{e.fVirt, e.key, e.cmd});
    return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg) {
    if (!msg || !IsWindow(hwnd)) return 0;
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool chars = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !chars) return 0;
    std::vector<ACCEL> entries;
    {
        Guard g(M().lock);
        auto it = M().accels.find(reinterpret_cast<uintptr_t>(table));
        if (it == M().accels.end()) return 0;
        // Works on a copy, because the WM_COMMAND handler below may destroy or replace the table,
        // and the lock must not be held while a window procedure runs.
        entries = it->second;
    }
    // GetKeyState is negative while the key is down.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : entries) {
        bool match;
        if (a.fVirt & FVIRTKEY) {
            // Modifiers must match exactly, both held and not held: an entry for Ctrl+S (FVIRTKEY
            // | FCONTROL) does not fire on Ctrl+Shift+S.
            match = keyDown && msg->wParam == a.key && shift == bool(a.fVirt & FSHIFT) &&
                    ctrl == bool(a.fVirt & FCONTROL) && alt == bool(a.fVirt & FALT);
        } else {
            // Shift and Ctrl are not compared here, since the character in wParam already reflects
            // them.
            match = chars && msg->wParam == a.key && alt == bool(a.fVirt & FALT);
        }
        if (!match) continue;
        // The first matching entry wins and the message counts as handled whatever the window does
        // with it. Command 100 (0x64) is sent as wParam 0x10064, the high word 1 marking an
        // accelerator.
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

// ---- CMenu ----

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu) {
    Guard g(M().lock);
    // An unknown handle gets no object, so no temporary is made for a dead menu. The lock spans
    // the lookup and the creation, so two threads do not each make an object for one handle.
    if (!Find(menu)) return nullptr;
    return M().wrappers.Lookup(menu, [](HMENU h) {
        auto w = std::make_unique<CMenu>();
        w->m_hMenu = h;
        return w;
    });
}

BOOL CMenu::Attach(HMENU menu) {
    // An object holds one menu at a time. The creating and loading methods rely on the null test
    // here: a failed load passes null and comes out as FALSE.
    if (!menu || m_hMenu) return FALSE;
    Guard g(M().lock);
    m_hMenu = menu;
    M().wrappers.Attach(menu, this);
    return TRUE;
}

// Gives up the handle without destroying the menu; from here on the caller has to destroy it or
// hand it on.
HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    if (h) {
        Guard g(M().lock);
        M().wrappers.Detach(h, this);
    }
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() {
    return Attach(::CreateMenu());
}
BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}
BOOL CMenu::LoadMenu(UINT id) {
    return Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(id)));
}
BOOL CMenu::LoadMenu(LPCTSTR name) {
    return Attach(::LoadMenu(nullptr, name));
}
BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    // Detach comes first, so the map no longer lists this object and m_hMenu is null by the time
    // Destroy looks for wrappers of the handle.
    return ::DestroyMenu(Detach());
}
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
    return ::AppendMenu(m_hMenu, flags, id, text);
}
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
    return ::InsertMenu(m_hMenu, position, flags, id, text);
}
BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
    return ::ModifyMenu(m_hMenu, position, flags, id, text);
}
BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    return ::RemoveMenu(m_hMenu, position, flags);
}
BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    return ::DeleteMenu(m_hMenu, position, flags);
}
UINT CMenu::EnableMenuItem(UINT idOrPos, UINT enable) {
    return ::EnableMenuItem(m_hMenu, idOrPos, enable);
}
UINT CMenu::CheckMenuItem(UINT idOrPos, UINT check) {
    return ::CheckMenuItem(m_hMenu, idOrPos, check);
}
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags) {
    return ::CheckMenuRadioItem(m_hMenu, first, last, check, flags);
}
UINT CMenu::GetMenuItemCount() const {
    // The -1 for an unknown menu turns into the largest UINT here, so a loop up to this count must
    // know that the menu exists.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}
UINT CMenu::GetMenuItemID(int position) const {
    return ::GetMenuItemID(m_hMenu, position);
}
UINT CMenu::GetMenuState(UINT idOrPos, UINT flags) const {
    return ::GetMenuState(m_hMenu, idOrPos, flags);
}
int CMenu::GetMenuString(UINT idOrPos, LPTSTR buffer, int maxCount, UINT flags) const {
    return ::GetMenuString(m_hMenu, idOrPos, buffer, maxCount, flags);
}
int CMenu::GetMenuString(UINT idOrPos, CString& text, UINT flags) const {
    // The lock is held across the copy, as the text lives inside the stored item. A missing item
    // leaves text empty and answers 0.
    Guard g(M().lock);
    Where w = Locate(m_hMenu, idOrPos, flags);
    text = w.menu ? w.menu->items[w.index].text : CString();
    return text.GetLength();
}
CMenu* CMenu::GetSubMenu(int position) const {
    // A position without a pop-up gives a null handle, for which FromHandle answers null. The
    // object belongs to the wrapper map, so the caller must not delete it.
    return FromHandle(::GetSubMenu(m_hMenu, position));
}
BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) {
    return ::SetMenuDefaultItem(m_hMenu, item, byPosition);
}
UINT CMenu::GetDefaultItem(UINT flags, BOOL byPosition) {
    return ::GetMenuDefaultItem(m_hMenu, byPosition, flags);
}
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, HWND owner, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner, rect);
}
