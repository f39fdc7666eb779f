// The regular clients of payments: rouble clients (analytic types 800 and 803
// for their purpose) and currency clients (801 and 804), handed to document
// plug-ins in plain records through CClientDict ("CClientDict" by name).
#pragma once
#include <cstdint>

#include "staff.h"
#include "platform/win/object.h"

class MarvoSql;
class CWnd;

// Records cross modules by pointer and begin with their own size; only the
// fields that size covers are read or written.
#pragma pack(push, 4)
struct sClientBYR {
    int32_t size;
    int32_t id;
    char name[256];
    int32_t bankCode;
    char account[64];
    char unp[16];
    char cbu[16];
    char purpose[512];
};

struct sClientVAL {
    int32_t size;
    int32_t id;
    char name[256];
    char account[64];
    char bankName[256];
    char unp[16];
    char inn[16];
    char correspondent[256];
    char corrBankCode[32]; // from size 1000
    char corrAccount[64];
    char bankCode[32];
    char purpose[512]; // size 1512
};
#pragma pack(pop)

constexpr int32_t kClientBYRSize = 876;
constexpr int32_t kClientVALShortSize = 1000;
constexpr int32_t kClientVALSize = 1512;

class PARDOVAL_API CIClientBYRDict : public CObject {
    DECLARE_DYNAMIC(CIClientBYRDict)
public:
    virtual long AddClientVAL(sClientVAL* record, MarvoSql* connection, int reserved) = 0;
    virtual long AddClientBYR(sClientBYR* record, MarvoSql* connection, int reserved) = 0;
    // 1 chosen, 0 cancelled, 2 not found.
    virtual long SelectClientBYR(sClientBYR* record, CWnd* parent, MarvoSql* connection,
                                 const char* options) = 0;
    // 1 chosen, 2 cancelled or not found.
    virtual long SelectClientVAL(sClientVAL* record, CWnd* parent, MarvoSql* connection,
                                 const char* options) = 0;
    virtual long UpdateClientVAL(sClientVAL* record, MarvoSql* connection, int reserved) = 0;
    virtual long UpdateClientBYR(sClientBYR* record, MarvoSql* connection, int reserved) = 0;
};

// Each add or update is one transaction: a client is stored whole or not at all.
class PARDOVAL_API CClientDict : public CIClientBYRDict {
    DECLARE_DYNCREATE(CClientDict)
public:
    long AddClientVAL(sClientVAL* record, MarvoSql* connection, int reserved) override;
    long AddClientBYR(sClientBYR* record, MarvoSql* connection, int reserved) override;
    long SelectClientBYR(sClientBYR* record, CWnd* parent, MarvoSql* connection,
                         const char* options) override;
    long SelectClientVAL(sClientVAL* record, CWnd* parent, MarvoSql* connection,
                         const char* options) override;
    long UpdateClientVAL(sClientVAL* record, MarvoSql* connection, int reserved) override;
    long UpdateClientBYR(sClientBYR* record, MarvoSql* connection, int reserved) override;
};

// Analytic types and task numbers of the regular clients.
constexpr long kClientsBYR = 800, kClientsVAL = 801, kPurposesBYR = 803, kPurposesVAL = 804;
inline double TaskOf(long analyticType) {
    return 3000.0 + analyticType;
}

// Keeps the Latin letters and digits of the text, in place.
void KeepLettersAndDigits(char* text);
// Copies at most size - 1 bytes and a terminator.
void CopyField(char* field, size_t size, const char* text);
template <size_t N> void CopyField(char (&field)[N], const char* text) {
    CopyField(field, N, text);
}
