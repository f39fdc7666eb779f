// The users module's windows as the administrator works in them: the trees'
// selection, context menus, deletion and closing; the signature order, the
// amount rule dialog and the visibility rights window; the user dialog's
// layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "host/logins.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "signwindows.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "userdlg.h"
#include "wistromel.h"
#include "usersframe.h"

extern "C" CBaseChildFrame* MainUsersEdit();
extern "C" CBaseChildFrame* MainRolesEdit();

namespace {

class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        ASSERT_EQ(logins::Result::Ok, logins::SetPassword(*MainConnection, "admin", "admin-secret"));
        long officer = 0;
        ASSERT_EQ(logins::Result::Ok, logins::Check(*MainConnection, "admin", "admin-secret", officer));
        GetGlobalData()->CurrOfficer = officer;
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        orn::menu::SetPopupChooser([this](HMENU menu, HWND, POINT, UINT) {
            shownMenu.clear();
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                char text[256] = {};
                ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                shownMenu.push_back(orn::menu::DisplayText(text).GetString());
            }
            return orn::menu::CommandByText(menu, popupChoice);
        });
    }
    void TearDown() override {
        orn::menu::SetPopupChooser(nullptr);
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        orn::wnd::PumpPending();
        MainConnection = nullptr;
    }
    void Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }
    long Count(const std::string& text) { return test::CountRows(text.c_str()); }
    static void WaitReady(CBaseChildFrame* frame) {
        test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] { return frame->GetStatusText() == "Готово!"; });
    }
    CUsersChildFrame* OpenUsers() {
        auto* frame = dynamic_cast<CUsersChildFrame*>(MainUsersEdit());
        if (frame) WaitReady(frame);
        return frame;
    }
    static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM from, const std::string& text) {
        for (HTREEITEM i = from; i; i = tree.GetNextSiblingItem(i)) {
            if (std::string(tree.GetItemText(i)).rfind(text, 0) == 0) return i;
            if (HTREEITEM found = Find(tree, tree.GetChildItem(i), text)) return found;
        }
        return nullptr;
    }
    static CPoint Center(CTreeCtrl& tree, HTREEITEM item) {
        CRect r;
        tree.GetItemRect(item, &r, TRUE);
        return r.CenterPoint();
    }
    // A click on an item with the modifier keys held.
    static void Click(CTreeCtrl& tree, HTREEITEM item, UINT keys = 0) {
        const CPoint p = Center(tree, item);
        ::SendMessage(tree.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(p.x, p.y));
        ::SendMessage(tree.GetSafeHwnd(), WM_LBUTTONUP, keys, MAKELPARAM(p.x, p.y));
    }
    static CString CellOf(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
        CGXStyle style;
        grid.GetStyleRowCol(row, col, style);
        return style.GetValue();
    }
    static ROWCOL RowOf(CGXGridCore& grid, ROWCOL col, const char* text) {
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            if (CellOf(grid, r, col) == text) return r;
        return 0;
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    CString popupChoice;
    std::vector<std::string> shownMenu;
};

