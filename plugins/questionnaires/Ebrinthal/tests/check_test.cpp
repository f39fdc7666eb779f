// The guarantor questionnaire's check without a window, as CheckQuery runs it
// on a stored questionnaire: the parameters read by the catalogue, the
// register link, the rules of each kind with the control and tab they name,
// and the print texts written into the query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../check/check.h"
#include "core/ostrevan/bankdict.h"
#include "platform/grid/core.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "plugins/requests/Lastova/resource.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "plugins/questionnaires/common/tests/quest_check.h"

namespace {

using CLIENT_SQUERY::sQuery;
using quest_test::Values;

// A table is stored as one string of name=value pairs, each value closed by "~". This is a single
// row that the entrepreneur's questionnaire uses as well. The closing "~" matters: the case that
// cuts the text off after "NameBank=" is refused on control 1060 with the table's name in the
// message.
const char kBankDetails[] =
    "MFOBank=795~NameBank=ОАО "
    "\"Демобанк\"~AccBank=BY71DEMO30120012345678900933~CurrAccBank=933~OverturnBank=100~";
// The weights of the main activities must make exactly 100, so the one row carries the whole of
// it. The same row with MKAWeight=60 is refused on control 1137.
const char kMainActivity[] =
    "MKAActivity=Торговля~MKAWeight=100~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~";
// Unlike the weight of the main activity, a partner's share need not add up to 100: 60.0 passes
// here. The country and its code are filled because a legal entity's partners are checked for
// them. The entrepreneur's own supplier row leaves both empty and still passes.
const char kSupplier[] =
    "KindProductS=Сырье~CompanyS=ООО Поставщик~CountryS=БЕЛАРУСЬ~ComCountryS=~CodeCountryS=112~"
    "PercentS=60.0~OrderS=0~OrderPrintS=~DelayS=0~";
// The customer's fields are the supplier's with C as the last letter in place of S. The row serves
// both kinds of questionnaire, since a country that is given does an entrepreneur no harm.
const char kCustomer[] =
    "KindProductC=Хлеб~CompanyC=ООО Покупатель~CountryC=БЕЛАРУСЬ~ComCountryC=~CodeCountryC=112~"
    "PercentC=60.0~OrderC=0~OrderPrintC=~DelayC=0~";
// The director holds the whole charter fund: his data are the key persons'.
const char kDirectorFounds[] =
    "TypeFund=1~TypeFiz=1~TypeDocFund=1~ResidentFund=резидент~WorkPlaceFund=0~PercentFund=100~";
// A loan repaid in the first year of the table.
const char kBorrowed[] =
    "KindBorr=Займ~CodeKindBorr=13~CodeBankBorr=~NameCreditorBorr=Петров~DateContractBorr=01.02.2024~"
    "TargetBorr=оборот~SumContractBorr=1000.00~CodeCurrContrBorr=933~CurrencyContrBorr=BYN~EndDateBorr=~"
    "SumDebtBorr=0.00~CodeCurrDebtBorr=933~CurrencyDebtBorr=BYN~Sum1Borr=100.00~Sum2Borr=0.00~Sum3Borr=0.00~"
    "Sum4Borr=0.00~Sum5Borr=0.00~Sum6Borr=0.00~KindSuretyBorr=Без обеспечения~KindSuretyTabBorr=10~"
    "SumSuretyBorr=0.00~CodeCurrSuretyBorr=-1~CurrencySuretyBorr=~QuitTanceBorr=01.02.2026~";
// A suretyship repaid in the third year of the table: of the six sums just Sum3Guarant is not
// zero. That makes YearGuarant3 the parameter to vary. With "23" the schedule is refused on
// control 1374, with "2028" it passes. Moving the 50.00 to another year would leave those two
// cases testing nothing.
const char kGuarantee[] =
    "KindGuarant=Поручительство~CodeKindGuarant=13~CodeBankGuarant=~NameCreditorGuarant=Сидоров~"
    "DateContractGuarant=01.03.2024~TargetGuarant=~SumContractGuarant=500.00~CodeCurrContrGuarant=933~"
    "CurrencyContrGuarant=BYN~EndDateGuarant=~SumDebtGuarant=200.00~CodeCurrDebtGuarant=933~"
    "CurrencyDebtGuarant=BYN~Sum1Guarant=0.00~Sum2Guarant=0.00~Sum3Guarant=50.00~Sum4Guarant=0.00~"
    "Sum5Guarant=0.00~Sum6Guarant=0.00~KindSuretyGuarant=Без обеспечения~KindSuretyTabGuarant=10~"
    "SumSuretyGuarant=0.00~CodeCurrSuretyGuarant=-1~CurrencySuretyGuarant=~QuitTanceGuarant=01.03.2027~";
// Money comes in the second month alone, so the cases vary MonthTaking2: "11.202" is refused as a
// malformed month and "11.2026" passes. The sum and the month's number in the parameter name have
// to stay in step.
const char kReceipt[] =
    "BankCodeTaking=795~BankTaking=Демобанк~CurrCodeTaking=933~CurrTaking=BYN~SumTaking1=0~"
    "SumTaking2=50~SumTaking3=0~SumTaking4=0~SumTaking5=0~SumTaking6=0~";
// A balance whose assets (line 300) equal its liabilities (line 700).
const char kBalanced[] = "NumRow=17~Bal=300~Sum1=1000~Sum2=1000~NumRow=33~Bal=700~Sum1=1000~Sum2=1000~";
// An entrepreneur's balance whose line 03 equals line 08.
const char kEntrepreneurBalanced[] = "NumRow=03~Bal=~Sum1=100~Sum2=100~NumRow=08~Bal=~Sum1=100~Sum2=100~";

// The tests start from one of two complete questionnaires, change a few parameters and run the
// check on the result. Which rules apply follows from the register's line: document type 506 with
// NumDoc 1 or 2, both lines of register 77. A value of nullptr in a change stands for a parameter
// left out, which the check may read otherwise than an empty one.
class GuarantorCheck : public quest_test::CheckFixture {
protected:
    // Line 1 asks for a legal entity's questionnaire, line 2 for an
    // entrepreneur's, line 3 for another document.
    GuarantorCheck() : CheckFixture(506, ebrinthal::CheckQueryInternal, {{506, 1}, {506, 2}, {505, 1}}) {}

