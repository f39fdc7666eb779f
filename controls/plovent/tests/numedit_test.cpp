/*
 * Drives the number, decimal and money fields through a test dialog as a user would: typing,
 * pasting, copying, leaving the field and exchanging data with variables. Message boxes and beeps
 * are recorded, so a test can tell a silent refusal from one with a message. A money field shows
 * plain text while it has the focus and grouped text after it loses it, so the expected text
 * depends on where the focus is. The last test creates fields of many classes by name to check one
 * rule on them all.
 */
#include "numedit.h"

#include <memory>
#include <string>

#include "accedit.h"
#include "dateedit.h"
#include "ibanedit.h"
#include "stredit.h"
#include "xcontrols_testkit.h"

using kit::FieldDialog;

namespace {

class NumberFields : public ::testing::Test {
protected:
    kit::RecordingUi ui;
    FieldDialog dlg;
};

TEST_F(NumberFields, MoneyShowsPlainWhileEditedAndGroupedAfter) {
    MoneyEdit& m = dlg.attach<MoneyEdit>();
    m.SetValue(Money(1234.5));
    EXPECT_EQ(CString("1,234.50"), dlg.text());
    dlg.focus(kit::kField);
    EXPECT_EQ(CString("1234.50"), dlg.text());
    // Entering the field selects all seven characters of 1234.50, so the next key replaces the
    // amount.
    EXPECT_EQ(std::make_pair(0, 7), dlg.selection());
    dlg.leave();
    EXPECT_EQ(CString("1,234.50"), dlg.text());
    // Switching between grouped and plain text is not an edit and must not mark the field as
    // changed.
    EXPECT_FALSE(dlg.modified());
    dlg.type(kit::kField, "99");
    EXPECT_EQ(CString("99.00"), dlg.text());
    EXPECT_TRUE(dlg.modified());
}

TEST_F(NumberFields, MoneyTypingRules) {
    dlg.attach<MoneyEdit>();
    dlg.focus(kit::kField);
    dlg.keys("12,"); // the comma becomes the point
    EXPECT_EQ(CString("12."), dlg.text());
    EXPECT_EQ(3, dlg.caret());
    dlg.keys("34");
    dlg.keys("5"); // a third decimal is refused
    EXPECT_EQ(CString("12.34"), dlg.text());
    dlg.select(kit::kField, 0, 0);
    dlg.keys("."); // a second point only moves the caret behind the first
    EXPECT_EQ(3, dlg.caret());
    dlg.select(kit::kField, 0, 0);
    // The limit of two decimals counts only digits behind the point, so a full fraction does not
    // block this one.
    dlg.keys("9"); // before the integer part a digit is taken
    EXPECT_EQ(CString("912.34"), dlg.text());
    dlg.keys("-a"); // no sign and no letters
    EXPECT_EQ(CString("912.34"), dlg.text());
}

TEST_F(NumberFields, AmountAboveTheLimitIsRefusedWithTheMessage) {
    dlg.attach<MoneyEdit>();
    dlg.focus(kit::kField);
    dlg.keys("922337203685476");
    // These fifteen digits equal the limit exactly and pass. One more 9 would make
    // 9223372036854769, which is over it, so the key is dropped and the text stays.
    EXPECT_TRUE(ui.boxes.empty());
    dlg.keys("9");
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Максимальное значение суммы 922,337,203,685,476.00"), ui.boxes[0].text);
    EXPECT_EQ(CString("922337203685476"), dlg.text());
}

TEST_F(NumberFields, LongMoneyTextRefusesEvenBackspaceButDeleteWorks) {
    dlg.attach<MoneyEdit>();
    // Set directly, because typing would stop at the limit long before sixteen whole digits.
    dlg.setText(kit::kField, "1234567890123456.00"); // 19 characters
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 19, 19);
    // Windows delivers BackSpace to an edit control as a character but Delete only as a key press,
    // so the two can meet different checks.
    dlg.press(VK_BACK, '\b');
    EXPECT_EQ(19, dlg.text().GetLength());
    dlg.select(kit::kField, 0, 0);
    dlg.press(VK_DELETE);
    EXPECT_EQ(CString("234567890123456.00"), dlg.text());
}

