// Passport, bank settings, editions, divisions and client information.
#include "passport.h"

#include "bankanalytic.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "plugtest.h"
#include "testing/envvar.h"
#include "testing/tempdir.h"
#include "pluginlib/secret.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

namespace {

// Drives the passport code against a test database and a test profile: the record itself, the mail
// password, bank settings, the denomination date, bank and division lookup and client information.
// A mail password has two stored copies, one in the Passport row and one in the profile under this
// section, and the password tests change either one to see which LoadPassport uses. The fixture
// saves the global passport and puts it back, since several tests write into it. The last test
// takes the protecting functions by themselves, with installations of its own.
const CString kMailSection = "SMTP_POP3\\DEMO";

class PassportData : public plugtest::Db {
protected:
    void SetUp() override {
        Db::SetUp();
        saved = *GetPassport();
        // The tests read settings such as "01.07.2016" as dates, so day, month, year with dots has
        // to be in force before they run.
        Date::SetFormat(DATE_DDMMYYYY);
        Date::SetSeparator('.');
    }
    // Undoes SetUp in reverse: the global record goes back first, then the base fixture goes down.
    void TearDown() override {
        *GetPassport() = saved;
        Db::TearDown();
    }
    // Reads the column directly and not through LoadPassport, so a protected password comes back
    // still protected. A NULL column and a missing row both give an empty string.
    std::string StoredPassword() {
        auto rows = Column("SELECT coalesce(MailPassword, '') FROM Passport WHERE PassportNo = 1");
        return rows.empty() ? std::string() : rows[0];
    }
    // The key lies beside the profile: "/a/b/profile.ini" gives "/a/b/secret.key". The path must
    // hold a "/", because without one rfind gives npos and the whole path is kept.
    std::string KeyFile() {
        std::string profile(orn::profile::FilePath().GetString());
        return profile.substr(0, profile.rfind('/')) + "/secret.key";
    }
    Passport saved;
    plugtest::RecordingUi ui;
};

TEST_F(PassportData, MailPasswordIsStoredProtectedAndLoadsInTheClear) {
    Passport p;
    ASSERT_EQ(1, LoadPassport(&p, nullptr));
    EXPECT_STREQ("ООО \"Демо\"", p.NameFirma);
    EXPECT_EQ(795, GetGlobalData()->MFO);
    std::strcpy(p.MailPassword, "Пароль-123");
    ASSERT_EQ(1, UpdatePassport(&p));

    std::string stored = StoredPassword();
    // rfind with position 0 can match at the start alone, so this tests for a prefix. On failure
    // five characters are printed, the length of "enc1:", which keeps a password stored in clear
    // out of the log.
    EXPECT_EQ(0u, stored.rfind("enc1:", 0)) << "stored as: " << stored.substr(0, 5);
    // The whole clear text: a short piece of it may turn up in the random ciphertext's letters.
    EXPECT_EQ(std::string::npos, stored.find("Пароль-123"));
    struct stat st {};
    ASSERT_EQ(0, stat(KeyFile().c_str(), &st));
    // The mask drops the file type bits from st_mode; what is left must be read and write for the
    // owner and nothing for others.
    EXPECT_EQ(0600u, st.st_mode & 0777);

    Passport back;
    ASSERT_EQ(1, LoadPassport(&back, nullptr));
    EXPECT_STREQ("Пароль-123", back.MailPassword);

    // Stored twice, the same password gives two different texts.
    ASSERT_EQ(1, UpdatePassport(&back));
    EXPECT_NE(stored, StoredPassword());
}

TEST_F(PassportData, OlderClearPasswordStillLoadsAndAChangedOneIsNotTrusted) {
    // Written past UpdatePassport, the text has no "enc1:" prefix, and a column value without it
    // is loaded as it stands.
    ASSERT_EQ(1, Exec("UPDATE Passport SET MailPassword = 'old-clear' WHERE PassportNo = 1"));
    Passport p;
    ASSERT_EQ(1, LoadPassport(&p, nullptr));
    EXPECT_STREQ("old-clear", p.MailPassword);

    std::strcpy(p.MailPassword, "secret");
    ASSERT_EQ(1, UpdatePassport(&p));
    std::string stored = StoredPassword();
    // A character well inside the text (the last ones may carry padding bits only).
    stored[10] = stored[10] == 'A' ? 'B' : 'A';
    sql->SetLangCmd("UPDATE Passport SET MailPassword = @P WHERE PassportNo = 1");
    sql->SetParam("@P", stored.c_str());
    ASSERT_EQ(1, sql->ExecProc());
    // The profile's copy changed the same way, and then a clear one put there by hand.
    std::string own = orn::profile::GetString(kMailSection, "MailPassword", "").GetString();
    ASSERT_EQ(0u, own.rfind("enc1:", 0));
    own[10] = own[10] == 'A' ? 'B' : 'A';
    // Both copies must be spoiled, as a good one in the profile would still serve. Index 10 is the
    // sixth character after the five of "enc1:", and swapping A and B is sure to change it. Clear
    // text is refused here although the column's was accepted above, and the load still returns 1
    // with an empty password.
    for (const std::string& kept : {own, std::string("clear^by-hand")}) {
        SCOPED_TRACE(kept);
        orn::profile::WriteString(kMailSection, "MailPassword", kept.c_str());
        Passport back;
        ASSERT_EQ(1, LoadPassport(&back, nullptr));
        EXPECT_STREQ("", back.MailPassword);
    }
}

// An office's workstations share the passport, each user's profile has a key
// of its own: the mail password is kept for each profile that sets it, the
// passport's copy serving where none is kept and staying the first
// workstation's.
TEST_F(PassportData, EveryWorkstationKeepsItsOwnMailPassword) {
    Passport first;
    ASSERT_EQ(1, LoadPassport(&first, nullptr));
    std::strcpy(first.MailPassword, "box^first-pass");
    ASSERT_EQ(1, UpdatePassport(&first));
    const std::string firstStored = StoredPassword();

    // One workstation of old: no copy of the profile's, the passport's serves.
    orn::profile::WriteString(kMailSection, "MailPassword", "");
    Passport one;
    // With the profile's entry empty the load turns to the column, which was protected with this
    // same profile's key and so still opens.
    ASSERT_EQ(1, LoadPassport(&one, nullptr));
    EXPECT_STREQ("box^first-pass", one.MailPassword);

    {
        test::TempDir other("orn-ws2");
        const auto was = test::Env("ORN_PROFILE");
        // Moving the profile also moves the key, which is kept in the profile's folder. From here
        // to the restoring call the code acts as another workstation on the same database.
        test::PutEnv("ORN_PROFILE", other.native("profile.ini"));
        // The second workstation reads none.
        Passport second;
        // A column text this key cannot open is no failure of the load: the rest of the passport
        // is there and the password is empty.
        ASSERT_EQ(1, LoadPassport(&second, nullptr));
        EXPECT_STREQ("", second.MailPassword);
        EXPECT_FALSE(HasMailPassword(second));
        // Its user sets it: kept for his profile, protected; the passport's copy stays the first's.
        std::strcpy(second.MailPassword, "box^second-pass");
        ASSERT_EQ(1, UpdatePassport(&second));
        // The update wrote the new password to the second profile and left the column alone, since
        // overwriting it would lock the first workstation out of its fallback copy.
        EXPECT_EQ(firstStored, StoredPassword());
        EXPECT_EQ(std::string::npos, other.read("profile.ini").find("second-pass"));
        Passport again;
        ASSERT_EQ(1, LoadPassport(&again, nullptr));
        EXPECT_STREQ("box^second-pass", again.MailPassword);
        // Put back while the other folder still exists, so that the loads below use the first
        // profile and its key again.
        test::PutEnv("ORN_PROFILE", was);
    }
    // The first workstation still reads its own.
    Passport back;
    ASSERT_EQ(1, LoadPassport(&back, nullptr));
    EXPECT_STREQ("box^first-pass", back.MailPassword);
    // And where it sets another, both its copies take it.
    std::strcpy(back.MailPassword, "box^new-pass");
    ASSERT_EQ(1, UpdatePassport(&back));
    EXPECT_NE(firstStored, StoredPassword());
    // Emptying the profile's copy once more forces the load to the column, which shows that the
    // last update changed it too.
    orn::profile::WriteString(kMailSection, "MailPassword", "");
    ASSERT_EQ(1, LoadPassport(&one, nullptr));
    EXPECT_STREQ("box^new-pass", one.MailPassword);
}

TEST(MailPassword, APasswordIsWhatFollowsTheCaretOrTheWholeField) {
    const struct {
        const char* field;
        bool has;
    } cases[] = {{"", false}, {"box^", false}, {"^", false}, {"box^p", true}, {"alone", true}, {"^p", true}};
    // "box^" has a caret with nothing after it and so no password; "alone" has no caret, and the
    // whole field counts.
    for (const auto& c : cases) {
        Passport p;
        std::strcpy(p.MailPassword, c.field);
        EXPECT_EQ(c.has, HasMailPassword(p)) << c.field;
    }
}

TEST_F(PassportData, LoadingFixesTheNameAndTaxpayerNumber) {
    ASSERT_EQ(
        1, Exec("UPDATE Passport SET NameFirma = ' ', UNN = '', TaxNumber = 190000033 WHERE PassportNo = 1"));
    Passport p;
    // A name of blanks loads as an empty one, and an empty UNN is filled with the digits of the
    // numeric TaxNumber.
    ASSERT_EQ(1, LoadPassport(&p, nullptr));
    EXPECT_STREQ("", p.NameFirma);
    EXPECT_STREQ("190000033", p.UNN);
}

TEST_F(PassportData, BankSettingsAndDenomination) {
    char text[252];
    EXPECT_EQ(1, GetBankSetting(27, text, nullptr));
    EXPECT_STREQ("01.07.2016", text);
    EXPECT_EQ(0, GetBankSetting(12345, text, nullptr));
    // The buffer still held "01.07.2016" from the call before, so a setting that is not found has
    // to clear it.
    EXPECT_STREQ("", text);

    // A setting written is the setting read, new or changed.
    SetBankSetting(40, "Новое значение", nullptr);
    EXPECT_EQ(1, GetBankSetting(40, text, nullptr));
    EXPECT_STREQ("Новое значение", text);
    SaveSystemSetting(40, "2", nullptr);
    EXPECT_EQ(1, GetBankSetting(40, text, nullptr));
    EXPECT_STREQ("2", text);

    Date date(0L);
    // The date is an output: it goes in as 0 and comes back as 1 July 2016, taken from setting 27.
    EXPECT_EQ(1, IsDenomination(date, nullptr));
    EXPECT_EQ(Date(1, 7, 2016), date);
    EXPECT_EQ(1, IsDenomination(nullptr));

    // A setting that is no date is not in force.
    ASSERT_EQ(1, Exec("UPDATE AnalyticCodes SET AnalyticName = 'когда-нибудь' WHERE AnalyticType = 810 AND "
                      "AnalyticCode = 27"));
    // The date still holds 1 July 2016 here, so the function must reset it to 0 when the text does
    // not parse. The direct UPDATE takes effect at once, without a reload.
    EXPECT_EQ(0, GetDenominationDate(date, nullptr));
    EXPECT_EQ(Date(0L), date);
    // A closed setting is not read at all.
    ASSERT_EQ(
        1,
        Exec("UPDATE AnalyticCodes SET AnalyticName = '01.01.2000', IsOpen = 0 WHERE AnalyticType = 810 AND "
             "AnalyticCode = 27"));
    // 01.01.2000 is a valid date long past, so the 0 can come from IsOpen alone.
    EXPECT_EQ(0, IsDenomination(nullptr));
}

TEST_F(PassportData, TaxpayerNumbersEditionsAndDivisions) {
    EXPECT_EQ(0, CheckUNN("000000000", nullptr));
    EXPECT_EQ(1, CheckUNN("190000020", nullptr));
    EXPECT_EQ(0, CheckUNN("19000000", nullptr));

    EXPECT_EQ(5, GetBankNoByName("ОАО «Демобанк», г. Минск"));
    EXPECT_EQ(0, GetBankNoByName("Другой банк"));
    EXPECT_EQ(10, GetBankNoByCode(270));
    EXPECT_EQ(0, GetBankNoByCode(999));
    // With a name that matches no bank the number follows the last three digits of the MFO:
    // 153001999 gives code 999 and bank 0, 153001795 gives code 795 and bank 5.
    std::strcpy(GetPassport()->BankName, "Неизвестный");
    GetPassport()->MFO = 153001999;
    EXPECT_EQ(0, GetBankNo());
    GetPassport()->MFO = 153001795;
    EXPECT_EQ(5, GetBankNo());
    EXPECT_TRUE(IsBankOfGroup(17));
    EXPECT_FALSE(IsBankOfGroup(7));

    CString name, code;
    EXPECT_EQ(1, SelectBankDivision("", name, code, 0));
    EXPECT_EQ(CString("795"), code);
    GetPassport()->MFO = 153001288;
    // The code is 153001288 without its leading digits, 288. It is filled in even though the
    // result is not 1, and the name is emptied, so a caller must look at the result before using
    // them.
    EXPECT_NE(1, SelectBankDivision("", name, code, 0));
    EXPECT_EQ(CString("288"), code);
    EXPECT_TRUE(name.IsEmpty());
    // A division given by the caller is joined to the bank's code with a hyphen.
    SelectBankDivision("17", name, code, 0);
    EXPECT_EQ(CString("288-17"), code);

    EXPECT_EQ(1, IsSpecialBalanceIBAN(IBAN("BY86DEMO38190000000000000933")));
    EXPECT_EQ(0, IsSpecialBalanceIBAN(IBAN("BY20DEMO30120012345678900933")));
}

TEST_F(PassportData, BankRecordWithItsBic) {
    sBankAnalytic bank;
    // The record is both key and result: type and code go in, the name and BIC come back in the
    // same structure.
    bank.AnalyticType = 3;
    bank.AnalyticCode = 795;
    ASSERT_EQ(1, SelectBankAnalytic(bank, 0, nullptr));
    EXPECT_STREQ("DEMOBY2X", bank.BIC);
    EXPECT_STREQ("ОАО \"Демобанк\"", bank.AnalyticName);
}

TEST_F(PassportData, UpgradeFolder) {
    CString folder = orn::path::ProgramFolder();
    EXPECT_EQ(folder + "\\Upgrades\\", CString(GetUpgradeDir()));
    inst.writeIni("OrnClient.ini", "UpgradeDir", "UpgradeDir", "/srv/upgrades");
    // The setting is picked up by the next call, and a closing backslash is added where the value
    // has none.
    EXPECT_EQ(CString("/srv/upgrades\\"), CString(GetUpgradeDir()));
}

TEST_F(PassportData, ClientInformationParameters) {
    Passport p;
    // GetClientInfoParams is handed no passport, so the loaded record is copied into the global
    // one first.
    ASSERT_EQ(1, LoadPassport(&p, nullptr));
    *GetPassport() = p;
    std::vector<sInputParam> params;
    params.emplace_back(0, 0, "Version", "2");
    params.emplace_back(0, 0, "_Face1", "старое");
    // Names already in the list are not added twice: "Version" keeps the caller's "2", "_Face1" is
    // overwritten in place, and eight more make ten.
    GetClientInfoParams(params, 9, nullptr, nullptr);
    EXPECT_EQ(10u, params.size());
    EXPECT_EQ(CString("2"), params[0].Value);
    EXPECT_EQ(CString("Иванов И. И."), params[1].Value);

    std::vector<sInputParam> other;
    Account account(3012, 12345678, 9);
    GetClientInfoParams(other, 25, &account, nullptr);
    ASSERT_EQ(12u, other.size());
    auto value = [&](const char* name) {
        for (const auto& p : other)
            if (std::strcmp(p.Name, name) == 0) return p.Value;
        return CString("<none>");
    };
    EXPECT_EQ(CString("Директор"), value("_AppFace1"));
    EXPECT_EQ(CString("Главный бухгалтер"), value("_AppFace2"));
    EXPECT_EQ(CString("795"), value("_CBU"));
    EXPECT_EQ(CString("ООО \"Демо\""), value("Name"));
    EXPECT_EQ(CString("190000020"), value("UNN"));
    // This list came in empty, so Version gets its default "1" instead of a caller's value.
    EXPECT_EQ(CString("1"), value("Version"));
}

} // namespace