    // A legal entity's questionnaire that passes every rule.
    static Values Company() {
        // NumDoc 1 links the values to the legal entity's line. The yes/no answers are not coded
        // alike: HasBranch "1" means there is none and asks for nothing more, while HaveDebt "0"
        // means there is none. Entries such as Version and FIO1 start empty and receive the
        // check's print texts. A change to a value here shifts the base of all the cases built on
        // it, so the unchanged set has to go on passing.
        return {{"ReestrID", "77"},
                {"NumDoc", "1"},
                {"Version", ""},
                {"TypeFormQnLP", "0"},
                {"CreditName", "ООО \"Заемщик\""},
                {"BondGoods", "1"},
                {"OtherPropProv", "0"},
                {"OtherPropProvStr", ""},
                {"HttpAddress", "www.demo.by"},
                {"LegalClientNameAn", "1"},
                {"LegalClientNameOth", "0"},
                {"LegalClientName", "ООО"},
                {"ClientName", "Демо"},
                {"ResidentCode", "0"},
                {"CountryLegal", "112"},
                {"TypeLocalLegal", "700"},
                {"LocalityLegal", "Минск"},
                {"TypeStreetLegal", "900"},
                {"StreetLegal", "Ленина"},
                {"TypeFlatLegal", "0"},
                {"FlatLegal", ""},
                {"AddressLegal", ""},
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
                {"_TableFund", kDirectorFounds},
                {"IsOtherOrganiz", "0"},
                {"_TableOtherOrganiz", ""},
                {"_TableBankDetails", kBankDetails},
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
                {"AddressD", ""},
                {"CountryAdrD2", "112"},
                {"TypeLocalD2", "700"},
                {"LocalityD2", "Минск"},
                {"TelMobD", "+375 291234567"},
                {"TelWorkD", "+375 171234567"},
                {"EducationD", "2"},
                {"YearReleaseD", "1997"},
                {"HaveOrganizD", "0"},
                {"_TableOrganizD", ""},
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
                {"FIO1Sec", ""},
                {"FIO1", ""},
                {"Position1", "Экономист"},
                {"MobTel1Face1", "+375 291234567"},
                {"Quest1Face1", "1"},
                {"Type2", ""},
                {"EmpQuantityLastYear", "12"},
                {"_TableMKA", kMainActivity},
                {"_TableTrade", ""},
                {"HaveRealtyJuridic", "0"},
                {"HaveAssets", "0"},
                {"_TableSupplier", kSupplier},
                {"Difficulty", "1"},
                {"_TableCustomer", kCustomer},
                {"HaveTaking", "0"},
                {"HaveBorrowedFunds", "0"},
                {"HaveDebt", "0"},
                {"Court", "1"},
                {"Lawsuit", "1"},
                {"Loans", "1"},
                {"003", "01.12.2026"}};
    }
    // An entrepreneur's questionnaire that passes every rule.
    static Values Entrepreneur() {
        // NumDoc 2 selects the entrepreneur's rules, and TypeFormQnLP is left out because those
        // rules do not ask for it. The names are laid out differently from the director's:
        // FIOMarker is the surname and SecondNameIP the first name, whereas SecondNameD is the
        // director's surname. Beware of the codes too: HaveAutoIP "1" is a no, HaveGuarantee "0"
        // is a no.
        return {{"ReestrID", "77"},
                {"NumDoc", "2"},
                {"Version", ""},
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
                {"HaveGuarantee", "0"},
                {"_TableGuarantFunds", ""},
                {"RegOrgan", "1"},
                {"UNP", "190000020"},
                {"DateReg", "01.02.2015"},
                {"RegNum", "456"},
                {"_TableBankDetails", kBankDetails},
                {"TotalExpYIP", "20"},
                {"CurrentExpYIP", "5"},
                {"_TableMKA", kMainActivity},
                {"EmpQuantityLastYear", "3"},
                {"HaveRealtyJuridic", "0"},
                {"_TableSupplier",
                 "KindProductS=Ткань~CompanyS=ИП Петров~CountryS=~ComCountryS=~CodeCountryS=~"
                 "PercentS=60~OrderS=2~OrderPrintS=~DelayS=0~"},
                {"_TableCustomer", kCustomer},
                {"HaveBorrowedFunds", "0"},
                {"HaveDebt", "0"},
                {"Date1Assets", "01.01.2026"},
                {"Date2Assets", "01.12.2026"},
                {"InfoAssetsNoData", "0"},
                {"_TableInfoAssets", kEntrepreneurBalanced},
                {"_TableInfoIncome", "NumRow=011~Bal=~Sum1=10~Sum2=10~"},
                {"CountMonthIncome", "11"},
                {"Quest1", "1"},
                {"Quest2", "1"},
                {"Quest3", "1"},
                {"003", "01.12.2026"}};
    }
    // The print texts of the values, checked in mode 0 (as a draft is).
    sQuery Printed(const Values& v) {
        // Works on a query made from the values and hands that query back, since the check writes
        // its texts into the query and not into the values. Mode 0 skips the refusals of a full
        // check: HaveDebt "1" without a debt table passes here, though the same answer is refused
        // on control 1248 in the cases. Tests can therefore print answers that would not pass on
        // OK.
        sQuery q = Query(v);
        int ctrl = -1, page = -1;
        // A failure is recorded without stopping, because a fatal assertion of GoogleTest cannot
        // be used in a function that returns a value. The comparisons of the caller then run on
        // whatever the check has written so far.
        EXPECT_EQ(1, ebrinthal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0))
            << Cp1251ToUtf8(Messages().c_str());
        return q;
    }
    // One change set and the outcome it must give. Control 0 with page -1 and an empty message
    // stands for a questionnaire that passes. An empty message beside a real control, as for
    // HttpAddress, still expects a refusal but leaves its wording open. Page -1 beside a real
    // control, as for TypeFormQnLP and 1003, is a control outside the tabs.
    struct Case {
        Values changes;
        int ctrl, page;
        const char* message; // a part of it
    };
    // Runs the cases one after another against the same base. Both a refusal and its near miss
    // that passes can stand in one list, which is how the bounds of a rule are pinned from both
    // sides.
    void ExpectCases(const Values& base, const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            // The trace names the first changed parameter of the case, so the one under test is
            // best listed first. The texts are converted because they are held in code page 1251
            // and the test log is read as UTF-8.
            SCOPED_TRACE(Cp1251ToUtf8(c.changes.empty() ? "valid" : c.changes[0].first) + ": " +
                         Cp1251ToUtf8(c.message));
            // A fresh copy for each case keeps changes from piling up: a parameter emptied in one
            // case is filled again in the next. The order of the cases in a list therefore has no
            // effect on the values they test.
            Values v = base;
            for (const auto& p : c.changes)
                Put(v, p.first, p.second);
            ExpectRefusal(v, c.ctrl, c.page, c.message);
        }
    }
};

