// The exported functions of the provider: a table of handles over the
// sessions, certificates, enumerations, messages, signatures and requests.
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <strings.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <typeinfo>

#include "avcryptmail.h"
#include "errors.h"
#include "request.h"
#include "store.h"
#include "storelayout.h"

#include <unistd.h>

namespace avcm {

namespace {

struct Object {
    virtual ~Object() = default;
};

struct Session final : Object {
    std::string keyId;
    PkeyPtr key; // unlocked private key; null without authorisation
    bool noAuth = false;
    Store store;
};

struct Cert final : Object {
    X509Ptr cert;
    Store store; // the store the certificate was found in: its status is judged there
};

struct Enum final : Object {
    Store store;
    std::vector<X509Ptr> found;
    size_t next = 0;
};

using Digest = std::array<unsigned char, 32>;

Digest DigestOf(const void* data, size_t length) {
    Digest d{};
    unsigned int n = 0;
    EVP_Digest(data, length, d.data(), &n, EVP_sha256(), nullptr);
    return d;
}

struct Message final : Object {
    std::shared_ptr<Session> session;
    CmsPtr cms;          // an encoded message read, or the one made
    std::string content; // the content of a new message, or detached content set later
    bool hasContent = false;
    std::vector<X509Ptr> addedCerts;
    std::string encoded;   // the message made
    bool digested = false; // der holds the digest of the signed message's bytes read
    Digest der{};
    // Kept from the making of a message made here: the content its signed
    // attributes' digest was worked out of.
    bool made = false;
    std::string madeContent;
};

// The signed messages this process made with a key and its own certificate,
// by the digest of their bytes and of the certificate. Their signatures over
// the signed attributes hold for that certificate, so a check of the same
// bytes needs only the content's digest, the signer and the certificate's
// status worked out again (the payment instruction signed and then sent in
// the same session is checked before it goes). Bounded: forgotten at a size.
class MadeSignatures {
public:
    static MadeSignatures& Instance() {
        static auto* made = new MadeSignatures;
        return *made;
    }
    bool Any() const { return m_any.load(std::memory_order_relaxed); }
    // made: the message itself, kept with its content for the first check of
    // its bytes (see Take).
    void Add(const std::string& der, X509* cert, EVP_PKEY* key, CmsPtr made = nullptr,
             const void* content = nullptr, size_t contentLength = 0) {
        const Digest message = DigestOf(der.data(), der.size());
        std::lock_guard<std::mutex> lock(m_lock);
        // A key that is not the certificate's makes signatures it does not vouch for.
        if (key != m_pairKey.get() || cert != m_pairCert.get()) {
            const bool pair = EVP_PKEY_eq(X509_get0_pubkey(cert), key) == 1;
            ClearErrors();
            if (!pair) return;
            EVP_PKEY_up_ref(key);
            m_pairKey.reset(key);
            m_pairCert.reset(Shared(cert));
        }
        if (m_entries.size() >= 4096) m_entries.clear();
        m_entries.emplace(message, CertDigest(cert));
        if (made) {
            if (m_kept.size() >= kKept) m_kept.erase(m_kept.begin());
            m_kept.push_back({message, der,
                              std::string(static_cast<const char*>(content), content ? contentLength : 0),
                              std::move(made)});
        }
        m_any.store(true, std::memory_order_relaxed);
    }
    bool Has(const Digest& der, X509* cert) {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_entries.count({der, CertDigest(cert)}) != 0;
    }
    // The message made here of these very bytes, handed over once with the
    // digest of its bytes and the content it was made of: the check of a text
    // signed moments before (the payment instruction checked before it goes)
    // need not decode what was just encoded, nor digest its bytes or the
    // content again. False when it is not kept.
    bool Take(const void* data, size_t length, CmsPtr& cms, Digest& der, std::string& content) {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->bytes.size() == length && std::memcmp(it->bytes.data(), data, length) == 0) {
                cms = std::move(it->cms);
                der = it->digest;
                content = std::move(it->content);
                m_kept.erase(it);
                return true;
            }
        return false;
    }

private:
    using Entry = std::pair<Digest, Digest>;
    struct Kept {
        Digest digest;       // of the bytes
        std::string bytes;   // the message's encoding
        std::string content; // what was signed
        CmsPtr cms;
    };
    // The certificates of the store are shared objects that nothing changes:
    // the one digested last (held, so that no other takes its address) is
    // digested once. Called with m_lock held.
    Digest CertDigest(X509* cert) {
        if (cert == m_digested.get()) return m_certDigest;
        Digest d{};
        unsigned int n = 0;
        if (X509_digest(cert, EVP_sha256(), d.data(), &n) != 1) {
            ClearErrors();
            d.fill(0xff); // matches no entry made from a certificate that could be digested
            return d;
        }
        m_digested.reset(Shared(cert));
        m_certDigest = d;
        return d;
    }
    static constexpr size_t kKept = 8;
    std::mutex m_lock;
    std::set<Entry> m_entries;
    std::vector<Kept> m_kept; // the last made, oldest first
    std::atomic<bool> m_any{false};
    X509Ptr m_digested;
    Digest m_certDigest{};
    PkeyPtr m_pairKey; // the key and certificate last found to be a pair
    X509Ptr m_pairCert;
};

struct Signature final : Object {
    std::shared_ptr<Message> message;
    int index = 0;
};

struct Request final : Object {
    std::string der;
    std::string keyId;
};

std::mutex g_mutex;
// Never destroyed: a caller's own static objects may log out while the process
// ends, after this module's statics would be gone.
std::map<AVCM_HANDLE, std::shared_ptr<Object>>& g_handles =
    *new std::map<AVCM_HANDLE, std::shared_ptr<Object>>;
AVCM_HANDLE g_next = 0x100;
std::atomic<int> g_started{0};

AVCM_HANDLE Add(std::shared_ptr<Object> object) {
    std::lock_guard<std::mutex> lock(g_mutex);
    AVCM_HANDLE h = g_next++;
    if (g_next == 0) g_next = 0x100;
    g_handles[h] = std::move(object);
    return h;
}

template <class T> std::shared_ptr<T> Get(AVCM_HANDLE h) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_handles.find(h);
    // Every kind of object is a final class of its own: its type alone tells.
    if (it == g_handles.end() || !it->second || typeid(*it->second) != typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(it->second);
}

// Text out into a caller buffer: *size is the capacity in, the length out.
AVCM_RESULT PutText(const std::string& text, void* buffer, uint32_t* size) {
    if (!size) return AVCM_E_BAD_PARAM;
    if (!buffer || *size < text.size() + 1) {
        *size = static_cast<uint32_t>(text.size() + 1);
        return AVCM_E_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, text.data(), text.size());
    static_cast<char*>(buffer)[text.size()] = '\0';
    *size = static_cast<uint32_t>(text.size());
    return 0;
}

// Bytes out: with AVCMF_ALLOC into a buffer of malloc that the caller frees,
// otherwise into the caller's buffer of *length bytes (null to learn the length).
AVCM_RESULT PutBytes(const std::string& bytes, void* out, uint32_t* length, uint32_t flags) {
    if (!length) return AVCM_E_BAD_PARAM;
    if (flags & AVCMF_ALLOC) {
        if (!out) return AVCM_E_BAD_PARAM;
        void* mem = std::malloc(bytes.size() ? bytes.size() : 1);
        if (!mem) return AVCM_E_NO_MEMORY;
        std::memcpy(mem, bytes.data(), bytes.size());
        *static_cast<void**>(out) = mem;
        *length = static_cast<uint32_t>(bytes.size());
        return 0;
    }
    if (!out) {
        *length = static_cast<uint32_t>(bytes.size());
        return 0;
    }
    if (*length < bytes.size()) {
        *length = static_cast<uint32_t>(bytes.size());
        return AVCM_E_BUFFER_TOO_SMALL;
    }
    std::memcpy(out, bytes.data(), bytes.size());
    *length = static_cast<uint32_t>(bytes.size());
    return 0;
}

std::string CmsDer(CMS_ContentInfo* cms) {
    unsigned char* der = nullptr;
    int n = i2d_CMS_ContentInfo(cms, &der);
    if (n <= 0) return std::string();
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    return out;
}

CmsPtr CmsFromDer(const void* data, uint32_t length) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    CmsPtr cms(d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(length)));
    ClearErrors();
    return cms;
}

