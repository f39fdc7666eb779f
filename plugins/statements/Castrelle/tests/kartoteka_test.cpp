// The card-index documents of an account: rows from the answer, the window
// the journal opens, and the choice of one document for a recall application.
#include <gtest/gtest.h>

#include <filesystem>

#include "journal/kartdoc.h"
#include "core/ostrevan/bankdict.h"
#include "kartoteka.h"
#include "platform/win/module.h"
#include "platform/win/codepage.h"
#include "statement_fixture.h"

namespace ct {
namespace {

namespace fs = std::filesystem;

// Checks the card index at three levels: the parser that makes rows of answer lines, the windows
// that show them, and the parameters a recall application takes from a row. The parser tests pass
// key and value lines straight in, in order and with repeated keys, because a DocID line closes a
// document and later lines belong to the next. The window tests store the same kind of lines as a
// query first, then either call the module's exported function or open the frame. Dialogs are
// scripted before the call that opens them, since that call returns only when they are closed.
std::vector<sAnswerItem> KartLines(std::initializer_list<std::pair<const char*, const char*>> lines) {
    std::vector<sAnswerItem> items;
    for (auto& [k, v] : lines) {
        sAnswerItem item;
        item.Key = k;
        item.Value = v;
        items.push_back(item);
    }
    return items;
}

// Four DocID lines give two rows: 1 comes before any date and 4 after the account was emptied.
// Values not named again carry over from one document to the next.
TEST(Kartoteka, RowsFromTheAnswer) {
    std::vector<sKartotekaRow> rows;
    CString key;
    ParseKartotekaAnswers(KartLines({{"DocID", "1"}, // before any date: no row
                                     {"KeySign", "K-1"},
                                     {"DateDoc", "01.03.2017"},
                                     {"DatePom", "02.03.2017"},
                                     {"NDoc", "12345678901234567890"},
                                     {"MFO", "795"},
                                     {"AccKorr", "BY20AKBB30120000000000000000"},
                                     {"Amount", "10.5"},
                                     {"DocID", "2"},
                                     {"DocDate", "05.03.2017"}, // the second one keeps the first's bank code
                                     {"Date", "32.03.2017"},    // cannot be read: the placement date stays
                                     {"NDoc", "2"},
                                     {"DocID", "3"},
                                     {"AccKorr", ""}, // an emptied account: no row
                                     {"DocID", "4"},
                                     {"KeySign", "K-2"}}),
                          rows, key);
    ASSERT_EQ(2u, rows.size());
    // The number has twenty digits, of which the first sixteen are kept.
    EXPECT_EQ(CString("1234567890123456"), rows[0].Number);
    EXPECT_DOUBLE_EQ(2, rows[0].DocID);
    EXPECT_DOUBLE_EQ(10.5, rows[0].Amount);
    EXPECT_EQ(CString("795"), rows[1].MFO);
    EXPECT_EQ(Date("02.03.2017", DATE_DDMMYYYY), rows[1].PutDate);
    // The last KeySign wins, even with no document after it.
    EXPECT_EQ(CString("K-2"), key);
    // The account column decides even between equal accounts.
    EXPECT_EQ(1, rows[0].CompareTo(rows[1], {6, 1}));
    // By key 1 alone the first row goes before the second; with key 6 asked first, the equal
    // accounts had already answered 1 and key 1 was never reached.
    EXPECT_EQ(-1, rows[0].CompareTo(rows[1], {1}));
    EXPECT_EQ(0, rows[0].CompareTo(rows[1], {5, 10}));
}

// The second document names only its currency and ID, so both rows share everything else and
// differ in 978 against 840.
TEST(Kartoteka, TheStateOfTheCardIndex) {
    const auto items = KartLines({{"DateDoc", "01.03.2017"},
                                  {"DatePom", "02.03.2017"},
                                  {"AccKorr", "BY20AKBB30120000000000000000"},
                                  {"NDoc", "00123"},
                                  {"ReceiverName", "x"},
                                  {"Amount", "100.00"},
                                  {"AmountQ", "80.00"},
                                  {"CurrCode", "978"},
                                  {"DocID", "1"},
                                  {"CurrCode", "840"},
                                  {"DocID", "2"}});
    for (int edition : {7, 3}) {
        std::vector<sKartotekaRow> rows;
        CString key;
        ParseKartotekaAnswers(items, rows, key, true, edition);
        ASSERT_EQ(2u, rows.size());
        // Edition 7 takes the amount from AmountQ, edition 3 from Amount.
        EXPECT_DOUBLE_EQ(edition == 7 ? 80.0 : 100.0, rows[0].Amount);
        // Leading zeros are dropped: 00123 becomes 123.
        EXPECT_EQ(CString("123"), rows[0].Number);
        EXPECT_TRUE(rows[0].Name.IsEmpty());
        // Equal accounts: the currency codes decide.
        EXPECT_EQ(1, rows[0].CompareTo(rows[1], {6}));
        // Asked the other way round the answer changes sign, as 840 goes before 978.
        EXPECT_EQ(-1, rows[1].CompareTo(rows[0], {6}));
        EXPECT_EQ(1, rows[0].CompareTo(rows[1], {7}));
    }
}

class CardIndex : public StatementWindow {
protected:
    long Query(std::vector<std::string> lines) {
        return Store(800, {{"Date1", "01.03.2017"}, {"Date", "31.03.2017"}}, lines);
    }
    // DocID has to stay last: it closes the document, so several of these lists can be joined end
    // to end and still be read as separate documents.
    static std::vector<std::string> Doc(const char* id, const char* num, const char* name) {
        return {"DateDoc=01.03.2017",
                "DatePom=02.03.2017",
                std::string("NDoc=") + num,
                "MFO=",
                "AccKorr=BY20AKBB30120000000000000000",
                std::string("ReceiverName=") + name,
                "StartAmount=250.75",
                std::string("DocID=") + id};
    }
    // Loads the stored query again by its ID and hands it to the module's exported function, as
    // the journal does. The result is that function's own, or -1 where the export is not found.
    int Choose(long id, sKartDoc& out) {
        CLIENT_SQUERY::sQuery q;
        q.ID = id;
        // An ASSERT would not compile here, as it returns no value from a function that must give
        // an int.
        EXPECT_EQ(1, q.Load(&sql, 1, 1, 1, nullptr));
        using Entry = int (*)(CWnd*, CLIENT_SQUERY::sQuery*, sKartDoc*);
        // The export is found by name only, so the type it is cast to must match its real
        // parameters; the compiler cannot check it.
        auto entry = reinterpret_cast<Entry>(::GetProcAddress(module, "GetDocKart800"));
        return entry ? entry(&opener, &q, &out) : -1;
    }
};

TEST_F(CardIndex, TheJournalGetsTheDocumentToRecall) {
    sKartDoc none;
    // An answer with a key but no document gives 2, and the word "empty" in place of the number.
    EXPECT_EQ(2, Choose(Query({"KeySign=K"}), none));
    EXPECT_STREQ("empty", none.Number);

    sKartDoc one;
    // A single document is taken at once, with no dialog scripted for it; its amount comes from
    // StartAmount.
    EXPECT_EQ(1, Choose(Query(Doc("7", "42", "ООО Получатель")), one));
    EXPECT_STREQ("42", one.Number);
    EXPECT_DOUBLE_EQ(250.75, one.Amount);
    EXPECT_STREQ("ООО Получатель", one.ReceiverName);
    EXPECT_EQ(Date("01.03.2017", DATE_DDMMYYYY), one.DocDate);

    auto lines = Doc("7", "42", "Первый");
    auto second = Doc("8", "43", "Второй");
    lines.insert(lines.end(), second.begin(), second.end());
    const long two = Query(lines);
    // A double click on the second document takes it.
    ui.onDialog(1571, [&](test::Dialog& d) {
        // The permanent map gives the grid object the program itself attached; a temporary CWnd
        // would fail the cast.
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(1069)));
        ASSERT_NE(nullptr, grid);
        // Two documents make three rows, and the second document is in row 3, which is the one
        // clicked below.
        EXPECT_EQ(3u, grid->GetRowCount());
        const CRect cell = grid->CalcRectFromRowCol(3, 2);
        ::SendMessage(d.item(1069), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.left + 3, cell.top + 3));
    });
    sKartDoc chosen;
    EXPECT_EQ(1, Choose(two, chosen));
    EXPECT_STREQ("43", chosen.Number);
    EXPECT_STREQ("Второй", chosen.ReceiverName);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CardIndex, TheWindowShowsAndPrintsFromItsOwnFolder) {
    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", "ОАО \"Вестабанк\"");
    auto lines = Doc("7", "42", "Первый");
    lines.push_back("KeySign=K-9");
    const long id = Query(lines);
    // Text attachments come in the DOS code page.
    Zip(id, {{"NB0000000007.txt", Cp1251ToCp866("Документ 42\r\n")}});
    // The attachment must be stored by now, because opening the window extracts it.
    ASSERT_NE(nullptr, Open(id));
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(0, title.Find("Документы полученные из картотеки по счету")) << title.GetString();
    EXPECT_EQ((std::vector<std::string>{"42"}), Column(4));
    // Nothing lies loose in the temporary folder: the window extracted into its own.
    std::vector<fs::path> loose;
    for (const auto& e : fs::directory_iterator(tmp.path()))
        loose.push_back(e.path());
    // The listing does not go into subfolders, so the one entry must be the window's own folder;
    // the check also guards loose[0] below.
    ASSERT_EQ(1u, loose.size());
    EXPECT_TRUE(fs::is_directory(loose[0]));
    EXPECT_TRUE(fs::exists(loose[0] / "NB0000000007.txt"));

    CString shown;
    ui.onDialog(5030, [&](test::Dialog& d) {
        shown = d.text(7700);
        d.close();
    });
    // Row 1 is made current and the grid focused before the command is sent. SendMessage returns
    // only after the viewer has closed, so the text is already filled in when it is checked.
    Grid()->SetCurrentCell(1, 1);
    ::SetFocus(Pane(1));
    frame->SendMessage(WM_COMMAND, 32772, 0);
    EXPECT_NE(-1, shown.Find("Документ 42")) << shown.GetString();
    EXPECT_NE(-1, shown.Find("K-9")) << shown.GetString();
    // The handle is kept because the frame must not be used once it has closed, while the checks
    // below still need to name the window.
    const HWND hwnd = frame->m_hWnd;
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    // Closing removes the window's folder itself, not only the files in it.
    EXPECT_TRUE(fs::is_empty(tmp.path()));
    EXPECT_EQ(std::vector<HWND>{hwnd}, opener.closed);
}

} // namespace
} // namespace ct