TEST_F(Windows, TheTreeSelectsWithCtrlAndShiftOffersTheMenuOfTheItemAndDeletesTheSelectedUsersAtOnce) {
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (11, 'Белов', 'belov'), (12, 'Титов', "
        "'titov'), "
        "(13, 'Юдин', 'yudin')");
    CUsersChildFrame* users = OpenUsers();
    ASSERT_NE(nullptr, users);
    CBaseTreeView& tree = users->LeftTree();
    HTREEITEM belov = Find(tree, tree.GetRootItem(), "11 - "),
              titov = Find(tree, tree.GetRootItem(), "12 - "),
              yudin = Find(tree, tree.GetRootItem(), "13 - ");
    ASSERT_TRUE(belov && titov && yudin);
    auto selected = [&] { return tree.SelectedNodes("u", "U").size(); };
    Click(tree, belov);
    Click(tree, yudin, MK_CONTROL);
    EXPECT_EQ(2u, selected());
    Click(tree, yudin, MK_CONTROL);
    EXPECT_EQ(1u, selected());
    Click(tree, titov);
    EXPECT_EQ(1u, selected());
    Click(tree, belov);
    Click(tree, yudin, MK_SHIFT);
    EXPECT_EQ(3u, selected()) << "a range from the anchor";

    // A user's menu: the administrator sees the visibility command before the
    // last item, and the certificate commands only for the certificate bank.
    GetPassport()->MFO = 1000 + CUsersTreeView::CertificateBankCode();
    popupChoice = "";
    orn::wnd::RightClick(tree.GetSafeHwnd(), Center(tree, titov));
    orn::wnd::PumpPending();
    ASSERT_GE(shownMenu.size(), 3u);
    EXPECT_EQ("Новый запрос на генерацию сертификата", shownMenu[shownMenu.size() - 3]);
    EXPECT_EQ("Видимость документов пользователей", shownMenu[shownMenu.size() - 2]);
    EXPECT_EQ("Запрос на ранее выданный сертификат", shownMenu.back());
    GetPassport()->MFO = 1;
    orn::wnd::RightClick(tree.GetSafeHwnd(), Center(tree, titov));
    orn::wnd::PumpPending();
    EXPECT_EQ("Видимость документов пользователей", shownMenu[shownMenu.size() - 2]);
    EXPECT_EQ("Подписываемые запросы", shownMenu.back());
    // The roots' menu only adds.
    orn::wnd::RightClick(tree.GetSafeHwnd(), Center(tree, tree.GetRootItem()));
    orn::wnd::PumpPending();
    EXPECT_EQ(std::vector<std::string>{"Добавить"}, shownMenu);

    // Two users selected, Delete: one question with the count, then both go.
    Click(tree, belov);
    Click(tree, yudin, MK_CONTROL);
    ui.answer(IDOK);
    tree.SetFocus();
    gx::input::Press(VK_DELETE);
    WaitReady(users);
    EXPECT_EQ("Вы действительно хотите удалить 2 пользователей?\n", Messages());
    EXPECT_EQ(0, Count("SELECT count(*) FROM Officers WHERE OfficerID IN (11, 13)"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM Officers WHERE OfficerID = 12"));
    EXPECT_EQ(nullptr, Find(tree, tree.GetRootItem(), "11 - "));
    users->DestroyWindow();
}

// A failure of the load is shown once, by the window when it takes the rows,
// and what was read is shown.
TEST_F(Windows, ALoadFailureIsShownOnceByTheWindow) {
    Sql("DROP TABLE UserGroupMembers");
    Sql("DROP TABLE UserGroups");
    // On the worker nothing is shown; the failure is kept.
    CUsersDocument loaded(1, 1);
    loaded.onWorker = true;
    loaded.LoadAll(*MainConnection);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_NE(0, loaded.firstError);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    CUsersChildFrame* users = OpenUsers();
    ASSERT_NE(nullptr, users);
    EXPECT_EQ(1u, ui.messages().size()) << Messages();
    CBaseTreeView& tree = users->LeftTree();
    EXPECT_NE(nullptr, Find(tree, tree.GetRootItem(), "1 - "));
    users->DestroyWindow();
}

TEST_F(Windows, TheUsersWindowClosesOnlyAfterItsLoadAndTakesItsOpenWindowsAlong) {
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (11, 'Белов', 'belov')");
    CUsersChildFrame* users = OpenUsers();
    ASSERT_NE(nullptr, users);
    // Chosen again, the open window comes forward: no second copy.
    EXPECT_EQ(users, MainUsersEdit());
    // F5 starts a load; closing meanwhile is refused.
    users->SendMessage(WM_COMMAND, ID_REFRESH_ALL, 0);
    ui.answer(IDOK);
    users->SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(users->GetSafeHwnd()));
    EXPECT_EQ("Не могу закрыть окно, пока выполняется запрос к базе данных !\n", Messages());
    WaitReady(users);

    CBaseTreeView& tree = users->LeftTree();
    Click(tree, Find(tree, tree.GetRootItem(), "11 - "));
    CFrameWnd* signing = users->OpenSigningQueries();
    ASSERT_NE(nullptr, signing);
    WaitReady(static_cast<CBaseChildFrame*>(signing));
    const HWND signingWnd = signing->GetSafeHwnd();
    CFrameWnd* rights = users->OpenDocumentVisibility();
    ASSERT_NE(nullptr, rights);
    WaitReady(static_cast<CBaseChildFrame*>(rights));
    const HWND rightsWnd = rights->GetSafeHwnd();
    ui.clearMessages();
    const HWND usersWnd = users->GetSafeHwnd();
    users->SendMessage(WM_CLOSE);
    orn::wnd::PumpPending();
    EXPECT_FALSE(::IsWindow(signingWnd));
    EXPECT_FALSE(::IsWindow(rightsWnd));
    EXPECT_FALSE(::IsWindow(usersWnd));
    EXPECT_EQ("", Messages());
    // Closed, it opens anew.
    CUsersChildFrame* again = OpenUsers();
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(::IsWindow(again->GetSafeHwnd()));
}

TEST_F(Windows, EnterCyclesThePositionAndARuleWithoutUpperBoundIsChangedAfterItsChecks) {
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (11, 'Белов', 'belov')");
    Sql("INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (11, 0, 18, 1)");
    Sql("INSERT INTO OrnSumSignRules(QueryType, OfficerID, IsGroup, CurrCode, MinSum, MaxSum) "
        "VALUES (18, 11, 0, 840, 5, 0)");
    auto* signing = static_cast<CBaseChildFrame*>(OpenSignOrderWindow(nullptr, 11, 'u', "Белов", 2));
    ASSERT_NE(nullptr, signing);
    WaitReady(signing);
    auto* order = dynamic_cast<CQueryTypeSignView*>(signing->GetActiveView());
    ASSERT_NE(nullptr, order);
    // Type 9: Enter goes 1, 2, then back to not required.
    for (const char* expected : {"1-я подпись", "2-я подпись", "Необязательна"}) {
        order->SetCurrentCell(RowOf(*order, 1, "9"), 1);
        order->SendMessage(WM_COMMAND, ID_ITEM_EDIT, 0);
        WaitReady(signing);
        EXPECT_EQ(CString(expected), CellOf(*order, RowOf(*order, 1, "9"), 3));
    }
    // The menu of a row: no signature and one item per position, the row's checked.
    popupChoice = "";
    gx::input::RightClick(*order, RowOf(*order, 1, "18"), 2);
    EXPECT_EQ((std::vector<std::string>{"Подпись не требуется", "", "1-я подпись", "2-я подпись"}),
              shownMenu);
    // The same menu stands in the menu bar: its command through the frame sets the row's position.
    HMENU bar = ::GetSubMenu(signing->m_hMenuDefault, 0);
    ASSERT_NE(nullptr, bar);
    std::vector<std::string> barItems;
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        char text[64] = {};
        ::GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        barItems.push_back(text);
    }
    EXPECT_EQ((std::vector<std::string>{"Подпись не требуется", "", "1-я подпись", "2-я подпись"}), barItems);
    order->SetCurrentCell(RowOf(*order, 1, "9"), 1);
    signing->SendMessage(WM_COMMAND, ID_ORDER_NONE + 2, 0);
    WaitReady(signing);
    EXPECT_EQ(CString("2-я подпись"), CellOf(*order, RowOf(*order, 1, "9"), 3));

    // Type 18's rule without upper bound, opened for change.
    const ROWCOL row18 = RowOf(*order, 1, "18");
    CGXStyle button;
    order->GetStyleRowCol(row18, 4, button);
    EXPECT_EQ(CString("Задать/Просмотреть"), button.GetChoiceListRef());
    order->SetCurrentCell(row18, 4);
    order->SendMessage(WM_COMMAND, ID_ITEM_EDIT, 0);
    auto* rules = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
    ASSERT_NE(signing, rules);
    WaitReady(rules);
    auto* sums = dynamic_cast<CQueryTypeSumSignView*>(rules->GetActiveView());
    ASSERT_NE(nullptr, sums);
    EXPECT_EQ(CString("MAX"), CellOf(*sums, 1, 4));
    ui.onDialog(IDD_SUM_RULE, [](test::Dialog& d) {
        EXPECT_EQ(CString("Редактирование правила"), d.caption());
        EXPECT_FALSE(d.isEnabled(IDC_RULE_CURRENCY));
        EXPECT_FALSE(d.isVisible(IDC_RULE_MAX));
        EXPECT_EQ(CString("Максимум"), d.text(IDC_RULE_MAXTEXT));
        EXPECT_EQ(CString("Изм"), d.text(IDC_RULE_MAXBUTTON));
        d.click(IDC_RULE_MAXBUTTON);
        EXPECT_TRUE(d.isVisible(IDC_RULE_MAX));
        EXPECT_EQ(CString("MAX"), d.text(IDC_RULE_MAXBUTTON));
        d.retype(IDC_RULE_MAX, "5,001");
        d.click(IDOK);
        d.retype(IDC_RULE_MAX, "4");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(IDC_RULE_MAX, "50");
        d.click(IDOK);
    });
    ui.clearMessages();
    ui.answer(IDOK);
    ui.answer(IDOK);
    sums->SetCurrentCell(1, 1);
    sums->SendMessage(WM_COMMAND, ID_ITEM_EDIT, 0);
    WaitReady(rules);
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Указан неверный диапазон сумм"), ui.messages()[0].text);
    EXPECT_EQ(CString("Минимальная сумма больше максимальной."), ui.messages()[1].text);
    EXPECT_EQ(CString("Внимание"), ui.messages()[1].caption);
    EXPECT_EQ(CString("50.00"), CellOf(*sums, 1, 4));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnSumSignRules WHERE OfficerID = 11 AND MaxSum = 50"));

    // A second range for the same currency is refused before anything is written.
    ui.onDialog(IDD_SUM_RULE, [](test::Dialog& d) {
        d.choose(IDC_RULE_CURRENCY, " USD  ( 840 )  - долл. США");
        d.retype(IDC_RULE_MIN, "1");
        d.click(IDC_RULE_MAXBUTTON);
        d.click(IDOK);
    });
    ui.clearMessages();
    ui.answer(IDOK);
    sums->SendMessage(WM_COMMAND, ID_ITEM_ADD, 0);
    WaitReady(rules);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0,
              ui.messages()[0].text.Find("Может быть задан только один интервал сумм для данной валюты 840"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnSumSignRules WHERE OfficerID = 11"));
    signing->SendMessage(WM_CLOSE);
    orn::wnd::PumpPending();
    EXPECT_EQ(nullptr, main->MDIGetActive());
}

// The signature rules' windows show what they are for: every title whole,
// the order's and the amounts' columns in the window beside the types' names,
// the amounts window's commands in its menu (an empty list has no row for a
// context menu), and Escape closes each as it closes the other task windows.
TEST_F(Windows, TheSignatureRulesWindowsShowTheirColumnsAndCommandsAndEscapeClosesThem) {
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (11, 'Белов', 'belov')");
    Sql("INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (11, 0, 9, 1)");
    auto* signing = static_cast<CBaseChildFrame*>(OpenSignOrderWindow(nullptr, 11, 'u', "Белов", 2));
    ASSERT_NE(nullptr, signing);
    WaitReady(signing);
    auto* order = dynamic_cast<CQueryTypeSignView*>(signing->GetActiveView());
    ASSERT_NE(nullptr, order);
    int widths = 0;
    for (ROWCOL c = 1; c <= 4; ++c) {
        EXPECT_LE(quintarel::TitleWidth(*order, 0, c), order->GetColWidth(c)) << c;
        widths += order->GetColWidth(c);
    }
    EXPECT_LE(order->GetColWidth(0) + widths, order->GetGridRect().Width())
        << "the order's columns are out of the window";
    // The amounts' window of type 9, empty: "Добавить" stands in its menu.
    const ROWCOL row9 = RowOf(*order, 1, "9");
    ASSERT_NE(0u, row9);
    order->SetCurrentCell(row9, 4);
    order->SendMessage(WM_COMMAND, ID_ITEM_EDIT, 0);
    auto* rules = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
    ASSERT_NE(nullptr, rules);
    ASSERT_NE(signing, rules);
    WaitReady(rules);
    auto* sums = dynamic_cast<CQueryTypeSumSignView*>(rules->GetActiveView());
    ASSERT_NE(nullptr, sums);
    EXPECT_EQ(0u, sums->GetRowCount());
    for (ROWCOL c = 1; c <= 4; ++c)
        EXPECT_LE(quintarel::TitleWidth(*sums, 0, c), sums->GetColWidth(c)) << c;
    EXPECT_EQ(CString("Настройка сумм"), rules->GetMenuCaption());
    HMENU menu = rules->m_hMenuDefault ? ::GetSubMenu(rules->m_hMenuDefault, 0) : nullptr;
    ASSERT_NE(nullptr, menu) << "the amounts' window has no menu";
    char add[64] = {};
    ::GetMenuString(menu, ID_ITEM_ADD, add, sizeof add, MF_BYCOMMAND);
    EXPECT_STREQ("Добавить\tIns", add);
    // Escape closes the amounts' window, then the order's.
    for (CBaseChildFrame* window : {rules, signing}) {
        const HWND hwnd = window->GetSafeHwnd();
        window->GetActiveView()->SetFocus();
        gx::input::Press(VK_ESCAPE);
        orn::wnd::PumpPending();
        EXPECT_FALSE(::IsWindow(hwnd)) << "Escape left the window open";
    }
    EXPECT_EQ(nullptr, main->MDIGetActive());
}

TEST_F(Windows, AFailedApplyStoresNoRightKeepsTheEditsAndTheWindowAsks) {
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (11, 'Белов', 'belov')");
    auto* frame = static_cast<CBaseChildFrame*>(OpenRightsWindow(nullptr, 11, "Белов"));
    ASSERT_NE(nullptr, frame);
    WaitReady(frame);
    auto* view = dynamic_cast<QueryRightView*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view);
    CQueryRightGrid& grid = view->Grid();
    EXPECT_EQ(CString("Видимость"), CellOf(grid, 0, 3));
    // "Удалить все", then the database refuses one type: nothing is stored.
    test::Dialog form(view->GetSafeHwnd());
    form.click(IDC_RIGHTS_NONE);
    EXPECT_EQ(CString("0"), CellOf(grid, 1, 3));
    Sql("CREATE TRIGGER RefuseRight BEFORE INSERT ON OrnQueryRights WHEN new.QueryType = 201 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ui.answer(IDOK);
    form.click(IDC_RIGHTS_APPLY);
    WaitReady(frame);
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryRights WHERE Officer = 11"));
    EXPECT_EQ(CString("0"), CellOf(grid, 1, 3)) << "the edits stay";
    // Closing asks; a save that fails again keeps the window.
    ui.clearMessages();
    ui.answer(IDYES);
    ui.answer(IDOK);
    form.click(IDC_RIGHTS_CLOSE);
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Настройки пользователя были изменены. Сохранить?"), ui.messages()[0].text);
    // Once the database takes them, "Применить" stores every row and closing asks nothing.
    Sql("DROP TRIGGER RefuseRight");
    form.click(IDC_RIGHTS_APPLY);
    WaitReady(frame);
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryRights WHERE Officer = 11 AND CanSee = 1"));
    EXPECT_LT(0, Count("SELECT count(*) FROM OrnQueryRights WHERE Officer = 11"));
    ui.clearMessages();
    const HWND wnd = frame->GetSafeHwnd();
    frame->MoveWindow(30, 40, 530, 440);
    form.click(IDC_RIGHTS_CLOSE);
    orn::wnd::PumpPending();
    EXPECT_FALSE(::IsWindow(wnd));
    EXPECT_TRUE(ui.messages().empty());
    // The frame wrote its show state and place as it closed.
    EXPECT_EQ(CString("1"), orn::profile::GetString("Windows\\QueryRightView", "State Window"));
    EXPECT_EQ(CString("30, 40, 560, 480"), orn::profile::GetString("Windows\\QueryRightView", "Coordinates"));
}

// A box of the rights grid toggles as every check list's does: a click on it,
// or Space on the current cell; a double click is that one click.
TEST_F(Windows, AClickOrSpaceTogglesARightsBox) {
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (12, 'Зуев', 'zuev')");
    auto* frame = static_cast<CBaseChildFrame*>(OpenRightsWindow(nullptr, 12, "Зуев"));
    ASSERT_NE(nullptr, frame);
    WaitReady(frame);
    auto* view = dynamic_cast<QueryRightView*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view);
    CQueryRightGrid& grid = view->Grid();
    ASSERT_GE(grid.GetRowCount(), 1u);
    const HWND h = grid.GridHwnd();
    for (ROWCOL col : {3u, 4u, 5u}) {
        const CString before = grid.GetValueRowCol(1, col);
        const CPoint p = grid.CalcRectFromRowCol(1, col).CenterPoint();
        ::SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        ::SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        const CString clicked = grid.GetValueRowCol(1, col);
        EXPECT_NE(before, clicked) << "a click, column " << col;
        EXPECT_EQ(clicked, CellOf(grid, 1, col)) << "the rows changed, not only the cell";
        ::SendMessage(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        EXPECT_EQ(clicked, grid.GetValueRowCol(1, col)) << "a double click is one toggle";
        ::SendMessage(h, WM_KEYDOWN, VK_SPACE, 0);
        ::SendMessage(h, WM_CHAR, ' ', 0);
        ::SendMessage(h, WM_KEYUP, VK_SPACE, 0);
        EXPECT_EQ(before, grid.GetValueRowCol(1, col)) << "Space, column " << col;
        EXPECT_EQ(before, CellOf(grid, 1, col));
    }
}

// Both certificate commands hand the request plug-in of query type 128 the
// request's parameters; the one on an issued certificate marks it as such,
// names the user's key and tells how it went.
TEST_F(Windows, CertificateRequestsGoToTheRequestPlugInWithTheUsersKey) {
    // The plug-in goes into the installation's own Res folder, never through a link into the build's.
    const std::filesystem::path plugInFile = inst.dir().native("Res/CertReq.so");
    std::filesystem::remove(plugInFile);
    std::filesystem::copy_file(CERTREQ_MODULE, plugInFile);
    Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, Module) VALUES (128, 'Сертификат', "
        "'CertReq.dll')");
    Sql("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) VALUES "
        "(128, 0, 'Ранее выданный', 'C(1)', 'Cert.IsOld', 1), (128, 0, 'Файл', 'C(250)', "
        "'Cert.CertFileName', 2), "
        "(128, 0, 'Ключ', 'C(10)', 'Cert.Cert', 3)");
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName, KeyName) VALUES (11, 'Белов', 'belov', 'K11')");
    HMODULE plugin = LoadLibrary(GetProgramFolder() + "\\RES\\CertReq.dll");
    ASSERT_NE(nullptr, plugin);
    auto last = reinterpret_cast<const char* (*)()>(GetProcAddress(plugin, "LastCertRequest"));
    auto answer = reinterpret_cast<void (*)(long)>(GetProcAddress(plugin, "SetCertRequestAnswer"));
    ASSERT_TRUE(last && answer);
    std::strcpy(GetPassport()->CryptDLL, "Vespiran.dll");
    GetPassport()->MFO = CUsersTreeView::CertificateBankCode();

    CUsersChildFrame* users = OpenUsers();
    ASSERT_NE(nullptr, users);
    CBaseTreeView& tree = users->LeftTree();
    HTREEITEM belov = Find(tree, tree.GetRootItem(), "11 - ");
    ASSERT_NE(nullptr, belov);
    popupChoice = "Запрос на ранее выданный сертификат";
    ui.answer(IDOK);
    orn::wnd::RightClick(tree.GetSafeHwnd(), Center(tree, belov));
    orn::wnd::PumpPending();
    EXPECT_EQ("Создан запрос на ранее выданный сертификат K11.\n", Messages());
    const std::string given = last();
    EXPECT_EQ(0u, given.find("officer=11;")) << given;
    for (const char* entry : {";Cert.IsOld=1", ";Cert.CertFileName=;", ";Cert.Cert=K11"})
        EXPECT_NE(std::string::npos, given.find(entry)) << entry << " in " << given;

    // Refused by the plug-in: told so.
    answer(0);
    ui.clearMessages();
    ui.answer(IDOK);
    orn::wnd::RightClick(tree.GetSafeHwnd(), Center(tree, belov));
    orn::wnd::PumpPending();
    EXPECT_EQ("Запрос на ранее выданный сертификат K11 не создан.\n", Messages());
    // A new request: the definitions come empty.
    popupChoice = "Новый запрос на генерацию сертификата";
    orn::wnd::RightClick(tree.GetSafeHwnd(), Center(tree, belov));
    orn::wnd::PumpPending();
    EXPECT_NE(std::string::npos, std::string(last()).find(";Cert.IsOld=;"));
    // Another crypto module that does not load: told, and nothing is asked of the plug-in.
    std::strcpy(GetPassport()->CryptDLL, "Absent.dll");
    ui.clearMessages();
    ui.answer(IDOK);
    answer(1);
    orn::wnd::RightClick(tree.GetSafeHwnd(), Center(tree, belov));
    orn::wnd::PumpPending();
    EXPECT_EQ("Не могу загрузить динамическую библиотеку Absent.dll\n", Messages());
    users->DestroyWindow();
    FreeLibrary(plugin);
}

