// The crypto service as its callers have it: loaded by name from a temporary
// installation, its functions looked up one by one, with the test authority's
// keys on the provider's medium.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crypto/resources.h"
#include "crypto/vespiran.h"
#include "installation.h"
#include "scripted_ui.h"
#include "testpki.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace vtest {

// The module and its exports.
struct Service {
    HMODULE module = nullptr;
    Service() { module = LoadLibrary("Vespiran.dll"); }
    ~Service() {
        if (module) FreeLibrary(module);
    }
    template <class F> F* fn(const char* name) const {
        auto p = reinterpret_cast<F*>(GetProcAddress(module, name));
        if (!p) ADD_FAILURE() << "no export " << name;
        return p;
    }
#define VFN(name) fn<decltype(::name)>(#name)
};

inline std::string Bytes(const void* p, int n) {
    return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
}

// An officer's installation with the bank as a peer, and a second user folder for the bank itself.
class Crypto : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{inst, "officer"};
    test::CryptoUser bank{inst, "bank"};
    Service svc;

    void SetUp() override {
        ASSERT_NE(nullptr, svc.module) << CString(orn::module::LastLoadError()).GetString();
        for (auto* u : {&officer, &bank})
            u->trust(ca);
        officer.addKey(ca.officer(1));
        officer.addKey(ca.officer(3));
        officer.addCertificate(ca.bank().certPem);
        bank.addKey(ca.bank());
        bank.addCertificate(ca.officer(1).certPem);
        bank.addCertificate(ca.officer(2).certPem);
        bank.addCertificate(ca.officer(3).certPem);
        test::WriteCryptoSettings(inst, &ca.officer(1));
        officer.use();
        // Where a log-in's password is refused, the user asked for the key's
        // password gives none, unless a test says otherwise.
        ui.onDialog(kKeyPasswordDialog, [](test::Dialog& d) { d.click(IDCANCEL); });
    }
    void TearDown() override {
        if (svc.module) svc.VFN(LogOff)();
    }

    // Logs the service's process-wide session in as this user's key.
    int SwitchTo(const test::CryptoUser& user, const test::TestKey& key) {
        svc.VFN(LogOff)();
        user.use();
        return svc.VFN(LogInExt)(key.keyId.c_str(), key.password.c_str());
    }

    std::string Sign(const std::string& data, const char* signer = test::kDemoClient) {
        std::vector<char> out(VESPIRAN_SIGN_OUT_SIZE);
        int n = 0;
        int rc = svc.VFN(Sign)(signer, data.data(), static_cast<int>(data.size()), out.data(), &n, nullptr);
        EXPECT_EQ(0, rc) << Shown(LastError());
        return rc ? std::string() : Bytes(out.data(), n);
    }
    std::string Encrypt(const std::string& data, const char* recipient, const char* sender,
                        int* rc = nullptr) {
        std::string list = std::string(recipient) + '\0' + '\0';
        std::vector<char> out(VESPIRAN_CODING_OUT_SIZE(data.size()));
        int n = 0;
        int r =
            svc.VFN(Coding)(list.data(), data.data(), static_cast<int>(data.size()), out.data(), &n, sender);
        if (rc)
            *rc = r;
        else
            EXPECT_EQ(0, r) << Shown(LastError());
        return r ? std::string() : Bytes(out.data(), n);
    }
    int Decrypt(const std::string& envelope, std::string& plain, std::string* sender = nullptr) {
        std::vector<char> out(envelope.size() + 1);
        int n = 0;
        char from[VESPIRAN_SENDER_SIZE] = {}, to[VESPIRAN_RECIPIENT_SIZE] = {};
        int rc = svc.VFN(DeCoding)(nullptr, envelope.data(), static_cast<int>(envelope.size()), out.data(),
                                   &n, nullptr, from, to);
        plain = rc ? std::string() : Bytes(out.data(), n);
        if (sender) *sender = from;
        return rc;
    }
    int Check(const std::string& data, const std::string& signature, const char* client,
              std::string* signerKey = nullptr) {
        char buffer[VESPIRAN_CLIENT_SIZE] = {};
        std::snprintf(buffer, sizeof buffer, "%s", client);
        int rc = svc.VFN(CheckSign)(buffer, data.data(), static_cast<int>(data.size()), signature.data(),
                                    static_cast<int>(signature.size()), nullptr);
        if (signerKey) *signerKey = buffer;
        return rc;
    }
    // CP1251, as the service gives it; Shown() for a failure message.
    std::string LastError(int code = -2) {
        char text[1024] = {};
        svc.VFN(GetErrorText)(code, text, sizeof text);
        return text;
    }
    static std::string Shown(const std::string& cp1251) { return Cp1251ToUtf8(cp1251); }
    std::string ReadLog(const char* name) { return inst.dir().read(name); }
};

} // namespace vtest
