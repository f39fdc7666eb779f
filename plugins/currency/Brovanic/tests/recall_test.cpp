// The recall of a purchase or sale application: typed into its form through
// the plug-in's entry point and stored without an account, an edit of a recall
// sent back for correction; and its check on the record as CheckQuery runs it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../recallcheck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/paramio.h"
#include "sessionstart.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

const char* const kBynAcc = "BY71DEMO30120012345678900933";
// The bank's row in the form's list. Choosing it stores the BIC DEMOBY2X; the check's test reaches
// the same BIC from the code 795.
const char* const kDemoBank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

// Gives the tests a journal session and scripted windows. The dictionaries are loaded in SetUp
// because the last test calls CheckRecall directly, with no plug-in entry before it, and the check
// looks up the bank there.
class Recall : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;

    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
    }
    // The texts of the boxes shown so far, appended to assertions so that a failure tells what the
    // form complained of.
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    static std::string Param(const sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    // The type's parameter list as the journal passes it, without the names
    // that hold the text given.
    static std::vector<CParam> TypeParams(const char* without = nullptr) {
        sQueryType type;
        type.QueryType = 360;
        EXPECT_EQ(1, type.LoadParams(0, MainConnection, 1));
        std::vector<CParam> params;
        // The name is matched as a part: leaving out "AccRet" leaves out "AccRetPr" as well.
        for (const auto& d : type.Params)
            if (!without || CString(d.IdParam).Find(without) < 0) params.emplace_back(d.NameParam, d.IdParam, d.Type);
        return params;
    }
    static bool Checked(test::Dialog& d, int id) {
        return ::SendMessage(d.item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
};

// Two passes over one parameter list: the first call fills it from the typed form, the second
// opens the form on what the first left there. The dialog scripts are set up before the entry is
// called, since the form runs inside that call.
TEST_F(Recall, ARecallIsTypedStoredWithoutAccountAndAnEditSentBackGoesOutAsNew) {
    CPluginModule module(session.installation().path("Res/Brovanic.so").GetString());
    std::vector<CParam> params = TypeParams();
    // An account is handed in although the stored recall must have none; client 0 is expected
    // below.
    Account account(0, 2, 0);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(129, [&](test::Dialog& d) {
        // The state of an untouched new form: no number, the purchase chosen and both labels
        // worded for it.
        EXPECT_EQ(CString(""), d.text(1000));
        EXPECT_TRUE(Checked(d, 1006));
        EXPECT_EQ(CString("Макс. курс покупки"), d.text(1008));
        EXPECT_EQ(CString("Вернуть сумму в белорусских рублях"), d.text(1009));
        // The click goes through OnKind, which has to change both labels: the rate caption by data
        // exchange and the group's title directly.
        d.click(1007);
        EXPECT_EQ(CString("Мин. курс продажи"), d.text(1008));
        EXPECT_EQ(CString("Вернуть сумму в иностранной валюте"), d.text(1009));
        d.type(1000, "17");
        d.retype(1002, "21");
        d.choose(1003, " USD  ( 840 )  - долл. США");
        d.type(1004, kBynAcc);
        d.choose(1005, kDemoBank);
        // Neither a rate nor the exchange's: refused for the rate.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(0, ui.messages()[0].text.Find("Параметр \"Курс\" (Rate)")) << Messages();
        // The control number CheckRecall returned has become the focus.
        EXPECT_EQ(d.item(1018), ::GetFocus());
        ui.clearMessages();
        // Ticking the exchange rate disables the rate field and puts words in place of the number;
        // the same recall is then accepted with no rate.
        d.click(1039);
        EXPECT_FALSE(d.isEnabled(1018));
        EXPECT_EQ(CString("Курс биржи"), d.text(1018));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(360, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(0, stored.record().Account.GetClient());
    EXPECT_EQ("17", stored.param("Num"));
    EXPECT_EQ("21.00", stored.param("Amount"));
    EXPECT_EQ("840", stored.param("ValCode"));
    EXPECT_EQ("DEMOBY2X", stored.param("BankRet"));
    EXPECT_EQ("1", stored.param("Type"));
    EXPECT_EQ("1", stored.param("IsStockRate"));
    // 21.00 has a 1 before the point, so the first form of the name is taken.
    EXPECT_EQ("Доллар США", stored.param("CurrName"));
    // This text and the next two are not written by SaveToParams: finding them in the store shows
    // that the check completed the record before it was saved.
    EXPECT_EQ("по курсу биржи", stored.param("RateSpell"));
    EXPECT_EQ("продажу", stored.param("TypePr"));
    EXPECT_EQ("Иностранную валюту", stored.param("AccRetPr"));
    EXPECT_EQ("2", stored.param("Version"));
    EXPECT_NE(std::string::npos, stored.param("BankNameRet").find("Демобанк")) << stored.param("BankNameRet");

    // Sent back for correction (20): edited, it goes out as new; the stored
    // values fill the form.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("17"), d.text(1000));
        EXPECT_TRUE(Checked(d, 1007));
        EXPECT_EQ(CString("Мин. курс продажи"), d.text(1008));
        // The stored flag was 1, so this click clears it. The rate is 0 at that point and one must
        // be typed, or the check would refuse the form again.
        d.click(1039);
        EXPECT_TRUE(d.isEnabled(1018));
        d.retype(1018, "2.5");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // Mode 1 edits the record of the given id; the status 20 passed in is what EditStatus turns
    // into 16.
    EXPECT_EQ(IDOK, add(1, &params, &account, stored.id(), 20, nullptr));
    const test::StoredQuery edited(stored.id());
    EXPECT_EQ(16, edited.status());
    EXPECT_EQ("2.50", edited.param("Rate"));
    EXPECT_EQ("по курсу 2.50", edited.param("RateSpell"));
}

// LoadFromParams reads the number, date, amount and currency, then the account, which this list
// lacks. Whatever comes later in that order must stay at its default, and one warning must name
// the parameter.
TEST_F(Recall, TheFirstParameterThatDoesNotReadEndsLoading) {
    CPluginModule module(session.installation().path("Res/Brovanic.so").GetString());
    std::vector<CParam> params = TypeParams("AccRet");
    CString error;
    // The type is set to 1, a sale, so that a form showing a purchase proves the value was not
    // read. The date stays empty, which must not count as a failed read.
    for (const auto& [name, value] : {std::pair{"Num", "17"}, {"Amount", "21.00"}, {"ValCode", "840"}, {"Type", "1"}})
        ASSERT_EQ(0, SetParamString(params, name, value, error)) << name;
    Account account(0, 2, 0);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(129, [&](test::Dialog& d) {
        // Read before the account: shown; the kind after it keeps its default.
        EXPECT_EQ(CString("17"), d.text(1000));
        EXPECT_EQ(CString("Макс. курс покупки"), d.text(1008));
        EXPECT_TRUE(Checked(d, 1006));
        // Cancelled, so the check does not run and the loading warning remains the one box counted
        // below.
        d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    // Mode 2 makes a copy, which loads from the list as an edit does; a new recall would skip the
    // reading.
    add(2, &params, &account, 0, 16, nullptr);
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
    EXPECT_NE(-1, ui.messages()[0].text.Find("AccRet")) << Messages();
}

TEST_F(Recall, TheCheckRefusesInItsOrderAndCompletesThePrintTexts) {
    // A record the check accepts. The bank is given as a short code and the print texts hold "x",
    // so the end of the test can tell that both were replaced.
    const std::map<std::string, std::string> valid = {
        {"Version", ""},      {"Num", "5"},          {"Date", "01.03.2024"}, {"Amount", "11.00"},
        {"ValCode", "840"},   {"AccRet", kBynAcc},   {"BankRet", "795"},     {"Rate", "2.5"},
        {"IsStockRate", "0"}, {"BankNameRet", ""},   {"CurrName", ""},       {"Type", "0"},
        {"RateSpell", "x"},   {"TypePr", "x"},       {"AccRetPr", "x"},
    };
    // Builds a fresh record each time, with some values changed or one parameter left out; here
    // the name must match whole. The pair is copied in the loop, so a change does not reach the
    // valid values.
    auto record = [&](const std::map<std::string, std::string>& change, const char* without = "") {
        sQuery q;
        q.QueryType = 360;
        for (auto [name, value] : valid) {
            if (name == without) continue;
            if (change.count(name)) value = change.at(name);
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        }
        return q;
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const char* const kKind = "не задан либо значение не 0-покупка или 1-продажа.";
    // Each case spoils one thing in the valid record, so the tests before it pass and the refusal
    // can come from that parameter alone. The rate has two: 0 without the exchange flag, and -2.5,
    // which the flag does not excuse.
    const struct {
        std::map<std::string, std::string> change;
        const char* without;
        const char* message;
        int control;
    } cases[] = {
        {{{"Type", "2"}}, "", kKind, 1006},
        {{}, "Type", kKind, 1006},
        {{{"Num", "0"}}, "", "Параметр \"Номер заявки\" (Num) не задан", 1000},
        {{{"Date", ""}}, "", "(Date)", 1001},
        {{{"Amount", "-11.00"}}, "", "(Amount)", 1002},
        {{{"Rate", "0"}}, "", "(Rate)", 1018},
        {{{"Rate", "-2.5"}, {"IsStockRate", "1"}}, "", "(Rate)", 1018},
        {{{"ValCode", ""}}, "", "(ValCode)", 1003},
        {{{"AccRet", ""}}, "", "(AccRet)", 1004},
        {{{"BankRet", "-1"}}, "", "(BankRet)", 1005},
    };
    for (const auto& c : cases) {
        sQuery q = record(c.change, c.without);
        int control = 0;
        // The boxes are cleared for each case because exactly one is expected from it.
        ui.clearMessages();
        EXPECT_EQ(brovanic::kRefused, brovanic::CheckRecall(q, nullptr, control)) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message;
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.control, control) << c.message;
    }

    // A bank's short code becomes its BIC; 11 takes the first name form.
    sQuery q = record({});
    int control = 0;
    ui.clearMessages();
    ASSERT_EQ(1, brovanic::CheckRecall(q, nullptr, control)) << Messages();
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_EQ("DEMOBY2X", Param(q, "BankRet"));
    EXPECT_EQ("Доллар США", Param(q, "CurrName"));
    EXPECT_EQ("по курсу 2.50", Param(q, "RateSpell"));
    EXPECT_EQ("покупку", Param(q, "TypePr"));
    EXPECT_EQ("Белорусские рубли", Param(q, "AccRetPr"));
    EXPECT_NE(std::string::npos, Param(q, "BankNameRet").find("Демобанк"));

    // Neither rate nor exchange rate was asked for on the stored form: no rate text.
    sQuery stock = record({{"Rate", "0"}, {"IsStockRate", "1"}, {"Amount", "23.00"}});
    ASSERT_EQ(1, brovanic::CheckRecall(stock, nullptr, control)) << Messages();
    EXPECT_EQ("по курсу биржи", Param(stock, "RateSpell"));
    // 23.00 has a 3 before the point and takes the second form.
    EXPECT_EQ("Доллара США", Param(stock, "CurrName"));
}

} // namespace
