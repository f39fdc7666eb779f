// Signing and sending a payment order as the journal and the mail engine do
// it: the library loaded by name signs with an officer's test key through the
// crypto service, and the bank decrypts the send file with its own key and
// checks the signature over the instruction text.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "crypto/vespiran.h"
#include "jorrinth_fixture.h"
#include "pluginlib/tests/plugtest.h"
#include "squery.h"
#include "testpki.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/object.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

namespace {

std::string ReadAll(const CString& path) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t LE32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    return v;
}

// A crypto service object as a crypto module built elsewhere lays it out (the
// operations of the object interface in their order): its encrypting and
// signing go to the service's C functions, or, as a stub, answer "done"
// without writing anything.
class TestService : public CObject {
public:
    PFN_Coding coding = nullptr;
    PFN_Sign sign = nullptr;
    bool stub = false;
    virtual int Op1() { return 0; }
    virtual void Op2() {}
    virtual void Op3(long) {}
    virtual int Op4(long a, long b, long c, long d, long e, long f) {
        if (stub) return 0;
        return coding(reinterpret_cast<const char*>(a), reinterpret_cast<const void*>(b), static_cast<int>(c),
                      reinterpret_cast<void*>(d), reinterpret_cast<int*>(e),
                      reinterpret_cast<const char*>(f));
    }
    virtual int Op5(long a, long b, long c, long d, long e, long f) {
        if (stub) return 0;
        return sign(reinterpret_cast<const char*>(a), reinterpret_cast<const void*>(b), static_cast<int>(c),
                    reinterpret_cast<void*>(d), reinterpret_cast<int*>(e), reinterpret_cast<void*>(f));
    }
    CICryptoService* AsService() { return reinterpret_cast<CICryptoService*>(this); }
};

class Signing : public plugtest::Db {
protected:
    void SetUp() override {
        Db::SetUp();
        // The send files go under the installation's own temporary folder.
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", inst.path("tmp") + "/");
        for (auto* u : {&officer, &bank})
            u->trust(ca);
        officer.addKey(ca.officer(1));
        officer.addCertificate(ca.bank().certPem);
        bank.addKey(ca.bank());
        bank.addCertificate(ca.officer(1).certPem);
        test::WriteCryptoSettings(inst, &ca.officer(1));
        officer.use();
        std::snprintf(GetPassport()->CryptDLL, sizeof GetPassport()->CryptDLL, "%s", "Vespiran.dll");
        // The user's key, as his administrator names it.
        ASSERT_EQ(1,
                  test::AdminSql("UPDATE Officers SET Name = 'Иванов', KeyName = 'DEMO' WHERE OfficerID = " +
                                 std::to_string(inst.officer())));

        vespiran = LoadLibrary("Vespiran.dll");
        jorrinth = LoadLibrary("Jorrinth.dll");
        ASSERT_NE(nullptr, vespiran);
        ASSERT_NE(nullptr, jorrinth);
        createSignQuery = Fn<PFN_CREATESIGNQUERY>(jorrinth, "CreateSignQuery");
        send = Fn<PFN_JORRINTH>(jorrinth, "Jorrinth");
        sendEx = Fn<PFN_JORRINTHEX>(jorrinth, "JorrinthEx");
        sendFileName = Fn<PFN_JORRINTHSENDFILENAME>(jorrinth, "JorrinthSendFileName");
        coding = Fn<PFN_Coding>(vespiran, "Coding");
        sign = Fn<PFN_Sign>(vespiran, "Sign");
        service.coding = coding;
        service.sign = sign;
    }
    void TearDown() override {
        if (vespiran) Fn<PFN_LogOff>(vespiran, "LogOff")();
        if (jorrinth) FreeLibrary(jorrinth);
        if (vespiran) FreeLibrary(vespiran);
        Db::TearDown();
    }
    template <class F> F Fn(HMODULE m, const char* name) {
        auto f = reinterpret_cast<F>(GetProcAddress(m, name));
        EXPECT_NE(nullptr, f) << name;
        return f;
    }
    long Store(std::vector<sInputParam> params, long type = 9) {
        sQuery q;
        q.QueryType = type;
        q.Officer = inst.officer();
        q.Err.Status = 16;
        q.InputParams = std::move(params);
        EXPECT_EQ(1, q.Insert(nullptr, 1));
        return q.ID;
    }
    long SignQuery(long id, std::string* signature = nullptr) {
        sQuery q;
        q.ID = id;
        EXPECT_EQ(1, q.Load());
        BYTE* out = nullptr;
        LONG length = 0;
        char right[3] = {};
        message[0] = 0;
        const long rc = createSignQuery(&q, &out, &length, message, right, sizeof right);
        if (signature) signature->assign(reinterpret_cast<char*>(out), static_cast<size_t>(length));
        std::free(out);
        lastError = q.Err;
        return rc;
    }
    std::string StoredSignature(long id) {
        std::string all;
        for (const auto& hex : Column("SELECT hex(Sign) FROM OrnQuerySign WHERE QueryID = @ID AND Kind = 0 "
                                      "ORDER BY SignRight, Num",
                                      id))
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                all += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return all;
    }
    CString SendFile(long id) {
        char path[512] = {};
        EXPECT_EQ(1, sendFileName(id, path, sizeof path));
        return path;
    }
    // The bank's side: its own key opens the envelope and checks the signature.
    void AsBank(const std::string& file, std::string& plain, int& checked) {
        ASSERT_GE(file.size(), 12u);
        const uint32_t l1 = LE32(file, 0), l0 = LE32(file, 4);
        ASSERT_GE(file.size(), 12u + l1);
        const std::string envelope = file.substr(8, l1);
        const uint32_t n = LE32(file, 8 + l1);
        const std::string signature = file.substr(12 + l1);
        EXPECT_EQ(n, signature.size());
        Fn<PFN_LogOff>(vespiran, "LogOff")();
        bank.use();
        ASSERT_EQ(
            0, Fn<PFN_LogInExt>(vespiran, "LogInExt")(ca.bank().keyId.c_str(), ca.bank().password.c_str()));
        std::vector<char> out(envelope.size() + 1);
        int length = 0;
        char from[VESPIRAN_SENDER_SIZE] = {}, to[VESPIRAN_RECIPIENT_SIZE] = {};
        ASSERT_EQ(0, Fn<PFN_DeCoding>(vespiran, "DeCoding")(nullptr, envelope.data(),
                                                            static_cast<int>(envelope.size()), out.data(),
                                                            &length, nullptr, from, to));
        plain.assign(out.data(), static_cast<size_t>(length));
        EXPECT_EQ(l0, plain.size());
        char client[VESPIRAN_CLIENT_SIZE] = "DEMO";
        checked = Fn<PFN_CheckSign>(vespiran, "CheckSign")(client, plain.data(),
                                                           static_cast<int>(plain.size()), signature.data(),
                                                           static_cast<int>(signature.size()), nullptr);
        Fn<PFN_LogOff>(vespiran, "LogOff")();
        officer.use();
    }
    // The check of the officer's signature as the bank makes it, on the given text.
    int CheckAsBank(const std::string& text, const std::string& signature) {
        Fn<PFN_LogOff>(vespiran, "LogOff")();
        bank.use();
        EXPECT_EQ(
            0, Fn<PFN_LogInExt>(vespiran, "LogInExt")(ca.bank().keyId.c_str(), ca.bank().password.c_str()));
        char client[VESPIRAN_CLIENT_SIZE] = "DEMO";
        const int rc = Fn<PFN_CheckSign>(vespiran, "CheckSign")(
            client, text.data(), static_cast<int>(text.size()), signature.data(),
            static_cast<int>(signature.size()), nullptr);
        Fn<PFN_LogOff>(vespiran, "LogOff")();
        officer.use();
        return rc;
    }

    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{inst, "officer"};
    test::CryptoUser bank{inst, "bank"};
    HMODULE vespiran = nullptr, jorrinth = nullptr;
    PFN_CREATESIGNQUERY createSignQuery = nullptr;
    PFN_JORRINTH send = nullptr;
    PFN_JORRINTHEX sendEx = nullptr;
    PFN_JORRINTHSENDFILENAME sendFileName = nullptr;
    PFN_Coding coding = nullptr;
    PFN_Sign sign = nullptr;
    TestService service;
    char message[1024] = {};
    COrnError lastError;
    plugtest::RecordingUi ui;
};

