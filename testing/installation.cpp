#include "installation.h"
#include "database/serverrights.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "database/database.h"
#include "installation_db.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "testing/testserver.h"

namespace test {

namespace {
Installation* g_current = nullptr;

namespace fs = std::filesystem;

// The build's program folder: $ORN_TEST_BIN (ctest sets it), else "bin" beside
// the folder of the test program.
fs::path BuildBin() {
    if (const char* bin = std::getenv("ORN_TEST_BIN"); bin && *bin) return bin;
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return fs::path(std::string(buf, static_cast<size_t>(n))).parent_path().parent_path() / "bin";
}

bool IsProgramOrModule(const fs::directory_entry& e) {
    auto perms = e.status().permissions();
    return e.path().extension() == ".so" || (perms & fs::perms::owner_exec) != fs::perms::none;
}

// Programs and modules are linked, so a test loads exactly what was built;
// data files are copied, so a test that changes one leaves the build alone.
// Of the folders only the plug-ins' (Res) is the build's: data/ and the other
// folders a run of the program from the build leaves there are the user's.
void Mirror(const fs::path& from, const fs::path& to, bool top) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(from, ec)) {
        fs::path target = to / e.path().filename();
        if (e.is_directory(ec)) {
            if (top && e.path().filename() != "Res") continue;
            fs::create_directories(target, ec);
            Mirror(e.path(), target, false);
        } else if (e.is_regular_file(ec) && !fs::exists(target, ec)) {
            if (IsProgramOrModule(e))
                fs::create_symlink(e.path(), target, ec);
            else
                fs::copy_file(e.path(), target, ec);
        }
    }
}
} // namespace

Installation::Installation(Logins logins) : m_dir("orn-inst") {
    // Named mutexes keep the user's lock folder: a library creates its mutex
    // when it is loaded, before any installation exists, and the programs a
    // test starts must meet the same mutex.
    for (const char* folder : {"Res", "TXT", "Docs", "MailBox", "forms"})
        fs::create_directories(m_dir.native(folder));
    m_dir.write("Setup.ini", "");
    m_dir.write("profile.ini", "");
    linkBuild();
    freshDatabase(logins);

    setEnv("ORN_PROFILE", m_dir.native("profile.ini"));
    // Programs that a test starts find the same installation.
    setEnv("ORN_PROGRAM_DIR", m_dir.native());
    orn::path::SetProgramFolder(folder());
    m_outer = g_current;
    g_current = this;
    if (OnDatabaseServer() && logins == Logins::Plain) makePlainUser();
}

Installation::Logins Installation::RunLogins() {
    const char* logins = std::getenv("ORN_TEST_LOGINS");
    return logins && std::string(logins) == "plain" ? Logins::Plain : Logins::Program;
}

Installation::~Installation() {
    for (auto it = m_teardown.rbegin(); it != m_teardown.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // A failing clean-up must not keep the rest from being undone.
        }
    }
    g_current = m_outer;
    orn::path::SetProgramFolder(m_outer ? m_outer->folder() : CString());
    for (auto it = m_env.rbegin(); it != m_env.rend(); ++it) {
        if (it->value)
            setenv(it->name, it->value->c_str(), 1);
        else
            unsetenv(it->name);
    }
}

Installation* Installation::current() {
    return g_current;
}

void Installation::setEnv(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    m_env.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value.c_str(), 1);
}

