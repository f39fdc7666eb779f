// The application to withdraw cash: its check on the record alone, rule by
// rule with the control it names, the values it fills for print and the goal
// table it writes back; the row dialog's goal texts; then the application as
// a user works with it from the journal: typed with its goals through the row
// dialog, stored, found, printed, opened again and copied with its table.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../goals.h"
#include "core/ostrevan/bankdict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/path.h"
#include "plugins/requests/tests/querytesthelp.h"
#include "plugins/requests/tests/datekeystest.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// One whole row of a goal table: fields as name=value, each closed by "~", the last one included.
// Month and Year of -1 stand for a goal without a period. Valid() uses it as its table, and a
// refusal case puts a broken row behind it.
const char* const kTrip = "AnCode=4~Code=2040~Goal=Командировочные расходы~Month=-1~Year=-1~Amount=150.00~";

// Gives the date as text in Date::Format, the form in which both the record's "003" and the form's
// date field are compared.
CString Today() {
    char text[32] = {};
    Date().ToStr(text, sizeof text, Date::Format);
    return text;
}

// Goes through the same AmountText as the code under test, so the expected texts follow its way of
// writing amounts instead of repeating it in literals.
std::string Amount(double value) {
    return mondrak::AmountText(Money(value), true).GetString();
}

class Withdrawal : public JournalWindow {
protected:
    // The base set-up runs first; only then is the bank dictionary initialised over
    // MainConnection.
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        InstallIbanSetup();
    }
    // Builds a record that passes the check as it stands. Each refusal case changes one parameter
    // of it, so a refusal can be put down to that change alone.
    sQuery Valid() {
        sQuery q;
        q.QueryType = mondrak::kQueryType;
        q.SetParams(requests::TypeParams(mondrak::kQueryType));
        const struct {
            const char* name;
            CString value;
        } values[] = {{"Num", "12"},
                      {"003", Today()},
                      {"OchPlat", "22"},
                      {"_Table", kTrip},
                      {"FIO", "Иванов Иван Иванович"},
                      {"DocType", "Паспорт"},
                      {"DocSeries", "MP"},
                      {"DocNum", "1234567"},
                      {"DocIssue", "Первомайское РУВД"},
                      {"DocDate", "01.02.2015"}};
        for (const auto& v : values)
            SetValue(q, v.name, v.value);
        return q;
    }
    // Joins the recorded message texts for the failure output, turned from code page 1251 to
    // UTF-8. The comparisons themselves work on the unconverted texts.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(Withdrawal, TheCheckRefusesRuleByRuleAndNamesTheControl) {
    // The base value is 42: the limited goal takes 4200.00 at most.
    const std::string limited =
        std::string("AnCode=9~Code=2044~Goal=") + mondrak::kLimitedGoal + "~Month=-1~Year=-1~";
    // The message is compared as a beginning only, so the closing line with the document number is
    // checked just in the cases that write it out. The control is the number the check hands back
    // for the field at fault.
    const struct {
        std::vector<std::pair<const char*, std::string>> change;
        const char* message; // the refusal's beginning
        int control;
    } cases[] = {
        {{{"Num", ""}},
         "Параметр \"Номер заявления\" (Num) не задан либо выбрано некорректное значение.",
         1000},
        {{{"Num", "0"}},
         "Параметр \"Номер заявления\" (Num) не задан либо выбрано некорректное значение.\r\nДокумент № 0.",
         1000},
        {{{"003", ""}}, "Параметр \"Дата заявления\" (003)", 1001},
        {{{"OchPlat", "26"}},
         "Параметр \"Очередность платежа\" (OchPlat) заполнен неверно.\r\nУказанное значение не "
         "найдено в справочнике 900.\r\nДокумент № 12.",
         1003},
        {{{"_Table", ""}}, "Параметр \"Цели расходования\" (_Table)", 1005},
        // A last row without its "~" is no row to drop: the table is refused.
        {{{"_Table",
           std::string(kTrip) + "AnCode=4~Code=2040~Goal=Командировочные расходы~Month=-1~Year=-1~Amount=5"}},
         "В параметре \"Цели расходования\" (_Table) формат значения задан неверно",
         1005},
        {{{"_Table", "AnCode=4~Code=2040~Goal=Командировочные расходы~Year=-1~Amount=150.00~"}},
         "В параметре \"Цели расходования\" (_Table) формат значения задан неверно\r\n\r\nФормат должен",
         1005},
        {{{"_Table", "AnCode=~Code=2040~Goal=Командировочные расходы~Month=-1~Year=-1~Amount=150.00~"}},
         "В параметре \"Цели расходования\" (_Table) не заполнено значение поля \"Цели расходования\" "
         "(AnCode).",
         1005},
        {{{"_Table", "AnCode=4~Code=2041~Goal=Командировочные расходы~Month=-1~Year=-1~Amount=150.00~"}},
         "В параметре \"Цели расходования\" (_Table) введено некорректное значение поля \"Код отчетного "
         "данного\"",
         1005},
        {{{"_Table",
           "AnCode=1~Code=2040~Goal=Оплата труда. Аванс за Март 2017 г.~Month=13~Year=2017~Amount=10~"}},
         "В параметре \"Цели расходования\" (_Table) не заполнен или заполнен некорректно период для цели "
         "расходования "
         "\"Оплата труда\" (Month)",
         1005},
        {{{"_Table",
           "AnCode=1~Code=2040~Goal=Оплата труда. Аванс за Март 1999 г.~Month=3~Year=1999~Amount=10~"}},
         "В параметре \"Цели расходования\" (_Table) не заполнен или заполнен некорректно период для цели "
         "расходования "
         "\"Оплата труда\" (Year)",
         1005},
        {{{"_Table", "AnCode=4~Code=2040~Goal=Командировочные расходы~Month=-1~Year=-1~Amount=-5.00~"}},
         "В параметре \"Цели расходования\" (_Table) не заполнено или задано некорректно значения поля "
         "\"Сумма\"",
         1005},
        {{{"_Table", limited + "Amount=4000.00~" + limited + "Amount=200.01~"}},
         "В параметре \"Цели расходования\" (_Table) для цели \"Получение наличных для расчетов с юр.лицами, "
         "ИП; "
         "возмещение расходов физ.лиц\"\r\nобщая сумма должна быть меньше 100 БВ.\r\nДокумент № 12.",
         1005},
        {{{"FIO", ""}}, "Параметр \"Ф.И.О. представителя\" (FIO)", 1009},
        {{{"DocType", ""}}, "Параметр \"Вид документа\" (DocType)", 1027},
        {{{"DocNum", ""}}, "Параметр \"Номер документа\" (DocNum)", 1012},
        {{{"DocIssue", ""}}, "Параметр \"Орган, выдавший документ\" (DocIssue)", 1014},
        {{{"DocDate", ""}}, "Параметр \"Дата выдачи документа\" (DocDate)", 1039},
    };
    // Every message is answered with OK; the texts stay recorded and are read from ui.messages().
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& c : cases) {
        // A new record for each case: the check writes into the record it is given, and a change
        // must not reach the next case.
        sQuery q = Valid();
        for (const auto& [name, value] : c.change)
            SetValue(q, name, value.c_str());
        // Without this the count of exactly one message below would include those of earlier
        // cases.
        ui.clearMessages();
        // No case expects -1, so a control number that matches must have been set by the check.
        int control = -1;
        EXPECT_EQ(mondrak::kRefused, mondrak::CheckQueryInternal(&q, nullptr, &control)) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        // Find answers 0 only when the message starts with the expected text; a match further in
        // would fail.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << Messages();
        // With an empty number the refusal has no line naming the document, whereas the number "0"
        // still gives "Документ № 0.".
        if (c.change[0].first == std::string("Num") && c.change[0].second.empty()) {
            EXPECT_EQ(-1, ui.messages()[0].text.Find("Документ")) << Messages();
        }
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        EXPECT_EQ(c.control, control) << c.message;
    }
}

