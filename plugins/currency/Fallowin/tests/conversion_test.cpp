// The conversion: the missing one of amount, rate and amount received; the
// check of an application and its completion; a new application typed into
// the form through the entry point, its amount received following.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "../conversion.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "sessionstart.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

const char* const kUsdAcc = "BY50DEMO30120012345679100840";
// The entry as the bank list shows it, leading space included; the form test chooses by this text.
// Its code 795 is the one the check test stores in the bank parameters.
const char* const kDemoBank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

class Conversion : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the session outlasts the
    // scripted interface. Both exist before SetUp reads the dictionaries through MainConnection.
    test::JournalSession session;
    test::ScriptedUi ui;

    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
    }
    // Joins the messages shown so far, one to a line, so that a failed expectation also tells what
    // the user would have read.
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
};

// Covers all three directions and both ways of quoting. From USD to EUR the amount is divided,
// 1000 / 1.1 = 909.09, and from EUR to USD multiplied, giving 1100. For RUB the rate stands for
// 100 units: 1000 * 3.5 / 100 = 35.
TEST_F(Conversion, TheMissingValueFollowsTheQuotingOfTheRate) {
    const struct {
        long first, second;
        double amount, rate, received;
        int direction;
        double expected;
    } cases[] = {
        {840, 978, 1000.00, 1.1, 0, 0, 909.09},   // EUR outranks USD: USD per EUR
        {978, 840, 1000.00, 1.1, 0, 0, 1100.00},
        {826, 978, 1000.00, 0.85, 0, 0, 1176.47},
        {840, 978, 0, 1.1, 909.09, 1, 1000.00},   // 999.999 kept at two decimals
        {840, 978, 1000.00, 0, 909.09, 2, 1.1},
        {643, 933, 1000.00, 3.5, 0, 0, 35.00},     // RUB is quoted per 100
        {933, 643, 35.00, 3.5, 0, 0, 1000.00},
        {840, 840, 1000.00, 1.1, 0, 0, 0},         // the same currency: nothing
    };
    for (const auto& c : cases) {
        // Each case gets its own variables, because CalcConversion writes its result into
        // whichever of the three the direction names.
        Money amount(c.amount), received(c.received);
        double rate = c.rate;
        fallowin::CalcConversion(c.first, c.second, amount, rate, received, c.direction);
        const double got = c.direction == 0 ? received.ToDouble() : c.direction == 1 ? amount.ToDouble() : rate;
        // The tolerance matters for the derived rate: 1000 / 909.09 is about 1.1000011, not
        // exactly 1.1.
        EXPECT_NEAR(c.expected, got, 0.00001) << c.first << "->" << c.second << " direction " << c.direction;
    }
    EXPECT_EQ(CString("1.50"), fallowin::FormatRate(1.5));
    EXPECT_EQ(CString("2.00"), fallowin::FormatRate(2));
    EXPECT_EQ(CString("0.123456"), fallowin::FormatRate(0.123456));
}

// Each refusal case spoils one value of a valid application, then two accepted ones show what the
// check fills in. The amount and the rate are tried both at zero and below it.
TEST_F(Conversion, TheCheckRefusesInItsOrderAndCompletesTheApplication) {
    // Amount2 is zero and several texts are empty because the check is to supply them.
    // KorrBankSpell starts as "x" to show that an old text is replaced.
    const std::map<std::string, std::string> valid = {
        {"Version", ""},     {"003", "07.03.2024"}, {"Num", "5"},          {"AppFace1", "Директор"},
        {"Face1", "Иванов"}, {"Face2", "Петрова"},  {"NaZavtra", "3"},     {"CalcDate", "11.03.2024"},
        {"AccSeller", kUsdAcc}, {"MFOS", "795"},    {"Acc2", kUsdAcc},     {"MFO2", "795"},
        {"Acc1", kUsdAcc},   {"MFO1", "795"},       {"FaceSeller", "Сидоров"}, {"Tel", "1"},
        {"KorrAcc", ""},     {"KorrBank", ""},      {"Val", "840"},        {"Val2", "978"},
        {"Amount", "1000.00"}, {"Rate", "1.1"},     {"Amount2", "0"},      {"RateSpell", ""},
        {"KorrBankSpell", "x"}, {"TypeZaiavka", ""}, {"PunktN6", ""},      {"BankSeller", ""},
        {"ValISO", ""},      {"Val2ISO", ""},
    };
    // Builds a record from the valid values with some replaced. A changed name must already be in
    // the valid list, since one that is missing there would be passed over without notice.
    auto record = [&](const std::map<std::string, std::string>& change) {
        sQuery q;
        q.QueryType = 331;
        for (auto [name, value] : valid) {
            if (change.count(name)) value = change.at(name);
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        }
        return q;
    };
    // Answers each message box with OK, so the refusals need no user.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const struct {
        std::map<std::string, std::string> change;
        const char* message;
        int control;
    } cases[] = {
        {{{"Num", "0"}}, "Параметр \"Номер заявки\" (Num)", 1010},
        {{{"KorrBank", "Банк"}}, "Параметр \"Корр. счет в инобанке\" (KorrAcc)", 1029},
        {{{"KorrAcc", "123"}}, "Параметр \"Инобанк\" (KorrBank)", 1030},
        {{{"Val2", "840"}}, "Коды параметров \"Конвертируемая валюта\" (Val) и \"Валюта в результате", 1016},
        {{{"Rate", "0"}}, "Параметр \"Курс конверсии\" (Rate)", 1018},
        {{{"Amount", "0"}}, "Параметр \"Сумма конверсии\" (Amount)", 1017},
        // A negative amount or rate is no application.
        {{{"Amount", "-1000.00"}}, "Параметр \"Сумма конверсии\" (Amount)", 1017},
        {{{"Rate", "-1.1"}}, "Параметр \"Курс конверсии\" (Rate)", 1018},
        {{{"MFO1", "999"}}, "Для параметра \"Банк счета конверсии\" (MFO1) задан код, которого нет в аналитике 3", 1031},
        {{{"Acc2", "BY51DEMO30120012345679100840"}}, "Счет для параметра \"Счет зачисления полученной валюты\"", 1014},
    };
    for (const auto& c : cases) {
        sQuery q = record(c.change);
        int control = 0;
        ui.clearMessages();
        EXPECT_EQ(fallowin::kRefused, fallowin::CheckConversion(q, nullptr, control)) << c.message;
        // Exactly one message is expected: the check stops at the first fault and does not list
        // further ones.
        ASSERT_EQ(1u, ui.messages().size()) << c.message;
        // Find must return 0, so the message has to begin with the expected text; what follows it
        // is left open.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.control, control) << c.message;
    }
    // The foreign bank and its account are filled in together here. The cases above show that one
    // without the other is refused, and the record r below passes with both empty.
    sQuery q = record({{"KorrAcc", "123"}, {"KorrBank", "Инобанк"}});
    int control = 0;
    ui.clearMessages();
    ASSERT_EQ(1, fallowin::CheckConversion(q, nullptr, control)) << Messages();
    EXPECT_EQ("909.09", Param(q, "Amount2"));
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_EQ("USD", Param(q, "ValISO"));
    EXPECT_EQ("EUR", Param(q, "Val2ISO"));
    EXPECT_EQ("(корсчет \"Марвобанк\" ОАО № 123  в Инобанк)", Param(q, "KorrBankSpell"));
    // Follows from NaZavtra, which is 3 in the valid record.
    EXPECT_EQ("с расчетами \"на послезавтра\"", Param(q, "TypeZaiavka"));
    EXPECT_EQ("Продавец обязуется в день представления заявки", Param(q, "PunktN6"));
    // Position 0 means that the spelled rate begins with the figure at two decimals and a space;
    // the words after it are not fixed here.
    EXPECT_EQ(0u, Param(q, "RateSpell").find("1.10 ")) << Param(q, "RateSpell");
    // Both amounts and no rate: the rate follows, at five decimals.
    sQuery r = record({{"Rate", "0"}, {"Amount2", "909.09"}});
    ASSERT_EQ(1, fallowin::CheckConversion(r, nullptr, control)) << Messages();
    EXPECT_EQ("1.10000", Param(r, "Rate"));
}