// A role dragged from the right pane and held at the bottom edge of the users
// tree scrolls it on the timer; the drop lands on the user that scrolled in
// under the pointer, and the tree keeps its place after the reload. Held in
// the middle it stops; at the top edge it scrolls back.
TEST_F(Windows, ADragHeldAtTheTreesEdgeScrollsItAndDropsOnTheUserScrolledIn) {
    std::string values;
    for (int id = 100; id < 160; ++id)
        values += (values.empty() ? "(" : ", (") + std::to_string(id) + ", 'Сотрудник " + std::to_string(id) +
                  "', 'u" + std::to_string(id) + "')";
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES " + values);
    MainConnection->SetProcCmd("RolesInsert");
    MainConnection->SetParam("@Name", "Кассиры");
    ASSERT_EQ(1, MainConnection->ExecProc());
    CUsersChildFrame* users = OpenUsers();
    ASSERT_NE(nullptr, users);
    CBaseTreeView& left = users->LeftTree();
    CBaseTreeView& right = users->RightTree();
    HTREEITEM cashiers = Find(right, right.GetRootItem(), "Кассиры");
    ASSERT_NE(nullptr, cashiers);
    EXPECT_EQ(left.GetRootItem(), left.GetFirstVisibleItem());
    CRect client;
    left.GetClientRect(&client);
    ASSERT_GT(client.Height(), 5 * 16);
    // What the tree shows before the drag.
    std::vector<HTREEITEM> shownBefore;
    for (int y = 1; y < client.bottom; y += 16)
        shownBefore.push_back(left.HitTest(CPoint(40, y)));

    struct ClockGuard {
        ClockGuard() { orn::clock::UseTestClock(1700000000); }
        ~ClockGuard() { orn::clock::UseRealClock(); }
    } clock;
    // Press on the role and move into the users tree, 4 points above its bottom.
    const HWND source = right.GetSafeHwnd();
    auto sourcePoint = [&](CPoint inLeft) {
        left.ClientToScreen(&inLeft);
        right.ScreenToClient(&inLeft);
        return MAKELPARAM(inLeft.x, inLeft.y);
    };
    const CPoint start = Center(right, cashiers);
    ::SendMessage(source, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    const CPoint bottom(40, client.bottom - 4);
    ::SendMessage(source, WM_MOUSEMOVE, MK_LBUTTON, sourcePoint(bottom));
    EXPECT_EQ(left.GetRootItem(), left.GetFirstVisibleItem()) << "moving there scrolls nothing yet";
    auto hold = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            orn::clock::Advance(CBaseTreeView::kScrollInterval);
            orn::wnd::PumpPending();
        }
    };
    hold(5);
    const HTREEITEM firstAfter = left.GetFirstVisibleItem();
    EXPECT_NE(left.GetRootItem(), firstAfter);
    HTREEITEM under = left.HitTest(bottom);
    ASSERT_NE(nullptr, under);
    EXPECT_EQ(std::find(shownBefore.begin(), shownBefore.end(), under), shownBefore.end())
        << "the item under the pointer scrolled in";
    EXPECT_EQ(under, left.GetDropHilightItem());

    // Held in the middle, the tree stays; at the top edge it scrolls back.
    const CPoint middle(40, client.Height() / 2);
    ::SendMessage(source, WM_MOUSEMOVE, MK_LBUTTON, sourcePoint(middle));
    hold(3);
    EXPECT_EQ(firstAfter, left.GetFirstVisibleItem());
    const CPoint top(40, 3);
    ::SendMessage(source, WM_MOUSEMOVE, MK_LBUTTON, sourcePoint(top));
    hold(1);
    EXPECT_EQ(firstAfter, left.GetNextVisibleItem(left.GetFirstVisibleItem()));

    // Back at the bottom and let go: the drop asks for the user under the
    // pointer and gives him the role.
    ::SendMessage(source, WM_MOUSEMOVE, MK_LBUTTON, sourcePoint(bottom));
    under = left.HitTest(bottom);
    EXPECT_EQ(std::find(shownBefore.begin(), shownBefore.end(), under), shownBefore.end());
    const sUserTreeNode* user = left.NodeOf(under);
    ASSERT_TRUE(user && user->kind == 'u');
    const std::string name = user->name;
    const long id = user->id;
    const int scroll = left.GetScrollPos(SB_VERT);
    ui.answer(IDOK);
    ::SendMessage(source, WM_LBUTTONUP, 0, sourcePoint(bottom));
    WaitReady(users);
    EXPECT_EQ("Вы действительно хотите назначить пользователю \"" + name + "\" роль \"Кассиры\"?\n",
              Messages());
    EXPECT_EQ(1, Count("SELECT count(*) FROM OfficerRoles o JOIN Roles r ON r.RoleID = o.RoleID WHERE "
                       "r.Name = 'Кассиры' AND o.OfficerID = " +
                       std::to_string(id)));
    EXPECT_EQ(nullptr, left.GetDropHilightItem());
    EXPECT_EQ(scroll, left.GetScrollPos(SB_VERT)) << "the reload keeps the place";
    // The timer is gone with the drag.
    const HTREEITEM settled = left.GetFirstVisibleItem();
    hold(3);
    EXPECT_EQ(settled, left.GetFirstVisibleItem());
}

