// The MT940 answers as the mail engine hands them over: the exchange class
// created by name from the plug-in module, the statement files of the answer's
// archive filed per account under the MT940 folder the user chose once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../exchange.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/litezip.h"
#include "pluginlib/answerstore.h"
#include "pluginlib/classloader.h"
#include "pluginlib/tests/plugtest.h"
#include "testing/scripted_ui.h"
#include "testing/bank/statement_answer.h"

using CLIENT_SQUERY::sQuery;
namespace fs = std::filesystem;

namespace {

// Two accounts whose folders come out as "3600900000002Z00AB00_933" and
// "30120000000040000000_840": the first 8 characters of each IBAN are dropped and the currency is
// added.
const char* const kTable =
    "^_Table=Num=1~Acc=BY13NBRB3600900000002Z00AB00~Val=933~Num=2~Acc=BY86AKBB30120000000040000000~Val=840^";

// Each test gets a database, an installation folder and an exchange object created by class name
// through the loader, which is the route through the ClassInfo export. The folder dialog is
// answered by the scripted UI, so tests can count how often it was asked for.
class HollicentAnswer : public plugtest::Db {
protected:
    void SetUp() override {
        // Comes first, because the lines below already use the installation folder and the
        // connection it prepares.
        plugtest::Db::SetUp();
        GetGlobalData()->CurrOfficer = 1;
        GetGlobalData()->IbanMode = 0;
        ASSERT_EQ(1, loader.LoadClass("CApplExchange", "Res\\Hollicent.dll"))
            << loader.GetErrorText().GetString();
        exchange = loader.Get<CIClMsgExchange>();
        ASSERT_NE(nullptr, exchange);
        ASSERT_EQ(EXCH_OK, exchange->InitLibrary(sql));
        // Only the name is set; the folder itself is left for the code under test to create.
        mt940 = std::string(inst.folder().GetString()) + "/mt940";
    }
    // Stores a sent request for an answer to refer to, and returns the ID that the insert gave it.
    long SentQuery() {
        sQuery q;
        q.QueryType = 601;
        q.Officer = 1;
        q.Err.Status = 4;
        EXPECT_EQ(1, q.Insert(sql, 1));
        return q.ID;
    }
    // Returns the archive as bytes for an attachment. The file is removed again, so one test can
    // build several archives under the same name.
    std::string Zip(const std::vector<std::pair<std::string, std::string>>& items) {
        std::string path = std::string(inst.folder().GetString()) + "/made.zip";
        HZIP zip = nullptr;
        EXPECT_EQ(ZR_OK, ZipCreateFileA(&zip, path.c_str(), nullptr));
        for (auto& [name, data] : items)
            EXPECT_EQ(ZR_OK, ZipAddBufferA(zip, name.c_str(), data.data(), static_cast<DWORD>(data.size())));
        EXPECT_EQ(ZR_OK, ZipClose(zip));
        std::string bytes = Read(path);
        fs::remove(path);
        return bytes;
    }
    // The stored answer lines in the order of their numbers; empty when nothing was stored.
    std::vector<std::string> Lines(long id) {
        return Column("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = @ID ORDER BY NumLine", id);
    }
    // A missing file reads as an empty string, so a file that was never written shows up as a
    // mismatch in the comparison.
    static std::string Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    test::ScriptedUi ui;
    CClassLoader loader;
    CIClMsgExchange* exchange = nullptr;
    std::string mt940;
};

// Without an archive Process never reaches the folder lookup: the line says "не сформирована", no
// folder is requested and the status stays 4.
TEST_F(HollicentAnswer, TextOnlyAnswerAsksForNoFolder) {
    long id = SentQuery();
    sQuery msg = test::AnswerRecord(id, 601, "^Result=1^", {test::TextAttachment("text", "note.txt")});
    msg.Err.Status = 4;
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, "")) << msg.Err.ErrorText.GetString();
    EXPECT_EQ((std::vector<std::string>{"Result=1", "Created=не сформирована"}), Lines(id));
    EXPECT_EQ(4, msg.Err.Status);
    EXPECT_EQ("text", Read(std::string(inst.path("Docs").GetString()) + "/note.txt"));
    EXPECT_TRUE(ui.fileRequests().empty());
}

