// The card and RBS numbers request on its road: the user stores it through the
// form (ready to send, 17), the mail engine sends it to the bank on loopback,
// the bank answers with its list of cards, and the next session hands the
// answer to Morvique's exchange class, which stores it and makes the firm
// dictionary's cards the bank's list. An answer that cannot be taken in whole
// leaves nothing behind; the print groups the cards into the form's modules.
#include <filesystem>
#include <memory>

#include "../cards.h"
#include "../exchange.h"
#include "../queryprint.h"
#include "../requestform.h"
#include "dictionaries/pardoval/firm.h"
#include "docview/docshowarray.h"
#include "plugins/statements/Garvolt/tests/statement_road.h"

namespace {

// The exchange class as it finds a program folder without the dictionary's module.
class CNoDictionaryExchange : public morvique::CApplExchange {
protected:
    const char* FirmModule() const override { return "Nodictionary.dll"; }
};

const char* const kAnswer =
    "^Result=1^OwnerCard=Иванов И. И.^RBSNum=R1^CardNum=4111^Curr=933^StatusDesc=Активна^EMVType=2^NR_1D=5^"
    "AR_1D=100.50^OwnerCard=Петров П. П.^RBSNum=R2^EMVType=3^OwnerCard=Сидоров^RBSNum=R3^Note^";

struct CardRoad : statement_road::StatementRoad {
    CDtConstFirm firms;

    CardRoad() {
        Route(200);
        firms.SetConnect(&test::database());
        answer = [](long) -> statement_road::Attachments { return {{"cards.txt", kAnswer}}; };
    }
    void AddCardObject(const char* name) {
        sFirm object;
        object.DictType = morvique::kCardKind;
        object.Name = name;
        sExtParam p;
        p.ParamID = "FIO";
        p.Value = "старый";
        object.ExtParams.push_back(p);
        ASSERT_EQ(1, firms.Insert(&object));
    }
    std::vector<sFirm> Cards() {
        std::vector<sFirm> list;
        EXPECT_EQ(1, firms.GetList(list, morvique::kCardKind, 1));
        return list;
    }
    // The value stored for a card object's parameter ("<none>" when none is).
    static CString Param(sFirm& object, const char* id) {
        MarvoSql& sql = test::database();
        long obj = object.ID;
        sql.SetLangCmd(
            "SELECT Value FROM AddParams WHERE TypeObject = 7 AND ObjID = @Obj AND ParamID = @Param");
        sql.SetParam("@Obj", &obj);
        sql.SetParam("@Param", id);
        CString value = "<none>";
        char text[512] = {};
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Flush();
                sql.Bind(text, 511);
                while (sql.Fetch())
                    value = text;
            }
        return value;
    }
    // The answer as the mail engine hands it over: its text in the first attachment.
    static CLIENT_SQUERY::sQuery Message(long id, const std::string& text) {
        CLIENT_SQUERY::sQuery q;
        q.ID = id;
        q.QueryType = 200;
        q.Err.Status = 4;
        sInputParam attach(0, 0, "_AttachFile1", "");
        attach.Data = std::make_shared<const std::vector<unsigned char>>(text.begin(), text.end());
        q.InputParams.push_back(attach);
        return q;
    }
    long Count(const char* sql) { return test::CountRows(sql); }
};

TEST_F(CardRoad, TheRequestIsAnsweredStoredAndTheDictionaryMirrorsTheBanksCards) {
    for (const char* name : {"a", "b", "c", "d", "e"})
        AddCardObject(name);
    ui.onDialog(morvique::IDD_CARD_REQUEST, [](test::Dialog& d) {
        d.click(morvique::IDC_SORT_CURRENCY);
        d.click(IDOK);
    });
    long id = NewQuery("Res/Morvique.so", 200);
    ASSERT_GT(id, 0);
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = @QueryID AND "
                                 "NameParam = 'SortType' AND Value = '2'",
                                 &id));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQuery WHERE ID = @QueryID AND Status = 17", &id));

    RunSession(); // sends the request; the answer waits in the bank's mailbox
    ASSERT_EQ(1u, requests.size());
    RunSession(); // collects it

    EXPECT_EQ(15, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &id))
        << "every line, the one without \"=\" too";
    std::vector<sFirm> cards = Cards();
    ASSERT_EQ(3u, cards.size()) << "the two objects left over are deleted";
    EXPECT_EQ(CString("Карта №: R1"), cards[0].Name);
    EXPECT_EQ(CString("Иванов И. И."), Param(cards[0], "FIO"));
    EXPECT_EQ(CString("<none>"), Param(cards[0], "EMVType"))
        << "a parameter an old object lacks is left alone";
    EXPECT_EQ(CString("Карта №: R3"), cards[2].Name);
    EXPECT_TRUE(server.Mailbox().empty());
}

