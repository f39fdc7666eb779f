// The remaining operations of the interface, each on its main path.
#include "fixture.h"

namespace {

using vtest::Crypto;

// The order of the log-ins matters: the officer encrypts, the bank opens and signs, and the
// officer logs in again to check the bank's signature.
TEST_F(Crypto, OwnKeyBase64AndContentCarryingForms) {
    ASSERT_EQ(0, svc.VFN(LogIn)());
    const std::string data = "выписка";

    // Encrypted for the user's own key, without an envelope.
    std::vector<char> out(4096);
    // Set to the buffer's size before the call; afterwards it holds the ciphertext's length, which
    // sizes the buffer for the plaintext.
    int n = static_cast<int>(out.size());
    ASSERT_EQ(0, svc.VFN(CodingOfCurrKey)(data.data(), 7, out.data(), &n)) << Shown(LastError());
    std::vector<char> plain(n);
    int pn = 0;
    ASSERT_EQ(0, svc.VFN(DeCodingOfCurrKey)(out.data(), n, plain.data(), &pn));
    EXPECT_EQ(data, std::string(plain.data(), static_cast<size_t>(pn)));
    std::string noEnvelope(out.data(), static_cast<size_t>(n));
    std::string ignored;
    EXPECT_EQ(-10, Decrypt(noEnvelope + std::string(100, '\0'), ignored)) << "no header";

    // An empty recipient list encrypts for the certificates of the encryption usage (the bank's).
    std::vector<char> env(VESPIRAN_CODING_OUT_SIZE(7));
    int en = 0;
    // The literal is two zero bytes, the written one and its terminator, so the list ends before
    // any name.
    ASSERT_EQ(0, svc.VFN(Coding)("\0", data.data(), 7, env.data(), &en, test::kDemoClient));
    EXPECT_EQ('\0', env[15]) << "no recipient in the header";
    std::string envelope(env.data(), static_cast<size_t>(en));
    std::string back;
    // Being the sender does not help: the envelope was encrypted for the bank's certificate alone,
    // and the officer's folder has no bank key.
    EXPECT_EQ(-2, Decrypt(envelope, back)) << "not for the officer";
    ASSERT_EQ(0, SwitchTo(bank, ca.bank()));
    EXPECT_EQ(0, Decrypt(envelope, back));
    EXPECT_EQ(data, back);

    // Signed with the key in use; the signer named in the info text.
    char info[VESPIRAN_INFO_SIZE] = {};
    std::vector<char> sig(VESPIRAN_SIGN_OUT_SIZE);
    int sn = 0;
    ASSERT_EQ(0, svc.VFN(SignOfCurrKey)(info, data.data(), 7, sig.data(), &sn));
    // The common name as the subject text gives it (quoted: it holds quotes of its own).
    std::string expected =
        "^CN=\"ОАО \"\"Демобанк\"\": обработка документов\"^PUB_KEY_ID=" + ca.bank().keyId + "^";
    // The name contains quotes, so the whole value is quoted and each inner quote doubled.
    EXPECT_EQ(expected, info);
    ASSERT_EQ(0, SwitchTo(officer, ca.officer(1)));
    char checked[VESPIRAN_INFO_SIZE] = {};
    // The officer can check this because SetUp put the bank's certificate in his folder; the
    // bank's key is not needed.
    EXPECT_EQ(0, svc.VFN(CheckSignOfCurrKey)(checked, data.data(), 7, sig.data(), sn));
    EXPECT_EQ(expected, checked);
    // The capitals also take seven bytes, so only the content differs from what was signed.
    EXPECT_EQ(26, svc.VFN(CheckSignOfCurrKey)(checked, "ВЫПИСКА", 7, sig.data(), sn));

    // Base64 forms of the detached and the content-carrying signatures.
    CString text;
    // From here sig and sn hold the officer's signature; the bank's is overwritten.
    ASSERT_EQ(0, svc.VFN(SignBase64)(test::kDemoClient, data.data(), 7, sig.data(), &sn, nullptr, &text, 64));
    char client[VESPIRAN_CLIENT_SIZE] = "DEMO";
    EXPECT_EQ(0, svc.VFN(CheckSignBase64)(client, data.data(), 7, text, 8192));
    // Five characters are one whole group, YWJj, and a stray Z, so the text cannot be decoded in
    // full.
    EXPECT_NE(0, svc.VFN(CheckSignBase64)(client, data.data(), 7, "YWJjZ", 8192));
    // Filled beforehand so that a refused call which cleared or changed the text would show.
    CString untouched = "как было";
    EXPECT_EQ(VESPIRAN_KEY_NOT_HERE, svc.VFN(SignBase64)("OTHER", data.data(), 7, sig.data(), &sn, nullptr, &untouched, 0));
    EXPECT_EQ(CString("как было"), untouched);

    const char* pointer = nullptr;
    char keyId[VESPIRAN_KEYID_SIZE] = {};
    ASSERT_EQ(0, svc.VFN(CAPICOMSignEx)(test::kDemoClient, data.data(), 7, &text, &pointer, keyId));
    EXPECT_EQ(ca.officer(1).keyId, keyId);
    // Compares addresses, not characters: the pointer leads into the text's own buffer, so it is
    // good only while that CString lives unchanged.
    EXPECT_EQ(text.GetString(), pointer);
    std::vector<char> content(8192);
    int cn = 0;
    char signer[VESPIRAN_CLIENT_SIZE] = {}, error[VESPIRAN_CLIENT_SIZE] = {},
         signerKey[VESPIRAN_KEYID_SIZE] = {};
    // No data is passed in: the signed content comes out of the message itself.
    ASSERT_EQ(0, svc.VFN(CAPICOMCheckSignEx)(text, 8192, content.data(), &cn, signer, error, signerKey));
    EXPECT_EQ(data, std::string(content.data(), static_cast<size_t>(cn)));
    EXPECT_EQ(ca.officer(1).keyId, signerKey);
    EXPECT_EQ(-2, svc.VFN(CAPICOMCheckSign)("YWJjZ", 8192, content.data(), &cn, signer, error));
    EXPECT_STREQ("Длина закодированного сообщения в BASE64 не кратна 4.", error);

    // The subject of a key, and every certificate of the service however old.
    char subject[512] = {};
    int size = sizeof subject;
    ASSERT_EQ(0, svc.VFN(GetSubjectByPubKeyID)(ca.officer(1).keyId.c_str(), subject, &size));
    EXPECT_NE(nullptr, std::strstr(subject, "CN=Иванов И. И."));
    EXPECT_NE(nullptr, std::strstr(subject, "OID.2.5.4.4=Иванов"));
    std::vector<sKeyInfo> all;
    EXPECT_EQ(0, svc.VFN(GetListCertAllCurrKey)(all));
    // The two officers' certificates and the bank's, as SetUp installed them.
    EXPECT_EQ(3u, all.size());
}

TEST_F(Crypto, KeyMediumPasswordIsChangedThroughFalmorin) {
    // Both handlers must be in place before ParamDialog runs, since the click on 1022 opens dialog
    // 30601 while this one is still open.
    ui.onDialog(7107, [](test::Dialog& d) {
        d.click(1022); // "Параметры USB-ключа"
        d.click(IDCANCEL);
    });
    const std::string keyId = ca.officer(1).keyId;
    ui.onDialog(30601, [&](test::Dialog& d) {
        d.choose(1002, keyId.c_str());
        d.type(1003, ca.officer(1).password.c_str());
        // The old password goes in first, then the new one twice.
        d.type(1004, "другой-пароль");
        d.type(1005, "другой-пароль");
        d.click(1006);
        d.click(IDCANCEL);
    });
    ui.answer(IDOK);
    svc.VFN(ParamDialog)(nullptr);
    // Stops the test if no message came, as the next line reads the first one.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Пароль ключа изменен."), ui.messages()[0].text);
    // Refuses to go on without authorisation; with IDOK a wrong password gives -5 instead, as in
    // the locked key test.
    ui.answer(IDCANCEL);
    EXPECT_EQ(-2, SwitchTo(officer, ca.officer(1))) << "the old password no longer opens the key";
    // SwitchTo reads only the key's identifier and password, so the other fields may stay empty.
    EXPECT_EQ(0, SwitchTo(officer, test::TestKey{"", "", keyId, "другой-пароль", "", ""}));
}

} // namespace
