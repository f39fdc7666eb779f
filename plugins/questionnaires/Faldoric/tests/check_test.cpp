// The campaign's rules without a window: the amount limits' text, the last
// valid day and the limits shown on the first page.
#include <gtest/gtest.h>

#include "../balancetable.h"
#include "../campaign.h"
#include "../takingtable.h"
#include "plugins/questionnaires/common/founders.h"
#include <cstring>
#include <deque>
#include <functional>
#include "../check.h"
#include "core/tevrand/textexchange.h"
#include "platform/win/codepage.h"
#include <string>
#include <vector>
#include "core/ostrevan/bankdict.h"
#include "platform/marvosql/marvosql.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

// One broken limit is enough for the message to name every limit that is set. In the second case
// 15,500 lies between the minimum and the maximum and only fails the divisor of 1,000, yet all
// three are listed.
TEST(FaldoricCampaign, TheAmountRuleListsEveryLimitSetWhenOneIsBroken) {
    const struct {
        // A min, max or divisor of 0 stands for a limit that is not set: 9,000 against a minimum
        // of 10,000 alone yields a message about the minimum only. Fractions are dropped before
        // the division, so 1500.75 with a divisor of 500.9 is compared as 1500 and 500 and passes.
        double amount, min, max, divisor;
        const char* fault;
    } cases[] = {
        {15000, 10000, 50000, 1000, ""},
        {15500, 10000, 50000, 1000,
         "Сумма должна быть кратна 1,000 бел. руб., не менее 10,000 бел. руб. и не более 50,000 бел. руб."},
        {9000, 10000, 0, 0, "Сумма должна быть не менее 10,000 бел. руб. "},
        {60000, 0, 50000, 0, "Сумма должна быть не более 50,000 бел. руб."},
        {50000, 10000, 50000, 0, ""},
        {1700.75, 0, 0, 500, "Сумма должна быть кратна 500 бел. руб., "},
        {1500.75, 0, 0, 500.9, ""}, // whole roubles are compared
        {1000.5, 0, 0, 0, ""},
    };
    // An empty fault means that the amount is accepted. The whole text is compared, trailing
    // blanks and commas included, so a change in how the parts are joined shows here.
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.fault),
                  faldoric::AmountLimitsFault(Money(c.amount), Money(c.min), Money(c.max), c.divisor))
            << c.amount;
}

TEST(FaldoricCampaign, TheLastValidDayIsStillValid) {
    Date today;
    // The time of day is cleared so that the comparisons below are between whole days; adding or
    // subtracting 1 then moves by exactly one day.
    today.ResetZeroTime();
    EXPECT_FALSE(faldoric::CampaignExpired(today));
    EXPECT_FALSE(faldoric::CampaignExpired(Date(today.ToLong() + 1)));
    EXPECT_TRUE(faldoric::CampaignExpired(Date(today.ToLong() - 1)));
    // A date of 0 is what a campaign without a last day has. It counts as expired, so such a
    // campaign admits no application.
    EXPECT_TRUE(faldoric::CampaignExpired(Date(0L))) << "a campaign without its day has expired";
}

TEST(FaldoricCampaign, MissingTermsKeepTheirValues) {
    CTextExchange text;
    text.AddField("MaxAmount", "50000.75");
    text.AddField("ValidTill", "31.12.2026");
    faldoric::Campaign c;
    // Set beforehand to a value that the text does not mention. ReadCampaign must write only the
    // terms it finds, so 5 has to survive, while the divisor, absent as well, stays at its initial
    // 0.
    c.minAmount = 5;
    faldoric::ReadCampaign(text, c);
    EXPECT_EQ(0, c.minAmount.CompareFromStr(5));
    EXPECT_EQ(0, c.maxAmount.CompareFromStr(50000.75));
    EXPECT_EQ(0, c.divisor);
    EXPECT_EQ(CString("31.12.2026"), faldoric::ValidTillText(c.validTill));
    // The first page shows the limits in whole roubles.
    EXPECT_EQ(CString("50,000 бел. руб."), faldoric::LimitText(c.maxAmount));
    // An amount under one whole rouble is shown as not defined, not as a limit of 0.
    EXPECT_EQ(CString("не определена"), faldoric::LimitText(Money(0.004)));
}

using CLIENT_SQUERY::sQuery;
using Values = std::vector<std::pair<const char*, const char*>>;

