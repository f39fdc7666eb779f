/*
 * Brings one demo officer's signing set-up and the installation's mail settings into a
 * workstation's folder and into the profile that ORN_PROFILE or its default names. The work runs
 * in three stages: check the arguments and folders, read everything from the demo under its own
 * profiles, then write to the workstation and the receiving profile. The current profile is
 * process-wide state, switched through the environment while reading and restored before the
 * writes. That order matters because secrets are unprotected under the profile that kept them and
 * protected again under the one that receives them.
 */
#include "workstation.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "pki.h"
#include "setup.h"
#include "pluginlib/passport.h"
#include "platform/secret/secret.h"
#include "platform/win/ini.h"
#include "platform/win/privacy.h"
#include "platform/win/profile.h"

namespace demobank {

namespace fs = std::filesystem;

namespace {

// The demo organisation's sections of a user's profile that the exchange and
// the signature checks read.
const CString kMailSection = CString("SMTP_POP3\\") + kDemoClient;
const CString kCryptoSection = CString("Vespiran\\") + kDemoClient;
// The keys are split by type, since texts and numbers are carried differently: a text is written
// only if it is not empty, a number always. A key added to either list is carried over with no
// other change.
constexpr const char* kMailTexts[] = {"EMailClient", "EMailBank", "SMTP", "POP3"};
constexpr const char* kMailNumbers[] = {"SMTPPort",          "POP3Port",          "IsUseRAS",
                                        "IsLocalMailFolder", "SignedAnswerLines", "LogType"};

// A missing file, section or key gives an empty string, which the callers take as "not kept". The
// buffer limits a value to 2047 characters.
std::string IniValue(const fs::path& ini, const char* section, const char* key) {
    char value[2048] = {};
    GetPrivateProfileString(section, key, "", value, sizeof value, ini.string().c_str());
    return value;
}

// The profile the program of this environment reads, for a while another's.
class ProfileSwitch {
public:
    // The environment belongs to the whole process, so nested switches must end in reverse order,
    // and no other thread should be using the profile meanwhile. The destructor restores the old
    // value also when an exception leaves the block.
    explicit ProfileSwitch(const std::string& path) {
        if (const char* was = std::getenv("ORN_PROFILE")) m_was = was, m_had = true;
        ::setenv("ORN_PROFILE", path.c_str(), 1);
    }
    ~ProfileSwitch() {
        if (m_had)
            ::setenv("ORN_PROFILE", m_was.c_str(), 1);
        else
            ::unsetenv("ORN_PROFILE");
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ProfileSwitch(const ProfileSwitch&) = delete;
    ProfileSwitch& operator=(const ProfileSwitch&) = delete;

private:
    std::string m_was;
    // Tells a variable that was unset from one set to an empty string, so that the destructor
    // brings back exactly what was there.
    bool m_had = false;
};

// Copies a folder's tree: folders for the user alone, each file made anew.
void CopyTree(const fs::path& from, const fs::path& to, unsigned mode) {
    // The mode given applies to files alone; folders are private at every level, whatever the
    // mode.
    if (!orn::privacy::MakePrivateFolder(to.string())) throw std::runtime_error("cannot make " + to.string());
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        // This test has to come first: is_directory and is_regular_file follow links and would
        // answer for the link's target.
        if (entry.is_symlink()) continue; // a medium holds files, never links to follow
        if (entry.is_directory()) {
            CopyTree(entry.path(), target, mode);
        } else if (entry.is_regular_file()) {
            std::string bytes;
            if (!ReadWholeFile(entry.path().string(), bytes))
                throw std::runtime_error("cannot read " + entry.path().string());
            WriteNewFile(target.string(), bytes, mode);
        }
    }
}

} // namespace

std::string BringCryptoSettings(const std::string& demoFolder, const std::string& workstation,
                                long officer) {
    // Made absolute because paths built from it are written into QNAvest.ini and the profile,
    // where they must hold whatever folder a program is started from.
    const fs::path client = fs::path(demoFolder) / "client", folder = fs::absolute(workstation);
    const fs::path settings = client / "QNAvest.ini";
    // The officer and both folders are checked before anything is written, so a refusal, such as
    // for officer 3, leaves the workstation and the profile as they were.
    if (officer != 1 && officer != kSecondSignerOfficer)
        throw std::runtime_error("the demo has no officer " + std::to_string(officer) + " (its officers are 1 and " +
                                 std::to_string(kSecondSignerOfficer) + ")");
    const bool second = officer == kSecondSignerOfficer;
    // Where the officer's key is kept: the second signer's medium and profile are her own.
    const fs::path keys = client / "AvCryptMail" / (second ? "Keys2" : "Keys");
    const fs::path ownProfile = second ? client / kSecondSignerFolder / "profile.ini" : client / "profile.ini";
    if (!fs::exists(settings) || !fs::is_directory(keys) || !fs::exists(ownProfile))
        throw std::runtime_error("no demo installation with the key of officer " + std::to_string(officer) +
                                 " in " + client.string() + " (made by demobank --setup)");
    // Setup.ini serves as the mark of a workstation's folder, which keeps keys from being copied
    // into some other directory given by mistake.
    if (!fs::exists(folder / "Setup.ini"))
        throw std::runtime_error("no workstation's folder in " + folder.string() +
                                 " (made by scripts/make-workstation)");
    // Taken before the first ProfileSwitch, so it names the receiving profile and not one of the
    // demo's.
    const std::string target = orn::profile::FilePath().GetString();

    // What the demo installation's user has: his key's id and password (kept
    // protected for the installation's profile), the bank's key, the mail.
    std::string keyId = IniValue(settings, "LOGIN", "PUB_KEY_ID");
    std::string password, bankKey, mailLogon;
    // Stays apart from the log-on itself, so that the closing message can tell a password never
    // kept from one that could not be read.
    ProfileMailPassword mailKept = ProfileMailPassword::None;
    std::vector<std::pair<const char*, CString>> texts;
    std::vector<std::pair<const char*, UINT>> numbers;
    if (second) {
        // Her key and its password, kept protected for her profile as the crypto service's own settings.
        ProfileSwitch her(ownProfile.string());
        // Replaces the id read from QNAvest.ini above, which names the first officer's key. The
        // second signer must have an id here, while for officer 1 an empty one is let through and
        // only leaves out the [LOGIN] section.
        keyId = orn::profile::GetString("AvestSettings\\LOGIN", "PUB_KEY_ID", "").GetString();
        const std::string stored = orn::profile::GetString("AvestSettings\\LOGIN", "PASSWORD", "").GetString();
        if (!stored.empty() && !orn::secret::UnprotectSecret(stored, password))
            throw std::runtime_error("the key's password kept in " + ownProfile.string() +
                                     " cannot be read: " + orn::secret::SecretError());
        if (keyId.empty()) throw std::runtime_error("no key of officer 2 is named in " + ownProfile.string());
    }
    {
        // Used for either officer, since the mail settings and the bank's key come from the
        // installation's profile. For the second signer the password test below is skipped, so the
        // password already read from her profile is not overwritten.
        ProfileSwitch demo((client / "profile.ini").string());
        const std::string stored = IniValue(settings, "LOGIN", "PASSWORD");
        if (!second && !stored.empty() && !orn::secret::UnprotectSecret(stored, password))
            throw std::runtime_error("the key's password kept in " + settings.string() +
                                     " cannot be read: " + orn::secret::SecretError());
        bankKey = orn::profile::GetString(kCryptoSection, "Bank", "").GetString();
        mailKept = ReadProfileMailPassword(kDemoClient, mailLogon);
        for (const char* key : kMailTexts)
            texts.emplace_back(key, orn::profile::GetString(kMailSection, key, ""));
        for (const char* key : kMailNumbers)
            numbers.emplace_back(key, orn::profile::GetInt(kMailSection, key, 0));
    }

    // The key medium and the certificate store, in the workstation's folder.
    const fs::path medium = folder / "AvCryptMail";
    // The medium is named Keys on the workstation whichever officer it belongs to: for officer 2
    // the files of Keys2 land in AvCryptMail/Keys, the folder given to KeyStore below.
    CopyTree(keys, medium / "Keys", 0600);
    CopyTree(client / "AvCryptMail" / "Store", medium / "Store", 0644);
    std::string authority;
    // The bank's TLS authority is optional: if it cannot be read, no copy is made, and with the
    // text left empty CAFile is not written either.
    if (ReadWholeFile((client / "bank-tls.pem").string(), authority))
        WriteNewFile((folder / "bank-tls.pem").string(), authority, 0644);

    // The crypto settings, the password protected for this profile.
    std::string kept;
    // Must run after the switches above have ended, so that the password is protected for the
    // receiving profile; under the demo's profile the workstation could not read it back. With no
    // password, kept stays empty and so does the PASSWORD entry.
    if (!password.empty() && !orn::secret::ProtectSecret(password, kept))
        throw std::runtime_error("the key's password cannot be kept protected: " +
                                 orn::secret::SecretError());
    orn::secret::CleanseSecret(password);
    std::string ini = "[QNAvest]\nLogFileName=" + (folder / "crypto.log").string() +
                      "\nCA=Avest\nCryptoPath=.\\\n\n[PROCESS]\nREQ=Req\\\nCERT=Cert\\\n";
    if (!keyId.empty()) ini += "\n[LOGIN]\nPUB_KEY_ID=" + keyId + "\nPASSWORD=" + kept + "\n";
    WriteNewFile((folder / "QNAvest.ini").string(), ini, 0600);
    orn::secret::CleanseSecret(ini);
    orn::secret::CleanseSecret(kept);

    // The profile of this environment: the provider's folders, the bank's key, the mail.
    KeyStore((medium / "Keys").string(), (medium / "Store").string()).use();
    if (!bankKey.empty()) orn::profile::WriteString(kCryptoSection, "Bank", bankKey.c_str());
    // An empty text is skipped, so a value the receiving profile already has stays. The numbers
    // that follow have no such test: one missing from the demo was read as 0 and is written as 0.
    for (const auto& [key, value] : texts)
        if (!value.IsEmpty()) orn::profile::WriteString(kMailSection, key, value);
    for (const auto& [key, value] : numbers)
        orn::profile::WriteInt(kMailSection, key, static_cast<int>(value));
    if (!authority.empty())
        orn::profile::WriteString(kMailSection, "CAFile", (folder / "bank-tls.pem").string().c_str());
    orn::profile::WriteString(kMailSection, "LogFile", (folder / "mail.log").string().c_str());
    // The mail's log-on, kept protected for this profile as the program keeps it.
    const bool mailWritten =
        mailKept == ProfileMailPassword::Read && WriteProfileMailPassword(kDemoClient, mailLogon.c_str());
    orn::secret::CleanseSecret(mailLogon);
    std::string said = "the key " + keyId + " and its crypto settings are in " + folder.string() +
                       ", the mail settings " + (mailWritten ? "and the mail password " : "") + "in " +
                       target;
    // A mail password that could not be brought does not fail the call: the keys and settings are
    // already in place, and the returned text gives the reason instead.
    if (!mailWritten)
        said += mailKept == ProfileMailPassword::None
                    ? "; no mail password: the demo installation's profile keeps none (make the demo "
                      "again with demobank --setup)"
                    : "; the demo installation's mail password cannot be read or kept here: " +
                          orn::secret::SecretError();
    return said;
}

} // namespace demobank