// The check works on the record in place: what it normalises and what it fills for print are both
// read back from q after the call.
TEST_F(Withdrawal, APassingCheckNormalisesTheRecordAndFillsThePrintValues) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const std::string limited =
        std::string("AnCode=9~Code=2044~Goal=") + mondrak::kLimitedGoal + "~Month=-1~Year=-1~";
    sQuery q = Valid();
    SetValue(q, "OchPlat", "5");
    SetValue(q, "DocSeries", "ab-12 CD");
    SetValue(q, "Sheet", "3");
    // Exactly 100 base values of the limited goal; a stray item; an older code;
    // month 13 for a goal that has no wage period.
    SetValue(q, "_Table",
             (limited + "Amount=4000.00~" + limited + "Note=x~Amount=200.00~" +
              "AnCode=13~Code=2050~Goal=Возврат~Month=13~Year=1~Amount=1.50~")
                 .c_str());
    int control = -1;
    ASSERT_EQ(1, mondrak::CheckQueryInternal(&q, nullptr, &control)) << Messages();
    // A one-digit payment sequence is padded to two digits: "5" becomes "05".
    EXPECT_EQ("05", Param(q, "OchPlat"));
    // Of "ab-12 CD" the small letters, the hyphen and the blank are gone.
    EXPECT_EQ("12CD", Param(q, "DocSeries"));
    // The table is written back from the rows that were read: the Note item is lost and the
    // amounts take the AmountText form, while Month=13 and Year=1 stay as they came.
    EXPECT_EQ(limited + "Amount=" + Amount(4000) + "~" + limited + "Amount=" + Amount(200) +
                  "~AnCode=13~Code=2050~Goal=Возврат~Month=13~Year=1~Amount=" + Amount(1.5) + "~",
              Param(q, "_Table"));
    // The sum runs over all goals, the limited one and the other alike: 4000 + 200 + 1.50 =
    // 4201.50.
    EXPECT_EQ(Amount(4201.5), Param(q, "Sum"));
    // Only the beginning is pinned, the whole part in words; what follows for the kopecks is left
    // open.
    EXPECT_EQ(0u, Param(q, "SumByWords").find("Четыре тысячи двести один")) << Param(q, "SumByWords");
    // Without a name for the attachment a run of 58 underscores takes its place, to be filled by
    // hand on paper.
    EXPECT_EQ(std::string(58, '_') + " на 3 листах", Param(q, "AddPr"));
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    // The second check gets the record the first one rewrote, so this also shows that normalised
    // values are accepted again. Now the name is given and the sheet count is missing, which
    // leaves five underscores for the count.
    SetValue(q, "Add", "Ведомость");
    SetValue(q, "Sheet", "");
    ASSERT_EQ(1, mondrak::CheckQueryInternal(&q, nullptr, &control)) << Messages();
    EXPECT_EQ("Ведомость на _____ листах", Param(q, "AddPr"));
}

