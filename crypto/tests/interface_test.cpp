// The C interface itself: Base64, texts, thread objects, the sized forms and
// the faults of the historical interface that are mended.
#include <openssl/cms.h>
#include <openssl/pem.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "crypto/service.h"
#include "fixture.h"

namespace {

using vtest::Crypto;

// Whether the thread sleeps on a futex (a lock it waits for), as the kernel says.
bool WaitsOnALock(pid_t thread) {
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    return in >> number && number == SYS_futex;
}

TEST_F(Crypto, Base64EncodesInLinesAndDecodesWhatItCan) {
    auto encode = svc.VFN(EncodeBufferBase64);
    auto decode = svc.VFN(DecodeBufferBase64);
    std::string bytes(57, '\0');
    for (int i = 0; i < 57; ++i)
        bytes[i] = static_cast<char>(i * 7);
    struct Case {
        int lineLength;
        bool lineEnd;
    } cases[] = {{76, true}, {75, true}, {0, false}};
    for (const auto& c : cases) {
        CString text;
        EXPECT_EQ(1, encode(bytes.data(), 57, &text, c.lineLength));
        EXPECT_EQ(c.lineEnd ? 78 : 76, text.GetLength()) << c.lineLength;
        EXPECT_EQ(c.lineEnd, text.Right(2) == "\r\n");
    }
    CString one;
    encode("ab", 2, &one, 0);
    EXPECT_EQ(CString("YWI="), one);

    struct Decode {
        const char* text;
        int result;
        std::string bytes;
    } decodes[] = {
        {"YWJj", 1, "abc"},
        {"YW\r\nJj ZA==", 1, "abcd"},             // line ends and blanks are skipped
        {"YWJj*A==", 1, std::string("abc\0", 4)}, // a stranger counts as 0
        {"YWJjZ", 0, "abc"},                      // the complete groups before stay
        {"", 1, ""},
    };
    for (const auto& d : decodes) {
        char out[16] = {};
        int n = 0;
        EXPECT_EQ(d.result, decode(d.text, out, &n)) << d.text;
        EXPECT_EQ(d.bytes, std::string(out, static_cast<size_t>(n))) << d.text;
    }
    // The sized form refuses what does not fit, and writes nothing past the buffer.
    char small[5] = {'x', 'x', 'x', 'x', '#'};
    int n = 0;
    EXPECT_EQ(0, svc.VFN(DecodeBufferBase64Sized)("YWJjZGVm", small, 4, &n));
    EXPECT_EQ('#', small[4]);
}

TEST_F(Crypto, ErrorTextsCarryThePrefixAndFit) {
    auto text = svc.VFN(GetErrorText);
    char buffer[256];
    // 26 gives the text of the process-wide object's last failed check, which
    // an earlier test of the process may have left; a certificate read clears it.
    ASSERT_EQ(0, svc.VFN(LogIn)());
    char name[64];
    ASSERT_EQ(1, svc.VFN(GetStringInfoSized)(test::kDemoClient, "FIOSign", name, sizeof name));
    svc.VFN(LogOff)();
    struct Case {
        int code;
        const char* expected;
    } cases[] = {{0, "Vespiran.dll : Неизвестная ошибка"},
                 {-4, "Vespiran.dll : Пользователь отменил действие"},
                 {27, "Vespiran.dll : Срок действия ключа криптозащиты истек"},
                 {26, "Ошибка проверки подписи ЭЦП"},
                 {777, "Vespiran.dll : Неизвестная ошибка"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, text(c.code, buffer, sizeof buffer)) << c.code;
    char tiny[20];
    std::memset(tiny, '#', sizeof tiny);
    text(-4, tiny, 16);
    EXPECT_EQ(15u, std::strlen(tiny));
    EXPECT_EQ('#', tiny[16]);

    // -2: the provider's text for the last provider code of the process-wide object.
    ui.answer(IDCANCEL);
    svc.VFN(LogInExt)(ca.officer(1).keyId.c_str(), "wrong");
    EXPECT_EQ(CString("Неверный пароль ключа"), CString(text(-2, buffer, sizeof buffer)));
}

TEST_F(Crypto, ThreadsWithTheirOwnObjects) {
    ASSERT_EQ(0, svc.VFN(LogIn)());
    std::string signature = Sign("общий");
    std::thread worker([&] {
        EXPECT_EQ(0, svc.VFN(LogInThread)(nullptr));
        EXPECT_EQ(0, svc.VFN(LogInThread)(nullptr)) << "a second call keeps the object";
        // The thread's own session logs in by itself and checks what the shared one signed.
        EXPECT_EQ(0, Check("общий", signature, test::kDemoClient));
        EXPECT_EQ(1, svc.VFN(LogOffThread)());
        EXPECT_EQ(1, svc.VFN(LogOffThread)()) << "nothing left to log off";
    });
    worker.join();
    EXPECT_EQ(0, Check("общий", signature, test::kDemoClient));
}

// A thread that comes after the user logged on signs with the key the user
// gave, not the one the settings name, and is asked nothing (the mail
// session's threads that prepare the orders sign beside each other so).
TEST_F(Crypto, AThreadsObjectSignsWithTheKeyTheUserLoggedOnWith) {
    ASSERT_EQ(0, svc.VFN(LogInExt)(ca.officer(3).keyId.c_str(), ca.officer(3).password.c_str()));
    const std::string data = "платеж";
    char info[VESPIRAN_INFO_SIZE] = {};
    std::vector<char> sig(VESPIRAN_SIGN_OUT_SIZE);
    int length = 0, signedRc = -1;
    std::thread worker([&] {
        EXPECT_EQ(0, svc.VFN(LogInThread)(nullptr));
        signedRc =
            svc.VFN(SignOfCurrKey)(info, data.data(), static_cast<int>(data.size()), sig.data(), &length);
        EXPECT_EQ(1, svc.VFN(LogOffThread)());
    });
    worker.join();
    ASSERT_EQ(0, signedRc);
    EXPECT_NE(nullptr, std::strstr(info, ("PUB_KEY_ID=" + ca.officer(3).keyId + "^").c_str())) << info;
    EXPECT_TRUE(ui.messages().empty());
    char checked[VESPIRAN_INFO_SIZE] = {};
    EXPECT_EQ(0, svc.VFN(CheckSignOfCurrKey)(checked, data.data(), static_cast<int>(data.size()), sig.data(),
                                             length));
}

// Threads without an object of their own share the process-wide one: their calls take turns.
TEST_F(Crypto, SharedObjectServesThreadsInTurn) {
    ASSERT_EQ(0, svc.VFN(LogIn)());
    // The settings dialog of the shared object is a call that lasts while the
    // user likes. Meanwhile a second thread asks the shared object to sign: it
    // must wait for the lock (seen as the thread sleeping on a futex) rather
    // than sign beside the open dialog.
    const auto sign = svc.VFN(Sign);
    const std::string data = "подпись в очереди";
    std::vector<char> out(VESPIRAN_SIGN_OUT_SIZE);
    int length = 0, signedRc = -1;
    std::atomic<pid_t> worker{0};
    std::atomic<bool> finished{false};
    bool signedWhileOpen = false;
    std::thread second;
    ui.onDialog(7107, [&](test::Dialog& d) {
        second = std::thread([&] {
            worker = static_cast<pid_t>(syscall(SYS_gettid));
            signedRc = sign(test::kDemoClient, data.data(), static_cast<int>(data.size()), out.data(),
                            &length, nullptr);
            finished = true;
        });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!finished && !(worker && WaitsOnALock(worker)) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        signedWhileOpen = finished;
        EXPECT_TRUE(finished || WaitsOnALock(worker)) << "the second thread neither signed nor waited";
        d.click(IDCANCEL);
    });
    svc.VFN(SetParam)(nullptr);
    ASSERT_TRUE(second.joinable());
    second.join();
    EXPECT_FALSE(signedWhileOpen) << "the second thread's call ran while the first held the shared object";
    ASSERT_EQ(0, signedRc);
    EXPECT_EQ(0, Check(data, std::string(out.data(), static_cast<size_t>(length)), test::kDemoClient));

    // Many threads at once: each signature is right and checks.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 15; ++i) {
                std::string data = "документ " + std::to_string(t) + "/" + std::to_string(i);
                std::vector<char> out(VESPIRAN_SIGN_OUT_SIZE);
                int n = 0;
                if (svc.VFN(Sign)(test::kDemoClient, data.data(), static_cast<int>(data.size()), out.data(),
                                  &n, nullptr) != 0 ||
                    Check(data, std::string(out.data(), static_cast<size_t>(n)), test::kDemoClient) != 0 ||
                    Check(data + "!", std::string(out.data(), static_cast<size_t>(n)), test::kDemoClient) !=
                        26)
                    ++wrong;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(0, wrong.load());
}

TEST_F(Crypto, SizedFormsRefuseRatherThanOverrun) {
    ASSERT_EQ(0, svc.VFN(LogIn)());
    const std::string data = "платеж";
    std::vector<char> out(64, '#');
    int n = 0;
    EXPECT_EQ(-2, svc.VFN(SignSized)(test::kDemoClient, data.data(), 6, out.data(), 32, &n));
    EXPECT_EQ(std::string(32, '#'), std::string(out.data() + 32, 32));
    std::string list = std::string(test::kBankClient) + '\0' + '\0';
    EXPECT_EQ(-2, svc.VFN(CodingSized)(list.data(), data.data(), 6, out.data(), 60, &n, test::kDemoClient));
    EXPECT_EQ('#', out[60]);
    EXPECT_NE(std::string::npos, LastError().find("мал"));

    char info[8];
    std::memset(info, '#', sizeof info);
    EXPECT_EQ(1, svc.VFN(GetStringInfoSized)(test::kDemoClient, "FIOSign", info, 6));
    EXPECT_STREQ("Иванов", std::string(info, 5).append("в").c_str()) << "cut to the buffer";
    EXPECT_EQ('\0', info[5]);
    EXPECT_EQ('#', info[6]);

    // CAPICOMCheckSign's capacity is the whole buffer: a message that does not fit is refused.
    CString text;
    const char* pointer = nullptr;
    ASSERT_EQ(0, svc.VFN(CAPICOMSign)(test::kDemoClient, data.data(), 6, &text, &pointer));
    std::vector<char> content(4096, '#');
    char signer[VESPIRAN_CLIENT_SIZE] = {}, error[VESPIRAN_CLIENT_SIZE] = {};
    EXPECT_EQ(-2, svc.VFN(CAPICOMCheckSign)(text, 100, content.data(), &n, signer, error));
    EXPECT_EQ('#', content[100]);
    EXPECT_EQ(0, svc.VFN(CAPICOMCheckSign)(text, 4096, content.data(), &n, signer, error)) << Shown(error);
    EXPECT_EQ(data, std::string(content.data(), static_cast<size_t>(n)));
    EXPECT_STREQ(test::kDemoClient, signer);

    // Identifiers that do not fit the envelope's header are refused, not cut.
    list = std::string("ОЧЕНЬ-ДЛИННЫЙ-ID") + '\0' + '\0';
    EXPECT_EQ(-2, svc.VFN(Coding)(list.data(), data.data(), 6, out.data(), &n, test::kDemoClient));
    EXPECT_EQ(-2, svc.VFN(Coding)("\0\0", data.data(), 6, out.data(), &n, "ДЕСЯТЬ-БУКВ"));
}

TEST_F(Crypto, EnvelopeLengthsMustAgreeWithWhatDecrypts) {
    ASSERT_EQ(0, svc.VFN(LogIn)());
    std::string envelope = Encrypt("сумма 100", test::kDemoClient, test::kDemoClient);
    std::string plain;
    ASSERT_EQ(0, Decrypt(envelope, plain));
    std::string longer = envelope;
    longer[28] = static_cast<char>(longer[28] + 50); // claims more plaintext than there is
    EXPECT_EQ(-16, Decrypt(longer, plain));
    std::string beyond = envelope;
    beyond[33] = 0x7F; // a message length past the input
    EXPECT_EQ(-10, Decrypt(beyond, plain));
    // The sized form: an output too small is refused.
    std::vector<char> out(4, '#');
    int n = 0;
    char from[10], to[13];
    EXPECT_EQ(-2, svc.VFN(DeCodingSized)(envelope.data(), static_cast<int>(envelope.size()), out.data(), 3,
                                         &n, from, sizeof from, to, sizeof to));
    EXPECT_EQ('#', out[3]);
}

// Several signatures: each signer is compared with the client given on entry.
TEST_F(Crypto, EverySignerIsComparedWithTheExpectedClient) {
    auto load = [](const test::TestKey& k, X509*& cert, EVP_PKEY*& key) {
        BIO* b = BIO_new_mem_buf(k.certPem.data(), static_cast<int>(k.certPem.size()));
        cert = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
        BIO_free(b);
        b = BIO_new_mem_buf(k.keyPem.data(), static_cast<int>(k.keyPem.size()));
        key = PEM_read_bio_PrivateKey(b, nullptr, nullptr, const_cast<char*>(k.password.c_str()));
        BIO_free(b);
    };
    const std::string data = "два подписанта";
    auto twoSigners = [&](const test::TestKey& a, const test::TestKey& b) {
        X509 *ca1, *ca2;
        EVP_PKEY *k1, *k2;
        load(a, ca1, k1);
        load(b, ca2, k2);
        BIO* in = BIO_new_mem_buf(data.data(), static_cast<int>(data.size()));
        CMS_ContentInfo* cms =
            CMS_sign(nullptr, nullptr, nullptr, nullptr, CMS_BINARY | CMS_DETACHED | CMS_PARTIAL);
        CMS_add1_signer(cms, ca1, k1, EVP_sha256(), CMS_BINARY);
        CMS_add1_signer(cms, ca2, k2, EVP_sha256(), CMS_BINARY);
        CMS_final(cms, in, nullptr, CMS_BINARY | CMS_DETACHED);
        unsigned char* der = nullptr;
        int n = i2d_CMS_ContentInfo(cms, &der);
        std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(n));
        OPENSSL_free(der);
        CMS_ContentInfo_free(cms);
        BIO_free(in);
        X509_free(ca1), X509_free(ca2), EVP_PKEY_free(k1), EVP_PKEY_free(k2);
        return out;
    };
    officer.addCertificate(ca.officer(2).certPem);
    ASSERT_EQ(0, svc.VFN(LogIn)());
    std::string key;
    EXPECT_EQ(0, Check(data, twoSigners(ca.officer(1), ca.officer(2)), test::kDemoClient, &key))
        << Shown(LastError(26));
    EXPECT_TRUE(key == ca.officer(1).keyId || key == ca.officer(2).keyId) << "a signer's key: " << key;
    EXPECT_EQ(26, Check(data, twoSigners(ca.officer(1), ca.officer(3)), test::kDemoClient));
}

// Under the provider kind "MS" a named client is still checked.
TEST_F(Crypto, ExpectedClientIsCheckedUnderEveryProviderKind) {
    inst.writeIni("QNAvest.ini", "QNAvest", "CA", "MS");
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(3)));
    std::string signature = Sign("документ", "");
    EXPECT_EQ(26, Check("документ", signature, "Иванов И. И."));
    EXPECT_EQ(0, Check("документ", signature, "Сидоров С. С."));
    EXPECT_EQ(0, Check("документ", signature, ""));
}

