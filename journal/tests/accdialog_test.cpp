// The account of a new query chosen in "Счет запроса": the accounts of one
// kind, the one chosen last time preselected, the choice kept per kind.
#include "../dialogs.h"
#include "../globalinit.h"
#include "../querymngimpl.h"
#include "../resource.h"
#include "core/tevrand/moduleresource.h"
#include "journal_fixture.h"
#include "passport.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

namespace jt {
namespace {

class AccountChoice : public JournalTest {
protected:
    CWinApp app{"Клиент-банк"}; // the profile the dialog keeps its choice in
    void SetUp() override {
        // A second rouble account and a currency account beside the demo one.
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
                 "Name) VALUES (3012, 22222222, 1, 933, 'BY20DEMO30120022222222100933', 1, 1, 'Второй')"));
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
                 "Name) VALUES (3012, 33333333, 2, 840, 'BY20DEMO30120033333333200840', 1, 1, 'Валютный')"));
    }
    CString Section() { return CString("DialogParameters\\") + GetPassport()->ID + "\\CAccDialog"; }
    CModuleResourceManage resources{JournalModule()};
};

TEST_F(AccountChoice, TheLastChoiceOfItsKindIsPreselectedAndKeptAlone) {
    // Nothing remembered: the first rouble account is offered.
    CString offered;
    ui.onDialog(IDD_ACCOUNT, [&](test::Dialog& d) {
        offered = d.text(IDC_ACCOUNT_COMBO);
        d.click(IDCANCEL);
    });
    {
        CAccDialog dialog('r');
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
    }
    EXPECT_NE(-1, offered.Find("Демо"));
    EXPECT_EQ(CString(""), orn::profile::GetString(Section(), "m_AccR", ""));
    // The second rouble account chosen is remembered for rouble accounts only.
    ui.onDialog(IDD_ACCOUNT, [&](test::Dialog& d) {
        auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(d.item(IDC_ACCOUNT_COMBO)));
        ASSERT_EQ(2, combo->GetCount());
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString item;
            combo->GetLBText(i, item);
            if (item.Find("Второй") >= 0) d.choose(IDC_ACCOUNT_COMBO, item);
        }
        d.click(IDOK);
    });
    {
        CAccDialog dialog('r');
        ASSERT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(Account(3012, 22222222, 1), dialog.m_Account);
    }
    EXPECT_EQ(CString("3012222222221"), orn::profile::GetString(Section(), "m_AccR", ""));
    EXPECT_EQ(CString(""), orn::profile::GetString(Section(), "m_AccV", ""));
    ui.onDialog(IDD_ACCOUNT, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.text(IDC_ACCOUNT_COMBO).Find("Второй"));
        d.click(IDCANCEL);
    });
    CAccDialog again('r');
    again.DoModal();
}

TEST_F(AccountChoice, ACurrencyAccountShowsItsIsoLettersAndAnEmptyKindRefusesOk) {
    InitGlobalData(); // the currency dictionary, as after the host's logon
    GetGlobalData()->IbanMode = 1;
    ui.onDialog(IDD_ACCOUNT, [&](test::Dialog& d) {
        const CString text = d.text(IDC_ACCOUNT_COMBO);
        EXPECT_EQ(' ', text[0]);
        EXPECT_NE(-1, text.Find("(USD) - Валютный")) << Cp1251ToUtf8(std::string(text.GetString()));
        d.click(IDOK);
    });
    CAccDialog currency('v');
    EXPECT_EQ(IDOK, currency.DoModal());
    // No account of the kind: OK asks for one until the user cancels.
    Exec("DELETE FROM OrnAccounts WHERE Curr = 840");
    ui.answer(IDOK);
    ui.onDialog(IDD_ACCOUNT, [&](test::Dialog& d) {
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    CAccDialog none('v');
    EXPECT_EQ(IDCANCEL, none.DoModal());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Выберите счет"), ui.messages()[0].text);
}

} // namespace
} // namespace jt
