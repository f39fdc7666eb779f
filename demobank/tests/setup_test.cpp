// The demo installation as scripts/run makes and starts it: the set-up
// program, the demo bank program on the bank's folder, and mail sessions of
// the client in processes of their own on the installation.
#include <gtest/gtest.h>

#include <curl/curl.h>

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
#include <map>
#include <optional>
#include <thread>

#include "core/carbonel/account.h"
#include "core/ostrevan/globaldata.h"
#include "demobank/demand.h"
#include "demobank/setup.h"
#include "host/logins.h"
#include "dictionaries/pardoval/firm.h"
#include "jorrinth_fixture.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "testing/installation.h"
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

namespace {

// A POP3 log-on to the demo bank as a mail session makes it (STARTTLS, the
// installation's copy of the bank's authority): libcurl's answer.
CURLcode Pop3Logon(int port, const std::string& authority, const std::string& user, const std::string& password) {
    CURL* curl = curl_easy_init();
    if (!curl) return CURLE_FAILED_INIT;
    const std::string url = "pop3://127.0.0.1:" + std::to_string(port) + "/";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_CAINFO, authority.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); // the log-on and the list's size
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return rc;
}

// The bank's change of the mail log-on: the bank takes the new password at
// once, while it runs, and the old one no longer; the installation's next
// session takes the new one from its database and collects with it.
TEST_F(DemoInstallation, APushedMailLogOnIsTheOneTheBankAndTheNextSessionUse) {
    ASSERT_EQ(0, RunProgram({program, "--setup", root.native("demo")}, root.native("setup.out")))
        << root.read("setup.out");
    StartBank();
    Environment env;
    env.Set("ORN_PROGRAM_DIR", client);
    env.Set("ORN_PROFILE", client + "/profile.ini");
    orn::path::SetProgramFolder(orn::path::FromNative(client));
    const auto passportLogon = [] {
        MarvoSql db;
        EXPECT_TRUE(db.CreateConnect());
        Passport p;
        EXPECT_EQ(1, LoadPassport(p, &db));
        db.ShutConnection();
        std::string logon = p.MailPassword;
        const size_t caret = logon.find('^');
        return caret == std::string::npos ? std::make_pair(std::string(p.ID), logon)
                                          : std::make_pair(logon.substr(0, caret), logon.substr(caret + 1));
    };
    const auto [user, old] = passportLogon();
    char port[16] = {};
    GetPrivateProfileString("Mail", "Pop3Port", "0", port, sizeof port, (bankFolder + "/demobank.ini").c_str());
    const std::string authority = client + "/bank-tls.pem";
    ASSERT_EQ(CURLE_OK, Pop3Logon(std::atoi(port), authority, user, old));

    ASSERT_EQ(0, RunProgram({program, "--push-mail-logon", root.native("demo")}, root.native("push.out")))
        << root.read("push.out");
    EXPECT_NE(std::string::npos, root.read("push.out").find("takes a new mail password")) << root.read("push.out");
    EXPECT_EQ(CURLE_LOGIN_DENIED, Pop3Logon(std::atoi(port), authority, user, old));

    // The session takes the bank's log-on first, and the day's demand comes with it.
    const std::string session = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
    ASSERT_EQ(0, RunProgram({session}, root.native("session.out"))) << root.read("session.out");
    const auto [newUser, pushed] = passportLogon();
    EXPECT_EQ(user, newUser);
    EXPECT_NE(old, pushed);
    EXPECT_EQ(CURLE_OK, Pop3Logon(std::atoi(port), authority, newUser, pushed));
    MarvoSql db;
    ASSERT_TRUE(db.CreateConnect());
    db.SetLangCmd("SELECT count(*) FROM OrnQuery WHERE QueryType = 29");
    long demands = -1;
    if (db.Send())
        while (db.Exec())
            if (db.ResType == CS_ROW_RESULT) {
                db.Bind(&demands);
                while (db.Fetch()) {
                }
            }
    db.ShutConnection();
    EXPECT_EQ(1, demands) << root.read("demo/bank/demobank.log");
}