// Two bases are needed, because some rules run just for certain answers. The chief accountant's
// fields are asked for when HaveB is "1", and the property and income lines belong to TypeFormQnLP
// "1". The first base switches both on, the second is the plain company with form "0".
TEST_F(GuarantorCheck, EachRuleOfALegalEntityRefusesOnItsPageAndControl) {
    // A chief accountant who owns the fund with the director, and the
    // simplified form's balanced lines: every rule of the kind runs and passes.
    const Values accountant = {{"HaveB", "1"},
                               {"SecondNameB", "Бухова"},
                               {"FirstNameB", "Анна"},
                               {"CountryB", "643"},
                               {"BirthdayB", "01.04.1980"},
                               {"PlaceBirthdayB", "643"},
                               {"PlaceB", "Москва"},
                               {"TypeDocB", "3"},
                               {"SeriesB", "4510123456"},
                               {"IssuedB", "ОВД"},
                               {"DateGiveB", "01.05.2000"},
                               {"CountryAdrB", "643"},
                               {"AddressB", "Москва, Тверская 1"},
                               {"CountryAdrB2", "112"},
                               {"TypeLocalB2", "700"},
                               {"LocalityB2", "Минск"},
                               {"TelMobB", "+375 291112233"},
                               {"TelWorkB", "+375 171112233"},
                               {"EducationB", "3"},
                               {"TotalExpYB", "0"},
                               {"TotalExpMB", "14"},
                               {"ExpOrganizB", "1"},
                               {"_TableFund",
                                "TypeFund=1~TypeFiz=1~TypeDocFund=1~ResidentFund=резидент~WorkPlaceFund=0~"
                                "PercentFund=50~TypeFund=1~TypeFiz=2~TypeDocFund=1~ResidentFund=резидент~"
                                "WorkPlaceFund=0~PercentFund=50~"},
                               {"TypeFormQnLP", "1"},
                               {"_TableInfoAssets", kBalanced},
                               {"Date1Assets", "01.01.2026"},
                               {"Date2Assets", "01.12.2026"},
                               {"_TableInfoIncome", "NumRow=011~Bal=~Sum1=10~Sum2=10~"},
                               {"Date1Income", "01.01.2025"},
                               {"Date2Income", "01.01.2026"}};
    // The additions are laid over the plain company, so they replace HaveB, TypeFormQnLP and
    // _TableFund and add the rest. The fund now has two rows of 50, which still make 100:
    // TypeFiz=1 is the director's row and TypeFiz=2 the chief accountant's, who must then be
    // described in the questionnaire.
    Values withAccountant = Company();
    for (const auto& p : accountant)
        Put(withAccountant, p.first, p.second);
    // The base gives the accountant 14 months of service in all, which passes with ExpOrganizB
    // "1"; 11 months is refused on control 1162. The income's second date shows a conditional
    // rule: leaving it empty passes while the table holds row 011 alone, and is refused on 1198
    // once row 05 carries sums.
    ExpectCases(withAccountant,
                {{{}, 0, -1, ""},
                 {{{"TotalExpMB", "11"}}, 1162, 2, "данной организации (главный бухгалтер)"},
                 {{{"PlaceB", ""}}, 1275, 2, "Параметр"},
                 {{{"Date2Income", ""}}, 0, -1, ""}, // line 12 (05) holds nothing
                 {{{"Date2Income", ""}, {"_TableInfoIncome", "NumRow=05~Bal=210~Sum1=1~Sum2=10~"}},
                  1198,
                  4,
                  "Введите дату в таблице \"Сведения о доходах\""},
                 {{{"InfoAssetsNoData", "1"}, {"_TableInfoAssets", ""}},
                  1191,
                  4,
                  "о предыдущем периоде при выбранном признаке"}});
    // Control numbers repeat between tabs, so the pair must match: 1051 is the start of activity
    // on tab 1 and the receipts on tab 4. Bounds are tried on both sides. CurEarnings 100 passes
    // and 100.01 does not. A director with 3 years of service (36 months) is refused on 1113, and
    // one more month passes. An identity document dated on the birthday itself is refused. Where a
    // case changes several parameters, the extra ones lead the check past an earlier refusal or
    // into the rule's branch.
    ExpectCases(
        Company(),
        {
            {{}, 0, -1, ""},
            {{{"TypeFormQnLP", nullptr}}, 1003, -1, "Параметр"},
            {{{"CreditName", ""}}, 1426, 0, "Параметр"},
            {{{"BondGoods", "0"}}, 1012, 0, "\"Предлагаемое обеспечение\""},
            {{{"BondGoods", "0"}, {"OtherPropProv", "1"}}, 1027, 0, "Параметр"},
            {{{"HttpAddress", "www.demo.b1"}}, 1029, 1, ""},
            {{{"LegalClientName", ""}}, 1486, 1, "Параметр"},
            {{{"LegalClientName", ""}, {"LegalClientNameOth", nullptr}}, 1442, 1, "Параметр"},
            {{{"ClientName", "\""}}, 1032, 1, "двойных ковычек"},
            {{{"ResidentCode", ""}}, 1272, 1, "Параметр"},
            {{{"CountryLegal", ""}}, 1551, 1, "Должен быть указан юридический адрес"},
            {{{"CountryLegal", "0"}, {"AddressLegal", "Where"}}, 0, -1, ""}, // only -1 is no country here
            {{{"LocalityLegal", ""}}, 1278, 1, "Параметр"},
            {{{"TypeStreetLegal", "0"}}, 1439, 1, "Параметр"},
            {{{"TypeFlatLegal", "3"}}, 1282, 1, "Параметр"},
            {{{"FlatLegal", "5"}}, 1486, 1, "Параметр"},
            {{{"CountryFactual", "643"}}, 1551, 1, "фактический юридический адрес"},
            {{{"LegalTel1", ""}}, 1037, 1, "хотя бы один контактный номер"},
            {{{"FactualIsLegal", "0"}}, 1044, 1, "хотя бы один контактный номер"},
            {{{"RegOrgan", ""}}, 1450, 1, "Параметр"},
            {{{"UNP", "000000000"}}, 1034, 1, "УНП"},
            {{{"UNP", ""}, {"RegOrgan", ""}, {"RegNum", ""}, {"ResidentCode", "1"}}, 0, -1, ""},
            {{{"DateReg", "01.01.2099"}}, 1050, 1, "Дата регистрации не должна быть больше текущей даты"},
            {{{"DateBeginActivity", ""}}, 1051, 1, "Параметр"},
            {{{"FundCur1", "643"}}, 1466, 1, "Параметр"},
            {{{"Fund2", "0"}}, 1053, 1, "Параметр"},
            {{{"_TableFund", ""}}, 1054, 1, "Введите информацию о распределении уставного фонда"},
            {{{"_TableFund", "TypeFund=1~TypeFiz=1~TypeDocFund=1~ResidentFund=резидент~WorkPlaceFund=0~"
                             "PercentFund=60~"}},
             1054,
             1,
             "Сумма долей в уставном фонде должна составлять 100%."},
            {{{"IsOtherOrganiz", "1"}}, 1055, 1, "Введите организации"},
            {{{"_TableBankDetails", "MFOBank=795~NameBank="}}, 1060, 1, "_TableBankDetails"},
            {{{"HasBranch", "0"}}, 1066, 1, "Параметр"},
            {{{"InsiderCode", ""}}, 1273, 1, "Параметр"},
            {{{"ClOtherVHGBCheck", "1"}}, 1072, 1, "Параметр"},
            {{{"RelatedCompany", "0"}}, 1075, 1, "Параметр"},
            {{{"PlaceBirthdayD", ""}}, 1093, 2, "Параметр"},
            {{{"PersonalNumberD", ""}}, 1080, 2, "Параметр"},
            {{{"PersonalNumberD", ""}, {"CountryD", "643"}}, 0, -1, ""},
            {{{"DateGiveD", "15.03.1975"}}, 1081, 2, "не может меньше либо равна дате рождения"},
            {{{"CountryAdrD2", ""}}, 1562, 2, "адрес по месту жительства руководителя организации"},
            {{{"StreetD", ""}}, 1098, 2, "Параметр"},
            {{{"EducationD", "3"}}, 1084, 2, "Параметр"},
            {{{"EducationD", "3"}, {"YearReleaseD", ""}}, 0, -1, ""},
            {{{"HaveOrganizD", "1"}}, 1090, 2, "(директор)"},
            {{{"TotalExpYD", "0"}}, 1528, 2, "Параметр"},
            {{{"TotalExpYD", "3"}, {"CurrentExpYD", "3"}}, 1113, 2, "данной организации (директор)"},
            {{{"TotalExpYD", "3"}, {"TotalExpMD", "1"}, {"CurrentExpYD", "3"}}, 0, -1, ""},
            {{{"HaveB", "1"}}, 1128, 2, "Параметр"},
            {{{"OrderToJoinPost", ""}}, 1158, 2, "Параметр"},
            {{{"_TableFund", "TypeFund=1~TypeFiz=2~TypeDocFund=1~ResidentFund=резидент~WorkPlaceFund=0~"
                             "PercentFund=100~"}},
             1505,
             2,
             "отсутствует информация о главном бухгалтере"},
            {{{"Type1", ""}}, 1121, 3, "Укажите хотя бы одно контактное лицо"},
            {{{"Type1", ""}, {"Type2", "2"}}, 1483, 3, "Параметр"},
            {{{"Type1", ""}, {"Quest1Face1", "0"}, {"Type2", "2"}}, 1130, 3, "для 1-го контактного лица"},
            {{{"FIO1Name", ""}}, 1481, 3, "Параметр"},
            {{{"MobTel1Face1", ""}}, 1124, 3, "хотя бы один контактный телефон"},
            {{{"EmpQuantityLastYear", ""}}, 1135, 4, "среднесписочное количество"},
            {{{"_TableMKA",
               "MKAActivity=Торговля~MKAWeight=60~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~"}},
             1137,
             4,
             "должен быть равен 100%"},
            {{{"CurEarnings", "100.01"}}, 1153, 4, "Доли валютной выручки"},
            {{{"CurEarnings", "100"}}, 0, -1, ""},
            {{{"HaveRealtyJuridic", ""}}, 1363, 4, "Параметр"},
            {{{"HaveAssets", "1"}}, 1177, 4, "Введите имущество предприятия"},
            {{{"_TableSupplier", ""}}, 1182, 4, "Необходимо заполнить информацию о поставщиках"},
            {{{"WeightGoods", "101"}}, 1186, 4, "импортного сырья"},
            {{{"Difficulty", ""}}, 1187, 4, "Параметр"},
            {{{"Difficulty", "0"}}, 1188, 4, "Параметр"},
            {{{"TypeFormQnLP", "1"}, {"InfoAssetsNoData", "0"}}, 1191, 4, "сведения о текущем периоде"},
            {{{"TypeFormQnLP", "1"},
              {"_TableInfoAssets",
               "NumRow=17~Bal=300~Sum1=1000~Sum2=1000~NumRow=33~Bal=700~Sum1=1000~Sum2=900~"},
              {"Date1Assets", "01.01.2026"},
              {"Date2Assets", "01.12.2026"}},
             1191,
             4,
             "Актив (строка 300) не равен Пассиву (строка 700)"},
            {{{"TypeFormQnLP", "1"}, {"_TableInfoAssets", kBalanced}, {"Date1Assets", "02.01.2026"}},
             1191,
             4,
             "первая дата отчетного периода"},
            {{{"Absorption2", "5"}}, 1200, 4, "Параметр"},
            {{{"HaveTaking", "1"}}, 1051, 4, "сведения о поступлении на счет"},
            {{{"HaveTaking", "1"}, {"_TableTaking", kReceipt}, {"MonthTaking2", "11.202"}},
             1051,
             4,
             "Месяцы поступления на счета в другие банки заданы некорректно"},
            {{{"HaveTaking", "1"}, {"_TableTaking", kReceipt}, {"MonthTaking2", "11.2026"}}, 0, -1, ""},
            {{{"HaveSponsorship", "1"}}, 1203, 4, "поручительств за другое лицо"},
            {{{"HaveBorrowedFunds", ""}}, 1388, 4, "Параметр"},
            {{{"HaveBorrowedFunds", "1"}, {"_TableBorrowedFunds", kBorrowed}, {"YearBorr1", "26"}},
             1216,
             4,
             "График погашения задан некорректно."},
            {{{"HaveDebt", "1"}}, 1248, 4, "просроченной задолженности"},
            {{{"Lawsuit", "0"}}, 1513, 4, "Параметр"},
            {{{"003", ""}}, 1115, 5, "Параметр"},
        });
}

