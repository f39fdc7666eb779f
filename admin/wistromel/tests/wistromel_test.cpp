// The users module as an administrator works with it: a login added through
// the login dialog and the user stored with it, who then logs on as the host
// checks logons; a role dragged onto him; his signature order and an amount
// rule; his document visibility and account rights, each saved whole or not
// at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <string>
#include <unistd.h>
#include <vector>

#include "accsrightsdlg.h"
#include "assign.h"
#include "core/ostrevan/globaldata.h"
#include "database/tests/db_helpers.h"
#include "groupdlg.h"
#include "jorrinth_fixture.h"
#include "host/logins.h"
#include "logindlg.h"
#include "rights.h"
#include "signers.h"
#include "signorder.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "usersdoc.h"
#include "userdlg.h"
#include "usersframe.h"
#include "wistromel.h"

namespace {

// Fixture for the tests of the users module. The code under test reaches the database through the
// global MainConnection, so SetUp points it at the installation's database before anything else.
// The members are built before SetUp and destroyed after TearDown, in reverse order: ui goes
// first, then inst.
class Users : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the logins calls below, which are handed *MainConnection.
        MainConnection = &test::database(inst);
        // The administrator chooses his password and logs on.
        ASSERT_EQ(logins::Result::Ok, logins::SetPassword(*MainConnection, "admin", "admin-secret"));
        long officer = 0;
        // Check returns its verdict and fills officer with the code that belongs to the login.
        // That code becomes CurrOfficer, so the tests start with the administrator as the current
        // officer.
        ASSERT_EQ(logins::Result::Ok, logins::Check(*MainConnection, "admin", "admin-secret", officer));
        GetGlobalData()->CurrOfficer = officer;
    }
    // Cleared while inst still exists: the pointer leads into the installation, which is destroyed
    // with the fixture right after this.
    void TearDown() override { MainConnection = nullptr; }

    // Runs a plain SQL statement on the administrator's connection. The callers change one row and
    // expect 1 back, so a statement that found nothing to change stops the test instead of leaving
    // it on a wrong footing.
    long Run(const std::string& sql) {
        MainConnection->SetLangCmd(sql.c_str());
        return MainConnection->ExecProc();
    }
    long Count(const std::string& sql) { return test::CountRows(sql.c_str()); }
    // Joins the messages shown so far, with a line feed after each one. One message "A" therefore
    // compares equal to "A\n", two to "A\nB\n", and none to an empty string.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    // Adds the login through the dialog in add mode and stores the user.
    void AddUser(long officer, const char* login, const char* password) {
        // The handler has to be registered before DoModal, which returns only when the dialog has
        // ended; the handler is what types and clicks meanwhile. A failed ASSERT in this method
        // leaves the method, not the test that called it.
        ui.onDialog(IDD_LOGIN_PASSWORD, [&](test::Dialog& d) {
            EXPECT_EQ(CString(login), d.text(IDC_LOGIN));
            d.type(IDC_PASSWORD, password);
            d.type(IDC_CONFIRM, password);
            d.click(IDOK);
        });
        CLoginPasswordDlg dlg(CLoginPasswordDlg::kAdd, login, 0, nullptr);
        ASSERT_EQ(IDOK, dlg.DoModal()) << Messages();
        long id = officer;
        // The login must exist by now: OfficersInsert answers -1119 for a login name the database
        // does not know, as a later test checks.
        MainConnection->SetProcCmd("OfficersInsert");
        MainConnection->SetParam("@Officer", &id);
        // The same name is stored whatever the login, so later tests expect "Иванов И. И." in
        // questions and tree labels and tell the users apart by code and login.
        MainConnection->SetParam("@Name", "Иванов И. И.");
        MainConnection->SetParam("@LoginName", login);
        ASSERT_EQ(1, MainConnection->ExecProc());
    }

    test::Installation inst;
    test::ScriptedUi ui;
};

TEST_F(Users, ANewLoginIsAddedThroughTheDialogAndLogsOnAsTheHostChecks) {
    // OK stays disabled until both fields hold something; a confirmation
    // differing in case is refused and the dialog stays open.
    int round = 0;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_LOGIN_PASSWORD, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(IDOK));
        d.type(IDC_PASSWORD, "Petrov-2026");
        EXPECT_FALSE(d.isEnabled(IDOK));
        d.type(IDC_CONFIRM, "petrov-2026");
        EXPECT_TRUE(d.isEnabled(IDOK));
        // The two entries differ only in the case of their first letter. The refusal leaves the
        // dialog open with the focus in the password field and the password still typed, so
        // correcting the confirmation alone is enough for the second OK.
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(IDC_PASSWORD, d.focusId());
        d.retype(IDC_CONFIRM, "Petrov-2026");
        d.click(IDOK);
        // Counted as the handler's last step, so a round of 1 shows that the script ran once and
        // to its end.
        ++round;
    });
    CLoginPasswordDlg dlg(CLoginPasswordDlg::kAdd, "petrov", 0, nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal()) << Cp1251ToUtf8(Messages());
    EXPECT_EQ(1, round) << Cp1251ToUtf8(Messages());
    // One message in all: the refusal of the first OK. The successful second OK says nothing.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ("Несоответствие пароля и подтверждения пароля!\n", Messages());

    // The user is stored with the login, linked to his officer.
    long id = 7;
    MainConnection->SetProcCmd("OfficersInsert");
    MainConnection->SetParam("@Officer", &id);
    MainConnection->SetParam("@Name", "Петров П. П.");
    MainConnection->SetParam("@LoginName", "petrov");
    ASSERT_EQ(1, MainConnection->ExecProc());
    // He logs on as the host checks logons: the hash, not the password, is kept.
    MarvoSql own;
    // The connection is opened by login name alone; it is logins::Check that then judges the
    // password.
    ASSERT_TRUE(own.CreateConnect(nullptr, nullptr, "petrov"));
    long officer = 0;
    // The same password with a small first letter is wrong, so the check tells cases apart just as
    // the dialog did.
    EXPECT_EQ(logins::Result::Wrong, logins::Check(own, "petrov", "petrov-2026", officer));
    EXPECT_EQ(logins::Result::Ok, logins::Check(own, "petrov", "Petrov-2026", officer));
    EXPECT_EQ(7, officer);
    // Counts over all logins of the installation, the administrator's included: a row would be
    // found if its hash contained the typed word or if it had no salt.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnLogins WHERE Hash LIKE '%Petrov%' OR Salt = ''"));
}

TEST_F(Users, OnlyAnAdministratorAddsLoginsAndChangesAnotherUsersPassword) {
    AddUser(8, "sidorov", "Sidorov-2026");
    // Sidorov, no administrator, may neither add a login nor change another's password.
    MarvoSql sidorov;
    ASSERT_TRUE(sidorov.CreateConnect(nullptr, nullptr, "sidorov"));
    sidorov.SetProcCmd("IsDBA");
    EXPECT_NE(1, sidorov.ExecProc());
    sidorov.SetProcCmd("AddUser");
    sidorov.SetParam("@login_name", "intruder");
    sidorov.SetParam("@grpname", "Creators");
    sidorov.SetParam("@passwd", "Intruder-2026");
    // The password given has 13 characters, within the permitted 8 to 25, so the refusal comes
    // from who is asking and not from the password rule.
    EXPECT_EQ(-1121, sidorov.ExecProc());
    sidorov.SetProcCmd("ChangePassword");
    sidorov.SetParam("@new_pswd", "Hijacked-2026");
    sidorov.SetParam("@login_name", "admin");
    EXPECT_EQ(-1121, sidorov.ExecProc());
    // His own password he may change; a short one is refused.
    sidorov.SetProcCmd("ChangePassword");
    sidorov.SetParam("@new_pswd", "short");
    sidorov.SetParam("@login_name", "sidorov");
    // For his own login the length decides: "short" has 5 characters, below the minimum of 8, and
    // gives -1120 where a foreign login gave -1121.
    EXPECT_EQ(-1120, sidorov.ExecProc());
    sidorov.SetProcCmd("ChangePassword");
    sidorov.SetParam("@new_pswd", "Sidorov-2027");
    sidorov.SetParam("@login_name", "sidorov");
    EXPECT_EQ(1, sidorov.ExecProc());
    long officer = 0;
    // Asking Check again proves that the return code 1 meant a stored password: the new one now
    // logs him on.
    EXPECT_EQ(logins::Result::Ok, logins::Check(sidorov, "sidorov", "Sidorov-2027", officer));
    // The administrator is one.
    MainConnection->SetProcCmd("IsDBA");
    EXPECT_EQ(1, MainConnection->ExecProc());
}

