// A deal registration application on its road through the bank: the mail
// engine sends it to the bank's servers on loopback, the bank answers with
// two lines and an archive of two RTF documents, the next session hands the
// answer to Yaldrune's exchange class, and its print class shows the answer.
#include <cstring>
#include <filesystem>

#include "../dealprint.h"
#include "deal_fixture.h"
#include "docview/docshowarray.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/collections.h"
#include "pluginlib/classloader.h"
#include "pluginlib/passport.h"
#include "testing/bank/deal_answer.h"
#include "testing/bank/loopback_bank.h"
#include "testing/testpki.h"
#include "testing/mailsession.h"

namespace yaldrune_test {
namespace {

struct DealRoad : DealWorld {
    test::CryptoUser officer{inst, "officer"};
    test::LoopbackBank server{inst.dir().native()};
    std::vector<long> requests;
    std::string archive;

    DealRoad() {
        ui.onMessage([](const test::MessageRecord& m) {
            if (m.caption != "Brennox") ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        test::UseOfficer(inst, officer);
        test::SetClientPassport(test::database(), "Vespiran.dll");
        test::PointClientAt(server);
        // The applications travel as plain text in this set-up.
        Sql("UPDATE OrnQueryTypes SET MailCode = 'DEALREQ', ShortText3 = 'DEALANS', Option1 = 1, Option2 = 0 "
            "WHERE QueryType = 154");
        Sql("UPDATE Officers SET KeyName = 'DEMO'");
        // Two RTF documents, one of them named to climb out of its folder.
        archive = Zip({{"reg.rtf", "{\\rtf1\\sectd\\pard registered\\par}"},
                       {"a/../../x.rtf", "{\\rtf1\\sectd\\pard terms\\par}"}});
        server.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 ||
                std::strcmp(code, "DEALREQ"))
                return;
            requests.push_back(id);
            char subject[64];
            std::snprintf(subject, sizeof subject, "DEALANS %ld 1 0 0", id);
            server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                                 test::DealAnswerAttachments(
                                                     "RegNum=BY/2026/00017^Date=17.12.2026^", archive)));
        });
    }
};

TEST_F(DealRoad, TheBanksAnswerIsStoredAndShownWithItsSignature) {
    long id = NewApplication(16);
    test::SignAsTheJournal(id, test::database()); // its officer signs it, ready to send
    test::RunMailSession(); // sends the application; the answer waits in the bank's mailbox
    ASSERT_EQ(std::vector<long>{id}, requests);
    test::RunMailSession(); // collects it

    EXPECT_EQ(1, Status(id));
    EXPECT_EQ(2, Answers(id));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND "
                                 "OutputParam = 'RegNum=BY/2026/00017'",
                                 &id));
    EXPECT_EQ(archive, ReadFile(DocsPath(id)));
    EXPECT_TRUE(server.Mailbox().empty());

    // The journal's print command: the bank's answer chosen and shown.
    const std::string tmp = std::string(inst.path("tmp").GetString());
    setenv("TMP", tmp.c_str(), 1);
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CQueryPrint", "RES\\Yaldrune.dll"));
    auto* print = loader.Get<CIQueryPrint>();
    ASSERT_NE(nullptr, print);
    ui.onDialog(135, [](test::Dialog& d) {
        d.click(1046);
        d.click(IDOK);
    });
    std::string shown;
    std::vector<std::string> unpackFolders;
    auto viewer = [&](test::Dialog& d) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(tmp))
            if (e.path().filename() == "tmpPrnFile.txt") shown = ReadFile(e.path().string());
        d.close();
    };
    ui.onDialog(5030, viewer);
    ui.onDialog(5034, viewer);
    GetGlobalData()->MFO = 153001749;
    CLIENT_SQUERY::sQuery q;
    q.ID = id;
    ASSERT_EQ(1, q.Load(&test::database()));
    auto* values = new CDocShowArray;
    values->Add("BKeySign", "BANK-KEY-1");
    values->Add("BAppSign", "ORN 7.1");
    EXPECT_EQ(1, print->PrintQuery(&q, values, nullptr, 1, const_cast<char*>(""), 1, 1, &test::database(), nullptr));
    unsetenv("TMP");
    const std::string sign = Cp1251ToCp866("Документ подписан ключом ID=BANK-KEY-1; ORN 7.1");
    EXPECT_EQ("{\\rtf1\\sectd\\pard registered\\par}\\pard\\fs20 " + sign +
                  "\\par{\\rtf1\\sect\\sectd\\pard\\page terms\\par}\\pard\\fs20 " + sign + "\\par",
              shown);
    // The item that named a way out stayed inside its own folder, which is gone.
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.path("x.rtf").GetString())));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(tmp).parent_path() / "x.rtf"));
    for (const auto& e : std::filesystem::directory_iterator(tmp))
        EXPECT_EQ(".keep", e.path().filename().string());
}

} // namespace
} // namespace yaldrune_test
