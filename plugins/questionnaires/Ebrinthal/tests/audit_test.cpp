// A legal entity's questionnaire whose stored answers pass every rule, opened
// from the journal and stored with OK: the pages read each answer and write it
// back as the check reads it, so the whole check passes on OK and the print
// texts are stored with the answers.
#include <string>
#include <utility>
#include <vector>

#include "../resource.h"
#include "guarantor_journal.h"
#include "guarantor_ui.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"

namespace jt {
namespace {

using Answers = std::vector<std::pair<const char*, const char*>>;

// What a company that passes the check answered, besides what the pages
// take from their defaults.
const Answers kCompanyAnswers = {
    {"TypeFormQnLP", "0"},
    {"CreditName", "ООО \"Заемщик\""},
    {"BondGoods", "1"},
    {"HttpAddress", "www.demo.by"},
    {"LegalClientNameAn", "1"},
    {"LegalClientNameOth", "0"},
    {"LegalClientName", "Общество с ограниченной ответственностью"},
    {"ClientName", "Демо"},
    {"ResidentCode", "0"},
    {"CountryLegal", "112"},
    {"TypeLocalLegal", "700"},
    {"LocalityLegal", "Минск"},
    {"TypeStreetLegal", "900"},
    {"StreetLegal", "Ленина"},
    {"TypeFlatLegal", "0"},
    {"CountryFactual", "112"},
    {"TypeLocalFactual", "700"},
    {"LocalityFactual", "Минск"},
    {"FactualIsLegal", "1"},
    {"LegalTel1", "+375 171234567"},
    {"RegOrgan", "1"},
    {"UNP", "190000001"},
    {"DateReg", "01.02.2015"},
    {"DateBeginActivity", "01.03.2015"},
    {"RegNum", "123"},
    {"Fund1", "1000.00"},
    {"FundCur1", "933"},
    {"Fund2", "1000.00"},
    {"FundCur2", "933"},
    {"_TableFund",
     "TypeFund=1~TypeFiz=1~TypeDocFund=1~ResidentFund=резидент~WorkPlaceFund=0~PercentFund=100~"},
    {"IsOtherOrganiz", "0"},
    {"_TableBankDetails",
     "MFOBank=795~NameBank=ОАО \"Демобанк\"~AccBank=BY71DEMO30120012345678900933~CurrAccBank=933~"
     "OverturnBank=100~"},
    {"HasBranch", "1"},
    {"InsiderCode", "1"},
    {"ClOtherVHGBCheck", "0"},
    {"RelatedCompany", "1"},
    {"SecondNameD", "Иванов"},
    {"FirstNameD", "Иван"},
    {"PatronymicD", "Иванович"},
    {"CountryD", "112"},
    {"BirthdayD", "15.03.1975"},
    {"PlaceBirthdayD", "112"},
    {"PlaceD", "Минск"},
    {"TypeDocD", "1"},
    {"SeriesD", "MP1234567"},
    {"PersonalNumberD", "3150375A001PB1"},
    {"IssuedD", "РУВД"},
    {"DateGiveD", "10.05.2015"},
    {"CountryAdrD", "112"},
    {"TypeLocalityD", "700"},
    {"LocalityD", "Минск"},
    {"TypeStreetD", "900"},
    {"StreetD", "Ленина"},
    {"HouseD", "5"},
    {"CountryAdrD2", "112"},
    {"TypeLocalD2", "700"},
    {"LocalityD2", "Минск"},
    {"TelMobD", "+375 291234567"},
    {"TelWorkD", "+375 171234567"},
    {"EducationD", "2"},
    {"YearReleaseD", "1997"},
    {"HaveOrganizD", "0"},
    {"PositionD", "Директор"},
    {"DateAppointmentD", "01.03.2015"},
    {"TotalExpYD", "20"},
    {"CurrentExpYD", "10"},
    {"ExpOrganizD", "2"},
    {"HaveB", "0"},
    {"DesisionToForm", "Решение № 1"},
    {"OrderToJoinPost", "Приказ № 1"},
    {"Type1", "2"},
    {"FIO1Sur", "Петров"},
    {"FIO1Name", "Петр"},
    {"Position1", "Экономист"},
    {"MobTel1Face1", "+375 291234567"},
    {"Quest1Face1", "1"},
    {"EmpQuantityLastYear", "12"},
    {"_TableMKA", "MKAActivity=Торговля~MKAWeight=100~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~"},
    {"HaveRealtyJuridic", "0"},
    {"HaveAssets", "0"},
    {"_TableSupplier",
     "KindProductS=Сырье~CompanyS=ООО Поставщик~CountryS=БЕЛАРУСЬ~ComCountryS=~CodeCountryS=112~"
     "PercentS=60.0~OrderS=0~OrderPrintS=~DelayS=0~"},
    {"Difficulty", "1"},
    {"_TableCustomer",
     "KindProductC=Хлеб~CompanyC=ООО Покупатель~CountryC=БЕЛАРУСЬ~ComCountryC=~CodeCountryC=112~"
     "PercentC=60.0~OrderC=0~OrderPrintC=~DelayC=0~"},
    {"HaveTaking", "0"},
    {"HaveBorrowedFunds", "0"},
    {"HaveDebt", "0"},
    {"Court", "1"},
    {"Lawsuit", "1"},
    {"Loans", "1"},
};

std::string Quoted(const char* text) {
    std::string out = "'";
    for (const char* c = text; *c; ++c)
        out += *c == '\'' ? std::string("''") : std::string(1, *c);
    return out + "'";
}

class StoredCompany : public GuarantorJournal {
protected:
    // A company's draft on line 1 whose answers are then those given: its ID.
    long Stored(const Answers& answers) {
        ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
            d.choose(IDC_FORMTYPE, "Анкета поручителя \"Марвобанк\" ОАО");
            d.click(IDC_DRAFT);
            EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!d.ended()) d.click(IDCANCEL);
        });
        NewQuestionnaire(1);
        const long id = Linked(1);
        EXPECT_GT(id, 0) << Cp1251ToUtf8(Messages().c_str());
        // A long value is stored in pieces after the first ("name#1" ...).
        for (const auto& [name, value] : answers) {
            Exec("DELETE FROM OrnQueryInputParam WHERE QueryID = " + std::to_string(id) +
                 " AND NameParam LIKE '" + name + "#%'");
            EXPECT_EQ(1, Exec("UPDATE OrnQueryInputParam SET Value = " + Quoted(value) +
                              " WHERE QueryID = " + std::to_string(id) + " AND NameParam = '" + name + "'"))
                << name;
        }
        ui.clearMessages();
        return id;
    }
    // Opened from the journal and stored with OK: true when the dialog closed.
    bool StoredWithOk() {
        bool ended = false;
        ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
            d.click(IDOK);
            ended = d.ended();
            if (!ended) d.click(IDCANCEL);
        });
        EditFirst();
        return ended;
    }
};