TEST_F(Signing, AnOrderIsSignedStoredAndSentAsTheBankReadsIt) {
    for (int version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        const long id = Store(jtest::OrderParams(version));
        std::string signature;
        ASSERT_EQ(1, SignQuery(id, &signature)) << Cp1251ToUtf8(std::string(message));
        ASSERT_FALSE(signature.empty());
        // Stored in pieces of 250 bytes, the whole signature.
        EXPECT_EQ(signature, StoredSignature(id));
        EXPECT_GT(signature.size(), 250u);
        // What was signed is the instruction text, byte for byte.
        EXPECT_EQ(0, CheckAsBank(jtest::OrderText(version), signature));

        // The mail engine's send file, with the crypto service's functions.
        COrnError error;
        ASSERT_EQ(1, send(id, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                          reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error))
            << Cp1251ToUtf8(std::string(message));
        EXPECT_STREQ("", message);
        std::string plain;
        int checked = -1;
        AsBank(ReadAll(SendFile(id)), plain, checked);
        EXPECT_EQ(jtest::OrderText(version), plain);
        EXPECT_EQ(0, checked);
    }
    // A query without stored signatures whose type's rule asks for its
    // officers' is not signed with the sender's key: refused and named, no file.
    const long id = Store(jtest::OrderParams(4));
    COrnError error;
    std::remove(orn::path::NativeString(SendFile(id)).c_str());
    EXPECT_NE(1, sendEx(id, service.AsService(), message, &error));
    EXPECT_NE(nullptr, std::strstr(message, ("(ID = " + std::to_string(id) + ")").c_str()))
        << Cp1251ToUtf8(std::string(message));
    EXPECT_NE(nullptr, std::strstr(message, "не подписан подписями, которых требуют правила подписей"))
        << Cp1251ToUtf8(std::string(message));
    EXPECT_EQ(6, error.ErrorType);
    EXPECT_NE(0, access(orn::path::NativeString(SendFile(id)).c_str(), F_OK)) << "a send file was written";
    // Where no rule asks for a signature it is signed now, through a crypto service object.
    ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnSignRules"));
    ASSERT_EQ(1, sendEx(id, service.AsService(), message, &error)) << Cp1251ToUtf8(std::string(message));
    std::string plain;
    int checked = -1;
    AsBank(ReadAll(SendFile(id)), plain, checked);
    EXPECT_EQ(jtest::OrderText(4), plain);
    EXPECT_EQ(0, checked);
    // The file lies in a folder of the user's own.
    struct stat st {};
    const CString file = SendFile(id);
    ASSERT_EQ(0, stat(orn::path::NativeString(file.Left(file.ReverseFind('/'))).c_str(), &st));
    EXPECT_EQ(0u, st.st_mode & 077);

    // The same bytes handed over in memory (stored signatures with the caller's
    // functions, the order read through the main connection or one of the
    // caller's; or signed now through the service): the bank reads them alike,
    // and nothing is written to the disk.
    auto sendData = Fn<PFN_JORRINTHSENDDATA>(jorrinth, "JorrinthSendData");
    MarvoSql own;
    ASSERT_TRUE(own.CreateConnect());
    const struct {
        const char* how;
        bool withService;
        MarvoSql* sql;
    } ways[] = {{"the caller's functions", false, nullptr},
                {"the caller's functions and connection", false, &own},
                {"the service", true, nullptr}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const bool withService = way.withService;
        const long order = Store(jtest::OrderParams(4));
        if (!withService) {
            ASSERT_EQ(1, SignQuery(order)) << Cp1251ToUtf8(std::string(message));
        }
        std::vector<BYTE> data;
        ASSERT_EQ(1, sendData(order, withService ? service.AsService() : nullptr,
                              withService ? nullptr : reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                              withService ? nullptr : reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message,
                              &error, &data, way.sql))
            << Cp1251ToUtf8(std::string(message));
        AsBank(std::string(data.begin(), data.end()), plain, checked);
        EXPECT_EQ(jtest::OrderText(4), plain);
        EXPECT_EQ(0, checked);
        EXPECT_NE(0, access(orn::path::NativeString(SendFile(order)).c_str(), F_OK))
            << "a send file was written";
    }
}