// Gives the day that lies the passed number of days from today, as text. The tests build campaign
// days from it, so that they do not depend on when they are run.
std::string Day(int days) {
    Date d;
    d.ResetZeroTime();
    d = Date(d.ToLong() + days);
    char text[32] = {};
    d.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// Gives each test a register entry with campaign terms in the database, a user interface that
// answers from a script, and a complete application to spoil. A test usually takes Valid(),
// changes one value, turns it into a query and looks at the result, the control, the page and the
// messages.
class ApplicationCheck : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database();
    const std::string tomorrow = Day(1);

    void SetUp() override {
        MainConnection = &sql;
        CBankDict::InitDictionary(&sql);
        // Register 77 and document number 1 are the ReestrID and NumDoc that Valid() names. The
        // three have to agree, or the application would no longer lead to the campaign terms
        // inserted below.
        Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')");
        Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES (77, 1, 508, "
             "1, 0)");
        // The campaign ends today, which is still a valid day. With a minimum of 1000 and a
        // divisor of 100, the 1000.50 requested in Valid() just passes, as whole roubles are
        // compared.
        Exec("INSERT INTO OrnCR_ReestrDocParams(ReestrID, Num, IDParam, Value, OrderID) VALUES (77, 1, "
             "'ValidTill', '" +
             Day(0) + "', 1), (77, 1, 'MinAmount', '1000', 2), (77, 1, 'AmountDivisor', '100', 3)");
    }
    // The result of ExecProc is handed back, but SetUp and the tests do not look at it, so a
    // statement that fails is noticed only through the checks that follow.
    long Exec(const std::string& text) {
        sql.SetLangCmd(text.c_str());
        return sql.ExecProc();
    }
    // A company's application that passes every rule built.
    static Values Valid() {
        // Values holds bare pointers, so each text has to outlive the query's making: literals do,
        // and Fund() and Taking() return texts kept for the whole run. ReestrID must stay first,
        // because one test reaches it as v[0]. LegalClientName, FIO1, BalSumActvP and Version hold
        // placeholders that a passed check replaces.
        return {{"ReestrID", "77"},
                {"NumDoc", "1"},
                {"AmountRequested", "1000.50"},
                {"CurrencyRequested", "933"},
                {"TermFinancing", "99"},
                {"TermFin", "1"},
                {"HttpAddress", "www.demo.by"},
                {"LegalClientNameAn", "1"},
                {"LegalClientNameOth", "0"},
                {"LegalClientName", "x"},
                {"ClientName", "'Демо"},
                {"ResidentCode", "0"},
                {"CountryLegal", "112"},
                {"TypeLocalLegal", "700"},
                {"LocalityLegal", "Минск"},
                {"TypeStreetLegal", "-1"},
                {"StreetLegal", ""},
                {"TypeFlatLegal", "-1"},
                {"FlatLegal", ""},
                {"LegalTel1", "+375 17 1234567"},
                {"LegalEmail", ""},
                {"FactualIsLegal", "1"},
                {"CountryFactual", "112"},
                {"TypeLocalFactual", "700"},
                {"LocalityFactual", "Минск"},
                {"RegOrgan", "1"},
                {"UNP", "190000020"},
                {"DateReg", "01.02.2015"},
                {"DateBeginActivity", "01.03.2015"},
                {"RegNum", "123"},
                {"_TableFund", Fund(Company())},
                {"IsOtherOrganiz", "0"},
                {"_TableOtherOrganiz", ""},
                {"_TableBankDetails",
                 "MFOBank=795~NameBank=ОАО \"Демобанк\"~AccBank=BY71DEMO30120012345678900933~"
                 "CurrAccBank=933~OverturnBank=100~"},
                {"StatusPredpr", "0"},
                {"InsiderCode", "1"},
                {"ClOtherDKVCheck", "0"},
                {"RelatedCompany", "1"},
                {"SecondNameD", "Иванов"},
                {"FirstNameD", "Иван"},
                {"CountryD", "112"},
                {"BirthdayD", "05.06.1970"},
                {"PlaceBirthdayD", "112"},
                {"PlaceD", "Минск"},
                {"TypeDocD", "1"},
                {"SeriesD", "MP1234567"},
                {"PersonalNumberD", "3050670A001PB1"},
                {"IssuedD", "РУВД"},
                {"DateGiveD", "01.02.2010"},
                {"CountryAdrD", "112"},
                {"TypeLocalityD", "700"},
                {"LocalityD", "Минск"},
                {"CountryAdrD2", "112"},
                {"TypeLocalD2", "700"},
                {"LocalityD2", "Минск"},
                {"TelWorkD", "+375 17 1234567"},
                {"EducationD", "2"},
                {"YearReleaseD", "1992"},
                {"HaveOrganizD", "0"},
                {"_TableOrganizD", ""},
                {"PositionD", "Директор"},
                {"DateAppointmentD", "01.02.2015"},
                {"HaveB", "0"},
                {"DesisionToForm", "Решение 1"},
                {"OrderToJoinPost", "Приказ 1"},
                {"Type1", "2"},
                {"FIO1Sur", "Петров"},
                {"FIO1Name", "Петр"},
                {"FIO1", ""},
                {"Position1", "Экономист"},
                {"MobTel1Face1", "+375 29 1234567"},
                {"Quest3Face1", "1"},
                {"Type2", "-1"},
                {"EmpQuantityCurYear", "10"},
                {"_TableMKA",
                 "MKAActivity=Торговля~MKAWeight=100~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~"},
                {"BalSumActvD", "01.12.2025"},
                {"BalSumActvS", "150000.00"},
                {"BalSumActvV", "933"},
                {"BalSumActvP", ""},
                {"InPrY1", "2025"},
                {"InPrS1", "250000.00"},
                {"InPrV1", "933"},
                {"Absorption2", ""},
                {"HaveTaking", "0"},
                {"_TableTaking", Taking()},
                {"MonthTaking1", "11.2026"},
                {"MonthTaking2", "10.2026"},
                {"Court", "1"},
                {"Lawsuit", "1"},
                {"Loans", "1"},
                {"003", "01.12.2026"},
                {"Version", ""}};
    }
    // A resident company owning the whole charter fund.
    static quest::sFundRow Company() {
        // With 100 percent it fills the fund alone. Tests that add a second founder lower the
        // share to 60 or expect the sum to be refused.
        quest::sFundRow f;
        f.TypeFund = 0;
        f.ResidentFund = 0;
        std::strcpy(f.LegalNameFund, "ООО");
        std::strcpy(f.NameFund, "Вега");
        std::strcpy(f.UNNFund, "190000005");
        f.PercentFund = 100;
        return f;
    }
    // The head as a founder, with the names he had when the row was entered.
    static quest::sFundRow Head(double percent) {
        // The names and the document series differ on purpose from those of the head in Valid(),
        // so that a test can see whether the check replaced them. The share is a parameter because
        // the shares of the table must add up to 100.
        quest::sFundRow f;
        f.TypeFund = 1;
        f.TypeFiz = 1;
        f.ResidentFund = 0;
        std::strcpy(f.FirstFund, "Старый");
        std::strcpy(f.SecondFund, "Иван");
        std::strcpy(f.SeriesFund, "MP0000000");
        std::strcpy(f.IssuedFund, "РУВД");
        f.DateGiveFund = Date(1, 2, 2000);
        f.WorkPlaceFund = 0;
        f.PercentFund = percent;
        return f;
    }
    static quest::sFundRow Accountant() {
        // Differs from the head's row only in TypeFiz. Valid() has HaveB at 0, so a founder marked
        // this way has no accountant's data to draw on, and the check refuses it.
        quest::sFundRow f = Head(100);
        f.TypeFiz = 2;
        return f;
    }
    static const char* Fund(const quest::sFundRow& first, const quest::sFundRow& second) {
        // Lets a case pass two rows by reference; the work is done by the pointer form below,
        // where a null second means a table of one row.
        return Fund(first, &second);
    }
    static const char* Fund(const quest::sFundRow& first, const quest::sFundRow* second = nullptr) {
        // The texts stay for the test program's life: the cases point at them.
        static std::deque<std::string> kept;
        // The rows are copied, so the caller's structures may be temporaries, as in Fund(Head(60),
        // Company()).
        quest::Rows<quest::sFundRow> rows;
        rows.push_back(std::make_unique<quest::sFundRow>(first));
        if (second) rows.push_back(std::make_unique<quest::sFundRow>(*second));
        CString text;
        EXPECT_TRUE(quest::WriteTable(quest::FundSpec(), rows, text));
        // Adding at the end of a deque leaves its earlier elements in place, so pointers handed
        // out before stay valid. A vector could move the strings when it grows.
        kept.emplace_back(text.GetString());
        return kept.back().c_str();
    }
    // One bank's receipts, with a loan-account part in months 1 and 2.
    static const char* Taking() {
        // Built once, on the first call. The result has 27 cells, one whole record: nine for the
        // totals, nine for the loan part and nine for the deposit part. The receipts test cuts
        // into this text at fixed offsets and lengths, so its wording cannot change alone.
        static const std::string text = [] {
            std::string t = "BankCodeTaking=DEMOBY2X~BankTaking=ОАО \"Демобанк\"~Memo=Всего~";
            for (int m = 1; m <= 6; ++m)
                t += "SumTaking" + std::to_string(m) + "=" + (m <= 2 ? "1000.00" : "0.00") + "~";
            // The first part is the loan line, 500.00 in months 1 and 2, and the second the
            // deposit line, 0.00 throughout. Both leave the bank empty, as the writer does.
            for (const char* part : {"500.00", "0.00"}) {
                t += "BankCodeTaking=~BankTaking=~Memo=~";
                for (int m = 1; m <= 6; ++m)
                    t += "SumTaking" + std::to_string(m) + "=" + (m <= 2 ? part : "0.00") + "~";
            }
            return t;
        }();
        return text.c_str();
    }
    // The type 508 is the same number as the DocType inserted in SetUp. The parameters keep the
    // order of the values, and a name given twice is put in twice.
    static sQuery Query(const Values& values) {
        sQuery q;
        q.QueryType = 508;
        for (const auto& [name, value] : values)
            q.InputParams.emplace_back(0, 0, name, CString(value));
        return q;
    }
    // Reads the query after the check has changed it. An absent parameter gives an empty text, the
    // same as an empty one; of two with the same name the last is returned.
    static std::string Param(const sQuery& q, const char* name) {
        std::string value;
        for (const sInputParam& p : q.InputParams)
            if (std::string(p.Name) == name) value = p.Value.GetString();
        return value;
    }
    // Joins the texts with a line end after each, so a comparison with one whole text also proves
    // that there was only one message.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
};