// A signature is read only in its one distinguished encoding, with nothing
// after it: the decoder takes other length forms, orders and trailing bytes
// too, each of which would be the same signature in other bytes. A message
// of certificates only signs nothing and is read as it comes.
bool DistinguishedEncoding(CMS_ContentInfo* cms, const void* data, uint32_t length) {
    if (OBJ_obj2nid(CMS_get0_type(cms)) != NID_pkcs7_signed) return true;
    STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms);
    if (!signers || sk_CMS_SignerInfo_num(signers) == 0) return true;
    const std::string der = CmsDer(cms);
    ClearErrors();
    return der.size() == length && std::memcmp(der.data(), data, length) == 0;
}

const char* TextValue(const void* value) {
    return value ? static_cast<const char*>(value) : "";
}

// keyId: the certificate's, as the store worked it out when it read it.
bool Matches(X509* cert, const std::string& keyId, const AvCmTerm& term) {
    switch (term.attr) {
    case AVCM_KIND: {
        uint32_t kind = term.value ? *static_cast<const uint32_t*>(term.value) : 0;
        if (kind == AVCM_KIND_RIGHTS)
            return UsageOf(cert, AVCM_OID_RIGHT_1) || UsageOf(cert, AVCM_OID_RIGHT_2);
        return X509_check_ca(cert) == 0;
    }
    case AVCM_USAGE:
        return UsageOf(cert, TextValue(term.value));
    case AVCM_EXTENSION: {
        std::string text;
        return term.oid && ExtensionOf(cert, term.oid, text) && text == TextValue(term.value);
    }
    case AVCM_SUBJECT_ATTR: {
        std::string text;
        return term.oid && NameEntryText(X509_get_subject_name(cert), term.oid, text) &&
               text == TextValue(term.value);
    }
    case AVCM_PUB_KEY_ID:
        return strcasecmp(keyId.c_str(), TextValue(term.value)) == 0;
    default:
        return false;
    }
}