// The caller's encryption in the mail session's in-memory send: it asks
// another export of the library for a file name from another thread while it
// runs, and tells whether that answered (the library's lock is not held over
// the crypto call), then encrypts.
struct EncryptBeside {
    static inline PFN_Coding coding = nullptr;
    static inline PFN_JORRINTHSENDFILENAME fileName = nullptr;
    static inline int answered = -1;
    static inline std::future<LONG> other; // waited for by the test once the export is over
    static int Encrypt(const char* recipients, const void* data, int length, void* out, int* outLength,
                       const char* keyName) {
        other = std::async(std::launch::async, [] {
            char name[1024] = {};
            return fileName(7, name, sizeof name);
        });
        // Not a pause: the other export answers at once unless it waits for the library's lock.
        answered = other.wait_for(std::chrono::seconds(20)) == std::future_status::ready ? 1 : 0;
        return coding(recipients, data, length, out, outLength, keyName);
    }
};

// While the caller's crypto functions work on one order, the library serves
// another thread (the mail session's second preparing thread reads and builds
// its order meanwhile); the order's bytes are as the bank expects.
TEST_F(Signing, TheCallersCryptoRunsWhileTheLibraryServesAnotherThread) {
    // No rule asks for an officer's signature: the order is signed as it is sent.
    ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnSignRules"));
    auto sendData = Fn<PFN_JORRINTHSENDDATA>(jorrinth, "JorrinthSendData");
    EncryptBeside::coding = coding;
    EncryptBeside::fileName = sendFileName;
    EncryptBeside::answered = -1;
    const long order = Store(jtest::OrderParams(4));
    std::vector<BYTE> data;
    COrnError error;
    ASSERT_EQ(1, sendData(order, nullptr, &EncryptBeside::Encrypt, reinterpret_cast<PFN_JORRINTH_SIGN>(sign),
                          message, &error, &data, nullptr))
        << Cp1251ToUtf8(std::string(message));
    ASSERT_TRUE(EncryptBeside::other.valid());
    EXPECT_EQ(1, EncryptBeside::other.get()); // its file name, once the library was free
    EXPECT_EQ(1, EncryptBeside::answered);    // ... while the encryption ran
    std::string plain;
    int checked = -1;
    AsBank(std::string(data.begin(), data.end()), plain, checked);
    EXPECT_EQ(jtest::OrderText(4), plain);
    EXPECT_EQ(0, checked);
}

// The caller's encryption for two threads at once: each waits until the other
// is in its own encryption too (or gives up), then encrypts.
struct EncryptTogether {
    static inline PFN_Coding coding = nullptr;
    static inline std::mutex lock;
    static inline std::condition_variable wake;
    static inline int inside = 0;
    static inline int together = 0; // the calls that met the other one
    static int Encrypt(const char* recipients, const void* data, int length, void* out, int* outLength,
                       const char* keyName) {
        {
            std::unique_lock<std::mutex> hold(lock);
            ++inside;
            wake.notify_all();
            // Not a pause: the other call comes at once unless it waits for this one.
            if (wake.wait_for(hold, std::chrono::seconds(20), [] { return inside >= 2; })) ++together;
        }
        return coding(recipients, data, length, out, outLength, keyName);
    }
};

// Two threads making send files (the mail session's preparing threads), each
// reading its order through a connection of its own, run their crypto beside
// each other, and each order's bytes are its own, signed now.
TEST_F(Signing, TwoThreadsCryptoRunsAtOnce) {
    // No rule asks for an officer's signature: the orders are signed as they are sent.
    ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnSignRules"));
    auto sendData = Fn<PFN_JORRINTHSENDDATA>(jorrinth, "JorrinthSendData");
    EncryptTogether::coding = coding;
    EncryptTogether::inside = EncryptTogether::together = 0;
    const long orders[2] = {Store(jtest::OrderParams(3)), Store(jtest::OrderParams(4))};
    std::vector<BYTE> data[2];
    long rc[2] = {0, 0};
    char messages[2][1024] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            COrnError error;
            MarvoSql own;
            if (!own.CreateConnect()) return;
            rc[i] = sendData(orders[i], nullptr, &EncryptTogether::Encrypt,
                             reinterpret_cast<PFN_JORRINTH_SIGN>(sign), messages[i], &error, &data[i], &own);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(2, EncryptTogether::together) << "one thread's crypto waited for the other's";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(1, rc[i]) << Cp1251ToUtf8(std::string(messages[i]));
        std::string plain;
        int checked = -1;
        AsBank(std::string(data[i].begin(), data[i].end()), plain, checked);
        EXPECT_EQ(jtest::OrderText(i == 0 ? 3 : 4), plain);
        EXPECT_EQ(0, checked);
    }
}

