// What the administrator sets decides what another user sees and does: the
// administrator makes user B with a role, blocks one of his tasks, takes an
// account from him and gives him no right on the administrator's orders; B
// logs on through the shell as a user does and meets exactly that.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "mainframe.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "tests/mainwindow.h"

namespace {

// A procedure call with named inputs, as the windows make them.
struct Arg {
    const char* name;
    long number = 0;
    double real = 0;
    const char* text = nullptr;
    enum { Number, Real, Text } kind = Number;
};
Arg N(const char* name, long v) {
    return {name, v, 0, nullptr, Arg::Number};
}
Arg R(const char* name, double v) {
    return {name, 0, v, nullptr, Arg::Real};
}
Arg T(const char* name, const char* v) {
    return {name, 0, 0, v, Arg::Text};
}

long Call(MarvoSql& sql, const char* procedure, std::vector<Arg> args) {
    sql.SetProcCmd(procedure);
    for (Arg& a : args) {
        if (a.kind == Arg::Number)
            sql.SetParam(a.name, &a.number);
        else if (a.kind == Arg::Real)
            sql.SetParam(a.name, &a.real);
        else
            sql.SetParam(a.name, a.text);
    }
    return sql.ExecProc();
}

long Exec(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

// The number a language command's first row gives.
long Count(MarvoSql& sql, const char* text) {
    long value = -1;
    sql.SetLangCmd(text);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&value);
            while (sql.Fetch()) {
            }
        }
    return value;
}

// The first column of every row a procedure gives, as numbers.
std::vector<long> FirstColumn(MarvoSql& sql, const char* procedure, std::vector<Arg> args) {
    std::vector<long> values;
    sql.SetProcCmd(procedure);
    for (Arg& a : args)
        sql.SetParam(a.name, &a.number);
    long value = 0;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&value);
            while (sql.Fetch())
                values.push_back(value);
        }
    return values;
}

// The accounts a user's account lists offer (balance, client, key), as the
// journal's filter and every document's account list ask for them.
std::set<std::string> OfferedAccounts(MarvoSql& sql, long officer) {
    std::set<std::string> accounts;
    sql.SetProcCmd("OrnAccountsList");
    long clientCode = 0, isOpen = 1;
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@ClientCode", &clientCode);
    sql.SetParam("@IsOpen", &isOpen);
    long bal = 0, cli = 0, key = 0;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&bal), sql.Bind(&cli), sql.Bind(&key);
            while (sql.Fetch())
                accounts.insert(std::to_string(bal) + "/" + std::to_string(cli) + "/" + std::to_string(key));
        }
    return accounts;
}

// The journal's list of one type for an officer: the queries' IDs (the
// closing row of each query's parameters, numbered -1, left out).
std::vector<long> JournalOf(MarvoSql& sql, long officer, long type) {
    std::vector<long> ids = FirstColumn(sql, "OrnQueryList",
                                        {N("@Officer", officer), N("@QueryType", type), N("@AccBalance", 0),
                                         N("@AccClient", 0), N("@AccKey", 0), N("@ForMail", 0),
                                         N("@ReestrType", 0), N("@Offc", 0), N("@QueryID", 0)});
    ids.erase(std::remove(ids.begin(), ids.end(), -1L), ids.end());
    return ids;
}

std::vector<std::string> Menu(const MainFrame& frame) {
    std::vector<std::string> captions;
    for (const MainFrame::Task& t : frame.Tasks())
        captions.push_back(Cp1251ToUtf8(t.caption.GetString()));
    return captions;
}

bool Has(const std::vector<std::string>& list, const char* item) {
    return std::find(list.begin(), list.end(), Cp1251ToUtf8(item)) != list.end();
}

constexpr long kAdmin = 1, kUserB = 2, kOrder = 9;
const char* const kTakenAccount = "3012/555/7";
const char* const kKeptAccount = "3012/12345678/9";

// A logon through the shell's start-up; the lines answer the logon's
// questions (the password, and at the first logon the new one twice).
void LogOn(Session& s, const char* login, const char* lines) {
    ASSERT_TRUE(s.Open());
    std::istringstream typed(lines);
    ASSERT_TRUE(s.LogOn(login, typed));
    ASSERT_TRUE(s.Start());
}

// The administrator switches the rights on and makes user B (and, when
// asked, the second account, to take from him).
void MakeUserB(MarvoSql& sql, bool secondAccount) {
    ASSERT_EQ(1, Exec(sql, "UPDATE Passport SET IsUseRightsQuery = 1"));
    if (secondAccount) {
        ASSERT_EQ(1, Exec(sql, "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Name, IsOpen, "
                               "Officer, IBAN) VALUES (3012, 555, 7, 933, 'Second', 1, -1, "
                               "'BY20DEMO30120000055500000933')"));
    }
    ASSERT_EQ(1, Call(sql, "AddUser", {T("@login_name", "userb"), T("@passwd", "Parol-B-2026")}));
    ASSERT_EQ(1, Call(sql, "OfficersInsert",
                      {N("@Officer", kUserB), T("@LoginName", "userb"), T("@Name", "Пользователь Б")}));
}

