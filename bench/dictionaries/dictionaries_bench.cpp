// Imports 10,000 rouble regular clients from their text file as the list's
// import does (parsing, a code per client, the client and its purpose as one
// step, all in "IMPORT_DICTIONARY"), then stores the same records through
// S_AnalyticsAdd alone (codes given, one transaction) in a fresh database.
// Prints both times and their ratio.
//
//   dictionaries_bench [clients]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "clientfile.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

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

} // namespace

int main(int argc, char** argv) {
    const int clients = argc > 1 ? std::atoi(argv[1]) : 10000;
    char tmpl[] = "/tmp/orn-bench-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string text = File(clients);

    MarvoSql importing;
    if (!Open(importing, dir + "/import")) {
        std::fprintf(stderr, "cannot open the database in %s\n", dir.c_str());
        return 1;
    }
    auto start = Clock::now();
    std::vector<sClientFileRecord> records;
    ParseClientFile(text, 0, records, {});
    Lang(importing, "begin transaction IMPORT_DICTIONARY");
    sClientImportResult result;
    StoreOutcome outcome = StoreClientFileRecords(importing, 0, records, result, {});
    Lang(importing, "commit transaction IMPORT_DICTIONARY");
    const double import = Seconds(start);
    importing.ShutConnection();
    if (outcome != StoreOutcome::Done || result.stored != clients) {
        std::fprintf(stderr, "the import stored %ld of %d clients\n", result.stored, clients);
        return 1;
    }

    // The same clients filled beforehand, so that only the adds are timed.
    struct Filled {
        sChoiceAnalytic client;
        sChoiceAnalytic purpose;
    };
    std::vector<Filled> filled(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        FillClientFileRecord(records[i], 0, filled[i].client, filled[i].purpose);
    MarvoSql plain;
    if (!Open(plain, dir + "/plain")) return 1;
    start = Clock::now();
    Lang(plain, "begin transaction IMPORT_DICTIONARY");
    long code = 0;
    for (auto& r : filled) {
        r.client.AnalyticCode = r.purpose.AnalyticCode = ++code;
        if (r.client.Add(3800, &plain) != 1 || r.purpose.Add(3803, &plain) != 1) {
            std::fprintf(stderr, "S_AnalyticsAdd failed at %ld\n", code);
            return 1;
        }
    }
    Lang(plain, "commit transaction IMPORT_DICTIONARY");
    const double adds = Seconds(start);
    plain.ShutConnection();
    std::filesystem::remove_all(dir);

    std::printf("%d rouble regular clients\n", clients);
    std::printf("%-34s %10.3f s %10.1f us/client\n", "import from the text file", import,
                import * 1e6 / clients);
    std::printf("%-34s %10.3f s %10.1f us/client\n", "S_AnalyticsAdd alone", adds, adds * 1e6 / clients);
    std::printf("%-34s %10.2f\n", "ratio", import / adds);
    std::printf("RESULT dictionaries %d %.6f %.6f %.2f\n", clients, import, adds, import / adds);
    return 0;
}
