// The administration as a user works with it, from the host's own start-up,
// logon and task menu: a user added with a new login, a role dragged onto him,
// a task blocked, his signature order set by Enter and by the menu, an amount
// rule without upper bound, his document visibility applied and seen in the
// journal's grid when he logs on; a code added to a dictionary and chosen by a
// plug-in, alone and with others; queries deleted to the archive and restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/grid/gridinput.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/codepage.h"
#include "pluginlib/analyticselect.h"
#include "pluginlib/classloader.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"

namespace {

// The users module's numbers, as a user meets them.
constexpr UINT kUserDialog = 189, kLoginDialog = 198, kRoleDialog = 190, kRuleDialog = 205;
constexpr UINT kEdit = 2576;
// The users window's command "Видимость документов пользователей".
constexpr UINT kVisibility = 100;
// The dictionary's.
constexpr UINT kCodeDialog = 12132, kChoice = 3712, kOpenCodes = 12774, kAddCode = 12223;

void Pump() {
    test::WaitJournalLoaders();
}

long Exec(MarvoSql& sql, const std::string& text) {
    sql.SetLangCmd(text.c_str());
    return sql.ExecProc();
}

std::vector<std::string> Column(MarvoSql& sql, const std::string& text) {
    std::vector<std::string> values;
    char value[512] = {};
    sql.SetLangCmd(text.c_str());
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(value, 500);
            while (sql.Fetch())
                values.push_back(value);
        }
    return values;
}

void WaitReady(CFrameWnd* frame) {
    auto* base = dynamic_cast<CBaseChildFrame*>(frame);
    ASSERT_NE(nullptr, base);
    test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] { return base->GetStatusText() == "Готово!"; });
}

CTreeCtrl& TreeOf(CFrameWnd* users, int pane) {
    CWnd* splitter = users->GetDlgItem(AFX_IDW_PANE_FIRST);
    return *static_cast<CTreeCtrl*>(CWnd::FromHandle(::GetDlgItem(splitter->GetSafeHwnd(), pane)));
}

// The item whose text starts with the text, anywhere in the tree.
HTREEITEM Find(CTreeCtrl& tree, HTREEITEM from, const std::string& text) {
    for (HTREEITEM i = from; i; i = tree.GetNextSiblingItem(i)) {
        if (std::string(tree.GetItemText(i)).rfind(text, 0) == 0) return i;
        if (HTREEITEM found = Find(tree, tree.GetChildItem(i), text)) return found;
    }
    return nullptr;
}

CPoint ItemCenter(CTreeCtrl& tree, HTREEITEM item) {
    CRect r;
    tree.GetItemRect(item, &r, TRUE);
    return r.CenterPoint();
}

CString CellOf(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
    CGXStyle style;
    grid.GetStyleRowCol(row, col, style);
    return style.GetValue();
}

ROWCOL RowOf(CGXGridCore& grid, ROWCOL col, const char* text) {
    for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
        if (CellOf(grid, r, col) == text) return r;
    return 0;
}

class Administration : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Open());
        sql = session.Connection();
        test::ScriptFirstLogon(ui);
        ASSERT_TRUE(session.LogOn());
        ASSERT_TRUE(session.Start());
        main = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, main);
        app.m_pMainWnd = main;
        // What the host chooses from the pop-up menus: the item of that text.
        orn::menu::SetPopupChooser(
            [this](HMENU menu, HWND, POINT, UINT) { return orn::menu::CommandByText(menu, popupChoice); });
    }
    void TearDown() override {
        orn::menu::SetPopupChooser(nullptr);
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        Pump();
    }
    // Runs the task of the menu by its caption; answers the window it opened.
    CFrameWnd* RunTask(const char* caption) {
        for (size_t i = 0; i < main->Tasks().size(); ++i)
            if (main->Tasks()[i].caption == caption) {
                main->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(i), 0);
                Pump();
                return main->MDIGetActive();
            }
        ADD_FAILURE() << "no task " << Cp1251ToUtf8(caption);
        return nullptr;
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    std::string Value(const std::string& text) {
        auto values = Column(*sql, text);
        return values.empty() ? std::string() : values.front();
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    Session session;
    MarvoSql* sql = nullptr;
    MainFrame* main = nullptr;
    CString popupChoice;
};

