// The crypto service against bare OpenSSL: 1,000 payment instructions signed
// and encrypted by an officer, then decrypted and verified by the bank, once
// through the service's exports (loaded by name, as the mail engine does) and
// once with the OpenSSL CMS calls on the same bytes. Run by hand:
//   build/bin/bench_crypto [count]
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "crypto/vespiran.h"
#include "installation.h"
#include "scripted_ui.h"
#include "testpki.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Builds a text that differs for each i: 250 gives the sum 1250.50 and contract 7250. The
// remainder by 100 keeps the fraction at two digits.
std::string Instruction(int i) {
    char text[512];
    std::snprintf(
        text, sizeof text,
        "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N %d\r\nДата: 16.12.2026\r\nСумма: %d.%02d\r\nПлательщик: ООО \"Демо\" "
        "BY20DEMO30120012345678900933\r\nПолучатель: ООО \"Ромашка\" BY86AKBB30120000000040000000\r\n"
        "Назначение: оплата по договору N %d\r\n",
        i, 1000 + i, i % 100, 7000 + i);
    return text;
}

// The memory BIO reads the caller's string in place, so the string must outlive it. The
// certificate is a new object that the caller frees, or null when the PEM cannot be parsed.
X509* Cert(const std::string& pem) {
    BIO* b = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* c = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    return c;
}

// With no callback given, OpenSSL takes the last argument as the pass phrase itself, ended by a
// zero. The cast is there because that parameter is a plain void pointer.
EVP_PKEY* Key(const test::TestKey& k) {
    BIO* b = BIO_new_mem_buf(k.keyPem.data(), static_cast<int>(k.keyPem.size()));
    EVP_PKEY* p = PEM_read_bio_PrivateKey(b, nullptr, nullptr, const_cast<char*>(k.password.c_str()));
    BIO_free(b);
    return p;
}

// Given a null pointer, i2d allocates the output buffer itself, so it is released with
// OPENSSL_free once the bytes are copied.
std::string Der(CMS_ContentInfo* cms) {
    unsigned char* der = nullptr;
    int n = i2d_CMS_ContentInfo(cms, &der);
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    return out;
}

// d2i moves the pointer it is given past what it has read, hence the local p. The caller frees the
// result.
CMS_ContentInfo* FromDer(const std::string& der) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    return d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(der.size()));
}

