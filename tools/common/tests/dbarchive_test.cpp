// The database archive: a consistent copy of what was committed, packed and
// checked under a temporary name, in folders whose names hold blanks.
#include "tools/common/dbarchive.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/tevrand/litezip.h"
#include "platform/marvosql/dbsettings.h"
#include "platform/win/path.h"
#include "testing/installation.h"
#include "tools/common/tests/serverdump.h"

namespace fs = std::filesystem;

namespace {

struct ArchiveFixture : ::testing::Test {
    test::Installation inst;
    std::unique_ptr<orn::db::Database> db;

    void SetUp() override {
        if (test::OnDatabaseServer()) {
            if (!test::NameServerDumpProgram(inst)) GTEST_SKIP() << "no dump program of the server";
        }
        db = orn::db::OpenInstallationDatabase(orn::db::ReadInstallationSettings());
    }
    void TearDown() override { db.reset(); }

    void Store(long id) {
        const std::string sql =
            "INSERT INTO OrnQuery (ID, QueryType, Status) VALUES (" + std::to_string(id) + ", 9, 16)";
        db->Exec(sql.c_str());
    }

    // The item unpacked from the archive into a file of its own.
    std::string Unpack(const CString& archive, const std::string& to) {
        HUNZIP zip = nullptr;
        EXPECT_EQ(ZR_OK, UnzipOpenFileA(&zip, archive, nullptr));
        ZIPENTRY e;
        std::strncpy(e.Name, orn::tools::ArchivedDatabaseName(), sizeof e.Name - 1);
        EXPECT_EQ(ZR_OK, UnzipFindItemA(zip, &e, FALSE));
        EXPECT_EQ(ZR_OK, UnzipItemToFileA(zip, orn::path::FromNative(to), &e));
        UnzipClose(zip);
        return to;
    }

    // The query numbers a copy holds, among those asked for.
    std::vector<long> QueriesIn(const std::string& copy, std::initializer_list<long> ids) {
        std::vector<long> found;
        if (test::OnDatabaseServer()) {
            // A dump in pg_dump's custom format: the rows of OrnQuery as
            // pg_restore writes them out, COPY lines with the ID first.
            const std::string text = test::RestoredText(copy);
            const auto start = text.find("COPY public.ornquery ");
            if (start == std::string::npos) return found;
            const auto end = text.find("\n\\.", start);
            const std::string rows = "\n" + text.substr(start, end - start);
            for (long id : ids)
                if (rows.find("\n" + std::to_string(id) + "\t") != std::string::npos) found.push_back(id);
        } else {
            orn::db::Database restored(copy);
            for (long id : ids) {
                orn::db::Statement st(restored, "SELECT COUNT(*) FROM OrnQuery WHERE ID = ?");
                st.Bind(1, static_cast<int64_t>(id));
                if (st.Step() && st.Long(0) == 1) found.push_back(id);
            }
        }
        return found;
    }
};

TEST_F(ArchiveFixture, HoldsEveryCommittedQueryAndNothingUncommittedInAFolderWithABlank) {
    Store(9001);
    Store(9002);
    // The agent stores a query and has not committed it when the copy is made.
    auto agent = orn::db::OpenInstallationDatabase(orn::db::ReadInstallationSettings());
    ASSERT_EQ(1, agent->BeginTransaction("AGENT"));
    agent->Exec("INSERT INTO OrnQuery (ID, QueryType, Status) VALUES (9003, 9, 16)");

    const CString archive = inst.path("Архивы базы/Копия 1/") + orn::tools::ArchiveFileName(5, 1, 2017);
    EXPECT_EQ(CString("05012017.zip"), orn::tools::ArchiveFileName(5, 1, 2017));
    fs::create_directories(orn::path::NativeString(inst.path("Архивы базы/Копия 1")));
    CString error;
    ASSERT_TRUE(orn::tools::ArchiveDatabase(archive, error)) << error.GetString();
    agent->RollbackTransaction("AGENT");
    // It holds the whole database: the user's alone, wherever it is kept.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(orn::path::NativeString(archive)).permissions());

    const std::string copy = Unpack(archive, inst.dir().native("restored.db"));
    EXPECT_EQ((std::vector<long>{9001, 9002}), QueriesIn(copy, {9001, 9002, 9003}));
    // Only the archive is left in its folder: no copy, no temporary archive.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e :
         fs::directory_iterator(orn::path::NativeString(inst.path("Архивы базы/Копия 1"))))
        ++files;
    EXPECT_EQ(1u, files);
}

