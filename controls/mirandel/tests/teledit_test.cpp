/*
 * Exercises the two phone fields, TelEdit with its fixed "+375 " prefix and MultiTelEdit with a
 * configurable mask. Two tests call the static ValidateValue directly; most others put a field
 * into a modal Form. There the script is handed to ui.onDialog first, runs while DoModal is
 * active, and finds the field already filled from value by the DDX exchange. After OK the same
 * exchange has written the field's text back, which is why value is checked once DoModal has
 * returned.
 */
#include "teledit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "stdres_testform.h"

using namespace i2test;

TEST(TelEditCheck, BelarusianNumbersAndTheirFaults) {
    struct Case {
        const char* value;
        int valid;
        // Stays empty for a refused value as well as for an empty one, so the valid flag is what
        // tells the two apart.
        const char* formatted;
        const char* message;
        const char* hint;
    } cases[] = {
        {"375291234567", 1, "+375 291234567", "", ""},
        {"+375291234567", 1, "+375 291234567", "", ""},
        {"+375 441234567", 1, "+375 441234567", "", ""},
        {"+375 171234567", 1, "+375 171234567", "", ""},
        {"", 1, "", "", ""},
        {"80291234567", 0, "", "Номер телефона должен начинаться на +375 либо 375",
         "Неверный формат +375 XXXXXXXXX"},
        {"+375 29123456", 0, "", "Номер телефона должен иметь формат +375 XXXXXXXXX",
         "Неверный формат +375 XXXXXXXXX"},
        {"+375 29123456x", 0, "", "Номер телефона должен содержать только цифры",
         "Неверный формат +375 XXXXXXXXX"},
        {"+375 301234567", 0, "", "Номер телефона содержит неверный код", "Неверный код оператора (региона)"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that text left by one case cannot satisfy the next.
        CString formatted, message, hint;
        EXPECT_EQ(c.valid, TelEdit::ValidateValue(c.value, formatted, message, hint)) << c.value;
        EXPECT_EQ(CString(c.formatted), formatted) << c.value;
        EXPECT_EQ(CString(c.message), message) << c.value;
        EXPECT_EQ(CString(c.hint), hint) << c.value;
    }
}

TEST(MultiTelEditCheck, DigitsWhereTheMaskHasPlaceholders) {
    // Twelve placeholders in groups of 3, 2 and 7, with trimmers at positions 3 and 6, make 14
    // characters.
    const CString mask = "___(__)_______";
    CString f, message, hint;
    EXPECT_EQ(1, MultiTelEdit::ValidateValue("", f, message, hint, mask));
    // The untouched mask counts as an empty number, and that is valid, just like the empty string.
    EXPECT_EQ(1, MultiTelEdit::ValidateValue(mask, f, message, hint, mask));
    EXPECT_EQ(1, MultiTelEdit::ValidateValue("375(29)1234567", f, message, hint, mask));
    EXPECT_EQ(1,
              MultiTelEdit::ValidateValue("375-29-1234567", f, message, hint, mask)); // trimmers not compared
    // Here the length is right but the last placeholder is still open; the "375(29)" below breaks
    // off after 7 of the 14 characters. Both must be refused.
    EXPECT_EQ(0, MultiTelEdit::ValidateValue("375(29)123456_", f, message, hint, mask));
    EXPECT_EQ(CString("Номер телефона должен иметь формат: ___(__)_______"), message);
    EXPECT_EQ(CString("Неверный формат ___(__)_______"), hint);
    EXPECT_EQ(0, MultiTelEdit::ValidateValue("375(29)", f, message, hint, mask));
}

// ---------------------------------------------------------------- TelEdit

TEST(PhoneFields, MadeByTheirNamesAsEditFields) {
    for (const char* name : {"TelEdit", "MultiTelEdit"}) {
        // CreateObject finds the class by its name at run time and hands over a heap object, which
        // the unique_ptr then owns.
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
        ASSERT_TRUE(object) << name;
        EXPECT_STREQ(name, object->GetRuntimeClass()->m_lpszClassName);
        EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(XEdit))) << name;
    }
}

