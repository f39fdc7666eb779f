#include "pspnum.h"

#include <gtest/gtest.h>

#include "stdres_testform.h"

using namespace i2test;

namespace {

// The message a text gives, or empty when it is a good number.
CString ParseMessage(const char* text) {
    try {
        PSPNum n(text);
    } catch (CPSPNumException* e) {
        char buffer[512];
        CString message = e->GetErrorMessage(buffer, sizeof buffer) ? CString(buffer) : CString("?");
        e->Delete();
        return message;
    }
    return CString();
}

} // namespace

TEST(PSPNum, EmptyFormsGiveTheEmptyNumber) {
    for (const char* text : {"", "0", "000000/000000/00000"}) {
        PSPNum n(text);
        EXPECT_TRUE(n.IsEmpty()) << text;
        EXPECT_EQ(0L, n.GetRegDate().ToLong()) << text;
    }
    PSPNum none(nullptr);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(PSPNum, DateAndNumbersComeFromTheirPositions) {
    struct Case {
        const char* text;
        int day, month;
        long year;
    } cases[] = {
        {"991231/123456/00789", 31, 12, 1999},
        {"500101/123456/00789", 1, 1, 2050},
        {"510101/123456/00789", 1, 1, 1951},
    };
    for (const Case& c : cases) {
        PSPNum n(c.text);
        EXPECT_EQ(CString(c.text), CString(static_cast<const char*>(n)));
        EXPECT_EQ(c.day, n.GetRegDate().GetDay()) << c.text;
        EXPECT_EQ(c.month, n.GetRegDate().GetMonth()) << c.text;
        EXPECT_EQ(c.year, n.GetRegDate().GetYear()) << c.text;
        EXPECT_EQ(123, n.GetFirstNum());
        EXPECT_EQ(456, n.GetSecondNum());
        EXPECT_EQ(789, n.GetSeqNum());
    }
    PSPNum zeroDate("000000/000001/00002");
    EXPECT_FALSE(zeroDate.IsEmpty());
    EXPECT_EQ(0L, zeroDate.GetRegDate().ToLong());
    EXPECT_EQ(1, zeroDate.GetSecondNum());
}

TEST(PSPNum, TheFirstFailingRuleNamesTheFault) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"240101/123456/0001", "Неверный формат номера паспорта сделки \"240101/123456/0001\": длина "
                               "значения должна быть 19 символов"},
        {"240101-123456/00001", "В позициях 7 и 14 не найдены разделители номера '/'.\r\nФормат номера "
                                "должен быть NNNNNN/NNNNNN/NNNNN"},
        {"240101/12A456/00001", "В позиции 10 номера встретился не цифровой символ"},
        {"241301/123456/00001", "В позиции 3-4 номера некорректно задан номер месяца года (01-12)"},
        {"240132/123456/00001", "В позиции 5-6 номера некорректно задан день месяца (01-31)"},
        {"230229/123456/00001", "В позиции 5-6 номера некорректно задан день месяца (01-31)"},
        {"240229/123456/00001", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.message), ParseMessage(c.text)) << c.text;
}

TEST(PSPNum, AMalformedAssignmentLeavesTheNumberEmpty) {
    PSPNum n("240101/123456/00001");
    EXPECT_THROW(
        {
            try {
                n = "240199/123456/00001";
            } catch (CPSPNumException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
    EXPECT_TRUE(n.IsEmpty());
    char small[8];
    PSPNum m("240101/123456/00001");
    EXPECT_STREQ("240101/", m.ToStr(small, sizeof small));
}

// ---------------------------------------------------------------- the field

class PSPNumField : public ::testing::Test {
protected:
    test::ScriptedUi ui;
    PSPNumEdit edit;
    PSPNum value;
    std::unique_ptr<Form> form = std::make_unique<Form>(
        kEditForm, edit, [this](CDataExchange* pDX) { DDX_PSPNum(pDX, kField, value); });
};

TEST_F(PSPNumField, NineteenDigitsFillTheLayoutOverTheSeparators) {
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.focus(kField);
        d.press(VK_HOME);
        d.keys("2401011234560000123");
        EXPECT_EQ(CString("240101/123456/00001"), d.text(kField));
        EXPECT_EQ(19, Sel(d.item(kField)).second);
        const int before = ui.beeps();
        d.keys("9"); // beyond the last position
        EXPECT_EQ(before + 1, ui.beeps());
        EXPECT_EQ(CString("240101/123456/00001"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form->DoModal());
    EXPECT_EQ(CString("240101/123456/00001"), CString(static_cast<const char*>(value)));
}

TEST_F(PSPNumField, SeparatorKeyJumpsToTheSequenceNumberAndBackspaceStepsOver) {
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.focus(kField);
        d.press(VK_HOME);
        d.keys("24/");
        EXPECT_EQ(14, Sel(d.item(kField)).second);
        d.keys("7");
        EXPECT_EQ(CString("240000/000000/70000"), d.text(kField));
        SetSel(d.item(kField), 7, 7);
        d.press(VK_BACK);
        EXPECT_EQ(5, Sel(d.item(kField)).second);
        SetSel(d.item(kField), 7, 7);
        d.press(VK_LEFT); // over the separator
        EXPECT_EQ(5, Sel(d.item(kField)).second);
        d.click(IDCANCEL); // month 00 of a dated number: the field says so on leaving
    });
    ui.answer(IDOK);
    form->DoModal();
    ASSERT_EQ(1u, ui.messages().size());
}

TEST_F(PSPNumField, LeavingWithAWrongDayRestoresTheNumberAndKeepsTheFocus) {
    value = "240101/123456/00001";
    ui.answer(IDOK);
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.focus(kField);
        SetSel(d.item(kField), 4, 4);
        d.keys("32");
        EXPECT_EQ(CString("240132/123456/00001"), d.text(kField));
        d.press(VK_TAB);
        EXPECT_EQ(CString("240101/123456/00001"), d.text(kField));
        EXPECT_EQ(kField, d.focusId());
        EXPECT_TRUE(SendMessage(d.item(kField), EM_GETMODIFY, 0, 0));
        d.click(IDCANCEL);
    });
    form->DoModal();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("В позиции 5-6 номера некорректно задан день месяца (01-31)"), ui.messages()[0].text);
}

