// The settings, their dialog and the protected log-in password.
#include <sys/stat.h>

#include "fixture.h"
#include "platform/secret/secret.h"
#include "platform/win/ini.h"
#include "platform/win/profile.h"

namespace {

using vtest::Crypto;

std::string Ini(test::Installation& inst, const char* section, const char* key) {
    char value[1024] = {};
    GetPrivateProfileString(section, key, "", value, sizeof value, inst.path("QNAvest.ini"));
    return value;
}

TEST_F(Crypto, SettingsDialogIsFilledAndReadBack) {
    ASSERT_EQ(0, svc.VFN(LogIn)()); // the folders of the settings exist from now on
    // The user types the folders, keeps the provider kind for himself, takes the current key.
    ui.onDialog(7107, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Параметры криптозащиты"), d.caption());
        d.retype(1000, inst.path("new.log"));
        d.retype(1002, "Requests\\");
        d.choose(1010, "MS");
        d.check(1017);
        d.click(1021); // "Текущий"
        EXPECT_EQ(CString(ca.officer(1).keyId.c_str()), d.text(1011));
        EXPECT_EQ(1, d.checked(1020));
        d.click(IDOK);
    });
    ui.answer(IDYES); // the request folder does not exist yet: make it
    svc.VFN(ParamDialog)(nullptr);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Requests\\"));
    EXPECT_EQ(CString("Вопрос"), ui.messages()[0].caption);
    EXPECT_TRUE(inst.dir().exists("Requests"));

    // Read back as the service reads it: the file for shared values, the profile for local ones.
    EXPECT_EQ(inst.path("new.log").GetString(), Ini(inst, "QNAvest", "LogFileName"));
    EXPECT_EQ("Requests\\", Ini(inst, "PROCESS", "REQ"));
    auto param = svc.VFN(GetAvestCryptoParam);
    CString value;
    int local = -1;
    EXPECT_EQ(1, param("QNAvest", "CA", "", &value, inst.path("QNAvest.ini"), &local));
    EXPECT_EQ(CString("MS"), value);
    EXPECT_EQ(1, local);
    EXPECT_EQ("Avest", Ini(inst, "QNAvest", "CA")) << "the shared file keeps its own value";
    param("LOGIN", "PUB_KEY_ID", "", &value, inst.path("QNAvest.ini"), &local);
    EXPECT_EQ(CString(ca.officer(1).keyId.c_str()), value);
    EXPECT_EQ(1, local);
    // The password went back protected, never in the clear.
    param("LOGIN", "PASSWORD", "", &value, inst.path("QNAvest.ini"), &local);
    EXPECT_EQ(0, value.Find("enc1:"));
    EXPECT_EQ(std::string::npos, inst.dir().read("QNAvest.ini").find(ca.officer(1).password));
    EXPECT_EQ(std::string::npos, inst.dir().read("profile.ini").find(ca.officer(1).password));
}

TEST_F(Crypto, SettingsDialogRefusesAnEmptyLogAndCancelSavesNothing) {
    std::string before = inst.dir().read("QNAvest.ini");
    ui.onDialog(7107, [](test::Dialog& d) {
        d.focus(1000);
        d.press(VK_HOME);
        d.press(VK_END, test::Shift);
        d.press(VK_DELETE);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(1000, d.focusId());
        d.click(IDCANCEL);
    });
    ui.answer(IDOK);
    EXPECT_EQ(1, svc.VFN(GenKey)(nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Необходимо заполнить поле \"Лог-файл\"."), ui.messages()[0].text);
    EXPECT_EQ(before, inst.dir().read("QNAvest.ini"));
}

