// The tax payment certificate chosen on the order's form: only one of the
// order's account and date is taken, the user choosing again after each
// mismatch, and the order stores the one taken.
#include "form.h"
#include "platform/grid/gridinput.h"
#include "orderfixture.h"
#include "platform/win/controls/controls.h"

using namespace abernyx_test;

namespace {

// Drives the order's form through its real dialogs to choose a tax certificate. Each test stores
// its certificates, registers handlers for the period, choice and form dialogs, and only then
// opens a new order, which runs those handlers. Inside the form's handler, a click on 1110 opens
// the period and then the choice, so the other two handlers run before that click returns. The
// handlers share local counters and IDs by reference, and field 1109 shows which certificate the
// form holds.
enum { IDD_JOURNAL_PERIOD = 1541, IDD_JOURNAL_SELECT = 3712, IDC_JOURNAL_SELECT_GRID = 1043 };

class TaxCertificate : public OrderFixture {
protected:
    // A certificate (type 173) of an account and date.
    long StoreCertificate(const char* account, const char* date) {
        CLIENT_SQUERY::sQuery tax;
        tax.QueryType = 173;
        // The parameter hides the fixture's member of the same name, hence this->. Each
        // certificate is filed under the fixture's account, while "Acc" holds the account it was
        // made for, which may differ.
        tax.Account = this->account;
        tax.Err.Status = 16;
        tax.InputParams.emplace_back(0, 0, "Acc", account);
        tax.InputParams.emplace_back(0, 0, "003", date);
        EXPECT_EQ(1, tax.Insert(nullptr, 1));
        return tax.ID;
    }

    // Clicks the row of the ID in the journal's choice once its rows are loaded.
    static void ChooseRow(test::Dialog& d, long id) {
        // FromHandlePermanent returns only a window object that already exists for the handle,
        // never a temporary wrapper, so the cast reaches the dialog's own grid or gives null.
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(IDC_JOURNAL_SELECT_GRID)));
        ASSERT_NE(nullptr, grid);
        const CString text = std::to_string(id).c_str();
        ROWCOL found = 0;
        // The rows are not there at once. The wait goes on while the window is disabled or the ID
        // is not yet in column 1; data rows count from 1, so a found of 0 means no match.
        d.pumpUntil([&] {
            if (!::IsWindowEnabled(d.hwnd())) return false;
            for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r)
                if (grid->GetValueRowCol(r, 1) == text) found = r;
            return found != 0;
        });
        if (found) gx::input::Click(*grid, found, 1);
    }

    // The certificate is edition 7's, for a resident payee on balance
    // account 3812 or 3819.
    static constexpr const char* kTaxPayeeAcc = "BY54DEMO38120000000000000933";
    TaxCertificate() { SetEdition(7); }
};

