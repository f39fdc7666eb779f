// The mail module as the bank and a user meet it: orders ready to send go to
// the loopback bank signed and encrypted, the bank answers, the next session
// stores the answers; bad bank mail is refused without harm.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <utime.h>

#include <atomic>
#include <mutex>
#include <cstdio>

#include "core/ostrevan/globaldata.h"
#include "mail/container.h"
#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "mail/querywnd.h"
#include "marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "jorrinth_fixture.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "testing/testpki.h"
#include "tollivane/tollivane.h"
#include "win/afx.h"
#include "win/collections.h"
#include "win/codepage.h"
#include "win/profile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using CLIENT_SQUERY::sQuery;

namespace {

constexpr long kType = 25;
std::atomic<int> g_sessionEnds{0};

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_MAIL_SESSION_END) ++g_sessionEnds;
    return DefWindowProc(hwnd, msg, w, l);
}

// The bank's half of the test crypto module's scheme.
std::string BankSeal(const std::string& plain, const std::string& key) {
    std::string enc = "ENC:";
    for (char c : plain)
        enc += static_cast<char>(c ^ 0x5A);
    uint32_t h = 2166136261u;
    for (unsigned char c : plain)
        h = (h ^ c) * 16777619u;
    if (key.rfind("BAD", 0) == 0) ++h;
    char sig[128];
    std::snprintf(sig, sizeof sig, "SIG:%s:%08x", key.c_str(), h);
    return brennox::WriteContainer(enc, static_cast<uint32_t>(plain.size()), sig);
}

bool BankOpen(const std::string& container, std::string& plain) {
    brennox::Container c;
    if (!brennox::ReadContainer(container, c) || c.encrypted.rfind("ENC:", 0) != 0) return false;
    plain.clear();
    for (size_t i = 4; i < c.encrypted.size(); ++i)
        plain += static_cast<char>(c.encrypted[i] ^ 0x5A);
    return plain.size() == c.plainLength;
}

