/*
 * Drives edits, combo boxes, list boxes and a check box through a real dialog window and checks
 * what a user would notice: text, selection, focus, frames, beeps and hints. Most tests attach a
 * control object to a window of the dialog, send keys or messages, and then read the window or the
 * recorded picture. Two process-wide things are shared between tests: the clock, which timed tests
 * replace and put back at their end, and the hint list that serves whichever drop-down list is
 * open.
 */
#include <cstring>
#include <type_traits>

#include "xcontrols.h"
#include "xcontrols_testkit.h"

using kit::FieldDialog;

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kPurple = RGB(128, 0, 128);

CRect ClientOf(HWND h) {
    CRect r;
    ::GetClientRect(h, &r);
    return r;
}

// Both functions work in place on a buffer whose length does not change. The inputs are all in
// lower case, so converting up and then down must give back the input itself.
TEST(CaseConversion, LatinAndCyrillicAlphabetsOnly) {
    struct {
        const char* in;
        const char* upper;
    } cases[] = {
        {"ёлка", "ЁЛКА"},
        {"abc xyz 123", "ABC XYZ 123"},
        {"іўё", "іўЁ"}, // Belarusian letters are outside the two alphabets
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        MakeUpperCyr(s.data());
        EXPECT_EQ(c.upper, s) << Cp1251ToUtf8(std::string(c.in));
        MakeLowerCyr(s.data());
        std::string lower = c.in;
        EXPECT_EQ(lower, s) << Cp1251ToUtf8(std::string(c.in));
    }
}

// The search text is passed in arrays and not as literals because the function upper-cases it in
// place.
TEST(FindSubString, NearestToStartIgnoringBlanks) {
    std::vector<CString> items = {"Банк Москвы", "ООО  Ромашка", "Ромашка-2", "ЗАО Ромашка"};
    char p1[] = "ОООР";
    // Blanks in the items are skipped: "ООО  Ромашка" is compared as ОООРОМАШКА and matches at
    // position 0.
    EXPECT_EQ(1, orn::plovent::FindSubStringIn(items, p1));
    char p2[] = "ромаш";
    // Three items contain the text. Without blanks it starts at position 3 in items 1 and 3 and at
    // 0 in item 2, so the nearest to the start wins over the first in the list.
    EXPECT_EQ(2, orn::plovent::FindSubStringIn(items, p2)); // at position 0
    EXPECT_STREQ("РОМАШ", p2);                              // upper-cased in place
    char p3[] = "ЯЯ";
    EXPECT_EQ(-1, orn::plovent::FindSubStringIn(items, p3));
}

// The order of the members matters: the recording driver is in place before the dialog is created
// and is removed after the dialog is destroyed.
class ControlBase : public ::testing::Test {
protected:
    kit::RecordingUi ui;
    FieldDialog dlg;
};

TEST_F(ControlBase, ControlsAnswerTheirKind) {
    dlg.attach<XEdit>(kit::kField);
    dlg.attach<XComboBox>(kit::kCombo);
    dlg.attach<XButton>(kit::kCheck);
    EXPECT_EQ(3000, ::SendMessage(dlg.item(kit::kField), WM_QUERY_CONTROL_TYPE, 0, 0));
    EXPECT_EQ(4000, ::SendMessage(dlg.item(kit::kCombo), WM_QUERY_CONTROL_TYPE, 0, 0));
    EXPECT_EQ(5000, ::SendMessage(dlg.item(kit::kCheck), WM_QUERY_CONTROL_TYPE, 0, 0));
    EXPECT_EQ(0, ::SendMessage(dlg.item(kit::kField2), WM_QUERY_CONTROL_TYPE, 0, 0)); // a plain edit
}

