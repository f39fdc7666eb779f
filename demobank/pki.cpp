/*
 * Issues the demo bank's keys and certificates and plays the bank's part in the client's
 * cryptography, on top of OpenSSL. An Authority makes its self-signed root when constructed and
 * signs with it whatever it issues: certificates for new keys or for requests, and revocation
 * lists. Keys and certificates travel between the parts as PEM text; KeyStore writes them into the
 * folders of a store, and the functions of `peer` parse them anew for each envelope or signature.
 * Names come in as CP1251 and enter certificates as UTF-8. A failed step of issuing throws, while
 * an envelope that does not open gives an empty string.
 */
#include "pki.h"

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <fcntl.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

#include "outside/avcryptmail/storelayout.h"
#include "crypto/envelope.h"
#include "platform/win/codepage.h"
#include "platform/win/privacy.h"
#include "platform/win/ini.h"
#include "platform/win/profile.h"

namespace demobank {

namespace {

// One deleter for all the OpenSSL types held here, the right release function being chosen by the
// pointer's type. A new type needs its own overload before it can be put in a unique_ptr.
struct Free {
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_CRL* p) const { X509_CRL_free(p); }
    void operator()(X509_REQ* p) const { X509_REQ_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(BIO* p) const { BIO_free_all(p); }
};
using X509Ptr = std::unique_ptr<X509, Free>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, Free>;
using BioPtr = std::unique_ptr<BIO, Free>;

// Prints OpenSSL's own queue of errors to stderr, which also empties it, and throws with the name
// of the step that failed; the detail is on stderr only.
void Check(bool ok, const char* what) {
    if (!ok) {
        ERR_print_errors_fp(stderr);
        throw std::runtime_error(std::string("demo authority: ") + what);
    }
}

// The memory belongs to the BIO and goes with it, so the bytes are copied here. They are taken by
// length, which keeps zero bytes in binary content.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(n));
}

std::string Pem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    return BioText(bio.get());
}

// Never returns null: text that holds no certificate throws. Of several certificates in one text
// the first is taken.
X509Ptr FromPem(const std::string& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    X509Ptr c(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    Check(c != nullptr, "certificate text");
    return c;
}

// SHA-1 over the bits of the public key alone, without the algorithm in front: the same value that
// the "hash" subject key identifier gets, so file names made from it agree with the certificate's
// extension. The result is 40 upper-case hex digits, a byte 0x3A giving "3A".
std::string KeyId(EVP_PKEY* key) {
    X509_PUBKEY* pub = nullptr;
    Check(X509_PUBKEY_set(&pub, key) == 1, "public key");
    const unsigned char* bits = nullptr;
    int len = 0;
    // `bits` points into `pub`, which therefore must live until the hash is taken.
    X509_PUBKEY_get0_param(nullptr, &bits, &len, nullptr, pub);
    unsigned char md[20];
    SHA1(bits, static_cast<size_t>(len), md);
    X509_PUBKEY_free(pub);
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : md)
        (out += digits[b >> 4]) += digits[b & 15];
    return out;
}

// Adds one attribute to a name, after those already there, so the order of the calls is the order
// in the certificate. An empty value adds nothing, which lets callers pass optional parts
// unchecked.
void AddName(X509_NAME* name, const char* oid, const std::string& cp1251) {
    if (cp1251.empty()) return;
    ASN1_OBJECT* obj = OBJ_txt2obj(oid, 1);
    std::string utf8 = Cp1251ToUtf8(cp1251);
    X509_NAME_add_entry_by_OBJ(name, obj, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(utf8.c_str()),
                               -1, -1, 0);
    ASN1_OBJECT_free(obj);
}

