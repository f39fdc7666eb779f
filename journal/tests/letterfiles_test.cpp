// A letter to the bank with a file, on its road through the journal: it comes
// in through the journal's import with the file its table names, which is
// copied into the program's "TXT" folder; changed in its form it keeps the
// file; let go with "+", the mail session takes the letter and the file to
// the demo bank once, the working copy goes, and the next session brings the
// bank's answer.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../resource.h"
#include "demobank/bank.h"
#include "demobank/families.h"
#include "journal_window_fixture.h"
#include "mail/container.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/win/codepage.h"
#include "testing/mailsession.h"
#include "testing/testpki.h"

namespace jt {
namespace {

constexpr UINT kLetterImportDialog = 4508;

class LetterWithFile : public JournalWindow {
protected:
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{session.installation(), "officer"};
    test::LoopbackBank server{session.installation().dir().native()};
    std::vector<std::string> bankLog;
    demobank::Bank bank{BankSettings(), BankKeys(), [this](const std::string& l) { bankLog.push_back(l); }};
    // What reached the bank: one message per letter sent, its attachments opened.
    struct Received {
        std::string subject;
        std::vector<std::string> files; // every attachment after the letter's own, opened
    };
    std::vector<Received> received;

    static demobank::Settings BankSettings() {
        demobank::Settings s;
        s.codes[demobank::SendCode(201)] = demobank::AnswerCode(201);
        return s;
    }
    demobank::Keys BankKeys() {
        demobank::Keys k;
        k.bank = ca.bank();
        k.authorityPem = ca.certPem();
        k.clientCertPems = {ca.officer(1).certPem};
        return k;
    }

    void SetUp() override {
        JournalWindow::SetUp();
        test::Installation& inst = session.installation();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        test::UseOfficer(inst, officer);
        test::SetClientPassport(sql, "Vespiran.dll");
        test::PointClientAt(server);
        // The letter travels encrypted under the demo bank's codes, as the demo installation sets it up.
        ASSERT_EQ(1, test::AdminSql(("UPDATE OrnQueryTypes SET MailCode = '" + demobank::SendCode(201) +
                                     "', ShortText3 = '" + demobank::AnswerCode(201) +
                                     "', Option1 = 1, Option2 = 1 WHERE QueryType = 201")
                                        .c_str()));
        ASSERT_EQ(1, test::AdminSql("UPDATE Officers SET KeyName = 'DEMO'"));
        server.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            Received r{m.m_sSubject.GetString(), {}};
            for (size_t i = 1; i < m.m_Attachments.size(); ++i) {
                const auto& data = m.m_Attachments[i].Data;
                brennox::Container c;
                r.files.push_back(brennox::ReadContainer(std::string(data.begin(), data.end()), c)
                                      ? test::peer::OpenEnvelope(c.encrypted, ca.bank())
                                      : std::string("(not a container)"));
            }
            received.push_back(r);
            const std::string answer = bank.Answer(raw);
            if (!answer.empty()) server.Deliver(answer);
        });
    }

