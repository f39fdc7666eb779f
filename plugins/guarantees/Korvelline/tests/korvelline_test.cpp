// The customs guarantee amendment: its check rule by rule with the print
// values, and the application as a user makes it in the journal: the fixed
// parts preset and locked, the obligations, the period with the validity it
// gives, stored and printed.
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "plugins/guarantees/tests/amendwindow.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// Fixture for the amendment module, which is set up by name before each test. Tests that probe a
// rule start from Valid() and change a few values, so the result can be put down to those values.
class Korvelline : public guarantees::AmendWindow {
protected:
    void SetUp() override { SetUpModule("Korvelline"); }
    // A final, not draft, query of type 169 that passes the check as it stands. An option that is
    // off holds three spaces, not an empty text. Amount "1" and Curr "1" leave out the old and new
    // amounts and currencies, which is why the cases below turn Amount or Curr to "0" to reach
    // AmountOld, AmountNew and CurrOldCode.
    static sQuery Valid() {
        return Make(169, {{"IsDraft", "0"},
                          {"PrincipalName", "ООО \"Демо\""},
                          {"PrincipalUNP", "190000020"},
                          {"PrincipalAddress", "г. Минск, ул. Первая, 1"},
                          {"PrincipalTel", "+375 17 1234567"},
                          {"BenefName", "Государственный таможенный комитет"},
                          {"BenefAddress", "г. Минск, ул. Таможенная, 2"},
                          {"BenefCountry", "112"},
                          {"BenefUNP", "100000007"},
                          {"BankBenefName", "Национальный банк"},
                          {"NumGuaranty", "T-3"},
                          {"DateGuaranty", "12.01.2012"},
                          {"CurrCode", "933"},
                          {"AmountCifr", "1500000.00"},
                          {"F1", "X"},
                          {"L1", "X"},
                          {"F2", "   "},
                          {"F3", "   "},
                          {"Exp", "0"},
                          {"ExpDateOld", "12.01.2018"},
                          {"ExpDateNew", "12.01.2019"},
                          {"Amount", "1"},
                          {"Curr", "1"},
                          {"Period", "0"},
                          {"PeriodOldS", "12.01.2012"},
                          {"PeriodOldPO", "12.01.2013"},
                          {"PeriodNewS", "12.01.2012"},
                          {"PeriodNewPO", "12.01.2014"},
                          {"D1", "   "},
                          {"D2", "   "},
                          {"D3", "X"},
                          {"ModeTransfer", "3"},
                          {"CommisPrncpl6", "X"}});
    }
};

