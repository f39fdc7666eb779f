// A payment instruction between the demo organisation's officers and the bank,
// signed and encrypted through the service's exports, as both sides do it.
#include <fcntl.h>
#include <sys/stat.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <thread>

#include "fixture.h"

namespace {

using vtest::Crypto;

const std::string kInstruction =
    "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 12\r\nСумма: 1500.50\r\nПолучатель: ООО \"Ромашка\"\r\n";

TEST_F(Crypto, InstructionGoesToTheBankAndTheAnswerComesBack) {
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(1))) << Shown(LastError());
    std::string signature = Sign(kInstruction);
    std::string envelope = Encrypt(kInstruction, test::kBankClient, test::kDemoClient);
    ASSERT_FALSE(signature.empty());
    ASSERT_GT(envelope.size(), 88u);
    EXPECT_EQ(0, envelope.compare(0, 3, "qn["));
    EXPECT_EQ(std::string::npos, envelope.find("Ромашка")) << "the instruction travels encrypted";

    ASSERT_EQ(0, SwitchTo(bank, ca.bank())) << Shown(LastError());
    std::string plain, sender;
    ASSERT_EQ(0, Decrypt(envelope, plain, &sender)) << Shown(LastError());
    EXPECT_EQ(kInstruction, plain);
    EXPECT_EQ(test::kDemoClient, sender);
    std::string signerKey;
    EXPECT_EQ(0, Check(plain, signature, test::kDemoClient, &signerKey)) << Shown(LastError(26));
    EXPECT_EQ(ca.officer(1).keyId, signerKey);

    // The bank's answer, signed and encrypted for the organisation.
    const std::string answer = "Документ принят банком";
    std::string answerSignature = Sign(answer, test::kBankClient);
    std::string answerEnvelope = Encrypt(answer, test::kDemoClient, test::kBankClient);
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(1))) << Shown(LastError());
    ASSERT_EQ(0, Decrypt(answerEnvelope, plain, &sender)) << Shown(LastError());
    EXPECT_EQ(answer, plain);
    EXPECT_EQ(test::kBankClient, sender);
    EXPECT_EQ(0, Check(plain, answerSignature, test::kBankClient)) << Shown(LastError(26));
}

// What the bank refuses, each with the service's result for it.
TEST_F(Crypto, TheBankRefusesWhatItCannotTrust) {
    test::IssueOptions expired;
    expired.commonName = "Просроченный";
    expired.validFromDays = -400;
    expired.validDays = 30;
    expired.password = "expired-1";
    test::TestKey old = ca.issue(expired);
    officer.addKey(old);
    bank.addCertificate(old.certPem);
    test::IssueOptions revokedOptions;
    revokedOptions.commonName = "Отозванный";
    revokedOptions.password = "revoked-1";
    test::TestKey revoked = ca.issue(revokedOptions);
    officer.addKey(revoked);
    bank.addCertificate(revoked.certPem);
    bank.addCrl(ca.crlPem({revoked.certPem}));

    ASSERT_EQ(0, SwitchTo(officer, ca.officer(1)));
    std::string good = Sign(kInstruction);
    std::string envelope = Encrypt(kInstruction, test::kBankClient, test::kDemoClient);
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(3)));
    std::string stranger = Sign(kInstruction, test::kOtherClient);
    ASSERT_EQ(0, SwitchTo(officer, old));
    std::string byExpired = Sign(kInstruction);
    ASSERT_EQ(0, SwitchTo(officer, revoked));
    std::string byRevoked = Sign(kInstruction);

    ASSERT_EQ(0, SwitchTo(bank, ca.bank()));
    std::string changed = kInstruction;
    changed[changed.find("1500")] = '9';
    // Made in this process, then its signature's last byte changed.
    std::string altered = good;
    altered.back() ^= 1;
    struct Case {
        const char* what;
        std::string data, signature;
        int result;
    } cases[] = {
        {"a changed byte", changed, good, 26},
        {"a changed byte of the signature", kInstruction, altered, 26},
        {"a signer of another client", kInstruction, stranger, 26},
        {"an expired certificate", kInstruction, byExpired, 26},
        {"a revoked certificate", kInstruction, byRevoked, 26},
        {"an encrypted message in place of a signature", kInstruction, envelope.substr(88), -1},
        {"the good one", kInstruction, good, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, Check(c.data, c.signature, test::kDemoClient)) << c.what;
    // The signer of another client is named in the text GetErrorText gives for 26.
    Check(kInstruction, stranger, test::kDemoClient);
    EXPECT_NE(std::string::npos, LastError(26).find("(OTHER)")) << Shown(LastError(26));

    std::string plain;
    std::string cut = envelope.substr(0, envelope.size() - 40);
    std::string marks = envelope;
    marks[81] = 'x';
    EXPECT_EQ(-10, Decrypt(cut, plain)) << "a truncated envelope";
    EXPECT_EQ(-10, Decrypt(marks, plain)) << "altered header marks";
    EXPECT_EQ(-10, Decrypt(envelope.substr(0, 50), plain)) << "shorter than its header";
    EXPECT_EQ(0, Decrypt(envelope, plain));
}

