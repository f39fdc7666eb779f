// The document browser: its tree model's counts, texts, groups and keys from
// a small fixture, and the browser as a user opens it from the host's task
// menu: the tree of the day's queries, a type's node opening its journal
// once, and the journal's end releasing the module it came from.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "testing/heldstep.h"
#include "browsermodel.h"
#include "hostsession.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "pluginlib/passport.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

// ------------------------------------------------------------------ the model

sQueryType Type(long number, const char* name, long journal, const char* mode = "") {
    sQueryType t;
    t.QueryType = number;
    std::snprintf(t.Name, sizeof t.Name, "%s", name);
    std::snprintf(t.Mode, sizeof t.Mode, "%s", mode);
    t.AccountKind = journal;
    return t;
}

const Account kMain(3012, 12345678, 9), kCurrency(3014, 12345678, 5), kSpare(3012, 87654321, 1);

// Two payment orders on the main rouble account, a currency order on the
// currency account and two read-only certificates of the day; the main and
// the currency account share a description, only the main one has a service centre.
BrowserModel Fixture(int groupType, int unite) {
    BrowserModel m;
    m.types = {Type(9, "Платежное поручение", 1), Type(18, "Поручение в валюте", 2), Type(201, "Письмо", 0),
               Type(202, "Справка", 0, "ReadOnly"), Type(203, "Заявление", 0)};
    m.today = {{9, kMain}, {9, kMain}, {18, kCurrency}, {202, Account()}, {202, Account()}};
    m.awaiting = 4;
    m.groupType = groupType;
    m.unite = unite;
    m.Build({{kMain, 1, "Основной", "5", "", 933},
             {kCurrency, 0, "Основной", "", "", 840},
             {kSpare, 1, "", "", "", 933}});
    return m;
}

std::string Texts(const std::vector<std::unique_ptr<sBrowserNode>>& nodes) {
    std::string out;
    for (const auto& n : nodes)
        out += std::string(n->text.GetString()) + "|";
    return out;
}

const sBrowserNode* Child(const sBrowserNode& node, long type) {
    for (const auto& c : node.children)
        if (c->queryType == type) return c.get();
    return nullptr;
}

TEST(BrowserModel, NodesCountTheDayQueriesTheyCoverAndReadOnlyTypesComeLast) {
    BrowserModel m = Fixture(0, 0);
    EXPECT_EQ("ЗАПРОСЫ ЗА СЕГОДНЯ (5)|Все запросы|Запросы ожидающие обработки (4)|"
              "Запросы по рублевым счетам (2)|Запросы по валютным счетам (1)|"
              " - рубли Основной (2)| - валюта Основной (1)| - рубли |"
              "201 - Письмо|203 - Заявление|202 - Справка (2)(Просмотр)|",
              Texts(m.roots));
    // Under R the type counts over every account; under an account, on that account only.
    EXPECT_EQ("9 - Платежное поручение (2)|", Texts(m.roots[3]->children));
    EXPECT_EQ("9 - Платежное поручение (2)|", Texts(m.roots[5]->children));
    EXPECT_EQ("9 - Платежное поручение|", Texts(m.roots[7]->children));
    EXPECT_EQ(1, Child(*m.roots[6], 18)->count);
    EXPECT_EQ('q', m.KindOfType(201));
    EXPECT_EQ(0, m.KindOfType(777));
}

TEST(BrowserModel, GroupsGatherAccountsByKeyInByteOrderAndTheRestAsTheUniteFlagSays) {
    struct Case {
        int groupType, unite;
        const char* roots; // after A, Q, U, R, V and before the q nodes
    } cases[] = {
        {1, 1, "Основной (3)|Без группы|"},
        {1, 0, "Основной (3)| - рубли |"},
        {2, 1, "ЦБУ № 5 (2)|Без группы (1)|"},
        {2, 0, "ЦБУ № 5 (2)| - валюта Основной (1)| - рубли |"},
    };
    for (const Case& c : cases) {
        BrowserModel m = Fixture(c.groupType, c.unite);
        std::string middle;
        for (size_t i = 5; i < m.roots.size() && m.roots[i]->kind != 'q'; ++i)
            middle += std::string(m.roots[i]->text.GetString()) + "|";
        EXPECT_EQ(c.roots, middle) << c.groupType << "/" << c.unite;
        const sBrowserNode& group = *m.roots[5];
        ASSERT_EQ('G', group.kind);
        // The accounts of a group carry their own type nodes.
        EXPECT_EQ(&group, group.children.front()->parent);
        EXPECT_EQ("9 - Платежное поручение (2)|", Texts(group.children.front()->children));
    }
    // The state key of a service-centre group begins with the formatted key.
    BrowserModel m = Fixture(2, 0);
    EXPECT_EQ(CString("ЦБУ № 5_0_G_0"), BrowserModel::NodeKey(*m.roots[5]));
    EXPECT_EQ(CString("_202_q_0"), BrowserModel::NodeKey(*m.roots.back()));
}