// Each case spoils one value of a valid application and expects a single message, with the control
// and page that the form should open. A case that needs a second value names it in alsoName.
TEST_F(ApplicationCheck, EachRuleRefusesOnItsPageAndControl) {
    // Two entries have a special meaning. An empty message is found in every text, so those cases
    // check only the control and the page. A control of -2 marks the case that also needs
    // FlatLegal filled and expects control 1486.
    const struct {
        const char* name;
        const char* value;
        int ctrl, page;
        const char* message;
        // A second value the case needs (put in or added).
        const char* alsoName = nullptr;
        const char* alsoValue = nullptr;
    } cases[] = {
        {"AmountRequested", "0", 1006, 0, "Запрашиваемая сумма"},
        {"AmountRequested", "950.00", 1006, 0,
         "Сумма должна быть кратна 100 бел. руб., не менее 1,000 бел. руб. "},
        {"AmountRequested", "1050.00", 1006, 0, "кратна 100"},
        {"CurrencyRequested", "", 1007, 0, "Параметр"},
        {"TermFinancing", "99.5", 1008, 0, "Параметр"},
        {"TermFinancing", "0", 1008, 0, "Параметр"},
        {"HttpAddress", "demo", 1029, 0, ""},
        {"ClientName", "\"Демо\"", 1032, 1, "не должно содержать одновременно"},
        {"ResidentCode", "", 1272, 1, "Параметр"},
        {"CountryLegal", "643", 1551, 1, "Должен быть указан юридический адрес"},
        {"FlatLegal", "5", 1486, 1, "Параметр"},
        {"TypeFlatLegal", "", -2, 1, "Параметр"}, // empty reads as 0: the flat number then needs its type
        {"LegalTel1", "", 1037, 1, "хотя бы один контактный номер"},
        {"UNP", "", 1034, 1, "УНП"},
        {"DateReg", "", 1050, 1, "Параметр"},
        {"_TableFund", "", 1054, 1, "Введите информацию о распределении уставного фонда"},
        {"_TableFund", "TypeFund=0~", 1054, 1, "неверную форматную строку"},
        {"_TableFund", Fund(Head(60), Company()), 1054, 1,
         "Сумма долей в уставном фонде должна составлять 100%."},
        {"IsOtherOrganiz", "1", 1055, 1, "Введите организации"},
        {"_TableBankDetails", "", 1060, 1, "Должны быть указаны банковские реквизиты"},
        {"_TableBankDetails", "MFOBank=795~NameBank=", 1060, 1, "_TableBankDetails"},
        {"InsiderCode", "0", 1067, 1, "Параметр"},
        {"RelatedCompany", "", 1073, 1, "Параметр"},
        {"PlaceBirthdayD", "", 1093, 2, "Параметр"},
        {"DateGiveD", "05.06.1970", 1081, 2, "не может меньше либо равна дате рождения"},
        {"CountryAdrD2", "", 1562, 2,
         "Должен быть указан адрес по месту жительства руководителя организации"},
        {"LocalityD2", "", 1105, 2, "Параметр"},
        {"TelWorkD", "", 1126, 2, "хотя бы один контактный телефон"},
        {"EducationD", "", 1084, 2, "Параметр"},
        {"HaveOrganizD", "1", 1090, 2, "Введите информацию об участии"},
        {"HaveB", "1", 1128, 2, "Параметр"}, // the chief accountant named is asked for
        {"_TableFund", Fund(Accountant()), 1505, 2, "отсутствует информация о главном бухгалтере"},
        {"Type1", "-1", 1121, 3, "Укажите хотя бы одно контактное лицо"},
        {"MobTel1Face1", "+375 17 1234567", 1126, 3,
         "Параметр MobTel1Face1 (Мобильный телефон 1 1-го контактного лица) должен быть с кодом оператора "
         "25, 29, 33 или 44."},
        {"MobTel1Face1", "", 1126, 3,
         "\"текущая работа по сопровождению кредитной сделки\", должен быть обязательно заполнен номер "
         "мобильного телефона.",
         "Tel1Face1", "+375 17 1234567"},
        {"Quest3Face1", "0", 1130, 3, "круг решаемых вопросов для 1-го"},
        {"EmpQuantityCurYear", "", 1136, 4, "среднесписочное количество"},
        {"_TableMKA", "MKAActivity=Торговля~MKAWeight=60~MKANumLicence=~MKAKindActAndIssLic=~MKAExpiration=~",
         1137, 4, ""},
        {"BalSumActvD", "", 1592, 4, "Параметр"},
        {"BalSumActvD", "31.02.2017", 1592, 4, "Параметр"}, // no such day: read as none
        {"BalSumActvS", "0.00", 1592, 4, "Параметр"},
        {"BalSumActvV", "0", 1592, 4, "Параметр"},
        {"InPrS1", "0.00", 1588, 4, "о выручке хотя бы за 1 год"},
        {"_TableTaking", "BankCodeTaking=DEMOBY2X~BankTaking=Демобанк~Memo=~SumTaking1=1~", 1051, 4,
         "содержит неверную форматную строку"},      // a record left open
        {"Absorption2", "2.5", 1200, 4, "Параметр"}, // its month count not given
        {"HaveTaking", "", 1178, 4, "Параметр"},
        {"_TableTaking", "", 1051, 4, "Требуется указать сведения о поступлении на счет"},
        {"MonthTaking2", "1.2026", 1051, 4, "Месяцы поступления на счета в другие банки заданы некорректно."},
        {"Court", "0", 1512, 4, "Параметр"},
        {"003", "", 1115, 5, "Параметр"},
    };
    for (const auto& c : cases) {
        // Starting anew from Valid() for each case keeps the faults apart; otherwise the first
        // spoiled value would go on refusing all later cases.
        Values v = Valid();
        for (auto& p : v)
            if (std::string(p.first) == c.name) p.second = c.value;
        // An empty TypeFlatLegal is no fault while the flat number is empty too, so the number is
        // filled in here to make the missing type matter.
        if (c.ctrl == -2) {
            for (auto& p : v)
                if (std::string(p.first) == "FlatLegal") p.second = "5";
        }
        if (c.alsoName) {
            // Tel1Face1, the second value used above, is not in Valid() and therefore gets
            // appended. A name already there is replaced instead, so that the query does not hold
            // it twice.
            bool put = false;
            for (auto& p : v)
                if (std::string(p.first) == c.alsoName) p.second = c.alsoValue, put = true;
            if (!put) v.push_back({c.alsoName, c.alsoValue});
        }
        sQuery q = Query(v);
        int ctrl = 0, page = -1;
        ui.clearMessages();
        // The scripted answer is needed because the refusal shows a message; the reply is OK
        // whatever is asked.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        // The result -11 is a refusal and 1 a pass. The last argument of 1 asks for the checks;
        // with 0, as for a draft, the rules are not applied.
        EXPECT_EQ(-11, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1))
            << c.name << "=" << c.value;
        EXPECT_EQ(c.ctrl == -2 ? 1486 : c.ctrl, ctrl) << c.name << "=" << c.value;
        EXPECT_EQ(c.page, page) << c.name;
        // Exactly one message shows that the check stops at the first broken rule and does not
        // collect the rest.
        EXPECT_EQ(1u, ui.messages().size()) << c.name;
        EXPECT_NE(std::string::npos, Messages().find(c.message)) << c.name << ": " << Messages();
        // Version is empty in Valid() and is filled in when the check passes, so it tells whether
        // the derived values were reached.
        EXPECT_EQ("", Param(q, "Version")) << "nothing derived on a refusal";
    }
}

