// The archiver program on ZIP packages (nothing here writes RAR): test and
// unpack, damaged archives, and names that would climb out of the folder.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "testing/tempdir.h"
#include "platform/win/path.h"
#include "platform/win/process.h"

namespace {

// Builds a small package whose entry names are stored exactly as given, so a test can plant a
// backslash or a climbing path. The size goes into the entry before its header is written, because
// the header comes ahead of the data.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& items) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(ARCHIVE_OK, archive_write_open_filename(a, path.c_str()));
    for (auto& [name, data] : items) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// The archiver's exit code for the arguments (native paths), -1 when it cannot start.
int Rar(std::initializer_list<std::string> args) {
    // Each argument passes through the same path conversion, switches such as "-r" included.
    std::vector<CString> argv;
    for (const std::string& a : args)
        argv.push_back(orn::path::FromNative(a));
    std::string output;
    DWORD code = 0;
    // ORN_TEST_BIN has to name the folder of the built programs, since the path is put together
    // before anything is started.
    const std::string program = std::string(std::getenv("ORN_TEST_BIN")) + "/rar";
    if (!orn::process::Start(orn::path::FromNative(program), argv, output, &code)) return -1;
    return static_cast<int>(code);
}

TEST(Rar, TestsAndUnpacksASoundPackage) {
    test::TempDir dir;
    // The second name uses a backslash, yet the file is looked for under Upgrades/SQL: the
    // unpacker has to treat it as a folder separator.
    WriteZip(dir.native("up.rar"), {{"Ornbase.dll", "new module"}, {"SQL\\upd.sql", "select 1"}});
    EXPECT_EQ(0, Rar({"t", "-r", "-y", dir.native("up.rar"), dir.native("Upgrades")}));
    EXPECT_FALSE(dir.exists("Upgrades/Ornbase.dll")); // testing writes nothing
    EXPECT_EQ(0, Rar({"x", "-r", "-y", dir.native("up.rar"), dir.native("Upgrades")}));
    EXPECT_EQ("new module", dir.read("Upgrades/Ornbase.dll"));
    EXPECT_EQ("select 1", dir.read("Upgrades/SQL/upd.sql"));
}

TEST(Rar, RefusesDamagedArchivesAndClimbingNamesWithoutWriting) {
    test::TempDir dir;
    // Only the signature of a ZIP entry is real here. The blank after \x04 matters: a hexadecimal
    // digit in its place would be read as part of the escape.
    dir.write("broken.rar", "PK\x03\x04 this is not a whole archive");
    EXPECT_NE(0, Rar({"t", "-r", "-y", dir.native("broken.rar"), dir.native("out")}));
    EXPECT_NE(0, Rar({"x", "-r", "-y", dir.native("missing.rar"), dir.native("out")}));
    for (const char* climbing :
         {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "..\\evil.txt", "c:evil.txt"}) {
        // The target is out/in, so "../evil.txt" would land in out, and "a/../../evil.txt" goes
        // down one folder and up two to the same place.
        WriteZip(dir.native("bad.rar"), {{"good.txt", "fine"}, {climbing, "evil"}});
        EXPECT_NE(0, Rar({"t", "-r", "-y", dir.native("bad.rar"), dir.native("out/in")})) << climbing;
        EXPECT_NE(0, Rar({"x", "-r", "-y", dir.native("bad.rar"), dir.native("out/in")})) << climbing;
        // The good entry stands first in the package, so its absence shows that a bad name further
        // on stops the unpacking before anything is written.
        EXPECT_FALSE(dir.exists("out/in/good.txt")) << climbing;
        EXPECT_FALSE(dir.exists("out/evil.txt")) << climbing;
    }
    EXPECT_EQ(7, Rar({"a", "x.rar"}));
}

} // namespace

namespace {

// Packing: each file under its own name, in folders with blanks; a file that
// cannot be read leaves the older archive as it was and no half archive.
TEST(Rar, PacksFilesAsZipAndKeepsTheOlderArchiveOnFailure) {
    test::TempDir dir;
    dir.write("База данных/client.db", std::string(100000, 'q'));
    dir.write("База данных/notes.txt", "notes");
    const std::string archive = dir.native("Архив 1/05012017.zip");
    dir.write("Архив 1/05012017.zip", "older");
    // The first file can be read and the second cannot, so the failure comes with something
    // already there to pack.
    EXPECT_NE(0, Rar({"a", "-y", archive, dir.native("База данных/client.db"), dir.native("нет такого")}));
    EXPECT_EQ("older", dir.read("Архив 1/05012017.zip"));
    EXPECT_FALSE(dir.exists("Архив 1/05012017.zip.part"));

    // The older content is plain text and no package, so this run has to replace it whole.
    EXPECT_EQ(0, Rar({"a", "-y", archive, dir.native("База данных/client.db"), dir.native("База данных/notes.txt")}));
    EXPECT_EQ(0, Rar({"x", "-y", archive, dir.native("unpacked")}));
    // The files come out directly under the target: their own folder was not packed with them.
    EXPECT_EQ(std::string(100000, 'q'), dir.read("unpacked/client.db"));
    EXPECT_EQ("notes", dir.read("unpacked/notes.txt"));
}

} // namespace
