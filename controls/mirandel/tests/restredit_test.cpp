#include "restredit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stdres_testform.h"

using namespace i2test;

TEST(StrXEditField, UpperCaseFieldTakesCyrillicAndRefusesSignsOutsideTheSet) {
    test::ScriptedUi ui;
    StrXEdit edit;
    CString value;
    Form form(kUpperEditForm, edit, [&](CDataExchange* pDX) { DDX_XText(pDX, kField, value); });
    ui.onDialog(kUpperEditForm, [&](test::Dialog& d) {
        d.focus(kField);
        d.keys("жук \"@+1");
        SendMessage(d.item(kField), WM_CHAR, '\r', 0);
        EXPECT_EQ(CString("ЖУК +1"), d.text(kField));
        ui.SetClipboardText("a&b\"c");
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("ЖУК +1ABC"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("ЖУК +1ABC"), value);
}

TEST(StrXEditField, LoadedValueShowsApostrophesForQuotesAndBlanksForOtherSigns) {
    test::ScriptedUi ui;
    StrXEdit edit;
    CString value = "ООО \"Рога\" & Co;";
    Form form(kEditForm, edit, [&](CDataExchange* pDX) { DDX_XText(pDX, kField, value); });
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("ООО 'Рога'   Co "), d.text(kField));
        d.click(IDCANCEL);
    });
    form.DoModal();
    EXPECT_EQ(CString("ООО \"Рога\" & Co;"), value); // the stored value stays
}

TEST(SWIFTEditField, PasteTakesTheCodeWithoutBlanksAndAtMostElevenCharacters) {
    test::ScriptedUi ui;
    SWIFTEdit edit;
    CString value;
    Form form(kEditForm, edit, [&](CDataExchange* pDX) { DDX_Text(pDX, kField, value); });
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.focus(kField);
        d.keys("AB1z");
        EXPECT_EQ(CString("AB1"), d.text(kField));
        ui.SetClipboardText("DEUT DE FF 500 XXX EXTRA");
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("DEUTDEFF500"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("DEUTDEFF500"), value);
}

TEST(StrSymbEditField, DigitsOnlyRefusesTabButPastesWithCtrlVAndCtrlASelectsAll) {
    test::ScriptedUi ui;
    StrSymbEdit edit;
    edit.SetValidSymbols("0123456789");
    CString value = "A\"1";
    Form form(kEditForm, edit, [&](CDataExchange* pDX) { DDX_SymbText(pDX, kField, &edit, value); });
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(kField)); // refused letters and their stand-ins dropped
        d.focus(kField);
        SendMessage(d.item(kField), WM_CHAR, '\t', 0);
        d.keys("2x");
        ui.SetClipboardText("ab34");
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("1234"), d.text(kField));
        // Ctrl+A takes the whole field, though its symbols are digits only,
        // and a corrected number replaces it rather than adding to it.
        d.press('A', test::Ctrl);
        d.keys("987");
        EXPECT_EQ(CString("987"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("987"), value);
}

TEST(CHintStrEditField, HintIsGreyWhileEmptyAndNeverSaved) {
    test::ScriptedUi ui;
    CHintStrEdit edit;
    edit.SetHint("Назначение");
    edit.SetItalic(1);
    CString value;
    Form form(kEditForm, edit, [&](CDataExchange* pDX) { DDX_Hint(pDX, kField, value); });
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.focus(kOther);
        EXPECT_EQ(CString("Назначение"), d.text(kField));
        HWND h = d.item(kField);
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        const orn::gdi::Recording pic = orn::gdi::Picture(h);
        const orn::gdi::Operation* hint = pic.FindText("Назначение");
        ASSERT_NE(nullptr, hint) << pic.Describe();
        EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), hint->textColor);
        EXPECT_TRUE(hint->font.lfItalic);
        d.focus(kField);
        EXPECT_EQ(CString(""), d.text(kField));
        d.keys("Назначение"); // typed exactly as the hint
        d.press(VK_TAB);
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString(""), value);
}

TEST(CHintStrEditField, TypedTextIsSaved) {
    test::ScriptedUi ui;
    CHintStrEdit edit;
    edit.SetHint("Назначение");
    CString value = "Оплата";
    Form form(kEditForm, edit, [&](CDataExchange* pDX) { DDX_Hint(pDX, kField, value); });
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Оплата"), d.text(kField));
        d.type(kField, " счета");
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("Оплата счета"), value);
}

