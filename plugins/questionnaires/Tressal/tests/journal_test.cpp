// The older financing questionnaire as a user works with it from the journal:
// New, 502, the register line picked, the pages typed key by key, a rule's
// message on its page, mended, stored linked to the line, found, printed and
// opened again; a draft; a load that stops; a link that cannot be written.
#include <fstream>
#include <iterator>
#include <string>

#include "testing/installation_db.h"
#include "../check.h"
#include "../resource.h"
#include "../activitygrids.h"
#include "../tables.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "plugins/questionnaires/common/tests/quest_journal.h"
#include "journal/toolresource.h"
#include "pages_ui.h"
#include "platform/grid/core.h"
#include "platform/grid/gridinput.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/codepage.h"
#include "pluginlib/passport.h"
#include "plugins/requests/Lastova/resource.h"

namespace jt {
namespace {

// The test header's numbers are the plug-in's.
static_assert(tressal_test::kTabs == IDC_TABS && tressal_test::kOrganizationPage == IDD_ORGANIZATION &&
              tressal_test::kMainFacePage == IDD_MAINFACE && tressal_test::kActivityPage == IDD_ACTIVITY &&
              tressal_test::kAdditionalPage == IDD_ADDITIONAL &&
              tressal_test::kOrganizDialog == tressal::kOrganizDialog &&
              tressal_test::kContactFaceDialog == tressal::kContactFaceDialog);

using tressal_test::ChooseWith;
using tressal_test::Page;

// Fixture for the tests below. SetUp prepares one register line with no document on it,
// NewQuestionnaire opens the dialog on that line, and SelectRow brings a stored document back for
// editing. A test registers its dialog handler with ui.onDialog first and then opens the dialog,
// because the handler plays the user while the dialog is up and control returns to the test after
// the dialog has closed.
class TressalJournal : public QuestJournal {
protected:
    // The rows go in after the base fixture's setup, which makes the connection usable, and before
    // the dictionaries are initialised and the journal is opened. Each insert is asserted, so a
    // failed one ends the setup instead of showing up later as a puzzling dialog failure.
    void SetUp() override {
        JournalWindow::SetUp();
        // A register waiting for the company's particulars on its line 1.
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')"));
        // QueryID 0 means that the line has no document yet. Linked() reads this column, and after
        // a successful save it must equal the ID of the stored questionnaire.
        ASSERT_EQ(1, Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES "
                          "(77, 1, 502, 1, 0)"));
        // The address expectations rest on this row: the stored text "Минская обл., Минский р-н,
        // г. Минск" and the locality type 700 match its values, so a change here has to be made
        // there too.
        ASSERT_EQ(
            1, test::AdminSql(
                   "INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (1, 700, 'Минск', "
                   "'', 'Минская', 'Минский')"));
        ASSERT_EQ(
            1,
            Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                 "(0, 18, 112, 1, 'БЕЛАРУСЬ'), (0, 18, 643, 1, 'РОССИЯ')"));
        // Both dictionaries are handed the fixture's own connection. The bank and currency choices
        // made in the dialogs, such as "Демобанк" and "BYN", depend on their being initialised
        // before any dialog opens.
        CBankDict::InitDictionary(&sql);
        CCurrencyDictionary::InitDictionary(&sql);
        OpenAllQueries();
    }
    // New, 502 from the list, the register's first line picked.
    void NewQuestionnaire() { NewOnLine("502 - Сведения о предприятии", false, 1); }
    long Linked() {
        return test::CountRows("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1");
    }
    // Refreshes the journal and makes the row with this ID current, so that a following ID_Q_EDIT
    // works on it. WaitLoaded has to come before the scan, or the loop would run over rows not yet
    // loaded. Row 0 is the heading, so the scan starts at 1; IDs are compared as text because the
    // cell holds text. If no row matches, the current cell is left where it was.
    void SelectRow(long id) {
        frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
        WaitLoaded();
        for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r)
            if (Cell(r, ColumnOf(1)) == std::to_string(id)) view()->SetCurrentCell(r, 1);
    }
};