TEST_F(Administration, AUserIsAddedGivenARoleSignaturesAndVisibilityAndSeesTheJournalSo) {
    // Three letters of the administrator, today.
    ASSERT_EQ(1, Exec(*sql, "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) VALUES "
                            "(1, 201, 16, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')), "
                            "(2, 201, 16, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')), "
                            "(3, 201, 16, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))"));

    CFrameWnd* users = RunTask("Пользователи");
    ASSERT_NE(nullptr, users);
    WaitReady(users);
    CTreeCtrl& left = TreeOf(users, 1);
    CTreeCtrl& right = TreeOf(users, 2);

    // Insert in the users tree: the user dialog; his login is not there yet,
    // so it is made on the way.
    ui.onDialog(kUserDialog, [](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление пользователя"), d.caption());
        d.type(1018, "Петров П. П.");
        d.type(1019, "7");
        d.type(1025, "30");
        d.type(1020, "petrov");
        d.type(1021, "PETROV");
        d.click(IDOK);
    });
    ui.onDialog(kLoginDialog, [](test::Dialog& d) {
        d.type(1021, "Petrov-2026");
        d.type(1022, "Petrov-2026");
        d.click(IDOK);
    });
    ui.answer(IDYES);
    left.SetFocus();
    gx::input::Press(VK_INSERT);
    WaitReady(users);
    EXPECT_EQ("В базе данных отсутствует пользователь \"petrov\"\n\nСоздать его?\n", Messages());
    EXPECT_EQ("petrov", Value("SELECT LoginName FROM Officers WHERE OfficerID = 7"));
    EXPECT_EQ("30", Value("SELECT Days FROM PasswordDays WHERE LoginName = 'petrov'"));
    HTREEITEM petrov = Find(left, left.GetRootItem(), "7 - Петров П. П. ( petrov )");
    ASSERT_NE(nullptr, petrov);

    // A role added in the roles tree; its task comes from the task list.
    ui.onDialog(kRoleDialog, [](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление роли"), d.caption());
        d.type(1019, "Бухгалтеры");
        d.click(IDOK);
    });
    right.SetFocus();
    gx::input::Press(VK_INSERT);
    WaitReady(users);
    const std::string role = Value("SELECT RoleID FROM Roles WHERE Name = 'Бухгалтеры'");
    ASSERT_FALSE(role.empty());
    ASSERT_EQ(1, Exec(*sql, "INSERT INTO RoleTasks(RoleID, Task) VALUES (" + role + ", 10.01), (" + role +
                                ", 4.01)"));
    gx::input::Press(VK_F5);
    WaitReady(users);

    // The role dragged from the roles tree onto the user.
    HTREEITEM accountants = Find(right, right.GetRootItem(), "Бухгалтеры");
    petrov = Find(left, left.GetRootItem(), "7 - Петров П. П.");
    ASSERT_TRUE(accountants && petrov);
    const CPoint from = ItemCenter(right, accountants);
    CPoint to = ItemCenter(left, petrov);
    left.ClientToScreen(&to);
    right.ScreenToClient(&to);
    ui.clearMessages();
    ui.answer(IDOK);
    orn::wnd::MouseMove(right.GetSafeHwnd(), from);
    ::PostMessage(right.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    ::PostMessage(right.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x - 20, from.y));
    ::PostMessage(right.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::PostMessage(right.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    Pump();
    EXPECT_EQ("Вы действительно хотите назначить пользователю \"Петров П. П.\" роль \"Бухгалтеры\"?\n",
              Messages());
    EXPECT_EQ("1", Value("SELECT count(*) FROM OfficerRoles WHERE OfficerID = 7 AND RoleID = " + role));

    // The role's task blocked for him with F8.
    petrov = Find(left, left.GetRootItem(), "7 - Петров П. П.");
    ASSERT_NE(nullptr, petrov);
    left.Expand(petrov, TVE_EXPAND);
    HTREEITEM userRole = Find(left, left.GetChildItem(petrov), "Бухгалтеры");
    ASSERT_NE(nullptr, userRole);
    left.Expand(userRole, TVE_EXPAND);
    HTREEITEM task = Find(left, left.GetChildItem(userRole), "10.01");
    ASSERT_NE(nullptr, task);
    orn::wnd::Click(left.GetSafeHwnd(), ItemCenter(left, task));
    Pump();
    ui.clearMessages();
    ui.answer(IDOK);
    gx::input::Press(VK_F8);
    Pump();
    EXPECT_NE(std::string::npos, Messages().find("блокировать задачу")) << Cp1251ToUtf8(Messages());
    EXPECT_EQ("1", Value("SELECT IsBlocked FROM OfficerTasks WHERE OfficerID = 7 AND Task = 10.01"));

    // His signature order: the window from his context menu.
    petrov = Find(left, left.GetRootItem(), "7 - Петров П. П.");
    popupChoice = "Подписываемые запросы";
    orn::wnd::RightClick(left.GetSafeHwnd(), ItemCenter(left, petrov));
    Pump();
    CFrameWnd* signing = main->MDIGetActive();
    ASSERT_NE(users, signing);
    WaitReady(signing);
    CString title;
    signing->GetWindowText(title);
    EXPECT_EQ(CString("Подписываемые запросы для пользователя Петров П. П."), title);
    auto* order = dynamic_cast<CGXGridView*>(signing->GetActiveView());
    ASSERT_NE(nullptr, order);
    ROWCOL row = RowOf(*order, 1, "9");
    ASSERT_NE(0u, row);
    EXPECT_EQ(CString("Необязательна"), CellOf(*order, row, 3));
    // Enter: the first signature.
    order->SetCurrentCell(row, 2);
    order->SetFocus();
    gx::input::Press(VK_RETURN);
    WaitReady(signing);
    row = RowOf(*order, 1, "9");
    EXPECT_EQ(CString("1-я подпись"), CellOf(*order, row, 3));
    // The menu: the second (two users, so two positions).
    popupChoice = "2-я подпись";
    gx::input::RightClick(*order, row, 2);
    WaitReady(signing);
    row = RowOf(*order, 1, "9");
    EXPECT_EQ(CString("2-я подпись"), CellOf(*order, row, 3));
    EXPECT_EQ("2", Value("SELECT Obligatory FROM OrnQueryTypeSign WHERE Officer = 7 AND QueryType = 9"));

    // An amount rule from 100 without upper bound: the fourth column opens the rules.
    order->SetCurrentCell(row, 4);
    order->SetFocus();
    gx::input::Press(VK_RETURN);
    Pump();
    CFrameWnd* rules = main->MDIGetActive();
    ASSERT_NE(signing, rules);
    WaitReady(rules);
    rules->GetWindowText(title);
    EXPECT_EQ(CString("Настройка сумм [Пользователь: Петров П. П. , Запрос: 9]"), title);
    ui.onDialog(kRuleDialog, [](test::Dialog& d) {
        EXPECT_EQ(CString("9 - Рублевая платежка."), d.text(1039));
        EXPECT_FALSE(d.isEnabled(1035));
        d.retype(1036, "100");
        d.click(1040);
        EXPECT_FALSE(d.isVisible(1034));
        EXPECT_EQ(CString("Максимум"), d.text(1037));
        d.click(IDOK);
    });
    auto* sums = dynamic_cast<CGXGridView*>(rules->GetActiveView());
    ASSERT_NE(nullptr, sums);
    sums->SetFocus();
    ui.clearMessages();
    gx::input::Press(VK_INSERT);
    WaitReady(rules);
    EXPECT_EQ("", Messages());
    ASSERT_EQ(1u, sums->GetRowCount());
    EXPECT_EQ(CString("MAX"), CellOf(*sums, 1, 4));
    EXPECT_EQ(CString("100.00"), CellOf(*sums, 1, 3));
    EXPECT_EQ("0", Value("SELECT MaxSum FROM OrnSumSignRules WHERE OfficerID = 7 AND QueryType = 9"));
    // Closing the rules tells the order window, whose row now has its rules.
    rules->SendMessage(WM_CLOSE);
    Pump();
    row = RowOf(*order, 1, "9");
    CGXStyle style;
    order->GetStyleRowCol(row, 4, style);
    EXPECT_EQ(CString("Задать/Просмотреть"), style.GetChoiceListRef());
    signing->SendMessage(WM_CLOSE);
    Pump();

    // His document visibility: the letters of others hidden, applied.
    petrov = Find(left, left.GetRootItem(), "7 - Петров П. П.");
    popupChoice = "Видимость документов пользователей";
    orn::wnd::RightClick(left.GetSafeHwnd(), ItemCenter(left, petrov));
    Pump();
    CFrameWnd* visibility = main->MDIGetActive();
    ASSERT_NE(users, visibility);
    WaitReady(visibility);
    CWnd* form = visibility->GetActiveView();
    ASSERT_NE(nullptr, form);
    auto* rights =
        dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(::GetDlgItem(form->GetSafeHwnd(), 1046)));
    ASSERT_NE(nullptr, rights);
    row = RowOf(*rights, 1, "201");
    ASSERT_NE(0u, row);
    EXPECT_EQ(CString("1"), CellOf(*rights, row, 3));
    rights->SetCurrentCell(row, 3); // scrolled into view
    gx::input::DoubleClick(*rights, row, 3);
    EXPECT_EQ(CString("0"), CellOf(*rights, row, 3));
    test::Dialog(form->GetSafeHwnd()).click(1049);
    WaitReady(visibility);
    EXPECT_EQ("0", Value("SELECT CanSee FROM OrnQueryRights WHERE Officer = 7 AND QueryType = 201"));
    ui.clearMessages();
    visibility->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ("", Messages()) << "saved rights close without a question";
    users->SendMessage(WM_CLOSE);
    Pump();

    // He logs on and opens the journal of letters: the administrator's are not his to see.
    main->DestroyWindow();
    main = nullptr;
    Pump();
    Session his;
    ASSERT_TRUE(his.Open());
    std::istringstream password("Petrov-2026\n");
    ASSERT_TRUE(his.LogOn("petrov", password));
    ASSERT_TRUE(his.Start());
    EXPECT_EQ(7, GetGlobalData()->CurrOfficer);
    main = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, main);
    app.m_pMainWnd = main;
    const CString letters = Value("SELECT Name FROM OrnQueryTypes WHERE QueryType = 201").c_str();
    ui.onDialog(IDD_TYPE_SELECT, [&](test::Dialog& d) {
        // The letters chosen in the list of types, as a click on them would.
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_TYPE_LIST)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItemState(i, list->GetItemText(i, 0) == letters ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                               LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    ui.onDialog(IDD_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
    // His menu: the role's journal, not its task blocked for him, nothing of the administrator's.
    size_t journalTask = main->Tasks().size();
    for (size_t i = 0; i < main->Tasks().size(); ++i) {
        if (main->Tasks()[i].entry == "Raventhal") journalTask = i;
        EXPECT_NE(10.01, main->Tasks()[i].code);
        EXPECT_NE(CString("Пользователи"), main->Tasks()[i].caption);
    }
    ASSERT_LT(journalTask, main->Tasks().size());
    main->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(journalTask), 0);
    Pump();
    auto* journal = dynamic_cast<CQueryChildFrame*>(main->MDIGetActive());
    ASSERT_NE(nullptr, journal);
    EXPECT_EQ(201, journal->m_pDocument->m_QueryType.QueryType);
    EXPECT_EQ(0u, journal->m_pDocument->m_pView->GetRowCount());
}

TEST_F(Administration, ACodeIsAddedAndChosenByAPluginThenQueriesGoToTheArchiveAndBack) {
    ASSERT_EQ(1, Exec(*sql, "INSERT INTO AnalyticTypes(AnalyticType, Name) VALUES (7001, 'Месяцы')"));
    ASSERT_EQ(1, Exec(*sql, "INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) "
                            "VALUES (7001, 1, 'Январь')"));

    // The dictionaries' task, the type's codes and a new code typed in.
    CFrameWnd* types = RunTask("Справочники аналитики");
    ASSERT_NE(nullptr, types);
    WaitReady(types);
    auto* typeGrid = dynamic_cast<CGXGridView*>(types->GetActiveView());
    ASSERT_NE(nullptr, typeGrid);
    const ROWCOL typeRow = RowOf(*typeGrid, 1, "7001");
    ASSERT_NE(0u, typeRow);
    typeGrid->SetCurrentCell(typeRow, 2);
    types->GetActiveView()->SendMessage(WM_COMMAND, kOpenCodes, 0);
    CFrameWnd* codes = main->MDIGetActive();
    ASSERT_NE(types, codes);
    WaitReady(codes);
    ui.onDialog(kCodeDialog, [](test::Dialog& d) {
        d.type(1500, "2");
        d.type(1501, "Февраль");
        d.click(IDOK);
    });
    codes->GetActiveView()->SendMessage(WM_COMMAND, kAddCode, 0);
    WaitReady(codes);
    EXPECT_EQ("Февраль", Value("SELECT AnalyticName FROM AnalyticCodes WHERE AnalyticType = 7001 AND "
                               "AnalyticCode = 2"));
    auto* codeGrid = dynamic_cast<CGXGridView*>(codes->GetActiveView());
    ASSERT_NE(nullptr, codeGrid);
    EXPECT_EQ(2u, codeGrid->GetRowCount());

    // The menu bar holds the codes window's menu under the type's name; the
    // switch to the closed codes puts its other menu there.
    auto barItem = [&](const char* text) -> HMENU {
        HMENU bar = main->GetMenuHandle();
        for (int i = 0; bar && i < ::GetMenuItemCount(bar); ++i) {
            char item[256] = {};
            ::GetMenuString(bar, static_cast<UINT>(i), item, sizeof item, MF_BYPOSITION);
            if (CString(item) == text) return ::GetSubMenu(bar, i);
        }
        return nullptr;
    };
    ASSERT_NE(nullptr, barItem("Месяцы"));
    EXPECT_NE(0u, orn::menu::CommandByText(barItem("Месяцы"), "Показать закрытые"));
    main->SendMessage(WM_COMMAND, orn::menu::CommandByText(barItem("Месяцы"), "Показать закрытые"), 0);
    WaitReady(codes);
    CString caption;
    codes->GetWindowText(caption);
    EXPECT_EQ(CString("Месяцы(закрытые)"), caption);
    ASSERT_NE(nullptr, barItem("Месяцы"));
    EXPECT_NE(0u, orn::menu::CommandByText(barItem("Месяцы"), "Показать открытые"));
    main->SendMessage(WM_COMMAND, orn::menu::CommandByText(barItem("Месяцы"), "Показать открытые"), 0);
    WaitReady(codes);
    // The saved passport's date reaches the status line.
    const char date[] = "17.12.2026";
    main->SendMessage(7900, 5, reinterpret_cast<LPARAM>(date));
    EXPECT_NE(-1, main->StatusLine().Find("17.12.2026"));

    // A plug-in chooses it through the class of the dictionary's module.
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll"));
    auto* chooser = loader.Get<CIAnalyticSelectVal>();
    ASSERT_NE(nullptr, chooser);
    auto grid = [](test::Dialog& d) -> CGXGridCore& {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(14323)));
    };
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        const ROWCOL r = RowOf(grid(d), 2, "Февраль");
        ASSERT_NE(0u, r);
        gx::input::DoubleClick(grid(d), r, 2);
        d.pump();
    });
    sAnalytic one;
    ASSERT_EQ(TRUE, chooser->SelectValue(7001, &one, nullptr, nullptr, 0));
    EXPECT_EQ(2, one.AnalyticCode);
    EXPECT_STREQ("Февраль", one.Name);
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        gx::input::Click(grid(d), 2, 1);
        gx::input::Click(grid(d), 3, 1);
        d.click(IDOK);
    });
    std::vector<sAnalytic> several;
    ASSERT_EQ(TRUE, chooser->SelectValues(7001, &several, nullptr, nullptr, 0));
    ASSERT_EQ(2u, several.size());
    EXPECT_EQ(1, several[0].AnalyticCode);
    EXPECT_EQ(2, several[1].AnalyticCode);

    // Queries of March deleted to the archive and restored by the administrator's tree.
    ASSERT_EQ(1, Exec(*sql, "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) VALUES "
                            "(901, 201, 17, 1, '2024-03-05 10:00:00.000'), "
                            "(902, 201, 16, 1, '2024-03-06 10:00:00.000')"));
    // The administrator's tree: its task row names the module "Vantreel".
    CFrameWnd* admin = nullptr;
    for (size_t i = 0; i < main->Tasks().size(); ++i)
        if (main->Tasks()[i].entry == "Vantreel") {
            main->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(i), 0);
            Pump();
            admin = main->MDIGetActive();
        }
    ASSERT_NE(nullptr, admin);
    auto& tree = *static_cast<CTreeCtrl*>(admin->GetActiveView()->GetDlgItem(1007));
    auto choose = [&](const char* text) {
        HTREEITEM item = Find(tree, tree.GetRootItem(), text);
        ASSERT_NE(nullptr, item) << Cp1251ToUtf8(text);
        tree.SelectItem(item);
        tree.SetFocus();
        gx::input::Press(VK_RETURN);
        Pump();
    };
    ui.onDialog(165u, [&](test::Dialog& d) {
        d.type(1015, "01.03.2024");
        d.retype(1016, "31.03.2024");
        d.click(1021);
        d.pumpUntil([&] { return d.isEnabled(1021); });
        d.click(IDOK);
    });
    choose("Удаление запросов");
    EXPECT_EQ("", Messages());
    EXPECT_TRUE(Column(*sql, "SELECT ID FROM OrnQuery WHERE ID > 900").empty());
    EXPECT_EQ((std::vector<std::string>{"901", "902"}),
              Column(*sql, "SELECT ID FROM OrnQueryArc WHERE ID > 900 ORDER BY ID"));
    ui.onDialog(168u, [&](test::Dialog& d) {
        d.type(1042, "01.03.2024");
        d.retype(1043, "31.03.2024");
        d.click(1045);
        d.pumpUntil([&] { return d.isEnabled(1045); });
        d.click(IDOK);
    });
    choose("Восстановление случайно удаленных запросов");
    EXPECT_EQ("", Messages());
    EXPECT_EQ((std::vector<std::string>{"901", "902"}),
              Column(*sql, "SELECT ID FROM OrnQuery WHERE ID > 900 ORDER BY ID"));
    EXPECT_TRUE(Column(*sql, "SELECT ID FROM OrnQueryArc WHERE ID > 900").empty());

    // Closed, the codes window leaves the menu bar.
    codes->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(nullptr, barItem("Месяцы"));
}

