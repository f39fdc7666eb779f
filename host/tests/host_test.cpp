// The host program as a user without a display starts it: pictures of its
// windows written to a folder, read from the installation it opened.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "testing/installation.h"
#include "testing/tempdir.h"

extern char** environ;

namespace {

// Runs the program with the arguments (no shell) and the extra environment; answers its exit code.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& input = std::string());

int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& input) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> all(env);
    for (char** e = environ; *e; ++e) {
        const std::string var(*e);
        // The test decides about the display and the program folder.
        if (var.rfind("DISPLAY=", 0) == 0 || var.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            var.rfind("ORN_PROGRAM_DIR=", 0) == 0)
            continue;
        all.push_back(var);
    }
    std::vector<char*> envp;
    for (auto& e : all)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // The standard input: the file named by input, else nothing.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Colours(const QImage& img) {
    std::set<QRgb> seen;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            seen.insert(img.pixel(x, y));
    return static_cast<int>(seen.size());
}

TEST(OrnClient, PicturesOfItsWindowsWithoutADisplay) {
    test::TempDir dir;
    const std::string pictures = dir.native("pictures");
    ASSERT_EQ(0, RunProgram({ORN_CLIENT_PROGRAM, "--picture", pictures},
                            {"ORN_PROGRAM_DIR=" + dir.native("program")}));
    for (const char* name : {"main.png", "gallery.png"}) {
        QImage img(QString::fromStdString(pictures + "/" + name));
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_GT(Colours(img), 20) << name << " is blank";
    }
}

// The demo installation's one user chooses the password at the first logon;
// later logons need it, and the database keeps only its salted hash.
TEST(OrnClient, FirstLogonChoosesThePasswordAndTheJournalIsPictured) {
    test::TempDir dir;
    // An installation of its own: the modules of the build and a fresh database.
    test::Installation inst;
    const std::string program = inst.dir().native();
    const std::vector<std::string> env = {"ORN_PROGRAM_DIR=" + program};
    const std::string pictures = dir.native("pictures");
    dir.write("first.txt", "Пароль-2026\nПароль-2026\n");
    dir.write("right.txt", "Пароль-2026\n");
    dir.write("wrong.txt", "пароль-2026\n");
    // A password shorter than eight characters is refused on the first logon.
    dir.write("short.txt", "abc\nabc\n");
    EXPECT_EQ(3, RunProgram({ORN_CLIENT_PROGRAM, "--picture", pictures, "--user", "admin"}, env,
                            dir.native("short.txt")));
    ASSERT_EQ(0, RunProgram({ORN_CLIENT_PROGRAM, "--picture", pictures, "--user", "admin"}, env,
                            dir.native("first.txt")));
    QImage journal(QString::fromStdString(pictures + "/journal.png"));
    ASSERT_FALSE(journal.isNull());
    EXPECT_GT(Colours(journal), 20);
    EXPECT_EQ(3, RunProgram({ORN_CLIENT_PROGRAM, "--picture", pictures, "--user", "admin"}, env,
                            dir.native("wrong.txt")));
    EXPECT_EQ(3, RunProgram({ORN_CLIENT_PROGRAM, "--picture", pictures, "--user", "nobody"}, env,
                            dir.native("right.txt")));
    EXPECT_EQ(0, RunProgram({ORN_CLIENT_PROGRAM, "--picture", pictures, "--user", "admin"}, env,
                            dir.native("right.txt")));
    // Nothing of the password in the database's files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(program)) {
        if (!entry.is_regular_file() || entry.path().string().find(".db") == std::string::npos) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(std::string::npos, bytes.find("2026\n")) << entry.path();
        EXPECT_EQ(std::string::npos, bytes.find("-2026")) << entry.path();
    }
}

TEST(OrnClient, WithoutADisplayOrAPictureFolderItSaysWhatToDo) {
    test::TempDir dir;
    EXPECT_EQ(2, RunProgram({ORN_CLIENT_PROGRAM}, {"ORN_PROGRAM_DIR=" + dir.native("program")}));
    EXPECT_EQ(2, RunProgram({ORN_CLIENT_PROGRAM, "--no-such-option"}, {}));
}

} // namespace