// On an office set up as docs/office-database.md says (the set-up writes the
// server's database as the maker's list names, each user then logs on as
// himself through a list of no login), the push says which list to give and
// changes nothing; with the set-up's list it writes the bank's mail
// parameters, and the administrator's next mail session takes them over.
TEST_F(DemoInstallation, APushedMailLogOnReachesAnOfficesDatabaseThroughTheSetUpsList) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "an office's database is on a database server";
    test::OfficeServerDatabase server;
    root.write("maker.conf", server.serviceEntry("office", true));
    ASSERT_EQ(0, RunProgram({program, "--setup", root.native("demo"), "--service", "office", "--service-file",
                             root.native("maker.conf")},
                            root.native("setup.out")))
        << root.read("setup.out");
    root.write("demo/client/pg_service.conf", server.serviceEntry("office", false));
    StartBank();
    Environment env;
    env.Set("ORN_PROGRAM_DIR", client);
    env.Set("ORN_PROFILE", client + "/profile.ini");
    env.Set("ORN_TEST_LOGIN", server.login());
    env.Set("ORN_TEST_PASSWORD", server.password());
    orn::path::SetProgramFolder(orn::path::FromNative(client));
    const auto passportLogon = [&] {
        MarvoSql db;
        EXPECT_TRUE(db.CreateConnect(nullptr, nullptr, server.login().c_str(), server.password().c_str()))
            << MarvoSql::ConnectRefusal();
        Passport p;
        EXPECT_EQ(1, LoadPassport(p, &db));
        db.ShutConnection();
        std::string logon = p.MailPassword;
        const size_t caret = logon.find('^');
        return caret == std::string::npos ? std::make_pair(std::string(p.ID), logon)
                                          : std::make_pair(logon.substr(0, caret), logon.substr(caret + 1));
    };
    const auto [user, old] = passportLogon();
    char port[16] = {};
    GetPrivateProfileString("Mail", "Pop3Port", "0", port, sizeof port, (bankFolder + "/demobank.ini").c_str());
    const std::string authority = client + "/bank-tls.pem";

    // Without the list: which to give, and the bank keeps the log-on it had.
    EXPECT_EQ(1, RunProgram({program, "--push-mail-logon", root.native("demo")}, root.native("refused.out")));
    EXPECT_NE(std::string::npos, root.read("refused.out").find("--service-file <pg_service.conf>"))
        << root.read("refused.out");
    EXPECT_EQ(CURLE_OK, Pop3Logon(std::atoi(port), authority, user, old));

    ASSERT_EQ(0, RunProgram({program, "--push-mail-logon", root.native("demo"), "--service-file",
                             root.native("maker.conf")},
                            root.native("push.out")))
        << root.read("push.out");
    EXPECT_EQ(CURLE_LOGIN_DENIED, Pop3Logon(std::atoi(port), authority, user, old));
    const std::string session = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
    ASSERT_EQ(0, RunProgram({session}, root.native("session.out"))) << root.read("session.out");
    const auto [newUser, pushed] = passportLogon();
    EXPECT_EQ(user, newUser);
    EXPECT_NE(old, pushed);
    EXPECT_EQ(CURLE_OK, Pop3Logon(std::atoi(port), authority, newUser, pushed));
}

} // namespace