// The stored signatures go out beside the text built now only when they cover
// it: an order changed after signing is refused, not sent with a stale signature.
TEST_F(Signing, StoredSignaturesGoOutOnlyOverTheTextTheySigned) {
    const long id = Store(jtest::OrderParams(4));
    ASSERT_EQ(1, SignQuery(id)) << Cp1251ToUtf8(std::string(message));
    ASSERT_EQ(
        1, Exec("UPDATE OrnQueryInputParam SET Value = '9234.50' WHERE QueryID = @ID AND NameParam = '004'",
                id));
    const CString path = SendFile(id);
    std::remove(orn::path::NativeString(path).c_str());
    COrnError error;
    EXPECT_NE(1, send(id, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                      reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error));
    EXPECT_NE(nullptr, std::strstr(message, "изменен после подписания"))
        << Cp1251ToUtf8(std::string(message));
    EXPECT_EQ(6, error.ErrorType);
    message[0] = 0;
    EXPECT_NE(1, sendEx(id, service.AsService(), message, &error));
    EXPECT_NE(nullptr, std::strstr(message, "изменен после подписания"))
        << Cp1251ToUtf8(std::string(message));
    EXPECT_NE(0, access(orn::path::NativeString(path).c_str(), F_OK)) << "no send file";

    // Signed again over the text as it now is, the order goes.
    ASSERT_EQ(1, Exec("DELETE FROM OrnQuerySign WHERE QueryID = @ID", id));
    ASSERT_EQ(1, SignQuery(id)) << Cp1251ToUtf8(std::string(message));
    message[0] = 0;
    ASSERT_EQ(1, send(id, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                      reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error))
        << Cp1251ToUtf8(std::string(message));
    std::string plain;
    int checked = -1;
    AsBank(ReadAll(path), plain, checked);
    EXPECT_NE(std::string::npos, plain.find("9234.50"));
    EXPECT_EQ(0, checked);
}

// The send data that follows a signing goes by the order the signing was
// handed while the database still holds it so, and otherwise by the order as
// stored: an amount changed by another workstation before the signing or
// after it, or by the caller in memory and never stored, is refused as a
// text its signature does not cover; the order's state stored after the
// signing changes nothing sent. What goes is what a read of the stored
// order makes (the envelope's key is new each time).
TEST_F(Signing, TheSendDataAfterASigningIsTheOrderAsStored) {
    auto sendData = Fn<PFN_JORRINTHSENDDATA>(jorrinth, "JorrinthSendData");
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    const char* newAmount =
        "UPDATE OrnQueryInputParam SET Value = '9234.50' WHERE QueryID = @ID AND NameParam = '004'";
    auto elsewhere = [&](long id) {
        other.SetLangCmd(newAmount);
        other.SetParam("@ID", &id);
        ASSERT_EQ(1, other.ExecProc());
    };
    // The signatures after the ciphertext: the same bytes however the order was read.
    auto signatures = [](const std::vector<BYTE>& data) {
        const std::string all(data.begin(), data.end());
        return all.size() < 8 ? std::string() : all.substr(std::min(all.size(), 8 + size_t{LE32(all, 0)}));
    };
    enum When { Never, BeforeSigning, AfterSigning, InMemory, StateStored, Shadowed };
    const struct {
        const char* what;
        When when;
        bool goes;
    } cases[] = {{"nothing changed", Never, true},
                 {"the amount changed elsewhere before the signing", BeforeSigning, false},
                 {"the amount changed elsewhere after the signing", AfterSigning, false},
                 {"the amount changed in memory, never stored", InMemory, false},
                 {"the order's state stored after the signing", StateStored, true},
                 // A copy of the parameters the connection alone sees, which
                 // commits nothing: the order signed is not read again.
                 {"the parameters shadowed on the embedded database", Shadowed, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.when == Shadowed && test::OnDatabaseServer()) continue;
        const long id = Store(jtest::OrderParams(4));
        sQuery q;
        q.ID = id;
        ASSERT_EQ(1, q.Load());
        if (c.when == BeforeSigning) elsewhere(id);
        if (c.when == InMemory)
            for (auto& p : q.InputParams)
                if (!std::strcmp(p.Name, "004")) p.Value = "9234.50";
        BYTE* out = nullptr;
        LONG length = 0;
        char right[3] = {};
        ASSERT_EQ(1, createSignQuery(&q, &out, &length, message, right, sizeof right))
            << Cp1251ToUtf8(std::string(message));
        std::free(out);
        if (c.when == AfterSigning) elsewhere(id);
        if (c.when == StateStored) {
            q.Err.Status = 17;
            ASSERT_EQ(1, q.Update(0, MainConnection, 1));
        }
        if (c.when == Shadowed) {
            ASSERT_EQ(1,
                      Exec("CREATE TEMP TABLE OrnQueryInputParam AS SELECT * FROM main.OrnQueryInputParam"));
            ASSERT_EQ(1, Exec("UPDATE temp.OrnQueryInputParam SET Value = '1.00' WHERE QueryID = @ID AND "
                              "NameParam = '004'",
                              id));
        }
        COrnError error;
        std::vector<BYTE> data;
        message[0] = 0;
        const long rc = sendData(id, nullptr, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                                 reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error, &data, nullptr);
        if (c.when == Shadowed) {
            ASSERT_EQ(1, Exec("DROP TABLE temp.OrnQueryInputParam"));
        }
        if (!c.goes) {
            EXPECT_NE(1, rc);
            EXPECT_NE(nullptr, std::strstr(message, "изменен после подписания"))
                << Cp1251ToUtf8(std::string(message));
            EXPECT_TRUE(data.empty());
            continue;
        }
        ASSERT_EQ(1, rc) << Cp1251ToUtf8(std::string(message));
        std::vector<BYTE> stored;
        ASSERT_EQ(1, sendData(id, nullptr, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                              reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error, &stored, &other))
            << Cp1251ToUtf8(std::string(message));
        EXPECT_EQ(signatures(stored), signatures(data));
        std::string plain;
        int checked = -1;
        AsBank(std::string(data.begin(), data.end()), plain, checked);
        EXPECT_EQ(jtest::OrderText(4), plain);
        EXPECT_EQ(0, checked);
    }
    other.ShutConnection();
}

