// The card-index state request as the user makes it: Kembrin's form, loaded
// by the type's module name and called as the journal's commands call it, is
// typed into and the request stored ready to send.
#include <gtest/gtest.h>

#include "../resources.h"
#include "formcall.h"
#include "core/carbonel/date.h"
#include "pluginlib/squery.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

using namespace kembrin;

namespace {

// Gives the current day in the form's stored notation, with day and month padded to two digits: 5
// March 2024 is "05.03.2024".
std::string Today() {
    char text[16] = {};
    Date now;
    std::snprintf(text, sizeof text, "%02d.%02d.%04ld", now.GetDay(), now.GetMonth(), now.GetYear());
    return text;
}

// The handler given to onDialog has to be set before CallForm, because the form is modal and the
// handler works it while that call is still running. What was stored is read only after the call
// returns.
class KembrinForm : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;
};

TEST_F(KembrinForm, ANewRequestSavedAsItOpensIsReadyToSend) {
    ui.onDialog(IDD_KEMBRIN, [](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - добавление"));
        EXPECT_EQ(CString("99814"), d.text(IDC_NBACC));
        for (int box :
             {IDC_ONLY_NEW, IDC_SORTDATE_DOC, IDC_SORTDATE_PLACED, IDC_SORT_PAYORDER, IDC_SORT_CURRENCY})
            EXPECT_EQ(0, d.checked(box));
        // The account takes digits only, and Enter there moves on instead of saving.
        d.focus(IDC_NBACC);
        // The field's ES_NUMBER style turns the letter away, so the preset account stays as it
        // was.
        d.keys("x");
        EXPECT_EQ(CString("99814"), d.text(IDC_NBACC));
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_NE(IDC_NBACC, d.focusId());
        d.click(IDOK);
    });
    ASSERT_EQ(1, cardindex_test::CallForm(session, 900, 0));
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ(900, q.type());
    EXPECT_EQ(17, q.status());
    // "Date" holds the end of the period and "Date1" its start. A new request therefore ends today
    // and has an open start, which the form accepts.
    EXPECT_EQ(Today(), q.param("Date"));
    EXPECT_EQ("", q.param("Date1"));
    EXPECT_EQ("99814", q.param("NBAcc"));
    EXPECT_EQ("", q.param("Sort"));
    EXPECT_EQ("", q.param("SortDate"));
    EXPECT_EQ("0", q.param("OnlyNew"));
    // No box on the form stands for this parameter; the form supplies the value itself.
    EXPECT_EQ("1", q.param("IsRTF"));
    EXPECT_TRUE(ui.messages().empty());
}

// The boxes are plain auto check boxes that would each toggle alone, so clearing the partner is
// the form's own work. Both click orders are tried, one in each pair.
TEST_F(KembrinForm, SortBoxesGoInPairsAndCtrlEnterSaves) {
    ui.onDialog(IDD_KEMBRIN, [](test::Dialog& d) {
        d.click(IDC_SORTDATE_DOC);
        d.click(IDC_SORTDATE_PLACED);
        EXPECT_EQ(0, d.checked(IDC_SORTDATE_DOC));
        EXPECT_EQ(1, d.checked(IDC_SORTDATE_PLACED));
        d.click(IDC_SORT_CURRENCY);
        d.click(IDC_SORT_PAYORDER);
        EXPECT_EQ(0, d.checked(IDC_SORT_CURRENCY));
        d.click(IDC_SORT_PAYORDER); // both of a pair may be clear
        d.click(IDC_ONLY_NEW);
        d.focus(IDC_NBACC);
        // Plain Enter in this field only moves the focus; with Ctrl it saves, so no click on OK is
        // needed here.
        d.press(VK_RETURN, test::Ctrl);
    });
    ASSERT_EQ(1, cardindex_test::CallForm(session, 900, 0));
    test::StoredQuery q = test::lastQuery();
    // The value names the box left checked: "1" is the document date, "2" the date of placing. A
    // pair with nothing checked is stored as an empty string, as "Sort" shows below.
    EXPECT_EQ("2", q.param("SortDate"));
    EXPECT_EQ("", q.param("Sort"));
    EXPECT_EQ("1", q.param("OnlyNew"));
}

