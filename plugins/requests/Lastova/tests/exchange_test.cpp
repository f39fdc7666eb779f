// The register exchange class on the bank's messages as the mail engine hands
// them over: a new register stored whole with its answers, documents and
// parameters, or nothing at all when any step fails; a change of status of a
// stored register; and the malformed messages refused before anything is
// stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../applexchange.h"
#include "core/carbonel/date.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/squery.h"
#include "pluginlib/tests/plugtest.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

// The bytes travel in Data, while Value holds only their count as decimal text: the text "^a=1^"
// gives Value "5". The buffer is shared and const, so copies of the parameter refer to the same
// bytes.
sInputParam Attachment(const char* name, const std::string& bytes) {
    sInputParam p(0, 0, name, CString());
    p.Data = std::make_shared<const std::vector<unsigned char>>(bytes.begin(), bytes.end());
    p.Value.Format("%ld", static_cast<long>(bytes.size()));
    return p;
}

// Three shapes of document in one register: a note with two parameters, a dossier document whose
// parameter names the paper wanted, and an element with neither note nor parameters. The blanks
// before the first note and in "Kind= 2" are deliberate, since the first test expects them gone
// from the stored rows. Several tests count on exactly three documents and on the register ID 41.
const char* const kRegister =
    "<REESTR ID=\"41\" Category=\"2\" ValidTo=\"31.12.2026\">"
    "<DOC NUM=\"1\" TYPE=\"505\" SUBTYPE=\"1\"><Примечание>   анкета за год</Примечание>"
    "<Parameters>DocDosieName=Досье^Kind= 2^</Parameters></DOC>"
    "<DOC NUM=\"2\" TYPE=\"503\" SUBTYPE=\"0\"><Примечание>копия устава</Примечание>"
    "<Parameters>DocDosieName=Учредительные документы^</Parameters></DOC>"
    "<DOC NUM=\"3\" TYPE=\"506\" SUBTYPE=\"2\"/>"
    "</REESTR>";

// Runs the exchange class against the test database and reads the tables back with plain SQL.
// Members are constructed in declaration order, so the installation exists before the database is
// asked for and the exchange is destroyed first. The constructor then gives the exchange the same
// connection the checks read through, which must happen before any Process call.
class RegisterExchange : public ::testing::Test {
protected:
    RegisterExchange() {
        MainConnection = &sql;
        exchange.InitLibrary(&sql);
    }
    long Count(const std::string& text) { return test::CountRows(text.c_str()); }
    long Exec(const std::string& text) {
        sql.SetLangCmd(text.c_str());
        return sql.ExecProc();
    }
    // Returns the stored "name=value" lines in NumLine order, so tests can compare them by index.
    // Results that are not rows are passed over, and the bound width of 1000 stays below the
    // 1024-byte buffer.
    std::vector<std::string> Answers(long id) {
        std::vector<std::string> out;
        sql.SetLangCmd("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = @ID ORDER BY NumLine");
        sql.SetParam("@ID", &id);
        char line[1024] = {};
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Flush();
                sql.Bind(line, 1000);
                while (sql.Fetch())
                    out.emplace_back(line);
            }
        return out;
    }
    // Reads a single text column. Callers join several columns with || in the SQL, so each row
    // comes back as one comparable string; a NULL in any of them would make the whole joined value
    // NULL.
    std::vector<std::string> Column(const std::string& select) {
        std::vector<std::string> out;
        sql.SetLangCmd(select.c_str());
        char text[1024] = {};
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Flush();
                sql.Bind(text, 1000);
                while (sql.Fetch())
                    out.emplace_back(text);
            }
        return out;
    }
    // Builds a type 500 message: the text goes in the first attachment, the register XML in the
    // second. An empty xml leaves the second attachment out altogether, which is how a message
    // without a register is made. The query ID is not set here; a test that wants an already
    // stored query sets it afterwards.
    sQuery Message(long status, const std::string& text, const std::string& xml) {
        sQuery q;
        q.QueryType = 500;
        q.Err.Status = status;
        q.AddParam(Attachment("_AttachFile1", text));
        if (!xml.empty()) q.AddParam(Attachment("_AttachFile2", xml));
        return q;
    }

    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database();
    CApplExchange exchange;
};

