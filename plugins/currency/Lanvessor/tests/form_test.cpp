// The currency operation information as the journal opens it: loaded by
// name, a loan typed in with its dates, status and rate, the purpose choosing
// its operation codes, checked and stored with the term the check derives.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "../form.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/querytype.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using namespace lanvessor;

// Tests the form's two pure rules, then a complete entry through the module's exported function,
// then the button pictures of three modules. The entry test registers a dialog script before
// calling the function, because the script runs while that call is still in progress. Results seen
// on screen are kept in locals for checking after the dialog closes, and the stored query is read
// back from the database to compare its parameters.
TEST(OperationFormRules, RatesAndPurposes) {
    // The rate is padded to two decimals but not cut to them: 12 becomes 12.00, and 12.345 keeps
    // its third decimal.
    EXPECT_EQ(CString("12.50"), FormatRate(12.5));
    EXPECT_EQ(CString("12.00"), FormatRate(12));
    EXPECT_EQ(CString("12.345"), FormatRate(12.345));
    // Purposes count from 0 here. With the same group 6, code 4210 passes and 4310 does not, so
    // the code decides for this purpose.
    EXPECT_TRUE(PurposeAllows(0, 4210, 6));
    EXPECT_FALSE(PurposeAllows(0, 4310, 6));
    EXPECT_TRUE(PurposeAllows(3, 6700, 8));
    // The same code 1505 passes with group 3 and fails with group 4, so here the group decides.
    EXPECT_TRUE(PurposeAllows(3, 1505, 3));
    EXPECT_FALSE(PurposeAllows(3, 1505, 4));
    EXPECT_FALSE(PurposeAllows(6, 7400, 1));
    EXPECT_TRUE(PurposeAllows(6, 7412, 0));
    // -1 is the state with no purpose chosen, and it allows nothing.
    EXPECT_FALSE(PurposeAllows(-1, 7412, 0));
}

struct OperationForm : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    std::vector<test::MessageRecord> told;

    OperationForm() {
        MainConnection = &test::database();
        ui.onMessage([this](const test::MessageRecord& m) {
            told.push_back(m);
            return IDOK;
        });
        Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3012, 12345678, 9, 840, 'BY20DEMO30120012345678900840', 2, 1, 'x')");
        // The last column holds 8 for code 6700 and 0 for 7412, the groups the rule test above
        // pairs with these codes. The loan purpose should therefore list one of the two codes,
        // which loanCodes confirms later.
        Sql("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, Measure, "
            "\"RelationAnCode#3\") VALUES (0, 4, 840, 1, 'Доллар США', 'USD', 0), "
            "(0, 212, 6700, 1, 'Кредит от нерезидента', '', 8), (0, 212, 7412, 1, 'Прочее', '', 0), "
            "(0, 1004, 3, 1, 'от 1 года до 3 лет', '', 0)");
    }

    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // Turns the stored description of query type 252 into parameters that have a name, id and type
    // but no value, as for a new entry. EXPECT is used because ASSERT cannot appear in a function
    // that returns a value.
    std::vector<CParam> TypeParams() {
        sQueryType type;
        type.QueryType = 252;
        EXPECT_EQ(1, type.Load(&test::database()));
        EXPECT_EQ(1, type.LoadParams(0, &test::database()));
        std::vector<CParam> params;
        for (const sQueryTypeParam& p : type.Params)
            params.emplace_back(p.NameParam, p.IdParam, p.Type);
        return params;
    }
};

