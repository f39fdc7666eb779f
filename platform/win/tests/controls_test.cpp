// The standard controls' default behaviour under the user's keys and clicks,
// and the notifications their parent gets.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "testing/scripted_ui.h"
#include "platform/win/afx.h"

namespace {

// The parent of the controls: it writes every notification into the log and
// can refuse the changes that may be refused.
struct Host {
    // Static because a window procedure is a plain function without an object. The values
    // therefore outlive a test, and SetUp has to reset them.
    static inline std::vector<std::string> log;
    static inline bool refuse = false;
    // CLR_INVALID leaves the colours to the default procedure.
    static inline COLORREF editText = CLR_INVALID;

    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
        // The edit asks its parent before painting: w is the DC to set the text colour on, and the
        // brush returned paints the background. A system colour brush belongs to the system, so
        // nobody has to delete it.
        if (msg == WM_CTLCOLOREDIT && editText != CLR_INVALID) {
            SetTextColor(reinterpret_cast<HDC>(w), editText);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
        }
        // A non-zero l is the control's window; menu commands come with zero and are not logged.
        // An entry reads "cmd", the id, a colon and the notification code.
        if (msg == WM_COMMAND && l) {
            log.push_back("cmd" + std::to_string(LOWORD(w)) + ":" + std::to_string(HIWORD(w)));
            return 0;
        }
        if (msg == WM_NOTIFY) {
            auto* nm = reinterpret_cast<NMHDR*>(l);
            // Common control codes are negative numbers kept in an unsigned field. The cast makes
            // NM_CLICK appear as -2 and not as 4294967294. The entry is written before the answer
            // is chosen, so a refused change is in the log too.
            log.push_back("ntf" + std::to_string(nm->idFrom) + ":" +
                          std::to_string(static_cast<int>(nm->code)));
            // These notifications ask before a change, and TRUE forbids it. Any other notification
            // gets 0 even while refuse is set.
            bool refusable = nm->code == TCN_SELCHANGING || nm->code == TVN_SELCHANGING ||
                             nm->code == TVN_ITEMEXPANDING || nm->code == UDN_DELTAPOS ||
                             nm->code == LVN_ITEMCHANGING;
            return refusable && refuse ? TRUE : 0;
        }
        return DefWindowProc(h, msg, w, l);
    }
};

// Builds the text exactly as Host::Proc logs it; a change of format has to be made in both places.
std::string Cmd(int id, int code) {
    return "cmd" + std::to_string(id) + ":" + std::to_string(code);
}
// Needs the same cast to int as the log, or the negative codes would never match.
std::string Ntf(int id, UINT code) {
    return "ntf" + std::to_string(id) + ":" + std::to_string(static_cast<int>(code));
}

// Gives each test an empty log and a host window whose procedure is Host::Proc, so that the
// notifications of the controls made by Make end up in the log.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered once per process, by the initialiser of a local static: a second registration
        // of the same name would fail. The result is kept, so every later test checks it as well.
        static bool registered = [] {
            WNDCLASS wc;
            wc.lpszClassName = "OrnTestHost";
            wc.lpfnWndProc = &Host::Proc;
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        // Reset before the host is created, so that nothing from the previous test shows up in
        // this one.
        Host::log.clear();
        Host::refuse = false;
        Host::editText = CLR_INVALID;
        host = CreateWindowEx(0, "OrnTestHost", "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
        ASSERT_TRUE(host);
    }
    void TearDown() override { DestroyWindow(host); }

    HWND Make(const char* cls, DWORD style, int id, const char* text = "", int cx = 200, int cy = 20) {
        // The last digit of the id picks the row: id 13 lands at 10 + 3 * 25 = 85. Controls 20
        // high with different last digits do not overlap, which matters for tests that click on
        // them.
        HWND h = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10,
                                10 + id % 10 * 25, cx, cy, host,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        EXPECT_TRUE(h) << cls;
        return h;
    }
    CString Text(HWND h) const {
        // Text beyond 511 bytes would be cut off; the tests here stay far below that.
        char buf[512];
        GetWindowText(h, buf, sizeof buf);
        return CString(buf);
    }
    test::ScriptedUi ui;
    HWND host = nullptr;
};

// ---- edit ----

struct EditCase {
    const char* name;
    DWORD style;
    const char* initial;
    std::function<void(test::Dialog&, HWND)> act;
    const char* text;
    int selStart;
    int selEnd;
};

