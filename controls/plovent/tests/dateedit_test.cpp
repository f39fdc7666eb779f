#include "dateedit.h"
#include "xcontrols_testkit.h"

using kit::FieldDialog;

namespace {

CString Text(const Date& d, sDateFormat f) {
    char buf[Date::StrSize];
    d.ToStr(buf, f);
    return CString(buf);
}

class DateFields : public ::testing::Test {
protected:
    kit::RecordingUi ui;
    FieldDialog dlg;
};

TEST_F(DateFields, TypedDigitsOverwriteAndStepOverSeparators) {
    dlg.attach<DateEdit>();
    dlg.focus(kit::kField);
    EXPECT_EQ(CString("00.00.0000"), dlg.text());
    EXPECT_EQ(std::make_pair(0, 10), dlg.selection());
    dlg.keys("15");
    EXPECT_EQ(3, dlg.caret());
    dlg.keys("03");
    EXPECT_EQ(6, dlg.caret());
    dlg.keys("2024");
    EXPECT_EQ(CString("15.03.2024"), dlg.text());
    dlg.keys("7"); // nothing after the year
    EXPECT_EQ(CString("15.03.2024"), dlg.text());
    dlg.select(kit::kField, 3, 3);
    dlg.press(VK_BACK, '\b'); // back over the separator
    EXPECT_EQ(CString("10.03.2024"), dlg.text());
    EXPECT_EQ(1, dlg.caret());
    dlg.keys("."); // one digit and the separator: the day's last digit, led by '0'
    EXPECT_EQ(CString("01.03.2024"), dlg.text());
    EXPECT_EQ(3, dlg.caret());
    dlg.select(kit::kField, 0, 0);
    dlg.keys("10."); // after a filled group the dot is that group's separator
    EXPECT_EQ(3, dlg.caret());
    dlg.keys("03.");
    EXPECT_EQ(6, dlg.caret());
    dlg.select(kit::kField, 0, 0);
    dlg.keys("x");
    EXPECT_EQ(CString("10.03.2024"), dlg.text());
    dlg.press(VK_DELETE); // clears in place, nothing shifts
    EXPECT_EQ(CString("00.03.2024"), dlg.text());
    EXPECT_EQ(0, dlg.caret());
}

// People type dates with their dots: over the proposed date (all of it
// selected), from the field's first position, and with one-digit groups; a
// year of two digits is this century's once the field is left.
TEST_F(DateFields, DatesTypedWithTheirSeparators) {
    struct Case {
        const char* proposed; // "" leaves the field empty, so the focus selects all
        int from;             // caret before typing; -1 selects all
        const char* typed;
        const char* shown;
        const char* left = nullptr; // after the leave, when other than shown
    };
    const Case cases[] = {
        {"", -1, "29.12.2026", "29.12.2026"},
        {"05.03.2024", -1, "29.12.2026", "29.12.2026"},
        {"05.03.2024", 0, "29.12.2026", "29.12.2026"},
        {"05.03.2024", 0, "29122026", "29.12.2026"},
        {"", -1, "1.2.2026", "01.02.2026"},
        {"05.03.2024", 0, "7.11.2025", "07.11.2025"},
        {"05.03.2024", 0, "29..", "29.03.2024"}, // a second dot where no group is open changes nothing
        {"", -1, "30.12.26", "30.12.2600", "30.12.2026"},
        {"05.03.2024", -1, "301226", "30.12.2600", "30.12.2026"},
        {"", -1, "1.1.00", "01.01.0000", "01.01.2000"},
        {"05.03.2024", 6, "26", "05.03.2624", "05.03.2026"}, // two over a proposed year: this century
        {"", -1, "30.12.2600", "30.12.2600"},                // four digits: the year typed
        {"", -1, "30.12.26\b", "30.12.2000", "30.12.2000"},  // one digit left of two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proposed) + " / " + c.typed);
        FieldDialog field;
        DateEdit& d = field.attach<DateEdit>();
        if (*c.proposed) d.SetWindowText(c.proposed);
        field.focus(kit::kField);
        if (c.from >= 0)
            field.select(kit::kField, c.from, c.from);
        else
            field.select(kit::kField, 0, -1);
        field.keys(c.typed);
        EXPECT_EQ(CString(c.shown), field.text());
        field.leave();
        EXPECT_TRUE(ui.boxes.empty()); // the typed date is taken when the focus leaves
        EXPECT_EQ(CString(c.left ? c.left : c.shown), field.text());
        ui.boxes.clear();
    }
}

TEST_F(DateFields, PlusMinusAndMonthKeys) {
    DateEdit& d = dlg.attach<DateEdit>();
    d.SetValue(Date(31, 12, 2024));
    dlg.focus(kit::kField);
    dlg.keys("+");
    EXPECT_EQ(CString("01.01.2025"), dlg.text());
    dlg.keys("-");
    EXPECT_EQ(CString("31.12.2024"), dlg.text());
    d.SetValue(Date(31, 1, 2024));
    Date expected(31, 1, 2024);
    expected.AddMonth(1);
    dlg.press(VK_PRIOR);
    EXPECT_EQ(Text(expected, Date::Format), dlg.text());
    d.Fix(1); // a fixed field keeps its date
    dlg.press(VK_NEXT);
    EXPECT_EQ(Text(expected, Date::Format), dlg.text());
}

// "Today" follows the clock: a program left open over midnight offers the new day.
TEST_F(DateFields, CtrlDIsTodayAlsoAfterMidnight) {
    orn::clock::UseTestClock(1710539970); // some evening
    dlg.attach<DateEdit>();
    dlg.focus(kit::kField);
    dlg.ctrl('D');
    const CString first = dlg.text();
    EXPECT_EQ(Text(Date(), Date::Format), first);
    orn::clock::Advance(24ull * 3600 * 1000);
    dlg.ctrl('D');
    EXPECT_EQ(Text(Date(), Date::Format), dlg.text());
    EXPECT_NE(first, dlg.text());
    orn::clock::UseRealClock();
}

TEST_F(DateFields, LeavingWithNoDateReportsAndShowsToday) {
    dlg.attach<DateEdit>();
    dlg.focus(kit::kField);
    dlg.setText(kit::kField, "32.01.2024");
    dlg.leave();
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Неверное значение даты!"), ui.boxes[0].text);
    EXPECT_EQ(CString("Дата"), ui.boxes[0].caption);
    EXPECT_EQ(Text(Date(), Date::Format), dlg.text());
    EXPECT_TRUE(dlg.modified());
}

TEST_F(DateFields, ZeroDateLeavesEmptyUnlessZeroShow) {
    DateEdit& d = dlg.attach<DateEdit>();
    dlg.focus(kit::kField);
    dlg.leave();
    EXPECT_EQ(CString(""), dlg.text());
    EXPECT_FALSE(dlg.modified());
    d.SetZeroShow(1);
    dlg.focus(kit::kField);
    dlg.leave();
    EXPECT_EQ(CString("00.00.0000"), dlg.text());
    dlg.type(kit::kField, "01022024");
    EXPECT_TRUE(dlg.modified());
}

TEST_F(DateFields, PasteTakesOnlyAWholeDate) {
    dlg.attach<DateEdit>();
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, 0);
    dlg.paste(kit::kField, "5.3.2024");
    EXPECT_EQ(CString("00.00.0000"), dlg.text());
    dlg.select(kit::kField, 0, 0);
    dlg.paste(kit::kField, "05.03.2024");
    EXPECT_EQ(CString("05.03.2024"), dlg.text());
    dlg.leave();
    EXPECT_FALSE(dlg.modified()); // the pasted date became the reference
}

