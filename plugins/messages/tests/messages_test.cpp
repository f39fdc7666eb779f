// The bank's own messages as the mail engine hands them to their plug-ins:
// each becomes a query with its fields as answer rows, its archive kept, and
// is linked to the application it names; the plug-ins refuse to make one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/litezip.h"
#include "core/tevrand/textexchange.h"
#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "plugins/messages/common/msgexchange.h"
#include "plugins/messages/common/msgtype.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/interfaces.h"
#include "testing/bank/statement_answer.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/process.h"
#include "testing/scripted_ui.h"

namespace orn::msgs {
// The test program's own type, for the helpers it links.
const MessageType& ThisMessageType() {
    // A function-local static, so the reference handed out stays good for the whole run and each
    // call gives the same object.
    static const MessageType type = {178,    "Mess", true,  false, false, "%d",
                                     "%s%s", "%s%s", false, "",    "",    ""};
    return type;
}
} // namespace orn::msgs

namespace {

using CLIENT_SQUERY::sQuery;
// Must match the signature of the exported ClassInfo exactly: the address from GetProcAddress is
// cast to it, and the compiler cannot check that cast.
typedef void (*PFN_CLASSINFO)(CString, CRuntimeClass*&, CString*);

// Binary mode keeps "\r\n" and zero bytes as they are, which the log and archive comparisons need.
// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison rather than an error here.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The attachment of an archive as the bank sends it: the byte count, then the bytes.
std::string Counted(const std::string& bytes, uint32_t count) {
    std::string out(4, '\0');
    // The lowest byte goes first: a count of 300 (0x12C) becomes 2C 01 00 00. The count is the
    // caller's and is not compared with the bytes, so a test can announce more than it sends.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    return out + bytes;
}

// The honest form, where the count is the real size of the bytes.
std::string Counted(const std::string& bytes) {
    return Counted(bytes, static_cast<uint32_t>(bytes.size()));
}

// Returns the first column of the result as text, in the order the statement gives, so a statement
// for it should select one column. A statement that fails to run gives an empty list, the same as
// one that finds nothing.
std::vector<std::string> Rows(const std::string& sql) {
    MarvoSql& db = test::database();
    db.SetLangCmd(sql.c_str());
    std::vector<std::string> out;
    if (db.Send())
        while (db.Exec()) {
            // Results that carry no rows are passed over; fetching belongs to row results.
            if (db.ResType != CS_ROW_RESULT) continue;
            char text[512] = {};
            db.Bind(text, 500);
            while (db.Fetch())
                out.emplace_back(text);
        }
    return out;
}

// The ground for the tests here: an installation with its database, a scripted user and the
// plug-ins a test loads. The order of the members matters: inst is built first and destroyed last,
// so the constructor body can already reach the database, and the destructor body unloads the
// plug-ins while the installation still stands.
struct MessageWorld : ::testing::Test {
    test::Installation inst{test::Installation::Logins::Own}; // on the server: the administrator's own login
    test::ScriptedUi ui;
    std::vector<HMODULE> modules;

    MessageWorld() {
        MainConnection = &test::database();
        // The same officer number that Application() writes into the queries it stores.
        GetGlobalData()->CurrOfficer = 1;
    }
    ~MessageWorld() override {
        // Module() notes a handle for each successful load, also when the same plug-in is loaded
        // again, so loads and releases balance. Objects created from a plug-in must be gone by
        // now, since their code lies in it.
        for (HMODULE m : modules)
            FreeLibrary(m);
    }