TEST(HostRights, WhatTheAdministratorSetsDecidesWhatUserBSeesAndDoes) {
    test::Installation inst;
    test::ScriptedUi ui;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    CWinApp app("Клиент-банк");
    size_t allTasks = 0;
    {
        // The administrator's first logon; he sets B up as the users window does.
        Session admin;
        LogOn(admin, "admin", "Admin-2026\nAdmin-2026\n");
        MarvoSql& sql = *admin.Connection();
        MakeUserB(sql, true);
        ASSERT_EQ(1, Call(sql, "RolesInsert", {T("@Name", "Почта и справочники")}));
        const long role = FirstColumn(sql, "RolesSelect", {}).back();
        for (double task : {6.0, 6.01, 10.01})
            ASSERT_EQ(1, Call(sql, "RoleTasksInsert", {N("@Role", role), R("@Task", task)}));
        ASSERT_EQ(1, Call(sql, "OfficerRolesInsert", {N("@Officer", kUserB), N("@Role", role)}));
        // An own task, and the role's "Параметры почты" blocked for him (F8).
        ASSERT_EQ(1, Call(sql, "OfficerTasksInsert",
                          {N("@Officer", kUserB), R("@Role", 10.02), N("@IsBlocked", 0)}));
        ASSERT_EQ(1, Call(sql, "OfficerTasksInsert",
                          {N("@Officer", kUserB), R("@Role", 6.01), N("@IsBlocked", 1)}));
        ASSERT_EQ(1, Call(sql, "OrnAccsRightsUpd",
                          {N("@AccBalance", 3012), N("@AccClient", 555), N("@AccKey", 7), N("@IsBYB", 1),
                           N("@Officer", kUserB), N("@isAccess", 0)}));
        ASSERT_EQ(1, Call(sql, "OrnAddQueryRight",
                          {N("@UserID", kUserB), N("@QueryType", kOrder), N("@isWatch", 0), N("@isView", 0),
                           N("@isEdit", 0)}));
        // An order of each of them.
        ASSERT_EQ(1,
                  Exec(sql,
                       "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, AccBalance, AccClient, AccKey, "
                       "DateTimeIn) VALUES (901, 9, 16, 1, 3012, 12345678, 9, '2026-12-01 10:00:00.000'), "
                       "(902, 9, 16, 2, 3012, 12345678, 9, '2026-12-01 11:00:00.000')"));
        MainFrame* frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, frame);
        allTasks = frame->Tasks().size();
        frame->DestroyWindow();
    }
    {
        Session b;
        ASSERT_TRUE(b.Open());
        std::istringstream password("Parol-B-2026\n");
        ASSERT_TRUE(b.LogOn("userb", password));
        ASSERT_TRUE(b.Start());
        EXPECT_EQ(kUserB, GetGlobalData()->CurrOfficer);
        MarvoSql& sql = *b.Connection();
        // His menu: his role's tasks and his own, less the blocked one.
        MainFrame* frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, frame);
        const std::vector<std::string> menu = Menu(*frame);
        EXPECT_EQ(3u, menu.size());
        for (const char* task : {"Почта", "Пользовательские справочники", "Дополнительные параметры"})
            EXPECT_TRUE(Has(menu, task)) << task;
        for (const char* task : {"Параметры почты", "Пользователи", "Роли", "Администратор"})
            EXPECT_FALSE(Has(menu, task)) << task;
        frame->DestroyWindow();
        // The users window does not open for him, and says why.
        HMODULE users = LoadLibrary("WISTROMEL.DLL");
        ASSERT_NE(nullptr, users) << orn::module::LastLoadError().GetString();
        auto open = reinterpret_cast<void* (*)()>(GetProcAddress(users, "MainUsersEdit"));
        ASSERT_NE(nullptr, open);
        const size_t boxes = ui.messages().size();
        EXPECT_EQ(nullptr, open());
        ASSERT_EQ(boxes + 1, ui.messages().size());
        EXPECT_GE(ui.messages().back().text.Find("Нет прав на выполнение задачи"), 0)
            << Cp1251ToUtf8(ui.messages().back().text.GetString());
        FreeLibrary(users);
        // The account taken from him is offered nowhere; the other one is.
        const std::set<std::string> accounts = OfferedAccounts(sql, kUserB);
        EXPECT_EQ(0u, accounts.count(kTakenAccount));
        EXPECT_EQ(1u, accounts.count(kKeptAccount));
        // The administrator's order is in none of his lists.
        EXPECT_EQ(std::vector<long>{902}, JournalOf(sql, kUserB, kOrder));
        EXPECT_EQ(std::vector<long>{902},
                  FirstColumn(sql, "OrnReestrPlt", {N("@QueryType", kOrder), N("@Officer", kUserB)}));
        // He cannot make himself administrator, nor change his own rights.
        EXPECT_EQ(-1121, Call(sql, "OfficerRolesInsert", {N("@Officer", kUserB), N("@Role", 0)}));
        EXPECT_EQ(-1121, Call(sql, "OfficerTasksInsert",
                              {N("@Officer", kUserB), R("@Role", 6.01), N("@IsBlocked", 0)}));
        EXPECT_EQ(-1121, Call(sql, "OrnAccsRightsUpd",
                              {N("@AccBalance", 3012), N("@AccClient", 555), N("@AccKey", 7), N("@IsBYB", 1),
                               N("@Officer", kUserB), N("@isAccess", 1)}));
        EXPECT_NE(1, Call(sql, "IsDBA", {}));
        EXPECT_NE(1, Call(sql, "IsCheckRightsTask", {R("@Task", 6.01)}));
        EXPECT_EQ(1, Call(sql, "IsCheckRightsTask", {R("@Task", 6.0)}));
    }
    {
        // The administrator still does all of it.
        Session admin;
        ASSERT_TRUE(admin.Open());
        std::istringstream password("Admin-2026\n");
        ASSERT_TRUE(admin.LogOn("admin", password));
        ASSERT_TRUE(admin.Start());
        MarvoSql& sql = *admin.Connection();
        MainFrame* frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, frame);
        const std::vector<std::string> menu = Menu(*frame);
        EXPECT_EQ(allTasks, menu.size());
        for (const char* task : {"Параметры почты", "Пользователи", "Роли", "Администратор"})
            EXPECT_TRUE(Has(menu, task)) << task;
        frame->DestroyWindow();
        EXPECT_EQ(1u, OfferedAccounts(sql, kAdmin).count(kTakenAccount));
        EXPECT_EQ((std::vector<long>{901, 902}), JournalOf(sql, kAdmin, kOrder));
        EXPECT_EQ(1, Call(sql, "IsDBA", {}));
        EXPECT_EQ(1, Call(sql, "OfficerTasksInsert",
                          {N("@Officer", kUserB), R("@Role", 6.01), N("@IsBlocked", 0)}));
    }
}

