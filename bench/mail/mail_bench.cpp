// A mail session of 1,000 orders, signed by their officer as the journal
// signs them, against the loopback bank (the stored signature checked, the
// order encrypted, sent over SMTP with STARTTLS, marked sent), timed against
// bare signing and encryption of the same instructions through the same crypto module; prints
// both and their ratio. Run twice: with the tests' own crypto module (what the
// exchange adds around the crypto calls) and with payment orders through the
// crypto service and the payment-instruction module on test keys (what a user
// waits for); then sessions of 10 payment orders over an empty journal and
// over one holding 100,000 stored queries (what years of use leave), which
// should cost the same: three rounds, the best of each compared. Where a
// database server is named (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT,
// ORN_TEST_PG_USER), the payment orders' session once more on it, the user
// logged on as himself, whose rights the row policies read at every row
// ("mail_pg_service"). Each run goes in a child process of its own and prints
// the peak memory of its session.
//
//   mail_bench [orders] [stored]
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/ostrevan/globaldata.h"
#include "bench/server.h"
#include "peakmemory.h"
#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "mail/querywnd.h"
#include "pluginlib/passport.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/mailsession.h"
#include "testing/testpki.h"
#include "jorrinth_fixture.h"
#include "crypto/vespiran.h"
#include "platform/win/afx.h"
#include "platform/win/collections.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;
using Clock = std::chrono::steady_clock;
using orn::bench::g_resultPipe;
using orn::bench::InChild;
using orn::bench::Measured;
using orn::bench::PeakMb;
using orn::bench::ResetPeak;

