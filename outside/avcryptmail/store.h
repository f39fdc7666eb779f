// The provider's key medium and certificate store (layout in storelayout.h).
#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ossl.h"

namespace avcm {

// A certificate's subject as NameText gives it, its key id, the text of an
// extension as ExtensionText gives it (oid not null), and whether its extended
// key usage holds an OID: for a certificate of the store each is worked out
// once (a certificate never changes once read), for any other each time.
std::string SubjectOf(X509* cert);
std::string KeyIdOfCert(X509* cert);
bool ExtensionOf(X509* cert, const char* oid, std::string& out);
bool UsageOf(X509* cert, const char* oid);

class Store {
public:
    // The folders the user's profile names (made when missing).
    static Store Current();

    Store();

    const std::string& keyFolder() const { return m_folders->keys; }
    const std::string& storeFolder() const { return m_folders->store; }
    std::string folder(const char* sub) const { return m_folders->store + "/" + sub; }

    std::vector<X509Ptr> certificates() const;
    std::vector<X509Ptr> authorities() const;
    std::vector<CrlPtr> crls() const;
    X509Ptr certificateByKeyId(const std::string& keyId) const;
    // Each certificate of certificates() in turn with its key id, until `each`
    // answers false; nothing copied. `each` must not look at the store itself.
    void eachCertificate(const std::function<bool(X509* cert, const std::string& keyId)>& each) const;

    // 0 when the certificate chains to an authority of the store, is within its
    // dates and is not revoked by the authority's list; otherwise the reason.
    AVCM_RESULT status(X509* cert) const;
    // Takes a certificate into the store only when its status is 0.
    AVCM_RESULT addCertificate(X509* cert) const;
    // Takes a revocation list signed by an authority of the store (a newer one replaces an older one).
    AVCM_RESULT addCrl(X509_CRL* crl) const;
    bool isAuthority(X509* cert) const;

    // The private keys on the medium, by key id.
    std::vector<std::string> keyIds() const;
    // The key, unlocked with its password: 0, AVCM_E_NO_KEY or AVCM_E_BAD_PASSWORD.
    AVCM_RESULT loadKey(const std::string& keyId, const std::string& password, PkeyPtr& key) const;
    bool saveKey(EVP_PKEY* key, const std::string& password) const;

private:
    // The status as it is at the time given, and the span of times around it
    // [from, until) in which no date of the certificate, of an authority or of
    // a list falls, so that the status stays the same through it.
    AVCM_RESULT verify(X509* cert, time_t at, time_t& from, time_t& until) const;

    // The folders, worked out once by Current: a store is copied into every
    // handle that names a certificate, and its folders are named by every look.
    struct Folders {
        std::string keys, store, authority, crl, certificates;
    };
    std::shared_ptr<const Folders> m_folders;
};

} // namespace avcm
