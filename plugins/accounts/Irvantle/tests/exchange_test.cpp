// The account request's exchange classes on both sides, and the writing of
// received accounts into the registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>

#include "../exchange.h"
#include "../importdlg.h"
#include "../newacc.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "pluginlib/squery.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "testing/bank/statement_answer.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using namespace irvantle;

// The members are built before the constructor body, so the installation already stands when the
// body takes the database connection. Each test gets a fresh fixture object, while the connection
// pointer and IbanMode are globals that outlive it.
struct AccountsWorld : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;

    AccountsWorld() {
        MainConnection = &test::database();
        // Reset here because IbanMode is process-wide: a value set by one test would otherwise
        // decide how the next one reads its accounts.
        GetGlobalData()->IbanMode = 0;
    }

    // ASSERT_EQ leaves only this helper. When a statement fails, the test is marked failed but the
    // calling test body runs on.
    void Sql(const std::string& text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text.c_str());
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }

    // Binary mode keeps zero bytes and line ends as written, which the exact comparisons need. A
    // file that cannot be opened yields an empty string, so it still differs from a file holding
    // one zero byte.
    static std::string Read(const CString& path) {
        std::ifstream f(orn::path::NativeString(path), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // A stored account request with its file parameter.
    long StoredRequest(const char* file, long status = 17) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 196;
        q.Err.Status = status;
        q.AddParam(sInputParam(0, 0, "Num", "5"));
        q.AddParam(sInputParam(0, 0, "FileFromBank", file));
        // EXPECT and not ASSERT, since a gtest ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(1, q.Insert(MainConnection, 1));
        return q.ID;
    }
};

