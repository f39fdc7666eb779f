// CQNAvestCrypto: the working object of the crypto service. Each operation of
// the C interface is a method here; the object owns one provider session.
// Outputs carry their capacity; the unsized exports pass their size contract.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "avest.h"
#include "platform/win/cstring.h"

struct sKeyInfo;
struct sCryptoSystemTime;
class Date;

// Serialises the provider calls the service names (AvCmEnumGet, AvCmMsgVerifySign).
class ProviderLock {
public:
    ProviderLock();
    ~ProviderLock();
};

// The provider kinds.
enum class ProviderKind { Avest, Avest2, MS, Other };

class CQNAvestCrypto {
public:
    CQNAvestCrypto();
    virtual ~CQNAvestCrypto();
    CQNAvestCrypto(const CQNAvestCrypto&) = delete;
    CQNAvestCrypto& operator=(const CQNAvestCrypto&) = delete;

    CAvest m_session;
    unsigned char m_trailer[10];
    CString m_lastError;
    // A thread's object: the key and password the process-wide object had
    // logged on with when the thread came (empty otherwise). Its session opens
    // with them, so that the thread signs with the key the user gave without
    // being asked again; cleared when the object goes.
    std::string m_heldKeyId, m_heldPassword;
    // Room for the certificates' texts (TextAttr), kept from call to call.
    std::vector<char> m_attrText;

    // ---- encryption ----
    int Coding(const char* recipients, const void* data, int length, void* out, int outCapacity,
               int* outLength, const char* sender);
    int CodingOfCurrKey(const void* data, int length, void* out, int* outLength);
    int DeCoding(const void* input, int inputLength, void* out, int outCapacity, int* outLength, char* sender,
                 int senderSize, char* recipient, int recipientSize);
    int DeCodingOfCurrKey(const void* input, int length, void* out, int outCapacity, int* outLength);

    // ---- signing ----
    int Sign(const char* signer, const void* data, int length, void* out, int outCapacity, int* outLength,
             bool withCert);
    int SignOfCurrKey(char* info, int infoSize, const void* data, int length, void* out, int outCapacity,
                      int* outLength);
    int CAPICOMSign(const char* signer, const void* data, int length, CString* text, const char** textPointer,
                    int sixth, char* keyId);

    // ---- checking ----
    int CheckSign(char* client, int clientSize, const void* content, int contentLength, const void* signature,
                  int signatureLength);
    int CheckSignOfCurrKey(char* info, int infoSize, const void* content, int contentLength,
                           const void* signature, int signatureLength);
    int CAPICOMCheckSign(const char* text, void* out, int outCapacity, int* outLength, char* signer,
                         int signerSize, char* errorText, int errorTextSize, char* keyId, int keyIdSize);

    // Opens a signed message over its content and counts its signatures: 0, or -1 (not signed, none) or -2.
    int OpenSigned(const char* place, const void* content, int contentLength, const void* signature,
                   int signatureLength, AVCM_HANDLE& message, uint32_t& count);

    // ---- certificate information ----
    int GetStringInfo(const char* certificate, const char* kind, char* out, int outSize);
    int GetStringInfoByStruct(const char* certificate, void* items, int count);
    int LoadKey(sKeyInfo* row);
    int GetCurrentPublicKey(void* out, int outCapacity, int* outLength);

    // ---- requests and import ----
    int CreateCertRequest(const char* name, const char* path, bool attributes);
    int SaveCertRequest(const char* path, char* keyId);
    int GetCertRequestAttr(const char* keyId, int value1, int value2, sCryptoSystemTime* date);
    int GetCertByPubKeyID(const char* keyId, const char* path, bool automatic);
    int ImportPKC7Cert(const char* path, int deleteSource, bool automatic);

    // ---- log-in and settings ----
    int LogIn();
    int LogInExt(const char* keyId, const char* password);
    int LogOff();
    void ParamDialog();
    void SetLogFile(const char* name);
    void SetServiceName(const char* name);
    int CryptoSetActiveWindow(HWND window);

    // ---- lists ----
    int GetListCert(std::vector<sKeyInfo>& list);
    int GetListCertAllCurrKey(std::vector<sKeyInfo>& list);
    int CheckCertificate(const char* client);
    int GetCurrentKeyName(char* name, int nameSize, char* keyId, int keyIdSize);
    int GetCurrPubKeyID(char* keyId, int keyIdSize);
    int GetSubjectByPubKeyID(const char* keyId, char* subject, int* subjectSize);
    int CheckExistCertAttribut(const char* commonName, const char* kind, char* out, int outSize);

    // ---- shared ----
    ProviderKind Kind() const;
    // Opens the session for an operation (mode 0 or 1).
    int Open(int mode);
    // Reports a failed provider call; answers -2 (or rc when given).
    int Fail(uint32_t code, const char* place, const char* function, const char* extra = nullptr);
    // The client identifier of a certificate under the current kind (empty for another kind).
    uint32_t ClientIdOf(AVCM_HANDLE cert, std::string& out);
    uint32_t TextAttr(AVCM_HANDLE cert, uint32_t attr, const char* oid, std::string& out,
                      uint32_t size = 250);
    uint32_t DateAttr(AVCM_HANDLE cert, uint32_t attr, Date& out);
    void Close(AVCM_HANDLE& handle);
    // Fills the client search terms (kind 2, the usage, the client) for an identifier.
    void ClientTerms(const char* clientId, AvCmTerm terms[3]) const;
};

// A buffer the provider allocated: wiped and freed when it goes.
struct ProviderBuffer {
    void* data = nullptr;
    uint32_t length = 0;
    ProviderBuffer() = default;
    ProviderBuffer(const ProviderBuffer&) = delete;
    ProviderBuffer& operator=(const ProviderBuffer&) = delete;
    ~ProviderBuffer();
};

// Texts out of a caller's buffer of the given size: at most size - 1 characters and a zero.
void CopyOut(char* to, int size, const char* from);
// The common name of a subject text: after the first "CN=" up to the next ", " (or ","), empty without one.
std::string CommonNameOf(const std::string& subject, const char* end = ", ");
