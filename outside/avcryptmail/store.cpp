#include "store.h"

#include <dirent.h>
#include <sys/stat.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <strings.h>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "storelayout.h"
#include "platform/win/filewatch.h"
#include "platform/win/profile.h"

namespace avcm {

namespace {

void MakeFolders(const std::string& folder) {
    // Every operation names the store's folders: one look answers for a folder that is there.
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
    for (size_t pos = 1; pos <= folder.size(); ++pos)
        if (pos == folder.size() || folder[pos] == '/') ::mkdir(folder.substr(0, pos).c_str(), 0700);
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The names of a folder, kept while the folder stays as it was: a name added,
// removed or renamed in changes the folder's times. File systems stamp those
// times coarsely (a clock tick; whole seconds, or two on FAT, where the times
// show no fraction), so a listing counts only once its folder's times are older
// than the listing by more than that: a change in the same step of the stamp
// as the listing could otherwise leave them as they were.
struct CachedListing {
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec mtime {};
    struct timespec ctime {};
    bool settled = false;
    std::vector<std::string> names;
};

int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// True when a listing taken at the time given can be kept for a folder of these times.
bool Settled(const struct stat& st, const struct timespec& listedAt) {
    const bool wholeSeconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
    const int64_t slack = wholeSeconds ? int64_t(3) * 1000000000 : int64_t(100) * 1000000;
    const int64_t newest = std::max(Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim));
    return newest + slack < Nanoseconds(listedAt);
}

std::mutex g_listingMutex;
std::map<std::string, CachedListing> g_listings;

// fresh: the folder as it is now, whatever was kept of it.
std::vector<std::string> FilesOf(const std::string& folder, const char* extension, bool fresh = false) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    const std::string key = folder + '\n' + extension;
    if (!fresh) {
        std::lock_guard<std::mutex> lock(g_listingMutex);
        auto it = g_listings.find(key);
        if (it != g_listings.end() && it->second.settled && it->second.device == st.st_dev &&
            it->second.inode == st.st_ino && SameTime(it->second.mtime, st.st_mtim) &&
            SameTime(it->second.ctime, st.st_ctim))
            return it->second.names;
    }
    struct timespec listedAt {};
    ::clock_gettime(CLOCK_REALTIME, &listedAt);
    std::vector<std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    size_t extLen = std::strlen(extension);
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() > extLen && name.compare(name.size() - extLen, extLen, extension) == 0)
            files.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end());
    CachedListing listing;
    listing.device = st.st_dev;
    listing.inode = st.st_ino;
    listing.mtime = st.st_mtim;
    listing.ctime = st.st_ctim;
    listing.settled = Settled(st, listedAt);
    listing.names = files;
    std::lock_guard<std::mutex> lock(g_listingMutex);
    g_listings[key] = std::move(listing);
    return files;
}

// Parsed files, kept while a file keeps its size and time: every operation
// looks at the store, and parsing it each time would cost more than the work.
struct CachedFile {
    struct timespec mtime {};
    off_t size = 0;
    std::vector<X509Ptr> certs;
    std::vector<std::string> keyIds; // of certs, in their order: worked out once
    std::vector<CrlPtr> crls;
};
std::mutex g_cacheMutex;
std::map<std::string, CachedFile> g_cache;

// What the attributes of a certificate of the parsed files give, for as long
// as a parsed file holds the certificate (so no other one can take its
// address meanwhile). Taken after g_cacheMutex where both are held.
struct CertFacts {
    std::optional<std::string> subject, keyId;
    std::map<std::string, bool, std::less<>> usages;
    std::map<std::string, std::optional<std::string>, std::less<>> extensions; // by OID, none when absent
};
std::mutex g_factsMutex;
std::unordered_map<const X509*, CertFacts> g_facts;

