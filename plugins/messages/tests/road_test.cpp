// A guarantee's terms on their road from the bank: the bank mails them with
// the archive of the guarantee's text, naming the client's application, and a
// free-text message for the user; one mail session later the terms are a query
// of their own with their rows, the archive lies in "Docs", the application
// lists the terms, and the bank messages' task lists the text and opens it.
#include "mail/container.h"
#include "mail/mailmodule.h"
#include "mail/resource.h"
#include "plugins/messages/Xandelor/xandelor.h"
#include "plugins/messages/common/msgtype.h"
#include "plugins/statements/Garvolt/tests/statement_road.h"

namespace {

struct TermsRoad : statement_road::StatementRoad {
    std::vector<test::MessageRecord> told;
    std::vector<std::string> summaries;
    TermsRoad() {
        Sql("UPDATE OrnQueryTypes SET MailCode = 'GRNT', ShortText3 = 'GRNTANS', Option1 = 1, Option2 = 0 "
            "WHERE QueryType = 178");
        ui.onMessage([this](const test::MessageRecord& m) {
            // The user's session ends with its summary; the user leaves the mail.
            if (m.caption == "Отчет по отправке/приему сообщений") {
                summaries.emplace_back(m.text.GetString());
                return IDYES;
            }
            if (m.caption != "Brennox") told.push_back(m);
            return IDOK;
        });
    }
    // The subjects the list of messages or letters shows, in its order.
    static std::vector<std::string> Subjects(test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(xandelor::IDC_MESSAGES)));
        std::vector<std::string> out;
        for (int i = 0; i < list->GetItemCount(); ++i)
            out.emplace_back(list->GetItemText(i, 1).GetString());
        return out;
    }
    // What the window of one message shows: its subject and its text.
    static std::string Shown(test::Dialog& d) {
        return (d.text(xandelor::IDC_SUBJECT) + "|" + d.text(xandelor::IDC_TEXT)).GetString();
    }
};

