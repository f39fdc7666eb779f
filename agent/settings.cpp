/*
 * Loads and saves the agent's settings in one INI file through the Windows profile calls. Read
 * fills the record section by section, falling back to a default for each absent key, and Write
 * puts the fields back under the same section and key names, so a key renamed in one must be
 * renamed in the other. The password takes its own path: it is unprotected on the way in and
 * protected on the way out. The XML format number bypasses the record, and the mail check looks in
 * the registry instead, under the current passport's identifier.
 */
#include "settings.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "platform/secret/secret.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

namespace {

constexpr int kText = 261;

// The buffer holds 260 characters and the closing zero, so a longer value comes back cut to 260.
// An absent key gives def, while a key present with nothing after it gives an empty string.
CString ReadText(const char* section, const char* key, const char* def) {
    char buf[kText] = {};
    GetPrivateProfileString(section, key, def, buf, sizeof buf, AgentSettingsFile());
    return buf;
}

long ReadNumber(const char* section, const char* key, int def) {
    // GetPrivateProfileInt returns an unsigned number. Going through INT first restores the sign
    // where long is 64 bits wide: -5 arrives as 4294967291 and becomes -5 again, not a large
    // positive value.
    return static_cast<long>(static_cast<INT>(GetPrivateProfileInt(section, key, def, AgentSettingsFile())));
}

// Cuts the value to 260 characters, which is as much as ReadText can bring back, so what is
// written here is read again unchanged in length.
void WriteText(const char* section, const char* key, const CString& value) {
    WritePrivateProfileString(section, key, value.Left(kText - 1), AgentSettingsFile());
}

void WriteNumber(const char* section, const char* key, long value) {
    CString text;
    text.Format("%ld", value);
    WritePrivateProfileString(section, key, text, AgentSettingsFile());
}

bool HasFolderPart(const CString& name) {
    return name.Find('\\') >= 0 || name.Find('/') >= 0;
}

} // namespace

CString AgentProgramFolder() {
    return orn::path::ProgramFolder();
}

CString AgentSettingsFile() {
    // Shown in the agent's messages: a Linux path, with "/".
    return AgentProgramFolder() + "/Kaldrin.ini";
}

CString AgentProfileFile() {
    return orn::path::Normalize(orn::profile::FilePath());
}

CString AgentMailSettingsRefusal() {
    Passport* passport = GetPassport();
    // Without a passport there is no section to look in, and the empty answer lets the caller go
    // on as if the addresses were there.
    if (!passport) return CString();
    // The mail section as the mail engine chooses it: the bank's own branch
    // when the organisation has one.
    const CString key = "Software\\Veltrani\\OrnClient\\SMTP_POP3\\" + CString(passport->ID);
    CString code;
    code.Format("%d", static_cast<int>(passport->MFO));
    // Gives an empty string for a key that cannot be opened, an absent value, a type other than
    // REG_SZ or data that does not fit, so the caller tests one thing. The size passed is one byte
    // short of the zeroed buffer because registry strings may be stored without a closing zero.
    auto read = [](const CString& at, const char* name) {
        HKEY handle = nullptr;
        CString value;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, at, 0, KEY_READ, &handle) != ERROR_SUCCESS) return value;
        char buf[kText] = {};
        DWORD type = 0, size = sizeof buf - 1;
        if (RegQueryValueEx(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ)
            value = buf;
        RegCloseKey(handle);
        return value;
    };
    HKEY marker = nullptr;
    CString section = key;
    // The mere presence of the marker value selects the branch; its number is not looked at. With
    // ID 12 and MFO 270, a value IsAdvMailSet_270 under ...\SMTP_POP3\12 moves the reading to
    // ...\SMTP_POP3\12\270; otherwise the addresses come from ...\SMTP_POP3\12 itself.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &marker) == ERROR_SUCCESS) {
        DWORD type = 0, value = 0, size = sizeof value;
        if (RegQueryValueEx(marker, "IsAdvMailSet_" + code, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                            &size) == ERROR_SUCCESS)
            section += "\\" + code;
        RegCloseKey(marker);
    }
    const CString client = read(section, "EMailClient"), bank = read(section, "EMailBank");
    // An address counts as given once it contains "@"; nothing else about its form is checked, and
    // both must pass.
    if (client.Find('@') >= 0 && bank.Find('@') >= 0) return CString();
    CString why;
    why.Format("Сеанс почты не проведен: в профиле %s не заданы адреса почты (e-Mail КЛИЕНТА \"%s\", e-Mail "
               "БАНКА \"%s\"). Задайте настройки почты в OrnClient или укажите профиль, в котором они "
               "записаны (переменная ORN_PROFILE)",
               AgentProfileFile().GetString(), client.GetString(), bank.GetString());
    return why;
}

