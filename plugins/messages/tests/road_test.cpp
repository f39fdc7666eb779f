// A guarantee's terms on their road from the bank: the bank mails them with
// the archive of the guarantee's text, naming the client's application; one
// mail session later the terms are a query of their own with their rows, the
// archive lies in "Docs", and the application lists the message.
#include "plugins/messages/Xandelor/xandelor.h"
#include "plugins/messages/common/msgtype.h"
#include "plugins/statements/Garvolt/tests/statement_road.h"

namespace {

struct TermsRoad : statement_road::StatementRoad {
    std::vector<test::MessageRecord> told;
    TermsRoad() {
        Sql("UPDATE OrnQueryTypes SET MailCode = 'GRNT', ShortText3 = 'GRNTANS', Option1 = 1, Option2 = 0 "
            "WHERE QueryType = 178");
        ui.onMessage([this](const test::MessageRecord& m) {
            if (m.caption != "Brennox") told.push_back(m);
            return IDOK;
        });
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
    RunSession();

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
    // The session reports to its caller: no box of the message's own.
    EXPECT_TRUE(told.empty());

    // The journal's command on the application lists the terms; the user
    // opens them and takes the attached file.
    setenv("ORN_OPENER", "/bin/true", 1);
    HMODULE viewer = LoadLibrary(inst.path("Xandelor.so"));
    ASSERT_NE(nullptr, viewer);
    std::vector<std::string> listed;
    ui.onDialog(xandelor::IDD_LISTMESS, [&](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(xandelor::IDC_MESSAGES)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            listed.emplace_back(list->GetItemText(i, 1).GetString());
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
}

} // namespace
