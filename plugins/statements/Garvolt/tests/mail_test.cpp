// A statement attachment request on its whole road: the user stores it
// through Garvolt's form, the mail engine sends it to the bank's servers on
// loopback, the bank answers with its lines and the archive of the documents,
// and the next session hands the answer to Garvolt's exchange class.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../resources.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/litezip.h"
#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/collections.h"
#include "platform/win/module.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "testing/bank/loopback_bank.h"
#include "testing/bank/statement_answer.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "testing/testpki.h"

using CLIENT_SQUERY::sQuery;

namespace {

std::atomic<int> g_sessionEnds{0};

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_MAIL_SESSION_END) ++g_sessionEnds;
    return DefWindowProc(hwnd, msg, w, l);
}

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct StatementRoad : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{inst, "officer"};
    test::LoopbackBank server{inst.dir().native()};
    std::vector<std::string> requests;
    std::string archive;

    StatementRoad() {
        MainConnection = &test::database();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        ui.onMessage([](const test::MessageRecord& m) {
            if (m.caption != "Brennox") ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        officer.trust(ca);
        officer.addKey(ca.officer(1));
        officer.addCertificate(ca.bank().certPem);
        test::WriteCryptoSettings(inst, &ca.officer(1));
        officer.use();
        Passport p;
        LoadPassport(p, &test::database());
        std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "Vespiran.dll");
        std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
        std::snprintf(p.ID, sizeof p.ID, "DEMO");
        UpdatePassport(p);
        *GetPassport() = p;
        test::PointClientAt(server);
        // The statement requests travel as plain text in this set-up.
        Sql("UPDATE OrnQueryTypes SET MailCode = 'VPSKREQ', ShortText3 = 'VPSKANS', Option1 = 1, Option2 = 0 "
            "WHERE QueryType = 400");
        Sql("UPDATE Officers SET KeyName = 'DEMO'");
        // The bank answers a request with its lines and the documents' archive.
        server.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 ||
                std::strcmp(code, "VPSKREQ"))
                return;
            requests.push_back(raw);
            char subject[64];
            std::snprintf(subject, sizeof subject, "VPSKANS %ld 1 0 0", id);
            server.Deliver(test::MakeBankMessage(
                "bank@bank.example", "client@demo.example", subject, "",
                {{"a.txt", std::string("^DocNum=1^DocSum=100.00^Nazn=") + std::string(300, 'n') + "^"},
                 {"b.arc", test::ArchiveAttachment(archive)},
                 {"c.txt", test::TextAttachment("opis", "..\\list.txt")}}));
        });
        // The archive of the documents the bank sends.
        const std::string zipPath = std::string(inst.path("made.zip").GetString());
        HZIP zip = nullptr;
        ZipCreateFileA(&zip, zipPath.c_str(), nullptr);
        ZipAddBufferA(zip, "doc1.rtf", "{\\rtf1 doc}", 11);
        ZipClose(zip);
        archive = Read(zipPath);
    }

    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    void RunSession() {
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = "StatementRoadParent";
            RegisterClass(&wc);
            registered = true;
        }
        HWND parent = CreateWindowEx(0, "StatementRoadParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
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

TEST_F(StatementRoad, ARequestTypedInGarvoltIsAnsweredWithLinesAndItsArchive) {
    // The user's request, through the module the type names.
    sQueryType type;
    type.QueryType = 400;
    ASSERT_EQ(1, type.Load(&test::database()));
    ASSERT_EQ(1, type.LoadParams(0, &test::database()));
    std::vector<CParam> params;
    for (const sQueryTypeParam& p : type.Params)
        params.emplace_back(p.NameParam, p.IdParam, p.Type);
    ui.onDialog(garvolt::IDD_ATTACH_SET, [](test::Dialog& d) {
        d.retype(garvolt::IDC_DATE1, "01032024");
        d.retype(garvolt::IDC_DATE2, "05032024");
        d.click(IDOK);
    });
    HMODULE module = LoadLibrary(inst.path("Res/Garvolt.so"));
    ASSERT_NE(nullptr, module);
    auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(module, ENTRY_ADDEDITQUERY));
    Account account;
    ASSERT_EQ(1, add(0, &params, &account, 0, 0, nullptr));
    FreeLibrary(module);
    const long id = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 400");
    ASSERT_GT(id, 0);

    RunSession(); // sends the request; the answer waits in the bank's mailbox
    ASSERT_EQ(1u, requests.size());
    RunSession(); // collects it

    EXPECT_EQ(1, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", const_cast<long*>(&id)));
    long queryId = id;
    EXPECT_EQ(3, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &queryId));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND "
                                 "length(OutputParam) = 305",
                                 &queryId));
    const std::string docs = std::string(inst.path("Docs").GetString());
    EXPECT_EQ(archive, Read(docs + "/" + std::to_string(id) + ".zip"));
    EXPECT_EQ("opis", Read(docs + "/list.txt"));
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.folder().GetString()) + "/list.txt"));
    EXPECT_TRUE(server.Mailbox().empty());
}

} // namespace