// Where the campaign sets no minimum nor divisor, only the rule of a positive
// amount holds the requested amount; the balance total and the revenue alike.
TEST_F(ApplicationCheck, AnAmountAtOrBelowZeroIsRefusedWithoutACampaignMinimum) {
    // With these terms in place a negative amount would fall under the minimum and be refused by
    // the campaign's limits, and the rule of a positive amount would go untested.
    Exec("DELETE FROM OrnCR_ReestrDocParams WHERE IDParam IN ('MinAmount', 'AmountDivisor')");
    const struct {
        const char *name, *value;
        int ctrl, page;
        const char* message;
    } cases[] = {
        {"AmountRequested", "-15000.00", 1006, 0, "Параметр \"Запрашиваемая сумма"},
        {"AmountRequested", "0.00", 1006, 0, "Параметр \"Запрашиваемая сумма"},
        {"BalSumActvS", "-150000.00", 1592, 4, "Параметр"},
        {"InPrS1", "-10.00", 1588, 4, "о выручке хотя бы за 1 год"},
    };
    // The balance total and the revenue do not depend on the campaign. They are in the list
    // because each has its own rule against a zero or negative amount, on page 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        Values v = Valid();
        for (auto& p : v)
            if (std::string(p.first) == c.name) p.second = c.value;
        sQuery q = Query(v);
        int ctrl = 0, page = -1;
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        EXPECT_EQ(-11, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
        EXPECT_EQ(c.ctrl, ctrl);
        EXPECT_EQ(c.page, page);
        EXPECT_NE(std::string::npos, Messages().find(c.message)) << Messages();
    }
    // Above zero the same application passes.
    Values v = Valid();
    // The counterpart of the first case: the same number without its minus sign. It shows that the
    // refusals came from the sign and not from the deleted terms.
    for (auto& p : v)
        if (std::string(p.first) == "AmountRequested") p.second = "15000.00";
    sQuery q = Query(v);
    int ctrl = 0, page = -1;
    EXPECT_EQ(1, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1)) << Messages();
}

