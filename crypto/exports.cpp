// The C interface: which working object serves a call, the per-thread
// objects, the error texts and the small functions the interface does itself.
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "fileroutines.h"
#include "qnavest.h"
#include "resources.h"
#include "settings.h"
#include "vespiran.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "platform/win/thread.h"

#define VESPIRAN_API extern "C" __attribute__((visibility("default")))

// Defined in a block: an initialised `extern "C"` declaration reads as a mistake.
extern "C" {
__attribute__((visibility("default"))) int32_t MarvoCryptoFlag = 0;
}

namespace {

struct ThreadEntry {
    DWORD threadId;
    std::unique_ptr<CQNAvestCrypto> object;
};

// The process-wide object, the thread list and their locks, made when the
// library loads and gone when it unloads.
struct Service {
    std::recursive_mutex processLock; // calls on the shared object take turns
    std::unique_ptr<CQNAvestCrypto> process = std::make_unique<CQNAvestCrypto>();
    std::mutex listLock;
    std::vector<ThreadEntry> threads;
};

Service& TheService() {
    static Service* service = new Service;
    return *service;
}

// Created at load; destroyed at unload: the shared object's session logs off with shutdown.
struct Lifetime {
    Lifetime() { TheService(); }
    ~Lifetime() {
        Service& s = TheService();
        std::lock_guard<std::recursive_mutex> lock(s.processLock);
        s.process.reset();
        // Objects of threads that never logged off are not logged off.
        for (auto& e : s.threads)
            e.object.release();
    }
} g_lifetime;

// The object a call works on, held for the call.
struct Chosen {
    CQNAvestCrypto* object = nullptr;
    std::unique_lock<std::recursive_mutex> lock;
    CQNAvestCrypto* operator->() const { return object; }
};

Chosen ProcessObject() {
    Service& s = TheService();
    return Chosen{s.process.get(), std::unique_lock<std::recursive_mutex>(s.processLock)};
}

Chosen ThreadObject() {
    Service& s = TheService();
    {
        std::lock_guard<std::mutex> lock(s.listLock);
        DWORD id = GetCurrentThreadId();
        for (auto& e : s.threads)
            if (e.threadId == id) return Chosen{e.object.get(), {}};
    }
    return ProcessObject();
}

// Runs an export's body; nothing is thrown across the interface.
template <class Body> auto Safely(Body body, decltype(body()) failure) -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

const char* TableText(int code) {
    switch (code) {
    case -5:
        return "Пользователь выполнил вход без авторизации";
    case -4:
        return "Пользователь отменил действие";
    case -3:
        return "В выдаче сертификата отказано";
    case 12:
        return "Ошибка при открытии файла";
    case 13:
        return "Ошибка при чтении файла";
    case 14:
        return "Ошибка при записи файла";
    case 15:
        return "Неверный размер файла";
    case 16:
        return "Ошибка при выделении памяти";
    case 17:
        return "Ошибка при копировании файла";
    case 19:
        return "Ошибка при загрузке dll";
    case 20:
        return "Не найдена функция в dll";
    case 21:
        return "Ошибка при инициализации";
    case 27:
        return "Срок действия ключа криптозащиты истек";
    case 100:
        return "Ошибка при загрузке настроек из ini-файла";
    case VESPIRAN_SETTINGS_TOLD:
        return "На этом рабочем месте не заданы параметры криптозащиты";
    case VESPIRAN_KEY_NOT_HERE:
        return "Ключа подписывающего нет на этом рабочем месте";
    case 119:
        return "Ошибка при выгрузке dll";
    default:
        return "Неизвестная ошибка";
    }
}

// The provider's text for a code, through the loaded provider's AvCmGetErrorInfo.
CString ProviderText(uint32_t code, bool reportOwnFailures, bool& loaded) {
    HMODULE provider = GetModuleHandle("AvCryptMail.dll");
    auto info =
        provider
            ? reinterpret_cast<decltype(&::AvCmGetErrorInfo)>(GetProcAddress(provider, "AvCmGetErrorInfo"))
            : nullptr;
    loaded = info != nullptr;
    if (!info) return CString();
    std::vector<char> work(4096, '\0');
    uint32_t size = static_cast<uint32_t>(work.size() - 1);
    uint32_t rc = info(0, code, 2, work.data(), &size, 8);
    if (rc == 0) return CString(work.data());
    CString text;
    if (reportOwnFailures) {
        switch (rc) {
        case AVCM_E_UNKNOWN_CODE:
            text.Format("AvCmGetErrorInfo: передан неизвестный код ошибки 0x%x", code);
            return text;
        case AVCM_E_BUFFER_TOO_SMALL:
            text.Format("AvCmGetErrorInfo: выходной буфер слишком мал (размер %d байт)", size);
            return text;
        case AVCM_E_NO_MEMORY:
            return "AvCmGetErrorInfo: ошибка при распределении памяти";
        case AVCM_E_INTERNAL:
            return "AvCmGetErrorInfo: внутренняя ошибка библиотеки";
        case AVCM_E_BAD_FLAGS:
            return "AvCmGetErrorInfo: функции переданы неверные флаги";
        case AVCM_E_BAD_PARAM:
            return "AvCmGetErrorInfo: параметр функции неверен";
        default:
            break;
        }
    }
    text.Format("Ошибка получения информации об ошибке - 0x%x", rc);
    return text;
}

char* ErrorTextFor(int code, char* buffer, int size, uint32_t providerCode, const CString& lastError,
                   bool reportOwnFailures) {
    if (!buffer || size <= 0) return buffer;
    if (code == -2) {
        bool loaded = false;
        CString text = ProviderText(providerCode, reportOwnFailures, loaded);
        if (!loaded) {
            CopyOut(buffer, size,
                    "Ошибка получения информации об ошибке - не загружен модуль AvCryptMail.dll");
            return buffer;
        }
        CopyOut(buffer, size, text);
        return buffer;
    }
    if (code == 26) {
        CopyOut(buffer, size, lastError.IsEmpty() ? "Ошибка проверки подписи ЭЦП" : lastError.GetString());
        return buffer;
    }
    CopyOut(buffer, size, (CString("Vespiran.dll : ") + TableText(code)).GetString());
    return buffer;
}

} // namespace