// Builds the extension from OpenSSL's configuration syntax. Some values are worked out from the
// two certificates: "hash" needs the subject's public key set already, and "keyid" copies the
// issuer's subject key identifier. For the self-signed root both are the same certificate.
void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Writes the client's id as an extension of its own: an octet string around the DER of a
// UTF8String. For the id "AB12" the inner bytes are 0C 04 41 42 31 32. It is not critical, so
// software that does not know the extension can still accept the certificate.
void AddClientId(X509* cert, const std::string& clientId) {
    std::string utf8 = Cp1251ToUtf8(clientId);
    ASN1_UTF8STRING* s = ASN1_UTF8STRING_new();
    ASN1_STRING_set(s, utf8.data(), static_cast<int>(utf8.size()));
    unsigned char* der = nullptr;
    int n = i2d_ASN1_UTF8STRING(s, &der);
    ASN1_UTF8STRING_free(s);
    ASN1_OCTET_STRING* oct = ASN1_OCTET_STRING_new();
    ASN1_OCTET_STRING_set(oct, der, n);
    // i2d allocated this buffer because it was given a null pointer; the octet string holds its
    // own copy by now.
    OPENSSL_free(der);
    ASN1_OBJECT* obj = OBJ_txt2obj("1.3.6.1.4.1.12656.101.2.1", 1);
    X509_EXTENSION* ext = X509_EXTENSION_create_by_OBJ(nullptr, obj, 0, oct);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    ASN1_OBJECT_free(obj);
    ASN1_OCTET_STRING_free(oct);
}

// A random serial needs no counter kept between runs. Revocation lists name a certificate by its
// serial, so two of one authority must not share one; 95 random bits make that as good as
// impossible.
void SetSerial(X509* cert) {
    unsigned char bytes[12];
    RAND_bytes(bytes, sizeof bytes);
    // With the top bit clear the DER integer needs no leading zero byte to stay positive and so
    // fits in 12 bytes.
    bytes[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
}

// Makes each folder on the way: "a/b/c" gives "a", "a/b" and "a/b/c". Starting at 1 skips the
// root's slash. The result of mkdir is not looked at, since most of these folders may exist
// already; a folder that could not be made shows when a file is written into it.
void MakeFolders(const std::string& folder) {
    for (size_t pos = 1; pos <= folder.size(); ++pos)
        if (pos == folder.size() || folder[pos] == '/') ::mkdir(folder.substr(0, pos).c_str(), 0700);
}

} // namespace

// The key and the certificate are set by the constructor and only read later. The mutex guards
// `officers` and `bank`, which are filled on first use; references to their keys are handed out
// and hold because a std::map does not move its elements.
struct Authority::Impl {
    PkeyPtr key;
    X509Ptr cert;
    std::string certPem;
    std::map<int, Key> officers;
    std::unique_ptr<Key> bank;
    std::mutex mutex;

    // Begins a certificate with what all issued ones share and leaves it unsigned: the caller adds
    // the subject and its extensions, then calls Finish. The days count from the start of
    // validity, so -1 and 365 run from yesterday to 364 days ahead.
    X509Ptr NewCert(EVP_PKEY* subjectKey, long fromDays, long days) {
        X509Ptr c(X509_new());
        // The field counts from zero: 2 is X.509 version 3, the one that may carry extensions.
        X509_set_version(c.get(), 2);
        SetSerial(c.get());
        X509_gmtime_adj(X509_getm_notBefore(c.get()), fromDays * 86400L);
        X509_gmtime_adj(X509_getm_notAfter(c.get()), (fromDays + days) * 86400L);
        X509_set_pubkey(c.get(), subjectKey);
        X509_set_issuer_name(c.get(), X509_get_subject_name(cert.get()));
        return c;
    }
    // The last step for every issued certificate: the signature covers all that was put in before,
    // and a later change would break it. keyAgreement is there because CMS encrypts to an elliptic
    // curve key by agreeing on a key with it.
    void Finish(X509* c) {
        AddExt(c, cert.get(), NID_basic_constraints, "critical,CA:FALSE");
        AddExt(c, cert.get(), NID_key_usage, "critical,digitalSignature,keyAgreement,nonRepudiation");
        AddExt(c, cert.get(), NID_subject_key_identifier, "hash");
        AddExt(c, cert.get(), NID_authority_key_identifier, "keyid:always");
        Check(X509_sign(c, key.get(), EVP_sha256()) > 0, "signing a certificate");
    }
};