TEST_F(Korvelline, TheCheckRefusesTheFirstFailingRule) {
    // Each row is laid over a new Valid() and must be refused with the text in shown: a
    // parameter's name in brackets, or a sentence where a group of options is at fault. Rows with
    // several values clear the way to the rule meant: AmountOld "100.00" satisfies its own rule,
    // so that AmountNew "-200.00" is the one refused.
    const struct {
        std::vector<std::pair<const char*, const char*>> values;
        const char* shown;
    } cases[] = {
        {{{"PrincipalUNP", "0"}}, "(PrincipalUNP)"},
        {{{"PrincipalTel", ""}}, "(PrincipalTel)"},
        {{{"BenefUNP", "0"}}, "(BenefUNP)"},
        {{{"AmountCifr", "0"}}, "(AmountCifr)"},
        {{{"AmountCifr", "-100.00"}}, "(AmountCifr)"},
        {{{"Amount", "0"}, {"AmountOld", "-100.00"}, {"AmountNew", "200.00"}}, "(AmountOld)"},
        {{{"Amount", "0"}, {"AmountOld", "100.00"}, {"AmountNew", "-200.00"}}, "(AmountNew)"},
        {{{"F1", ""}, {"F2", ""}, {"F3", ""}}, "Не выбран ни один вариант изменения обязательств"},
        // A blank kind is no kind.
        {{{"L1", " "}}, "Не выбран ни один вариант прежних изменений"},
        {{{"F2", "X"}}, "Не выбран ни один вариант новых изменений"},
        {{{"Amount", "0"}, {"AmountOld", "0.00"}}, "(AmountOld)"},
        {{{"Amount", "3"}}, "(Amount)"},
        {{{"Curr", "0"}}, "(CurrOldCode)"},
        {{{"PeriodNewPO", ""}}, "(PeriodNewPO)"},
        {{{"ExpDateNew", ""}}, "(ExpDateNew)"},
        {{{"ModeTransfer", "9"}}, "(ModeTransfer)"},
        {{{"ModeTransfer", "5"}}, "(ModeTransferOther)"},
        {{{"CommisBenef7", "X"}}, "(CommisBenefOther)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        sQuery q = Valid();
        for (const auto& [name, value] : c.values)
            SetValue(q, name, value);
        EXPECT_EQ(-11, Run(q));
        // One message and no more: the check stops at the first refusal. This is an assertion
        // because the next line reads that message.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(std::string::npos, Raw().find(c.shown)) << Message();
    }
    // A draft passes empty; the same without the mark fails at the principal.
    sQuery q = Make(169, {{"IsDraft", "1"}, {"Comments", "проверьте"}});
    ASSERT_EQ(1, Run(q)) << Message();
    EXPECT_EQ("ПРОЕКТ", Param(q, "TypeOfDoc"));
    EXPECT_EQ("проверьте", Param(q, "Comments"));
    SetValue(q, "IsDraft", "0");
    EXPECT_EQ(-11, Run(q));
    EXPECT_NE(std::string::npos, Raw().find("(PrincipalName)"));
}

TEST_F(Korvelline, APassingAmendmentGetsItsPrintValues) {
    sQuery q = Valid();
    SetValue(q, "BenefAddress", "г. Минск");
    // Seeded so that the empty Comments expected below prove that the check wipes them on a final
    // query.
    SetValue(q, "Comments", "старое");
    ASSERT_EQ(1, Run(q)) << Message();
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_EQ("Копия", Param(q, "TypeOfDoc"));
    EXPECT_EQ("", Param(q, "Comments"));
    EXPECT_EQ("BYN", Param(q, "CurrISO"));
    // 1500000.00 is printed with points between the thousands and a comma before the decimals. The
    // amount in words is tested only for its million, which leaves the rest of the wording free.
    EXPECT_EQ("1.500.000,00", Param(q, "AmountCifrStr"));
    EXPECT_NE(std::string::npos, Param(q, "AmountStr").find("миллион"));
    EXPECT_EQ("г. Минск, Беларусь", Param(q, "BenefAddressWCountry"));
    // An address that names the country already keeps it once.
    SetValue(q, "BenefAddress", "Республика БЕЛАРУСЬ, г. Минск");
    // The second run finds the print values of the first still in q; the expected text shows that
    // the address is rebuilt from BenefAddress, not added to. The capitals show that the country
    // is sought without regard to case.
    ASSERT_EQ(1, Run(q));
    EXPECT_EQ("Республика БЕЛАРУСЬ, г. Минск", Param(q, "BenefAddressWCountry"));
}

TEST_F(Korvelline, AnUnreadableDateOrAmountOpensEmptyWithAWarning) {
    sQuery q = Valid();
    SetValue(q, "DateGuaranty", "31.02.2012");
    SetValue(q, "AmountCifr", "много");
    std::vector<CParam> params = ListOf(q);
    // The entry point is fetched by name, so the compiler can't compare this cast with the
    // exported function: a change of its parameters has to be repeated here by hand.
    auto addEdit = reinterpret_cast<int (*)(int, std::vector<CParam>*, Account*, long, long, CWnd*)>(
        GetProcAddress(Module("Korvelline"), "AddEditQuery"));
    ASSERT_NE(nullptr, addEdit);
    ui.clearMessages();
    // Registered before the call, because the dialog runs and closes inside addEdit. The bad date
    // shows empty and the bad amount zero, while the readable T-3 is still filled in: one bad
    // value doesn't stop the rest. Cancelling closes the dialog, and IDCANCEL comes back as the
    // result.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString(""), d.text(1016));
        EXPECT_EQ(CString("0.00"), d.text(1031));
        EXPECT_EQ(CString("T-3"), d.text(1013));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, addEdit(1, &params, nullptr, 5, 16, main));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ("Ошибка при инициализации параметра(ов):DateGuaranty AmountCifr ", Raw());
    EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
}

