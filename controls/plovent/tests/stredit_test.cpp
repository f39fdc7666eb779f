#include "stredit.h"
#include "xcontrols_testkit.h"
#include "database/taxnumber.h"
#include "platform/win/codepage.h"

using kit::FieldDialog;

namespace {

// The field's check digit is the database's rule (CheckUNNClass): a number
// the field takes is never refused at its store, nor one it refuses stored.
TEST(PayerNumber, CheckDigitIsTheDatabasesRuleToo) {
    struct {
        const char* value;
        bool valid;
    } cases[] = {
        {"0", true},           {"", false},          {"00", false},
        {"100000007", true},                         // 29 mod 11 = 7
        {"100000006", false},  {"300000000", false}, // remainder 10: no ninth digit fits
        {"300000001", false},  {"AA0000004", true},  // A=10, A=0: 290 mod 11 = 4
        {"aa0000004", true},   {"ZA0000004", false}, {"A00000004", false}, // a letter then a digit
        {"190000005", true},   {"190000003", false}, {"10000000", false},
        {"1000000077", false}, {"10000a007", false}, {"000000000", false}, // no number at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.valid, UNNEdit::IsUNN(c.value)) << c.value;
        // "0" is the field's "no number", never a number the database keeps.
        EXPECT_EQ(c.valid && CString(c.value) != "0", orn::db::IsTaxNumber(Cp1251ToUtf8(c.value))) << c.value;
    }
}

class TextFields : public ::testing::Test {
protected:
    kit::RecordingUi ui;
    FieldDialog dlg;
};

TEST_F(TextFields, RestrictedFieldTakesOnlyItsCharacters) {
    CRestrStrEdit& e = dlg.attach<CRestrStrEdit>();
    e.SetValidSymbols("0123456789");
    dlg.focus(kit::kField);
    dlg.keys("1a2б");
    EXPECT_EQ(CString("12"), dlg.text());
    dlg.paste(kit::kField, "ab34");
    EXPECT_EQ(CString("1234"), dlg.text());
    e.SetValidSymbols(""); // nothing but Backspace
    dlg.keys("5");
    dlg.press(VK_BACK, '\b');
    EXPECT_EQ(CString("123"), dlg.text());
    e.SetValidSymbols("АБВ"); // Cyrillic bytes match as typed
    dlg.keys("бА");
    EXPECT_EQ(CString("123А"), dlg.text());
    e.SetValidSymbols(nullptr);
    dlg.keys("z");
    EXPECT_EQ(CString("123Аz"), dlg.text());
}

TEST_F(TextFields, UpperCaseRestrictedFieldTestsTheUpperCasedLetter) {
    FieldDialog upper(ES_AUTOHSCROLL | ES_UPPERCASE);
    CRestrStrEdit& e = upper.attach<CRestrStrEdit>();
    e.SetValidSymbols("АБ");
    upper.focus(kit::kField);
    upper.keys("аб");
    EXPECT_EQ(CString("АБ"), upper.text());
    upper.paste(kit::kField, "вба");
    EXPECT_EQ(CString("АББА"), upper.text());
}

TEST_F(TextFields, PayerNumberTyping) {
    dlg.attach<UNNEdit>();
    dlg.focus(kit::kField);
    dlg.keys("ax10000"); // a letter only in the first two places, x never
    EXPECT_EQ(CString("a10000"), dlg.text());
    dlg.setText(kit::kField, "100000007");
    dlg.select(kit::kField, 9, 9);
    dlg.keys("1"); // full
    EXPECT_EQ(CString("100000007"), dlg.text());
    dlg.select(kit::kField, 8, 9);
    dlg.keys("6"); // a selection is replaced
    EXPECT_EQ(CString("100000006"), dlg.text());
}

// A refused number is told and gives way to the last valid one, the focus
// back in the field with all of it selected for another try; "0" (or an
// empty field) is the valid "no number".
TEST_F(TextFields, InvalidPayerNumberOnLeavingRestoresTheLastValidAndKeepsTheFocus) {
    UNNEdit& u = dlg.attach<UNNEdit>();
    u.SetValue("aa0000004");
    EXPECT_EQ(CString("AA0000004"), dlg.text());
    dlg.focus(kit::kField);
    dlg.leave();
    EXPECT_FALSE(dlg.modified());
    const struct {
        const char* typed;
        const char* restored;
    } refused[] = {{"100000006", "AA0000004"}, {"12345678", "AA0000004"}, {"XA0000004", "AA0000004"}};
    for (const auto& c : refused) {
        ui.boxes.clear();
        dlg.focus(kit::kField);
        dlg.setText(kit::kField, c.typed);
        dlg.leave();
        ASSERT_EQ(1u, ui.boxes.size()) << c.typed;
        EXPECT_EQ(CString("Неверный УНП!"), ui.boxes[0].text);
        EXPECT_EQ(CString(c.restored), dlg.text()) << c.typed;
        EXPECT_TRUE(dlg.modified());
        EXPECT_EQ(dlg.item(kit::kField), ::GetFocus()) << c.typed;
        DWORD from = 0, to = 0;
        ::SendMessage(dlg.item(kit::kField), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                      reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(0u, from);
        EXPECT_EQ(9u, to);
    }
    // Left again as restored, the field lets go without a word.
    ui.boxes.clear();
    dlg.leave();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_NE(dlg.item(kit::kField), ::GetFocus());
    // A valid number becomes the last valid one; a refused one after it gives it back.
    dlg.focus(kit::kField);
    dlg.setText(kit::kField, "100000007");
    dlg.leave();
    EXPECT_EQ(CString("100000007"), u.GetValue());
    dlg.focus(kit::kField);
    dlg.setText(kit::kField, "1");
    dlg.leave();
    EXPECT_EQ(CString("100000007"), dlg.text());
    // An empty field is "0", the number's absence, and no fault.
    ui.boxes.clear();
    dlg.focus(kit::kField);
    dlg.setText(kit::kField, "");
    dlg.leave();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(CString("0"), u.GetValue());
}

// On OK a refused number sets the field to "0" and fails the exchange.
TEST_F(TextFields, PayerNumberExchange) {
    dlg.attach<UNNEdit>();
    CString value = "";
    dlg.exchange = [&](CDataExchange* pDX) { DDX_UNN(pDX, kit::kField, value); };
    dlg.exchangeData(FALSE);
    EXPECT_EQ(CString("0"), dlg.text());
    dlg.setText(kit::kField, "aa0000004");
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_EQ(CString("AA0000004"), value);
    dlg.setText(kit::kField, "123");
    EXPECT_FALSE(dlg.exchangeData(TRUE));
    EXPECT_EQ(CString("Неверный УНП!"), ui.boxes.at(0).text);
    EXPECT_EQ(CString("0"), dlg.text());
    EXPECT_EQ(CString("0"), value);
    // The "0" it leaves is valid: OK again passes.
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_EQ(1u, ui.boxes.size());
}

// A field left empty is "0", no number, on OK and on leaving it alike: the
// blanks and a mask's placeholders a user may type or paste into it never
// stay there, so an empty-looking field is empty. A number is taken as typed,
// a wrong one refused with the field's word.
TEST_F(TextFields, AnEmptyPayerNumberIsSavedAsNoNumber) {
    dlg.attach<UNNEdit>();
    CString value;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_UNN(pDX, kit::kField, value); };
    const struct {
        const char* typed;  // keys into the emptied field
        const char* pasted; // then pasted over all of it (null: nothing)
        const char* shown;  // the field's text then
        bool saved;
        const char* value; // what OK stores
    } cases[] = {
        {"", nullptr, "", true, "0"},
        {"   ", nullptr, "", true, "0"},
        {"_________", nullptr, "", true, "0"},
        {"", "   ", "", true, "0"},
        {"", "_________", "", true, "0"},
        {"100000007", nullptr, "100000007", true, "100000007"},
        {"aa0000004", nullptr, "aa0000004", true, "AA0000004"},
        {"", "100000007", "100000007", true, "100000007"},
        {"100000006", nullptr, "100000006", false, "0"},
        {"1000", nullptr, "1000", false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed [") + c.typed + "] pasted [" + (c.pasted ? c.pasted : "") + "]");
        ui.boxes.clear();
        value = "не тронуто";
        dlg.setText(kit::kField, "");
        dlg.focus(kit::kField);
        dlg.keys(c.typed);
        if (c.pasted) {
            dlg.select(kit::kField, 0, -1);
            dlg.paste(kit::kField, c.pasted);
        }
        EXPECT_EQ(CString(c.shown), dlg.text());
        EXPECT_EQ(c.saved, dlg.exchangeData(TRUE) != FALSE);
        EXPECT_EQ(CString(c.value), value);
        ASSERT_EQ(c.saved ? 0u : 1u, ui.boxes.size());
        if (!c.saved) {
            EXPECT_EQ(CString("Неверный УНП!"), ui.boxes[0].text);
        }
        // Left now, the field lets go without a word: empty, a number, or
        // the "0" a refusal left.
        dlg.leave();
        EXPECT_EQ(c.saved ? 0u : 1u, ui.boxes.size());
    }
}

TEST_F(TextFields, RegisterNumber) {
    EGREdit& e = dlg.attach<EGREdit>();
    dlg.focus(kit::kField);
    dlg.keys("12-a3");
    EXPECT_EQ(CString("123"), dlg.text());
    dlg.paste(kit::kField, "x5"); // no number: undone, silently
    EXPECT_EQ(CString("123"), dlg.text());
    EXPECT_TRUE(ui.boxes.empty());
    e.ShowExclamation(1);
    dlg.paste(kit::kField, "x5");
    EXPECT_EQ(CString("123"), dlg.text());
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Вставляемые данные не соответствуют числовым данным!"), ui.boxes[0].text);
    dlg.select(kit::kField, 0, -1);
    dlg.paste(kit::kField, "007");
    EXPECT_EQ(CString("7"), dlg.text());

    CString value;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_EGRNumber(pDX, kit::kField, value); };
    struct {
        const char* text;
        const char* stored;
    } saves[] = {{"00123", "123"}, {"0", ""}, {"", ""}};
    for (const auto& c : saves) {
        dlg.setText(kit::kField, c.text);
        dlg.exchangeData(TRUE);
        EXPECT_EQ(CString(c.stored), value) << c.text;
    }
    value = "0042";
    dlg.exchangeData(FALSE);
    EXPECT_EQ(CString("42"), dlg.text());
}

} // namespace