CString ProviderErrorText(uint32_t code) {
    bool loaded = false;
    CString text = ProviderText(code, true, loaded);
    return loaded ? text
                  : CString("Ошибка получения информации об ошибке - не загружен модуль AvCryptMail.dll");
}

// The settings dialog behind the key-management entry points.
void ShowSettings() {
    Safely(
        [&] {
            ProcessObject()->ParamDialog();
            return 0;
        },
        0);
}

// ------------------------------------------------------------------ encryption, signing, checking

VESPIRAN_API int Coding(const char* recipients, const void* data, int length, void* out, int* outLength,
                        const char* sender) {
    return Safely(
        [&] {
            return ThreadObject()->Coding(recipients, data, length, out, VESPIRAN_CODING_OUT_SIZE(length),
                                          outLength, sender);
        },
        -1);
}

VESPIRAN_API int CodingSized(const char* recipients, const void* data, int length, void* out, int outCapacity,
                             int* outLength, const char* sender) {
    return Safely(
        [&] { return ThreadObject()->Coding(recipients, data, length, out, outCapacity, outLength, sender); },
        -1);
}

VESPIRAN_API int CodingOfCurrKey(const void* data, int length, void* out, int* outLength) {
    return Safely([&] { return ThreadObject()->CodingOfCurrKey(data, length, out, outLength); }, -1);
}

VESPIRAN_API int DeCoding(void*, const void* input, int inputLength, void* out, int* outLength, void*,
                          char* sender, char* recipient) {
    return Safely(
        [&] {
            return ThreadObject()->DeCoding(input, inputLength, out, inputLength, outLength, sender,
                                            VESPIRAN_SENDER_SIZE, recipient, VESPIRAN_RECIPIENT_SIZE);
        },
        -16);
}

