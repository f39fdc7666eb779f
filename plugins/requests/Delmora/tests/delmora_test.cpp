// The payment order suspension application: its checks with the dates'
// order and the amounts that must be above zero, and the form with its own
// controls for the common group and the addressee.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// Each test gets the module's check through this fixture. SetUp calls JournalWindow::SetUp by
// name, so a SetUp added to PluginWindow later would not run here.
class Delmora : public requests::PluginWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        check = CheckOf("Delmora");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests call
        // the check without testing the pointer again.
        ASSERT_NE(nullptr, check);
    }
    // Builds a query that passes every check, so a test spoils one value and knows what caused the
    // refusal. "TypeP" starts with a stale text to show whether the check rewrites it. The pay-out
    // date equals the application's date and lies one day after the order's.
    static sQuery Valid() {
        return Make(124, {{"003", "15.03.2024"},
                          {"BApp", "Управляющий"},
                          {"BFace", "Петров П.П."},
                          {"PNum", "12"},
                          {"PDate", "14.03.2024"},
                          {"PAmnt", "1000.00"},
                          {"Type", "2"},
                          {"TypeP", "старое"},
                          {"DFrom", "15.03.2024"},
                          {"Amount", "5000.00"}});
    }
    PFN_CHECKQUERY check = nullptr;
};

TEST_F(Delmora, TheChecksInTheirOrder) {
    // The check reports refusals in message boxes; the handler has to be there before the first
    // call, and it answers each of them with OK.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    sQuery q = Valid();
    // The same day passes; the amount to pay out may exceed the order's.
    ASSERT_EQ(1, check(&q, nullptr)) << Messages();
    // The check also writes into the query: purpose 2 replaces the stale "старое" with its own
    // full text.
    EXPECT_EQ("на выплату заработной платы в пределах установленного минимума", Param(q, "TypeP"));
    // The last column is a fragment looked for in the message, mostly the parameter's name in
    // brackets. The pay-out date 14.03.2024 equals the order's date but precedes the application's
    // 15.03.2024, so that row is refused for the application's date alone.
    const struct {
        const char* name;
        const char* value;
        const char* shown;
    } cases[] = {
        {"BApp", "", "(BApp)"},
        {"PNum", "0", "(PNum)"},
        {"PNum", "N12", "(PNum)"},
        {"PDate", "", "(PDate)"},
        {"PAmnt", "0", "(PAmnt)"},
        {"PAmnt", "-5.00", "(PAmnt)"},
        {"Type", "0", "(Type)"},
        {"DFrom", "", "(DFrom)"},
        {"DFrom", "14.03.2024",
         "Дата в параметре \"Дата начала выплаты\" (DFrom) не должна быть меньше даты заявки или даты "
         "платежного "
         "поручения"},
        {"Amount", "0", "(Amount)"},
        {"Amount", "-1.00", "(Amount)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        ui.clearMessages();
        // The query is rebuilt for each case because both SetValue and the check change it; a kept
        // query would carry the previous case's bad value along.
        q = Valid();
        SetValue(q, c.name, c.value);
        EXPECT_EQ(-11, check(&q, nullptr));
        // One fault must give exactly one message. The assertion is fatal because the next line
        // reads the first message and would index an empty list.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
    }
    // A purpose of 3 passes and leaves its text; a number with letters after its digits passes.
    q = Valid();
    SetValue(q, "Type", "3");
    // The letter after the digits is accepted, while "N12" in the table above is refused: what
    // matters is how the number begins.
    SetValue(q, "PNum", "12а");
    ASSERT_EQ(1, check(&q, nullptr)) << Messages();
    EXPECT_EQ("старое", Param(q, "TypeP"));
}

TEST_F(Delmora, AnApplicationIsTypedAndReopenedOnItsPurpose) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // This module is opened through NewEditQuery, which hands the new query's id and status back
    // through pointers.
    auto newEdit = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(Module("Delmora"), "NewEditQuery"));
    ASSERT_NE(nullptr, newEdit);
    std::vector<CParam> params = requests::TypeParams(124);
    long id = 0, status = 0;
    // Paid out from today, the application's own date.
    char today[Date::StrSize] = {};
    Date().ToStr(today, sizeof today, DATE_DDMMYYYY);
    std::string typed = today;
    // The date is typed as digits only, so the dots go: 15.03.2024 becomes 15032024. The order's
    // date is typed the same way below and is expected back with its dots.
    typed.erase(std::remove(typed.begin(), typed.end(), '.'), typed.end());
    // The handler runs while newEdit is still working, so it is registered before that call. It
    // takes the surrounding variables by reference, and they must outlive the call.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на приостановление исполнения платежного поручения - Добавление"),
                  d.caption());
        EXPECT_EQ(CString("ООО \"Демо\""), d.text(1002));
        EXPECT_EQ(1, d.checked(1005));
        d.type(1010, "Управляющий");
        d.type(1011, "Петров П.П.");
        d.type(1003, "12");
        d.type(1004, "14032024");
        d.retype(1013, "1000");
        // The form opens on 1005; this click moves the choice to 1006, which is what the stored
        // "Type" of 2 and its text are checked for afterwards.
        d.click(1006);
        d.type(1007, typed.c_str());
        d.retype(1008, "500");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, newEdit(0, &params, nullptr, &id, &status, main));
    const test::StoredQuery stored = test::lastQuery();
    // The id handed back through the pointer must be that of the query that was really stored.
    EXPECT_EQ(id, stored.id());
    EXPECT_EQ("2", stored.param("Type"));
    EXPECT_EQ("на выплату заработной платы в пределах установленного минимума", stored.param("TypeP"));
    EXPECT_EQ("14.03.2024", stored.param("PDate"));

    // The saved values go back into the same parameter list, so the second call opens the
    // application just made.
    for (CParam& p : params)
        p.Value = stored.param(p.Name.GetString()).c_str();
    // A list that lacks the date from which.
    params.erase(
        std::remove_if(params.begin(), params.end(), [](const CParam& p) { return p.Name == "DFrom"; }),
        params.end());
    // Without this, messages of the first dialog would count in the exact number expected on
    // reopening.
    ui.clearMessages();
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на приостановление исполнения платежного поручения - Редактирование"),
                  d.caption());
        // The stored purpose 2 must come back as the ticked 1006, not as the form's default 1005.
        EXPECT_EQ(1, d.checked(1006));
        // The missing date is named under the form's own header, its blank included.
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Ошибка при инициализации параметра(ов): DFrom "), ui.messages()[0].text);
        // The fatal assertion above leaves only this handler, not the test; this click is then
        // skipped and the dialog is not cancelled from here.
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, newEdit(1, &params, nullptr, &id, &status, main));
}