// The window "Роли" as the administrator works in it, from the shell's menu:
// he makes a role with "Добавить", chooses it on the left and ticks one task
// for it on the right, and gives the role to a new user. That user logs on
// and finds that task, and only it, in his menu.
namespace roles_window {

constexpr int kRoleDialog = 190, kRoleName = 1019, kAdd = 2574;

// The first window of the class inside the window, depth first.
HWND Descendant(HWND parent, const char* cls) {
    for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char name[64] = {};
        ::GetClassName(h, name, sizeof name);
        if (CString(name).CompareNoCase(cls) == 0) return h;
        if (HWND inner = Descendant(h, cls)) return inner;
    }
    return nullptr;
}

HTREEITEM Next(HWND tree, UINT how, HTREEITEM from = nullptr) {
    return reinterpret_cast<HTREEITEM>(
        ::SendMessage(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
}

// The tree's item with the text, searched through the expanded items.
HTREEITEM ItemOf(HWND tree, HTREEITEM from, const char* text) {
    for (HTREEITEM i = from; i; i = Next(tree, TVGN_NEXT, i)) {
        char buffer[260] = {};
        TVITEM item{};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = i;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        if (CString(buffer) == text) return i;
        if (HTREEITEM found = ItemOf(tree, Next(tree, TVGN_CHILD, i), text)) return found;
    }
    return nullptr;
}

void ClickAt(HWND window, POINT p) {
    ::SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    ::SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

} // namespace roles_window

TEST(HostRights, ARoleMadeInTheRolesWindowGivesItsUserTheTaskTickedForIt) {
    using namespace roles_window;
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    constexpr long kUserD = 4;
    {
        Session admin;
        ASSERT_TRUE(admin.Open());
        std::istringstream password("Admin-2026\nAdmin-2026\n");
        ASSERT_TRUE(admin.LogOn("admin", password));
        ASSERT_TRUE(admin.Start());
        MarvoSql& sql = *admin.Connection();
        ASSERT_EQ(1, Call(sql, "AddUser", {T("@login_name", "userd"), T("@passwd", "Parol-D-2026")}));
        ASSERT_EQ(1, Call(sql, "OfficersInsert",
                          {N("@Officer", kUserD), T("@LoginName", "userd"), T("@Name", "Пользователь Г")}));
        MainFrame* frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, frame);
        app.m_pMainWnd = frame;
        size_t task = frame->Tasks().size();
        for (size_t i = 0; i < frame->Tasks().size(); ++i)
            if (frame->Tasks()[i].caption == "Роли") task = i;
        ASSERT_LT(task, frame->Tasks().size());
        frame->RunTask(task);
        CMDIChildWnd* roles = frame->MDIGetActive();
        ASSERT_NE(nullptr, roles);
        test::Dialog window(roles->GetSafeHwnd());
        const HWND tree = Descendant(window.hwnd(), "SysTreeView32"),
                   list = Descendant(window.hwnd(), "ListBox");
        ASSERT_TRUE(tree && list);
        ASSERT_TRUE(window.pumpUntil([&] { return ItemOf(tree, Next(tree, TVGN_ROOT), "Администраторы"); }));

        // A new role, by the window's button.
        ui.onDialog(kRoleDialog, [](test::Dialog& d) {
            d.type(kRoleName, "Справочники");
            d.click(IDOK);
        });
        window.click(kAdd);
        HTREEITEM role = nullptr;
        ASSERT_TRUE(
            window.pumpUntil([&] { return (role = ItemOf(tree, Next(tree, TVGN_ROOT), "Справочники")); }));
        const long roleId = FirstColumn(sql, "RolesSelect", {}).back();
        EXPECT_TRUE(FirstColumn(sql, "RoleTasksSelect", {N("@Role", roleId)}).empty());

        // Chosen on the left, its task ticked on the right.
        RECT r{};
        *reinterpret_cast<HTREEITEM*>(&r) = role;
        ASSERT_TRUE(::SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
        ClickAt(tree, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        const LRESULT index =
            ::SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("10.01  -  Пользовательские справочники"));
        ASSERT_GE(index, 0);
        ASSERT_NE(LB_ERR, ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(&r)));
        ClickAt(list, {5, (r.top + r.bottom) / 2});
        EXPECT_EQ(1u, FirstColumn(sql, "RoleTasksSelect", {N("@Role", roleId)}).size());
        ASSERT_EQ(1, Call(sql, "OfficerRolesInsert", {N("@Officer", kUserD), N("@Role", roleId)}));
        roles->DestroyWindow();
        app.m_pMainWnd = nullptr;
        frame->DestroyWindow();
    }
    Session d;
    ASSERT_TRUE(d.Open());
    std::istringstream password("Parol-D-2026\n");
    ASSERT_TRUE(d.LogOn("userd", password));
    ASSERT_TRUE(d.Start());
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    const std::vector<std::string> menu = Menu(*frame);
    EXPECT_EQ(1u, menu.size());
    EXPECT_TRUE(Has(menu, "Пользовательские справочники"));
    frame->DestroyWindow();
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(ui.messages().front().text.GetString());
}

// A user the administrator gave no role finds, where the tasks would be, a
// line saying he has none and whom to ask.
TEST(HostRights, AUserWithoutTasksIsToldWhomToAsk) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    {
        Session admin;
        ASSERT_TRUE(admin.Open());
        std::istringstream password("Admin-2026\nAdmin-2026\n");
        ASSERT_TRUE(admin.LogOn("admin", password));
        ASSERT_TRUE(admin.Start());
        MarvoSql& sql = *admin.Connection();
        ASSERT_EQ(1, Call(sql, "AddUser", {T("@login_name", "userc"), T("@passwd", "Parol-C-2026")}));
        ASSERT_EQ(1, Call(sql, "OfficersInsert",
                          {N("@Officer", 3), T("@LoginName", "userc"), T("@Name", "Пользователь В")}));
        MainFrame* frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, frame);
        HMENU tasks = ::GetSubMenu(frame->GetMenuHandle(), 0);
        char first[256] = {};
        ::GetMenuString(tasks, 0, first, sizeof first, MF_BYPOSITION);
        EXPECT_STRNE(MainFrame::kNoTasksText, first); // the administrator has his tasks
        frame->DestroyWindow();
    }
    Session c;
    ASSERT_TRUE(c.Open());
    std::istringstream password("Parol-C-2026\n");
    ASSERT_TRUE(c.LogOn("userc", password));
    ASSERT_TRUE(c.Start());
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->Tasks().empty());
    HMENU tasks = ::GetSubMenu(frame->GetMenuHandle(), 0);
    char first[256] = {};
    ::GetMenuString(tasks, 0, first, sizeof first, MF_BYPOSITION);
    EXPECT_STREQ(MainFrame::kNoTasksText, first);
    EXPECT_TRUE(::GetMenuState(tasks, 0, MF_BYPOSITION) & MF_GRAYED);
    frame->DestroyWindow();
    EXPECT_TRUE(ui.messages().empty());
}