// The bank's side: what one request prepares, by what the bank keeps.
TEST_F(AccountsWorld, TheBankPreparesItsAnswerByTheAccountsItKeeps) {
    // Both accounts below belong to client 1, so request 2 finds none, and request 9 is left out
    // on purpose. The names in the answer are balance, client padded to eight digits, and key:
    // 3600, 7 and 1 give 3600000000071.
    Sql("INSERT INTO BankAccountRequests(ID, ClientID) VALUES (1, 1), (2, 2)");
    Sql("INSERT INTO BankAccounts(ClientID, AccBalance, AccClient, AccKey, RubVal, IsOpen) VALUES "
        "(1, 3012, 12345678, 9, 0, 1), (1, 3600, 7, 1, 1, 0)");
    // A clientQuery of 0 stands for a request without a query on the client's side. It gets a
    // message only when there are accounts to send: row three has one, row four none, while row
    // two is told of its empty result because it has query 41. A null answer means the text is not
    // compared.
    struct Case {
        long request, clientQuery;
        bool typeReq2;
        EXCH_RETURN result;
        long status;
        size_t messages;
        const char* answer;
    } cases[] = {
        {1, 40, false, 0, 30, 1, "Запрос обработан"},
        {2, 41, false, 0, 12, 1, "По запросу не принято ни одного счета"},
        {1, 0, true, 0, 30, 1, "Добавлен(ы) счет(а): 3012123456789, 3600000000071"},
        {2, 0, false, 0, 12, 0, "По запросу не принято ни одного счета"},
        {9, 42, false, 1, 5, 0, nullptr}, // a request the bank does not know
    };
    for (const Case& c : cases) {
        // Gives a distinct number per row: request 1 with query 40 shows as 140, request 9 with
        // query 42 as 942.
        SCOPED_TRACE(c.request * 100 + c.clientQuery);
        CAccExchange bank;
        bank.InitLibrary(&test::database());
        sBankQuery rq;
        rq.RequestID = c.request, rq.ClientQueryID = c.clientQuery, rq.QueryType = 196;
        rq.Account = Account(3012, 12345678, 9);
        if (c.typeReq2) rq.Params.emplace_back(0, 0, "TypeReq", "2");
        sQueryType type;
        std::snprintf(type.MailCode, sizeof type.MailCode, "ACCANS");
        EXPECT_EQ(c.result, bank.Process(&rq, &type, ""));
        EXPECT_EQ(c.status, rq.Status);
        if (c.answer) {
            EXPECT_EQ(CString(c.answer), CString(rq.AnswerText));
        }
        // The failure must be told twice with the same text: in the request record and through
        // GetLastErrorText.
        if (c.result != 0) {
            EXPECT_EQ(1, rq.ErrorType);
            EXPECT_EQ(CString(rq.AnswerText), bank.GetLastErrorText());
        }
        std::vector<CString> to;
        bank.GetRecipients(to);
        // ASSERT, because the calls below ask for message 0 and must not run when the number of
        // messages is wrong.
        ASSERT_EQ(c.messages, to.size());
        if (!c.messages) continue;
        CString subject;
        // The mail code, the client's query number and the status make the subject: the first row
        // gives "ACCANS 40 30-0-0".
        subject.Format("ACCANS %ld %ld-0-0", c.clientQuery, c.status);
        EXPECT_EQ(subject, bank.GetEMailSubject(0));
        const CString body = bank.GetEMailBody(0);
        // Compares two truth values: the body must open with the eleven characters "^PER_SEND=1"
        // exactly when the client has no query of its own, and must not otherwise.
        EXPECT_EQ(c.clientQuery == 0, body.Left(11) == "^PER_SEND=1");
        EXPECT_NE(-1, body.Find(CString("^Answer=") + c.answer + "^"));
        EXPECT_EQ(c.status == 30 ? 1 : 0, bank.GetEMailAttachCount(0));
        if (c.status != 30) continue;
        // The attachment is fetched in steps: a null buffer asks for the size, a buffer one byte
        // short must be refused, and the full size succeeds. The short size sits in its own
        // variable so that the refused call cannot disturb the real one.
        long size = 0;
        EXPECT_EQ(0, bank.GetEMailAttachment(0, 0, nullptr, &size));
        std::vector<BYTE> bytes(size);
        long small = size - 1;
        EXPECT_EQ(EXCH_BUFFER_SIZE, bank.GetEMailAttachment(0, 0, bytes.data(), &small));
        // The size includes a closing zero byte, which the next lines rely on when they read the
        // buffer as a C string.
        ASSERT_EQ(0, bank.GetEMailAttachment(0, 0, bytes.data(), &size));
        EXPECT_EQ(0, bytes.back());
        // Two levels of the same text format: the field AccountsBank holds a whole exchange text,
        // and that text has one AccRecord block per account. Two blocks are expected, so the
        // account with IsOpen 0 is sent as well.
        CTextExchange outer(reinterpret_cast<const char*>(bytes.data()));
        CString accounts;
        outer.GetOptField("AccountsBank", accounts);
        CTextExchange inner(accounts), block;
        int blocks = 0;
        for (int more = inner.FindFirstBlock("AccRecord", block); more == 1;
             more = inner.FindNextBlock(block))
            ++blocks;
        EXPECT_EQ(2, blocks);
    }
}

TEST(AccountList, AnAnswerLineNamesAtMost222CharactersOfAccounts) {
    CTextExchange inner;
    for (long i = 0; i < 20; ++i) {
        CTextExchange rec;
        rec.AddField("AccBal", 3012L), rec.AddField("AccPer", i), rec.AddField("AccKey", 1L);
        inner.AddField("AccRecord", rec.GetDataBuffer());
    }
    // An account takes 13 characters and its separator 2, so twenty need 298. The result is 222
    // characters plus "...", 225 in all; fourteen accounts with separators fill 210, so the cut
    // falls inside the fifteenth.
    const CString list = CAccExchange::AddedAccountsList(inner.GetDataBuffer());
    EXPECT_EQ(225, list.GetLength());
    EXPECT_EQ("...", list.Right(3));
    // 28 characters are two accounts and the separator between them: 13 + 2 + 13.
    EXPECT_EQ("3012000000001, 3012000000011", list.Left(28));
}