VESPIRAN_API int DeCodingSized(const void* input, int inputLength, void* out, int outCapacity, int* outLength,
                               char* sender, int senderSize, char* recipient, int recipientSize) {
    return Safely(
        [&] {
            return ThreadObject()->DeCoding(input, inputLength, out, outCapacity, outLength, sender,
                                            senderSize, recipient, recipientSize);
        },
        -16);
}

VESPIRAN_API int DeCodingOfCurrKey(const void* input, int length, void* out, int* outLength) {
    return Safely([&] { return ThreadObject()->DeCodingOfCurrKey(input, length, out, length, outLength); },
                  -16);
}

VESPIRAN_API int Sign(const char* signer, const void* data, int length, void* out, int* outLength, void*) {
    return Safely(
        [&] {
            return ThreadObject()->Sign(signer, data, length, out, VESPIRAN_SIGN_OUT_SIZE, outLength, false);
        },
        -1);
}

VESPIRAN_API int SignSized(const char* signer, const void* data, int length, void* out, int outCapacity,
                           int* outLength) {
    return Safely(
        [&] { return ThreadObject()->Sign(signer, data, length, out, outCapacity, outLength, false); }, -1);
}

VESPIRAN_API int SignWithCert(const char* signer, const void* data, int length, void* out, int* outLength,
                              void*) {
    return Safely(
        [&] {
            return ThreadObject()->Sign(signer, data, length, out, VESPIRAN_SIGN_OUT_SIZE, outLength, true);
        },
        -1);
}

VESPIRAN_API int SignWithCertSized(const char* signer, const void* data, int length, void* out,
                                   int outCapacity, int* outLength) {
    return Safely(
        [&] { return ThreadObject()->Sign(signer, data, length, out, outCapacity, outLength, true); }, -1);
}

VESPIRAN_API int SignOfCurrKey(char* info, const void* data, int length, void* out, int* outLength) {
    return Safely(
        [&] {
            return ThreadObject()->SignOfCurrKey(info, VESPIRAN_INFO_SIZE, data, length, out,
                                                 VESPIRAN_SIGN_OUT_SIZE, outLength);
        },
        -1);
}

VESPIRAN_API int SignOfCurrKeySized(char* info, int infoSize, const void* data, int length, void* out,
                                    int outCapacity, int* outLength) {
    return Safely(
        [&] {
            return ThreadObject()->SignOfCurrKey(info, infoSize, data, length, out, outCapacity, outLength);
        },
        -1);
}

VESPIRAN_API int CAPICOMSign(const char* signer, const void* data, int length, CString* text,
                             const char** textPointer) {
    return Safely(
        [&] { return ProcessObject()->CAPICOMSign(signer, data, length, text, textPointer, 0, nullptr); },
        -1);
}

VESPIRAN_API int CAPICOMSignEx(const char* signer, const void* data, int length, CString* text,
                               const char** textPointer, char* keyId) {
    return Safely(
        [&] { return ProcessObject()->CAPICOMSign(signer, data, length, text, textPointer, 0, keyId); }, -1);
}

VESPIRAN_API int CheckSign(char* client, const void* content, int contentLength, const void* signature,
                           int signatureLength, void*) {
    return Safely(
        [&] {
            return ThreadObject()->CheckSign(client, VESPIRAN_CLIENT_SIZE, content, contentLength, signature,
                                             signatureLength);
        },
        -1);
}

VESPIRAN_API int CheckSignOfCurrKey(char* info, const void* content, int contentLength, const void* signature,
                                    int signatureLength) {
    return Safely(
        [&] {
            return ThreadObject()->CheckSignOfCurrKey(info, VESPIRAN_INFO_SIZE, content, contentLength,
                                                      signature, signatureLength);
        },
        -1);
}