// The send data that follows a signing takes the signing's own signature as
// it was stored, without reading it back, only where its store found it the
// text's only one: beside a signature of another right stored before, both
// go, as a read of the stored order gives them.
TEST_F(Signing, TheSendDataAfterASigningCarriesEverySignatureStored) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the embedded engine's reads are kept for the send data";
    auto sendData = Fn<PFN_JORRINTHSENDDATA>(jorrinth, "JorrinthSendData");
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    // The signatures' block after the ciphertext, and how many signatures it holds.
    auto block = [](const std::vector<BYTE>& data) {
        const std::string all(data.begin(), data.end());
        return all.size() < 8 ? std::string() : all.substr(std::min(all.size(), 8 + size_t{LE32(all, 0)}));
    };
    auto count = [](const std::string& signatures) {
        // The first signature's length and bytes, then each next one's length, key field and bytes.
        size_t n = 0;
        for (size_t at = 0; at + 4 <= signatures.size(); ++n)
            at += 4 + (n ? 10 : 0) + LE32(signatures, at);
        return n;
    };
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "another right's signature beside" : "the only signature");
        const long id = Store(jtest::OrderParams(4));
        if (beside) {
            ASSERT_EQ(1, SignQuery(id)) << Cp1251ToUtf8(std::string(message));
            ASSERT_EQ(
                1, Exec("INSERT INTO OrnQuerySign SELECT QueryID, Kind, FileName, '9', Num, Sign, AppSign, "
                        "FIOSign, KeyID, DateSign, Officer, Earlier FROM OrnQuerySign WHERE QueryID = @ID AND Kind = 0",
                        id));
        }
        ASSERT_EQ(1, SignQuery(id)) << Cp1251ToUtf8(std::string(message));
        COrnError error;
        std::vector<BYTE> data, stored;
        ASSERT_EQ(1, sendData(id, nullptr, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                              reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error, &data, nullptr))
            << Cp1251ToUtf8(std::string(message));
        ASSERT_EQ(1, sendData(id, nullptr, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                              reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error, &stored, &other))
            << Cp1251ToUtf8(std::string(message));
        EXPECT_EQ(block(stored), block(data));
        EXPECT_EQ(beside ? 2u : 1u, count(block(data)));
    }
    other.ShutConnection();
}

