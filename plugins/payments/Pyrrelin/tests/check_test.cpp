// The rouble recall's check as the journal runs it through CheckQuery: the
// refusals in their order, the order named by its ID, the values taken over on
// the user's word, the completed texts; and the form's save stopped by a
// value its parameter refuses.
#include <map>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "journal/tests/journal_fixture.h"
#include "pluginlib/paramio.h"
#include "pluginlib/querytype.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "sessionstart.h"

namespace jt {
namespace pyrrelin_check {

using CLIENT_SQUERY::sQuery;

// Calls the plug-in's exported functions directly, without a journal window. The check's tests
// take the values of Valid, change a few, turn them into a record and judge the outcome by three
// things: the code returned (1 accepts, -11 refuses), the messages shown and the record itself,
// which the check rewrites in place. The tests of the form go through the add and edit function
// instead, with a parameter list loaded for type 134 and a script for dialog 129.
constexpr const char* kAccount = "BY71DEMO30120012345678900933";
// Plays two parts: the beneficiary's account in Valid, and an account refused as the payer's in
// the list of cases.
constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";

class RecallCheck : public JournalTest {
protected:
    void SetUp() override {
        InstallIbanSetup();
        // The row is open and has ClientID 1, so the case that puts this account into Acc is
        // refused for what the account is, not for want of a row.
        Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
             "DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 1, 840, '" +
             std::string(kUsdAccount) + "', 1, 1, 'ООО Демо', '795', '', 1)");
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
        ASSERT_NE(nullptr, check);
    }
    // Returned by value, so a test changes its own copy. PP_ID is empty, which means no stored
    // order is compared. Version "1", AmountSpell "x" and the bank given as "795" are values the
    // check replaces when it accepts.
    std::map<std::string, std::string> Valid() const {
        return {{"003", "05.03.2024"},
                {"Acc", kAccount},
                {"N_plt", "7"},
                {"DatePlt", "02.03.2024"},
                {"M04", "300.00"},
                {"PP_ID", ""},
                {"ReceiverName", "ООО ПОЛУЧАТЕЛЬ"},
                {"ReceiverAcc", kUsdAccount},
                {"ReceiverBank", "795"},
                {"ReceiverBankName", ""},
                {"AmountSpell", "x"},
                {"Version", "1"}};
    }
    // The map hands its values over sorted by name, so the record's order is "003", "Acc",
    // "AmountSpell" and so on, not the order written in Valid.
    static sQuery Record(const std::map<std::string, std::string>& values) {
        sQuery q;
        q.QueryType = 134;
        for (const auto& [name, value] : values)
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        return q;
    }
    // The text stays in code page 1251; where it goes into failure output, the tests convert it to
    // UTF-8 to make it readable.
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
    // The same payment as Valid describes, under the order's own names: 004 for M04, KorName for
    // ReceiverName, KorAcc for ReceiverAcc, MFO2 for ReceiverBank. With the amount "300.00" it
    // therefore differs from Valid in the bank's name alone.
    long StoreOrder(long type, const char* amount, const char* bankName) {
        return Store(type, {{"N_plt", "7"},
                            {"DatePlt", "02.03.2024"},
                            {"Acc", kAccount},
                            {"004", amount},
                            {"KorName", "ООО ПОЛУЧАТЕЛЬ"},
                            {"KorAcc", kUsdAccount},
                            {"MFO2", "795"},
                            {"Bank2", bankName}});
    }

