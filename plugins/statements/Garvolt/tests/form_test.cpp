// The statement attachment request as the user makes it: the module named by
// the query type is loaded by name and its form entry point called with the
// type's parameter list, as the journal's new-query command does; the form is
// typed into and the query stored.
#include <gtest/gtest.h>

#include "../attachdlg.h"
#include "../resources.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "platform/win/module.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

class AttachForm : public ::testing::Test {
protected:
    // The journal's new query of the type: 1 stored, 2 cancelled.
    int NewQuery(long typeNo) {
        sQueryType type;
        type.QueryType = typeNo;
        EXPECT_EQ(1, type.Load(&test::database()));
        EXPECT_EQ(1, type.LoadParams(0, &test::database()));
        // The list is a member of the fixture, so a second call would otherwise add to the first
        // one's parameters.
        params.clear();
        for (const sQueryTypeParam& p : type.Params)
            params.emplace_back(p.NameParam, p.IdParam, p.Type);
        CString path = CString(session.installation().folder()) + "/Res/" + type.Module;
        HMODULE module = LoadLibrary(path);
        EXPECT_NE(nullptr, module) << path.GetString();
        // 0 is neither of the form's two results, so a module that fails to load cannot pass for a
        // stored or cancelled query.
        if (!module) return 0;
        auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(module, ENTRY_ADDEDITQUERY));
        EXPECT_NE(nullptr, add);
        Account account;
        int rc = add ? add(0, &params, &account, 0, 0, nullptr) : 0;
        // Unloads the module after the form has returned; the add pointer is dead from here on.
        FreeLibrary(module);
        return rc;
    }
    // The demo passport's bank is one of the bank set: its template.
    static UINT DemoTemplate() {
        UINT id = garvolt::TemplateFor(GetBankNoByName(GetPassport()->BankName));
        EXPECT_EQ(garvolt::IDD_ATTACH_SET, id);
        return id;
    }
    test::JournalSession session;
    test::ScriptedUi ui;
    std::vector<CParam> params;
};

// The script is registered first, because the form opens and closes inside NewQuery. Dates are
// typed as bare digits and stored with dots: "01032024" becomes "01.03.2024". The cleared tick is
// stored as "0", while the flag hidden for type 400 reads back as an empty string.
TEST_F(AttachForm, ARoubleRequestIsTypedAndStoredReadyToSend) {
    ui.onDialog(DemoTemplate(), [](test::Dialog& d) {
        EXPECT_EQ(CString("Запрос приложения к выписке за период - добавление"), d.caption());
        // The demo bank (5) starts a new request with its three ticks.
        EXPECT_EQ(1, d.checked(garvolt::IDC_UNPKORR));
        EXPECT_EQ(1, d.checked(garvolt::IDC_NAZN));
        EXPECT_EQ(1, d.checked(garvolt::IDC_RTF));
        EXPECT_EQ(1, d.checked(garvolt::IDC_SWIFT));
        EXPECT_FALSE(d.isVisible(garvolt::IDC_FLAG));
        EXPECT_FALSE(d.isVisible(garvolt::IDC_CURR));
        d.retype(garvolt::IDC_DATE1, "01032024");
        d.retype(garvolt::IDC_DATE2, "05032024");
        d.check(garvolt::IDC_UNPKORR, false);
        d.click(IDOK);
    });
    ASSERT_EQ(1, NewQuery(400));
    test::StoredQuery q = test::lastQuery();
    ASSERT_TRUE(q.exists());
    EXPECT_EQ(400, q.type());
    EXPECT_EQ(17, q.status());
    EXPECT_EQ("01.03.2024", q.param("Date1"));
    EXPECT_EQ("05.03.2024", q.param("Date2"));
    EXPECT_EQ("1", q.param("IsNazn"));
    EXPECT_EQ("0", q.param("IsUNPKorr"));
    EXPECT_EQ("1", q.param("IsRTF"));
    EXPECT_EQ("0", q.param("SortBy"));
    EXPECT_EQ("", q.param("Flag"));
    EXPECT_TRUE(ui.messages().empty());
}

