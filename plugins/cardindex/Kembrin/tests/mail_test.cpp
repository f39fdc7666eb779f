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
        "^PER_SEND=1^QueryType=900^Acc=3012123456789^INPARAM=Date=05.03.2024^NBAcc=99814^PER_SEND=0^"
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

// The bank's block files a message only as the type whose answer code it
// came under, on an account of the client's: another type's block (a payment
// order) or another account is refused, logged and stays; nothing is stored,
// and the next message is.
TEST_F(CardIndexRoad, ABlockOfAnotherTypeOrAccountIsRefusedAndTheNextOneTaken) {
    const char* const hostile[] = {
        // a payment order
        "^PER_SEND=1^QueryType=9^Acc=3012123456789^INPARAM=Summa=1.00^PER_SEND=0^Doc=1^",
        // an account the client does not hold
        "^PER_SEND=1^QueryType=900^Acc=3012000000017^INPARAM=Date=05.03.2024^PER_SEND=0^Doc=2^",
    };
    for (const char* block : hostile)
        server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "NBDOCANS 0 1 0 0",
                                             "", {{"a.txt", block}}));
    server.Deliver(test::MakeBankMessage(
        "bank@bank.example", "client@demo.example", "NBDOCANS 0 1 0 0", "",
        {{"a.txt",
          "^PER_SEND=1^QueryType=900^Acc=3012123456789^INPARAM=Date=06.03.2024^PER_SEND=0^Doc=3^"}}));
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
    RunSession();
    EXPECT_EQ(before + 1, test::CountRows("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 9"));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = 'Doc=3'"));
    EXPECT_EQ(0,
              test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam IN ('Doc=1', 'Doc=2')"));
    EXPECT_EQ(std::size(hostile), server.Mailbox().size()); // kept, with their error on the log
}

} // namespace