// The order of the members matters: form keeps a reference to edit, and its exchange reaches value
// through this. Being declared last, form is destroyed first, while both still exist. A test that
// wants a stored number sets value before DoModal, because the exchange reads it when the dialog
// opens.
class TelField : public ::testing::Test {
protected:
    test::ScriptedUi ui;
    TelEdit edit;
    CString value;
    Form form{kEditForm, edit, [this](CDataExchange* pDX) { DDX_Tel(pDX, kField, value); }};
};

TEST_F(TelField, DigitsOverwriteFromTheFirstDigitAndTheValueIsSaved) {
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.click(kField); // anywhere: the caret goes before the first digit
        EXPECT_EQ(CString("+375 _________"), d.text(kField));
        // The prefix "+375 " takes positions 0 to 4, so the first digit position is 5 and the nine
        // digits end before 14.
        EXPECT_EQ(5, Sel(d.item(kField)).second);
        // Seven of these eight characters are digits. The "x" is refused without using up a
        // position, so the digits fill 5 to 11 and two placeholders remain.
        d.keys("29123x45");
        EXPECT_EQ(CString("+375 2912345__"), d.text(kField));
        d.press(VK_BACK);
        d.press(VK_BACK);
        EXPECT_EQ(CString("+375 29123____"), d.text(kField));
        // Position 6 holds the 9 of "29123"; removing it pulls "123" one place left and gives
        // "2123".
        SetSel(d.item(kField), 6, 6);
        d.press(VK_DELETE); // the digits behind move left
        EXPECT_EQ(CString("+375 2123_____"), d.text(kField));
        d.press(VK_HOME);
        d.press(VK_LEFT); // never into "+375 "
        EXPECT_EQ(5, Sel(d.item(kField)).second);
        // Typing overwrites: "29" turns "2123" into "2923", and the seven digits from position 7
        // then replace the "23" and fill the rest.
        d.keys("29");
        SetSel(d.item(kField), 7, 7);
        d.keys("1234567");
        d.press(VK_TAB);
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("+375 291234567"), value);
    EXPECT_GE(ui.beeps(), 1); // the letter
}

TEST_F(TelField, LeavingAShortNumberKeepsTheFocusAndShowsTheHint) {
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.click(kField);
        d.keys("29123");
        d.press(VK_TAB);
        EXPECT_EQ(kField, d.focusId());
        // A refused number is selected from the first digit to the end, leaving out the prefix, so
        // that typing replaces the digits.
        EXPECT_EQ(std::make_pair(5, 14), Sel(d.item(kField)));
        ASSERT_NE(nullptr, edit.GetInfoWnd());
        EXPECT_TRUE(edit.GetInfoWnd()->IsWindowVisible());
        EXPECT_EQ(CString(" Неверный формат +375 XXXXXXXXX "), edit.GetInfoWnd()->GetText());
        d.click(IDCANCEL); // Cancel is let through
    });
    EXPECT_EQ(IDCANCEL, form.DoModal());
    // Leaving the field reports the fault through the hint window alone; a message box belongs to
    // the exchange on OK.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(edit.GetInfoWnd()->GetSafeHwnd()); // the hint goes with the form
}

