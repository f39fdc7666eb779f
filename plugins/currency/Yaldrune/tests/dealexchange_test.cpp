// The bank's answer to a deal registration application as the exchange class
// stores it: its lines, the header's status and the archive, all or nothing.
#include <filesystem>

#include "../dealexchange.h"
#include "deal_fixture.h"

namespace yaldrune_test {
namespace {

using CLIENT_SQUERY::sQuery;

TEST(DealAnswerLines, TheTextIsCutAfterItsLastCaretAndSplitWithoutEmptyLines) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"RegNum=1^Date=01.02.2026^", {"RegNum=1", "Date=01.02.2026"}},
        {"a^^b^", {"a", "b"}},                // no empty answer record
        {"a^b^unfinished", {"a", "b"}},      // a last line without its "^" goes
        {"only line", {"only line"}},        // ... unless no line has one
        {"^^", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CString& l : yaldrune::AnswerLines(c.text))
            got.emplace_back(l.GetString());
        EXPECT_EQ(c.lines, got) << c.text;
    }
}

TEST(DealAnswerTexts, CodesHaveTheirTexts) {
    CDealExchange e;
    EXPECT_EQ(CString(), e.GetErrorText(-1));
    EXPECT_EQ(CString("Выполнено успешно"), e.GetErrorText(0));
    EXPECT_EQ(0, e.InitLibrary(nullptr));
    EXPECT_EQ(CString(), e.GetLastErrorText());
}

TEST_F(DealWorld, TheAnswerLinesAndTheArchiveAreStoredAndTheRecordKeepsItsStatus) {
    const long id = NewApplication(18);
    const std::string zip = Zip({{"reg.rtf", "{\\rtf1 reg}"}});
    CDealExchange e;
    ASSERT_EQ(0, e.InitLibrary(&test::database()));
    sQuery answer = AnswerRecord(
        id, {{"_AttachFile1", "RegNum=BY/2026/0001^Date=17.12.2026^"}, {"_AttachFile2", LengthPrefixed(zip)}});
    ASSERT_EQ(EXCH_OK, e.Process(&answer, nullptr, ""));
    EXPECT_EQ(18, answer.Err.Status);
    EXPECT_EQ(1, Status(id));
    EXPECT_EQ(2, Answers(id));
    long queryId = id;
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND "
                                 "OutputParam = 'RegNum=BY/2026/0001'",
                                 &queryId));
    EXPECT_EQ(zip, ReadFile(DocsPath(id)));
    EXPECT_FALSE(std::filesystem::exists(DocsPath(id) + ".part"));

    // A later answer without lines and with an empty archive: no lines, the
    // status still 1, the archive gone.
    sQuery empty = AnswerRecord(id, {{"_AttachFile2", LengthPrefixed("")}});
    Sql("UPDATE OrnQuery SET Status = 18");
    ASSERT_EQ(EXCH_OK, e.Process(&empty, nullptr, ""));
    EXPECT_EQ(1, Status(id));
    EXPECT_EQ(2, Answers(id));
    EXPECT_FALSE(std::filesystem::exists(DocsPath(id)));

    // Without the text: the archive alone is stored.
    sQuery archiveOnly = AnswerRecord(id, {{"_AttachFile2", LengthPrefixed(zip)}});
    ASSERT_EQ(EXCH_OK, e.Process(&archiveOnly, nullptr, ""));
    EXPECT_EQ(2, Answers(id));
    EXPECT_EQ(zip, ReadFile(DocsPath(id)));
}

