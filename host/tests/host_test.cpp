// The host program as a user without a display starts it: pictures of its
// windows written to a folder, read from the installation it opened.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QImage>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/tempdir.h"

extern char** environ;

namespace {

// Runs the program with the arguments (no shell) and the extra environment; answers its exit code.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env) {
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
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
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

TEST(OrnClient, WithoutADisplayOrAPictureFolderItSaysWhatToDo) {
    test::TempDir dir;
    EXPECT_EQ(2, RunProgram({ORN_CLIENT_PROGRAM}, {"ORN_PROGRAM_DIR=" + dir.native("program")}));
    EXPECT_EQ(2, RunProgram({ORN_CLIENT_PROGRAM, "--no-such-option"}, {}));
}

} // namespace
