// The financing questionnaire as a user works with it from the journal: New,
// 505, the register line picked, the pages typed key by key, a rule's message
// on its page, mended, stored linked to the line, found, printed and edited;
// a draft; the entrepreneur's form; and a link that cannot be written.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/installation_db.h"
#include "../resource.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "pages_ui.h"
#include "pluginlib/smallcontrols.h"
#include "pluginlib/stdgridwnd_plugin.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "plugins/questionnaires/common/tests/kit_ui.h"
#include "plugins/questionnaires/common/tests/quest_journal.h"
#include "journal/toolresource.h"
#include "platform/grid/core.h"
#include "platform/grid/gridinput.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/codepage.h"
#include "plugins/requests/Lastova/resource.h"
#include "plugins/questionnaires/common/finactivities.h"
#include "plugins/questionnaires/common/trade.h"
#include "testing/today.h"

namespace jt {
namespace {

using cordavi_test::Page;

class CordaviJournal : public QuestJournal {
protected:
    void SetUp() override {
        // The window's set-up comes first because the inserts, the dictionaries and the query list
        // below work on what it has opened. The ASSERTs matter too: a fatal failure in SetUp makes
        // gtest skip the test body, so no test runs against a half-filled register.
        JournalWindow::SetUp();
        // A register waiting for its documents: an organisation's questionnaire
        // on line 1, an entrepreneur's on line 2.
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')"));
        // DocType 505 is the number the tests pick in the New list, and DocSubType separates the
        // two forms. Line numbers 1 and 2 are also what the stored questionnaire keeps as NumDoc,
        // beside ReestrID 77.
        ASSERT_EQ(1, Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES "
                          "(77, 1, 505, 1, 0), (77, 2, 505, 2, 0)"));
        // The country codes come back in stored rows: an address in Belarus is expected as
        // CountryOrg=112 in the table of other enterprises.
        ASSERT_EQ(
            1,
            Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                 "(0, 18, 112, 1, 'БЕЛАРУСЬ'), (0, 18, 643, 1, 'РОССИЯ')"));
        // The town feeds the address checks. Its AreaType 700 is expected as TypeLocalityOrg=700,
        // and its area and region as AreaOrg=Минская and RegionOrg=Минский, so changing this row
        // breaks the expected addresses further down.
        ASSERT_EQ(
            1, test::AdminSql(
                   "INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (1, 700, 'Минск', "
                   "'', 'Минская', 'Минский')"));
        // The dictionaries the program's start-up loads.
        CBankDict::InitDictionary(&sql);
        CCurrencyDictionary::InitDictionary(&sql);
        OpenAllQueries();
    }
    // New, 505 from the list, the register's line of that number picked.
    void NewQuestionnaire(ROWCOL line) {
        // The script for the form has to be registered before this call. The form is opened,
        // worked and closed inside it, and the tests read the stored query straight after it
        // returns.
        NewOnLine("505 - Анкета-заявка для получения финансирования", false, line);
    }
    // The stored query of that ID opened from the journal's grid.
    void EditStored(long id) {
        // Rows count from 1, row 0 being the title. If no row carries the ID the current cell
        // stays where it was and the edit goes to that row, so tests that store a query directly
        // refresh the grid and wait for the load before coming here.
        for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r)
            if (Cell(r, ColumnOf(1)) == std::to_string(id)) view()->SetCurrentCell(r, 1);
        // SendMessage returns after the command has been handled, so the edit form's script has
        // already run when the wait for the reloaded grid begins.
        frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
        WaitLoaded();
    }
    // OK on the form: every rule passed, it closes.
    void Accept(test::Dialog& d) {
        // When a rule refuses, the form stays open with its message. The expectation then prints
        // the messages collected so far, and Cancel closes the form so that the modal loop ends
        // and the test can go on to report its other failures.
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    }
    // CountRows is used here to read one number, not to count: the line's QueryID. The tests meet
    // three outcomes: the stored questionnaire's ID once linked, 0 while the line still waits, and
    // -1 when the line no longer exists.
    long Linked(long num) {
        return test::CountRows(
            ("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = " + std::to_string(num))
                .c_str());
    }
};

// The statement's page as the user fills it in.
void TypeStatement(test::Dialog& d, bool site = true) {
    // Both forms begin with this page, but the web address is typed for the organisation alone;
    // the entrepreneur's tests pass false. The amount is typed with a comma and expected back with
    // a point, 15000,00 becoming 15000.00.
    test::Dialog s = Page(d, 0, IDD_STATEMENT);
    s.retype(1006, "15000,00");
    // The entry is given by its full text, spaces included. What is stored is the code inside it,
    // CurrencyRequested=933.
    s.choose(1007, " BYN  ( 933 )  - бел. руб.");
    s.retype(1008, "12");
    s.click(1516);
    s.click(1009);
    s.click(1017);
    if (site) s.type(1029, "www.demo.by");
}

// Another person to contact, his questions not yet chosen.
test::Dialog TypeContactPerson(test::Dialog& d) {
    // The two questions, 1130 and 1132, are left unticked on purpose. The first test presses OK in
    // this state to see the refusal, and the other callers tick both before they accept. Surname
    // and first name go into separate fields but are stored joined, as FIO1=Петров Петр, and the
    // mobile number gains its prefix, +375 291234567.
    test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
    contacts.click(1074); // another person
    contacts.type(1480, "Петров");
    contacts.type(1481, "Петр");
    contacts.type(1123, "Экономист");
    contacts.type(1126, "291234567");
    return contacts;
}