std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(ORN_TEST_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Signed(const std::string& data, const std::string& key) {
    uint32_t h = 2166136261u;
    for (unsigned char c : data)
        h = (h ^ c) * 16777619u;
    if (key.rfind("BAD", 0) == 0) ++h;
    char sig[128];
    std::snprintf(sig, sizeof sig, "SIG:%s:%08x", key.c_str(), h);
    return sig;
}

std::string Le32(uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

std::string Zip(const std::vector<std::pair<std::string, std::string>>& items) {
    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
    for (auto& [name, data] : items) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return std::string(buffer.data(), used);
}

CMailMessage BankFile(const char* subject, const std::string& name, const std::string& data) {
    CMailMessage m;
    m.m_sSubject = subject;
    CMailAttachment a;
    a.FileName = name.c_str();
    a.Data.assign(data.begin(), data.end());
    m.m_Attachments.push_back(a);
    m.MakeDescription();
    return m;
}

struct MailWorld : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    test::LoopbackBank bank{inst.dir().native()};
    std::vector<test::MessageRecord> boxes;
    CString section;

    MailWorld() {
        if (!MainConnection) MainConnection = &test::database();
        ui.onMessage([this](const test::MessageRecord& m) {
            boxes.push_back(m);
            if (m.text.Find("Удалить необработанные") >= 0) return IDCANCEL;
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        Passport p;
        LoadPassport(p, &test::database());
        // The crypto module sits in the program folder, named as the passport names it.
        inst.writeFile("TestCrypto.so", ReadFixture("TestCrypto.so"));
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "TestCrypto.dll");
        std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
        std::snprintf(p.ID, sizeof p.ID, "DEMO");
        UpdatePassport(p);
        *GetPassport() = p;
        section = "SMTP_POP3\\DEMO";
        auto set = [&](const char* key, const CString& value) {
            orn::profile::WriteString(section, key, value);
        };
        auto num = [&](const char* key, int value) { orn::profile::WriteInt(section, key, value); };
        set("EMailClient", "client@demo.example");
        set("EMailBank", "bank@bank.example");
        set("SMTP", "127.0.0.1");
        set("POP3", "127.0.0.1");
        num("SMTPPort", bank.SmtpPort());
        num("POP3Port", bank.Pop3Port());
        num("IsUseRAS", 0);
        num("IsLocalMailFolder", 0);
        set("CAFile", bank.CertificateFile().c_str());
        set("LogFile", inst.path("mail.log"));
        num("LogType", 1);
        // The crypto section names the bank's key.
        orn::profile::WriteString("TestCrypto\\DEMO", "Bank", "BANKKEY");
        Sql("UPDATE OrnQueryTypes SET MailCode = 'DOCSEND', ShortText3 = 'DOCANS', Option1 = 1, Option2 = 1 "
            "WHERE QueryType = 25");
        // The bank answers every order it can open and verify.
        bank.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw) || m.m_Attachments.empty()) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2) return;
            std::string plain;
            const auto& d = m.m_Attachments[0].Data;
            if (!BankOpen(std::string(d.begin(), d.end()), plain) ||
                plain.find("Summa=") == std::string::npos)
                return;
            char subject[64];
            std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
            bank.Deliver(test::MakeBankMessage(
                "bank@bank.example", "client@demo.example", subject, "",
                {{"a.cod", BankSeal("^Time=16.12.2026 10:00:00^Result=Принято^", "BANKKEY")}}));
        });
    }

    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    long NewOrder(long status, const char* summa = "100.00") {
        sQuery q;
        q.QueryType = kType;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = status;
        q.AddParam(sInputParam(0, 0, "Summa", summa));
        q.AddParam(sInputParam(0, 0, "Purpose", "оплата"));
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        return q.ID;
    }

    sQuery Load(long id) {
        sQuery q;
        q.ID = id;
        q.Load(&test::database());
        return q;
    }

    long Count(const char* sql) {
        MarvoSql& c = test::database();
        c.SetLangCmd(sql);
        long n = -1;
        if (c.Send())
            while (c.Exec())
                if (c.ResType == CS_ROW_RESULT) {
                    c.Flush();
                    c.Bind(&n);
                    while (c.Fetch()) {
                    }
                }
        return n;
    }

    // One unattended session as the agent program runs it.
    void RunSession(long send = 1, long receive = 1, long* arrived = nullptr) {
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = "MailTestParent";
            RegisterClass(&wc);
            registered = true;
        }
        HWND parent = CreateWindowEx(0, "MailTestParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
        CWnd* parentWnd = CWnd::FromHandle(parent);
        CDWordArray ids;
        int before = g_sessionEnds;
        CMailDialog* dlg = KaldrinFunc2(send, receive, &ids, parentWnd, arrived);
        ASSERT_NE(nullptr, dlg);
        MSG msg;
        while (g_sessionEnds == before && GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        answered.assign(ids.GetData(), ids.GetData() + ids.GetSize());
        dlg->DestroyWindow();
        delete dlg;
        DestroyWindow(parent);
    }
    std::vector<DWORD> answered;
};

TEST_F(MailWorld, OrdersReadyToSendReachTheBankAndTheNextSessionStoresItsAnswers) {
    long ready1 = NewOrder(17), ready2 = NewOrder(17, "2500.50"), prepared = NewOrder(16);
    GetGlobalData()->ModeReport = 0;
    RunSession();
    ASSERT_EQ(2u, bank.ReceivedCount());
    EXPECT_EQ(18, Load(ready1).Err.Status);
    EXPECT_EQ(18, Load(ready2).Err.Status);
    EXPECT_EQ(16, Load(prepared).Err.Status); // listed, never sent
    EXPECT_TRUE(bank.sawStartTls);
    EXPECT_FALSE(bank.sawAuthInClear);
    // The run is over: the automatic mode and the officer selection are back.
    EXPECT_EQ(0, IsAutoMode());
    EXPECT_EQ(0, GetGlobalData()->ModeReport);

    RunSession();
    EXPECT_EQ(1, Load(ready1).Err.Status);
    EXPECT_EQ(1, Load(ready2).Err.Status);
    EXPECT_EQ(2u, bank.ReceivedCount()); // nothing sent twice
    EXPECT_TRUE(bank.Mailbox().empty());
    EXPECT_EQ(2u, answered.size());
    // Time, Result and the signer's three lines, for each order.
    EXPECT_EQ(10, Count("SELECT count(*) FROM OrnQueryAnswer"));
    EXPECT_EQ(2, Count("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = 'KeySign=BANKKEY'"));
}

TEST_F(MailWorld, ReceiveOnlyAndSendOnlyRunsDoOnlyTheirHalf) {
    long id = NewOrder(17);
    RunSession(0, 1);
    EXPECT_EQ(0u, bank.ReceivedCount());
    EXPECT_EQ(17, Load(id).Err.Status);
    RunSession(1, 0);
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(1u, bank.Mailbox().size()); // the answer waits for a receiving run
}