VESPIRAN_API int CAPICOMCheckSign(const char* text, int capacity, void* out, int* outLength, char* signer,
                                  char* errorText) {
    return Safely(
        [&] {
            return ProcessObject()->CAPICOMCheckSign(text, out, capacity, outLength, signer,
                                                     VESPIRAN_CLIENT_SIZE, errorText, VESPIRAN_CLIENT_SIZE,
                                                     nullptr, 0);
        },
        -1);
}

VESPIRAN_API int CAPICOMCheckSignEx(const char* text, int capacity, void* out, int* outLength, char* signer,
                                    char* errorText, char* keyId) {
    return Safely(
        [&] {
            return ProcessObject()->CAPICOMCheckSign(text, out, capacity, outLength, signer,
                                                     VESPIRAN_CLIENT_SIZE, errorText, VESPIRAN_CLIENT_SIZE,
                                                     keyId, VESPIRAN_KEYID_SIZE);
        },
        -1);
}

VESPIRAN_API int CAPICOMCheckSignSized(const char* text, void* out, int outCapacity, int* outLength,
                                       char* signer, int signerSize, char* errorText, int errorTextSize,
                                       char* keyId, int keyIdSize) {
    return Safely(
        [&] {
            return ProcessObject()->CAPICOMCheckSign(text, out, outCapacity, outLength, signer, signerSize,
                                                     errorText, errorTextSize, keyId, keyIdSize);
        },
        -1);
}

VESPIRAN_API int SignBase64(const char* signer, const void* data, int length, void* out, int* outLength,
                            void*, CString* text, int lineLength) {
    return Safely(
        [&] {
            Chosen object = ProcessObject();
            int rc = object->Sign(signer, data, length, out, VESPIRAN_SIGN_OUT_SIZE, outLength, false);
            if (rc == 0 && text) EncodeBase64(out, *outLength, *text, lineLength);
            return rc;
        },
        -1);
}

VESPIRAN_API int CheckSignBase64(char* client, const void* content, int contentLength, const char* text,
                                 int capacity) {
    return Safely(
        [&] {
            if (capacity <= 0) return -1;
            std::vector<unsigned char> decoded(static_cast<size_t>(capacity));
            char message[520] = {};
            int length = 0;
            if (!DecodeBase64Sized(text, decoded.data(), decoded.size(), &length, message)) return -1;
            return ProcessObject()->CheckSign(client, VESPIRAN_CLIENT_SIZE, content, contentLength,
                                              decoded.data(), length);
        },
        -1);
}

// ------------------------------------------------------------------ certificates, keys, requests

VESPIRAN_API int GetStringInfo(const char* certificate, const char* kind, char* out) {
    return Safely([&] { return ThreadObject()->GetStringInfo(certificate, kind, out, VESPIRAN_INFO_SIZE); },
                  -1);
}

VESPIRAN_API int GetStringInfoSized(const char* certificate, const char* kind, char* out, int outSize) {
    return Safely([&] { return ThreadObject()->GetStringInfo(certificate, kind, out, outSize); }, -1);
}

VESPIRAN_API int GetStringInfoByStruct(const char* certificate, void* items, int count) {
    return Safely([&] { return ThreadObject()->GetStringInfoByStruct(certificate, items, count); }, -1);
}

VESPIRAN_API int LoadKey(sKeyInfo* row) {
    return Safely([&] { return ThreadObject()->LoadKey(row); }, -1);
}

VESPIRAN_API int GetCurrentPublicKey(void* out, int outCapacity, int* outLength) {
    return Safely([&] { return ThreadObject()->GetCurrentPublicKey(out, outCapacity, outLength); }, -1);
}

VESPIRAN_API int CreateCertRequest(const char* name, const char* path) {
    return Safely([&] { return ThreadObject()->CreateCertRequest(name, path, false); }, -1);
}

VESPIRAN_API int CreateAttrCertRequest(const char* name, const char* path) {
    return Safely([&] { return ThreadObject()->CreateCertRequest(name, path, true); }, -1);
}