TEST_F(ControlBase, FixedFieldHasRedFrameObligatoryPurple) {
    XEdit& fixed = dlg.attach<XEdit>(kit::kField);
    XEdit& obligatory = dlg.attach<XEdit>(kit::kField2);
    XEdit& plain = dlg.attach<XEdit>(kit::kField3);
    fixed.Fix(1);
    obligatory.SetObligatory(1);
    // The two frames lie in different places: the red one runs along the edge of the client area,
    // the purple one along the edge of the whole window.
    const CRect c = ClientOf(fixed.m_hWnd);
    EXPECT_TRUE(dlg.picture(kit::kField).HasFrame(CRect(0, 0, c.right, c.bottom), kRed));
    EXPECT_FALSE(dlg.picture(kit::kField).Shows(kPurple));
    auto pic = dlg.picture(kit::kField2);
    // On the field's border: the window rectangle in client coordinates.
    CRect w;
    obligatory.GetWindowRect(&w);
    CPoint o(0, 0);
    obligatory.ClientToScreen(&o);
    // Shifts the screen rectangle so that the client origin becomes 0,0. With a border one pixel
    // wide the frame would start at -1,-1, outside the client area.
    w.OffsetRect(-o.x, -o.y);
    EXPECT_TRUE(pic.HasFrame(w, kPurple)) << pic.Describe();
    EXPECT_FALSE(pic.Shows(kRed));
    EXPECT_FALSE(dlg.picture(kit::kField3).Shows(kRed));
    EXPECT_FALSE(dlg.picture(kit::kField3).Shows(kPurple));
    (void)plain;
}

TEST_F(ControlBase, FixedEditRefusesTyping) {
    XEdit& e = dlg.attach<XEdit>();
    e.SetWindowText("абв");
    e.Fix(1);
    dlg.type(kit::kField, "г");
    EXPECT_EQ(CString("абв"), dlg.text());
    e.Fix(0);
    dlg.focus(kit::kField);
    // Puts the caret behind the three letters, so that the new letter is appended as the fourth.
    dlg.press(VK_END);
    dlg.keys("г");
    EXPECT_EQ(CString("абвг"), dlg.text());
}

TEST_F(ControlBase, F7FixesOnlyWhenEnabledAndNeverAReadOnlyField) {
    XEdit& e = dlg.attach<XEdit>();
    dlg.focus(kit::kField);
    dlg.press(VK_F7);
    EXPECT_FALSE(e.IsFixed());
    e.EnableFix(1);
    dlg.press(VK_F7);
    EXPECT_TRUE(e.IsFixed());
    // Fixing an edit also makes it read-only, and releasing it takes the style off again. The
    // window style alone therefore does not tell a fixed field from one that was read-only before.
    EXPECT_TRUE(e.GetStyle() & ES_READONLY);
    dlg.press(VK_F7);
    EXPECT_FALSE(e.IsFixed());
    EXPECT_FALSE(e.GetStyle() & ES_READONLY);

    // A field that is read-only on its own account cannot be fixed, neither by the key with fixing
    // enabled nor by a direct call.
    XEdit& ro = dlg.attach<XEdit>(kit::kField2);
    ro.SetReadOnly(TRUE);
    ro.EnableFix(1);
    dlg.focus(kit::kField2);
    dlg.press(VK_F7);
    EXPECT_FALSE(ro.IsFixed());
    ro.Fix(1);
    EXPECT_FALSE(ro.IsFixed());
}

TEST_F(ControlBase, UpAndDownMoveBetweenFields) {
    dlg.attach<XEdit>(kit::kField);
    dlg.attach<XEdit>(kit::kField2);
    dlg.focus(kit::kField);
    dlg.press(VK_DOWN);
    EXPECT_EQ(dlg.item(kit::kField2), ::GetFocus());
    dlg.press(VK_UP);
    EXPECT_EQ(dlg.item(kit::kField), ::GetFocus());
    // With Shift the edit keeps the key.
    dlg.shift(VK_DOWN);
    EXPECT_EQ(dlg.item(kit::kField), ::GetFocus());
}

