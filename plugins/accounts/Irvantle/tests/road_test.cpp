// The account request on its whole road: the user stores it through
// Irvantle's form, the mail engine sends it to the bank on loopback, the
// bank's side of the module prepares the answer from the bank's accounts of
// the client, the next session hands it to the client's exchange class, and
// the accounts it brings are applied through the bank answer import dialog.
#include <filesystem>

#include "../exchange.h"
#include "../resources.h"
#include "plugins/statements/Garvolt/tests/statement_road.h"

namespace {

using irvantle::CAccExchange;
using irvantle::sBankQuery;

std::string Text(const char* sql) {
    MarvoSql& db = test::database();
    db.SetLangCmd(sql);
    std::string out;
    if (db.Send())
        while (db.Exec()) {
            if (db.ResType != CS_ROW_RESULT) continue;
            char text[1024] = {};
            db.Flush();
            db.Bind(text, 1000);
            while (db.Fetch())
                out += std::string(text) + "\n";
        }
    return out;
}

struct AccountRoad : statement_road::StatementRoad {
    std::vector<std::string> boxes;

    AccountRoad() {
        GetGlobalData()->IbanMode = 0;
        // The officer his logon makes current.
        GetGlobalData()->CurrOfficer = inst.officer();
        Sql("UPDATE OrnQueryTypes SET MailCode = 'ACCREQ', ShortText3 = 'ACCANS', Option1 = 1, Option2 = 0 "
            "WHERE QueryType = 196");
        // The bank keeps three accounts of the client: the one the registry
        // has, a new rouble account and a currency account.
        Sql("INSERT INTO BankAccounts(ClientID, AccBalance, AccClient, AccKey, RubVal, IsOpen) VALUES "
            "(1, 3012, 12345678, 9, 0, 1), (1, 3014, 22222222, 5, 0, 1), (1, 3600, 33333333, 1, 1, 1)");
        // The bank answers each account request through the module's own
        // bank-side class on the bank's tables, as the bank's server does.
        server.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 ||
                std::strcmp(code, "ACCREQ"))
                return;
            requests.push_back(raw);
            Sql(("INSERT INTO BankAccountRequests(ID, ClientID) VALUES (" + std::to_string(id) + ", 1)")
                    .c_str());
            CAccExchange bank;
            bank.InitLibrary(&test::adminDatabase());
            sBankQuery rq;
            rq.RequestID = id, rq.ClientQueryID = id, rq.QueryType = 196;
            std::snprintf(rq.Recipient, sizeof rq.Recipient, "client@demo.example");
            sQueryType type;
            std::snprintf(type.MailCode, sizeof type.MailCode, "ACCANS");
            ASSERT_EQ(0, bank.Process(&rq, &type, ""));
            std::vector<CString> to;
            bank.GetRecipients(to);
            ASSERT_EQ(1u, to.size());
            statement_road::Attachments files;
            for (long a = 0; a < bank.GetEMailAttachCount(0); ++a) {
                long size = 0;
                bank.GetEMailAttachment(0, a, nullptr, &size);
                std::string bytes(size, '\0');
                ASSERT_EQ(0, bank.GetEMailAttachment(0, a, reinterpret_cast<BYTE*>(bytes.data()), &size));
                files.push_back({"accs.txt", bytes});
            }
            server.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example",
                                                 bank.GetEMailSubject(0).GetString(),
                                                 bank.GetEMailBody(0).GetString(), files));
        });
        ui.onMessage([this](const test::MessageRecord& m) {
            if (m.caption != "Brennox") boxes.push_back((m.caption + ": " + m.text).GetString());
            return m.buttons() == MB_YESNO ? IDYES : IDOK;
        });
    }

    // The query's form parameters as the journal hands them to the plug-in.
    std::vector<CParam> FormParams(long id) {
        sQueryType t;
        t.QueryType = 196;
        EXPECT_EQ(1, t.Load(&test::database()));
        EXPECT_EQ(1, t.LoadParams(0, &test::database()));
        CLIENT_SQUERY::sQuery q;
        q.ID = id;
        EXPECT_EQ(1, q.Load(&test::database()));
        std::vector<CParam> params;
        for (const sQueryTypeParam& p : t.Params) {
            CString value;
            q.GetParam(p.IdParam, value);
            params.emplace_back(p.NameParam, p.IdParam, p.Type, value);
        }
        return params;
    }

    int Open(long id, long status) {
        std::vector<CParam> params = FormParams(id);
        HMODULE handle = LoadLibrary(inst.path("Res/Irvantle.so"));
        EXPECT_NE(nullptr, handle);
        auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(handle, ENTRY_ADDEDITQUERY));
        Account account;
        int rc = add(1, &params, &account, id, status, nullptr);
        FreeLibrary(handle);
        return rc;
    }
};

