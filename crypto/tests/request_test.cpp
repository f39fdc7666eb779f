// The key cycle: a request made through the exports, the authority's
// certificate for it imported, and the authority's refusal.
#include "fixture.h"
#include "platform/win/path.h"
#include "platform/win/process.h"

namespace {

using vtest::Crypto;

// The provider's own dialog for a new key: the owner's data and the key's password.
void NewKeyDialog(test::Dialog& d, const char* password = "новый-пароль") {
    d.type(1004, password);
    d.type(1005, password);
    d.click(IDOK);
}

TEST_F(Crypto, RequestIsMadeSignedByTheAuthorityAndItsAnswerImported) {
    ui.onDialog(30501, [](test::Dialog& d) { NewKeyDialog(d); });
    CString reqPath = inst.path("new.req");
    const char* name = "CN=Сидорова В. В., O=ООО \"Демо\", CLIENT=DEMO, RIGHTS=2";
    ASSERT_EQ(0, svc.VFN(CreateCertRequest)(name, reqPath)) << Shown(LastError());
    std::string request = inst.dir().read("new.req");
    ASSERT_FALSE(request.empty());

    // The request opens in openssl and verifies, where openssl is installed.
    std::string text;
    DWORD code = 0;
    if (orn::process::Start("openssl",
                            {"req", "-inform", "DER", "-in",
                             orn::path::FromNative(inst.dir().native("new.req")), "-verify", "-noout",
                             "-text"},
                            text, &code)) {
        EXPECT_EQ(0u, code) << text;
        EXPECT_NE(std::string::npos, text.find("verify OK")) << text;
        EXPECT_NE(std::string::npos, text.find("1.3.6.1.4.1.12656.101.2.1")) << text;
        EXPECT_NE(std::string::npos, text.find("1.3.6.1.4.1.12656.101.1.1.2")) << text;
    }

    // Registered with the provider: its key id, and the dates Grendavil reads.
    char keyId[VESPIRAN_KEYID_SIZE] = {};
    ASSERT_EQ(0, svc.VFN(SaveCertRequest)(reqPath, keyId)) << Shown(LastError());
    EXPECT_EQ(40u, std::strlen(keyId));
    sCryptoSystemTime from{}, to{};
    EXPECT_EQ(0, svc.VFN(GetCertRequestAttr)(nullptr, keyId, 0, 0, &from));
    EXPECT_EQ(0, svc.VFN(GetCertRequestAttr)(nullptr, keyId, 1, 0, &to));
    EXPECT_EQ(from.wYear + 2, to.wYear);
    EXPECT_EQ(-1, svc.VFN(GetCertRequestAttr)(nullptr, "NOSUCHKEYIDNOSUCHKEYID", 0, 0, &from));

    // Nothing issued yet.
    CString certPath = inst.path("answer.p7b");
    EXPECT_EQ(-1, svc.VFN(GetCertByPubKeyID)(keyId, certPath));

    // The authority signs it; its answer is imported through the settings' path.
    std::string certificate = ca.issueFromRequest(request);
    inst.writeFile("Mail/answer.p7b", test::TestAuthority::p7b({certificate, ca.certPem()}));
    ASSERT_EQ(0, svc.VFN(ImportPKC7Cert)(inst.path("Mail/answer.p7b"), 1)) << Shown(LastError());
    EXPECT_TRUE(inst.dir().exists("Cert/answer.p7b")) << "kept in the certificate folder";
    EXPECT_FALSE(inst.dir().exists("Mail/answer.p7b")) << "the source goes when asked";

    // The certificate is in the store now: the service writes it out and can log in with the new key.
    ASSERT_EQ(0, svc.VFN(GetCertByPubKeyID)(keyId, certPath)) << Shown(LastError());
    EXPECT_FALSE(inst.dir().read("answer.p7b").empty());
    ASSERT_EQ(0, SwitchTo(officer, test::TestKey{"DEMO", "", keyId, "новый-пароль", "", ""}));
    char info[VESPIRAN_INFO_SIZE] = {};
    EXPECT_EQ(1, svc.VFN(GetStringInfo)(keyId, "Right1_2", info));
    EXPECT_STREQ("2", info);
    EXPECT_EQ(1, svc.VFN(GetStringInfo)(keyId, "FIOSign", info));
    EXPECT_STREQ("Сидорова В. В.", info);
}

TEST_F(Crypto, CancelledAndRefusedRequests) {
    ui.onDialog(30501, [](test::Dialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(-4, svc.VFN(CreateCertRequest)("", inst.path("x.req")));
    EXPECT_EQ(12, svc.VFN(CreateCertRequest)("CN=x", inst.path("no/such/folder/x.req")));
    EXPECT_FALSE(inst.dir().exists("no/such/folder/x.req"));

    // The authority refused a request: a refusal record, shown on import without the provider.
    const std::string refused = "0123456789ABCDEF0123456789ABCDEF01234567";
    officer.deny(refused);
    CString path = inst.path("Cert/refusal.p7b");
    EXPECT_EQ(-3, svc.VFN(GetCertByPubKeyID)(refused.c_str(), path));
    std::string record = inst.dir().read("Cert/refusal.p7b");
    ASSERT_EQ(4096u, record.size());
    EXPECT_EQ(0, record.compare(0, 8, "#DENIED#"));
    EXPECT_EQ(-2, svc.VFN(GetCertByPubKeyIDNoAuto)(refused.c_str(), inst.path("Cert/other.p7b")));
    EXPECT_FALSE(inst.dir().exists("Cert/other.p7b"));
    char text[256] = {};
    svc.VFN(GetErrorText)(-3, text, sizeof text);
    EXPECT_NE(nullptr, std::strstr(text, "В выдаче сертификата отказано"));

    ui.answer(IDOK);
    EXPECT_EQ(0, svc.VFN(ImportPKC7Cert)(path, 0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find(refused.c_str()));
    EXPECT_EQ(CString("Информация"), ui.messages()[0].caption);

    // A stranger's certificate is not taken into the store.
    test::TestAuthority other;
    test::TestKey foreign = other.issue(test::IssueOptions());
    inst.writeFile("Mail/foreign.p7b", test::TestAuthority::p7b({foreign.certPem}));
    EXPECT_EQ(-2, svc.VFN(ImportPKC7Cert)(inst.path("Mail/foreign.p7b"), 0));
    inst.writeFile("Mail/garbage.p7b", "not a certificate");
    EXPECT_EQ(-2, svc.VFN(ImportPKC7Cert)(inst.path("Mail/garbage.p7b"), 0));
}

} // namespace