TEST(Secret, ProtectedTextsNeedTheirKey) {
    test::Installation inst;
    std::string a, b, back;
    ASSERT_TRUE(orn::plug::ProtectSecret("абв", a));
    EXPECT_TRUE(orn::plug::UnprotectSecret(a, back));
    EXPECT_EQ("абв", back);
    ASSERT_TRUE(orn::plug::ProtectSecret("", b));
    EXPECT_TRUE(orn::plug::UnprotectSecret(b, back));
    EXPECT_EQ("", back);
    // The prefix is right but the rest is no protected text, and that is reported by the result.
    EXPECT_FALSE(orn::plug::UnprotectSecret("enc1:!!!!", back));
    {
        // Another user's installation has another key.
        test::Installation other;
        EXPECT_FALSE(orn::plug::UnprotectSecret(a, back));
        // A profile in a folder that does not exist yet gets its folder.
        std::string profile = std::string(other.folder().GetString()) + "/deep/er/profile.ini";
        const char* saved = std::getenv("ORN_PROFILE");
        // Copied at once, because setenv may invalidate the pointer getenv returned.
        std::string keep = saved ? saved : "";
        setenv("ORN_PROFILE", profile.c_str(), 1);
        // Protecting needs a key, so this call creates the missing folders and writes secret.key
        // in the last of them.
        EXPECT_TRUE(orn::plug::ProtectSecret("x", b));
        struct stat st {};
        EXPECT_EQ(0, stat((std::string(other.folder().GetString()) + "/deep/er/secret.key").c_str(), &st));
        setenv("ORN_PROFILE", keep.c_str(), 1);
    }
}
