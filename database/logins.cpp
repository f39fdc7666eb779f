/*
 * Stores logins and their passwords, and checks a password against a stored hash. Insert and
 * SetPassword both test the length rule first, then whether the login exists, and only then choose
 * where the password goes: to the server's own login when HasServerLogins says so, otherwise into
 * OrnLogins as a fresh salt, its scrypt hash and the parameter text. A failed salt or hash travels
 * as an empty string, which the callers turn into Store::Error or a failed match.
 */
#include "logins.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "database.h"
#include "serverrights.h"

namespace orn::db::logins {

namespace {

// scrypt's work: 2^15 blocks of 8 * 128 bytes (32 MB), one lane.
constexpr uint64_t kN = 1u << 15;
// Hash takes its cost from these constants and not from a row's Params, so changing one makes the
// hashes already stored stop matching.
constexpr uint32_t kR = 8, kP = 1;
constexpr size_t kSaltBytes = 16, kHashBytes = 32;

std::string Hex(const unsigned char* data, size_t n) {
    std::string out;
    char two[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", data[i]);
        out += two;
    }
    return out;
}

std::vector<unsigned char> Unhex(const std::string& hex) {
    std::vector<unsigned char> out;
    // An odd last digit is dropped: "0a1" gives the single byte 0x0a. Empty text gives no bytes.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        unsigned v = 0;
        if (std::sscanf(hex.c_str() + i, "%2x", &v) != 1) break;
        out.push_back(static_cast<unsigned char>(v));
    }
    return out;
}

bool Exists(Database& db, const std::string& login) {
    Statement st(db, "SELECT 1 FROM OrnLogins WHERE LoginName = ?");
    st.Bind(1, login);
    return st.Step();
}

} // namespace

// Written by hand, so it has to change together with kN, kR and kP: 1 << 15 is the 32768 here.
const char* Params() {
    return "scrypt:N=32768,r=8,p=1";
}

std::string Hash(const std::string& password, const std::string& saltHex) {
    const std::vector<unsigned char> salt = Unhex(saltHex);
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "SCRYPT", nullptr);
    if (!kdf) return {};
    EVP_KDF_CTX* ctx = EVP_KDF_CTX_new(kdf);
    // The context holds its own reference to the algorithm, so this one can go before the
    // derivation.
    EVP_KDF_free(kdf);
    if (!ctx) return {};
    // The parameter array keeps pointers to these locals, which must live until EVP_KDF_derive
    // returns.
    uint64_t n = kN;
    uint32_t r = kR, p = kP;
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, const_cast<char*>(password.data()),
                                          password.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<unsigned char*>(salt.data()),
                                          salt.size()),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_N, &n),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_R, &r),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_P, &p),
        OSSL_PARAM_construct_end(),
    };
    unsigned char out[kHashBytes];
    const bool ok = EVP_KDF_derive(ctx, out, sizeof out, params) == 1;
    EVP_KDF_CTX_free(ctx);
    std::string hex = ok ? Hex(out, sizeof out) : std::string();
    // Unlike a plain memset, this wipe is not optimised away.
    OPENSSL_cleanse(out, sizeof out);
    return hex;
}

std::string NewSalt() {
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, sizeof salt) != 1) return {};
    return Hex(salt, sizeof salt);
}

bool Matches(const std::string& password, const std::string& saltHex, const std::string& hashHex) {
    const std::string computed = Hash(password, saltHex);
    // An empty hash on either side never matches, and the sizes must agree before CRYPTO_memcmp
    // reads that many bytes of both. The digits are compared as text, so a stored hash must be
    // lower case, as Hex writes it.
    return !computed.empty() && !hashHex.empty() && computed.size() == hashHex.size() &&
           CRYPTO_memcmp(computed.data(), hashHex.data(), computed.size()) == 0;
}

namespace {
// The characters of a UTF-8 password (the logon counts them in code page 1251, one byte each).
size_t Characters(const std::string& utf8) {
    size_t n = 0;
    // Continuation bytes (10xxxxxx) are not counted: "п" is D0 BF, where D0 adds one and BF
    // nothing.
    for (unsigned char ch : utf8)
        n += (ch & 0xC0) != 0x80;
    return n;
}
} // namespace

Store Insert(Database& db, const std::string& login, long officer, const std::string& password) {
    if (const Store rule = PasswordRule(Characters(password)); rule != Store::Ok) return rule;
    if (Exists(db, login)) return Store::Exists;
    if (HasServerLogins(db)) {
        // The server keeps the password (its verifier) and checks it at logon.
        try {
            // Made before the row, so a refusal by the server leaves no OrnLogins row behind.
            MakeServerLogin(db, login, password);
        } catch (const DbError&) {
            return Store::Error;
        }
        Statement st(db, "INSERT INTO OrnLogins(LoginName, Officer) VALUES (?, ?)");
        st.Bind(1, login).Bind(2, static_cast<int64_t>(officer));
        st.Run();
        return Store::Ok;
    }
    const std::string salt = NewSalt();
    const std::string hash = salt.empty() ? std::string() : Hash(password, salt);
    if (hash.empty()) return Store::Error;
    Statement st(db, "INSERT INTO OrnLogins(LoginName, Officer, Salt, Hash, Params) VALUES (?, ?, ?, ?, ?)");
    st.Bind(1, login).Bind(2, static_cast<int64_t>(officer)).Bind(3, salt).Bind(4, hash).Bind(5, Params());
    st.Run();
    return Store::Ok;
}

Store SetPassword(Database& db, const std::string& login, const std::string& password) {
    if (const Store rule = PasswordRule(Characters(password)); rule != Store::Ok) return rule;
    if (!Exists(db, login)) return Store::Unknown;
    // Here the login's row in OrnLogins stays as it is.
    if (HasServerLogins(db)) {
        try {
            SetServerLoginPassword(db, login, password);
        } catch (const DbError&) {
            return Store::Error;
        }
        return Store::Ok;
    }
    const std::string salt = NewSalt();
    const std::string hash = salt.empty() ? std::string() : Hash(password, salt);
    if (hash.empty()) return Store::Error;
    // Salt, hash and parameters change in one statement, since a hash is useless with another
    // salt.
    Statement st(db, "UPDATE OrnLogins SET Salt = ?, Hash = ?, Params = ? WHERE LoginName = ?");
    st.Bind(1, salt).Bind(2, hash).Bind(3, Params()).Bind(4, login);
    st.Run();
    return Store::Ok;
}

} // namespace orn::db::logins