int ReadXmlFormat() {
    return static_cast<int>(GetPrivateProfileInt("Xml", "XmlFormat", 1, AgentSettingsFile()));
}

void WriteXmlFormat(int format) {
    WriteNumber("Xml", "XmlFormat", format);
}

int AgentSettings::Read(CString& error) {
    WorkPath = ReadText("Common", "WorkPath", "");
    Interval = ReadNumber("Common", "Interval", 600);
    Accept = ReadNumber("Common", "Accept", 1);
    Send = ReadNumber("Common", "Send", 1);
    FromKey = ReadNumber("Connect", "FromKey", 1);
    Server = ReadText("Connect", "Server", "");
    DB = ReadText("Connect", "DB", "");
    // A value that is not in the protected form is an older clear one: taken
    // as it is, and replaced in the file by its protected form at once (the
    // file is otherwise written only when a setting changes).
    std::string stored = ReadText("Connect", "Password", "").GetString(), plain, protectedForm;
    Password = orn::secret::UnprotectSecret(stored, plain) ? CString(plain.c_str()) : CString();
    // A refusal is recorded just when something was stored and no password came out of it, so an
    // absent password is not reported as an error.
    PasswordRefusal =
        stored.empty() || !Password.IsEmpty() ? CString() : CString(orn::secret::SecretError().c_str());
    ClearPasswordWarning.Empty();
    if (!stored.empty() && !orn::secret::IsProtectedSecret(stored)) {
        std::string why;
        if (!orn::secret::ProtectSecret(stored, protectedForm)) {
            why = "защитить его не удалось. " + orn::secret::SecretError();
        } else {
            // errno is cleared so that the message reports this write's failure and not an earlier
            // one; if the write fails without setting it, EIO stands in.
            errno = 0;
            if (!WritePrivateProfileString("Connect", "Password", protectedForm.c_str(), AgentSettingsFile()))
                why = "записать его защищенным в файл не удалось (" +
                      Utf8ToCp1251(std::strerror(errno ? errno : EIO)) + ").";
        }
        if (!why.empty())
            ClearPasswordWarning.Format(
                "Пароль (секция [Connect], ключ Password) остается в %s открытым текстом: %s Когда причина "
                "устранена, пароль будет защищен при следующем запуске агента.",
                AgentSettingsFile().GetString(), why.c_str());
    }
    // Both copies are wiped, since stored may itself have been the clear password. From here on
    // the clear text is kept in the Password field.
    orn::secret::CleanseSecret(plain);
    orn::secret::CleanseSecret(stored);
    Login = ReadText("Connect", "Login", "");
    DbfEnable = ReadNumber("Dbf", "Enable", 0);
    DbfHour = ReadNumber("Dbf", "Hour", 9);
    DbfMinute = ReadNumber("Dbf", "Minute", 30);
    PathItog = ReadText("Dbf", "Path_Itog", "");
    PathOper = ReadText("Dbf", "Path_Oper", "");
    TxtEnable = ReadNumber("Txt", "Enable", 0);
    TxtPath = ReadText("Txt", "Path", "");
    QTypes = ReadText("Txt", "QTypes", "NotExists");
    // The marker default tells an absent key from an empty one: absent becomes "4,6", while a list
    // deliberately left empty stays empty.
    if (QTypes == "NotExists") QTypes = "4,6";
    TxtDelete = ReadNumber("Txt", "Delete", 0);
    XmlEnable = ReadNumber("Xml", "Enable", 0);
    XmlPath = ReadText("Xml", "XmlPath", "");
    ErrorsOnly = ReadNumber("Log", "ErrorsOnly", 1);
    LogPath = ReadText("Log", "Path", "");
    LogPathDiv = ReadNumber("Log", "LogPathDiv", 1);
    ErrorFile = ReadText("Log", "ErrorFile", "kaldrin_err.log");
    ReportFile = ReadText("Log", "ReportFile", "kaldrin_rep.log");
    // ErrorFile is tested first, so when both names are bad it is the one reported, and the
    // message below picks its value by the first letter of the key.
    const char* bad = HasFolderPart(ErrorFile)    ? "ErrorFile"
                      : HasFolderPart(ReportFile) ? "ReportFile"
                                                  : nullptr;
    if (bad) {
        error.Format(
            "Параметр %s=%s секции [%s] в %s задан неверно.\r\nЗначением параметра должно быть только имя "
            "файла",
            bad, (bad[0] == 'E' ? ErrorFile : ReportFile).GetString(), "Log", "Kaldrin.ini");
        // Leaving here skips the recipients and timer keys, so those fields keep the values they
        // had before the call.
        return 0;
    }
    NotifyEnable = ReadNumber("Message Recipients", "Enable", 0);
    Recipients = ReadText("Message Recipients", "NewDocs", "");
    TimerEnable = ReadNumber("Timer", "Enable", 0);
    TimerValue = ReadNumber("Timer", "Value", 0);
    TimerType = ReadNumber("Timer", "Type", 0);
    return 1;
}