// The roles window: the roles on the left, every task on the right with its
// box ticked when the chosen role holds it. Ticking (by mouse or Space) gives
// the role the task, clearing takes it away, and the left pane shows the
// role's tasks as stored; the administrators' role holds them all and cannot
// be changed here; a refused change keeps the box as it was. A task dragged
// from the right onto a role joins it, Delete on a task of the left takes it
// away, and Tab moves between the panes.
TEST_F(Windows, TheRolesWindowGivesTheChosenRoleTheTasksTickedForIt) {
    MainConnection->SetProcCmd("RolesInsert");
    MainConnection->SetParam("@Name", "Кассиры");
    ASSERT_EQ(1, MainConnection->ExecProc());
    auto* roles = dynamic_cast<CUsersChildFrame*>(MainRolesEdit());
    ASSERT_NE(nullptr, roles);
    WaitReady(roles);
    CBaseTreeView& left = roles->LeftTree();
    ASSERT_NE(nullptr, roles->TasksPane());
    CRoleTasksPane& pane = *roles->TasksPane();
    CRoleTasksList& list = pane.List();
    EXPECT_EQ(CString("Роли"), left.GetItemText(left.GetRootItem()));
    auto caption = [&] {
        CString text;
        pane.Caption().GetWindowText(text);
        return std::string(text);
    };
    auto held = [&](double task) {
        return Count("SELECT count(*) FROM RoleTasks r JOIN Roles o ON o.RoleID = r.RoleID WHERE o.Name = "
                     "'Кассиры' AND round(r.Task * 100) = " +
                     std::to_string(std::lround(task * 100)));
    };
    auto clickBox = [&](int index) {
        CRect r;
        list.GetItemRect(index, &r);
        const CPoint p(5, r.CenterPoint().y);
        ::SendMessage(list.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        ::SendMessage(list.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    };
    auto tasksOf = [&](const char* role) {
        std::vector<std::string> texts;
        const HTREEITEM item = Find(left, left.GetRootItem(), role);
        if (!item) return texts;
        for (HTREEITEM t = left.GetChildItem(item); t; t = left.GetNextSiblingItem(t))
            texts.emplace_back(left.GetItemText(t));
        return texts;
    };

    // Every task of the menu, each once; none can be ticked before a role is chosen.
    const int dictionaries = pane.IndexOf(10.01), mail = pane.IndexOf(6), rolesTask = pane.IndexOf(25.02);
    ASSERT_TRUE(dictionaries >= 0 && mail >= 0 && rolesTask >= 0);
    CString text;
    list.GetText(dictionaries, text);
    EXPECT_EQ(CString("10.01  -  Пользовательские справочники"), text);
    EXPECT_EQ(-1, pane.RoleId());
    EXPECT_EQ("Выберите роль слева: здесь отмечаются её задачи", caption());
    EXPECT_FALSE(list.IsEnabled(dictionaries));
    clickBox(dictionaries);
    EXPECT_EQ(0, list.GetCheck(dictionaries));

    // The chosen role: its boxes, ticked by mouse and by Space.
    HTREEITEM cashiers = Find(left, left.GetRootItem(), "Кассиры");
    ASSERT_NE(nullptr, cashiers);
    Click(left, cashiers);
    EXPECT_EQ("Задачи роли \"Кассиры\"", caption());
    ASSERT_TRUE(list.IsEnabled(dictionaries));
    EXPECT_EQ(0, list.GetCheck(dictionaries));
    clickBox(dictionaries);
    EXPECT_EQ(1, list.GetCheck(dictionaries));
    EXPECT_EQ(1, held(10.01));
    list.SetFocus();
    list.SetCurSel(mail);
    gx::input::Press(VK_SPACE);
    EXPECT_EQ(1, list.GetCheck(mail));
    EXPECT_EQ(1, held(6));
    EXPECT_EQ((std::vector<std::string>{"6  -  Почта", "10.01  -  Пользовательские справочники"}),
              tasksOf("Кассиры"));
    // Cleared: the task is taken away.
    clickBox(dictionaries);
    EXPECT_EQ(0, list.GetCheck(dictionaries));
    EXPECT_EQ(0, held(10.01));
    EXPECT_EQ(std::vector<std::string>{"6  -  Почта"}, tasksOf("Кассиры"));
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    // A task of the role chosen on the left shows the role's boxes too.
    cashiers = Find(left, left.GetRootItem(), "Кассиры");
    left.Expand(cashiers, TVE_EXPAND);
    Click(left, left.GetChildItem(cashiers));
    EXPECT_EQ("Задачи роли \"Кассиры\"", caption());
    EXPECT_EQ(1, list.GetCheck(mail));

    // The administrators hold every task, and that cannot be cleared here.
    Click(left, Find(left, left.GetRootItem(), "Администраторы"));
    EXPECT_EQ("Роль \"Администраторы\" включает все задачи", caption());
    EXPECT_EQ(1, list.GetCheck(dictionaries));
    EXPECT_FALSE(list.IsEnabled(dictionaries));
    clickBox(dictionaries);
    EXPECT_EQ(1, list.GetCheck(dictionaries));
    EXPECT_EQ(0, Count("SELECT count(*) FROM RoleTasks WHERE RoleID = 0"));

    // A task dragged onto a role joins it after the question; the window reloads.
    CRect from;
    list.GetItemRect(rolesTask, &from);
    const CPoint press(40, from.CenterPoint().y);
    CPoint to = Center(left, Find(left, left.GetRootItem(), "Кассиры"));
    left.ClientToScreen(&to);
    list.ScreenToClient(&to);
    ui.answer(IDOK);
    ::SendMessage(list.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ::SendMessage(list.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::SendMessage(list.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    WaitReady(roles);
    EXPECT_EQ("Вы действительно хотите включить в роль \"Кассиры\" задачу \"Роли\"?\n", Messages());
    EXPECT_EQ(1, held(25.02));

    // Tab moves between the panes.
    left.SetFocus();
    gx::input::Press(VK_TAB);
    EXPECT_EQ(list.GetSafeHwnd(), ::GetFocus());
    gx::input::Press(VK_TAB);
    EXPECT_EQ(left.GetSafeHwnd(), ::GetFocus());

    // Delete on a task of the role in the left pane takes it away after the task question.
    cashiers = Find(left, left.GetRootItem(), "Кассиры");
    left.Expand(cashiers, TVE_EXPAND);
    HTREEITEM task = Find(left, left.GetChildItem(cashiers), "6  -  Почта");
    ASSERT_NE(nullptr, task);
    Click(left, task);
    ui.clearMessages();
    ui.answer(IDOK);
    gx::input::Press(VK_DELETE);
    WaitReady(roles);
    EXPECT_EQ("Вы действительно хотите в роли \"Кассиры\" удалить задачу \"Почта\"?\n", Messages());
    EXPECT_EQ(0, held(6));

    // A change the database refuses (the role is gone meanwhile) is shown, and the box stays.
    Click(left, Find(left, left.GetRootItem(), "Кассиры"));
    ASSERT_EQ(0, list.GetCheck(mail));
    Sql("DELETE FROM Roles WHERE Name = 'Кассиры'");
    ui.clearMessages();
    ui.answer(IDOK);
    clickBox(mail);
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, list.GetCheck(mail));
    EXPECT_EQ(0, Count("SELECT count(*) FROM RoleTasks WHERE round(Task * 100) = 600"));
    roles->DestroyWindow();
}

// The extended layout's rules, as the dialog applies them on leaving a field.
TEST(UserDialog, TheDisplayNameAndTheKeyNameAreComposedFromTheirParts) {
    const struct {
        const char *post, *surname, *first, *patronymic, *name;
    } cases[] = {
        {"Главный бухгалтер", "Иванов", "Иван", "Иванович", "Главный бухгалтер Иванов И. И."},
        {" Кассир ", " Петров", "Пётр ", " ", "Кассир Петров П."},
        {"", "Сидоров", "", "", "Сидоров"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.name), ComposeUserName(c.post, c.surname, c.first, c.patronymic))
            << Cp1251ToUtf8(c.name);
    EXPECT_EQ(CString("CLIENT01-1"), ProposedKeyName("CLIENT01", 123));
    EXPECT_EQ(CString("AB-7"), ProposedKeyName("AB", 7));
    EXPECT_EQ(CString(), ProposedKeyName("", 7)) << "an office that named no system yet";
    for (const auto& [text, valid] : std::vector<std::pair<const char*, bool>>{
             {"Анна-Мария", true}, {"Smith Jr", true}, {"Ёлкин", true}, {"Иван1", false}, {"O'Neil", false}})
        EXPECT_EQ(valid, IsValidNamePart(text)) << Cp1251ToUtf8(text);
}

// The short layout: a GosSUOK subscriber gets the key name "GOSSUOK" and,
// where the bank keeps the state PKI, his personal number from the list.
TEST_F(Windows, AGosSuokSubscriberIsStoredWithHisPersonalNumber) {
    Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (810, 15, '1')");
    Sql("INSERT INTO SUOK_CERTS(ID, OpenKeyID, Owner1, Owner2, SerialNumber, State) VALUES "
        "(1, 'K1', 'Белов', 'Б. Б.', '3A00000000FF01', 0), (2, 'K2', 'Старый', 'С. С.', '3A00000000FF02', "
        "1)");
    Sql("INSERT INTO Officers(OfficerID, Name, LoginName, KeyName) VALUES (11, 'Белов', 'belov', 'K1')");
    sUserTreeNode node;
    node.kind = 'u', node.id = 11, node.name = "Белов", node.login = "belov", node.keyName = "K1";
    ui.onDialog(IDD_USER, [](test::Dialog& d) {
        EXPECT_EQ(CString("Редактирование пользователя"), d.caption());
        EXPECT_FALSE(d.isEnabled(IDC_USER_CODE));
        EXPECT_FALSE(d.isVisible(IDC_USER_PERSONAL));
        d.check(IDC_USER_GOSSUOK);
        EXPECT_TRUE(d.isVisible(IDC_USER_PERSONAL));
        EXPECT_FALSE(d.isEnabled(IDC_USER_KEY));
        EXPECT_EQ(CString("GOSSUOK"), d.text(IDC_USER_KEY));
        // The list offers the registered certificates, not the revoked one.
        auto* list = static_cast<CComboBox*>(CWnd::FromHandle(d.item(IDC_USER_PERSONAL)));
        ASSERT_EQ(1, list->GetCount());
        d.choose(IDC_USER_PERSONAL, "3A00000000FF01 - Владелец: Белов Б. Б.");
        d.click(IDOK);
    });
    CUserDialog dlg(2, &node, nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal()) << Messages();
    EXPECT_EQ(1, Count("SELECT count(*) FROM Officers WHERE OfficerID = 11 AND IsGosSUOK = 1 AND "
                       "KeyName = 'GOSSUOK' AND SerialNumber = '3A00000000FF01'"));
}

} // namespace
