// The library's process-wide binding: the crypto module the passport names,
// its functions, the state PKI mode; the parameter check through Kestlewin;
// certificate look-ups. Callers hold Lock() while they use any of it.
#pragma once
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace CLIENT_SQUERY {
class sQuery;
}

namespace jorrinth {

typedef int (*PFN_Sign)(const char* keyName, const void* data, int length, void* out, int* outLength,
                        const char* keyName2);
typedef int (*PFN_SignSized)(const char* keyName, const void* data, int length, void* out, int capacity,
                             int* outLength);
typedef int (*PFN_Coding)(const char* recipients, const void* data, int length, void* out, int* outLength,
                          const char* keyName);
typedef int (*PFN_CodingSized)(const char* recipients, const void* data, int length, void* out, int capacity,
                               int* outLength, const char* keyName);
typedef int (*PFN_CheckSign)(char* signer, const void* data, int length, const void* signature,
                             int signatureLength, const void* sixth);
typedef int (*PFN_GetCurrentPubKeyID)(char* name, char* keyId, int keyIdSize);
typedef int (*PFN_GetCurrPubKeyID)(char* keyId, int keyIdSize);
typedef int (*PFN_GetStringInfo)(const char* keyId, const char* item, char* out);
typedef int (*PFN_GetStringInfoSized)(const char* keyId, const char* item, char* out, int outSize);
typedef int (*PFN_GetStringInfoByStruct)(const char* keyId, void* items, int count);

// One item of GetStringInfoByStruct (284 bytes, packed).
#pragma pack(push, 1)
struct sSignInfoItem {
    int32_t Size;
    char Name[21];
    char Value[259];
};
#pragma pack(pop)
static_assert(sizeof(sSignInfoItem) == 284);

struct Binding {
    HMODULE Module = nullptr;
    CString ModuleName;
    PFN_Sign Sign = nullptr;
    PFN_SignSized SignSized = nullptr;
    PFN_Coding Coding = nullptr;
    PFN_CodingSized CodingSized = nullptr;
    PFN_CheckSign CheckSign = nullptr;
    PFN_GetCurrentPubKeyID GetCurrentPubKeyID = nullptr;
    PFN_GetCurrPubKeyID GetCurrPubKeyID = nullptr;
    PFN_GetStringInfo GetStringInfo = nullptr;
    PFN_GetStringInfoSized GetStringInfoSized = nullptr;
    PFN_GetStringInfoByStruct GetStringInfoByStruct = nullptr;
    bool StatePKI = false;
};

// The one binding of the process and the lock every export holds.
Binding& Crypto();
std::recursive_mutex& Lock();

// The crypto module's calls hold a lock of their own, shared: calls of
// several threads run at once (a crypto module serves any thread; what a call
// uses of this library is the thread's own). It is taken with Lock() held or
// alone and never held while waiting for Lock(); a module is freed only under
// it held alone, so a call that began is not left without its code.
std::shared_mutex& CryptoLock();

// An export's hold of Lock(), counted for its thread (made right after
// taking it): a crypto call knows from it whether the export's hold is the
// only one.
class ExportHold {
public:
    ExportHold();
    ~ExportHold();
    ExportHold(const ExportHold&) = delete;
    ExportHold& operator=(const ExportHold&) = delete;
};

// While it stands, this thread's export lets Lock() go in a CryptoSection
// (the export holding it once), so that another thread's export reads and
// builds its own query meanwhile.
class CryptoLetGo {
public:
    CryptoLetGo();
    ~CryptoLetGo();
    CryptoLetGo(const CryptoLetGo&) = delete;
    CryptoLetGo& operator=(const CryptoLetGo&) = delete;

private:
    bool m_was;
};

// A run of the crypto module's calls (made with Lock() held): the binding as
// it stood is kept for them, and Lock() is let go until the run ends where
// CryptoLetGo allows; SignData, EncryptData and the service's
// calls within it take no lock of their own. What the calls use between
// them must be the caller's own.
// Room the crypto module's calls write their output into: never read before
// it is written, so none of it is zeroed (a send file's is several pages).
class OutputRoom {
public:
    BYTE* Get(size_t capacity);
    size_t Size() const { return m_size; }

private:
    std::unique_ptr<BYTE[]> m_bytes;
    size_t m_size = 0;
};

class CryptoSection {
public:
    CryptoSection();
    ~CryptoSection();
    CryptoSection(const CryptoSection&) = delete;
    CryptoSection& operator=(const CryptoSection&) = delete;

private:
    Binding m_binding;
    std::unique_ptr<OutputRoom> m_scratch; // the calls' output buffer, a run's own while it lasts
    const Binding* m_outer;
    bool m_letGo = false;
};
// True within this thread's CryptoSection.
bool InCryptoSection();

// A call of the crypto module, the module kept loaded while it runs.
template <class Call> auto InCryptoTurn(Call call) {
    std::shared_lock<std::shared_mutex> turn(CryptoLock(), std::defer_lock);
    if (!InCryptoSection()) turn.lock();
    return call();
}

// Loads the passport's crypto module (once) and looks its functions up;
// 1, or -1 with the message.
long LoadCryptoModule(char* message);
void UnloadCryptoModule();

// Which file a path leads to and how it stood: equal identities mean that
// what was read from the file still holds.
struct FileIdentity {
    unsigned long long dev = 0, ino = 0;
    long long size = -1, mtimeSec = 0, mtimeNsec = 0;
    // false when the file is not there.
    bool Read(const std::string& native);
    bool operator==(const FileIdentity& other) const;
};

// The parameter check of the query's type through Kestlewin: its answer, or
// -1 with the message when the check module or its check is missing (nothing
// goes on unchecked) or the check threw. The module stays loaded while its
// file stays the same.
long CheckQueryParams(CLIENT_SQUERY::sQuery& query, char* message);

long GetKeyOwnerData(const char* keyName, CString& name, CString& surname, CString& ident, CString& error);
long GetSignRightByCert(const char* keyId, char* right, long rightSize);
long GetBankKeyList(CString& text);

// Signs data with the bound module, the output sized to what it may write;
// the module's code (0 = success).
int SignData(const char* keyName, const void* data, size_t length, std::vector<BYTE>& out);
// Encrypts the same way with the bound module or the caller's function.
int EncryptData(const char* recipients, const void* data, size_t length, const char* keyName,
                std::vector<BYTE>& out);

// Writes text into a message buffer of 1024 characters, cut to fit.
void PutMessage(char* message, const CString& text);

} // namespace jorrinth