TEST_F(ControlsTest, EditKeysChangeTextAndSelectionAsTheStandardEditDoes) {
    const EditCase cases[] = {
        {"typing goes in at the caret", 0, "ab", [](test::Dialog& d, HWND) { d.keys("cd"); }, "abcd", 4, 4},
        {"home then typing", 0, "ab",
         [](test::Dialog& d, HWND) {
             // The caret starts behind the initial text, as the case above shows, so it has to be
             // moved to type in front.
             d.press(VK_HOME);
             d.keys("x");
         },
         "xab", 1, 1},
        {"a selection is replaced", 0, "abc",
         [](test::Dialog& d, HWND) {
             // From the end, Shift+Home selects the whole text, and the typed letter replaces it.
             d.press(VK_HOME, test::Shift);
             d.keys("z");
         },
         "z", 1, 1},
        {"backspace and delete", 0, "abc",
         [](test::Dialog& d, HWND) {
             // Backspace takes "c" in front of the caret; Delete, after Home, takes "a" behind it.
             d.press(VK_BACK);
             d.press(VK_HOME);
             d.press(VK_DELETE);
         },
         "b", 0, 0},
        {"shift+left selects, delete removes", 0, "abcd",
         [](test::Dialog& d, HWND) {
             // Two steps to the left from 4 select 2 to 4; Delete removes the selection as a whole
             // and leaves the caret at 2.
             d.press(VK_LEFT, test::Shift);
             d.press(VK_LEFT, test::Shift);
             d.press(VK_DELETE);
         },
         "ab", 2, 2},
        {"ctrl+left jumps a word", 0, "one two",
         [](test::Dialog& d, HWND) {
             // The jump goes from the end to the start of "two", position 4, so the inserted
             // letter leaves the caret at 5.
             d.press(VK_LEFT, test::Ctrl);
             d.keys("X");
         },
         "one Xtwo", 5, 5},
        {"upper case", ES_UPPERCASE, "", [](test::Dialog& d, HWND) { d.keys("абв"); }, "АБВ", 3, 3},
        {"numbers only", ES_NUMBER, "", [](test::Dialog& d, HWND) { d.keys("1x2"); }, "12", 2, 2},
        {"limit", 0, "",
         [](test::Dialog& d, HWND h) {
             // The limit applies to typing: the fourth letter is dropped and the first three stay.
             SendMessage(h, EM_LIMITTEXT, 3, 0);
             d.keys("abcd");
         },
         "abc", 3, 3},
        {"read-only takes nothing", ES_READONLY, "ab",
         [](test::Dialog& d, HWND) {
             d.keys("x");
             d.press(VK_BACK);
         },
         "ab", 2, 2},
        {"ctrl with a Russian letter is the key's control character", 0, "ab",
         [](test::Dialog& d, HWND) {
             // Copies the whole text, then pastes it behind itself. The Russian letters have to
             // reach the edit as the control characters of the Latin keys they share.
             d.press(VK_HOME, test::Shift);
             d.pressChar('с', test::Ctrl); // the key of "C": copy
             d.press(VK_END);
             d.pressChar('м', test::Ctrl); // the key of "V": paste
         },
         "abab", 4, 4},
        {"cut and paste", 0, "abc",
         [](test::Dialog& d, HWND) {
             // The cut empties the field but leaves the text on the clipboard, from where it can
             // be pasted more than once.
             d.press(VK_HOME, test::Shift);
             d.press('X', test::Ctrl);
             d.press('V', test::Ctrl);
             d.press('V', test::Ctrl);
         },
         "abcabc", 6, 6},
        {"undo and undo again", 0, "ab",
         [](test::Dialog& d, HWND) {
             // There is one level of undo, and undoing is itself undoable: the first Ctrl+Z takes
             // the typing back, the second restores it.
             d.keys("cd");
             d.press('Z', test::Ctrl);
             d.press('Z', test::Ctrl);
         },
         "abcd", 4, 4},
        {"multi-line takes Enter", ES_MULTILINE | ES_WANTRETURN, "",
         [](test::Dialog& d, HWND) { d.keys("a\nb"); }, "a\r\nb", 4, 4},
        {"overwrite mode", 0, "abc",
         [](test::Dialog& d, HWND h) {
             // A message of this library, not of the platform. In this mode a typed letter
             // replaces the one behind the caret: "xy" overwrites "ab" and "c" stays.
             SendMessage(h, orn::controls::kEditSetOverwrite, TRUE, 0);
             d.press(VK_HOME);
             d.keys("xy");
         },
         "xyc", 2, 2},
    };
    // Counts up so that each edit has its own id, by which the dialog driver finds it.
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = Make(WC_EDIT, c.style, ++id, c.initial);
        test::Dialog d(host);
        d.focus(id);
        // The keys go to whatever has the focus, so this works only after the d.focus call above.
        c.act(d, e);
        EXPECT_EQ(CString(c.text), Text(e));
        DWORD a = 0, b = 0;
        // Reads the selection through the two pointers, because the return value packs both ends
        // into 16 bits each.
        SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        EXPECT_EQ(c.selStart, static_cast<int>(a));
        EXPECT_EQ(c.selEnd, static_cast<int>(b));
        DestroyWindow(e);
    }
    // The total over all cases. It also shows that the keys refused by the length limit and by the
    // read-only edit make no sound.
    EXPECT_EQ(1, ui.beeps()); // the letter refused by the numbers-only edit
}

TEST_F(ControlsTest, EditTellsChangesAfterTheyHappenAndKeepsTheModifyFlagForTheUser) {
    HWND e = Make(WC_EDIT, 0, 10, "");
    // Text set by the program sends EN_UPDATE and EN_CHANGE like typing does, but leaves the
    // modify flag clear.
    SetWindowText(e, "abc");
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    SendMessage(e, EM_SETSEL, 0, 1); // a selection is no change
    test::Dialog d(host);
    d.focus(10);
    d.keys("d");
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    // Setting the text also clears a flag that the user's typing has raised.
    SetWindowText(e, "x");
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    // In order: the first SetWindowText, the focus, the typed letter, the second SetWindowText.
    // EM_SETSEL leaves no entry, and EN_UPDATE comes before EN_CHANGE each time.
    std::vector<std::string> expected = {Cmd(10, EN_UPDATE), Cmd(10, EN_CHANGE), Cmd(10, EN_SETFOCUS),
                                         Cmd(10, EN_UPDATE), Cmd(10, EN_CHANGE), Cmd(10, EN_UPDATE),
                                         Cmd(10, EN_CHANGE)};
    EXPECT_EQ(expected, Host::log);
}