// The head's data that go into the founders' table may not hold the table's
// separator: the check refuses on the table, as it cannot write the row.
TEST_F(ApplicationCheck, AFounderHeadWhoseDataHoldTheSeparatorIsRefusedOnTheTable) {
    // The share of 60 completes the head's 40 to 100, so that the rule on the sum of shares cannot
    // refuse first and hide the one tested.
    const quest::sFundRow company = [] {
        quest::sFundRow c = Company();
        c.PercentFund = 60;
        return c;
    }();
    // One value is a name and the other the issuer of the document; both are copied from the
    // head's own parameters into the founder's row.
    for (const char* name : {"SecondNameD", "IssuedD"}) {
        SCOPED_TRACE(name);
        Values v = Valid();
        for (auto& p : v) {
            if (std::string(p.first) == "_TableFund") p.second = Fund(Head(40), company);
            if (std::string(p.first) == name) p.second = "Иван~ович";
        }
        sQuery q = Query(v);
        int ctrl = -1, page = -1;
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        EXPECT_EQ(-11, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
        // The fault lies in the head's data, which other cases refuse on page 2, but the control
        // and page named are those of the founders' table, where the row could not be written.
        EXPECT_EQ(1054, ctrl);
        EXPECT_EQ(1, page);
        EXPECT_EQ("Символ '~' в значениях таблиц не допускается.\n", Messages());
    }
}

TEST_F(ApplicationCheck, AValidApplicationPassesAndTheLegalFormIsResolved) {
    // Besides the result, the test looks at the values the check derives. A message here would
    // mean that Valid() breaks a rule, which would spoil every test built on it.
    sQuery q = Query(Valid());
    int ctrl = -1, page = -1;
    EXPECT_EQ(1, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1)) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    EXPECT_EQ("3", Param(q, "Version"));
    // The placeholder x has been replaced by the full name of the legal form. The two lines below
    // do the same for the contact's name, joined from surname and first name, and for the
    // currency's printed name.
    EXPECT_EQ("Общество с ограниченной ответственностью", Param(q, "LegalClientName"));
    EXPECT_EQ("Петров Петр", Param(q, "FIO1"));
    EXPECT_EQ("BYN - после деноминации", Param(q, "BalSumActvP"));
}

