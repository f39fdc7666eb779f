// The ribbon journal as a user of the ribbon edition meets it: the host's
// own start-up, logon and task menu, the browser opening a type's node, the
// journal's tab in the main window's ribbon with its filter controls, the
// selection totals in the status bar, and the tabs of two windows.
#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "journal/caldomir/tests/hostsession.h"
#include "testing/installation_db.h"
#include "host/tests/mainwindow.h"
#include "mainframe.h"
#include "platform/commandbars/commandbars.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "core/ostrevan/globaldata.h"
#include "platform/win/codepage.h"
#include "dialogs.h"
#include "querydoc.h"
#include "queryview.h"
#include "platform/win/window/window.h"
#include "resource.h"
#include "journal/soltrevin/ribbonresource.h"
#include "session.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "mail/container.h"
#include "outside/tollivane/mailmessage.h"
#include "testing/testpki.h"
#include "testing/installation.h"
#include "testing/mailsession.h"
#include "testing/journal/journal.h"
#include "testing/layout.h"
#include "platform/win/gdi/screentext.h"
#include "testing/scripted_ui.h"

namespace {

constexpr UINT kPeriodDialog = 1541;
constexpr int kFilterId = 32802, kFilterAcc = 32808, kFilterState = 32809;
constexpr UINT kNewQuery = 2420, kPrintList = 32786, kQuickFilterCommand = 32800;
constexpr UINT kQuickFilter = 1569;
constexpr int kFilterCommand = 32782;
constexpr UINT kExportCommand = 32784, kCopyToAccount = 32792, kAccountChoice = 1554;
constexpr int kAccountChoiceList = 1041;
constexpr int kQuickFilterValue = 1090;

using hosttest::Exec;
using hosttest::Find;

std::string U8(const CString& text) {
    return Cp1251ToUtf8(text.GetString());
}

class RibbonJournal : public hosttest::HostSession {
protected:
    // The ribbon edition's host.
    void SetUp() override {
        StartHost("OrnClientRB");
        ASSERT_NE(nullptr, main->CommandBars());
        ribbon = main->CommandBars()->GetRibbonBar();
        ASSERT_NE(nullptr, ribbon);
        ui.onDialog(kPeriodDialog, [](test::Dialog& d) { d.click(IDOK); });
    }
    void Pump() override { PumpAll(); }
    void PumpAll() { test::Dialog(nullptr).pump(); }
    // A payment order of today of the workstation's user on the demo account
    // in the state, with its amount: the states of its sending come with the
    // exchange, put in here as its owner would.
    void Order(long id, long status, const char* amount) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char today[32] = {};
        std::strftime(today, sizeof today, "%Y-%m-%d %H:%M:%S.000", &local);
        ASSERT_EQ(1,
                  test::OwnerSql("INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Status, "
                                 "Officer, DateTimeIn) VALUES (" +
                                 std::to_string(id) + ", 9, 3012, 12345678, 9, " + std::to_string(status) +
                                 ", " + std::to_string(inst.officer()) + ", '" + today + "')"));
        ASSERT_EQ(
            1, test::OwnerSql("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" +
                              std::to_string(id) + ", 1, '004', '" + amount + "')"));
    }
    // Two orders, 100.00 prepared and 250.50 ready to send.
    void TwoOrders() {
        Order(5, 16, "100.00");
        Order(6, 17, "250.50");
    }
    // Opens the node of the browser's tree whose text begins with text, with Enter.
    CMDIChildWnd* OpenNode(CFrameWnd* browser, const char* under, const char* text) {
        main->MDIActivate(browser);
        CTreeCtrl& tree = TreeOf(browser);
        HTREEITEM parent = Find(tree, tree.GetRootItem(), under);
        EXPECT_NE(nullptr, parent) << U8(under);
        if (!parent) return nullptr;
        HTREEITEM node = Find(tree, tree.GetChildItem(parent), text);
        EXPECT_NE(nullptr, node) << U8(text);
        if (!node) return nullptr;
        tree.SelectItem(node);
        tree.SetFocus();
        gx::input::Press(VK_RETURN);
        PumpAll();
        CMDIChildWnd* journal = main->MDIGetActive();
        return journal == browser ? nullptr : journal;
    }
    // The grid column whose title is the text (0 when none).
    static ROWCOL ColumnTitled(CQueryView* view, const char* title) {
        for (ROWCOL c = 1; c <= view->GetColCount(); ++c) {
            CGXStyle style;
            char buffer[1024] = {};
            if (std::string(view->GetTitle(0, c, buffer, style)) == title) return c;
        }
        return 0;
    }
    // The browser from the task menu, and from it the journal of the first node with the text, read.
    CMDIChildWnd* OpenTypeJournal(const char* text) {
        CMDIChildWnd* browser = RunTask("Навигатор запросов");
        if (!browser) return nullptr;
        CTreeCtrl& tree = TreeOf(browser);
        HTREEITEM node = Find(tree, tree.GetRootItem(), text);
        EXPECT_NE(nullptr, node) << U8(text);
        if (!node) return nullptr;
        tree.SelectItem(node);
        tree.SetFocus();
        gx::input::Press(VK_RETURN);
        PumpAll();
        CMDIChildWnd* journal = main->MDIGetActive();
        if (journal == browser) return nullptr;
        WaitLoaded(journal);
        return journal;
    }
    // The browser from the task menu, and from it the journal of payment orders of the demo account, read.
    CMDIChildWnd* OpenAccountJournal() {
        CFrameWnd* browser = RunTask("Навигатор запросов");
        CMDIChildWnd* journal = browser ? OpenNode(browser, "BY71", "9 - ") : nullptr;
        if (journal) WaitLoaded(journal);
        return journal;
    }
    static CQueryView* ViewOf(CFrameWnd* journal) {
        return static_cast<CQueryView*>(journal->GetActiveView());
    }
    static CQueryDocument* DocOf(CFrameWnd* journal) { return ViewOf(journal)->GetDoc(); }
    // Waits for the journal's loader; the grid then shows what it read.
    void WaitLoaded(CFrameWnd* journal) {
        auto* base = static_cast<CBaseChildFrame*>(journal);
        test::Dialog(journal->GetSafeHwnd()).pumpUntil([&] {
            return !DocOf(journal)->IsLoading() && base->m_bBusy == 0;
        });
        // Its end handled too: a reload asked for while a quiet one read starts only then.
        test::WaitJournalLoaders();
    }
    long DataRows(CFrameWnd* journal) { return static_cast<long>(ViewOf(journal)->GetRowCount()); }
    std::string Cell(CFrameWnd* journal, ROWCOL row, ROWCOL col) {
        CGXStyle style;
        char buffer[1024] = {};
        return Cp1251ToUtf8(ViewOf(journal)->GetString(row, col, buffer, style));
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += U8(m.text) + "\n";
        return all;
    }
    CXTPRibbonTab* TabOf(CFrameWnd* journal) {
        return ribbon->FindTab(reinterpret_cast<DWORD_PTR>(journal->m_hWnd));
    }

