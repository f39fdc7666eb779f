// Signing and sending payment orders through Jorrinth against the crypto
// service alone: 1,000 orders stored in a temporary installation are signed
// (CreateSignQuery) and made into what the mail session sends for each, in
// memory as the session makes it (JorrinthSendData); then the same
// instruction texts are signed and encrypted with the service's exports.
// The two ways take turns, a round of orders each (100 by default), so that
// both meet the machine as it is in the same minutes; each way's rounds run
// back to back within it. Prints both times and their ratio, and each way's
// time a call (the system's load, signing and send data; the bare signing
// and encryption), which says where the system's time goes. Run by hand:
//   build/bin/payinstr_bench [count] [orders a round]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/stopwatch.h"
#include "core/ostrevan/globaldata.h"
#include "crypto/vespiran.h"
#include "installation.h"
#include "installation_db.h"
#include "jorrinth.h"
#include "scripted_ui.h"
#include "squery.h"
#include "testpki.h"
#include "platform/win/module.h"

using CLIENT_SQUERY::sQuery;

namespace {

std::vector<sInputParam> Order(int i) {
    char number[16], amount[32], purpose[96];
    std::snprintf(number, sizeof number, "%d", i);
    std::snprintf(amount, sizeof amount, "%d.%02d", 1000 + i, i % 100);
    std::snprintf(purpose, sizeof purpose, "ОПЛАТА ПО СЧЕТУ %d ОТ 01.03.2017 ЗА ТОВАРЫ, БЕЗ НДС", i);
    const char* list[][2] = {{"Version", "4"},
                             {"N_plt", number},
                             {"DatePlt", "15.03.2017"},
                             {"Name", "ООО \"РОМАШКА\""},
                             {"Acc", "BY13MARV30120000000000000000"},
                             {"MFO1", "MARVBY2X"},
                             {"UNN", "190000001"},
                             {"KorName", "ОАО \"ЛЮТИК\""},
                             {"KorAcc", "BY20MARV30120000000000000001"},
                             {"MFO2", "MARVBY2X"},
                             {"UNNRec", "190000002"},
                             {"004", amount},
                             {"NaznText", purpose},
                             {"OchPlat", "22"}};
    std::vector<sInputParam> out;
    long n = 0;
    for (auto& p : list)
        out.emplace_back(0, n++, p[0], p[1]);
    return out;
}

// The wall time of each call of a way, summed over the orders: a plain clock,
// so that the callgrind parts stay the stopwatches' own.
struct Calls {
    using Clock = std::chrono::steady_clock;
    double seconds[3] = {};
    Clock::time_point last;
    void Start() { last = Clock::now(); }
    void Lap(int call) {
        const Clock::time_point now = Clock::now();
        seconds[call] += std::chrono::duration<double>(now - last).count();
        last = now;
    }
    double PerOrder(int call, int count) const { return seconds[call] / count * 1e6; }
};

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (count < 1) {
        std::fprintf(stderr, "usage: payinstr_bench [orders, at least 1] [orders a round]\n");
        return 2;
    }
    const int round = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 100;
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database(inst);
    MainConnection = &sql;
    inst.writeFile("tmp/.keep", "");
    inst.writeIni("kvmain.ini", "options", "tmp_dir", inst.path("tmp") + "/");
    auto& ca = test::TestAuthority::instance();
    test::CryptoUser officer(inst, "officer");
    officer.trust(ca);
    officer.addKey(ca.officer(1));
    officer.addCertificate(ca.bank().certPem);
    test::WriteCryptoSettings(inst, &ca.officer(1));
    officer.use();
    std::snprintf(GetPassport()->CryptDLL, sizeof GetPassport()->CryptDLL, "%s", "Vespiran.dll");
    sql.SetLangCmd("INSERT OR REPLACE INTO Officers(OfficerID, Name, KeyName) VALUES (1, 'Иванов', 'DEMO')");
    sql.ExecProc();

    HMODULE vespiran = LoadLibrary("Vespiran.dll"), jorrinth = LoadLibrary("Jorrinth.dll");
    if (!vespiran || !jorrinth) {
        std::fprintf(stderr, "Vespiran.dll or Jorrinth.dll not found\n");
        return 1;
    }
    auto createSignQuery = reinterpret_cast<PFN_CREATESIGNQUERY>(GetProcAddress(jorrinth, "CreateSignQuery"));
    auto sendData = reinterpret_cast<PFN_JORRINTHSENDDATA>(GetProcAddress(jorrinth, "JorrinthSendData"));
    auto createBuffer = reinterpret_cast<PFN_CREATEBUFFER>(GetProcAddress(jorrinth, "CreateBuffer"));
    auto coding = reinterpret_cast<PFN_Coding>(GetProcAddress(vespiran, "Coding"));
    auto sign = reinterpret_cast<PFN_Sign>(GetProcAddress(vespiran, "Sign"));

