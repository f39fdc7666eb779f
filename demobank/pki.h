// The demo's crypto world: an authority that issues the keys and certificates
// of the demo organisation's officers and of the bank, as the crypto provider
// AvCryptMail keeps them; the folders where the provider keeps a user's key
// medium and certificate store; and the bank's end of the exchange, which
// opens and makes the crypto service's envelopes and signatures with OpenSSL.
//
// Client identifiers: the officers 1 and 2 belong to the demo organisation
// (kDemoClient, the passport's ID "DEMO"), officer 3 to another client
// (kOtherClient); the bank is kBankClient. Texts are CP1251.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace demobank {

inline constexpr const char* kDemoClient = "DEMO";
inline constexpr const char* kOtherClient = "OTHER";
inline constexpr const char* kBankClient = "DEMOBANK";

// A key with its certificate.
struct Key {
    std::string clientId;   // the certificate's client identifier extension
    std::string commonName; // CN
    std::string keyId;      // public key identifier (upper-case hex SHA-1 of the key)
    std::string password;   // the key's password on the medium
    std::string certPem;    // the certificate
    std::string keyPem;     // the private key, PKCS#8 encrypted under password (plain when it is empty)
};

// What a certificate of the authority holds.
struct IssueOptions {
    std::string clientId = kDemoClient;
    std::string commonName = "Тестовый владелец";
    std::string organisation = "ООО \"Демо\"";
    std::string surname, name, position; // subject OID 2.5.4.4, 2.5.4.41, 2.5.4.12 when not empty
    bool sign = true;                    // usage 1.3.6.1.4.1.12656.101.1.2
    bool encrypt = false;                // usage 1.3.6.1.4.1.12656.101.1.3
    bool right1 = false, right2 = false; // signature rights
    long validFromDays = -1;             // relative to now
    long validDays = 365;
    std::string password = "test-password";
};

class Authority {
public:
    // A fresh authority with a key of its own. Throws std::runtime_error.
    Authority();
    virtual ~Authority();
    Authority(const Authority&) = delete;
    Authority& operator=(const Authority&) = delete;

    const std::string& certPem() const;
    // Officer 1 (Иванов И. И., first signature), 2 (Петрова А. А., second) of the demo
    // organisation, 3 of another client; made once, the key under the given
    // password (by default "officer-" and the number).
    const Key& officer(int n, const std::string& password = std::string());
    // The bank: usages to sign and to be encrypted for.
    const Key& bank();
    // A further certificate and key.
    Key issue(const IssueOptions& options);
    // A certificate for a PKCS#10 request (DER or PEM), its extensions taken over; PEM.
    std::string issueFromRequest(const std::string& request, long validDays = 365);
    // The revocation list naming these certificates (PEM); an empty list names none.
    std::string crlPem(const std::vector<std::string>& revokedCertPems);
    // A PKCS#7 (CMS signed data without signer) holding certificates and lists, DER, as the authority
    // answers.
    static std::string p7b(const std::vector<std::string>& certPems,
                           const std::vector<std::string>& crlPems = {});

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The crypto provider's folders of one user: the key medium and the
// certificate store with its sub-folders (made when missing).
class KeyStore {
public:
    KeyStore(std::string keyFolder, std::string storeFolder);
    void trust(const std::string& authorityPem) const;
    void addKey(const Key& key) const;                     // on the medium, certificate in the store
    void addCertificate(const std::string& certPem) const; // a peer's certificate in the store
    void addCrl(const std::string& crlPem) const;
    void deny(const std::string& keyId) const; // the authority refused that key's request
    const std::string& keyFolder() const { return m_keys; }
    const std::string& storeFolder() const { return m_store; }
    // Makes these the provider's folders in the current profile (section "AvCryptMail").
    void use() const;

private:
    std::string m_keys, m_store;
};

// Writes the crypto service's settings into "QNAvest.ini" of the folder: log
// file, provider kind, provider folder (the program's), request and
// certificate folders "Req\" and "Cert\", and, when a key id is given, the
// log-in key id and the password as given (the service takes a clear one once
// and keeps it protected from then on).
void WriteCryptoSettings(const std::string& folder, const std::string& logFile, const char* providerKind,
                         const std::string& loginKeyId = std::string(),
                         const std::string& storedPassword = std::string());

// Writes a file anew (an old one of the name removed first, a link never
// followed); mode 0600 for secrets. Throws std::runtime_error.
void WriteNewFile(const std::string& path, const std::string& bytes, unsigned mode = 0644);
// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);

// The public key identifier of a certificate (PEM); empty when it cannot be read.
std::string CertificateKeyId(const std::string& certPem);
// The plain PKCS#8 form of a key's private key (for a server that runs
// unattended and keeps it in a file of its own); empty on a wrong password.
std::string PlainKeyPem(const Key& key);

// The bank's side of the exchange with OpenSSL alone: it reads and writes the
// service's envelopes and detached signatures without going through the
// service. Results are empty / false on any failure (a changed byte, a wrong
// key, a bad header or trailer).
namespace peer {
// The plaintext of an envelope (88-byte header, CMS enveloped data) for the key; the header's sender out.
// opened (when given) tells an envelope that opened to nothing from one that did not open.
std::string OpenEnvelope(const std::string& envelope, const Key& recipient, std::string* sender = nullptr,
                         bool* opened = nullptr);
// An envelope for the recipient's certificate, as the service's Coding makes it.
std::string MakeEnvelope(const std::string& plain, const std::string& recipientCertPem,
                         const std::string& sender, const std::string& recipient);
// A detached CMS signature (DER, certificate not included), as the service's Sign makes it.
std::string SignDetached(const std::string& data, const Key& signer);
// True when the signature is the signer's over data and its certificate chains to the authority.
bool VerifyDetached(const std::string& data, const std::string& signature, const std::string& signerCertPem,
                    const std::string& authorityPem);
} // namespace peer

} // namespace demobank