// Called with g_cacheMutex held.
void Remember(const CachedFile& c, bool keep) {
    std::lock_guard<std::mutex> lock(g_factsMutex);
    for (size_t i = 0; i < c.certs.size(); ++i)
        if (keep)
            g_facts[c.certs[i].get()] = CertFacts{std::nullopt, c.keyIds[i], {}, {}};
        else
            g_facts.erase(c.certs[i].get());
}

// Called with g_factsMutex held: the facts of a certificate of the store,
// null for any other.
CertFacts* FactsOf(const X509* cert) {
    const auto it = g_facts.find(cert);
    return it == g_facts.end() ? nullptr : &it->second;
}

// fresh: the file as it is now, whatever was kept of it.
const CachedFile& Parsed(const std::string& file, const struct stat& st, bool fresh = false) {
    CachedFile& c = g_cache[file];
    if (!fresh && c.size == st.st_size && c.mtime.tv_sec == st.st_mtim.tv_sec &&
        c.mtime.tv_nsec == st.st_mtim.tv_nsec && (!c.certs.empty() || !c.crls.empty()))
        return c;
    Remember(c, false);
    c = CachedFile();
    c.mtime = st.st_mtim;
    c.size = st.st_size;
    std::string pem = ReadFile(file);
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    while (X509* x = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        c.certs.emplace_back(x);
        c.keyIds.push_back(KeyIdOf(x));
    }
    ClearErrors();
    bio.reset(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    while (X509_CRL* x = PEM_read_bio_X509_CRL(bio.get(), nullptr, nullptr, nullptr))
        c.crls.emplace_back(x);
    ClearErrors();
    Remember(c, true);
    return c;
}

// The stamp of a file in a folder's state: its name, inode, size and time.
void AppendStamp(std::string& state, const std::string& file, const struct stat& st) {
    const int64_t stamp[] = {static_cast<int64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
                             static_cast<int64_t>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
    state += file;
    state.append(reinterpret_cast<const char*>(stamp), sizeof stamp);
}

// What a folder of certificates and lists holds: its files, what they carry
// and their stamps. A folder that can be watched is kept while its mark says
// that nothing happened in it since the mark was taken, before it was read:
// looking at it then costs no look-up of the folder or of its files (the
// store is looked at several times for every document signed, checked or
// encrypted). A folder that cannot be watched is looked up every time, each
// file parsed again when its size or time changed.
struct FolderContents {
    orn::watch::Mark mark;
    std::vector<X509Ptr> certs;
    std::vector<std::string> keyIds; // of certs, in their order
    std::vector<CrlPtr> crls;
    std::string state;
    // Another number whenever what the folder holds is another: what was
    // worked out of the folder holds while its number stays.
    uint64_t generation = 0;
};
std::map<std::string, FolderContents> g_folders;

// Called with g_cacheMutex held.
const FolderContents& Contents(const std::string& folder) {
    FolderContents& kept = g_folders[folder];
    if (orn::watch::Unchanged(kept.mark)) return kept;
    FolderContents now;
    now.mark = orn::watch::Folder(folder);
    // Read anew when watched: a file rewritten in the same tick of its time
    // stamp, at the same size, is told by the watch alone.
    const bool fresh = static_cast<bool>(now.mark);
    for (const auto& file : FilesOf(folder, layout::kCertExtension, fresh)) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) continue;
        const CachedFile& parsed = Parsed(file, st, fresh);
        for (size_t i = 0; i < parsed.certs.size(); ++i) {
            now.certs.emplace_back(Shared(parsed.certs[i].get()));
            now.keyIds.push_back(parsed.keyIds[i]);
        }
        for (const auto& c : parsed.crls) {
            X509_CRL_up_ref(c.get());
            now.crls.emplace_back(c.get());
        }
        AppendStamp(now.state, file, st);
    }
    // A folder read anew counts as another state, though its stamps may be
    // the same: what was worked out of the old one no longer holds.
    if (fresh) {
        static uint64_t reads = 0;
        const uint64_t read = ++reads;
        now.state.append(reinterpret_cast<const char*>(&read), sizeof read);
    }
    // A folder looked up anew each time (one that cannot be watched) keeps its
    // number while its files stay as they were.
    static uint64_t generations = 0;
    now.generation = kept.generation && now.state == kept.state ? kept.generation : ++generations;
    kept = std::move(now);
    return kept;
}

