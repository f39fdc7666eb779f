// The provider session: loading the provider, log-in choices, log-off.
#include "fixture.h"

namespace {

using vtest::Crypto;

TEST_F(Crypto, ProviderFolderIsJoinedToTheLibraryNameAsWritten) {
    // The session is closed before the setting changes, so the LogIn below cannot rest on one
    // opened earlier.
    svc.VFN(LogOff)();
    // No separator is added: "bin" + "AvCryptMail.dll" names a file that is not there.
    inst.writeIni("QNAvest.ini", "QNAvest", "CryptoPath", "bin");
    // The answer is queued before the call because the message box opens inside LogIn.
    ui.answer(IDOK);
    EXPECT_EQ(21, svc.VFN(LogIn)());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Невозможно загрузить модуль криптозащиты"));
    EXPECT_NE(-1, ui.messages()[0].text.Find("binAvCryptMail.dll"));
    char text[256];
    EXPECT_STREQ("Vespiran.dll : Ошибка при инициализации", svc.VFN(GetErrorText)(21, text, sizeof text));
    // This wording for -2 belongs to the state in which the provider is not loaded, so it is
    // checked right after the failed load.
    EXPECT_STREQ("Ошибка получения информации об ошибке - не загружен модуль AvCryptMail.dll",
                 svc.VFN(GetErrorText)(-2, text, sizeof text));
}

TEST_F(Crypto, FailedLogInOffersToGoOnWithoutAuthorisation) {
    svc.VFN(SetServiceName)(std::string(300, 'Z').c_str());
    // The key's password asked, and not given.
    int asked = 0;
    ui.onDialog(kKeyPasswordDialog, [&](test::Dialog& d) {
        ++asked;
        d.click(IDCANCEL);
    });
    ui.answer(IDOK);
    // The wrong password leads to the key dialog; cancelling that leads to the question box, where
    // IDOK means going on without authorisation and gives -5. Cancelling the box as well would
    // give -2.
    EXPECT_EQ(-5, svc.VFN(LogInExt)(ca.officer(1).keyId.c_str(), "неверный"));
    ASSERT_EQ(1u, ui.messages().size());
    // The name of 300 characters set above appears cut to its first 255.
    EXPECT_EQ(CString("Обработчик запросов: ") + CString(std::string(255, 'Z').c_str()) + ". Сделайте выбор",
              ui.messages()[0].caption);
    EXPECT_EQ(MB_ICONQUESTION, ui.messages()[0].icon());
    EXPECT_EQ(1, asked);
    svc.VFN(SetServiceName)(""); // the shared object outlives the test
    // Without authorisation the certificate operations work; signing does not.
    EXPECT_EQ(1, svc.VFN(CheckCertificate)(test::kDemoClient, nullptr));
    // SignOfCurrKey is passed no capacity, so the buffer must have the full contract size.
    std::vector<char> out(VESPIRAN_SIGN_OUT_SIZE);
    int n = 0;
    EXPECT_EQ(-5, svc.VFN(SignOfCurrKey)(nullptr, "x", 1, out.data(), &n));
    char text[256];
    EXPECT_STREQ("Vespiran.dll : Пользователь выполнил вход без авторизации",
                 svc.VFN(GetErrorText)(-5, text, sizeof text));

    // The settings' key and password are used again after a log-off.
    EXPECT_EQ(0, svc.VFN(LogOff)());
    EXPECT_EQ(0, svc.VFN(LogIn)());
    EXPECT_FALSE(Sign("y").empty());
}

TEST_F(Crypto, AnExpiredCertificateIsListedOnlyWhereExpiredOnesAre) {
    test::IssueOptions old;
    old.commonName = "Старый ключ";
    old.validFromDays = -400;
    // Validity starts 400 days ago and lasts 30, so it ended about 370 days ago.
    old.validDays = 30;
    old.password = "old-password";
    test::TestKey expired = ca.issue(old);
    officer.addKey(expired);
    ASSERT_EQ(0, svc.VFN(LogIn)());
    std::vector<sKeyInfo> valid, all;
    EXPECT_EQ(0, svc.VFN(GetListCert)(valid));
    EXPECT_EQ(0, svc.VFN(GetListCertAllCurrKey)(all));
    auto has = [&](const std::vector<sKeyInfo>& list) {
        for (const auto& r : list)
            if (expired.keyId == r.pubKeyId) return true;
        return false;
    };
    EXPECT_FALSE(has(valid));
    EXPECT_TRUE(has(all));
    char out[VESPIRAN_INFO_SIZE] = {};
    // The negative result still comes with text in out, whereas the struct form below returns 1
    // and puts the same text in the item.
    EXPECT_EQ(-10, svc.VFN(GetStringInfo)(expired.keyId.c_str(), "Validity", out));
    EXPECT_STREQ("Срок действия сертификата истек", out);
    sStringInfoItem item{};
    // The size is the step between items, here 4 + 21 + 256 = 281 bytes because the struct is
    // packed.
    item.size = sizeof item;
    std::strcpy(item.kind, "Validity");
    EXPECT_EQ(1, svc.VFN(GetStringInfoByStruct)(expired.keyId.c_str(), &item, 1));
    EXPECT_STREQ("Срок действия сертификата истек", item.value);
}

} // namespace
