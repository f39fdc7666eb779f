// The accounts window as the user works with it: opened from the host's task
// menu, an account added key by key in its dialog, listed after the reload.
#include <algorithm>
#include <string>

#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "plugins/accounts/Irvantle/resources.h"
#include "plugins/requests/tests/budgetflow.h"
#include "pluginlib/sessionstart.h"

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
    const CString account = ibanMode ? CString(text) : CString("3014222222226");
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

// The dialog's refusals and warnings, and what is stored after them: a
// currency account in IBAN mode needs its currency, a wrong key digit outside
// IBAN mode is stored only when the user goes on, and a sound IBAN is stored
// without a word.
TEST_F(AccountsFlow, TheAccountDialogRefusesWhatCannotBeStored) {
    CBaseChildFrame* frame = RunTask("Счета", "Готово!");
    ASSERT_NE(nullptr, frame);
    IBAN sound("BY00DEMO30140055555555500933");
    sound.Recalc();
    char soundText[IBAN::TextSize + 1] = {};
    sound.Get(soundText, sizeof soundText, IBAN_STORED);
    const char* const keyWarning = "Неверный контрольный разряд счета.\r\n\r\nПродолжить добавление счета?";
    struct Case {
        long ibanMode;
        const char* account;
        bool currencyKind;
        std::vector<int> answers;
        const char* message; // the last message shown, or null for none
        bool stored;
    } cases[] = {
        {1, "BY71DEMO30120012345678900933", true, {IDOK}, "Необходимо заполнить поле Валюта.", false},
        {0, "3014222222226", false, {IDNO}, keyWarning, false},
        {0, "3014222222226", false, {IDYES}, keyWarning, true},
        {1, soundText, false, {}, nullptr, true},
    };
    auto count = [&] { return Column("SELECT count(*) FROM OrnAccounts"); };
    int rows = std::stoi(count().at(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + (c.message ? c.message : "(no message)"));
        GetGlobalData()->IbanMode = c.ibanMode;
        InstallIbanSetup(); // the account field as a session in this mode has it
        ui.clearMessages();
        ui.onDialog(irvantle::IDD_ACC_PROP, [&](test::Dialog& d) {
            d.type(irvantle::IDC_ACC_ACCOUNT, c.account);
            if (c.currencyKind) d.click(irvantle::IDC_ACC_CURRENCY_KIND);
            for (int answer : c.answers)
                ui.answer(answer);
            d.click(IDOK);
            ASSERT_EQ(c.answers.size(), ui.messages().size());
            if (c.message) {
                EXPECT_EQ(CString(c.message), ui.messages().back().text);
            }
            EXPECT_EQ(c.stored, d.ended());
            if (!d.ended()) d.click(IDCANCEL);
        });
        Command(frame, irvantle::ID_ACC_ADD);
        WaitFor(frame, "Готово!");
        if (c.stored) ++rows;
        EXPECT_EQ(std::to_string(rows), count().at(0));
    }
}

} // namespace