TEST(BrowserModel, NoQueryOfTheDayLeavesEveryNodeWithItsBaseText) {
    BrowserModel m = Fixture(0, 0);
    m.today.clear();
    m.awaiting = 0;
    m.Build({});
    EXPECT_EQ("ЗАПРОСЫ ЗА СЕГОДНЯ|Все запросы|Запросы ожидающие обработки|Запросы по рублевым счетам|"
              "Запросы по валютным счетам|201 - Письмо|203 - Заявление|202 - Справка(Просмотр)|",
              Texts(m.roots));
}

// ------------------------------------------------------------------ as a user

void WaitForLoaders() {
    test::WaitJournalLoaders();
}

using hosttest::Exec;
using hosttest::Find;

class Browser : public hosttest::HostSession {
protected:
    void SetUp() override { StartHost(); }
    void Pump() override { WaitForLoaders(); }
};

TEST_F(Browser, TheTreeShowsTheDayQueriesAndATypeNodeOpensItsJournalOnce) {
    ASSERT_EQ(1, Exec(*sql, "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) VALUES "
                            "(1, 201, 16, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')), "
                            "(2, 201, 30, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))"));
    CFrameWnd* browser = RunTask("Навигатор запросов");
    ASSERT_NE(nullptr, browser);
    EXPECT_EQ(CString("Навигатор запросов"), browser->GetTitle());
    CTreeCtrl& tree = TreeOf(browser);
    HTREEITEM letters = Find(tree, tree.GetRootItem(), "201 - ");
    ASSERT_NE(nullptr, letters);
    EXPECT_EQ(CString("201 - Письмо в банк (2)"), tree.GetItemText(letters));
    // The day's node counts both; the awaiting node the one in state 30, read on the browser's own
    // connection.
    EXPECT_NE(nullptr, Find(tree, tree.GetRootItem(), "ЗАПРОСЫ ЗА СЕГОДНЯ (2)"));
    EXPECT_NE(nullptr, Find(tree, tree.GetRootItem(), "Запросы ожидающие обработки (1)"));

    // Enter on the node opens the journal of letters, after the period the user confirms.
    int periods = 0;
    ui.onDialog(IDD_PERIOD, [&](test::Dialog& d) {
        ++periods;
        d.click(IDOK);
    });
    tree.SelectItem(letters);
    tree.SetFocus();
    gx::input::Press(VK_RETURN);
    Pump();
    CMDIChildWnd* journal = main->MDIGetActive();
    ASSERT_NE(nullptr, journal);
    ASSERT_NE(browser, journal);
    EXPECT_EQ(1, periods);
    // Enter again only brings the open journal forward.
    main->MDIActivate(browser);
    tree.SetFocus();
    gx::input::Press(VK_RETURN);
    Pump();
    EXPECT_EQ(1, periods);
    EXPECT_EQ(journal, main->MDIGetActive());
    // Once the journal is closed, the node opens a new one.
    journal->SendMessage(WM_CLOSE);
    Pump();
    main->MDIActivate(browser);
    tree.SetFocus();
    gx::input::Press(VK_RETURN);
    Pump();
    EXPECT_EQ(2, periods);
    const HWND letterJournal = main->MDIGetActive()->GetSafeHwnd();
    // With the journal of all queries beside it, Ctrl+X closes both and leaves the browser.
    main->MDIActivate(browser);
    HTREEITEM all = Find(tree, tree.GetRootItem(), "Все запросы");
    ASSERT_NE(nullptr, all);
    tree.SelectItem(all);
    tree.SetFocus();
    gx::input::Press(VK_RETURN);
    Pump();
    const HWND allJournal = main->MDIGetActive()->GetSafeHwnd();
    ASSERT_NE(browser->GetSafeHwnd(), allJournal);
    ASSERT_NE(letterJournal, allJournal);
    main->MDIActivate(browser);
    tree.SetFocus();
    gx::input::Press('X', 0, true);
    Pump();
    EXPECT_FALSE(::IsWindow(letterJournal));
    EXPECT_FALSE(::IsWindow(allJournal));
    EXPECT_EQ(browser, main->MDIGetActive());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Browser, TheDayCountsEveryQueryOfADayOfManyQueries) {
    // More queries of the day than the browser reads at a time: two pieces whole.
    ASSERT_EQ(1, Exec(*sql, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                            "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) SELECT i, 201, "
                            "16, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime') FROM n"));
    CFrameWnd* browser = RunTask("Навигатор запросов");
    ASSERT_NE(nullptr, browser);
    CTreeCtrl& tree = TreeOf(browser);
    EXPECT_NE(nullptr, Find(tree, tree.GetRootItem(), "ЗАПРОСЫ ЗА СЕГОДНЯ (2000)"));
    EXPECT_NE(nullptr, Find(tree, tree.GetRootItem(), "201 - Письмо в банк (2000)"));
    EXPECT_TRUE(ui.messages().empty());
}