// A fixed field: the parent colours its text and the field frames itself in red.
class CFixedEdit : public CEdit {
protected:
    afx_msg void OnPaint() {
        // The standard painting runs first and the frame goes on top; the other way round the
        // background would cover it.
        Default();
        // A client DC, because the standard painting has already validated the window: a paint DC
        // would now find nothing left to paint and clip the frame away.
        CClientDC dc(this);
        CRect r;
        GetClientRect(&r);
        CBrush red(RGB(255, 0, 0));
        dc.FrameRect(&r, &red);
    }
    DECLARE_MESSAGE_MAP()
};
// Connects WM_PAINT to OnPaint. The handler is not virtual, so without this entry it would never
// be called.
BEGIN_MESSAGE_MAP(CFixedEdit, CEdit)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(ControlsTest, ThePaintedFieldShowsTheParentsColoursAndItsOwnFrame) {
    // Switches on the host's answer to WM_CTLCOLOREDIT; it must be set before the field paints.
    Host::editText = RGB(0, 0, 255);
    CFixedEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), CWnd::FromHandle(host), 30));
    edit.SetWindowText("1500.50");
    // Paints at once instead of waiting for the message loop, so that there is a picture to look
    // at.
    edit.UpdateWindow();
    orn::gdi::Recording picture = orn::gdi::Picture(edit.m_hWnd);
    const orn::gdi::Operation* text = picture.FindText("1500.50");
    ASSERT_NE(nullptr, text) << picture.Describe();
    EXPECT_EQ(RGB(0, 0, 255), text->textColor);
    CRect client;
    edit.GetClientRect(&client);
    EXPECT_TRUE(picture.HasFrame(client, RGB(255, 0, 0))) << picture.Describe();
    EXPECT_TRUE(picture.HasFill(CRect(2, 16, 4, 18), GetSysColor(COLOR_INFOBK)))
        << picture.Describe(); // below the text
}

// ---- combo and list boxes ----

TEST_F(ControlsTest, ComboBoxTellsOnlyTheUsersSelectionAndSortsItsItems) {
    HWND c = Make(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, 11, "", 200, 100);
    for (const char* s : {"Валютная", "Бюджетная", "Обычная"})
        SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Sorting happens as items are added, so index 2 is already "Обычная", the last in
    // alphabetical order. The 77 is looked for under that item later.
    SendMessage(c, CB_SETITEMDATA, 2, 77);
    char buf[32];
    SendMessage(c, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf));
    EXPECT_EQ(CString("Бюджетная"), CString(buf));
    SendMessage(c, CB_SETCURSEL, 1, 0); // by the program: no notification
    EXPECT_EQ(CString("Валютная"), Text(c));
    test::Dialog d(host);
    // Goes through the list as a user would, which accounts for the drop-down, accept and close-up
    // entries in the log.
    d.choose(11, "обычная"); // as the user: any case
    EXPECT_EQ(2, d.selection(11));
    EXPECT_EQ(77, SendMessage(c, CB_GETITEMDATA, d.selection(11), 0));
    d.press(VK_UP);
    EXPECT_EQ(1, d.selection(11));
    // Typing a letter selects the item beginning with it, here from 1 to 0, with another
    // CBN_SELCHANGE.
    d.pressChar('б'); // type-ahead
    EXPECT_EQ(0, d.selection(11));
    // The first CBN_SELCHANGE belongs to the choice, the other two to the Up key and the typed
    // letter. CB_SETCURSEL adds none.
    std::vector<std::string> expected = {
        Cmd(11, CBN_SETFOCUS),  Cmd(11, CBN_DROPDOWN),  Cmd(11, CBN_SELENDOK), Cmd(11, CBN_CLOSEUP),
        Cmd(11, CBN_SELCHANGE), Cmd(11, CBN_SELCHANGE), Cmd(11, CBN_SELCHANGE)};
    EXPECT_EQ(expected, Host::log);
}