TEST_F(StoredCompany, ACompanyWhoseAnswersPassIsStoredWholeWithItsPrintTexts) {
    const long id = Stored(kCompanyAnswers);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(StoredWithOk()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const test::StoredQuery q(id);
    EXPECT_EQ(16, q.status()) << "stored whole";
    for (const auto& [name, value] : kCompanyAnswers) {
        if (std::string(name).rfind("_Table", 0) != 0) {
            EXPECT_EQ(value, q.param(name)) << name;
        }
    }
    // A grid writes its rows again with the fields it computes.
    for (const auto& [table, part] : Answers{{"_TableFund", "FirstFund=Иванов~"},
                                             {"_TableBankDetails", "CurrAccBank=933~"},
                                             {"_TableMKA", "MKAActivity=Торговля~"},
                                             {"_TableSupplier", "CompanyS=ООО Поставщик~"},
                                             {"_TableCustomer", "CompanyC=ООО Покупатель~"}})
        EXPECT_NE(std::string::npos, q.param(table).find(part))
            << table << ": " << Cp1251ToUtf8(q.param(table).c_str());
    // The print texts the check wrote on OK.
    EXPECT_EQ("16", q.param("Version")) << "the ordinary company form";
    EXPECT_EQ("[X]", q.param("B1"));
    EXPECT_EQ("", q.param("B9"));
    EXPECT_EQ("Петров Петр", q.param("FIO1").substr(0, 11));
    EXPECT_EQ("BYN - после деноминации", q.param("FundCurPr1"));
    EXPECT_EQ("Директор", q.param("PositionD"));

    // What OK stored opens and passes again as it was.
    EXPECT_TRUE(StoredWithOk()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const test::StoredQuery again(id);
    for (const char* name : {"_TableFund", "_TableBankDetails", "_TableSupplier", "FundCur1", "B1", "FIO1"})
        EXPECT_EQ(q.param(name), again.param(name)) << name;
}

// The simplified taxation's form: the property and income lines in place of
// the trade, and receipts on accounts in other banks, read by their grids and
// written back as the check reads them.
TEST_F(StoredCompany, ASimplifiedCompanysLinesAndReceiptsPassOnOk) {
    Answers answers = kCompanyAnswers;
    for (auto& a : answers)
        if (std::string(a.first) == "TypeFormQnLP") a.second = "1";
    answers.insert(
        answers.end(),
        {{"InfoAssetsNoData", "0"},
         {"_TableInfoAssets", "NumRow=17~Bal=300~Sum1=1000~Sum2=1000~NumRow=33~Bal=700~Sum1=1000~Sum2=1000~"},
         {"Date1Assets", "01.01.2026"},
         {"Date2Assets", "01.12.2026"},
         {"_TableInfoIncome", "NumRow=011~Bal=~Sum1=10~Sum2=10~"},
         {"HaveTaking", "1"},
         {"_TableTaking", "BankCodeTaking=795~BankTaking=Демобанк~CurrCodeTaking=933~CurrTaking=BYN~"
                          "SumTaking1=0~SumTaking2=50~SumTaking3=0~SumTaking4=0~SumTaking5=0~"
                          "SumTaking6=0~"}});
    const long id = Stored(answers);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(StoredWithOk()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const test::StoredQuery q(id);
    EXPECT_EQ(16, q.status());
    EXPECT_EQ("17", q.param("Version")) << "the simplified taxation's form";
    EXPECT_NE(std::string::npos, q.param("_TableTaking").find("SumTaking2=50"))
        << Cp1251ToUtf8(q.param("_TableTaking").c_str());
    EXPECT_NE(std::string::npos, q.param("_TableInfoAssets").find("Bal=700~Sum1=1000"))
        << Cp1251ToUtf8(q.param("_TableInfoAssets").c_str());
    EXPECT_EQ("01.12.2026", q.param("Date2Assets"));
}

} // namespace
} // namespace jt
