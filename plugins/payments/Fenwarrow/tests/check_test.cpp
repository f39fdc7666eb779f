// The currency payment request's check: a request that passes and what it
// completes, a table of refusals with the control each one names, the
// journal's check road loading the plug-in by the type's module name, and
// the payment-instruction check refusing without the check library.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "../check.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace fenwarrow_test {
namespace {

using abernyx_test::kBic;
// The payer (debited), at the demo bank; also the recipient.
constexpr const char* kDebtorAcc = abernyx_test::kPayeeAcc;

std::string Today() {
    char text[Date::StrSize];
    Date now;
    now.ToStr(text, DATE_DDMMYYYY);
    return text;
}

class CurrencyRequest : public testing::Test {
protected:
    CurrencyRequest() {
        CBankDict::InitDictionary(MainConnection);
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", "ОАО \"Демобанк\"");
        GetPassport()->UpgradeVersion = 59;
        std::filesystem::create_directories(session.installation().path("INI").GetString());
        session.installation().writeIni("INI\\Fenwarrow.ini", "OPTIONS", "Version", "4");
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        Reset();
    }
    // A plain request of 100.00 in US dollars, to an account the database
    // does not know.
    void Reset() {
        q = CLIENT_SQUERY::sQuery();
        q.QueryType = 229;
        q.Account = account;
        Set({{"NPI", ""},        {"CPI", ""},         {"Version", ""},   {"N_plt", "12"},
             {"DatePlt", Today().c_str()},            {"AddStr", "1"},   {"FORM_R", ""},
             {"X", ""},          {"Y", ""},           {"Z", ""},         {"KorName", "ООО ПЛАТЕЛЬЩИК"},
             {"KorAcc", kDebtorAcc},                  {"KorUNN", ""},    {"MFO2", kBic},
             {"Conv", ""},       {"A04", "100.00"},   {"ISO", "840"},    {"026", ""},
             {"AmConv", ""},     {"CurrConv", ""},    {"ABW", ""},       {"Name", "ООО ДЕМО"},
             {"Acc", kDebtorAcc}, {"MFO1", kBic},      {"Bank1", ""},     {"BankKorNR", ""},
             {"AccBankNR", ""},  {"NaznText", "ОПЛАТА ПО ДОГОВОРУ 1"},  {"Plat1", ""},
             {"OchPlat", "4"},   {"IDReestr", "0"},   {"UNN", ""}});
    }
    void Set(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            bool found = false;
            for (sInputParam& p : q.InputParams)
                if (!std::strcmp(p.Name, name)) p.Value = value, found = true;
            if (!found) q.InputParams.emplace_back(0, 0, name, CString(value));
        }
    }
    std::string Param(const char* name) const {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    std::string LastMessage() const {
        return ui.messages().empty() ? "" : ui.messages().back().text.GetString();
    }

    const Account account{3012, 12345678, 9};
    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
};

TEST_F(CurrencyRequest, APlainRequestPassesAndIsCompleted) {
    ASSERT_EQ(1, fenwarrow::CheckRequest(q, nullptr)) << LastMessage();
    EXPECT_EQ("ПЛАТЕЖНОЕ ТРЕБОВАНИЕ", Param("NPI"));
    EXPECT_EQ("0401890033", Param("CPI"));
    EXPECT_EQ("4", Param("Version"));
    EXPECT_EQ("42", Param("OchPlat"));
    EXPECT_FALSE(Param("ABW").empty());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CurrencyRequest, ConversionAndPurchasePassWithTheirCurrencies) {
    char national[16];
    std::snprintf(national, sizeof national, "%d", static_cast<int>(GetGlobalData()->NatCurrency));
    Set({{"Conv", "1"}, {"A04", ""}, {"ISO", ""}, {"026", "978"}, {"AmConv", "50.00"}, {"CurrConv", "840"}});
    EXPECT_EQ(1, fenwarrow::CheckRequest(q, nullptr)) << LastMessage();
    EXPECT_NE(std::string::npos, Param("ABW").find("С КОНВЕРСИЕЙ В 50.00")) << Param("ABW");
    Set({{"Conv", "2"}, {"026", national}});
    EXPECT_EQ(1, fenwarrow::CheckRequest(q, nullptr)) << LastMessage();
    EXPECT_NE(std::string::npos, Param("ABW").find("С ПОКУПКОЙ")) << Param("ABW");
}