// One long pass through the whole life of a document. The first handler fills the pages and
// provokes refusals, the stored parameters are then compared one by one, the document is printed,
// and a second handler edits it. The later parts depend on values typed in the earlier ones, so
// changing an input means following it down to the expected table and to the reopened pages.
TEST_F(TressalJournal, AQuestionnaireIsBoundTypedRefusedMendedStoredPrintedAndOpenedAgain) {
    // An ASSERT inside this lambda leaves the lambda and not the test, so a failed one here is
    // followed by the checks after NewQuestionnaire, which then find nothing stored.
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Сведения о предприятии : Добавление"), d.caption());
        test::Dialog org = Page(d, 0, IDD_ORGANIZATION);
        EXPECT_EQ(CString(GetPassport()->UNN), org.text(1003));
        EXPECT_NE(CString(""), org.text(1119)) << "the form is dated today";
        // Lengths come from the type's definitions: "ClientName" is C(255), "Tel1" C(50).
        EXPECT_EQ(255, static_cast<int>(::SendMessage(org.item(1037), EM_GETLIMITTEXT, 0, 0)));
        EXPECT_EQ(50, static_cast<int>(::SendMessage(org.item(1006), EM_GETLIMITTEXT, 0, 0)));
        // TypeAll gives every page the values a complete questionnaire needs. What follows changes
        // or adds to them, and the first page is fetched again because Page also brings its tab to
        // the front.
        tressal_test::TypeAll(d, ui);
        org = Page(d, 0, IDD_ORGANIZATION);
        // Production: two rows under the total, the first period typed in its title.
        test::Dialog activity = Page(d, 2, IDD_ACTIVITY);
        // FromHandle returns the real C++ object only when a window is attached to one; otherwise
        // it makes a temporary plain CWnd, and the cast gives null. The assertion after it
        // therefore proves that the control is the grid class and not merely that the window
        // exists.
        auto* production = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandle(activity.item(1133)));
        ASSERT_NE(nullptr, production);
        // The first product has no label to check because the period's title is typed after its
        // row has been added. The second dialog must then show the year 2014 taken from that
        // title.
        const struct {
            const char *name, *amount, *yearLabel;
        } products[] = {{"Мебель", "1500000", nullptr}, {"Двери", "2500000", "Сумма за 2014 год (руб.):"}};
        for (const auto& p : products) {
            // The handler is registered again on each pass and captures the current product by
            // reference. That is sound because the Insert below opens and finishes the dialog
            // within the same pass.
            ui.onDialog(tressal::kProductionDialog, [&](test::Dialog& row) {
                if (p.yearLabel) {
                    EXPECT_EQ(CString(p.yearLabel), row.text(1223));
                }
                row.type(1134, p.name);
                row.retype(1135, p.amount);
                row.click(IDOK);
                EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
                // Repeated in the row dialogs: one that refused OK is cancelled, so that a failed
                // check is reported instead of leaving the dialog waiting for input and the test
                // hanging.
                if (!row.ended()) row.click(IDCANCEL);
            });
            // The grid needs the focus before Insert is pressed, since the key opens the row
            // dialog of the control that has it.
            activity.focus(1133);
            activity.press(VK_INSERT);
            // Row 1 is the title row and column 3 the first period. Home and then the extended End
            // mark the old text, so the typed date replaces it; on the second pass the same date
            // is typed over itself and the label does not grow.
            gx::input::Click(*production, 1, 3);
            gx::input::Press(VK_HOME);
            gx::input::Press(VK_END, 0, false, true);
            gx::input::Keys("01.01.2014");
            ::SetFocus(activity.item(1124)); // the focus leaves the title
            // Runs the messages left waiting by the change of focus, so that the new title has
            // been taken over before the next row dialog builds its label from it.
            orn::wnd::PumpPending();
        }
        char cell[1024] = {};
        CGXStyle style;
        // Enter in the last label keeps it and leaves the title row for the first row.
        gx::input::Click(*production, 1, 5);
        gx::input::Press(VK_HOME);
        gx::input::Press(VK_END, 0, false, true);
        gx::input::Keys("01.03.2015");
        activity.press(VK_RETURN);
        // The cursor must land on grid row 2, column 1, which is the first row under the title,
        // although Enter was pressed in column 5.
        ROWCOL at = 0, atCol = 0;
        production->GetCurrentCell(at, atCol);
        EXPECT_EQ(2u, at);
        EXPECT_EQ(1u, atCol);
        // The grid keeps the bare date, while the parameter is stored with a suffix: "01.03.2015"
        // here becomes "01.03.2015г." in YearProduction3.
        production->GetTitle(1, 5, cell, style);
        EXPECT_EQ(std::string("01.03.2015"), cell);
        EXPECT_FALSE(d.ended()) << "Enter completes nothing";
        // Row 2 is the total and the products start at row 3, so column 3 must show 1500000 +
        // 2500000 = 4000000.00.
        production->GetString(2, 3, cell, style);
        EXPECT_EQ(std::string("4000000.00"), cell) << "the total row sums the rows";
        // Trade: a retail row under its heading.
        activity.click(1262);
        ui.onDialog(tressal::kTradeDialog, [&](test::Dialog& row) {
            // This choice sends the row to the retail part: it comes back in _TableTradeRoz, and
            // its 5 counts in AllRozSum1 and AllTradeSum1 while AllOptSum1 stays 0.
            row.click(1028);
            row.type(1226, "Продукты");
            row.retype(1135, "5");
            row.click(IDOK);
            EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!row.ended()) row.click(IDCANCEL);
        });
        activity.focus(1142);
        activity.press(VK_INSERT);
        // Sales by market: the home market's row edited, the total follows it.
        auto* sales = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandle(activity.item(1147)));
        ASSERT_NE(nullptr, sales);
        ui.onDialog(tressal::kStructureSaleDialog, [&](test::Dialog& row) {
            // The market's name belongs to the form, so the edit shows it but is disabled; only
            // the sum and the weight may be changed.
            EXPECT_EQ(CString("Внутренний рынок"), row.text(1246));
            EXPECT_FALSE(::IsWindowEnabled(row.item(1246)));
            row.retype(1054, "10");
            row.retype(1248, "100");
            row.click(IDOK);
            EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!row.ended()) row.click(IDCANCEL);
        });
        // Row 3 is the home market, below the title in row 1 and the total in row 2. Enter on a
        // row opens it for editing, where Insert adds a new one.
        gx::input::Click(*sales, 3, 1);
        activity.press(VK_RETURN);
        sales->GetString(2, 2, cell, style);
        EXPECT_EQ(std::string("10"), cell) << "the total row sums the markets";
        // Transport: the revenue row's values typed in the volume dialog, its name fixed.
        activity.click(1263);
        auto* transfer = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandle(activity.item(1143)));
        ASSERT_NE(nullptr, transfer);
        ui.onDialog(tressal::kVolumeDialog, [&](test::Dialog& row) {
            EXPECT_EQ(CString("Наименование показателя:"), row.text(1144));
            EXPECT_FALSE(::IsWindowEnabled(row.item(1226)));
            // The eight-character limit belongs to this use of the volume dialog, so it is read
            // from the open window and not from the resource.
            EXPECT_EQ(8, static_cast<int>(::SendMessage(row.item(1135), EM_GETLIMITTEXT, 0, 0)));
            row.retype(1135, "12");
            row.click(IDOK);
            EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!row.ended()) row.click(IDCANCEL);
        });
        gx::input::Click(*transfer, 2, 1);
        activity.press(VK_RETURN);
        // An investment in the old roubles: its label names millions once the list says so.
        ui.onDialog(tressal::kInvestmentDialog, [&](test::Dialog& row) {
            EXPECT_NE(-1, row.text(1302).Find("тыс.")) << "the new rouble first";
            row.type(1294, "Цех");
            row.retype(1295, "1500");
            // Choosing the currency must rewrite the label at once, from thousands to millions.
            // The same unit is stored with the row: CurFact=974 is accompanied by CurFactPr=млн.
            // BYR, while the plans left without a currency keep both fields empty.
            ChooseWith(row, 1296, "BYR");
            EXPECT_NE(-1, row.text(1302).Find("млн.")) << Cp1251ToUtf8(row.text(1302).GetString());
            row.click(IDOK);
            EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!row.ended()) row.click(IDCANCEL);
        });
        activity.focus(1161);
        activity.press(VK_INSERT);
        // A supplier whose share is above 100 is refused; mended, it is added.
        ui.onDialog(tressal::kPartnerDialog, [&](test::Dialog& row) {
            row.type(1002, "ООО Сырье");
            row.type(1160, "Доска");
            row.type(1161, "101");
            // The answer to a message box is queued before the click that raises it, because the
            // click does not return until the box has been answered.
            ui.answer(IDOK);
            row.click(IDOK);
            ASSERT_FALSE(row.ended());
            EXPECT_EQ(CString("Доля в общем объеме не должна превышать 100%."), ui.messages().back().text);
            // Clearing after each expected message keeps later counts honest: a check for exactly
            // one message would otherwise include this one.
            ui.clearMessages();
            // The refused dialog stays open with its other fields intact, so correcting the share
            // alone is enough. The limit itself is 100: 101 is refused and 60 is stored as
            // PrevYearSupplier.
            row.retype(1161, "60");
            row.click(IDOK);
            EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!row.ended()) row.click(IDCANCEL);
        });
        activity.focus(1158);
        activity.press(VK_INSERT);
        // Receipts in another bank: a sum in the earliest of the six months.
        org = Page(d, 0, IDD_ORGANIZATION);
        // The group question's help button shows its pop-up from the plug-ins' help file.
        org.click(1271);
        ASSERT_EQ(1u, ui.helpCalls().size());
        EXPECT_NE(-1, ui.helpCalls()[0].file.Find("Tessavor.chm"));
        EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TEXT_POPUP), ui.helpCalls()[0].command);
        // The amount and its currency feed derived parameters checked further down: Fund1Print
        // becomes "1500.00" and Fund1Spell contains "пятьсот".
        org.retype(1015, "1500");
        ChooseWith(org, 1016, "BYN");
        org.click(1178);
        ui.onDialog(tressal::kTakingDialog, [&](test::Dialog& row) {
            EXPECT_EQ(CString("Добавление поступлений"), row.caption());
            ChooseWith(row, 1061, "Демобанк");
            ChooseWith(row, 1053, "BYN");
            // A whole number is typed, but the table stores it with two decimals, as
            // SumTaking1=250.00.
            row.retype(1054, "250");
            row.click(IDOK);
            EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!row.ended()) row.click(IDCANCEL);
        });
        org.focus(1051);
        org.press(VK_INSERT);
        // An overdue debt: a refused row dialog writes nothing, the mended one adds the row.
        test::Dialog more = Page(d, 3, IDD_ADDITIONAL);
        EXPECT_FALSE(::IsWindowEnabled(more.item(1191))) << "no answer: the table is closed";
        // Answering the question opens the table, which was disabled a line earlier; without this
        // click Insert would have no enabled grid to act on.
        more.click(1258);
        ui.onDialog(tressal::kOverdraftDialog, [&](test::Dialog& row) {
            EXPECT_EQ(CString("Добавление"), row.caption());
            row.type(1192, "Лизинг");
            row.retype(1193, "1500");
            ui.answer(IDOK);
            row.click(IDOK);
            ASSERT_FALSE(row.ended());
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString("Введите количество дней просрочки."), ui.messages()[0].text);
            // The refusal must also put the focus on the field that is missing, so the user can
            // type the number of days straight away.
            EXPECT_EQ(row.item(1194), ::GetFocus());
            ui.clearMessages();
            row.type(1194, "45");
            row.click(IDOK);
            EXPECT_TRUE(row.ended());
            if (!row.ended()) row.click(IDCANCEL);
        });
        more.focus(1191);
        more.press(VK_INSERT);
        // A surety: its currency is chosen from the list; the text takes its letters.
        more.click(1259);
        ui.onDialog(tressal::kSponsorShipDialog, [&](test::Dialog& row) {
            row.type(1179, "Демобанк");
            row.retype(1180, "1000");
            ui.answer(IDOK);
            row.click(IDOK);
            ASSERT_FALSE(row.ended());
            EXPECT_EQ(CString("Введите валюту суммы поручительства."), ui.messages().back().text);
            ui.clearMessages();
            // The full list text is given here, with its spaces, but the row keeps the letters
            // alone: 1000 with this choice is stored as "1000.00 BYN".
            row.choose(1270, " BYN  ( 933 )  - бел. руб.");
            row.type(1002, "ООО Гамма");
            row.type(1182, "2");
            row.click(IDOK);
            EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!row.ended()) row.click(IDCANCEL);
        });
        more.focus(1178);
        more.press(VK_INSERT);
        // The card index: its sums under one heading, the row below the third title row.
        more.click(1257);
        ui.onDialog(tressal::kCardIndexDialog, [&](test::Dialog& row) {
            row.type(1179, "Демобанк");
            row.retype(1186, "300");
            row.click(IDOK);
            EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!row.ended()) row.click(IDCANCEL);
        });
        more.focus(1184);
        more.press(VK_INSERT);
        auto* cards = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandle(more.item(1184)));
        ASSERT_NE(nullptr, cards);
        // The titles take grid rows 0 to 2, unlike the production grid with its single title in
        // row 1 of the body. The first bank is therefore on row 3, numbered 1, and the empty add
        // row is on row 4. Code that turns a grid row into a record must allow for this offset.
        EXPECT_EQ(CString("Сумма картотеки"), cards->GetValueRowCol(0, 2));
        EXPECT_EQ(CString("Всего"), cards->GetValueRowCol(1, 2));
        EXPECT_EQ(CString("2 группа"), cards->GetValueRowCol(1, 5));
        EXPECT_EQ(CString("Сумма/дата возникновения"), cards->GetValueRowCol(2, 3));
        EXPECT_EQ(CString("Демобанк"), cards->GetValueRowCol(3, 1));
        EXPECT_EQ(CString("1"), cards->GetValueRowCol(3, 0)) << "the first row is numbered 1";
        EXPECT_EQ(CString(""), cards->GetValueRowCol(4, 1)) << "the add row is no title row";
        CGXRange span;
        ASSERT_NE(nullptr, cards->GetCoveredCellsRowCol(2, 1, span));
        EXPECT_EQ(0u, span.top) << "the bank's title spans the three rows";
        // The row is edited from its own grid row, under the titles.
        cards->SetCurrentCell(3, 1);
        // Showing "Демобанк" proves that grid row 3 leads to the first record. The dialog is
        // cancelled, so the row stays as it was for the deletion check that follows.
        ui.onDialog(tressal::kCardIndexDialog, [&](test::Dialog& row) {
            EXPECT_EQ(CString("Демобанк"), row.text(1179));
            row.click(IDCANCEL);
        });
        more.focus(1184);
        more.press(VK_RETURN);
        // Deleting it names it; "Нет" keeps it.
        ui.clearMessages();
        // The refusal is queued before Delete is pressed. The row has to survive, because
        // _TableCardIndex is compared after the save.
        ui.answer(IDNO);
        more.press(VK_DELETE);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Вы действительно хотите удалить запись \"Демобанк\"?"), ui.messages()[0].text);
        EXPECT_EQ(CString("Демобанк"), cards->GetValueRowCol(3, 1));
        ui.clearMessages();
        // A second head among the contact persons is refused.
        test::Dialog faces = Page(d, 1, IDD_MAINFACE);
        ui.onDialog(tressal::kContactFaceDialog, [&](test::Dialog& row) {
            // The head is already in the contacts from the main pages, as the first record of
            // _TableContactFace shows with TypeCF=0. Choosing that type again must be refused, and
            // the dialog is then cancelled so the list stays unchanged.
            row.click(1205);
            ui.answer(IDOK);
            row.click(IDOK);
            EXPECT_FALSE(row.ended());
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString("Данный тип контакта уже находится в списке контактов."),
                      ui.messages()[0].text);
            ui.clearMessages();
            row.click(IDCANCEL);
        });
        faces.focus(1260);
        faces.press(VK_INSERT);
        org = Page(d, 0, IDD_ORGANIZATION);
        // Enter in a field moves on and stores nothing.
        org.focus(1238);
        // Plain Enter moves the focus to another field, while Ctrl+Enter, used further down, is
        // the key that saves.
        org.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_NE(org.item(1238), ::GetFocus());
        // The number is not the chosen operator's: refused on its page.
        org.retype(1006, "331234567");
        org.focus(1009);
        EXPECT_EQ(0, static_cast<int>(::SendMessage(org.item(1009), CB_GETCURSEL, 0, 0)))
            << "leaving the number picked its operator, МТС";
        // The automatic choice is overridden on purpose, so that number and operator disagree.
        // Leaving the number does not block this; the disagreement is found when the form is
        // saved.
        ChooseWith(org, 1009, "Velcom");
        // The second page is brought forward before saving, so that the faulty field lies on a
        // hidden tab and the form has to find its way back to it.
        faces = Page(d, 1, IDD_MAINFACE);
        ui.answer(IDOK);
        faces.focus(1067);
        faces.press(VK_RETURN, test::Ctrl);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Cp1251ToUtf8(Messages().c_str());
        // The field is on the first page, not the one shown: the message names its tab.
        EXPECT_EQ(0, ui.messages()[0].text.Find("Телефон +375 331234567 не принадлежит оператору Velcom."));
        EXPECT_NE(-1, ui.messages()[0].text.Find("\r\n\r\nПоле на вкладке \""))
            << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        // After the message the form has switched to the first tab and focused the number. The
        // order matters to the user: a control on a hidden page could not usefully take the focus.
        EXPECT_EQ(0, static_cast<int>(::SendMessage(d.item(IDC_TABS), TCM_GETCURSEL, 0, 0)));
        EXPECT_EQ(org.item(1006), ::GetFocus());
        ui.clearMessages();
        // Choosing the operator that fits the number again removes the one fault, so the next
        // Ctrl+Enter must save without any message.
        ChooseWith(org, 1009, "МТС");
        org.focus(1037);
        org.press(VK_RETURN, test::Ctrl);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    NewQuestionnaire();
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(502, stored.type());
    // A fully checked document gets status 16, where a draft gets 60.
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(stored.id(), Linked());
    // Values typed above, defaults and derived values together. A product takes two records: the
    // named one holds whole millions with the fraction dropped, so 1500000 gives 1 and 2500000
    // gives 2, and the nameless one after it keeps the exact sum. AllProductionSum1 is 4 because
    // the exact sums are added before the division; adding the shortened ones would give 3. An
    // unchosen answer or operator is "-1", while "0" is a real first choice, as in Oper1.
    const std::pair<const char*, const char*> expected[] = {
        {"ReestrID", "77"},
        {"NumDoc", "1"},
        {"ClientName", "Демо"},
        {"LegalClientNameOth", "0"},
        {"LegalClientName", "Общество с ограниченной ответственностью"},
        {"URL", "www.demo.by"},
        {"ClientAddress", ""},
        {"Tel1", "+375 331234567"},
        {"Oper1", "0"},
        {"Oper2", "-1"},
        {"FirstRegDate", "01.02.2015"},
        {"StartWorkDate", "01.03.2015"},
        {"RepMsFO", "1"},
        {"A0", "[  ]"},
        {"A1", "[X]"},
        {"HaveTaking", "1"},
        {"Vzaimosviaz", "-1"},
        {"E0", "[  ]"},
        {"LastNameD", "Иванов"},
        {"EducationD", "2"},
        {"G0", "[  ]"},
        {"G2", "[X]"},
        {"WhoD", "0"},
        {"Tel1D", "+375 291234567"},
        {"Oper1D", "1"},
        {"DateNaznachD", "01.01.2016"},
        {"License", "1"},
        {"I1", "[X]"},
        {"EcoSertRadio", "0"},
        {"InLawRadio", "1"},
        {"MarketShare", "3"},
        {"J3", "[X]"},
        {"HaveTrade", "1"},
        {"_TableTradeRoz", "TradeRoz=Продукты~UnitRoz=Млн. руб.~SumRozYear1=5~SumRozYear2=0~SumRozYear3=0~"},
        {"AllRozSum1", "5"},
        {"AllTradeSum1", "5"},
        {"AllOptSum1", "0"},
        {"_TableProduction",
         "Product=Мебель~UnitProduct=Млн. руб.~SumProductYear1=1~SumProductYear2=0~SumProductYear3=0~"
         "Product=~UnitProduct=~SumProductYear1=1500000~SumProductYear2=0~SumProductYear3=0~"
         "Product=Двери~UnitProduct=Млн. руб.~SumProductYear1=2~SumProductYear2=0~SumProductYear3=0~"
         "Product=~UnitProduct=~SumProductYear1=2500000~SumProductYear2=0~SumProductYear3=0~"},
        {"AllProductionUnit", "Млн. руб."},
        {"InSaleSum1", "10"},
        {"InSaleWeight1", "100"},
        {"AllSaleSum1", "10"},
        {"AllSaleWeight1", "100"},
        {"_TableSupplier",
         "NameSupplier=ООО Сырье~TypeSupplier=Доска~PrevYearSupplier=60~CurYearSupplier=0~"},
        {"_TableBuyer", ""},
        {"_TableInvestment",
         "Object=Цех~SumFact=1500~CurFact=974~CurFactPr=млн. BYR~SumPlan1=0~CurPlan1=~CurPlan1Pr=~"
         "SumPlan2=0~CurPlan2=~CurPlan2Pr=~Source=~"},
        {"AllProductionSum1", "4"},
        {"YearProduction1", "01.01.2014г."},
        {"YearProduction3", "01.03.2015г."},
        {"HaveTransfer", "1"},
        {"GainSum1", "12"},
        {"GainMSum1", "0"},
        {"HaveB", "0"},
        {"ReshenieSuda", "1"},
        {"O0", ""},
        {"O1", "Не имеются"},
        {"LocalityLegal", "Минск"},
        {"TypeLocalLegal", "700"},
        {"StreetLegal", "Независимости"},
    };
    // The parameter's name is added to the failure text, since the value alone, often "0" or "1",
    // would not tell which entry differs.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(value, stored.param(name)) << name;
    EXPECT_EQ(stored.param("DateForm"), stored.param("003"));
    EXPECT_EQ("1500.00", stored.param("Fund1Print"));
    EXPECT_NE(std::string::npos, stored.param("Fund1Spell").find("пятьсот")) << stored.param("Fund1Spell");
    // A fresh Date stands for today, and six months are taken off to get the first receipts
    // column. A run in March 2025 would expect "09.2024", so the check holds in any month and
    // across a new year.
    Date earliest;
    earliest.AddMonth(-6);
    char month[16];
    std::snprintf(month, sizeof month, "%02d.%04ld", earliest.GetMonth(), earliest.GetYear());
    EXPECT_EQ(month, stored.param("YearTaking1")) << "the earliest month first";
    // Only the part after the bank is compared, and a search is used so that the other fields of
    // the record do not matter.
    EXPECT_NE(std::string::npos, stored.param("_TableTaking").find("~CurrTaking=BYN~SumTaking1=250.00~"))
        << stored.param("_TableTaking");
    EXPECT_EQ(std::string(GetPassport()->UNN), stored.param("UNN"));
    // The address is put together from its separately stored parts, with the kind of each part
    // added, such as "обл." and "ул.".
    EXPECT_EQ("Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1", stored.param("AddressLegal"));
    EXPECT_EQ("NameOverdraft=Лизинг~AmountOverdraft=1500~CountDayOverdraft=45~",
              stored.param("_TableOverdraft"));
    EXPECT_EQ("NameOrganizationD=ООО \"Альфа\", Минск~BusinessTypeOrganizationD=Торговля~"
              "PositionOrganizationD=Консультант~",
              stored.param("_TableOrganizD"));
    EXPECT_EQ("", stored.param("_TableOrganizB")) << "the accountant's grid is another";
    EXPECT_EQ(
        "NameBank=Демобанк~AmountSponsorship=1000.00 BYN~NameSponsorship=ООО Гамма~PeriodYear=2 года (лет)~",
        stored.param("_TableSponsorship"));
    EXPECT_EQ("NameBankCard=Демобанк~AmountAllCard=300~Amount1Card=0~Date1Card=~Amount2Card=0~Date2Card=~",
              stored.param("_TableCardIndex"));
    // Position 0 means that the table begins with the head's record, built from the name, post and
    // mobile number of the main pages. Whatever follows it is left open.
    EXPECT_EQ(0u, stored.param("_TableContactFace")
                      .find("TypeCF=0~FioCF=Иванов Иван Иванович~PositionCF=Директор~Tel1CF=~Tel2CF=~"
                            "MobTel1CF=+375 291234567~MobOp1CF=1~"))
        << stored.param("_TableContactFace");
    // Printed forms are derived when the document is saved: the legal form and the quoted name are
    // joined here, and the number with its operator's name below.
    EXPECT_EQ("Общество с ограниченной ответственностью \"Демо\"", stored.param("ClientNamePr"));
    EXPECT_EQ("+375 331234567 МТС", stored.param("PhonesPrint"));
    EXPECT_EQ("5", stored.param("Version"));
    EXPECT_EQ("0", stored.param("CountPrevYear")) << "an empty number is 0";

    // Found in the journal's grid and printed to a file.
    SelectRow(stored.id());
    // With a single row in the journal, the selection of row 1 below is certain to be the document
    // just stored.
    ASSERT_EQ(1u, view()->GetRowCount());
    // The print forms must be in place before the print command is sent, because the command fills
    // one of them.
    session.installation().installForms();
    view()->SelectRange(CGXRange().SetRows(1, 1));
    ui.clearMessages();
    // Any box raised while printing is answered with Cancel, so none can hold up the test; the
    // written file is then judged by its content.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    // The path is read after the command, which sets it. The file is opened in binary so its bytes
    // reach the search unchanged, and the sought word is converted to code page 866, the encoding
    // of the printed text.
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, printed.find(Cp1251ToCp866("Независимости")))
        << Cp1251ToUtf8(Messages().c_str());

    // Opened again: the pages read back what was stored; OK keeps it.
    ui.clearMessages();
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Сведения о предприятии : Редактирование"), d.caption());
        test::Dialog org = Page(d, 0, IDD_ORGANIZATION);
        EXPECT_EQ(CString("Демо"), org.text(1037));
        EXPECT_EQ(CString("+375 331234567"), org.text(1006));
        EXPECT_EQ(BST_CHECKED, org.checked(1028));
        EXPECT_EQ(CString("01.02.2015"), org.text(1013));
        EXPECT_EQ(CString("Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1"), org.text(1550));
        test::Dialog faces = Page(d, 1, IDD_MAINFACE);
        EXPECT_EQ(CString("Иванов"), faces.text(1067));
        EXPECT_EQ(BST_CHECKED, faces.checked(1038));
        char cell[1024] = {};
        CGXStyle style;
        auto* organiz = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandle(faces.item(1090)));
        ASSERT_NE(nullptr, organiz);
        organiz->GetString(1, 3, cell, style);
        EXPECT_EQ(std::string("Консультант"), cell);
        EXPECT_EQ(BST_CHECKED, faces.checked(1091)) << "no accountant";
        EXPECT_EQ(CString("Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1"), faces.text(1559));
        // The one field of this page that is changed. Comparing it with the untouched values after
        // the save shows that editing rewrites the new value and loses none of the old.
        faces.retype(1069, "Петрович");
        // The activity tables come back; "Нет" to trade takes its rows.
        test::Dialog activity = Page(d, 2, IDD_ACTIVITY);
        auto* production = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandle(activity.item(1133)));
        ASSERT_NE(nullptr, production);
        // Row 4 is the second product: title, total, then the two rows. The paired records of
        // _TableProduction have thus been read back as one row per product.
        production->GetString(4, 1, cell, style);
        EXPECT_EQ(std::string("Двери"), cell);
        EXPECT_EQ(BST_CHECKED, activity.checked(1262));
        // This answer disables the trade grid and also drops its contents, which is why
        // _TableTradeRoz is empty and AllTradeSum1 is "0" after the save.
        activity.click(1173);
        EXPECT_FALSE(::IsWindowEnabled(activity.item(1142)));
        // Another market position takes the leading player's figures.
        activity.click(1148);
        activity.type(1149, "5");
        activity.type(1150, "30");
        // Changing the position resets the figures of the previous one to "0" and not to an empty
        // text, since these are number fields. The same 0 is later stored as BigPlayerPerCent.
        activity.click(1038);
        EXPECT_EQ(CString("0"), activity.text(1149));
        EXPECT_EQ(CString("0"), activity.text(1150));
        activity.type(1151, "Один из пяти");
        activity.retype(1152, "20");
        // "Нет" to the overdue debts: the table closes and its row goes.
        test::Dialog more = Page(d, 3, IDD_ADDITIONAL);
        EXPECT_EQ(BST_CHECKED, more.checked(1258)) << "a table with rows opens with \"Да\"";
        // The debt row typed in the first pass is given up by this answer, and _TableOverdraft
        // must come back empty.
        more.click(1177);
        EXPECT_FALSE(::IsWindowEnabled(more.item(1191)));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    // The document is still the current row from SelectRow above, so the edit command opens it.
    // The handler has run by the time the command returns, and the reload is awaited before the
    // stored values are read.
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery edited(stored.id());
    EXPECT_EQ(16, edited.status());
    EXPECT_EQ("Петрович", edited.param("SecondNameD"));
    EXPECT_EQ("", edited.param("_TableOverdraft"));
    EXPECT_EQ("Демо", edited.param("ClientName"));
    EXPECT_EQ("Независимости", edited.param("StreetLegal"));
    // Tables that were not touched must come back identical. For production this matters most:
    // reading the shortened millions instead of the exact sums would turn 1500000 into 1000000 on
    // every edit.
    EXPECT_EQ(stored.param("_TableProduction"), edited.param("_TableProduction"));
    EXPECT_EQ(stored.param("_TableTaking"), edited.param("_TableTaking"));
    EXPECT_EQ(stored.param("YearTaking6"), edited.param("YearTaking6"));
    // The period labels make the same round trip. Their suffix has to be removed on reading and
    // added on saving, or it would pile up with each edit.
    for (const char* label : {"YearProduction1", "YearProduction2", "YearProduction3", "CapaDate",
                              "YearTrade3", "YearTransfer1", "YearBuilding2", "YearInvestment3"})
        EXPECT_EQ(stored.param(label), edited.param(label)) << label;
    // Ten characters of date and two of suffix make 12; a suffix added twice would give 14.
    EXPECT_EQ(12u, edited.param("YearInvestment3").size());
    EXPECT_EQ("", edited.param("_TableTradeRoz"));
    EXPECT_EQ("1", edited.param("MarketShare"));
    EXPECT_EQ("0", edited.param("BigPlayerPerCent"));
    EXPECT_EQ("20", edited.param("MiddlePlayerPerCent"));
    EXPECT_EQ("0", edited.param("AllTradeSum1"));
}

