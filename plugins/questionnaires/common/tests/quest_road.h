// The set-up of a questionnaire's road test: a journal window on a session
// whose officer signs, the register query type and the questionnaire's with
// their mail codes, the dictionaries the forms need, and a loopback bank that
// answers each questionnaire it receives with "Принята к рассмотрению".
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/tests/journal_window_fixture.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/win/codepage.h"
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
        ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET ShortText3 = 'REESTR', Option1 = 1, Option2 = 0 WHERE "
                          "QueryType = 500"));
        ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET MailCode = '" + m_mailCode + "', ShortText3 = '" +
                          m_mailCode +
                          "ANS', Option1 = 1, Option2 = 0 WHERE QueryType = " + std::to_string(m_queryType)));
        ASSERT_EQ(1, Exec("UPDATE Officers SET KeyName = 'DEMO'"));
        ASSERT_EQ(
            1,
            Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                 "(0, 18, 112, 1, 'БЕЛАРУСЬ')"));
        ASSERT_EQ(
            1, Exec("INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (1, 700, 'Минск', "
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

private:
    long m_queryType;
    std::string m_mailCode;
};

} // namespace jt