// A combo's list drops down at least as wide as its box: a minimum width set
// narrower (a list of short items) leaves the list the box's width, so that
// the click that opened it lies on it.
TEST_F(ControlsTest, AComboListIsNeverNarrowerThanItsBox) {
    HWND c = Make(WC_COMBOBOX, CBS_DROPDOWNLIST, 14, "", 200, 100);
    for (const char* s : {" 112 - БЕЛАРУСЬ", " 276 - ГЕРМАНИЯ"})
        SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // A width of 80 is raised to the box's 200; 300 is wider than the box and stays.
    for (const auto& [set, shown] : {std::pair{80, 200}, std::pair{300, 300}}) {
        SCOPED_TRACE(set);
        SendMessage(c, CB_SETDROPPEDWIDTH, set, 0);
        EXPECT_EQ(shown, SendMessage(c, CB_GETDROPPEDWIDTH, 0, 0));
        test::Dialog d(host);
        d.click(14);
        ASSERT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
        RECT list;
        // The open list holds the mouse capture, and that is how the test gets at its window.
        ASSERT_TRUE(GetWindowRect(GetCapture(), &list));
        EXPECT_EQ(shown, list.right - list.left);
        // Closes the list again, or the click of the next round would close it instead of opening
        // it.
        SendMessage(c, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

TEST_F(ControlsTest, DropDownComboHasAnEditPart) {
    HWND c = Make(WC_COMBOBOX, CBS_DROPDOWN, 12, "", 200, 100);
    SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Минск"));
    test::Dialog d(host);
    // Typing goes to the edit part and leaves no item selected, since the list has no such entry.
    d.type(12, "Гродно");
    EXPECT_EQ(CString("Гродно"), Text(c));
    EXPECT_EQ(CB_ERR, SendMessage(c, CB_GETCURSEL, 0, 0));
    d.choose(12, "Минск");
    EXPECT_EQ(CString("Минск"), Text(c));
    int edits = 0;
    for (auto& e : Host::log)
        edits += e == Cmd(12, CBN_EDITCHANGE);
    EXPECT_EQ(6, edits); // one for each typed letter, none for the choice
}

TEST_F(ControlsTest, ListBoxSelectsByClickAndKeysAndKeepsData) {
    HWND single = Make(WC_LISTBOX, LBS_NOTIFY, 13, "", 200, 100);
    for (const char* s : {"один", "два", "три"})
        SendMessage(single, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessage(single, LB_SETITEMDATA, 1, 5);
    test::Dialog d(host);
    // Selects as the user, which sends LBN_SELCHANGE; the Down key sends the second one counted
    // below.
    d.choose(13, "два");
    EXPECT_EQ(1, d.selection(13));
    EXPECT_EQ(5, SendMessage(single, LB_GETITEMDATA, 1, 0));
    d.press(VK_DOWN);
    EXPECT_EQ(2, d.selection(13));
    SendMessage(single, LB_SETCURSEL, 0, 0); // by the program: no notification
    int changes = 0;
    for (auto& e : Host::log)
        changes += e == Cmd(13, LBN_SELCHANGE);
    EXPECT_EQ(2, changes);

    HWND multi = Make(WC_LISTBOX, LBS_NOTIFY | LBS_MULTIPLESEL, 14, "", 200, 100);
    for (const char* s : {"a", "b", "c"})
        SendMessage(multi, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // In a multiple-selection list each choice switches one item and leaves the others alone, so
    // "a" is still selected after "c".
    d.choose(14, "a");
    d.choose(14, "c");
    int sel[3] = {};
    // Returns how many indices it wrote; the 3 is the room in the array, which limits that number.
    ASSERT_EQ(2, SendMessage(multi, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(sel)));
    EXPECT_EQ(0, sel[0]);
    EXPECT_EQ(2, sel[1]);
    // The caret is on "c", the last item chosen, so "a" remains as the one selected item.
    d.press(VK_SPACE); // toggles the caret item off again
    EXPECT_EQ(1, SendMessage(multi, LB_GETSELCOUNT, 0, 0));
}

TEST_F(ControlsTest, CheckListBoxFlipsItsBoxesAndTellsTheParent) {
    CWnd* parent = CWnd::FromHandle(host);
    CCheckListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, CRect(10, 10, 200, 100), parent, 15));
    list.AddString("первый");
    list.AddString("второй");
    // Checked by the program, which sends no notification: the single CLBN_CHKCHANGE counted below
    // comes from the space key.
    list.SetCheck(1, 1);
    test::Dialog d(host);
    d.focus(15);
    // Puts the selection on the first item, since the space key flips the box of the selected one.
    list.SetCurSel(0);
    d.press(VK_SPACE);
    EXPECT_EQ(1, list.GetCheck(0));
    list.DeleteString(0);
    EXPECT_EQ(1, list.GetCheck(0)); // the second item's check moved with it
    EXPECT_EQ(1, std::count(Host::log.begin(), Host::log.end(), Cmd(15, CLBN_CHKCHANGE)));
    // Under a window of the class library the list draws each box and the text beside it.
    CWnd form;
    // The items are drawn through the parent, and a window of the class library passes the drawing
    // request back to the list object. The plain host procedure does not do that.
    ASSERT_TRUE(
        form.CreateEx(0, nullptr, "form", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CCheckListBox drawn;
    ASSERT_TRUE(drawn.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 100), &form, 16));
    drawn.AddString("первый");
    drawn.AddString("второй");
    drawn.SetCheck(0, 1);
    // Paints now, so that the recorded picture holds both rows with the check already set.
    drawn.UpdateWindow();
    orn::gdi::Recording picture = orn::gdi::Picture(drawn.m_hWnd);
    const orn::gdi::Operation* text = picture.FindText("второй");
    ASSERT_NE(nullptr, text) << picture.Describe();
    EXPECT_GE(text->origin.x, 14); // right of the box
    // Each box is the standard check box, ticked where checked (not a filled square).
    const auto boxes = picture.OfKind(orn::gdi::OpKind::FrameControl);
    ASSERT_EQ(2u, boxes.size()) << picture.Describe();
    EXPECT_EQ(static_cast<UINT>(DFC_BUTTON), boxes[0]->flags);
    EXPECT_EQ(static_cast<UINT>(DFCS_BUTTONCHECK | DFCS_CHECKED), boxes[0]->flags2);
    EXPECT_EQ(static_cast<UINT>(DFCS_BUTTONCHECK), boxes[1]->flags2);
    EXPECT_FALSE(picture.HasFill(CRect(5, 5, 10, 10), GetSysColor(COLOR_WINDOWTEXT))) << picture.Describe();
}

// ---- buttons ----

// A bitmap button shows its picture where the text would be; without one, its text.
TEST_F(ControlsTest, ABitmapButtonShowsItsPictureInPlaceOfItsText) {
    HWND button = Make(WC_BUTTON, BS_PUSHBUTTON | BS_BITMAP, 19, "?", 20, 20);
    UpdateWindow(button);
    // BS_BITMAP alone does not hide the text; it takes an image set with BM_SETIMAGE.
    EXPECT_NE(nullptr, orn::gdi::Picture(button).FindText("?")) << orn::gdi::Picture(button).Describe();
    const std::vector<COLORREF> blue(12 * 12, RGB(0, 0, 255));
    HBITMAP picture = CreateBitmap(12, 12, 1, 32, blue.data());
    SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    // Asks for a fresh painting explicitly, so the test does not depend on BM_SETIMAGE doing so.
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    const orn::gdi::Recording shown = orn::gdi::Picture(button);
    EXPECT_EQ(nullptr, shown.FindText("?")) << shown.Describe();
    const auto drawn = shown.OfKind(orn::gdi::OpKind::Bitmap);
    ASSERT_EQ(1u, drawn.size()) << shown.Describe();
    // A 12-pixel picture in a 20-pixel button leaves (20 - 12) / 2 = 4 pixels on each side.
    EXPECT_EQ(CRect(4, 4, 16, 16), CRect(drawn[0]->rect)) << shown.Describe(); // centred
    // The button goes first because it still shows the bitmap, which belongs to the test and has
    // to be deleted here.
    DestroyWindow(button);
    DeleteObject(picture);
}

TEST_F(ControlsTest, ButtonsClickCheckAndCycle) {
    HWND check = Make(WC_BUTTON, BS_AUTOCHECKBOX, 16, "флаг");
    HWND three = Make(WC_BUTTON, BS_AUTO3STATE, 17, "три");
    HWND plain = Make(WC_BUTTON, BS_CHECKBOX, 18, "ручной");
    test::Dialog d(host);
    d.click(16);
    EXPECT_EQ(BST_CHECKED, SendMessage(check, BM_GETCHECK, 0, 0));
    d.press(VK_SPACE); // the focus is on the box now
    EXPECT_EQ(BST_UNCHECKED, SendMessage(check, BM_GETCHECK, 0, 0));
    // A three-state box goes from unchecked through checked and indeterminate back to unchecked.
    for (int expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        d.click(17);
        EXPECT_EQ(expected, SendMessage(three, BM_GETCHECK, 0, 0));
    }
    d.click(18); // a plain check box only tells its parent
    EXPECT_EQ(BST_UNCHECKED, SendMessage(plain, BM_GETCHECK, 0, 0));
    // BN_CLICKED is 0, hence the ":0". Six of them: the click and the space key on the first box,
    // three clicks on the second and one on the third.
    EXPECT_EQ(6, std::count_if(Host::log.begin(), Host::log.end(),
                               [](const std::string& e) { return e.ends_with(":0"); }));
    EnableWindow(check, FALSE);
    // The driver reports a test failure when asked to click a disabled control; this macro expects
    // that failure and checks its text for "disabled".
    EXPECT_NONFATAL_FAILURE(d.click(16), "disabled");
    // Nothing inside a disabled window takes the mouse (the owner of a modal dialog).
    EnableWindow(check, TRUE);
    EnableWindow(host, FALSE);
    Host::log.clear();
    // Clicks at window level, past the driver's own check, so that it is the window code that has
    // to hold the click back. The box itself is enabled again; only its parent is disabled.
    orn::wnd::Click(check, POINT{2, 2});
    orn::wnd::PumpPending();
    EXPECT_TRUE(Host::log.empty());
    EXPECT_EQ(BST_UNCHECKED, SendMessage(check, BM_GETCHECK, 0, 0));
}

// ---- common controls ----

// Code casts what GetDlgItem gives to the control's class: the object handed
// out for a control without an object of its own is of that class.
TEST_F(ControlsTest, ATemporaryObjectIsOfTheControlsClass) {
    // Pairs a window class with a test of the object's run-time type. A dynamic_cast is used
    // because a static one would succeed on an object of the wrong class.
    struct Case {
        const char* cls;
        std::function<bool(CWnd*)> isIt;
    } cases[] = {
        {WC_EDIT, [](CWnd* w) { return dynamic_cast<CEdit*>(w) != nullptr; }},
        {WC_BUTTON, [](CWnd* w) { return dynamic_cast<CButton*>(w) != nullptr; }},
        {WC_STATIC, [](CWnd* w) { return dynamic_cast<CStatic*>(w) != nullptr; }},
        {WC_COMBOBOX, [](CWnd* w) { return dynamic_cast<CComboBox*>(w) != nullptr; }},
        {WC_LISTBOX, [](CWnd* w) { return dynamic_cast<CListBox*>(w) != nullptr; }},
        {WC_TABCONTROL, [](CWnd* w) { return dynamic_cast<CTabCtrl*>(w) != nullptr; }},
        {WC_TREEVIEW, [](CWnd* w) { return dynamic_cast<CTreeCtrl*>(w) != nullptr; }},
        {WC_LISTVIEW, [](CWnd* w) { return dynamic_cast<CListCtrl*>(w) != nullptr; }},
        {PROGRESS_CLASS, [](CWnd* w) { return dynamic_cast<CProgressCtrl*>(w) != nullptr; }},
    };
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        HWND h = Make(c.cls, 0, id++);
        // No object was attached to this window, so FromHandle has to make one and choose its
        // class from the window's.
        CWnd* w = CWnd::FromHandle(h);
        ASSERT_NE(nullptr, w);
        EXPECT_TRUE(c.isIt(w));
        EXPECT_EQ(h, w->GetSafeHwnd());
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h)) << "a temporary object stays unattached";
    }
}

