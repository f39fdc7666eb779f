// The journal of a user with limited rights after his own mail session: a
// reload shows every row as a freshly opened journal does, another officer's
// answered query keeping its answer and its colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "outside/tollivane/mailmessage.h"
#include "mainframe.h"
#include "platform/marvosql/marvosql.h"
#include "platform/qt/presenter.h"
#include "platform/win/codepage.h"
#include "session.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/mailsession.h"
#include "testing/scripted_ui.h"
#include "testing/testpki.h"
#include "host/tests/screen/programscreen.h"

namespace session_reload {

using screentest::PumpAll;

// Runs one statement on the shared main connection. The 1 that callers expect means success and is
// no count of rows, since an INSERT of two rows is expected to give 1 as well.
long Exec(const std::string& sql) {
    MainConnection->SetLangCmd(sql.c_str());
    return MainConnection->ExecProc();
}

// Reads every row of every result to the end, so the number returned is the last one fetched. With
// no row, or when the query can't be sent, it stays 0, which callers can't tell from a stored 0.
long Number(const char* sql) {
    MarvoSql& c = *MainConnection;
    c.SetLangCmd(sql);
    long n = 0;
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Bind(&n);
                // Fetch writes each row into n through the binding, so the body has nothing to do.
                while (c.Fetch()) {
                }
            }
    return n;
}

constexpr long kUserB = 2;
const char* const kPasswordB = "Parol-B-2026";

// The members go in reverse order of declaration: B's session first, then the bank, then the
// officer's keys, so the session ends while the other two still exist.
class SessionReload : public screentest::ProgramOnScreen {
protected:
    std::unique_ptr<test::CryptoUser> officer;
    std::unique_ptr<test::LoopbackBank> bank;
    Session own; // the user's own logon, after the administrator's

