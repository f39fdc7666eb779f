// The IBAN account request on its whole road: the user stores it through
// Nestoral's form, loaded by name as the journal loads it; the mail engine
// sends it to the bank on loopback; the bank's answer with its account list
// comes back in the next session, and the module's exchange class stores its
// lines and replaces the correspondence of old accounts to IBANs.
#include "../resources.h"
#include "plugins/statements/Garvolt/tests/statement_road.h"

namespace {

struct IbanRoad : statement_road::StatementRoad {
    // The text the bank answers the request with.
    std::string answerText;

    IbanRoad() {
        GetGlobalData()->IbanMode = 0;
        GetGlobalData()->NatCurrency = 933;
        Sql("UPDATE OrnQueryTypes SET MailCode = 'IBANREQ', ShortText3 = 'IBANANS', Option1 = 1, Option2 = 0 "
            "WHERE QueryType = 193");
        Sql("INSERT INTO OrnAccIBAN(IBAN, AccBalance, AccClient, AccKey, Curr, IsBYB) VALUES "
            "('BY00DEMO30120000000001000933', 3012, 1, 0, 933, 1)");
        // The bank knows no IBAN request of its own: this one answers it with
        // the text the test gives, as a file of the answer.
        server.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 ||
                std::strcmp(code, "IBANREQ"))
                return;
            requests.push_back(raw);
            char subject[64];
            std::snprintf(subject, sizeof subject, "IBANANS %ld 1 0 0", id);
            server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                                 {{"answer.txt", answerText}}));
        });
    }

    static std::vector<std::string> Rows(const char* sql) {
        MarvoSql& db = test::database();
        db.SetLangCmd(sql);
        std::vector<std::string> out;
        if (db.Send())
            while (db.Exec()) {
                if (db.ResType != CS_ROW_RESULT) continue;
                char text[512] = {};
                db.Flush();
                db.Bind(text, 500);
                while (db.Fetch())
                    out.emplace_back(text);
            }
        return out;
    }
};

TEST_F(IbanRoad, TheBanksAccountListReplacesTheCorrespondenceAfterTheNextSession) {
    ui.onDialog(nestoral::IDD_IBAN_REQUEST, [](test::Dialog& d) { d.click(IDOK); });
    const long id = NewQuery("Res/Nestoral.so", 193);
    ASSERT_GT(id, 0);
    long queryId = id;
    EXPECT_EQ(17, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &queryId));
    answerText = "^Answer=Запрос обработан^AccSepl=1"
                 "^CurCode1=933^OldInit1=3012123456789^IBAN1=BY71DEMO30120012345678900933^IsOpen1=1"
                 "^CurCode1=840^OldInit1=3600000000071^IBAN1=BY12DEMO36000000000007100840^IsOpen1=1^";

    RunSession(); // sends the request; the bank answers at once
    ASSERT_EQ(1u, requests.size());
    // Until the answer is in, the old correspondence stands.
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccIBAN"));
    RunSession(); // collects the answer

    EXPECT_TRUE(server.Mailbox().empty()) << "the answer is taken from the bank's mailbox";
    EXPECT_EQ(1, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &queryId));
    EXPECT_EQ(
        (std::vector<std::string>{"Answer=Запрос обработан", "AccSepl=1"}),
        Rows(("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = " + std::to_string(id) +
              " AND (OutputParam LIKE 'Answer=%' OR OutputParam LIKE 'AccSepl=%') ORDER BY OutputParam DESC")
                 .c_str()));
    EXPECT_EQ(
        (std::vector<std::string>{"3012 12345678 9 BY71DEMO30120012345678900933 933 1",
                                  "3600 7 1 BY12DEMO36000000000007100840 840 0"}),
        Rows("SELECT AccBalance || ' ' || AccClient || ' ' || AccKey || ' ' || IBAN || ' ' || Curr || ' ' "
             "|| IsBYB FROM OrnAccIBAN ORDER BY AccBalance"));
}

} // namespace