TEST_F(ControlsTest, TabChangeCanBeRefusedByTheParent) {
    HWND tab = Make(WC_TABCONTROL, 0, 19, "", 300, 100);
    // An object of the control's own class over the window (a CWnd taken for it is no CTabCtrl).
    CTabCtrl tObject;
    tObject.Attach(tab);
    // Lets go of the window at the end of the test. A CWnd destroyed while attached would destroy
    // its window too, and that is left to TearDown. Declared after tObject, so it runs before that
    // object's destructor.
    struct Detach {
        CWnd& w;
        ~Detach() { w.Detach(); }
    } detach{tObject};
    CTabCtrl* t = &tObject;
    t->InsertItem(0, "Основные");
    t->InsertItem(1, "Дополнительно");
    // The first tab inserted becomes the current one without being selected.
    EXPECT_EQ(0, t->GetCurSel());
    RECT second;
    t->GetItemRect(1, &second);
    Host::refuse = true;
    // A point just inside the second tab's rectangle, taken from the control because its width
    // depends on the text.
    orn::wnd::Click(tab, POINT{second.left + 2, second.top + 2});
    orn::wnd::PumpPending();
    EXPECT_EQ(0, t->GetCurSel());
    Host::refuse = false;
    orn::wnd::Click(tab, POINT{second.left + 2, second.top + 2});
    orn::wnd::PumpPending();
    EXPECT_EQ(1, t->GetCurSel());
    // The refused click ends with TCN_SELCHANGING; only the accepted one is followed by
    // TCN_SELCHANGE.
    std::vector<std::string> expected = {Ntf(19, NM_SETFOCUS),     Ntf(19, NM_CLICK),
                                         Ntf(19, TCN_SELCHANGING), Ntf(19, NM_CLICK),
                                         Ntf(19, TCN_SELCHANGING), Ntf(19, TCN_SELCHANGE)};
    // Focus changes are not the subject here, so they are taken out of both lists: everywhere in
    // the log, and at the front of the expected one.
    Host::log.erase(std::remove(Host::log.begin(), Host::log.end(), Ntf(19, NM_SETFOCUS)), Host::log.end());
    expected.erase(expected.begin());
    EXPECT_EQ(expected, Host::log);
}