// The parts of this test depend on one another: Edit opens the questionnaire that New stored, and
// the closing checks compare the same record after the edit. A change to what is typed in the
// first script therefore has to be followed through the stored values, the printed text and the
// second script.
TEST_F(CordaviJournal, AQuestionnaireIsBoundTypedRefusedMendedStoredPrintedAndEdited) {
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Анкета-заявка для получения финансирования: Добавление"), d.caption());
        // The choice of form type belongs to the organisation; on the entrepreneur's line the same
        // control is hidden.
        EXPECT_TRUE(d.isVisible(IDC_FORMTYPE));
        d.choose(IDC_FORMTYPE, "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО");
        TypeStatement(d);
        cordavi_test::TypeOrganisation(d, ui);
        // Enter in a field moves on and stores nothing.
        test::Dialog s = Page(d, 0, IDD_STATEMENT);
        // The focus goes back to the web address typed a moment ago, an ordinary one-line field,
        // where Enter could otherwise be taken as a press of the OK button.
        s.focus(1029);
        s.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        test::Dialog contacts = TypeContactPerson(d);
        // No question chosen: refused on the contact persons' page.
        ui.answer(IDOK);
        // The reply is queued before the click because the message box is raised inside the click,
        // and nothing after it runs until the box has been answered.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        // One message, not several, shows that the other pages passed their rules. If this count
        // rises, look first at what TypeStatement and TypeOrganisation fill in.
        ASSERT_EQ(1u, ui.messages().size()) << Cp1251ToUtf8(Messages().c_str());
        EXPECT_NE(std::string::npos, Messages().find("круг решаемых вопросов для 1-го контактного лица"))
            << Cp1251ToUtf8(Messages().c_str());
        // The refusal also has to lead the user to the place to mend: the focus must sit on the
        // first of the unticked questions.
        EXPECT_EQ(contacts.item(1130), ::GetFocus());
        // Without this the refusal just provoked would still be among the messages that Accept
        // prints if the second OK fails.
        ui.clearMessages();
        contacts.click(1130);
        contacts.click(1132);
        Accept(d);
    });
    NewQuestionnaire(1);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(505, stored.type());
    // A questionnaire accepted by OK is stored with status 16. The draft tests expect 60, so the
    // status alone shows which of the two buttons stored it.
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(stored.id(), Linked(1));
    // Most of these are typed values, but the sales shares are computed. The first period's total
    // is 400.00, of which 300.00 is inland and 100.00 far abroad: 300/400 gives 75.0% and 100/400
    // gives 25.0%, with 0.0% for the near countries. In the second period the inland share is
    // 100%, the far share 0.0%, and FarSaleCur2=-1 stands for a currency that was not chosen.
    // Marks such as Q0 hold the text [X].
    const std::pair<const char*, const char*> expected[] = {
        {"ReestrID", "77"},
        {"NumDoc", "1"},
        {"TypeFormQnLP", "0"},
        {"AmountRequested", "15000.00"},
        {"CurrencyRequested", "933"},
        {"TermFin", "1"},
        {"TermFinancing", "12"},
        {"FinancingTurnover", "1"},
        {"GarantThird", "1"},
        {"HttpAddress", "www.demo.by"},
        {"Type1", "2"},
        {"FIO1", "Петров Петр"},
        {"MobTel1Face1", "+375 291234567"},
        {"Quest1Face1", "1"},
        {"HaveAssets", "1"},
        {"AllSaleSum1", "400.00"},
        {"AllSaleWeight1", "100%"},
        {"InSaleSum1", "300.00"},
        {"InSaleCur1", "933"},
        {"InSaleWeight1", "75.0%"},
        {"InSaleWeight2", "100%"},
        {"NearSaleWeight1", "0.0%"},
        {"FarSaleSum1", "100.00"},
        {"FarSaleWeight1", "25.0%"},
        {"FarSaleCur2", "-1"},
        {"FarSaleWeight2", "0.0%"},
        {"InSaleCurPr1", "BYN - после деноминации"},
        {"Q0", "[X]"},
        {"Version", "16"},
        {"TermFinPr", "месяцев"},
        {"A0", "[X]"},
        {"B0", "[X]"},
        {"L0", "[X]"},
    };
    // The name is added to the failure text because the loop has one source line for the whole
    // list, and the value alone would not say which parameter differed.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(value, stored.param(name)) << name;
    EXPECT_EQ("Общество с ограниченной ответственностью \"Демо\"", stored.param("ClientNamePr"));
    // The month count comes from the test helper, not from a literal, and the trade table and the
    // sales structure must agree on it.
    EXPECT_EQ(cordavi_test::TradeMonths().GetString(), stored.param("QuantityMonth"));
    EXPECT_EQ(cordavi_test::TradeMonths().GetString(), stored.param("QuantMonthSale"));
    EXPECT_EQ("01.02.2015", stored.param("DateReg"));
    EXPECT_EQ("Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1", stored.param("AddressLegal"));
    EXPECT_EQ("Минск", stored.param("LocalityFactual")) << "the actual address is the legal one";
    EXPECT_EQ("Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1", stored.param("AddressD"));
    EXPECT_EQ("Минск", stored.param("LocalityD2")) << "the director lives where he is registered";
    EXPECT_EQ("", stored.param("AddressD2")) << "the print leaves out the same address";
    EXPECT_EQ("MP1234567", stored.param("SeriesD"));
    // A table is kept in one parameter as name=value pairs, each closed by "~". Rows simply follow
    // one another with the column names repeated, so one enterprise gives three pairs here and a
    // second one would start again with NameOrganizationD=.
    EXPECT_EQ("NameOrganizationD=ООО \"Альфа\", Минск~BusinessTypeOrganizationD=Торговля~"
              "PositionOrganizationD=Консультант~",
              stored.param("_TableOrganizD"));
    EXPECT_EQ("", stored.param("_TableOrganizB")) << "the chief accountant is absent";
    // Coded columns are stored beside their printed text, as in Whose=2 with
    // WhosePrint=арендованное. Values left untyped keep their name with nothing after the "=", so
    // the set of pairs in a row does not shrink.
    EXPECT_EQ("Asset=торговое оборудование~Character=(Кассы)~AssetCode=2~WhosePrint=арендованное~Whose=2~"
              "MarketValue=~BookValue=~",
              stored.param("_TableAssets"));
    // The street type is compared with the one stored for the legal address because both addresses
    // name the same street; its code is not fixed in this test. TypeFlatOrg=-1 is a list with no
    // choice made, and the joined AddressOrg leaves the empty parts out.
    EXPECT_EQ("OtherOrg=ООО \"Гамма\"~ActivityOrg=Производство~IndexOrg=~AreaOrg=Минская~RegionOrg=Минский~"
              "TypeLocalityOrg=700~LocalityOrg=Минск~TypeStreetOrg=" +
                  stored.param("TypeStreetLegal") +
                  "~StreetOrg=Независимости~HouseOrg=1~HousingOrg=~TypeFlatOrg=-1~FlatOrg=~CountryOrg=112~"
                  "AddressOrg=Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1~PercentOrg=25.0~",
              stored.param("_TableOtherOrganiz"));
    // A find result of 0 asks for the text at the very start, so this also fixes bread as the
    // first row. Its weight is its share of the total, 300.00 of 400.00, or 75.0. The tail of the
    // row is not checked.
    EXPECT_EQ(0u, stored.param("_TableTrade")
                      .find("TradeProduct=Хлеб~TradeSum1=300.00~TradeCur1=933~TradeCurPr1=BYN - после "
                            "деноминации~TradeWeightPr1=75.0%~TradeWeight1=75.0~TradeSum2=50.00~"))
        << stored.param("_TableTrade");
    // The total is stored as a row of its own, with ИТОГО in the product's place, so code that
    // walks this table meets one more row than there are products.
    EXPECT_NE(std::string::npos, stored.param("_TableTrade").find("TradeProduct=ИТОГО~TradeSum1=400.00~"));
    // The founders: the company as typed, the director as the check completed him from his page.
    const std::string fund = stored.param("_TableFund");
    // TypeFund tells the two kinds of founder apart: 0 is the company, with no TypeFiz choice (-1)
    // and a legal name, and 1 is the person, whose name is in FirstFund and SecondFund.
    EXPECT_EQ(0u, fund.find("TypeFund=0~TypeFiz=-1~LegalNameFund=ООО~NameFund=Вега~")) << fund;
    // The second piece runs across the border between two rows: PercentFund=60.0000 ends the
    // company's and TypeFund=1 begins the director's. Finding it whole proves their order as well
    // as their values. The two shares add up to 100, 60 and 40.
    for (const char* part :
         {"~AddressFund=Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1~UNNFund=190000005~",
          "~ResidentFund=резидент~WorkPlaceFund=-1~WorkPlaceOtherFund=~WorkPlacePrint=~PercentFund=60.0000~"
          "TypeFund=1~TypeFiz=1~LegalNameFund=~NameFund=~FirstFund=Иванов~SecondFund=Иван~",
          "~SeriesFund=MP1234567~IssuedFund=РУВД~DateGiveFund=10.05.2015~PersonalFund=3150375A001PB1~",
          "~ResidentFund=резидент~WorkPlaceFund=0~WorkPlaceOtherFund=~WorkPlacePrint=данное предприятие~"
          "PercentFund=40.0000~"})
        EXPECT_NE(std::string::npos, fund.find(part)) << part;
    EXPECT_EQ(0u, stored.param("_TableBankDetails")
                      .find("MFOBank=DEMOBY2X~NameBank=ОАО \"Демобанк\"~AccBank=BY71 DEMO"))
        << stored.param("_TableBankDetails");

    // Found in the journal's grid and printed to a file.
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    // The grid is read only after the wait, since the refresh command may return before the rows
    // are there.
    WaitLoaded();
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    session.installation().installForms();
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 1));
    ui.clearMessages();
    // A handler is used here where a single queued answer would fit one box: whatever message the
    // print raises gets Cancel, and the file is looked at afterwards.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    // The file is opened in binary so that its bytes arrive untranslated. The name has to be
    // converted for the search, because the printed text is in code page 866 while the strings
    // here are in 1251.
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    // The extra parentheses round the first iterator are needed: without them the line could be
    // read as the declaration of a function named printed.
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, printed.find(Cp1251ToCp866("Петров Петр")))
        << Cp1251ToUtf8(Messages().c_str());

    // Edited: every page reads back what was stored.
    ui.clearMessages();
    // This script reads the stored values back from the pages, changes some rows, and ends with
    // OK. The nested dialog scripts must be registered before the command that opens their dialog,
    // because the dialog runs inside that command.
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Анкета-заявка для получения финансирования: Редактирование"), d.caption());
        test::Dialog s = Page(d, 0, IDD_STATEMENT);
        // Only the digits 15 are looked for, so the check does not depend on how the field groups
        // thousands or shows the decimals.
        EXPECT_NE(-1, s.text(1006).Find("15")) << Cp1251ToUtf8(s.text(1006).GetString());
        EXPECT_EQ(BST_CHECKED, s.checked(1516));
        EXPECT_EQ(CString("www.demo.by"), s.text(1029));
        test::Dialog contacts = Page(d, 3, IDD_CONTACTFACES);
        EXPECT_EQ(BST_CHECKED, contacts.checked(1074));
        EXPECT_EQ(CString("Петров"), contacts.text(1480));
        EXPECT_EQ(BST_CHECKED, contacts.checked(1130));
        test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
        // item gives a window handle. FromHandle returns the program's own grid object if one is
        // attached to that handle and a plain temporary CWnd otherwise; in the second case the
        // cast gives null and the next line stops the script.
        auto* banks = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(general.item(1060)));
        ASSERT_NE(nullptr, banks);
        // One buffer and one style serve the cell reads in the rest of this script. Each
        // comparison therefore has to come straight after its own GetString, before the next read
        // overwrites the text.
        char cell[1024] = {};
        CGXStyle style;
        static_cast<CBaseGridWnd*>(banks)->GetString(1, 2, cell, style);
        EXPECT_EQ(std::string("ОАО \"Демобанк\""), cell);
        // The founders read back: the director shown by his role, the company in its dialog.
        auto* founders = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(general.item(1054)));
        ASSERT_NE(nullptr, founders);
        // The founders keep their stored order: the company is row 1 and the director row 2, with
        // his share of 40.0000 in column 3.
        static_cast<CBaseGridWnd*>(founders)->GetString(2, 1, cell, style);
        EXPECT_EQ(std::string("Руководитель"), cell);
        static_cast<CBaseGridWnd*>(founders)->GetString(2, 3, cell, style);
        EXPECT_EQ(std::string("40.0000"), cell);
        // The company's dialog is only read and then cancelled, so its row must come through the
        // later OK unchanged.
        ui.onDialog(133, [](test::Dialog& row) {
            EXPECT_EQ(CString("Редактирование"), row.caption());
            EXPECT_EQ(CString("Вега"), row.text(1022));
            EXPECT_EQ(CString("190000005"), row.text(1034));
            EXPECT_EQ(BST_CHECKED, row.checked(1272));
            row.click(IDCANCEL);
        });
        // The edit command works on the grid's current row, so the cell is set first.
        founders->SetCurrentCell(1, 1);
        ::SendMessage(general.item(1054), WM_COMMAND, ID_PLUGGRID_EDIT, 0);
        // The share in another enterprise: changed to the whole.
        auto* shares = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(general.item(1055)));
        ASSERT_NE(nullptr, shares);
        static_cast<CBaseGridWnd*>(shares)->GetString(1, 1, cell, style);
        EXPECT_EQ(std::string("ООО \"Гамма\"; Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1"),
                  cell);
        // The share is retyped without decimals and kept that way: the cell shows 100, and after
        // the save the row holds PercentOrg=100, where the first save had 25.0.
        ui.onDialog(135, [](test::Dialog& row) {
            EXPECT_EQ(CString("Производство"), row.text(1058));
            row.retype(1024, "100");
            row.click(IDOK);
            EXPECT_TRUE(row.ended());
            if (!row.ended()) row.click(IDCANCEL);
        });
        shares->SetCurrentCell(1, 1);
        ::SendMessage(general.item(1055), WM_COMMAND, ID_PLUGGRID_EDIT, 0);
        static_cast<CBaseGridWnd*>(shares)->GetString(1, 3, cell, style);
        EXPECT_EQ(std::string("100"), cell);
        // The director's work elsewhere: a second enterprise added, the first
        // deleted, the second's position edited.
        test::Dialog faces = Page(d, 2, IDD_MAINFACES);
        auto* organiz = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(faces.item(1090)));
        ASSERT_NE(nullptr, organiz);
        static_cast<CBaseGridWnd*>(organiz)->GetString(1, 3, cell, style);
        EXPECT_EQ(std::string("Консультант"), cell);
        // The new enterprise goes in as row 2. The current cell is then put back on row 1, because
        // Delete removes the current row, and the Yes for its confirmation has to be queued before
        // the key is pressed.
        cordavi_test::AddParticipation(faces, ui, 1090, "ЗАО \"Бета\"", "Эксперт");
        organiz->SetCurrentCell(1, 1);
        ui.answer(IDYES);
        faces.focus(1090);
        faces.press(VK_DELETE);
        ui.onDialog(138, [](test::Dialog& row) {
            EXPECT_EQ(CString("Редактирование записи"), row.caption());
            EXPECT_EQ(CString("ЗАО \"Бета\""), row.text(1002));
            row.retype(1093, "Советник");
            row.click(IDOK);
            EXPECT_TRUE(row.ended());
            if (!row.ended()) row.click(IDCANCEL);
        });
        // With the first enterprise gone the added one has moved up, so row 1 now means ЗАО
        // "Бета". The dialog script above checks that name before it changes the position.
        organiz->SetCurrentCell(1, 1);
        // Enter on a page walks the fields: the row is changed from the grid's menu.
        ::SendMessage(faces.item(1090), WM_COMMAND, ID_PLUGGRID_EDIT, 0);
        static_cast<CBaseGridWnd*>(organiz)->GetString(1, 3, cell, style);
        EXPECT_EQ(std::string("Советник"), cell);
        static_cast<CBaseGridWnd*>(organiz)->GetString(1, 1, cell, style);
        EXPECT_EQ(std::string("ЗАО \"Бета\""), cell);
        // No property after all: its rows go with the answer.
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        // Control numbers are unique within a page, not across the form. 1074 was "another person"
        // on the contacts page, while here it is the answer that there is no property, and it
        // locks the table's control 1177.
        EXPECT_EQ(BST_CHECKED, activity.checked(1176));
        activity.click(1074);
        EXPECT_FALSE(::IsWindowEnabled(activity.item(1177)));
        // The variable is pointed at the first page again, since the script has moved through
        // other pages since it was last used.
        s = Page(d, 0, IDD_STATEMENT);
        s.retype(1008, "1.5");
        Accept(d);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    // The query is read by the ID of the first save, not as the last one stored, which shows that
    // the edit was written to the same record.
    const test::StoredQuery edited(stored.id());
    EXPECT_EQ(16, edited.status());
    EXPECT_EQ("1.5", edited.param("TermFinancing"));
    EXPECT_EQ("Петров Петр", edited.param("FIO1"));
    // The answer, its table and its printed mark change together: HaveAssets goes from 1 to 0, the
    // rows vanish, and the [X] that stood in Q0 is now in Q1.
    EXPECT_EQ("0", edited.param("HaveAssets"));
    EXPECT_EQ("", edited.param("_TableAssets"));
    EXPECT_EQ("[X]", edited.param("Q1"));
    EXPECT_EQ(
        "NameOrganizationD=ЗАО \"Бета\"~BusinessTypeOrganizationD=Торговля~PositionOrganizationD=Советник~",
        edited.param("_TableOrganizD"));
    EXPECT_NE(std::string::npos,
              edited.param("_TableOtherOrganiz").find("~CountryOrg=112~AddressOrg=Минская обл."))
        << edited.param("_TableOtherOrganiz");
    EXPECT_NE(std::string::npos, edited.param("_TableOtherOrganiz").find("~PercentOrg=100~"))
        << edited.param("_TableOtherOrganiz");
}

