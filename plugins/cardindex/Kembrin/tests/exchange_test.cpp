// The bank's card-index messages as the mail engine hands them to Kembrin's
// exchange class: the class created by name from the module, a message record
// with its attachments, and what the database and the documents folder hold
// afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/carbonel/iban.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "testing/bank/statement_answer.h"
#include "cardtext.h"
#include "plugins/statements/Garvolt/tests/answer_exchange.h"

using CLIENT_SQUERY::sQuery;

namespace {

using kembrin_test::CardText;

// The IBAN look-up the exchange sees: every call is recorded; the accounts
// of "BY86ALFA" are known.
struct LookUp {
    static inline std::vector<std::pair<std::string, long>> calls;
    static int Find(const char* iban, const char*, long currency, sIBANNative& native, MarvoSql*) {
        calls.emplace_back(iban, currency);
        if (std::strncmp(iban, "BY86ALFA", 8) != 0) return 0;
        native.lCurrency = currency == 0 ? 933 : currency;
        native.lAccClient = 4242;
        native.lAccKey = 7;
        return 1;
    }
};

class CardIndexMessage : public plugtest::AnswerExchange {
protected:
    void SetUp() override {
        plugtest::AnswerExchange::SetUp();
        GetGlobalData()->CurrOfficer = 1;
        GetGlobalData()->IbanMode = 0;
        Open();
    }
    void TearDown() override {
        InstallLookUp(nullptr);
        GetGlobalData()->IbanMode = 0;
        plugtest::AnswerExchange::TearDown();
    }
    static void InstallLookUp(fpIBANNative lookUp) {
        const sIBANOptions options(SETUP_IBANS::GetDefaultFlags(), SETUP_IBANS::GetDefaultCountry(),
                                   SETUP_IBANS::GetDefaultBank());
        SETUP_IBANS setup(SETUP_IBANS::GetFormats(), options, SETUP_IBANS::GetNativeFormat(), lookUp,
                          nullptr);
    }
    void Open() { LoadExchange("CNBDocEx", "Res\\Kembrin.dll"); }
    // The bank-wide setting that tells how an account is given in IBAN mode.
    void AccountSetting(const char* name, BYTE open = 1) {
        sChoiceAnalytic a;
        a.AnalyticType = 810, a.AnalyticCode = 31, a.IsOpen = open;
        std::snprintf(a.AnalyticName, sizeof a.AnalyticName, "%s", name);
        if (a.Change(3810, sql) != 1) {
            ASSERT_EQ(1, a.Add(3810, sql));
        }
    }
    long SentRequest() { return Sent(900, "NBAcc", "99814"); }
    size_t DocsCount() {
        return std::distance(std::filesystem::directory_iterator(inst.path("Docs").GetString()),
                             std::filesystem::directory_iterator());
    }
};

TEST_F(CardIndexMessage, ClassInfoOffersTheClassByItsNameOnly) {
    CClassLoader other;
    EXPECT_EQ(0, other.LoadClass("CApplExchange", "Res\\Kembrin.dll"));
    EXPECT_EQ(CString(), exchange->GetErrorText(-1));
    EXPECT_EQ(CString("Выполнено успешно"), exchange->GetErrorText(0));
}

TEST_F(CardIndexMessage, PeriodicMessageBecomesAQueryWithItsAnswersAndFiles) {
    // The archive of the query whose ID is the officer's number is never touched.
    GetGlobalData()->CurrOfficer = 3;
    inst.writeFile("Docs/3.zip", "query 3's own archive");
    const std::string text = "^PER_SEND=1^QueryType=900^Acc=3012123456789^INPARAM=Date=05.03.2024^PER_SEND=0^"
                             "Doc=1;100.00^Doc=2;250.50^\r\n";
    sQuery msg = test::AnswerRecord(
        0, 900, text,
        {test::ArchiveAttachment("PK-new"), CardText("doc text", "../x"), CardText("plain", "list.txt")});
    msg.Err.Status = 4;
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, "")) << msg.Err.ErrorText.GetString();
    ASSERT_GT(msg.ID, 0);
    EXPECT_EQ(4, msg.Err.Status) << "the engine writes the status that came with the message";
    EXPECT_EQ((std::vector<std::string>{"Doc=1;100.00", "Doc=2;250.50"}), Lines(msg.ID));
    EXPECT_EQ("1/0/0", Header(msg.ID));
    sQuery stored;
    stored.ID = msg.ID;
    ASSERT_EQ(1, stored.Load(sql));
    EXPECT_EQ(900, stored.QueryType);
    EXPECT_EQ(3, stored.Officer);
    EXPECT_EQ(::Account("3012123456789").GetClient(), stored.Account.GetClient());
    ASSERT_EQ(1u, stored.InputParams.size());
    EXPECT_STREQ("Date", stored.InputParams[0].Name);
    EXPECT_EQ(CString("05.03.2024"), stored.InputParams[0].Value);
    // The archive under the new query's ID; the text files under their plain
    // names inside "Docs", without the name field.
    EXPECT_EQ("PK-new", Read(Docs(std::to_string(msg.ID) + ".zip")));
    EXPECT_EQ("query 3's own archive", Read(Docs("3.zip")));
    EXPECT_EQ("doc text", Read(Docs("x")));
    EXPECT_EQ("plain", Read(Docs("list.txt")));
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.folder().GetString()) + "/x"));
    EXPECT_EQ(4u, DocsCount());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CardIndexMessage, MessageForARequestKeepsItsTextWholeAndItsArchiveUnderTheID) {
    long id = SentRequest();
    sQuery msg = test::AnswerRecord(id, 900, "Result=no documents", {test::ArchiveAttachment("PK-req")});
    msg.Err.Status = 4;
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, ""));
    EXPECT_EQ((std::vector<std::string>{"Result=no documents"}), Lines(id));
    EXPECT_EQ("1/0/0", Header(id));
    EXPECT_EQ("PK-req", Read(Docs(std::to_string(id) + ".zip")));
}