Authority::Authority() : m(std::make_unique<Impl>()) {
    m->key.reset(EVP_EC_gen("P-256"));
    Check(m->key != nullptr, "authority key");
    m->cert.reset(X509_new());
    X509* c = m->cert.get();
    X509_set_version(c, 2);
    SetSerial(c);
    // Two days back, so that certificates starting yesterday, as those made from requests do, fall
    // within the authority's own validity.
    X509_gmtime_adj(X509_getm_notBefore(c), -2 * 86400L);
    X509_gmtime_adj(X509_getm_notAfter(c), 3650 * 86400L);
    X509_set_pubkey(c, m->key.get());
    AddName(X509_get_subject_name(c), "2.5.4.3", "Демонстрационный удостоверяющий центр");
    AddName(X509_get_subject_name(c), "2.5.4.10", "ОАО \"Демобанк\"");
    // Issuer and subject are the same name, which is what makes this a root. The name is copied,
    // so its parts have to be added first.
    X509_set_issuer_name(c, X509_get_subject_name(c));
    AddExt(c, c, NID_basic_constraints, "critical,CA:TRUE");
    AddExt(c, c, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Needed before anything is issued: Finish demands the issuer's key identifier and takes it
    // from here.
    AddExt(c, c, NID_subject_key_identifier, "hash");
    Check(X509_sign(c, m->key.get(), EVP_sha256()) > 0, "signing the authority");
    m->certPem = Pem(c);
}

Authority::~Authority() = default;

const std::string& Authority::certPem() const {
    return m->certPem;
}

// Makes a new key pair at every call, so two calls with the same options give two different keys.
// The private key leaves only as PEM encrypted under o.password; the authority keeps no copy here.
Key Authority::issue(const IssueOptions& o) {
    PkeyPtr key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key");
    X509Ptr c = m->NewCert(key.get(), o.validFromDays, o.validDays);
    X509_NAME* name = X509_get_subject_name(c.get());
    AddName(name, "2.5.4.3", o.commonName);
    AddName(name, "2.5.4.4", o.surname);
    AddName(name, "2.5.4.41", o.name);
    AddName(name, "2.5.4.12", o.position);
    AddName(name, "2.5.4.10", o.organisation);
    // Joins the chosen usages with commas, the list form that the extension's syntax expects: sign
    // and right1 give "1.3.6.1.4.1.12656.101.1.2,1.3.6.1.4.1.12656.101.1.1.1". With none chosen
    // the extension is left out.
    std::string usages;
    auto add = [&usages](bool on, const char* oid) {
        if (!on) return;
        if (!usages.empty()) usages += ",";
        usages += oid;
    };
    add(o.sign, "1.3.6.1.4.1.12656.101.1.2");
    add(o.encrypt, "1.3.6.1.4.1.12656.101.1.3");
    add(o.right1, "1.3.6.1.4.1.12656.101.1.1.1");
    add(o.right2, "1.3.6.1.4.1.12656.101.1.1.2");
    if (!usages.empty()) AddExt(c.get(), m->cert.get(), NID_ext_key_usage, usages.c_str());
    if (!o.clientId.empty()) AddClientId(c.get(), o.clientId);
    m->Finish(c.get());

    Key k;
    k.clientId = o.clientId;
    k.commonName = o.commonName;
    k.keyId = KeyId(key.get());
    k.password = o.password;
    k.certPem = Pem(c.get());
    BioPtr bio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_PKCS8PrivateKey(bio.get(), key.get(), EVP_aes_256_cbc(), o.password.c_str(),
                                        static_cast<int>(o.password.size()), nullptr, nullptr) == 1,
          "key file");
    k.keyPem = BioText(bio.get());
    return k;
}

// Makes the officer's key at the first call and returns that same key afterwards, so the password
// counts only the first time. The lock is held while issuing, which is possible because issue()
// does not take it. The reference holds as long as the authority does.
const Key& Authority::officer(int n, const std::string& password) {
    std::lock_guard<std::mutex> lock(m->mutex);
    auto it = m->officers.find(n);
    if (it != m->officers.end()) return it->second;
    IssueOptions o;
    switch (n) {
    case 1:
        o.commonName = "Иванов И. И.", o.surname = "Иванов", o.name = "Иван Иванович",
        o.position = "Директор";
        o.right1 = true;
        break;
    case 2:
        o.commonName = "Петрова А. А.", o.surname = "Петрова", o.name = "Анна Андреевна";
        o.position = "Главный бухгалтер", o.right2 = true;
        break;
    // Any other number is an officer of another client, holding both rights. Numbers 3 and 4 have
    // the same names but different keys.
    default:
        o.commonName = "Сидоров С. С.", o.clientId = kOtherClient, o.organisation = "ООО \"Другой\"";
        o.right1 = o.right2 = true;
        break;
    }
    o.password = password.empty() ? "officer-" + std::to_string(n) : password;
    return m->officers.emplace(n, issue(o)).first->second;
}