// The simplified taxation form: its balance typed line by line in the line
// dialog, "Нет данных" ticked in the table's title, refused while assets and
// liabilities differ, stored with its totals and read back.
TEST_F(CordaviJournal, EnterOnTheRegistersLineStoresTheDocumentWithItsLinkOrNothing) {
    // The scenario is inherited and shared; this test supplies just the form, its draft button and
    // the document type.
    TheRegistersLineGetsItsDocumentWithItsLinkOrNothing(IDD_CORDAVI_DIALOG, IDC_DRAFT, 505);
}

// The register opened by F4 from the journal, a line's questionnaire kept
// "В черновик": the journal lists the draft while the register is still open.
TEST_F(CordaviJournal, ADraftKeptFromTheRegisterIsListedWhileTheRegisterIsOpen) {
    ADraftKeptFromTheRegisterIsListedWhileItIsOpen(IDD_CORDAVI_DIALOG, IDC_DRAFT);
}

TEST_F(CordaviJournal, AnImpossibleDateStopsOkTheDraftAndCtrlEnter) {
    // The inherited scenario gets the page and the opening of the form as functions, because the
    // page's windows exist only while the form is open. 1050 is the date field on the
    // organisation's page into which the impossible date goes.
    ARefusedDateStopsEverySave(
        IDD_CORDAVI_DIALOG, IDC_DRAFT, [](test::Dialog& d) { return Page(d, 1, IDD_ORGANIZATION); }, 1050,
        [this] { NewQuestionnaire(1); });
}