// Users, roles, tasks and rights are the administrator's: every write of them
// is refused for another user with the words AddUser gives, and changes nothing.
TEST_F(Users, EveryWriteOfUsersRolesTasksAndRightsIsRefusedForAUserWhoIsNoAdministrator) {
    AddUser(8, "sidorov", "Sidorov-2026");
    MarvoSql sidorov;
    ASSERT_TRUE(sidorov.CreateConnect(nullptr, nullptr, "sidorov"));
    // One procedure parameter. With text set it is passed as a string and number is ignored; with
    // text null the number is passed.
    struct Arg {
        const char* name;
        long number;
        const char* text;
    };
    // The calls name existing things where they can, such as officer 1 with role 0 or the login
    // sidorov, so that a call let through would have something to change.
    const struct {
        const char* procedure;
        std::vector<Arg> args;
    } cases[] = {
        {"OfficersInsert", {{"@Officer", 9, nullptr}, {"@LoginName", 0, "sidorov"}}},
        {"OfficersUpdate", {{"@Officer", 8, nullptr}, {"@Name", 0, "Администратор"}}},
        {"OfficersDelete", {{"@Officer", 1, nullptr}}},
        {"OfficerRolesInsert", {{"@Officer", 8, nullptr}, {"@Role", 0, nullptr}}},
        {"OfficerRolesDelete", {{"@Officer", 1, nullptr}, {"@Role", 0, nullptr}}},
        {"OfficerTasksInsert",
         {{"@Officer", 8, nullptr}, {"@Role", 25, nullptr}, {"@IsBlocked", 0, nullptr}}},
        {"OfficerTasksDelete", {{"@Officer", 8, nullptr}, {"@Task", 25, nullptr}}},
        {"RolesInsert", {{"@Name", 0, "Свои"}}},
        {"RolesUpdate", {{"@Role", 0, nullptr}, {"@Name", 0, "Свои"}}},
        {"RolesDelete", {{"@Role", 0, nullptr}}},
        {"RoleTasksInsert", {{"@Role", 0, nullptr}, {"@Task", 25, nullptr}}},
        {"RoleTasksDelete", {{"@Role", 0, nullptr}, {"@Task", 25, nullptr}}},
        {"GroupsInsert", {{"@Group", 5, nullptr}, {"@Name", 0, "Свои"}}},
        {"GroupsUpdate", {{"@Group", 5, nullptr}, {"@Name", 0, "Свои"}}},
        {"GroupsDelete", {{"@Group", 5, nullptr}}},
        {"GroupsMemberInsert", {{"@Group", 5, nullptr}, {"@Officer", 8, nullptr}}},
        {"GroupsMemberDelete", {{"@Group", 5, nullptr}, {"@Officer", 8, nullptr}}},
        {"OrnQueryTypeSignUpdate",
         {{"@Officer", 8, nullptr},
          {"@GroupID", 0, nullptr},
          {"@QueryType", 9, nullptr},
          {"@Obligatory", 0, nullptr}}},
        {"OrnQueryTypeSumSignUpdate",
         {{"@QueryType", 9, nullptr}, {"@OfficerID", 8, nullptr}, {"@CurrCode", 933, nullptr}}},
        {"OrnQueryTypeSumSignDelete", {{"@QueryID", 9, nullptr}, {"@Num", 1, nullptr}}},
        {"OrnAddQueryRight",
         {{"@UserID", 8, nullptr},
          {"@QueryType", 9, nullptr},
          {"@isWatch", 1, nullptr},
          {"@isView", 1, nullptr},
          {"@isEdit", 1, nullptr}}},
        {"OrnAccsRightsUpd",
         {{"@AccBalance", 3012, nullptr},
          {"@AccClient", 12345678, nullptr},
          {"@AccKey", 9, nullptr},
          {"@IsBYB", 1, nullptr},
          {"@Officer", 8, nullptr},
          {"@isAccess", 1, nullptr}}},
        {"PasswordDaysUpdate", {{"@LoginName", 0, "admin"}, {"@Days", 1, nullptr}}},
        {"DLLName32Insert",
         {{"@TaskCode", 77, nullptr}, {"@DLLName", 0, "Own.dll"}, {"@FuncName", 0, "Run"}}},
        {"DLLName32Update",
         {{"@TaskCode", 24, nullptr}, {"@DLLName", 0, "Own.dll"}, {"@FuncName", 0, "Run"}}},
        {"DLLName32Delete", {{"@TaskCode", 24, nullptr}}},
    };
    const char* const tables[] = {"Officers",        "OfficerRoles",   "OfficerTasks",     "Roles",
                                  "RoleTasks",       "UserGroups",     "UserGroupMembers", "OrnQueryTypeSign",
                                  "OrnSumSignRules", "OrnQueryRights", "OrnAccsRights",    "PasswordDays",
                                  "DLLFunc"};
    // Takes the row counts of the listed tables, in the order of the list, so that two snapshots
    // can be compared as vectors. A count shows rows added or removed; an update leaves it as it
    // was, so updates are judged by their return code.
    auto snapshot = [&] {
        std::vector<long> counts;
        for (const char* t : tables)
            counts.push_back(Count(std::string("SELECT count(*) FROM ") + t));
        return counts;
    };
    const std::vector<long> before = snapshot();
    for (const auto& c : cases) {
        sidorov.SetProcCmd(c.procedure);
        std::vector<long> numbers;
        // SetParam gets the address of the element just added, and that address must hold until
        // ExecProc. Without the reserve, a growing vector would move its elements:
        // OrnAccsRightsUpd passes six numbers, and the earlier addresses would point to freed
        // memory.
        numbers.reserve(c.args.size());
        for (const Arg& a : c.args) {
            // Pushed for text parameters too, where the value is not used; this keeps the vector
            // within the size reserved from args.
            numbers.push_back(a.number);
            if (a.text)
                sidorov.SetParam(a.name, a.text);
            else
                sidorov.SetParam(a.name, &numbers.back());
        }
        EXPECT_EQ(-1121, sidorov.ExecProc()) << c.procedure;
    }
    EXPECT_EQ(before, snapshot());
    // Names two rows the refused calls aimed at: the administrator's own role 0, which
    // OfficerRolesDelete was to take away, and the same role for officer 8, which
    // OfficerRolesInsert was to give.
    EXPECT_EQ(1, Count("SELECT count(*) FROM OfficerRoles WHERE OfficerID = 1 AND RoleID = 0"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OfficerRoles WHERE OfficerID = 8"));
    // His own password's date is his to keep.
    long days = 0;
    // The same procedure was refused in the table above for the login "admin"; for the caller's
    // own login it succeeds.
    sidorov.SetProcCmd("PasswordDaysUpdate");
    sidorov.SetParam("@LoginName", "sidorov");
    sidorov.SetParam("@Days", &days);
    EXPECT_EQ(1, sidorov.ExecProc());
}

// One rule for passwords: from 8 to 25 characters, counted as the user types them.
TEST_F(Users, APasswordHasFromEightToTwentyFiveCharacters) {
    // The boundaries from both sides: 7 characters are too few (-1120), 8 and 25 are accepted, 26
    // are too many (-1122). The first Cyrillic password has exactly 25 characters, 17 of them
    // letters; in UTF-8 it would take 42 bytes, so a limit counted in bytes would refuse it.
    const struct {
        std::string password;
        long expected;
    } cases[] = {
        {"Sidorov", -1120},
        {"Sidorov8", 1},
        {std::string(25, 'x'), 1},
        {std::string(26, 'x'), -1122},
        // Cyrillic letters: one character each, whatever the database keeps.
        {"Пароль-2026-и-еще-немного", 1},
        {"Пароль-2026-и-еще-немного!", -1122},
    };
    for (const auto& c : cases) {
        MainConnection->SetProcCmd("ChangePassword");
        MainConnection->SetParam("@new_pswd", c.password.c_str());
        // The administrator changes his own password, so no case is refused for lack of rights.
        // The accepted cases replace the password one after another while the connection stays
        // open.
        MainConnection->SetParam("@login_name", "admin");
        EXPECT_EQ(c.expected, MainConnection->ExecProc()) << Cp1251ToUtf8(c.password);
    }
}

TEST_F(Users, TheOwnPasswordChangeThroughTheExportRefusesTheOldPasswordAndStoresTheNew) {
    HMODULE module = LoadLibrary("Wistromel.dll");
    ASSERT_NE(nullptr, module);
    // The function is found by its exported name, so the compiler cannot check this type: the
    // parameters and the result here have to match the export exactly.
    auto change = reinterpret_cast<int (*)(CString, CString, int)>(GetProcAddress(module, "ChangePassword"));
    ASSERT_NE(nullptr, change);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_LOGIN_PASSWORD, [](test::Dialog& d) {
        d.type(IDC_PASSWORD, "admin-secret");
        d.type(IDC_CONFIRM, "admin-secret");
        d.click(IDOK);
        // "admin-secret" is the password SetUp stored, so the first OK is refused although both
        // fields agree, and the dialog waits for another password.
        EXPECT_FALSE(d.ended());
        d.retype(IDC_PASSWORD, "admin-secret-2");
        d.retype(IDC_CONFIRM, "admin-secret-2");
        d.click(IDOK);
    });
    EXPECT_EQ(1, change("admin", "", 0));
    // The first message comes from the refused OK inside the dialog, the second after the new
    // password was stored. Their order is part of the check.
    EXPECT_EQ("Новый пароль не должен совпадать со старым паролем!\nПароль пользователя изменен успешно!\n",
              Messages());
    long officer = 0;
    EXPECT_EQ(logins::Result::Ok, logins::Check(*MainConnection, "admin", "admin-secret-2", officer));
    EXPECT_EQ(1, Count("SELECT count(*) FROM PasswordDays WHERE LoginName = 'admin'"));
    // Cancelled, nothing changes.
    ui.onDialog(IDD_LOGIN_PASSWORD, [](test::Dialog& d) { d.click(IDCANCEL); });
    // The return value tells the two ways out apart: 1 for a changed password, 0 for a cancelled
    // dialog.
    EXPECT_EQ(0, change("admin", "", 0));
    // Released after the last call through change, whose code lives in the module.
    FreeLibrary(module);
}

// The window's two trees: users on the left, roles on the right.
struct UsersWindow {
    // Stands in for the users window without creating one: the document, the two trees over its
    // nodes and the assignment logic. The handle is the identity a drag carries, which is why two
    // windows in a test get different ones. assign refers to doc and is declared after it, so doc
    // is built first and destroyed last.
    explicit UsersWindow(uint32_t handle) : doc(1, 1), assign(doc, handle) {
        // Each side points at the document's own vector of roots, not at a copy, so the later
        // LoadAll fills what the trees see. For the same reason a copy of this struct would still
        // point into the original.
        left.kind = kUsersTree, left.roots = &doc.left;
        right.kind = kRolesRight, right.roots = &doc.right;
        assign.trees = {&left, &right};
        // The document is read once, here. Users and roles a test needs must be stored before the
        // window is constructed.
        doc.LoadAll(*MainConnection);
    }
    // Finds a node directly under a root: it must have a parent, and that parent none. A role
    // listed under a user is one level deeper and is skipped, so asking for role 1 cannot return
    // the user's assignment. The result is null if nothing matches.
    sUserTreeNode* Find(std::vector<sUserTreeNode>& roots, char kind, long id) {
        sUserTreeNode* found = nullptr;
        WalkNodes(roots, [&](sUserTreeNode& n) {
            if (!found && n.kind == kind && n.id == id && n.parent && !n.parent->parent) found = &n;
        });
        return found;
    }
    CUsersDocument doc;
    CTreeSide left, right;
    CUsersAssign assign;
};

TEST_F(Users, ARoleDraggedOntoAUserIsAssignedAndADragFromAnotherWindowIsRefused) {
    AddUser(9, "kuznetsov", "Kuznetsov-2026");
    MainConnection->SetProcCmd("RolesInsert");
    MainConnection->SetParam("@Name", "Бухгалтеры");
    ASSERT_EQ(1, MainConnection->ExecProc());

    UsersWindow window(0x1001);
    sUserTreeNode* user = window.Find(window.doc.left, 'u', 9);
    // Role 1 is the one inserted above; the installation itself comes with role 0.
    sUserTreeNode* role = window.Find(window.doc.right, 'r', 1);
    ASSERT_TRUE(user && role);
    // The selection is set before StartDrag, as the user first marks the role and then drags it.
    window.right.selected = {role};
    sDragData data;
    ASSERT_TRUE(window.assign.StartDrag(window.right, role, data));
    EXPECT_STREQ("r", data.kinds);
    // A role is not dropped on a role; it is on a user.
    EXPECT_FALSE(window.assign.Accepts(window.right, role, data));
    ASSERT_TRUE(window.assign.Accepts(window.left, user, data));

    // The same block claiming another window (or a tree this window has not)
    // is refused and writes nothing.
    UsersWindow other(0x2002);
    // The second window was loaded from the same database and holds the same user 9. What sets it
    // apart is its handle, so the refusal can only come from the window the drag started in.
    EXPECT_FALSE(other.assign.Accepts(other.left, other.Find(other.doc.left, 'u', 9), data));
    EXPECT_EQ(0, other.assign.Drop(other.left, other.Find(other.doc.left, 'u', 9), data));
    sDragData forged = data;
    // The window has a users tree and a right roles tree. A block that names the left roles tree
    // as its source fits neither, though its window is the right one.
    forged.sourceKind = kRolesLeft;
    EXPECT_EQ(0, window.assign.Drop(window.left, user, forged));
    // The refusals above are silent. This also lets the later comparison of all messages start
    // from none.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(0, Count("SELECT count(*) FROM OfficerRoles WHERE OfficerID = 9"));

    // The answer has to be ready before Drop, which asks its question while it runs.
    ui.answer(IDOK);
    ASSERT_EQ(1, window.assign.Drop(window.left, user, data));
    EXPECT_EQ("Вы действительно хотите назначить пользователю \"Иванов И. И.\" роль \"Бухгалтеры\"?\n",
              Messages());
    EXPECT_EQ(1, Count("SELECT count(*) FROM OfficerRoles WHERE OfficerID = 9 AND RoleID = 1"));
    // The user's node was read again with the role under him.
    user = window.Find(window.doc.left, 'u', 9);
    ASSERT_EQ(1u, user->children.size());
    EXPECT_EQ('r', user->children[0]->kind);
    // The key goes from the node up to the root, kind and id for each step: role 1, its user 9,
    // then the root of the tree as U0. The same role under another user thus has another key.
    EXPECT_EQ("r1_u9_U0_", CUsersDocument::MakeItemKey(*user->children[0]));
}

TEST_F(Users, TheSignatureOrderCyclesByEnterAndAnAmountRuleWithoutUpperBoundShowsMax) {
    AddUser(10, "orlov", "Orlov-2026-pw");
    CQueryTypeSignDoc doc(10, 'u', "Иванов И. И.", 2);
    ASSERT_EQ(1, doc.LoadRows(*MainConnection));
    size_t payment = 0;
    // The row is looked up by its type, since its place in the list is not fixed. The ASSERT after
    // the loop stops the test if type 9 is not listed, before the index is used.
    while (payment < doc.rows.size() && doc.rows[payment].type != 9)
        ++payment;
    ASSERT_LT(payment, doc.rows.size());
    EXPECT_EQ("Необязательна", CQueryTypeSignDoc::OrderText(doc.rows[payment].order));
    EXPECT_EQ(0, doc.rows[payment].amountState);
    // Enter: 1, 2, then back to none; the menu's order 1 sets it directly.
    for (long expected : {1L, 2L, 0L}) {
        // NextOrder works out the value after the row's present one and SetOrder stores it.
        // Starting from 0, the loop passes 1 and 2 and ends at 0 again.
        ASSERT_EQ(1, doc.SetOrder(payment, doc.NextOrder(doc.rows[payment])));
        EXPECT_EQ(expected, doc.rows[payment].order);
    }
    ASSERT_EQ(1, doc.SetOrder(payment, 1));
    // amountState follows the order and the rules: 0 while no signature is asked, 1 when an order
    // is set but no amount rule exists, and 2 further down, once a rule is stored and the rows are
    // read again.
    EXPECT_EQ(1, doc.rows[payment].amountState);
    EXPECT_STREQ("Задать", CQueryTypeSignDoc::AmountButton(doc.rows[payment].amountState));

    // An amount rule from 1000 with no upper bound.
    EXPECT_EQ("", CheckRule(933, 1000, 0, true));
    CQueryTypeSumSignDoc rules(10, 9, 0);
    sSumRuleRow rule;
    // A maxSum of 0 is how "no upper bound" is kept in the row; MaxText turns it into "MAX" for
    // display.
    rule.currCode = 933, rule.currency = "BYN", rule.minSum = 1000, rule.maxSum = 0;
    ASSERT_EQ(1, rules.Add(rule));
    ASSERT_EQ(1, rules.LoadRows(*MainConnection));
    ASSERT_EQ(1u, rules.rows.size());
    EXPECT_EQ("MAX", MaxText(rules.rows[0].maxSum));
    // A second range for the currency is refused before anything is written.
    ui.answer(IDOK);
    EXPECT_EQ(0, rules.Add(rule));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnSumSignRules"));
    // The rule was added through another document, so this one learns of it only by loading again.
    // The index payment is used further on and relies on the types coming in the same order.
    ASSERT_EQ(1, doc.LoadRows(*MainConnection));
    EXPECT_EQ(2, doc.rows[payment].amountState);
    // Deleting asks with "MAX"; No keeps the rule.
    ui.answer(IDNO);
    EXPECT_EQ(0, rules.Delete(0));
    // Searched for rather than compared whole, because the message that refused the second range
    // is still in the list.
    EXPECT_NE(std::string::npos, Messages().find("от 1000.00 до MAX?"));
}

TEST_F(Users, TheRuleDialogsChecksCompareAmountsAtTwoDecimals) {
    // The amounts count as shown, with two decimals: 5 and 5.001 are both 5.00 and make an empty
    // range, while 0.50 and 0.51 differ and pass. A minimum above the maximum has a message of its
    // own, and with maxMode set the maximum of 5 under a minimum of 10 is not looked at. The first
    // case has a good range, so the currency alone fails.
    const struct {
        long curr;
        double min, max;
        bool maxMode;
        const char* message;
    } cases[] = {
        {0, 1, 2, false, "Укажите валюту"},
        {933, 5, 5.001, false, "Указан неверный диапазон сумм"},
        {933, 0, 0, false, "Указан неверный диапазон сумм"},
        {933, 10, 5, false, "Минимальная сумма больше максимальной."},
        {933, 10, 5, true, ""},
        {840, 0.5, 0.51, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message, CheckRule(c.curr, c.min, c.max, c.maxMode)) << c.min << " " << c.max;
}

// The stored flags of a user for a type, as the journal reads them.
std::string StoredRights(long user, long type) {
    // Reads the rights through the procedure instead of the document, so a test sees what is
    // stored and not what the window holds. The result is three digits for watch, view and edit,
    // "010" meaning view alone; it stays "none" when the call fails or returns no row.
    long u = user, t = type, got = 0, watch = 0, view = 0, edit = 0;
    char name[251] = {};
    std::string out = "none";
    MainConnection->SetProcCmd("OrnSelectQueryRight");
    MainConnection->SetParam("@UserID", &u);
    MainConnection->SetParam("@QueryType", &t);
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            // A call can yield results that are not rows. They are passed over, and the loop goes
            // on until Exec has no more.
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            // The binds follow the order of the result's columns. The first two values are not
            // used here, but they must be bound so that the three flags land in the right
            // variables.
            MainConnection->Bind(&got), MainConnection->Bind(name, 251), MainConnection->Bind(&watch);
            MainConnection->Bind(&view), MainConnection->Bind(&edit);
            while (MainConnection->Fetch())
                out = std::to_string(watch) + std::to_string(view) + std::to_string(edit);
        }
    return out;
}

TEST_F(Users, VisibilityRightsAreSavedWholeOrNotAtAllAndAFailedSaveKeepsTheEditsAndTheWindow) {
    AddUser(11, "volkov", "Volkov-2026-pw");
    CQueryViewDoc doc(11);
    ASSERT_EQ(1, doc.LoadRights(*MainConnection));
    // Three rows are the least this test can work with: row 2 is used just below, and the last
    // row, whose type is deleted later, must not be the one that first is taken from, which is row
    // 0 or row 1.
    ASSERT_GE(doc.rows.size(), 3u);
    EXPECT_FALSE(doc.IsChanged());
    // A flag toggled twice is no change; "Выбрать столбец" on the name column changes nothing.
    doc.Toggle(0, 3), doc.Toggle(0, 3), doc.SetColumn(2, 0);
    // IsChanged compares the flags with the state last loaded or saved; it does not remember that
    // something was touched.
    EXPECT_FALSE(doc.IsChanged());
    EXPECT_TRUE(doc.ConfirmClose(*MainConnection));
    EXPECT_TRUE(ui.messages().empty());

    // Volkov does not see the others' payment orders; applied, the journal reads it.
    const long first = doc.rows[0].type == 9 ? doc.rows[1].type : doc.rows[0].type;
    for (size_t i = 0; i < doc.rows.size(); ++i)
        if (doc.rows[i].type == 9) doc.Toggle(i, 3), doc.Toggle(i, 5);
    ASSERT_TRUE(doc.IsChanged());
    ASSERT_EQ(1, doc.SaveRights(*MainConnection));
    EXPECT_FALSE(doc.IsChanged());
    // From 111, switching column 3 takes away watch and column 5 takes away edit, which leaves
    // 010.
    EXPECT_EQ("010", StoredRights(11, 9));

    // A save that fails on its last row stores none of the rows, keeps the
    // edits as unsaved, and closing asks again and stays open when the save
    // fails once more.
    doc.SetAll(0);
    // With its type gone, the last row cannot be stored. It is deliberately the last one, so the
    // rows before it have had their turn when the save fails.
    ASSERT_EQ(1, Run("DELETE FROM OrnQueryTypes WHERE QueryType = " + std::to_string(doc.rows.back().type)));
    ui.answer(IDOK);
    EXPECT_NE(1, doc.SaveRights(*MainConnection));
    // SetAll(0) made this row 000 in the document. Had the rows before the failing one been kept,
    // the database would now say 000; it still says 111, as after the good save.
    EXPECT_EQ("111", StoredRights(11, first));
    EXPECT_EQ("010", StoredRights(11, 9));
    EXPECT_TRUE(doc.IsChanged());
    // Emptied so that the indexes below count from the closing: message 0 is the question, message
    // 1 the failure.
    ui.clearMessages();
    // Two answers in the order the messages come: Yes to saving, then OK to the message that the
    // save failed.
    ui.answer(IDYES);
    ui.answer(IDOK);
    EXPECT_FALSE(doc.ConfirmClose(*MainConnection));
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Настройки пользователя были изменены. Сохранить?"), ui.messages()[0].text);
    EXPECT_EQ("111", StoredRights(11, first));
    // Cancel keeps it open; No closes without saving.
    ui.answer(IDCANCEL);
    EXPECT_FALSE(doc.ConfirmClose(*MainConnection));
    ui.answer(IDNO);
    // No closes although the edits are still unsaved; Yes with a failing save and Cancel both kept
    // the window open.
    EXPECT_TRUE(doc.ConfirmClose(*MainConnection));
}

TEST_F(Users, SortingTheRightsByTypeThenNameIsNoChange) {
    AddUser(12, "zaitsev", "Zaitsev-2026-pw");
    CQueryViewDoc doc(12);
    ASSERT_EQ(1, doc.LoadRights(*MainConnection));
    // The title clicked first is the main key and the next one breaks ties: column 5 is the edit
    // flag, column 2 the name, as the comparison below checks.
    doc.sort.TitleClick(5), doc.sort.TitleClick(2);
    // The type is remembered because Sort moves the row; index 0 may belong to another type
    // afterwards.
    const long toggled = doc.rows[0].type;
    doc.Toggle(0, 5);
    doc.Sort();
    for (size_t i = 1; i < doc.rows.size(); ++i) {
        const auto& a = doc.rows[i - 1];
        const auto& b = doc.rows[i];
        // Checks neighbours only, which is enough for the whole list: the edit flag may not fall
        // from one row to the next, and within the same flag the names must rise or stay equal by
        // bytes.
        EXPECT_TRUE(a.edit < b.edit ||
                    (a.edit == b.edit && CompareBytes(a.name.c_str(), b.name.c_str()) <= 0));
    }
    EXPECT_EQ(0, doc.rows.back().edit - 1); // the row set to 0 sorts first
    // The row is found again by its type and switched back. That IsChanged is now false shows that
    // the comparison does not depend on where a row stands.
    for (size_t i = 0; i < doc.rows.size(); ++i)
        if (doc.rows[i].type == toggled) doc.Toggle(i, 5);
    EXPECT_FALSE(doc.IsChanged());
}

TEST_F(Users, AccountRightsAreListedRoubleFirstAndSavedInOneTransaction) {
    AddUser(13, "lebedev", "Lebedev-2026-pw");
    // A second account, in currency 840, beside the rouble account the installation brings. Its
    // IBAN begins with BY01 and would come before BY71 if the IBAN alone decided, and its name is
    // left empty for the check of the line's text.
    ASSERT_EQ(1, Run("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, Name) VALUES "
                     "(3012, 12345679, 1, 840, 'BY01AAAA30120012345679000840', '')"));
    CAccsRights rights(13);
    ASSERT_EQ(1, rights.Load(*MainConnection));
    ASSERT_EQ(2u, rights.rows.size());
    // The rouble account first, though the currency account's IBAN sorts earlier.
    EXPECT_EQ(933, rights.rows[0].curr);
    EXPECT_EQ(1, rights.rows[0].access);
    EXPECT_EQ(std::string("  BY71DEMO30120012345678900933 - рубли - ") + rights.rows[0].name,
              rights.Line(rights.rows[0], 0));
    // With an empty name the line ends after "валюта", without a trailing dash; the rouble line
    // above has its name behind one.
    EXPECT_EQ("  BY01AAAA30120012345679000840 - валюта", rights.Line(rights.rows[1], 0));

    // The flags are matched to the rows by position: access is taken away from the rouble account
    // and left for the currency account. A second object then loads what was really stored.
    ASSERT_EQ(1, rights.Save(*MainConnection, {false, true}));
    CAccsRights again(13);
    ASSERT_EQ(1, again.Load(*MainConnection));
    EXPECT_EQ(0, again.rows[0].access);
    EXPECT_EQ(1, again.rows[1].access);

    // The second account is gone meanwhile: the save fails, the first
    // account's right stays as stored and the edits stay with the window.
    ASSERT_EQ(1, Run("DELETE FROM OrnAccounts WHERE AccClient = 12345679"));
    ui.answer(IDOK);
    // The first flag would change the rouble account from 0 to 1 and the second row has no account
    // any more. If the first write survived, the fresh load below would read 1.
    EXPECT_NE(1, again.Save(*MainConnection, {true, false}));
    EXPECT_EQ(1u, ui.messages().size());
    CAccsRights stored(13);
    ASSERT_EQ(1, stored.Load(*MainConnection));
    EXPECT_EQ(0, stored.rows[0].access);
    // The object's own rows also stay at the stored value. They do not take over the new flags
    // when the save fails.
    EXPECT_EQ(0, again.rows[0].access);
}

TEST_F(Users, TheUsersWindowOpensByNameAndShowsUsersGroupsAndRoles) {
    AddUser(14, "morozov", "Morozov-2026-pw");
    CWinApp app("Клиент-банк");
    // Not deleted here: an MFC frame window deletes its object itself once DestroyWindow is done.
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(
        main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
    // Set before the window is opened, because the exported function takes no parent.
    app.m_pMainWnd = main;
    HMODULE module = LoadLibrary("Wistromel.dll");
    ASSERT_NE(nullptr, module);
    auto open = reinterpret_cast<CBaseChildFrame* (*)()>(GetProcAddress(module, "MainUsersEdit"));
    ASSERT_NE(nullptr, open);
    CBaseChildFrame* frame = open();
    ASSERT_NE(nullptr, frame);
    // The trees are read only after the status line says that loading is finished; until then the
    // message loop has to run.
    test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] { return frame->GetStatusText() == "Готово!"; });
    auto* users = dynamic_cast<CUsersChildFrame*>(frame);
    ASSERT_NE(nullptr, users);
    CTreeCtrl& left = users->LeftTree();
    HTREEITEM root = left.GetRootItem();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(CString("Пользователи"), left.GetItemText(root));
    std::vector<CString> labels;
    for (HTREEITEM i = left.GetChildItem(root); i; i = left.GetNextSiblingItem(i))
        labels.push_back(left.GetItemText(i));
    // A label is made of code, name and login in brackets. The list is compared whole, so a
    // further user or another order would fail it.
    EXPECT_EQ((std::vector<CString>{"1 - Администратор ( admin )", "14 - Иванов И. И. ( morozov )"}), labels);
    EXPECT_EQ(CString("Группы"), left.GetItemText(left.GetNextSiblingItem(root)));
    EXPECT_EQ(CString("Роли"), users->RightTree().GetItemText(users->RightTree().GetRootItem()));
    // The order matters: first the child window, then the application's pointer is cleared before
    // the main window it points to goes, and the library last, since the child's code is in it.
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    FreeLibrary(module);
}