// The send data that follows a signing goes only with every signature the
// signing rules ask as the database stands when it is made: a user the rule
// requires who has not signed holds it, one made required after the signing
// (by another workstation, or through the signing's own connection) holds it
// too, one no more required after the signing lets it go, and the order's
// state stored after the signing changes nothing of it. (A required user
// holds an administrator's order as well as a user's; a right of the rules
// holds a user's alone.) Each order is the second of a batch, signed once
// the first one's signing read the type's rules.
TEST_F(Signing, TheSendDataAfterASigningGoesByTheRuleAsItStandsThen) {
    auto sendData = Fn<PFN_JORRINTHSENDDATA>(jorrinth, "JorrinthSendData");
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    // Another workstation's administrator (on the server the office's).
    auto elsewhere = [&](const std::string& text) {
        if (test::OnDatabaseServer()) {
            ASSERT_EQ(1, test::AdminSql(text)) << text;
            return;
        }
        other.SetLangCmd(text.c_str());
        ASSERT_EQ(1, other.ExecProc()) << text;
    };
    ASSERT_EQ(
        1, test::AdminSql("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (57, 'Контролер', '')"));
    const std::string
        required =
            "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (57, 0, 9, 2)",
        lift = "DELETE FROM OrnQueryTypeSign WHERE Officer = 57",
        right = "INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 2, 'Вторая')",
        rightLift = "DELETE FROM OrnSignRules WHERE QueryType = 9 AND SignRight = 2";
    enum When {
        Never,
        BeforeSigning,
        AfterSigning,
        OwnAfterSigning,
        LiftedAfterSigning,
        RightAfterSigning,
        StateStored
    };
    const struct {
        const char* what;
        When when;
        bool goes;
    } cases[] = {
        {"the rule met", Never, true},
        {"a required user unsigned at the signing", BeforeSigning, false},
        {"a user made required elsewhere after the signing", AfterSigning, false},
        {"a user made required through the signing's connection after it", OwnAfterSigning, false},
        {"a required user unsigned at the signing, required no more after it", LiftedAfterSigning, true},
        {"a right the rules ask added elsewhere after the signing", RightAfterSigning, false},
        {"the order's state stored after the signing", StateStored, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long first = Store(jtest::OrderParams(4)), id = Store(jtest::OrderParams(4));
        ASSERT_EQ(1, SignQuery(first)) << Cp1251ToUtf8(std::string(message));
        if (c.when == BeforeSigning || c.when == LiftedAfterSigning) elsewhere(required);
        ASSERT_EQ(1, SignQuery(id)) << Cp1251ToUtf8(std::string(message));
        if (c.when == AfterSigning) elsewhere(required);
        if (c.when == OwnAfterSigning) {
            ASSERT_EQ(1, test::AdminSql(required));
        }
        if (c.when == LiftedAfterSigning) elsewhere(lift);
        if (c.when == RightAfterSigning) elsewhere(right);
        if (c.when == StateStored) {
            sQuery q;
            q.ID = id;
            ASSERT_EQ(1, q.Load());
            q.Err.Status = 17;
            ASSERT_EQ(1, q.Update(0, MainConnection, 1));
        }
        COrnError error;
        std::vector<BYTE> data;
        message[0] = 0;
        const long rc = sendData(id, nullptr, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                                 reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error, &data, nullptr);
        test::AdminSql(lift);
        test::AdminSql(rightLift);
        // The administrator's text needs no right of the rules.
        const bool goes = c.when == RightAfterSigning ? !inst.plainUser() : c.goes;
        if (!goes) {
            EXPECT_NE(1, rc);
            EXPECT_NE(
                nullptr,
                std::strstr(message, "не хватает подписей, которых требуют правила подписей его типа: "))
                << Cp1251ToUtf8(std::string(message));
            EXPECT_NE(nullptr, std::strstr(message, c.when == RightAfterSigning ? "Вторая" : "Контролер"))
                << Cp1251ToUtf8(std::string(message));
            EXPECT_EQ(6, error.ErrorType);
            EXPECT_TRUE(data.empty());
            continue;
        }
        ASSERT_EQ(1, rc) << Cp1251ToUtf8(std::string(message));
        std::string plain;
        int checked = -1;
        AsBank(std::string(data.begin(), data.end()), plain, checked);
        EXPECT_EQ(jtest::OrderText(4), plain);
        EXPECT_EQ(0, checked);
    }
    other.ShutConnection();
}

TEST_F(Signing, RefusedWithoutTheCheckModuleOrWithACaretInAValue) {
    const long id = Store(jtest::OrderParams(1));
    for (const char* name : {"Kestlewin.so", "Kestlewin103.so"})
        std::remove(orn::path::NativeString(inst.path(name)).c_str());
    EXPECT_EQ(-1, SignQuery(id));
    EXPECT_NE(nullptr, std::strstr(message, "Kestlewin.dll")) << Cp1251ToUtf8(std::string(message));
    EXPECT_EQ("", StoredSignature(id));
    COrnError error;
    EXPECT_EQ(-1, send(id, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                       reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error));
    EXPECT_NE(nullptr, std::strstr(message, "Kestlewin.dll"));
}

// The check module in the program folder is loaded once and kept; a module
// put in its place, or in place of the file its link names, is the one that
// checks from the next query on.
TEST_F(Signing, ACheckModulePutInPlaceCountsFromTheNextCheck) {
    namespace fs = std::filesystem;
    const fs::path entry = orn::path::NativeString(inst.path("Kestlewin.so"));
    const fs::path built = fs::canonical(entry);
    const fs::path own = orn::path::NativeString(inst.path("modules"));
    fs::create_directories(own);
    fs::copy_file(built, own / "Kestlewin.so");
    auto pointEntryAt = [&](const fs::path& file) {
        fs::remove(entry);
        fs::create_symlink(file, entry);
    };
    auto sign = [&] { return SignQuery(Store(jtest::OrderParams(4))); };
    pointEntryAt(own / "Kestlewin.so");
    EXPECT_EQ(1, sign()) << Cp1251ToUtf8(std::string(message));
    EXPECT_EQ(1, sign()) << Cp1251ToUtf8(std::string(message));
    // The file the link names is replaced by a module without the check.
    fs::copy_file(JORRINTH_MIRVOSKAN_MODULE, own / "next.so");
    fs::rename(own / "next.so", own / "Kestlewin.so");
    EXPECT_EQ(-1, sign());
    EXPECT_NE(nullptr, std::strstr(message, "не найдена функция Kestlewin"))
        << Cp1251ToUtf8(std::string(message));
    // The entry names the built module again.
    pointEntryAt(built);
    EXPECT_EQ(1, sign()) << Cp1251ToUtf8(std::string(message));
    // The entry itself is a module without the check.
    fs::remove(entry);
    fs::copy_file(JORRINTH_MIRVOSKAN_MODULE, entry);
    EXPECT_EQ(-1, sign());
    EXPECT_NE(nullptr, std::strstr(message, "не найдена функция Kestlewin"))
        << Cp1251ToUtf8(std::string(message));
}

TEST_F(Signing, ACaretInAValueIsNeverSigned) {
    // A value the templates do not know reaches the text unchecked; its "^" would add a field.
    auto params = jtest::OrderParams(1);
    params.emplace_back(0, 99, "Extra", "X^004=999.00");
    const long id = Store(params, 9);
    EXPECT_EQ(-1, SignQuery(id));
    EXPECT_NE(nullptr, std::strstr(message, "'^'")) << Cp1251ToUtf8(std::string(message));
    EXPECT_EQ("", StoredSignature(id));
}

TEST_F(Signing, AttachedFilesOnlyFromTheTxtFolder) {
    inst.writeFile("TXT/a.txt", "вложение");
    inst.writeFile("outside.txt", "чужой файл");
    struct Case {
        const char* what;
        jtest::Params params;
        long expected;
    } cases[] = {
        {"file in TXT", {{"NameFile", "a.txt"}}, 1},
        {"name climbing out", {{"NameFile", "..\\outside.txt"}}, -1},
        {"table of names", {{"_FTable", "FTFileName=a.txt~FTFilePath=C:\\a.txt~FTUser=u~FTEndAttach=1~"}}, 1},
        {"table name climbing out",
         {{"_FTable", "FTFileName=../outside.txt~FTFilePath=C:\\x~FTUser=u~FTEndAttach=1~"}},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = Store(jtest::Make(c.params), 26);
        EXPECT_EQ(c.expected, SignQuery(id)) << Cp1251ToUtf8(std::string(message));
        if (c.expected != 1) {
            EXPECT_EQ(2, lastError.ErrorType);
            EXPECT_NE(nullptr, std::strstr(message, "вне папки TXT"));
        }
    }
    // Full paths of the table: inside TXT they are signed and stored by file name, outside refused.
    const CString inside = inst.path("TXT/a.txt"), outside = inst.path("outside.txt");
    std::string table =
        "FTFileName=a.txt~FTFilePath=C:\\a.txt~FTUser=u~RealTXTPath=" + std::string(inside.GetString()) +
        "~FTEndAttach=1~";
    long id = Store(jtest::Make({{"_FTable", table.c_str()}}), 26);
    EXPECT_EQ(1, SignQuery(id)) << Cp1251ToUtf8(std::string(message));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuerySign WHERE QueryID = @ID AND Kind = 2 AND Num = 0 AND "
                       "FileName = 'a.txt'",
                       id));
    // Under its signer's key, as the text's signature: a server takes a user's file signed by no key of his
    // for none.
    EXPECT_EQ(1,
              Count("SELECT count(*) FROM OrnQuerySign f WHERE f.QueryID = @ID AND f.Kind = 2 AND f.Num = 0 "
                    "AND f.KeyID <> '' AND f.KeyID = (SELECT t.KeyID FROM OrnQuerySign t WHERE t.QueryID = "
                    "f.QueryID AND t.Kind = 0 AND t.Num = 0)",
                    id));
    table = "FTFileName=a.txt~FTFilePath=C:\\a.txt~FTUser=u~RealTXTPath=" + std::string(outside.GetString()) +
            "~FTEndAttach=1~";
    id = Store(jtest::Make({{"_FTable", table.c_str()}}), 26);
    EXPECT_EQ(-1, SignQuery(id));
}