// The check of a signature made moments before starts from the message kept
// from its making; it answers as the check of the same bytes read anew.
TEST_F(Crypto, ASignatureJustMadeChecksAsTheSameBytesReadAgain) {
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(1))) << Shown(LastError());
    std::string changed = kInstruction;
    changed[changed.find("1500")] = '9';
    const std::string first = Sign(kInstruction), second = Sign(kInstruction);
    EXPECT_EQ(0, Check(kInstruction, first, test::kDemoClient)) << "kept from the signing";
    EXPECT_EQ(0, Check(kInstruction, first, test::kDemoClient)) << "read from its bytes";
    EXPECT_EQ(26, Check(changed, second, test::kDemoClient)) << "kept, over another text";
    EXPECT_EQ(0, Check(kInstruction, second, test::kDemoClient)) << "read, over its own text";
    std::string altered = Sign(kInstruction);
    altered.back() ^= 1;
    EXPECT_EQ(26, Check(kInstruction, altered, test::kDemoClient)) << "bytes of no message made here";
}

// A signature that carries its own content proves those bytes only: every check
// that names content holds it to that content, byte for byte.
TEST_F(Crypto, ASignatureCarryingItsContentVouchesOnlyForThatContent) {
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(1))) << Shown(LastError());
    CString text;
    const char* pointer = nullptr;
    ASSERT_EQ(0, svc.VFN(CAPICOMSign)(test::kDemoClient, kInstruction.data(),
                                      static_cast<int>(kInstruction.size()), &text, &pointer));
    std::vector<char> decoded(text.GetLength());
    int n = 0;
    ASSERT_EQ(1, svc.VFN(DecodeBufferBase64)(text, decoded.data(), &n));
    const std::string carrying(decoded.data(), static_cast<size_t>(n));
    ASSERT_NE(std::string::npos, carrying.find(kInstruction)) << "the content travels inside";

    std::string changed = kInstruction;
    changed[changed.find("1500")] = '9';
    struct Case {
        const char* what;
        std::string content;
        int result;
    } cases[] = {
        {"the content it carries", kInstruction, 0},
        {"another content", changed, 26},
        {"the content with a byte more", kInstruction + " ", 26},
        {"no content", std::string(), 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, Check(c.content, carrying, test::kDemoClient));
        char info[VESPIRAN_INFO_SIZE] = {};
        EXPECT_EQ(c.result,
                  svc.VFN(CheckSignOfCurrKey)(info, c.content.data(), static_cast<int>(c.content.size()),
                                              carrying.data(), static_cast<int>(carrying.size())));
        char client[VESPIRAN_CLIENT_SIZE] = "DEMO";
        EXPECT_EQ(c.result, svc.VFN(CheckSignBase64)(client, c.content.data(),
                                                     static_cast<int>(c.content.size()), text, 8192));
    }
    // Read on its own, the message still gives back what it carries.
    std::vector<char> content(8192);
    int cn = 0;
    char signer[VESPIRAN_CLIENT_SIZE] = {}, error[VESPIRAN_CLIENT_SIZE] = {};
    ASSERT_EQ(0, svc.VFN(CAPICOMCheckSign)(text, 8192, content.data(), &cn, signer, error));
    EXPECT_EQ(kInstruction, std::string(content.data(), static_cast<size_t>(cn)));
}

