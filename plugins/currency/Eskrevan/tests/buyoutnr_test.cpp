// A non-resident's application to buy currency on the exchange: a new one
// through the plug-in's entry point, refused for its amount, mended and
// stored with the values for print; and its check on the record.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../buyoutnrcheck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "sessionstart.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

// The digits repeat the columns of the row SetUp inserts: kUsdAcc holds balance 3012, client
// 0012345679, key 1 and, at the end, currency 840. Change the row and the string together, because
// the first test compares the stored AccSpec with it.
const char* const kBynAcc = "BY71DEMO30120012345678900933";
const char* const kUsdAcc = "BY50DEMO30120012345679100840";
const char* const kDemoBank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

class BuyOutNR : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;

    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // The client's currency account, found by its client (2) in IBAN form.
        MainConnection->SetLangCmd(
            "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3012, 12345679, 1, 840, 'BY50DEMO30120012345679100840', 2, 1, 'ООО Демо')");
        // A fatal failure here keeps the test body from running without the account.
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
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

// The whole script runs inside add: the handlers for messages and for dialog 1008 are registered
// first, because the form opens, is typed into and closes before add returns. Only then is the
// stored application read back.
TEST_F(BuyOutNR, ANewApplicationIsTypedRefusedMendedAndStored) {
    sQueryType type;
    type.QueryType = 354;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    CPluginModule module(session.installation().path("Res/Eskrevan.so").GetString());
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(1008, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(1010));
        EXPECT_NE(-1, d.text(1008).Find("3012")); // the journal's account and its currency
        EXPECT_NE(-1, d.selection(1016));
        EXPECT_FALSE(d.isEnabled(1037));
        EXPECT_FALSE(d.isEnabled(1034));
        d.type(1076, "Директор");
        d.type(1011, kBynAcc);
        d.choose(1004, kDemoBank);
        d.type(1014, "Сидоров С. С.");
        d.type(1056, "+375 29 1234567");
        // 25500 leaves 500 over a multiple of 1000 while the rest is valid, so the first OK must
        // give just the message about the amount.
        d.retype(1017, "25500");
        d.retype(1018, "3.1");
        d.retype(1009, "1.5");
        d.check(1032);
        EXPECT_TRUE(d.isEnabled(1034));
        d.type(1033, "05");
        d.click(IDOK);
        // The refused form stays open with the focus back on the amount. ASSERT leaves only this
        // lambda, not the test.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ("Сумма валюты должна быть кратна 1000.", std::string(ui.messages()[0].text.GetString()));
        EXPECT_EQ(d.item(1017), ::GetFocus());
        ui.clearMessages();
        d.retype(1017, "25000");
        // 25000 * 3.1 = 77500.00, and 1.5 % of that is 1162.50. Only the tail is searched for,
        // which keeps the separator of thousands out of the comparison.
        EXPECT_NE(-1, d.text(1019).Find("500.00")) << d.text(1019); // 77 500.00
        EXPECT_NE(-1, d.text(1026).Find("162.50")) << d.text(1026);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    // Client 2 is the ClientID of the row inserted in SetUp, which is how the form comes by the
    // account.
    Account account(0, 2, 0);
    EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(354, stored.type());
    // Amounts are stored with two decimals and the rate with four. The total is 77500.00 + 1162.50
    // = 78662.50.
    EXPECT_EQ("25000.00", stored.param("Amount"));
    EXPECT_EQ("77500.00", stored.param("Amount2"));
    EXPECT_EQ("1162.50", stored.param("AmountCom"));
    EXPECT_EQ("78662.50", stored.param("AmountTotal"));
    EXPECT_EQ("3.1000", stored.param("Rate"));
    EXPECT_EQ("1.50", stored.param("Perc"));
    EXPECT_EQ(kUsdAcc, stored.param("AccSpec"));
    EXPECT_EQ("840", stored.param("Val"));
    EXPECT_EQ("USD", stored.param("ValISO"));
    EXPECT_EQ("3", stored.param("Version"));
    EXPECT_EQ("0", stored.param("Session"));
    EXPECT_EQ("основная", stored.param("SessionPr"));
    // No additional information was typed, so the text for print consists of the payment order
    // alone.
    EXPECT_EQ("Очередность платежа 05", stored.param("DopInfoPr"));
}