TEST_F(MailWorld, BadBankAnswersAreRefusedWithoutHarm) {
    long id = NewOrder(13);
    auto deliver = [&](const char* subject, const std::string& container) {
        bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                           {{"a.cod", container}}));
    };
    // A container whose length points past its end, a forged signature, an answer to an unknown query.
    std::string truncated = BankSeal("^Result=1^", "BANKKEY");
    truncated[0] = '\x7f';
    char subject[64];
    std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
    deliver(subject, truncated);
    deliver(subject, BankSeal("^Result=forged^", "BADKEY"));
    deliver("DOCANS 999999 1 0 0", BankSeal("^Result=1^", "BANKKEY"));
    RunSession(0, 1);
    EXPECT_EQ(13, Load(id).Err.Status);
    EXPECT_GE(0, Count("SELECT count(*) FROM OrnQueryAnswer")); // none, or no answer table at all
    EXPECT_EQ(3u, bank.Mailbox().size());                       // kept for the next exchange, nothing stored
    bool asked = false;
    for (auto& b : boxes)
        asked = asked || b.text.Find("-ID запроса: 999999") >= 0;
    EXPECT_TRUE(asked);
}

TEST_F(MailWorld, QueryCreatedByTheBankIsStoredWithItsAnswersInOneStep) {
    std::string good =
        "^PER_SEND=1^QueryType=25^Acc=3012000000001^INPARAM=Summa=5.00^PER_SEND=0^Result=Новый^";
    std::string bad = "^PER_SEND=1^QueryType=25^Acc=3012000000001^INPARAM=Summa=5.00^Result=Новый^";
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "DOCANS 0 13 0 0", "",
                                       {{"a.cod", BankSeal(good, "BANKKEY")}}));
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "DOCANS 0 13 0 0", "",
                                       {{"a.cod", BankSeal(bad, "BANKKEY")}}));
    long before = Count("SELECT count(*) FROM OrnQuery");
    RunSession(0, 1);
    EXPECT_EQ(before + 1, Count("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(1,
              Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = (SELECT max(ID) FROM OrnQuery) AND "
                    "OutputParam LIKE 'Result=%'"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = 0"));
    EXPECT_TRUE(bank.Mailbox().empty()); // the malformed one is dropped after its log line
}

extern "C" char** environ;

// Sessions in processes of their own, one of them killed where the bank sees
// a chosen command: afterwards every order has reached the bank once and its
// answer is stored once.
TEST_F(MailWorld, ASessionKilledAnywhereLosesNothingAndRepeatsNothing) {
    struct Point {
        const char* verb;
        int occurrence;
    } points[] = {{"MAIL", 1}, {"DATA", 2}, {"DELIVERED", 1}, {"DELIVERED", 3},
                  {"RETR", 2}, {"DELE", 1}, {"DELE", 3},      {"QUIT", 2}};
    const std::string helper = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
    int round = 0;
    for (const auto& point : points) {
        SCOPED_TRACE(std::string(point.verb) + " " + std::to_string(point.occurrence));
        Sql("DELETE FROM OrnQuery");
        bank.ClearReceived();
        while (!bank.Mailbox().empty())
            RunSession(0, 1); // leftovers of the previous round
        std::vector<long> orders;
        for (int i = 0; i < 3; ++i)
            orders.push_back(NewOrder(17));
        std::atomic<pid_t> child{0};
        std::atomic<int> seen{0};
        std::atomic<bool> killed{false};
        auto strike = [&](const std::string& verb) {
            if (verb == point.verb && ++seen == point.occurrence && child) {
                killed = true;
                kill(child, SIGKILL);
            }
        };
        bank.OnCommand(strike);
        auto answer = bank.HandledCount();
        bank.OnReceive([&, answer](const std::string& raw) {
            CMailMessage m;
            m.Parse(raw);
            long id = 0;
            char code[32] = {};
            std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id);
            char subject[64];
            std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
            bank.Deliver(test::MakeBankMessage(
                "bank@bank.example", "client@demo.example", subject, "",
                {{"a.cod", BankSeal("^Time=16.12.2026 10:00:00^Result=1^", "BANKKEY")}}));
            strike("DELIVERED"); // delivered, not yet acknowledged to the client
        });
        for (int session = 0; session < 4; ++session) {
            char* argv[] = {const_cast<char*>(helper.c_str()), nullptr};
            pid_t pid = 0;
            ASSERT_EQ(0, posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ));
            child = pid;
            int status = 0;
            waitpid(pid, &status, 0);
            child = 0;
        }
        bank.OnCommand(nullptr);
        EXPECT_TRUE(killed);
        EXPECT_EQ(answer + 3, bank.HandledCount()); // each order once, whatever was repeated on the wire
        for (long id : orders) {
            EXPECT_EQ(1, Load(id).Err.Status) << id;
            CString q;
            q.Format("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = %ld AND OutputParam = 'Result=1'",
                     id);
            EXPECT_EQ(1, Count(q)) << id;
        }
        EXPECT_TRUE(bank.Mailbox().empty());
        ++round;
    }
}

