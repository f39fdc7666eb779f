// The mail module's world as the tests meet it: a test installation whose
// client "DEMO" mails the loopback bank through the tests' crypto module, type
// 25 going sealed and signed ("DOCSEND", answered "DOCANS"), a bank that
// answers every order it can open, and one unattended session as the agent
// program runs it.
#pragma once
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "mail/answermarks.h"
#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "mail/querywnd.h"
#include "outside/tollivane/tollivane.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/collections.h"
#include "platform/win/ini.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "testing/bank/bank_crypto.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/mailsession.h"
#include "testing/scripted_ui.h"

using CLIENT_SQUERY::sQuery;

namespace mailtest {

constexpr long kType = 25;
inline std::atomic<int> g_sessionEnds{0};

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_MAIL_SESSION_END) ++g_sessionEnds;
    return DefWindowProc(hwnd, msg, w, l);
}

// The bank's half of the test crypto module's scheme.
using test::BankOpen;
using test::BankSeal;

inline std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(ORN_TEST_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Signed(const std::string& data, const std::string& key) {
    uint32_t h = 2166136261u;
    for (unsigned char c : data)
        h = (h ^ c) * 16777619u;
    if (key.rfind("BAD", 0) == 0) ++h;
    char sig[128];
    std::snprintf(sig, sizeof sig, "SIG:%s:%08x", key.c_str(), h);
    return sig;
}

inline std::string Le32(uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

inline std::string Zip(const std::vector<std::pair<std::string, std::string>>& items) {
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

inline CMailMessage BankFile(const char* subject, const std::string& name, const std::string& data) {
    CMailMessage m;
    m.m_sSubject = subject;
    CMailAttachment a;
    a.FileName = name.c_str();
    a.Data.assign(data.begin(), data.end());
    m.m_Attachments.push_back(a);
    m.MakeDescription();
    return m;
}

// On the database server the exchange logs on as the administrator's own login
// (Logins::Own), or as a plain user's holding the mail's task (Logins::Plain).
struct MailWorld : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    test::LoopbackBank bank{inst.dir().native()};
    std::vector<test::MessageRecord> boxes;
    CString section;

    // chunking: the bank's server takes a message in one write, as mail servers of today do.
    static test::LoopbackBank::Options BankOptions(bool chunking) {
        auto options = test::LoopbackBank::TestOptions();
        options.offerChunking = chunking;
        return options;
    }
    explicit MailWorld(test::Installation::Logins logins = test::Installation::Logins::Own, bool chunking = false)
        : inst(logins), bank(inst.dir().native(), BankOptions(chunking)) {
        if (!MainConnection) MainConnection = &test::database();
        // Temporary files of the exchange go into the installation's own folder.
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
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
        // The office's set-up is its administrator's, whoever the user is.
        MarvoSql* user = MainConnection;
        MainConnection = &test::adminDatabase(inst);
        UpdatePassport(p);
        MainConnection = user;
        *GetPassport() = p;
        section = "SMTP_POP3\\DEMO";
        auto set = [&](const char* key, const CString& value) {
            orn::profile::WriteString(section, key, value);
        };
        auto num = [&](const char* key, int value) { orn::profile::WriteInt(section, key, value); };
        test::PointClientAt(bank);
        set("LogFile", inst.path("mail.log"));
        num("LogType", 1);
        // The crypto section names the bank's key.
        orn::profile::WriteString("TestCrypto\\DEMO", "Bank", "BANKKEY");
        // The officers sign with the client's key.
        EXPECT_EQ(1, test::AdminSql("UPDATE Officers SET KeyName = 'DEMO'"));
        EXPECT_EQ(1, test::AdminSql("UPDATE OrnQueryTypes SET MailCode = 'DOCSEND', ShortText3 = 'DOCANS', "
                                    "Option1 = 1, Option2 = 1 WHERE QueryType = 25"));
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
            DeliverAnswer(id);
        });
    }

    // The bank's answer to the order, "Принято", signed and bound to it.
    void DeliverAnswer(long id) {
        char subject[64];
        std::snprintf(subject, sizeof subject, "DOCANS %ld 1 0 0", id);
        bank.Deliver(test::MakeBankMessage(
            "bank@bank.example", "client@demo.example", subject, "",
            {{"a.cod",
              BankSeal(test::Bound("^Time=16.12.2026 10:00:00^Result=Принято^", id, 1), "BANKKEY")}}));
    }

    // The log's ERROR lines that name no reason: nothing after "ERROR:", or a
    // line that ends at its " - " or ":" before the reason.
    static std::vector<std::string> ErrorsWithoutReason(const std::string& log) {
        std::vector<std::string> bare;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find("ERROR:");
            if (at == std::string::npos) continue;
            std::string rest = line.substr(at + 6);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r' || rest.back() == '.'))
                rest.pop_back();
            if (rest.empty() || rest.back() == '-' || rest.back() == ':') bare.push_back(line);
        }
        return bare;
    }

    // The office's choice whether the bank's answers must carry their binding
    // lines, made as its administrator makes it.
    static void OfficeBoundLines(bool required) {
        ASSERT_EQ(1, brennox::SetOfficeRequiresBoundLines(required, &test::adminDatabase()));
    }

    // A mark planted by hand with the user's own login: taken where the
    // database's rights are the program's (the embedded file); on a server,
    // where no login writes the mail's marks, refused, and put there by the
    // owner instead, as one left from before, which must decide nothing (but
    // a mark of an answer to a query of the office's, which the server kept
    // to its answer's transaction before too).
    static void PlantMark(const std::string& key) {
        MarvoSql& own = *MainConnection;
        own.SetLangCmd(("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('" + key + "', '2026-12-16')").c_str());
        if (own.ExecProc() == 1) {
            EXPECT_FALSE(test::OnDatabaseServer()) << key << " written by a login's own statement";
            return;
        }
        EXPECT_TRUE(test::OnDatabaseServer()) << key;
        if ((key.rfind("answer:", 0) == 0 || key.rfind("text:", 0) == 0) && key.find(":0:") == std::string::npos)
            return;
        EXPECT_EQ(1, test::OwnerSql("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('" + key +
                                    "', '2026-12-16')"))
            << key;
    }

    // What the world sets up is the administrator's (the installation's own
    // connection but on a plain user's: Logins::Plain).
    void Sql(const char* text) {
        MarvoSql& sql = test::adminDatabase();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // Stores the query, answers its ID. One in a state of sending (8, 9, 14,
    // 17) is stored prepared and signed by its officer as the journal signs
    // it; one in a sent state (13, 18) is signed, made ready and then marked
    // sent, as the exchange marks it, so that it has its sent date.
    static long Store(sQuery q) {
        const long status = q.Err.Status;
        const bool sent = status == 13 || status == 18;
        const bool signs = sent || status == 8 || status == 9 || status == 14 || status == 17;
        if (signs) q.Err.Status = 16;
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        if (signs) test::SignAsTheJournal(q, test::database(), sent ? 17 : status);
        if (sent) {
            q.Err.Status = status;
            EXPECT_EQ(1, q.Update(0, &test::database(), 1));
        }
        return q.ID;
    }

    // An order of the account given (none unless said), stored as Store stores it.
    long NewOrder(long status, const char* summa = "100.00", const ::Account& account = ::Account()) {
        sQuery q;
        q.QueryType = kType;
        q.Account = account;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = status;
        q.AddParam(sInputParam(0, 0, "Summa", summa));
        q.AddParam(sInputParam(0, 0, "Purpose", "оплата"));
        return Store(q);
    }

    sQuery Load(long id) {
        sQuery q;
        q.ID = id;
        q.Load(&test::database());
        return q;
    }

    // queryId, when given, is bound to the text's "@QueryID".
    long Count(const char* sql, long* queryId = nullptr) { return test::CountRows(sql, queryId); }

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

} // namespace mailtest
