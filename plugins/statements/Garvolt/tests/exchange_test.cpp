// The statement attachment answers as the mail engine hands them over: the
// exchange class created by name from the plug-in module, an answer record
// with its attachments, and what the database and the documents folder hold
// afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ostrevan/globaldata.h"
#include "testing/bank/statement_answer.h"
#include "answer_exchange.h"

using CLIENT_SQUERY::sQuery;

namespace {

class GarvoltAnswer : public plugtest::AnswerExchange {
protected:
    // The base SetUp runs first because LoadExchange hands the fixture's connection to the class.
    // The officer is set anew for each test, since one test below changes it to 5 in the global
    // data.
    void SetUp() override {
        plugtest::AnswerExchange::SetUp();
        GetGlobalData()->CurrOfficer = 1;
        GetGlobalData()->IbanMode = 0;
        LoadExchange("CApplExchange", "Res\\Garvolt.dll");
    }
    // A stored statement attachment request, sent and waiting for its answer.
    long SentQuery() { return Sent(400, "Date1", "01.03.2024"); }
};

// The text is cut at each "^". The empty piece between the two carets gives no line, and neither
// does "tail", which no caret closes. The long line has 5 + 300 = 305 characters and must come
// back uncut.
TEST_F(GarvoltAnswer, AnswerToAQueryStoresItsLinesWholeAndFilesItsAttachments) {
    long id = SentQuery();
    std::string longLine = "Text=" + std::string(300, 'x');
    sQuery msg = test::AnswerRecord(
        id, 400, "^a=1^b=2^^" + longLine + "^tail",
        {test::ArchiveAttachment("PK-archive"), test::TextAttachment("report", "..\\rep.txt")});
    // Status 4 is put in beforehand so that the check below can tell an untouched status block
    // from a rewritten one; the stored query itself moves to status 1.
    msg.Err.Status = 4, msg.Err.ErrorType = 0, msg.Err.Error = 0;
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, ""));
    EXPECT_EQ((std::vector<std::string>{"a=1", "b=2", longLine}), Lines(id));
    EXPECT_EQ("1/0/0", Header(id));
    EXPECT_EQ(4, msg.Err.Status) << "the engine stores the status block it gave";
    EXPECT_EQ("PK-archive", Read(Docs((std::to_string(id) + ".zip").c_str())));
    // The bank's name "..\rep.txt" writes rep.txt in the documents folder, never beside it.
    EXPECT_EQ("report", Read(Docs("rep.txt")));
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.folder().GetString()) + "/rep.txt"));
    EXPECT_TRUE(ui.boxes.empty());
}

// Both answers use the same two file names, the query's ID with ".zip" and rep.txt, so the files
// can show which answer won. The trigger fails the second answer at its line insert; the earlier
// line and both earlier files must then still be there, which means that lines and files change
// together or not at all.
TEST_F(GarvoltAnswer, ALaterAnswerRefusedAtTheStoreReplacesNoFileOfTheEarlierOne) {
    long id = SentQuery();
    sQuery first = test::AnswerRecord(id, 400, "^a=1^",
                                      {test::ArchiveAttachment("PK-first"), test::TextAttachment("first", "rep.txt")});
    ASSERT_EQ(EXCH_OK, exchange->Process(&first, nullptr, ""));
    // The database refuses the later answer's line.
    Exec("CREATE TRIGGER RefuseLine BEFORE INSERT ON OrnQueryAnswer WHEN NEW.OutputParam = 'b=2' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    sQuery later = test::AnswerRecord(id, 400, "^b=2^",
                                      {test::ArchiveAttachment("PK-later"), test::TextAttachment("later", "rep.txt")});
    ASSERT_EQ(EXCH_ERROR, exchange->Process(&later, nullptr, ""));
    EXPECT_EQ((std::vector<std::string>{"a=1"}), Lines(id));
    EXPECT_EQ("PK-first", Read(Docs(std::to_string(id) + ".zip")));
    EXPECT_EQ("first", Read(Docs("rep.txt")));
    EXPECT_EQ(2u, std::distance(std::filesystem::directory_iterator(inst.path("Docs").GetString()),
                                std::filesystem::directory_iterator()))
        << "nothing the refused answer wrote is left behind";
    // Accepted, it replaces both.
    Exec("DROP TRIGGER RefuseLine");
    // Built anew, because the refused run has written its failure into the record's status block.
    later = test::AnswerRecord(id, 400, "^b=2^",
                               {test::ArchiveAttachment("PK-later"), test::TextAttachment("later", "rep.txt")});
    ASSERT_EQ(EXCH_OK, exchange->Process(&later, nullptr, ""));
    EXPECT_EQ("PK-later", Read(Docs(std::to_string(id) + ".zip")));
    EXPECT_EQ("later", Read(Docs("rep.txt")));
    EXPECT_EQ(2u, std::distance(std::filesystem::directory_iterator(inst.path("Docs").GetString()),
                                std::filesystem::directory_iterator()));
}