// The receipts' text: a record of three lines read back as it was written
// (the bank by its BIC, the labels the table's own), and the texts refused.
TEST_F(ApplicationCheck, TheReceiptsTextIsReadBackAsItWasWrittenAndRefusesWhatIsNoRecord) {
    const quest::TableParam param{"_TableTaking", "Поступления"};
    // The rows come from Taking(), whose loan and deposit lines have empty memos. The text written
    // back therefore differs from the text read, and the expected one is adjusted below.
    faldoric::TakingRows rows;
    CString error;
    ASSERT_TRUE(faldoric::ReadTakingText(rows, Taking(), param, error)) << error.GetString();
    ASSERT_EQ(1u, rows.size());
    // A positive code shows that the BIC in the text was found in the bank dictionary; the reader
    // refuses a code under 1.
    EXPECT_LT(0, rows[0]->BankCode);
    EXPECT_STREQ("ОАО \"Демобанк\"", rows[0]->BankName);
    // Index 1 is month 2, the last month with a total in Taking(). The loan and deposit sums below
    // are of month 1.
    EXPECT_EQ(1000.0, rows[0]->Total[1]);
    EXPECT_EQ(500.0, rows[0]->Loan[0]);
    EXPECT_EQ(0.0, rows[0]->Deposit[0]);
    CString text;
    ASSERT_TRUE(faldoric::WriteTakingText(rows, text));
    // Each pass of the loop fills the first memo that is still empty, so the loan label has to
    // come before the deposit label; the first line's memo is not empty and is passed over. After
    // that, 15 is the length of the first key with its equals sign and 8 the length of the BIC
    // behind it.
    std::string expected = Taking();
    // The written lines carry the table's own labels.
    for (const char* label : {"В т.ч. поступления со счетов по учету кредитной задолженности предприятия",
                              "В т.ч. поступления с вкладного (депозитного) счета предприятия"})
        expected.replace(expected.find("Memo=~"), 6, std::string("Memo=") + label + "~");
    // The bank is written as the dictionary gives its code.
    expected.replace(15, 8, CBankDict::GetBICByDate(rows[0]->BankCode));
    EXPECT_EQ(expected, text.GetString());
    rows.clear();
    // An empty text is a table without records, not an error. That receipts are required is a rule
    // of the application's check, not of the reader.
    EXPECT_TRUE(faldoric::ReadTakingText(rows, "", param, error));
    EXPECT_TRUE(rows.empty());
    // The lengths count bytes, with one byte to a Cyrillic letter: 23 covers the first key and its
    // BIC, 17 the sum to be emptied, 11 the first memo. The search for 500.00 finds the loan line,
    // because the totals are 1000.00, so an empty sum is refused on the second line as well.
    const struct {
        std::string text;
        const char* message;
    } refused[] = {
        {std::string(Taking()).replace(0, 23, "BankCodeTaking=~"),
         "незаполненное значение параметра \"Код банка\""},
        {std::string(Taking()).replace(std::string(Taking()).find("SumTaking1=500.00"), 17, "SumTaking1="),
         "\"Сумма 1\""},
        {std::string(Taking()).replace(std::string(Taking()).find("Memo=Всего~"), 11, "Note=~Memo=~"),
         "неверную форматную строку"}, // a key of its own shifts the next one out of place
    };
    for (const auto& r : refused) {
        // ReadTakingText appends and keeps what it read before a fault, so the rows are cleared
        // for each text.
        rows.clear();
        EXPECT_FALSE(faldoric::ReadTakingText(rows, r.text.c_str(), param, error)) << r.text;
        EXPECT_NE(-1, error.Find(r.message)) << error.GetString();
    }
}

// A founder who is the head takes the head's data as the key persons page
// stored them, and the table is written back so.
TEST_F(ApplicationCheck, AFounderWhoIsTheHeadTakesTheHeadsData) {
    Values v = Valid();
    // Shares of 40 and 60 make 100, so the application passes and the table is written back with
    // the head's data in it.
    const quest::sFundRow head = Head(40), company = [] {
        quest::sFundRow c = Company();
        c.PercentFund = 60;
        return c;
    }();
    for (auto& p : v)
        if (std::string(p.first) == "_TableFund") p.second = Fund(head, company);
    sQuery q = Query(v);
    int ctrl = -1, page = -1;
    ASSERT_EQ(1, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1)) << Messages();
    quest::Rows<quest::sFundRow> rows;
    CString error;
    // Reads the parameter as the check left it in the query, not the text that was passed in; the
    // rows below are therefore what would be stored.
    ASSERT_TRUE(quest::ReadTable(quest::FundSpec(), rows, Param(q, "_TableFund").c_str(),
                                 quest::TableParam{"_TableFund", ""}, error))
        << error.GetString();
    ASSERT_EQ(2u, rows.size());
    // The field FirstFund takes the surname, which the application keeps in SecondNameD. Head()
    // had another name there, so an unchanged row would fail.
    EXPECT_STREQ("Иванов", rows[0]->FirstFund);
    EXPECT_STREQ("MP1234567", rows[0]->SeriesFund);
    // Head() leaves this field and the locality unset. The check must fill them in, not only
    // replace what was there.
    EXPECT_STREQ("3050670A001PB1", rows[0]->PersonalFund);
    EXPECT_STREQ("Минск", rows[0]->LocalityFund);
    EXPECT_EQ(112, rows[0]->CountryFund);
    EXPECT_EQ(0, rows[0]->ResidentFund);
    EXPECT_STREQ("Вега", rows[1]->NameFund) << "a company keeps its own";
}

// The forecast's text: rows of six amounts, the value of a row and column
// given by the function; the added lines' keys end in "2".
std::string FinText(int rows, const std::function<std::string(int row, int col)>& value,
                    const std::string& sfx = "") {
    // Each row has an index, a tag and six sums. With the suffix 2 the keys become
    // IndexFinActivities2 or Sum1FinActivities2, which is how the added lines are told from the
    // fixed ones.
    std::string t;
    for (int i = 0; i < rows; ++i) {
        t += "IndexFinActivities" + sfx + "=0~TagFinActivities" + sfx + "=r" + std::to_string(i) + "~";
        for (int c = 0; c < 6; ++c)
            t += "Sum" + std::to_string(c + 1) + "FinActivities" + sfx + "=" + value(i, c) + "~";
    }
    return t;
}

