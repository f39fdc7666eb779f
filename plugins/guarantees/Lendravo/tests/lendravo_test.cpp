// The customs guarantee application: its check rule by rule with the amount
// phrase it prints, and the form as a user fills it: the bank's terms preset
// and locked, the validity following the period of the obligations.
#include <string>
#include <vector>

#include "../customcheck.h"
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

// A complete application that passes the check; the tests lay their few changes over it. Comments
// is filled although IsDraft is "0", so that a passing check can be seen to empty it.
const Values kValid = {{"IsDraft", "0"},
                       {"PrincipalName", "ООО \"Демо\""},
                       {"PrincipalUNP", "190000020"},
                       {"PrincipalAddress", "Минск"},
                       {"PrincipalTel", "+375 17 1234567"},
                       {"BenefName", "Минская таможня"},
                       {"BenefAddress", "Минск"},
                       {"BenefCountry", "112"},
                       {"BenefUNP", "100000001"},
                       {"BankBenefName", "НБ РБ"},
                       {"AmountCifr", "1250"},
                       {"Exp", "0"},
                       {"ExpDate", "31.12.2030"},
                       {"N1", "X"},
                       {"Period", "0"},
                       {"PeriodPO1", "31.12.2025"},
                       {"TypeByObl", "0"},
                       {"TypeBySide", "0"},
                       {"IsTransfer", "0"},
                       {"Lang", "0"},
                       {"Text", "1"},
                       {"ModeTransfer", "3"},
                       {"CommisPrncpl6", "X"},
                       {"Law", "0"},
                       {"Comments", "к проекту"},
                       {"Version", "1"}};

class Lendravo : public JournalTest {
protected:
    // The check prints the country by its name, "БЕЛАРУСЬ" for code 112, so the dictionaries must
    // be filled before a test runs it.
    void SetUp() override {
        CCurrencyDictionary::InitDictionary(MainConnection);
        apptest::InsertCountries();
    }
    sQuery Valid(const Values& changes = {}) {
        return apptest::TypeQuery(lendravo::kQueryType, apptest::With(kValid, changes));
    }
    // The check is run without a parent window. A caller that doesn't care which control was at
    // fault passes nothing, and a local takes the id.
    long Check(sQuery& q, int* control = nullptr) {
        int own = 0, spare = -1;
        return lendravo::CheckQueryInternal(&q, nullptr, control ? control : &own, &spare);
    }
};

TEST_F(Lendravo, TheCheckRefusesEachFaultAtItsControl) {
    // Each case gives the changes to the valid application, the control that must be reported and
    // a part of the message. Some changes only make another field required: M3 set to "X" asks for
    // DocOther, and Period "1" with its start given asks for the end at 1029. Three spaces in N1
    // count as no mark, as that is how an unticked box is stored.
    const std::vector<apptest::Refusal> cases = {
        {{{"PrincipalUNP", "0"}}, 1006, "(PrincipalUNP) не задан"},
        {{{"BenefUNP", "0"}}, 1086, "(BenefUNP) не задан"},
        {{{"AmountCifr", "-1"}}, 1031, "(AmountCifr) не задан"},
        {{{"M3", "X"}}, 1021, "(DocOther) не задан"},
        {{{"N1", "   "}}, 1022, "Не выбрано ни одного значения обязательств"},
        {{{"Period", "1"}, {"PeriodS2", "01.01.2025"}}, 1029, "(PeriodPO2) не задан"},
        {{{"Exp", ""}}, 1014, "(Exp) не задан"},
        {{{"ModeTransfer", "4"}, {"ModeTransferHandFio", "Иванов"}}, 1058, "(ModeTransferHandDoc) не задан"},
        {{{"Law", "3"}}, 1080, "(Law) не задан"},
    };
    apptest::ExpectRefusals(
        ui, lendravo::kQueryType, kValid, cases, [&](sQuery& q, int* control) { return Check(q, control); },
        "2");
    // Another country's "0" is emptied and passes.
    sQuery other = Valid({{"BenefCountry", "643"}, {"BenefUNP", "0"}});
    ui.clearMessages();
    EXPECT_EQ(1, Check(other));
    // With country 112 the same "0" is refused at control 1086, as in the cases above.
    EXPECT_EQ("", Param(other, "BenefUNP"));
}