TEST_F(CardIndexMessage, AttachmentsOutsideTheirBoundsAreRefusedAndTheOthersWritten) {
    long id = SentRequest();
    std::string shortText = test::AttachHead("TEXT", 500) + "abc" + std::string(17, '\0');
    std::string farArchive = test::ArchiveAttachment("PK");
    farArchive[4] = char(200); // the data offset beyond the attachment
    std::string noName = "TEXT";
    sQuery msg =
        test::AnswerRecord(id, 900, "^a=1^", {shortText, farArchive, noName, CardText("kept", "kept.txt")});
    ASSERT_EQ(EXCH_OK, exchange->Process(&msg, nullptr, ""));
    EXPECT_EQ((std::vector<std::string>{"a=1"}), Lines(id));
    EXPECT_EQ("kept", Read(Docs("kept.txt")));
    EXPECT_EQ(1u, DocsCount());
    // Told in the shared log, never in a box: the exchange may run unattended.
    EXPECT_TRUE(ui.boxes.empty());
    const std::string log = Read(std::string(inst.folder().GetString()) + "/error.log");
    size_t lines = 0;
    for (size_t at = log.find("CNBDocEx::Process"); at != std::string::npos;
         at = log.find("CNBDocEx::Process", at + 1))
        ++lines;
    EXPECT_EQ(3u, lines) << log;
}

