#include "installation_db.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace test {

namespace {
std::map<Installation*, std::unique_ptr<MarvoSql>>& Connections() {
    static std::map<Installation*, std::unique_ptr<MarvoSql>> connections;
    return connections;
}
} // namespace

MarvoSql& database(Installation& inst) {
    auto& all = Connections();
    auto it = all.find(&inst);
    if (it != all.end()) return *it->second;
    auto conn = std::make_unique<MarvoSql>();
    const bool opened = inst.ownLogins() ? conn->CreateConnect(nullptr, nullptr, inst.login().c_str(),
                                                               inst.password().c_str())
                                         : conn->CreateConnect();
    if (!opened) throw std::runtime_error("the installation's database cannot be opened");
    MarvoSql& ref = *conn;
    all.emplace(&inst, std::move(conn));
    Installation* key = &inst;
    inst.onTeardown([key] {
        if (MainConnection == Connections()[key].get()) MainConnection = nullptr;
        Connections().erase(key);
    });
    return ref;
}

MarvoSql& database() {
    Installation* inst = Installation::current();
    if (!inst) throw std::runtime_error("no test installation is alive");
    return database(*inst);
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
                c.Bind(name, 255);
                while (c.Fetch()) {
                }
            }
    if (!*name) throw std::runtime_error("the installation's database has no name on the server");
    return name;
}
} // namespace

void CutDatabaseConnections() {
    CutServerConnections(ServerDatabaseName());
}

void ServerOwnerSql(const std::string& sql) {
    RunOnServerDatabase(ServerDatabaseName(), sql);
}

long CountRows(const char* sql, long* queryId) {
    MarvoSql& c = database();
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

} // namespace test
