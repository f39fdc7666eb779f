// The recall of a currency payment order from the journal: New opens the
// plug-in by name; the currency account chosen brings its currency; the
// picker lists the account's currency orders of every kind (18, 48, 49),
// sorted by two titles; the order picked is recalled, stored, found and
// reopened, and an amount changed afterwards is given back on the user's word.
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "sessionstart.h"

namespace jt {
namespace rondelvar_flow {

constexpr UINT kForm = 129, kPicker = 135;
constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";

class CurrencyRecallJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
                 "Name, DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 1, 840, '" +
                 std::string(kUsdAccount) + "', 1, 1, 'ООО Демо', '795', '', 1)"));
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
    }
    // A currency order of the USD account as its form stores it.
    long StoreOrder(long type, const char* numberName, const char* number, const char* amount,
                    const char* entered) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.Err.Status = 16;
        q.Officer = 1;
        q.Account = Account(3012, 12345679, 1);
        for (auto [n, v] : {std::pair{numberName, number},
                            {"Date", "04.03.2024"},
                            {"026", "840"},
                            {"005", amount},
                            {"Acc", kUsdAccount}})
            q.AddParam(sInputParam(0, 0, n, v));
        EXPECT_EQ(1, q.Insert(&sql, 1));
        Exec("UPDATE OrnQuery SET DateTimeIn = '" + std::string(entered) +
             "' WHERE ID = " + std::to_string(q.ID));
        return q.ID;
    }
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)));
    }
    static std::string Rows(test::Dialog& d) {
        CGXGridCore& grid = Grid(d);
        std::string rows;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            CGXStyle number, amount;
            grid.GetStyleRowCol(r, 1, number);
            grid.GetStyleRowCol(r, 3, amount);
            rows += std::string(number.GetValue()) + ":" + std::string(amount.GetValue()) + "|";
        }
        return rows;
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(CurrencyRecallJournal, AnOrderOfEveryKindIsListedOnePickedRecalledFoundReopenedAndItsValuesTakenBack) {
    StoreOrder(18, "Number", "A1", "40.00", "2024-03-04 10:00:00.000");
    const long picked = StoreOrder(48, "N_plt", "A2", "12.50", "2024-03-04 11:00:00.000");
    StoreOrder(49, "Number", "A3", "12.50", "2024-03-03 11:00:00.000");
    Open(135);

    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    std::string listed, sorted;
    ui.onDialog(kPicker, [&](test::Dialog& d) {
        d.retype(1026, "01012024");
        d.click(1018);
        listed = Rows(d);
        // "Сумма", then "№ ПП".
        gx::input::Click(Grid(d), 0, 3);
        gx::input::Click(Grid(d), 0, 1);
        sorted = Rows(d);
        gx::input::Click(Grid(d), 1, 2);
        d.click(IDOK);
    });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(1019));
        char printable[IBAN::PrintSize] = {};
        IBAN(kUsdAccount).Get(printable, sizeof printable, IBAN_PRINTABLE);
        d.choose(1014, (std::string(printable) + " (" + CCurrencyDictionary::GetISO(840) + ")").c_str());
        d.click(1013);
        EXPECT_EQ(CString("A2"), d.text(1015));
        EXPECT_EQ(CString(std::to_string(picked).c_str()), d.text(1017));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ("A3:12.50|A1:40.00|A2:12.50|", listed);
    EXPECT_EQ("A2:12.50|A3:12.50|A1:40.00|", sorted);
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(135, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(std::to_string(picked), stored.param("PP_ID"));
    EXPECT_EQ("A2", stored.param("N_plt"));
    EXPECT_EQ("04.03.2024", stored.param("DatePlt"));
    EXPECT_EQ("840", stored.param("026"));
    EXPECT_EQ("12.50", stored.param("M05"));
    EXPECT_EQ(kUsdAccount, stored.param("Acc"));
    EXPECT_EQ(0u, stored.param("026Spell").find("12.50 USD (")) << Cp1251ToUtf8(stored.param("026Spell"));

    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));

    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("A2"), d.text(1015));
        d.retype(1020, "20");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_NE(-1, ui.messages()[0].text.Find("M05=20.00")) << Messages();
    EXPECT_EQ("12.50", test::StoredQuery(stored.id()).param("M05"));
}

} // namespace rondelvar_flow
} // namespace jt
