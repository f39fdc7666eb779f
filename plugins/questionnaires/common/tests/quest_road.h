// The set-up of a questionnaire's road test: a journal window on a session
// whose officer signs, the register query type and the questionnaire's with
// their mail codes, the dictionaries the forms need, and a loopback bank that
// answers each questionnaire it receives with "Принята к рассмотрению".
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "testing/installation_db.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/tests/journal_window_fixture.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "plugins/requests/Lastova/resource.h"
#include "testing/bank/loopback_bank.h"
#include "testing/mailsession.h"
#include "testing/testpki.h"

namespace jt {

class QuestRoad : public JournalWindow {
protected:
    // The questionnaire's query type and the mail code it travels with (the
    // bank answers with the code and "ANS").
    QuestRoad(long queryType, const char* mailCode) : m_queryType(queryType), m_mailCode(mailCode) {}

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
        // The types' mail codes, the officers' keys and the territories are
        // the administrator's.
        ASSERT_EQ(1,
                  test::AdminSql("UPDATE OrnQueryTypes SET ShortText3 = 'REESTR', Option1 = 1, Option2 = 0 "
                                 "WHERE QueryType = 500"));
        ASSERT_EQ(1,
                  test::AdminSql("UPDATE OrnQueryTypes SET MailCode = '" + m_mailCode + "', ShortText3 = '" +
                                 m_mailCode + "ANS', Option1 = 1, Option2 = 0 WHERE QueryType = " +
                                 std::to_string(m_queryType)));
        ASSERT_EQ(1, test::AdminSql("UPDATE Officers SET KeyName = 'DEMO'"));
        ASSERT_EQ(
            1,
            Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                 "(0, 18, 112, 1, 'БЕЛАРУСЬ')"));
        ASSERT_EQ(
            1, test::AdminSql(
                   "INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (1, 700, 'Минск', "
                   "'', 'Минская', 'Минский')"));
        // The dictionaries the program's start-up loads.
        CBankDict::InitDictionary(&sql);
        CCurrencyDictionary::InitDictionary(&sql);
        ui.onMessage([](const test::MessageRecord& m) {
            if (m.caption != "Brennox") ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        bank.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 || m_mailCode != code)
                return;
            sent.push_back(id);
            const std::string subject = m_mailCode + "ANS " + std::to_string(id) + " 1 0 0";
            bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject.c_str(),
                                               "", {{"answer.txt", "Итог=Принята к рассмотрению^"}}));
        });
    }

    // Register 77 with the documents of `registerXml` comes by mail; in its
    // journal Enter on its first document opens the questionnaire (typed by
    // the handler the test set for it), and "+" lets the stored one go. The
    // query that answers the document.
    long AnswerFirstDocument(const char* registerXml) {
        bank.Deliver(
            test::MakeBankMessage("bank@bank.example", "client@demo.example", "REESTR 0 30 0 0", "",
                                  {{"answer.txt", "Итог=Реестр сформирован^"}, {"reestr.xml", registerXml}}));
        test::RunMailSession();
        EXPECT_GT(test::CountRows("SELECT QueryID FROM OrnCR_Reestr WHERE ID = 77"), 0);
        Open(500);
        EXPECT_EQ(1u, view()->GetRowCount());
        long made = 0;
        ui.onDialog("Реестр документов для финансирования № 77", [&](test::Dialog& d) {
            auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_LASTOVA_GRID)));
            ASSERT_NE(nullptr, grid);
            grid->SetCurrentCell(1, 1);
            d.focus(IDC_LASTOVA_GRID);
            d.press(VK_RETURN); // the document's questionnaire, through its plug-in
            made = test::CountRows("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1");
            grid->SetCurrentCell(1, 1);
            d.pressChar('+'); // signed and ready to send
            d.click(IDCANCEL);
        });
        view()->SetCurrentCell(1, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
        return made;
    }
    // The query goes to the bank with the next session and comes back
    // answered "Принята к рассмотрению" with the one after.
    void ExpectSentAndAnswered(long made) {
        test::RunMailSession();
        EXPECT_EQ(std::vector<long>{made}, sent);
        test::RunMailSession();
        EXPECT_EQ(1, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &made));
        EXPECT_EQ(1, test::CountRows(
                         "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND OutputParam = "
                         "'Итог=Принята к рассмотрению'",
                         &made));
    }

private:
    long m_queryType;
    std::string m_mailCode;
};

} // namespace jt