    HMODULE Module(const char* name) {
        HMODULE h = LoadLibrary(inst.path((std::string("Res/") + name + ".so").c_str()));
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
        // The null handle goes back to the caller, which has to test it.
        EXPECT_NE(nullptr, h) << name;
        if (h) modules.push_back(h);
        return h;
    }
    // Loads the plug-in, asks its ClassInfo for the runtime class by name and creates an object
    // from that. The result is null when the plug-in does not load, the name is not known or the
    // object is not a T. The caller owns the object.
    template <class T> T* Create(const char* module, const char* className) {
        HMODULE h = Module(module);
        if (!h) return nullptr;
        auto info = reinterpret_cast<PFN_CLASSINFO>(GetProcAddress(h, "ClassInfo"));
        CRuntimeClass* rc = nullptr;
        CString description;
        info(className, rc, &description);
        return rc ? dynamic_cast<T*>(rc->CreateObject()) : nullptr;
    }
    // A stored application of the type, as its plug-in would store it.
    long Application(long type) {
        sQuery q;
        q.QueryType = type;
        q.Officer = 1;
        q.Err.Status = 4;
        q.InputParams.emplace_back(0, 0, "Version", CString("4"));
        // The ID returned below is the one the query holds after this insert, so the row must be
        // in the database before a message can name it.
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        return q.ID;
    }
    // One received message through the module's exchange class.
    EXCH_RETURN Receive(const char* module, sQuery& q, HWND parent = nullptr, const char* settings = "") {
        // Process works on the caller's own record: the tests read the new ID, the status and the
        // error text from q after this returns. The exchange object lives for one message and is
        // deleted before the plug-in can be unloaded.
        std::unique_ptr<CIClMsgExchange> ex(Create<CIClMsgExchange>(module, "CApplExchange"));
        EXPECT_NE(nullptr, ex);
        // A value of its own for "no exchange object", apart from the 0, 1 and 5 the tests expect
        // from Process.
        if (!ex) return -100;
        // The connection and the parent window are set before Process, and Clear follows whatever
        // Process returned, also when it refused the message.
        ex->InitLibrary(&test::database());
        ex->SetParentWnd(parent);
        EXCH_RETURN rc = ex->Process(&q, nullptr, settings);
        ex->Clear();
        return rc;
    }
    std::string Zip(const std::string& name, const std::string& data) {
        // One file name serves each call. The bytes are read back before returning, so a later
        // archive overwriting the file does not disturb an earlier result.
        const std::string path = std::string(inst.path("made.zip").GetString());
        HZIP zip = nullptr;
        EXPECT_EQ(ZR_OK, ZipCreateFileA(&zip, path.c_str(), nullptr));
        EXPECT_EQ(ZR_OK, ZipAddBufferA(zip, name.c_str(), data.data(), static_cast<DWORD>(data.size())));
        // The archive is complete only once it is closed, so the file is read after this.
        EXPECT_EQ(ZR_OK, ZipClose(zip));
        return Read(path);
    }
    // Builds the opening block: Block(178, "A=1") gives "^PER_SEND=1^QueryType=178^Acc=3012
    // 12345678 9^INPARAM=A=1^PER_SEND=0^". It ends in "^", so a test appends its fields directly,
    // as in "Mess=Hello^".
    static std::string Block(long type, const std::string& params) {
        return "^PER_SEND=1^QueryType=" + std::to_string(type) + "^Acc=3012 12345678 9^INPARAM=" + params +
               "^PER_SEND=0^";
    }
    // Gives the number the statement selects, not how many rows it returns: "SELECT QueryType ..."
    // is compared with 178 itself.
    long Count(const std::string& sql) { return test::CountRows(sql.c_str()); }
    std::string Docs(const std::string& name) { return std::string(inst.path(("Docs/" + name).c_str())); }
};

TEST_F(MessageWorld, AGuaranteeMessageBecomesAQueryLinkedToItsApplication) {
    const long application = Application(164);
    const std::string zip = Zip("docs\\scan.pdf", "%PDF-1.4 terms");
    const std::string text = Block(178, "RefAkkredID=" + std::to_string(application)) + "Mess=Hello^";
    // ID 0 marks a message that is not stored yet; the end of this test sends one with an ID for
    // contrast.
    sQuery first = test::AnswerRecord(0, 178, text, {Counted(zip)});
    // Values other than zero, so that a plug-in resetting the error fields on its way would be
    // noticed.
    first.Err.ErrorType = 3, first.Err.Error = 4;
    ASSERT_EQ(0, Receive("Pelliquin", first));
    ASSERT_GT(first.ID, 0);
    // Handed back to the engine answered, with the error fields it came with.
    EXPECT_EQ(12, first.Err.Status);
    EXPECT_EQ(3, first.Err.ErrorType);
    const std::string id = std::to_string(first.ID);
    // The stored row has status 1 while the record handed back has 12: the two are set apart and
    // must not be expected to agree.
    EXPECT_EQ(1, Count("SELECT Status FROM OrnQuery WHERE ID = " + id));
    EXPECT_EQ(178, Count("SELECT QueryType FROM OrnQuery WHERE ID = " + id));
    // The client number is the middle part of the account: "3012 12345678 9" gives 12345678.
    EXPECT_EQ(12345678, Count("SELECT AccClient FROM OrnQuery WHERE ID = " + id));
    EXPECT_EQ(std::vector<std::string>{std::to_string(application)},
              Rows("SELECT Value FROM OrnQueryInputParam WHERE QueryID = " + id +
                   " AND NameParam = 'RefAkkredID'"));
    // The attachment must not be left behind as a parameter of the query. "_" is a wildcard in
    // LIKE, hence the escape; without it any character would match in its place.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + id +
                       " AND NameParam LIKE '\\_AttachFile%' ESCAPE '\\'"));
    // Pins the rows exactly: the end of the block is stored as a row too, reading "ER_SEND=0",
    // ahead of the message's own field.
    EXPECT_EQ((std::vector<std::string>{"ER_SEND=0", "Mess=Hello"}),
              Rows("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = " + id + " ORDER BY NumLine"));
    // The file is named after the new query and holds the bare archive, without the four count
    // bytes in front.
    EXPECT_EQ(zip, Read(Docs(id + ".zip")));
    const std::string app = std::to_string(application);
    // The link is also written on the application's side, as an answer row listing the messages
    // that name it.
    EXPECT_EQ(std::vector<std::string>{"RefLetterID=ID=" + id + "~"},
              Rows("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = " + app));

    // A second message appends its ID; the list never holds one twice.
    sQuery second = test::AnswerRecord(0, 178, Block(178, "RefAkkredID=" + app) + "Mess=Again^");
    ASSERT_EQ(0, Receive("Pelliquin", second));
    // Still one row, now longer: with messages 5 and 6 it would read "RefLetterID=ID=5~ID=6~".
    EXPECT_EQ(std::vector<std::string>{"RefLetterID=ID=" + id + "~ID=" + std::to_string(second.ID) + "~"},
              Rows("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = " + app));
    EXPECT_FALSE(std::filesystem::exists(Docs(std::to_string(second.ID) + ".zip")));

    // A record that has an ID already is the engine's own: nothing happens.
    sQuery known = test::AnswerRecord(first.ID, 178, text);
    EXPECT_EQ(0, Receive("Pelliquin", known));
    // The two messages from before and no third, although the record came with a full text.
    EXPECT_EQ(2, Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 178"));
}