    CXTPRibbonBar* ribbon = nullptr;
};

TEST_F(RibbonJournal, TheBrowserOpensItWithItsTabWhoseFiltersReloadTheList) {
    TwoOrders();
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    // The ribbon journal's window, its tab shown and selected in the host's ribbon.
    ASSERT_NE(nullptr, dynamic_cast<CBaseChildFrame*>(journal));
    CXTPRibbonTab* tab = TabOf(journal);
    ASSERT_NE(nullptr, tab);
    EXPECT_TRUE(tab->IsSelected());
    // The ribbon's strip names the selected tab by its caption, a long one whole.
    CTabCtrl& strip = ribbon->GetTabCtrl();
    char shown[256] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = shown;
    item.cchTextMax = sizeof shown;
    ASSERT_TRUE(strip.GetItem(strip.GetCurSel(), &item));
    EXPECT_GT(tab->GetCaption().GetLength(), 15) << "a caption longer than a short string's own room";
    EXPECT_EQ(U8(tab->GetCaption()), U8(shown));
    EXPECT_EQ(2, DataRows(journal));
    EXPECT_EQ(0u, Cell(journal, 1, 3).rfind("9 - "));

    test::Dialog page(tab->GetPage()->m_hWnd);
    // The filter field is the journal's own kind of edit: a copy the kit makes is one too.
    CXTPControl* field = tab->FindControl(kFilterId);
    ASSERT_NE(nullptr, field);
    std::unique_ptr<CXTPControl> copy(field->Clone(TRUE));
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("CXTPControlEditEx", copy->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(60, copy->GetWidth());
    EXPECT_EQ(kFilterId, copy->GetID());
    // An ID typed into the filter field: the list keeps that query only.
    page.type(kFilterId, "6");
    WaitLoaded(journal);
    EXPECT_EQ(6, DocOf(journal)->m_FilterID);
    ASSERT_EQ(1, DataRows(journal));
    EXPECT_EQ("6", Cell(journal, 1, 1));
    // Emptied, the field means no ID.
    page.focus(kFilterId);
    page.press(VK_END);
    page.press(VK_BACK);
    page.press(VK_TAB);
    WaitLoaded(journal);
    EXPECT_EQ(0, DocOf(journal)->m_FilterID);
    EXPECT_EQ(2, DataRows(journal));

    // A state chosen: the queries of that state; the first entry is every state.
    page.choose(kFilterState, "Подготовлен");
    WaitLoaded(journal);
    EXPECT_EQ(16, DocOf(journal)->m_FilterState);
    ASSERT_EQ(1, DataRows(journal));
    EXPECT_EQ("5", Cell(journal, 1, 1));
    page.choose(kFilterState, " - все статусы - ");
    WaitLoaded(journal);
    EXPECT_EQ(-5, DocOf(journal)->m_FilterState);
    EXPECT_EQ(2, DataRows(journal));

    // The account choice names the document's own list, entry n + 1 for its entry n.
    CComboBox* accounts = static_cast<CComboBox*>(CWnd::FromHandle(page.item(kFilterAcc)));
    ASSERT_EQ(static_cast<int>(DocOf(journal)->m_Accounts.size()) + 1, accounts->GetCount());
    CString entry;
    accounts->GetLBText(1, entry);
    EXPECT_EQ(0u, U8(entry).rfind("BY71")) << U8(entry);
    page.choose(kFilterAcc, entry);
    WaitLoaded(journal);
    EXPECT_EQ(DocOf(journal)->m_Accounts[0].Acc, DocOf(journal)->m_FilterAccount);
    EXPECT_EQ(2, DataRows(journal));
    page.choose(kFilterAcc, " - все счета - ");
    WaitLoaded(journal);
    EXPECT_EQ(Account(), DocOf(journal)->m_FilterAccount);
    EXPECT_EQ(2, DataRows(journal));
    EXPECT_TRUE(ui.messages().empty());
}

// An account chosen while the loader holds the list is not lost: the list is
// read again for it once that read ends.
TEST_F(RibbonJournal, AnAccountChosenWhileTheLoaderHoldsTheListIsReadAfterwards) {
    ASSERT_EQ(1, Exec(*sql,
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 260) "
                      "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Status, Officer, "
                      "DateTimeIn) SELECT i, 9, 3012, 12345678, 9, 16, 1, "
                      "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime') FROM n"));
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_EQ(260, DataRows(journal));
    CXTPRibbonTab* tab = TabOf(journal);
    ASSERT_NE(nullptr, tab);
    test::Dialog page(tab->GetPage()->m_hWnd);
    CComboBox* accounts = static_cast<CComboBox*>(CWnd::FromHandle(page.item(kFilterAcc)));
    ASSERT_GT(accounts->GetCount(), 1);
    CString entry;
    accounts->GetLBText(1, entry);
    CQueryDocument* doc = DocOf(journal);
    {
        // The list held while a reload runs, as the loader holds it while it
        // puts rows in: that reload waits for it.
        doc->Lock();
        struct Release {
            CQueryDocument* doc;
            ~Release() { doc->Unlock(); }
        } release{doc};
        ViewOf(journal)->Refresh();
        ASSERT_TRUE(doc->IsLoading());
        page.choose(kFilterAcc, entry);
    }
    WaitLoaded(journal);
    // The view leaves its waiting state when its frame hears of the end of the
    // read made for the account: waited for, not assumed.
    EXPECT_TRUE(test::Dialog(journal->GetSafeHwnd()).pumpUntil([&] {
        return !DocOf(journal)->IsLoading() && !ViewOf(journal)->IsWaiting();
    }));
    EXPECT_EQ(doc->m_Accounts[0].Acc, doc->m_FilterAccount);
    EXPECT_FALSE(ViewOf(journal)->m_RefreshAsked);
    EXPECT_EQ(260, DataRows(journal));
}

