// The application to sell currency on the over-the-counter market: a new one
// through the plug-in's entry point, stored; its check on the record, from the
// form and from CheckQuery.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "../saleincheck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "sessionstart.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

// The two characters after BY are the IBAN's check digits; one refusal case below takes this
// account with 72 in place of 71 and must be turned away.
const char* const kBynAcc = "BY71DEMO30120012345678900933";
const char* const kUsdAcc = "BY50DEMO30120012345679100840";
// Written as the entry picked in the form's bank lists, leading space included; its code 795 is
// the one the record test gives in the MFO parameters.
const char* const kDemoBank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

// Google Test builds a new fixture for each test, so both members start anew and SetUp fills the
// dictionaries again.
class SaleIn : public ::testing::Test {
protected:
    // Declared first, so it is built before the scripted UI and destroyed after it.
    test::JournalSession session;
    test::ScriptedUi ui;

    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // The two codes are the values NaZavtra takes here, 1 for the same day and 2 for the next;
        // 955 is the list the check has to ask for when the type is missing.
        MainConnection->SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                                   "VALUES (0, 955, 1, 1, 'Сегодня'), (0, 955, 2, 1, 'Завтра')");
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    // Streamed into the expectations, so that a failure shows which refusals the user would have
    // seen.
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

// The form is filled in from inside the call: the dialog script is registered first, then add
// opens the form and returns its result once the script has ended it. What was stored is read back
// afterwards.
TEST_F(SaleIn, ANewApplicationIsTypedAndStored) {
    sQueryType type;
    type.QueryType = 313;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    // The module outlives the list: an entry it appends is its own object.
    CPluginModule module(session.installation().path("Res/Iscavorn.so").GetString());
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    // The one entry with a value; the form is expected to show it in control 1076 when it opens.
    params.emplace_back("_AppFace1", "_AppFace1", "C(50)", "Директор");
    ui.onMessage([](const test::MessageRecord& m) { return IDOK; });
    ui.onDialog(135, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(1011));
        EXPECT_EQ(CString("Директор"), d.text(1076));
        // Nothing has been typed yet, so the form must have worked out the settlement date on
        // opening.
        EXPECT_FALSE(d.text(1079).IsEmpty());
        d.type(1033, kUsdAcc);
        d.choose(1034, kDemoBank);
        d.type(1027, kUsdAcc);
        d.choose(1028, kDemoBank);
        d.type(1023, kBynAcc);
        d.choose(1026, kDemoBank);
        d.type(1029, "Сидоров С. С.");
        d.type(1030, "+375 29 1234567");
        d.choose(1016, " USD  ( 840 )  - долл. США");
        // With the rate 2.5 typed next, this gives the 2500.00 expected in Amount2; no rouble
        // amount is typed.
        d.retype(1017, "1000");
        d.retype(1018, "2.5");
        // Enter in a field moves on; it does not store.
        d.focus(1018);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        // Ctrl+Enter on a button of the form stores it too; the button is not
        // pressed (Cancel's would end the form unstored).
        ::SendMessage(d.hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(d.item(IDCANCEL)), TRUE);
        // If the focus were elsewhere, the key press below would prove nothing about buttons. An
        // ASSERT leaves just the function it stands in, here the script.
        ASSERT_EQ(d.item(IDCANCEL), ::GetFocus());
        d.press(VK_RETURN, test::Ctrl);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account(0, 2, 0);
    EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(313, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1", stored.param("NaZavtra"));
    // The rate is kept with four decimals and the amounts with two: 2.5 becomes 2.5000, and
    // 1000.00 at that rate comes to 2500.00.
    EXPECT_EQ("2.5000", stored.param("Rate"));
    EXPECT_EQ("1000.00", stored.param("Amount"));
    EXPECT_EQ("2500.00", stored.param("Amount2"));
    EXPECT_EQ("2", stored.param("Version"));
    EXPECT_EQ("USD", stored.param("ValISO"));
    // The correspondent's account and bank, controls 1032 and 1040, were left alone above, so
    // there is no text for them.
    EXPECT_EQ("", stored.param("BankCorr"));
}

TEST_F(SaleIn, TheCheckRefusesInItsOrderAndCompletesTheValues) {
    // MFOCORR 0 with an empty AccCorr means no correspondent. The two go together: the cases that
    // give just one of them are refused with the other named.
    const std::map<std::string, std::string> valid = {
        {"Version", ""},        {"003", "07.03.2024"},   {"Num", "4"},           {"AppFace1", "Директор"},
        {"Face1", "Иванов"},    {"Face2", "Петрова"},    {"NaZavtra", "2"},      {"CalcDate", "11.03.2024"},
        {"AccSpec", kUsdAcc},   {"MFOSP", "795"},        {"AccVal", kUsdAcc},    {"MFOV", "795"},
        {"AccCorr", ""},        {"MFOCORR", "0"},        {"AccSeller", kBynAcc}, {"MFOS", "795"},
        {"FaceSeller", "Сидоров"}, {"Tel", "1"},         {"Val", "840"},         {"Amount", "1000.00"},
        {"Amount2", "0"},       {"Rate", "2.5"},         {"RateSpell", ""},      {"AmountSpell", ""},
        {"BankSpec", ""},       {"BankCorr", ""},        {"ValISO", ""},         {"PunktN6", "x"},
    };
    auto record = [&](const std::map<std::string, std::string>& change) {
        sQuery q;
        q.QueryType = 313;
        // The pair is a copy, so replacing the value leaves valid as it was. A change to an empty
        // text keeps the parameter in the record, without a value.
        for (auto [name, value] : valid) {
            if (change.count(name)) value = change.at(name);
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        }
        return q;
    };
    int offered = 0;
    // Plays the user's choice from a list: notes which list was asked for and picks code 2.
    iscavorn::ChooseCode choose = [&](CWnd*, long type, long& code) {
        offered = static_cast<int>(type);
        code = 2;
        return 1;
    };
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
    // form is handed to CheckSaleIn as it stands: 313 for a call from the form, 0 for one from
    // CheckQuery. The amount 0.004 is above zero but comes to 0.00 at two decimals, and is refused
    // like -5.
    const struct {
        std::map<std::string, std::string> change;
        int form;
        const char* message;
        int control;
    } cases[] = {
        {{{"NaZavtra", ""}}, 313, "Параметр \"Тип заявки\" (NaZavtra)", 1019},
        {{{"NaZavtra", ""}}, 0, "Параметр \"Тип заявки\" (NaZavtra)", 1019}, // asked, answered No
        {{{"CalcDate", ""}}, 313, "Параметр \"Дата расчетов\" (CalcDate)", 1079},
        {{{"MFOCORR", "795"}}, 0, "Параметр \"Счет банка-корреспондента\" (AccCorr)", 1032},
        {{{"AccCorr", kUsdAcc}}, 0, "Параметр \"Банк-корреспондент\" (MFOCORR)", 1040},
        {{{"Amount", "0.004"}}, 0, "Параметр \"Сумма продажи ин. валюты\" (Amount)", 1017},
        // A negative amount or rate is no application.
        {{{"Amount", "-5"}}, 0, "Параметр \"Сумма продажи ин. валюты\" (Amount)", 1017},
        {{{"Rate", "-2.5"}}, 0, "Параметр \"Курс продажи\" (Rate)", 1018},
        {{{"MFOV", "999"}}, 0, "Для параметра \"Банк счета для зачисления\" (MFOV) задан код, которого нет в аналитике 3", 1028},
        {{{"AccSeller", "BY72DEMO30120012345678900933"}}, 0, "Счет для параметра \"Счет зачисления эквивалента\"", 1023},
    };
    for (const auto& c : cases) {
        sQuery q = record(c.change);
        int control = 0;
        // Otherwise back() below could find a message of an earlier case.
        ui.clearMessages();
        EXPECT_EQ(iscavorn::kRefused, iscavorn::CheckSaleIn(q, nullptr, control, c.form, choose)) << c.message;
        ASSERT_FALSE(ui.messages().empty()) << c.message;
        // Find gives 0 when the message begins with the expected words. The last message is taken
        // because a question may come before the refusal.
        EXPECT_EQ(0, ui.messages().back().text.Find(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.control, control) << c.message;
    }
    // From CheckQuery a missing type is asked for and a missing settlement day computed.
    sQuery q = record({{"NaZavtra", ""}, {"CalcDate", ""}, {"AccCorr", kUsdAcc}, {"MFOCORR", "795"}});
    int control = 0;
    ui.clearMessages();
    // Replaces the earlier answer: Yes now leads to the chooser, whose code 2 has to end up in
    // NaZavtra.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    ASSERT_EQ(1, iscavorn::CheckSaleIn(q, nullptr, control, 0, choose)) << Messages();
    EXPECT_EQ(955, offered);
    EXPECT_EQ("2", Param(q, "NaZavtra"));
    EXPECT_EQ("08.03.2024", Param(q, "CalcDate")); // a Thursday and one working day after it
    EXPECT_EQ("2.5000", Param(q, "Rate"));
    EXPECT_EQ("USD", Param(q, "ValISO"));
    EXPECT_EQ("", Param(q, "PunktN6"));
    EXPECT_EQ("2", Param(q, "Version"));
    // A find result of 0 means the text starts this way; the rest is not compared. It is filled
    // here because this record names both the correspondent's account and bank.
    EXPECT_EQ(0u, Param(q, "BankCorr").find("(корсчет \"МАРВОБАНК\" ОАО № BY50 DEMO")) << Param(q, "BankCorr");
    EXPECT_EQ(0u, Param(q, "RateSpell").find("2.5000 белорусских рублей за 1 ")) << Param(q, "RateSpell");
}

} // namespace
