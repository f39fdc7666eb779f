// Keys and certificates for tests of signing and encryption, made by the tests
// themselves (nothing is read from outside the build): the demo authority
// (demobank/pki.h) with the demo organisation's officers and the bank, as the
// crypto provider AvCryptMail keeps them.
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
// The bank's end without the service: test::peer opens and makes the
// service's envelopes and signatures with the bank's key through OpenSSL.
#pragma once
#include <string>

#include "demobank/pki.h"

namespace test {

class Installation;

using demobank::kBankClient;
using demobank::kDemoClient;
using demobank::kOtherClient;
using TestKey = demobank::Key;
using IssueOptions = demobank::IssueOptions;
namespace peer = demobank::peer;

class TestAuthority : public demobank::Authority {
public:
    // The authority of the test program (made on first use, then the same one).
    static TestAuthority& instance();
    // A fresh authority of its own (for a test that needs a stranger's certificates).
    TestAuthority() = default;
};

// The provider's folders of the current user: the profile of the installation
// names them (section "AvCryptMail"), inside the installation's folder.
class CryptoUser : public demobank::KeyStore {
public:
    explicit CryptoUser(Installation& inst, const char* name = "user");
    void trust(const demobank::Authority& ca) const { KeyStore::trust(ca.certPem()); }
    using KeyStore::trust;
};

// Writes the crypto service's settings ("QNAvest.ini" in the program folder):
// log file ("crypto.log"; no debug log: the service keeps the first debug log
// name it reads for as long as it is loaded), provider kind, provider folder (the build's), request and
// certificate folders "Req\" and "Cert\", and, when a key is given, the log-in
// key id and password (the password in the clear: the service accepts it once).
void WriteCryptoSettings(Installation& inst, const TestKey* login = nullptr,
                         const char* providerKind = "Avest");

} // namespace test
