// What mail the client did not ask for, and a mailbox that plays its
// messages otherwise, cannot make the engine do, with the real crypto
// service, in the user's session and the agent's: a Message-ID that anybody
// may give judges no later message and makes none of the office's marks; OK
// to the box of unusable messages deletes exactly those it lists; what the
// mail keeps of mail left on the server and of files nobody signed stays
// within its bounds; a connection cut in the middle of a message loses no
// deletion made before it; and the binding lines' requirement is the
// office's, chosen once by its administrator.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "demobank/answers.h"
#include "demobank/mailserver.h"
#include "hostile_pop3.h"
#include "mail/paramsheet.h"
#include "mail/resource.h"
#include "platform/win/codepage.h"
#include "realcrypto.h"

using namespace mailtest;

namespace {

namespace fs = std::filesystem;

struct Strangers : RealCryptoWorld {
    bool deleteOffered = false; // the user's answer to "Удалить необработанные сообщения?"

    Strangers() {
        // The bank's texts are kept, not shown.
        inst.writeIni("OrnClient.ini", "Xandelor", "IsShowMessageDialogInPost", "0");
        ui.onMessage([this](const test::MessageRecord& m) {
            boxes.push_back(m);
            if (m.text.Find("Удалить необработанные") >= 0) return deleteOffered ? IDOK : IDCANCEL;
            // The user's session ends with its summary; he leaves the mail.
            if (m.caption == "Отчет по отправке/приему сообщений") return IDYES;
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
            d.click(IDOK);
            d.pumpUntil([&] { return d.ended(); });
        });
    }

    std::string BankSigned(const std::string& plain) {
        const std::string envelope =
            test::peer::MakeEnvelope(plain, ca.officer(1).certPem, test::kBankClient, test::kDemoClient);
        return brennox::WriteContainer(envelope, static_cast<uint32_t>(plain.size()),
                                       test::peer::SignDetached(plain, ca.bank()));
    }
    static std::string Mail(const std::string& subject,
                            const std::vector<std::pair<std::string, std::string>>& files,
                            const std::string& messageId = "", const std::string& body = "") {
        return demobank::ComposeBankMessage("bank@bank.example", "client@demo.example", subject, body, files,
                                            messageId);
    }
    static std::string AnswerSubject(long id, long state) {
        return "PLATANS " + std::to_string(id) + " " + std::to_string(state) + " 0 0";
    }
    // The bank's "accepted" for the order, bound to it unless said otherwise.
    std::string Accepted(long id, const std::string& messageId = "", bool bound = true) {
        const std::string text = demobank::ResultText(true, "принят") +
                                 (bound ? demobank::BindingItems(id, test::kDemoClient, 4) : std::string());
        return Mail(AnswerSubject(id, 4), {{"a.cod", BankSigned(text)}}, messageId);
    }
    // A session of the user's (from the mail window) or of the agent's.
    void Session(bool attended) {
        if (attended)
            ASSERT_EQ(0, Brennox());
        else
            RunSession(0, 1);
    }
    long Lines(long id) { return Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = ?", &id); }
    std::string Log() { return Cp1251ToUtf8(inst.dir().read("mail.log")); }
    bool Told(const char* title, const std::string& what) {
        for (auto& b : boxes)
            if (b.text.Find(title) >= 0 && b.text.Find(what.c_str()) >= 0) return true;
        return false;
    }
    size_t Waiting(const std::string& subject) {
        const std::vector<std::string> box = bank.Mailbox();
        return static_cast<size_t>(std::count_if(box.begin(), box.end(), [&](const std::string& raw) {
            return raw.find("Subject: " + subject + "\r\n") != std::string::npos;
        }));
    }
    std::vector<fs::path> Files(const char* folder) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(inst.dir().native(folder), ec))
            if (e.is_regular_file()) files.push_back(e.path());
        return files;
    }
};

