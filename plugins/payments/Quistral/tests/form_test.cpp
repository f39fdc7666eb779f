// The standing rouble order recall typed into its form through the plug-in's
// entry point: the picker lists the account's standing orders of every day up
// to today, a press on a title chooses a row and sorts nothing, and the order
// picked fills the form; a picker whose list cannot be read says so.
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
namespace quistral_form {

constexpr const char* kAccount = "BY71DEMO30120012345678900933";
constexpr const char* kPayee = "BY50DEMO30120012345679100840";

class StandingRecallForm : public JournalTest {
protected:
    // Prepares what the entry point expects of its caller: the IBAN setup, the two dictionaries
    // and the parameter list of type 132.
    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
        ASSERT_NE(nullptr, add);
        sQueryType type;
        type.QueryType = 132;
        ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
        // The parameters get name, ID and type but no value, as for a recall that is still to be
        // typed in.
        for (const auto& d : type.Params)
            params.emplace_back(d.NameParam, d.IdParam, d.Type);
    }
    // Stores an order that differs from the others only in number, amount and time of entry.
    // DatePlt is the same for all, so it cannot decide their order in the picker.
    long StoreStanding(const char* number, const char* amount, const char* entered) {
        return Store(130,
                     {{"N_plt", number},
                      {"DatePlt", "10.01.2021"},
                      {"Acc", kAccount},
                      {"004", amount},
                      {"KorName", "ООО АРЕНДОДАТЕЛЬ"},
                      {"KorAcc", kPayee},
                      {"MFO2", "DEMOBY2X"},
                      {"Bank2", "ОАО \"Демобанк\""},
                      {"026", "933"}},
                     16, 1, entered);
    }
    // Gives the line by which the form offers the account: the printable IBAN and the currency's
    // ISO name in brackets. The test picks the account by this text, so it has to match exactly,
    // and the currency dictionary must be loaded before.
    std::string AccountLine() const {
        char printable[IBAN::PrintSize] = {};
        IBAN(kAccount).Get(printable, sizeof printable, IBAN_PRINTABLE);
        return std::string(printable) + " (" + CCurrencyDictionary::GetISO(933) + ")";
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }

    CPluginModule module{session.installation().path("Res/Quistral.so").GetString()};
    PFN_ADDEDITQUERY add = nullptr;
    std::vector<CParam> params;
};

TEST_F(StandingRecallForm, TheStandingOrderPickedFillsTheRecall) {
    // The later order is stored first, so the order of storing and the order of entry disagree. A
    // list by storing would begin with P2 and fail the test.
    StoreStanding("P2", "70", "2021-01-11 10:00:00.000");
    const long first = StoreStanding("P1", "80", "2021-01-10 10:00:00.000");
    std::string firstRow;
    // Both handlers are set before the entry point is called, as the dialogs open inside that
    // call. The press on 1013 in the form opens the picker, so this handler runs while the form's
    // own is still waiting.
    ui.onDialog(135, [&](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)));
        ASSERT_EQ(3u, grid.GetRowCount()); // the second title row and the two orders
        // Row 0 is the upper title row. The press comes before the reading below, so a sort or a
        // move of the rows would show up there.
        gx::input::Click(grid, 0, 3);
        CGXStyle number;
        // Row 2 holds the first order, since rows 0 and 1 are titles.
        grid.GetStyleRowCol(2, 1, number);
        firstRow = number.GetValue();
        gx::input::Click(grid, 2, 1);
        d.click(IDOK);
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        // The account has to be chosen before the picker is opened, because the picker lists the
        // orders of that account.
        d.choose(1014, AccountLine().c_str());
        d.click(1013);
        EXPECT_EQ(CString("P1"), d.text(1015));
        EXPECT_EQ(CString("ООО АРЕНДОДАТЕЛЬ"), d.text(1022));
        EXPECT_TRUE(d.isEnabled(1023));
        d.click(IDOK);
        // The form ends on OK only if it accepts what is in it; if it stays open, the messages
        // tell why.
        EXPECT_TRUE(d.ended()) << Messages();
    });
    EXPECT_EQ(IDOK, add(0, &params, nullptr, 0, 0, nullptr));
    // Oldest first, and a title press sorts nothing here.
    EXPECT_EQ("P1", firstRow);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(132, stored.type());
    // The recall must name the order by the ID given at storing, which proves that the row pressed
    // and the order taken are the same.
    EXPECT_EQ(std::to_string(first), stored.param("PP_ID"));
    // The order holds "80"; the recall stores it with two decimals.
    EXPECT_EQ("80.00", stored.param("Amount"));
    EXPECT_EQ(kPayee, stored.param("ReceiverAcc"));
    EXPECT_EQ("DEMOBY2X", stored.param("ReceiverBank"));
    EXPECT_EQ(0u, stored.param("AmountSpell").find("80.00 (")) << Cp1251ToUtf8(stored.param("AmountSpell"));
}

TEST_F(StandingRecallForm, APickerThatCannotReadItsListSaysSo) {
    // Stored while the table still has its name, so that there is an order to list and an empty
    // picker can come only from the failed reading.
    StoreStanding("P1", "80", "2021-01-10 10:00:00.000");
    Exec("ALTER TABLE OrnQueryInputParam RENAME TO OrnQueryInputParamAway");
    // The picker opens in spite of the failure and has to be closed, here without a choice, which
    // leaves the number field of the form empty.
    ui.onDialog(135, [&](test::Dialog& d) { d.click(IDCANCEL); });
    ui.onDialog(129, [&](test::Dialog& d) {
        d.choose(1014, AccountLine().c_str());
        d.click(1013);
        EXPECT_EQ(CString(""), d.text(1015));
        d.click(IDCANCEL);
    });
    add(0, &params, nullptr, 0, 0, nullptr);
    // Put back before the ASSERT below, which would leave the test at once and skip the renaming.
    Exec("ALTER TABLE OrnQueryInputParamAway RENAME TO OrnQueryInputParam");
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ(CString("Не удалось прочитать список платежных поручений."), ui.messages()[0].text);
}

} // namespace quistral_form
} // namespace jt
