// The payment by a resident as the journal opens it: loaded by name, its
// form typed into inside the host dialog, its sums entered in the grid,
// refused while a sum has no currency, then checked and stored.
#include <gtest/gtest.h>

#include <cstring>

#include "../form.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/querytype.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using namespace mervantis;

// Prepares what the plug-in reads from the database, one account and two currencies, and records
// each message box while answering OK. The tests then drive the form from inside a dialog handler.
struct ResidentPaymentForm : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    std::vector<test::MessageRecord> told;

    ResidentPaymentForm() {
        MainConnection = &test::database();
        ui.onMessage([this](const test::MessageRecord& m) {
            told.push_back(m);
            return IDOK;
        });
        Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3012, 12345678, 9, 840, 'BY20DEMO30120012345678900840', 2, 1, 'x')");
        Sql("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, Measure) "
            "VALUES (0, 4, 840, 1, 'Доллар США', 'USD'), (0, 4, 978, 1, 'Евро', 'EUR')");
    }

    // A void helper because ASSERT_EQ returns from its function, which a constructor does not
    // allow. The constructor calls it for its inserts.
    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // The plug-in's entry point, loaded by name as the journal loads it.
    PFN_ADDEDITQUERY AddEditQuery() {
        // Loaded on the first call and kept for later ones. Null comes back when the module cannot
        // be loaded, and the tests assert on that.
        if (!module) module = LoadLibrary(inst.path("Res/Mervantis.so"));
        return module ? reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(module, ENTRY_ADDEDITQUERY)) : nullptr;
    }
    ~ResidentPaymentForm() override {
        // Waits for the end of the fixture, since the entry point's address is used throughout the
        // test body.
        if (module) FreeLibrary(module);
    }
    HMODULE module = nullptr;

    // Builds the parameter list from the stored definition of type 56: name, id and type of each
    // parameter, with no value given, as for a new query.
    std::vector<CParam> TypeParams() {
        sQueryType type;
        type.QueryType = 56;
        EXPECT_EQ(1, type.Load(&test::database()));
        EXPECT_EQ(1, type.LoadParams(0, &test::database()));
        std::vector<CParam> params;
        for (const sQueryTypeParam& p : type.Params)
            params.emplace_back(p.NameParam, p.IdParam, p.Type);
        return params;
    }

    // Enters one sum as a user would. The row counts from 1, and each cell is transferred before
    // moving on so that its text reaches the grid's arrays. A null currency leaves the currency
    // cell untouched.
    static void TypeSum(test::Dialog& d, CSummsGrid* grid, ROWCOL row, const char* amount, const char* currency) {
        grid->SetCurrentCell(row, grid->AmountCol());
        grid->SetFocus();
        d.keys(amount);
        grid->TransferCurrentCell();
        if (!currency) return;
        grid->SetCurrentCell(row, grid->CurrencyCol());
        if (CGXControl* combo = grid->GetControl(row, grid->CurrencyCol())) {
            combo->SetCurrentText(currency);
            combo->SetModify(TRUE);
        }
        grid->TransferCurrentCell();
    }
};

TEST_F(ResidentPaymentForm, SumsWithoutACurrencyAreRefusedThenTheQueryIsStored) {
    auto add = AddEditQuery();
    ASSERT_NE(nullptr, add);
    std::vector<CParam> params = TypeParams();
    size_t refusals = 0;
    // This handler does not run here but during the call of add below, while the host dialog is
    // open. It therefore leaves its result in refusals, which is examined afterwards.
    ui.onDialog(130u, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - добавление"));
        // Never lower than 550; the form above a strip of 45 with OK and Cancel.
        RECT window{}, client{}, form{};
        ::GetWindowRect(d.hwnd(), &window);
        ::GetClientRect(d.hwnd(), &client);
        ::GetWindowRect(d.item(3832), &form);
        EXPECT_GE(window.bottom - window.top, 550);
        EXPECT_EQ(client.bottom - client.top - 45, form.bottom - form.top);
        HWND combo = d.item(ftrade::IDC_ACCOUNT);
        ASSERT_NE(nullptr, combo);
        // The dollar account among the client's accounts.
        const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        // The list line holds more than the account number, so the loop looks for the line
        // containing it and then chooses by the full text left in item.
        char item[256] = {};
        for (int i = 0; i < count; ++i) {
            ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            if (std::strstr(item, "BY20DEMO30120012345678900840")) break;
        }
        d.choose(ftrade::IDC_ACCOUNT, item);
        // The cast succeeds because InitForm attached its CSummsGrid object to this control.
        auto* grid = dynamic_cast<CSummsGrid*>(CWnd::FromHandle(d.item(IDC_GRID)));
        ASSERT_NE(nullptr, grid);
        TypeSum(d, grid, 1, "100", "840 (USD) Доллар США");
        // The third sum deliberately gets no currency, so the first OK must be refused; row 2
        // stays empty.
        TypeSum(d, grid, 3, "250.5", nullptr);
        d.retype(IDC_PLAT_DATE, "10122026");
        d.type(IDC_DOG_NUM, "D-7");
        d.retype(IDC_DOG_DATE, "01122026");
        d.type(IDC_PURPOSE, "оплата по договору");
        d.retype(IDC_PAPERS, "12");
        d.click(IDOK);
        // Remembers the message count after the first save, so a message from the second one can
        // be told apart.
        refusals = told.size();
        // The third sum gets its currency; saved again.
        TypeSum(d, grid, 3, "250.5", "978 (EUR) Евро");
        d.click(IDOK);
        // If the second save is refused as well, Cancel closes the dialog; the test then fails on
        // the result of add instead of waiting in the open dialog.
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(1, add(0, &params, nullptr, 0, 0, nullptr))
        << (told.empty() ? "" : Cp1251ToUtf8(told.back().text.GetString()));
    ASSERT_EQ(1u, refusals);
    EXPECT_NE(-1, told[0].text.Find("Не указан тип валюты для третей суммы"));
    EXPECT_EQ(1u, told.size());
    // The query just stored has the highest ID of its type.
    long id = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 56");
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
    // Two buffers, because ToStr writes into the one it is given and both texts are used in one
    // expression.
    char a[64], b[64];
    EXPECT_EQ(std::string(Money(100.0).ToStr(a)) + " USD\r\n" + Money(250.5).ToStr(b) + " EUR\r\n",
              value("SumOutPut"));
    // Typed as 100 and 250.5, the sums are stored with two decimals, and the unused second row is
    // stored as empty texts.
    EXPECT_EQ("100.00", value("Summ1"));
    EXPECT_EQ("USD", value("vt1"));
    EXPECT_EQ("", value("Summ2"));
    EXPECT_EQ("", value("vt2"));
    EXPECT_EQ("250.50", value("Summ3"));
    EXPECT_EQ("EUR", value("vt3"));
    EXPECT_EQ("BY20DEMO30120012345678900840", value("Acc"));
    EXPECT_EQ("D-7", value("DogNum"));
    // Typed as bare digits, 01122026, and stored with dots.
    EXPECT_EQ("01.12.2026", value("DogDate"));
    EXPECT_EQ("012", value("Papers"));
}

} // namespace

