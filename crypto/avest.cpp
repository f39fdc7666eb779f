/*
 * Runs one session with the AvCryptMail provider, from loading its module by name to logging off.
 * Init carries the flow: it reads the settings, has LoadAvCmDLL fill the table of function
 * pointers in f, starts the provider and logs in, going to the user for a password or for consent
 * to enter without authorisation when mode is 0. The flags m_initialised and m_loggedIn record how
 * far that got, so a repeated call does just the missing steps. LogOff undoes them in reverse, and
 * the pointers in f may be used only until it unloads the module. Provider failures pass through
 * LogProviderError, which feeds the service log and the caller's error text.
 */
#include "avest.h"

#include <dlfcn.h>
#include <openssl/crypto.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "keypassword.h"
#include "platform/win/afx.h"
#include "settings.h"
#include "platform/win/clock.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/thread.h"
#include "platform/win/window/window.h"
#include "vespiran.h"

namespace {

// Serialises InitLocked across every session of the process.
std::mutex& SessionLock() {
    // A function-local static is built on first use and under the language's own guard, so the
    // first two threads to arrive still share one mutex.
    static std::mutex m;
    return m;
}

// Local time as day:month:year hour:minute:second.milliseconds. The precisions are minimum digit
// counts, so 5 March 2024, 9:07:02 and 45 ms gives "05:03:2024 09:07:02.045", with the year in
// full despite its "%.3d".
std::string Stamp() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    char text[64];
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.3d %.2d:%.2d:%.2d.%.3d", st.wDay, st.wMonth, st.wYear,
                  st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    return text;
}

// Puts the stamp and the thread id before the text, so lines of several threads in one log can be
// told apart. A null text counts as empty, and the line gets its own CR LF, so callers pass text
// without one.
std::string LogLine(const char* text) {
    char head[96];
    std::snprintf(head, sizeof head, "%s %ld ", Stamp().c_str(), static_cast<long>(GetCurrentThreadId()));
    return std::string(head) + (text ? text : "") + "\r\n";
}

