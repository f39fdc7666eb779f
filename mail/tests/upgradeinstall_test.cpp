// An upgrade from the bank as it reaches a program folder: the signed
// package comes in the bank's mail, the session's handler unpacks it, Vostrelin puts its program
// files in place, and the upgraded programs start.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "mailworld.h"
#include "platform/win/path.h"
#include "platform/win/process.h"

using namespace mailtest;

namespace {

namespace fs = std::filesystem;

// A ZIP whose items carry the given modes, as an archiver on a POSIX system writes them.
std::string ZipWithModes(const std::vector<std::tuple<std::string, std::string, int>>& items) {
    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
    for (auto& [name, data, mode] : items) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, mode);
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return std::string(buffer.data(), used);
}

// What the program prints, or "" when it does not start.
std::string OutputOf(const std::string& program) {
    std::string output;
    DWORD code = 99;
    if (!orn::process::Start(orn::path::FromNative(program), {}, output, &code) || code != 0) return "";
    return output;
}

TEST_F(MailWorld, AnUpgradedProgramStartsAfterTheMailSessionAndVostrelin) {
    // The working program, runnable as installed; the bank's archive carries it without a mode
    // of its own (as archives made on Windows do), and a new tool marked executable.
    inst.writeFile("orn_upgraded", "#!/bin/sh\necho old\n");
    fs::permissions(inst.dir().native("orn_upgraded"), fs::perms(0755));
    const std::string zip = ZipWithModes({{"OrnUP100204/BIN/orn_upgraded", "#!/bin/sh\necho new\n", 0644},
                                          {"OrnUP100204/BIN/orn_newtool", "#!/bin/sh\necho tool\n", 0755},
                                          {"OrnUP100204/BIN/readme.txt", "text", 0644}});
    const std::string sig = Signed(zip, "BANKKEY");
    const std::string package = Le32(static_cast<uint32_t>(sig.size())) + sig +
                                Le32(static_cast<uint32_t>(zip.size())) + zip;
    // The unattended session only tells that an upgrade came; the user's session unpacks it.
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "UPGRADE", "",
                                       {{"upd.SGN", package}}));
    long arrived = 0;
    ASSERT_NO_FATAL_FAILURE(RunSession(0, 1, &arrived));
    EXPECT_EQ(1, arrived & 1);
    CMailDialog dialog{nullptr};
    dialog.m_wndQuery.InitExchange(&dialog);
    CMailMessage m = BankFile("UPGRADE", "upd.SGN", package);
    ASSERT_EQ(0, dialog.m_wndQuery.HandleUpdateMessage(m));
    ASSERT_TRUE(inst.dir().exists("Upgrades/OrnUP100204/BIN/orn_upgraded")) << inst.dir().read("mail.log");

    std::string output;
    DWORD code = 99;
    const std::string vostrelin = inst.dir().native("Vostrelin"); // the installation's own
    ASSERT_TRUE(orn::process::Start(orn::path::FromNative(vostrelin),
                                    {orn::path::FromNative(inst.dir().native("Upgrades/OrnUP100204"))}, output,
                                    &code));
    ASSERT_EQ(0u, code) << output;
    EXPECT_EQ("new\n", OutputOf(inst.dir().native("orn_upgraded")));
    EXPECT_EQ("tool\n", OutputOf(inst.dir().native("orn_newtool")));
    // A data file stays a data file.
    struct stat st {};
    ASSERT_EQ(0, stat(inst.dir().native("readme.txt").c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 07777);
}

} // namespace