    // What the journal's table shows: each row's cells and the colour of its
    // answer, the titles first.
    std::vector<std::string> Shown(CQueryChildFrame* journal) {
        // The table is looked up and read only after the model's messages, Qt's events and the
        // presenter's sync have run, in this order; otherwise it could still show the rows from
        // before the last command.
        presenter.PumpModel();
        QCoreApplication::processEvents();
        presenter.Sync();
        auto* table =
            qobject_cast<QTableView*>(presenter.WidgetOf(journal->m_pDocument->m_pView->GetSafeHwnd()));
        std::vector<std::string> rows;
        if (!table) {
            // An ASSERT can't be used in a function that returns a value. The empty list returned
            // here fails the size checks of the callers that count the rows.
            ADD_FAILURE() << "the journal is not shown as a table";
            return rows;
        }
        const QAbstractItemModel* m = table->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            std::string row;
            // Column 0 is left out, so a row's text starts with its first data column: query 903
            // begins with "|903".
            for (int c = 1; c < m->columnCount(); ++c) {
                const QModelIndex at = m->index(r, c);
                row += "|" + m->data(at, Qt::DisplayRole).toString().toStdString();
                const QVariant colour = m->data(at, Qt::ForegroundRole);
                // Any cell with a colour of its own gets "#" and that colour after its text, so a
                // lost colour makes two rows unequal even when their texts agree.
                if (colour.isValid()) row += "#" + colour.toString().toStdString();
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(SessionReload, AReloadAfterTheUsersSessionShowsEveryRowAsAFreshJournalDoes) {
    ASSERT_NO_FATAL_FAILURE(LogOn());
    // The administrator switches the rights on and makes user B, with the
    // mail's task; his answered query and B's own query are in the list.
    ASSERT_EQ(1, Exec("UPDATE Passport SET IsUseRightsQuery = 1"));
    // The login and the officer's record are made separately and tied by the name "userb": the
    // login has the password typed later, the record has the code 2 that rights and queries refer
    // to.
    MainConnection->SetProcCmd("AddUser");
    MainConnection->SetParam("@login_name", "userb");
    MainConnection->SetParam("@passwd", kPasswordB);
    ASSERT_EQ(1, MainConnection->ExecProc());
    {
        long code = kUserB;
        MainConnection->SetProcCmd("OfficersInsert");
        MainConnection->SetParam("@Officer", &code);
        MainConnection->SetParam("@LoginName", "userb");
        MainConnection->SetParam("@Name", "Пользователь Б");
        ASSERT_EQ(1, MainConnection->ExecProc());
        // The accountants' role: every task but the administration's.
        MainConnection->SetProcCmd("RolesInsert");
        MainConnection->SetParam("@Name", "Бухгалтеры");
        ASSERT_EQ(1, MainConnection->ExecProc());
        // The new role's number is read back as the greatest one, which holds as long as numbers
        // grow and no other role is added in between.
        long role = Number("SELECT max(RoleID) FROM Roles");
        ASSERT_GT(role, 0);
        // UNION drops a task found in both tables. Of the positive numbers only 24 and 25 are left
        // out: 23 and 26 are given, 24 is not.
        ASSERT_EQ(1, Exec("INSERT INTO RoleTasks(RoleID, Task) SELECT " + std::to_string(role) +
                          ", Task FROM (SELECT FuncCode AS Task FROM DLLFunc UNION SELECT Task FROM Tasks) t "
                          "WHERE Task > 0 AND (Task < 24 OR Task >= 26)"));
        MainConnection->SetProcCmd("OfficerRolesInsert");
        MainConnection->SetParam("@Officer", &code);
        MainConnection->SetParam("@Role", &role);
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    // A type he may not view, and an account taken from him.
    ASSERT_EQ(
        1, Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Name, IsOpen, Officer, IBAN) "
                "VALUES (3012, 555, 7, 933, 'Second', 1, -1, 'BY20DEMO30120000055500000933')"));
    {
        // This names the account inserted just above. Query 903 below is of type 9 on account
        // 12345678, so neither this ban nor the one on type 201 names it.
        long bal = 3012, cli = 555, key = 7, byb = 1, code = kUserB, access = 0;
        MainConnection->SetProcCmd("OrnAccsRightsUpd");
        MainConnection->SetParam("@AccBalance", &bal);
        MainConnection->SetParam("@AccClient", &cli);
        MainConnection->SetParam("@AccKey", &key);
        MainConnection->SetParam("@IsBYB", &byb);
        MainConnection->SetParam("@Officer", &code);
        MainConnection->SetParam("@isAccess", &access);
        ASSERT_EQ(1, MainConnection->ExecProc());
        long type = 201, no = 0, yes = 1;
        MainConnection->SetProcCmd("OrnAddQueryRight");
        MainConnection->SetParam("@UserID", &code);
        MainConnection->SetParam("@QueryType", &type);
        MainConnection->SetParam("@isWatch", &yes);
        MainConnection->SetParam("@isView", &no);
        MainConnection->SetParam("@isEdit", &no);
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    // The fixed number 903 lets the row be found in the journal by its text, and officer 1 makes
    // it somebody else's query for B, whose code is 2.
    ASSERT_EQ(1, Exec("INSERT INTO OrnQuery(ID, QueryType, Status, Officer, AccBalance, AccClient, AccKey, "
                      "DateTimeIn, DateTimeSent, DateTimeAnswer, Answer) VALUES "
                      "(903, 9, 4, 1, 3012, 12345678, 9, '2026-12-01 10:00:00.000', "
                      "'2026-12-01 10:05:00.000', '2026-12-01 10:10:00.000', 'Принято')"));
    // The orders travel as plain text; the bank accepts each one it gets.
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET MailCode = 'PLATSEND', ShortText3 = 'PLATANS', Option1 = 0, "
                      "Option2 = 0 WHERE QueryType = 9"));
    inst.writeFile("tmp/.keep", "");
    inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
    officer = std::make_unique<test::CryptoUser>(inst, "officer");
    bank = std::make_unique<test::LoopbackBank>(inst.dir().native());
    test::UseOfficer(inst, *officer);
    test::SetClientPassport(*MainConnection, "Vespiran.dll");
    test::PointClientAt(*bank);
    ASSERT_EQ(1, Exec("UPDATE Officers SET KeyName = 'DEMO'"));
    std::vector<std::string> received;
    bank->OnReceive([&](const std::string& raw) {
        CMailMessage m;
        long id = 0;
        char code[32] = {};
        // The width 31 leaves room for the closing zero in code. A subject like "PLATSEND 904"
        // gives the code and 904; a message without both parts is neither counted nor answered.
        if (!m.Parse(raw) || std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2) return;
        received.emplace_back(m.m_sSubject.GetString());
        // The answer carries the order's own number back, followed by 4, the status the test later
        // expects that order to have.
        bank->Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example",
                                            "PLATANS " + std::to_string(id) + " 4 0 0", "", {}));
    });

    // B's own order, ready to send.
    CLIENT_SQUERY::sQuery order = screentest::DemoOrder();
    // The owner, status and parameters are set before Insert stores them. The order's ID is used
    // afterwards to read its status.
    order.Officer = kUserB;
    order.Err.Status = 17;
    order.AddParam(sInputParam(0, 0, "004", "15.00"));
    ASSERT_EQ(1, order.Insert(MainConnection, 1));

    // B logs on and opens the journal of every query.
    ASSERT_TRUE(own.Open());
    std::istringstream typed(std::string(kPasswordB) + "\n");
    ASSERT_TRUE(own.LogOn("userb", typed));
    ASSERT_TRUE(own.Start());
    // Were the administrator still the current officer, the journal would not be tested under
    // limited rights.
    ASSERT_EQ(kUserB, GetGlobalData()->CurrOfficer);
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    const std::vector<std::string> before = Shown(journal);
    ASSERT_GE(before.size(), 3u);
    // The row must start with 903, have a coloured number and hold a cell that begins with the
    // answer. Without this check, two journals that both lost the answer would compare as equal.
    bool answered = false;
    for (const std::string& row : before)
        answered =
            answered || (row.find("|903#") == 0 && row.find(Cp1251ToUtf8("|Принято")) != std::string::npos);
    ASSERT_TRUE(answered) << "the other officer's answer is not shown before the session:\n"
                          << [&] {
                                 // The rows are joined only when the assertion fails, as its
                                 // message is not evaluated otherwise.
                                 std::string all;
                                 for (const std::string& row : before)
                                     all += row + "\n";
                                 return all;
                             }();

    // His own mail sessions: the order sent, then its answer taken; then F5.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
    // The first session hands the order to the bank, whose handler delivers the answer at once;
    // the second session fetches it. One session would not be enough for status 4.
    test::RunMailSession();
    ASSERT_EQ(1u, received.size()) << "his order was not sent";
    test::RunMailSession();
    EXPECT_EQ(4, Number(("SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(order.ID)).c_str()));
    journal->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    PumpAll();
    const std::vector<std::string> reloaded = Shown(journal);

    // A journal opened afresh.
    journal->SendMessage(WM_CLOSE);
    PumpAll();
    // The closed journal's pointer is not used from here on; its rows were copied into reloaded
    // before it closed.
    CQueryChildFrame* fresh = OpenJournal();
    ASSERT_NE(nullptr, fresh);
    // Titles, texts, colours and the order of rows must all agree.
    EXPECT_EQ(Shown(fresh), reloaded);
    // The other officer's row as it was.
    ASSERT_GE(reloaded.size(), 2u);
    // Index 0 is the titles, so this compares the first query's row. The whole lists are not
    // compared with the earlier one, because B's own order has changed its status since.
    EXPECT_EQ(before[1], reloaded[1]);
}

} // namespace session_reload
