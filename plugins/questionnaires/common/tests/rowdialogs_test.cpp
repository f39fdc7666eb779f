// The kit's row dialogs as a user works them: a refused OK writes
// nothing into the row and keeps the dialog open, Cancel leaves the row as it
// was, OK writes every value; the table text of the rows it made.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/infolineswnd.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "kit_ui.h"
#include "quest_ui.h"

namespace {

struct RowDialogs : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    void SetUp() override {
        MainConnection = &test::database(inst);
        CBankDict::InitDictionary(MainConnection);
    }
};

TEST_F(RowDialogs, ARefusedOkAndCancelLeaveTheRowAsItWas) {
    quest::sBankDetailsRow row;
    row.BankCode = 795;
    std::strcpy(row.BankName, "ОАО \"Демобанк\"");
    row.Account.Set("BY71DEMO30120012345678900933");
    row.CurrCode = 933;
    row.Overturn = 50;
    const struct {
        const char* share;
        bool refused;
    } shares[] = {{"150", true}, {"-5", true}, {"0", false}};
    for (const auto& s : shares) {
        SCOPED_TRACE(s.share);
        ui.clearMessages();
        ui.onDialog(quest::kBankDetailsDialog, [&](test::Dialog& d) {
            EXPECT_EQ(CString("Редактирование"), d.caption());
            d.retype(1063, s.share);
            if (s.refused) ui.answer(IDOK);
            d.click(IDOK);
            EXPECT_EQ(s.refused, !d.ended());
            if (!d.ended()) d.click(IDCANCEL);
        });
        EXPECT_EQ(!s.refused, quest::EditBankDetails(row, 1, nullptr));
        EXPECT_EQ(s.refused ? 50.0 : 0.0, row.Overturn);
        ASSERT_EQ(s.refused ? 1u : 0u, ui.messages().size());
        if (s.refused) {
            EXPECT_EQ(CString("Введите корректное значение % оборота."), ui.messages()[0].text);
        }
    }
}

TEST_F(RowDialogs, ANewRowTakesWhatWasChosenAndTyped) {
    quest::sBankDetailsRow row;
    ui.onDialog(quest::kBankDetailsDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление"), d.caption());
        ui.answer(IDOK);
        d.click(IDOK); // no bank yet
        EXPECT_FALSE(d.ended());
        kit_test::ChooseWith(d, 1061, "Демобанк");
        d.type(1062, "by71demo30120012345678900933");
        kit_test::ChooseWith(d, 1208, "BYN");
        d.retype(1063, "100");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditBankDetails(row, 0, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Выберите банк."), ui.messages()[0].text);
    EXPECT_EQ(795, row.BankCode);
    EXPECT_EQ(933, row.CurrCode);
    quest::Rows<quest::sBankDetailsRow> rows;
    rows.push_back(std::make_unique<quest::sBankDetailsRow>(row));
    CString text;
    ASSERT_TRUE(quest::WriteTable(quest::BankDetailsSpec(), rows, text));
    // The bank as the dictionary names it: its number here, its BIC where banks go by BIC.
    EXPECT_EQ(
        CString("MFOBank=795~NameBank=ОАО \"Демобанк\"~AccBank=BY71 DEMO 3012 0012 3456 7890 0933 "
                "~CurrAccBank=933~CurrAccPrBank=BY71 DEMO 3012 0012 3456 7890 0933  ~OverturnBank=100~"),
        text);
}

// The licence of an activity may end today, not before.
TEST_F(RowDialogs, AnActivitysLicenceEndsTodayAtTheEarliest) {
    char yesterday[Date::StrSize] = {}, today[Date::StrSize] = {};
    Date day(Date().ToLong());
    day.ToStr(today, DATE_DDMMYYYY);
    day -= 1;
    day.ToStr(yesterday, DATE_DDMMYYYY);
    auto digits = [](const char* date) {
        std::string d;
        for (const char* p = date; *p; ++p)
            if (*p >= '0' && *p <= '9') d += *p;
        return d;
    };
    sMainKindActivitiesRow row;
    ui.onDialog(quest::kMainActivityDialog, [&](test::Dialog& d) {
        d.type(1138, "Торговля~");
        d.retype(1139, "100");
        ui.answer(IDOK);
        d.click(IDOK); // the cell separator of the table's text
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.item(1138), ::GetFocus());
        d.retype(1138, "Торговля");
        d.retype(1139, "100");
        d.type(1142, digits(yesterday).c_str());
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(1142, digits(today).c_str());
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditMainKindActivity(row, 0, nullptr));
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString(quest::SeparatorMessage()), ui.messages()[0].text);
    EXPECT_EQ(CString("Дата окончания срока действия лицензии должна быть больше либо равна текущей дате"),
              ui.messages()[1].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), ui.messages()[1].icon());
    EXPECT_EQ(CString("Торговля"), CString(row.MKAActivity));
    EXPECT_EQ(100.0, row.MKAWeight);
    EXPECT_EQ(Date(today, DATE_DDMMYYYY), row.MKAExpiration);
}