// The entrepreneur's answers share one page, so its refusals name page 1 where a company's are
// spread over tabs 1 to 4. The closing date "003" keeps its control 1115 but moves from page 5 to
// page 2. CreditName, on page 0, is tried with the company alone.
TEST_F(GuarantorCheck, EachRuleOfAnEntrepreneurRefusesOnItsPageAndControl) {
    ExpectCases(
        Entrepreneur(),
        {
            {{}, 0, -1, ""},
            {{{"TypeFormQnLP", ""}}, 0, -1, ""}, // not asked of an entrepreneur
            {{{"FIOMarker", ""}}, 1300, 1, "Параметр"},
            {{{"ResidentIP", ""}}, 1304, 1, "Параметр"},
            {{{"PersonalNumberIP", ""}, {"ResidentIP", "1"}}, 0, -1, ""},
            {{{"Birthday", "01.01.2099"}}, 1302, 1, "Дата рождения не должна быть больше текущей"},
            {{{"CountryIP", nullptr}}, 1303, 1, "Параметр"},
            {{{"TypeDocIP", "4"}}, 1454, 1, "Параметр"},
            {{{"DateGiveIP", "15.03.1975"}}, 1308, 1, "не может меньше либо равна дате рождения"},
            {{{"CountryAdrIP", ""}}, 1464, 1, "регистрации (прописки) ИП"},
            {{{"LocalityIP", ""}}, 1313, 1, "Параметр"},
            {{{"LocalityIP2", ""}}, 1322, 1, "Параметр"},
            {{{"LocalityIP2", ""}, {"SameAddrRegIP", "1"}}, 0, -1, ""},
            {{{"StreetIP2", "Ленина"}, {"SameAddrRegIP", "1"}}, 1457, 1, "Параметр"},
            {{{"TelMobIP", "+375 171234567"}}, 1330, 1, "Параметр"},
            {{{"EmailIP", "demo"}}, 1333, 1, ""},
            {{{"MilitaryService", "7"}}, 1340, 1, "Параметр"},
            {{{"HaveAutoIP", "0"}}, 1360, 1, "Параметр"},
            {{{"HaveRealtyIP", ""}}, 1363, 1, "Параметр"},
            {{{"VisaElectronMarvo", "0"}}, 1368, 1, "Укажите сведения о наличии банковских карт"},
            {{{"HaveGuarantee", "1"}}, 1374, 1, "поручительств за кого-либо"},
            {{{"HaveGuarantee", "1"}, {"_TableGuarantFunds", kGuarantee}, {"YearGuarant3", "23"}},
             1374,
             1,
             "График погашения задан некорректно."},
            {{{"HaveGuarantee", "1"}, {"_TableGuarantFunds", kGuarantee}, {"YearGuarant3", "2028"}},
             0,
             -1,
             ""},
            {{{"RegOrgan", ""}}, 1455, 1, "Параметр"},
            {{{"_TableBankDetails", ""}}, 1060, 1, "Должны быть указаны банковские реквизиты"},
            {{{"TotalExpYIP", nullptr}}, 1532, 1, "Параметр"},
            {{{"TotalExpYIP", "1"}, {"CurrentExpYIP", "0"}, {"CurrentExpMIP", "13"}},
             1534,
             1,
             "Опыт работы в качестве ИП не должен превосходить общий стаж работы"},
            {{{"ExpActivitiesYIP", "20"}, {"ExpActivitiesMIP", "1"}}, 1536, 1, "данным видом деятельности"},
            {{{"_TableMKA", ""}}, 1137, 1, "Должны быть заданы основные виды деятельности"},
            {{{"HaveRealtyJuridic", "1"}}, 1366, 1, "месторасположении пунктов продаж"},
            {{{"_TableCustomer", ""}}, 1189, 1, "Необходимо заполнить информацию о покупателях"},
            {{{"HaveBorrowedFunds", "1"}}, 1216, 1, "в т.ч. как физ. лица"},
            {{{"HaveDebt", ""}}, 1183, 1, "Параметр"},
            {{{"Date2Assets", "01.01.2099"}}, 1191, 1, "вторая дата отчетного периода"},
            {{{"_TableInfoAssets", "NumRow=03~Bal=~Sum1=100~Sum2=100~NumRow=08~Bal=~Sum1=90~Sum2=100~"}},
             1191,
             1,
             "строка 03 должна быть равна строке 08"},
            {{{"Date2Assets", ""}}, 1191, 1, "Введите дату в таблице \"Сведения об имуществе\""},
            {{{"_TableInfoIncome", ""}}, 1198, 1, "сведения о текущем периоде"},
            {{{"_TableInfoIncome", "NumRow=05~Bal=~Sum1=1~Sum2=5~"}, {"CountMonthIncome", "0"}},
             1198,
             1,
             "Введите число месяцев в таблице \"Сведения о доходах\""},
            {{{"Quest2", "0"}}, 1524, 1, "Параметр"},
            {{{"Quest3", ""}}, 1419, 1, "Параметр"},
            {{{"003", ""}}, 1115, 2, "Параметр"},
        });
}