// The client's side: a request of the bank's own becomes a query whose file
// is named after its new number; the accounts go into that file.
TEST_F(AccountsWorld, ARequestOfTheBanksOwnBecomesAQueryWhoseFileGetsTheAccounts) {
    // The test checks the growth from this count, so queries already in the database do not
    // matter.
    const long before = test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 196");
    CTextExchange rec, inner, outer;
    // Built from the inside out, as the receiver unpacks it: the record goes into the list, the
    // list into AccountsBank. The three numbers make account 3014222222225.
    rec.AddField("AccBal", 3014L), rec.AddField("AccPer", 22222222L), rec.AddField("AccKey", 5L);
    inner.AddField("AccRecord", rec.GetDataBuffer());
    outer.AddOptField("AccountsBank", inner.GetDataBuffer());
    // The part between PER_SEND=1 and PER_SEND=0 describes the query to create, the rest is the
    // answer to it. Num=0 and FileFromBank=x are sent only to be replaced, as the checks on num
    // and file show.
    const std::string body =
        "^PER_SEND=1^QueryType=196^Acc=3012123456789_7^INPARAM=^Num=0^FileFromBank=x^TypeReq=2^"
        "PER_SEND=0^Time=1.01.2025 10:00:00^Answer=Добавлен(ы) счет(а): 3014222222225^";
    // Query ID 0 says that the client has no such query yet; Process must store one and put its ID
    // into the record.
    CLIENT_SQUERY::sQuery q = test::AnswerRecord(0, 196, outer.GetDataBuffer().GetString(), {}, body);
    q.Err.Status = 30;
    CClAccExchange ex;
    ex.InitLibrary(&test::database());
    ASSERT_EQ(0, ex.Process(&q, nullptr, "")) << Cp1251ToUtf8(ex.GetLastErrorText());
    EXPECT_EQ(30, q.Err.Status);
    ASSERT_GT(q.ID, 0);
    EXPECT_EQ(before + 1, test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 196"));
    CString num, file;
    q.GetParam("Num", num);
    q.GetParam("FileFromBank", file);
    EXPECT_NE("0", num);
    EXPECT_EQ(CString(".\\TXT\\Accs") + num + ".dat", file);
    long id = q.ID;
    EXPECT_EQ(2, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &id));
    // CountRows gives back the selected value, so this compares the stored Status itself: the row
    // has 1 while the record in memory keeps 30.
    EXPECT_EQ(1, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id));
    const std::string written = Read(ReceivedFilePath(file));
    // Only the value of AccountsBank reaches the file, without the outer text around it, and one
    // zero byte ends it.
    EXPECT_EQ(std::string(inner.GetDataBuffer().GetString()) + '\0', written);
}

TEST_F(AccountsWorld, AnAnswerWithAccountsNeedsItsAttachmentAndFile) {
    const long id = StoredRequest(".\\TXT\\Accs5.dat");
    {
        // Without "AccountsBank" the file holds one zero byte.
        CLIENT_SQUERY::sQuery q = test::AnswerRecord(id, 196, "^Answer=ok^");
        q.Err.Status = 30;
        CClAccExchange ex;
        ex.InitLibrary(&test::database());
        // The path is taken from the record: the stored request has this parameter too, yet the
        // block below, which leaves it out of the record, fails.
        q.InputParams.emplace_back(id, 0, "FileFromBank", ".\\TXT\\Accs5.dat");
        ASSERT_EQ(0, ex.Process(&q, nullptr, ""));
        EXPECT_EQ(std::string(1, '\0'), Read(ReceivedFilePath(".\\TXT\\Accs5.dat")));
    }
    {
        // An answer with accounts but no file to put them in fails, told in the record.
        CLIENT_SQUERY::sQuery q = test::AnswerRecord(id, 196, "^Answer=ok^");
        q.Err.Status = 30;
        CClAccExchange ex;
        ex.InitLibrary(&test::database());
        EXPECT_EQ(1, ex.Process(&q, nullptr, ""));
        EXPECT_EQ(21, q.Err.Status);
        EXPECT_NE(-1, q.Err.ErrorText.Find("не найдена информация c данными"));
    }
}

// The currency follows byb: 933 for a nonzero value, the default included, and 0 otherwise.
sAccRecord Received(const char* account, long open, long byb = 1) {
    sAccRecord r;
    r.iban.Set(account);
    r.account = Account(account);
    r.isOpen = open, r.isBYB = byb, r.currency = byb ? 933 : 0;
    return r;
}