// A refused number keeps the focus, and the user gets out by a correction
// (Ctrl+A and BackSpace empty the field, Ctrl+A and a number replace it) or
// by Escape.
TEST_F(TelField, ARefusedNumberIsLeftByACorrectionOrByEscape) {
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.click(kField);
        d.keys("29123");
        d.press(VK_TAB);
        ASSERT_EQ(kField, d.focusId());
        d.press('A', test::Ctrl);
        // Ctrl+A takes the prefix into the selection as well, unlike the 5 to 14 of a refusal. The
        // deletion and the typing that follow must still keep "+375 " in place.
        EXPECT_EQ(std::make_pair(0, 14), Sel(d.item(kField)));
        d.press(VK_BACK);
        EXPECT_EQ(CString("+375 _________"), d.text(kField));
        // An emptied field counts as no number, so it may be left, while the five digits before it
        // were refused.
        d.press(VK_TAB);
        EXPECT_NE(kField, d.focusId()) << "an emptied field keeps the focus";
        d.click(kField);
        d.keys("29123");
        d.press(VK_TAB);
        ASSERT_EQ(kField, d.focusId());
        d.press('A', test::Ctrl);
        d.keys("291234567");
        EXPECT_EQ(CString("+375 291234567"), d.text(kField));
        d.press(VK_TAB);
        EXPECT_NE(kField, d.focusId());
        d.click(kField);
        // The last digit, at position 13, is selected for the letter and BackSpace; the Tab after
        // them must be refused again, which sets the scene for Escape.
        SetSel(d.item(kField), 13, 14);
        d.keys("x");
        d.press(VK_BACK);
        d.press(VK_TAB);
        ASSERT_EQ(kField, d.focusId());
        d.press(VK_ESCAPE);
        EXPECT_TRUE(d.ended()) << "Escape does not leave a refused field";
        // Cancel closes the form when Escape did not, so the DoModal below can still return and
        // the failure is reported.
        if (!d.ended()) d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, form.DoModal());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TelField, AnUntouchedEmptyFieldIsNotModifiedAndEmptiedOnLeaving) {
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.click(kField);
        EXPECT_EQ(CString("+375 _________"), d.text(kField));
        d.press(VK_TAB);
        // The layout shown on focus is only an aid for typing. It must be gone on leaving and must
        // not count as a change, or a user merely tabbing through would mark the form as edited.
        EXPECT_EQ(CString(""), d.text(kField));
        EXPECT_FALSE(SendMessage(d.item(kField), EM_GETMODIFY, 0, 0));
        EXPECT_EQ(kOther, d.focusId());
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString(""), value);
}

TEST_F(TelField, PasteTakesAValidNumberFormattedAndUndoesAWrongOne) {
    // Stored without plus and blank; the exchange shows it in the full format.
    value = "375441112233";
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("+375 441112233"), d.text(kField));
        d.focus(kField);
        // This number starts with neither +375 nor 375, so the paste is undone and the earlier
        // number comes back.
        ui.SetClipboardText("80291234567");
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("+375 441112233"), d.text(kField));
        ui.SetClipboardText("375 291234567");
        // With a bare caret in the middle, a valid paste replaces the whole number instead of
        // being inserted at position 9.
        SetSel(d.item(kField), 9, 9);
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("+375 291234567"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("+375 291234567"), value);
}

TEST_F(TelField, ExchangeShowsAStoredWrongNumberAsAnEmptyField) {
    // The length and prefix are right, but the code 30 is refused by the check, as in the table of
    // the first test.
    value = "+375 301234567";
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        // The field has the focus: the empty layout, nothing of the stored text.
        EXPECT_EQ(CString("+375 _________"), d.text(kField));
        d.click(IDCANCEL);
    });
    form.DoModal();
}

TEST_F(TelField, FixedFieldRefusesDigitsAndIsFramedRed) {
    value = "+375 291234567";
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        // Fix comes after the form has opened, so the stored number is already in the field when
        // it is locked.
        edit.Fix(1);
        d.focus(kField);
        // The caret stands before the first digit, where an unlocked field would take the 4 over
        // the 2 and Delete would pull the digits left.
        SetSel(d.item(kField), 5, 5);
        d.keys("4");
        d.press(VK_DELETE);
        EXPECT_EQ(CString("+375 291234567"), d.text(kField));
        HWND h = d.item(kField);
        // Invalidating and updating forces the paint to happen now, before the pixels of the frame
        // are read.
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        RECT rc;
        GetClientRect(h, &rc);
        EXPECT_TRUE(orn::gdi::Picture(h).HasFrame(RECT{0, 0, rc.right, rc.bottom}, RGB(255, 0, 0)));
        // Locking stops the typing, not the exchange: OK still saves the number unchanged.
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("+375 291234567"), value);
}

// ---------------------------------------------------------------- MultiTelEdit

class MultiTelField : public ::testing::Test {
protected:
    test::ScriptedUi ui;
    MultiTelEdit edit;
    CString value;
    // Set up like TelField, with DDX_MTel as the exchange; form again comes last because it refers
    // to edit and value.
    Form form{kEditForm, edit, [this](CDataExchange* pDX) { DDX_MTel(pDX, kField, value); }};
};

