/*
 * Checks masked input at two levels: the mask model alone, with no window, and the edit control in
 * a test dialog driven by keys, selections, pastes and focus changes. The control tests read the
 * outcome from the window text, the caret and the recorded beeps. Keys go to the field with the
 * focus, so a test focuses the field before it types. The last test uses a parent dialog that
 * rejects the value, to see that the focus comes back.
 */
#include "maskedit.h"
#include "xcontrols_testkit.h"

using kit::FieldDialog;

namespace {

class MaskedFields : public ::testing::Test {
protected:
    CMaskedEdit& field(const char* mask) { return dlg.attach(std::make_unique<CMaskedEdit>(mask)); }
    kit::RecordingUi ui;
    FieldDialog dlg;
};

TEST(MaskModel, PositionsAndTheirKinds) {
    orn::plovent::MaskModel m;
    m.SetSeparators(',', ' ', ':', '.');
    m.SetMask("##.##");
    // The mask reads back with its own point; only the shown text uses the comma.
    EXPECT_EQ(CString("##.##"), m.GetMask());
    EXPECT_EQ(CString("  ,  "), m.ShowMask()); // the separator the user's locale gives
    m.SetMask("\\#");
    // The backslash and the sign after it make one position, and GetMask puts the backslash back.
    ASSERT_EQ(1, m.Length());
    EXPECT_EQ(CMaskData::Escaped, m.Data()[0].m_eType);
    EXPECT_EQ(CString("\\#"), m.GetMask());
    m.SetMask("(###) >>-&");
    // RPtoLP turns a place in the shown text into an index among the input places, LPtoRP does the
    // reverse, and -1 means there is none. Place 0 is the bracket; input 3 is the first >, at
    // place 6; the mask has six inputs, so index 6 is past the end.
    EXPECT_EQ(-1, m.RPtoLP(0));
    EXPECT_EQ(0, m.RPtoLP(1));
    EXPECT_EQ(1, m.LPtoRP(0));
    EXPECT_EQ(6, m.LPtoRP(3));
    EXPECT_EQ(-1, m.LPtoRP(6));
    EXPECT_TRUE(m.SetInputData("123abZ", 0, true));
    EXPECT_EQ(CString("(123) AB-Z"), m.ShowMask());
}

TEST(MaskModel, TextsFromOutsideLoseOnlyMatchingLiterals) {
    orn::plovent::MaskModel m;
    m.SetMask("##-##");
    for (const char* text : {"12-34", "1234", "12:34"}) {
        // Without this, digits left from the previous text could make a failing one pass.
        m.ClearInput();
        m.SetInputData(m.StripLiterals(text), 0, true);
        EXPECT_EQ(CString("1234"), m.InputChars()) << text;
    }
    m.SetMask("##??");
    m.SetInputData("12ab", 0, true);
    EXPECT_EQ(1, m.DeleteRange(0, 1)); // the letters cannot move into a digit place
    // The 2 moves to the first place and everything behind it is blanked, the letters included.
    EXPECT_EQ(CString("2   "), m.InputChars());
}

TEST_F(MaskedFields, TypingInsertsOrOverwritesInputPositionsOnly) {
    CMaskedEdit& e = field("###");
    dlg.focus(kit::kField);
    dlg.keys("123");
    EXPECT_EQ(CString("123"), dlg.text());
    dlg.select(kit::kField, 0, 0);
    dlg.keys("9"); // insert mode pushes the last one out
    EXPECT_EQ(CString("912"), dlg.text());
    EXPECT_EQ(1, dlg.caret());
    e.SetInsertMode(FALSE);
    // The caret stands at 1 after the 9, so the 5 overwrites the 1 and the 2 stays.
    dlg.keys("5");
    EXPECT_EQ(CString("952"), dlg.text());
    EXPECT_EQ(2, dlg.caret());
    dlg.keys("a"); // no letter in a digit place
    EXPECT_EQ(CString("952"), dlg.text());
    EXPECT_EQ(1, ui.beeps);
}

TEST_F(MaskedFields, LiteralsAreSteppedOverAndSkippedByDeleteKeys) {
    field("##-##");
    dlg.focus(kit::kField);
    EXPECT_EQ(0, dlg.caret());
    dlg.keys("12");
    EXPECT_EQ(CString("12-  "), dlg.text());
    dlg.select(kit::kField, 2, 2);
    dlg.keys("3"); // at the literal: a beep and the caret moves on
    EXPECT_EQ(CString("12-  "), dlg.text());
    EXPECT_EQ(3, dlg.caret());
    dlg.keys("34");
    EXPECT_EQ(CString("12-34"), dlg.text());
    // Position 3 is just behind the dash, so BackSpace has to look past it for a digit.
    dlg.select(kit::kField, 3, 3);
    dlg.press(VK_BACK, '\b'); // deletes the 2 before the literal; the rest moves left
    EXPECT_EQ(CString("13-4 "), dlg.text());
    dlg.select(kit::kField, 2, 2);
    dlg.press(VK_DELETE); // deletes the 4 after the literal
    EXPECT_EQ(CString("13-  "), dlg.text());
}

TEST_F(MaskedFields, PromptSymbol) {
    CMaskedEdit& e = field("###");
    // The blank marks an unfilled place, which is where the prompt symbol appears.
    e.SetInputData("1 3");
    e.SetPromptSymbol('_');
    EXPECT_EQ(CString("1_3"), dlg.text());
    // A control character is refused and the earlier prompt stays.
    e.SetPromptSymbol('\r');
    EXPECT_EQ(CString("1_3"), dlg.text());
    EXPECT_EQ('_', e.GetPromptSymbol());
}

TEST_F(MaskedFields, WindowTextFromOutsideAndPaste) {
    CMaskedEdit& e = field("##-##");
    dlg.setText(kit::kField, "12:34");
    EXPECT_EQ(CString("12-34"), dlg.text());
    EXPECT_EQ(CString("1234"), e.GetInputData());
    e.EmptyData(TRUE);
    EXPECT_TRUE(e.IsInputEmpty());
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, 0);
    dlg.paste(kit::kField, "9x8");
    EXPECT_EQ(CString("98-  "), dlg.text());
    // The x is skipped, the two digits fill places 0 and 1, and the caret passes the dash at 2.
    EXPECT_EQ(3, dlg.caret());
}

