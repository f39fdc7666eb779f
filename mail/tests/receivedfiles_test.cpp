// What the bank sends is the user's alone where the exchange keeps it: the
// files from the bank and the unknown mail kept are made for the user only,
// never written through a link planted where they go, and never into a
// folder other users may write into.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mailworld.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

namespace {

namespace fs = std::filesystem;

struct ReceivedFiles : MailWorld {
    std::string Native(const char* relative) { return inst.dir().native(relative); }
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    void DeliverFile(const char* name, const std::string& text, bool sealed) {
        if (sealed)
            bank.Deliver(test::MakeBankMessage(
                "bank@bank.example", "client@demo.example", "FILE_FROM_BANK_CRYPT", "",
                {{std::string(name) + ".zip", BankSeal(Zip({{name, text}}), "BANKKEY")}}));
        else
            bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "FILE_FROM_BANK",
                                               "", {{name, text}}));
    }
    // The regular files of the folder, by name, each with its text and mode.
    std::vector<std::pair<std::string, unsigned>> Files(const std::string& folder) {
        std::vector<std::pair<std::string, unsigned>> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.is_regular_file(ec) && !e.is_symlink(ec))
                files.emplace_back(inst.dir().read(fs::relative(e.path(), inst.dir().native()).c_str()),
                                   Mode(e.path()));
        return files;
    }
};

// Another user's link where the bank's file goes leads into the program
// folder: to a file not there yet, or to one of the user's own. Neither is
// written; the bank's file is kept as a file of the user's alone, and so is
// an unknown message.
TEST_F(ReceivedFiles, AFileFromTheBankNeverGoesThroughAPlantedLink) {
    const struct {
        const char* what;
        bool targetThere;
        bool sealed;
    } cases[] = {
        {"a link to a file not there yet", false, false},
        {"a link to the user's own file", true, false},
        {"an encrypted file through a link to the user's own file", true, true},
    };
    const std::string folder = Native("tmp/FilesFromBank");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string victim = Native("Res/evil-planted.txt");
        fs::remove(victim);
        if (c.targetThere) inst.writeFile("Res/evil-planted.txt", "mine");
        fs::create_symlink(victim, folder + "/report.txt");
        DeliverFile("report.txt", "from the bank", c.sealed);
        RunSession(0, 1);
        if (c.targetThere)
            EXPECT_EQ("mine", inst.dir().read("Res/evil-planted.txt"));
        else
            EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
        const auto files = Files(folder);
        ASSERT_EQ(1u, files.size());
        EXPECT_EQ("from the bank", files[0].first);
        EXPECT_EQ(0600u, files[0].second);
    }
    bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", "HELLO 1 2", "привет"));
    RunSession(0, 1);
    for (const auto& [text, mode] : Files(folder))
        EXPECT_EQ(0600u, mode) << text;
}

// A folder for the bank's files that other users may write into (a shared
// one, or one inside it), or one open to them inside a shared folder (the old
// default in /tmp), is not followed: the files go to the installation's own,
// which only the user may enter. A folder of his alone in a shared one serves.
TEST_F(ReceivedFiles, AFolderOthersMayWriteIntoOrSeeIntoIsNotFollowed) {
    const std::string shared = Native("shared"), sticky = Native("sticky");
    fs::create_directories(shared + "/inside");
    fs::permissions(shared, fs::perms::all);
    for (const char* sub : {"/old", "/mine"})
        fs::create_directories(sticky + sub);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(sticky + "/old", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(sticky + "/mine", fs::perms::owner_all);
    const struct {
        const char* chosen;
        bool followed;
    } cases[] = {
        {"shared", false},
        {"shared/inside", false},
        {"sticky/old", false},
        {"sticky/mine", true},
    };
    const std::string own = Native("tmp/FilesFromBank");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        orn::profile::WriteString(section, "PathOrnFiles", inst.path(c.chosen));
        const std::string text = std::string("for ") + c.chosen;
        DeliverFile("st.txt", text, false);
        RunSession(0, 1);
        const auto kept = [&](const std::string& folder) {
            for (const auto& [got, mode] : Files(folder))
                if (got == text) return mode;
            return 0u;
        };
        EXPECT_EQ(c.followed ? 0600u : 0u, kept(Native(c.chosen)));
        EXPECT_EQ(c.followed ? 0u : 0600u, kept(own));
        EXPECT_EQ(0700u, Mode(own));
        EXPECT_EQ(!c.followed,
                  Cp1251ToUtf8(inst.dir().read("mail.log"))
                          .find(Cp1251ToUtf8(std::string("Папка для файлов из банка ") +
                                             inst.path(c.chosen).GetString())) != std::string::npos);
    }
}

// The mailbox's copies of what the bank sent are the user's alone whatever
// the umask.
TEST_F(ReceivedFiles, TheMailboxsCopiesAreTheUsersAlone) {
    orn::profile::WriteString(section, "MailLocalPath", inst.path("MailBox"));
    DeliverFile("st.txt", "statement", false);
    const mode_t umask = ::umask(002);
    RunSession(0, 1);
    ::umask(umask);
    const std::string history = Native("MailBox/History");
    EXPECT_EQ(0700u, Mode(history));
    const auto copies = Files(history);
    ASSERT_FALSE(copies.empty());
    for (const auto& [text, mode] : copies)
        EXPECT_EQ(0600u, mode);
}

} // namespace