TEST_F(AccountRoad, ARequestIsAnsweredWithTheBanksAccountsWhichTheImportDialogAdds) {
    for (UINT form : {irvantle::IDD_ACC_REQ, irvantle::IDD_ACC_REQ_SYNC})
        ui.onDialog(form, [](test::Dialog& d) { d.click(IDOK); });
    const long id = NewQuery("Res/Irvantle.so", 196);
    ASSERT_GT(id, 0);
    long queryId = id;
    EXPECT_EQ(17, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &queryId));
    const std::string num =
        Text(("SELECT Value FROM OrnQueryInputParam WHERE QueryID = " + std::to_string(id) +
              " AND NameParam = 'Num'")
                 .c_str());
    ASSERT_FALSE(num.empty());
    const std::string file = "TXT/Accs" + num.substr(0, num.size() - 1) + ".dat";

    RunSession(); // sends the request; the bank answers at once
    ASSERT_EQ(1u, requests.size());
    RunSession(); // collects the answer

    EXPECT_EQ(30, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &queryId));
    EXPECT_EQ("Answer=Запрос обработан\n", Text(("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = " +
                                                 std::to_string(id) + " AND OutputParam LIKE 'Answer=%'")
                                                    .c_str()));
    const std::string received = statement_road::Read(std::string(inst.path(file.c_str()).GetString()));
    ASSERT_FALSE(received.empty()) << file;
    EXPECT_EQ('\0', received.back());

    // Opening the answered request shows the import dialog; "Импортировать"
    // writes the new accounts into the registry.
    bool shown = false;
    ui.onDialog(irvantle::IDD_ACC_IMPORT, [&](test::Dialog& d) {
        shown = true;
        EXPECT_EQ(CString("Информация из банка"), d.caption());
        d.click(IDOK);
    });
    EXPECT_EQ(IDOK, Open(id, 30));
    EXPECT_TRUE(shown);
    ASSERT_EQ(1u, boxes.size()) << (boxes.empty() ? "" : Cp1251ToUtf8(boxes[0].c_str()));
    EXPECT_EQ(0u, boxes[0].find("Внимание: Счета импортированы в список счетов клиента."));
    EXPECT_EQ(12, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &queryId));
    // The new accounts are the user's own.
    const std::string his = " AND Officer = " + std::to_string(inst.officer());
    EXPECT_EQ(1, test::CountRows(("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3014 AND AccClient = "
                                  "22222222 AND AccKey = 5 AND Curr IN (933, 974) AND IsOpen = 1" +
                                  his)
                                     .c_str()));
    EXPECT_EQ(1, test::CountRows(("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3600 AND "
                                  "AccClient = 33333333 AND Curr NOT IN (933, 974)" +
                                  his)
                                     .c_str()));
    // The account the registry had is written back, not doubled; the
    // office-wide one stays the office's where the server keeps a plain
    // user to his own accounts, the bank keeping it as the registry has it.
    const bool keptOfficeWide = inst.plainUser() && inst.ownLogins();
    EXPECT_EQ(1, test::CountRows(("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3012 AND IsOpen = 1" +
                                  (keptOfficeWide ? std::string(" AND Officer = -1") : his))
                                     .c_str()));
}

} // namespace