    // Keeps the library loaded for the whole test; the pointer in check is good only as long as
    // this member lives.
    CPluginModule module{session.installation().path("Res/Pyrrelin.so").GetString()};
    PFN_CHECKQUERY check = nullptr;
};

TEST_F(RecallCheck, RefusesInItsOrderWithTheParameterNamed) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // An order that exists but has type 18. Named in PP_ID it must bring the same refusal as
    // 99999, an ID the test has not stored.
    const long rouble18 = Store(18, {{"Number", "7"}});
    const struct {
        std::map<std::string, std::string> change;
        const char* message;
    } cases[] = {
        // The application's date comes first, even before a missing account.
        {{{"003", ""}, {"Acc", ""}}, "(003) не задан"},
        {{{"Acc", ""}}, "(Acc) не задан"},
        {{{"Acc", kUsdAccount}}, "у клиента не заведен данный счет"},
        {{{"N_plt", ""}}, "(N_plt) не задан"},
        {{{"DatePlt", ""}}, "(DatePlt) не задан"},
        {{{"M04", "0.00"}}, "(M04) не задан"},
        {{{"M04", "0.004"}}, "Неизвестное исключение в CPyrrelinDlg::CheckQueryInternal"},
        // A negative amount is no amount of an order either.
        {{{"M04", "-5"}}, "(M04) не задан"},
        {{{"ReceiverName", ""}}, "(ReceiverName) не задан"},
        {{{"ReceiverAcc", ""}}, "(ReceiverAcc) не задан"},
        {{{"ReceiverBank", ""}}, "(ReceiverBank) не задан"},
        {{{"PP_ID", std::to_string(rouble18)}}, "неверный идентификатор платежного поручения (тип 9)"},
        {{{"PP_ID", "99999"}}, "неверный идентификатор платежного поручения (тип 9)"},
        {{{"DatePlt", "31.02.2024"}}, "Неизвестное исключение в CPyrrelinDlg::CheckQueryInternal"},
    };
    for (const auto& c : cases) {
        // Starting from Valid again keeps one case's change from leaking into the next.
        auto values = Valid();
        for (const auto& [name, value] : c.change)
            values[name] = value;
        sQuery q = Record(values);
        // The count below must be of this case's messages alone.
        ui.clearMessages();
        EXPECT_EQ(-11, check(&q, nullptr)) << c.message;
        // An assertion, since the next line reads the first message. It ends the test, so the
        // cases after a failing one aren't tried.
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        // Find gives -1 when the text is absent; the expected text may be just a part of the
        // message.
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.message)) << c.message << "\n" << Messages();
    }
}

TEST_F(RecallCheck, AcceptsAndCompletesTheTexts) {
    sQuery q = Record(Valid());
    EXPECT_EQ(1, check(&q, nullptr)) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_EQ("DEMOBY2X", Param(q, "ReceiverBank"));
    EXPECT_NE(std::string::npos, Param(q, "ReceiverBankName").find("Демобанк"));
    // Position 0 means the text begins so: the amount in figures, then the words in brackets, in
    // place of the "x" passed in.
    EXPECT_EQ(0u, Param(q, "AmountSpell").find("300.00 (Триста")) << Cp1251ToUtf8(Param(q, "AmountSpell"));
    // Without the texts to complete nothing is added.
    auto values = Valid();
    // Twelve values less these two leave ten, and the record must still have ten after the check.
    values.erase("AmountSpell"), values.erase("Version");
    sQuery bare = Record(values);
    EXPECT_EQ(1, check(&bare, nullptr));
    EXPECT_EQ(values.size(), bare.InputParams.size());
}

TEST_F(RecallCheck, TheNamedOrdersValuesAreTakenOnlyOnTheUsersWord) {
    // Only the bank's name differs: no question.
    const long sameButBankName = StoreOrder(9, "300.00", "Другое имя");
    auto values = Valid();
    values["PP_ID"] = std::to_string(sameButBankName);
    sQuery same = Record(values);
    EXPECT_EQ(1, check(&same, nullptr)) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    // The amount now differs, 250.5 against 300.00, which is enough to bring the question.
    const long other = StoreOrder(9, "250.5", "");
    values["PP_ID"] = std::to_string(other);
    for (int answer : {IDCANCEL, IDOK}) {
        ui.clearMessages();
        ui.onMessage([answer](const test::MessageRecord&) { return answer; });
        // A new record for each answer, because an accepted check writes the order's values into
        // it.
        sQuery q = Record(values);
        EXPECT_EQ(answer == IDOK ? 1 : -11, check(&q, nullptr));
        // The question only: a declined question is the whole refusal.
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Проверка параметров"), ui.messages()[0].caption);
        EXPECT_NE(-1, ui.messages()[0].text.Find("сумма=250.50")) << Messages();
        // The stored "250.5" arrives with two decimals, as "250.50"; after Cancel the record still
        // has its own 300.00.
        EXPECT_EQ(answer == IDOK ? "250.50" : "300.00", Param(q, "M04"));
        if (answer == IDOK) {
            EXPECT_EQ(0u, Param(q, "AmountSpell").find("250.50 (")) << Cp1251ToUtf8(Param(q, "AmountSpell"));
            // The account is taken over in its printed form, in groups of four, though both the
            // order and Valid hold it unbroken.
            EXPECT_EQ(0u, Param(q, "ReceiverAcc").find("BY50 DEMO")) << Param(q, "ReceiverAcc");
        }
    }
}