TEST_F(BuyOutNR, TheCheckRefusesInItsOrderAndCompletesTheValues) {
    // The base record passes the check. The text x marks values the check has to replace: the end
    // of the test finds new texts in RateSpell, AmountSpell and BankSpec and an empty MFOS.
    // Session 1 must come out as 0, and Amount 0 is to be worked out from Amount2 and Rate.
    const std::map<std::string, std::string> valid = {
        {"Version", ""},         {"003", "07.03.2024"},  {"Num", "4"},           {"AppFace1", "Директор"},
        {"Face1", "Иванов"},     {"Face2", "Петрова"},   {"AccBuyer", kBynAcc},  {"MFOB", "795"},
        {"AccSpec", kUsdAcc},    {"MFOSP", "795"},       {"FaceBuyer", "Сидоров"}, {"Tel", "1"},
        {"Val", "840"},          {"Amount", "0"},        {"Amount2", "5000000"}, {"AmountCom", ""},
        {"AmountTotal", ""},     {"Rate", "2.5"},        {"Perc", "1"},          {"IsStockRate", "0"},
        {"RateSpell", "x"},      {"AmountSpell", "x"},   {"BankBuyer", "x"},     {"BankSpec", "x"},      {"AccSeller", "x"},
        {"MFOS", "x"},           {"BankSeller", "x"},    {"DopInfo", "В счет неотложных нужд"},
        {"OchPlat", "05"},       {"DopInfoPr", ""},      {"Session", "1"},       {"SessionPr", ""},
    };
    // Builds a fresh query from the base record with some values replaced. Only names present in
    // valid are looked up, so a change under any other name would have no effect. The loop works
    // on copies, which keeps valid intact between cases.
    auto record = [&](const std::map<std::string, std::string>& change) {
        sQuery q;
        q.QueryType = 354;
        for (auto [name, value] : valid) {
            if (change.count(name)) value = change.at(name);
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        }
        return q;
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Each case spoils the base record and gives the start of the message and the control to
    // return to. 25000 passes for dollars but not for code 643, which needs multiples of 10000.
    // BY51 differs from the valid account only in its check digits. With Amount2 at 0 both sums
    // are missing, and the refusal names Amount.
    const struct {
        std::map<std::string, std::string> change;
        const char* message;
        int control;
    } cases[] = {
        {{{"Num", "0"}}, "Параметр \"Номер заявки\" (Num)", 1010},
        {{{"MFOSP", "-1"}}, "Параметр \"Банк валютного счета\" (MFOSP)", 1012},
        {{{"Amount2", "0"}}, "Параметр \"Сумма покупки ин. валюты\" (Amount)", 1017},
        {{{"Amount", "25500"}}, "Сумма валюты должна быть кратна 1000.", 1017},
        {{{"Amount", "25000"}, {"Val", "643"}}, "Сумма валюты (RUB) должна быть кратна 10000.", 1017},
        {{{"Amount", "-25000"}}, "Параметр \"Сумма покупки ин. валюты\" (Amount)", 1017},
        {{{"Amount2", "-5000000"}}, "Параметр \"Эквивалент для покупки\" (Amount2)", 1019},
        {{{"Rate", "0"}}, "Параметр \"Макс. курс покупки\" (Rate)", 1018},
        {{{"Rate", "-2.5"}}, "Параметр \"Макс. курс покупки\" (Rate)", 1018},
        {{{"IsStockRate", "1"}}, "Необходимо указать максимальный курс покупки.", 1039},
        {{{"MFOB", "999"}}, "Для параметра \"Банк счета покупателя\" (MFOB) задан код, которого нет в аналитике 3", 1004},
        {{{"Val", "999"}}, "Для параметра \"Валюта\" (Val) задан код, которого нет в аналитике 4", 1016},
        {{{"AccSpec", "BY51DEMO30120012345679100840"}}, "Счет для параметра \"Счет в ин. валюте для зачисления\"", 1008},
    };
    for (const auto& c : cases) {
        sQuery q = record(c.change);
        // Starts at a number no case expects, so a match shows that the check has set it.
        int control = 0;
        ui.clearMessages();
        EXPECT_EQ(eskrevan::kRefused, eskrevan::CheckBuyOutNR(q, nullptr, control)) << c.message;
        ASSERT_FALSE(ui.messages().empty()) << c.message;
        EXPECT_EQ(0, ui.messages().back().text.Find(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.control, control) << c.message;
        // These two hold in every case, so the check has to write them before any of these
        // refusals.
        EXPECT_EQ("", Param(q, "AccSeller")) << c.message;
        EXPECT_EQ("3", Param(q, "Version")) << c.message;
    }
    // A zero amount is completed from the equivalent, the unit scale and the rate.
    sQuery q = record({});
    int control = 0;
    ui.clearMessages();
    ASSERT_EQ(1, eskrevan::CheckBuyOutNR(q, nullptr, control)) << Messages();
    // 5000000 / 2.5 = 2000000.00 at a scale of 1. The commission is 1 % of the equivalent,
    // 50000.00, and the total is 5000000 + 50000.
    EXPECT_EQ("2000000.00", Param(q, "Amount"));
    EXPECT_EQ("2.5000", Param(q, "Rate"));
    EXPECT_EQ("2.5000 BYN за 1 USD", Param(q, "RateSpell"));
    EXPECT_EQ(0u, Param(q, "AmountSpell").find("2000000.00 (")) << Param(q, "AmountSpell");
    EXPECT_EQ("50000.00", Param(q, "AmountCom"));
    EXPECT_EQ("5050000.00", Param(q, "AmountTotal"));
    EXPECT_EQ("В счет неотложных нужд. Очередность платежа 05", Param(q, "DopInfoPr"));
    EXPECT_EQ("0", Param(q, "Session"));
    EXPECT_EQ("основная", Param(q, "SessionPr"));
    EXPECT_EQ("", Param(q, "MFOS"));
    EXPECT_NE(std::string::npos, Param(q, "BankSpec").find("DEMOBY2X"));
}

TEST_F(BuyOutNR, AnApplicationStoredByItsEquivalentOpensForTheEquivalentWithTheJournalsAccount) {
    sQueryType type;
    type.QueryType = 354;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    CPluginModule module(session.installation().path("Res/Eskrevan.so").GetString());
    const std::map<std::string, std::string> stored = {
        {"003", "07.03.2024"}, {"Num", "7"},       {"AccSpec", kBynAcc}, {"MFOSP", "795"}, {"Val", "840"},
        {"Amount", "0.00"},    {"Rate", "3.1000"}, {"Amount2", "77500.00"}, {"Perc", "1.00"}, {"IsStockRate", "0"},
    };
    // Parameters of the type that stored does not list get an empty value, so the form still
    // receives the full list.
    std::vector<CParam> params;
    for (const auto& d : type.Params) {
        const auto it = stored.find(d.IdParam);
        params.emplace_back(d.NameParam, d.IdParam, d.Type, it == stored.end() ? "" : it->second.c_str());
    }
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(1008, [&](test::Dialog& d) {
        EXPECT_EQ(CString("7"), d.text(1010));
        EXPECT_NE(-1, d.text(1008).Find("3012")); // the journal's account replaces the stored one
        // Amount is 0.00 and Amount2 is 77500.00, so the form opens for entry by the equivalent:
        // the equivalent can be typed, and the amount is read-only and shows 77500 / 3.1 =
        // 25000.00.
        EXPECT_EQ(1, d.checked(1036));
        EXPECT_NE(-1, d.text(1017).Find("000.00")) << d.text(1017); // 25 000.00 from the equivalent
        EXPECT_TRUE(::GetWindowLong(d.item(1017), GWL_STYLE) & ES_READONLY);
        EXPECT_FALSE(::GetWindowLong(d.item(1019), GWL_STYLE) & ES_READONLY);
        d.check(1039); // the exchange's rate: the rate edit says so and is off
        EXPECT_EQ(CString("Курс биржи"), d.text(1018));
        EXPECT_FALSE(d.isEnabled(1018));
        d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account(0, 2, 0);
    // Cancel comes back from the entry point as IDCANCEL, and neither opening the stored
    // application nor leaving it may show a message.
    EXPECT_EQ(IDCANCEL, add(1, &params, &account, 5, 16, nullptr));
    EXPECT_TRUE(Messages().empty()) << Messages();
}

} // namespace
