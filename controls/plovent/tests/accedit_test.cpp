/*
 * Drives the account fields inside a test dialog with focus, keys, paste and data exchange, and
 * compares the shown text, caret, selection and modified mark. A test attaches one field to the
 * dialog first and then acts on it, and the focus is what puts the zero layout or the placeholders
 * into an empty field. Message boxes are recorded by the fixture instead of waiting for a user.
 */
#include "accedit.h"
#include "xcontrols_testkit.h"

using kit::FieldDialog;

namespace {

class AccountFields : public ::testing::Test {
protected:
    // The recorder is declared before the dialog, so it is built first and destroyed last.
    kit::RecordingUi ui;
    FieldDialog dlg;
};

// The layout has 15 places with blanks at 4 and 13. After "5" and "123" places 0 to 3 are filled,
// and the caret passes the blank to 5. Backspace from there crosses the blank and zeroes the digit
// at 3, turning 5123 into 5120.
TEST_F(AccountFields, DigitsOverwriteTheLayoutAndStepOverBlanks) {
    dlg.attach<AccEdit>();
    dlg.focus(kit::kField);
    EXPECT_EQ(CString("0000 00000000 0"), dlg.text());
    EXPECT_EQ(std::make_pair(0, 15), dlg.selection());
    dlg.keys("5");
    EXPECT_EQ(CString("5000 00000000 0"), dlg.text());
    EXPECT_EQ(1, dlg.caret());
    dlg.keys("123");
    EXPECT_EQ(5, dlg.caret());
    dlg.press(VK_BACK, '\b'); // back over the blank
    EXPECT_EQ(CString("5120 00000000 0"), dlg.text());
    EXPECT_EQ(3, dlg.caret());
    dlg.select(kit::kField, 4, 4);
    dlg.keys("9"); // on the blank: the next digit takes it
    EXPECT_EQ(CString("5120 90000000 0"), dlg.text());
    dlg.select(kit::kField, 4, 4);
    dlg.keys(" "); // Space at the blank clears the first client digit
    EXPECT_EQ(CString("5120 00000000 0"), dlg.text());
    EXPECT_EQ(6, dlg.caret());
    dlg.select(kit::kField, 0, 3);
    dlg.keys("a"); // a letter over a selection changes nothing
    EXPECT_EQ(CString("5120 00000000 0"), dlg.text());
    EXPECT_EQ(std::make_pair(0, 3), dlg.selection());
    dlg.select(kit::kField, 1, 1);
    dlg.press(VK_DELETE); // in place, nothing shifts
    EXPECT_EQ(CString("5020 00000000 0"), dlg.text());
    EXPECT_EQ(1, dlg.caret());
    dlg.select(kit::kField, 3, 3);
    dlg.press(VK_RIGHT); // over the blank
    EXPECT_EQ(5, dlg.caret());
}

// A whole account is thirteen digits without blanks.
TEST_F(AccountFields, PasteTakesOnlyAWholeAccount) {
    dlg.attach<AccEdit>();
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, 0);
    dlg.paste(kit::kField, "3012123456789");
    EXPECT_EQ(CString("3012 12345678 9"), dlg.text());
    struct {
        const char* clip;
        const char* shown;
    } cases[] = {
        {"12345", "3012 12345678 9"},          // too short: undone
        {"30121234567890", "3012 12345678 9"}, // fourteen characters: undone
        {"0000000000000", "0000 00000000 0"},  // the zero account in full is taken
    };
    // The cases share one field, so their order matters: the refused texts must find 3012 still
    // shown, and the zero account, which replaces it, comes last.
    for (const auto& c : cases) {
        dlg.select(kit::kField, 0, 0);
        dlg.paste(kit::kField, c.clip);
        EXPECT_EQ(CString(c.shown), dlg.text()) << c.clip;
    }
}

// An untouched zero is emptied without a mark, because the value did not change; clearing a real
// account ends in the same empty text but sets the mark. With SetZeroShow(1) the zeros stay.
TEST_F(AccountFields, LeavingAZeroEmptiesAndMarksOnlyAChange) {
    AccEdit& a = dlg.attach<AccEdit>();
    dlg.focus(kit::kField);
    dlg.leave();
    EXPECT_EQ(CString(""), dlg.text());
    EXPECT_FALSE(dlg.modified());
    a.SetValue(Account("3012123456789"));
    dlg.focus(kit::kField);
    // An end of -1 selects the whole text.
    dlg.select(kit::kField, 0, -1);
    dlg.press(VK_DELETE);
    dlg.leave();
    EXPECT_EQ(CString(""), dlg.text());
    EXPECT_TRUE(dlg.modified());
    a.SetZeroShow(1);
    dlg.focus(kit::kField);
    dlg.leave();
    EXPECT_EQ(CString("0000 00000000 0"), dlg.text());
}