// The credit funds reservation (Umbrest) beside it: the client's own
// account, the credit bank's account and the whole roubles.
TEST_F(Delmora, TheCreditFundsReservationHoldsBothAccounts) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The dictionary is loaded first because the bank's code is looked up in it by BIC a few lines
    // below.
    CBankDict::InitDictionary(MainConnection);
    GetGlobalData()->IbanMode = 1;
    InstallIbanSetup();
    HMODULE umbrest = Module("Umbrest");
    ASSERT_NE(nullptr, umbrest);
    auto checkUmbrest = reinterpret_cast<PFN_CHECKQUERY>(GetProcAddress(umbrest, "CheckQuery"));
    // "CreditBank" carries the dictionary's numeric code as text, not the BIC, so the code is
    // looked up instead of being written into the test.
    const std::string bank = std::to_string(CBankDict::GetCodebyBIC("DEMOBY2X"));
    // The type's whole parameter list is set first and then the values, so "Version", which is not
    // given here, can still be filled by the check.
    auto make = [&] {
        sQuery q;
        q.QueryType = 88;
        q.SetParams(requests::TypeParams(88));
        for (const auto& [name, value] :
             std::vector<std::pair<const char*, std::string>>{{"003", "15.03.2024"},
                                                              {"CurrentAcc", "BY71DEMO30120012345678900933"},
                                                              {"BankAppFace1", "Управляющий"},
                                                              {"BankFace1", "Петров П.П."},
                                                              {"Summa", "1000"},
                                                              {"CreditBank", bank},
                                                              {"CreditBankNumber", "старый"},
                                                              {"AccBank", "BY71DEMO30120012345678900933"},
                                                              {"ContractNumber", "К-1"},
                                                              {"ContractDate", "01.03.2024"}})
            SetValue(q, name, value.c_str());
        return q;
    };
    sQuery q = make();
    ASSERT_EQ(1, checkUmbrest(&q, nullptr)) << Messages();
    // The check turns the numeric bank code into its BIC and overwrites the stale "старый".
    EXPECT_EQ("DEMOBY2X", Param(q, "CreditBankNumber"));
    EXPECT_EQ("2", Param(q, "Version"));
    // The two account rows fail for different reasons: the first keeps the bank letters DEMO but
    // is not among the client's accounts, the second has the letters OTHR and so does not belong
    // to the chosen credit bank.
    const struct {
        const char* name;
        const char* value;
        const char* shown;
    } cases[] = {
        {"Summa", "0", "(Summa)"},
        {"Summa", "-1000", "(Summa)"},
        {"CreditBank", "0", "(CreditBank)"},
        {"ContractDate", "", "(ContractDate)"},
        {"CurrentAcc", "BY20DEMO30120099999999900933", "содержит значение не существующее в списке счетов"},
        {"AccBank", "BY86OTHR30120012345678900933", "(AccBank) в банке"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearMessages();
        // A fresh query again, since the check fills "CreditBankNumber" and "Version" in the one
        // it is given.
        q = make();
        SetValue(q, c.name, c.value);
        EXPECT_EQ(-11, checkUmbrest(&q, nullptr));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
    }

    // A new application proposes the settlement account of the bank's settings.
    auto newEdit = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(umbrest, "NewEditQuery"));
    std::vector<CParam> params = requests::TypeParams(88);
    long id = 0, status = 0;
    ui.clearMessages();
    ui.onDialog(132, [&](test::Dialog& d) {
        // The account is searched for inside the field's text, so other text around it does not
        // matter.
        EXPECT_NE(-1, d.text(1031).Find("BY71DEMO30120012345678900933")) << d.text(1031).GetString();
        EXPECT_EQ(CString("ООО \"Демо\""), d.text(1016));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, newEdit(0, &params, nullptr, &id, &status, main));
    // Opening and cancelling a new application must not raise a message; the list was cleared just
    // before the dialog.
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

} // namespace
} // namespace jt
