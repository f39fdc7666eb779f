// The Russian bank directory as the forms make it: "CStdRUSBicForms" of
// "Jentravel.dll" through the class loader, a look-up by BIC on the database,
// and the choice dialog typed into as a user would.
#include <gtest/gtest.h>

#include <cstring>

#include "outside/iverwold/bankchoice.h"
#include "outside/jentravel/jentravel.h"
#include "pluginlib/classloader.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/window/window.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

constexpr UINT kChoice = 21501;

// Gives each test a loaded directory and a zeroed record, since the caller has to clear the record
// before a call. A failed assertion in SetUp skips the test body, so dir is not null there.
class RusDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        ASSERT_EQ(1, loader.LoadClass("CStdRUSBicForms", "Jentravel.dll")) << loader.GetErrorText().str();
        dir = loader.Get<CStdRUSBicForms>();
        ASSERT_NE(nullptr, dir);
        std::memset(&record, 0, sizeof record);
    }
    // The database goes away with inst after this call, so the global must not keep pointing to
    // it.
    void TearDown() override { MainConnection = nullptr; }
    // Asks the list box itself, so the number is that of the rows left by the filter.
    static LRESULT Count(test::Dialog& d) { return ::SendMessage(d.item(bankdir::IDC_BANKS), LB_GETCOUNT, 0, 0); }

    test::Installation inst;
    test::ScriptedUi ui;
    CClassLoader loader;
    CStdRUSBicForms* dir = nullptr;
    sRusBankRecord record{};
};

TEST_F(RusDirectory, LookUpByBic) {
    const struct {
        const char* bic;
        long result;
        const char* name;
    } cases[] = {
        {"044525225", 1, "ПАО СБЕРБАНК"},
        {"044525187", 1, "БАНК ВТБ (ПАО)"},
        {"044525999", 0, ""},
        {"04452522", 0, ""}, // a code cut short is not a prefix search
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bic);
        // The directory fills the record only on a hit. Without this, the name found for 044525187
        // would still stand when 044525999 is expected to leave "".
        std::memset(&record, 0, sizeof record);
        std::strcpy(record.BIC, c.bic);
        int out = 0;
        EXPECT_EQ(c.result, dir->FindBank(&record, &out, nullptr, nullptr));
        EXPECT_STREQ(c.name, record.Name);
    }
    std::memset(&record, 0, sizeof record);
    std::strcpy(record.BIC, "044525225");
    int out = 0;
    // The cases above pass a null connection; this call names it, so both ways to the database are
    // covered.
    ASSERT_EQ(1, dir->FindBank(&record, &out, nullptr, MainConnection));
    EXPECT_STREQ("30101810400000000225", record.KorAcc);
    EXPECT_STREQ("Г", record.SettlementType);
    EXPECT_STREQ("МОСКВА", record.Settlement);
}

TEST_F(RusDirectory, TheUserNarrowsTheListByTypingAndChoosesABank) {
    ui.onDialog(kChoice, [](test::Dialog& d) {
        EXPECT_EQ(4, Count(d));
        // The typed word is in lower case and the names are in capitals, so this holds only if the
        // filter folds Cyrillic letters as well as Latin ones.
        d.type(bankdir::IDC_FILTER, "сбербанк"); // Cyrillic, without case
        EXPECT_EQ(3, Count(d));
        // The new text replaces the old one and matches the place, not the name: ЕГОРЛЫКСКАЯ is in
        // Settlement.
        d.retype(bankdir::IDC_FILTER, "егорлык");
        EXPECT_EQ(1, Count(d));
        // The row text joins type and place with a dot, "СТ-ЦА" and "ЕГОРЛЫКСКАЯ", while the
        // record below returns them apart.
        d.choose(bankdir::IDC_BANKS, "046015602  ЮГО-ЗАПАДНЫЙ БАНК ПАО СБЕРБАНК, СТ-ЦА.ЕГОРЛЫКСКАЯ");
        d.click(IDOK);
    });
    long out = 0;
    ASSERT_EQ(1, dir->SelectBank(&record, &out, nullptr));
    EXPECT_STREQ("046015602", record.BIC);
    EXPECT_STREQ("30101810600000000602", record.KorAcc);
    EXPECT_STREQ("ЮГО-ЗАПАДНЫЙ БАНК ПАО СБЕРБАНК", record.Name);
    EXPECT_STREQ("СТ-ЦА", record.SettlementType);
    EXPECT_STREQ("ЕГОРЛЫКСКАЯ", record.Settlement);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RusDirectory, ADoubleClickOnARowTakesIt) {
    ui.onDialog(kChoice, [](test::Dialog& d) {
        // Narrowing to one row first makes the first row the bank that is expected below.
        d.type(bankdir::IDC_FILTER, "втб");
        ASSERT_EQ(1, Count(d));
        orn::wnd::DoubleClick(d.item(bankdir::IDC_BANKS), POINT{10, 4}); // on the first row
        d.pump();
    });
    long out = 0;
    // No OK is clicked in the script, so a result of 1 shows that the double click alone closed
    // the dialog with a choice.
    ASSERT_EQ(1, dir->SelectBank(&record, &out, nullptr));
    EXPECT_STREQ("044525187", record.BIC);
}

TEST_F(RusDirectory, CancelLeavesTheRecordEmpty) {
    ui.onDialog(kChoice, [](test::Dialog& d) {
        d.type(bankdir::IDC_FILTER, "москва");
        // Rows are left to choose from, so the empty record below is due to Cancel and not to an
        // empty list.
        EXPECT_EQ(2, Count(d));
        d.click(IDCANCEL);
    });
    long out = 0;
    EXPECT_NE(1, dir->SelectBank(&record, &out, nullptr));
    EXPECT_STREQ("", record.BIC);
    EXPECT_STREQ("", record.Name);
}

} // namespace