TEST_F(MultiTelField, TenDigitsFillTheGroupsOverTheTrimmers) {
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.click(kField);
        EXPECT_EQ(CString("___(__)_______"), d.text(kField));
        // The ten digits fill 3, 2 and 5 positions, and the caret steps over both trimmers, which
        // puts it at 10 + 2 = 12.
        d.keys("1234567890");
        EXPECT_EQ(CString("123(45)67890__"), d.text(kField));
        EXPECT_EQ(12, Sel(d.item(kField)).second);
        d.press(VK_TAB); // two digits missing
        EXPECT_EQ(kField, d.focusId());
        EXPECT_EQ(CString(" Неверный формат ___(__)_______ "), edit.GetInfoWnd()->GetText());
        EXPECT_TRUE(edit.GetInfoWnd()->IsWindowVisible());
        // The refusal may have moved the selection, so the caret is put back on the first open
        // position before the last two digits are typed.
        SetSel(d.item(kField), 12, 12);
        d.keys("12");
        d.press(VK_TAB);
        EXPECT_EQ(kOther, d.focusId());
        EXPECT_FALSE(edit.GetInfoWnd()->IsWindowVisible());
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("123(45)6789012"), value);
    EXPECT_FALSE(edit.GetInfoWnd()->GetSafeHwnd()); // the hint goes with the form
}

TEST_F(MultiTelField, PasteFillsExactlyTheSelectedDigitPositions) {
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        HWND h = d.item(kField);
        d.focus(kField);
        SetSel(h, 0, 14); // the whole mask
        // Plus, blanks, brackets and hyphens are dropped; the twelve digits left match the twelve
        // selected placeholders exactly.
        ui.SetClipboardText("+375 (29) 123-45-67");
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("375(29)1234567"), d.text(kField));
        // The selection from 4 to 6 covers two digit positions, so the three digits "445" are
        // refused whole rather than cut. The text stays, and the selection collapses to a caret at
        // its end.
        SetSel(h, 4, 6); // the middle group
        ui.SetClipboardText("445");
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("375(29)1234567"), d.text(kField));
        EXPECT_EQ(std::make_pair(6, 6), Sel(h));
        SetSel(h, 4, 6);
        ui.SetClipboardText("44");
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("375(44)1234567"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("375(44)1234567"), value);
}

TEST_F(MultiTelField, APlusFormatKeepsTheCaretBehindThePlus) {
    // The groups of 3, 2 and 7 appear in the mask as runs of placeholders, and this call gives it
    // a leading plus. The format is set before the dialog opens, so the exchange already measures
    // value against the new mask.
    edit.SetPhoneFormat(3, 2, 7, 1);
    EXPECT_EQ(CString("+___(__)_______"), edit.GetMask());
    value = "+375(29)1234567";
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("+375(29)1234567"), d.text(kField));
        d.click(kField);
        // The plus occupies position 0, so the first digit position is 1. Left, Home and BackSpace
        // must all stop there.
        EXPECT_EQ(1, Sel(d.item(kField)).second);
        d.press(VK_LEFT);
        d.press(VK_HOME);
        EXPECT_EQ(1, Sel(d.item(kField)).second);
        d.press(VK_BACK);
        EXPECT_EQ(CString("+375(29)1234567"), d.text(kField));
        // The 8 overwrites the 3 in place; nothing behind it moves.
        d.keys("8");
        EXPECT_EQ(CString("+875(29)1234567"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("+875(29)1234567"), value);
}

TEST_F(MultiTelField, ExchangeShowsOnlyAValueThatFitsTheMask) {
    // Twelve digits without trimmers are shorter than the 14 characters of the mask, so the field
    // shows the empty mask. TelEdit, in contrast, accepts a number written without separators.
    value = "375291234567";
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("___(__)_______"), d.text(kField));
        d.click(IDCANCEL);
    });
    form.DoModal();
}

