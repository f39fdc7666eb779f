// A statement attachment request on its whole road: the user stores it
// through Garvolt's form, the mail engine sends it to the bank's servers on
// loopback, the bank answers with its lines and the archive of the documents,
// and the next session hands the answer to Garvolt's exchange class.
#include <filesystem>

#include "../resources.h"
#include "statement_road.h"

namespace {

struct GarvoltRoad : statement_road::StatementRoad {
    std::string archive;

    GarvoltRoad() {
        Route(400);
        // The bank answers a request with its lines and the documents' archive.
        archive = Zip({{"doc1.rtf", "{\\rtf1 doc}"}});
        answer = [this](long) -> statement_road::Attachments {
            return {{"a.txt", std::string("^DocNum=1^DocSum=100.00^Nazn=") + std::string(300, 'n') + "^"},
                    {"b.arc", test::ArchiveAttachment(archive)},
                    {"c.txt", test::TextAttachment("opis", "..\\list.txt")}};
        };
    }
};

TEST_F(GarvoltRoad, ARequestTypedInGarvoltIsAnsweredWithLinesAndItsArchive) {
    // The user's request, through the module the type names.
    ui.onDialog(garvolt::IDD_ATTACH_SET, [](test::Dialog& d) {
        d.retype(garvolt::IDC_DATE1, "01032024");
        d.retype(garvolt::IDC_DATE2, "05032024");
        d.click(IDOK);
    });
    const long id = NewQuery("Res/Garvolt.so", 400);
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
    EXPECT_EQ(archive, statement_road::Read(docs + "/" + std::to_string(id) + ".zip"));
    EXPECT_EQ("opis", statement_road::Read(docs + "/list.txt"));
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.folder().GetString()) + "/list.txt"));
    EXPECT_TRUE(server.Mailbox().empty());
}

} // namespace