TEST_F(PSPNumField, ExchangeOfAMalformedNumberKeepsTheDialogOpenWithTheText) {
    value = "240101/123456/00001";
    ui.answer(IDOK);
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.focus(kField);
        SetSel(d.item(kField), 2, 2);
        d.keys("13");
        d.press(VK_RETURN); // OK while the field still has the focus
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(CString("241301/123456/00001"), d.text(kField));
        EXPECT_EQ(kField, d.focusId());
        SetSel(d.item(kField), 2, 2);
        d.keys("12");
        d.press(VK_RETURN);
    });
    ASSERT_EQ(IDOK, form->DoModal());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("В позиции 3-4 номера некорректно задан номер месяца года (01-12)"),
              ui.messages()[0].text);
    EXPECT_EQ(CString("241201/123456/00001"), CString(static_cast<const char*>(value)));
}

TEST_F(PSPNumField, PasteTakesOnlyAWholeGoodNumber) {
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.focus(kField);
        HWND h = d.item(kField);
        ui.SetClipboardText("240101/123456/0000"); // too short
        SendMessage(h, WM_PASTE, 0, 0);
        EXPECT_EQ(CString("000000/000000/00000"), d.text(kField));
        ui.SetClipboardText("240199/123456/00001"); // wrong day
        SendMessage(h, WM_PASTE, 0, 0);
        EXPECT_EQ(CString("000000/000000/00000"), d.text(kField));
        ui.SetClipboardText("240102/654321/00042");
        SetSel(h, 3, 3);
        SendMessage(h, WM_PASTE, 0, 0);
        EXPECT_EQ(CString("240102/654321/00042"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form->DoModal());
    EXPECT_EQ(CString("240102/654321/00042"), CString(static_cast<const char*>(value)));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PSPNumField, FixedFieldRefusesKeysAndPaintsARedFrame) {
    value = "240101/123456/00001";
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        edit.Fix(1);
        d.focus(kField);
        d.press(VK_HOME);
        d.keys("9");
        d.press(VK_DELETE);
        EXPECT_EQ(CString("240101/123456/00001"), d.text(kField));
        HWND h = d.item(kField);
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        RECT rc;
        GetClientRect(h, &rc);
        EXPECT_TRUE(orn::gdi::Picture(h).HasFrame(RECT{0, 0, rc.right, rc.bottom}, RGB(255, 0, 0)))
            << orn::gdi::Picture(h).Describe();
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form->DoModal());
    EXPECT_GE(ui.beeps(), 1);
}

TEST_F(PSPNumField, ClearingTheNumberIsSeenAsAChange) {
    value = "240101/123456/00001";
    bool modified = false;
    ui.onDialog(kEditForm, [&](test::Dialog& d) {
        d.focus(kField);
        SetSel(d.item(kField), 0, -1);
        d.press(VK_DELETE);
        d.press(VK_TAB);
        EXPECT_EQ(CString(""), d.text(kField));
        modified = SendMessage(d.item(kField), EM_GETMODIFY, 0, 0) != 0;
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form->DoModal());
    EXPECT_TRUE(modified);
    EXPECT_TRUE(value.IsEmpty());
}
