/*
 * Converts OpenSSL objects into the plain values the provider works with: key ids, CP1251 text,
 * local dates and DER bytes, and reads and writes whole files. Text of names and extensions passes
 * through one helper by way of UTF-8, so it comes out in the same code page whatever its ASN.1
 * string type. No state is kept between calls. Failure shows as an empty string, false or a zeroed
 * date, and OpenSSL's error queue is left for the caller to clear.
 */
#include "ossl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/sha.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/win/codepage.h"

namespace avcm {

namespace {

std::string Hex(const unsigned char* data, size_t n) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Empty text stands both for an empty value and for one that cannot be converted.
std::string AsnStringText(const ASN1_STRING* s) {
    unsigned char* utf8 = nullptr;
    int n = ASN1_STRING_to_UTF8(&utf8, s);
    if (n < 0) return std::string();
    std::string text(reinterpret_cast<char*>(utf8), static_cast<size_t>(n));
    OPENSSL_free(utf8);
    return Utf8ToCp1251(text);
}

// The 1 makes OBJ_txt2obj take dotted numbers only, not names; malformed text gives null, which
// callers must check.
std::unique_ptr<ASN1_OBJECT, OsslFree> Oid(const char* oid) {
    return std::unique_ptr<ASN1_OBJECT, OsslFree>(OBJ_txt2obj(oid, 1));
}

} // namespace

// Wraps the key in an X509_PUBKEY to reach the subjectPublicKey bits without the algorithm.
// X509_pubkey_digest hashes the same bits, so a private key and its certificate get the same id of
// 40 digits.
std::string KeyIdOf(EVP_PKEY* key) {
    X509_PUBKEY* pub = nullptr;
    if (!key || X509_PUBKEY_set(&pub, key) != 1) return std::string();
    const unsigned char* bits = nullptr;
    int len = 0;
    std::string id;
    // bits points into pub, so the hash must be taken before pub is freed.
    if (X509_PUBKEY_get0_param(nullptr, &bits, &len, nullptr, pub) == 1) {
        unsigned char md[SHA_DIGEST_LENGTH];
        SHA1(bits, static_cast<size_t>(len), md);
        id = Hex(md, sizeof md);
    }
    X509_PUBKEY_free(pub);
    return id;
}

std::string KeyIdOf(X509* cert) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!cert || X509_pubkey_digest(cert, EVP_sha1(), md, &n) != 1) return std::string();
    return Hex(md, n);
}

bool ExtensionText(X509* cert, const char* oid, std::string& out) {
    auto obj = Oid(oid);
    if (!obj) return false;
    int at = X509_get_ext_by_OBJ(cert, obj.get(), -1);
    if (at < 0) return false;
    ASN1_OCTET_STRING* data = X509_EXTENSION_get_data(X509_get_ext(cert, at));
    const unsigned char* p = ASN1_STRING_get0_data(data);
    // The extension's octet string wraps a further DER value, whose own tag decides whether it is
    // text. For another type out stays untouched.
    ASN1_TYPE* any = d2i_ASN1_TYPE(nullptr, &p, ASN1_STRING_length(data));
    if (!any) return false;
    bool ok = false;
    switch (any->type) {
    case V_ASN1_UTF8STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_BMPSTRING:
    case V_ASN1_NUMERICSTRING:
        out = AsnStringText(any->value.asn1_string);
        ok = true;
        break;
    default:
        break;
    }
    ASN1_TYPE_free(any);
    return ok;
}

bool NameEntryText(X509_NAME* name, const char* oid, std::string& out) {
    auto obj = Oid(oid);
    if (!obj || !name) return false;
    int at = X509_NAME_get_index_by_OBJ(name, obj.get(), -1);
    if (at < 0) return false;
    out = AsnStringText(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at)));
    return true;
}

std::string NameText(X509_NAME* name) {
    std::string out;
    for (int i = 0; name && i < X509_NAME_entry_count(name); ++i) {
        X509_NAME_ENTRY* e = X509_NAME_get_entry(name, i);
        int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(e));
        std::string label;
        switch (nid) {
        case NID_commonName:
            label = "CN";
            break;
        case NID_organizationName:
            label = "O";
            break;
        case NID_organizationalUnitName:
            label = "OU";
            break;
        case NID_localityName:
            label = "L";
            break;
        case NID_stateOrProvinceName:
            label = "S";
            break;
        case NID_countryName:
            label = "C";
            break;
        case NID_streetAddress:
            label = "STREET";
            break;
        case NID_pkcs9_emailAddress:
            label = "E";
            break;
        default: {
            char oid[128];
            OBJ_obj2txt(oid, sizeof oid, X509_NAME_ENTRY_get_object(e), 1);
            label = std::string("OID.") + oid;
        }
        }
        std::string value = AsnStringText(X509_NAME_ENTRY_get_data(e));
        // Separators or edge spaces would make the joined name ambiguous, so such a value is
        // quoted and its inner quotes doubled: A "B" becomes "A ""B""".
        if (value.find_first_of(",\"+=;<>") != std::string::npos ||
            (!value.empty() && (value.front() == ' ' || value.back() == ' '))) {
            std::string quoted = "\"";
            for (char c : value) {
                quoted += c;
                if (c == '"') quoted += '"';
            }
            value = quoted + "\"";
        }
        if (!out.empty()) out += ", ";
        out += label + "=" + value;
    }
    return out;
}

bool HasUsage(X509* cert, const char* oid) {
    auto want = Oid(oid);
    auto* eku = static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(cert, NID_ext_key_usage, nullptr, nullptr));
    // A certificate without the extension has no usage here, rather than every usage.
    if (!eku || !want) {
        if (eku) EXTENDED_KEY_USAGE_free(eku);
        return false;
    }
    bool found = false;
    for (int i = 0; i < sk_ASN1_OBJECT_num(eku) && !found; ++i)
        found = OBJ_cmp(sk_ASN1_OBJECT_value(eku, i), want.get()) == 0;
    EXTENDED_KEY_USAGE_free(eku);
    return found;
}

AvCmSystemTime ToSystemTime(const ASN1_TIME* time) {
    AvCmSystemTime st{};
    struct tm utc {};
    if (!time || ASN1_TIME_to_tm(time, &utc) != 1) return st;
    // timegm reads the fields as UTC, where mktime would take them as local time and shift the
    // result; localtime_r then applies the process's time zone.
    time_t t = timegm(&utc);
    struct tm local {};
    localtime_r(&t, &local);
    st.wYear = static_cast<uint16_t>(local.tm_year + 1900);
    st.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    st.wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
    st.wDay = static_cast<uint16_t>(local.tm_mday);
    st.wHour = static_cast<uint16_t>(local.tm_hour);
    st.wMinute = static_cast<uint16_t>(local.tm_min);
    st.wSecond = static_cast<uint16_t>(local.tm_sec);
    return st;
}

std::string Der(X509* cert) {
    unsigned char* der = nullptr;
    int n = i2d_X509(cert, &der);
    if (n <= 0) return std::string();
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    return out;
}

// A file that cannot be opened and an empty one both give an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes beside the target and renames over it, so a failed write leaves the old file in place.
// fsync comes before the rename, so the name does not pass to bytes still unwritten. mode counts
// only when the temporary file is created, and the umask narrows it.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, int mode) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; its own error also fails the
    // call.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

} // namespace avcm