std::vector<X509Ptr> ReadCerts(const std::string& folder) {
    std::vector<X509Ptr> certs;
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    for (const auto& c : Contents(folder).certs)
        certs.emplace_back(Shared(c.get()));
    return certs;
}

// The first certificate of the folder for the key id, found by the key ids
// worked out when its file was read.
X509Ptr ReadCertByKeyId(const std::string& folder, const std::string& keyId) {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    const FolderContents& contents = Contents(folder);
    for (size_t i = 0; i < contents.certs.size(); ++i)
        if (strcasecmp(contents.keyIds[i].c_str(), keyId.c_str()) == 0)
            return X509Ptr(Shared(contents.certs[i].get()));
    return nullptr;
}

std::vector<CrlPtr> ReadCrls(const std::string& folder) {
    std::vector<CrlPtr> out;
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    for (const auto& c : Contents(folder).crls) {
        X509_CRL_up_ref(c.get());
        out.emplace_back(c.get());
    }
    return out;
}

// The numbers of what two folders hold as they stand. Two kept and watched
// are looked at with one look at the watches.
using Generations = std::pair<uint64_t, uint64_t>;
Generations GenerationsOf(const std::string& one, const std::string& other) {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    const FolderContents &first = g_folders[one], &second = g_folders[other];
    if (orn::watch::Unchanged({&first.mark, &second.mark})) return {first.generation, second.generation};
    const uint64_t a = Contents(one).generation;
    return {a, Contents(other).generation};
}

// The span of whole seconds around a time in which none of the dates given
// falls: a check of validity dates, which compares each date with the time,
// answers alike through it.
struct QuietSpan {
    explicit QuietSpan(time_t time) : at(time) {}
    void add(const ASN1_TIME* date) {
        if (!date) return;
        struct tm parts {};
        if (ASN1_TIME_to_tm(date, &parts) != 1) {
            // A date that cannot be read: the answer holds for this second only.
            from = std::max(from, at);
            until = std::min(until, at + 1);
            return;
        }
        const time_t second = timegm(&parts);
        // A date with a fraction of a second already counts in the next whole one.
        for (const time_t bound : {second, second + 1})
            if (bound <= at)
                from = std::max(from, bound);
            else
                until = std::min(until, bound);
    }
    time_t at;
    time_t from = std::numeric_limits<time_t>::min();
    time_t until = std::numeric_limits<time_t>::max();
};

// The statuses reached for the store as it stands, each with the span of
// times it holds through (see QuietSpan).
struct KnownStatus {
    AVCM_RESULT result = 0;
    time_t from = 0, until = 0;
    bool holdsAt(time_t time) const { return from <= time && time < until; }
};
struct StatusMemo {
    Generations store{0, 0};
    std::map<std::string, KnownStatus> results; // by the certificate's SHA-256
    // The same by the certificate object the store shares (held, so that no
    // other certificate takes its address): no digest to work out again.
    std::map<X509*, std::pair<X509Ptr, KnownStatus>> shared;
};
std::mutex g_statusMutex;
StatusMemo g_status;

std::string PemOf(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(n));
}

std::string Native(const CString& text) {
    return std::string(text.GetString());
}

} // namespace

std::string SubjectOf(X509* cert) {
    std::lock_guard<std::mutex> lock(g_factsMutex);
    CertFacts* f = FactsOf(cert);
    if (!f) return NameText(X509_get_subject_name(cert));
    if (!f->subject) f->subject = NameText(X509_get_subject_name(cert));
    return *f->subject;
}

