// A non-resident's application to buy currency on the over-the-counter
// market: a new one through the plug-in's entry point, its currency account
// the journal's and its settlement date from the working-day calendar,
// stored; and its check on the record, from the form and from CheckQuery.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../buyinnrcheck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "sessionstart.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

// The BY72 refusal case below differs from this account just in its check digits.
const char* const kBynAcc = "BY71DEMO30120012345678900933";
// The same IBAN as in the account row SetUp inserts, so the account the form finds by itself can
// be compared with it.
const char* const kUsdAcc = "BY50DEMO30120012345679100840";
const char* const kDemoBank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

// Adds to the usual dictionaries what a new application takes from the database: the application
// types, a default signatory and the client's account.
class BuyInNR : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the session is still there while the scripted UI
    // goes away.
    test::JournalSession session;
    test::ScriptedUi ui;

    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // The third type is there so that the form has something to remove from its list. The row
        // of type 810 supplies the "Директор" expected in control 1076, as no parameter carries
        // it.
        MainConnection->SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                                   "VALUES (0, 955, 1, 1, 'Сегодня'), (0, 955, 2, 1, 'Завтра'), (0, 955, 3, 1, "
                                   "'Послезавтра'), (0, 810, 1, 1, 'Директор')");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // these rows.
        ASSERT_EQ(1, MainConnection->ExecProc());
        // The client's currency account, found by its client (2) in IBAN form.
        MainConnection->SetLangCmd(
            "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3012, 12345679, 1, 840, 'BY50DEMO30120012345679100840', 2, 1, 'ООО Демо')");
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    // Returns a std::string, which can be searched and compared with a literal, copied before the
    // local CString is destroyed.
    static std::string Param(const sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
};

// The script runs inside the call to add: it looks first at what the form filled in by itself,
// then types the rest and presses OK. The stored record is examined after add returns.
TEST_F(BuyInNR, ANewApplicationTakesTheJournalsAccountAndItsSettlementDayAndIsStored) {
    sQueryType type;
    type.QueryType = 333;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    CPluginModule module(session.installation().path("Res/Jestravel.so").GetString());
    // Names and types without values, so whatever the form shows on opening comes from the form
    // itself or the database.
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // 1008 is the dialog's id here and, inside the script, the id of the currency account's edit;
    // the two numberings are independent.
    ui.onDialog(1008, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(1010));
        EXPECT_EQ(CString("Директор"), d.text(1076));
        // A piece of the number is looked for, so the way the edit spaces an IBAN does not matter.
        EXPECT_NE(-1, d.text(1008).Find("3012")); // the journal's account, not to be changed
        EXPECT_NE(-1, d.selection(1016));          // and its currency
        EXPECT_FALSE(d.text(1028).IsEmpty());
        // The third application type is not offered.
        EXPECT_EQ(2, static_cast<int>(::SendMessage(d.item(1026), CB_GETCOUNT, 0, 0)));
        EXPECT_FALSE(d.isVisible(1013));
        EXPECT_TRUE(::GetWindowLong(d.item(1008), GWL_STYLE) & ES_READONLY);
        // The bank of that account cannot be changed either, yet it has to be stored: see MFOSP
        // 795 below.
        EXPECT_FALSE(d.isEnabled(1012));
        d.choose(1026, " 2 - Завтра");
        d.type(1011, kBynAcc);
        d.choose(1004, kDemoBank);
        d.type(1000, kBynAcc);
        d.choose(1025, kDemoBank);
        d.type(1014, "Сидоров С. С.");
        d.type(1056, "+375 29 1234567");
        d.retype(1017, "1000");
        d.retype(1018, "2.5");
        // 1000 at 2.5 is 2500. Just the tail is matched, so a space between the thousands does no
        // harm.
        EXPECT_NE(-1, d.text(1019).Find("500.00")) << d.text(1019);
        // OK ends the form only if the check passes; otherwise the refusals are printed by the
        // next line.
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    // 2 is the ClientID of the account row inserted in SetUp.
    Account account(0, 2, 0);
    EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(333, stored.type());
    EXPECT_EQ("2", stored.param("NaZavtra"));
    // The form stores the typed 2.5 with two decimals, and RateSpell below repeats the stored
    // text.
    EXPECT_EQ("2.50", stored.param("Rate"));
    EXPECT_EQ("2500.00", stored.param("Amount2"));
    EXPECT_EQ("840", stored.param("Val"));
    EXPECT_EQ("795", stored.param("MFOSP"));
    EXPECT_EQ(kUsdAcc, stored.param("AccSpec"));
    EXPECT_EQ("2", stored.param("Version"));
    EXPECT_EQ("2.50 белорусских рублей за 1 USD", stored.param("RateSpell"));
    EXPECT_EQ("с расчетами \"на завтра\"", stored.param("TypeZaiavka"));
    // The exact day is checked in the next test, which has a fixed application date.
    EXPECT_FALSE(stored.param("CalcDate").empty());
}