TEST_F(TaxCertificate, OnlyACertificateOfTheOrdersAccountAndDateIsTaken) {
    char today[Date::StrSize];
    Date now;
    now.ToStr(today, DATE_DDMMYYYY);
    // Each of the first two certificates fails just one comparison: this one has the right date
    // but the payee's account, the next the payer's account but an old date. No test types the
    // order's date, so the third matches because a new order carries today's.
    const long other = StoreCertificate(kPayeeAcc, today);
    const long wrongDay = StoreCertificate(kPayerAcc, "01.01.2001");
    const long right = StoreCertificate(kPayerAcc, today);
    ui.onDialog(IDD_JOURNAL_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
    std::vector<long> picks{other, wrongDay, right};
    size_t pick = 0;
    ui.onDialog(IDD_JOURNAL_SELECT, [&](test::Dialog& d) {
        // Each opening of the choice takes the next ID. An opening beyond the third makes at()
        // throw instead of reading past the end.
        ChooseRow(d, picks.at(pick++));
        d.click(IDOK);
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        // The payer's account is filled in before the choice because the certificate is compared
        // with it.
        d.retype(1006, kPayerAcc);
        d.type(1016, kTaxPayeeAcc);
        // This one click goes through all three rounds: the wrong account gives the first message,
        // the wrong day the second, and the third certificate is taken silently. Hence exactly two
        // messages.
        d.click(1110);
        ASSERT_EQ(2u, ui.messages().size());
        EXPECT_EQ("Счет платежного поручения не совпадает со счетом в справке об уплате налогов.",
                  std::string(ui.messages()[0].text.GetString()));
        EXPECT_EQ("Дата платежного поручения не совпадает с датой в справке об уплате налогов.",
                  std::string(ui.messages()[1].text.GetString()));
        EXPECT_EQ(CString(std::to_string(right).c_str()), d.text(1109));
        d.retype(1009, "10");
        d.type(1013, "ООО ПОЛУЧАТЕЛЬ");
        d.choose(1012, "DEMOBY2X - ОАО \"Демобанк\"");
        d.type(1023, "ОПЛАТА ПО ДОГОВОРУ 7");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(9, account)) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ(std::to_string(right), test::lastQuery().param("RefPayTaxID"));
}

TEST_F(TaxCertificate, CancellingKeepsTheChoiceAndClearingEmptiesIt) {
    char today[Date::StrSize];
    Date now;
    now.ToStr(today, DATE_DDMMYYYY);
    const long right = StoreCertificate(kPayerAcc, today);
    int periods = 0;
    // The first period is accepted and a later one cancelled, so the second click on 1110 ends
    // before the choice of rows opens.
    ui.onDialog(IDD_JOURNAL_PERIOD, [&](test::Dialog& d) { d.click(++periods == 1 ? IDOK : IDCANCEL); });
    ui.onDialog(IDD_JOURNAL_SELECT, [&](test::Dialog& d) {
        ChooseRow(d, right);
        d.click(IDOK);
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1006, kPayerAcc);
        d.type(1016, kTaxPayeeAcc);
        d.click(1110);
        EXPECT_EQ(CString(std::to_string(right).c_str()), d.text(1109));
        d.click(1110); // given up: the certificate stays
        EXPECT_EQ(CString(std::to_string(right).c_str()), d.text(1109));
        d.click(1111);
        EXPECT_EQ(CString(), d.text(1109));
        EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

// A certificate removed between the choice and its loading: the user is told
// which one could not be loaded, the field stays empty and the choice opens again.
TEST_F(TaxCertificate, ACertificateGoneWhenChosenIsNamedAndTheChoiceOpensAgain) {
    char today[Date::StrSize];
    Date now;
    now.ToStr(today, DATE_DDMMYYYY);
    const long gone = StoreCertificate(kPayerAcc, today);
    int periods = 0;
    // The cancel on the second opening is what ends the repeated choice; accepting again would
    // lead back to a row that no longer exists.
    ui.onDialog(IDD_JOURNAL_PERIOD, [&](test::Dialog& d) { d.click(++periods == 1 ? IDOK : IDCANCEL); });
    ui.onDialog(IDD_JOURNAL_SELECT, [&](test::Dialog& d) {
        ChooseRow(d, gone);
        // Deleted after the row is clicked and before OK, so the grid still offers the ID but
        // loading it fails.
        const CString text = ("DELETE FROM OrnQuery WHERE ID = " + std::to_string(gone)).c_str();
        MainConnection->SetLangCmd(text);
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
        d.click(IDOK);
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.retype(1006, kPayerAcc);
        d.type(1016, kTaxPayeeAcc);
        d.click(1110);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Ошибка загрузки запроса с ID - " + std::to_string(gone),
                  std::string(ui.messages()[0].text.GetString()));
        EXPECT_EQ(CString(), d.text(1109));
        // One click on 1110 accounts for both openings: the first failed on loading, the second
        // was cancelled.
        EXPECT_EQ(2, periods) << "the choice opened again";
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

} // namespace
