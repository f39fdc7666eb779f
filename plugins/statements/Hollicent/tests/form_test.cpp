// The MT940 request as the user makes it through the journal's query manager,
// which loads Hollicent by name: an account or all accounts, the currency
// following the account, the date; and the check the journal asks before
// sending.
#include <gtest/gtest.h>

#include "../resources.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/squery.h"
#include "platform/win/module.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

using namespace hollicent;

namespace {

// The session and the scripted answers are built anew for each test, since gtest creates a
// separate fixture object per test.
class Mt940Form : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the IBAN texts below are
        // not tried in another mode.
        ASSERT_EQ(1, GetGlobalData()->IbanMode) << "the demo works with IBANs";
        CCurrencyDictionary::InitDictionary(&test::database());
    }
    test::JournalSession session;
    test::ScriptedUi ui;
};

TEST_F(Mt940Form, TheCurrencyFollowsTheChosenAccount) {
    // The handler is registered before newQuery because the form opens and ends inside that call;
    // its checks run while the form is still open.
    ui.onDialog(IDD_MT940, [](test::Dialog& d) {
        EXPECT_EQ(0, d.caption().Find("Запрос выписки -  добавление"));
        // The chosen line shows the account in groups of four; the stored "Acc" is the same 28
        // characters without the blanks.
        d.choose(IDC_ACC, " BY71 DEMO 3012 0012 3456 7890 0933  (BYN) ООО \"Демо\"");
        EXPECT_EQ(CString(" BYN  ( 933 )  - бел. руб."), d.text(IDC_CURR));
        EXPECT_FALSE(d.isEnabled(IDC_CURR));
        // The date is typed as bare digits: 01032024 is stored as 01.03.2024.
        d.retype(IDC_DATE, "01032024");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(601)) << session.journal().error().GetString();
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ(601, q.type());
    EXPECT_EQ(17, q.status());
    EXPECT_EQ("BY71DEMO30120012345678900933", q.param("Acc"));
    EXPECT_EQ("933", q.param("Curr"));
    EXPECT_EQ("01.03.2024", q.param("Date"));
    EXPECT_EQ("0", q.param("AllAccs"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Mt940Form, AllAccountsNeedNeitherAccountNorCurrencyAndNoAccountIsRefused) {
    ui.onDialog(IDD_MT940, [&](test::Dialog& d) {
        // The answer to the refusal's message box must be waiting before the click, because the
        // box is shown during it.
        ui.answer(IDOK);
        d.click(IDOK);
        // An ASSERT that fails here leaves just the lambda; the lines after newQuery would still
        // run.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Параметр \"Счет\" (Acc) не задан либо выбрано некорректное значение.",
                  ui.messages()[0].text);
        EXPECT_EQ(IDC_ACC, d.focusId());
        d.check(IDC_ALLACCS);
        EXPECT_FALSE(d.isEnabled(IDC_ACC));
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(601)) << session.journal().error().GetString();
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ("", q.param("Acc"));
    EXPECT_EQ("", q.param("Curr"));
    EXPECT_EQ("1", q.param("AllAccs"));
    // No date was typed in this test, so the check covers just the length of DD.MM.YYYY.
    EXPECT_EQ(10u, q.param("Date").size());
}

TEST_F(Mt940Form, TheCheckAndTheDeletionQuestions) {
    HMODULE module = LoadLibrary(session.installation().path("Res/Hollicent.so"));
    ASSERT_NE(nullptr, module);
    auto check = reinterpret_cast<PFN_CHECKQUERY>(GetProcAddress(module, ENTRY_CHECKQUERY));
    auto prefDel = reinterpret_cast<PFN_PREFDELQUERY>(GetProcAddress(module, ENTRY_PREFDELQUERY));
    auto prefState = reinterpret_cast<PFN_PREFSTATEQUERY>(GetProcAddress(module, ENTRY_PREFSTATEQUERY));
    ASSERT_TRUE(check && prefDel && prefState);
    // A null refused marks a query that passes; otherwise it names the parameter the message must
    // show. The last case shows that all accounts waive the account and the currency but not the
    // date.
    struct Case {
        const char *acc, *curr, *date, *all;
        long result;
        const char* refused;
    } cases[] = {
        {"BY71DEMO30120012345678900933", "933", "01.03.2024", "0", 1, nullptr},
        {"", "", "01.03.2024", "1", 1, nullptr},
        {"", "933", "01.03.2024", "0", -11, "Acc"},
        {"BY71DEMO30120012345678900933", "0", "01.03.2024", "0", -11, "Curr"},
        {"", "", "", "1", -11, "Date"},
    };
    for (const Case& c : cases) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 601;
        q.AddParam(sInputParam(0, 0, "Acc", c.acc));
        q.AddParam(sInputParam(0, 0, "Curr", c.curr));
        q.AddParam(sInputParam(0, 0, "Date", c.date));
        q.AddParam(sInputParam(0, 0, "AllAccs", c.all));
        if (c.refused) ui.answer(IDOK);
        EXPECT_EQ(c.result, check(&q, nullptr)) << c.acc << c.curr << c.date;
        if (c.refused) {
            ASSERT_FALSE(ui.messages().empty());
            // The name is sought with its brackets, as "(Acc)"; Find gives -1 when it is absent.
            EXPECT_NE(-1, ui.messages().back().text.Find(CString("(") + c.refused + ")"));
            // Without this an old refusal could satisfy the next case's check for a message.
            ui.clearMessages();
        }
        // Both entry points answer 1 for the refused queries as well.
        EXPECT_EQ(1, prefDel(0, &q, nullptr));
        EXPECT_EQ(1, prefState(0, &q, 12, nullptr));
    }
    // The three function pointers point into the module, so it is released after the last call.
    FreeLibrary(module);
}

} // namespace
