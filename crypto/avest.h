// CAvest: the crypto service's session with the provider AvCryptMail: settings,
// loading the provider by name, log-in with or without authorisation, log-off,
// and the service's two logs.
#pragma once
#include <cstdint>
#include <string>

#include "outside/avcryptmail/avcryptmail.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The provider's functions as the session resolves them by name.
struct AvCmFunctions {
    decltype(&::AvCmInit) Init = nullptr;
    decltype(&::AvCmLogin) Login = nullptr;
    decltype(&::AvCmLogout) Logout = nullptr;
    decltype(&::AvCmSign) Sign = nullptr;
    void* VerifySign = nullptr;
    decltype(&::AvCmEncrypt) Encrypt = nullptr;
    decltype(&::AvCmDecrypt) Decrypt = nullptr;
    void* SignAndEncrypt = nullptr;
    void* DecryptAndVerifySign = nullptr;
    decltype(&::AvCmGetObjectInfo) GetObjectInfo = nullptr;
    void* DuplicateHandle = nullptr;
    decltype(&::AvCmCloseHandle) CloseHandle = nullptr;
    decltype(&::AvCmOpenMsg) OpenMsg = nullptr;
    decltype(&::AvCmGetMsgParam) GetMsgParam = nullptr;
    void* MsgSignUnused = nullptr;
    decltype(&::AvCmMsgVerifySign) MsgVerifySign = nullptr;
    decltype(&::AvCmMsgEncrypt) MsgEncrypt = nullptr;
    void* MsgDecrypt = nullptr;
    decltype(&::AvCmGetMsg) GetMsg = nullptr;
    decltype(&::AvCmGetMsgContent) GetMsgContent = nullptr;
    decltype(&::AvCmSetMsgContent) SetMsgContent = nullptr;
    decltype(&::AvCmGetMsgSign) GetMsgSign = nullptr;
    void* GetSignAttr = nullptr;
    decltype(&::AvCmFindCertBySign) FindCertBySign = nullptr;
    decltype(&::AvCmGetCertAttr) GetCertAttr = nullptr;
    decltype(&::AvCmOpenCertEnum) OpenCertEnum = nullptr;
    decltype(&::AvCmEnumGet) EnumGet = nullptr;
    decltype(&::AvCmGetErrorInfo) GetErrorInfo = nullptr;
    decltype(&::AvCmMsgAddCert) MsgAddCert = nullptr;
    decltype(&::AvCmMsgImportCerts) MsgImportCerts = nullptr;
    void* MsgGetSTBSign = nullptr;
    void* ShowObjectInfo = nullptr;
    decltype(&::AvCmEnumAddCerts) EnumAddCerts = nullptr;
    void* MsgVerifySignAtIndex = nullptr;
    void* InitEx = nullptr;
    void* OpenInnerMsg = nullptr;
    void* EnumDlg = nullptr;
    decltype(&::AvCmImport) Import = nullptr;
    void* FindCrl = nullptr;
    void* GetCrlAttr = nullptr;
    decltype(&::AvCmGenerateRequest) GenerateRequest = nullptr;
    decltype(&::AvCmGetRequestAttr) GetRequestAttr = nullptr;
    decltype(&::AvCmFindRequest) FindRequest = nullptr;
    void* PutCert = nullptr;
    decltype(&::AvCmMsgSign) MsgSign = nullptr;
    decltype(&::AvCmSetActiveWindow) SetActiveWindow = nullptr;
};

class CAvest {
public:
    CAvest();
    virtual ~CAvest();
    CAvest(const CAvest&) = delete;
    CAvest& operator=(const CAvest&) = delete;

    int Init(int mode, CString& errorText, const char* keyId, const char* password);
    int InitLocked(int mode, CString& errorText, const char* keyId, const char* password);
    int LogOff(CString& errorText, bool shutdown);
    int LoadAvCmDLL();
    int LoadSettings();
    void WriteLog(const char* text);
    void WriteDebugLog(const char* text);
    int LogProviderError(uint32_t code, const char* place, const char* function, const char* extra,
                         CString& errorText);

    int32_t m_lastError = 0;
    char m_ca[250] = {};
    CString m_cryptoPath;
    char m_logFile[256] = {};
    char m_debugLogFile[256] = {};
    char m_certFolder[1024] = {};
    char m_reqFolder[1024] = {};
    std::string m_loginKeyId;
    std::string m_loginPassword; // cleared on destruction; never logged
    // A password was kept for the key, protected, and this profile cannot read it.
    bool m_passwordUnreadable = false;
    AVCM_HANDLE m_session = 0;
    bool m_loggedIn = false;
    bool m_initialised = false;
    bool m_noAuth = false;
    HMODULE m_library = nullptr;
    HWND m_activeWindow = nullptr;
    bool m_startProvider = true;
    bool m_firstInit = true;
    char m_currentKeyId[256] = {};
    char m_serviceName[256] = {};
    AvCmFunctions f;

    // The window that owns message boxes while it still is one.
    HWND Owner() const;

private:
    void ForgetLibrary();
    int ShowNoAuthQuestion(uint32_t code, int count, const AvCmParam* params, CString& errorText);
    // Asks the user for the key's password while the provider refuses the
    // one it was given (none kept, or one this profile cannot read); the
    // provider's last answer.
    uint32_t LoginAskingPassword(uint32_t flags);
};

// The folder of the service's own module, ending in "/".
CString ServiceFolder();
// The error-text routine of the process-wide object for a provider code (the code -2 form).
CString ProviderErrorText(uint32_t code);