// The order of the steps matters. The month count is tried first, while the trade table still
// holds this year's sums; ticking "no data" in the balance then removes those sums; and only after
// that are the balance's lines typed, with the one-sided balance refused before the second line
// mends it.
TEST_F(CordaviJournal, ASimplifiedFormsBalanceIsTypedLineByLine) {
    // The balance's line of the index through its dialog, the first amount typed.
    auto typeLine = [this](test::Dialog& page, CGXGridCore* grid, ROWCOL index, const char* amount) {
        // The script is registered again on every call because it carries the amount of this one
        // line. The two disabled controls it expects follow from the earlier steps: "no data" is
        // already ticked, and neither of the lines typed this way is the deferred expenses.
        ui.onDialog(147, [amount](test::Dialog& line) {
            EXPECT_EQ(CString("Редактирование"), line.caption());
            EXPECT_FALSE(::IsWindowEnabled(line.item(1148))) << "no data for this year";
            EXPECT_FALSE(::IsWindowEnabled(line.item(1514))) << "only the deferred expenses have a help";
            line.retype(1145, amount);
            line.click(IDOK);
            EXPECT_TRUE(line.ended());
            if (!line.ended()) line.click(IDCANCEL);
        });
        // The lines sit two grid rows below their index: index 1 is row 3 and index 20 is row 22.
        // Neither is the stored NumRow, which is 1 and 18 for these two lines, so the three
        // numberings must not be mixed.
        grid->SetCurrentCell(index + 2, 1);
        ::SendMessage(page.item(1191), WM_COMMAND, ID_PLUGGRID_EDIT, 0);
    };
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        cordavi_test::ChooseWith(d, IDC_FORMTYPE, "упрощенную");
        TypeStatement(d);
        cordavi_test::TypeOrganisation(d, ui);
        test::Dialog contacts = TypeContactPerson(d);
        contacts.click(1130);
        contacts.click(1132);
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        // The balance grid has to be open for typing once the simplified form is chosen; without
        // that the following steps would act on a locked control.
        ASSERT_TRUE(::IsWindowEnabled(activity.item(1191)));
        auto* balance = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(activity.item(1191)));
        ASSERT_NE(nullptr, balance);
        activity.click(1495); // thousands
        // This year's months typed into the trade's title: more than have
        // passed are refused with the message, the months passed are taken
        // and head the sales structure too.
        auto* trade = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(activity.item(1143)));
        ASSERT_NE(nullptr, trade);
        // One month more than have passed is the smallest count that must be refused. On 30 June,
        // for example, five months have passed, so "06" is typed first and "05" afterwards.
        const int passed = quest::MonthsPassed();
        char months[16] = {};
        std::snprintf(months, sizeof months, "%02d", passed + 1);
        // Row 0 is the title, and column 5 of it holds the month count. Home takes the caret to
        // the start, and the count is typed as two digits with a leading zero, so the second
        // attempt replaces the first completely.
        gx::input::Click(*trade, 0, 5);
        ASSERT_TRUE(trade->IsActiveCurrentCell()) << "the month count is typed in place";
        gx::input::Press(VK_HOME);
        gx::input::Keys(months);
        ui.answer(IDOK);
        // Nothing is judged while the digits are being typed; leaving the field sets the check
        // off. That is why the reply for the message is queued before the focus moves.
        activity.focus(1135); // the count is left for another field
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(
            CString("Введенное количество месяцев не должно превышать количества прошедших месяцев в текущем "
                    "году"),
            ui.messages()[0].text);
        EXPECT_TRUE(trade->IsActiveCurrentCell()) << "the refused count stays in editing";
        ui.clearMessages();
        std::snprintf(months, sizeof months, "%02d", passed);
        ::SetFocus(trade->GetCurrentCellControl()->GetHwnd()); // back into the count to correct it
        gx::input::Press(VK_HOME);
        gx::input::Keys(months);
        activity.focus(1135);
        EXPECT_FALSE(trade->IsActiveCurrentCell());
        EXPECT_EQ(CString(months), activity.text(1200)) << "the depreciation covers the trade's months";
        char cell[1024] = {};
        CGXStyle style;
        CString heading;
        // The heading keeps two digits as well: 5 months give "За 05 мес." and 11 give "За 11
        // мес.". It belongs to the sales structure's own grid, 1152, and so proves that the count
        // has travelled there from the trade table.
        heading.Format(passed < 10 ? "За 0%d мес. текущего года" : "За %d мес. текущего года", passed);
        static_cast<CBaseGridWnd*>(CWnd::FromHandle(activity.item(1152)))->GetTitle(0, 5, cell, style);
        EXPECT_EQ(std::string(heading.GetString()), cell);
        // The trade table holds this year's sums: asked first, they go.
        ASSERT_EQ(CString("0"), balance->GetValueRowCol(1, 4)) << "the reporting period has this year's data";
        // The click ticks "no data" in the balance's title, where "0" means that there is data and
        // "1" that there is none. Because this would throw away the trade table's sums for the
        // year, a question comes first, and Yes is queued for it.
        ui.answer(IDYES);
        gx::input::Click(*balance, 1, 4);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("\"Структура товарооборота/Виды производимой продукции\""));
        ui.clearMessages();
        // The deferred expenses' line shows its help.
        ui.onDialog(147, [&](test::Dialog& line) {
            ASSERT_TRUE(::IsWindowEnabled(line.item(1514)));
            line.click(1514);
            EXPECT_EQ(1u, ui.helpCalls().size());
            line.click(IDCANCEL);
        });
        // Index 12 with the same shift of two, which makes row 14.
        balance->SetCurrentCell(12 + 2, 1);
        ::SendMessage(activity.item(1191), WM_COMMAND, ID_PLUGGRID_EDIT, 0);
        EXPECT_EQ(1u, ui.helpCalls().size());
        typeLine(activity, balance, 1, "1000");
        // The total follows the typed line at once. The grid shows it grouped and with three
        // decimals, 1,000.000, while the stored text of the same sum is 1000.000.
        static_cast<CBaseGridWnd*>(balance)->GetString(20, 3, cell, style);
        EXPECT_EQ(std::string("1,000.000"), cell) << "line 300 is the total";
        ui.answer(IDOK);
        // At this point the assets come to 1000 and the liabilities to nothing, so OK has to
        // refuse, name both totals and put the focus on the balance.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_NE(std::string::npos, Messages().find("Актив (строка 300) не равен Пассиву (строка 700)"))
            << Cp1251ToUtf8(Messages().c_str());
        EXPECT_EQ(activity.item(1191), ::GetFocus());
        ui.clearMessages();
        typeLine(activity, balance, 20, "1000"); // the charter capital
        Accept(d);
    });
    NewQuestionnaire(1);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    // 1 is the simplified form, where the first test's ordinary form stored 0. InfAssMonType=2 is
    // the choice of thousands made on the activity page.
    EXPECT_EQ("1", stored.param("TypeFormQnLP"));
    EXPECT_EQ("1", stored.param("InfoAssetsNoData"));
    EXPECT_EQ("2", stored.param("InfAssMonType"));
    char passed[16] = {};
    std::snprintf(passed, sizeof passed, "%02d", quest::MonthsPassed());
    EXPECT_EQ(passed, stored.param("QuantityMonth"));
    EXPECT_EQ(passed, stored.param("QuantMonthSale"));
    EXPECT_EQ(passed, stored.param("AbsorptionMonth"));
    EXPECT_NE(std::string::npos, stored.param("_TableTrade").find("~TradeSum2=-~TradeCur2=-1~"))
        << "the trade's sums of this year went with the answer";
    const std::string balance = stored.param("_TableInfoAssets");
    // Two lines were typed, 110 and 410, and four are checked: 300 and 700 are their totals, both
    // 1000.000. Sum2, the column for this year, stays empty because "no data" was ticked.
    for (const char* part :
         {"NumRow=1~Bal=110~Sum1=1000.000~Sum2=~", "NumRow=17~Bal=300~Sum1=1000.000~Sum2=~",
          "NumRow=18~Bal=410~Sum1=1000.000~Sum2=~", "NumRow=33~Bal=700~Sum1=1000.000~Sum2=~"})
        EXPECT_NE(std::string::npos, balance.find(part)) << part;

    ui.clearMessages();
    // The second script only reads and then cancels. The income's unit is checked although nobody
    // clicked it, since it takes over the balance's thousands.
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        EXPECT_EQ(BST_CHECKED, activity.checked(1495));
        EXPECT_EQ(BST_CHECKED, activity.checked(1115)) << "the income's units are the balance's";
        auto* grid = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandle(activity.item(1191)));
        ASSERT_NE(nullptr, grid);
        char cell[1024] = {};
        CGXStyle style;
        grid->GetString(41, 3, cell, style);
        EXPECT_EQ(std::string("1,000.000"), cell) << "line 700";
        EXPECT_EQ(CString("1"), grid->GetValueRowCol(1, 4)) << "no data for this year";
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
}

// Every page shows its help buttons as the shared picture, each giving its
// pop-up, and its notes in their colours; nothing is stored on Cancel.
TEST_F(CordaviJournal, HelpButtonsShowTheirPictureAndNotesTheirColours) {
    using quest_test::ExpectColour;
    using quest_test::ExpectPictures;
    // The organisation page's notes are checked against 18, 98, 175, one step away in the green,
    // so the two shades cannot share this constant.
    const COLORREF blue = RGB(18, 97, 175);
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        d.choose(IDC_FORMTYPE, "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО");
        test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
        ExpectPictures(general, {1510, 1507, 1508, 1509});
        ExpectColour(general, {1431, 1518}, RGB(18, 98, 175));
        for (int id : {1510, 1507, 1508, 1509})
            general.click(id);
        // Four buttons give four calls. From here on the running count is kept in helps, and the
        // later checks compare against that total, so a help click added in between must be
        // counted too.
        EXPECT_EQ(4u, ui.helpCalls().size());
        // The row dialogs' help buttons: a bank account, a share in another enterprise.
        size_t helps = ui.helpCalls().size();
        // The row dialog opens by Insert on the table, shows its help and is cancelled, so no row
        // is added. The count goes up inside the comparison, and the dialog's number in the
        // failure text says which table was at fault.
        const auto rowHelp = [&](test::Dialog& page, int table, UINT dialog, int help) {
            ui.onDialog(dialog, [&](test::Dialog& row) {
                ExpectPictures(row, {help});
                row.click(help);
                row.click(IDCANCEL);
            });
            page.focus(table);
            page.press(VK_INSERT);
            EXPECT_EQ(++helps, ui.helpCalls().size()) << dialog;
        };
        rowHelp(general, 1060, 136, 1506);
        // The table of shares in other enterprises is locked until the answer above it is chosen;
        // without this click Insert would open no dialog.
        general.click(1114);
        rowHelp(general, 1055, 135, 1505);
        test::Dialog faces = Page(d, 2, IDD_MAINFACES);
        // Kept in one list so that the pictures, the clicks and the nine calls added to the count
        // cannot drift apart.
        const std::initializer_list<int> personHelps = {1516, 1508, 1509, 1510, 1511, 1512, 1513, 1514, 1515};
        ExpectPictures(faces, personHelps);
        for (int id : personHelps)
            faces.click(id);
        helps += personHelps.size();
        EXPECT_EQ(helps, ui.helpCalls().size());
        faces.click(1506);
        rowHelp(faces, 1090, 138, 1509);
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        ExpectPictures(activity, {1510});
        rowHelp(activity, 1137, 142, 1522);
        ExpectColour(activity, {1561, 1562}, blue);
        test::Dialog attached = Page(d, 5, IDD_ATTACHED);
        // GetFont gives null for a control that uses the system font, hence the assertion before
        // the pointer is followed. The face and the slant are then read from the font actually in
        // use.
        LOGFONT italic{};
        ASSERT_TRUE(CWnd::FromHandle(attached.item(1440))->GetFont());
        CWnd::FromHandle(attached.item(1440))->GetFont()->GetLogFont(&italic);
        EXPECT_TRUE(italic.lfItalic);
        EXPECT_STREQ("Times New Roman", italic.lfFaceName);
        EXPECT_EQ(CString("К заявке прилагается:"), attached.text(1256));
        EXPECT_EQ(CString("К СВЕДЕНИЮ ЗАЯВИТЕЛЯ"), attached.text(1261));
        EXPECT_EQ(0, attached.text(1260).Find("Клиенты, не имеющие счетов"));
        EXPECT_EQ(0, attached.text(1262).Find("Подтверждаем, что знаем"));
        test::Dialog app = Page(d, 6, IDD_APPLICATION);
        ExpectPictures(app, {1513});
        ExpectColour(app, {1257}, RGB(0, 0, 0), FW_BOLD, 18);
        ExpectColour(app, {1517, 1558}, blue, FW_BOLD, 18);
        d.click(IDCANCEL);
    });
    NewQuestionnaire(1);
    EXPECT_FALSE(test::lastQuery().exists());
    // Page numbers depend on the form. The entrepreneur's has four pages: the attached papers are
    // page 2 there and page 5 on the organisation's form, and the application is page 3 instead of
    // 6.
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        test::Dialog me = Page(d, 1, IDD_MARKER);
        ExpectPictures(me, {1519, 1520, 1521, 1522, 1510, 1511, 1528, 1529});
        ExpectColour(me, {1561}, blue);
        test::Dialog attached = Page(d, 2, IDD_ATTACHED_IP);
        ExpectColour(attached, {1259, 1580}, RGB(20, 20, 180));
        ExpectColour(attached, {1260, 1261, 1262, 1263, 1579, 1581, 1582, 1583, 1584}, blue);
        ExpectColour(attached, {1257, 1258}, RGB(0, 0, 0), FW_BOLD);
        // The declaration and the acknowledgement head their points, before the bank's notice.
        std::vector<CString> texts;
        // GetWindow walks the page's child windows from the top of their order downwards, so the
        // position in texts stands for the order of the controls. Captions longer than the buffer
        // are cut at 511 characters, which the three headings searched for do not reach.
        for (HWND c = ::GetWindow(attached.hwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            char text[512] = {};
            ::GetWindowText(c, text, sizeof text);
            texts.emplace_back(text);
        }
        // An absent text gives the position past the last one, the size of the list. The chain of
        // comparisons relies on this: declared is below agreed, agreed below notice, and notice
        // below the size, so one missing heading makes at least one comparison fail.
        auto at = [&](const char* text) {
            return std::find(texts.begin(), texts.end(), CString(text)) - texts.begin();
        };
        const auto declared = at("Заявляю, что я полностью отдаю себе отчет в том, что:"),
                   agreed = at("Нижеподписавшийся (-аяся) особо признает и согласен с тем, что:"),
                   notice = at("К   СВЕДЕНИЮ   КРЕДИТОПОЛУЧАТЕЛЯ");
        EXPECT_LT(declared, agreed);
        EXPECT_LT(agreed, notice);
        EXPECT_LT(notice, static_cast<std::ptrdiff_t>(texts.size()));
        d.click(IDCANCEL);
    });
    NewQuestionnaire(2);
    EXPECT_FALSE(test::lastQuery().exists());
}

