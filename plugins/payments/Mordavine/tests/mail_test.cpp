// A currency payment order made through the plug-in's entry point goes, once
// ready to send, through the mail engine to the loopback bank; the bank's
// answer comes back in the next session and sets the order's status.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "entrypoints.h"
#include "mail/container.h"
#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "orderfixture.h"
#include "outside/tollivane/mailmessage.h"
#include "passport.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation_db.h"

using namespace mordavine_test;

namespace {

std::atomic<int> g_sessionEnds{0};

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_MAIL_SESSION_END) ++g_sessionEnds;
    return DefWindowProc(hwnd, msg, w, l);
}

// The bank's half of the tests' crypto module: sealed for the client, signed
// with the bank's key.
std::string BankSeal(const std::string& plain, const std::string& key) {
    std::string enc = "ENC:";
    for (char c : plain)
        enc += static_cast<char>(c ^ 0x5A);
    uint32_t h = 2166136261u;
    for (unsigned char c : plain)
        h = (h ^ c) * 16777619u;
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

class CurrencyOrderMail : public OrderFixture {
protected:
    test::Installation& inst = session.installation();
    test::LoopbackBank bank{inst.dir().native()};
    std::string sent;

    CurrencyOrderMail() {
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
        Passport p;
        LoadPassport(p, MainConnection);
        std::ifstream crypto(std::string(ORN_TEST_FIXTURES_DIR) + "/TestCrypto.so", std::ios::binary);
        inst.writeFile("TestCrypto.so", std::string(std::istreambuf_iterator<char>(crypto), {}));
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "TestCrypto.dll");
        std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
        std::snprintf(p.ID, sizeof p.ID, "DEMO");
        UpdatePassport(p);
        *GetPassport() = p;
        SetEdition(0);
        test::PointClientAt(bank);
        orn::profile::WriteString("TestCrypto\\DEMO", "Bank", "BANKKEY");
        Sql("UPDATE OrnQueryTypes SET MailCode = 'PLT18', ShortText3 = 'PLT18ANS', Option1 = 1, Option2 = 1 "
            "WHERE QueryType = 18");
        // The bank accepts the order and says so.
        bank.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw) || m.m_Attachments.empty()) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2) return;
            const auto& d = m.m_Attachments[0].Data;
            if (!BankOpen(std::string(d.begin(), d.end()), sent)) return;
            char subject[64];
            std::snprintf(subject, sizeof subject, "PLT18ANS %ld 12 0 0", id);
            bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                               {{"a.cod", BankSeal("^Result=ИСПОЛНЕНО^", "BANKKEY")}}));
        });
    }
    void RunSession() {
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = "MordavineMailParent";
            RegisterClass(&wc);
            registered = true;
        }
        HWND parent = CreateWindowEx(0, "MordavineMailParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
        CDWordArray ids;
        const int before = g_sessionEnds;
        CMailDialog* dlg = KaldrinFunc2(1, 1, &ids, CWnd::FromHandle(parent), nullptr);
        ASSERT_NE(nullptr, dlg);
        MSG msg;
        while (g_sessionEnds == before && GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        dlg->DestroyWindow();
        delete dlg;
        DestroyWindow(parent);
    }
};

TEST_F(CurrencyOrderMail, AnOrderReadyToSendReachesTheBankAndItsAnswerComesBack) {
    sQueryType type;
    type.QueryType = 18;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    ui.onDialog(140, [](test::Dialog& d) {
        d.type(1009, "250");
        d.choose(21049, "SW  (международный)");
        d.type(21028, "DEUTDEFFXXX");
        d.type(21004, "DEUTSCHE BANK AG");
        d.type(21005, kForeignAcc);
        d.type(21024, "MUSTER GMBH");
        d.type(21009, "PAYMENT FOR CONTRACT 7");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    CPluginModule module(inst.path("Res/Mordavine.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account acc = account;
    ASSERT_EQ(IDOK, add(0, &params, &acc, 0, 0, nullptr));
    const long id = test::lastQuery().id();
    ASSERT_EQ(1, Sql(("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(id)).c_str()));

    RunSession();
    ASSERT_EQ(1u, bank.ReceivedCount());
    EXPECT_NE(std::string::npos, sent.find("Receiver=MUSTER GMBH")) << Cp1251ToUtf8(sent);
    EXPECT_NE(std::string::npos, sent.find("005=250.00")) << Cp1251ToUtf8(sent);
    RunSession();
    EXPECT_EQ(12, test::StoredQuery(id).status());
    EXPECT_EQ(1,
              test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = 'Result=ИСПОЛНЕНО'"));
}

} // namespace