// A new questionnaire's pages as the user finds them, and what each answer
// opens, closes and clears.
TEST_F(TressalJournal, EachAnswerOpensClosesAndClearsItsFields) {
    // Nothing is meant to be stored here. The handler clicks through the answers, checks what they
    // do to dependent fields, and leaves with Cancel.
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        test::Dialog org = Page(d, 0, IDD_ORGANIZATION);
        quest_test::ExpectColour(org, {1431, 1518}, RGB(18, 97, 175));
        quest_test::ExpectPictures(org, {1271, 1272});
        EXPECT_NE(-1, org.text(1518).Find("ЗИМА-ЛЕТО"));
        // "иная": the form is typed in place of the list.
        ChooseWith(org, 1486, "ограниченной");
        // The typed form and the list share one place, and exactly one of them is visible. The
        // click on 1575 swaps them, and a second click swaps them back and clears the typed text,
        // so a hidden value cannot be saved.
        EXPECT_FALSE(::IsWindowVisible(org.item(1442)));
        org.click(1575);
        EXPECT_TRUE(::IsWindowVisible(org.item(1442)));
        EXPECT_FALSE(::IsWindowVisible(org.item(1486)));
        org.type(1442, "Товарищество");
        org.click(1575);
        EXPECT_EQ(CString(""), org.text(1442));
        // The group's structure goes with its "Да".
        org.click(1060);
        org.type(1062, "Холдинг");
        org.click(1061);
        EXPECT_EQ(CString(""), org.text(1062));
        EXPECT_FALSE(::IsWindowEnabled(org.item(1062)));
        // The fund's edit takes what its format "N(15,2)" allows: 12 digits and 2 decimals.
        org.retype(1015, "1234567890123.456");
        // Traced through the keys: the first 12 digits are taken, the 3 is refused, the point and
        // 45 are taken, and the 6 is refused. The 15 in the format counts the point as well: 12 +
        // 1 + 2.
        EXPECT_EQ(CString("123456789012.45"), org.text(1015));
        // The fund in words follows its amount.
        org.retype(1015, "1500");
        ChooseWith(org, 1016, "BYN");
        EXPECT_NE(CString(""), org.text(1017));
        // Enter on the address button opens the address; the focus then moves on.
        tressal_test::AnswerAddress(ui);
        org.focus(1551);
        org.press(VK_RETURN);
        EXPECT_NE(-1, org.text(1550).Find("Независимости"));
        EXPECT_NE(org.item(1551), ::GetFocus());

        test::Dialog faces = Page(d, 1, IDD_MAINFACE);
        EXPECT_EQ(BST_CHECKED, faces.checked(1091)) << "no chief accountant at first";
        EXPECT_FALSE(::IsWindowEnabled(faces.item(1094)));
        EXPECT_FALSE(::IsWindowEnabled(faces.item(1085))) << "no education chosen";
        faces.click(1505);
        EXPECT_TRUE(::IsWindowEnabled(faces.item(1564)));
        faces.type(1094, "Петрова");
        faces.type(1099, "291234567");
        // Returning to the first answer has to clear the fields and disable them again; clearing
        // alone would let the user type into a person who does not exist.
        faces.click(1091);
        EXPECT_EQ(CString(""), faces.text(1094));
        EXPECT_EQ(CString(""), faces.text(1099));
        EXPECT_FALSE(::IsWindowEnabled(faces.item(1118)));
        faces.click(1038);
        faces.type(1085, "БГУ");
        // Ctrl+R acts on the radio button that has the focus, so the focus is set first. It
        // returns the group to having no choice, which a click cannot do, and the dependent field
        // is cleared and closed with it.
        faces.focus(1038);
        faces.press('R', test::Ctrl);
        EXPECT_EQ(BST_UNCHECKED, faces.checked(1038));
        EXPECT_EQ(CString(""), faces.text(1085));
        EXPECT_FALSE(::IsWindowEnabled(faces.item(1085)));

        test::Dialog activity = Page(d, 2, IDD_ACTIVITY);
        for (int no : {1028, 1166, 1173, 1174, 1175})
            EXPECT_EQ(BST_CHECKED, activity.checked(no)) << no;
        activity.click(1128);
        activity.type(1159, "ISO 9001");
        activity.click(1029);
        EXPECT_EQ(CString(""), activity.text(1159));
        // The law asks why not; the fines only after hazardous objects.
        EXPECT_FALSE(::IsWindowEnabled(activity.item(1273)));
        activity.click(1181);
        // The reason becomes available with this answer alone; before the click it was disabled.
        EXPECT_TRUE(::IsWindowEnabled(activity.item(1273)));
        activity.click(1178);
        activity.click(1182);
        activity.type(1272, "Штраф");
        // The chain is three deep: the hazardous objects open the question of fines, and that
        // opens the text. Withdrawing the first answer must reach the end of the chain, so the
        // second answer is unchecked and disabled and the text typed under it is emptied.
        activity.click(1179);
        EXPECT_EQ(BST_UNCHECKED, activity.checked(1182));
        EXPECT_FALSE(::IsWindowEnabled(activity.item(1182)));
        EXPECT_FALSE(::IsWindowEnabled(activity.item(1289)));
        EXPECT_FALSE(::IsWindowEnabled(activity.item(1291)));
        EXPECT_EQ(CString(""), activity.text(1272));

        test::Dialog more = Page(d, 3, IDD_ADDITIONAL);
        for (int no : {1065, 1175, 1177, 1028, 1045})
            EXPECT_EQ(BST_CHECKED, more.checked(no)) << no;
        more.click(1195);
        more.type(1262, "Решение");
        // Returning to the default answer clears the decision typed under the other one.
        more.click(1028);
        EXPECT_EQ(CString(""), more.text(1262));
        EXPECT_NE(-1, more.text(1272).Find("Заявитель подтверждает"));
        LOGFONT bold{};
        // GetFont returns null for a control that was given no font of its own, so this is
        // asserted before the result is used.
        ASSERT_TRUE(CWnd::FromHandle(more.item(1272))->GetFont());
        CWnd::FromHandle(more.item(1272))->GetFont()->GetLogFont(&bold);
        EXPECT_EQ(FW_BOLD, bold.lfWeight);
        d.click(IDCANCEL);
    });
    NewQuestionnaire();
    // Cancel after all this typing leaves no questionnaire behind.
    EXPECT_FALSE(test::lastQuery().exists());
}

