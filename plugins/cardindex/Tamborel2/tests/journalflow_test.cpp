// A recall of a payment demand as a user makes it from the journal: New opens
// the plug-in by name for the chosen account, "Выбрать требование" lists the
// account's demands of the operational day, the one picked fills the payer
// and the document, OK checks and stores the recall ready to sign (16), it is
// found in the journal's grid and printed to the journal's print file.
#include <fstream>
#include <iterator>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/codepage.h"
#include "pluginlib/sessionstart.h"

namespace jt {
namespace tamborel_flow {

// Dialog ids. Control ids repeat between the dialogs: 1014 is the picker's grid, while the form's
// grid of documents is 1013 and its button 1015 opens the picker.
constexpr UINT kForm = 132, kPicker = 131;

// Drives the journal window with scripted dialogs. Records are stored straight into the database,
// the journal is opened over their account, and handlers registered with ui act as the user once a
// command brings a dialog up.
class DemandRecallJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // The account formats as the host sets them up at logon.
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // Copied after the IBAN setup and before the test's own changes, so TearDown brings back
        // the state with the setup in it.
        saved = *GetGlobalData();
        // The picker lists the demands of this day, so the created dates given to Demand decide
        // which of them appear.
        GetGlobalData()->OperDate = Date(2, 3, 2024);
        // Gives type 94 a print form of its own; the fields in angle brackets are filled from the
        // recall's parameters of those names.
        session.installation().writeIni("forms\\forms.ini", "forms", "94", "recall94.txt");
        session.installation().writeFile("forms/recall94.txt",
                                         "ОТЗЫВ ТРЕБОВАНИЯ ПЛАТЕЛЬЩИКА <NamePlat          > "
                                         "БАНК <BIC       >\r\n");
    }
    void TearDown() override {
        *GetGlobalData() = saved;
        JournalWindow::TearDown();
    }
    // A payment demand of the demo account as the bank answered it.
    // The journal of the type over the demo's rouble account in IBAN form
    // (client 1, currency 933), as the host opens it from the accounts' list.
    void OpenOverAccounts(long type) {
        using RunByAccount = CFrameWnd* (*)(sQueryType, CWnd*, Account, BOOL, BOOL, BOOL, BOOL);
        auto run = reinterpret_cast<RunByAccount>(GetProcAddress(module, "RunQueryByAccount"));
        ASSERT_NE(nullptr, run);
        sQueryType t;
        t.QueryType = type;
        t.Load(&sql);
        GetGlobalData()->IntervalDay = 20000;
        // The cast yields null for a frame of another class, which the assertion reports before
        // WaitLoaded runs.
        frame = dynamic_cast<CQueryChildFrame*>(run(t, main, Account(0, 1, 933), FALSE, FALSE, FALSE, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // State 4 is one the picker lists, so a plain demand can be picked; the first test passes 36
    // and 16 to try others.
    long Demand(const char* number, const char* amount, const char* created, long state = 4) {
        const long id = Store(29,
                              {{"MFO2", "DEMOBY2X"},
                               {"KorAcc", "BY50DEMO30120012345679100840"},
                               {"KorName", "ООО \"Плательщик\""},
                               {"N_plt", number},
                               {"DatePlt", "01.03.2024"},
                               {"004", amount}},
                              state, 1, created);
        // Balance 0, client 1 and key 933 are the parts of the Account that OpenOverAccounts
        // passes, so the demand belongs to the journal's account.
        Exec("UPDATE OrnQuery SET AccBalance = 0, AccClient = 1, AccKey = 933 WHERE ID = " +
             std::to_string(id));
        return id;
    }
    static CGXGridCore& Grid(test::Dialog& d, int id) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(id)));
    }
    // Column 2 of every row, "|"-joined.
    static std::string Numbers(test::Dialog& d, int id) {
        CGXGridCore& grid = Grid(d, id);
        std::string rows;
        // Rows count from 1, row 0 being the header. Two demands read as "101|102|" and an empty
        // grid as an empty string.
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            CGXStyle style;
            grid.GetStyleRowCol(r, 2, style);
            rows += std::string(style.GetValue()) + "|";
        }
        return rows;
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    GlobalData saved;
};

