// Keeps every test program and benchmark apart from the user's files. Linked
// into each of them (an object of its own, so that nothing has to call it):
// before main, the process gets a folder of its own under $TMPDIR, and the
// profile ($ORN_PROFILE), the home folder and the default program folder
// point into it. A program a test starts inherits all three. So a test that
// forgets its installation, or a child that drops $ORN_PROFILE, still reaches
// neither ~/.config/OrnClient nor the build's program folder. A program the
// test starts that has this object too keeps the settings it was given.
//
// After each test it checks that the test left those settings as it found
// them, that nothing used the default profile, and that the build's program
// folder (its modules, and the data a user's run left there) is unchanged: a
// test that breaks one of these fails with what it touched. A benchmark gets
// the same check of the program folder when it exits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testing/envvar.h"
#include "testing/testserver.h"

namespace {

namespace fs = std::filesystem;

struct Stamp {
    uintmax_t size = 0;
    fs::file_time_type written{};
    bool operator==(const Stamp&) const = default;
};
using Fingerprint = std::map<std::string, Stamp>;

using test::Env;
using test::PutEnv;

// The build's program folder, found as test::Installation finds it.
fs::path BuildBin() {
    if (auto bin = Env("ORN_TEST_BIN"); bin && !bin->empty()) return *bin;
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return fs::path(std::string(buf, static_cast<size_t>(n))).parent_path().parent_path() / "bin";
}

void Add(Fingerprint& print, const fs::path& folder, bool deep) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (it->is_directory(ec)) {
            if (deep) Add(print, p, true);
            continue;
        }
        Stamp s;
        s.size = fs::file_size(p, ec);
        s.written = fs::last_write_time(p, ec);
        print[p.string()] = s;
    }
}

// The build's programs and modules, and whatever a user's run keeps in data/.
Fingerprint TakeFingerprint(const fs::path& bin) {
    Fingerprint print;
    if (bin.empty()) return print;
    Add(print, bin, false);
    Add(print, bin / "Res", false);
    std::error_code ec;
    if (fs::exists(bin / "data", ec)) {
        print[(bin / "data").string()] = Stamp{};
        Add(print, bin / "data", true);
    }
    return print;
}

// What differs between two fingerprints, one path a line.
std::string Changes(const Fingerprint& before, const Fingerprint& after) {
    std::string out;
    for (const auto& [path, stamp] : after) {
        auto it = before.find(path);
        if (it == before.end())
            out += "  made: " + path + "\n";
        else if (!(it->second == stamp))
            out += "  changed: " + path + "\n";
    }
    for (const auto& [path, stamp] : before)
        if (!after.count(path)) out += "  removed: " + path + "\n";
    return out;
}

// What says where a program finds its files: a test that changes one puts it back.
const char* const kGuarded[] = {"ORN_PROFILE", "ORN_PROGRAM_DIR", "HOME",
                                "TMPDIR",      "ORN_LOCK_DIR",    "ORN_TEST_BIN"};

class Isolation {
public:
    Isolation() {
        m_bin = BuildBin();
        m_print = TakeFingerprint(m_bin);
        // A program a test starts (often the test program again) keeps what
        // the test gave it, inside the test's folder.
        if (auto parent = Env("ORN_ISOLATED"); parent && !parent->empty()) {
            m_folder = *parent;
            return;
        }
        // A program of the server's tests that no server was named for ends
        // as skipped here, as its first installation would end it (77), but
        // before any folder is made: that ending runs no clean-up.
        if (test::OnTestServerEngine() && !test::TestServerNamed()) test::SkipWithoutTestServer();
        m_owner = getpid();
        const std::string base = Env("TMPDIR").value_or("/tmp");
        const std::string pattern = base + "/orn-run-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            std::fprintf(stderr, "isolation: cannot make a folder under %s\n", base.c_str());
            std::_Exit(70);
        }
        m_folder = name.data();
        fs::create_directories(m_folder + "/home");
        fs::create_directories(m_folder + "/program");
        setenv("ORN_PROFILE", (m_folder + "/profile.ini").c_str(), 1);
        setenv("HOME", (m_folder + "/home").c_str(), 1);
        setenv("ORN_PROGRAM_DIR", (m_folder + "/program").c_str(), 1);
        setenv("ORN_ISOLATED", m_folder.c_str(), 1);
    }

    ~Isolation() {
        const std::string problems = Check();
        std::error_code ec;
        // Not by a forked child, nor by a program the test started.
        if (getpid() == m_owner) fs::remove_all(m_folder, ec);
        if (!problems.empty()) {
            std::fprintf(stderr, "\n*** %s", problems.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    // What the program did that it must not, since the last check (empty: nothing).
    // The settings are put back and the new state becomes the reference, so
    // that each fault is reported once, against the test that caused it.
    std::string Check(const std::map<std::string, std::optional<std::string>>* settings = nullptr) {
        std::string problems;
        if (settings)
            for (const char* name : kGuarded) {
                const auto now = Env(name);
                const auto& before = settings->at(name);
                if (now != before) {
                    problems +=
                        std::string("left $") + name + " changed (" + now.value_or("unset") + "); put back\n";
                    PutEnv(name, before);
                }
            }
        std::error_code ec;
        const std::string defaultProfile = m_folder + "/home/.config/OrnClient";
        if (fs::exists(defaultProfile, ec)) {
            problems += "used the default profile, which outside the tests is the user's "
                        "(~/.config/OrnClient): set $ORN_PROFILE or use test::Installation\n";
            fs::remove_all(defaultProfile, ec);
        }
        Fingerprint now = TakeFingerprint(m_bin);
        if (const std::string changes = Changes(m_print, now); !changes.empty()) {
            problems += "touched the build's program folder " + m_bin.string() +
                        " (a write through a link of an installation, or its data/):\n" + changes;
            m_print = std::move(now);
        }
        return problems;
    }

    static std::map<std::string, std::optional<std::string>> Settings() {
        std::map<std::string, std::optional<std::string>> s;
        for (const char* name : kGuarded)
            s[name] = Env(name);
        return s;
    }

private:
    std::string m_folder;
    pid_t m_owner = 0;
    fs::path m_bin;
    Fingerprint m_print;
};

// Made before main and before any test: the first static of this file.
Isolation g_isolation;

class Guard : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { m_settings = Isolation::Settings(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        const std::string problems = g_isolation.Check(&m_settings);
        if (problems.empty()) return;
        std::fprintf(stderr, "*** %s.%s %s", test.test_suite_name(), test.name(), problems.c_str());
        ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " " << problems;
    }
    std::map<std::string, std::optional<std::string>> m_settings;
};

const bool g_guarded = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Guard);
    return true;
}();

} // namespace