const Key& Authority::bank() {
    std::lock_guard<std::mutex> lock(m->mutex);
    if (!m->bank) {
        IssueOptions o;
        o.clientId = kBankClient;
        o.commonName = "ОАО \"Демобанк\": обработка документов";
        o.organisation = "ОАО \"Демобанк\"";
        o.encrypt = true;
        o.password = "bank-password";
        m->bank = std::make_unique<Key>(issue(o));
    }
    return *m->bank;
}

// Takes the request as DER or, failing that, as PEM. The subject and most extensions are the
// request's own, copied unchanged; the issuer, serial, validity and the four extensions of Finish
// are the authority's.
std::string Authority::issueFromRequest(const std::string& request, long validDays) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(request.data());
    std::unique_ptr<X509_REQ, Free> req(d2i_X509_REQ(nullptr, &p, static_cast<long>(request.size())));
    if (!req) {
        BioPtr bio(BIO_new_mem_buf(request.data(), static_cast<int>(request.size())));
        req.reset(PEM_read_bio_X509_REQ(bio.get(), nullptr, nullptr, nullptr));
    }
    Check(req != nullptr, "request");
    EVP_PKEY* pub = X509_REQ_get0_pubkey(req.get());
    // A request is signed with its own key, so this shows that whoever made it holds the private
    // key that belongs to the public one.
    Check(pub && X509_REQ_verify(req.get(), pub) == 1, "request signature");
    X509Ptr c = m->NewCert(pub, -1, validDays);
    X509_set_subject_name(c.get(), X509_REQ_get_subject_name(req.get()));
    STACK_OF(X509_EXTENSION)* exts = X509_REQ_get_extensions(req.get());
    for (int i = 0; exts && i < sk_X509_EXTENSION_num(exts); ++i) {
        X509_EXTENSION* e = sk_X509_EXTENSION_value(exts, i);
        int nid = OBJ_obj2nid(X509_EXTENSION_get_object(e));
        // Finish sets these four itself. Copied too, they would stand twice in the certificate,
        // and a request for "CA:TRUE" would sit beside the authority's "CA:FALSE".
        if (nid == NID_basic_constraints || nid == NID_key_usage || nid == NID_subject_key_identifier ||
            nid == NID_authority_key_identifier)
            continue;
        X509_add_ext(c.get(), e, -1);
    }
    // The certificate holds copies. A request without extensions gives a null stack, which this
    // call accepts and the loop above tests for.
    sk_X509_EXTENSION_pop_free(exts, X509_EXTENSION_free);
    m->Finish(c.get());
    return Pem(c.get());
}

// A list signed by the authority that names each given certificate by its serial. It is dated from
// yesterday and runs out in 30 days, after which a new one is needed. An empty argument gives a
// valid list that revokes nothing.
std::string Authority::crlPem(const std::vector<std::string>& revoked) {
    std::unique_ptr<X509_CRL, Free> crl(X509_CRL_new());
    // Counted from zero like the certificate's version: 1 is a version 2 list.
    X509_CRL_set_version(crl.get(), 1);
    X509_CRL_set_issuer_name(crl.get(), X509_get_subject_name(m->cert.get()));
    ASN1_TIME* now = ASN1_TIME_adj(nullptr, time(nullptr), -1, 0);
    ASN1_TIME* next = ASN1_TIME_adj(nullptr, time(nullptr), 30, 0);
    X509_CRL_set1_lastUpdate(crl.get(), now);
    X509_CRL_set1_nextUpdate(crl.get(), next);
    for (const auto& pem : revoked) {
        X509Ptr c = FromPem(pem);
        X509_REVOKED* r = X509_REVOKED_new();
        X509_REVOKED_set_serialNumber(r, X509_get_serialNumber(c.get()));
        X509_REVOKED_set_revocationDate(r, now);
        // The list takes the entry over, so it is not freed here; the date in it is a copy, and
        // `now` is freed after the loop.
        X509_CRL_add0_revoked(crl.get(), r);
    }
    ASN1_TIME_free(now);
    ASN1_TIME_free(next);
    X509_CRL_sort(crl.get());
    Check(X509_CRL_sign(crl.get(), m->key.get(), EVP_sha256()) > 0, "signing the list");
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509_CRL(bio.get(), crl.get());
    return BioText(bio.get());
}