VESPIRAN_API int SaveCertRequest(const char* path, char* keyId) {
    return Safely([&] { return ThreadObject()->SaveCertRequest(path, keyId); }, -1);
}

VESPIRAN_API int GetCertRequestAttr(void*, const char* keyId, int value1, int value2,
                                    sCryptoSystemTime* date) {
    return Safely([&] { return ThreadObject()->GetCertRequestAttr(keyId, value1, value2, date); }, -3);
}

VESPIRAN_API int GetCertByPubKeyID(const char* keyId, const char* path) {
    return Safely([&] { return ThreadObject()->GetCertByPubKeyID(keyId, path, true); }, -1);
}

VESPIRAN_API int GetCertByPubKeyIDNoAuto(const char* keyId, const char* path) {
    return Safely([&] { return ThreadObject()->GetCertByPubKeyID(keyId, path, false); }, -1);
}

VESPIRAN_API int ImportPKC7Cert(const char* path, int deleteSource) {
    return Safely([&] { return ThreadObject()->ImportPKC7Cert(path, deleteSource, false); }, -1);
}

VESPIRAN_API int ImportPKC7CertAuto(const char* path, int deleteSource) {
    return Safely([&] { return ThreadObject()->ImportPKC7Cert(path, deleteSource, true); }, -1);
}

VESPIRAN_API int GetListCert(std::vector<sKeyInfo>& list) {
    return Safely([&] { return ThreadObject()->GetListCert(list); }, -1);
}

VESPIRAN_API int GetListCertAllCurrKey(std::vector<sKeyInfo>& list) {
    return Safely([&] { return ProcessObject()->GetListCertAllCurrKey(list); }, -1);
}

VESPIRAN_API void GetListKeys(void*) {}

VESPIRAN_API int CheckCertificate(const char* client, void*) {
    return Safely([&] { return ThreadObject()->CheckCertificate(client); }, -1);
}

VESPIRAN_API int CheckExistCertAttribut(const char* commonName, const char* kind, char* out, int outSize) {
    return Safely([&] { return ThreadObject()->CheckExistCertAttribut(commonName, kind, out, outSize); }, -1);
}

VESPIRAN_API int GetSubjectByPubKeyID(const char* keyId, char* subject, int* subjectSize) {
    return Safely([&] { return ThreadObject()->GetSubjectByPubKeyID(keyId, subject, subjectSize); }, -2);
}

VESPIRAN_API int GetCurrentPubKeyID(char* name, char* keyId, int keyIdSize) {
    return Safely(
        [&] { return ThreadObject()->GetCurrentKeyName(name, VESPIRAN_NAME_SIZE, keyId, keyIdSize); }, -1);
}

VESPIRAN_API int GetCurrentKeyName(char* name) {
    return Safely(
        [&] {
            char scratch[256] = {};
            return ThreadObject()->GetCurrentKeyName(name, VESPIRAN_NAME_SIZE, scratch, sizeof scratch);
        },
        -1);
}

VESPIRAN_API int GetCurrPubKeyID(char* keyId, int keyIdSize) {
    return Safely([&] { return ThreadObject()->GetCurrPubKeyID(keyId, keyIdSize); }, -1);
}

VESPIRAN_API int GenKey(void*) {
    ShowSettings();
    return 1;
}

VESPIRAN_API int GenKeys(void*, void*) {
    ShowSettings();
    return 0;
}

VESPIRAN_API int SaveKey(void*) {
    ShowSettings();
    return 1;
}

VESPIRAN_API int GenerateSendKeyQuery(void*, void*, void*, void*, void*, void*, void*, void*) {
    return 1;
}

VESPIRAN_API int InitHardware(void*) {
    return 1;
}

VESPIRAN_API int CheckInitHardware(void*) {
    return 1;
}

// ------------------------------------------------------------------ session, settings, texts

