/*
 * Tests the edit fields that hold their text to a layout, from creation by class name through
 * template parsing to typing, pasting, leaving and saving. CTemplate judges a text either as
 * finished or as the beginning of one, and the CFormatEdit tests show where each judgement
 * applies: a key or a paste needs only a possible beginning, while Enter and saving need a
 * finished text. Leaving a field checks it when the second constructor argument is 1 and not when
 * it is 0. Most tests drive a field in a real dialog and read the outcome from its text, its
 * caret, the focus and the recorded beeps and message boxes.
 */
#include "accedit.h"
#include "dateedit.h"
#include "formatedit.h"
#include "ibanedit.h"
#include "maskedit.h"
#include "numedit.h"
#include "stredit.h"
#include "xcontrols_testkit.h"

using kit::FieldDialog;

namespace {

// Forms and plug-ins create the fields by class name.
TEST(TypedFields, CreatedByNameAsEditFields) {
    for (const char* name :
         {"XEdit",        "StrEdit",     "CRestrStrEdit", "UNNEdit",     "EGREdit",
          "AccEdit",      "AccMaskEdit", "NBAccEdit",     "IbanEdit",    "IbanAccEdit",
          "IbanMaskEdit", "NumEdit",     "FloatEdit",     "CProcEdit",   "MoneyEdit",
          "MoneyEditABS", "DateEdit",    "TimeEdit",      "CFormatEdit", "NumDogMaskEdit"}) {
        // CreateObject finds a class by its registered name and gives null for an unknown one. The
        // caller owns the object, and the virtual destructor of CObject lets the pointer delete
        // it.
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
        ASSERT_TRUE(object) << name;
        EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(XEdit))) << name;
    }
    for (const char* name : {"XComboBox", "XListBox", "XButton", "CMaskData"})
        EXPECT_TRUE(std::unique_ptr<CObject>(CRuntimeClass::CreateObject(name))) << name;
}

