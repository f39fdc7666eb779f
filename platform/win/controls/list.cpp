// "ListBox" and "ComboBox": items with data, sorting, selection, the edit part
// and the drop-down state of a combo box, type-ahead.
#include <algorithm>

#include "platform/win/controls/controls_internal.h"
#include "platform/win/file.h"

namespace orn::controls {
namespace {

// One row of either control. Insert fills text when the control keeps strings and data when it
// does not; the set-item-data messages can later put data on a row of either sort. The selected
// flag is what a list box selects by, while a combo box tracks its choice in ListModel::current,
// and ShowList sets the flags only in the copy it hands to the drop-down list.
struct Item {
    CString text;
    ULONG_PTR data = 0;
    bool selected = false;
    // Starts as the list's common height in Insert; with a variable owner-drawn style the owner's
    // answer to WM_MEASUREITEM replaces it. Painting and hit testing add up these values, so they
    // must agree with what is drawn.
    int height = kItemHeight;
};

// The list model both controls share.
struct ListModel {
    std::vector<Item> items;
    int current = -1; // single selection, or the caret of a multiple-selection list
    // The fixed end of a Shift range in an extended-selection list. UserSelect checks that it is a
    // valid index before using it, and -1 means no range has been started.
    int anchor = -1;
    // Index of the first item shown. Painting, ItemFromY and LB_GETITEMRECT all measure from this
    // item, so y = 0 is its upper edge.
    int top = 0;
    // Height given to new items and the row size VisibleCount divides by; single rows may differ
    // from it in a variable-height list.
    int itemHeight = kItemHeight;
    // The type-ahead prefix collected so far; TypeAhead empties it when more than 1000 ms have
    // passed since typedAt.
    CString typed;
    ULONGLONG typedAt = 0;