// Writing received accounts is all or nothing, and nothing received changes
// nothing, whatever the options.
TEST_F(AccountsWorld, ReceivedAccountsAreWrittenWhollyOrNotAtAll) {
    CAccStorage storage;
    storage.SetConnection(nullptr, &test::database());
    // Open and closed accounts are listed by separate filters, so the whole registry takes two
    // calls. List refills part, which is why its rows are moved on before the next call.
    auto registry = [&] {
        std::vector<sAccRecord> all, part;
        for (long open : {1L, 0L}) {
            EXPECT_EQ(1, storage.List(part, CAccStorage::Filter(-1, 0, open)));
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    std::vector<sAccRecord> reg = registry();
    ASSERT_EQ(1u, reg.size());
    AccountMerge closeAll;
    closeAll.closeAll = true;
    std::vector<sAccRecord> none;
    EXPECT_EQ(1, closeAll.Apply(storage, reg, none));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE IsOpen = 1"));

    // The second account cannot be stored: the first is not kept either.
    std::vector<sAccRecord> received = {Received("3014222222225", 1), Received("12", 1)};
    EXPECT_NE(1, AccountMerge{}.Apply(storage, reg, received));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccounts"));

    received = {Received("3014222222225", 1), Received("3012123456789", 0)};
    reg = registry();
    // Succeeds with closeAll set: the new account 3014 ends up open, and 3012, received with
    // isOpen 0, is in the registry as closed.
    EXPECT_EQ(1, closeAll.Apply(storage, reg, received));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3014 AND IsOpen = 1"));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3012 AND IsOpen = 0"));
}

// The processor marks the request processed only when every account is stored.
TEST_F(AccountsWorld, TheNewAccountProcessorStoresAllOrLeavesTheRequestWaiting) {
    const CString file = inst.path("TXT/Accs5.dat");
    // An output stream does not create directories; without this the file would silently not be
    // written.
    std::filesystem::create_directories(std::string(inst.path("TXT").GetString()));
    // Cuts the 13 digits into fields of 4, 8 and 1: "3014222222225" becomes 3014, 22222222 and 5.
    auto write = [&](std::vector<std::string> accounts) {
        CTextExchange inner;
        for (const std::string& a : accounts) {
            CTextExchange rec;
            rec.AddField("AccBal", std::atol(a.substr(0, 4).c_str()));
            rec.AddField("AccPer", std::atol(a.substr(4, 8).c_str()));
            rec.AddField("AccKey", std::atol(a.substr(12).c_str()));
            rec.AddField("RubVal", "0");
            rec.AddField("IsOpen", "1");
            inner.AddField("AccRecord", rec.GetDataBuffer());
        }
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a processor reads it. A second call replaces the earlier content.
        std::ofstream(orn::path::NativeString(file), std::ios::binary)
            << inner.GetDataBuffer().GetString() << '\0';
    };
    long id = StoredRequest(".\\TXT\\Accs5.dat", 30);
    std::vector<CParam> params = {{"", "FileFromBank", "C(255)", ".\\TXT\\Accs5.dat"}};
    // The database refuses the second account: the first is not kept either.
    Sql("CREATE TRIGGER Refuse3999 BEFORE INSERT ON OrnAccounts WHEN NEW.AccBalance = 3999 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    write({"3014222222225", "3999000000011"});
    {
        CNewAccProcessor p(&params, id, nullptr);
        CString text;
        p.GetNewAccountsText(text);
        // One line per account, the client number padded to eight digits, with a line break
        // between lines and none after the last.
        EXPECT_EQ(CString("3014 22222222 5 - рубли\r\n3999 00000001 1 - рубли"), text);
        EXPECT_NE(1, p.AddAccounts());
    }
    EXPECT_EQ(30, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id));
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3014"));
    write({"3014222222225", "3012123456789"});
    {
        CNewAccProcessor p(&params, id, nullptr);
        // Called without GetNewAccountsText before it: storing the accounts does not depend on
        // showing them first.
        EXPECT_EQ(1, p.AddAccounts());
    }
    EXPECT_EQ(12, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3014"));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3012"));
}

} // namespace