// The browser's refresh held once it has read, until let go; the held one wakes window.
test::HeldStep g_browserRead;
void HoldBrowserRefresh() {
    g_browserRead.Hold();
}

// A refresh asked for while the tree is read (F5, a grouping chosen) is not
// lost: the tree is read again once that read ends, as asked.
TEST_F(Browser, ARefreshAskedWhileTheTreeIsReadReadsItAgainAfterwards) {
    CFrameWnd* browser = RunTask("Навигатор запросов");
    ASSERT_NE(nullptr, browser);
    CTreeCtrl& tree = TreeOf(browser);
    ASSERT_NE(nullptr, Find(tree, tree.GetRootItem(), "ЗАПРОСЫ ЗА СЕГОДНЯ"));
    EXPECT_EQ(nullptr, Find(tree, tree.GetRootItem(), "ЗАПРОСЫ ЗА СЕГОДНЯ (1)"));
    HMODULE module = LoadLibrary("Caldomir.dll");
    ASSERT_NE(nullptr, module);
    auto setHook = reinterpret_cast<void (*)(void (*)())>(GetProcAddress(module, "SetBrowserReadHook"));
    ASSERT_NE(nullptr, setHook);
    struct Release {
        void (*setHook)(void (*)());
        HMODULE module;
        ~Release() {
            setHook(nullptr);
            g_browserRead.LetGo();
            FreeLibrary(module);
        }
    } release{setHook, module};
    HWND view = ::GetDlgItem(browser->GetSafeHwnd(), AFX_IDW_PANE_FIRST);
    auto* frame = static_cast<CBaseChildFrame*>(browser);
    // A refresh started (F5) and held once it has read; let go, and what shows once done.
    auto hold = [&] {
        g_browserRead.Arm(browser->GetSafeHwnd());
        setHook(HoldBrowserRefresh);
        ::SendMessage(view, WM_COMMAND, 32771, 0);
        test::Dialog(browser->GetSafeHwnd()).pumpUntil([] { return g_browserRead.held.load(); });
        return g_browserRead.held.load();
    };
    auto letGoAndFind = [&](const char* text) {
        setHook(nullptr);
        g_browserRead.LetGo();
        test::Dialog(browser->GetSafeHwnd()).pumpUntil([&] {
            return frame->GetStatusText() == "Готово!" && Find(tree, tree.GetRootItem(), text) != nullptr;
        });
        EXPECT_EQ(CString("Готово!"), frame->GetStatusText());
        return Find(tree, tree.GetRootItem(), text);
    };

    // F5 again after a query came in.
    ASSERT_TRUE(hold());
    ASSERT_EQ(1, Exec(*sql,
                      "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) VALUES (1, 201, 16, "
                      "1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))"));
    ::SendMessage(view, WM_COMMAND, 32771, 0);
    EXPECT_NE(nullptr, letGoAndFind("ЗАПРОСЫ ЗА СЕГОДНЯ (1)"));

    // A grouping chosen: the tree read again comes grouped so.
    ASSERT_TRUE(hold());
    ui.onDialog(191, [](test::Dialog& d) {
        d.click(1003);
        d.click(IDOK);
    });
    ::SendMessage(view, WM_COMMAND, 32774, 0);
    HTREEITEM group = letGoAndFind("ООО \"Демо\"");
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(nullptr, tree.GetParentItem(group));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Browser, TheTreeReopensAsItWasLeft) {
    CFrameWnd* browser = RunTask("Навигатор запросов");
    ASSERT_NE(nullptr, browser);
    CTreeCtrl& tree = TreeOf(browser);
    HTREEITEM roubles = Find(tree, tree.GetRootItem(), "Запросы по рублевым счетам");
    ASSERT_NE(nullptr, roubles);
    EXPECT_EQ(0u, tree.GetItemState(roubles, TVIS_EXPANDED) & TVIS_EXPANDED);
    tree.Expand(roubles, TVE_EXPAND);
    HTREEITEM order = tree.GetChildItem(roubles);
    ASSERT_NE(nullptr, order);
    const CString chosen = tree.GetItemText(order);
    tree.SelectItem(order);
    browser->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(nullptr, main->MDIGetActive());

    browser = RunTask("Навигатор запросов");
    ASSERT_NE(nullptr, browser);
    CTreeCtrl& again = TreeOf(browser);
    roubles = Find(again, again.GetRootItem(), "Запросы по рублевым счетам");
    ASSERT_NE(nullptr, roubles);
    EXPECT_NE(0u, again.GetItemState(roubles, TVIS_EXPANDED) & TVIS_EXPANDED);
    ASSERT_NE(nullptr, again.GetSelectedItem());
    EXPECT_EQ(chosen, again.GetItemText(again.GetSelectedItem()));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Browser, GroupingByDescriptionGathersTheAccountsUnderTheirDescription) {
    CFrameWnd* browser = RunTask("Навигатор запросов");
    ASSERT_NE(nullptr, browser);
    CTreeCtrl& tree = TreeOf(browser);
    EXPECT_NE(nullptr, Find(tree, tree.GetRootItem(), "BY71"));
    HWND view = ::GetDlgItem(browser->GetSafeHwnd(), AFX_IDW_PANE_FIRST);

    // The demo organisation's bank has no grouping in its context menu.
    std::vector<std::string> items;
    orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            char text[128] = {};
            ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        return 0u;
    });
    NMHDR click{tree.GetSafeHwnd(), 1001, NM_RCLICK};
    ::SendMessage(view, WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&click));
    orn::menu::SetPopupChooser(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Закрыть все окна запросов\tCtrl + X", "",
                                        "Свернуть дерево навигатора\tF3", "Обновить\tF5"}),
              items);

    // The command itself: the unite box is off and disabled without grouping.
    ui.onDialog(191, [](test::Dialog& d) {
        EXPECT_FALSE(::IsWindowEnabled(d.item(1005)));
        d.click(1003);
        EXPECT_TRUE(::IsWindowEnabled(d.item(1005)));
        d.click(1005);
        d.click(1002);
        EXPECT_FALSE(::IsWindowEnabled(d.item(1005)));
        EXPECT_EQ(BST_UNCHECKED, d.checked(1005));
        d.click(1003);
        d.click(IDOK);
    });
    ::SendMessage(view, WM_COMMAND, 32774, 0);
    CTreeCtrl& grouped = TreeOf(browser);
    HTREEITEM group = Find(grouped, grouped.GetRootItem(), "ООО \"Демо\"");
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(nullptr, grouped.GetParentItem(group));
    HTREEITEM account = grouped.GetChildItem(group);
    ASSERT_NE(nullptr, account);
    EXPECT_EQ(0, std::string(grouped.GetItemText(account)).rfind("BY71", 0));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Browser, AChangedCryptoModuleAsksOnceForTheCertificateRequest) {
    inst.writeIni("OrnNewCrypto.ini", "ChangeCryptoDLL", "IsStartNewCrypto", "1");
    inst.writeIni("OrnNewCrypto.ini", "ChangeCryptoDLL", "IsQueryCertCreated", "0");
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    CFrameWnd* browser = RunTask("Навигатор запросов");
    ASSERT_NE(nullptr, browser);
    CTreeCtrl& tree = TreeOf(browser);
    Pump();
    // The first time the browser takes the left two fifths and four fifths of the height.
    CRect place, work;
    browser->GetWindowRect(&place);
    main->GetClientRect(&work);
    EXPECT_EQ(static_cast<int>(work.Width() * 0.4), place.Width());
    EXPECT_EQ(static_cast<int>(work.Height() * 0.8), place.Height());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Вам необходимо создать и отправить в банк ЗАПРОС НА ПОЛУЧЕНИЕ"));
    EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION), ui.messages()[0].icon());
    // The certificate request's node is chosen; declined, nothing opens.
    ASSERT_NE(nullptr, tree.GetSelectedItem());
    EXPECT_EQ(0, tree.GetItemText(tree.GetSelectedItem()).Find("128 - "));
    EXPECT_EQ(browser, main->MDIGetActive());
    // The passport's identifier is left for the programs that start without a logon.
    EXPECT_NE(std::string::npos, inst.dir().read("Setup.ini").find(std::string("ID=") + GetPassport()->ID));
    // The tree's pictures by kind: the day's node without queries, all queries.
    int image = -1, selected = -1;
    HTREEITEM today = Find(tree, tree.GetRootItem(), "ЗАПРОСЫ ЗА СЕГОДНЯ");
    ASSERT_NE(nullptr, today);
    ASSERT_TRUE(tree.GetItemImage(today, image, selected));
    EXPECT_EQ(0, image);
    ASSERT_TRUE(tree.GetItemImage(Find(tree, tree.GetRootItem(), "Все запросы"), image, selected));
    EXPECT_EQ(22, image);
    // Later refreshes ask no more.
    browser->GetActiveView()->SendMessage(WM_COMMAND, 32771, 0);
    TreeOf(browser);
    Pump();
    EXPECT_EQ(1u, ui.messages().size());
}

} // namespace