// Anybody may mail the client a text under the Message-ID the bank will give
// its answer; the user's session keeps it as a text nobody signed. The
// bank's signed answer and its signed text under that Message-ID then are
// judged by what they hold like any other message: taken, in the agent's
// session and in the user's, never deleted unseen.
TEST_F(Strangers, TheBanksMessageIsTakenAfterAnUnsignedTextUnderItsMessageId) {
    struct Case {
        const char* what;
        bool attended, text;
        long order = 0;
        std::string id = "";
    } cases[] = {
        {"an answer, in the agent's session", false, false},
        {"an answer, in the user's session", true, false},
        {"the bank's text, in the user's session", true, true},
    };
    int n = 0;
    for (Case& c : cases) {
        c.id = "<answer." + std::to_string(++n) + "@demo.example>";
        bank.Deliver(Mail("ATTENTION", {}, c.id, "Ответ банка " + std::to_string(n) + " задерживается"));
    }
    Session(true);
    ASSERT_TRUE(bank.Mailbox().empty());
    ASSERT_EQ(3, Count("SELECT count(*) FROM OrnBankMsgText WHERE Str LIKE '%задерживается%'"));
    for (bool attended : {false, true}) {
        for (Case& c : cases) {
            if (c.attended != attended) continue;
            if (c.text) {
                bank.Deliver(Mail("ATTENTION", {{"m.cod", BankSigned("^Банк не работает 1 января^")}}, c.id));
            } else {
                c.order = NewPayment(18);
                bank.Deliver(Accepted(c.order, c.id));
            }
        }
        Session(attended);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text) {
            EXPECT_EQ(
                1, Count("SELECT count(*) FROM OrnBankMsgText WHERE Str LIKE '%Банк не работает 1 января%'"));
        } else {
            EXPECT_EQ(4, Load(c.order).Err.Status);
            EXPECT_LT(0, Lines(c.order));
        }
    }
    EXPECT_EQ(std::vector<DWORD>{static_cast<DWORD>(cases[0].order)}, answered); // the agent's one
    EXPECT_TRUE(bank.Mailbox().empty());
    // Only the bank's messages, checked and stored, are remembered by their Message-IDs.
    EXPECT_EQ(3, Count("SELECT count(*) FROM OrnMailProcessed WHERE MessageID LIKE 'message-id:<answer.%'"));
}

// No header makes a mark of the office's own: under the Message-IDs
// "bound:<client>" and "restored:0:2000000000" a stranger's text and the
// bank's own signed text sent again leave an office whose bank does not bind
// its answers taking them, and an answer to a query this database never held
// is one to a query deleted, offered for deletion, not one made after a
// backup; in the agent's session and in the user's.
TEST_F(Strangers, NoHeaderMakesAMarkOfTheOffices) {
    OfficeBoundLines(false); // the bank does not bind its answers
    const std::string notice = BankSigned("^Банк не работает 1 января^");
    bank.Deliver(Mail("ATTENTION", {{"m.cod", notice}}, "<t.1@bank.example>"));
    for (const char* id : {"bound:DEMO", "restored:0:2000000000"}) {
        bank.Deliver(Mail("ATTENTION", {}, id, std::string("Текст под ") + id));
        bank.Deliver(Mail("ATTENTION", {{"m.cod", notice}}, id));
    }
    Session(true);
    ASSERT_TRUE(bank.Mailbox().empty());
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnMailProcessed WHERE MessageID LIKE 'bound:%' OR MessageID "
                       "LIKE 'restored:%'"));
    long never = 1999990;
    for (bool attended : {false, true}) {
        SCOPED_TRACE(attended ? "the user's session" : "the agent's session");
        boxes.clear();
        const long order = NewPayment(18);
        bank.Deliver(Accepted(order, "", false));
        bank.Deliver(Accepted(++never, "", false));
        Session(attended);
        EXPECT_EQ(4, Load(order).Err.Status);
        EXPECT_TRUE(Told("удалены из базы", "ID запроса: " + std::to_string(never)));
        EXPECT_FALSE(Told("резервной копии", AnswerSubject(never, 4)));
        EXPECT_EQ(1u, Waiting(AnswerSubject(never, 4)));
    }
}