// Nothing is encrypted for a certificate the authority no longer vouches for:
// a recipient with no other is refused, one with a valid certificate as well
// gets the message for that one only.
TEST_F(Crypto, EncryptionGoesOnlyToCertificatesTheAuthorityVouchesFor) {
    test::IssueOptions expired;
    expired.clientId = "OLDCLIENT";
    expired.commonName = "Просроченный";
    expired.validFromDays = -400;
    expired.validDays = 30;
    expired.password = "expired-1";
    test::TestKey old = ca.issue(expired);
    test::IssueOptions lost;
    lost.clientId = "LOSTCLIENT";
    lost.commonName = "Отозванный";
    lost.password = "revoked-1";
    test::TestKey revoked = ca.issue(lost);
    lost.clientId = test::kDemoClient;
    lost.commonName = "Отозванный демо";
    lost.password = "revoked-2";
    test::TestKey revokedDemo = ca.issue(lost);
    for (const auto* k : {&old, &revoked, &revokedDemo})
        bank.addCertificate(k->certPem);
    bank.addCrl(ca.crlPem({revoked.certPem, revokedDemo.certPem}));
    officer.addKey(revokedDemo);

    ASSERT_EQ(0, SwitchTo(bank, ca.bank())) << Shown(LastError());
    struct Case {
        const char* recipient;
        const char* reason;
    } refusals[] = {{"OLDCLIENT", "Срок действия сертификата истек"}, {"LOSTCLIENT", "Сертификат отозван"}};
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.recipient);
        int rc = 0;
        EXPECT_EQ("", Encrypt(kInstruction, c.recipient, test::kBankClient, &rc));
        EXPECT_EQ(-2, rc);
        EXPECT_NE(std::string::npos, LastError().find(c.reason)) << Shown(LastError());
    }
    // The demo organisation has valid certificates besides the revoked one.
    std::string envelope = Encrypt(kInstruction, test::kDemoClient, test::kBankClient);
    ASSERT_FALSE(envelope.empty());
    std::string plain;
    ASSERT_EQ(0, SwitchTo(officer, revokedDemo)) << Shown(LastError());
    EXPECT_EQ(-2, Decrypt(envelope, plain)) << "not for the revoked key";
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(1))) << Shown(LastError());
    EXPECT_EQ(0, Decrypt(envelope, plain));
    EXPECT_EQ(kInstruction, plain);
}

// A status once reached is not kept past a change of the store: a list that
// revokes the certificate stops the very next encryption for it.
TEST_F(Crypto, ARevocationCountsFromTheNextEncryption) {
    test::IssueOptions options;
    options.clientId = "LOSTCLIENT";
    options.commonName = "Отозванный";
    options.password = "revoked-1";
    test::TestKey lost = ca.issue(options);
    bank.addCertificate(lost.certPem);
    ASSERT_EQ(0, SwitchTo(bank, ca.bank())) << Shown(LastError());
    EXPECT_FALSE(Encrypt(kInstruction, "LOSTCLIENT", test::kBankClient).empty()) << Shown(LastError());
    bank.addCrl(ca.crlPem({lost.certPem}));
    int rc = 0;
    EXPECT_EQ("", Encrypt(kInstruction, "LOSTCLIENT", test::kBankClient, &rc));
    EXPECT_EQ(-2, rc);
    EXPECT_NE(std::string::npos, LastError().find("Сертификат отозван")) << Shown(LastError());
}

// A signer's status is kept only while the store's authorities and lists stay
// as they were: a list that revokes the certificate, a newer one that no
// longer does, and the certificate taken away each count from the next check.
TEST_F(Crypto, AStoreChangedBetweenTwoChecksCountsAtTheSecond) {
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(1))) << Shown(LastError());
    const std::string signature = Sign(kInstruction);
    ASSERT_EQ(0, SwitchTo(bank, ca.bank())) << Shown(LastError());
    EXPECT_EQ(0, Check(kInstruction, signature, test::kDemoClient)) << Shown(LastError(26));
    EXPECT_EQ(0, Check(kInstruction, signature, test::kDemoClient)) << Shown(LastError(26));
    bank.addCrl(ca.crlPem({ca.officer(1).certPem}));
    EXPECT_EQ(26, Check(kInstruction, signature, test::kDemoClient));
    EXPECT_NE(std::string::npos, LastError(26).find("Сертификат отозван")) << Shown(LastError(26));
    bank.addCrl(ca.crlPem({}));
    EXPECT_EQ(0, Check(kInstruction, signature, test::kDemoClient)) << Shown(LastError(26));
    ASSERT_EQ(0, std::remove((bank.storeFolder() + "/Certificates/" + ca.officer(1).keyId + ".pem").c_str()));
    EXPECT_EQ(-2, Check(kInstruction, signature, test::kDemoClient)) << "no certificate for the signer";
}

