// The keys of the fixed-layout fields at every caret position: Left and Right
// over the separators, Delete clearing in place. Each field has its own
// bounds and its own idea of what stands at a separator, including texts that
// do not fit the layout (too long, another character at a separator).
#include <functional>
#include <string>

#include "accedit.h"
#include "dateedit.h"
#include "formatedit.h"
#include "ibanedit.h"
#include "stredit.h"
#include "xcontrols_testkit.h"

using kit::FieldDialog;

namespace {

// One character for each caret position lets a whole trace be compared as a string: 10 is 'a', 15
// is 'f', 21 is 'l'. Positions above 35 have no character here, so a longer text cannot be traced;
// the longest one below has 21 characters.
const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Each string has one character for each starting caret, length + 1 in all, and is read by index:
// right[3] tells where Right went from position 3. The rows of the table below fill the four
// strings by position, so changing the order here would change what the rows mean.
struct Traces {
    std::string left, right, cleared, deleteCaret;
};

// For each caret position 0..length: where Left and Right put the caret,
// which position Delete cleared ('.' none, '*' more than one) and where it
// left the caret.
Traces Trace(FieldDialog& dlg, const char* text) {
    Traces t;
    const int length = static_cast<int>(std::string(text).size());
    for (int c = 0; c <= length; ++c) {
        // The text is set anew for each starting position because Delete, the last of the three
        // keys, may have changed it in the round before.
        dlg.setText(kit::kField, text);
        dlg.select(kit::kField, c, c);
        dlg.press(VK_LEFT);
        t.left += kDigits[dlg.caret()];
        dlg.select(kit::kField, c, c);
        dlg.press(VK_RIGHT);
        t.right += kDigits[dlg.caret()];
        dlg.select(kit::kField, c, c);
        dlg.press(VK_DELETE);
        const std::string after = dlg.text().str();
        // Delete shows up here only as a difference from the original. A '0' cleared to '0' would
        // read as '.', so the traced dates, times and accounts contain no '0' and the contract
        // numbers no '_'.
        char cleared = '.';
        // A Delete that pulled the rest of the text to the left would differ at several places and
        // show as '*': "12:34" turned into "2:34" differs at 0, 1, 2 and 3. Clearing in place
        // differs at one.
        for (int i = 0; i < length && i < static_cast<int>(after.size()); ++i)
            if (after[i] != text[i]) cleared = cleared == '.' ? kDigits[i] : '*';
        t.cleared += cleared;
        t.deleteCaret += kDigits[dlg.caret()];
    }
    return t;
}

// start and end are caret positions with the end exclusive: 1 to 7 in "15x13x2124" covers the
// characters 1 to 6. In the rows below the caret is expected back at the start of the selection.
struct SelectionCase {
    const char* text;
    int start, end;
    const char* after;
    int caret;
};

struct FieldCase {
    const char* name;
    std::function<void(FieldDialog&)> attach;
    const char* text;
    Traces expected;
};

class FixedLayoutKeys : public ::testing::Test {
protected:
    kit::RecordingUi ui;
};

void AttachTime(FieldDialog& dlg, int seconds) {
    dlg.attach<TimeEdit>().SetShowSecond(seconds);
}

using Attach = std::function<void(FieldDialog&)>;
// The attach step is kept as a function so that one loop can build a new dialog for fields of
// different classes.
const Attach kDate = [](FieldDialog& d) { d.attach<DateEdit>(); };
const Attach kTime = [](FieldDialog& d) { AttachTime(d, 0); };
const Attach kTimeSeconds = [](FieldDialog& d) { AttachTime(d, 1); };
const Attach kAccount = [](FieldDialog& d) { d.attach<AccEdit>(); };
const Attach kNBAccount = [](FieldDialog& d) { d.attach<NBAccEdit>(); };
const Attach kContract = [](FieldDialog& d) { d.attach<NumDogMaskEdit>(); };

TEST_F(FixedLayoutKeys, LeftRightAndDeleteAtEveryPosition) {
    // Read a row by index. In the first date the dots stand at 2 and 5. left[3] is '1': Left from
    // behind the dot lands before the last digit of the day. right[1] is '3': Right over that
    // digit passes the dot as well. cleared[2] and deleteCaret[2] are '3': Delete on the dot
    // clears the digit behind it and leaves the caret there. The row with 'x' for the dots expects
    // the same, since the place counts and not the character.
    const FieldCase cases[] = {
        {"date", kDate, "15.13.2124", {"00113446789", "133466789aa", "0133466789.", "0133466789a"}},
        {"date", kDate, "15.13.2124XY", {"00113446789ab", "133466789abcc", "0133466789...", "0133466789abc"}},
        {"date", kDate, "15x13x2124", {"00113446789", "133466789aa", "0133466789.", "0133466789a"}},
        {"time", kTime, "12:34", {"001134", "133455", "01334.", "013345"}},
        {"time", kTime, "12:34:56", {"001134467", "133466788", "01334667.", "013346678"}},
        {"time+s", kTimeSeconds, "12:34:56", {"001134467", "133466788", "01334667.", "013346678"}},
        {"time+s",
         kTimeSeconds,
         "12:34:56789",
         {"00113446789a", "133466789abb", "0133466789a.", "0133466789ab"}},
        {"account",
         kAccount,
         "1234 56789112 3",
         {"00123356789abcce", "123556789abceeff", "0123556789abcee.", "0123556789abceef"}},
        {"account",
         kAccount,
         "1234 56789112 3XY",
         {"00123356789abccefg", "123556789abceefghh", "0123556789abcee...", "0123556789abceefgh"}},
        {"nbaccount",
         kNBAccount,
         "12345 6789 11234567 8",
         {"001234467899bcdefghiik", "123466789bbcdefghikkll", "0123466789bbcdefghikk.",
          "0123466789bbcdefghikkl"}},
        {"contract",
         kContract,
         "123456-78901-234567",
         {"00123455789abbdefghi", "123456889abceefghijj", "0123457789abddefghi.", "0123457789abddefghij"}},
        {"contract",
         kContract,
         "123456-78901-234567XY",
         {"00123455789abbdefghijk", "123456889abceefghijkll", "0123457789abddefghi...",
          "0123457789abddefghijkl"}},
    };
    // The contract number treats a separator differently: Right from 5 stops at 6, before the
    // dash, and from 6 goes on to 8, while an account goes from 3 to 5 at once. Overlong texts
    // differ too: at a bare caret Delete leaves the X and Y of a date, account or contract number
    // alone, but in the time of 11 characters it clears the places 8 to 10.
    for (const auto& c : cases) {
        FieldDialog dialog;
        c.attach(dialog);
        dialog.focus(kit::kField);
        const Traces t = Trace(dialog, c.text);
        EXPECT_EQ(c.expected.left, t.left) << c.name << " " << c.text;
        EXPECT_EQ(c.expected.right, t.right) << c.name << " " << c.text;
        EXPECT_EQ(c.expected.cleared, t.cleared) << c.name << " " << c.text;
        EXPECT_EQ(c.expected.deleteCaret, t.deleteCaret) << c.name << " " << c.text;
    }
}

TEST_F(FixedLayoutKeys, DeleteOverASelection) {
    struct Case {
        const char* name;
        Attach attach;
        SelectionCase sel;
    };
    // What a selection clears beyond the layout depends on the field. The date keeps its X and Y
    // and the time its 789, the account turns X and Y into '0', and the contract number turns them
    // into '_'. The contract number also writes its own '-' over the 'x' at a separator, where the
    // other fields keep the 'x'.
    const Case cases[] = {
        {"date", kDate, {"15x13x2124", 1, 7, "10x00x0124", 1}},
        {"date", kDate, {"15.13.2124XY", 0, 12, "00.00.0000XY", 0}},
        {"time", kTime, {"12:34:56", 1, 8, "10:00:00", 1}},
        {"time+s", kTimeSeconds, {"12x34x56789", 0, 11, "00x00x00789", 0}},
        {"account", kAccount, {"1234x56789112x3XY", 3, 17, "1230x00000000x000", 3}},
        {"nbaccount", kNBAccount, {"12345 6789 11234567 8", 4, 11, "12340 0000 11234567 8", 4}},
        {"contract", kContract, {"123456x78901x234567XY", 5, 21, "12345_-_____-________", 5}},
    };
    for (const auto& c : cases) {
        FieldDialog dialog;
        c.attach(dialog);
        dialog.focus(kit::kField);
        dialog.setText(kit::kField, c.sel.text);
        dialog.select(kit::kField, c.sel.start, c.sel.end);
        dialog.press(VK_DELETE);
        EXPECT_EQ(CString(c.sel.after), dialog.text()) << c.name << " " << c.sel.text;
        EXPECT_EQ(c.sel.caret, dialog.caret()) << c.name << " " << c.sel.text;
    }
}

TEST_F(FixedLayoutKeys, DeleteLeavesAReadOnlyFieldAsItIs) {
    const std::pair<Attach, const char*> cases[] = {
        {kDate, "15.13.2124"},
        {kTimeSeconds, "12:34:56"},
        {kAccount, "1234 56789112 3"},
        {kContract, "123456-78901-234567"},
    };
    for (const auto& [attach, text] : cases) {
        FieldDialog dialog;
        attach(dialog);
        dialog.focus(kit::kField);
        dialog.setText(kit::kField, text);
        ::SendMessage(dialog.item(kit::kField), EM_SETREADONLY, TRUE, 0);
        // Both ways of deleting are tried: at a bare caret, then over 0 to 7, a range that takes
        // in at least one separator in each of these texts.
        dialog.select(kit::kField, 1, 1);
        dialog.press(VK_DELETE);
        dialog.select(kit::kField, 0, 7);
        dialog.press(VK_DELETE);
        EXPECT_EQ(CString(text), dialog.text());
    }
}

} // namespace