TEST_F(Users, TheProceduresRefuseWhatTheWindowsWouldNotStore) {
    AddUser(15, "pavlov", "Pavlov-2026-pw");
    // A procedure, its numeric parameters and the expected return code. The calls run as the
    // administrator, so a refusal comes from the values and not from missing rights.
    struct Case {
        const char* proc;
        std::vector<std::pair<const char*, long>> params;
        long rc;
    } cases[] = {
        // A user whose database login does not exist yet.
        {"OfficersInsert", {{"@Officer", 16}}, -1119},
        // A group without a code.
        {"GroupsInsert", {{"@Group", 0}}, -206},
        // A range whose maximum is not above its minimum; one without upper bound is fine.
        {"OrnQueryTypeSumSignUpdate",
         {{"@QueryType", 9}, {"@OfficerID", 15}, {"@CurrCode", 840}, {"@MinSum", 500}, {"@MaxSum", 500}},
         -206},
        {"OrnQueryTypeSumSignUpdate",
         {{"@QueryType", 9}, {"@OfficerID", 15}, {"@CurrCode", 840}, {"@MinSum", 500}, {"@MaxSum", 0}},
         1},
        // Flags are 0 or 1; the type must exist.
        {"OrnAddQueryRight",
         {{"@UserID", 15}, {"@QueryType", 9}, {"@isWatch", 2}, {"@isView", 1}, {"@isEdit", 1}},
         -206},
        {"OrnAddQueryRight",
         {{"@UserID", 15}, {"@QueryType", 99999}, {"@isWatch", 1}, {"@isView", 1}, {"@isEdit", 1}},
         -204},
        // A signature position for both a user and a group at once.
        {"OrnQueryTypeSignUpdate",
         {{"@Officer", 15}, {"@GroupID", 3}, {"@QueryType", 9}, {"@Obligatory", 1}},
         -206},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.proc);
        std::vector<long> values;
        // All values are stored before the first address is taken in the next loop, so the vector
        // no longer grows while SetParam holds pointers into it.
        for (auto& p : c.params)
            values.push_back(p.second);
        MainConnection->SetProcCmd(c.proc);
        for (size_t i = 0; i < values.size(); ++i)
            MainConnection->SetParam(c.params[i].first, &values[i]);
        // The table carries numbers only, so the two text parameters are added here. No login
        // "nobody" exists, which is what gives -1119.
        if (std::string(c.proc) == "OfficersInsert") MainConnection->SetParam("@LoginName", "nobody");
        if (std::string(c.proc) == "GroupsInsert") MainConnection->SetParam("@Name", "Группа");
        EXPECT_EQ(c.rc, MainConnection->ExecProc());
    }
    // Of the two ranges for officer 15, 500 to 500 was refused and 500 with no upper bound
    // accepted, so exactly one rule remains.
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnSumSignRules WHERE OfficerID = 15"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM Officers WHERE OfficerID = 16"));
}

