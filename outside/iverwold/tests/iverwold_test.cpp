// The SWIFT code directory as the forms and the check make it: "CStdSWIFTForms"
// of "Iverwold.dll" through the class loader, a look-up by BIC on the
// database, and the choice dialog typed into as a user would.
#include <gtest/gtest.h>

#include <cstring>

#include "outside/iverwold/iverwold.h"
#include "outside/iverwold/bankchoice.h"
#include "pluginlib/classloader.h"
#include "platform/marvosql/marvosql.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

constexpr UINT kChoice = 21500;

// The module is loaded afresh for every test. A failed assertion in SetUp makes gtest skip the
// test body, so the tests can use dir without checking it for null.
class SwiftDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        ASSERT_EQ(1, loader.LoadClass("CStdSWIFTForms", "Iverwold.dll")) << loader.GetErrorText().str();
        dir = loader.Get<CStdSWIFTForms>();
        ASSERT_NE(nullptr, dir);
        ClearSwiftBankRecord(record);
    }
    // MainConnection is a global, while the database it points to belongs to this test's inst,
    // which is destroyed after TearDown. Resetting it keeps a dangling pointer from reaching the
    // next test.
    void TearDown() override { MainConnection = nullptr; }
    static LRESULT Count(test::Dialog& d) { return ::SendMessage(d.item(bankdir::IDC_BANKS), LB_GETCOUNT, 0, 0); }

    test::Installation inst;
    test::ScriptedUi ui;
    CClassLoader loader;
    CStdSWIFTForms* dir = nullptr;
    sSwiftBankRecord record{};
};

// The branch takes part in the match: DEUTDEFF501 gives 0 and does not fall back to the head
// office, although DEUTDEFF finds it.
TEST_F(SwiftDirectory, LookUpByBicWithItsBranch) {
    const struct {
        const char* bic;
        long result;
        const char *branch, *name;
    } cases[] = {
        {"DEUTDEFF", 1, "XXX", "DEUTSCHE BANK AG"},      // no branch: the head office
        {"DEUTDEFFXXX", 1, "XXX", "DEUTSCHE BANK AG"},
        {"DEUTDEFF500", 1, "500", "DEUTSCHE BANK AG (FILIALE FRANKFURT)"},
        {"DEUTDEFF501", 0, "501", ""},                  // a branch the directory lacks
        {"NOSUCHXX", 0, "XXX", ""},
        {"", 0, "XXX", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bic);
        // Refilling the record empties Name, so the "" expected on a miss cannot be met or spoiled
        // by the case before. DEUTDEFF500 is split here into BIC "DEUTDEFF" and Branch "500".
        SetSwiftBankRecordBIC(record, c.bic);
        EXPECT_STREQ(c.branch, record.Branch);
        int out = 0;
        EXPECT_EQ(c.result, dir->FindBank(&record, &out, nullptr, MainConnection));
        EXPECT_STREQ(c.name, record.Name);
    }
    // A null connection is the main one; city and address come along.
    SetSwiftBankRecordBIC(record, "COBADEFF");
    int out = 0;
    ASSERT_EQ(1, dir->FindBank(&record, &out, nullptr, nullptr));
    EXPECT_STREQ("FRANKFURT AM MAIN", record.City);
    EXPECT_STREQ("KAISERPLATZ", record.Address);
}

// The record is filled with a non-zero byte first, so that a cleared byte and an untouched one can
// be told apart.
TEST_F(SwiftDirectory, ClearingEmptiesTheTextsAndKeepsTheOtherBytes) {
    std::memset(&record, 'A', sizeof record);
    ClearSwiftBankRecord(record);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    // These are the first bytes of the texts, the repeated spans counted one by one (266 + 71 =
    // 337, 408 + 36 = 444), and samples of the five bytes from 588 to 592.
    for (size_t at : {0u, 9u, 13u, 119u, 155u, 160u, 266u, 337u, 408u, 444u, 480u, 516u, 552u, 588u, 589u, 592u,
                      595u, 676u})
        EXPECT_EQ(0, bytes[at]) << at;
    // Second bytes of texts, and 593 and 594, the two bytes of Reserved588 that lie past the five
    // cleared ones.
    for (size_t at : {1u, 10u, 14u, 593u, 594u, 596u})
        EXPECT_EQ('A', bytes[at]) << at;
    EXPECT_GE(sizeof record, 677u);
}