// Packs certificates and lists into one DER message of the signed kind that has no signer and no
// content of its own, the usual way to hand over a bundle. CMS_PARTIAL keeps the message open so
// that the lists can be added; CMS_final then closes it over an empty input.
std::string Authority::p7b(const std::vector<std::string>& certPems,
                           const std::vector<std::string>& crlPems) {
    STACK_OF(X509)* certs = sk_X509_new_null();
    for (const auto& pem : certPems)
        sk_X509_push(certs, FromPem(pem).release());
    CMS_ContentInfo* cms = CMS_sign(nullptr, nullptr, certs, nullptr, CMS_BINARY | CMS_PARTIAL);
    Check(cms != nullptr, "certificate message");
    for (const auto& pem : crlPems) {
        BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
        X509_CRL* crl = PEM_read_bio_X509_CRL(bio.get(), nullptr, nullptr, nullptr);
        Check(crl != nullptr, "list text");
        // "add1" takes a reference of its own, so the one held here is released next.
        CMS_add1_crl(cms, crl);
        X509_CRL_free(crl);
    }
    BioPtr empty(BIO_new_mem_buf("", 0));
    CMS_final(cms, empty.get(), nullptr, CMS_BINARY);
    unsigned char* der = nullptr;
    int n = i2d_CMS_ContentInfo(cms, &der);
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    CMS_ContentInfo_free(cms);
    sk_X509_pop_free(certs, X509_free);
    return out;
}

// The parameters have been moved from by the time the body runs, so it works with the members.
// Folders that exist already are kept with what is in them.
KeyStore::KeyStore(std::string keyFolder, std::string storeFolder)
    : m_keys(std::move(keyFolder)), m_store(std::move(storeFolder)) {
    MakeFolders(m_keys);
    for (const char* sub :
         {avcm::layout::kAuthority, avcm::layout::kCrl, avcm::layout::kCertificates, avcm::layout::kRequests})
        MakeFolders(m_store + "/" + sub);
}

// Writes the two folders into the profile. Constructing a store or adding to it does not do this,
// so several stores can be prepared and one of them chosen.
void KeyStore::use() const {
    orn::profile::WriteString(avcm::layout::kSection, avcm::layout::kKeyFolderEntry, m_keys.c_str());
    orn::profile::WriteString(avcm::layout::kSection, avcm::layout::kStoreFolderEntry, m_store.c_str());
}

void KeyStore::trust(const std::string& authorityPem) const {
    WriteNewFile(m_store + "/" + avcm::layout::kAuthority + "/authority.pem", authorityPem);
}

// The key's file and its certificate's file carry the same key id as their name, which ties the
// two together. The key text is still encrypted under its password, and the file is readable by
// its owner alone.
void KeyStore::addKey(const Key& key) const {
    WriteNewFile(m_keys + "/" + key.keyId + avcm::layout::kKeyExtension, key.keyPem, 0600);
    addCertificate(key.certPem);
}

// The name is worked out from the certificate itself, so text that is no certificate throws before
// a file is written.
void KeyStore::addCertificate(const std::string& certPem) const {
    X509Ptr c = FromPem(certPem);
    WriteNewFile(m_store + "/" + avcm::layout::kCertificates + "/" + KeyId(X509_get0_pubkey(c.get())) +
                     avcm::layout::kCertExtension,
                 certPem);
}

void KeyStore::addCrl(const std::string& crlPem) const {
    WriteNewFile(m_store + "/" + avcm::layout::kCrl + "/authority.pem", crlPem);
}

void KeyStore::deny(const std::string& keyId) const {
    WriteNewFile(m_store + "/" + avcm::layout::kRequests + "/" + keyId + avcm::layout::kDeniedExtension, "");
}

// Sets single entries of the ini file, the first failure throwing and leaving the earlier ones
// written. Without a login key id the "LOGIN" section is not touched. The password is written just
// as it is given, so the caller must bring it in the form it is to be stored in.
void WriteCryptoSettings(const std::string& folder, const std::string& logFile, const char* providerKind,
                         const std::string& loginKeyId, const std::string& storedPassword) {
    const std::string ini = folder + "/QNAvest.ini";
    auto put = [&](const char* section, const char* key, const std::string& value) {
        if (!WritePrivateProfileString(section, key, value.c_str(), ini.c_str()))
            throw std::runtime_error("cannot write " + ini);
    };
    put("QNAvest", "LogFileName", logFile);
    put("QNAvest", "CA", providerKind);
    put("QNAvest", "CryptoPath", ".\\");
    put("PROCESS", "REQ", "Req\\");
    put("PROCESS", "CERT", "Cert\\");
    if (!loginKeyId.empty()) {
        put("LOGIN", "PUB_KEY_ID", loginKeyId);
        put("LOGIN", "PASSWORD", storedPassword);
    }
}

