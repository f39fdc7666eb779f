// The bank's periodic card-index message on its whole road: the bank's mail
// server on loopback holds a message the bank sent on its own, the mail
// session collects it and hands it to Kembrin's exchange class, and the new
// card-index query has its answers and its document files.
#include <filesystem>

#include "plugins/statements/Garvolt/tests/statement_road.h"
#include "cardtext.h"

namespace {

using kembrin_test::CardText;

struct CardIndexRoad : statement_road::StatementRoad {
    CardIndexRoad() {
        Sql("UPDATE OrnQueryTypes SET MailCode = 'NBDOCREQ', ShortText3 = 'NBDOCANS', Option1 = 1, Option2 = "
            "0 "
            "WHERE QueryType = 900");
    }
};

TEST_F(CardIndexRoad, APeriodicMessageBecomesACardIndexQueryWithItsAnswersAndDocuments) {
    const std::string text =
        "^PER_SEND=1^QueryType=900^Acc=3012000000017^INPARAM=Date=05.03.2024^NBAcc=99814^PER_SEND=0^"
        "Doc=17;05.03.2024;1500.00^Doc=18;05.03.2024;20.10^";
    const std::string archive = Zip({{"doc17.rtf", "{\\rtf1 doc 17}"}});
    server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "NBDOCANS 0 1 0 0", "",
                                         {{"a.txt", text},
                                          {"b.arc", test::ArchiveAttachment(archive)},
                                          {"c.txt", CardText("card text", "../x")}}));
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    RunSession();

    ASSERT_EQ(before + 1, test::CountRows("SELECT count(*) FROM OrnQuery"));
    long id = test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 900");
    ASSERT_GT(id, 0);
    EXPECT_EQ(1, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id));
    EXPECT_EQ(2, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &id));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND "
                                 "OutputParam = 'Doc=18;05.03.2024;20.10'",
                                 &id));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = @QueryID AND "
                                 "NameParam = 'NBAcc' AND Value = '99814'",
                                 &id));
    const std::string docs = std::string(inst.path("Docs").GetString());
    EXPECT_EQ(archive, statement_road::Read(docs + "/" + std::to_string(id) + ".zip"));
    // "../x" names a file inside "Docs", never one beside it.
    EXPECT_EQ("card text", statement_road::Read(docs + "/x"));
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.folder().GetString()) + "/x"));
    EXPECT_TRUE(server.Mailbox().empty());
}

} // namespace
