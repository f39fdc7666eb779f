// The deal registration check: its rules in their order with the control
// each failure names, the bank-specific rules, the attached file's rules and
// the print values written when the application passes.
#include <filesystem>
#include <map>

#include "../dealcheck.h"
#include "core/ostrevan/globaldata.h"
#include "deal_fixture.h"

namespace yaldrune_test {
namespace {

using CLIENT_SQUERY::sQuery;
using Params = std::map<std::string, std::string>;

// The position in the table is the bank number the tests use: 1 is АЛЬФАРОС, 11 is ЛАДОГА. Entry 0
// is empty so that the numbers start at 1; a bank put in the middle would renumber those after it
// and run their cases under other names.
const char* const kBanks[] = {"", "АЛЬФАРОС", "БЕЛТРЕЙД", "ВЕСТАБАНК", "ГРАНИТБАНК", "ДЕМОБАНК", "ЕВРОТРАСТ",
                              "ЖЕМЧУГБАНК", "ЗЕНИТБАНК", "ИНВЕСТОР", "КАПИТАЛ-С", "ЛАДОГА", "МЕРИДИАН",
                              "НЕМАНБАНК", "ОРБИТА"};

// Runs yaldrune::CheckDeal on applications built in memory, with no form open. Bank() sets whose
// rules hold, Application() makes a query that differs from a complete one by a few values, and
// Check() runs it. The tests then read the result code, the control, the messages in told and the
// parameters the check wrote back.
struct DealCheck : DealWorld {
    std::vector<test::MessageRecord> told;
    char savedBank[256] = {};

    // The passport and the global data outlive the fixture, so the bank's name is saved before a
    // test changes it. The message handler answers IDOK at once and keeps the message for the test
    // to look at.
    DealCheck() {
        std::memcpy(savedBank, GetPassport()->BankName, sizeof savedBank);
        ui.onMessage([this](const test::MessageRecord& m) {
            told.push_back(m);
            return IDOK;
        });
        // Term codes of kinds 1, 2 and 3, countries, currencies, the file size limit.
        Sql("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
            "\"RelationAnCode#1\") VALUES (0, 296, 3, 1, 'до 180 дней', 1), (0, 296, 5, 1, 'свыше 180 дней', 2), "
            "(0, 296, 7, 1, 'прочее', 3), (0, 18, 276, 1, 'Германия', 0), (0, 18, 999, 1, 'Международная', 0), "
            "(0, 925, 1, 1, '1572864 байт', 0)");
        Sql("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
            "Measure) VALUES (0, 4, 840, 1, 'Доллар США', 'USD'), (0, 4, 978, 1, 'Евро', 'EUR')");
        // The check copies this code into the print value MFO1, where a later test expects
        // 153001749.
        GetGlobalData()->MFO = 153001749;
        GetGlobalData()->IbanMode = 1;
        // Called last, when the codes, the currencies and the global data above are in place.
        DealType(true);
    }
    // Without this the tests that run later in the same process would start with the last bank set
    // here.
    ~DealCheck() override { std::memcpy(GetPassport()->BankName, savedBank, sizeof savedBank); }

    // The qualified name is needed: a plain DealType here would find this member itself and call
    // it without end.
    static void DealType(bool load) { yaldrune::DealType(load); }

    // n has to be 0 to 14, as the index is not range checked. The name goes in after a prefix,
    // "ЗАО ЛАДОГА" for 11, so the bank has to be known by a part of the passport's name.
    void Bank(int n) { std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "ЗАО %s", kBanks[n]); }