namespace {
bool g_ended = false;
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_MAIL_SESSION_END) g_ended = true;
    return DefWindowProc(hwnd, msg, w, l);
}
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Processor time of every thread of the process (the loopback bank's too), in milliseconds: on a busy
// machine it tells the work done from the waiting for a processor.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// A journal of years: `count` payment orders before those to send, nearly all
// sent and answered, a few refused or left unsigned, each with its parameters
// and the bank's answer lines. Stored in one transaction by the database itself,
// on a connection of its own that goes afterwards, with the memory it took, as
// if an earlier run of the program had stored them.
void StoreHistory(long count) {
    if (count <= 0) return;
    MarvoSql sql;
    if (!sql.CreateConnect()) return;
    sql.SetLangCmd("BEGIN");
    sql.ExecProc();
    long officer = GetGlobalData()->CurrOfficer, total = count;
    // Of 1,000: 930 executed (3), 40 sent and waiting (18), 25 refused (5), 5 never signed (16).
    sql.SetLangCmd(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @Count) "
        "INSERT INTO OrnQuery(QueryType, Status, Officer, ErrorType, ErrorCode, DateTimeIn, DateTimeSent, "
        "DateTimeAnswer) SELECT 9, CASE WHEN i % 1000 < 930 THEN 3 WHEN i % 1000 < 970 THEN 18 "
        "WHEN i % 1000 < 995 THEN 5 ELSE 16 END, @Officer, 0, 0, "
        "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime', '-' || (1 + i * 1000 / @Count) || ' days'), "
        "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime', '-' || (1 + i * 1000 / @Count) || ' days'), "
        "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime', '-' || (i * 1000 / @Count) || ' days') FROM n");
    sql.SetParam("@Count", &total);
    sql.SetParam("@Officer", &officer);
    sql.ExecProc();
    const auto params = jtest::OrderParams(4);
    long num = 0;
    for (const auto& p : params) {
        ++num;
        CString name = p.Name, value = p.Value;
        sql.SetLangCmd("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                       "SELECT ID, @Num, @Name, @Value FROM OrnQuery");
        sql.SetParam("@Num", &num);
        sql.SetParam("@Name", name.GetString());
        sql.SetParam("@Value", value.GetString());
        sql.ExecProc();
    }
    const char* lines[] = {"Time=15.03.2017 10:00:00", "Исполнен"};
    for (long line = 1; line <= 2; ++line) {
        CString text = lines[line - 1];
        sql.SetLangCmd("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) "
                       "SELECT ID, @Line, @Text FROM OrnQuery WHERE Status IN (3, 5)");
        sql.SetParam("@Line", &line);
        sql.SetParam("@Text", text.GetString());
        sql.ExecProc();
    }
    sql.SetLangCmd("COMMIT");
    sql.ExecProc();
    sql.ShutConnection();
    malloc_trim(0);
}

// The loopback bank offers what mail servers of today do: PIPELINING and CHUNKING.
test::LoopbackBank::Options BankOptions() {
    auto options = test::LoopbackBank::TestOptions();
    options.offerChunking = true;
    return options;
}

// Payment orders through the crypto service and the payment-instruction module.
int RealCryptoRun(int count, long stored, bool withBare, bool server = false) {
    if (server) setenv("ORN_TEST_ENGINE", "postgresql", 1);
    test::Installation inst(server ? test::Installation::Logins::Own : test::Installation::RunLogins());
    test::LoopbackBank bank(inst.dir().native(), BankOptions());
    MainConnection = &test::database();
    inst.writeFile("tmp/.keep", "");
    inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer(inst, "officer");
    officer.trust(ca);
    officer.addKey(ca.officer(1));
    officer.addCertificate(ca.bank().certPem);
    test::WriteCryptoSettings(inst, &ca.officer(1));
    officer.use();
    Passport p;
    LoadPassport(p, MainConnection);
    std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "Vespiran.dll");
    std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
    std::snprintf(p.ID, sizeof p.ID, "DEMO");
    UpdatePassport(p);
    *GetPassport() = p;
    test::PointClientAt(bank);
    long officerId = GetGlobalData()->CurrOfficer;
    MainConnection->SetLangCmd(
        "INSERT OR REPLACE INTO Officers(OfficerID, Name, KeyName) VALUES (@Officer, 'Иванов', 'DEMO')");
    MainConnection->SetParam("@Officer", &officerId);
    MainConnection->ExecProc();
    MainConnection->SetLangCmd("UPDATE OrnQueryTypes SET MailCode = 'PLATSEND', ShortText3 = 'PLATANS', "
                               "Option1 = 1, Option2 = 1 WHERE QueryType = 9");
    MainConnection->ExecProc();
    StoreHistory(stored);
    for (int i = 0; i < count; ++i) {
        sQuery q;
        q.QueryType = 9;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 16;
        q.InputParams = jtest::OrderParams(4);
        q.Insert(MainConnection, 1);
        // Signed by its officer as the journal signs it: the session sends the stored signature.
        test::SignAsTheJournal(q, *MainConnection);
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "MailBenchRealParent";
    RegisterClass(&wc);
    HWND parent = CreateWindowEx(0, "MailBenchRealParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    CDWordArray ids;
    g_ended = false;
    const bool ownPeak = ResetPeak();
    const double cpuStart = CpuMs();
    auto start = Clock::now();
    CMailDialog* dlg = KaldrinFunc2(1, 0, &ids, CWnd::FromHandle(parent), nullptr);
    MSG msg;
    while (dlg && !g_ended && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    double session = Ms(Clock::now() - start);
    const double peak = PeakMb(), cpu = CpuMs() - cpuStart;
    if (dlg) {
        dlg->DestroyWindow();
        delete dlg;
    }
    std::printf("\npayment orders through the crypto service: %d over %ld stored queries, delivered %zu\n",
                count, stored, bank.ReceivedCount());
    std::printf("session: %.1f ms (%.3f ms an order), processor %.1f ms, peak memory %.1f MB%s\n", session,
                session / count, cpu, peak, ownPeak ? "" : " (the process's)");
    std::fflush(stdout);
    if (g_resultPipe >= 0) {
        const Measured m{session, peak};
        if (write(g_resultPipe, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) return 1;
    }
    if (!withBare) {
        DestroyWindow(parent);
        return bank.ReceivedCount() == static_cast<size_t>(count) ? 0 : 1;
    }
    // The same instruction text encrypted and signed with the same key, nothing else.
    HMODULE crypto = LoadLibrary("Vespiran.dll");
    auto coding = reinterpret_cast<PFN_CODING>(GetProcAddress(crypto, "Coding"));
    auto sign = reinterpret_cast<PFN_SIGN>(GetProcAddress(crypto, "Sign"));
    const std::string text = jtest::OrderText(4);
    start = Clock::now();
    for (int i = 0; i < count; ++i) {
        std::string out(text.size() * 10 + 8192, '\0'), sig(text.size() * 10 + 16384, '\0');
        int outLength = static_cast<int>(out.size()), sigLength = static_cast<int>(sig.size());
        coding("", text.data(), static_cast<int>(text.size()), out.data(), &outLength, "DEMO");
        sign("DEMO", text.data(), static_cast<int>(text.size()), sig.data(), &sigLength, "DEMO");
    }
    double bare = Ms(Clock::now() - start);
    std::printf("bare signing and encryption: %.1f ms (%.4f ms an order)\n", bare, bare / count);
    std::printf("ratio: %.1f\n", bare > 0 ? session / bare : 0.0);
    std::printf("RESULT %s %d %.6f %.6f %.2f\n", server ? "mail_pg_service" : "mail_service", count,
                session / 1000, bare / 1000, bare > 0 ? session / bare : 0.0);
    // Logged off here: left for the exit handlers, the service's key session outlives the provider.
    if (auto logOff = reinterpret_cast<PFN_LOGOFF>(GetProcAddress(crypto, "LogOff"))) logOff();
    std::fflush(stdout);
    DestroyWindow(parent);
    return bank.ReceivedCount() == static_cast<size_t>(count) ? 0 : 1;
}

int TestCryptoRun(int count) {
    test::Installation inst;
    test::LoopbackBank bank(inst.dir().native(), BankOptions());
    MainConnection = &test::database();
    std::ifstream module(std::string(ORN_TEST_FIXTURES_DIR) + "/TestCrypto.so", std::ios::binary);
    inst.writeFile("TestCrypto.so",
                   std::string(std::istreambuf_iterator<char>(module), std::istreambuf_iterator<char>()));
    Passport p;
    LoadPassport(p, MainConnection);
    std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "TestCrypto.dll");
    std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
    std::snprintf(p.ID, sizeof p.ID, "DEMO");
    UpdatePassport(p);
    *GetPassport() = p;
    test::PointClientAt(bank);
    MainConnection->SetLangCmd(
        "UPDATE OrnQueryTypes SET MailCode = 'DOCSEND', ShortText3 = 'DOCANS', Option1 = 1, "
        "Option2 = 1 WHERE QueryType = 25");
    MainConnection->ExecProc();
    MainConnection->SetLangCmd("UPDATE Officers SET KeyName = 'DEMO'");
    MainConnection->ExecProc();

    std::vector<sQuery> orders;
    for (int i = 0; i < count; ++i) {
        sQuery q;
        q.QueryType = 25;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 16;
        char summa[32];
        std::snprintf(summa, sizeof summa, "%d.00", 100 + i);
        q.AddParam(sInputParam(0, 0, "Summa", summa));
        q.AddParam(sInputParam(0, 0, "Purpose", "оплата по договору поставки"));
        q.AddParam(sInputParam(0, 0, "Receiver", "ООО \"Получатель\""));
        q.Insert(MainConnection, 1);
        test::SignAsTheJournal(q, *MainConnection);
        orders.push_back(q);
    }

    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "MailBenchParent";
    RegisterClass(&wc);
    HWND parent =
        CreateWindowEx(0, "MailBenchParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CDWordArray ids;
    const bool ownPeak = ResetPeak();
    const double cpuStart = CpuMs();
    auto start = Clock::now();
    CMailDialog* dlg = KaldrinFunc2(1, 0, &ids, CWnd::FromHandle(parent), nullptr);
    MSG msg;
    while (dlg && !g_ended && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    double session = Ms(Clock::now() - start);
    const double peak = PeakMb(), cpu = CpuMs() - cpuStart;
    if (dlg) {
        dlg->DestroyWindow();
        delete dlg;
    }

    HMODULE crypto = LoadLibrary("TestCrypto.dll");
    auto coding = reinterpret_cast<PFN_CODING>(GetProcAddress(crypto, "Coding"));
    auto sign = reinterpret_cast<PFN_SIGN>(GetProcAddress(crypto, "Sign"));
    start = Clock::now();
    for (auto& q : orders) {
        CString body = CQueryWnd::MakeBodyText(q, 1);
        std::string out(body.GetLength() * 10 + 8192, '\0'), sig(body.GetLength() * 10 + 8192, '\0');
        int outLength = static_cast<int>(out.size()), sigLength = static_cast<int>(sig.size());
        coding("", body.GetString(), body.GetLength(), out.data(), &outLength, "DEMO");
        sign("DEMO", body.GetString(), body.GetLength(), sig.data(), &sigLength, "DEMO");
    }
    double bare = Ms(Clock::now() - start);
    std::printf("orders %d, delivered %zu\n", count, bank.ReceivedCount());
    std::printf("session: %.1f ms (%.3f ms an order), processor %.1f ms, peak memory %.1f MB%s\n", session,
                session / count, cpu, peak, ownPeak ? "" : " (the process's)");
    std::printf("bare signing and encryption: %.1f ms (%.4f ms an order)\n", bare, bare / count);
    std::printf("ratio: %.1f\n", bare > 0 ? session / bare : 0.0);
    std::printf("RESULT mail_testcrypto %d %.6f %.6f %.2f\n", count, session / 1000, bare / 1000,
                bare > 0 ? session / bare : 0.0);
    DestroyWindow(parent);
    return bank.ReceivedCount() == static_cast<size_t>(count) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    long stored = argc > 2 ? std::atol(argv[2]) : 100000;
    int rc = InChild([&] { return TestCryptoRun(count); });
    rc |= InChild([&] { return RealCryptoRun(count, 0, true); });
    if (orn::db::ServerSettings named; orn::bench::ServerFromEnvironment(named))
        rc |= InChild([&] { return RealCryptoRun(count, 0, true, true); });
    // Three rounds, the two runs in turn, so that a busy spell of the machine
    // does not fall on one of them only; the best of each is compared.
    std::printf("\na session of 10 orders, over an empty journal and over %ld stored queries:\n", stored);
    Measured bestEmpty{1e300, 1e300}, bestStored{1e300, 1e300};
    for (int round = 0; round < 3; ++round) {
        Measured empty, full;
        rc |= InChild([&] { return RealCryptoRun(10, 0, false); }, &empty);
        rc |= InChild([&] { return RealCryptoRun(10, stored, false); }, &full);
        bestEmpty = {std::min(bestEmpty.ms, empty.ms), std::min(bestEmpty.mb, empty.mb)};
        bestStored = {std::min(bestStored.ms, full.ms), std::min(bestStored.mb, full.mb)};
    }
    std::printf("\nbest of 3: empty %.1f ms, %.1f MB; over %ld stored queries %.1f ms, %.1f MB\n",
                bestEmpty.ms, bestEmpty.mb, stored, bestStored.ms, bestStored.mb);
    std::printf("over stored queries / over an empty journal: time %.2f, memory %.2f\n",
                bestStored.ms / bestEmpty.ms, bestStored.mb / bestEmpty.mb);
    return rc;
}
