// Owning pointers for the OpenSSL objects the provider holds, and the few
// conversions every part of it shares (key ids, texts, dates).
#pragma once
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

#include "avcryptmail.h"

namespace avcm {

struct OsslFree {
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_CRL* p) const { X509_CRL_free(p); }
    void operator()(X509_REQ* p) const { X509_REQ_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(CMS_ContentInfo* p) const { CMS_ContentInfo_free(p); }
    void operator()(BIO* p) const { BIO_free_all(p); }
    void operator()(X509_STORE* p) const { X509_STORE_free(p); }
    void operator()(X509_STORE_CTX* p) const { X509_STORE_CTX_free(p); }
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
    void operator()(STACK_OF(X509_CRL) * p) const { sk_X509_CRL_pop_free(p, X509_CRL_free); }
    void operator()(STACK_OF(X509_EXTENSION) * p) const {
        sk_X509_EXTENSION_pop_free(p, X509_EXTENSION_free);
    }
    void operator()(EXTENDED_KEY_USAGE* p) const { EXTENDED_KEY_USAGE_free(p); }
    void operator()(ASN1_OBJECT* p) const { ASN1_OBJECT_free(p); }
};
using X509Ptr = std::unique_ptr<X509, OsslFree>;
using CrlPtr = std::unique_ptr<X509_CRL, OsslFree>;
using ReqPtr = std::unique_ptr<X509_REQ, OsslFree>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, OsslFree>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, OsslFree>;
using BioPtr = std::unique_ptr<BIO, OsslFree>;
using StorePtr = std::unique_ptr<X509_STORE, OsslFree>;

// One more owner of a certificate. Nothing changes a certificate once read, so
// handles and messages share it rather than copy it (a copy encodes and
// decodes it whole, its public key included).
inline X509* Shared(X509* cert) {
    if (cert) X509_up_ref(cert);
    return cert;
}

// Empties the thread's queue of OpenSSL errors after calls that may have
// left some: a look at an empty queue costs a fraction of emptying it.
inline void ClearErrors() {
    if (ERR_peek_error() != 0) ERR_clear_error();
}

// The key id of a public key: SHA-1 of its bits, upper-case hex.
std::string KeyIdOf(EVP_PKEY* key);
std::string KeyIdOf(X509* cert);

// A certificate's extension that holds one string (the client identifier), as CP1251; false when absent.
bool ExtensionText(X509* cert, const char* oid, std::string& out);
// One attribute of a name by OID, as CP1251; false when absent.
bool NameEntryText(X509_NAME* name, const char* oid, std::string& out);
// The name as "CN=..., O=..., OID.2.5.4.4=..." in CP1251, values with a comma or quote in double quotes.
std::string NameText(X509_NAME* name);
// True when the extended key usage of the certificate holds the OID.
bool HasUsage(X509* cert, const char* oid);
AvCmSystemTime ToSystemTime(const ASN1_TIME* time);

std::string Der(X509* cert);
std::string ReadFile(const std::string& path);
bool WriteFileAtomic(const std::string& path, const std::string& bytes, int mode = 0644);

} // namespace avcm