// The engine of a dialog without a window, as the handlers of bank mail see it.
struct Engine {
    CMailDialog dialog{nullptr};
    CQueryWnd& wnd = dialog.m_wndQuery;
    Engine() { wnd.InitExchange(&dialog); }
};

TEST_F(MailWorld, UpdatesAreUnpackedOnlyWhenSignedWithTheBanksKey) {
    std::string zip = Zip({{"Ornbase.txt", "new build"}});
    struct Case {
        const char* name;
        const char* signer; // null: a bare archive
        long result;
        bool unpacked;
    } cases[] = {
        {"upd.SGN", "BANKKEY", 0, true},
        {"upd.rar", nullptr, -1, false},         // not signed at all
        {"upd.SGN", "OTHERKEY", -1, false},      // a valid signature, not the bank's
        {"upd.SGN", "BADKEY", -1, false},        // a signature that does not verify
        {"..\\..\\upd.SGN", "BANKKEY", 0, true}, // the name's last part, inside the upgrade folder
        {"..", "BANKKEY", -1, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        std::filesystem::remove_all(inst.dir().native("Upgrades"), ec);
        Engine e;
        std::string package = c.signer
                                  ? Le32(static_cast<uint32_t>(Signed(zip, c.signer).size())) +
                                        Signed(zip, c.signer) + Le32(static_cast<uint32_t>(zip.size())) + zip
                                  : zip;
        CMailMessage m = BankFile("UPGRADE", c.name, package);
        EXPECT_EQ(c.result, e.wnd.HandleUpdateMessage(m));
        EXPECT_EQ(c.unpacked, inst.dir().exists("Upgrades/Ornbase.txt")) << inst.dir().read("mail.log");
        EXPECT_FALSE(inst.dir().exists("upd.SGN"));
        boxes.clear();
    }
}

TEST_F(MailWorld, ANewBankKeyIsTakenOnlyFromTheBank) {
    std::string keyFile = inst.dir().native("saved.key");
    setenv("ORN_TESTCRYPTO_KEYFILE", keyFile.c_str(), 1);
    std::string record(332, 'K');
    struct Case {
        std::string data;
        bool saved;
    } cases[] = {
        {record + Signed(record, "BANKKEY"), true},
        {record + Signed(record, "OTHERKEY"), false},
        {record.substr(0, 100), false},
        {record + std::string(5000, 'S'), false},
    };
    for (auto& c : cases) {
        std::filesystem::remove(keyFile);
        Engine e;
        CMailMessage m = BankFile("FILE_FROM_BANK", " bankkey.KEY ", c.data);
        EXPECT_EQ(0, e.wnd.HandleFileFromBank(m));
        EXPECT_EQ(c.saved, std::filesystem::exists(keyFile)) << c.data.size();
        EXPECT_FALSE(inst.dir().exists("Tmp/FilesFromBank/bankkey.KEY"));
    }
    unsetenv("ORN_TESTCRYPTO_KEYFILE");
    std::string log = inst.dir().read("mail.log");
    EXPECT_NE(std::string::npos, log.find("подпись не принадлежит банку"));
    EXPECT_NE(std::string::npos, log.find("короче 332"));
}

TEST_F(MailWorld, FilesFromTheBankKeepOnlyTheirLastNamePart) {
    orn::profile::WriteString(section, "PathOrnFiles", inst.path("FromBank"));
    Engine e;
    CMailMessage climbing = BankFile("FILE_FROM_BANK", "..\\..\\statement.txt", "data");
    EXPECT_EQ(0, e.wnd.HandleFileFromBank(climbing));
    EXPECT_EQ("data", inst.dir().read("FromBank/statement.txt"));
    CMailMessage empty = BankFile("FILE_FROM_BANK", "..", "data");
    EXPECT_EQ(-1, e.wnd.HandleFileFromBank(empty));
}

TEST_F(MailWorld, AFileNamedByAQueryIsSentOnlyFromTheTextFolder) {
    Sql("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, MailCode, Option1) VALUES (26, 'file', "
        "'FILESEND', 1)");
    inst.writeFile("secret.txt", "not for the bank");
    inst.writeFile("TXT/doc.txt", "for the bank");
    Engine e;
    e.wnd.m_sEMailClient = "client@demo.example";
    e.wnd.m_sEMailBank = "bank@bank.example";
    sQuery q;
    q.ID = 77;
    q.QueryType = 26;
    q.Err.Status = 17;
    q.AddParam(sInputParam(0, 0, "NameFile", "..\\secret.txt"));
    e.wnd.SendQuery(q);
    EXPECT_EQ(14, q.Err.Status);
    EXPECT_EQ(2, q.Err.ErrorType);
    EXPECT_EQ(0u, bank.ReceivedCount());
}

class FakeDialler : public IDialler {
public:
    FakeDialler(std::vector<std::string>& calls, int connectAt) : m_calls(calls), m_connectAt(connectAt) {}
    BOOL IsConnected() override { return m_connected; }
    int Dial(const CString& entry, const CString&, const CString&, CString& error) override {
        m_calls.push_back(entry.str());
        if (static_cast<int>(m_calls.size()) == m_connectAt) return m_connected = true, 1;
        error = "busy";
        return 0;
    }
    BOOL HangUp() override { return m_connected = false, TRUE; }
    std::vector<CString> Entries() override { return {}; }

private:
    std::vector<std::string>& m_calls;
    int m_connectAt;
    bool m_connected = false;
};

TEST_F(MailWorld, DialUpFollowsTheCallListAndGivesUpWhenUnattended) {
    auto entry = [](const char* name, long calls, long barred) {
        sPhoneEntry e;
        e.Name = name;
        e.Calls = calls;
        e.NoCall = barred;
        return e;
    };
    struct Case {
        const char* name;
        const char* defaultRas;
        std::vector<sPhoneEntry> list;
        int connectAt;
        int result;
        std::vector<std::string> calls;
    } cases[] = {
        {"nothing to dial", "", {}, 0, 0, {}},
        {"every entry barred", "   --- Нет ---   ", {entry("A", 2, 1), entry("B", 1, 1)}, 0, 0, {}},
        {"default redialled, bounded",
         "Bank",
         {},
         0,
         0,
         std::vector<std::string>(CMailDialog::kMaxAutoDialTurns, "Bank")},
        {"default, then the list, then the list again",
         "D",
         {entry("A", 2, 0), entry("B", 1, 0)},
         8,
         1,
         {"D", "A", "A", "B", "A", "A", "A", "B"}},
    };
    brennox::State().autoMode = 1;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        brennox::Transport().SetDialler(std::make_unique<FakeDialler>(calls, c.connectAt));
        CMailDialog dialog(nullptr);
        dialog.DefaultRAS = c.defaultRas;
        dialog.m_CallList = c.list;
        EXPECT_EQ(c.result, dialog.DialUp());
        EXPECT_EQ(c.calls, calls);
    }
    brennox::Transport().SetDialler(nullptr);
    brennox::EndAutoRun();
}