namespace {

// The account's menu offers the journals of its kind; the one chosen opens
// for the account, and the accounts window takes it along when it closes.
TEST_F(AccountsFlow, AJournalOfTheAccountsKindOpensFromItsMenu) {
    CBaseChildFrame* frame = RunTask("Счета", "Готово!");
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    ASSERT_EQ(1u, grid.GetRowCount()) << Messages();
    ASSERT_EQ(CString("Рубли"), Cell(grid, 1, 2));
    const std::vector<std::string> rouble =
        Column("SELECT Name FROM OrnQueryTypes WHERE AccountKind = 1 ORDER BY QueryType");
    const std::vector<std::string> currency =
        Column("SELECT Name FROM OrnQueryTypes WHERE AccountKind = 2 ORDER BY QueryType");
    ASSERT_FALSE(rouble.empty());
    ASSERT_FALSE(currency.empty());
    std::vector<std::string> offered;
    orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
            if (HMENU sub = ::GetSubMenu(menu, i))
                for (int j = 0; j < ::GetMenuItemCount(sub); ++j) {
                    char text[256] = {};
                    ::GetMenuString(sub, static_cast<UINT>(j), text, sizeof text, MF_BYPOSITION);
                    offered.push_back(text);
                }
        return orn::menu::CommandByText(menu, rouble[0].c_str());
    });
    int periods = 0;
    ui.onDialog(1541, [&](test::Dialog& d) {
        ++periods;
        d.click(IDOK);
    });
    grid.SetCurrentCell(1, 1);
    const CPoint at = grid.CalcRectFromRowCol(1, 1).CenterPoint();
    ::SendMessage(grid.GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    ::SendMessage(grid.GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    test::Dialog(frame->GetSafeHwnd()).pump();
    orn::menu::SetPopupChooser(nullptr);

    EXPECT_NE(offered.end(), std::find(offered.begin(), offered.end(), rouble[0]));
    EXPECT_EQ(offered.end(), std::find(offered.begin(), offered.end(), currency[0]))
        << "a rouble account offers no currency journal";
    EXPECT_EQ(1, periods);
    CWnd* journal = main->MDIGetActive();
    ASSERT_NE(nullptr, journal);
    ASSERT_NE(frame->GetSafeHwnd(), journal->GetSafeHwnd());
    CString title;
    journal->GetWindowText(title);
    EXPECT_EQ(0, title.Find(rouble[0].c_str())) << Cp1251ToUtf8(title);
    const HWND journalWnd = journal->GetSafeHwnd();
    // The journal reads its queries first; it does not close while it reads.
    if (auto* loading = dynamic_cast<CBaseChildFrame*>(journal))
        test::Dialog(journalWnd).pumpUntil([&] {
            auto* view = dynamic_cast<CBaseGridView*>(loading->GetActiveView());
            return view && !view->IsWaiting();
        });

    frame->SendMessage(WM_CLOSE);
    test::Dialog(main->GetSafeHwnd()).pump();
    EXPECT_FALSE(::IsWindow(journalWnd)) << "the journal closes with the accounts window";
}

} // namespace

namespace {

// The task menu's other two account windows: the closed accounts only, and
// the correspondence of old accounts to IBANs as the bank's answer left it,
// currency rows in dark green.
TEST_F(AccountsFlow, TheClosedAccountsAndTheIbanCorrespondenceOpenFromTheTaskMenu) {
    MarvoSql& sql = *session.Connection();
    for (const char* text :
         {"INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IsOpen, Name, ClientID, ClientCode) "
          "VALUES (3016, 44444444, 1, 840, 0, 'Закрытый', 1, 1)",
          "INSERT INTO OrnAccIBAN(IBAN, AccBalance, AccClient, AccKey, Curr, IsBYB) VALUES "
          "('BY71DEMO30120012345678900933', 3012, 12345678, 9, 933, 1), "
          "('BY12DEMO36000000000007100840', 3600, 7, 1, 840, 0)"}) {
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }
    CBaseChildFrame* closed = RunTask("Закрытые счета", "Готово!");
    ASSERT_NE(nullptr, closed);
    CGXGridView& accounts = Grid(closed);
    ASSERT_EQ(1u, accounts.GetRowCount()) << Messages();
    EXPECT_EQ(CString("Закрытый"), Cell(accounts, 1, 5));

    CBaseChildFrame* ibans = RunTask("Счета соответствия IBAN", "Готово!");
    ASSERT_NE(nullptr, ibans);
    ASSERT_NE(closed, ibans);
    CGXGridView& grid = Grid(ibans);
    ASSERT_EQ(2u, grid.GetRowCount()) << Messages();
    struct Row {
        const char *old, *iban, *kind, *currency;
        bool green;
    } rows[] = {
        {"3012123456789", "BY71DEMO30120012345678900933", "Рубли", "933", false},
        {"3600000000071", "BY12DEMO36000000000007100840", "Валюта", "840", true},
    };
    for (ROWCOL r = 1; r <= 2; ++r) {
        const Row& row = rows[r - 1];
        SCOPED_TRACE(row.iban);
        EXPECT_EQ(CString(row.old), Cell(grid, r, 2));
        EXPECT_EQ(CString(row.iban), Cell(grid, r, 3));
        EXPECT_EQ(CString(row.kind), Cell(grid, r, 4));
        EXPECT_EQ(CString(row.currency), Cell(grid, r, 5));
        CGXStyle style;
        grid.GetStyleRowCol(r, 3, style);
        EXPECT_EQ(row.green, style.GetIncludeTextColor() && style.GetTextColor() == RGB(0, 128, 0));
    }
}

} // namespace