// A quiet read of what other programs committed that starts between a
// read's end and the frame's hearing of it leaves the view waiting no longer
// than that read.
TEST_F(RibbonJournal, AReadsEndHeardWhileAQuietReadRunsEndsTheWait) {
    TwoOrders();
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    CQueryDocument* doc = DocOf(journal);
    CQueryView* view = ViewOf(journal);
    view->Refresh();
    ASSERT_TRUE(view->IsWaiting());
    // Its end is posted to the frame; nothing posted is handled meanwhile
    // (what the loader sends to the windows is answered).
    const HWND frame = journal->GetSafeHwnd();
    MSG msg;
    auto waitFor = [](const std::function<bool()>& done) {
        while (!done()) {
            orn::wnd::AnswerSentMessages();
            std::this_thread::yield();
        }
    };
    // The end of this read: an end of the journal's first read may still be
    // queued, and this read may not be held at the list before it ends.
    waitFor([&] {
        return !doc->IsLoading() &&
               ::PeekMessage(&msg, frame, WM_SETFOCUS, WM_SETFOCUS, PM_NOREMOVE) != FALSE;
    });
    {
        // The quiet read held at the list while the end is heard.
        doc->Lock();
        struct Release {
            CQueryDocument* doc;
            ~Release() { doc->Unlock(); }
        } release{doc};
        waitFor([&] { return doc->StartLoad(true); });
        while (::PeekMessage(&msg, frame, WM_SETFOCUS, WM_SETFOCUS, PM_REMOVE))
            ::DispatchMessage(&msg);
        EXPECT_FALSE(view->IsWaiting());
    }
    WaitLoaded(journal);
    EXPECT_FALSE(view->IsWaiting());
    EXPECT_EQ(2, DataRows(journal));
}

