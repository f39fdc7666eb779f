// Vespiran, the crypto service: its plain C interface as callers see it. Other
// modules load it by the file name the passport names ("Vespiran.dll") and look
// its functions up by name; the function types below are for those look-ups.
//
// Texts are CP1251; lengths are 32-bit. Results: 0 for success in the
// cryptographic, session and most certificate functions, 1 in the information
// and import functions that say so; the texts of the codes come from GetErrorText.
//
// Buffers: where a function of the historical interface passes no size, the
// size it may write is the contract written beside it (VESPIRAN_..._SIZE); the
// function refuses (result -2, last error text set) rather than write past it.
// This system's own callers use the sized forms ("...Sized"), which take the
// capacity of every output.
#pragma once
#include <cstdint>
#include <vector>

#include "core/carbonel/date.h"

class CString;
struct HWND__;

// A row of the certificate lists (layout shared with the callers).
struct sKeyInfo {
    int32_t reserved = 0;
    char clientId[14] = {};
    char pubKeyId[298] = {};
    Date firstDate;
    Date validTo;
    sKeyInfo() { firstDate.ResetZero(), validTo.ResetZero(); }
};

// An item of GetStringInfoByStruct, packed as the callers lay it out.
#pragma pack(push, 1)
struct sStringInfoItem {
    int32_t size; // the size of one item (the step between items)
    char kind[21];
    char value[256];
};
#pragma pack(pop)