// A signature refused for a locked key: the main log says how long the data was, never what it said.
TEST_F(Crypto, LockedKeyLogsTheLengthNotTheInstruction) {
    ui.answer(IDOK); // go on without authorisation
    EXPECT_EQ(-5, svc.VFN(LogInExt)(ca.officer(1).keyId.c_str(), "wrong"));
    const std::string secret = "ПОЛУЧАТЕЛЬ: СЕКРЕТНЫЙ СЧЕТ 3012";
    std::vector<char> out(VESPIRAN_SIGN_OUT_SIZE);
    int n = 0;
    EXPECT_EQ(-2, svc.VFN(Sign)("", secret.data(), static_cast<int>(secret.size()), out.data(), &n, nullptr));
    std::string log = ReadLog("crypto.log");
    EXPECT_NE(std::string::npos, log.find("0xE82A014B"));
    EXPECT_NE(std::string::npos, log.find(std::to_string(secret.size())));
    EXPECT_EQ(std::string::npos, log.find("СЕКРЕТНЫЙ"));
    EXPECT_EQ(-5, svc.VFN(SignOfCurrKey)(nullptr, secret.data(), 5, out.data(), &n));
}

TEST_F(Crypto, StubClassAndEntryPointsThatDoNothing) {
    EXPECT_EQ(1, svc.VFN(InitHardware)(nullptr));
    EXPECT_EQ(1, svc.VFN(CheckInitHardware)(reinterpret_cast<void*>(7)));
    EXPECT_EQ(1, svc.VFN(GenerateSendKeyQuery)(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr));
    EXPECT_EQ(nullptr, GetProcAddress(svc.module, "ClassInfo")) << "no class is handed out";
    EXPECT_EQ(nullptr, GetProcAddress(svc.module, "ResetPIN"));
    EXPECT_NE(nullptr, GetProcAddress(svc.module, "MarvoCryptoFlag"));
    CObject* object = CRuntimeClass::CreateObject("CVespiran");
    ASSERT_NE(nullptr, object);
    auto* service = static_cast<CICryptoService*>(object);
    long value = 5;
    EXPECT_EQ(1, service->Op8(0, 0, 0, 0, &value));
    EXPECT_EQ(0, value);
    EXPECT_EQ(0, service->Op1());
    delete object;
}

