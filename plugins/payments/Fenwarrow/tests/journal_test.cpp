// The currency payment request as a user works with it from the journal of
// all queries: New, type 229 chosen from the type list, Fenwarrow loaded by
// name, two requests with a conversion typed key by key and stored, found in
// the grid, printed to a file and reopened with every field as stored; kept
// from the bank outside a register; then a currency register (230) made of
// them with "Добавить списком", both requests naming it.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "platform/win/codepage.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "plugins/payments/Harnoval/resource.h"
#include "reqlist.h"

namespace jt {

namespace {

// Dialog resource number of the request form. The scripted UI matches handlers by this number, so
// each onDialog(kRequestFrame, ...) below answers the request form and not the type list or the
// register.
constexpr UINT kRequestFrame = 130;
constexpr const char* kDebtor = abernyx_test::kPayeeAcc;

// Fixture that opens the journal of all queries over a prepared installation. SetUp has to finish
// before a test uses frame or view(), because the window is created there; the helpers then pick a
// query type, select a row by query ID and read a register's links straight from the database.
class CurrencyRequestJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        GetGlobalData()->FineReport = 0;
        // The register guards in force, as the passport is read again by the form.
        ASSERT_EQ(1, Exec("UPDATE Passport SET UpgradeVersion = 59"));
        // Set in memory as well as in the table: code that asks GetPassport() before a form reads
        // the row again must see the same version. At 58 or less the register guards let
        // everything through, and the refusal expected later would not come.
        GetPassport()->UpgradeVersion = 59;
        // The tests' parameter-check module in place of the installation's link.
        const std::filesystem::path check(session.installation().path("Kestlewin.so").GetString());
        // The old entry goes first because copy_file without options fails when the target exists.
        // Where that entry is a link, removing it takes away the link alone and leaves the module
        // it points to untouched.
        std::filesystem::remove(check);
        std::filesystem::copy_file(ABERNYX_KESTLEWIN_MODULE, check);
        // Maps type 229 to the print form written next. The printed text checked later depends on
        // its exact widths: the field <026> is five characters wide with its brackets, so 840 is
        // padded with two spaces, and the form's own space makes three before "НА".
        session.installation().writeIni("forms\\forms.ini", "forms", "229", "req229.txt");
        session.installation().writeFile("forms/req229.txt",
                                         "ТРЕБОВАНИЕ N <N_plt> В <026> НА <AmConv      > В <CurrConv> ПЛАТЕЛЬЩИК "
                                         "<KorName             >\r\n");
        GetGlobalData()->IntervalDay = 20000;
        using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
        auto run = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, run);
        // The exported function returns a plain CFrameWnd. The cast gives null when the window is
        // of another class, and the assertion then stops the set-up before WaitLoaded works on it.
        frame = dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // Selects the row whose first column equals the text exactly and tells whether there was one.
    // Callers press Cancel on false, so a type missing from the list ends in a failed expectation
    // instead of a form of some other type.
    static bool PickType(test::Dialog& d, const char* text) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        bool found = false;
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == text) {
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                found = true;
            }
        return found;
    }
    // Joins the texts of the recorded messages, converted from code page 1251 to UTF-8, so that a
    // failed check prints in readable form what the program told the user.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    // Grid rows count from 1 below the heading, so the ID at index 0 of the column is row 1. An ID
    // that is not shown gives the size plus one, for example row 3 of 2, and the assertion stops
    // here before a wrong row is selected.
    void SelectRow(long id) {
        const std::vector<std::string> shown = Column(1);
        const auto row = std::find(shown.begin(), shown.end(), std::to_string(id)) - shown.begin() + 1;
        ASSERT_LE(static_cast<size_t>(row), shown.size()) << id;
        view()->SetCurrentCell(static_cast<ROWCOL>(row), 1);
        view()->SelectRange(CGXRange().SetRows(static_cast<ROWCOL>(row)));
    }
    // Reads the query IDs linked to a register in ascending order, which lets the caller compare
    // them with a sorted vector. Results that are not rows are passed over, and a failed Send
    // gives an empty vector.
    std::vector<long> Links(long reestr) {
        std::vector<long> ids;
        sql.SetLangCmd(("SELECT QueryID FROM OrnReestrLinks WHERE ReestrID = " + std::to_string(reestr) +
                        " ORDER BY QueryID")
                           .c_str());
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    long id = 0;
                    sql.Flush();
                    // Bound once for the whole result: each Fetch writes the next ID into the same
                    // variable, so it has to be copied out inside the loop.
                    sql.Bind(&id);
                    while (sql.Fetch())
                        ids.push_back(id);
                }
        return ids;
    }

    abernyx_test::HostAccountFormats accountFormats;
};