TEST_F(MailWorld, TheMailIdentifierGetsTheDomainOnce) {
    for (int round = 0; round < 2; ++round) {
        inst.writeFile("update.ini", "[Mail]\r\nExecUpdatePostID=1\r\nEMailBank=newbank@bank.example\r\n");
        utimbuf times{1700000000 + round * 100, 1700000000 + round * 100};
        utime(inst.dir().native("update.ini").c_str(), &times);
        CMailDialog dialog(nullptr);
        dialog.ApplyUpdateIni();
    }
    EXPECT_STREQ("client@demo.example^secret", GetPassport()->MailPassword);
    EXPECT_EQ(CString("newbank@bank.example"), orn::profile::GetString(section, "EMailBank", ""));
    int told = 0;
    for (auto& b : boxes)
        told += b.text.Find("почтового идентификатора") >= 0;
    EXPECT_EQ(2, told);
}

// The real crypto service and payment-instruction module: the bank opens the
// order with its own key and checks the officer's signature over the text.
struct RealCryptoWorld : MailWorld {
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{inst, "officer"};
    std::atomic<int> opened{0}, verified{0};
    std::string lastPlain;
    std::mutex plainLock;

    RealCryptoWorld() {
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        officer.trust(ca);
        officer.addKey(ca.officer(1));
        officer.addCertificate(ca.bank().certPem);
        test::WriteCryptoSettings(inst, &ca.officer(1));
        officer.use();
        Passport p = *GetPassport();
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "Vespiran.dll");
        UpdatePassport(p);
        *GetPassport() = p;
        CString sql;
        sql.Format("INSERT OR REPLACE INTO Officers(OfficerID, Name, KeyName) VALUES (%ld, 'Иванов', 'DEMO')",
                   static_cast<long>(GetGlobalData()->CurrOfficer));
        Sql(sql);
        Sql("UPDATE OrnQueryTypes SET MailCode = 'PLATSEND', ShortText3 = 'PLATANS', Option1 = 1, Option2 = "
            "1 "
            "WHERE QueryType = 9");
        bank.OnReceive([this](const std::string& raw) {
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
            const std::string answer = "^Time=16.12.2026 10:00:00^Result=Принято^";
            std::string envelope =
                test::peer::MakeEnvelope(answer, ca.officer(1).certPem, test::kBankClient, test::kDemoClient);
            std::string sealed = brennox::WriteContainer(envelope, static_cast<uint32_t>(answer.size()),
                                                         test::peer::SignDetached(answer, ca.bank()));
            char subject[64];
            std::snprintf(subject, sizeof subject, "PLATANS %ld 1 0 0", id);
            bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                               {{"a.cod", sealed}}));
        });
    }

    long NewPayment(long status) {
        sQuery q;
        q.QueryType = 9;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = status;
        q.InputParams = jtest::OrderParams(4);
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        return q.ID;
    }
};