std::string KeyIdOfCert(X509* cert) {
    std::lock_guard<std::mutex> lock(g_factsMutex);
    CertFacts* f = FactsOf(cert);
    if (!f) return KeyIdOf(cert);
    if (!f->keyId) f->keyId = KeyIdOf(cert);
    return *f->keyId;
}

bool ExtensionOf(X509* cert, const char* oid, std::string& out) {
    std::lock_guard<std::mutex> lock(g_factsMutex);
    CertFacts* f = FactsOf(cert);
    if (!f) return ExtensionText(cert, oid, out);
    auto it = f->extensions.find(std::string_view(oid));
    if (it == f->extensions.end()) {
        std::string text;
        std::optional<std::string> found;
        if (ExtensionText(cert, oid, text)) found = std::move(text);
        it = f->extensions.emplace(oid, std::move(found)).first;
    }
    if (!it->second) return false;
    out = *it->second;
    return true;
}

bool UsageOf(X509* cert, const char* oid) {
    const char* wanted = oid ? oid : "";
    std::lock_guard<std::mutex> lock(g_factsMutex);
    CertFacts* f = FactsOf(cert);
    if (!f) return HasUsage(cert, oid);
    if (const auto it = f->usages.find(std::string_view(wanted)); it != f->usages.end()) return it->second;
    const bool has = HasUsage(cert, oid);
    f->usages.emplace(wanted, has);
    return has;
}

Store::Store() {
    static const auto none = std::make_shared<const Folders>();
    m_folders = none;
}

Store Store::Current() {
    Folders f;
    std::string profile = orn::profile::FilePath().GetString();
    std::string base = profile.substr(0, profile.rfind('/') == std::string::npos ? 0 : profile.rfind('/'));
    if (base.empty()) base = ".";
    f.keys = Native(orn::profile::GetString(layout::kSection, layout::kKeyFolderEntry, ""));
    f.store = Native(orn::profile::GetString(layout::kSection, layout::kStoreFolderEntry, ""));
    for (auto& folder : {&f.keys, &f.store}) {
        std::replace(folder->begin(), folder->end(), '\\', '/');
        while (folder->size() > 1 && folder->back() == '/')
            folder->pop_back();
    }
    if (f.keys.empty()) f.keys = base + "/AvCryptMail/Keys";
    if (f.store.empty()) f.store = base + "/AvCryptMail/Store";
    f.authority = f.store + "/" + layout::kAuthority;
    f.crl = f.store + "/" + layout::kCrl;
    f.certificates = f.store + "/" + layout::kCertificates;
    Store s;
    s.m_folders = std::make_shared<const Folders>(std::move(f));
    MakeFolders(s.keyFolder());
    for (const char* sub : {layout::kAuthority, layout::kCrl, layout::kCertificates, layout::kRequests})
        MakeFolders(s.folder(sub));
    return s;
}

std::vector<X509Ptr> Store::certificates() const {
    return ReadCerts(m_folders->certificates);
}

std::vector<X509Ptr> Store::authorities() const {
    return ReadCerts(m_folders->authority);
}

std::vector<CrlPtr> Store::crls() const {
    return ReadCrls(m_folders->crl);
}

X509Ptr Store::certificateByKeyId(const std::string& keyId) const {
    return ReadCertByKeyId(m_folders->certificates, keyId);
}

void Store::eachCertificate(const std::function<bool(X509*, const std::string&)>& each) const {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    const FolderContents& contents = Contents(m_folders->certificates);
    for (size_t i = 0; i < contents.certs.size(); ++i)
        if (!each(contents.certs[i].get(), contents.keyIds[i])) return;
}

bool Store::isAuthority(X509* cert) const {
    for (auto& a : authorities())
        if (X509_cmp(a.get(), cert) == 0) return true;
    return false;
}