TEST_F(ControlsTest, TreeExpandsSelectsAndNotifies) {
    HWND tree = Make(WC_TREEVIEW, TVS_HASBUTTONS, 20, "", 300, 200);
    // An object of the control's own class over the window (a CWnd taken for it is no CTreeCtrl).
    CTreeCtrl tObject;
    tObject.Attach(tree);
    struct Detach {
        CWnd& w;
        ~Detach() { w.Detach(); }
    } detach{tObject};
    CTreeCtrl* t = &tObject;
    HTREEITEM banks = t->InsertItem("Банки");
    HTREEITEM b1 = t->InsertItem("Марвобанк", banks);
    // Sorted among the children, so it goes in front of the one inserted before it and becomes the
    // first child.
    t->InsertItem("Альфа", banks, TVI_SORT);
    EXPECT_EQ(CString("Альфа"), t->GetItemText(t->GetChildItem(banks)));
    EXPECT_TRUE(t->Expand(banks, TVE_EXPAND));
    t->Expand(banks, TVE_COLLAPSE);
    // Drops the entries of the first expansion, which does notify, before the second one is
    // watched.
    Host::log.clear();
    t->Expand(banks, TVE_EXPAND); // expanded once before: no notifications now
    EXPECT_TRUE(Host::log.empty());
    Host::refuse = true;
    // The host refuses TVN_SELCHANGING, so SelectItem fails and there is still no selection.
    EXPECT_FALSE(t->SelectItem(b1));
    EXPECT_EQ(nullptr, t->GetSelectedItem());
    Host::refuse = false;
    EXPECT_TRUE(t->SelectItem(b1));
    EXPECT_EQ(b1, t->GetSelectedItem());
    test::Dialog d(host);
    d.focus(20);
    // Moves to the row above, which is the sorted sibling because the parent is open.
    d.press(VK_UP);
    EXPECT_EQ(CString("Альфа"), t->GetItemText(t->GetSelectedItem()));
    d.press(VK_LEFT); // to the parent
    EXPECT_EQ(banks, t->GetSelectedItem());
    // Takes the children with it, and each of the three items is announced by its own
    // TVN_DELETEITEM.
    t->DeleteItem(banks);
    EXPECT_EQ(0u, t->GetCount());
    int deleted = 0;
    for (auto& e : Host::log)
        deleted += e == Ntf(20, TVN_DELETEITEM);
    EXPECT_EQ(3, deleted);
}

