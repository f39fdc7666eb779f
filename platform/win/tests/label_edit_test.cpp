// Editing the labels of tree and list view items in place: the parent may refuse the start and
// the result, Enter keeps the text, Escape drops it, and leaving the edit keeps it.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "testing/scripted_ui.h"
#include "platform/win/afx.h"

namespace {

constexpr int IDC_VIEW = 3001;
constexpr int IDC_OTHER = 3002;

// What the dialog heard and how it answers.
struct Parent {
    // Static, because a dialog procedure is a plain function with no object to keep them in. They
    // outlive a test, so SetUp has to reset every one.
    static inline std::vector<std::string> log;
    static inline std::vector<std::optional<CString>> ended; // the text given at the end; none: cancelled
    static inline bool refuseBegin = false;
    static inline bool acceptEnd = true;
};

// Answers the label notifications of both controls. The two answers have opposite senses: TRUE at
// the beginning forbids the editing, while TRUE at the end accepts the new text.
INT_PTR CALLBACK LabelEditProc(HWND dlg, UINT msg, WPARAM, LPARAM l) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_NOTIFY) return FALSE;
    auto* nm = reinterpret_cast<NMHDR*>(l);
    LRESULT result = 0;
    // A null text means the editing was cancelled; it is recorded as an empty optional, which
    // differs from a typed but empty label. The text is copied because the control's pointer is
    // good only during the notification. A cancel is answered FALSE whatever acceptEnd says.
    auto end = [](LPSTR text) {
        Parent::ended.push_back(text ? std::optional<CString>(CString(text)) : std::nullopt);
        return Parent::acceptEnd && text ? TRUE : FALSE;
    };
    switch (nm->code) {
    case TVN_BEGINLABELEDIT:
    case LVN_BEGINLABELEDIT:
        Parent::log.push_back("begin");
        result = Parent::refuseBegin;
        break;
    case TVN_ENDLABELEDIT:
        Parent::log.push_back("end");
        result = end(reinterpret_cast<NMTVDISPINFO*>(l)->item.pszText);
        break;
    case LVN_ENDLABELEDIT:
        Parent::log.push_back("end");
        result = end(reinterpret_cast<NMLVDISPINFO*>(l)->item.pszText);
        break;
    // Other notifications, such as those of selection or focus, stay out of the log, so the tests
    // can compare it whole.
    default:
        return FALSE;
    }
    // For WM_NOTIFY the return value of a dialog procedure only says that the message was handled.
    // The control gets its answer from DWLP_MSGRESULT; without this line a refusal would not reach
    // it.
    SetWindowLongPtr(dlg, DWLP_MSGRESULT, result);
    return TRUE;
}

// The tree and the list view behind the same questions.
struct View {
    const char* name;
    const char* cls;
    DWORD style;
    // Starts the editing from the program and gives the edit window, or null when the parent
    // refused.
    HWND (*begin)(HWND, int);
    // Reads the label back from the control, so a test sees what was really stored and not what
    // was typed.
    CString (*text)(HWND, int);
    void (*add)(HWND, const char*);
    void (*select)(HWND, int);
    // A point on the item's label in the view's client coordinates, for the mouse tests.
    POINT (*labelPoint)(HWND, int);
};

// Found by GoogleTest through the argument's namespace; otherwise a failure would print the raw
// bytes of the structure.
void PrintTo(const View& v, std::ostream* os) {
    *os << v.name;
}