// One password rule for the logon and the first password: a password longer
// than the rule cannot be typed, one too short is refused with the rule.
TEST(HostRights, TheLogonTakesThePasswordsTheRuleAllows) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    Session session;
    ASSERT_TRUE(session.Open());
    const std::string typed(30, 'p'), kept(25, 'p');
    int refused = 0;
    CString chosen, again;
    ui.onMessage([&](const test::MessageRecord& m) {
        refused += m.text == "Пароль должен содержать от 8 до 25 знаков.";
        return IDOK;
    });
    ui.onDialog(IDD_LOGON, [&](test::Dialog& d) {
        d.type(IDC_LOGON_USER, "admin");
        d.type(IDC_LOGON_PASSWORD, typed.c_str());
        EXPECT_EQ(CString(kept.c_str()), d.text(IDC_LOGON_PASSWORD));
        d.click(IDOK);
    });
    ui.onDialog(IDD_NEW_PASSWORD, [&](test::Dialog& d) {
        d.type(IDC_NEW_PASSWORD, "short");
        d.type(IDC_NEW_PASSWORD2, "short");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(IDC_NEW_PASSWORD, typed.c_str());
        d.retype(IDC_NEW_PASSWORD2, typed.c_str());
        chosen = d.text(IDC_NEW_PASSWORD), again = d.text(IDC_NEW_PASSWORD2);
        d.click(IDOK);
    });
    ASSERT_TRUE(session.LogOn());
    EXPECT_EQ(1, refused);
    EXPECT_EQ(CString(kept.c_str()), chosen);
    EXPECT_EQ(CString(kept.c_str()), again);
    // The password the logon keeps is the one it was chosen as.
    Session later;
    ASSERT_TRUE(later.Open());
    std::istringstream password(kept + "\n");
    EXPECT_TRUE(later.LogOn("admin", password));
}