// The log-in password: a plain value is used once and kept protected; a
// protected value that does not decrypt is never a password; no log holds it.
TEST_F(Crypto, LoginPasswordIsKeptProtectedAndNeverLogged) {
    const std::string password = ca.officer(1).password;
    ASSERT_EQ(password, Ini(inst, "LOGIN", "PASSWORD")) << "an administrator's plain value";
    ASSERT_EQ(0, svc.VFN(LogIn)()) << Shown(LastError());
    std::string stored = Ini(inst, "LOGIN", "PASSWORD");
    EXPECT_EQ(0u, stored.rfind("enc1:", 0)) << stored;
    std::string sig = Sign("x");
    EXPECT_FALSE(sig.empty());

    // Logged in again from the protected value.
    svc.VFN(LogOff)();
    EXPECT_EQ(0, svc.VFN(LogIn)());
    EXPECT_FALSE(Sign("y").empty());

    // Without the key file the stored value cannot be read: it is not tried
    // as a password; the user is asked for it instead, and cancelling leaves
    // the question of going on without authorisation.
    svc.VFN(LogOff)();
    ASSERT_EQ(0, std::remove(orn::secret::SecretKeyPath().c_str()));
    std::vector<std::string> prompts;
    ui.onDialog(kKeyPasswordDialog, [&](test::Dialog& d) {
        prompts.push_back(d.text(kKeyPasswordText).GetString());
        d.click(IDCANCEL);
    });
    ui.answer(IDCANCEL);
    EXPECT_EQ(-2, svc.VFN(LogIn)());
    ASSERT_EQ(1u, prompts.size());
    EXPECT_NE(std::string::npos, prompts[0].find("прочитать нельзя")) << Shown(prompts[0]);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Не удалось выполнить авторизацию"));
    EXPECT_NE(std::string::npos, ReadLog("crypto.log").find("не используется"));
    EXPECT_FALSE(inst.dir().exists("secret.key")) << "reading makes no new key";

    // A wrong password is asked again; the right one logs in and is kept
    // protected for this profile, so that the next log-in asks nothing.
    ui.clearMessages();
    prompts.clear();
    ui.onDialog(kKeyPasswordDialog, [&](test::Dialog& d) {
        prompts.push_back(d.text(kKeyPasswordText).GetString());
        d.type(kKeyPasswordEdit, prompts.size() == 1 ? "не тот" : password.c_str());
        d.click(IDOK);
    });
    EXPECT_EQ(0, svc.VFN(LogIn)()) << Shown(LastError());
    ASSERT_EQ(2u, prompts.size());
    EXPECT_NE(std::string::npos, prompts[1].find("Неверный пароль ключа")) << Shown(prompts[1]);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(Sign("z").empty());
    const std::string again = Ini(inst, "LOGIN", "PASSWORD");
    EXPECT_EQ(0u, again.rfind("enc1:", 0));
    EXPECT_NE(stored, again);
    svc.VFN(LogOff)();
    prompts.clear();
    EXPECT_EQ(0, svc.VFN(LogIn)());
    EXPECT_TRUE(prompts.empty()) << "the password kept anew is read";

    for (const char* log : {"crypto.log", "crypto-debug.log", "error.log"}) {
        std::string text = ReadLog(log);
        EXPECT_EQ(std::string::npos, text.find(password)) << log;
        EXPECT_EQ(std::string::npos, text.find(stored.substr(5, 12))) << log;
        EXPECT_EQ(std::string::npos, text.find(again.substr(5, 12))) << log;
    }
}