// A signed query tells whether a right it needs has no signature yet, by the
// signatures stored with this one.
TEST_F(Signing, ASignedQueryShowsWhetherARightIsStillUnsigned) {
    const long first = Store(jtest::OrderParams(4));
    ASSERT_EQ(1, SignQuery(first)) << Cp1251ToUtf8(std::string(message));
    EXPECT_EQ(16, lastError.Status) << "the one right needed is signed";
    ASSERT_EQ(
        1, test::AdminSql("INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 2, 'Вторая')"));
    const long second = Store(jtest::OrderParams(4));
    ASSERT_EQ(1, SignQuery(second)) << Cp1251ToUtf8(std::string(message));
    EXPECT_EQ(28, lastError.Status) << "the second right is unsigned";
}

// Orders signed one after another, as a user signs a batch, while another
// workstation withdraws the officer's key, registers it again, replaces it
// and adds a right to the type's rules: each signing goes by the database as
// it stands at its turn. On the journal's road each signing is followed by
// its query's state stored, a commit of the connection's own that leaves
// what the batch read standing: on the embedded database the key is not read
// again for the next order (a copy of the officers' table the connection
// alone sees, which commits nothing, names another key meanwhile).
TEST_F(Signing, ABatchSeesKeysAndRulesChangedByAnotherWorkstation) {
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    auto elsewhere = [&](const char* text) {
        other.SetLangCmd(text);
        ASSERT_EQ(1, other.ExecProc()) << text;
    };
    auto signatures = [&](long id) {
        return Count("SELECT count(*) FROM OrnQuerySign WHERE QueryID = @ID AND Kind = 0 AND Num = 0", id);
    };
    const struct Road {
        const char* what;
        bool storesState;
    } roads[] = {{"the signing alone", false}, {"the journal's, each order's state stored after it", true}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // As the journal: a signed order is ready to send, or still lacks a right.
        auto signNext = [&](long id) {
            const long rc = SignQuery(id);
            if (rc != 1 || !road.storesState) return rc;
            sQuery q;
            q.ID = id;
            EXPECT_EQ(1, q.Load());
            q.Err.Status = lastError.Status == 28 ? 28 : 17;
            EXPECT_EQ(1, q.Update(0, MainConnection, 1));
            return rc;
        };
        std::vector<long> ids;
        for (int i = 0; i < 6; ++i)
            ids.push_back(Store(jtest::OrderParams(4)));

        ASSERT_EQ(1, signNext(ids[0])) << Cp1251ToUtf8(std::string(message));
        const bool shadowed = road.storesState && !test::OnDatabaseServer();
        if (shadowed) {
            ASSERT_EQ(1, Exec("CREATE TEMP TABLE Officers AS SELECT * FROM main.Officers"));
            ASSERT_EQ(1, Exec("UPDATE temp.Officers SET KeyName = 'NOSUCH'"));
        }
        ASSERT_EQ(1, signNext(ids[1])) << Cp1251ToUtf8(std::string(message));
        if (shadowed) {
            ASSERT_EQ(1, Exec("DROP TABLE temp.Officers"));
        }
        EXPECT_EQ(1, signatures(ids[1]));
        EXPECT_EQ(16, lastError.Status);

        elsewhere("UPDATE Officers SET KeyName = '' WHERE OfficerID = 1"); // withdrawn
        EXPECT_EQ(1, signNext(ids[2]));
        EXPECT_EQ(0, signatures(ids[2])) << "no key: nothing signed";

        elsewhere("UPDATE Officers SET KeyName = 'DEMO' WHERE OfficerID = 1"); // registered again
        ASSERT_EQ(1, signNext(ids[3])) << Cp1251ToUtf8(std::string(message));
        EXPECT_EQ(1, signatures(ids[3]));

        elsewhere("UPDATE Officers SET KeyName = 'NOSUCH' WHERE OfficerID = 1"); // replaced
        EXPECT_NE(1, signNext(ids[4]));
        EXPECT_NE(nullptr, std::strstr(message, "NOSUCH")) << Cp1251ToUtf8(std::string(message));
        EXPECT_EQ(0, signatures(ids[4]));

        elsewhere("UPDATE Officers SET KeyName = 'DEMO' WHERE OfficerID = 1");
        elsewhere("INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 2, 'Вторая')");
        ASSERT_EQ(1, signNext(ids[5])) << Cp1251ToUtf8(std::string(message));
        EXPECT_EQ(28, lastError.Status) << "the right added meanwhile is unsigned";
        elsewhere("DELETE FROM OrnSignRules WHERE QueryType = 9 AND SignRight = 2");
    }
    other.ShutConnection();
}

// A user whose key is not at this workstation (its medium holds another
// user's key) is told so, with where a key is made or brought from, not a
// code; nothing is signed.
TEST_F(Signing, AUserWithoutHisKeyAtThisWorkstationIsToldWhereAKeyComesFrom) {
    ASSERT_EQ(1, test::AdminSql("UPDATE Officers SET KeyName = 'BELOV' WHERE OfficerID = " +
                                std::to_string(inst.officer())));
    const long id = Store(jtest::OrderParams(4));
    EXPECT_EQ(VESPIRAN_KEY_NOT_HERE, SignQuery(id));
    const std::string told = message;
    EXPECT_NE(std::string::npos, told.find("ключа \"BELOV\" нет на этом рабочем месте")) << Cp1251ToUtf8(told);
    EXPECT_NE(std::string::npos, told.find("Генерация ключей криптозащиты")) << Cp1251ToUtf8(told);
    EXPECT_EQ("", StoredSignature(id));
    ASSERT_EQ(1, test::AdminSql("UPDATE Officers SET KeyName = 'DEMO' WHERE OfficerID = " +
                                std::to_string(inst.officer())));
}

TEST_F(Signing, ASignatureIsStoredWholeOrNotAtAll) {
    const long id = Store(jtest::OrderParams(1));
    ASSERT_EQ(1, Exec("CREATE TRIGGER FailSecondPiece BEFORE INSERT ON OrnQuerySign WHEN NEW.Num = 1 "
                      "BEGIN SELECT RAISE(ABORT, 'piece refused'); END"));
    EXPECT_NE(1, SignQuery(id));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuerySign WHERE QueryID = @ID", id));
}

