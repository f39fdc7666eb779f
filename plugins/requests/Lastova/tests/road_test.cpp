// A financing register on its road, as the bank and a user take it: the bank
// sends the register through the mail engine, the user finds it in the
// journal, opens it, makes a row's document through its type's plug-in,
// allows it for sending ("+", signed), holds it back ("-") and allows it
// again; the next sessions send it and store the bank's answer.
#include <cstdio>
#include <cstring>

#include "journal/resource.h"
#include "register_world.h"
#include "journal/tests/journal_window_fixture.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "platform/win/collections.h"
#include "pluginlib/passport.h"
#include "testing/bank/loopback_bank.h"
#include "testing/testpki.h"
#include "testing/mailsession.h"

namespace jt {
namespace {

const char* const kRegisterXml =
    "<REESTR ID=\"77\" Category=\"1\" ValidTo=\"31.12.2099\">"
    "<DOC NUM=\"1\" TYPE=\"505\" SUBTYPE=\"1\"><Примечание>анкета</Примечание></DOC>"
    "<DOC NUM=\"2\" TYPE=\"506\" SUBTYPE=\"1\"/>"
    "</REESTR>";

class RegisterRoad : public JournalWindow {
protected:
    test::CryptoUser officer{session.installation(), "officer"};
    test::LoopbackBank bank{session.installation().dir().native()};
    std::vector<long> sent;

    void SetUp() override {
        JournalWindow::SetUp();
        test::Installation& inst = session.installation();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        test::UseOfficer(inst, officer);
        test::SetClientPassport(sql, "Vespiran.dll");
        test::PointClientAt(bank);
        // The types' mail codes and the officer's key are the administrator's
        // set-up. Plain texts both ways; the register's documents are made by
        // the test's plug-in.
        ASSERT_EQ(1, test::AdminSql(
                         "UPDATE OrnQueryTypes SET ShortText3 = 'REESTR', Option1 = 1, Option2 = 0 WHERE "
                         "QueryType = 500"));
        ASSERT_EQ(1,
                  test::AdminSql(
                      "UPDATE OrnQueryTypes SET MailCode = 'ANKETA', ShortText3 = 'ANKETAANS', Option1 = 1, "
                      "Option2 = 0, Module = 'LastovaDoc.dll' WHERE QueryType = 505"));
        // The questionnaire's binding to a register row, as its own seed will give it.
        ASSERT_EQ(
            1, test::AdminSql(
                   "INSERT OR IGNORE INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, "
                   "OrderID) VALUES (505, 0, 'Реестр', 'N(10)', 'ReestrID', 1), (505, 0, 'Документ реестра', "
                   "'N(10)', 'NumDoc', 2)"));
        ASSERT_EQ(1, test::AdminSql("UPDATE Officers SET KeyName = 'DEMO'"));
        inst.writeFile("Res/LastovaDoc.so", lastova_test::ReadBytes(LASTOVA_DOC_MODULE));
        ui.onMessage([](const test::MessageRecord& m) {
            if (m.caption != "Brennox") ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        bank.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 ||
                std::strcmp(code, "ANKETA"))
                return;
            sent.push_back(id);
            char subject[64];
            std::snprintf(subject, sizeof subject, "ANKETAANS %ld 1 0 0", id);
            bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                               {{"answer.txt", "Итог=Принята к рассмотрению^"}}));
        });
    }

    long RowQuery(long num) {
        long n = num;
        return test::CountRows("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = @QueryID",
                               &n);
    }
    long Status(long id) { return test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id); }
};

