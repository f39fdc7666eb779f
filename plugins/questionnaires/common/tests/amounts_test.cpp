// The kit's amounts that must be above zero: a row dialog refuses zero and
// below as the user types them, and a table text that holds one (imported or
// pasted, never through the dialog) does not read, so the type's check holds it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/obligations.h"
#include "plugins/questionnaires/common/tables.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "kit_ui.h"

namespace {

struct KitAmounts : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    void SetUp() override {
        MainConnection = &test::database(inst);
        // The dictionary is read through MainConnection, so the connection is set first.
        CBankDict::InitDictionary(MainConnection);
        GetGlobalData()->NatCurrency = 933;
    }
};

using kit_test::DaysFromToday;
using kit_test::Typed;

// One row of the borrowed funds table as stored text, key=value pairs each ended by ~, with only
// the contract sum left to the caller. The debt, the six numbered sums and the surety sum stay
// 0.00 even in the text that must read, so the rule of being above zero is tested on
// SumContractBorr alone.
std::string Borrowed(const char* sum) {
    std::string t = std::string("KindBorr=Займ~CodeKindBorr=13~CodeBankBorr=~NameCreditorBorr=Петров~"
                                "DateContractBorr=01.02.2024~TargetBorr=оборот~SumContractBorr=") +
                    sum +
                    "~CodeCurrContrBorr=933~CurrencyContrBorr=BYN~EndDateBorr=~SumDebtBorr=0.00~"
                    "CodeCurrDebtBorr=933~CurrencyDebtBorr=BYN~";
    for (int i = 1; i <= 6; ++i)
        t += "Sum" + std::to_string(i) + "Borr=0.00~";
    return t + "KindSuretyBorr=Без обеспечения~KindSuretyTabBorr=10~SumSuretyBorr=0.00~CodeCurrSuretyBorr=-1~"
               "CurrencySuretyBorr=~QuitTanceBorr=01.02.2026~";
}

TEST_F(KitAmounts, AnAmountAtOrBelowZeroIsRefusedWhereTypedAndWhereRead) {
    // Each entry holds what differs between the tables, so one loop below can run the same steps
    // on all three.
    const struct {
        const char* table;
        UINT dialog;
        int field;
        const char* message;
        // The fields typed before the amount, as a user fills a new row.
        std::function<void(test::Dialog&)> before;
        // Starts from a new row at each call, so nothing typed for one amount reaches the next.
        std::function<bool()> edit;
        // The table text with the amount in it, and the reader's key.
        std::function<bool(const std::string&, CString&)> read;
        std::function<std::string(const char*)> text;
        const char* key;
    } tables[] = {
        {"surety", quest::kSponsorShipDialog, 1180, "Введите сумму поручительства",
         [](test::Dialog& d) {
             d.click(1065);
             d.type(1179, "ООО \"Кредитор\"");
         },
         [] {
             quest::sSponsorShipRow row;
             return quest::EditSponsorShip(row, 0, nullptr);
         },
         [](const std::string& t, CString& e) {
             quest::Rows<quest::sSponsorShipRow> rows;
             return quest::ReadTable(quest::SponsorShipSpec(), rows, t.c_str(), {"_TableSponsorship", ""}, e);
         },
         [](const char* sum) {
             return std::string(
                        "NameCrSponsorship=Б~TypeSponsorship=1~BankSponsorship=-1~AmountSponsorship=") +
                    sum +
                    "~NameSponsorship=В~CurrCodeSponsorship=933~CurrencySponsorship=BYN~PeriodSponsorship=01."
                    "01.2030~";
         },
         "AmountSponsorship"},
        {"overdue debt", quest::kDebtDialog, 1244, "Введите сумму",
         [](test::Dialog& d) { kit_test::ChooseWith(d, 1061, "Демобанк"); },
         [] {
             quest::sDebtRow row;
             return quest::EditDebt(row, 0, nullptr);
         },
         [](const std::string& t, CString& e) {
             quest::Rows<quest::sDebtRow> rows;
             return quest::ReadTable(quest::DebtSpec(), rows, t.c_str(), {"_TableDebt", ""}, e);
         },
         [](const char* sum) {
             return std::string("CodeBankDebt=795~BankDebt=Банк~SumDebt=") + sum +
                    "~CurrCodeDebt=933~CurrencyDebt=BYN~Date1Debt=01.03.2024~Date2Debt=~";
         },
         "SumDebt"},
        {"borrowed funds' contract", quest::kBorrowedFundsDialog, 1222, "Введите сумму по договору",
         [](test::Dialog& d) {
             d.retype(1217, "Займ");
             d.type(1219, "Петров П.П.");
             // Counted back from the current day, so the contract date is in the past whenever the
             // test runs.
             d.type(1220, Typed(DaysFromToday(-100)).c_str());
             d.type(1221, "пополнение оборотных средств");
         },
         [] {
             quest::sBorrowedFundsRow row;
             // The row dialog takes six years that belong to the table, so a table object is made
             // here just to supply them.
             quest::CBorrowedFundsWnd table(0);
             Date years[6];
             for (int i = 0; i < 6; ++i)
                 years[i] = table.Year(i);
             return quest::EditBorrowedFunds(row, 0, nullptr, 0, years);
         },
         [](const std::string& t, CString& e) {
             quest::Rows<quest::sBorrowedFundsRow> rows;
             return quest::ReadTable(quest::BorrowedFundsSpec(0), rows, t.c_str(),
                                     {"_TableBorrowedFunds", ""}, e);
         },
         [](const char* sum) { return Borrowed(sum); }, "SumContractBorr"},
    };
    // Three tables with two amounts each give six rounds; 0 checks the boundary itself and -1500 a
    // value below it.
    for (const auto& t : tables)
        for (const char* amount : {"-1500", "0"}) {
            SCOPED_TRACE(std::string(t.table) + " " + amount);
            // Cleared so that the count of one checked below covers this round alone.
            ui.clearMessages();
            // Registered before t.edit() opens the dialog, because that call returns only once the
            // dialog has closed.
            ui.onDialog(t.dialog, [&](test::Dialog& d) {
                // The other fields are filled first, so the amount is the one thing left to
                // refuse.
                t.before(d);
                d.retype(t.field, amount);
                // The answer is queued before the click, since the message box opens and waits
                // inside it.
                ui.answer(IDOK);
                d.click(IDOK);
                EXPECT_FALSE(d.ended());
                EXPECT_EQ(d.item(t.field), ::GetFocus());
                // A refusal leaves the dialog open, so it is cancelled to let t.edit() return,
                // which then answers false.
                if (!d.ended()) d.click(IDCANCEL);
            });
            EXPECT_FALSE(t.edit());
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString(t.message), ui.messages()[0].text);
            // The same amount in a stored text: the empty-value message, naming the key.
            CString error;
            EXPECT_FALSE(t.read(t.text(amount), error));
            // Find gives -1 when the key is absent; the error has to name the field that was
            // refused.
            EXPECT_NE(-1, error.Find(t.key)) << Cp1251ToUtf8(error);
            // Above zero it reads.
            error.Empty();
            // This text differs from the refused one only in the amount, which proves that the
            // refusal came from the amount.
            EXPECT_TRUE(t.read(t.text("1500.00"), error)) << Cp1251ToUtf8(error);
        }
}

} // namespace
