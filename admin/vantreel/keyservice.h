// The object interface of a crypto module's service class as the key commands
// call it: the slots of the crypto modules' class interface, in their order,
// with the argument types of the operations these commands use. A module's
// class ("C" and its file name, handed out by its ClassInfo) implements them.
#pragma once
#include <cstdint>

#include "core/carbonel/date.h"
#include "pluginlib/cparam.h"
#include "platform/win/cstring.h"
#include "platform/win/object.h"

class CICryptoKeys : public CObject {
public:
    virtual int Op1() = 0;
    virtual void Op2() = 0;
    virtual void Op3(long) = 0;
    virtual int Op4(long, long, long, long, long, long) = 0;
    virtual int Op5(long, long, long, long, long, long) = 0;
    virtual int Op6(long, long, long, long, long, long, long, long) = 0;
    virtual int Op7(long, long, long, long, long, long) = 0;
    // Generates a key pair. names: the generated keys' names; buffer: the
    // module's own data, malloc'ed, freed by the caller with free(); error
    // stays null on success. 1 success, 2 cancelled by the user, else failure.
    virtual int GenerateKeys(const char* keyName, const char* owner, CString* names, char** buffer,
                             void** error) = 0;
    virtual void Op9(long) = 0;
    virtual void Op10(long) = 0;
    virtual void Op11(long) = 0;
    virtual int Op12(long, long, long) = 0;
    // A key's parameter ("KeyIssueDate", "KeyExpireDate", "KeyDataOpenCard")
    // into buffer (size bytes at most); length: the bytes written. 0 on success.
    virtual int GetKeyParam(long, const char* keyName, const char* parameter, void* buffer, long size,
                            long* length) = 0;
    virtual int Op14(long, long, long, long, long, long) = 0;
    virtual int Op15(long, long, long, long) = 0;
    virtual int Op16(long, long, long) = 0;
    virtual int Op17(long, long, long, long) = 0;
    virtual int Op18(long, long, long) = 0;
    // Fills the values of the certificate request's parameters for the keys named. 1 on success.
    virtual int FillCertRequest(long, CParamVector* params, long, long, long, const char* keyNames, long,
                                void** error) = 0;
    // Hands the key medium's password to the object.
    virtual void SetKeyPassword(const char* keyName, const char* password) = 0;
    // 0 on success.
    virtual int ChangeKeyPassword(const char* text, const char* oldPassword, const char* newPassword) = 0;
    // 0 when the password is right.
    virtual int CheckKeyPassword(const char* text, const char* oldPassword) = 0;
    virtual int Op23(long) = 0;
    // The text that explains the last failure (never null).
    virtual const char* GetCryptoErrorText() = 0;
};

// The key record: how key files are named and how key data and dates pass to
// and from a crypto module's GenKeys, SaveKey, LoadKey (332 bytes, cleared
// before use).
struct sKeyRecord {
    int32_t Reserved = 0;
    char FileName[14] = {};
    unsigned char Data[130] = {};
    int32_t DataLength = 0;
    unsigned char Module[164] = {}; // the crypto module's own
    Date IssueDate{0L};
    Date ExpireDate{0L};
};
static_assert(sizeof(sKeyRecord) == 332, "the key record's layout is fixed");