AVCM_RESULT Store::status(X509* cert) const {
    // The answer changes only with the authorities and lists of the store and
    // with the time as it passes a date of the certificate, of an authority or
    // of a list: asked again of the same store within the span around the time
    // it was reached (every order signed and sent asks for it), it is given again.
    const time_t now = std::time(nullptr);
    const Generations store = GenerationsOf(m_folders->authority, m_folders->crl);
    {
        std::lock_guard<std::mutex> lock(g_statusMutex);
        if (g_status.store == store)
            if (auto known = g_status.shared.find(cert);
                known != g_status.shared.end() && known->second.second.holdsAt(now))
                return known->second.second.result;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(cert, EVP_sha256(), digest, &length) != 1) {
        ClearErrors();
        time_t from = 0, until = 0;
        return verify(cert, now, from, until);
    }
    const std::string key(reinterpret_cast<const char*>(digest), length);
    KnownStatus status;
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(g_statusMutex);
        if (g_status.store == store)
            if (auto it = g_status.results.find(key);
                it != g_status.results.end() && it->second.holdsAt(now)) {
                status = it->second;
                known = true;
            }
    }
    if (!known) status.result = verify(cert, now, status.from, status.until);
    std::lock_guard<std::mutex> lock(g_statusMutex);
    if (g_status.store != store) {
        g_status = StatusMemo();
        g_status.store = store;
    }
    // Bounded: certificates read from messages are other objects every time.
    if (g_status.results.size() >= 4096) g_status.results.clear();
    if (g_status.shared.size() >= 256) g_status.shared.clear();
    g_status.results[key] = status;
    X509_up_ref(cert);
    g_status.shared[cert] = {X509Ptr(cert), status};
    return status.result;
}

AVCM_RESULT Store::verify(X509* cert, time_t at, time_t& from, time_t& until) const {
    StorePtr store(X509_STORE_new());
    QuietSpan span(at);
    span.add(X509_get0_notBefore(cert));
    span.add(X509_get0_notAfter(cert));
    for (auto& a : authorities()) {
        X509_STORE_add_cert(store.get(), a.get());
        span.add(X509_get0_notBefore(a.get()));
        span.add(X509_get0_notAfter(a.get()));
    }
    auto lists = crls();
    for (auto& l : lists) {
        X509_STORE_add_crl(store.get(), l.get());
        span.add(X509_CRL_get0_lastUpdate(l.get()));
        span.add(X509_CRL_get0_nextUpdate(l.get()));
    }
    from = span.from;
    until = span.until;
    std::unique_ptr<X509_STORE_CTX, OsslFree> ctx(X509_STORE_CTX_new());
    if (!ctx || X509_STORE_CTX_init(ctx.get(), store.get(), cert, nullptr) != 1) return AVCM_E_INTERNAL;
    X509_STORE_CTX_set_time(ctx.get(), 0, at);
    if (!lists.empty()) X509_STORE_CTX_set_flags(ctx.get(), X509_V_FLAG_CRL_CHECK);
    int ok = X509_verify_cert(ctx.get());
    ClearErrors();
    if (ok == 1) return 0;
    switch (X509_STORE_CTX_get_error(ctx.get())) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return AVCM_E_EXPIRED;
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return AVCM_E_NOT_YET_VALID;
    case X509_V_ERR_CERT_REVOKED:
        return AVCM_E_REVOKED;
    case X509_V_ERR_UNABLE_TO_GET_CRL:
        // A list for another authority does not speak of this one.
        X509_STORE_CTX_cleanup(ctx.get());
        if (X509_STORE_CTX_init(ctx.get(), store.get(), cert, nullptr) != 1) return AVCM_E_INTERNAL;
        X509_STORE_CTX_set_time(ctx.get(), 0, at);
        ok = X509_verify_cert(ctx.get());
        ClearErrors();
        if (ok == 1) return 0;
        return X509_STORE_CTX_get_error(ctx.get()) == X509_V_ERR_CERT_HAS_EXPIRED ? AVCM_E_EXPIRED
                                                                                  : AVCM_E_UNTRUSTED;
    default:
        return AVCM_E_UNTRUSTED;
    }
}

