// The standing rouble order recall's check as the journal runs it through
// CheckQuery: the refusals in their order, the amount neither refused nor
// compared beyond two decimals, the order named by its ID, and the amount in
// words.
#include <map>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "sessionstart.h"

namespace jt {
namespace quistral_check {

using CLIENT_SQUERY::sQuery;

// Both accounts are on balance 3012 and end in their currency's code: 933 for the first, 840 for
// the second.
constexpr const char* kAccount = "BY71DEMO30120012345678900933";
constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";

class StandingRecallCheck : public JournalTest {
protected:
    // Adds the dollar account to the client's own, so that a refusal of it as the paying account
    // is due to its currency and not to its being unknown. A failed ASSERT here keeps the test
    // body from running with a null entry point.
    void SetUp() override {
        Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
             "DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 1, 840, '" +
             std::string(kUsdAccount) + "', 1, 1, 'ООО Демо', '795', '', 1)");
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
        ASSERT_NE(nullptr, check);
        // Each message is answered with OK. For a refusal this just closes it; for the mismatch
        // question it means taking the document's values.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // Builds a recall from a full set of values and lays the changes over it by name. As the
    // values sit in a map, a changed parameter replaces the default one and is not added a second
    // time. PP_ID "0" names no order.
    static sQuery Record(std::map<std::string, std::string> change) {
        std::map<std::string, std::string> values = {{"003", "05.03.2024"},
                                                     {"Acc", kAccount},
                                                     {"N_plt", "3"},
                                                     {"DatePlt", "01.02.2024"},
                                                     {"PP_ID", "0"},
                                                     {"Amount", "100"},
                                                     {"ReceiverName", "ООО ПОЛУЧАТЕЛЬ"},
                                                     {"ReceiverAcc", kUsdAccount},
                                                     {"ReceiverBank", "DEMOBY2X"},
                                                     {"ReceiverBankName", ""},
                                                     {"AmountSpell", "x"},
                                                     {"Version", ""}};
        for (const auto& [name, value] : change)
            values[name] = value;
        sQuery q;
        q.QueryType = 132;
        for (const auto& [name, value] : values)
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        return q;
    }
    static std::string Param(const sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    // Joins the shown texts for the output of a failed check, turned from code page 1251 into
    // UTF-8 so that they can be read there.
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }

    // Holds the plug-in for the whole test, as check points to a function inside it.
    CPluginModule module{session.installation().path("Res/Quistral.so").GetString()};
    PFN_CHECKQUERY check = nullptr;
};

TEST_F(StandingRecallCheck, RefusesInItsOrderWithTheParameterNamed) {
    // An order that exists and has the right number but is of type 9, so the recall naming it can
    // be refused only for the type.
    const long rouble = Store(9, {{"N_plt", "3"}});
    // Each case breaks one value, except the first, which lacks both 003 and Acc: just 003 may be
    // named, which shows that it is looked at first and that the check stops at the first refusal.
    // An amount that is no number, zero or negative gets the same message.
    const struct {
        std::map<std::string, std::string> change;
        const char* message;
    } cases[] = {
        {{{"003", ""}, {"Acc", ""}}, "(003) не задан"},
        {{{"Acc", ""}}, "(Acc) не задан"},
        {{{"Acc", kUsdAccount}}, "у клиента не заведен данный счет"},
        {{{"N_plt", ""}}, "(N_plt) не задан"},
        {{{"DatePlt", ""}}, "(DatePlt) не задан"},
        {{{"ReceiverName", ""}}, "(ReceiverName) не задан"},
        {{{"ReceiverAcc", ""}}, "(ReceiverAcc) не задан"},
        {{{"ReceiverBank", ""}}, "(ReceiverBank) не задан"},
        {{{"PP_ID", std::to_string(rouble)}}, "(тип 130)"},
        {{{"Amount", "сто"}}, "(Amount) не задан"},
        {{{"Amount", "0"}}, "(Amount) не задан"},
        {{{"Amount", "-100"}}, "(Amount) не задан"},
    };
    for (const auto& c : cases) {
        sQuery q = Record(c.change);
        // Messages pile up over the cases; without this the count of one below would hold for the
        // first case only.
        ui.clearMessages();
        EXPECT_EQ(-11, check(&q, nullptr)) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        // Find returns -1 when the text is not there, so any other value means that the expected
        // part was found.
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.message)) << c.message << "\n" << Messages();
    }
}

TEST_F(StandingRecallCheck, AcceptsItsOrderAtTwoDecimalsAndSpellsTheAmount) {
    // The order differs from the recall in two ways that must not count: its amount is written
    // "100.00" against "100", and its Bank2 is "другой" while the recall has no bank name.
    const long standing = Store(130, {{"N_plt", "3"},
                                      {"DatePlt", "01.02.2024"},
                                      {"Acc", kAccount},
                                      {"004", "100.00"},
                                      {"KorName", "ООО ПОЛУЧАТЕЛЬ"},
                                      {"KorAcc", kUsdAccount},
                                      {"MFO2", "DEMOBY2X"},
                                      {"Bank2", "другой"}});
    sQuery q = Record({{"PP_ID", std::to_string(standing)}});
    EXPECT_EQ(1, check(&q, nullptr)) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    // The check also completes the record: the empty Version becomes "2", the "x" in AmountSpell
    // gives way to the words, and the bank's name is filled in with one that holds "Демобанк", not
    // with the order's "другой".
    EXPECT_EQ("2", Param(q, "Version"));
    // A position of 0 means the text begins with the amount, not merely that it holds it
    // somewhere.
    EXPECT_EQ(0u, Param(q, "AmountSpell").find("100.00 (")) << Cp1251ToUtf8(Param(q, "AmountSpell"));
    EXPECT_NE(std::string::npos, Param(q, "ReceiverBankName").find("Демобанк"));
    // A name that differs in letter case is another name.
    sQuery upper = Record({{"PP_ID", std::to_string(standing)}, {"ReceiverName", "ООО Получатель"}});
    EXPECT_EQ(1, check(&upper, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    // Of the plug-in's texts only the mismatch question has this abbreviation, so finding it tells
    // the question from a refusal.
    EXPECT_NE(-1, ui.messages()[0].text.Find("ПДПП")) << Messages();
    // The OK given to the question puts the order's spelling into the recall, and the result is
    // still 1.
    EXPECT_EQ("ООО ПОЛУЧАТЕЛЬ", Param(upper, "ReceiverName"));
}

} // namespace quistral_check
} // namespace jt
