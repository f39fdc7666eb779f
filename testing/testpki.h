// Keys and certificates for tests of signing and encryption, made by the tests
// themselves (nothing is read from outside the build): a test authority, the
// demo organisation's officers and the bank, as the crypto provider
// AvCryptMail keeps them.
//
// How to use it (the installation's profile decides where the provider keeps
// its key medium and store, so one test::Installation is one user):
//
//   test::Installation inst;
//   auto& ca = test::TestAuthority::instance();     // made once per test program
//   test::CryptoUser user(inst);                      // the provider's folders in inst
//   user.addKey(ca.officer(1));                       // key on the medium, certificate in the store
//   user.addCertificate(ca.bank().certPem);           // a peer the user encrypts for
//   test::WriteCryptoSettings(inst, &ca.officer(1));  // "QNAvest.ini": log-in with officer 1's key
//   // now load "Vespiran.dll" (or use the helpers of crypto/tests) and Sign, Coding...
//
// The bank's side is a second user: another installation (or CryptoUser on
// another folder, switched with use()) holding ca.bank() with the officers'
// certificates as peers.
//
// The bank's end without the service: test::peer (below) opens and makes the
// service's envelopes and signatures with the bank's key through OpenSSL.
//
// Client identifiers: the officers 1 and 2 belong to the demo organisation
// (kDemoClient, the passport's ID "DEMO"), officer 3 to another client
// (kOtherClient); the bank is kBankClient.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/win/cstring.h"

namespace test {

class Installation;

inline constexpr const char* kDemoClient = "DEMO";
inline constexpr const char* kOtherClient = "OTHER";
inline constexpr const char* kBankClient = "DEMOBANK";

// A key with its certificate. Texts are CP1251.
struct TestKey {
    std::string clientId;   // the certificate's client identifier extension
    std::string commonName; // CN
    std::string keyId;      // public key identifier (upper-case hex SHA-1 of the key)
    std::string password;   // the key's password on the medium
    std::string certPem;    // the certificate
    std::string keyPem;     // the private key, PKCS#8 encrypted under password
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

class TestAuthority {
public:
    // The authority of the test program (made on first use, then the same one).
    static TestAuthority& instance();
    // A fresh authority of its own (for a test that needs a stranger's certificates).
    TestAuthority();
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    const std::string& certPem() const;
    // Officer 1 (Иванов И. И., first signature), 2 (Петрова А. А., second) of the demo
    // organisation, 3 of another client; made once.
    const TestKey& officer(int n);
    // The bank: usages to sign and to be encrypted for.
    const TestKey& bank();
    // A further certificate and key.
    TestKey issue(const IssueOptions& options);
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

// The provider's folders of the current user: the profile of the installation
// names them (section "AvCryptMail"), inside the installation's folder.
class CryptoUser {
public:
    explicit CryptoUser(Installation& inst, const char* name = "user");
    // Makes this user's folders the provider's (when several users share one installation).
    void use() const;
    void trust(const TestAuthority& ca) const;
    void addKey(const TestKey& key) const;                 // on the medium, certificate in the store
    void addCertificate(const std::string& certPem) const; // a peer's certificate in the store
    void addCrl(const std::string& crlPem) const;
    void deny(const std::string& keyId) const; // the authority refused that key's request
    std::string keyFolder() const { return m_keys; }
    std::string storeFolder() const { return m_store; }

private:
    std::string m_keys, m_store;
};

// Writes the crypto service's settings ("QNAvest.ini" in the program folder):
// log file ("crypto.log"; no debug log: the service keeps the first debug log
// name it reads for as long as it is loaded), provider kind, provider folder (the build's), request and
// certificate folders "Req\" and "Cert\", and, when a key is given, the log-in
// key id and password (the password in the clear: the service accepts it once).
void WriteCryptoSettings(Installation& inst, const TestKey* login = nullptr,
                         const char* providerKind = "Avest");

// The bank's side of the exchange with OpenSSL alone, for a peer of the tests
// (the loopback bank): it reads and writes the service's envelopes and detached
// signatures without going through the service. Results are empty / false on
// any failure (a changed byte, a wrong key, a bad header or trailer).
namespace peer {
// The plaintext of an envelope (88-byte header, CMS enveloped data) for the key; the header's sender out.
std::string OpenEnvelope(const std::string& envelope, const TestKey& recipient,
                         std::string* sender = nullptr);
// An envelope for the recipient's certificate, as the service's Coding makes it.
std::string MakeEnvelope(const std::string& plain, const std::string& recipientCertPem,
                         const std::string& sender, const std::string& recipient);
// A detached CMS signature (DER, certificate not included), as the service's Sign makes it.
std::string SignDetached(const std::string& data, const TestKey& signer);
// True when the signature is the signer's over data and its certificate chains to the authority.
bool VerifyDetached(const std::string& data, const std::string& signature, const std::string& signerCertPem,
                    const std::string& authorityPem);
} // namespace peer

} // namespace test
