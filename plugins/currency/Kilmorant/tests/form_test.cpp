// The receipt document as the journal opens it: loaded by name, typed into
// inside its host dialog, its purpose group choosing the operation codes,
// its payment kind choosing the amounts, checked and stored.
#include <gtest/gtest.h>

#include <cstring>

#include "../form.h"
#include "core/ostrevan/globaldata.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/querytype.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using namespace kilmorant;

// Works on the installation's own database and answers every message box with IDOK. told keeps the
// texts, so a failed test can print what the form complained about.
struct ReceiptForm : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    std::vector<test::MessageRecord> told;

    ReceiptForm() {
        MainConnection = &test::database();
        ui.onMessage([this](const test::MessageRecord& m) {
            told.push_back(m);
            return IDOK;
        });
        Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3012, 12345678, 9, 840, 'BY20DEMO30120012345678900840', 2, 1, 'x')");
        // The currency row supplies all parts of the line "840 (USD) Доллар США" that the tests
        // expect in the grid: the code, the Measure and the name. The second row is the country
        // chosen later.
        Sql("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, Measure) "
            "VALUES (0, 4, 840, 1, 'Доллар США', 'USD'), (0, 18, 7, 1, 'Страна семь', '')");
        // The last column is the group of a code: 10100 is in group 1, while 481 and 20200 are in
        // group 2. This lets the test see 481 offered under goods and 20200 held back.
        Sql("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
            "\"RelationAnCode#3\") VALUES (0, 212, 10100, 1, 'Экспорт товаров', 1), "
            "(0, 212, 20200, 1, 'Услуги связи', 2), (0, 212, 481, 1, 'Товары и услуги', 2)");
    }

    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // Builds the parameter list from the definitions of type 155, with caption, id and format but
    // no value, as for a new document. EXPECT is used because ASSERT cannot return from a function
    // that has a result.
    std::vector<CParam> TypeParams() {
        sQueryType type;
        type.QueryType = 155;
        EXPECT_EQ(1, type.Load(&test::database()));
        EXPECT_EQ(1, type.LoadParams(0, &test::database()));
        std::vector<CParam> params;
        for (const sQueryTypeParam& p : type.Params)
            params.emplace_back(p.NameParam, p.IdParam, p.Type);
        return params;
    }
};

// The currency typed by keys into the sums grid's cell of the form, then Enter:
// the code or the whole line.
TEST_F(ReceiptForm, ACurrencyTypedIntoTheSumsCellIsTaken) {
    HMODULE module = LoadLibrary(inst.path("Res/Kilmorant.so"));
    ASSERT_NE(nullptr, module);
    auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(module, ENTRY_ADDEDITQUERY));
    ASSERT_NE(nullptr, add);
    // Both ways of typing must end in the same stored line, the bare code being completed to the
    // full text.
    for (const char* typed : {"840", "840 (USD) Доллар США"}) {
        SCOPED_TRACE(typed);
        // A fresh list for each pass keeps anything the form wrote into the first one out of the
        // second.
        std::vector<CParam> params = TypeParams();
        CString taken;
        bool open = false;
        // The callback runs while add is inside its modal dialog, so the results are carried out
        // through captured variables. A failed ASSERT in it leaves the callback alone, not the
        // test.
        ui.onDialog(130u, [&](test::Dialog& d) {
            auto* grid = dynamic_cast<CSummsGrid*>(CWnd::FromHandle(d.item(IDC_GRID)));
            ASSERT_NE(nullptr, grid);
            gx::input::Click(*grid, 1, grid->CurrencyCol());
            gx::input::Keys(typed);
            gx::input::Press(VK_RETURN);
            // The messages queued by the keys have to be handled before ended() is read, or the
            // test would see the state from before Enter.
            d.pump();
            open = !d.ended();
            // Grid rows count from 1 and the array from 0, so row 1 is element 0. It is copied now
            // because the grid goes away with the dialog.
            taken = grid->m_currencies[0];
            if (!d.ended()) d.click(IDCANCEL);
        });
        // The arguments ask for mode 0, a new document, with no account, id, status or parent. The
        // call returns after the dialog has closed, which is when open and taken are final.
        add(0, &params, nullptr, 0, 0, nullptr);
        EXPECT_TRUE(open) << "Enter in the grid is the grid's";
        EXPECT_EQ(CString("840 (USD) Доллар США"), taken);
    }
    EXPECT_TRUE(told.empty()) << (told.empty() ? "" : Cp1251ToUtf8(told.back().text.GetString()));
}