// The forecast's costs stay within their totals, and its last row's amounts
// need their periods; the print numbers its amounts column by column.
TEST_F(ApplicationCheck, TheForecastsCostsStayWithinTheirTotalsAndItsAmountsAreNumberedForThePrint) {
    // Row 1 the total, rows 2 to 5 its costs, row 5 also the total of the
    // other costs, which are row 6 and the added lines.
    auto within = [](int i, int c) -> std::string {
        // Four costs of 25 make exactly the total of 100, so the valid case also shows that
        // equality is allowed.
        if (i == 1) return "100";
        if (i >= 2 && i <= 5) return "25";
        // Row 6 takes 10 of the 25 that row 5 allows for other costs. An added line of 15.01
        // brings them to 25.01 and is refused; 25.01 in one column of row 5 brings the costs to
        // 100.01 against 100.
        if (i == 6) return "10";
        // The rest of the table, the last row included, is 0 in the first column and 1 elsewhere.
        // The last row's amounts are what makes the periods necessary in the final case.
        return c == 0 ? "0" : "1";
    };
    // An empty message marks a case that must pass. The one with 21 rows has costs far above their
    // totals and no periods, and passes because the rules apply only to a table with enough rows.
    const struct {
        std::string fin, added, period;
        const char* message;
    } cases[] = {
        {FinText(22, within), "", "2026", ""},
        {FinText(21, [](int, int) { return std::string("99"); }), "", "", ""}, // too few rows: not checked
        {FinText(22, [&](int i, int c) { return i == 5 && c == 3 ? std::string("25.01") : within(i, c); }),
         "", "2026", "Сумма затрат на производство"},
        {FinText(22, within),
         FinText(
             1, [](int, int) { return std::string("15.01"); }, "2"),
         "2026", "Сумма прочих затрат"},
        {FinText(22, within), "", "", "Укажите периоды"},
    };
    for (const auto& c : cases) {
        Values v = Valid();
        v.push_back({"_TableFinAct", c.fin.c_str()});
        v.push_back({"_TableFinAct2", c.added.c_str()});
        for (int k = 1; k <= 6; ++k) {
            // Literals in a static array, because Values keeps only the pointers and a name put
            // together in the loop would be gone before the query is made.
            static const char* const names[] = {"YearFinAct1", "YearFinAct2", "YearFinAct3",
                                                "YearFinAct4", "YearFinAct5", "YearFinAct6"};
            v.push_back({names[k - 1], c.period.c_str()});
        }
        v.push_back({"_Table5", ""});
        sQuery q = Query(v);
        int ctrl = -1, page = -1;
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        const bool refused = *c.message != 0;
        EXPECT_EQ(refused ? -11 : 1, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1)) << c.message;
        if (refused) {
            EXPECT_NE(std::string::npos, Messages().find(c.message)) << Messages();
            // Each of the refusals, for costs and for periods alike, leads to the same control on
            // page 6.
            EXPECT_EQ(6, page);
            EXPECT_EQ(1264, ctrl);
        } else {
            EXPECT_TRUE(ui.messages().empty()) << Messages();
        }
    }
    // 22 rows: PP0 to PP131, row 0's amounts numbered 0, 22, 44 ...
    Values v = Valid();
    // The amount tells its place: row 21, column 5 holds 215. The text is kept in a variable
    // because the values point into it until the query is made.
    const std::string fin = FinText(22, [](int i, int c) { return std::to_string(i * 10 + c); });
    v.push_back({"_TableFinAct", fin.c_str()});
    v.push_back({"_Table5", "old"});
    sQuery q = Query(v);
    int ctrl = -1, page = -1;
    // Called without the checks, since these amounts break the rule on costs: in the first column
    // rows 2 to 5 add up to 140 against a total of 10. The list for the print is made all the
    // same.
    ASSERT_EQ(1, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    const std::string list = Param(q, "_Table5");
    // The number is column * 22 + row, so PP22 is row 0 of the second column and PP1 is row 1 of
    // the first. The last is 5 * 22 + 21 = 131. The old text must be gone, as the list has to
    // begin at position 0.
    EXPECT_EQ(0u, list.find("PP0=0~PP22=1~PP44=2~PP66=3~PP88=4~PP110=5~PP1=10~")) << list;
    EXPECT_NE(std::string::npos, list.find("~PP131=215~"));
}