void Search(const Store& store, uint32_t count, const AvCmTerm* terms, std::vector<X509Ptr>& into) {
    store.eachCertificate([&](X509* c, const std::string& keyId) {
        bool all = true;
        for (uint32_t i = 0; i < count && all; ++i)
            all = Matches(c, keyId, terms[i]);
        if (!all) return true;
        bool dup = false;
        for (auto& have : into)
            dup = dup || X509_cmp(have.get(), c) == 0;
        if (!dup) into.emplace_back(Shared(c));
        return true;
    });
}

AVCM_RESULT DateAttr(const ASN1_TIME* t, void* buffer, uint32_t* size) {
    if (!size || !buffer || *size < sizeof(AvCmSystemTime)) return AVCM_E_BUFFER_TOO_SMALL;
    AvCmSystemTime st = ToSystemTime(t);
    std::memcpy(buffer, &st, sizeof st);
    *size = sizeof st;
    return 0;
}

// The signer info of a message that the certificate signed.
CMS_SignerInfo* SignerOf(CMS_ContentInfo* cms, X509* cert) {
    STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms);
    for (int i = 0; i < sk_CMS_SignerInfo_num(infos); ++i) {
        CMS_SignerInfo* si = sk_CMS_SignerInfo_value(infos, i);
        if (CMS_SignerInfo_cert_cmp(si, cert) == 0) return si;
    }
    return nullptr;
}

// With signed attributes the content counts as signed when its digest, by
// the signer's algorithm, is the message digest the attributes carry (their
// signature is checked apart).
bool ContentMatchesDigest(Message& msg, CMS_SignerInfo* si, bool detached) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(msg.content.data());
    size_t length = msg.content.size();
    if (!detached && !msg.hasContent) {
        ASN1_OCTET_STRING** carried = CMS_get0_content(msg.cms.get());
        if (!carried || !*carried) return false;
        bytes = ASN1_STRING_get0_data(*carried);
        length = static_cast<size_t>(ASN1_STRING_length(*carried));
    }
    // A message made here carries the digest of the content it was made of.
    if (msg.made && length == msg.madeContent.size() &&
        (length == 0 || std::memcmp(bytes, msg.madeContent.data(), length) == 0))
        return true;
    X509_ALGOR* algorithm = nullptr;
    CMS_SignerInfo_get0_algs(si, nullptr, nullptr, &algorithm, nullptr);
    const ASN1_OBJECT* oid = nullptr;
    if (algorithm) X509_ALGOR_get0(&oid, nullptr, nullptr, algorithm);
    const EVP_MD* md = oid ? EVP_get_digestbyobj(oid) : nullptr;
    const ASN1_OCTET_STRING* carried = static_cast<const ASN1_OCTET_STRING*>(
        CMS_signed_get0_data_by_OBJ(si, OBJ_nid2obj(NID_pkcs9_messageDigest), -3, V_ASN1_OCTET_STRING));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const bool ok = md && carried && EVP_Digest(bytes, length, digest, &size, md, nullptr) == 1 &&
                    static_cast<int>(size) == ASN1_STRING_length(carried) &&
                    std::memcmp(digest, ASN1_STRING_get0_data(carried), size) == 0;
    ClearErrors();
    return ok;
}

// Checks one signer's signature over the signed attributes and the content;
// the signature over the attributes of a message made here by that
// certificate's key is known to hold.
bool VerifySigner(Message& msg, CMS_SignerInfo* si, X509* cert) {
    CMS_SignerInfo_set1_signer_cert(si, cert);
    if (CMS_signed_get_attr_count(si) >= 0 &&
        !(msg.digested && MadeSignatures::Instance().Has(msg.der, cert)) && CMS_SignerInfo_verify(si) != 1)
        return false;
    bool detached = CMS_is_detached(msg.cms.get()) == 1;
    if (detached && !msg.hasContent) return false;
    if (!detached && msg.hasContent) {
        // A message that carries its content is checked against the caller's
        // content too: a valid signature over other bytes is no signature of these.
        ASN1_OCTET_STRING** carried = CMS_get0_content(msg.cms.get());
        if (!carried || !*carried) return false;
        const size_t length = static_cast<size_t>(ASN1_STRING_length(*carried));
        if (length != msg.content.size() ||
            (length && std::memcmp(ASN1_STRING_get0_data(*carried), msg.content.data(), length) != 0))
            return false;
    }
    if (CMS_signed_get_attr_count(si) >= 0) return ContentMatchesDigest(msg, si, detached);
    BIO* cont =
        detached ? BIO_new_mem_buf(msg.content.data(), static_cast<int>(msg.content.size())) : nullptr;
    BIO* chain = CMS_dataInit(msg.cms.get(), cont);
    bool ok = false;
    if (chain) {
        char buf[4096];
        while (BIO_read(chain, buf, sizeof buf) > 0) {
        }
        ok = CMS_SignerInfo_verify_content(si, chain) == 1;
        // Free the digest filters; the content source is ours to free.
        while (chain && chain != cont) {
            BIO* rest = BIO_pop(chain);
            BIO_free(chain);
            chain = rest;
        }
    }
    if (cont) BIO_free(cont);
    ClearErrors();
    return ok;
}

} // namespace

