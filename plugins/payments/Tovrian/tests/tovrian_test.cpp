// The payment details: the check's refusals field by field, the summary it
// writes, and the dialog as a user works with it from the journal.
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "tovrian.h"

namespace {

// Exercises the payment details on three levels: the check called directly, the dialog driven by
// scripted handlers, and the entry point called from the built plug-in. The fixture holds one
// query that the check accepts, and the tests change single parameters of it. The journal test
// follows one record through creating, editing, checking and copying, with each step relying on
// what the step before stored. Message boxes are answered by the scripted UI and kept, so a test
// can read what the user would have seen.
std::string Today() {
    Date d;
    char text[Date::StrSize] = {};
    d.ToStr(text, Date::GetFormat());
    return text;
}

class Details : public testing::Test {
protected:
    Details() {
        // The members are built before this body runs, so the session and the scripted UI exist
        // when the dictionaries are loaded.
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // Every box is answered with OK, so a refusal does not stop the test waiting for a user.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // Sets up details that pass: PP is ticked and complete, while PL is unticked but still has the
    // number 7. Starting from a new query drops whatever an earlier check or case changed.
    void MakeDetails() {
        q = CLIENT_SQUERY::sQuery();
        q.QueryType = 192;
        Set({{"CurrAcc", abernyx_test::kPayerAcc},
             {"PPCheck", "1"},
             {"PPNum", "12"},
             {"PPDate", today.c_str()},
             {"PPAmount", "100.50"},
             {"PPCurrency", "840"},
             {"PLCheck", "0"},
             {"PLNum", "7"},
             {"PLDate", ""},
             {"PLAmount", "0.00"},
             {"PLCurrency", "-1"},
             {"Msg", "  УТОЧНЯЕМ НАЗНАЧЕНИЕ"},
             {"Info", ""}});
    }
    // Replaces a parameter that is there and adds one that is not, so the same call serves the
    // first filling and the later single changes.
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
    // Picks the first line containing the part. A line of the account list holds more than the
    // number, while the choice is made by the whole text. If nothing fits, the test fails here
    // with the part and the control named.
    static void ChooseContaining(test::Dialog& d, int id, const char* part) {
        const HWND list = d.item(id);
        const LRESULT n = ::SendMessage(list, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char text[512] = {};
            ::SendMessage(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            if (std::string(text).find(part) != std::string::npos) {
                d.choose(id, text);
                return;
            }
        }
        ADD_FAILURE() << "no item with " << part << " in " << id;
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }

    const std::string today = Today();
    const Account account{3012, 12345678, 9};
    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
};

// Each case spoils the accepted details in one way, so the refusal can be put down to that change.
// Currency 974 is refused on the amount, because 100.50 has a fraction. Ticking PL is refused on
// its date, because its number 7 is already there and the number is tested first.
TEST_F(Details, EachMissingOrWrongFieldIsRefusedWithTheFocusOnIt) {
    const struct Case {
        std::initializer_list<std::pair<const char*, const char*>> change;
        int control;
        const char* message;
    } cases[] = {
        {{{"CurrAcc", ""}}, tovrian::IDC_ACCOUNT, "Параметр \"Номер счета\" (CurrAcc) не задан"},
        {{{"PPCheck", "0"}},
         tovrian::IDC_PP_CHECK,
         "Параметр \"К платежному поручению\" (PPCheck) или \"К списку\" (PLCheck) не задан"},
        {{{"PPNum", ""}}, tovrian::IDC_PP_NUM, "(PPNum) не задан"},
        {{{"PPDate", ""}}, tovrian::IDC_PP_DATE, "(PPDate) не задан"},
        {{{"PPDate", "31.02.2017"}}, tovrian::IDC_PP_DATE, "(PPDate) не задан"},
        {{{"PPAmount", "0"}}, tovrian::IDC_PP_AMOUNT, "(PPAmount) не задан"},
        {{{"PPAmount", "-100.50"}}, tovrian::IDC_PP_AMOUNT, "(PPAmount) не задан"},
        {{{"PPCurrency", "974"}},
         tovrian::IDC_PP_AMOUNT,
         "Параметр \"Сумма платежного поручения\" (PPAmount) должен быть без дробной части."},
        {{{"PPCurrency", "-1"}}, tovrian::IDC_PP_CURRENCY, "(PPCurrency) не задан"},
        {{{"PLCheck", "1"}}, tovrian::IDC_PL_DATE, "(PLDate) не задан"},
        {{{"Msg", "   "}}, tovrian::IDC_MSG, "(Msg) не задан"},
    };
    for (const Case& c : cases) {
        MakeDetails();
        Set(c.change);
        ui.clearMessages();
        // -1 is not a control of the form, so the comparison below shows that the check itself set
        // the value.
        int control = -1;
        const std::string what = std::string(c.change.begin()->first) + "=" + c.change.begin()->second;
        EXPECT_EQ(tovrian::kRefused, tovrian::CheckQueryInternal(q, nullptr, control)) << what;
        EXPECT_EQ(c.control, control) << what;
        // Exactly one box: the check must stop at the first refusal. ASSERT ends the test here
        // because the text comparison needs that message.
        ASSERT_EQ(1u, ui.messages().size()) << what;
        EXPECT_NE(std::string::npos, Messages().find(c.message)) << what << "\n" << Messages();
    }
}

TEST_F(Details, TheSummaryNamesWhatTheTextRefersTo) {
    MakeDetails();
    int control = -1;
    ASSERT_EQ(1, tovrian::CheckQueryInternal(q, nullptr, control)) << Messages();
    // PP alone gives the summary with its own opening words; 840 prints two decimals and its word
    // comes from the database.
    EXPECT_EQ("назначение платежа платежного поручения № 12 от " + today + " г. на сумму 100.50 долларов США",
              Param("Info"));
    // The unticked list's values are emptied; the message stays as typed.
    EXPECT_EQ("", Param("PLNum"));
    // The tick is emptied as well, and does not stay "0".
    EXPECT_EQ("", Param("PLCheck"));
    EXPECT_EQ("  УТОЧНЯЕМ НАЗНАЧЕНИЕ", Param("Msg"));

    // Built anew because the check above emptied the PL values, the number 7 among them.
    MakeDetails();
    Set({{"PLCheck", "1"}, {"PLDate", today.c_str()}, {"PLAmount", "2500"}, {"PLCurrency", "974"}});
    ASSERT_EQ(1, tovrian::CheckQueryInternal(q, nullptr, control)) << Messages();
    // The list first, in whole roubles of 974, then the payment order.
    EXPECT_EQ(0u, Param("Info").find("список № 7 от " + today + " г. на сумму 2500 ")) << Param("Info");
    EXPECT_NE(std::string::npos, Param("Info").find(" к платежному поручению № 12 от " + today +
                                                    " г. на сумму 100.50 долларов США"));
}

// Goes the user's way through the journal: a new query, its reopening, the check without a dialog,
// and a copy.
TEST_F(Details, DetailsAreTypedStoredAndReopenedFromTheJournal) {
    // The handler runs while newQuery below has the dialog open, so what it expects is checked
    // before anything is stored.
    ui.onDialog(tovrian::IDD_DETAILS, [&](test::Dialog& d) {
        // A new query has nothing ticked, so the reference fields start disabled; the tick further
        // down opens them.
        EXPECT_FALSE(d.isEnabled(tovrian::IDC_PP_NUM));
        // No account named by the bank's setting: the user picks one.
        EXPECT_EQ(-1, d.selection(tovrian::IDC_ACCOUNT));
        ChooseContaining(d, tovrian::IDC_ACCOUNT, abernyx_test::kPayerAcc);
        d.check(tovrian::IDC_PP_CHECK);
        EXPECT_TRUE(d.isEnabled(tovrian::IDC_PP_NUM));
        EXPECT_NE(-1, d.selection(tovrian::IDC_PP_CURRENCY)); // the national currency
        d.type(tovrian::IDC_PP_NUM, "12");
        // The date edit puts its points itself; the user types the digits.
        d.type(tovrian::IDC_PP_DATE, "03032017");
        // Typed with a comma; the stored parameter is expected with a point, "100.50".
        d.type(tovrian::IDC_PP_AMOUNT, "100,50");
        EXPECT_EQ("", Messages());
        // Unticking the list clears its fields.
        d.check(tovrian::IDC_PL_CHECK);
        // A number is typed into the list and the tick taken off again. The field must be empty at
        // once, and the stored PLNum empty too.
        d.type(tovrian::IDC_PL_NUM, "7");
        d.check(tovrian::IDC_PL_CHECK, false);
        EXPECT_EQ(CString(), d.text(tovrian::IDC_PL_NUM));
        d.type(tovrian::IDC_MSG, "УТОЧНЯЕМ НАЗНАЧЕНИЕ ПЛАТЕЖА");
        d.click(IDOK);
        // OnOK leaves the dialog open on a refusal or a failed insert, so an ended dialog means
        // that the details were stored. The messages are printed to tell why it did not end.
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(192, account))
        << session.journal().error().GetString() << Messages();
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(192, stored.type());
    // 16 is the status the dialog gives a query it inserts.
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(abernyx_test::kPayerAcc, stored.param("CurrAcc"));
    EXPECT_EQ("1", stored.param("PPCheck"));
    EXPECT_EQ("12", stored.param("PPNum"));
    EXPECT_EQ("03.03.2017", stored.param("PPDate"));
    EXPECT_EQ("100.50", stored.param("PPAmount"));
    EXPECT_EQ("", stored.param("PLNum"));
    EXPECT_EQ("УТОЧНЯЕМ НАЗНАЧЕНИЕ ПЛАТЕЖА", stored.param("Msg"));
    // Only the opening is compared; the date, the amount and the currency's word follow it.
    EXPECT_EQ(0u, stored.param("Info").find("назначение платежа платежного поручения № 12 от "));

    ui.onDialog(tovrian::IDD_DETAILS, [&](test::Dialog& d) {
        // The list's line carries the currency after the account, so it is cut to the account's
        // length before comparing.
        EXPECT_EQ(
            stored.param("CurrAcc"),
            std::string(d.text(tovrian::IDC_ACCOUNT).Left(static_cast<int>(stored.param("CurrAcc").size()))));
        EXPECT_EQ(BST_CHECKED, d.checked(tovrian::IDC_PP_CHECK));
        EXPECT_EQ(CString("12"), d.text(tovrian::IDC_PP_NUM));
        EXPECT_EQ(CString("03.03.2017"), d.text(tovrian::IDC_PP_DATE));
        EXPECT_EQ(CString("100.50"), d.text(tovrian::IDC_PP_AMOUNT));
        EXPECT_NE(-1, d.selection(tovrian::IDC_PP_CURRENCY));
        EXPECT_EQ(BST_UNCHECKED, d.checked(tovrian::IDC_PL_CHECK));
        EXPECT_EQ(CString("УТОЧНЯЕМ НАЗНАЧЕНИЕ ПЛАТЕЖА"), d.text(tovrian::IDC_MSG));
        // OK with nothing changed goes through the update branch this time, and the same values
        // have to pass the check again.
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().editQuery(stored.id())) << Messages();
    // Still one query: editing updated the record and did not insert a second.
    EXPECT_EQ(1, test::queryCount());

    // The stored details get the same verdict without the dialog.
    CPluginModule plugin(session.installation().path("Res/Tovrian.so").GetString());
    auto check = plugin.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_NE(nullptr, check);
    // Read back from the store, so the check sees what was saved and not an object left over from
    // the dialog.
    CLIENT_SQUERY::sQuery again = test::StoredQuery(stored.id()).record();
    // Earlier boxes are forgotten, so the empty list below speaks for this check alone.
    ui.clearMessages();
    EXPECT_EQ(1, check(&again, nullptr));
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    // A copy keeps every value, the reference and the message included.
    ui.onDialog(tovrian::IDD_DETAILS, [&](test::Dialog& d) {
        EXPECT_EQ(CString("12"), d.text(tovrian::IDC_PP_NUM));
        EXPECT_EQ(CString("УТОЧНЯЕМ НАЗНАЧЕНИЕ ПЛАТЕЖА"), d.text(tovrian::IDC_MSG));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The copy goes through the same dialog but ends in an insert, hence the different ID and the
    // status 16 again.
    ASSERT_EQ(1, session.journal().copyQuery(stored.id())) << Messages();
    const test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(stored.id(), copy.id());
    EXPECT_EQ(16, copy.status());
    // Info is emptied by OK and written anew by the check, so its equality shows that the same
    // values give the same summary.
    for (const char* name : {"CurrAcc", "PPCheck", "PPNum", "PPDate", "PPAmount", "PPCurrency", "Msg", "Info"})
        EXPECT_EQ(stored.param(name), copy.param(name)) << name;
}

} // namespace
