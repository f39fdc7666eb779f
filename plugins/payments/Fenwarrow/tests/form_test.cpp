// The currency request form as a user meets it through the journal's New,
// edit and copy: the account's currency, the conversion options switching the
// amount controls and the payer's account the budget fields; the conversion
// block written for a plain, a converted and a purchase request; a refusal of
// the check focusing its field; the frame's layout; a currency regular
// client saved and chosen back; an edited request of a register asking before
// its listed values change, and a save failing midway changing nothing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/grid/core.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "reqlist.h"
#include "squery.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace fenwarrow_form_test {
namespace {

// Dialog number under which the scripted UI meets the request form. Each test registers its script
// for it first, because the form opens and runs inside the later newQuery, editQuery or copyQuery
// call.
constexpr UINT kFrame = 130;
// The roles are swapped against the payment order's fixtures: a request collects money, so the
// order's payee is the payer typed into 1306, and the order's payer is the company's own account
// shown in 1316.
constexpr const char* kDebtorAcc = abernyx_test::kPayeeAcc;
constexpr const char* kOwnAcc = abernyx_test::kPayerAcc;

// Runs one statement on the connection the form itself uses, so a change made here is what the
// next opened form reads. Callers compare the result with 1.
long Sql(const std::string& text) {
    MainConnection->SetLangCmd(text.c_str());
    return MainConnection->ExecProc();
}

// Shared world of the form tests: a journal session with its own installation and a UI that
// answers dialogs and messages from scripts. The members are built in declaration order before the
// constructor body runs, and the body relies on both session and ui.
class CurrencyForm : public testing::Test {
protected:
    CurrencyForm() {
        CBankDict::InitDictionary(MainConnection);
        GetPassport()->UpgradeVersion = 59;
        std::filesystem::create_directories(session.installation().path("INI").GetString());
        // The 4 written here comes back as the Version parameter of every stored request in
        // EachKindOfRequestWritesItsConversionBlock.
        session.installation().writeIni("INI\\Fenwarrow.ini", "OPTIONS", "Version", "4");
        // The tests' parameter-check module in place of the installation's link.
        const std::filesystem::path check(session.installation().path("Kestlewin.so").GetString());
        // remove deletes a link itself and not the file it points to, and copy_file without
        // options fails on an existing target. Without this step the copy would throw.
        std::filesystem::remove(check);
        std::filesystem::copy_file(ABERNYX_KESTLEWIN_MODULE, check);
        // Default answer to every message. Tests that meet a Yes/No question put their own handler
        // in its place.
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // The company's account held in US dollars.
    static void DollarAccount() {
        // The row is picked by the same balance account and client number as the fixture's account
        // member, so the two must change together. A failing ASSERT leaves this helper but not the
        // calling test.
        ASSERT_EQ(1, Sql("UPDATE OrnAccounts SET Curr = 840 WHERE AccBalance = 3012 AND AccClient = 12345678"));
    }
    // Fills the payer's name, bank, account and the purpose. Amount, currency and conversion
    // option are left to the caller, so a form with just these values is still refused for its
    // missing amount.
    static void TypePayer(test::Dialog& d) {
        d.type(1313, "ООО ПЛАТЕЛЬЩИК");
        d.choose(1312, "DEMOBY2X - ОАО \"Демобанк\"");
        d.type(1306, kDebtorAcc);
        d.type(1323, "ОПЛАТА ПО КОНТРАКТУ 5");
    }
    // A converted request of 300.00 stored from the form, then put in a
    // prepared register of 230 (number 7) by its IDReestr; its ID.
    long ConvertedRequestInRegister(long& regId) {
        // The account is still in the national currency here, so option 1028 gives a request
        // converted into it: 300 typed into 1017 is stored as AmConv 300.00.
        ui.onDialog(kFrame, [&](test::Dialog& d) {
            TypePayer(d);
            d.click(1028);
            d.choose(21002, "840 USD");
            d.retype(1017, "300");
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        });
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot stand
        // in a function that returns long.
        EXPECT_EQ(1, session.journal().newQuery(229, account));
        const long id = test::lastQuery().id();
        CLIENT_SQUERY::sQuery reg;
        reg.QueryType = 230;
        reg.Account = account;
        reg.Err.Status = 16;
        // The register starts with an empty list and a count of 0 although the request will point
        // to it. The first successful save of the edited request is what fills the list.
        for (auto [n, v] : {std::pair{"N_plt", "7"}, {"DatePlt", "01.02.2026"}, {"ListReq", ""}, {"CountReq", "0"}})
            reg.InputParams.emplace_back(0, 0, n, CString(v));
        EXPECT_EQ(1, reg.Insert(nullptr, 1));
        // The link is made in the stored record and not through the form. It has to follow the
        // register's Insert, because IDReestr takes the ID the register has by then.
        CLIENT_SQUERY::sQuery request = test::StoredQuery(id).record();
        for (sInputParam& p : request.InputParams)
            if (!std::strcmp(p.Name, "IDReestr")) p.Value.Format("%ld", reg.ID);
        EXPECT_EQ(1, request.Update(1, nullptr, 1));
        regId = reg.ID;
        return id;
    }
    // Each text ends with a line break, so a single message compares equal to its text plus "\n".
    // An exact comparison therefore also proves that no other message came.
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }

