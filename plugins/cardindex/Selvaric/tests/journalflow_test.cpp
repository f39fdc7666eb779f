// A recall of settlement documents as a user makes it from the journal over
// a currency account: the document typed in the document dialog, refused for
// a "~" in its number and for a pasted negative amount, mended and listed; the recall
// stored ready to sign (16) with its list; reopened, a stored list that breaks
// off is told, not shortened silently.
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
namespace selvaric_flow {

// The recall's form and the document dialog that opens from it; the tests attach their scripts to
// these numbers.
constexpr UINT kForm = 132, kEntry = 130;
constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";

// Drives the plug-in through the journal's own window: a test opens the journal over an account,
// sets scripts for the dialogs to come, sends the menu command and then reads the stored recall
// from the database.
class SettlementRecallJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // The client's currency account and the bank's service centre.
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
                 "Name, DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 1, 840, '" +
                 std::string(kUsdAccount) + "', 1, 1, 'ООО Демо', '795', '', 1)"));
        // The open setting that the check looks up (type 810, code 3); its name is what the form
        // shows and what is stored as "_CBU".
        Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
             "VALUES (0, 810, 3, 1, 'ЦБУ 1')");
    }
    // The journal over the currency account in IBAN form (client 1, currency 840)
    // or over another form of it.
    void OpenOverUsd(long type, Account account = Account(0, 1, 840)) {
        using RunByAccount = CFrameWnd* (*)(sQueryType, CWnd*, Account, BOOL, BOOL, BOOL, BOOL);
        // GetProcAddress gives an untyped pointer, so RunByAccount has to match the exported
        // function's signature exactly; the compiler cannot check it.
        auto run = reinterpret_cast<RunByAccount>(GetProcAddress(module, "RunQueryByAccount"));
        ASSERT_NE(nullptr, run);
        sQueryType t;
        t.QueryType = type;
        // Load comes after QueryType is set, as the number tells which type to load.
        t.Load(&sql);
        GetGlobalData()->IntervalDay = 20000;
        frame = dynamic_cast<CQueryChildFrame*>(run(t, main, account, FALSE, FALSE, FALSE, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // The grid exists only while the form is open, so this and Rows belong inside a dialog script.
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1013)));
    }
    // Every data row as "name|number|currency|sum|rest".
    static std::string Rows(test::Dialog& d) {
        CGXGridCore& grid = Grid(d);
        std::string rows;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            // Column 3 is left out of the text; column 6 closes a row with ";", so two rows read
            // "a|1|USD|10.00|1.00;b|2|USD|10.00|1.00;".
            for (ROWCOL c : {1, 2, 4, 5, 6}) {
                CGXStyle style;
                grid.GetStyleRowCol(r, c, style);
                rows += std::string(style.GetValue()) + (c == 6 ? ";" : "|");
            }
        }
        return rows;
    }
    // The currency list's line of the ISO letters.
    static std::string CurrencyLine(test::Dialog& d, const char* iso) {
        // The list is searched for the whole line because choosing an entry takes its full text,
        // of which the test knows only the ISO letters. An empty result means that no line has
        // them.
        const HWND combo = d.item(1011);
        const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // CB_GETLBTEXT is given no buffer size, so a line must fit in 256 bytes with its
            // terminator.
            char text[256] = {};
            ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            if (std::string(text).find(iso) != std::string::npos) return text;
        }
        return "";
    }
    // The text is already converted to UTF-8 here and must not be converted again when printed.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(SettlementRecallJournal, ADocumentIsTypedRefusedMendedAndTheRecallStored) {
    OpenOverUsd(189);
    std::vector<std::string> refusals;
    // Stays in force for the whole test, so refusals also collects what the reopened form says
    // later on.
    ui.onMessage([&](const test::MessageRecord& m) {
        refusals.push_back(m.text.GetString());
        return IDOK;
    });
    // Set before the form is opened, because the form's own script brings this dialog up while it
    // is still running.
    ui.onDialog(kEntry, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление расчетного документа"), d.caption());
        EXPECT_EQ(CString("Платежное поручение"), d.text(1003));
        d.type(1005, "03042017");
        // "~" separates the fields of the stored list, so a number holding it would break the row
        // apart when read back.
        d.type(1004, "15~2");
        d.choose(1011, CurrencyLine(d, "USD").c_str());
        // A minus cannot be typed, but an amount pasted keeps its sign.
        ui.SetClipboardText("-5");
        d.focus(1006);
        ::SendMessage(d.item(1006), EM_SETSEL, 0, -1);
        ::SendMessage(d.item(1006), WM_PASTE, 0, 0);
        EXPECT_EQ(CString("-5.00"), d.text(1006));
        d.retype(1007, "40.5");
        // Both the number and the sum are wrong at this point. The number is refused first, and
        // the negative sum only at the next OK, once the number is mended; the order of refusals
        // checked below rests on this.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        d.retype(1004, "15");
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        d.retype(1006, "100");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    std::string listed;
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("ЦБУ 1"), d.text(1012));
        EXPECT_NE(-1, d.text(1000).Find("BY50")) << "the journal's currency account";
        d.type(1008, "ООО Бенефициар");
        d.type(1009, kUsdAccount);
        // Insert on the grid opens the document dialog.
        d.focus(1013);
        // The document dialog runs to its end within this key press, so the grid already has the
        // new row when it is read on the next line.
        gx::input::Press(VK_INSERT);
        listed = Rows(d);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The form and the document dialog run inside this call; what their scripts collected can be
    // tested only after it.
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(2u, refusals.size());
    EXPECT_EQ("Поле \"Номер документа\" содержит недопустимый символ '~'", refusals[0]);
    EXPECT_EQ("Поле \"Полная сумма документа\" не может быть отрицательным", refusals[1]);
    EXPECT_EQ("Платежное поручение|15|USD|100.00|40.50;", listed);

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(189, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("ООО Бенефициар", stored.param("BenName"));
    EXPECT_EQ("ЦБУ 1", stored.param("_CBU"));
    EXPECT_EQ("1", stored.param("Version"));
    EXPECT_EQ("Npp=1~NameDoc=Платежное поручение~NumDoc=15~DateDoc=03.04.2017~ValDoc=USD~SumDoc=100.00~"
              "SumDocRes=40.50~",
              stored.param("_Table"));
    // The recall is stored under the account the journal was opened over: client 1, currency 840.
    EXPECT_EQ(Account(0, 1, 840), stored.account());
    ASSERT_EQ(1u, view()->GetRowCount());

    // A stored list that breaks off at its second row: the form says so and shows the first.
    Exec(
        "UPDATE OrnQueryInputParam SET Value = Value || 'Npp=2~NameDoc=Б~DateDoc=31.02.2017~SumDocRes=1.00~' "
        "WHERE NameParam = '_Table' AND QueryID = " +
        std::to_string(stored.id()));
    // The row just appended carries 31.02.2017, which is no date, so reading stops at row 2 and
    // keeps row 1. The two earlier refusals are dropped so that the single message expected can be
    // counted.
    refusals.clear();
    ui.onDialog(kForm, [&](test::Dialog& d) {
        listed = Rows(d);
        // Cancel, since this part only looks at what the form shows.
        d.click(IDCANCEL);
    });
    // The edit command works on the journal's current row, so the recall is made current first.
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_EQ(1u, refusals.size());
    EXPECT_EQ("Ошибка при инициализации параметра: Список документов.", refusals[0]);
    EXPECT_EQ("Платежное поручение|15|USD|100.00|40.50;", listed);
}

