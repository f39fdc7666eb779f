// Certificates from the bank: saved in the certificate folder, queued in
// "cert_wait.ini" until the crypto module has imported them on the engine
// window's thread (its import may show dialogs), and the state-PKI services
// of the bank's certificates, a key's sign right and its owner data.
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "controls/plovent/xcontrols_text.h"
#include "core/ostrevan/globaldata.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/filefuncs.h"
#include "pluginlib/passport.h"
#include "querywnd.h"
#include "tuneras.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/clock.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/profile.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/window/window.h"

namespace {

constexpr UINT kImportCertificates = 0x740E;

// The comparison ignores case, as the passport may spell the module's file name either way.
bool CertIsStateCrypto() {
    return CString(GetPassport()->CryptDLL).CompareNoCase("Mirvoskan.dll") == 0;
}

CString CertTrim(const std::string& s) {
    CString t(s.c_str());
    t.Trim();
    return t;
}

// The lines of an ini section, as the section reader gives them.
std::vector<std::string> CertSectionLines(const CString& file) {
    // The system fills the buffer with "key=value" strings, each ended by a zero, and one more
    // zero after the last. The loop steps over one string and its zero at a time and stops at the
    // empty string or at n. A missing file or section gives no lines.
    std::vector<char> buffer(32000, 0);
    DWORD n = GetPrivateProfileSection("WAIT", buffer.data(), static_cast<DWORD>(buffer.size()), file);
    std::vector<std::string> lines;
    for (size_t at = 0; at < n && buffer[at];) {
        std::string line(&buffer[at]);
        at += line.size() + 1;
        lines.push_back(line);
    }
    return lines;
}

// Judged by the file name alone: "certs\Officer1.p7b" is cut to "Officer1", upper-cased to
// "OFFICER1" and matches. MakeUniqueFileName puts its number behind the name, so the prefix
// survives saving.
bool CertIsOfficer(const CString& path) {
    std::string s = path.str();
    size_t cut = s.find_last_of("\\/");
    std::string name = cut == std::string::npos ? s : s.substr(cut + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    std::vector<char> upper(name.begin(), name.end());
    // Both the upper-casing and the comparison below need the terminating zero, which the copy
    // from the string does not bring along.
    upper.push_back(0);
    MakeUpperCyr(upper.data());
    return std::strncmp(upper.data(), "OFFICER", 7) == 0;
}

} // namespace

// The crypto provider's settings, the registry's value before the settings file's.
extern "C" __attribute__((visibility("default"))) int
GetAvestCryptoParam(const char* section, const char* key, const char* defaultValue, CString* value,
                    const char* iniFile, int* local) {
    // Returns 1 when the registry has the value, otherwise the number of characters read from the
    // settings file, which is 0 for an empty result. The optional local flag tells the two sources
    // apart.
    if (!value) return 0;
    CString stored =
        orn::profile::GetString(CString("AvestSettings\\") + (section ? section : ""), key, "(no define)");
    // The marker text stands for "absent", so a value stored as empty in the registry still wins
    // over the file.
    if (stored != "(no define)") {
        *value = stored.Left(1023);
        if (local) *local = 1;
        return 1;
    }
    if (local) *local = 0;
    char buffer[1024] = {};
    DWORD n = GetPrivateProfileString(section, key, defaultValue ? defaultValue : "", buffer, sizeof buffer,
                                      iniFile);
    *value = buffer;
    return static_cast<int>(n);
}

// Puts the tick count before the extension: "a.p7b" at tick 81234 becomes "a81234.p7b". A path
// without a dot returns 0 and leaves out empty.
int MakeUniqueFileName(const CString& path, CString& out) {
    out.Empty();
    int dot = path.ReverseFind('.');
    if (dot < 0) return 0;
    Sleep(300); // two names made one after the other differ in their tick count
    out.Format("%s%lu%s", path.Left(dot).GetString(), static_cast<unsigned long>(GetTickCount()),
               path.Mid(dot).GetString());
    return 1;
}

// Returns 1 with a full folder path that ends in a separator, so file names can be appended
// directly. With no folder configured, m_sCertFolder stays empty, and the other methods take that
// as "no certificate handling".
long CQueryWnd::LoadCertFolder() {
    m_sCertFolder.Empty();
    CString value;
    GetAvestCryptoParam("PROCESS", "CERT", "", &value, orn::path::InProgramFolder("QNAvest.ini"), nullptr);
    value.Trim();
    if (value.IsEmpty()) return -1;
    if (value.Right(1) != "\\" && value.Right(1) != "/") value += "\\";
    CString absolute = value;
    if (!(absolute[0] == '/' || absolute[0] == '\\')) absolute = orn::path::ProgramFolder() + "/" + value;
    // The certificates the program takes from there: a folder made for them is the user's alone.
    orn::privacy::MakePrivateFolder(orn::path::NativeString(absolute));
    MakeDirPath(absolute);
    // The results of the two calls above are not looked at, so this test decides. On failure the
    // member keeps the configured text and the result is -1, so a filled member alone does not
    // prove that the folder exists.
    if (!std::filesystem::is_directory(orn::path::NativeString(absolute))) {
        m_sCertFolder = value;
        return -1;
    }
    m_sCertFolder = absolute;
    return 1;
}

CString CQueryWnd::CertQueueFile() const {
    return m_sCertFolder + "cert_wait.ini";
}

// Stores only the file name, under a key "CERT_n" in the queue file. Returns 1 when the name is
// queued or was waiting already, and -1 after a message when the file cannot be written.
long CQueryWnd::QueueCertificate(const CString& path) {
    std::string p = path.str();
    size_t cut = p.find_last_of("\\/");
    CString name = CertTrim(cut == std::string::npos ? p : p.substr(cut + 1));
    CString upperName = name;
    upperName.MakeUpper();
    long firstFree = 0, largest = 0;
    for (const std::string& raw : CertSectionLines(CertQueueFile())) {
        CString line = CertTrim(raw);
        CString upper = line;
        upper.MakeUpper();
        if (upper.Left(5) != "CERT_") continue;
        int eq = line.Find('=');
        // atol stops at the "=", so "CERT_7=a.cer" gives 7.
        long number = std::atol(line.Mid(5));
        CString value = eq >= 0 ? line.Mid(eq + 1) : CString();
        value.Trim();
        CString upperValue = value;
        upperValue.MakeUpper();
        if (upperValue == upperName) return 1; // waiting already
        // A key with an empty value is a slot that UnqueueCertificate has freed; the first one is
        // used again.
        if (value.IsEmpty() && !firstFree) firstFree = number;
        largest = std::max(largest, number);
    }
    // With "CERT_1=" and "CERT_2=a.cer" the new name goes to CERT_1; with 1 and 3 both taken it
    // goes to CERT_4, since gaps in the numbering are not searched for.
    long number = firstFree ? firstFree : largest + 1;
    CString key;
    key.Format("CERT_%d", static_cast<int>(number));
    if (WritePrivateProfileString("WAIT", key, name, CertQueueFile())) return 1;
    CString text;
    text.Format(
        "Ошибка постановки пришедшего сертификата (%s) в очередь:\n\nне могу сохранить запись %s в файле %s",
        path.GetString(), key.GetString(), CertQueueFile().GetString());
    ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
    return -1;
}

// Rebuilds the queue in memory from the file, as pairs of key and full path. The key is kept
// because UnqueueCertificate needs it to free the right slot.
long CQueryWnd::LoadCertQueue() {
    if (m_sCertFolder.IsEmpty()) return 1;
    // RequestCertificateImport and the import on the window's thread both use m_CertQueue, so it
    // is touched under this lock.
    std::lock_guard<std::mutex> lock(m_CertLock);
    m_CertQueue.clear();
    for (const std::string& raw : CertSectionLines(CertQueueFile())) {
        CString line(raw.c_str());
        int eq = line.Find('=');
        if (eq < 0) continue;
        CString key = line.Left(eq), value = line.Mid(eq + 1);
        key.Trim(), value.Trim();
        if (value.IsEmpty()) continue;
        // A name is the file's own: one that names a folder is no queued certificate.
        if (value.Find('/') >= 0 || value.Find('\\') >= 0 || value == "..") continue;
        CString full = m_sCertFolder + value;
        // A file that has gone cannot be imported, so its slot is emptied and can be used again.
        if (!std::filesystem::exists(orn::path::NativeString(full)))
            WritePrivateProfileString("WAIT", key, "", CertQueueFile());
        else
            m_CertQueue.emplace_back(key, full);
    }
    return 1;
}

long CQueryWnd::UnqueueCertificate(const std::pair<CString, CString>& entry) {
    if (m_sCertFolder.IsEmpty()) {
        ::MessageBox(m_hWnd, "Не задан путь к каталогу сертификатов", "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    // The key is left with an empty value and not removed. That is enough, because LoadCertQueue
    // skips empty values and QueueCertificate reuses the slot.
    if (WritePrivateProfileString("WAIT", entry.first, "", CertQueueFile())) return 1;
    CString text;
    text.Format(
        "Ошибка удаления обработанного сертификата (%s) из очереди:\n\nне могу сохранить запись \"\" в "
        "файле %s\n\nВам необходимо удалить эту запись вручную, иначе будет попытка повторного приема "
        "сертификата",
        entry.second.GetString(), CertQueueFile().GetString());
    ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
    return -1;
}

// Takes the first attachment only. The steps run from file to queue to deleting the message, so a
// failure before the end returns -1 with the message still in the mailbox.
long CQueryWnd::HandleCertificateMessage(CMailMessage& message) {
    if (message.m_Attachments.empty()) {
        ::MessageBox(m_hWnd, "В сообщении нет присоединенного файла с сертификатами.", "Ошибка",
                     MB_OK | MB_ICONWARNING);
        return -1;
    }
    if (m_sCertFolder.IsEmpty()) {
        ::MessageBox(m_hWnd,
                     "Не задан путь к каталогу для сохранения сертификатов.\nИмпорт сертификата невозможен!",
                     "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    const CMailAttachment& a = message.m_Attachments[0];
    // The bank's name for the file is its last name part only.
    std::string given = a.FileName.str();
    // Both kinds of slash are cut, so a name such as "..\x\a.p7b" comes down to "a.p7b" and the
    // file lands in the certificate folder.
    size_t cut = given.find_last_of("\\/");
    CString name((cut == std::string::npos ? given : given.substr(cut + 1)).c_str());
    name.Trim();
    CString path;
    // A name that is empty or means a folder is refused. The others get a unique number, so a
    // second file of the same name does not overwrite one still waiting.
    if (name.IsEmpty() || name == "." || name == ".." || !MakeUniqueFileName(m_sCertFolder + name, path)) {
        CString text;
        text.Format("Ошибка создания файла %s", (m_sCertFolder + name).GetString());
        ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        CString text;
        text.Format("Ошибка создания файла %s", path.GetString());
        ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
        return -1;
    }
    file.Write(a.Data.data(), static_cast<UINT>(a.Data.size()));
    file.Close();
    if (QueueCertificate(path) != 1) {
        // A file that is not in the queue would never be imported, so it is removed again.
        DeleteFile(path);
        return -1;
    }
    // Counts by kind once the certificate is queued, even if deleting the message then fails.
    ++(CertIsOfficer(path) ? m_nOfficerCerts : m_nPersonalCerts);
    TollivaneV2& mail = brennox::Transport();
    if (mail.DeleteMessage(message) != 1) {
        Log(".....ERROR: " + mail.GetLastError(0) + "\r\n");
        mail.ShowError(1);
        return -1;
    }
    return 1;
}

// Has to be called from a thread other than the window's: it blocks until the posted message has
// been handled, and the window's own thread could not handle it while waiting here.
void CQueryWnd::RequestCertificateImport() {
    LoadCertQueue();
    {
        // The lock covers only this test. Held through the wait below, it would block the import,
        // which takes the same lock.
        std::lock_guard<std::mutex> lock(m_CertLock);
        if (m_CertQueue.empty()) return;
    }
    HWND window = m_hWnd;
    if (!window || !::IsWindow(window)) return;
    // Set before the message is posted. Set afterwards, it could overwrite the cleared flag of an
    // import already finished, and the wait would not end.
    m_bCertImport = 1;
    ::PostMessage(window, kImportCertificates, 0, 0);
    // The import runs on the window's thread; a window that goes away ends the wait.
    while (m_bCertImport) {
        if (!::IsWindow(window)) {
            m_bCertImport = 0;
            break;
        }
        Sleep(100);
    }
}

// Runs on the window's thread and releases RequestCertificateImport by clearing the flag.
LRESULT CQueryWnd::OnImportCertificates(WPARAM, LPARAM) {
    m_bCertImport = 1;
    // No exception may leave here: the flag below would stay set and the waiting thread would go
    // on waiting.
    try {
        ImportWaitingCertificates();
    } catch (...) {
        ::MessageBox(m_hWnd, "Произошла ошибка при импорте сертификата!", "Ошибка", MB_OK | MB_ICONERROR);
    }
    m_bCertImport = 0;
    return 1;
}

// Works in three steps: split the queue into personal and officer certificates, find the import
// functions, loading an additional crypto module if the current one lacks them, then import each
// file and free its slot on success.
void CQueryWnd::ImportWaitingCertificates() {
    std::vector<std::pair<CString, CString>> personal, officers;
    {
        // The entries are copied under the lock and imported without it, since the imports and
        // message boxes may take as long as the user does.
        std::lock_guard<std::mutex> lock(m_CertLock);
        if (m_CertQueue.empty()) return;
        for (auto& entry : m_CertQueue)
            (CertIsOfficer(entry.second) ? officers : personal).push_back(entry);
    }
    PFN_IMPORTPKC7CERT importPersonal = m_pImportPKC7Cert, importOfficer = m_pImportPKC7CertAuto;
    PFN_GETERRORTEXT errorText = m_pGetErrorText;
    PFN_CHECKEXISTCERTATTRIBUT attribute = m_pCheckExistCertAttribut;
    HMODULE extra = nullptr;
    PFN_LOGOFF extraLogOff = nullptr;
    // One missing function is enough to load the additional module, but functions already present
    // are kept.
    if (!importPersonal || !importOfficer) {
        const CString ini = orn::path::InProgramFolder("OrnNewCrypto.ini");
        char name[256] = {};
        // The file must switch the additional module on with 1 and name it under the current
        // crypto module's own name. Otherwise the name stays empty, nothing is loaded, and the
        // certificates wait in the queue.
        if (GetPrivateProfileInt("ChangeCryptoDLL", "IsStartNewCrypto", 0, ini) == 1)
            GetPrivateProfileString("ChangeCryptoDLL", GetPassport()->CryptDLL, "", name, sizeof name, ini);
        CString module = CertTrim(name);
        // A bare module name in the program folder only.
        if (!module.IsEmpty() && module.Find('/') < 0 && module.Find('\\') < 0) extra = LoadLibrary(module);
        if (!extra) {
            ::MessageBox(m_hWnd, "Не могу загрузить дополнительный модуль криптозащиты " + module, "Ошибка",
                         MB_OK | MB_ICONERROR);
            return;
        }
        if (!importPersonal)
            importPersonal = reinterpret_cast<PFN_IMPORTPKC7CERT>(GetProcAddress(extra, "ImportPKC7Cert"));
        if (!importOfficer)
            importOfficer = reinterpret_cast<PFN_IMPORTPKC7CERT>(GetProcAddress(extra, "ImportPKC7CertAuto"));
        if (!errorText) errorText = reinterpret_cast<PFN_GETERRORTEXT>(GetProcAddress(extra, "GetErrorText"));
        extraLogOff = reinterpret_cast<PFN_LOGOFF>(GetProcAddress(extra, "LogOff"));
        // Replaces any function of the current module, and it may be null: SetMultiSignatureMode
        // then does nothing. For that reason it is not among the required functions below.
        attribute =
            reinterpret_cast<PFN_CHECKEXISTCERTATTRIBUT>(GetProcAddress(extra, "CheckExistCertAttribut"));
        // Holds the first function that is missing, or null when the set is complete. LogOff
        // counts as required because it is called before the module is unloaded.
        const char* missing = !importPersonal  ? "ImportPKC7Cert"
                              : !importOfficer ? "ImportPKC7CertAuto"
                              : !extraLogOff   ? "LogOff"
                              : !errorText     ? "GetErrorText"
                                               : nullptr;
        if (missing) {
            ::MessageBox(m_hWnd,
                         CString("Не найдена функция ") + missing + " в дополнительном модуле криптозащиты " +
                             module,
                         "Ошибка", MB_OK | MB_ICONERROR);
            FreeLibrary(extra);
            return;
        }
    }
    CString info, line;
    if (importPersonal && !personal.empty()) {
        line.Format("Ожидают обработки личные сертификаты криптозащиты. Количество: %i",
                    static_cast<int>(personal.size()));
        info = line;
    }
    if (importOfficer && !officers.empty()) {
        line.Format("Ожидают обработки сертификаты криптозащиты. Количество: %i",
                    static_cast<int>(officers.size()));
        info = info.IsEmpty() ? line : info + "\r\n" + line;
    }
    if (!info.IsEmpty()) ::MessageBox(m_hWnd, info, "Информация", MB_OK | MB_ICONINFORMATION);
    bool ran = false;
    auto importAll = [&](std::vector<std::pair<CString, CString>>& list, PFN_IMPORTPKC7CERT fn, bool mode) {
        if (!fn) return;
        for (auto& entry : list) {
            // 0 means imported. With any other result the entry keeps its slot in the queue file
            // and is tried again at a later exchange.
            int rc = fn(entry.second, 1);
            if (rc == 0) {
                UnqueueCertificate(entry);
                // Only personal certificates set the signature mode; the officers' list is run
                // with mode false.
                if (mode) SetMultiSignatureMode(attribute);
                continue;
            }
            if (rc == -3) continue; // cancelled: waits for the next exchange
            CString text;
            if (rc == -1) {
                text = "Ошибка работы с файлом, содержащим сертификаты";
            } else if (errorText) {
                // The buffer starts zeroed and its last byte is set to zero again after the call,
                // so the text ends even if the module fills all 4096 bytes.
                std::vector<char> buffer(4096, 0);
                errorText(rc, buffer.data(), static_cast<int>(buffer.size()));
                buffer.back() = 0;
                text = buffer.data();
            } else {
                text.Format("Ошибка при импорте сертификата (код %d)", rc);
            }
            ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
            Log(text + "\r\n");
        }
        ran = true;
    };
    importAll(personal, importPersonal, true);
    importAll(officers, importOfficer, false);
    if (ran) {
        // Empties only the list in memory. Certificates that failed or were cancelled are still in
        // the queue file, and the next LoadCertQueue brings them back.
        std::lock_guard<std::mutex> lock(m_CertLock);
        m_CertQueue.clear();
    }
    // The functions taken from this module are not used past this point, so it can log off and be
    // unloaded. The order matters, since LogOff is the module's own code.
    if (extra) {
        if (extraLogOff) extraLogOff();
        FreeLibrary(extra);
    }
}

// Derives the office's signature mode from the certificate attribute "Right1_2" of the passport's
// ID and stores it as an office choice. Problems are shown and logged, not returned, so the import
// goes on.
void CQueryWnd::SetMultiSignatureMode(PFN_CHECKEXISTCERTATTRIBUT attribute) {
    CString module = GetPassport()->CryptDLL;
    module.MakeLower();
    const bool vespiran = module == "vespiran.dll";
    if (!attribute || (vespiran && m_nBankNo == 2)) return;
    // Room for one character and its zero; only the first character is looked at below.
    char value[2] = {};
    int rc = attribute(GetPassport()->ID, "Right1_2", value, sizeof value);
    const char* mode = nullptr;
    if (rc != 0) {
        CString text;
        text.Format(
            "Произошла ошибка при определении режима мультиподписей ЭЦП в системе (код %d).\r\nВам "
            "необходимо "
            "вручную проверить настройки режима ЭЦП в задаче \"Администоратор\\Паспорт\".\r\nПо умолчанию "
            "бужет установлен режим 1 - стандартный (по умолчанию) (2 - единственная подпись для банка "
            "DUZIZEDORO).",
            rc);
        ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
        Log(text + "\r\n");
        // When the attribute cannot be read, a default is still stored after the message: "2" for
        // bank 2 and "1" for the others.
        mode = m_nBankNo == 2 ? "2" : "1";
    } else {
        // An attribute beginning with "1" gives mode "2" for every bank. Otherwise bank 2 gets "3"
        // and the others "1".
        mode = value[0] == '1' ? "2" : (m_nBankNo == 2 ? "3" : "1");
    }
    // The office's setting, stored for whoever imports the certificate: the
    // mode alone, the setting's other values (whether it is in force) as they are.
    MarvoSql* sql = m_pDlg ? &m_pDlg->m_Sql : MainConnection;
    if (const long rc = StoreOfficeChoice(sql, 810, vespiran ? 15 : 20, mode, 1); rc != 1) {
        CString text;
        text.Format("Режим мультиподписей ЭЦП не сохранен (код %ld).\r\nВам необходимо вручную проверить "
                    "настройки режима ЭЦП в задаче \"Администратор\\Паспорт\".",
                    rc);
        ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
        Log(text + "\r\n");
    }
}

// Returns 1 on success and also when the crypto module offers no such function; the output strings
// are then left as the caller passed them. Any other result is the module's own code, with error
// filled in.
long CQueryWnd::GetKeyOwnerInfo(const char* keyName, CString& name, CString& surname, CString& ident,
                                CString& error) {
    if (!m_pGetStringInfoByStruct) return 1;
#pragma pack(push, 1)
    // The layout is shared with the crypto module, so fields, sizes and packing must stay as they
    // are. One entry takes 4 + 21 + 259 = 284 bytes, and each carries that number in its size
    // field.
    struct Entry {
        int32_t size;
        char attribute[21];
        char value[259];
    } entries[3] = {};
#pragma pack(pop)
    // The first two are the X.520 object identifiers for surname and name.
    const char* names[3] = {"2.5.4.4", "2.5.4.41", "IdentNumer"};
    for (int i = 0; i < 3; ++i) {
        entries[i].size = sizeof(Entry);
        std::snprintf(entries[i].attribute, sizeof entries[i].attribute, "%s", names[i]);
    }
    // Here 1 means success, unlike the import functions, where it is 0.
    int rc = m_pGetStringInfoByStruct(keyName, entries, 3);
    if (rc != 1) {
        error = "Ошибка при получении информации о владельце ключа GetStringInfoByStruct";
        return rc;
    }
    for (auto& e : entries) {
        // The value is ended by force before it is read as a string. Results are matched by
        // attribute name, so the order of the entries does not matter.
        e.value[sizeof e.value - 1] = 0;
        if (std::strcmp(e.attribute, "2.5.4.4") == 0) surname = e.value;
        if (std::strcmp(e.attribute, "2.5.4.41") == 0) name = e.value;
        if (std::strcmp(e.attribute, "IdentNumer") == 0) ident = e.value;
    }
    return 1;
}

// The buffer must hold at least 3 characters, for "12" and its zero. The return value is 1 on
// every path, so callers have to look at right, which is empty when there is no usable answer.
long CQueryWnd::GetSignRightByKey(const char* openKeyId, char* right, MarvoSql* sql) {
    right[0] = 0;
    if (!sql) return 1;
    CString key = openKeyId ? openKeyId : "";
    sql->SetProcCmd("OrnSUOK_CERTS_SELECTBYKEY");
    sql->SetParam("@OPENKEYID", key.GetBuffer());
    // value starts at -1, which is not an accepted right, so a key without a row leaves the result
    // empty.
    long id = 0, value = -1, row = -1;
    char texts[4][251] = {};
    if (sql->Send())
        while (sql->Exec())
            if (sql->ResType == CS_ROW_RESULT) {
                sql->Flush();
                // Columns are bound by position: the id, four texts, then the right. The bindings
                // need to follow the procedure's column order; the id and the texts are bound only
                // to reach the last column.
                sql->Bind(&id);
                for (auto& t : texts)
                    sql->Bind(t, 250);
                sql->Bind(&row);
                // If several rows come back, the last one decides.
                while (sql->Fetch())
                    value = row;
            }
    // Read after the loop has gone through all the results.
    long rc = sql->GetReturnValue();
    if (rc != 1) {
        CString text;
        text.Format("Ошибка выполнения процедуры \"%s\". Код ошибки: %d.", "OrnSUOK_CERTS_SELECTBYKEY",
                    static_cast<int>(rc));
        ::MessageBox(nullptr, text, "SQL Ошибка", MB_OK | MB_ICONERROR);
    }
    // Only 1, 2 and 12 are passed on; any other number leaves right empty.
    if (value == 1 || value == 2 || value == 12) std::snprintf(right, 3, "%ld", value);
    return 1;
}

// Collects the keys into one text with "^" after each, the last included: two keys give "K1^K2^".
// Without a connection it returns 1 and an empty text, so success does not mean that a key was
// found.
long CQueryWnd::LoadBankCertKeys(CString& keys, MarvoSql* sql) {
    keys.Empty();
    if (!sql) return 1;
    sql->SetProcCmd("OrnSUOK_CERTS_LIST_BANK_KEY");
    long id = 0;
    char key[251] = {};
    if (sql->Send())
        while (sql->Exec())
            if (sql->ResType == CS_ROW_RESULT) {
                sql->Flush();
                sql->Bind(&id);
                sql->Bind(key, 250);
                // The same buffer is filled for each row, so its key is copied out before the next
                // fetch. Empty keys are skipped, as they would add a bare "^".
                while (sql->Fetch())
                    if (key[0]) keys += CString(key) + "^";
            }
    long rc = sql->GetReturnValue();
    if (rc != 1) {
        CString text;
        text.Format("Ошибка выполнения процедуры \"%s\". Код ошибки: %d.", "OrnSUOK_CERTS_LIST_BANK_KEY",
                    static_cast<int>(rc));
        ::MessageBox(nullptr, text, "SQL Ошибка", MB_OK | MB_ICONERROR);
        return rc;
    }
    return 1;
}

// Refreshes m_sBankCertKeys and returns 1 when at least one bank key is known, or when the state
// crypto module is not the one in use, in which case nothing is loaded.
long CQueryWnd::CheckBankCertificates(MarvoSql* sql) {
    if (!CertIsStateCrypto()) return 1;
    // A null connection falls back to the main one.
    long rc = LoadBankCertKeys(m_sBankCertKeys, sql ? sql : MainConnection);
    if (rc != 1) {
        ::MessageBox(m_hWnd, "Ошибка при загрузке сертификатов банка!)", "Криптозащита ГосСУОК",
                     MB_OK | MB_ICONWARNING);
        return rc;
    }
    // The query succeeded but gave no key, so this is reported apart from a database error, with
    // its own text and the result -1.
    if (m_sBankCertKeys.IsEmpty()) {
        ::MessageBox(
            m_hWnd,
            "Ошибка при загрузке сертификата банка!\r\n\r\nВ Менеджере сертификатов ГосСУОК отсутствует "
            "сертификат банка или на нем не установлен признак \"Банковский сертификат\".\r\n\r\nПроверьте "
            "настройки:\r\n  \\Задачи\\Администратор\\Сервис\\Менеджер сертификатов ГосСУОК\r\nили "
            "используйте 128 тип запроса для получения сертификата из банка",
            "Криптозащита ГосСУОК", MB_OK | MB_ICONWARNING);
        return -1;
    }
    return 1;
}
