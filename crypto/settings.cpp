#include "settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "avest.h"
#include "fileroutines.h"
#include "platform/win/module.h"
#include "platform/secret/secret.h"
#include "vespiran.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/app.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"

namespace {

CString LocalSection(const char* section) {
    return CString("AvestSettings\\") + section;
}

CString ReadLocal(const char* section, const char* key) {
    if (CWinApp* app = AfxGetApp()) return app->GetProfileString(LocalSection(section), key, kNoDefine);
    return orn::profile::GetString(LocalSection(section), key, kNoDefine);
}

BOOL WriteLocal(const char* section, const char* key, const char* value) {
    if (CWinApp* app = AfxGetApp()) return app->WriteProfileString(LocalSection(section), key, value);
    return orn::profile::WriteString(LocalSection(section), key, value);
}

// Remembers the current directory and puts it back.
struct CurrentDirectoryKeeper {
    char saved[1024] = {};
    CurrentDirectoryKeeper() { GetCurrentDirectory(sizeof saved, saved); }
    void Restore() const { SetCurrentDirectory(saved); }
};

} // namespace

CString SettingsFile() {
    return ServiceFolder() + "QNAvest.ini";
}

int ReadAvestParam(const char* section, const char* key, const char* defaultValue, char* buffer, int size,
                   const char* iniFile, int* local) {
    if (!buffer || size <= 0) return 0;
    CString value = ReadLocal(section, key);
    if (value != kNoDefine) {
        std::snprintf(buffer, static_cast<size_t>(size), "%s", value.GetString());
        if (local) *local = 1;
        return 1;
    }
    if (local) *local = 0;
    return static_cast<int>(GetPrivateProfileString(section, key, defaultValue ? defaultValue : "", buffer,
                                                    static_cast<DWORD>(size), iniFile));
}

int WriteAvestParam(const char* section, const char* key, const char* value, const char* iniFile, int local) {
    if (local) return WriteLocal(section, key, value);
    int rc = WritePrivateProfileString(section, key, value, iniFile);
    WriteLocal(section, key, kNoDefine);
    return rc;
}

bool ReadLoginPassword(const char* iniFile, std::string& password, std::string& problem) {
    char stored[1024] = {};
    int local = 0;
    ReadAvestParam("LOGIN", "PASSWORD", "", stored, sizeof stored - 1, iniFile, &local);
    std::string text = stored;
    std::memset(stored, 0, sizeof stored);
    password.clear();
    problem.clear();
    if (text.empty()) return true;
    if (orn::secret::IsProtectedSecret(text)) {
        bool ok = orn::secret::UnprotectSecret(text, password);
        if (!ok) {
            orn::secret::CleanseSecret(password);
            problem = orn::secret::SecretError();
        }
        return ok;
    }
    // A plain value: used this once, and kept protected from now on.
    password = text;
    orn::secret::CleanseSecret(text);
    std::string protectedForm;
    if (!orn::secret::ProtectSecret(password, protectedForm)) {
        problem = orn::secret::SecretError();
        return true;
    }
    errno = 0;
    const bool written = WriteAvestParam("LOGIN", "PASSWORD", protectedForm.c_str(), iniFile, local) != 0;
    const int error = errno ? errno : EIO;
    orn::secret::CleanseSecret(protectedForm);
    if (!written)
        problem = std::string("пароль (секция [LOGIN], ключ PASSWORD) остается в ") +
                  (local ? std::string("профиле пользователя") : std::string(iniFile ? iniFile : "")) +
                  " открытым текстом: записать его защищенным не удалось (" +
                  Utf8ToCp1251(std::strerror(error)) + ")";
    return true;
}

bool WriteLoginPassword(const char* password, const char* iniFile, int local) {
    std::string stored;
    if (password && *password && !orn::secret::ProtectSecret(password, stored)) return false;
    const bool written = WriteAvestParam("LOGIN", "PASSWORD", stored.c_str(), iniFile, local) != 0;
    orn::secret::CleanseSecret(stored);
    return written;
}

extern "C" __attribute__((visibility("default"))) int
GetAvestCryptoParam(const char* section, const char* key, const char* defaultValue, CString* value,
                    const char* iniFile, int* local) {
    char buffer[1024] = {};
    int rc = ReadAvestParam(section, key, defaultValue, buffer, 1023, iniFile, local);
    if (value) *value = buffer;
    return rc;
}