TEST_F(Signing, SendFileFaults) {
    const long id = Store(jtest::OrderParams(1));
    ASSERT_EQ(1, SignQuery(id)) << Cp1251ToUtf8(std::string(message));
    COrnError error;
    auto sendNow = [&] {
        return send(id, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(coding),
                    reinterpret_cast<PFN_JORRINTH_SIGN>(sign), message, &error);
    };
    // A link planted where the file goes is replaced, never followed.
    inst.writeFile("victim.txt", "unchanged");
    const CString path = SendFile(id);
    ASSERT_EQ(0, symlink(orn::path::NativeString(inst.path("victim.txt")).c_str(),
                         orn::path::NativeString(path).c_str()));
    ASSERT_EQ(1, sendNow()) << Cp1251ToUtf8(std::string(message));
    EXPECT_EQ("unchanged", ReadAll(inst.path("victim.txt")));
    struct stat st {};
    ASSERT_EQ(0, lstat(orn::path::NativeString(path).c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));

    // The library's folder gone since the last file is made again, the user's alone.
    const std::string folder = orn::path::NativeString(path.Left(path.ReverseFind('/')));
    ASSERT_TRUE(std::filesystem::remove_all(folder) > 0);
    ASSERT_EQ(1, sendNow()) << Cp1251ToUtf8(std::string(message));
    ASSERT_EQ(0, lstat(orn::path::NativeString(path).c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    ASSERT_EQ(0, stat(folder.c_str(), &st));
    EXPECT_EQ(0u, st.st_mode & 077);

    // A stored block too short for its header is an error, not a file.
    ASSERT_EQ(1, Exec("DELETE FROM OrnQuerySign WHERE QueryID = @ID", id));
    ASSERT_EQ(1, Exec("INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign) "
                      "VALUES (@ID, 0, '', '1', 1, CAST('abc' AS BLOB))",
                      id));
    EXPECT_NE(1, sendNow());
    EXPECT_NE(nullptr, std::strstr(message, "получения подписей под документом"));
    ASSERT_EQ(1, Exec("DELETE FROM OrnQuerySign WHERE QueryID = @ID", id));
    ASSERT_EQ(1, SignQuery(id)) << Cp1251ToUtf8(std::string(message));

    // A service object that answers "done" without a ciphertext writes no file.
    TestService stub;
    stub.stub = true;
    std::remove(orn::path::NativeString(path).c_str());
    EXPECT_NE(1, sendEx(id, stub.AsService(), message, &error));
    EXPECT_EQ(3, error.ErrorType);
    EXPECT_EQ(CString("Ошибка шифрования -1"), CString(message));
    EXPECT_NE(0, access(orn::path::NativeString(path).c_str(), F_OK));
}

TEST_F(Signing, StatePkiFailuresAreFailures) {
    inst.writeFile("Mirvoskan.so", ReadAll(JORRINTH_MIRVOSKAN_MODULE));
    // An installation without the certificate library.
    std::remove(orn::path::NativeString(inst.path("Nolvastre.so")).c_str());
    std::snprintf(GetPassport()->CryptDLL, sizeof GetPassport()->CryptDLL, "%s", "MIRVOSKAN.DLL");
    const long id = Store(jtest::OrderParams(1));
    unsetenv("MIRVOSKAN_KEYID");
    EXPECT_EQ(-1, SignQuery(id));
    EXPECT_NE(nullptr, std::strstr(message, "Невозможно определить идентификатор ключа"));
    setenv("MIRVOSKAN_KEYID", "STATEKEY", 1);
    EXPECT_EQ(-1, SignQuery(id));
    EXPECT_STREQ("Не могу загрузить динамическую библиотеку Nolvastre.dll", message);
    unsetenv("MIRVOSKAN_KEYID");
    EXPECT_EQ("", StoredSignature(id));
}

// The passport's crypto module is a file name of the program folder: a path
// there, even to the program's own module, signs nothing and says which
// setting is refused.
TEST_F(Signing, ACryptoModulePathInThePassportSignsNothing) {
    const CString path = inst.folder() + "/Vespiran.dll";
    std::snprintf(GetPassport()->CryptDLL, sizeof GetPassport()->CryptDLL, "%s", path.GetString());
    const long id = Store(jtest::OrderParams(1));
    EXPECT_EQ(-1, SignQuery(id));
    EXPECT_NE(nullptr, std::strstr(message, "Passport.CryptDLL")) << message;
    EXPECT_EQ("", StoredSignature(id));
}

// A workstation without crypto settings: the crypto service's box says what
// is missing, and the signing adds no box of its own; a failure it has not
// told keeps the signing's message.
TEST_F(Signing, MissingCryptoSettingsAreToldOnce) {
    const std::string settings = inst.dir().read("QNAvest.ini");
    const struct {
        const char* what;
        bool file;
        long rc;
        const char* box;
        const char* message;
    } cases[] = {
        {"no QNAvest.ini", false, VESPIRAN_SETTINGS_TOLD, "не заданы параметры криптозащиты", ""},
        {"no authority's kind", true, 21, nullptr, "Ошибка формирования подписи ключом: \"DEMO\" - 21 !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fn<PFN_LogOff>(vespiran, "LogOff")();
        std::remove(inst.path("QNAvest.ini"));
        if (c.file) {
            inst.dir().write("QNAvest.ini", settings);
            inst.writeIni("QNAvest.ini", "QNAvest", "CA", "");
        }
        ui.boxes.clear();
        const long id = Store(jtest::OrderParams(4));
        EXPECT_EQ(c.rc, SignQuery(id)) << Cp1251ToUtf8(std::string(message));
        EXPECT_EQ(CString(c.message), CString(message));
        ASSERT_EQ(c.box ? 1u : 0u, ui.boxes.size());
        if (c.box) {
            EXPECT_NE(-1, ui.boxes[0].text.Find(c.box)) << Cp1251ToUtf8(ui.boxes[0].text.GetString());
            EXPECT_EQ(CString("Параметры криптозащиты"), ui.boxes[0].caption);
        }
        EXPECT_EQ("", StoredSignature(id));
    }
}

} // namespace