// Each case takes a valid record, spoils it and expects the refusal, its message and the control
// to focus. A last record has gaps the check can fill, and the completed values are read back.
TEST_F(BuyInNR, TheCheckRefusesInItsOrderAsksForTheTypeAndCompletesTheValues) {
    // The parameters given as "x" are those the check writes itself, so an x left over would show
    // that one was missed.
    const std::map<std::string, std::string> valid = {
        {"Version", ""},        {"003", "07.03.2024"}, {"Num", "4"},            {"AppFace1", "Директор"},
        {"Face1", "Иванов"},    {"Face2", "Петрова"},  {"AccBuyer", kBynAcc},   {"MFOB", "795"},
        {"AccSeller", kBynAcc}, {"MFOS", "795"},       {"AccSpec", kUsdAcc},    {"MFOSP", "795"},
        {"FaceBuyer", "Сидоров"}, {"Tel", "1"},        {"Val", "840"},          {"NaZavtra", "2"},
        {"CalcDate", "11.03.2024"}, {"Amount", "1000.00"}, {"Amount2", "0.00"}, {"Rate", "2.123456"},
        {"RateSpell", "x"},     {"AmountSpell", "x"},  {"BankBuyer", "x"},      {"BankSeller", "x"},
        {"ValISO", "x"},        {"TypeZaiavka", "x"},  {"PunktN6", "x"},
    };
    auto record = [&](const std::map<std::string, std::string>& change) {
        sQuery q;
        q.QueryType = 333;
        // Iterates over copies, so a change does not reach valid and the next record starts from
        // the same values.
        for (auto [name, value] : valid) {
            if (change.count(name)) value = change.at(name);
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        }
        return q;
    };
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
    // With Rate 0 and Amount -5 in one record the message names the amount, which shows that it is
    // checked before the rate. Bank 999 is given, so it passes the presence check and is refused
    // later, by the dictionary.
    const struct {
        std::map<std::string, std::string> change;
        const char* message;
        int control;
    } cases[] = {
        {{{"Num", "0"}}, "Параметр \"Номер заявки\" (Num)", 1010},
        {{{"MFOS", "-1"}}, "Параметр \"Банк счета для зачисления\" (MFOS)", 1025},
        {{{"Amount", "-1000.00"}}, "Параметр \"Сумма покупки ин. валюты\" (Amount)", 1017},
        {{{"Rate", "-2.5"}}, "Параметр \"Курс покупки\" (Rate)", 1018},
        {{{"Rate", "0"}, {"Amount", "-5"}}, "Параметр \"Сумма покупки ин. валюты\" (Amount)", 1017},
        {{{"CalcDate", ""}}, "Параметр \"Дата расчетов\" (CalcDate)", 1028},
        {{{"MFOSP", "999"}}, "Для параметра \"Банк валютного счета\" (MFOSP) задан код, которого нет в аналитике 3", 1012},
        {{{"AccSeller", "BY72DEMO30120012345678900933"}}, "Счет для параметра \"Счет банка для зачисления\"", 1000},
    };
    for (const auto& c : cases) {
        sQuery q = record(c.change);
        int control = 0;
        ui.clearMessages();
        // The last argument 0 is the form's way of calling: a missing settlement date is refused,
        // not computed.
        EXPECT_EQ(jestravel::kRefused, jestravel::CheckBuyInNR(q, nullptr, control, 0)) << c.message;
        // back() must not be called on an empty list, so this one stops the test.
        ASSERT_FALSE(ui.messages().empty()) << c.message;
        EXPECT_EQ(0, ui.messages().back().text.Find(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.control, control) << c.message;
        // The record came with "x" here: the old text is cleared and the version set even when the
        // application is refused.
        EXPECT_EQ("", Param(q, "RateSpell")) << c.message;
        EXPECT_EQ("2", Param(q, "Version")) << c.message;
    }
    // Without the form a missing type is asked for (No: the next day) and the
    // missing settlement day computed; the rouble amount is not looked at.
    sQuery q = record({{"NaZavtra", "0"}, {"CalcDate", ""}});
    int control = 0;
    ui.clearMessages();
    // With fill 1 the type 0 leads to the question, the answer No gives 2, and 2 means one working
    // day after 07.03.2024.
    ASSERT_EQ(1, jestravel::CheckBuyInNR(q, nullptr, control, 1)) << Messages();
    // One message, the question itself; a second would be a refusal.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("тип заявки \"на завтра\""));
    EXPECT_EQ("2", Param(q, "NaZavtra"));
    EXPECT_EQ("08.03.2024", Param(q, "CalcDate")); // the working day after a Thursday
    // Here the rate keeps its six decimals, so the check does not cut it to the two the form
    // stores.
    EXPECT_EQ("2.123456", Param(q, "Rate"));
    EXPECT_EQ("2.123456 белорусских рублей за 1 USD", Param(q, "RateSpell"));
    EXPECT_EQ(0u, Param(q, "AmountSpell").find("1000.00 (")) << Param(q, "AmountSpell");
    EXPECT_EQ("USD", Param(q, "ValISO"));
    EXPECT_EQ("с расчетами \"на завтра\"", Param(q, "TypeZaiavka"));
    EXPECT_EQ(0u, Param(q, "PunktN6").find("Покупатель обязуется в рабочий день, следующий"));
    // The bank's text has to contain its code; its full wording is not fixed here.
    EXPECT_NE(std::string::npos, Param(q, "BankBuyer").find("DEMOBY2X"));
    EXPECT_NE(std::string::npos, Param(q, "BankSeller").find("DEMOBY2X"));
}

} // namespace
