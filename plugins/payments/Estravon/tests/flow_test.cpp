// The payment request as a user works with it from the journal of all
// queries: New, type 29 chosen from the type list, Estravon loaded by name,
// two requests typed key by key and stored, found in the grid and printed to
// a file; then a request of a register changed from the journal, its
// register's list and links following it in the same save, and a save that
// fails midway leaving request, register and links as they were.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "journal/tests/journal_window_fixture.h"
#include "journal/resource.h"
#include "journal/selectdlg.h"
#include "platform/grid/gridinput.h"
#include "journal/toolresource.h"
#include "core/ostrevan/bankdict.h"
#include "platform/win/codepage.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "reqlist.h"

namespace jt {

namespace {

// The dialog number under which the request opens, both for New and for Edit or Copy from the
// journal; handlers for the form are registered under it.
constexpr UINT kRequestFrame = 1328;
// The roles are turned round against the payment order's tests: a request collects money, so their
// payee's account is the one debited here, and their payer's account is expected in Acc.
constexpr const char* kDebtor = abernyx_test::kPayeeAcc;

// Drives the real journal window. A command sent with SendMessage returns after its modal dialogs
// have closed, so each test registers its dialog and message handlers first, sends the command,
// waits for the reload, and then reads the grid and the database.
class RequestJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // Needs the connection that the base SetUp opens, so it can't move above it.
        CBankDict::InitDictionary(MainConnection);
        GetGlobalData()->FineReport = 0;
        // The register guards in force, as the passport is read again by the form.
        ASSERT_EQ(1, Exec("UPDATE Passport SET UpgradeVersion = 59"));
        // The copy in memory has to agree with the row just updated, as code may look at either.
        GetPassport()->UpgradeVersion = 59;
        // The tests' parameter-check module in place of the installation's link.
        const std::filesystem::path check(session.installation().path("Kestlewin.so").GetString());
        // Removed first because copy_file, called without options, fails when its target exists.
        std::filesystem::remove(check);
        std::filesystem::copy_file(ABERNYX_KESTLEWIN_MODULE, check);
        // Ties query type 29 to the print form below. Names in angle brackets are replaced by the
        // request's parameters of the same name, which the printing test looks for.
        session.installation().writeIni("forms\\forms.ini", "forms", "29", "req.txt");
        session.installation().writeFile("forms/req.txt",
                                         "ТРЕБОВАНИЕ N <N_plt> НА <004         > ПЛАТЕЛЬЩИК <KorName             > "
                                         "ЗА <NaznText                     >\r\n");
    }
    void OpenAll() {
        using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
        // The entry point is taken from the loaded module by name, so nothing checks the
        // signature: PFN_RUNALL has to match the exported function exactly.
        auto run = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, run);
        GetGlobalData()->IntervalDay = 20000;
        frame = dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
        ASSERT_NE(nullptr, frame);
        // Rows are loaded after the window has opened; reading the grid before this would find it
        // incomplete.
        WaitLoaded();
    }
    // Selects by the text shown, so the order of the types doesn't matter. When no row matches,
    // nothing is selected and the test fails later, at the missing form.
    static void PickType(test::Dialog& d, const char* text) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == text)
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Joins the messages shown so far, converted from code page 1251 to UTF-8 so that a failing
    // assertion prints readable text.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    // Types a request as the user does: payer, bank, account, amount, purpose.
    static void TypeRequest(test::Dialog& d, const char* payer, const char* amount, const char* purpose) {
        // Fields by control number: 1313 payer's name, 1312 its bank, 1306 the debit account, 1309
        // the amount, 1323 the purpose. The amount is retyped, which replaces what the field
        // holds, so the same call also serves when an existing request is changed.
        d.type(1313, payer);
        d.choose(1312, "DEMOBY2X - ОАО \"Демобанк\"");
        d.type(1306, kDebtor);
        d.retype(1309, amount);
        d.type(1323, purpose);
    }
    // A request made through the journal's New: typed and stored; its ID.
    long NewRequest(const char* payer, const char* amount, const char* purpose) {
        ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
            PickType(d, "29 - Платежное требование");
            d.click(IDOK);
        });
        ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
            TypeRequest(d, payer, amount, purpose);
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        });
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
        // The ID returned is that of the last stored query. Had the save failed, that could be
        // another record, such as a register of type 30, and the type shows it.
        EXPECT_EQ(29, test::lastQuery().type());
        return test::lastQuery().id();
    }
    ROWCOL ColumnTitled(const char* title) {
        for (ROWCOL c = 1; c <= view()->GetColCount(); ++c) {
            CGXStyle style;
            char buffer[1024] = {};
            if (std::string(view()->GetTitle(0, c, buffer, style)) == title) return c;
        }
        return 0;
    }
    // Sorted by ID so that a test can compare the result with a plain vector. A query that can't
    // be sent gives an empty vector, the same as a register without links.
    std::vector<long> Links(long reestr) {
        std::vector<long> ids;
        sql.SetLangCmd(("SELECT QueryID FROM OrnReestrLinks WHERE ReestrID = " + std::to_string(reestr) +
                        " ORDER BY QueryID")
                           .c_str());
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    long id = 0;
                    // For each row result the earlier binding is dropped and id bound anew before
                    // the first Fetch; each Fetch then overwrites id, which is copied out at once.
                    sql.Flush();
                    sql.Bind(&id);
                    while (sql.Fetch())
                        ids.push_back(id);
                }
        return ids;
    }

    // As a member it is set up before SetUp runs and released after TearDown, so it covers the
    // whole test.
    abernyx_test::HostAccountFormats accountFormats;
};