// Covers a listed account, a second one, a number missing from the table and a name that tries to
// climb out of the folder. The second half sends another answer to show that the folder is
// remembered.
TEST_F(HollicentAnswer, StatementFilesGoIntoTheirAccountFoldersUnderTheFolderChosenOnce) {
    long id = SentQuery();
    std::string zip = Zip({{"a_01.txt", "first"},
                           {"b_02.txt", "second"},
                           {"c_07.txt", "unlisted"},
                           {"..\\x_01.txt", "climber"}});
    // The closing slash is given on purpose: no second one may be added when the account folder is
    // appended.
    ui.answerFile((mt940 + "/").c_str());
    sQuery msg =
        test::AnswerRecord(id, 601, std::string(kTable) + "Result=1^", {test::ArchiveAttachment(zip)});
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, "")) << msg.Err.ErrorText.GetString();
    ASSERT_EQ(1u, ui.fileRequests().size());
    EXPECT_STREQ("Сохранить файл выписки MT940", ui.fileRequests()[0].title.GetString());
    EXPECT_EQ("first", Read(mt940 + "/3600900000002Z00AB00_933/a.txt"));
    EXPECT_EQ("second", Read(mt940 + "/30120000000040000000_840/b.txt"));
    EXPECT_EQ("unlisted", Read(mt940 + "/_000/c.txt"));
    // The bank's "..\x_01.txt" stays in the account's folder.
    EXPECT_EQ("climber", Read(mt940 + "/3600900000002Z00AB00_933/x.txt"));
    EXPECT_FALSE(fs::exists(mt940 + "/x.txt"));
    auto lines = Lines(id);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ("Created=сформирована", lines[2]);
    EXPECT_EQ(0u, lines[3].rfind("PathText=Файл(ы) выписки сохранен(ы) по пути:", 0));

    // The folder is kept: the next answer files without asking, and a folder
    // without its closing separator gives the same account folders.
    EXPECT_EQ(
        1,
        Count("SELECT count(*) FROM AddParams WHERE TypeObject = 5601 AND ObjID = 601 AND ParamID = 'Path'"));
    // Takes the closing slash away from the kept value, so the next answer goes through the other
    // branch.
    Exec(("UPDATE AddParams SET Value = '" + mt940 + "' WHERE TypeObject = 5601").c_str());
    long next = SentQuery();
    msg = test::AnswerRecord(next, 601, std::string(kTable),
                             {test::ArchiveAttachment(Zip({{"d_02.txt", "again"}}))});
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, "")) << msg.Err.ErrorText.GetString();
    EXPECT_EQ("again", Read(mt940 + "/30120000000040000000_840/d.txt"));
    // Still the one request from the first answer.
    EXPECT_EQ(1u, ui.fileRequests().size());
}

// Two failures with the same outcome: the query gets status 21 with a text, and no answer line is
// stored.
TEST_F(HollicentAnswer, NoFolderOrAnUnreadableArchiveAnswersOneAndStoresNothing) {
    long id = SentQuery();
    // An empty answer makes the folder choice fail, as when the user cancels.
    ui.answerFile("");
    sQuery msg =
        test::AnswerRecord(id, 601, std::string(kTable), {test::ArchiveAttachment(Zip({{"a_01.txt", "x"}}))});
    ASSERT_EQ(EXCH_ERROR, exchange->Process(&msg, nullptr, ""));
    EXPECT_EQ(21, msg.Err.Status);
    EXPECT_STREQ("Не задан каталог для сохранения файла выписки в формате MT940.",
                 msg.Err.ErrorText.GetString());
    EXPECT_TRUE(Lines(id).empty());

    // The first attempt kept no folder, so one is entered directly. The second attempt then gets
    // past the lookup and fails on opening the archive.
    Exec(("INSERT INTO AddParams(TypeObject, ObjID, ParamID, Value) VALUES (5601, 601, 'Path', '" + mt940 +
          "')")
             .c_str());
    msg = test::AnswerRecord(id, 601, std::string(kTable), {test::ArchiveAttachment("not an archive")});
    ASSERT_EQ(EXCH_ERROR, exchange->Process(&msg, nullptr, ""));
    EXPECT_EQ(21, msg.Err.Status);
    EXPECT_NE(-1, msg.Err.ErrorText.Find("Ошибка чтения файла"));
    EXPECT_TRUE(Lines(id).empty());
}