// The date of GetCertRequestAttr.
struct sCryptoSystemTime {
    uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

// Size contracts of the functions that pass no size.
#define VESPIRAN_CODING_OUT_SIZE(length)                                                                     \
    (88 + (length) + 10 + 16 + 4096) // Coding's out (up to 10 recipients)
#define VESPIRAN_SIGN_OUT_SIZE 8192  // Sign, SignWithCert, SignOfCurrKey's out
#define VESPIRAN_INFO_SIZE 1024      // GetStringInfo's out; SignOfCurrKey's and CheckSignOfCurrKey's info
#define VESPIRAN_CLIENT_SIZE 256     // CheckSign's client; CAPICOMCheckSign's signer and errorText
#define VESPIRAN_KEYID_SIZE 256      // keyId of SaveCertRequest, CAPICOMSignEx, CAPICOMCheckSignEx
#define VESPIRAN_NAME_SIZE 250       // GetCurrentKeyName's and GetCurrentPubKeyID's name
#define VESPIRAN_SENDER_SIZE 10      // DeCoding's sender
#define VESPIRAN_RECIPIENT_SIZE 13   // DeCoding's recipient
// The result where the workstation has no crypto settings to work with and the
// service has told the user so in its own box: the caller adds none of its own.
#define VESPIRAN_SETTINGS_TOLD 101
// Sign's result where the signer's key is not the one this workstation's
// crypto settings open: his key is not at this workstation.
#define VESPIRAN_KEY_NOT_HERE 102
// DeCoding's and DeCodingOfCurrKey's out: the length of the input (a plaintext is never longer).
// CAPICOMCheckSign's out: capacity bytes, which must hold the decoded Base64 message.

extern "C" {

// ---- encryption, signing, checking ----
int Coding(const char* recipients, const void* data, int length, void* out, int* outLength,
           const char* sender);
int CodingOfCurrKey(const void* data, int length, void* out, int* outLength); // *outLength: capacity in
int DeCoding(void* unused1, const void* input, int inputLength, void* out, int* outLength, void* unused6,
             char* sender, char* recipient);
int DeCodingOfCurrKey(const void* input, int length, void* out, int* outLength);
int Sign(const char* signer, const void* data, int length, void* out, int* outLength, void* unused);
int SignWithCert(const char* signer, const void* data, int length, void* out, int* outLength, void* unused);
int SignOfCurrKey(char* info, const void* data, int length, void* out, int* outLength);
int CAPICOMSign(const char* signer, const void* data, int length, CString* text, const char** textPointer);
int CAPICOMSignEx(const char* signer, const void* data, int length, CString* text, const char** textPointer,
                  char* keyId);
int CheckSign(char* client, const void* content, int contentLength, const void* signature,
              int signatureLength, void* unused);
int CheckSignOfCurrKey(char* info, const void* content, int contentLength, const void* signature,
                       int signatureLength);
int CAPICOMCheckSign(const char* text, int capacity, void* out, int* outLength, char* signer,
                     char* errorText);
int CAPICOMCheckSignEx(const char* text, int capacity, void* out, int* outLength, char* signer,
                       char* errorText, char* keyId);
int SignBase64(const char* signer, const void* data, int length, void* out, int* outLength, void* sixth,
               CString* text, int lineLength);
int CheckSignBase64(char* client, const void* content, int contentLength, const char* text, int capacity);

// ---- the sized forms ----
int CodingSized(const char* recipients, const void* data, int length, void* out, int outCapacity,
                int* outLength, const char* sender);
int DeCodingSized(const void* input, int inputLength, void* out, int outCapacity, int* outLength,
                  char* sender, int senderSize, char* recipient, int recipientSize);
int SignSized(const char* signer, const void* data, int length, void* out, int outCapacity, int* outLength);
int SignWithCertSized(const char* signer, const void* data, int length, void* out, int outCapacity,
                      int* outLength);
int SignOfCurrKeySized(char* info, int infoSize, const void* data, int length, void* out, int outCapacity,
                       int* outLength);
int CAPICOMCheckSignSized(const char* text, void* out, int outCapacity, int* outLength, char* signer,
                          int signerSize, char* errorText, int errorTextSize, char* keyId, int keyIdSize);
int GetStringInfoSized(const char* certificate, const char* kind, char* out, int outSize);
int DecodeBufferBase64Sized(const char* text, void* out, int outCapacity, int* outLength);

// ---- certificates, keys, requests ----
int GetStringInfo(const char* certificate, const char* kind, char* out);
int GetStringInfoByStruct(const char* certificate, void* items, int count);
int LoadKey(sKeyInfo* row);
// The public key of the logged-in user's own certificate (the bytes the bank
// registers it by) into out, at most outCapacity bytes: 0 on success, -2 on
// a provider failure (or an out too small), or the session's code.
int GetCurrentPublicKey(void* out, int outCapacity, int* outLength);
int CreateCertRequest(const char* name, const char* path);
int CreateAttrCertRequest(const char* name, const char* path);
int SaveCertRequest(const char* path, char* keyId);
int GetCertRequestAttr(void* unused, const char* keyId, int value1, int value2, sCryptoSystemTime* date);
int GetCertByPubKeyID(const char* keyId, const char* path);
int GetCertByPubKeyIDNoAuto(const char* keyId, const char* path);
int ImportPKC7Cert(const char* path, int deleteSource);
int ImportPKC7CertAuto(const char* path, int deleteSource);
int GetListCert(std::vector<sKeyInfo>& list);
int GetListCertAllCurrKey(std::vector<sKeyInfo>& list);
void GetListKeys(void* unused);
int CheckCertificate(const char* client, void* unused);
int CheckExistCertAttribut(const char* commonName, const char* kind, char* out, int outSize);
int GetSubjectByPubKeyID(const char* keyId, char* subject, int* subjectSize);
int GetCurrentPubKeyID(char* name, char* keyId, int keyIdSize);
int GetCurrentKeyName(char* name);
int GetCurrPubKeyID(char* keyId, int keyIdSize);
int GenKey(void* unused);
int GenKeys(void* unused1, void* unused2);
int SaveKey(void* unused);
int GenerateSendKeyQuery(void*, void*, void*, void*, void*, void*, void*, void*);
int InitHardware(void* unused);
int CheckInitHardware(void* unused);

// ---- session, settings, texts ----
int LogIn();
int LogInExt(const char* keyId, const char* password);
int LogOff();
int LogInThread(void* unused);
int LogOffThread();
int CryptoSetActiveWindow(HWND__* window);
void SetParam(void* unused);
void ParamDialog(void* unused);
void SetLogFile(const char* fileName);
void SetServiceName(const char* name);
char* GetErrorText(int code, char* buffer, int size);
int GetAvestCryptoParam(const char* section, const char* key, const char* defaultValue, CString* value,
                        const char* iniFile, int* local);
int CheckSettings();
int EncodeBufferBase64(const void* data, int length, CString* text, int lineLength);
int DecodeBufferBase64(const char* text, void* out, int* outLength);

extern int32_t MarvoCryptoFlag;
}

// Function types for GetProcAddress.
typedef int (*PFN_Coding)(const char*, const void*, int, void*, int*, const char*);
typedef int (*PFN_CodingSized)(const char*, const void*, int, void*, int, int*, const char*);
typedef int (*PFN_DeCoding)(void*, const void*, int, void*, int*, void*, char*, char*);
typedef int (*PFN_DeCodingSized)(const void*, int, void*, int, int*, char*, int, char*, int);
typedef int (*PFN_Sign)(const char*, const void*, int, void*, int*, void*);
typedef int (*PFN_SignSized)(const char*, const void*, int, void*, int, int*);
typedef int (*PFN_CheckSign)(char*, const void*, int, const void*, int, void*);
typedef int (*PFN_LogInExt)(const char*, const char*);
typedef int (*PFN_LogIn)();
typedef int (*PFN_LogOff)();
typedef int (*PFN_LogInThread)(void*);
typedef int (*PFN_LogOffThread)();
typedef char* (*PFN_GetErrorText)(int, char*, int);
typedef int (*PFN_GetCurrentPublicKey)(void*, int, int*);