// A tree five rows high over twelve items: rows, hit tests and the scroll bar
// count from the first visible item, which the scroll commands move.
TEST_F(ControlsTest, TreeScrollsFromItsFirstVisibleItem) {
    // Rows are 16 pixels high, so five fit whole, and the 7 pixels left over show part of a sixth
    // that must not count as a row.
    HWND tree = Make(WC_TREEVIEW, TVS_HASBUTTONS, 22, "", 300, 5 * 16 + 7);
    CTreeCtrl tObject;
    tObject.Attach(tree);
    struct Detach {
        CWnd& w;
        ~Detach() { w.Detach(); }
    } detach{tObject};
    CTreeCtrl* t = &tObject;
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(t->InsertItem(CString(std::to_string(i).c_str())));
    // Its parent is closed, so it takes up no row yet and the tree still shows twelve.
    HTREEITEM child = t->InsertItem("дочерний", items[9]);
    // The index of the first visible item among the top-level ones; anything else, a child or
    // null, gives 12.
    auto top = [&] {
        HTREEITEM first = t->GetFirstVisibleItem();
        return static_cast<int>(std::find(items.begin(), items.end(), first) - items.begin());
    };
    EXPECT_EQ(0, top());
    struct Case {
        const char* what;
        std::function<void()> act;
        int top;
    };
    // Makes an action to be run later. The code and position are copied because the parameters are
    // gone by then; the tree is referred to, as it lives as long as the test.
    auto scroll = [&](int code, int pos = 0) {
        return [&, code, pos] { SendMessage(tree, WM_VSCROLL, MAKEWPARAM(code, pos), 0); };
    };
    // The cases build on each other: each starts from the top the previous one left, so their
    // order matters. With twelve rows and five shown the last top is 12 - 5 = 7. An item brought
    // to the bottom row gives its row minus 4: item 8 gives 4. The opened child lies in row 10,
    // right under item 9, and gives 6.
    const Case cases[] = {
        {"a line up at the top stays", scroll(SB_LINEUP), 0},
        {"a line down", scroll(SB_LINEDOWN), 1},
        {"a page down", scroll(SB_PAGEDOWN), 6},
        {"the bottom keeps the last item on the last whole row", scroll(SB_BOTTOM), 7},
        {"a line down at the bottom stays", scroll(SB_LINEDOWN), 7},
        {"the thumb", scroll(SB_THUMBPOSITION, 3), 3},
        {"an item above comes to the top", [&] { t->EnsureVisible(items[1]); }, 1},
        {"an item below comes to the bottom row", [&] { t->EnsureVisible(items[8]); }, 4},
        {"a shown item does not scroll", [&] { t->EnsureVisible(items[6]); }, 4},
        {"the caret item is shown", [&] { t->SelectItem(items[11]); }, 7},
        {"set as first visible", [&] { t->SelectSetFirstVisible(items[0]); }, 0},
        {"a hidden child opens its parent and shows", [&] { t->EnsureVisible(child); }, 6},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(c.top, top()) << c.what;
        // The scroll bar's position is the same number, counted in rows and not in pixels.
        EXPECT_EQ(c.top, GetScrollPos(tree, SB_VERT)) << c.what;
    }
    // Rows count from the top item: its rectangle is the first row, one above is above the client.
    RECT r;
    // The last case left item 6 at the top, and the rectangles and hit tests below start from
    // there. An assertion, since r would hold no result otherwise.
    ASSERT_TRUE(t->GetItemRect(items[6], &r, FALSE));
    EXPECT_EQ(0, r.top);
    ASSERT_TRUE(t->GetItemRect(items[5], &r, FALSE));
    EXPECT_EQ(-16, r.top);
    // y = 24 is the middle of the second row, so the item after the top one is hit.
    EXPECT_EQ(items[7], t->HitTest(CPoint(40, 16 + 8)));
    UINT flags = 0;
    EXPECT_EQ(nullptr, t->HitTest(CPoint(40, -3), &flags));
    EXPECT_EQ(static_cast<UINT>(TVHT_ABOVE), flags);
    // Collapsing the parent of the top item puts the parent there.
    HTREEITEM early = t->InsertItem("ранний", items[3]);
    t->SelectSetFirstVisible(early);
    EXPECT_EQ(early, t->GetFirstVisibleItem());
    t->Expand(items[3], TVE_COLLAPSE);
    EXPECT_EQ(3, top());
    // Deleting everything scrolls back to the start.
    t->DeleteAllItems();
    // An empty tree has no first visible item, and the old scroll position must not stay behind.
    EXPECT_EQ(nullptr, t->GetFirstVisibleItem());
    EXPECT_EQ(0, GetScrollPos(tree, SB_VERT));
}