TEST_F(Users, AGroupIsAddedAfterItsChecksAndRenamedWithItsCodeKept) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_GROUP, [](test::Dialog& d) {
        CString caption;
        CWnd::FromHandle(d.hwnd())->GetWindowText(caption);
        EXPECT_EQ(CString("Добавление группы"), caption);
        // Enter in the code field moves on instead of closing.
        d.type(IDC_GROUP_CODE, "0");
        // Puts the focus into the code field, so that the Enter that follows is pressed there.
        d.click(IDC_GROUP_CODE);
        d.press(VK_RETURN);
        EXPECT_EQ(IDC_GROUP_NAME, d.focusId());
        // The checks come one at a time: the code 0 is refused first, although the name is missing
        // too. Only with code 5 does the next OK complain of the empty name, hence two messages in
        // this order.
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(IDC_GROUP_CODE, "5");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.type(IDC_GROUP_NAME, "Бухгалтерия");
        d.click(IDOK);
    });
    // Mode 1 adds and takes no node; mode 2 below edits the node it is given.
    CGroupDialog add(1, nullptr, nullptr);
    ASSERT_EQ(IDOK, add.DoModal());
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Не задано значение в поле \"Код\".\r\nУкажите уникальное значение больше 0."),
              ui.messages()[0].text);
    EXPECT_EQ(CString("Введите название группы"), ui.messages()[1].text);
    EXPECT_EQ(1, Count("SELECT count(*) FROM UserGroups WHERE GroupID = 5"));

    sUserTreeNode node;
    node.kind = 'g', node.id = 5, node.name = "Бухгалтерия";
    ui.onDialog(IDD_GROUP, [](test::Dialog& d) {
        EXPECT_EQ(CString("5"), d.text(IDC_GROUP_CODE));
        d.retype(IDC_GROUP_CODE, "6"); // read-only: the code stays
        d.retype(IDC_GROUP_NAME, "Касса");
        d.click(IDOK);
    });
    CGroupDialog edit(2, &node, nullptr);
    ASSERT_EQ(IDOK, edit.DoModal());
    // On OK the dialog writes the new name back into the node, so the tree's entry and the
    // database agree.
    EXPECT_EQ("Касса", node.name);
    EXPECT_EQ(1, Count("SELECT count(*) FROM UserGroups WHERE GroupID = 5"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM UserGroups WHERE GroupID = 6"));

    // A role's name cannot be typed beyond 80 characters.
    ui.onDialog(IDD_ROLE, [](test::Dialog& d) {
        d.type(IDC_ROLE_NAME, std::string(90, 'x').c_str());
        EXPECT_EQ(80, d.text(IDC_ROLE_NAME).GetLength());
        d.click(IDOK);
    });
    CRoleDlg role(1, nullptr, nullptr);
    ASSERT_EQ(IDOK, role.DoModal());
    // Looked for by length: of the 90 characters typed, 80 were taken by the field and 80 stored.
    EXPECT_EQ(1, Count("SELECT count(*) FROM Roles WHERE length(Name) = 80"));
}

TEST_F(Users, TheAccountRightsDialogStaysOpenWithItsChecksWhenTheSaveFails) {
    AddUser(17, "egorov", "Egorov-2026-pw");
    ASSERT_EQ(1, Run("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, Name) VALUES "
                     "(3012, 12345680, 2, 840, 'BY02AAAA30120012345680000840', 'Валютный')"));
    int rounds = 0;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCS_RIGHTS, [&](test::Dialog& d) {
        // The list is reached through the dialog's real control, so its checks can be read and set
        // as the user sees them.
        auto* list = dynamic_cast<CCheckListBox*>(CWnd::FromHandle(d.item(IDC_ACCS_LIST)));
        ASSERT_NE(nullptr, list);
        ASSERT_EQ(2, list->GetCount());
        // The rouble account stands first and is checked although no right has been stored for
        // this user: without a stored right he has access.
        EXPECT_EQ(1, list->GetCheck(0));
        list->SetCheck(0, 0);
        // The currency account goes meanwhile: OK fails and the dialog stays with the edit.
        ASSERT_EQ(1, Run("DELETE FROM OrnAccounts WHERE AccClient = 12345680"));
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(0, list->GetCheck(0));
        ++rounds;
        d.click(IDCANCEL);
    });
    CAccsRightsDlg dlg(nullptr, 17);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, rounds);
    // The failed save gives the one message. Cancelling afterwards does not ask about the unsaved
    // check.
    EXPECT_EQ(1u, ui.messages().size());
    // The first account's change was valid in itself, yet nothing of it is stored, because the
    // save failed on the other one.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnAccsRights WHERE Officer = 17"));
}

