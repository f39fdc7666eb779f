// The standing currency order recall from the journal: New opens the plug-in
// by name, the currency account chosen brings its currency, the picker lists
// the account's standing currency orders and the one picked is stored as the
// recall's and found in the journal's grid under its state's name.
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "sessionstart.h"

namespace jt {
namespace sablewin_flow {

constexpr UINT kForm = 129, kPicker = 135;
constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";

class StandingCurrencyRecallJournal : public JournalWindow {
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
    long StoreStanding(const char* number, const char* amount, const char* entered) {
        return Store(131,
                     {{"N_plt", number},
                      {"DatePlt", "15.01.2020"},
                      {"Acc", kUsdAccount},
                      {"004", amount},
                      {"026", "840"}},
                     17, 1, entered);
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(StandingCurrencyRecallJournal, TheOrderPickedIsRecalledAndFoundInTheJournal) {
    StoreStanding("S1", "5", "2020-01-15 10:00:00.000");
    const long picked = StoreStanding("S2", "7.25", "2020-01-16 10:00:00.000");
    Open(133);
    ASSERT_EQ(0u, view()->GetRowCount());

    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    int listed = -1;
    ui.onDialog(kPicker, [&](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)));
        listed = static_cast<int>(grid.GetRowCount());
        gx::input::Click(grid, 2, 2);
        d.click(IDOK);
    });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        char printable[IBAN::PrintSize] = {};
        IBAN(kUsdAccount).Get(printable, sizeof printable, IBAN_PRINTABLE);
        d.choose(1014, (std::string(printable) + " (" + CCurrencyDictionary::GetISO(840) + ")").c_str());
        d.click(1013);
        EXPECT_EQ(CString("S2"), d.text(1015));
        EXPECT_EQ(CString(std::to_string(picked).c_str()), d.text(1017));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ(2, listed);
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(133, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(std::to_string(picked), stored.param("PP_ID"));
    EXPECT_EQ("S2", stored.param("N_plt"));
    EXPECT_EQ("840", stored.param("026"));
    EXPECT_EQ(kUsdAccount, stored.param("Acc"));

    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    EXPECT_EQ("Подготовлен", Cell(1, ColumnOf(9)));
}

} // namespace sablewin_flow
} // namespace jt
