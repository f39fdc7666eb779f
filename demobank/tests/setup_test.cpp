// The demo installation as scripts/run makes and starts it: the set-up
// program, the demo bank program on the bank's folder, and mail sessions of
// the client in processes of their own on the installation.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "core/carbonel/account.h"
#include "demobank/demand.h"
#include "dictionaries/pardoval/firm.h"
#include "jorrinth_fixture.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "testing/mailsession.h"
#include "testing/process.h"
#include "testing/tempdir.h"

extern "C" char** environ;

using CLIENT_SQUERY::sQuery;

namespace {

pid_t Start(const std::vector<std::string>& args, const std::string& output) {
    return test::StartProgram(args, output);
}

int Wait(pid_t pid) {
    return test::WaitProgram(pid);
}

int RunProgram(const std::vector<std::string>& args, const std::string& output) {
    const pid_t pid = Start(args, output);
    return pid ? Wait(pid) : -1;
}

// The environment the programs of the installation start with, as scripts/run sets it.
struct Environment {
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    ~Environment() {
        test::LogOffCryptoService(); // its log-in holds this installation's key folders
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            it->second ? setenv(it->first, it->second->c_str(), 1) : unsetenv(it->first);
        orn::path::SetProgramFolder(CString());
    }
};

struct DemoInstallation : ::testing::Test {
    test::TempDir root{"orn-demo"};
    const std::string program = ORN_DEMOBANK_PROGRAM;
    const std::string client = root.native("demo/client"), bankFolder = root.native("demo/bank");
    pid_t bank = 0;

    ~DemoInstallation() override {
        if (bank) {
            kill(bank, SIGTERM);
            Wait(bank);
        }
    }

    // Starts the bank and waits until it says where it listens.
    void StartBank() {
        bank = Start({program, bankFolder}, root.native("bank.out"));
        ASSERT_NE(0, bank);
        EXPECT_TRUE(test::WaitForText(root.native("bank.out"), "\nlog: ", 60000));
        ASSERT_NE(std::string::npos, root.read("bank.out").find("\nlog: " + bankFolder + "/demobank.log"))
            << root.read("bank.out");
    }