TEST_F(OperationForm, ALoanTypedInIsCheckedAndStoredWithItsTerm) {
    HMODULE module = LoadLibrary(inst.path("Res/Lanvessor.so"));
    ASSERT_NE(nullptr, module);
    auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(module, ENTRY_ADDEDITQUERY));
    ASSERT_NE(nullptr, add);
    std::vector<CParam> params = TypeParams();
    CString term, freeAfter;
    int loanCodes = -1;
    // 129 is IDD_FORM. An ASSERT that fails in here leaves only this lambda, not the test.
    ui.onDialog(129u, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Добавление"));
        HWND combo = d.item(ftrade::IDC_ACCOUNT);
        const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        char item[256] = {};
        // An entry holds more than the IBAN, so its full text is found by substring and then
        // passed to choose.
        for (int i = 0; i < count; ++i) {
            ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            if (std::strstr(item, "BY20DEMO30120012345678900840")) break;
        }
        d.choose(ftrade::IDC_ACCOUNT, item);
        // The cast succeeds only if the window handle is attached to the form's own CSummsGrid
        // object, not to a plain CWnd wrapper.
        auto* grid = dynamic_cast<CSummsGrid*>(CWnd::FromHandle(d.item(IDC_GRID)));
        ASSERT_NE(nullptr, grid);
        grid->SetCurrentCell(1, grid->AmountCol());
        grid->SetFocus();
        d.keys("5000");
        // Commits the typed amount to the grid before the current cell moves on to the currency.
        grid->TransferCurrentCell();
        grid->SetCurrentCell(1, grid->CurrencyCol());
        if (CGXControl* c = grid->GetControl(1, grid->CurrencyCol())) {
            c->SetCurrentText("840 (USD) Доллар США");
            // Text set from code does not count as an edit by the user; the modify flag makes the
            // transfer below store it.
            c->SetModify(TRUE);
        }
        grid->TransferCurrentCell();
        // "Другие" takes a free text; another purpose empties it.
        d.click(IDC_PURPOSE_FIRST + 6);
        d.type(IDC_FREE_TEXT, "своё");
        d.click(IDC_PURPOSE_FIRST + 3);
        freeAfter = d.text(IDC_FREE_TEXT);
        // Counted after the click on the loan purpose, because the purpose determines which codes
        // the list holds.
        loanCodes = static_cast<int>(::SendMessage(d.item(IDC_OPER_CODE), CB_GETCOUNT, 0, 0));
        d.choose(IDC_OPER_CODE, "6700 - Кредит от нерезидента");
        d.choose(IDC_STATUS, "2- с разрешения НБ РБ");
        d.retype(IDC_LOAN_BEGIN, "15062016");
        d.retype(IDC_LOAN_END, "15062017");
        // Moves the focus out of the end date before the term is read, so the date just typed has
        // been taken up.
        d.focus(IDC_COUNTERPARTY);
        term = d.text(IDC_TERM);
        // The rate edit is created disabled, so its check box has to be clicked before a rate can
        // be typed.
        d.click(IDC_RATE_ON);
        d.retype(IDC_RATE, "12.5");
        d.type(IDC_COUNTERPARTY, "Lender Ltd");
        d.click(IDOK);
        // If OK was refused the dialog is still open; cancelling lets the call below return and
        // the test fail with the recorded message instead of waiting.
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(1, add(0, &params, nullptr, 0, 0, nullptr))
        << (told.empty() ? "" : Cp1251ToUtf8(told.back().text.GetString()));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(CString(), freeAfter);
    EXPECT_EQ(1, loanCodes);
    EXPECT_NE(-1, term.Find("от 1 года до 3 лет"));
    // The highest id of this type is taken as the query just stored.
    const long id = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 252");
    ASSERT_GT(id, 0);
    CLIENT_SQUERY::sQuery q;
    q.ID = id;
    ASSERT_EQ(1, q.Load(&test::database()));
    auto value = [&](const char* name) {
        CString v;
        q.GetParam(name, v);
        return std::string(v.GetString());
    };
    EXPECT_EQ(16, q.Err.Status);
    // The fourth radio button has index 3 in the form, but the parameter counts from 1.
    EXPECT_EQ("4", value("Nzp"));
    EXPECT_EQ("6700", value("OperCode"));
    EXPECT_EQ("2", value("StatusOper"));
    EXPECT_EQ("1", value("PercCh"));
    // Typed as 12.5 and stored with the second decimal that FormatRate adds.
    EXPECT_EQ("12.50", value("Perc"));
    EXPECT_EQ("3", value("OperTimeCode")); // the check's term
    EXPECT_EQ("Займы, кредиты; ", value("PlatNazn"));
    EXPECT_EQ("5000.00", value("Summ1"));
    EXPECT_EQ("USD", value("vt1"));
    // The script never touches the sheet count, so this is the form's initial 1, padded to three
    // digits.
    EXPECT_EQ("001", value("Papers"));
    FreeLibrary(module);
}

} // namespace

namespace {

// The family's buttons carry pictures: the regular-client add buttons of the
// deal forms and the clear buttons of this grid.
TEST(CurrencyPictures, TheButtonsShowTheirPictures) {
    // Looks each picture up by its id within its own module, so a picture registered under another
    // module would not be found. The installation supplies the paths of the built modules.
    test::Installation inst;
    const struct {
        const char* module;
        UINT id;
    } cases[] = {{"Res/Lanvessor.so", 135}, {"Res/Cassivel.so", 1059}, {"Res/Fallowin.so", 1059}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        HMODULE module = LoadLibrary(inst.path(c.module));
        ASSERT_NE(nullptr, module);
        const orn::res::Image* image = orn::res::FindBitmap(MAKEINTRESOURCE(c.id), module);
        ASSERT_NE(nullptr, image);
        // There must be one pixel per position; the cast makes the product a size_t like the
        // vector's size.
        ASSERT_EQ(static_cast<size_t>(image->width) * image->height, image->pixels.size());
        // At least two different colours are required, so a blank picture of one colour fails.
        EXPECT_GE(std::set<COLORREF>(image->pixels.begin(), image->pixels.end()).size(), 2u);
        // Comes last because the image belongs to the module's resources and is not to be used
        // once the module is released.
        FreeLibrary(module);
    }
}

} // namespace