namespace {

long Scalar(MarvoSql& db, const std::string& text) {
    long value = -1;
    db.SetLangCmd(text.c_str());
    if (db.Send())
        while (db.Exec())
            if (db.ResType == CS_ROW_RESULT) {
                db.Bind(&value);
                while (db.Fetch()) {
                }
            }
    return value;
}

// The order signed by the user logged on to db, as the journal's "+" signs it
// (the payment-instruction module with the crypto settings of the profile
// the environment names), and stored in the state the signing leaves: 28
// while a signature the rules ask is missing, else ready to send.
long SignAsItsUser(long id, MarvoSql& db, long officer) {
    HMODULE jorrinth = LoadLibrary("Jorrinth.dll");
    EXPECT_NE(nullptr, jorrinth);
    if (!jorrinth) return 0;
    MarvoSql* const was = MainConnection;
    MainConnection = &db;
    GetGlobalData()->CurrOfficer = officer;
    auto sign = reinterpret_cast<PFN_CREATESIGNQUERY>(GetProcAddress(jorrinth, "CreateSignQuery"));
    sQuery q;
    q.ID = id;
    EXPECT_EQ(1, q.Load(&db));
    q.Err.Status = 16;
    BYTE* signature = nullptr;
    LONG length = 0;
    char message[1024] = {}, right[3] = {};
    EXPECT_EQ(1, sign(&q, &signature, &length, message, right, sizeof right)) << Cp1251ToUtf8(message);
    std::free(signature);
    EXPECT_LT(0, length) << "nothing signed";
    q.Err.Status = q.Err.Status == 28 ? 28 : 17;
    EXPECT_EQ(1, q.Update(0, &db, 1));
    FreeLibrary(jorrinth);
    MainConnection = was;
    return q.Err.Status;
}

// The two-signature road of the demo: the administrator asks the second
// signer's signature of payment orders from 5000.00 BYN ("Подписываемые
// запросы", "2-я подпись", the sum's rule); an order of 6000.00 signed by
// the officer waits for her (a session sends nothing of it), she signs it
// under her own profile and login with her own key, and it goes to the bank
// with both and is accepted; 4000.00 goes with the officer's alone.
TEST_F(DemoInstallation, AnOrderFromTheAmountWaitsForTheSecondSignerAndGoesWithBoth) {
    ASSERT_EQ(0, RunProgram({program, "--setup", root.native("demo")}, root.native("setup.out")))
        << root.read("setup.out");
    StartBank();
    Environment env;
    env.Set("ORN_PROGRAM_DIR", client);
    env.Set("ORN_PROFILE", client + "/profile.ini");
    orn::path::SetProgramFolder(orn::path::FromNative(client));
    MarvoSql admin;
    ASSERT_TRUE(admin.CreateConnect());
    ASSERT_EQ(1, LoadPassport(*GetPassport(), &admin));
    GetGlobalData()->NatCurrency = 933;
    ASSERT_EQ(logins::Result::Ok, logins::SetPassword(admin, "admin", "Admin-2026"));
    ASSERT_EQ(logins::Result::Ok, logins::SetPassword(admin, demobank::kSecondSignerLogin, "Petrova-2026"));
    long officer = 0;
    ASSERT_EQ(logins::Result::Ok, logins::Check(admin, "admin", "Admin-2026", officer));
    // Her line of the payment order, the second signature, and its sums.
    long second = demobank::kSecondSignerOfficer, type = 9, order = 2, group = 0;
    admin.SetProcCmd("OrnQueryTypeSignUpdate");
    admin.SetParam("@Officer", &second);
    admin.SetParam("@QueryType", &type);
    admin.SetParam("@Obligatory", &order);
    admin.SetParam("@GroupID", &group);
    ASSERT_EQ(1, admin.ExecProc());
    long number = 0, currency = 933;
    double from = 5000.00, to = 0;
    admin.SetProcCmd("OrnQueryTypeSumSignUpdate");
    admin.SetParam("@QueryType", &type);
    admin.SetParam("@Num", &number, CS_RETURN);
    admin.SetParam("@OfficerID", &second);
    admin.SetParam("@IsGroupID", &group);
    admin.SetParam("@CurrCode", &currency);
    admin.SetParam("@MinSum", &from);
    admin.SetParam("@MaxSum", &to);
    ASSERT_EQ(1, admin.ExecProc());

    std::map<std::string, long> orders;
    for (const char* amount : {"6000.00", "4000.00"}) {
        sQuery q;
        q.QueryType = 9;
        q.Officer = 1;
        q.Err.Status = 16;
        q.InputParams = jtest::OrderParams(4);
        for (auto& p : q.InputParams) {
            if (!std::strcmp(p.Name, "KorAcc")) p.Value = "BY95MARV30120000000000000001";
            if (!std::strcmp(p.Name, "004")) p.Value = amount;
            if (!std::strcmp(p.Name, "Acc")) p.Value = "BY71DEMO30120012345678900933";
        }
        ASSERT_EQ(1, q.Insert(&admin, 1));
        orders[amount] = q.ID;
    }
    EXPECT_EQ(28, SignAsItsUser(orders["6000.00"], admin, officer));
    EXPECT_EQ(17, SignAsItsUser(orders["4000.00"], admin, officer));
    const auto status = [&](long id) { return Scalar(admin, "SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(id)); };
    admin.ShutConnection();
    test::LogOffCryptoService();
    const std::string session = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_mailsession";
    ASSERT_EQ(0, RunProgram({session}, root.native("session1.out"))) << root.read("session1.out");
    ASSERT_TRUE(admin.CreateConnect());
    EXPECT_EQ(28, status(orders["6000.00"])) << "sent short of the second signature";
    EXPECT_EQ(18, status(orders["4000.00"]));
    admin.ShutConnection();

    // She signs as herself, under her own profile.
    {
        env.Set("ORN_PROFILE", client + "/" + demobank::kSecondSignerFolder + "/profile.ini");
        MarvoSql own;
        ASSERT_TRUE(own.CreateConnect());
        long her = 0;
        ASSERT_EQ(logins::Result::Ok, logins::Check(own, demobank::kSecondSignerLogin, "Petrova-2026", her));
        EXPECT_EQ(demobank::kSecondSignerOfficer, her);
        EXPECT_EQ(17, SignAsItsUser(orders["6000.00"], own, her));
        own.ShutConnection();
        test::LogOffCryptoService();
        env.Set("ORN_PROFILE", client + "/profile.ini");
    }
    ASSERT_EQ(0, RunProgram({session}, root.native("session2.out"))) << root.read("session2.out");
    ASSERT_EQ(0, RunProgram({session}, root.native("session3.out"))) << root.read("session3.out");
    ASSERT_TRUE(admin.CreateConnect());
    EXPECT_EQ(4, status(orders["6000.00"])) << root.read("demo/bank/demobank.log");
    EXPECT_EQ(4, status(orders["4000.00"])) << root.read("demo/bank/demobank.log");
    // Both signatures went with it: the officer's first and hers second.
    EXPECT_EQ(2, Scalar(admin, "SELECT count(DISTINCT SignRight) FROM OrnQuerySign WHERE Kind = 0 AND QueryID = " +
                                   std::to_string(orders["6000.00"])));
    admin.ShutConnection();
    const std::string log = root.read("demo/bank/demobank.log");
    EXPECT_NE(std::string::npos, log.find("PLATSEND " + std::to_string(orders["6000.00"]) + ": accepted")) << log;
}

} // namespace