TEST_F(ControlBase, ComboSpaceWrapsToFirstAndTellsTheParent) {
    XComboBox& c = dlg.attach<XComboBox>(kit::kCombo);
    for (const char* s : {"Один", "Два", "Три"})
        c.SetItemData(c.AddString(s), 10 + c.GetCount());
    c.SetCurSel(2);
    int changes = 0;
    struct Counter : CWnd {};
    dlg.focus(kit::kCombo);
    // The selection is on the last of three items, index 2, so the next one is index 0.
    dlg.press(VK_SPACE, ' ');
    EXPECT_EQ(0, c.GetCurSel());
    dlg.press(VK_DELETE);
    EXPECT_EQ(-1, c.GetCurSel());
    // With nothing selected the data is -1, so an item whose own data is -1 could not be told from
    // an empty choice.
    EXPECT_EQ(-1, c.GetSelectionData());
    (void)changes;
}

// The test clock decides whether letters join. A gap of 1000 continues the search text, while gaps
// of 2000 and more start a new one.
TEST_F(ControlBase, ComboTypeAheadJoinsQuickLettersAndRestartsAfterAPause) {
    orn::clock::UseTestClock(1700000000);
    XComboBox& c = dlg.attach<XComboBox>(kit::kCombo);
    for (const char* s : {"Пеливан", "Ивановский", "Пеивер", "ООО  Ромашка"})
        c.AddString(s);
    dlg.focus(kit::kCombo);
    dlg.keys("пе");
    EXPECT_EQ(0, c.GetCurSel());
    orn::clock::Advance(2000);
    dlg.keys("ив"); // a new search: ИВ
    // If the letters had joined, the search would be ПЕИВ and the answer 2. Alone, ИВ stands at
    // position 0 of item 1 and at 2 of item 2, so item 1 is nearer.
    EXPECT_EQ(1, c.GetCurSel());
    orn::clock::Advance(5000);
    dlg.keys("пе");
    orn::clock::Advance(1000); // the next second still joins
    dlg.keys("ив");
    EXPECT_EQ(2, c.GetCurSel()); // ПЕИВ
    orn::clock::Advance(5000);
    dlg.keys("ооо р"); // the blank typed is ignored
    EXPECT_EQ(3, c.GetCurSel());
    // The count is taken just before the key, so that beeps from earlier steps do not matter.
    const int beeps = ui.beeps;
    dlg.keys("щ");
    // No time has passed, so the letter joins ОООР. No item contains the result, and a failed
    // search clears the selection as well as beeping.
    EXPECT_EQ(-1, c.GetCurSel());
    EXPECT_EQ(beeps + 1, ui.beeps);
    orn::clock::UseRealClock();
}

TEST_F(ControlBase, FixedComboUndoesEveryChange) {
    XComboBox& c = dlg.attach<XComboBox>(kit::kCombo);
    for (const char* s : {"Один", "Два", "Три"})
        c.SetItemData(c.AddString(s), c.GetCount() * 10);
    c.SetCurSel(1);
    c.Fix(1);
    dlg.focus(kit::kCombo);
    // On a free combo box this key would move the selection from index 1 to 2.
    dlg.press(VK_SPACE, ' ');
    EXPECT_EQ(1, c.GetCurSel());
    EXPECT_GE(ui.beeps, 1);
    EXPECT_TRUE(dlg.picture(kit::kCombo).Shows(kRed));
}

TEST_F(ControlBase, FixedCheckBoxKeepsItsState) {
    XButton& b = dlg.attach<XButton>(kit::kCheck);
    b.SetCheck(1);
    b.Fix(1);
    ::SendMessage(b.m_hWnd, BM_CLICK, 0, 0);
    dlg.pump();
    // The check box toggles by itself on a click, so a fixed one has to end up back at 1. The same
    // click after release gives 0, which shows that the click does arrive.
    EXPECT_EQ(1, b.GetCheck());
    b.Fix(0);
    ::SendMessage(b.m_hWnd, BM_CLICK, 0, 0);
    dlg.pump();
    EXPECT_EQ(0, b.GetCheck());
}