    // A complete application; changes replace or add values.
    static sQuery Application(const Params& changes = {}) {
        // The empty parameters include those the check fills for printing, such as V, AmountStr
        // and AppToDoc1.
        Params p = {{"DateStatment", "17.12.2026"}, {"RegOrRereg", "зарегистрировать"},
                    {"ContractOrApp", "внешнеторговым договором"}, {"DateDoc", "01.12.2026"},
                    {"NumDoc", "17/2026"}, {"SubDeal", "станки"}, {"SubDeal2", ""}, {"Amount", "5000.00"},
                    {"AmountPhrase", "0"}, {"Currency", "840"}, {"ExOrIm", "экспорт"},
                    {"TypeClient", "Экспортер"}, {"Nerezident", "Partner GmbH"}, {"NrCnt", "276"},
                    {"CountryCode", "276"}, {"DateExtDeed", "01.12.2026"}, {"NumExtDeed", "17/2026"},
                    {"SrokVnesh", "5"}, {"TermsCode", "5"}, {"DateApp", ""}, {"NumApp", ""},
                    {"ChangePerson", ""}, {"FileSize", "0"}, {"Stoimost", "0"}, {"FullPath", ""},
                    {"NameFile", ""}, {"EquEuro", "4000.00"}, {"NerezidentNum", "DE123"}, {"AmountStr", ""},
                    {"V", ""}, {"EquEuroStr", ""}, {"MFO1", ""}, {"Version", ""}, {"_Table", ""},
                    {"AppString", ""}, {"AppToDoc1", ""}, {"AppToDoc2", ""}, {"AppToDoc3", ""},
                    {"StoimostPr", ""}, {"PPRegRereg", ""}};
        for (auto& [k, v] : changes)
            p[k] = v;
        sQuery q;
        q.QueryType = 154;
        // The map hands the parameters over in the order of their names, not as written above, so
        // a test cannot rely on their position.
        for (auto& [k, v] : p)
            q.AddParam(sInputParam(0, 0, k.c_str(), v.c_str()));
        return q;
    }

    // Returns 1 when the application passes and -11 when a rule fails. The value control holds on
    // entry picks the mode: -1 is the form saving, 0 (entry = true) the journal's check, which
    // lets an oversized file of an older version through. After a failure control holds the ID of
    // the field at fault; after a pass in the form's mode it is still -1.
    int Check(sQuery& q, int& control, bool entry = false) {
        control = entry ? 0 : -1;
        int page = 0;
        // Each call starts with no messages, as the tests expect exactly one for a failure.
        told.clear();
        return yaldrune::CheckDeal(&q, nullptr, &control, &page);
    }