TEST_F(MessageWorld, ABrokenOpeningBlockStoresNothing) {
    const struct {
        const char* module;
        std::string text;
        const char* error;
    } cases[] = {
        {"Pelliquin", "^PER_SEND=1^Type=178^Acc=1^INPARAM=A=1^PER_SEND=0^Mess=x^",
         "Ошибка: нарушен формат блока \"PER_SEND\": отсутствует параметр QueryType="},
        {"Pelliquin", "^PER_SEND=1^QueryType=178^Account=1^INPARAM=A=1^PER_SEND=0^",
         "Ошибка: нарушен формат блока \"PER_SEND\": отсутствует параметр Acc="},
        {"Ombrevel", "^PER_SEND=1^QueryType=177^Acc=1^PARAMS=A=1^PER_SEND=0^",
         "Ошибка: нарушен формат блока \"PER_SEND\": отсутствует параметр INPARAM="},
        {"Norvestal", "^PER_SEND=1^QueryType=170^Acc=1^INPARAM=A=1^Mess=x^",
         "Ошибка: нарушен формат блока \"PER_SEND1\": отсутствует параметр PER_SEND=0"},
        {"Quarmody", "^PER_SEND=1^QueryType=136^Acc=1^INPARAM=A=" + std::string(249, 'x') + "^PER_SEND=0^",
         "Ошибка: нарушен формат блока \"PER_SEND=1\"."},
        {"Quarmody", "^PER_SEND=1^QueryType=136^Acc1^INPARAM=A=1^PER_SEND=0^",
         "Ошибка: нарушен формат блока \"PER_SEND=1\"."},
    };
    for (const auto& c : cases) {
        // The record says 178 whichever plug-in receives it, so what is tested is the text of the
        // block and not the type on the record.
        sQuery q = test::AnswerRecord(0, 178, c.text);
        EXPECT_EQ(1, Receive(c.module, q)) << c.text;
        EXPECT_EQ(21, q.Err.Status);
        EXPECT_EQ(c.error, q.Err.ErrorText) << c.text;
    }
    // Counted once after the loop: a single refused case that left its query behind would show
    // here.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery"));
    // Quarmody tests no field names, and takes 250 characters of parameters.
    sQuery plain =
        test::AnswerRecord(0, 0,
                           "^PER_SEND=1^Type=136^Account=3012 12345678 9^P=A=" + std::string(247, 'x') +
                               "^PER_SEND=0^Header=x^");
    // The parameters are 249 characters long (2 for "A=" and 247 more) and are taken; the refused
    // case above has 251 (2 and 249).
    EXPECT_EQ(0, Receive("Quarmody", plain));
    // The record arrived with type 0, so the 136 was taken from the block.
    EXPECT_EQ(136, plain.QueryType);
}