void WriteNewFile(const std::string& path, const std::string& bytes, unsigned mode) {
    if (!orn::privacy::WriteNewFile(path, bytes.data(), bytes.size(), mode))
        throw std::runtime_error("cannot write " + path);
}

// An empty file is a success with an empty result, so only the return value tells it from a
// missing one. `out` keeps its old content when the file cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Like KeyId, but for text that may be no certificate at all: that gives an empty string in place
// of an exception.
std::string CertificateKeyId(const std::string& certPem) {
    try {
        X509Ptr c = FromPem(certPem);
        return KeyId(X509_get0_pubkey(c.get()));
    } catch (const std::exception&) {
        ERR_clear_error();
        return std::string();
    }
}

namespace peer {

namespace {

// Null when the password does not open the key, and callers test for that. With no callback given,
// OpenSSL takes the last argument as the password, a zero-terminated string; the cast only suits
// the C signature. Because it is never null, OpenSSL does not ask at the terminal.
PkeyPtr KeyOf(const Key& k) {
    BioPtr bio(BIO_new_mem_buf(k.keyPem.data(), static_cast<int>(k.keyPem.size())));
    return PkeyPtr(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, const_cast<char*>(k.password.c_str())));
}

// Four bytes, lowest first, whatever the machine's own order: 10 02 00 00 is 0x0210, or 528. The
// caller must have made sure that they lie within the string. The top byte is widened first
// because shifting 0x80 or more by 24 does not fit an int.
uint32_t GetLe(const std::string& s, size_t at) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data()) + at;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The reverse of GetLe. It writes over four bytes that must be there already and does not lengthen
// the string.
void PutLe(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// Accepts null, so callers can pass on the result of a failed CMS call unchecked and need only
// look for an empty string.
std::string CmsDer(CMS_ContentInfo* cms) {
    unsigned char* der = nullptr;
    int n = cms ? i2d_CMS_ContentInfo(cms, &der) : -1;
    if (n <= 0) return std::string();
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    return out;
}

} // namespace

// Opens what MakeEnvelope builds: a fixed header, then a CMS message whose content is the plain
// text and a trailer. An empty result can also be an empty plain text, and `opened` tells the two
// apart. `sender` is filled once the header has passed, even if the message then does not decrypt,
// so it alone proves nothing.
std::string OpenEnvelope(const std::string& envelope, const Key& recipient, std::string* sender,
                         bool* opened) {
    using namespace vespiran;
    if (opened) *opened = false;
    // The size comes first: the comparisons and the reading of the lengths below count on a whole
    // header.
    if (envelope.size() < kEnvelopeHeaderSize || envelope.compare(0, 5, std::string(kHeadMark, 5)) != 0 ||
        envelope.compare(kTailMarkAt, 5, std::string(kTailMark, 5)) != 0)
        return std::string();
    uint32_t plainLength = GetLe(envelope, kPlainLengthAt), messageLength = GetLe(envelope, kMessageLengthAt);
    // The subtraction cannot wrap, as the size was tested above. Bytes after the stated length are
    // ignored.
    if (messageLength > envelope.size() - kEnvelopeHeaderSize) return std::string();
    if (sender) *sender = std::string(envelope.c_str() + kSenderAt);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(envelope.data()) + kEnvelopeHeaderSize;
    CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &p, messageLength);
    PkeyPtr key = KeyOf(recipient);
    X509Ptr cert = FromPem(recipient.certPem);
    BioPtr out(BIO_new(BIO_s_mem()));
    bool ok = cms && key && CMS_decrypt(cms, key.get(), cert.get(), nullptr, out.get(), CMS_BINARY) == 1;
    CMS_ContentInfo_free(cms);
    // An envelope that does not open is an ordinary outcome here; its errors must not stay queued
    // and be printed by a later, unrelated Check.
    ERR_clear_error();
    std::string plain = ok ? BioText(out.get()) : std::string();
    // The decrypted text must be exactly the stated length plus the trailer, and end in the
    // trailer: for a stated 100 bytes, 100 + kTrailerSize. The first test keeps the subtraction in
    // the second from wrapping.
    if (plain.size() < kTrailerSize || plain.size() - kTrailerSize != plainLength ||
        plain.compare(plainLength, kTrailerSize,
                      std::string(reinterpret_cast<const char*>(kTrailer), kTrailerSize)) != 0)
        return std::string();
    plain.resize(plainLength);
    if (opened) *opened = true;
    return plain;
}