// A passing questionnaire gets its legal form from the dictionary, the
// contact person's full name and the director's data in his founder row.
TEST_F(GuarantorCheck, APassingQuestionnaireIsWrittenBackWhereTheRulesSay) {
    Values v = Company();
    // With -1 no legal form is chosen by code, so the full name set next is what the check has to
    // look up. It must match the dictionary's entry; the short "ООО" of the base values would not
    // exercise the same path.
    Put(v, "LegalClientNameAn", "-1");
    Put(v, "LegalClientName", "Общество с ограниченной ответственностью");
    Put(v, "FIO1Sec", "Петрович");
    sQuery q = Query(v);
    int ctrl = -1, page = -1;
    // Mode 1 is essential here, as a draft's legal form is not looked up and the code would not be
    // filled in. The assertion is fatal because the comparisons that follow make sense just for a
    // query the check has completed.
    ASSERT_EQ(1, ebrinthal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1))
        << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ("1", Param(q, "LegalClientNameAn")) << "the name found in the dictionary gives its code";
    EXPECT_EQ("0", Param(q, "LegalClientNameOth"));
    // The full name is put together from FIO1Sur, FIO1Name and FIO1Sec, in that order with a space
    // between them. FIO1 itself came in empty.
    EXPECT_EQ("Петров Петр Петрович", Param(q, "FIO1"));
    // The founder's row came in without a name, document or address; the check fills them from the
    // director's parameters because the row is marked TypeFiz=1. The table's names run the other
    // way round: FirstFund takes the surname from SecondNameD and SecondFund the first name from
    // FirstNameD. WorkPlaceFund was in the row already and must survive the rewriting.
    const std::string founders = Param(q, "_TableFund");
    for (const char* part :
         {"FirstFund=Иванов~", "SecondFund=Иван~", "PatronymicFund=Иванович~", "SeriesFund=MP1234567~",
          "PersonalFund=3150375A001PB1~", "WorkPlaceFund=0~", "г. Минск, ул. Ленина, д. 5"})
        EXPECT_NE(std::string::npos, founders.find(part)) << part << " in " << Cp1251ToUtf8(founders.c_str());
}

// Without a register link the user is asked: No refuses showing nothing
// more; a draft passes without the question. A register that no longer asks
// for the document refuses with the database's own text.
TEST_F(GuarantorCheck, TheRegisterLinkIsAskedForAndChecked) {
    Values v = Company();
    // A register number of "0" counts as no link, the same as the empty one used in the picker's
    // test.
    Put(v, "ReestrID", "0");
    sQuery q = Query(v);
    // The starting values are chosen to show what the check touches. On refusal the control goes
    // from 0 to -1, which names none, while the page stays at 4, so the user would remain on the
    // tab he was on.
    int ctrl = 0, page = 4;
    ui.onMessage([](const test::MessageRecord&) { return IDNO; });
    EXPECT_EQ(-11, ebrinthal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    // One message means that the question was the whole conversation: after No there is neither a
    // second box nor a rule's refusal.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Желаете продолжить с выбором реестра?"));
    EXPECT_EQ(-1, ctrl);
    EXPECT_EQ(4, page);
    // The earlier question has to be cleared away first, or the test for an empty list below would
    // find it and fail even though the draft asks nothing.
    ui.clearMessages();
    // The same unlinked query passes in mode 0. Together with the refusal before it, this ties the
    // question to the mode and not to the values.
    EXPECT_EQ(1, ebrinthal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    EXPECT_TRUE(ui.messages().empty());

    Put(v, "ReestrID", "77");
    Put(v, "NumDoc", "3"); // the register's line asks for another document
    // The database's text is shown as it is, never as a format.
    Exec("UPDATE Errors SET Text = 'Документ %s не найден (100%)' WHERE ErrNo = -204");
    // The query is built anew because it holds its own parameters: changing the values after it
    // was made does not reach it.
    q = Query(v);
    ctrl = 0, page = -1;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(-11, ebrinthal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    ASSERT_EQ(1u, ui.messages().size());
    // The whole text is compared, including "%s" and the lone "%" before the bracket. Passed
    // through a formatting call, those signs would be read as placeholders and the text would
    // change or the call would misbehave.
    EXPECT_EQ(CString("Документ %s не найден (100%)"), ui.messages()[0].text);
    EXPECT_EQ(-1, ctrl);
    EXPECT_EQ(-1, page);
}

// Yes to the register question opens the register's picker: the line picked
// goes into the query and its kind decides the rules; with no line to offer
// the picker's reason is shown as it is.
TEST_F(GuarantorCheck, TheRegisterLinePickedInTheCheckDecidesItsRules) {
    Values v = Entrepreneur();
    // Both halves of the link are emptied, so the kind of questionnaire cannot be known
    // beforehand. The values are an entrepreneur's and would not pass under the rules of a legal
    // entity, which makes the final result depend on the line picked.
    Put(v, "ReestrID", "");
    Put(v, "NumDoc", "");
    sQuery q = Query(v);
    int ctrl = 0, page = -1, offered = 0;
    // One handler serves both runs: Yes to a box with Yes and No buttons, which is the register
    // question, and OK to a plain notice such as the picker's reason in the second run.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    ui.onDialog(IDD_LASTOVA_SELECT, [&](test::Dialog& d) {
        // FromHandle gives back the grid's own object when the window belongs to a living MFC
        // object, and a temporary CWnd otherwise. In the latter case the cast yields null and the
        // assertion ends the handler before the grid is used.
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_SELECT_GRID)));
        ASSERT_NE(nullptr, grid);
        // The count is carried out of the handler and compared after the check returns, so that a
        // picker that never opened is noticed as well: the value would still be 0.
        offered = static_cast<int>(grid->GetRowCount());
        // The current row decides what OK takes, so it must be set before the click. Row 2 is the
        // line with NumDoc 2; row 1 would bring the legal entity's rules to bear on an
        // entrepreneur's answers.
        grid->SetCurrentCell(2, 1); // the entrepreneur's line
        d.click(IDOK);
    });
    EXPECT_EQ(1, ebrinthal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1))
        << Cp1251ToUtf8(Messages().c_str());
    // Two of the register's three lines are offered: the third asks for document type 505 and is
    // filtered out.
    EXPECT_EQ(2, offered);
    EXPECT_EQ("77", Param(q, "ReestrID"));
    EXPECT_EQ("2", Param(q, "NumDoc"));
    EXPECT_EQ("12", Param(q, "Version")) << "printed as an entrepreneur's";

    // With the lines for type 506 gone the picker has nothing to show. The change is made after
    // the first run, which needed them.
    Exec("DELETE FROM OrnCR_ReestrDoc WHERE DocType = 506");
    // The values still lack a link, because the first run wrote the picked line into the query and
    // not into them. Building the query again therefore brings back the unlinked state.
    q = Query(v);
    ui.clearMessages();
    EXPECT_EQ(-11, ebrinthal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    // The first message is the register question, answered Yes, and the second the reason why
    // nothing can be picked. The size must be right before the second is read by its index.
    ASSERT_EQ(2u, ui.messages().size()) << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(
        0, ui.messages()[1].text.Find("Не найдены доступные документы для связки с создаваемым документом."))
        << Cp1251ToUtf8(Messages().c_str());
    EXPECT_EQ(-1, ctrl);
    // A failed choice leaves the query without a link; no half of one may be written.
    EXPECT_EQ("", Param(q, "ReestrID"));
}

