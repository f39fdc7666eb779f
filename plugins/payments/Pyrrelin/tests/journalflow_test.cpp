// The recall of a rouble payment order as a user works with it from the
// journal: New opens the plug-in by name, the account is chosen, the picker
// lists the account's stored orders of the widened period, sorted by two
// titles; the order picked fills the form and the recall is stored, found in
// the journal's grid and reopened; an amount changed afterwards brings the
// question whether to take the order's values, and OK stores them.
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/codepage.h"
#include "sessionstart.h"

namespace jt {
namespace pyrrelin_flow {

constexpr UINT kForm = 129, kPicker = 135;
constexpr const char* kAccount = "BY71DEMO30120012345678900933";
constexpr const char* kOtherAccount = "BY50DEMO30120012345679100933";

class RecallJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
    }
    // A rouble payment order as its form stores it, entered at the time given.
    long StoreOrder(const char* number, const char* date, const char* amount, const char* account,
                    const char* entered, long state = 16) {
        return Store(9,
                     {{"N_plt", number},
                      {"DatePlt", date},
                      {"Acc", account},
                      {"004", amount},
                      {"KorName", "ООО ПОЛУЧАТЕЛЬ"},
                      {"KorAcc", "BY50DEMO30120012345679100840"},
                      {"MFO2", "DEMOBY2X"},
                      {"Bank2", "ОАО \"Демобанк\""}},
                     state, 1, entered);
    }
    // The account's line in the form's combo: its print form and its currency.
    static std::string AccountLine(const char* account) {
        char printable[IBAN::PrintSize] = {};
        IBAN(account).Get(printable, sizeof printable, IBAN_PRINTABLE);
        return std::string(printable) + " (" + CCurrencyDictionary::GetISO(933) + ")";
    }
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)));
    }
    // The picker's rows as shown: number and amount of each, "|"-joined.
    static std::string Rows(test::Dialog& d) {
        CGXGridCore& grid = Grid(d);
        std::string rows;
        for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r) {
            CGXStyle style;
            grid.GetStyleRowCol(r, 1, style);
            CGXStyle amount;
            grid.GetStyleRowCol(r, 3, amount);
            rows += std::string(style.GetValue()) + ":" + std::string(amount.GetValue()) + "|";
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

TEST_F(RecallJournal, AnOrderIsPickedFromTheListRecalledFoundReopenedAndItsValuesTakenBack) {
    const long first = StoreOrder("7", "02.03.2024", "300.00", kAccount, "2024-03-02 10:00:00.000");
    const long second = StoreOrder("8", "01.03.2024", "150.00", kAccount, "2024-03-01 09:00:00.000", 17);
    const long third = StoreOrder("9", "03.03.2024", "150.00", kAccount, "2024-03-03 09:00:00.000");
    StoreOrder("10", "01.03.2024", "999.00", kOtherAccount, "2024-03-01 11:00:00.000");
    Open(134);
    ASSERT_EQ(0u, view()->GetRowCount());

    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    std::string listed, sorted, descending;
    ui.onDialog(kPicker, [&](test::Dialog& d) {
        // The operational day holds none of them; the widened period lists
        // the account's three, oldest first.
        d.retype(1026, "01012024");
        d.click(1018);
        listed = Rows(d);
        // "Сумма", then "Дата": equal amounts by date.
        gx::input::Click(Grid(d), 0, 3);
        gx::input::Click(Grid(d), 0, 4);
        sorted = Rows(d);
        // The menu's descending order, by the same titles.
        ::SendMessage(d.item(1004), WM_COMMAND, 32774, 0);
        descending = Rows(d);
        ::SendMessage(d.item(1004), WM_COMMAND, 32773, 0);
        gx::input::Click(Grid(d), 4, 2);
        d.click(IDOK);
    });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        // The order is picked for an account: without one, the form says so.
        d.click(1013);
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Необходимо выбрать счет платежа"), ui.messages()[0].text);
        ui.clearMessages();
        d.choose(1014, AccountLine(kAccount).c_str());
        d.click(1013);
        EXPECT_EQ(CString("7"), d.text(1015));
        EXPECT_EQ(CString(std::to_string(first).c_str()), d.text(1017));
        EXPECT_EQ(CString("ООО ПОЛУЧАТЕЛЬ"), d.text(1022));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ("8:150.00|7:300.00|9:150.00|", listed);
    EXPECT_EQ("8:150.00|9:150.00|7:300.00|", sorted);
    EXPECT_EQ("7:300.00|9:150.00|8:150.00|", descending);
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(134, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(std::to_string(first), stored.param("PP_ID"));
    EXPECT_EQ("7", stored.param("N_plt"));
    EXPECT_EQ("02.03.2024", stored.param("DatePlt"));
    EXPECT_EQ("300.00", stored.param("M04"));
    EXPECT_EQ(kAccount, stored.param("Acc"));
    EXPECT_EQ("DEMOBY2X", stored.param("ReceiverBank"));
    EXPECT_EQ("2", stored.param("Version"));
    EXPECT_EQ(0u, stored.param("AmountSpell").find("300.00 (")) << Cp1251ToUtf8(stored.param("AmountSpell"));

    // Found in the journal.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));

    // Reopened: the amount changed; the check asks and OK takes the order's back.
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("7"), d.text(1015));
        EXPECT_EQ(CString(std::to_string(first).c_str()), d.text(1017));
        d.retype(1019, "250");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ(CString("Проверка параметров"), ui.messages()[0].caption);
    EXPECT_NE(-1, ui.messages()[0].text.Find("004=250.00")) << Messages();
    const test::StoredQuery edited(stored.id());
    EXPECT_EQ("300.00", edited.param("M04"));
    EXPECT_EQ(1, test::queryCount() - 4);
    (void)second, (void)third;
}

} // namespace pyrrelin_flow
} // namespace jt