// The block names the plug-in's own type and an account of the client's;
// one that names another type or someone else's account stores nothing.
TEST_F(MessageWorld, ABlockNamingAnotherTypeOrAnotherAccountIsRefused) {
    // A parameter that is present but carries a wrong value is reported in the same words as a
    // missing one, so these texts equal those of the broken blocks.
    const char* typeFault = "Ошибка: нарушен формат блока \"PER_SEND\": отсутствует параметр QueryType=";
    const char* accFault = "Ошибка: нарушен формат блока \"PER_SEND\": отсутствует параметр Acc=";
    // Leaves type and account open, which Block() does not: that one always writes the client's
    // own account.
    const auto block = [](const std::string& type, const std::string& acc) {
        return "^PER_SEND=1^QueryType=" + type + "^Acc=" + acc + "^INPARAM=Summa=5.00^PER_SEND=0^Mess=x^";
    };
    const struct {
        const char* module;
        std::string text;
        const char* error;
    } cases[] = {
        // A payment order on the client's own account, sent as a message.
        {"Pelliquin", block("9", "3012 12345678 9"), typeFault},
        {"Norvestal", block("178", "3012 12345678 9"), typeFault},
        {"Ombrevel", block("", "3012 12345678 9"), typeFault},
        // Another client's account, an account that is none, an IBAN-form account not known.
        {"Pelliquin", block("178", "3012 87654321 1"), accFault},
        {"Ombrevel", block("177", ""), accFault},
        {"Norvestal", block("170", "3012 12345678 8"), accFault},
        {"Pelliquin", block("178", "0000 00000999 4"), accFault},
        // Quarmody's plain check gives its one message.
        {"Quarmody", "^PER_SEND=1^Type=178^Account=3012 12345678 9^P=A=1^PER_SEND=0^Header=x^",
         "Ошибка: нарушен формат блока \"PER_SEND=1\"."},
        {"Quarmody", "^PER_SEND=1^Type=136^Account=3012 87654321 1^P=A=1^PER_SEND=0^Header=x^",
         "Ошибка: нарушен формат блока \"PER_SEND=1\"."},
    };
    for (const auto& c : cases) {
        sQuery q = test::AnswerRecord(0, 178, c.text);
        EXPECT_EQ(1, Receive(c.module, q)) << c.module << " " << c.text;
        EXPECT_EQ(21, q.Err.Status) << c.text;
        EXPECT_EQ(c.error, q.Err.ErrorText) << c.module << " " << c.text;
    }
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery"));
    // Answer rows are counted as well, so that a refusal cannot leave fields behind without their
    // query.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer"));
    // The client's own account under the plug-in's own type is taken, by each plug-in.
    const struct {
        const char* module;
        long type;
    } own[] = {{"Pelliquin", 178}, {"Norvestal", 170}, {"Ombrevel", 177}, {"Quarmody", 136}};
    for (const auto& o : own) {
        // Same block layout for all four. Quarmody takes it too, although its own refused cases
        // use Type= and Account=, because it goes by position and not by field name.
        sQuery q = test::AnswerRecord(0, 0, block(std::to_string(o.type), "3012 12345678 9"));
        EXPECT_EQ(0, Receive(o.module, q)) << o.module << " " << q.Err.ErrorText;
        EXPECT_EQ(o.type, q.QueryType);
    }
    // One query from each of the four plug-ins; the refused blocks added none to the client's
    // number.
    EXPECT_EQ(4, Count("SELECT count(*) FROM OrnQuery WHERE AccClient = 12345678"));
}