    std::vector<long> ids;
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        sQuery q;
        q.QueryType = 9;
        q.Officer = 1;
        q.Err.Status = 16;
        q.InputParams = Order(i + 1);
        if (q.Insert(nullptr, 1) != 1) {
            std::fprintf(stderr, "storing order %d failed\n", i);
            return 1;
        }
        ids.push_back(q.ID);
        std::vector<char> buffer(65536);
        auto params = Order(i + 1);
        createBuffer(9, &params, 1, buffer.data(), static_cast<LONG>(buffer.size()));
        texts.emplace_back(buffer.data());
    }

    // The crypto service logs its session in at its first call: once for the
    // process, whichever way comes first, so before either is timed.
    {
        std::vector<char> signature(VESPIRAN_SIGN_OUT_SIZE);
        int n = 0;
        if (sign("DEMO", texts[0].data(), static_cast<int>(texts[0].size()), signature.data(), &n, nullptr) !=
            0) {
            std::fprintf(stderr, "the crypto service's session could not be opened\n");
            return 1;
        }
    }

    orn::bench::Span library, bare;
    Calls ourCalls, bareCalls;
    for (size_t from = 0; from < ids.size(); from += static_cast<size_t>(round)) {
        const size_t to = std::min(ids.size(), from + static_cast<size_t>(round));
        orn::bench::Stopwatch watch;
        for (size_t i = from; i < to; ++i) {
            const long id = ids[i];
            ourCalls.Start();
            sQuery q;
            q.ID = id;
            q.Load();
            ourCalls.Lap(0);
            BYTE* signature = nullptr;
            LONG length = 0;
            char message[1024] = {}, right[3] = {};
            if (createSignQuery(&q, &signature, &length, message, right, sizeof right) != 1) {
                std::fprintf(stderr, "signing %ld failed\n", id);
                return 1;
            }
            std::free(signature);
            ourCalls.Lap(1);
            COrnError error;
            std::vector<BYTE> data;
            if (sendData(id, nullptr, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                         reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error, &data, nullptr) != 1 ||
                data.empty()) {
                std::fprintf(stderr, "send data of %ld failed\n", id);
                return 1;
            }
            ourCalls.Lap(2);
        }
        const orn::bench::Span ours = watch.Stop();
        library.wall += ours.wall, library.cpu += ours.cpu;

        orn::bench::Stopwatch bareWatch;
        for (size_t i = from; i < to; ++i) {
            const std::string& text = texts[i];
            std::vector<char> signature(VESPIRAN_SIGN_OUT_SIZE),
                envelope(VESPIRAN_CODING_OUT_SIZE(text.size()));
            int n = 0, m = 0;
            bareCalls.Start();
            const int signRc =
                sign("DEMO", text.data(), static_cast<int>(text.size()), signature.data(), &n, nullptr);
            bareCalls.Lap(0);
            if (signRc != 0 ||
                coding("", text.data(), static_cast<int>(text.size()), envelope.data(), &m, "DEMO") != 0) {
                std::fprintf(stderr, "bare signing or encryption failed\n");
                return 1;
            }
            bareCalls.Lap(1);
        }
        const orn::bench::Span theirs = bareWatch.Stop();
        bare.wall += theirs.wall, bare.cpu += theirs.cpu;
    }

    std::printf(
        "%d orders: Jorrinth (sign, store, send data) %.3f s (processor %.3f s), crypto service alone "
        "(sign, encrypt) %.3f s (processor %.3f s), ratio %.2f (processor %.2f)\n",
        count, library.wall, library.cpu, bare.wall, bare.cpu, bare.wall > 0 ? library.wall / bare.wall : 0.0,
        bare.cpu > 0 ? library.cpu / bare.cpu : 0.0);
    std::printf(
        "a call, per order: load %.1f us, sign and store %.1f us, send data %.1f us; bare sign %.1f us, "
        "encrypt %.1f us\n",
        ourCalls.PerOrder(0, count), ourCalls.PerOrder(1, count), ourCalls.PerOrder(2, count),
        bareCalls.PerOrder(0, count), bareCalls.PerOrder(1, count));
    std::printf("RESULT payinstr %d %.6f %.6f %.2f\n", count, library.wall, bare.wall,
                bare.wall > 0 ? library.wall / bare.wall : 0.0);
    reinterpret_cast<PFN_LogOff>(GetProcAddress(vespiran, "LogOff"))();
    FreeLibrary(jorrinth);
    FreeLibrary(vespiran);
    MainConnection = nullptr;
    return 0;
}