TEST_F(RequestJournal, TwoRequestsAreTypedStoredFoundAndPrinted) {
    OpenAll();
    // The last column is the amount as stored: the form takes a comma or no decimals at all and
    // writes a point and two digits, so "250,5" becomes "250.50".
    const struct {
        const char* payer;
        const char* amount;
        const char* purpose;
        const char* stored;
    } requests[] = {
        {"ООО ПЛАТЕЛЬЩИК", "1500", "ОПЛАТА ПО ДОГОВОРУ 7", "1500.00"},
        // A purpose longer than its first parameter goes on in the second.
        {"ЧУП ВТОРОЙ", "250,5", "ОПЛАТА ПО СЧЕТУ 8 ЗА ТОВАРЫ, ПОСТАВЛЕННЫЕ ПО ДОГОВОРУ ПОСТАВКИ N 15 ОТ 10.01.2026, "
                               "В ТОМ ЧИСЛЕ НДС 20 ПРОЦЕНТОВ. СРОК ОПЛАТЫ ИСТЕК 01.02.2026, ПРЕТЕНЗИЯ N 4", "250.50"},
    };
    std::vector<long> ids;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& r : requests) {
        ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
            PickType(d, "29 - Платежное требование");
            d.click(IDOK);
        });
        ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
            // Opened from the journal, the request may choose its register.
            EXPECT_TRUE(d.isEnabled(1014));
            TypeRequest(d, r.payer, r.amount, r.purpose);
            // F1 opens the request's help.
            d.focus(1313);
            d.press(VK_F1);
            EXPECT_FALSE(ui.helpCalls().empty());
            if (!ui.helpCalls().empty()) {
                EXPECT_NE(-1, ui.helpCalls().back().file.Find("029MARVO.chm"));
            }
            // Enter in a field moves on; it does not store.
            d.focus(1309);
            d.press(VK_RETURN);
            EXPECT_FALSE(d.ended());
            // Drops whatever was shown during typing, so a failure below lists just the messages
            // of the save.
            ui.clearMessages();
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        });
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
        const test::StoredQuery stored = test::lastQuery();
        ASSERT_TRUE(stored.exists()) << Messages();
        EXPECT_EQ(29, stored.type());
        // Status 16 is a prepared query that has not left for the bank; 17, used further down, is
        // one on its way.
        EXPECT_EQ(16, stored.status());
        EXPECT_EQ(r.stored, stored.param("004"));
        EXPECT_EQ(r.payer, stored.param("KorName"));
        // Neither the account nor the sequence was typed: the form supplies both.
        EXPECT_EQ(abernyx_test::kPayerAcc, stored.param("Acc"));
        EXPECT_EQ("22", stored.param("OchPlat"));
        EXPECT_EQ("X", stored.param("X"));
        EXPECT_EQ("ПЛАТЕЖНОЕ ТРЕБОВАНИЕ", stored.param("NPI"));
        const std::string purpose = r.purpose;
        // The cut is at 140 characters, one byte each in code page 1251. The second purpose has
        // 156, so NaznText ends inside the date with "01.02.202" and NaznText1 holds the remaining
        // 16, "6, ПРЕТЕНЗИЯ N 4". The first purpose is shorter and leaves NaznText1 empty.
        EXPECT_EQ(purpose.substr(0, 140), stored.param("NaznText"));
        EXPECT_EQ(purpose.size() > 140 ? purpose.substr(140) : "", stored.param("NaznText1"));
        ids.push_back(stored.id());
    }
    // The number was not typed either: the form offers the next one after the last stored, so the
    // second request's is one higher.
    EXPECT_EQ(std::to_string(std::stol(test::StoredQuery(ids[0]).param("N_plt")) + 1),
              test::StoredQuery(ids[1]).param("N_plt"));

    // Found in the journal.
    ASSERT_EQ(2u, view()->GetRowCount());
    const std::vector<std::string> shown = Column(1);
    for (long id : ids)
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), std::to_string(id)));

    // Printed into the journal's print file.
    ui.clearMessages();
    // Cancel answers the message that the documents are prepared. The print file is written by
    // then and is read from disk below.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 2));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Подготовлено к печати 2 документов")) << Messages();
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    // The print file is in code page 866, while the strings compared with it are in 1251.
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const char* value : {"НА 1500.00 ", "ПЛАТЕЛЬЩИК ООО ПЛАТЕЛЬЩИК ", "НА 250.50 ", "ЗА ОПЛАТА ПО СЧЕТУ 8"})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n" << Cp1251ToUtf8(printed);

    // Outside a register a request does not go to the bank.
    ui.clearMessages();
    // Yes to every question, so a request that stays behind was stopped by the check and not by
    // the answer.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
    WaitLoaded();
    // Other messages may be shown as well, so the refusal is searched for among all of them and
    // not expected at a fixed place.
    bool told = false;
    for (const auto& m : ui.messages())
        told = told || m.text.Find("Данное платежное требование не помещено ни в один реестр") >= 0;
    EXPECT_TRUE(told) << Messages();
    // Just the first row was selected for sending, but neither request may have changed its
    // status.
    for (long id : ids)
        EXPECT_EQ(16, test::StoredQuery(id).status());
}

