// The questionnaire's check without a window, as CheckQuery runs it on a
// stored questionnaire: the register binding, the statement's rules with the
// control and tab they name, the form the register line asks for, and the
// print values it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../check.h"
#include "plugins/questionnaires/common/infolines.h"
#include "core/ostrevan/bankdict.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "plugins/questionnaires/common/tests/quest_check.h"

namespace {

using CLIENT_SQUERY::sQuery;
using quest_test::Values;

// Shared ground for the tests below. The fixture base supplies the helpers they call: Put and
// Query build the input, ExpectRefusal runs a case, Param reads a value back, and ui with Messages
// shows what the user would have seen. The tests differ in the values they lay over Statement and
// in whether the rules run.
class QuestionnaireCheck : public quest_test::CheckFixture {
protected:
    // The base gets the check itself as a function, so ExpectRefusal and the direct calls in the
    // tests exercise the same entry point.
    QuestionnaireCheck() : CheckFixture(505, cordavi::CheckQueryInternal, {{505, 1}, {505, 2}, {505, 7}}) {}

    // A questionnaire of the organisation's form that passes the statement's rules.
    static Values Statement(const char* numDoc = "1") {
        // NumDoc chooses the register line and with it the form: "1" gives the organisation's, "2"
        // the entrepreneur's. Version, TermFinPr, A0 and B1 are results, not answers. They are
        // seeded empty or with an old text so that a test can see the check write them: TermFinPr
        // must change from "старое" to "месяцев".
        return {{"ReestrID", "77"},
                {"NumDoc", numDoc},
                {"TypeFormQnLP", "0"},
                {"AmountRequested", "1000.00"},
                {"CurrencyRequested", "933"},
                {"TermFinancing", "12"},
                {"TermFin", "1"},
                {"FinancingTurnover", "1"},
                {"GarantThird", "1"},
                {"HttpAddress", "www.demo.by"},
                {"Version", ""},
                {"TermFinPr", "старое"},
                {"A0", ""},
                {"B1", ""}};
    }
};

// A legal entity's partner names its country; an entrepreneur's need not.
const char kSupplier[] =
    "KindProductS=Сырье~CompanyS=ООО Поставщик~CountryS=БЕЛАРУСЬ~ComCountryS=~CodeCountryS=112~"
    "PercentS=60.0~OrderS=0~OrderPrintS=~DelayS=0~";
// A table is stored as its rows one after another, each field ending in "~", with no mark between
// rows; a new row begins where the first field name comes again. This single row has a share of
// 60, under the limit of 100, and both forms use it as their passing customer table.
const char kCustomer[] =
    "KindProductC=Хлеб~CompanyC=ООО Покупатель~CountryC=БЕЛАРУСЬ~ComCountryC=~CodeCountryC=112~"
    "PercentC=60.0~OrderC=0~OrderPrintC=~DelayC=0~";
// A forecast of 22 rows whose costs (row 1) are below their parts (row 2).
const std::string kForecastText = [] {
    // Built by code rather than written out, because the rows are alike except for one amount.
    std::string t;
    // Rows count from 0. Only row 2 gets a first amount, 5, while row 1 stays empty, so in the
    // first period the costs come to less than one of their parts. The other amounts are blank and
    // give no second reason for refusal.
    for (int r = 0; r < 22; ++r)
        t += "IndexFinActivities=0~TagFinActivities=x~Sum1FinActivities=" + std::string(r == 2 ? "5" : "") +
             "~Sum2FinActivities=~Sum3FinActivities=~Sum4FinActivities=~Sum5FinActivities=~Sum6FinActivities="
             "~";
    return t;
}();
// Must stay below kForecastText: objects of one source file are initialised in the order they are
// defined, so the string exists before its pointer is taken. The string is const and lives as long
// as the program, which keeps the pointer valid for the case table.
const char* const kForecast = kForecastText.c_str();
const char kTwoCustomers[] =
    "KindProductC=Хлеб~CompanyC=А~CountryC=БЕЛАРУСЬ~ComCountryC=~CodeCountryC=112~PercentC=60~"
    "OrderC=0~OrderPrintC=~DelayC=0~KindProductC=Мука~CompanyC=Б~CountryC=БЕЛАРУСЬ~"
    "ComCountryC=~CodeCountryC=112~PercentC=40.5~OrderC=0~OrderPrintC=~DelayC=0~";
// The director holds the whole charter fund: his data are the key persons page's.
const char* const kDirectorFounds =
    "TypeFund=1~TypeFiz=1~TypeDocFund=1~ResidentFund=резидент~WorkPlaceFund=0~PercentFund=100~";

// A balance whose assets (line 300) equal its liabilities (line 700).
const char* const kBalanced = "NumRow=17~Bal=300~Sum1=1000~Sum2=1000~NumRow=33~Bal=700~Sum1=1000~Sum2=1000~";

// What the organisation's form needs beyond the statement: its general
// information, its director, a contact person, its activity and the
// attachments' date.
Values Organisation() {
    // The values agree with one another, so a case can break one relation at a time: the founder's
    // share is 100, both fund amounts are in currency 933, the director's document is issued after
    // his birth, and his 10 years in the present job fit into 20 in total. The yes/no answers are
    // chosen so that no further table is asked for. When changing a value here, check the cases
    // that count on its partner.
    return {{"LegalClientNameAn", "1"},
            {"LegalClientNameOth", "0"},
            {"LegalClientName", "ООО"},
            {"ClientName", "Демо"},
            {"ResidentCode", "0"},
            {"CountryLegal", "112"},
            {"TypeLocalLegal", "700"},
            {"LocalityLegal", "Минск"},
            {"AddressLegal", ""},
            {"CountryFactual", "112"},
            {"TypeLocalFactual", "700"},
            {"LocalityFactual", "Минск"},
            {"LegalTel1", "+375 171234567"},
            {"FactualIsLegal", "1"},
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
            {"Date1Assets", "01.01.2026"},
            {"Date2Assets", "01.12.2026"},
            {"InfoAssetsNoData", "0"},
            {"IsOtherOrganiz", "0"},
            {"_TableBankDetails",
             "MFOBank=795~NameBank=ОАО \"Демобанк\"~AccBank=BY71DEMO30120012345678900933~"
             "CurrAccBank=933~OverturnBank=100~"},
            {"HasBranch", "1"},
            {"InsiderCode", "1"},
            {"RelatedCompany", "1"},
            {"SecondNameD", "Иванов"},
            {"FirstNameD", "Иван"},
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
            {"CountryAdrD2", "112"},
            {"TypeLocalD2", "700"},
            {"LocalityD2", "Минск"},
            {"TelMobD", "+375 291234567"},
            {"TelWorkD", "+375 171234567"},
            {"EducationD", "2"},
            {"YearReleaseD", "1997"},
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
            {"Quest3Face1", "1"},
            {"Type2", ""},
            {"EmpQuantityLastYear", "12"},
            {"_TableMKA",
             "MKAActivity=Торговля~MKAWeight=100~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~"},
            {"Difficulty", "1"},
            {"DevProspect", "Рост"},
            {"Court", "1"},
            {"Lawsuit", "1"},
            {"Loans", "1"},
            {"HaveRealtyJuridic", "0"},
            {"_TableSupplier", kSupplier},
            {"_TableCustomer", kCustomer},
            {"HaveTaking", "0"},
            {"HaveBorrowedFunds", "0"},
            {"HaveDebt", "0"},
            {"003", "01.12.2026"}};
}

// A loan from a person, repaid in the first year of the table.
const char kBorrowed[] =
    "KindBorr=Займ~CodeKindBorr=13~CodeBankBorr=~NameCreditorBorr=Петров~DateContractBorr=01.02.2024~"
    "TargetBorr=оборот~SumContractBorr=1000.00~CodeCurrContrBorr=933~CurrencyContrBorr=BYN~EndDateBorr=~"
    "SumDebtBorr=0.00~CodeCurrDebtBorr=933~CurrencyDebtBorr=BYN~Sum1Borr=100.00~Sum2Borr=0.00~Sum3Borr=0.00~"
    "Sum4Borr=0.00~Sum5Borr=0.00~Sum6Borr=0.00~KindSuretyBorr=Без обеспечения~KindSuretyTabBorr=10~"
    "SumSuretyBorr=0.00~CodeCurrSuretyBorr=-1~CurrencySuretyBorr=~QuitTanceBorr=01.02.2026~";
// Only the third amount is not zero, so only the third month matters. The case that uses this row
// leaves MonthTaking3 empty and must be refused for the months, not for the amounts.
const char kReceipt[] =
    "BankCodeTaking=795~BankTaking=Демобанк~CurrCodeTaking=933~CurrTaking=BYN~SumTaking1=0~"
    "SumTaking2=0~SumTaking3=50~SumTaking4=0~SumTaking5=0~SumTaking6=0~";

// The rules of the organisation's pages: the control and the tab each names.
TEST_F(QuestionnaireCheck, TheOrganisationsRulesNameTheirControlAndTab) {
    // Each case starts from a questionnaire that passes and changes as little as it can. Some need
    // several changes to get past an earlier rule: the simplified form's income lines (1198) are
    // reached only once kBalanced satisfies the balance rules (1191), which shows that the balance
    // is checked first.
    const struct {
        // Laid over the passing values, so a case lists just what differs. Two founders with 60
        // and 39, for example, make 99 and break the rule that the shares add up to 100.
        Values changes;
        // The control is the dialog's numeric identifier, and the tab counts from 0, where 0 is
        // the statement itself; the cases here cover tabs 1 to 6. The caller needs both to take
        // the user to the wrong field, so renumbering a control or moving it to another tab has to
        // be repeated here.
        int ctrl, page;
        // A fragment is enough, but it should be one that tells the rule apart from others on the
        // same control: 1191 stands for several different balance rules, and only the text shows
        // which one fired.
        const char* message;
    } cases[] = {
        {{{"LegalClientName", ""}, {"LegalClientNameOth", "1"}}, 1442, 1, "Организационно-правовая форма"},
        {{{"ClientName", "\"Демо\""}}, 1032, 1, "двойных ковычек"},
        {{{"CountryLegal", ""}}, 1551, 1, "Должен быть указан юридический адрес"},
        {{{"LocalityLegal", ""}}, 1278, 1, "Населенный пункт юридического адреса"},
        {{{"StreetLegal", "Ленина"}}, 1439, 1, "Тип улицы юридического адреса"},
        {{{"LegalTel1", ""}}, 1037, 1, "хотя бы один контактный номер"},
        {{{"CountryFactual", "643"}}, 1553, 1, "фактический юридический адрес"},
        {{{"UNP", "123"}}, 1034, 1, "\"УНП\""},
        {{{"DateReg", "01.01.2099"}}, 1050, 1, "Дата регистрации не должна быть больше текущей даты"},
        {{{"FundCur2", "840"}}, 1588, 1, "Валюта сформированного уставного фонда"},
        {{{"_TableFund", ""}}, 1054, 1, "Введите информацию о распределении уставного фонда"},
        {{{"_TableFund", "TypeFund=~PercentFund=100~"}}, 1054, 1, "\"Тип учредителя\" (TypeFund)"},
        {{{"_TableFund", "TypeFund=1~TypeFiz=1~TypeDocFund=1~ResidentFund=резидент~WorkPlaceFund=1~"
                         "PercentFund=100~"}},
         1054,
         1,
         "основное место работы для всех учредителей-физических лиц"},
        {{{"_TableFund", "TypeFund=1~TypeFiz=1~TypeDocFund=1~ResidentFund=резидент~WorkPlaceFund=0~"
                         "PercentFund=60~TypeFund=2~TypeDocFund=1~PercentFund=39~"}},
         1054,
         1,
         "Сумма долей в уставном фонде должна составлять 100%."},
        {{{"_TableFund", "TypeFund=1~TypeFiz=2~TypeDocFund=1~ResidentFund=резидент~WorkPlaceFund=0~"
                         "PercentFund=100~"}},
         1505,
         2,
         "отсутствует информация о главном бухгалтере"},
        {{{"IsOtherOrganiz", "1"}}, 1055, 1, "Введите организации, в деятельности которых вы участвуете."},
        {{{"_TableOtherOrganiz", "OtherOrg=Гамма~OtherOrg=Дельта~"}}, 1055, 1, "_TableOtherOrganiz"},
        {{{"_TableOtherOrganiz", "OtherOrg=Гамма~ActivityOrg=Торговля~PercentOrg=~"}},
         1055,
         1,
         "Доля в уставном фонде"},
        {{{"_TableBankDetails", ""}}, 1060, 1, "Должны быть указаны банковские реквизиты"},
        {{{"_TableBankDetails", "MFOBank=795~NameBank=x~"}}, 1060, 1, "_TableBankDetails"},
        {{{"HasBranch", "0"}}, 1066, 1, "Адрес филиалов"},
        {{{"DateGiveD", "15.03.1975"}}, 1081, 2, "меньше либо равна дате рождения"},
        {{{"EducationD", "1"}, {"YearReleaseD", ""}}, 1086, 2, "Год окончания (руководитель)"},
        {{{"CurrentExpYD", "21"}}, 1530, 2, "(директор) не должен превосходить общий стаж работы"},
        {{{"ExpOrganizD", "2"}, {"TotalExpYD", "3"}, {"CurrentExpYD", "1"}},
         1113,
         2,
         "стажа работы в данной"},
        {{{"HaveOrganizD", "1"}}, 1090, 2, "об участии в других предприятиях (директор)"},
        {{{"_TableOrganizD", "BusinessTypeOrganizationD=Торговля~"}}, 1090, 2, "_TableOrganizD"},
        {{{"_TableOrganizD", "NameOrganizationD=Альфа~BusinessTypeOrganizationD=~"}},
         1090,
         2,
         "Вид деятельности"},
        {{{"HaveB", "1"}}, 1128, 2, "Фамилия главного бухгалтера"},
        {{{"CountryAdrD2", ""}}, 1562, 2, "адрес по месту жительства руководителя организации"},
        {{{"OrderToJoinPost", ""}}, 1158, 2, "Приказ о назначении"},
        {{{"Type1", ""}}, 1121, 3, "Укажите хотя бы одно контактное лицо"},
        {{{"MobTel1Face1", "+375 171234567"}}, 1126, 3, "кодом оператора 25, 29, 33 или 44"},
        {{{"Quest3Face1", "0"}}, 1132, 3, "текущая работа по сопровождению кредитной сделки\" должен"},
        {{{"EmpQuantityLastYear", ""}}, 1135, 4, "среднесписочное количество"},
        {{{"_TableMKA", ""}}, 1137, 4, "Должны быть заданы основные виды деятельности"},
        {{{"_TableMKA",
           "MKAActivity=Торговля~MKAWeight=60~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~"}},
         1137,
         4,
         "Суммарный удельный вес"},
        {{{"_TableTrade", "TradeProduct=Хлеб~TradeSum1=1~TradeWeight1=100~TradeSum2=0~TradeWeight2=0~"},
          {"QuantityMonth", "13"}},
         1143,
         4,
         "Введите число месяцев в таблице \"Структура товарооборота\""},
        {{{"_TableTrade", "TradeProduct=Хлеб~TradeSum1=1~"}}, 1143, 4, "_TableTrade"},
        {{{"HaveAssets", "1"}}, 1177, 4, "Введите имущество предприятия"},
        {{{"_TableAssets", "Asset=прочее~AssetCode=4~Whose=3~BookValue=~"}}, 1177, 4, "Кому принадлежит"},
        {{{"HaveRealtyJuridic", ""}}, 1363, 4, "Наличие недвижимого имущества предприятия"},
        {{{"HaveRealtyJuridic", "1"}}, 1365, 4, "Введите информацию о недвижимом имуществе предприятия"},
        {{{"_TableSupplier", ""}}, 1182, 4, "Необходимо заполнить информацию о поставщиках"},
        {{{"CurEarnings", "100.5"}}, 1153, 4, "Доли валютной выручки не должно быть больше 100%"},
        {{{"WeightGoods", "101.0"}}, 1186, 4, "не должен превосходить 100%"},
        {{{"Difficulty", ""}}, 1187, 4, "Трудности с приобретением сырья / товаров (пояснение)"},
        {{{"Difficulty", "0"}}, 1188, 4, "Трудности с приобретением сырья / товаров (пояснение)"},
        {{{"Absorption2", "12.00"}, {"AbsorptionMonth", ""}}, 1200, 4, "Количество месяцев амортизации"},
        {{{"_TableCustomer", kTwoCustomers}}, 1189, 4, "Сумма долей не должна превышать 100%"},
        {{{"_TableSupplier", "CompanyS=ООО Поставщик~"}}, 1182, 4, "_TableSupplier"},
        {{{"HaveTaking", "1"}}, 1051, 4, "Требуется указать сведения о поступлении на счет"},
        {{{"_TableTaking", kReceipt}, {"MonthTaking3", ""}},
         1051,
         4,
         "Месяцы поступления на счета в другие банки заданы некорректно."},
        {{{"HaveBond", "1"}}, 1209, 4, "Требуется указать сведения о предоставлении залога за другое лицо"},
        {{{"HaveSponsorship", "1"}},
         1203,
         4,
         "Требуется указать сведения о наличии поручительств за другое лицо"},
        {{{"HaveBorrowedFunds", ""}}, 1181, 4, "Привлеченные заемные средства"},
        {{{"_TableBorrowedFunds", kBorrowed}, {"YearBorr1", "26"}},
         1216,
         4,
         "График погашения задан некорректно."},
        {{{"HaveDebt", "1"}}, 1248, 4, "Требуется указать информацию о просроченной задолженности"},
        {{{"Court", "0"}}, 1512, 4, "Неисполненные решения суда (пояснение)"},
        // The simplified taxation form's balance and income lines.
        {{{"TypeFormQnLP", "1"}},
         1191,
         4,
         "\"Сведения об имуществе\" должны быть заполнены сведения о текущем"},
        {{{"TypeFormQnLP", "1"}, {"Date1Assets", "15.01.2026"}},
         1191,
         4,
         "первая дата отчетного периода 15.01.2026 не должна быть больше текущей"},
        {{{"TypeFormQnLP", "1"},
          {"_TableInfoAssets",
           "NumRow=17~Bal=300~Sum1=1000~Sum2=1000~NumRow=33~Bal=700~Sum1=900~Sum2=1000~"}},
         1191,
         4,
         "Актив (строка 300) не равен Пассиву (строка 700)"},
        {{{"TypeFormQnLP", "1"}, {"InfoAssetsNoData", "1"}},
         1191,
         4,
         "сведения о предыдущем периоде при выбранном признаке"},
        {{{"TypeFormQnLP", "1"}, {"_TableInfoAssets", kBalanced}},
         1198,
         4,
         "\"Сведения о доходах\" должны быть заполнены сведения о текущем"},
        {{{"TypeFormQnLP", "1"},
          {"_TableInfoAssets", kBalanced},
          {"_TableInfoIncome", "NumRow=01~Sum1=5~Sum2=~"}},
         1198,
         4,
         "_TableInfoIncome"},
        {{{"003", ""}}, 1115, 5, "Дата заполнения заявки"},
        {{{"_TableFinAct", "IndexFinActivities=0~Sum1FinActivities=1~"}}, 1264, 6, "_TableFinAct"},
        {{{"_TableFinAct", kForecast}}, 1264, 6, "Сумма затрат на производство продукции"},
    };
    // One test walks the whole table, so a failing row is identified by its trace and not by the
    // test's name.
    for (const auto& c : cases) {
        // The message texts are in code page 1251; converted to UTF-8 they stay readable in the
        // test output.
        SCOPED_TRACE(Cp1251ToUtf8(c.message));
        // Built anew for each case, so that a change made for one does not leak into the next.
        Values v = Statement();
        // The form's values go in after the statement and before the case's changes. The order
        // matters, because the value put last under a name has to be the one the check sees.
        for (const auto& p : Organisation())
            Put(v, p.first, p.second);
        // Last, so that the case wins over the defaults. CurrentExpYD "21" replaces 10 and then
        // exceeds the total of 20 years; put any earlier, it would be overwritten and the
        // questionnaire would pass.
        for (const auto& p : c.changes)
            Put(v, p.first, p.second);
        // Control, tab and text are compared together: the right message on the wrong tab is a
        // failure too.
        ExpectRefusal(v, c.ctrl, c.page, c.message);
    }
}

// The entrepreneur's rules on the page about himself (tab 1).
TEST_F(QuestionnaireCheck, TheEntrepreneursRulesNameTheirControl) {
    const Values entrepreneur = {
        {"FIOMarker", "Сидоров"},
        {"SecondNameIP", "Иван"},
        {"ResidentIP", "0"},
        {"Sex", "0"},
        {"Birthday", "15.03.1975"},
        {"CountryIP", "112"},
        {"PlaceBirthIP", "Минск"},
        {"TypeDocIP", "1"},
        {"SeriesIP", "MP1"},
        {"PersonalNumberIP", "3"},
        {"IssuedIP", "РУВД"},
        {"CountryAdrIP", "112"},
        {"TypeLocalityIP", "700"},
        {"LocalityIP", "Минск"},
        {"CountryAdrIP2", "112"},
        {"TypeLocalityIP2", "700"},
        {"LocalityIP2", "Минск"},
        {"DateGiveIP", "10.05.2015"},
        {"TelHouseIP", "+375 171234567"},
        {"TelMobIP", "+375 291234567"},
        {"TelWorkIP", "+375 171234568"},
        {"EducationIP", "2"},
        {"YearReleaseIP", "1997"},
        {"RegOrgan", "1"},
        {"UNP", "190000020"},
        {"DateReg", "01.02.2015"},
        {"RegNum", "456"},
        {"EmpQuantityLastYear", "3"},
        {"_TableMKA", "MKAActivity=Ремонт~MKAWeight=100~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~"},
        {"003", "01.12.2026"},
        {"_TableBankDetails", "MFOBank=795~NameBank=x~AccBank=BY71DEMO30120012345678900933~CurrAccBank=933~"
                              "OverturnBank=100~"},
        {"HaveChild", "0"},
        {"HaveDependent", "0"},
        {"HaveAutoIP", "1"}, // the index of "Нет"
        {"HaveRealtyIP", "1"},
        {"HaveGuarantee", "0"},
        {"HaveRealtyJuridic", "0"},
        {"_TableSupplier",
         "KindProductS=Ткань~CompanyS=ИП Петров~CountryS=~ComCountryS=~CodeCountryS=~PercentS=60~"
         "OrderS=2~OrderPrintS=~DelayS=0~"},
        {"_TableCustomer", kCustomer},
        {"HaveBorrowedFunds", "0"},
        {"HaveDebt", "0"},
        {"HaveTaking", "0"},
        {"HomeIP", "0"},
        {"MarriedIP", "0"},
        {"MilitaryService", "3"},
        {"ExperienceIP", "1"},
        {"VisaElectronMarvo", "1"},
        {"TotalExpYIP", "20"},
        {"CurrentExpYIP", "5"},
        {"Date1Assets", "01.01.2026"},
        {"Date2Assets", "01.12.2026"},
        {"InfoAssetsNoData", "0"},
        {"_TableInfoAssets", "NumRow=03~Bal=~Sum1=100~Sum2=100~NumRow=08~Bal=~Sum1=100~Sum2=100~"},
        {"_TableInfoIncome", "NumRow=011~Bal=~Sum1=10~Sum2=10~"},
        {"CountMonthIncome", "11"}};
    // There is no tab column, because a refusal here is expected on tab 1 throughout.
    const struct {
        // An empty list is a case as well: the first row proves that the starting values pass,
        // without which the refusals below it would prove little.
        Values changes;
        // 0 together with an empty message means that no refusal is expected.
        int ctrl;
        const char* message;
    } cases[] = {
        {{}, 0, ""},
        {{{"Sex", ""}}, 1301, "\"Пол\""},
        {{{"LocalityIP", ""}, {"TypeLocalityIP", "0"}}, 1464, "регистрации (прописки) ИП"},
        {{{"DateGiveIP", "15.03.1975"}}, 1308, "меньше либо равна дате рождения"},
        {{{"TelMobIP", "+375 171234567"}}, 1330, "\"Мобильный телефон\""},
        {{{"EducationIP", "1"}, {"YearReleaseIP", ""}}, 1339, "\"Год окончания\""},
        {{{"_TableBankDetails", ""}}, 1060, "Должны быть указаны банковские реквизиты"},
        {{{"EmpQuantityLastYear", ""}}, 1135, "среднесписочное количество"},
        {{{"HaveChild", ""}}, 1376, "Дети, не достигшие 18 лет"},
        {{{"HaveChild", "1"}}, 1335, "сведения о наличии детей, не достигших 18 лет"},
        {{{"HaveAutoIP", "0"}}, 1360, "сведения о наличии автомобилей"},
        {{{"HaveRealtyIP", ""}}, 1363, "\"Наличие недвижимости\""},
        {{{"HaveGuarantee", "1"}}, 1374, "поручительств за кого-либо"},
        {{{"HaveRealtyJuridic", "1"}}, 1366, "месторасположении пунктов продаж"},
        {{{"_TableCustomer", ""}}, 1189, "Необходимо заполнить информацию о покупателях"},
        {{{"HaveBorrowedFunds", "1"}}, 1216, "в т.ч. как физ. лица"},
        {{{"HaveTaking", ""}}, 1178, "Поступления на счета в других банках"},
        {{{"HomeIP", "6"}}, 1328, "\"Иное проживание\""},
        {{{"MarriedIP", ""}}, 1334, "\"Семейное положение\""},
        {{{"ExperienceIP", "0"}}, 1350, "\"Наименование организации\""},
        {{{"VisaElectronMarvo", "0"}}, 1368, "Укажите сведения о наличии банковских карт"},
        {{{"TotalExpYIP", "0"}}, 1532, "\"Общий стаж, лет\""},
        {{{"ExpActivitiesYIP", "20"}, {"ExpActivitiesMIP", "1"}},
         1536,
         "данным видом деятельности не должен"},
        // The entrepreneur's balance and income lines.
        {{{"_TableInfoAssets", "NumRow=03~Bal=~Sum1=100~Sum2=100~NumRow=08~Bal=~Sum1=90~Sum2=100~"}},
         1191,
         "строка 03 должна быть равна строке 08"},
        {{{"InfoAssetsNoData", "1"}, {"_TableInfoAssets", ""}}, 0, ""}, // no previous period asked
        {{{"Date2Assets", ""}}, 1191, "Введите дату в таблице \"Сведения об имуществе\""},
        {{{"_TableInfoIncome", "NumRow=05~Bal=~Sum1=1~Sum2=5~"}, {"CountMonthIncome", "0"}},
         1198,
         "Введите число месяцев в таблице \"Сведения о доходах\""},
    };
    // As in the organisation's test, each row is traced by its message; the rows that pass have an
    // empty one.
    for (const auto& c : cases) {
        SCOPED_TRACE(Cp1251ToUtf8(c.message));
        // Line "2" of the register asks for the entrepreneur's form, so the same statement is now
        // judged by other rules.
        Values v = Statement("2");
        // Statement brings a web address; here it is emptied. The first row still passes, so an
        // empty address is acceptable on this form.
        Put(v, "HttpAddress", "");
        // Overwrites or extends the statement's values and must come before the case's own
        // changes.
        for (const auto& p : entrepreneur)
            Put(v, p.first, p.second);
        // The changes can test a limit closely: 20 years and 1 month in the line of business
        // against 20 years of total experience is one month too many and is refused on control
        // 1536.
        for (const auto& p : c.changes)
            Put(v, p.first, p.second);
        // A refusal must name tab 1, whereas an accepted questionnaire leaves the tab at -1.
        ExpectRefusal(v, c.ctrl, c.ctrl ? 1 : -1, c.message);
    }
}

// Covers the first tab, whose rules hold before any page of the form is looked at. The
// organisation's form is used as the carrier.
TEST_F(QuestionnaireCheck, TheStatementsRulesNameTheirControlAndTab) {
    // One name and one value are enough here, since no rule in this table needs two changes at
    // once.
    const struct {
        // The name of the single value replaced in an otherwise passing questionnaire.
        const char* name;
        const char* value;
        // Tab 0 is the statement. The row for TypeFormQnLP expects -1 instead: the control is
        // named, but no tab goes with it.
        int ctrl, page;
        const char* message; // a part of it
    } cases[] = {
        {"TypeFormQnLP", "", 1003, -1, "Тип анкеты-заявки"},
        {"AmountRequested", "0", 1006, 0, "Запрашиваемая сумма"},
        {"AmountRequested", "-5.00", 1006, 0, "Запрашиваемая сумма"},
        {"CurrencyRequested", "", 1007, 0, "Валюта финансирования"},
        {"TermFinancing", "0", 1008, 0, "Срок финансирования"},
        {"TermFinancing", "-1", 1008, 0, "Срок финансирования"},
        {"TermFinancing", "100", 1008, 0, "Срок финансирования"},
        {"FinancingTurnover", "0", 1009, 0, "\"Цель финансирования\""},
        {"OtherFinancing", "1", 1011, 0, "Иная цель финансирования (текст)"},
        {"GarantThird", "0", 1017, 0, "\"Предлагаемое обеспечение\""},
        {"OtherPropProv", "1", 1027, 0, "Иное обеспечение (текст)"},
        {"HttpAddress", "www.demo.b1", 1029, 0, "Последний только символом латинского алфавита"},
    };
    for (const auto& c : cases) {
        // The message would not tell the rows apart, as three of them expect the same text about
        // the term; name and value do.
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        Values v = Statement();
        // The form is filled in completely, so a refusal can come only from the statement's value
        // changed below.
        for (const auto& p : Organisation())
            Put(v, p.first, p.second);
        // Replaces a good value by one outside its range or leaves a needed one out. For the term,
        // 12 passes while 0, -1 and 100 do not; for the amount, zero is refused just like a
        // negative number.
        Put(v, c.name, c.value);
        ExpectRefusal(v, c.ctrl, c.page, c.message);
    }
}

// The other side of the refusals: a questionnaire that passes is rewritten by the check, which
// fills in the values meant for printing and replaces short forms by full ones.
TEST_F(QuestionnaireCheck, AnAcceptedQuestionnaireGetsItsPrintValuesAndFullNames) {
    // Starts from the same passing values as the refusal tests, so what is printed here belongs to
    // input those tests treat as good.
    Values v = Statement();
    // Goes in first, because the list after it overrides some of these values, among them DateReg
    // and the director's years of experience.
    for (const auto& p : Organisation())
        Put(v, p.first, p.second);
    // Two kinds of values are mixed here. Results are seeded with "", "x" or "старое" to prove
    // that they are replaced. Inputs are chosen for the text they produce, but must still pass the
    // rules: 11 years in the present job stay within 12 years and 3 months in total, and the
    // repayment year has four digits, because "26" is refused in the organisation's cases.
    for (const auto& p :
         Values{{"L0", ""},
                {"L1", ""},
                {"ContactsPrintFace1", "x"},
                {"TotalExpD", "x"},
                {"TotalExpYD", "12"},
                {"TotalExpMD", "3"},
                {"CurrentExpD", ""},
                {"CurrentExpYD", "11"},
                {"CurrentExpMD", ""},
                {"HaveBPr", ""},
                {"HaveB", "0"},
                {"Fax1", "+375 171234567"},
                {"DateReg", "05.03.2020"},
                {"DateRegPrint", ""},
                {"CurrRequestedPr", ""},
                {"ClientNamePr", ""},
                {"HaveBorrowedFunds", "1"},
                {"_TableBorrowedFunds", kBorrowed},
                {"YearBorr1", "2026"},
                {"_Table", "старое"},
                {"HaveBorrowedFundsPr", ""},
                {"HaveDebtPr", ""},
                {"_TableFinAct",
                 "IndexFinActivities=0~TagFinActivities=x~Sum1FinActivities=10~Sum2FinActivities=~"
                 "Sum3FinActivities=~Sum4FinActivities=~Sum5FinActivities=~Sum6FinActivities=60~"
                 "IndexFinActivities=0~TagFinActivities=y~Sum1FinActivities=1~Sum2FinActivities=2~"
                 "Sum3FinActivities=~Sum4FinActivities=~Sum5FinActivities=~Sum6FinActivities=~"},
                {"_Table5", ""}})
        Put(v, p.first, p.second);
    // The check works on this object and writes its results into it, so the expectations below
    // read from q and not from v.
    sQuery q = Query(v);
    // Both start at -1, the value that names no control and no tab.
    int ctrl = -1, page = -1;
    // The last argument 1 runs the rules, and 1 is the answer for an accepted questionnaire. An
    // assertion that ends the test fits here, as print values mean nothing after a refusal; the
    // messages shown then say which rule objected.
    ASSERT_EQ(1, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1))
        << Cp1251ToUtf8(Messages().c_str());
    // Acceptance has to be silent: a warning that still let the questionnaire through would be
    // caught here.
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    // Empty parts leave no trace in the text: a contact without a patronymic prints as two words
    // with no trailing space, and missing months are dropped, giving "11 лет" next to "12 лет 3
    // мес.". In _Table an amount is joined with its currency, "1000.00 BYN"; a debt of zero still
    // prints, while the surety's zero amount, which has no currency, comes out blank in V14. In
    // _Table5 the 60 in period 5 of row 0 lands in cell 2*5+0, PP10.
    const std::pair<const char*, const char*> expected[] = {
        {"Version", "16"},
        {"TermFinPr", "месяцев"},
        {"A0", "[X]"},
        {"B1", "[   ]"},
        {"FIO1", "Петров Петр"},
        {"AddressLegal", "г. Минск"},
        {"LegalClientName", "Общество с ограниченной ответственностью"},
        {"ClientNamePr", "Общество с ограниченной ответственностью \"Демо\""},
        {"L0", "[X]"},
        {"L1", "[   ]"},
        {"ContactsPrintFace1", "+375 291234567\r\nФакс: +375 171234567"},
        {"TotalExpD", "12 лет 3 мес."},
        {"CurrentExpD", "11 лет"},
        {"HaveBPr", "Нет"},
        {"DateRegPrint", "5 марта 2020 г."},
        {"_Table",
         "V0=Займ~V1=Петров~V2=01.02.2024~V3=оборот~V4=1000.00 BYN~V5=~V6=0.00 BYN~V7=100.00~V8=0.00~"
         "V9=0.00~V10=0.00~V11=0.00~V12=0.00~V13=Без обеспечения~V14=~V15=01.02.2026~"},
        {"HaveBorrowedFundsPr", ""},
        {"HaveDebtPr", "Нет"},
        // Two rows: period c of row r is cell 2c + r.
        {"_Table5", "PP0=10~PP2=~PP4=~PP6=~PP8=~PP10=60~PP1=1~PP3=2~PP5=~PP7=~PP9=~PP11=~"},
    };
    // These do not stop at the first difference, so one run lists each wrong value by name. The
    // founders' table after the loop is compared as a whole: kDirectorFounds stores six fields and
    // the check adds the others. Note where the names go: FirstFund takes SecondNameD and
    // SecondFund takes FirstNameD.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(value, Param(q, name)) << name;
    // The director as founder takes his names, address and document from his page.
    EXPECT_EQ("TypeFund=1~TypeFiz=1~LegalNameFund=~NameFund=~FirstFund=Иванов~SecondFund=Иван~"
              "PatronymicFund=~IndexFund=~AreaFund=~RegionFund=~TypeLocalityFund=700~LocalityFund=Минск~"
              "TypeStreetFund=0~StreetFund=~HouseFund=~HousingFund=~TypeFlatFund=0~FlatFund=~CountryFund=112~"
              "AddressFund=г. Минск~UNNFund=~TypeDocFund=1~SeriesFund=MP1234567~IssuedFund=РУВД~"
              "DateGiveFund=10.05.2015~PersonalFund=3150375A001PB1~PspFund=MP1234567 выдан РУВД 10.05.2015, "
              "3150375A001PB1~FundPrint=Иванов Иван; г. Минск; MP1234567 выдан РУВД 10.05.2015, "
              "3150375A001PB1~ResidentFund=резидент~WorkPlaceFund=0~WorkPlaceOtherFund=~"
              "WorkPlacePrint=данное предприятие~PercentFund=100~",
              Param(q, "_TableFund"));
}