TEST_F(RibbonJournal, SelectedAmountsAreCountedAndSummedInTheStatusBar) {
    TwoOrders();
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    CQueryView* view = ViewOf(journal);
    const ROWCOL amount = ColumnTitled(view, "Сумма");
    ASSERT_NE(0u, amount);
    auto* frame = static_cast<CBaseChildFrame*>(journal);
    auto totals = [&] {
        PumpAll();
        CStatusBar* bar = static_cast<CStatusBar*>(journal->GetDlgItem(AFX_IDW_STATUS_BAR));
        return bar && bar->GetCount() > 1 ? bar->GetPaneText(1) : CString("no second pane");
    };
    view->SelectRange(CGXRange(1, amount, 2, amount));
    EXPECT_EQ(CString("Количество: 2  Сумма: 350.50"), totals());
    // One number is no total: the pane empties.
    view->SelectRange(CGXRange(1, amount, 2, amount), FALSE);
    view->SelectRange(CGXRange(1, amount, 1, amount));
    EXPECT_EQ(CString(), totals());
    EXPECT_EQ(CString("Готово!"), frame->GetStatusText());
}

TEST_F(RibbonJournal, EachWindowShowsOnlyItsTabWhileActiveAndTakesItAlongWhenClosed) {
    TwoOrders();
    CFrameWnd* browser = RunTask("Навигатор запросов");
    ASSERT_NE(nullptr, browser);
    CMDIChildWnd* account = OpenNode(browser, "BY71", "9 - ");
    ASSERT_NE(nullptr, account);
    WaitLoaded(account);
    CMDIChildWnd* roubles = OpenNode(browser, "Запросы по рублевым счетам", "9 - ");
    ASSERT_NE(nullptr, roubles);
    ASSERT_NE(account, roubles);
    WaitLoaded(roubles);
    const int tabs = ribbon->GetTabCount();
    ASSERT_NE(nullptr, TabOf(account));
    ASSERT_NE(nullptr, TabOf(roubles));
    main->MDIActivate(account);
    PumpAll();
    EXPECT_TRUE(TabOf(account)->IsVisible() && TabOf(account)->IsSelected());
    EXPECT_FALSE(TabOf(roubles)->IsVisible());
    main->MDIActivate(roubles);
    PumpAll();
    EXPECT_TRUE(TabOf(roubles)->IsSelected());
    EXPECT_FALSE(TabOf(account)->IsVisible());

    // The end of a mail exchange reloads both.
    Order(7, 16, "10.00");
    for (CMDIChildWnd* w : {account, roubles})
        w->PostMessage(0x2607, 0, 0);
    PumpAll();
    WaitLoaded(account);
    WaitLoaded(roubles);
    EXPECT_EQ(3, DataRows(account));
    EXPECT_EQ(3, DataRows(roubles));

    // Closing a window takes its tab only.
    const HWND closed = roubles->m_hWnd;
    roubles->SendMessage(WM_CLOSE);
    PumpAll();
    EXPECT_EQ(nullptr, ribbon->FindTab(reinterpret_cast<DWORD_PTR>(closed)));
    EXPECT_EQ(tabs - 1, ribbon->GetTabCount());
    EXPECT_NE(nullptr, TabOf(account));
    EXPECT_TRUE(ui.messages().empty());
}

// Before any journal the ribbon has nothing to show and the workspace takes
// its place; a journal's tab brings it, with its controls whole and none over
// another, and the last one closed takes it away.
TEST_F(RibbonJournal, TheRibbonStandsWhileAJournalHasItsTabWithItsControlsWhole) {
    auto workspaceTop = [&] {
        CRect work;
        ::GetWindowRect(main->m_hWndMDIClient, &work);
        main->ScreenToClient(&work);
        return work.top;
    };
    EXPECT_FALSE(ribbon->IsWindowVisible());
    EXPECT_EQ(0, workspaceTop());

    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    CXTPRibbonTab* tab = TabOf(journal);
    ASSERT_NE(nullptr, tab);
    EXPECT_TRUE(ribbon->IsWindowVisible());
    EXPECT_GE(workspaceTop(), ribbon->GetHeight());
    // A ribbon wider than the window runs past its right edge (the tests'
    // window is narrower than the groups): nothing may lie over another.
    for (const std::string& fault : test::LayoutFaults(tab->GetPage()->m_hWnd))
        if (fault.find(" outside ") == std::string::npos) ADD_FAILURE() << fault;
    // Each button as wide as its caption where the screen draws it.
    LOGFONT lf{};
    ASSERT_TRUE(::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf));
    int buttons = 0;
    for (CWnd* w = tab->GetPage()->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
        char kind[32] = {};
        ::GetClassName(w->m_hWnd, kind, sizeof kind);
        CString text;
        w->GetWindowText(text);
        const DWORD style = static_cast<DWORD>(w->GetStyle()) & 0x0F;
        // The group's option button shows a mark, not a caption.
        if (CString(kind) != "Button" || style == BS_GROUPBOX || text.IsEmpty() || text == "...") continue;
        CRect r;
        w->GetWindowRect(&r);
        EXPECT_GE(r.Width(), orn::gdi::ScreenTextWidth(lf, text, text.GetLength())) << U8(text);
        ++buttons;
    }
    EXPECT_GE(buttons, 15);

    journal->SendMessage(WM_CLOSE);
    PumpAll();
    EXPECT_FALSE(ribbon->IsWindowVisible());
    EXPECT_EQ(0, workspaceTop());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RibbonJournal, KeysTypedIntoTheRibbonLeaveTheList) {
    TwoOrders();
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    CQueryView* view = ViewOf(journal);
    view->SetCurrentCell(1, 1);
    test::Dialog page(TabOf(journal)->GetPage()->m_hWnd);
    // In the filter field Enter, Delete, "+" and "-" neither open, delete nor release a query
    // (an unexpected form or question would fail the test).
    page.focus(kFilterId);
    for (UINT key : {VK_RETURN, VK_DELETE})
        page.press(key);
    page.pressChar('+');
    page.pressChar('-');
    WaitLoaded(journal); // Enter applies the field's filter: the list is read again
    EXPECT_EQ(2, DataRows(journal));
    EXPECT_TRUE(ui.messages().empty());
    // In the list Delete asks.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view->SetFocus();
    WaitLoaded(journal); // the field's text, left, is the ID filter again: a reload
    gx::input::Press(VK_DELETE);
    PumpAll();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(2, DataRows(journal));
}