TEST_F(RequestJournal, ACopyFromTheJournalOpensWithItsAccountAndIsStored) {
    OpenAll();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const test::StoredQuery source(NewRequest("ООО ПЛАТЕЛЬЩИК", "100", "ОПЛАТА ПО ДОГОВОРУ 3"));
    ASSERT_TRUE(source.exists());

    // The journal hands the copy the account by its ID and currency: the form
    // finds the account's IBAN by it, and the copy is stored as typed.
    ui.clearMessages();
    ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
        EXPECT_EQ(CString(abernyx_test::kPayerAcc), d.text(1316));
        EXPECT_EQ(CString("ООО ПЛАТЕЛЬЩИК"), d.text(1313));
        // Field 1013 holds the register's ID; 0 means that the copy belongs to no register.
        EXPECT_EQ(CString("0"), d.text(1013));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
        // A refused OK leaves the dialog open. Without this Cancel its modal loop would go on and
        // SendMessage would not return.
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(1u, view()->GetRowCount());
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    WaitLoaded();
    ASSERT_EQ(2, test::queryCount()) << Messages();
    const test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(source.id(), copy.id());
    EXPECT_EQ(16, copy.status());
    // These have to be equal in source and copy. The document's number is left out because the
    // copy gets the next one, checked below.
    for (const char* name : {"Acc", "KorName", "KorAcc", "004", "NaznText", "MFO1"})
        EXPECT_EQ(source.param(name), copy.param(name)) << name;
    EXPECT_EQ(abernyx_test::kPayerAcc, copy.param("Acc"));
    EXPECT_EQ(std::to_string(std::stol(source.param("N_plt")) + 1), copy.param("N_plt"));
}

