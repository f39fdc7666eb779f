// The accounts window as the user works with it: opened from the host's task
// menu, an account added key by key in its dialog, listed after the reload.
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "plugins/accounts/Irvantle/resources.h"
#include "plugins/requests/tests/budgetflow.h"

namespace {

using AccountsFlow = budget_test::HostSession;

TEST_F(AccountsFlow, AnAccountAddedKeyByKeyIsStoredAndListed) {
    CBaseChildFrame* frame = RunTask("Счета", "Готово!");
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    EXPECT_EQ(CString("Счет"), Cell(grid, 0, 1));
    ASSERT_EQ(1u, grid.GetRowCount()) << Messages();
    EXPECT_EQ(CString("Рубли"), Cell(grid, 1, 2));

    // A valid IBAN of the demo bank for a new rouble account.
    IBAN made("BY00DEMO30140022222222500933");
    made.Recalc();
    char text[IBAN::TextSize + 1] = {};
    made.Get(text, sizeof text, IBAN_STORED);
    const bool ibanMode = GetGlobalData()->IbanMode == 1;
    const CString account = ibanMode ? CString(text) : CString("3014222222225");
    int opened = 0;
    ui.onDialog(irvantle::IDD_ACC_PROP, [&](test::Dialog& d) {
        ++opened;
        EXPECT_EQ(CString("Добавление счета"), d.caption());
        EXPECT_FALSE(d.isEnabled(irvantle::IDC_ACC_OPEN));
        EXPECT_EQ(1, d.checked(irvantle::IDC_ACC_OPEN));
        // An empty account is refused.
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Необходимо заполнить поле Счет."), ui.messages()[0].text);
        d.type(irvantle::IDC_ACC_ACCOUNT, account);
        d.type(irvantle::IDC_ACC_DESCRIPTION, "Расчетный");
        d.check(irvantle::IDC_ACC_CO);
        EXPECT_FALSE(d.isEnabled(irvantle::IDC_ACC_CBU_CODE));
        if (!ibanMode) ui.answer(IDYES); // a wrong key digit outside IBAN mode is only a warning
        d.click(IDOK);
    });
    Command(frame, irvantle::ID_ACC_ADD);
    WaitFor(frame, "Готово!");
    EXPECT_EQ(1, opened);
    ASSERT_EQ(2u, grid.GetRowCount()) << Messages();
    EXPECT_EQ((std::vector<std::string>{"Расчетный 1"}),
              Column("SELECT Name || ' ' || IsCO FROM OrnAccounts WHERE AccBalance = 3014"));
    bool listed = false;
    for (ROWCOL row = 1; row <= 2; ++row)
        if (Cell(grid, row, 5) == "Расчетный") listed = Cell(grid, row, 7) == "Да";
    EXPECT_TRUE(listed);
}

} // namespace

namespace {

// The dialog's refusals: a currency account in IBAN mode needs its currency.
TEST_F(AccountsFlow, TheAccountDialogRefusesWhatCannotBeStored) {
    CBaseChildFrame* frame = RunTask("Счета", "Готово!");
    ASSERT_NE(nullptr, frame);
    struct Case {
        long ibanMode;
        const char* account;
        bool currencyKind;
        std::vector<int> answers;
        const char* message;
        bool stored;
    } cases[] = {
        {1, "BY71DEMO30120012345678900933", true, {IDOK}, "Необходимо заполнить поле Валюта.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        GetGlobalData()->IbanMode = c.ibanMode;
        ui.clearMessages();
        ui.onDialog(irvantle::IDD_ACC_PROP, [&](test::Dialog& d) {
            d.type(irvantle::IDC_ACC_ACCOUNT, c.account);
            if (c.currencyKind) d.click(irvantle::IDC_ACC_CURRENCY_KIND);
            for (int answer : c.answers) {
                ui.answer(answer);
                d.click(IDOK);
            }
            ASSERT_EQ(c.answers.size(), ui.messages().size());
            EXPECT_EQ(CString(c.message), ui.messages().back().text);
            EXPECT_EQ(c.stored, d.ended());
            if (!d.ended()) d.click(IDCANCEL);
        });
        Command(frame, irvantle::ID_ACC_ADD);
        WaitFor(frame, "Готово!");
        EXPECT_EQ(
            c.stored ? 1 : 0,
            static_cast<int>(Column("SELECT AccBalance FROM OrnAccounts WHERE AccBalance = 3014").size()));
    }
}

} // namespace