TEST_F(RegisterExchange, ANewRegisterIsStoredWithItsAnswersDocumentsAndParameters) {
    // The part between PER_SEND=1 and PER_SEND=0 describes the query itself, and INPARAM carries
    // its input parameters. What follows the end marker is answer text. Campaign=7 is therefore
    // looked for among the parameters below, and "Итог=Принят" among the answers.
    sQuery q =
        Message(30, "^PER_SEND=1^QueryType=500^Acc=3012123456789^INPARAM=Campaign=7^^PER_SEND=0^Итог=Принят^",
                kRegister);
    ASSERT_EQ(EXCH_OK, exchange.Process(&q, nullptr, "")) << exchange.GetLastErrorText().GetString();
    ASSERT_GT(q.ID, 0);
    // The engine writes the header with the status that came.
    EXPECT_EQ(30, q.Err.Status);
    // CountRows hands back the selected value, here the Status column and not a number of rows.
    // The stored header still has 1 while the record keeps the 30 it came with.
    EXPECT_EQ(1, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &q.ID));
    sQuery stored;
    stored.ID = q.ID;
    ASSERT_EQ(1, stored.Load(&sql));
    CString campaign, version;
    stored.GetParam("Campaign", campaign);
    stored.GetParam("Version", version);
    EXPECT_EQ(CString("7"), campaign);
    EXPECT_EQ(CString("1"), version); // the client's details were added
    // The attachment is consumed by the processing and must not turn up among the stored query's
    // parameters.
    CString attach;
    stored.GetParam("_AttachFile1", attach);
    EXPECT_TRUE(attach.IsEmpty());

    const std::vector<std::string> answers = Answers(q.ID);
    // One answer from the message text, one for the due date and one for each of the three
    // documents.
    ASSERT_EQ(5u, answers.size());
    EXPECT_EQ("Итог=Принят", answers[0]);
    EXPECT_EQ("ValidToPr= не позднее 31.12.2026 г", answers[1]);
    EXPECT_EQ("DocPrint=1. Анкета-заявка для получения финансирования (505 тип) примечание: анкета за год",
              answers[2]);
    // A dossier document has no type name, hence the two blanks after the number. Its DocDosieName
    // parameter is printed as the paper required, and the note follows without the "примечание:"
    // label.
    EXPECT_EQ("DocPrint=2.  (503 тип)\r\nтребуемый документ: Учредительные документы копия устава",
              answers[3]);
    EXPECT_EQ("DocPrint=3. Анкета поручителя (506 тип)", answers[4]);

    // The register row keeps the bank's ID 41 and points to the local query through QueryID. Its
    // Status is the incoming 30, unlike the query header's 1, and the date is turned from
    // 31.12.2026 into 2026-12-31.
    EXPECT_EQ(std::vector<std::string>({"41|30|2|2026-12-31"}),
              Column("SELECT ID || '|' || Status || '|' || ReestrCategory || '|' || substr(ValidTo, 1, 10) "
                     "FROM OrnCR_Reestr WHERE QueryID = " +
                     std::to_string(q.ID)));
    // The third row ends in a bare separator: a document without a note has an empty Memo, not
    // NULL.
    EXPECT_EQ(std::vector<std::string>({"1|505|1|анкета за год", "2|503|0|копия устава", "3|506|2|"}),
              Column("SELECT Num || '|' || DocType || '|' || DocSubType || '|' || Memo FROM OrnCR_ReestrDoc "
                     "WHERE ReestrID = 41 ORDER BY Num"));
    // RowID order is the order of insertion. The caret that closes each parameter list adds no
    // empty parameter, and the third document adds no rows.
    EXPECT_EQ(
        std::vector<std::string>(
            {"1|DocDosieName=Досье", "1|Kind=2", "2|DocDosieName=Учредительные документы"}),
        Column("SELECT Num || '|' || IDParam || '=' || Value FROM OrnCR_ReestrDocParams WHERE ReestrID = 41 "
               "ORDER BY RowID"));
}