// A year over 3000 keeps the dialog open with the text to correct.
TEST_F(DateFields, ExchangeOfAYearOver3000FailsAndKeepsTheText) {
    dlg.attach<DateEdit>();
    Date value(1, 2, 2024);
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Date(pDX, kit::kField, value); };
    dlg.exchangeData(FALSE);
    EXPECT_EQ(CString("01.02.2024"), dlg.text());
    dlg.setText(kit::kField, "01.02.3001");
    EXPECT_FALSE(dlg.exchangeData(TRUE));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Неверное значение года - 3001"), ui.boxes[0].text);
    EXPECT_EQ(CString("01.02.3001"), dlg.text());
    EXPECT_EQ(dlg.item(kit::kField), ::GetFocus());
    dlg.setText(kit::kField, "01.02.2030");
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_TRUE(value == Date(1, 2, 2030));
    // A two-digit year typed, read by the form before the field is left.
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, -1);
    dlg.keys("010226");
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_TRUE(value == Date(1, 2, 2026));
    EXPECT_EQ(CString("01.02.2026"), dlg.text());
    // Typed from Home over the proposed date: the two digits are the year, not its first half.
    value = Date(31, 12, 2026);
    dlg.exchangeData(FALSE);
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, 0);
    dlg.keys("30.12.26");
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_TRUE(value == Date(30, 12, 2026)) << dlg.text().GetString();
    EXPECT_EQ(CString("30.12.2026"), dlg.text());
    // "20" typed over the year's first places begins a year of this century: the rest stays.
    value = Date(1, 2, 2126);
    dlg.exchangeData(FALSE);
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 6, 6);
    dlg.keys("20");
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_TRUE(value == Date(1, 2, 2026)) << dlg.text().GetString();
    value = Date(0L);
    dlg.exchangeData(FALSE);
    EXPECT_EQ(CString(""), dlg.text());
}

TEST_F(DateFields, TimeWithAndWithoutSeconds) {
    TimeEdit& t = dlg.attach<TimeEdit>();
    t.SetShowSecond(1);
    dlg.setText(kit::kField, "12:30");
    const Date v = t.GetValueSimple();
    EXPECT_EQ(12, v.GetHour());
    EXPECT_EQ(30, v.GetMinute());
    EXPECT_EQ(0, v.GetSecond());
    t.SetShowSecond(0);
    t.SetValue(Date(0L));
    EXPECT_EQ(CString("00:00"), dlg.text());
    dlg.focus(kit::kField);
    dlg.select(kit::kField, 0, 0);
    dlg.keys("0945");
    EXPECT_EQ(CString("09:45"), dlg.text());
    dlg.keys("1"); // no seconds to type
    EXPECT_EQ(CString("09:45"), dlg.text());
    dlg.leave();
    EXPECT_TRUE(dlg.modified());
    dlg.setText(kit::kField, "25:99");
    dlg.focus(kit::kField);
    dlg.leave();
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Неверное значение времени!"), ui.boxes[0].text);
    EXPECT_EQ(CString("00:00"), dlg.text());
}

TEST_F(DateFields, TimeExchangeFailsOnNoTime) {
    TimeEdit& t = dlg.attach<TimeEdit>();
    t.SetShowSecond(1);
    Date value(0L);
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Time(pDX, kit::kField, value); };
    dlg.setText(kit::kField, "10:15:20");
    EXPECT_TRUE(dlg.exchangeData(TRUE));
    EXPECT_EQ(20, value.GetSecond());
    dlg.setText(kit::kField, "99:99:99");
    EXPECT_FALSE(dlg.exchangeData(TRUE));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Ошибка ввода времени"), ui.boxes[0].text);
}

} // namespace
