/*
 * Runs the account combo box inside modal test forms against a small table of accounts. The
 * fixture fills the table and sets the current officer; each test registers a dialog handler, and
 * DoModal then runs it, so the registration has to come first. The handler checks the list and
 * closes with IDOK, after which the bound Account is compared.
 */
#include "acccombo.h"

#include <gtest/gtest.h>

#include "controls/plovent/tests/combo_testkit.h"
#include "globaldata.h"
#include "installation_db.h"
#include "stdres_testform.h"

using namespace i2test;

namespace {

// Accounts of the client: one with two currencies, one of another officer,
// one closed.
class AccountList : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        Sql("DELETE FROM OrnAccounts");
        Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer, IsOpen) VALUES "
            "(3012, 11111111, 1, 933, -1, 1), (3012, 11111111, 1, 840, -1, 1), (3012, 22222222, 2, 933, 5, "
            "1), "
            "(3012, 33333333, 3, 933, 6, 1), (3012, 44444444, 4, 933, -1, 0)");
        // Saved before any change, so that TearDown can restore the shared global data for other
        // tests.
        m_saved = *GetGlobalData();
        GlobalData g = m_saved;
        g.ModeReport = 0;
        // Officer 5 brings in account 22222222; 33333333 belongs to officer 6 and stays out of
        // both lists below.
        g.CurrOfficer = 5;
        SetGlobalData(g);
    }
    void TearDown() override {
        SetGlobalData(m_saved);
        MainConnection = nullptr;
    }
    test::Installation inst;
    test::ScriptedUi ui;
    GlobalData m_saved;
};

TEST_F(AccountList, AccountsOfTheOfficerOnceEachAndAgainOnlyOnce) {
    CAccComboBox list;
    Account account(3012, 22222222, 2);
    Form form(kListComboForm, list, [&](CDataExchange* pDX) { DDX_ComboAcc(pDX, kField, account); });
    ui.onDialog(kListComboForm, [&](test::Dialog& d) {
        // The two currency rows of 11111111 make one entry, and the closed 44444444 is left out.
        const std::vector<CString> expected{"3012 11111111 1", "3012 22222222 2"};
        EXPECT_EQ(expected, Items(list));
        EXPECT_EQ(CString("3012 22222222 2"), d.text(kField));
        list.Reload(); // a form that loads again gets the same list, not a doubled one
        EXPECT_EQ(expected, Items(list));
        EXPECT_EQ(1, static_cast<int>(list.GetItemData(1)));
        list.SetStyle(0, 0); // closed accounts too, and every row as it comes
        list.Reload();
        EXPECT_EQ((std::vector<CString>{"3012 11111111 1", "3012 11111111 1", "3012 22222222 2",
                                        "3012 44444444 4"}),
                  Items(list));
        d.choose(kField, "3012 44444444 4");
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(Account(3012, 44444444, 4), account);
}

TEST_F(AccountList, EditPartTypesAsAnAccountFieldAndShowsNoZeroAccount) {
    CAccComboBox list;
    // A default account must show as empty text, not as zeros.
    Account account;
    Form form(kEditComboForm, list, [&](CDataExchange* pDX) { DDX_ComboAcc(pDX, kField, account); });
    ui.onDialog(kEditComboForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString(""), d.text(kField));
        // The 'x' leaves no trace, and the nine digits after it split into the eight of the client
        // and the key 2.
        d.type(kField, "3012x222222222");
        EXPECT_NE(nullptr, list.GetAccEdit()->GetSafeHwnd()); // the edit part took the account field
        EXPECT_EQ(CString("3012 22222222 2"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(Account(3012, 22222222, 2), account);
}

} // namespace