TEST_F(ArchiveFixture, AFailedCopyKeepsTheOlderArchiveAndLeavesNothingBehind) {
    Store(9001);
    const CString folder = inst.path("old archives");
    const CString archive = folder + "/05012017.zip";
    inst.writeFile("old archives/05012017.zip", "older archive");
    db.reset();
    if (test::OnDatabaseServer())
        inst.writeIni("Setup.ini", "Database", "DumpProgram", "/bin/false");
    else
        inst.writeFile("data/broken.db", std::string(8192, 'x')),
            inst.writeIni("Setup.ini", "Database", "File", "data/broken.db");

    CString error;
    EXPECT_FALSE(orn::tools::ArchiveDatabase(archive, error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ("older archive", inst.dir().read("old archives/05012017.zip"));
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(orn::path::NativeString(folder)))
        ++files;
    EXPECT_EQ(1u, files);
}

// A server database named with a folder or ".." is not dumped where its name
// points, nor packed from there.
TEST_F(ArchiveFixture, ADatabaseNameThatLeavesTheCopysFolderIsRefused) {
    db.reset();
    // A dump program that writes what it is asked to, where it is asked to.
    inst.writeFile("dump.sh", "#!/bin/sh\nfor a; do case \"$a\" in --file=*) echo dump > \"${a#--file=}\";; "
                              "esac; done\n");
    fs::permissions(inst.dir().native("dump.sh"), fs::perms::owner_all);
    inst.writeIni("Setup.ini", "Database", "Kind", "PostgreSQL");
    inst.writeIni("Setup.ini", "Database", "DumpProgram", inst.dir().native("dump.sh").c_str());
    fs::create_directories(orn::path::NativeString(inst.path("archives")));
    const CString archive = inst.path("archives/05012017.zip");
    const std::string absolute = inst.dir().native("escaped");
    for (const std::string& name : {std::string("../../escaped"), std::string("sub/escaped"),
                                    std::string("..\\..\\escaped"), absolute}) {
        inst.writeIni("Setup.ini", "Database", "Name", name.c_str());
        CString error;
        EXPECT_FALSE(orn::tools::ArchiveDatabase(archive, error)) << name;
        EXPECT_EQ(0, error.Find("Недопустимое имя базы данных для архива")) << error.GetString();
        EXPECT_FALSE(fs::exists(inst.dir().native("escaped.dump"))) << name;
        EXPECT_FALSE(fs::exists(inst.dir().native("archives/escaped.dump"))) << name;
        EXPECT_FALSE(fs::exists(orn::path::NativeString(archive)));
    }
}

} // namespace

namespace {

// The copy of the whole database is made in a working folder made anew
// beside the archive, never one found there: folders and links planted under
// the names it might take (the process's own, a private folder of the
// user's, the live database's folder) receive nothing, and the archive is
// whole.
TEST_F(ArchiveFixture, TheCopyIsMadeInAFolderOfItsOwnNeverInOnePlantedBesideTheArchive) {
    Store(9101);
    const fs::path folder = inst.dir().native("planted");
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    const fs::path archive = folder / "06012017.zip";
    const fs::path mine = inst.dir().native("mine");
    fs::create_directories(mine);
    fs::permissions(mine, fs::perms::owner_all);
    fs::create_directory_symlink(mine, archive.string() + ".part" + std::to_string(::getpid()));
    fs::create_directory_symlink(inst.dir().native("data"), archive.string() + ".partXXXXXX");
    CString error;
    ASSERT_TRUE(orn::tools::ArchiveDatabase(orn::path::FromNative(archive.string()), error)) << error.GetString();
    EXPECT_TRUE(fs::is_empty(mine));
    EXPECT_EQ((std::vector<long>{9101}),
              QueriesIn(Unpack(orn::path::FromNative(archive.string()), inst.dir().native("back.db")), {9101}));
    size_t left = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (!fs::is_symlink(e.symlink_status())) ++left;
    EXPECT_EQ(1u, left); // the archive alone
}

} // namespace