// An authority of the test's own whose certificate is valid from `from` to
// `until` (seconds from now): the test authority counts in whole days.
struct ShortLived {
    std::string authorityPem, certPem;
    time_t made = std::time(nullptr); // the certificates' dates count from this second or the next
    ShortLived(long from, long until) {
        using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
        using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;
        KeyPtr caKey(EVP_EC_gen("P-256"), EVP_PKEY_free), key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        auto make = [](EVP_PKEY* subjectKey, const char* name, long fromSeconds, long untilSeconds,
                       X509* issuer, EVP_PKEY* issuerKey, const char* constraints) {
            CertPtr cert(X509_new(), X509_free);
            X509_set_version(cert.get(), 2);
            ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(std::time(nullptr)));
            X509_gmtime_adj(X509_getm_notBefore(cert.get()), fromSeconds);
            X509_gmtime_adj(X509_getm_notAfter(cert.get()), untilSeconds);
            X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_UTF8,
                                       reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
            X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer ? issuer : cert.get()));
            X509_set_pubkey(cert.get(), subjectKey);
            X509V3_CTX ctx;
            X509V3_set_ctx(&ctx, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, constraints);
            X509_add_ext(cert.get(), ext, -1);
            X509_EXTENSION_free(ext);
            X509_sign(cert.get(), issuerKey, EVP_sha256());
            return cert;
        };
        auto pem = [](X509* cert) {
            std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
            PEM_write_bio_X509(bio.get(), cert);
            char* data = nullptr;
            const long n = BIO_get_mem_data(bio.get(), &data);
            return std::string(data, static_cast<size_t>(n));
        };
        CertPtr ca = make(caKey.get(), "Short-lived test authority", -86400, 86400, nullptr, caKey.get(),
                          "critical,CA:TRUE");
        CertPtr cert = make(key.get(), "Short-lived", from, until, ca.get(), caKey.get(), "CA:FALSE");
        authorityPem = pem(ca.get());
        certPem = pem(cert.get());
    }
};