// The report mode ("ModeReport" in section "Param" of the user's own profile)
// lists every officer's queries: the administrator's report. B's switch in
// his profile is not taken, and a list he asks for every officer (-1) gives
// him what his rights give him: not the administrator's orders of the type
// hidden from him. Nor does he open one by its ID (copy, print, parameters),
// unless he holds the mail's task and the exchange works on it (the order
// ready to send, not the one never signed). The administrator's report still
// lists all, and he opens each.
TEST(HostRights, TheReportModeIsTheAdministratorsAndNoListOrIdWidensWhatBsRightsGive) {
    test::Installation inst;
    test::ScriptedUi ui;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    CWinApp app("Клиент-банк");
    orn::profile::WriteString("Param", "ModeReport", "1");
    {
        Session admin;
        LogOn(admin, "admin", "Admin-2026\nAdmin-2026\n");
        MarvoSql& sql = *admin.Connection();
        MakeUserB(sql, false);
        ASSERT_EQ(1, Call(sql, "OrnAddQueryRight",
                          {N("@UserID", kUserB), N("@QueryType", kOrder), N("@isWatch", 0), N("@isView", 0),
                           N("@isEdit", 0)}));
        ASSERT_EQ(1,
                  Exec(sql,
                       "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, AccBalance, AccClient, AccKey, "
                       "DateTimeIn) VALUES (901, 9, 16, 1, 3012, 12345678, 9, '2026-12-01 10:00:00.000'), "
                       "(902, 9, 16, 2, 3012, 12345678, 9, '2026-12-01 11:00:00.000'), "
                       "(903, 9, 3, 1, 3012, 12345678, 9, '2026-12-01 12:00:00.000')"));
    }
    const auto opens = [](MarvoSql& sql, long id) {
        return Call(sql, "OrnQuerySelect", {N("@ID", id)}) == 1;
    };
    {
        Session b;
        ASSERT_TRUE(b.Open());
        std::istringstream password("Parol-B-2026\n");
        ASSERT_TRUE(b.LogOn("userb", password));
        ASSERT_TRUE(b.Start());
        EXPECT_EQ(0, GetGlobalData()->ModeReport);
        MarvoSql& sql = *b.Connection();
        EXPECT_EQ(std::vector<long>{902}, JournalOf(sql, -1, kOrder));
        EXPECT_EQ(std::vector<long>{902}, JournalOf(sql, kUserB, kOrder));
        // The other lists of the journal: one status, several states, and their count.
        std::vector<long> ofStatus = FirstColumn(
            sql, "OrnQueryListStatus", {N("@Officer", -1), N("@QueryType", kOrder), N("@Status", 16)});
        ofStatus.erase(std::remove(ofStatus.begin(), ofStatus.end(), -1L), ofStatus.end());
        EXPECT_EQ(std::vector<long>{902}, ofStatus);
        sql.SetProcCmd("OrnQueryListStatusCountMulti");
        long officer = -1, type = kOrder, count = 0;
        sql.SetParam("@Officer", &officer);
        sql.SetParam("@QueryType", &type);
        sql.SetParam("@StatusChar", "16,");
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    sql.Flush();
                    sql.Bind(&count);
                    while (sql.Fetch()) {
                    }
                }
        EXPECT_EQ(1, count);
        EXPECT_TRUE(opens(sql, 902));
        EXPECT_FALSE(opens(sql, 901));
        EXPECT_FALSE(opens(sql, 903));
    }
    {
        Session admin;
        ASSERT_TRUE(admin.Open());
        std::istringstream password("Admin-2026\n");
        ASSERT_TRUE(admin.LogOn("admin", password));
        ASSERT_TRUE(admin.Start());
        EXPECT_EQ(1, GetGlobalData()->ModeReport);
        MarvoSql& sql = *admin.Connection();
        EXPECT_EQ((std::vector<long>{901, 902, 903}), JournalOf(sql, -1, kOrder));
        for (long id : {901, 902, 903})
            EXPECT_TRUE(opens(sql, id)) << id;
        ASSERT_EQ(
            1, Call(sql, "OfficerTasksInsert", {N("@Officer", kUserB), R("@Role", 6.0), N("@IsBlocked", 0)}));
    }
    {
        Session b;
        ASSERT_TRUE(b.Open());
        std::istringstream password("Parol-B-2026\n");
        ASSERT_TRUE(b.LogOn("userb", password));
        ASSERT_TRUE(b.Start());
        MarvoSql& sql = *b.Connection();
        EXPECT_TRUE(opens(sql, 901));
        EXPECT_FALSE(opens(sql, 903));
        EXPECT_EQ(std::vector<long>{902}, JournalOf(sql, -1, kOrder));
    }
}

// Every window and procedure keeps what the administrator set for B, on
// every ID B could pass: the administrator lets him list but not view his
// orders (9), hides the letters (201) and takes an account from him. B's
// journal has no parameters' window, edit or print of the administrator's
// order, lists no query on the taken account, reads neither by ID nor their
// answers, lists and changes no template of them, writes no query he may not
// change, keeps off the passport, the tasks list, the deletion, the archive
// and its restore, the upgrade and the recovery; the exit check does not
// offer him the waiting queries' journal, whose task he does not hold. The
// administrator does all of it.
namespace every_window {

constexpr long kLetter = 201, kUnprocessedDialog = 129;

} // namespace every_window

