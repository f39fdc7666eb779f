// The installation's logins: the embedded database has no server logins, so
// it keeps each user's salted scrypt hash (OpenSSL 3, memory-hard), never the
// password. The host's logon, the agent and the administration's procedures
// that add logins and change passwords all go through here.
#pragma once
#include <cstddef>
#include <string>

namespace orn::db {

class Database;

namespace logins {

// The shortest and the longest password a user may choose: the logon, the
// password change and the password prompt all take this one rule.
constexpr size_t kMinPassword = 8;
constexpr size_t kMaxPassword = 25;
// The rule in the words every dialog tells it (in the charset of the file
// that uses it).
#define ORN_PASSWORD_LENGTH_TEXT "от 8 до 25 знаков"
#define ORN_PASSWORD_RULE_TEXT "Пароль должен содержать " ORN_PASSWORD_LENGTH_TEXT "."

// The hash of a password with a salt (hex), as stored; empty on failure.
std::string Hash(const std::string& password, const std::string& saltHex);
// A fresh random salt (hex); empty on failure.
std::string NewSalt();
// The scrypt parameters stored beside each hash.
const char* Params();
// Whether a password matches a stored salt and hash (constant time).
bool Matches(const std::string& password, const std::string& saltHex, const std::string& hashHex);

enum class Store { Ok, Exists, Unknown, TooShort, TooLong, Error };
// Whether a password of so many characters keeps the rule: Ok, TooShort or TooLong.
inline Store PasswordRule(size_t characters) {
    if (characters < kMinPassword) return Store::TooShort;
    if (characters > kMaxPassword) return Store::TooLong;
    return Store::Ok;
}
// Adds a login with its password; the officer is linked when the user is stored.
Store Insert(Database& db, const std::string& login, long officer, const std::string& password);
// Gives an existing login a new password (a fresh salt each time).
Store SetPassword(Database& db, const std::string& login, const std::string& password);

} // namespace logins
} // namespace orn::db