// How an absent and an empty parameter read: a choice that is missing is
// none, as an empty one is; an empty number or check box is 0; the unit of
// the forecast is thousands when the application lacks it.
TEST_F(ApplicationCheck, AMissingChoiceIsNoneAndAnEmptyNumberIsNought) {
    // A null value leaves the parameter out, while an empty text puts it in without a value;
    // FinActMonType appears both ways and gives different results. A control of -1 marks a case
    // that passes, and then the derived parameter is compared.
    const struct {
        const char* name;
        const char* value; // null: the parameter is absent
        int ctrl, page;    // -1: the application passes
        const char* derived = nullptr;
        const char* derivedValue = nullptr;
    } cases[] = {
        {"ResidentCode", nullptr, 1272, 1},
        {"CurrencyRequested", nullptr, 1007, 0},
        {"IsOtherOrganiz", nullptr, 1430, 1},
        {"Court", nullptr, 1249, 4},
        {"Type1", nullptr, 1121, 3},                    // no contact person: the second has none either
        {"ClOtherDKVCheck", "", -1, -1, "D3", "[   ]"}, // no other group members asked for
        {"TermFin", "", -1, -1, "TermFinPr", "лет"},
        {"FinActMonType", nullptr, -1, -1, "FinActMonTypePr", "(в тыс. рублей)"},
        {"FinActMonType", "", -1, -1, "FinActMonTypePr", ""},
    };
    for (const auto& c : cases) {
        // Copies everything but the named parameter, which is then added at the end if the case
        // has a value. Changing it in place could not show how an absent one is read.
        Values v;
        for (const auto& p : Valid())
            if (std::string(p.first) != c.name) v.push_back(p);
        if (c.value) v.push_back({c.name, c.value});
        // The print parameters start with a value of their own, so that a derived text that is
        // empty can be told from one that was not written.
        for (const char* print : {"D3", "TermFinPr", "FinActMonTypePr"})
            v.push_back({print, "old"});
        sQuery q = Query(v);
        int ctrl = 0, page = -1;
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        const int result = faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1);
        const std::string what = std::string(c.name) + (c.value ? "=" : " absent");
        if (c.ctrl == -1) {
            EXPECT_EQ(1, result) << what << ": " << Messages();
            EXPECT_EQ(c.derivedValue, Param(q, c.derived)) << what;
        } else {
            EXPECT_EQ(-11, result) << what;
            EXPECT_EQ(c.ctrl, ctrl) << what << ": " << Messages();
            EXPECT_EQ(c.page, page) << what;
        }
    }
}

// A balance value stored without its currency is read as the old roubles.
TEST_F(ApplicationCheck, ABalanceValueWithoutItsCurrencyIsInTheOldRoubles) {
    Values v = Valid();
    // The currency is emptied and not set to 0: the value 0 is refused in the list of rules above,
    // while an empty one passes and is filled in.
    for (auto& p : v)
        if (std::string(p.first) == "BalSumActvV") p.second = "";
    sQuery q = Query(v);
    int ctrl = -1, page = -1;
    EXPECT_EQ(1, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1)) << Messages();
    // The check writes the assumed currency back into the query, so the stored application no
    // longer lacks it, and the printed name follows from it.
    EXPECT_EQ("974", Param(q, "BalSumActvV"));
    EXPECT_EQ("BYR - до деноминации", Param(q, "BalSumActvP"));
}

// The date typed into the balance row: a day that exists from 1900 on, else
// the first of January 1900, which is the empty date the check refuses.
TEST(FaldoricBalance, ATypedDateThatIsNoDayLeavesTheRowWithoutItsDate) {
    // The text is typed as eight digits without dots. The cases cover a leap day that exists, a
    // day past the end of its month, a year before the first one allowed, a text that is too short
    // and an empty one. An empty kept text means that the date counts as not given.
    const struct {
        const char *typed, *kept;
    } cases[] = {{"01122025", "01.12.2025"},
                 {"29022024", "29.02.2024"},
                 {"31022017", ""},
                 {"01011899", ""},
                 {"0112", ""},
                 {"", ""}};
    for (const auto& c : cases) {
        // Cleared in each round, so that the text of the case before cannot be taken for this
        // one's result.
        char text[32] = {};
        faldoric::BalanceDate(c.typed).ToStr(text, DATE_DDMMYYYY);
        EXPECT_STREQ(c.kept, text) << c.typed;
    }
}

// The campaign ended yesterday: refused with its day, nothing named.
TEST_F(ApplicationCheck, AnExpiredCampaignIsRefusedWithItsDay) {
    // Moves the campaign's last day from today to yesterday, the nearest day that counts as
    // expired.
    Exec("UPDATE OrnCR_ReestrDocParams SET Value = '" + Day(-1) + "' WHERE IDParam = 'ValidTill'");
    sQuery q = Query(Valid());
    // Both start at 5, a value that the check has no reason to produce here. The page must still
    // be 5 at the end, since an expired campaign is not the fault of one field.
    int ctrl = 5, page = 5;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(-11, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    ASSERT_EQ(1u, ui.messages().size());
    // The whole text is compared, with the day in it, so the day shown must be the campaign's and
    // not today's.
    EXPECT_EQ(CString(("Срок предложения по данной кампании истек " + Day(-1) + ".").c_str()),
              ui.messages()[0].text);
    EXPECT_EQ(5, page);
}

// Without a register link the user is asked; No refuses with nothing more
// shown; a draft (no checks) passes and is derived all the same.
TEST_F(ApplicationCheck, AnUnboundApplicationAsksForItsRegister) {
    Values v = Valid();
    // The first entry of Valid() is ReestrID, and 0 stands for an application not linked to a
    // register.
    v[0].second = "0";
    sQuery q = Query(v);
    int ctrl = 0, page = 4;
    ui.onMessage([](const test::MessageRecord&) { return IDNO; });
    EXPECT_EQ(-11, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 1));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Желаете продолжить с выбором реестра?"));
    // After No there is no control to go to, so ctrl becomes -1, and the page stays the one the
    // user was on.
    EXPECT_EQ(-1, ctrl);
    EXPECT_EQ(4, page);
    ui.clearMessages();
    // The same query again, this time as a draft. The scripted answer is still No, so a pass
    // without messages shows that the question was not asked at all.
    EXPECT_EQ(1, faldoric::CheckQueryInternal(&q, nullptr, &ctrl, &page, 0));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ("3", Param(q, "Version"));
}

} // namespace