AVCM_RESULT Store::addCertificate(X509* cert) const {
    if (AVCM_RESULT rc = status(cert)) return rc;
    std::string id = KeyIdOf(cert);
    if (id.empty()) return AVCM_E_BAD_MESSAGE;
    return WriteFileAtomic(m_folders->certificates + "/" + id + layout::kCertExtension, PemOf(cert))
               ? 0
               : AVCM_E_FILE;
}

AVCM_RESULT Store::addCrl(X509_CRL* crl) const {
    X509* issuer = nullptr;
    auto cas = authorities();
    for (auto& a : cas)
        if (X509_NAME_cmp(X509_get_subject_name(a.get()), X509_CRL_get_issuer(crl)) == 0) {
            EVP_PKEY* pub = X509_get0_pubkey(a.get());
            if (pub && X509_CRL_verify(crl, pub) == 1) issuer = a.get();
        }
    ClearErrors();
    if (!issuer) return AVCM_E_UNTRUSTED;
    char name[32];
    std::snprintf(name, sizeof name, "%08lx",
                  X509_NAME_hash_ex(X509_CRL_get_issuer(crl), nullptr, nullptr, nullptr));
    std::string path = m_folders->crl + "/" + name + layout::kCertExtension;
    // An older list never replaces a newer one.
    std::string old = ReadFile(path);
    if (!old.empty()) {
        BioPtr bio(BIO_new_mem_buf(old.data(), static_cast<int>(old.size())));
        CrlPtr have(PEM_read_bio_X509_CRL(bio.get(), nullptr, nullptr, nullptr));
        if (have &&
            ASN1_TIME_compare(X509_CRL_get0_lastUpdate(have.get()), X509_CRL_get0_lastUpdate(crl)) > 0)
            return 0;
    }
    BioPtr out(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509_CRL(out.get(), crl);
    char* data = nullptr;
    long n = BIO_get_mem_data(out.get(), &data);
    return WriteFileAtomic(path, std::string(data, static_cast<size_t>(n))) ? 0 : AVCM_E_FILE;
}

std::vector<std::string> Store::keyIds() const {
    std::vector<std::string> ids;
    for (const auto& file : FilesOf(keyFolder(), layout::kKeyExtension)) {
        std::string name = file.substr(file.rfind('/') + 1);
        ids.push_back(name.substr(0, name.size() - std::strlen(layout::kKeyExtension)));
    }
    return ids;
}

AVCM_RESULT Store::loadKey(const std::string& keyId, const std::string& password, PkeyPtr& key) const {
    if (keyId.empty() || keyId.find_first_of("/\\.") != std::string::npos) return AVCM_E_NO_KEY;
    std::string pem;
    for (const auto& id : keyIds())
        if (strcasecmp(id.c_str(), keyId.c_str()) == 0)
            pem = ReadFile(keyFolder() + "/" + id + layout::kKeyExtension);
    if (pem.empty()) return AVCM_E_NO_KEY;
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    key.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, const_cast<char*>(password.c_str())));
    OPENSSL_cleanse(pem.data(), pem.size());
    ClearErrors();
    if (!key || password.empty()) {
        key.reset();
        return AVCM_E_BAD_PASSWORD;
    }
    return 0;
}

bool Store::saveKey(EVP_PKEY* key, const std::string& password) const {
    if (password.empty()) return false;
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (PEM_write_bio_PKCS8PrivateKey(bio.get(), key, EVP_aes_256_cbc(), password.c_str(),
                                      static_cast<int>(password.size()), nullptr, nullptr) != 1)
        return false;
    char* data = nullptr;
    long n = BIO_get_mem_data(bio.get(), &data);
    return WriteFileAtomic(keyFolder() + "/" + KeyIdOf(key) + layout::kKeyExtension,
                           std::string(data, static_cast<size_t>(n)), 0600);
}

} // namespace avcm
