// A text message to a payment order as a user makes it from the journal: New
// opens the plug-in by name for the account, "Выбрать..." lists the account's
// payment orders of the operational day, the one picked names the order; a
// text the writers refuse keeps the form open, a long one is stored spread
// over M1 to M3; reopened, the pieces are joined, and a shorter text leaves
// no stale piece behind. Deleting the message forgets it in its order only
// while that order is prepared and still names it.
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/codepage.h"
#include "plugins/requests/Jolvane/messagetext.h"
#include "pluginlib/sessionstart.h"

namespace jt {
namespace jolvane_flow {

// kPicker has the value of IDD_PAYMENT_PICKER. The two numbers decide which handler given to
// ui.onDialog serves which dialog, so they must stay equal to the resource IDs.
constexpr UINT kForm = 129, kPicker = 135;

class TextMessageJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        // The picker lists only orders whose currency this dictionary knows, so without it loaded
        // the expected rows would not appear.
        CCurrencyDictionary::InitDictionary(MainConnection);
        // The whole structure is copied before the first change, so TearDown puts back both
        // OperDate, set below, and IntervalDay, set in OpenOverAccount.
        saved = *GetGlobalData();
        // The picker starts on this day; the entry times given to Order() in the tests are chosen
        // around it.
        GetGlobalData()->OperDate = Date(2, 3, 2024);
    }
    void TearDown() override {
        *GetGlobalData() = saved;
        JournalWindow::TearDown();
    }
    void OpenOverAccount(long type) {
        using RunByAccount = CFrameWnd* (*)(sQueryType, CWnd*, Account, BOOL, BOOL, BOOL, BOOL);
        // The cast checks nothing, so RunByAccount must match the parameter list of the exported
        // function exactly.
        auto run = reinterpret_cast<RunByAccount>(GetProcAddress(module, "RunQueryByAccount"));
        ASSERT_NE(nullptr, run);
        sQueryType t;
        t.QueryType = type;
        t.Load(&sql);
        GetGlobalData()->IntervalDay = 20000;
        // Account(0, 1, 933) is the same account Order() writes into its rows. If the two differ,
        // the picker finds no orders.
        frame = dynamic_cast<CQueryChildFrame*>(run(t, main, Account(0, 1, 933), FALSE, FALSE, FALSE, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // A payment order of the account entered at a time.
    long Order(const char* number, const char* created, const char* iso = "933", long state = 16,
               const char* ref = "") {
        // DatePlt is fixed at 1 March while `created` varies, so a test can tell the order's own
        // date from the time it was entered, which is what the picker selects by.
        const long id = Store(9,
                              {{"N_plt", number},
                               {"DatePlt", "01.03.2024"},
                               {"004", "150.25"},
                               {"ISO", iso},
                               {"RefJolvaneID", ref}},
                              state, 1, created);
        // The account columns are set directly after the store, to the balance, client and key
        // that OpenOverAccount opens the journal for.
        Exec("UPDATE OrnQuery SET AccBalance = 0, AccClient = 1, AccKey = 933 WHERE ID = " +
             std::to_string(id));
        return id;
    }
    // Works for the picker only: there 1004 is the grid, while in the message form the same number
    // is the field that shows the chosen order's ID.
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)));
    }
    // "number;type;state|" for every row.
    static std::string Rows(test::Dialog& d) {
        CGXGridCore& grid = Grid(d);
        std::string rows;
        // Data rows count from 1. Columns 1, 3 and 5 are joined, so an order "1" of 150.25 gives
        // "1;150.25;9|", and an empty list gives an empty string.
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            for (ROWCOL c : {1, 3, 5}) {
                CGXStyle style;
                grid.GetStyleRowCol(r, c, style);
                rows += std::string(style.GetValue()) + (c == 5 ? "|" : ";");
            }
        return rows;
    }
    // The boxes hold Windows-1251 text; it is converted to UTF-8 so that a failed expectation
    // prints readable Russian.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    GlobalData saved;
};