void Installation::installForms() const {
    const fs::path from = BuildBin() / "forms";
    if (!fs::is_regular_file(from / "forms.ini"))
        throw std::runtime_error("the build has no print forms in " + from.string());
    fs::copy(from, m_dir.native("forms"), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void Installation::linkBuild() {
    fs::path bin = BuildBin();
    std::error_code ec;
    if (!bin.empty() && fs::is_directory(bin, ec)) Mirror(bin, m_dir.native(), true);
}

namespace {
// The database every installation starts from: made by the schema and seed
// once a process, in a folder of its own, and copied. Measured: an
// installation with its database open takes about 4 ms so, 15 ms when each
// makes its own; the suite makes some six hundred.
struct Template {
    TempDir folder{"orn-db"};
    pid_t owner = getpid();
    std::string file = folder.native("client.db");
    Template() { orn::db::Database made(file); } // closing it leaves the one file, its log folded in
};

const std::string& FreshDatabase() {
    static Template* made = new Template;
    // Removed at exit by the process that made it: a forked child that exits
    // leaves it to the parent, which still copies it.
    static const struct Remove {
        ~Remove() {
            if (getpid() == made->owner) delete made;
        }
    } remove;
    return made->file;
}
} // namespace

namespace {
// The database server the tests run against when ORN_TEST_ENGINE says
// "postgresql" (scripts/test starts one and names it in ORN_TEST_PG_HOST,
// ORN_TEST_PG_PORT, ORN_TEST_PG_USER). Without a server the program ends as
// skipped (77).
orn::db::ServerSettings TestServer() {
    if (!TestServerNamed()) SkipWithoutTestServer();
    const char* host = std::getenv("ORN_TEST_PG_HOST");
    const char* port = std::getenv("ORN_TEST_PG_PORT");
    orn::db::ServerSettings s;
    s.host = host;
    s.port = std::atoi(port);
    const char* user = std::getenv("ORN_TEST_PG_USER");
    s.user = user ? user : "";
    s.database = "postgres";
    s.sslmode = "disable";
    return s;
}

// The server database every installation is copied from, made once for this
// build of the database library (its schema and seed) on each server the
// process uses (a test may run one of its own: testing/pgcluster.h).
const std::string& ServerTemplate(const orn::db::ServerSettings& s) {
    static std::set<std::string> servers;
    static const std::string name = [&] {
        Dl_info info{};
        struct stat st {};
        long stamp = 0;
        if (dladdr(reinterpret_cast<void*>(&orn::db::Database::CurrentSchemaVersion), &info) &&
            info.dli_fname && stat(info.dli_fname, &st) == 0)
            stamp = static_cast<long>(st.st_mtime);
        return "orn_template_" + std::to_string(orn::db::Database::CurrentSchemaVersion()) + "_" +
               std::to_string(stamp);
    }();
    const std::string server = s.host + ":" + std::to_string(s.port);
    if (!servers.count(server)) {
        orn::db::EnsureServerDatabase(s, name);
        servers.insert(server);
    }
    return name;
}
} // namespace

namespace {
// A fresh database on the tests' server, copied from the template: its name.
std::string NewServerDatabase(const orn::db::ServerSettings& server) {
    static int made = 0;
    const std::string name = "orn_test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    orn::db::CreateServerDatabase(server, name, ServerTemplate(server));
    return name;
}
} // namespace

void CutServerConnections(const std::string& database) {
    orn::db::Database server(TestServer());
    // Each one waited for (up to 10 s) until its session is gone.
    orn::db::Statement cut(server, "SELECT count(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                                   "WHERE datname = ? AND pid <> pg_backend_pid()");
    cut.Bind(1, database);
    cut.Step();
}

void RunOnServerDatabase(const std::string& database, const std::string& sql) {
    orn::db::ServerSettings s = TestServer();
    s.database = database;
    orn::db::Database server(s);
    server.Exec(sql.c_str());
}

struct ServerHold::Impl {
    std::unique_ptr<orn::db::Database> db;
};

ServerHold::ServerHold(const std::string& database, const std::string& sql) : m(std::make_unique<Impl>()) {
    orn::db::ServerSettings s = TestServer();
    s.database = database;
    m->db = std::make_unique<orn::db::Database>(s);
    m->db->Exec("BEGIN");
    m->db->Exec(sql.c_str());
}

ServerHold::~ServerHold() {
    try {
        m->db->Exec("ROLLBACK");
    } catch (const std::exception&) {
    }
}

ServerDatabase::ServerDatabase() {
    const orn::db::ServerSettings server = TestServer();
    m_host = server.host;
    m_port = server.port;
    m_user = server.user;
    m_name = NewServerDatabase(server);
}

ServerDatabase::~ServerDatabase() {
    try {
        orn::db::DropServerDatabase(TestServer(), m_name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the test database %s stays: %s\n", m_name.c_str(), e.what());
    }
}

std::string ServerDatabase::serviceEntry(const std::string& service) const {
    return "[" + service + "]\nhost=" + m_host + "\nport=" + std::to_string(m_port) + "\ndbname=" + m_name +
           "\nuser=" + m_user + "\nsslmode=disable\n";
}

OfficeServerDatabase::OfficeServerDatabase() {
    const orn::db::ServerSettings server = TestServer();
    static int made = 0;
    m_host = server.host;
    m_port = server.port;
    m_user = server.user;
    m_name = "orn_office_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    m_login = m_name + "_adm";
    m_password = "office-admin-1";
    try {
        // The schema and seed come from the template (made once): the office's
        // set-up then takes a database made before its roles, as after an
        // upgrade, in a fraction of the time a database made whole takes.
        orn::db::CreateServerDatabase(server, m_name, ServerTemplate(server));
        orn::db::MakeOfficeDatabase(server, m_name, m_login, m_password);
    } catch (...) {
        Drop();
        throw;
    }
}

OfficeServerDatabase::~OfficeServerDatabase() {
    Drop();
}

void OfficeServerDatabase::Drop() noexcept {
    try {
        orn::db::DropServerDatabase(TestServer(), m_name);
        orn::db::DropOfficeRoles(TestServer(), m_name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the office's test database %s stays: %s\n", m_name.c_str(), e.what());
    }
}

std::string OfficeServerDatabase::setupIni() const {
    return "[Database]\nKind=PostgreSQL\nHost=" + m_host + "\nPort=" + std::to_string(m_port) +
           "\nName=" + m_name + "\nSSLMode=disable\n";
}

std::string OfficeServerDatabase::serviceEntry(const std::string& service, bool asMaker) const {
    return "[" + service + "]\nhost=" + m_host + "\nport=" + std::to_string(m_port) + "\ndbname=" + m_name +
           (asMaker ? "\nuser=" + m_user : std::string()) + "\nsslmode=disable\n";
}

bool OnDatabaseServer() {
    return OnTestServerEngine();
}

void Installation::freshDatabase(Logins logins) {
    if (OnDatabaseServer() && logins != Logins::Program) {
        auto office = std::make_shared<OfficeServerDatabase>();
        m_adminLogin = m_login = office->login();
        m_adminPassword = m_password = office->password();
        onTeardown([office]() mutable { office.reset(); });
        m_dir.write("Setup.ini", office->setupIni());
        if (logins == Logins::Plain) {
            // The plain user's login goes with the office's roles (DropOfficeRoles).
            m_login = office->name() + "_plain";
            m_password = "Plain-user-2026";
            m_officer = kPlainOfficer;
        }
        // The test's helper programs log on as the workstation's user.
        setEnv("ORN_TEST_LOGIN", m_login);
        setEnv("ORN_TEST_PASSWORD", m_password);
        return;
    }
    if (OnDatabaseServer()) {
        const orn::db::ServerSettings server = TestServer();
        const std::string name = NewServerDatabase(server);
        onTeardown([server, name] { orn::db::DropServerDatabase(server, name); });
        // The program's own logins: every user works under the tests' trusted
        // login, which the installation's list names ("Setup.ini" names none).
        m_dir.write("pg_service.conf", "[installation]\nhost=" + server.host +
                                           "\nport=" + std::to_string(server.port) + "\ndbname=" + name +
                                           "\nuser=" + server.user + "\nsslmode=disable\n");
        m_dir.write("Setup.ini", "[Database]\nKind=PostgreSQL\nService=installation\nHost=" + server.host +
                                     "\nPort=" + std::to_string(server.port) + "\nName=" + name +
                                     "\nSSLMode=disable\n");
        return;
    }
    // The user's alone, as the program makes them.
    fs::create_directories(m_dir.native("data"));
    fs::permissions(m_dir.native("data"), fs::perms::owner_all);
    fs::copy_file(FreshDatabase(), m_dir.native("data/client.db"));
    fs::permissions(m_dir.native("data/client.db"), fs::perms::owner_read | fs::perms::owner_write);
}

void Installation::makePlainUser() {
    // The key the tests' client "DEMO" signs with (the tests' crypto module
    // and the officers' keys of the tests name it so).
    MakePlainUser(*this, "DEMO");
}

void Installation::writeIni(const char* file, const char* section, const char* key, const char* value) const {
    if (!WritePrivateProfileString(section, key, value, path(file)))
        throw std::runtime_error(std::string("cannot write the ini file ") + file);
}

} // namespace test