TEST_F(CardRoad, NewCardsGetEveryParameterAndTheChipKindAsText) {
    morvique::CApplExchange exchange;
    exchange.InitLibrary(&test::database());
    CLIENT_SQUERY::sQuery stored;
    stored.QueryType = 200;
    stored.Err.Status = 4;
    ASSERT_EQ(1, stored.Insert(&test::database(), 1));
    CLIENT_SQUERY::sQuery message = Message(stored.ID, kAnswer);
    ASSERT_EQ(EXCH_OK, exchange.Process(&message, nullptr, "")) << exchange.GetLastErrorText().GetString();
    EXPECT_EQ(4, message.Err.Status) << "the engine's status block comes back";
    std::vector<sFirm> cards = Cards();
    ASSERT_EQ(3u, cards.size());
    EXPECT_EQ(23, test::CountRows("SELECT count(*) FROM AddParams WHERE TypeObject = 7 AND ObjID = @QueryID",
                                  &cards[0].ID));
    EXPECT_EQ(CString("с чипом"), Param(cards[0], "EMVType"));
    EXPECT_EQ(CString(""), Param(cards[1], "EMVType"));
    EXPECT_EQ(CString("5"), Param(cards[0], "NR_1D"));
    EXPECT_EQ(CString("100.500000"), Param(cards[0], "AR_1D"));
    EXPECT_EQ(CString("933"), Param(cards[0], "Cur"));
}

// Answers that cannot be taken in whole: a broken request block, a card the
// dictionary refuses, the dictionary's module missing. Each is answered as a
// failure (21), and neither the query nor an answer line nor a card is kept.
TEST_F(CardRoad, AnAnswerThatCannotBeTakenInWholeLeavesNothing) {
    const std::string perSend =
        "^PER_SEND=1^QueryType=200^Acc=3012123456789^Params=SortType=1^^PER_SEND=0" + std::string(kAnswer);
    struct Case {
        const char* what;
        std::string text;
        std::function<void()> arrange{};
        std::function<void()> undo{};
        bool noDictionary = false;
    };
    const Case cases[] = {
        {"a request block that begins with its end", "^PER_SEND=0" + std::string(kAnswer), nullptr},
        {"a card the dictionary refuses", perSend,
         [this] {
             Sql("CREATE TEMP TRIGGER refuse_card BEFORE INSERT ON AnalyticCodes WHEN NEW.AnalyticType = "
                 "564 BEGIN SELECT RAISE(ABORT, 'refused'); END");
         },
         [this] { Sql("DROP TRIGGER refuse_card"); }},
        {"the dictionary's module missing", perSend, nullptr, nullptr, true},
    };
    const long queries = Count("SELECT count(*) FROM OrnQuery");
    const long answers = Count("SELECT count(*) FROM OrnQueryAnswer");
    for (const Case& c : cases) {
        if (c.arrange) c.arrange();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        morvique::CApplExchange own;
        CNoDictionaryExchange missing;
        morvique::CApplExchange& exchange = c.noDictionary ? missing : own;
        exchange.InitLibrary(&test::database());
        CLIENT_SQUERY::sQuery message = Message(0, c.text);
        EXPECT_EQ(EXCH_ERROR, exchange.Process(&message, nullptr, "")) << c.what;
        EXPECT_EQ(21, message.Err.Status) << c.what;
        EXPECT_FALSE(exchange.GetLastErrorText().IsEmpty()) << c.what;
        EXPECT_EQ(queries, Count("SELECT count(*) FROM OrnQuery")) << c.what;
        EXPECT_EQ(answers, Count("SELECT count(*) FROM OrnQueryAnswer")) << c.what;
        EXPECT_TRUE(Cards().empty()) << c.what;
        if (c.undo) c.undo();
    }
}

} // namespace

TEST(MorviqueCards, LinesBeforeTheFirstOwnerAndWithoutEqualsSetNothing) {
    const std::vector<CString> lines = {"RBSNum=X", "OwnerCard=  Иванов", "Note", "RBSNum=R1", "EMVType=2"};
    const std::vector<morvique::sCardInfo> cards = morvique::ReadCards(lines);
    ASSERT_EQ(1u, cards.size());
    EXPECT_STREQ("Иванов", cards[0].OwnerCard);
    EXPECT_STREQ("R1", cards[0].RBSNum);
    EXPECT_EQ(2, cards[0].EMVType);
}

TEST(MorviquePrint, CardsGoToTheirModulesAndTheChipJoinsTheState) {
    CDocShowArray values;
    for (const auto& [code, value] :
         std::vector<std::pair<const char*, const char*>>{{"-01", "200"},
                                                          {"Name", "Запрос"},
                                                          {"OwnerCard", "Иванов"},
                                                          {"StatusDesc", "Активна"},
                                                          {"EMVType", "2"},
                                                          {"NR_1D", "5"},
                                                          {"OwnerCard", "Петров"},
                                                          {"EMVType", "1"},
                                                          {"NR_1D", "7"},
                                                          {"TimeIn", "10:00"},
                                                          {"Sign", "подпись"}})
        values.Add(sItemDocShow(0, code, value));
    const orn::rtf::Modules m = morvique::CardReport(values);
    std::vector<std::string> names;
    for (const auto& module : m)
        names.push_back(module.name.GetString());
    EXPECT_EQ((std::vector<std::string>{"Docs", "CardInfo", "limit", "CardInfo", "limit", "enddocs"}), names);
    auto value = [&](size_t module, const char* gap) {
        for (const auto& [g, v] : m[module].gaps)
            if (g == gap) return std::string(v.GetString());
        return std::string("<none>");
    };
    EXPECT_EQ("с чипом / Активна", value(1, "StatusDesc"));
    EXPECT_EQ("1", value(3, "EMVType")) << "a card without a state keeps its chip kind as sent";
    EXPECT_EQ("10:00", value(0, "TimeIn"));
    EXPECT_EQ("10:00", value(4, "TimeIn"));
    EXPECT_EQ("подпись", value(5, "Sign"));
    EXPECT_EQ("", value(2, "Name"));
}