// The catalogue's readings of a parameter left out or left empty, told by
// the print texts they make.
TEST_F(GuarantorCheck, AMissingParameterReadsOtherwiseThanAnEmptyOne) {
    // A case names the changes, the parameter to look at and the text expected in it. The answer
    // "old" means that the check left the target alone. Left out, InfAssMonType reads as
    // thousands, but left empty it prints nothing. An empty FundCur1 is read as 974 and written
    // back as such, while a missing one leaves even its print text untouched.
    const struct {
        Values changes;
        const char* target;
        const char* printed;
    } cases[] = {
        {{{"TypeFormQnLP", nullptr}}, "Version", "old"},
        {{{"TypeFormQnLP", ""}}, "Version", "old"},
        {{{"TypeFormQnLP", "1"}}, "Version", "17"},
        {{{"InfAssMonType", nullptr}}, "InfAssMonTypePr", "(в тыс. рублей)"},
        {{{"InfAssMonType", ""}}, "InfAssMonTypePr", ""},
        {{{"InfAssMonType", "1"}}, "InfAssMonTypePr", "(в млн. рублей)"},
        {{{"FundCur1", ""}}, "FundCur1", "974"},
        {{{"FundCur1", ""}}, "FundCurPr1", "BYR - до деноминации"},
        {{{"FundCur1", nullptr}}, "FundCurPr1", "old"},
        {{{"FundCur1", "933"}}, "FundCurPr1", "BYN - после деноминации"},
        {{{"HasBranch", ""}}, "C0", "[   ]"},
        {{{"HasBranch", "0"}}, "C0", "[X]"},
        {{{"clientname", "x"}}, "ClientNamePr", "ООО \"Демо\""}, // a name in other letters is not read
        {{{"ClientName", "'Демо"}}, "ClientNamePr", "ООО 'Демо"},
        {{{"HaveDebtPr", "old"}}, "HaveDebtPr", ""}, // made afresh: emptied, and HaveDebt is "Да"
        {{{"HaveDebt", "0"}}, "HaveDebtPr", "Нет"},
        {{{"OtherPropProv", "0"}}, "B9", ""},
        {{{"BondGoods", "0"}}, "B1", "[   ]"},
    };
    // The order of the steps matters: the targets are first set to "old", then HaveDebt to "1",
    // and the case's own changes come last so that they can override both. One case sets HaveDebt
    // back to "0" and another sets HaveDebtPr itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.changes[0].first) + " " + c.target);
        Values v = Company();
        for (const char* target :
             {"Version", "InfAssMonTypePr", "FundCurPr1", "C0", "ClientNamePr", "HaveDebtPr", "B1", "B9"})
            Put(v, target, "old");
        // The debt is claimed with no table behind it. This passes because the printing helper
        // runs the check in mode 0. It makes the "no" of the case with HaveDebt "0" the exception
        // and lets the other one show an emptied text.
        Put(v, "HaveDebt", "1");
        for (const auto& p : c.changes)
            Put(v, p.first, p.second);
        const sQuery q = Printed(v);
        EXPECT_EQ(c.printed, Param(q, c.target));
    }
    // Of two parameters of one name the later counts; an impossible date
    // ends the check through its failure path.
    Values v = Company();
    // An empty print parameter is added so that the query has a place for the text that is read
    // back.
    Put(v, "ClientNamePr", "");
    // The pair is appended directly, so the values hold ClientName twice: first "Демо" from the
    // base and then "Второе". The printed name puts the legal form in front and adds quotation
    // marks; a name that already holds an apostrophe, as in the table of cases, is printed without
    // them.
    v.emplace_back("ClientName", "Второе");
    EXPECT_EQ("ООО \"Второе\"", Param(Printed(v), "ClientNamePr"));
    v = Company();
    // February has no 31st day, so the text has the shape of a date but cannot be turned into one.
    // The result is the same -11 as for a refused link, told apart by the message.
    Put(v, "DateReg", "31.02.2026");
    sQuery q = Query(v);
    int ctrl = 0, page = -1;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(-11, ebrinthal::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    EXPECT_NE(std::string::npos, Messages().find("Неизвестное исключение"))
        << Cp1251ToUtf8(Messages().c_str());
}

