/*
 * Drives a digit field through window messages and checks what it shows. Each typing run focuses
 * the field, sends the keys as WM_CHAR, moves the focus to a plain edit beside it and then reads
 * the text, so the results include whatever the field does on losing focus.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win/afx.h"
#include "plugins/questionnaires/common/digitedit.h"
#include "testing/scripted_ui.h"

namespace {

struct DigitField : ::testing::Test {
    test::ScriptedUi ui;
    CWnd host;
    CDigitEdit digits;
    CEdit other;

    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Форма", WS_OVERLAPPED, 0, 0, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(digits.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), &host, 1001));
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 30, 100, 50), &host, 1002));
    }
    void TearDown() override { host.DestroyWindow(); }

    CString Type(const std::string& keys) {
        digits.SetFocus();
        for (char c : keys)
            digits.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 0);
        other.SetFocus();
        CString text;
        digits.GetWindowText(text);
        return text;
    }
};

TEST_F(DigitField, TakesDigitsAndMinusAndShowsZeroAsSet) {
    struct Case {
        const char* keys;
        int zeroShow;
        const char* shown;
    };
    // Characters other than digits and minus are dropped, so 1a2,5 gives 125. With zeroShow 1 both
    // 000 and a lone minus end as 0; with zeroShow 0 the text 000 ends empty, but 007 keeps its
    // leading zeros.
    const Case cases[] = {
        {"1a2,5", 1, "125"}, {"-1-2", 0, "-1-2"}, {"007", 0, "007"}, {"000", 1, "0"},
        {"000", 0, ""},      {"-", 1, "0"},       {"", 1, "0"},      {"", 0, ""},
    };
    for (const Case& c : cases) {
        digits.SetWindowText("");
        digits.SetZeroShow(c.zeroShow);
        EXPECT_STREQ(c.shown, Type(c.keys)) << c.keys << " " << c.zeroShow;
    }
}

TEST_F(DigitField, ReadOnlyTakesNothingAndFocusSelectsAll) {
    digits.SetWindowText("12");
    digits.SetReadOnly(TRUE);
    // Neither the digit nor the backspace may change the text. Type leaves the focus on the other
    // field, so the SetFocus below is a real change of focus.
    EXPECT_STREQ("12", Type(std::string("3\b")));
    digits.SetReadOnly(FALSE);
    digits.SetFocus();
    int start = -1, end = -1;
    digits.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(2, end);
}

} // namespace