int CAvest::LoadSettings() {
    CurrentDirectoryKeeper keep;
    CString folder = ServiceFolder();
    SetCurrentDirectory(folder);
    CString ini = folder + "QNAvest.ini";
    char buffer[1024] = {};

    ReadAvestParam("QNAvest", "LogFileName", "", m_logFile, sizeof m_logFile - 1, ini, nullptr);
    if (!m_logFile[0]) {
        // Said in the user's words, with what to do: a workstation set up
        // without them has no log to write it into.
        CString text;
        if (!PathFileExists(ini))
            text.Format(
                "На этом рабочем месте не заданы параметры криптозащиты: в папке программы %s нет файла "
                "QNAvest.ini.\n\nПодписывать документы здесь можно, когда они заданы: перенесите "
                "параметры криптозащиты и носитель ключа пользователя с рабочего места, где ключ создан, "
                "или задайте их в задаче \"Параметры криптозащиты\".",
                folder.GetString());
        else
            text.Format(
                "В параметрах криптозащиты (%s) не задан лог-файл.\n\nЗадайте его в задаче \"Параметры "
                "криптозащиты\" (поле \"Лог-файл\").",
                ini.GetString());
        ::MessageBox(Owner(), text, "Параметры криптозащиты", MB_OK | MB_ICONERROR);
        return VESPIRAN_SETTINGS_TOLD;
    }
    CString upper = CString(m_logFile);
    upper.MakeUpper();
    int at = upper.Find("%TEMP%");
    char temp[1024] = {};
    if (at >= 0 && GetEnvironmentVariable("TEMP", temp, sizeof temp) > 0) {
        CString base = CString(temp).Trim();
        if (base.Right(1) != "\\" && base.Right(1) != "/") base += "\\";
        CString rest = CString(m_logFile + at + 6).Trim();
        if (rest.Left(1) == "\\" || rest.Left(1) == "/") rest = rest.Mid(1);
        std::snprintf(m_logFile, sizeof m_logFile, "%s%s", base.GetString(), rest.GetString());
    }
    if (!m_debugLogFile[0])
        ReadAvestParam("DEBUG", "LogFileName", "", m_debugLogFile, sizeof m_debugLogFile - 1, ini, nullptr);

    CString value;
    GetAvestCryptoParam("QNAvest", "CryptoPath", "", &value, ini, nullptr);
    m_cryptoPath = value;
    ReadAvestParam("QNAvest", "CA", "", m_ca, sizeof m_ca - 1, ini, nullptr);
    if (!m_ca[0]) {
        WriteLog(
            "Не удалось загрузить параметр CA из реестра или QNAvest.ini (Проверьте настройки библиотеки)");
        return 100;
    }
    ReadAvestParam("PROCESS", "REQ", "", m_reqFolder, sizeof m_reqFolder - 1, ini, nullptr);
    if (!m_reqFolder[0]) {
        WriteLog(
            "Не удалось загрузить параметр REQ из реестра или QNAvest.ini (Проверьте настройки библиотеки)");
        return 100;
    }
    ReadAvestParam("PROCESS", "CERT", "", m_certFolder, sizeof m_certFolder - 1, ini, nullptr);
    if (!m_certFolder[0]) {
        WriteLog(
            "Не удалось загрузить параметр CERT из реестра или QNAvest.ini (Проверьте настройки библиотеки)");
        return 100;
    }
    ReadAvestParam("LOGIN", "PUB_KEY_ID", "", buffer, sizeof buffer - 1, ini, nullptr);
    m_loginKeyId = buffer;
    std::string problem;
    m_passwordUnreadable = !ReadLoginPassword(ini, m_loginPassword, problem);
    if (m_passwordUnreadable) {
        // Said without the value: the password never reaches a log.
        WriteLog((CString("Сохраненный пароль ключа для автоматического входа не используется: ") +
                  problem.c_str()));
    } else if (!problem.empty()) {
        // Used, but left as the file had it: said at every start until mended.
        const CString text = CString("Сохраненный пароль ключа для автоматического входа: ") + problem.c_str();
        WriteLog(text);
        orn::privacy::Warn(text.GetString());
    }

    for (char* folderValue : {m_reqFolder, m_certFolder}) {
        CString path = folderValue;
        if (path.Right(1) != "/" && path.Right(1) != "\\") path += "\\";
        char full[261] = {};
        if (_fullpath(full, orn::path::Normalize(path), sizeof full)) path = full;
        if (path.Right(1) != "/") path += "/";
        // The requests of the user's keys and the certificates taken from
        // there: folders made for them are his alone, whatever the umask.
        orn::privacy::MakePrivateFolder(orn::path::NativeString(path));
        MakeFolderTree(path);
        std::snprintf(folderValue, 1024, "%s", path.GetString());
    }
    keep.Restore();
    return 0;
}

extern "C" __attribute__((visibility("default"))) int CheckSettings() {
    CurrentDirectoryKeeper keep;
    CString folder = ServiceFolder();
    SetCurrentDirectory(folder);
    CString ini = folder + "QNAvest.ini";
    int result = 0;
    char buffer[1024] = {};
    if (ReadAvestParam("QNAvest", "LogFileName", "", buffer, 1024, ini, nullptr) == 0) result = 1;
    std::memset(buffer, 0, sizeof buffer);
    if (ReadAvestParam("QNAvest", "CryptoPath", "", buffer, 1024, ini, nullptr) == 0) result = 2;
    CString library = CString(buffer) + "AvCryptMail.dll";
    if (orn::module::Resolve(library).IsEmpty()) result = 2;
    if (ReadAvestParam("QNAvest", "CA", "", buffer, 1024, ini, nullptr) == 0) result = 3;
    if (ReadAvestParam("PROCESS", "REQ", "", buffer, 1023, ini, nullptr) == 0) result = 4;
    if (ReadAvestParam("PROCESS", "CERT", "", buffer, 1023, ini, nullptr) == 0) result = 5;
    keep.Restore();
    return result;
}