// Goes the whole way of a new application: the entry point opens the form, the script types into
// it, OK checks and stores it, and the stored record is compared. This also covers the focus
// handling, which the tests above do not reach.
TEST_F(Conversion, ANewApplicationIsTypedAndItsAmountReceivedFollows) {
    // 955 is the number m_typeCombo is built with. Without these rows the combo would have no
    // entry for the script to choose.
    MainConnection->SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                               "VALUES (0, 955, 1, 1, 'Сегодня'), (0, 955, 2, 1, 'Завтра')");
    // Two rows go in and 1 is expected, so the result is not a row count.
    ASSERT_EQ(1, MainConnection->ExecProc());
    sQueryType type;
    type.QueryType = 331;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    // The module outlives the list: an entry it appends is its own object.
    CPluginModule module(session.installation().path("Res/Fallowin.so").GetString());
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    // Supplies the default for the head's position, which a new application must show in field
    // 1076.
    params.emplace_back("_AppFace1", "_AppFace1", "C(50)", "Директор");
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Registered before the entry point is called, because the script runs while that call is
    // still inside the form.
    ui.onDialog(135, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Директор"), d.text(1076));
        // No currency is chosen yet, so the amount must be closed; it is checked again below once
        // both are chosen.
        EXPECT_FALSE(d.isEnabled(1017));
        d.retype(1009, "07032024");
        EXPECT_EQ(CString("07.03.2024"), d.text(1009));
        // The choice alone must move the settlement date to the next day, with no other field left
        // in between.
        d.choose(1019, " 2 - Завтра");
        EXPECT_EQ(CString("08.03.2024"), d.text(1034));
        for (int acc : {1021, 1014, 1011})
            d.type(acc, kUsdAcc);
        for (int bank : {1020, 1024, 1031})
            d.choose(bank, kDemoBank);
        d.type(1007, "Сидоров С. С.");
        d.type(1008, "+375 29 1234567");
        d.choose(1016, " USD  ( 840 )  - долл. США");
        d.choose(1001, " EUR  ( 978 )  - евро");
        EXPECT_TRUE(d.isEnabled(1017));
        // The rate goes in first, while both amounts are zero, so leaving it computes nothing. The
        // amount then finds a rate and yields the amount received.
        d.retype(1018, "1.1");
        d.retype(1017, "1000");
        // Moving the focus makes the amount send EN_KILLFOCUS, which starts the recalculation.
        // Without this step field 1002 would still show its old value.
        d.focus(1002);
        EXPECT_EQ(CString("909.09"), d.text(1002));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account(0, 2, 0);
    EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    // Stops here if nothing was stored, as the comparisons below need a record; the messages then
    // tell why.
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(331, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("909.09", stored.param("Amount2"));
    // A typed rate is stored at two decimals, unlike the derived one in the test above, which has
    // five.
    EXPECT_EQ("1.10", stored.param("Rate"));
    EXPECT_EQ("2", stored.param("NaZavtra"));
    EXPECT_EQ("08.03.2024", stored.param("CalcDate"));
    EXPECT_EQ("с расчетами \"на завтра\"", stored.param("TypeZaiavka"));
}

} // namespace