TEST_F(RequestJournal, ARequestsRegisterFollowsItsSaveOrStaysAsItWas) {
    // A request already in a prepared register, as the register stored it.
    CLIENT_SQUERY::sQuery reg;
    // A register with an empty list and a count of 0, status 16. Insert gives it the ID used from
    // here on.
    reg.QueryType = 30;
    reg.Account = Account(3012, 12345678, 9);
    reg.Err.Status = 16;
    for (auto [n, v] : {std::pair{"N_plt", "5"}, {"DatePlt", "01.02.2026"}, {"ListReq", ""}, {"CountReq", "0"}})
        reg.InputParams.emplace_back(0, 0, n, CString(v));
    ASSERT_EQ(1, reg.Insert(nullptr, 1));
    OpenAll();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const long id = NewRequest("ООО ПЛАТЕЛЬЩИК", "100", "ОПЛАТА");
    ASSERT_EQ(29, test::lastQuery().type());
    {
        CLIENT_SQUERY::sQuery request = test::StoredQuery(id).record();
        for (sInputParam& p : request.InputParams)
            if (!std::strcmp(p.Name, "IDReestr")) p.Value.Format("%ld", reg.ID);
        // Written past the form on purpose: the request now names the register, while the
        // register's list, count and links don't know the request yet. The next save through the
        // form has to bring them together.
        ASSERT_EQ(1, request.Update(1, nullptr, 1));
    }

    // Changes the request's amount through the journal's Edit and answers Yes when asked about the
    // register. It is used twice, once with the database refusing and once with it accepting.
    auto edit = [&](const char* amount) {
        ui.clearMessages();
        // String 9 asks whether the register may change with the amount: yes.
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
        ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
            EXPECT_EQ(CString(std::to_string(reg.ID).c_str()), d.text(1013));
            d.retype(1309, amount);
            d.click(IDOK);
            if (!d.ended()) d.click(IDCANCEL);
        });
        // The request's row (the register has one too).
        const std::vector<std::string> shown = Column(1);
        // The vector counts from 0 and the grid's rows from 1. An ID that isn't shown gives one
        // more than the vector's size, which the next line catches.
        const auto row = std::find(shown.begin(), shown.end(), std::to_string(id)) - shown.begin() + 1;
        ASSERT_LE(static_cast<size_t>(row), shown.size());
        view()->SetCurrentCell(static_cast<ROWCOL>(row), 1);
        frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
        WaitLoaded();
    };

    // The database refuses the link rows: the save stops, nothing changed.
    ASSERT_EQ(1, Exec("CREATE TRIGGER RefuseLinks BEFORE INSERT ON OrnReestrLinks "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    edit("300");
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages().back().text.Find("Ошибка базы данных")) << Messages();
    // The request is saved before the links are refused, so the old amount shows that the whole
    // save was rolled back, not just its last step.
    EXPECT_EQ("100.00", test::StoredQuery(id).param("004")) << Messages();
    EXPECT_EQ("", test::StoredQuery(reg.ID).param("ListReq"));
    EXPECT_EQ("0", test::StoredQuery(reg.ID).param("CountReq"));
    EXPECT_TRUE(Links(reg.ID).empty());

    // Once the database takes them, request, list, count and links go together.
    ASSERT_EQ(1, Exec("DROP TRIGGER RefuseLinks"));
    edit("300");
    EXPECT_EQ("300.00", test::StoredQuery(id).param("004")) << Messages();
    std::vector<sReqListItem> items;
    ASSERT_EQ(1, GetReqListFromStr(test::StoredQuery(reg.ID).param("ListReq").c_str(), items));
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(id, items[0].ID);
    // The register's list carries each request's amount, so it has to show the new 300 and not the
    // 100 the request was made with.
    EXPECT_EQ(300.0, items[0].Amount.ToDouble());
    EXPECT_EQ("1", test::StoredQuery(reg.ID).param("CountReq"));
    EXPECT_EQ(std::vector<long>{id}, Links(reg.ID));
    // The register's number is copied into the request along with its ID.
    EXPECT_EQ("5", test::StoredQuery(id).param("NReestr"));

    // Deleted from the journal: not while its register is on its way to the
    // bank; from a prepared one it leaves the list, the count and the links.
    auto remove = [&] {
        const std::vector<std::string> shown = Column(1);
        const auto row = std::find(shown.begin(), shown.end(), std::to_string(id)) - shown.begin() + 1;
        ASSERT_LE(static_cast<size_t>(row), shown.size());
        view()->SetCurrentCell(static_cast<ROWCOL>(row), 1);
        view()->SelectRange(CGXRange().SetRows(static_cast<ROWCOL>(row)));
        ui.clearMessages();
        frame->SendMessage(WM_COMMAND, ID_Q_DEL, 0);
        WaitLoaded();
    };
    // Set directly in the table to put the register on its way to the bank. The request itself
    // keeps status 16, so the refusal can come only from its register.
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(reg.ID)));
    remove();
    EXPECT_TRUE(test::StoredQuery(id).exists());
    bool told = false;
    for (const auto& m : ui.messages())
        told = told || m.text.Find("Удаление данного платежного требования не возможно") >= 0;
    EXPECT_TRUE(told) << Messages();
    // Back to prepared: the same command on the same row now has to succeed.
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Status = 16 WHERE ID = " + std::to_string(reg.ID)));
    remove();
    EXPECT_FALSE(test::StoredQuery(id).exists()) << Messages();
    EXPECT_EQ("", test::StoredQuery(reg.ID).param("ListReq"));
    EXPECT_EQ("0", test::StoredQuery(reg.ID).param("CountReq"));
    EXPECT_TRUE(Links(reg.ID).empty());
}