    static std::string Value(sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
};

// The first case lacks three values and gets a single message, for DateStatment: the check stops
// at the first rule that fails. The control numbers are the IDC_ values of resources.h, so a
// renumbered field has to be changed here too.
TEST_F(DealCheck, EachRuleFailsWithItsControlAndText) {
    struct Case {
        int bank;
        Params changes;
        int control;
        const char* text; // a part of the message
    };
    // The 3000 euro floor is tested on two fields. In dollars EquEuro is compared, and 2999.99
    // gives control 1031; with Currency 978 the amount is already in euro, so Amount is compared
    // and the control is 1008.
    const Case cases[] = {
        {1, {{"DateStatment", ""}, {"RegOrRereg", ""}, {"NumDoc", ""}}, 1002, "(DateStatment) не задан"},
        {1, {{"RegOrRereg", ""}}, 1000, "(RegOrRereg)"},
        {1, {{"NumDoc", ""}}, 1006, "\"Номер внешнеторгового договора\" (NumDoc)"},
        {5, {{"SubDeal", ""}, {"SubDeal2", ""}}, 1007, "(SubDeal)"},
        {1, {{"Amount", "0"}}, 1008, "(Amount)"},
        {1, {{"Amount", "-5000.00"}}, 1008, "(Amount)"},
        {1, {{"AmountPhrase", "1"}, {"Amount", "-1.00"}}, 1008, "(Amount)"},
        {1, {{"Currency", "-1"}}, 1009, "(Currency)"},
        {1, {{"Currency", "124"}}, 1009, "(Currency)"}, // not in the dictionary
        {11, {{"EquEuro", "2999.99"}}, 1031, "менее 3000,00 евро"},
        // The amount given as a phrase lifts the 3000 euro floor, not the sign.
        {11, {{"AmountPhrase", "1"}, {"EquEuro", "0"}}, 1031, "(EquEuro)"},
        {11, {{"AmountPhrase", "1"}, {"EquEuro", "-4000.00"}}, 1031, "(EquEuro)"},
        {11, {{"Currency", "978"}, {"Amount", "2999.99"}}, 1008, "менее 3000,00 евро"},
        {13, {{"NerezidentNum", "DE1,2"}}, 1017, "запрещенный символ ','"},
        {1, {{"NerezidentNum", ""}}, 1017, "(NerezidentNum)"},
        {8, {{"SrokVnesh", "4"}}, 1023, "Указанный код не найден"},
        {8, {{"NrCnt", "0"}}, 1022, "(NrCnt)"},
        {11, {{"CountryCode", "300"}}, 1022, "CountryCode задан неверно"},
        {1, {{"NrCnt", "999"}}, 1022, "головного офиса международной организации"},
        {1, {{"DateExtDeed", ""}}, 1015, "Введите дату внешнеторгового договора."},
        {1, {{"NumExtDeed", ""}}, 1016, "Введите номер внешнеторгового договора."},
        {1, {{"SrokVnesh", "-1"}}, 1023, "(SrokVnesh)"},
    };
    for (const Case& c : cases) {
        Bank(c.bank);
        sQuery q = Application(c.changes);
        int control = 0;
        EXPECT_EQ(-11, Check(q, control)) << c.text;
        EXPECT_EQ(c.control, control) << c.text;
        // Has to be an ASSERT: told[0] below does not exist when no message came.
        ASSERT_EQ(1u, told.size()) << c.text;
        EXPECT_NE(-1, told[0].text.Find(c.text)) << Cp1251ToUtf8(told[0].text.GetString());
        // Only the refusal of country 999 for bank 1 has the caption "Внимание"; control 1022 for
        // banks 8 and 11 comes with the usual one.
        EXPECT_EQ(CString(c.control == 1022 && c.bank == 1 ? "Внимание" : "Сообщение"), told[0].caption);
    }
}

TEST_F(DealCheck, APassingApplicationGetsItsPrintValues) {
    Bank(1);
    sQuery q = Application({{"RegOrRereg", "перерегистрировать"}, {"ChangePerson", "договор цессии"}});
    int control = 0;
    ASSERT_EQ(1, Check(q, control));
    EXPECT_EQ(-1, control);
    EXPECT_TRUE(told.empty());
    // Term code 5 was stored with kind 2, and its mark lands in P1 while P0 stays empty.
    EXPECT_EQ("P0=~P1=X~", Value(q, "_Table")); // code 7 is of neither kind
    EXPECT_EQ("перерегистрацию", Value(q, "PPRegRereg"));
    EXPECT_EQ("4", Value(q, "Version"));
    EXPECT_EQ("153001749", Value(q, "MFO1"));
    EXPECT_EQ("5000.00", Value(q, "AmountStr"));
    EXPECT_EQ("USD", Value(q, "V"));
    EXPECT_EQ(" Эквивалент общей стоимости товаров в евро 4000.00 EUR.", Value(q, "EquEuroStr"));
    EXPECT_EQ("общей стоимостью", Value(q, "StoimostPr"));
    EXPECT_EQ("Приложения:", Value(q, "AppString"));
    EXPECT_EQ("1. Внешнеторговый договор от 01.12.2026 № 17/2026", Value(q, "AppToDoc1"));
    // This second appendix line is there because ChangePerson is given; its text ends the line.
    EXPECT_EQ("2. Документы, в соответствии с которыми осуществлена перемена лиц в обязательстве договор цессии",
              Value(q, "AppToDoc2"));
    // The application came with "станки": for bank 1 the check empties SubDeal, while bank 5
    // refuses an application without it.
    EXPECT_EQ("", Value(q, "SubDeal"));

    // Bank 7 accepts the head office's country and names the term code in the appendix line.
    Bank(7);
    sQuery seven = Application({{"NrCnt", "999"}});
    ASSERT_EQ(1, Check(seven, control));
    EXPECT_EQ("1. Внешнеторговый договор от 01.12.2026 № 17/2026\r\n    (код срока  внешнеторговой  операции: 5)",
              Value(seven, "AppToDoc1"));

    // "более 3000 евро" with no amount (bank 8 keeps the flag); bank 2 drops the identification number.
    Bank(8);
    sQuery more = Application({{"AmountPhrase", "1"}, {"Amount", "0"}});
    ASSERT_EQ(1, Check(more, control));
    // The phrase stands in for the amount, so 0 passes here although it fails without the flag,
    // and the currency sign V is left empty.
    EXPECT_EQ("более 3000 евро", Value(more, "AmountStr"));
    EXPECT_EQ("", Value(more, "V"));
    EXPECT_EQ("3", Value(more, "Version"));
    Bank(2);
    sQuery two = Application({{"NerezidentNum", "DE9"}});
    ASSERT_EQ(1, Check(two, control));
    EXPECT_EQ("", Value(two, "NerezidentNum"));
    // Bank 11 with the euro itself at the threshold.
    Bank(11);
    // EquEuro may be 0 because the amount is itself in euro. 3000.00 is the lowest amount that
    // passes; 2999.99 is refused in the rules test.
    sQuery euro = Application({{"Currency", "978"}, {"Amount", "3000.00"}, {"EquEuro", "0"}});
    EXPECT_EQ(1, Check(euro, control));
    EXPECT_EQ("", Value(euro, "EquEuroStr"));
    EXPECT_EQ("", Value(euro, "FileSize")); // no file
}

TEST_F(DealCheck, TheAttachedFileMustBeThereByItsVeryNameAndWithinTheLimit) {
    Bank(11);
    // 2097152 bytes, over the limit of 1572864 that the fixture stores under code type 925.
    inst.writeFile("files/Contract.PDF", std::string(2 * 1048576, 'p'));
    const std::string path = std::string(inst.path("files/Contract.PDF").GetString());
    int control = 0;
    // Too big when the form saves it; a stored query of an older version passes the journal's check.
    sQuery big = Application({{"FullPath", path}, {"NameFile", "Contract.PDF"}, {"Version", "2"}});
    EXPECT_EQ(-11, Check(big, control));
    EXPECT_EQ(1030, control);
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(-1, told[0].text.Find("1572864 байт (1.50 Мб)"));
    // The same query passes once control is 0 on entry, and FileSize, given as "0", now holds the
    // size measured on disk.
    EXPECT_EQ(1, Check(big, control, true));
    EXPECT_EQ(std::to_string(2 * 1048576), Value(big, "FileSize"));

    struct Case {
        Params changes;
        const char* text;
    };
    inst.writeFile("files/small.txt", "x");
    const std::string small = std::string(inst.path("files/small.txt").GetString());
    // The path ends in "Contract.PDF", 12 characters, and the first 8 of them are replaced: the
    // result differs from the real file by the case of one letter and must not be found.
    std::string otherCase = path;
    otherCase.replace(otherCase.size() - 12, 8, "contract");
    // The second path is a folder, which does not count as a file. The long name has 81 letters
    // and ".pdf", 85 characters against the 80 allowed.
    const Case cases[] = {
        {{{"FullPath", otherCase}}, "Файл по указанному пути не найден"},
        {{{"FullPath", std::string(inst.path("files").GetString())}}, "Файл по указанному пути не найден"},
        {{{"FullPath", small}, {"NameFile", std::string(81, 'n') + ".pdf"}}, "в 80 символов"},
        {{{"FullPath", small}, {"NameFile", "small.txt"}}, "должен быть формата .pdf"},
    };
    for (const Case& c : cases) {
        sQuery q = Application(c.changes);
        // Run in the journal's mode, so these rules hold there too, unlike the size limit for the
        // older version above.
        EXPECT_EQ(-11, Check(q, control, true)) << c.text;
        EXPECT_EQ(1030, control);
        ASSERT_EQ(1u, told.size());
        EXPECT_NE(-1, told[0].text.Find(c.text)) << Cp1251ToUtf8(told[0].text.GetString());
    }
}

} // namespace
} // namespace yaldrune_test