// The three orders test the limits of the list: the first is entered in the last second of the
// operational day, the second at midnight of the next day, and the third on the right day but with
// a currency code, 999, that is not listed. Only the first may appear.
TEST_F(TextMessageJournal, TheOrderIsPickedTheTextRefusedMendedStoredSpreadAndReopened) {
    const long order = Order("1", "2024-03-02 23:59:59.000");
    Order("2", "2024-03-03 00:00:00.000");
    Order("3", "2024-03-02 10:00:00.000", "999");
    OpenOverAccount(190);

    std::string listed;
    // This handler runs nested inside the form's one, when the form's button 1003 is clicked, so
    // it has to be registered before the journal command is sent.
    ui.onDialog(kPicker, [&](test::Dialog& d) {
        EXPECT_EQ(BST_CHECKED, d.checked(1024));
        // While "today" is checked the period is fixed, so its start date cannot be edited.
        EXPECT_FALSE(d.isEnabled(1026));
        listed = Rows(d);
        // The click makes row 1 the current row, and OK takes the order from the current row.
        gx::input::Click(Grid(d), 1, 2);
        d.click(IDOK);
    });
    std::vector<std::string> boxes;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.caption.GetString());
        return IDOK;
    });
    // 600 characters need all three pieces of 255: M1 gets 255 A, M2 the other 45 A and 210 B, M3
    // the last 90 B. The change of letter falls inside M2, so a piece cut at the wrong place
    // shows.
    const std::string longText = std::string(300, 'A') + std::string(300, 'B');
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find("добавление"));
        // The first OK comes with an empty text; it must give a message box and leave the form
        // open for the steps below.
        d.click(IDOK);
        ASSERT_FALSE(d.ended()) << "no text";
        EXPECT_TRUE(d.isEnabled(1003)) << "the order may be chosen";
        d.click(1003);
        EXPECT_EQ(CString("1"), d.text(1002));
        EXPECT_EQ(CString(std::to_string(order).c_str()), d.text(1004));
        // This text is not empty, so the second refusal can only concern its content. The order
        // picked above stays chosen through it.
        d.type(1000, "ПЛАТЕЖ^1");
        d.click(IDOK);
        ASSERT_FALSE(d.ended()) << "a refused character";
        d.retype(1000, longText.c_str());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // SendMessage returns after the command is handled, so `listed` and `boxes` are filled by the
    // handlers before they are compared.
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ("1;150.25;9|", listed) << "the day's orders with a known currency";
    // Fatal on purpose, since the next two lines index the vector. Two boxes mean one for each
    // refused OK and none for the successful one.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Сообщение", boxes[0]);
    EXPECT_EQ("Ошибки в структуре параметров!", boxes[1]);

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(190, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1", stored.param("PPNum"));
    // PPID holds the database ID of the order, while PPNum holds the number the user sees; both
    // come from the picked row.
    EXPECT_EQ(std::to_string(order), stored.param("PPID"));
    EXPECT_EQ("01.03.2024", stored.param("PPDate"));
    EXPECT_EQ("№ 1 от 01.03.2024", stored.param("PP_Info"));
    EXPECT_EQ(longText.substr(0, 255), stored.param("M1"));
    EXPECT_EQ(longText.substr(255, 255), stored.param("M2"));
    EXPECT_EQ(longText.substr(510), stored.param("M3"));

    // Reopened, the pieces are one text; a shorter one empties the pieces it no longer needs.
    CString shown;
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find("редактирование"));
        shown = d.text(1000);
        d.retype(1000, "КОРОТКО");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The edit command works on the current row, so the stored message is made current first.
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_EQ(longText, std::string(shown.GetString()));
    // Read again by the same ID, which shows that the edit changed the stored message. M2 and M3
    // must be empty, or the next opening would join the old A and B tail to the short text.
    const test::StoredQuery edited(stored.id());
    EXPECT_EQ("КОРОТКО", edited.param("M1"));
    EXPECT_EQ("", edited.param("M2"));
    EXPECT_EQ("", edited.param("M3"));
    EXPECT_EQ("1", edited.param("PPNum"));
}

// "Выбрать..." offers another officer's order only where the user's rights
// let him view its type: the picker shows its number and amount.
TEST_F(TextMessageJournal, ThePickerOffersAnotherOfficersOrderOnlyWhereTheUserMayViewIt) {
    const long me = GetGlobalData()->CurrOfficer;
    Exec("UPDATE OrnQuery SET Officer = " + std::to_string(me) +
         " WHERE ID = " + std::to_string(Order("1", "2024-03-02 10:00:00.000")));
    // Both orders are alike in day, account and currency; only the officer differs, so a missing
    // row can only be due to rights.
    Exec("UPDATE OrnQuery SET Officer = " + std::to_string(me + 1) +
         " WHERE ID = " + std::to_string(Order("2", "2024-03-02 11:00:00.000")));
    // CanSee is 1 but CanView is 0 for type 9: seeing the type is not enough for another officer's
    // order to be offered.
    ASSERT_EQ(1, Exec("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES (" +
                      std::to_string(me) + ", 9, 1, 0, 0)"));
    OpenOverAccount(190);
    std::string listed;
    ui.onDialog(kPicker, [&](test::Dialog& d) {
        listed = Rows(d);
        d.click(IDCANCEL);
    });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.click(1003);
        d.click(IDCANCEL);
    });
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ("1;150.25;9|", listed);
}