// The balance and income lines print as two columns of numbered cells, the
// first amounts of all lines before the second ones; the balance's totals
// are computed again and the entrepreneur's fourth income line is a share.
TEST_F(QuestionnaireCheck, TheBalanceAndIncomeLinesPrintAsNumberedCells) {
    // Produces a stored table the way the program itself would write it, so the cases give only
    // the amounts that matter and do not repeat the layout of the lines.
    auto text = [](quest::InfoTable table, int variant,
                   std::initializer_list<std::pair<size_t, const char*>> sums) {
        // MakeInfoLines fills this with the lines of the chosen table and variant. Variant 0 is
        // the organisation's and 1 the entrepreneur's, unlike NumDoc, which counts them as "1" and
        // "2".
        quest::Rows<quest::sInfoRow> lines;
        quest::MakeInfoLines(table, variant, lines);
        // The number is an index into the lines just made, counted from 0, and must be below their
        // count. Only the first amount is set; the second stays as MakeInfoLines left it.
        for (const auto& [line, sum] : sums)
            std::snprintf(lines[line]->Sum1, sizeof lines[line]->Sum1, "%s", sum);
        // Local to the lambda, hence the copy into a std::string on return, which outlives it.
        CString t;
        quest::MakeStrFromInfoVector(lines, 0, t);
        return std::string(t);
    };
    // The number of lines is asked for, not written down, because the cell numbers of the second
    // column depend on it: with R lines, the second amount of line r is cell R + r.
    const size_t orgAssets = quest::InfoLineCount(quest::InfoTable::Assets, 0);
    // Needed for one case only: the empty second amount of the share line, whose cell must not
    // show a lone percent sign.
    const size_t ipIncome = quest::InfoLineCount(quest::InfoTable::Income, 1);
    // Each case stores one table, or none, and looks at one printed result.
    const struct {
        const char* numDoc;
        // Held as std::string because the lambda returns temporaries; the c_str() pointers passed
        // to Query below need an owner that lives through the loop.
        std::string assets, income;
        // Balance lines print into _Table3 and income lines into _Table4. The cell prefix tells
        // the balances apart: II for the organisation, WW for the entrepreneur.
        const char* target;
        // The text expected and the text that must not appear. The first case stores 100.000,
        // 50.000 and a wrong total of 1.000; the printed total has to be 150.000, and the stored
        // one has to be gone.
        std::string present, absent;
    } cases[] = {
        // Line 7 is the total of lines 1 to 6, whatever was stored in it.
        {"1", text(quest::InfoTable::Assets, 0, {{1, "100.000"}, {2, "50.000"}, {7, "1.000"}}), "", "_Table3",
         "~II7=150.000~", "II7=1.000"},
        {"1", "", text(quest::InfoTable::Income, 0, {{3, "12.000"}}), "_Table4", "~JJ3=12.000~", "%"},
        {"2", "", text(quest::InfoTable::Income, 1, {{3, "12.50"}}), "_Table4", "~JJ3=12.50%~",
         "JJ" + std::to_string(ipIncome + 3) + "=%"},
        // Line 1 is the total of lines 2 to 4.
        {"2", text(quest::InfoTable::Assets, 1, {{2, "7.000"}}), "", "_Table3", "~WW1=7.000~", "II"},
        // Nothing stored, nothing printed.
        {"1", "", "", "_Table3", "", "II"},
    };
    // The rows are independent of one another, since each gets a query of its own.
    for (const auto& c : cases) {
        // No statement or form is needed, because the rules are not run. Both results start with
        // an old text, so a result left untouched cannot pass for an empty one.
        sQuery q = Query({{"ReestrID", "77"},
                          {"NumDoc", c.numDoc},
                          {"_TableInfoAssets", c.assets.c_str()},
                          {"_TableInfoIncome", c.income.c_str()},
                          {"_Table3", "старое"},
                          {"_Table4", "старое"}});
        // Declared inside the loop, so each call starts from -1 and sees nothing of the one
        // before.
        int ctrl = -1, page = -1;
        // With 0 as the last argument the rules are skipped, but the print values are still made,
        // and that is what this test relies on.
        ASSERT_EQ(1, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0)) << c.target;
        const std::string printed = Param(q, c.target);
        // Needs a branch of its own: searching for an empty string succeeds in any text, so the
        // check further down would prove nothing.
        if (c.present.empty()) {
            // The old text must be cleared, not kept, when no lines are stored.
            EXPECT_EQ("", printed);
            continue;
        }
        // The "~" on both sides makes the match cover a whole cell. "~JJ3=12.000~" would not be
        // found if the organisation's amount were printed as "12.000%".
        EXPECT_NE(std::string::npos, printed.find(c.present)) << c.target << ": " << printed;
        // Guards against an amount printed twice in different ways, a percent sign where none
        // belongs, or cells of the other form's balance.
        EXPECT_EQ(std::string::npos, printed.find(c.absent)) << c.target << ": " << printed;
    }
    // Cell R + r is the second amount of line r: the balance's first line's follows the last line's first.
    sQuery q = Query({{"ReestrID", "77"},
                      {"NumDoc", "1"},
                      {"_TableInfoAssets", text(quest::InfoTable::Assets, 0, {}).c_str()},
                      {"_Table3", ""}});
    // The stored lines here have no amounts at all. Unlike an empty table, which prints nothing,
    // they still print their cells.
    int ctrl = -1, page = -1;
    ASSERT_EQ(1, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    const std::string printed = Param(q, "_Table3");
    const std::string second = "II" + std::to_string(orgAssets) + "=";
    EXPECT_EQ(0u, printed.find("II0=~" + second)) << printed;
}

