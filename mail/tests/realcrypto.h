// The mail module with the real crypto service and payment-instruction
// module against the loopback bank, which holds the bank's key of the tests'
// authority and answers as the bank does.
#pragma once
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "jorrinth_fixture.h"
#include "mail/container.h"
#include "mailworld.h"
#include "platform/win/module.h"
#include "testing/mailsession.h"
#include "testing/testpki.h"

namespace mailtest {

// A user the administrator makes on his own connection through the users
// window's procedures: a login with its password, his officer (key "DEMO")
// and the mail's task (6) alone.
inline void MakeMailUser(MarvoSql& admin, const std::string& login, const char* password, long officer,
                         const char* name) {
    long none = 0;
    double task = 6;
    const auto run = [&](const char* proc) {
        ASSERT_EQ(1, admin.ExecProc()) << proc << ": " << admin.GetReturnMess();
    };
    admin.SetProcCmd("AddUser");
    admin.SetParam("@login_name", login.c_str());
    admin.SetParam("@passwd", password);
    run("AddUser");
    admin.SetProcCmd("OfficersInsert");
    admin.SetParam("@Officer", &officer);
    admin.SetParam("@Name", name);
    admin.SetParam("@LoginName", login.c_str());
    admin.SetParam("@KeyName", "DEMO");
    admin.SetParam("@IsExtCertificate", &none);
    run("OfficersInsert");
    admin.SetProcCmd("OfficerTasksInsert");
    admin.SetParam("@Officer", &officer);
    admin.SetParam("@Task", &task);
    run("OfficerTasksInsert");
}

// The real crypto service and payment-instruction module: the bank opens the
// order with its own key and checks the officer's signature over the text.
struct RealCryptoWorld : MailWorld {
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{inst, "officer"};
    std::atomic<int> opened{0}, verified{0};
    std::string lastPlain;
    std::mutex plainLock;

    explicit RealCryptoWorld(bool chunking = false) : MailWorld(test::Installation::Logins::Own, chunking) {
        officer.trust(ca);
        officer.addKey(ca.officer(1));
        officer.addCertificate(ca.bank().certPem);
        test::WriteCryptoSettings(inst, &ca.officer(1));
        officer.use();
        test::KnowBankKey(ca.bank());
        Passport p = *GetPassport();
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "Vespiran.dll");
        UpdatePassport(p);
        *GetPassport() = p;
        {
            MarvoSql& db = test::database();
            long officerId = GetGlobalData()->CurrOfficer;
            db.SetLangCmd("INSERT OR REPLACE INTO Officers(OfficerID, Name, KeyName) VALUES (@Officer, "
                          "'Иванов', 'DEMO')");
            db.SetParam("@Officer", &officerId);
            EXPECT_EQ(1, db.ExecProc());
        }
        Sql("UPDATE OrnQueryTypes SET MailCode = 'PLATSEND', ShortText3 = 'PLATANS', Option1 = 1, Option2 = "
            "1 "
            "WHERE QueryType = 9");
        bank.OnReceive([this](const std::string& raw) { Answer(raw); });
    }

    // The bank's answer to the order a message of the client's carries, its
    // envelope opened and its signature verified, put in the mailbox.
    void Answer(const std::string& raw) {
        {
            CMailMessage m;
            if (!m.Parse(raw) || m.m_Attachments.empty()) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2) return;
            const auto& d = m.m_Attachments[0].Data;
            brennox::Container c;
            if (!brennox::ReadContainer(std::string(d.begin(), d.end()), c)) return;
            std::string plain = test::peer::OpenEnvelope(c.encrypted, ca.bank());
            if (plain.empty() || plain.size() != c.plainLength) return;
            ++opened;
            {
                std::lock_guard<std::mutex> lock(plainLock);
                lastPlain = plain;
            }
            if (!test::peer::VerifyDetached(plain, c.signature, ca.officer(1).certPem, ca.certPem())) return;
            ++verified;
            const std::string answer = test::Bound("^Time=16.12.2026 10:00:00^Result=Принято^", id, 1);
            std::string envelope =
                test::peer::MakeEnvelope(answer, ca.officer(1).certPem, test::kBankClient, test::kDemoClient);
            std::string sealed = brennox::WriteContainer(envelope, static_cast<uint32_t>(answer.size()),
                                                         test::peer::SignDetached(answer, ca.bank()));
            char subject[64];
            std::snprintf(subject, sizeof subject, "PLATANS %ld 1 0 0", id);
            bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                               {{"a.cod", sealed}}));
        }
    }

    // Signs the stored query as the journal's "+" signs it and makes it ready to send.
    static void SignAsTheJournal(sQuery& q) { test::SignAsTheJournal(q, test::database()); }

    long NewPayment(long status) {
        sQuery q;
        q.QueryType = 9;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = status;
        q.InputParams = jtest::OrderParams(4);
        return Store(q);
    }
};

} // namespace mailtest