TEST_F(MessageWorld, AnArchiveThatCannotBeTakenAsSentRefusesTheMessage) {
    const std::string zip = Zip("a.txt", "terms");
    // A count beyond the bytes that came: the message is not stored.
    sQuery longer = test::AnswerRecord(0, 178, Block(178, "A=1") + "Mess=x^",
                                       {Counted(zip, static_cast<uint32_t>(zip.size() + 10))});
    // A code of its own: a block in the wrong form gives 1, an archive shorter than its count
    // gives 5.
    EXPECT_EQ(5, Receive("Pelliquin", longer));
    EXPECT_EQ(21, longer.Err.Status);
    // The error text names the field at fault, so the attachment can be told from the message
    // text.
    EXPECT_NE(-1, longer.Err.ErrorText.Find("_AttachFile2"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery"));
    // A documents folder that cannot take the archive fails the message too.
    std::filesystem::remove_all(std::string(inst.path("Docs")));
    // A plain file now bears the folder's name, so no archive can be written below it.
    std::ofstream(std::string(inst.path("Docs"))) << "a file where the folder belongs";
    sQuery blocked = test::AnswerRecord(0, 178, Block(178, "A=1") + "Mess=x^", {Counted(zip)});
    // Any failure will do here; the exact code is not part of what is checked.
    EXPECT_NE(0, Receive("Pelliquin", blocked));
    std::filesystem::remove(std::string(inst.path("Docs")));
    // The query must not outlive its archive: when the file cannot be written, no row may remain.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery"));
    // Quarmody reads no archive at all.
    sQuery letter = test::AnswerRecord(0, 136, Block(136, "A=1") + "Header=x^", {Counted(zip)});
    // Docs does not exist at this point, neither as folder nor as file, and the message is still
    // accepted.
    EXPECT_EQ(0, Receive("Quarmody", letter));
    EXPECT_FALSE(std::filesystem::exists(Docs(std::to_string(letter.ID) + ".zip")));
}

TEST_F(MessageWorld, LongValuesContinueInNumberedRowsAndOverlongNamesAreRefused) {
    std::vector<CString> rows;
    // A row holds 248 characters, name and "=" included. "Mess=" takes 5 and leaves 243, "Mess#1="
    // takes 7 and leaves 241, and the remaining 600 - 243 - 241 = 116 go into "Mess#2=".
    ASSERT_TRUE(orn::msgs::AnswerRows("Mess", CString(std::string(600, 'a').c_str()), rows));
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(CString("Mess=") + CString(std::string(243, 'a').c_str()), rows[0]);
    EXPECT_EQ(CString("Mess#1=") + CString(std::string(241, 'a').c_str()), rows[1]);
    EXPECT_EQ(CString("Mess#2=") + CString(std::string(116, 'a').c_str()), rows[2]);
    rows.clear();
    // 246 for the name, 1 for "=" and 1 for the value make exactly 248.
    EXPECT_TRUE(orn::msgs::AnswerRows(CString(std::string(246, 'n').c_str()), "1", rows));
    // One character more needs a second row, where the name with "#1=" is already 249 long and
    // leaves no room for a value.
    EXPECT_FALSE(orn::msgs::AnswerRows(CString(std::string(246, 'n').c_str()), "12", rows));
    // With "=" this name fills all 248, and it is refused even though the value is empty.
    EXPECT_FALSE(orn::msgs::AnswerRows(CString(std::string(247, 'n').c_str()), "", rows));

    const std::string value(600, 'v');
    sQuery q = test::AnswerRecord(0, 178, Block(178, "A=1") + "Mess=" + value + "^Empty=^");
    ASSERT_EQ(0, Receive("Pelliquin", q));
    CDocShowArray list;
    // Reading back joins the numbered rows again: the 600 characters must come out as one item
    // under the plain name "Mess".
    ASSERT_EQ(1, orn::msgs::LoadAnswers(test::database(), q.ID, list));
    const sItemDocShow* mess = list.GetItemByCodeStr("Mess", 0);
    ASSERT_NE(nullptr, mess);
    EXPECT_EQ(CString(value.c_str()), mess->strValue);
    // An empty value still makes an item, so a field sent empty can be told from one not sent.
    EXPECT_NE(nullptr, list.GetItemByCodeStr("Empty", 0));

    // A name that leaves no room for its value refuses the message whole.
    sQuery overlong = test::AnswerRecord(0, 178, Block(178, "A=1") + std::string(250, 'n') + "=1^");
    EXPECT_EQ(1, Receive("Pelliquin", overlong));
    // The one query is the message stored earlier in this test; the refused one added nothing.
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuery"));
}

TEST_F(MessageWorld, AnApplicationOfAnotherKindIsLoggedAndTheMessageStillStored) {
    // Two stored queries of different types: Ombrevel must pass over the first and link to the
    // second.
    const long payment = Application(9), letter = Application(36);
    const std::string log = std::string(inst.path("log/exchange.log"));
    CTextExchange text;
    text.AddField("LogType", 1u);
    text.AddField("LogFileName", log.c_str());
    sQuery q = test::AnswerRecord(0, 177, Block(177, "RefAkkredID=" + std::to_string(payment)) + "Mess=x^");
    // Not finding the application is no failure of the message: it is stored with a return of 0,
    // and the log is where the missing link shows.
    EXPECT_EQ(0, Receive("Ombrevel", q, nullptr, text.GetDataBuffer()));
    EXPECT_GT(q.ID, 0);
    // A search and not a comparison, because the log line has something before the " : " that the
    // test leaves open.
    EXPECT_NE(
        std::string::npos,
        Read(log).find(" : При обработке сообщения не найдено заявление на аккредитив (изменение условий "
                       "аккредитива) с ID запроса: " +
                       std::to_string(payment) + ". Связь установлена не будет.\r\n"));
    // The payment must stay untouched; a link would have added an answer row to it.
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + std::to_string(payment)));
    // The letter-of-credit message takes the letter of credit.
    sQuery linked =
        test::AnswerRecord(0, 177, Block(177, "RefAkkredID=" + std::to_string(letter)) + "Mess=x^");
    EXPECT_EQ(0, Receive("Ombrevel", linked, nullptr, text.GetDataBuffer()));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + std::to_string(letter)));
}