TEST_F(RegisterExchange, LongValuesAndLinesAreStoredInPieces) {
    // Values: 500 characters without blanks; a cut that falls after blanks.
    const std::string plain(500, 'x');
    // 200 letters, 9 blanks and 100 letters, 309 in all, so a first cut at 205 would fall among
    // the blanks.
    const std::string blanks = std::string(200, 'a') + "         " + std::string(100, 'b');
    const std::string xml = "<REESTR ID=\"42\" Category=\"1\"><DOC NUM=\"1\" TYPE=\"505\" SUBTYPE=\"0\">"
                            "<Примечание>" +
                            std::string(240, 'n') + "</Примечание><Parameters>Long=" + plain +
                            "^Gap=" + blanks + "^</Parameters></DOC></REESTR>";
    sQuery q = Message(30, "^Итог=1^", xml);
    ASSERT_EQ(EXCH_OK, exchange.Process(&q, nullptr, "")) << exchange.GetLastErrorText().GetString();
    const std::vector<std::string> pieces =
        Column("SELECT IDParam || '|' || length(Value) FROM OrnCR_ReestrDocParams WHERE ReestrID = 42 ORDER "
               "BY RowID");
    // The first piece takes up to 205 characters and later ones up to 248: 500 is 205 + 248 + 47.
    // For Gap the cut moves back from 205 to 200 so that the piece does not end in blanks, which
    // leaves 309 - 200 = 109 for the next.
    EXPECT_EQ(std::vector<std::string>({"Long|205", "Long#1|248", "Long#2|47", "Gap|200", "Gap#1|109"}),
              pieces);
    // The blanks open the second piece instead of being dropped, so joining the pieces in order
    // gives the original value back.
    EXPECT_EQ(std::vector<std::string>({std::string(9, ' ') + std::string(100, 'b')}),
              Column("SELECT Value FROM OrnCR_ReestrDocParams WHERE IDParam = 'Gap#1'"));
    // The print line over 248 characters: 239 of it under "DocPrint", the rest under "#1".
    const std::string line =
        "1. Анкета-заявка для получения финансирования (505 тип) примечание: " + std::string(240, 'n');
    const std::vector<std::string> answers = Answers(q.ID);
    ASSERT_EQ(3u, answers.size());
    // The name and its equals sign take 9 of the 248 characters, which leaves 239 for the text.
    // Index 0 holds the answer from the message itself.
    EXPECT_EQ("DocPrint=" + line.substr(0, 239), answers[1]);
    EXPECT_EQ("DocPrint#1=" + line.substr(239), answers[2]);
    // Without a due date there is no "ValidToPr".
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam LIKE 'ValidToPr=%'"));
}

TEST_F(RegisterExchange, ARegisterFailingAtItsLastDocumentLeavesNothing) {
    // The abort comes at the last of the three documents in the message, so the counts below show
    // that the work of earlier steps is undone too.
    ASSERT_EQ(1, Exec("CREATE TRIGGER LastDocFails BEFORE INSERT ON OrnCR_ReestrDoc WHEN NEW.Num = 3 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Taken beforehand so that queries already in the database do not disturb the comparison.
    const long queries = Count("SELECT count(*) FROM OrnQuery");
    sQuery q = Message(30, "^Итог=Принят^", kRegister);
    EXPECT_EQ(-1, exchange.Process(&q, nullptr, ""));
    // A failure replaces the incoming status 30 with 21 and leaves the record without an ID, so
    // the caller is not left with the ID of a query that was rolled back.
    EXPECT_EQ(21, q.Err.Status);
    EXPECT_EQ(0, q.ID);
    EXPECT_EQ(queries, Count("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnCR_Reestr"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnCR_ReestrDoc"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnCR_ReestrDocParams"));
}

// The class runs on the mail worker: running out of memory at any step of a
// new register answers the failure in the record, keeps nothing and shows
// nothing; the same message then comes in whole.
TEST_F(RegisterExchange, AnExceptionAtAnyStepIsAnsweredInTheRecordAndLeavesNothing) {
    const long queries = Count("SELECT count(*) FROM OrnQuery");
    int failures = 0;
    // Each pass lets one more allocation through than the last, so the failure moves step by step
    // through the whole processing until a pass succeeds and ends the loop.
    for (int allowed = 0;; ++allowed) {
        SCOPED_TRACE(allowed);
        sQuery q = Message(30, "^Итог=Принят^", kRegister);
        // Armed only after the message is built, so that the failure hits Process and not the
        // preparation of the test.
        plugtest::FailAllocationAfter(allowed);
        const EXCH_RETURN rc = exchange.Process(&q, nullptr, "");
        // Switched off before any check, because the assertions and the counting queries allocate
        // memory themselves.
        plugtest::FailAllocationAfter(-1);
        if (rc == EXCH_OK) {
            EXPECT_GT(q.ID, 0);
            break;
        }
        ++failures;
        // A fatal check, as are the counts below: a wrong code or leftover rows must stop the
        // test, since the loop has no other bound than success.
        ASSERT_EQ(EXCH_ERROR, rc);
        EXPECT_EQ(21, q.Err.Status);
        EXPECT_EQ(0, q.ID);
        EXPECT_FALSE(q.Err.ErrorText.IsEmpty());
        EXPECT_EQ(exchange.GetLastErrorText(), q.Err.ErrorText);
        ASSERT_EQ(queries, Count("SELECT count(*) FROM OrnQuery"));
        ASSERT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer"));
        ASSERT_EQ(0, Count("SELECT count(*) FROM OrnCR_Reestr"));
        ASSERT_EQ(0, Count("SELECT count(*) FROM OrnCR_ReestrDoc"));
    }
    // Guards against an empty success: if the allocation failures never reached Process, the first
    // pass would succeed and the loop would prove nothing.
    EXPECT_GT(failures, 5) << failures;
    EXPECT_TRUE(ui.messages().empty());
    // All passes sent the same register 41, so a single row with three documents shows that the
    // failed attempts neither left rows nor blocked the final one.
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnCR_Reestr"));
    EXPECT_EQ(3, Count("SELECT count(*) FROM OrnCR_ReestrDoc"));
}

TEST_F(RegisterExchange, MalformedMessagesAreRefusedBeforeAnythingIsStored) {
    // One character over the limit of 250.
    const std::string long251(251, 'p');
    const struct {
        const char* what;
        std::string text;
        std::string xml;
    } cases[] = {
        {"parameters over 250",
         "^PER_SEND=1^QueryType=500^Acc=3012000000001^INPARAM=" + long251 + "PER_SEND=0^a=1^", kRegister},
        {"no end marker", "^PER_SEND=1^QueryType=500^Acc=3012000000001^INPARAM=a=1^a=1^", kRegister},
        {"field without =", "^PER_SEND=1^QueryType500^Acc=3012000000001^INPARAM=a=1^PER_SEND=0^", kRegister},
        {"no register", "^a=1^", ""},
        {"a date that is none", "^a=1^", "<REESTR ID=\"5\" ValidTo=\"40.40.2026\"/>"},
    };
    for (const auto& c : cases) {
        sQuery q = Message(30, c.text, c.xml);
        EXPECT_EQ(EXCH_ERROR, exchange.Process(&q, nullptr, "")) << c.what;
        EXPECT_EQ(21, q.Err.Status) << c.what;
        // Position 0 means that the error text begins with this prefix, not merely that it
        // contains it.
        EXPECT_EQ(0, q.Err.ErrorText.Find("Ошибка: ")) << c.what;
    }
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 500"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnCR_Reestr"));
}