TEST_F(RecallCheck, AValueItsParameterRefusesStopsTheSave) {
    sQueryType type;
    type.QueryType = 134;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    std::vector<CParam> params;
    // The list carries names, ids and types but no values, so the form opens for a new query.
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(129, [&](test::Dialog& d) {
        d.type(1015, "12345678901"); // longer than the number's C(10)... the edit stops at ten
        d.retype(1022, "ООО \"А\" ^");
        d.click(IDOK);
        // The refused value keeps the form open, so the script has to close it itself with Cancel.
        // That Cancel is also what the add function returns below.
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
        EXPECT_NE(-1, ui.messages()[0].text.Find("недопустимый символ '^'")) << Messages();
        d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    EXPECT_EQ(IDCANCEL, add(0, &params, nullptr, 0, 0, nullptr));
    // This test stores no order beforehand, so zero means the refused save left nothing behind.
    EXPECT_EQ(0, test::queryCount());
}

} // namespace pyrrelin_check
} // namespace jt

namespace jt {
namespace pyrrelin_clients {

// Unlike RecallCheck this fixture prepares nothing of its own: the test installs the IBAN setup,
// loads the bank dictionary and opens the library itself.
class RecallRegularClients : public JournalTest {};

TEST_F(RecallRegularClients, TheBeneficiaryIsAddedToTheRegularClientsOnceConfirmed) {
    InstallIbanSetup();
    CBankDict::InitDictionary(MainConnection);
    CPluginModule module(session.installation().path("Res/Pyrrelin.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    sQueryType type;
    type.QueryType = 134;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    // One answer for each message, used up from the front: the first question declined, the second
    // confirmed, the note of success closed. A script that brings more messages needs a longer
    // list.
    std::vector<int> answers = {IDCANCEL, IDOK, IDOK};
    ui.onMessage([&](const test::MessageRecord&) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        // The button stays disabled until the beneficiary's name, account and bank have been
        // entered.
        EXPECT_FALSE(d.isEnabled(1023));
        d.type(1022, "ООО НОВЫЙ");
        d.type(1021, "BY50DEMO30120012345679100840");
        d.choose(1020, " 795 (DEMOBY2X) ОАО \"Демобанк\"");
        EXPECT_TRUE(d.isEnabled(1023));
        d.click(1023); // declined
        // Declining leaves the button enabled, so the same beneficiary can be offered again.
        EXPECT_TRUE(d.isEnabled(1023));
        d.click(1023);
        // The form is cancelled, yet the client must be found below: adding it doesn't depend on
        // saving the recall.
        d.click(IDCANCEL);
    });
    add(0, &params, nullptr, 0, 0, nullptr);
    ASSERT_EQ(3u, ui.messages().size());
    EXPECT_EQ(CString("Подтверждение"), ui.messages()[0].caption);
    // Message 2 is the note of success; 0 and 1 are the two questions.
    EXPECT_EQ(CString("Новый получатель успешно добавлен в список."), ui.messages()[2].text);
    // Stored in the firm dictionary's list of regular clients.
    sql.SetLangCmd("SELECT count(DISTINCT AnalyticCode) FROM AnalyticCodes WHERE AnalyticName = 'ООО НОВЫЙ'");
    // Stays 0 if the query can't be sent or returns no row, and the expectation then fails.
    // Distinct codes are counted, so a client kept in several rows under one code counts once.
    long count = 0;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                // Bind has to come before Fetch, which fills count; the empty loop just reads the
                // result to its end.
                sql.Bind(&count);
                while (sql.Fetch()) {
                }
            }
    EXPECT_EQ(1, count);
}

} // namespace pyrrelin_clients
} // namespace jt