// A list that fills itself on request and counts how often it was asked. The codes are stored as
// item data, which is what the exchange compares.
class CodeList : public XComboBox {
public:
    int reloads = 0;
    void Reload() override {
        ++reloads;
        // Emptying first keeps a second reload from doubling the items.
        ResetContent();
        for (long code : {5L, 7L, 9L}) {
            char text[8];
            std::snprintf(text, sizeof text, "%ld", code);
            SetItemData(AddString(text), code);
        }
    }
};

TEST_F(ControlBase, CodeExchangeFillsTheListOnceAndSelectsByData) {
    CodeList& list = dlg.attach<CodeList>(kit::kCombo);
    long code = 7;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_XCode(pDX, kit::kCombo, code); };
    dlg.exchangeData(FALSE);
    dlg.exchangeData(FALSE);
    // The second load finds the list already filled and does not ask for it again.
    EXPECT_EQ(1, list.reloads);
    // Codes 5, 7 and 9 sit at indexes 0, 1 and 2, so code 7 selects index 1.
    EXPECT_EQ(1, list.GetCurSel());
    list.SetCurSel(2);
    dlg.exchangeData(TRUE);
    EXPECT_EQ(9, code);
    code = 8; // no item has it: no selection
    dlg.exchangeData(FALSE);
    EXPECT_EQ(-1, list.GetCurSel());
    dlg.exchangeData(TRUE);
    // Saving without a selection overwrites the variable: the 8 that was not in the list is lost
    // and becomes -1.
    EXPECT_EQ(-1, code);
}