TEST_F(Lendravo, AnAcceptedApplicationPrintsItsAmountPhrase) {
    sQuery q = Valid();
    ASSERT_EQ(1, Check(q));
    const std::string phrase = Param(q, "AmountStr");
    // Position 0 means that the phrase has to begin with this text. The amount 1250 comes out as
    // "1.250,00", with a dot for the thousands and a comma before the cents. The conversion to
    // UTF-8 serves only the failure message.
    EXPECT_EQ(0u, phrase.find("Эквивалент EUR1.250,00 по официальному курсу"))
        << Cp1251ToUtf8(phrase.c_str());
    EXPECT_EQ(' ', phrase.back());
    EXPECT_EQ("Копия", Param(q, "TypeOfDoc"));
    EXPECT_EQ("", Param(q, "Comments"));
    EXPECT_EQ("Минск, БЕЛАРУСЬ", Param(q, "BenefAddressWCountry"));

    // Two parameters are enough for a draft: the fields required of a final application are not
    // asked for, and the comment stays.
    sQuery draft = apptest::TypeQuery(lendravo::kQueryType, {{"IsDraft", "1"}, {"Comments", "проверить"}});
    ASSERT_EQ(1, Check(draft));
    EXPECT_EQ("ПРОЕКТ", Param(draft, "TypeOfDoc"));
    EXPECT_EQ("проверить", Param(draft, "Comments"));
}

TEST_F(Lendravo, ANewApplicationKeepsTheBanksTermsAndDerivesItsValidity) {
    CPluginModule module(session.installation().path("Res/Lendravo.so").GetString());
    // With no parameters given, whatever the dialog shows at first comes from the form's own
    // defaults.
    sQuery empty = apptest::TypeQuery(lendravo::kQueryType, {});
    std::vector<CParam> list = apptest::TypeParams(empty);
    // The handler has to be in place before the entry point is called below, because that call
    // opens dialog 129 and returns only when it has closed.
    ui.onDialog(129, [&](test::Dialog& d) {
        // The dialog's reminder text shares its id with the form's first field.
        test::Dialog f(d.item(130));
        EXPECT_FALSE(d.isEnabled(1050)) << "delivery is the bank's term";
        EXPECT_TRUE(d.checked(1053));
        EXPECT_FALSE(d.isEnabled(1085));
        f.type(1001, "ООО \"Демо\"");
        f.type(1006, "190000005");
        f.type(1004, "Минск");
        f.type(1005, "+375 17 1234567");
        f.type(1008, "Минская таможня");
        f.type(1009, "Минск");
        EXPECT_EQ(CString("0"), d.text(1086));
        // The field already shows "0", so the text is replaced and not typed into.
        f.retype(1086, "100000007");
        f.type(1011, "НБ РБ");
        f.retype(1031, "200000");
        f.click(1022);
        EXPECT_TRUE(d.checked(1018)) << "the carrier's regulation follows";
        // The end date stays closed until its radio button is chosen.
        EXPECT_FALSE(d.isEnabled(1027));
        f.click(1025);
        EXPECT_TRUE(d.isEnabled(1027));
        // The last day of February in a leap year is the edge case: 29.02.2028 plus five years has
        // no such day in 2033, so the validity falls back to 28.02.2033.
        f.type(1027, "29022028");
        EXPECT_EQ(CString("28.02.2033"), d.text(1016)) << "the period's end plus five years";
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        // A refused OK leaves the dialog open. Cancelling it then lets the entry point return, so
        // the test fails and doesn't hang.
        if (!d.ended()) d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    ASSERT_EQ(IDOK, add(0, &list, &account, 0, 0, nullptr));
    EXPECT_TRUE(ui.messages().empty());
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(166, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("112", stored.param("BenefCountry"));
    // The stored amount has a decimal point and no grouping, unlike the printed phrase.
    EXPECT_EQ("200000.00", stored.param("AmountCifr"));
    EXPECT_EQ("28.02.2033", stored.param("ExpDate"));
    EXPECT_EQ("X", stored.param("A1"));
    EXPECT_EQ("3", stored.param("ModeTransfer"));
    EXPECT_EQ("X", stored.param("K4"));
    EXPECT_EQ("X", stored.param("CommisPrncpl6"));
    // An unticked box is stored as three spaces, not as an empty value.
    EXPECT_EQ("   ", stored.param("CommisPrncpl1"));
    EXPECT_EQ("1", stored.param("Text"));
    // Nobody clicked this document: it was ticked along with the carrier's obligation, 1022.
    EXPECT_EQ("X", stored.param("M1"));
    EXPECT_EQ("   ", stored.param("M2"));
    EXPECT_EQ("2", stored.param("Version"));
    EXPECT_EQ("", stored.param("IDCopyDraft"));
}

} // namespace
} // namespace jt