// The Russian word for years follows the number's ending: 1 and 21 take "год", 3 and 22 "года", 5
// and 15 "лет". Numbers ending in 11, 12 or 14 take "лет" despite their last digit, which 111 and
// 112 check above a hundred. Zero months are not printed, and zero years leave the months alone: 0
// and 7 give "7 мес.".
TEST_F(GuarantorCheck, TheLengthsOfServicePrintInYearsAndMonths) {
    const struct {
        const char *years, *months, *printed;
    } cases[] = {
        {"1", "", "1 год"},    {"11", "0", "11 лет"}, {"21", "", "21 год"}, {"3", "4", "3 года 4 мес."},
        {"12", "", "12 лет"},  {"14", "", "14 лет"},  {"5", "", "5 лет"},   {"15", "", "15 лет"},
        {"22", "", "22 года"}, {"111", "", "111 лет"}, {"112", "2", "112 лет 2 мес."},
        {"0", "7", "7 мес."},  {"0", "0", ""},        {"", "", ""},         {nullptr, nullptr, ""}};
    for (const auto& c : cases) {
        Values v = Entrepreneur();
        // Values such as 111 years exceed the total of 20 given in TotalExpYIP and would be
        // refused by a full check. They can be printed because mode 0 is used.
        Put(v, "ExpActivitiesYIP", c.years);
        Put(v, "ExpActivitiesMIP", c.months);
        // Starting from "old" shows that a length of nothing is written as an empty text, also
        // when both numbers are left out, and is not simply skipped.
        Put(v, "ExpActivities", "old");
        EXPECT_EQ(c.printed, Param(Printed(v), "ExpActivities")) << (c.years ? c.years : "none");
    }
}