// A status is kept only while the time stays clear of the dates it hangs on: a
// certificate that becomes valid, then expires, reads so as the time passes.
TEST_F(Crypto, AStatusChangesAsTheTimePassesTheCertificatesDates) {
    const ShortLived shortLived(1, 3);
    officer.trust(shortLived.authorityPem);
    officer.addCertificate(shortLived.certPem);
    const std::string keyId = demobank::CertificateKeyId(shortLived.certPem);
    ASSERT_FALSE(keyId.empty());
    ASSERT_EQ(0, svc.VFN(LogIn)()) << Shown(LastError());
    // What Validity reads, each answer once, in the order it came: now, then
    // once the wall clock the provider reads has passed the certificate's
    // start (at most 2 s after it was made) and its end (at most 4 s after).
    std::vector<std::string> seen;
    const auto read = [&] {
        char out[VESPIRAN_INFO_SIZE] = {};
        const int rc = svc.VFN(GetStringInfo)(keyId.c_str(), "Validity", out);
        EXPECT_TRUE(rc == 1 || rc == -10) << rc;
        if (seen.empty() || seen.back() != out) seen.push_back(out);
    };
    read();
    for (const double past : {2.5, 4.5}) {
        std::this_thread::sleep_until(std::chrono::system_clock::from_time_t(shortLived.made) +
                                      std::chrono::milliseconds(static_cast<int>(past * 1000)));
        read();
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ("Срок действия сертификата истек", seen.back()) << "the certificate expired meanwhile";
    // Seen in turn, never back: not yet valid, valid, expired (a loaded machine may skip one).
    const std::vector<std::string> order = {seen.front(), "Сертификат действителен",
                                            "Срок действия сертификата истек"};
    size_t at = 0;
    for (const auto& answer : seen) {
        while (at < order.size() && order[at] != answer)
            ++at;
        EXPECT_LT(at, order.size()) << Shown(answer) << " out of turn";
    }
    EXPECT_LE(seen.size(), 3u);
}

// The provider keeps a folder's listing while the folder stays as it was, and
// the statuses of the certificates it shares: a certificate added, rewritten in
// place or removed in a store that has long been still counts from the next call.
TEST_F(Crypto, ACertificateAddedRewrittenOrRemovedInAStillStoreCountsAtOnce) {
    test::IssueOptions options;
    options.clientId = "NEWCLIENT";
    options.commonName = "Новый";
    options.password = "new-1";
    test::TestKey newcomer = ca.issue(options);
    options.commonName = "Просроченный";
    options.validFromDays = -400;
    options.validDays = 30;
    options.password = "expired-1";
    test::TestKey expired = ca.issue(options);
    const std::string file = bank.storeFolder() + "/Certificates/" + newcomer.keyId + ".pem";
    // Folder times are stamped coarsely: a listing is kept only once they are well behind it.
    auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };

    ASSERT_EQ(0, SwitchTo(bank, ca.bank())) << Shown(LastError());
    settle();
    int rc = 0;
    EXPECT_EQ("", Encrypt(kInstruction, "NEWCLIENT", test::kBankClient, &rc));
    EXPECT_EQ(-2, rc) << "no certificate yet";
    bank.addCertificate(newcomer.certPem);
    EXPECT_FALSE(Encrypt(kInstruction, "NEWCLIENT", test::kBankClient).empty()) << Shown(LastError());
    settle();
    EXPECT_FALSE(Encrypt(kInstruction, "NEWCLIENT", test::kBankClient).empty()) << Shown(LastError());

    // The same file, written over where it stands: the folder's names do not
    // change. Both texts are padded to one length, so that the second write
    // below leaves the size as it was.
    const size_t length = std::max(expired.certPem.size(), newcomer.certPem.size()) + 1;
    auto padded = [&](std::string pem) { return pem.append(length - pem.size(), '\n'); };
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << padded(expired.certPem);
    }
    EXPECT_EQ("", Encrypt(kInstruction, "NEWCLIENT", test::kBankClient, &rc));
    EXPECT_EQ(-2, rc);
    EXPECT_NE(std::string::npos, LastError().find("Срок действия сертификата истек")) << Shown(LastError());
    // What is worked out of a certificate is that of the one the file holds now.
    char name[VESPIRAN_INFO_SIZE] = {};
    EXPECT_EQ(1, svc.VFN(GetStringInfo)("NEWCLIENT", "FIOSign", name));
    EXPECT_STREQ("Просроченный", name);

    // Written over again at the same size, its time stamp set back: only the
    // folder's watch tells, and the certificate counts again from the next call.
    {
        struct stat before {};
        ASSERT_EQ(0, ::stat(file.c_str(), &before));
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << padded(newcomer.certPem);
        }
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(0, ::utimensat(AT_FDCWD, file.c_str(), times, 0));
    }
    EXPECT_FALSE(Encrypt(kInstruction, "NEWCLIENT", test::kBankClient).empty()) << Shown(LastError());
    EXPECT_EQ(1, svc.VFN(GetStringInfo)("NEWCLIENT", "FIOSign", name));
    EXPECT_STREQ("Новый", name);

    ASSERT_EQ(0, std::remove(file.c_str()));
    EXPECT_EQ("", Encrypt(kInstruction, "NEWCLIENT", test::kBankClient, &rc));
    EXPECT_EQ(-2, rc);
    EXPECT_EQ(std::string::npos, LastError().find("Срок действия")) << "the removed certificate is gone";
}

} // namespace

namespace {

// The bank as a peer of its own (OpenSSL alone) reads what the service made and answers in kind.
using vtest::Crypto;

TEST_F(Crypto, PeerWithoutTheServiceSpeaksTheSameEnvelope) {
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(1)));
    std::string signature = Sign(kInstruction);
    std::string envelope = Encrypt(kInstruction, test::kBankClient, test::kDemoClient);
    std::string sender;
    EXPECT_EQ(kInstruction, test::peer::OpenEnvelope(envelope, ca.bank(), &sender));
    EXPECT_EQ(test::kDemoClient, sender);
    EXPECT_TRUE(test::peer::VerifyDetached(kInstruction, signature, ca.officer(1).certPem, ca.certPem()));
    EXPECT_FALSE(
        test::peer::VerifyDetached(kInstruction + " ", signature, ca.officer(1).certPem, ca.certPem()));
    EXPECT_EQ("", test::peer::OpenEnvelope(envelope, ca.officer(1)));

    const std::string answer = "Принято";
    std::string back =
        test::peer::MakeEnvelope(answer, ca.officer(1).certPem, test::kBankClient, test::kDemoClient);
    std::string answerSignature = test::peer::SignDetached(answer, ca.bank());
    std::string plain;
    ASSERT_EQ(0, Decrypt(back, plain, &sender));
    EXPECT_EQ(answer, plain);
    EXPECT_EQ(test::kBankClient, sender);
    EXPECT_EQ(0, Check(answer, answerSignature, test::kBankClient));
}

} // namespace