TEST_F(Crypto, CertificateInformationAndLists) {
    ASSERT_EQ(0, svc.VFN(LogIn)());
    char out[VESPIRAN_INFO_SIZE];
    struct Case {
        const char* kind;
        const char* value;
    } cases[] = {{"FIOSign", "Иванов Иван Иванович"},
                 {"AppSign", "Директор"},
                 {"Right1_2", "1"},
                 {"Validity", "Сертификат действителен"},
                 {"Unknown", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(1, svc.VFN(GetStringInfo)(test::kDemoClient, c.kind, out)) << c.kind;
        EXPECT_STREQ(c.value, out) << c.kind;
    }
    EXPECT_EQ(1, svc.VFN(GetStringInfo)(ca.officer(1).keyId.c_str(), "KeySign", out));
    EXPECT_EQ(ca.officer(1).keyId, out);
    EXPECT_EQ(-2, svc.VFN(GetStringInfo)("NOBODY", "FIOSign", out));

    sStringInfoItem items[2] = {};
    items[0].size = items[1].size = sizeof(sStringInfoItem);
    std::strcpy(items[0].kind, "FirmSign");
    std::strcpy(items[1].kind, "CertExp");
    EXPECT_EQ(1, svc.VFN(GetStringInfoByStruct)(test::kOtherClient, items, 2));
    EXPECT_STREQ("ООО \"Другой\"", items[0].value) << "quotes of the subject text taken off";
    EXPECT_EQ(10u, std::strlen(items[1].value));

    std::vector<sKeyInfo> list;
    EXPECT_EQ(0, svc.VFN(GetListCert)(list));
    EXPECT_EQ(3u, list.size()) << "officers 1 and 3 and the bank";
    list.resize(1);
    std::strcpy(list[0].clientId, test::kOtherClient);
    EXPECT_EQ(0, svc.VFN(GetListCert)(list));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(ca.officer(3).keyId, list[0].pubKeyId);
    EXPECT_EQ(1, svc.VFN(CheckCertificate)(test::kDemoClient, nullptr));
    EXPECT_EQ(0, svc.VFN(CheckCertificate)("NOBODY", nullptr));
    char name[VESPIRAN_NAME_SIZE] = {};
    EXPECT_EQ(0, svc.VFN(GetCurrentKeyName)(name));
    EXPECT_STREQ(test::kDemoClient, name);
    char right[4] = "?";
    EXPECT_EQ(0, svc.VFN(CheckExistCertAttribut)("Сидоров С. С.", "Right1_2", right, sizeof right));
    EXPECT_STREQ("1", right);
    // The own certificate's validity from and to, and its public key itself.
    sKeyInfo row;
    EXPECT_EQ(1, svc.VFN(LoadKey)(&row));
    EXPECT_GT(row.firstDate.GetYear(), 2000);
    EXPECT_LT(row.firstDate.ToLong(), row.validTo.ToLong());
    BIO* bio = BIO_new_mem_buf(ca.officer(1).certPem.data(), static_cast<int>(ca.officer(1).certPem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(nullptr, cert);
    const ASN1_BIT_STRING* bits = X509_get0_pubkey_bitstr(cert);
    const std::string expected(reinterpret_cast<const char*>(ASN1_STRING_get0_data(bits)),
                               static_cast<size_t>(ASN1_STRING_length(bits)));
    X509_free(cert);
    char key[1024] = {};
    int length = 0;
    EXPECT_EQ(0, svc.VFN(GetCurrentPublicKey)(key, sizeof key, &length)) << Shown(LastError());
    EXPECT_EQ(expected, vtest::Bytes(key, length));
    // A buffer too small for it is refused, nothing written past it.
    EXPECT_EQ(-2, svc.VFN(GetCurrentPublicKey)(key, 10, &length));
    EXPECT_EQ(0, length);
}

} // namespace