    // Two mail sessions of the installation, the bank stopped between them
    // (OrnClient closed, scripts/run again): what it had for the client waits.
    void SessionsAcrossARestart() {
        const std::string session = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
        ASSERT_EQ(0, RunProgram({session}, root.native("session1.out"))) << root.read("session1.out");
        kill(bank, SIGTERM);
        EXPECT_EQ(0, Wait(bank));
        bank = 0;
        StartBank();
        ASSERT_EQ(0, RunProgram({session}, root.native("session2.out"))) << root.read("session2.out");
    }
};

TEST_F(DemoInstallation, TheProgramTellsItsUsageAndRefusesWhatItCannotDo) {
    EXPECT_EQ(0, RunProgram({program, "--help"}, root.native("help.out")));
    EXPECT_NE(std::string::npos, root.read("help.out").find("usage: demobank <bank folder>"));
    EXPECT_EQ(2, RunProgram({program}, root.native("none.out")));
    EXPECT_EQ(1, RunProgram({program, root.native("nothing")}, root.native("nothing.out")));
    EXPECT_NE(std::string::npos, root.read("nothing.out").find("no settings file"));
    EXPECT_EQ(1, RunProgram({program, "--setup", root.native("demo"), "--limit", "lots"},
                            root.native("limit.out")));
    EXPECT_NE(std::string::npos, root.read("limit.out").find("is not an amount"));
    // Never inside the program folder, whose files every installation links.
    const std::string bin = program.substr(0, program.rfind('/'));
    EXPECT_EQ(1, RunProgram({program, "--setup", bin + "/demo-here"}, root.native("bin.out")));
    EXPECT_NE(std::string::npos, root.read("bin.out").find("in the program folder"));
    EXPECT_FALSE(std::filesystem::exists(bin + "/demo-here"));
}

// The currency deals' "Выбрать..." of an account list the firm dictionary's
// "Счета": the demo organisation's three accounts are there, each with its
// bank and currency.
TEST_F(DemoInstallation, TheOrganisationsAccountsAreTheAccountsDictionarysRecords) {
    ASSERT_EQ(0, RunProgram({program, "--setup", root.native("demo")}, root.native("setup.out")))
        << root.read("setup.out");
    Environment env;
    env.Set("ORN_PROGRAM_DIR", client);
    env.Set("ORN_PROFILE", client + "/profile.ini");
    orn::path::SetProgramFolder(orn::path::FromNative(client));
    MarvoSql db;
    ASSERT_TRUE(db.CreateConnect());
    std::vector<sFirm> records;
    {
        CDtConstFirm firms;
        firms.SetConnect(&db);
        ASSERT_EQ(1, firms.GetList(records, 1, 1));
    }
    std::vector<std::string> listed;
    for (sFirm& r : records) {
        auto value = [&r](const char* id) {
            const sExtParam* p = r.GetExtParamByID(id);
            CString v = p ? p->Value : CString();
            v.TrimRight();
            return std::string(v.GetString());
        };
        listed.push_back(value("Acc") + " " + value("MFO") + " " + value("Val"));
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ((std::vector<std::string>{"BY26DEMO30120000876543210001 795 840",
                                        "BY26DEMO30120000876543210001 795 978",
                                        "BY71DEMO30120012345678900933 795 933"}),
              listed);
    db.ShutConnection();
}

TEST_F(DemoInstallation, AnOrderOfTheInstallationIsAnsweredByItsBank) {
    ASSERT_EQ(
        0, RunProgram({program, "--setup", root.native("demo"), "--limit", "5000"}, root.native("setup.out")))
        << root.read("setup.out");
    EXPECT_EQ("demo installation: " + client + "\ndemo bank: " + bankFolder + "\n", root.read("setup.out"));
    // A second set-up leaves the installation alone.
    EXPECT_EQ(1, RunProgram({program, "--setup", root.native("demo")}, root.native("again.out")));
    EXPECT_NE(std::string::npos, root.read("again.out").find("already"));
    StartBank();

    Environment env;
    env.Set("ORN_PROGRAM_DIR", client);
    env.Set("ORN_PROFILE", client + "/profile.ini");
    orn::path::SetProgramFolder(orn::path::FromNative(client));
    std::vector<long> orders;
    {
        MarvoSql db;
        ASSERT_TRUE(db.CreateConnect());
        // Each signed by its officer as the journal signs it, under the installation's passport.
        ASSERT_EQ(1, LoadPassport(*GetPassport(), &db));
        for (const char* amount : {"1234.50", "6000.00"}) {
            sQuery q;
            q.QueryType = 9;
            q.Officer = 1;
            q.Err.Status = 16;
            q.InputParams = jtest::OrderParams(4);
            for (auto& p : q.InputParams) {
                if (!std::strcmp(p.Name, "KorAcc")) p.Value = "BY95MARV30120000000000000001";
                if (!std::strcmp(p.Name, "004")) p.Value = amount;
                if (!std::strcmp(p.Name, "Acc")) p.Value = "BY71DEMO30120012345678900933"; // the demo's own
            }
            ASSERT_EQ(1, q.Insert(&db, 1));
            test::SignAsTheJournal(q, db);
            orders.push_back(q.ID);
        }
        db.ShutConnection();
    }
    // The first session sends, the second collects the answers.
    ASSERT_NO_FATAL_FAILURE(SessionsAcrossARestart());

    MarvoSql db;
    ASSERT_TRUE(db.CreateConnect());
    auto load = [&](long id) {
        sQuery q;
        q.ID = id;
        q.Load(&db);
        return q;
    };
    EXPECT_EQ(4, load(orders[0]).Err.Status);
    EXPECT_EQ(20, load(orders[1]).Err.Status);
    long refused = orders[1], count = -1;
    db.SetLangCmd("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND OutputParam = "
                  "'Reason=Сумма платежа 6000.00 превышает предел банка 5000.00'");
    db.SetParam("@QueryID", &refused);
    if (db.Send())
        while (db.Exec())
            if (db.ResType == CS_ROW_RESULT) {
                db.Bind(&count);
                while (db.Fetch()) {
                }
            }
    EXPECT_EQ(1, count);
    db.ShutConnection();

    const std::string log = root.read("demo/bank/demobank.log");
    EXPECT_NE(std::string::npos, log.find("PLATSEND " + std::to_string(orders[0]) + ": accepted")) << log;
    EXPECT_NE(std::string::npos, log.find("PLATSEND " + std::to_string(orders[1]) + ": refused")) << log;
    // The bank's record: each order once, by the identity the client gave it.
    const std::string record = root.read("demo/bank/received.txt");
    EXPECT_EQ(2, std::count(record.begin(), record.end(), '\n')) << record;
    const size_t named = record.find("<orn.DEMO.9." + std::to_string(orders[0]) + ".");
    EXPECT_NE(std::string::npos, named) << record;
    EXPECT_NE(std::string::npos, record.find("@demo.example>\tPLATSEND " + std::to_string(orders[0]) + "\t", named))
        << record;
    EXPECT_NE(std::string::npos, record.find("\taccepted\n")) << record;
    EXPECT_NE(std::string::npos, record.find("\trefused\n")) << record;
    EXPECT_TRUE(std::filesystem::is_empty(bankFolder + "/mailbox")); // collected, nothing left
    kill(bank, SIGTERM);
    EXPECT_EQ(0, Wait(bank));
    bank = 0;
}

} // namespace

namespace {

// The day's payment demand: the bank puts it into the mailbox when the client
// first collects its mail, the client stores it as a query the bank created,
// and a bank started again that day sends no second one.
TEST_F(DemoInstallation, TheDaysPaymentDemandComesOnceWithTheFirstCollection) {
    ASSERT_EQ(0, RunProgram({program, "--setup", root.native("demo")}, root.native("setup.out")))
        << root.read("setup.out");
    StartBank();
    Environment env;
    env.Set("ORN_PROGRAM_DIR", client);
    env.Set("ORN_PROFILE", client + "/profile.ini");
    orn::path::SetProgramFolder(orn::path::FromNative(client));
    ASSERT_NO_FATAL_FAILURE(SessionsAcrossARestart());

    MarvoSql db;
    ASSERT_TRUE(db.CreateConnect());
    std::vector<long> demands;
    // The account as the header holds it.
    std::vector<Account> accounts;
    db.SetLangCmd("SELECT ID, AccBalance, AccClient, AccKey FROM OrnQuery WHERE QueryType = 29");
    long id = 0, balance = 0, client = 0, key = 0;
    if (db.Send())
        while (db.Exec())
            if (db.ResType == CS_ROW_RESULT) {
                db.Bind(&id);
                db.Bind(&balance);
                db.Bind(&client);
                db.Bind(&key);
                while (db.Fetch()) {
                    demands.push_back(id);
                    accounts.emplace_back(balance, client, key);
                }
            }
    ASSERT_EQ(1u, demands.size()) << root.read("demo/bank/demobank.log");
    sQuery q;
    q.ID = demands[0];
    ASSERT_EQ(1, q.Load(&db));
    db.ShutConnection();
    // On the organisation's rouble account by its 13 digits, as the client's own
    // documents of the account are stored, so that a recall made over it lists it.
    EXPECT_EQ(Account(3012L, 12345678L, 9L), accounts[0])
        << accounts[0].GetBalance() << " " << accounts[0].GetClient() << " " << accounts[0].GetKey();
    EXPECT_EQ(4, q.Err.Status);
    const std::pair<const char*, std::string> wanted[] = {{"MFO2", demobank::kOtherBankBic},
                                                          {"KorAcc", demobank::kDemandPayerAccount},
                                                          {"KorName", demobank::kDemandPayer},
                                                          {"N_plt", "501"},
                                                          {"004", demobank::kDemandAmount}};
    for (const auto& [name, value] : wanted) {
        CString stored;
        q.GetParam(name, stored);
        EXPECT_EQ(value, std::string(stored.GetString())) << name;
    }
    const std::string record = root.read("demo/bank/demands.txt");
    EXPECT_EQ(1, std::count(record.begin(), record.end(), '\n')) << record;
    EXPECT_TRUE(std::filesystem::is_empty(bankFolder + "/mailbox"));
    kill(bank, SIGTERM);
    EXPECT_EQ(0, Wait(bank));
    bank = 0;
}

} // namespace
