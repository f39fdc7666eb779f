// The card limits application: its check rule by rule, and the application
// made through NewEditQuery as the journal's manager opens it: the currency
// follows the dollar card account, the limits are typed, and the new query's
// ID and status come back to the caller.
#include <cstring>
#include <map>
#include <string>

#include "../limitscheck.h"
#include "plugins/cards/tests/cardtesthelp.h"
#include "entrypoints.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/module.h"

namespace jt {
namespace {

using CLIENT_SQUERY::sQuery;

// The 3014 after the first eight characters is the balance account that SetUp stores as
// AccBalance.
constexpr const char* kUsdCardAcc = "BY39DEMO30140000000000000840";

// Gives each test one dollar account in OrnAccounts, which the check must find and the dialog must
// offer.
class Kestrum : public JournalTest {
protected:
    void SetUp() override {
        ASSERT_EQ(1, Exec(std::string("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, "
                                      "ClientCode, Name, DivisionCode, DivisionAddress) VALUES (3014, 0, 0, 840, '") +
                          kUsdCardAcc + "', 1, 1, 'ООО Демо', '795', 'г. Минск')"));
        cardtest::IbanSession();
    }
    // A record that breaks no rule, so a case that changes one parameter is refused for that
    // change alone. ValISO starts as x to show that the check really overwrites it.
    static sQuery Valid() {
        return cardtest::TypeQuery(kestrum::kQueryType,
                                   {{"CardAcc", kUsdCardAcc}, {"Val", "840"},          {"ValISO", "x"},
                                    {"BNalOper1", "5"},       {"BNalOper7", "20"},     {"BNalSum1", "100.00"},
                                    {"BNalSum7", "500.00"},   {"NalOper1", "2"},       {"NalOper7", "7"},
                                    {"NalSum1", "50.00"},     {"NalSum7", "200.00"},   {"003", "01.03.2024"}});
    }
};

// Each row gives the changed parameter, the control expected back and the text, sometimes just its
// beginning. A sum of 0.004 counts as not set although its text is neither empty nor 0. Val 978 is
// a known currency but not that of the 840 account, so in IBAN mode it is refused at the account.
// After every refusal ValISO must be empty.
TEST_F(Kestrum, TheCheckRefusesEachFaultWithItsControlAndWritesTheIsoCode) {
    cardtest::ExpectRefusals(
        ui, kestrum::CheckQueryInternal, Valid,
        {{{{"CardAcc", ""}}, 1002,
          "Параметр \"Карт-счет\" (CardAcc) не задан либо выбрано некорректное значение.\r\nДокумент № отсутствует."},
         {{{"BNalOper1", "0"}}, 1050,
          "Параметр \"Безналичная оплата: количество операций в течение 1 дня\" (BNalOper1) не задан"},
         {{{"BNalSum1", "0.004"}}, 1052,
          "Параметр \"Безналичная оплата: сумма операций в течение 1 дня\" (BNalSum1) не задан"},
         {{{"NalOper7", ""}}, 1055, "Параметр \"Получение наличных: количество операций в течение 7 дней\" (NalOper7)"},
         {{{"003", ""}}, 1049, "Параметр \"Дата заявления\" (003) не задан"},
         {{{"Val", "999"}}, -1, "Для параметра \"Валюта счета\" (Val) задан код, которого нет в аналитике 4."},
         {{{"Val", "978"}}, 1002, "Параметр \"CardAcc\" (Карт-счет) не соответствует маске \"BYxxxxxx"},
         {{{"CardAcc", "BY71DEMO30120012345678900000"}}, 1002,
          "Параметр \"CardAcc\" (Карт-счет) не соответствует маске"}},
        [](const sQuery& q) { EXPECT_EQ("", cardtest::Param(q, "ValISO")); });
    // Outside IBAN mode any listed account passes whatever the currency.
    GetGlobalData()->IbanMode = 0;
    sQuery q = Valid();
    // The same 978 on an 840 account was refused above; now it passes, and the ISO code follows
    // Val and not the account.
    cardtest::Set(q, "Val", "978");
    int control = 0, spare = 0;
    ui.clearMessages();
    // The last argument shows that a null row is accepted.
    EXPECT_EQ(1, kestrum::CheckQueryInternal(&q, nullptr, &control, &spare, 0, nullptr));
    EXPECT_EQ("EUR", cardtest::Param(q, "ValISO"));
}

TEST_F(Kestrum, NewEditQueryStoresTheLimitsAndHandsBackTheNewIdAndStatus) {
    // No message is expected on this path, so one fails the test with its text; answering IDOK
    // lets the dialog carry on.
    ui.onMessage([](const test::MessageRecord& m) {
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
        return IDOK;
    });
    std::vector<CParam> params = cardtest::TypeParams(kestrum::kQueryType);
    // 130 is the host dialog. The handler works through it while the entry call below is still
    // waiting for its result.
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на установление индивидуальных лимитов по корпоративной карточке - добавление"), d.caption());
        EXPECT_EQ(-1, d.selection(1002)) << "no account is chosen in a new form";
        d.choose(1002, (std::string(kUsdCardAcc) + " (USD)").c_str());
        // Choosing the dollar account must check the USD button and disable EUR, without a click
        // on either.
        EXPECT_TRUE(d.checked(1059));
        EXPECT_FALSE(d.isEnabled(1058));
        // Pairs of count and sum controls: 1050 and 1051 hold the non-cash counts for 1 and 7
        // days, 1052 and 1053 the sums; 1054 to 1057 repeat this for cash.
        const std::pair<int, const char*> typed[] = {{1050, "5"},   {1052, "100"}, {1051, "20"}, {1053, "500"},
                                                     {1054, "2"},   {1056, "50"},  {1055, "7"},  {1057, "200"}};
        for (const auto& [id, text] : typed)
            d.retype(id, text);
        // A pasted negative limit is refused as a typed minus is.
        d.focus(1052);
        ::SendMessage(d.item(1052), EM_SETSEL, 0, -1);
        // The whole text is selected before pasting, so an accepted paste would replace it. The
        // field must still show the earlier 100, by now formatted as 100.00.
        ui.SetClipboardText("-100");
        d.press('V', test::Ctrl);
        EXPECT_EQ(CString("100.00"), d.text(1052));
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        // Cancelling a dialog that OK did not close lets the entry call return, so the test fails
        // instead of hanging.
        if (!d.ended()) d.click(IDCANCEL);
    });
    // Loads the installed module and calls it through its entry points, as opposed to the direct
    // call of the check above.
    CPluginModule module(session.installation().path("Res/Kestrum.so").GetString());
    auto entry = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    ASSERT_NE(nullptr, entry);
    Account account;
    long id = 0, status = 0;
    ASSERT_EQ(IDOK, entry(0, &params, &account, &id, &status, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    // The ID handed back must be that of the query just stored, and the status must have left its
    // starting 0.
    EXPECT_EQ(stored.id(), id);
    EXPECT_EQ(16, status);
    EXPECT_EQ(243, stored.type());
    EXPECT_EQ("840", stored.param("Val"));
    EXPECT_EQ("USD", stored.param("ValISO"));
    EXPECT_EQ("20", stored.param("BNalOper7"));
    EXPECT_EQ("500.00", stored.param("BNalSum7"));
    EXPECT_EQ("100.00", stored.param("BNalSum1"));
    // The other entry points allow deleting and every change of state.
    sQuery q;
    EXPECT_EQ(1, module.Entry<PFN_PREFDELQUERY>(ENTRY_PREFDELQUERY)(0, &q, nullptr));
    EXPECT_EQ(1, module.Entry<PFN_PREFSTATEQUERY>(ENTRY_PREFSTATEQUERY)(0, &q, 17, nullptr));
}

} // namespace
} // namespace jt