// A purpose "ABCDEFGHIJ" whose characters 5 to 7 are protected.
class NaznField : public ::testing::Test {
protected:
    void run(std::function<void(test::Dialog&, HWND)> script) {
        edit.SetNotEditableArea(5, 3);
        ui.onDialog(kEditForm, [&](test::Dialog& d) {
            d.focus(kField);
            script(d, d.item(kField));
            d.click(IDOK);
        });
        ASSERT_EQ(IDOK, form.DoModal());
    }
    std::pair<int, int> range() const {
        int s = 0, n = 0;
        edit.GetNotEditableArea(s, n);
        return {s, n};
    }
    test::ScriptedUi ui;
    NaznStrEdit edit;
    CString value = "ABCDEFGHIJ";
    Form form{kEditForm, edit, [this](CDataExchange* pDX) { DDX_Text(pDX, kField, value); }};
};

TEST_F(NaznField, TypingInFrontMovesTheRangeAndItsCharactersStay) {
    run([&](test::Dialog& d, HWND h) {
        SetSel(h, 2, 2);
        d.keys("x");
        EXPECT_EQ(std::make_pair(6, 3), range());
        SetSel(h, 9, 9);
        d.press(VK_BACK); // right behind the range
        SetSel(h, 6, 6);
        d.press(VK_DELETE); // at its start
        SetSel(h, 7, 7);
        d.keys("y"); // inside
        EXPECT_EQ(CString("ABxCDEFGHIJ"), d.text(kField));
        SetSel(h, 9, 9);
        d.press(VK_LEFT);
        EXPECT_EQ(6, Sel(h).second);
        d.press(VK_RIGHT);
        EXPECT_EQ(9, Sel(h).second);
        SetSel(h, 1, 3);
        d.press(VK_BACK); // two characters in front
        EXPECT_EQ(std::make_pair(4, 3), range());
    });
    EXPECT_EQ(CString("ACDEFGHIJ"), value);
}

TEST_F(NaznField, PasteOverTheWholeRangeDoesNothingAndInFrontMovesIt) {
    run([&](test::Dialog& d, HWND h) {
        ui.SetClipboardText("12");
        SetSel(h, 4, 9);
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("ABCDEFGHIJ"), d.text(kField));
        SetSel(h, 0, 0);
        d.press('V', test::Ctrl);
        EXPECT_EQ(std::make_pair(7, 3), range());
        SetSel(h, 8, 9);
        EXPECT_EQ(-1, SendMessage(h, WM_CUT, 0, 0));
        EXPECT_EQ(CString("12ABCDEFGHIJ"), d.text(kField));
    });
    EXPECT_EQ(CString("12ABCDEFGHIJ"), value);
}

TEST(StrXEditField, ObligatoryFieldIsFramedPurpleOnItsBorder) {
    test::ScriptedUi ui;
    StrXEdit edit;
    CString value;
    Form form(kEditForm, edit, [&](CDataExchange* pDX) { DDX_XText(pDX, kField, value); });
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        edit.SetObligatory(1);
        HWND h = d.item(kField);
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        CRect w;
        GetWindowRect(h, &w);
        POINT o{0, 0};
        ClientToScreen(h, &o);
        w.OffsetRect(-o.x, -o.y);
        const orn::gdi::Recording pic = orn::gdi::Picture(h);
        EXPECT_TRUE(pic.HasFrame(w, RGB(128, 0, 128))) << pic.Describe();
        EXPECT_FALSE(pic.Shows(RGB(255, 0, 0)));
        d.type(kField, "abc");
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("abc"), value);
}

// A fixed or read-only field refuses a paste as it refuses keys, whatever its class.
TEST(FixedFieldsPaste, FixedAndReadOnlyFieldsRefuseAPaste) {
    const char* any = "240102/654321/00042"; // a text each of them would take
    struct Case {
        const char* name;
        bool fixed; // else read-only
        const char* clip;
    } cases[] = {{"StrXEdit", true, any},
                 {"StrXEdit", false, any},
                 {"NaznStrEdit", true, any},
                 {"NaznStrEdit", false, any},
                 {"StrMEdit", true, any},
                 {"SWIFTEdit", true, "DEUTDEFF"},
                 {"PSPNumEdit", true, any},
                 {"TelEdit", true, "375291234567"},
                 {"MultiTelEdit", true, "123456789012"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fixed ? " fixed" : " read-only"));
        test::ScriptedUi ui;
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(c.name));
        auto* edit = dynamic_cast<XEdit*>(object.get());
        ASSERT_NE(nullptr, edit);
        CString before;
        Form form(kEditForm, *edit, {}, [&](Form& f) {
            ::SetWindowText(f.GetDlgItem(kField)->GetSafeHwnd(), "");
            if (c.fixed)
                edit->Fix(1);
            else
                edit->SetReadOnly(TRUE);
        });
        ui.onDialog(kEditForm, [&](test::Dialog& d) {
            d.focus(kField);
            before = d.text(kField);
            ui.SetClipboardText(c.clip);
            d.press('V', test::Ctrl);
            SendMessage(d.item(kField), WM_PASTE, 0, 0);
            EXPECT_EQ(before, d.text(kField));
            d.click(IDCANCEL);
        });
        form.DoModal();
    }
}
