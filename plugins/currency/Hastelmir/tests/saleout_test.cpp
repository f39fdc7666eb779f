// The application to sell currency on the exchange: typed into its form
// through the plug-in's entry point, refused and mended, stored; and its check
// on the record as CheckQuery runs it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "../saleoutcheck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "sessionstart.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

// Both accounts are in IBAN form. The seller's account is typed into the form and also serves as
// AccSeller in the valid record of the second test.
const char* const kBynAcc = "BY71DEMO30120012345678900933";
// The same IBAN that SetUp inserts into OrnAccounts. The first test never types it, yet expects it
// in AccSpec.
const char* const kUsdAcc = "BY50DEMO30120012345679100840";
// The 795 in this entry is the bank code that the second test passes as MFOSP and MFOS.
const char* const kDemoBank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

// Common ground of both tests: a journal session with its installation, and a scripted user
// interface that answers message boxes and keeps their texts for the expectations.
class SaleOut : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;

    // Banks and currencies are looked up by code, so both dictionaries are initialised before a
    // form opens or a check runs.
    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // The client's currency account, found by its client (2) in IBAN form.
        MainConnection->SetLangCmd(
            "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3012, 12345679, 1, 840, 'BY50DEMO30120012345679100840', 2, 1, 'ООО Демо')");
        // A fatal failure here makes gtest skip the test body, so no test runs without the account
        // row.
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    // Joins the recorded message texts, one per line; streamed into assertions so that an
    // unexpected refusal shows its reason.
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    // Returns the parameter as text, so expectations pin its format too: "2.5000" is not equal to
    // "2.5".
    static std::string Param(const sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
};