TEST_F(TextMessageJournal, AFailedStoreIsShownAndTheFormStaysOpen) {
    OpenOverAccount(190);
    // The SQLite trigger aborts inserts of type 190 only, so the failure comes from the database
    // after the form has accepted the text.
    ASSERT_EQ(1, Exec("CREATE TEMP TRIGGER refuse_message BEFORE INSERT ON OrnQuery WHEN NEW.QueryType = 190 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    int tries = 0;
    ui.onMessage([&](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.type(1000, "ТЕКСТ");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ++tries;
        // The trigger is dropped while the form is still open. The second OK then sends the same
        // text without retyping, which shows that the failed store lost nothing.
        Exec("DROP TRIGGER refuse_message");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    // Proves that the handler ran, and ran once; the expectations inside it would otherwise be
    // skipped unnoticed.
    EXPECT_EQ(1, tries);
    EXPECT_EQ(1u, ui.messages().size()) << "the refusal shown";
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ(190, stored.type());
    EXPECT_EQ("ТЕКСТ", stored.param("M1"));
    EXPECT_EQ("", stored.param("PP_Info")) << "no order chosen";
}

// Deleting a message through the module's hook: the order forgets it only
// while prepared and naming this message.
TEST_F(TextMessageJournal, DeletingAMessageForgetsItOnlyInItsPreparedOrder) {
    HMODULE plugin = LoadLibrary("Res\\Jolvane.dll");
    ASSERT_NE(nullptr, plugin);
    using PostDel = void (*)(int, CLIENT_SQUERY::sQuery*, CWnd*);
    auto postDel = reinterpret_cast<PostDel>(GetProcAddress(plugin, "PostDelQuery"));
    ASSERT_NE(nullptr, postDel);
    struct Case {
        long state;
        bool namesThis;
        bool forgotten;
    };
    // State 16 naming the message is cleared; state 17 naming it and state 16 naming another
    // message (ID + 1000) both keep their reference.
    for (const Case c : {Case{16, true, true}, Case{17, true, false}, Case{16, false, false}}) {
        const long message = Store(190, {{"M1", "Т"}});
        const std::string ref = std::to_string(c.namesThis ? message : message + 1000);
        const long order = Order("7", "2024-03-02 10:00:00.000", "933", c.state, ref.c_str());
        CLIENT_SQUERY::sQuery deleted;
        deleted.ID = message;
        deleted.QueryType = 190;
        // PPID leads the hook to the order. It points to the order in all three cases, so the
        // third shows that this link alone does not clear the reference.
        deleted.InputParams.emplace_back(message, 0, "PPID", std::to_string(order).c_str());
        postDel(0, &deleted, nullptr);
        // A kept reference is compared in full, so a changed one fails as well as an emptied one.
        EXPECT_EQ(c.forgotten ? "" : ref, test::StoredQuery(order).param("RefJolvaneID"))
            << c.state << " " << c.namesThis;
    }
    FreeLibrary(plugin);
}

} // namespace jolvane_flow
} // namespace jt

// The pieces of the text: joined as they lie, spread by each piece's length.
TEST(JolvaneText, PiecesAreJoinedAndSpreadByTheirLengths) {
    // Each piece may hold 3 characters by its C(3) type, but the values have 3, 2 and 1, so
    // joining must add no padding.
    std::vector<CParam> params = {
        {"Текст", "M1", "C(3)", "abc"}, {"Текст", "M2", "C(3)", "de"}, {"Текст", "M3", "C(3)", "f"}};
    EXPECT_EQ(CString("abcdef"), jolvane::JoinMessageText(params));
    // The limit is the sum of the declared lengths, 3 + 3 + 3, not the 6 characters now held.
    EXPECT_EQ(9, jolvane::MessageLimit(params));
    CString errors;
    EXPECT_TRUE(jolvane::SpreadMessageText(params, "1234", errors)) << errors.GetString();
    EXPECT_EQ(CString("123"), params[0].Value);
    EXPECT_EQ(CString("4"), params[1].Value);
    // The old "f" must go: spreading writes the unused pieces too, as empty.
    EXPECT_EQ(CString(""), params[2].Value);
    // Ten characters against a limit of nine: the text is refused with a reason.
    EXPECT_FALSE(jolvane::SpreadMessageText(params, "0123456789", errors)) << "longer than the pieces";
    EXPECT_FALSE(errors.IsEmpty());
}