// The ribbon journal's search for an amount finds that amount, never one
// whose digits merely hold it (1100.00 for 100).
TEST_F(RibbonJournal, AnAmountSearchedFindsThatAmountOnly) {
    TwoOrders();
    Order(8, 16, "1100.00");
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_EQ(3, DataRows(journal));
    CQueryView* view = ViewOf(journal);
    const ROWCOL amount = ColumnTitled(view, "Сумма");
    ASSERT_NE(0u, amount);
    view->SetCurrentCell(1, amount);
    ui.onDialog(kQuickFilter, [](test::Dialog& d) {
        d.type(kQuickFilterValue, "100");
        d.click(IDOK);
    });
    journal->SendMessage(WM_COMMAND, kQuickFilterCommand, 0);
    WaitLoaded(journal);
    ASSERT_EQ(1, DataRows(journal));
    EXPECT_EQ("5", Cell(journal, 1, 1));
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

// A signing the module refuses takes the signature off the query again; when
// that fails too, the user is told and the error log keeps it (the refused
// signature would stay with the query unseen).
TEST_F(RibbonJournal, ASignatureThatCannotBeTakenOffIsToldAndLogged) {
    TwoOrders();
    const std::string module = std::string(inst.path("Jorrinth.so"));
    std::filesystem::remove(module);
    std::filesystem::copy_file(RAVENTHAL_CODESIGNER_MODULE, module);
    ::setenv("RAVENTHAL_SIGN_CODE", "-5", 1);
    ASSERT_EQ(1, Exec(*sql, "UPDATE OrnQueryTypes SET MailCode = 'PLATSEND' WHERE QueryType = 9"));
    // The signatures can be read but no longer deleted.
    ASSERT_EQ(1, Exec(*sql, "ALTER TABLE OrnQuerySign RENAME TO OrnQuerySignKept"));
    ASSERT_EQ(1, Exec(*sql, "CREATE VIEW OrnQuerySign AS SELECT DISTINCT * FROM OrnQuerySignKept"));
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    CQueryView* view = ViewOf(journal);
    view->SetFocus();
    view->SetCurrentCell(1, 1);
    ASSERT_EQ("5", Cell(journal, 1, 1));
    gx::input::Press(VK_OEM_PLUS, '+', false, true);
    PumpAll();
    WaitLoaded(journal);
    ::unsetenv("RAVENTHAL_SIGN_CODE");
    EXPECT_EQ(16, test::StoredQuery(5).status());
    EXPECT_FALSE(ui.messages().empty());
    const std::string log = inst.dir().read("error.log");
    EXPECT_NE(std::string::npos, log.find("CQueryView::DeleteSign")) << Cp1251ToUtf8(log) << Messages();
}

// Without the input filter the ribbon journal of an account asks for no
// period and shows the queries up to the operational date; its title is the
// type's name. Awaiting processing (71), the query's context menu offers to
// process it while the ribbon's edit command keeps its text.
TEST_F(RibbonJournal, AnAccountsJournalWithoutTheInputFilterAndAQueryAwaitingProcessing) {
    Order(5, 71, "100.00");
    GetGlobalData()->NotShowInputFilter = 1;
    ui.onDialog(kPeriodDialog, [](test::Dialog& d) {
        ADD_FAILURE() << "no period is asked for";
        d.click(IDCANCEL);
    });
    CFrameWnd* browser = RunTask("Навигатор запросов");
    ASSERT_NE(nullptr, browser);
    CMDIChildWnd* journal = OpenNode(browser, "BY71", "9 - ");
    GetGlobalData()->NotShowInputFilter = 0;
    ASSERT_NE(nullptr, journal);
    WaitLoaded(journal);
    EXPECT_EQ(GetGlobalData()->OperDate, DocOf(journal)->m_DateTo);
    EXPECT_EQ(0, TabOf(journal)->GetCaption().Find("Платежное поручение"));
    EXPECT_EQ(-1, TabOf(journal)->GetCaption().Find("по счету"));
    ASSERT_EQ(1, DataRows(journal));

    std::vector<std::string> items;
    orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            char text[128] = {};
            ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        return 0u;
    });
    ViewOf(journal)->SetCurrentCell(1, 1);
    gx::input::RightClick(*ViewOf(journal), 1, 1);
    orn::menu::SetPopupChooser(nullptr);
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), std::string("Обработать\tEnter")));
    main->SendMessage(WM_IDLEUPDATECMDUI);
    CXTPControl* edit = TabOf(journal)->FindControl(2425);
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(CString("Редактировать"), edit->GetCaption());
    EXPECT_TRUE(edit->GetEnabled());
}