TEST_F(MessageWorld, TheExchangeLogIsCutToItsKeptShare) {
    const std::string log = std::string(inst.path("log/one.log"));
    std::filesystem::create_directories(std::string(inst.path("log")));
    // 1.5 MiB, over the limit of 1 set below. The last 512 KiB are "b" and the rest "a", so the
    // result shows which end of the log was kept.
    std::string old(1536 * 1024, 'a');
    old.replace(old.size() - 524288, 524288, std::string(524288, 'b'));
    std::ofstream(log, std::ios::binary) << old;
    orn::msgs::LogSettings settings;
    // Half of 1 MiB is 524288 bytes, exactly the "b" part written above.
    settings.kind = 1, settings.maxSize = 1, settings.keptShare = 50;
    settings.fileName = log.c_str();
    ASSERT_EQ(1, orn::msgs::WriteExchangeLog(settings, "line", false));
    // The kept end comes after a marker line of 49 dots, and the new line is added after the cut:
    // 50 + 524288 + 6 bytes in all.
    EXPECT_EQ(std::string(49, '.') + "\n" + std::string(524288, 'b') + "line\r\n", Read(log));
    // A log of a day: the date before the extension; no name, no log.
    settings.kind = 0;
    settings.fileName = "daily.log"; // in the program folder
    ASSERT_EQ(1, orn::msgs::WriteExchangeLog(settings, "day", false));
    bool found = false;
    // Looks for the prefix "daily_" and the extension without comparing the date, so the test does
    // not depend on the day or on midnight passing.
    for (const auto& e : std::filesystem::directory_iterator(inst.dir().native()))
        found |= e.path().filename().string().rfind("daily_", 0) == 0 && e.path().extension() == ".log";
    EXPECT_TRUE(found);
    settings.fileName = "";
    // An empty name counts as success, so a caller without a log need not treat this apart.
    EXPECT_EQ(1, orn::msgs::WriteExchangeLog(settings, "nothing", false));
}