// What the bank makes is stored under the one rule for bank-made queries: a
// block naming another type than the register's, or an account that is not
// one of the client's named whole, stores nothing.
TEST_F(RegisterExchange, ABlockOfAnotherTypeOrOfAnAccountNotTheClientsStoresNothing) {
    // Varies only the type and the account; the rest of the block and the answers stay well
    // formed, so a refusal can be put down to the one value changed.
    auto block = [](const char* type, const char* account) {
        return std::string("^PER_SEND=1^QueryType=") + type + "^Acc=" + account +
               "^INPARAM=Summa=5.00^PER_SEND=0^Итог=Принят^";
    };
    // The client's account is 3012123456789. The first case pairs it with a foreign type; the
    // others keep type 500 and change the account. Those that merely continue the right number,
    // with or without blanks, show that a matching beginning is not enough.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"a payment order", block("9", "3012123456789"), "называет тип 9"},
        {"another client's account", block("500", "3012000000001"), "которого нет у клиента"},
        {"the client's account going on", block("500", "30121234567890000"), "которого нет у клиента"},
        {"the client's account and a digit", block("500", "30121234567891"), "которого нет у клиента"},
        {"a spaced account and a digit after", block("500", "3012 12345678 9 5"), "которого нет у клиента"},
        {"a spaced account and a digit on", block("500", "3012 12345678 95"), "которого нет у клиента"},
        {"another client's spaced account", block("500", "3012 1 7"), "которого нет у клиента"},
    };
    for (const auto& c : cases) {
        sQuery q = Message(30, c.text, kRegister);
        EXPECT_EQ(EXCH_ERROR, exchange.Process(&q, nullptr, "")) << c.what;
        EXPECT_EQ(21, q.Err.Status) << c.what;
        // The reason may stand anywhere in the text; only a result of -1, not found, fails.
        // Checking it makes sure the message was refused for the expected cause.
        EXPECT_LE(0, q.Err.ErrorText.Find(c.reason)) << c.what << ": " << q.Err.ErrorText.GetString();
    }
    // Type 9 is counted as well, since the first case could otherwise be stored under the type its
    // block names.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery WHERE QueryType IN (9, 500)"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnCR_Reestr"));
    // The client's account whole is taken, in each layout an account text is read in.
    int stored = 0;
    // The same account without blanks, in groups, with a tab and surplus blanks, and with a
    // leading zero in the middle group.
    for (const char* whole :
         {"3012123456789", "3012 12345678 9", " 3012\t12345678  9 ", "3012 012345678 9"}) {
        std::string reg = kRegister;
        // Gives each message its own register, IDs 50 to 53, so that each adds a row. The 7 is the
        // length of ID="41" including its quotes.
        reg.replace(reg.find("ID=\"41\""), 7, "ID=\"" + std::to_string(50 + stored) + "\"");
        sQuery q = Message(30, block("500", whole), reg);
        EXPECT_EQ(EXCH_OK, exchange.Process(&q, nullptr, "")) << whole << ": " << q.Err.ErrorText.GetString();
        // The counter rises inside the check, so the expected number of registers goes 1, 2, 3, 4
        // and the next pass takes its ID from it.
        EXPECT_EQ(++stored, Count("SELECT count(*) FROM OrnCR_Reestr")) << whole;
    }
}