// An explanation is typed only after "Да": another answer empties and locks
// it; Enter in the prospects starts a new line; "нет" card leaves no other.
void ExplainedAfterYes(test::Dialog& page, int yes, int no, int edit) {
    // The explanation must hold text before "no" is clicked, otherwise the empty field at the end
    // would prove nothing. The ASSERT leaves just this helper when it fails, so the caller's
    // script runs on and still reaches its Cancel.
    page.click(yes);
    ASSERT_TRUE(page.isEnabled(edit)) << edit;
    page.type(edit, "Пояснение");
    page.click(no);
    EXPECT_FALSE(page.isEnabled(edit)) << edit;
    EXPECT_EQ(CString(""), page.text(edit)) << edit;
}

TEST_F(CordaviJournal, ExplanationsFollowTheirAnswers) {
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        d.choose(IDC_FORMTYPE, "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО");
        test::Dialog general = Page(d, 1, IDD_ORGANIZATION);
        // These two are locked on a fresh form, before a single answer has been given.
        EXPECT_FALSE(general.isEnabled(1066));
        EXPECT_FALSE(general.isEnabled(1055)) << "no shares in other enterprises";
        ExplainedAfterYes(general, 1064, 1065, 1066);
        general.click(1071);
        EXPECT_TRUE(general.isEnabled(1072));
        // Enter on a table is the table's: its row dialog opens.
        int opened = 0;
        // The counter shows that Enter was taken by the table: if the page had treated the key as
        // a move to the next field, the dialog would not have opened and opened would stay 0.
        ui.onDialog(136, [&](test::Dialog& row) {
            ++opened;
            row.click(IDCANCEL);
        });
        general.focus(1060);
        dynamic_cast<CGXGridCore*>(CWnd::FromHandle(general.item(1060)))->SetCurrentCell(1, 1); // the add row
        general.press(VK_RETURN);
        EXPECT_EQ(1, opened);
        // Another legal form, typed: the applicant's name on "Приложение" is it with the name quoted.
        general.click(1575);
        EXPECT_FALSE(general.isVisible(1486));
        general.type(1442, "Частное предприятие");
        general.type(1032, "Вега");
        // The registration number is the UNP typed.
        general.retype(1034, "190000005");
        EXPECT_EQ(CString("190000005"), general.text(1049));
        test::Dialog app = Page(d, 6, IDD_APPLICATION);
        EXPECT_EQ(CString("Частное предприятие \"Вега\""), app.text(1263));
        test::Dialog faces = Page(d, 2, IDD_MAINFACES);
        faces.type(1528, "345");
        EXPECT_EQ(CString("34"), faces.text(1528)) << "years take two digits";
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        // The fields behind three different questions are all locked at the start. Just one of
        // them is then taken through yes and no.
        for (int detail : {1512, 1513, 1514})
            EXPECT_FALSE(activity.isEnabled(detail)) << detail;
        ExplainedAfterYes(activity, 1250, 1039, 1513);
        // keys continues at the caret, so the second word lands on the line that Enter began. The
        // break is read back as a carriage return and a line feed, and the focus must still be in
        // the field.
        activity.focus(1190);
        activity.keys("Рост");
        activity.press(VK_RETURN);
        activity.keys("Экспорт");
        EXPECT_EQ(CString("Рост\r\nЭкспорт"), activity.text(1190));
        EXPECT_EQ(activity.item(1190), ::GetFocus());
        d.click(IDCANCEL);
    });
    NewQuestionnaire(1);
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        test::Dialog me = Page(d, 1, IDD_MARKER);
        me.type(1532, "123");
        EXPECT_EQ(CString("12"), me.text(1532)) << "years take two digits";
        EXPECT_FALSE(me.isEnabled(1523));
        ExplainedAfterYes(me, 1415, 1416, 1523);
        // 1369 is ticked first so that there is something to clear. The first click on 1368
        // unticks and locks it; the second takes 1368 back and unlocks it, without ticking it
        // again.
        me.click(1369);
        me.click(1368);
        EXPECT_EQ(BST_UNCHECKED, me.checked(1369));
        EXPECT_FALSE(me.isEnabled(1369));
        me.click(1368);
        EXPECT_TRUE(me.isEnabled(1369));
        d.click(IDCANCEL);
    });
    NewQuestionnaire(2);
    EXPECT_FALSE(test::lastQuery().exists());
}

// The same empty form is tried with both buttons: OK applies the rules and keeps it open, while
// the draft button stores it as it is and closes it. The stored draft then goes through the check
// that the plug-in exports.
TEST_F(CordaviJournal, ADraftIsStoredUncheckedAndTheNextOkChecksAgain) {
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        ui.answer(IDOK);
        d.click(IDOK); // an empty questionnaire is refused
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        ui.clearMessages();
        d.click(IDC_DRAFT);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        if (!d.ended()) d.click(IDCANCEL);
    });
    NewQuestionnaire(1);
    const test::StoredQuery draft = test::lastQuery();
    ASSERT_TRUE(draft.exists());
    // Even an unchecked draft occupies its line: the register's QueryID is set just as for a
    // finished questionnaire.
    EXPECT_EQ(60, draft.status());
    EXPECT_EQ(draft.id(), Linked(1));
    // The journal's check of the stored draft gives the dialog's verdict.
    using PFN = long (*)(CLIENT_SQUERY::sQuery*, CWnd*);
    // The library is loaded from the program folder and the function looked up by name.
    // GetProcAddress knows nothing of its parameters, so PFN has to follow any change to the
    // exported signature by hand.
    HMODULE cordavi = LoadLibrary(orn::path::InProgramFolder("Res\\Cordavi.dll"));
    ASSERT_NE(nullptr, cordavi);
    auto check = reinterpret_cast<PFN>(GetProcAddress(cordavi, "CheckQuery"));
    ASSERT_NE(nullptr, check);
    // The check takes a pointer it may write through, so it is given this local variable and not
    // the record held by draft.
    CLIENT_SQUERY::sQuery q = draft.record();
    ui.clearMessages();
    ui.answer(IDOK);
    // The check is run without a parent window. It shows its message itself, hence the reply
    // queued above, and returns a negative number for this draft.
    EXPECT_EQ(-11, check(&q, nullptr));
    EXPECT_NE(std::string::npos, Messages().find("Тип анкеты-заявки")) << Cp1251ToUtf8(Messages().c_str());
    FreeLibrary(cordavi);
}

