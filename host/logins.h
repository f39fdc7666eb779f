// The installation's logins: the embedded database has no server logins, so
// it keeps each user's salted scrypt hash (OpenSSL 3, memory-hard), never the
// password. A user whose hash is empty chooses the password at the next logon.
#pragma once
#include <string>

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

// The shortest password a user may choose.
constexpr size_t kMinPassword = 8;

} // namespace logins