TEST_F(DealWorld, AnArchiveLengthTheValueDoesNotHoldIsRefusedWithNothingStored) {
    const long id = NewApplication(18);
    const std::string zip = Zip({{"reg.rtf", "{\\rtf1 reg}"}});
    CDealExchange e;
    e.InitLibrary(&test::database());
    for (const std::string& value : {LengthPrefixed(zip, static_cast<uint32_t>(zip.size() + 1)),
                                     LengthPrefixed(zip, 0xFFFFFFFFu), std::string("\x05\x00", 2)}) {
        sQuery answer = AnswerRecord(id, {{"_AttachFile1", "RegNum=1^"}, {"_AttachFile2", value}});
        EXPECT_EQ(EXCH_FILE_LENGTH, e.Process(&answer, nullptr, ""));
        EXPECT_NE(-1, e.GetLastErrorText().Find("_AttachFile2"));
        EXPECT_EQ(18, Status(id));
        EXPECT_EQ(0, Answers(id));
        EXPECT_FALSE(std::filesystem::exists(DocsPath(id)));
    }
}

TEST_F(DealWorld, AFailedStoreIsAnsweredAndLeavesNeitherLinesNorArchive) {
    const long id = NewApplication(18);
    const std::string zip = Zip({{"reg.rtf", "{\\rtf1 reg}"}});
    // The database refuses the second line.
    Sql("CREATE TRIGGER RefuseLine BEFORE INSERT ON OrnQueryAnswer WHEN NEW.OutputParam = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CDealExchange e;
    e.InitLibrary(&test::database());
    sQuery answer = AnswerRecord(id, {{"_AttachFile1", "good^bad^"}, {"_AttachFile2", LengthPrefixed(zip)}});
    EXPECT_NE(EXCH_OK, e.Process(&answer, nullptr, ""));
    EXPECT_FALSE(e.GetLastErrorText().IsEmpty());
    EXPECT_EQ(18, answer.Err.Status);
    EXPECT_EQ(18, Status(id));
    EXPECT_EQ(0, Answers(id));
    EXPECT_FALSE(std::filesystem::exists(DocsPath(id)));
    EXPECT_FALSE(std::filesystem::exists(DocsPath(id) + ".part"));
}

// The archive takes its place before the answer counts as stored: when it
// cannot, the answer is not stored either and comes again whole.
TEST_F(DealWorld, AnArchiveThatCannotTakeItsPlaceLeavesTheAnswerUnstored) {
    const long id = NewApplication(18);
    // A folder stands where the archive goes.
    std::filesystem::create_directories(DocsPath(id) + "/inside");
    CDealExchange e;
    e.InitLibrary(&test::database());
    sQuery answer = AnswerRecord(id, {{"_AttachFile1", "RegNum=1^"}, {"_AttachFile2", LengthPrefixed("zip")}});
    EXPECT_NE(EXCH_OK, e.Process(&answer, nullptr, ""));
    EXPECT_FALSE(e.GetLastErrorText().IsEmpty());
    EXPECT_EQ(18, Status(id));
    EXPECT_EQ(0, Answers(id));
    EXPECT_TRUE(std::filesystem::is_directory(DocsPath(id) + "/inside"));
    // Once the place is free the same answer is stored with its archive.
    std::filesystem::remove_all(DocsPath(id));
    ASSERT_EQ(EXCH_OK, e.Process(&answer, nullptr, ""));
    EXPECT_EQ(1, Answers(id));
    EXPECT_EQ("zip", ReadFile(DocsPath(id)));
    EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(std::string(inst.path("Docs").GetString())),
                                std::filesystem::directory_iterator()));
}

TEST_F(DealWorld, AnArchiveThatCannotBeWrittenIsAnsweredWithNothingStored) {
    const long id = NewApplication(18);
    // "Docs" is a file: no archive can go there.
    std::filesystem::remove_all(std::string(inst.path("Docs").GetString()));
    inst.writeFile("Docs", "not a folder");
    CDealExchange e;
    e.InitLibrary(&test::database());
    sQuery answer = AnswerRecord(id, {{"_AttachFile1", "RegNum=1^"}, {"_AttachFile2", LengthPrefixed("zip")}});
    EXPECT_EQ(EXCH_FILE_OPEN, e.Process(&answer, nullptr, ""));
    EXPECT_EQ(18, Status(id));
    EXPECT_EQ(0, Answers(id));
}

} // namespace
} // namespace yaldrune_test