TEST_F(MessageWorld, TheUserIsToldOfEachMessage) {
    CWnd owner;
    // A real window as parent; the other tests pass none and script no answers for Receive.
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Почта", WS_OVERLAPPED, 0, 0, 400, 300, nullptr, nullptr));
    const long application = Application(165);
    // The answer is queued before the message is received, because the box opens and is answered
    // inside Process.
    ui.answer(IDOK);
    sQuery linked = test::AnswerRecord(
        0, 170, Block(170, "RefAkkredID=" + std::to_string(application)) + "Header=Условия изменены^",
        {Counted(Zip("a.txt", "x"))});
    ASSERT_EQ(0, Receive("Norvestal", linked, owner.GetSafeHwnd()));
    ui.answer(IDOK);
    // No opening block at all: the message is taken under the type of the record, and names no
    // application.
    sQuery plain = test::AnswerRecord(0, 170, "^Header=Просто^");
    ASSERT_EQ(0, Receive("Norvestal", plain, owner.GetSafeHwnd()));
    ui.answer(IDNO);
    sQuery asked = test::AnswerRecord(0, 136, "^Header=Аккредитив^");
    ASSERT_EQ(0, Receive("Quarmody", asked, owner.GetSafeHwnd()));
    ASSERT_EQ(3u, ui.messages().size());
    // This message has both an application and an archive, so the text has a line on the
    // attachment and points to the menu of the linked query.
    EXPECT_EQ("Вами получено новое сообщение по банковской гарантии:\r\n\r\nУсловия изменены\r\n\r\n"
              "Сообщение содержит вложенный файл.\r\nДля просмотра сообщения полностью можно воспользоваться "
              "контекстным меню \"Просмотр сообщений по гарантии\",\r\nвыбрав соответствующий запрос на "
              "банковскую гарантию (изменение условий банковской гарантии).",
              ui.messages()[0].text);
    EXPECT_EQ(CString("Информация"), ui.messages()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui.messages()[0].icon());
    // With neither archive nor application the attachment line is gone, and the user is sent to
    // the general list of type 170.
    EXPECT_EQ(
        "Вами получено новое сообщение по банковской гарантии:\r\n\r\nПросто\r\n\r\nПросмотреть сообщение "
        "полностью можно из общего списка запросов 170 типа.",
        ui.messages()[1].text);
    // Quarmody asks a question where the other plug-in only informs; IDNO declines it and the
    // message still counts as received.
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), ui.messages()[2].buttons());
    owner.DestroyWindow();
}

TEST_F(MessageWorld, TheClientCannotMakeABankMessage) {
    for (const char* module : {"Pelliquin", "Norvestal", "Ombrevel", "Quarmody"}) {
        HMODULE h = Module(module);
        ASSERT_NE(nullptr, h);
        // The three entry points called below bring up two boxes between them, so two answers are
        // queued.
        ui.answer(IDOK);
        ui.answer(IDOK);
        std::vector<CParam> params;
        Account account;
        EXPECT_EQ(1, reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(h, ENTRY_ADDEDITQUERY))(
                         0, &params, &account, 0, 0, nullptr));
        sQuery q;
        EXPECT_EQ(-11, reinterpret_cast<PFN_CHECKQUERY>(GetProcAddress(h, "CheckQuery"))(&q, nullptr));
        EXPECT_EQ(1, reinterpret_cast<PFN_PREFDELQUERY>(GetProcAddress(h, "PrefDelQuery"))(0, &q, nullptr));
        ASSERT_EQ(2u, ui.messages().size());
        EXPECT_EQ("Данный запрос не может быть создан клиентом.", ui.messages()[0].text);
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        // The plug-ins share one scripted user. Without this, the count of two would fail from the
        // second plug-in on.
        ui.clearMessages();
        // The broker's names are exact; Quarmody has no print class.
        auto info = reinterpret_cast<PFN_CLASSINFO>(GetProcAddress(h, "ClassInfo"));
        CRuntimeClass* rc = nullptr;
        CString description = "kept";
        info("capplexchange", rc, &description);
        EXPECT_EQ(nullptr, rc);
        // rc is still null from the call before, so a null now means the name was not known. The
        // comparison wants null for Quarmody and a class for the other three.
        info("CQueryPrint", rc, &description);
        EXPECT_EQ(std::string(module) == "Quarmody", rc == nullptr) << module;
    }
}

struct PrintWorld : MessageWorld {
    std::string opened;
    PrintWorld() {
        // The desktop's opener writes down what it was asked to open.
        opened = std::string(inst.path("opened.txt"));
        const std::string opener = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_testhelper args \"" + opened + "\"";
        setenv("ORN_OPENER", opener.c_str(), 1);
    }
    // The environment belongs to the whole process, so the variable would otherwise reach the
    // tests that follow.
    ~PrintWorld() override { unsetenv("ORN_OPENER"); }
    int Print(long id, int viewer, char* target = nullptr) {
        std::unique_ptr<CIQueryPrint> print(Create<CIQueryPrint>("Pelliquin", "CQueryPrint"));
        EXPECT_NE(nullptr, print);
        sQuery q;
        q.ID = id;
        q.QueryType = 178;
        auto* list = new CDocShowArray;
        const int rc = print->PrintQuery(&q, list, nullptr, 1, target, 1, viewer, nullptr, nullptr);
        // The return value decides who owns the list: on 0 it is still the caller's and is deleted
        // here, otherwise the plug-in has taken it over and deleting it would free it twice.
        if (rc == 0) delete list;
        return rc;
    }
};