// A text with no caret at all is one line, unlike the unclosed "tail" above, which is dropped
// because its text does have carets.
TEST_F(GarvoltAnswer, TextWithoutCaretIsStoredWhole) {
    long id = SentQuery();
    sQuery msg = test::AnswerRecord(id, 400, "Result=accepted");
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, ""));
    EXPECT_EQ((std::vector<std::string>{"Result=accepted"}), Lines(id));
}

// The last argument of AnswerRecord is the message body. Process lets the body replace the text of
// the first attachment, so "frombody=1" is stored, and the blanks after its closing caret add no
// line. With Option2 = 1 in the type the attachment's text stays, and "fromfile=1" is stored.
TEST_F(GarvoltAnswer, BodyReplacesTheFirstAttachmentUnlessTheTypeSaysOtherwise) {
    long id = SentQuery();
    sQuery msg = test::AnswerRecord(id, 400, "^fromfile=1^", {}, "^frombody=1^  ");
    sQueryType type;
    type.QueryType = 400;
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, &type, ""));
    EXPECT_EQ((std::vector<std::string>{"frombody=1"}), Lines(id));
    long other = SentQuery();
    msg = test::AnswerRecord(other, 400, "^fromfile=1^", {}, "^frombody=1^");
    type.Option2 = 1;
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, &type, ""));
    EXPECT_EQ((std::vector<std::string>{"fromfile=1"}), Lines(other));
}

// A record with ID 0 makes Process read the request block. What stands between PER_SEND=1 and
// PER_SEND=0 becomes the new query with its type and parameters; the pieces after it, Doc=1 and
// Doc=2, become the answer lines.
TEST_F(GarvoltAnswer, RequestOfTheBanksOwnCreatesTheQueryAndNamesItsArchiveAfterIt) {
    // The archive of the query whose ID is the officer's number stays as it is.
    GetGlobalData()->CurrOfficer = 5;
    inst.writeFile("Docs/5.zip", "query 5's own archive");
    const std::string text =
        "^PER_SEND=1^QueryType=400^Acc=3012123456789^INPARAM=Date1=01.03.2024^Date2=05.03.2024^"
        "PER_SEND=0^Doc=1^Doc=2^";
    sQuery msg = test::AnswerRecord(0, 400, text, {test::ArchiveAttachment("PK-new")});
    msg.Err.Status = 4;
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, "")) << msg.Err.ErrorText.GetString();
    // Process writes the new query's ID back into the record, and the checks below find the lines,
    // the header and the archive by it.
    ASSERT_GT(msg.ID, 0);
    EXPECT_EQ((std::vector<std::string>{"Doc=1", "Doc=2"}), Lines(msg.ID));
    EXPECT_EQ("1/0/0", Header(msg.ID));
    sQuery stored;
    stored.ID = msg.ID;
    ASSERT_EQ(1, stored.Load(sql));
    EXPECT_EQ(400, stored.QueryType);
    EXPECT_EQ(5, stored.Officer);
    CString date2;
    stored.GetParam("Date2", date2);
    EXPECT_STREQ("05.03.2024", date2.GetString());
    EXPECT_EQ("PK-new", Read(Docs((std::to_string(msg.ID) + ".zip").c_str())));
    EXPECT_EQ("query 5's own archive", Read(Docs("5.zip")));
    // Two files are the old 5.zip and the new query's archive, so no archive is left under a
    // provisional name.
    EXPECT_EQ(2u, std::distance(std::filesystem::directory_iterator(inst.path("Docs").GetString()),
                                std::filesystem::directory_iterator()));
}