// A workstation whose folder has no crypto settings: signing says so in the
// user's words, naming the file and where the settings come from; one whose
// settings lack the log file names that field.
TEST_F(Crypto, SigningWithoutSettingsSaysWhatIsMissing) {
    svc.VFN(LogOff)();
    const std::string settings = inst.dir().read("QNAvest.ini");
    ASSERT_EQ(0, std::remove(inst.path("QNAvest.ini")));
    std::vector<char> out(VESPIRAN_SIGN_OUT_SIZE);
    int n = 0;
    ui.answer(IDOK);
    EXPECT_NE(0, svc.VFN(Sign)(test::kDemoClient, "x", 1, out.data(), &n, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    const CString said = ui.messages()[0].text;
    EXPECT_EQ(CString("Параметры криптозащиты"), ui.messages()[0].caption);
    for (const char* part :
         {"не заданы параметры криптозащиты", "QNAvest.ini", "носитель ключа", "\"Параметры криптозащиты\""})
        EXPECT_NE(-1, said.Find(part)) << Shown(said.GetString()) << " lacks " << Shown(part);
    EXPECT_EQ(-1, said.Find("LogFileName")) << Shown(said.GetString());

    ui.clearMessages();
    inst.dir().write("QNAvest.ini", settings);
    inst.writeIni("QNAvest.ini", "QNAvest", "LogFileName", "");
    ui.answer(IDOK);
    EXPECT_NE(0, svc.VFN(Sign)(test::kDemoClient, "x", 1, out.data(), &n, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("не задан лог-файл"))
        << Shown(ui.messages()[0].text.GetString());
}

TEST(SecretStore, RefusesAKeyFileOthersCanRead) {
    test::Installation inst;
    std::string stored, back;
    ASSERT_TRUE(orn::secret::ProtectSecret("пароль", stored));
    std::string key = orn::secret::SecretKeyPath();
    struct stat st {};
    ASSERT_EQ(0, stat(key.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);

    for (mode_t loose : {0644, 0660, 0604}) {
        ASSERT_EQ(0, chmod(key.c_str(), loose));
        EXPECT_FALSE(orn::secret::UnprotectSecret(stored, back)) << std::oct << loose;
        EXPECT_NE(std::string::npos, orn::secret::SecretError().find("chmod 600"));
        std::string again;
        EXPECT_FALSE(orn::secret::ProtectSecret("x", again));
    }
    ASSERT_EQ(0, chmod(key.c_str(), 0600));
    EXPECT_TRUE(orn::secret::UnprotectSecret(stored, back));
    EXPECT_EQ("пароль", back);
    EXPECT_TRUE(orn::secret::SecretError().empty());

    // No key at all: the protected value cannot be read, and no key is made for it.
    ASSERT_EQ(0, std::remove(key.c_str()));
    EXPECT_FALSE(orn::secret::UnprotectSecret(stored, back));
    EXPECT_NE(std::string::npos, orn::secret::SecretError().find("не найден"));
    EXPECT_NE(0, stat(key.c_str(), &st));
    // A plain value reads as it stands.
    EXPECT_TRUE(orn::secret::UnprotectSecret("plain", back));
    EXPECT_EQ("plain", back);
}

TEST_F(Crypto, CheckSettingsNamesTheLastMissingSetting) {
    auto check = svc.VFN(CheckSettings);
    EXPECT_EQ(0, check());
    struct Case {
        const char* section;
        const char* key;
        int result;
    } cases[] = {{"QNAvest", "CA", 3}, {"PROCESS", "CERT", 5}, {"QNAvest", "LogFileName", 5}};
    // Every check runs; the last one that fails is the answer.
    for (const auto& c : cases) {
        inst.writeIni("QNAvest.ini", c.section, c.key, "");
        EXPECT_EQ(c.result, check()) << c.key;
    }
    inst.writeIni("QNAvest.ini", "QNAvest", "CryptoPath", "nowhere\\");
    EXPECT_EQ(5, check());
}

} // namespace

namespace {

// The dialog's import: the operation answers 0 for success, and the dialog says so.
using vtest::Crypto;

TEST_F(Crypto, SettingsDialogImportsACertificateAndSaysSo) {
    inst.writeFile("Mail/officer2.p7b", test::TestAuthority::p7b({ca.officer(2).certPem}));
    ui.onDialog(7107, [](test::Dialog& d) {
        d.click(1006);
        d.click(IDCANCEL);
    });
    ui.answerFile(inst.path("Mail/officer2.p7b"));
    ui.answer(IDOK);
    svc.VFN(ParamDialog)(nullptr);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Сертификат успешно проимпортирован"), ui.messages()[0].text);
    char info[VESPIRAN_INFO_SIZE] = {};
    EXPECT_EQ(1, svc.VFN(GetStringInfo)(ca.officer(2).keyId.c_str(), "FIOSign", info));
    EXPECT_STREQ("Петрова Анна Андреевна", info);
}

} // namespace
