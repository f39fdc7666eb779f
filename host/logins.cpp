#include "logins.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstdio>
#include <vector>

#include "platform/marvosql/marvosql.h"

namespace logins {

namespace {

// scrypt's work: 2^15 blocks of 8 * 128 bytes (32 MB), one lane.
constexpr uint64_t kN = 1u << 15;
constexpr uint32_t kR = 8, kP = 1;
constexpr size_t kSaltBytes = 16, kHashBytes = 32;
const char* const kParams = "scrypt:N=32768,r=8,p=1";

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
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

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

std::string Hash(const std::string& password, const std::string& saltHex) {
    const std::vector<unsigned char> salt = Unhex(saltHex);
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "SCRYPT", nullptr);
    if (!kdf) return {};
    EVP_KDF_CTX* ctx = EVP_KDF_CTX_new(kdf);
    EVP_KDF_free(kdf);
    if (!ctx) return {};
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
    OPENSSL_cleanse(out, sizeof out);
    return hex;
}

Result State(MarvoSql& sql, const std::string& user) {
    const Row row = Read(sql, user);
    if (!row.found) return Result::Unknown;
    return row.hash.empty() ? Result::NoPassword : Result::Ok;
}

Result Check(MarvoSql& sql, const std::string& user, const std::string& password, long& officer) {
    const Row row = Read(sql, user);
    // An unknown user costs the same work as a known one.
    const std::string computed = Hash(password, row.found ? row.salt : std::string(2 * kSaltBytes, '0'));
    if (!row.found) return Result::Unknown;
    if (row.hash.empty()) return Result::NoPassword;
    if (computed.empty()) return Result::Error;
    if (computed.size() != row.hash.size() ||
        CRYPTO_memcmp(computed.data(), row.hash.data(), computed.size()) != 0)
        return Result::Wrong;
    officer = row.officer;
    return Result::Ok;
}

Result SetPassword(MarvoSql& sql, const std::string& user, const std::string& password) {
    if (!Read(sql, user).found) return Result::Unknown;
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, sizeof salt) != 1) return Result::Error;
    const std::string saltHex = Hex(salt, sizeof salt);
    const std::string hash = Hash(password, saltHex);
    if (hash.empty()) return Result::Error;
    char name[256] = {}, s[80] = {}, h[130] = {}, params[64] = {};
    std::snprintf(name, sizeof name, "%s", user.c_str());
    std::snprintf(s, sizeof s, "%s", saltHex.c_str());
    std::snprintf(h, sizeof h, "%s", hash.c_str());
    std::snprintf(params, sizeof params, "%s", kParams);
    sql.SetLangCmd(
        "UPDATE OrnLogins SET Salt = @Salt, Hash = @Hash, Params = @Params WHERE LoginName = @User");
    sql.SetParam("@Salt", s);
    sql.SetParam("@Hash", h);
    sql.SetParam("@Params", params);
    sql.SetParam("@User", name);
    return sql.ExecProc() == 1 ? Result::Ok : Result::Error;
}

} // namespace logins