// OK to "Удалить необработанные сообщения?" deletes the messages the box
// offered and nothing else: a stranger's answer to a query ID the database
// does not hold goes, the mail nobody knows that the box says stays, whose
// subject names the same number, stays; in the agent's session and the user's.
TEST_F(Strangers, OkDeletesExactlyWhatTheBoxOffered) {
    deleteOffered = true;
    orn::profile::WriteInt(section, "UnknownMailKeptBytes", 1); // mail nobody knows stays on the server
    long id = 777770;
    for (bool attended : {false, true}) {
        SCOPED_TRACE(attended ? "the user's session" : "the agent's session");
        boxes.clear();
        const std::string contract = "Contract " + std::to_string(++id) + " of 01.12.2026";
        bank.Deliver(Mail(AnswerSubject(id, 4), {{"a.cod", BankSigned("^Result=Принято^")}}));
        bank.Deliver(Mail(contract, {}, "", "The contract's text"));
        Session(attended);
        EXPECT_TRUE(Told("удалены из базы", "ID запроса: " + std::to_string(id)));
        EXPECT_TRUE(Told("оставлены на почтовом сервере", contract));
        EXPECT_EQ(0u, Waiting(AnswerSubject(id, 4)));
        EXPECT_EQ(1u, Waiting(contract));
    }
}

// A message left on the server (mail nobody knows over its bound) is fetched
// at every session, the agent's and the user's: its copy in the mailbox's
// history is one however many sessions fetch it, and the copies together
// stay within the bound the settings give, the oldest going first.
TEST_F(Strangers, CopiesOfMailLeftOnTheServerDoNotGrowWithTheSessions) {
    orn::profile::WriteInt(section, "UnknownMailKeptBytes", 1);
    const std::string big(100 * 1024, 'x');
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "HELLO 1", big));
    for (bool attended : {false, true, false, true})
        Session(attended);
    EXPECT_EQ(1u, Waiting("HELLO 1"));
    ASSERT_EQ(1u, Files("MailBox/History").size());
    const uintmax_t one = fs::file_size(Files("MailBox/History")[0]);

    // Room for one copy and a half: the newer message's copy pushes the older out.
    orn::profile::WriteInt(section, "HistoryKeptBytes", static_cast<int>(one + one / 2));
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "HELLO 2", big));
    for (bool attended : {false, true})
        Session(attended);
    EXPECT_EQ(1u, Waiting("HELLO 2"));
    uintmax_t total = 0;
    for (const fs::path& f : Files("MailBox/History"))
        total += fs::file_size(f);
    EXPECT_LE(total, one + one / 2);
    EXPECT_EQ(1u, Files("MailBox/History").size());
}

// Files nobody signed ("FILE_FROM_BANK") are saved as the bank names them,
// but together with the mail nobody knows within "UnknownMailKeptBytes": the
// rest stays on the server, listed, until room is made. The bank's sealed
// files are not bound by it.
TEST_F(Strangers, FilesNobodySignedAreKeptWithinTheUnknownMailsBound) {
    orn::profile::WriteInt(section, "UnknownMailKeptBytes", 3 * 1000 + 500);
    for (int i = 0; i < 5; ++i)
        bank.Deliver(Mail("FILE_FROM_BANK", {{"f" + std::to_string(i) + ".txt", std::string(1000, 'a')}}));
    const std::string zip = Zip({{"sealed.txt", std::string(10000, 'b')}});
    bank.Deliver(Mail("FILE_FROM_BANK_CRYPT", {{"sealed.txt.zip", BankSigned(zip)}}));
    Session(false);
    const char* folder = "tmp/FilesFromBank";
    EXPECT_EQ(4u, Files(folder).size()) << Log();
    EXPECT_TRUE(fs::exists(inst.dir().native("tmp/FilesFromBank/sealed.txt")));
    EXPECT_EQ(2u, Waiting("FILE_FROM_BANK"));
    EXPECT_TRUE(Told("без подписи банка оставлены на почтовом сервере", "UnknownMailKeptBytes"));
    // The user moves the files away: his session keeps the rest.
    for (const fs::path& f : Files(folder))
        fs::remove(f);
    Session(true);
    EXPECT_EQ(2u, Files(folder).size());
    EXPECT_TRUE(bank.Mailbox().empty());
}