TEST_F(PrintWorld, TheAttachedFileIsUnpackedIntoTheMessagesFolderAndOpened) {
    const std::string payload = "%PDF-1.4 terms";
    // The name inside the archive climbs out of its folder. The file is expected as
    // Docs/<ID>/scan.pdf, so just the last part of the name may be used.
    sQuery q = test::AnswerRecord(0, 178, Block(178, "A=1") + "Mess=x^",
                                  {Counted(Zip("..\\docs\\scan.pdf", payload))});
    ASSERT_EQ(0, Receive("Pelliquin", q));
    // The handler is set before Print, because the dialog runs and closes inside PrintQuery.
    ui.onDialog(orn::msgs::IDD_CHOOSEDOC, [](test::Dialog& d) {
        EXPECT_EQ(CString("Сообщение по банковской гарантии"), d.text(orn::msgs::IDC_CHOOSE_MESSAGE));
        d.click(orn::msgs::IDC_CHOOSE_FILE);
        d.click(IDOK);
    });
    EXPECT_EQ(1, Print(q.ID, 1));
    const std::string file = Docs(std::to_string(q.ID) + "/scan.pdf");
    EXPECT_EQ(payload, Read(file));
    // An unpacked file must carry no execute permission, for owner, group or others.
    EXPECT_EQ(0, static_cast<int>(std::filesystem::status(file).permissions() &
                                  (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec)));
    // The viewer runs on its own: wait for what it writes.
    EXPECT_TRUE(test::WaitForText(opened, file, 60000));
    // The helper ends each argument with a zero byte; the exact match shows that the opener got
    // this one path and nothing more.
    EXPECT_EQ(file + '\0', Read(opened));
    // Cancelled: nothing more is shown.
    ui.onDialog(orn::msgs::IDD_CHOOSEDOC, [](test::Dialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(1, Print(q.ID, 1));
    // Printing to a file is the journal's own.
    char target[16] = {};
    // Returning 0 leaves the printing to the caller, and the list with it.
    EXPECT_EQ(0, Print(q.ID, 0, target));
    // A broken archive cannot be unpacked.
    std::ofstream(Docs(std::to_string(q.ID) + ".zip"), std::ios::trunc) << "not a zip";
    ui.onDialog(orn::msgs::IDD_CHOOSEDOC, [](test::Dialog& d) {
        d.click(orn::msgs::IDC_CHOOSE_FILE);
        d.click(IDOK);
    });
    ui.answer(IDOK);
    EXPECT_EQ(1, Print(q.ID, 1));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ("Невозможно распаковать вложенный файл.", ui.messages().back().text);
    EXPECT_EQ("Ошибка при просмотре вложенного файла", ui.messages().back().caption);
}

// The bank's archive that expands a thousand-fold is not unpacked onto the disk.
TEST_F(PrintWorld, AnArchiveThatExpandsAThousandFoldIsNotUnpacked) {
    // 8 << 20 is 8388608 spaces, 8 MiB that compress to a few kilobytes.
    sQuery q = test::AnswerRecord(0, 178, Block(178, "A=1") + "Mess=x^",
                                  {Counted(Zip("scan.pdf", std::string(8 << 20, ' ')))});
    // Receiving does not look at the expansion: the message is stored with its archive, and the
    // refusal comes when the user wants to open the file.
    ASSERT_EQ(0, Receive("Pelliquin", q));
    ui.onDialog(orn::msgs::IDD_CHOOSEDOC, [](test::Dialog& d) {
        d.click(orn::msgs::IDC_CHOOSE_FILE);
        d.click(IDOK);
    });
    ui.answer(IDOK);
    EXPECT_EQ(1, Print(q.ID, 1));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ("Невозможно распаковать вложенный файл.", ui.messages().back().text);
    // Nothing may remain on the disk, not even the beginning of the file.
    EXPECT_FALSE(std::filesystem::exists(Docs(std::to_string(q.ID) + "/scan.pdf")));
}

} // namespace
