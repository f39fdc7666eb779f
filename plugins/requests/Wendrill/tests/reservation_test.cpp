// The reservation stop (Wendrill) and the use of the accumulated sum
// (Albrice): their checks before and after the denomination, with the print
// values they write, and the stop as a user fills it: the salary kind clears
// and locks the month.
#include <cstring>
#include <string>
#include <vector>

#include "entrypoints.h"
#include "journal/tests/journal_window_fixture.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

class Reservation : public requests::PluginWindow {
protected:
    // A record with the date and the bank's officer filled, then the values given.
    static sQuery Make(long type, std::vector<std::pair<const char*, const char*>> values) {
        // The defaults go in front of the given values, so a value that a test gives for the same
        // name comes after its default. The test of the accumulated sum relies on this to empty
        // 003.
        values.insert(values.begin(),
                      {{"003", "15.03.2024"}, {"BankAppFace1", "Управляющий"}, {"BankFace1", "Петров П.П."}});
        return PluginWindow::Make(type, values);
    }
};

TEST_F(Reservation, TheStopsChecksAndPrintValues) {
    // Every message box is answered with OK at once, so a refused check returns and does not wait
    // for a user.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Denomination("01.07.2016");
    // Makes sure the date set above has taken effect; otherwise the amount with kopecks below
    // would fail for another reason.
    ASSERT_EQ(1, IsDenomination(MainConnection));
    // Two values are there to be changed by the check: the empty TypeAccum becomes "0", and the
    // old Target is emptied.
    sQuery q = Make(78, {{"TypeAccum", ""},
                         {"DateFr", "01.04.2024"},
                         {"PeriodMonth", "1"},
                         {"Amount", "1500.25"},
                         {"Target", "старая цель"}});
    ASSERT_EQ(1, Check("Wendrill", q)) << Messages();
    EXPECT_EQ("0", Param(q, "TypeAccum"));
    EXPECT_EQ("дополнительного бронирования денежных средств", Param(q, "TypeAccumHeadPr"));
    EXPECT_EQ("дополнительное бронирование денежных средств", Param(q, "TypeAccumPr"));
    EXPECT_EQ("за январь,", Param(q, "PeriodMonthPr"));
    // Finding the text at position 0 means that the value begins with it; the rest of the amount
    // in words is left open.
    EXPECT_EQ(0u, Param(q, "AmountPr").find("1500.25 (Одна тысяча пятьсот"))
        << Cp1251ToUtf8(Param(q, "AmountPr"));
    EXPECT_EQ("", Param(q, "Target"));
    EXPECT_EQ("2", Param(q, "Version"));
    // The salary kind needs no month.
    q = Make(78, {{"TypeAccum", "1"}, {"DateFr", "01.04.2024"}, {"PeriodMonth", "-1"}, {"Amount", "100"}});
    ASSERT_EQ(1, Check("Wendrill", q)) << Messages();
    EXPECT_EQ("бронирование денежных средств на выплату заработной платы в пределах установленного минимума",
              Param(q, "TypeAccumPr"));
    EXPECT_EQ("", Param(q, "PeriodMonthPr"));

    const struct {
        const char* name;
        const char* value;
        const char* shown;
    } refused[] = {
        {"DateFr", "", "(DateFr)"}, {"PeriodMonth", "-1", "(PeriodMonth)"}, {"Amount", "0", "(Amount)"}};
    // Each case starts from a record that would pass and spoils one field, so the single message
    // must name that field.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // Messages pile up over the cases, and the count of one below is meant for this case
        // alone.
        ui.clearMessages();
        q = Make(78, {{"TypeAccum", "0"}, {"DateFr", "01.04.2024"}, {"PeriodMonth", "1"}, {"Amount", "100"}});
        SetValue(q, c.name, c.value);
        EXPECT_EQ(-11, Check("Wendrill", q));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
    }
    // Before the denomination: whole roubles only, written without decimals.
    Denomination(nullptr);
    ui.clearMessages();
    // The same amount passed above while the denomination was in force, so only the date makes the
    // difference.
    q = Make(78, {{"TypeAccum", "0"}, {"DateFr", "01.04.2024"}, {"PeriodMonth", "1"}, {"Amount", "1500.25"}});
    EXPECT_EQ(-11, Check("Wendrill", q));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("(Amount) должна быть без дробной части")) << Messages();
    SetValue(q, "Amount", "1500");
    ASSERT_EQ(1, Check("Wendrill", q)) << Messages();
    EXPECT_EQ(0u, Param(q, "AmountPr").find("1500 (")) << Cp1251ToUtf8(Param(q, "AmountPr"));
}