TEST_F(CurrencyRequest, RefusalsNameTheirControl) {
    char national[16];
    std::snprintf(national, sizeof national, "%d", static_cast<int>(GetGlobalData()->NatCurrency));
    const struct {
        std::initializer_list<std::pair<const char*, const char*>> change;
        const char* text;
        int control;
    } cases[] = {
        {{{"N_plt", "   "}}, "(N_plt) не задан", 1308},
        {{{"DatePlt", ""}}, "(DatePlt) не задан", 1311},
        {{{"DatePlt", "31.02.20x"}}, "(DatePlt) не задан", 1311},
        {{{"AddStr", ""}, {"FORM_R", ""}}, "Не заполнено значение параметра", 1002},
        {{{"KorName", ""}}, "(KorName) не задан", 1313},
        {{{"MFO2", "NONEBY2X"}}, "банк отправителя (MFO2) не найден", 1312},
        {{{"KorAcc", ""}}, "Не заполнен счет по дебету", 1306},
        {{{"A04", "0"}}, "(A04) не может быть нулевым", 1309},
        {{{"A04", "abc"}}, "(A04) не может быть нулевым", 1309},
        // Negative amounts claim nothing.
        {{{"A04", "-5.00"}}, "(A04) не может быть отрицательным", 1309},
        {{{"ISO", ""}}, "(ISO) не задан", 21002},
        {{{"ISO", national}}, "должна отличаться от", 21002},
        {{{"Conv", "1"}, {"AmConv", ""}, {"026", "978"}, {"CurrConv", "840"}}, "Параметр AmConv", 1309},
        {{{"Conv", "1"}, {"AmConv", "-5.00"}, {"026", "978"}, {"CurrConv", "840"}}, "(AmConv) не может быть отрицательным", 1309},
        {{{"Conv", "1"}, {"AmConv", "5.00"}, {"026", ""}, {"CurrConv", "840"}}, "(026) не задан", 21002},
        {{{"Conv", "1"}, {"AmConv", "5.00"}, {"026", "978"}, {"CurrConv", ""}}, "(CurrConv) не задан", 21020},
        {{{"Conv", "2"}, {"AmConv", "5.00"}, {"026", "978"}, {"CurrConv", "840"}}, "(026) должна быть", 21002},
        {{{"Name", ""}}, "(Name) не задан", 1302},
        {{{"MFO1", ""}}, "(MFO1) не задан", 1315},
        {{{"MFO1", ""}, {"BankKorNR", "CORRBANK"}}, "(MFO1) не задан", 1011},
        {{{"MFO1", "ANY"}, {"BankKorNR", "CORRBANK"}, {"Bank1", ""}}, "(Bank1) не задан", 1012},
        {{{"MFO1", "NONEBY2X"}}, "банк получателя (MFO1) не найден", 1315},
        {{{"NaznText", "   "}}, "Назначение платежа должно быть", 0},
        {{{"AccBankNR", "1.2"}}, "содержит нецифровой символ", 0},
        {{{"KorUNN", "123"}}, "Неверный УНП плательщика", 0},
    };
    for (const auto& c : cases) {
        Reset();
        for (const auto& [name, value] : c.change)
            Set({{name, value}});
        int control = -1;
        EXPECT_EQ(fenwarrow::kRefused, fenwarrow::CheckRequest(q, nullptr, &control)) << c.text;
        EXPECT_NE(std::string::npos, LastMessage().find(c.text)) << c.text << ": " << LastMessage();
        EXPECT_EQ(c.control, control) << c.text;
    }
}

class CurrencyRequestStored : public CurrencyRequest {
protected:
    // The installation's check library replaced by a file of our own (never
    // written through the link into the build).
    void PutCheckLibrary(const char* source) {
        const std::filesystem::path target(session.installation().path("Kestlewin.so").GetString());
        std::filesystem::remove(target);
        if (source) std::filesystem::copy_file(source, target);
    }
};

// The journal's road: the check of the query loads the plug-in by the type's
// module name, then the request is stored with status 16 and read back.
TEST_F(CurrencyRequestStored, TheJournalsCheckLoadsThePluginByName) {
    PutCheckLibrary(ABERNYX_KESTLEWIN_MODULE);
    Set({{"Conv", "1"}, {"A04", ""}, {"ISO", ""}, {"026", "978"}, {"AmConv", "50.00"}, {"CurrConv", "840"}});
    ASSERT_EQ(1, q.Check(nullptr, 1)) << LastMessage();
    EXPECT_EQ("ПЛАТЕЖНОЕ ТРЕБОВАНИЕ", Param("NPI")); // completed by the plug-in
    q.Err.Status = 16;
    ASSERT_EQ(1, q.Insert(nullptr, 1));
    CLIENT_SQUERY::sQuery found;
    found.ID = q.ID;
    ASSERT_EQ(1, found.Load(nullptr, 1));
    EXPECT_EQ(229, found.QueryType);
    EXPECT_EQ(16, found.Err.Status);
    CString conv;
    found.GetParam("AmConv", conv);
    EXPECT_EQ(CString("50.00"), conv);
    // A refusal of the plug-in stops the journal's check.
    Set({{"A04", "-5.00"}, {"Conv", ""}, {"ISO", "840"}});
    EXPECT_EQ(fenwarrow::kRefused, q.Check(nullptr, 1));
}

// Without the check library, or without its export, nothing is accepted "for
// tests": an unchecked payment would go on to be signed and sent.
TEST_F(CurrencyRequestStored, TheInstructionCheckRefusesWithoutTheCheckLibrary) {
    PutCheckLibrary(ABERNYX_KESTLEWIN_MODULE);
    EXPECT_EQ(1, fenwarrow::CheckInstruction(q, nullptr)) << LastMessage();
    Set({{"NaznText", "REFUSE"}});
    EXPECT_NE(1, fenwarrow::CheckInstruction(q, nullptr));
    EXPECT_EQ("refused by the parameter check", LastMessage());
    Set({{"NaznText", "ОПЛАТА"}});

    // A module of the program folder's kind that has no check (a plug-in of
    // Res would look for its libraries above the folder, and is refused).
    const std::string plugin = std::string(std::getenv("ORN_TEST_BIN")) + "/../testfixtures/OrnTestModule.so";
    const struct {
        const char* library; // null: no library at all
        const char* text;
    } cases[] = {
        {nullptr, "Не могу загрузить модуль проверки параметров"},
        {plugin.c_str(), "не найдена функция Kestlewin"},
    };
    for (const auto& c : cases) {
        PutCheckLibrary(c.library);
        EXPECT_NE(1, fenwarrow::CheckInstruction(q, nullptr)) << c.text;
        EXPECT_NE(std::string::npos, LastMessage().find(c.text)) << LastMessage();
        EXPECT_EQ(std::string::npos, LastMessage().find("без проверки")) << LastMessage();
    }
}

} // namespace
} // namespace fenwarrow_test
