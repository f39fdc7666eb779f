// Signing and sending payment orders through Jorrinth against the crypto
// service alone: 1,000 orders stored in a temporary installation are signed
// (CreateSignQuery) and made into what the mail session sends for each, in
// memory as the session makes it (JorrinthSendData); then the same
// instruction texts are signed and encrypted with the service's exports.
// The two ways take turns, a round of orders each (100 by default), so that
// both meet the machine as it is in the same minutes; each way's rounds run
// back to back within it. Prints both times and their ratio, and each way's
// time a call (the system's load, signing and send data; the bare signing
// and encryption), which says where the system's time goes. Asked for
// ("plain"), a third way takes its turns as well: what the signing and the
// send data must do at the least, as plain SQLite statements on the same
// database and the same calls of the crypto service (the order and its
// parameters read, signed, the signature stored in pieces in a transaction of
// its own, both read again, the stored signature checked and the text
// encrypted), with the instruction texts made beforehand and no check, right
// or state looked at: the floor under the system's figure. Run by hand:
//   build/bin/payinstr_bench [count] [orders a round] [plain]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

#include <sqlite3.h>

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
                             {"UNN", "190000020"},
                             {"KorName", "ОАО \"ЛЮТИК\""},
                             {"KorAcc", "BY20MARV30120000000000000001"},
                             {"MFO2", "MARVBY2X"},
                             {"UNNRec", "190000033"},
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