TEST_F(CardIndexMessage, BrokenPeriodicBlocksStoreNothingAndAnswerTheirText) {
    const std::string params251 = "a=" + std::string(248, 'p') + "^";
    ASSERT_EQ(251u, params251.size());
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"^Doc=1^", "не найден обязательный блок \"PER_SEND=1\"."},
        {"^PER_SEND=1^QueryType900^Acc=1^INPARAM=^PER_SEND=0^", "нарушен формат блока \"PER_SEND=1\"."},
        {"^PER_SEND=1^QueryType=900^Acc1^INPARAM=^PER_SEND=0^", "нарушен формат блока \"PER_SEND=1\"."},
        {"^PER_SEND=1^QueryType=900^Acc=1^INPARAM=a=1^Doc=1^", "нарушен формат блока \"PER_SEND=1\"."},
        {"^PER_SEND=1^QueryType=900^Acc=1^INPARAM=" + params251 + "PER_SEND=0^Doc=1^",
         "нарушен формат блока \"PER_SEND=1\"."},
    };
    const long queries = Count("SELECT count(*) FROM OrnQuery");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sQuery msg = test::AnswerRecord(0, 900, c.text, {test::ArchiveAttachment("PK")});
        ASSERT_EQ(EXCH_ERROR, exchange->Process(&msg, nullptr, ""));
        EXPECT_EQ(21, msg.Err.Status);
        EXPECT_EQ(CString("Ошибка: ") + c.error, msg.Err.ErrorText);
        EXPECT_EQ(msg.Err.ErrorText, exchange->GetLastErrorText());
    }
    EXPECT_EQ(queries, Count("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(0u, DocsCount()) << "an archive without its query goes";
}

TEST_F(CardIndexMessage, AFailedStoreLeavesNoQueryAndIsAnswered) {
    // The database refuses the answer line after the query and its header were written.
    ASSERT_EQ(1, Exec("CREATE TRIGGER NoAnswers BEFORE INSERT ON OrnQueryAnswer BEGIN SELECT RAISE(ABORT, "
                      "'refused'); END"));
    const long queries = Count("SELECT count(*) FROM OrnQuery");
    const std::string text = "^PER_SEND=1^QueryType=900^Acc=3012123456789^INPARAM=^PER_SEND=0^Doc=1^";
    sQuery msg = test::AnswerRecord(0, 900, text, {test::ArchiveAttachment("PK")});
    msg.Err.Status = 4;
    EXPECT_EQ(EXCH_ERROR, exchange->Process(&msg, nullptr, ""));
    EXPECT_EQ(21, msg.Err.Status);
    EXPECT_FALSE(msg.Err.ErrorText.IsEmpty());
    EXPECT_EQ(queries, Count("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(0u, DocsCount());
}

TEST_F(CardIndexMessage, IbanAccountsAreLookedUpWithTheCurrencyTheSettingAllows) {
    GetGlobalData()->IbanMode = 1;
    InstallLookUp(&LookUp::Find);
    LookUp::calls.clear();
    auto periodic = [&](const std::string& acc) {
        sQuery msg = test::AnswerRecord(
            0, 900, "^PER_SEND=1^QueryType=900^Acc=" + acc + "^INPARAM=^PER_SEND=0^Doc=1^");
        EXCH_RETURN rc = exchange->Process(&msg, nullptr, "");
        return std::make_pair(rc, msg);
    };
    // No setting: the currency after "_" counts; the same account and
    // currency again is not looked up a second time.
    auto [rc1, first] = periodic("BY86ALFA30120000000000000933_933");
    ASSERT_EQ(EXCH_OK, rc1) << first.Err.ErrorText.GetString();
    EXPECT_EQ(4242, first.Account.GetClient());
    EXPECT_EQ(933, first.Curr);
    EXPECT_EQ(EXCH_OK, periodic("BY86ALFA30120000000000000933_933").first);
    ASSERT_EQ(1u, LookUp::calls.size());
    EXPECT_EQ(933, LookUp::calls[0].second);
    // A text of 27 characters is no IBAN: nothing is looked up, and it names
    // no account of the client's, so nothing is stored.
    auto [rc2, shortAcc] = periodic("BY86ALFA3012000000000000093");
    EXPECT_EQ(EXCH_ERROR, rc2);
    EXPECT_NE(-1, shortAcc.Err.ErrorText.Find("которого нет у клиента"));
    EXPECT_EQ(1u, LookUp::calls.size());
    // An account the look-up does not know names itself, the type and ID 0.
    auto [rc3, unknown] = periodic("BY11ALFA30120000000000000840_840");
    EXPECT_EQ(EXCH_ERROR, rc3);
    EXPECT_EQ(
        CString("ERROR: Не найден идентификатор счета BY11ALFA30120000000000000840. Запрос: 900, ID: 0\r\n"),
        unknown.Err.ErrorText);
    // Setting "1": the currency is left out of the look-up.
    AccountSetting("1");
    Open();
    LookUp::calls.clear();
    EXPECT_EQ(EXCH_OK, periodic("BY86ALFA30120000000000000978_840").first);
    ASSERT_EQ(1u, LookUp::calls.size());
    EXPECT_EQ(0, LookUp::calls[0].second);
}

TEST_F(CardIndexMessage, TheAccountSettingDecidesWhetherTheCurrencyCounts) {
    struct Case {
        const char* name;
        BYTE open;
        long flag; // the currency left out when 1
        const char* iban;
    } cases[] = {{"2", 1, 0, "BY86ALFA30120000000000000001"},
                 {"1", 1, 1, "BY86ALFA30120000000000000002"},
                 {"1", 0, 0, "BY86ALFA30120000000000000003"}}; // a closed code changes nothing
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountSetting(c.name, c.open);
        Open();
        // The flag shows in the look-up's currency.
        GetGlobalData()->IbanMode = 1;
        InstallLookUp(&LookUp::Find);
        LookUp::calls.clear();
        sQuery msg = test::AnswerRecord(
            0, 900, std::string("^PER_SEND=1^QueryType=900^Acc=") + c.iban + "_978^INPARAM=^PER_SEND=0^");
        exchange->Process(&msg, nullptr, "");
        ASSERT_EQ(1u, LookUp::calls.size());
        EXPECT_EQ(c.flag ? 0 : 978, LookUp::calls[0].second);
    }
}

} // namespace