// A connection cut in the middle of a message (longer than the settings
// allow) is made again for the messages after it; the answer stored before
// the cut goes from the server as well, and only the cut message stays; in
// the agent's session and the user's.
TEST_F(Strangers, TheAnswerTakenBeforeACutIsDeletedAfterTheReconnection) {
    orn::profile::WriteInt(section, "MaxMessageSize", 100 * 1024);
    for (bool attended : {false, true}) {
        SCOPED_TRACE(attended ? "the user's session" : "the agent's session");
        mailtest::HostilePop3 pop3;
        const long before = NewPayment(18), after = NewPayment(18);
        pop3.Add({Accepted(before), mailtest::HostilePop3::Send::Honest, 0});
        pop3.Add({test::MakeBankMessage("bank@bank.example", "client@demo.example", "HELLO 1",
                                        std::string(200 * 1024, 'x')),
                  mailtest::HostilePop3::Send::Honest, 0});
        pop3.Add({Accepted(after), mailtest::HostilePop3::Send::Honest, 0});
        orn::profile::WriteInt(section, "POP3Port", pop3.Port());
        orn::profile::WriteInt(section, "PlainLogon", 1);
        Session(attended);
        EXPECT_EQ(4, Load(before).Err.Status);
        EXPECT_EQ(4, Load(after).Err.Status);
        EXPECT_EQ(1u, pop3.Count()) << Log(); // the cut message, for the user to delete
    }
}

// Whether the bank's answers must carry their binding lines is the office's
// choice, made once by its administrator in the mail settings on any
// workstation, and read by every workstation's sessions and the agent's from
// the database: a profile that says otherwise (where the box was kept
// before) changes nothing. On by default: an unbound answer stays on the
// server, and the user is told what the administrator sets.
TEST_F(Strangers, OneAdministratorsChoiceOfTheBindingServesEveryWorkstationAndTheAgent) {
    orn::profile::WriteInt(section, "SignedAnswerLines", 0);
    const long a = NewPayment(18), b = NewPayment(18);
    bank.Deliver(Accepted(a, "", false));
    Session(false);
    EXPECT_EQ(18, Load(a).Err.Status);
    EXPECT_TRUE(Told("без подписанных строк привязки оставлены", "администратор снимает отметку"));
    EXPECT_EQ(1u, bank.Mailbox().size());

    CString shown;
    ui.onDialog("Настройка параметров почты", [&](test::Dialog& d) {
        shown = d.text(IDC_MP_BOUNDNOTE);
        d.click(IDC_MP_BOUNDLINES);
        d.click(IDOK);
    });
    ASSERT_EQ(0, BrennoxParams());
    EXPECT_LE(0, shown.Find("ответ без них остается на почтовом сервере"));
    EXPECT_EQ(0, brennox::OfficeRequiresBoundLines(&test::database()));
    // Another workstation's profile, which still says the box is on.
    orn::profile::WriteInt(section, "SignedAnswerLines", 1);
    Session(false);
    EXPECT_EQ(4, Load(a).Err.Status);
    bank.Deliver(Accepted(b, "", false));
    Session(true);
    EXPECT_EQ(4, Load(b).Err.Status);
    EXPECT_TRUE(bank.Mailbox().empty());
}