int AgentSettings::Write() const {
    WriteText("Common", "WorkPath", WorkPath);
    WriteNumber("Common", "Interval", Interval);
    WriteNumber("Common", "Accept", Accept);
    WriteNumber("Common", "Send", Send);
    WriteNumber("Connect", "FromKey", FromKey);
    WriteText("Connect", "Server", Server);
    WriteText("Connect", "DB", DB);
    // The password never goes to the file in the clear: without a key to
    // protect it, the stored value is left as it was.
    std::string protectedForm;
    if (Password.IsEmpty())
        WriteText("Connect", "Password", "");
    else if (orn::secret::ProtectSecret(Password.GetString(), protectedForm))
        WritePrivateProfileString("Connect", "Password", protectedForm.c_str(), AgentSettingsFile());
    WriteText("Connect", "Login", Login);
    WriteNumber("Dbf", "Enable", DbfEnable);
    WriteNumber("Dbf", "Hour", DbfHour);
    WriteNumber("Dbf", "Minute", DbfMinute);
    WriteText("Dbf", "Path_Itog", PathItog);
    WriteText("Dbf", "Path_Oper", PathOper);
    WriteNumber("Txt", "Enable", TxtEnable);
    WriteText("Txt", "Path", TxtPath);
    // The text export reads QTypes from the file itself; only the bank whose
    // clients choose the types keeps it, and without a passport it stays.
    long bank = GetPassport() ? GetPassport()->MFO : 0;
    // Must match the test the settings sheet uses to let the types be edited. For another known
    // bank the null value deletes the key, so the next Read finds it absent and gives "4,6".
    if (bank == 270)
        WriteText("Txt", "QTypes", QTypes);
    else if (bank != 0)
        WritePrivateProfileString("Txt", "QTypes", nullptr, AgentSettingsFile());
    WriteNumber("Txt", "Delete", TxtDelete);
    WriteNumber("Xml", "Enable", XmlEnable);
    WriteText("Xml", "XmlPath", XmlPath);
    WriteNumber("Log", "ErrorsOnly", ErrorsOnly);
    WriteText("Log", "Path", LogPath);
    WriteNumber("Log", "LogPathDiv", LogPathDiv);
    WriteText("Log", "ErrorFile", ErrorFile);
    WriteText("Log", "ReportFile", ReportFile);
    WriteNumber("Message Recipients", "Enable", NotifyEnable);
    WriteText("Message Recipients", "NewDocs", Recipients);
    WriteNumber("Timer", "Enable", TimerEnable);
    WriteNumber("Timer", "Value", TimerValue);
    WriteNumber("Timer", "Type", TimerType);
    return 1;
}

// Compares the settings alone. PasswordRefusal and ClearPasswordWarning are left out because they
// describe how the last Read went, and a difference in them is no change to save.
int AgentSettings::IsEqual(const AgentSettings& o) const {
    return WorkPath == o.WorkPath && Interval == o.Interval && Accept == o.Accept && Send == o.Send &&
           FromKey == o.FromKey && Server == o.Server && DB == o.DB && Password == o.Password &&
           Login == o.Login && DbfEnable == o.DbfEnable && DbfHour == o.DbfHour && DbfMinute == o.DbfMinute &&
           PathItog == o.PathItog && PathOper == o.PathOper && TxtEnable == o.TxtEnable &&
           TxtPath == o.TxtPath && QTypes == o.QTypes && TxtDelete == o.TxtDelete &&
           XmlEnable == o.XmlEnable && XmlPath == o.XmlPath && ErrorsOnly == o.ErrorsOnly &&
           LogPath == o.LogPath && LogPathDiv == o.LogPathDiv && ErrorFile == o.ErrorFile &&
           ReportFile == o.ReportFile && Recipients == o.Recipients && NotifyEnable == o.NotifyEnable &&
           TimerEnable == o.TimerEnable && TimerValue == o.TimerValue && TimerType == o.TimerType;
}
