// The standing currency order recall typed into its form through the
// plug-in's entry point: the currency follows the account in IBAN mode, the
// picker lists the account's standing currency orders of every day up to
// today, and the order picked is stored as the recall's.
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "journal/tests/journal_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "pluginlib/querytype.h"
#include "sessionstart.h"

namespace jt {
namespace sablewin_form {

constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";

class StandingCurrencyRecallForm : public JournalTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
             "DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 1, 840, '" +
             std::string(kUsdAccount) + "', 1, 1, 'ООО Демо', '795', '', 1)");
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
    }
    static std::vector<CParam> TypeParams() {
        sQueryType type;
        type.QueryType = 133;
        EXPECT_EQ(1, type.LoadParams(0, MainConnection, 1));
        std::vector<CParam> params;
        for (const auto& d : type.Params)
            params.emplace_back(d.NameParam, d.IdParam, d.Type);
        return params;
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(StandingCurrencyRecallForm, TheOrderPickedFromEveryDayUpToTodayIsStoredAsTheRecalls) {
    const long old = Store(
        131, {{"N_plt", "S7"}, {"DatePlt", "15.01.2020"}, {"Acc", kUsdAccount}, {"004", "5"}, {"026", "840"}},
        17, 1, "2020-01-15 10:00:00.000");
    // Without a currency it is no standing order to list.
    Store(131, {{"N_plt", "S8"}, {"DatePlt", "15.01.2020"}, {"Acc", kUsdAccount}, {"004", "5"}}, 16, 1,
          "2020-01-16 10:00:00.000");
    CPluginModule module(session.installation().path("Res/Sablewin.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    std::vector<CParam> params = TypeParams();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    int listed = -1;
    ui.onDialog(135, [&](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)));
        listed = static_cast<int>(grid.GetRowCount());
        gx::input::Click(grid, 1, 2);
        d.click(IDOK);
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(1019));
        char printable[IBAN::PrintSize] = {};
        IBAN(kUsdAccount).Get(printable, sizeof printable, IBAN_PRINTABLE);
        d.choose(1014, (std::string(printable) + " (" + CCurrencyDictionary::GetISO(840) + ")").c_str());
        EXPECT_NE(-1, d.selection(1019));
        d.click(1013);
        EXPECT_EQ(CString("S7"), d.text(1015));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    EXPECT_EQ(IDOK, add(0, &params, nullptr, 0, 0, nullptr));
    EXPECT_EQ(1, listed);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(133, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(std::to_string(old), stored.param("PP_ID"));
    EXPECT_EQ("840", stored.param("026"));
    EXPECT_EQ("15.01.2020", stored.param("DatePlt"));
    EXPECT_EQ(0u, stored.param("026Spell").find("в валюте ")) << Cp1251ToUtf8(stored.param("026Spell"));
}

// In IBAN mode one account has a line per currency: a recall reopened shows the line of its own
// currency, not the account's first.
TEST_F(StandingCurrencyRecallForm, ARecallReopenedShowsTheAccountLineOfItsCurrency) {
    Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
         "DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 2, 978, '" +
         std::string(kUsdAccount) + "', 1, 1, 'ООО Демо', '795', '', 1)");
    CPluginModule module(session.installation().path("Res/Sablewin.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    std::vector<CParam> params = TypeParams();
    const std::pair<const char*, const char*> values[] = {{"003", "01.02.2024"},
                                                          {"Acc", kUsdAccount},
                                                          {"N_plt", "S7"},
                                                          {"DatePlt", "15.01.2020"},
                                                          {"026", "978"}};
    for (CParam& p : params)
        for (const auto& [name, value] : values) {
            const CString full = p.Name;
            const int dot = full.Find('.');
            if ((dot >= 0 ? full.Mid(dot + 1) : full) == name) p.Value = value;
        }
    char printable[IBAN::PrintSize] = {};
    IBAN(kUsdAccount).Get(printable, sizeof printable, IBAN_PRINTABLE);
    CString account, currency;
    ui.onDialog(129, [&](test::Dialog& d) {
        account = d.text(1014);
        currency = d.text(1019);
        d.close();
    });
    add(1, &params, nullptr, 0, 16, nullptr);
    EXPECT_EQ(CString((std::string(printable) + " (" + CCurrencyDictionary::GetISO(978) + ")").c_str()),
              account);
    EXPECT_NE(-1, currency.Find(CCurrencyDictionary::GetISO(978))) << Cp1251ToUtf8(currency.GetString());
}

} // namespace sablewin_form
} // namespace jt