// Needs no fixture: the functions called here work on their arguments alone, without window or
// database.
TEST(WithdrawalGoals, TheRowDialogsGoalTextsAndCodes) {
    // Two sets of roles for the same goal numbers: the default one and one with its first flag
    // set. The cases below show where they part.
    const mondrak::GoalRoles a, b{true};
    // The kind of payment follows the goal after a point, then come the month's name and the year.
    EXPECT_EQ(CString("Оплата труда. Аванс за Март 2017 г."),
              mondrak::ComposeGoal(a, 1, "Оплата труда", "Аванс", 3, 2017, ""));
    // An empty kind drops out together with its point.
    EXPECT_EQ(CString("Выплата пособий за Январь 2020 г."),
              mondrak::ComposeGoal(a, 2, "Выплата пособий", "", 1, 2020, ""));
    // Under the default roles goal 14 is replaced by the user's own text; with the flag set the
    // same call keeps the dictionary's name.
    EXPECT_EQ(CString("На ремонт"), mondrak::ComposeGoal(a, 14, "Иные цели", "", -1, -1, "На ремонт"));
    EXPECT_EQ(CString("Иные цели"), mondrak::ComposeGoal(b, 14, "Иные цели", "", -1, -1, "На ремонт"));
    // The roles differ at 9, 10 and 15: code 2044 belongs to goal 9 in the first set and to goal
    // 10 in the second, and the last goal with a code is 14 or 15. A goal past the end gives 0.
    const struct {
        long goal, codeA, codeB;
    } codes[] = {{1, 2040, 2040},  {8, 2040, 2040}, {9, 2044, 2040}, {10, 2053, 2044},
                 {14, 2053, 2053}, {15, 0, 2053},   {16, 0, 0}};
    for (const auto& c : codes) {
        EXPECT_EQ(c.codeA, a.ReportingCode(c.goal)) << c.goal;
        EXPECT_EQ(c.codeB, b.ReportingCode(c.goal)) << c.goal;
    }
    // An older table takes its goal codes from the goal texts.
    mondrak::GoalRows rows;
    // The code is the place, counted from 1, of the name that the goal text begins with: "Выплата
    // пенсий" is fifth in the list, so 5. "Прочее" matches none of the five and gets 7.
    EXPECT_TRUE(mondrak::TextToRows(
        "Goal=Выплата пенсий за Май 2015 г.~Code=2040~Amount=10.00~Goal=Прочее~Amount=1~", true, 0,
        {"Оплата труда", "Выплата пособий", "Выплата стипендий", "Командировочные", "Выплата пенсий"}, rows));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(5, rows[0].AnCode);
    EXPECT_EQ(7, rows[1].AnCode);
    EXPECT_EQ(2040, rows[1].Code); // taken over from the row before
    // The last field has no closing "~", so the text is not read whole and the answer is false.
    EXPECT_FALSE(mondrak::TextToRows("AnCode=1~Amount=1.00", true, 2, {}, rows));
}