// The same work with OpenSSL alone; answers the seconds it took, or a negative number on a failure.
double Bare(const std::vector<std::string>& docs, test::TestAuthority& ca) {
    X509* officer = Cert(ca.officer(1).certPem);
    X509* bank = Cert(ca.bank().certPem);
    X509* authority = Cert(ca.certPem());
    EVP_PKEY* officerKey = Key(ca.officer(1));
    EVP_PKEY* bankKey = Key(ca.bank());
    X509_STORE* store = X509_STORE_new();
    // The store takes a reference of its own, so the authority's certificate is still freed
    // separately below.
    X509_STORE_add_cert(store, authority);
    // The usages of this system are its own: the certificate chain is checked for any purpose.
    X509_STORE_set_purpose(store, X509_PURPOSE_ANY);
    // The two stacks hold plain pointers without references. sk_X509_free therefore releases only
    // the stack, and each certificate is freed once, by X509_free.
    STACK_OF(X509)* recipients = sk_X509_new_null();
    sk_X509_push(recipients, bank);
    STACK_OF(X509)* signers = sk_X509_new_null();
    sk_X509_push(signers, officer);
    // Keys, certificates and the store are ready before the clock starts, so only the work on the
    // documents is timed here.
    auto start = Clock::now();
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& d : docs) {
        BIO* in = BIO_new_mem_buf(d.data(), static_cast<int>(d.size()));
        // CMS_BINARY keeps the bytes from being converted as text, CMS_DETACHED leaves the
        // document out of the signature, and CMS_NOCERTS leaves out the officer's certificate,
        // which the verifier must then supply.
        CMS_ContentInfo* s =
            CMS_sign(officer, officerKey, nullptr, in, CMS_BINARY | CMS_DETACHED | CMS_NOCERTS);
        // Signing has read this BIO to its end, so encryption gets a new one over the same bytes.
        BIO_free(in);
        in = BIO_new_mem_buf(d.data(), static_cast<int>(d.size()));
        CMS_ContentInfo* e = CMS_encrypt(recipients, in, EVP_aes_256_cbc(), CMS_BINARY);
        BIO_free(in);
        // Both structures are turned into bytes and parsed again later, so the encoding that a
        // real exchange needs is part of the measured work.
        sent.emplace_back(Der(s), Der(e));
        CMS_ContentInfo_free(s);
        CMS_ContentInfo_free(e);
    }
    // After a first failure the && skips the remaining decrypt and verify calls, while the loop
    // still frees what each pass creates.
    bool ok = true;
    for (const auto& [signature, envelope] : sent) {
        CMS_ContentInfo* e = FromDer(envelope);
        BIO* plain = BIO_new(BIO_s_mem());
        ok = ok && CMS_decrypt(e, bankKey, bank, nullptr, plain, CMS_BINARY) == 1;
        CMS_ContentInfo* s = FromDer(signature);
        // Reads the text that the decryption has just written to plain, as the detached content,
        // so the order of the two calls matters. The officer's certificate comes from signers and
        // is chained to the authority in the store.
        ok = ok && CMS_verify(s, signers, store, plain, nullptr, CMS_BINARY) == 1;
        CMS_ContentInfo_free(e);
        CMS_ContentInfo_free(s);
        BIO_free(plain);
    }
    double took = Seconds(start);
    sk_X509_free(recipients);
    sk_X509_free(signers);
    X509_STORE_free(store);
    X509_free(officer), X509_free(bank), X509_free(authority);
    EVP_PKEY_free(officerKey), EVP_PKEY_free(bankKey);
    return ok ? took : -1;
}

} // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    test::Installation inst;
    test::ScriptedUi ui;
    auto& ca = test::TestAuthority::instance();
    test::CryptoUser officer(inst, "officer"), bank(inst, "bank");
    officer.trust(ca), bank.trust(ca);
    // Each side holds its own private key and the other's certificate: the officer encrypts to the
    // bank's, and the bank checks signatures with the officer's.
    officer.addKey(ca.officer(1));
    officer.addCertificate(ca.bank().certPem);
    bank.addKey(ca.bank());
    bank.addCertificate(ca.officer(1).certPem);
    test::WriteCryptoSettings(inst, &ca.officer(1));
    officer.use();
    HMODULE service = LoadLibrary("Vespiran.dll");
    if (!service) {
        std::fprintf(stderr, "Vespiran.dll cannot be loaded\n");
        return 1;
    }
    // The pointer types are taken from the header's declarations, so a changed signature there
    // shows up at the calls below.
    auto sign = reinterpret_cast<decltype(&::Sign)>(GetProcAddress(service, "Sign"));
    auto coding = reinterpret_cast<decltype(&::Coding)>(GetProcAddress(service, "Coding"));
    auto decoding = reinterpret_cast<decltype(&::DeCoding)>(GetProcAddress(service, "DeCoding"));
    auto check = reinterpret_cast<decltype(&::CheckSign)>(GetProcAddress(service, "CheckSign"));
    auto logIn = reinterpret_cast<decltype(&::LogInExt)>(GetProcAddress(service, "LogInExt"));
    auto logOff = reinterpret_cast<decltype(&::LogOff)>(GetProcAddress(service, "LogOff"));

    // Built ahead of the clock and handed to both runs, so that they work on the same bytes.
    std::vector<std::string> docs;
    for (int i = 0; i < count; ++i)
        docs.push_back(Instruction(i));

    auto start = Clock::now();
    if (logIn(ca.officer(1).keyId.c_str(), ca.officer(1).password.c_str()) != 0) return 1;
    std::vector<std::pair<std::string, std::string>> sent;
    // A list of names, each ended by a zero, with a further zero closing the list; here it holds
    // one recipient.
    std::string list = std::string(test::kBankClient) + '\0' + '\0';
    for (const auto& d : docs) {
        std::vector<char> sig(VESPIRAN_SIGN_OUT_SIZE), env(VESPIRAN_CODING_OUT_SIZE(d.size()));
        int sn = 0, en = 0;
        if (sign(test::kDemoClient, d.data(), static_cast<int>(d.size()), sig.data(), &sn, nullptr) != 0 ||
            coding(list.data(), d.data(), static_cast<int>(d.size()), env.data(), &en, test::kDemoClient) !=
                0) {
            std::fprintf(stderr, "signing or encryption failed\n");
            return 1;
        }
        // The buffers are larger than the results, so only the reported lengths are kept. The
        // lengths are passed explicitly because the data may contain zero bytes.
        sent.emplace_back(std::string(sig.data(), static_cast<size_t>(sn)),
                          std::string(env.data(), static_cast<size_t>(en)));
    }
    // The officer's session ends before the process turns to the bank's setup and logs in with the
    // bank's key.
    logOff();
    bank.use();
    if (logIn(ca.bank().keyId.c_str(), ca.bank().password.c_str()) != 0) return 1;
    for (const auto& [signature, envelope] : sent) {
        std::vector<char> plain(envelope.size());
        int pn = 0;
        char from[VESPIRAN_SENDER_SIZE], to[VESPIRAN_RECIPIENT_SIZE], client[VESPIRAN_CLIENT_SIZE] = "DEMO";
        // The check runs only when decoding has answered 0, and by then pn holds the length of the
        // plain text it is given.
        if (decoding(nullptr, envelope.data(), static_cast<int>(envelope.size()), plain.data(), &pn, nullptr,
                     from, to) != 0 ||
            check(client, plain.data(), pn, signature.data(), static_cast<int>(signature.size()), nullptr) !=
                0) {
            std::fprintf(stderr, "decryption or check failed\n");
            return 1;
        }
    }
    logOff();
    // Covers both logins and the change of user as well as the work on the documents.
    double service_s = Seconds(start);
    double bare_s = Bare(docs, ca);
    // Bare answers -1 on a failure, which no real duration can be.
    if (bare_s < 0) {
        std::fprintf(stderr, "the bare OpenSSL run failed\n");
        return 1;
    }
    std::printf("%d payment instructions signed, encrypted, decrypted and verified\n", count);
    std::printf("  through the service's exports: %.3f s (%.3f ms each)\n", service_s,
                service_s * 1000 / count);
    std::printf("  bare OpenSSL CMS calls:        %.3f s (%.3f ms each)\n", bare_s, bare_s * 1000 / count);
    std::printf("  ratio service / bare:          %.2f\n", service_s / bare_s);
    std::printf("RESULT crypto %d %.6f %.6f %.2f\n", count, service_s, bare_s, service_s / bare_s);
    FreeLibrary(service);
    return 0;
}