TEST_F(GuarantorCheck, AFilledLegalEntityPrintsItsMarksAddressesPhonesAndTables) {
    // The values are set up so that the answers compete with stale texts. "Гродно" must go because
    // HasBranch says there is no branch, the old list of other organisations because
    // IsOtherOrganiz is "0", and the old second address because SameAddrRegD is "1". The contacts
    // point elsewhere: Type1 "0" means the director and Type2 "1" the chief accountant, so the
    // names and telephones come from their parameters.
    Values v = Company();
    for (const auto& [name, value] : Values{{"ClientNamePr", ""},
                                            {"Resident", ""},
                                            {"LegalTel1", ""},
                                            {"LegalTel2", "+375 17 2222222"},
                                            {"LegalTel3", "+375 17 3333333"},
                                            {"LegalTelPrint", ""},
                                            {"FactualIsLegal", "0"},
                                            {"FactualTel2", "+375 17 4444444"},
                                            {"FactualTelPrint", "old"},
                                            {"FactualFax", "+375 17 5555555"},
                                            {"FactualFaxPrint", "old"},
                                            {"FactualEmailPrint", "old"},
                                            {"QQ0", ""},
                                            {"CountryFactual", "643"},
                                            {"AddressFactual", "Москва, Тверская 1"},
                                            {"RegOrganPr", "old"},
                                            {"DateRegPrint", ""},
                                            {"SS0", ""},
                                            {"_TableOtherOrganiz", "старое"},
                                            {"BranchAddress", "Гродно"},
                                            {"C0", ""},
                                            {"C1", ""},
                                            {"CitizenD", ""},
                                            {"PersonalNumberD", "4150375A001PB1"},
                                            {"CountryDPr", ""},
                                            {"BirthdayPrintD", ""},
                                            {"SameAddrRegD", "1"},
                                            {"F0", ""},
                                            {"AddressD2", "старый"},
                                            {"G2", ""},
                                            {"TotalExpD", ""},
                                            {"TotalExpYD", "12"},
                                            {"TotalExpMD", "3"},
                                            {"HaveBPr", ""},
                                            {"Type1", "0"},
                                            {"FIO1", ""},
                                            {"Position1", ""},
                                            {"B1", ""},
                                            {"Tel1Face1", ""},
                                            {"Tel2Face1", ""},
                                            {"MobTel2Face1", ""},
                                            {"MobTel1Face1", ""},
                                            {"TelHouseD", ""},
                                            {"TelOtherD", "+375 29 7777777"},
                                            {"Fax1", "+375 17 8888888"},
                                            {"ContactsPrintFace1", ""},
                                            {"L0", ""},
                                            {"Type2", "1"},
                                            {"FIO2", ""},
                                            {"SecondNameB", "Бухова"},
                                            {"FirstNameB", "Анна"},
                                            {"PatronymicB", "Петровна"},
                                            {"TelOtherB", "+375 29 9999999"},
                                            {"Position2", ""},
                                            {"MobTel2Face2", ""},
                                            {"Quest2Face2", "1"},
                                            {"M1", ""},
                                            {"Q0", ""},
                                            {"Q1", ""},
                                            {"HaveBorrowedFunds", "1"},
                                            {"_Table", "старое"},
                                            {"HaveBorrowedFundsPr", "old"},
                                            {"HaveDebtPr", "old"},
                                            {"AllSaleSum1", "0"},
                                            {"AllSaleCur1", "933"},
                                            {"AllSaleCurPr1", "old"},
                                            {"AllSaleSum2", "100"},
                                            {"AllSaleCur2", ""},
                                            {"AllSaleCurPr2", ""}})
        Put(v, name, value);
    // The same loan twice gives two rows whose cells are easy to tell apart by number alone. The
    // first operand is made a std::string because two character arrays cannot be added.
    const std::string twoLoans = std::string(kBorrowed) + kBorrowed;
    Put(v, "_TableBorrowedFunds", twoLoans.c_str());
    const sQuery q = Printed(v);
    // Empty telephones are treated in two ways: LegalTelPrint skips the empty first number, while
    // FactualTelPrint keeps its place and prints "Тел.: , +375 17 4444444". The contact's line
    // joins the director's work, mobile and other telephones and puts the fax on a line of its
    // own. A sale of 0 loses its currency (933 becomes -1), and a sale of 100 with an empty
    // currency gets 974. HaveBorrowedFundsPr is empty when there are loans, and "Нет" is printed
    // for the missing debt.
    const struct {
        const char *name, *value;
    } expected[] = {
        {"Version", "16"},
        {"B1", "[X]"},
        {"ClientNamePr", "ООО \"Демо\""}, // a draft's legal form is not looked up
        {"Resident", "резидент"},
        {"LegalTelPrint", "+375 17 2222222, +375 17 3333333"},
        {"FactualTelPrint", "Тел.: , +375 17 4444444"},
        {"FactualFaxPrint", " Факс: +375 17 5555555"},
        {"FactualEmailPrint", " E-mail: "},
        {"QQ0", "[   ]"},
        {"AddressFactual", "Москва, Тверская 1"},
        {"RegOrganPr", "Минский городской исполнительный комитет"},
        {"DateRegPrint", "1 февраля 2015 г."},
        {"SS0", "Не участвует"},
        {"_TableOtherOrganiz", ""},
        {"BranchAddress", ""},
        {"C0", "[   ]"},
        {"C1", "[X]"},
        {"CitizenD", "гражданка"},
        {"CountryDPr", "БЕЛАРУСЬ"},
        {"BirthdayPrintD", "15 марта 1975 г."},
        {"F0", "[X]"},
        {"AddressD2", ""},
        {"G2", "[X]"},
        {"TotalExpD", "12 лет 3 мес."},
        {"HaveBPr", "Нет"},
        {"FIO1", "Иванов Иван Иванович"},
        {"Position1", "Директор"},
        {"Tel1Face1", ""},
        {"MobTel1Face1", "+375 291234567"},
        {"ContactsPrintFace1", "+375 171234567, +375 291234567, +375 29 7777777\r\nФакс: +375 17 8888888"},
        {"L0", "[X]"},
        {"FIO2", "Бухова Анна Петровна"},
        {"Position2", "Главный бухгалтер"},
        {"MobTel2Face2", "+375 29 9999999"},
        {"M1", "[X]"},
        {"Q0", "[   ]"},
        {"Q1", "[X]"},
        {"HaveBorrowedFundsPr", ""},
        {"HaveDebtPr", "Нет"},
        {"AllSaleCur1", "-1"},
        {"AllSaleCurPr1", ""},
        {"AllSaleCur2", "974"},
        {"AllSaleCurPr2", "BYR - до деноминации"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(e.value, Param(q, e.name)) << e.name;
    // The two loans as cells V0 to V31, 16 a row.
    const std::string cells = Param(q, "_Table");
    // A sum and its currency share a cell: 1000.00 and BYN become V4. V5 is the empty end date, V6
    // the debt and V7 the first year's 100.00. Comparing from position 0 also proves that the old
    // content of the table is gone.
    EXPECT_EQ(
        0u, cells.find("V0=Займ~V1=Петров~V2=01.02.2024~V3=оборот~V4=1000.00 BYN~V5=~V6=0.00 BYN~V7=100.00~"))
        << Cp1251ToUtf8(cells.c_str());
    // The row ends with the repayment date in V15, and the numbering runs on without a break, so
    // V16 is the kind of the second loan.
    EXPECT_NE(std::string::npos, cells.find("V14=~V15=01.02.2026~V16=Займ~"));
    // The last cell of the second row is 16 + 15 = 31. Finding no V32 then shows that no third row
    // is written.
    EXPECT_NE(std::string::npos, cells.find("V31=01.02.2026~"));
    EXPECT_EQ(std::string::npos, cells.find("V32="));
}

TEST_F(GuarantorCheck, AFilledEntrepreneurPrintsItsMarksAddressesAndTables) {
    // The stale second address is replaced, not emptied as for the company's director, because
    // SameAddrRegIP is "0" and LocalityIP2 holds a town. LegalClientName and the income's row 013,
    // with an empty first sum, are set for the same purpose: to see what the check supplies or
    // leaves blank.
    Values v = Entrepreneur();
    for (const auto& [name, value] :
         Values{{"ClientNamePr", ""},
                {"LegalClientName", ""},
                {"W0", ""},
                {"W1", ""},
                {"CountryIPPr", ""},
                {"BirthdayPr", ""},
                {"ResidentIPPr", ""},
                {"TypeStreetIP", "900"},
                {"StreetIP", "Ленина"},
                {"HouseIP", "7"},
                {"AddressIP", ""},
                {"AddressIP2", "старый"},
                {"Y0", ""},
                {"RegOrganPr", ""},
                {"AA0", ""},
                {"CC3", ""},
                {"FF1", ""},
                {"HH1", ""},
                {"HH0", ""},
                {"HaveGuarantee", "1"},
                {"_TableGuarantFunds", kGuarantee},
                {"_Table2", ""},
                {"TotalExpIP", ""},
                {"_Table3", ""},
                {"_Table4", ""},
                {"KK1", ""},
                {"NN0", ""},
                {"HaveGuaranteePr", "old"},
                {"HRJ0", ""},
                {"_TableInfoIncome", "NumRow=011~Bal=~Sum1=10~Sum2=10~NumRow=013~Bal=~Sum1=~Sum2=12.5~"},
                {"Version", ""}})
        Put(v, name, value);
    const sQuery q = Printed(v);
    // ClientNamePr is built from the fixed legal form and FIOMarker, SecondNameIP and
    // PatronymicIP, in this order. The first address gets its abbreviations from the codes of the
    // locality and the street (700 gives "г.", 900 "ул."), with the house after them; the second
    // has a town alone and stops there. HaveGuaranteePr is emptied because there is a suretyship
    // to list.
    const struct {
        const char *name, *value;
    } expected[] = {
        {"Version", "12"},
        {"LegalClientName", "Индивидуальный предприниматель"},
        {"ClientNamePr", "Индивидуальный предприниматель Сидоров Сидор Сидорович"},
        {"W0", "[X]"},
        {"W1", "[   ]"},
        {"CountryIPPr", "БЕЛАРУСЬ"},
        {"BirthdayPr", "15 марта 1975 г."},
        {"ResidentIPPr", "резидент"},
        {"AddressIP", "г. Минск, ул. Ленина, д. 7"},
        {"AddressIP2", "г. Минск"},
        {"Y0", "[   ]"},
        {"RegOrganPr", "Минский городской исполнительный комитет"},
        {"AA0", "[X]"},
        {"CC3", "[X]"},
        {"FF1", "[X]"},
        {"HH0", "[   ]"},
        {"HH1", "[X]"},
        {"TotalExpIP", "20 лет"},
        {"KK1", "[X]"},
        {"NN0", "[   ]"}, // Quest4 not answered
        {"HaveGuaranteePr", ""},
        {"HRJ0", "Нет"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(e.value, Param(q, e.name)) << e.name;
    // A suretyship makes 13 cells where a loan makes 16: its purpose and end date have none. The
    // six yearly sums fill II5 to II10, so the third year's 50.00 is in II7. The text is compared
    // whole, which also fixes the number of cells.
    EXPECT_EQ("II0=Поручительство~II1=Сидоров~II2=01.03.2024~II3=500.00 BYN~II4=200.00 BYN~II5=0.00~II6=0.00~"
              "II7=50.00~II8=0.00~II9=0.00~II10=0.00~II11=Без обеспечения~II12=01.03.2027~",
              Param(q, "_Table2"));
    // The balance's lines in pairs: line i and n + i, each with "WW".
    const std::string assets = Param(q, "_Table3");
    EXPECT_EQ(0u, assets.find("WW0=")) << Cp1251ToUtf8(assets.c_str());
    // The tables go into one query, and their cells are told apart by the letters in front. The
    // property table must not carry the suretyship table's letters.
    EXPECT_EQ(std::string::npos, assets.find("II"));
    const std::string income = Param(q, "_Table4");
    EXPECT_EQ(0u, income.find("JJ0=")) << Cp1251ToUtf8(income.c_str());
    // The share of currency revenue (the fourth line) is a percentage.
    EXPECT_NE(std::string::npos, income.find("JJ3=~")) << Cp1251ToUtf8(income.c_str());
    // Row 013 is index 3, and its second sum is found at 16, so the first column takes 13 cells
    // and n is 13. The percent sign is added when there is a number; the empty first sum stays
    // empty in JJ3.
    EXPECT_NE(std::string::npos, income.find("JJ16=12.5%~")) << Cp1251ToUtf8(income.c_str());
    // Row 011 is index 1, so its second sum stands at 13 + 1 = 14. It is an amount and gets no
    // percent sign, which shows that the sign belongs to the one line and not to the column.
    EXPECT_NE(std::string::npos, income.find("JJ14=10~"));
}

} // namespace