namespace {

// The file of received accounts as each class writes it: the variant puts the
// passport data after the accounts, one zero byte closing both.
TEST_F(AccountsWorld, TheVariantWritesThePassportDataAfterTheAccounts) {
    const long id = StoredRequest(".\\TXT\\Accs5.dat");
    CTextExchange rec, accounts;
    rec.AddField("AccBal", 3014L), rec.AddField("AccPer", 22222222L), rec.AddField("AccKey", 5L);
    accounts.AddField("AccRecord", rec.GetDataBuffer());
    CTextExchange passport;
    passport.AddField("PassportUNN", "190000020");
    const std::string a = accounts.GetDataBuffer().GetString(), p = passport.GetDataBuffer().GetString();
    struct Case {
        bool variant, withAccounts;
        std::string file;
    } cases[] = {
        {false, true, a + '\0'},
        {true, true, a + p + '\0'},
        {true, false, p + '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CTextExchange outer;
        if (c.withAccounts) outer.AddOptField("AccountsBank", accounts.GetDataBuffer());
        // The passport data is sent in every case, so the first one also proves that the plain
        // class leaves it out of the file.
        outer.AddOptField("PassportRecord", passport.GetDataBuffer());
        CLIENT_SQUERY::sQuery q = test::AnswerRecord(id, 196, outer.GetDataBuffer().GetString());
        q.Err.Status = 30;
        q.InputParams.emplace_back(id, 0, "FileFromBank", ".\\TXT\\Accs5.dat");
        // Held through the base class, so the choice of what to write has to come from the
        // object's own type.
        std::unique_ptr<CClAccExchange> ex(c.variant ? new CClAccExchangeZelvar : new CClAccExchange);
        ex->InitLibrary(&test::database());
        ASSERT_EQ(0, ex->Process(&q, nullptr, "")) << Cp1251ToUtf8(ex->GetLastErrorText());
        // The cases share one path, and the third file is shorter than the second. Exact equality
        // therefore also shows that the file is replaced, with nothing left over from the case
        // before.
        EXPECT_EQ(c.file, Read(ReceivedFilePath(".\\TXT\\Accs5.dat")));
    }
}

// The message text comes from a body of three characters or more; a shorter
// body leaves the first attachment's text.
TEST_F(AccountsWorld, AShortBodyLeavesTheAttachmentsText) {
    const long id = StoredRequest(".\\TXT\\Accs5.dat");
    long queryId = id;
    // Two cases on either side of the limit: "b^" has two characters and loses to the attachment,
    // "bo^" has three and wins. The separators do not become part of the stored line.
    struct Case {
        const char* body;
        const char* line;
    } cases[] = {{"b^", "fromAttachment"}, {"bo^", "bo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Both cases answer the same query, so rows of the first would spoil the counts of the
        // second.
        Sql("DELETE FROM OrnQueryAnswer");
        CLIENT_SQUERY::sQuery q = test::AnswerRecord(id, 196, "^fromAttachment^", {}, c.body);
        // With status 12 Process succeeds although the record has no FileFromBank; status 30 would
        // need it.
        q.Err.Status = 12;
        CClAccExchange ex;
        ex.InitLibrary(&test::database());
        ASSERT_EQ(0, ex.Process(&q, nullptr, ""));
        // One row for the query and one row with the expected text: together they rule out that
        // both texts were stored.
        EXPECT_EQ(1,
                  test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &queryId));
        EXPECT_EQ(1, test::CountRows(("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = '" +
                                      std::string(c.line) + "'")
                                         .c_str()));
    }
}

// The look-up is installed as a plain function pointer and cannot carry state, so the identifiers
// it was asked for are gathered in a static list.
struct IbanLookUp {
    static inline std::vector<long> identifiers;
    static int Find(const char* iban, const char*, long identifier, sIBANNative& native, MarvoSql*) {
        identifiers.push_back(identifier);
        // Identifier 0 is answered with 933 and another one with itself, so the result tells how
        // the question was put. The fixed client 4242 marks an account that came from here.
        native.lCurrency = identifier == 0 ? 933 : identifier;
        native.lAccClient = 4242;
        native.lAccKey = 7;
        return 1;
    }
    // Constructing SETUP_IBANS is what installs the look-up, and it stays in force after the local
    // object is gone. The other settings are read from the current setup and handed back, so they
    // stay as they were.
    static void Install(fpIBANNative lookUp) {
        const sIBANOptions options(SETUP_IBANS::GetDefaultFlags(), SETUP_IBANS::GetDefaultCountry(),
                                   SETUP_IBANS::GetDefaultBank());
        SETUP_IBANS setup(SETUP_IBANS::GetFormats(), options, SETUP_IBANS::GetNativeFormat(), lookUp,
                          nullptr);
    }
};

// The account identifier of a request the bank makes: kept as sent outside
// IBAN mode; in IBAN mode the bank setting 31, open and other than "2", makes
// the IBAN's look-up go without it.
TEST_F(AccountsWorld, TheBankSetting31DecidesWhetherTheAccountIdentifierIsLookedUp) {
    // The number after "_" is the identifier sent. With the setting "1" open, an IBAN is looked up
    // twice with 0 and ends with 933, while an account that is no IBAN is not looked up and ends
    // with 0. Without the setting that same account keeps its 978.
    struct Case {
        long ibanMode;
        const char* setting; // null: none
        BYTE open;
        const char* account;
        std::vector<long> lookedUp;
        long identifier;
    } cases[] = {
        {0, nullptr, 1, "3012123456789_7", {}, 7},
        {1, nullptr, 1, "BY86ALFA30120000000000000001_978", {978}, 978},
        {1, "2", 1, "BY86ALFA30120000000000000002_978", {978}, 978},
        {1, "1", 0, "BY86ALFA30120000000000000003_978", {978}, 978},
        {1, "1", 1, "BY86ALFA30120000000000000004_978", {0, 0}, 933},
        {1, "1", 1, "3012123456789_978", {}, 0},
        {1, nullptr, 1, "3012123456789_978", {}, 978},
    };
    IbanLookUp::Install(&IbanLookUp::Find);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + (c.setting ? c.setting : "-"));
        GetGlobalData()->IbanMode = c.ibanMode;
        // Clears the setting of the case before; rows with a null setting depend on finding none.
        Sql("DELETE FROM AnalyticCodes WHERE AnalyticType = 810 AND AnalyticCode = 31");
        if (c.setting) {
            sChoiceAnalytic a;
            a.AnalyticType = 810, a.AnalyticCode = 31, a.IsOpen = c.open;
            std::snprintf(a.AnalyticName, sizeof a.AnalyticName, "%s", c.setting);
            ASSERT_EQ(1, a.Add(3810, &test::database()));
        }
        // The list is static and keeps growing, so it is emptied just before the Process call
        // whose look-ups are to be counted.
        IbanLookUp::identifiers.clear();
        CLIENT_SQUERY::sQuery q = test::AnswerRecord(0, 196,
                                                     std::string("^PER_SEND=1^QueryType=196^Acc=") +
                                                         c.account + "^INPARAM=^PER_SEND=0^Answer=ok^");
        q.Err.Status = 12;
        CClAccExchange ex;
        ex.InitLibrary(&test::database());
        ASSERT_EQ(0, ex.Process(&q, nullptr, "")) << Cp1251ToUtf8(ex.GetLastErrorText());
        // Comparing whole lists checks the number of look-ups and their order along with the
        // values.
        EXPECT_EQ(c.lookedUp, IbanLookUp::identifiers);
        EXPECT_EQ(c.identifier, q.Curr);
        if (!c.lookedUp.empty()) {
            EXPECT_EQ(4242, q.Account.GetClient());
        }
    }
    // The look-up and IbanMode are both process-wide; left in place, they would steer the tests
    // that run afterwards.
    IbanLookUp::Install(nullptr);
    GetGlobalData()->IbanMode = 0;
}

} // namespace