// Takes i steps along the top-level items from the first one: 0 gives the first, 2 the third. Past
// the last item it gives null. Children are not visited, which is enough since the items are all
// added at the root.
HTREEITEM TreeItem(HWND h, int i) {
    auto item = reinterpret_cast<HTREEITEM>(SendMessage(h, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (item && i-- > 0)
        item = reinterpret_cast<HTREEITEM>(
            SendMessage(h, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    return item;
}

// The lambdas capture nothing, so they convert to the plain function pointers of the structure.
const View kViews[] = {
    {"tree", WC_TREEVIEW, TVS_EDITLABELS,
     [](HWND h, int i) {
         return reinterpret_cast<HWND>(
             SendMessage(h, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(TreeItem(h, i))));
     },
     [](HWND h, int i) {
         char buf[64] = "";
         TVITEM item;
         item.mask = TVIF_TEXT;
         item.hItem = TreeItem(h, i);
         item.pszText = buf;
         item.cchTextMax = sizeof buf;
         SendMessage(h, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
         return CString(buf);
     },
     [](HWND h, const char* text) {
         TVINSERTSTRUCT ins;
         ins.hParent = TVI_ROOT;
         // Added at the end, so an item's index is its place in the order of adding.
         ins.hInsertAfter = TVI_LAST;
         ins.item.mask = TVIF_TEXT;
         // The structure serves reading and writing alike and so wants a writable pointer;
         // inserting only reads the text.
         ins.item.pszText = const_cast<char*>(text);
         SendMessage(h, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins));
     },
     [](HWND h, int i) {
         SendMessage(h, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(TreeItem(h, i)));
     },
     [](HWND h, int i) {
         RECT r;
         // The item goes in the rectangle's first bytes, copied so no pointer aliases the RECT.
         HTREEITEM item = TreeItem(h, i);
         std::memcpy(static_cast<void*>(&r), &item, sizeof item);
         // TRUE asks for the rectangle of the label's text alone, not the whole row, so a point 3
         // pixels in from its left is on the label.
         SendMessage(h, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
         return POINT{r.left + 3, (r.top + r.bottom) / 2};
     }},
    {"list view", WC_LISTVIEW, LVS_REPORT | LVS_EDITLABELS | LVS_SINGLESEL,
     [](HWND h, int i) { return reinterpret_cast<HWND>(SendMessage(h, LVM_EDITLABEL, i, 0)); },
     [](HWND h, int i) {
         char buf[64] = "";
         LVITEM item;
         item.pszText = buf;
         item.cchTextMax = sizeof buf;
         SendMessage(h, LVM_GETITEMTEXT, i, reinterpret_cast<LPARAM>(&item));
         return CString(buf);
     },
     [](HWND h, const char* text) {
         // A report view shows its items in columns, so the first item added brings the one column
         // with it; for later items the count is no longer 0.
         if (SendMessage(h, LVM_GETITEMCOUNT, 0, 0) == 0) {
             LVCOLUMN col;
             col.mask = LVCF_TEXT | LVCF_WIDTH;
             col.pszText = const_cast<char*>("Счёт");
             col.cx = 120;
             SendMessage(h, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
         }
         LVITEM item;
         item.mask = LVIF_TEXT;
         // An index past the end puts the item last, which keeps the order of adding as in the
         // tree.
         item.iItem = 1000;
         item.pszText = const_cast<char*>(text);
         SendMessage(h, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
     },
     [](HWND h, int i) {
         LVITEM item;
         // The mask names the bits to change and the state gives their values, so setting both
         // alike turns the two on and leaves the rest alone.
         item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
         SendMessage(h, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&item));
     },
     [](HWND h, int i) {
         RECT r;
         SendMessage(h, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
         return POINT{r.left + 10, (r.top + r.bottom) / 2};
     }},
};

class LabelEditTest : public ::testing::TestWithParam<View> {
protected:
    void SetUp() override {
        Parent::log.clear();
        Parent::ended.clear();
        Parent::refuseBegin = false;
        Parent::acceptEnd = true;
        // The tests move the time themselves with Advance, so the delay between a click and the
        // editing costs no real waiting. TearDown gives the real clock back, or later tests would
        // run on this one.
        orn::clock::UseTestClock(1700000000);
        const View& v = GetParam();
        orn::res::DialogTemplate d;
        d.caption = "Справочник";
        d.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        d.cx = 200;
        d.cy = 150;
        // The second edit is somewhere for the focus to go, and the default button is what Enter
        // would press if the label's edit let the key through to the dialog.
        d.items = {
            {IDC_VIEW, v.cls, "", v.style | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 5, 5, 150, 100},
            {IDC_OTHER, WC_EDIT, "", WS_BORDER | WS_TABSTOP | WS_VISIBLE, 5, 110, 100, 12},
            {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 110, 110, 40, 14},
        };
        dlg = orn::dlg::CreateFromTemplate(d, nullptr, nullptr, &LabelEditProc, 0);
        ASSERT_TRUE(dlg);
        view = GetDlgItem(dlg, IDC_VIEW);
        // The tests count on these places: 0 is "Касса", 1 is "Банк" and 2 is "Резерв".
        for (const char* t : {"Касса", "Банк", "Резерв"})
            v.add(view, t);
    }
    void TearDown() override {
        DestroyWindow(dlg);
        orn::clock::UseRealClock();
    }
    test::ScriptedUi ui;
    HWND dlg = nullptr;
    HWND view = nullptr;
};

TEST_P(LabelEditTest, EnterKeepsTheTypedTextAndEscapeDropsIt) {
    const View& v = GetParam();
    test::Dialog d(dlg);
    HWND edit = v.begin(view, 1);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit, GetFocus());
    EXPECT_EQ(view, GetParent(edit));
    EXPECT_EQ(CString("Банк"), orn::wnd::RawText(edit));
    d.keys("Валюта");   // the whole label was selected: typing replaces it
    d.press(VK_RETURN); // Enter ends the editing, not the dialog
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(view, GetFocus());
    EXPECT_EQ(CString("Валюта"), v.text(view, 1));
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(1u, Parent::ended.size());
    EXPECT_EQ(CString("Валюта"), Parent::ended[0]);

    edit = v.begin(view, 2);
    ASSERT_TRUE(edit);
    d.keys("Прочее");
    d.press(VK_ESCAPE); // Escape cancels the editing, not the dialog
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(CString("Резерв"), v.text(view, 2));
    ASSERT_EQ(2u, Parent::ended.size());
    EXPECT_FALSE(Parent::ended[1].has_value()); // the parent hears of the cancel with no text
    std::vector<std::string> expected = {"begin", "end", "begin", "end"};
    EXPECT_EQ(expected, Parent::log);
}

TEST_P(LabelEditTest, TheParentCanRefuseTheStartOrTheNewText) {
    const View& v = GetParam();
    test::Dialog d(dlg);
    Parent::refuseBegin = true;
    EXPECT_EQ(nullptr, v.begin(view, 0));
    // A refused start is not followed by an end notification.
    EXPECT_EQ(std::vector<std::string>{"begin"}, Parent::log);
    EXPECT_EQ(nullptr, FindWindowEx(view, nullptr, WC_EDIT, nullptr));

    Parent::refuseBegin = false;
    Parent::acceptEnd = false;
    ASSERT_TRUE(v.begin(view, 0));
    d.keys("Сейф");
    d.press(VK_RETURN);
    // The parent was given the typed text, but its refusal leaves the old label in place.
    EXPECT_EQ(CString("Касса"), v.text(view, 0));
    ASSERT_EQ(1u, Parent::ended.size());
    EXPECT_EQ(CString("Сейф"), Parent::ended[0]);
}

TEST_P(LabelEditTest, LeavingTheEditKeepsTheText) {
    const View& v = GetParam();
    test::Dialog d(dlg);
    HWND edit = v.begin(view, 0);
    ASSERT_TRUE(edit);
    d.keys("Сейф");
    d.focus(IDC_OTHER);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(CString("Сейф"), v.text(view, 0));
    // The focus stays where the user moved it; only ending with a key gives it back to the view.
    EXPECT_EQ(GetDlgItem(dlg, IDC_OTHER), GetFocus());
    EXPECT_EQ(1u, Parent::ended.size()); // once, though the edit lost the focus and went away
}

TEST_P(LabelEditTest, AClickOnTheSelectedLabelStartsEditingUnlessASecondClickFollows) {
    const View& v = GetParam();
    test::Dialog d(dlg);
    SetFocus(view);
    // Only a click on an already selected label may start editing, so the item is selected first.
    v.select(view, 1);
    d.pump();
    POINT p = v.labelPoint(view, 1);
    orn::wnd::DoubleClick(view, p); // a double click opens, it does not edit
    d.pump();
    // Well past the delay, to show that the double click left no start of editing pending.
    orn::clock::Advance(1000);
    d.pump();
    EXPECT_TRUE(Parent::log.empty());

    orn::wnd::Click(view, p);
    d.pump();
    EXPECT_TRUE(Parent::log.empty()); // not at once: a second click may still come
    orn::clock::Advance(600);
    d.pump();
    EXPECT_EQ(std::vector<std::string>{"begin"}, Parent::log);
    // The click gives no handle back as begin does, so the edit is found by the focus it must have
    // taken.
    HWND edit = GetFocus();
    ASSERT_TRUE(edit);
    EXPECT_EQ(view, GetParent(edit));
    // Ends this editing, and the log is cleared after it, so the last part sees only what the next
    // click causes.
    d.press(VK_ESCAPE);

    // A click on an item that was not selected only selects it.
    Parent::log.clear();
    // Item 1 is still the selected one here, so this click changes the selection, and even after
    // the delay no editing starts.
    orn::wnd::Click(view, v.labelPoint(view, 2));
    d.pump();
    orn::clock::Advance(600);
    d.pump();
    EXPECT_TRUE(Parent::log.empty());
}

INSTANTIATE_TEST_SUITE_P(Views, LabelEditTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) {
                             // Compared as strings, since comparing two literals would compare
                             // their addresses. The view's own name cannot serve: "list view" has
                             // a blank, which a test name may not contain.
                             return std::string(info.param.cls == std::string(WC_TREEVIEW) ? "Tree"
                                                                                           : "ListView");
                         });

} // namespace
