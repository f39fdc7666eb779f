// Guarantor questionnaires whose stored answers pass every rule, opened from
// the journal and stored with OK: the pages read each answer and its tables
// and write them back as the check reads them, so the whole check passes on
// OK and the print texts are stored with the answers.
#include <string>
#include <utility>
#include <vector>

#include "../resource.h"
#include "guarantor_journal.h"
#include "guarantor_ui.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "pluginlib/squery.h"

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
    {"UNP", "190000020"},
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

// What an entrepreneur who passes the check answered, with a suretyship
// repaid in the third year of its table.
const Answers kEntrepreneurAnswers = {

    {"CreditName", "ООО \"Заемщик\""},
    {"FIOMarker", "Сидоров"},
    {"SecondNameIP", "Сидор"},
    {"PatronymicIP", "Сидорович"},
    {"ResidentIP", "0"},
    {"Sex", "0"},
    {"Birthday", "15.03.1975"},
    {"CountryIP", "112"},
    {"PlaceBirthIP", "Минск"},
    {"TypeDocIP", "1"},
    {"SeriesIP", "MP7654321"},
    {"PersonalNumberIP", "3150375A002PB1"},
    {"IssuedIP", "РУВД"},
    {"DateGiveIP", "10.05.2015"},
    {"CountryAdrIP", "112"},
    {"TypeLocalityIP", "700"},
    {"LocalityIP", "Минск"},
    {"AddressIP", ""},
    {"CountryAdrIP2", "112"},
    {"TypeLocalityIP2", "700"},
    {"LocalityIP2", "Минск"},
    {"AddressIP2", ""},
    {"SameAddrRegIP", "0"},
    {"TelHouseIP", "+375 171234567"},
    {"TelMobIP", "+375 291234567"},
    {"TelWorkIP", "+375 171234568"},
    {"MarriedIP", "0"},
    {"EducationIP", "2"},
    {"MilitaryService", "3"},
    {"HaveAutoIP", "1"}, // the index of "Нет"
    {"_TableAuto", ""},
    {"HaveRealtyIP", "1"},
    {"_TableRealty", ""},
    {"VisaElectronMarvo", "1"},
    {"HaveGuarantee", "1"},
    {"_TableGuarantFunds",
     "KindGuarant=Поручительство~CodeKindGuarant=13~CodeBankGuarant=~NameCreditorGuarant=Сидоров~"
     "DateContractGuarant=01.03.2024~TargetGuarant=~SumContractGuarant=500.00~CodeCurrContrGuarant=933~"
     "CurrencyContrGuarant=BYN~EndDateGuarant=~SumDebtGuarant=200.00~CodeCurrDebtGuarant=933~"
     "CurrencyDebtGuarant=BYN~Sum1Guarant=0.00~Sum2Guarant=0.00~Sum3Guarant=50.00~Sum4Guarant=0.00~"
     "Sum5Guarant=0.00~Sum6Guarant=0.00~KindSuretyGuarant=Без обеспечения~KindSuretyTabGuarant=10~"
     "SumSuretyGuarant=0.00~CodeCurrSuretyGuarant=-1~CurrencySuretyGuarant=~QuitTanceGuarant=01.03.2027~"},
    {"YearGuarant1", "2026"},
    {"YearGuarant2", "2027"},
    {"YearGuarant3", "2028"},
    {"YearGuarant4", "2029"},
    {"YearGuarant5", "2030"},
    {"YearGuarant6", "2031"},
    {"RegOrgan", "1"},
    {"UNP", "190000020"},
    {"DateReg", "01.02.2015"},
    {"RegNum", "456"},
    {"_TableBankDetails",
     "MFOBank=795~NameBank=ОАО "
     "\"Демобанк\"~AccBank=BY71DEMO30120012345678900933~CurrAccBank=933~OverturnBank=100~"},
    {"TotalExpYIP", "20"},
    {"CurrentExpYIP", "5"},
    {"_TableMKA", "MKAActivity=Торговля~MKAWeight=100~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~"},
    {"EmpQuantityLastYear", "3"},
    {"HaveRealtyJuridic", "0"},
    {"_TableSupplier", "KindProductS=Ткань~CompanyS=ИП Петров~CountryS=~ComCountryS=~CodeCountryS=~"
                       "PercentS=60~OrderS=2~OrderPrintS=~DelayS=0~"},
    {"_TableCustomer", "KindProductC=Хлеб~CompanyC=ООО "
                       "Покупатель~CountryC=БЕЛАРУСЬ~ComCountryC=~CodeCountryC=112~PercentC=60.0~OrderC=0~"
                       "OrderPrintC=~DelayC=0~"},
    {"HaveBorrowedFunds", "0"},
    {"HaveDebt", "0"},
    {"Date1Assets", "01.01.2026"},
    {"Date2Assets", "01.12.2026"},
    {"InfoAssetsNoData", "0"},
    {"_TableInfoAssets", "NumRow=03~Bal=~Sum1=100~Sum2=100~NumRow=08~Bal=~Sum1=100~Sum2=100~"},
    {"_TableInfoIncome", "NumRow=011~Bal=~Sum1=10~Sum2=10~"},
    {"CountMonthIncome", "11"},
    {"Quest1", "1"},
    {"Quest2", "1"},
    {"Quest3", "1"},
};