// The first two blocks lack an exact PER_SEND=1, and "1x" does not count as one. The next two miss
// the "=" after QueryType and Acc, the fifth has no closing PER_SEND=0, and the last has too long
// a parameter list: "a=" with 249 letters and the caret makes 252 characters, where 250 is the
// limit.
TEST_F(GarvoltAnswer, BrokenRequestBlocksStoreNothingAndAnswerTheirText) {
    const std::string params250(249, 'p');
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"^Doc=1^", "не найден обязательный блок \"PER_SEND=1\"."},
        {"^PER_SEND=1x^QueryType=400^", "не найден обязательный блок \"PER_SEND=1\"."},
        {"^PER_SEND=1^QueryType400^Acc=1^INPARAM=^PER_SEND=0^", "нарушен формат блока \"PER_SEND=1\"."},
        {"^PER_SEND=1^QueryType=400^Acc1^INPARAM=^PER_SEND=0^", "нарушен формат блока \"PER_SEND=1\"."},
        {"^PER_SEND=1^QueryType=400^Acc=1^INPARAM=a=1^", "нарушен формат блока \"PER_SEND=1\"."},
        {"^PER_SEND=1^QueryType=400^Acc=1^INPARAM=a=" + params250 + "^PER_SEND=0^Doc=1^",
         "нарушен формат блока \"PER_SEND=1\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sQuery msg = test::AnswerRecord(0, 400, c.text, {test::ArchiveAttachment("PK")});
        ASSERT_EQ(EXCH_ERROR, exchange->Process(&msg, nullptr, ""));
        EXPECT_EQ(21, msg.Err.Status);
        EXPECT_EQ(CString("Ошибка: ") + c.error, msg.Err.ErrorText);
        EXPECT_EQ(msg.Err.ErrorText, exchange->GetLastErrorText());
        // The counts run over whole tables, so a row left by one case would fail the later ones
        // too.
        EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQuery"));
        EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQueryAnswer"));
        // The archive of an answer that made no query has no name to keep.
        EXPECT_TRUE(std::filesystem::is_empty(inst.path("Docs").GetString()));
    }
    // 250 characters with the closing "^" are accepted.
    sQuery msg =
        test::AnswerRecord(0, 400,
                           "^PER_SEND=1^QueryType=400^Acc=3012123456789^INPARAM=a=" + std::string(247, 'p') +
                               "^PER_SEND=0^Doc=1^");
    EXPECT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, "")) << msg.Err.ErrorText.GetString();
}

// No query 98765 exists, so the failure comes from the store step and not from reading the text.
// The line "a=1" must not stay behind without its query. The error text is checked just for being
// there, since its wording is not fixed here.
TEST_F(GarvoltAnswer, ADatabaseFailureAnswersOneAndLeavesNoLine) {
    // The answer's query is gone: its header cannot be stored.
    sQuery msg = test::AnswerRecord(98765, 400, "^a=1^");
    ASSERT_EQ(EXCH_ERROR, exchange->Process(&msg, nullptr, ""));
    EXPECT_EQ(21, msg.Err.Status);
    EXPECT_FALSE(msg.Err.ErrorText.IsEmpty());
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQueryAnswer"));
}

// What counts is the last part of the name, with either slash as separator: "..\x.txt" is written
// as x.txt in the documents folder, while "a/../.." and ".." end in ".." and name no file. A
// refused name costs its own attachment and one message box; the answer still succeeds and its
// line is stored.
TEST_F(GarvoltAnswer, BankNamesThatLeaveTheFolderWriteNothing) {
    long id = SentQuery();
    sQuery msg =
        test::AnswerRecord(id, 400, "^a=1^",
                           {test::TextAttachment("one", "..\\x.txt"), test::TextAttachment("two", "a/../.."),
                            test::TextAttachment("three", "..")});
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, ""));
    EXPECT_EQ("one", Read(Docs("x.txt")));
    EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(inst.path("Docs").GetString()),
                                std::filesystem::directory_iterator()));
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.folder().GetString()) + "/x.txt"));
    EXPECT_EQ(2u, ui.boxes.size()) << "each refused name is reported";
    EXPECT_EQ((std::vector<std::string>{"a=1"}), Lines(id));
}

} // namespace