TEST_F(Users, AUserAddedInHisDialogGetsANewLoginOnTheWayAndLogsOn) {
    // A login begins with a letter and goes on with letters or digits: "abc1" passes, a leading
    // digit, a hyphen and an empty text do not.
    for (const auto& [login, valid] : std::vector<std::pair<const char*, bool>>{
             {"1abc", false}, {"ab-c", false}, {"abc1", true}, {"", false}})
        EXPECT_EQ(valid, IsValidLogin(login)) << login;

    std::vector<std::string> asked;
    // Answers by the buttons a message has, so the handler needs no fixed order: Yes to a
    // question, OK to a notice. The texts are collected for the checks below.
    ui.onMessage([&](const test::MessageRecord& m) {
        asked.push_back(m.text.GetString());
        return m.buttons() == MB_YESNO ? IDYES : IDOK;
    });
    // The password dialog opens from within the user dialog's OK, when the login turns out not to
    // exist. Both handlers must therefore be registered before the one DoModal.
    ui.onDialog(IDD_LOGIN_PASSWORD, [](test::Dialog& d) {
        EXPECT_EQ(CString("ivanov"), d.text(IDC_LOGIN));
        d.type(IDC_PASSWORD, "Ivanov-2026");
        d.type(IDC_CONFIRM, "Ivanov-2026");
        d.click(IDOK);
    });
    ui.onDialog(IDD_USER, [](test::Dialog& d) {
        d.type(IDC_USER_NAME, "Иванов И. И.");
        d.type(IDC_USER_CODE, "21");
        d.type(IDC_USER_DAYS, "30");
        d.type(IDC_USER_KEY, "CLIENT01-21");
        d.type(IDC_USER_LOGIN, "1ivanov");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(IDC_USER_LOGIN, "ivanov");
        d.click(IDOK);
    });
    CUserDialog dlg(1, nullptr, nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("В поле \"Имя входа на сервере\" имеются запрещенные символы!", asked[0]);
    EXPECT_EQ("В базе данных отсутствует пользователь \"ivanov\"\n\nСоздать его?", asked[1]);
    // Of the 11 characters typed for the key name, "CLIENT01-21", the first 10 are stored.
    EXPECT_EQ(1, Count("SELECT count(*) FROM Officers WHERE OfficerID = 21 AND KeyName = 'CLIENT01-2'"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM PasswordDays WHERE LoginName = 'ivanov' AND Days = 30"));
    // He logs on as the host's logon checks him.
    MarvoSql own;
    ASSERT_TRUE(own.CreateConnect(nullptr, nullptr, "ivanov"));
    long officer = 0;
    EXPECT_EQ(logins::Result::Ok, logins::Check(own, "ivanov", "Ivanov-2026", officer));
    // The code typed in the dialog is the officer the login leads to at logon.
    EXPECT_EQ(21, officer);
}

// A login the dialog made for a user it then could not store (his code
// taken meanwhile by another administrator) goes again: no login of the
// installation is left that is no officer's.
TEST_F(Users, ALoginMadeForAUserNotStoredGoesAgain) {
    std::vector<std::string> told;
    ui.onMessage([&](const test::MessageRecord& m) {
        told.push_back(m.text.GetString());
        return m.buttons() == MB_YESNO ? IDYES : IDOK;
    });
    ui.onDialog(IDD_LOGIN_PASSWORD, [&](test::Dialog& d) {
        d.type(IDC_PASSWORD, "Semenov-2026");
        d.type(IDC_CONFIRM, "Semenov-2026");
        // Timed on purpose: the user dialog's OK is already under way and waits for the password,
        // and code 22 is taken before the login is made. The login is then created, but storing
        // the user fails. The row borrows the existing login "admin".
        ASSERT_EQ(1, Run("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (22, 'Другой', 'admin')"));
        d.click(IDOK);
    });
    ui.onDialog(IDD_USER, [](test::Dialog& d) {
        d.type(IDC_USER_NAME, "Семенов С. С.");
        d.type(IDC_USER_CODE, "22");
        d.type(IDC_USER_KEY, "CLIENT01-22");
        d.type(IDC_USER_LOGIN, "semenov");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    CUserDialog dlg(1, nullptr, nullptr);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(2u, told.size()) << Messages(); // the question, then why the user was not stored
    // The user dialog was cancelled after the failure, so what removed the login is the failed OK
    // itself.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnLogins WHERE LoginName = 'semenov'"));
}

// A new user's tasks come from a role: the administrator makes the role,
// gives it its tasks, and drops it onto the user in the users window; logged
// on as himself, the user then holds the role's task and no other.
TEST_F(Users, ARoleDroppedOntoANewUserGivesHimItsTasksAtHisLogon) {
    AddUser(9, "kuznetsov", "Kuznetsov-2026");
    MainConnection->SetProcCmd("RolesInsert");
    MainConnection->SetParam("@Name", "Бухгалтеры");
    ASSERT_EQ(1, MainConnection->ExecProc());
    long role = 1;
    // Task codes are passed as double because some have a fraction, such as 8.01 below.
    double mail = 6;
    MainConnection->SetProcCmd("RoleTasksInsert");
    MainConnection->SetParam("@Role", &role);
    MainConnection->SetParam("@Task", &mail);
    ASSERT_EQ(1, MainConnection->ExecProc());

    MarvoSql own;
    ASSERT_TRUE(own.CreateConnect(nullptr, nullptr, "kuznetsov"));
    long officer = 0;
    ASSERT_EQ(logins::Result::Ok, logins::Check(own, "kuznetsov", "Kuznetsov-2026", officer));
    ASSERT_EQ(9, officer);
    // Asks on the user's own connection, so the answer is about him and not about the
    // administrator. Anything but 1 counts as not holding the task.
    auto holds = [&](double task) {
        own.SetProcCmd("IsCheckRightsTask");
        own.SetParam("@Task", &task);
        return own.ExecProc() == 1;
    };
    EXPECT_FALSE(holds(6)) << "no task before his role";

    UsersWindow window(0x1001);
    sUserTreeNode* user = window.Find(window.doc.left, 'u', 9);
    sUserTreeNode* accountants = window.Find(window.doc.right, 'r', 1);
    ASSERT_TRUE(user && accountants);
    window.right.selected = {accountants};
    sDragData data;
    ASSERT_TRUE(window.assign.StartDrag(window.right, accountants, data));
    ui.answer(IDOK);
    ASSERT_EQ(1, window.assign.Drop(window.left, user, data));
    // The same connection as before the drop: the role takes effect at the next question, without
    // a new logon.
    EXPECT_TRUE(holds(6)) << "the role's task";
    EXPECT_FALSE(holds(8.01)) << "a task the role has not";
    own.ShutConnection();
}

// The administrator gives each new user his key name in the users window and
// registers it there with the right he chooses. On the server, where a key no
// administrator trusts signs nothing, the user whose key he registered signs
// his order with his own login with that right; the other's is refused.
TEST(UsersKeys, AKeyRegisteredInTheUsersWindowSignsForItsUserWithHisOwnLogin) {
    // No fixture here, because this installation is asked for with a login of its own for each
    // user. Whether it really has them depends on the database, so the test asks inst.ownLogins()
    // where the outcome differs.
    test::Installation inst(test::Installation::Logins::Own);
    test::ScriptedUi ui;
    MarvoSql& admin = test::database(inst);
    ASSERT_NO_FATAL_FAILURE(signers::LogOnAdministrator(inst, admin));
    // The process number makes the login names differ between test processes that run at the same
    // time.
    const std::string suffix = std::to_string(getpid());
    const struct {
        const char* login;
        long code;
        const char* key;
        const char* registration;
        const char* right; // the signature's right stored, or null where the server refuses it
    } users[] = {{"borisov", 22, "DEMO-22", "Вторая подпись", "2"},
                 {"petrov", 23, "DEMO-23", "Не регистрировать", nullptr}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.login);
        const std::string login = u.login + suffix;
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
        ui.onDialog(IDD_LOGIN_PASSWORD, [&](test::Dialog& d) {
            d.type(IDC_PASSWORD, "Parol-2026");
            d.type(IDC_CONFIRM, "Parol-2026");
            d.click(IDOK);
        });
        ui.onDialog(IDD_USER, [&](test::Dialog& d) {
            d.type(IDC_USER_NAME, u.login);
            d.type(IDC_USER_CODE, std::to_string(u.code).c_str());
            d.type(IDC_USER_DAYS, "30");
            d.retype(IDC_USER_KEY, u.key);
            d.type(IDC_USER_LOGIN, login.c_str());
            d.choose(IDC_USER_SIGNRIGHT, u.registration);
            d.click(IDOK);
        });
        CUserDialog dlg(1, nullptr, nullptr);
        ASSERT_EQ(IDOK, dlg.DoModal());
        // Counts the key's registration. For borisov it must exist with right 2; for petrov, who
        // has none, the query looks for right 0 and must find nothing. The same text is used again
        // after the editing dialog.
        const std::string registered =
            "SELECT count(*) FROM SUOK_CERTS WHERE OpenKeyID = '" + std::string(u.key) +
            "' AND IsBank = 0 AND State = 0 AND SignRight = " + (u.right ? u.right : "0");
        EXPECT_EQ(u.right ? "1" : "0", dbtest::Scalar(admin, registered.c_str()));
        // "Редактирование пользователя" shows the key's registration as it
        // stands, and its OK leaves it so, saying nothing.
        sUserTreeNode node;
        node.kind = 'u';
        node.id = u.code;
        node.name = u.login;
        node.login = login;
        node.keyName = u.key;
        CString shown;
        ui.clearMessages();
        ui.onDialog(IDD_USER, [&](test::Dialog& d) {
            // Read before OK, while the control still exists; shown is compared after the dialog
            // has closed.
            shown = d.text(IDC_USER_SIGNRIGHT);
            d.click(IDOK);
        });
        CUserDialog editor(2, &node, nullptr);
        EXPECT_EQ(IDOK, editor.DoModal());
        EXPECT_EQ(CString(u.registration), shown);
        for (const auto& m : ui.messages())
            ADD_FAILURE() << "the editor's OK said: " << Cp1251ToUtf8(m.text.GetString());
        EXPECT_EQ(u.right ? "1" : "0", dbtest::Scalar(admin, registered.c_str()));

        // He stores his order and signs it as himself.
        MarvoSql own;
        ASSERT_TRUE(
            own.CreateConnect(nullptr, nullptr, login.c_str(), inst.ownLogins() ? "Parol-2026" : nullptr));
        const auto stored = dbtest::Call(own, "OrnQueryHeaderInsert",
                                         {{"QueryType", 9L},
                                          {"Officer", u.code},
                                          {"Status", 16L},
                                          {"AccBalance", 3012L},
                                          {"AccClient", 12345678L},
                                          {"AccKey", 9L}},
                                         {"ID"});
        // Stops the test before the outputs are used: without a stored order there is no ID to
        // read.
        ASSERT_EQ(1, stored.rc);
        const long id = std::atol(stored.outputs.at(0).at(0).c_str());
        // The caller claims the right "12", but the check below expects the right of the
        // registration, "2". The server goes by the key's registration and not by what the client
        // sends.
        const long signedRc = dbtest::Call(own, "OrnSaveSign",
                                           {{"QueryID", id},
                                            {"Num", 0L},
                                            {"Sign", std::string("signature")},
                                            {"SignRight", std::string("12")},
                                            {"KeyID", std::string(u.key)}})
                                  .rc;
        own.ShutConnection();
        if (u.right) {
            EXPECT_EQ(1, signedRc);
            if (inst.ownLogins()) {
                EXPECT_EQ(
                    u.right,
                    dbtest::Scalar(
                        admin,
                        ("SELECT SignRight FROM OrnQuerySign WHERE QueryID = " + std::to_string(id)).c_str()))
                    << "the right his registration gives";
            }
        } else if (inst.ownLogins()) {
            EXPECT_EQ(-186, signedRc) << "a key nobody registered";
        }
    }
    // A plain TEST has no TearDown, so the global is cleared here, before the installation it
    // leads into is destroyed.
    MainConnection = nullptr;
}

// Two officers of a two-signature type, each with his own key given and
// registered in the users window, one for the first signature and one for
// the second: on the office's server each signs the order with his own login
// through the program's signing (the tests' crypto module signs with the key
// his user's record names), and the order is ready with both signatures, each
// under its signer's key.
TEST(UsersKeys, TwoOfficersSignATwoSignatureOrderEachWithHisOwnKey) {
    test::Installation inst(test::Installation::Logins::Own);
    if (!inst.ownLogins()) GTEST_SKIP() << "each user's own login is the office's server's";
    test::ScriptedUi ui;
    MarvoSql& admin = test::database(inst);
    MainConnection = &admin;
    long officer = 0;
    ASSERT_EQ(logins::Result::Ok,
              logins::Check(admin, inst.login().c_str(), inst.password().c_str(), officer));
    GetGlobalData()->CurrOfficer = officer;
    // The order type asks a second signature beside every type's first.
    ASSERT_EQ(
        1, test::AdminSql("INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 2, 'Вторая')"));
    signers::TestCrypto crypto(inst);
    const std::string suffix = std::to_string(getpid());
    // Adds to the shared description of a signer the right that his registration text must lead
    // to.
    struct Signer : signers::Signer {
        const char* right;
    };
    const Signer signers[] = {{{"signb" + suffix, 24, "KEY-B24", "Первая подпись"}, "1"},
                              {{"signc" + suffix, 25, "KEY-C25", "Вторая подпись"}, "2"}};
    // Run while MainConnection is still the administrator's. The wrapper is needed because a fatal
    // failure inside the called function would end only that function.
    for (const Signer& s : signers)
        ASSERT_NO_FATAL_FAILURE(signers::Add(ui, s));

    HMODULE jorrinth = LoadLibrary("Jorrinth.dll");
    ASSERT_NE(nullptr, jorrinth);
    using CreateSign = long (*)(CLIENT_SQUERY::sQuery*, BYTE**, LONG*, char*, char*, LONG);
    auto createSign = reinterpret_cast<CreateSign>(GetProcAddress(jorrinth, "CreateSignQuery"));
    ASSERT_NE(nullptr, createSign);
    long id = 0;
    for (const Signer& s : signers) {
        SCOPED_TRACE(s.login);
        MarvoSql own;
        ASSERT_TRUE(own.CreateConnect(nullptr, nullptr, s.login.c_str(), "Parol-2026"));
        // The program signs for whoever the globals name, so connection and officer are switched
        // together. Both must be the signer's before the order is loaded and signed.
        MainConnection = &own;
        GetGlobalData()->CurrOfficer = s.code;
        CLIENT_SQUERY::sQuery q;
        // id is 0 for the first signer only; he creates the order, and the second signs that same
        // one.
        if (!id) {
            // B stores the order.
            q.QueryType = 9;
            q.Officer = s.code;
            q.Err.Status = 16;
            q.InputParams = jtest::OrderParams(4);
            ASSERT_EQ(1, q.Insert(nullptr, 1));
            id = q.ID;
        }
        q.ID = id;
        ASSERT_EQ(1, q.Load());
        // Signed as the journal's "+" signs it (from 16), and the step it gives stored.
        q.Err.Status = 16;
        BYTE* signature = nullptr;
        LONG length = 0;
        char message[1024] = {}, right[3] = {};
        EXPECT_EQ(1, createSign(&q, &signature, &length, message, right, sizeof right))
            << Cp1251ToUtf8(std::string(message));
        // Noted before the buffer is freed. The export allocates the signature and the caller
        // frees it, also when the checks then fail.
        const bool made = signature && length > 0;
        std::free(signature);
        ASSERT_TRUE(made);
        // Status 28 means that a second signature is still awaited and is kept; any other outcome
        // is stored as 17, ready. So the order goes from 16 to 28 with B and to 17 with C.
        const long step = q.Err.Status == 28 ? 28 : 17;
        EXPECT_EQ(&s == &signers[0] ? 28 : 17, step) << "the second right is signed only by C";
        q.Err.Status = step;
        EXPECT_EQ(1, q.Update(0, nullptr, 0));
        own.ShutConnection();
        // Back to the administrator before own is destroyed at the end of the round, so the global
        // does not point to a closed connection.
        MainConnection = &admin;
        EXPECT_EQ(
            std::to_string(step),
            dbtest::Scalar(admin, ("SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(id)).c_str()));
    }
    FreeLibrary(jorrinth);
    // Both signatures stay, each under its signer's key with his registration's right.
    for (const Signer& s : signers)
        EXPECT_EQ("1",
                  dbtest::Scalar(admin, ("SELECT count(*) FROM OrnQuerySign WHERE Kind = 0 AND Num = 0 AND "
                                         "QueryID = " +
                                         std::to_string(id) + " AND KeyID = '" + s.key +
                                         "' AND SignRight = '" + s.right + "'")
                                            .c_str()))
            << s.login;
    // Two in all: together with the check for each signer, this excludes a further signature under
    // any other key or right.
    EXPECT_EQ("2", dbtest::Scalar(admin, ("SELECT count(*) FROM OrnQuerySign WHERE Kind = 0 AND Num = 0 AND "
                                          "QueryID = " +
                                          std::to_string(id))
                                             .c_str()));
    MainConnection = nullptr;
}

TEST(WistromelServices, LoadModuleFunctionNamesWhatFailedAndReleasesTheModule) {
    test::Installation inst;
    HMODULE module = nullptr;
    CString error;
    // The library loads but has no such function. The caller then gets no handle: module is null
    // again and there is nothing to free.
    EXPECT_EQ(nullptr, LoadModuleFunction(module, "Wistromel.dll", "NoSuchFunction", FALSE, error));
    EXPECT_EQ(nullptr, module);
    EXPECT_EQ(CString("Ошибка получения функции \"NoSuchFunction\"из библиотеки \"Wistromel.dll\"."), error);
    EXPECT_EQ(nullptr, LoadModuleFunction(module, "Missing.dll", "Any", TRUE, error));
    // Find returning 0 means that the text begins with these words; the path that follows depends
    // on the machine and is not compared.
    EXPECT_EQ(0, error.Find("Ошибка загрузки библиотеки \"Missing.dll\" по пути \""));
    EXPECT_NE(-1, error.Find("Res"));
    FARPROC fn = LoadModuleFunction(module, "Wistromel.dll", "MainRolesEdit", FALSE, error);
    EXPECT_NE(nullptr, fn);
    // The text left by the failed call before is emptied on success, so error can be trusted
    // without clearing it first.
    EXPECT_TRUE(error.IsEmpty());
    // After a success the handle belongs to the caller, and fn is valid only until it is freed.
    if (module) FreeLibrary(module);
}

} // namespace
