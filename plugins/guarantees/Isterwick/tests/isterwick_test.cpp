// The carriers' association guarantee application: its check rule by rule,
// the vehicle dialog's check, and the form as a user fills it: the kind of
// guarantee choosing the carnets and the vehicle list, the validity 27
// months after the carnets, the vehicles entered through the grid.
#include <string>
#include <vector>

#include "../bamapcheck.h"
#include "../transport.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"
#include "plugins/guarantees/tests/apptesthelp.h"

namespace jt {
namespace {

using apptest::Param;
using apptest::Values;
using CLIENT_SQUERY::sQuery;

// A complete application that passes the check, so that a case changes just the parameters it is
// about. The dates agree with each other: carnets issued until 31.05.2017 plus 27 months give the
// ExpDate of 31.08.2019.
const Values kValid = {{"IsDraft", "0"},
                       {"PrincipalName", "ООО \"Демо\""},
                       {"PrincipalIDNum", "BY/123"},
                       {"PrincipalUNP", "190000005"},
                       {"PrincipalAddress", "Минск"},
                       {"BenefName", "БАМАП"},
                       {"BenefAddress", "Минск"},
                       {"BenefUNP", "100003167"},
                       {"BankBenefName", "Банк"},
                       {"BankBenefSwift", "KVOMBY2X"},
                       {"CurrCode", "840"},
                       {"AmountCifr", "5000"},
                       {"Exp", "0"},
                       {"ExpDate", "31.08.2019"},
                       {"DocDate", "01.02.2017"},
                       {"Obligat", "Обязательства"},
                       {"TypeByBenef", "0"},
                       {"Books", "0"},
                       {"BooksS", "01.01.2017"},
                       {"BooksPO", "31.05.2017"},
                       {"TypeByObl", "1"},
                       {"TypeBySide", "0"},
                       {"IsTransfer", "0"},
                       {"Lang", "0"},
                       {"Text", "1"},
                       {"ModeTransfer", "3"},
                       {"CommisPrncpl6", "X"},
                       {"Law", "0"},
                       {"Version", "1"}};

class Isterwick : public JournalTest {
protected:
    // Runs before each test, so the currencies and countries are in the database before a query is
    // checked or a form opened.
    void SetUp() override {
        CCurrencyDictionary::InitDictionary(MainConnection);
        apptest::InsertCountries();
    }
    // Lays the changes over kValid, which itself stays as it is. A change may also bring a
    // parameter kValid lacks, such as Doc or Comments.
    sQuery Valid(const Values& changes = {}) {
        return apptest::TypeQuery(isterwick::kQueryType, apptest::With(kValid, changes));
    }
    // Lets a test leave out the control number when it looks just at the result; a local variable
    // then receives it. The last argument starts at -1, as in the plugin's own Check.
    long Check(sQuery& q, int* control = nullptr) {
        int own = 0, spare = -1;
        return isterwick::CheckQueryInternal(&q, nullptr, control ? control : &own, &spare);
    }
};

TEST_F(Isterwick, TheCheckRefusesEachFaultAtItsControl) {
    // Each row gives the changes, the control expected to be named and a piece of the message. A
    // zero UNP and a negative amount count as not given. The lost carnet's row supplies BooksN, so
    // that the missing date BooksOT is what gets refused, and the leased vehicle row relies on
    // kValid having no vehicles.
    const std::vector<apptest::Refusal> cases = {
        {{{"PrincipalUNP", "0"}}, 1006, "(PrincipalUNP) не задан"},
        {{{"BenefUNP", "0"}}, 1085, "(BenefUNP) не задан"},
        {{{"AmountCifr", "-5"}}, 1031, "(AmountCifr) не задан"},
        {{{"DocDate", ""}, {"Obligat", ""}}, 1017, "(DocDate) не задан"},
        {{{"Books", "1"}, {"BooksN", "A1"}}, 1027, "(BooksOT) не задан"},
        {{{"TypeByBenef", "1"}}, 1028, "Не введено ни одного арендованного транспортного средства."},
        {{{"TypeByObl", "6"}}, 1039, "(TypeByOblOther) не задан"},
        {{{"ModeTransfer", ""}}, 1050, "(ModeTransfer) не задан"},
    };
    apptest::ExpectRefusals(
        ui, isterwick::kQueryType, kValid, cases, [&](sQuery& q, int* control) { return Check(q, control); },
        "2");
    // The declaration sentence is made only for an empty "Doc".
    sQuery q = Valid({{"Comments", "к проекту"}});
    ui.clearMessages();
    // 1 is the result of a check that passes. The check also changes the query: it fills Doc and
    // empties Comments, as the next lines show.
    ASSERT_EQ(1, Check(q));
    EXPECT_NE(std::string::npos, Param(q, "Doc").find(" от 01.02.2017 (Декларация-обязательство)"));
    EXPECT_EQ("", Param(q, "Comments"));
    // The counterpart: a Doc that already has text comes through the check unchanged.
    sQuery kept = Valid({{"Doc", "своя"}});
    ASSERT_EQ(1, Check(kept));
    EXPECT_EQ("своя", Param(kept, "Doc"));
}

TEST_F(Isterwick, TheVehicleDialogAsksForEachFieldAndAFourDigitYear) {
    using isterwick::CheckTransport;
    EXPECT_EQ(1086, CheckTransport("", "2015", "1234 AB-7", "X1").control);
    EXPECT_EQ(1087, CheckTransport("MAN", "", "1234 AB-7", "X1").control);
    // Three digits fail on length, while 0123 in the next line has four characters, so the check
    // goes on to the registration number.
    EXPECT_STREQ("Год выпуска должен состоять из 4 цифр.", CheckTransport("MAN", "123", "1", "X1").message);
    EXPECT_EQ(1088, CheckTransport("MAN", "0123", "", "X1").control);
    EXPECT_EQ(1089, CheckTransport("MAN", "2015", "1", "").control);
    EXPECT_EQ(nullptr, CheckTransport("   ", "2015", "1", "X1").message) << "blanks are a make";
}

// Runs the built module from its exported entry to the stored query. The handlers for the two
// dialogs are registered first, because the add call opens them modally and returns after they
// close.
TEST_F(Isterwick, LeasedVehiclesAreEnteredAndTheValidityFollowsTheCarnets) {
    CPluginModule module(session.installation().path("Res/Isterwick.so").GetString());
    // A query without parameters makes the form start from its defaults, which is why the bank's
    // SWIFT code is there before anything is typed.
    sQuery empty = apptest::TypeQuery(isterwick::kQueryType, {});
    std::vector<CParam> list = apptest::TypeParams(empty);
    ui.onDialog(133, [&](test::Dialog& v) {
        v.type(1086, "MAN");
        v.type(1087, "2015");
        v.type(1088, "1234 AB-7");
        v.type(1089, "WMA123");
        v.click(IDOK);
        EXPECT_TRUE(v.ended());
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("KVOMBY2X"), d.text(1011));
        EXPECT_FALSE(d.isEnabled(1028)) << "vehicles only for carriage on leased vehicles";
        d.type(1001, "ООО \"Демо\"");
        d.type(1005, "BY/123");
        d.type(1006, "190000005");
        d.type(1002, "Минск");
        d.retype(1031, "10000");
        // Dates are typed as bare digits; the field puts in the dots.
        d.type(1017, "01022017");
        d.click(1019);
        EXPECT_TRUE(d.isEnabled(1028));
        EXPECT_TRUE(d.checked(1022)) << "the carnets' issue period";
        d.type(1024, "01012017");
        d.type(1025, "30112017");
        // 30.11.2017 plus 27 months falls in February 2020, which has no 30th, so the date becomes
        // the month's last day, the 29th of a leap year.
        EXPECT_EQ(CString("29.02.2020"), d.text(1014));
        // The click moves to the grid first, so that Insert reaches it and opens the vehicle
        // dialog handled above.
        d.click(1028);
        d.press(VK_INSERT);
        d.click(1053);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        // When OK is refused the dialog is cancelled, so that the modal call returns and the test
        // fails instead of waiting.
        if (!d.ended()) d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    ASSERT_EQ(IDOK, add(0, &list, &account, 0, 0, nullptr));
    EXPECT_TRUE(ui.messages().empty());
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(165, stored.type());
    EXPECT_EQ("1", stored.param("TypeByBenef"));
    // The choice is stored twice: as a number from 0 and as a cross in a box numbered from 1, so
    // TypeByBenef 1 goes with M2. TypeByObl 1 and B2 below pair up in the same way.
    EXPECT_EQ("X", stored.param("M2"));
    EXPECT_EQ("0", stored.param("Books"));
    EXPECT_EQ("29.02.2020", stored.param("ExpDate"));
    EXPECT_EQ("X", stored.param("P1"));
    EXPECT_EQ("MAN", stored.param("Model1"));
    EXPECT_EQ("2015", stored.param("Year1"));
    // An unused vehicle slot is still written, with three blanks in place of the cross and an
    // empty make.
    EXPECT_EQ("   ", stored.param("P2"));
    EXPECT_EQ("", stored.param("Model2"));
    EXPECT_EQ("840", stored.param("CurrCode"));
    EXPECT_EQ("USD", stored.param("CurrISO"));
    EXPECT_EQ("10.000,00", stored.param("AmountCifrStr"));
    EXPECT_EQ("1", stored.param("TypeByObl"));
    EXPECT_EQ("X", stored.param("B2"));
    EXPECT_EQ("3", stored.param("ModeTransfer"));
    EXPECT_EQ("100003167", stored.param("BenefUNP"));
    EXPECT_EQ("", stored.param("IDCopyDraft"));
}

} // namespace
} // namespace jt