// The plain way's statements, on a connection of its own to the
// installation's database. Its signatures go to a table of the same shape
// as the system's, so that no rule of the system's table is looked at.
class PlainWay {
public:
    explicit PlainWay(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
        // The system's signature transaction does not wait for the disk either.
        if (sqlite3_exec(m_db,
                         "PRAGMA synchronous=NORMAL; CREATE TABLE IF NOT EXISTS PlainSign (QueryID INTEGER "
                         "NOT NULL, Kind INTEGER NOT NULL, SignRight TEXT NOT NULL, Num INTEGER NOT NULL, "
                         "Sign BLOB NOT NULL, KeyID TEXT NOT NULL, DateSign TEXT, PRIMARY KEY (QueryID, "
                         "Kind, SignRight, Num))",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            return;
        m_ready = Prepare(m_query, "SELECT * FROM OrnQuery WHERE ID = ?") &&
                  Prepare(m_params, "SELECT NumParam, NameParam, Value FROM OrnQueryInputParam WHERE "
                                    "QueryID = ? ORDER BY NumParam") &&
                  Prepare(m_insert, "INSERT OR REPLACE INTO PlainSign VALUES (?, 0, '1', ?, ?, 'DEMO', "
                                    "'2017-03-15 10:00:00.000')") &&
                  Prepare(m_signs, "SELECT Sign FROM PlainSign WHERE QueryID = ? AND Kind = 0 ORDER BY Num") &&
                  Prepare(m_begin, "BEGIN IMMEDIATE") && Prepare(m_commit, "COMMIT");
    }
    ~PlainWay() {
        for (sqlite3_stmt* st : {m_query, m_params, m_insert, m_signs, m_begin, m_commit})
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    bool Ready() const { return m_ready; }

    // The order's row and parameters, as the system's load reads them.
    bool ReadOrder(long id, std::vector<std::pair<std::string, std::string>>& params) {
        sqlite3_bind_int64(m_query, 1, id);
        bool found = false;
        while (sqlite3_step(m_query) == SQLITE_ROW)
            found = sqlite3_column_int64(m_query, 1) == 9;
        sqlite3_reset(m_query);
        params.clear();
        sqlite3_bind_int64(m_params, 1, id);
        while (sqlite3_step(m_params) == SQLITE_ROW)
            params.emplace_back(Text(m_params, 1), Text(m_params, 2));
        sqlite3_reset(m_params);
        return found && !params.empty();
    }
    bool Store(long id, const char* signature, int length) {
        bool done = Run(m_begin);
        for (int at = 0, num = 0; done && at < length; at += 250, ++num) {
            sqlite3_bind_int64(m_insert, 1, id);
            sqlite3_bind_int(m_insert, 2, num);
            sqlite3_bind_blob(m_insert, 3, signature + at, std::min(250, length - at), SQLITE_STATIC);
            done = Run(m_insert);
        }
        return Run(m_commit) && done;
    }
    std::vector<char> Stored(long id) {
        std::vector<char> out;
        sqlite3_bind_int64(m_signs, 1, id);
        while (sqlite3_step(m_signs) == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_signs, 0));
            out.insert(out.end(), bytes, bytes + sqlite3_column_bytes(m_signs, 0));
        }
        sqlite3_reset(m_signs);
        return out;
    }

private:
    bool Prepare(sqlite3_stmt*& st, const char* sql) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK;
    }
    static bool Run(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }
    static std::string Text(sqlite3_stmt* st, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return text ? text : "";
    }
    sqlite3* m_db = nullptr;
    sqlite3_stmt *m_query = nullptr, *m_params = nullptr, *m_insert = nullptr, *m_signs = nullptr,
                 *m_begin = nullptr, *m_commit = nullptr;
    bool m_ready = false;
};

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (count < 1) {
        std::fprintf(stderr, "usage: payinstr_bench [orders, at least 1] [orders a round]\n");
        return 2;
    }
    const int round = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 100;
    const bool withPlain = argc > 3 && std::string(argv[3]) == "plain";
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
    auto checkSign = reinterpret_cast<PFN_CheckSign>(GetProcAddress(vespiran, "CheckSign"));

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

    std::unique_ptr<PlainWay> plain;
    if (withPlain) {
        plain = std::make_unique<PlainWay>(inst.path("data/client.db").str());
        if (!plain->Ready()) {
            std::fprintf(stderr, "the plain way's statements cannot be made\n");
            return 1;
        }
    }
    orn::bench::Span library, bare, plainSpan;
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

        if (!plain) continue;
        orn::bench::Stopwatch plainWatch;
        std::vector<std::pair<std::string, std::string>> params;
        for (size_t i = from; i < to; ++i) {
            const long id = ids[i];
            const std::string& text = texts[i];
            std::vector<char> signature(VESPIRAN_SIGN_OUT_SIZE), envelope(VESPIRAN_CODING_OUT_SIZE(text.size()));
            int n = 0, m = 0;
            char signer[256] = {};
            if (!plain->ReadOrder(id, params) ||
                sign("DEMO", text.data(), static_cast<int>(text.size()), signature.data(), &n, nullptr) != 0 ||
                !plain->Store(id, signature.data(), n) || !plain->ReadOrder(id, params)) {
                std::fprintf(stderr, "the plain way failed at %ld\n", id);
                return 1;
            }
            const std::vector<char> stored = plain->Stored(id);
            if (checkSign(signer, text.data(), static_cast<int>(text.size()), stored.data(),
                          static_cast<int>(stored.size()), nullptr) != 0 ||
                coding("", text.data(), static_cast<int>(text.size()), envelope.data(), &m, "DEMO") != 0) {
                std::fprintf(stderr, "the plain way's check or encryption failed at %ld\n", id);
                return 1;
            }
        }
        const orn::bench::Span floor = plainWatch.Stop();
        plainSpan.wall += floor.wall, plainSpan.cpu += floor.cpu;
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
    if (plain)
        std::printf("plain statements and the same crypto calls %.3f s (processor %.3f s), ratio %.2f to the "
                    "crypto service alone\n",
                    plainSpan.wall, plainSpan.cpu, bare.wall > 0 ? plainSpan.wall / bare.wall : 0.0);
    std::printf("RESULT payinstr %d %.6f %.6f %.2f\n", count, library.wall, bare.wall,
                bare.wall > 0 ? library.wall / bare.wall : 0.0);
    reinterpret_cast<PFN_LogOff>(GetProcAddress(vespiran, "LogOff"))();
    FreeLibrary(jorrinth);
    FreeLibrary(vespiran);
    MainConnection = nullptr;
    return 0;
}
