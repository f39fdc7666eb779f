#include "mailpush.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "bank.h"
#include "dictionaries/wolvane/extparamdb.h"
#include "host/logins.h"
#include "platform/marvosql/dbsettings.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "setup.h"
#include "pluginlib/classloader.h"

namespace demobank {

namespace {

namespace fs = std::filesystem;

// The object that carries the bank's mail parameters in the client's
// database: an open code of analytic type 564 tied to type 562, code 22.
constexpr long kCarrierType = 564, kObjectType = 22;

// The environment the installation's programs run with, for the while.
class InstallationEnvironment {
public:
    explicit InstallationEnvironment(const fs::path& client) {
        Set("ORN_PROGRAM_DIR", client.string());
        Set("ORN_PROFILE", (client / "profile.ini").string());
        orn::path::SetProgramFolder(orn::path::FromNative(client.string()));
    }
    ~InstallationEnvironment() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            it->had ? ::setenv(it->name, it->value.c_str(), 1) : ::unsetenv(it->name);
        orn::path::SetProgramFolder(CString());
    }
    InstallationEnvironment(const InstallationEnvironment&) = delete;
    InstallationEnvironment& operator=(const InstallationEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        bool had;
        std::string value;
    };
    void Set(const char* name, const std::string& value) {
        const char* was = std::getenv(name);
        m_saved.push_back({name, was != nullptr, was ? was : ""});
        if (::setenv(name, value.c_str(), 1) != 0) throw std::runtime_error(std::string("cannot set ") + name);
    }
    std::vector<Saved> m_saved;
};

long Number(MarvoSql& sql, const char* text) {
    long found = 0;
    sql.SetLangCmd(text);
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Bind(&found);
                while (sql.Fetch()) {
                }
            }
    return found;
}

// A record of the user dictionaries (analytic type 564) of dictionary 22:
// the first open one, else one made after the dictionaries' other records.
long CarrierCode(MarvoSql& sql) {
    if (const long found = Number(sql, "SELECT coalesce(min(AnalyticCode), 0) FROM AnalyticCodes WHERE Task = 0 "
                                       "AND AnalyticType = 564 AND IsOpen = 1 AND \"RelationAnType#1\" = 562 AND "
                                       "\"RelationAnCode#1\" = 22"))
        return found;
    long type = kCarrierType,
         code = Number(sql, "SELECT coalesce(max(AnalyticCode), 0) + 1 FROM AnalyticCodes WHERE AnalyticType = 564");
    sql.SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, \"RelationAnType#1\", "
                   "\"RelationAnCode#1\", AnalyticName) VALUES (0, ?, ?, 1, 562, 22, ?)");
    sql.SetParam("1", &type);
    sql.SetParam("2", &code);
    sql.SetParam("3", "Почтовые параметры банка");
    if (sql.ExecProc() != 1) throw std::runtime_error("the demo database refused the bank's mail parameters");
    return code;
}

// The login the installation's database is written as. On a server whose
// list in the installation names none (each user logs on as himself), the
// login of the installation's server in the list given (the one the set-up
// was given, whose login may write every table); its password as libpq finds
// it for that login (the password file, the server's own rules).
std::string ServerLogin(const std::string& serviceFile) {
    const orn::db::InstallationSettings settings = orn::db::ReadInstallationSettings();
    if (!settings.server || !settings.serverSettings.user.empty()) return std::string();
    const std::string how = "; give the server list the set-up was given, whose login may write the bank's "
                            "mail parameters: demobank --push-mail-logon <folder> --service-file <pg_service.conf>";
    if (serviceFile.empty())
        throw std::runtime_error("the installation's database is on a server and its list names no login" + how);
    if (settings.service.empty())
        throw std::runtime_error("the installation's Setup.ini names no server of a list (Service=)" + how);
    char user[256] = {};
    GetPrivateProfileString(settings.service.c_str(), "user", "", user, sizeof user, serviceFile.c_str());
    if (!user[0])
        throw std::runtime_error("the list " + serviceFile + " names no login (user=) for the server \"" +
                                 settings.service + "\"" + how);
    return user;
}

