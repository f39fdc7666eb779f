// Archives an installation's database of about 200 MB as the backup program
// does (a snapshot through the engine's backup interface, packed as ZIP by
// the archiver, read back and compared) and, beside it, copies the database
// file as it lies. Prints each time with its processor time in brackets and
// their ratio. On a server (ORN_TEST_ENGINE=postgresql with a cluster named)
// the snapshot is the server's dump.
//
//   backup_bench [megabytes]      (200)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/stopwatch.h"
#include "platform/marvosql/dbsettings.h"
#include "platform/win/path.h"
#include "testing/installation.h"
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
    return 0;
}
