// The credit variant of the sale on the exchange: typed into its form through
// the plug-in's entry point and stored at the exchange rate; an edited
// application; and its check on the record as CheckQuery runs it.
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

// The first account is used as the seller's, and also as one the check must refuse as AccSpec. The
// second is the currency account that SetUp inserts with Curr 840.
const char* const kBynAcc = "BY71DEMO30120012345678900933";
const char* const kUsdAcc = "BY50DEMO30120012345679100840";
const char* const kDemoBank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

class CreditSale : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;

    // Runs before each test: the dictionaries are loaded first, then the one currency account is
    // added. Both tests count on there being just that one.
    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // The client's currency account, the one the form may sell from.
        MainConnection->SetLangCmd(
            "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3012, 12345679, 1, 840, 'BY50DEMO30120012345679100840', 2, 1, 'ООО Демо')");
        // ASSERT stops the test here if the row was not inserted; otherwise later failures would
        // look like errors of the form or the check.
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
    // Builds an empty parameter list from the definition of query type 335, so the names, ids and
    // types come from the database and not from the test. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    static std::vector<CParam> Blank() {
        sQueryType type;
        type.QueryType = 335;
        EXPECT_EQ(1, type.LoadParams(0, MainConnection, 1));
        std::vector<CParam> params;
        for (const auto& d : type.Params)
            params.emplace_back(d.NameParam, d.IdParam, d.Type);
        return params;
    }
    static bool Checked(test::Dialog& d, int id) {
        return ::SendMessage(d.item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Matches by short name; a name that is not in the list changes nothing and gives no error.
    static void SetParam(std::vector<CParam>& params, const char* name, const char* value) {
        for (CParam& p : params)
            if (p.ShortName() == name) p.Value = value;
    }
};

// Takes one application through two lives. It is first typed in and stored, then reopened from its
// stored values with a rate of 2.5 and the exchange flag off, once to cancel and once to save.
TEST_F(CreditSale, ANewApplicationIsStoredAtTheExchangeRateAndAnEditKeepsTheLoadedRate) {
    std::vector<CParam> params = Blank();
    CPluginModule module(session.installation().path("Res/Gavrindel.so").GetString());
    Account account(0, 2, 0);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(135, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(1011));
        EXPECT_TRUE(Checked(d, 1039));
        EXPECT_FALSE(d.isEnabled(1039));
        EXPECT_FALSE(d.isEnabled(1018));
        EXPECT_EQ(CString("Курс биржи"), d.text(1018));
        // A new application starts with no account, even though the combo has only one to offer.
        EXPECT_EQ(-1, d.selection(1042));
        // The bank of the currency account is not picked by the user: for a new application
        // LoadFromParams takes it from the passport's MFO.
        EXPECT_FALSE(d.isVisible(1034));
        // Nothing chosen: refused for the account.
        d.type(1076, "Директор");
        d.type(1023, kBynAcc);
        d.choose(1026, kDemoBank);
        d.type(1029, "Сидоров С. С.");
        d.click(1030);
        d.keys("291234567");
        d.retype(1017, "25500");
        d.click(IDOK);
        // A refusal must leave the form open with the typed values, since the test goes on in the
        // same dialog after choosing the account.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(0, ui.messages()[0].text.Find("Параметр \"Счет продавца для списания валюты\" (AccSpec)"))
            << Messages();
        // Control 1042, which CheckSaleOut pairs with AccSpec, gets the focus.
        EXPECT_EQ(d.item(1042), ::GetFocus());
        ui.clearMessages();
        // Only currency accounts are offered; choosing one sets its currency.
        d.choose(1042, "BY50DEMO30120012345679100840 (USD)");
        EXPECT_EQ(1, static_cast<int>(::SendMessage(d.item(1042), CB_GETCOUNT, 0, 0)));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    // The dialog callback above runs inside this call, which returns once the form has closed.
    EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(335, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("25500.00", stored.param("Amount"));
    EXPECT_EQ(kUsdAcc, stored.param("AccSpec"));
    // Val was never typed: 840 comes from the chosen account through OnAccountChanged.
    EXPECT_EQ("840", stored.param("Val"));
    EXPECT_EQ("+375 291234567", stored.param("Tel"));
    EXPECT_EQ("1", stored.param("IsStockRate"));
    EXPECT_EQ("0.00", stored.param("Rate"));
    EXPECT_EQ("Биржевой", stored.param("RateSpell"));
    EXPECT_EQ("1", stored.param("Version"));

    // An application stored without the exchange rate: the box is off (still
    // locked), the rate can be typed but the loaded one is what is saved.
    std::vector<CParam> edited = Blank();
    // Copies the stored values into a blank list, leaving out Rate and IsStockRate, which are then
    // set to values the check itself would not leave in a record.
    for (const char* name : {"003", "Num", "AppFace1", "Face1", "Face2", "AccSpec", "MFOSP", "AccSeller", "MFOS",
                             "FaceSeller", "Tel", "Val", "Amount", "DopInfo", "OchPlat"})
        SetParam(edited, name, stored.param(name).c_str());
    SetParam(edited, "Rate", "2.5");
    SetParam(edited, "IsStockRate", "0");
    SetParam(edited, "OchPlat", "05");
    ui.onDialog(135, [&](test::Dialog& d) {
        EXPECT_FALSE(Checked(d, 1039));
        EXPECT_FALSE(d.isEnabled(1039));
        // The rate field is open because OnStockRate finds the box cleared.
        EXPECT_TRUE(d.isEnabled(1018));
        // The stored account is found again in the combo, where it is the single entry at index 0.
        EXPECT_EQ(0, d.selection(1042));
        d.retype(1018, "3.7");
        d.click(IDCANCEL);
    });
    ui.clearMessages();
    // The first argument 1 opens the form for editing, with the id of the stored application and
    // the status 16 asserted above.
    EXPECT_EQ(IDCANCEL, add(1, &edited, &account, stored.id(), 16, nullptr));
    // No message also means that the parameters were read without a failure to report, the account
    // match included.
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    // Saved without the check: the loaded rate and the untouchable sequence stay.
    ui.onDialog(135, [&](test::Dialog& d) {
        d.retype(1018, "3.7");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    EXPECT_EQ(IDOK, add(1, &edited, &account, stored.id(), 16, nullptr));
    // Read by id, because the edit must change the same application.
    const test::StoredQuery saved(stored.id());
    // The leading zero survives because OchPlat is handled as text.
    EXPECT_EQ("05", saved.param("OchPlat"));
    // Neither the typed 3.7 nor the loaded 2.5 is stored: 0.00 and the flag 1 are the values
    // CheckSaleOut sets.
    EXPECT_EQ("0.00", saved.param("Rate"));
    EXPECT_EQ("1", saved.param("IsStockRate"));
}

// Runs the check on bare records, with no form. Each case spoils one thing in a valid record, so
// the message and control it gets belong to that one change.
TEST_F(CreditSale, TheCheckRefusesInItsOrderAndFixesTheExchangeRate) {
    const std::map<std::string, std::string> valid = {
        {"Version", ""},        {"003", "01.03.2024"},   {"Num", "3"},           {"AppFace1", "Директор"},
        {"Face1", "Иванов"},    {"Face2", "Петрова"},    {"AccSpec", kUsdAcc},   {"MFOSP", "795"},
        {"AccSeller", kBynAcc}, {"MFOS", "795"},         {"FaceSeller", "Сидоров"}, {"Tel", "375291234567"},
        {"Val", "840"},         {"Amount", "25500.00"},  {"Rate", "2.5"},        {"IsStockRate", "0"},
        {"Perc", "1.5"},        {"DopInfo", ""},         {"OchPlat", ""},        {"DopInfoPr", ""},
        {"RateSpell", ""},      {"AmountSpell", ""},     {"BankSpec", ""},       {"BankSeller", ""},
        {"ValISO", ""},
    };
    // Builds a record from the valid one with some values changed and, if asked, one parameter
    // left out altogether, which is not the same as an empty value. The loop copies each pair, so
    // valid itself stays as it is for the next case. The default "" leaves nothing out.
    auto record = [&](const std::map<std::string, std::string>& change, const char* without = "") {
        sQuery q;
        q.QueryType = 335;
        for (auto [name, value] : valid) {
            if (name == without) continue;
            if (change.count(name)) value = change.at(name);
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        }
        return q;
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const struct {
        std::map<std::string, std::string> change;
        const char* without;
        const char* message;
        int control;
    } cases[] = {
        {{{"AccSpec", ""}}, "", "Параметр \"Счет продавца для списания валюты\" (AccSpec)", 1042},
        // A national account of the client is not one of its currency accounts.
        {{{"AccSpec", kBynAcc}},
         "",
         "Несоответствие значения параметра \"AccSpec\" (Счет продавца для списания валюты): у клиента не "
         "заведен данный счет (BY71 DEMO 3012 0012 3456 7890 0933).",
         -1},
        {{{"Tel", "+375 29123456"}}, "", "\r\n\r\nНомер телефона должен иметь формат +375 XXXXXXXXX", 1030},
        {{{"Amount", "-25000.00"}}, "", "Параметр \"Сумма продажи ин. валюты\" (Amount)", 1017},
        {{}, "IsStockRate", "Параметр \"Миним. курс продажи\" (Rate)", 1018},
        {{{"MFOS", "999"}}, "", "Для параметра \"Банк счета зачисления эквивалента\" (MFOS) задан код", 1026},
    };
    for (const auto& c : cases) {
        sQuery q = record(c.change, c.without);
        // Starts at 0, which no case expects, so a match proves that the check wrote the control.
        int control = 0;
        ui.clearMessages();
        EXPECT_EQ(gavrindel::kRefused, gavrindel::CheckSaleOut(q, nullptr, control)) << c.message;
        // Exactly one message shows that the check stopped at its first refusal.
        ASSERT_EQ(1u, ui.messages().size()) << c.message;
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.control, control) << c.message;
    }

    // Whatever was stored, a valid application sells at the exchange rate; no
    // multiple rule holds for its amount.
    sQuery q = record({});
    int control = 0;
    ui.clearMessages();
    ASSERT_EQ(1, gavrindel::CheckSaleOut(q, nullptr, control)) << Messages();
    EXPECT_EQ("1", Param(q, "Version"));
    EXPECT_EQ("1", Param(q, "IsStockRate"));
    EXPECT_EQ("0.00", Param(q, "Rate"));
    EXPECT_EQ("Биржевой", Param(q, "RateSpell"));
    EXPECT_EQ("", Param(q, "Perc"));
    EXPECT_EQ("+375 291234567", Param(q, "Tel"));
    EXPECT_EQ("USD", Param(q, "ValISO"));
    EXPECT_EQ(0u, Param(q, "AmountSpell").find("25500.00 ("));
}

} // namespace