    const Account account{3012, 12345678, 9};
    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
};

// The whole check runs in one open form that is cancelled at the end, so the journal must report
// no new request and the query count must stay 0.
TEST_F(CurrencyForm, ANewRequestStartsInTheAccountsCurrencyAndItsFieldsFollowTheOptionsAndThePayer) {
    DollarAccount();
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        EXPECT_EQ(CString("22"), d.text(1030));
        EXPECT_EQ(CString(kOwnAcc), d.text(1316));
        EXPECT_EQ(CString("840 USD"), d.text(21002));
        EXPECT_EQ(CString(""), d.text(21020));
        EXPECT_EQ(0, d.checked(1028));
        EXPECT_EQ(0, d.checked(1029));
        // A value other than zero, so that the 0.00 expected after the first option shows the
        // amount being reset and not merely left alone.
        d.retype(1309, "100");
        // What each option leaves: amount, currencies, and which of them the user may change.
        char national[16];
        // Just the start of the currency's text, compared as a prefix: code 933 gives "933 BY",
        // which matches "933 BYN".
        std::snprintf(national, sizeof national, "%03ld BY", static_cast<long>(GetGlobalData()->NatCurrency));
        const struct {
            int click;
            const char* amount;
            const char* currency; // the start of the shown text
            const char* convCurrency;
            bool amountOn, currencyOn, convertedOn;
        } steps[] = {
            {1028, "0.00", "", "840 USD", false, true, true},
            {1029, "0.00", national, "840 USD", false, false, true},
            {1029, "0.00", "840 USD", "", true, false, false},
        };
        // The rows depend on their order, each starting where the last one ended. 1028 moves 840
        // USD from 21002 to 21020 and empties 21002; 1029 then puts the national currency there;
        // the second click on 1029 switches the option off and brings 840 USD back to 21002.
        for (const auto& s : steps) {
            d.click(s.click);
            EXPECT_EQ(CString(s.amount), d.text(1309)) << s.click;
            EXPECT_EQ(0, d.text(21002).Find(s.currency)) << s.click << " " << d.text(21002).GetString();
            // An empty prefix proves nothing about the shown text, so the row that expects no
            // currency is checked for emptiness on its own.
            if (!*s.currency) {
                EXPECT_TRUE(d.text(21002).IsEmpty());
            }
            EXPECT_EQ(CString(s.convCurrency), d.text(21020)) << s.click;
            EXPECT_EQ(s.amountOn, d.isEnabled(1309)) << s.click;
            EXPECT_EQ(s.currencyOn, d.isEnabled(21002)) << s.click;
            EXPECT_EQ(s.convertedOn, d.isEnabled(1017)) << s.click;
            // The converted currency is the account's own, so it stays closed to the user in every
            // state, even when its amount in 1017 is open.
            EXPECT_FALSE(d.isEnabled(21020)) << s.click;
        }
        // Only one option at a time.
        d.click(1028);
        // Both options are off at this point, as the last row switched 1029 off again. This click
        // must therefore clear 1028 as well as set 1029.
        d.click(1029);
        EXPECT_EQ(0, d.checked(1028));
        EXPECT_EQ(1, d.checked(1029));
        // The budget fields open for a budget payer's account, and close empty for another.
        EXPECT_FALSE(d.isEnabled(1003));
        d.type(1306, abernyx_test::kTreasuryAcc);
        // Moving the focus away ends the entry in 1306 before the budget fields are looked at.
        d.focus(1323);
        EXPECT_TRUE(d.isEnabled(1003));
        EXPECT_TRUE(d.isEnabled(1023));
        // Something has to stand in the field, or its being empty after the change of account
        // would show nothing.
        d.type(1003, "1");
        d.retype(1306, kDebtorAcc);
        d.focus(1323);
        EXPECT_FALSE(d.isEnabled(1003));
        EXPECT_FALSE(d.isEnabled(1023));
        EXPECT_EQ(CString(""), d.text(1003));
        d.click(IDCANCEL);
    });
    EXPECT_NE(1, session.journal().newQuery(229, account));
    EXPECT_EQ(0, test::queryCount());
}