TEST_F(CordaviJournal, TheEntrepreneursLineOpensTheShortForm) {
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(IDC_FORMTYPE));
        EXPECT_EQ(4, static_cast<int>(::SendMessage(d.item(IDC_PAGES), TCM_GETITEMCOUNT, 0, 0)));
        TypeStatement(d, false);
        cordavi_test::TypeEntrepreneur(d, ui);
        Accept(d);
    });
    NewQuestionnaire(2);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    // The version differs by form, 12 here and 16 for the organisation.
    EXPECT_EQ("12", stored.param("Version"));
    EXPECT_EQ("Сидоров", stored.param("FIOMarker"));
    // The space at the end belongs to the stored value and must not be trimmed from this
    // expectation.
    EXPECT_EQ("Индивидуальный предприниматель Сидоров Иван ", stored.param("ClientNamePr"));
    EXPECT_EQ("[X]", stored.param("W0"));
    EXPECT_EQ("[X]", stored.param("BB2"));
    EXPECT_EQ("Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1", stored.param("AddressIP"));
    // The entrepreneur's lines with their totals, and the months the revenue covers.
    for (const char* part :
         {"NumRow=011~Bal=~Sum1=100.000~Sum2=120.000~", "NumRow=03~Bal=~Sum1=100.000~Sum2=120.000~",
          "NumRow=08~Bal=~Sum1=100.000~Sum2=120.000~"})
        EXPECT_NE(std::string::npos, stored.param("_TableInfoAssets").find(part)) << part;
    // Finding the text at the start, with the next row's NumRow=011 included, proves that nothing
    // stands between the first two income rows.
    EXPECT_EQ(0u, stored.param("_TableInfoIncome").find("NumRow=01~Bal=~Sum1=10.000~Sum2=12.000~NumRow=011~"))
        << stored.param("_TableInfoIncome");
    // The count is the number of whole months before the current one, but at least 1: in July it
    // is 6, and in January it is 1, not 0.
    const int month = Date().GetMonth();
    EXPECT_EQ(std::to_string(month == 1 ? 1 : month - 1), stored.param("CountMonthIncome"));
    EXPECT_EQ(stored.id(), Linked(2));
}

// The entrepreneur's household, cars and debts: a "Да" opens a table whose
// rows are added through their dialogs, a "Нет" empties and locks it; what was
// stored is shown again when the questionnaire is edited.
TEST_F(CordaviJournal, TheEntrepreneursSwitchedTablesAreTypedStoredAndReadBack) {
    // The years are counted back from today so that the child is still ten and the car three
    // whenever the test runs. They are kept outside the script because the stored text is compared
    // with them afterwards.
    const long now = Date().GetYear();
    CString childYear, carYear;
    childYear.Format("%ld", now - 10);
    carYear.Format("%ld", now - 3);
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        TypeStatement(d, false);
        cordavi_test::TypeEntrepreneur(d, ui);
        test::Dialog me = Page(d, 1, IDD_MARKER);
        EXPECT_FALSE(me.isEnabled(1335)) << "no answer yet: the table is locked";
        me.click(1376);
        EXPECT_TRUE(me.isEnabled(1335));
        ui.onDialog(157, [&](test::Dialog& row) {
            row.type(1336, "Сидорова Анна");
            row.type(1337, childYear);
            row.click(IDOK);
            EXPECT_TRUE(row.ended());
            if (!row.ended()) row.click(IDCANCEL);
        });
        me.focus(1335);
        // Insert on the unlocked table opens the dialog for a new row. The script has to be in
        // place already, as the dialog is finished before press returns.
        me.press(VK_INSERT);
        // Enter on the table edits its current row.
        ui.onDialog(157, [&](test::Dialog& row) {
            EXPECT_EQ(CString("Сидорова Анна"), row.text(1336));
            row.click(IDCANCEL);
        });
        // Enter has to open one more dialog, and the right one, so the number opened so far is
        // noted first. The current cell is put on row 1, the child just added, since on the add
        // row below it Enter would begin a new entry.
        const size_t before = ui.dialogs().size();
        dynamic_cast<CGXGridCore*>(CWnd::FromHandle(me.item(1335)))->SetCurrentCell(1, 1);
        me.press(VK_RETURN);
        ASSERT_EQ(before + 1, ui.dialogs().size());
        EXPECT_EQ(157u, ui.dialogs().back().first);
        me.click(1361);
        ui.onDialog(158, [&](test::Dialog& row) {
            row.type(1358, "Renault Logan");
            row.type(1337, carYear);
            row.click(IDOK);
            if (!row.ended()) row.click(IDCANCEL);
        });
        me.focus(1360);
        me.press(VK_INSERT);
        // A debt added, then the answer turned to "Нет": the row goes.
        me.click(1183);
        ui.onDialog(153, [&](test::Dialog& row) {
            cordavi_test::ChooseWith(row, 1061, "Демобанк");
            row.retype(1244, "100");
            cordavi_test::ChooseWith(row, 1208, "BYN");
            row.type(1246, "01012020");
            row.click(IDOK);
            if (!row.ended()) row.click(IDCANCEL);
        });
        me.focus(1248);
        me.press(VK_INSERT);
        // "Нет" is clicked while the table holds the debt just added. The check after the save
        // expects the row to be gone: HaveDebt is 0 and _TableDebt is empty.
        me.click(1391);
        EXPECT_FALSE(me.isEnabled(1248));
        // The help buttons show their pop-ups from the plug-ins' help file:
        // the receipts', the document's number, personal number and issuer,
        // the registering authority and the balance lines.
        const int helps[] = {1510, 1519, 1520, 1521, 1529, 1511};
        for (int id : helps)
            me.click(id);
        // The scripts before this point asked for no help, so the count must equal the number of
        // buttons clicked here.
        ASSERT_EQ(std::size(helps), ui.helpCalls().size());
        for (const auto& call : ui.helpCalls())
            EXPECT_NE(-1, call.file.Find("Tessavor.chm"));
        test::Dialog app = Page(d, 3, IDD_APPLICATION);
        app.click(1513);
        EXPECT_EQ(std::size(helps) + 1, ui.helpCalls().size()) << "the forecast's help";
        Accept(d);
    });
    NewQuestionnaire(2);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ("NameChildCare=Сидорова Анна~YearChildCare=" + std::string(childYear) + "~",
              stored.param("_TableChildCare"));
    EXPECT_EQ("BrandAuto=Renault Logan~YearAuto=" + std::string(carYear) + "~", stored.param("_TableAuto"));
    EXPECT_EQ("1", stored.param("HaveChild"));
    EXPECT_EQ("0", stored.param("HaveDebt"));
    EXPECT_EQ("0", stored.param("HaveDependent"));
    EXPECT_EQ("", stored.param("_TableDebt"));
    EXPECT_EQ(7u, stored.param("MonthTaking1").size()) << stored.param("MonthTaking1");
    // The accounts and premises the page has no controls for are stored, empty.
    for (const char* name : {"CurrentAcc", "BankCodeCurrency", "OwnOffice", "AreaStore"}) {
        bool there = false;
        // The record's own parameter list is searched, so that a parameter stored empty is told
        // apart from one that was not stored at all.
        for (const auto& p : stored.record().InputParams)
            there = there || std::string(p.Name) == name;
        EXPECT_TRUE(there) << name;
        EXPECT_EQ("", stored.param(name)) << name;
    }

    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    ui.clearMessages();
    // This form is opened to look and then cancelled. The messages were cleared beforehand, so the
    // last check of the test shows that the stored tables were read without complaint.
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        test::Dialog me = Page(d, 1, IDD_MARKER);
        EXPECT_EQ(BST_CHECKED, me.checked(1376));
        EXPECT_TRUE(me.isEnabled(1335));
        auto* children = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandle(me.item(1335)));
        ASSERT_NE(nullptr, children);
        char cell[1024] = {};
        CGXStyle style;
        children->GetString(1, 1, cell, style);
        EXPECT_EQ(std::string("Сидорова Анна"), cell);
        auto* cars = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandle(me.item(1360)));
        ASSERT_NE(nullptr, cars);
        cars->GetString(1, 2, cell, style);
        EXPECT_EQ(std::string(carYear), cell);
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
}