TEST_F(RegisterExchange, AnAnswerWithoutCaretIsKeptWholeAndAStoredQueryIsLeftAlone) {
    sQuery q = Message(30, "Итог=Принят", "<REESTR ID=\"7\"/>");
    ASSERT_EQ(EXCH_OK, exchange.Process(&q, nullptr, ""));
    EXPECT_EQ(std::vector<std::string>({"Итог=Принят"}), Answers(q.ID));

    sQuery known = Message(30, "^a=1^", kRegister);
    // A record that already has an ID is answered with success but not processed as a new
    // register, so register 41 must not appear.
    known.ID = 99;
    EXPECT_EQ(EXCH_OK, exchange.Process(&known, nullptr, ""));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnCR_Reestr WHERE ID = 41"));
}

TEST_F(RegisterExchange, AStatusChangeReplacesTheRegistersAnswersOfThoseNames) {
    sQuery first = Message(30, "^Итог=Принят^Срок=10^", "<REESTR ID=\"8\"/>");
    ASSERT_EQ(EXCH_OK, exchange.Process(&first, nullptr, ""));
    // Status 12 instead of 30 makes this a change to a register already held. The record carries
    // no query ID; the register ID 8 in the XML leads to the stored query, whose ID is then put
    // into the record.
    sQuery change = Message(12, "^Итог=Отозван^без имени^", "<REESTR ID=\"8\"/>");
    ASSERT_EQ(EXCH_OK, exchange.Process(&change, nullptr, ""));
    EXPECT_EQ(first.ID, change.ID);
    EXPECT_EQ(12, change.Err.Status);
    // Only answers whose names come again are replaced: the old "Итог" goes and the new one is
    // added after "Срок=10", which stays. The piece "без имени" has no equals sign and is not
    // stored.
    EXPECT_EQ(std::vector<std::string>({"Срок=10", "Итог=Отозван"}), Answers(first.ID));
    EXPECT_EQ(std::vector<std::string>({"12"}), Column("SELECT Status FROM OrnCR_Reestr WHERE ID = 8"));

    // A register the client never received: nothing changes.
    sQuery unknown = Message(12, "^Итог=Отозван^", "<REESTR ID=\"9\"/>");
    EXPECT_EQ(-1, exchange.Process(&unknown, nullptr, ""));
    EXPECT_EQ(21, unknown.Err.Status);
    EXPECT_EQ(0, unknown.ID);
}

// Uses no fixture: the error texts and the splitting of values need neither a database nor
// InitLibrary.
TEST(RegisterExchangeClass, ErrorTextsAndThePiecesOfAValue) {
    CApplExchange exchange;
    EXPECT_EQ(CString(), exchange.GetErrorText(-1));
    EXPECT_EQ(CString("Выполнено успешно"), exchange.GetErrorText(0));
    // A piece of blanks only stays whole.
    const CString allBlanks(' ', 300);
    // Moving the cut back over blanks would leave nothing in the first piece here, so it keeps its
    // full 205 and the other 95 follow.
    const std::vector<CString> pieces = lastova::ValuePieces(allBlanks);
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ(205, pieces[0].GetLength());
    // An empty value still gives one piece, so a loop over the pieces runs once for it.
    EXPECT_EQ(1u, lastova::ValuePieces("").size());
}

} // namespace