// Follows the register line through three failures, in the order the check can meet them: no
// binding, a line that cannot be found, and a line whose form is unknown. The rest of the
// questionnaire is never at fault.
TEST_F(QuestionnaireCheck, TheBindingComesFirstAndTheRegistersOwnTextIsShownAsItIs) {
    // Not bound: the question, and "No" refuses silently.
    Values v = Statement();
    // Everything else in the statement is good, so the missing binding is the only thing to ask
    // about.
    Put(v, "ReestrID", "");
    sQuery q = Query(v);
    // 5 is a value the check has to overwrite; with -1 here, the expectation below would hold even
    // if the check never touched it.
    int ctrl = 5, page = -1;
    // Answers No to a yes/no question and OK to anything else, so an unexpected plain message
    // would not block the test.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
    // -11 is the answer for a refusal, here caused by the user's own choice.
    EXPECT_EQ(-11, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    EXPECT_EQ(-1, ctrl);
    // Exactly one: the question itself, with no error message after the user has said No.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(std::string::npos, Messages().find("Желаете продолжить с выбором реестра?"));

    // A line the register no longer has: the database's text, as it is.
    ui.clearMessages();
    // Removes any text already kept under this number, so that the one inserted next is the only
    // one that can be found.
    Exec("DELETE FROM Errors WHERE ErrNo = -204");
    // The %s is there on purpose. If the text were passed through a formatting call on its way to
    // the screen, the placeholder would be replaced and the comparison below would fail.
    Exec("INSERT INTO Errors(ErrNo, Text) VALUES (-204, 'Строки %s реестра нет')");
    // The statement is good apart from the register line, so the refusal can come only from
    // looking that line up.
    q = Query(Statement("9"));
    // Set again after the first part, so the expectation below speaks about this call alone.
    ctrl = -1;
    EXPECT_EQ(-11, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    // The fault lies in the register and not in a field, so there is no control or tab to lead the
    // user to.
    EXPECT_EQ(-1, ctrl);
    EXPECT_EQ(-1, page);
    ASSERT_EQ(1u, ui.messages().size());
    // The whole text is compared, not a part, because nothing may be added or replaced. The final
    // line break is not in the stored text; it comes from Messages().
    EXPECT_EQ("Строки %s реестра нет\n", Messages());

    // A line that asks for a form the plug-in does not know is refused, saying why.
    ui.clearMessages();
    // The number picks a form other than the two the tests above use; the message must then be
    // about the form and not about a field.
    q = Query(Statement("3"));
    EXPECT_EQ(-11, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    EXPECT_NE(std::string::npos, Messages().find("Не удалось определить вид анкеты"))
        << Cp1251ToUtf8(Messages().c_str());
}

// A draft may be saved half filled, yet it still receives its version, and values that cannot be
// read still stop it.
TEST_F(QuestionnaireCheck, ADraftRunsNoRuleAndTheEntrepreneursLineItsOwnVersion) {
    // An empty amount breaks the statement's rules and would be refused on control 1006 if they
    // ran; that it passes shows that they do not.
    sQuery q = Query({{"ReestrID", "77"}, {"NumDoc", "2"}, {"Version", ""}, {"AmountRequested", ""}});
    int ctrl = -1, page = -1;
    // The last argument 0 marks a draft.
    EXPECT_EQ(1, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    // The version belongs to the form: "12" for the entrepreneur's line, where the organisation's
    // line gets "16".
    EXPECT_EQ("12", Param(q, "Version"));
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    // An impossible date ends any check.
    q = Query({{"ReestrID", "77"}, {"NumDoc", "2"}, {"Birthday", "31.02.1990"}});
    // The failure is reported in a message box, which the script has to answer.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Still a draft, so this refusal does not come from a rule: 31.02.1990 has the shape of a date
    // but names no real day, and reading it fails whether the rules run or not.
    EXPECT_EQ(-11, cordavi::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    // The failure arrives as the general message for an unexpected exception, not as one about the
    // birthday field, so the text is what identifies it.
    EXPECT_NE(std::string::npos, Messages().find("Неизвестное исключение в CCordaviDlg::CheckQueryInternal"))
        << Cp1251ToUtf8(Messages().c_str());
}

} // namespace