std::string MakeEnvelope(const std::string& plain, const std::string& recipientCertPem,
                         const std::string& sender, const std::string& recipient) {
    using namespace vespiran;
    // The trailer is encrypted along with the text, but the header's plain length leaves it out,
    // as OpenEnvelope expects.
    std::string content = plain + std::string(reinterpret_cast<const char*>(kTrailer), kTrailerSize);
    STACK_OF(X509)* to = sk_X509_new_null();
    sk_X509_push(to, FromPem(recipientCertPem).release());
    BioPtr in(BIO_new_mem_buf(content.data(), static_cast<int>(content.size())));
    CMS_ContentInfo* cms = CMS_encrypt(to, in.get(), EVP_aes_256_cbc(), CMS_BINARY);
    std::string message = CmsDer(cms);
    CMS_ContentInfo_free(cms);
    sk_X509_pop_free(to, X509_free);
    if (message.empty()) return std::string();
    // Filled with zeros, so a name shorter than its field is followed by them.
    std::string header(kEnvelopeHeaderSize, '\0');
    header.replace(0, 5, kHeadMark, 5);
    header.replace(kTailMarkAt, 5, kTailMark, 5);
    header[24] = '!';
    // Each replace puts in as many bytes as it takes out, which keeps the header's size and the
    // later offsets. Longer names are cut: "CLIENT000123" goes in as "CLIENT000".
    header.replace(kSenderAt, std::min<size_t>(sender.size(), 9), sender.substr(0, 9));
    PutLe(header, kPlainLengthAt, static_cast<uint32_t>(plain.size()));
    header.replace(kRecipientAt, std::min<size_t>(recipient.size(), 12), recipient.substr(0, 12));
    PutLe(header, kMessageLengthAt, static_cast<uint32_t>(message.size()));
    return header + message;
}

// The result holds neither the data nor the signer's certificate, so the verifier must have both.
// CMS_BINARY signs the bytes as they are, without changing line ends. Empty when the key does not
// open or the signing fails.
std::string SignDetached(const std::string& data, const Key& signer) {
    PkeyPtr key = KeyOf(signer);
    X509Ptr cert = FromPem(signer.certPem);
    BioPtr in(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
    CMS_ContentInfo* cms =
        key ? CMS_sign(cert.get(), key.get(), nullptr, in.get(), CMS_BINARY | CMS_DETACHED | CMS_NOCERTS)
            : nullptr;
    std::string out = CmsDer(cms);
    CMS_ContentInfo_free(cms);
    return out;
}

// True only when the signature fits the data, was made with the key of the given certificate, and
// that certificate leads to the given authority. A signature that cannot be parsed is false, but a
// bad PEM of either certificate throws.
bool VerifyDetached(const std::string& data, const std::string& signature, const std::string& signerCertPem,
                    const std::string& authorityPem) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(signature.data());
    CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(signature.size()));
    if (!cms) return false;
    X509_STORE* store = X509_STORE_new();
    X509Ptr authority = FromPem(authorityPem);
    X509_STORE_add_cert(store, authority.get());
    // The system's usages are its own: the chain is checked for any purpose.
    X509_STORE_set_purpose(store, X509_PURPOSE_ANY);
    STACK_OF(X509)* signers = sk_X509_new_null();
    // The signature carries no certificate, so the signer's is supplied here for CMS_verify to
    // find.
    sk_X509_push(signers, FromPem(signerCertPem).release());
    BioPtr content(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
    bool ok = CMS_verify(cms, signers, store, content.get(), nullptr, CMS_BINARY) == 1;
    ERR_clear_error();
    sk_X509_pop_free(signers, X509_free);
    X509_STORE_free(store);
    CMS_ContentInfo_free(cms);
    return ok;
}

} // namespace peer

// Returns the private key with no encryption, the null cipher meaning just that, so the text must
// be guarded like the key itself. Empty when the key's password does not open it.
std::string PlainKeyPem(const Key& k) {
    PkeyPtr key = peer::KeyOf(k);
    ERR_clear_error();
    if (!key) return std::string();
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (PEM_write_bio_PKCS8PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return std::string();
    return BioText(bio.get());
}

} // namespace demobank