// The organisation's pledges and borrowed funds, typed through their dialogs
// on the activity page, stored with their years and printed as cells.
TEST_F(CordaviJournal, TheOrganisationsPledgesAndBorrowedFundsAreStoredAndPrinted) {
    // Dates are given as days from today, since fixed ones would age: the pledge and the loan end
    // 300 days ahead, and the loan began 100 days ago.
    auto typed = [](long days) { return kit_test::Typed(kit_test::DaysFromToday(days)); };
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        d.choose(IDC_FORMTYPE, "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО");
        TypeStatement(d);
        cordavi_test::TypeOrganisation(d, ui);
        test::Dialog contacts = TypeContactPerson(d);
        // A town's number where a mobile one is asked: the field keeps the
        // focus and its hint shows below it until a mobile number is typed.
        auto* mobile = dynamic_cast<TelKindEdit*>(CWnd::FromHandlePermanent(contacts.item(1126)));
        ASSERT_NE(nullptr, mobile);
        contacts.retype(1126, "171234567");
        EXPECT_EQ(contacts.item(1126), ::GetFocus());
        EXPECT_TRUE(mobile->GetHintWnd().IsShown());
        EXPECT_EQ(CString(" Неверный код оператора (региона) "), mobile->GetHintWnd().Text());
        contacts.retype(1126, "291234567");
        EXPECT_FALSE(mobile->GetHintWnd().IsShown());
        contacts.click(1130);
        contacts.click(1132);
        test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
        activity.click(1180); // a pledge given
        ui.onDialog(151, [&](test::Dialog& row) {
            row.type(1210, "ООО \"Друг\"");
            row.type(1002, "ОАО \"Банк\"");
            row.type(1212, "оборудование");
            row.type(1214, typed(300).c_str());
            row.retype(1213, "700");
            row.click(IDOK);
            if (!row.ended()) row.click(IDCANCEL);
        });
        activity.focus(1209);
        activity.press(VK_INSERT);
        activity.click(1181); // borrowed funds
        ui.onDialog(152, [&](test::Dialog& row) {
            row.retype(1217, "Займ");
            row.type(1219, "Петров П.П.");
            row.type(1220, typed(-100).c_str());
            row.type(1221, "оборотные средства");
            row.retype(1222, "5000");
            cordavi_test::ChooseWith(row, 1223, "BYN");
            row.focus(1225);
            row.retype(1145, "1000");
            // The kinds of security form a list worked by keys: End goes to the last entry and
            // Space ticks it. It is stored by its text, KindSuretyBorr=Без обеспечения.
            row.focus(1049);
            row.press(VK_END); // the last kind: no security
            row.press(VK_SPACE);
            row.type(1242, typed(300).c_str());
            row.click(IDOK);
            EXPECT_TRUE(row.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!row.ended()) row.click(IDCANCEL);
        });
        // The focus given without a click: a click there would hit the add row's button.
        ::SetFocus(activity.item(1216));
        activity.press(VK_INSERT);
        Accept(d);
    });
    NewQuestionnaire(1);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ("1", stored.param("HaveBond"));
    EXPECT_EQ(0u, stored.param("_TableBond")
                      .find("WhomGrantedBond=ООО \"Друг\"~NameBond=ОАО \"Банк\"~"
                            "KindAssetsBond=оборудование~BalanceCostBond=700.00~"))
        << stored.param("_TableBond");
    EXPECT_EQ(std::to_string(Date().GetYear()), stored.param("YearBorr1"));
    const std::string borrowed = stored.param("_TableBorrowedFunds");
    // The leading "~" is the point of this search. The first row's KindBorr= stands at the very
    // start of the text with nothing before it, so "~KindBorr=" could be found only if a second
    // row followed.
    EXPECT_EQ(std::string::npos, borrowed.find("~KindBorr=")) << "one row: " << borrowed;
    EXPECT_NE(std::string::npos, borrowed.find("~KindSuretyBorr=Без обеспечения~")) << borrowed;
    // The table is stored a second time as cells for the print, counted from 0 across the columns:
    // V0 is the kind of funds, V1 the lender, and V7 the 1000 still typed in the dialog, with its
    // decimals added.
    EXPECT_EQ(0u, stored.param("_Table").find("V0=Займ~V1=Петров П.П.~")) << stored.param("_Table");
    EXPECT_NE(std::string::npos, stored.param("_Table").find("~V7=1000.00~")) << stored.param("_Table");
    EXPECT_EQ("Нет", stored.param("HaveDebtPr"));
}

// The forecast on "Приложение": the actual period chosen in its title, a
// detail line added below the rent and a built-in line typed through the row
// dialog, the unit chosen; stored with its periods, printed as cells and
// shown again when the questionnaire is edited.
TEST_F(CordaviJournal, TheForecastIsTypedInItsGridStoredPrintedAndReadBack) {
    // Typing "2" in the actual period's list picks its first year.
    CString year = quest::PeriodChoices(Date());
    // The choices come as one string with a line for each entry. Two passes cut off the first two
    // entries, and the text up to the next line break is the third. The following period's
    // expected title is that year plus one.
    for (int skip = 0; skip < 2; ++skip)
        year = year.Mid(year.Find('\n') + 1);
    year = year.Left(year.Find('\n'));
    CString next;
    next.Format("%d", std::atoi(year) + 1);
    // The text is returned as a string of its own, so results can be compared without one read
    // overwriting another, unlike a buffer shared between calls.
    auto cell = [](CBaseGridWnd* grid, ROWCOL row, ROWCOL col) {
        char text[1024] = {};
        CGXStyle style;
        grid->GetString(row, col, text, style);
        return std::string(text);
    };
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        d.choose(IDC_FORMTYPE, "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО");
        TypeStatement(d);
        cordavi_test::TypeOrganisation(d, ui);
        test::Dialog contacts = TypeContactPerson(d);
        contacts.click(1130);
        contacts.click(1132);
        test::Dialog app = Page(d, 6, IDD_APPLICATION);
        auto* grid = dynamic_cast<quest::CFinActivitiesWnd*>(CWnd::FromHandle(app.item(1264)));
        ASSERT_NE(nullptr, grid);
        // The forecast starts with 22 built-in rows. The refused Insert adds none, and the
        // accepted one makes 23.
        ASSERT_EQ(22u, grid->RowCount());
        // No period yet: a line is not added, the user is sent to the period.
        ui.answer(IDOK);
        ::SetFocus(app.item(1264));
        app.press(VK_INSERT);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Сначала укажите отчетные даты"), ui.messages()[0].text);
        ui.clearMessages();
        // The actual period is chosen in the grid's own title; the row dialogs come later because
        // they need it. Home and "2" work the list by keys.
        gx::input::Click(*grid, 1, 2);
        gx::input::Press(VK_HOME);
        gx::input::Keys("2");
        ::SetFocus(app.item(1502));
        // The focus has just left the title, and messages still waiting are let through before the
        // two titles are read.
        orn::wnd::PumpPending();
        EXPECT_EQ(year, grid->Title(0));
        EXPECT_EQ(next, grid->Title(1));
        ui.onDialog(quest::kFinActivitiesDialog, [](test::Dialog& row) {
            EXPECT_EQ(CString("Добавление"), row.caption());
            row.type(1265, "Связь");
            row.type(1145, "20");
            row.click(IDOK);
            if (!row.ended()) row.click(IDCANCEL);
        });
        ::SetFocus(app.item(1264));
        app.press(VK_INSERT);
        ASSERT_EQ(23u, grid->RowCount());
        // Enter on "2.4." opens its row: its first period typed, the costs follow.
        ui.onDialog(quest::kFinActivitiesDialog, [](test::Dialog& row) {
            EXPECT_EQ(CString("Редактирование"), row.caption());
            row.retype(1145, "50");
            row.click(IDOK);
            if (!row.ended()) row.click(IDCANCEL);
        });
        // Grid row 7 is "2.4.". The new line, 2.4.2, was added two rows below it and has not moved
        // it.
        grid->SetCurrentCell(7, 1);
        ::SetFocus(app.item(1264));
        app.press(VK_RETURN);
        EXPECT_STREQ("50", grid->GetRows()[1]->Value[0]) << "the costs are the sum of their parts";
        app.click(1503);
        Accept(d);
    });
    NewQuestionnaire(1);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(std::string(year), stored.param("YearFinAct1"));
    EXPECT_EQ(std::string(next), stored.param("YearFinAct2"));
    EXPECT_EQ("2", stored.param("FinActMonType"));
    EXPECT_EQ("(в тыс. рублей)", stored.param("FinActMonTypePr"));
    // The activity's shares, difficulty and depreciation as typed, its months this year's.
    const std::pair<const char*, const char*> activity[] = {
        {"CurEarnings", "12.5"},   {"WeightGoods", "30.0"},
        {"Difficulty", "0"},       {"DifficultyDesc", "Дефицит сырья"},
        {"Absorption1", "100.00"}, {"Absorption2", "40.00"}};
    for (const auto& [name, value] : activity)
        EXPECT_EQ(value, stored.param(name)) << name;
    // The month count depends on the day the test is run, so a range is checked instead of a
    // value.
    const int months = std::atoi(stored.param("AbsorptionMonth").c_str());
    EXPECT_TRUE(months >= 1 && months <= 12) << stored.param("AbsorptionMonth");
    // Added lines have a table of their own, apart from the built-in rows in _TableFinAct. The
    // spaces before the number are the line's indentation and part of the stored text, so they
    // must match here too.
    EXPECT_EQ(
        0u, stored.param("_TableFinAct2")
                .find("IndexFinActivities2=2~TagFinActivities2=        2.4.2. Связь~Sum1FinActivities2=20~"))
        << stored.param("_TableFinAct2");
    EXPECT_NE(std::string::npos,
              stored.param("_TableFinAct")
                  .find("TagFinActivities=            2.4. Прочие затраты~Sum1FinActivities=50~"))
        << stored.param("_TableFinAct");
    // 22 rows: the first period of row 1 ("2.") is cell 1.
    EXPECT_NE(std::string::npos, stored.param("_Table5").find("~PP1=50~")) << stored.param("_Table5");

    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    ui.clearMessages();
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        test::Dialog app = Page(d, 6, IDD_APPLICATION);
        EXPECT_EQ(BST_CHECKED, app.checked(1503));
        auto* grid = dynamic_cast<quest::CFinActivitiesWnd*>(CWnd::FromHandle(app.item(1264)));
        ASSERT_NE(nullptr, grid);
        EXPECT_EQ(year, grid->Title(0));
        // The added line below the rent, the add row below it, "2.4." as typed.
        EXPECT_EQ("        2.4.2 Связь", cell(grid, 9, 1));
        // The added line is in row 9 and the empty row for the next one follows directly in row
        // 10.
        EXPECT_EQ(10u, grid->GetAddRow());
        EXPECT_EQ("50", cell(grid, 7, 2));
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
}

// With no register line waiting, New tells why and opens nothing.
TEST_F(CordaviJournal, WithNoLineWaitingNewTellsWhy) {
    // Exec gives 1 here although two lines are deleted, as it did for the insert of both in SetUp,
    // so its result cannot be used as a count of rows.
    ASSERT_EQ(1, Exec("DELETE FROM OrnCR_ReestrDoc"));
    ui.onDialog(IDD_NEW_QUERY, [](test::Dialog& d) {
        // The list is a plain control of the dialog, for which FromHandle may return a temporary
        // CWnd; a dynamic_cast could then give null. The wrapper is used just to send list
        // messages to the window.
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0).Find("505 - ") == 0)
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    ui.answer(IDOK);
    // The count is taken before the command and compared after it, so the check does not depend on
    // what else the table holds.
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(
        CString("Не найдены доступные документы для связки с создаваемым документом.\r\nНеобходимо, чтобы "
                "банк прислал запрос реестра документов."),
        ui.messages()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui.messages()[0].icon());
    EXPECT_EQ(before, test::CountRows("SELECT count(*) FROM OrnQuery"));
}