TEST_F(SwiftDirectory, TheUserNarrowsTheListByTypingAndChoosesABank) {
    // The script has to be registered before SelectBank, because that call returns only when its
    // modal dialog has closed.
    ui.onDialog(kChoice, [](test::Dialog& d) {
        EXPECT_EQ(5, Count(d));
        d.type(bankdir::IDC_FILTER, "commerz"); // without case
        EXPECT_EQ(1, Count(d));
        d.choose(bankdir::IDC_BANKS, "COBADEFFXXX  COMMERZBANK AG, FRANKFURT AM MAIN");
        d.click(IDOK);
    });
    long out = 0;
    ASSERT_EQ(1, dir->SelectBank(&record, &out, nullptr));
    EXPECT_STREQ("COBADEFF", record.BIC);
    EXPECT_STREQ("XXX", record.Branch);
    EXPECT_STREQ("COMMERZBANK AG", record.Name);
    EXPECT_STREQ("FRANKFURT AM MAIN", record.City);
    EXPECT_STREQ("KAISERPLATZ", record.Address);

    // Enter takes the first row that is left; the filter matches the code too.
    ClearSwiftBankRecord(record);
    // The row's code is BIC and branch run together, so "DEUTDEFF5" fits DEUTDEFF500 but not
    // DEUTDEFFXXX.
    ui.onDialog(kChoice, [](test::Dialog& d) {
        d.type(bankdir::IDC_FILTER, "DEUTDEFF5");
        ASSERT_EQ(1, Count(d));
        d.press(VK_RETURN);
    });
    ASSERT_EQ(1, dir->SelectBank(&record, &out, nullptr));
    EXPECT_STREQ("500", record.Branch);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SwiftDirectory, NothingMatchingOrCancelLeavesTheRecordEmpty) {
    ui.onDialog(kChoice, [](test::Dialog& d) {
        d.type(bankdir::IDC_FILTER, "no such bank");
        EXPECT_EQ(0, Count(d));
        // With no row left there is nothing to take, so OK must be disabled and Cancel is the way
        // out.
        EXPECT_FALSE(d.isEnabled(IDOK));
        d.click(IDCANCEL);
    });
    long out = 0;
    EXPECT_NE(1, dir->SelectBank(&record, &out, nullptr));
    EXPECT_STREQ("", record.BIC);
    EXPECT_STREQ("", record.Name);
}

TEST_F(SwiftDirectory, WithoutTheDatabaseTheChoiceSaysSoAndChoosesNothing) {
    MainConnection = nullptr;
    // The answer to the message box is set beforehand, since SelectBank waits for it.
    ui.answer(IDOK);
    long out = 0;
    EXPECT_NE(1, dir->SelectBank(&record, &out, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
    EXPECT_EQ(UINT(MB_ICONERROR), ui.messages()[0].icon());
    EXPECT_NE(-1, ui.messages()[0].text.Find("справочник SWIFT-кодов"));
    EXPECT_TRUE(ui.dialogs().empty());
    // A null connection falls back to MainConnection, which is null here too, so even a code the
    // directory has must not be found.
    SetSwiftBankRecordBIC(record, "DEUTDEFF");
    int found = 0;
    EXPECT_NE(1, dir->FindBank(&record, &found, nullptr, nullptr));
}

// Uses no fixture, as the refusal comes from the class name alone and needs no database.
TEST(SwiftDirectoryModule, OffersOnlyItsOwnClass) {
    test::Installation inst;
    CClassLoader loader;
    EXPECT_EQ(0, loader.LoadClass("CStdRUSBicForms", "Iverwold.dll"));
    EXPECT_NE(-1, loader.GetErrorText().Find("Неизвестный класс - CStdRUSBicForms"));
}

} // namespace
