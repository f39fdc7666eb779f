/*
 * Gives tests SQL access to the installation's database: as the workstation's user, as the
 * administrator, or as the login that owns the tests' server. Connections for the first two are
 * opened on first use, kept in a map and removed by the installation's teardown. Helpers without
 * an installation argument work on the current one and throw when none is alive. The server
 * helpers first ask the user's connection for the database's name, then work through a session of
 * their own.
 */
#include "installation_db.h"

#include <map>
#include <vector>

#include "platform/win/codepage.h"
#include <memory>
#include <stdexcept>

namespace test {

namespace {
// The installation's connection of that kind, opened on first use and shut
// with the installation.
MarvoSql& InstallationDbConnection(Installation& inst, bool admin) {
    // Keyed by the installation's address, so an entry must go with its installation: a later one
    // made at the same address would otherwise be handed the old connection.
    static std::map<std::pair<Installation*, bool>, std::unique_ptr<MarvoSql>> connections;
    const auto key = std::make_pair(&inst, admin);
    auto it = connections.find(key);
    if (it != connections.end()) return *it->second;
    auto conn = std::make_unique<MarvoSql>();
    const std::string& login = admin ? inst.adminLogin() : inst.login();
    const std::string& password = admin ? inst.adminPassword() : inst.password();
    const bool opened = inst.ownLogins()
                            ? conn->CreateConnect(nullptr, nullptr, login.c_str(), password.c_str())
                            : conn->CreateConnect();
    // Thrown before the map is touched, so a failed opening is not remembered and the next call
    // tries again.
    if (!opened) throw std::runtime_error("the installation's database cannot be opened");
    MarvoSql& ref = *conn;
    connections.emplace(key, std::move(conn));
    // Teardown runs latest first, and the installation's constructor registered the drop of a
    // server database earlier, so the connection goes before its database does. References handed
    // out earlier are invalid from then on.
    inst.onTeardown([key] {
        // The global pointer must not outlive the object it points to, which the next line
        // destroys.
        if (MainConnection == connections[key].get()) MainConnection = nullptr;
        connections.erase(key);
    });
    return ref;
}
} // namespace

MarvoSql& database(Installation& inst) {
    return InstallationDbConnection(inst, false);
}

MarvoSql& adminDatabase(Installation& inst) {
    // Unless the user is a plain one, he is the administrator himself and both functions return
    // the same connection.
    return inst.plainUser() ? InstallationDbConnection(inst, true) : database(inst);
}

namespace {
Installation& InstallationDbCurrent() {
    Installation* inst = Installation::current();
    if (!inst) throw std::runtime_error("no test installation is alive");
    return *inst;
}
} // namespace

MarvoSql& database() {
    return database(InstallationDbCurrent());
}

MarvoSql& adminDatabase() {
    return adminDatabase(InstallationDbCurrent());
}

long AdminSql(const std::string& sql) {
    MarvoSql& c = adminDatabase();
    c.SetLangCmd(sql.c_str());
    return c.ExecProc();
}

namespace {
// One call of a procedure of the users window as the administrator; throws
// with the procedure's refusal.
struct InstallationDbAdmin {
    // A connection of its own, outside the map: it lasts for the set-up and is shut also when a
    // refused call throws.
    MarvoSql c;
    explicit InstallationDbAdmin(const Installation& inst) {
        if (!c.CreateConnect(nullptr, nullptr, inst.adminLogin().c_str(), inst.adminPassword().c_str()))
            throw std::runtime_error("the office's administrator cannot log on");
    }
    ~InstallationDbAdmin() { c.ShutConnection(); }
    void Run(const char* proc) {
        const long rc = c.ExecProc();
        // Success is exactly 1; any other result, 0 included, stops the set-up with the
        // procedure's message.
        if (rc != 1)
            throw std::runtime_error(std::string(proc) + " refused the plain user (" + std::to_string(rc) +
                                     "): " + Cp1251ToUtf8(c.GetReturnMess()));
    }
};
} // namespace

// Called from the installation's constructor once the login, password and officer number are set.
// The steps build on one another: the role must exist before its tasks are added and before it is
// given to the officer.
void MakePlainUser(const Installation& inst, const char* key) {
    InstallationDbAdmin admin(inst);
    MarvoSql& c = admin.c;
    // His server login, as the login dialog makes it.
    c.SetProcCmd("AddUser");
    c.SetParam("@login_name", inst.login().c_str());
    c.SetParam("@grpname", "Creators");
    c.SetParam("@passwd", inst.password().c_str());
    admin.Run("AddUser");
    // The user with his key name, as the user's dialog stores him.
    long officer = inst.officer(), none = 0, gos = 0, right = 1, days = 0;
    c.SetProcCmd("OfficersInsert");
    c.SetParam("@Officer", &officer);
    c.SetParam("@Name", "Бухгалтер");
    c.SetParam("@LoginName", inst.login().c_str());
    c.SetParam("@KeyName", key);
    c.SetParam("@FirstName", "");
    c.SetParam("@SecondName", "");
    c.SetParam("@Patronymic", "");
    c.SetParam("@Post", "");
    c.SetParam("@IsExtCertificate", &none);
    c.SetParam("@ISGOSSUOK", &gos);
    c.SetParam("@SERIALNUMBER", "");
    admin.Run("OfficersInsert");
    // Changed today (no date given), kept without a limit of days.
    c.SetProcCmd("PasswordDaysUpdate");
    c.SetParam("@LoginName", inst.login().c_str());
    c.SetParam("@Days", &days);
    admin.Run("PasswordDaysUpdate");
    // His key registered trusted with the first signature's right
    // ("Регистрация ключа" of the user's dialog).
    c.SetProcCmd("OrnSUOK_CERTS_INSERT");
    c.SetParam("@OPENKEYID", key);
    c.SetParam("@OWNER1", "Бухгалтер");
    c.SetParam("@OWNER2", inst.login().c_str());
    c.SetParam("@SERIALNUMBER", "");
    c.SetParam("@SIGNRIGHT", &right);
    admin.Run("OrnSUOK_CERTS_INSERT");
    // A role with every task of the task table but the administration's
    // (the administrator's window, the users and the roles), given to him.
    c.SetProcCmd("RolesInsert");
    c.SetParam("@Name", "Бухгалтеры");
    admin.Run("RolesInsert");
    long role = -1;
    std::vector<double> tasks;
    // The insert's result tells success but not the new role's number, so the highest one is taken
    // as the role just made.
    c.SetLangCmd("SELECT max(RoleID) FROM Roles");
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Flush();
                c.Bind(&role);
                while (c.Fetch()) {
                }
            }
    // Leaves out codes from 24 up to but not including 26: 23 and 26 pass, 24 and 25 do not.
    c.SetLangCmd("SELECT DISTINCT FuncCode FROM DLLFunc WHERE FuncCode < 24 OR FuncCode >= 26");
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                double task = 0;
                c.Flush();
                c.Bind(&task);
                // The codes are read to the end before any is inserted, because the inserts set
                // new commands on this same connection.
                while (c.Fetch())
                    tasks.push_back(task);
            }
    // The role number starts at -1, so a query that gave no row is caught here too.
    if (role <= 0 || tasks.empty()) throw std::runtime_error("no role or no tasks for the plain user");
    for (double task : tasks) {
        c.SetProcCmd("RoleTasksInsert");
        c.SetParam("@Role", &role);
        c.SetParam("@Task", &task);
        admin.Run("RoleTasksInsert");
    }
    c.SetProcCmd("OfficerRolesInsert");
    c.SetParam("@Officer", &officer);
    c.SetParam("@Role", &role);
    admin.Run("OfficerRolesInsert");
}