namespace keyboard_menus {

// The texts of the menu's items, submenus' included.
std::vector<std::string> Items(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (text[0]) texts.emplace_back(text);
        for (const std::string& inner : Items(::GetSubMenu(menu, i)))
            texts.push_back(inner);
    }
    return texts;
}

bool Has(const std::vector<std::string>& items, const char* text) {
    return std::find(items.begin(), items.end(), text) != items.end();
}

} // namespace keyboard_menus

// A user's rights commands ("Права на счета", "Видимость документов
// пользователей", "Подписываемые запросы") stand in the users window's menu
// as in his context menu, offered there while a user is selected, whichever
// pane had the focus; the context menu Shift+F10 and the Menu key open too; the
// visibility window lists every type within reach of its scroll bar and the
// wheel, the types' names in the room the window leaves them.
TEST_F(Administration, AUsersRightsCommandsAreInTheWindowsMenuAndHisContextMenuOpensByTheKeyboard) {
    using namespace keyboard_menus;
    CFrameWnd* users = RunTask("Пользователи");
    ASSERT_NE(nullptr, users);
    WaitReady(users);
    CTreeCtrl& left = TreeOf(users, 1);
    HTREEITEM admin = Find(left, left.GetRootItem(), "1 - ");
    ASSERT_NE(nullptr, admin);
    orn::wnd::Click(left.GetSafeHwnd(), ItemCenter(left, admin));
    Pump();
    ASSERT_EQ(admin, left.GetSelectedItem());

    const std::vector<std::string> bar = Items(static_cast<CMDIChildWnd*>(users)->m_hMenuDefault);
    for (const char* command :
         {"Права на счета", "Видимость документов пользователей", "Подписываемые запросы"})
        EXPECT_TRUE(Has(bar, command)) << Cp1251ToUtf8(command) << " is not in the window's menu";
    // Opened from the menu bar with the user selected, the popup offers them.
    auto enabledInBar = [&] {
        std::vector<std::string> enabled;
        HMENU menuBar = main->GetMenuHandle();
        for (int i = 0; menuBar && i < ::GetMenuItemCount(menuBar); ++i) {
            HMENU popup = ::GetSubMenu(menuBar, i);
            if (!popup) continue;
            main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), static_cast<LPARAM>(i));
            for (int k = 0; k < ::GetMenuItemCount(popup); ++k) {
                char text[128] = {};
                ::GetMenuString(popup, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
                if (!(::GetMenuState(popup, static_cast<UINT>(k), MF_BYPOSITION) & MF_GRAYED))
                    enabled.emplace_back(text);
            }
        }
        return enabled;
    };
    const char* const userCommands[] = {"Права на счета", "Видимость документов пользователей",
                                        "Подписываемые запросы"};
    for (const char* command : userCommands)
        EXPECT_TRUE(Has(enabledInBar(), command)) << Cp1251ToUtf8(command) << " is greyed in the menu bar";
    // The roles pane clicked last (as a role dragged from it onto the user
    // leaves the focus), the user still selected: the same; with the list's
    // root selected they are greyed.
    CTreeCtrl& right = TreeOf(users, 2);
    orn::wnd::Click(right.GetSafeHwnd(), ItemCenter(right, right.GetRootItem()));
    Pump();
    left.SelectItem(admin);
    for (const char* command : userCommands)
        EXPECT_TRUE(Has(enabledInBar(), command))
            << Cp1251ToUtf8(command) << " is greyed in the menu bar after the roles pane";
    left.SelectItem(left.GetRootItem());
    for (const char* command : userCommands)
        EXPECT_FALSE(Has(enabledInBar(), command)) << Cp1251ToUtf8(command) << " is offered without a user";
    left.SelectItem(admin);

    // The visibility window, reached each way.
    std::vector<std::string> offered;
    orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) {
        offered = Items(menu);
        return orn::menu::CommandByText(menu, "Видимость документов пользователей");
    });
    auto visibility = [&](const char* way, const std::function<void()>& act) {
        SCOPED_TRACE(way);
        offered.clear();
        act();
        Pump();
        CFrameWnd* window = main->MDIGetActive();
        if (window == users) {
            ADD_FAILURE() << "no window opened";
            return;
        }
        WaitReady(window);
        CWnd* form = window->GetActiveView();
        ASSERT_NE(nullptr, form);
        HWND gridWnd = ::GetDlgItem(form->GetSafeHwnd(), 1046);
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(gridWnd));
        ASSERT_NE(nullptr, grid);
        const long types = std::stol(Value("SELECT count(*) FROM OrnQueryTypes"));
        ASSERT_EQ(static_cast<ROWCOL>(types), grid->GetRowCount());
        EXPECT_TRUE(::GetWindowLong(gridWnd, GWL_STYLE) & WS_VSCROLL) << "no scroll bar";
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        ASSERT_TRUE(::GetScrollInfo(gridWnd, SB_VERT, &si)) << "no scroll bar";
        EXPECT_GT(si.nMax - si.nMin + 1, static_cast<int>(si.nPage)) << "the bar reaches no row below";
        const ROWCOL top = grid->GetTopRow();
        ::SendMessage(gridWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        EXPECT_GT(grid->GetTopRow(), top) << "the wheel scrolls nothing";
        // The names take the room the other columns leave.
        int columns = 0;
        for (ROWCOL c = 0; c <= 5; ++c)
            columns += grid->Width_LPtoDP(grid->GetColWidth(c));
        EXPECT_GE(columns + 2, grid->GetGridRect().Width()) << "room left empty beside the names";
        window->SendMessage(WM_CLOSE);
        Pump();
        static_cast<CMDIChildWnd*>(users)->MDIActivate();
        left.SetFocus();
        left.SelectItem(Find(left, left.GetRootItem(), "1 - "));
        Pump();
    };
    visibility("Shift+F10", [&] {
        left.SetFocus();
        orn::wnd::KeyDown(VK_SHIFT);
        gx::input::Press(VK_F10);
        orn::wnd::KeyUp(VK_SHIFT);
    });
    EXPECT_TRUE(Has(offered, "Права на счета") && Has(offered, "Подписываемые запросы"))
        << "the user's context menu lacks his rights commands";
    visibility("the Menu key", [&] {
        left.SetFocus();
        gx::input::Press(VK_APPS);
    });
    EXPECT_TRUE(Has(offered, "Права на счета")) << "the user's context menu lacks his rights commands";
    visibility("the window's menu", [&] { users->SendMessage(WM_COMMAND, kVisibility, 0); });
}

} // namespace