TEST_F(ReceiptForm, AReceiptTypedInIsCheckedAndStored) {
    HMODULE module = LoadLibrary(inst.path("Res/Kilmorant.so"));
    ASSERT_NE(nullptr, module);
    auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(module, ENTRY_ADDEDITQUERY));
    ASSERT_NE(nullptr, add);
    std::vector<CParam> params = TypeParams();
    CString total;
    std::vector<CString> goodsCodes;
    ui.onDialog(130u, [&](test::Dialog& d) {
        HWND combo = d.item(ftrade::IDC_ACCOUNT);
        const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        char item[256] = {};
        // Stops with the matching line still in item, because choose needs the full text of the
        // entry and the test knows just the IBAN inside it.
        for (int i = 0; i < count; ++i) {
            ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            if (std::strstr(item, "BY20DEMO30120012345678900840")) break;
        }
        d.choose(ftrade::IDC_ACCOUNT, item);
        auto* grid = dynamic_cast<CSummsGrid*>(CWnd::FromHandle(d.item(IDC_GRID)));
        ASSERT_NE(nullptr, grid);
        grid->SetCurrentCell(1, grid->AmountCol());
        grid->SetFocus();
        d.keys("100");
        // Moves the typed amount from the cell's control into the grid before the current cell
        // changes to the currency column.
        grid->TransferCurrentCell();
        grid->SetCurrentCell(1, grid->CurrencyCol());
        // The currency is set straight into the cell's control and marked as modified for the
        // transfer that follows. Typing it by keys is covered by the test above.
        if (CGXControl* c = grid->GetControl(1, grid->CurrencyCol())) {
            c->SetCurrentText("840 (USD) Доллар США");
            c->SetModify(TRUE);
        }
        grid->TransferCurrentCell();
        d.retype(IDC_PLAT_DATE, "10122026");
        d.type(IDC_DOG_NUM, "D-7");
        d.retype(IDC_DOG_DATE, "01122026");
        d.type(IDC_REG_NUM, "BY/2026/1");
        // The goods group lists the goods codes, 481 among them.
        d.click(IDC_GOODS);
        // The codes are read after the click on the goods group, since that choice decides what
        // the list holds. They are compared once the dialog has closed.
        HWND codes = d.item(IDC_OPER_CODE);
        const int n = static_cast<int>(::SendMessage(codes, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            ::SendMessage(codes, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            goodsCodes.emplace_back(item);
        }
        d.choose(IDC_OPER_CODE, "10100 - Экспорт товаров");
        d.type(IDC_PURPOSE, "станки");
        // The prepayment is typed before the payment kind on purpose. Kind 1 must then discard the
        // 30, which is why Symm is stored empty below and the total shows 70.
        d.retype(IDC_PREPAY, "30");
        d.choose(IDC_PAY_KIND, "1 - оплата по факту");
        d.retype(IDC_POSTPAY, "70");
        // Focus leaves the postpayment field before the total is read, so the total reflects the
        // 70 just typed.
        d.focus(IDC_COUNTERPARTY);
        total = d.text(IDC_TOTAL);
        d.type(IDC_COUNTERPARTY, "Partner GmbH");
        d.choose(IDC_COUNTRY, " 7 - Страна семь");
        d.click(IDOK);
        // If OK was refused the dialog is still open, and cancelling lets add return. The
        // assertion below then fails with the last message instead of the test hanging.
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(1, add(0, &params, nullptr, 0, 0, nullptr))
        << (told.empty() ? "" : Cp1251ToUtf8(told.back().text.GetString()));
    EXPECT_TRUE(told.empty());
    // 481 belongs to group 2 and is listed all the same, padded to four digits, while 20200 of
    // that group must be missing.
    EXPECT_EQ((std::vector<CString>{"0481 - Товары и услуги", "10100 - Экспорт товаров"}), goodsCodes);
    EXPECT_NE(-1, total.Find("70"));
    // The highest id of type 155 is taken as the document just stored. It is loaded back from the
    // database, so the values below are those that were written and not those in memory.
    const long id = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 155");
    ASSERT_GT(id, 0);
    CLIENT_SQUERY::sQuery q;
    q.ID = id;
    ASSERT_EQ(1, q.Load(&test::database()));
    EXPECT_EQ(16, q.Err.Status);
    auto value = [&](const char* name) {
        CString v;
        q.GetParam(name, v);
        return std::string(v.GetString());
    };
    EXPECT_EQ("100.00 USD", value("SumOutPut"));
    EXPECT_EQ("100.00", value("Summ1"));
    EXPECT_EQ("USD", value("vt1"));
    EXPECT_EQ("1", value("OperType"));
    EXPECT_EQ("10100", value("OperCode"));
    EXPECT_EQ("1", value("PriznOpl_String"));
    EXPECT_EQ("", value("Symm")); // the prepayment went with the payment kind
    EXPECT_EQ("70.00", value("Symm2"));
    EXPECT_EQ("Нет", value("IsVozvrat"));
    EXPECT_EQ("Нет", value("IsDolg"));
    EXPECT_EQ("Нет", value("IsStrahVoz"));
    // The country was chosen as 7 and is stored with three digits.
    EXPECT_EQ("007", value("CodeCountry"));
    EXPECT_EQ("001", value("Papers"));
    EXPECT_EQ("3", value("Version")); // the check's layout went with it
    EXPECT_FALSE(value("AmountTotal").empty());
    FreeLibrary(module);
}

} // namespace