    // Every message box's text, readable.
    std::string Shown() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(LetterWithFile, AnImportedLettersFileIsKeptByItsFormAndReachesTheBankOnce) {
    test::Installation& inst = session.installation();
    inst.writeFile("in/scan.pdf", "%PDF скан договора");
    const std::string scan = orn::path::NativeString(inst.path("in/scan.pdf"));
    inst.writeFile("in/letter.txt",
                   "***** ^Type=201^ ^Acc=^ - Письмо в банк\r\n^Subject=Договор^\r\n^Text=Скан во "
                   "вложении^\r\n^Date=03.02.2026^\r\n^Summa=0^\r\n^_FTable=FTFileName=scan.pdf~FTFilePath=" +
                       scan + "~FTEndAttach=1~^\r\n[OUT_PARAM]\r\n" +
                       "###################################################\r\n");
    Open(201);
    doc()->m_ParamExpImp.m_ImpOnlyCode = 0;

    // Imported from the journal: the file is copied to be sent and named in the letter.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    ui.answerFile(inst.path("in/letter.txt"));
    ui.onDialog(kLetterImportDialog, [&](test::Dialog& d) {
        d.pumpUntil([&] { return d.text(IDCANCEL) == CString("Закрыть"); });
        d.click(IDCANCEL);
    });
    view()->SendMessage(WM_COMMAND, ID_Q_IMPORT, 0);
    WaitLoaded();
    ASSERT_EQ(1, test::queryCount()) << Shown();
    const test::StoredQuery letter = test::lastQuery();
    const std::string table = letter.param("_FTable");
    EXPECT_EQ(0u, table.find("FTFileName=scan.pdf~FTFilePath=" + scan + "~")) << table;
    EXPECT_EQ("%PDF скан договора", inst.dir().read("TXT/scan.pdf"));

    // Changed in its form (Enter on its row): the subject is new, the file stays.
    view()->Refresh();
    WaitLoaded();
    ASSERT_EQ(1u, view()->GetRowCount());
    // Its column of files names the file, never the folder it was taken from.
    ROWCOL files = 0;
    for (ROWCOL c = 1; c <= view()->GetColCount(); ++c) {
        CGXStyle style;
        char title[1024] = {};
        view()->GetTitle(0, c, title, style);
        if (std::string(title) == "Список вложенных файлов") files = c;
    }
    ASSERT_NE(0u, files);
    EXPECT_EQ("scan.pdf", Cell(1, files));
    ui.clearMessages();
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        EXPECT_EQ(CString("Письмо в банк - редактирование"), d.caption());
        EXPECT_EQ(CString("Договор"), d.text(d.focusId()));
        d.press(VK_END);
        d.keys(" поставки");
        d.press(VK_RETURN, test::Ctrl);
        EXPECT_TRUE(d.ended());
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    test::StoredQuery edited(letter.id());
    EXPECT_EQ("Договор поставки", edited.param("Subject")) << Shown();
    EXPECT_EQ(table, edited.param("_FTable"));

    // Let go and sent: the bank has the letter with its file, the working copy is gone.
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
    WaitLoaded();
    ASSERT_EQ(17, test::StoredQuery(letter.id()).status()) << Shown();
    // Signed with the officer's key: the letter's text and, apart, its file.
    long id = letter.id();
    EXPECT_LT(0, test::CountRows("SELECT count(*) FROM OrnQuerySign WHERE QueryID = @QueryID AND "
                                 "FileName = 'scan.pdf'",
                                 &id));
    test::RunMailSession();
    ASSERT_EQ(1u, received.size()) << Cp1251ToUtf8(inst.dir().read("mail.log"));
    EXPECT_EQ(0u, received[0].subject.find(demobank::SendCode(201) + " " + std::to_string(letter.id()) + " "))
        << received[0].subject;
    ASSERT_EQ(1u, received[0].files.size());
    EXPECT_EQ("%PDF скан договора", received[0].files[0]);
    EXPECT_FALSE(inst.dir().exists("TXT/scan.pdf"));

    // The next session brings the bank's answer and sends nothing again.
    test::RunMailSession();
    EXPECT_EQ(1u, received.size());
    EXPECT_EQ(demobank::kStateAccepted, test::StoredQuery(letter.id()).status())
        << ::testing::PrintToString(bankLog);
    EXPECT_TRUE(server.Mailbox().empty());
}

// A letter deleted from the journal takes along the copies of its files in
// the program's "TXT" folder once its delete stands: never one another stored
// letter still names, never a file of a delete refused, and never anything
// outside that folder, whatever name the database holds (a way out, a copy
// recorded in another folder, a link planted in the folder).
TEST_F(LetterWithFile, ADeletedLettersCopiesGoFromTheTxtFolderAndNothingElse) {
    test::Installation& inst = session.installation();
    inst.writeFile("outside.txt", "чужой файл");
    inst.writeFile("in/real.pdf", "копия в другой папке");
    const std::string txt = orn::path::NativeString(inst.path("TXT"));
    auto table = [](std::vector<std::string> names, const std::string& real = "") {
        std::string t;
        for (const std::string& n : names)
            t += "FTFileName=" + n + "~FTFilePath=C:\\in\\" + n + "~" +
                 (real.empty() ? std::string() : "IsCopy=1~RealTXTPath=" + real + "~") + "FTEndAttach=1~";
        return t;
    };
    const struct {
        const char* what;
        std::string table;
        long state;                          // 8 may be at the bank: its delete is refused
        const char* other;                   // another letter's table, stored beside it
        std::vector<std::string> gone, kept; // the files (of the installation) after the delete
        bool hidden = false;                 // the other letter another officer's, hidden from the user
    } cases[] = {
        {"its own copies", table({"scan.pdf", "act.pdf"}), 16, nullptr, {"TXT/scan.pdf", "TXT/act.pdf"}, {}},
        {"recorded where the copy lies",
         table({"scan.pdf"}, txt + "/scan.pdf"),
         16,
         nullptr,
         {"TXT/scan.pdf"},
         {}},
        {"a copy another letter names",
         table({"scan.pdf", "act.pdf"}),
         16,
         "FTFileName=act.pdf~FTFilePath=x~FTEndAttach=1~",
         {"TXT/scan.pdf"},
         {"TXT/act.pdf"}},
        {"a copy another officer's hidden letter names (a shared workstation)",
         table({"scan.pdf", "act.pdf"}),
         16,
         "FTFileName=act.pdf~FTFilePath=x~FTEndAttach=1~",
         {"TXT/scan.pdf"},
         {"TXT/act.pdf"},
         true},
        {"its delete refused", table({"scan.pdf"}), 8, nullptr, {}, {"TXT/scan.pdf"}},
        {"a way out of the folder",
         table({"../outside.txt", "scan.pdf"}),
         16,
         nullptr,
         {"TXT/scan.pdf"},
         {"outside.txt"}},
        {"a copy recorded in another folder",
         table({"real.pdf"}, orn::path::NativeString(inst.path("in/real.pdf"))),
         16,
         nullptr,
         {},
         {"in/real.pdf", "TXT/real.pdf"}},
        {"a link planted in the folder", table({"link.pdf"}), 16, nullptr, {}, {"outside.txt"}},
    };
    auto* mng = session.journal().manager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"TXT/scan.pdf", "TXT/act.pdf", "TXT/real.pdf"})
            inst.writeFile(f, "копия");
        std::filesystem::remove(orn::path::NativeString(inst.path("TXT/link.pdf")));
        std::filesystem::create_symlink(orn::path::NativeString(inst.path("outside.txt")),
                                        orn::path::NativeString(inst.path("TXT/link.pdf")));
        const long id = Store(201, {{"Subject", "Письмо"}, {"_FTable", c.table.c_str()}});
        if (c.state != 16)
            test::OwnerSql("UPDATE OrnQuery SET Status = " + std::to_string(c.state) +
                           " WHERE ID = " + std::to_string(id));
        const long other = c.other ? Store(201, {{"Subject", "Другое"}, {"_FTable", c.other}}) : 0;
        const std::string me = std::to_string(inst.officer());
        if (c.hidden) {
            const std::string officer = std::to_string(inst.officer() == 1 ? 2 : 1);
            ASSERT_EQ(1, test::OwnerSql("UPDATE OrnQuery SET Officer = " + officer +
                                        " WHERE ID = " + std::to_string(other)));
            ASSERT_EQ(1, test::OwnerSql("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, "
                                        "CanChange) VALUES (" +
                                        me + ", 201, 0, 0, 0)"));
            // On an office's server his own reads do not give it him.
            if (inst.plainUser()) {
                CLIENT_SQUERY::sQuery seen;
                seen.ID = other;
                EXPECT_NE(1, seen.Load(&sql));
            }
        }
        CLIENT_SQUERY::sQuery q = test::StoredQuery(id).record();
        EXPECT_EQ(c.state == 16, mng->Delete(&q, 0) == 1) << mng->GetErrorText();
        EXPECT_EQ(c.state != 16, test::StoredQuery(id).exists());
        for (const std::string& f : c.gone)
            EXPECT_FALSE(inst.dir().exists(f.c_str())) << f;
        for (const std::string& f : c.kept)
            EXPECT_TRUE(inst.dir().exists(f.c_str())) << f;
        EXPECT_TRUE(std::filesystem::is_symlink(orn::path::NativeString(inst.path("TXT/link.pdf"))));
        EXPECT_EQ("чужой файл", inst.dir().read("outside.txt"));
        if (c.hidden) {
            test::OwnerSql("DELETE FROM OrnQueryRights WHERE Officer = " + me);
            test::OwnerSql("DELETE FROM OrnQueryInputParam WHERE QueryID = " + std::to_string(other));
            test::OwnerSql("DELETE FROM OrnQuery WHERE ID = " + std::to_string(other));
        }
        // The last letter naming a copy takes it along.
        if (other != 0 && !c.hidden) {
            q = test::StoredQuery(other).record();
            EXPECT_EQ(1, mng->Delete(&q, 0)) << mng->GetErrorText();
            EXPECT_FALSE(inst.dir().exists("TXT/act.pdf"));
        }
        // Freed and deleted at last, it takes its copy along.
        if (c.state != 16) {
            test::OwnerSql("UPDATE OrnQuery SET Status = 16 WHERE ID = " + std::to_string(id));
            q = test::StoredQuery(id).record();
            EXPECT_EQ(1, mng->Delete(&q, 0)) << mng->GetErrorText();
            EXPECT_FALSE(inst.dir().exists("TXT/scan.pdf"));
        }
    }
}

} // namespace
} // namespace jt
