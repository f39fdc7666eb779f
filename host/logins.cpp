#include "logins.h"

#include <cstdio>

#include "database/logins.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"

namespace logins {

namespace {

struct Row {
    bool found = false;
    long officer = 0;
    std::string salt, hash;
};

Row Read(MarvoSql& sql, const std::string& user) {
    Row row;
    char name[256] = {};
    std::snprintf(name, sizeof name, "%s", user.c_str());
    char salt[80] = {}, hash[130] = {};
    long officer = 0;
    sql.SetLangCmd("SELECT Officer, Salt, Hash FROM OrnLogins WHERE LoginName = @User");
    sql.SetParam("@User", name);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&officer), sql.Bind(salt, 79), sql.Bind(hash, 129);
            while (sql.Fetch())
                row.found = true, row.officer = officer, row.salt = salt, row.hash = hash;
        }
    return row;
}

} // namespace

// Passwords are hashed in UTF-8, the form the database's procedures see, so
// that a password set by either side opens the logon of the other.
std::string Hash(const std::string& password, const std::string& saltHex) {
    return orn::db::logins::Hash(Cp1251ToUtf8(password), saltHex);
}

Result State(MarvoSql& sql, const std::string& user) {
    // The server checks the password: the administrator chose the first one.
    if (MarvoSql::UsersLogOnToServer()) return Result::Ok;
    const Row row = Read(sql, user);
    if (!row.found) return Result::Unknown;
    return row.hash.empty() ? Result::NoPassword : Result::Ok;
}

Result Check(MarvoSql& sql, const std::string& user, const std::string& password, long& officer) {
    if (MarvoSql::UsersLogOnToServer()) {
        // The server authenticates the login (SCRAM); the same answer for an
        // unknown login and a wrong password, as below.
        // A connection already made with the password (the agent's) stands.
        if (!sql.LoggedOnToServer() && !sql.CreateConnect(nullptr, nullptr, user.c_str(), password.c_str()))
            return Result::Wrong;
        const Row row = Read(sql, user);
        if (!row.found) {
            sql.ShutConnection();
            return Result::Unknown;
        }
        officer = row.officer;
        return Result::Ok;
    }
    const Row row = Read(sql, user);
    // An unknown user costs the same work as a known one.
    const bool matches =
        orn::db::logins::Matches(Cp1251ToUtf8(password), row.found ? row.salt : std::string(32, '0'), row.hash);
    if (!row.found) return Result::Unknown;
    if (row.hash.empty()) return Result::NoPassword;
    if (!matches) return Result::Wrong;
    officer = row.officer;
    // The connection now speaks for the login it checked.
    sql.SetUser(user.c_str());
    return Result::Ok;
}

Result SetPassword(MarvoSql& sql, const std::string& user, const std::string& password) {
    if (!Read(sql, user).found) return Result::Unknown;
    const std::string saltHex = orn::db::logins::NewSalt();
    const std::string hash = saltHex.empty() ? std::string() : Hash(password, saltHex);
    if (hash.empty()) return Result::Error;
    char name[256] = {}, s[80] = {}, h[130] = {}, params[64] = {};
    std::snprintf(name, sizeof name, "%s", user.c_str());
    std::snprintf(s, sizeof s, "%s", saltHex.c_str());
    std::snprintf(h, sizeof h, "%s", hash.c_str());
    std::snprintf(params, sizeof params, "%s", orn::db::logins::Params());
    sql.SetLangCmd(
        "UPDATE OrnLogins SET Salt = @Salt, Hash = @Hash, Params = @Params WHERE LoginName = @User");
    sql.SetParam("@Salt", s);
    sql.SetParam("@Hash", h);
    sql.SetParam("@Params", params);
    sql.SetParam("@User", name);
    return sql.ExecProc() == 1 ? Result::Ok : Result::Error;
}

} // namespace logins