// Drives the form from opening to storing, then gives the stored record to CheckQuery. Form and
// record check must refuse the same wrong amount with the same words.
TEST_F(SaleOut, ANewApplicationIsTypedRefusedMendedAndStored) {
    sQueryType type;
    type.QueryType = 315;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    // The module outlives the list: an entry it appends is its own object.
    CPluginModule module(session.installation().path("Res/Hastelmir.so").GetString());
    std::vector<CParam> params;
    // Copies name, id and type of each parameter but no value, which is how a new application
    // starts.
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    // The 2 is the ClientID of the row inserted in SetUp, and so leads the form to the USD
    // account.
    Account account(0, 2, 0);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    std::string refusal;
    // The script is registered before the entry point is called, because it runs while that call
    // is still inside the dialog.
    ui.onDialog(135, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(1011));
        EXPECT_NE(-1, d.selection(1016));
        EXPECT_FALSE(d.isEnabled(1033));
        EXPECT_FALSE(d.isEnabled(1042));
        d.type(1076, "Директор");
        d.type(1023, kBynAcc);
        d.choose(1026, kDemoBank);
        d.type(1029, "Сидоров С. С.");
        d.type(1030, "+375 29 1234567");
        // 25500 is 25 times 1000 with 500 left over, so the first OK has to be refused; every
        // other field is already valid.
        d.retype(1017, "25500");
        d.retype(1018, "3.1");
        d.retype(1020, "0.5");
        // Ticking 1038 has to enable 1041 at once, before OK is pressed.
        d.check(1038);
        EXPECT_TRUE(d.isEnabled(1041));
        d.click(IDOK);
        // An ASSERT here leaves only this lambda, not the whole test.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        // Kept for the end of the test, where CheckQuery must give the identical text.
        refusal = ui.messages()[0].text.GetString();
        EXPECT_EQ("Сумма валюты должна быть кратна 1000.", refusal);
        EXPECT_EQ(d.item(1017), ::GetFocus());
        // Cleared so that a failure after the second OK shows only messages raised by that OK.
        ui.clearMessages();
        d.retype(1017, "25000");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(315, stored.type());
    EXPECT_EQ(16, stored.status());
    // Values are stored formatted, not as typed: 25000 becomes 25000.00, 3.1 becomes 3.1000 and
    // 0.5 becomes 0.50.
    EXPECT_EQ("25000.00", stored.param("Amount"));
    EXPECT_EQ("3.1000", stored.param("Rate"));
    EXPECT_EQ("0.50", stored.param("Perc"));
    EXPECT_EQ(kUsdAcc, stored.param("AccSpec"));
    EXPECT_EQ("840", stored.param("Val"));
    EXPECT_EQ("USD", stored.param("ValISO"));
    EXPECT_EQ("3", stored.param("Version"));
    EXPECT_EQ("основная", stored.param("SessionPr"));

    auto check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_NE(nullptr, check);
    sQuery application = stored.record();
    ui.clearMessages();
    EXPECT_EQ(1, check(&application, nullptr)) << Messages();
    // Only the amount of an accepted record changes, so the refusal below can come from nothing
    // else.
    for (sInputParam& p : application.InputParams)
        if (!std::strcmp(p.Name, "Amount")) p.Value = "25500.00";
    EXPECT_EQ(-11, check(&application, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(refusal, std::string(ui.messages()[0].text.GetString()));
}

// Calls CheckSaleOut directly on records built by hand: first one wrong value at a time, then no
// session, then the valid record, whose completed values are compared.
TEST_F(SaleOut, TheCheckRefusesInItsOrderAndCompletesThePrintValues) {
    // AccVal, MFOV and BankVal are filled on purpose, to see the first two emptied at the end; the
    // empty texts are there for the check to complete.
    const std::map<std::string, std::string> valid = {
        {"Version", ""},      {"003", "01.03.2024"},  {"Num", "3"},           {"AppFace1", "Директор"},
        {"Face1", "Иванов"},  {"Face2", "Петрова"},   {"AccSpec", kUsdAcc},   {"MFOSP", "795"},
        {"AccSeller", kBynAcc}, {"MFOS", "795"},       {"FaceSeller", "Сидоров"}, {"Tel", "1"},
        {"Val", "840"},       {"Amount", "25000.00"}, {"Rate", "2.5"},        {"IsStockRate", "0"},
        {"Perc", "-1"},       {"Session", "1"},       {"SessionPr", ""},      {"DopInfo", ""},
        {"OchPlat", "05"},    {"DopInfoPr", ""},      {"RateSpell", ""},      {"AmountSpell", ""},
        {"AccVal", "x"},      {"MFOV", "1"},          {"BankVal", "x"},       {"BankSpec", ""},
        {"BankSeller", ""},   {"ValISO", ""},
    };
    // Builds a fresh record from the valid values with the given changes. Changes to names outside
    // the valid set have no effect, and withSession = false drops the parameter altogether instead
    // of emptying it.
    auto record = [&](const std::map<std::string, std::string>& change, bool withSession = true) {
        sQuery q;
        q.QueryType = 315;
        // The pair is taken by value, so replacing the value leaves the valid set intact for the
        // next case.
        for (auto [name, value] : valid) {
            if (name == "Session" && !withSession) continue;
            if (change.count(name)) value = change.at(name);
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        }
        return q;
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Each case names the start of the expected message and the control to focus. With Val 643 the
    // untouched 25000.00 fails, being no multiple of 10000; the wrong AccSeller differs from the
    // good one only in its check digits, 72 for 71.
    const struct {
        std::map<std::string, std::string> change;
        const char* message;
        int control;
    } cases[] = {
        {{{"Num", "0"}}, "Параметр \"Номер заявки\" (Num)", 1011},
        {{{"MFOS", "-1"}}, "Параметр \"Банк счета зачисления эквивалента\" (MFOS)", 1026},
        {{{"Amount", "25500.00"}}, "Сумма валюты должна быть кратна 1000.", 1017},
        {{{"Val", "643"}}, "Сумма валюты (RUB) должна быть кратна 10000.", 1017},
        {{{"Amount", "-25000.00"}}, "Параметр \"Сумма продажи ин. валюты\" (Amount)", 1017},
        {{{"Rate", "-2.5"}}, "Параметр \"Миним. курс продажи\" (Rate)", 1018},
        {{{"IsStockRate", "1"}}, "Необходимо указать минимальный курс продажи.", 1039},
        {{{"MFOS", "999"}}, "Для параметра \"Банк счета зачисления эквивалента\" (MFOS) задан код, которого нет в аналитике 3", 1026},
        {{{"AccSeller", "BY72DEMO30120012345678900933"}}, "Счет для параметра \"Счет зачисления эквивалента\"", 1023},
    };
    for (const auto& c : cases) {
        sQuery q = record(c.change);
        // Reset for each case, so an id left by the previous one cannot satisfy the expectation.
        int control = 0;
        ui.clearMessages();
        EXPECT_EQ(hastelmir::kRefused, hastelmir::CheckSaleOut(q, nullptr, control)) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message;
        // Position 0 means the message must begin with the text; what follows is left open.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.control, control) << c.message;
    }
    // Without a session the application is refused for it.
    sQuery noSession = record({}, false);
    int control = 0;
    ui.clearMessages();
    EXPECT_EQ(hastelmir::kRefused, hastelmir::CheckSaleOut(noSession, nullptr, control));
    EXPECT_EQ(1042, control);

    sQuery q = record({});
    ui.clearMessages();
    ASSERT_EQ(1, hastelmir::CheckSaleOut(q, nullptr, control)) << Messages();
    EXPECT_EQ("3", Param(q, "Version"));
    // The record went in with Session 1 and comes out with 0 and its printable name.
    EXPECT_EQ("0", Param(q, "Session"));
    EXPECT_EQ("основная", Param(q, "SessionPr"));
    EXPECT_EQ("", Param(q, "AccVal"));
    EXPECT_EQ("", Param(q, "MFOV"));
    EXPECT_EQ("-1", Param(q, "Perc"));
    EXPECT_EQ("2.5000", Param(q, "Rate"));
    EXPECT_EQ("USD", Param(q, "ValISO"));
    EXPECT_EQ("Очередность платежа 05", Param(q, "DopInfoPr"));
    // Only the figures and the opening bracket are pinned, not the words that follow.
    EXPECT_EQ(0u, Param(q, "AmountSpell").find("25000.00 ("));
    EXPECT_NE(std::string::npos, Param(q, "RateSpell").find(" за 1 USD")) << Param(q, "RateSpell");
}

} // namespace