TEST_F(CurrencyRequestJournal, RequestsWithAConversionAreTypedStoredFoundPrintedReopenedAndRegistered) {
    // The amount as typed and as stored differ on purpose: "1500" must come back as "1500.00", and
    // "250,5" with a comma as "250.50" with a point and two decimals.
    const struct {
        const char* payer;
        const char* currency;
        const char* converted;
        const char* purpose;
        const char* stored;
    } requests[] = {
        {"ООО ПЛАТЕЛЬЩИК", "840 USD", "1500", "ОПЛАТА ПО КОНТРАКТУ 7", "1500.00"},
        {"ЧУП ВТОРОЙ", "978 EUR", "250,5", "ОПЛАТА ПО СЧЕТУ 8", "250.50"},
    };
    std::vector<long> ids;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& r : requests) {
        bool offered = false;
        // Handlers are set before the command is sent, because the dialogs run modally inside
        // SendMessage and would otherwise open with nobody to answer them. They hold references to
        // this pass's variables, so every pass installs its own.
        ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
            offered = PickType(d, "229 - ПЛАТЕЖНОЕ ТРЕБОВАНИЕ");
            d.click(offered ? IDOK : IDCANCEL);
        });
        ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
            // Opened from the journal, the request may choose its register.
            EXPECT_TRUE(d.isEnabled(1014));
            d.type(1313, r.payer);
            d.choose(1312, "DEMOBY2X - ОАО \"Демобанк\"");
            d.type(1306, kDebtor);
            // Paid in the chosen currency, converted into the account's.
            d.click(1028);
            d.choose(21002, r.currency);
            d.retype(1017, r.converted);
            d.type(1323, r.purpose);
            // F1 opens the request's help.
            d.focus(1313);
            d.press(VK_F1);
            ASSERT_FALSE(ui.helpCalls().empty());
            EXPECT_NE(-1, ui.helpCalls().back().file.Find("029MARVO.chm"));
            // Enter in a field moves on; it does not store.
            d.focus(1017);
            d.press(VK_RETURN);
            EXPECT_FALSE(d.ended());
            // Messages shown while the fields were filled in are dropped, so a failure below lists
            // those caused by storing.
            ui.clearMessages();
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        });
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
        EXPECT_TRUE(offered);
        const test::StoredQuery stored = test::lastQuery();
        ASSERT_TRUE(stored.exists()) << Messages();
        EXPECT_EQ(229, stored.type());
        EXPECT_EQ(16, stored.status());
        EXPECT_EQ("1", stored.param("Conv"));
        // The stored parameter holds the digits of the chosen currency alone: "840 USD" gives
        // "840". The amount of a request with a conversion lies in AmConv with its currency in
        // CurrConv, and A04 stays empty.
        EXPECT_EQ(std::string(r.currency).substr(0, 3), stored.param("026"));
        EXPECT_EQ(r.stored, stored.param("AmConv"));
        EXPECT_EQ("933", stored.param("CurrConv"));
        EXPECT_EQ("", stored.param("A04"));
        EXPECT_EQ(r.payer, stored.param("KorName"));
        EXPECT_EQ(abernyx_test::kPayerAcc, stored.param("Acc"));
        EXPECT_EQ(r.purpose, stored.param("NaznText"));
        EXPECT_NE(std::string::npos, stored.param("ABW").find(std::string("С КОНВЕРСИЕЙ В ") + r.stored + " BYN"));
        ids.push_back(stored.id());
    }
    // Numbers run on from one request to the next. The first is parsed and increased by one, so
    // the second must be its direct successor.
    EXPECT_EQ(std::to_string(std::stol(test::StoredQuery(ids[0]).param("N_plt")) + 1),
              test::StoredQuery(ids[1]).param("N_plt"));

    // Found in the journal.
    ASSERT_EQ(2u, view()->GetRowCount());
    const std::vector<std::string> shown = Column(1);
    for (long id : ids)
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), std::to_string(id)));

    // Printed into the journal's print file.
    ui.clearMessages();
    // Cancel answers the prompt that reports how many documents were prepared. The text is then
    // read from the journal's print file, which has to exist by that time.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 2));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Подготовлено к печати 2 документов")) << Messages();
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    // The print file is in code page 866 while the expected strings are in 1251, so it is
    // converted before the search. Both are turned into UTF-8 just for the failure text.
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const char* value : {"В 840   НА 1500.00 ", "В 978   НА 250.50 ", "В 933 ", "ПЛАТЕЛЬЩИК ЧУП ВТОРОЙ"})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n" << Cp1251ToUtf8(printed);

    // Reopened: every field as it was typed and stored.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.clearMessages();
    const test::StoredQuery second(ids[1]);
    // Set by the handler itself. Without it a form that did not open would skip all the field
    // checks and the test would still pass.
    bool reopened = false;
    ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
        reopened = true;
        const struct {
            int id;
            std::string text;
        } fields[] = {
            {1308, second.param("N_plt")},
            {1311, second.param("DatePlt")},
            {1313, "ЧУП ВТОРОЙ"},
            {1312, "DEMOBY2X - ОАО \"Демобанк\""},
            {1306, kDebtor},
            {21002, "978 EUR"},
            {1017, "250.50"},
            {21020, "933 BYN"},
            {1316, abernyx_test::kPayerAcc},
            {1323, "ОПЛАТА ПО СЧЕТУ 8"},
            {1030, "22"},
            {1013, "0"},
            {1324, second.param("ABW")},
        };
        for (const auto& f : fields)
            EXPECT_EQ(CString(f.text.c_str()), d.text(f.id)) << f.id;
        EXPECT_EQ(1, d.checked(1028));
        EXPECT_EQ(0, d.checked(1029));
        EXPECT_FALSE(d.isEnabled(1309));
        d.click(IDCANCEL);
    });
    SelectRow(ids[1]);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    // Outside a register a request does not go to the bank.
    ui.clearMessages();
    // Yes to questions and OK to everything else, so that the sending goes past any confirmation
    // and reaches the register guard, which has to refuse it.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    SelectRow(ids[0]);
    frame->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
    WaitLoaded();
    bool told = false;
    for (const auto& m : ui.messages())
        told = told || m.text.Find("Данное платежное требование не помещено ни в один реестр") >= 0;
    EXPECT_TRUE(told) << Messages();
    EXPECT_EQ(16, test::StoredQuery(ids[0]).status());

    // A currency register made of them: "Добавить списком" for the period, OK.
    ui.clearMessages();
    bool offered = false;
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        offered = PickType(d, "230 - Реестр платежных требований (валюта)");
        d.click(offered ? IDOK : IDCANCEL);
    });
    ui.onDialog(IDD_REESTR_PERIOD, [](test::Dialog& p) { p.click(IDOK); });
    // One handler serves both dialogs: the currency register runs as IDD_REESTR_FORM itself, the
    // rouble one inside IDD_REESTR_FRAME. The click on the fill button opens the period dialog,
    // answered by the handler above, before OK saves the register.
    auto form = [&](test::Dialog& d) {
        d.click(IDC_R_FILL);
        d.pump();
        d.click(IDOK);
    };
    ui.onDialog(IDD_REESTR_FRAME, form);
    ui.onDialog(IDD_REESTR_FORM, form);
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_TRUE(offered);
    const test::StoredQuery reg = test::lastQuery();
    ASSERT_EQ(230, reg.type()) << Messages();
    EXPECT_EQ("2", reg.param("CountReq"));
    std::vector<sReqListItem> items;
    ASSERT_EQ(1, GetReqListFromStr(reg.param("ListReq").c_str(), items));
    ASSERT_EQ(2u, items.size());
    for (const sReqListItem& item : items) {
        // Listed with the converted amount in the account's currency.
        const auto found = std::find(ids.begin(), ids.end(), item.ID);
        ASSERT_NE(ids.end(), found);
        // The position in ids is also the position in requests, so each listed item is compared
        // with its own request whatever order the register lists them in.
        EXPECT_EQ(std::stod(requests[found - ids.begin()].stored), item.Amount.ToDouble());
        EXPECT_STREQ("BYN", item.Curr);
    }
    for (long id : ids)
        EXPECT_EQ(std::to_string(reg.id()), test::StoredQuery(id).param("IDReestr"));
    std::vector<long> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    // The register's list, the IDReestr of each request and the link table are three records of
    // the same membership, and all three must agree after the save.
    EXPECT_EQ(sorted, Links(reg.id()));

    // Reopened, a request shows its register.
    ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
        EXPECT_EQ(CString(std::to_string(reg.id()).c_str()), d.text(1013));
        EXPECT_EQ(CString(reg.param("N_plt").c_str()), d.text(1015));
        d.click(IDCANCEL);
    });
    // The requests were changed by the register's save, so the journal is read again before a row
    // is looked up and opened.
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    SelectRow(ids[0]);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
}

} // namespace
} // namespace jt