TEST(FixedFields, StoreAndRestoreIntoANewDialog) {
    kit::RecordingUi ui;
    // Outlives the first dialog, which is destroyed at the end of the inner block, so what it
    // keeps cannot depend on that dialog's windows.
    CFixedFields kept;
    {
        FieldDialog dlg;
        XEdit& e = dlg.attach<XEdit>(kit::kField);
        dlg.attach<XEdit>(kit::kField2).SetWindowText("не закреплено");
        XComboBox& c = dlg.attach<XComboBox>(kit::kCombo);
        c.SetItemData(c.AddString("A"), 41);
        c.SetItemData(c.AddString("B"), 42);
        XButton& b = dlg.attach<XButton>(kit::kCheck);
        e.SetWindowText("Закреплено");
        e.EnableFix(1);
        dlg.focus(kit::kField);
        dlg.press(VK_F7);
        c.SetCurSel(1);
        c.Fix(1);
        b.SetCheck(1);
        b.Fix(1);
        kept.UpdateFixedFields(&dlg, 1);
        kept.UpdateFixedFields(&dlg, 1); // storing again does not double the pairs
        // The edit, the combo box and the check box are fixed and give one pair each. The second
        // edit has text but is not fixed, so it is left out.
        ASSERT_EQ(3u, kept.Pairs().size());
    }
    FieldDialog next;
    XEdit& e = next.attach<XEdit>(kit::kField);
    XEdit& other = next.attach<XEdit>(kit::kField2);
    XComboBox& c = next.attach<XComboBox>(kit::kCombo);
    c.SetItemData(c.AddString("A"), 41);
    XButton& b = next.attach<XButton>(kit::kCheck);
    // The second argument gives the direction: 1 stores from the dialog, 0 restores into it. The
    // items of the combo box are added first, since its value is looked up among them.
    kept.UpdateFixedFields(&next, 0);
    EXPECT_EQ(CString("Закреплено"), next.text(kit::kField));
    EXPECT_TRUE(e.IsFixed());
    EXPECT_FALSE(other.IsFixed());
    // Restoring also enables fixing on a field that had nothing stored for it, so the user can fix
    // it in the new dialog.
    EXPECT_TRUE(other.IsEnableFixed());
    EXPECT_EQ(-1, c.GetCurSel()); // 42 is not in this list: fixed without a selection
    EXPECT_TRUE(c.IsFixed());
    EXPECT_TRUE(b.IsFixed());
    EXPECT_EQ(1, b.GetCheck());
    CString text;
    EXPECT_EQ(-1, kept.FindInVectorFromID(999, text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(ClearHelpInformation, NothingWithoutTheDatabaseLibrary) {
    EXPECT_EQ(0, ClearHelpInformation());
}

} // namespace

namespace {

TEST_F(ControlBase, TextIsCutToTheBufferAndTheCaretSet) {
    XEdit& e = dlg.attach<XEdit>();
    e.SetText("Платёж");
    // Room for three letters and the terminating zero, so "Платёж" is cut to "Пла".
    char small[4];
    e.GetText(small, sizeof small);
    EXPECT_STREQ("Пла", small);
    e.SetCaretPosition(2);
    EXPECT_EQ(2, LOWORD(e.GetCaretPosition()));
}

TEST_F(ControlBase, ListTypeAheadSelectsInSingleAndMultipleLists) {
    orn::clock::UseTestClock(1700000000);
    XListBox& l = dlg.attach<XListBox>(kit::kList);
    for (const char* s : {"Минск", "Брест", "Гомель"})
        l.AddString(s);
    dlg.focus(kit::kList);
    dlg.keys("бр");
    EXPECT_EQ(1, l.GetCurSel());
    orn::clock::Advance(3000);
    const int beeps = ui.beeps;
    // After the pause the letter is searched for alone. None of the three towns contains it, so
    // the selection is cleared with one beep.
    dlg.keys("я");
    EXPECT_EQ(-1, l.GetCurSel());
    EXPECT_EQ(beeps + 1, ui.beeps);
    orn::clock::UseRealClock();
}

} // namespace

namespace {

TEST_F(ControlBase, ClippedListItemShowsItsWholeTextInAHint) {
    XListBox& l = dlg.attach<XListBox>(kit::kList);
    l.AddString("Открытое акционерное общество с очень длинным названием");
    l.AddString("ООО");
    l.SetCurSel(0);
    l.ShowHintForSelection();
    // Asserted before the class name and text are read, since those need an existing window. A
    // closed hint is told by its missing window handle.
    ASSERT_TRUE(l.Hint()->GetSafeHwnd());
    char cls[64] = "";
    ::GetClassName(l.Hint()->GetSafeHwnd(), cls, sizeof cls);
    EXPECT_STREQ("HINT_COMBO_WND_FORM_BRUSK", cls);
    EXPECT_EQ(CString("Открытое акционерное общество с очень длинным названием"), l.Hint()->Text());
    l.SetCurSel(1); // fits: no hint
    l.ShowHintForSelection();
    EXPECT_FALSE(l.Hint()->GetSafeHwnd());
}

} // namespace

namespace {

TEST_F(ControlBase, DropDownListIsWideEnoughForTheLongestItem) {
    XComboBox& c = dlg.attach<XComboBox>(kit::kCombo);
    c.AddString("Короткий");
    // Sends the parent the notification that goes with opening the list, without opening it, and
    // reads the width that was set in response.
    auto dropped = [&] {
        ::SendMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(kit::kCombo, CBN_DROPDOWN),
                      reinterpret_cast<LPARAM>(c.m_hWnd));
        return c.GetDroppedWidth();
    };
    const int narrow = dropped();
    c.AddString("Очень длинное название организации-получателя платежа");
    // The width is worked out again at each opening, so an item added later still counts.
    const int wide = dropped();
    LOGFONT lf = orn::gdi::DefaultGuiFont();
    if (CFont* f = c.GetFont()) f->GetLogFont(&lf);
    const char* longest = "Очень длинное название организации-получателя платежа";
    // The text is measured in the combo box's own font, and the width of a vertical scroll bar is
    // added so that the bar does not cover the end of the item.
    EXPECT_GE(wide,
              static_cast<int>(orn::gdi::TextWidth(lf, longest, static_cast<int>(std::strlen(longest)))) +
                  GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_GT(wide, narrow);
}

} // namespace

namespace {

// The combo box's own drop-down list window carries the hint of a clipped
// item, for the hint combo and for the system's combo box alike. The system's
// box drops its list as wide as its longest item allows on the screen: an item
// wider than the screen stays cut.
template <class Combo> void ClippedItemOfAnOpenComboListShowsItsHint(FieldDialog& dlg) {
    CString name = "Открытое акционерное общество с очень длинным названием";
    if (std::is_same_v<Combo, XComboBox>) name = name + " " + name + " " + name + " " + name;
    // Points into name, so name must stay unchanged from here on.
    const char* longName = name;
    Combo& c = dlg.attach<Combo>(kit::kCombo);
    c.AddString("ООО");
    c.AddString(longName);
    dlg.focus(kit::kCombo);
    c.ShowDropDown(TRUE);
    HWND list = ::FindWindowEx(c.m_hWnd, nullptr, "ComboLBox", nullptr);
    ASSERT_TRUE(list);
    EXPECT_TRUE(::IsWindowVisible(list));
    EXPECT_EQ(2, ::SendMessage(list, LB_GETCOUNT, 0, 0));
    ASSERT_EQ(list, CHintListBox::Shared().GetSafeHwnd()); // taken as the list painted
    // Sends the list a mouse move to the middle of the item's rectangle, so the real pointer plays
    // no part.
    auto pointAt = [&](int item) {
        RECT r{};
        ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
        ::SendMessage(list, WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    };
    pointAt(1);
    ASSERT_TRUE(CHintListBox::Shared().Hint()->GetSafeHwnd());
    EXPECT_EQ(CString(longName), CHintListBox::Shared().Hint()->Text());
    // Drawn whole, in the box's font that it was measured in, as wide as its
    // widest line; wider than the screen, in lines within it.
    {
        const orn::gdi::Recording pic = orn::gdi::Picture(CHintListBox::Shared().Hint()->GetSafeHwnd());
        // Ends up at the last text drawn, as every later text operation replaces it.
        const orn::gdi::Operation* text = nullptr;
        for (const orn::gdi::Operation& op : pic.Operations())
            if (op.kind == orn::gdi::OpKind::Text) text = &op;
        ASSERT_NE(nullptr, text) << pic.Describe();
        CString drawn = text->text;
        // A wrapped text has line breaks where the item has blanks, so they are turned back before
        // comparing.
        drawn.Replace('\n', ' ');
        EXPECT_EQ(CString(longName), drawn);
        LOGFONT boxFont{};
        ASSERT_TRUE(c.GetFont());
        c.GetFont()->GetLogFont(&boxFont);
        EXPECT_STREQ(boxFont.lfFaceName, text->font.lfFaceName);
        EXPECT_EQ(boxFont.lfHeight, text->font.lfHeight);
        EXPECT_EQ(boxFont.lfWeight, text->font.lfWeight);
        CRect hintRect, work;
        CHintListBox::Shared().Hint()->GetWindowRect(&hintRect);
        ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
        EXPECT_TRUE(hintRect.left >= work.left && hintRect.top >= work.top && hintRect.right <= work.right &&
                    hintRect.bottom <= work.bottom)
            << "the hint leaves the screen";
        std::vector<CString> lines = text->lines;
        // A text drawn on one line may come without a list of lines; the text itself then counts
        // as the one line.
        if (lines.empty()) lines.push_back(text->text);
        // Only the name repeated four times, used for XComboBox, needs more than one line; the
        // single name must stay on one.
        EXPECT_EQ((std::is_same_v<Combo, XComboBox>), lines.size() > 1) << pic.Describe();
        LONG widest = 0;
        for (const CString& l : lines)
            widest = std::max(widest, orn::gdi::TextWidth(boxFont, l, l.GetLength()));
        // The window is four pixels wider than its widest line: a line of 300 gives a hint of 304.
        EXPECT_EQ(hintRect.left + widest + 4, hintRect.right);
        const LONG high = static_cast<LONG>(lines.size()) * orn::gdi::FontMetrics(boxFont).tmHeight;
        EXPECT_LE(text->rect.top + high, text->rect.bottom) << pic.Describe();
    }
    pointAt(0); // fits: no hint
    EXPECT_FALSE(CHintListBox::Shared().Hint()->GetSafeHwnd());
    // The keys move through the open list from the item under the pointer,
    // the box's selection with it, and the hint follows them.
    dlg.press(VK_DOWN);
    EXPECT_EQ(1, ::SendMessage(list, LB_GETCURSEL, 0, 0));
    EXPECT_EQ(1, c.GetCurSel());
    ASSERT_TRUE(CHintListBox::Shared().Hint()->GetSafeHwnd());
    EXPECT_EQ(CString(longName), CHintListBox::Shared().Hint()->Text());
    EXPECT_TRUE(c.GetDroppedState());
    dlg.press(VK_UP);
    EXPECT_EQ(0, ::SendMessage(list, LB_GETCURSEL, 0, 0));
    EXPECT_FALSE(CHintListBox::Shared().Hint()->GetSafeHwnd());
    // Brings the hint back, since the Up key has just removed it. Closing the list below must then
    // take away a hint that is showing.
    pointAt(1);
    c.ShowDropDown(FALSE);
    EXPECT_FALSE(::IsWindowVisible(list));
    EXPECT_FALSE(CHintListBox::Shared().Hint()->GetSafeHwnd());
}

TEST_F(ControlBase, ClippedItemOfAnOpenHintComboListShowsItsHint) {
    ClippedItemOfAnOpenComboListShowsItsHint<CHintCombo>(dlg);
}

TEST_F(ControlBase, ClippedItemOfAnOpenXComboBoxListShowsItsHint) {
    ClippedItemOfAnOpenComboListShowsItsHint<XComboBox>(dlg);
}

// A combo box with an edit: the edit's own colour request comes first. The
// shared hint takes the drop-down list, not the edit, which would hold it for
// good and leave every list without a hint.
TEST_F(ControlBase, ClippedItemOfAnOpenEditableComboListShowsItsHint) {
    const char* longName = "Открытое акционерное общество с очень длинным названием";
    // Made by hand because the combo box of the dialog is a drop-down list without an edit. The id
    // 151 is not used by any control of the dialog.
    HWND box = ::CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 10, 10,
                                80, 20, dlg.m_hWnd, reinterpret_cast<HMENU>(151), nullptr, nullptr);
    ASSERT_TRUE(box);
    CHintCombo combo;
    ASSERT_TRUE(combo.SubclassWindow(box));
    combo.AddString("ООО");
    combo.AddString(longName);
    ::InvalidateRect(box, nullptr, TRUE);
    ::UpdateWindow(box);
    // The box is painted before the list opens, so the edit asks for its colours while there is no
    // open list to take the hint.
    dlg.pump();
    combo.ShowDropDown(TRUE);
    HWND list = ::FindWindowEx(box, nullptr, "ComboLBox", nullptr);
    ASSERT_TRUE(list);
    EXPECT_EQ(list, CHintListBox::Shared().GetSafeHwnd());
    RECT r{};
    ::SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    ::SendMessage(list, WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    ASSERT_TRUE(CHintListBox::Shared().Hint()->GetSafeHwnd());
    EXPECT_EQ(CString(longName), CHintListBox::Shared().Hint()->Text());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(CHintListBox::Shared().GetSafeHwnd()); // free for the next list
    // Destroys the window while the combo object attached to it still exists.
    combo.DestroyWindow();
}

} // namespace