TEST_F(ControlsTest, ListViewKeepsColumnsSubItemsSelectionAndSorts) {
    HWND lv = Make(WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL, 21, "", 300, 200);
    // An object of the control's own class over the window (a CWnd taken for it is no CListCtrl).
    CListCtrl lObject;
    lObject.Attach(lv);
    struct Detach {
        CWnd& w;
        ~Detach() { w.Detach(); }
    } detach{lObject};
    CListCtrl* l = &lObject;
    l->InsertColumn(0, "Счёт", LVCFMT_LEFT, 100);
    l->InsertColumn(1, "Сумма", LVCFMT_RIGHT, 80);
    int rows[] = {l->InsertItem(0, "3012"), l->InsertItem(1, "3011"), l->InsertItem(2, "3013")};
    for (int i = 0; i < 3; ++i) {
        l->SetItemText(rows[i], 1, CString(std::to_string((i + 1) * 100).c_str()));
        // Remembers the original row number; the sort below compares these values and not the
        // texts.
        l->SetItemData(rows[i], static_cast<DWORD_PTR>(i));
    }
    EXPECT_EQ(CString("200"), l->GetItemText(1, 1));
    test::Dialog d(host);
    RECT r;
    l->GetItemRect(2, &r, LVIR_BOUNDS);
    // Clicks a little inside the third row, whose place is taken from the control because of the
    // header above the rows.
    orn::wnd::Click(lv, POINT{r.left + 5, r.top + 3});
    d.pump();
    EXPECT_EQ(2, l->GetNextItem(-1, LVNI_SELECTED));
    d.press(VK_UP);
    EXPECT_EQ(1, l->GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(1u, l->GetSelectedCount()); // single selection
    // Without captures the lambda converts to the plain function pointer that SortItems takes. Its
    // arguments are the item data; b - a sorts them downwards, so data 2, 1, 0 puts "3013" first.
    // The selected row has data 1 and stays in the middle.
    l->SortItems([](LPARAM a, LPARAM b, LPARAM) -> int { return static_cast<int>(b - a); }, 0);
    EXPECT_EQ(CString("3013"), l->GetItemText(0, 0));
    EXPECT_EQ(CString("300"), l->GetItemText(0, 1));
    EXPECT_EQ(1, l->GetNextItem(-1, LVNI_SELECTED)); // the selection went with its row
    int changed = 0;
    for (auto& e : Host::log)
        changed += e == Ntf(21, LVN_ITEMCHANGED);
    // A lower bound, since one move of the selection changes more than one item and may send
    // several notifications.
    EXPECT_GE(changed, 4);
}

TEST_F(ControlsTest, SpinStepsWithinItsRangeAndWritesItsBuddy) {
    HWND buddy = Make(WC_EDIT, 0, 22, "");
    // UDS_AUTOBUDDY takes the window created just before, so the edit has to be made first.
    // UDS_SETBUDDYINT makes the control write its position there.
    HWND spin = Make(UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_AUTOBUDDY, 23, "", 16, 20);
    EXPECT_EQ(buddy, reinterpret_cast<HWND>(SendMessage(spin, UDM_GETBUDDY, 0, 0)));
    SendMessage(spin, UDM_SETRANGE32, 1, 3);
    SendMessage(spin, UDM_SETPOS32, 0, 2);
    EXPECT_EQ(CString("2"), Text(buddy));
    test::Dialog d(host);
    d.click(23); // the middle is the lower half: down
    EXPECT_EQ(1, SendMessage(spin, UDM_GETPOS32, 0, 0));
    // Without UDS_WRAP a step down from 1 stays at 1 and does not jump to 3.
    d.click(23); // stays at the end without wrapping
    EXPECT_EQ(1, SendMessage(spin, UDM_GETPOS32, 0, 0));
    SetWindowText(buddy, "3"); // typed into the buddy
    // The position is read back from the buddy's text, so a number typed there counts without any
    // message to the control.
    EXPECT_EQ(3, SendMessage(spin, UDM_GETPOS32, 0, 0));
    Host::refuse = true;
    // This step would go from 3 to 2, but the host answers UDN_DELTAPOS with TRUE, which forbids
    // it.
    d.click(23);
    EXPECT_EQ(3, SendMessage(spin, UDM_GETPOS32, 0, 0));
}

TEST_F(ControlsTest, ProgressClampsAndStartsOverPastTheEnd) {
    HWND p = Make(PROGRESS_CLASS, 0, 24, "");
    SendMessage(p, PBM_SETRANGE32, 0, 50);
    // 80 lies past the end of the range and is stored as 50.
    SendMessage(p, PBM_SETPOS, 80, 0);
    EXPECT_EQ(50, SendMessage(p, PBM_GETPOS, 0, 0));
    SendMessage(p, PBM_SETSTEP, 20, 0);
    // 50 + 20 passes the end, so the bar starts over and stands at 20 instead of stopping at 50.
    SendMessage(p, PBM_STEPIT, 0, 0);
    EXPECT_EQ(20, SendMessage(p, PBM_GETPOS, 0, 0));
}

TEST_F(ControlsTest, DateTimePickerTakesDigitsFieldByField) {
    HWND dt = Make(DATETIMEPICK_CLASS, 0, 25, "");
    SYSTEMTIME st;
    st.wYear = 2024;
    st.wMonth = 2;
    st.wDay = 29;
    EXPECT_TRUE(SendMessage(dt, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
    EXPECT_EQ(CString("29.02.2024"), Text(dt));
    // Goes on from the 29th of February of a leap year; the 30th is refused as a whole.
    st.wDay = 30;
    EXPECT_FALSE(SendMessage(dt, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st))); // no such day
    test::Dialog d(host);
    d.focus(25);
    // Two digits complete a field and the next pair goes into the following one: 05 is the day, 03
    // the month. That leaves the year as the current field for the Up key.
    d.keys("0503");
    d.press(VK_UP); // the year field
    SYSTEMTIME got;
    ASSERT_EQ(GDT_VALID, SendMessage(dt, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(5, got.wDay);
    EXPECT_EQ(3, got.wMonth);
    EXPECT_EQ(2025, got.wYear);
    EXPECT_EQ(CString("05.03.2025"), Text(dt));
    int changes = 0;
    for (auto& e : Host::log)
        changes += e == Ntf(25, DTN_DATETIMECHANGE);
    // One for the day, one for the month and one for the year. The date set by the program sends
    // none, nor does the first digit of a field.
    EXPECT_EQ(3, changes);
}

} // namespace