TEST_F(Korvelline, ACopyOfAnOldRoubleGuaranteeIsMadeInTheNewRoubles) {
    sQuery q = Valid();
    SetValue(q, "CurrCode", "974");
    std::vector<CParam> params = ListOf(q);
    auto addEdit = reinterpret_cast<int (*)(int, std::vector<CParam>*, Account*, long, long, CWnd*)>(
        GetProcAddress(Module("Korvelline"), "AddEditQuery"));
    ASSERT_NE(nullptr, addEdit);
    const bool denominated = IsDenomination(MainConnection) == 1;
    // Mode 2 makes a copy, mode 1 opens the guarantee as stored. Both rounds get the same params
    // and the copy goes first, so on a denominated database the BYR expected afterwards also shows
    // that the cancelled copy left their currency alone.
    for (const auto& [mode, shown] : {std::pair{2, denominated ? "BYN" : "BYR"}, std::pair{1, "BYR"}}) {
        // The capture is written shown = shown because C++17 doesn't let a lambda capture a
        // structured binding directly.
        ui.onDialog(129, [shown = shown](test::Dialog& d) {
            EXPECT_NE(-1, d.text(1030).Find(shown)) << shown;
            d.click(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, addEdit(mode, &params, nullptr, 5, 16, main));
    }
}

TEST_F(Korvelline, AnAmendmentIsMadeInTheJournalStoredAndPrinted) {
    OpenJournal();
    NewFromJournal("169 - Заявление на изменение условий таможенной гарантии", [&](test::Dialog& d) {
        // The fixed parts: preset and locked.
        EXPECT_EQ(1, d.checked(1015));
        EXPECT_EQ(1, d.checked(1050));
        EXPECT_EQ(1, d.checked(1038));
        EXPECT_EQ(1, d.checked(1064));
        EXPECT_EQ(1, d.checked(1058));
        for (int id : {1085, 1030, 1037, 1038, 1020, 1028, 1061, 1064, 1058, 1044})
            EXPECT_FALSE(d.isEnabled(id)) << id;
        // Locked until the option they belong to is chosen: 1022 opens after 1002 and 1035 after
        // 1033, and the dates 1042, 1043 and 1045 are typed only once 1019 is clicked.
        for (int id : {1022, 1035, 1036, 1042, 1043, 1045, 1047, 1079})
            EXPECT_FALSE(d.isEnabled(id)) << id;
        EXPECT_NE(-1, d.text(1085).Find("Беларусь"));
        EXPECT_NE(-1, d.text(1030).Find(GetGlobalData()->NatCurrency == 933 ? "BYN" : "BYR"));
        d.type(1001, "ООО \"Демо\"");
        d.type(1006, "190000020");
        d.type(1004, "г. Минск");
        d.type(1005, "+375171234567");
        d.type(1008, "ГТК");
        d.type(1009, "г. Минск, ул. Таможенная, 2");
        d.retype(1086, "100000007");
        d.type(1011, "Национальный банк");
        d.type(1013, "T-3");
        d.type(1016, "12012012");
        d.retype(1031, "1500000");
        // The old obligations open their kinds and take back "не требуется".
        d.click(1002);
        EXPECT_EQ(0, d.checked(1015));
        EXPECT_TRUE(d.isEnabled(1022));
        d.click(1022);
        // The period gives the validity five years after each end.
        d.click(1019);
        EXPECT_EQ(1, d.checked(1020));
        d.type(1042, "12012012");
        // The start date is typed once: 1044 stays locked and repeats 1042.
        EXPECT_EQ(CString("12.01.2012"), d.text(1044));
        d.type(1043, "29022016");
        // 29.02.2016 plus five years would fall on 29.02.2021, a day that doesn't exist, so the
        // validity ends on the 28th.
        EXPECT_EQ(CString("28.02.2021"), d.text(1028));
        d.type(1045, "12012017");
        EXPECT_EQ(CString("12.01.2022"), d.text(1029));
        // Ctrl+R clears an option and runs its rule; a lone "не требуется" stays.
        d.click(1033);
        EXPECT_TRUE(d.isEnabled(1035));
        d.press('R', test::Ctrl);
        d.pump();
        EXPECT_EQ(0, d.checked(1033));
        EXPECT_FALSE(d.isEnabled(1035));
        d.click(1050);
        d.press('R', test::Ctrl);
        d.pump();
        EXPECT_EQ(1, d.checked(1050));
        d.click(1034);
        d.click(IDOK);
        // A refused OK would leave the dialog open, so its end shows that the check accepted the
        // values; otherwise the messages give the reason.
        EXPECT_TRUE(d.ended()) << Messages();
    });
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(169, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("X", stored.param("F1"));
    EXPECT_EQ("X", stored.param("L1"));
    EXPECT_EQ("   ", stored.param("F3"));
    EXPECT_EQ("28.02.2021", stored.param("ExpDateOld"));
    EXPECT_EQ("X", stored.param("K1"));
    EXPECT_EQ("X", stored.param("A1"));
    EXPECT_EQ("X", stored.param("B2"));
    EXPECT_EQ("X", stored.param("C2"));
    EXPECT_EQ("X", stored.param("E4"));
    EXPECT_EQ("X", stored.param("CommisPrncpl6"));
    EXPECT_EQ("112", stored.param("BenefCountry"));
    EXPECT_EQ("", stored.param("AmountOldStr"));
    EXPECT_EQ("1.500.000,00", stored.param("AmountCifrStr"));
    EXPECT_EQ("2", stored.param("Version"));
    const std::string printed = PrintFirstRow();
    // The printed text is in code page 866, so the address is converted before the search.
    EXPECT_NE(std::string::npos, printed.find(Cp1251ToCp866("г. Минск, ул. Таможенная, 2"))) << Messages();
}

} // namespace
} // namespace jt