TEST_F(RegisterRoad, TheBanksRegisterIsWorkedThroughFromTheJournal) {
    bank.Deliver(
        test::MakeBankMessage("bank@bank.example", "client@demo.example", "REESTR 0 30 0 0", "",
                              {{"answer.txt", "Итог=Реестр сформирован^"}, {"reestr.xml", kRegisterXml}}));
    test::RunMailSession();
    EXPECT_TRUE(bank.Mailbox().empty());
    const long reestrQuery = test::CountRows("SELECT QueryID FROM OrnCR_Reestr WHERE ID = 77");
    ASSERT_GT(reestrQuery, 0);
    EXPECT_EQ(30, Status(reestrQuery));
    EXPECT_EQ(2, test::CountRows("SELECT count(*) FROM OrnCR_ReestrDoc WHERE ReestrID = 77"));
    EXPECT_EQ(0, RowQuery(1));

    Open(500);
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(reestrQuery), Column(1)[0]);
    long made = 0;
    std::vector<long> states;
    ui.onDialog(IDD_LASTOVA, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Реестр документов для финансирования № 77"), d.caption());
        EXPECT_NE(-1, d.text(1005).Find("не позднее 31.12.2099 г."));
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_LASTOVA_GRID)));
        ASSERT_NE(nullptr, grid);
        grid->SetCurrentCell(1, 1);
        d.focus(IDC_LASTOVA_GRID);
        d.press(VK_RETURN); // made through the type's plug-in, linked to the row
        made = RowQuery(1);
        states.push_back(Status(made));
        grid->SetCurrentCell(1, 1);
        d.pressChar('+'); // signed and ready to send; the cursor goes on to the next row
        states.push_back(Status(made));
        ROWCOL row = 0, col = 0;
        grid->GetCurrentCell(row, col);
        EXPECT_EQ(2u, row);
        grid->SetCurrentCell(1, 1);
        d.press(VK_SUBTRACT); // held back
        states.push_back(Status(made));
        grid->SetCurrentCell(1, 1);
        d.press(VK_ADD);
        states.push_back(Status(made));
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    ASSERT_GT(made, 0);
    EXPECT_EQ(std::vector<long>({16, 17, 16, 17}), states);
    const test::StoredQuery document(made);
    EXPECT_EQ(505, document.type());
    EXPECT_EQ("77", document.param("ReestrID"));
    EXPECT_EQ("1", document.param("NumDoc"));
    EXPECT_LT(0, test::CountRows("SELECT count(*) FROM OrnQuerySign WHERE QueryID = @QueryID", &made));

    test::RunMailSession(); // sends the document
    EXPECT_EQ(std::vector<long>{made}, sent);
    test::RunMailSession(); // collects the bank's answer
    EXPECT_EQ(1, Status(made));
    EXPECT_EQ(
        1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND OutputParam = "
                           "'Итог=Принята к рассмотрению'",
                           &made));
}

// A register that cannot be stored to its last document comes through the
// mail session as a failure: nothing of it is kept and no box is opened; the
// message stays with the bank for the next session.
TEST_F(RegisterRoad, ARegisterFailingAtItsLastDocumentLeavesNothing) {
    ASSERT_EQ(1, Exec("CREATE TRIGGER LastDocFails BEFORE INSERT ON OrnCR_ReestrDoc WHEN NEW.Num = 2 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const long queries = test::CountRows("SELECT count(*) FROM OrnQuery");
    std::vector<std::string> boxes;
    ui.onMessage([&](const test::MessageRecord& m) {
        if (m.caption != "Brennox") boxes.push_back(Cp1251ToUtf8(m.text.GetString()));
        return m.buttons() == MB_YESNO ? IDNO : IDOK;
    });
    bank.Deliver(
        test::MakeBankMessage("bank@bank.example", "client@demo.example", "REESTR 0 30 0 0", "",
                              {{"answer.txt", "Итог=Реестр сформирован^"}, {"reestr.xml", kRegisterXml}}));
    test::RunMailSession();
    EXPECT_EQ(queries, test::CountRows("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQueryAnswer"));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnCR_Reestr"));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnCR_ReestrDoc"));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnCR_ReestrDocParams"));
    for (const std::string& b : boxes)
        ADD_FAILURE() << b;
    // The message stays with the bank and is taken whole by the next session.
    EXPECT_EQ(1u, bank.Mailbox().size());
    ASSERT_EQ(1, Exec("DROP TRIGGER LastDocFails"));
    test::RunMailSession();
    EXPECT_TRUE(bank.Mailbox().empty());
    EXPECT_EQ(2, test::CountRows("SELECT count(*) FROM OrnCR_ReestrDoc WHERE ReestrID = 77"));
}

} // namespace
} // namespace jt