TEST_F(Reservation, TheUseOfTheAccumulatedSumAndItsPrintValues) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Denomination(nullptr);
    // The whole-rouble rule comes during the walk, before the date.
    sQuery q = Make(77, {{"003", ""}, {"TypeAccum", ""}, {"Amount", "100.50"}, {"Version", "1"}});
    EXPECT_EQ(-11, Check("Albrice", q));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("должна быть без дробной части")) << Messages();
    // A refused record keeps its old version; the accepted one below gets "2".
    EXPECT_EQ("1", Param(q, "Version"));
    // Decimals that are zero do not count as a fraction: "100.00" passes and is printed as "100".
    q = Make(77, {{"TypeAccum", ""}, {"Amount", "100.00"}});
    ASSERT_EQ(1, Check("Albrice", q)) << Messages();
    EXPECT_EQ("0", Param(q, "TypeAccum"));
    EXPECT_EQ("для платежей в счет неотложных нужд", Param(q, "TypeAccumPr"));
    EXPECT_EQ(0u, Param(q, "AmountPr").find("100 (Сто")) << Cp1251ToUtf8(Param(q, "AmountPr"));
    EXPECT_EQ("2", Param(q, "Version"));
    // A kind outside the known ones is not refused, it only gets an empty print value.
    q = Make(77, {{"TypeAccum", "5"}, {"Amount", "100.00"}});
    ASSERT_EQ(1, Check("Albrice", q)) << Messages();
    EXPECT_EQ("", Param(q, "TypeAccumPr"));
    Denomination("01.07.2016");
    q = Make(77, {{"TypeAccum", "1"}, {"Amount", "100.50"}});
    ASSERT_EQ(1, Check("Albrice", q)) << Messages();
    // The blank at the end belongs to the expected value.
    EXPECT_EQ("на заработную плату в пределах установленного минимума ", Param(q, "TypeAccumPr"));
    EXPECT_EQ(0u, Param(q, "AmountPr").find("100.50 (Сто")) << Cp1251ToUtf8(Param(q, "AmountPr"));
    ui.clearMessages();
    q = Make(77, {{"Amount", "0"}});
    EXPECT_EQ(-11, Check("Albrice", q));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("(Amount)")) << Messages();
}

// The three reservation documents hold an amount that must be above zero:
// zero and a negative amount (one that came by import or a pasted minus) are
// refused alike, by the amount's name.
TEST_F(Reservation, EachDocumentsAmountMustBeAboveZero) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Denomination("01.07.2016");
    // Each document has the fields its own check needs, and Amount is left out, since the loop
    // below sets it. A refusal can then come only from the amount.
    const struct {
        const char* module;
        long type;
        std::vector<std::pair<const char*, const char*>> values;
    } documents[] = {
        {"Wendrill", 78, {{"TypeAccum", "0"}, {"DateFr", "01.04.2024"}, {"PeriodMonth", "1"}}},
        {"Albrice", 77, {{"TypeAccum", "0"}}},
        {"Zentrope", 75, {{"Month", "3"}, {"Year", "2024"}}},
    };
    for (const auto& d : documents)
        for (const char* amount : {"100.00", "0", "-0.01", "-100.00"}) {
            SCOPED_TRACE(std::string(d.module) + " " + amount);
            ui.clearMessages();
            sQuery q = Make(d.type, d.values);
            SetValue(q, "Amount", amount);
            // Works because "100.00" is the only amount in the list that begins with 1. An added
            // positive amount such as "5" would be taken for one to refuse.
            const bool positive = amount[0] == '1';
            EXPECT_EQ(positive ? 1 : -11, Check(d.module, q)) << Messages();
            if (positive) continue;
            ASSERT_EQ(1u, ui.messages().size());
            // Zero and negative amounts must give the same words, so the text is compared beyond
            // the field's name.
            EXPECT_NE(-1, ui.messages()[0].text.Find("(Amount) не задан")) << Messages();
        }
}