// The ribbon's parameters button keeps to the view right as the menu does:
// greyed on another officer's order of a type the user may list but not
// view, whose command then opens nothing; his own order's opens.
TEST_F(RibbonJournal, TheParametersButtonKeepsToTheViewRight) {
    Order(5, 16, "100.00");
    Order(6, 16, "250.50");
    ASSERT_EQ(1, Exec(*sql, "UPDATE OrnQuery SET Officer = 2 WHERE ID = 6"));
    ASSERT_EQ(1,
              Exec(*sql, "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES "
                         "(1, 9, 1, 0, 0)"));
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_EQ(2, DataRows(journal));
    CQueryView* view = ViewOf(journal);
    for (ROWCOL row = 1; row <= 2; ++row) {
        CLIENT_SQUERY::sQuery q;
        ASSERT_TRUE(DocOf(journal)->GetQuery(view->RowToIndex(row), &q));
        SCOPED_TRACE(q.ID);
        main->MDIActivate(journal);
        view->SetCurrentCell(row, 1);
        EXPECT_EQ(q.ID == 5, hosttest::Enabled(*view, ID_RIBBON_INOUT_PARAMS));
        journal->SendMessage(WM_COMMAND, ID_RIBBON_INOUT_PARAMS, 0);
        PumpAll();
        CMDIChildWnd* opened = main->MDIGetActive();
        EXPECT_EQ(q.ID == 5, opened != journal);
        if (opened && opened != journal) {
            opened->DestroyWindow();
            PumpAll();
        }
    }
}

// The filter group's option button opens the filter sheet, whose Help
// command opens the application's help and leaves the sheet open.
TEST_F(RibbonJournal, TheFilterButtonOpensTheSheetWhoseHelpLeavesItOpen) {
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    bool shown = false;
    ui.onDialog("Фильтр", [&](test::Dialog& d) {
        shown = true;
        ::SendMessage(d.hwnd(), WM_COMMAND, 0xE146, 0);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(1u, ui.helpCalls().size());
        d.click(IDCANCEL);
    });
    test::Dialog(TabOf(journal)->GetPage()->m_hWnd).click(kFilterCommand);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui.messages().empty());
}