namespace {

// The host dialog grows the form with itself and carries OK and Cancel along;
// a field taking the focus below the visible part scrolls the form to it.
TEST_F(ResidentPaymentForm, ResizingMovesTheButtonsAndAFocusedFieldScrollsIntoView) {
    auto add = AddEditQuery();
    ASSERT_NE(nullptr, add);
    std::vector<CParam> params = TypeParams();
    ui.onDialog(130u, [&](test::Dialog& d) {
        HWND form = d.item(3832);
        // Taken in the host's client coordinates before resizing, so the comparisons do not depend
        // on where the window stands on the screen.
        const RECT ok = test::ClientRectOf(d.hwnd(), d.item(IDOK)), cancel = test::ClientRectOf(d.hwnd(), d.item(IDCANCEL));
        const RECT before = test::ClientRectOf(d.hwnd(), form);
        RECT window{};
        ::GetWindowRect(d.hwnd(), &window);
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top + 80,
                       SWP_NOMOVE | SWP_NOZORDER);
        const RECT okAfter = test::ClientRectOf(d.hwnd(), d.item(IDOK));
        const RECT cancelAfter = test::ClientRectOf(d.hwnd(), d.item(IDCANCEL));
        const RECT after = test::ClientRectOf(d.hwnd(), form);
        // The window grows by 100 across and 80 down. The buttons move by half the width, 50, and
        // by the full 80 down, while the form takes up the whole growth in both directions.
        EXPECT_EQ(ok.left + 50, okAfter.left);
        EXPECT_EQ(ok.top + 80, okAfter.top);
        EXPECT_EQ(cancel.left + 50, cancelAfter.left);
        EXPECT_EQ(before.right - before.left + 100, after.right - after.left);
        EXPECT_EQ(before.bottom - before.top + 80, after.bottom - after.top);
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                       SWP_NOMOVE | SWP_NOZORDER);

        // The lowest field of the form lies below what shows; focused, it shows.
        HWND lowest = nullptr;
        LONG bottom = 0;
        // Finds the tab stop that reaches furthest down; labels and group boxes lack WS_TABSTOP
        // and are passed over. The strict comparison keeps the first of two fields that end at the
        // same height.
        for (HWND c = ::GetWindow(form, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            const RECT r = test::ClientRectOf(form, c);
            if ((::GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && r.bottom > bottom) bottom = r.bottom, lowest = c;
        }
        ASSERT_NE(nullptr, lowest);
        RECT view{};
        ::GetClientRect(form, &view);
        // The field has to start out below the visible part, or the checks after focusing would
        // pass without scrolling.
        ASSERT_GT(bottom, view.bottom);
        d.focus(::GetDlgCtrlID(lowest));
        // Measured again because scrolling moves the field within the form.
        const RECT shown = test::ClientRectOf(form, lowest);
        EXPECT_GE(shown.top, 0);
        EXPECT_LE(shown.bottom, view.bottom);
        d.click(IDCANCEL);
    });
    // The dialog is cancelled, so the result does not matter here; the expectations are in the
    // handler.
    add(0, &params, nullptr, 0, 0, nullptr);
}

} // namespace