VESPIRAN_API int LogIn() {
    return Safely([&] { return ProcessObject()->LogIn(); }, -1);
}

VESPIRAN_API int LogInExt(const char* keyId, const char* password) {
    return Safely([&] { return ThreadObject()->LogInExt(keyId, password); }, -1);
}

VESPIRAN_API int LogOff() {
    return Safely([&] { return ProcessObject()->LogOff(); }, -1);
}

VESPIRAN_API int LogInThread(void*) {
    return Safely(
        [&] {
            Service& s = TheService();
            std::lock_guard<std::mutex> lock(s.listLock);
            DWORD id = GetCurrentThreadId();
            for (auto& e : s.threads)
                if (e.threadId == id) return 0;
            auto object = std::make_unique<CQNAvestCrypto>();
            object->m_session.m_startProvider = false;
            {
                std::lock_guard<std::recursive_mutex> process(s.processLock);
                const CAvest& shared = s.process->m_session;
                std::memcpy(object->m_session.m_serviceName, shared.m_serviceName,
                            sizeof object->m_session.m_serviceName);
                // The key the user logged on with serves the thread too.
                if (shared.m_loggedIn && !shared.m_noAuth && !shared.m_loginKeyId.empty()) {
                    object->m_heldKeyId = shared.m_loginKeyId;
                    object->m_heldPassword = shared.m_loginPassword;
                }
            }
            s.threads.push_back(ThreadEntry{id, std::move(object)});
            return 0;
        },
        -1);
}

VESPIRAN_API int LogOffThread() {
    return Safely(
        [&] {
            Service& s = TheService();
            std::lock_guard<std::mutex> lock(s.listLock);
            DWORD id = GetCurrentThreadId();
            for (auto it = s.threads.begin(); it != s.threads.end(); ++it)
                if (it->threadId == id) {
                    if (it->object) it->object->m_session.LogOff(it->object->m_lastError, false);
                    s.threads.erase(it);
                    break;
                }
            return 1;
        },
        1);
}

VESPIRAN_API int CryptoSetActiveWindow(HWND__* window) {
    return Safely([&] { return ThreadObject()->CryptoSetActiveWindow(window); }, -1);
}

VESPIRAN_API void ParamDialog(void*) {
    ShowSettings();
}

VESPIRAN_API void SetParam(void*) {
    Safely(
        [&] {
            CModuleResourceSwitch resources;
            ProcessObject()->ParamDialog();
            return 0;
        },
        0);
}

VESPIRAN_API void SetLogFile(const char* fileName) {
    Safely(
        [&] {
            ProcessObject()->SetLogFile(fileName);
            return 0;
        },
        0);
}

VESPIRAN_API void SetServiceName(const char* name) {
    Safely(
        [&] {
            ProcessObject()->SetServiceName(name);
            return 0;
        },
        0);
}

VESPIRAN_API char* GetErrorText(int code, char* buffer, int size) {
    return Safely(
        [&] {
            Chosen object = ProcessObject();
            return ErrorTextFor(code, buffer, size, static_cast<uint32_t>(object->m_session.m_lastError),
                                object->m_lastError, false);
        },
        buffer);
}

VESPIRAN_API int EncodeBufferBase64(const void* data, int length, CString* text, int lineLength) {
    return Safely([&] { return text ? EncodeBase64(data, length, *text, lineLength) : 0; }, 0);
}

VESPIRAN_API int DecodeBufferBase64(const char* text, void* out, int* outLength) {
    return Safely(
        [&] {
            char message[128] = {};
            return DecodeBase64(text, out, outLength, message);
        },
        0);
}

VESPIRAN_API int DecodeBufferBase64Sized(const char* text, void* out, int outCapacity, int* outLength) {
    return Safely(
        [&] {
            char message[128] = {};
            return outCapacity > 0
                       ? DecodeBase64Sized(text, out, static_cast<size_t>(outCapacity), outLength, message)
                       : 0;
        },
        0);
}