// The bank's mail parameters of the installation's database, through the
// extended parameters' own code: the log-on, and the marker raised.
void WriteBankParameters(const fs::path& client, const std::string& login, const std::string& password,
                         const std::string& serviceFile) {
    InstallationEnvironment environment(client);
    const std::string serverLogin = ServerLogin(serviceFile);
    MarvoSql sql;
    if (!(serverLogin.empty() ? sql.CreateConnect() : sql.CreateConnect(nullptr, nullptr, serverLogin.c_str(), ""))) {
        std::string why = MarvoSql::SettingsRefusal();
        if (why.empty()) why = MarvoSql::ConnectRefusal();
        throw std::runtime_error("the demo database cannot be opened" + (why.empty() ? std::string() : ": " + why));
    }
    struct Shut {
        MarvoSql& sql;
        ~Shut() { sql.ShutConnection(); }
    } shut{sql};
    const long carrier = CarrierCode(sql);
    CClassLoader loader;
    if (!loader.LoadClass("CDtExtParam", "Wolvane.dll"))
        throw std::runtime_error(std::string("the extended parameters cannot be written: ") +
                                 loader.GetErrorText().GetString());
    auto* ext = reinterpret_cast<CIDtStdExtParam*>(loader.GetObject());
    ext->SetConnect(nullptr, &sql);
    // The password goes scrambled with the login's length, as the bank's do.
    std::string scrambled = password;
    for (char& c : scrambled)
        c = static_cast<char>(c ^ static_cast<unsigned char>(login.size()));
    const std::pair<const char*, std::string> values[] = {
        {"clSrvLogin", login}, {"clSrvPassword", scrambled}, {"clSrvServiceChange", "1"}};
    for (const auto& [name, value] : values) {
        sExtParam p;
        p.TypeObject = kObjectType;
        p.ObjID = carrier;
        p.ParamID = name;
        p.ParamName = name;
        sExtParam kept;
        if (ext->GetParamByCode(kObjectType, carrier, name, &kept) != 1 && ext->AddSetup(&p) != 1)
            throw std::runtime_error(std::string("the demo database refused the parameter ") + name);
        p.Value = value.c_str();
        if (ext->ModifyValue(&p) != 1)
            throw std::runtime_error(std::string("the demo database refused the parameter ") + name);
    }
}

} // namespace

std::string PushMailLogon(const std::string& demoFolder, const std::string& serviceFile) {
    const fs::path root = fs::absolute(demoFolder).lexically_normal();
    const fs::path client = root / "client", bankFolder = root / "bank";
    Settings bank;
    std::string error;
    if (!bank.Read(bankFolder.string(), error)) throw std::runtime_error(error);
    if (!fs::exists(client / "Setup.ini"))
        throw std::runtime_error("no demo installation in " + client.string() + " (made by demobank --setup)");
    if (bank.mailUser.empty()) throw std::runtime_error("the bank names no client's mail log-on");
    const Settings before = bank;
    const std::string password = RandomHex(16);
    bank.mailPasswordSalt = RandomHex(16);
    bank.mailPasswordHash = logins::Hash(password, bank.mailPasswordSalt);
    if (bank.mailPasswordHash.empty()) throw std::runtime_error("the mail password cannot be hashed");
    // The bank takes the new log-on first; the client's database is told of
    // it next, and where it cannot be the bank keeps the old one.
    bank.Write();
    try {
        WriteBankParameters(client, bank.mailUser, password,
                            serviceFile.empty() ? serviceFile : fs::absolute(serviceFile).string());
    } catch (...) {
        before.Write();
        throw;
    }
    return "the bank takes a new mail password for " + bank.mailUser + " from now on; the installation " +
           client.string() + " takes it at its next mail session";
}

} // namespace demobank