// Follows one request through three saves: into the first register, over to the second, and a move
// back that is refused because the second has left the prepared state.
TEST_F(RequestJournal, ARequestMovedToAnotherRegisterLeavesTheFirstInTheSameSave) {
    auto makeReestr = [&](const char* number) {
        CLIENT_SQUERY::sQuery r;
        r.QueryType = 30;
        r.Account = Account(3012, 12345678, 9);
        r.Err.Status = 16;
        for (auto [n, v] : {std::pair{"N_plt", number}, {"DatePlt", "01.02.2026"}, {"ListReq", ""}, {"CountReq", "0"}})
            r.InputParams.emplace_back(0, 0, n, CString(v));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns the ID.
        EXPECT_EQ(1, r.Insert(nullptr, 1));
        return r.ID;
    };
    const long first = makeReestr("5"), second = makeReestr("6");
    OpenAll();
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    // The register is chosen in the form: the period as offered, then its row.
    auto chooseReestr = [&](test::Dialog& d, long id) {
        // Choosing a register opens two dialogs in turn, the period and then the list. Both
        // handlers must be in place before button 1014 is clicked at the end.
        ui.onDialog(IDD_PERIOD, [](test::Dialog& p) { p.click(IDOK); });
        ui.onDialog(3712, [&](test::Dialog& s) {
            auto* grid = dynamic_cast<CQuerySelectGridWnd*>(CWnd::FromHandlePermanent(s.item(1043)));
            ASSERT_NE(nullptr, grid);
            auto* dlg = dynamic_cast<CQueryMngSelectDlg*>(CWnd::FromHandlePermanent(s.hwnd()));
            // The list fills in the background and its window is disabled meanwhile, so a click
            // before both conditions hold could miss the row.
            s.pumpUntil([&] { return !dlg->IsLoading() && ::IsWindowEnabled(s.hwnd()) != FALSE; });
            // Row 0 is the grid's heading, so 0 can stand for not found.
            ROWCOL row = 0;
            for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r) {
                CGXStyle style;
                char buffer[64] = {};
                // The column with code 1 holds the query's ID. m_Codes counts from 0 and the
                // columns from 1, hence c - 1.
                for (ROWCOL c = 1; c <= grid->GetColCount(); ++c)
                    if (grid->m_Codes[c - 1] == 1 && std::to_string(id) == grid->GetString(r, c, buffer, style))
                        row = r;
            }
            ASSERT_NE(0u, row);
            gx::input::Click(*grid, row, 1);
            s.click(IDOK);
        });
        d.click(1014);
        EXPECT_EQ(CString(std::to_string(id).c_str()), d.text(1013));
    };
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        PickType(d, "29 - Платежное требование");
        d.click(IDOK);
    });
    ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
        TypeRequest(d, "ООО ПЛАТЕЛЬЩИК", "100", "ОПЛАТА");
        chooseReestr(d, first);
        EXPECT_EQ(CString("5"), d.text(1015));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    const long id = test::lastQuery().id();
    ASSERT_EQ(29, test::lastQuery().type());
    EXPECT_EQ(std::to_string(first), test::lastQuery().param("IDReestr"));
    EXPECT_EQ("1", test::StoredQuery(first).param("CountReq"));
    EXPECT_EQ(std::vector<long>{id}, Links(first));

    // This handler replaces the one that typed the request: now just the register is changed, and
    // the other fields stay as stored.
    ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
        chooseReestr(d, second);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    const std::vector<std::string> shown = Column(1);
    const auto row = std::find(shown.begin(), shown.end(), std::to_string(id)) - shown.begin() + 1;
    view()->SetCurrentCell(static_cast<ROWCOL>(row), 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    EXPECT_EQ(std::to_string(second), test::StoredQuery(id).param("IDReestr"));
    EXPECT_EQ("6", test::StoredQuery(id).param("NReestr"));
    // Leaving the first register and entering the second belong to one save, so the first has to
    // be empty again in list, count and links.
    EXPECT_EQ("0", test::StoredQuery(first).param("CountReq"));
    EXPECT_EQ("", test::StoredQuery(first).param("ListReq"));
    EXPECT_TRUE(Links(first).empty());
    EXPECT_EQ("1", test::StoredQuery(second).param("CountReq"));
    EXPECT_EQ(std::vector<long>{id}, Links(second));

    // A register on its way to the bank keeps its request: the move is refused whole.
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(second)));
    ui.clearMessages();
    ui.onDialog(kRequestFrame, [&](test::Dialog& d) {
        // The form lets the other register be chosen; the refusal comes at OK, which leaves the
        // dialog open.
        chooseReestr(d, first);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(static_cast<ROWCOL>(row), 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages().back().text.Find("Платежное требование помещено в реестр")) << Messages();
    // Nothing of the refused move may remain: the request still names the second register, and the
    // first has gained no link.
    EXPECT_EQ(std::to_string(second), test::StoredQuery(id).param("IDReestr"));
    EXPECT_EQ(std::vector<long>{id}, Links(second));
    EXPECT_TRUE(Links(first).empty());
}

} // namespace
} // namespace jt