// The record comes with ID 0, so the query has to be made from the request block in the text. The
// archive must be named after that new ID; the officer's number 5 and a file already called
// "5.zip" would reveal a mix-up of the two numbers.
TEST_F(HollicentAnswer, RequestOfTheBanksOwnGetsItsQueryAndTheArchiveItsName) {
    GetGlobalData()->CurrOfficer = 5;
    inst.writeFile("Docs/5.zip", "query 5's own archive");
    Exec(("INSERT INTO AddParams(TypeObject, ObjID, ParamID, Value) VALUES (5601, 601, 'Path', '" + mt940 +
          "')")
             .c_str());
    std::string zip = Zip({{"a_01.txt", "first"}});
    sQuery msg =
        test::AnswerRecord(0, 601,
                           "^PER_SEND=1^QueryType=601^Acc=3012123456789^INPARAM=Date=01.03.2024^PER_SEND=0" +
                               std::string(kTable),
                           {test::ArchiveAttachment(zip)});
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, "")) << msg.Err.ErrorText.GetString();
    ASSERT_GT(msg.ID, 0);
    EXPECT_EQ(zip, Read(std::string(inst.path("Docs").GetString()) + "/" + std::to_string(msg.ID) + ".zip"));
    // The older file must not have been overwritten.
    EXPECT_EQ("query 5's own archive", Read(std::string(inst.path("Docs").GetString()) + "/5.zip"));
    EXPECT_EQ(601, Count("SELECT QueryType FROM OrnQuery WHERE ID = @ID", msg.ID));
    EXPECT_EQ("first", Read(mt940 + "/3600900000002Z00AB00_933/a.txt"));
}

// The whole text has 36 + 3 * 122 = 402 characters. The first item takes 239 of them and leaves
// 163, which fit into the 237 of the second, so there are exactly two items.
TEST(HollicentPathText, ItemsHoldTheRoomTheirKeysLeave) {
    std::vector<CString> files(3, CString(std::string(120, 'f').c_str()));
    CString items = hollicent::PathTextItems(files);
    auto lines = orn::plug::CAnswerStore::SplitLines(items);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(8 + 1 + 239, lines[0].GetLength());
    EXPECT_EQ(0, lines[1].Find("PathText#1="));
    // 36 characters of the heading and three files of "\r\n" and 120.
    EXPECT_EQ(36 + 3 * 122 - 239, lines[1].GetLength() - 11);
}

// 1100000 bytes exceed the limit of 1048576, so the log is cut to 50 percent of the limit, 524288
// bytes, before the line is added.
TEST(HollicentLog, ASizeLimitedLogKeepsItsShareAfterADotLine) {
    test::Installation inst;
    std::string big(1100000, 'a');
    // Marks the first byte that has to survive, so a cut one byte too early or too late changes
    // the result.
    big.replace(big.size() - 524288, 1, "B");
    inst.writeFile("logs/x.log", big);
    hollicent::CApplExchange ex;
    // A relative name with a backslash also tests that the path is normalised and taken from the
    // program folder.
    ex.LogType = 1, ex.MaxLogSize = 1, ex.LogPercent = 50, ex.LogFileName = "logs\\x.log";
    // Written without a date, so that the expected content can be compared exactly.
    ex.WriteExchangeLog("line", false);
    std::ifstream f(std::string(inst.folder().GetString()) + "/logs/x.log", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string expected = std::string(49, '.') + "\n" + big.substr(big.size() - 524288) + "line\r\n";
    EXPECT_EQ(expected.size(), s.str().size());
    EXPECT_TRUE(s.str() == expected);
    // The interim file has to be gone once it was copied over the log.
    EXPECT_FALSE(fs::exists(std::string(inst.folder().GetString()) + "/logs/x_new.log"));
}

} // namespace