// On the office's server the choice is the administrators' alone: a plain
// user's login reads it, and changes it neither through the program's
// procedures nor with SQL of his own.
TEST(OfficeBinding, APlainUserReadsTheAdministratorsChoiceAndCannotChangeIt) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the office's logins are the server's";
    test::Installation inst(test::Installation::Logins::Plain);
    MarvoSql& plain = test::database();
    auto own = [&](const char* sql) {
        plain.SetLangCmd(sql);
        plain.ExecProc();
    };
    EXPECT_EQ(1, brennox::OfficeRequiresBoundLines(&plain));
    EXPECT_NE(1, brennox::SetOfficeRequiresBoundLines(false, &plain));
    own("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, AnalyticName, IsOpen) "
        "VALUES (0, 571, 40, 'x', 1)");
    EXPECT_EQ(1, brennox::OfficeRequiresBoundLines(&plain));
    ASSERT_EQ(1, brennox::SetOfficeRequiresBoundLines(false, &test::adminDatabase(inst)));
    EXPECT_EQ(0, brennox::OfficeRequiresBoundLines(&plain));
    EXPECT_NE(1, brennox::SetOfficeRequiresBoundLines(true, &plain));
    own("UPDATE AnalyticCodes SET IsOpen = 0 WHERE AnalyticType = 571 AND AnalyticCode = 40");
    own("DELETE FROM AnalyticCodes WHERE AnalyticType = 571 AND AnalyticCode = 40");
    EXPECT_EQ(0, brennox::OfficeRequiresBoundLines(&plain));
}

// A file nobody signed, named as a file the bank signed, never takes its
// place: it is kept beside it under a name of its own and listed as
// unsigned. The bank's signed file takes its name from an unsigned one that
// came first, in the user's session as in the agent's, without a question:
// the unsigned one moves to a free name, still listed as unsigned, and the
// log says so.
TEST_F(Strangers, AFileNobodySignedIsKeptBesideTheBanksSignedOne) {
    const auto sealed = [&](const char* name, const std::string& text) {
        return Mail("FILE_FROM_BANK_CRYPT", {{std::string(name) + ".zip", BankSigned(Zip({{name, text}}))}});
    };
    const std::string folder = "tmp/FilesFromBank/";
    for (const bool attended : {true, false}) {
        SCOPED_TRACE(attended ? "the user's session" : "the agent's session");
        // Each session from an empty folder and lists.
        std::error_code gone;
        for (const char* kept : {"tmp/FilesFromBank", "MailBox/UnsignedFiles.txt", "MailBox/SignedFiles.txt"})
            std::filesystem::remove_all(inst.dir().native(kept), gone);
        const std::string& at = folder;
        bank.Deliver(sealed("report.txt", "the bank's"));
        bank.Deliver(Mail("FILE_FROM_BANK", {{"report.txt", "anybody's"}}));
        bank.Deliver(Mail("FILE_FROM_BANK", {{"notice.txt", "anybody's first"}}));
        bank.Deliver(sealed("notice.txt", "the bank's notice"));
        bank.Deliver(Mail("FILE_FROM_BANK", {{"notice.txt", "anybody's again"}}));
        boxes.clear();
        Session(attended);
        EXPECT_EQ("the bank's", inst.dir().read((at + "report.txt").c_str())) << Log();
        EXPECT_EQ("anybody's", inst.dir().read((at + "report(2).txt").c_str())) << Log();
        EXPECT_EQ("the bank's notice", inst.dir().read((at + "notice.txt").c_str())) << Log();
        EXPECT_EQ("anybody's first", inst.dir().read((at + "notice(2).txt").c_str())) << Log();
        EXPECT_EQ("anybody's again", inst.dir().read((at + "notice(3).txt").c_str())) << Log();
        const std::string list = inst.dir().read("MailBox/UnsignedFiles.txt");
        for (const char* name : {"report(2).txt", "notice(2).txt", "notice(3).txt"})
            EXPECT_NE(std::string::npos, list.find(inst.dir().native((at + name).c_str()) + "\n")) << list;
        for (const char* name : {"report.txt", "notice.txt"})
            EXPECT_EQ(std::string::npos, list.find(inst.dir().native((at + name).c_str()) + "\n")) << list;
        const std::string signedList = inst.dir().read("MailBox/SignedFiles.txt");
        EXPECT_NE(std::string::npos, signedList.find(inst.dir().native((at + "notice.txt").c_str()) + "\n"));
        EXPECT_NE(std::string::npos, inst.dir().read("mail.log").find(
                                         "notice(2).txt\": его имя занимает полученный файл, подписанный банком"))
            << Log();
        for (auto& b : boxes)
            EXPECT_EQ(-1, b.text.Find("Перезапись")) << b.text.GetString();
        EXPECT_TRUE(bank.Mailbox().empty());
    }
}

} // namespace