TEST_F(Reservation, TheSalaryKindClearsAndLocksTheMonth) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The dialog is opened through the module's export, found by name, and not through a class of
    // the module.
    auto newEdit = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(Module("Wendrill"), "NewEditQuery"));
    ASSERT_NE(nullptr, newEdit);
    std::vector<CParam> params = requests::TypeParams(78);
    long id = 0, status = 0;
    // Registered before newEdit is called, since the dialog runs inside that call and this
    // function plays the user in it.
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isEnabled(1033));
        EXPECT_FALSE(d.isVisible(1031));
        d.type(1017, "Управляющий");
        d.type(1018, "Петров П.П.");
        // The date is typed as digits alone, without its dots.
        d.type(1029, "01042024");
        d.choose(1033, " 1 - Январь");
        // This button picks the salary kind. The January chosen just before must be gone, not
        // merely greyed out, so the selection is tested as well as the lock.
        d.click(1028);
        EXPECT_FALSE(d.isEnabled(1033));
        EXPECT_EQ(-1, d.selection(1033));
        // Going back to the additional kind unlocks the list but does not bring January back, so
        // the user has to choose again.
        d.click(1027);
        EXPECT_TRUE(d.isEnabled(1033));
        EXPECT_EQ(-1, d.selection(1033));
        // The additional kind without a month is refused at the list.
        d.retype(1025, "100");
        d.click(IDOK);
        // A refused OK leaves the dialog open with the focus on the month list. An ASSERT that
        // fails here leaves only this function, not the whole test.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("(PeriodMonth)")) << Messages();
        EXPECT_EQ(1033, d.focusId());
        // Emptied so that a message shown by the second OK would stand out in the output.
        ui.clearMessages();
        d.choose(1033, " 2 - Февраль");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, newEdit(0, &params, nullptr, &id, &status, main));
    // What counts is the record as stored: February, chosen after the refusal, and not the January
    // chosen first.
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ(id, stored.id());
    EXPECT_EQ("2", stored.param("PeriodMonth"));
    EXPECT_EQ("за февраль,", stored.param("PeriodMonthPr"));
    EXPECT_EQ("", stored.param("Target"));
}

TEST_F(Reservation, AMonthlyOrderTakesTheUtcMonthAndAStoredYearOutsideTheListIsRefused) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Denomination("01.07.2016");
    auto newEdit = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(Module("Zentrope"), "NewEditQuery"));
    ASSERT_NE(nullptr, newEdit);
    // GetSystemTime gives UTC, so the expected month and year do not depend on the time zone of
    // the machine.
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    std::vector<CParam> params = requests::TypeParams(75);
    long id = 0, status = 0;
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_EQ(CString(std::to_string(now.wYear).c_str()), d.text(1010));
        // Months run from 1 but list positions from 0, so March (3) is position 2.
        EXPECT_EQ(now.wMonth - 1, d.selection(1009));
        EXPECT_EQ(20, static_cast<int>(::SendMessage(d.item(1010), CB_GETCOUNT, 0, 0)));
        d.type(1017, "Управляющий");
        d.type(1018, "Петров П.П.");
        // Typed with a comma and one decimal; the print value below must show a point and two
        // decimals.
        d.retype(1025, "250,5");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, newEdit(0, &params, nullptr, &id, &status, main));
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ(std::to_string(now.wMonth), stored.param("Month"));
    EXPECT_EQ(std::to_string(now.wYear), stored.param("Year"));
    EXPECT_EQ("", stored.param("DateFr"));
    EXPECT_EQ("2", stored.param("Version"));
    EXPECT_EQ(0u, stored.param("AmountPr").find("250.50 (")) << Cp1251ToUtf8(stored.param("AmountPr"));

    // Edited with a year long gone: no year is shown and OK is refused for it.
    for (CParam& p : params) {
        if (p.Name == "Year") p.Value = "1990";
        if (p.Name == "Month") p.Value = "3";
    }
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_EQ(CString(""), d.text(1010));
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("(Year)")) << Messages();
        EXPECT_EQ(1010, d.focusId());
        // The refused dialog is still open and has to be closed for newEdit to return, here with
        // IDCANCEL.
        d.click(IDCANCEL);
    });
    // The first argument is 1 for editing a record; the new ones above were made with 0.
    EXPECT_EQ(IDCANCEL, newEdit(1, &params, nullptr, &id, &status, main));
}

} // namespace
} // namespace jt