TEST_F(CurrencyForm, EachKindOfRequestWritesItsConversionBlock) {
    // A null currency leaves 21002 as the form set it. The purchase case needs that, because
    // option 1029 closes the field on the national currency.
    const struct {
        const char* name;
        bool dollars;   // the account held in dollars, else in the national currency
        int option;     // 0, 1028 or 1029
        const char* currency;
        const char* amount; // typed into 1309 (plain) or 1017 (converted)
        std::vector<std::pair<const char*, const char*>> stored;
        const char* words; // the start of ABW
    } cases[] = {
        {"plain",
         true,
         0,
         nullptr,
         "100",
         {{"Conv", ""}, {"A04", "100.00"}, {"ISO", "840"}, {"ISON", "ДОЛЛАР США"}, {"026", ""}, {"026N", ""},
          {"AmConv", ""}, {"AmConvS", ""}, {"CurrConv", ""}, {"CurrConvN", ""}},
         "СТО"},
        {"conversion",
         false,
         1028,
         "978 EUR",
         "250,5",
         {{"Conv", "1"}, {"ConvN", "КОНВЕРСИЯ"}, {"A04", ""}, {"ISO", ""}, {"ISON", ""}, {"026", "978"},
          {"026N", "ЕВРО"}, {"AmConv", "250.50"}, {"CurrConv", "933"}, {"CurrConvN", "БЕЛОРУССКИЙ РУБЛЬ"}},
         "ЕВРО С КОНВЕРСИЕЙ В 250.50 BYN"},
        {"purchase",
         true,
         1029,
         nullptr,
         "50",
         {{"Conv", "2"}, {"ConvN", "ПОКУПКА"}, {"A04", ""}, {"ISO", ""}, {"026", "933"},
          {"026N", "БЕЛОРУССКИЙ РУБЛЬ"}, {"AmConv", "50.00"}, {"CurrConv", "840"}, {"CurrConvN", "ДОЛЛАР США"}},
         "БЕЛОРУССКИЙ РУБЛЬ С ПОКУПКОЙ 50.00 USD"},
    };
    // Tracks the currency the database holds for the account, which starts as the national one.
    // The cases go dollars, national, dollars, so the account is switched before each of the
    // three.
    bool dollars = false;
    for (const auto& c : cases) {
        if (c.dollars && !dollars) DollarAccount();
        if (!c.dollars && dollars) {
            ASSERT_EQ(1, Sql("UPDATE OrnAccounts SET Curr = 933 WHERE AccBalance = 3012 AND AccClient = 12345678"));
        }
        dollars = c.dollars;
        ui.clearMessages();
        ui.onDialog(kFrame, [&](test::Dialog& d) {
            TypePayer(d);
            if (c.option) d.click(c.option);
            if (c.currency) d.choose(21002, c.currency);
            // The option decides which amount control is open: 1309 is disabled under a conversion
            // or purchase and 1017 without one. The comma in "250,5" is also accepted and stored
            // as 250.50.
            d.retype(c.option ? 1017 : 1309, c.amount);
            // The accompanying document, once.
            if (!c.option) {
                // The inner dialog opens during the click on 1034, so its script must be
                // registered before that click. The other two cases skip it and expect an empty
                // AddMemo.
                ui.onDialog(1325, [](test::Dialog& memo) {
                    memo.type(1001, "ДОГОВОР N 5");
                    memo.click(IDOK);
                });
                d.click(1034);
            }
            d.focus(1323);
            // The amount in words follows the amount, upper case.
            EXPECT_EQ(0, d.text(1324).Find(c.words)) << c.name << ": " << d.text(1324).GetString();
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << c.name << ": " << Messages();
            // A refused save leaves the form open. Cancelling it lets newQuery return, and the
            // ASSERT after it then stops the test under this case's name.
            if (!d.ended()) d.click(IDCANCEL);
        });
        // Must stop here on failure, since lastQuery would otherwise return the request of the
        // case before.
        ASSERT_EQ(1, session.journal().newQuery(229, account)) << c.name;
        const test::StoredQuery q = test::lastQuery();
        EXPECT_EQ(229, q.type());
        EXPECT_EQ(16, q.status());
        for (const auto& [name, value] : c.stored)
            EXPECT_EQ(value, q.param(name)) << c.name << " " << name;
        EXPECT_EQ(0u, q.param("ABW").find(c.words)) << c.name << ": " << q.param("ABW");
        // The converted amount in words is only required to be present. For the plain case the
        // table already demands that it is empty.
        if (c.option) {
            EXPECT_FALSE(q.param("AmConvS").empty()) << c.name;
        }
        EXPECT_EQ(c.option ? "" : "ДОГОВОР N 5", q.param("AddMemo")) << c.name;
        EXPECT_EQ("ПЛАТЕЖНОЕ ТРЕБОВАНИЕ", q.param("NPI"));
        EXPECT_EQ("4", q.param("Version"));
        EXPECT_EQ("22", q.param("OchPlat"));
    }
}