TEST_F(MultiTelField, DeleteInTheFirstGroupPullsTheDigitsOverTheTrimmers) {
    value = "123(45)6789012";
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        HWND h = d.item(kField);
        // Position 1 holds the 2. Without it the remaining digits are dealt out again: 1, 3, 4,
        // then 5, 6, then 7, 8, 9, 0, 1, 2, which leaves the last placeholder open.
        SetSel(h, 1, 1);
        d.press(VK_DELETE);
        EXPECT_EQ(CString("134(56)789012_"), d.text(kField));
        EXPECT_EQ(1, Sel(h).second);
        SetSel(h, 9, 9); // in the last group Delete changes nothing
        d.press(VK_DELETE);
        EXPECT_EQ(CString("134(56)789012_"), d.text(kField));
        d.click(IDCANCEL);
    });
    form.DoModal();
}

// ---------------------------------------------------------------- both: exchange and clearing

// Enter presses OK with the focus still in the field: the exchange must refuse
// a number the field calls incomplete, keep the text and stay on the field.
TEST_F(TelField, OkWithAnIncompleteNumberKeepsTheFormOpenOnTheField) {
    // The answer for the message box is given in advance, because the box comes up in the middle
    // of the script when Enter is pressed.
    ui.answer(IDOK);
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.click(kField);
        d.keys("29123");
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(kField, d.focusId());
        EXPECT_EQ(CString("+375 29123____"), d.text(kField));
        // Five digits fill 5 to 9, so 10 is the first open position and "4567" completes the
        // number.
        SetSel(d.item(kField), 10, 10);
        d.keys("4567");
        d.press(VK_RETURN);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("+375 291234567"), value);
    // The first Enter brings the one message; the second goes through without another.
    ASSERT_EQ(1u, ui.messages().size());
    // The text already has its full 14 characters, so the open placeholders are reported as
    // characters that are not digits rather than as a wrong length.
    EXPECT_EQ(CString("Номер телефона должен содержать только цифры"), ui.messages()[0].text);
}

TEST_F(MultiTelField, OkWithAnIncompleteNumberKeepsTheFormOpenOnTheField) {
    ui.answer(IDOK);
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.click(kField);
        d.keys("12345");
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(kField, d.focusId());
        EXPECT_EQ(CString("123(45)_______"), d.text(kField));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, form.DoModal());
    // The refused exchange and the Cancel after it must leave the variable as it was.
    EXPECT_EQ(CString(""), value);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Номер телефона должен иметь формат: ___(__)_______"), ui.messages()[0].text);
}

// Clearing a number is a change: leaving the emptied field keeps the modified flag.
TEST(PhoneFieldsCleared, ClearingANumberIsSeenAsAChange) {
    struct Case {
        const char* name;
        // A factory, so that each case gets a new field for its own form.
        std::function<std::unique_ptr<XEdit>()> make;
        std::function<void(CDataExchange*, CString&)> exchange;
        const char* stored;
    } cases[] = {
        {"TelEdit", [] { return std::make_unique<TelEdit>(); },
         [](CDataExchange* pDX, CString& v) { DDX_Tel(pDX, kField, v); }, "+375 291234567"},
        {"MultiTelEdit", [] { return std::make_unique<MultiTelEdit>(); },
         [](CDataExchange* pDX, CString& v) { DDX_MTel(pDX, kField, v); }, "123(45)6789012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedUi ui;
        // Declared before form, which holds a reference to the field, so the field outlives it.
        std::unique_ptr<XEdit> edit = c.make();
        CString value = c.stored;
        bool modified = false;
        Form form{kEditForm, *edit, [&](CDataExchange* pDX) { c.exchange(pDX, value); }};
        ui.onDialog(kEditForm, [&](test::Dialog& d) {
            d.click(kField);
            // An end of -1 selects everything, prefix or trimmers included.
            SetSel(d.item(kField), 0, -1);
            d.press(VK_DELETE);
            d.press(VK_TAB);
            EXPECT_EQ(kOther, d.focusId());
            EXPECT_EQ(CString(""), d.text(kField));
            // Read before OK, since the window that holds the flag is gone once the form has
            // closed.
            modified = SendMessage(d.item(kField), EM_GETMODIFY, 0, 0) != 0;
            d.click(IDOK);
        });
        ASSERT_EQ(IDOK, form.DoModal());
        EXPECT_TRUE(modified);
        EXPECT_EQ(CString(""), value);
    }
}