TEST_F(DemandRecallJournal, TheDaysDemandIsPickedRecalledStoredFoundAndPrinted) {
    // Two of the four should be listed: 101 in state 4 and 102 in state 36. 103 was created the
    // day before the operational day, and 104 is in state 16.
    Demand("101", "150.25", "2024-03-02 09:00:00.000");
    Demand("102", "99.00", "2024-03-02 18:30:00.000", 36);
    Demand("103", "20.00", "2024-03-01 18:30:00.000");
    Demand("104", "30.00", "2024-03-02 10:00:00.000", 16);
    OpenOverAccounts(94);
    ASSERT_EQ(0u, view()->GetRowCount());

    std::string listed;
    // Both handlers must be in place before ID_Q_ADD is sent: that command opens the form, and the
    // form's button 1015 opens the picker while the form's handler is still running.
    ui.onDialog(kPicker, [&](test::Dialog& d) {
        EXPECT_EQ(BST_CHECKED, d.checked(1011));
        listed = Numbers(d, 1014);
        gx::input::Click(Grid(d, 1014), 2, 2);
        d.click(IDOK);
    });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_FALSE(d.text(1016).IsEmpty()) << "the organisation's name";
        EXPECT_FALSE(d.text(1000).IsEmpty()) << "the journal's account";
        d.click(1015);
        EXPECT_EQ(CString("ООО \"Плательщик\""), d.text(1004));
        EXPECT_EQ("102|", Numbers(d, 1013));
        d.click(IDOK);
        // If the check refused, the form would stay open, and the messages tell why.
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ("101|102|", listed) << "the day's demands in the answered states";
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(94, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("ООО \"Плательщик\"", stored.param("NamePlat"));
    EXPECT_EQ("BY50DEMO30120012345679100840", stored.param("AccPlat"));
    EXPECT_EQ("DEMOBY2X", stored.param("BIC"));
    EXPECT_EQ("2", stored.param("Version"));
    const std::string table = stored.param("_Table");
    // Only the start is compared: the amount in words after SumDocStr= is left open.
    EXPECT_EQ(0u, table.find("Npp=1~NameDoc=Платежное требование~NumDoc=102~DateDoc=01.03.2024~SumDoc=99.00~"
                             "SumDocStr="))
        << Cp1251ToUtf8(table);

    // Found in the journal and printed.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    // Whatever the print command asks is answered with Cancel, and the text must still be in the
    // print file.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    // The print file is in code page 866 while the literals here are in 1251, so it is converted
    // before the search.
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_NE(std::string::npos, printed.find("ОТЗЫВ ТРЕБОВАНИЯ ПЛАТЕЛЬЩИКА ООО \"Плательщик\""))
        << Cp1251ToUtf8(printed);
    EXPECT_NE(std::string::npos, printed.find("БАНК DEMOBY2X")) << Cp1251ToUtf8(printed);
}

TEST_F(DemandRecallJournal, AStoredRecallKeepsOneDocumentWhichAPickReplacesAfterAsking) {
    Demand("201", "10.00", "2024-03-02 09:15:00.000");
    Demand("202", "20.00", "2024-03-02 11:45:00.000");
    // The id is kept because the edit must change this very record, which is read back by it at
    // the end.
    const long id =
        Store(94,
              {{"003", "02.03.2024"},
               {"Acc", "BY71DEMO30120012345678900933"},
               {"ClientName", "ООО \"Демо\""},
               {"MFO", "795"},
               {"AccPlat", "BY50DEMO30120012345679100840"},
               {"NamePlat", "ООО \"Плательщик\""},
               {"_Table", "Npp=1~NameDoc=Платежное требование~NumDoc=9~DateDoc=01.03.2024~SumDoc=5.00~"
                          "SumDocStr=пять~"},
               {"BIC", ""},
               {"BankName", ""},
               {"Res", ""},
               {"Version", "2"}},
              20, 1, "2024-03-02 08:00:00.000");
    Exec("UPDATE OrnQuery SET AccBalance = 0, AccClient = 1, AccKey = 933 WHERE ID = " + std::to_string(id));
    OpenOverAccounts(94);
    ASSERT_EQ(1u, view()->GetRowCount());

    std::vector<std::string> asked;
    // Yes to the question about replacing the document. The texts are collected because exactly
    // one question is expected: the form's pick asks, the document dialog's does not.
    ui.onMessage([&](const test::MessageRecord& m) {
        asked.push_back(m.text.GetString());
        return IDYES;
    });
    int pick = 0;
    ui.onDialog(kPicker, [&](test::Dialog& d) {
        // The form's pick takes the first demand, the document dialog's the second.
        gx::input::Click(Grid(d, 1014), ++pick, 2);
        d.click(IDOK);
    });
    CString entryDate, entryNumber;
    // The document dialog: 777 is typed over the number and then button 1009 opens the picker, so
    // the number read afterwards shows whether the pick won.
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Изменение расчетного документа"), d.caption());
        d.retype(1004, "777");
        d.click(1009);
        entryDate = d.text(1005);
        entryNumber = d.text(1004);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    // Three readings of the form's grid: the stored document 9, then 201 from the form's pick,
    // then 202 from the document dialog.
    std::string before, picked, edited;
    ui.onDialog(kForm, [&](test::Dialog& d) {
        before = Numbers(d, 1013);
        // One document only: Insert adds nothing.
        d.focus(1013);
        gx::input::Press(VK_INSERT);
        d.click(1015);
        picked = Numbers(d, 1013);
        // Enter on the grid changes the current row in the document dialog.
        Grid(d, 1013).SetCurrentCell(1, 1);
        d.focus(1013);
        gx::input::Press(VK_RETURN);
        edited = Numbers(d, 1013);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_EQ("9|", before);
    EXPECT_EQ("201|", picked);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("Вы уже указали расчетный документ.\r\nЗаменить на новые данные?", asked[0]);
    EXPECT_EQ(CString("202"), entryNumber) << "the picked demand replaces what was typed";
    EXPECT_EQ(0, entryDate.Find("02.03.2024")) << "the date the demand was stored";
    EXPECT_EQ("202|", edited);

    const test::StoredQuery stored(id);
    EXPECT_EQ(16, stored.status()) << "an edited recall of state 20 is prepared again";
    // The document dialog's pick brings the day the demand was stored, 02.03.2024, whereas the
    // form's pick in the first test brought the demand's own DatePlt, 01.03.2024.
    EXPECT_EQ(0u,
              stored.param("_Table").find("Npp=1~NameDoc=Платежное требование~NumDoc=202~DateDoc=02.03.2024~"
                                          "SumDoc=20.00~"))
        << Cp1251ToUtf8(stored.param("_Table"));
}

TEST_F(DemandRecallJournal, ADemandWhoseNumberWouldBreakTheListIsNotTaken) {
    // In the list the "~" would end the number's cell after 5, so the form must refuse the demand
    // when it is picked.
    Demand("5~6", "10.00", "2024-03-02 09:15:00.000");
    OpenOverAccounts(94);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kPicker, [&](test::Dialog& d) {
        gx::input::Click(Grid(d, 1014), 1, 2);
        d.click(IDOK);
    });
    std::string rows;
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.click(1015);
        rows = Numbers(d, 1013);
        // Cancelled, so nothing is stored and the journal is still empty at the end.
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Поле \"Номер документа\" содержит недопустимый символ '~'"), ui.messages()[0].text);
    EXPECT_EQ("", rows);
    EXPECT_EQ(0u, view()->GetRowCount());
}

} // namespace tamborel_flow
} // namespace jt