TEST(Template, FinishedAndUnfinishedTexts) {
    CTemplate t;
    CString error;
    // Two capital letters, three or four digits, a dash and at least one X place. Mode 0 asks for
    // a finished text, mode 1 for one that can still become finished: "AB12" fails in mode 0 and
    // passes in mode 1, while "AB12345" fails in mode 1 because a fifth digit stands where the
    // dash must come.
    ASSERT_TRUE(t.ParseFromString("[A-Z]{2}9{3,4}-X+", error)) << error.str();
    struct {
        const char* text;
        int mode;
        bool fits;
    } cases[] = {
        {"AB123-x", 0, true}, {"AB1234-x9", 0, true}, {"AB12", 0, false}, {"AB12", 1, true},
        {"A1", 1, false},     {"", 1, true},          {"", 0, false},     {"AB12345", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fits, t.CheckTemplate(c.text, error, c.mode) != 0) << c.text << " " << c.mode;
    EXPECT_FALSE(t.CheckTemplate("A1", error, 1));
    EXPECT_FALSE(error.IsEmpty());
    // In turn: nothing at all, a count with nothing to repeat, an open bracket, a least count
    // above the greatest, and a backslash with nothing after it.
    for (const char* bad : {"", "{2}", "[", "9{3,1}", "ab\\"})
        EXPECT_FALSE(CTemplate().ParseFromString(bad, error)) << bad;
}

TEST(FormatEdit, BadTemplateThrowsWithTheReason) {
    try {
        CFormatEdit e("9{", 0);
        FAIL();
    } catch (CFormatEdit::CFormatException* e) {
        char buf[256] = "";
        EXPECT_TRUE(e->GetErrorMessage(buf, sizeof buf));
        EXPECT_STRNE("", buf);
        // MFC exceptions are thrown by pointer, and the one who catches them frees them with
        // Delete. The message is copied to buf before that.
        e->Delete();
    }
}

class FormatFields : public ::testing::Test {
protected:
    // Declared before the dialog and so destroyed after it: the recorder is still there while the
    // dialog and its field go away.
    kit::RecordingUi ui;
    FieldDialog dlg;
};

TEST_F(FormatFields, KeystrokesFollowTheTemplateAndCertainCharactersComplete) {
    dlg.attach(std::make_unique<CFormatEdit>("99-99[ab]", 1));
    dlg.focus(kit::kField);
    dlg.keys("1x");
    EXPECT_EQ(CString("1"), dlg.text());
    EXPECT_EQ(1, ui.beeps);
    dlg.keys("2"); // only "-" can follow: it appears too
    EXPECT_EQ(CString("12-"), dlg.text());
    EXPECT_EQ(3, dlg.caret());
    dlg.keys("34"); // two letters are possible: nothing is added
    EXPECT_EQ(CString("12-34"), dlg.text());
}

TEST_F(FormatFields, LeavingWithAnUnfinishedTextKeepsTheFocus) {
    dlg.attach(std::make_unique<CFormatEdit>("99-99", 1));
    dlg.focus(kit::kField);
    dlg.keys("12");
    dlg.leave();
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(dlg.item(kit::kField), ::GetFocus());
    // The text is already "12-", the dash having come with the 2, so these two digits finish it.
    // The count of boxes stays at 1 on the second leave.
    dlg.keys("34");
    dlg.leave();
    EXPECT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(dlg.item(kit::kNext), ::GetFocus());
    // An empty text passes.
    dlg.setText(kit::kField, "");
    dlg.focus(kit::kField);
    dlg.leave();
    EXPECT_EQ(1u, ui.boxes.size());
}

TEST_F(FormatFields, EnterChecksEscapeDoesNot) {
    CFormatEdit& e = dlg.attach(std::make_unique<CFormatEdit>("999", 0));
    dlg.focus(kit::kField);
    dlg.keys("1");
    // The message goes straight to PreTranslateMessage, so the return value shows whether Enter
    // would reach the dialog. The field was made with 0, and Enter is checked all the same.
    MSG enter{e.m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(e.PreTranslateMessage(&enter)); // consumed: the default button is not pressed
    ASSERT_EQ(1u, ui.boxes.size());
    MSG escape{e.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    e.PreTranslateMessage(&escape);
    EXPECT_EQ(1u, ui.boxes.size());
    dlg.keys("23");
    EXPECT_FALSE(e.PreTranslateMessage(&enter));
}

TEST_F(FormatFields, EnterKeyOfAMisfitKeepsTheDialogOpenEscapeLeavesQuietly) {
    dlg.attach(std::make_unique<CFormatEdit>("999", 1));
    dlg.focus(kit::kField);
    dlg.keys("1");
    // This field is checked on Enter and on leaving alike, and still one key press may give only
    // one message.
    dlg.press(VK_RETURN, '\r');
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.item(kit::kField), ::GetFocus());
    dlg.press(VK_ESCAPE, 27);
    EXPECT_EQ(1u, ui.boxes.size());
}

TEST_F(FormatFields, PasteOfAMisfitIsRefusedWithTheReason) {
    dlg.attach(std::make_unique<CFormatEdit>("A{3}", 0));
    dlg.focus(kit::kField);
    // "ab" is short of the three letters but can still become a fitting text, so the paste is
    // taken. The "1" below fits at no place, and the text goes back to what it was.
    dlg.paste(kit::kField, "ab");
    EXPECT_EQ(CString("ab"), dlg.text());
    dlg.paste(kit::kField, "1");
    EXPECT_EQ(CString("ab"), dlg.text());
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Ошибка при вставке данных"), ui.boxes[0].caption);
}

TEST_F(FormatFields, ContractNumberLayout) {
    NumDogMaskEdit& n = dlg.attach<NumDogMaskEdit>();
    dlg.focus(kit::kField);
    EXPECT_EQ(CString("______-_____-______"), dlg.text());
    dlg.keys("123456");
    EXPECT_EQ(6, dlg.caret());
    dlg.keys("7");
    EXPECT_EQ(CString("123456-7____-______"), dlg.text());
    EXPECT_EQ(8, dlg.caret());
    // A typed dash changes no text; it moves the caret from 8 to the next separator at 12. The 9
    // then steps over that separator and lands at 13.
    dlg.keys("-");
    EXPECT_EQ(12, dlg.caret());
    dlg.keys("9");
    EXPECT_EQ(CString("123456-7____-9_____"), dlg.text());
    dlg.press(VK_BACK, '\b');
    dlg.press(VK_BACK, '\b'); // over the separator
    EXPECT_EQ(CString("123456-7____-______"), dlg.text());
    EXPECT_EQ(11, dlg.caret());
    CString value = "12345";
    n.SetValue(value);
    // SetValue writes the text as laid out back into its argument, so value changes here.
    EXPECT_EQ(CString("12345_-_____-______"), value);
    value = "1234567890123456789012345";
    n.SetValue(value);
    // The characters are taken by place and not moved up: the 7 at place 6 and the 3 at place 12
    // give way to dashes, and what follows place 18 is cut off.
    EXPECT_EQ(CString("123456-89012-456789"), value);
    EXPECT_EQ(value, n.GetValue());
}

// The form's exchange saves no unfinished text: the field's message, the form
// stays open on the field with the text kept.
TEST_F(FormatFields, ExchangeOfAnUnfinishedTextFailsOnTheField) {
    dlg.attach(std::make_unique<CFormatEdit>("99-99", 0));
    CString value = "stored";
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, kit::kField, value); };
    dlg.focus(kit::kField);
    dlg.keys("12");
    dlg.leave(); // no check on leaving for this field
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(dlg.exchangeData(TRUE));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_FALSE(ui.boxes[0].text.IsEmpty());
    EXPECT_EQ(dlg.item(kit::kField), ::GetFocus());
    EXPECT_EQ(CString("12-"), dlg.text());
    EXPECT_EQ(CString("stored"), value);
    // The caret is put behind the dash again, so that the next keys add to the kept text wherever
    // the failed exchange left the selection.
    dlg.select(kit::kField, 3, 3);
    dlg.keys("34");
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_EQ(CString("12-34"), value);
    dlg.setText(kit::kField, ""); // an empty text passes
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_EQ(1u, ui.boxes.size());
}

} // namespace
