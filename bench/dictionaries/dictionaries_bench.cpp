// Imports 10,000 rouble regular clients from their text file as the list's
// import does (parsing, a code per client, the client and its purpose as one
// step, all in "IMPORT_DICTIONARY"), then stores the same records through
// S_AnalyticsAdd alone (codes given, one transaction) in a fresh database.
// Prints both times and their ratio, each with the processor time it took in
// brackets: on a busy machine it tells the work done from the waiting. Each
// round runs in new folders, and the best time of each over the rounds is
// shown, so that a busy machine does not decide the ratio.
//
//   dictionaries_bench [clients] [rounds]      (10,000 clients, 5 rounds)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/stopwatch.h"
#include "bench/tempfolder.h"
#include "clientfile.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"

namespace {

using namespace orn::bench;

long Lang(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

std::string File(int clients) {
    std::string text = std::string(kClientHeaderBYR) + "\r\n";
    for (int i = 0; i < clients; ++i)
        text += "ООО Клиент " + std::to_string(i) + "\tBY20DEMO3012" + std::to_string(10000000 + i) +
                "00933\t795\t19" + std::to_string(1000000 + i) + "\t" + std::to_string(i % 100) +
                "\tОплата по договору " + std::to_string(i) + "\r\n";
    return text;
}

// A fresh database in its own folder.
bool Open(MarvoSql& sql, const std::string& dir) {
    std::filesystem::create_directories(dir);
    orn::path::SetProgramFolder(CString(dir.c_str()));
    return sql.CreateConnect();
}

// One round in folders of its own under dir: the import, then the adds alone.
bool RunRound(int clients, const std::string& text, const std::string& dir, Span& import, Span& adds) {
    MarvoSql importing;
    if (!Open(importing, dir + "/import")) {
        std::fprintf(stderr, "cannot open the database in %s\n", dir.c_str());
        return false;
    }
    Stopwatch watch;
    std::vector<sClientFileRecord> records;
    ParseClientFile(text, 0, records, {});
    Lang(importing, "begin transaction IMPORT_DICTIONARY");
    sClientImportResult result;
    StoreOutcome outcome = StoreClientFileRecords(importing, 0, records, result, {});
    Lang(importing, "commit transaction IMPORT_DICTIONARY");
    import = watch.Stop();
    importing.ShutConnection();
    if (outcome != StoreOutcome::Done || result.stored != clients) {
        std::fprintf(stderr, "the import stored %ld of %d clients\n", result.stored, clients);
        return false;
    }

    // The same clients filled beforehand a batch at a time, so that only the
    // adds are timed and the records are not all held at once.
    struct Filled {
        sChoiceAnalytic client;
        sChoiceAnalytic purpose;
    };
    constexpr size_t kBatch = 256;
    std::vector<Filled> filled(kBatch);
    MarvoSql plain;
    if (!Open(plain, dir + "/plain")) return false;
    adds = Span();
    auto timed = [&](auto&& work) {
        Stopwatch w;
        work();
        const Span s = w.Stop();
        adds.wall += s.wall;
        adds.cpu += s.cpu;
    };
    timed([&] { Lang(plain, "begin transaction IMPORT_DICTIONARY"); });
    long code = 0;
    for (size_t from = 0; from < records.size(); from += kBatch) {
        const size_t n = std::min(kBatch, records.size() - from);
        for (size_t i = 0; i < n; ++i) {
            filled[i] = Filled();
            FillClientFileRecord(records[from + i], 0, filled[i].client, filled[i].purpose);
        }
        bool ok = true;
        timed([&] {
            for (size_t i = 0; i < n && ok; ++i) {
                Filled& r = filled[i];
                r.client.AnalyticCode = r.purpose.AnalyticCode = ++code;
                ok = r.client.Add(3800, &plain) == 1 && r.purpose.Add(3803, &plain) == 1;
            }
        });
        if (!ok) {
            std::fprintf(stderr, "S_AnalyticsAdd failed at %ld\n", code);
            return false;
        }
    }
    timed([&] { Lang(plain, "commit transaction IMPORT_DICTIONARY"); });
    plain.ShutConnection();
    return true;
}

Span Best(Span a, Span b) {
    return b.wall < a.wall ? b : a;
}

} // namespace

int main(int argc, char** argv) {
    const int clients = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string text = File(clients);
    Span import, adds;
    for (int n = 0; n < rounds; ++n) {
        const std::string dir = MakeTempFolder();
        if (dir.empty()) {
            std::fprintf(stderr, "cannot make a temporary folder\n");
            return 1;
        }
        Span i, a;
        const bool ok = RunRound(clients, text, dir, i, a);
        std::filesystem::remove_all(dir);
        if (!ok) return 1;
        import = n == 0 ? i : Best(import, i);
        adds = n == 0 ? a : Best(adds, a);
    }

    auto per = [&](double s) { return s * 1e6 / clients; };
    std::printf("%d rouble regular clients, best of %d rounds (processor time in brackets)\n", clients, rounds);
    std::printf("%-28s %8.3f s (%6.3f) %8.1f us/client (%6.1f)\n", "import from the text file", import.wall,
                import.cpu, per(import.wall), per(import.cpu));
    std::printf("%-28s %8.3f s (%6.3f) %8.1f us/client (%6.1f)\n", "S_AnalyticsAdd alone", adds.wall, adds.cpu,
                per(adds.wall), per(adds.cpu));
    std::printf("%-28s %8.2f   (%6.2f)\n", "ratio", import.wall / adds.wall, import.cpu / adds.cpu);
    std::printf("RESULT dictionaries %d %.6f %.6f %.2f\n", clients, import.wall, adds.wall, import.wall / adds.wall);
    return 0;
}