// A line that asks for a form the plug-in does not know opens nothing, and
// says why; a stored table that cannot be read is told and nothing is stored
// over it.
TEST_F(CordaviJournal, WhatCannotBeReadOrAnsweredIsToldAndNeverSavedOver) {
    // The tests above use subtypes 1 and 2; 7 is neither. No script is registered for the form,
    // because it must not open.
    ASSERT_EQ(1, Exec("UPDATE OrnCR_ReestrDoc SET DocSubType = 7 WHERE Num = 2"));
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    ui.answer(IDOK);
    NewQuestionnaire(2);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Не удалось определить вид анкеты"));
    EXPECT_EQ(before, test::CountRows("SELECT count(*) FROM OrnQuery"));

    // A stored questionnaire whose bank accounts cannot be read.
    const char* broken = "MFOBank=795~NameBank=";
    // The query is written straight to the database, past the form and its rules. The bank table
    // breaks off after NameBank= and lacks the "~" that closes each pair in a table stored by the
    // form.
    const long id = Store(
        505, {{"ReestrID", "77"}, {"NumDoc", "1"}, {"TypeFormQnLP", "0"}, {"_TableBankDetails", broken}}, 60);
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    ui.clearMessages();
    // OK is given to whatever is raised, since messages come both when the form opens and when
    // storing is refused, and the script does not fix how many there are in all.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        EXPECT_EQ(1u, ui.messages().size()) << "the table's text is told when the form opens";
        quest_test::ExpectStoringRefused(d, ui, IDC_DRAFT);
        if (!d.ended()) d.click(IDCANCEL);
    });
    // The handlers must be in place by now: the message about the table comes while the form is
    // opening, before its script starts.
    EditStored(id);
    EXPECT_EQ(broken, test::StoredQuery(id).param("_TableBankDetails"));
}

// A stored field that cannot be read stops the load: what was not read holds
// its defaults, so neither OK nor the draft stores over what was stored.
TEST_F(CordaviJournal, AFieldThatCannotBeReadKeepsTheQuestionnaireFromBeingStoredOver) {
    // 31 February cannot be read as a date, while the date after it in the list is a good one. The
    // good one is there on purpose: loading stops at the bad field, so it is left with its default
    // on the form, and a save would put that default over 01.03.2015.
    const long id = Store(505,
                          {{"ReestrID", "77"},
                           {"NumDoc", "1"},
                           {"TypeFormQnLP", "0"},
                           {"DateReg", "31.02.2015"},
                           {"DateBeginActivity", "01.03.2015"}},
                          60);
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        // The message names the parameter, DateReg, so the user can tell which field stopped the
        // load.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("DateReg"))
            << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        quest_test::ExpectStoringRefused(d, ui, IDC_DRAFT);
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditStored(id);
    const test::StoredQuery kept(id);
    EXPECT_EQ(60, kept.status());
    EXPECT_EQ("31.02.2015", kept.param("DateReg"));
    EXPECT_EQ("01.03.2015", kept.param("DateBeginActivity")) << "never written with its default";
}

// The answers above the tables, as stored: none reads as "Нет" and locks the
// table, "1" as "Да", a negative one leaves no choice.
TEST_F(CordaviJournal, AStoredAnswerAboveATableReadsAsItsRuleSays) {
    // NumDoc 2 brings up the entrepreneur's form, which has these four tables. The four answers
    // cover four cases: empty, "1", "-1" and "0".
    const long id = Store(505,
                          {{"ReestrID", "77"},
                           {"NumDoc", "2"},
                           {"HaveDebt", ""},
                           {"HaveChild", "1"},
                           {"HaveTaking", "-1"},
                           {"HaveGuarantee", "0"}},
                          60);
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    ui.clearMessages();
    // Checks inside a script do not run if the form never opens, and the test would then pass
    // without testing anything. This flag is what catches that.
    bool shown = false;
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        shown = true;
        test::Dialog me = Page(d, 1, IDD_MARKER);
        // The rows follow the order of the stored answers. HaveDebt "" shows "Нет", HaveChild "1"
        // shows "Да", HaveTaking "-1" shows neither, and HaveGuarantee "0" shows "Нет". A table is
        // open only where "Да" is ticked, so for "-1" it is locked as well.
        const struct {
            int yes, no, table;
            bool yesChecked, noChecked;
        } answers[] = {{1183, 1391, 1248, false, true},
                       {1376, 1377, 1335, true, false},
                       {1178, 1392, 1051, false, false},
                       {1386, 1387, 1374, false, true}};
        for (const auto& a : answers) {
            EXPECT_EQ(a.yesChecked ? BST_CHECKED : BST_UNCHECKED, me.checked(a.yes)) << a.yes;
            EXPECT_EQ(a.noChecked ? BST_CHECKED : BST_UNCHECKED, me.checked(a.no)) << a.no;
            EXPECT_EQ(a.yesChecked, me.isEnabled(a.table)) << a.table;
        }
        d.click(IDCANCEL);
    });
    EditStored(id);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
}

// The questionnaire and its line's link are one change: a link refused (the
// line went while the form was open) leaves no questionnaire, and the user
// is told.
TEST_F(CordaviJournal, ALinkThatCannotBeWrittenStoresNothing) {
    int shown = 0;
    ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
        // The line is deleted from inside the script, after New has picked it and before the save,
        // which is the one moment when the form holds a line that no longer exists.
        ASSERT_EQ(1, Exec("DELETE FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1"));
        ui.answer(IDOK);
        d.click(IDC_DRAFT);
        // The messages are counted at once, so that those raised later by closing the form do not
        // enter the number. The form itself must stay open, which leaves the user what has been
        // typed.
        shown = static_cast<int>(ui.messages().size());
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    NewQuestionnaire(1);
    EXPECT_EQ(1, shown);
    // An unchanged count shows that the questionnaire written together with the failed link did
    // not stay behind.
    EXPECT_EQ(before, test::CountRows("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(-1, Linked(1)) << "the line is gone";
}

// A new questionnaire has no data for this year in the first half-year: the
// reporting period asked before the first product offers the months passed
// (01 in January, never 0) and does not let them be typed; from July on the
// months are typed. The product's row then names the months the period kept.
TEST_F(CordaviJournal, TheReportingPeriodOfANewQuestionnaireFollowsTodaysDate) {
    // The count is the month number less one, but at least 1: 1 and 31 January and 29 February all
    // give 01, 30 June gives 05, 1 July 06 and 31 December 11. The change from 30 June to 1 July
    // is the border at which "no data" is no longer ticked and the count can be typed.
    const struct {
        int day, month, year;
        const char* months;
        bool noData;
    } cases[] = {{1, 1, 2027, "01", true},  {31, 1, 2027, "01", true}, {29, 2, 2028, "01", true},
                 {30, 6, 2027, "05", true}, {1, 7, 2027, "06", false}, {31, 12, 2026, "11", false}};
    for (const auto& c : cases) {
        // The fixed date holds for as long as this object lives, so it has to stay a named local
        // of the loop body; each turn replaces it with its own date.
        const test::FixedToday today(c.day, c.month, c.year);
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
        bool asked = false, rowShown = false;
        ui.onDialog(IDD_CORDAVI_DIALOG, [&](test::Dialog& d) {
            d.choose(IDC_FORMTYPE, "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО");
            test::Dialog activity = Page(d, 4, IDD_ORGACTIVITY);
            // One Insert in the empty product table opens two dialogs in turn, first the reporting
            // period and then the product's row. Both scripts are therefore registered before the
            // key is pressed.
            ui.onDialog(quest::kReportPeriodDialog, [&](test::Dialog& period) {
                asked = true;
                EXPECT_EQ(CString(c.months), period.text(1442));
                EXPECT_EQ(c.noData ? BST_CHECKED : BST_UNCHECKED, period.checked(1483));
                // IsWindowEnabled returns some non-zero value for an enabled window, not
                // necessarily 1, so it is turned into a bool before it is compared with one.
                EXPECT_EQ(!c.noData, ::IsWindowEnabled(period.item(1442)) != FALSE);
                period.click(IDOK);
                EXPECT_TRUE(period.ended());
                if (!period.ended()) period.click(IDCANCEL);
            });
            ui.onDialog(quest::kTradeDialog, [&](test::Dialog& row) {
                rowShown = true;
                CString label;
                // Here the months are shown without the leading zero: "06" is read as 6 and gives
                // "За 6 мес. текущего года".
                label.Format("За %d мес. текущего года (тыс. руб.):", static_cast<int>(std::atol(c.months)));
                EXPECT_EQ(label, row.text(1150));
                EXPECT_EQ(!c.noData, ::IsWindowEnabled(row.item(1148)) != FALSE)
                    << "this year's sum only with this year's data";
                row.click(IDCANCEL);
            });
            activity.focus(1143);
            activity.press(VK_INSERT);
            d.click(IDCANCEL);
        });
        NewQuestionnaire(1);
        // The two flags make sure that both dialogs really opened; otherwise the checks in their
        // scripts would be skipped without a failure.
        EXPECT_TRUE(asked);
        EXPECT_TRUE(rowShown);
        ui.clearMessages();
    }
}

} // namespace
} // namespace jt