TEST_F(NumberFields, InvalidMoneyOnLeavingIsReportedAndKept) {
    dlg.attach<MoneyEdit>();
    dlg.focus(kit::kField);
    dlg.setText(kit::kField, "12,3x");
    dlg.leave();
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Неверное значение суммы!"), ui.boxes[0].text);
    EXPECT_EQ(CString("Денежная сумма"), ui.boxes[0].caption);
    // The wrong text is neither cleared nor reformatted, so it can still be corrected.
    EXPECT_EQ(CString("12,3x"), dlg.text());
    EXPECT_TRUE(dlg.modified());
}

TEST_F(NumberFields, ZeroShowDecidesWhatAZeroLeavesBehind) {
    NumEdit& n = dlg.attach<NumEdit>(kit::kField);
    FloatEdit& f = dlg.attach<FloatEdit>(kit::kField2);
    MoneyEdit& m = dlg.attach<MoneyEdit>(kit::kField3);
    // The same steps run for each kind of field; only the form of its zero differs, as the
    // whole-number field has no decimals.
    struct Case {
        int id;
        XEdit* field;
        const char* shown;
    } cases[] = {{kit::kField, &n, "0"}, {kit::kField2, &f, "0.00"}, {kit::kField3, &m, "0.00"}};
    for (const auto& c : cases) {
        dlg.type(c.id, "0");
        EXPECT_EQ(CString(c.shown), dlg.text(c.id)) << c.id;
        // Up to here a zero is shown; from here on, leaving an emptied field must not write one
        // into it.
        c.field->SetZeroShow(0);
        dlg.type(c.id, "");
        EXPECT_EQ(CString(""), dlg.text(c.id)) << c.id;
    }
}

TEST_F(NumberFields, FloatWidthAndDecimals) {
    FloatEdit& f = dlg.attach<FloatEdit>();
    // The width counts whole digits only: 923.5 fits with three of them and one decimal, while a
    // fourth whole digit or a second decimal is dropped.
    f.SetFormat(3, 1);
    dlg.focus(kit::kField);
    dlg.keys("1234");
    EXPECT_EQ(CString("123"), dlg.text());
    dlg.select(kit::kField, 0, 1);
    dlg.keys("9"); // replacing a selection is allowed
    EXPECT_EQ(CString("923"), dlg.text());
    dlg.select(kit::kField, 3, 3);
    dlg.keys(".56");
    EXPECT_EQ(CString("923.5"), dlg.text());
    dlg.leave();
    EXPECT_EQ(CString("923.5"), dlg.text());
    EXPECT_DOUBLE_EQ(923.5, f.GetValue());
    f.SetFormat(10, 2);
    f.SetValue(5.5);
    EXPECT_EQ(CString("5.50"), dlg.text());
}

TEST_F(NumberFields, PastedValuesByKind) {
    dlg.attach<CProcEdit>(kit::kField);
    dlg.attach<MoneyEditABS>(kit::kField2);
    dlg.attach<MoneyEdit>(kit::kField3);
    NumEdit& n = dlg.attach<NumEdit>(kit::kField4);
    // The first two fields drop the sign of a pasted negative and keep the amount.
    dlg.paste(kit::kField, "-15.5");
    EXPECT_EQ(CString("15.50"), dlg.text(kit::kField));
    dlg.paste(kit::kField2, "-15.5");
    EXPECT_EQ(CString("15.50"), dlg.text(kit::kField2));
    dlg.paste(kit::kField3, "15.5");
    EXPECT_EQ(CString("15.50"), dlg.text(kit::kField3));
    EXPECT_FALSE(dlg.modified(kit::kField3)); // a pasted amount becomes the reference
    dlg.paste(kit::kField3, "abc");           // no amount: the paste is undone
    EXPECT_EQ(CString("15.50"), dlg.text(kit::kField3));
    n.SetValue(3);
    // One wrong character refuses the whole paste; the leading 12 is not taken on its own.
    dlg.paste(kit::kField4, "12a");
    EXPECT_EQ(CString("3"), dlg.text(kit::kField4));
    dlg.paste(kit::kField4, "-7");
    EXPECT_EQ(CString("-7"), dlg.text(kit::kField4));
    EXPECT_TRUE(ui.boxes.empty());
}