// True only when the whole line was written and the close succeeded: stdio buffers the data, so a
// full disk may show up no earlier than fclose. The close stands first in the last condition so
// that it also runs after a short write.
bool AppendFile(const char* name, const std::string& line) {
    FILE* f = orn::privacy::OpenLogForAppend(orn::path::NativeString(name));
    if (!f) return false;
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

CString ServiceFolder() {
    // Asked of the loader directly: a handle of the layer would keep the module loaded.
    Dl_info info{};
    CString folder;
    // The address of this very function makes the loader name the module that contains it, which
    // need not be the main program.
    if (dladdr(reinterpret_cast<const void*>(&ServiceFolder), &info) && info.dli_fname) {
        folder = orn::path::FromNative(info.dli_fname);
        // Keeps the last slash: "/opt/svc/lib.so" gives "/opt/svc/". Without any slash ReverseFind
        // gives -1, the folder becomes empty and the program folder is taken below.
        folder = folder.Left(folder.ReverseFind('/') + 1);
    }
    // A module file that is gone (the library stayed loaded while its
    // installation was replaced) leaves the program folder.
    if (folder.IsEmpty() || !PathFileExists(folder)) folder = orn::path::ProgramFolder() + "/";
    return folder;
}

CAvest::CAvest() = default;

CAvest::~CAvest() {
    CString text;
    // The provider is shut down but stays loaded: this object goes while its
    // own library unloads, and freeing the provider from there can take this
    // library away before the call returns.
    m_library = nullptr;
    // With m_library null the FreeLibrary steps of LogOff are skipped, while the pointers in f
    // still reach the loaded provider for the log-out and the shutdown.
    LogOff(text, true);
    // A plain memset just before the string dies could be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(m_loginPassword.data(), m_loginPassword.size());
}

// A window closed since it was stored yields null, which gives a message box no owner instead of a
// dead handle.
HWND CAvest::Owner() const {
    return m_activeWindow && IsWindow(m_activeWindow) ? m_activeWindow : nullptr;
}

// Must follow every unload: the null tests on f elsewhere would otherwise pass for addresses
// inside a module that is gone.
void CAvest::ForgetLibrary() {
    f = AvCmFunctions();
    m_library = nullptr;
}

// The lock is held for the whole of Init, including the time a dialog waits for the user, so other
// sessions queue behind it. The mutex is not recursive: code that already holds it has to call
// Init itself.
int CAvest::InitLocked(int mode, CString& errorText, const char* keyId, const char* password) {
    std::lock_guard<std::mutex> lock(SessionLock());
    return Init(mode, errorText, keyId, password);
}

// Mode 0 may ask the user, mode 1 logs in without authorisation, and other modes log in without
// questions. Returns 0 on success, 21 when settings, module or provider start fail, 20 without a
// log-in function, -2 when log-in fails or is declined, and LogOff's code if that fails first.
// After -5 the user chose to enter without authorisation, and m_loggedIn tells whether that
// worked.
int CAvest::Init(int mode, CString& errorText, const char* keyId, const char* password) {
    // The first mode 0 call drops a session that another mode opened earlier; otherwise the
    // m_loggedIn test below would hand back, say, a session without authorisation. LogOff also
    // clears m_initialised then, so settings and module are loaded anew. If it fails, m_firstInit
    // stays set and the next mode 0 call tries again.
    if (m_firstInit && mode == 0) {
        if (m_loggedIn) {
            int rc = LogOff(errorText, false);
            if (rc) {
                WriteDebugLog(CString("LogOff Error: ") + errorText);
                return rc;
            }
        }
        m_loggedIn = false;
        m_firstInit = false;
    }
    if (!m_initialised) {
        if (const int rc = LoadSettings()) {
            m_initialised = false;
            WriteDebugLog("Load settings Error");
            // What the user was told already goes back as such: no second box.
            return rc == VESPIRAN_SETTINGS_TOLD ? rc : 21;
        }
        // Comes after LoadSettings so that the caller's key wins over what is stored in the
        // members. A null password with a key becomes empty. On an object already initialised this
        // block is not reached, and keyId and password have no effect.
        if (keyId) {
            m_loginKeyId = keyId;
            OPENSSL_cleanse(m_loginPassword.data(), m_loginPassword.size());
            m_loginPassword = password ? password : "";
        }
        if (LoadAvCmDLL()) {
            m_initialised = false;
            WriteDebugLog("Load Library Error");
            return 21;
        }
        if (m_startProvider) {
            uint32_t code = f.Init(AVCMF_STARTUP);
            if (code) {
                LogProviderError(code, "CAvest::Init", "AvCmInit", nullptr, errorText);
                WriteDebugLog(CString("AvCmInit:AVCMF_STARTUP Error: ") + errorText);
                return 21;
            }
        }
        m_initialised = true;
    }
    // Done on every call, also when already logged in, so that the provider learns of a changed
    // window. A failure here is just logged and the log-in goes on; errorText may therefore be
    // filled although Init returns 0.
    if (Owner() && f.SetActiveWindow) {
        uint32_t code = f.SetActiveWindow(Owner(), 0);
        if (code) {
            LogProviderError(code, "CAvest::Init", "AvCmSetActiveWindow (предупреждение)", nullptr,
                             errorText);
            WriteDebugLog(CString("CAvest::Init Error: ") + errorText);
        }
    }
    if (m_loggedIn) return 0;
    if (!f.Login) return 20;

    AvCmParam params[2] = {{AVCM_PUB_KEY_ID, m_loginKeyId.c_str()}, {AVCM_PASSWORD, m_loginPassword.c_str()}};
    // Tells the provider how many entries of params count: none without a key id, the id alone
    // when the password is empty, both otherwise. An empty password is thus left out, not sent as
    // an empty string.
    int count = m_loginKeyId.empty() ? 0 : (m_loginPassword.empty() ? 1 : 2);
    uint32_t flags = 1 | (mode == 1 ? AVCMF_NO_AUTH : 0);
    uint32_t code = f.Login(static_cast<uint32_t>(count), params, &m_session, flags);
    if (code == AVCM_E_BAD_PASSWORD && mode == 0) code = LoginAskingPassword(flags);
    if (code == 0) {
        m_loggedIn = true;
        m_noAuth = mode == 1;
    } else {
        LogProviderError(code, "CAvest::Init", "AvCmLogin", nullptr, errorText);
        WriteDebugLog(CString("CAvest::Init AvCmLogin Error: ") + errorText);
        m_loggedIn = false;
        if (mode == 0) return ShowNoAuthQuestion(code, count, params, errorText);
        return -2;
    }

    // The log-in already stands here. The certificate serves to fill m_currentKeyId, so a provider
    // that cannot name its own certificate still means success, with m_currentKeyId left as it
    // was.
    AVCM_HANDLE cert = 0;
    uint32_t size = 4;
    if (!f.GetObjectInfo || f.GetObjectInfo(m_session, AVCM_OBJ_OWN_CERT, &cert, &size, 0) != 0) return 0;
    // One less than the 256 bytes of m_currentKeyId, so the last byte stays zero and ends the
    // text.
    uint32_t length = 255;
    code = f.GetCertAttr(cert, AVCM_PUB_KEY_ID, nullptr, m_currentKeyId, &length, AVCMF_TEXT);
    if (code) {
        LogProviderError(code, "CAvest::Init", "AvCmGetCertAttr", nullptr, errorText);
        f.CloseHandle(cert, 0);
        WriteDebugLog(CString("CAvest::Init AvCmGetCertAttr Error: ") + errorText);
        return -2;
    }
    f.CloseHandle(cert, 0);
    return 0;
}

// Asks at most three times. The first prompt gives the reason Unreadable or None, later ones
// Wrong. Cancelling leaves the bad-password code as the result, and so does a third wrong entry;
// any other provider error ends the loop and is returned as it is.
uint32_t CAvest::LoginAskingPassword(uint32_t flags) {
    uint32_t code = AVCM_E_BAD_PASSWORD;
    for (int tries = 0; tries < 3 && code == AVCM_E_BAD_PASSWORD; ++tries) {
        std::string typed;
        const KeyPasswordAsk ask = tries > 0              ? KeyPasswordAsk::Wrong
                                   : m_passwordUnreadable ? KeyPasswordAsk::Unreadable
                                                          : KeyPasswordAsk::None;
        if (!AskKeyPassword(Owner(), m_loginKeyId, ask, typed)) break;
        AvCmParam params[2] = {{AVCM_PUB_KEY_ID, m_loginKeyId.c_str()}, {AVCM_PASSWORD, typed.c_str()}};
        code = f.Login(2, params, &m_session, flags);
        if (code == 0) {
            // The old password is wiped before the assignment, which may release its buffer or
            // overwrite just part of it. The accepted one is kept for later log-ins of this
            // object.
            OPENSSL_cleanse(m_loginPassword.data(), m_loginPassword.size());
            m_loginPassword = typed;
            // The password kept for this key becomes one this profile reads.
            if (m_passwordUnreadable && WriteLoginPassword(typed.c_str(), SettingsFile(), 0))
                m_passwordUnreadable = false;
        }
        OPENSSL_cleanse(typed.data(), typed.size());
    }
    return code;
}

// Returns -2 when the user cancels and -5 after OK, whatever the second log-in gave; m_loggedIn
// and m_noAuth hold its outcome.
int CAvest::ShowNoAuthQuestion(uint32_t code, int count, const AvCmParam* params, CString& errorText) {
    CString providerText = ProviderErrorText(code).Left(2047);
    CString text;
    text.Format(
        "Не удалось выполнить авторизацию. Криптобиблиотека вернула следующую ошибку:\n%s (0x%X)\nМожно "
        "выполнить вход без авторизации. В данном режиме многие функции недоступны.\nНажмите OK для входа "
        "без авторизации.\nНажмите Cancel для отмены",
        providerText.GetString(), code);
    CString title;
    if (m_serviceName[0])
        title.Format("Обработчик запросов: %s. Сделайте выбор", m_serviceName);
    else
        title = "Сделайте выбор";
    if (::MessageBox(Owner(), text, title, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return -2;
    uint32_t again = f.Login(static_cast<uint32_t>(count), params, &m_session, AVCMF_NO_AUTH);
    // Needs no test of its own: for code 0 LogProviderError returns at once and leaves errorText
    // alone.
    LogProviderError(again, "CAvest::Init", "AvCmLogin", nullptr, errorText);
    if (again == 0) {
        m_loggedIn = true;
        m_noAuth = true;
    } else {
        m_loggedIn = false;
        WriteDebugLog(CString("CAvest::Init AvCmLogin Error: ") + errorText);
    }
    return -5;
}

// With shutdown false it ends the log-in and unloads the module; with shutdown true it also stops
// the provider, even if nobody is logged in. Returns 0, also when nothing was initialised, -2 when
// the provider refuses and 119 when the module cannot be freed. A refused log-out changes no
// state, so the call can be repeated.
int CAvest::LogOff(CString& errorText, bool shutdown) {
    if (!m_initialised) return 0;
    if (m_loggedIn) {
        uint32_t code = f.Logout ? f.Logout(m_session, 0) : 0;
        if (code) {
            LogProviderError(code, "CAvest::LogOff", "AvCmLogout", nullptr, errorText);
            WriteDebugLog(CString("CAvest::LogOff AvCmLogout Error: ") + errorText);
            return -2;
        }
        m_loggedIn = false;
        m_initialised = false;
        m_session = 0;
        // On shutdown the unloading waits for the block below, which still has to call f.Init from
        // this module.
        if (!shutdown) {
            if (m_library && !FreeLibrary(m_library)) {
                WriteDebugLog("CAvest::LogOff:FreeLibrary Error");
                return 119;
            }
            ForgetLibrary();
        }
    }
    if (shutdown) {
        uint32_t code = f.Init ? f.Init(AVCMF_SHUTDOWN) : 0;
        if (code) {
            LogProviderError(code, "CAvest::LogOff", "AvCmInit", nullptr, errorText);
            WriteDebugLog(CString("CAvest::LogOff AvCmInit:AVCMF_SHUTDOWN Error: ") + errorText);
            return -2;
        }
        m_initialised = false;
        m_session = 0;
        if (m_library && !FreeLibrary(m_library)) {
            WriteDebugLog("CAvest::LogOff:FreeLibrary Error");
            return 119;
        }
        ForgetLibrary();
    }
    std::memset(m_currentKeyId, 0, sizeof m_currentKeyId);
    return 0;
}

// Returns 0, 19 when the module does not load, or 20 when it lacks AvCmInit. The current directory
// belongs to the whole process: it is moved to the provider's folder for the load and ends at the
// service folder on success and failure alike, not at the caller's earlier one.
int CAvest::LoadAvCmDLL() {
    CString service = ServiceFolder();
    SetCurrentDirectory(service);
    CString name;
    if (m_cryptoPath.IsEmpty()) {
        name = "AvCryptMail.dll";
    } else {
        CString joined;
        // The path is joined without a separator, so m_cryptoPath has to end in one: "/opt/av/"
        // gives "/opt/av/AvCryptMail.dll".
        joined.Format("%s%s", m_cryptoPath.GetString(), "AvCryptMail.dll");
        char full[1024] = {};
        // _fullpath gives null when the result does not fit the buffer; the joined path is then
        // used unchanged.
        name = _fullpath(full, orn::path::Normalize(joined), sizeof full) ? CString(full) : joined;
        CString folder = name.Left(name.ReverseFind('/') + 1);
        if (!folder.IsEmpty()) SetCurrentDirectory(folder);
    }
    HMODULE library = LoadLibrary(name);
    if (!library) {
        CString why = orn::module::LastLoadError();
        WriteDebugLog(CString("CAvest::LoadAvCmDLL Error: Невозможно загрузить модуль криптозащиты ") + name +
                      ": " + why);
        ::MessageBox(Owner(),
                     CString("Невозможно загрузить модуль криптозащиты\r\n") + name + ":\r\n\r\n" + why,
                     "Ошибка", MB_OK | MB_ICONERROR);
        SetCurrentDirectory(service);
        return 19;
    }
    SetCurrentDirectory(service);
    m_library = library;
    f.Init = reinterpret_cast<decltype(f.Init)>(GetProcAddress(library, "AvCmInit"));
    if (!f.Init) return 20;
    // Pairs an exported name with the address of its pointer in f, so one loop fills pointers of
    // different types. A new provider function needs a member in AvCmFunctions and a row here.
    struct Slot {
        const char* name;
        void** at;
    };
    const Slot slots[] = {
        {"AvCmLogin", reinterpret_cast<void**>(&f.Login)},
        {"AvCmLogout", reinterpret_cast<void**>(&f.Logout)},
        {"AvCmSign", reinterpret_cast<void**>(&f.Sign)},
        {"AvCmVerifySign", &f.VerifySign},
        {"AvCmEncrypt", reinterpret_cast<void**>(&f.Encrypt)},
        {"AvCmDecrypt", reinterpret_cast<void**>(&f.Decrypt)},
        {"AvCmSignAndEncrypt", &f.SignAndEncrypt},
        {"AvCmDecryptAndVerifySign", &f.DecryptAndVerifySign},
        {"AvCmGetObjectInfo", reinterpret_cast<void**>(&f.GetObjectInfo)},
        {"AvCmDuplicateHandle", &f.DuplicateHandle},
        {"AvCmCloseHandle", reinterpret_cast<void**>(&f.CloseHandle)},
        {"AvCmOpenMsg", reinterpret_cast<void**>(&f.OpenMsg)},
        {"AvCmGetMsgParam", reinterpret_cast<void**>(&f.GetMsgParam)},
        {"AvCmMsgSign", reinterpret_cast<void**>(&f.MsgSign)},
        {"AvCmMsgVerifySign", reinterpret_cast<void**>(&f.MsgVerifySign)},
        {"AvCmMsgEncrypt", reinterpret_cast<void**>(&f.MsgEncrypt)},
        {"AvCmMsgDecrypt", &f.MsgDecrypt},
        {"AvCmGetMsg", reinterpret_cast<void**>(&f.GetMsg)},
        {"AvCmGetMsgContent", reinterpret_cast<void**>(&f.GetMsgContent)},
        {"AvCmSetMsgContent", reinterpret_cast<void**>(&f.SetMsgContent)},
        {"AvCmGetMsgSign", reinterpret_cast<void**>(&f.GetMsgSign)},
        {"AvCmGetSignAttr", &f.GetSignAttr},
        {"AvCmFindCertBySign", reinterpret_cast<void**>(&f.FindCertBySign)},
        {"AvCmGetCertAttr", reinterpret_cast<void**>(&f.GetCertAttr)},
        {"AvCmOpenCertEnum", reinterpret_cast<void**>(&f.OpenCertEnum)},
        {"AvCmEnumGet", reinterpret_cast<void**>(&f.EnumGet)},
        {"AvCmGetErrorInfo", reinterpret_cast<void**>(&f.GetErrorInfo)},
        {"AvCmMsgAddCert", reinterpret_cast<void**>(&f.MsgAddCert)},
        {"AvCmMsgImportCerts", reinterpret_cast<void**>(&f.MsgImportCerts)},
        {"AvCmMsgGetSTBSign", &f.MsgGetSTBSign},
        {"AvCmShowObjectInfo", &f.ShowObjectInfo},
        {"AvCmEnumAddCerts", reinterpret_cast<void**>(&f.EnumAddCerts)},
        {"AvCmMsgVerifySignAtIndex", &f.MsgVerifySignAtIndex},
        {"AvCmInitEx", &f.InitEx},
        {"AvCmOpenInnerMsg", &f.OpenInnerMsg},
        {"AvCmEnumDlg", &f.EnumDlg},
        {"AvCmImport", reinterpret_cast<void**>(&f.Import)},
        {"AvCmFindCrl", &f.FindCrl},
        {"AvCmGetCrlAttr", &f.GetCrlAttr},
        {"AvCmGenerateRequest", reinterpret_cast<void**>(&f.GenerateRequest)},
        {"AvCmGetRequestAttr", reinterpret_cast<void**>(&f.GetRequestAttr)},
        {"AvCmFindRequest", reinterpret_cast<void**>(&f.FindRequest)},
        {"AvCmPutCert", &f.PutCert},
        {"AvCmSetActiveWindow", reinterpret_cast<void**>(&f.SetActiveWindow)},
    };
    // A name the module does not export leaves its pointer null and is no error here. Callers test
    // such a function before use, as Init does with SetActiveWindow.
    for (const Slot& s : slots)
        *s.at = reinterpret_cast<void*>(GetProcAddress(library, s.name));
    // Some provider modules may export this function under the second name, which is tried only if
    // the first was not found.
    if (!f.MsgAddCert)
        f.MsgAddCert = reinterpret_cast<decltype(f.MsgAddCert)>(GetProcAddress(library, "AvCmAddCert"));
    return 0;
}

// Without a log file the line goes to a message box, which blocks until the user answers. If the
// file cannot be written, the debug log takes the line over; it then carries two stamps, as it was
// already stamped here.
void CAvest::WriteLog(const char* text) {
    std::string line = LogLine(text);
    if (m_logFile[0]) {
        if (!AppendFile(m_logFile, line) && m_debugLogFile[0]) WriteDebugLog(line.c_str());
        return;
    }
    ::MessageBox(Owner(), line.c_str(), "Внимание", MB_OK | MB_ICONERROR);
}

// Does nothing when no debug log is set, so callers need no test. A failed write shows the text in
// a box, so it is not lost.
void CAvest::WriteDebugLog(const char* text) {
    if (!m_debugLogFile[0]) return;
    std::string line = LogLine(text);
    if (AppendFile(m_debugLogFile, line)) return;
    CString message = CString("Невозможно открыть файл\r\n") + m_debugLogFile + " :\r\n\r\n" +
                      std::strerror(errno) + "\r\n\r\nДанные для записи:\r\n\r\n" + text;
    ::MessageBox(Owner(), message, "Ошибка", MB_OK | MB_ICONERROR);
}

// The log gets place, function, text and hex code; errorText gets the provider's text alone. Code
// 0 touches neither errorText nor m_lastError, so an earlier error stays. The result is 0 in both
// cases and says nothing about the error.
int CAvest::LogProviderError(uint32_t code, const char* place, const char* function, const char* extra,
                             CString& errorText) {
    if (code == 0) return 0;
    // The cast keeps the bits, so codes from 0x80000000 up are stored as negative numbers:
    // 0x80000001 becomes -2147483647.
    m_lastError = static_cast<int32_t>(code);
    CString text = ProviderErrorText(code).Left(4095);
    CString line;
    if (extra && *extra)
        line.Format("%15s %15s\t%s (0x%X) %s", place, function, text.GetString(), code, extra);
    else
        line.Format("%15s %15s\t%s (0x%X)", place, function, text.GetString(), code);
    WriteLog(line);
    errorText = text;
    return 0;
}
