// The applications about a fund of bank trust management: the transfer
// (Varnock) with its checks, e-mail rules and derived values, the buy-back
// of a certificate (Corvanel) with the number of shares in words, and both
// forms as a user opens and stores them.
#include <cstring>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// Runs the exported check and dialog routines of two plugin modules, Varnock (query type 126) and
// Corvanel (125), on queries built in memory. The two builders give filled-in queries, so a test
// changes a value or two and can tie the outcome to that change. The check tests look at the
// return code (-11 for a refusal, 1 for a pass), at the recorded message boxes and at the values
// the check writes back into the query. The last test drives both dialogs by control number and
// then reads the stored query.
class TrustFund : public requests::PluginWindow {
protected:
    // The number 7 is the one the amount cases expect at the end of their message.
    static sQuery Transfer() {
        return Make(126, {{"003", "15.03.2024"},
                          {"Num", "7"},
                          {"Amount", "1500.00"},
                          {"Face1", "Директор Петров П.П."},
                          {"Action", "Устав"},
                          {"BankName", "ОАО Демобанк"},
                          {"BankCode", "DEMOBY2X"},
                          {"AccTo", "BY71DEMO30120012345678900933"},
                          {"EMail", "info@demo.by"}});
    }
    // The count is passed as text, so that fractions, negative numbers and plain words can all
    // reach the check.
    static sQuery BuyBack(const char* count) {
        return Make(125, {{"003", "15.03.2024"},
                          {"Num", "8"},
                          {"Face1", "Директор Петров П.П."},
                          {"Action", "Устав"},
                          {"PaiCount", count},
                          {"BankName", "ОАО Демобанк"},
                          {"BankCode", "DEMOBY2X"},
                          {"AccTo", "BY71DEMO30120012345678900933"}});
    }
};

// Each row replaces one value of a passing transfer, and shown is only a fragment of the expected
// message. The e-mail rows break one rule each and satisfy the ones tested before it: in!fo has
// enough characters and good ends, so only the rule on allowed characters can refuse it.
TEST_F(TrustFund, TheTransferIsRefusedByValueWithTheDocumentsNumber) {
    const struct {
        const char* name;
        const char* value;
        const char* shown;
    } cases[] = {
        {"003", "", "(003)"},
        {"Amount", "0", "\"Сумма\" (Amount) не задан либо выбрано некорректное значение.\r\nДокумент № 7."},
        {"Amount", "-1500.00", "\"Сумма\" (Amount) не задан либо выбрано некорректное значение.\r\nДокумент № 7."},
        {"Face1", "", "(Face1)"},
        {"Action", "", "(Action)"},
        {"BankName", "", "(BankName)"},
        {"BankCode", "", "(BankCode)"},
        {"AccTo", "", "(AccTo)"},
        {"EMail", "info.demo.by", "В строке E-mail не найден символ '@'"},
        {"EMail", "inf@demo.by", "Длина имени E-mail должна составлять не менее четырех символов."},
        {"EMail", "_info@demo.by", "Первый и последний символы в наименовании E-mail"},
        {"EMail", "in!fo@demo.by", "Наименование E-mail должно состоять из"},
        {"EMail", "info@demoby", "Доменная часть E-mail должна содержать символ '.'."},
        {"EMail", "info@demo.b1", "Первый символ в доменной части E-mail"},
        {"EMail", "info@de!mo.by", "Доменная часть E-mail должна состоять из"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        // Messages of the earlier rounds are dropped, because exactly one is expected: the check
        // stops at the first broken rule.
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        sQuery q = Transfer();
        SetValue(q, c.name, c.value);
        EXPECT_EQ(-11, Check("Varnock", q));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
    }
    // Without a number the message names none.
    ui.clearMessages();
    sQuery q = Transfer();
    SetValue(q, "Num", "");
    EXPECT_EQ(-11, Check("Varnock", q));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("(Num)")) << Messages();
}

// The e-mail is emptied to show that it is optional, while the other fields stay as the builder
// set them.
TEST_F(TrustFund, APassingTransferGetsItsWordsLettersBankCodeAndTheUnusedEmptied) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    sQuery q = Transfer();
    SetValue(q, "EMail", "");
    // Both parameters are on the list the check empties. They get old values here, so that the
    // empty results below show the clearing at work.
    q.InputParams.emplace_back(0, 0, "RecName", CString("старое"));
    q.InputParams.emplace_back(0, 0, "_Table", CString("a=b~"));
    ASSERT_EQ(1, Check("Varnock", q)) << Messages();
    // Only the beginning is compared, so the currency wording after the number is left open.
    EXPECT_EQ(0u, Param(q, "AmountSpell").find("Одна тысяча пятьсот"))
        << Cp1251ToUtf8(Param(q, "AmountSpell"));
    EXPECT_FALSE(Param(q, "VAL").empty());
    char code[16];
    // The bank code is padded with zeros to nine digits, so 123 would become 000000123.
    std::snprintf(code, sizeof code, "%09ld", static_cast<long>(GetGlobalData()->MFO));
    EXPECT_EQ(code, Param(q, "MFO1"));
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_EQ("", Param(q, "RecName"));
    EXPECT_EQ("", Param(q, "_Table"));
}