// A minus is refused pasted as it is typed, whole or into a selection; a
// field for amounts that may be negative keeps it.
TEST_F(NumberFields, MoneyRefusesAPastedMinusUnlessNegativesAreAllowed) {
    MoneyEdit& m = dlg.attach<MoneyEdit>(kit::kField);
    MoneyEdit& open = dlg.attach<MoneyEdit>(kit::kField2);
    open.AllowNegative(true);
    m.SetValue(Money(12));
    // The whole part of -0.01 is zero, so a test of the whole part alone would miss its sign; the
    // last text has a blank between sign and digits.
    for (const char* clip : {"-15.5", "-0.01", "- 100"}) {
        dlg.paste(kit::kField, clip);
        EXPECT_EQ(CString("12.00"), dlg.text(kit::kField)) << clip;
    }
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, 1); // the minus would make it -2.00
    dlg.paste(kit::kField, "-");
    EXPECT_EQ(CString("12.00"), dlg.text(kit::kField));
    dlg.paste(kit::kField2, "-15.5");
    EXPECT_EQ(CString("-15.50"), dlg.text(kit::kField2));
    dlg.type(kit::kField2, "-3"); // typed, no field takes it
    EXPECT_EQ(CString("3.00"), dlg.text(kit::kField2));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(NumberFields, ReadOnlyMoneyStillCopiesANumberFieldDoesNot) {
    NumEdit& n = dlg.attach<NumEdit>(kit::kField);
    MoneyEdit& m = dlg.attach<MoneyEdit>(kit::kField2);
    n.SetValue(42);
    m.SetValue(Money(7));
    n.SetReadOnly(TRUE);
    m.SetReadOnly(TRUE);
    // A marker: if it is still on the clipboard after Ctrl+C, the field copied nothing.
    orn::controls::SetClipboardText("пусто");
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, -1);
    dlg.ctrl('C');
    EXPECT_EQ(CString("пусто"), orn::controls::ClipboardText());
    dlg.focus(kit::kField2);
    dlg.select(kit::kField2, 0, -1);
    dlg.ctrl('C');
    EXPECT_EQ(CString("7.00"), orn::controls::ClipboardText());
}

TEST_F(NumberFields, MoneyExchangeRefusesWhatTheAmountCannotHold) {
    dlg.attach<MoneyEdit>();
    Money amount(5);
    // The lambda holds a reference to amount, so each exchange works on this variable. FALSE
    // writes it to the field, TRUE reads it back.
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Money(pDX, kit::kField, amount); };
    dlg.exchangeData(FALSE);
    EXPECT_EQ(CString("5.00"), dlg.text());
    dlg.setText(kit::kField, "1,234.56");
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_TRUE(amount == 1234.56);
    dlg.setText(kit::kField, "1.234");
    EXPECT_FALSE(dlg.exchangeData(TRUE));
    // A failed read leaves zero in the variable, not the earlier 1234.56, while the field keeps
    // the text that was refused.
    EXPECT_TRUE(amount == 0.0);
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Ошибка ввода денежной суммы"), ui.boxes[0].text);
    EXPECT_EQ(CString("1.234"), dlg.text());
}

TEST_F(NumberFields, NumberExchangeOnAnyEdit) {
    long value = 0;
    // No field class is attached here: the exchange works on the dialog's plain edit control.
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Number(pDX, kit::kField, value); };
    dlg.exchangeData(FALSE);
    // Zero is written as an empty text.
    EXPECT_EQ(CString(""), dlg.text());
    value = -12;
    dlg.exchangeData(FALSE);
    EXPECT_EQ(CString("-12"), dlg.text());
    dlg.setText(kit::kField, "0077x");
    dlg.exchangeData(TRUE);
    // Leading zeros do not make the number octal, which would give 63, and reading stops at the x.
    EXPECT_EQ(77, value);
}