AVCM_HANDLE AddRequest(const std::string& der, const std::string& keyId) {
    auto r = std::make_shared<Request>();
    r->der = der;
    r->keyId = keyId;
    return Add(std::move(r));
}

bool RequestData(AVCM_HANDLE h, std::string& der, std::string& keyId) {
    auto r = Get<Request>(h);
    if (!r) return false;
    der = r->der;
    keyId = r->keyId;
    return true;
}

bool SessionStore(AVCM_HANDLE session, Store& store) {
    auto s = Get<Session>(session);
    if (!s) return false;
    store = s->store;
    return true;
}

} // namespace avcm

using namespace avcm;

extern "C" {

AVCM_RESULT AvCmInit(uint32_t flags) {
    if (flags & AVCMF_STARTUP) {
        ++g_started;
        return 0;
    }
    if (flags & AVCMF_SHUTDOWN) {
        if (g_started > 0) --g_started;
        return 0;
    }
    return AVCM_E_BAD_FLAGS;
}

AVCM_RESULT AvCmLogin(uint32_t count, const AvCmParam* params, AVCM_HANDLE* session, uint32_t flags) {
    try {
        if (!session || (count && !params)) return AVCM_E_BAD_PARAM;
        auto s = std::make_shared<Session>();
        s->store = Store::Current();
        std::string password;
        for (uint32_t i = 0; i < count; ++i) {
            if (params[i].attr == AVCM_PUB_KEY_ID)
                s->keyId = TextValue(params[i].value);
            else if (params[i].attr == AVCM_PASSWORD)
                password = TextValue(params[i].value);
        }
        s->noAuth = (flags & AVCMF_NO_AUTH) != 0;
        if (s->keyId.empty()) {
            // One key on the medium is the key to use.
            auto ids = s->store.keyIds();
            if (ids.size() == 1)
                s->keyId = ids[0];
            else if (!s->noAuth)
                return AVCM_E_NO_KEY;
        }
        if (!s->noAuth) {
            AVCM_RESULT rc = s->store.loadKey(s->keyId, password, s->key);
            OPENSSL_cleanse(password.data(), password.size());
            if (rc) return rc;
        }
        *session = Add(std::move(s));
        return 0;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmLogout(AVCM_HANDLE session, uint32_t flags) {
    return AvCmCloseHandle(session, 0);
}

AVCM_RESULT AvCmSetActiveWindow(void* window, uint32_t flags) {
    SetRequestOwner(window);
    return 0;
}

AVCM_RESULT AvCmCloseHandle(AVCM_HANDLE handle, uint32_t flags) {
    std::shared_ptr<Object> gone;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_handles.find(handle);
    if (it == g_handles.end()) return AVCM_E_BAD_HANDLE;
    gone = std::move(it->second);
    g_handles.erase(it);
    return 0;
}

AVCM_RESULT AvCmGetObjectInfo(AVCM_HANDLE session, uint32_t what, void* out, uint32_t* size, uint32_t flags) {
    try {
        auto s = Get<Session>(session);
        if (!s) return AVCM_E_BAD_HANDLE;
        if (what != AVCM_OBJ_OWN_CERT || !out) return AVCM_E_BAD_PARAM;
        if (s->keyId.empty()) return AVCM_E_NO_KEY;
        X509Ptr cert = s->store.certificateByKeyId(s->keyId);
        if (!cert) return AVCM_E_NOT_FOUND;
        auto c = std::make_shared<Cert>();
        c->cert = std::move(cert);
        c->store = s->store;
        *static_cast<AVCM_HANDLE*>(out) = Add(std::move(c));
        if (size) *size = sizeof(AVCM_HANDLE);
        return 0;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmGetErrorInfo(AVCM_HANDLE, AVCM_RESULT code, uint32_t kind, char* buffer, uint32_t* size,
                             uint32_t flags) {
    const char* text = ErrorText(code);
    if (!text) return AVCM_E_UNKNOWN_CODE;
    return PutText(text, buffer, size);
}

AVCM_RESULT AvCmOpenCertEnum(AVCM_HANDLE session, uint32_t count, const AvCmTerm* terms,
                             AVCM_HANDLE* enumeration, uint32_t flags) {
    try {
        auto s = Get<Session>(session);
        if (!s) return AVCM_E_BAD_HANDLE;
        if (!enumeration || (count && !terms)) return AVCM_E_BAD_PARAM;
        auto e = std::make_shared<Enum>();
        e->store = s->store;
        Search(e->store, count, terms, e->found);
        if (e->found.empty() && (flags & AVCMF_REQUEST_STATE)) {
            // No certificate for a key id yet: the authority may have refused its request.
            for (uint32_t i = 0; i < count; ++i)
                if (terms[i].attr == AVCM_PUB_KEY_ID) {
                    std::string id = TextValue(terms[i].value);
                    if (id.find_first_of("/\\.") != std::string::npos) continue;
                    std::string denied =
                        e->store.folder(layout::kRequests) + "/" + id + layout::kDeniedExtension;
                    if (::access(denied.c_str(), F_OK) == 0) return AVCM_E_DENIED;
                }
            return AVCM_E_NOT_FOUND;
        }
        *enumeration = Add(std::move(e));
        return 0;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmEnumAddCerts(AVCM_HANDLE enumeration, uint32_t count, const AvCmTerm* terms, uint32_t flags) {
    try {
        auto e = Get<Enum>(enumeration);
        if (!e) return AVCM_E_BAD_HANDLE;
        size_t before = e->found.size();
        Search(e->store, count, terms, e->found);
        return e->found.size() > before ? 0 : AVCM_E_NOT_FOUND;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmEnumGet(AVCM_HANDLE enumeration, AVCM_HANDLE* certificate, uint32_t flags) {
    auto e = Get<Enum>(enumeration);
    if (!e) return AVCM_E_BAD_HANDLE;
    if (!certificate) return AVCM_E_BAD_PARAM;
    if (flags & AVCMF_FIRST) e->next = 0;
    if (e->next >= e->found.size()) return AVCM_E_NOT_FOUND;
    auto c = std::make_shared<Cert>();
    c->cert.reset(Shared(e->found[e->next++].get()));
    c->store = e->store;
    *certificate = Add(std::move(c));
    return 0;
}

AVCM_RESULT AvCmGetCertAttr(AVCM_HANDLE certificate, uint32_t attr, const char* oid, void* buffer,
                            uint32_t* size, uint32_t flags) {
    try {
        auto c = Get<Cert>(certificate);
        if (!c) return AVCM_E_BAD_HANDLE;
        X509* cert = c->cert.get();
        std::string text;
        switch (attr) {
        case AVCM_NOT_BEFORE:
            return DateAttr(X509_get0_notBefore(cert), buffer, size);
        case AVCM_NOT_AFTER:
            return DateAttr(X509_get0_notAfter(cert), buffer, size);
        case AVCM_STATUS: {
            if (!size || !buffer || *size < 4) return AVCM_E_BUFFER_TOO_SMALL;
            uint32_t status = c->store.status(cert);
            std::memcpy(buffer, &status, 4);
            *size = 4;
            return 0;
        }
        case AVCM_PUB_KEY: {
            // Binary: the size needed is told when the buffer cannot hold it.
            const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(cert);
            if (!key || !size) return AVCM_E_BAD_PARAM;
            const uint32_t length = static_cast<uint32_t>(ASN1_STRING_length(key));
            if (!buffer || *size < length) {
                *size = length;
                return AVCM_E_BUFFER_TOO_SMALL;
            }
            std::memcpy(buffer, ASN1_STRING_get0_data(key), length);
            *size = length;
            return 0;
        }
        case AVCM_PUB_KEY_ID:
            text = KeyIdOfCert(cert);
            break;
        case AVCM_SUBJECT:
            text = SubjectOf(cert);
            break;
        case AVCM_SUBJECT_ATTR:
            if (!oid || !NameEntryText(X509_get_subject_name(cert), oid, text)) return AVCM_E_NO_ATTRIBUTE;
            break;
        case AVCM_EXTENSION:
            if (!oid || !ExtensionOf(cert, oid, text)) return AVCM_E_NO_ATTRIBUTE;
            break;
        case AVCM_RIGHT:
        case AVCM_USAGE:
            if (!oid || !UsageOf(cert, oid)) return AVCM_E_NO_ATTRIBUTE;
            text = oid;
            break;
        default:
            return AVCM_E_BAD_PARAM;
        }
        return PutText(text, buffer, size);
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmOpenMsg(AVCM_HANDLE session, const void* data, uint32_t length, AVCM_HANDLE* message,
                        uint32_t flags) {
    try {
        auto s = Get<Session>(session);
        if (!s) return AVCM_E_BAD_HANDLE;
        if (!message || (length && !data)) return AVCM_E_BAD_PARAM;
        auto m = std::make_shared<Message>();
        m->session = s;
        if (flags & AVCMF_DECODE_MSG) {
            // Only a signed message this process could have made is looked up later.
            MadeSignatures& made = MadeSignatures::Instance();
            const bool mayBeMade = made.Any() && length <= 65536;
            if (mayBeMade && made.Take(data, length, m->cms, m->der, m->madeContent)) {
                m->made = true;
            } else {
                if (mayBeMade) m->der = DigestOf(data, length);
                m->cms = CmsFromDer(data, length);
                if (m->cms && !DistinguishedEncoding(m->cms.get(), data, length)) m->cms.reset();
            }
            if (!m->cms) return AVCM_E_BAD_MESSAGE;
            m->digested = mayBeMade && OBJ_obj2nid(CMS_get0_type(m->cms.get())) == NID_pkcs7_signed;
        } else if (flags & AVCMF_NEW_MSG) {
            m->content.assign(static_cast<const char*>(data), length);
            m->hasContent = true;
        } else {
            return AVCM_E_BAD_FLAGS;
        }
        *message = Add(std::move(m));
        return 0;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmGetMsgParam(AVCM_HANDLE message, uint32_t param, void* out, uint32_t* size, uint32_t flags) {
    auto m = Get<Message>(message);
    if (!m) return AVCM_E_BAD_HANDLE;
    if (!out) return AVCM_E_BAD_PARAM;
    uint32_t value = 0;
    if (!m->cms) return AVCM_E_BAD_MESSAGE;
    if (param == AVCM_MSG_TYPE) {
        switch (OBJ_obj2nid(CMS_get0_type(m->cms.get()))) {
        case NID_pkcs7_signed:
            value = AVCM_MSGTYPE_SIGNED;
            break;
        case NID_pkcs7_enveloped:
            value = AVCM_MSGTYPE_ENVELOPED;
            break;
        default:
            value = AVCM_MSGTYPE_DATA;
        }
    } else if (param == AVCM_MSG_SIGN_COUNT) {
        STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(m->cms.get());
        value = infos ? static_cast<uint32_t>(sk_CMS_SignerInfo_num(infos)) : 0;
    } else {
        return AVCM_E_BAD_PARAM;
    }
    std::memcpy(out, &value, 4);
    if (size) *size = 4;
    return 0;
}

AVCM_RESULT AvCmSetMsgContent(AVCM_HANDLE message, const void* content, uint32_t length, uint32_t flags) {
    auto m = Get<Message>(message);
    if (!m) return AVCM_E_BAD_HANDLE;
    if (length && !content) return AVCM_E_BAD_PARAM;
    m->content.assign(static_cast<const char*>(content), length);
    m->hasContent = true;
    return 0;
}

AVCM_RESULT AvCmGetMsgContent(AVCM_HANDLE message, void* out, uint32_t* length, uint32_t flags) {
    auto m = Get<Message>(message);
    if (!m) return AVCM_E_BAD_HANDLE;
    if (!m->cms) return PutBytes(m->content, out, length, flags);
    ASN1_OCTET_STRING** content = CMS_get0_content(m->cms.get());
    if (!content || !*content) return AVCM_E_BAD_MESSAGE;
    std::string bytes(reinterpret_cast<const char*>(ASN1_STRING_get0_data(*content)),
                      static_cast<size_t>(ASN1_STRING_length(*content)));
    return PutBytes(bytes, out, length, flags);
}

AVCM_RESULT AvCmGetMsgSign(AVCM_HANDLE message, uint32_t index, AVCM_HANDLE* signature, uint32_t flags) {
    auto m = Get<Message>(message);
    if (!m) return AVCM_E_BAD_HANDLE;
    if (!signature || !m->cms) return AVCM_E_BAD_PARAM;
    STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(m->cms.get());
    if (!infos || static_cast<int>(index) >= sk_CMS_SignerInfo_num(infos)) return AVCM_E_NOT_FOUND;
    auto s = std::make_shared<Signature>();
    s->message = m;
    s->index = static_cast<int>(index);
    *signature = Add(std::move(s));
    return 0;
}

AVCM_RESULT AvCmFindCertBySign(AVCM_HANDLE signature, AVCM_HANDLE* certificate, uint32_t flags) {
    try {
        auto s = Get<Signature>(signature);
        if (!s) return AVCM_E_BAD_HANDLE;
        if (!certificate) return AVCM_E_BAD_PARAM;
        CMS_ContentInfo* cms = s->message->cms.get();
        CMS_SignerInfo* si = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), s->index);
        X509Ptr found;
        // The certificate the message carries, else the one in the store.
        std::unique_ptr<STACK_OF(X509), OsslFree> carried(CMS_get1_certs(cms));
        for (int i = 0; carried && i < sk_X509_num(carried.get()) && !found; ++i)
            if (CMS_SignerInfo_cert_cmp(si, sk_X509_value(carried.get(), i)) == 0)
                found.reset(Shared(sk_X509_value(carried.get(), i)));
        if (!found)
            s->message->session->store.eachCertificate([&](X509* c, const std::string&) {
                if (CMS_SignerInfo_cert_cmp(si, c) != 0) return true;
                found.reset(Shared(c));
                return false;
            });
        if (!found) return AVCM_E_NOT_FOUND;
        auto c = std::make_shared<Cert>();
        c->cert = std::move(found);
        c->store = s->message->session->store;
        *certificate = Add(std::move(c));
        return 0;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmMsgVerifySign(AVCM_HANDLE message, AVCM_HANDLE certificate, uint32_t flags) {
    try {
        auto m = Get<Message>(message);
        auto c = Get<Cert>(certificate);
        if (!m || !c) return AVCM_E_BAD_HANDLE;
        if (!m->cms) return AVCM_E_BAD_MESSAGE;
        CMS_SignerInfo* si = SignerOf(m->cms.get(), c->cert.get());
        if (!si) return AVCM_E_NOT_FOUND;
        if (!VerifySigner(*m, si, c->cert.get())) return AVCM_E_BAD_SIGNATURE;
        // A signature counts only from a certificate the authority vouches for today.
        return m->session->store.status(c->cert.get());
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmMsgEncrypt(AVCM_HANDLE message, uint32_t count, const AVCM_HANDLE* certificates,
                           uint32_t flags) {
    try {
        auto m = Get<Message>(message);
        if (!m) return AVCM_E_BAD_HANDLE;
        if (!count || !certificates || !m->hasContent) return AVCM_E_BAD_PARAM;
        std::unique_ptr<STACK_OF(X509), OsslFree> recipients(sk_X509_new_null());
        for (uint32_t i = 0; i < count; ++i) {
            auto c = Get<Cert>(certificates[i]);
            if (!c) return AVCM_E_BAD_HANDLE;
            // Nothing is encrypted for a key the authority no longer vouches for
            // (revoked, expired, not yet valid), as no signature of it counts.
            if (AVCM_RESULT status = m->session->store.status(c->cert.get())) return status;
            sk_X509_push(recipients.get(), Shared(c->cert.get()));
        }
        BioPtr in(BIO_new_mem_buf(m->content.data(), static_cast<int>(m->content.size())));
        CmsPtr cms(CMS_encrypt(recipients.get(), in.get(), EVP_aes_256_cbc(), CMS_BINARY));
        ClearErrors();
        if (!cms) return AVCM_E_INTERNAL;
        m->encoded = CmsDer(cms.get());
        m->cms = std::move(cms);
        return 0;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmMsgAddCert(AVCM_HANDLE message, uint32_t count, const AVCM_HANDLE* certificates,
                           uint32_t flags) {
    auto m = Get<Message>(message);
    if (!m) return AVCM_E_BAD_HANDLE;
    if (count && !certificates) return AVCM_E_BAD_PARAM;
    for (uint32_t i = 0; i < count; ++i) {
        auto c = Get<Cert>(certificates[i]);
        if (!c) return AVCM_E_BAD_HANDLE;
        m->addedCerts.emplace_back(Shared(c->cert.get()));
    }
    return 0;
}

AVCM_RESULT AvCmMsgSign(AVCM_HANDLE message, uint32_t flags) {
    try {
        auto m = Get<Message>(message);
        if (!m) return AVCM_E_BAD_HANDLE;
        if (!m->hasContent) return AVCM_E_BAD_PARAM;
        std::unique_ptr<STACK_OF(X509), OsslFree> certs(sk_X509_new_null());
        for (auto& c : m->addedCerts)
            sk_X509_push(certs.get(), Shared(c.get()));
        BioPtr in(BIO_new_mem_buf(m->content.data(), static_cast<int>(m->content.size())));
        Session& s = *m->session;
        X509Ptr own;
        // A message of certificates only when asked, or when no key is unlocked.
        if (!(flags & AVCMF_CERTS_ONLY) && s.key) own = s.store.certificateByKeyId(s.keyId);
        CmsPtr cms;
        bool ok = false;
        if (own) {
            cms.reset(CMS_sign(own.get(), s.key.get(), certs.get(), in.get(), CMS_BINARY));
            ok = cms != nullptr;
        } else {
            // Without a signer there is no digest to finish: the content goes in as it is.
            cms.reset(CMS_sign(nullptr, nullptr, certs.get(), nullptr, CMS_BINARY | CMS_PARTIAL));
            ASN1_OCTET_STRING** content = cms ? CMS_get0_content(cms.get()) : nullptr;
            if (content) {
                if (!*content) *content = ASN1_OCTET_STRING_new();
                ok = *content && ASN1_OCTET_STRING_set(
                                     *content, reinterpret_cast<const unsigned char*>(m->content.data()),
                                     static_cast<int>(m->content.size())) == 1;
            }
        }
        ClearErrors();
        if (!ok) return AVCM_E_INTERNAL;
        m->encoded = CmsDer(cms.get());
        if (own) MadeSignatures::Instance().Add(m->encoded, own.get(), s.key.get());
        m->cms = std::move(cms);
        return 0;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmMsgImportCerts(AVCM_HANDLE message, uint32_t flags) {
    try {
        auto m = Get<Message>(message);
        if (!m) return AVCM_E_BAD_HANDLE;
        if (!m->cms) return AVCM_E_BAD_MESSAGE;
        const Store& store = m->session->store;
        std::unique_ptr<STACK_OF(X509), OsslFree> certs(CMS_get1_certs(m->cms.get()));
        std::unique_ptr<STACK_OF(X509_CRL), OsslFree> crls(CMS_get1_crls(m->cms.get()));
        ClearErrors();
        int taken = 0;
        AVCM_RESULT refused = 0;
        // Lists first, so that a certificate they revoke is refused.
        for (int i = 0; crls && i < sk_X509_CRL_num(crls.get()); ++i) {
            AVCM_RESULT rc = store.addCrl(sk_X509_CRL_value(crls.get(), i));
            if (rc)
                refused = rc;
            else
                ++taken;
        }
        for (int i = 0; certs && i < sk_X509_num(certs.get()); ++i) {
            X509* c = sk_X509_value(certs.get(), i);
            if (store.isAuthority(c)) continue;
            AVCM_RESULT rc = store.addCertificate(c);
            if (rc)
                refused = rc;
            else
                ++taken;
        }
        if (refused) return refused;
        return taken ? 0 : AVCM_E_NOT_FOUND;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmGetMsg(AVCM_HANDLE message, void* out, uint32_t* length, uint32_t flags) {
    auto m = Get<Message>(message);
    if (!m) return AVCM_E_BAD_HANDLE;
    if (m->encoded.empty()) return AVCM_E_BAD_MESSAGE;
    return PutBytes(m->encoded, out, length, flags);
}

AVCM_RESULT AvCmSign(AVCM_HANDLE session, const void* data, uint32_t length, void* out, uint32_t* outLength,
                     uint32_t flags) {
    try {
        auto s = Get<Session>(session);
        if (!s) return AVCM_E_BAD_HANDLE;
        if ((length && !data) || !out || !outLength) return AVCM_E_BAD_PARAM;
        if (!s->key) return AVCM_E_KEY_LOCKED;
        X509Ptr own = s->store.certificateByKeyId(s->keyId);
        if (!own) return AVCM_E_NOT_FOUND;
        BioPtr in(BIO_new_mem_buf(data, static_cast<int>(length)));
        unsigned cmsFlags = CMS_BINARY;
        if (flags & AVCMF_DETACHED) cmsFlags |= CMS_DETACHED;
        if (!(flags & AVCMF_ADD_CERT)) cmsFlags |= CMS_NOCERTS;
        CmsPtr cms(CMS_sign(own.get(), s->key.get(), nullptr, in.get(), cmsFlags));
        ClearErrors();
        if (!cms) return AVCM_E_INTERNAL;
        const std::string der = CmsDer(cms.get());
        const AVCM_RESULT rc = PutBytes(der, out, outLength, flags);
        if (rc == 0)
            MadeSignatures::Instance().Add(der, own.get(), s->key.get(), std::move(cms), data, length);
        return rc;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmEncrypt(AVCM_HANDLE session, const void* data, uint32_t length, uint32_t count,
                        const AVCM_HANDLE* certificates, void* out, uint32_t* outLength, uint32_t flags) {
    AVCM_HANDLE message = 0;
    AVCM_RESULT rc = AvCmOpenMsg(session, data, length, &message, AVCMF_NEW_MSG);
    if (rc) return rc;
    rc = AvCmMsgEncrypt(message, count, certificates, 0);
    if (!rc) rc = AvCmGetMsg(message, out, outLength, flags);
    AvCmCloseHandle(message, 0);
    return rc;
}

AVCM_RESULT AvCmDecrypt(AVCM_HANDLE session, const void* data, uint32_t length, void* out,
                        uint32_t* outLength, uint32_t flags) {
    try {
        auto s = Get<Session>(session);
        if (!s) return AVCM_E_BAD_HANDLE;
        if ((length && !data) || !out || !outLength) return AVCM_E_BAD_PARAM;
        if (!s->key) return AVCM_E_KEY_LOCKED;
        CmsPtr cms = CmsFromDer(data, length);
        if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_enveloped) return AVCM_E_BAD_MESSAGE;
        X509Ptr own = s->store.certificateByKeyId(s->keyId);
        BioPtr plain(BIO_new(BIO_s_mem()));
        int ok = CMS_decrypt(cms.get(), s->key.get(), own.get(), nullptr, plain.get(), CMS_BINARY);
        ClearErrors();
        if (ok != 1) return AVCM_E_NOT_RECIPIENT;
        char* bytes = nullptr;
        long n = BIO_get_mem_data(plain.get(), &bytes);
        std::string text(bytes, static_cast<size_t>(n));
        AVCM_RESULT rc = PutBytes(text, out, outLength, flags);
        OPENSSL_cleanse(text.data(), text.size());
        return rc;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

} // extern "C"
