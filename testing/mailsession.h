// The client's side of a mail exchange with the loopback bank, for the tests
// of the modules that send through the mail module: the client's passport,
// the officer's keys and the tests' crypto module, and one mail session as the
// journal starts it. The test program links the mail module; a program that
// uses the tests' crypto module defines ORN_TEST_FIXTURES_DIR, the folder of
// the tests' fixtures.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "mail/querywnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/collections.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "testing/bank/bank_crypto.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/mailrun.h"
#include "testing/testpki.h"

namespace test {

// One mail session (send and receive) as the journal starts it, run until it
// reports its end to its parent window.
inline void RunMailSession() {
    ASSERT_TRUE(RunOneMailSession()) << "the mail session did not start";
}

// The client "DEMO" whose mail goes through the crypto module of that name
// ("Vespiran.dll", "TestCrypto.dll"): the passport read from db with the
// module, the mail password "client^secret" and the ID "DEMO", stored through
// the main connection and made current.
inline void SetClientPassport(MarvoSql& db, const char* cryptoModule) {
    Passport p;
    LoadPassport(p, &db);
    std::snprintf(p.CryptDLL, sizeof p.CryptDLL, "%s", cryptoModule);
    std::snprintf(p.MailPassword, sizeof p.MailPassword, "client^secret");
    std::snprintf(p.ID, sizeof p.ID, "DEMO");
    // The passport is the administrator's to write (adminDatabase).
    MarvoSql* program = MainConnection;
    if (Installation* inst = Installation::current(); inst && inst->plainUser())
        MainConnection = &adminDatabase(*inst);
    UpdatePassport(p);
    MainConnection = program;
    *GetPassport() = p;
}

// The bank's key for the client "DEMO" whose mail goes through the crypto
// service: the crypto section's "Bank" names the key identifier that only the
// bank's signatures carry.
inline void KnowBankKey(const TestKey& bank = TestAuthority::instance().bank()) {
    orn::profile::WriteString(CString("Vespiran\\") + kDemoClient, "Bank", bank.keyId.c_str());
}

// The officer whose key the crypto service signs and opens the client's mail
// with: trusts the tests' authority, holds its first officer key and the
// bank's certificate, logs in to the service with that key and is the
// service's user from now on; the client knows the bank's key (KnowBankKey).
inline void UseOfficer(Installation& inst, CryptoUser& officer) {
    TestAuthority& ca = TestAuthority::instance();
    officer.trust(ca);
    officer.addKey(ca.officer(1));
    officer.addCertificate(ca.bank().certPem);
    WriteCryptoSettings(inst, &ca.officer(1));
    officer.use();
    KnowBankKey(ca.bank());
}

// Signs a stored query as the journal's "+" signs it: the payment-instruction
// module, loaded by name, signs its text with its officer's key (the
// officer's "KeyName") through the passport's crypto module and stores the
// signature through the main connection (db while it signs); the query then
// goes into the state given (ready to send unless said), as the journal
// stores it.
inline void SignAsTheJournal(CLIENT_SQUERY::sQuery& q, MarvoSql& db, long state = 17) {
    HMODULE jorrinth = LoadLibrary("Jorrinth.dll");
    ASSERT_NE(nullptr, jorrinth);
    struct Held {
        HMODULE module;
        MarvoSql* main;
        ~Held() {
            FreeLibrary(module);
            MainConnection = main;
        }
    } held{jorrinth, MainConnection};
    MainConnection = &db;
    auto sign = reinterpret_cast<PFN_CREATESIGNQUERY>(GetProcAddress(jorrinth, "CreateSignQuery"));
    ASSERT_NE(nullptr, sign);
    BYTE* signature = nullptr;
    LONG length = 0;
    char message[1024] = {}, right[3] = {};
    ASSERT_EQ(1, sign(&q, &signature, &length, message, right, sizeof right)) << message;
    std::free(signature);
    ASSERT_LT(0, length) << "nothing signed: the officer has no key";
    q.Err.Status = state;
    ASSERT_EQ(1, q.Update(0, &db, 1));
}
// The stored query of that ID, signed so.
inline void SignAsTheJournal(long id, MarvoSql& db, long state = 17) {
    CLIENT_SQUERY::sQuery q;
    q.ID = id;
    ASSERT_EQ(1, q.Load(&db));
    SignAsTheJournal(q, db, state);
}

// Ends the crypto service's log-in. The service keeps one log-in for its
// process, with the key medium and store the profile named when it logged in;
// a test that signed under an installation of its own ends it so that the
// next test's signing logs in to its own folders.
inline void LogOffCryptoService() {
    HMODULE service = LoadLibrary("Vespiran.dll");
    if (!service) return;
    if (auto logOff = reinterpret_cast<int (*)()>(GetProcAddress(service, "LogOff"))) logOff();
    FreeLibrary(service);
}

#ifdef ORN_TEST_FIXTURES_DIR
// The client "DEMO" sends through the tests' crypto module: the module copied
// into the installation and named in the passport (SetClientPassport), the
// client's mail pointed at the bank and the bank's key "BANKKEY" known to the
// module (test::BankSeal's key).
inline void UseTestCrypto(Installation& inst, MarvoSql& db, const LoopbackBank& bank) {
    std::ifstream module(std::string(ORN_TEST_FIXTURES_DIR) + "/TestCrypto.so", std::ios::binary);
    inst.writeFile("TestCrypto.so",
                   std::string(std::istreambuf_iterator<char>(module), std::istreambuf_iterator<char>()));
    SetClientPassport(db, "TestCrypto.dll");
    PointClientAt(bank);
    orn::profile::WriteString("TestCrypto\\DEMO", "Bank", "BANKKEY");
}
#endif

} // namespace test