TEST_F(RealCryptoWorld, APaymentOrderReachesTheBankSignedAndEncryptedAndItsAnswerIsStored) {
    long id = NewPayment(17);
    RunSession();
    ASSERT_EQ(1u, bank.ReceivedCount());
    EXPECT_EQ(1, opened.load());
    EXPECT_EQ(1, verified.load());
    {
        std::lock_guard<std::mutex> lock(plainLock);
        EXPECT_EQ(jtest::OrderText(4), lastPlain);
    }
    EXPECT_EQ(18, Load(id).Err.Status);
    // Nothing of the send file is left behind, in the module's folder or the temporary one.
    for (auto& entry : std::filesystem::recursive_directory_iterator(inst.dir().native("tmp")))
        EXPECT_NE(".cod", entry.path().extension().string()) << entry.path();

    RunSession();
    EXPECT_EQ(1, Load(id).Err.Status);
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam LIKE 'Result=%'"));
    EXPECT_EQ(1u, bank.ReceivedCount());
    EXPECT_TRUE(bank.Mailbox().empty());
}

TEST(Container, ReadsOnlyWhatItHolds) {
    std::string c = brennox::WriteContainer("abc", 3, "sig");
    brennox::Container out;
    ASSERT_TRUE(brennox::ReadContainer(c, out));
    EXPECT_EQ("abc", out.encrypted);
    EXPECT_EQ("sig", out.signature);
    for (size_t cut = 0; cut < c.size(); ++cut)
        EXPECT_FALSE(brennox::ReadContainer(c.substr(0, cut), out)) << cut;
    std::string huge = c;
    huge[3] = '\x7f';
    EXPECT_FALSE(brennox::ReadContainer(huge, out));
}

TEST(Body, EmptyValuesFollowTheRunSetting) {
    sQuery q;
    q.AddParam(sInputParam(0, 0, "A", "1"));
    q.AddParam(sInputParam(0, 0, "E", ""));
    q.AddParam(sInputParam(0, 0, "B", "2"));
    EXPECT_EQ(CString("^A=1^B=2^"), CQueryWnd::MakeBodyText(q, 1));
    EXPECT_EQ(CString("^A=1^E=^B=2^"), CQueryWnd::MakeBodyText(q, 0));
    EXPECT_EQ(CString(""), CQueryWnd::MakeBodyText(sQuery(), 1));
}

} // namespace