// The fraction is read without its trailing zero: 2.50 gives five tenths, but 2.25 gives
// twenty-five hundredths. For whole counts the noun follows Russian agreement: 1 and 21 take the
// singular, 3 takes the second form and 5 the third. 11 and 112 also take the third, since the
// numbers from 11 to 14 overrule their last digit.
TEST_F(TrustFund, TheNumberOfSharesInWords) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const struct {
        const char* count;
        const char* words;
    } cases[] = {
        {"2.50", "Два целых и пять десятых пая"},
        {"2.25", "Два целых и двадцать пять сотых пая"},
        {"2.01", "Два целых и одна сотая пая"},
        {"2.3", "Два целых и три десятых пая"},
        {"0.25", "Ноль целых и двадцать пять сотых пая"},
        {"1", "Один пай"},
        {"21", "Двадцать один пай"},
        {"3", "Три пая"},
        {"5", "Пять паев"},
        {"11", "Одиннадцать паев"},
        {"112", "Сто двенадцать паев"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        sQuery q = BuyBack(c.count);
        ASSERT_EQ(1, Check("Corvanel", q)) << Messages();
        EXPECT_EQ(c.words, Param(q, "PaiCountPr")) << Cp1251ToUtf8(Param(q, "PaiCountPr"));
        EXPECT_EQ("2", Param(q, "Version"));
    }
    // Zero, a negative number and text that is no number are refused alike, by the name of the
    // parameter.
    for (const char* count : {"0", "-1", "много"}) {
        SCOPED_TRACE(count);
        ui.clearMessages();
        sQuery q = BuyBack(count);
        EXPECT_EQ(-11, Check("Corvanel", q));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("(PaiCount)")) << Messages();
    }
}

TEST_F(TrustFund, BothFormsOpenWithTheNextNumberAndAreStored) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The routine is looked up by its exported name, so the cast has to match the real signature.
    auto addEdit = [&](const char* module) {
        return reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(Module(module), "AddEditQuery"));
    };
    // The buy-back: its trust account starts from the fixed national account.
    InstallIbanSetup();
    std::vector<CParam> params = requests::TypeParams(125);
    // The script is registered before the dialog is opened, because the call that opens it returns
    // only when the dialog has ended.
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(1023));
        EXPECT_EQ(CString("1100 03000000 0"), d.text(1048));
        // OK on the untouched form has to leave it open with a single message, about the first
        // missing value.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("(Face1)")) << Messages();
        ui.clearMessages();
        d.type(1030, "Директор Петров П.П.");
        d.type(1031, "Устав");
        // The count is typed with a comma and one decimal, and is stored below as 2.50.
        d.retype(1044, "2,5");
        d.type(1045, "ОАО Демобанк");
        d.type(1046, "DEMOBY2X");
        d.type(1047, "BY71DEMO30120012345678900933");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, addEdit("Corvanel")(0, &params, nullptr, 0, 0, main));
    const test::StoredQuery buyBack = test::lastQuery();
    ASSERT_TRUE(buyBack.exists());
    EXPECT_EQ(125, buyBack.type());
    EXPECT_EQ("2.50", buyBack.param("PaiCount"));
    EXPECT_EQ("Два целых и пять десятых пая", buyBack.param("PaiCountPr"));

    // The transfer, its account typed as an IBAN.
    GetGlobalData()->IbanMode = 1;
    // The setup is installed again after the IBAN mode has changed and before the second form
    // opens.
    InstallIbanSetup();
    params = requests::TypeParams(126);
    ui.onDialog(132, [&](test::Dialog& d) {
        // The buy-back is already stored under number 1, yet the transfer starts at 1 too: numbers
        // are counted for each query type.
        EXPECT_EQ(CString("1"), d.text(1023));
        EXPECT_EQ(CString("ООО \"Демо\""), d.text(1016));
        EXPECT_EQ(CString("190000020"), d.text(1039));
        EXPECT_EQ(CString("резидент РБ"), d.text(1038));
        // OK at once: the amount.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("(Amount)")) << Messages();
        // The focus lands on the control whose number the check passes along with the refusal.
        EXPECT_EQ(1071, d.focusId());
        ui.clearMessages();
        d.retype(1071, "1500");
        d.type(1030, "Директор Петров П.П.");
        d.type(1031, "Устав");
        d.type(1045, "ОАО Демобанк");
        d.type(1046, "DEMOBY2X");
        d.type(1047, "BY71DEMO30120012345678900933");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, addEdit("Varnock")(0, &params, nullptr, 0, 0, main));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(126, stored.type());
    EXPECT_EQ("1500.00", stored.param("Amount"));
    EXPECT_EQ("1", stored.param("Num"));
}

} // namespace
} // namespace jt