// One form is kept open through all the refusals, which shows that a refused save loses nothing
// typed and puts the focus on the field to correct.
TEST_F(KembrinForm, AReversedPeriodAndAnEmptyAccountAreRefusedOnTheirField) {
    int refusals = 0;
    ui.onDialog(IDD_KEMBRIN, [&](test::Dialog& d) {
        // Only digits are typed; the field sets the dots, so 05032024 is stored as 05.03.2024. The
        // start is one day after the end, 04.03.2024, which is refused.
        d.retype(IDC_DATE_FROM, "05032024");
        d.retype(IDC_DATE_TO, "04032024");
        // The answer must be queued before the click: the message box opens and waits inside it.
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Дата периода С должна быть меньше даты периода ПО.", ui.messages().back().text);
        EXPECT_EQ("Сообщение", ui.messages().back().caption);
        EXPECT_EQ(IDC_DATE_FROM, d.focusId());
        // A cleared end date is not set.
        d.focus(IDC_DATE_TO);
        // Home, then Shift+End, selects the whole text so that one Delete empties the field.
        d.press(VK_HOME);
        d.press(VK_END, test::Shift);
        d.press(VK_DELETE);
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_EQ("Параметр \"Конец периода\" (Date) не задан либо выбрано некорректное значение.",
                  ui.messages().back().text);
        EXPECT_EQ(IDC_DATE_TO, d.focusId());
        d.retype(IDC_DATE_TO, "05032024"); // the same day passes
        d.focus(IDC_NBACC);
        d.press(VK_HOME);
        d.press(VK_END, test::Shift);
        d.press(VK_DELETE);
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(3u, ui.messages().size());
        EXPECT_EQ("Параметр \"Счет картотеки\" (NBAcc) не задан либо выбрано некорректное значение.",
                  ui.messages().back().text);
        EXPECT_EQ(IDC_NBACC, d.focusId());
        d.retype(IDC_NBACC, "99815");
        d.click(IDOK);
        // Reached only if the handler ran to its end. A failed ASSERT inside a lambda leaves just
        // the lambda, and the check after CallForm then still finds 0.
        refusals = 2;
    });
    ASSERT_EQ(1, cardindex_test::CallForm(session, 900, 0));
    EXPECT_EQ(2, refusals);
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ("05.03.2024", q.param("Date1"));
    EXPECT_EQ("05.03.2024", q.param("Date"));
    EXPECT_EQ("99815", q.param("NBAcc"));
}

// The stored request is given values the form would not write itself, a "Sort" of "3" and an
// "IsRTF" of "0", to show what an untouched save does to them.
TEST_F(KembrinForm, AnEditedRequestKeepsItsStatusAndDropsAnUnknownSort) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 900;
    q.Officer = 1;
    q.Err.Status = 18;
    for (auto [name, value] : {std::pair{"Date1", "01.03.2024"},
                               {"Date", "05.03.2024"},
                               {"NBAcc", "99814"},
                               {"Sort", "3"},
                               {"SortDate", "1"},
                               {"OnlyNew", "1"},
                               {"IsRTF", "0"}})
        q.AddParam(sInputParam(0, 0, name, value));
    // The insert gives the query its ID, which CallForm needs to load the stored values into the
    // parameter list.
    ASSERT_EQ(1, q.Insert(&test::database(), 1));
    ui.onDialog(IDD_KEMBRIN, [](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - редактирование"));
        // "3" matches neither box of the pair, so both open clear and the save writes an empty
        // "Sort".
        EXPECT_EQ(0, d.checked(IDC_SORT_PAYORDER));
        EXPECT_EQ(0, d.checked(IDC_SORT_CURRENCY));
        EXPECT_EQ(1, d.checked(IDC_SORTDATE_DOC));
        EXPECT_EQ(1, d.checked(IDC_ONLY_NEW));
        d.click(IDOK);
    });
    // Mode 1 is editing. The status is handed in beside the ID, and 18 must come back where a new
    // request would get 17.
    ASSERT_EQ(1, cardindex_test::CallForm(session, 900, 1, q.ID, 18));
    test::StoredQuery stored(q.ID);
    EXPECT_EQ(18, stored.status());
    EXPECT_EQ("", stored.param("Sort"));
    EXPECT_EQ("1", stored.param("SortDate"));
    EXPECT_EQ("01.03.2024", stored.param("Date1"));
    // Stored as "0" before the edit: the save overwrites it instead of carrying the old value
    // over.
    EXPECT_EQ("1", stored.param("IsRTF"));
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace

namespace {

// The limit comes from the parameter's format in the database: "C(20)" cuts the 25 typed digits to
// 20, while "N13" sets no limit here and keeps all 25.
TEST_F(KembrinForm, TheAccountTakesTheLengthItsDefinitionAllows) {
    struct Case {
        const char* format;
        int length; // of 25 digits typed
    } cases[] = {{"C(20)", 20}, {"N13", 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        MarvoSql& sql = test::adminDatabase();
        // The format is changed before the form opens, since CallForm loads the type's parameters
        // afresh on every call and passes their format on.
        sql.SetLangCmd(
            "UPDATE OrnQueryTypesParam SET Type = @Format WHERE QueryType = 900 AND IdParam = 'NBAcc'");
        sql.SetParam("@Format", c.format);
        ASSERT_EQ(1, sql.ExecProc());
        ui.onDialog(IDD_KEMBRIN, [&](test::Dialog& d) {
            d.retype(IDC_NBACC, "1234567890123456789012345");
            EXPECT_EQ(c.length, d.text(IDC_NBACC).GetLength());
            d.click(IDCANCEL);
        });
        // 2 is the answer for a cancelled form.
        EXPECT_EQ(2, cardindex_test::CallForm(session, 900, 0));
    }
}

} // namespace