// Refusals and the final save happen in one open form, which also shows that a refused form can be
// corrected and stored.
TEST_F(CurrencyForm, ARefusalOfTheCheckKeepsTheFormOpenOnItsField) {
    DollarAccount();
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        TypePayer(d);
        // No amount: refused, the focus on the amount.
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        // back() on an empty list is undefined, so the script stops here if no message came.
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_NE(-1, ui.messages().back().text.Find("(A04) не может быть нулевым")) << Messages();
        EXPECT_EQ(d.item(1309), ::GetFocus());
        // The check library refuses the purpose: nothing stored either.
        d.retype(1309, "10");
        d.retype(1323, "REFUSE");
        // Drops the message about the amount, so the exact comparison below sees just what the
        // check library said.
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ("refused by the parameter check\n", Messages());
        // Enter in a field moves on and stores nothing; Ctrl+Enter stores from any field.
        d.retype(1323, "ОПЛАТА");
        d.focus(1309);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        // Checks that the focus left the amount, not which control received it.
        EXPECT_NE(d.item(1309), ::GetFocus());
        EXPECT_EQ(0, test::queryCount());
        d.focus(1323);
        d.press(VK_RETURN, test::Ctrl);
        EXPECT_TRUE(d.ended()) << Messages();
        if (!d.ended()) d.click(IDCANCEL);
    });
    EXPECT_EQ(1, session.journal().newQuery(229, account));
    // Exactly one request: neither the two refused attempts nor the plain Enter stored anything.
    EXPECT_EQ(1, test::queryCount());
}

TEST_F(CurrencyForm, TheFrameKeepsItsButtonsCentredBelowTheFormAndReopensAtItsLastSize) {
    // GetWindowRect gives screen coordinates, so rectangles of the frame, the form and the
    // controls compare directly although their parents differ.
    auto rectOf = [](HWND h) {
        CRect r;
        ::GetWindowRect(h, &r);
        return r;
    };
    // Signed distance from the middle of the button pair to the middle of the frame. With OK
    // starting at 200, Cancel ending at 400 and a frame from 100 to 500 it is 300 - 300 = 0.
    // Callers allow 2 pixels either way.
    auto centre = [&](test::Dialog& d) {
        const CRect ok = rectOf(d.item(IDOK)), cancel = rectOf(d.item(IDCANCEL)), frame = rectOf(d.hwnd());
        return (ok.left + cancel.right) / 2 - (frame.left + frame.right) / 2;
    };
    CSize closed;
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        // The fields sit in a child window inside the frame, found here as the parent of one of
        // them.
        const HWND form = ::GetParent(d.item(1313));
        EXPECT_GE(rectOf(d.item(IDOK)).top, rectOf(form).bottom);
        EXPECT_LE(std::abs(centre(d)), 2);
        // The whole width of the form shows; no smaller than 550 high.
        EXPECT_LE(rectOf(d.item(1318)).right, rectOf(form).right);
        EXPECT_GE(rectOf(d.hwnd()).Height(), 550);
        EXPECT_EQ(reinterpret_cast<HICON>(static_cast<UINT_PTR>(141)), CWnd::FromHandle(d.hwnd())->GetIcon(FALSE));
        // Wider and higher: the form follows, the buttons stay centred below it.
        const CRect before = rectOf(d.hwnd());
        // The margins below and to the right of the form, taken before resizing. If they are equal
        // afterwards, the form has grown by the full 100 and 60 pixels.
        const int gap = before.bottom - rectOf(form).bottom, right = before.right - rectOf(form).right;
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, before.Width() + 100, before.Height() + 60,
                       SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_LE(std::abs(centre(d)), 2);
        EXPECT_GE(rectOf(d.item(IDOK)).top, rectOf(form).bottom);
        EXPECT_EQ(gap, rectOf(d.hwnd()).bottom - rectOf(form).bottom);
        EXPECT_EQ(right, rectOf(d.hwnd()).right - rectOf(form).right);
        // Taken before the cancel and kept outside both scripts, so the second opening can be
        // compared with it. The size must be remembered even though the form was cancelled.
        closed = rectOf(d.hwnd()).Size();
        d.click(IDCANCEL);
    });
    session.journal().newQuery(229, account);
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        EXPECT_EQ(closed, rectOf(d.hwnd()).Size());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(229, account);
}