namespace {

// A click into a field without a value, at its right end where a user often
// hits, then the value typed key by key: every digit lands from the first
// position on. The edit alone would put the caret after the last position (or
// after the "0" of an empty payer number), where the digits went nowhere.
struct ClickTypeCase {
    const char* name;
    std::function<void(FieldDialog&)> attach;
    // The keys carry no separators; the expected text shows where the field has to supply them or
    // step over them.
    const char* keys;
    const char* expected;
};

class ClickIntoEmptyField : public ::testing::Test {
protected:
    // The IBAN formats are built before the class defaults are set, and both before a test
    // attaches an IbanEdit. The member keeps the formats alive for the whole test, not just for
    // the length of SetUp.
    void SetUp() override {
        ibans = std::make_unique<SETUP_IBANS>(
            std::vector<sIBANFormat>{sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA",
                                                 "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                                                 "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
            sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
            nullptr, nullptr);
        Setup_IbanEdit("BY", "NBRB", nullptr, "XX00", 0x0010);
    }
    std::unique_ptr<SETUP_IBANS> ibans;
    kit::RecordingUi ui;
};

TEST_F(ClickIntoEmptyField, TypedDigitsFillTheFieldFromTheStart) {
    const ClickTypeCase cases[] = {
        {"DateEdit", [](FieldDialog& d) { d.attach<DateEdit>(); }, "15032024", "15.03.2024"},
        {"TimeEdit", [](FieldDialog& d) { d.attach<TimeEdit>(); }, "1030", "10:30"},
        {"AccEdit", [](FieldDialog& d) { d.attach<AccEdit>(); }, "3012123456789", "3012 12345678 9"},
        {"NBAccEdit", [](FieldDialog& d) { d.attach<NBAccEdit>(); }, "301211234567890123",
         "30121 1234 56789012 3"},
        {"UNNEdit", [](FieldDialog& d) { d.attach<UNNEdit>().SetValue(""); }, "100000007", "100000007"},
        {"IbanEdit", [](FieldDialog& d) { d.attach<IbanEdit>(); }, "BY13NBRB3600900000002Z00AB00",
         "BY13 NBRB 3600 9000 0000 2Z00 AB00"},
    };
    // Clicked from another field, and after tabbing into the field first.
    for (const bool focusedFirst : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (focusedFirst ? ", focused first" : ""));
            FieldDialog dlg;
            c.attach(dlg);
            if (focusedFirst) dlg.focus(kit::kField);
            dlg.clickAtEnd(kit::kField);
            // If the click had not moved the focus, the typed text below would say nothing about
            // the caret, so the test stops here.
            ASSERT_EQ(dlg.item(kit::kField), ::GetFocus());
            dlg.keys(c.keys);
            EXPECT_EQ(CString(c.expected), dlg.text());
        }
}

// A field that holds a value takes the click as an edit does: the caret goes
// where the mouse is.
TEST_F(ClickIntoEmptyField, AFieldWithAValueTakesTheClickAtTheMouse) {
    FieldDialog dlg;
    dlg.attach<AccEdit>().SetValue(Account("3012123456789"));
    dlg.clickAtEnd(kit::kField);
    // The formatted account "3012 12345678 9" has 4 + 1 + 8 + 1 + 1 = 15 characters, so a click at
    // its end gives an empty selection at 15.
    EXPECT_EQ(std::make_pair(15, 15), dlg.selection());
}

} // namespace