namespace {
// The current installation's database's name on the server.
std::string ServerDatabaseName() {
    MarvoSql& c = database();
    c.SetLangCmd("SELECT current_database()");
    char name[256] = {};
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                // One byte less than the zeroed buffer, which keeps a terminating zero at its end.
                c.Bind(name, 255);
                while (c.Fetch()) {
                }
            }
    if (!*name) throw std::runtime_error("the installation's database has no name on the server");
    return name;
}
} // namespace

// The installation's own kept connections are cut too, including the one that has just been asked
// for the name; they stay in the map with their sessions gone.
void CutDatabaseConnections() {
    CutServerConnections(ServerDatabaseName());
}

std::unique_ptr<ServerHold> HoldInServerDatabase(const std::string& sql) {
    return std::make_unique<ServerHold>(ServerDatabaseName(), sql);
}

void ServerOwnerSql(const std::string& sql) {
    RunOnServerDatabase(ServerDatabaseName(), sql);
}

// On the server any failure, a missing database name included, becomes -1 and success becomes 1;
// on the embedded database the result is whatever ExecProc returns.
long OwnerSql(const std::string& sql) {
    if (!OnDatabaseServer()) {
        MarvoSql& c = database();
        c.SetLangCmd(sql.c_str());
        return c.ExecProc();
    }
    try {
        ServerOwnerSql(Cp1251ToUtf8(sql)); // the server reads UTF-8
        return 1;
    } catch (...) {
        return -1;
    }
}

long CountRows(const char* sql, long* queryId) {
    return CountRows(database(), sql, queryId);
}

// Returns the number in the last row fetched, or -1 when no row came, so a count of 0 differs from
// a query that gave nothing. A null queryId leaves the parameter unset.
long CountRows(MarvoSql& c, const char* sql, long* queryId) {
    c.SetLangCmd(sql);
    if (queryId) c.SetParam("@QueryID", queryId);
    long n = -1;
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Flush();
                c.Bind(&n);
                while (c.Fetch()) {
                }
            }
    return n;
}

bool ConnectAsAnotherProgram(MarvoSql& sql) {
    MarvoSql* const program = MainConnection;
    MainConnection = nullptr; // not the program's: none of its connections is shared
    Installation* inst = Installation::current();
    const bool ok = inst && inst->ownLogins()
                        ? sql.CreateConnect(nullptr, nullptr, inst->login().c_str(), inst->password().c_str())
                        : sql.CreateConnect();
    // Put back after a refused connect as well, so the program's main connection is the same as
    // before the call.
    MainConnection = program;
    return ok;
}

} // namespace test