// A journal of one type holds no account list: its account choice lists the
// accounts, and only its first entry (every account) changes anything.
TEST_F(RibbonJournal, AOneTypeJournalsAccountChoiceFiltersNothing) {
    // The letters to the bank: a type of no account, at the tree's root.
    CMDIChildWnd* journal = OpenTypeJournal("201 - ");
    ASSERT_NE(nullptr, journal);
    ASSERT_TRUE(DocOf(journal)->m_Accounts.empty());
    test::Dialog page(TabOf(journal)->GetPage()->m_hWnd);
    CComboBox* accounts = static_cast<CComboBox*>(CWnd::FromHandle(page.item(kFilterAcc)));
    ASSERT_GT(accounts->GetCount(), 1);
    CString entry;
    accounts->GetLBText(1, entry);
    page.choose(kFilterAcc, entry);
    WaitLoaded(journal);
    EXPECT_EQ(Account(), DocOf(journal)->m_FilterAccount);
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

// A date that does not exist, typed into the search by a date column, is
// told and the focus stays in the field.
TEST_F(RibbonJournal, AnImpossibleDateInTheSearchKeepsTheFocusInItsField) {
    TwoOrders();
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    const auto& params = DocOf(journal)->m_Lists.Params;
    size_t date = 0;
    while (date < params.size() && params[date].Format != "D")
        ++date;
    ASSERT_LT(date, params.size());
    ViewOf(journal)->SetCurrentCell(1, static_cast<ROWCOL>(11 + date));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    bool shown = false;
    ui.onDialog(kQuickFilter, [&](test::Dialog& d) {
        shown = true;
        d.type(kQuickFilterValue, "31022026");
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Неверное значение даты!"), ui.messages()[0].text);
        EXPECT_EQ(d.item(kQuickFilterValue), ::GetFocus());
        d.click(IDCANCEL);
    });
    journal->SendMessage(WM_COMMAND, kQuickFilterCommand, 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(2, DataRows(journal));
}

// The ribbon journal's export writes a query's currency only under the bank's
// setting 31 (in IBAN mode), where the journal writes it without that setting.
TEST_F(RibbonJournal, TheExportWritesNoCurrencyWithoutTheBanksSetting) {
    TwoOrders();
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_EQ(0, DocOf(journal)->m_BankSetting31);
    GetGlobalData()->IbanMode = 1;
    ViewOf(journal)->SetCurrentCell(1, 1);
    ViewOf(journal)->SelectRange(CGXRange().SetRows(1));
    const CString path = inst.path("out.txt");
    ui.answerFile(path);
    ui.answer(IDOK);
    journal->SendMessage(WM_COMMAND, kExportCommand, 0);
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(0u, text.find("***** ^Type=9^ ^Acc=")) << Cp1251ToUtf8(text);
    EXPECT_EQ(std::string::npos, text.find("Curr=")) << Cp1251ToUtf8(text);
}

// The account choice of "Копия в иной счёт" keeps the order the accounts
// come in, where the journal sorts them (here by IBAN, the other way round).
TEST_F(RibbonJournal, TheAccountChoiceOfACopyKeepsTheAccountsOrder) {
    ASSERT_EQ(1, Exec(*sql,
                      "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, "
                      "ClientCode, Name) VALUES (3012, 11111111, 1, 933, 'BY99DEMO30120011111111100933', 1, "
                      "1, 'Второй')"));
    TwoOrders();
    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    std::vector<std::string> shown;
    ui.onDialog(kAccountChoice, [&](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(kAccountChoiceList)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            shown.push_back(U8(list->GetItemText(i, 0)).substr(0, 4));
        d.click(IDCANCEL);
    });
    CQueryView* view = ViewOf(journal);
    view->SetFocus();
    view->SetCurrentCell(1, 1);
    journal->SendMessage(WM_COMMAND, kCopyToAccount, 0);
    EXPECT_EQ((std::vector<std::string>{"BY99", "BY71"}), shown);
}

// Subscriptions (type 10): an analytic code without a name shows as its
// number, -1 too, and a condition on a yes/no parameter lets every query pass.
TEST_F(RibbonJournal, ACodeWithoutANameShowsItsNumberAndYesNoConditionsPassAll) {
    ASSERT_EQ(1, Exec(*sql, "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) VALUES "
                            "(11, 10, 16, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')), "
                            "(12, 10, 16, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))"));
    ASSERT_EQ(1, Exec(*sql, "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES "
                            "(11, 1, 'PeriodSend', '-1'), (11, 2, 'IsAdd', '1'), "
                            "(12, 1, 'PeriodSend', '-1'), (12, 2, 'IsAdd', '0')"));
    CMDIChildWnd* journal = OpenTypeJournal("10 - ");
    ASSERT_NE(nullptr, journal);
    ASSERT_EQ(2, DataRows(journal));
    CQueryView* view = ViewOf(journal);
    const ROWCOL period = ColumnTitled(view, "Период рассылки"), yes = ColumnTitled(view, "Подписаться");
    ASSERT_NE(0u, period);
    ASSERT_NE(0u, yes);
    EXPECT_EQ("-1", Cell(journal, 1, period));
    view->SetCurrentCell(1, yes);
    ui.onDialog(kQuickFilter, [](test::Dialog& d) {
        d.type(kQuickFilterValue, "Да");
        d.click(IDOK);
    });
    journal->SendMessage(WM_COMMAND, kQuickFilterCommand, 0);
    WaitLoaded(journal);
    const auto& conds = DocOf(journal)->m_Lists.Conds;
    EXPECT_EQ(1, std::count_if(conds.begin(), conds.end(),
                               [](const auto& c) { return c.Compare == "=" && c.Value == "Да"; }));
    EXPECT_EQ(2, DataRows(journal));
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

// The class broker finds the query manager in the ribbon module by its name
// only; any other name leaves the caller's values as they were.
TEST_F(RibbonJournal, TheRibbonModuleOffersItsQueryManagerByName) {
    HMODULE module = LoadLibrary("Soltrevin.dll");
    ASSERT_NE(nullptr, module);
    using PFN_CLASSINFO = void (*)(CString, CRuntimeClass*&, CString*);
    auto info = reinterpret_cast<PFN_CLASSINFO>(GetProcAddress(module, "ClassInfo"));
    ASSERT_NE(nullptr, info);
    CRuntimeClass* found = nullptr;
    CString description = "как было";
    info("CQueryDocument", found, &description);
    EXPECT_EQ(nullptr, found);
    EXPECT_EQ(CString("как было"), description);
    info("CQueryMng", found, &description);
    ASSERT_NE(nullptr, found);
    EXPECT_STREQ("CQueryMng", found->m_lpszClassName);
    EXPECT_EQ(CString("Класс работы с запросами"), description);
    FreeLibrary(module);
}

// The payment order from the ribbon: "Новый запрос" opens its form, typed
// key by key; it is found in the list, printed into the print file, changed
// with Enter, allowed to go with "+", taken to the bank by the mail session
// and its answer comes back.
TEST_F(RibbonJournal, APaymentOrderIsTypedPrintedChangedSentAndAnsweredFromTheRibbon) {
    test::Installation& installation = inst;
    installation.writeIni("forms\\forms.ini", "forms", "9", "plat.txt");
    installation.writeFile("forms/plat.txt", "ПОРУЧЕНИЕ N <N_plt> НА <004         > ПОЛУЧАТЕЛЬ "
                                             "<KorName             >\r\n");
    installation.writeFile("tmp/.keep", "");
    installation.writeIni("kvmain.ini", "options", "tmp_dir",
                          (std::string(installation.path("tmp")) + "/").c_str());
    // The real crypto service and payment-instruction module: the officer's
    // key signs, the bank opens the order with its own, checks the signature
    // and answers it accepted.
    test::LoopbackBank bank{installation.dir().native()};
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{installation, "officer"};
    test::UseOfficer(installation, officer);
    test::SetClientPassport(*sql, "Vespiran.dll");
    test::PointClientAt(bank);
    // The officers' keys and the type's mail codes are the administrator's.
    ASSERT_EQ(1, test::AdminSql("UPDATE Officers SET KeyName = 'DEMO'"));
    ASSERT_EQ(1, test::AdminSql("UPDATE OrnQueryTypes SET MailCode = 'PLATSEND', ShortText3 = 'PLATANS', "
                                "Option1 = 1, Option2 = 1 WHERE QueryType = 9"));
    std::string subject;
    std::atomic<int> verified{0};
    bank.OnReceive([&](const std::string& raw) {
        CMailMessage m;
        if (!m.Parse(raw) || m.m_Attachments.empty()) return;
        subject = m.m_sSubject.GetString();
        long id = 0;
        char code[32] = {};
        if (std::sscanf(subject.c_str(), "%31s %ld", code, &id) != 2) return;
        const auto& d = m.m_Attachments[0].Data;
        brennox::Container c;
        if (!brennox::ReadContainer(std::string(d.begin(), d.end()), c)) return;
        const std::string plain = test::peer::OpenEnvelope(c.encrypted, ca.bank());
        if (plain.empty() ||
            !test::peer::VerifyDetached(plain, c.signature, ca.officer(1).certPem, ca.certPem()))
            return;
        ++verified;
        const std::string answer = test::Bound("^Result=Принято^", id, 12);
        const std::string envelope =
            test::peer::MakeEnvelope(answer, ca.officer(1).certPem, test::kBankClient, test::kDemoClient);
        const std::string sealed = brennox::WriteContainer(envelope, static_cast<uint32_t>(answer.size()),
                                                           test::peer::SignDetached(answer, ca.bank()));
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example",
                                           "PLATANS " + std::to_string(id) + " 12 0 0", "",
                                           {{"a.cod", sealed}}));
    });

    CMDIChildWnd* journal = OpenAccountJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_EQ(0, DataRows(journal));
    CQueryView* view = ViewOf(journal);
    view->SetFocus();

    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(140, [&](test::Dialog& d) {
        abernyx_test::TypeOrder(d, "1500,5");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    test::Dialog(TabOf(journal)->GetPage()->m_hWnd).click(kNewQuery);
    WaitLoaded(journal);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1500.50", stored.param("004"));
    ASSERT_EQ(1, DataRows(journal));
    EXPECT_EQ(std::to_string(stored.id()), Cell(journal, 1, 1));

    // Printed into the print file, not to the printer.
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view->SetCurrentCell(1, 1);
    view->SelectRange(CGXRange().SetRows(1));
    journal->SendMessage(WM_COMMAND, kPrintList, 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Подготовлено к печати 1 документов"));
    std::ifstream in(orn::path::NativeString(view->m_PrintListPath), std::ios::binary);
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_NE(std::string::npos, printed.find("НА 1500.50 ")) << Cp1251ToUtf8(printed);

    // Changed with Enter in the list.
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(140, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1500.50"), d.text(1009));
        d.retype(1009, "200");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    view->SetFocus();
    view->SetCurrentCell(1, 1);
    gx::input::Press(VK_RETURN);
    PumpAll();
    WaitLoaded(journal);
    EXPECT_EQ("200.00", test::StoredQuery(stored.id()).param("004"));

    // "+" signs it and lets it go; the session takes it to the bank and the next one brings the answer.
    view->SetFocus();
    view->SetCurrentCell(1, 1);
    gx::input::Press(VK_OEM_PLUS, '+', false, true);
    PumpAll();
    WaitLoaded(journal);
    ASSERT_EQ(17, test::StoredQuery(stored.id()).status())
        << U8(ui.messages().empty() ? CString() : ui.messages()[0].text);
    test::RunMailSession();
    EXPECT_EQ(1, verified.load());
    EXPECT_EQ(0u, subject.find("PLATSEND " + std::to_string(stored.id()) + " "))
        << subject << Cp1251ToUtf8(installation.dir().read("mail.log")) << Messages();
    test::RunMailSession();
    EXPECT_EQ(12, test::StoredQuery(stored.id()).status());
    EXPECT_TRUE(bank.Mailbox().empty());
}

} // namespace