TEST_F(Withdrawal, AnApplicationIsTypedWithItsGoalsStoredFoundPrintedEditedAndCopied) {
    // The form file must exist before the print command further down. Its fields in angle brackets
    // are named after the record's parameters Sum and AddPr, whose values the printout is checked
    // for.
    session.installation().writeIni("forms\\forms.ini", "forms", "147", "cash.txt");
    session.installation().writeFile("forms/cash.txt",
                                     "ИТОГО <Sum     > ПРИЛОЖЕНИЕ <AddPr                  >\r\n");
    Open(147);
    // The journal starts empty, which is why the first application is expected to have number 1
    // and its copy number 2.
    ASSERT_EQ(0u, view()->GetRowCount());
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    // Looks the goal grid up through the dialog's control at every use, so it holds only while
    // that dialog is open.
    const auto grid = [](test::Dialog& d) -> CGXGridCore& {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1005)));
    };
    // Filled inside the dialog handler and checked after it. A failed ASSERT in a handler leaves
    // only the handler, so the count of one later proves that the refusal was reached.
    std::vector<std::string> refusals;
    // A handler is set before the step that opens its dialog, and the handlers for the inner
    // dialogs are set from within this one. The first checks are the new form's defaults: number,
    // today's date, sequence 22 and a zero total.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Добавление"));
        EXPECT_EQ(CString("1"), d.text(1000));
        EXPECT_EQ(Today(), d.text(1001));
        EXPECT_EQ(CString("22"), d.text(1003));
        EXPECT_EQ(CString(Amount(0).c_str()), d.text(1006));
        // The payment sequence chosen in the analytic codes dictionary: code 5 shows as 05.
        ui.onDialog(3712, [&](test::Dialog& c) {
            // Row 6 of the dictionary holds code 5; the double click chooses it and the form shows
            // it padded.
            auto& codes = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(c.item(14323)));
            EXPECT_EQ("5", std::string(codes.GetValueRowCol(6, 1)));
            gx::input::DoubleClick(codes, 6, 2);
            c.pump();
        });
        d.retype(1003, "5");
        d.click(1004);
        EXPECT_EQ(CString("05"), d.text(1003));
        // A trip, then wages for March of this year through the add row's button.
        ui.onDialog(131, [&](test::Dialog& g) {
            EXPECT_EQ(CString("Добавление записи"), g.caption());
            g.choose(1040, " 4 - Командировочные расходы");
            // A trip takes no wage details, so these controls are off, and the stored row carries
            // Month=-1 and Year=-1.
            EXPECT_FALSE(g.isEnabled(1041));
            EXPECT_FALSE(g.isEnabled(1044));
            g.retype(1006, "150");
            g.click(IDOK);
            EXPECT_TRUE(g.ended());
        });
        // Column 0 is the row's title. In a table without goals the add row is row 1.
        gx::input::Click(grid(d), 1, 0);
        ui.onDialog(131, [&](test::Dialog& g) {
            g.choose(1040, " 1 - Оплата труда");
            EXPECT_TRUE(g.isEnabled(1043));
            // Tried without an amount first: the refusal must keep the dialog open with the goal
            // still chosen.
            g.click(IDOK);
            ASSERT_FALSE(g.ended());
            // back() needs at least one message, so this has to stop the handler if there is none.
            ASSERT_FALSE(ui.messages().empty());
            EXPECT_EQ(CString("Не задана сумма"), ui.messages().back().text);
            g.retype(1006, "1000");
            g.choose(1043, "Аванс");
            g.choose(1044, " 3 - Март");
            CString year;
            // The current year is taken from the clock here and again for the expected table, so
            // the test does not age.
            year.Format("%ld", Date().GetYear());
            g.choose(1046, year);
            g.click(IDOK);
            EXPECT_TRUE(g.ended()) << Messages();
        });
        // The first goal now has row 1, which moved the add row to row 2.
        gx::input::Click(grid(d), 2, 0);
        // Drops the row dialog's refusal, so that the single message counted after OK is the
        // form's own.
        ui.clearMessages();
        // The form's total follows the table at once: 150 + 1000 = 1150.
        EXPECT_EQ(CString(Amount(1150).c_str()), d.text(1006));
        EXPECT_EQ("2040", std::string(grid(d).GetValueRowCol(2, 1)));
        d.type(1009, "Петров Петр Петрович");
        d.type(1027, "Паспорт");
        d.type(1033, "mp");
        d.type(1012, "7654321");
        d.type(1014, "Первомайское РУВД");
        // Refused without the date of issue; the focus then is on it.
        d.click(IDOK);
        // The steps below type into this dialog, so the handler must stop if the form has closed.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusals.push_back(ui.messages()[0].text.GetString());
        // 1039 is also the control number the check reports for DocDate; the form uses it to place
        // the focus.
        EXPECT_EQ(d.item(1039), ::GetFocus());
        ui.clearMessages();
        d.type(1039, "01022015");
        d.type(1010, "Ведомость");
        d.type(1007, "2");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The form opens from this command, and the handlers set above do their work in it. The stored
    // record is looked at only after the journal has loaded again.
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, refusals.size());
    EXPECT_EQ(0u, refusals[0].find("Параметр \"Дата выдачи документа\" (DocDate)"))
        << Cp1251ToUtf8(refusals[0]);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(147, stored.type());
    EXPECT_EQ(16, stored.status());
    CString year;
    year.Format("%ld", Date().GetYear());
    // The rows keep the order in which they were added, and each carries the code, the composed
    // text and the period its dialog produced.
    const std::string table =
        "AnCode=4~Code=2040~Goal=Командировочные расходы~Month=-1~Year=-1~Amount=" + Amount(150) +
        "~AnCode=1~Code=2040~Goal=Оплата труда. Аванс за Март " + year.GetString() +
        " г.~Month=3~Year=" + year.GetString() + "~Amount=" + Amount(1000) + "~";
    EXPECT_EQ(table, stored.param("_Table"));
    // Typed as "mp" and stored in capitals.
    EXPECT_EQ("MP", stored.param("DocSeries"));
    EXPECT_EQ("05", stored.param("OchPlat"));
    EXPECT_EQ(Amount(1150), stored.param("Sum"));
    EXPECT_EQ("Ведомость на 2 листах", stored.param("AddPr"));
    EXPECT_EQ("2", stored.param("Version"));

    // Found in the journal, and printed from it.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    // From here until the handler is set again, whatever the print asks is answered with Cancel.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    {
        // The printout is read as raw bytes and turned from code page 866 to 1251 to match the
        // expected texts. The block closes the file before the journal is used again.
        std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
        const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_NE(std::string::npos, printed.find("ИТОГО " + Amount(1150))) << Cp1251ToUtf8(printed);
        EXPECT_NE(std::string::npos, printed.find("ПРИЛОЖЕНИЕ Ведомость на 2 листах"))
            << Cp1251ToUtf8(printed);
    }

    // Opened again: the form shows what was stored; the first goal is changed
    // by Enter on its row, then the application is saved.
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Редактирование"));
        EXPECT_EQ(CString("1"), d.text(1000));
        EXPECT_EQ(CString("Петров Петр Петрович"), d.text(1009));
        EXPECT_EQ(CString(Amount(1150).c_str()), d.text(1006));
        ASSERT_EQ(3u, grid(d).GetRowCount()); // two goals and the add row
        EXPECT_EQ("Командировочные расходы", std::string(grid(d).GetValueRowCol(1, 2)));
        ui.onDialog(131, [&](test::Dialog& g) {
            EXPECT_EQ(CString("Редактирование записи"), g.caption());
            // Only the first six characters are compared, so the rest of the amount's text does
            // not matter here.
            EXPECT_EQ(CString("150.00"), g.text(1006).Left(6));
            g.retype(1006, "250");
            g.click(IDOK);
            EXPECT_TRUE(g.ended()) << Messages();
        });
        // The click makes the goal's row current; Enter then opens the dialog for that row.
        gx::input::Click(grid(d), 1, 2);
        gx::input::Press(VK_RETURN, '\r');
        // 250 + 1000 = 1250, shown before the application is saved.
        EXPECT_EQ(CString(Amount(1250).c_str()), d.text(1006));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery edited = test::lastQuery();
    // The same id: saving an edited application writes over the record and adds none.
    EXPECT_EQ(stored.id(), edited.id());
    std::string changed = table;
    // The 7 is the length of "Amount=". The first match is the trip's row, and the wages' amount
    // stays as it was.
    changed.replace(changed.find("Amount=" + Amount(150)), 7 + Amount(150).size(), "Amount=" + Amount(250));
    EXPECT_EQ(changed, edited.param("_Table"));
    EXPECT_EQ(Amount(1250), edited.param("Sum"));

    // Copied: a new number and today, the goals and the representative kept.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Копия"));
        EXPECT_EQ(CString("2"), d.text(1000));
        EXPECT_EQ(CString("Петров Петр Петрович"), d.text(1009));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    WaitLoaded();
    const test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(stored.id(), copy.id());
    EXPECT_EQ("2", copy.param("Num"));
    // The copy takes the table as edited, with 250 for the trip, not as first stored.
    EXPECT_EQ(changed, copy.param("_Table"));
    EXPECT_EQ("MP", copy.param("DocSeries"));
    EXPECT_EQ(16, copy.status());
}