class StoredQuestionnaire : public GuarantorJournal {
protected:
    // A draft on the line (1 a company's, 2 an entrepreneur's) whose answers
    // are then those given: its ID.
    long Stored(const Answers& answers, ROWCOL line = 1) {
        ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
            if (line == 1) d.choose(IDC_FORMTYPE, "Анкета поручителя \"Марвобанк\" ОАО");
            d.click(IDC_DRAFT);
            EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
            if (!d.ended()) d.click(IDCANCEL);
        });
        NewQuestionnaire(line);
        const long id = Linked(static_cast<long>(line));
        EXPECT_GT(id, 0) << Cp1251ToUtf8(Messages().c_str());
        // The stored record with the answers in place, saved again as the
        // journal saves a query's parameters.
        CLIENT_SQUERY::sQuery q = test::StoredQuery(id).record();
        for (const auto& [name, value] : answers) {
            bool found = false;
            for (sInputParam& p : q.InputParams)
                if (std::string(p.Name) == name) p.Value = value, found = true;
            EXPECT_TRUE(found) << name;
        }
        EXPECT_EQ(1, q.SaveParams(id, &sql));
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

TEST_F(StoredQuestionnaire, ACompanyWhoseAnswersPassIsStoredWholeWithItsPrintTexts) {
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

// A table text that cannot be read is told on opening; every other page
// still reads what was stored, so a draft saved then keeps the answers.
TEST_F(StoredQuestionnaire, AnUnreadableTableLeavesTheOtherPagesAnswersStored) {
    Answers answers = kCompanyAnswers;
    answers.push_back({"_TableInfoIncome", "NumRow=011~Bal="});
    const long id = Stored(answers);
    ASSERT_GT(id, 0);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("_TableInfoIncome")) << Cp1251ToUtf8(Messages().c_str());
        d.click(IDC_DRAFT);
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditFirst();
    const test::StoredQuery q(id);
    EXPECT_EQ("ООО \"Заемщик\"", q.param("CreditName"));
    EXPECT_EQ("0", q.param("TypeFormQnLP"));
    EXPECT_EQ("1", q.param("BondGoods"));
}

// A stored field that cannot be read stops its page's load: the page's later
// fields hold their defaults, so neither OK nor the draft stores over what was
// stored.
TEST_F(StoredQuestionnaire, AFieldThatCannotBeReadKeepsTheQuestionnaireFromBeingStoredOver) {
    Answers answers = kCompanyAnswers;
    for (auto& a : answers)
        if (std::string(a.first) == "DateReg") a.second = "31.02.2015";
    const long id = Stored(answers);
    ASSERT_GT(id, 0);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_EBRINTHAL_DIALOG, [&](test::Dialog& d) {
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("DateReg")) << Cp1251ToUtf8(Messages().c_str());
        quest_test::ExpectStoringRefused(d, ui, IDC_DRAFT);
        if (!d.ended()) d.click(IDCANCEL);
    });
    EditFirst();
    const test::StoredQuery q(id);
    EXPECT_EQ("31.02.2015", q.param("DateReg"));
    EXPECT_EQ("01.03.2015", q.param("DateBeginActivity")) << "never written with its default";
    EXPECT_EQ("123", q.param("RegNum"));
}

// The simplified taxation's form: the property and income lines in place of
// the trade, and receipts on accounts in other banks, read by their grids and
// written back as the check reads them.
TEST_F(StoredQuestionnaire, ASimplifiedCompanysLinesAndReceiptsPassOnOk) {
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

// An entrepreneur's suretyship and the years of its schedule come back from
// the page as they were stored and pass the check on OK.
TEST_F(StoredQuestionnaire, AnEntrepreneursSuretyshipAndItsYearsPassOnOk) {
    const long id = Stored(kEntrepreneurAnswers, 2);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(StoredWithOk()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const test::StoredQuery q(id);
    EXPECT_EQ(16, q.status());
    EXPECT_EQ("12", q.param("Version"));
    // The answers as stored (the addresses' lines are the check's print texts).
    for (const auto& [name, value] : kEntrepreneurAnswers) {
        const std::string n = name;
        if (n.rfind("_Table", 0) != 0 && n.rfind("Address", 0) != 0) {
            EXPECT_EQ(value, q.param(name)) << name;
        }
    }
    EXPECT_NE(std::string::npos, q.param("_TableGuarantFunds").find("Sum3Guarant=50.00~"))
        << Cp1251ToUtf8(q.param("_TableGuarantFunds").c_str());
}

// The UNP of both kinds of page is a payer's number: one that is none is told
// on leaving the field and gives way to the last valid one.
TEST_F(StoredQuestionnaire, AnInvalidUnpIsToldOnLeavingOnBothPages) {
    for (const auto& [line, pageId] : {std::pair{1, IDD_ORGANIZATION}, {2, IDD_MARKER}}) {
        SCOPED_TRACE(line);
        ui.clearMessages();
        ui.onDialog(IDD_EBRINTHAL_DIALOG, [&, pageId = pageId](test::Dialog& d) {
            test::Dialog page = ebrinthal_test::Page(d, 1, pageId);
            page.retype(1034, "190000005");
            EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
            ui.answer(IDOK);
            page.retype(1034, "19000000"); // eight characters
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString("Неверный УНП!"), ui.messages()[0].text);
            EXPECT_EQ(CString("190000005"), page.text(1034));
            d.click(IDCANCEL);
        });
        NewQuestionnaire(line);
    }
}

} // namespace
} // namespace jt
