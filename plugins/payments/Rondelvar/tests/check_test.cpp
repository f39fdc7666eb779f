// The currency recall's check as the journal runs it through CheckQuery: the
// refusals in their order, the account's currency in IBAN mode, a negative
// amount refused, the order named by its ID, and the amount in words.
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
namespace rondelvar_check {

using CLIENT_SQUERY::sQuery;

// Both are accounts of the client; the currency is the last three digits, 933 and 840.
constexpr const char* kBynAccount = "BY71DEMO30120012345678900933";
constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";

class CurrencyRecallCheck : public JournalTest {
protected:
    // The dollar account is added here so that the default record names an account the client
    // really has in currency 840.
    void SetUp() override {
        Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
             "DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 1, 840, '" +
             std::string(kUsdAccount) + "', 1, 1, 'ООО Демо', '795', '', 1)");
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
        ASSERT_NE(nullptr, check);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // Makes a recall that passes the check as it stands, PP_ID "0" included, so a refusal can come
    // only from the change laid over it. With spell set to false the record has no 026Spell at
    // all, which is not the same as an empty one.
    static sQuery Record(std::map<std::string, std::string> change, bool spell = true) {
        std::map<std::string, std::string> values = {
            {"003", "05.03.2024"}, {"Acc", kUsdAccount}, {"N_plt", "A1"}, {"DatePlt", "04.03.2024"},
            {"026", "840"},        {"M05", "12.50"},     {"PP_ID", "0"}};
        // A leftover text that must not survive: an accepted recall replaces it with the amount in
        // words and a refused one empties it.
        if (spell) values["026Spell"] = "старое";
        for (const auto& [name, value] : change)
            values[name] = value;
        sQuery q;
        q.QueryType = 135;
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

    // Keeps the plug-in loaded as long as the function pointer below is in use.
    CPluginModule module{session.installation().path("Res/Rondelvar.so").GetString()};
    PFN_CHECKQUERY check = nullptr;
};

TEST_F(CurrencyRecallCheck, RefusesInItsOrderWithTheParameterNamed) {
    // Has the number the recall names, but type 9 is none of 18, 48 and 49, so the ID is refused.
    const long rouble = Store(9, {{"N_plt", "A1"}});
    const char* const kInCurrency = "у клиента не заведен данный счет в указанной валюте";
    // The first case lacks four values and only 003 may be named, so the check stops at the first
    // fault. In IBAN mode the account must also be in the currency of 026: the account in 840 is
    // refused for 978, and the one in 933 for 840.
    const struct {
        bool ibanMode;
        std::map<std::string, std::string> change;
        const char* message;
    } cases[] = {
        {true, {{"003", ""}, {"Acc", ""}, {"N_plt", ""}, {"026", ""}}, "(003) не задан"},
        {true, {{"Acc", ""}}, "(Acc) не задан"},
        {true, {{"N_plt", ""}}, "(N_plt) не задан"},
        {true, {{"DatePlt", ""}}, "(DatePlt) не задан"},
        {true, {{"026", ""}}, "(026) не задан"},
        {true, {{"026", "0"}}, "(026) не задан"},
        {true, {{"Acc", kBynAccount}}, kInCurrency},
        {true, {{"026", "978"}}, kInCurrency},
        // Outside IBAN mode the account's currency is not asked.
        {false, {{"Acc", kBynAccount}}, "неверный признак рубли/валюта"},
        {true, {{"M05", "0.00"}}, "(M05) не задан"},
        {true, {{"M05", "-5"}}, "(M05) не задан"},
        {true, {{"PP_ID", std::to_string(rouble)}}, "неверный идентификатор платежного поручения в валюте"},
    };
    for (const auto& c : cases) {
        // The mode is global and outlives a case, so it is set anew for each one.
        GetGlobalData()->IbanMode = c.ibanMode ? 1 : 0;
        sQuery q = Record(c.change);
        ui.clearMessages();
        EXPECT_EQ(-11, check(&q, nullptr)) << c.message;
        // Exactly one message, or the next line could read a text that is not there.
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.message)) << c.message << "\n" << Messages();
        // A refused recall keeps no words.
        EXPECT_EQ("", Param(q, "026Spell"));
    }
    // Outside IBAN mode another currency of the account passes.
    GetGlobalData()->IbanMode = 0;
    // The same 978 on the account in 840 was refused above in IBAN mode. Here it passes, so it is
    // the mode and not the currency that decides.
    sQuery other = Record({{"026", "978"}});
    EXPECT_EQ(1, check(&other, nullptr)) << Messages();
}

TEST_F(CurrencyRecallCheck, AcceptedWritesTheAmountInWordsWhereTheRecallHasThem) {
    sQuery q = Record({});
    EXPECT_EQ(1, check(&q, nullptr)) << Messages();
    // The words follow the amount with two decimals and the currency's ISO name, which is USD for
    // 840.
    EXPECT_EQ(0u, Param(q, "026Spell").find("12.50 USD (")) << Cp1251ToUtf8(Param(q, "026Spell"));
    sQuery bare = Record({}, false);
    // Counted before the check, because the check works on the record itself. An equal count
    // afterwards shows that no 026Spell was added to a recall that came without one.
    const size_t count = bare.InputParams.size();
    EXPECT_EQ(1, check(&bare, nullptr));
    EXPECT_EQ(count, bare.InputParams.size());
    // Covers both checks of this test, as the messages are not cleared between them.
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

} // namespace rondelvar_check
} // namespace jt
