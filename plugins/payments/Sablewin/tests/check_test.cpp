// The standing currency order recall's check as the journal runs it through
// CheckQuery: the refusals in their order, the currency told apart only by
// "026", and the currency's name written where the recall has it.
#include <map>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "sessionstart.h"

namespace jt {
namespace sablewin_check {

using CLIENT_SQUERY::sQuery;

constexpr const char* kBynAccount = "BY71DEMO30120012345678900933";
constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";

class StandingCurrencyRecallCheck : public JournalTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
             "DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 1, 840, '" +
             std::string(kUsdAccount) + "', 1, 1, 'ООО Демо', '795', '', 1)");
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
        ASSERT_NE(nullptr, check);
    }
    static sQuery Record(std::map<std::string, std::string> change) {
        std::map<std::string, std::string> values = {
            {"003", "05.03.2024"}, {"Acc", kUsdAccount}, {"N_plt", "S1"},        {"DatePlt", "04.03.2024"},
            {"026", "840"},        {"PP_ID", ""},        {"026Spell", "старое"}, {"Version", "1"}};
        for (const auto& [name, value] : change)
            values[name] = value;
        sQuery q;
        q.QueryType = 133;
        for (const auto& [name, value] : values)
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        return q;
    }
    static std::string Param(const sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }

    CPluginModule module{session.installation().path("Res/Sablewin.so").GetString()};
    PFN_CHECKQUERY check = nullptr;
};

TEST_F(StandingCurrencyRecallCheck, RefusesInItsOrderWithTheParameterNamed) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const long standingRouble = Store(130, {{"N_plt", "S1"}});
    const char* const kInCurrency = "у клиента не заведен данный счет в указанной валюте";
    const struct {
        bool ibanMode;
        std::map<std::string, std::string> change;
        const char* message;
    } cases[] = {
        {true, {{"003", ""}, {"Acc", ""}}, "(003) не задан"},
        {true, {{"Acc", ""}}, "(Acc) не задан"},
        // The account is asked before the number.
        {true, {{"Acc", kBynAccount}, {"N_plt", ""}}, kInCurrency},
        // In IBAN mode a missing currency is the account's wrong currency.
        {true, {{"026", ""}}, kInCurrency},
        {false, {{"026", ""}}, "(026) не задан"},
        {false, {{"Acc", kBynAccount}}, "неверный признак  рубли/валюта"},
        {true, {{"N_plt", ""}}, "(N_plt) не задан"},
        {true, {{"DatePlt", ""}}, "(DatePlt) не задан"},
        {true, {{"PP_ID", std::to_string(standingRouble)}}, "(тип 131)"},
    };
    for (const auto& c : cases) {
        GetGlobalData()->IbanMode = c.ibanMode ? 1 : 0;
        sQuery q = Record(c.change);
        ui.clearMessages();
        EXPECT_EQ(-11, check(&q, nullptr)) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.message)) << c.message << "\n" << Messages();
    }
}

TEST_F(StandingCurrencyRecallCheck, AnOrderOfAnotherCurrencyIsAskedForAndItsCurrencySpelled) {
    GetGlobalData()->IbanMode = 0;
    const long euro =
        Store(131, {{"N_plt", "S1"}, {"DatePlt", "04.03.2024"}, {"Acc", kUsdAccount}, {"026", "978"}});
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    sQuery q = Record({{"PP_ID", std::to_string(euro)}});
    EXPECT_EQ(1, check(&q, nullptr)) << Messages();
    ASSERT_EQ(1u, ui.messages().size()) << Messages();
    EXPECT_NE(-1, ui.messages()[0].text.Find("026=840")) << Messages();
    EXPECT_NE(-1, ui.messages()[0].text.Find("валюта=978")) << Messages();
    EXPECT_EQ("978", Param(q, "026"));
    EXPECT_EQ("1", Param(q, "Version"));
    sChoiceAnalytic euroCode;
    euroCode.AnalyticType = 4;
    euroCode.AnalyticCode = 978;
    ASSERT_EQ(1, euroCode.Select(0, MainConnection));
    EXPECT_EQ(std::string("в валюте ") + euroCode.AnalyticName, Param(q, "026Spell"));
}

} // namespace sablewin_check
} // namespace jt
