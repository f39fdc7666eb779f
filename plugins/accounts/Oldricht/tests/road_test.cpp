// The account access change request on its whole road: the user marks the
// accounts in Oldricht's form, loaded by name as the journal loads it, and
// lets it go; the mail engine sends it to the bank on loopback, and the
// bank's answer comes back in the next session, where the engine's own answer
// storage files its lines (the type has no exchange class of its own).
#include "../oldrichtdlg.h"
#include "../resources.h"
#include "plugins/statements/Garvolt/tests/statement_road.h"

namespace {

struct AccessRoad : statement_road::StatementRoad {
    // The plain text of the request as the bank received it.
    std::string received;

    AccessRoad() {
        GetGlobalData()->IbanMode = 0;
        // The request travels as plain text in this set-up, so that the bank
        // reads its marks.
        Sql("UPDATE OrnQueryTypes SET MailCode = 'ACCESSREQ', ShortText3 = 'ACCESSANS', Option1 = 0, Option2 "
            "= 0 "
            "WHERE QueryType = 197");
        // The bank knows no access change request of its own: this one takes
        // it and answers, as a file of the answer.
        server.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 ||
                std::strcmp(code, "ACCESSREQ"))
                return;
            requests.push_back(raw);
            received = m.m_sBody.GetString();
            char subject[64];
            std::snprintf(subject, sizeof subject, "ACCESSANS %ld 1 0 0", id);
            server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                                 {{"answer.txt", "^Answer=Доступ изменен^Acc1=Пассивные^"}}));
        });
    }

    static std::vector<std::string> Rows(const std::string& sql) {
        MarvoSql& db = test::database();
        db.SetLangCmd(sql.c_str());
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

TEST_F(AccessRoad, TheMarkedAccountsReachTheBankAndItsAnswerLinesAreStored) {
    ui.onDialog(oldricht::IDD_OLDRICHT, [&](test::Dialog& d) {
        d.type(oldricht::IDC_CONTRACT, "Д-15");
        d.type(oldricht::IDC_CONTRACT_DATE, "01022025");
        auto* grid =
            dynamic_cast<oldricht::COldrichtWnd*>(CWnd::FromHandlePermanent(d.item(oldricht::IDC_GRID)));
        ASSERT_NE(nullptr, grid);
        grid->Toggle(2, 5); // the first account: passive operations
        d.click(IDOK);
    });
    const long id = NewQuery("Res/Oldricht.so", 197);
    ASSERT_GT(id, 0);
    long queryId = id;
    EXPECT_EQ(16, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &queryId));
    RunSession();
    EXPECT_TRUE(requests.empty()) << "a request not let go stays";
    // Let go to the bank, as the journal's "+" leaves it.
    Sql(("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(id)).c_str());

    RunSession(); // sends the request; the bank answers at once
    ASSERT_EQ(1u, requests.size());
    EXPECT_NE(std::string::npos, received.find("DogN=Д-15")) << received;
    EXPECT_NE(std::string::npos, received.find("_Table=NPP1=1~Acc1=")) << received;
    EXPECT_NE(std::string::npos, received.find("~IsActive=~IsPassive=X~IsBlck=~")) << received;
    RunSession(); // collects the answer

    EXPECT_TRUE(server.Mailbox().empty()) << "the answer is taken from the bank's mailbox";
    EXPECT_EQ(1, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &queryId));
    EXPECT_EQ((std::vector<std::string>{"Answer=Доступ изменен", "Acc1=Пассивные"}),
              Rows("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = " + std::to_string(id) +
                   " ORDER BY NumLine"));
}

} // namespace
