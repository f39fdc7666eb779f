// The logon's view of the installation's logins (database/logins.h keeps the
// hashes): checks over a connection. A user whose hash is empty chooses the
// password at the next logon.
#pragma once
#include <string>

#include "database/logins.h"

class MarvoSql;

namespace logins {

enum class Result { Ok, Unknown, Wrong, NoPassword, Error };

// Whether the user exists and has a password yet.
Result State(MarvoSql& sql, const std::string& user);
// Checks a password; on Ok gives the user's officer.
Result Check(MarvoSql& sql, const std::string& user, const std::string& password, long& officer);
// Stores a new password (a fresh salt each time) for an existing user.
Result SetPassword(MarvoSql& sql, const std::string& user, const std::string& password);
// The hash of a password with a salt (hex), as stored; empty on failure.
std::string Hash(const std::string& password, const std::string& saltHex);

// The shortest and the longest password a user may choose.
constexpr size_t kMinPassword = orn::db::logins::kMinPassword;
constexpr size_t kMaxPassword = orn::db::logins::kMaxPassword;

} // namespace logins