TEST_F(CurrencyForm, APayerSavedAsARegularClientIsChosenWithItsPurposeCutIntoBothFields) {
    // The purpose fills its two parameters; the rest goes on into the additional information.
    const std::string purpose(236, 'П');
    // At 236 letters the whole purpose is expected back in 1323 while 1019 holds nothing but its
    // own text, so a letter lost or moved where the two parameters join would show.
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        TypePayer(d);
        d.retype(1323, purpose.c_str());
        d.type(1019, "ДОП ИНФО");
        // The count below must cover just the click on 1314: first the question naming the client,
        // which the default handler answers with OK, then the confirmation.
        ui.clearMessages();
        d.click(1314);
        ASSERT_EQ(2u, ui.messages().size()) << Messages();
        EXPECT_NE(-1, ui.messages()[0].text.Find("постоянных клиентов получателя \"ООО ПЛАТЕЛЬЩИК\""));
        EXPECT_EQ(CString("Новый клиент успешно добавлен в список."), ui.messages()[1].text);
        // The request is given up, but the regular client has already been saved. The second form
        // depends on that.
        d.click(IDCANCEL);
    });
    session.journal().newQuery(229, account);
    // The list opens from inside the frame's script, on the click on 1307, so its own script has
    // to be in place before the frame is shown.
    ui.onDialog(3713, [&](test::Dialog& list) {
        // FromHandlePermanent returns the C++ object really attached to the window, or null. A
        // temporary wrapper, as FromHandle may give, would fail the cast to the grid.
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(list.item(1043)));
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ(1u, grid->GetRowCount());
        gx::input::Click(*grid, 1, 1);
        list.click(IDOK);
    });
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        d.click(1307);
        // Lets messages still queued after the click be handled before the fields are read.
        d.pump();
        EXPECT_EQ(CString("ООО ПЛАТЕЛЬЩИК"), d.text(1313));
        EXPECT_EQ(CString(kDebtorAcc), d.text(1306));
        EXPECT_EQ(CString("DEMOBY2X - ОАО \"Демобанк\""), d.text(1312));
        EXPECT_EQ(CString(purpose.c_str()), d.text(1323));
        EXPECT_EQ(CString("ДОП ИНФО"), d.text(1019));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(229, account);
    EXPECT_EQ(0, test::queryCount());
}