    int Count() const { return static_cast<int>(items.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
};

// True when lParam of an add message is text, false when it is a plain value for the item. A list
// that is not owner-drawn has strings whatever its HASSTRINGS bit says; an owner-drawn one has
// them only with that bit. Insertion, sorting and searching must all use this same test, or a
// value would be read as a string pointer.
bool HasStrings(DWORD style, bool combo) {
    DWORD ownerDraw =
        combo ? (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE) : (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
    DWORD has = combo ? CBS_HASSTRINGS : LBS_HASSTRINGS;
    return !(style & ownerDraw) || (style & has);
}

// Where a new item goes in a sorted list; owner-drawn lists without strings ask the parent.
int SortedPosition(HWND h, const ListModel& m, const Item& item, bool combo) {
    DWORD style = orn::wnd::Style(h);
    bool strings = HasStrings(style, combo);
    // A linear scan that stops at the first item the new one sorts before. An equal item does not
    // stop it, so equals stay in the order they were added: adding a second "b" to a, b, c
    // compares with a, then b, and returns 2 at c.
    for (int i = 0; i < m.Count(); ++i) {
        int cmp;
        if (strings) {
            cmp = CompareItems(item.text, m.items[i].text);
        } else {
            COMPAREITEMSTRUCT cis;
            cis.CtlType = combo ? ODT_COMBOBOX : ODT_LISTBOX;
            cis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
            cis.hwndItem = h;
            // The new item is not in the list yet, so it has no index; -1 tells the parent so, and
            // itemData1 carries what it has to compare.
            cis.itemID1 = static_cast<UINT>(-1);
            cis.itemData1 = item.data;
            cis.itemID2 = static_cast<UINT>(i);
            cis.itemData2 = m.items[i].data;
            cmp = static_cast<int>(
                SendMessage(GetParent(h), WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
        }
        if (cmp < 0) return i;
    }
    return m.Count();
}

// Builds the item, finds its place, inserts it and returns its index. With sorted set, the
// position passed in is ignored; otherwise a negative position or one beyond the end means append.
// The INSERTSTRING messages pass false for sorted, so the caller's position holds even in a list
// with the sort style.
int Insert(HWND h, ListModel& m, int at, LPARAM lParam, bool combo, bool sorted) {
    DWORD style = orn::wnd::Style(h);
    Item item;
    if (HasStrings(style, combo)) {
        const char* s = reinterpret_cast<const char*>(lParam);
        // A null pointer becomes an empty text, so the row is still added.
        item.text = s ? s : "";
        // The case is changed before the sorted position is looked up, so the comparison sees the
        // text as it will be stored.
        if (combo && (style & CBS_UPPERCASE)) item.text.MakeUpper();
        if (combo && (style & CBS_LOWERCASE)) item.text.MakeLower();
    } else {
        item.data = static_cast<ULONG_PTR>(lParam);
    }
    item.height = m.itemHeight;
    if (sorted)
        at = SortedPosition(h, m, item, combo);
    else if (at < 0 || at > m.Count())
        at = m.Count();
    m.items.insert(m.items.begin() + at, item);
    // Keeps the selection and the anchor on the same rows after the shift. With current = 2,
    // inserting at 1 or at 2 makes it 3, while inserting at 3 leaves it. A value of -1 stays -1,
    // because the position is at least 0 here.
    if (m.current >= at) ++m.current;
    if (m.anchor >= at) ++m.anchor;
    DWORD variable = combo ? CBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWVARIABLE;
    // Asked only after the insertion, so that itemID is the item's real index. The structure
    // already holds the common height, which therefore stays in force if the owner does not change
    // it.
    if (style & variable) {
        MEASUREITEMSTRUCT mis;
        mis.CtlType = combo ? ODT_COMBOBOX : ODT_LISTBOX;
        mis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
        mis.itemID = static_cast<UINT>(at);
        mis.itemHeight = static_cast<UINT>(m.itemHeight);
        mis.itemData = static_cast<ULONG_PTR>(lParam);
        SendMessage(GetParent(h), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        m.items[at].height = static_cast<int>(mis.itemHeight);
    }
    orn::wnd::Notify(h, orn::wnd::Event::State);
    InvalidateRect(h, nullptr, TRUE);
    return at;
}

// Tells the parent of an owner-drawn control that a row goes away, so that it can release what the
// item's data refers to. It reads the item by index, so the index must be valid and the call must
// come before the row is erased.
void DeleteItemNotify(HWND h, const ListModel& m, int i, bool combo) {
    DWORD style = orn::wnd::Style(h);
    DWORD od =
        combo ? (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE) : (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
    if (!(style & od)) return;
    DELETEITEMSTRUCT dis;
    dis.CtlType = combo ? ODT_COMBOBOX : ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    dis.itemID = static_cast<UINT>(i);
    dis.hwndItem = h;
    dis.itemData = m.items[i].data;
    SendMessage(GetParent(h), WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// A fixed-height owner-drawn list asks its owner for the item height once, when created.
void MeasureFixed(HWND h, ListModel& m, bool combo) {
    // The height is filled in beforehand, so an owner that ignores the message leaves the default,
    // and an answer of 0 is dropped below. Insert copies the result into each new item, which is
    // why this runs on WM_CREATE, before there are items.
    MEASUREITEMSTRUCT mis;
    mis.CtlType = combo ? ODT_COMBOBOX : ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    mis.itemHeight = static_cast<UINT>(m.itemHeight);
    if (HWND parent = GetParent(h))
        SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight > 0) m.itemHeight = static_cast<int>(mis.itemHeight);
}

// Removes one row and returns how many are left, or the error value for a bad index. The owner is
// notified first, while the item can still be read.
int Delete(HWND h, ListModel& m, int i, bool combo) {
    if (!m.Valid(i)) return combo ? CB_ERR : LB_ERR;
    DeleteItemNotify(h, m, i, combo);
    m.items.erase(m.items.begin() + i);
    // Deleting the current row leaves nothing current; deleting one above it moves the index up
    // with its row. With current = 4, deleting 4 gives -1, deleting 1 gives 3, and deleting 6
    // leaves 4.
    if (m.current == i)
        m.current = -1;
    else if (m.current > i)
        --m.current;
    if (m.anchor >= m.Count()) m.anchor = m.Count() - 1;
    orn::wnd::Notify(h, orn::wnd::Event::State);
    InvalidateRect(h, nullptr, TRUE);
    return m.Count();
}

void Reset(HWND h, ListModel& m, bool combo) {
    // The items stay in place until each has been announced, since DeleteItemNotify reads them by
    // index; the vector is cleared only afterwards.
    for (int i = m.Count() - 1; i >= 0; --i)
        DeleteItemNotify(h, m, i, combo);
    m.items.clear();
    m.current = m.anchor = -1;
    m.top = 0;
    orn::wnd::Notify(h, orn::wnd::Event::State);
    InvalidateRect(h, nullptr, TRUE);
}

// Searches circularly, without regard to case, starting just after the given index and ending with
// that index itself. With five items and after = 3 the order is 4, 0, 1, 2, 3; after = -1 starts
// at item 0. An empty list skips the loop, so the remainder is never taken by zero. Callers get -1
// for no match, which equals both LB_ERR and CB_ERR.
int Find(const ListModel& m, int after, const char* s, bool exact) {
    if (!s) return -1;
    CString want(s);
    int n = m.Count();
    for (int step = 1; step <= n; ++step) {
        int i = (after + step) % n;
        // In C++ the remainder of a negative number is negative or zero, so a start before the
        // list has to be brought back into 0 to n - 1.
        if (i < 0) i += n;
        const CString& t = m.items[i].text;
        if (exact ? t.CompareNoCase(want) == 0 : StartsWithNoCase(t, want)) return i;
    }
    return -1;
}

// The item a find message asks for: in a list without strings the one with the data, else the
// first after the item wParam whose text begins with (or is) the text; -1 when none.
int FindForMessage(const ListModel& m, bool hasStrings, WPARAM wParam, LPARAM lParam, bool exact) {
    // Without strings lParam is a value to compare with the item data, and the start index in
    // wParam plays no part: the first equal item is returned.
    if (!hasStrings) {
        for (int k = 0; k < m.Count(); ++k)
            if (m.items[k].data == static_cast<ULONG_PTR>(lParam)) return k;
        return -1;
    }
    return Find(m, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<const char*>(lParam),
                exact);
}

// Serves both controls: returns the text length without the terminator, or -1 for a bad index, and
// copies nothing in that case. A null buffer gives just the length.
int CopyText(const ListModel& m, int i, LPARAM buffer) {
    if (!m.Valid(i)) return -1;
    char* buf = reinterpret_cast<char*>(buffer);
    // The caller's buffer holds the item's text length plus one (LB_GETTEXTLEN).
    if (buf) std::copy_n(m.items[i].text.GetString(), m.items[i].text.GetLength() + 1, buf);
    return m.items[i].text.GetLength();
}

// Type-ahead: characters typed close together extend the prefix; one character
// again steps through the items that begin with it.
int TypeAhead(ListModel& m, char ch) {
    ULONGLONG now = orn::clock::NowMs();
    if (now - m.typedAt > 1000) m.typed.Empty();
    m.typedAt = now;
    CString prefix = m.typed + ch;
    // The comparison ignores case, so "b" followed by "B" also counts as a repeat. The stored
    // prefix stays one character long, which lets a third press step on again.
    bool sameChar = m.typed.GetLength() == 1 && Cp1251ToLower(m.typed[0]) == Cp1251ToLower(ch);
    if (sameChar) {
        int i = Find(m, m.current, CString(ch), false);
        return i;
    }
    m.typed = prefix;
    // Starting one before the current item makes that item the first candidate, so a longer prefix
    // that still fits it does not move the selection away.
    int i = Find(m, m.current - 1, prefix, false);
    // When the longer prefix fits nothing, the new character starts a prefix of its own, and the
    // search begins after the current item. After "b", an "x" that gives no match for "bx" is
    // tried as "x" alone.
    if (i < 0 && prefix.GetLength() > 1) {
        m.typed = CString(ch);
        i = Find(m, m.current, m.typed, false);
    }
    return i;
}

// ---- list box ----

struct ListBoxState : orn::wnd::ControlState {
    ListModel m;
    // Used by the drop-down list of a combo box: set when a press landed inside it, so that a
    // release without such a press picks nothing.
    bool mouseDown = false;
    // Set when ComboListProc handles WM_CREATE and null for an ordinary list box. Painting uses it
    // to address WM_DRAWITEM to the box's parent in the box's name.
    HWND combo = nullptr; // the box whose drop-down list this is
};

ListBoxState& L(HWND h) {
    return StateOf<ListBoxState>(h);
}

bool Multiple(HWND h) {
    return (orn::wnd::Style(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// Sends a notification only if the list was created with LBS_NOTIFY; without that style the parent
// hears nothing of selection or focus.
void LbNotify(HWND h, UINT code) {
    if (orn::wnd::Style(h) & LBS_NOTIFY) NotifyCommand(h, code);
}

// Makes the flags match a single choice. Any index outside the list, such as -1, clears them all.
void SelectOnly(ListModel& m, int i) {
    for (int k = 0; k < m.Count(); ++k)
        m.items[k].selected = k == i;
}

// A selection change made by the user: the list notifies when it changed.
void UserSelect(HWND h, ListBoxState& s, int i, bool extend, bool toggle) {
    ListModel& m = s.m;
    if (!m.Valid(i)) return;
    DWORD style = orn::wnd::Style(h);
    if (style & LBS_NOSEL) return;
    bool changed = false;
    if (!Multiple(h)) {
        // Choosing the row that is already current redraws but does not count as a change, so no
        // notification goes out.
        changed = m.current != i;
        m.current = i;
        SelectOnly(m, i);
    } else if ((style & LBS_MULTIPLESEL) || toggle) {
        if (toggle || (style & LBS_MULTIPLESEL)) {
            m.items[i].selected = !m.items[i].selected;
            changed = true;
        }
        m.current = i;
        m.anchor = i;
    } else {
        // The flags are saved first, because an extended list reports a change only if some row's
        // flag really differs afterwards; moving the caret alone is not one.
        std::vector<bool> before;
        for (auto& it : m.items)
            before.push_back(it.selected);
        // A range runs from the anchor to the new row in either direction and replaces the earlier
        // selection. The anchor is left alone: from anchor 2, Shift to 5 selects 2 to 5, and Shift
        // to 1 after that selects 1 to 2.
        if (extend && m.Valid(m.anchor)) {
            int a = std::min(m.anchor, i), b = std::max(m.anchor, i);
            for (int k = 0; k < m.Count(); ++k)
                m.items[k].selected = k >= a && k <= b;
        } else {
            SelectOnly(m, i);
            m.anchor = i;
        }
        m.current = i;
        for (int k = 0; k < m.Count(); ++k)
            changed = changed || before[k] != m.items[k].selected;
    }
    orn::wnd::Notify(h, orn::wnd::Event::State);
    InvalidateRect(h, nullptr, TRUE);
    // Sent last, so that a parent asking for the selection from its handler already gets the new
    // one.
    if (changed) LbNotify(h, LBN_SELCHANGE);
}

// Adds up row heights from the first visible item until y falls inside one. With rows of 16, top =
// 2 and y = 20, item 2 ends at 16 and item 3 at 32, so the answer is 3. Below the last row it is
// -1. A negative y would give the top item, which is why the drop-down list tests InClient first.
int ItemFromY(HWND h, const ListModel& m, int y) {
    int pos = 0;
    for (int i = m.top; i < m.Count(); ++i) {
        pos += m.items[i].height;
        if (y < pos) return i;
    }
    return -1;
}

// Counts whole rows by the common height, not by the height of each item: a client area 100 high
// with rows of 16 gives 6. The result is at least 1, so paging always moves and the scrolling
// arithmetic has a row to work with.
int VisibleCount(HWND h, const ListModel& m) {
    RECT r;
    GetClientRect(h, &r);
    return std::max<int>(1, r.bottom / std::max(1, m.itemHeight));
}

// The names LB_DIR lists for a file specification ("C:\\Data\\*.txt"): the files whose
// attributes the flags admit, then, with DDL_DIRECTORY, the sub-folders as "[name]" (".." among
// them). Drives (DDL_DRIVES, "[-c-]") do not exist here, so none are listed.
std::vector<CString> DirectoryNames(UINT flags, const char* spec) {
    constexpr DWORD kListed =
        FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    DWORD wanted = flags & kListed; // the DDL_ bits of these attributes are the same
    std::vector<CString> files, folders;
    CFileFind find;
    // A null or empty specification lists everything.
    BOOL more = find.FindFile(spec && *spec ? spec : "*.*");
    bool any = more;
    // FindNextFile has to run before the name can be read, and it returns zero when the entry just
    // fetched is the last one. The loop therefore handles the entry first and takes over the
    // result afterwards; testing it at once would lose the last name.
    while (any) {
        more = find.FindNextFile();
        CString name = find.GetFileName();
        if (find.IsDirectory()) {
            if ((flags & DDL_DIRECTORY) && name != ".") folders.push_back("[" + name + "]");
        } else {
            DWORD attributes = 0;
            for (DWORD bit : {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                              FILE_ATTRIBUTE_ARCHIVE})
                if (find.MatchesMask(bit)) attributes |= bit;
            // Example for the last rule: a hidden file with flags 0 keeps its hidden bit after the
            // masking and is left out; with DDL_HIDDEN the bit is masked away and the file is
            // listed.
            bool admitted;
            if (flags & DDL_EXCLUSIVE)
                // Only files with one of the attributes asked for; DDL_EXCLUSIVE alone: the plain ones.
                admitted = wanted ? (attributes & wanted) != 0
                                  : attributes == 0 && !(flags & (DDL_DIRECTORY | DDL_DRIVES));
            else
                // Hidden and system files only when asked for; plain and read-only files always.
                admitted = (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) & ~wanted) == 0;
            if (admitted) files.push_back(name);
        }
        any = more;
    }
    // Folders follow the files whatever order the search returned them in; LB_SORT, if set,
    // reorders them on insertion.
    files.insert(files.end(), folders.begin(), folders.end());
    return files;
}

} // namespace

LRESULT CALLBACK ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListBoxState& s = L(h);
    ListModel& m = s.m;
    DWORD style = orn::wnd::Style(h);
    bool sorted = (style & LBS_SORT) != 0;
    switch (msg) {
    case WM_CREATE:
        if (style & LBS_OWNERDRAWFIXED) MeasureFixed(h, m, false);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
        return Insert(h, m, -1, lParam, false, sorted);
    case LB_INSERTSTRING:
        return Insert(h, m, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam, false, false);
    case LB_DELETESTRING:
        return Delete(h, m, static_cast<int>(wParam), false);
    case LB_RESETCONTENT:
        Reset(h, m, false);
        return 0;
    case LB_DIR: {
        // Answers the index of the last name added, LB_ERR when none was.
        LRESULT last = LB_ERR;
        for (const CString& name :
             DirectoryNames(static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam))) {
            LRESULT at = Insert(h, m, -1, reinterpret_cast<LPARAM>(name.GetString()), false, sorted);
            if (at < 0) return at;
            last = at;
        }
        return last;
    }
    case LB_ADDFILE:
        if (!lParam) return LB_ERR;
        return Insert(h, m, -1, lParam, false, sorted);
    case LB_GETCOUNT:
        return m.Count();
    case LB_GETTEXT:
        return CopyText(m, static_cast<int>(wParam), lParam);
    case LB_GETTEXTLEN:
        return m.Valid(static_cast<int>(wParam)) ? m.items[wParam].text.GetLength() : LB_ERR;
    case LB_GETITEMDATA:
        if (!m.Valid(static_cast<int>(wParam))) return LB_ERR;
        return static_cast<LRESULT>(m.items[wParam].data);
    case LB_SETITEMDATA:
        if (!m.Valid(static_cast<int>(wParam))) return LB_ERR;
        m.items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return 0;
    case LB_GETCURSEL:
        if (Multiple(h)) return m.current;
        return m.current;
    case LB_SETCURSEL: {
        if (Multiple(h)) return LB_ERR;
        int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!m.Valid(i)) {
            m.current = -1;
            SelectOnly(m, -1);
            orn::wnd::Notify(h, orn::wnd::Event::State);
            // The selection has been cleared, and LB_ERR is the answer even when -1 asked for
            // exactly that.
            return i == -1 ? LB_ERR : LB_ERR;
        }
        m.current = i;
        SelectOnly(m, i);
        orn::wnd::Notify(h, orn::wnd::Event::State);
        InvalidateRect(h, nullptr, TRUE);
        return i;
    }
    case LB_GETSEL: {
        int i = static_cast<int>(wParam);
        if (!m.Valid(i)) return LB_ERR;
        return m.items[i].selected ? 1 : 0;
    }
    case LB_SETSEL: {
        if (!Multiple(h)) return LB_ERR;
        int i = static_cast<int>(static_cast<INT_PTR>(lParam));
        if (i == -1) {
            for (auto& it : m.items)
                it.selected = wParam != 0;
        } else if (m.Valid(i)) {
            m.items[i].selected = wParam != 0;
            m.current = i;
        } else {
            return LB_ERR;
        }
        orn::wnd::Notify(h, orn::wnd::Event::State);
        return 0;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        if (!Multiple(h)) return LB_ERR;
        int a = msg == LB_SELITEMRANGE ? LOWORD(lParam) : static_cast<int>(wParam);
        int b = msg == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
        // The extended message has no flag of its own; the order of the two indices decides. First
        // 5 and last 2 deselects 2 to 5, first 2 and last 5 selects them, so this must be read
        // before the swap.
        bool sel = msg == LB_SELITEMRANGE ? wParam != 0 : a <= b;
        if (a > b) std::swap(a, b);
        for (int k = std::max(a, 0); k <= b && k < m.Count(); ++k)
            m.items[k].selected = sel;
        orn::wnd::Notify(h, orn::wnd::Event::State);
        return 0;
    }
    case LB_GETSELCOUNT: {
        if (!Multiple(h)) return LB_ERR;
        return std::count_if(m.items.begin(), m.items.end(), [](const Item& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
        if (!Multiple(h)) return LB_ERR;
        int* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        for (int k = 0; k < m.Count() && n < static_cast<int>(wParam); ++k)
            if (m.items[k].selected) {
                if (out) out[n] = k;
                ++n;
            }
        return n;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return FindForMessage(m, HasStrings(style, false), wParam, lParam, msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        int i = Find(m, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<const char*>(lParam),
                     false);
        if (i < 0) return LB_ERR;
        if (Multiple(h)) {
            m.items[i].selected = true;
            m.current = i;
        } else {
            m.current = i;
            SelectOnly(m, i);
        }
        orn::wnd::Notify(h, orn::wnd::Event::State);
        return i;
    }
    case LB_GETTOPINDEX:
        return m.top;
    case LB_SETTOPINDEX:
        if (!m.Valid(static_cast<int>(wParam)) && wParam != 0) return LB_ERR;
        m.top = static_cast<int>(wParam);
        return 0;
    case LB_GETCARETINDEX:
        return m.current;
    case LB_SETCARETINDEX:
        if (!m.Valid(static_cast<int>(wParam))) return LB_ERR;
        m.current = static_cast<int>(wParam);
        return 0;
    case LB_GETANCHORINDEX:
        return m.anchor;
    case LB_SETANCHORINDEX:
        m.anchor = static_cast<int>(wParam);
        return 0;
    case LB_GETITEMHEIGHT:
        return m.Valid(static_cast<int>(wParam)) && (style & LBS_OWNERDRAWVARIABLE) ? m.items[wParam].height
                                                                                    : m.itemHeight;
    case LB_SETITEMHEIGHT:
        if ((style & LBS_OWNERDRAWVARIABLE) && m.Valid(static_cast<int>(wParam))) {
            m.items[wParam].height = LOWORD(lParam);
        } else {
            m.itemHeight = LOWORD(lParam);
            // Every item of a list of one height takes it.
            if (!(style & LBS_OWNERDRAWVARIABLE))
                for (auto& item : m.items)
                    item.height = m.itemHeight;
            InvalidateRect(h, nullptr, TRUE);
        }
        return 0;
    case LB_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        int i = static_cast<int>(wParam);
        if (!r || !m.Valid(i)) return LB_ERR;
        RECT c;
        GetClientRect(h, &c);
        int y = 0;
        // Rows above the top one get negative coordinates: with top = 3 and rows of 16, item 1
        // starts at -32. Only one of the two loops runs for a given index.
        for (int k = m.top; k < i; ++k)
            y += m.items[k].height;
        for (int k = i; k < m.top; ++k)
            y -= m.items[k].height;
        *r = {0, y, c.right, y + m.items[i].height};
        return 0;
    }
    case LB_ITEMFROMPOINT: {
        int i = ItemFromY(h, m, GET_Y_LPARAM(lParam));
        // The high word 1 says that the point is below the last row; the low word then names the
        // last item, or 0 in an empty list.
        return i < 0 ? MAKELRESULT(std::max(m.Count() - 1, 0), 1) : MAKELRESULT(i, 0);
    }
    case LB_SETTABSTOPS:
    case LB_SETCOLUMNWIDTH:
    case LB_SETHORIZONTALEXTENT:
    case LB_INITSTORAGE:
        return TRUE;
    case LB_GETHORIZONTALEXTENT:
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != h) SetFocus(h);
        int i = ItemFromY(h, m, GET_Y_LPARAM(lParam));
        if (i >= 0)
            UserSelect(h, s, i, (wParam & MK_SHIFT) != 0,
                       (wParam & MK_CONTROL) != 0 && (style & LBS_EXTENDEDSEL));
        if (msg == WM_LBUTTONDBLCLK && i >= 0) LbNotify(h, LBN_DBLCLK);
        return 0;
    }
    case WM_KEYDOWN: {
        if (style & LBS_WANTKEYBOARDINPUT) {
            LRESULT r = SendMessage(GetParent(h), WM_VKEYTOITEM, MAKEWPARAM(wParam, m.current),
                                    reinterpret_cast<LPARAM>(h));
            // The owner's answer decides: -2 means it has done everything itself, a valid index
            // selects that row, and -1 falls through to the normal handling of the key.
            if (r == -2) return 0;
            if (r >= 0 && m.Valid(static_cast<int>(r))) {
                UserSelect(h, s, static_cast<int>(r), false, false);
                return 0;
            }
        }
        int i = m.current;
        int page = VisibleCount(h, m);
        switch (wParam) {
        case VK_UP:
            i = std::max(0, i - 1);
            break;
        case VK_DOWN:
            i = std::min(m.Count() - 1, i + 1);
            break;
        case VK_HOME:
            i = 0;
            break;
        case VK_END:
            i = m.Count() - 1;
            break;
        case VK_PRIOR:
            i = std::max(0, i - page);
            break;
        case VK_NEXT:
            i = std::min(m.Count() - 1, i + page);
            break;
        case VK_SPACE:
            if (Multiple(h) && m.Valid(m.current)) UserSelect(h, s, m.current, false, true);
            return 0;
        default:
            return DefWindowProc(h, msg, wParam, lParam);
        }
        if (m.Count() == 0) return 0;
        if (i < 0) i = 0;
        // In a multiple-selection list the arrows move only the caret; the space bar toggles the
        // row under it.
        if ((style & LBS_MULTIPLESEL)) {
            m.current = i;
            orn::wnd::Notify(h, orn::wnd::Event::State);
        } else {
            UserSelect(h, s, i, KeyHeld(VK_SHIFT) && (style & LBS_EXTENDEDSEL), false);
        }
        return 0;
    }
    case WM_CHAR: {
        char ch = static_cast<char>(wParam);
        // The cast matters for letters above 0x7F: where char is signed, 0xE0 would be negative
        // and be thrown away as a control character.
        if (static_cast<unsigned char>(ch) < 0x20) return 0;
        if (style & LBS_WANTKEYBOARDINPUT) {
            LRESULT r = SendMessage(GetParent(h), WM_CHARTOITEM,
                                    MAKEWPARAM(static_cast<unsigned char>(ch), m.current),
                                    reinterpret_cast<LPARAM>(h));
            if (r == -2) return 0;
            if (r >= 0 && m.Valid(static_cast<int>(r))) {
                UserSelect(h, s, static_cast<int>(r), false, false);
                return 0;
            }
        }
        if (!HasStrings(style, false)) return 0;
        int i = TypeAhead(m, ch);
        if (i >= 0) UserSelect(h, s, i, false, false);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginControlPaint(h, WM_CTLCOLORLISTBOX, ps);
        if (!dc) return 0;
        RECT c;
        GetClientRect(h, &c);
        bool ownerDraw = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
        int y = 0;
        for (int i = m.top; i < m.Count() && y < c.bottom; ++i) {
            RECT r{0, y, c.right, y + m.items[i].height};
            bool selected = m.items[i].selected;
            if (ownerDraw) {
                // The owner draws each item (a check list box its boxes too).
                // A combo box's list draws its items as the box's own, through the box's parent.
                const HWND item = s.combo ? s.combo : h;
                DRAWITEMSTRUCT dis;
                dis.CtlType = s.combo ? ODT_COMBOBOX : ODT_LISTBOX;
                dis.CtlID = static_cast<UINT>(GetDlgCtrlID(item));
                dis.itemID = static_cast<UINT>(i);
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = (selected ? ODS_SELECTED : 0) |
                                ((GetFocus() == h || s.combo) && i == m.current ? ODS_FOCUS : 0) |
                                (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
                dis.hwndItem = item;
                dis.hDC = dc;
                dis.rcItem = r;
                dis.itemData = m.items[i].data;
                SendMessage(GetParent(item), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            } else {
                if (selected) {
                    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
                    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
                }
                RECT tr = r;
                tr.left += 2;
                DrawText(dc, m.items[i].text, m.items[i].text.GetLength(), &tr,
                         DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
                if (selected) {
                    // The device context is shared by all rows, so the highlight colours must be
                    // undone before the next row is drawn.
                    SetTextColor(dc, GetSysColor(IsWindowEnabled(h) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
                    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                }
            }
            y = r.bottom;
        }
        EndControlPaint(h, ps);
        return 0;
    }
    case WM_SETFOCUS:
        LbNotify(h, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        LbNotify(h, LBN_KILLFOCUS);
        return 0;
    case WM_SETREDRAW:
        return DefWindowProc(h, msg, wParam, lParam);
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

// ---- combo box ----

namespace {

struct ComboState : orn::wnd::ControlState {
    ListModel m;
    // Present for the simple and drop-down kinds, null for a drop-down list box; much of ComboProc
    // branches on this handle.
    HWND edit = nullptr;
    HWND list = nullptr; // the drop-down list ("ComboLBox"), shown while dropped
    bool dropped = false;
    bool extendedUi = false;
    int droppedWidth = 0;
    int limit = 0;
    // Set while the box itself writes to the edit part; the WM_COMMAND handler then holds back the
    // update and change notifications, which are meant for the user's typing.
    bool settingEdit = false;
    int selAtDrop = -1;
    // A key the box passed on to its dropped list, on its way back to the box.
    bool keyInList = false;
};

ComboState& C(HWND h) {
    return StateOf<ComboState>(h);
}

DWORD Kind(HWND h) {
    return orn::wnd::Style(h) & 0x3;
}
bool HasEdit(HWND h) {
    return Kind(h) == CBS_SIMPLE || Kind(h) == CBS_DROPDOWN;
}

void SetEditText(HWND h, ComboState& s, const CString& text) {
    if (!s.edit) return;
    s.settingEdit = true;
    SetWindowText(s.edit, text);
    SendMessage(s.edit, EM_SETSEL, 0, -1);
    s.settingEdit = false;
}

// The dropped list highlights the box's selection and scrolls it into sight.
void FollowInList(ComboState& s) {
    // Does nothing while the list is closed, because ShowList copies the selection when it opens.
    if (!s.dropped || !s.list || !IsWindow(s.list)) return;
    ListBoxState& l = StateOf<ListBoxState>(s.list);
    const int i = s.m.current;
    if (l.m.current == i && (!l.m.Valid(i) || l.m.items[i].selected)) return;
    l.m.current = l.m.Valid(i) ? i : -1;
    SelectOnly(l.m, l.m.current);
    if (l.m.Valid(i)) {
        const int shown = VisibleCount(s.list, l.m);
        if (i < l.m.top) l.m.top = i;
        // Scrolls just far enough: with 8 rows shown and top = 0, item 10 gives top = 3, so rows 3
        // to 10 are in sight.
        if (i >= l.m.top + shown) l.m.top = i - shown + 1;
    }
    orn::wnd::Notify(s.list, orn::wnd::Event::State);
    InvalidateRect(s.list, nullptr, TRUE);
}

void ShowSelection(HWND h, ComboState& s) {
    if (s.m.Valid(s.m.current)) SetEditText(h, s, s.m.items[s.m.current].text);
    FollowInList(s);
    orn::wnd::Notify(h, orn::wnd::Event::State);
    InvalidateRect(h, nullptr, TRUE);
}

// The keys that move through a dropped list: the platform gives them to the
// list window, so that whoever subclassed it sees them.
bool MovesInList(HWND h, WPARAM vk) {
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        return true;
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
        return !HasEdit(h);
    default:
        return false;
    }
}

// The list takes the combo box's items as they are when it drops down, and
// stands below the box, as wide as the dropped width, at most eight items high.
void ShowList(HWND h, ComboState& s) {
    ListBoxState& l = StateOf<ListBoxState>(s.list);
    l.m.items = s.m.items;
    for (auto& item : l.m.items)
        item.selected = false;
    l.m.itemHeight = s.m.itemHeight;
    l.m.current = s.m.current;
    if (s.m.Valid(s.m.current)) l.m.items[s.m.current].selected = true;
    // Puts the current item on top unless that would leave empty rows below: with 20 items and
    // item 15 current, top is 12. With fewer than 8 items, or nothing current, it is 0.
    l.m.top = std::max(0, std::min(s.m.current, s.m.Count() - 8));
    l.mouseDown = false;
    RECT box;
    GetClientRect(h, &box);
    RECT window;
    GetWindowRect(h, &window);
    int height = 0;
    for (int i = l.m.top; i < s.m.Count() && i < l.m.top + 8; ++i)
        height += s.m.items[i].height;
    // The list is never narrower than its box, whatever its minimum width.
    const int width = std::max(s.droppedWidth, static_cast<int>(window.right - window.left));
    SetWindowPos(s.list, nullptr, 0, box.bottom, width, std::max(height, kItemHeight) + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(s.list, SW_SHOWNA);
    // It paints at once, so its owner hears of it (WM_CTLCOLORLISTBOX) as it opens.
    InvalidateRect(s.list, nullptr, TRUE);
    UpdateWindow(s.list);
}

void SetDropped(HWND h, ComboState& s, bool drop) {
    // Asking for the state the box is already in does nothing, so each CBN_DROPDOWN is matched by
    // one CBN_CLOSEUP.
    if (Kind(h) == CBS_SIMPLE || s.dropped == drop) return;
    if (drop) {
        // Sent before the list copies the items, so an owner that fills the box in its handler
        // sees the new items in the opened list.
        NotifyCommand(h, CBN_DROPDOWN);
        s.dropped = true;
        s.selAtDrop = s.m.current;
        if (s.list && IsWindow(s.list)) {
            ShowList(h, s);
            // Capture brings clicks outside the list to it as well, which is how such a click can
            // close it.
            SetCapture(s.list);
        } else {
            SetCapture(h);
        }
    } else {
        // Cleared before the notification, so a handler that closes the box again returns at the
        // check above.
        s.dropped = false;
        if (s.list && IsWindow(s.list)) ShowWindow(s.list, SW_HIDE);
        if (GetCapture() == h || (s.list && GetCapture() == s.list)) ReleaseCapture();
        NotifyCommand(h, CBN_CLOSEUP);
    }
    orn::wnd::Notify(h, orn::wnd::Event::State);
}

// A selection the user made in the list.
void UserPick(HWND h, ComboState& s, int i) {
    if (!s.m.Valid(i)) return;
    if (i == s.m.current) {
        FollowInList(s); // the list may have highlighted another item under the pointer
        return;
    }
    // The new choice is stored and shown before CBN_SELCHANGE, so the owner reads the new index
    // and text.
    s.m.current = i;
    ShowSelection(h, s);
    NotifyCommand(h, CBN_SELCHANGE);
}

} // namespace

LRESULT CALLBACK ComboProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ComboState& s = C(h);
    ListModel& m = s.m;
    DWORD style = orn::wnd::Style(h);
    bool sorted = (style & CBS_SORT) != 0;
    switch (msg) {
    case WM_CREATE: {
        if (style & CBS_OWNERDRAWFIXED) MeasureFixed(h, m, true);
        if (HasEdit(h)) {
            RECT r;
            GetClientRect(h, &r);
            DWORD es = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ((style & CBS_UPPERCASE) ? ES_UPPERCASE : 0) |
                       ((style & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
            s.edit = CreateWindowEx(0, WC_EDIT, "", es, 0, 0, std::max<LONG>(r.right - 18, 0),
                                    std::min<LONG>(r.bottom, 20), h, reinterpret_cast<HMENU>(1001), nullptr,
                                    nullptr);
        }
        if (Kind(h) != CBS_SIMPLE) {
            // Its own list window, hidden until the box drops down; it draws and
            // measures through the box, and what its owner does to it (a hint, a
            // check list's clicks) works as on the platform.
            DWORD ls = WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
            if (style & CBS_OWNERDRAWFIXED) ls |= LBS_OWNERDRAWFIXED;
            if (style & CBS_OWNERDRAWVARIABLE) ls |= LBS_OWNERDRAWVARIABLE;
            if (style & CBS_HASSTRINGS) ls |= LBS_HASSTRINGS;
            RECT r;
            GetClientRect(h, &r);
            s.list = CreateWindowEx(0, kComboListClass, "", ls, 0, r.bottom, std::max<LONG>(r.right, 1),
                                    8 * kItemHeight + 2, h, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
        }
        return 0;
    }
    case WM_SETFONT:
        // The edit part and the drop-down list show the items in the box's font.
        if (s.edit) SendMessage(s.edit, WM_SETFONT, wParam, lParam);
        if (s.list) SendMessage(s.list, WM_SETFONT, wParam, FALSE);
        return DefWindowProc(h, msg, wParam, lParam);
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        auto* mm = reinterpret_cast<const MSG*>(lParam);
        // While dropped, the box claims Enter and Escape; otherwise a dialog would take them as
        // its default and cancel buttons instead of closing the list.
        if (s.dropped && mm && mm->message == WM_KEYDOWN &&
            (mm->wParam == VK_RETURN || mm->wParam == VK_ESCAPE))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case CB_ADDSTRING:
        return Insert(h, m, -1, lParam, true, sorted);
    case CB_INSERTSTRING:
        return Insert(h, m, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam, true, false);
    case CB_DELETESTRING: {
        bool wasCurrent = m.current == static_cast<int>(wParam);
        LRESULT r = Delete(h, m, static_cast<int>(wParam), true);
        if (wasCurrent && Kind(h) == CBS_DROPDOWNLIST) InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    case CB_RESETCONTENT:
        Reset(h, m, true);
        if (s.edit) SetEditText(h, s, CString());
        return CB_OKAY;
    case CB_GETCOUNT:
        return m.Count();
    case CB_GETCURSEL:
        return m.current;
    case CB_SETCURSEL: {
        int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        // Any index outside the list, -1 included, clears the selection and the edit text and
        // answers CB_ERR. Neither path sends CBN_SELCHANGE, which is kept for the user's choices.
        if (!m.Valid(i)) {
            m.current = -1;
            SetEditText(h, s, CString());
            FollowInList(s);
            orn::wnd::Notify(h, orn::wnd::Event::State);
            return CB_ERR;
        }
        m.current = i;
        ShowSelection(h, s);
        return i;
    }
    case CB_GETLBTEXT:
        return CopyText(m, static_cast<int>(wParam), lParam);
    case CB_GETLBTEXTLEN:
        return m.Valid(static_cast<int>(wParam)) ? m.items[wParam].text.GetLength() : CB_ERR;
    case CB_GETITEMDATA:
        if (!m.Valid(static_cast<int>(wParam))) return CB_ERR;
        return static_cast<LRESULT>(m.items[wParam].data);
    case CB_SETITEMDATA:
        if (!m.Valid(static_cast<int>(wParam))) return CB_ERR;
        m.items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return CB_OKAY;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return FindForMessage(m, HasStrings(style, true), wParam, lParam, msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        int i = Find(m, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<const char*>(lParam),
                     false);
        if (i < 0) return CB_ERR;
        m.current = i;
        ShowSelection(h, s);
        return i;
    }
    case CB_SHOWDROPDOWN:
        SetDropped(h, s, wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s.dropped ? TRUE : FALSE;
    case CB_SETEXTENDEDUI:
        s.extendedUi = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return s.extendedUi;
    case CB_GETDROPPEDWIDTH: {
        // The width the list drops down with: its minimum, or the box's when wider.
        RECT r;
        GetWindowRect(h, &r);
        return std::max(s.droppedWidth, static_cast<int>(r.right - r.left));
    }
    case CB_SETDROPPEDWIDTH:
        s.droppedWidth = static_cast<int>(wParam);
        return s.droppedWidth;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r) {
            GetWindowRect(h, r);
            r->bottom += 8 * kItemHeight;
        }
        return TRUE;
    }
    case CB_SETITEMHEIGHT:
        if (static_cast<int>(static_cast<INT_PTR>(wParam)) >= 0) m.itemHeight = static_cast<int>(lParam);
        return 0;
    case CB_GETITEMHEIGHT:
        return m.itemHeight;
    case CB_LIMITTEXT:
        s.limit = static_cast<int>(wParam);
        if (s.edit) SendMessage(s.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        return s.edit ? SendMessage(s.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (!s.edit) return CB_ERR;
        SendMessage(s.edit, EM_SETSEL,
                    static_cast<WPARAM>(static_cast<INT_PTR>(static_cast<SHORT>(LOWORD(lParam)))),
                    static_cast<SHORT>(HIWORD(lParam)));
        return TRUE;
    case CB_GETTOPINDEX:
        return m.top;
    case CB_SETTOPINDEX:
        m.top = static_cast<int>(wParam);
        return CB_OKAY;
    case CB_INITSTORAGE:
    case CB_SETHORIZONTALEXTENT:
        return CB_OKAY;
    case WM_GETTEXT: {
        if (s.edit) return SendMessage(s.edit, msg, wParam, lParam);
        char* buf = reinterpret_cast<char*>(lParam);
        if (!buf || wParam == 0) return 0;
        CString text = m.Valid(m.current) ? m.items[m.current].text : CString();
        lstrcpyn(buf, text, static_cast<int>(wParam));
        return lstrlen(buf);
    }
    case WM_GETTEXTLENGTH:
        if (s.edit) return SendMessage(s.edit, msg, wParam, lParam);
        return m.Valid(m.current) ? m.items[m.current].text.GetLength() : 0;
    case WM_SETTEXT: {
        if (s.edit) {
            s.settingEdit = true;
            LRESULT r = SendMessage(s.edit, msg, wParam, lParam);
            s.settingEdit = false;
            return r;
        }
        const char* text = reinterpret_cast<const char*>(lParam);
        // Without an edit part, setting the text selects the first item that equals it, ignoring
        // case; if there is none, the selection stays as it was.
        int i = Find(m, -1, text ? text : "", true);
        if (i < 0) return CB_ERR;
        m.current = i;
        ShowSelection(h, s);
        return TRUE;
    }
    case WM_COMMAND:
        // The edit part's notifications become the combo box's own.
        if (reinterpret_cast<HWND>(lParam) == s.edit && s.edit) {
            switch (HIWORD(wParam)) {
            case EN_SETFOCUS:
                NotifyCommand(h, CBN_SETFOCUS);
                break;
            case EN_KILLFOCUS:
                // Focus moving from the edit part to the box itself is not a loss of focus for the
                // control as a whole.
                if (GetFocus() != h) {
                    SetDropped(h, s, false);
                    NotifyCommand(h, CBN_KILLFOCUS);
                }
                break;
            case EN_UPDATE:
                if (!s.settingEdit) NotifyCommand(h, CBN_EDITUPDATE);
                break;
            case EN_CHANGE:
                if (!s.settingEdit) NotifyCommand(h, CBN_EDITCHANGE);
                break;
            default:
                break;
            }
        }
        return 0;
    case WM_SETFOCUS:
        // The edit part takes the focus, and its EN_SETFOCUS then becomes the box's CBN_SETFOCUS,
        // so the box must not send one here as well.
        if (s.edit) {
            SetFocus(s.edit);
            SendMessage(s.edit, EM_SETSEL, 0, -1);
        } else {
            NotifyCommand(h, CBN_SETFOCUS);
        }
        return 0;
    case WM_KILLFOCUS: {
        HWND to = reinterpret_cast<HWND>(wParam);
        if (s.edit && to == s.edit) return 0;
        SetDropped(h, s, false);
        if (!s.edit) NotifyCommand(h, CBN_KILLFOCUS);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (s.dropped) {
            SetDropped(h, s, false);
            return 0;
        }
        if (HWND f = GetFocus(); f != h && (!s.edit || f != s.edit)) SetFocus(h);
        if (Kind(h) != CBS_SIMPLE) SetDropped(h, s, true);
        return 0;
    case WM_LBUTTONUP:
        return 0;
    case kComboListClick: {
        // A pick made outside the list (a script, a presenter's own list) is a
        // click on the item of the open list, so that its owner sees the click.
        if (s.list && s.dropped && reinterpret_cast<HWND>(lParam) != s.list && IsWindow(s.list))
            return SendMessage(s.list, kComboListClick, wParam, 0);
        // The user clicked an item of the dropped-down list.
        int i = static_cast<int>(wParam);
        if (!m.Valid(i)) return CB_ERR;
        // Compared before the selection is overwritten; the owner then gets CBN_SELENDOK,
        // CBN_CLOSEUP and, only for a different item, CBN_SELCHANGE.
        bool change = i != m.current;
        m.current = i;
        ShowSelection(h, s);
        NotifyCommand(h, CBN_SELENDOK);
        SetDropped(h, s, false);
        if (change) NotifyCommand(h, CBN_SELCHANGE);
        return i;
    }
    case WM_KEYDOWN: {
        bool alt = KeyHeld(VK_MENU);
        if (wParam == VK_F4 || ((wParam == VK_DOWN || wParam == VK_UP) && alt)) {
            if (s.dropped) {
                NotifyCommand(h, CBN_SELENDOK);
                SetDropped(h, s, false);
            } else {
                SetDropped(h, s, true);
            }
            return 0;
        }
        if (s.dropped && wParam == VK_RETURN) {
            NotifyCommand(h, CBN_SELENDOK);
            SetDropped(h, s, false);
            return 0;
        }
        if (s.dropped && wParam == VK_ESCAPE) {
            NotifyCommand(h, CBN_SELENDCANCEL);
            SetDropped(h, s, false);
            return 0;
        }
        // The key goes to the list's window procedure, which calls ComboProc again directly;
        // keyInList is set by then, so this branch is skipped and the movement below happens once.
        if (s.dropped && !alt && !s.keyInList && s.list && IsWindow(s.list) && MovesInList(h, wParam)) {
            s.keyInList = true;
            const LRESULT r = SendMessage(s.list, msg, wParam, lParam);
            // A handler may have destroyed the box meanwhile, so the state is fetched again only
            // if the window still exists.
            if (IsWindow(h)) C(h).keyInList = false;
            return r;
        }
        if (m.Count() == 0) return 0;
        // In a dropped list the keys move on from the item highlighted there.
        int i = m.current;
        if (s.dropped && s.list && IsWindow(s.list)) {
            const ListModel& shown = StateOf<ListBoxState>(s.list).m;
            if (shown.Valid(shown.current)) i = shown.current;
        }
        switch (wParam) {
        case VK_UP:
        case VK_LEFT:
            if (wParam == VK_LEFT && s.edit) return 0;
            i = i < 0 ? 0 : std::max(0, i - 1);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            if (wParam == VK_RIGHT && s.edit) return 0;
            i = i < 0 ? 0 : std::min(m.Count() - 1, i + 1);
            break;
        case VK_HOME:
            if (s.edit) return 0;
            i = 0;
            break;
        case VK_END:
            if (s.edit) return 0;
            i = m.Count() - 1;
            break;
        case VK_PRIOR:
            // A page is 8 items, the most the dropped list shows; from item 10 this goes to 2, and
            // from item 5 to 0.
            i = std::max(0, i - 8);
            break;
        case VK_NEXT:
            i = std::min(m.Count() - 1, i + 8);
            break;
        default:
            return DefWindowProc(h, msg, wParam, lParam);
        }
        UserPick(h, s, i);
        return 0;
    }
    case WM_CHAR: {
        if (s.edit) return SendMessage(s.edit, msg, wParam, lParam);
        char ch = static_cast<char>(wParam);
        if (static_cast<unsigned char>(ch) < 0x20) return 0;
        int i = TypeAhead(m, ch);
        if (i >= 0) UserPick(h, s, i);
        return 0;
    }
    case WM_ENABLE:
        if (s.edit) EnableWindow(s.edit, wParam ? TRUE : FALSE);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginControlPaint(h, WM_CTLCOLOREDIT, ps);
        if (!dc) return 0;
        RECT r;
        GetClientRect(h, &r);
        // The rightmost 18 units are kept for the button drawn below, the same width by which
        // WM_CREATE shortens the edit part.
        r.right = std::max<LONG>(r.left, r.right - 18);
        if (!s.edit) {
            if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
                DRAWITEMSTRUCT dis;
                dis.CtlType = ODT_COMBOBOX;
                dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
                dis.itemID = static_cast<UINT>(m.current);
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = ODS_COMBOBOXEDIT | (GetFocus() == h ? ODS_FOCUS | ODS_SELECTED : 0) |
                                (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
                dis.hwndItem = h;
                dis.hDC = dc;
                dis.rcItem = r;
                dis.itemData = m.Valid(m.current) ? m.items[m.current].data : 0;
                SendMessage(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            } else if (m.Valid(m.current)) {
                RECT tr = r;
                tr.left += 2;
                DrawText(dc, m.items[m.current].text, m.items[m.current].text.GetLength(), &tr,
                         DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
            }
        }
        RECT button{r.right, 0, r.right + 18, r.bottom};
        DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
        EndControlPaint(h, ps);
        return 0;
    }
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

namespace {
HWND ComboOfList(HWND list) {
    return GetParent(list);
}

// Closes the list without a pick, as a click outside it does.
void CancelDrop(HWND list) {
    HWND combo = ComboOfList(list);
    if (!combo || !SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) return;
    // Cancel is announced before closing, so the owner gets CBN_SELENDCANCEL first and CBN_CLOSEUP
    // after it.
    NotifyCommand(combo, CBN_SELENDCANCEL);
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

// Coordinates are read as signed, since a captured mouse can report points left of or above the
// list.
bool InClient(HWND h, LPARAM lParam) {
    RECT c;
    GetClientRect(h, &c);
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&c, p) != FALSE;
}
} // namespace

// "ComboLBox": the drop-down list of a combo box. A list box over a copy of the
// box's items made when it drops down; the item under the pointer is the
// current one, and a click on an item picks it in the box.
LRESULT CALLBACK ComboListProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListBoxState& s = L(h);
    switch (msg) {
    case WM_CREATE:
        s.combo = GetParent(h); // items and heights come from the box when it drops down
        return 0;
    case WM_MOUSEMOVE: {
        if (!InClient(h, lParam)) return 0;
        const int i = ItemFromY(h, s.m, GET_Y_LPARAM(lParam));
        // Changes only the list's own copy; the box keeps its selection until a click is
        // completed, so hovering can be abandoned.
        if (i >= 0 && i != s.m.current) ListBoxProc(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        s.mouseDown = InClient(h, lParam);
        if (!s.mouseDown) {
            CancelDrop(h);
            return 0;
        }
        const int i = ItemFromY(h, s.m, GET_Y_LPARAM(lParam));
        if (i >= 0) ListBoxProc(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return 0;
    }
    case WM_LBUTTONUP: {
        const bool pressed = s.mouseDown;
        s.mouseDown = false;
        // The box opens on a button press and the list takes the capture, so the release of that
        // same press arrives here. No press was recorded for it, and it must not pick an item.
        if (!pressed || !InClient(h, lParam)) return 0;
        const int i = ItemFromY(h, s.m, GET_Y_LPARAM(lParam));
        if (i >= 0)
            SendMessage(ComboOfList(h), kComboListClick, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(h));
        return 0;
    }
    case kComboListClick: {
        // A user's click on the item: pressed and released over it.
        const int i = static_cast<int>(wParam);
        RECT r;
        if (ListBoxProc(h, LB_GETITEMRECT, wParam, reinterpret_cast<LPARAM>(&r)) == LB_ERR) return CB_ERR;
        // The item has to be in sight, or the simulated press would fall outside the client area
        // and cancel the drop instead; after scrolling, its rectangle is asked for again.
        if (i < s.m.top || i >= s.m.top + VisibleCount(h, s.m)) {
            ListBoxProc(h, LB_SETTOPINDEX, wParam, 0);
            ListBoxProc(h, LB_GETITEMRECT, wParam, reinterpret_cast<LPARAM>(&r));
        }
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessage(h, WM_MOUSEMOVE, 0, at);
        SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
        // Code handling the earlier messages may have destroyed the list, hence the check before
        // the release.
        if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, at);
        return i;
    }
    case WM_KEYDOWN:
    case WM_CHAR: {
        // The box keeps the keyboard; keys that reach the list go to it. A key
        // the box passed on goes back to the box's own handling (its owner has
        // seen it already).
        HWND box = ComboOfList(h);
        if (msg == WM_KEYDOWN && box && C(box).keyInList) return ComboProc(box, msg, wParam, lParam);
        return SendMessage(box, msg, wParam, lParam);
    }
    case WM_SETFOCUS:
    // Swallowed so that the list box code sends no focus notifications for a window that only
    // serves its box.
    case WM_KILLFOCUS:
        return 0;
    default:
        return ListBoxProc(h, msg, wParam, lParam);
    }
}

} // namespace orn::controls