// A founder's kind decides what the dialog asks and keeps: a foreign company
// has no taxpayer number, a resident one must give it, a group of persons
// has no address, residency or work place; Cancel changes nothing.
TEST_F(RowDialogs, AFoundersKindDecidesWhatHisRowKeeps) {
    const quest::FundPersonSource none;
    quest::sFundRow row;
    ui.onDialog(quest::kFundDialog, [&](test::Dialog& d) {
        d.click(1283);
        // A company has no person kind, nor its help; the other helps show their pop-ups.
        EXPECT_FALSE(d.isVisible(1117));
        quest_test::ExpectPictures(d, {1116, 1114, 1113, 1115}, IDB_STD_LINE_HELP);
        for (int help : {1116, 1114, 1113, 1115})
            d.click(help);
        EXPECT_EQ(4u, ui.helpCalls().size());
        d.type(1473, "ООО");
        d.type(1022, "Вега");
        d.retype(1024, "50");
        d.click(1038); // a non-resident
        EXPECT_EQ(CString("0"), d.text(1034));
        EXPECT_FALSE(::IsWindowEnabled(d.item(1034)));
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditFund(row, 0, nullptr, none));
    EXPECT_EQ(0, row.TypeFund);
    EXPECT_EQ(1, row.ResidentFund);
    EXPECT_STREQ("", row.UNNFund);
    EXPECT_EQ(CString("ООО \"Вега\""), quest::FundCellText(row));

    ui.onDialog(quest::kFundDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Вега"), d.text(1022));
        d.click(1272); // a resident must give his number
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.item(1034), ::GetFocus());
        d.click(1074); // the group of persons after all: no residency, no address
        EXPECT_FALSE(::IsWindowEnabled(d.item(1272)));
        EXPECT_FALSE(::IsWindowEnabled(d.item(1557)));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(quest::EditFund(row, 1, nullptr, none));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите УНН"), ui.messages()[0].text);
    EXPECT_EQ(0, row.TypeFund) << "cancelled";
    EXPECT_STREQ("Вега", row.NameFund);

    ui.clearMessages();
    ui.onDialog(quest::kFundDialog, [&](test::Dialog& d) {
        d.click(1074);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditFund(row, 1, nullptr, none));
    EXPECT_EQ(2, row.TypeFund);
    EXPECT_STREQ("Физические лица", row.FirstFund);
    EXPECT_EQ(-1, row.ResidentFund);
    EXPECT_EQ(-1, row.WorkPlaceFund);
    EXPECT_STREQ("", row.AddressFund);
    EXPECT_STREQ("", row.NameFund);
    quest::Rows<quest::sFundRow> rows;
    rows.push_back(std::make_unique<quest::sFundRow>(row));
    CString text;
    ASSERT_TRUE(quest::WriteTable(quest::FundSpec(), rows, text));
    EXPECT_NE(-1, text.Find("~FundPrint=Физические лица~ResidentFund=~WorkPlaceFund=-1~"))
        << text.GetString();
}

// The share of currency revenue is a percentage: above 100 is refused with
// its own message and caption; the notes on filling in belong to the revenue
// line alone; without this year's data the second amount is locked.
TEST_F(RowDialogs, AnIncomeLineTakesItsAmountsAsItsKindAllows) {
    struct Host : quest::CInfoHost {
        int noData = 0;
        int& NoCurrentYearData() override { return noData; }
        quest::CInfoLinesWnd* InfoAssets() override { return nullptr; }
        quest::CInfoLinesWnd* InfoIncome() override { return nullptr; }
    } host;
    quest::CInfoLinesWnd income(quest::InfoTable::Income, 1, &host);
    quest::sInfoRow& share = *income.Lines()[3];
    ui.onDialog(quest::kInfoIncomeDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("%"), d.text(1496));
        EXPECT_FALSE(d.isVisible(1591));
        d.retype(1145, "100.01");
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(1145, "100");
        d.retype(1148, "0");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditInfoLine(share, income));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите корректное число процентов, не превышающее 100.00%"), ui.messages()[0].text);
    EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
    EXPECT_STREQ("100.00", share.Sum1);
    EXPECT_STREQ("", share.Sum2) << "0 is no amount";
    income.CalcTotals();
    EXPECT_STREQ("", income.Lines()[0]->Sum1) << "the share is not revenue";

    host.noData = 1;
    ui.onDialog(quest::kInfoIncomeDialog, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isVisible(1591)) << "the revenue line has its notes";
        EXPECT_EQ(CString("(млн.рублей)"), d.text(1496));
        EXPECT_FALSE(::IsWindowEnabled(d.item(1148)));
        d.retype(1145, "1234.5");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditInfoLine(*income.Lines()[1], income));
    EXPECT_STREQ("1234.500", income.Lines()[1]->Sum1);
}

} // namespace