TEST_F(CurrencyForm, AnEditedRequestOfARegisterAsksBeforeItsListedValuesChange) {
    long regId = 0;
    const long id = ConvertedRequestInRegister(regId);
    // Carries nothing but the ID. The register's contents are read afresh from the database in
    // each case.
    CLIENT_SQUERY::sQuery reg;
    reg.ID = regId;
    // Recognises the question by the quoted column name in its text. It searches all recorded
    // messages, which is why each case clears them first.
    auto asked = [&] {
        for (const auto& m : ui.messages())
            if (m.text.Find("\"Валюта\"") >= 0) return true;
        return false;
    };
    const struct {
        const char* name;
        int field;
        const char* typed;
        int answer;
        bool asks;
        const char* storedAmount;
    } cases[] = {
        // The amount field is off with a conversion: nothing listed changes.
        {"unchanged", 1323, "ОПЛАТА ПО КОНТРАКТУ 6", IDYES, false, "300.00"},
        {"converted amount, no", 1017, "400", IDNO, true, "300.00"},
        {"converted amount, yes", 1017, "400", IDYES, true, "400.00"},
        {"currency", 21002, "978 EUR", IDYES, false, "400.00"},
    };
    for (const auto& c : cases) {
        ui.clearMessages();
        // The case's answer goes to Yes/No questions alone; any other message is still closed with
        // OK.
        ui.onMessage([&](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? c.answer : IDOK; });
        ui.onDialog(kFrame, [&](test::Dialog& d) {
            // Reopened with every field as stored.
            EXPECT_EQ(CString(std::to_string(reg.ID).c_str()), d.text(1013));
            EXPECT_EQ(CString("7"), d.text(1015));
            EXPECT_EQ(1, d.checked(1028));
            EXPECT_EQ(CString("ООО ПЛАТЕЛЬЩИК"), d.text(1313));
            EXPECT_EQ(CString(kDebtorAcc), d.text(1306));
            // 21002 is a list to choose from, the other fields are typed into.
            if (c.field == 21002)
                d.choose(21002, c.typed);
            else
                d.retype(c.field, c.typed);
            d.click(IDOK);
            // Answering No must keep the form open. Cases that expect no question carry IDYES, so
            // they count as ones that must close.
            EXPECT_EQ(c.answer == IDYES, d.ended()) << c.name << ": " << Messages();
            if (!d.ended()) d.click(IDCANCEL);
        });
        session.journal().editQuery(id);
        EXPECT_EQ(c.asks, asked()) << c.name << ": " << Messages();
        // After No followed by the cancel, the amount must still be the earlier one. The result of
        // editQuery is not looked at, so the stored values decide.
        EXPECT_EQ(c.storedAmount, test::StoredQuery(id).param("AmConv")) << c.name;
        std::vector<sReqListItem> items;
        // The list was empty before the first case, so one item here shows that even a save
        // without a question writes the request into its register.
        ASSERT_EQ(1, GetReqListFromStr(test::StoredQuery(reg.ID).param("ListReq").c_str(), items)) << c.name;
        ASSERT_EQ(1u, items.size()) << c.name;
        EXPECT_EQ(id, items[0].ID);
        // The register lists the converted amount in the account's currency.
        EXPECT_EQ(std::stod(c.storedAmount), items[0].Amount.ToDouble()) << c.name;
        // Stays BYN when the request's own currency becomes 978 EUR, which is why that last change
        // raises no question.
        EXPECT_STREQ("BYN", items[0].Curr) << c.name;
    }

    // A copy keeps the conversion, takes the account's currency and joins no register.
    ui.clearMessages();
    // Replaces the handler bound to the loop's cases, as the copy is expected to need no Yes/No
    // answer.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        EXPECT_EQ(1, d.checked(1028));
        EXPECT_EQ(CString("978 EUR"), d.text(21002));
        EXPECT_EQ(CString("400.00"), d.text(1017));
        EXPECT_EQ(CString("933 BYN"), d.text(21020));
        EXPECT_EQ(CString("0"), d.text(1013));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().copyQuery(id)) << Messages();
    const test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(id, copy.id());
    EXPECT_EQ("400.00", copy.param("AmConv"));
    EXPECT_EQ("978", copy.param("026"));
    EXPECT_EQ("0", copy.param("IDReestr"));
    // Still the one original request: storing the copy has not touched the register.
    EXPECT_EQ("1", test::StoredQuery(reg.ID).param("CountReq"));
}

// The request, its register's list and its links go together: the database
// refusing the link rows leaves all three as they were, and the form open.
TEST_F(CurrencyForm, ASaveThatFailsMidwayLeavesRequestRegisterAndLinksAsTheyWere) {
    long regId = 0;
    const long id = ConvertedRequestInRegister(regId);
    // Created after the helper, whose own steps must succeed. In SQLite, RAISE(ABORT) undoes just
    // the failing statement and leaves an open transaction open, so the request and register keep
    // their old values only if the saving code itself rolls back.
    ASSERT_EQ(1, Sql("CREATE TRIGGER RefuseLinks BEFORE INSERT ON OrnReestrLinks "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Yes to the question about listed values, so that the save goes on to the writes.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    ui.onDialog(kFrame, [&](test::Dialog& d) {
        d.retype(1017, "500");
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(0, ui.messages().back().text.Find("Ошибка базы данных")) << Messages();
        d.click(IDCANCEL);
    });
    session.journal().editQuery(id);
    EXPECT_EQ("300.00", test::StoredQuery(id).param("AmConv"));
    // Empty list and zero count are the state the helper left, so nothing of the attempted save
    // with 500 remains in the register.
    EXPECT_EQ("", test::StoredQuery(regId).param("ListReq"));
    EXPECT_EQ("0", test::StoredQuery(regId).param("CountReq"));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnReestrLinks"));
}

} // namespace
} // namespace fenwarrow_form_test