// "Все запросы" hands the form the 13-digit account; the form shows its IBAN.
TEST_F(SettlementRecallJournal, OverThe13DigitAccountTheFormShowsItsIban) {
    // Balance account 3012, client 12345679 and key 1 make 4 + 8 + 1 = 13 digits. They are those
    // of the account inserted in SetUp, from which the form can find the IBAN.
    OpenOverUsd(189, Account(3012, 12345679, 1));
    CString shown;
    ui.onDialog(kForm, [&](test::Dialog& d) {
        shown = d.text(1000);
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    // The form shows the 28 characters in groups of four.
    EXPECT_EQ(CString("BY50 DEMO 3012 0012 3456 7910 0840"), shown);
}

TEST_F(SettlementRecallJournal, EnterMovesOnAndTheRowsSelectedAreDeletedAfterAsking) {
    // Four documents that differ only in their number, so the rows left after deleting can be told
    // apart.
    std::string table;
    for (const char* n : {"1", "2", "3", "4"})
        table += std::string("NameDoc=Платежное поручение~NumDoc=") + n +
                 "~DateDoc=03.04.2017~ValDoc=USD~SumDoc=10.00~SumDocRes=1.00~";
    const long id = Store(189,
                          {{"003", "02.03.2024"},
                           {"Acc", kUsdAccount},
                           {"ClientName", "ООО \"Демо\""},
                           {"BenName", "ООО Бенефициар"},
                           {"BenAcc", kUsdAccount},
                           {"_Table", table.c_str()},
                           {"_CBU", ""},
                           {"Version", "1"}},
                          16, 1, "2024-03-02 08:00:00.000");
    // Puts the recall under the account in its IBAN form (0, client 1, currency 840), the one
    // OpenOverUsd opens the journal over; the single row expected below depends on it.
    Exec("UPDATE OrnQuery SET AccBalance = 0, AccClient = 1, AccKey = 840 WHERE ID = " + std::to_string(id));
    OpenOverUsd(189);
    ASSERT_EQ(1u, view()->GetRowCount());
    std::vector<std::string> asked;
    // Answers the question about deleting with Yes; with another answer the rows would not be
    // confirmed for removal.
    ui.onMessage([&](const test::MessageRecord& m) {
        asked.push_back(m.text.GetString());
        return IDYES;
    });
    std::string left;
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("ООО Бенефициар"), d.text(1008));
        d.focus(1008);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended()) << "Enter in a field saves nothing";
        EXPECT_EQ(1009, d.focusId()) << "it moves to the next field";
        CGXGridCore& grid = Grid(d);
        d.focus(1013);
        grid.SetCurrentCell(2, 1);
        // Rows 2 and 4 are not adjacent, which tests that the selection is deleted as chosen and
        // not as one block from 2 to 4: document 3 has to remain.
        grid.SelectRange(CGXRange().SetRows(2));
        grid.SelectRange(CGXRange().SetRows(4));
        gx::input::Press(VK_DELETE);
        left = Rows(d);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    // One question covers the whole selection and gives its count, rather than one question per
    // row.
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("Вы действительно хотите удалить\r\n2 расчетных документа(ов) из списка?", asked[0]);
    EXPECT_EQ("Платежное поручение|1|USD|10.00|1.00;Платежное поручение|3|USD|10.00|1.00;", left);
    const test::StoredQuery stored(id);
    EXPECT_EQ(16, stored.status());
    // Saving numbers the list anew: document 3 moves up to "Npp=2", and no "Npp=3" is left over
    // from the four rows.
    EXPECT_EQ(0u, stored.param("_Table").find("Npp=1~NameDoc=Платежное поручение~NumDoc=1~"));
    EXPECT_NE(std::string::npos, stored.param("_Table").find("Npp=2~NameDoc=Платежное поручение~NumDoc=3~"));
    EXPECT_EQ(std::string::npos, stored.param("_Table").find("Npp=3"));
}

} // namespace selvaric_flow
} // namespace jt
