// An MT940 statement request on its whole road: the user stores it through
// Hollicent's form, the mail engine sends it to the bank's servers on loopback,
// the bank answers with the list of accounts and a ZIP of MT940 files, and the
// next session hands the answer to Hollicent's exchange class, which files the
// statements per account under the folder the user chooses.
#include <filesystem>

#include "../resources.h"
#include "plugins/statements/Garvolt/tests/statement_road.h"

namespace fs = std::filesystem;

namespace {

struct HollicentRoad : statement_road::StatementRoad {
    std::string zip;

    HollicentRoad() {
        Route(601);
        // Two accounts' statements, one of an account the list does not name,
        // and bank-given names that climb out of their folder.
        zip = Zip({{"a_01.txt", ":20:first"},
                   {"b_02.txt", ":20:second"},
                   {"c_07.txt", ":20:unlisted"},
                   {"..\\x_01.txt", "climber"},
                   {"../../y_02.txt", "climber too"}});
        answer = [this](long) -> statement_road::Attachments {
            return {{"a.txt", "^_Table=Num=1~Acc=BY13NBRB3600900000002Z00AB00~Val=933~Num=2~"
                              "Acc=BY86AKBB30120000000040000000~Val=840^Result=1^"},
                    {"b.arc", test::ArchiveAttachment(zip)}};
        };
    }
};

TEST_F(HollicentRoad, ARequestForAllAccountsIsAnsweredWithTheirStatementFilesPerAccount) {
    // The user's request, through the module the type names.
    ui.onDialog(hollicent::IDD_MT940, [](test::Dialog& d) {
        d.check(hollicent::IDC_ALLACCS);
        d.retype(hollicent::IDC_DATE, "01032024");
        d.click(IDOK);
    });
    long id = NewQuery("Res/Hollicent.so", 601);
    ASSERT_GT(id, 0);
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = @QueryID AND "
                                 "NameParam = 'AllAccs' AND Value = '1'",
                                 &id));

    RunSession(); // sends the request; the answer waits in the bank's mailbox
    ASSERT_EQ(1u, requests.size());
    // The folder of the MT940 files, asked once when the first answer comes.
    const std::string mt940 = std::string(inst.folder().GetString()) + "/mt940";
    ui.answerFile((mt940 + "/").c_str());
    RunSession(); // collects it

    ASSERT_EQ(1u, ui.fileRequests().size());
    EXPECT_STREQ("Сохранить файл выписки MT940", ui.fileRequests()[0].title.GetString());
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND "
                                 "OutputParam = 'Created=сформирована'",
                                 &id));
    const std::string docs = std::string(inst.path("Docs").GetString());
    EXPECT_EQ(zip, statement_road::Read(docs + "/" + std::to_string(id) + ".zip"));
    EXPECT_EQ(":20:first", statement_road::Read(mt940 + "/3600900000002Z00AB00_933/a.txt"));
    EXPECT_EQ(":20:second", statement_road::Read(mt940 + "/30120000000040000000_840/b.txt"));
    EXPECT_EQ(":20:unlisted", statement_road::Read(mt940 + "/_000/c.txt"));
    // The bank's "..\x" and "../../y" stay in their accounts' folders.
    EXPECT_EQ("climber", statement_road::Read(mt940 + "/3600900000002Z00AB00_933/x.txt"));
    EXPECT_EQ("climber too", statement_road::Read(mt940 + "/30120000000040000000_840/y.txt"));
    for (const std::string& outside : {mt940 + "/x.txt", mt940 + "/y.txt",
                                       std::string(inst.folder().GetString()) + "/x.txt",
                                       std::string(inst.folder().GetString()) + "/y.txt"})
        EXPECT_FALSE(fs::exists(outside)) << outside;
    EXPECT_TRUE(server.Mailbox().empty());
}

} // namespace