TEST(HostRights, EveryWindowAndProcedureKeepsBsRightsWhateverIdHePasses) {
    using namespace every_window;
    test::Installation inst;
    test::ScriptedUi ui;
    std::vector<CString> told;
    ui.onMessage([&](const test::MessageRecord& m) {
        told.push_back(m.text);
        return IDOK;
    });
    CWinApp app("Клиент-банк");
    {
        Session admin;
        LogOn(admin, "admin", "Admin-2026\nAdmin-2026\n");
        MarvoSql& sql = *admin.Connection();
        MakeUserB(sql, true);
        // His role: every query's journal, the upgrade and the recovery; not
        // the waiting queries' journal, nor the administrators' role.
        ASSERT_EQ(1, Call(sql, "RolesInsert", {T("@Name", "Журнал")}));
        const long role = FirstColumn(sql, "RolesSelect", {}).back();
        for (double task : {4.02, 49.01, 49.02})
            ASSERT_EQ(1, Call(sql, "RoleTasksInsert", {N("@Role", role), R("@Task", task)}));
        ASSERT_EQ(1, Call(sql, "OfficerRolesInsert", {N("@Officer", kUserB), N("@Role", role)}));
        ASSERT_EQ(1, Call(sql, "OrnAccsRightsUpd",
                          {N("@AccBalance", 3012), N("@AccClient", 555), N("@AccKey", 7), N("@IsBYB", 1),
                           N("@Officer", kUserB), N("@isAccess", 0)}));
        ASSERT_EQ(1, Call(sql, "OrnAddQueryRight",
                          {N("@UserID", kUserB), N("@QueryType", kOrder), N("@isWatch", 1), N("@isView", 0),
                           N("@isEdit", 0)}));
        ASSERT_EQ(1, Call(sql, "OrnAddQueryRight",
                          {N("@UserID", kUserB), N("@QueryType", kLetter), N("@isWatch", 0), N("@isView", 0),
                           N("@isEdit", 0)}));
        // The administrator's order, B's, the administrator's on the taken
        // account, his letter, his archived order and B's order waiting.
        // Stored today, within the journal's period.
        char today[16] = {};
        const std::time_t now = std::time(nullptr);
        std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
        const std::string day = std::string("'") + today + " 10:00:00.000'";
        ASSERT_EQ(
            1, Exec(sql,
                    ("INSERT INTO OrnQuery(ID, QueryType, Status, Officer, AccBalance, AccClient, AccKey, "
                     "DateTimeIn) VALUES (901, 9, 16, 1, 3012, 12345678, 9, " +
                     day + "), (902, 9, 16, 2, 3012, 12345678, 9, " + day +
                     "), (903, 9, 16, 1, 3012, 555, 7, " + day + "), (904, 201, 16, 1, 3012, 12345678, 9, " +
                     day + "), (906, 9, 30, 2, 3012, 12345678, 9, " + day + ")")
                        .c_str()));
        ASSERT_EQ(1,
                  Exec(sql, "INSERT INTO OrnQueryArc(ID, QueryType, Status, Officer, AccBalance, AccClient, "
                            "AccKey, DateTimeIn) VALUES (905, 9, 1, 1, 3012, 12345678, 9, "
                            "'2026-11-01 10:00:00.000')"));
        ASSERT_EQ(1, Exec(sql, "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES "
                               "(901, 0, 'Summa', '1500.00'), (901, 1, 'AccCredit', '3012000000001'), "
                               "(902, 0, 'Summa', '20.00'), (903, 0, 'Summa', '77.00')"));
        ASSERT_EQ(1, Exec(sql, "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES "
                               "(901, 0, 'Accepted'), (902, 0, 'Accepted'), (903, 0, 'SaldoOut=100.00')"));
        // The administrator has signed his order.
        ASSERT_EQ(1,
                  Exec(sql, "INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, KeyID) "
                            "VALUES (901, 0, '', '1', 0, 'admin-signature', 'KA')"));
        ASSERT_EQ(
            1, Exec(sql, "INSERT INTO OrnTemplates(ID, QueryID, Description) VALUES (71, 901, 'admin'), "
                         "(72, 902, 'own'), (73, 903, 'taken'), (74, 904, 'letter'), (75, 905, 'archived')"));
    }
    const auto opens = [](MarvoSql& sql, long id) { return Call(sql, "OrnQuerySelect", {N("@ID", id)}); };
    const auto answers = [](MarvoSql& sql, long id) {
        return Call(sql, "OrnQueryAnswerList", {N("@ID", id)});
    };
    const auto toDelete = [](MarvoSql& sql) {
        return FirstColumn(sql, "OrnDeleteQuerys",
                           {N("@bFlagDel", 0), N("@bDelToArch", 1), N("@Type", kOrder), N("@State", 16)});
    };
    const auto toRestore = [](MarvoSql& sql) {
        return FirstColumn(sql, "OrnRestoreQuery", {N("@QueryType", kOrder), N("@FlagCount", 1)});
    };
    {
        Session b;
        LogOn(b, "userb", "Parol-B-2026\n");
        MarvoSql& sql = *b.Connection();
        MainFrame* frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, frame);
        app.m_pMainWnd = frame;
        // His journal: no query on the taken account, nor the hidden letter.
        CQueryChildFrame* journal = hosttest::OpenJournalFromMenu(*frame, ui, hosttest::PumpLoaders);
        ASSERT_NE(nullptr, journal);
        CQueryView* view = journal->m_pDocument->m_pView;
        std::map<long, ROWCOL> rows;
        for (ROWCOL r = 1; r <= view->GetRowCount(); ++r) {
            CLIENT_SQUERY::sQuery q;
            if (journal->m_pDocument->GetQuery(view->RowToIndex(r), &q)) rows[q.ID] = r;
        }
        EXPECT_EQ((std::vector<long>{901, 902, 906}), [&] {
            std::vector<long> ids;
            for (const auto& [id, row] : rows)
                ids.push_back(id);
            return ids;
        }());
        // The administrator's order he lists but may not view: nothing shows its text.
        ASSERT_TRUE(rows.count(901) && rows.count(902));
        view->SetCurrentCell(rows[901], 1);
        for (UINT command : {static_cast<UINT>(ID_Q_INOUT_PARAMS), static_cast<UINT>(ID_Q_PRINT),
                             static_cast<UINT>(ID_Q_EDIT), static_cast<UINT>(ID_Q_COPY),
                             static_cast<UINT>(ID_Q_ADD_TEMPLATE), static_cast<UINT>(ID_Q_DEL),
                             static_cast<UINT>(ID_Q_ENABLE_SEND), static_cast<UINT>(ID_Q_DISABLE_SEND)})
            EXPECT_FALSE(hosttest::Enabled(*view, command)) << command;
        journal->SendMessage(WM_COMMAND, ID_Q_INOUT_PARAMS, 0);
        hosttest::PumpLoaders();
        EXPECT_EQ(journal, frame->MDIGetActive());
        // Letting it go ("+") is refused and neither signs nor takes back
        // anything (the administrator finds his signature below).
        told.clear();
        journal->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
        hosttest::PumpLoaders();
        for (const CString& m : told)
            EXPECT_LT(m.Find("Не выделен"), 0) << Cp1251ToUtf8(m.GetString());
        // Each way of opening or signing it says why nothing opens: F4,
        // Enter, "+" and a double click on the row.
        struct Way {
            const char* what;
            std::function<void()> act;
            const char* told;
        };
        const Way ways[] = {
            {"F4", [] { gx::input::Press(VK_F4); }, "Нет прав на просмотр документов типа"},
            {"Enter", [] { gx::input::Press(VK_RETURN, '\r'); }, "Нет прав на просмотр документов типа"},
            {"+", [] { gx::input::Keys("+"); }, "Нет прав на подпись документов типа"},
            {"double click", [&] { gx::input::DoubleClick(*view, rows[901], 1); },
             "Нет прав на просмотр документов типа"},
        };
        for (const Way& way : ways) {
            SCOPED_TRACE(way.what);
            view->SetFocus();
            view->SetCurrentCell(rows[901], 1);
            told.clear();
            way.act();
            hosttest::PumpLoaders();
            ASSERT_EQ(1u, told.size());
            EXPECT_EQ(0, told[0].Find(way.told)) << Cp1251ToUtf8(told[0].GetString());
            EXPECT_EQ(journal, frame->MDIGetActive());
        }
        // Nor does the procedure take back another officer's signature.
        EXPECT_EQ(-232, Call(sql, "OrnDeleteSign", {N("@ID", 901), T("@SignRight", "")}));
        EXPECT_EQ(-232, Call(sql, "OrnDeleteSign", {N("@ID", 901), T("@SignRight", "1")}));
        // His own order shows it.
        view->SetCurrentCell(rows[902], 1);
        EXPECT_TRUE(hosttest::Enabled(*view, ID_Q_INOUT_PARAMS));
        EXPECT_TRUE(hosttest::Enabled(*view, ID_Q_DEL));
        journal->SendMessage(WM_COMMAND, ID_Q_INOUT_PARAMS, 0);
        hosttest::PumpLoaders();
        CMDIChildWnd* params = frame->MDIGetActive();
        EXPECT_NE(journal, params);
        if (params && params != journal) params->DestroyWindow();
        hosttest::PumpLoaders();
        journal->DestroyWindow();
        hosttest::PumpLoaders();

        // By ID: the text and the answers of his own only.
        EXPECT_EQ(1, opens(sql, 902));
        for (long id : {901L, 903L, 904L})
            EXPECT_EQ(-220, opens(sql, id)) << id;
        EXPECT_EQ(1, answers(sql, 902));
        for (long id : {901L, 903L, 904L})
            EXPECT_EQ(-220, answers(sql, id)) << id;
        for (long officer : {kUserB, -1L}) {
            const std::vector<long> listed = JournalOf(sql, officer, kOrder);
            EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), 902L));
            EXPECT_EQ(listed.end(), std::find(listed.begin(), listed.end(), 903L)) << officer;
        }
        // Nor does his list by the ID give the text: the header and the closing row alone.
        const auto byId = [&](long id) {
            return FirstColumn(
                sql, "OrnQueryList",
                {N("@Officer", kUserB), N("@QueryType", kOrder), N("@ForMail", 0), N("@QueryID", id)});
        };
        EXPECT_EQ((std::vector<long>{901, -1}), byId(901));
        EXPECT_EQ((std::vector<long>{902, 0, -1}), byId(902));
        // The templates of what he may read; he renames and deletes his own only.
        EXPECT_EQ(std::vector<long>{72}, FirstColumn(sql, "OrnTemplateList", {N("@QueryType", 0)}));
        for (long id : {71L, 73L, 74L, 75L}) {
            EXPECT_EQ(-232, Call(sql, "OrnTemplateDel", {N("@ID", id)})) << id;
            EXPECT_EQ(-232, Call(sql, "OrnTemplateUpdate", {N("@ID", id), T("@Description", "mine")})) << id;
        }
        EXPECT_EQ(1, Call(sql, "OrnTemplateUpdate", {N("@ID", 72), T("@Description", "mine")}));
        for (long id : {901L, 903L, 904L, 905L})
            EXPECT_EQ(-220, Call(sql, "OrnTemplateInsert", {N("@ID", id), T("@Description", "copy")})) << id;
        // Writes by ID: another officer's order is neither deleted nor
        // rewritten, a hidden one not found, nothing stored for another
        // officer nor on the taken account.
        EXPECT_EQ(-232, Call(sql, "OrnQueryDelete", {N("@ID", 901)}));
        EXPECT_EQ(-220, Call(sql, "OrnQueryDelete", {N("@ID", 903)}));
        EXPECT_EQ(-220, Call(sql, "OrnQueryDelete", {N("@ID", 904)}));
        EXPECT_EQ(-232, Call(sql, "OrnQueryUpdate",
                             {N("@ID", 901), N("@AccBalance", 3012), N("@AccClient", 1), N("@AccKey", 1),
                              N("@Status", 16)}));
        EXPECT_EQ(-220, Call(sql, "OrnQueryUpdate",
                             {N("@ID", 904), N("@AccBalance", 3012), N("@AccClient", 12345678),
                              N("@AccKey", 9), N("@Status", 1)}));
        EXPECT_EQ(-232, Call(sql, "OrnQueryInputParamSet",
                             {N("@QueryID", 901), T("@NameParam", "Summa"), T("@Value", "1.00")}));
        EXPECT_EQ(-232, Call(sql, "OrnQueryInputParamDelete", {N("@QueryID", 901)}));
        EXPECT_EQ(-232,
                  Call(sql, "OrnQueryInputParamInsert",
                       {N("@QueryID", 901), N("@NumParam", 5), T("@NameParam", "Nazn"), T("@Value", "x")}));
        EXPECT_EQ(-233, Call(sql, "OrnQueryHeaderInsert",
                             {N("@QueryType", kOrder), N("@AccBalance", 3012), N("@AccClient", 555),
                              N("@AccKey", 7), N("@Officer", kUserB), N("@Status", 16)}));
        EXPECT_EQ(-232, Call(sql, "OrnQueryHeaderInsert",
                             {N("@QueryType", kOrder), N("@AccBalance", 3012), N("@AccClient", 12345678),
                              N("@AccKey", 9), N("@Officer", kAdmin), N("@Status", 16)}));
        // His own he still changes and deletes.
        EXPECT_EQ(1, Call(sql, "OrnQueryInputParamSet",
                          {N("@QueryID", 902), T("@NameParam", "Summa"), T("@Value", "21.00")}));
        // The administrators' tasks: the passport, the tasks list, the
        // deletion, the archive and its restore act on nothing of others.
        EXPECT_EQ(-1121, Call(sql, "PassportUpdate",
                              {T("@NameFirma", "Чужая фирма"), N("@MFO", 1), N("@IsUseRightsQuery", 0)}));
        EXPECT_EQ(-1121, Call(sql, "TasksInsert", {R("@Task", 77.01), T("@Name", "Чужая")}));
        EXPECT_EQ(-1121, Call(sql, "TasksDelete", {R("@Task", 4.02)}));
        EXPECT_EQ(std::vector<long>{1}, toDelete(sql)); // his own 902
        EXPECT_EQ(std::vector<long>{0}, toRestore(sql));
        EXPECT_EQ(1, Call(sql, "OrnClearArchive", {T("@BeginDate", ""), T("@EndDate", "")}));
        // The upgrade and the recovery from his menu tell him they are the administrator's.
        for (const char* entry : {"Aldervane", "OrnInstRecovery"}) {
            told.clear();
            frame->RunTask(hosttest::TaskOf(*frame, entry));
            ASSERT_EQ(1u, told.size()) << entry;
            EXPECT_GE(told[0].Find("только администратору"), 0) << Cp1251ToUtf8(told[0].GetString());
        }
        // The waiting queries' journal shows him what his rights show him
        // anyway: it opens for him without its task, and the exit check
        // offers it.
        told.clear();
        HMODULE journalModule = LoadLibrary("Raventhal.dll");
        ASSERT_NE(nullptr, journalModule);
        auto build =
            reinterpret_cast<CFrameWnd* (*)(CWnd*)>(GetProcAddress(journalModule, "MainRunBuildQuery"));
        ASSERT_NE(nullptr, build);
        CFrameWnd* waiting = build(frame);
        ASSERT_NE(nullptr, waiting);
        EXPECT_TRUE(told.empty());
        hosttest::PumpLoaders();
        waiting->DestroyWindow();
        hosttest::PumpLoaders();
        FreeLibrary(journalModule);
        bool checked = false;
        ui.onDialog(kUnprocessedDialog, [&](test::Dialog& d) {
            checked = true;
            EXPECT_TRUE(d.isVisible(IDOK));
            d.click(IDCANCEL);
        });
        frame->SendMessage(WM_CLOSE);
        EXPECT_TRUE(checked);
        app.m_pMainWnd = nullptr;
        hosttest::PumpLoaders();
    }
    {
        Session admin;
        LogOn(admin, "admin", "Admin-2026\n");
        MarvoSql& sql = *admin.Connection();
        for (long id : {901L, 903L, 904L})
            EXPECT_EQ(1, opens(sql, id)) << id;
        EXPECT_EQ(1, answers(sql, 903));
        EXPECT_EQ(1, Count(sql, "SELECT count(*) FROM OrnQuerySign WHERE QueryID = 901"))
            << "his signature stays";
        EXPECT_EQ(1, Call(sql, "OrnQueryArcSelect", {N("@ID", 905)})); // the archive kept it
        EXPECT_EQ((std::vector<long>{71, 72, 73, 74, 75}),
                  FirstColumn(sql, "OrnTemplateList", {N("@QueryType", 0)}));
        EXPECT_EQ(std::vector<long>{3}, toDelete(sql));
        EXPECT_EQ(std::vector<long>{1}, toRestore(sql));
        EXPECT_EQ(1, Call(sql, "TasksInsert", {R("@Task", 77.01), T("@Name", "Своя")}));
        EXPECT_EQ(1, Call(sql, "OrnTemplateDel", {N("@ID", 74)}));
        MainFrame* frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, frame);
        app.m_pMainWnd = frame;
        // The exit check offers him the waiting queries' journal, and opens it.
        bool checked = false;
        ui.onDialog(kUnprocessedDialog, [&](test::Dialog& d) {
            checked = true;
            EXPECT_TRUE(d.isVisible(IDOK));
            d.click(IDOK);
        });
        frame->SendMessage(WM_CLOSE);
        hosttest::PumpLoaders();
        EXPECT_TRUE(checked);
        ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));
        EXPECT_NE(nullptr, frame->MDIGetActive());
        app.m_pMainWnd = nullptr;
        frame->DestroyWindow();
        hosttest::PumpLoaders();
        EXPECT_EQ(1, Call(sql, "OrnQueryDelete", {N("@ID", 901)}));
    }
}

} // namespace