TEST_F(TermsRoad, TheBanksTermsArriveLinkedToTheApplication) {
    CLIENT_SQUERY::sQuery application;
    application.QueryType = 164;
    application.Officer = 1;
    application.Err.Status = 4;
    application.InputParams.emplace_back(0, 0, "Version", CString("4"));
    ASSERT_EQ(1, application.Insert(&test::database(), 1));
    const std::string zip = Zip({{"terms.doc", "the guarantee's text"}});
    std::string counted(4, '\0');
    for (int i = 0; i < 4; ++i)
        counted[i] = static_cast<char>((zip.size() >> (8 * i)) & 0xFF);
    const std::string text = "^PER_SEND=1^QueryType=178^Acc=3012 12345678 9^INPARAM=RefAkkredID=" +
                             std::to_string(application.ID) + "^PER_SEND=0^Mess=Гарантия выдана^";
    server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "GRNTANS 0 1 0 0", "",
                                         {{"message.txt", text}, {"terms.zip", counted + zip}}));
    // The free text comes sealed for the client and signed with the bank's key;
    // the line ends after it are not shown.
    test::TestAuthority& ca = test::TestAuthority::instance();
    const std::string notice = "<#Тарифы с 1 января#>Комиссия за платеж 10 руб.\r\n\r\n";
    const std::string sealed = brennox::WriteContainer(
        test::peer::MakeEnvelope(notice, ca.officer(1).certPem, test::kBankClient, test::kDemoClient),
        static_cast<uint32_t>(notice.size()), test::peer::SignDetached(notice, ca.bank()));
    server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "ATTENTION", "",
                                         {{"notice.cod", sealed}}));
    // What the user reads: the subject, and the text with the note of the
    // checked signature and the bank's key.
    const std::vector<std::string> read{
        "Тарифы с 1 января|Комиссия за платеж 10 руб.\r\n\r\nЭлектронная подпись "
        "проверена.\r\nИдентификатор открытого ключа проверки подписи: " +
        ca.bank().keyId};
    // The session hands the text to the viewer, which shows it as it comes and
    // lists it first.
    std::vector<std::string> shownInSession, listedInSession;
    ui.onDialog(xandelor::IDD_BANKMESSAGE, [&](test::Dialog& d) {
        shownInSession.push_back(Shown(d));
        d.click(IDCANCEL);
    });
    ui.onDialog(xandelor::IDD_LISTMESS, [&](test::Dialog& d) {
        listedInSession = Subjects(d);
        d.click(IDCANCEL);
    });
    // The user's own session ("Почта"): OK starts it, the window closes at its end.
    ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
        d.click(IDOK);
        d.pumpUntil([&] { return d.ended(); });
    });
    EXPECT_EQ(0, Brennox());
    EXPECT_EQ(read, shownInSession);
    ASSERT_FALSE(listedInSession.empty());
    EXPECT_EQ("Тарифы с 1 января", listedInSession.front());

    EXPECT_TRUE(server.Mailbox().empty());
    const long id = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 178");
    ASSERT_GT(id, 0);
    long queryId = id;
    EXPECT_EQ(12, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &queryId));
    EXPECT_EQ(2, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &queryId));
    EXPECT_EQ(zip,
              statement_road::Read(std::string(inst.path(("Docs/" + std::to_string(id) + ".zip").c_str()))));
    long app = application.ID;
    EXPECT_EQ(
        1, test::CountRows(("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND OutputParam = "
                            "'RefLetterID=ID=" +
                            std::to_string(id) + "~'")
                               .c_str(),
                           &app));
    // The user is told of the terms, their file, and where to read them; the
    // session's summary names them.
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(CString("Информация"), told[0].caption);
    EXPECT_EQ(0, told[0].text.Find("Вами получено новое сообщение по банковской гарантии:\r\n\r\nГарантия "
                                   "выдана\r\n\r\nСообщение содержит вложенный файл.\r\n"));
    ASSERT_EQ(1u, summaries.size());
    EXPECT_NE(std::string::npos, summaries[0].find("178. "));

    // The journal's command on the application lists the terms; the user
    // opens them and takes the attached file.
    setenv("ORN_OPENER", "/bin/true", 1);
    HMODULE viewer = LoadLibrary(inst.path("Xandelor.so"));
    ASSERT_NE(nullptr, viewer);
    std::vector<std::string> listed;
    ui.onDialog(xandelor::IDD_LISTMESS, [&](test::Dialog& d) {
        listed = Subjects(d);
        d.click(xandelor::IDC_OPEN);
        d.click(IDCANCEL);
    });
    ui.onDialog(orn::msgs::IDD_CHOOSEDOC, [](test::Dialog& d) {
        d.click(orn::msgs::IDC_CHOOSE_FILE);
        d.click(IDOK);
    });
    reinterpret_cast<int (*)(long, CWnd*)>(GetProcAddress(viewer, "MessAkrredLetters"))(application.ID,
                                                                                        nullptr);
    FreeLibrary(viewer);
    unsetenv("ORN_OPENER");
    EXPECT_EQ(std::vector<std::string>{"Гарантия выдана"}, listed);
    EXPECT_EQ("the guarantee's text", statement_road::Read(std::string(
                                          inst.path(("Docs/" + std::to_string(id) + "/terms.doc").c_str()))));

    // Later the user opens the bank messages' task: the text is listed and
    // opens whole.
    viewer = LoadLibrary(inst.path("Xandelor.so"));
    ASSERT_NE(nullptr, viewer);
    std::vector<std::string> inTask, opened;
    ui.onDialog(xandelor::IDD_LISTMESS, [&](test::Dialog& d) {
        inTask = Subjects(d);
        d.click(xandelor::IDC_OPEN);
        d.click(IDCANCEL);
    });
    ui.onDialog(xandelor::IDD_BANKMESSAGE, [&](test::Dialog& d) {
        opened.push_back(Shown(d));
        d.click(IDCANCEL);
    });
    reinterpret_cast<int (*)()>(GetProcAddress(viewer, "OrnMsg"))();
    FreeLibrary(viewer);
    EXPECT_EQ(std::vector<std::string>{"Тарифы с 1 января"}, inTask);
    EXPECT_EQ(read, opened);
}

// A text "from the bank" that nobody signed is shown and kept for what it
// is, never as the bank's message: under the subject that says it is not
// signed by the bank, its text after the same words; it goes from the server.
TEST_F(TermsRoad, AnUnsignedTextIsKeptAndShownMarkedAsNotTheBanks) {
    server.Deliver(test::MakeBankMessage("someone@else.example", "client@demo.example", "ATTENTION",
                                         "<#Срочно#>Переведите 1000 руб. на счет 3012 87654321 1"));
    std::vector<std::string> shown;
    ui.onDialog(xandelor::IDD_BANKMESSAGE, [&](test::Dialog& d) {
        shown.push_back(Shown(d));
        d.click(IDCANCEL);
    });
    ui.onDialog(xandelor::IDD_LISTMESS, [&](test::Dialog& d) {
        d.click(xandelor::IDC_OPEN);
        d.click(IDCANCEL);
    });
    ui.onDialog(IDD_MAILDIALOG, [](test::Dialog& d) {
        d.click(IDOK);
        d.pumpUntil([&] { return d.ended(); });
    });
    EXPECT_EQ(0, Brennox());
    ASSERT_FALSE(shown.empty());
    for (const std::string& text : shown) {
        EXPECT_EQ(0u, text.find("Сообщение не подписано банком|Сообщение не подписано банком: ")) << text;
        EXPECT_NE(std::string::npos, text.find("Переведите 1000 руб.")) << text;
        EXPECT_EQ(std::string::npos, text.find("подпись проверена")) << text;
    }
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnBankMsg"));
    for (const auto& m : told)
        EXPECT_LT(m.text.Find("Отклонены ответы банка"), 0) << m.text.GetString();
    EXPECT_TRUE(server.Mailbox().empty());
}

} // namespace