TEST_F(Withdrawal, AStoredTableThatDoesNotReadWholeIsNamedWhenTheFormOpens) {
    // The second row lacks its closing "~": the form shows the first and says so.
    Store(147, {{"Num", "5"},
                {"003", Today()},
                {"OchPlat", "22"},
                {"Version", "2"},
                {"_Table", "AnCode=4~Code=2040~Goal=Командировочные расходы~Month=-1~Year=-1~Amount=150.00~"
                           "AnCode=4~Code=2040~Goal=Командировочные расходы~Month=-1~Year=-1~Amount=5"}});
    Open(147);
    ASSERT_EQ(1u, view()->GetRowCount());
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(129, [&](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1005)));
        EXPECT_EQ(2u, grid.GetRowCount()); // one goal and the add row
        // The total counts only the row that was read: 150, not 155. Cancel then leaves the record
        // as it is.
        EXPECT_EQ(CString(Amount(150).c_str()), d.text(1006));
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    // The blank after the parameter's name is part of the text. The caption is that of a warning,
    // not the "Сообщение" of the check's refusals.
    EXPECT_EQ(CString("Ошибка при инициализации параметра(ов):_Table "), ui.messages()[0].text);
    EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
}

TEST_F(Withdrawal, GoalsAreAddedByInsertAndDeletedOneOrAllAfterTheQuestion) {
    Open(147);
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    int answer = IDOK;
    // The handler holds answer by reference, so a new value changes the reply to later questions
    // without setting the handler again.
    ui.onMessage([&](const test::MessageRecord&) { return answer; });
    ui.onDialog(129, [&](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1005)));
        // Only prepares the row dialog's handler; the Insert key after it opens the dialog. The
        // handler runs after add has returned, so it takes its two arguments by value.
        const auto add = [&](const char* goal, const char* amount) {
            ui.onDialog(131, [goal, amount](test::Dialog& g) {
                g.choose(1040, goal);
                g.retype(1006, amount);
                g.click(IDOK);
                EXPECT_TRUE(g.ended());
            });
        };
        add(" 7 - Выплата дивидендов", "10");
        // The click puts the grid in focus so that the Insert key reaches it.
        gx::input::Click(grid, 1, 1);
        gx::input::Press(VK_INSERT);
        add(" 13 - Возврат наличных денежных средств", "20");
        gx::input::Press(VK_INSERT);
        ASSERT_EQ(3u, grid.GetRowCount());
        EXPECT_EQ("2053", std::string(grid.GetValueRowCol(2, 1)));
        EXPECT_EQ(CString(Amount(30).c_str()), d.text(1006));
        // The limited goal takes 100 base values (42 each) and not a kopeck more.
        ui.onDialog(131, [&](test::Dialog& g) {
            // The note on the limit is hidden until the limited goal is chosen; its 4200.00 is 100
            // times the base value 42.
            EXPECT_FALSE(g.isVisible(1052));
            g.choose(1040, (CString(" 9 - ") + mondrak::kLimitedGoal).GetString());
            EXPECT_TRUE(g.isVisible(1052));
            EXPECT_EQ(CString("Не более 100БВ (4200.00BYN)"), g.text(1052));
            g.retype(1006, "4200.01");
            ui.clearMessages();
            g.click(IDOK);
            ASSERT_FALSE(g.ended());
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString("Для заданной цели расходования сумма должна быть не более 100БВ"),
                      ui.messages()[0].text);
            EXPECT_EQ(g.item(1006), ::GetFocus());
            g.retype(1006, "4200");
            g.click(IDOK);
            EXPECT_TRUE(g.ended());
        });
        gx::input::Press(VK_INSERT);
        EXPECT_EQ("2044", std::string(grid.GetValueRowCol(3, 1)));
        // 10 + 20 + 4200 = 4230.
        EXPECT_EQ(CString(Amount(4230).c_str()), d.text(1006));
        // The first goal: kept after "No", deleted after "Yes".
        gx::input::Click(grid, 1, 2);
        ui.clearMessages();
        answer = IDNO;
        gx::input::Press(VK_DELETE);
        // The question names the row by its number in the grid, and after "No" three goals and the
        // add row are still there.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Вы действительно хотите удалить из списка строку № 1?"), ui.messages()[0].text);
        EXPECT_EQ(CString("Подтверждение"), ui.messages()[0].caption);
        EXPECT_EQ(4u, grid.GetRowCount());
        answer = IDYES;
        gx::input::Press(VK_DELETE);
        ASSERT_EQ(3u, grid.GetRowCount());
        // The remaining goals move up: the former second one is now row 1, and the total falls by
        // its 10 to 4220.
        EXPECT_EQ("Возврат наличных денежных средств", std::string(grid.GetValueRowCol(1, 2)));
        EXPECT_EQ(CString(Amount(4220).c_str()), d.text(1006));
        // Picture buttons: the add row's title adds, a row's last cell and the last title delete.
        EXPECT_EQ(CString("#BMP(234)"), grid.GetValueRowCol(3, 0));
        EXPECT_EQ(CString("#BMP(235)"), grid.GetValueRowCol(0, 4));
        EXPECT_EQ(CString("#BMP(235)"), grid.GetValueRowCol(1, 4));
        ::InvalidateRect(grid.GridHwnd(), nullptr, FALSE);
        ::UpdateWindow(grid.GridHwnd());
        std::vector<UINT> drawn;
        // The picture is kept while its operations are read: they point into it.
        const auto picture = orn::gdi::Picture(grid.GridHwnd());
        for (const auto* op : picture.OfKind(orn::gdi::OpKind::Bitmap))
            drawn.push_back(op->bitmap.resourceId);
        // One add picture on the add row; three delete pictures, for the title and the two goals
        // left.
        EXPECT_EQ(1, std::count(drawn.begin(), drawn.end(), 234u));
        EXPECT_EQ(3, std::count(drawn.begin(), drawn.end(), 235u));
        // The goals' own menu: its edit and delete greyed without a goal row.
        std::vector<UINT> offered; // the enabled items' commands, 0 for a greyed one
        // The chooser stands in for the shown menu: it notes what is offered and returns 0, so no
        // command is carried out.
        auto previous = orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) {
            for (const char* text : {"Добавить", "Изменить", "Удалить"})
                offered.push_back(orn::menu::CommandByText(menu, text));
            return 0u;
        });
        gx::input::Click(grid, 2, 2);
        gx::input::RightClick(grid, 2, 2);
        gx::input::Click(grid, 3, 2);
        gx::input::RightClick(grid, 3, 2);
        // Must be restored here: the chooser refers to offered, which ends with this handler.
        orn::menu::SetPopupChooser(previous);
        // The first three are for goal row 2, where all items are enabled. The last three are for
        // the add row 3, where only adding is.
        EXPECT_EQ((std::vector<UINT>{32771, 32773, 32772, 32771, 0, 0}), offered);
        // The second row's own button deletes it after the question.
        ui.clearMessages();
        // Column 4 of a goal row is its delete button; answer is still IDYES. Row 2 is the limited
        // goal, so 4220 - 4200 leaves 20.
        gx::input::Click(grid, 2, 4);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Вы действительно хотите удалить из списка строку № 2?"), ui.messages()[0].text);
        ASSERT_EQ(2u, grid.GetRowCount());
        EXPECT_EQ(CString(Amount(20).c_str()), d.text(1006));
        // The title's button deletes every row, after its own question.
        ui.clearMessages();
        gx::input::Click(grid, 0, 4);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Вы действительно хотите удалить все строки?"), ui.messages()[0].text);
        // The add row cannot be deleted: it is what remains of an emptied table.
        EXPECT_EQ(1u, grid.GetRowCount());
        EXPECT_EQ(CString(Amount(0).c_str()), d.text(1006));
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    // The form was cancelled, so none of the goals added in it may have reached storage.
    EXPECT_FALSE(test::lastQuery().exists());
}


TEST_F(Withdrawal, PlusAndMinusMoveTheDateEnterMovesOnAndEscapeCancels) {
    Open(147);
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(129, [&](test::Dialog& d) {
        requests::ExpectPlusAndMinusMoveTheDate(d, 1001);
        // Enter in the date field moves on and saves nothing.
        d.focus(1001);
        // Enter must not act as the form's OK here: the dialog stays open and only the focus
        // changes.
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_NE(d.item(1001), ::GetFocus());
        // Escape in the form is the host's: the dialog is cancelled.
        d.press(VK_ESCAPE);
        EXPECT_TRUE(d.ended());
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
}

} // namespace
} // namespace jt