TEST_F(MaskedFields, AutoTabMovesOnWhenTheLastPositionIsFilled) {
    CMaskedEdit& e = field("##");
    e.SetAutoTab(TRUE);
    e.SetInsertMode(FALSE);
    dlg.focus(kit::kField);
    dlg.keys("4");
    EXPECT_EQ(dlg.item(kit::kField), ::GetFocus());
    dlg.keys("2");
    EXPECT_EQ(CString("42"), dlg.text());
    EXPECT_NE(dlg.item(kit::kField), ::GetFocus());
}

class RefusingDialog : public FieldDialog {
public:
    int refused = 0;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // Any notification starts with the common header, so the code can be read first; the other
        // members are touched only once it matches.
        auto* nm = reinterpret_cast<NM_MASKEDIT*>(lParam);
        if (nm->hdr.code == MEN_VALIDATE) {
            nm->bValid = 0;
            nm->nCaretPos = 1;
            ++refused;
            return TRUE;
        }
        return FieldDialog::OnNotify(wParam, lParam, result);
    }
};

TEST(MaskedField, ParentThatRefusesKeepsTheFocusInTheField) {
    kit::RecordingUi ui;
    RefusingDialog dlg;
    dlg.attach(std::make_unique<CMaskedEdit>("###"));
    dlg.focus(kit::kField);
    dlg.keys("1");
    dlg.leave();
    // Bringing the focus back must not ask the parent a second time.
    EXPECT_EQ(1, dlg.refused);
    EXPECT_EQ(dlg.item(kit::kField), ::GetFocus());
    EXPECT_EQ(1, dlg.caret());
    EXPECT_GE(ui.beeps, 1);
}

} // namespace