namespace ct {
namespace {

// The sum is read from Placed, as Amount is never set here: 1500.5 is written as 1500.50 and again
// in words.
TEST(KartotekaRecall, TheApplicationsParametersFromTheDocument) {
    test::JournalSession session;
    sKartotekaRow row;
    row.Number = "123";
    row.DocDate = Date(5, 3, 2017);
    row.Placed = 1500.5;
    row.Account.Set("BY20AKBB30120000000000000000");
    row.Name = "ООО Получатель";
    CLIENT_SQUERY::sQuery cardIndex, source;
    FillRecallSource(row, cardIndex, source);
    CString table, bank, receiver;
    source.GetParam("_Table", table);
    source.GetParam("ReceiverBank", bank);
    source.GetParam("ReceiverAcc", receiver);
    EXPECT_EQ(
        0, table.Find(
               "Npp=1~NameDoc=Платежный документ~NumDoc=123~DateDoc=05.03.2017~SumDoc=1500.50~SumDocStr="));
    // Each field ends in '~', the last one too.
    EXPECT_EQ(CString("~"), table.Right(1));
    EXPECT_NE(-1, table.Find("50 копеек")) << Cp1251ToUtf8(table.GetString());
    // No bank code: the session's own bank.
    const char* own = CBankDict::GetBICbyCode(GetGlobalData()->MFO % 1000);
    EXPECT_EQ(CString(own ? own : ""), bank);
    EXPECT_EQ(CString("BY20AKBB30120000000000000000"), receiver);
}

} // namespace
} // namespace ct