// A draft is stored unchecked with 60; the draft's leniency ends with its press.
TEST_F(TressalJournal, ADraftIsStoredUncheckedAndOkChecksAgain) {
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        // Pressed on an untouched form: a draft is accepted even though required fields are empty.
        d.click(IDC_DRAFT);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    NewQuestionnaire();
    const test::StoredQuery draft = test::lastQuery();
    ASSERT_TRUE(draft.exists());
    EXPECT_EQ(60, draft.status());
    // A draft is tied to the register line just as a checked document is.
    EXPECT_EQ(draft.id(), Linked());
    EXPECT_EQ("-1", draft.param("Oper1")) << "the operators' defaults";

    // Takes the place of the draft's handler for the next opening of the same dialog.
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        // The empty legal form is reported, which shows that OK runs the full check although the
        // document was stored as a draft.
        EXPECT_NE(-1, ui.messages()[0].text.Find("LegalClientName")) << Cp1251ToUtf8(Messages().c_str());
        ui.clearMessages();
        tressal_test::TypeAll(d, ui);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    SelectRow(draft.id());
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    // The same record goes from 60 to 16: its ID is kept and no second document is made.
    EXPECT_EQ(16, test::StoredQuery(draft.id()).status());
}

// A stored questionnaire that lacks a value opens with the reader's note and
// is never stored over; CheckQuery passes a complete one.
TEST_F(TressalJournal, AStoppedLoadIsToldAndRefusesToStore) {
    // Kept outside the handlers because the document is created once and then damaged, opened and
    // repaired several times. Each stage relies on the one before having left the stored values
    // alone.
    long id = 0;
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        tressal_test::TypeAll(d, ui);
        d.click(IDOK);
        ASSERT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
    });
    NewQuestionnaire();
    id = test::lastQuery().id();
    ASSERT_NE(0, id);
    {
        // The check of a stored questionnaire, as CheckQuery runs it.
        CLIENT_SQUERY::sQuery q;
        // A loaded query is all the check needs, with no dialog open. A complete document must
        // give 1 and raise no message.
        q.ID = id;
        ASSERT_EQ(1, q.Load(&sql));
        int ctrl = 0, page = 0;
        EXPECT_EQ(1, tressal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1))
            << Cp1251ToUtf8(Messages().c_str());
        EXPECT_TRUE(ui.messages().empty());
    }
    // A form before the fifth kept another text in the name: it opens empty.
    auto setVersion = [&](const char* v) { ASSERT_EQ(1, SetStored(id, "Version", v)); };
    setVersion("4");
    // An answer not kept: the accountant is there when his name is.
    ASSERT_EQ(1, SetStored(id, "HaveB", ""));
    // HaveB is now empty but the name is present, so the form has to work out the answer from the
    // name and check 1505.
    ASSERT_EQ(1, SetStored(id, "LastNameB", "Петрова"));
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString(""), Page(d, 0, IDD_ORGANIZATION).text(1037));
        test::Dialog faces = Page(d, 1, IDD_MAINFACE);
        EXPECT_EQ(CString("Иванов"), faces.text(1067));
        EXPECT_EQ(BST_CHECKED, faces.checked(1505));
        EXPECT_EQ(CString("Петрова"), faces.text(1094));
        // Cancel is needed here: storing the form with its emptied name would replace "Демо",
        // which the next stage expects to read.
        d.click(IDCANCEL);
    });
    SelectRow(id);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    // Back to the current version, so that the name is read again and the date is the single thing
    // wrong with the document.
    setVersion("5");
    // A date no calendar has: its reader stops the load.
    ASSERT_EQ(1, SetStored(id, "FirstRegDate", "31.02.2015"));
    ui.clearMessages();
    // Queued before the document is opened, because the note is raised while the form loads,
    // before the handler gets control.
    ui.answer(IDOK);
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("FirstRegDate")) << Cp1251ToUtf8(Messages().c_str());
        // Reading goes in a fixed order and ends at the bad date: the name comes before it and is
        // shown, the surname on the second page comes after it and stays empty. This half-filled
        // form is the reason why saving must be refused.
        EXPECT_EQ(CString("Демо"), Page(d, 0, IDD_ORGANIZATION).text(1037)) << "what came before is read";
        EXPECT_EQ(CString(""), Page(d, 1, IDD_MAINFACE).text(1067)) << "nothing after it is read";
        ui.clearMessages();
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("сохранение невозможно"));
        d.click(IDCANCEL);
    });
    SelectRow(id);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    // Had the form been stored, the empty field would have overwritten this surname.
    EXPECT_EQ("Иванов", test::StoredQuery(id).param("LastNameD")) << "the stored values stay";

    // A value the questionnaire lacks altogether (an installation whose type
    // does not define it): told, and never stored over.
    ASSERT_EQ(1, SetStored(id, "FirstRegDate", "01.02.2015"));
    // Passing nullptr takes the value away altogether, which is not the same as storing an empty
    // text. The type's definition is removed next, so the questionnaire has no URL at all when it
    // is loaded.
    ASSERT_EQ(1, SetStored(id, "URL", nullptr));
    ASSERT_EQ(1, Exec("DELETE FROM OrnQueryTypesParam WHERE QueryType = 502 AND IdParam = 'URL'"));
    ui.clearMessages();
    // A standing answer in place of a single queued one, since the load raises one message and the
    // refused saves below raise more.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("URL")) << Cp1251ToUtf8(Messages().c_str());
        // The draft is tried as well, because its leniency about unfilled fields must not extend
        // to a form that was not fully read.
        quest_test::ExpectStoringRefused(d, ui, IDC_DRAFT);
        if (!d.ended()) d.click(IDCANCEL);
    });
    SelectRow(id);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery kept(id);
    // One value read before the gap and one from the other page are compared, to show that the
    // refused saves wrote nothing.
    EXPECT_EQ("Иванов", kept.param("LastNameD"));
    EXPECT_EQ("01.02.2015", kept.param("FirstRegDate"));
}

