// Archives an installation's database of about 200 MB as the backup program
// does (a snapshot through the engine's backup interface, packed as ZIP by
// the archiver, read back and compared) and, beside it, copies the database
// file as it lies. Prints each time with its processor time in brackets and
// their ratio. On a server (ORN_TEST_ENGINE=postgresql with a cluster named)
// the snapshot is the server's dump. Then restores a recovery package of
// queries with three parameters each as the recovery does (each query in its
// own transaction, its values bound), beside bare inserts of the same rows in
// one transaction.
//
//   backup_bench [megabytes] [queries]      (200, 20000)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include "bench/stopwatch.h"
#include "platform/marvosql/dbsettings.h"
#include "platform/win/path.h"
#include "testing/installation.h"
#include "tools/aldervane/recovery.h"
#include "tools/common/dbarchive.h"
#include "tools/common/tests/serverdump.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 200;
    test::Installation inst;
    if (test::OnDatabaseServer() && !test::NameServerDumpProgram(inst)) {
        std::fputs("backup_bench: no dump program of the server\n", stderr);
        return 1;
    }
    {
        // Queries with a kilobyte of parameter text each, until the size is reached.
        auto db = orn::db::OpenInstallationDatabase(orn::db::ReadInstallationSettings());
        const std::string value(1000, 'x');
        const long queries = megabytes * 1000;
        db->BeginTransaction("FILL");
        orn::db::Statement header(*db, "INSERT INTO OrnQuery (ID, QueryType, Status) VALUES (?, 9, 16)");
        orn::db::Statement param(
            *db,
            "INSERT INTO OrnQueryInputParam (QueryID, NumParam, NameParam, Value) VALUES (?, 1, 'Text', ?)");
        for (long id = 1000000; id < 1000000 + queries; ++id) {
            header.Reset();
            header.Bind(1, static_cast<int64_t>(id)).Run();
            param.Reset();
            param.Bind(1, static_cast<int64_t>(id)).Bind(2, value).Run();
        }
        db->CommitTransaction("FILL");
    }
    const auto settings = orn::db::ReadInstallationSettings();
    orn::bench::Span copy{};
    if (!settings.server) {
        orn::bench::Stopwatch watch;
        fs::copy_file(settings.nativePath, inst.dir().native("plain-copy.db"));
        copy = watch.Stop();
    }
    fs::create_directories(inst.dir().native("archive"));
    orn::bench::Stopwatch watch;
    CString error;
    const bool ok = orn::tools::ArchiveDatabase(inst.path("archive/05012017.zip"), error);
    const orn::bench::Span archive = watch.Stop();
    if (!ok) {
        std::fprintf(stderr, "backup_bench: %s\n", error.GetString());
        return 1;
    }
    std::printf("database of %ld MB (%s)\n", megabytes, settings.server ? "server" : "embedded");
    if (!settings.server) std::printf("file copy        %8.2f s (%6.2f)\n", copy.wall, copy.cpu);
    std::printf("archive          %8.2f s (%6.2f)  %ld bytes\n", archive.wall, archive.cpu,
                static_cast<long>(fs::file_size(inst.dir().native("archive/05012017.zip"))));
    if (!settings.server && copy.wall > 0) std::printf("ratio            %8.1f\n", archive.wall / copy.wall);

    // The recovery package: its settings, its scenario and one data file.
    const long count = argc > 2 ? std::atol(argv[2]) : 20000;
    const std::string folder = inst.dir().native("Upgrades/OrnREC01");
    fs::create_directories(folder + "/DATA");
    std::ofstream(folder + "/Setup.ini")
        << "[Params]\r\nQueryTypes=9,\r\nDuplicate=0\r\nCountQuery=" << count << "\r\n";
    std::ofstream(folder + "/DATA/scenario") << "data.txt\r\n";
    {
        const char rs = 0x1E, us = 0x1F;
        auto field = [&](const char* name, const std::string& value) {
            return std::string(1, us) + name + " =" + value + std::string(1, us);
        };
        std::ofstream data(folder + "/DATA/data.txt", std::ios::binary);
        for (long i = 0; i < count; ++i) {
            const std::string n = std::to_string(i + 1), id = std::to_string(2000000 + i);
            data << rs << "QUERY " << n << ":" << field("ID", id) << field("QueryType", "9")
                 << field("AccBalance", "3012") << field("AccClient", "12345678") << field("AccKey", "9")
                 << field("LastStatus", "30") << field("DateTimeIn", "2026-12-01 10:00:00.000")
                 << field("DateTimeSent", "2026-12-01 11:00:00.000") << field("AnswerString", "") << rs
                 << "\r\n";
            for (int p = 1; p <= 3; ++p)
                data << rs << "PARAM " << n << ":" << field("NumParam", std::to_string(p))
                     << field("NameParam", "P") << field("Value", "value " + id) << rs << "\r\n";
        }
    }
    sRecoveryPackage package;
    package.folder = inst.path("Upgrades/OrnREC01");
    package.Read();
    RecoveryCounters counters;
    RecoveryView view;
    view.ask = [](const CString& text, const char*, UINT) {
        std::fprintf(stderr, "backup_bench: %s\n", text.GetString());
        return IDOK;
    };
    orn::bench::Stopwatch restoreWatch;
    RecoveryRun run(package, view, counters);
    const int restored = run.Run();
    const orn::bench::Span restore = restoreWatch.Stop();
    if (restored != 1 || counters[0].Loaded != count) {
        std::fprintf(stderr, "backup_bench: the recovery stored %ld of %ld\n", counters[0].Loaded, count);
        return 1;
    }
    orn::bench::Stopwatch bareWatch;
    {
        auto db = orn::db::OpenInstallationDatabase(orn::db::ReadInstallationSettings());
        db->BeginTransaction("BARE");
        orn::db::Statement header(*db, "INSERT INTO OrnQueryArc (ID, QueryType, Status) VALUES (?, 9, 30)");
        orn::db::Statement param(*db,
                                 "INSERT INTO OrnQueryArcInputParam (QueryID, NumParam, NameParam, Value) "
                                 "VALUES (?, ?, 'P', ?)");
        for (long i = 0; i < count; ++i) {
            const int64_t id = 3000000 + i;
            header.Reset();
            header.Bind(1, id).Run();
            for (int64_t p = 1; p <= 3; ++p) {
                param.Reset();
                param.Bind(1, id).Bind(2, p).Bind(3, "value " + std::to_string(id)).Run();
            }
        }
        db->CommitTransaction("BARE");
    }
    const orn::bench::Span bare = bareWatch.Stop();
    std::printf("recovery of %ld queries %8.2f s (%6.2f)\n", count, restore.wall, restore.cpu);
    std::printf("bare inserts            %8.2f s (%6.2f)\n", bare.wall, bare.cpu);
    if (bare.wall > 0) std::printf("ratio                   %8.1f\n", restore.wall / bare.wall);
    return 0;
}