TEST_F(AccountFields, ExchangeAndSubtype) {
    AccEdit& a = dlg.attach<AccEdit>();
    EXPECT_EQ(9401, ::SendMessage(a.m_hWnd, WM_QUERY_CONTROL_SUBTYPE, 0, 0));
    EXPECT_EQ(3000, ::SendMessage(a.m_hWnd, WM_QUERY_CONTROL_TYPE, 0, 0));
    Account value;
    // The exchange keeps a reference to value, so it may run only while this test's locals live.
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Account(pDX, kit::kField, value); };
    dlg.exchangeData(FALSE);
    EXPECT_EQ(CString(""), dlg.text());
    dlg.type(kit::kField, "3012123456789");
    EXPECT_TRUE(dlg.modified());
    dlg.exchangeData(TRUE);
    // The typed digits had no blanks, yet they equal the account written with them.
    EXPECT_TRUE(value == Account("3012 12345678 9"));
    dlg.exchangeData(FALSE);
    EXPECT_EQ(CString("3012 12345678 9"), dlg.text());
}

TEST_F(AccountFields, MaskedAccountKeepsItsPlaceholders) {
    AccMaskEdit& a = dlg.attach<AccMaskEdit>();
    dlg.focus(kit::kField);
    EXPECT_EQ(CString("xxxx xxxxxxxx x"), dlg.text());
    dlg.keys("30");
    EXPECT_EQ(CString("30xx xxxxxxxx x"), dlg.text());
    dlg.press(VK_BACK, '\b');
    EXPECT_EQ(CString("3xxx xxxxxxxx x"), dlg.text());
    dlg.leave();
    EXPECT_EQ(CString("3xxx xxxxxxxx x"), dlg.text()); // no emptying, no check
    // A partly filled mask reads as the zero account.
    EXPECT_TRUE(a.GetValue() == 0);
    // Fixing is enabled first, so that the field staying unfixed is due to the key and not to a
    // switched-off feature.
    a.EnableFix(1);
    dlg.focus(kit::kField);
    dlg.press(VK_F7); // reaches the base as a blank: never fixes
    EXPECT_FALSE(a.IsFixed());
}

// The groups are 5, 4, 8 and 1 digits with blanks at 5, 10 and 19. Nine digits fill the first two
// groups, places 0 to 9, and the caret passes the blank at 10 to stop at 11.
TEST_F(AccountFields, OffBalanceAccount) {
    NBAccEdit& a = dlg.attach<NBAccEdit>();
    dlg.focus(kit::kField);
    EXPECT_EQ(CString("00000 0000 00000000 0"), dlg.text());
    dlg.keys("123456789");
    EXPECT_EQ(CString("12345 6789 00000000 0"), dlg.text());
    EXPECT_EQ(11, dlg.caret());
    dlg.leave();
    EXPECT_TRUE(dlg.modified());
    EXPECT_EQ(9401, ::SendMessage(a.m_hWnd, WM_QUERY_CONTROL_SUBTYPE, 0, 0));
    NBAccount value;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_NBAccount(pDX, kit::kField, value); };
    dlg.exchangeData(TRUE);
    EXPECT_TRUE(value == NBAccount("123456789000000000"));
    // Without the selection library the user is told and the value stays.
    a.Holvedrinount();
    // Stops the test here if no box came, since the next lines index the first one.
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Не могу загрузить Holvedrin.dll"), ui.boxes[0].text);
    EXPECT_EQ(CString("Ошибка"), ui.boxes[0].caption);
    EXPECT_EQ(CString("12345 6789 00000000 0"), dlg.text());
}

// A read-only field keeps its text under Delete as well.
TEST_F(AccountFields, ReadOnlyOffBalanceAccountIgnoresDelete) {
    NBAccEdit& a = dlg.attach<NBAccEdit>();
    a.SetValue(NBAccount("123456789000000001"));
    a.SetReadOnly(TRUE);
    dlg.focus(kit::kField);
    // The selection covers five nonzero digits, so a Delete that got through would show.
    dlg.select(kit::kField, 0, 5);
    dlg.press(VK_DELETE);
    EXPECT_EQ(CString("12345 6789 00000000 1"), dlg.text());
}

// The value is set before the field is fixed; after that neither a digit nor Delete may alter it.
TEST_F(AccountFields, FixedAccountRefusesKeysAndShowsTheRedFrame) {
    AccEdit& a = dlg.attach<AccEdit>();
    a.SetValue(Account("3012123456789"));
    a.Fix(1);
    dlg.focus(kit::kField);
    dlg.keys("7");
    dlg.press(VK_DELETE);
    EXPECT_EQ(CString("3012 12345678 9"), dlg.text());
    EXPECT_TRUE(dlg.picture().Shows(RGB(255, 0, 0)));
}

} // namespace