// The questionnaire and its line's link are one change: a link refused (the
// line went while the form was open) leaves no questionnaire.
TEST_F(TressalJournal, EnterOnTheRegistersLineStoresTheDocumentWithItsLinkOrNothing) {
    TheRegistersLineGetsItsDocumentWithItsLinkOrNothing(IDD_TRESSAL_DIALOG, IDC_DRAFT, 502);
}

TEST_F(TressalJournal, AnImpossibleDateStopsOkTheDraftAndCtrlEnter) {
    // Field 1013 on the first page holds the date of first registration. The first lambda finds
    // the page that has it and the second opens a new form; the shared check does the typing and
    // the three kinds of save.
    ARefusedDateStopsEverySave(
        IDD_TRESSAL_DIALOG, IDC_DRAFT, [](test::Dialog& d) { return Page(d, 0, IDD_ORGANIZATION); }, 1013,
        [this] { NewQuestionnaire(); });
}

// The questionnaire and its link must be written together. The line is removed while the form is
// open, so the form opens normally and the failure comes only when the link is to be written.
TEST_F(TressalJournal, ALinkThatCannotBeWrittenStoresNothing) {
    int shown = 0;
    ui.onDialog(IDD_TRESSAL_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1, Exec("DELETE FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1"));
        ui.answer(IDOK);
        // The draft button is used because a draft is not checked, so an empty form gives no other
        // ground for refusal than the missing line.
        d.click(IDC_DRAFT);
        // Counted inside the handler, right after the refusal, and checked outside: exactly one
        // message must tell the user about it.
        shown = static_cast<int>(ui.messages().size());
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    // Taken before the dialog opens, since the whole attempt happens inside NewQuestionnaire. An
    // equal count afterwards shows that no questionnaire was left without its link.
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    NewQuestionnaire();
    EXPECT_EQ(1, shown);
    EXPECT_EQ(before, test::CountRows("SELECT count(*) FROM OrnQuery"));
}

} // namespace
} // namespace jt