// A pasted amount is read as typing would read it, or refused whole: never as
// another amount (a spreadsheet's decimal comma once gave 100 times the sum).
TEST_F(NumberFields, PastedAmountIsReadAsTypedOrRefused) {
    // One or two digits behind a lone comma make it a decimal comma: 1234,5 is 1234.50. Exactly
    // three make it a group separator if the digits before it fit a group, so 1,234 is 1234.00 but
    // 1234,567 is refused. A third decimal passes only as a zero, as in 1234.560.
    struct Case {
        const char* pasted;
        const char* shown; // nullptr: refused, the field keeps 7.00
    } cases[] = {
        {"1234,56", "1234.56"},
        {"1234,5", "1234.50"},
        {" 1234,56\r\n", "1234.56"},
        {"-0,5", "-0.50"},
        {"1,234", "1234.00"},
        {"1,234.56", "1234.56"},
        {"1 234,56", "1234.56"},
        {"1234.5", "1234.50"},
        {"1234.560", "1234.56"},
        {"1.2.3", nullptr},
        {"12-3", nullptr},
        {"1,23,4", nullptr},
        {"1,2345", nullptr},
        {"1,234,56", nullptr},
        {"12,345,6", nullptr},
        {"1.234,56", nullptr},
        {"1234,567", nullptr},
        {"12.345", nullptr},
        {"-", nullptr},
        {",", nullptr},
        {"12a", nullptr},
        {"99999999999999999", nullptr},
    };
    MoneyEdit& m = dlg.attach<MoneyEdit>();
    m.AllowNegative(true); // so that the reading of a sign shows
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        m.SetValue(Money(7));
        // Leaving and entering again selects the whole text, so the paste replaces 7.00 instead of
        // landing inside it.
        dlg.focus(kit::kNext);
        dlg.focus(kit::kField);
        const int beeps = ui.beeps;
        dlg.paste(kit::kField, c.pasted);
        EXPECT_EQ(CString(c.shown ? c.shown : "7.00"), dlg.text());
        // A refusal beeps exactly once and a paste that is taken makes no sound.
        EXPECT_EQ(beeps + (c.shown ? 0 : 1), ui.beeps);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// A fixed or read-only field refuses a paste as it refuses keys, whatever its class.
TEST_F(NumberFields, FixedAndReadOnlyFieldsRefuseAPaste) {
    struct Case {
        const char* name;
        const char* clip;
    } cases[] = {{"NumEdit", "42"},
                 {"MoneyEdit", "42.00"},
                 {"MoneyEditABS", "42.00"},
                 {"FloatEdit", "42"},
                 {"AccEdit", "3012123456789"},
                 {"NBAccEdit", "3012123456789"},
                 {"DateEdit", "01.02.2024"},
                 {"StrEdit", "42"},
                 {"CRestrStrEdit", "42"},
                 {"UNNEdit", "123456789"},
                 {"IbanEdit", "BY13NBRB3600900000002Z00AB00"}};
    for (const Case& c : cases)
        for (const bool fixed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fixed ? " fixed" : " read-only"));
            FieldDialog form;
            // A name that is not registered, or a class that is no XEdit, gives null here, and the
            // assertion below ends the test.
            std::unique_ptr<XEdit> field(dynamic_cast<XEdit*>(CRuntimeClass::CreateObject(c.name)));
            ASSERT_TRUE(field);
            // The dialog owns the field from here on and the unique_ptr is empty, so only the
            // returned reference may be used.
            XEdit& e = form.attach(std::move(field));
            if (fixed)
                e.Fix(1);
            else
                e.SetReadOnly(TRUE);
            form.focus(kit::kField);
            // Read after the focus has arrived, because entering a field can change the text it
            // shows.
            const CString before = form.text();
            form.paste(kit::kField, c.clip);
            EXPECT_EQ(before, form.text());
            ::SendMessage(e.m_hWnd, WM_PASTE, 0, 0);
            EXPECT_EQ(before, form.text());
        }
}

} // namespace