// The first OK must leave the form open with the focus on the end date. The second, after the end
// is retyped to equal the start, must store the query, so a period of one day is valid.
TEST_F(AttachForm, TheCurrencyRequestIsToldByItsFlagAndAReversedPeriodIsRefused) {
    int oks = 0;
    ui.onDialog(DemoTemplate(), [&](test::Dialog& d) {
        EXPECT_TRUE(d.isVisible(garvolt::IDC_FLAG));
        d.retype(garvolt::IDC_DATE1, "05032024");
        d.retype(garvolt::IDC_DATE2, "01032024");
        // The reply is queued before the click because the message box opens within it.
        ui.answer(IDOK);
        d.click(IDOK);
        ++oks;
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Период указан не верно.", ui.messages().back().text);
        EXPECT_EQ(d.item(garvolt::IDC_DATE2), ::GetFocus());
        d.retype(garvolt::IDC_DATE2, "05032024");
        d.check(garvolt::IDC_FLAG);
        d.click(IDOK);
        ++oks;
    });
    ASSERT_EQ(1, NewQuery(600));
    // A failed ASSERT inside the script leaves just the script, so the count shows that it ran
    // through both clicks.
    EXPECT_EQ(2, oks);
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ(600, q.type());
    EXPECT_EQ("1", q.param("Flag"));
    EXPECT_EQ("05.03.2024", q.param("Date2"));
}

// Bank 1 takes at most 16 days with both ends counted: 1 to 16 March passes, 1 to 17 March does
// not. Bank 9, or the listed MFO with bank 0, refuses a period that starts before the denomination
// date and ends after it, and sends the focus to the start. Starting on the date itself passes,
// and bank 2 accepts both a longer period and one across the date.
TEST(AttachPeriod, RulesOfTheBanks) {
    const Date denomination(1, 7, 2016);
    struct Case {
        Date start, end;
        int bank;
        long mfo;
        const char* refusal; // the start of the message, "" accepted
        bool focusStart;
    } cases[] = {
        {Date(1, 3, 2024), Date(1, 3, 2024), 0, 0, "", false},
        {Date(2, 3, 2024), Date(1, 3, 2024), 0, 0, "Период указан не верно.", false},
        {Date(1, 3, 2024), Date(16, 3, 2024), 1, 0, "", false},
        {Date(1, 3, 2024), Date(17, 3, 2024), 1, 0, "Период выписки не может превышать 16 дней", false},
        {Date(1, 3, 2024), Date(30, 3, 2024), 2, 0, "", false},
        {Date(30, 6, 2016), Date(2, 7, 2016), 9, 0, "ВНИМАНИЕ!", true},
        {Date(30, 6, 2016), Date(2, 7, 2016), 0, 153001270, "ВНИМАНИЕ!", true},
        {Date(1, 7, 2016), Date(2, 7, 2016), 9, 0, "", false},
        {Date(30, 6, 2016), Date(2, 7, 2016), 2, 0, "", false},
    };
    for (const Case& c : cases) {
        garvolt::PeriodVerdict v = garvolt::CheckPeriod(c.start, c.end, c.bank, c.mfo, denomination);
        // An empty expected text is found at 0 in any message, so this line proves nothing for
        // accepted periods; the next one requires their message to be empty.
        EXPECT_EQ(0, v.message.Find(c.refusal)) << c.refusal;
        EXPECT_EQ(*c.refusal == 0, v.message.IsEmpty()) << c.refusal;
        EXPECT_EQ(c.focusStart, v.focusStart);
    }
    // The period refused for bank 9 above passes with a zero denomination date, which turns the
    // rule off.
    EXPECT_TRUE(garvolt::CheckPeriod(Date(30, 6, 2016), Date(2, 7, 2016), 9, 0, Date(0L)).message.IsEmpty());
}

} // namespace
